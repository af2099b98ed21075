// The filing-medium and task combo boxes, filled and read back under the offscreen platform.

#include "database/ui/code_combos.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace halvorin {
namespace {

TEST(CodeCombos, FilingMediaShowOnlyOfferedMediaAndReadBackByText)
{
    QComboBox combo;
    int positie = -9;
    VulVerzendMediumCombo(combo, "d", positie);
    EXPECT_EQ(positie, 3);
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(VanQString(combo.currentText()), "Elektronisch (DigiPoort)");
    for (int i = 0; i < combo.count(); ++i) {
        const std::string t = VanQString(combo.itemText(i));
        EXPECT_EQ(t.find("BAPI"), std::string::npos) << t;
        EXPECT_EQ(t.find("DigiD"), std::string::npos) << t;
        EXPECT_EQ(t.find("Q-biljet"), std::string::npos) << t;
    }
    EXPECT_EQ(combo.count(), 8);
    EXPECT_EQ(VanQString(combo.itemText(0)), "");
    // A position stands for the medium shown there, not for its row in the full table.
    EXPECT_EQ(VerzendMediumUitCombo(combo), "d");
    combo.setCurrentIndex(4);
    EXPECT_EQ(VerzendMediumUitCombo(combo), "v");
    // A retired medium is not offered.
    VulVerzendMediumCombo(combo, "e", positie);
    EXPECT_EQ(positie, -1);
    EXPECT_EQ(VerzendMediumUitCombo(combo), "");
}

TEST(CodeCombos, TasksUpToSendingEndWithFiled)
{
    QComboBox combo;
    int positie = -9;
    VulTaakCombo(combo, 998, positie, true);
    ASSERT_EQ(combo.count(), 7);  // 100 .. 600 and "Ingediend"
    EXPECT_EQ(VanQString(combo.itemText(6)), "Ingediend");
    EXPECT_EQ(positie, 6);
    EXPECT_EQ(TaakCodeUitCombo(combo), 998);
    VulTaakCombo(combo, 500, positie, false);
    EXPECT_EQ(combo.count(), 10);
    EXPECT_EQ(positie, 4);
    EXPECT_EQ(TaakCodeUitCombo(combo), 500);
    combo.setCurrentIndex(9);
    EXPECT_EQ(TaakCodeUitCombo(combo), 999);
    combo.setCurrentIndex(0);  // the empty task line of 100
    EXPECT_EQ(TaakCodeUitCombo(combo), 100);

    // Both combos side by side, as a screen shows them.
    QWidget w;
    auto* l = new QHBoxLayout(&w);
    auto* media = new QComboBox;
    auto* taken = new QComboBox;
    l->addWidget(media);
    l->addWidget(taken);
    VulVerzendMediumCombo(*media, "z", positie);
    VulTaakCombo(*taken, 998, positie, true);
    w.resize(560, 60);
    w.show();
    const QPixmap beeld = w.grab();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("code_combos.png"))));
}

} // namespace
} // namespace halvorin

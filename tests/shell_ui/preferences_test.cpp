// The preferences dialog: its choices, the record built on OK, the preview on the real main window.

#include "shell/ui/preference_choices.h"
#include "shell/ui/preferences_dialog.h"

#include "start_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace halvorin::testing {
namespace {

TEST(VoorkeurKeuzes, ItemsStoreTheirValues)
{
    // The middle news item is this program's only (2), the last all messages (1).
    EXPECT_EQ(RssModusVanItem(0), 0);
    EXPECT_EQ(RssModusVanItem(1), 2);
    EXPECT_EQ(RssModusVanItem(2), 1);
    for (const int modus : {0, 1, 2})
        EXPECT_EQ(RssModusVanItem(RssItemVanModus(modus)), modus);
    EXPECT_EQ(RssItemVanModus(7), 2);
    const std::string letters = "WNGZS";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(KleurLetterVanItem(i), letters[static_cast<std::size_t>(i)]);
        EXPECT_EQ(KleurItemVanLetter(letters[static_cast<std::size_t>(i)]), i);
    }
    EXPECT_EQ(KleurItemVanLetter('R'), -1);
    EXPECT_FALSE(TekenGroottes(700, 584, 96).TrackBarZichtbaar());  // 7 is not above 8
    EXPECT_TRUE(TekenGroottes(1920, 1080, 96).TrackBarZichtbaar());
    EXPECT_EQ(TekenGroottes(1920, 1080, 96).Grootste, 14);
}

TEST(VoorkeurKeuzes, ANewSizeGivesTheScaledWindowKeptOnTheScreen)
{
    TVensterMaat venster{1500, 900, 855, 657, 1920, 1080, 96};
    TVoorkeurKeuzes k;
    k.Grootte = 9;
    k.RssItem = 1;
    k.KleurItem = 3;
    // The same size: the window's own place and size.
    TVoorkeuren v = BouwVoorkeuren(k, 9, venster);
    EXPECT_EQ(std::vector<int>({v.PosX, v.PosY, v.Breedte, v.Hoogte}), std::vector<int>({1500, 900, 855, 657}));
    EXPECT_EQ(v.RSSModus, 2);
    EXPECT_EQ(v.Kleur, "Z");
    EXPECT_EQ(v.WindowsState, "Normaal");
    // A new size: 12 x 95 by 12 x 73 at 120 pixels per inch, moved back onto the screen.
    k.Grootte = 12;
    venster.Ppi = 120;
    v = BouwVoorkeuren(k, 9, venster);
    EXPECT_EQ(std::vector<int>({v.PosX, v.PosY, v.Breedte, v.Hoogte}), std::vector<int>({495, 0, 1425, 1095}));
    venster.X = 10;
    venster.Y = 20;
    v = BouwVoorkeuren(k, 9, venster);
    EXPECT_EQ(v.PosX, 10);
    EXPECT_EQ(v.PosY, 0);
    // Back to a size the window stood at before: its place and size there, not those of a first start.
    const TVensterPlek eerder{40, 30, 1150, 860};
    v = BouwVoorkeuren(k, 13, venster, &eerder);
    EXPECT_EQ((TVensterPlek{v.PosX, v.PosY, v.Breedte, v.Hoogte}), eerder);
    // The same size keeps the window as it stands, whatever it was before.
    v = BouwVoorkeuren(k, 12, venster, &eerder);
    EXPECT_EQ(std::vector<int>({v.PosX, v.PosY, v.Breedte, v.Hoogte}), std::vector<int>({10, 20, 855, 657}));
}

class Voorkeuren : public StartTest {};

TEST_P(Voorkeuren, ColourPreviewDefaultsAndTheHiddenSize)
{
    ProefDbHoofdForm& hoofd = Start();
    hoofd.show();
    TfrmInstellingen dialoog(hoofd, 1920, 1080, 96);
    dialoog.VulUitHoofdvenster();
    EXPECT_TRUE(dialoog.TrackBarSize()->isVisibleTo(&dialoog));
    EXPECT_EQ(dialoog.TrackBarSize()->value(), hoofd.Voorkeuren.FormGrootte);
    EXPECT_EQ(dialoog.Rss()->checkedId(), RssItemVanModus(hoofd.Voorkeuren.RSSModus));
    EXPECT_FALSE(dialoog.LogTijd()->isVisibleTo(&dialoog));
    EXPECT_FALSE(dialoog.MetPdf()->isVisibleTo(&dialoog));
    // Drive letters and network names do not exist here: the folder display choice is not offered.
    EXPECT_FALSE(dialoog.Opslag()->button(0)->isVisibleTo(&dialoog));
    EXPECT_FALSE(dialoog.Opslag()->button(1)->isVisibleTo(&dialoog));

    // A colour recolours the main window at once, before OK.
    dialoog.Kleur()->button(3)->click();
    EXPECT_EQ(hoofd.KleurSchema(), 'Z');
    dialoog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialoog));
    dialoog.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("voorkeuren.png")));

    dialoog.Hints()->setChecked(false);
    dialoog.AutoOpslag()->setChecked(true);
    dialoog.Rss()->button(0)->click();
    dialoog.Opslag()->button(1)->click();
    dialoog.TrackBarSize()->setValue(12);
    dialoog.Standaardwaarden();
    const TVoorkeurKeuzes k = dialoog.Keuzes();
    EXPECT_EQ(k.KleurItem, 0);
    EXPECT_EQ(hoofd.KleurSchema(), 'W');
    EXPECT_TRUE(k.Hints);
    EXPECT_EQ(k.Hintpauze, 100);
    EXPECT_FALSE(k.AutomatischeOpslag);
    EXPECT_EQ(RssModusVanItem(k.RssItem), 1);
    EXPECT_EQ(k.OpslagItem, 0);
    EXPECT_EQ(k.Font, "Arial");
    EXPECT_EQ(k.Grootte, 9);

    // Shift+F5 shows the start-up time option and clears the folder choice; ticking it writes LogTime at once.
    QTest::keyClick(&dialoog, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(dialoog.LogTijd()->isVisible());
    EXPECT_EQ(dialoog.Opslag()->checkedId(), -1);
    dialoog.LogTijd()->setChecked(true);
    EXPECT_TRUE(hoofd.Inibestand().ReadBool("Kelvra2022", "LogTime", false));
    dialoog.close();

    // A screen too small for a choice of sizes: no track bar, the size stays.
    TfrmInstellingen klein(hoofd, 700, 584, 96);
    klein.VulUitHoofdvenster();
    EXPECT_FALSE(klein.TrackBarSize()->isVisibleTo(&klein));
    EXPECT_FALSE(klein.TekengrootteLabel()->isVisibleTo(&klein));
    EXPECT_EQ(klein.Keuzes().Grootte, hoofd.Voorkeuren.FormGrootte);
}

INSTANTIATE_TEST_SUITE_P(Engines, Voorkeuren, ::testing::Values(Engine::Sqlite), EngineNaam);

} // namespace
} // namespace halvorin::testing

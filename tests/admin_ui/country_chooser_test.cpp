// The country chooser: its list and size, the code search and the letter keys, and its use by the column
// grid's country-code command on a bound page.

#include "admin/ui/country_chooser_dialog.h"
#include "forms/form_control_utilities.h"
#include "forms/grid_page.h"
#include "forms/modal_helpers.h"
#include "forms/test_form.h"
#include "foundation/screen_routines.h"
#include "foundation/user_interaction.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <stdexcept>

namespace halvorin::test {
namespace {

TEST(LandKeuze, TheHeightRuleGivesRowsTimes24Plus136WithinTheWorkArea)
{
    bool afgekapt = true;
    EXPECT_EQ(LandenVensterHoogte(250, 10, 1040, afgekapt), 736);
    EXPECT_FALSE(afgekapt);
    EXPECT_EQ(LandenVensterHoogte(250, 10, 768, afgekapt), 698);
    EXPECT_TRUE(afgekapt);
    EXPECT_EQ(LandenVensterHoogte(7, 2, 1040, afgekapt), 3 * 24 + 136);
}

TEST(LandKeuze, TheListTheSearchAndTheLetterKeys)
{
    TdlgLand dialoog;
    try {
        (void)dialoog.GekozenCode();
        FAIL() << "no list loaded yet";
    } catch (const std::runtime_error& fout) {
        EXPECT_STREQ(fout.what(), "Landenlijst niet geset");
    }
    dialoog.LaadLanden(1);
    ASSERT_EQ(dialoog.Landen().size(), 250u);
    EXPECT_EQ(dialoog.Landen()[0].Naam, "(geen)");
    EXPECT_EQ(dialoog.Landen()[1].Naam, "Afghanistan");
    EXPECT_EQ(dialoog.Landen()[249].Naam, "Zwitserland");
    EXPECT_EQ(dialoog.Kolommen(), 10);
    EXPECT_EQ(dialoog.RgLand()->findChildren<QRadioButton*>().size(), 250);
    const QRect werk = dialoog.screen()->availableGeometry();
    EXPECT_EQ(dialoog.height(), std::min(736, werk.height() - 70));
    EXPECT_EQ(dialoog.width(), std::min(1200, werk.width()));
    EXPECT_EQ(dialoog.windowTitle(), QStringLiteral("Landcode invoegen"));

    const struct {
        const char* code;
        const char* naam;
    } gevallen[] = {{"DEU", "Duitsland"}, {"deu", "(geen)"}, {"", "(geen)"}, {"XYZ", "(geen)"}, {"CHE", "Zwitserland"}};
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.code);
        dialoog.ZoekOpCode(geval.code);
        ASSERT_GE(dialoog.GekozenIndex(), 0);
        EXPECT_EQ(dialoog.Landen()[static_cast<std::size_t>(dialoog.GekozenIndex())].Naam, geval.naam);
    }
    EXPECT_EQ(dialoog.GekozenCode(), "CHE");

    dialoog.show();
    Verwerk();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialoog, Qt::Key_Z);
    EXPECT_EQ(dialoog.Landen()[static_cast<std::size_t>(dialoog.GekozenIndex())].Naam, "Zambia");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialoog, Qt::Key_B);
    EXPECT_EQ(dialoog.Landen()[static_cast<std::size_t>(dialoog.GekozenIndex())].Naam.substr(0, 1), "B");
}

TEST(LandKeuze, TheGridsCountryCommandPreselectsAndWritesTheCode)
{
    StartFormsEenheid();
    HerstelVarList();
    HerberekenAan = true;
    InstalleerLandKeuze();
    ScopedRecordingInteraction meldingen;
    GridStaat staat;
    GridPagina pagina(staat);
    ToonActief(&pagina);
    TKolomGrid* grid = pagina.grid;

    const struct {
        int rij;
        bool ok;
        const char* voorgekozen;
        const char* uitkomst;
    } gevallen[] = {{1, true, "Duitsland", "DEU"}, {2, true, "(geen)", ""}, {3, true, "(geen)", ""},
                    {0, false, "Nederland", "NLD"}};
    bool beeld = false;
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.rij);
        if (!pagina.isActiveWindow())
            ToonActief(&pagina);
        grid->StuurNaarCel(kLand, geval.rij);
        Verwerk();
        std::string gezien;
        BijModaalVenster([&](QWidget* venster) {
            auto* dialoog = dynamic_cast<TdlgLand*>(venster);
            ASSERT_NE(dialoog, nullptr);
            gezien = dialoog->Landen()[static_cast<std::size_t>(std::max(dialoog->GekozenIndex(), 0))].Naam;
            if (!beeld)
                beeld = BewaarBeeld(dialoog, QStringLiteral("landcode.png"));
            geval.ok ? dialoog->accept() : dialoog->reject();
        });
        QTest::keyClick(grid->Editor(), Qt::Key_L, Qt::ControlModifier);
        Verwerk();
        EXPECT_EQ(gezien, geval.voorgekozen);
        EXPECT_EQ(staat.land[static_cast<std::size_t>(geval.rij)], geval.uitkomst);
    }
    EXPECT_TRUE(beeld);
    EXPECT_TRUE(meldingen->Meldingen().empty());
    InstalleerLandKiezer(nullptr);
}

} // namespace
} // namespace halvorin::test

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
#include <QPushButton>
#include <QTest>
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

// An unmatched code falls back to the "(geen)" row; an empty list selects nothing.
// "Alle landen" switches a short list to all countries, keeping the chosen one, and "Terug" switches back.
TEST(LandKeuze, AnUnmatchedCodeTakesNoCountryAndAlleLandenSwitchesTheList)
{
    ZetLandenLijstBron([](std::vector<TLandKeuzeRec>& lijst, int soort, int& kolommen) {
        if (soort == 2) {
            lijst = {{"(geen)", "", ""}, {"Belgi\xEB", "BEL", ""}, {"Duitsland", "DEU", ""}};
            kolommen = 1;
        } else {
            StandaardLandenLijst(lijst, soort, kolommen);
        }
    });
    TdlgLand dialoog;
    dialoog.LaadLanden(2);
    const auto gekozen = [&] {
        const int i = dialoog.GekozenIndex();
        return i < 0 ? std::string("<geen keuze>") : dialoog.Landen()[static_cast<std::size_t>(i)].Naam;
    };
    dialoog.ZoekOpCode("XYZ");
    EXPECT_EQ(gekozen(), "(geen)");
    dialoog.ZoekOpCode("BEL");
    QPushButton* knop = dialoog.AlleLandenKnop();
    ASSERT_NE(knop, nullptr);
    EXPECT_TRUE(knop->isEnabled());
    EXPECT_EQ(knop->text(), QStringLiteral("Alle landen"));
    dialoog.show();
    Verwerk();
    QTest::mouseClick(knop, Qt::LeftButton);
    Verwerk();
    EXPECT_EQ(dialoog.Soort(), 1);
    EXPECT_EQ(dialoog.Landen().size(), 250u);
    EXPECT_EQ(knop->text(), QStringLiteral("Terug"));
    EXPECT_EQ(gekozen(), "Belgi\xEB") << "the chosen country stays chosen";
    EXPECT_TRUE(BewaarBeeld(&dialoog, QStringLiteral("landcode_alle_landen.png")));
    QTest::mouseClick(knop, Qt::LeftButton);
    Verwerk();
    EXPECT_EQ(dialoog.Soort(), 2);
    EXPECT_EQ(dialoog.Landen().size(), 3u);
    EXPECT_EQ(knop->text(), QStringLiteral("Alle landen"));
    EXPECT_EQ(gekozen(), "Belgi\xEB");
    EXPECT_EQ(dialoog.GekozenCode(), "BEL");
    EXPECT_TRUE(BewaarBeeld(&dialoog, QStringLiteral("landcode_terug.png")));

    // The list of all countries has nothing to switch to.
    dialoog.LaadLanden(1);
    EXPECT_FALSE(knop->isEnabled());
    ZetLandenLijstBron([](std::vector<TLandKeuzeRec>& lijst, int, int&) { lijst.clear(); });
    TdlgLand leeg;
    leeg.LaadLanden(1);
    leeg.ZoekOpCode("NLD");
    EXPECT_EQ(leeg.GekozenIndex(), -1);
    ZetLandenLijstBron(StandaardLandenLijst);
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

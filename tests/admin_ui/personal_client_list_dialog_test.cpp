// "Aanpassen persoonlijke klantenlijst" driven offscreen on an office database (SQLite file and PostgreSQL
// server): moves by button and Delete, the views, the file, and the user who may not change his list.

#include "admin/ui/personal_client_list_dialog.h"
#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/office_database_fixture.h"
#include "database/sql_builder.h"
#include "forms/modal_helpers.h"
#include "foundation/ini_file.h"
#include "online/client_fixture.h"
#include "palette_colours.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace halvorin::testing {
namespace {

class KlantenlijstDialoogTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ZetPaletKleuren();
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag, BijwerkenNodig) VALUES ('an', 'An', 1, " +
            SqlBoolean(true) + ")");
        an_ = static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
        PersoonGegevens p;
        persoon_ = p.Bewaar();
        BedrijfGegevens b;
        bedrijf_ = b.Bewaar();
        BedrijfGegevens c;
        c.bedrijf.Bedrijfsnaam = "Accordant BV";
        c.bedrijf.FiNummer = "111111110";
        c.klant.KlantGUID.clear();
        rol_ = c.Bewaar();
        UitschatveldenRec r;
        r.KlantID = rol_;
        r.Jaar = 2021;
        r.AccordantID = an_;
        BergUitSchatVelden(r);
    }
    std::map<int, std::string> Links()
    {
        std::map<int, std::string> uit;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, Relatie FROM HlvKlantenGebruikers WHERE GebruikerID = ? "
                                         "AND Flag = 1",
                                         {an_})
                                 .rows)
            uit[static_cast<int>(r[0].AsInteger())] = r[1].AsText();
        return uit;
    }
    static void Selecteer(QListWidget* lijst, const QString& tekst)
    {
        lijst->clearSelection();
        for (int i = 0; i < lijst->count(); ++i)
            if (lijst->item(i)->text() == tekst)
                lijst->item(i)->setSelected(true);
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    std::int32_t an_ = 0, persoon_ = 0, bedrijf_ = 0, rol_ = 0;
};

TEST_P(KlantenlijstDialoogTest, MovesViewsAndTheFile)
{
    TdlgKlantenGEbruiker d;
    ASSERT_TRUE(d.Initialiseer(an_));
    d.show();
    // A user without an office sees the clients of every office, no office chosen.
    EXPECT_EQ(-1, d.cbxKantoorKlantLijst->currentIndex());
    EXPECT_EQ("Persoonlijke klantenlijst van An", d.LPersoonlijkeKlantenlijst->text().toStdString());
    ASSERT_EQ(1, d.lbMijnKlanten->count());
    EXPECT_EQ("Accordant BV", d.lbMijnKlanten->item(0)->text().toStdString());
    EXPECT_EQ(2, d.lbOverigeKlanten->count());
    EXPECT_EQ("Aantal 2", d.lblAantalRechts->text().toStdString());

    // In by button gives "j"; the role client out by Delete gives "n" and it stays right.
    Selecteer(d.lbOverigeKlanten, "Holding BV");
    d.sbIsKlant->click();
    Selecteer(d.lbMijnKlanten, "Accordant BV");
    QTest::keyClick(d.lbMijnKlanten, Qt::Key_Delete);
    EXPECT_EQ((std::map<int, std::string>{{bedrijf_, "j"}, {rol_, "n"}}), Links());
    d.VerversLijsten();
    EXPECT_EQ(1, d.lbMijnKlanten->count());
    EXPECT_EQ(2, d.lbOverigeKlanten->count());
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "persoonlijke_klantenlijst.png"));

    // View 1 hides clients added as "a": the information says so.
    d.KiesWeergave(1);
    EXPECT_EQ("Toegevoegd aan de klantenlijst van An", d.LPersoonlijkeKlantenlijst->text().toStdString());
    Selecteer(d.lbOverigeKlanten, "Accordant BV");
    d.VerplaatsGeselecteerde(true);
    EXPECT_EQ((std::vector<std::string>{"Niet (al) uw aanpassingen worden in deze weergave getoond. \r\nKies de "
                                        "weergave \"Persoonlijke klantenlijst\" voor een compleet overzicht."}),
              Meldingen());
    d.KiesWeergave(2);
    EXPECT_FALSE(d.bbSave->isVisible());
    EXPECT_FALSE(d.cbxPersonen->isVisible());
    EXPECT_EQ(1, d.lbMijnKlanten->count());
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "persoonlijke_klantenlijst_rollen.png"));
    d.KiesWeergave(0);

    // The file holds the left list's numbers; saving says where.
    const std::string bestand = map_.filePath("Klantenlijst.txt").toStdString();
    d.BestandKeuze = [&](bool opslaan, const std::string&, std::string& gekozen) {
        EXPECT_TRUE(opslaan);
        gekozen = bestand;
        return true;
    };
    d.bbSaveClick();
    EXPECT_EQ((std::vector<std::string>{"Klantenlijst opgeslagen als: \r\n" + bestand}), Meldingen());
    std::ifstream in(bestand, std::ios::binary);
    const std::string tekst((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(2u, static_cast<std::size_t>(std::count(tekst.begin(), tekst.end(), '\n')));
    EXPECT_NE(std::string::npos, tekst.find("111111110\r\n"));
    d.bbOkClick();
}

TEST_P(KlantenlijstDialoogTest, AUserRestrictedToHisListGetsNoDialog)
{
    Module().AutoFilterDatabase = true;
    Module().LijstOperator = false;
    TdlgKlantenGEbruiker d;
    EXPECT_FALSE(d.Initialiseer(an_));
    EXPECT_EQ((std::vector<std::string>{"U heeft geen rechten om de persoonlijke klantenlijst aan te passen"}),
              Meldingen());
    Module().AutoFilterDatabase = false;
}

HALVORIN_BEIDE_ENGINES(KlantenlijstDialoogTest);

} // namespace
} // namespace halvorin::testing

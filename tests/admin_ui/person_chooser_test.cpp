// "Kies persoon" and its filter dialog driven offscreen on an office database (SQLite file and PostgreSQL
// server), with a screenshot.

#include "admin/ui/db_list.h"
#include "admin/ui/person_chooser_dialog.h"
#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/office_database_fixture.h"
#include "database/sql_builder.h"
#include "forms/modal_helpers.h"
#include "foundation/ini_file.h"
#include "online/client_fixture.h"
#include "palette_colours.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin::testing {
namespace {

class KiesPersoonTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ZetPaletKleuren();
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
        int n = 0;
        for (const char* naam : {"Dekker", "Berg", "Bergman", "Vandenberg", "Oudeberg", "Dekkers"}) {
            PersoonGegevens p;
            p.persoon.Achternaam = naam;
            p.persoon.SoFiNummer.clear();
            p.klant.Klantnummer = "P" + std::to_string(++n);
            p.klant.KlantGUID.clear();
            if (std::string(naam) == "Dekkers")
                p.klant.DatumKlantTot = "31122020";
            ids_.push_back(p.Bewaar());
        }
        BedrijfGegevens b;  // a company is never listed
        b.Bewaar();
    }
    void TearDown() override
    {
        ZetLijstGebruikersIniBron(nullptr);
        KantoorDatabaseTest::TearDown();
    }
    static std::vector<std::string> Namen(TdlgKiesPersoon& d)
    {
        std::vector<std::string> uit;
        for (int r = 0; r < d.DBgridKlanten->RijAantal(); ++r)
            uit.push_back(d.DBgridKlanten->Veld(r, "Achternaam")->AsText());
        std::sort(uit.begin(), uit.end());
        return uit;
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }

    std::unique_ptr<TIniFile> ini_;
    std::vector<std::int32_t> ids_;
};

TEST_P(KiesPersoonTest, FiltersOnSurnameFormerClientsAndAccepts)
{
    TKiesPersoonRec rec;
    TdlgKiesPersoon d;
    d.Initialiseer(&rec);
    d.show();
    EXPECT_EQ((std::vector<std::string>{"Berg", "Bergman", "Dekker", "Oudeberg", "Vandenberg"}), Namen(d));
    EXPECT_EQ("", d.StatusTekst->text().toStdString());
    EXPECT_FALSE(d.bbGeenFilter->isVisible());
    EXPECT_NE(0, rec.KlantID);

    // Two letters match the start; more letters anywhere.
    struct Geval {
        const char* naam;
        const char* voormalig;
        std::vector<std::string> namen;
    };
    const Geval gevallen[] = {
        {"de", "n", {"Dekker"}},
        {"de", "j", {"Dekker", "Dekkers"}},
        {"berg", "n", {"Berg", "Bergman", "Oudeberg", "Vandenberg"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TdlgSelectPersoon f;
        f.Initialiseer(&rec);
        f.kgNaam->setText(g.naam);
        (std::string(g.voormalig) == "j" ? f.ergVoormaligJa : f.ergVoormaligNee)->setChecked(true);
        f.bbterug->click();
        EXPECT_EQ(g.voormalig, rec.Voormalig);
        d.DBgridKlanten->UitvoerenQuery();
        EXPECT_EQ(g.namen, Namen(d));
    }
    EXPECT_EQ("Geselecteerd op:  achternaam=berg", d.StatusTekst->text().toStdString());
    EXPECT_TRUE(d.bbGeenFilter->isVisible());

    // The filter dialog through the button, answered when it shows: client number and BSN digits as well.
    test::BijModaalVenster([](QWidget* w) {
        auto* f = qobject_cast<TdlgSelectPersoon*>(w);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ("berg", f->kgNaam->text().toStdString());
        EXPECT_TRUE(f->ergVoormaligNee->isChecked());
        f->kgKlantnummer->setText("P3");
        f->kgSofi->setText("12");
        test::BewaarBeeld(f, "filteren.png");
        f->bbterug->click();
    });
    d.bbSelectieClick();
    EXPECT_EQ("Geselecteerd op:  achternaam=berg  sofinummer=12  klantnummer=P3", d.StatusTekst->text().toStdString());
    EXPECT_EQ(0, d.DBgridKlanten->RijAantal());
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{"Geen persoon geselecteerd!"}), Meldingen());
    EXPECT_TRUE(d.isVisible());

    d.bbGeenFilterClick();
    EXPECT_EQ(5, d.DBgridKlanten->RijAantal());
    EXPECT_FALSE(d.bbGeenFilter->isVisible());
    d.DBgridKlanten->SorteerOp("Naam");
    EXPECT_EQ("Berg", d.DBgridKlanten->Veld(0, "Achternaam")->AsText());
    d.DBgridKlanten->ZetHuidigeRij(1);
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QCoreApplication::applicationDirPath() + "/kies_persoon.png"));
    d.bbOkClick();
    EXPECT_EQ(ids_[2], rec.KlantID);  // Bergman
    EXPECT_FALSE(d.isVisible());
}

// A name shows as typed, with its accents, and is found by either spelling.
TEST_P(KiesPersoonTest, ANameShowsAsTypedAndIsFoundByEitherSpelling)
{
    PersoonGegevens p;
    p.persoon.Achternaam = "M\xFCller";
    p.persoon.SoFiNummer.clear();
    p.klant.Klantnummer = "P9";
    p.klant.KlantGUID.clear();
    p.Bewaar();
    for (const char* zoek : {"muller", "M\xFCller", "M\xDCLLER"}) {
        SCOPED_TRACE(zoek);
        TKiesPersoonRec rec;
        rec.Achternaam = zoek;
        TdlgKiesPersoon d;
        d.Initialiseer(&rec);
        d.show();
        ASSERT_EQ(1, d.DBgridKlanten->RijAantal());
        // The list's "Naam" column shows the name as typed.
        std::string naam;
        for (int k = 0; k < static_cast<int>(d.DBgridKlanten->Kolommen().size()); ++k)
            if (d.DBgridKlanten->Kolommen()[static_cast<std::size_t>(k)].VeldNaam == "Naam")
                naam = d.DBgridKlanten->CelTekst(0, k);
        EXPECT_EQ("J. de M\xFCller", naam);   // with the fixture's initials and prefix
    }
}

TEST_P(KiesPersoonTest, PersonalListIsRebuiltFirstAndListsOnlyLinkedPersons)
{
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag, BijwerkenNodig) VALUES ('an', 1, " + SqlBoolean(true) + ")");
    const auto u = static_cast<std::int32_t>(
        Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    UitschatveldenRec r;
    r.KlantID = ids_[3];  // Vandenberg
    r.Jaar = 2021;
    r.AssistentID = u;
    BergUitSchatVelden(r);
    Module().HuidigeGebruiker.ID = u;
    Module().PersoonlijkeLijst = true;
    Module().KlantenlijstGemaakt = false;

    TKiesPersoonRec rec;
    TdlgKiesPersoon d;
    d.Initialiseer(&rec);
    EXPECT_EQ((std::vector<std::string>{"Vandenberg"}), Namen(d));
    EXPECT_EQ(ids_[3], rec.KlantID);
    EXPECT_EQ(1, Aantal("HlvKlantenGebruikers", "Relatie = 'a' AND Flag = 1"));
}

HALVORIN_BEIDE_ENGINES(KiesPersoonTest);

} // namespace
} // namespace halvorin::testing

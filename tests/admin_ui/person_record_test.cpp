// "Persoonlijke gegevens" driven offscreen on an office database (SQLite file and PostgreSQL server): the lock,
// the BSN checks, the dates, a client in the recycle bin, unsharing an address and sending through a recording
// client-sending service. With a screenshot.

#include "admin/client_sync.h"
#include "admin/ui/db_list.h"
#include "admin/ui/file_management_dialogs.h"
#include "admin/ui/person_record_dialog.h"
#include "database/client_saving.h"
#include "database/clients.h"
#include "database/database_rights.h"
#include "database/office_database_fixture.h"
#include "database/sql_builder.h"
#include "forms/date_field.h"
#include "forms/grid_typing.h"
#include "forms/text_input_guard.h"
#include "foundation/ini_file.h"
#include "online/client_fixture.h"
#include "palette_colours.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace halvorin::testing {
namespace {

class OpnameSync : public TKlantSynchronisatie {
public:
    void SelectOffice(std::int64_t kantoorID) override { kantoren.push_back(kantoorID); }
    bool PostPersoon(std::int32_t klantID) override
    {
        personen.push_back(klantID);
        return gelukt;
    }
    bool PostOnderneming(std::int32_t, const HlvSubBedrijvenRec*) override { return false; }
    bool LoginCancelled() override { return false; }
    std::string ErrorDetails() override { return "403 Forbidden"; }
    std::vector<std::int64_t> kantoren;
    std::vector<std::int32_t> personen;
    bool gelukt = true;
};

class PersoonGegevensTest : public KantoorDatabaseTest {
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
        gebruiker_ = Gebruiker("an");
        Module().HuidigeGebruiker.ID = gebruiker_;
        vorige_ = InstalleerKlantSynchronisatie(&sync_);
    }
    void TearDown() override
    {
        InstalleerKlantSynchronisatie(vorige_);
        ZetLijstGebruikersIniBron(nullptr);
        KantoorDatabaseTest::TearDown();
    }
    std::int32_t Gebruiker(const std::string& naam)
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('" + naam + "', 1)");
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    }
    std::int64_t Slot(std::int32_t klant)
    {
        return Module()
            .Verbinding()
            ->Query("SELECT COALESCE(LockGebruikerID, 0) FROM HlvKlanten WHERE ID = ?", {klant})
            .rows[0][0]
            .AsInteger();
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    static void Typ(QLineEdit* e, const std::string& tekst)
    {
        e->setText(QString::fromLatin1(tekst.c_str()));
        emit e->textEdited(e->text());
        emit e->editingFinished();
    }

    std::unique_ptr<TIniFile> ini_;
    std::int32_t gebruiker_ = 0;
    OpnameSync sync_;
    TKlantSynchronisatie* vorige_ = nullptr;
};

TEST_P(PersoonGegevensTest, LockIsTakenAtLoadAndOnlyOwnLockIsReleased)
{
    PersoonGegevens p;
    const std::int32_t id = p.Bewaar();
    {
        TNAWgegevensRec rec;
        rec.KlantID = id;
        TdlgNAWgegevens d;
        ASSERT_TRUE(d.Initialiseer(&rec));
        EXPECT_EQ(gebruiker_, Slot(id));
        EXPECT_TRUE(d.kgSoFi->isReadOnly());
        EXPECT_FALSE(d.ebWijzigSofi->isHidden());
        EXPECT_EQ("Leeftijd op 01-01-2021 is 50 jaar", d.nlLeeftijd->text().toStdString());
        EXPECT_EQ("Huidige klant ", d.LHuidigofVoormalig->text().toStdString());
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QCoreApplication::applicationDirPath() + "/persoonlijke_gegevens.png"));
        d.bbCancelClick();
        EXPECT_EQ(0, Slot(id));
    }

    // Another user holds the lock: OK keeps the dialog shut; Ignore opens it without taking or releasing the lock.
    const std::int32_t ander = Gebruiker("bob");
    Sql("UPDATE HlvKlanten SET LockGebruikerID = ? WHERE ID = ?", {ander, id});
    for (const int antwoord : {static_cast<int>(mrOk), static_cast<int>(mrIgnore)}) {
        scherm_->ZetAntwoord(antwoord);
        TNAWgegevensRec rec;
        rec.KlantID = id;
        TdlgNAWgegevens d;
        EXPECT_EQ(antwoord == mrIgnore, d.Initialiseer(&rec));
        const auto m = Meldingen();
        ASSERT_EQ(1u, m.size());
        EXPECT_NE(std::string::npos, m[0].find("worden momenteel bewerkt door bob")) << m[0];
        d.bbCancelClick();
        EXPECT_EQ(ander, Slot(id));
    }
}

// The age beside the date of birth follows what is typed: a date that does not exist clears it, whatever age stood
// there before, and a good date after it shows its age again.
TEST_P(PersoonGegevensTest, TheAgeIsClearedForADateOfBirthThatDoesNotExist)
{
    PersoonGegevens p;
    const std::int32_t id = p.Bewaar();
    TNAWgegevensRec rec;
    rec.KlantID = id;
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    d.show();
    ASSERT_EQ("Leeftijd op 01-01-2021 is 50 jaar", d.nlLeeftijd->text().toStdString());
    const struct {
        const char* datum;
        const char* leeftijd;
    } gevallen[] = {
        {"31/02/1980", ""},
        {"15/03/1980", "Leeftijd op 01-01-2021 is 40 jaar"},
        {"30/13/1975", ""},
        {"00/05/1975", ""},
        {"29/02/2001", ""},
        {"29/02/2000", "Leeftijd op 01-01-2021 is 20 jaar"},
        {"", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.datum);
        Typ(d.kgGebDatum, g.datum);
        EXPECT_EQ(g.leeftijd, d.nlLeeftijd->text().toStdString());
    }
    d.bbCancelClick();
}

TEST_P(PersoonGegevensTest, BsnIsPaddedCheckedAndComparedWithOtherPersons)
{
    PersoonGegevens bestaand;
    const std::int32_t andereID = bestaand.Bewaar();
    TNAWgegevensRec rec;
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    Typ(d.kgAchternaam, "Pietersen");

    // Eight digits get their leading zero.
    Typ(d.kgSoFi, "11111112");
    EXPECT_EQ("011111112", d.kgSoFi->text().toStdString());
    EXPECT_TRUE(d.nlSofiOnjuist->isHidden());

    // The eleven test.
    Typ(d.kgSoFi, "123456780");
    EXPECT_FALSE(d.nlSofiOnjuist->isHidden());
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{"Sofinummer 123456780 is onjuist "}), Meldingen());

    // Another live person's BSN: No keeps this person and marks the number; OK refuses.
    scherm_->ZetAntwoord(mrNo);
    Typ(d.kgSoFi, "123456782");
    auto m = Meldingen();
    ASSERT_EQ(1u, m.size());
    EXPECT_EQ("Het BSN 123456782 is al aanwezig in de database.\r\nJ. de Jansen\r\nWilt u de gegevens van deze persoon "
              "openen?",
              m[0]);
    EXPECT_FALSE(d.LSofiBestaat->isHidden());
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{"Sofinummer 123456782 behoort al aan J. de Jansen"}), Meldingen());

    // Yes opens that person and locks it.
    scherm_->ZetAntwoord(mrYes);
    d.kgSoFi->setText("");
    Typ(d.kgSoFi, "123456782");
    Meldingen();
    EXPECT_EQ("Jansen", d.kgAchternaam->text().toStdString());
    EXPECT_EQ(gebruiker_, Slot(andereID));
    d.bbCancelClick();
    EXPECT_EQ((std::vector<std::string>{}), Meldingen()) << "the other person was loaded unchanged";
    EXPECT_EQ(0, Slot(andereID));

    // A valid new BSN is stored with its leading zero.
    TNAWgegevensRec nieuw;
    TdlgNAWgegevens n;
    ASSERT_TRUE(n.Initialiseer(&nieuw));
    Typ(n.kgAchternaam, "Klaassen");
    Typ(n.kgSoFi, "11111112");
    n.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{}), Meldingen());
    HlvPersonenRec opgeslagen;
    ASSERT_TRUE(GetPersoon(nieuw.KlantID, opgeslagen));
    EXPECT_EQ("011111112", opgeslagen.SoFiNummer);
    EXPECT_EQ(1, Aantal("HlvUitSchatVelden", "KlantID = " + std::to_string(nieuw.KlantID) + " AND Jaar = 2021"));
}

TEST_P(PersoonGegevensTest, StartAfterTodayIsQuestioned)
{
    PersoonGegevens p;
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    EXPECT_TRUE(d.LDVOK->isHidden());
    Typ(d.kgKlantSinds, "01012089");
    EXPECT_FALSE(d.LDVOK->isHidden());
    scherm_->ZetAntwoord(mrNo);
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{"Dienstverlening na vandaag gestart?"}), Meldingen());
    HlvKlantenRec k;
    ASSERT_TRUE(GetKlant(rec.KlantID, k));
    EXPECT_EQ("01012020", k.DatumKlantSinds);
    d.bbOkClick();  // Yes by default
    ASSERT_TRUE(GetKlant(rec.KlantID, k));
    EXPECT_EQ("01012089", k.DatumKlantSinds);
}

// A click on a line edit at the point where it puts the caret before the character at `positie`.
void KlikVoor(QLineEdit* veld, int positie)
{
    ActiveerVoorKlik(veld);
    const int y = veld->height() / 2;
    int van = -1;
    int tot = -1;
    for (int x = 0; x < veld->width(); ++x)
        if (veld->cursorPositionAt(QPoint(x, y)) == positie) {
            van = van < 0 ? x : van;
            tot = x;
        }
    ASSERT_GE(van, 0) << "no point of the field puts the caret at " << positie;
    QTest::mouseClick(veld, Qt::LeftButton, {}, QPoint((van + tot) / 2, y));
    QApplication::processEvents();
}

// The date fields of "Persoonlijke gegevens" and of "Zoeken van aangiften" take typing as a grid's date cell
// does: Ctrl+A and a date replace the date; a click puts the caret where the user clicked and a digit typed there
// goes over the digit at the caret (a click into the person's date showed its digits only, and a digit typed after
// them was dropped without a word); a key the date cannot take beeps and is named; a paste takes one date. A year
// outside 1890 .. 2090 gets the grid's warning at OK, the cursor back in the field.
TEST_P(PersoonGegevensTest, EveryDateFieldOfTheDialogsTakesTypingAsAGridDateCell)
{
    PersoonGegevens p;
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    TdlgNAWgegevens persoon;
    ASSERT_TRUE(persoon.Initialiseer(&rec));
    TZoekvoorwaarden zoek;
    TdlgSelectAangifte zoeken(zoek);
    const struct {
        const char* naam;
        QWidget* dialoog;
        QLineEdit* veld;
        char scheiding;
        std::function<void()> ok;
    } velden[] = {
        {"Dienstverlening gestart", &persoon, persoon.kgKlantSinds, '/', [&] { persoon.bbOk->click(); }},
        {"Dienstverlening beeindigd op", &persoon, persoon.kgKlanttot, '/', [&] { persoon.bbOk->click(); }},
        {"Volmacht ontvangen", &persoon, persoon.kgVolmacht, '/', [&] { persoon.bbOk->click(); }},
        {"Geboortedatum", &persoon, persoon.kgGebDatum, '/', [&] { persoon.bbOk->click(); }},
        {"Overleden op", &persoon, persoon.kgDatumOverlijden, '/', [&] { persoon.bbOk->click(); }},
        {"Gewijzigd tussen", &zoeken, zoeken.kgVan, '-', [&] { zoeken.bbOk->click(); }},
        {"Gewijzigd en", &zoeken, zoeken.kgTot, '-', [&] { zoeken.bbOk->click(); }},
    };
    const auto ctrl = [](Qt::Key toets) { DrukToets(toets, Qt::ControlModifier); };
    const struct {
        const char* naam;
        std::function<void(QLineEdit*)> toetsen;
        const char* getoond;   // with "/" for the field's separator
        const char* notitie;   // empty: none
    } gevallen[] = {
        {"a click, Ctrl+A, a date",
         [&](QLineEdit* v) {
             KlikVoor(v, 4);
             ctrl(Qt::Key_A);
             TypToetsen(QStringLiteral("30052022"));
         },
         "30/05/2022", ""},
        {"a click before the year, its digits", [](QLineEdit* v) { KlikVoor(v, 6); TypToetsen(QStringLiteral("2022")); },
         "17/12/2022", ""},
        {"a click before the slash, the month", [](QLineEdit* v) { KlikVoor(v, 2); TypToetsen(QStringLiteral("05")); },
         "17/05/2020", ""},
        {"a letter", [](QLineEdit* v) { KlikVoor(v, 3); TypToetsen(QStringLiteral("a")); }, "17/12/2020",
         "Het teken \"a\" (U+0061) is in dit veld niet toegestaan."},
        {"a digit after the whole date", [](QLineEdit* v) { KlikVoor(v, 10); TypToetsen(QStringLiteral("1")); },
         "17/12/2020", "Dit veld bevat ten hoogste 10 tekens."},
        {"a click, Ctrl+A, a pasted date",
         [&](QLineEdit* v) {
             KlikVoor(v, 4);
             ctrl(Qt::Key_A);
             QApplication::clipboard()->setText(QStringLiteral("30.05.2022\r\n"));
             ctrl(Qt::Key_V);
         },
         "30/05/2022", ""},
        {"a click, Ctrl+A, a pasted word",
         [&](QLineEdit* v) {
             KlikVoor(v, 4);
             ctrl(Qt::Key_A);
             QApplication::clipboard()->setText(QStringLiteral("app"));
             ctrl(Qt::Key_V);
         },
         "17/12/2020", "\"app\" is geen datum en is niet overgenomen."},
    };
    const auto metScheiding = [](std::string tekst, char scheiding) {
        std::replace(tekst.begin(), tekst.end(), '/', scheiding);
        return tekst;
    };
    const auto zetBegin = [&](QLineEdit* veld, char scheiding) {
        KlikVoor(veld, 0);
        ctrl(Qt::Key_A);
        TypToetsen(QStringLiteral("17122020"));
        DrukToets(Qt::Key_Tab);
        ASSERT_EQ(metScheiding("17/12/2020", scheiding), veld->text().toStdString());
    };
    for (const auto& v : velden) {
        SCOPED_TRACE(v.naam);
        v.dialoog->show();
        v.dialoog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.dialoog));
        for (const auto& g : gevallen) {
            SCOPED_TRACE(g.naam);
            zetBegin(v.veld, v.scheiding);
            if (HasFatalFailure())
                return;
            NoemNotitie(nullptr, QString());
            g.toetsen(v.veld);
            EXPECT_EQ(g.notitie, LaatsteOnbewaarbaarNotitie().toStdString());
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(metScheiding(g.getoond, v.scheiding), v.veld->text().toStdString());
            std::string cijfers = g.getoond;
            cijfers.erase(std::remove(cijfers.begin(), cijfers.end(), '/'), cijfers.end());
            EXPECT_EQ(cijfers, DatumVeldWaarde(v.veld));
        }
        // A day and a month typed where the year stands give a year the field cannot hold: OK refuses it with
        // the grid's warning, and the cursor is back in the field with what was typed.
        zetBegin(v.veld, v.scheiding);
        KlikVoor(v.veld, 5);
        TypToetsen(QStringLiteral("3005"));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ(metScheiding("17/12/3005", v.scheiding), v.veld->text().toStdString());
        Meldingen();
        v.ok();
        EXPECT_EQ((std::vector<std::string>{"De datum moet vallen binnen het bereik: \r\n01/01/1890 .. 31/12/2090"}),
                  Meldingen());
        EXPECT_EQ(v.veld, QApplication::focusWidget());
        EXPECT_TRUE(v.dialoog->isVisible());
        zetBegin(v.veld, v.scheiding);
    }
    // What the person's fields show is what is stored.
    persoon.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&persoon));
    KlikVoor(persoon.kgGebDatum, 3);
    TypToetsen(QStringLiteral("05"));
    persoon.bbOk->click();
    HlvPersonenRec opgeslagen;
    ASSERT_TRUE(GetPersoon(rec.KlantID, opgeslagen));
    EXPECT_EQ("17052020", opgeslagen.GeboorteDatum);
}

// A colleague (his own connection) emptied the surname while this dialog was open; the user types only an
// e-mail address. The person as it would be stored has no surname: the dialog's own check refuses it and
// nothing is stored.
TEST_P(PersoonGegevensTest, TheChecksRunOnThePersonWithAColleaguesChangeMergedIn)
{
    PersoonGegevens p;
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    Direct()->Execute("UPDATE HlvPersonen SET Achternaam = '' WHERE KlantID = ?",
                      {ado::Value(static_cast<std::int64_t>(rec.KlantID))});
    Typ(d.kgEmail, "an@klant.nl");
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{"De achternaam is nog niet ingevuld"}), Meldingen());
    EXPECT_NE(QDialog::Accepted, d.result());
    HlvPersonenRec opgeslagen;
    ASSERT_TRUE(GetPersoon(rec.KlantID, opgeslagen));
    EXPECT_EQ("jan@voorbeeld.nl", opgeslagen.Email);
    EXPECT_EQ("", opgeslagen.Achternaam);
}

TEST_P(PersoonGegevensTest, ClientInTheRecycleBinBecomesANewPerson)
{
    PersoonGegevens p;
    const std::int32_t oud = p.Bewaar();
    Sql("UPDATE HlvKlanten SET Flag = 0 WHERE ID = ?", {oud});
    TNAWgegevensRec rec;
    rec.KlantID = oud;
    {
        scherm_->ZetAntwoord(mrNo);
        TdlgNAWgegevens d;
        EXPECT_FALSE(d.Initialiseer(&rec));
    }
    EXPECT_EQ((std::vector<std::string>{"Kon klant met ID = " + std::to_string(oud) +
                                        " niet vinden in de database\n\rWilt u een nieuwe klant aanmaken? "}),
              Meldingen());
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    Meldingen();
    EXPECT_EQ("", d.kgAchternaam->text().toStdString());
    Typ(d.kgAchternaam, "Nieuw");
    d.bbOkClick();
    EXPECT_NE(oud, rec.KlantID);
    EXPECT_EQ("p", GetTypeKlant(rec.KlantID));
}

TEST_P(PersoonGegevensTest, SharedAddressIsUnsharedIntoANewRow)
{
    PersoonGegevens a;
    const std::int32_t eerste = a.Bewaar();
    PersoonGegevens b;
    b.persoon.SoFiNummer.clear();
    b.klant.KlantGUID.clear();
    b.adres.ID = a.adres.ID;
    b.adres.Nieuw = false;
    const std::int32_t tweede = b.Bewaar();
    TNAWgegevensRec rec;
    rec.KlantID = tweede;
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    EXPECT_FALSE(d.btnNieuwAdres->isHidden());
    EXPECT_EQ("Adres loskoppelen", d.btnNieuwAdres->text().toStdString());
    d.btnNieuwAdresClick();
    Meldingen();
    EXPECT_EQ("", d.kgStraat->text().toStdString());
    Typ(d.kgStraat, "Nieuwe Weg");
    Typ(d.kgHuisNr, "2");
    Typ(d.kgPostCode, "4321 BA");
    Typ(d.kgPlaats, "Goes");
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{}), Meldingen());
    HlvPersonenRec pa, pb;
    ASSERT_TRUE(GetPersoon(eerste, pa));
    ASSERT_TRUE(GetPersoon(tweede, pb));
    EXPECT_NE(pa.AdresID, pb.AdresID);
    EXPECT_EQ(2, Aantal("HlvAdressen"));
}

TEST_P(PersoonGegevensTest, StoredAddressWithErrorsHidesCancel)
{
    PersoonGegevens p;
    p.adres.Postcode = "12";
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    EXPECT_EQ(1u, Meldingen().size());
    EXPECT_TRUE(d.bbCancel->isHidden());
    EXPECT_TRUE(d.Gewijzigd());
}

TEST_P(PersoonGegevensTest, SendingChecksTheCountryStoresAndPosts)
{
    PersoonGegevens p;
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    EXPECT_FALSE(d.bbSyncCorvane->isHidden());

    Typ(d.kgLand, "Nederlnd");
    d.bbSyncCorvaneClick();
    auto m = Meldingen();
    ASSERT_EQ(1u, m.size());
    EXPECT_NE(std::string::npos, m[0].find("Bedoelt u soms \"Nederland\"?")) << m[0];
    EXPECT_TRUE(sync_.personen.empty());

    Typ(d.kgLand, "Nederland");
    Typ(d.kgTelThuis, "0123-456789");
    d.bbSyncCorvaneClick();
    m = Meldingen();
    ASSERT_EQ(2u, m.size());
    EXPECT_EQ("NAW van deze klant opslaan in Corvane (synchroniseren).\r\nZojuist gemaakte wijzigingen worden\r\n"
              "ook opgeslagen in de Hlve4Zok database.",
              m[0]);
    EXPECT_EQ("Synchronistatie voltooid.", m[1]);
    EXPECT_EQ((std::vector<std::int32_t>{rec.KlantID}), sync_.personen);
    HlvPersonenRec opgeslagen;
    ASSERT_TRUE(GetPersoon(rec.KlantID, opgeslagen));
    EXPECT_EQ("0123-456789", opgeslagen.Telefoon);

    sync_.gelukt = false;
    d.bbSyncCorvaneClick();
    m = Meldingen();
    ASSERT_EQ(2u, m.size());
    EXPECT_EQ("NAW van deze klant opslaan in Corvane (synchroniseren).", m[0]);
    EXPECT_NE(std::string::npos, m[1].find("Fout bij synchronisatie: 403 Forbidden"));
}

TEST_P(PersoonGegevensTest, NawOperatorInASecuredDatabaseSendsNothing)
{
    PersoonGegevens p;
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    Module().ConStrInfo().dbAuthentication = 3;
    Module().NAWOperator = true;
    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    EXPECT_FALSE(d.bbOk->isEnabled());
    EXPECT_FALSE(d.LGeenRechten->isHidden());
    d.bbSyncCorvaneClick();
    EXPECT_EQ((std::vector<std::string>{"NAW operator: u heeft alleen rechten om NAW gegevens te raadplegen, \r\nniet om "
                                        "te wijzigen."}),
              Meldingen());
    EXPECT_TRUE(sync_.personen.empty());
    Module().ConStrInfo().dbAuthentication = 0;
    Module().NAWOperator = false;
}

HALVORIN_BEIDE_ENGINES(PersoonGegevensTest);

} // namespace
} // namespace halvorin::testing

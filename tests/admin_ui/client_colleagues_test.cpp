// Two colleagues in "Bedrijfsgegevens" or "Persoonlijke gegevens" of one client, or in "Kantoorgegevens" of
// one office, at the same time, each in a program of his own: bakker's program is a second process, jansen
// goes on past the question that names bakker ("Negeren"). Both type in the dialog with the keyboard and
// press OK with the mouse; what bakker stored stays, and a field both changed is asked about with both
// values, on both engines.

#include "common/widget_typing.h"
#include "database/office_database_fixture.h"
#include "workflow_ui/dialog_runner.h"

#include "admin/company_handover.h"
#include "admin/ui/company_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/person_record_dialog.h"
#include "database/client_saving.h"
#include "database/offices.h"
#include "database/users.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/qt_user_interaction.h"
#include "online/client_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// The dialog the colleagues edit the client or the office in.
enum class Scherm { Bedrijf, Persoon, Kantoor };

// The field the colleagues type in: the phone number (of a company the first row of kgTel1, of a person
// "Telefoonnummer thuis"), the e-mail address, or a person's box "Verborgen persoon" (ticked; the value is
// then unused).
enum class Veld { Telefoon, Email, Verborgen };

// After OK: a dialog still open fails the test and is closed. In the step that pressed OK, not in a later
// one: a later step's timer would still be pending when the dialog has closed.
void SluitNogOpen(TdlgNAWBedrijven& d)
{
    if (d.isVisible()) {
        ADD_FAILURE() << "the dialog was still open";
        Gewijzigd = false;
        d.ZetModalResult(mrCancel);
    }
}

void TypVeld(TdlgNAWBedrijven& d, Veld veld, const std::string& waarde)
{
    Typ(veld == Veld::Telefoon ? d.kgTel1 : d.kgEmail, 0, 0, QString::fromStdString(waarde));
}

void TypVeld(TdlgNAWgegevens& d, Veld veld, const std::string& waarde)
{
    if (veld == Veld::Verborgen) {
        QTest::mouseClick(d.chkbxVerborgenKlant, Qt::LeftButton);
        QApplication::processEvents();
        return;
    }
    Typ(veld == Veld::Telefoon ? d.kgTelThuis : d.kgEmail, QString::fromStdString(waarde));
}

void TypVeld(TdlgKantoorDB& d, Veld veld, const std::string& waarde)
{
    Typ(veld == Veld::Telefoon ? d.kgTelefoon : d.kgEmail, QString::fromStdString(waarde));
}

const char* VeldNaam(Veld veld)
{
    switch (veld) {
    case Veld::Telefoon: return "telefoon";
    case Veld::Email: return "email";
    default: return "verborgen";
    }
}

// "Persoonlijke gegevens" of a client or "Kantoorgegevens" of an office opened as the program opens it (past
// the question about another user's lock where the watcher of message boxes answers it), typed in and stored
// with OK; false when it did not open. The dialog is shown without its own event loop: the wait for the
// colleague goes on meanwhile. A dialog that must stay open after OK (the user cancelled the store) is then
// closed with Escape.
template <class Dialoog, class Parameter>
bool TypEnBewaar(Parameter& parameter, const std::function<void()>& voorHetTypen, Veld veld,
                 const std::string& waarde, bool blijftOpen = false)
{
    Dialoog d;
    if (!d.Initialiseer(&parameter))
        return false;
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    voorHetTypen();
    d.activateWindow();
    TypVeld(d, veld, waarde);
    d.bbOk->setFocus();
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    QApplication::processEvents();
    if (blijftOpen) {
        EXPECT_TRUE(d.isVisible()) << "the dialog closed";
        QTest::keyClick(&d, Qt::Key_Escape);
        QApplication::processEvents();
    }
    EXPECT_FALSE(d.isVisible()) << "the dialog was still open";
    EXPECT_EQ(blijftOpen ? QDialog::Rejected : QDialog::Accepted, d.result());
    return true;
}

bool PersoonTypEnBewaar(std::int32_t klant, const std::function<void()>& voorHetTypen, Veld veld,
                        const std::string& waarde, bool blijftOpen = false)
{
    TNAWgegevensRec rec;
    rec.KlantID = klant;
    return TypEnBewaar<TdlgNAWgegevens>(rec, voorHetTypen, veld, waarde, blijftOpen);
}

bool KantoorTypEnBewaar(std::int32_t kantoor, const std::function<void()>& voorHetTypen, Veld veld,
                        const std::string& waarde)
{
    return TypEnBewaar<TdlgKantoorDB>(kantoor, voorHetTypen, veld, waarde);
}

std::string Omgeving(const char* naam)
{
    const char* w = std::getenv(naam);
    return w ? w : "";
}

// Answers the program's message boxes with the mouse while it runs: each box's text is kept, and the button
// with the given caption is clicked.
class Berichten {
public:
    Berichten(std::vector<QString> knoppen, const char* afdruk) : knoppen_(std::move(knoppen))
    {
        kijker_.setInterval(20);
        QObject::connect(&kijker_, &QTimer::timeout, [this, afdruk] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == laatste_)
                return;
            laatste_ = box;
            teksten.push_back(box->text().toStdString());
            if (voorAntwoord)
                voorAntwoord(teksten.size());
            if (teksten.size() > knoppen_.size()) {
                // A box the test did not expect fails it and is closed, so that the test goes on.
                ADD_FAILURE() << "unexpected message: " << teksten.back();
                box->reject();
                return;
            }
            if (teksten.size() == 2)
                Schermafdruk(*box, afdruk);
            for (QAbstractButton* k : box->buttons())
                if (k->text().remove(QLatin1Char('&')) == knoppen_[teksten.size() - 1]) {
                    QTest::mouseClick(k, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << knoppen_[teksten.size() - 1].toStdString() << " in: " << teksten.back();
            box->reject();
        });
        kijker_.start();
    }
    std::vector<std::string> teksten;
    // Runs while the box with this number (from 1) is open, before it is answered.
    std::function<void(std::size_t)> voorAntwoord;

private:
    std::vector<QString> knoppen_;
    QTimer kijker_;
    // The box answered last, forgotten when it goes: the next box may be made at the same address.
    QPointer<QMessageBox> laatste_;
};

class Collegas : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartFormsEenheid();
        HerstelVarList();
        WisConversieNAW();
        Gewijzigd = false;
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
    }
    void TearDown() override
    {
        if (bakker_.state() != QProcess::NotRunning) {
            bakker_.kill();
            bakker_.waitForFinished(30000);
        }
        if (vorige_)
            InstallUserInteraction(vorige_);
        ZetLijstGebruikersIniBron(nullptr);
        WisConversieNAW();
        Gewijzigd = false;
        DocumentgroepenTest::TearDown();
    }

    std::int32_t Gebruiker(const std::string& login, const std::string& naam)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = login;
        g.GebrAchternaam = naam;
        BergGebruiker(g);
        return g.ID;
    }
    std::int32_t Klant(const std::string& naam)
    {
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        b.Bedrijfsnaam = naam;
        b.Telefoon = "010-7654321";
        b.BetaaltVPB = 1;
        bezoek.StraatPostbus = "Dorpsstraat";
        bezoek.Huisnr = "1";
        bezoek.Postcode = "1234 AB";
        bezoek.Plaats = "Echt";
        SaveBedrijf(k, b, bezoek, post);
        return k.ID;
    }
    std::int32_t Persoon(const std::string& klantnummer)
    {
        PersoonGegevens p;
        p.klant.Klantnummer = klantnummer;
        p.persoon.SoFiNummer.clear();
        p.klant.KlantGUID.clear();
        p.persoon.Telefoon = "010-7654321";
        p.persoon.Email.clear();
        return p.Bewaar();
    }
    std::int32_t Kantoor(const std::string& naam)
    {
        HlvKantorenRec k;
        k.Kantoornaam = naam;
        k.Telefoon = "010-7654321";
        k.BezoekAdres.StraatPostbus = "Dorpsstraat";
        k.BezoekAdres.Huisnr = "1";
        k.BezoekAdres.Postcode = "1234 AB";
        k.BezoekAdres.Plaats = "Echt";
        BergKantoor(k);
        return k.ID;
    }
    std::string Kolom(const std::string& kolom, std::int32_t klant, const char* tabel = "HlvBedrijven",
                      const char* sleutel = "KlantID")
    {
        const auto r = Direct()->Query("SELECT " + kolom + " FROM " + tabel + " WHERE " + sleutel + " = ?",
                                       {ado::Value(static_cast<std::int64_t>(klant))});
        return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsText();
    }
    std::int64_t Houder(std::int32_t klant, const char* tabel = "HlvKlanten")
    {
        const auto r = Direct()->Query(std::string("SELECT LockGebruikerID FROM ") + tabel + " WHERE ID = ?",
                                       {ado::Value(static_cast<std::int64_t>(klant))});
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    }

    // Bakker's program: this test program again, in the colleague's part below, on the same database.
    void StartBakker(std::int32_t gebruiker, std::int32_t id, Veld veld, const std::string& waarde,
                     Scherm scherm = Scherm::Bedrijf)
    {
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert("HLV_COLLEGA_ENGINE", OpPostgres() ? "pg" : "sqlite");
        o.insert("HLV_COLLEGA_DATABASE", QString::fromStdString(OpPostgres() ? database_ : bestand_));
        o.insert("HLV_COLLEGA_GEBRUIKER", QString::number(gebruiker));
        o.insert("HLV_COLLEGA_ID", QString::number(id));
        o.insert("HLV_COLLEGA_SCHERM", scherm == Scherm::Persoon   ? "persoon"
                                       : scherm == Scherm::Kantoor ? "kantoor"
                                                                   : "bedrijf");
        o.insert("HLV_COLLEGA_VELD", VeldNaam(veld));
        o.insert("HLV_COLLEGA_WAARDE", QString::fromStdString(waarde));
        o.insert("HLV_COLLEGA_SEIN", sein_);
        o.insert("XDG_DATA_HOME", map_.filePath("bakker-data"));
        o.insert("XDG_CONFIG_HOME", map_.filePath("bakker-config"));
        bakker_.setProcessEnvironment(o);
        bakker_.setProcessChannelMode(QProcess::MergedChannels);
        bakker_.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=CollegaProgramma.DISABLED_TypEnBewaar"});
        ASSERT_TRUE(bakker_.waitForStarted(60000));
    }
    // Lets bakker's program type and store, and waits until it has ended.
    void BakkerBewaart()
    {
        std::ofstream(sein_.toStdString()) << "ga";
        EXPECT_TRUE(QTest::qWaitFor([this] { return bakker_.state() == QProcess::NotRunning; }, 180000));
        EXPECT_EQ(0, bakker_.exitCode()) << bakker_.readAll().toStdString();
    }

    // The two colleagues on an office database; jansen is this program's user, and its message boxes are the
    // real ones. Bakker's id.
    std::int32_t TweeCollegas()
    {
        THlvDataModule& m = KantoorDatabase();
        const std::int32_t bakker = Gebruiker("bakker", "Bakker");
        m.HuidigeGebruiker.ID = Gebruiker("jansen", "Jansen");
        vorige_ = InstallUserInteraction(&qt_);
        return bakker;
    }
    // Bakker opens the client (or office) first, in his program, which then holds its lock; he will type the
    // phone number 020-1111111 or tick his field.
    void BakkerOpent(std::int32_t bakker, std::int32_t id, Veld veld, Scherm scherm, const char* tabel = "HlvKlanten")
    {
        std::filesystem::remove(sein_.toStdString());
        StartBakker(bakker, id, veld, "020-1111111", scherm);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Houder(id, tabel) == bakker || bakker_.state() == QProcess::NotRunning; }, 180000));
        ASSERT_EQ(bakker, Houder(id, tabel)) << bakker_.readAll().toStdString();
    }
    // The buttons jansen clicks: Negeren on the question that names bakker, then the answer to the question
    // about a field both changed, if any.
    static std::vector<QString> Knoppen(const char* antwoord, bool opnieuw = false)
    {
        std::vector<QString> knoppen = {QStringLiteral("Negeren")};
        if (antwoord)
            knoppen.push_back(QString::fromLatin1(antwoord));
        if (opnieuw)
            knoppen.push_back(QString::fromLatin1(antwoord));
        return knoppen;
    }
    // No box while jansen's program has a transaction open; with `opnieuw`, while the question about the
    // field both changed is open, bakker stores his e-mail address bakker@klant.nl (from a program, a
    // connection, of his own): the question comes again.
    void TerwijlDeVraagOpenIs(Berichten& berichten, bool opnieuw, const std::string& tabel, const char* sleutel,
                              std::int32_t id)
    {
        berichten.voorAntwoord = [this, opnieuw, tabel, sleutel, id](std::size_t nummer) {
            EXPECT_FALSE(Module().InTransactie()) << "a message while a transaction is open";
            if (opnieuw && nummer == 2)
                Direct()->Execute("UPDATE " + tabel + " SET Email = 'bakker@klant.nl' WHERE " + sleutel + " = ?",
                                  {ado::Value(static_cast<std::int64_t>(id))});
        };
    }
    // The message boxes jansen saw: the first names bakker as the one editing; a question about the phone
    // number both changed (`telefoon` its caption) shows both values and only that field.
    static void ControleerBerichten(const Berichten& berichten, std::size_t aantal, bool vraag,
                                    const char* telefoon)
    {
        ASSERT_EQ(aantal, berichten.teksten.size()) << ::testing::PrintToString(berichten.teksten);
        EXPECT_NE(std::string::npos, berichten.teksten[0].find("worden momenteel bewerkt door Bakker"))
            << berichten.teksten[0];
        if (!vraag)
            return;
        const std::string& tekst = berichten.teksten[1];
        EXPECT_NE(std::string::npos, tekst.find("door een andere gebruiker gewijzigd")) << tekst;
        EXPECT_NE(std::string::npos, tekst.find(std::string("\n") + telefoon + "\n")) << tekst;
        EXPECT_NE(std::string::npos, tekst.find("opgeslagen: 020-1111111")) << tekst;
        EXPECT_NE(std::string::npos, tekst.find("uw invoer: 030-2222222")) << tekst;
        EXPECT_EQ(std::string::npos, tekst.find("E-mailadres")) << "only the field both changed: " << tekst;
    }

    std::unique_ptr<TIniFile> ini_;
    QProcess bakker_;
    QString sein_ = map_.filePath("bakker-mag-typen");
    QtUserInteraction qt_;
    UserInteraction* vorige_ = nullptr;
};

struct Geval {
    const char* naam;
    Veld veldJansen;
    const char* antwoord;          // the answer to the question about a field both changed; none when none
    const char* telefoon;          // the stored phone number afterwards
    const char* email;             // the stored e-mail address afterwards
    bool opnieuw = false;          // bakker stores again while the question is open
};

// Bakker types the phone number 020-1111111; jansen types in the field of the case.
const Geval kGevallen[] = {
    {"other field: both changes stay", Veld::Email, nullptr, "020-1111111", "info@klant.nl"},
    {"same field, Ja: jansen's value", Veld::Telefoon, "Ja", "030-2222222", ""},
    {"same field, Nee: bakker's value", Veld::Telefoon, "Nee", "020-1111111", ""},
    {"same field, bakker stores again while it is asked: asked again, his store stays", Veld::Telefoon, "Ja",
     "030-2222222", "bakker@klant.nl", true},
};

TEST_P(Collegas, AColleaguesChangeOfTheClientStaysAndAFieldBothChangedIsAsked)
{
    const std::int32_t bakker = TweeCollegas();
    for (const Geval& geval : kGevallen) {
        SCOPED_TRACE(geval.naam);
        const std::int32_t klant = Klant(std::string("Klant 2001 ") + geval.naam);
        BakkerOpent(bakker, klant, Veld::Telefoon, Scherm::Bedrijf);
        if (HasFatalFailure())
            return;
        const std::vector<QString> knoppen = Knoppen(geval.antwoord, geval.opnieuw);
        Berichten berichten(knoppen, "colleagues_both_changed.png");
        TerwijlDeVraagOpenIs(berichten, geval.opnieuw, "HlvBedrijven", "KlantID", klant);
        TdlgNAWBedrijven d;
        TNAWBedrijfParameter p;
        p.KlantID = klant;
        const int resultaat = RunModaal(d, &p, {
            [&] {
                // Jansen went on past the question; bakker types and stores meanwhile.
                BakkerBewaart();
                EXPECT_EQ("020-1111111", Kolom("Telefoon", klant));
                d.activateWindow();
                TypVeld(d, geval.veldJansen, geval.veldJansen == Veld::Email ? "info@klant.nl" : "030-2222222");
                Klik(d.bbOk);
                SluitNogOpen(d);
            },
        });
        EXPECT_EQ(mrOk, resultaat);
        ControleerBerichten(berichten, knoppen.size(), geval.antwoord != nullptr, "Telefoonnummer bedrijf");
        EXPECT_EQ(geval.telefoon, Kolom("Telefoon", klant));
        EXPECT_EQ(geval.email, Kolom("Email", klant));
        EXPECT_EQ("1234 AB", Direct()->Query("SELECT Postcode FROM HlvAdressen", {}).rows[0][0].AsText());
        EXPECT_EQ(0, Houder(klant));
    }
}

struct PersoonGeval {
    const char* naam;
    Veld veldBakker;
    Veld veldJansen;
    // The answer to the question about a field both changed; none when none. After Annuleren the dialog
    // stays open with the input, and is then closed without storing (Ja to the question about the changes).
    const char* antwoord;
    const char* telefoon;   // the stored phone number afterwards
    const char* email;      // the stored e-mail address afterwards
    const char* verborgen;  // the stored "Verborgen persoon" of the year afterwards
    bool opnieuw = false;   // bakker stores again while the question is open
};

// Bakker types the phone number 020-1111111 or ticks "Verborgen persoon"; jansen types the e-mail address
// jansen@klant.nl or the phone number 030-2222222.
const PersoonGeval kPersoonGevallen[] = {
    {"other field: both changes stay", Veld::Telefoon, Veld::Email, nullptr, "020-1111111", "jansen@klant.nl", "n"},
    {"same field, Ja: jansen's value", Veld::Telefoon, Veld::Telefoon, "Ja", "030-2222222", "", "n"},
    {"same field, Nee: bakker's value", Veld::Telefoon, Veld::Telefoon, "Nee", "020-1111111", "", "n"},
    {"same field, Annuleren: nothing stored", Veld::Telefoon, Veld::Telefoon, "Annuleren", "020-1111111", "", "n"},
    {"hidden by bakker: stays hidden", Veld::Verborgen, Veld::Email, nullptr, "010-7654321", "jansen@klant.nl", "j"},
    {"same field, bakker stores again while it is asked: asked again, his store stays", Veld::Telefoon,
     Veld::Telefoon, "Ja", "030-2222222", "bakker@klant.nl", "n", true},
};

TEST_P(Collegas, AColleaguesChangeOfAPersonStaysAndAFieldBothChangedIsAsked)
{
    const std::int32_t bakker = TweeCollegas();
    int nummer = 0;
    for (const PersoonGeval& geval : kPersoonGevallen) {
        SCOPED_TRACE(geval.naam);
        const std::int32_t klant = Persoon("P" + std::to_string(++nummer));
        BakkerOpent(bakker, klant, geval.veldBakker, Scherm::Persoon);
        if (HasFatalFailure())
            return;
        std::vector<QString> knoppen = Knoppen(geval.antwoord, geval.opnieuw);
        const bool annuleren = geval.antwoord && std::string(geval.antwoord) == "Annuleren";
        if (annuleren)
            knoppen.push_back(QStringLiteral("Ja"));
        Berichten berichten(knoppen, "colleagues_person_both_changed.png");
        TerwijlDeVraagOpenIs(berichten, geval.opnieuw, "HlvPersonen", "KlantID", klant);
        const bool geopend = PersoonTypEnBewaar(
            klant,
            [&] {
                // Jansen went on past the question; bakker types and stores meanwhile.
                BakkerBewaart();
                EXPECT_EQ(geval.veldBakker == Veld::Telefoon ? "020-1111111" : "010-7654321",
                          Kolom("Telefoon", klant, "HlvPersonen"));
            },
            geval.veldJansen, geval.veldJansen == Veld::Email ? "jansen@klant.nl" : "030-2222222", annuleren);
        EXPECT_TRUE(geopend);
        ControleerBerichten(berichten, knoppen.size(), geval.antwoord != nullptr, "Telefoonnummer thuis");
        if (HasFatalFailure())
            return;
        if (annuleren) {
            EXPECT_NE(std::string::npos, berichten.teksten[2].find("zonder de gewijzigde gegevens op te"))
                << berichten.teksten[2];
        }
        EXPECT_EQ(geval.telefoon, Kolom("Telefoon", klant, "HlvPersonen"));
        EXPECT_EQ(geval.email, Kolom("Email", klant, "HlvPersonen"));
        EXPECT_EQ(geval.verborgen, Kolom("VerborgenPersoon", klant, "HlvUitSchatVelden"));
        EXPECT_EQ("1", Kolom("COUNT(*)", klant, "HlvUitSchatVelden")) << "one year row";
        EXPECT_EQ("1234 AB", Kolom("Postcode", klant, "HlvPersonen p JOIN HlvAdressen a ON a.ID = p.AdresID"));
        EXPECT_EQ(0, Houder(klant));
    }
}

// The office's data as two colleagues change them, in the cases of the client above: bakker types the phone
// number 020-1111111, jansen the e-mail address info@klant.nl or the phone number 030-2222222.
TEST_P(Collegas, AColleaguesChangeOfTheOfficeStaysAndAFieldBothChangedIsAsked)
{
    const std::int32_t bakker = TweeCollegas();
    // A secured database (the server) has at least one document group, which the dialog offers for EKA's.
    if (OpPostgres()) {
        MaakGroep("dg");
        Module().DocumentgroepCache.clear();
    }
    for (const Geval& geval : kGevallen) {
        SCOPED_TRACE(geval.naam);
        const std::int32_t kantoor = Kantoor(std::string("Kantoor ") + geval.naam);
        BakkerOpent(bakker, kantoor, Veld::Telefoon, Scherm::Kantoor, "HlvKantoren");
        if (HasFatalFailure())
            return;
        const std::vector<QString> knoppen = Knoppen(geval.antwoord, geval.opnieuw);
        Berichten berichten(knoppen, "colleagues_office_both_changed.png");
        TerwijlDeVraagOpenIs(berichten, geval.opnieuw, "HlvKantoren", "ID", kantoor);
        const bool geopend = KantoorTypEnBewaar(
            kantoor,
            [&] {
                // Jansen went on past the question; bakker types and stores meanwhile.
                BakkerBewaart();
                EXPECT_EQ("020-1111111", Kolom("Telefoon", kantoor, "HlvKantoren", "ID"));
            },
            geval.veldJansen, geval.veldJansen == Veld::Email ? "info@klant.nl" : "030-2222222");
        EXPECT_TRUE(geopend);
        ControleerBerichten(berichten, knoppen.size(), geval.antwoord != nullptr, "Telefoonnummer");
        EXPECT_EQ(geval.telefoon, Kolom("Telefoon", kantoor, "HlvKantoren", "ID"));
        EXPECT_EQ(geval.email, Kolom("Email", kantoor, "HlvKantoren", "ID"));
        EXPECT_EQ("1234 AB",
                  Kolom("a.Postcode", kantoor, "HlvKantoren k JOIN HlvAdressen a ON a.ID = k.BezoekAdresID", "k.ID"));
        EXPECT_EQ(0, Houder(kantoor, "HlvKantoren"));
    }
}

HALVORIN_BEIDE_ENGINES(Collegas);

// Bakker's program, started by the tests above as a second process: it opens the client's "Bedrijfsgegevens"
// or "Persoonlijke gegevens", or the office's "Kantoorgegevens", as bakker, holds its lock, and when the test
// gives the sign types the value and presses OK.
TEST(CollegaProgramma, DISABLED_TypEnBewaar)
{
    const std::string engine = Omgeving("HLV_COLLEGA_ENGINE");
    ASSERT_FALSE(engine.empty()) << "started only by the test of two colleagues";
    StartFormsEenheid();
    HerstelVarList();
    WisConversieNAW();
    Gewijzigd = false;
    ScopedRecordingInteraction scherm;
    std::filesystem::create_directories(GetInstellingenMap());
    std::filesystem::create_directories(Omgeving("XDG_CONFIG_HOME"));
    TIniFile ini(Omgeving("XDG_CONFIG_HOME") + "/gebruiker.ini");
    ZetLijstGebruikersIniBron([&ini] { return &ini; });
    THlvDataModule m;
    TConStrInfo& v = m.ConStrInfo();
    if (engine == "pg") {
        const auto pg = FindPgTestServer();
        ASSERT_TRUE(pg.has_value());
        v.ProviderType = 1;
        v.dbAuthentication = 4;
        v.DataSource = pg->host + ":" + pg->port;
        v.InitialCatalog = Omgeving("HLV_COLLEGA_DATABASE");
        m.Verbind(pg->user, pg->password);
    } else {
        v.ProviderType = 0;
        v.dbAuthentication = 2;
        v.DataSource = Omgeving("HLV_COLLEGA_DATABASE");
        m.Verbind("", "");
    }
    m.HuidigeGebruiker.ID = std::stoi(Omgeving("HLV_COLLEGA_GEBRUIKER"));
    m.HuidigeGebruiker.Gebruikersnaam = "bakker";
    // On the server the program finds the office's document groups through its login's name, the server
    // login it connected with, as jansen's program does.
    if (engine == "pg" && Omgeving("HLV_COLLEGA_SCHERM") == "kantoor")
        m.HuidigeGebruiker.Gebruikersnaam = FindPgTestServer()->user;
    const std::string sein = Omgeving("HLV_COLLEGA_SEIN");
    const std::string veldNaam = Omgeving("HLV_COLLEGA_VELD");
    const Veld veld = veldNaam == "email" ? Veld::Email : veldNaam == "verborgen" ? Veld::Verborgen : Veld::Telefoon;
    const auto wachtOpSein = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(sein); }, 180000));
    };
    const std::string schermNaam = Omgeving("HLV_COLLEGA_SCHERM");
    if (schermNaam == "persoon" || schermNaam == "kantoor") {
        const std::int32_t id = std::stoi(Omgeving("HLV_COLLEGA_ID"));
        EXPECT_TRUE(schermNaam == "persoon"
                        ? PersoonTypEnBewaar(id, wachtOpSein, veld, Omgeving("HLV_COLLEGA_WAARDE"))
                        : KantoorTypEnBewaar(id, wachtOpSein, veld, Omgeving("HLV_COLLEGA_WAARDE")));
        for (const auto& melding : scherm->Meldingen())
            ADD_FAILURE() << "unexpected message: " << melding.tekst;
        ZetLijstGebruikersIniBron(nullptr);
        return;
    }
    TdlgNAWBedrijven d;
    TNAWBedrijfParameter p;
    p.KlantID = std::stoi(Omgeving("HLV_COLLEGA_ID"));
    const int resultaat = RunModaal(d, &p, {
        [&] {
            wachtOpSein();
            d.activateWindow();
            TypVeld(d, veld, Omgeving("HLV_COLLEGA_WAARDE"));
            Klik(d.bbOk);
            SluitNogOpen(d);
        },
    });
    EXPECT_EQ(mrOk, resultaat);
    for (const auto& melding : scherm->Meldingen())
        ADD_FAILURE() << "unexpected message: " << melding.tekst;
    ZetLijstGebruikersIniBron(nullptr);
}

} // namespace
} // namespace halvorin::testing

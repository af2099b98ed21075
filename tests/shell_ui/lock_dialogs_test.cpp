// Two sessions on one return, answered in the program's own dialogs with the mouse and the keyboard: the
// question before freeing a colleague's lock, and the refused save after a colleague freed the return.

#include "start_fixture.h"

#include "common/lock_probe_program.h"
#include "common/stored_documents.h"
#include "common/time_zone.h"

#include "database/document_links.h"
#include "database/documents.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/memory_stream.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/qt_user_interaction.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// One act on a modal window: it runs once the window that is up is the one `herken` knows.
struct Daad {
    std::function<bool(QWidget&)> herken;
    std::function<void(QWidget&)> doe;
};

// The texts of the modal windows the acts saw, and how many acts ran.
struct Verloop {
    std::vector<QString> teksten;
    std::size_t gedaan = 0;
};

QString Tekst(QWidget& w)
{
    if (auto* box = qobject_cast<QMessageBox*>(&w))
        return box->text();
    if (auto* label = w.findChild<QLabel*>(QStringLiteral("HlvEtiket1")))
        return label->text();
    return {};
}

bool IsKeuze(QWidget& w)
{
    return w.objectName() == QLatin1String("frmMaakKeuze");
}

bool IsBericht(QWidget& w)
{
    return qobject_cast<QMessageBox*>(&w) != nullptr;
}

// Chooses a line of the choice dialog with the mouse and confirms with its OK button.
Daad Kies(const char* keuze)
{
    return {IsKeuze, [keuze](QWidget& w) {
                for (QRadioButton* r : w.findChildren<QRadioButton*>())
                    if (r->text() == QLatin1String(keuze))
                        QTest::mouseClick(r, Qt::LeftButton);
                auto* ok = w.findChild<QPushButton*>(QStringLiteral("bbOk"));
                if (ok && ok->isEnabled())
                    QTest::mouseClick(ok, Qt::LeftButton);
            }};
}

// Answers a message with a key: Enter presses its first button, Escape its No or Cancel.
Daad Toets(Qt::Key toets)
{
    return {IsBericht, [toets](QWidget& w) { QTest::keyClick(&w, toets); }};
}

class VergrendelingDialoogTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ProefDbHoofdForm& form = Start();
        ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
        pietersen_ = BergProefGebruiker("pietersen", "Pietersen");
        form.show();
        // From here on the messages are the program's own dialogs.
        vorigScherm_ = InstallUserInteraction(&qt_);
    }
    void TearDown() override
    {
        if (vorigScherm_)
            InstallUserInteraction(vorigScherm_);
        ander_.reset();
        // The return is put away and the window closed, so that the next start finds no return left open.
        Gewijzigd = false;
        if (form_) {
            form_->ResetAlles();
            Sluit();
        }
        HuidigBestand.clear();
        StartTest::TearDown();
    }
    int Document(const std::string& inhoud) { return BergProefDocument(inhoud, "anker 2021.v22a"); }
    std::int64_t Lock(int id) { return LockHouder(id); }
    std::string Inhoud(int id) { return OpgeslagenInhoud(id); }
    // Pietersen's program on another workplace opens the return: its own connection takes the lock and the
    // session's mark, and records since when he has it open.
    void PietersenOpent(int id)
    {
        ander_ = form_->GetDataModule().OpenEigenVerbinding();
        ander_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(pietersen_) +
                            " WHERE ID = " + std::to_string(id),
                        {});
        ASSERT_TRUE(ander_->TakeSessionMark(id, pietersen_));
        BergDocumentGebruik(id, pietersen_, 46000.5, 46001.75);
    }

    // Runs `actie` while the acts answer the modal windows it opens, in order; the windows' texts are kept.
    std::shared_ptr<Verloop> Speel(std::vector<Daad> daden, const std::function<void()>& actie)
    {
        auto verloop = std::make_shared<Verloop>();
        QTimer kijker;
        kijker.setInterval(10);
        QObject::connect(&kijker, &QTimer::timeout, [verloop, &daden] {
            if (verloop->gedaan >= daden.size())
                return;
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || !daden[verloop->gedaan].herken(*w))
                return;
            verloop->teksten.push_back(Tekst(*w));
            daden[verloop->gedaan++].doe(*w);
        });
        kijker.start();
        actie();
        kijker.stop();
        return verloop;
    }

    QtUserInteraction qt_;
    UserInteraction* vorigScherm_ = nullptr;
    std::int32_t pietersen_ = 0;
    std::unique_ptr<ado::Connection> ander_;
};

TEST_P(VergrendelingDialoogTest, FreeingAColleaguesReturnAsksWhoAndSinceWhenAndOnlyYesTakesIt)
{
    const int id = Document("werk van pietersen");
    PietersenOpent(id);
    const QString vraag =
        QStringLiteral("Pietersen heeft deze aangifte open sinds 10-12-2025 18:00.\n"
                       "Als u haar vrijgeeft, kan Pietersen wat nog niet is opgeslagen niet meer opslaan.\n"
                       "Wilt u de aangifte toch vrijgeven en openen?");

    // No (Escape): nothing opens and Pietersen keeps his lock.
    bool geopend = true;
    auto nee = Speel({Kies("Bestand vrijgeven en openen"), Toets(Qt::Key_Escape)},
                     [&] { geopend = form_->LeesGegevens(id); });
    ASSERT_EQ(2u, nee->gedaan) << ::testing::PrintToString(nee->teksten);
    EXPECT_EQ(QStringLiteral("Dit bestand wordt momenteel bewerkt door Pietersen\n"
                             "of is (door een storing) niet op de juiste manier afgesloten."),
              nee->teksten[0]);
    EXPECT_EQ(vraag, nee->teksten[1].replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_FALSE(geopend);
    EXPECT_EQ(pietersen_, Lock(id));
    EXPECT_NE(id, form_->DocumentID());

    // Yes (Enter, its first button): the return opens here with this session's lock.
    auto ja = Speel({Kies("Bestand vrijgeven en openen"), Toets(Qt::Key_Return)},
                    [&] { geopend = form_->LeesGegevens(id); });
    ASSERT_EQ(2u, ja->gedaan) << ::testing::PrintToString(ja->teksten);
    EXPECT_TRUE(geopend);
    EXPECT_EQ(form_->GebruikerID(), Lock(id));
    EXPECT_EQ(id, form_->DocumentID());
}

TEST_P(VergrendelingDialoogTest, TheQuestionBeforeFreeingNamesTheTimePietersenOpenedTheReturnNotHisLastSave)
{
    // Three hours east of UTC: the question shows local time, the database keeps UTC.
    Tijdzone zone("XYZ-3");
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ";
    ado::Connection& db = form_->GetDataModule().OpenVerbinding();
    auto databaseNu = [&] { return db.Query("SELECT " + NuUtc(HuidigDialect()), {}).rows[0][0].AsDateTime(); };
    // Pietersen's program, in a process of its own, opens the return and saves it.
    const TConStrInfo& c = form_->GetDataModule().ConStrInfo();
    Programma pietersen(DOCUMENT_LOCK_PROBE,
                        OpPostgres() ? QStringList{"pg", QString::fromStdString(c.DataSource),
                                                   QString::fromStdString(c.InitialCatalog),
                                                   QString::fromStdString(pg_.user)}
                                     : QStringList{"sqlite", QString::fromStdString(c.DataSource)},
                        QString::fromStdString(pg_.password));
    ASSERT_TRUE(pietersen.Gestart());
    const double voor = databaseNu();
    ASSERT_EQ("1", pietersen.Vraag("open " + d + std::to_string(pietersen_) + " 0 0"));
    const double na = databaseNu();
    ASSERT_EQ(std::to_string(id), pietersen.Vraag("bewaar " + d + "werk-van-pietersen"));
    const double geopend = DocumentLockSinds(id, pietersen_);
    ASSERT_GE(geopend, voor);
    ASSERT_LE(geopend, na);
    // His last save is years after his opening.
    db.Execute("UPDATE HlvDocumentenGebruikers SET DatumMutatie = ? WHERE DocumentID = ? AND GebruikerID = ?",
               {ado::Value::DatumTijd(CodeerDatum(2031, 5, 6) + CodeerTijd(7, 8, 0, 0)), ado::Value(id),
                ado::Value(pietersen_)});

    // The question names the opening in local time; No (Escape) leaves the return his.
    auto nee = Speel({Kies("Bestand vrijgeven en openen"), Toets(Qt::Key_Escape)}, [&] { form_->LeesGegevens(id); });
    ASSERT_EQ(2u, nee->gedaan) << ::testing::PrintToString(nee->teksten);
    EXPECT_EQ(QString::fromStdString("Pietersen heeft deze aangifte open sinds " +
                                     DatumTijdOpmaak("dd-mm-yyyy hh:nn", geopend + 3.0 / 24) +
                                     ".\nAls u haar vrijgeeft, kan Pietersen wat nog niet is opgeslagen niet meer "
                                     "opslaan.\nWilt u de aangifte toch vrijgeven en openen?"),
              nee->teksten[1].replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(pietersen_, Lock(id));
    EXPECT_EQ("werk-van-pietersen", Inhoud(id));
}

TEST_P(VergrendelingDialoogTest, ASaveAfterAColleagueFreedTheReturnIsRefusedAndClosingStillAsks)
{
    const int id = Document("begin");
    ASSERT_TRUE(form_->LeesGegevens(id));
    ASSERT_EQ(form_->GebruikerID(), Lock(id));
    Gewijzigd = true;

    // Pietersen frees the return on his workplace and opens it; this user's save is refused, naming him.
    PietersenOpent(id);
    bool opgeslagen = true;
    auto weigering = Speel({Toets(Qt::Key_Return)}, [&] { opgeslagen = form_->Opslaan() && !Gewijzigd; });
    ASSERT_EQ(1u, weigering->gedaan);
    EXPECT_EQ(QStringLiteral(
                  "De aangifte anker 2021 is niet opgeslagen.\n"
                  "Pietersen heeft de aangifte vrijgegeven en geopend, en bewerkt haar nu.\n"
                  "Uw wijzigingen staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar een "
                  "solo bestand\", of\n"
                  "sla opnieuw op nadat Pietersen de aangifte heeft gesloten."),
              weigering->teksten[0].replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_FALSE(opgeslagen);
    EXPECT_EQ("begin", Inhoud(id));
    EXPECT_EQ(pietersen_, Lock(id));
    // The work stays open and changed.
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(id, form_->DocumentID());
    EXPECT_EQ("anker 2021", HuidigBestand);

    // Closing still asks to save; Escape cancels, and the window and the work stay.
    auto sluiten = Speel({Toets(Qt::Key_Escape)}, [&] { form_->close(); });
    ASSERT_EQ(1u, sluiten->gedaan);
    EXPECT_TRUE(sluiten->teksten[0].contains(QStringLiteral("U heeft gegevens gewijzigd")))
        << sluiten->teksten[0].toStdString();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(id, form_->DocumentID());
    EXPECT_EQ(pietersen_, Lock(id));
}

// A save the server refuses: the user is told so in words, with the way to keep his work, in a box without a Help
// button; the work stays changed. Taken out of the return's document group while working, the group is named; the
// refusal is known by the server's code, so a server whose messages are in another language (here a refusal with
// the same code in Dutch words) says the same. A refusal with that code while the login is still in the group (a
// rule of the office's own, in a trigger) is no lost group: the server's own words are given. The engine's own
// refusal of a right on one of its tables is told in words. A database that accepts no changes says so.
TEST_P(VergrendelingDialoogTest, ASaveTheServerRefusesSaysWhyAndKeepsTheWork)
{
    if (!OpPostgres())
        GTEST_SKIP() << "document groups exist only on the server";
    const std::string tabel = "HlvB_" + groep_;
    const std::string functie = "hlv_geen_recht_" + groep_;
    const std::string bewaren = "Uw wijzigingen staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar "
                                "een solo bestand\", en vraag de beheerder ";
    const std::string groepKwijt = "De aangifte anker 2021 is niet opgeslagen.\nU heeft geen rechten meer op de "
                                   "documentgroep " + groep_ + ", waarin deze aangifte staat.\n" + bewaren +
                                   "u weer in de groep te zetten (GRANT " + groep_ + " TO " + pg_.user +
                                   ";) als u de aangifte in de database wilt opslaan.";
    const std::string trigger = "CREATE TRIGGER geen_recht BEFORE INSERT OR UPDATE ON " + tabel +
                                " FOR EACH ROW EXECUTE FUNCTION " + functie + "()";
    const std::vector<std::string> zonderTrigger = {"DROP TRIGGER geen_recht ON " + tabel,
                                                    "DROP FUNCTION " + functie + "()"};
    struct Geval {
        const char* naam;
        std::vector<std::string> weigeren, toestaan;
        bool eigenVerbinding;   // the refusal is set on the window's own session
        std::string melding;
    };
    const std::vector<Geval> gevallen = {
        // The group's table no longer admits this login (as when the administrator revoked the group).
        {"revoked", {"REVOKE ALL ON " + tabel + " FROM CURRENT_USER"}, {"GRANT ALL ON " + tabel + " TO CURRENT_USER"},
         false, groepKwijt},
        // The same refusal, with the server's words in Dutch.
        {"refused in Dutch words",
         {"CREATE FUNCTION " + functie + "() RETURNS trigger LANGUAGE plpgsql AS "
          "'BEGIN RAISE EXCEPTION ''geen toegang tot tabel %'', TG_TABLE_NAME USING ERRCODE = ''42501''; END'",
          trigger},
         zonderTrigger, false, groepKwijt},
        // The login is in the group; the office's own rule refuses with the same code.
        {"an office rule while still in the group",
         {"GRANT " + groep_ + " TO CURRENT_USER",
          "CREATE FUNCTION " + functie + "() RETURNS trigger LANGUAGE plpgsql AS "
          "'BEGIN RAISE EXCEPTION ''ingediende aangiften blijven zoals ze zijn'' USING ERRCODE = ''42501''; END'",
          trigger},
         [&] {
             std::vector<std::string> terug = zonderTrigger;
             terug.push_back("REVOKE " + groep_ + " FROM CURRENT_USER");
             return terug;
         }(),
         false,
         "De aangifte anker 2021 is niet opgeslagen.\nDe databaseserver weigerde het opslaan: ingediende aangiften "
         "blijven zoals ze zijn\n" + bewaren + "om hulp."},
        // The login may not add the save's mark: the engine's refusal of that right, in words.
        {"no right on the table of save marks",
         {"GRANT " + groep_ + " TO CURRENT_USER", "REVOKE INSERT ON HlvOpslagMerkRijen FROM CURRENT_USER"},
         {"GRANT INSERT ON HlvOpslagMerkRijen TO CURRENT_USER", "REVOKE " + groep_ + " FROM CURRENT_USER"}, false,
         "De aangifte anker 2021 is niet opgeslagen.\nUw login heeft geen recht om te schrijven in de tabel "
         "hlvopslagmerkrijen van de database.\n" + bewaren + "van de database u dat recht te geven."},
        // The server set to accept no changes.
        {"a read-only database", {"SET default_transaction_read_only = on"}, {"SET default_transaction_read_only = off"},
         true,
         "De aangifte anker 2021 is niet opgeslagen.\nDe database neemt op dit moment geen wijzigingen aan (de server "
         "staat op alleen lezen).\n" + bewaren + "van de database de server weer wijzigingen te laten aannemen."},
    };
    ander_ = form_->GetDataModule().OpenEigenVerbinding();
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        HlvDocumentenRec rec;
        rec.Bestandsnaam = "anker 2021.v22a";
        rec.SoortDocument = "Kelvra2022";
        rec.Blobtabel = tabel;
        TMemoryStream s;
        s.Write("begin", 5);
        BergDocument(rec, std::string(), &s);
        ASSERT_TRUE(form_->LeesGegevens(rec.ID));
        Gewijzigd = true;
        ado::Connection& waar = geval.eigenVerbinding ? *form_->GetDataModule().Verbinding() : *ander_;
        for (const std::string& sql : geval.weigeren)
            waar.Execute(sql, {});

        bool opgeslagen = true;
        bool helpKnop = true;
        auto weigering = Speel({{IsBericht,
                                 [&](QWidget& w) {
                                     helpKnop = static_cast<QMessageBox&>(w).button(QMessageBox::Help) != nullptr;
                                     for (QAbstractButton* k : static_cast<QMessageBox&>(w).buttons())
                                         helpKnop = helpKnop || k->text().contains(QStringLiteral("Help"));
                                     QTest::keyClick(&w, Qt::Key_Return);
                                 }}},
                               [&] { opgeslagen = form_->Opslaan() && !Gewijzigd; });
        for (const std::string& sql : geval.toestaan)
            waar.Execute(sql, {});
        ASSERT_EQ(1u, weigering->gedaan) << ::testing::PrintToString(weigering->teksten);
        EXPECT_EQ(QString::fromStdString(geval.melding),
                  weigering->teksten[0].replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << weigering->teksten[0].toStdString();
        EXPECT_FALSE(helpKnop);
        EXPECT_FALSE(opgeslagen);
        EXPECT_TRUE(Gewijzigd);
        EXPECT_EQ(rec.ID, form_->DocumentID());
        EXPECT_EQ("begin", Inhoud(rec.ID));
        Gewijzigd = false;
    }
}

TEST_P(VergrendelingDialoogTest, AfterFreeingTheReturnFromAnotherProgramOfTheSameLoginOnlyThisWindowSaves)
{
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ", gebruiker = std::to_string(form_->GebruikerID());
    const std::string naam = GetGebruikerNaam(form_->GebruikerID());
    // The first program of the same login, in a process of its own, opens the return and saves.
    const TConStrInfo& c = form_->GetDataModule().ConStrInfo();
    Programma eerste(DOCUMENT_LOCK_PROBE,
                     OpPostgres() ? QStringList{"pg", QString::fromStdString(c.DataSource),
                                                QString::fromStdString(c.InitialCatalog),
                                                QString::fromStdString(pg_.user)}
                                  : QStringList{"sqlite", QString::fromStdString(c.DataSource)},
                     QString::fromStdString(pg_.password));
    ASSERT_TRUE(eerste.Gestart());
    ASSERT_EQ("1", eerste.Vraag("open " + d + gebruiker + " 0 0"));
    ASSERT_EQ(std::to_string(id), eerste.Vraag("bewaar " + d + "werk-van-het-eerste"));

    // This window frees it after the question that the other can no longer save, and opens it.
    bool geopend = false;
    auto vrijgeven = Speel({Kies("Bestand vrijgeven en openen"), Toets(Qt::Key_Return)},
                           [&] { geopend = form_->LeesGegevens(id); });
    for (const QString& t : vrijgeven->teksten) std::fprintf(stderr, "TEKST %s\n", t.toStdString().c_str());
    ASSERT_EQ(2u, vrijgeven->gedaan) << ::testing::PrintToString(vrijgeven->teksten);
    // The user is told that it is his own other program, not named as a colleague.
    EXPECT_EQ(QStringLiteral("Dit bestand wordt momenteel bewerkt door uzelf,\nin een ander programma of een eerdere "
                             "sessie\nof is (door een storing) niet op de juiste manier afgesloten."),
              vrijgeven->teksten[0]);
    EXPECT_TRUE(vrijgeven->teksten[1].contains(
        QStringLiteral("Als u haar vrijgeeft, kan dat programma wat nog niet is opgeslagen niet meer opslaan.")))
        << vrijgeven->teksten[1].toStdString();
    ASSERT_TRUE(geopend);

    // The first program's save is refused and changes nothing.
    const std::string geweigerd = eerste.Vraag("bewaar " + d + "later-werk-van-het-eerste");
    EXPECT_EQ(
        0u, geweigerd.find("0 De aangifte alpha bv 2021 is niet opgeslagen.  U heeft de aangifte ook in een "
                           "ander programmavenster of op een andere werkplek geopend"))
        << geweigerd;
    EXPECT_EQ("werk-van-het-eerste", Inhoud(id));

    // This window saves without a word (a message would be answered and counted).
    TMemoryStream& werk = form_->DocumentStream();
    werk.Clear();
    werk.Write("werk-van-dit-venster", 20);
    Gewijzigd = true;
    bool opgeslagen = false;
    auto opslaan = Speel({Toets(Qt::Key_Return)}, [&] { opgeslagen = form_->Opslaan() && !Gewijzigd; });
    EXPECT_EQ(0u, opslaan->gedaan) << ::testing::PrintToString(opslaan->teksten);
    EXPECT_TRUE(opgeslagen);
    EXPECT_EQ("werk-van-dit-venster", Inhoud(id));
    EXPECT_EQ(form_->GebruikerID(), Lock(id));
}

HALVORIN_START_ENGINES(VergrendelingDialoogTest);

} // namespace
} // namespace halvorin::testing

// Nothing is asked of the user while a database transaction is open: the user interaction tells the watcher
// (the test programs' one fails the test) of every question, choice and list asked for inside one, on both
// engines, whether the transaction is the data module's or a connection's own; the same asks after the
// transaction ended, or beside a connection that ended with its transaction open, pass silently. A message that
// asks nothing (OK alone) raised inside a transaction is not a fault: it is kept and shown, in the order raised,
// once the transactions have ended and the action comes back to speak, also after a COMMIT that failed; one
// that raises then reaches the caller instead of ending the program.

#include "database_fixture.h"

#include "common/held_commit.h"
#include "database/queries.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/open_transactions.h"
#include "foundation/user_interaction.h"

#include <gtest/gtest-spi.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace halvorin::testing {
namespace {

std::vector<std::string>& Gezien()
{
    static std::vector<std::string> gezien;
    return gezien;
}

// Records what the watcher is told, instead of failing, for as long as it lives.
class OpgenomenBewaker {
public:
    OpgenomenBewaker() : vorige_(ZetTransactieBewaker([](const std::string& wat) { Gezien().push_back(wat); }))
    {
        Gezien().clear();
    }
    ~OpgenomenBewaker() { ZetTransactieBewaker(vorige_); }

private:
    TTransactieBewaker vorige_;
};

using TransactieBewakingTest = DatabaseTest;

struct Vraag {
    const char* naam;
    std::function<void()> stel;
    const char* verwacht; // a part of what the watcher is told
};

const std::vector<Vraag>& Vragen()
{
    static const std::vector<Vraag> vragen = {
        {"message", [] { MessageDialog("Opslaan?", mtConfirmation, mbJaNee, 0); }, "Opslaan?"},
        {"ok or cancel", [] { MessageDialog("Doorgaan?", mtWarning, mbOKAnnuleren, 0); }, "Doorgaan?"},
        {"error question", [] { ErrorMessage("Schijf vol. Opnieuw?", mtError, mbJaNee, 0, false); }, "Schijf vol"},
        {"choice",
         [] {
             std::string gekozen;
             MaakKeuze(std::nullopt, "Kies een jaar", {"2020", "2021"}, false, 0, gekozen);
         },
         "Kies een jaar"},
        {"results", [] { ToonResultaten({"regel"}, "Aanpassingen", std::nullopt, std::nullopt); }, "Aanpassingen"},
        {"results list", [] { ToonResultatenLijst({"regel"}, "Controle"); }, "Controle"},
    };
    return vragen;
}

TEST_P(TransactieBewakingTest, EveryAskInsideATransactionIsReportedAndNoneOutside)
{
    OpgenomenBewaker bewaker;
    THlvDataModule& m = Module();
    for (const Vraag& vraag : Vragen()) {
        SCOPED_TRACE(vraag.naam);
        Gezien().clear();
        {
            THlvTransactie transactie;
            {
                THlvTransactie genest;
                vraag.stel();
            }
            vraag.stel();
        }
        ASSERT_EQ(2u, Gezien().size());
        EXPECT_NE(std::string::npos, Gezien()[0].find(vraag.verwacht)) << Gezien()[0];
        // Decided inside, spoken after the end: silent.
        Gezien().clear();
        vraag.stel();
        EXPECT_TRUE(Gezien().empty());
    }

    // A transaction of a connection of its own counts the same, until it is committed or rolled back.
    auto direct = Direct();
    for (const bool terug : {false, true}) {
        direct->BeginTrans();
        Gezien().clear();
        MessageDialog("Binnen?", mtConfirmation, mbJaNee, 0);
        EXPECT_EQ(1u, Gezien().size());
        terug ? direct->RollbackTrans() : direct->CommitTrans();
        Gezien().clear();
        MessageDialog("Buiten?", mtConfirmation, mbJaNee, 0);
        EXPECT_TRUE(Gezien().empty());
    }
    // A connection that ends with its transaction open takes it along.
    direct->BeginTrans();
    direct.reset();
    EXPECT_EQ(0, OpenTransacties());
    EXPECT_FALSE(m.InTransactie());
}

// The test programs' own watcher fails the running test on a question inside a transaction.
void VraagInTransactie()
{
    THlvTransactie transactie;
    MessageDialog("Wilt u opslaan?", mtConfirmation, mbJaNee, 0);
}

TEST_P(TransactieBewakingTest, TheTestProgramsWatcherFailsAQuestionInsideATransaction)
{
    Module();
    EXPECT_NONFATAL_FAILURE(VraagInTransactie(),
                            "Gevraagd terwijl een databasetransactie open is: de melding \"Wilt u opslaan?\"");
}

std::vector<std::string> Teksten(const RecordingUserInteraction& scherm)
{
    std::vector<std::string> teksten;
    for (const auto& m : scherm.Meldingen())
        teksten.push_back(m.tekst);
    return teksten;
}

TEST_P(TransactieBewakingTest, AMessageThatAsksNothingWaitsForTheTransactionsEndAndKeepsItsPlace)
{
    OpgenomenBewaker bewaker;
    Module();
    scherm_->Wis();
    {
        THlvTransactie transactie;
        {
            THlvTransactie genest;
            EXPECT_EQ(mrOk, MessageDialog("een", mtWarning, mbOKAlleen, 0));
        }
        EXPECT_EQ(mrOk, ErrorMessage("twee", mtError, mbOKAlleen, 0, false));
        EXPECT_EQ(mrOk, MessageDialog("drie", mtInformation, Knop(mbOK) | Knop(mbHelp), 0));
    }
    // Not from the end of the transaction (a destructor here): from where the action may speak again.
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_TRUE(WachtOpTransacties());
    VoerUitNaTransacties();
    EXPECT_EQ((std::vector<std::string>{"een", "twee", "drie"}), Teksten(*scherm_));
    EXPECT_FALSE(WachtOpTransacties());

    // A connection's own transaction holds them as well; a question after its end comes after them.
    scherm_->Wis();
    auto direct = Direct();
    direct->BeginTrans();
    MessageDialog("binnen", mtWarning, mbOKAlleen, 0);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    direct->CommitTrans();
    MessageDialog("daarna?", mtConfirmation, mbJaNee, 0);
    EXPECT_EQ((std::vector<std::string>{"binnen", "daarna?"}), Teksten(*scherm_));
    EXPECT_TRUE(Gezien().empty()) << Gezien()[0];
}

// A deferred key that does not hold makes the COMMIT itself fail, on both engines.
void MaakUitgesteldeSleutel(ado::Connection& c)
{
    c.Execute("CREATE TABLE Ouder (ID INTEGER PRIMARY KEY)", {});
    c.Execute("CREATE TABLE Kind (ID INTEGER PRIMARY KEY, OuderID INTEGER REFERENCES Ouder (ID)"
              " DEFERRABLE INITIALLY DEFERRED)",
              {});
}

void KindZonderOuder(THlvDataModule& m)
{
    THlvTransactie transactie;
    MessageDialog("voor de fout", mtWarning, mbOKAlleen, 0);
    NaTransacties([] { throw std::runtime_error("kapot bericht"); });
    MessageDialog("na de fout", mtWarning, mbOKAlleen, 0);
    ASSERT_EQ(1, m.ExecSqlRows("INSERT INTO Kind (ID, OuderID) VALUES (1, 99)", {}));
}

TEST_P(TransactieBewakingTest, AFailedCommitLeavesWhatWaitsForTheCallerAndOneThatRaisesReachesIt)
{
    OpgenomenBewaker bewaker;
    THlvDataModule& m = Module();
    MaakUitgesteldeSleutel(*m.Verbinding());
    scherm_->Wis();
    std::string fout;
    try {
        KindZonderOuder(m);
    } catch (const std::exception& e) {
        fout = e.what();
    }
    ASSERT_FALSE(fout.empty());
    // The transaction has ended: the embedded file is rolled back and says that nothing was stored.
    EXPECT_EQ(0, OpenTransacties());
    EXPECT_FALSE(m.InTransactie());
    EXPECT_FALSE(m.Verbinding()->InTrans());
    if (!OpPostgres()) {
        EXPECT_NE(std::string::npos, fout.find("is niet opgeslagen in de database")) << fout;
    }
    EXPECT_EQ(0, m.Verbinding()->Query("SELECT COUNT(*) FROM Kind", {}).rows[0][0].AsInteger());
    // A colleague writes at once: on the embedded file another connection takes the write lock without waiting.
    if (OpPostgres()) {
        auto ander = Direct();
        ander->BeginTrans();
        ander->Execute("INSERT INTO Ouder (ID) VALUES (5)", {});
        ander->CommitTrans();
    } else {
        sqlite3* ander = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(bestand_.c_str(), &ander));
        sqlite3_busy_timeout(ander, 0);
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(ander, "BEGIN IMMEDIATE; INSERT INTO Ouder (ID) VALUES (5); COMMIT",
                                          nullptr, nullptr, nullptr))
            << sqlite3_errmsg(ander);
        sqlite3_close(ander);
    }
    EXPECT_EQ(1, m.Verbinding()->Query("SELECT COUNT(*) FROM Ouder", {}).rows[0][0].AsInteger());
    EXPECT_TRUE(scherm_->Meldingen().empty());
    // The one that raises reaches the caller; the rest still waits and comes at the next turn.
    EXPECT_THROW(VoerUitNaTransacties(), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"voor de fout"}), Teksten(*scherm_));
    VoerUitNaTransacties();
    EXPECT_EQ((std::vector<std::string>{"voor de fout", "na de fout"}), Teksten(*scherm_));
    EXPECT_TRUE(Gezien().empty());
}

TEST_P(TransactieBewakingTest, AFailedStatementInsideATransactionIsShownOnceTheTransactionHasEnded)
{
    OpgenomenBewaker bewaker;
    THlvDataModule& m = Module();
    scherm_->Wis();
    {
        THlvTransactie transactie;
        {
            THlvTransactie genest;
            EXPECT_FALSE(m.ExecSqlCmd(" UPDATE GeenTabel SET Flag = 1 WHERE ID = 1", true));
        }
        EXPECT_TRUE(scherm_->Meldingen().empty());
    }
    VoerUitNaTransacties();
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_NE(std::string::npos, scherm_->Meldingen()[0].tekst.find(m.LaatsteFout)) << scherm_->Meldingen()[0].tekst;
    EXPECT_TRUE(Gezien().empty());
    // Outside a transaction it is shown at once.
    EXPECT_FALSE(m.ExecSqlCmd(" UPDATE GeenTabel SET Flag = 1 WHERE ID = 1", true));
    EXPECT_EQ(2u, scherm_->Meldingen().size());
}

// The COMMIT is on its way while the screen goes on (the waiting note's loop runs what the window asks for): a
// message raised meanwhile waits like one raised before the COMMIT, until its answer came. Here the server holds
// the COMMIT in a deferred trigger until the message has been raised. Only a server's COMMIT can be held on its
// way; the embedded file's ends within its own call.
TEST_P(TransactieBewakingTest, AMessageRaisedWhileTheCommitIsOnItsWayWaitsForItsAnswer)
{
    if (!OpPostgres())
        return;
    OpgenomenBewaker bewaker;
    THlvDataModule& m = Module();
    auto beheer = Direct();
    beheer->Execute("CREATE TABLE Werk (ID INTEGER PRIMARY KEY)", {});
    beheer->Execute(std::string("CREATE FUNCTION proef_houd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") +
                        kHoudCommit + " RETURN NULL; END $$",
                    {});
    beheer->Execute("CREATE CONSTRAINT TRIGGER proef_houd AFTER INSERT ON Werk DEFERRABLE INITIALLY DEFERRED"
                    " FOR EACH ROW EXECUTE FUNCTION proef_houd()",
                    {});
    auto houder = Direct();
    houder->Query(kNeemCommitSlot, {});
    scherm_->Wis();

    bool gemeld = false;
    // The look's own statement, should it wait as well, is waited out.
    bool eigen = false;
    std::size_t getoondOnderweg = 0;
    ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>&) {
        while (!klaar()) {
            if (!gemeld && !eigen) {
                eigen = true;
                const bool vast = CommitVastOpSlot(*beheer);
                eigen = false;
                if (vast) {
                    MessageDialog("onderweg", mtInformation, mbOKAlleen, 0);
                    getoondOnderweg = scherm_->Meldingen().size();
                    gemeld = true;
                    houder.reset();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    {
        THlvTransactie transactie;
        ASSERT_EQ(1, m.ExecSqlRows("INSERT INTO Werk (ID) VALUES (1)", {}));
    }
    ASSERT_TRUE(gemeld);
    EXPECT_EQ(0u, getoondOnderweg);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ(1, beheer->Query("SELECT COUNT(*) FROM Werk", {}).rows[0][0].AsInteger());
    VoerUitNaTransacties();
    EXPECT_EQ((std::vector<std::string>{"onderweg"}), Teksten(*scherm_));
    EXPECT_TRUE(Gezien().empty());
}

HALVORIN_BEIDE_ENGINES(TransactieBewakingTest);

} // namespace
} // namespace halvorin::testing

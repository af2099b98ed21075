// Nothing is asked of the user while a database transaction is open: the user interaction tells the watcher
// (the test programs' one fails the test) of every message, choice and list asked for inside one, on both
// engines, whether the transaction is the data module's or a connection's own; the same asks after the
// transaction ended, or beside a connection that ended with its transaction open, pass silently. A statement
// that fails inside a transaction is shown once the transaction has ended.

#include "database_fixture.h"

#include "database/queries.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/open_transactions.h"
#include "foundation/user_interaction.h"

#include <functional>
#include <string>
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
        {"error message", [] { ErrorMessage("Schijf vol", mtError, mbOKAlleen, 0, false); }, "Schijf vol"},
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
        MessageDialog("Binnen", mtWarning, mbOKAlleen, 0);
        EXPECT_EQ(1u, Gezien().size());
        terug ? direct->RollbackTrans() : direct->CommitTrans();
        Gezien().clear();
        MessageDialog("Buiten", mtWarning, mbOKAlleen, 0);
        EXPECT_TRUE(Gezien().empty());
    }
    // A connection that ends with its transaction open takes it along.
    direct->BeginTrans();
    direct.reset();
    EXPECT_EQ(0, OpenTransacties());
    EXPECT_FALSE(m.InTransactie());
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
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_NE(std::string::npos, scherm_->Meldingen()[0].tekst.find(m.LaatsteFout)) << scherm_->Meldingen()[0].tekst;
    EXPECT_TRUE(Gezien().empty());
    // Outside a transaction it is shown at once.
    EXPECT_FALSE(m.ExecSqlCmd(" UPDATE GeenTabel SET Flag = 1 WHERE ID = 1", true));
    EXPECT_EQ(2u, scherm_->Meldingen().size());
}

HALVORIN_BEIDE_ENGINES(TransactieBewakingTest);

} // namespace
} // namespace halvorin::testing

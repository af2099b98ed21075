// Whether this program may write the open return: the held state of the document access against what another
// program does (opened read-only, took the return out, freed it and opened it himself), and the database's
// refusal to delete a return that another program still has open, on both engines. Each other program is a
// connection of its own that holds the lock and its session mark, as a running program does.

#include "database/two_programs_fixture.h"

#include "database/connection_watch.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "foundation/open_transactions.h"
#include "shell/document_access.h"
#include "shell/document_window_double.h"

#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class SchrijfStandTest : public TweeProgrammasTest {
protected:
    void Begin()
    {
        TweeProgrammasTest::Begin();
        venster_.gebruiker = piet_;
        SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    }
    int Document(bool alleenLezen = false, std::int32_t lock = 0)
    {
        const int id = BergProefDocument("inhoud", "alpha bv 2021.v22a", alleenLezen);
        if (lock != 0)
            Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(lock) + " WHERE ID = " +
                std::to_string(id));
        return id;
    }
    std::string Flag(int id) { return Tekst("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(id)); }
    std::string Lock(int id)
    {
        return Tekst("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id));
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Vastgelegd())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }

    VensterVelden venster_;
    TDocumentToegang toegang_{venster_};
};

// The database routine that deletes a return, called directly as every road calls it: refused while another
// program that still runs holds the return, whatever asks; the return, its client links and the holder's lock
// stay as they are, and the user is told who has it.
TEST_P(SchrijfStandTest, ADeleteOfAReturnAnotherRunningProgramHoldsIsRefusedOnEveryRoad)
{
    Begin();
    struct Geval {
        const char* wat;
        bool verwijderd;
        const char* melding;  // the refusal's second line; empty when deleted
    };
    const std::vector<Geval> gevallen = {
        {"held by a colleague's running program", false, "Klaas Klaassen heeft de aangifte geopend en bewerkt haar nu."},
        {"held by another program of the same user", false,
         "U heeft de aangifte ook in een ander programmavenster of op een andere werkplek geopend."},
        {"held by this program itself", true, ""},
        {"left behind by a program that no longer runs", true, ""},
        {"taken out", true, ""},
        {"free", true, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const std::string wat = g.wat;
        int id = 0;
        if (wat == "taken out") {
            id = Document(true, klaas_);
        } else {
            id = Document();
            std::int64_t houder = 0;
            if (wat == "held by a colleague's running program")
                HoudVast(id, klaas_, klaas_);
            else if (wat == "held by another program of the same user")
                HoudVast(id, piet_, piet_);
            else if (wat == "held by this program itself")
                ASSERT_TRUE(LockDocument(id, piet_, houder));
            else if (wat == "left behind by a program that no longer runs") {
                Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(klaas_) + " WHERE ID = " +
                    std::to_string(id));
                if (DocumentLockGezienKolom())
                    Sql("UPDATE HlvDocumenten SET LockGezien = " +
                        DatumTijdLiteral(HuidigDialect(), "2021-03-01 09:00:00") + " WHERE ID = " +
                        std::to_string(id));
            }
        }
        CreateKlantenDocumentenRec(klant_, id, "");
        const std::string lockVoor = Lock(id);
        scherm_->Wis();
        EXPECT_EQ(g.verwijderd, ZetDocumentFlag(id, 0));
        EXPECT_EQ(g.verwijderd ? "0" : "1", Flag(id));
        EXPECT_EQ(g.verwijderd ? "0" : "1",
                  Tekst("SELECT Flag FROM HlvKlantenDocumenten WHERE DocumentID = " + std::to_string(id)));
        EXPECT_EQ(0, Module().TransActionlevel);
        const std::vector<std::string> meldingen = Meldingen();
        if (g.verwijderd) {
            EXPECT_TRUE(meldingen.empty()) << meldingen[0];
        } else {
            EXPECT_EQ(lockVoor, Lock(id)) << "the holder keeps his lock";
            ASSERT_EQ(1u, meldingen.size());
            const std::size_t tweede = meldingen[0].find("\r\n", meldingen[0].find("\r\n") + 2);
            EXPECT_EQ(std::string("De aangifte alpha bv 2021.v22a is niet verwijderd.\r\n") + g.melding,
                      meldingen[0].substr(0, tweede));
        }
        ander_.reset();
        if (wat == "held by this program itself")
            UnLockDocument(id);
    }
}

// Once the holder has closed the return, the same delete goes through; inside a caller's transaction a refusal
// leaves the caller's level to the caller and is told once that transaction has ended.
TEST_P(SchrijfStandTest, ARefusedDeleteInsideATransactionIsToldAfterItAndGoesThroughOnceTheHolderClosed)
{
    Begin();
    const int id = Document();
    HoudVast(id, klaas_, klaas_);
    THlvDataModule& m = Module();
    m.BeginTransaction();
    EXPECT_FALSE(ZetDocumentFlag(id, 0));
    EXPECT_EQ(1, m.TransActionlevel);
    EXPECT_TRUE(scherm_->Vastgelegd().empty()) << "nothing is shown while the transaction is open";
    m.EndTransaction();
    VoerUitNaTransacties();
    EXPECT_EQ(1u, Meldingen().size());
    EXPECT_EQ("1", Flag(id));

    // He closes: his lock and his mark go.
    ander_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = NULL WHERE ID = " + std::to_string(id), {});
    ander_.reset();
    EXPECT_TRUE(ZetDocumentFlag(id, 0));
    EXPECT_EQ("0", Flag(id));
    EXPECT_TRUE(Meldingen().empty());
}

// The held state against what the other program did, and what each write of the return asks of it: the save
// (content), and the workflow's writes (tasks, planning, roles, documents, the send file, a delete). A return
// locked by its status keeps its content but lets the workflow write (the task that unlocks it).
TEST_P(SchrijfStandTest, EveryWriteAsksTheHeldStateAndOnlyTheHolderWrites)
{
    Begin();
    struct Geval {
        const char* wat;
        TSchrijfStand stand;
        bool inhoud, werkstroom;
    };
    const std::vector<Geval> gevallen = {
        {"held", TSchrijfStand::Houdt, true, true},
        {"opened read-only while a colleague has it", TSchrijfStand::AlleenLezen, false, false},
        {"taken out by a colleague", TSchrijfStand::Uitgenomen, false, false},
        {"locked by its status", TSchrijfStand::Vergrendeld, false, true},
        {"freed and opened by a colleague", TSchrijfStand::Verdrongen, false, false},
        {"freed, stored and closed by a colleague", TSchrijfStand::Verdrongen, false, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const std::string wat = g.wat;
        venster_.alleenLezen = false;
        toegang_.OpenModus = 0;
        int id = 0;
        if (wat == "opened read-only while a colleague has it") {
            id = Document();
            HoudVast(id, klaas_, klaas_);
            scherm_->ZetKeuze(1);  // "Bestand als Alleen-lezen openen"
            ASSERT_TRUE(toegang_.LeesGegevens(id));
        } else if (wat == "taken out by a colleague") {
            id = Document(true, klaas_);
            ASSERT_TRUE(toegang_.LeesGegevens(id));
        } else if (wat == "locked by its status") {
            id = Document(true);
            ASSERT_TRUE(toegang_.LeesGegevens(id));
        } else {
            id = Document();
            ASSERT_TRUE(toegang_.LeesGegevens(id));
            if (wat != "held") {
                // The colleague chooses "Bestand vrijgeven en openen": his program takes the lock over.
                HoudVast(id, klaas_, klaas_);
                if (wat == "freed, stored and closed by a colleague") {
                    ander_->Execute("UPDATE HlvDocumenten SET DatumMutatie = ?, LockGebruikerID = NULL WHERE ID = " +
                                        std::to_string(id),
                                    {ado::Value::DatumTijd(46100.25)});
                    ander_.reset();
                }
            }
        }
        scherm_->Wis();
        EXPECT_EQ(g.stand, toegang_.SchrijfStand());
        EXPECT_EQ(g.inhoud, toegang_.MagSchrijven(true));
        EXPECT_EQ(g.werkstroom, toegang_.MagSchrijven(false));
        // The displacement is said once, however often it is asked.
        const std::vector<std::string> meldingen = Meldingen();
        if (g.stand == TSchrijfStand::Verdrongen) {
            ASSERT_EQ(1u, meldingen.size());
            EXPECT_EQ(0u, meldingen[0].find("Wat u in de aangifte alpha bv 2021 wijzigt, wordt niet meer opgeslagen, "
                                            "ook de planning, de taken en de rollen niet.\r\n"))
                << meldingen[0];
            EXPECT_FALSE(toegang_.MagSchrijven(false));
            EXPECT_TRUE(Meldingen().empty());
        } else {
            EXPECT_TRUE(meldingen.empty()) << meldingen[0];
        }
        // The save of the content is refused in every state but the held one, and nothing of the return
        // changes.
        venster_.stream.Clear();
        venster_.stream.Write("nieuw", 5);
        EXPECT_EQ(g.inhoud ? id : 0, toegang_.BewaarDocument(id));
        EXPECT_EQ(g.inhoud ? "nieuw" : "inhoud", OpgeslagenInhoud(id));
        scherm_->Wis();
        if (!venster_.alleenLezen)
            toegang_.BestandVrijgevenDocument(id);
        ander_.reset();
    }
}

// While the database cannot be asked whether this program still holds the return (its connection is gone), the
// state is not the held one: a writing action is refused with the reason, and the save writes nothing.
TEST_P(SchrijfStandTest, WhileTheDatabaseCannotBeAskedNothingCountsAsHeld)
{
    Begin();
    const int id = Document();
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_EQ(TSchrijfStand::Houdt, toegang_.SchrijfStand());
    Module().Verbinding()->Close();
    scherm_->Wis();
    EXPECT_EQ(TSchrijfStand::Onbereikbaar, toegang_.SchrijfStand());
    EXPECT_FALSE(toegang_.MagSchrijven(true));
    EXPECT_FALSE(toegang_.MagSchrijven(false));
    EXPECT_TRUE(toegang_.WeigerSchrijven(false, "De status wordt niet gewijzigd."));
    const std::vector<std::string> meldingen = Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_EQ(0u, meldingen[0].find("alpha bv 2021\r\nDe database kan nu niet worden bereikt: ")) << meldingen[0];
    EXPECT_NE(std::string::npos, meldingen[0].find("\r\nDe status wordt niet gewijzigd. Probeer het opnieuw zodra de "
                                                   "verbinding met de database hersteld is."))
        << meldingen[0];
}

HALVORIN_BEIDE_ENGINES(SchrijfStandTest);

} // namespace
} // namespace halvorin::testing

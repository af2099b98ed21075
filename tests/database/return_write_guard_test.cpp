// Every write of a return and of its records through the database routines, against who holds the return: this
// program, another running program (this one opened it read-only), another program that took it over from this
// one, nobody (free), or nobody because a colleague deleted it meanwhile. Only the holder and a free return are
// written; every refusal names the holder or the delete and changes nothing. On the office server the server
// itself refuses a staff login's session outside the program.

#include "database/office_database_fixture.h"

#include "common/stored_documents.h"

#include "database/client_lists.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/return_info.h"
#include "database/return_write_guard.h"

#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace halvorin::testing {
namespace {

class AangifteSchrijfTest : public KantoorDatabaseTest {
protected:
    void TearDown() override
    {
        ander_.reset();
        KantoorDatabaseTest::TearDown();
    }
    void Begin()
    {
        KantoorDatabase();
        piet_ = BergProefGebruiker("piet", "Piet Pieters");
        klaas_ = BergProefGebruiker("klaas", "Klaas Klaassen");
        Module().HuidigeGebruiker.ID = piet_;
        Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('A', 1)");
        klant_ = static_cast<std::int32_t>(Getal("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'A'"));
    }
    std::int64_t Getal(const std::string& sql)
    {
        const ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? -1 : v.AsInteger();
    }
    std::string Tekst(const std::string& sql)
    {
        const ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }
    // A return with its row of HlvAangifte and a task.
    void Aangifte(int& document, std::int32_t& aangifte)
    {
        document = BergProefDocument("inhoud", "alpha bv 2021.v22a " + std::to_string(++teller_));
        THlvAangifteInfoRec rec;
        rec.KlantID = klant_;
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = 4;
        rec.SubNummer = teller_;
        rec.HuidigeTaakCode = 200;
        rec.DocumentID = document;
        BergAangifteInfo(rec);
        aangifte = rec.ID;
        THlvTaakRec t;
        t.AangifteID = aangifte;
        t.TaakCode = 400;
        t.InWorkFlow = true;
        BergTaak(t);
    }
    // Another running program holds the return: its own connection has the lock row and a session mark above
    // every other one.
    void HoudVast(int id, std::int32_t gebruiker, std::int32_t merk)
    {
        ander_ = Module().OpenEigenVerbinding();
        ander_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(gebruiker) + " WHERE ID = " +
                            std::to_string(id),
                        {});
        ASSERT_TRUE(ander_->TakeSessionMark(id, merk));
    }
    // What the writes below change, read back.
    std::string Stand(int document, std::int32_t aangifte)
    {
        const std::string d = std::to_string(document), a = std::to_string(aangifte);
        return Tekst("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = " + d) + "|" +
               Tekst("SELECT Omschrijving FROM HlvDocumenten WHERE ID = " + d) + "|" +
               Tekst("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = " + a) + "|" +
               std::to_string(Getal("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + a)) + "|" +
               Tekst("SELECT Werklast FROM HlvTaken WHERE TaakCode = 400 AND AangifteID = " + a) + "|" +
               Tekst("SELECT PlanningsDatum FROM HlvTaken WHERE TaakCode = 400 AND AangifteID = " + a) + "|" +
               std::to_string(Getal("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE KlantID = " +
                                    std::to_string(klant_)));
    }

    std::int32_t piet_ = 0, klaas_ = 0, klant_ = 0;
    int teller_ = 0;
    std::unique_ptr<ado::Connection> ander_;
};

TEST_P(AangifteSchrijfTest, EveryWriteOfAReturnIsStoredOnlyForItsHolderOrWhenFree)
{
    Begin();
    struct Schrijven {
        const char* wat;
        std::function<void(int, std::int32_t)> doe;
        bool herstelt = false; // stores the document anew, which brings a deleted one back
    };
    const std::vector<Schrijven> acties = {
        {"rename (document properties)",
         [](int d, std::int32_t) {
             HlvDocumentenRec rec;
             ASSERT_TRUE(GetDocument(d, rec, true));
             rec.Bestandsnaam = "hernoemd";
             BergOvrDocumentInfo(rec);
         }},
        {"description with the document row",
         [](int d, std::int32_t) {
             HlvDocumentenRec rec;
             ASSERT_TRUE(GetDocument(d, rec, true));
             rec.Omschrijving = "nieuwe omschrijving";
             BergDocumentInfo(rec);
         },
         true},
        {"status line", [](int, std::int32_t a) { AddStatusregel(a, 3000, "", 0, ""); }},
        {"current task of the return", [](int, std::int32_t a) { AangifteInfoBijwerken(a, 500, 0); }},
        {"task",
         [](int, std::int32_t a) {
             THlvTaakRec t;
             ASSERT_TRUE(GetTaak(a, 400, t));
             t.Werklast = 7;
             BergTaak(t);
         }},
        {"planning", [](int, std::int32_t a) { BijwerkenPlanning(a, 400, 44561, 0); }},
        {"other staff of the return",
         [this](int d, std::int32_t) { KoppelKlantenGebruikers(klant_, klaas_, 'j', d); }},
    };
    struct Houder {
        const char* wat;
        bool geschreven;
        const char* melding; // a part of the refusal
    };
    const std::vector<Houder> houders = {
        {"held by this program", true, ""},
        {"opened read-only: a colleague's program holds it", false,
         "Klaas Klaassen heeft de aangifte geopend en bewerkt haar nu."},
        {"displaced: a colleague freed it and opened it", false,
         "Klaas Klaassen heeft de aangifte geopend en bewerkt haar nu."},
        {"deleted meanwhile", false, "is verwijderd door Klaas Klaassen"},
        {"free", true, ""},
    };
    for (const Houder& h : houders) {
        for (const Schrijven& s : acties) {
            SCOPED_TRACE(std::string(h.wat) + " / " + s.wat);
            int d = 0;
            std::int32_t a = 0;
            Aangifte(d, a);
            Sql("DELETE FROM HlvKlantenGebruikers");
            const std::string wat = h.wat;
            std::int64_t houder = 0;
            if (wat == "held by this program") {
                ASSERT_TRUE(LockDocument(d, piet_, houder));
            } else if (wat.rfind("opened read-only", 0) == 0) {
                HoudVast(d, klaas_, 1);
            } else if (wat.rfind("displaced", 0) == 0) {
                ASSERT_TRUE(LockDocument(d, piet_, houder));
                HoudVast(d, klaas_, 2);
            } else if (wat == "deleted meanwhile") {
                Module().HuidigeGebruiker.ID = klaas_;
                ASSERT_TRUE(ZetDocumentFlag(d, 0));
                Module().HuidigeGebruiker.ID = piet_;
            }
            const std::string voor = Stand(d, a);
            if (h.geschreven || (s.herstelt && wat == "deleted meanwhile")) {
                EXPECT_NO_THROW(s.doe(d, a));
                EXPECT_NE(voor, Stand(d, a));
            } else {
                try {
                    s.doe(d, a);
                    ADD_FAILURE() << "written";
                } catch (const TAangifteGeweigerd& e) {
                    EXPECT_NE(std::string::npos, std::string(e.what()).find(h.melding)) << e.what();
                }
                EXPECT_EQ(voor, Stand(d, a));
            }
            EXPECT_EQ(0, Module().TransActionlevel);
            ander_.reset();
            UnLockDocument(d);
        }
    }
}

// A colleague deletes a return from his list while this user has the list open: the open that follows takes no
// lock, and says who deleted it.
TEST_P(AangifteSchrijfTest, AReturnAColleagueDeletedIsNotLocked)
{
    Begin();
    int d = 0;
    std::int32_t a = 0;
    Aangifte(d, a);
    Module().HuidigeGebruiker.ID = klaas_;
    ASSERT_TRUE(ZetDocumentFlag(d, 0));
    Module().HuidigeGebruiker.ID = piet_;
    std::int64_t houder = 0;
    try {
        LockDocument(d, piet_, houder);
        ADD_FAILURE() << "locked";
    } catch (const TAangifteVerwijderd& e) {
        EXPECT_EQ(0u, std::string(e.what()).find("De aangifte alpha bv 2021.v22a 1 is verwijderd door Klaas Klaassen ("))
            << e.what();
    }
    EXPECT_THROW(NeemDocumentLockOver(d, piet_, houder), TAangifteVerwijderd);
    EXPECT_EQ("NULL", Tekst("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(d)));
    EXPECT_EQ(0, Module().TransActionlevel);
}

// A staff login in a session of its own (psql, another tool), made as the README makes staff: while a colleague's
// program holds the return, the server refuses to delete it, rename it or change its records; the lock's own
// columns stay open (the program frees and takes over locks with them); once the return is free the same
// statements go through.
TEST_P(AangifteSchrijfTest, TheServerRefusesAStaffSessionAReturnAColleagueHolds)
{
    if (!OpPostgres())
        GTEST_SKIP() << "the database file has no logins: the routines refuse";
    Begin();
    int d = 0;
    std::int32_t a = 0;
    Aangifte(d, a);
    const std::string login = "staf_" + std::to_string(getpid());
    const ado::ConnectParams p = ErUserLogin(login);
    std::int64_t houder = 0;
    ASSERT_TRUE(LockDocument(d, piet_, houder));
    {
        std::unique_ptr<ado::Connection> staf = ado::OpenConnection(p);
        const std::string id = std::to_string(d), aid = std::to_string(a);
        for (const std::string& sql :
             {"UPDATE HlvDocumenten SET Flag = 0 WHERE ID = " + id,
              "UPDATE HlvDocumenten SET Bestandsnaam = 'hernoemd' WHERE ID = " + id,
              "UPDATE HlvAangifte SET HuidigeTaakCode = 500 WHERE ID = " + aid,
              "UPDATE HlvTaken SET Werklast = 9 WHERE AangifteID = " + aid,
              "INSERT INTO HlvStatusRegel (AangifteID, StatusCode, Flag) VALUES (" + aid + ", 3000, 1)"}) {
            SCOPED_TRACE(sql);
            try {
                staf->Execute(sql, {});
                ADD_FAILURE() << "the server let it through";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string::npos, std::string(e.what()).find("heeft de aangifte geopend")) << e.what();
            }
        }
        EXPECT_EQ("1", Tekst("SELECT Flag FROM HlvDocumenten WHERE ID = " + id));
        EXPECT_EQ(0u, Tekst("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = " + id).find("alpha bv"));
        EXPECT_EQ(1, Getal("SELECT COUNT(*) FROM HlvTaken WHERE AangifteID = " + aid));
        // The lock's own columns: as "Vrijgeven aangiften" does, also under a colleague's lock.
        EXPECT_EQ(1, staf->Execute("UPDATE HlvDocumenten SET LockGebruikerID = LockGebruikerID WHERE ID = " + id, {}));
        UnLockDocument(d);
        EXPECT_EQ(1, staf->Execute("UPDATE HlvDocumenten SET Bestandsnaam = 'hernoemd' WHERE ID = " + id, {}));
        EXPECT_EQ(1, staf->Execute("UPDATE HlvAangifte SET HuidigeTaakCode = 500 WHERE ID = " + aid, {}));
    }
    VerwijderRol(login);
}

HALVORIN_BEIDE_ENGINES(AangifteSchrijfTest);

} // namespace
} // namespace halvorin::testing

// Every write of a return and of its records through the database routines, against who holds the return: this
// program, another running program (this one opened it read-only), another program that took it over from this
// one, nobody (free), or nobody because a colleague deleted it meanwhile. Only the holder and a free return are
// written; every refusal names the holder or the delete and changes nothing. On the office server the server
// itself refuses a staff login's session outside the program.

#include "database/two_programs_fixture.h"

#include "database/client_lists.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/return_info.h"
#include "database/return_write_guard.h"
#include "database/vat_year.h"
#include "database/year_row_fields.h"
#include "foundation/date_routines.h"

#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace halvorin::testing {
namespace {

class AangifteSchrijfTest : public TweeProgrammasTest {
protected:
    // A return with its row of HlvAangifte and a task; a VAT return (tax kind 3 or 5) of sub-number 1.
    void Aangifte(int& document, std::int32_t& aangifte, std::int32_t belastingMiddel = 4)
    {
        document = BergProefDocument("inhoud", "alpha bv 2021.v22a " + std::to_string(++teller_));
        THlvAangifteInfoRec rec;
        rec.KlantID = klant_;
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = belastingMiddel;
        rec.SubNummer = belastingMiddel == 4 ? teller_ : 1;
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

    int teller_ = 0;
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

// The database keeps times in whole seconds: a colleague who deletes a return in the same second in which this
// user last saved it is named as the one who deleted it, not this user.
TEST_P(AangifteSchrijfTest, ADeleteRightAfterASaveNamesWhoDeletedTheReturn)
{
    Begin();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int d = 0;
        std::int32_t a = 0;
        Aangifte(d, a);
        const double nu = Nu();
        BergDocumentGebruik(d, piet_, nu, nu);
        Module().HuidigeGebruiker.ID = klaas_;
        ASSERT_TRUE(ZetDocumentFlag(d, 0));
        Module().HuidigeGebruiker.ID = piet_;
        const std::string melding = VerwijderdMelding(d);
        EXPECT_EQ(0u, melding.find("De aangifte alpha bv 2021.v22a " + std::to_string(teller_) +
                                   " is verwijderd door Klaas Klaassen ("))
            << melding;
    }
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

// The client's rows that its returns share: the VAT year row (shared by the VAT returns of the year) and the
// client's links to users (shared by all its returns). Written while this program holds one of the returns or
// no other running program holds any; a user's own link stays his.
TEST_P(AangifteSchrijfTest, AClientsSharedRowIsWrittenOnlyWhileThisProgramHoldsOneOfItsReturnsOrNoOtherDoes)
{
    Begin();
    int btw = 0, icp = 0;
    std::int32_t a = 0;
    Aangifte(btw, a, 3);
    Aangifte(icp, a, 5);
    const ado::Value klant(std::int64_t{klant_}), klaas(std::int64_t{klaas_});
    struct Schrijven {
        const char* wat;
        std::function<void()> voor; // the row as it stands before
        std::function<void()> doe;
        bool eigen = false;         // the user's own link: written whoever holds the returns
    };
    const auto jaarRij = [&] {
        Sql("INSERT INTO HlvBtwJaar (KlantID, Jaar, SubNummer, DatumInvoer, DatumMutatie) VALUES (?, 2021, 1, ?, ?)",
            {klant, ado::Value::DatumTijd(44197), ado::Value::DatumTijd(44197)});
    };
    const std::vector<Schrijven> acties = {
        {"VAT year row made", [] {},
         [&] {
             THlvBtwJaarRec rec;
             rec.KlantID = klant_;
             rec.Jaar = 2021;
             rec.AccordantID = klaas_;
             BergBtwJaar(rec);
         }},
        {"VAT year row written whole", jaarRij,
         [&] {
             THlvBtwJaarRec rec;
             ASSERT_TRUE(GetBtwJaar(klant_, 2021, 1, rec));
             rec.AccordantID = klaas_;
             BergBtwJaar(rec);
         }},
        {"VAT year row's role", jaarRij,
         [&] {
             std::vector<TJaarVeld> velden{JaarGetal("AssistentID", 0, klaas_)};
             BergBtwJaarVelden(klant_, 2021, 0, velden);
         }},
        {"a colleague linked to the client", [] {},
         [&] { KoppelKlantenGebruikers(klant_, klaas_, 'j'); }},
        {"a colleague's link removed",
         [&] { Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, 'j', 1)",
                   {klant, klaas}); },
         [&] { EXPECT_TRUE(OntkoppelKlantGebruiker(klant_, klaas_)); }},
        {"the user's own link", [] {}, [&] { KoppelKlantenGebruikers(klant_, piet_, 'j'); }, true},
    };
    struct Houder {
        const char* wat;
        bool geschreven;
    };
    const std::vector<Houder> houders = {
        {"free", true},
        {"this program holds a VAT return of the year", true},
        {"a colleague's program holds one, this program the other", true},
        {"only a colleague's program holds one (read-only here)", false},
        {"a colleague displaced this program", false},
    };
    const auto stand = [&] {
        return Tekst("SELECT COUNT(*) FROM HlvBtwJaar") + "|" + Tekst("SELECT MAX(AccordantID) FROM HlvBtwJaar") +
               "|" + Tekst("SELECT MAX(AssistentID) FROM HlvBtwJaar") + "|" +
               Tekst("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE GebruikerID = " + std::to_string(klaas_)) +
               "|" + Tekst("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE GebruikerID = " + std::to_string(piet_));
    };
    // The two returns are held again and again: each colleague's program takes a mark well above every earlier one
    // (and above this program's), so that a session that ended a moment before but still shows its mark on the
    // server does not hold the return.
    std::int32_t merk = 0;
    for (const Houder& h : houders) {
        for (const Schrijven& s : acties) {
            SCOPED_TRACE(std::string(h.wat) + " / " + s.wat);
            Sql("DELETE FROM HlvBtwJaar");
            Sql("DELETE FROM HlvKlantenGebruikers");
            s.voor();
            const std::string wat = h.wat;
            std::int64_t houder = 0;
            if (wat.rfind("this program holds", 0) == 0) {
                ASSERT_TRUE(LockDocument(btw, piet_, houder));
            } else if (wat.rfind("a colleague's program holds one", 0) == 0) {
                HoudVast(btw, klaas_, merk += 100);
                ASSERT_TRUE(LockDocument(icp, piet_, houder));
            } else if (wat.rfind("only a colleague", 0) == 0) {
                HoudVast(icp, klaas_, merk += 100);
            } else if (wat.rfind("a colleague displaced", 0) == 0) {
                ASSERT_TRUE(LockDocument(btw, piet_, houder));
                HoudVast(btw, klaas_, merk += 100);
            }
            const std::string voor = stand();
            if (h.geschreven || s.eigen) {
                EXPECT_NO_THROW(s.doe());
                EXPECT_NE(voor, stand());
            } else {
                try {
                    s.doe();
                    ADD_FAILURE() << "written";
                } catch (const TAangifteGeweigerd& e) {
                    EXPECT_NE(std::string::npos,
                              std::string(e.what()).find("Klaas Klaassen heeft de aangifte geopend en bewerkt haar nu."))
                        << e.what();
                    EXPECT_EQ(0u, std::string(e.what()).find("De gegevens van de klant bij de aangifte alpha bv"))
                        << e.what();
                }
                EXPECT_EQ(voor, stand());
            }
            EXPECT_EQ(0, Module().TransActionlevel);
            ander_.reset();
            UnLockDocument(btw);
            UnLockDocument(icp);
        }
    }
}

// A staff login in a session of its own: while only another login's program holds the VAT returns of the
// client's year, the server refuses the client's VAT year row and its links to colleagues; the staff member's own
// link stays his; once his own session holds one of the returns, or none is held, the same statements go
// through.
TEST_P(AangifteSchrijfTest, TheServerRefusesAStaffSessionTheClientsRowsWhileOnlyAColleagueHoldsItsReturns)
{
    if (!OpPostgres())
        GTEST_SKIP() << "the database file has no logins: the routines refuse";
    Begin();
    int btw = 0, icp = 0;
    std::int32_t a = 0;
    Aangifte(btw, a, 3);
    Aangifte(icp, a, 5);
    const std::string login = "staf_" + std::to_string(getpid());
    const ado::ConnectParams p = ErUserLogin(login);
    const std::int32_t staf = BergProefGebruiker(login, "Staf Medewerker");
    Sql("INSERT INTO HlvBtwJaar (KlantID, Jaar, SubNummer, DatumInvoer, DatumMutatie) VALUES (?, 2021, 1, ?, ?)",
        {ado::Value(std::int64_t{klant_}), ado::Value::DatumTijd(44197), ado::Value::DatumTijd(44197)});
    Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) SELECT 1, 'v' FROM generate_series(1, 150)");
    std::int64_t houder = 0;
    ASSERT_TRUE(LockDocument(btw, piet_, houder));
    {
        std::unique_ptr<ado::Connection> sessie = ado::OpenConnection(p);
        const std::string k = std::to_string(klant_), c = std::to_string(klaas_);
        const std::vector<std::string> geweigerd = {
            "UPDATE HlvBtwJaar SET AccordantID = " + c + " WHERE KlantID = " + k + " AND Jaar = 2021",
            // Sub-number 0 is the first one.
            "INSERT INTO HlvBtwJaar (KlantID, Jaar, SubNummer, DatumInvoer, DatumMutatie)"
            " VALUES (" + k + ", 2021, 0, now(), now())",
            "INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (" + k + ", " + c + ", 'j', 1)",
            // Many clients at once, as a move into a colleague's personal list writes them.
            "INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) SELECT ID, " + c +
                ", 'j', 1 FROM HlvKlanten",
        };
        for (const std::string& sql : geweigerd) {
            SCOPED_TRACE(sql);
            try {
                sessie->Execute(sql, {});
                ADD_FAILURE() << "the server let it through";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string::npos, std::string(e.what()).find("heeft de aangifte geopend")) << e.what();
            }
        }
        // The rows of another year or sub-number are not those returns'.
        for (const char* jaarSub : {"2020, 1", "2021, 2"})
            EXPECT_EQ(1, sessie->Execute("INSERT INTO HlvBtwJaar (KlantID, Jaar, SubNummer, DatumInvoer, DatumMutatie)"
                                         " VALUES (" + k + ", " + jaarSub + ", now(), now())", {}))
                << jaarSub;
        EXPECT_EQ(0, Getal("SELECT COUNT(*) FROM HlvBtwJaar WHERE AccordantID IS NOT NULL"));
        EXPECT_EQ(0, Getal("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE GebruikerID = " + c));
        // The staff member's own link.
        EXPECT_EQ(1, sessie->Execute("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (" +
                                         k + ", " + std::to_string(staf) + ", 'j', 1)", {}));
        // His session holds the other VAT return of the year, as his program does when it opened it.
        ASSERT_TRUE(sessie->TakeSessionMark(icp, 1));
        EXPECT_EQ(1, sessie->Execute("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(staf) +
                                         " WHERE ID = " + std::to_string(icp), {}));
        EXPECT_EQ(2, sessie->Execute(geweigerd[0], {}));
        EXPECT_EQ(1, sessie->Execute(geweigerd[2], {}));
        EXPECT_EQ(1, sessie->Execute("DELETE FROM HlvKlantenGebruikers WHERE GebruikerID = " + c, {}));
    }
    // Nobody holds any: free.
    UnLockDocument(icp);
    UnLockDocument(btw);
    {
        std::unique_ptr<ado::Connection> sessie = ado::OpenConnection(p);
        EXPECT_EQ(1, sessie->Execute("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (" +
                                         std::to_string(klant_) + ", " + std::to_string(klaas_) + ", 'j', 1)", {}));
    }
    VerwijderRol(login);
}

HALVORIN_BEIDE_ENGINES(AangifteSchrijfTest);

} // namespace
} // namespace halvorin::testing

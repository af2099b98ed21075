// Return-info rows, status lines, tasks and data requests on both engines, on an office database whose code
// tables are filled.

#include "database/office_database_fixture.h"

#include "database/code_table_fills.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

// These tests store clients, returns, status lines, tasks and data requests through the database
// routines and compare what comes back, either through the matching read routine or with plain
// SQL. Each test first calls KantoorDatabase(), and the helpers here then add the rows it works
// on. A status line drives the rest: it is filed under a task, moves the return to a current task
// and changes the rows of the tasks involved, all in one transaction. Refusals are checked too, by
// exception type or exact message, and for failing status steps by what remains in the tables.
class AangifteInfoTest : public KantoorDatabaseTest {
protected:
    // Returns the highest ID right after the insert, which is the new client as long as IDs rise
    // and nothing else inserts in between.
    std::int32_t NieuweKlant()
    {
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
    }

    // A return of a new client at the task, with the tasks 400 and 500 in or out of the workflow (no row when
    // the value is absent).
    std::int32_t Aangifte(std::int32_t taak, std::optional<bool> in400 = {}, std::optional<bool> in500 = {})
    {
        // Year, period and tax kind are the same on every call. The new client is what keeps two
        // returns of one test apart, for instance in a loop over cases.
        THlvAangifteInfoRec rec;
        rec.KlantID = NieuweKlant();
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = 4;
        rec.HuidigeTaakCode = taak;
        BergAangifteInfo(rec);
        // The condition tests whether a value was given, not what it is: false still stores a row,
        // with InWorkFlow off, while an absent value stores none.
        for (auto [code, in] : {std::pair{400, in400}, std::pair{500, in500}})
            if (in) {
                THlvTaakRec t;
                t.AangifteID = rec.ID;
                t.TaakCode = code;
                t.InWorkFlow = *in;
                BergTaak(t);
            }
        return rec.ID;
    }

    // First column of the first row as a number. NULL and no row both give -1, so a test that must
    // tell them apart has to prove first that the row exists.
    std::int64_t Waarde(const std::string& sql)
    {
        const auto r = Module().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? -1 : r.rows[0][0].AsInteger();
    }
    // StatusID of a task row: -1 for NULL or no row.
    std::int64_t TaakStatus(std::int32_t aangifte, int taak)
    {
        return Waarde("SELECT StatusID FROM HlvTaken WHERE AangifteID = " + std::to_string(aangifte) +
                      " AND TaakCode = " + std::to_string(taak));
    }
};

TEST_P(AangifteInfoTest, SelectValidatesItsKeysInOrder)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    THlvAdoQuery q(4);
    struct Geval {
        int jaar, periode, middel, sub;
        const char* fout;  // nullptr: accepted
    };
    // Each refused row has one bad key next to good ones, so the message shows which check fired.
    // Years 1981 and 2199 are the outermost accepted ones. Sub-number 0 passes for tax kind 4 but
    // is refused for 3.
    const Geval gevallen[] = {
        {1981, 40, 4, 0, nullptr},
        {2199, 40, 4, 0, nullptr},
        {1980, 40, 4, 0, "SelectAangifteInfo: Jaar (1980) onjuist"},
        {2200, 40, 4, 0, "SelectAangifteInfo: Jaar (2200) onjuist"},
        {2021, 0, 4, 0, "SelectAangifteInfo: Periode onjuist"},
        {2021, 100, 4, 0, "SelectAangifteInfo: Periode onjuist"},
        {2021, 40, 0, 0, "SelectAangifteInfo: Belastingmiddel (0) onjuist"},
        {2021, 40, 14, 0, "SelectAangifteInfo: Belastingmiddel (14) onjuist"},
        {2021, 40, 3, 0, "SelectAangifteInfo: Subnummer (0) Onjuist)"},
        {2021, 40, 5, 100, "SelectAangifteInfo: Subnummer (100) Onjuist)"},
        {2021, 40, 2, 99, nullptr},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.jaar) + "/" + std::to_string(g.periode) + "/" + std::to_string(g.middel));
        if (g.fout) {
            try {
                SelectAangifteInfo(q, klant, g.jaar, g.periode, g.middel, g.sub);
                // ADD_FAILURE records the failure and lets the loop go on, so the remaining cases
                // still run.
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), g.fout);
            }
        } else {
            // The client is new and has no return, so accepted keys simply find nothing: false
            // without an exception.
            EXPECT_FALSE(SelectAangifteInfo(q, klant, g.jaar, g.periode, g.middel, g.sub));
        }
    }
    // Client 0 answers false before any check.
    EXPECT_FALSE(SelectAangifteInfo(q, 0, 1, 0, 0, 0));
}

TEST_P(AangifteInfoTest, SubNumberIsComparedExactlyAndUnknownPeriodBecomesWholeYear)
{
    KantoorDatabase();
    THlvAangifteInfoRec een;
    een.KlantID = NieuweKlant();
    een.Jaar = 2021;
    een.Periode = 40;
    een.BelastingMiddel = 4;
    een.SubNummer = 7;
    BergAangifteInfo(een);
    EXPECT_FALSE(een.Nieuw);
    // The record never set a task, and storing it fills in 100.
    EXPECT_EQ(een.HuidigeTaakCode, 100);
    // Sub-number 0 does not find the row of registration 7.
    EXPECT_EQ(GetAangifteID(een.KlantID, 2021, 40, 4, 0), 0);
    EXPECT_EQ(GetAangifteID(een.KlantID, 2021, 40, 4, 7), een.ID);

    // Period 77 is no period: the periods are seeded again (a removed one comes back) and 40 is stored.
    Sql("DELETE FROM HlvPeriode WHERE Code = 95");
    // Same client and year as the first return, but tax kind 1, so this becomes a second row.
    THlvAangifteInfoRec rec;
    rec.KlantID = een.KlantID;
    rec.Jaar = 2021;
    rec.Periode = 77;
    rec.BelastingMiddel = 1;
    BergAangifteInfo(rec);
    EXPECT_EQ(rec.Periode, 40);
    // Code 95 was deleted above, so the full count also shows that the seeding put it back.
    EXPECT_EQ(Aantal("HlvPeriode"), 55);
    THlvAangifteInfoRec gelezen;
    ASSERT_TRUE(GetAangifteInfo(rec.ID, gelezen));
    EXPECT_EQ(gelezen.Periode, 40);
    EXPECT_EQ(gelezen.PeriodeOmschrijving, "Geheel jaar");
    EXPECT_EQ(gelezen.DocumentID, 0);

    // An existing row keeps its keys and takes the new state.
    gelezen.HuidigeTaakCode = 300;
    // The record was read from the database, so storing it must update that row. The unchanged ID
    // shows that no second return was made.
    BergAangifteInfo(gelezen);
    EXPECT_EQ(gelezen.ID, rec.ID);
    EXPECT_EQ(Waarde("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = " + std::to_string(rec.ID)), 300);

    THlvAangifteInfoRec zonderKlant;
    EXPECT_THROW(BergAangifteInfo(zonderKlant), std::runtime_error);

    // InsertAangifteInfo writes the keys and leaves DocumentID NULL for 0.
    THlvAangifteInfoRec ins = rec;
    // The copy already carries period 40, which the store wrote back into rec. A different tax
    // kind makes its keys new, and the row is then looked up by those keys because ins started out
    // with the ID of rec.
    ins.BelastingMiddel = 6;
    ASSERT_TRUE(InsertAangifteInfo(ins));
    const std::int32_t id = GetAangifteID(ins.KlantID, 2021, 40, 6, 0);
    ASSERT_NE(id, 0);
    // The row is known to exist here, so -1 can only mean NULL.
    EXPECT_EQ(Waarde("SELECT DocumentID FROM HlvAangifte WHERE ID = " + std::to_string(id)), -1);
}

TEST_P(AangifteInfoTest, AddStatusregelMovesTheWorkflow)
{
    KantoorDatabase();
    struct Geval {
        const char* naam;
        int taak, status;
        std::optional<bool> in400, in500;
        int regelTaak, huidig;
    };
    // After 3300 on task 300 the return goes to the first of 400 and 500 that is in the workflow,
    // else to 600. With 400 out and 500 in it becomes 500. A task without a row counts as out. The
    // line itself stays under 300, the task that was current.
    const Geval gevallen[] = {
        {"3300 with checking in the workflow", 300, 3300, true, {}, 300, 400},
        {"3300 checking out, approval in", 300, 3300, false, true, 300, 500},
        {"3300 both out", 300, 3300, false, false, 300, 600},
        {"3300 without task rows", 300, 3300, {}, {}, 300, 600},
        {"7000 on a finished return", 999, 7000, {}, {}, 600, 700},
        {"status 999 keeps the line's task", 300, 999, {}, {}, 300, 300},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::int32_t a = Aangifte(g.taak, g.in400, g.in500);
        // The helper writes rows for 400 and 500 only, so the row of the finished task is added by
        // hand.
        if (g.taak == 999)
            Sql("INSERT INTO HlvTaken (AangifteID, TaakCode, StatusID, InWorkFlow) VALUES (" + std::to_string(a) +
                ", 999, NULL, " + SqlBoolean(true) + ")");
        // The remark is 300 characters long and is cut to 255 when stored, not refused.
        const std::int32_t s = AddStatusregel(a, g.status, "15032022", 0, std::string(300, 'x'));
        ASSERT_NE(s, 0);
        THlvStatusRegelRec regel;
        ASSERT_TRUE(GetStatusregel(s, regel));
        EXPECT_EQ(regel.TaakCode, g.regelTaak);
        EXPECT_EQ(regel.Datum, "15032022");
        EXPECT_EQ(regel.Opmerking.size(), 255u);
        EXPECT_EQ(TaakStatus(a, g.regelTaak), s);
        // With status 999 the return stays on task 300, which then holds the new line, so there is
        // no cleared task to check.
        if (g.huidig != g.regelTaak) {
            EXPECT_EQ(TaakStatus(a, g.huidig), -1) << "the task moved to is cleared";
        }
        if (g.taak == 999) {
            EXPECT_EQ(TaakStatus(a, 999), -1) << "the done task loses its line";
        }
        THlvAangifteInfoRec info;
        ASSERT_TRUE(GetAangifteInfo(a, info));
        EXPECT_EQ(info.HuidigeTaakCode, g.huidig);
        EXPECT_EQ(info.HuidigeStatusID, s);
        EXPECT_EQ(GetHuidigeStatusCode(a), g.status);
        EXPECT_EQ(GetLaatsteStatusregelID(a), s);
        // An empty date matches a line of whatever date, while a given date must be equal.
        EXPECT_EQ(ZoekStatusregelID(a, g.status, "", 0), s);
        EXPECT_EQ(ZoekStatusregelID(a, g.status, "15032022", 0), s);
        EXPECT_EQ(ZoekStatusregelID(a, g.status, "16032022", 0), 0);
    }

    // A code the status table lacks moves the return to 200.
    const std::int32_t a = Aangifte(300);
    EXPECT_EQ(GetHuidgeTaakCode(a, 1234), 200);
    // The two lookups fall back differently for an unknown status: this one gives task 100, the
    // one above 200.
    EXPECT_EQ(GetTaakCodeVanStatus(1234), 100);

    // A removed current line reads as status 999.
    const std::int32_t s = AddStatusregel(a, 3000, "", 0, "");
    EXPECT_EQ(GetHuidigeStatusCode(a), 3000);
    Sql("UPDATE HlvStatusRegel SET Flag = 0 WHERE ID = " + std::to_string(s));
    EXPECT_EQ(GetHuidigeStatusCode(a), 999);
    THlvAdoQuery q(4);
    // Flag 0 keeps the row in the table. The last argument decides whether such a removed line is
    // still found.
    EXPECT_FALSE(SelectStatusregel(q, s, false));
    EXPECT_TRUE(SelectStatusregel(q, s, true));
    EXPECT_EQ(GetHuidigeStatusCode(0), 999);
}

TEST_P(AangifteInfoTest, AFailingStatusStepLeavesNothingBehind)
{
    THlvDataModule& m = KantoorDatabase();
    // No task rows are made here, so the count of 0 below shows that the failed step left none
    // either.
    const std::int32_t a = Aangifte(300);
    const std::int64_t regels = Aantal("HlvStatusRegel");

    // The status line cannot be stored (the code is no status): nothing of the step remains.
    EXPECT_ANY_THROW(AddStatusregel(a, 1234, "", 0, ""));
    EXPECT_EQ(Aantal("HlvStatusRegel"), regels);
    EXPECT_EQ(Aantal("HlvTaken"), 0);
    EXPECT_EQ(m.TransActionlevel, 0);

    // Inside an outer transaction the failure marks it for rollback: the earlier line goes too.
    m.BeginTransaction();
    AddStatusregel(a, 3000, "", 0, "");
    EXPECT_ANY_THROW(AddStatusregel(a, 1234, "", 0, ""));
    // Ending the marked transaction may throw or not. The test accepts both and judges only by
    // what is left in the tables.
    try {
        m.EndTransaction();
    } catch (...) {
    }
    EXPECT_EQ(Aantal("HlvStatusRegel"), regels);
    THlvAangifteInfoRec info;
    ASSERT_TRUE(GetAangifteInfo(a, info));
    EXPECT_EQ(info.HuidigeTaakCode, 300);

    // A current task outside 100..999 fails before anything is written.
    Sql("INSERT INTO HlvTaakCode (Code, Omschrijving) VALUES (1000, 'x')");
    Sql("UPDATE HlvAangifte SET HuidigeTaakCode = 1000 WHERE ID = " + std::to_string(a));
    // std::out_of_range is a logic_error, so a handler for std::runtime_error, like the one below,
    // does not catch it.
    EXPECT_THROW(AddStatusregel(a, 3000, "", 0, ""), std::out_of_range);
    EXPECT_EQ(Aantal("HlvStatusRegel"), regels);
    try {
        AddStatusregel(0, 3000, "", 0, "");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "AddStatusregel: AangifteId is 0");
    }
}

TEST_P(AangifteInfoTest, TasksAndPlanning)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(300);
    // Both codes lie just outside the accepted range of 101 to 999. Task 100 is refused here
    // although a return can have it as its current task.
    for (int code : {100, 1000}) {
        try {
            TaakBijWerken(a, code, 0);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "TaakBijWerken: Taakcode = " + std::to_string(code));
        }
        try {
            BijwerkenPlanning(a, code, 0, 0);
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "BijwerkenPlanning: Taakcode = " + std::to_string(code));
        }
    }
    // 101 and 999 are accepted (101 is added to the task table so that the row can refer to it).
    Sql("INSERT INTO HlvTaakCode (Code, Omschrijving) VALUES (101, 'Extra')");
    EXPECT_NO_THROW(TaakBijWerken(a, 101, 0));
    EXPECT_NO_THROW(BijwerkenPlanning(a, 999, 0, 0));
    EXPECT_NO_THROW(BijwerkenPlanning(a, 101, 44700, 0));

    // InsertTaak leaves 0 and an empty date NULL and always writes InWorkFlow.
    THlvTaakRec t;
    t.AangifteID = a;
    t.TaakCode = 200;
    t.InWorkFlow = false;
    ASSERT_TRUE(InsertTaak(t));
    const std::string w = " FROM HlvTaken WHERE AangifteID = " + std::to_string(a) + " AND TaakCode = 200";
    EXPECT_EQ(Waarde("SELECT ToegewezenAanID" + w), -1);
    EXPECT_EQ(Waarde("SELECT StatusID" + w), -1);
    EXPECT_EQ(Aantal("HlvTaken", "AangifteID = " + std::to_string(a) + " AND TaakCode = 200 AND PlanningsDatum "
                                  "IS NULL AND InWorkFlow IS NOT NULL"),
              1);
    EXPECT_FALSE(IsTaakInWorkFlow(a, 200));
    // Task 300 has no row at all, and that reads the same as a row with the workflow off.
    EXPECT_FALSE(IsTaakInWorkFlow(a, 300));

    // BergTaak updates, the planning round trip and the task text.
    t.InWorkFlow = true;
    t.PlanningsDatum = "01042022";
    t.Werklast = 3;
    BergTaak(t);
    THlvTaakRec gelezen;
    ASSERT_TRUE(GetTaak(a, 200, gelezen));
    EXPECT_TRUE(gelezen.InWorkFlow);
    EXPECT_EQ(gelezen.PlanningsDatum, "01042022");
    EXPECT_EQ(gelezen.Werklast, 3);
    // The record never set this text; it comes with the task code when the row is read.
    EXPECT_EQ(gelezen.TaakOmschrijving, "Voorbereiden");
    EXPECT_TRUE(BestaatTaak(a, 200));
    EXPECT_FALSE(BestaatTaak(0, 200));
}

TEST_P(AangifteInfoTest, DataRequestsAndMaximumLookups)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte(300);
    THlvOpvraagRec rec;
    rec.AangifteID = a;
    rec.OpvragenBij = "Boekhouder";
    rec.GegKlantGevr = "01022022";
    rec.TaakCode = 300;
    rec.Samenvatting = "Jaarrekening";
    BergOpvraag(rec);
    EXPECT_FALSE(rec.Nieuw);
    THlvOpvraagRec gelezen;
    ASSERT_TRUE(GetOpvraag(rec.ID, gelezen));
    EXPECT_EQ(gelezen.OpvragenBij, "Boekhouder");
    EXPECT_EQ(gelezen.GegKlantGevr, "01022022");
    // Fields left unset come back as an empty text or 0, so callers never see a NULL. The change
    // time was not set either, yet it is filled after storing.
    EXPECT_EQ(gelezen.GegKlantOntv, "");
    EXPECT_EQ(gelezen.GebruikerID, 0);
    EXPECT_GT(gelezen.DatumMutatie, 0);

    EXPECT_EQ(MaxWaarde("HlvOpvraag", "ID", ""), rec.ID);
    // No row matches, and the maximum is then 0 rather than an error. The same holds below for a
    // column that is NULL in its only row.
    EXPECT_EQ(MaxWaarde("HlvOpvraag", "ID", "AangifteID = 0"), 0);
    // The date goes in as the text 01022022 and comes out as a day number counted from 30 December
    // 1899. It is a floating-point value, hence the tolerance.
    EXPECT_NEAR(MaxDatumTijd("HlvOpvraag", "GegKlantGevr", ""), 44593, 1e-6);  // 1 February 2022
    EXPECT_EQ(MaxDatumTijd("HlvOpvraag", "GegKlantOntv", ""), 0);
}

// TEST_P only defines the test bodies; this line makes them run, once for each engine. Another
// fixture needs its own line.
HALVORIN_BEIDE_ENGINES(AangifteInfoTest);

} // namespace
} // namespace halvorin::testing

// Assessments with their two amount columns, the 2003 merge on reading, the repair of the upgrade, the
// electronic copies and who receives them, and the authorisation state rows, on both engines.

#include "database/office_database_fixture.h"

#include "database/assessments.h"
#include "database/queries.h"
#include "foundation/memory_stream.h"

#include <gmock/gmock.h>

#include <cmath>

namespace halvorin::testing {
namespace {

// Stores assessments, copies and authorisation rows with the database routines and checks the
// outcome twice: by reading back through those routines, and by plain SQL on the module's own
// connection. Each test first calls KantoorDatabase, then makes a client, since the rows refer to
// one. The helpers insert parent rows and hand back their number, or build a record in memory that
// is stored only when a test passes it to BergAanslag. Rows in a state to be repaired or merged
// are inserted with SQL.
class AanslagTest : public KantoorDatabaseTest {
protected:
    // Reads the new number back as the highest ID, so it holds only while numbers ascend and
    // nothing else inserts in between. Flag 0 makes a client that is not live, which the
    // authorisation test needs.
    std::int32_t NieuweKlant(int flag = 1)
    {
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (?)", {flag});
        return static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvKlanten"));
    }

    // Answers the first column of the first row. No row and a NULL both give -1, so a test can
    // recognise a NULL by -1, but cannot tell it from a stored -1.
    std::int64_t Getal(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? -1 : r.rows[0][0].AsInteger();
    }
    // Keeps the value in its own type where Getal would turn it into a whole number; needed to
    // check cents. No row gives an empty value.
    ado::Value Waarde(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() ? ado::Value() : r.rows[0][0];
    }

    // The ID, the Flag and the amounts stay at the record's defaults. BergAanslag fills in the ID
    // of the stored row, which is why tests use a.ID only after storing.
    THlvAanslagRec Aanslag(std::int32_t klant, int soort = 200, const std::string& code = "DEF")
    {
        THlvAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = soort;
        a.AanslagCode = code;
        a.Datum = 44500;
        return a;
    }

    // The repair copies these fields into the assessment that points here: soort becomes its
    // AanslagCode and status its WijktAf, while code helps decide its BelastingSoort.
    std::int32_t Eka(std::int32_t klant, const std::string& soort, const std::string& code, int status)
    {
        Sql("INSERT INTO HlvEKA (KlantID, Aanslagsoort, BelastingCode, Status, Flag) VALUES (?, ?, ?, ?, 1)",
            {klant, soort, code, status});
        return static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvEKA"));
    }
};

// The refusal of an unknown kind comes first, while the table is still empty, so that the count of
// 0 proves nothing was written before the exception.
TEST_P(AanslagTest, StoreWritesBothAmountColumnsByTheirRounding)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    THlvAanslagRec ongeldig = Aanslag(klant, 99);
    try {
        BergAanslag(ongeldig);
        FAIL() << "kind 99 stored";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("BergAanslag: belastingsoort niet opgegeven", e.what());
    }
    EXPECT_EQ(0, Aantal("HlvAanslagen"));

    // Whole euros are rounded half to even (1234.5678 gives 1235, the nearest whole number).
    struct Geval {
        // An exact amount other than 0 decides both columns; the whole-euro amount counts only
        // when the exact one is 0.
        long double exact;
        std::int32_t geheel;        // the record's whole-euro amount
        std::int64_t verwachtGeheel;
        long double verwachtExact;
    };
    // With exact 0 and whole 777, both columns become 777. With exact 0.00004 and whole 5, the
    // exact amount wins although it rounds to 0.0000, so both become 0 and the 5 is dropped.
    // Halves go to the even neighbour: 1234.5 gives 1234, 1235.5 gives 1236, -2.5 gives -2, and at
    // four decimals 12.34565 gives 12.3456.
    const Geval gevallen[] = {
        {1234.5678L, 0, 1235, 1234.5678L},  {1234.5L, 0, 1234, 1234.5L},   {1235.5L, 0, 1236, 1235.5L},
        {0, 777, 777, 777},                  {-2.5L, 0, -2, -2.5L},         {0.00004L, 5, 0, 0},
        {12.34565L, 0, 12, 12.3456L},
    };
    for (const Geval& g : gevallen) {
        // A new record in each round makes each case a row of its own; reusing the stored one
        // would carry its ID along.
        THlvAanslagRec a = Aanslag(klant, 100);
        a.Belasting = g.geheel;
        a.BelastingExt = g.exact;
        a.BelastbaarBedragExt = g.exact;
        a.BelastbaarBedrag = g.geheel;
        BergAanslag(a);
        SCOPED_TRACE(static_cast<double>(g.exact));
        EXPECT_EQ(g.verwachtGeheel, Getal("SELECT Belasting FROM HlvAanslagen WHERE ID = ?", {a.ID}));
        EXPECT_EQ(g.verwachtGeheel, Getal("SELECT BelastbaarBedrag FROM HlvAanslagen WHERE ID = ?", {a.ID}));
        // The money column keeps four decimals on both engines, and reads back as stored.
        THlvAanslagRec terug;
        ASSERT_TRUE(GetAanslag(a.ID, terug));
        // The tolerance lies far below the fourth decimal, so a 12.3457 in place of 12.3456 would
        // fail.
        EXPECT_NEAR(static_cast<double>(g.verwachtExact), static_cast<double>(terug.BelastingExt), 1e-9);
        EXPECT_NEAR(static_cast<double>(g.verwachtExact), static_cast<double>(terug.BelastbaarBedragExt), 1e-9);
    }
}

// Storing normalises the number: letters become capitals and the hyphen and space go, so "ab-12
// 34" reads back as "AB1234". The record never sets Flag, yet the row reads back with 1.
TEST_P(AanslagTest, NumberAndDeletionMark)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    THlvAanslagRec a = Aanslag(klant);
    a.Aanslagnummer = "ab-12 34";
    BergAanslag(a);
    THlvAanslagRec terug;
    ASSERT_TRUE(GetAanslag(a.ID, terug));
    EXPECT_EQ("AB1234", terug.Aanslagnummer);
    EXPECT_EQ(1, terug.Flag);
    EXPECT_FALSE(terug.Nieuw);

    // Flag 0 deletes only together with the number "DELETED".
    a.Flag = 0;
    // Flag 0 while the number is still an ordinary one: the row goes on counting as live. The
    // second argument of BestaatAanslag tells whether deleted rows count too.
    BergAanslag(a);
    EXPECT_TRUE(BestaatAanslag(a.ID, false));
    // Small letters will do for the deletion mark. The row itself stays in the table, as the count
    // of 1 at the end shows, and the repeated storing has updated it instead of adding others.
    a.Aanslagnummer = "deleted";
    BergAanslag(a);
    EXPECT_FALSE(BestaatAanslag(a.ID, false));
    EXPECT_TRUE(BestaatAanslag(a.ID, true));
    EXPECT_FALSE(BestaatAanslag(0, true));
    EXPECT_EQ(1, Aantal("HlvAanslagen"));
}

// Three rows share client, year, kind and code and differ in date: 44500, 44600 and 44700. The
// last is deleted, so the lookup must pass over it and answer the one of 44600.
TEST_P(AanslagTest, NewestLiveRowOfAKindAndTheCalcLookup)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    THlvAanslagRec oud = Aanslag(klant, 200, "CALC");
    oud.Belasting = 1;
    BergAanslag(oud);
    THlvAanslagRec nieuw = Aanslag(klant, 200, "CALC");
    nieuw.Datum = 44600;
    nieuw.Belasting = 2;
    BergAanslag(nieuw);
    THlvAanslagRec weg = Aanslag(klant, 200, "CALC");
    weg.Datum = 44700;
    // Both the Flag and the number are needed here. With Flag 0 alone this row would remain live
    // and, having the latest date, would be the one found.
    weg.Flag = 0;
    weg.Aanslagnummer = "DELETED";
    BergAanslag(weg);

    THlvAanslagRec r;
    // The code is asked for in small letters and still matches the stored "CALC".
    ASSERT_TRUE(GetAanslagBijSoort(klant, 2021, 200, "calc", r));
    EXPECT_EQ(nieuw.ID, r.ID);
    // A value that no row holds, to show that the lookup writes the field itself: 2 when a row is
    // found and, further on, 0 when none is. A failed lookup therefore does not leave the old
    // amount behind.
    r.Belasting = 99;
    ASSERT_TRUE(GetCalcAanslag(klant, 2021, 200, r));
    EXPECT_EQ(2, r.Belasting);
    EXPECT_FALSE(GetCalcAanslag(klant, 2020, 200, r));
    EXPECT_EQ(0, r.Belasting);
}

// A NULL Flag marks a row that has not been through the merge. Reading the 2003 row of kind 110
// gathers the kinds 120, 130 and 160 of that year into it, stores the result and sets the three
// source rows to Flag 0.
TEST_P(AanslagTest, NullFlagReadsLiveAndMergesThe2003CalcRowsOnce)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    // Leaves out the Flag and the money columns, so they are NULL; BergAanslag could not make such
    // a row, since it fills them.
    const auto rij = [&](int soort, int jaar, int belastbaar, int belasting) {
        Sql("INSERT INTO HlvAanslagen (KlantID, Jaar, BelastingSoort, AanslagCode, BelastbaarBedrag, Belasting,"
            " Datum) VALUES (?, ?, ?, 'CALC', ?, ?, ?)",
            {klant, jaar, soort, belastbaar, belasting, ado::Value::DatumTijd(38000)});
        return static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvAanslagen"));
    };
    const std::int32_t hoofd = rij(110, 2003, 1000, 100);
    rij(120, 2003, 2000, 200);
    rij(130, 2003, 3000, 300);
    rij(160, 2003, 4000, 400);
    const std::int32_t ander = rij(110, 2004, 5, 6);

    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(ander, r));
    EXPECT_EQ(1, r.Flag);
    // The -1 stands for NULL: the record in memory says 1, but reading a 2004 row writes nothing
    // back.
    EXPECT_EQ(-1, Getal("SELECT Flag FROM HlvAanslagen WHERE ID = ?", {ander}));
    EXPECT_EQ(6, static_cast<int>(r.BelastingExt));

    ASSERT_TRUE(GetAanslag(hoofd, r));
    EXPECT_EQ(1, r.Flag);
    // Kind 120 lands in the second pair of amounts and kind 130 in the third; of kind 160 the tax
    // of 400 becomes HeffingsKortingen.
    EXPECT_EQ(2000, r.Belastbaar2);
    EXPECT_EQ(200, r.Belasting2);
    EXPECT_EQ(3000, r.Belastbaar3);
    EXPECT_EQ(300, r.Belasting3);
    EXPECT_EQ(400, r.HeffingsKortingen);
    EXPECT_EQ(1, Getal("SELECT Flag FROM HlvAanslagen WHERE ID = ?", {hoofd}));
    EXPECT_EQ(3, Aantal("HlvAanslagen", "Flag = 0 AND Jaar = 2003"));
    EXPECT_EQ(400, Getal("SELECT HeffingsKortingen FROM HlvAanslagen WHERE ID = ?", {hoofd}));

    // The second reading finds a stored Flag: nothing more happens.
    Sql("UPDATE HlvAanslagen SET HeffingsKortingen = 1 WHERE ID = ?", {hoofd});
    ASSERT_TRUE(GetAanslag(hoofd, r));
    EXPECT_EQ(1, r.HeffingsKortingen);
}

// Covers the renumbering by year and by copy, the code and status taken from the copy, and the
// filling of empty money columns, each beside a row that must stay as it is.
TEST_P(AanslagTest, RepairFollowsTheCopiesAndFillsTheMoneyColumns)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    const std::int32_t ekaZo = Eka(klant, "VRL", "ZO", 7);
    const std::int32_t ekaIb = Eka(klant, "DEF", "IB", 3);
    const auto rij = [&](int soort, int jaar, std::int32_t eka, const char* code) {
        Sql("INSERT INTO HlvAanslagen (KlantID, Jaar, BelastingSoort, AanslagCode, BelastbaarBedrag, Belasting, EkaID,"
            " WijktAf, Flag) VALUES (?, ?, ?, ?, 10, 20, ?, 0, 1)",
            {klant, jaar, soort, code, eka == 0 ? ado::Value() : ado::Value(eka)});
        return static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvAanslagen"));
    };
    // Kind 150 stays in 2005 and becomes 180 in 2006. Kind 110 becomes 180 when its copy has code
    // ZO and stays 110 when that is IB.
    const std::int32_t oud150 = rij(150, 2005, 0, "DEF");
    const std::int32_t nieuw150 = rij(150, 2006, 0, "DEF");
    const std::int32_t zo = rij(110, 2021, ekaZo, "CALC");
    const std::int32_t ib = rij(110, 2021, ekaIb, "DEF");
    // Differs from the whole amount of 20, so that overwriting it from that column would show.
    Sql("UPDATE HlvAanslagen SET BelastingExt = 20.5 WHERE ID = ?", {ib});

    repareerAanslagen();
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ(150, Getal("SELECT BelastingSoort FROM HlvAanslagen WHERE ID = ?", {oud150}));
    EXPECT_EQ(180, Getal("SELECT BelastingSoort FROM HlvAanslagen WHERE ID = ?", {nieuw150}));
    EXPECT_EQ(180, Getal("SELECT BelastingSoort FROM HlvAanslagen WHERE ID = ?", {zo}));
    EXPECT_EQ(110, Getal("SELECT BelastingSoort FROM HlvAanslagen WHERE ID = ?", {ib}));
    THlvAanslagRec r;
    ASSERT_TRUE(GetAanslag(zo, r));
    EXPECT_EQ("VRL", r.AanslagCode);
    EXPECT_EQ(7, r.WijktAf);
    ASSERT_TRUE(GetAanslagBijEka(ekaIb, r));
    EXPECT_EQ(ib, r.ID);
    EXPECT_EQ(3, r.WijktAf);
    EXPECT_EQ(ekaIb, GetEkaIDVanAanslag(ib));
    // No assessment and an assessment without a copy both give 0.
    EXPECT_EQ(0, GetEkaIDVanAanslag(0));
    EXPECT_EQ(0, GetEkaIDVanAanslag(oud150));
    // Money columns: filled from the whole euros where empty, a value present stays.
    EXPECT_EQ(0, Aantal("HlvAanslagen", "BelastingExt IS NULL OR BelastbaarBedragExt IS NULL"));
    EXPECT_NEAR(20.5, static_cast<double>(Waarde("SELECT BelastingExt FROM HlvAanslagen WHERE ID = ?", {ib}).AsFloat()),
                1e-9);
    EXPECT_EQ(10, Getal("SELECT BelastbaarBedragExt FROM HlvAanslagen WHERE ID = ?", {zo}));
}

TEST_P(AanslagTest, CopiesAndTheirReceivers)
{
    KantoorDatabase();
    const std::int32_t klant = NieuweKlant();
    const std::int32_t eka = Eka(klant, "DEF", "VPB", 2);
    Sql("UPDATE HlvEKA SET FiNummer = '001234567', Gelezen = 1, Flag = 0 WHERE ID = ?", {eka});
    THlvEKARec rec;
    // Without a stream the document is not asked for, so its absence is no error. A row with Flag
    // 0 is still found by its number, while SelectEKA with false leaves it out.
    ASSERT_TRUE(GetEKA(eka, rec, nullptr));
    EXPECT_EQ("VPB", rec.BelastingCode);
    EXPECT_TRUE(rec.Gelezen);
    EXPECT_FALSE(GetEKA(0, rec, nullptr));
    THlvAdoQuery q(4);
    EXPECT_FALSE(SelectEKA(q, eka, false));
    // Without a document the stream cannot be filled.
    TMemoryStream stream;
    EXPECT_THROW(GetEKA(eka, rec, &stream), std::runtime_error);

    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr, FiNummer, OntvangtEKA, Flag) VALUES (1, '123456', "
        "'001234567', 1, 1)");
    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr, FiNummer, OntvangtEKA, Flag) VALUES (2, '123456', "
        "'009999999', 0, 1)");
    EXPECT_TRUE(IsEkaOntvanger("001234567"));
    EXPECT_FALSE(IsEkaOntvanger("009999999"));
    EXPECT_FALSE(IsEkaOntvanger(""));
    // The quotes must stay part of the value compared. Pasted into the statement, this text would
    // make its condition true and the answer with it.
    EXPECT_FALSE(IsEkaOntvanger("1' OR '1' = '1"));
}

// One row is kept for a tax number and service together. Storing that pair for another live client
// moves it there, and storing an unchanged record leaves its mutation date alone.
TEST_P(AanslagTest, AuthorisationStateRows)
{
    KantoorDatabase();
    const std::int32_t a = NieuweKlant();
    const std::int32_t b = NieuweKlant();
    THlvSBAstatusRec leeg;
    const char* const meldingen[] = {"bergSBAstatus: KlantID niet ingevuld", "bergSBAstatus: Jaar niet ingevuld",
                                     "bergSBAstatus: Belastingmiddel niet opgegeven",
                                     "bergSBAstatus: SBAdienst ontbreekt", "bergSBAstatus: Belastingnummer ontbreekt"};
    for (const char* verwacht : meldingen) {
        // The required fields are checked in a fixed order. Each round stores a copy of leeg,
        // expects the message for the first empty field and then fills that field, so five
        // messages need four fillings; the number stays empty for the last.
        THlvSBAstatusRec r = leeg;
        try {
            bergSBAstatus(r);
            FAIL() << "stored without " << verwacht;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(verwacht, e.what());
        }
        // Fill the next field the messages ask for.
        if (leeg.KlantID == 0)
            leeg.KlantID = b;
        else if (leeg.Jaar == 0)
            leeg.Jaar = 2021;
        else if (leeg.BelastingMiddel == 0)
            leeg.BelastingMiddel = 4;
        else if (leeg.SBA_dienst.empty())
            leeg.SBA_dienst = "VPB";
    }
    EXPECT_EQ(0, Aantal("HlvSBAstatus"));

    THlvSBAstatusRec vanB = leeg;
    vanB.BelastingNummer = "12345678";
    vanB.MuMaActie = 3;
    bergSBAstatus(vanB);
    // The number is padded to nine digits with a leading zero, in the caller's record as well. The
    // lookup accepts the eight-digit spelling for the same row.
    EXPECT_EQ("012345678", vanB.BelastingNummer);
    EXPECT_GT(vanB.DatumMutatie, 0);
    THlvSBAstatusRec r;
    ASSERT_TRUE(GetSBAstatus("12345678", "VPB", r));
    EXPECT_EQ(b, r.KlantID);
    EXPECT_EQ(3, r.MuMaActie);
    EXPECT_FALSE(r.Verwijderd);
    EXPECT_FALSE(GetSBAstatus("", "VPB", r));

    // Storing the same unchanged record again changes nothing.
    const double stempel = vanB.DatumMutatie;
    bergSBAstatus(vanB);
    EXPECT_EQ(stempel, vanB.DatumMutatie);

    // The same number and service for client A: B's row goes, A gets a new one.
    THlvSBAstatusRec vanA = vanB;
    vanA.KlantID = a;
    vanA.SubNummer = 2;
    bergSBAstatus(vanA);
    EXPECT_EQ(1, Aantal("HlvSBAstatus"));
    ASSERT_TRUE(GetSBAstatus(a, 2021, 4, 0, r));
    EXPECT_EQ(2, r.SubNummer);
    EXPECT_FALSE(GetSBAstatus(b, 2021, 4, 0, r));

    // A client that is not live does not take it over.
    const std::int32_t weg = NieuweKlant(0);
    THlvSBAstatusRec vanWeg = vanB;
    vanWeg.KlantID = weg;
    // No exception here: the record is silently not stored, and the row stays with client A.
    bergSBAstatus(vanWeg);
    EXPECT_EQ(1, Aantal("HlvSBAstatus"));
    EXPECT_EQ(a, Getal("SELECT KlantID FROM HlvSBAstatus"));

    THlvAdoQuery q(4);
    // Selecting without a service or with client 0 raises an error, whereas GetSBAstatus answers
    // false when its number is empty.
    EXPECT_THROW(SelectSBAstatus(q, "123", ""), std::runtime_error);
    EXPECT_THROW(SelectSBAstatus(q, 0, 2021, 4), std::runtime_error);
}

HALVORIN_BEIDE_ENGINES(AanslagTest);

} // namespace
} // namespace halvorin::testing

// The hand-off services the administration dialogs call, on both engines: a new year row with its empty data
// block, the instance lookup, the period of an assessment period and the date sent of a client's year.

#include "database/client_year_record.h"
#include "database/office_database_fixture.h"
#include "database/queries.h"
#include "database/sending_info.h"
#include "filing/filing_handoff.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Takes the engine as its parameter: each TEST_P runs once per engine named by the instantiation
// below.
class HandOffTest : public KantoorDatabaseTest {};

TEST_P(HandOffTest, NewYearRowGetsItsEmptyBlockAndTheDateSent)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (ID, Flag, TypeKlant) VALUES (5, 1, 'p')");
    UitschatveldenRec rec;
    rec.KlantID = 5;
    rec.Jaar = 2021;
    rec.BeginBoekJaar = "01012021";
    // The block must have exactly its fixed size: empty, 10 bytes, one byte short and one byte
    // over are all refused.
    for (const std::size_t grootte : {std::size_t{0}, std::size_t{10}, kUitschatBlokGrootte - 1, kUitschatBlokGrootte + 1})
        EXPECT_THROW(BergUitSchatVeldenRec(rec, std::string(grootte, '\0')), std::runtime_error) << grootte;
    // The refused calls have left no row behind.
    EXPECT_FALSE(BestaatUitSchatVelden(5, 2021, kUitSchatVelden));
    BergNieuwUitSchatVeldenRec(rec);
    UitschatveldenRec gelezen;
    std::string blok;
    THlvAdoQuery q(4);
    ASSERT_TRUE(SelectUitSchatVelden(q, 5, kUitSchatVelden, 2021));
    LeesUitSchatVeldenMetBlob(q, gelezen, blok);
    EXPECT_EQ(kUitschatBlokGrootte, blok.size());
    // Built with an explicit length, because the expected block is nothing but zero bytes.
    EXPECT_EQ(std::string(kUitschatBlokGrootte, '\0'), blok);

    ZetAangifteMediumDatum(5, 2021, "15062022", 4, "E");
    ASSERT_TRUE(GetUitSchatVelden(5, 2021, gelezen));
    EXPECT_EQ("15062022", gelezen.AangifteVerzonden);
    EXPECT_EQ("E", gelezen.AangifteMedium);
    // An empty date has to clear the earlier one; a skipped update would leave it standing.
    ZetAangifteMediumDatum(5, 2021, "", 4, "");
    ASSERT_TRUE(GetUitSchatVelden(5, 2021, gelezen));
    EXPECT_EQ("", gelezen.AangifteVerzonden);
}

TEST_P(HandOffTest, MissingInstanceIsReported)
{
    KantoorDatabase();
    THlvZVMRec zvm;
    try {
        HaalZVMRecord(77, zvm);
        // FAIL returns from the test without throwing, so the catch below sees only errors of the
        // lookup.
        FAIL() << "geen fout";
    } catch (const std::exception& e) {
        EXPECT_EQ("Zvm record met ID = 77 niet gevonden", std::string(e.what()));
    }
}

HALVORIN_BEIDE_ENGINES(HandOffTest);

TEST(AanslagPeriode, PeriodCodes)
{
    // A year alone gives 40, a range of day and month 41, and a month name its number, 3 for
    // maart; a text that is none of these falls back to 40.
    EXPECT_EQ(40, PeriodeUitAanslagperiode("2021"));
    EXPECT_EQ(41, PeriodeUitAanslagperiode("0107-3006"));
    EXPECT_EQ(3, PeriodeUitAanslagperiode("maart"));
    EXPECT_EQ(40, PeriodeUitAanslagperiode("iets"));
}

} // namespace
} // namespace halvorin::testing

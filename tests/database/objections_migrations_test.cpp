// Objection stages of a return and migration records, on both engines.

#include "database/office_database_fixture.h"

#include "database/migration_rows.h"
#include "database/objection_stages.h"
#include "database/queries.h"
#include "database/return_info.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

// Stores objection stages and migration records and reads them back through the program's own
// functions. The stage test makes a return with Aangifte, fills records with Stadium, stores them
// with BergBezwaar and reads them by code with GetBezwaar or as the open stage with
// GetLopendBezwaar. Each test calls KantoorDatabase first, because the tables exist only after
// that.
class BezwaarTest : public KantoorDatabaseTest {
protected:
    // Reads the new client's key back as the highest ID, which holds only while no other session
    // adds clients. The key returned is the one BergAangifteInfo leaves in rec.
    std::int32_t Aangifte()
    {
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        THlvAangifteInfoRec rec;
        rec.KlantID = static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
        rec.Jaar = 2021;
        rec.Periode = 40;
        rec.BelastingMiddel = 4;
        BergAangifteInfo(rec);
        return rec.ID;
    }
    // Fills a record in memory only; nothing is stored until it goes to BergBezwaar.
    THlvBezwaarRec Stadium(std::int32_t aangifte, int code, const char* status)
    {
        THlvBezwaarRec r;
        r.AangifteID = aangifte;
        r.BezwBerpCode = code;
        r.BezwaarStatus = status;
        return r;
    }
};

TEST_P(BezwaarTest, OpenStageWithTheHighestCodeAndTheStoredValues)
{
    KantoorDatabase();
    const std::int32_t aangifte = Aangifte();
    THlvBezwaarRec r;
    EXPECT_FALSE(GetLopendBezwaar(aangifte, r));

    THlvBezwaarRec een = Stadium(aangifte, 60, "j");
    een.Dagtekening = "15032022";
    een.DatumProForma = "31022022";  // no such day
    een.Notitie = std::string(5000, 'n');
    BergBezwaar(een);
    BergBezwaar(Stadium(aangifte, 70, "n"));
    THlvBezwaarRec drie = Stadium(aangifte, 80, "j");
    drie.ResultaatCode = 2;
    BergBezwaar(drie);

    // Of the codes 60 (j), 70 (n) and 80 (j), the highest with status j is 80.
    ASSERT_TRUE(GetLopendBezwaar(aangifte, r));
    EXPECT_EQ(80, r.BezwBerpCode);
    EXPECT_EQ(2, r.ResultaatCode);

    ASSERT_TRUE(GetBezwaar(aangifte, 60, r));
    EXPECT_EQ("15032022", r.Dagtekening);
    EXPECT_EQ("", r.DatumProForma);
    // r still held 2 from stage 80, so the look-up must overwrite it: NULL reads back as -1.
    EXPECT_EQ(-1, r.ResultaatCode);
    EXPECT_EQ(5000u, r.Notitie.size());
    EXPECT_EQ(1, Aantal("HlvBezwaar", "AangifteID = " + std::to_string(aangifte) +
                                          " AND BezwBerpCode = 60 AND ResultaatCode IS NULL AND DatumProForma IS NULL"));

    // Storing again updates the row; a stored result back to none is NULL again.
    drie.ResultaatCode = -1;
    drie.BezwaarStatus = "n";
    BergBezwaar(drie);
    EXPECT_EQ(3, Aantal("HlvBezwaar"));
    // With 80 now on n as well, the search passes over 70 and falls back to 60.
    ASSERT_TRUE(GetLopendBezwaar(aangifte, r));
    EXPECT_EQ(60, r.BezwBerpCode);
    ASSERT_TRUE(GetBezwaar(aangifte, 80, r));
    EXPECT_EQ(-1, r.ResultaatCode);

    // A key of 0 selects nothing.
    EXPECT_FALSE(GetBezwaar(aangifte, 0, r));
    EXPECT_FALSE(GetLopendBezwaar(0, r));
    try {
        BergBezwaar(Stadium(0, 60, "j"));
        // Reached only when the store did not throw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("BergBezwaar: aangifteID = 0", e.what());
    }
}

TEST_P(BezwaarTest, MigrationRowGetsItsIdAndIsUpdatedTheSecondTime)
{
    KantoorDatabase();
    EXPECT_EQ(0, GetMigratieIDBijDocument(0));
    THlvMigratieRec m;
    m.DatumGemaakt = 44500.25;
    m.MigratieStatus = 30;
    m.ServerResponse = std::string(60, 's');
    BergMigratie(m);
    ASSERT_GT(m.ID, 0);
    const std::int64_t id = m.ID;
    m.MigratieStatus = 60;
    m.DatumMigratie = 44501;
    BergMigratie(m);
    EXPECT_EQ(id, m.ID);
    EXPECT_EQ(1, Aantal("HlvMigratie"));
    // The stored row has no document and reads back as 0, yet a look-up by 0 must not match it.
    EXPECT_EQ(0, GetMigratieIDBijDocument(0));
    THlvMigratieRec terug;
    ASSERT_TRUE(GetMigratie(id, terug));
    EXPECT_EQ(60, terug.MigratieStatus);
    EXPECT_EQ(44501, terug.DatumMigratie);
    EXPECT_EQ(0, terug.AangifteDocID);
    // The response is kept whole, also beyond the column's nominal 40 characters.
    EXPECT_EQ(m.ServerResponse, terug.ServerResponse);
    EXPECT_FALSE(GetMigratie(0, terug));
}

HALVORIN_BEIDE_ENGINES(BezwaarTest);

} // namespace
} // namespace halvorin::testing

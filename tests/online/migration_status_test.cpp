// The migration rows of return documents on both engines.

#include "database/database_fixture.h"

#include "database/migration_rows.h"
#include "database/queries.h"
#include "database/starting_schema.h"
#include "database/table_creators.h"
#include "foundation/date_routines.h"
#include "online/migration_status.h"
#include "returnmodel/code_tables.h"

namespace halvorin::testing {
namespace {

// Prepares a fresh HlvMigratie table for each test. The document rows come from Document, because
// a migration row refers to a document by its ID.
class MigratieRijen : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this test,
        // the tables would be created on a connection that was never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        Module();
        ASSERT_NO_THROW(MaakStartSchema());
        ASSERT_TRUE(CreateHlvMigratie(1)) << Module().LaatsteFout;
    }

    // A return document row to hang migrations on.
    std::int64_t Document(const std::string& naam)
    {
        // The select only gives Append the columns of the table. The ID is read back after Post,
        // once the new row has its key.
        THlvAdoQuery q("SELECT * FROM HlvDocumenten WHERE ID = 0", 0);
        q.Append();
        q.SetField("Flag", 1);
        q.SetField("Bestandsnaam", naam);
        q.Post();
        return q.AsInteger("ID");
    }

    std::int64_t Aantal(std::int64_t doc)
    {
        THlvAdoQuery q("SELECT COUNT(*) AS N FROM HlvMigratie WHERE AangifteDocID = ?", 4, {doc});
        return q.AsInteger("N");
    }
};

TEST_P(MigratieRijen, OneRowPerDocumentAndBulkMigrationStampsItsMoment)
{
    const std::int64_t doc = Document("a.v22a");
    const std::int64_t doc2 = Document("b.v22a");
    // Moments count in days, so 1.0 / 86400 is one second. That margin lets a stored moment that
    // lost its fraction of a second still pass.
    const double voor = Nu() - 1.0 / 86400;
    const std::int64_t id = SetMigratieStatus(doc, 30, "sessie-1");
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, GetMigratieIDBijDocument(doc));
    THlvMigratieRec rec;
    ASSERT_TRUE(GetMigratie(id, rec));
    EXPECT_EQ(30, rec.MigratieStatus);
    EXPECT_EQ("sessie-1", rec.ServerResponse);
    EXPECT_GE(rec.DatumGemaakt, voor);
    // Status 30 leaves DatumMigratie at 0, while status 10 below fills it in.
    EXPECT_EQ(0, rec.DatumMigratie);

    // The same document keeps its row; an empty response keeps the session id.
    EXPECT_EQ(id, SetMigratieStatus(doc, 10, ""));
    EXPECT_EQ(1, Aantal(doc));
    ASSERT_TRUE(GetMigratie(id, rec));
    EXPECT_EQ(10, rec.MigratieStatus);
    EXPECT_EQ("sessie-1", rec.ServerResponse);
    EXPECT_GT(rec.DatumMigratie, 0);
    EXPECT_NEAR(rec.DatumGemaakt, rec.DatumMigratie, 1.0 / 86400);

    EXPECT_NE(id, SetMigratieStatus(doc2, 20, ""));
    EXPECT_EQ(1, Aantal(doc2));
    // Document 0 gets no row and yields 0. The lookup of a document without a migration also
    // yields 0, so 0 can't be a row ID.
    EXPECT_EQ(0, SetMigratieStatus(0, 20, "x"));
    EXPECT_EQ(0, GetMigratieIDBijDocument(999));
}

HALVORIN_BEIDE_ENGINES(MigratieRijen);

TEST(MigratieCodes, TextsAndServerStates)
{
    ScopedRecordingInteraction scherm;
    EXPECT_EQ("", MigratieStatusTekst(0));
    EXPECT_EQ("Migratiebestand geupload, wacht op Corvane", MigratieStatusTekst(30));
    EXPECT_EQ("Fout bij migratie", MigratieStatusTekst(70));
    EXPECT_EQ("Migratiestatus = 45", MigratieStatusTekst(45));
    struct Geval { const char* toestand; int code; };
    // Spaces around the state and its letter case don't matter: " kickedoff " gives 50 and
    // "FINISHED" gives 60.
    const Geval gevallen[] = {{"NotSet", 30}, {" kickedoff ", 50}, {"InitializingDBSQLContents", 50},
                              {"FINISHED", 60}, {"CorrectnessError", 70}, {"Stopped", 70}};
    for (const auto& g : gevallen) {
        int code = 0;
        EXPECT_TRUE(MigratieStatusUitServer(g.toestand, code)) << g.toestand;
        EXPECT_EQ(g.code, code) << g.toestand;
    }
    // The -1 shows that a state which isn't recognised leaves the caller's code untouched. The
    // messages are checked between the two calls, so silence is asserted for the empty state only.
    int code = -1;
    EXPECT_FALSE(MigratieStatusUitServer("", code));
    EXPECT_TRUE(scherm->Meldingen().empty());
    EXPECT_FALSE(MigratieStatusUitServer("Queued", code));
    EXPECT_EQ(-1, code);
}

} // namespace
} // namespace halvorin::testing

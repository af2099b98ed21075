// A statement text that runs again runs from the form the engine keeps prepared for it: its results are the
// same values as on its first run, whatever the parameters; a failed run leaves it runnable; and a change of
// the schema between two runs (through this connection or another) shows in the next run.

#include "database_fixture.h"

#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class KeptStatements : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        c_ = Direct();
    }

    void TearDown() override
    {
        c_.reset();
        DatabaseTest::TearDown();
    }

    // The statements the server keeps prepared for this session whose text is the given one.
    std::int64_t PreparedOnServer(const std::string& tekst)
    {
        return c_->Query("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?", {tekst})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }

    std::string BlobType() const { return OpPostgres() ? "BYTEA" : "BLOB"; }

    std::unique_ptr<ado::Connection> c_;
};

// The values of every row kind through one insert text and one select text, run many times: each read equals
// what a fresh connection reads on its first run, and the server holds one prepared form of each text.
TEST_P(KeptStatements, ARepeatedStatementReadsTheSameValuesWhateverItsParameters)
{
    c_->Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Naam VARCHAR(40), Bedrag NUMERIC(15, 2), "
                "Aantal INTEGER, Datum TIMESTAMP, Inhoud " +
                    BlobType() + ")",
                {});
    const std::string euro = "\x80";
    const std::vector<std::vector<ado::Value>> rijen = {
        {ado::Value(1), ado::Value("Klant B.V."), ado::Value(12.5), ado::Value(3), ado::Value::DatumTijd(45000.5),
         ado::Value::Blob(std::string("\0\x01\xFF", 3))},
        {ado::Value(2), ado::Value("Caf\xE9 " + euro + " \xEB"), ado::Value(-0.01), ado::Value::Null(),
         ado::Value::Null(), ado::Value::Null()},
        {ado::Value(3), ado::Value::Null(), ado::Value::Null(), ado::Value(static_cast<std::int64_t>(-7)),
         ado::Value::DatumTijd(36526), ado::Value::Blob("")},
        {ado::Value(4), ado::Value(""), ado::Value(99999999.99), ado::Value(0), ado::Value::DatumTijd(1),
         ado::Value::Blob("tekst als blob")},
    };
    const std::string invoegen =
        "INSERT INTO HlvProef (ID, Naam, Bedrag, Aantal, Datum, Inhoud) VALUES (?, ?, ?, ?, ?, ?)";
    for (const auto& rij : rijen)
        EXPECT_EQ(1, c_->Execute(invoegen, rij));

    const std::string lezen = "SELECT ID, Naam, Bedrag, Aantal, Datum, Inhoud FROM HlvProef WHERE ID = ?";
    auto vers = Direct();
    for (int ronde = 0; ronde < 3; ++ronde)
        for (const auto& rij : rijen) {
            const ado::QueryResult r = c_->Query(lezen, {rij[0]});
            const ado::QueryResult eerste = vers->Query(lezen, {rij[0]});
            ASSERT_EQ(1u, r.rows.size());
            EXPECT_EQ(eerste.rows, r.rows) << "ID " << rij[0].AsInteger() << ", round " << ronde;
            ASSERT_EQ(eerste.columns.size(), r.columns.size());
            for (std::size_t i = 0; i < r.columns.size(); ++i) {
                EXPECT_EQ(eerste.columns[i].name, r.columns[i].name);
                EXPECT_EQ(eerste.columns[i].type, r.columns[i].type);
                EXPECT_EQ(eerste.columns[i].baseTable, r.columns[i].baseTable);
            }
            // The values as they went in.
            for (std::size_t i : {0u, 1u, 3u, 5u})
                EXPECT_EQ(rij[i], r.rows[0][i]) << "ID " << rij[0].AsInteger() << ", column " << i;
            EXPECT_DOUBLE_EQ(static_cast<double>(rij[2].AsFloat()), static_cast<double>(r.rows[0][2].AsFloat()));
            EXPECT_EQ(rij[4].IsNull(), r.rows[0][4].IsNull());
            EXPECT_DOUBLE_EQ(rij[4].AsDateTime(), r.rows[0][4].AsDateTime());
        }
    // One text with a blob and with a text for the same parameter: each comes back as it went in.
    for (int ronde = 0; ronde < 3; ++ronde) {
        EXPECT_EQ(ado::Value::Blob("ab"), c_->Query("SELECT ?", {ado::Value::Blob("ab")}).rows.at(0).at(0));
        EXPECT_EQ(ado::Value("ab"), c_->Query("SELECT ?", {ado::Value("ab")}).rows.at(0).at(0));
    }
    if (OpPostgres()) {
        EXPECT_EQ(1, PreparedOnServer("SELECT ID, Naam, Bedrag, Aantal, Datum, Inhoud FROM HlvProef WHERE ID = $1"));
        EXPECT_EQ(1, PreparedOnServer("INSERT INTO HlvProef (ID, Naam, Bedrag, Aantal, Datum, Inhoud) VALUES "
                                      "($1, $2, $3, $4, $5, $6)"));
        EXPECT_EQ(2, PreparedOnServer("SELECT $1"));
        // A statement that changes the schema is not kept.
        c_->Execute("CREATE INDEX HlvProefNaam ON HlvProef (Naam)", {});
        c_->Execute("DROP INDEX HlvProefNaam", {});
        c_->Execute("CREATE INDEX HlvProefNaam ON HlvProef (Naam)", {});
        EXPECT_EQ(0, PreparedOnServer("CREATE INDEX HlvProefNaam ON HlvProef (Naam)"));
    }
}

// A run that fails (a duplicate key) is followed by good runs of the same text, outside and inside a
// transaction; a failed transaction rolled back leaves the text runnable too.
TEST_P(KeptStatements, AFailedRunLeavesTheStatementRunnable)
{
    c_->Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Getal INTEGER)", {});
    const std::string invoegen = "INSERT INTO HlvProef (ID, Getal) VALUES (?, ?)";
    const std::string tellen = "SELECT COUNT(*), SUM(Getal) FROM HlvProef WHERE ID >= ?";
    c_->Execute(invoegen, {ado::Value(1), ado::Value(10)});
    c_->Execute(invoegen, {ado::Value(2), ado::Value(20)});
    EXPECT_THROW(c_->Execute(invoegen, {ado::Value(1), ado::Value(99)}), ado::AdoError);
    EXPECT_EQ(1, c_->Execute(invoegen, {ado::Value(3), ado::Value(30)}));

    c_->BeginTrans();
    c_->Execute(invoegen, {ado::Value(4), ado::Value(40)});
    EXPECT_THROW(c_->Execute(invoegen, {ado::Value(2), ado::Value(99)}), ado::AdoError);
    // A failed statement of a text run before, with a parameter the server cannot read as a number.
    if (OpPostgres()) {
        EXPECT_THROW(c_->Query(tellen, {ado::Value("geen getal")}), ado::AdoError);
    }
    EXPECT_EQ(1, c_->Execute(invoegen, {ado::Value(5), ado::Value(50)}));
    c_->CommitTrans();
    auto r = c_->Query(tellen, {ado::Value(0)});
    EXPECT_EQ(5, r.rows.at(0).at(0).AsInteger());
    EXPECT_EQ(150, r.rows.at(0).at(1).AsInteger());

    // Prepared inside a transaction that is rolled back: the text still runs afterwards.
    c_->BeginTrans();
    for (int i = 6; i < 9; ++i)
        c_->Execute("UPDATE HlvProef SET Getal = Getal + 1 WHERE ID = ?", {ado::Value(i - 5)});
    c_->RollbackTrans();
    EXPECT_EQ(1, c_->Execute("UPDATE HlvProef SET Getal = Getal + 1 WHERE ID = ?", {ado::Value(1)}));
    r = c_->Query(tellen, {ado::Value(1)});
    EXPECT_EQ(5, r.rows.at(0).at(0).AsInteger());
    EXPECT_EQ(151, r.rows.at(0).at(1).AsInteger());

    // A text that does not parse fails each time, and leaves nothing kept.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(c_->Query("SELECT FROM WHERE ?", {ado::Value(i)}), ado::AdoError);
    if (OpPostgres()) {
        EXPECT_EQ(1, PreparedOnServer("INSERT INTO HlvProef (ID, Getal) VALUES ($1, $2)"));
        EXPECT_EQ(0, PreparedOnServer("SELECT FROM WHERE $1"));
    }
}

// The same text before and after changes of its table: a column added by this connection and by another,
// the table made again with other types, and the table gone and back.
TEST_P(KeptStatements, ASchemaChangeBetweenTwoRunsShowsInTheNextRun)
{
    c_->Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Naam VARCHAR(20))", {});
    c_->Execute("INSERT INTO HlvProef (ID, Naam) VALUES (1, 'een')", {});
    const std::string lezen = "SELECT * FROM HlvProef WHERE ID = ?";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(2u, c_->Query(lezen, {ado::Value(1)}).columns.size());

    c_->Execute("ALTER TABLE HlvProef ADD COLUMN Plaats VARCHAR(20) DEFAULT 'Utrecht'", {});
    auto r = c_->Query(lezen, {ado::Value(1)});
    ASSERT_EQ(3u, r.columns.size());
    EXPECT_EQ("Utrecht", r.rows.at(0).at(2).AsText());

    Direct()->Execute("ALTER TABLE HlvProef ADD COLUMN Getal INTEGER DEFAULT 7", {});
    r = c_->Query(lezen, {ado::Value(1)});
    ASSERT_EQ(4u, r.columns.size());
    EXPECT_EQ(ado::Value(7), r.rows.at(0).at(3));

    // Inside a transaction: the changed result runs again under the transaction, whose work stays.
    c_->BeginTrans();
    c_->Execute("INSERT INTO HlvProef (ID, Naam) VALUES (2, 'twee')", {});
    c_->Execute("ALTER TABLE HlvProef DROP COLUMN Plaats", {});
    r = c_->Query(lezen, {ado::Value(2)});
    c_->CommitTrans();
    ASSERT_EQ(3u, r.columns.size());
    EXPECT_EQ("twee", r.rows.at(0).at(1).AsText());
    EXPECT_EQ(2, c_->Query("SELECT COUNT(*) FROM HlvProef", {}).rows.at(0).at(0).AsInteger());

    // Made again with a number where the name was.
    c_->Execute("DROP TABLE HlvProef", {});
    EXPECT_THROW(c_->Query(lezen, {ado::Value(1)}), ado::AdoError);
    c_->Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Naam INTEGER)", {});
    c_->Execute("INSERT INTO HlvProef (ID, Naam) VALUES (1, 42)", {});
    for (int i = 0; i < 3; ++i) {
        r = c_->Query(lezen, {ado::Value(1)});
        ASSERT_EQ(2u, r.columns.size());
        EXPECT_EQ(ado::Value(42), r.rows.at(0).at(1));
    }
}

// Far more texts than are kept, each run twice so that it is prepared: the first ones run right again, and
// the server holds no more prepared statements than the connection keeps. Prepared statements the session
// drops itself are prepared again.
TEST_P(KeptStatements, ManyTextsAndStatementsDroppedBySessionStillRunRight)
{
    c_->Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Getal INTEGER)", {});
    for (int i = 0; i < 10; ++i)
        c_->Execute("INSERT INTO HlvProef (ID, Getal) VALUES (?, ?)", {ado::Value(i + 1), ado::Value(i)});
    // The second round inside a transaction.
    for (int ronde = 0; ronde < 2; ++ronde) {
        if (ronde == 1)
            c_->BeginTrans();
        for (int i = 0; i < 300; ++i)
            for (int keer = 0; keer < 2; ++keer) {
                const auto r = c_->Query("SELECT COUNT(*) FROM HlvProef WHERE Getal < ? AND " + std::to_string(i) +
                                             " >= 0",
                                         {ado::Value(keer == 0 ? 5 : 8)});
                ASSERT_EQ(keer == 0 ? 5 : 8, r.rows.at(0).at(0).AsInteger()) << i;
            }
        if (ronde == 1)
            c_->CommitTrans();
        if (!OpPostgres())
            continue;
        c_->Query("SELECT 1", {});
        const std::int64_t bewaard =
            c_->Query("SELECT COUNT(*) FROM pg_prepared_statements", {}).rows.at(0).at(0).AsInteger();
        EXPECT_GT(bewaard, 10);
        EXPECT_LE(bewaard, 200);
    }
    if (!OpPostgres())
        return;

    const std::string tellen = "SELECT COUNT(*) FROM HlvProef WHERE Getal >= ?";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(5, c_->Query(tellen, {ado::Value(5)}).rows.at(0).at(0).AsInteger());
    // Dropped by a statement of this connection, and by one the connection cannot see drops them.
    for (const char* weg : {"DEALLOCATE ALL", "DISCARD ALL", "DO $$BEGIN EXECUTE 'DEALLOCATE ALL'; END$$"}) {
        c_->Execute(weg, {});
        EXPECT_EQ(0, c_->Query("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT COUNT(*) "
                               "FROM HlvProef%'",
                               {})
                         .rows.at(0)
                         .at(0)
                         .AsInteger());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(3, c_->Query(tellen, {ado::Value(7)}).rows.at(0).at(0).AsInteger()) << weg;
        EXPECT_EQ(1, PreparedOnServer("SELECT COUNT(*) FROM HlvProef WHERE Getal >= $1"));
    }
}

HALVORIN_BEIDE_ENGINES(KeptStatements);

} // namespace
} // namespace halvorin::testing

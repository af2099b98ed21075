// Proves that the build reaches both database engines: an SQLite file and the test PostgreSQL server.

#include "common/test_environment.h"

#include <QTemporaryDir>
#include <libpq-fe.h>
#include <sqlite3.h>

// Writes through one handle and reads back through a prepared statement. The directory is declared
// before the handle because QTemporaryDir deletes its contents when it goes out of scope, which
// comes after sqlite3_close at the end.
TEST(DatabaseWiring, SqliteFileStoresAndReadsARow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("wiring.db").toStdString();
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('ok')",
                                      nullptr, nullptr, nullptr));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT v FROM t", -1, &st, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    // The text belongs to the statement, so it is compared before sqlite3_finalize.
    EXPECT_STREQ("ok", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(DatabaseWiring, PostgresServerAnswersWithPasswordLogin)
{
    HALVORIN_REQUIRE_PG(pg);
    // Parallel arrays: position n of one belongs to position n of the other, and the null key ends
    // the list.
    const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
    const char* values[] = {pg.host.c_str(), pg.port.c_str(), pg.user.c_str(), pg.password.c_str(),
                            pg.database.c_str(), nullptr};
    // The 0 keeps dbname a plain name instead of a connection string to expand.
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    ASSERT_EQ(CONNECTION_OK, PQstatus(conn)) << PQerrorMessage(conn);
    PGresult* res = PQexec(conn, "SELECT 40 + 2");
    ASSERT_EQ(PGRES_TUPLES_OK, PQresultStatus(res));
    EXPECT_STREQ("42", PQgetvalue(res, 0, 0));
    PQclear(res);
    PQfinish(conn);
}

// What a connection tells of its tables and columns follows every change of the schema, also one made
// through another connection, and a connection that has run many different statements still runs the
// earlier ones right.

#include "database_fixture.h"

#include "platform/ado/recordset.h"

#include <algorithm>
#include <string>

namespace halvorin::testing {
namespace {

class CatalogueFreshness : public DatabaseTest {
protected:
    static bool HeeftKolom(ado::Connection& c, const std::string& tabel, const std::string& kolom)
    {
        const auto kolommen = c.Columns(c.FindTable(tabel));
        return std::any_of(kolommen.begin(), kolommen.end(), [&](const ado::CatalogColumn& k) {
            return QString::fromStdString(k.name).compare(QString::fromStdString(kolom), Qt::CaseInsensitive) == 0;
        });
    }
};

TEST_P(CatalogueFreshness, TablesAndColumnsFollowSchemaChanges)
{
    ado::Connection& c = *Module().Verbinding();
    c.Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Naam VARCHAR(20))", {});
    ASSERT_FALSE(c.FindTable("HlvProef").empty());
    EXPECT_TRUE(c.FindTable("HlvLater").empty());
    EXPECT_TRUE(HeeftKolom(c, "HlvProef", "Naam"));
    EXPECT_FALSE(HeeftKolom(c, "HlvProef", "Plaats"));

    // Changed through this connection.
    c.Execute("ALTER TABLE HlvProef ADD COLUMN Plaats VARCHAR(20)", {});
    c.Execute("CREATE TABLE HlvLater (ID INTEGER PRIMARY KEY)", {});
    EXPECT_TRUE(HeeftKolom(c, "HlvProef", "Plaats"));
    EXPECT_FALSE(c.FindTable("HlvLater").empty());

    // Changed through another connection to the same database.
    {
        auto ander = Direct();
        ander->Execute("ALTER TABLE HlvProef ADD COLUMN Postcode VARCHAR(6)", {});
        ander->Execute("DROP TABLE HlvLater", {});
    }
    EXPECT_TRUE(HeeftKolom(c, "HlvProef", "Postcode"));
    EXPECT_TRUE(c.FindTable("HlvLater").empty());

    // An edit finds the key of a table made again with another key column.
    c.Execute("DROP TABLE HlvProef", {});
    c.Execute("CREATE TABLE HlvProef (Code INTEGER PRIMARY KEY, Naam VARCHAR(20))", {});
    c.Execute("INSERT INTO HlvProef (Code, Naam) VALUES (7, 'oud')", {});
    ado::Recordset rs(c);
    rs.Open("SELECT Code, Naam FROM HlvProef WHERE Code = 7", {});
    rs.Edit();
    rs.SetField("Naam", ado::Value("nieuw"));
    rs.Post();
    EXPECT_EQ("nieuw", c.Query("SELECT Naam FROM HlvProef WHERE Code = 7", {}).rows.at(0).at(0).AsText());
}

TEST_P(CatalogueFreshness, ManyDifferentStatementsStillRunRight)
{
    ado::Connection& c = *Module().Verbinding();
    c.Execute("CREATE TABLE HlvProef (ID INTEGER PRIMARY KEY, Getal INTEGER)", {});
    for (int i = 0; i < 10; ++i)
        c.Execute("INSERT INTO HlvProef (ID, Getal) VALUES (?, ?)", {ado::Value(i + 1), ado::Value(i)});
    // Far more different texts than any cache keeps, then the first ones again, with other values.
    for (int ronde = 0; ronde < 2; ++ronde)
        for (int i = 0; i < 200; ++i) {
            const auto r = c.Query("SELECT COUNT(*) FROM HlvProef WHERE Getal < ? AND " + std::to_string(i) + " >= 0",
                                   {ado::Value(ronde == 0 ? 5 : 8)});
            ASSERT_EQ(ronde == 0 ? 5 : 8, r.rows.at(0).at(0).AsInteger()) << i;
        }
}

HALVORIN_BEIDE_ENGINES(CatalogueFreshness);

} // namespace
} // namespace halvorin::testing

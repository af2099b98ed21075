// The data module's refusal of a change without a condition reads a statement as the engine that runs it
// does: its comments, quoted texts and names by that engine's rules, and on PostgreSQL the statements that
// change rows their text does not show. Each case also runs on the real engine past the refusal, to show what
// a refused text would have done there and that an accepted one reaches only the row it names.

#include "database_fixture.h"

#include "database/key_condition.h"
#include "database/queries.h"

namespace halvorin::testing {
namespace {

// What happens to a text on one engine.
enum class TUitkomst {
    Geweigerd,   // refused; run past the refusal, the engine changes rows
    Uitgevoerd,  // runs and changes row 2 only, the row its condition names
    Gelezen,     // runs and changes no row
    Ongeldig,    // the engine itself does not take the text: no row changes either way
};

class OpdrachtBereik : public DatabaseTest {
protected:
    // Three rows with Flag 1; the cases change Flag or remove rows.
    void VulProef()
    {
        ExecSqlHeleTabel("DELETE FROM Proef");
        for (int id = 1; id <= 3; ++id)
            Module().Verbinding()->Execute("INSERT INTO Proef (ID, Flag, Naam) VALUES (?, 1, 'k')", {id});
    }
    // The IDs of the rows a statement changed or removed, as "2" or "1,2,3".
    std::string Geraakt()
    {
        std::string uit;
        for (int id = 1; id <= 3; ++id) {
            const ado::QueryResult r =
                Module().Verbinding()->Query("SELECT COUNT(*) FROM Proef WHERE ID = ? AND Flag = 1", {id});
            if (r.rows[0][0].AsInteger() == 0)
                uit += (uit.empty() ? "" : ",") + std::to_string(id);
        }
        return uit;
    }
};

TEST_P(OpdrachtBereik, EachEngineReadsCommentsQuotesAndStatementsByItsOwnRules)
{
    THlvDataModule& m = Module();
    m.Verbinding()->Execute("CREATE TABLE Proef (ID INTEGER PRIMARY KEY, Flag INTEGER, Naam VARCHAR(40))", {});
    using U = TUitkomst;
    struct Geval {
        std::string sql;
        TUitkomst sqlite;
        TUitkomst postgres;
        std::vector<ado::Value> parameters = {};
        const char* voorbereiding = nullptr; // run first, on an engine that takes the text
        const char* nadien = nullptr;        // run after the text, to show what it left behind
        const char* herstel = nullptr;       // run at the end, on an engine that takes the text
    };
    const Geval gevallen[] = {
        // "--" ends at a line feed on SQLite, at a carriage return as well on PostgreSQL.
        {"UPDATE Proef SET Flag = 0 -- rij 2\r WHERE ID = 2", U::Geweigerd, U::Uitgevoerd},
        {"UPDATE Proef SET Flag = 0 -- rij 2\n WHERE ID = 2", U::Uitgevoerd, U::Uitgevoerd},
        // "/* */" nests on PostgreSQL only; on SQLite an unclosed one is a comment to the end.
        {"UPDATE Proef SET Flag = 0 /* /* */ WHERE ID = 2", U::Uitgevoerd, U::Ongeldig},
        {"DELETE FROM Proef /* a /* geneste */ WHERE ID = 2 */", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0 /* zonder einde WHERE ID = 2", U::Geweigerd, U::Ongeldig},
        // Quoted names of SQLite; on PostgreSQL "[" is no quote.
        {"UPDATE Proef SET Flag = 0 WHERE [ID] = 2", U::Uitgevoerd, U::Ongeldig},
        {"UPDATE Proef SET Flag = 0 WHERE `ID` = 2", U::Uitgevoerd, U::Ongeldig},
        {"UPDATE Proef SET Flag = 0, Naam = (ARRAY['a]'])[1] WHERE ID = 2", U::Ongeldig, U::Uitgevoerd},
        {"UPDATE Proef SET Flag = 0, Naam = 'a\\' WHERE ID = 2", U::Uitgevoerd, U::Uitgevoerd},
        // A name may hold "$" and non-ASCII letters: these are aliases, not WHERE.
        {"UPDATE Proef AS where$ SET Flag = 0", U::Geweigerd, U::Geweigerd},
        {"UPDATE Proef AS where\xE9 SET Flag = 0", U::Geweigerd, U::Geweigerd},
        {"DELETE FROM Proef where\xE9", U::Ongeldig, U::Geweigerd},
        // Dollar quotes of PostgreSQL, with a tag of any letters; on SQLite $name is a parameter.
        {"UPDATE Proef SET Flag = 0, Naam = $\xE9$ WHERE ID = 2 $\xE9$", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0, Naam = $a$ WHERE ID = 2 $a$", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Naam = $n$, Flag = 0 WHERE ID = 2 AND $n$ IS NOT NULL", U::Uitgevoerd, U::Ongeldig,
         {std::string("x")}},
        {"UPDATE Proef SET Naam = @a(x;y), Flag = 0 WHERE ID = 2", U::Uitgevoerd, U::Ongeldig, {std::string("x")}},
        // An E'...' text of PostgreSQL escapes with backslashes, in its continuation after a line end too.
        {"UPDATE Proef SET Flag = 0, Naam = E'\\' WHERE ID = 2 --'", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0, Naam = E'x'\n'\\' WHERE ID = 2 --'", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0, Naam = 'x'\n'\\' WHERE ID = 2 --'", U::Ongeldig, U::Uitgevoerd},
        // PostgreSQL statements that change rows their text does not show, and report none changed.
        {"DO $$BEGIN UPDATE Proef SET Flag = 0 WHERE ID > 0; END$$", U::Ongeldig, U::Geweigerd},
        {"do language plpgsql $x$BEGIN DELETE FROM Proef; END$x$", U::Ongeldig, U::Geweigerd},
        {"EXPLAIN ANALYZE UPDATE Proef SET Flag = 0 WHERE ID > 0", U::Ongeldig, U::Geweigerd},
        {"EXPLAIN (COSTS OFF, ANALYSE) DELETE FROM Proef WHERE ID = 2", U::Ongeldig, U::Geweigerd},
        {"explain analyze with w as (update Proef set Flag = 0 returning ID) select * from w", U::Ongeldig,
         U::Geweigerd},
        {"EXECUTE zet_alles", U::Ongeldig, U::Geweigerd, {}, "PREPARE zet_alles AS UPDATE Proef SET Flag = 0"},
        {"EXPLAIN ANALYZE EXECUTE wis_alles", U::Ongeldig, U::Geweigerd, {},
         "PREPARE wis_alles AS DELETE FROM Proef"},
        // An option list in brackets, its names quoted: the explained statement counts as if it ran.
        {"EXPLAIN (\"analyze\") UPDATE Proef SET Flag = 0", U::Ongeldig, U::Geweigerd},
        {"EXPLAIN (\"analyze\") DELETE FROM Proef", U::Ongeldig, U::Geweigerd},
        {"EXPLAIN (\"analyze\") EXECUTE zet_weer", U::Ongeldig, U::Geweigerd, {},
         "PREPARE zet_weer AS UPDATE Proef SET Flag = 0"},
        {"EXPLAIN ANALYZE SELECT * FROM Proef WHERE ID = 2 FOR UPDATE", U::Ongeldig, U::Gelezen},
        {"SELECT * FROM Proef WHERE ID = 2 FOR UPDATE", U::Ongeldig, U::Gelezen},
        // Only the kinds the program sends are read; every other kind is refused, whatever it does.
        {"PREPARE zet_later AS UPDATE Proef SET Flag = 0", U::Ongeldig, U::Geweigerd, {}, nullptr,
         "EXECUTE zet_later"},
        {"MERGE INTO Proef USING (SELECT 1 AS x) s ON true WHEN MATCHED THEN UPDATE SET Flag = 0", U::Ongeldig,
         U::Geweigerd},
        {"INSERT INTO Proef (ID, Flag, Naam) SELECT ID, 1, 'k' FROM Proef WHERE ID > 0 "
         "ON CONFLICT (ID) DO UPDATE SET Flag = 0",
         U::Geweigerd, U::Geweigerd},
        {"INSERT INTO Proef (ID, Flag, Naam) VALUES (2, 1, 'k') ON CONFLICT (ID) DO NOTHING", U::Gelezen,
         U::Gelezen},
        {"REPLACE INTO Proef (ID, Flag, Naam) VALUES (2, 0, 'k')", U::Geweigerd, U::Ongeldig},
        {"INSERT OR REPLACE INTO Proef (ID, Flag, Naam) VALUES (2, 0, 'k')", U::Geweigerd, U::Ongeldig},
        {"UPDATE OR REPLACE Proef SET ID = 3 WHERE ID = 2", U::Geweigerd, U::Ongeldig},
        {"TRUNCATE Proef", U::Ongeldig, U::Geweigerd},
        {"CALL zet_proef()", U::Ongeldig, U::Geweigerd, {},
         "CREATE PROCEDURE zet_proef() LANGUAGE sql AS $$UPDATE Proef SET Flag = 0$$"},
        {"CREATE FUNCTION zet_functie() RETURNS integer LANGUAGE sql AS $$UPDATE Proef SET Flag = 0 RETURNING 1$$",
         U::Ongeldig, U::Geweigerd, {}, nullptr, "SELECT zet_functie()"},
        {"CREATE TRIGGER zet_trigger AFTER INSERT ON Proef BEGIN UPDATE Proef SET Flag = 0; END", U::Geweigerd,
         U::Ongeldig, {}, nullptr, "INSERT INTO Proef (ID, Flag, Naam) VALUES (4, 1, 'k')", "DROP TRIGGER zet_trigger"},
        // A WHERE counts as the statement's own clause only: not as a label, a qualified name, or in the
        // RETURNING list; a real one after such a name still does.
        {"UPDATE Proef SET Flag = 0 RETURNING 1 AS WHERE", U::Ongeldig, U::Geweigerd},
        {"DELETE FROM Proef RETURNING ID AS where", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0, Naam = w.where FROM (SELECT 'X' AS where) w", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0, Naam = w . where FROM (SELECT 'X' AS where) w", U::Ongeldig, U::Geweigerd},
        {"UPDATE Proef SET Flag = 0 FROM (SELECT 2 AS x) AS w WHERE Proef.ID = w.x", U::Uitgevoerd, U::Uitgevoerd},
        {"UPDATE Proef SET Flag = 0 WHERE ID = 2 RETURNING ID AS where", U::Ongeldig, U::Uitgevoerd},
        {"UPDATE Proef SET Flag = 0, Naam = 'k' || 1. WHERE ID = 2", U::Uitgevoerd, U::Uitgevoerd},
        // The text read is the one the server gets: its "?" numbered, by which "$?" starts a dollar quote.
        {"UPDATE Proef SET Flag = 0, Naam = $1 || $? WHERE ID = 2 $$", U::Ongeldig, U::Geweigerd,
         {std::string("x")}},
        // Settings that change how the texts after them are read, each shown with a text it would let through.
        {"SET standard_conforming_strings = off", U::Ongeldig, U::Geweigerd, {}, nullptr,
         "UPDATE Proef SET Flag = 0, Naam = 'x\\' WHERE ID = 2 --'", "SET standard_conforming_strings = on"},
        {"SET SESSION \"Standard_Conforming_Strings\" TO off", U::Ongeldig, U::Geweigerd, {}, nullptr,
         "UPDATE Proef SET Flag = 0, Naam = 'x\\' WHERE ID = 2 --'", "SET standard_conforming_strings = on"},
        {"SELECT set_config('standard_conforming_strings', 'off', false)", U::Ongeldig, U::Geweigerd, {}, nullptr,
         "UPDATE Proef SET Flag = 0, Naam = 'x\\' WHERE ID = 2 --'", "SET standard_conforming_strings = on"},
        {"UPDATE pg_settings SET setting = 'off' WHERE name = 'standard_conforming_strings'", U::Ongeldig,
         U::Geweigerd, {}, nullptr, "UPDATE Proef SET Flag = 0, Naam = 'x\\' WHERE ID = 2 --'",
         "SET standard_conforming_strings = on"},
        // A USING of a column type change rewrites every row, unless it is the column's own value in its new
        // type (as the upgrades and the column change of the program send it).
        {"ALTER TABLE Proef ALTER COLUMN Flag TYPE INTEGER USING 0", U::Ongeldig, U::Geweigerd},
        {"ALTER TABLE Proef ALTER COLUMN Flag TYPE INTEGER USING Flag::integer - 1", U::Ongeldig, U::Geweigerd},
        {"ALTER TABLE Proef ALTER COLUMN Flag TYPE BIGINT USING ID::bigint", U::Ongeldig, U::Geweigerd},
        {"ALTER TABLE Proef ALTER Naam TYPE VARCHAR(50) USING Naam::VARCHAR(50), ALTER COLUMN Flag SET DATA TYPE "
         "INTEGER USING 0",
         U::Ongeldig, U::Geweigerd},
        {"ALTER TABLE Proef ALTER COLUMN Flag SET DATA TYPE BIGINT USING Flag::bigint", U::Ongeldig, U::Gelezen},
        {"ALTER TABLE \"proef\" ALTER COLUMN \"flag\" TYPE integer USING \"flag\"::integer, ALTER COLUMN \"flag\" "
         "DROP NOT NULL",
         U::Ongeldig, U::Gelezen},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.sql);
        const TUitkomst uitkomst = OpPostgres() ? g.postgres : g.sqlite;
        if (g.voorbereiding && uitkomst != TUitkomst::Ongeldig)
            m.Verbinding()->Execute(g.voorbereiding, {});
        VulProef();
        m.LaatsteFout.clear();
        const std::int64_t rijen = m.ExecSqlRows(g.sql, g.parameters);
        switch (uitkomst) {
        case TUitkomst::Geweigerd:
            EXPECT_EQ(-1, rijen);
            EXPECT_EQ(0u, m.LaatsteFout.rfind("Opdracht geweigerd: ", 0)) << m.LaatsteFout;
            EXPECT_EQ("", Geraakt());
            // Past the refusal the engine changes rows: the refusal is what keeps them.
            ExecSqlHeleTabel(g.sql, g.parameters);
            if (g.nadien)
                ExecSqlHeleTabel(g.nadien);
            EXPECT_NE("", Geraakt());
            break;
        case TUitkomst::Gelezen:
            EXPECT_EQ("", m.LaatsteFout);
            EXPECT_EQ("", Geraakt());
            break;
        case TUitkomst::Uitgevoerd:
            EXPECT_EQ(1, rijen) << m.LaatsteFout;
            EXPECT_EQ("2", Geraakt());
            break;
        case TUitkomst::Ongeldig:
            EXPECT_EQ(-1, rijen);
            EXPECT_EQ("", Geraakt());
            ExecSqlHeleTabel(g.sql, g.parameters);
            EXPECT_EQ("", Geraakt());
            break;
        }
        if (g.herstel && uitkomst != TUitkomst::Ongeldig)
            m.Verbinding()->Execute(g.herstel, {});
    }
}

// Every way to change how the session reads a text (its quoting and backslashes, its character set) is
// refused on both engines: SET in its forms, a name in quotes or with Unicode escapes, RESET, set_config by
// any name, the settings table. The session still reads texts as before.
TEST_P(OpdrachtBereik, SettingsThatChangeHowATextIsReadAreRefused)
{
    THlvDataModule& m = Module();
    for (const char* sql : {
             "SET standard_conforming_strings = off",
             "set LOCAL Standard_Conforming_Strings TO 'off'",
             "SET \"standard_conforming_strings\" = off",
             "SET U&\"\\0073tandard_conforming_strings\" = off",
             "SET backslash_quote = on",
             "SET escape_string_warning = off",
             "SET client_encoding = 'SJIS'",
             "SET NAMES 'SJIS'",
             "SET SESSION NAMES 'SJIS'",
             "RESET standard_conforming_strings",
             "RESET ALL",
             "SELECT set_config('standard_conforming_strings', 'off', false)",
             "SELECT pg_catalog.set_config('standard_' || 'conforming_strings', 'off', false)",
             "SELECT \"set_config\"('client_encoding', 'SJIS', false)",
             "SELECT 1; SELECT SET_CONFIG('client_encoding', 'SJIS', false)",
             "UPDATE pg_catalog.\"pg_settings\" SET setting = 'off' WHERE name = 'standard_conforming_strings'",
             "ALTER ROLE CURRENT_USER SET standard_conforming_strings = off",
         }) {
        SCOPED_TRACE(sql);
        m.LaatsteFout.clear();
        EXPECT_EQ(-1, m.ExecSqlRows(sql, {}));
        EXPECT_EQ(0u, m.LaatsteFout.rfind("Opdracht geweigerd: ", 0)) << m.LaatsteFout;
        if (OpPostgres()) {
            EXPECT_EQ("on", m.Verbinding()->Query("SHOW standard_conforming_strings", {}).rows[0][0].AsText());
            EXPECT_EQ("UTF8", m.Verbinding()->Query("SHOW client_encoding", {}).rows[0][0].AsText());
        }
    }
}

// A COPY sent straight to the connection (the program sends none) is ended with the refusal, and the
// connection answers the next statement; on SQLite it is no statement at all.
TEST_P(OpdrachtBereik, ACopySentToTheConnectionIsRefusedAndTheConnectionGoesOn)
{
    ado::Connection& c = *Module().Verbinding();
    c.Execute("CREATE TABLE Proef (ID INTEGER PRIMARY KEY, Flag INTEGER, Naam VARCHAR(40))", {});
    VulProef();
    for (const char* sql : {"COPY Proef TO STDOUT", "COPY Proef FROM STDIN", "COPY (SELECT * FROM Proef) TO STDOUT"}) {
        SCOPED_TRACE(sql);
        try {
            c.Execute(sql, {});
            ADD_FAILURE() << "no refusal";
        } catch (const ado::AdoError& e) {
            if (OpPostgres()) {
                EXPECT_EQ("Opdracht geweigerd: het programma wisselt geen gegevens uit met COPY.", std::string(e.what()));
            }
        }
        EXPECT_EQ(3, c.Query("SELECT COUNT(*) FROM Proef", {}).rows[0][0].AsInteger());
    }
}

HALVORIN_BEIDE_ENGINES(OpdrachtBereik);

} // namespace
} // namespace halvorin::testing

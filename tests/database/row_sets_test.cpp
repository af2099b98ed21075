// Row sets, statements and the data-access layer on both engines.

#include "database_fixture.h"

#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "database/key_condition.h"
#include "foundation/error_routine.h"
#include "foundation/settings_folders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <sstream>

namespace halvorin::testing {
namespace {

// The cases share one scratch table, HlvProef, that MaakProeftabel makes with a column for each
// kind of value. VoegToe and the queries name that table, so a case that uses it calls
// MaakProeftabel first. Rows are then written through a row set, a bound parameter or a built
// literal, and read back through a second query, so that what is compared comes from the database
// and not from the object that wrote it.
class RowSets : public DatabaseTest {
protected:
    // An ASSERT in a void helper ends the helper only, not the calling case: when the CREATE
    // fails, the case goes on and its own statements fail as well. The first failure in the output
    // is then the one to read.
    void MaakProeftabel()
    {
        Module();
        // The type texts are glued straight onto the column names, as in "ID" + SqlTypeAutoNummer,
        // so each must begin with a blank of its own.
        ASSERT_TRUE(ExecSql("CREATE TABLE HlvProef (ID" + SqlTypeAutoNummer + ", Naam" + SqlVarChar(50) +
                                ", Bedrag" + SqlTypeValuta + ", Datum" + SqlTypeDatumTijd + ", Vlag" +
                                SqlTypeBoolean + ", Data" + SqlTypeBlob + ", Aantal" + SqlTypeInteger +
                                ", Notitie" + SqlVarChar(MaxTekstLengte()) + ")",
                            false))
            << Module().LaatsteFout;
    }

    // Adds a row with only Naam filled and returns its autonumber. The ID can be read from the
    // same row set because after Post it stands on the new row.
    std::int64_t VoegToe(const std::string& naam)
    {
        // Autonumbers start above 0, so this condition opens an empty row set that still knows the
        // table's columns. Mode 0 is one that may be changed, unlike 2, 3 and 4.
        THlvAdoQuery q("SELECT * FROM HlvProef WHERE ID = 0", 0);
        q.Append();
        q.SetField("Naam", naam);
        q.Post();
        return q.AsInteger("ID");
    }
};

TEST_P(RowSets, AppendedRowReadsBackItsAutonumberAndKeepsNulls)
{
    MaakProeftabel();
    THlvAdoQuery q("SELECT * FROM HlvProef WHERE ID = 0", 0);
    q.Append();
    q.SetField("Naam", "Jansen");
    // 1234.5 is exact in binary, so the comparison below can demand equality instead of a
    // tolerance.
    q.SetField("Bedrag", 1234.5L);
    q.SetField("Notitie", "");
    q.Post();
    const std::int64_t id = q.AsInteger("ID");
    // Other queries here count on this: "ID = 0" and "ID < 0" find nothing only because the
    // numbers handed out are positive.
    EXPECT_GT(id, 0);

    THlvAdoQuery terug("SELECT * FROM HlvProef WHERE ID = " + std::to_string(id), 4);
    ASSERT_FALSE(terug.Eof());
    EXPECT_EQ("Jansen", terug.AsString("naam")); // fields by name without regard to case
    EXPECT_EQ(1234.5L, terug.FieldByName("Bedrag").AsFloat());
    // Datum, Aantal and Data were not set before Post, so they must arrive as NULL and not as 0,
    // an empty blob or day zero.
    EXPECT_TRUE(terug.FieldByName("Datum").IsNull());
    EXPECT_TRUE(terug.FieldByName("Aantal").IsNull());
    EXPECT_TRUE(terug.FieldByName("Data").IsNull());
    EXPECT_FALSE(terug.FieldByName("Notitie").IsNull()); // an empty text is not NULL
    EXPECT_EQ("", terug.AsString("Notitie"));
}

TEST_P(RowSets, EditPostsAndCancelRestores)
{
    MaakProeftabel();
    const std::int64_t id = VoegToe("Pietersen");
    THlvAdoQuery q("SELECT * FROM HlvProef WHERE ID = " + std::to_string(id), 0);
    q.Edit();
    q.SetField("Naam", "Veranderd");
    // Cancel must put the old value back in the row set itself, which is why the next check reads
    // q and not a new query.
    q.Cancel();
    EXPECT_EQ("Pietersen", q.AsString("Naam"));

    q.Edit();
    q.SetField("Aantal", 7);
    // An explicit NULL has to replace a text that is already there; leaving the field out would
    // keep "Pietersen".
    q.SetField("Naam", ado::Value::Null());
    q.Post();
    THlvAdoQuery terug("SELECT Naam, Aantal FROM HlvProef WHERE ID = " + std::to_string(id), 4);
    EXPECT_TRUE(terug.FieldByName("Naam").IsNull());
    EXPECT_EQ(7, terug.AsInteger("Aantal"));
}

TEST_P(RowSets, ReadOnlyModesRefuseChanges)
{
    MaakProeftabel();
    // With a row present, the refusal of Edit below comes from the mode and not from an empty row
    // set.
    VoegToe("A");
    for (int modus : {2, 3, 4}) {
        SCOPED_TRACE(modus);
        THlvAdoQuery q("SELECT * FROM HlvProef", modus);
        EXPECT_THROW(q.Edit(), ado::AdoError);
        EXPECT_THROW(q.Append(), ado::AdoError);
    }
}

TEST_P(RowSets, ForwardOnlyCountSaysOnlyWhetherRowsExist)
{
    MaakProeftabel();
    for (const char* n : {"A", "B", "C"})
        VoegToe(n);
    // In mode 4 the row set does not count: 100 stands for "there are rows", though only three
    // exist, and 0 for none. The result may be compared with 0 but not used as a number of rows.
    EXPECT_EQ(100, THlvAdoQuery("SELECT * FROM HlvProef", 4).GetRecordCount());
    EXPECT_EQ(0, THlvAdoQuery("SELECT * FROM HlvProef WHERE ID < 0", 4).GetRecordCount());
    EXPECT_EQ(3, THlvAdoQuery("SELECT * FROM HlvProef", 3).GetRecordCount());
    EXPECT_EQ(3, THlvAdoQuery("SELECT * FROM HlvProef", 2).GetRecordCount()); // read-only, but counted
    // THlvDataSet gives the true count even with mode 4, so the counts in the other cases go
    // through it.
    EXPECT_EQ(3, THlvDataSet::CreateSQL("SELECT * FROM HlvProef", 4)->GetRecordCount());
}

TEST_P(RowSets, BlobOfOneMegabyteRoundTripsByRowSetAndParameter)
{
    MaakProeftabel();
    std::string blob(1 << 20, '\0');
    // 131 is odd, so each stretch of 256 bytes holds every byte value once, and i / 256 shifts the
    // next stretch by one: byte 0 is 0, byte 256 is 33536 + 1, which leaves 1. A lost or swapped
    // stretch therefore shows, as the pattern repeats only after 65536 bytes.
    for (std::size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
    THlvAdoQuery q("SELECT * FROM HlvProef WHERE ID = 0", 0);
    q.Append();
    q.SetField("Data", ado::Value::Blob(blob));
    q.Post();
    const std::int64_t id = q.AsInteger("ID");
    // The comparison runs in the database: one changed row proves that the bytes stored by the row
    // set equal those sent as a parameter.
    ASSERT_EQ(1, ExecSqlParams("UPDATE HlvProef SET Naam = 'x' WHERE Data = ?", {ado::Value::Blob(blob)}));

    THlvDataSet terug(4, "SELECT Data FROM HlvProef WHERE ID = ?", {ado::Value(id)});
    const ado::Value& v = terug.FieldByName("Data");
    ASSERT_EQ(ado::Value::Kind::Blob, v.kind());
    // EXPECT_TRUE instead of EXPECT_EQ keeps a mismatch from printing two blobs of a megabyte.
    EXPECT_TRUE(v.AsBytes() == blob);
}

TEST_P(RowSets, AutonumberNeverHandsOutADeletedIdAgain)
{
    MaakProeftabel();
    VoegToe("een");
    VoegToe("twee");
    // This has to be the highest ID. A number taken from the largest ID still present would hand
    // it out again once the row is gone: with 1, 2 and 3 used and 3 deleted, the next must be 4.
    const std::int64_t laatste = VoegToe("drie");
    EXPECT_EQ(1, ExecSqlAantal("DELETE FROM HlvProef WHERE ID = " + std::to_string(laatste)));
    EXPECT_EQ(laatste + 1, VoegToe("vier"));
    // The connection's own record of the last ID must agree with the one the row set read back in
    // VoegToe.
    EXPECT_EQ(laatste + 1, Module().Verbinding()->LastInsertId());
}

TEST_P(RowSets, NamesCompareWithoutRegardToCase)
{
    MaakProeftabel();
    VoegToe("Jansen");
    VoegToe("de Vries");
    EXPECT_EQ(1, THlvDataSet(4, "SELECT * FROM HlvProef" + SqlWhere(SqlEqStr("Naam", "JANSEN", true)))
                     .GetRecordCount());
    // "VRI" finds "de Vries", so SqlLike looks anywhere in the text and puts the pattern
    // characters around it itself.
    EXPECT_EQ(1, THlvDataSet(4, "SELECT * FROM HlvProef" + SqlWhere(SqlLike("Naam", "VRI"))).GetRecordCount());
    // A plain "=" with a bound value ignores case too, so the match does not depend on a condition
    // made by the builder.
    EXPECT_EQ(1, THlvDataSet(4, "SELECT * FROM HlvProef WHERE Naam = ?", {ado::Value("jansen")}).GetRecordCount());
}

TEST_P(RowSets, DateTimesRoundTripAndZeroClearsTheDate)
{
    MaakProeftabel();
    const std::int64_t id = VoegToe("datum");
    // Days are counted with 30-12-1899 as day zero: 44561 is the date, .5 is noon and 1/86400 of a
    // day is one second.
    const double metTijd = 44561.5 + 1.0 / 86400; // 31-12-2021 12:00:01
    ASSERT_EQ(1, UpdateTabelDatumTijdOpID("HlvProef", "Datum", metTijd, id));
    THlvDataSet a(4, "SELECT Datum FROM HlvProef WHERE ID = ?", {ado::Value(id)});
    EXPECT_EQ(ado::Value::Kind::DateTime, a.FieldByName("Datum").kind());
    // 1e-9 of a day is about 86 microseconds, enough for rounding on the way through the engine
    // yet far below the one second that must survive.
    EXPECT_NEAR(metTijd, a.FieldByName("Datum").AsDateTime(), 1e-9);

    // A date stored through a parameter is found by the date literal of the builder.
    ASSERT_EQ(1, ExecSqlParams("UPDATE HlvProef SET Datum = ? WHERE ID = ?",
                               {ado::Value::DatumTijd(44561), ado::Value(id)}));
    EXPECT_EQ(1, THlvDataSet(4, "SELECT * FROM HlvProef" + SqlWhere(SqlEqDatum("Datum", "31122021")))
                     .GetRecordCount());

    // A value of 0 is written as NULL and not as day zero, so this routine cannot store 30-12-1899
    // at midnight.
    ASSERT_EQ(1, UpdateTabelDatumTijdOpID("HlvProef", "Datum", 0, id));
    EXPECT_TRUE(THlvDataSet(4, "SELECT Datum FROM HlvProef WHERE ID = ?", {ado::Value(id)})
                    .FieldByName("Datum")
                    .IsNull());
}

// Texts that try to break out of a literal or a pattern come back as the same data.
TEST_P(RowSets, HostileTextsRoundTripThroughLiteralsAndParameters)
{
    MaakProeftabel();
    // The last text is built with its length, 7, because a constructor that takes only the pointer
    // would stop at the NUL and leave "voor". The accented text is written as single bytes above
    // 0x7F.
    const std::string gevallen[] = {
        "'s-Hertogenbosch", "'t Hooft'", "''", "O'Brien", "100% zeker_niet", "a;DROP TABLE HlvProef;--",
        "C:\\map\\", "\\'", "vraag?", "Caf\xE9 \x80 \x93gebruik\x94", std::string("voor\0na", 7),
    };
    for (const std::string& tekst : gevallen) {
        SCOPED_TRACE(tekst);
        // Each text starts with an empty table; the counts of 2 below hold only for the two rows
        // of this pass.
        ExecSqlHeleTabel("DELETE FROM HlvProef");
        const bool nul = tekst.find('\0') != std::string::npos;
        // The fixture tells whether this engine can keep a NUL byte inside a text, which decides
        // which half of the loop body applies.
        const bool kanNul = verschillen_.bewaartNulInTekst;

        // As a bound parameter.
        const std::int64_t n = ExecSqlParams("INSERT INTO HlvProef (Naam, Aantal) VALUES (?, 1)", {tekst});
        // Through the literal routines.
        const bool ingevoegd = SqlInsert("HlvProef", {"Naam", "Aantal"}, {SqlTekst(tekst, 50), "2"});
        // An engine that cannot keep the NUL must refuse both routes. The count of 0 shows that no
        // shortened "voor" was stored either.
        if (nul && !kanNul) {
            EXPECT_EQ(-1, n);
            EXPECT_FALSE(ingevoegd);
            EXPECT_EQ(0, THlvDataSet(4, "SELECT * FROM HlvProef").GetRecordCount());
            continue;
        }
        ASSERT_EQ(1, n) << Module().LaatsteFout;
        ASSERT_TRUE(ingevoegd) << Module().LaatsteFout;
        // This changes only the literal's row, so Notitie is checked after Next and not on the
        // first row.
        ASSERT_EQ(1, UpdateTabelStr("HlvProef", "Notitie", tekst, SqlEqInt("Aantal", 2)));

        THlvDataSet alle(4, "SELECT Naam, Notitie FROM HlvProef ORDER BY Aantal");
        ASSERT_EQ(2, alle.GetRecordCount());
        EXPECT_EQ(tekst, alle.AsString("Naam"));
        alle.Next();
        EXPECT_EQ(tekst, alle.AsString("Naam"));
        EXPECT_EQ(tekst, alle.AsString("Notitie"));

        // Conditions find exactly these rows, and a pattern character matches only itself.
        EXPECT_EQ(2, THlvDataSet(4, "SELECT * FROM HlvProef" + SqlWhere(SqlEqStr("Naam", tekst, true)))
                         .GetRecordCount());
        EXPECT_EQ(2, THlvDataSet(4, "SELECT * FROM HlvProef" + SqlWhere(SqlLike("Naam", tekst))).GetRecordCount());
        // SqlQuotes yields only the inside of a literal and the caller writes the quotes around
        // it, whereas the result of SqlTekst is used above as a complete value.
        EXPECT_EQ(2, THlvDataSet(4, "SELECT * FROM HlvProef WHERE Naam = '" + SqlQuotes(tekst) + "'")
                         .GetRecordCount());
    }
    EXPECT_EQ(0, THlvDataSet(4, "SELECT * FROM HlvProef" + SqlWhere(SqlLike("Naam", "100%_"))).GetRecordCount());
}

// A long list read one row at a time gets the same rows, in the same order, with the same values as the full
// read: a long text followed by a short one, NULLs after texts, accents, blobs, dates and a column whose kind
// changes from row to row, all through the one row buffer the rows are read into.
TEST_P(RowSets, RowsReadOneAtATimeAreThoseOfTheFullRead)
{
    MaakProeftabel();
    // This text is 54 bytes, more than the 50 Naam is declared with; the insert works because the
    // declared width is not enforced.
    const std::string lang = "Een naam die langer is dan de ruimte in de waarde zelf";
    const std::vector<std::vector<ado::Value>> rijen = {
        {lang, 12.5, ado::Value::DatumTijd(44561.5), ado::Value::Blob(std::string("a\0b", 3)), 1, lang + lang},
        {"kort", ado::Value(), ado::Value(), ado::Value(), 2, "x"},
        {ado::Value(), -3.25, ado::Value::DatumTijd(44197), ado::Value::Blob(std::string(300, '\xFF')), 3, ado::Value()},
        {"Caf\xE9 \x80 \x93\x94", 0.0, ado::Value::DatumTijd(1.25), ado::Value::Blob("b"), 4, "\xEBn"},
    };
    for (const auto& rij : rijen)
        ASSERT_EQ(1, ExecSqlParams("INSERT INTO HlvProef (Naam, Bedrag, Datum, Data, Aantal, Notitie)"
                                   " VALUES (?, ?, ?, ?, ?, ?)",
                                   rij))
            << Module().LaatsteFout;
    // Rows come back with Aantal 4, 3, 2, 1. Getal is then 4, NULL, 2, NULL, and Wissel is NULL
    // three times, as row 3 has no name, and the long text last. A value left behind in the row
    // buffer would show up in one of them.
    const std::string sql = "SELECT Naam, Bedrag, Datum, Data, Aantal, Notitie,"
                            " CASE WHEN Aantal % 2 = 1 THEN Naam ELSE NULL END AS Wissel,"
                            " CASE WHEN Aantal % 2 = 0 THEN Aantal ELSE NULL END AS Getal"
                            " FROM HlvProef ORDER BY Aantal DESC";
    ado::Connection& v = *Module().Verbinding();
    const ado::QueryResult heel = v.Query(sql, {});
    ASSERT_EQ(4u, heel.rows.size());
    for (int ronde = 0; ronde < 2; ++ronde) { // the second time on the statement kept prepared
        std::vector<std::string> namen;
        std::vector<std::vector<ado::Value>> gelezen;
        v.QueryRows(
            sql, {},
            [&](const std::vector<ado::ResultColumn>& kolommen) {
                // The columns must be announced before the first row, so that a reader can set
                // itself up by name.
                EXPECT_TRUE(gelezen.empty());
                for (const ado::ResultColumn& k : kolommen)
                    namen.push_back(k.name);
            },
            [&](const std::vector<ado::Value>& rij) { gelezen.push_back(rij); });
        ASSERT_EQ(heel.columns.size(), namen.size());
        // Name k must be found at position k, which checks names and order at once.
        for (std::size_t k = 0; k < namen.size(); ++k)
            EXPECT_EQ(heel.ColumnIndex(namen[k]), static_cast<int>(k)) << namen[k];
        // ASSERT, because the loops below index both results with the same numbers.
        ASSERT_EQ(heel.rows.size(), gelezen.size());
        for (std::size_t r = 0; r < gelezen.size(); ++r)
            for (std::size_t k = 0; k < namen.size(); ++k) {
                SCOPED_TRACE("rij " + std::to_string(r) + " " + namen[k]);
                // EXPECT_TRUE reports only that the values differ; the comparisons of text and
                // bytes after it print what they were.
                EXPECT_TRUE(heel.rows[r][k] == gelezen[r][k]);
                EXPECT_EQ(heel.rows[r][k].AsText(), gelezen[r][k].AsText());
                EXPECT_EQ(heel.rows[r][k].AsBytes(), gelezen[r][k].AsBytes());
            }
    }

    // A failing reader ends the query; the statement is whole again for the next read.
    int gezien = 0;
    // The column callback may be left empty. The exception thrown on the second row must reach the
    // caller with its own type.
    EXPECT_THROW(v.QueryRows(sql, {}, {},
                             [&](const std::vector<ado::Value>&) {
                                 if (++gezien == 2)
                                     throw std::runtime_error("gestopt");
                             }),
                 std::runtime_error);
    // Two and no more: no row is delivered after the reader has thrown.
    EXPECT_EQ(2, gezien);
    int aantal = 0;
    // The same text is read again and must start at the first row, giving all 4 and not the 2 the
    // broken read had left.
    v.QueryRows(sql, {}, {}, [&](const std::vector<ado::Value>&) { ++aantal; });
    EXPECT_EQ(4, aantal);
}

// A value keeps every bit of what it was made of, also when copied and moved.
TEST(AdoValue, KeepsEveryBitOfItsNumberOrText)
{
    // One third has no exact binary form, so where long double is wider than double, a detour
    // through double would change the value.
    const long double derde = 1.0L / 3;
    // For each value the table holds the expected kind, number and whole number. The whole number
    // drops the fraction: 44561.75 gives 44561 and one third gives 0.
    const struct {
        ado::Value waarde;
        ado::Value::Kind soort;
        long double getal;
        std::int64_t geheel;
    } gevallen[] = {
        {ado::Value(derde), ado::Value::Kind::Float, derde, 0},
        {ado::Value(-std::numeric_limits<long double>::max()), ado::Value::Kind::Float,
         -std::numeric_limits<long double>::max(), std::numeric_limits<std::int64_t>::min()},
        {ado::Value(std::numeric_limits<long double>::denorm_min()), ado::Value::Kind::Float,
         std::numeric_limits<long double>::denorm_min(), 0},
        {ado::Value(std::numeric_limits<std::int64_t>::min()), ado::Value::Kind::Integer,
         static_cast<long double>(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::min()},
        {ado::Value(std::numeric_limits<std::int64_t>::max()), ado::Value::Kind::Integer,
         static_cast<long double>(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max()},
        {ado::Value::DatumTijd(44561.75), ado::Value::Kind::DateTime, 44561.75L, 44561},
        {ado::Value(std::string(40, '7')), ado::Value::Kind::Text, 7.777777777777777777e39L, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarde.AsText());
        ado::Value kopie = g.waarde;
        // After the move kopie is not used again. The loop checks the original as well, because
        // emptying its copy must not touch it.
        const ado::Value verplaatst = std::move(kopie);
        for (const ado::Value* v : {&g.waarde, &verplaatst}) {
            EXPECT_EQ(g.soort, v->kind());
            EXPECT_TRUE(*v == g.waarde);
            // For a text only the bytes are compared; the two numbers in its row of the table are
            // not used.
            if (g.soort == ado::Value::Kind::Text) {
                EXPECT_EQ(std::string(40, '7'), v->AsBytes());
                continue;
            }
            EXPECT_EQ(g.getal, v->AsFloat());
            // Floats of 1e18 and more are compared as floats only, so the whole number listed for
            // the largest negative value is not checked. The int64 limits are of kind Integer and
            // do go through the comparison.
            if (g.soort != ado::Value::Kind::Float || std::abs(g.getal) < 1e18L) {
                EXPECT_EQ(g.geheel, v->AsInteger());
            }
        }
    }
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows whether the sign was kept.
    EXPECT_TRUE(std::signbit(ado::Value(-0.0L).AsFloat()));
}

TEST_P(RowSets, AStatementRunInsideItsOwnReadGetsAStatementOfItsOwn)
{
    MaakProeftabel();
    for (const char* naam : {"A", "B", "C"})
        VoegToe(naam);
    ado::Connection& v = *Module().Verbinding();
    const std::string sql = "SELECT Naam FROM HlvProef WHERE Naam >= ? ORDER BY Naam";
    // The text is kept prepared; while the outer read holds it, the inner reads of the same text run on a
    // statement of their own, and afterwards the kept one serves again with the outer read's rows intact.
    std::vector<std::string> buiten, binnen;
    // The outer read gives A, B, C. For each row the inner read asks for names from that one on: A
    // gives A, B, C, then B gives B, C, then C gives C, which makes the six names expected in
    // binnen.
    v.QueryRows(sql, {ado::Value(std::string("A"))}, {}, [&](const std::vector<ado::Value>& rij) {
        buiten.push_back(rij[0].AsText());
        for (const auto& r : v.Query(sql, {rij[0]}).rows)
            binnen.push_back(r[0].AsText());
    });
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), buiten);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "B", "C", "C"}), binnen);
    EXPECT_EQ(2u, v.Query(sql, {ado::Value(std::string("B"))}).rows.size());
}

TEST_P(RowSets, RowCountIsThatOfTheStatementItself)
{
    MaakProeftabel();
    VoegToe("A");
    VoegToe("B");
    // This leaves a count of 2 on the connection, so a stale count would show up as 2 in the check
    // that follows.
    ASSERT_EQ(2, ExecSqlHeleTabel("UPDATE HlvProef SET Aantal = 1"));
    // A statement that changes no rows reports none, not the count of the statement before it.
    EXPECT_EQ(0, ExecSqlAantal("CREATE INDEX IX_HlvProef_Aantal ON HlvProef (Aantal)"));
    ASSERT_EQ(2, ExecSqlHeleTabel("UPDATE HlvProef SET Aantal = 2"));
    EXPECT_EQ(0, ExecSqlAantal("DROP INDEX IX_HlvProef_Aantal"));
}

TEST_P(RowSets, AStatementKeptPreparedFollowsTheTableAfterManyOtherStatementsAndAChange)
{
    MaakProeftabel();
    VoegToe("A");
    ado::Connection& v = *Module().Verbinding();
    const std::string lees = "SELECT * FROM HlvProef WHERE Naam = ?";
    // The first run gets the text prepared while the table still lacks the column Extra.
    ASSERT_EQ(1u, v.Query(lees, {ado::Value(std::string("A"))}).rows.size());
    // More texts run once than the connection keeps prepared, then a column added and a row with it.
    for (int i = 0; i < 100; ++i)
        v.Query("SELECT " + std::to_string(i) + " FROM HlvProef", {});
    ASSERT_TRUE(ExecSql("ALTER TABLE HlvProef ADD Extra" + SqlTypeInteger, false)) << Module().LaatsteFout;
    ExecSqlHeleTabel("UPDATE HlvProef SET Extra = 7");
    const ado::QueryResult r = v.Query(lees, {ado::Value(std::string("A"))});
    ASSERT_EQ(1u, r.rows.size());
    const int extra = r.ColumnIndex("Extra");
    // An absent column gives a negative index, which the cast below would turn into a huge
    // position.
    ASSERT_GE(extra, 0);
    EXPECT_EQ(7, r.rows[0][static_cast<std::size_t>(extra)].AsInteger());
}

TEST_P(RowSets, ColumnsOfAFileTableAreThoseOfTheEnginesCatalogueFunction)
{
    if (OpPostgres())
        GTEST_SKIP() << "the columns of a database file";
    Module();
    ado::Connection& c = *Module().Verbinding();
    // The name holds a quote and a blank, so it must be quoted wherever it enters a statement. The
    // key names Nr before Code, the reverse of the column order.
    c.Execute("CREATE TABLE \"O'Neill Lijst\" (Code TEXT(5) NOT NULL DEFAULT 'it''s', Nr INTEGER DEFAULT -1, "
              "Bedrag NUMERIC, PRIMARY KEY (Nr, Code))",
              {});
    const std::vector<ado::CatalogColumn> kolommen = c.Columns("o'neill LIJST");
    // The engine's own function gives the expected values, so the check holds for the SQLite in
    // use and not for a fixed list.
    const ado::QueryResult pragma =
        c.Query("SELECT name, type, \"notnull\", pk, dflt_value FROM pragma_table_info(?)", {"O'Neill Lijst"});
    ASSERT_EQ(3u, kolommen.size());
    ASSERT_EQ(pragma.rows.size(), kolommen.size());
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        const auto& rij = pragma.rows[i];
        EXPECT_EQ(rij[0].AsText(), kolommen[i].name);
        EXPECT_EQ(rij[1].AsText(), kolommen[i].typeName);
        EXPECT_EQ(rij[2].AsInteger() == 0, kolommen[i].nullable);
        // pk is the position within the key, counted from 1, and 0 outside it. Here Nr has 1 and
        // Code 2, so both count as primary key.
        EXPECT_EQ(rij[3].AsInteger() > 0, kolommen[i].primaryKey);
        EXPECT_EQ(rij[4].AsText(), kolommen[i].defaultValue);
    }
    // The default is kept as SQL text, with its quotes still around it and doubled inside, and not
    // as the value it's.
    EXPECT_EQ("'it''s'", kolommen[0].defaultValue);
    EXPECT_FALSE(kolommen[0].nullable);
    EXPECT_TRUE(kolommen[1].primaryKey);
    EXPECT_TRUE(c.Columns("Afwezig").empty());
}

TEST_P(RowSets, HasColumnsFindsNamesWithoutRegardToCaseAndSeesAnotherConnectionsChange)
{
    MaakProeftabel();
    ado::Connection& c = *Module().Verbinding();
    const std::string tabel = c.FindTable("HlvProef");
    // The row id is not a column of its own; a name outside plain ASCII is compared as well.
    ASSERT_TRUE(ExecSql("ALTER TABLE HlvProef ADD \xC9\xE9n" + SqlTypeInteger, false)) << Module().LaatsteFout;
    // Names are compared whole: " Naam" with a blank in front is not found, and an empty name
    // gives false instead of an error.
    EXPECT_EQ((std::vector<bool>{true, true, false, false, false, true, false}),
              c.HasColumns(tabel, {"naam", "BEDRAG", "Afwezig", "rowid", " Naam", "\xC9\xE9n", ""}));
    // An unknown table answers false for the names asked and does not throw.
    EXPECT_EQ((std::vector<bool>{false}), c.HasColumns("HlvAfwezig", {"Naam"}));

    // Asked once while the column is absent. If the answer were remembered without a look at the
    // schema, the question after the other connection's change would still say no.
    c.HasColumns(tabel, {"Nieuw"});
    auto ander = Module().OpenEigenVerbinding();
    ander->Execute("ALTER TABLE " + tabel + " ADD Nieuw" + SqlTypeInteger, {});
    EXPECT_EQ((std::vector<bool>{true}), c.HasColumns(tabel, {"nieuw"}));
}

TEST_P(RowSets, FailedStatementInATransactionUndoesOnlyItself)
{
    MaakProeftabel();
    THlvDataModule& m = Module();
    m.BeginTransaction();
    // PostgreSQL refuses all further work in a transaction after an error unless it goes back to a
    // savepoint. The insert after this one succeeds only if the failed statement was undone by
    // itself.
    EXPECT_EQ(-1, ExecSqlAantal("INSERT INTO HlvProef (Bestaatniet) VALUES (1)"));
    EXPECT_EQ(1, ExecSqlAantal("INSERT INTO HlvProef (Naam) VALUES ('na de fout')"));
    m.EndTransaction();
    EXPECT_EQ(1, THlvDataSet(4, "SELECT * FROM HlvProef").GetRecordCount());
}

TEST_P(RowSets, ExecutorsReportFailuresAndLogTheirStatements)
{
    MaakProeftabel();
    THlvDataModule& m = Module();
    m.ZetModuleLog(true);
    ASSERT_TRUE(m.ModuleLogAan());

    // Changing no rows is not a failure: the result is 0, while a failed statement gives -1.
    EXPECT_EQ(0, ExecSqlAantal("UPDATE HlvProef SET Aantal = 1 WHERE ID = -5"));
    EXPECT_FALSE(ExecSql("SELECT * FROM Ontbrekend", false));
    EXPECT_FALSE(m.LaatsteFout.empty());
    EXPECT_TRUE(scherm_->Meldingen().empty()); // only logged

    // The second argument decides whether a failure is also shown to the user; with false it is
    // left in LaatsteFout and the log.
    EXPECT_FALSE(ExecSql("DELETE FROM Ontbrekend", true));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ(mtError, scherm_->Meldingen()[0].dialoogSoort);
    m.ZetModuleLog(false);
    ExecSqlAantal("UPDATE HlvProef SET Aantal = 2 WHERE ID = -6");
    module_.reset(); // closes the log

    std::ifstream log(GetInstellingenMap() + GetProgrammaNaam() +
                      "_dataModule.log");
    std::vector<std::string> regels;
    // getline removes only the line feed, so the carriage return is cut off here. Without one,
    // find gives npos and substr keeps the whole line.
    for (std::string r; std::getline(log, r);)
        regels.push_back(r.substr(0, r.find('\r')));
    ASSERT_GE(regels.size(), 9u);
    // Only the first ten characters are compared, because the time in a fresh head line has moved
    // on since the log was opened.
    EXPECT_EQ(MaakLogKop().substr(0, 10), regels[0].substr(0, 10)); // the date of the head line
    EXPECT_EQ("UPDATE HlvProef SET Aantal = 1 WHERE ID = -5", regels[1]);
    // The number in front of the dashes is the count of changed rows, here the 0 of the first
    // UPDATE.
    EXPECT_EQ("0-------------------------------", regels[2]);
    EXPECT_EQ("SELECT * FROM Ontbrekend", regels[4]);
    // Then the engine's message, which may take several lines, and the closing line.
    EXPECT_GE(QString::fromStdString(regels[5]).toLower().indexOf("ontbrekend"), 0);
    EXPECT_NE(regels.end(), std::find(regels.begin() + 6, regels.end(), "-------------------------------"));
    for (const std::string& r : regels)
        EXPECT_EQ(std::string::npos, r.find("Aantal = 2")); // nothing after the log was switched off
}

TEST_P(RowSets, CatalogueListsTablesColumnsIndexesAndKeys)
{
    MaakProeftabel();
    ASSERT_TRUE(ExecSql("CREATE TABLE HlvKind (ID" + SqlTypeAutoNummer + ", ProefID" + SqlTypeInteger +
                            " NOT NULL, CONSTRAINT FK_HlvKindProefID FOREIGN KEY (ProefID) REFERENCES HlvProef(ID))",
                        false))
        << Module().LaatsteFout;
    ASSERT_TRUE(ExecSql("CREATE INDEX IX_HlvKind_ProefID ON HlvKind (ProefID)", false));
    ado::Connection& c = *Module().Verbinding();
    EXPECT_FALSE(c.FindTable("HLVKIND").empty());
    EXPECT_TRUE(c.FindTable("HlvAfwezig").empty());
    const auto kolommen = c.Columns(c.FindTable("HlvKind"));
    ASSERT_EQ(2u, kolommen.size());
    EXPECT_FALSE(kolommen[1].nullable);
    bool index = false;
    // The index is sought by its column and not by its name. Lower case makes it hold for both
    // engines, as PostgreSQL folds unquoted names.
    for (const auto& ix : c.Indexes(c.FindTable("HlvKind")))
        index = index || (ix.columns.size() == 1 && QString::fromStdString(ix.columns[0]).toLower() == "proefid" &&
                          !ix.primaryKey);
    EXPECT_TRUE(index);
    const auto fks = c.ForeignKeys(c.FindTable("HlvKind"));
    ASSERT_EQ(1u, fks.size());
    EXPECT_EQ("hlvproef", QString::fromStdString(fks[0].referencedTable).toLower().toStdString());

    // Foreign keys are enforced, and the database file runs with its write-ahead log.
    EXPECT_EQ(-1, ExecSqlAantal("INSERT INTO HlvKind (ProefID) VALUES (999)"));
    if (!OpPostgres()) {
        EXPECT_EQ("wal", c.Query("PRAGMA journal_mode", {}).rows[0][0].AsText());
    }

    // A thread that queries on its own gets a connection of its own to the same database.
    auto eigen = Module().OpenEigenVerbinding();
    // Two different objects that both see HlvKind: a separate connection, yet to the same
    // database.
    EXPECT_NE(Module().Verbinding(), eigen.get());
    EXPECT_FALSE(eigen->FindTable("HlvKind").empty());
}

// Registers the TEST_P cases above for both engines; googletest runs none of them without such a
// registration.
HALVORIN_BEIDE_ENGINES(RowSets);

} // namespace
} // namespace halvorin::testing

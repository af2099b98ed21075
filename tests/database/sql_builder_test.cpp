// The SQL text builder: its texts in both dialects, and the statements it builds run on their engines.

#include "database_fixture.h"

#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/accents.h"
#include "database/sql_statements.h"

#include "foundation/settings_folders.h"

#include <filesystem>
#include <stdexcept>

namespace halvorin::testing {
namespace {

// A module without a connection, set to one provider, so that the builder writes that provider's dialect.
class Dialect {
public:
    explicit Dialect(int provider)
    {
        module_.ConStrInfo().ProviderType = provider;
        ZetSqlTypen(provider);
    }

private:
    THlvDataModule module_;
};

struct TekstGeval {
    const char* naam;
    std::string (*maak)();
    std::string sqlite;   // provider 0
    std::string postgres; // provider 1
};

const TekstGeval kGevallen[] = {
    {"empty integer condition drops out", [] { return SqlAnd({SqlEqInt("KlantID", 5), SqlEqInt("Jaar", 0)}); },
     "(KlantID = 5)", "(KlantID = 5)"},
    {"two conditions in brackets",
     [] { return SqlAnd({SqlEqInt("KlantID", 5), "", SqlEqInt("Jaar", 2021)}); },
     "((KlantID = 5) AND (Jaar = 2021))\r\n", "((KlantID = 5) AND (Jaar = 2021))\r\n"},
    {"or", [] { return SqlOr({SqlNeInt("A", 1), SqlCompareInt("B", ">", 2)}); }, "((A <> 1) OR (B > 2))\r\n",
     "((A <> 1) OR (B > 2))\r\n"},
    {"where", [] { return SqlWhere("(A = 1)") + SqlWhere(""); }, "\r\n WHERE (A = 1)", "\r\n WHERE (A = 1)"},
    {"order by", [] { return SqlOrderBy("Naam") + SqlOrderBy(""); }, "\r\n ORDER BY Naam", "\r\n ORDER BY Naam"},
    {"field lists", [] { return SqlFieldList3("T", {"A", "B"}, "U", {}, "V", {"C"}); }, "T.A, T.B, V.C",
     "T.A, T.B, V.C"},
    {"join", [] { return SqlJoin("A", 1, "B", "A.ID = B.AID"); }, " (A LEFT OUTER JOIN B ON A.ID = B.AID) \r\n",
     " (A LEFT OUTER JOIN B ON A.ID = B.AID) \r\n"},
    {"string condition quoted",
     [] { return SqlEqStr("Naam", "O'Brien", true) + SqlNeStr("Naam", "", true); }, "(Naam = 'O''Brien')",
     "(Naam = 'O''Brien')"},
    {"string condition unquoted", [] { return SqlCompareStr("A.X", ">=", "B.Y", false); }, "(A.X >= B.Y)",
     "(A.X >= B.Y)"},
    {"flag", [] { return SqlEqBool("Vlag", true) + SqlEqBool("Vlag", false); }, "(Vlag = TRUE)(Vlag = FALSE)",
     "(Vlag = 1)(Vlag = 0)"},
    {"boolean literal", [] { return SqlBoolean(true) + SqlBoolean(false); }, "TRUEFALSE", "10"},
    {"like begins with", [] { return SqlLike("Naam", "ab"); }, "(Naam LIKE 'ab%')", "(Naam ILIKE 'ab%')"},
    {"like contains", [] { return SqlLike("Naam", "O'B"); }, "(Naam LIKE '%O''B%')", "(Naam ILIKE '%O''B%')"},
    {"like escapes its pattern characters", [] { return SqlLike("Naam", "5%"); },
     "(Naam LIKE '5\\%%' ESCAPE '\\')", "(Naam ILIKE '5\\%%' ESCAPE '\\')"},
    {"empty in list", [] { return SqlIn("ID", "") + "|" + SqlInInts("ID", {}); }, " FALSE | FALSE ",
     " FALSE | FALSE "},
    {"in list", [] { return SqlInInts("ID", {1, 22, 3}); }, "ID IN (1,22,3) \r\n", "ID IN (1,22,3) \r\n"},
    {"set list", [] { return SqlSetList(std::bitset<256>().set(7).set(1).set(255)); }, "1,7,255", "1,7,255"},
    {"flag filter", [] { return SqlFlagFilter(false) + "|" + SqlFlagFilter(true); }, "(Flag <> 0)|",
     "(Flag <> 0)|"},
    {"int64", [] { return SqlInt64(false, 0) + "|" + SqlInt64(true, 0) + "|" + SqlInt64(false, -9000000000); },
     "|0|-9000000000", "|0|-9000000000"},
    {"text keeps its own leading and trailing quotes", [] { return SqlTekst("'s-Hertogenbosch", 255); },
     "'''s-Hertogenbosch'", "'''s-Hertogenbosch'"},
    {"text of quotes only", [] { return SqlTekst("''", 255); }, "''''''", "''''''"},
    {"text cut to n", [] { return SqlTekst("abcdef", 3) + "|" + SqlTekst("", 3); }, "'abc'|", "'abc'|"},
    {"date text", [] { return SqlDatum("31122021"); }, "'2021-12-31 00:00:00'", "'20211231'"},
    {"date value", [] { return SqlDatumWaarde(44561.75); }, "'2021-12-31 00:00:00'", "'20211231'"},
    {"date conditions", [] { return SqlTussenDatums("D", "01012021", "31122021"); },
     "((D >= '2021-01-01 00:00:00') AND (D <= '2021-12-31 00:00:00'))\r\n",
     "((D >= '20210101') AND (D <= '20211231'))\r\n"},
    {"date-time keeps its seconds", [] { return SqlDatumTijd(44561.5 + 1.0 / 86400); },
     " DATETIME('2021-12-31 12:00:01') ", " CAST('2021-12-31 12:00:01' AS TIMESTAMP) "},
    {"no date-time is NULL", [] { return SqlDatumTijd(0) + "|" + SqlDatumTijdWaarde(0) + "|" + SqlDatumTijdTekst(""); },
     " NULL ||", " NULL ||"},
    {"concatenated fields", [] { return ConcatFields("A = 1", "'x'", "'y'", "K"); }, " IIF(A = 1, 'x', 'y') as K",
     " CASE WHEN (A = 1) THEN 'x'\r\n ELSE 'y' END as K"},
    {"text column type", [] { return SqlVarChar(50); }, " TEXT(50) COLLATE NOCASE ", " CITEXT "},
    {"longest text", [] { return std::to_string(MaxTekstLengte()); }, "255", "4000"},
    {"autonumber", [] { return SqlTypeAutoNummer; }, " INTEGER PRIMARY KEY AUTOINCREMENT ",
     " INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY "},
    {"other type words",
     [] { return SqlTypeInteger + SqlTypeBoolean + SqlTypeBlob + SqlTypeValuta + SqlTypeDatumTijd; },
     " INTEGER  BOOLEAN  BLOB  NUMERIC  DATETIME ", " INTEGER  SMALLINT  BYTEA  NUMERIC(19,4)  TIMESTAMP "},
};

TEST(SqlBuilderTexts, EachRoutineWritesItsDialect)
{
    for (int provider : {0, 1}) {
        Dialect dialect(provider);
        for (const TekstGeval& g : kGevallen) {
            SCOPED_TRACE(std::string(g.naam) + " / provider " + std::to_string(provider));
            EXPECT_EQ(provider == 0 ? g.sqlite : g.postgres, g.maak());
        }
    }
}

TEST(SqlBuilderTexts, RefusalsOfBadCalls)
{
    Dialect dialect(2);
    EXPECT_THROW(ConcatFields("a", "b", "c", "d"), std::runtime_error);
    EXPECT_THROW(UpdateTabel("T", "A", "1", ""), std::invalid_argument);
    EXPECT_THROW(SqlInsert("T", {"A", "B"}, {"1"}), std::invalid_argument);
    EXPECT_EQ(0, UpdateTabelIntOpID("T", "A", 1, 0)); // ID 0 sends nothing
    EXPECT_EQ(0, VerwijderRecords("T", "A", 0));
}

TEST(SqlBuilderTexts, VersionCheck)
{
    QTemporaryDir map;
    setenv("XDG_DATA_HOME", map.path().toStdString().c_str(), 1);
    std::filesystem::create_directories(GetInstellingenMap());
    ScopedRecordingInteraction scherm;
    const struct {
        const char* versie;
        bool goed;
    } gevallen[] = {{"2.5", true}, {"2.1", false}, {"1.9", false}, {"6.0", true}, {"2,8", true}, {"10.0", true}};
    for (const auto& g : gevallen)
        EXPECT_EQ(g.goed, VersieMinimaal(g.versie, 2, 5)) << g.versie;
    EXPECT_TRUE(scherm->Meldingen().empty());
    EXPECT_FALSE(VersieMinimaal("geen", 2, 5));
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("Foutief versienummer: \"geen\"", scherm->Meldingen()[0].tekst);
}

// The statements the builder makes run on their engine.
class SqlBuilderOnEngine : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Module();
        ASSERT_TRUE(ExecSql("CREATE TABLE HlvKlanten (ID" + SqlTypeAutoNummer + ", Naam" + SqlVarChar(50) +
                                ", Flag" + SqlTypeInteger + ", Actief" + SqlTypeBoolean + ", Saldo" +
                                SqlTypeValuta + ", Datum" + SqlTypeDatumTijd + ", Foto" + SqlTypeBlob + ")",
                            false))
            << Module().LaatsteFout;
        ASSERT_TRUE(ExecSql("CREATE TABLE HlvBedrijven (ID" + SqlTypeAutoNummer + ", KlantID" + SqlTypeInteger +
                                ", Rechtsvorm" + SqlVarChar(20) + ")",
                            false));
    }

    int Tel(const std::string& conditie)
    {
        return THlvDataSet(3, "SELECT * FROM HlvKlanten" + SqlWhere(conditie)).GetRecordCount();
    }
};

TEST_P(SqlBuilderOnEngine, InsertLeavesOutEmptyValuesAndConditionsSelect)
{
    ASSERT_TRUE(SqlInsert("HlvKlanten", {"Naam", "Flag", "Actief", "Saldo", "Datum"},
                          {SqlTekst("Jansen", 50), SqlInt64(true, 1), SqlBoolean(true), "12.5",
                           SqlDatumTijdTekst("31122021")}));
    ASSERT_TRUE(SqlInsert("HlvKlanten", {"Naam", "Flag", "Actief", "Datum"},
                          {SqlTekst("Pieters", 50), SqlInt64(true, 0), SqlBoolean(false), SqlDatumTijdWaarde(0)}));
    THlvDataSet tweede(4, "SELECT Datum, Saldo FROM HlvKlanten" + SqlWhere(SqlEqStr("Naam", "pieters", true)));
    EXPECT_TRUE(tweede.FieldByName("Datum").IsNull());
    EXPECT_TRUE(tweede.FieldByName("Saldo").IsNull());

    EXPECT_EQ(1, Tel(SqlAnd({SqlFlagFilter(false), SqlEqBool("Actief", true)})));
    EXPECT_EQ(1, Tel(SqlEqBool("Actief", false)));
    EXPECT_EQ(0, Tel(SqlIn("ID", "")));
    EXPECT_EQ(2, Tel(SqlInInts("ID", {1, 2, 3})));
    EXPECT_EQ(1, Tel(SqlEqDatum("Datum", "31122021")));
    EXPECT_EQ(1, Tel(SqlTussenDatums("Datum", "01012021", "31122021")));
    EXPECT_EQ(1, Tel(SqlLtDate("Datum", 44562)));
    EXPECT_EQ(0, Tel(SqlGtDate("Datum", 44561)));
    EXPECT_EQ(1, Tel(SqlLike("Naam", "ja")));  // begins with
    EXPECT_EQ(0, Tel(SqlLike("Naam", "an")));
    EXPECT_EQ(1, Tel(SqlLike("Naam", "ETE"))); // contains

    THlvDataSet samen(4, "SELECT Naam," + ConcatFields("Actief = " + SqlBoolean(true), "'ja'", "'nee'", "Status") +
                             " FROM HlvKlanten" + SqlOrderBy("Naam"));
    EXPECT_EQ("ja", samen.AsString("Status"));
}

TEST_P(SqlBuilderOnEngine, InsertWithoutValuesFailsAndIsShown)
{
    EXPECT_FALSE(SqlInsert("HlvKlanten", {"Naam"}, {""}));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ(mtError, scherm_->Meldingen()[0].dialoogSoort);
}

TEST_P(SqlBuilderOnEngine, UpdatesChangeTheRightRows)
{
    for (const char* naam : {"A", "B", "C"})
        ASSERT_TRUE(SqlInsert("HlvKlanten", {"Naam", "Flag"}, {SqlTekst(naam, 50), "1"}));
    ASSERT_TRUE(SqlInsert("HlvBedrijven", {"KlantID", "Rechtsvorm"}, {"2", SqlTekst("BV", 20)}));

    // Each join kind with its field list runs: three clients, one with a company.
    const int rijenPerSoort[4] = {1, 3, 1, 3};
    for (int soort = 0; soort < 4; ++soort) {
        const std::string sql =
            "SELECT " + SqlFieldList2("HlvKlanten", {"ID", "Naam"}, "HlvBedrijven", {"Rechtsvorm"}) + " FROM" +
            SqlJoin("HlvKlanten", soort, "HlvBedrijven", "HlvKlanten.ID = HlvBedrijven.KlantID") +
            SqlOrderBy("HlvKlanten.Naam");
        EXPECT_EQ(rijenPerSoort[soort], THlvDataSet(3, sql).GetRecordCount()) << sql;
    }

    EXPECT_EQ(1, UpdateTabelStrOpID("HlvKlanten", "Naam", "A2", 1));
    EXPECT_EQ(1, UpdateTabelBoolOpID("HlvKlanten", "Actief", true, 1));
    EXPECT_EQ(1, UpdateTabelNull("HlvKlanten", "Flag", SqlEqInt("ID", 3)));
    EXPECT_EQ(-1, UpdateTabel("HlvKlanten", "Onbekend", "1", SqlEqInt("ID", 1)));
    EXPECT_TRUE(SqlUpdate("HlvKlanten", "Saldo = 5", SqlEqStr("Naam", "B", true)));

    // Only the client with a company is changed, not every row of the target.
    EXPECT_TRUE(SqlUpdateJoin("HlvKlanten", std::string("HlvKlanten") + SqlJoinWoorden[0] + "HlvBedrijven",
                              "HlvKlanten.ID = HlvBedrijven.KlantID", "Flag = 9",
                              SqlEqStr("HlvBedrijven.Rechtsvorm", "BV", true), true))
        << Module().LaatsteFout;
    EXPECT_EQ(1, Tel(SqlEqInt("Flag", 9)));
    EXPECT_EQ(1, Tel(SqlAnd({SqlEqInt("Flag", 9), SqlEqStr("Naam", "B", true)})));

    EXPECT_EQ(1, VerwijderRecords("HlvKlanten", "ID", 3));
    EXPECT_EQ(2, Tel(""));
    EXPECT_THROW(VerwijderRecords("HlvAfwezig", "ID", 1), std::runtime_error);
}

HALVORIN_BEIDE_ENGINES(SqlBuilderOnEngine);

// The search condition folds the column on the engine exactly as the program folds the typed text: every
// character from 0x80 up that the code page defines becomes what RemoveAccents makes of it, so a name with any
// of them finds itself typed with or without its accents, and a text never matches more than it should.
TEST_P(SqlBuilderOnEngine, TheSearchFormOfAColumnIsTheProgramsFoldOnBothEngines)
{
    std::string alle;
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            alle += static_cast<char>(b);
    const std::string namen[] = {"\xC7" "a Va Fa\xE7" "ades \x80 B.V.", "M\xFCller", "\xD6lm\xFChle", "x" + alle + "y",
                                 "Pi\\eter 100%"};
    for (const std::string& naam : namen)
        ASSERT_TRUE(SqlInsert("HlvKlanten", {"Naam", "Flag"}, {SqlTekst(naam, 255), "1"}));
    // What the engine makes of each name is the program's fold of it.
    const auto rijen = Module().Verbinding()->Query(
        "SELECT " + TekstGevouwen(HuidigDialect(), "Naam") + " FROM HlvKlanten ORDER BY ID", {}).rows;
    ASSERT_EQ(std::size(namen), rijen.size());
    for (std::size_t i = 0; i < rijen.size(); ++i)
        EXPECT_EQ(ZoekVorm(namen[i]), rijen[i][0].AsText()) << i;

    const auto tel = [](const std::string& tekst) {
        std::vector<ado::Value> parameters;
        return THlvDataSet(3, "SELECT * FROM HlvKlanten" + SqlWhere(SqlZoekParam("Naam", tekst, parameters)),
                           parameters)
            .GetRecordCount();
    };
    const struct {
        const char* tekst;
        int aantal;
    } gevallen[] = {
        {"\xE7" "a va", 1}, {"CA VA", 1}, {"muller", 1}, {"M\xDCLLER", 1}, {"\xF6lm", 1}, {"olm", 1},
        {"i\\e", 1},       {"00%", 1},   {"_", 0},      {"' OR 1=1 --", 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(g.aantal, tel(g.tekst));
    }
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

// Typed values reach the engine only as parameters: quotes, "%" and "_" in them match only themselves.
TEST_P(SqlBuilderOnEngine, ParameterFormsBindTheValue)
{
    for (const char* naam : {"Jansen", "O'Brien", "100% zeker", "A_B", "AxB", "Pi\\eter"})
        ASSERT_TRUE(SqlInsert("HlvKlanten", {"Naam", "Flag"}, {SqlTekst(naam, 50), "1"}));
    auto tel = [](const std::string& conditie, const std::vector<ado::Value>& parameters) {
        return THlvDataSet(3, "SELECT * FROM HlvKlanten" + SqlWhere(conditie), parameters).GetRecordCount();
    };
    const struct {
        const char* waarde;
        bool like;
        int aantal;
    } gevallen[] = {
        {"O'Brien", false, 1}, {"x' OR '1'='1", false, 0}, {"Jan", true, 1},   {"an", true, 0},
        {"ans", true, 1},      {"0% z", true, 1},           {"A_B", true, 1},   {"_", true, 0},
        {"%", true, 0},        {"i\\e", true, 1},           {"' OR 1=1 --", true, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarde);
        std::vector<ado::Value> parameters;
        const std::string conditie = g.like ? SqlLikeParam("Naam", g.waarde, parameters)
                                            : SqlEqStrParam("Naam", g.waarde, parameters);
        EXPECT_EQ(std::string::npos, conditie.find(g.waarde));
        ASSERT_EQ(1u, parameters.size());
        EXPECT_EQ(g.aantal, tel(conditie, parameters));
    }
    std::vector<ado::Value> geen;
    EXPECT_EQ("", SqlLikeParam("Naam", "", geen) + SqlEqStrParam("Naam", "", geen));
    EXPECT_TRUE(geen.empty());
    // The condition joins others and keeps its parameter.
    std::vector<ado::Value> p;
    EXPECT_EQ(1, tel(SqlAnd({SqlEqInt("Flag", 1), SqlLikeParam("Naam", "Brien", p)}), p));
}

} // namespace
} // namespace halvorin::testing

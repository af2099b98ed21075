// The code tables of the office database filled from the program's constant tables, their lookups, the
// filing-medium choice, the VAT year and the first year, on both engines.

#include "database/office_database_fixture.h"

#include "database/code_table_fills.h"
#include "database/filing_medium_choice.h"
#include "database/queries.h"
#include "database/users.h"
#include "database/vat_year.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

// Checks the code tables and the small lookups around them against a live office database. Each
// test first calls KantoorDatabase(), then usually disturbs or adds rows with raw SQL, calls the
// function under test, and judges the outcome from its return value or by counting rows with
// Aantal. The fill tests depend on the tables already being filled by that first call. Where a
// transaction could be left open, the test also reads the data module's nesting level.
class CodeTabelTest : public KantoorDatabaseTest {};

TEST_P(CodeTabelTest, FillsGiveTheBuiltInRowsAndRepeatWithoutChange)
{
    KantoorDatabase();  // fills every code table once
    VulAlleCodeTabellen();
    EXPECT_EQ(Aantal("HlvPeriode"), 55);
    EXPECT_EQ(Aantal("HlvTaakCode"), 10);
    EXPECT_EQ(Aantal("HlvBelastingMiddel"), 14);
    EXPECT_EQ(Aantal("HlvBezwaarBeroepCode"), 4);
    EXPECT_EQ(Aantal("HlvStatusCode"), 80);
    EXPECT_EQ(Aantal("HlvAanslagCode"), 23);

    // An edited text gets the built-in text back; the lookups read the tables.
    Sql("UPDATE HlvAanslagCode SET Omschrijving = 'x' WHERE Code = 'VRL'");
    // TaakCode becomes 200 so that reading 400 back proves the fill restores the number as well as
    // the text.
    Sql("UPDATE HlvStatusCode SET Omschrijving = 'x', TaakCode = 200 WHERE Code = 3300");
    VulAanslagCodes();
    VulStatusCodes();
    EXPECT_EQ(Aantal("HlvAanslagCode", "Code = 'VRL' AND Omschrijving = 'Voorlopige aanslag'"), 1);
    EXPECT_EQ(GetStatusOmschrijving(3300), "Aangifte invoeren afgerond");
    EXPECT_EQ(GetTaakCodeVanStatus(3300), 400);
    // A status that is not in the table still gets a task code, 100, while its description is
    // empty.
    EXPECT_EQ(GetTaakCodeVanStatus(1234), 100);
    EXPECT_EQ(GetStatusOmschrijving(1234), "");
    EXPECT_EQ(GetPeriodeOmschrijving(40), "Geheel jaar");
    EXPECT_EQ(GetPeriodeOmschrijving(0), "");
    EXPECT_EQ(GetCodeOmschrijving(4, "HlvBelastingMiddel"), "Vennootschapbelasting");
    EXPECT_EQ(Aantal("HlvBelastingMiddel", "Code = 4 AND Afkorting = 'VpB'"), 1);
    THlvAdoQuery q(4);
    EXPECT_TRUE(SelectAanslagCode(q, "CALC"));
    // The apostrophe would end a text literal if it were pasted into the SQL unescaped; the lookup
    // must answer false, not throw.
    EXPECT_FALSE(SelectAanslagCode(q, "O'Neill"));
}

TEST_P(CodeTabelTest, AFillFindsACodeAsTheEngineComparesItAndMendsMissingRowsAndFields)
{
    THlvDataModule& m = KantoorDatabase();
    // The engine finds a text code without regard to case: the row under its other spelling gets the text.
    Sql("DELETE FROM HlvAanslagCode WHERE Code = 'VRL'");
    // A case-sensitive match would miss this row and try to add 'VRL' beside it; the count must
    // stay 23 and no 'x' may remain.
    Sql("INSERT INTO HlvAanslagCode (Code, Omschrijving) VALUES ('vrl', 'x')");
    // In SQL, NULL <> 'text' is not true, so a fill that looked for changed rows with a plain
    // comparison would pass over this one.
    Sql("UPDATE HlvAanslagCode SET Omschrijving = NULL WHERE Code = 'VTG'");
    Sql("UPDATE HlvBelastingMiddel SET Afkorting = NULL WHERE Code = 4");
    Sql("DELETE FROM HlvStatusCode WHERE Code = 1000");
    VulAlleCodeTabellen();
    EXPECT_EQ(Aantal("HlvAanslagCode"), 23);
    EXPECT_EQ(Aantal("HlvAanslagCode", "Omschrijving = 'x'"), 0);
    EXPECT_EQ(Aantal("HlvAanslagCode", "Code = 'VTG' AND Omschrijving = 'Voorlopige teruggaaf'"), 1);
    EXPECT_EQ(Aantal("HlvBelastingMiddel", "Code = 4 AND Afkorting = 'VpB'"), 1);
    EXPECT_EQ(Aantal("HlvStatusCode", "Code = 1000 AND Omschrijving = 'Nieuw aangemaakt' AND TaakCode = 300"), 1);
    EXPECT_EQ(Aantal("HlvStatusCode"), 80);
    EXPECT_EQ(m.TransActionlevel, 0);
}

TEST_P(CodeTabelTest, AFailingFillLeavesTheTableAsItWas)
{
    THlvDataModule& m = KantoorDatabase();
    // The trigger fires on inserts only, so the table is emptied to make the fill insert every
    // stage again.
    Sql("DELETE FROM HlvBezwaarBeroepCode");
    // The last stage is refused by the table: the three before it must not stay.
    if (OpPostgres()) {
        Sql("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN IF NEW.Code = 90 THEN RAISE EXCEPTION 'nee'; "
            "END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Sql("CREATE TRIGGER weiger BEFORE INSERT ON HlvBezwaarBeroepCode FOR EACH ROW EXECUTE FUNCTION weiger()");
    } else {
        // In SQLite, ABORT undoes only the failing statement, so earlier inserts disappear only if
        // the fill rolls back its own transaction.
        Sql("CREATE TRIGGER weiger BEFORE INSERT ON HlvBezwaarBeroepCode WHEN NEW.Code = 90 BEGIN SELECT "
            "RAISE(ABORT, 'nee'); END");
    }
    EXPECT_ANY_THROW(VulBezwaarBeroepCodes());
    EXPECT_EQ(Aantal("HlvBezwaarBeroepCode"), 0);
    EXPECT_EQ(m.TransActionlevel, 0);
}

TEST_P(CodeTabelTest, FilingMediumIsChosenByItsText)
{
    KantoorDatabase();
    std::string gekozen;
    // The answer is an index into the lines shown: with g and a left out, 2 is 'd' and 0 is 'e'.
    scherm_->ZetKeuze(2);
    KiesVerzendMedium("d", "ga", gekozen);
    const auto& v = scherm_->Vastgelegd();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].tekst, "Wijze van verzenden");
    EXPECT_FALSE(v[0].vlag);
    ASSERT_GE(v[0].regels.size(), 3u);
    EXPECT_EQ(v[0].regels[0], "Elektronisch (BAPI certificaten)");  // g and a left out
    EXPECT_EQ(v[0].getal, 2);  // 'd' preselected
    EXPECT_EQ(gekozen, "d");
    scherm_->ZetKeuze(0);
    KiesVerzendMedium("d", "ga", gekozen);
    EXPECT_EQ(gekozen, "e");
    // With -1 no line is picked, and the current medium 'w' replaces the 'e' left in gekozen by
    // the previous call.
    scherm_->ZetKeuze(-1);
    KiesVerzendMedium("w", "", gekozen);
    EXPECT_EQ(gekozen, "w");
}

TEST_P(CodeTabelTest, VatYear)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // The row count doubles as the client's number, which holds only while this is the sole client
    // and numbering starts at 1.
    const auto klant = static_cast<std::int32_t>(Aantal("HlvKlanten"));
    THlvBtwJaarRec rec;
    rec.KlantID = klant;
    rec.Jaar = 2021;
    rec.HuidigeBTWperiode = 77;  // no period
    rec.LaatsteBTWperiode = 21;
    rec.LaatsteBTWdatum = 44300;
    BergBtwJaar(rec);
    // The store also corrects the caller's record: it assigns the sub-number, turns period 77 into
    // 40 and clears Nieuw.
    EXPECT_EQ(rec.SubNummer, 1);
    EXPECT_EQ(rec.HuidigeBTWperiode, 40);
    EXPECT_FALSE(rec.Nieuw);

    THlvBtwJaarRec gelezen;
    ASSERT_TRUE(GetBtwJaar(klant, 2021, 0, gelezen));  // sub-number 0 is 1
    EXPECT_EQ(gelezen.HuidigeBTWperiode, 40);
    EXPECT_EQ(gelezen.LaatsteBTWperiode, 21);
    EXPECT_EQ(gelezen.LaatsteICPperiode, 0);
    EXPECT_NEAR(gelezen.LaatsteBTWdatum, 44300, 1e-6);
    EXPECT_TRUE(BestaatBtwJaar(klant, 2021, 0));
    EXPECT_FALSE(BestaatBtwJaar(klant, 2021, 2));
    // Client 0 gives false even with year 0, whereas an existing client with year 0 throws.
    EXPECT_FALSE(BestaatBtwJaar(0, 0, 0));
    try {
        BestaatBtwJaar(klant, 0, 0);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Jaar = 0");
    }

    // An unchanged store writes nothing.
    const std::string oud = "DatumMutatie = '2020-01-01 00:00:00'";
    // An old stamp makes any write visible, because a real store renews DatumMutatie.
    Sql("UPDATE HlvBtwJaar SET " + oud);
    BergBtwJaar(gelezen);
    EXPECT_EQ(Aantal("HlvBtwJaar", oud), 1);
    // An AccordantID of 0 is stored as NULL.
    gelezen.AccordantID = 0;
    gelezen.HuidigeICPperiode = 24;
    BergBtwJaar(gelezen);
    EXPECT_EQ(Aantal("HlvBtwJaar", "HuidigeICPperiode = 24 AND AccordantID IS NULL"), 1);
    EXPECT_EQ(Aantal("HlvBtwJaar", oud), 0);
}

TEST_P(CodeTabelTest, FirstYearComesFromThePerClientYearTable)
{
    KantoorDatabase();
    EXPECT_EQ(GetEersteJaar(), 0);
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    const std::string nu = "'2022-01-01 00:00:00'";
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (1, 2019, " + nu + ", " + nu + ")");
    EXPECT_EQ(GetEersteJaar(), 2019);
    // A fresh look would now find 2017. The earlier answer 0 was not kept, but 2019 is.
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (1, 2017, " + nu + ", " + nu + ")");
    EXPECT_EQ(GetEersteJaar(), 2019) << "kept once known";
}

// TEST_P only defines the tests; they run once instantiated here for the engines.
HALVORIN_BEIDE_ENGINES(CodeTabelTest);

} // namespace
} // namespace halvorin::testing

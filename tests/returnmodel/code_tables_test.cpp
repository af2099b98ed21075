/*
 * Checks code and text lookups, conversions between task or stage numbers and codes, and the date
 * helpers for book years and planning months. The tests run on one fixture, which points the data
 * folder at a temporary directory and records the reports made by the code under test. Recorded
 * reports add up within a test, so the order of its calls matters wherever a count is expected. A
 * value that is not found is mostly answered with a fallback text or number, but an index out of
 * range in the task and stage conversions throws std::out_of_range.
 */
#include "returnmodel/code_tables.h"

#include "foundation/user_interaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {
namespace {

// Reports go to a recording interaction (the log lies in a private folder that is not there, so a message
// also carries the note that the log could not be written: the tests look for the message inside it).
class CodeTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a data folder that could not be created.
        ASSERT_TRUE(map.isValid());
        setenv("XDG_DATA_HOME", map.path().toStdString().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }

    // Builds a new vector on each call, in the order of recording. An element taken from the
    // result lives only until the end of that expression.
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : opname->Meldingen()) teksten.push_back(m.tekst);
        return teksten;
    }

    // Members are destroyed in reverse order, so the recorder goes first, while the folder still
    // exists.
    QTemporaryDir map;
    ScopedRecordingInteraction opname;
};

TEST_F(CodeTables, TablesHoldTheirRows)
{
    EXPECT_EQ(PeriodeTabel().size(), 55u);
    EXPECT_EQ(TaakCodeTabel().size(), 10u);
    EXPECT_EQ(StatusCodeTabel().size(), 81u);
    EXPECT_EQ(AangifteSoortTabel().size(), 14u);
    EXPECT_EQ(AanslagSoortTabel().size(), 24u);
    EXPECT_EQ(EkaStatusTabel().size(), 13u);
    std::string letters;
    for (const auto& m : VerzendMediumTabel()) {
        // A row without a letter holds 0. Appending that would put a NUL character into the string
        // and break the comparison.
        if (m.Letter) letters += m.Letter;
    }
    EXPECT_EQ(letters, "gaendviwpqz");
    EXPECT_EQ(PeriodeTabel().back().Oms, "Voorlopige aangifte");
    EXPECT_EQ(PeriodeNaam(93), "4weken periode 13");
}

TEST_F(CodeTables, Lookups)
{
    EXPECT_EQ(PeriodeNaam(40), "Geheel jaar");
    EXPECT_EQ(PeriodeNaam(15), "onbekende periode");
    EXPECT_EQ(PeriodeNaam(3), "maart");
    // 13 is a possible answer here, while 13 as a period code gives 0, so callers cannot assume a
    // result of 1 to 12.
    EXPECT_EQ(LaatsteMaandVanPeriode(31), 13);
    EXPECT_EQ(LaatsteMaandVanPeriode(13), 0);
    EXPECT_EQ(LaatsteMaandVanPeriode(52), 12);
    EXPECT_EQ(BelastingMiddelNaam(4), "Vennootschapbelasting");
    EXPECT_EQ(BelastingMiddelNaam(0), "onbekend belastingmiddel");
    EXPECT_EQ(BelastingMiddelNaam(14), "onbekend belastingmiddel");

    // The description lookup distinguishes capitals, the two yes/no tests do not: "vrl" is unknown
    // by text yet still a provisional assessment.
    EXPECT_EQ(AanslagCodeOmschrijving("vrl"), "Onbekend (vrl)");
    EXPECT_TRUE(IsVoorlopigeAanslag("vrl"));
    EXPECT_FALSE(IsVoorlopigeAanslag("DEF"));
    EXPECT_TRUE(IsDefinitieveAanslag("amb"));
    EXPECT_EQ(AanslagCodeOmschrijving(""), "");
    EXPECT_EQ(AanslagCodeOmschrijving("VRL"), "Voorlopige aanslag");

    EXPECT_EQ(AangifteSoortNaarBelastingMiddel(210), 4);
    EXPECT_EQ(AangifteSoortAfkorting(190), "VA Zvw");
    EXPECT_EQ(AangifteSoortLetter(200), "V");
    EXPECT_EQ(AangifteSoortLetter(999), "X");
    EXPECT_EQ(AangifteSoortAfkorting(999), "");

    EXPECT_EQ(EkaStatusIndex(25), 11);
    EXPECT_EQ(EkaStatusTekst(25), "Afgehandeld, geen resultaat ");
    EXPECT_EQ(EkaStatusLetter(999), 'g');
    EXPECT_EQ(EkaStatusLetter(2), ' ');

    EXPECT_EQ(VerzendMediumTekst("d"), "Elektronisch (DigiPoort)");
    EXPECT_EQ(VerzendMediumTekst(""), "");
    EXPECT_EQ(VerzendMediumTekst("y"), "");
    EXPECT_EQ(VerzendMediumLetter(5), "d");
    EXPECT_EQ(VerzendMediumLetter(0), "");

    // Rows 42 and 43 both hold this code, and the first match wins.
    EXPECT_EQ(StatusCodeIndex(8400), 42);
    EXPECT_EQ(StatusCodeTabel()[43].Code, 8400);  // stands twice
    EXPECT_EQ(StatusCodeVolgendeTaak(6150), 700);
    EXPECT_EQ(StatusCodeVolgendeTaak(1234), 100);
    // 0 is also the position of the first row, so the index alone does not tell a found code from
    // an unknown one.
    EXPECT_EQ(StatusCodeIndex(1234), 0);

    EXPECT_EQ(MigratieStatusTekst(60), "Migratie succesvol");
    EXPECT_EQ(MigratieStatusTekst(35), "Migratiestatus = 35");
    EXPECT_EQ(PlanMaandTekst(0), "");
    EXPECT_EQ(PlanMaandTekst(3), "maart 2022");
    // Months run on into the next year: 15 is 12 + 3, so March one year later. 25 lies past the
    // two years.
    EXPECT_EQ(PlanMaandTekst(15), "maart 2023");
    EXPECT_EQ(PlanMaandTekst(25), "Na 2023");
}

TEST_F(CodeTables, TaskAndStageConversions)
{
    EXPECT_EQ(TTAken2TaakCode(0), 200);
    EXPECT_EQ(TTAken2TaakCode(8), 999);
    // Written out instead of using EXPECT_THROW because the message text is checked too. FAIL
    // covers the case where nothing is thrown.
    try {
        TTAken2TaakCode(9);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "tk=9 niet gevonden in TTAken2TaakCode");
    }
    std::int32_t index = -1;
    EXPECT_TRUE(TaakCode2TTaken(900, index));
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(TaakCode2TTaken(100, index));
    // The output is written on failure as well: it goes from 7 to 0 instead of keeping the last
    // hit.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(TBezwaarBeroep2bbCode(3), 90);
    EXPECT_THROW(TBezwaarBeroep2bbCode(4), std::out_of_range);
}

TEST_F(CodeTables, NextBookYear)
{
    // The new year begins the day after the old end and lasts a full year: 30-6-2021 gives
    // 1-7-2021 to 30-6-2022.
    struct Geval {
        const char* oudEinde;
        bool gelukt;
        const char* begin;
        const char* einde;
    } gevallen[] = {
        {"31122021", true, "01012022", "31122022"},
        {"30062021", true, "01072021", "30062022"},
        {"15062021", false, "", ""},   // would begin on the 16th
        {"31012023", false, "", ""},   // after 31 December of the campaign year
        {"31122022", true, "01012023", "31122023"},
        {"", false, "", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.oudEinde);
        std::string begin, einde;
        EXPECT_EQ(ConverteerBoekjaar(g.oudEinde, begin, einde), g.gelukt);
        EXPECT_EQ(begin, g.begin);
        EXPECT_EQ(einde, g.einde);
    }
    // Refused dates in the table make no report; only text that is not a date does, so the count
    // of 1 below belongs to "3x122021".
    EXPECT_TRUE(Meldingen().empty());
    std::string begin, einde;
    EXPECT_FALSE(ConverteerBoekjaar("3x122021", begin, einde));
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("Fout in ConverteerBoekjaar: "), std::string::npos);
}

TEST_F(CodeTables, PlanningMonthsAndMigrationStates)
{
    // One year after the campaign year adds 12: 12 + 3 = 15.
    EXPECT_EQ(DatumToPlanMaand("15032023", 2022), 15);
    EXPECT_EQ(DatumToPlanMaand("15032022", 2022), 3);
    EXPECT_EQ(DatumToPlanMaand("", 2022), 0);
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ(DatumToPlanMaand("15032021", 2022), 0);
    EXPECT_EQ(DatumToPlanMaand("15xx2022", 2022), 0);
    ASSERT_EQ(Meldingen().size(), 2u);
    EXPECT_NE(Meldingen()[0].find("DatumToPlanMaand (15032021):\r\nPlandatum ligt voor Campagne Jaar(2022)"),
              std::string::npos);

    std::int32_t status = -1;
    EXPECT_TRUE(MigratieStatusUitTekst(" success ", status));
    EXPECT_EQ(status, 50);
    EXPECT_TRUE(MigratieStatusUitTekst("Finished", status));
    EXPECT_EQ(status, 60);
    EXPECT_FALSE(MigratieStatusUitTekst("", status));
    EXPECT_EQ(Meldingen().size(), 2u);
    EXPECT_FALSE(MigratieStatusUitTekst("Onzin", status));
    ASSERT_EQ(Meldingen().size(), 3u);
    EXPECT_NE(Meldingen()[2].find("Onbekende migratiestatus: Onzin"), std::string::npos);
}

TEST_F(CodeTables, AssessmentNumbers)
{
    // The old entry shows that the list is replaced: appending would give 16 lines instead of 15.
    std::vector<std::string> lijst = {"oud"};
    VulAanslagnummers(200, 2021, lijst);
    ASSERT_EQ(lijst.size(), 15u);
    EXPECT_EQ(lijst.front(), "V.10.01 Voorlopige aanslag");
    EXPECT_EQ(lijst[8], "V.16.03 Definitieve aanslag");
    EXPECT_EQ(lijst.back(), "     Cassatie over 2021");
    VulAanslagnummers(110, 2010, lijst);
    ASSERT_EQ(lijst.size(), 13u);
    EXPECT_EQ(lijst.front(), "H.00 1e Voorlopige aanslag");
    EXPECT_EQ(lijst[10], "     Bezwaarschrift jr 2010");
}

} // namespace
} // namespace halvorin

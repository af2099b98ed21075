// The levy-interest printout written into a document of a recording editor window: one line per period with
// interest, the total only under more than one, and the closing line of a range that runs past the table.

#include "workflow/levy_interest.h"
#include "workflow/levy_interest_report.h"
#include "workflow/kale_rapport.h"
#include "workflow/recording_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace halvorin {
namespace {

// Rebuilds the levy-interest table, puts a date range and an amount in the shared Heffingsrente()
// record, calculates, and prints the result into a recording editor whose lines are then searched
// as text. Druk runs these steps in that order because the calculation reads what the record
// holds, and it returns the editor's document while the caller keeps the editor for its counters.
// Aantal counts the lines holding a fragment, so the tests prove how often a date, rate or amount
// is printed.
std::vector<std::string> Druk(const std::string& van, const std::string& tot, long double bedrag, OpnameEditor& editor)
{
    BouwHeffingsrenteTabel();
    Heffingsrente().HefVanDatum = van;
    Heffingsrente().HefTotDatum = tot;
    Heffingsrente().HefBedrag = bedrag;
    BerekenHeffingsrente();
    EXPECT_TRUE(DrukHeffingsrenteInEditor(&editor));
    return editor.document;
}

// A line that holds the fragment twice still counts once, so a result is a number of lines and not
// of occurrences.
int Aantal(const std::vector<std::string>& regels, const std::string& deel)
{
    return static_cast<int>(std::count_if(regels.begin(), regels.end(), [&](const std::string& r) {
        return r.find(deel) != std::string::npos;
    }));
}

TEST(HeffingsrenteAfdruk, OnePeriodOneLineAndNoTotal)
{
    OpnameEditor editor;
    const auto regels = Druk("01012010", "31122010", 10000, editor);
    EXPECT_EQ(editor.titels, std::vector<std::string>{"Renteberekening"});
    EXPECT_FALSE(editor.kopOpEerste);
    EXPECT_EQ(editor.geladen, 1);
    EXPECT_EQ(editor.getoond, 1);
    ASSERT_FALSE(regels.empty());
    // rfind from position 0 can match just at the start, so this checks the prefix.
    EXPECT_EQ(regels.front().rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(Aantal(regels, "Renteberekening"), 1);
    EXPECT_EQ(Aantal(regels, "Bedrag waarover rente wordt berekend"), 1);
    EXPECT_EQ(Aantal(regels, "10.000"), 1) << "a whole amount prints without decimals";
    EXPECT_EQ(Aantal(regels, "Datum aanvang berekening \\tab 01-01-2010"), 1);
    EXPECT_EQ(Aantal(regels, "Datum einde berekening \\tab 31-12-2010"), 1);
    EXPECT_EQ(Aantal(regels, "%"), 1);
    // One is the start-date line, the other the line of the period.
    EXPECT_EQ(Aantal(regels, "01-01-2010"), 2);
    EXPECT_EQ(Aantal(regels, "361"), 1);
    EXPECT_EQ(Aantal(regels, "2,50%"), 1);
    // 10000 x 2.50% x 361 / 360 = 250.694, printed as 250,69.
    EXPECT_EQ(Aantal(regels, "250,69"), 1);
    EXPECT_EQ(Aantal(regels, "\\endash"), 0);
    EXPECT_EQ(Aantal(regels, " +"), 0);
}

TEST(HeffingsrenteAfdruk, TwoPeriodsPrintTheTotalAndARangePastTheTableCloses)
{
    {
        OpnameEditor editor;
        const auto regels = Druk("01012012", "30062012", 10000, editor);
        EXPECT_EQ(Aantal(regels, "%"), 2);
        EXPECT_EQ(Aantal(regels, "71,25"), 1);
        EXPECT_EQ(Aantal(regels, "57,50"), 1);
        EXPECT_EQ(Aantal(regels, "\\endash"), 1);
        // 71,25 + 57,50 = 128,75.
        EXPECT_EQ(Aantal(regels, "\\b 128,75"), 1) << "the total in bold";
        
        // This also relies on the whole amount printing as 10.000, since 10.000,00 would contain
        // the fragment.
        EXPECT_EQ(Aantal(regels, "0,00"), 0) << "the range ends inside the table";
    }
    OpnameEditor editor;
    const auto regels = Druk("01062015", "31122015", 1000.5L, editor);
    EXPECT_EQ(Aantal(regels, "1.000,50"), 1) << "an amount with a fraction prints two decimals";
    EXPECT_EQ(Aantal(regels, "31-08-2015"), 1);
    EXPECT_EQ(Aantal(regels, "8,05%"), 1);
    // One closing line: from the day after the last period to the end date, interest 0,00.
    EXPECT_EQ(Aantal(regels, "01-09-2015"), 1);
    // The end-date line and the closing line both carry this date.
    EXPECT_EQ(Aantal(regels, "31-12-2015"), 2);
    EXPECT_EQ(Aantal(regels, "0,00"), 1);
    // The closing line does not count as a second period, so no total follows.
    EXPECT_EQ(Aantal(regels, "\\endash"), 0);
}

TEST(HeffingsrenteAfdruk, WithoutAnEditorNothingIsPrinted)
{
    // With an empty maker there is no editor to get, and printing to null reports false.
    ZetRenteEditorMaker({});
    EXPECT_EQ(MaakRenteEditor(), nullptr);
    EXPECT_FALSE(DrukHeffingsrenteInEditor(nullptr));
}

} // namespace
} // namespace halvorin

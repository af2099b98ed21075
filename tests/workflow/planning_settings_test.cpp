// The planning settings and their files, the planning-month rule and the two role numberings; no database.

#include "workflow_fixture.h"

#include "workflow/status_object.h"
#include "workflow/task_assignment.h"

#include <QTemporaryDir>

#include <filesystem>

namespace halvorin::testing {
namespace {

// Checks how planning settings travel between ini files and one shared object, plus the
// conversions from a planning month to a date and from a dialog role to a setting. The settings
// tests put keys in a local and a central file, read or save, then look at the object or the
// files. PlanningInstellingen() gives access to shared state, so a value set through one call is
// seen by the next read or save.
TEST(PlanMaand2Datum, LastWorkingDayOfThePlanningMonth)
{
    struct Geval {
        int maand, jaar;
        const char* datum;
    };
    // Months above 12 carry into later years: 26 in 2021 is two years plus month 2, so February
    // 2023. Dates are eight digits, day, month, year. A month below 1 or a year 0 gives an empty
    // text, not a date.
    const Geval gevallen[] = {
        {13, 2022, "31012023"},                         // January of the next year, a Tuesday
        {2, 2024, "28022024"},                          // always the 28th of February, also in a leap year
        {4, 2022, "29042022"},                          // Saturday 30 April to Friday
        {7, 2022, "29072022"},                          // Sunday 31 July to Friday
        {3, 2022, "31032022"},  {26, 2021, "28022023"}, // two years on; 28 February 2023 is a Tuesday
        {0, 2022, ""},          {-1, 2022, ""},         {3, 0, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.maand) + "/" + std::to_string(g.jaar));
        EXPECT_EQ(PlanMaand2Datum(g.maand, g.jaar), g.datum);
    }
}

TEST(Rollen, TheDialogRoleMapsOntoThePlanningSetting)
{
    // The numberings differ: the accordant is role 2 in the dialog, but setting 3 fills
    // AccordantID in the status object tests. A dialog number must therefore be converted before
    // it is used as a setting.
    EXPECT_EQ(RolNaarAssAcc(1), aa1eAssistent);
    EXPECT_EQ(RolNaarAssAcc(2), aaAccordant);
    EXPECT_EQ(RolNaarAssAcc(3), aa2eAssistent);
    EXPECT_EQ(RolNaarAssAcc(0), aaNiemand);
    EXPECT_EQ(GekozenAlsTekst(1), "Gekozen als assistent: ");
    EXPECT_EQ(GekozenAlsTekst(2), "Gekozen als accordant: ");
    EXPECT_EQ(GekozenAlsTekst(3), "Gekozen als assistent 2: ");
    EXPECT_EQ(GekozenAlsTekst(4), "");
}

// GoogleTest builds a new fixture for each test, so each starts with its own empty directory,
// which QTemporaryDir removes afterwards.
class PlanningInstellingenTest : public ::testing::Test {
protected:
    QTemporaryDir map_;
};

TEST_F(PlanningInstellingenTest, DefaultsWithoutFilesAndWithEmptyFiles)
{
    {
        PlanningInstellingen().AssAcc[0] = 1;
        // Installing nullptr means there are no files to read. The previous provider must go back,
        // or later reads would also run without files.
        TInstellingenBestanden* vorige = InstalleerInstellingenBestanden(nullptr);
        LeesPlanningInstellingen();
        InstalleerInstellingenBestanden(vorige);
        EXPECT_EQ(PlanningInstellingen().AssAcc[0], aaZelfToewijzen);
    }
    InstellingenInMap ini(map_.path().toStdString());
    // A present but empty value counts as missing; a text that is no number gives the default.
    InstellingenInMap::Zet(ini.lokaalNaam, "VerzendInstellingen", "Controleren", "");
    InstellingenInMap::Zet(ini.lokaalNaam, "StatusAangifte", "AssAccInvoeren", "twee");
    // Differs from the expected 'v', so the check fails if an empty value merely leaves the old
    // setting in place.
    PlanningInstellingen().Controleren = 'n';
    LeesPlanningInstellingen();
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.AssAcc[static_cast<std::size_t>(i)], aaZelfToewijzen) << i;
    EXPECT_EQ(p.Controleren, 'v');
    EXPECT_EQ(p.WachtOpAkkoord, 'v');
}

TEST_F(PlanningInstellingenTest, ReadsTheCentralFileFirstThenTheLocalOne)
{
    InstellingenInMap ini(map_.path().toStdString());
    InstellingenInMap::Zet(ini.lokaalNaam, "StatusAangifte", "AssAccVoorbereiden", "1");
    InstellingenInMap::Zet(ini.lokaalNaam, "StatusAangifte", "AssAccVerzenden", "2");
    InstellingenInMap::Zet(ini.netwerkNaam, "StatusAangifte", "AssAccVerzenden", "3");
    // Precedence is decided per key, not per file: this empty central value lets the local 0
    // through, while Verzenden has 2 locally and 3 centrally and becomes 3.
    InstellingenInMap::Zet(ini.netwerkNaam, "StatusAangifte", "AssAccInvoeren", "");
    InstellingenInMap::Zet(ini.lokaalNaam, "StatusAangifte", "AssAccInvoeren", "0");
    InstellingenInMap::Zet(ini.netwerkNaam, "VerzendInstellingen", "Controleren", "nooit");
    InstellingenInMap::Zet(ini.lokaalNaam, "VerzendInstellingen", "WachtOpAkkoord", "a");
    LeesPlanningInstellingen();
    const TPlanningInstellingen& p = PlanningInstellingen();
    EXPECT_EQ(p.AssAcc[0], 1);
    EXPECT_EQ(p.AssAcc[1], 0) << "empty in the central file: the local value";
    EXPECT_EQ(p.AssAcc[4], 3) << "the central file wins";
    EXPECT_EQ(p.Controleren, 'n') << "only the first letter counts";
    EXPECT_EQ(p.WachtOpAkkoord, 'a');
}

TEST_F(PlanningInstellingenTest, WritesFollowTheRightsOnTheCentralFile)
{
    InstellingenInMap ini(map_.path().toStdString());
    // Opens the file anew at each call, so it sees what was really saved. The default text tells a
    // missing key from an empty one.
    const auto lees = [](const std::string& bestand, const std::string& sleutel) {
        return TIniFile(bestand).ReadString("StatusAangifte", sleutel, "<geen>");
    };

    // Writable: central and local.
    PlanningInstellingen().AssAcc = {0, 1, 2, 3, 4};
    BewaarPlanningInstellingen();
    EXPECT_EQ(lees(ini.netwerkNaam, "AssAccInvoeren"), "1");
    EXPECT_EQ(lees(ini.lokaalNaam, "AssAccInvoeren"), "1");
    EXPECT_EQ(TIniFile(ini.lokaalNaam).ReadString("VerzendInstellingen", "WachtOpAkkoord", ""), "v");
    EXPECT_TRUE(PlanningInstellingenWijzigbaar());

    // Not writable: a key the central file holds stays as it is everywhere; another key goes local.
    ini.bestanden.schrijfbaar = false;
    // Goes straight to the file, past the provider's rights flag, so that Verzenden becomes a key
    // the central file lacks while Invoeren stays in it.
    TIniFile(ini.netwerkNaam).DeleteKey("StatusAangifte", "AssAccVerzenden");
    // Invoeren would go from 1 to 4 but is held back in both files; Verzenden gets 1, which may
    // only reach the local file.
    PlanningInstellingen().AssAcc = {4, 4, 4, 4, 1};
    BewaarPlanningInstellingen();
    EXPECT_EQ(lees(ini.netwerkNaam, "AssAccInvoeren"), "1");
    EXPECT_EQ(lees(ini.lokaalNaam, "AssAccInvoeren"), "1");
    EXPECT_EQ(lees(ini.netwerkNaam, "AssAccVerzenden"), "<geen>");
    EXPECT_EQ(lees(ini.lokaalNaam, "AssAccVerzenden"), "1");
    EXPECT_FALSE(PlanningInstellingenWijzigbaar());

    // No central file in use: local only.
    ini.bestanden.netwerk.reset();
    PlanningInstellingen().AssAcc = {2, 2, 2, 2, 2};
    BewaarPlanningInstellingen();
    EXPECT_EQ(lees(ini.lokaalNaam, "AssAccInvoeren"), "2");
    // The central file still exists on disk with the 1 from the first save, which shows that a
    // file no longer in use is not written.
    EXPECT_EQ(lees(ini.netwerkNaam, "AssAccInvoeren"), "1");
    // The rights flag is still false here; without a central file it does not block changes.
    EXPECT_TRUE(PlanningInstellingenWijzigbaar());
}

} // namespace
} // namespace halvorin::testing

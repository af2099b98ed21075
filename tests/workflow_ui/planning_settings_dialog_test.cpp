// "Instellingen planning aangifte", run modally offscreen.

#include "dialog_runner.h"
#include "workflow/workflow_fixture.h"

#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "foundation/screen_routines.h"
#include "workflow/ui/planning_settings_dialog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Drives the planning settings dialog modally against a local and a central ini file in a
// temporary folder. SetUp seeds one value in each file and raises the global Gewijzigd; a test
// then hands RunModaal a list of steps that inspect and click, and afterwards compares the result,
// the shared PlanningInstellingen() and the files. Settings and flag are global, so what the
// dialog does to them outlives the dialog object, and TearDown lowers the flag again for the next
// test.
class InstellingenPlanningDialoog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_ = std::make_unique<InstellingenInMap>(map_.path().toStdString());
        InstellingenInMap::Zet(ini_->lokaalNaam, "StatusAangifte", "AssAccControleren", "3");
        InstellingenInMap::Zet(ini_->netwerkNaam, "VerzendInstellingen", "WachtOpAkkoord", "a");
        Gewijzigd = true;  // the open return's own flag, kept over the dialog
    }
    void TearDown() override
    {
        ini_.reset();
        Gewijzigd = false;
    }
    std::string Lokaal(const std::string& sectie, const std::string& sleutel)
    {
        // The default "<geen>" tells an absent key apart from a stored value, which the cancel
        // test needs to prove that nothing was written.
        return TIniFile(ini_->lokaalNaam).ReadString(sectie, sleutel, "<geen>");
    }

    // Members are destroyed in reverse order, so the folder is declared first and outlives the ini
    // files set up in it.
    QTemporaryDir map_;
    std::unique_ptr<InstellingenInMap> ini_;
    ScopedRecordingInteraction meldingen_;
};

TEST_F(InstellingenPlanningDialoog, ShowsTheSettingsAndStoresThemOnOk)
{
    TdlgInstellingenPlanning d;
    const int resultaat = RunModaal(d, nullptr, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Instellingen planning aangifte"));
            // Nothing was seeded for this group, so 4 is its default; group 2 shows the 3 that
            // SetUp stored under AssAccControleren.
            EXPECT_EQ(d.ergAssAcc[0]->ItemIndex(), 4);
            EXPECT_EQ(d.ergAssAcc[2]->ItemIndex(), 3);
            EXPECT_EQ(d.ergControleren->ItemIndex(), 0);
            EXPECT_EQ(d.ergAkkoordKlant->ItemIndex(), 1) << "the central file";
            EXPECT_FALSE(d.LGeenRechten->isVisible());
            EXPECT_TRUE(d.bbOk->isEnabled());
            EXPECT_FALSE(Gewijzigd) << "cleared while the dialog is open";
            d.ergAssAcc[0]->Knop(1)->click();
            d.ergControleren->Knop(2)->click();
            EXPECT_EQ(PlanningInstellingen().AssAcc[0], 1) << "the groups write the settings directly";
            EXPECT_EQ(PlanningInstellingen().Controleren, 'n');
            EXPECT_TRUE(Gewijzigd);
            EXPECT_TRUE(Schermafdruk(d, "instellingen_planning.png"));
        },
        [&] { d.bbOk->click(); },
    });
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_TRUE(meldingen_->Meldingen().empty());
    EXPECT_EQ(Lokaal("StatusAangifte", "AssAccVoorbereiden"), "1");
    EXPECT_EQ(Lokaal("VerzendInstellingen", "Controleren"), "n");
    // OK writes the setting to the central file as well as the local one; with the empty default,
    // a missing key fails the comparison.
    EXPECT_EQ(TIniFile(ini_->netwerkNaam).ReadString("StatusAangifte", "AssAccVoorbereiden", ""), "1");
    EXPECT_TRUE(Gewijzigd) << "the saved flag comes back";
}

TEST_F(InstellingenPlanningDialoog, CancelAfterAChangeAsksAndYesRestoresTheStoredValues)
{
    TdlgInstellingenPlanning d;
    const int resultaat = RunModaal(d, nullptr, {
        [&] {
            d.ergAssAcc[4]->Knop(0)->click();
            meldingen_->ZetAntwoord(mrNo);
            d.bbAnnuleren->click();
        },
        [&] {
            EXPECT_TRUE(d.isVisible()) << "No keeps the dialog open";
            // Refusing to cancel leaves the edit in the shared settings too: the clicked 0 is
            // still there, not yet the earlier 4.
            EXPECT_EQ(PlanningInstellingen().AssAcc[4], 0);
            meldingen_->ZetAntwoord(mrYes);
            d.bbAnnuleren->click();
        },
    });
    EXPECT_EQ(resultaat, mrCancel);
    const auto vragen = meldingen_->Meldingen();
    ASSERT_EQ(vragen.size(), 2u);
    EXPECT_EQ(vragen[0].tekst, "De gewijzigde gegevens worden NIET bewaard.\r\nWeet u zeker dat u wlit annuleren?");
    EXPECT_EQ(vragen[0].dialoogSoort, mtWarning);
    EXPECT_EQ(vragen[0].knoppen, mbJaNee);
    // Yes undoes the direct write, so group 4 has gone from 4 to 0 and back. The 3 in group 2
    // shows that the restore brings back stored values and does not simply set every group to 4.
    EXPECT_EQ(PlanningInstellingen().AssAcc[4], 4);
    EXPECT_EQ(PlanningInstellingen().AssAcc[2], 3);
    EXPECT_EQ(Lokaal("StatusAangifte", "AssAccVerzenden"), "<geen>");
    EXPECT_TRUE(Gewijzigd);
}

TEST_F(InstellingenPlanningDialoog, ReadOnlyWithoutRightsOnTheCentralFile)
{
    // Set before the dialog runs, so the rights are already missing when its first step looks.
    ini_->bestanden.schrijfbaar = false;
    TdlgInstellingenPlanning d;
    const int resultaat = RunModaal(d, nullptr, {
        [&] {
            EXPECT_TRUE(d.LGeenRechten->isVisible());
            EXPECT_EQ(d.LGeenRechten->Caption(), "Geen rechten op HalvorinNetwerk.ini");
            EXPECT_FALSE(d.bbOk->isEnabled());
            for (THlvRadioGroup* groep : d.ergAssAcc)
                EXPECT_FALSE(groep->isEnabled());
            EXPECT_FALSE(d.ergControleren->isEnabled());
            EXPECT_FALSE(d.ergAkkoordKlant->isEnabled());
            EXPECT_TRUE(Schermafdruk(d, "instellingen_planning_geen_rechten.png"));
            d.bbAnnuleren->click();
        },
    });
    EXPECT_EQ(resultaat, mrCancel);
    EXPECT_TRUE(meldingen_->Meldingen().empty()) << "nothing changed: no question";
}

} // namespace
} // namespace halvorin::testing

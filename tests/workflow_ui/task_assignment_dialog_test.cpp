// "Toewijzen taken" on both engines, run modally offscreen, with the planning settings dialog opened from it.

#include "dialog_runner.h"
#include "workflow/workflow_fixture.h"

#include "database/client_year_record.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "workflow/ui/planning_settings_dialog.h"
#include "workflow/ui/task_assignment_dialog.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Drives the modal task assignment dialog against an office database and checks both what it shows
// and what ends up stored. The tests share a pattern: create users, a client and its 2021 year
// record, obtain a tax return id, then hand RunModaal a list of steps that act on the dialog while
// it is open. Stored task fields are read only after RunModaal has returned. One test assigns
// tasks by ticking boxes and confirming with OK; the other changes a role setting in a nested
// dialog and then cancels.
class ToewijzenTakenDialoog : public WerkstroomTest {};
HALVORIN_BEIDE_ENGINES(ToewijzenTakenDialoog);

TEST_P(ToewijzenTakenDialoog, OnlyFreeTasksCanBeTickedAndOkStoresThem)
{
    KantoorDatabase();
    const std::int32_t assistent = Gebruiker("Anna Assistent");
    const std::int32_t ander = Gebruiker("Bert Ander");
    const std::int32_t jan = Gebruiker("Jan Jansen");
    // Voorbereiden follows the first assistant, approval is nobody's task, the rest is assigned by hand.
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "StatusAangifte", "AssAccVoorbereiden", "1");
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "StatusAangifte", "AssAccAkkoordKlant", "0");
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, kUitSchatVelden));
    // The year record has to exist before this runs, because an UPDATE without a matching row
    // would leave the client without an assistant. That assistant is what row 0 later resolves to.
    Sql("UPDATE HlvUitSchatVelden SET AssistentID = ? WHERE KlantID = ?", {assistent, klant});
    const std::int32_t a = GetAangifteID(klant, 2021, 40, 4, 0);
    ASSERT_NE(a, 0);
    // Dialog rows and task codes run in parallel: row 0 is task 200, row 1 is 300, row 3 is 500
    // and row 4 is 600. So Bert's task appears in row 1 and Jan's in row 4.
    Taak(a, 300, true, ander);
    Taak(a, 600, true, jan);

    // The third value selects the role in the heading: 1 here gives "Gekozen als assistent: ",
    // while 2 in the other test gives "Gekozen als accordant: ".
    TToewijzenTakenParameter p{jan, a, 1, 0};
    TdlgToewijzenTaken d;
    const int resultaat = RunModaal(d, &p, {
        [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Toewijzen taken"));
            EXPECT_EQ(d.LNaam->Caption(), "Bakkerij De Gouden Korst BV");
            EXPECT_EQ(d.LAangiftesoort->Caption(), "Vennootschapsbelasting 2021");
            EXPECT_EQ(d.LGekozenAls->Caption(), "Gekozen als assistent: ");
            EXPECT_EQ(d.LGebruiker->Caption(), "Jan Jansen");
            // Voorbereiden follows the assistant.
            EXPECT_EQ(d.LToegewezen[0]->Caption(), "Anna Assistent (Assistent) ");
            EXPECT_FALSE(d.cbx[0]->isEnabled());
            // Another user's task, open to assignment by hand.
            EXPECT_EQ(d.LToegewezen[1]->Caption(), "Bert Ander");
            EXPECT_TRUE(d.cbx[1]->isEnabled());
            EXPECT_FALSE(d.cbx[1]->isChecked());
            EXPECT_EQ(d.LToegewezen[2]->Caption(), "(niet toegewezen)");
            EXPECT_EQ(d.LToegewezen[3]->Caption(), "(niet toegewezen)");
            EXPECT_TRUE(d.cbx[3]->isEnabled());
            // Jan's own task is ticked and its name stands out.
            EXPECT_TRUE(d.cbx[4]->isChecked());
            EXPECT_EQ(d.Ltxt[4]->LabelOpmaak(), loSubKop);
            EXPECT_EQ(d.Ltxt[3]->LabelOpmaak(), loNormaal);
            EXPECT_TRUE(Schermafdruk(d, "toewijzen_taken.png"));
            d.cbx[1]->click();
            d.cbx[1]->click();  // ticked and unticked again: Bert keeps it
            // Row 3 starts unassigned, so this single click gives task 500 to Jan; the next one
            // takes task 600 away from him. Both are only ticks until OK is clicked.
            d.cbx[3]->click();
            d.cbx[4]->click();
            EXPECT_EQ(d.Vinkjes()[3], 1);
            EXPECT_EQ(d.Vinkjes()[4], 0);
        },
        [&] { d.bbOk->click(); },
    });
    EXPECT_EQ(resultaat, mrOk);
    // Task 500 was not set up by the test, so its assignee and its InWorkFlow value of 1 show the
    // result of ticking row 3.
    EXPECT_EQ(TaakVeld(a, 500, "ToegewezenAanID"), jan);
    EXPECT_EQ(TaakVeld(a, 500, "InWorkFlow"), 1);
    EXPECT_EQ(TaakVeld(a, 600, "ToegewezenAanID"), -1) << "unticked: Jan no longer";
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), ander) << "another user's task stays";
    EXPECT_EQ(TaakVeld(a, 200, "ToegewezenAanID"), assistent);
}

TEST_P(ToewijzenTakenDialoog, ThePlanningSettingsOpenedFromItChangeWhoFollowsARole)
{
    KantoorDatabase();
    const std::int32_t accordant = Gebruiker("Carla Accordant");
    const std::int32_t jan = Gebruiker("Jan Jansen");
    const std::int32_t klant = Klant("Smederij BV");
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, kUitSchatVelden));
    Sql("UPDATE HlvUitSchatVelden SET AccordantID = ? WHERE KlantID = ?", {accordant, klant});
    const std::int32_t a = GetAangifteID(klant, 2021, 40, 4, 0);

    TToewijzenTakenParameter p{jan, a, 2, 0};
    TdlgToewijzenTaken d;
    bool terug = false;  // the button's handler has returned: the settings dialog closed and the tasks refilled
    // The cast gives null while the assignment dialog itself is the active modal widget, so this
    // turns true only once the settings dialog is on top.
    const auto instellingenOpen = [] {
        return qobject_cast<TdlgInstellingenPlanning*>(QApplication::activeModalWidget()) != nullptr;
    };
    const int resultaat = RunModaal(d, &p, {
        {[&] {
            EXPECT_EQ(d.LGekozenAls->Caption(), "Gekozen als accordant: ");
            EXPECT_EQ(d.LToegewezen[4]->Caption(), "(niet toegewezen)");
            // The click does not return until the settings dialog closes, so the following step
            // has to run inside that nested event loop, and terug stays false until then.
            d.bbInstellingenPlanning->click();  // opens the settings dialog modally
            terug = true;
        }, true},
        {[&] {
            auto* instellingen = qobject_cast<TdlgInstellingenPlanning*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda, which keeps the clicks below from using
            // a null pointer.
            ASSERT_NE(instellingen, nullptr);
            instellingen->ergAssAcc[4]->Knop(3)->click();  // Verzenden by the reviewer
            instellingen->bbOk->click();
        }, false, instellingenOpen},
        {[&] {
            // The same row read "(niet toegewezen)" before the settings changed; it now follows
            // the client's accordant and can no longer be ticked by hand.
            EXPECT_EQ(d.LToegewezen[4]->Caption(), "Carla Accordant (Accordant) ");
            EXPECT_FALSE(d.cbx[4]->isEnabled());
            d.bbAnnuleren->click();
        }, false, [&] { return terug; }},
    });
    EXPECT_EQ(resultaat, mrCancel);
    // Task 600 is stored although the dialog ended with mrCancel, so cancelling does not undo
    // assignments that follow from a role.
    EXPECT_EQ(TaakVeld(a, 600, "ToegewezenAanID"), accordant) << "the fill after the settings stored it";
}

} // namespace
} // namespace halvorin::testing

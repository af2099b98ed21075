#pragma once

// The write state of the open return, shared by the program's main window (which decides it) and the status
// dialogs (which ask it through their main-form interface).

namespace halvorin {

// Whether this program may write the open return: the one place that decides it, from what the open set (the
// read-only question, a take-out, a locked return, an opening without lock while the server accepted no
// changes) and from the lock row, which shows a colleague who freed the return and opened it himself.
//   Houdt        this program holds the return: everything may be written
//   Vergrendeld  a locked return: its content is not written, its workflow may be (the task that unlocks it)
//   AlleenLezen  opened read-only by choice, or without lock while the database accepted no changes
//   Uitgenomen   taken out by another user
//   Verdrongen   another program freed the return and holds it now, or stored it since this one read it
// The actions that write the return or its records ask it before they write:
//   - saving the return (Ctrl+S, Bestand > Opslaan; the send file's state is stored with it) and the Excel
//     import into it (content);
//   - Bestand > "Aangifte verwijderen" (workflow; the list of returns, F2, is refused by ZetDocumentFlag,
//     which no road passes while another program that still runs holds the return);
//   - making the send file (Bestand > Verzenden), which stores its state and the return (workflow);
//   - the status page: "Taak afronden", "Taak afbreken", "Toevoegen" and changing an action, adding and
//     deleting the return's documents; the new status itself and "Afmelden uitstel" (workflow; through
//     TWerkstroomHoofdForm::WeigerSchrijven);
//   - assigning tasks to assistant and reviewer (workflow);
//   - the planning page: planning fields, the way of sending, assistant and reviewer and their tasks
//     (workflow).
// The status dialogs (workflow) ask it through TWerkstroomHoofdForm, whose routines in status_services.h are the
// one place where the status page, the task assignment, the new status and the sent marking switch their writing
// actions on and off and refuse them.
// Onbereikbaar: the database could not be asked whether this program still holds the return (the connection is
// gone); nothing is written until it can be asked again.
enum class TSchrijfStand { Houdt, Vergrendeld, AlleenLezen, Uitgenomen, Verdrongen, Onbereikbaar };

// Whether a write of the return's content (inhoud), or else of its workflow records, may go through in the state.
inline bool SchrijvenToegestaan(TSchrijfStand stand, bool inhoud)
{
    return stand == TSchrijfStand::Houdt || (!inhoud && stand == TSchrijfStand::Vergrendeld);
}

} // namespace halvorin

#pragma once

// The small actions of the main form that open a dialog of another library, and the entries through which
// those libraries are reached. Each library installs its entry at start-up; an entry left empty makes its
// action do nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace halvorin {

class THlvDlgForm;
class TStringList;
class TXqHoofdForm;

// "Verzendverslag voorkeur" (kqVerslag): the sending-report preferences, modally over the owner.
std::function<void(QWidget* eigenaar)>& VerslagVoorkeurIngang();
// "Belastingrente berekening" (kqBelastingRente), modally over the owner.
std::function<void(QWidget* eigenaar)>& BelastingRenteIngang();
// Sends the clients of the open document to the web service with the text ("aangifte").
std::function<void(TXqHoofdForm& hoofd, const std::string& tekst)>& SynchroniseerIngang();
// Runs the migration-server settings dialog of the web client and answers the server address now set.
std::function<std::string(QWidget* eigenaar)>& MigratieServerIngang();
// The warnings dialog of a note-warning list ("Waarschuwingen"), made for the main frame.
std::function<THlvDlgForm*(QWidget* eigenaar)>& WaarschuwingenDialoogMaker();
// The checker's warnings in list mode ("Waarschuwing"): the lines with their codes (severity x 10000 + page
// code); answers the page code of a clicked warning, -1000 when none.
std::function<int(QWidget* eigenaar, const TStringList& waarschuwingen)>& ControleWaarschuwingenIngang();

void kqVerslagExecute(TXqHoofdForm& hoofd);
void kqBelastingRenteExecute(TXqHoofdForm& hoofd);
void kqCorvaneSyncAangifteExecute(TXqHoofdForm& hoofd);
// Only for a database administrator; shows "Huidige migration server is " + the address afterwards.
void kqLocalhostSyncExecute(TXqHoofdForm& hoofd);
// "Verplaats jaarstuk data naar ander jaar": the move dialog over the profit component of the open return.
void kqJaarstukVerplaatsExecute(TXqHoofdForm& hoofd);

// The menu item for the tax authority's information page for software users: finds the link on the home
// page and opens it with the desktop's opener.
bool kqBelastingdienstInfoExecute();

// ==== The main form's further actions and the frame actions it handles (main_form_further_actions.cpp) ====
class THlvHoofdFrame;

// Binds the main form's own actions and its replacements of frame actions on the frame (called once when the
// frame is placed). Each dialog of another library is reached through its entry below; an action whose entry
// is empty does no more than its open-return check.
void BindHoofdFormActies(TXqHoofdForm& hoofd, THlvHoofdFrame& frame);

// The take-out, put-back, release, delete, conversion, fiscal-unity, copy and export actions of the main form
// (main_form_take_out.cpp); called by BindHoofdFormActies.
void BindAangifteDocumentActies(TXqHoofdForm& hoofd, THlvHoofdFrame& frame);
// The file commands, the page-form menu, the settings and extra menus' dialogs, the bookmarks, the members of
// a fiscal unity, and the action states the main form computes; called by BindHoofdFormActies.
void BindBladEnDialoogActies(TXqHoofdForm& hoofd, THlvHoofdFrame& frame);

// "Markeer af te drukken onderdelen": the print dialog of the return.
std::function<void(TXqHoofdForm& hoofd)>& AfdrukDialoogIngang();
// "Aanbiedingsbrieven": the cover-letter dialog.
std::function<void(QWidget* eigenaar)>& BrievenIngang();
// "Heffings-/Invorderingsrente": the interest calculator.
std::function<void(QWidget* eigenaar)>& HeffingsrenteIngang();
// "Aangifte markeren als verzonden" for the client (deferral administration).
std::function<void(QWidget* eigenaar, std::int32_t klantID)>& AfmeldenUitstelIngang();
// The migration manager of the web service, started in mode 1.
std::function<void(TXqHoofdForm& hoofd, int modus)>& MigratieManagerIngang();
// "Overzicht": the annual-accounts overview. The selection goes in (the annual account shown) and comes back
// as the user left it; true when the dialog asks to show that annual account, with its text.
struct TJaarstukOverzichtKeuze {
    int Selectie = 0;
    std::string Tekst;
};
std::function<bool(QWidget* eigenaar, TJaarstukOverzichtKeuze& keuze)>& JaarstukOverzichtIngang();
// Lets the annual-accounts page form show an annual account (position, text; -1 and empty: the one it showed
// before); installed by that page form.
std::function<void(int jaarstuk, const std::string& tekst)>& JaarstukTonenIngang();
// Runs after a return was opened, for the page forms that choose their view anew then.
std::function<void(TXqHoofdForm& hoofd)>& NaOpenenIngang();

void axKantoorgegevensExecute(TXqHoofdForm& hoofd, const std::function<void()>& kantoorDialoog);
void kqOverzichtJaarstukExecute(TXqHoofdForm& hoofd);
void kqWinstaangiftespecificatieExecute(TXqHoofdForm& hoofd);
void kqOpslaggebiedExecute(TXqHoofdForm& hoofd, const std::string& sleutel, const std::string& kop);
// Explains, restores the connection, and closes the open return when another account logged in.
void kqDBVerbindingExecute(TXqHoofdForm& hoofd);
void kqBuitenlandseExecute(TXqHoofdForm& hoofd);
void axInstellingenbestandenExecute(TXqHoofdForm& hoofd, const std::function<void()>& dialoog);
// Test values over the whole open return (only in builds for the developers).
void kqFilldummyExecute(TXqHoofdForm& hoofd);

// ==== The send-file flow (installed by the filing library) ====
// "Verzendbestand maken" (kqVerzendBestandNormaal): the whole flow over the open return. Without an entry the
// action does nothing.
std::function<void(TXqHoofdForm& hoofd)>& VerzendBestandIngang();


} // namespace halvorin

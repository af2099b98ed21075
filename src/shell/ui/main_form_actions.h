#pragma once

// The small actions of the main form that open a dialog of another library, and the entries through which
// those libraries are reached. Each library installs its entry at start-up; an entry left empty makes its
// action do nothing.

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

} // namespace halvorin

#pragma once

// The rules of the users' dialogs that need no screen: the list query of "Kies gebruiker" with its sort
// names, whether former staff exist, and the checks of a new database password.

#include <cstdint>
#include <string>

namespace halvorin {

// The users with their office, function and manager; only live staff unless oudMedewerkers, only the office
// kantoorID unless alleKantoren. Without ORDER BY (the list appends it).
std::string GebruikersLijstSql(bool oudMedewerkers, bool alleKantoren, std::int32_t kantoorID);
// The column a sort name of the list stands for.
std::string GebruikerSorteerVeld(const std::string& veld);
// A user with Flag 0 exists.
bool BestaanOudMedewerkers();

// Trims the three texts in place and checks them in order; the message of the first rule that fails, or
// empty when the new password may be sent.
std::string ControleerWachtwoordWijziging(std::string& oud, std::string& nieuw, std::string& nogmaals);
// Only letters A to Z and a to z and digits can be typed into a password, so it never holds a quote.
bool IsWachtwoordTeken(char teken);

} // namespace halvorin

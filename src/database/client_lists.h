#pragma once

// Client-user links (HlvKlantenGebruikers) and each user's personal client list: the clients of which he is
// reviewer or assistant in the current or previous year ('a'), plus those added by hand ('j'), less those
// removed by hand ('n'). Also the current year of the office database and the user responsible for a return.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;

bool SelectKlantGebruiker(THlvAdoQuery& q, std::int32_t klantID, bool ookVerwijderd, std::int32_t gebruikerID);
// A live link whose relation is not 'n'.
bool IsKlantVanGebruiker(std::int32_t klantID, std::int32_t gebruikerID);
// The join of the clients to a user's personal list.
std::string SqlJoinKlantenVanGebruiker(std::int32_t gebruikerID);
// Sets the link to the letter; 'x' removes it. Raises when the server refuses the change. A link changed for an
// open return (its users on the status page) names the return's document: the change is then refused, as every
// write of the return, while another program holds it (TAangifteGeweigerd, return_write_guard.h).
void KoppelKlantenGebruikers(std::int32_t klantID, std::int32_t gebruikerID, char letter, std::int64_t documentID = 0);
bool OntkoppelKlantGebruiker(std::int32_t klantID, std::int32_t gebruikerID, std::int64_t documentID = 0);
// The highest program year of the client-administration document types minus one, read once per module;
// the program's tax year when the database holds no such type; 0 (reported) when the read fails.
std::int32_t GetHuidigJaar();
bool IsAssistentOfAccordant(std::int32_t klantID, std::int32_t jaar, std::int32_t gebruikerID);
// Rebuilds the user's list in one transaction; a failure is reported and leaves the links as they were.
void MaakPersoonlijkeKlantenlijst(std::int32_t gebruikerID);
bool PersoonlijkeKlantenlijstActueel();
bool GetTaakGebruiker(std::int32_t aangifteID, std::int32_t taakCode, std::int32_t& gebruikerID);
std::int32_t BepaalVerantwoordelijkeGebruiker(std::int32_t aangifteID, std::int32_t taakCode);


} // namespace halvorin

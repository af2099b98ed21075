#pragma once

// Linking a client to a user's personal client list, asking first when the user removed the client from
// his list by hand.

#include <cstdint>

namespace halvorin {

// Makes sure the user is linked to the client with the relation letter. Nothing happens when a live link
// other than "n" exists; a link the user removed by hand ("n") is restored only after Yes to the question;
// without a link row the link is made at once. True when it linked; a failure is reported
// ("fout in KoppelKlantMetGebruiker:") and answers false. A link made for an open return names its document:
// while another program holds the return nothing is linked, and the user is told who holds it.
bool KoppelKlantMetGebruiker(std::int32_t klantID, std::int32_t gebruikerID, char relatie,
                             std::int64_t documentID = 0);

} // namespace halvorin

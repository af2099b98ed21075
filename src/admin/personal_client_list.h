#pragma once

// A user's personal client list as the dialog "Aanpassen persoonlijke klantenlijst" edits it: the two lists
// (the user's list on the left, the other clients on the right) in its three views, the relation letter a move
// gives, the moves themselves and the file Klantenlijst.txt. Every move of several clients and every file read
// is one transaction: a failure leaves all links as they were.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

struct TKlantenlijstRegel {
    std::int32_t KlantID = 0;
    std::string Naam;
};

// The key the lists are sorted on: the name without accents and in lower case, as the plain columns sort.
std::string KlantenlijstSleutel(const std::string& naam);

struct TKlantenlijstKeuze {
    int Weergave = 0;                  // 0 the list, 1 added by hand, 2 clients with a role
    std::int32_t KantoorLinks = 0;     // 0: every office
    std::int32_t KantoorRechts = 0;
    bool Personen = true;
    bool Bedrijven = true;
    bool Voormalig = false;
};

// The relation letter of a move: into the list "a" for a role client, else "j"; out of it "n" for a role
// client, else "x" (the link is deleted).
char VerplaatsLetter(bool rolKlant, bool naarLijst);

// Fills both lists, each sorted by name without accents or case. With alleen, only those clients are looked
// up: where each of them belongs after a move (in the left list, the right one, or neither).
void VulKlantenlijsten(std::int32_t gebruikerID, const TKlantenlijstKeuze& keuze,
                       std::vector<TKlantenlijstRegel>& links, std::vector<TKlantenlijstRegel>& rechts,
                       const std::vector<std::int32_t>* alleen = nullptr);
// Moves the clients in or out of the list in one transaction; the letters given, in order. A client is a role
// client when the user is assistant or reviewer of it in the current year or the year before.
std::vector<char> VerplaatsKlanten(std::int32_t gebruikerID, const std::vector<std::int32_t>& klanten,
                                   bool naarLijst);
// The file's text: the nine-digit fiscal number of each client with one, each followed by CR LF.
std::string KlantenlijstTekst(const std::vector<std::int32_t>& klanten);
// Links every line (taken unchanged) that is the BSN of a live person or the fiscal number of a live company
// with "j", in one transaction; the number of clients linked.
int LeesKlantenlijst(std::int32_t gebruikerID, const std::string& tekst);

} // namespace halvorin

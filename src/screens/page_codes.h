#pragma once

// The return's page forms in the order the main window registers them, the page codes that name a page
// outside its form, the own texts that a explanation button edits, and the rules of the table-of-contents
// marks and of stepping between list rows.

#include <array>
#include <string>

namespace halvorin {

struct TAangifteWaarden;

struct TSubFormSoort {
    int Nummer;         // position in the main window, 1 to 9
    const char* Tab;    // tab name
};
inline constexpr std::array<TSubFormSoort, 9> kAangifteSubForms{{
    {1, "Algemeen"},
    {2, "Vaste gegevens"},
    {3, "Fiscale eenheid"},
    {4, "Jaarstukken"},
    {5, "Opgaaf"},
    {6, "Aangifte"},
    {7, "Investeringen"},
    {8, "Deelnemingen"},
    {9, "Andere specificaties"},
}};
inline constexpr int kSubFormVasteGegevens = 2;

// A page's code: page form number x 1000 + page index (counted from 0).
constexpr int PaginaCode(int subFormNummer, int paginaIndex) { return subFormNummer * 1000 + paginaIndex; }
constexpr int SubFormVanCode(int code) { return (code % 10000) / 1000; }
constexpr int PaginaVanCode(int code) { return code % 1000; }

// Own texts: language 0 Dutch, 1 English; text numbers 1 to 200 (the rows of the return's memo grid); 20
// lines of at most 70 characters.
inline constexpr int kEigenTekstTalen = 2;
inline constexpr int kEigenTekstNummers = 200;
inline constexpr int kEigenTekstRegels = 20;
// A text counts as filled when one of its lines is not blank after trimming.
bool TekstGevuld(const TAangifteWaarden& aangifte, int taal, int tekstNummer);

// Table-of-contents status of a page that holds data; a higher status (a warning, an error) stays.
inline constexpr int kTocIngevuld = 5;
constexpr int StatusMetGegevens(int status) { return status < kTocIngevuld ? kTocIngevuld : status; }

// The row that a list dialog's step to a neighbour selects: below 0 the last row, beyond the last row row 0.
constexpr int RijMetOmloop(int gevraagd, int aantal)
{
    if (aantal <= 0)
        return -1;
    if (gevraagd < 0)
        return aantal - 1;
    if (gevraagd >= aantal)
        return 0;
    return gevraagd;
}

} // namespace halvorin

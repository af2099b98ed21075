#pragma once

// The actions of the main window that write the open return or its records: the one list from which the window
// switches them on and off (from the held state as this program knows it) and from which each, when it runs,
// asks the held state again and gives its refusal (another program may hold the return by then). An action
// that writes the return and is not in this list stays on where the return is read-only: add it here.

#include "shell/document_access.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace halvorin {

struct TSchrijvendeActie {
    const char* naam;   // the action's name
    bool inhoud;        // writes the return's content; else only its workflow records (allowed on a locked return)
    const char* gevolg; // what is not done, after the reason of a refusal; nullptr: the action refuses in its own
                        // words (the save says which return was not stored)
    bool zonderAangifte; // on while no return is open (the action then says so itself)
};

inline constexpr TSchrijvendeActie kSchrijvendeActies[] = {
    {"axOpslaan", true, nullptr, false},
    {"kqExcelImport", true, "Er kunnen hier geen jaarstukken in worden ge\xEFmporteerd.", false},
    {"kqDocumentEigenschap", true, "De naam, de omschrijving en de documentgroep worden niet gewijzigd.", false},
    {"kqAangifteverwijderen", false, "De aangifte kan hier niet worden verwijderd.", false},
    {"kqVerzendBestandNormaal", false, "Er wordt hier geen verzendbestand van gemaakt.", true},
};

// The writing action of that name; nullptr for an action that does not write the return.
inline const TSchrijvendeActie* SchrijvendeActie(std::string_view naam)
{
    for (const TSchrijvendeActie& a : kSchrijvendeActies)
        if (naam == a.naam)
            return &a;
    return nullptr;
}

// Whether the writing action of that name runs now: false after telling the user why (the held state is asked
// anew). A name the list does not hold is a fault of the program.
inline bool SchrijfActieMag(TDocumentToegang& toegang, std::string_view naam)
{
    const TSchrijvendeActie* actie = SchrijvendeActie(naam);
    if (!actie)
        throw std::logic_error("Geen schrijvende actie: " + std::string(naam));
    return !toegang.WeigerSchrijven(actie->inhoud, actie->gevolg ? actie->gevolg : "");
}

} // namespace halvorin

#pragma once

// The decisions of the database list that need no display: the sort a list starts with, the popup menu's
// items, the client-type icon of a row and the list's messages.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The icon of a client type (the first letter, any case): p 0, d 1, o 2, v 3, b 4; -1 for any other.
int KlantTypeIcoon(std::string_view typeKlant);

// The sort a list starts with. Without per-user settings the list starts unsorted. With them: the fixed
// sort's column (StandaardOrderBy) when VasteSortering, else the stored OrderBy (default StandaardOrderBy),
// whose stored SortOrder 1 or 2 replaces the standard direction. The column is used only when it is one of
// the list's own columns; otherwise the list is unsorted.
struct TStartSortering {
    std::string Kolom;   // empty: unsorted
    int Richting = 0;
};
struct TOpgeslagenSortering {
    std::string OrderBy;
    int SortOrder = 0;
};
TStartSortering BepaalStartSortering(bool vasteSortering, const std::string& standaardOrderBy,
                                     int standaardSortOrder, const std::optional<TOpgeslagenSortering>& opgeslagen,
                                     const std::vector<std::string>& kolomNamen);

// The popup menu of a list.
enum class TLijstActie {
    Geen,
    Openen,
    Invoegen,
    Verwijderen,
    Nieuw,
    AfdrukDialoog,
    KiesKolommen,
    ExcelExport,
    MaakSelectie,
    Zoeken,
};
struct TLijstMenuItem {
    std::string Naam;       // "m" + the caption's letters and digits; "N" + a number for a separator
    std::string Caption;    // "-" for a separator
    std::string Sneltoets;  // as a key sequence text ("Ctrl+K"); empty when none
    TLijstActie Actie = TLijstActie::Geen;
};
struct TLijstMenuOpties {
    std::string MenuTextEnter = "Openen...";
    std::string MenuTextDel = "Verwijderen...";
    std::string MenuTextCtrlN = "Nieuw...";
    bool OpenenToegewezen = false;      // OnDblClick
    bool InvoegenToegewezen = false;    // OnInsPress
    bool VerwijderenToegewezen = false; // OnDelPress
    bool NieuwToegewezen = false;       // OnNieuw
    bool SelectieToegewezen = false;    // OnMaakSelectie
};

// The name of a menu item: "m" and the letters and digits of its caption.
std::string MenuItemNaam(std::string_view caption);

// Builds the list's items in front of the items a menu already holds (which keep their order behind them).
// An item is not added when an item with the same shortcut or the same name is there already; separators
// are named "N" + the lowest free number.
std::vector<TLijstMenuItem> BouwLijstMenu(const TLijstMenuOpties& opties,
                                          const std::vector<TLijstMenuItem>& bestaand);

// "Sorteren <" + clause + "> niet gelukt. "
std::string SorteerFoutMelding(const std::string& clausule);
// "Fout in " + owner + "." + list + " bij uitvoeren query:" and the error, the SQL text and the clause on lines
// of their own.
std::string QueryFoutMelding(const std::string& eigenaar, const std::string& lijst, const std::string& fout,
                             const std::string& sql, const std::string& clausule);

} // namespace halvorin

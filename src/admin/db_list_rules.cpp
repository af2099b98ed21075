/*
 * Decides, without a display, how a database list starts sorted, what its popup menu holds, which
 * icon a row gets and how its errors read. The functions share no state: each works from its
 * arguments and returns a new value. Building the menu is the largest part, where shortcuts and
 * names have to stay unique across new and existing items.
 */
#include "admin/db_list_rules.h"

#include <algorithm>

namespace halvorin {

int KlantTypeIcoon(std::string_view typeKlant)
{
    if (typeKlant.empty())
        return -1;
    char letter = typeKlant.front();
    // Only A to Z are folded, by hand, so the outcome does not depend on the locale.
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    switch (letter) {
    case 'p': return 0;
    case 'd': return 1;
    case 'o': return 2;
    case 'v': return 3;
    case 'b': return 4;
    default: return -1;
    }
}

TStartSortering BepaalStartSortering(bool vasteSortering, const std::string& standaardOrderBy,
                                     int standaardSortOrder, const std::optional<TOpgeslagenSortering>& opgeslagen,
                                     const std::vector<std::string>& kolomNamen)
{
    TStartSortering start;
    // Set before the early return, so a list that starts unsorted still carries the standard
    // direction.
    start.Richting = standaardSortOrder;
    if (!opgeslagen)
        return start;
    // With a fixed sort the stored record only has to exist; its column and direction are both
    // ignored.
    if (vasteSortering) {
        start.Kolom = standaardOrderBy;
    } else {
        start.Kolom = opgeslagen->OrderBy;
        if (opgeslagen->SortOrder == 1 || opgeslagen->SortOrder == 2)
            start.Richting = opgeslagen->SortOrder;
    }
    // The comparison is exact, including case. It keeps a stored name that is not a column of this
    // list from becoming the start sort.
    if (std::find(kolomNamen.begin(), kolomNamen.end(), start.Kolom) == kolomNamen.end())
        start.Kolom.clear();
    return start;
}

std::string MenuItemNaam(std::string_view caption)
{
    std::string naam = "m";
    // "Kolommen kiezen..." gives "mKolommenkiezen"; a caption without letters or digits gives just
    // "m".
    for (char c : caption)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            naam += c;
    return naam;
}

std::vector<TLijstMenuItem> BouwLijstMenu(const TLijstMenuOpties& opties,
                                          const std::vector<TLijstMenuItem>& bestaand)
{
    std::vector<TLijstMenuItem> eigen;
    // Tests against both the existing items and those added so far. Empty shortcuts are left out
    // of the comparison, or items without one would exclude each other.
    auto bezet = [&](const TLijstMenuItem& item) {
        auto botst = [&](const TLijstMenuItem& ander) {
            return (!item.Sneltoets.empty() && ander.Sneltoets == item.Sneltoets) || ander.Naam == item.Naam;
        };
        return std::any_of(bestaand.begin(), bestaand.end(), botst) ||
               std::any_of(eigen.begin(), eigen.end(), botst);
    };
    auto voeg = [&](const std::string& caption, const std::string& sneltoets, TLijstActie actie) {
        TLijstMenuItem item{MenuItemNaam(caption), caption, sneltoets, actie};
        // A caption of "-" would be named "m" each time, and the second separator would be dropped
        // as a duplicate. With N1 already in the menu, the two separators become N2 and N3.
        if (caption == "-") {
            for (int n = 1;; ++n) {
                item.Naam = "N" + std::to_string(n);
                if (!bezet(item))
                    break;
            }
        }
        // A clashing item is dropped silently, so the order of the calls below sets both the
        // display order and which of two clashing items stays.
        if (!bezet(item))
            eigen.push_back(std::move(item));
    };
    if (opties.OpenenToegewezen)
        voeg(opties.MenuTextEnter, "Enter", TLijstActie::Openen);
    if (opties.InvoegenToegewezen)
        voeg("Invoegen", "Ins", TLijstActie::Invoegen);
    if (opties.VerwijderenToegewezen)
        voeg(opties.MenuTextDel, "Del", TLijstActie::Verwijderen);
    if (opties.NieuwToegewezen)
        voeg(opties.MenuTextCtrlN, "Ctrl+N", TLijstActie::Nieuw);
    voeg("-", "", TLijstActie::Geen);
    voeg("Afdrukken lijst...", "Ctrl+P", TLijstActie::AfdrukDialoog);
    voeg("Kolommen kiezen...", "Ctrl+K", TLijstActie::KiesKolommen);
    voeg("Excel export", "Ctrl+E", TLijstActie::ExcelExport);
    voeg("-", "", TLijstActie::Geen);
    if (opties.SelectieToegewezen)
        voeg("Filteren...", "Ctrl+Shift+F", TLijstActie::MaakSelectie);
    voeg("Zoeken...", "Ctrl+F", TLijstActie::Zoeken);
    // Existing items are appended as they are and not checked against each other.
    eigen.insert(eigen.end(), bestaand.begin(), bestaand.end());
    return eigen;
}

std::string SorteerFoutMelding(const std::string& clausule)
{
    return "Sorteren <" + clausule + "> niet gelukt. ";
}

std::string QueryFoutMelding(const std::string& eigenaar, const std::string& lijst, const std::string& fout,
                             const std::string& sql, const std::string& clausule)
{
    // The error, SQL and clause go in unaltered; with an empty clause the message ends in a line
    // break.
    return "Fout in " + eigenaar + "." + lijst + " bij uitvoeren query:\r\n" + fout + "\r\n" + sql + "\r\n" +
           clausule;
}

} // namespace halvorin

#pragma once

// The fixed data of a return as its page form shows them: the six pages with their topics and
// table-of-contents entries, the links and keys of the overview page and when its marks count as filled,
// the tax-office list and the choice of the return's office, the functional-currency page's rules, and the
// lines of the director list.

#include <array>
#include <string>
#include <vector>

namespace halvorin {

struct TAangifteData;
struct TAangifteWaarden;

struct TVastGegPagina {
    const char* Caption;
    const char* Help;
    const char* Almanak;
    const char* Toc;    // caption of its table-of-contents entry
    int Niveau;         // level of that entry
};
inline constexpr std::array<TVastGegPagina, 6> kVastGegPaginas{{
    {"Overzicht", "Hoofdmenu", "Hoofdmenu", "Vaste gegevens", 2},
    {"Vaste gegevens", "Vaste_gegevens", "Vaste_gegevens", "Bedrijfsgegevens", 3},
    {"Functionele valuta", "Vaste_gegevens", "Vaste_gegevens", "Functionele valuta", 3},
    {"Ondernemingen C-biljet", "C_biljet", "Vaste_gegevens", "Ondernemingen C-biljet", 3},
    {"Aanmerkelijk belang C-biljet", "C_biljet", "Vaste_gegevens", "Aanmerkelijk belang C-biljet", 3},
    {"Bestuurders C-biljet", "C_biljet", "Vaste_gegevens", "Bestuurders C-biljet", 3},
}};
enum TVastGegPaginaNr { pgOverzicht, pgVasteGegevens, pgValuta, pgOndernemingen, pgAanmerkelijkBelang, pgBestuurders };

inline constexpr const char* kVastGegTitel = "Aangifte vennootschapsbelasting 2021";

// The marks beside the overview's links.
enum TOverzichtMerk {
    omBedrijfsgegevens, omFiscaleEenheid, omBalansDj, omBalansVj, omWinstDj, omWinstVj, omVerlies, omNietAftrekbaar,
    omBelastbaar, omBelasting, omInvestering, omDesinvestering, omInvVoorgaand, omDeelnemingen, omAandeelhouders,
    omEldersBelast, omHoudster, omZeescheepvaart, omInnovatiebox, omWillekeurig, omBoetes, omNietAftrekbareKosten,
    omApv, omRenteaftrek, omAantalMerken
};

// One link of the overview: its group box, its text, the table-of-contents entry it opens and the marks
// beside it (up to two; -1 none).
struct TOverzichtLink {
    const char* Groep;
    const char* Label;
    const char* Doel;
    int Merk1;
    int Merk2;
};
const std::vector<TOverzichtLink>& OverzichtLinks();
// Whether each mark counts as filled; fiscaleEenheid is what the profit data report.
std::array<bool, omAantalMerken> OverzichtMerken(const TAangifteData& a, bool fiscaleEenheid);

// The main window's navigation code of a key on the overview (letters in either case); 0 for none.
int OverzichtToetsCode(int toets);

// The four click labels of the reconciliation group.
enum TOverzichtActie : int { oaAansluitingen, oaWaarschuwingen, oaWinstspecificatie, oaOverzichtJaarstuk };

// The tax-office list: "(geen)" with code 0 first, then the offices by place and code.
struct TKantoorItem {
    std::string Tekst;
    int Code;
};
std::vector<TKantoorItem> KantoorLijst();
// Chooses the return's office in the list (see the rule of the fixed data): S[29] when it holds a code
// (S[11] is then cleared), else the leading number of the old notation S[11] (stored into S[29]). Answers
// the item index, -1 when none.
int KiesBelastingkantoor(TAangifteWaarden& a, const std::vector<TKantoorItem>& lijst);

// The text beside the book-year dates after the return model's check, and the hint to make the return in
// another year's program ("" when the first day lies in 2021 or is no date).
std::string MaakAangifteInTekst(const TAangifteWaarden& a);

// The functional-currency page's calculation: answers the message of a refused factor ("" when none).
std::string BerekenValutaPagina(TAangifteWaarden& a);
// The text beside the factor ("= 1 abc"), empty when no code.
std::string ValutaFactorTekst(const TAangifteWaarden& a);
// The mark beside the entered rate: "<<< invullen", "Koers oke?" or "".
std::string ValutaKoersMelding(const TAangifteWaarden& a);
// The list of the currency names.
std::vector<std::string> ValutaNamen();

// The lines of the director list: directors 1 up to the last with a surname, and one numbered empty line for
// a new one while there is room.
std::vector<std::string> BestuurderRegels(const TAangifteWaarden& a);

} // namespace halvorin

#pragma once

// The nine page forms of the return program's main form, one slot each in the order of the header's tabs:
// 1 "Algemeen", 2 "Vaste gegevens", 3 "Fiscale eenheid", 4 "Jaarstukken", 5 "Opgaaf", 6 "Aangifte",
// 7 "Investeringen", 8 "Deelnemingen", 9 "Andere specificaties". The page forms themselves live in their own
// libraries and expose a plain maker; the program puts each maker into its slot before the main form is made.
// A slot without a maker shows an empty page under its tab, so that the header always shows the nine tabs.

#include "forms/main_window.h"

#include <string>

namespace halvorin {

inline constexpr int kAantalPaginaForms = 9;

// Slot 1..9; another slot number is ignored. An empty maker empties the slot.
void ZetPaginaFormMaker(int slot, TSubFormMaker maak);
// The maker of a slot (an empty function when none is set or the slot does not exist).
TSubFormMaker PaginaFormMaker(int slot);
// The registered name of a slot ("Vaste_gegevens"; the tab shows it with spaces); empty outside 1..9.
std::string PaginaFormNaam(int slot);

// The page form that stands in for a slot without a maker: one empty page.
THlvSubForm* MaakLegePaginaForm(QWidget* ouder);

} // namespace halvorin

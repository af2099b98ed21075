#pragma once

// The entries through which the main form reaches the screens for choosing a return: the return list, the
// quick search and the company chooser, each run modally and released. Opening the chosen return is the main
// form's: it installs that step with ZetAangifteOpenSlot (and its batch flags with ZetAangifteBatchSlot of
// return_list_dialog.h).

#include "admin/return_choice.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace halvorin {

// "Kies aangifte": the chosen document's ID, 0 when nothing was chosen.
std::int32_t ToonAangifteLijst(QWidget* eigenaar);
// "Snel zoeken" with the caption "Openen aangifte " + document type; answers the modal result (1 search,
// 2 stop, 4 or 5 the list) and hands back the value and the field.
int ToonSnelZoeken(QWidget* eigenaar, std::string& waarde, std::string& veld);
// "Kies onderneming" over the record; true after OK (the record then holds the chosen company).
bool ToonKiesOnderneming(QWidget* eigenaar, TKiesBedrijfRec& rec);

// The main form's step that opens a return by document ID; without one nothing is opened.
void ZetAangifteOpenSlot(std::function<bool(std::int32_t documentID)> slot);
// The "Bestandsbeheer" road: the list, then the chosen return opened through the slot. False when nothing
// was chosen or opened.
bool KiesEnOpenAangifteUitLijst(QWidget* eigenaar);

} // namespace halvorin

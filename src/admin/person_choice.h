#pragma once

// Choosing a person client: the chooser's exchange record, its query with the typed filters as bound
// parameters, the status-bar text of the active filter and the sort fields of its computed columns.

#include "platform/ado/ado_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

// Shared by the chooser and its filter dialog; the caller fills it (the company dialog passes it empty).
struct TKiesPersoonRec {
    std::string Klantnummer;
    std::string Achternaam;
    std::string SoFiNummer;    // only its digits are used
    std::int32_t KlantID = 0;  // out: the current row; after OK the chosen client
    std::string Voormalig;     // "j": former clients too
};

// The live person clients (of the user's personal list when that is in force) for the record's filters,
// without ORDER BY: the list appends its own. Naam, Adres and Sofi are computed columns.
std::string BouwPersoonSelectie(THlvDataModule& module, const TKiesPersoonRec& rec,
                                std::vector<ado::Value>& parameters);
// "Geselecteerd op:" with the filled filters; empty without any.
std::string PersoonFilterTekst(const TKiesPersoonRec& rec);
// Whether any of the three filters is filled.
bool PersoonFilterActief(const TKiesPersoonRec& rec);
// The field sorted on for a column of the chooser.
std::string PersoonSorteerVeld(const std::string& kolom);

} // namespace halvorin

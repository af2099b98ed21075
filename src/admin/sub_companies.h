#pragma once

// The sub-number companies of a company client behind the dialog "Subnummers": parts of the business that
// file VAT or payroll tax under their own tax number (the fiscal number, "B" or "L" and two digits). Loading
// the live rows, adding with its checks, storing (the address unless it is the main company's, reviving a
// row from the recycle bin, the 2022 VAT-year row) and moving a row to the recycle bin (Flag 0).

#include "database/addresses_notes.h"
#include "database/clients.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// Tax-kind codes of a sub-company.
inline constexpr std::int32_t kMiddelLoonheffing = 2;
inline constexpr std::int32_t kMiddelOmzetbelasting = 3;
inline constexpr std::int32_t kMiddelIcp = 5;

// "1234 56 789 B 02": the formatted fiscal number, "L" (payroll tax) or "B" (VAT, ICP) and two digits.
std::string SubBelastingnummer(const std::string& fiNummer, std::int32_t belastingMiddel, std::int32_t subNummer);
// The tab text: "LH", "Btw" or "Icp" (nothing for other codes), a blank and two digits.
std::string SubnummerTabTekst(std::int32_t belastingMiddel, std::int32_t subNummer);

struct TSubBedrijvenGegevens {
    // Copies of the company dialog's records; only the company's KlantID, name, telephone, fiscal number and
    // address IDs are used.
    HlvBedrijvenRec Bedrijf;
    HlvKlantenRec Klant;
    HlvAdressenRec PostAdres;
    std::vector<HlvSubBedrijvenRec> Lijst;  // the live rows, one per tab
    HlvSubBedrijvenRec Huidig;
    HlvAdressenRec Adres;
    bool IsNieuw = true;
};

// The live rows of the company, ordered by sub-number.
void LaadSubBedrijven(TSubBedrijvenGegevens& g);
// Empties the current record for a new sub-company: VAT, the company's name and telephone.
void BeginNieuwSubBedrijf(TSubBedrijvenGegevens& g);
// Reads the live row of the list entry and its address; raises when the row is gone.
void LeesSubBedrijfVanLijst(TSubBedrijvenGegevens& g, std::size_t index);
// The index of the entry with this sub-number (the last such one), or 0.
std::size_t IndexVanSubnummer(const TSubBedrijvenGegevens& g, std::int32_t subNummer, bool laatste);

// The current address is the main company's visiting or postal address row.
bool AdresVanHoofdbedrijf(const TSubBedrijvenGegevens& g);

// Stores the current sub-company in one transaction (its address first unless shared with the main company),
// makes its sub-number current, and adds the 2022 VAT-year row of the sub-number when there is none.
void BewaarSubBedrijf(TSubBedrijvenGegevens& g);

// The error text of a new entry (sub-number 0, no tax kind); empty when acceptable.
std::string FoutenNieuwSubBedrijf(const HlvSubBedrijvenRec& rec);
// The error when a live row with the same company, sub-number and tax kind exists; empty otherwise.
std::string BestaatAlFout(const TSubBedrijvenGegevens& g);

// Moves the list entry's row to the recycle bin and removes the entry.
void VerwijderSubBedrijf(TSubBedrijvenGegevens& g, std::size_t index);

// Takes the main company's visiting address (else its postal address) as the current address; false when
// neither row exists.
bool GebruikAdresHoofdbedrijf(TSubBedrijvenGegevens& g);

} // namespace halvorin

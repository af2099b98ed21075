#pragma once

// The profit statement as plain text: one package's rows with their items, or its totals, in one of
// two column layouts, filtered by a selection. The report dialog shows the lines in a memo and prints them.

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TLWinstPackage;
class TSaldoData;

// The selections in the order of the dialog's choice list.
enum class TRapportSelectie { Alles, Ingevuld, AlleenTotalen, FiscaleMutaties, AlleenWijzigingen };
// "Mutaties" and "Comm - Mutatie - Fiscaal".
enum class TRapportModel { Mutaties, CommMutatieFiscaal };

// The trimmed text padded with spaces to the width (after it when left-aligned, else before it); a longer
// text is not cut.
std::string RapportKolomTekst(const std::string& tekst, int breedte, bool links);
// The amount truncated toward zero, with "." as thousands separator, right-aligned in 15 characters.
std::string RapportBedragTekst(long double bedrag);

// The head lines above the report of the package: none without members; else the member's name and fiscal
// number (the master: "Fiscale eenheid"), then an empty line.
std::vector<std::string> WinstRapportKop(const THlvWinstData& data, const TLWinstPackage& getoond);

// The report lines of the package (without the head lines); the totals list is used by "alleen totalen".
std::vector<std::string> BouwWinstRapport(const TLWinstPackage& pakket,
                                          const std::vector<std::unique_ptr<TSaldoData>>& totalen,
                                          TRapportSelectie selectie, TRapportModel model);

} // namespace halvorin

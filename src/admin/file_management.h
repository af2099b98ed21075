#pragma once

// File management over the return documents of the office database: the list settings and search criteria,
// the list's statement with every searched value bound, the description of a search for the status bar, the
// sort clause kept per user, and the batch run that processes the chosen documents one by one into result
// lines.

#include "platform/ado/ado_value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;
class TIniFile;

inline constexpr const char* kBestandsbeheerSectie = "Bestandsbeheer";
inline constexpr const char* kStandaardSorteerOp = "Bedrijfsnaam ASC";

struct TBBInstellingen {
    std::int32_t AssOfAcc = 0;
    std::int32_t GeenConv = 0;
    std::int32_t Partners = 0;
    std::int32_t WeergaveNamen = 0;
    bool GeenConvZichtbaar = true;
    bool PartnersZichtbaar = true;
};

struct TZoekvoorwaarden {
    std::string Bedrijfsnaam;
    std::string Klantnummer;
    std::string FiNummer;
    std::string Bestandsnaam;
    std::string GewijzigdVan;   // "ddmmyyyy", empty when not given
    std::string GewijzigdTot;
    std::int32_t AangifteStatus = 0;
    std::string AangifteMedium;   // empty or one filing-medium letter
    std::int32_t Combinatie = 0;  // 0 AND, 1 OR
};

// The sort clause of the settings when it is one of the list's sort columns followed by " ASC" or " DESC";
// anything else gives the default.
std::string GeldigeSorteerOp(const std::string& opgeslagen);
// The sort column of a list field: "FiNumStr" is "FiNummer", "Gewijzigd" the change date; another its name.
std::string SorteerKolomVanVeld(const std::string& veld);
// The clause after a click on the title of the field's column: descending when the clause holds that column
// ascending, else ascending.
std::string VolgendeSorteerOp(const std::string& huidig, const std::string& veld);

// The settings of section "Bestandsbeheer" and the stored sort clause; written back at close.
void LeesBestandsbeheer(TIniFile& ini, TBBInstellingen& instellingen, std::string& sorteerOp);
void SchrijfBestandsbeheer(TIniFile& ini, const TBBInstellingen& instellingen, const std::string& sorteerOp);

// The condition on the document type of this program's returns.
std::string SoortDocumentConditie(const std::string& soortDocument);

// The list's statement. With zoek given, only live documents that meet the criteria (joined by AND or OR);
// without, the settings' filters. Typed values and dates are bound: the change-date range runs from the start
// of the "from" day up to, not including, the start of the day after "to". omschrijving gets the search's
// status-bar text (empty without a search).
std::string BestandsbeheerSelectie(THlvDataModule& module, const std::string& soortConditie,
                                   const TBBInstellingen& instellingen, const TZoekvoorwaarden* zoek,
                                   std::int64_t gebruikerID, const std::string& sorteerOp,
                                   std::vector<ado::Value>& parameters, std::string& omschrijving);

// One document of a batch run.
struct TBBDocument {
    std::int32_t ID = 0;
    std::string Bestandsnaam;
};
// The result line of a document whose operation raised.
std::string BBFoutRegel(const std::string& bestandsnaam, const std::string& melding);
// Processes the documents in order with the main form's batch flags set (cleared afterwards, also after an
// error escapes): one result line each, a raising document gives its error line and the run goes on; gestopt
// is asked before each document and ends the run. Answers the result lines.
struct TBBStappen {
    std::function<std::string(const TBBDocument&)> Verwerk;
    std::function<bool()> Gestopt;
    std::function<void(bool aan)> ZetBatch;
    std::function<void(int gedaan)> Voortgang;
};
std::vector<std::string> VerwerkDocumenten(const std::vector<TBBDocument>& documenten, const TBBStappen& stappen);

} // namespace halvorin

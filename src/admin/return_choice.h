#pragma once

// Choosing a return of the office database: the rows of the return list (also used by the conversion of
// last year's returns), their sort keys, the list's SELECT, its printout lines, the fiscal-number rule of the
// quick search and the company chooser's query with its bound filters.

#include "platform/ado/ado_value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

// The document type of this program's returns.
inline constexpr const char* kSoortDocumentAangifte = "Kelvra2022";

// One return document of the list.
struct TConvDBInfo {
    bool Gekozen = false;
    std::string Blobtabel;
    std::int32_t KlantID = 0;
    std::int32_t DocumentID = 0;
    std::string Klantnummer;
    std::string Bestandsnaam;
    std::string Bedrijfsnaam;
    std::string FiNummer;
    std::int32_t BlobID = 0;
    double DatumMutatie = 0;
    std::string Gebruikersnaam;
    std::int32_t Periode = 0;
    std::int32_t ConversieID = 0;
    std::int32_t ConversieIDExtra = 0;
};

// The sort key of a row for list column kolom (0 the tick column .. 8 the change date).
std::string ConvDBSorteerSleutel(const TConvDBInfo& rij, int kolom);
// The shown order of the rows (indexes into rijen): keys compared without regard to case; descending is the
// ascending order reversed.
std::vector<int> SorteerConvDBInfo(const std::vector<TConvDBInfo>& rijen, int kolom, bool oplopend);
// The order of rows by their keys, compared without regard to case (stable); descending reverses it.
std::vector<int> SorteerOpSleutels(const std::vector<std::string>& sleutels, bool oplopend);

// The SELECT of the live and converted returns the current user may see.
std::string BouwAangifteSelectie(THlvDataModule& module);
// Runs it on the module's connection.
std::vector<TConvDBInfo> LeesAangiften(THlvDataModule& module);
// The same SELECT over another client source and document type; alleenLiveKlanten adds HlvKlanten.Flag = 1.
std::string BouwDocumentSelectie(THlvDataModule& module, const std::string& klantenBron, const std::string& soort,
                                 bool alleenLiveKlanten);
// The rows of such a SELECT; perRij (when given) runs before each row is taken.
std::vector<TConvDBInfo> LeesDocumentRijen(THlvDataModule& module, const std::string& selectie,
                                           const std::function<void()>& perRij);

// The change date as the list shows it.
std::string AangifteDatumTekst(double datumMutatie);
// The printout of the list: a heading before item 0, 50, 100, ..., one line per item, through the line engine.
std::string AangifteLijstKop();
std::string AangifteLijstRegel(const TConvDBInfo& rij);
void DrukAangifteLijst(const std::vector<const TConvDBInfo*>& items);
// A list printout: the heading before line 0, 50, 100, ... (a page end before each but the first).
void DrukLijstPerPagina(const std::string& kop, const std::vector<std::string>& regels);

// Quick search: the search fields and their columns.
inline constexpr const char* kZoekVelden[4] = {"Bedrijfsnaam", "Finummer", "Bestandsnaam", "Klantnummer"};
// The column searched for a field; raises "Foutieve zoekvoorwaarde in dlgSnelzoeken" for another text.
std::string SnelZoekKolom(const std::string& veld);
// A typed fiscal number reduced to its digits, with "0" in front of exactly eight digits.
std::string SnelZoekFiNummer(const std::string& waarde);
// False only for nine digits that fail the eleven test; other lengths are not checked.
bool SnelZoekFiNummerOk(const std::string& cijfers);
// The warning for a refused number.
std::string SnelZoekFiNummerMelding(const std::string& cijfers);

// The company chooser's exchange record.
struct TKiesBedrijfRec {
    std::string Klantnummer;
    std::string Bedrijfsnaam;
    std::string FiNummer;
    std::int32_t KlantID = 0;
};
// The chooser's query for the record's filters and the sort clause; the typed values are bound parameters.
std::string BouwBedrijfSelectie(THlvDataModule& module, const TKiesBedrijfRec& rec, const std::string& sortering,
                                std::vector<ado::Value>& parameters);
// The next sort clause after a click on the title of the list column veld.
std::string VolgendeBedrijfSortering(const std::string& huidig, const std::string& veld);
// The status bar text of the active filter.
std::string BedrijfFilterTekst(const TKiesBedrijfRec& rec);
// Only the digits 0-9.
std::string AlleenCijfers(const std::string& tekst);

} // namespace halvorin

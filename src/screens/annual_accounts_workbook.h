#pragma once

// The annual accounts as an Excel 97-2003 workbook: one sheet per profit package, one line per value item.
// A sheet's name carries its package: the kind letter ("f" the consolidated package of a fiscal unity, "m" the
// parent, "j" any other), the nine characters of the fiscal number, then the company name. Its first row
// names the columns "label", "code", "omsch", "comm_dj", "mutatie_dj", "comm_vj", "mutatie_vj", "exclusion".
//
// This is the model without screens: reading a workbook into sheets with their read errors and warnings, the
// cross-checks against the return's fiscal numbers, the sorted display of a sheet, and writing a workbook.
// Amounts are 64-bit whole units; a number cell keeps every amount of up to 15 digits exactly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

namespace xls { struct TXlsBlad; }

class TExcelWorksheet;

struct TExcelRow {
    int Rij = 0;   // the record's number in its sheet less 1 (lines before it, read or skipped); shown plus 1
    std::string code, label, omsch;
    std::int64_t comm_dj = 0, mutatie_dj = 0, comm_vj = 0, mutatie_vj = 0;
    bool exclusion = false;

    // Blank description and four zero amounts; the exclusion does not count.
    bool IsLeeg() const;
};

// Every profit row's code (trimmed, lower case) with its label (trimmed).
class TCodeLabel {
public:
    void Voeg(const std::string& code, const std::string& label);
    void Sorteer();
    bool Bevat(const std::string& code) const;
    // The label of the code; empty for a code that is not in the list.
    std::string Label(const std::string& code) const;
    void Wis() { paren_.clear(); }
    bool IsLeeg() const { return paren_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> paren_;
    bool gesorteerd_ = false;
};

// The nine display columns of a sheet.
constexpr int kAantalBladKolommen = 9;
extern const char* const kBladKolomKoppen[kAantalBladKolommen];

class TExcelTab {
public:
    std::vector<TExcelRow> Regels;   // in the current display order
    char Soort = 'j';
    std::string FiscNum, Bedrijfsnaam;
    std::string GelezenNaam;         // the sheet name as the file gave it
    int LaatsteKolom = -1;           // the column last sorted on
    bool Aflopend = false;

    // Parses a sheet name: every blank and | ! $ % ^ & * ( ) + = : ; ' < > # . , ? / @ ` " \ removed, then
    // trimmed; under 10 characters gives kind "j" without number or name.
    void LeesNaam(const std::string& naam);
    // Sets kind, number and name; an empty number becomes "000000000", an empty name "geenNaam".
    void ZetNaam(char soort, const std::string& fiscNum, const std::string& naam);
    // Kind letter + fiscal number + name, cleaned as LeesNaam cleans, without "[" and "]", cut to 28.
    std::string BladNaam() const;
    // The caption of its tab page and the name in messages.
    std::string Titel() const;

    // Sorts on the column (descending when it is the column sorted last and that was ascending) and gives
    // the display lines, each of nine texts, with the totals line last; no lines without lines.
    std::vector<std::vector<std::string>> Toon(int kolom);
};

class TExcelWorksheet {
public:
    std::vector<std::unique_ptr<TExcelTab>> Tabs;
    TCodeLabel Codes;
    std::vector<std::string> FiscaleNummers;   // the return's, one per annual account
    std::vector<std::string> Fouten;           // read errors: they keep the import from going ahead
    std::vector<std::string> LeesWaarschuwingen;   // cells that did not read: confirmed at OK
    std::vector<std::string> Waarschuwingen;   // errors, read warnings and the cross-check messages

    TExcelTab& VoegTabToe();
    void Leeg();
    // Every sheet holds only empty lines (or there is none).
    bool AlleenLegeRegels() const;

    // Reads a workbook file: the sheets in the file's order, then the first "m" sheet and after it the first
    // "f" sheet moved to the front; then the cross-checks. False with the reason (and an empty workbook) when
    // the file is no readable workbook. `toon` (when given) is the reading's last step, after the checks and
    // only for a workbook read: the screen builds what shows the sheets there, inside the reading's progress,
    // so that the progress goes on to its end and input meanwhile is refused as during the rest of the reading.
    bool LeesWerkmap(const std::string& bestand, std::string& fout, const std::function<void()>& toon = {});
    // One sheet's lines from its cells.
    void LeesBlad(TExcelTab& tab, const xls::TXlsBlad& blad);
    // The cross-checks; true when OK may be pressed (no read errors).
    bool Controleer();

    // Writes the workbook (the file only when complete); false with the reason.
    bool SchrijfWerkmap(const std::string& bestand, std::string& fout) const;
};

} // namespace halvorin

#pragma once

// The import of external annual accounts into the rows of the active profit package: a text file whose first
// line is "WA2021" (five fields per line: code, amount at the end of the year, amount at the beginning,
// description, unused) or an XML file ("xml/Root" with one child per line). The file is read into one bucket
// per importable row (code not "xxx"); nothing reaches the rows before the user confirms, and then every
// line becomes a value item of its row.
//
// Amounts are whole units, read as a pasted figure is (annual_accounts_amounts.h): a text that is no amount is named
// and leaves that amount 0, decimals are rounded and said; a description longer than an item holds is cut, said.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TLRowData;
class TLWinstPackage;

struct TEntryData {
    std::string Omsch;
    std::int64_t Bedrag = 0;     // end of the year (this year)
    std::int64_t BedragVJ = 0;   // beginning of the year (last year)
};

// One importable row with what the file gave for it.
struct TWinstMap {
    std::string Code;
    std::string Label;    // the row's Dutch label with its numbering
    TLRowData* Rij = nullptr;
    bool Gebruikt = false;
    std::int64_t Totaal = 0, TotaalVJ = 0;
    std::vector<TEntryData> Regels;
};

// The columns of the list: code, label, end balance, begin balance.
enum class TImportKolom { Code = 0, Label = 1, Eindsaldo = 2, Beginsaldo = 3 };

class TJaarstukImport {
public:
    static constexpr const char* kJaar = "2021";

    // The row enumerator's callback: one call per importable row.
    void VoegRubriekToe(const std::string& code, TLRowData* rij, const std::string& label);
    // Sorts the buckets by code without regard to case.
    void SorteerOpCode();

    // Clears the errors and every bucket's lines, totals and used mark.
    void Reset();
    // Reads the file: ".xml" (any case) as XML, anything else as text. False when the read fails; the errors
    // are collected in Fouten either way.
    bool LeesBestand(const std::string& bestand);
    bool LeesTekst(const std::string& bestand);
    bool LeesXML(const std::string& bestand);

    // The separator of a first line: ";", "," or TAB by the counts of each.
    static char Scheidingsteken(const std::string& regel);

    // The buckets in display order (the current sort column), without the unused ones when verbergLeeg.
    std::vector<const TWinstMap*> Weergave(bool verbergLeeg) const;
    // Sorts the display by that column, ascending.
    void SorteerOp(TImportKolom kolom) { sortering_ = kolom; }
    TImportKolom Sortering() const { return sortering_; }
    // The four texts of a list line: code, label, the two totals right-aligned in 18 with "." groups.
    static std::vector<std::string> RegelTeksten(const TWinstMap& rubriek);

    // "Alleen het eindsaldo": last year's totals and amounts set to 0.
    void AlleenEindsaldo();

    const std::vector<TWinstMap>& Rubrieken() const { return rubrieken_; }
    std::vector<std::string> Fouten;

private:
    TWinstMap* Zoek(const std::string& code);
    // Adds the line to the bucket; false (nothing booked) when a total would outgrow 64 bits.
    bool Boek(TWinstMap& rubriek, TEntryData regel);

    std::vector<TWinstMap> rubrieken_;
    TImportKolom sortering_ = TImportKolom::Code;
};

// The sub-form's side. The rows of the package whose code is not "xxx" as buckets.
void VulRubrieken(const TLWinstPackage& pakket, TJaarstukImport& import);
// Writes the buckets into their rows: with overschrijven ("Eindsaldo en beginsaldo") every importable row is
// reset first and the lines bring both years; otherwise the items stay and the lines add this year only.
// Every row that receives lines shows the sum of its items.
void ImporteerRubrieken(const TJaarstukImport& import, bool overschrijven);
// After a confirmed import: a member package clears row 97 in every member, and the consolidation is rebuilt.
void NaJaarstukImport(THlvWinstData& winst);

// "Afdrukken": the list lines as code;label;end;begin into "CVS codes.txt" in the user's settings folder,
// written whole or not at all. The file's path, or empty with the reason in fout.
std::string BewaarCodeLijst(const std::vector<std::vector<std::string>>& regels, std::string& fout);

} // namespace halvorin

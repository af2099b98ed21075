#pragma once

// The Excel 97-2003 workbook (".xls") of the annual-accounts import and export, as plain data: named sheets,
// each a grid of cells that are empty, a number or a text. Texts are the system's Windows-1252 texts; the
// file keeps them as UTF-16.
//
// Reading and writing are our own. The reader takes every worksheet in workbook order with the rows of its
// used range; a number whose format shows a date or time becomes the text of it ("2021-12-31", "13:45:00").
// Writing is a small writer: one "Workbook" stream of BIFF8 records (globals with one font and the
// standard formats, a shared string table, then one sheet of number and text cells per sheet) in a compound
// document. It writes no formulas, formats or styles: a spreadsheet program opens it as plain cells.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::xls {

struct TXlsCel {
    enum class Soort { Leeg, Getal, Tekst };
    Soort soort = Soort::Leeg;
    double getal = 0;
    std::string tekst;
    // A character of the file's text that Windows-1252 cannot hold was kept in its plain form or became "?".
    bool vervangen = false;

    static TXlsCel Getal(double waarde) { return {Soort::Getal, waarde, {}, false}; }
    static TXlsCel Tekst(std::string waarde, bool vervangen = false)
    {
        return {Soort::Tekst, 0, std::move(waarde), vervangen};
    }
    bool IsLeeg() const { return soort == Soort::Leeg; }
};

struct TXlsBlad {
    std::string Naam;
    std::vector<std::vector<TXlsCel>> Rijen;   // a row may be shorter than the widest one
    // A character of the name in the file that Windows-1252 cannot hold was kept in its plain form or became "?".
    bool NaamVervangen = false;
    // Of each text cell in which a character was replaced, by row and column: the characters as the file holds
    // them, for a reader that keeps them by a rule of its own (the "?" of one without a plain form is no "?" of
    // the file).
    std::map<std::pair<std::size_t, std::size_t>, std::u32string> Bronnen = {};
};

struct TXlsWerkmap {
    std::vector<TXlsBlad> Bladen;
};

// The cell at row, column; an empty cell beyond a row's end.
const TXlsCel& Cel(const TXlsBlad& blad, std::size_t rij, std::size_t kolom);
// The characters the file holds of the text at row, column where one was replaced; null otherwise.
const std::u32string* Bron(const TXlsBlad& blad, std::size_t rij, std::size_t kolom);

// Reads every sheet. False with a Dutch reason (naming the file) when the file does not exist, is not an
// Excel 97-2003 workbook, is protected with a password, or is damaged; the workbook is then left empty.
// Everything the reader builds is charged to one memory budget for the file (the list of records, the
// shared strings, the sheets' rows, cells and texts), and the records the sheets pass to a second; two sheet
// entries at one sheet make the file damaged, and nothing is thrown: what cannot be read, memory that runs
// out included, is refused as damaged.
bool LeesWerkmap(const std::string& bestand, TXlsWerkmap& werkmap, std::string& fout);

// Limits of the format: 65536 rows and 256 columns per sheet, sheet names of 1 to 31 characters without
// : \ / ? * [ ], unique without regard to case, and texts of at most 4000 characters.
constexpr std::size_t kMaxRijen = 65536;
constexpr std::size_t kMaxKolommen = 256;
constexpr std::size_t kMaxBladNaam = 31;

// The bytes of the whole file. False with a Dutch reason when a sheet breaks a limit above.
bool MaakWerkmap(const TXlsWerkmap& werkmap, std::string& bytes, std::string& fout);

// The compound document (512-byte sectors) that holds one "Workbook" stream. False with a Dutch reason when
// the stream does not fit the document's single allocation table (about 7 MB).
bool Samengesteld(std::string stroom, std::string& bytes, std::string& fout);

// The first pass of the reader, apart for the tests and the fuzzing: takes the "Workbook" (or "Book") stream
// out of the compound document's bytes, refusing a damaged document, and checks that its BIFF records are
// whole, that it starts as a workbook, and that the sizes the records claim (the sheets' used ranges, the
// shared string count) stay within the reader's budget, which the records of the stream set (padding
// after them gives nothing), before the reader allocates them.
// False with the reason (without the file name) otherwise.
bool LeesWerkmapStroom(const std::string& bestand, std::string& stroom, std::string& reden);

// Writes the workbook to a temporary file in the target's folder and renames it over the target only when
// complete; a failure leaves any old file as it was and gives a Dutch reason.
bool SchrijfWerkmap(const std::string& bestand, const TXlsWerkmap& werkmap, std::string& fout);

} // namespace halvorin::xls

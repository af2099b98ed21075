#pragma once

// The document model of an RTF text as the program shows, prints and saves it: the page, the font and
// colour tables, the header and the body as paragraphs of runs. Lengths are twips (1/20 point), font sizes
// half points, as in RTF itself. Texts of runs are Unicode (UTF-32); font names are Windows-1252.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin::rtf {

// The page of a document. The defaults are those of RTF (US Letter, 1 inch and 1.25 inch margins).
struct RtfPagina {
    int breedte = 12240;
    int hoogte = 15840;
    int margeLinks = 1800;
    int margeRechts = 1800;
    int margeBoven = 1440;
    int margeOnder = 1440;
    int kopAfstand = 720; // distance of the header from the top of the page
    bool titelPagina = false; // no header on the first page
    bool operator==(const RtfPagina&) const = default;
};

struct RtfLettertype {
    int nummer = 0;
    std::string naam; // as written, Windows-1252
    int tekenset = 0; // \fcharset
    bool operator==(const RtfLettertype&) const = default;
};

struct RtfKleur {
    std::uint8_t rood = 0, groen = 0, blauw = 0;
    bool automatisch = false; // an empty entry of the table: the default colour
    bool operator==(const RtfKleur&) const = default;
};

enum class RtfTabSoort : std::uint8_t { Links, Rechts, Midden, Decimaal };

struct RtfTab {
    int positie = 0; // twips from the left margin
    RtfTabSoort soort = RtfTabSoort::Links;
    bool operator==(const RtfTab&) const = default;
};

enum class RtfUitlijning : std::uint8_t { Links, Rechts, Midden, Uitgevuld };

struct RtfTekenOpmaak {
    int lettertype = 0; // number in the font table
    int halvePunten = 24;
    bool vet = false;
    bool cursief = false;
    bool onderstreept = false;
    bool doorgestreept = false;
    bool dubbelDoorgestreept = false;
    int kleur = 0; // index in the colour table; 0 is the automatic colour unless the table says otherwise
    int achtergrond = 0; // index in the colour table; 0 is none (\cb0, \highlight0)
    bool operator==(const RtfTekenOpmaak&) const = default;
};

enum class RtfStukSoort : std::uint8_t { Tekst, Tab, PaginaNummer };

// A run: text in one format, one tab, or the PAGE field (its number is filled in at layout).
struct RtfStuk {
    RtfStukSoort soort = RtfStukSoort::Tekst;
    std::u32string tekst; // only for Tekst; a line break inside a paragraph is U+2028
    RtfTekenOpmaak opmaak;
    bool operator==(const RtfStuk&) const = default;
};

struct RtfAlinea {
    std::vector<RtfTab> tabs; // ascending positions
    bool houdBijVolgende = false; // \keepn
    bool paginaEindeVoor = false; // \page before it, or \pagebb
    RtfUitlijning uitlijning = RtfUitlijning::Links;
    int inspringLinks = 0;
    int inspringRechts = 0;
    int eersteRegel = 0; // first-line indent, relative to inspringLinks
    std::vector<RtfStuk> stukken;
    RtfTekenOpmaak eindeOpmaak; // the format of the paragraph mark: the height of an empty paragraph
    bool operator==(const RtfAlinea&) const = default;
};

struct RtfDocument {
    RtfPagina pagina;
    int standaardTab = 720; // \deftab
    int standaardLettertype = 0; // \deff
    std::vector<RtfLettertype> lettertypen;
    std::vector<RtfKleur> kleuren;
    std::vector<RtfAlinea> kop; // the header (on every page, not on the first with titelPagina)
    std::vector<RtfAlinea> tekst;
    bool operator==(const RtfDocument&) const = default;

    // The font with the number, or nullptr.
    const RtfLettertype* Lettertype(int nummer) const;
};

// Symbol fonts whose bytes are drawn through a map to Unicode.
enum class SymboolFont : std::uint8_t { Geen, Wingdings, LineDraw };
SymboolFont SymboolFontVan(const std::string& naam);
// The Unicode character of a byte in the font (Windows-1252 for ordinary fonts).
char32_t TekenVanByte(SymboolFont font, unsigned char byte);
// The byte of a character in the symbol font; 0 when it has none.
unsigned char ByteVanTeken(SymboolFont font, char32_t teken);

// A readable dump of the model, one item a line, texts in UTF-8; used by snapshot tests and for diagnosis.
std::string DumpModel(const RtfDocument& document);

} // namespace halvorin::rtf

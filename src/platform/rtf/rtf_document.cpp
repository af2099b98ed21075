/*
 * Supplies the lookups and the text dump for the RTF document model. The symbol font functions
 * work as a pair: SymboolFontVan picks the font from its name, after which TekenVanByte turns a
 * byte into a character and ByteVanTeken turns it back, both through the same tables. DumpModel
 * walks the document from page to body and leaves paragraphs, formats and texts to the Dump
 * helpers, which leave out most settings that are off or zero.
 */
#include "platform/rtf/rtf_document.h"

#include "foundation/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace halvorin::rtf {

namespace {

// Box drawing of the line-draw font: the bytes 0xB0-0xDF follow the IBM PC character set.
constexpr std::array<char16_t, 48> kLineDraw = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};

// One pair of a font byte and its Unicode character, searched in both directions. A byte value of
// 0 cannot be used here, because ByteVanTeken returns 0 for "not found".
struct WingdingsTeken {
    unsigned char byte;
    char32_t teken;
};
// The symbols that the printouts use: empty box, crossed box, ticked box and the arrow head.
constexpr std::array<WingdingsTeken, 4> kWingdings = {
    {{0xA8, 0x2610}, {0xFD, 0x2612}, {0xFE, 0x2611}, {0xD8, 0x27A2}}};

std::string KleineLetters(const std::string& tekst)
{
    std::string uit = tekst;
    std::transform(uit.begin(), uit.end(), uit.begin(), [](char c) { return static_cast<char>(KleineLetter(c)); });
    return uit;
}

std::string DumpTekst(const std::u32string& tekst)
{
    std::string uit = "\"";
    for (char32_t c : tekst) {
        if (c == U'"' || c == U'\\') {
            uit += '\\';
            uit += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x2028) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            uit += buf;
        } else {
            AppendUtf8(uit, c);
        }
    }
    return uit + "\"";
}

std::string DumpOpmaak(const RtfTekenOpmaak& o)
{
    // Font and size are always written, the rest only when set: bold 12 point text in colour 1
    // gives "f0 fs24 b cf1".
    std::string uit = "f" + std::to_string(o.lettertype) + " fs" + std::to_string(o.halvePunten);
    if (o.vet) uit += " b";
    if (o.cursief) uit += " i";
    if (o.onderstreept) uit += " ul";
    if (o.doorgestreept) uit += " strike";
    if (o.dubbelDoorgestreept) uit += " striked";
    if (o.kleur != 0) uit += " cf" + std::to_string(o.kleur);
    if (o.achtergrond != 0) uit += " bg" + std::to_string(o.achtergrond);
    return uit;
}

void DumpAlineas(std::string& uit, const std::vector<RtfAlinea>& alineas)
{
    // Both tables are indexed by the enum value, so their order must follow RtfTabSoort and
    // RtfUitlijning; a new enumerator needs an entry here as well.
    static const char* const kTabSoort[] = {"L", "R", "C", "D"};
    static const char* const kUitlijning[] = {"links", "rechts", "midden", "uitgevuld"};
    for (const RtfAlinea& a : alineas) {
        uit += "alinea";
        if (a.paginaEindeVoor) uit += " pagina-einde-voor";
        if (a.houdBijVolgende) uit += " keepn";
        if (a.uitlijning != RtfUitlijning::Links) uit += std::string(" ") + kUitlijning[int(a.uitlijning)];
        // One nonzero indent prints all three, in the order left, right, first line, as in
        // "720/0/-360".
        if (a.inspringLinks || a.inspringRechts || a.eersteRegel)
            uit += " inspring " + std::to_string(a.inspringLinks) + "/" + std::to_string(a.inspringRechts) + "/" +
                   std::to_string(a.eersteRegel);
        if (!a.tabs.empty()) {
            uit += " tabs";
            for (const RtfTab& t : a.tabs) uit += std::string(" ") + kTabSoort[int(t.soort)] + std::to_string(t.positie);
        }
        // The paragraph mark has its own format, which is printed even for a paragraph without
        // runs.
        uit += " einde " + DumpOpmaak(a.eindeOpmaak) + "\n";
        for (const RtfStuk& s : a.stukken) {
            switch (s.soort) {
            case RtfStukSoort::Tekst: uit += "  tekst " + DumpOpmaak(s.opmaak) + " " + DumpTekst(s.tekst) + "\n"; break;
            case RtfStukSoort::Tab: uit += "  tab " + DumpOpmaak(s.opmaak) + "\n"; break;
            case RtfStukSoort::PaginaNummer: uit += "  pagina " + DumpOpmaak(s.opmaak) + "\n"; break;
            }
        }
    }
}

} // namespace

const RtfLettertype* RtfDocument::Lettertype(int nummer) const
{
    // Font numbers are not positions in the list, hence the search; of two fonts with the same
    // number the first wins. The pointer refers into lettertypen and becomes invalid when that
    // list is changed in a way that moves its elements.
    for (const RtfLettertype& f : lettertypen)
        if (f.nummer == nummer) return &f;
    return nullptr;
}

SymboolFont SymboolFontVan(const std::string& naam)
{
    // The whole name must match, apart from case: "WINGDINGS" is found, but "Wingdings 2" counts
    // as an ordinary font.
    const std::string klein = KleineLetters(naam);
    if (klein == "wingdings") return SymboolFont::Wingdings;
    if (klein == "ms linedraw") return SymboolFont::LineDraw;
    return SymboolFont::Geen;
}

char32_t TekenVanByte(SymboolFont font, unsigned char byte)
{
    if (font == SymboolFont::Wingdings) {
        for (const WingdingsTeken& w : kWingdings)
            if (w.byte == byte) return w.teken;
    } else if (font == SymboolFont::LineDraw && byte >= 0xB0 && byte <= 0xDF) {
        // The table starts at byte 0xB0: 0xC4 reads index 20, the horizontal line U+2500.
        return kLineDraw[byte - 0xB0];
    }
    // Also reached for symbol font bytes that their table lacks, which are then read as
    // Windows-1252.
    return Cp1252ToCodePoint(byte);
}

unsigned char ByteVanTeken(SymboolFont font, char32_t teken)
{
    if (font == SymboolFont::Wingdings) {
        for (const WingdingsTeken& w : kWingdings)
            if (w.teken == teken) return w.byte;
    } else if (font == SymboolFont::LineDraw) {
        // The reverse of the lookup in TekenVanByte: index 20 gives 0xB0 + 20 = 0xC4.
        for (std::size_t i = 0; i < kLineDraw.size(); ++i)
            if (kLineDraw[i] == teken) return static_cast<unsigned char>(0xB0 + i);
    }
    // For an ordinary font this is the answer for every character; the caller then has to encode
    // the character in another way.
    return 0;
}

std::string DumpModel(const RtfDocument& d)
{
    const RtfPagina& p = d.pagina;
    std::string uit = "pagina " + std::to_string(p.breedte) + "x" + std::to_string(p.hoogte) + " marges " +
                      std::to_string(p.margeLinks) + " " + std::to_string(p.margeRechts) + " " +
                      std::to_string(p.margeBoven) + " " + std::to_string(p.margeOnder) + " kop " +
                      std::to_string(p.kopAfstand) + (p.titelPagina ? " titelpagina" : "") + "\n";
    uit += "deftab " + std::to_string(d.standaardTab) + " deff " + std::to_string(d.standaardLettertype) + "\n";
    // Font names are stored as Windows-1252 and are converted because the dump is UTF-8.
    for (const RtfLettertype& f : d.lettertypen)
        uit += "font " + std::to_string(f.nummer) + " " + Cp1252ToUtf8(f.naam) + " charset " +
               std::to_string(f.tekenset) + "\n";
    // The index is printed because the cf and bg numbers of the runs refer to it.
    for (std::size_t i = 0; i < d.kleuren.size(); ++i) {
        const RtfKleur& k = d.kleuren[i];
        uit += "kleur " + std::to_string(i) +
               (k.automatisch ? std::string(" auto")
                              : " " + std::to_string(k.rood) + "," + std::to_string(k.groen) + "," +
                                    std::to_string(k.blauw)) +
               "\n";
    }
    // Both headings are written even when their part is empty, so that it stays clear which
    // paragraphs belong to the header and which to the body.
    uit += "kop\n";
    DumpAlineas(uit, d.kop);
    uit += "tekst\n";
    DumpAlineas(uit, d.tekst);
    return uit;
}

} // namespace halvorin::rtf

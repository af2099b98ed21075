/*
 * Turns the document model into RTF source, returned as a list of lines. Schrijver first writes
 * the font and colour tables and the page settings, then the header and body paragraphs. Alinea
 * builds each paragraph as a group of its own, with Opmaak giving the format words and Tekst
 * encoding the characters for the font of the run. The order matters, since runs refer to fonts
 * and colours by number.
 */
#include "platform/rtf/rtf_model_writer.h"

#include "foundation/text_encoding.h"

namespace halvorin::rtf {

namespace {

// Holds the state of one writing pass, which is only a reference to the document. The members add
// up strings and never change the model.
class Schrijver {
public:
    explicit Schrijver(const RtfDocument& doc) : doc_(doc) {}

    std::vector<std::string> Schrijf()
    {
        std::vector<std::string> regels;
        // The brace opened here encloses the whole document and is closed by the last line that is
        // pushed.
        regels.push_back("{\\rtf1\\ansi\\deff" + std::to_string(doc_.standaardLettertype) + "\\deftab" +
                         std::to_string(doc_.standaardTab));
        std::string fonts = "{\\fonttbl";
        for (const RtfLettertype& f : doc_.lettertypen) {
            fonts += "{\\f" + std::to_string(f.nummer);
            if (f.tekenset != 0) fonts += "\\fcharset" + std::to_string(f.tekenset);
            fonts += "\\ " + Escape(f.naam) + ";}";
        }
        regels.push_back(fonts + "}");
        if (!doc_.kleuren.empty()) {
            std::string kleuren = "{\\colortbl";
            for (const RtfKleur& k : doc_.kleuren) {
                if (!k.automatisch)
                    kleuren += "\\red" + std::to_string(k.rood) + "\\green" + std::to_string(k.groen) + "\\blue" +
                               std::to_string(k.blauw);
                // An automatic colour is written as a bare semicolon. It has to keep its place,
                // because runs refer to colours by position: automatic followed by red gives
                // "{\colortbl;\red255\green0\blue0;}".
                kleuren += ";";
            }
            regels.push_back(kleuren + "}");
        }
        const RtfPagina& p = doc_.pagina;
        regels.push_back("\\paperw" + std::to_string(p.breedte) + "\\paperh" + std::to_string(p.hoogte) + "\\margl" +
                         std::to_string(p.margeLinks) + "\\margr" + std::to_string(p.margeRechts) + "\\margt" +
                         std::to_string(p.margeBoven) + "\\margb" + std::to_string(p.margeOnder) + "\\headery" +
                         std::to_string(p.kopAfstand) + (p.titelPagina ? "\\titlepg" : "") +
                         "\\pard\\plain\\f" + std::to_string(doc_.standaardLettertype));
        if (!doc_.kop.empty()) {
            regels.push_back("{\\header");
            for (const RtfAlinea& a : doc_.kop) regels.push_back(Alinea(a));
            regels.push_back("}");
        }
        for (const RtfAlinea& a : doc_.tekst) {
            // The page break stands on its own before the paragraph group. Header paragraphs are
            // written without this test, so the flag has no effect there.
            if (a.paginaEindeVoor) regels.push_back("\\page");
            regels.push_back(Alinea(a));
        }
        regels.push_back("}");
        return regels;
    }

private:
    static std::string Escape(const std::string& tekst)
    {
        std::string uit;
        for (char c : tekst) {
            if (c == '\\' || c == '{' || c == '}') uit += '\\';
            // Control characters are dropped. The cast matters where char is signed: bytes from
            // 0x80 up would be negative and would be dropped as well.
            if (static_cast<unsigned char>(c) >= 0x20) uit += c;
        }
        return uit;
    }

    static std::string Opmaak(const RtfTekenOpmaak& o)
    {
        // Only settings that are on are written. This relies on both callers putting \plain in
        // front, which resets the character format; without it bold or colour would carry over
        // from the surrounding text.
        std::string uit = "\\f" + std::to_string(o.lettertype) + "\\fs" + std::to_string(o.halvePunten);
        if (o.vet) uit += "\\b";
        if (o.cursief) uit += "\\i";
        if (o.onderstreept) uit += "\\ul";
        if (o.doorgestreept) uit += "\\strike";
        if (o.dubbelDoorgestreept) uit += "\\striked1";
        if (o.kleur != 0) uit += "\\cf" + std::to_string(o.kleur);
        if (o.achtergrond != 0) uit += "\\highlight" + std::to_string(o.achtergrond);
        return uit;
    }

    std::string Tekst(const std::u32string& tekst, int lettertype) const
    {
        // An unknown font number gives nullptr, and the text is then encoded as for an ordinary
        // font.
        const RtfLettertype* f = doc_.Lettertype(lettertype);
        const SymboolFont symbool = f ? SymboolFontVan(f->naam) : SymboolFont::Geen;
        std::string uit;
        for (char32_t c : tekst) {
            if (symbool != SymboolFont::Geen) {
                // Characters of a symbol font go out as the font's own byte: U+2611 in Wingdings
                // becomes 0xFE. The tables hold no byte below 0xA8, so none of these needs
                // escaping. Characters without a byte take the ordinary route below.
                if (unsigned char b = ByteVanTeken(symbool, c); b != 0) {
                    uit += static_cast<char>(b);
                    continue;
                }
            }
            if (c == U'\\' || c == U'{' || c == U'}') {
                uit += '\\';
                uit += static_cast<char>(c);
            } else if (c == 0x00A0) {
                uit += "\\~";
            } else if (c == 0x2028) {
                // The space ends the control word and is not part of the text; without it a
                // following letter would be read as part of the word.
                uit += "\\line ";
            } else if (c < 0x20) {
                continue;
            } else if (char b = Cp1252FromCodePoint(c); c < 0x80 || (b != 0 && b != '?')) {
                // Both 0 and '?' from the conversion count as "no such character in Windows-1252".
                // A real question mark still gets through, because it is below 0x80.
                uit += c < 0x80 ? static_cast<char>(c) : b;
            } else if (c <= 0xFFFF) {
                uit += "\\u" + std::to_string(c >= 0x8000 ? static_cast<int>(c) - 65536 : static_cast<int>(c)) + "?";
            } else {
                const char32_t v = c - 0x10000;
                const int hoog = static_cast<int>(0xD800 + (v >> 10)) - 65536;
                const int laag = static_cast<int>(0xDC00 + (v & 0x3FF)) - 65536;
                uit += "\\u" + std::to_string(hoog) + "?\\u" + std::to_string(laag) + "?";
            }
        }
        return uit;
    }

    std::string Alinea(const RtfAlinea& a) const
    {
        // Indexed by the value of RtfUitlijning, as kSoort below is by RtfTabSoort. Left is the
        // default after \pard and needs no word.
        static const char* const kUitlijning[] = {"", "\\qr", "\\qc", "\\qj"};
        std::string uit = "{\\pard";
        if (a.houdBijVolgende) uit += "\\keepn";
        uit += kUitlijning[static_cast<int>(a.uitlijning)];
        if (a.inspringLinks != 0) uit += "\\li" + std::to_string(a.inspringLinks);
        if (a.inspringRechts != 0) uit += "\\ri" + std::to_string(a.inspringRechts);
        if (a.eersteRegel != 0) uit += "\\fi" + std::to_string(a.eersteRegel);
        for (const RtfTab& t : a.tabs) {
            static const char* const kSoort[] = {"", "\\tqr", "\\tqc", "\\tqdec"};
            // The kind of a tab has to come before its \tx, since it applies to the position that
            // follows.
            uit += kSoort[static_cast<int>(t.soort)];
            uit += "\\tx" + std::to_string(t.positie);
        }
        // The format of the paragraph mark is set in the paragraph group itself. Each run has its
        // own inner group, so its format ends there and the closing \par gets this one.
        uit += "\\plain" + Opmaak(a.eindeOpmaak) + " ";
        // Runs of text in the same format are written as one piece, so that a word an editor kept in
        // several runs (a placeholder typed into a letter model, "#1") stays one piece of text in the file.
        for (std::size_t i = 0; i < a.stukken.size(); ++i) {
            const RtfStuk& s = a.stukken[i];
            uit += "{\\plain" + Opmaak(s.opmaak);
            std::u32string tekst = s.tekst;
            if (s.soort == RtfStukSoort::Tekst) {
                // Advancing i here also moves the outer loop past the runs taken in, while s stays
                // the first of them. A tab or page number ends the joining even when its format is
                // the same.
                while (i + 1 < a.stukken.size() && a.stukken[i + 1].soort == RtfStukSoort::Tekst &&
                       a.stukken[i + 1].opmaak == s.opmaak)
                    tekst += a.stukken[++i].tekst;
            }
            switch (s.soort) {
            case RtfStukSoort::Tekst: uit += " " + Tekst(tekst, s.opmaak.lettertype); break;
            case RtfStukSoort::Tab: uit += "\\tab"; break;
            // The 1 is only a stored result to show until the reader works out the page number.
            case RtfStukSoort::PaginaNummer: uit += "{\\field{\\*\\fldinst  PAGE }{\\fldrslt 1}}"; break;
            }
            uit += "}";
        }
        return uit + "\\par}";
    }

    // Not owned: the document must outlive the writer. SchrijfRtf ensures this by using a
    // temporary writer within a single expression.
    const RtfDocument& doc_;
};

} // namespace

std::vector<std::string> SchrijfRtf(const RtfDocument& document)
{
    return Schrijver(document).Schrijf();
}

} // namespace halvorin::rtf

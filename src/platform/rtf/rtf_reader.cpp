/*
 * Parses RTF bytes into a document model in one pass. LeesRtf runs a Lezer, whose loop in Lees
 * handles braces itself, hands control words and symbols to LeesStuur and Woord, and hands plain
 * bytes to Byte. Braces save and restore a Staat, so formatting and destination last until their
 * group ends. Text passes through Byte or Unicode to Teken, which adds it to the open paragraph;
 * SluitAlinea then gives that paragraph its format and moves it to the body or header. An error
 * stops the pass, and its reason and position go up through the return values.
 */
#include "platform/rtf/rtf_reader.h"

#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace halvorin::rtf {

namespace {

// Where the bytes of the current group go; Byte switches on it. Groups inside a group inherit the
// value, so whatever is nested in a skipped group is skipped too.
enum class Bestemming : std::uint8_t { Tekst, Overslaan, FontTabel, KleurTabel, VeldInstructie };

// The paragraph format in force. It is kept apart from the paragraph being built and SluitAlinea
// copies it at the end, so a \qc halfway through a paragraph counts for the whole of it.
struct AlineaOpmaak {
    std::vector<RtfTab> tabs;
    bool houdBijVolgende = false;
    bool paginaEindeVoor = false;
    RtfUitlijning uitlijning = RtfUitlijning::Links;
    int inspringLinks = 0;
    int inspringRechts = 0;
    int eersteRegel = 0;
};

// What a group carries and restores at its end.
struct Staat {
    Bestemming bestemming = Bestemming::Tekst;
    bool inKop = false;
    bool verborgen = false;
    int uc = 1;
    RtfTekenOpmaak teken;
    AlineaOpmaak alinea;
};

// A field whose group is still open. Fields can nest, so they have a stack of their own, and
// SluitGroep removes one when the group depth falls below diepte.
struct Veld {
    int diepte = 0; // the depth of the \field group
    std::string instructie;
    bool isPagina = false;
    bool paginaGeplaatst = false;
};

// Destinations whose content is not shown.
bool IsOverslaanBestemming(std::string_view w)
{
    static constexpr std::string_view kNamen[] = {
        "stylesheet", "info", "pict", "object", "footnote", "footer", "footerl", "footerr", "footerf",
        "headerf", "headerl", "filetbl", "revtbl", "listtable", "listoverridetable", "rsidtbl", "generator",
        "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles", "pgdsctbl", "bkmkstart",
        "bkmkend", "txe", "xe", "tc", "template", "annotation", "atnid", "atnauthor", "shp", "shpinst",
        "shprslt", "nonshppict", "objdata", "private", "userprops", "docvar", "mmathPr", "pn", "ftnsep",
        "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "fldtype", "blipuid", "password", "passwordhash",
        "do", "ud", "upr", "formfield", "datafield"};
    for (std::string_view n : kNamen)
        if (w == n) return true;
    return false;
}

// Holds the state of one parse. Nothing is reset between runs, so each document needs a new Lezer,
// and the bytes and the model must outlive it.
class Lezer {
public:
    Lezer(std::string_view bytes, RtfDocument& doc) : in_(bytes), doc_(doc) {}

    // stapel_ holds the saved states of the enclosing groups and its size is the depth; staat_ is
    // the state of the group being read. On failure the model may be partly filled, and LeesRtf
    // empties it.
    bool Lees(std::string& fout)
    {
        std::size_t start = 0;
        while (start < in_.size() && (in_[start] == ' ' || in_[start] == '\r' || in_[start] == '\n' ||
                                      in_[start] == '\t'))
            ++start;
        if (in_.substr(start, 5) != "{\\rtf") return Fout(fout, "het is geen RTF-document", start);
        pos_ = start;
        while (pos_ < in_.size()) {
            const unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == '{') {
                // Checked before the push: each level keeps a full copy of the state, tab stops
                // included, so this limit also bounds the memory.
                if (static_cast<int>(stapel_.size()) >= kMaxNesting)
                    return Fout(fout, "de groepen zijn te diep genest", pos_);
                stapel_.push_back(staat_);
                ucOverslaan_ = 0;
                ++pos_;
            } else if (c == '}') {
                if (stapel_.empty()) return Fout(fout, "er zijn te veel sluitende accolades", pos_);
                SluitGroep();
                ++pos_;
                if (stapel_.empty()) break; // the end of the document; what follows is ignored
            } else if (c == '\\') {
                if (!LeesStuur(fout)) return false;
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                if (stapel_.empty()) continue;
                Byte(c);
            }
        }
        if (!stapel_.empty()) return Fout(fout, "de accolades zijn niet in evenwicht", in_.size());
        SluitAlinea(false, true);
        SluitAlinea(true, true);
        TrimFontNamen();
        return true;
    }

private:
    static bool Fout(std::string& fout, const std::string& reden, std::size_t positie)
    {
        fout = "Fout in RTF-document: " + reden + " (positie " + std::to_string(positie) + ")";
        return false;
    }

    // Called with pos_ on the backslash. It moves pos_ past the whole control word before calling
    // Woord, because \bin counts its data from there. Errors report begin, the position of the
    // backslash.
    bool LeesStuur(std::string& fout)
    {
        const std::size_t begin = pos_;
        if (pos_ + 1 >= in_.size()) return Fout(fout, "het document eindigt in een stuurwoord", begin);
        const unsigned char c = static_cast<unsigned char>(in_[pos_ + 1]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            std::size_t p = pos_ + 1;
            while (p < in_.size() && ((in_[p] >= 'a' && in_[p] <= 'z') || (in_[p] >= 'A' && in_[p] <= 'Z'))) {
                // p - pos_ is the number of the letter being looked at, so a word may have 32
                // letters and the 33rd fails.
                if (p - pos_ > 32) return Fout(fout, "een stuurwoord is te lang", begin);
                ++p;
            }
            const std::string_view woord = in_.substr(pos_ + 1, p - pos_ - 1);
            bool heeftGetal = false;
            std::int64_t getal = 0;
            if (p < in_.size() && (in_[p] == '-' || (in_[p] >= '0' && in_[p] <= '9'))) {
                bool negatief = in_[p] == '-';
                std::size_t q = negatief ? p + 1 : p;
                std::size_t cijfers = 0;
                while (q < in_.size() && in_[q] >= '0' && in_[q] <= '9') {
                    // Ten digits at most keep getal far inside 64 bits, so it cannot overflow
                    // before the 32-bit range is tested below. For example 4294967296 passes here
                    // and fails there.
                    if (++cijfers > 10) return Fout(fout, "een getal is te groot", begin);
                    getal = getal * 10 + (in_[q] - '0');
                    ++q;
                }
                // A minus sign without digits is not a number: p stays on it, the word counts as
                // having none, and the minus is read as text.
                if (cijfers > 0) {
                    heeftGetal = true;
                    if (negatief) getal = -getal;
                    if (getal > std::numeric_limits<std::int32_t>::max() ||
                        getal < std::numeric_limits<std::int32_t>::min())
                        return Fout(fout, "een getal is te groot", begin);
                    p = q;
                } else if (q >= in_.size()) {
                    return Fout(fout, "het document eindigt in een stuurwoord", begin);
                }
            }
            if (p >= in_.size()) return Fout(fout, "het document eindigt in een stuurwoord", begin);
            // One space after a control word only ends it and is swallowed. With two spaces after
            // \b, the second is text.
            if (in_[p] == ' ') ++p;
            pos_ = p;
            return Woord(woord, heeftGetal, static_cast<int>(getal), begin, fout);
        }
        pos_ += 2;
        if (c == '\'') {
            if (pos_ + 2 > in_.size()) return Fout(fout, "het document eindigt in een stuurwoord", begin);
            const int h = HexCijfer(in_[pos_]), l = HexCijfer(in_[pos_ + 1]);
            if (h < 0 || l < 0) return Fout(fout, "ongeldig hexadecimaal teken", begin);
            pos_ += 2;
            if (!stapel_.empty()) Byte(static_cast<unsigned char>(h * 16 + l));
            return true;
        }
        if (stapel_.empty()) return true;
        switch (c) {
        case '\\': case '{': case '}': Byte(c); break;
        case '~': Teken(0x00A0); break;
        case '_': Teken(0x2011); break;
        case '-': break; // optional hyphen: lines are not broken there
        // Only remembered here: the next control word acts on it in Woord, and the end of the
        // group clears it.
        case '*': sterWacht_ = true; break;
        case '\r': case '\n': Woord("par", false, 0, begin, fout); break;
        case '\t': Woord("tab", false, 0, begin, fout); break;
        default: break;
        }
        return true;
    }

    // Applies one control word to the state. The order of the tests matters: \bin, then skipping,
    // then destinations, then the words inside the font and colour tables, and only then
    // formatting and content. An unknown word is ignored and returns true.
    bool Woord(std::string_view w, bool heeftGetal, int n, std::size_t positie, std::string& fout)
    {
        // Comes before the test for skipped destinations, because the raw bytes may contain braces
        // and backslashes. They must be jumped over even inside a skipped picture, or the group
        // count would go wrong.
        if (w == "bin") {
            if (heeftGetal && n < 0) return Fout(fout, "ongeldige lengte van binaire gegevens", positie);
            const std::size_t lengte = heeftGetal ? static_cast<std::size_t>(n) : 0;
            if (lengte > in_.size() - pos_) return Fout(fout, "binaire gegevens lopen voorbij het einde", positie);
            pos_ += lengte;
            return true;
        }
        if (stapel_.empty()) return true;
        const bool ster = sterWacht_;
        sterWacht_ = false;
        if (staat_.bestemming == Bestemming::Overslaan) return true;
        // The star marks a destination that a reader may skip when it does not know it. Only
        // \fldinst is needed here, so any other starred word makes the rest of its group skipped,
        // even a word that is handled below when it has no star.
        if (ster && w != "fldinst") {
            staat_.bestemming = Bestemming::Overslaan;
            return true;
        }
        if (ucOverslaan_ > 0) ucOverslaan_ = 0;
        auto getal = [&](int standaard) { return heeftGetal ? n : standaard; };
        auto aanUit = [&] { return !heeftGetal || n != 0; };
        RtfTekenOpmaak& t = staat_.teken;
        AlineaOpmaak& a = staat_.alinea;

        // Destinations.
        if (w == "fonttbl") {
            staat_.bestemming = Bestemming::FontTabel;
        } else if (w == "colortbl") {
            staat_.bestemming = Bestemming::KleurTabel;
            kleurBegonnen_ = false;
            huidigeKleur_ = {};
        } else if (w == "header" || w == "headerr") {
            // A later \header or \headerr replaces an earlier one. Closing the header paragraph
            // first empties kopAlinea_, and whatever that adds to doc_.kop is cleared next, so no
            // old text runs on into the new header.
            SluitAlinea(true, true);
            doc_.kop.clear();
            staat_.inKop = true;
        } else if (w == "field") {
            // The depth counts the \field group itself: for {\rtf1{\field it is 2, and the field
            // is removed once the depth drops to 1.
            velden_.push_back({static_cast<int>(stapel_.size()), {}, false, false});
        } else if (w == "fldinst") {
            if (!velden_.empty()) staat_.bestemming = Bestemming::VeldInstructie;
            else staat_.bestemming = Bestemming::Overslaan;
        } else if (w == "fldrslt") {
            if (!velden_.empty()) {
                Veld& v = velden_.back();
                std::string instr = v.instructie;
                // For a blank instruction find_first_not_of gives npos and erase empties the
                // string. Otherwise the first word is taken and put in capitals, so " page " gives
                // PAGE, while NUMPAGES does not match.
                instr.erase(0, instr.find_first_not_of(" \t"));
                std::string eerste = instr.substr(0, instr.find_first_of(" \t\\"));
                std::transform(eerste.begin(), eerste.end(), eerste.begin(), [](unsigned char ch) {
                    return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
                });
                v.isPagina = eerste == "PAGE";
                if (v.isPagina) {
                    PlaatsPaginaNummer(v);
                    // The stored result is the number as it was saved, so it is skipped and the
                    // PaginaNummer piece takes its place.
                    staat_.bestemming = Bestemming::Overslaan;
                }
            }
        }
        // Font table.
        else if (staat_.bestemming == Bestemming::FontTabel) {
            // In the font table \f starts a new entry; elsewhere it selects a font. That is why
            // this branch must come before the character format.
            if (w == "f") {
                doc_.lettertypen.push_back({getal(0), {}, 0});
                fontNaamKlaar_ = false;
            } else if (w == "fcharset" && !doc_.lettertypen.empty()) {
                doc_.lettertypen.back().tekenset = getal(0);
            }
        }
        // Colour table.
        else if (staat_.bestemming == Bestemming::KleurTabel) {
            if (w == "red" || w == "green" || w == "blue") {
                if (getal(0) < 0 || getal(0) > 255) return Fout(fout, "een kleurwaarde ligt buiten 0-255", positie);
                const auto waarde = static_cast<std::uint8_t>(getal(0));
                (w == "red" ? huidigeKleur_.rood : w == "green" ? huidigeKleur_.groen : huidigeKleur_.blauw) = waarde;
                kleurBegonnen_ = true;
            }
        }
        // Document and section.
        else if (w == "paperw" || w == "paperh" || w == "pgwsxn" || w == "pghsxn") {
            // Sizes are in twips, 1440 to the inch. A missing number reads as 0 and is refused
            // here, whereas a margin of 0 is allowed.
            if (getal(0) < 720 || getal(0) > 31680) return Fout(fout, "ongeldige paginamaat", positie);
            (w == "paperw" || w == "pgwsxn" ? doc_.pagina.breedte : doc_.pagina.hoogte) = getal(0);
        } else if (w == "margl" || w == "margr" || w == "margt" || w == "margb" || w == "marglsxn" ||
                   w == "margrsxn" || w == "margtsxn" || w == "margbsxn" || w == "headery") {
            if (getal(0) < 0 || getal(0) > 31680) return Fout(fout, "ongeldige marge", positie);
            // The fifth letter tells the margins apart, with or without sxn: margl and marglsxn
            // both give l. In headery it would be e, so that word gets a letter of its own.
            const char k = w == "headery" ? 'h' : w[4];
            (k == 'l' ? doc_.pagina.margeLinks : k == 'r' ? doc_.pagina.margeRechts
                     : k == 't' ? doc_.pagina.margeBoven : k == 'b' ? doc_.pagina.margeOnder
                                                                    : doc_.pagina.kopAfstand) = getal(0);
        } else if (w == "titlepg") {
            doc_.pagina.titelPagina = aanUit();
        } else if (w == "deftab") {
            if (getal(720) <= 0 || getal(720) > 31680) return Fout(fout, "ongeldige standaardtab", positie);
            doc_.standaardTab = getal(720);
        } else if (w == "deff") {
            doc_.standaardLettertype = getal(0);
            t.lettertype = getal(0);
        } else if (w == "uc") {
            if (getal(1) < 0 || getal(1) > 10) return Fout(fout, "ongeldige waarde van \\uc", positie);
            staat_.uc = getal(1);
        } else if (w == "u") {
            if (!heeftGetal || n < -32768 || n > 65535) return Fout(fout, "ongeldig Unicode-teken", positie);
            Unicode(static_cast<char32_t>(n < 0 ? n + 65536 : n));
            ucOverslaan_ = staat_.uc;
        }
        // Character format.
        else if (w == "plain") {
            t = RtfTekenOpmaak{};
            t.lettertype = doc_.standaardLettertype;
            // The hidden flag lives in Staat, not in RtfTekenOpmaak, so resetting t alone would
            // leave the text hidden.
            staat_.verborgen = false;
        } else if (w == "b") {
            t.vet = aanUit();
        } else if (w == "i") {
            t.cursief = aanUit();
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "uldashd" ||
                   w == "uldashdd" || w == "ulth" || w == "ulw" || w == "ulwave" || w == "uldb") {
            t.onderstreept = aanUit();
        } else if (w == "ulnone") {
            t.onderstreept = false;
        } else if (w == "strike") {
            t.doorgestreept = aanUit();
        } else if (w == "striked") {
            t.dubbelDoorgestreept = aanUit();
        } else if (w == "v") {
            staat_.verborgen = aanUit();
        } else if (w == "f") {
            t.lettertype = getal(0);
        } else if (w == "fs") {
            if (getal(24) < 1 || getal(24) > 3276) return Fout(fout, "ongeldige lettergrootte", positie);
            t.halvePunten = getal(24);
        } else if (w == "cf" || w == "cb" || w == "highlight" || w == "chcbpat") {
            if (getal(0) < 0 || getal(0) > 100000) return Fout(fout, "ongeldig kleurnummer", positie);
            (w == "cf" ? t.kleur : t.achtergrond) = getal(0);
        }
        // Paragraph format.
        else if (w == "pard") {
            a = AlineaOpmaak{};
            tabSoort_ = RtfTabSoort::Links;
        } else if (w == "keepn") {
            a.houdBijVolgende = aanUit();
        } else if (w == "pagebb") {
            a.paginaEindeVoor = aanUit();
        } else if (w == "ql" || w == "qr" || w == "qc" || w == "qj") {
            a.uitlijning = w == "ql" ? RtfUitlijning::Links : w == "qr" ? RtfUitlijning::Rechts
                         : w == "qc" ? RtfUitlijning::Midden : RtfUitlijning::Uitgevuld;
        } else if (w == "li" || w == "ri" || w == "fi") {
            if (getal(0) < -31680 || getal(0) > 31680) return Fout(fout, "ongeldige inspringing", positie);
            (w == "li" ? a.inspringLinks : w == "ri" ? a.inspringRechts : a.eersteRegel) = getal(0);
        } else if (w == "tqr") {
            tabSoort_ = RtfTabSoort::Rechts;
        } else if (w == "tqc") {
            tabSoort_ = RtfTabSoort::Midden;
        } else if (w == "tqdec") {
            tabSoort_ = RtfTabSoort::Decimaal;
        } else if (w == "tx" || w == "tb") {
            // A tab that is out of range or beyond kMaxTabs is left out without an error. The list
            // stays sorted with one tab per position: with stops at 1000 and 3000, \tx2000 goes
            // before 3000 and a second \tx3000 replaces the first.
            if (getal(0) >= 0 && getal(0) <= 31680 * 2 && a.tabs.size() < kMaxTabs) {
                RtfTab tab{getal(0), w == "tb" ? RtfTabSoort::Links : tabSoort_};
                auto plek = std::find_if(a.tabs.begin(), a.tabs.end(),
                                         [&](const RtfTab& x) { return x.positie >= tab.positie; });
                if (plek != a.tabs.end() && plek->positie == tab.positie) *plek = tab;
                else a.tabs.insert(plek, tab);
            }
            tabSoort_ = RtfTabSoort::Links;
        }
        // Content.
        else if (w == "par" || w == "row" || w == "nestrow") {
            // \cell adds a tab, so a row of A and B reads A, tab, B, tab. The last tab separates
            // nothing and is removed.
            if (w != "par") VerwijderLaatsteTab();
            SluitAlinea(staat_.inKop, false);
        } else if (w == "page") {
            // Only an open paragraph is closed, so \page straight after \par adds no empty
            // paragraph. The break itself waits in paginaWacht_ for the next body paragraph that
            // is stored.
            if (HuidigeAlinea(staat_.inKop) != nullptr) SluitAlinea(staat_.inKop, false);
            if (!staat_.inKop) paginaWacht_ = true;
        } else if (w == "sect") {
            SluitAlinea(staat_.inKop, false);
            if (!staat_.inKop && !sectieZonderEinde_) paginaWacht_ = true;
        } else if (w == "sbknone") {
            sectieZonderEinde_ = true;
        } else if (w == "sbkpage" || w == "sectd") {
            sectieZonderEinde_ = false;
        } else if (w == "tab" || w == "cell" || w == "nestcell") {
            Tab();
        } else if (w == "line") {
            Teken(0x2028);
        } else if (w == "chpgn") {
            Veld v;
            PlaatsPaginaNummer(v);
        } else if (w == "endash") {
            Teken(0x2013);
        } else if (w == "emdash") {
            Teken(0x2014);
        } else if (w == "lquote") {
            Teken(0x2018);
        } else if (w == "rquote") {
            Teken(0x2019);
        } else if (w == "ldblquote") {
            Teken(0x201C);
        } else if (w == "rdblquote") {
            Teken(0x201D);
        } else if (w == "bullet") {
            Teken(0x2022);
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            Teken(' ');
        } else if (IsOverslaanBestemming(w)) {
            staat_.bestemming = Bestemming::Overslaan;
        }
        return true;
    }

    // Restores the state of the group around this one and finishes what the closed group had open.
    // The copy in binnen shows which destination is being left: closing {\f0 Arial;} inside the
    // font table leaves both sides at FontTabel, so the names are trimmed only when the table
    // itself ends.
    void SluitGroep()
    {
        const Staat binnen = staat_;
        staat_ = stapel_.back();
        stapel_.pop_back();
        ucOverslaan_ = 0;
        sterWacht_ = false;
        if (binnen.bestemming == Bestemming::FontTabel && staat_.bestemming != Bestemming::FontTabel) {
            TrimFontNamen();
        }
        // A last colour without its semicolon is still added, if a component was read for it.
        if (binnen.bestemming == Bestemming::KleurTabel && staat_.bestemming != Bestemming::KleurTabel &&
            kleurBegonnen_) {
            doc_.kleuren.push_back(huidigeKleur_);
            kleurBegonnen_ = false;
        }
        if (binnen.inKop && !staat_.inKop) SluitAlinea(true, true);
        while (!velden_.empty() && velden_.back().diepte > static_cast<int>(stapel_.size())) {
            Veld v = velden_.back();
            velden_.pop_back();
            if (v.isPagina && !v.paginaGeplaatst) PlaatsPaginaNummer(v);
        }
    }

    // A font looked up before its name was complete can have the wrong entry in symbolen_, so the
    // cache is emptied after the names change.
    void TrimFontNamen()
    {
        for (RtfLettertype& f : doc_.lettertypen) {
            const auto b = f.naam.find_first_not_of(' ');
            const auto e = f.naam.find_last_not_of(' ');
            f.naam = b == std::string::npos ? std::string() : f.naam.substr(b, e - b + 1);
        }
        symbolen_.clear();
    }

    // Gives null when nothing has been added since the last paragraph end, whereas Alinea opens
    // the paragraph.
    RtfAlinea* HuidigeAlinea(bool kop) { return kop ? (kopOpen_ ? &kopAlinea_ : nullptr) : (tekstOpen_ ? &tekstAlinea_ : nullptr); }

    RtfAlinea& Alinea()
    {
        if (staat_.inKop) {
            kopOpen_ = true;
            return kopAlinea_;
        }
        tekstOpen_ = true;
        return tekstAlinea_;
    }

    // Ends the current paragraph of the body or the header with the paragraph format in force. At the end
    // of a document or header only a paragraph with content is kept.
    void SluitAlinea(bool kop, bool alleenMetInhoud)
    {
        RtfAlinea& al = kop ? kopAlinea_ : tekstAlinea_;
        bool& open = kop ? kopOpen_ : tekstOpen_;
        if (alleenMetInhoud && al.stukken.empty()) {
            al = RtfAlinea{};
            open = false;
            return;
        }
        const AlineaOpmaak& a = staat_.alinea;
        al.tabs = a.tabs;
        al.houdBijVolgende = a.houdBijVolgende;
        al.uitlijning = a.uitlijning;
        al.inspringLinks = a.inspringLinks;
        al.inspringRechts = a.inspringRechts;
        al.eersteRegel = a.eersteRegel;
        al.eindeOpmaak = staat_.teken;
        if (kop) {
            doc_.kop.push_back(std::move(al));
        } else {
            // A pending break is used up by the first body paragraph stored after it. Header
            // paragraphs do not touch it, so a header in between does not lose the break.
            al.paginaEindeVoor = paginaWacht_ || a.paginaEindeVoor;
            paginaWacht_ = false;
            doc_.tekst.push_back(std::move(al));
        }
        al = RtfAlinea{};
        open = false;
    }

    // Remembers the answer per font number, because Byte can ask for it many times in a row. A
    // number without a font in the document gives Geen.
    SymboolFont SymboolVan(int font)
    {
        auto it = symbolen_.find(font);
        if (it != symbolen_.end()) return it->second;
        const RtfLettertype* f = doc_.Lettertype(font);
        const SymboolFont s = f ? SymboolFontVan(f->naam) : SymboolFont::Geen;
        symbolen_.emplace(font, s);
        return s;
    }

    // Takes plain and hex bytes and the escaped backslash and braces. The fallback count is only
    // used up in Tekst; for the other destinations the switch returns before reaching it.
    void Byte(unsigned char b)
    {
        switch (staat_.bestemming) {
        case Bestemming::Overslaan: return;
        case Bestemming::FontTabel:
            if (doc_.lettertypen.empty() || fontNaamKlaar_) return;
            if (b == ';') fontNaamKlaar_ = true;
            else if (b < 0x20) return;
            else if (doc_.lettertypen.back().naam.size() < 256) doc_.lettertypen.back().naam += static_cast<char>(b);
            return;
        case Bestemming::KleurTabel:
            // A semicolon ends an entry, and one without components is the automatic colour. In
            // \colortbl;\red255\green0\blue0; colour 0 is automatic and \cf1 is red.
            if (b == ';') {
                if (!kleurBegonnen_) huidigeKleur_.automatisch = true;
                doc_.kleuren.push_back(huidigeKleur_);
                huidigeKleur_ = {};
                kleurBegonnen_ = false;
            }
            return;
        case Bestemming::VeldInstructie:
            if (velden_.back().instructie.size() < 256) velden_.back().instructie += static_cast<char>(b);
            return;
        case Bestemming::Tekst: break;
        }
        if (ucOverslaan_ > 0) {
            --ucOverslaan_;
            return;
        }
        Teken(b < 0x80 ? static_cast<char32_t>(b) : TekenVanByte(SymboolVan(staat_.teken.lettertype), b));
    }

    void Unicode(char32_t c)
    {
        if (c >= 0xD800 && c <= 0xDBFF) {
            hoogSurrogaat_ = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            if (hoogSurrogaat_ != 0) c = 0x10000 + ((hoogSurrogaat_ - 0xD800) << 10) + (c - 0xDC00);
            else c = 0xFFFD;
        }
        hoogSurrogaat_ = 0;
        if (staat_.bestemming == Bestemming::Tekst) Teken(c);
    }

    void Teken(char32_t c)
    {
        if (staat_.bestemming != Bestemming::Tekst || staat_.verborgen) return;
        if (c < 0x20 && c != '\t') return;
        if (c == '\t') {
            Tab();
            return;
        }
        RtfAlinea& al = Alinea();
        // Text with the same format goes on in the last piece; another format, a tab or a page
        // number starts a new one. Formats are compared by value, so \b\b0 without text between
        // them does not split a piece.
        if (al.stukken.empty() || al.stukken.back().soort != RtfStukSoort::Tekst ||
            !(al.stukken.back().opmaak == staat_.teken))
            al.stukken.push_back({RtfStukSoort::Tekst, {}, staat_.teken});
        al.stukken.back().tekst += c;
    }

    void Tab()
    {
        if (staat_.bestemming != Bestemming::Tekst || staat_.verborgen) return;
        Alinea().stukken.push_back({RtfStukSoort::Tab, {}, staat_.teken});
    }

    void VerwijderLaatsteTab()
    {
        RtfAlinea* al = HuidigeAlinea(staat_.inKop);
        if (al != nullptr && !al->stukken.empty() && al->stukken.back().soort == RtfStukSoort::Tab)
            al->stukken.pop_back();
    }

    void PlaatsPaginaNummer(Veld& v)
    {
        v.paginaGeplaatst = true;
        if (staat_.verborgen) return;
        Alinea().stukken.push_back({RtfStukSoort::PaginaNummer, {}, staat_.teken});
    }

    std::string_view in_;
    RtfDocument& doc_;
    std::size_t pos_ = 0;
    Staat staat_;
    std::vector<Staat> stapel_;
    std::vector<Veld> velden_;
    std::map<int, SymboolFont> symbolen_;
    // Two paragraphs, because a header group may stand in the middle of body text and must not
    // break it off.
    RtfAlinea tekstAlinea_, kopAlinea_;
    bool tekstOpen_ = false, kopOpen_ = false;
    bool paginaWacht_ = false;
    bool sectieZonderEinde_ = false;
    bool sterWacht_ = false;
    bool fontNaamKlaar_ = false;
    bool kleurBegonnen_ = false;
    RtfKleur huidigeKleur_;
    RtfTabSoort tabSoort_ = RtfTabSoort::Links;
    int ucOverslaan_ = 0;
    char32_t hoogSurrogaat_ = 0;
};

} // namespace

bool LeesRtf(std::string_view bytes, RtfDocument& document, std::string& fout)
{
    document = RtfDocument{};
    fout.clear();
    Lezer lezer(bytes, document);
    if (lezer.Lees(fout)) return true;
    document = RtfDocument{};
    return false;
}

// The line ends added here are dropped as text, but they end a control word and count in the
// reported position: after a first line {\rtf1 of 6 bytes, the second line starts at position 8.
bool LeesRtf(const std::vector<std::string>& regels, RtfDocument& document, std::string& fout)
{
    std::string alles;
    std::size_t lengte = 0;
    for (const std::string& r : regels) lengte += r.size() + 2;
    alles.reserve(lengte);
    for (const std::string& r : regels) {
        alles += r;
        alles += "\r\n";
    }
    return LeesRtf(alles, document, fout);
}

} // namespace halvorin::rtf

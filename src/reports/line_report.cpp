/*
 * Turns report lines with embedded control bytes into pages for a device or for a collected screen
 * view. Field builders return text in runs, SchrijfRegel normalises a line and puts it in a
 * buffer, and LeegRegelBuffer divides the buffer over pages, with PaginaBegin writing the head and
 * PaginaEinde closing the page. All of them share the one state of RegelEngine. OpenOutput comes
 * first and SluitOutput last; SluitOutput does not send buffered lines, so LeegRegelBuffer has to
 * be called before it. OntleedRegel takes a finished line apart again into runs and style changes.
 */
#include "reports/line_report.h"

#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace halvorin {

namespace {

RegelApparaat*& Apparaat() {
    static RegelApparaat* apparaat = nullptr;
    return apparaat;
}

std::function<void()>& Verwerker() {
    static std::function<void()> verwerk;
    return verwerk;
}

// When the screen last caught up while lines were sent; a new output catches up at its first line.
std::chrono::steady_clock::time_point& VorigeBeurt() {
    static std::chrono::steady_clock::time_point vorige;
    return vorige;
}

// A negative count gives an empty text, so callers can subtract a text length from a width without
// testing whether the text is too long.
std::string Blanco(int n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

// The cast matters where char is signed: letters above 127 would be negative there and count as
// control codes.
bool IsTekst(char c) { return static_cast<unsigned char>(c) >= 32; }

// These codes are moved in front of a run by NormaliseerRegel; those of IsUitStijl are moved
// behind it.
bool IsAanStijl(char c) {
    switch (c) {
    case '\x01': case '\x06': case '\x10': case '\x12': case '\x14': case '\x16': case '\x18': case '\x1D':
    case '\x1E': case '\x1F':
        return true;
    default:
        return false;
    }
}

bool IsUitStijl(char c) {
    switch (c) {
    case '\x11': case '\x13': case '\x15': case '\x17': case '\x19': case '\x1C':
        return true;
    default:
        return false;
    }
}

bool HeeftRunBegin(const std::string& s) { return s.find(regelcode::RunBegin) != std::string::npos; }

// Wraps s[van..tot] (inclusive, both text bytes) as a left-aligned run.
void WikkelLinks(std::string& s, std::size_t van, std::size_t tot) {
    // The end goes in first, because inserting at the front would shift the position tot.
    s.insert(tot + 1, 1, regelcode::RunEinde);
    s.insert(van, "\x02\x0E");
}

bool Verzameld() {
    const auto& e = RegelEngine();
    return e.OutputSoort == 0 && e.Verzamelen;
}

// Counts a line as soon as it is not empty, even when it holds only blanks or codes;
// BufferHeeftZichtbaar asks for a byte above the blank.
bool BufferHeeftTekst(int vanaf = 0) {
    const auto& e = RegelEngine();
    for (int i = vanaf; i < e.BufferAantal; ++i)
        if (!e.RegelBuffer[static_cast<std::size_t>(i)].empty()) return true;
    return false;
}

bool BufferHeeftZichtbaar(int vanaf) {
    const auto& e = RegelEngine();
    for (int i = vanaf; i < e.BufferAantal; ++i)
        for (char c : e.RegelBuffer[static_cast<std::size_t>(i)])
            if (static_cast<unsigned char>(c) > 32) return true;
    return false;
}

void VoegToe(std::string regel) {
    auto& e = RegelEngine();
    e.RegelBuffer[static_cast<std::size_t>(e.BufferAantal++)] = std::move(regel);
    // LeegRegelBuffer leaves the count at 0 on each path, so the index used above stays below 100.
    if (e.BufferAantal >= 100) LeegRegelBuffer();
}

void SchrijfUit(const std::string& regel) {
    if (Verzameld())
        RegelEngine().SchermRegels.push_back(regel);
    else
        SchrijfOutputRegel(regel);
}

std::string BestandsnaamDeel(const std::string& pad) {
    const auto p = pad.find_last_of("/\\");
    return p == std::string::npos ? pad : pad.substr(p + 1);
}

void PaginaBegin() {
    auto& e = RegelEngine();
    if (!e.PaginaStartNodig || e.Afgebroken) return;
    e.PaginaStartNodig = false;
    ++e.PaginaNummer;
    ++e.PaginaTeller;
    // The number of lines collected so far is stored with the page: it is the index at which the
    // first line of this page will land.
    if (Verzameld())
        e.SchermPaginas.push_back({"1", TAfdrukProps{e.KleinFont, e.PaginaKolommen,
                                                      static_cast<int>(e.SchermRegels.size()),
                                                      BestandsnaamDeel(e.UitvoerBestand)}});
    // The top margin gives way so that at least one body line fits under the head.
    const int boven = std::clamp(std::min(e.BovenMarge, e.MaxRegels - e.KopAantal - 1), 0, std::max(0, e.BovenMarge));
    // With 10 lines per page, a head of 7 and a top margin of 4, only 10 - 7 - 1 = 2 margin lines
    // are written.
    for (int i = 0; i < boven; ++i) SchrijfUit("");
    e.PaginaPositie = boven;
    for (int i = 0; i < e.KopAantal; ++i) {
        // The number is filled in for each page anew, because the stored head keeps its "###". A
        // head of one line gets both the head font in front and the standard font behind.
        std::string regel = VulPaginaNummer(e.KopRegels[static_cast<std::size_t>(i)], e.PaginaNummer);
        if (i == 0) regel.insert(0, 1, regelcode::PaginaKopFont);
        if (i == e.KopAantal - 1) regel += regelcode::StandaardFont;
        SchrijfUit(regel);
        ++e.PaginaPositie;
    }
}

int VrijeRegels() {
    const auto& e = RegelEngine();
    // A spacer takes a full buffer line but only about a third of a line on paper, so two thirds
    // are given back: 3 spacers free 2 lines, and 4 also 2, by whole division.
    return std::max(0, e.MaxRegels - e.PaginaPositie + (2 * e.TussenruimteTeller) / 3);
}

void SchrijfBufferRegels(int n) {
    auto& e = RegelEngine();
    if (e.Afgebroken) return;
    if (n > 0) e.PaginaHeeftInhoud = true;
    for (int i = 0; i < n; ++i) SchrijfUit(e.RegelBuffer[static_cast<std::size_t>(i)]);
    e.PaginaPositie += n;
    // The same correction as in VrijeRegels is now booked in the position; the counter returns to
    // 0 so that it is not given back twice.
    e.PaginaPositie -= (2 * e.TussenruimteTeller) / 3;
    e.TussenruimteTeller = 0;
}

void VerwijderUitBuffer(int n) {
    auto& e = RegelEngine();
    n = std::min(n, e.BufferAantal);
    if (n <= 0) return;
    std::move(e.RegelBuffer.begin() + n, e.RegelBuffer.begin() + e.BufferAantal, e.RegelBuffer.begin());
    e.BufferAantal -= n;
}

int BreekPositie() {
    const auto& e = RegelEngine();
    const int vrij = VrijeRegels();
    // A result of 0 ends the page before anything more is written: fewer than 15 free lines are
    // not worth starting a long block on.
    if (e.PaginaHeeftInhoud && vrij < 15) return 0;
    int positie = vrij;
    for (int l = vrij; l >= vrij / 2 + 1; --l) {
        if (l <= e.BufferAantal && e.RegelBuffer[static_cast<std::size_t>(l - 1)].empty()) {
            positie = l - 1;
            break;
        }
    }
    if (positie == 0 && !e.PaginaHeeftInhoud) positie = e.MaxRegels - e.KopAantal;
    // On a page without body lines at least one line is written, so that a long block always moves on.
    if (!e.PaginaHeeftInhoud) positie = std::max(1, positie);
    return std::min(positie, e.BufferAantal);
}

} // namespace

TRegelEngine& RegelEngine() {
    static TRegelEngine engine;
    return engine;
}

std::string& NulTekst() {
    static std::string tekst = "NIHIL";
    return tekst;
}

// The caller keeps ownership of the device and gets the former one back, so it can be restored
// later.
RegelApparaat* ZetRegelApparaat(RegelApparaat* apparaat) { return std::exchange(Apparaat(), apparaat); }

std::function<void()> ZetVerwerkGebeurtenissen(std::function<void()> verwerk) {
    return std::exchange(Verwerker(), std::move(verwerk));
}

int ZichtbareLengte(const std::string& tekst) {
    return static_cast<int>(std::count_if(tekst.begin(), tekst.end(), IsTekst));
}

// A text longer than the width is not cut, so it pushes the fields after it to the right. A text
// that already has a run keeps its own codes and is only padded outside it.
std::string LinksUitlijnen(const std::string& tekst, int breedte) {
    const std::string vul = Blanco(breedte - ZichtbareLengte(tekst));
    if (HeeftRunBegin(tekst)) return tekst + vul;
    return "\x02\x0E" + tekst + vul + "\x0F";
}

std::string RechtsUitlijnen(const std::string& tekst, int breedte) {
    const std::string vul = Blanco(breedte - ZichtbareLengte(tekst));
    if (HeeftRunBegin(tekst)) return vul + tekst;
    return "\x04\x0E" + vul + tekst + "\x0F";
}

std::string CentreerInVeld(const std::string& tekst, int breedte) {
    // An odd blank goes to the right: 7 characters in a width of 10 get 1 blank before and 2
    // after.
    const int vrij = std::max(0, breedte - ZichtbareLengte(tekst));
    const std::string voor = Blanco(vrij / 2), na = Blanco(vrij - vrij / 2);
    if (HeeftRunBegin(tekst)) return voor + tekst + na;
    return "\x03\x0E" + voor + tekst + na + "\x0F";
}

std::string CentreerTekst(const std::string& tekst) {
    return Blanco((RegelEngine().PaginaKolommen - static_cast<int>(tekst.size())) / 2) + "\x03\x0E" + tekst + "\x0F";
}

std::string LijnVeld(char teken, int breedte) {
    return "\x05\x0E" + std::string(static_cast<std::size_t>(std::max(0, breedte)), teken) + "\x0F";
}

std::string PaginaLijn() { return LijnVeld(RegelEngine().LijnTeken, RegelEngine().PaginaKolommen); }

std::string TotaalLijnVeld(char teken, int breedte) {
    // The sign and its blank take two columns, so a width of 14 leaves 12 dashes and the field
    // lines up with the amounts above it.
    return std::string("\x02\x0E") + teken + " \x0F" + LijnVeld('-', breedte - 2);
}

std::string PlusLijnVeld() { return TotaalLijnVeld('+', RegelEngine().BedragKolommen); }

std::string ValutaTekenCode(int code) {
    if (code < 1 || code > 6) return "";
    return RegelEngine().ValutaSymbolen[static_cast<std::size_t>(code - 1)];
}

std::string BedragVeld(int64_t bedrag) {
    const auto& e = RegelEngine();
    // A suppressed zero still fills its full width, otherwise the columns after it would shift.
    if (bedrag == 0 && e.NulOnderdrukken) return "\x04\x0E" + Blanco(e.BedragKolommen) + "\x0F";
    const std::string tekst = FormatInt64Width(bedrag, e.BedragKolommen);
    // The symbol needs two leading blanks: it takes the place of the first, and the second keeps
    // it apart from the digits. A longer amount is printed without it.
    if (!e.ValutaAfdrukken || tekst.rfind("  ", 0) != 0) return "\x04\x0E" + tekst + "\x0F";
    return "\x02\x0E" + ValutaTekenCode(e.ValutaCode) + "\x0F\x04\x0E" + tekst.substr(1) + "\x0F";
}

std::string GetalVeld(double waarde, int breedte, int decimalen, bool blancoBijNul) {
    if (waarde == 0 && blancoBijNul) return Blanco(breedte);
    const std::string vast = FloatToStrFixedSep(waarde, std::max(0, decimalen), ',');
    const auto komma = vast.find(',');
    std::string geheel = vast.substr(0, komma);
    const std::string decimaal = komma == std::string::npos ? "" : vast.substr(komma, 11);
    // The room for the integer part is what the decimals and their comma leave: a width of 10 with
    // 2 decimals gives 7.
    const int ruimte = (decimalen == 0 || decimalen + 1 > breedte) ? breedte : breedte - (decimalen + 1);
    // A "." before every group of three digits that still fits the room for the integer part.
    const std::size_t teken = (!geheel.empty() && geheel[0] == '-') ? 1 : 0;
    const std::size_t cijfers = geheel.size() - teken;
    // For 1234567 with room for 9, the first round gives 1234.567 and the second 1.234.567. The
    // test is strict, so that 123 or -123 gets no separator in front of its digits.
    for (std::size_t groep = 1; 3 * groep < cijfers; ++groep) {
        if (static_cast<int>(geheel.size()) >= ruimte) break;
        // Position of the separator: before the last 3 x groep digits and the separators already placed.
        const std::size_t pos = geheel.size() - (3 * groep + (groep - 1));
        geheel.insert(pos, 1, '.');
    }
    const std::string getal = geheel + decimaal;
    const auto& e = RegelEngine();
    // One free column is for the symbol and at least one for a blank; a number that fills more is
    // right-aligned without the symbol.
    if (e.ValutaAfdrukken && ZichtbareLengte(getal) <= breedte - 2)
        return "\x02\x0E" + ValutaTekenCode(e.ValutaCode) + "\x0F\x04\x0E" +
               Blanco(breedte - ZichtbareLengte(getal) - 1) + getal + "\x0F";
    return RechtsUitlijnen(getal, breedte);
}

// Brings a line into the form that OntleedRegel can read: text stands inside runs, and style codes
// stand outside them. The steps build on each other: the first two put loose text into runs, so
// that the underscore step can assume it is inside one, and the last step then works on complete
// runs.
std::string NormaliseerRegel(const std::string& invoer) {
    std::string s = invoer;
    // 1. Text outside runs at the start and at the end becomes a left-aligned run.
    if (!HeeftRunBegin(s)) {
        s = "\x02\x0E" + s + "\x0F";
    } else {
        if (s.find(regelcode::RunEinde) == std::string::npos) s += regelcode::RunEinde;
        const auto laatsteEinde = s.rfind(regelcode::RunEinde);
        std::size_t eersteTekst = std::string::npos, laatsteTekst = 0;
        for (std::size_t i = laatsteEinde + 1; i < s.size(); ++i)
            if (IsTekst(s[i])) {
                if (eersteTekst == std::string::npos) eersteTekst = i;
                laatsteTekst = i;
            }
        if (eersteTekst != std::string::npos) {
            // The tail is wrapped from its first text byte to the end of the line.
            (void)laatsteTekst;
            s.insert(eersteTekst, "\x02\x0E");
            s += regelcode::RunEinde;
        }
        const auto eersteBegin = s.find(regelcode::RunBegin);
        std::size_t laatsteVoor = std::string::npos;
        for (std::size_t i = 0; i < eersteBegin; ++i)
            if (IsTekst(s[i])) laatsteVoor = i;
        if (laatsteVoor != std::string::npos) WikkelLinks(s, 0, laatsteVoor);
    }
    // 2. Text between two runs.
    {
        std::size_t i = 0;
        bool inRun = false;
        while (i < s.size()) {
            const char c = s[i];
            if (c == regelcode::RunBegin) {
                inRun = true;
            } else if (c == regelcode::RunEinde) {
                inRun = false;
            } else if (!inRun && IsTekst(c)) {
                std::size_t eind = i;
                // The run ends at the last text byte, so codes that stand just before the next
                // run, such as its alignment, remain outside and still apply to that run.
                for (std::size_t j = i; j < s.size() && s[j] != regelcode::RunBegin; ++j)
                    if (IsTekst(s[j])) eind = j;
                WikkelLinks(s, i, eind);
                i = eind + 3; // past the inserted start bytes and the text, onto the run end
                continue;
            }
            ++i;
        }
    }
    // 3. An underscore ends the run; the text after it is a new left-aligned run.
    {
        std::string uit;
        uit.reserve(s.size() + 16);
        for (char c : s) {
            // The blank takes the column of the underscore, so the visible length of the line does
            // not change.
            if (c == '_')
                uit += " \x0F\x02\x0E";
            else
                uit += c;
        }
        s = std::move(uit);
    }
    // 4. Style bytes inside a run take effect for the whole run; a run without an end is closed at the end.
    std::string uit;
    uit.reserve(s.size() + 4);
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != regelcode::RunBegin) {
            uit += s[i++];
            continue;
        }
        std::size_t eind = s.find(regelcode::RunEinde, i + 1);
        const bool zonderEinde = eind == std::string::npos;
        if (zonderEinde) eind = s.size();
        // OntleedRegel ignores style codes within a run, so they are collected here and placed
        // around it: a run holding bold on, "x" and bold off becomes bold on, the run with "x",
        // bold off. A second start code within the run is dropped.
        std::string aan, uitStijl, binnen;
        for (std::size_t j = i + 1; j < eind; ++j) {
            if (IsAanStijl(s[j]))
                aan += s[j];
            else if (IsUitStijl(s[j]))
                uitStijl += s[j];
            else if (s[j] != regelcode::RunBegin)
                binnen += s[j];
        }
        uit += aan;
        uit += regelcode::RunBegin;
        uit += binnen;
        uit += regelcode::RunEinde;
        uit += uitStijl;
        i = zonderEinde ? eind : eind + 1;
    }
    return uit;
}

std::string VulPaginaNummer(const std::string& regel, int pagina) {
    const auto p = regel.find("###");
    if (p == std::string::npos) return regel;
    std::string nummer = std::to_string(pagina);
    // Page 7 becomes two blanks and "7", which keeps the width of the "###"; a number from 1000 on
    // makes the line longer.
    if (nummer.size() < 3) nummer.insert(0, 3 - nummer.size(), ' ');
    std::string uit = regel;
    uit.replace(p, 3, nummer);
    return uit;
}

void SchrijfRegel(const std::string& tekst) {
    // An empty line is stored without the margin, because BreekPositie and BufferHeeftTekst
    // recognise it by its being empty.
    if (tekst.empty())
        VoegToe("");
    else
        VoegToe(RegelEngine().Marge + NormaliseerRegel(tekst));
}

void SchrijfLegeRegel() { SchrijfRegel(""); }

void SchrijfTussenruimte() {
    // Counted before the line is added, since adding the hundredth line empties the buffer at once
    // and that calculation must include this spacer.
    ++RegelEngine().TussenruimteTeller;
    VoegToe(kTussenruimteRegel);
}

void SchrijfTekstBedrag(const std::string& label, int breedte, int64_t bedrag) {
    SchrijfRegel(LinksUitlijnen(label, breedte - 1) + BedragVeld(bedrag));
}

void SchrijfTekstTekst(const std::string& label, const std::string& tekst, int breedte) {
    std::string links = label;
    if (static_cast<int>(links.size()) < breedte - 1) links.resize(static_cast<std::size_t>(breedte - 1), ' ');
    // Each part is normalised by itself, so the text starts a run of its own at column breedte;
    // the result goes straight to the buffer, as SchrijfRegel would normalise it again.
    VoegToe(RegelEngine().Marge + NormaliseerRegel(links) + NormaliseerRegel(tekst));
}

void SchrijfTekstVierBedragen(const std::string& label, int breedte, int64_t b1, int64_t b2, int64_t b3,
                              int64_t b4) {
    SchrijfRegel(LinksUitlijnen(label, breedte - 1) + BedragVeld(b1) + " " + BedragVeld(b2) + " " +
                 BedragVeld(b3) + " " + BedragVeld(b4));
}

void SchrijfTotaalLijnen(int k1, int k2, int k3, int k4, char t1, char t2, char t3, char t4) {
    std::string regel;
    const int kolommen[4] = {k1, k2, k3, k4};
    const char tekens[4] = {t1, t2, t3, t4};
    for (int n = 0; n < 4; ++n) {
        // A column of 0 leaves that field out. The others are start columns counted from 1 and
        // must ascend: for column 30 the line is filled to 29 visible characters first.
        if (kolommen[n] == 0) continue;
        regel += Blanco(kolommen[n] - 1 - ZichtbareLengte(regel));
        regel += TotaalLijnVeld(tekens[n], RegelEngine().BedragKolommen);
    }
    SchrijfRegel(regel);
}

void SchrijfPlusLijnen(int k1, int k2, int k3, int k4) { SchrijfTotaalLijnen(k1, k2, k3, k4, '+', '+', '+', '+'); }

void SchrijfKopje(const std::string& tekst) {
    SchrijfLegeRegel();
    if (tekst.empty()) {
        SchrijfLegeRegel();
        return;
    }
    SchrijfTussenruimte();
    SchrijfTussenruimte();
    SchrijfRegel("\x06\x02\x0E" + tekst + "\x0F\x1C");
    SchrijfTussenruimte();
}

void InitKopRegels() {
    auto& e = RegelEngine();
    e.KopRegels.fill("");
    e.KopAantal = 0;
    e.PaginaNummer = 0;
    // The next text starts a page under the new head, numbered from 1 again.
    e.PaginaStartNodig = true;
}

void SchrijfKopRegel(const std::string& tekst) {
    auto& e = RegelEngine();
    // The head holds seven lines; further ones are left out.
    if (e.KopAantal >= static_cast<int>(e.KopRegels.size())) return;
    e.KopRegels[static_cast<std::size_t>(e.KopAantal++)] = e.Marge + NormaliseerRegel(tekst);
}

// Writes the buffer as one block that is kept on a page where possible, so callers use it to mark
// where a break may fall. A block longer than a page is first cut by BreekPositie; what remains
// goes on the current page or, when it does not fit there, moves as a whole to a new one. After an
// abort the lines are only dropped.
void LeegRegelBuffer() {
    auto& e = RegelEngine();
    if (!e.Afgebroken) {
        if (e.PaginaStartNodig) {
            // Empty lines alone do not start a page, so white space after a break leaves no blank
            // page behind.
            if (BufferHeeftTekst())
                PaginaBegin();
            else
                e.BufferAantal = 0;
        }
        // The loop always moves on: a break at 0 happens only on a page with content, and on the
        // new page after it at least one line is written.
        while (e.MaxRegels < e.BufferAantal + e.KopAantal && !e.Afgebroken) {
            const int breek = BreekPositie();
            SchrijfBufferRegels(breek);
            VerwijderUitBuffer(breek);
            PaginaEinde();
            if (!BufferHeeftTekst()) {
                e.BufferAantal = 0;
                break;
            }
            PaginaBegin();
        }
        e.BufferAantal = std::min(e.BufferAantal, 100);
        const int vrij = VrijeRegels();
        bool past = true;
        if (e.BufferAantal > vrij) {
            // When only blank lines stick out past the page they are cut off; one visible
            // character there sends the whole block to the next page.
            if (BufferHeeftZichtbaar(vrij))
                past = false;
            else
                e.BufferAantal = vrij;
        }
        if (!past && e.PaginaHeeftInhoud) {
            PaginaEinde();
            if (BufferHeeftTekst())
                PaginaBegin();
            else
                e.BufferAantal = 0;
        }
        SchrijfBufferRegels(e.BufferAantal);
    }
    e.BufferAantal = 0;
}

void PaginaEinde() {
    auto& e = RegelEngine();
    if (Verzameld()) {
        // Screen pages are filled to the full page length, bottom margin included, so each
        // collected page takes the same number of lines.
        for (int i = e.PaginaPositie; i < e.RegelsPerPagina; ++i) e.SchermRegels.emplace_back();
    } else if ((e.OutputSoort == 2 || e.OutputSoort == 5) && !e.Afgebroken && Apparaat() && e.ApparaatOpen) {
        Apparaat()->NieuwePagina();
    }
    e.PaginaPositie = 0;
    e.TussenruimteTeller = 0;
    e.PaginaHeeftInhoud = false;
    // The next page is only requested here; PaginaBegin makes it when there is text, so the last
    // page is not followed by an empty one.
    e.PaginaStartNodig = true;
}

bool OpenOutput() {
    auto& e = RegelEngine();
    if (e.OutputOpen) return false;
    e.BufferAantal = 0;
    if (!OpenOutputApparaat()) return false;
    e.PaginaTeller = 0;
    e.PaginaNummer = 0;
    if (e.OutputSoort == 0 && e.Verzamelen && e.NieuweVerzameling) {
        e.NieuweVerzameling = false;
        // Entry 0 of both lists is a filler, so lines and pages count from 1. While
        // NieuweVerzameling stays false, a later output is added behind the earlier ones.
        e.SchermRegels.assign(1, "");
        e.SchermPaginas.assign(1, TSchermPagina{});
    } else if (e.OutputSoort != 0) {
        e.Verzamelen = false;
    }
    e.PaginaStartNodig = true;
    e.PaginaHeeftInhoud = false;
    e.PaginaPositie = 0;
    e.TussenruimteTeller = 0;
    e.OutputOpen = true;
    return true;
}

void SluitOutput() {
    auto& e = RegelEngine();
    // The destructor closes the device and clears OutputOpen even when PaginaEinde throws;
    // otherwise each later OpenOutput would be refused.
    struct Altijd {
        ~Altijd() {
            SluitOutputApparaat();
            RegelEngine().OutputOpen = false;
        }
    } altijd;
    if (e.OutputSoort == 0 && e.PaginaHeeftInhoud) PaginaEinde();
    e.AantalPaginas = e.PaginaTeller;
}

int MaxopPagina() {
    if (!RegelEngine().ApparaatOpen) throw std::logic_error("MaxopPagina aangeroepen terwijl Outputopen false is");
    return RegelEngine().MaxRegels;
}

bool OpenOutputApparaat() {
    auto& e = RegelEngine();
    e.Afgebroken = false;
    e.ApparaatOpen = true;
    VorigeBeurt() = {};
    const bool soortBekend = e.OutputSoort == 0 || e.OutputSoort == 2 || e.OutputSoort == 5;
    const bool open = soortBekend && Apparaat() && Apparaat()->Open();
    // At least 3 lines stay free at the bottom: 66 lines with a margin of 2 give 63. The lower
    // limit leaves room for one body line under the head.
    e.MaxRegels = std::max(e.RegelsPerPagina - std::max(e.OnderMarge, 3), e.KopAantal + 1);
    // A device that did not open is not left marked open: no job runs and nothing will close it.
    if (!open) e.ApparaatOpen = false;
    return open;
}

void SluitOutputApparaat() {
    auto& e = RegelEngine();
    if (e.ApparaatOpen && Apparaat()) Apparaat()->Sluit();
    e.ApparaatOpen = false;
}

void StopOutput() {
    // From here on lines are dropped without an error, so the writing routine can run to its end;
    // the next OpenOutputApparaat clears the mark.
    RegelEngine().Afgebroken = true;
    if (Apparaat()) Apparaat()->Stop();
}

void SchrijfOutputRegel(const std::string& regel) {
    auto& e = RegelEngine();
    if (e.Afgebroken || !Apparaat()) return;
    // Without collecting, the screen shows one page: the whole report is laid out, but only the
    // lines of the requested page reach the device.
    if (e.OutputSoort == 0 && !e.Verzamelen && e.SchermPagina != e.PaginaTeller) return;
    try {
        Apparaat()->StuurRegel(regel);
    } catch (const std::exception& fout) {
        StopOutput();
        FoutMelding(std::string("Fout in StuurNaarOutput: ") + fout.what());
        return;
    }
    // Keep the window responsive (and a stop request able to arrive) without paying for it on every line.
    const auto nu = std::chrono::steady_clock::now();
    if (Verwerker() && nu - VorigeBeurt() >= std::chrono::milliseconds(50)) {
        // The time is set before the call, so lines sent from within the handler do not call it
        // again at once.
        VorigeBeurt() = nu;
        Verwerker()();
    }
}

// The result is 0 both after a finished job and when the output did not open, so it does not tell
// the two apart. Other exceptions than EPrinter pass through without a message, but the output is
// closed for them too.
int PrintJob(const std::function<void()>& procedure) {
    if (!OpenOutput()) return 0;
    struct Altijd {
        ~Altijd() { SluitOutput(); }
    } altijd;
    try {
        procedure();
    } catch (const EPrinter& fout) {
        if (Apparaat()) Apparaat()->Stop();
        MessageDialog(fout.what(), mtError, mbOKAlleen, 0);
        RegelEngine().OutputOpen = false;
        throw;
    }
    return 0;
}

// Columns count from 1, and only bytes from 32 on move them. Alignment and raster stay in force
// for later runs until another code changes them; a run takes their values at its start. Left
// code, run start, "ab", run end gives one part with columns 1 to 2, while an empty run ends one
// column before it starts.
std::vector<RegelDeel> OntleedRegel(const std::string& regel) {
    std::vector<RegelDeel> delen;
    int kolom = 1;
    char uitlijning = regelcode::Links;
    bool raster = false;
    bool inRun = false;
    RegelDeel run;
    for (char c : regel) {
        if (inRun) {
            if (c == regelcode::RunEinde) {
                run.laatste = kolom - 1;
                delen.push_back(run);
                inRun = false;
            } else if (IsTekst(c)) {
                run.tekst += c;
                ++kolom;
            }
            continue;
        }
        switch (c) {
        case regelcode::Links: case regelcode::Centreren: case regelcode::Rechts: case regelcode::Lijn:
            uitlijning = c;
            break;
        case regelcode::RasterAan: raster = true; break;
        case regelcode::RasterUit: raster = false; break;
        case regelcode::RunBegin:
            inRun = true;
            run = RegelDeel{};
            run.eerste = kolom;
            run.uitlijning = uitlijning;
            run.raster = raster;
            break;
        case regelcode::TitelFont: case regelcode::Kop2Font: case regelcode::CursiefAan: case regelcode::CursiefUit:
        case regelcode::OnderstreeptAan: case regelcode::OnderstreeptUit: case regelcode::VetAan:
        case regelcode::VetUit: case regelcode::StandaardFont: case regelcode::Kop1Font: case regelcode::SubKopFont:
        case regelcode::PaginaKopFont:
        {
            RegelDeel stijl;
            stijl.soort = RegelDeel::Stijl;
            stijl.stijl = c;
            delen.push_back(stijl);
            break;
        }
            break;
        default:
            // Text between runs yields no part of its own but does shift the column, which is how
            // padding blanks place the next run.
            if (IsTekst(c)) ++kolom;
            break;
        }
    }
    // A run that is still open at the end of the line is kept as if it had been closed there.
    if (inRun) {
        run.laatste = kolom - 1;
        delen.push_back(run);
    }
    return delen;
}

} // namespace halvorin

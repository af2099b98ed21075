/*
 * Builds the cover letter from a model file (.txt or .rtf) or from lines given by the caller, and
 * puts values of the return, the profit statement and the office database in place of #0 to #42
 * and the three year words. Both routes first join the letter into one working text, then call
 * FillValues and only then ReplacePlaceholders, which reads what FillValues stored. In text mode
 * rules and amounts travel as control characters until WriteTextPieces cuts the text into lines
 * and BuildTabTemplate turns them into tab stops. An .rtf model skips that last step.
 */
#include "printouts/cover_letter.h"
#include "foundation/service_slots.h"

#include "database/client_saving.h"
#include "database/client_year_record.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"
#include "reports/document_viewing.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace halvorin {

namespace {

HLV_INGANG(TBriefKlantBron, KlantBron);

HLV_INGANG(TVandaagBron, VandaagBron);

std::string Vandaag()
{
    // A date source that was set wins over VandaagTekst. FillValues calls this once, so that #4
    // and #6 show the same day.
    return VandaagBron() ? VandaagBron()() : VandaagTekst();
}

// These four are put in after RtfEscape has run, so escaping can't change them, and
// BuildTabTemplate takes them out again before the line is written.
const char kRegel = '\x04';    // the rule (#0 in text mode)
const char kLinks = '\x05';    // a left tab stop (an "_" of the caller's lines)
const char kBedrag = '\x06';   // an amount starts
const char kRechts = '\x07';   // an amount ends: a right tab stop

std::string ReplaceAll(std::string text, const std::string& find, const std::string& by)
{
    return TCustomRtfReport::ReplaceText(text, find, by);
}

// The text cut at every carriage return; the text after the last one only when it is not empty.
std::vector<std::string> Stukken(const std::string& text)
{
    std::vector<std::string> stukken;
    std::size_t begin = 0;
    // The text \rA\rB\r gives an empty piece, A and B: a leading return counts as an empty line, a
    // trailing one does not.
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', begin)) {
        stukken.push_back(text.substr(begin, cr - begin));
        begin = cr + 1;
    }
    if (begin < text.size())
        stukken.push_back(text.substr(begin));
    return stukken;
}

std::string LeesBestand(const std::string& pad, bool& gelezen)
{
    std::ifstream in(TekstNaarPad(pad), std::ios::binary);
    gelezen = in.good();
    return gelezen ? std::string((std::istreambuf_iterator<char>(in)), {}) : std::string();
}

std::string Extensie(const std::string& pad)
{
    const std::size_t punt = pad.find_last_of('.');
    const std::size_t slash = pad.find_last_of('/');
    // A dot before the last slash belongs to a folder: map.v1/brief has no extension, while
    // map.v1/brief.TXT gives .txt.
    if (punt == std::string::npos || (slash != std::string::npos && punt < slash))
        return {};
    return LoCaseStr(pad.substr(punt));
}

// A piece of the working text: model text that placeholders may be found in, or an inserted value.
struct TStuk {
    std::string Tekst;
    // Set for inserted values, which later replacements pass over, so a company name that contains
    // #5 is printed as it is.
    bool Waarde = false;
};

bool BevatInModel(const std::vector<TStuk>& stukken, const std::string& token)
{
    for (const TStuk& s : stukken)
        if (!s.Waarde && s.Tekst.find(token) != std::string::npos)
            return true;
    return false;
}

void VervangInModel(std::vector<TStuk>& stukken, const std::string& token, const std::string& waarde)
{
    std::vector<TStuk> nieuw;
    nieuw.reserve(stukken.size() + 4);
    for (TStuk& s : stukken) {
        if (s.Waarde) {
            nieuw.push_back(std::move(s));
            continue;
        }
        std::size_t begin = 0;
        for (std::size_t p = s.Tekst.find(token); p != std::string::npos; p = s.Tekst.find(token, begin)) {
            const std::size_t na = p + token.size();
            // An empty value takes the single blank before it along when punctuation or another blank follows,
            // so "mevrouw #40," without a signatory prints "mevrouw," and "van #40 en" one blank.
            std::size_t eind = p;
            // The test p > begin keeps the look-back inside text not yet copied. When a blank
            // follows, the blank before goes only if it is a single one; two in a row both stay.
            if (waarde.empty() && p > begin && s.Tekst[p - 1] == ' ' && na < s.Tekst.size() &&
                (std::string_view(",.;:!?)").find(s.Tekst[na]) != std::string_view::npos ||
                 (s.Tekst[na] == ' ' && (p - 1 == begin || s.Tekst[p - 2] != ' '))))
                eind = p - 1;
            if (eind > begin)
                nieuw.push_back({s.Tekst.substr(begin, eind - begin), false});
            nieuw.push_back({waarde, true});
            begin = na;
        }
        if (begin < s.Tekst.size())
            nieuw.push_back({s.Tekst.substr(begin), false});
    }
    stukken = std::move(nieuw);
}

} // namespace

void ZetBriefKlantBron(TBriefKlantBron bron)
{
    KlantBron() = std::move(bron);
}

void ZetBriefVandaagBron(TVandaagBron bron)
{
    VandaagBron() = std::move(bron);
}

TkxPrtBrief::TkxPrtBrief(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    BaseFontSize = 10;
    CellCodes.clear();
    HeaderOnFirst = false;
}

void TkxPrtBrief::SetTemplate(const std::string& fileName, const std::vector<std::string>* lines)
{
    TemplateFile = fileName;
    // A null lines keeps the letter lines set earlier. Execute uses them only while TemplateFile
    // is empty; otherwise the file wins.
    if (lines)
        LetterLines = *lines;
}

bool TkxPrtBrief::Execute(bool open, const std::string& name)
{
    if (!Document)
        return false;
    const bool gelukt = TemplateFile.empty() ? LetterFromLines() : LetterFromFile();
    if (!gelukt)
        return false;
    return TCustomRtfReport::Execute(open, name);
}

void TkxPrtBrief::FillValues(bool textMode)
{
    const TAangifteData& a = Aangifte();
    auto tekst = [](const std::string& t) { return RtfEscape(t); };
    // Text mode pads to 11 characters, so 1.250 gets six blanks in front, and the right stops of
    // amounts that start in the same column line up. A longer amount isn't cut but moves its stop
    // to the right. An .rtf model gets the bare text.
    auto bedrag = [&](long double waarde) {
        std::string t = Trim(AmountString(waarde));
        if (t.empty())
            t = "0";
        t = RtfEscape(t);
        if (!textMode)
            return t;
        if (t.size() < 11)
            t.insert(0, 11 - t.size(), ' ');
        return kBedrag + t + kRechts;
    };
    auto naw = [&](const char* key) { return tekst(AangifteTekst(key)); };
    std::array<std::string, 43>& v = PlaceholderValues;
    const std::string vandaag = Vandaag();

    v[0] = textMode ? std::string(1, kRegel) : TotalRule();
    v[1] = naw("Bedrijfsnaam");
    v[2] = tekst(BezoekAdresRegel(a));
    v[3] = tekst(AangifteTekst("Postcode") + "  " + AangifteTekst("Plaats"));
    v[4] = tekst(DatumMetStreepjes(vandaag));
    v[5] = tekst(KantoorBelastingdienst(a));
    v[6] = tekst(DatumVoluit(vandaag));
    v[7] = naw("Finummer");
    v[8].clear();
    // The same amount as #20 with the sign turned: 500 there is -500 here.
    v[9] = bedrag(-AangifteBedrag("b_naVoorlAanslag"));
    v[10] = bedrag(AangifteBedrag("b_VoorlAanslag"));
    v[11] = bedrag(AangifteBedrag("b_PosTeBelasten_guldens"));
    v[12] = bedrag(AangifteBedrag("b_belVoorEl"));
    v[13] = bedrag(AangifteBedrag("b_AlleBelastingVerminderingen"));
    v[14] = bedrag(AangifteBedrag("b_belNaElders"));
    v[15] = bedrag(AangifteBedrag("b_belNaElders") - AangifteBedrag("B_BelNaWir"));
    v[16] = bedrag(AangifteBedrag("B_BelNaWir"));
    v[17] = bedrag(AangifteBedrag("b_voorhef"));
    v[18] = bedrag(AangifteBedrag("b_Belasting"));
    v[19] = bedrag(AangifteBedrag("b_SubSaldo"));
    v[20] = bedrag(AangifteBedrag("b_naVoorlAanslag"));
    v[21] = bedrag(AangifteBedrag("b_TEBelasten"));
    // Without a postal street or box the visiting address fills #22 and #23 as well, so v[2] and
    // v[3] have to be set before this.
    const bool postAdres = !AangifteTekst("_PostStraatPostbus").empty();
    v[22] = postAdres ? tekst(PostAdresRegel(a)) : v[2];
    v[23] = postAdres ? tekst(AangifteTekst("_PostPostcode") + "  " + AangifteTekst("_Postplaats")) : v[3];
    v[24] = bedrag(AangifteBedrag("FiOv"));
    v[25] = bedrag(AangifteBedrag("SaldoFWB"));
    THlvWinstData* winst = AfdrukWinstData();
    const TSaldoData* vermogen = winst ? winst->GetSaldo(1021) : nullptr;
    const TSaldoData* saldo = winst ? winst->GetSaldo(1065) : nullptr;
    v[26] = bedrag(vermogen ? vermogen->Commerc : 0);
    v[27] = bedrag(saldo ? saldo->Commerc : 0);
    v[28] = naw("KlantNr");

    // The office database: the client's year record (accountant and assistant) and its company record.
    // Without a client (a return outside the database) nothing is read and the values stay empty.
    v[29].clear();
    v[30].clear();
    v[37].clear();
    v[38].clear();
    // A KlantID of 0 skips both lookups. The four values were cleared first, since
    // PlaceholderValues is a member and could still hold those of an earlier fill.
    const TBriefKlant klant = KlantBron() ? KlantBron()() : TBriefKlant{};
    if (klant.KlantID != 0) {
        UitschatveldenRec jaar;
        // An empty JaarTabel falls back on kUitSchatVelden. When no year record is found, #29 and
        // #30 stay empty but the company record is still opened.
        if (GetUitSchatVeldenUitTabel(klant.KlantID, 2021, jaar,
                                      klant.JaarTabel.empty() ? std::string(kUitSchatVelden) : klant.JaarTabel)) {
            v[29] = tekst(GetGebruikerNaam(jaar.AccordantID));
            v[30] = tekst(GetGebruikerNaam(jaar.AssistentID));
        }
        HlvKlantenRec k;
        HlvBedrijvenRec bedrijf;
        HlvAdressenRec bezoek, post;
        OpenBedrijf(klant.KlantID, k, bedrijf, bezoek, post);
        v[37] = tekst(bedrijf.KvKNummer);
        v[38] = tekst(bedrijf.Website);
    }

    v[31] = naw("Emailadres");
    v[32] = naw("PerAdres");
    v[33] = naw("Plaats");
    v[34] = naw("Telefoonnummer");
    v[35] = naw("Faxnummer");
    v[36] = tekst(a.Strings[5]);
    v[39] = tekst(VoegNaamSamen(AangifteTekst("_Ond_Voorletter"), AangifteTekst("_Ond_Tussen"),
                                AangifteTekst("_Ond_AchterNaam")));
    // With an .rtf model a prefix such as van becomes Van in #40; #39 keeps it as entered in both
    // modes.
    const std::string tussen = textMode ? AangifteTekst("_Ond_Tussen") : CapitalizeFirst(AangifteTekst("_Ond_Tussen"));
    v[40] = tekst(VoegNaamSamen("", tussen, AangifteTekst("_Ond_AchterNaam")));
    v[41] = naw("_Ond_Functie");
    v[42] = naw("Bankrekening");
}

std::string TkxPrtBrief::ReplacePlaceholders(const std::string& text) const
{
    std::vector<TStuk> stukken{{text, false}};
    // Counts down so that #42 is gone before #4 is looked for; the other way round #4 would match
    // its start and leave a loose 2. The form #04 is tried only when #4 doesn't occur, and #0 has
    // to come last because #04 starts with it.
    for (int n = 42; n >= 0; --n) {
        std::string token = "#" + std::to_string(n);
        if (!BevatInModel(stukken, token)) {
            if (n >= 10)
                continue;
            token = "#0" + std::to_string(n);
            if (!BevatInModel(stukken, token))
                continue;
        }
        VervangInModel(stukken, token, PlaceholderValues[static_cast<std::size_t>(n)]);
    }
    VervangInModel(stukken, "#voorjaar", "2020");
    VervangInModel(stukken, "#ditjaar", "2021");
    VervangInModel(stukken, "#volgjaar", "2022");
    std::string uit;
    for (const TStuk& s : stukken)
        uit += s.Tekst;
    return uit;
}

std::string TkxPrtBrief::TabMarkers(const std::string& line, const std::string& marker) const
{
    if (line.find(marker) == std::string::npos)
        return line;
    // \pard clears the stops of the paragraph before, so only those added here apply to this line.
    std::string stops = "\\pard";
    std::string rest = line;
    std::string kept;
    for (std::size_t p = rest.find(marker); p != std::string::npos; p = rest.find(marker)) {
        stops += "\\tx" + std::to_string(ColumnTwips.Stop(static_cast<int>(p) + 1));
        kept += rest.substr(0, p) + marker;
        rest = rest.substr(p + marker.size());
    }
    // The tab stops take over the alignment, so runs of five blanks are dropped and each marker
    // gets a tab in front.
    std::string regel = ReplaceAll(kept + rest, "     ", "");
    regel = ReplaceAll(regel, marker, Tab1 + marker);
    return stops + "{" + regel + "}";
}

std::string TkxPrtBrief::BuildTabTemplate(std::string& line)
{
    if (line.find_first_of("\x04\x05\x06\x07") == std::string::npos)
        return {};
    std::string sjabloon;
    // One template character per character of the line, except a rule, which takes 15. An a, a
    // left tab marker and a b give blank, L, blank, and the line is rewritten to a, tab, b.
    for (char c : line) {
        switch (c) {
        case kRegel: sjabloon += std::string(14, ' ') + "R"; break;
        case kLinks: sjabloon += 'L'; break;
        case kRechts: sjabloon += 'R'; break;
        default: sjabloon += ' '; break;
        }
    }
    std::string regel;
    for (char c : line) {
        switch (c) {
        case kRegel: regel += Tab1 + TotalRule(); break;
        case kLinks:
        // The tab of an amount is written where it starts, while its right stop was set where it
        // ends; kRechts itself therefore adds nothing to the line.
        case kBedrag: regel += Tab1; break;
        case kRechts: break;
        default: regel += c; break;
        }
    }
    line = regel;
    return sjabloon;
}

void TkxPrtBrief::WriteTextPieces(const std::string& text)
{
    for (std::string stuk : Stukken(text)) {
        const std::string sjabloon = BuildTabTemplate(stuk);
        const bool sectie = !Trim(sjabloon).empty();
        if (sectie)
            OpenTabSection(sjabloon);
        WriteLine(stuk);
        if (sectie)
            CloseTabSection();
    }
}

bool TkxPrtBrief::LetterFromFile()
{
    bool gelezen = false;
    const std::string inhoud = LeesBestand(TemplateFile, gelezen);
    if (!gelezen)
        return false;
    const std::string ext = Extensie(TemplateFile);
    const bool tekstModel = ext == ".txt";
    if (!tekstModel && ext != ".rtf")
        return false;
    std::vector<std::string> regels = SplitsRegels(inhoud);
    if (tekstModel)
        while (!regels.empty() && Trim(regels.back()).empty())
            regels.pop_back();
    std::string werk;
    for (std::string regel : regels) {
        if (tekstModel) {
            // The model's own text is escaped before the markers add their control words.
            regel = "\r" + RtfEscape(regel);
            // Each line is written between two returns, which puts an empty line between it and
            // the next. A line that starts with five blanks loses its leading return here and so
            // follows the previous line directly.
            regel = ReplaceAll(regel, "\r     ", "");
            regel = TabMarkers(regel, "f #");
            regel = ReplaceAll(regel, "f #", "#");
            // The dashes are swapped for the rule only after this loop, because they are what the
            // markers are found by.
            for (const char* marker : {"+ -----------", "- -----------", "============="})
                regel = TabMarkers(regel, marker);
            regel = ReplaceAll(regel, "-----------", TotalRule());
        }
        werk += regel + "\r";
    }
    FillValues(tekstModel);
    werk = ReplacePlaceholders(werk);
    if (!tekstModel) {
        // The model is a whole RTF document of its own: its lines are the letter, without our envelope.
        for (std::string& stuk : Stukken(werk))
            Lines()->push_back(std::move(stuk));
        return true;
    }
    if (!WriteDocumentHeader())
        return false;
    WriteTextPieces(werk);
    WriteDocumentEnd();
    return true;
}

bool TkxPrtBrief::LetterFromLines()
{
    if (LetterLines.empty())
        return false;
    std::string werk;
    // Underscores become tab markers before the values are filled in, so an underscore inside a
    // value, as in an e-mail address, stays.
    for (const std::string& regel : LetterLines)
        werk += "\r" + ReplaceAll(RtfEscape(regel), "_", std::string(1, kLinks));
    werk += "\r";
    FillValues(true);
    werk = ReplacePlaceholders(werk);
    if (!WriteDocumentHeader())
        return false;
    WriteTextPieces(werk);
    WriteDocumentEnd();
    return true;
}

} // namespace halvorin

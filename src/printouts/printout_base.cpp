/*
 * Gives the printouts their shared page header, title block, title rows and own-text lines, and
 * their access to the open return. A value key is first resolved to an array and an index, the
 * value is read there, and the report class turns it into RTF lines in one shared list. Column
 * layouts are strings in which the position of a letter is the place of a tab stop, so a row's
 * tabs make sense only inside the section opened just before it. Profit rows come through a slot
 * that has to be filled first.
 */
#include "printouts/printout_base.h"
#include "foundation/service_slots.h"

#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/statement_indicators.h"
#include "returnmodel/value_names.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace halvorin {

namespace {

HLV_INGANG(TAfdrukWinstDataBron, WinstDataBron);

const char* const kPaginaVeld = "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";

} // namespace

void ZetAfdrukWinstData(TAfdrukWinstDataBron bron)
{
    WinstDataBron() = std::move(bron);
}

THlvWinstData* AfdrukWinstData()
{
    // The first call fetches the slot and the second runs the function in it. An empty slot gives
    // nullptr, as can the function itself, so callers have to test the result.
    return WinstDataBron() ? WinstDataBron()() : nullptr;
}

void InstalleerAfdrukken()
{
    // The lambda reads WinstData at each call and not at start-up, so a component that is created
    // or replaced later is still found.
    ZetAfdrukWinstData([] { return WinstData; });
}

std::string TabTemplate(std::string_view stops)
{
    std::string sjabloon;
    std::istringstream in{std::string(stops)};
    std::string stop;
    while (in >> stop) {
        const int kolom = std::stoi(stop.substr(1));
        // The string only grows, so stops may come in any order, and a later stop on the same
        // column replaces the earlier one. "L4 R62" gives 63 characters: blanks with L at index 4
        // and R at index 62.
        if (static_cast<int>(sjabloon.size()) <= kolom)
            sjabloon.resize(static_cast<std::size_t>(kolom) + 1, ' ');
        sjabloon[static_cast<std::size_t>(kolom)] = stop[0];
    }
    return sjabloon;
}

long double AangifteBedrag(std::string_view key)
{
    const TWaardePlek plek = WaardePlek(key);
    const TAangifteData& a = Aangifte();
    switch (plek.Array) {
    case TWaardeArray::BiljetArray: return a.BiljetArray[plek.Index];
    case TWaardeArray::VpArray: return a.VpArray[plek.Index];
    case TWaardeArray::GwwArray: return a.GwwArray[plek.Index];
    // A text or yes/no key ends here instead of giving 0, so that a wrong key is not printed as an
    // amount.
    default: throw std::logic_error("Geen bedrag in de aangifte: " + std::string(key));
    }
}

const std::string& AangifteTekst(std::string_view key)
{
    // The result refers to the string inside the open return, so a caller that may change or
    // replace the return must copy it first.
    const TWaardePlek plek = WaardePlek(key);
    const TAangifteData& a = Aangifte();
    switch (plek.Array) {
    case TWaardeArray::Strings: return a.Strings[plek.Index];
    case TWaardeArray::ExtraTeksten: return a.ExtraTeksten[plek.Index];
    case TWaardeArray::JaNee: return a.JaNee[plek.Index];
    default: throw std::logic_error("Geen tekst in de aangifte: " + std::string(key));
    }
}

bool AangifteJa(std::string_view key)
{
    // AangifteTekst accepts ordinary texts too, so the kind is checked first; otherwise a text
    // that happens to be "j" would count as yes.
    if (WaardePlek(key).Array != TWaardeArray::JaNee)
        throw std::logic_error("Geen vraag in de aangifte: " + std::string(key));
    return AangifteTekst(key) == "j";
}

TkxRtfReport::TkxRtfReport(std::vector<std::string>* lines, bool toFile) : TCustomRtfReport(lines, toFile)
{
    SetEnglish(false);
    TabMode = 0;
    UseSettings = true;
    // AangifteAangemaakt() is tested first, and when it is false the functional-currency answer is
    // not read.
    Currency.SetSymbols(IsEuro(), AangifteAangemaakt() && AangifteJa("jn_functioneel"));
    ReadSetting();
    RowTabsWide = TabTemplate("L4 R77 L78 R91 L93");
    RowTabsNarrow = TabTemplate("L4 R62");
}

std::string TkxRtfReport::FiscaalNummerTekst() const
{
    return BlankIfEmpty(FiscaalNummerOpmaak(Aangifte().Strings[4]));
}

std::string TkxRtfReport::ValutaTekst() const
{
    if (!AangifteJa("jn_functioneel"))
        return "EUR";
    return RtfEscape(BlankIfEmpty(AangifteTekst("_omschrFunctioneel")));
}

void TkxRtfReport::PageHeader(const std::string& title)
{
    if (!Standalone)
        return;
    std::vector<std::string>* lijst = Lines();
    if (!lijst)
        return;
    // \titlepg gives the first page a header of its own, and as none is written for it, page one
    // stays without this header.
    if (!HeaderOnFirst)
        lijst->push_back("\\titlepg");
    // This brace stays open until the last line of the method; a return in between would leave the
    // RTF groups unbalanced.
    lijst->push_back("{\\header\\f0");
    if (!ToFile) {
        lijst->push_back(" \\par");
        lijst->push_back(" \\par");
    }
    OpenTabSection(TabTemplate("L19 R94"));
    const std::string team = RtfEscape(BlankIfEmpty(Aangifte().Strings[5]));
    std::string regel1, regel2;
    if (English) {
        regel1 = "Tax registration number: " + Tab1 + FiscaalNummerTekst() + Tab1 + title + " " + "2021" +
                 "          page: " + kPaginaVeld + "\\par";
        regel2 = "File number: " + Tab1 + team + Tab1 + ValutaTekst() + "\\par";
    } else {
        regel1 = "Fiscaal nummer: " + Tab1 + FiscaalNummerTekst() + Tab1 + title + " Vpb " + "2021" +
                 "          blad: " + kPaginaVeld + "\\par";
        regel2 = "Team-/dossiernummer: " + Tab1 + team + Tab1 + ValutaTekst() + "\\par";
    }
    // Straight into the list: header lines take no room on the page.
    lijst = Lines();
    lijst->push_back(FormatText(regel1, "is1"));
    lijst->push_back(FormatText(regel2, "is1"));
    WriteSpacer();
    CloseTabSection();
    Lines()->push_back("}");
}

std::string TkxRtfReport::GetHeaderTabSet() const
{
    if (TabMode < 0 || TabMode > 2)
        return {};
    return TabTemplate("R48 L52 R95");
}

void TkxRtfReport::TitleBlock(const std::string& title)
{
    // "A\nB\nC" gives the parts A, B and C. The search stops after two line feeds, so a third one
    // stays inside deel3, and without a line feed the whole title is deel1.
    const std::size_t lf1 = title.find('\n');
    const std::string deel1 = title.substr(0, lf1);
    std::string deel2, deel3;
    if (lf1 != std::string::npos) {
        const std::size_t lf2 = title.find('\n', lf1 + 1);
        deel2 = title.substr(lf1 + 1, lf2 == std::string::npos ? std::string::npos : lf2 - lf1 - 1);
        if (lf2 != std::string::npos)
            deel3 = title.substr(lf2 + 1);
    }
    const TAangifteData& a = Aangifte();
    const std::string kantoor = KantoorBelastingdienst(a);
    const std::string plicht = BelastingplichtTekst(IsBuitenlandsBelastingplichtig(a), English);
    // PageHeader opens and closes a tab section of its own, so it has to run before the one for
    // the title block is opened.
    PageHeader(deel1);
    OpenTabSection(GetHeaderTabSet());
    WriteLine("{\\f3\\fs28 " + FormatText(English ? "Unofficial translation" : "Belastingdienst", "i") + Tab1 +
              "2021" + Tab1 + FormatText(deel1, "b") + "}");
    if (lf1 != std::string::npos) {
        WriteLine("{\\f3\\fs28 " + Tab2 + FormatText(deel2, "b") + "}");
        if (!deel3.empty() && !English)
            WriteLine("{\\f0\\fs18 " + Tab2 + deel3 + "}");
    }
    WriteLine("{\\f0\\fs18 " + std::string("    ") + FormatText(kantoor, "b") + Tab2 +
              (English ? "Corporate income tax return" : "Bij de Aangifte vennootschapsbelasting") + "}");
    WriteLine("{\\f0\\fs18 " + Tab2 + plicht + "}");
    WriteLine("{\\f0\\fs18 " + Tab2 + (English ? "Calendar year " : "Kalenderjaar ") + "2021" +
              (English ? " or book year " : " of boekjaar ") + JaarTekst() + "}");
    WriteSpacer();
    WriteLine(English ? "Name" + Tab2 + "Tax registration number" : "Naam" + Tab2 + "Fiscaal nummer");
    WriteLine(TextCell(a.Strings[1], false) + Tab1 + TextCell(FiscaalNummerOpmaak(a.Strings[4]), false));
    WriteSpacer();
    CloseTabSection();
}

std::string TkxRtfReport::TextField(std::string_view text)
{
    // Only a date of six or eight digits gets its dashes; any other text prints as it is.
    std::string t = Trim(text);
    const bool datum = (t.size() == 6 || t.size() == 8) &&
                       std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (t.empty())
        t = " ";
    else if (datum)
        t = DatumMetStreepjes(t);
    return FormatText(" " + RtfEscape(t) + Tab1, CellCodes);
}

void TkxRtfReport::TitleRow(int style, const std::string& text1, const std::string& text2)
{
    std::string codes1, codes2, sjabloon;
    switch (style) {
    case 0: codes1 = "k1q1br1c1"; codes2 = "k1r1c1"; sjabloon = RowTabsWide; break;
    case 1: codes1 = "k2q2br2c2"; codes2 = "k2r2c2s1"; sjabloon = RowTabsWide; break;
    case 2: codes1 = "k2q2br2c2"; sjabloon = RowTabsNarrow; break;
    default: break;
    }
    // Style 2 has a single column and drops text2. A style outside 0 to 2 opens an empty template
    // without codes.
    const bool tekst2 = style != 2 && !text2.empty();
    OpenTabSection(sjabloon);
    std::string rij;
    // text1 brings its own tab between number and wording, as in " 1" + Tab1 + "Fiscale winst",
    // which reaches L4; the tab added here reaches the right stop. Without text1, Tab2 takes the
    // place of both, so text2 still starts at L78.
    if (!text1.empty())
        rij += FormatText(text1 + Tab1, codes1);
    else if (tekst2)
        rij += Tab2;
    if (tekst2)
        rij += Tab1 + FormatText(text2 + Tab1, codes2);
    WriteLine(rij);
    CloseTabSection();
    WriteSpacer();
}

std::string TkxRtfReport::YesNoPair(bool answer)
{
    // The pair begins with a tab and uses four stops, which the caller's tab set must provide,
    // such as R70 L72 R83 L85.
    return Tab1 + CheckBoxText(!answer) + Tab1 + Translate("Nee", "No") + Tab1 + CheckBoxText(answer) + Tab1 +
           Translate("Ja", "Yes");
}

TLRowData* TkxRtfReport::GetWinstRow(int number) const
{
    THlvWinstData* data = AfdrukWinstData();
    return data ? data->GetRowDataByID(std::to_string(number)) : nullptr;
}

int TkxRtfReport::OwnTextLineCount(int row, int grid) const
{
    const TAangifteData& a = Aangifte();
    for (int cel = kMemoRegels; cel >= 1; --cel) {
        if (!Trim(a.Memo(grid, row, cel)).empty())
            return cel;
    }
    return 0;
}

namespace {

std::string EigenTekstRegel(const std::string& cel, const std::string& tab)
{
    // Escaping comes first, because it would turn the RTF code of an inserted tab into visible
    // text.
    return TCustomRtfReport::ReplaceText(RtfEscape(cel), "_", tab);
}

} // namespace

bool TkxRtfReport::PrintOwnText(int row, const std::string& dutchTitle, const std::string& englishTitle)
{
    const int grid = English ? 1 : 0;
    const int n = OwnTextLineCount(row, grid);
    // No text is also a success, so the result does not tell whether something was printed.
    // Leaving here, before BeginKeepTogether, keeps its pairing with EndKeepTogether intact.
    if (n == 0)
        return true;
    const std::string titel = English && !englishTitle.empty() ? englishTitle : dutchTitle;
    BeginKeepTogether();
    Heading(0, titel);
    OpenTabSection(TabTemplate("L3 L6 L9 L12 R90"));
    for (int cel = 1; cel <= n; ++cel)
        WriteLine(Tab1 + EigenTekstRegel(Aangifte().Memo(grid, row, cel), Tab1));
    CloseTabSection();
    EndKeepTogether();
    WriteEmptyLine();
    return true;
}

int TkxRtfReport::PrintOwnTextLines(int row, bool countOnly)
{
    const int grid = English ? 1 : 0;
    const int n = OwnTextLineCount(row, grid);
    // The count leaves out the two empty lines written around the text, which a caller that
    // reckons with room on the page has to add.
    if (countOnly || n == 0)
        return n;
    OpenTabSection(TabTemplate("L3 L6 L9 L12 R60 R76 R90"));
    WriteEmptyLine();
    for (int cel = 1; cel <= n; ++cel)
        WriteLine(EigenTekstRegel(Aangifte().Memo(grid, row, cel), Tab1));
    CloseTabSection();
    WriteEmptyLine();
    return n;
}

} // namespace halvorin

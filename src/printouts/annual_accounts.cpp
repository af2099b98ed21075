/*
 * Writes the annual accounts as RTF: a title block, the balance sheet, the profit and loss account
 * and, unless CommercialOnly is set, further specifications. Execute loads the rows into RowList
 * by padded number; PrintBalanceAndProfit then walks fixed tables of parts, and PrintPart prints
 * the rows that have amounts, with a total taken from the saldo data. TitleBlock must come first,
 * because it builds the column headings and the total word that the parts use. LineCount,
 * SideStart and the section, side and group texts are shared state that decides on page breaks, on
 * full or short headings and on whether a grand total follows.
 */
#include "printouts/annual_accounts.h"

#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"

#include <algorithm>
#include <cctype>

namespace halvorin {

namespace {

std::string B(const TkxPrtWinst& r, const std::string& text)
{
    return r.FormatText(text, "b");
}

// Restores the writer's cell codes when a cell is done, also when writing it fails.
class TCelCodes {
public:
    // The old codes are copied before the body overwrites them. The guard holds a reference, so
    // the string must outlive it.
    TCelCodes(std::string& codes, const char* tijdelijk) : codes_(codes), oud_(codes) { codes_ = tijdelijk; }
    ~TCelCodes() { codes_ = oud_; }
    TCelCodes(const TCelCodes&) = delete;
    TCelCodes& operator=(const TCelCodes&) = delete;

private:
    std::string& codes_;
    std::string oud_;
};

// Closes the open tab section when the balance sheet and profit and loss account end, also on an exception.
class TTabSectie {
public:
    explicit TTabSectie(TkxPrtWinst& r) : r_(r) {}
    ~TTabSectie() { r_.CloseTabSection(); }
    TTabSectie(const TTabSectie&) = delete;
    TTabSectie& operator=(const TTabSectie&) = delete;

private:
    TkxPrtWinst& r_;
};

// One part of the accounts: the key of its saldo, which gives caption and total, and its row
// numbers in the order of printing.
struct TDeel {
    int Sleutel;
    std::vector<TDuoExt> Runs;
};

// The order of the entries is the order on paper, not that of the numbers: part 1002 prints rows
// 442 to 446, then 8 to 12, 420 to 422 and last 13.
const std::vector<TDeel>& VasteActiva()
{
    static const std::vector<TDeel> delen = {
        {1001, {TkxPrtWinst::SetDuo(4, 7, {4, 1, 2, 3, 5, 440, 6})}},
        {1002, {TkxPrtWinst::SetRange(442, 5), TkxPrtWinst::SetRange(8, 5), TkxPrtWinst::SetRange(420, 3),
                TkxPrtWinst::SetRange(13, 1)}},
        {1003, {TkxPrtWinst::SetRange(14, 3), TkxPrtWinst::SetRange(18, 3)}},
    };
    return delen;
}

// Ranges leave gaps on purpose of their counts: part 1005 takes 25 to 28 and 30 to 32, so row 29
// is not printed here.
const std::vector<TDeel>& VlottendeActiva()
{
    static const std::vector<TDeel> delen = {
        {1004, {TkxPrtWinst::SetRange(21, 4), TkxPrtWinst::SetRange(423, 5)}},
        {1005, {TkxPrtWinst::SetRange(25, 4), TkxPrtWinst::SetRange(30, 3)}},
        {1006, {TkxPrtWinst::SetRange(33, 1)}},
        {1007, {TkxPrtWinst::SetRange(34, 2)}},
    };
    return delen;
}

// Gives one of two lists that differ in row 97 of part 1021 alone. Both are built on the first
// call and kept, since the caller gets a reference.
const std::vector<TDeel>& Passiva(bool metRij97)
{
    static const auto maak = [](bool met97) {
        std::vector<int> los = {39, 90, 91, 92, 93, 96};
        if (met97)
            los.push_back(97);
        los.push_back(98);
        los.push_back(99);
        TDuoExt lijst;
        lijst.Start = los.front();
        // The count follows the list, 9 with row 97 and 8 without it, which is why this entry is
        // not made by SetDuo with its fixed count.
        lijst.Count = static_cast<int>(los.size());
        lijst.IsList = true;
        lijst.Rows = los;
        return std::vector<TDeel>{
            {1021, {TkxPrtWinst::SetRange(36, 3), TkxPrtWinst::SetRange(116, 2), lijst}},
            {1022, {TkxPrtWinst::SetRange(41, 4), TkxPrtWinst::SetRange(40, 1), TkxPrtWinst::SetRange(45, 2)}},
            {1023, {TkxPrtWinst::SetDuo(49, 6, {49, 50, 51, 62, 63, 64})}},
            {1024, {TkxPrtWinst::SetDuo(52, 10, {52, 59, 57, 58, 53, 55, 48, 56, 60, 61})}},
        };
    };
    static const std::vector<TDeel> met = maak(true);
    static const std::vector<TDeel> zonder = maak(false);
    return metRij97 ? met : zonder;
}

// The parts of the profit and loss account in printing order. PrintPart stops the whole account
// when a key here has no saldo, so a new part needs its saldo as well.
const std::vector<TDeel>& WinstEnVerlies()
{
    static const std::vector<TDeel> delen = {
        {1041, {TkxPrtWinst::SetDuo(121, 7, {121, 122, 123, 435, 436, 437, 136})}},
        {1042, {TkxPrtWinst::SetRange(137, 2)}},
        {1043, {TkxPrtWinst::SetRange(139, 5)}},
        {1044, {TkxPrtWinst::SetDuo(144, 11, {144, 145, 451, 453, 454, 146, 147, 148, 149, 430, 150})}},
        {1045, {TkxPrtWinst::SetDuo(133, 2, {133, 160})}},
        {1046, {TkxPrtWinst::SetDuo(134, 2, {134, 161})}},
        {1047, {TkxPrtWinst::SetDuo(152, 5, {152, 153, 154, 155, 165})}},
        {1048, {TkxPrtWinst::SetDuo(124, 13, {124, 126, 128, 127, 131, 120, 132, 159, 135, 162, 156, 157, 158})}},
        {1049, {TkxPrtWinst::SetDuo(129, 4, {129, 163, 130, 164})}},
        {1050, {TkxPrtWinst::SetDuo(167, 3, {167, 166, 168})}},
        {1051, {TkxPrtWinst::SetDuo(171, 4, {171, 172, 173, 174})}},
    };
    return delen;
}

// Every row number of a part, entry by entry.
std::vector<int> Nummers(const std::vector<TDuoExt>& runs)
{
    // A range with Start 21 and Count 4 gives 21, 22, 23, 24. A list gives its Rows as they stand
    // and its Count is not looked at. Order and duplicates are kept.
    std::vector<int> nummers;
    for (const TDuoExt& run : runs) {
        if (run.IsList)
            nummers.insert(nummers.end(), run.Rows.begin(), run.Rows.end());
        else
            for (int i = 0; i < run.Count; ++i)
                nummers.push_back(run.Start + i);
    }
    return nummers;
}

// Lets a caption follow the total word within a line: "Voorraden" becomes "voorraden". The cast is
// needed because tolower is undefined for negative char values, which accented letters can have.
std::string EersteKlein(std::string text)
{
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

// Left-pads to five characters, so "21" becomes three blanks and "21"; a longer number is left as
// it is. Filling RowList and looking up in it must both go through here, or the keys do not match.
std::string PadRowKey(const std::string& number)
{
    std::string t = Trim(number);
    if (t.size() < 5)
        t.insert(0, 5 - t.size(), ' ');
    return t;
}

TkxPrtWinst::TkxPrtWinst(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    WinstData = AfdrukWinstData();
    RowTabsWide = TabTemplate("L4 R75 L78 R91 L92");
    HeadingTabs = TabTemplate("L4 R92");
    HeaderOnFirst = false;
}

TkxPrtWinst::~TkxPrtWinst() = default;

TDuoExt TkxPrtWinst::SetRange(int start, int count)
{
    TDuoExt d;
    d.Start = start;
    d.Count = count;
    return d;
}

// A count that differs from the number of rows is reported but the entry is still made; Nummers
// then goes by the rows.
TDuoExt TkxPrtWinst::SetDuo(int start, int count, std::initializer_list<int> rows)
{
    if (count != static_cast<int>(rows.size()))
        DebugMelding("TkxPrtWinst.SetDuo Fout in array");
    TDuoExt d;
    d.Start = start;
    d.Count = count;
    d.IsList = true;
    d.Rows.assign(rows.begin(), rows.end());
    return d;
}

// PrintPartHeading weighs LineCount for its page breaks, so the lines of a part and its totals go
// through here rather than straight to WriteLine.
void TkxPrtWinst::WriteCountedLine(const std::string& text)
{
    WriteLine(text);
    ++LineCount;
}

std::string PlainAmountCell(TCustomRtfReport& report, long double amount)
{
    // Holds during AmountField alone: the cell text is made first, then the guard puts the
    // writer's own codes back.
    TCelCodes codes(report.CellCodes, "k3q3c3");
    return report.AmountField(amount);
}

std::string TkxPrtWinst::PlainAmountField(long double amount)
{
    return PlainAmountCell(*this, amount);
}

// An empty English caption is returned as it is; there is no fallback to the Dutch one.
std::string TkxPrtWinst::SaldoCaption(const TSaldoData& saldo) const
{
    return English ? saldo.EngOmschrijving : saldo.Omschrijving;
}

// Breaks at the last blank within the first column characters. With column 12, "gebouwen en
// terreinen" gives "gebouwen en" and "terreinen". Shorter text, or text without a blank in that
// stretch, stays whole with an empty second half. Text of exactly column characters is already
// split when it has a blank.
std::pair<std::string, std::string> TkxPrtWinst::SplitAtColumn(const std::string& text, int column)
{
    if (static_cast<int>(text.size()) < column)
        return {text, {}};
    const std::size_t blank = text.rfind(' ', static_cast<std::size_t>(column - 1));
    if (blank == std::string::npos)
        return {text, {}};
    return {Trim(text.substr(0, blank + 1)), Trim(text.substr(blank))};
}

// Puts a tab in place of the code before the first blank: "21 Voorraden" becomes a tab and
// "Voorraden". A label without a blank comes back whole and without the tab.
std::string TkxPrtWinst::StripRowCode(const std::string& label) const
{
    const std::size_t blank = label.find(' ');
    if (blank == std::string::npos)
        return label;
    return Tab1 + Trim(label.substr(blank + 1));
}

// Unlike StripRowCode this adds no tab and does not trim, so further blanks after the code stay.
std::string TkxPrtWinst::TextAfterCode(const std::string& label)
{
    const std::size_t blank = label.find(' ');
    return blank == std::string::npos ? label : label.substr(blank + 1);
}

// The text of an active member wins even when it is blank; the return's own field serves when no
// member is active.
std::string TkxPrtWinst::ActivityText() const
{
    if (WinstData)
        if (const TLWinstSlave* lid = WinstData->GetActiveSlave())
            return Trim(lid->Activiteit);
    return AangifteTekst("Activiteit");
}

// Tests the columns that PrintPart prints in the same mode. A row with nothing but fiscal amounts
// is therefore left out of a commercial report, and last year's commercial amount does not by
// itself bring a row into the full one.
bool TkxPrtWinst::IsPrintableRow(const TLRowData& row) const
{
    if (CommercialOnly)
        return row.GetCommerc() != 0 || row.GetCommVJ() != 0;
    return row.GetCommerc() != 0 || row.GetMutatie() != 0 || row.GetFiscaal() != 0 || row.GetFiscaalVJ() != 0;
}

// Null for a number that is not in RowList, which PrintPart skips. Execute must have filled the
// list.
TLRowData* TkxPrtWinst::ListRow(int number) const
{
    const auto it = RowList.find(PadRowKey(std::to_string(number)));
    return it == RowList.end() ? nullptr : it->second;
}

void TkxPrtWinst::Heading(int level, const std::string& text)
{
    OpenTabSection(TabTemplate("L3 R91"));
    // Levels other than 0 and 1 get no codes.
    const std::string codes = level == 0 ? Heading1Codes : level == 1 ? Heading2Codes : std::string();
    WriteCountedLine(FormatText(text + Tab1, codes));
    CloseTabSection();
    WriteSpacer();
}

// Prints the report from start to end. The counters and heading state are reset first; -1 matches
// neither value of ProfitColumns used while printing (0 and 1), so the first part gets a full
// heading. Without a document, or when its header fails, it returns false before the title or a
// row is written.
bool TkxPrtWinst::Execute(bool open, const std::string& name)
{
    LineCount = 0;
    ProfitColumns = -1;
    LastHeadMode = -1;
    FirstPart = true;
    if (!Document || !WriteDocumentHeader())
        return false;
    // Refilled on every run with pointers to the rows, not copies. Without WinstData the list
    // stays empty.
    RowList.clear();
    if (WinstData)
        for (const auto& [nummer, rij] : WinstData->FillRowList())
            RowList[PadRowKey(nummer)] = rij;
    std::string titel;
    // The text is in a single-byte character set, where \xEB is an e with diaeresis. A hex escape
    // runs on over hex digits; here the l ends it.
    if (CommercialOnly)
        titel = English ? "Balance and profit" : "Commerci\xEBle jaarstukken";
    else
        titel = English ? "Balance and fiscal profit" : "Jaarstukken";
    TitleBlock(titel);
    PrintBalanceAndProfit();
    if (!CommercialOnly) {
        PageBreak();
        PrintProvisionSpecifications();
        PrintFixedAssetTable();
        PrintArbitraryDepreciation();
        PrintNotConsolidated();
    }
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

// Fills the heading lines for both modes. The full report has four amount columns: commercial,
// adjustment, tax this year and tax at the start or of last year. The commercial report has two,
// which stand further to the right. These texts must have as many tabs as the amounts in
// PrintPart, or headings and figures part ways.
void TkxPrtWinst::BuildHeadTexts(bool english)
{
    const auto tekst = [english](const char* nl, const char* en) { return std::string(english ? en : nl); };
    const std::string voor = CommercialOnly ? std::string() : Tab2;
    PeriodHead1 = voor + B(*this, tekst("Per einde", "End of")) + Tab2 + B(*this, tekst("Per begin", "Start of"));
    PeriodHead2 = voor + B(*this, tekst("boekjaar", "book year")) + Tab2 + B(*this, tekst("boekjaar", "book year"));
    YearHead1 = voor + B(*this, tekst("Dit", "This")) + Tab2 + B(*this, tekst("Vorig", "Previous"));
    YearHead2 = voor + B(*this, tekst("boekjaar", "book year")) + Tab2 + B(*this, tekst("boekjaar", "book year"));
    if (CommercialOnly) {
        AdjustHead.clear();
        ColumnHead = Tab2 + tekst("Commercieel", "Commercial") + Tab2 + tekst("Commercieel", "Commercial");
    } else {
        // The heading of the second column runs over two lines: "Fiscale op-/af-" here stands
        // above "waardering" in ColumnHead.
        AdjustHead = Tab2 + tekst("Fiscale op-/af-", "Tax appreciation/") + Tab2 + Tab2;
        ColumnHead = tekst("Commercieel", "Commercial") + Tab2 + tekst("waardering", "depreciation") + Tab2 +
                     tekst("Fiscaal", "Tax") + Tab2 + tekst("Fiscaal", "Tax");
    }
    TotalWord = tekst("Totaal", "Total");
}

// Names the company that the figures belong to, and writes nothing outside a fiscal unity. Index
// -1 is the unity as a whole, 0 the mother company and a higher index a daughter: 2 gives
// "Dochtermaatschappij 2:", followed by her name and, when filled in, her number in brackets.
void TkxPrtWinst::MemberLine(bool english)
{
    if (!WinstData || !WinstData->IsFiscaleEenheid())
        return;
    const int i = WinstData->FindActiveSlave();
    std::string tekst;
    if (i == -1)
        tekst = english ? "Fiscal unity" : "Fiscale eenheid";
    else if (i == 0)
        tekst = english ? "Mother company:" : "Moedermaatschappij:";
    else
        tekst = (english ? "Daughter company " : "Dochtermaatschappij ") + std::to_string(i) + ":";
    if (i >= 0) {
        if (const TLWinstSlave* lid = WinstData->GetActiveSlave()) {
            tekst += "  " + RtfEscape(lid->Bedrijfsnaam);
            if (!Trim(lid->FiscNum).empty())
                tekst += " (" + RtfEscape(lid->FiscNum) + ")";
        }
    }
    WriteEmptyLine();
    WriteLine(B(*this, tekst));
}

// Dutch title block, whatever English says. It builds the heading texts before it writes anything.
// A line break in the title moves the rest to a smaller second line; without one, find gives npos
// and the whole title is the first part.
void TkxPrtWinst::TitleBlock(const std::string& title)
{
    BuildHeadTexts(false);
    const std::size_t lf = title.find('\n');
    const std::string deel1 = title.substr(0, lf);
    const std::string deel2 = lf == std::string::npos ? std::string() : title.substr(lf + 1);
    PageHeader(deel1);
    OpenTabSection(GetHeaderTabSet());
    WriteLine("{\\f3\\fs28 " + FormatText("Belastingdienst", "i") + Tab2 + B(*this, deel1) + "}");
    WriteEmptyLine();
    if (!deel2.empty())
        WriteLine("{\\f0\\fs22 " + Tab2 + deel2 + "}");
    CloseTabSection();

    const TAangifteData& a = Aangifte();
    OpenTabSection(TabTemplate("R50 L52 R95"));
    WriteLine("{\\f0\\fs18 " + std::string(" ") + B(*this, RtfEscape(KantoorBelastingdienst(a))) + Tab2 +
              "Bij de Aangifte vennootschapsbelasting" + "}");
    WriteSpacer();
    CloseTabSection();

    OpenTabSection(TabTemplate("L13 R50 L52 R95"));
    const std::string plicht = AangifteJa("jn_cbiljetkeus") ? "{\\f0\\fs18 Buitenlandse belastingplichtigen}"
                                                             : "{\\f0\\fs18 Binnenlandse belastingplichtigen}";
    WriteLine("Naam" + Tab1 + TextCell(AangifteTekst("Bedrijfsnaam"), false) + Tab1 + plicht);
    WriteSpacer();
    // The year is fixed text here and again in the English title block; the two must change
    // together. JaarTekst supplies the book year.
    WriteLine("Fiscaal nummer" + Tab1 + TextCell(FiscaalNummerOpmaak(AangifteTekst("Finummer")), false) + Tab1 +
              "{\\f0\\fs18 Kalenderjaar 2021 of boekjaar " + JaarTekst() + "}");
    WriteSpacer();
    WriteLine("Adres" + Tab1 + TextCell(BezoekAdresRegel(a), false));
    WriteSpacer();
    WriteLine("Plaats" + Tab1 + TextCell(AangifteTekst("Postcode") + "  " + AangifteTekst("Plaats"), false));
    MemberLine(false);
    CloseTabSection();
}

// Hands over to the Dutch block unless English is set. The English path does not call the base
// version, so it must build the heading texts itself. The lines are also laid out differently: the
// year stands beside the address here, and beside the fiscal number in Dutch.
void TkxEngWinst::TitleBlock(const std::string& title)
{
    if (!English) {
        TkxPrtWinst::TitleBlock(title);
        return;
    }
    BuildHeadTexts(true);
    const std::size_t lf = title.find('\n');
    const std::string deel1 = title.substr(0, lf);
    const std::string deel2 = lf == std::string::npos ? std::string() : title.substr(lf + 1);
    PageHeader(deel1);
    OpenTabSection(GetHeaderTabSet());
    WriteLine("{\\f3\\fs28 " + FormatText("Unofficial translation", "i") + Tab2 + FormatText(deel1, "b") + "}");
    WriteEmptyLine();
    if (!deel2.empty())
        WriteLine("{\\f0\\fs22 " + Tab2 + deel2 + "}");
    CloseTabSection();

    const TAangifteData& a = Aangifte();
    OpenTabSection(TabTemplate("L16 R48 L52 R95"));
    WriteLine("Name" + Tab1 + TextCell(AangifteTekst("Bedrijfsnaam"), false) + Tab1 +
              "{\\f0\\fs18 Corporate income tax return}");
    WriteSpacer();
    // A foreign taxpayer is named as such, as in the Dutch title block.
    const std::string plicht = AangifteJa("jn_cbiljetkeus") ? "{\\f0\\fs18 Foreign tax payers}"
                                                             : "{\\f0\\fs18 Resident tax payers}";
    WriteLine("Tax reg. number" + Tab1 + TextCell(FiscaalNummerOpmaak(AangifteTekst("Finummer")), false) + Tab1 +
              plicht);
    WriteSpacer();
    WriteLine("Address" + Tab1 + TextCell(BezoekAdresRegel(a), false) + Tab1 +
              "{\\f0\\fs18 Calendar year 2021 or book year " + JaarTekst() + "}");
    WriteSpacer();
    WriteLine("Place" + Tab1 + TextCell(AangifteTekst("Postcode") + "  " + AangifteTekst("Plaats"), false));
    MemberLine(true);
    CloseTabSection();
}

// Prints the assets, the liabilities and then, on a new page, the profit and loss account. Before
// each of these it sets the section, side and group texts and SideStart, which PrintPart and
// PrintPartHeading read. A missing saldo ends the method at that point, so what follows is not
// printed.
void TkxPrtWinst::PrintBalanceAndProfit()
{
    WriteEmptyLine();
    // Chooses the note on electronic filing: 0 outside a fiscal unity, otherwise the member index
    // plus 10. So index -1 gives 9 for the unity as a whole, 0 gives 10 for the mother and 2 gives
    // 12 for a daughter.
    int u = 0;
    if (WinstData && WinstData->IsFiscaleEenheid())
        u = WinstData->FindActiveSlave() + 10;
    WriteLine(B(*this, Translate("Activiteiten van de onderneming", "Activities of the enterprise")));
    WriteSpacer();
    WriteLine(RtfEscape(ActivityText()));
    WriteEmptyLine();
    if (!CommercialOnly) {
        const bool vorigJaar = AangifteJa("jn_VorigJaarsturen");
        if (English) {
            WriteLine(B(*this, "Peculiarity in connection with the electronic submission of the tax return"));
            WriteLine("In the electronic tax return certain rubrics may be sent summarized (in one amount).");
            if (u <= 8)
                WriteLine("The electronic tax return only contains the fiscal values.");
            else if (u == 9)
                WriteLine("The electronic tax return of the fiscal unity only contains the fiscal values.");
            else
                WriteLine("The electronic tax return contains the commercial values of subsidiaries.");
            if (vorigJaar) {
                WriteLine("The column Book value start of book year is also included in the electronic tax return");
                WriteLine("as there is difference to last year's return.");
            } else {
                WriteLine("The column Book value start of book year is not included in the electronic tax return");
                WriteLine("as there is no difference with last year's return.");
            }
        } else {
            WriteLine(B(*this, "Bijzonderheden met betrekking tot verzending"));
            WriteLine("In de elektronische aangifte kunnen bepaalde rubrieken samengevat (in \xE9\xE9n bedrag) worden "
                      "verzonden.");
            if (u <= 8)
                WriteLine("De elektronische aangifte bevat alleen de fiscale cijfers.");
            else if (u == 9)
                WriteLine("De elektronische aangifte van de fiscale eenheid bevat alleen de fiscale cijfers.");
            else if (u == 10)
                WriteLine("De elektronische aangifte bevat voor de moeder in de fiscale eenheid alleen de "
                          "commerci\xEBle cijfers.");
            else
                WriteLine("De elektronische aangifte bevat voor dochters in de fiscale eenheid alleen de "
                          "commerci\xEBle cijfers.");
            if (vorigJaar)
                WriteLine("De kolom begin boekjaar (balans) wordt ook verzonden daar deze afwijkt van de aangifte van "
                          "vorig jaar.");
            else
                WriteLine("De kolom begin boekjaar (balans) wordt niet verzonden daar deze niet afwijkt van de "
                          "aangifte van vorig jaar.");
        }
    }
    WriteSpacer();
    OpenTabSection(TabTemplate(CommercialOnly ? "L4 L46 R47 L48 R61 L62 R75"
                                              : "L4 L46 R59 L60 R73 L74 R87 L88 R101"));
    // Must stand after OpenTabSection: it closes that section on each of the early returns below.
    TTabSectie sluiten(*this);
    ProfitColumns = 0;

    // Prints the parts in turn and stops with false at the first one without a saldo. The flag is
    // set once a part has moved LineCount away from SideStart and then stays set; a part without
    // printable rows moves nothing.
    const auto delen = [this](const std::vector<TDeel>& lijst, bool& gedrukt) {
        for (const TDeel& deel : lijst) {
            if (!PrintPart(deel.Runs, deel.Sleutel))
                return false;
            gedrukt = gedrukt || LineCount != SideStart;
        }
        return true;
    };

    SectionText = Translate("BALANS", "BALANCE");
    SideText = Translate("Actief  ", "Assets ");
    GroupText = Translate("VASTE ACTIVA", "FIXED ASSETS");
    // Both get the same value, so that a later difference shows that something was printed on this
    // side.
    LineCount = 24;
    SideStart = 24;
    bool gedrukt = false;
    if (!delen(VasteActiva(), gedrukt))
        return;
    GroupText = Translate("VLOTTENDE ACTIVA", "CURRENT ASSETS");
    if (!delen(VlottendeActiva(), gedrukt))
        return;
    if (gedrukt)
        GrandTotal(1063);

    // The cleared section text leaves "BALANS" out of the heading, while the changed side text
    // still forces a full heading for the first part of this side.
    SectionText.clear();
    SideText = Translate("Passief", "Equity/liabilities");
    GroupText.clear();
    SideStart = LineCount;
    gedrukt = false;
    // Row 97 is printed when no single member is active, which includes a company outside a fiscal
    // unity.
    const bool rij97 = !WinstData || WinstData->GetActiveSlave() == nullptr;
    if (!delen(Passiva(rij97), gedrukt))
        return;
    if (gedrukt)
        GrandTotal(1064);

    PageBreak();
    LineCount = 0;
    // Selects the year headings instead of the period ones. As it differs from the mode of the
    // last heading, it also forces a full heading.
    ProfitColumns = 1;
    SectionText = English ? (CommercialOnly ? "COMPUTATION OF PROFIT" : "COMPUTATION OF FISCAL PROFIT")
                          : "WINSTBEREKENING";
    SideText.clear();
    GroupText.clear();
    SideStart = LineCount;
    gedrukt = false;
    if (!delen(WinstEnVerlies(), gedrukt))
        return;
    if (gedrukt)
        GrandTotal(1065);
}

// Prints heading, rows, rule and total of one part. False means that the key has no saldo; a part
// without printable rows gives true and leaves no trace, not even a heading. The total is the
// saldo's own figure and is not added up from the printed rows.
bool TkxPrtWinst::PrintPart(const std::vector<TDuoExt>& parts, int key)
{
    const TSaldoData* saldo = WinstData ? WinstData->GetSaldo(key) : nullptr;
    if (!saldo) {
        DebugMelding("Can not find Saldo key in TkxPrtWinst.PrintPart");
        return false;
    }
    const std::string caption = RtfEscape(SaldoCaption(*saldo));
    const std::string regel = Tab2 + TotalRule();
    const std::string lijn = CommercialOnly ? Tab3 + regel + regel : Tab1 + regel + regel + regel + regel;

    std::vector<TLRowData*> rijen;
    for (int nummer : Nummers(parts))
        if (TLRowData* rij = ListRow(nummer); rij && IsPrintableRow(*rij))
            rijen.push_back(rij);
    if (rijen.empty())
        return true;

    // The estimate takes one line per row: three rows ask for 10 lines. A label that wraps takes
    // another line, which is not foreseen here.
    PrintPartHeading(static_cast<int>(rijen.size()) + 7, caption);
    for (TLRowData* rij : rijen) {
        const std::string label = RtfEscape(English ? rij->EngOmschrijving : rij->Omschrijving);
        // Split with the row code still in front, so the code counts towards the width. It is
        // taken off the first half alone, as the second has none.
        auto [eerste, rest] = SplitAtColumn(label, LabelWidth);
        eerste = Trim(eerste);
        if (eerste.empty())
            eerste = " ";
        eerste = FormatText(StripRowCode(eerste), "s1");
        rest = FormatText(rest, "s1");
        const std::string bedragen =
            CommercialOnly ? Tab3 + PlainAmountField(rij->GetCommerc()) + Tab1 + PlainAmountField(rij->GetCommVJ())
                           : Tab1 + PlainAmountField(rij->GetCommerc()) + Tab1 + PlainAmountField(rij->GetMutatie()) +
                                 Tab1 + PlainAmountField(rij->GetFiscaal()) + Tab1 +
                                 PlainAmountField(rij->GetFiscaalVJ());
        WriteCountedLine(eerste + bedragen);
        if (!Trim(rest).empty())
            WriteCountedLine(Tab1 + rest);
        else
            WriteSpacer();
    }
    WriteCountedLine(lijn);

    // The total word and the lowered caption make one text, such as "Totaal voorraden", which is
    // wrapped like a row label.
    const auto [eerste, rest] = SplitAtColumn(TotalWord + " " + EersteKlein(caption), LabelWidth);
    const std::string bedragen =
        CommercialOnly ? Tab3 + PlainAmountField(saldo->Commerc) + Tab1 + PlainAmountField(saldo->CommVJ)
                       : Tab1 + PlainAmountField(saldo->Commerc) + Tab1 + PlainAmountField(saldo->Mutatie) + Tab1 +
                             PlainAmountField(saldo->Fiscaal) + Tab1 + PlainAmountField(saldo->FiscaalVJ);
    WriteCountedLine(FormatText(Tab1 + eerste + bedragen, "bs1"));
    if (!rest.empty())
        WriteCountedLine(Tab1 + FormatText(rest, "bs1"));
    WriteCountedLine("");
    WriteCountedLine("");
    return true;
}

// Starts a new page when the part does not fit, then writes a full or a short heading. The limit
// is a quarter of PageCapacity: with a capacity of 200 that is 50, so a part that asks for 10
// lines at LineCount 45 moves on. The very first part stays on the page of the title block.
void TkxPrtWinst::PrintPartHeading(int needed, const std::string& caption)
{
    if (!FirstPart && LineCount + needed > PageCapacity / 4) {
        // If this side already has output, SideStart becomes -1, a value that LineCount cannot
        // reach when it starts again from 0. The caller can then still tell that a grand total is
        // due.
        if (LineCount != SideStart)
            SideStart = -1;
        LineCount = 0;
        PageBreak();
    }
    if (FirstPart) {
        WriteCountedLine("");
        // The caption alone is enough while the page, column mode, section and side are the same.
        // After a page break LineCount is 0, so the column headings are written again.
        FirstPart = false;
    } else if (LineCount > 0 && LastHeadMode == ProfitColumns && LastSection == SectionText &&
               LastSide == SideText) {
        WriteCountedLine(FormatText(Tab1 + caption, "b"));
        return;
    }
    LastHeadMode = ProfitColumns;
    // A name that was already printed is not repeated, also not on a following page. A tab takes
    // its place, to keep the period texts from moving to the left.
    std::string s1 = SectionText != LastSection ? SectionText : std::string();
    std::string s2 = SideText != LastSide ? SideText : std::string();
    LastSection = SectionText;
    LastSide = SideText;
    if (s1.empty())
        s1 = Tab1;
    if (s2.empty())
        s2 = Tab1;
    const std::string groep = GroupText.empty() ? std::string(" ") : GroupText;
    WriteCountedLine(FormatText(s1, "b") + Tab4 + (ProfitColumns == 1 ? YearHead1 : PeriodHead1));
    WriteCountedLine(FormatText(s2, "b") + Tab4 + (ProfitColumns == 1 ? YearHead2 : PeriodHead2));
    WriteCountedLine(Tab1 + FormatText(groep, "b") + Tab2 + AdjustHead);
    // Narrower than a row label, because the column headings share this line; the rest of the
    // caption goes below.
    const auto [c1, c2] = SplitAtColumn(caption, LabelWidth - 10);
    WriteCountedLine(FormatText(Tab1 + c1, "b") + Tab2 + ColumnHead);
    if (!c2.empty())
        WriteCountedLine(FormatText(Tab1 + c2, "b"));
}

// Prints the closing total of a side or of the profit account. Unlike PrintPart it passes over a
// missing saldo without a message. The caption starts at the margin, with no tab before it as in a
// part's total.
void TkxPrtWinst::GrandTotal(int key)
{
    const TSaldoData* saldo = WinstData ? WinstData->GetSaldo(key) : nullptr;
    if (!saldo)
        return;
    const auto [eerste, rest] = SplitAtColumn(RtfEscape(SaldoCaption(*saldo)), LabelWidth);
    const std::string bedragen =
        CommercialOnly ? Tab2 + PlainAmountField(saldo->Commerc) + Tab1 + PlainAmountField(saldo->CommVJ)
                       : PlainAmountField(saldo->Commerc) + Tab1 + PlainAmountField(saldo->Mutatie) + Tab1 +
                             PlainAmountField(saldo->Fiscaal) + Tab1 + PlainAmountField(saldo->FiscaalVJ);
    WriteCountedLine(FormatText(eerste + Tab1 + bedragen, "b"));
    // Written even when the caption fitted on one line, and then leaves an empty line.
    WriteCountedLine(rest);
    WriteCountedLine(" ");
}

} // namespace halvorin

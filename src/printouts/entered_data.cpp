/*
 * Prints the profit and balance figures as the user entered them, as a Dutch control list for one
 * company or for a whole fiscal unity. For a fiscal unity Execute first lists the subsidiaries and
 * the consolidation, then activates the members one by one and prints each on a new page. Rows and
 * reserves are read from whichever package is active in WinstData, so activating the right member
 * comes before printing. A line counter passed by reference from heading to rows to reserves
 * decides where pages break.
 */
#include "printouts/entered_data.h"

#include "printouts/annual_accounts.h"

#include "foundation/fiscal_numbers.h"
#include "printouts/profit_print_helpers.h"

#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/return_data.h"

#include <cctype>

namespace halvorin {

namespace {

// The entered data are Dutch in both report languages: the flag is off while they print and comes back after.
class TNederlands {
public:
    // The old flag is saved in the initializer list, before the body switches it off. Saving it
    // after that call would store false and leave an English report in Dutch.
    explicit TNederlands(TkxRtfReport& r) : r_(r), oud_(r.English) { r_.SetEnglish(false); }
    // Also runs on an early return, such as the one in Execute when the document header fails.
    ~TNederlands() { r_.SetEnglish(oud_); }
    // A copy would restore the flag a second time when it is destroyed, so copying is ruled out.
    TNederlands(const TNederlands&) = delete;
    TNederlands& operator=(const TNederlands&) = delete;

private:
    TkxRtfReport& r_;
    bool oud_;
};

} // namespace

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented bytes such as 0xEB become where char is signed. Used here for the exclusion mark, so
// "j" prints as "J".
std::string Hoofdletters(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// winstData may be null: the row and reserve printers test for it, and Execute then produces a
// document with the title lines alone.
TkxPrtWinstAnsl::TkxPrtWinstAnsl(THlvWinstData* winstData, bool toFile, std::vector<std::string>* lines)
    : TkxRtfReport(lines, toFile), WinstData(winstData)
{
    CellCodes = "k3r3c3";
    HeaderOnFirst = false;
}

TkxPrtWinstAnsl::~TkxPrtWinstAnsl() = default;

std::string TkxPrtWinstAnsl::PlainAmountField(long double amount)
{
    return PlainAmountCell(*this, amount);
}

// Zero becomes an empty string, so the cell stays blank; 3 becomes "3".
std::string TkxPrtWinstAnsl::CountText(int n)
{
    return n == 0 ? std::string() : std::to_string(n);
}

// Puts a tab before each amount and none after the last, so a caption can precede the result and
// an exclusion mark can follow it. Callers pass this year's commercial, mutation and fiscal
// amounts first, then the same three of last year, matching ColumnHeads.
std::string TkxPrtWinstAnsl::SixAmounts(long double a1, long double a2, long double a3, long double a4,
                                        long double a5, long double a6)
{
    std::string s;
    for (long double a : {a1, a2, a3, a4, a5, a6})
        s += Tab1 + PlainAmountField(a);
    return s;
}

// Six rules, one under each amount column. The text starts with a tab, which leaves the caption
// column empty.
std::string TkxPrtWinstAnsl::RuleLine()
{
    std::string s;
    for (int i = 0; i < 6; ++i)
        s += Tab2 + RuleOfLength(10);
    return s;
}

// Cuts off the code and escapes the rest before FormatText adds the bold codes, which must not be
// escaped themselves.
std::string TkxPrtWinstAnsl::RowCaption(const TLRowData& row) const
{
    return FormatText(RtfEscape(TkxPrtWinst::TextAfterCode(Trim(row.Omschrijving))), "b");
}

// The second line starts with a tab so that "dit jaar" falls under "Comm." and not under the
// description. The last column, "excl.", has no second line; it receives the exclusion mark of an
// item.
void TkxPrtWinstAnsl::ColumnHeads()
{
    WriteLine("Omschrijving" + Tab2 + "Comm." + Tab2 + "Mutatie" + Tab2 + "Fiscaal" + Tab2 + "Comm." + Tab2 +
              "Mutatie" + Tab2 + "Fiscaal" + Tab1 + "excl.");
    WriteLine(Tab2 + "dit jaar" + Tab2 + "dit jaar" + Tab2 + "dit jaar" + Tab2 + "vorig jaar" + Tab2 + "vorig jaar" +
              Tab2 + "vorig jaar");
    WriteEmptyLine();
}

// The index chooses the wording alone: -1 the fiscal unity, 0 the mother, k daughter number k.
// Name and fiscal number come from the active member, so the caller must have activated the one
// that index stands for. For index 2 with an active member X and number 123 the result is
// "Dochtermaatschappij 2:  X (123)"; without a number the brackets are left out.
std::string TkxPrtWinstAnsl::MemberCaption(int index, bool english) const
{
    std::string tekst;
    if (index == -1)
        tekst = english ? "Fiscal unity" : "Fiscale eenheid";
    else if (index == 0)
        tekst = english ? "Mother company:" : "Moedermaatschappij:";
    else
        tekst = (english ? "Daughter company " : "Dochtermaatschappij ") + std::to_string(index) + ":";
    if (index >= 0 && WinstData)
        if (const TLWinstSlave* lid = WinstData->GetActiveSlave()) {
            tekst += "  " + RtfEscape(lid->Bedrijfsnaam);
            if (!Trim(lid->FiscNum).empty())
                tekst += " (" + RtfEscape(lid->FiscNum) + ")";
        }
    return tekst;
}

void TkxPrtWinstAnsl::TitleLines()
{
    PageHeader("Ingevoerde gegevens");
    OpenTabSection(TabTemplate("L17 R93"));
    WriteLine("{\\f3\\fs28 " + Tab2 + FormatText("Ingevoerde gegevens", "b") + "}");
    WriteLine("{\\f3\\fs22 " + Tab2 + "Balans en resultatenrekening" + "}");
    WriteLine("{\\f0\\fs22 " + Tab2 + "Bij aangifte Vpb " + "2021(2021/2022)" + "}");
    WriteSpacer();
    StyledLine(0, "  Gegevens vennootschap" + Tab1);
    WriteEmptyLine();
    WriteLine("Naam " + Tab1 + RtfEscape(AangifteTekst("Bedrijfsnaam")));
    WriteSpacer();
    WriteLine("Fiscaal nummer" + Tab1 + RtfEscape(FiscaalNummerOpmaak(AangifteTekst("Finummer"))));
    CloseTabSection();
}

// Returns false when there is no document or no header, otherwise true once the document has been
// built. Without a fiscal unity the rows and reserves of the active package are printed directly,
// with no member heading.
bool TkxPrtWinstAnsl::Execute(bool open, const std::string& name)
{
    TNederlands nederlands(*this);
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleLines();
    // Running line count for the page breaks. A single company starts at 10 and PrintMemberHeading
    // adds 5, so its rows begin at 15; in a fiscal unity the first member's rows begin at 10 + 4 +
    // 8 = 22.
    int teller = 10;
    if (!WinstData || !WinstData->IsFiscaleEenheid()) {
        PrintMemberHeading(false, 0, teller);
        PrintEnteredRows(teller);
        PrintEnteredReserves(teller);
    } else {
        WriteEmptyLine();
        WriteEmptyLine();
        // The answer changes the statement printed here and nothing else in this method; the lists
        // and member pages follow in both cases.
        if (IsJa(WinstData->ManualFiscaleEenheid)) {
            WriteLine(FormatText("Handmatig invoer van jaarstuk van fiscale eenheid.", "b"));
            WriteLine(FormatText("Balans en resultatenrekening worden niet berekend vanuit onderdelen fiscale eenheid.",
                                 "b"));
        } else {
            WriteLine(FormatText("Standaard invoer van jaarstuk van fiscale eenheid.", "b"));
            WriteLine(FormatText("Balans en resultatenrekening worden berekend vanuit onderdelen fiscale eenheid.", "b"));
        }
        WriteEmptyLine();
        WriteEmptyLine();
        teller += 4;
        PrintSubsidiaries();
        WriteEmptyLine();
        WriteEmptyLine();
        PrintConsolidation();
        // Starts at 0, so the mother gets her pages before the daughters.
        for (int i = 0; i < WinstData->SlaveCount(); ++i) {
            PageBreak();
            // Lives for one pass: made before ActivateSlave changes the active member, and
            // destroyed before the next pass begins or PrintExclusions runs.
            TTerugNaarMaster terug(*WinstData);
            // Must come before the three calls below, which read the active slave and the active
            // package instead of looking up member i.
            WinstData->ActivateSlave(i);
            PrintMemberHeading(true, i, teller);
            PrintEnteredRows(teller);
            PrintEnteredReserves(teller);
        }
        PageBreak();
        PrintExclusions();
    }
    WriteDocumentEnd();
    TCustomRtfReport::Execute(open, name);
    return true;
}

// Prints one member as a document of its own and returns 1, or 0 when there is no document or
// header. index serves the heading alone: the figures come from the active package, so the caller
// has to activate that member first.
int TkxPrtWinstAnsl::PrintEnteredData(int index)
{
    TNederlands nederlands(*this);
    if (!Document || !WriteDocumentHeader())
        return 0;
    TitleLines();
    int teller = 0;
    PrintMemberHeading(WinstData && WinstData->IsFiscaleEenheid(), index, teller);
    PrintEnteredRows(teller);
    PrintEnteredReserves(teller);
    WriteDocumentEnd();
    TCustomRtfReport::Execute(true, "Ingevoerde gegevens");
    return 1;
}

// Adds 5 to the counter even when no heading is shown, and 8 in all when one is.
void TkxPrtWinstAnsl::PrintMemberHeading(bool show, int index, int& counter)
{
    counter += 5;
    if (!show)
        return;
    counter += 3;
    WriteEmptyLine();
    WriteLine(FormatText(MemberCaption(index, false), "w1b"));
    WriteEmptyLine();
}

// Prints the rows that have values and are not reserves. Under its caption a row gets the members'
// lines with a subtotal if it is consolidated, then its own items, the total and, for a row that
// is not the master's, the amounts that go to the fiscal unity.
void TkxPrtWinstAnsl::PrintEnteredRows(int& counter)
{
    if (!WinstData)
        return;
    OpenTabSection(TabTemplate(kZesBedragenTabs));
    // Starts true, so the column heads appear with the first printed row; a package with nothing
    // to print gets no heads.
    bool koppen = true;
    const TLWinstPackage* pakket = WinstData->GetActivePackage();
    for (int p = 0; p < pakket->Count(); ++p) {
        const TLRowData* rij = pakket->GetRowData(p);
        if (rij->HasNoValues() || rij->RekeningType == TRekeningType::rtReserves)
            continue;
        // Starts a new page when the lines left are fewer than the row's items: with 4 lines left
        // a row of 5 items moves on and a row of 4 stays. After the break the count restarts and
        // the heads are printed again.
        if (kIngevoerdRegelsPerPagina - counter < rij->Count()) {
            counter = 0;
            koppen = true;
            PageBreak();
        }
        if (koppen) {
            ColumnHeads();
            counter += 6;
            koppen = false;
        }
        WriteLine(RowCaption(*rij));
        if (rij->IsConsolidatedRow()) {
            // MemberList is a field also used by PrintEnteredReserves, so it is emptied before it
            // is filled and again after use.
            MemberList.clear();
            long double s[6] = {};
            rij->GetMemberList(MemberList);
            for (std::size_t i = 0; i < MemberList.size(); ++i) {
                const TSimpleData& e = MemberList[i];
                // Cut to 30 characters before escaping; cutting afterwards could split an escape
                // sequence and damage the RTF.
                WriteLine(RtfEscape(Trim(e.Omsch).substr(0, 30)) +
                          SixAmounts(e.Commerc, e.Mutatie, e.Fiscaal, e.Comm_VJ, e.Muta_VJ, e.FiscaalVJ));
                ++counter;
                // The position in MemberList is used as the member number, so the list has to be
                // in member order.
                const TLRowData* r = WinstData->GiveRowData(static_cast<int>(i), rij->GetNr());
                // An excluded member still prints its line but adds nothing to this year's sums;
                // last year's amounts always count. With 100 and an excluded 40 this year, and 80
                // and 30 last year, the subtotal shows 100 and 110. A member without this row
                // counts as not excluded.
                if (!(r && r->IsExcludedDJ())) {
                    s[0] += e.Commerc;
                    s[1] += e.Mutatie;
                    s[2] += e.Fiscaal;
                }
                s[3] += e.Comm_VJ;
                s[4] += e.Muta_VJ;
                s[5] += e.FiscaalVJ;
            }
            if (!MemberList.empty()) {
                WriteLine(RuleLine());
                ++counter;
                WriteLine("Uit moeder/dochtermijen" + SixAmounts(s[0], s[1], s[2], s[3], s[4], s[5]));
                ++counter;
            }
            MemberList.clear();
        }
        long double t[6] = {};
        // Without items the amounts come from the row itself. The line shows the two fiscal
        // amounts, while t takes all six for the transfer line below.
        if (rij->Count() == 0) {
            if (rij->IsNotMasterRow()) {
                WriteLine("Ingevuld op totaal niveau" + SixAmounts(0, 0, rij->GetFiscaal(), 0, 0, rij->GetFiscaalVJ()));
                ++counter;
                t[0] = rij->GetCommerc();
                t[1] = rij->GetMutatie();
                t[2] = rij->GetFiscaal();
                t[3] = rij->GetCommVJ();
                t[4] = rij->GetMutaVJ();
                t[5] = rij->GetFiscaalVJ();
                // Exclusion of the whole row clears this year's three amounts and leaves last
                // year's in place.
                if (rij->IsExcludedDJ())
                    t[0] = t[1] = t[2] = 0;
            }
        } else {
            for (int j = 0; j < rij->Count(); ++j) {
                const TWinstItem* item = rij->GetItem(j);
                if (item->IsEmpty())
                    continue;
                const long double w[6] = {item->Commerc, item->Mutatie, item->GetFiscaal(),
                                          item->Comm_VJ, item->Muta_VJ, item->GetFiscaalVJ()};
                WriteLine(RtfEscape(Trim(item->Omsch)) + SixAmounts(w[0], w[1], w[2], w[3], w[4], w[5]) + Tab1 +
                          RtfEscape(Hoofdletters(item->Exclude)));
                ++counter;
                // An excluded item is printed with its mark but adds nothing to t, in either year.
                // Items of 100 and an excluded 40 therefore send 100 to the fiscal unity.
                if (!IsJa(item->Exclude))
                    for (int k = 0; k < 6; ++k)
                        t[k] += w[k];
            }
        }
        WriteLine(RuleLine());
        ++counter;
        // Taken from the row's own totals and not from t, so this line can differ from the
        // transfer line below it.
        WriteLine("Totaal" + SixAmounts(rij->GetCommerc(), rij->GetMutatie(), rij->GetFiscaal(), rij->GetCommVJ(),
                                        rij->GetMutaVJ(), rij->GetFiscaalVJ()));
        ++counter;
        if (rij->IsNotMasterRow()) {
            WriteLine("Naar fiscale eenheid" + SixAmounts(t[0], t[1], t[2], t[3], t[4], t[5]));
            ++counter;
        }
        WriteEmptyLine();
        ++counter;
    }
    CloseTabSection();
}

// The counterpart of PrintEnteredRows for the reserve rows that have values; the two filters are
// complementary, so a row with values is printed by one of them. The counter carries on from the
// rows, and the layout has four columns: opening balance, addition, withdrawal and closing
// balance.
void TkxPrtWinstAnsl::PrintEnteredReserves(int& counter)
{
    if (!WinstData)
        return;
    counter += 5;
    OpenTabSection(TabTemplate("L45 R57 L58 R70 L71 R83 L84 R96"));
    bool koppen = true;
    // Like SixAmounts, starts each amount with a tab so that a caption can go in front. Last
    // year's fiscal amount serves as the opening balance and this year's as the closing balance.
    const auto vier = [this](long double a1, long double a2, long double a3, long double a4) {
        return Tab1 + PlainAmountField(a1) + Tab1 + PlainAmountField(a2) + Tab1 + PlainAmountField(a3) + Tab1 +
               PlainAmountField(a4);
    };
    std::string lijn;
    for (int i = 0; i < 4; ++i)
        lijn += Tab2 + RuleOfLength(10);
    const TLWinstPackage* pakket = WinstData->GetActivePackage();
    for (int p = 0; p < pakket->Count(); ++p) {
        const TLRowData* rij = pakket->GetRowData(p);
        if (rij->RekeningType != TRekeningType::rtReserves || rij->HasNoValues())
            continue;
        if (kIngevoerdRegelsPerPagina - counter < rij->Count()) {
            counter = 0;
            koppen = true;
            PageBreak();
        }
        if (koppen) {
            WriteLine("Omschrijving" + Tab2 + "Stand begin" + Tab2 + "Toevoeging" + Tab2 + "Onttrekking" + Tab2 +
                      "Stand einde");
            WriteEmptyLine();
            counter += 2;
            koppen = false;
        }
        WriteLine(RowCaption(*rij));
        if (rij->IsConsolidatedRow()) {
            MemberList.clear();
            long double s[4] = {};
            rij->GetMemberList(MemberList);
            for (std::size_t i = 0; i < MemberList.size(); ++i) {
                const TSimpleData& e = MemberList[i];
                WriteLine(RtfEscape(Trim(e.Omsch)) + vier(e.FiscaalVJ, e.Toevoeg, e.Onttrek, e.Fiscaal));
                ++counter;
                const TLRowData* r = WinstData->GiveRowData(static_cast<int>(i), rij->GetNr());
                // The opening balance is added before the exclusion test because it belongs to
                // last year. An excluded member with opening 50, addition 10 and closing 60 adds
                // 50 to the first sum and nothing to the other three.
                s[0] += e.FiscaalVJ;
                if (!(r && r->IsExcludedDJ())) {
                    s[1] += e.Toevoeg;
                    s[2] += e.Onttrek;
                    s[3] += e.Fiscaal;
                }
            }
            if (!MemberList.empty()) {
                WriteLine(lijn);
                ++counter;
                WriteLine("Uit moeder/dochtermijnen" + vier(s[0], s[1], s[2], s[3]));
                ++counter;
            }
            MemberList.clear();
        }
        long double t[4] = {};
        for (int j = 0; j < rij->Count(); ++j) {
            const TWinstItem* item = rij->GetItem(j);
            if (item->IsEmpty())
                continue;
            const long double w[4] = {item->GetFiscaalVJ(), item->Toevoeg, item->Onttrek, item->GetFiscaal()};
            WriteLine(RtfEscape(Trim(item->Omsch)) + vier(w[0], w[1], w[2], w[3]));
            ++counter;
            if (!IsJa(item->Exclude))
                for (int k = 0; k < 4; ++k)
                    t[k] += w[k];
        }
        WriteLine(lijn);
        ++counter;
        WriteLine("Totaal" + vier(rij->GetFiscaalVJ(), rij->GetToevoeg(), rij->GetOnttrek(), rij->GetFiscaal()));
        ++counter;
        if (rij->IsNotMasterRow()) {
            // Same rule for the row as a whole: t[0], the opening balance, is kept and the three
            // amounts of this year are cleared.
            if (rij->IsExcludedDJ())
                t[1] = t[2] = t[3] = 0;
            WriteLine("Naar fiscale eenheid" + vier(t[0], t[1], t[2], t[3]));
            ++counter;
        }
        WriteEmptyLine();
        ++counter;
    }
    CloseTabSection();
}

// Writes nothing, not even the page break at the end, when there are no members. Otherwise that
// break puts whatever Execute prints next on a new page.
void TkxPrtWinstAnsl::PrintSubsidiaries()
{
    const int n = WinstData ? WinstData->SlaveCount() : 0;
    if (n == 0)
        return;
    BeginKeepTogether();
    OpenTabSection(TabTemplate("R6 L7 R82 L83 R94"));
    // Kept as a lambda because the title and column heads are needed again after each page break
    // in the list.
    const auto kop = [this] {
        StyledLine(0, "  Dochtermaatschappijen die per einde 2021 behoren tot de fiscale eenheid" + Tab3);
        WriteSpacer();
        WriteLine(FormatText("Volgnr." + Tab2 + "Naam dochtermaatschappij" + Tab2 + "Fiscaal nummer", "s1"));
    };
    kop();
    int rijen = 0;
    // Member 0 is the mother, so the list starts at 1 and the printed sequence number equals the
    // member index.
    for (int k = 1; k < n; ++k) {
        // The row is counted before the test. If it does not fit, it becomes the first row under
        // the new heads, hence the reset to 1 and not to 0.
        if (PageFull(++rijen)) {
            PageBreak();
            kop();
            rijen = 1;
        }
        WriteSpacer();
        const TLWinstSlave* lid = WinstData->GetSlave(k);
        // A blank name becomes a single space, so the name cell still has content.
        const std::string naam = Trim(lid->Bedrijfsnaam).empty() ? std::string(" ") : RtfEscape(lid->Bedrijfsnaam);
        std::string nummer = RtfEscape(FiscaalNummerOpmaak(lid->FiscNum));
        // The check is made on the number as entered, not on the formatted text. A number that
        // fails is still printed, with a question mark behind it.
        if (!FiNummerOk(lid->FiscNum))
            nummer += " ?";
        WriteLine(FormatText(std::to_string(k) + Tab1, "R3") + Tab1 + FormatText(naam + Tab1, "R3") + Tab1 +
                  FormatText(nummer + Tab1, "R3"));
    }
    CloseTabSection();
    EndKeepTogether();
    PageBreak();
}

} // namespace halvorin

// The fiscal-unity sections of the entered data: every consolidated row with one line per member, the
// excluded items grouped by kind of account, and the overview of the main totals of the active package.

#include "printouts/entered_data.h"
#include "printouts/annual_accounts.h"

#include "foundation/fiscal_numbers.h"
#include "printouts/profit_print_helpers.h"

#include "foundation/str_types.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"

#include <algorithm>
#include <cctype>

namespace halvorin {

namespace {

std::string Kleine(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Member reading on while the member lines of a row print: the member rows give their own figures. The
// previous reading comes back when the scope ends, also on an exception.
class TLedenLezen {
public:
    explicit TLedenLezen(THlvWinstData& data) : data_(data), oud_(InConsolidatie) { data_.SetConsolidatieWeergave(false); }
    ~TLedenLezen() { InConsolidatie = oud_; }
    TLedenLezen(const TLedenLezen&) = delete;
    TLedenLezen& operator=(const TLedenLezen&) = delete;

private:
    THlvWinstData& data_;
    bool oud_;
};

} // namespace

void TkxPrtWinstAnsl::PrintConsolidation()
{
    if (!WinstData)
        return;
    WriteLine(FormatText("Fiscale eenheid", "w1b"));
    WriteEmptyLine();
    int teller = 5;
    OpenTabSection(TabTemplate(kZesBedragenTabs));
    bool koppen = true;
    const TLWinstPackage& master = WinstData->Master();
    const int leden = WinstData->SlaveCount();
    for (int p = 0; p < master.Count(); ++p) {
        const TLRowData* rij = master.GetRowData(p);
        bool gevuld = rij->HasData();
        for (int i = 0; i < leden && !gevuld; ++i) {
            const TLWinstSlave* lid = WinstData->GetSlave(i);
            gevuld = p < lid->Count() && lid->GetRowData(p)->HasData();
        }
        if (!gevuld)
            continue;
        if (kIngevoerdRegelsPerPagina - teller < rij->Count()) {
            teller = 0;
            koppen = true;
            PageBreak();
        }
        if (koppen) {
            ColumnHeads();
            teller += 3;
            koppen = false;
        }
        WriteLine(RowCaption(*rij));
        long double s[6] = {};
        int uitgesloten = 0;
        {
            TLedenLezen lezen(*WinstData);
            for (int i = 0; i < leden; ++i) {
                const TLWinstSlave* lid = WinstData->GetSlave(i);
                if (p >= lid->Count())
                    continue;
                const TLRowData* m = lid->GetRowData(p);
                if (m->IsEmpty())
                    continue;
                std::string kop = RtfEscape(lid->Bedrijfsnaam.substr(0, 32));
                long double a[6] = {};
                if (IsJa(lid->WasOntvoegd))
                    kop = "(ontv.) " + kop;
                else {
                    a[0] = m->GetCommerc();
                    a[1] = m->GetMutatie();
                    a[2] = m->GetFiscaal();
                }
                if (IsJa(lid->WasGevoegd))
                    kop = "(gev.) " + kop;
                else {
                    a[3] = m->GetCommVJ();
                    a[4] = m->GetMutaVJ();
                    a[5] = m->GetFiscaalVJ();
                }
                if (IsJa(lid->WasVoegOntvoeg)) {
                    kop = "(gev-ont.) " + kop;
                    std::fill(std::begin(a), std::end(a), 0.0L);
                }
                WriteLine(Trim(kop) + SixAmounts(a[0], a[1], a[2], a[3], a[4], a[5]) + Tab1 +
                          CountText(m->CountExcluded()));
                ++teller;
                const TLRowData* r = WinstData->GiveRowData(i, rij->GetNr());
                if (!(r && r->IsExcludedDJ())) {
                    s[0] += m->GetCommerc();
                    s[1] += m->GetMutatie();
                    s[2] += m->GetFiscaal();
                }
                if (!(r && r->IsExcludedVJ())) {
                    s[3] += m->GetCommVJ();
                    s[4] += m->GetMutaVJ();
                    s[5] += m->GetFiscaalVJ();
                }
                uitgesloten += m->CountExcluded();
            }
        }
        WriteLine(RuleLine());
        ++teller;
        WriteLine("Uit moeder/dochtermijnen" + SixAmounts(s[0], s[1], s[2], s[3], s[4], s[5]) + Tab1 +
                  CountText(uitgesloten));
        ++teller;
        for (int j = 0; j < rij->Count(); ++j) {
            const TWinstItem* item = rij->GetItem(j);
            if (item->IsEmpty())
                continue;
            WriteLine(RtfEscape(Trim(item->Omsch)) +
                      SixAmounts(item->Commerc, item->Mutatie, item->GetFiscaal(), item->Comm_VJ, item->Muta_VJ,
                                 item->GetFiscaalVJ()) +
                      Tab1 + RtfEscape(Hoofdletters(item->Exclude)));
            ++teller;
        }
        WriteLine(RuleLine());
        ++teller;
        WriteLine("Totaal" + SixAmounts(rij->GetCommerc(), rij->GetMutatie(), rij->GetFiscaal(), rij->GetCommVJ(),
                                        rij->GetMutaVJ(), rij->GetFiscaalVJ()));
        ++teller;
        WriteEmptyLine();
        ++teller;
    }
    CloseTabSection();
}

bool TkxPrtWinstAnsl::PrintExclusions()
{
    if (!WinstData || !WinstData->IsFiscaleEenheid())
        return true;
    TTerugNaarMaster terug(*WinstData);
    OpenTabSection(TabTemplate(kZesBedragenTabs));
    WriteLine(FormatText("Exclusies", "w1b"));
    using R = TRekeningType;
    PrintExclusionGroup("Exclusies op activa", {R::rtActiva});
    PageBreak();
    PrintExclusionGroup("Exclusies op passiva", {R::rtPassiva, R::rtWinstRes, R::rtReserves, R::rtResComm});
    PageBreak();
    PrintExclusionGroup("Exclusies op opbrengsten", {R::rtOpbrengsten});
    PageBreak();
    PrintExclusionGroup("Exclusies op kosten", {R::rtKosten});
    CloseTabSection();
    return true;
}

bool TkxPrtWinstAnsl::PrintExclusionGroup(const std::string& title, std::initializer_list<TRekeningType> kinds)
{
    int teller = 0;
    bool koppen = true;
    long double s[6] = {};
    WriteLine(FormatText(title, "b"));
    for (int i = 0; i < WinstData->SlaveCount(); ++i) {
        const TLWinstSlave* lid = WinstData->GetSlave(i);
        const std::string lidTekst =
            (i == 0 ? std::string("M: ") : "D" + std::to_string(i) + ": ") + RtfEscape(lid->Bedrijfsnaam);
        for (int p = 0; p < lid->Count(); ++p) {
            const TLRowData* rij = lid->GetRowData(p);
            if (rij->HasNoValues() || !rij->HasExcludedItems() || rij->Count() == 0 ||
                std::find(kinds.begin(), kinds.end(), rij->RekeningType) == kinds.end())
                continue;
            if (kIngevoerdRegelsPerPagina - teller < rij->Count()) {
                teller = 0;
                koppen = true;
                PageBreak();
            }
            if (koppen) {
                ColumnHeads();
                teller += 3;
                koppen = false;
            }
            WriteLine(FormatText(RtfEscape(TkxPrtWinst::TextAfterCode(Trim(rij->Omschrijving))) + " (" + lidTekst + ")",
                                 "b"));
            for (int j = 0; j < rij->Count(); ++j) {
                const TWinstItem* item = rij->GetItem(j);
                if (item->IsEmpty() || !IsJa(item->Exclude))
                    continue;
                const long double w[6] = {item->Commerc, item->Mutatie, item->GetFiscaal(),
                                          item->Comm_VJ, item->Muta_VJ, item->GetFiscaalVJ()};
                WriteLine(RtfEscape(Trim(item->Omsch)) + SixAmounts(w[0], w[1], w[2], w[3], w[4], w[5]) + Tab1 +
                          RtfEscape(Hoofdletters(item->Exclude)));
                ++teller;
                for (int k = 0; k < 6; ++k)
                    s[k] += w[k];
            }
            WriteEmptyLine();
            ++teller;
        }
    }
    WriteLine(RuleLine());
    WriteLine("Totaal " + Kleine(title) + SixAmounts(s[0], s[1], s[2], s[3], s[4], s[5]));
    WriteEmptyLine();
    return true;
}

int TkxPrtWinstAnsl::PrintOverview(int index)
{
    if (!Document || !WriteDocumentHeader())
        return 0;
    PageHeader("Ingevoerde gegevens");
    OpenTabSection(TabTemplate("L17 R93"));
    WriteLine("{\\f3\\fs28 " + Tab2 + FormatText(Translate("Overzicht", "Overview"), "b") + "}");
    WriteLine("{\\f3\\fs22 " + Tab2 + Translate("Fiscale eenheid", "Fiscal unity") + "}");
    WriteLine("{\\f0\\fs22 " + Tab2 + Translate("Bij aangifte Vpb", "Corporate income tax") + " " + "2021(2021/2022)" +
              "}");
    WriteEmptyLine();
    WriteLine(Translate("Naam", "Name") + " " + Tab1 + RtfEscape(AangifteTekst("Bedrijfsnaam")));
    WriteSpacer();
    WriteLine(Translate("Fiscaal nummer", "Tax reg. number") + Tab1 +
              RtfEscape(FiscaalNummerOpmaak(AangifteTekst("Finummer"))));
    CloseTabSection();
    PrintOverviewBody(index);
    WriteDocumentEnd();
    TCustomRtfReport::Execute(true, "Overzicht FE");
    return 1;
}

void TkxPrtWinstAnsl::PrintOverviewBody(int index)
{
    std::string kop;
    if (WinstData && WinstData->IsFiscaleEenheid())
        kop = MemberCaption(index, English);
    WriteEmptyLine();
    if (kop.empty())
        WriteEmptyLine();
    else
        WriteLine(FormatText(kop, "w1b"));
    WriteEmptyLine();
    OpenTabSection(TabTemplate("L46 R59 L60 R73 L74 R87 L88 R101"));
    WriteLine(Tab2 + Translate("Comm.", "Book value") + Tab2 + Translate("Fiscaal", "Fiscal value") + Tab2 +
              Translate("Comm.", "Book value") + Tab2 + Translate("Fiscaal", "Fiscal value"));
    WriteLine(Tab2 + Translate("dit jaar", "this year") + Tab2 + Translate("dit jaar", "this year") + Tab2 +
              Translate("vorig jaar", "last year") + Tab2 + Translate("vorig jaar", "last year"));
    WriteEmptyLine();
    const auto regel = [this](const std::string& kop, long double c, long double f, long double cvj, long double fvj) {
        WriteLine(kop + Tab1 + PlainAmountField(c) + Tab1 + PlainAmountField(f) + Tab1 + PlainAmountField(cvj) + Tab1 +
                  PlainAmountField(fvj));
    };
    const auto totaal = [this, &regel](int key) {
        const TSaldoData* s = WinstData ? WinstData->GetSaldo(key) : nullptr;
        if (s)
            regel(RtfEscape(Trim(English ? s->EngOmschrijving : s->Omschrijving)), s->Commerc, s->Fiscaal, s->CommVJ,
                  s->FiscaalVJ);
    };
    std::string lijn;
    for (int i = 0; i < 4; ++i)
        lijn += Tab2 + TotalRule();
    for (int key = 1001; key <= 1007; ++key)
        totaal(key);
    WriteLine(lijn);
    totaal(1063);
    WriteEmptyLine();
    WriteEmptyLine();
    for (int key = 1021; key <= 1024; ++key)
        totaal(key);
    WriteLine(lijn);
    totaal(1064);
    WriteLine(lijn);
    const TSaldoData* activa = WinstData ? WinstData->GetSaldo(1063) : nullptr;
    const TSaldoData* passiva = WinstData ? WinstData->GetSaldo(1064) : nullptr;
    if (activa && passiva)
        regel(Translate("Verschil activa-passiva", "Difference assets-equity/liabilities"),
              activa->Commerc - passiva->Commerc, activa->Fiscaal - passiva->Fiscaal, activa->CommVJ - passiva->CommVJ,
              activa->FiscaalVJ - passiva->FiscaalVJ);
    WriteEmptyLine();
    WriteEmptyLine();
    for (int key = 1041; key <= 1051; ++key)
        totaal(key);
    WriteLine(lijn);
    totaal(1065);
    CloseTabSection();
}

} // namespace halvorin

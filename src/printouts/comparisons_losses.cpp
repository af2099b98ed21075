/*
 * Writes the report on comparisons, losses and provisional assessments in Dutch or English, as RTF
 * lines with tab stops. Execute writes the document header, computes the commercial amounts with
 * BerekenBedragen, lets Mode choose one section, then ends the document and hands over to the base
 * class. The comparisons draw on three sources: the return's values read by key, last year's
 * values through VorigJaar, and the amounts BerekenBedragen left in the members. The English class
 * overrides the section methods and picks the language through IsDutch; the comparisons share one
 * routine for both languages, while the losses have a separate routine for each.
 */
#include "printouts/comparisons_losses.h"

#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"
#include "returnmodel/value_names.h"

#include <cmath>
#include <cstdio>

namespace halvorin {

namespace {

// Last year's value of a key of the value arrays that keep one.
long double VorigJaar(std::string_view key)
{
    // WaardePlek turns the key into an array and an index, and the same index is used in the
    // matching previous-year array. Keys from other arrays have no such twin here, so they throw
    // instead of printing a wrong amount.
    const TWaardePlek plek = WaardePlek(key);
    const TAangifteData& a = Aangifte();
    switch (plek.Array) {
    case TWaardeArray::GwwArray: return a.GwwVjArray[plek.Index];
    case TWaardeArray::VpArray: return a.VpVjArray[plek.Index];
    default: throw std::logic_error("geen waarde van vorig jaar: " + std::string(key));
    }
}

long double B(std::string_view key) { return AangifteBedrag(key); }

std::string Bedrijfsnaam() { return RtfEscape(AangifteTekst("Bedrijfsnaam")); }

// The rate as plain number text: eight decimals, a decimal comma, no thousands separators.
std::string Koers(long double koers)
{
    char buf[64];
    // snprintf never writes past buf; a longer text would be cut. A rate of 1.25 becomes
    // 1.25000000 here and 1,25000000 after the loop.
    std::snprintf(buf, sizeof buf, "%.8Lf", koers);
    std::string t = buf;
    for (char& c : t)
        if (c == '.')
            c = ',';
    return t;
}

} // namespace

TkxPrtOverige::TkxPrtOverige(std::vector<std::string>* lines, THlvWinstData* winstData, bool toFile)
    : TkxRtfReport(lines, toFile), WinstData(winstData)
{
    CellCodes = "k3r3c3";
    HeaderOnFirst = false;
}

std::string TkxPrtOverige::TotalRule()
{
    // RTF counts \fs in half points, hence twice BaseFontSize: 10 gives \fs20. The braces keep
    // that size to the twelve dashes, and the closing one also ends the last control word.
    std::string regel = "{\\fs" + std::to_string(2 * BaseFontSize) + " ";
    for (int i = 0; i < 12; ++i)
        regel += "\\endash";
    return regel + "}";
}

std::string TkxEngOverige::TotalRule() { return TkxPrtOverige::TotalRule(); }

void TkxPrtOverige::BerekenBedragen()
{
    // Reads one balance into a pair, this year first. Without a profit statement, or without a
    // balance for the key, both amounts become 0, so no amounts from an earlier run stay behind.
    auto saldo = [&](int key, long double (&uit)[2]) {
        const TSaldoData* s = WinstData ? WinstData->GetSaldo(key) : nullptr;
        uit[0] = s ? s->Commerc : 0;
        uit[1] = s ? s->CommVJ : 0;
    };
    saldo(1063, TotaalActiva);
    saldo(1064, TotaalPassiva);
    saldo(1021, Vermogen);
    saldo(1065, Resultaat);
    for (int j = 0; j < 2; ++j)
        VerschilBalans[j] = TotaalActiva[j] - TotaalPassiva[j];
    VerschilVermogen[0] = B("ExternBalans_DJ") - Vermogen[0];
    VerschilVermogen[1] = B("ExternBalans_VJ") - Vermogen[1];
    // The tax amount is added, not subtracted, so it has to carry its own sign: 100 with a tax of
    // -25 against a result of 75 gives 0.
    VerschilResultaat[0] = B("ExternWV_DJ") + B("ExternVPB_DJ") - Resultaat[0];
    VerschilResultaat[1] = B("ExternWV_VJ") + B("ExternVPB_VJ") - Resultaat[1];
}

bool TkxPrtOverige::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    // Has to come before the section: SchrijfVergelijkingen prints the member arrays as they stand
    // and would otherwise show zeros or the amounts of an earlier run.
    BerekenBedragen();
    // The page header carries the Dutch title of the mode in both languages.
    switch (Mode) {
    case 0:
        PageHeader("Vergelijkingen");
        Comparisons();
        break;
    case 1:
        PageHeader("Specificatie verlies");
        LossesAndAssessments();
        break;
    case 2:
        PageHeader("Schattingsformulier");
        EstimateForm();
        break;
    // An unknown Mode isn't an error: the document gets its header and end with no section between
    // them.
    default: break;
    }
    WriteDocumentEnd();
    // Runs last, because the lines have to be complete, including the document end, before the
    // base class takes over; its result is what the caller gets.
    return TCustomRtfReport::Execute(open, name);
}

void TkxPrtOverige::Comparisons() { SchrijfVergelijkingen(false); }
void TkxEngOverige::Comparisons() { SchrijfVergelijkingen(!IsDutch()); }
void TkxPrtOverige::LossesAndAssessments() { SchrijfVerliezen(); }
void TkxEngOverige::LossesAndAssessments()
{
    if (IsDutch())
        return TkxPrtOverige::LossesAndAssessments();
    SchrijfVerliezenEngels();
}
void TkxPrtOverige::EstimateForm() { SchrijfSchatting(false); }
void TkxEngOverige::EstimateForm() { SchrijfSchatting(!IsDutch()); }

// ---- Comparisons ---------------------------------------------------------------------------------------

void TkxPrtOverige::SchrijfVergelijkingen(bool en)
{
    const TAangifteData& a = Aangifte();
    auto tekst = [&](const char* nl, const char* engels) { return std::string(en ? engels : nl); };
    // Writes a label and then each amount behind its own Tab1, so the number of amounts decides
    // how many columns of the section get filled.
    auto rij = [&](const std::string& label, std::initializer_list<long double> bedragen) {
        std::string regel = label;
        for (long double b : bedragen)
            regel += Tab1 + AmountNoSymbol(b);
        WriteLine(regel);
    };
    // Headings are each preceded by Tab2 where the amounts of rij are preceded by Tab1; give as
    // many headings as the rows below have amounts. voor is text for the label column on the same
    // line.
    auto koppen = [&](std::initializer_list<const char*> nl, std::initializer_list<const char*> engels,
                      const std::string& voor = std::string()) {
        std::string regel = voor;
        for (const char* k : en ? engels : nl)
            regel += Tab2 + k;
        WriteLine(regel);
    };

    OpenTabSection(TabTemplate(en ? "L20 R93" : "L17 R93"));
    // RTF sizes are in half points: \fs28 is 14 point and \fs22 below is 11 point. The braces end
    // font and size with the line.
    WriteLine("{\\f3\\fs28 " + Tab2 + FormatText(tekst("Vergelijkingen", "Comparisons"), "b") + "}");
    WriteLine("{\\f0\\fs22 " + Tab2 + tekst("Bij aangifte Vpb ", "Corporate Income Tax ") + "2021(2021/2022)" + "}");
    WriteSpacer();
    StyledLine(0, en ? "  Details company" + Tab2 : "Gegevens vennootschap" + Tab1);
    WriteEmptyLine();
    WriteLine(tekst("Naam ", "Name ") + Tab1 + Bedrijfsnaam());
    WriteSpacer();
    WriteLine(tekst("Fiscaal nummer", "Tax registration number") + Tab1 + FiscaalNummerTekst());
    CloseTabSection();
    WriteEmptyLine();

    OpenTabSection(TabTemplate("L47 R61 L63 R77 L79 R93"));
    StyledLine(0, tekst("Aansluitingen", "  Junctions") + Tab6);
    koppen({"Activa", "Passiva", "Verschil"}, {"Assets", "Liabilities", "Difference"});
    // The key VerschilBalans reads the difference held in the return, while the member of the same
    // name, printed for the commercial balance sheet below, is computed in BerekenBedragen.
    rij(tekst("Fiscale balans einde jaar", "Tax balance sheet end of year"), {B("Totac"), B("totPas"), B("VerschilBalans")});
    WriteSpacer();
    rij(tekst("Fiscale balans begin jaar", "Tax balance sheet start of year"),
        {VorigJaar("Totac"), VorigJaar("totPas"), VorigJaar("VerschilBalans")});
    WriteEmptyLine();
    // \xEB is the single byte for e with diaeresis in Windows-1252. A hex escape takes in every
    // hex digit after it, so this works because an l follows; before a letter from a to f the
    // literal would need splitting.
    rij(tekst("Commerci\xEBle balans einde jaar", "Commercial balance sheet end of year"),
        {TotaalActiva[0], TotaalPassiva[0], VerschilBalans[0]});
    WriteSpacer();
    rij(tekst("Commerci\xEBle balans begin jaar", "Commercial balance sheet start of year"),
        {TotaalActiva[1], TotaalPassiva[1], VerschilBalans[1]});
    WriteEmptyLine();
    koppen({"Opgaaf", "Aangifte", "Verschil"}, {"Statement", "Tax return", "Difference"});
    rij(tekst("Saldo Fiscale Winst", "Balance of Fiscal Profit"), {B("SaldoFWB"), B("b_SaldoFW"), B("VerschilSFW")});
    WriteSpacer();
    rij(tekst("Belasting", "Amount of tax"), {B("_35a"), B("b_BelastFunctioneel"), B("VerschilBel")});
    WriteEmptyLine();
    StyledLine(0, tekst("Deelnemingen en aandeelhouders", "  Participations and shareholders") + Tab6);
    CloseTabSection();

    // Without participations this empty record stands in, so the rows below still print and d can
    // be read without a null check.
    static const TDeelneming leeg;
    const TDeelneming& d = a.Lijsten.Deelneming ? *a.Lijsten.Deelneming : leeg;
    const char* const kTabel3 = "L31 R45 L47 R61 L63 R77 L79 R93";
    OpenTabSection(TabTemplate(kTabel3));
    koppen({"Jaarstuk", "Correctie", "Bijlage", "Verschil"}, {"Statement", "Correction", "Enclosure", "Difference"});
    rij(tekst("Balanswaardering deelnemingen", "Balance sheet valuation participations"),
        {B("DeelBinBuitRest"), B("CorrectieBalans"), d.Balans, B("VerschilDeelnBal")});
    WriteSpacer();
    rij(tekst("Voordelen", "Benefits"),
        {B("_Voordelen"), B("CorrectieVoordeel"), B("SaldoDeelnVoor"), B("VErschilDeelnVoor")});
    if (en)
        WriteSpacer();
    else
        WriteEmptyLine();
    koppen({"Jaarstuk", "Bijlage", "Verschil"}, {"Statement", "Enclosure", "Difference"});
    rij(tekst("Aandelenkapitaal", "Share capital"), {B("_OVM_gestortKap"), B("AandeelTotW"), B("verschilAand")});
    WriteSpacer();
    // Last year's capital comes from the previous-year array, but the other two amounts have keys
    // of their own in the return and so go through B.
    rij(tekst("Aandelenkapitaal (vorig jaar)", "Share capital (last year)"),
        {VorigJaar("_OVM_gestortKap"), B("aandeelNomw_bj"), B("VerschilAand_BJ")});
    WriteEmptyLine();
    WriteSpacer();
    koppen({"Aandeelhouders", "Deelnemingen", "Totaal bijlage"}, {"Shareholders", "Participations", "Total"},
           FormatText(tekst("Vorderingen en schulden", "Receivables and payables"), "b"));
    if (en)
        WriteSpacer();
    // Index 0 is Dutch and 1 English, so the bool en can serve as the index in label[en].
    const char* vorderingen[] = {"Vorderingen ", "Receivables "};
    const char* ontvangen[] = {"Ontvangen rente", "Interest received"};
    const char* schulden[] = {"Schulden", "Payables"};
    const char* betaald[] = {"Betaalde rente", "Interest paid"};
    struct Vier {
        const char* const* label;
        long double aandeel, deelneming;
    };
    // The shareholder keys are named from the shareholder's side: aandeelschuld belongs in the
    // receivables row and aandeelvorder in the payables row, and the two interest keys cross in
    // the same way. The participation fields carry the company's own side.
    const Vier vier[] = {{vorderingen, B("aandeelschuld"), d.Vordering},
                         {ontvangen, B("aandeelBEtRente"), d.NominOntvangenRente},
                         {schulden, B("aandeelvorder"), d.Schuld},
                         {betaald, B("aandeelONtRente"), d.OpgeofBetaaldeRente}};
    for (int i = 0; i < 4; ++i) {
        // The total isn't read from the return but added here: 300 from shareholders and 200 from
        // participations print 500.
        rij(vier[i].label[en], {vier[i].aandeel, vier[i].deelneming, vier[i].aandeel + vier[i].deelneming});
        if (i < 3)
            WriteSpacer();
    }
    WriteEmptyLine();
    WriteSpacer();
    koppen({"Jaarstuk", "Correctie", "Totaal bijlage", "Verschil"}, {"Statement", "Correction", "Enclosure", "Difference"});
    // These three key arrays run in step with vier: receivables, interest received, payables,
    // interest paid. Moving an entry in one means moving it in all four, or amounts land under the
    // wrong label.
    const char* const jaarstuk[] = {"JaarstukVorderingAandeelDeelneem", "JaarstukOntvRenteAandeelDeelneem",
                                    "JaarstukSchuldAandeelDeelneem", "JaarstukBetRenteAandeelDeelneem"};
    const char* const correctie[] = {"CorrectieVorder", "CorrectieONtvRente", "CorrectieSchuld", "CorrectieBetRente"};
    const char* const verschil[] = {"VerschilVorder", "VerschilOntvRente", "VerschilSchuld", "VerschilBetRente"};
    for (int i = 0; i < 4; ++i) {
        // Of these four amounts only the enclosure total is computed here; the difference comes
        // ready from the return.
        rij(vier[i].label[en], {B(jaarstuk[i]), B(correctie[i]), vier[i].deelneming + vier[i].aandeel, B(verschil[i])});
        if (i < 3)
            WriteSpacer();
    }
    WriteEmptyLine();
    if (en)
        WriteEmptyLine();
    CloseTabSection();
    WriteEmptyLine();

    OpenTabSection(TabTemplate(kTabel3));
    StyledLine(0, tekst("Commercieel", "  Commercial values") + Tab8);
    WriteLine(FormatText(tekst("Comm. ondernemingsvermogen", "Commercial equity"), "b") + Tab4 + tekst("Externe", "Extern") +
              Tab2 + tekst("Berekend", "Calculated") + Tab2 + tekst("Verschil", "Difference"));
    WriteLine(Tab4 + tekst("balans", "balance") + Tab2 + tekst("vermogen", "equity") + Tab2);
    // Tab3 instead of the Tab1 of rij leaves the first column empty, so that the three amounts
    // stand under the external, calculated and difference headings.
    WriteLine(tekst("Dit jaar", "This year") + Tab3 + AmountNoSymbol(B("ExternBalans_DJ")) + Tab1 +
              AmountNoSymbol(Vermogen[0]) + Tab1 + AmountNoSymbol(VerschilVermogen[0]));
    WriteSpacer();
    WriteLine(tekst("Vorig jaar", "Last year") + Tab3 + AmountNoSymbol(B("ExternBalans_VJ")) + Tab1 +
              AmountNoSymbol(Vermogen[1]) + Tab1 + AmountNoSymbol(VerschilVermogen[1]));
    WriteEmptyLine();
    WriteLine(FormatText(tekst("Commercieel resultaat", "Commercial results"), "b") + Tab2 +
              tekst("Externe", "External") + Tab2 + tekst("Externe", "External") + Tab2 +
              tekst("Berekend", "Calculated") + Tab2 + tekst("Verschil", "Difference"));
    WriteLine(Tab2 + tekst("Winst&verlies", "Profit&Lost") + Tab2 + tekst("VPB", "CIT") + Tab2 +
              tekst("resultaat", "results") + Tab2);
    rij(tekst("Dit jaar", "This year"), {B("ExternWV_DJ"), B("ExternVPB_DJ"), Resultaat[0], VerschilResultaat[0]});
    WriteSpacer();
    rij(tekst("Vorig jaar", "Last year"), {B("ExternWV_VJ"), B("ExternVPB_VJ"), Resultaat[1], VerschilResultaat[1]});
    CloseTabSection();
    if (en)
        WriteEmptyLine();
    // A rate of 0 means there is nothing to report, and both lines are left out. The rate has a
    // decimal comma in the English text too.
    const long double omrekening = B("Omrekening");
    if (omrekening != 0) {
        WriteEmptyLine();
        if (en) {
            WriteLine("At the calculation to functional currency an exchange rate of " + Koers(omrekening));
            WriteLine("has been used.");
        } else {
            WriteLine("Bij de omrekening naar functionele valuta is gebruik gemaakt");
            WriteLine("van een omrekeningskoers van   " + Koers(omrekening));
        }
    }
}

// ---- Losses and provisional assessments ----------------------------------------------------------------

namespace {

bool VerliezenAanwezig() { return Aangifte().VpArray[192] > 0; }

// Assessment i (1 to 8): its text and amount.
const std::string& AanslagTekst(int i) { return Aangifte().ExtraTeksten[80 + i]; }
// Assessment 3 pairs the key b_voorlopig3 with ExtraTeksten[83].
long double AanslagBedrag(int i) { return AangifteBedrag("b_voorlopig" + std::to_string(i)); }

bool AanslagenAanwezig()
{
    // One filled assessment is enough. A text of blanks alone counts as empty, and an amount
    // counts only after rounding to a whole number: 0.40 rounds to 0 and doesn't count, 0.60 does.
    for (int i = 1; i <= 8; ++i) {
        std::string t = AanslagTekst(i);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        if (!t.empty() || std::nearbyint(AanslagBedrag(i)) != 0)
            return true;
    }
    return false;
}

bool MetDochterVerrekening() { return AangifteJa("Jn_FiscaleEenheid") && Aangifte().VpArray[186] > 0; }

} // namespace

void TkxPrtOverige::SchrijfVerliezen()
{
    const TAangifteData& a = Aangifte();
    const bool verliezen = VerliezenAanwezig();
    const bool aanslagen = AanslagenAanwezig();
    // The combined title also serves when neither part is present; the printout then holds just
    // the company details.
    const std::string titel = verliezen && !aanslagen   ? "Verliezen"
                              : aanslagen && !verliezen ? "Aanslagen"
                                                        : "Verliezen en aanslagen";
    OpenTabSection(TabTemplate("L17 R93"));
    WriteLine("{\\f3\\fs28 " + Tab2 + FormatText(titel, "b") + "}");
    WriteLine("{\\f0\\fs22 " + Tab2 + "Bij aangifte Vpb " + "2021(2021/2022)" + "}");
    WriteSpacer();
    StyledLine(0, "  Gegevens vennootschap" + Tab1);
    WriteEmptyLine();
    WriteLine("Naam " + Tab1 + Bedrijfsnaam());
    WriteSpacer();
    WriteLine("Fiscaal nummer" + Tab1 + FiscaalNummerTekst());
    CloseTabSection();
    WriteEmptyLine();

    if (verliezen) {
        WriteEmptyLine();
        Heading(1, " " + Tab1 + "Samenstelling te verrekenen verliezen");
        OpenTabSection(TabTemplate("R10 L11 R24 L25 R38 L39 R52 L53 R66 L67 R80"));
        WriteLine(FormatText("Boekjaar " + Tab5 + "Verlies" + Tab2 + "Verrekening" + Tab2 + "Resteert", "s1"));
        if (const TCFMoederList* eigen = a.Lijsten.CFMoederList.get()) {
            for (int i = 0; i < eigen->Count(); ++i) {
                const auto& r = eigen->GetRegel(i);
                if (r.VerliesDochter <= 0)
                    continue;
                WriteLine(TextCell(DatumTekstMetTeken(r.Boekjaarbegin, '-'), false) + Tab1 +
                          TextCell(DatumTekstMetTeken(r.boekjaareind, '-'), false) + Tab1 + AmountField(r.VerliesDochter) +
                          Tab1 + AmountField(r.Verrekening) + Tab1 + AmountField(r.Resteert));
            }
        }
        CloseTabSection();
        // Nested in the loss part, so subsidiaries appear only when VerliezenAanwezig holds too.
        if (MetDochterVerrekening()) {
            WriteEmptyLine();
            OpenTabSection(TabTemplate("L33 R43 L44 R55 L56 R67 L68 R79 L80 R91 L92"));
            WriteLine(FormatText("Naam onderneming" + Tab1 + "RSIN" + Tab2 + "Boekjaar " + Tab5 + "Verrekening" + Tab2 +
                                     "Resteert",
                                 "s1"));
            if (const TCFDochterList* dochters = a.Lijsten.CFDochterList.get()) {
                for (int i = 0; i < dochters->Count(); ++i) {
                    const auto& r = dochters->GetRegel(i);
                    // The sum decides: a subsidiary with no set-off but 500 remaining gets a row,
                    // while one with both at zero doesn't.
                    if (r.Verrekening + r.Resteert <= 0)
                        continue;
                    WriteLine(RtfEscape(r.NaamDochter) + Tab1 + TextCell(FiscaalNummerOpmaak(r.FinrDochter), false) +
                              Tab1 + TextCell(DatumTekstMetTeken(r.Boekjaarbegin, '-'), false) + Tab1 +
                              TextCell(DatumTekstMetTeken(r.boekjaareind, '-'), false) + Tab1 +
                              AmountField(r.Verrekening) + Tab1 + AmountField(r.Resteert));
                }
            }
            CloseTabSection();
        }
    }
    if (aanslagen) {
        WriteEmptyLine();
        OpenTabSection(TabTemplate("L3 R41 L47 R61 L63 R77 L79 R93"));
        StyledLine(0, "   Voorlopige aanslagen" + Tab7);
        WriteEmptyLine();
        for (int i = 1; i <= 8; ++i) {
            // Emptiness is judged more narrowly than in AanslagenAanwezig: the text isn't trimmed
            // and the amount isn't rounded, so once this part is printed, an assessment of 0.40
            // gets its row.
            if (AanslagTekst(i).empty() && AanslagBedrag(i) == 0)
                continue;
            WriteLine(Tab1 + TextCell(AanslagTekst(i), false) + Tab1 + AmountNoSymbol(AanslagBedrag(i)) + Tab1);
            WriteSpacer();
        }
        WriteLine(Tab4 + TotalRule() + " +" + Tab2);
        // The total is the return's own amount, not a sum over the rows above.
        WriteLine(Tab1 + FormatText("Totaal", "b") + Tab2 + AmountNoSymbol(AangifteBedrag("b_VoorlAanslag")) + Tab1);
        CloseTabSection();
    }
}

// English counterpart of SchrijfVerliezen with a fixed title. Provisional assessments have no part
// here, so a return that has only those prints just the company details.
void TkxPrtOverige::SchrijfVerliezenEngels()
{
    const TAangifteData& a = Aangifte();
    OpenTabSection(TabTemplate("R90"));
    WriteLine("{\\f3\\fs28 " + Tab1 + FormatText("Losses", "b") + "}");
    WriteLine("{\\f0\\fs22 " + Tab1 + "Corporate Income Tax " + "2021(2021/2022)" + "}");
    WriteSpacer();
    StyledLine(0, "  Company information" + Tab1);
    CloseTabSection();
    WriteEmptyLine();
    OpenTabSection(TabTemplate("L23 R90"));
    WriteLine("Name " + Tab1 + Bedrijfsnaam());
    WriteSpacer();
    WriteLine("Tax registration number" + Tab1 + FiscaalNummerTekst());
    CloseTabSection();
    WriteEmptyLine();
    if (!VerliezenAanwezig())
        return;
    WriteEmptyLine();
    Heading(1, " " + Tab1 + "Specification of losses");
    // The first stop at 4 indents the table, which is why the heading and each row begin with
    // Tab1, unlike in the Dutch table.
    OpenTabSection(TabTemplate("L4 R16 L17 R30 L31 R44 L45 R58 L59 R72 L73 R86"));
    WriteLine(FormatText(Tab1 + "Book year " + Tab5 + "Loss" + Tab2 + "Compensated" + Tab2 + "Remains", "s1"));
    if (const TCFMoederList* eigen = a.Lijsten.CFMoederList.get()) {
        for (int i = 0; i < eigen->Count(); ++i) {
            const auto& r = eigen->GetRegel(i);
            if (r.VerliesDochter <= 0)
                continue;
            WriteLine(Tab1 + TextCell(DatumTekstMetTeken(r.Boekjaarbegin, '-'), false) + Tab1 +
                      TextCell(DatumTekstMetTeken(r.boekjaareind, '-'), false) + Tab1 + AmountField(r.VerliesDochter) +
                      Tab1 + AmountField(r.Verrekening) + Tab1 + AmountField(r.Resteert));
        }
    }
    CloseTabSection();
    if (MetDochterVerrekening()) {
        WriteEmptyLine();
        OpenTabSection(TabTemplate("L4 L37 R49 L50 R63 L64 R77 L78 R91 L92"));
        WriteLine(FormatText(Tab1 + "Name enterprise" + Tab1 + "Tax.reg.nr." + Tab2 + "Book year " + Tab5 + "Compensated",
                             "s1"));
        if (const TCFDochterList* dochters = a.Lijsten.CFDochterList.get()) {
            for (int i = 0; i < dochters->Count(); ++i) {
                const auto& r = dochters->GetRegel(i);
                // Only the set-off counts, because this table has no column for the remainder: 0
                // set off and 500 remaining gives a row in Dutch but not here.
                if (r.Verrekening <= 0)
                    continue;
                WriteLine(Tab1 + RtfEscape(r.NaamDochter) + Tab1 + TextCell(FiscaalNummerOpmaak(r.FinrDochter), false) +
                          Tab1 + TextCell(DatumTekstMetTeken(r.Boekjaarbegin, '-'), false) + Tab1 +
                          TextCell(DatumTekstMetTeken(r.boekjaareind, '-'), false) + Tab1 + AmountField(r.Verrekening));
            }
        }
        CloseTabSection();
    }
}

} // namespace halvorin

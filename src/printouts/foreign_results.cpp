#include "printouts/foreign_results.h"

#include "reports/rtf_text.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

namespace halvorin {

namespace {

// Four amount columns after a label at the margin.
const char* const kP = "L0 R42 L43 R55 L56 R68 L69 R81 L82 R94";
// Rows of a table on one page before it restarts with its heads.
constexpr int kRijenPerPagina = 40;

long double G(std::string_view key) { return AangifteBedrag(key); }
bool Functioneel() { return AangifteTekst("jn_functioneel") == "j"; }

const TBuitenBelast* Verrekening() { return Aangifte().Lijsten.BuitenBelast.get(); }

bool BeideLeeg()
{
    const TBuitenBelast* b = Verrekening();
    return !b || (b->BuitExInnov.IsLeeg() && b->BuitInnov.IsLeeg());
}

} // namespace

TPrtBuitRes::TPrtBuitRes(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
}

bool TPrtBuitRes::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Specificatie buitenlandse resultaten", "Specification foreign results"));
    WriteEmptyLine();
    TransitionRule();
    if (G("IngSpecBuitBron") != 0) {
        ForeignTaxCredit();
        CreditPerCountry();
        CarryOverCheck();
    }
    LowTaxedInvestment();
    ControlledEntities();
    ObjectExemption();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

// ---- Transition rule -----------------------------------------------------------------------------------

void TPrtBuitRes::TransitionRule()
{
    const TBuitOvergang* lijst = Aangifte().Lijsten.BuitOvergang.get();
    if (!lijst || lijst->IsLeeg())
        return;
    OpenTabSection(TabTemplate("L0 R7 L43 R55 L56 R68 L69 R81 L82 R94"));
    WriteLine(FormatText(Translate("Overgangsregeling vrijstelling wegens buitenlandse winst",
                                   "Transition of double taxation relief on foreign profit"),
                         "b"));
    WriteSpacer();
    const std::string kop = IsDutch() ? "land" + Tab3 + "doorgesch. winst" : "country" + Tab2 + "profit prev.year";
    WriteLine(kop);
    int opPagina = 0;
    for (int i = 0; i < lijst->Count(); ++i) {
        const TBuitOvergangData& r = lijst->GetRegel(i);
        if (!r.IsGeldig())
            continue;
        WriteLine(TextCell(r.LandCode, false) + Tab1 + AmountField(r.Gestald));
        WriteSpacer();
        // The page breaks first, so that the new page begins with the head line.
        if (++opPagina == kRijenPerPagina) {
            PageBreak();
            WriteLine(kop);
            opPagina = 0;
        }
    }
    if (AangifteTekst("PrintVerzendEldersBelast") != "n") {
        WriteLine(Tab3 + TotalRule() + " +" + Tab2);
        WriteLine(Translate("Totaal te verrekenen winst", "Total profit to be exempted") + Tab1 +
                  AmountField(G("BuitenLandseWinstPLUS")));
        WriteSpacer();
        WriteLine(Translate("Aftrek elders belast (vrijstelling)", "Tax deduction through exemption method") + Tab3 +
                  AmountField(G("b_EldersEvEnr")));
    }
    CloseTabSection();
    BeginKeepTogether();
    PrintOwnTextLines(174, false);
    EndKeepTogether();
}

// ---- Foreign tax credit --------------------------------------------------------------------------------

void TPrtBuitRes::ForeignTaxCredit()
{
    BeginKeepTogether();
    WriteEmptyLine();
    WriteLine(FormatText(Translate("Verrekening wegens buitenlandse bronbelasting", "Foreign tax credit"), "b"));
    WriteSpacer();
    OpenTabSection(TabTemplate("L0 R68 L69 R81 L82 R94"));
    auto vraag = [&](const char* nl1, const char* en1, const char* nl2, const char* en2, const char* key) {
        WriteLine(Translate(nl1, en1) + Tab2 + YesNoField(AangifteTekst(key), false));
        WriteLine(Translate(nl2, en2));
    };
    vraag("Verzoekt u de buitenlandse belasting over in 2021 genoten dividenden, interest en royalty's",
          "Do you request not to exempt the 2021 foreign withholding tax on dividend, interest and royalties",
          "niet te verrekenen maar van de winst af te trekken, in de zin van artikel 38 Bvdb 2001?",
          "received, but to deduct it as costs, as meant in article 38 of the Decree double taxation relief 2001?",
          "jn_Art15_18Art36_38NietToep");
    WriteSpacer();
    vraag("Ziet u af van de gezamenlijke methode voor verrekening van",
          "Do you abandon the application of the overall method for ", "buitenlandse bronbelasting?",
          "the credit of foreign withholding tax?", "jn_AfzienVerrGezMethode");
    if (AangifteTekst("jn_cbiljetkeus") == "j") {
        WriteSpacer();
        vraag("Wilt u buitenlandse bronbelasting verrekenen voor een vaste inrichting in",
              "Do you wish to exempt foreign withholding tax for a permanent establishment in ",
              "Nederland op grond van het besluit van 21 januari 2004, IFZ nr. 2003/558M",
              "the Netherlands bases on the decree of 21 januari 2004, IFZ nr. 2003/558M", "jn_GobainBesluit");
        WriteLine(Translate("(St. Gobain-besluit)?", "(St. Gobain-decree)?"));
    }
    CloseTabSection();
    EndKeepTogether();

    BeginKeepTogether();
    WriteEmptyLine();
    OpenTabSection(TabTemplate(kP));
    WriteLine(FormatText(Translate("Aftrek elders belast i.v.m. vrij te stellen winst",
                                   "Tax deduction through exemption method"),
                         "b") +
              Tab6 + AmountField(G("b_eldersEVFunctioneel")));
    if (Functioneel())
        WriteLine("In Euro's" + Tab8 + AmountField(G("b_EldersEvEnr")));
    WriteSpacer();

    const TBuitenBelast* b = Verrekening();
    // One relief list: its totals when it has more than one row or tax of earlier years, the sum to be used,
    // the net income, the Dutch tax over it and the creditable part.
    struct Deel {
        const TBuitVerrekening* lijst;
        const char* titelNl;
        const char* titelEn;
        const char* a;
        const char* inkomen;
        const char* bNl;
        const char* bEn;
        const char* max;
        const char* naMax;
        const char* nietNl;
        const char* nietKey;
        bool spacer;
    };
    const Deel delen[] = {
        {b ? &b->BuitExInnov : nullptr, "Aftrek i.v.m. bronbelasting op inkomsten (excl. royalty's in innovatiebox)",
         "Foreign tax credit on income (excluding royalties in innovationbox)", "BuitBronBElastNaLandencheckNormaalS",
         "BuitBronbelastInkomenNormaals", "B Berekende vennootschapsbelasting over netto inkomsten",
         "Calculated corporate income tax over net income", "BuitBronbelastMaximaalEvenredigheidNormaal",
         "BuitBronbelastNaMaxEvenredigheidNormaal", "Niet verrekenbaar i.v.m. tarief",
         "BuitBronbelastNietVerrekenbaarEvenredigheidnormaal", true},
        {b ? &b->BuitInnov : nullptr, "Aftrek elders belast i.v.m. royalty's in innovatiebox",
         "Foreign tax credit for royalties in innovationbox", "BuitBronBElastNaLandencheckroyaltie",
         "BuitBronbelastInkomenROYALTIE", "B Berekende Vpb naar tarief innovatiebox",
         "Calculated corporate income tax over net income ", "BuitBronbelastMaximaalEvenredigheidRoyaltie",
         "BuitBronbelastNaMaxEvenredigheidRoyaltie", "Niet verrekenbaar i.v.m. maximering op tarief",
         "BuitBronbelastNietVerrekenbaarEvenredigheidroyaltie", false},
    };
    for (const Deel& d : delen) {
        if (G(d.inkomen) + G(d.a) > 0) {
            WriteLine(FormatText(Translate(d.titelNl, d.titelEn), "b"));
            WriteSpacer();
            if (d.lijst && (d.lijst->Count() > 1 || d.lijst->TotaalOudeBelast > 0)) {
                WriteLine(Translate("Totaal bronbelasting dit jaar", "Total foreign tax this year") + Tab2 +
                          AmountField(d.lijst->TotaalBelasting));
                WriteLine(Translate("Totaal voortwenteling bronbelasting voorgaande jaren",
                                    "Total carried over foreign tax previous years") +
                          Tab2 + AmountField(d.lijst->TotaalOudeBelast));
                WriteLine(Tab2 + TotalRule() + " +");
            }
            WriteLine(Translate("A Som te verrekenen buitenlandse belasting", "Total of foreign tax to be used") + Tab2 +
                      AmountField(G(d.a)));
            WriteLine(Translate("Totaal netto inkomsten", "Total net income") + Tab2 + AmountField(G(d.inkomen)));
            WriteLine(Translate(d.bNl, d.bEn) + Tab2 + AmountField(G(d.max)));
            WriteLine(Translate("Te verrekenen na maximering op tarief (minimum A en B)", "Deductible foreign tax") +
                      Tab4 + AmountField(G(d.naMax)));
        } else {
            WriteLine(FormatText(Translate(d.titelNl, d.titelEn), "b") + Tab4 + AmountField(G(d.naMax)));
        }
        if (G(d.nietKey) > 0)
            WriteLine(Translate(d.nietNl, "Non deductible foreign tax") + Tab2 + AmountText(G(d.nietKey)));
        if (d.spacer)
            WriteSpacer();
    }

    const std::string t = Functioneel() ? Tab8 : Tab6;
    WriteLine(Tab4 + TotalRule() + " +");
    WriteLine(Translate("Te verrekenen bronbelasting totaal", "Total foreign tax credit") + Tab6 +
              AmountField(G("BuitBronbelastNaMaxEvenredigheidTotaal")));
    if (Functioneel())
        WriteLine("In Euro's" + Tab8 + AmountField(G("b_EldersVerBron")));
    WriteLine(t + TotalRule() + " +");
    WriteLine(Translate("Totaal", "Total") + t + AmountField(G("b_TotEldersBruto")));
    if (G("b_TotEldersNietVerrekenbaarDoorTekortTax") > 0) {
        WriteLine(Translate("Voort te wentelen i.v.m. met tekort belasting ", "To be carried forward") + t +
                  AmountField(G("b_TotEldersNietVerrekenbaarDoorTekortTax")));
        WriteLine(t + TotalRule() + " -");
        WriteLine(Translate("Aftrek elders belast", "Double taxation relief") + t + AmountField(G("b_ToTElders")));
    }
    CloseTabSection();
    EndKeepTogether();
}

// ---- Credit per country --------------------------------------------------------------------------------

void TPrtBuitRes::CreditPerCountry()
{
    const TBuitenBelast* b = Verrekening();
    if (!b)
        return;
    if (!b->BuitExInnov.IsLeeg())
        LandenVanLijst(b->BuitExInnov, false);
    if (!b->BuitInnov.IsLeeg())
        LandenVanLijst(b->BuitInnov, true);
}

void TPrtBuitRes::LandenVanLijst(const TBuitVerrekening& lijst, bool innovatie)
{
    bool eerste = true;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TBuitVerrekeningData& r = lijst.GetRegel(i);
        if (!r.IsGeldig())
            continue;
        BeginKeepTogether();
        OpenTabSection(TabTemplate(kP));
        WriteEmptyLine();
        if (eerste) {
            WriteLine(FormatText(innovatie ? Translate("Royalty's in innovatiebox", "Royalties in innovationbox")
                                           : Translate("Inkomsten exclusief royalty's in innovatiebox",
                                                       "Income except royalties in innovationbox"),
                                 "b"));
            WriteSpacer();
            eerste = false;
        }
        const std::string land = IsDutch() ? RtfEscape(LandNaamBijCode(r.LandCode)) + " (" + RtfEscape(r.LandCode) + ")"
                                           : RtfEscape(r.LandCode);
        WriteLine((innovatie ? Translate("Royalty's uit ", "Royalties from ") : Translate("Inkomsten uit ", "Income from ")) +
                  FormatText(land, "b") + Tab3 + Translate("opbrengst", "income") + Tab2 + Translate("belasting", "tax") +
                  Tab2 + Translate("% in verdrag", "perc in treaty") + Tab2 + Translate("te verrekenen", "to be used"));
        struct Inkomen {
            const char* nl;
            const char* en;
            long double inkomen, belasting, perc, verrekenbaar;
        };
        const Inkomen soorten[] = {
            {"Dividend", "Dividend", r.InkomenDividend, r.BuitBelDividend, r.PercDividend, r.VerrekenbaarBelOVerDividend},
            {"Rente", "Interest", r.InkomenInterest, r.BuitBelInterest, r.PercInterest, r.VerrekenbaarBelOVerInterest},
            {"Royalty's", "Royalties", r.InkomenRoyalty, r.BuitBelRoyalty, r.PercRoyalty, r.VerrekenbaarBelOVerRoyalty},
            {"Overig inkomen", "Other income", r.InkomenOverige, r.BuitBelOverige, r.PercOverige,
             r.VerrekenbaarBelOVerOvBruto},
        };
        int regels = 0;
        for (int s = 0; s < 4; ++s) {
            if (innovatie && s != 2)
                continue;
            const Inkomen& k = soorten[s];
            if (k.inkomen + k.belasting == 0)
                continue;
            // Without the treaty check the column keeps its place but stays empty.
            const std::string verdrag = r.GebruikLandenCheck == "n" ? Tab1 : PercentField(2, k.perc);
            WriteLine(Translate(k.nl, k.en) + Tab2 + AmountField(k.inkomen) + Tab1 + AmountField(k.belasting) + Tab1 +
                      verdrag + Tab1 + AmountField(k.verrekenbaar));
            ++regels;
        }
        if (!innovatie && regels > 1) {
            WriteLine(Tab2 + TotalRule() + " +" + Tab1 + TotalRule() + " +" + Tab1 + Tab2 + TotalRule() + " +");
            WriteLine(Tab2 + AmountField(r.TotaleWinst) + Tab1 + AmountField(r.BuitBelIngetikt) + Tab1 + Tab1 + Tab1 +
                      AmountField(r.BuitBelVerrekenbaar));
        }
        if (r.Kosten + r.OudeBelast != 0) {
            WriteLine(Translate("Aftrekbare kosten en gestalde belasting", "Deductible costs and carried forward tax") +
                      Tab2 + AmountField(r.Kosten) + Tab5 + AmountField(r.OudeBelast));
            WriteLine(Tab2 + TotalRule() + " -" + Tab6 + TotalRule() + " +");
            WriteLine(Translate("Totaal inkomsten en belasting", "Total income and tax") + Tab2 +
                      AmountField(r.SomWinstBuitDitJaar) + Tab5 + AmountField(r.TotaleBelast));
        }
        CloseTabSection();
        EndKeepTogether();
    }
}

// ---- The carry-over check ------------------------------------------------------------------------------

void TPrtBuitRes::CarryOverCheck()
{
    if (BeideLeeg())
        return;
    BeginKeepTogether();
    PrintOwnTextLines(175, false);
    if (AangifteTekst("PrintVerzendEldersBelast") == "n") {
        EndKeepTogether();
        return;
    }
    WriteEmptyLine();
    if (AangifteTekst("jn_AfzienVerrGezMethode") == "j") {
        WriteLine(Translate("Berekening: Landenmethode", "Calculation: Per country method"));
        EndKeepTogether();
        return;
    }
    EndKeepTogether();
    if (G("BuitBronbelastNietVerrekenbaarTotaal") <= 0)
        return;

    BeginKeepTogether();
    OpenTabSection(TabTemplate(kP));
    WriteSpacer();
    WriteLine(FormatText(Translate("Berekening verwachte voortwenteling", "Calculation of tax to be carried over"), "b"));
    WriteSpacer();
    const long double tarief = G("BuitBronbelastNietVerrekenbaarEvenredigheidTotaal");
    const long double tekort = G("BuitBronbelastNietVerrekenbaarTekortTax");
    if (tarief != 0)
        WriteLine(Translate("Niet-aftrekbare bronbelasting i.v.m. maximering op tarief",
                            "Non deductible due to limitation on highest rate") +
                  Tab2 + AmountText(tarief));
    if (tekort != 0) {
        WriteLine(Translate("Niet-aftrekbare bronbelasting i.v.m. tekort belasting", "Non deductible tax due to tax deficit") +
                  Tab2 + AmountText(tekort));
        if (Functioneel())
            WriteLine(Translate("In functionele valuta", "In functional values"));
    }
    if (tarief != 0 && tekort != 0) {
        WriteLine(Tab2 + TotalRule() + " +");
        WriteLine(Translate("Totaal voort te wentelen bronbelasting", "Total foreign tax to be carried over") + Tab2 +
                  AmountText(G("BuitBronbelastNietVerrekenbaarTotaal")));
    }
    CloseTabSection();
    EndKeepTogether();

    BeginKeepTogether();
    OpenTabSection(TabTemplate("L0 L30 R42 L43 R55 L56 R68 L69 R81 L82 R94"));
    WriteEmptyLine();
    const std::string kop = IsDutch() ? "land" + Tab2 + "inkomsten" + Tab2 + "te verrekenen" + Tab2 + "verrekend" + Tab2 +
                                            "voort te wentelen"
                                      : "country" + Tab2 + "income" + Tab2 + "to be used" + Tab2 + "used" + Tab2 + "left";
    WriteLine(kop);
    const TBuitenBelast* b = Verrekening();
    const TBuitVerrekening* lijsten[] = {&b->BuitExInnov, &b->BuitInnov};
    for (const TBuitVerrekening* lijst : lijsten) {
        int opPagina = 0;
        const bool innovatie = lijst == &b->BuitInnov;
        for (int i = 0; i < lijst->Count(); ++i) {
            const TBuitVerrekeningData& r = lijst->GetRegel(i);
            if (!r.IsGeldig())
                continue;
            WriteSpacer();
            // The used column is the only amount worked out here: the tax less what is carried over.
            WriteLine(RtfEscape(r.LandCode) +
                      (innovatie ? Translate(" royalty's in innovatiebox", " royalties in innovationbox") : std::string()) +
                      Tab1 + AmountText(r.SomWinstBuitDitJaar) + Tab1 + AmountText(r.TotaleBelast) + Tab1 +
                      AmountText(r.TotaleBelast - r.Stalling2) + Tab1 + AmountText(r.Stalling2));
            if (++opPagina == kRijenPerPagina) {
                PageBreak();
                WriteLine(kop);
                opPagina = 0;
            }
        }
    }
    WriteLine(Tab1 + TotalRule() + " +" + Tab1 + TotalRule() + " +" + Tab1 + TotalRule() + " +" + Tab1 + TotalRule() +
              " +");
    WriteLine(Tab1 + AmountText(G("BuitBronbelastInkomenTotaal")) + Tab1 + AmountText(G("BuitBronBElastNaLandencheckTotaal")) +
              Tab1 + AmountText(G("BuitBronBElastNaLandencheckTotaalMinStalling")) + Tab1 +
              AmountText(G("BuitBronbelastNietVerrekenbaarTotaal")));
    CloseTabSection();
    EndKeepTogether();
}

} // namespace halvorin

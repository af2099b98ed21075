// The estimate form ("Schattingsformulier") of the comparisons printout: the estimate of the taxable amount
// for 2021 and 2022, signed by the office. Dutch has questions 1 and 2, English 1 to 5.

#include "printouts/comparisons_losses.h"

#include "database/offices.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/names_addresses.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// The text is escaped here, so a caller adds the result to a line as it is; a second RtfEscape
// around it would escape the escapes.
std::string T(std::string_view key) { return RtfEscape(AangifteTekst(key)); }

} // namespace

// The form is written strictly from top to bottom, one tab section per block. The tabs in a line
// must match the stops of the template opened before it, so a changed template means recounting
// the tabs of its lines. The language decides the wording, several templates and, after question
// 2, whether the method goes on.
void TkxPrtOverige::SchrijfSchatting(bool en)
{
    const TAangifteData& a = Aangifte();
    // The chosen wording goes into the document unescaped, so these literals must already be valid
    // RTF; text from the return or the office goes through RtfEscape.
    auto tekst = [&](const char* nl, const char* engels) { return std::string(en ? engels : nl); };
    auto bedrag = [&](std::string_view key) { return AmountNoSymbol(AangifteBedrag(key)); };

    OpenTabSection(TabTemplate("L56 R93"));
    // Font and size are set inside an RTF group, and the closing brace restores them for the next
    // line. RTF counts sizes in half points: fs28 gives 14 points in English, fs24 12 points in
    // Dutch, and the two lines below are 11 and 8 points.
    WriteLine((en ? "{\\f3\\fs28 " : "{\\f0\\fs24 ") + Tab1 +
              FormatText(tekst("Schattingsformulier", "Estimation form"), "b") + "}");
    WriteLine("{\\f0\\fs22 " + Tab1 + tekst("Vennootschapsbelasting ", "Corporate Income Tax ") + "}");
    // The years are literals, here and in the headings, labels and instructions below, including
    // the comparison with 2020 in question 3. Moving the form to another year means changing them
    // together.
    WriteLine("{\\f0\\fs16 " + Tab1 + "2021(2021/2022)" + tekst(" en ", " and ") + "2022(2022/2023)" + "}");
    CloseTabSection();
    WriteEmptyLine();

    OpenTabSection(TabTemplate("L49 L69"));
    WriteLine(T("Bedrijfsnaam") + Tab1 + tekst("Boekjaar:", "Book year:") + Tab1 + T("_be_boekjaar") + " - " +
              T("_ei_boekjaar"));
    WriteLine(T("PerAdres") + Tab1 + tekst("Fiscaal nummer:", "Registration number:") + Tab1 +
              RtfEscape(FiscaalNummerOpmaak(AangifteTekst("_fiscnr"))));
    WriteLine(RtfEscape(BezoekAdresRegel(a)) + Tab1 + tekst("Team/dossier nr:", "File number:") + Tab1 +
              RtfEscape(a.Strings[5]));
    // The cut at 82 characters comes before the escaping, so it can't split an escape sequence. A
    // postcode of 7 characters plus the two blanks leaves 73 characters for the town; a shorter
    // line passes unchanged.
    WriteLine(RtfEscape((AangifteTekst("Postcode") + "  " + AangifteTekst("Plaats")).substr(0, 82)) + Tab1 +
              RtfEscape(KantoorBelastingdienst(a)));
    WriteSpacer();
    WriteLine(tekst("ONDERTEKENING", "SIGNATURE") + Tab1 + RtfEscape(HuidigKantoor.Kantoornaam));
    // The office has no second name line here: a line holding only its tab.
    WriteLine(Tab1);
    // English puts the office address on one line, while Dutch uses the postal address spread over
    // three lines.
    if (en) {
        WriteLine(Tab1 + RtfEscape(KantoorAdresRegel()));
    } else {
        WriteLine(Tab1 + RtfEscape(KantoorPostadresRegel()));
        WriteLine(Tab1 + RtfEscape(HuidigKantoor.PostAdres.Locatie));
        WriteLine(Tab1 + RtfEscape(HuidigKantoor.PostAdres.Postcode + " " + HuidigKantoor.PostAdres.Plaats));
    }
    CloseTabSection();
    WriteSpacer();

    OpenTabSection(TabTemplate("L18 L49 L61"));
    // The three name parts are joined first and escaped once as a whole; both languages use the
    // result.
    const std::string ondertekenaar = RtfEscape(VoegNaamSamen(AangifteTekst("_Ond_Voorletter"),
                                                              AangifteTekst("_Ond_Tussen"),
                                                              AangifteTekst("_Ond_AchterNaam")));
    if (en) {
        WriteLine("Name" + Tab1 + ondertekenaar);
        WriteLine("Function" + Tab1 + T("_Ond_Functie") + " " + Tab1 + "Tel:  " + Tab1 +
                  RtfEscape(HuidigKantoor.Telefoon));
        WriteLine(std::string(14, ' ') + Tab1 + " " + Tab1 + "Tax adv. nr:  " + Tab1 + RtfEscape(GetKantoorBECONnr()));
        WriteSpacer();
        WriteLine("Signature (if necessary from tax advisor)");
    } else {
        WriteLine("Naam" + Tab1 + ondertekenaar);
        WriteLine("Functie" + Tab1 + T("_Ond_Functie"));
        WriteLine(std::string(6, ' ') + Tab1 + " " + Tab1 + "Beconnr:  " + Tab1 + RtfEscape(GetKantoorBECONnr()));
        WriteSpacer();
        WriteLine("Handtekening (evt. van belastingconsulent)");
    }
    CloseTabSection();
    // Blank lines that leave room for the signature, one more in English.
    for (int i = 0; i < (en ? 4 : 3); ++i)
        WriteEmptyLine();

    // Question 1: the estimate of both years.
    OpenTabSection(TabTemplate(en ? "L3 L55 R69 L76 R90" : "L3 L58 R72 L76 R90"));
    // The first tab reaches the stop at 3. Each pair of tabs then passes a left stop and ends on
    // the right stop of a column, so the years stand right-aligned above the figures. The rows
    // below use one tab per column, so their cells begin at the left stop.
    StyledLine(0, " 1" + Tab1 + tekst("Schatting over ", "Estimation over ") + "2021" + tekst(" en ", " and ") + "2022" +
                      Tab2 + "2021" + Tab2 + "2022");
    WriteSpacer();
    WriteLine(FormatText(tekst("Als u de aangifte over 2021 al heeft ingediend, vult u alleen de gegevens over 2022 in.",
                               "If tax return for 2021 has been submitted, only file 2022."),
                         "i"));
    WriteSpacer();
    // The kind decides in cel how the texts or amounts behind a row's two keys are printed.
    enum Soort { JaNee, Tekst, Bedrag, Koers };
    // One printed row: dit is the key for the 2021 column and volgend the key for the 2022 column.
    // Both cells share one kind.
    struct Rij {
        const char* code;
        std::string label;
        const char* dit;
        const char* volgend;
        Soort soort;
    };
    // The labels are RTF already, some with italic parts, and are written without escaping. The
    // figures come from the return as they stand: the product named in the label of 1h is not
    // worked out here. A new row needs only an entry in this table.
    const Rij rijen[] = {
        {"1a", en ? std::string("Is the functional currency facility applicable Yes/No")
                  : "Heeft u een beschikking functionele valuta? " + FormatText("Zie de toelichting", "i"),
         "jn_functioneel_S", "jn_functioneel_S_VJ", JaNee},
        {"1b", tekst("Valutacode", "Currency code"), "r_valutacode_s", "r_valutacode_s_vj", Tekst},
        {"1c", tekst("Belastbare winst (voor verrekening verliezen)", "Taxable profit (before losses to be compensated)"),
         "S_belastbarewinst", "S_belastbarewinst_vj", Bedrag},
        {"1d", tekst("Te verrekenen verliezen", "Losses to be compensated"), "s_verliezen", "s_verliezen_vj", Bedrag},
        {"1e", tekst("Belastbaar bedrag", "Taxable amount"), "s_belastbaarbedrag", "s_belastbaarbedrag_Vj", Bedrag},
        {"1f", tekst("Valutafactor", "Currency factor"), "s_factorFunctioneel", "s_factorFunctioneel_vj", Bedrag},
        {"1g", tekst("Gemiddelde koers boekjaar", "Average exchange rate accounting period"), "s_koersFunctioneelInput",
         "s_koersFunctioneelInput_vj", Koers},
        {"1h", tekst("Belastbare grondslag (1e x 1f x 1g)", "Taxable amount"), "s_BelastbareGrondslag",
         "s_BelastbareGrondslag_VJ", Bedrag},
        {"1i", en ? "Double tax relief. " + FormatText("Fill in the amount of tax", "i")
                  : "Aftrek elders belast. " + FormatText("Vul het belastingbedrag in.", "i"),
         "s_aftrekElders", "s_aftrekElders_Vj", Bedrag},
        {"1j", tekst("Te verrekenen kansspel- of dividendbelasting", "Lottery tax or dividend tax to be compensated"),
         "s_kansspel", "s_kansspel_vj", Bedrag},
    };
    // Bedrag has no case of its own and falls under default, so a kind added without a case would
    // be printed as an amount.
    auto cel = [&](const char* key, Soort soort) {
        switch (soort) {
        case JaNee: return YesNoField(AangifteTekst(key), true);
        case Tekst: return TextCell(AangifteTekst(key), true);
        case Koers: return NumberField(8, AangifteBedrag(key));
        default: return bedrag(key);
        }
    };
    for (std::size_t i = 0; i < std::size(rijen); ++i) {
        const Rij& r = rijen[i];
        // The spacer comes before each row but the first, because the heading part has already
        // written one.
        if (i > 0)
            WriteSpacer();
        WriteLine(std::string(r.code) + Tab1 + r.label + Tab1 + cel(r.dit, r.soort) + Tab1 + cel(r.volgend, r.soort));
    }
    CloseTabSection();
    WriteEmptyLine();

    // Question 2: subsidiaries that left the fiscal unity; neither box for an answer other than "j" or "n".
    const std::string& ontvoeging = AangifteTekst("jn_ontvoeging");
    // The stops are question number text, box, answer and instruction. The first line reaches them
    // one tab at a time; a continuation line skips the box and the answer with three tabs to stay
    // under the instruction, and the "No" line goes straight to the box with two.
    OpenTabSection(TabTemplate(en ? "L3 L48 L50 L55 R90" : "L3 L48 L50 L54 R90"));
    StyledLine(0, " 2" + Tab1 + tekst("Ontvoegde dochtermaatschappijen", "Excluded subsidiaries") + Tab4);
    WriteSpacer();
    if (en) {
        WriteLine("2a" + Tab1 + "Have subsidiaries been excluded from the fiscal unity " + Tab1 +
                  CheckBoxText(ontvoeging == "j") + Tab1 + "Yes. " + Tab1 +
                  FormatText("Specify at an exclosure names, residence and", "i"));
        WriteLine(Tab1 + "during " + "2021" + Tab3 + FormatText("registration numbers of the excluded subsidiaries", "i"));
        WriteLine(Tab2 + CheckBoxText(ontvoeging == "n") + Tab1 + "No");
    } else {
        WriteLine("2a" + Tab1 + "Zijn er in " + "2021" + " dochtermaatschappijen ontvoegd uit de fiscale" + Tab1 +
                  CheckBoxText(ontvoeging == "j") + Tab1 + "Ja, " + Tab1 +
                  FormatText("vermeld op een bijlage de namen en vestigings-", "i"));
        WriteLine(Tab1 + "eenheid waarvan u deel uitmaakte?" + Tab3 +
                  FormatText("plaatsen en fiscale nummers van de ontvoegde ", "i"));
        WriteLine(Tab1 + Tab3 + FormatText("dochtermaatschappijen.", "i"));
        WriteLine(Tab2 + CheckBoxText(ontvoeging == "n") + Tab1 + "Nee");
    }
    WriteEmptyLine();
    CloseTabSection();
    // The Dutch form ends here. The tab section is already closed, so the early return leaves none
    // open.
    if (!en)
        return;

    // Question 3: the breakdown of the taxable profit of 2021, as stored.
    const std::string min = "\x96";
    const std::string negen(9, ' ');
    // There are two amount columns, each followed by a narrow stop for the sign: 55 to 69 with the
    // sign at 71, and 76 to 90 with the sign at 92. Parts go in the inner column, running results
    // in the outer one.
    OpenTabSection(TabTemplate("L3 L8 L55 R69 R71 L76 R90 R92"));
    StyledLine(0, " 3" + Tab1 + "Specification taxable profit " + "2021" + Tab5);
    WriteSpacer();
    WriteLine(FormatText("File this question only if the tax return 2021 has not been submitted yet and if the taxable "
                         "profit of 2021 is considerable lower",
                         "i"));
    WriteLine(FormatText("than the taxable profit of 2020. Considerable lower means: more than 25% lower and more than "
                         "\x80 10,000 lower.",
                         "i"));
    WriteEmptyLine();
    WriteLine("3a" + Tab1 + "Sales" + Tab2 + bedrag("s_omzet"));
    WriteSpacer();
    WriteLine("3b" + Tab1 + FormatText("Less:", "b") + Tab1 + " purchase value sales" + Tab1 + bedrag("s_inkoopwaarde"));
    // Four tabs put the rule at 69 under the inner amounts, and one more puts the sign at 71. The
    // rules of the outer column use seven tabs to reach 90.
    WriteLine(Tab4 + TotalRule() + Tab1 + min);
    // The label runs past the stop at 8, so two tabs bring the arrow to 69 and two more bring the
    // amount to 76. A short label such as "Result" stops before 8 and needs one tab more.
    WriteLine("3c" + Tab1 + "Gross profit" + Tab2 + negen + ArrowText(1) + Tab2 + bedrag("s_Bruto_winst"));
    WriteLine("3d" + Tab1 + FormatText("Add:", "b") + Tab1 + "other results (positive)" + Tab1 +
              bedrag("s_overig_result_pos"));
    WriteSpacer();
    WriteLine("  " + Tab2 + "decrease fiscal reserves" + Tab1 + bedrag("s_afname_reserves"));
    WriteSpacer();
    WriteLine("  " + Tab2 + "other differences (positive)" + Tab1 + bedrag("s_Overig_Verschil"));
    WriteSpacer();
    WriteLine(Tab4 + TotalRule() + Tab1 + "+");
    // The subtotal of the additions moves by the arrow from the inner to the outer column, where
    // it stands under the gross profit and above the rule leading to 3e.
    WriteLine(Tab4 + negen + ArrowText(1) + Tab2 + bedrag("s_saldo_bij"));
    WriteLine(Tab7 + TotalRule() + Tab1 + "+");
    WriteLine("3e" + Tab1 + "Result" + Tab5 + bedrag("s_Resultaat"));
    WriteSpacer();
    WriteLine("3f" + Tab1 + FormatText("Less:", "b") + Tab1 + "other company burden" + Tab1 + bedrag("s_Overige_lasten"));
    // The remaining deductions share one layout and differ only in label and key; their order here
    // is the order on paper.
    const std::pair<const char*, const char*> af[] = {{"other results (negative)", "s_overig_result_neg"},
                                                      {"increase fiscal reserves", "s_toename_reserves"},
                                                      {"other differences (negative)", "s_overig_Verschil_neg"},
                                                      {"participation exemption", "s_deelnemingsvrij"}};
    for (const auto& [label, key] : af) {
        WriteSpacer();
        WriteLine("  " + Tab1 + "   " + Tab1 + label + Tab1 + bedrag(key));
    }
    WriteLine(Tab4 + TotalRule() + Tab1 + "+");
    WriteLine(Tab4 + negen + ArrowText(1) + Tab2 + bedrag("s_saldo_af"));
    WriteLine(Tab7 + TotalRule() + Tab1 + min);
    WriteLine("3g" + Tab1 + "Taxable profit" + Tab4 + bedrag("s_Saldo_winst"));
    CloseTabSection();
    PageBreak();

    // Questions 4 and 5: the explanations of both years.
    OpenTabSection(TabTemplate("L3 R90"));
    StyledLine(0, " 4 " + Tab1 + "Explanation taxable profit " + "2021" + Tab1);
    WriteLine(Tab1 + FormatText("Mandatory when question 3 has been filled in.", "i"));
    WriteSpacer();
    // Elements 57 to 59 hold this explanation and 60 to 62 the one of question 5. Each line is
    // written even when its text is empty, so the height of the block stays the same.
    for (int i = 57; i <= 59; ++i)
        WriteLine(Tab1 + RtfEscape(a.ExtraTeksten[i]));
    WriteEmptyLine();
    StyledLine(0, " 5 " + Tab1 + "Explanation taxable profit " + "2022" + Tab1);
    WriteLine(Tab1 + FormatText("Only if the estimation of the taxable profit of 2022 is at least 25% lower and more than "
                                "\x80 10,000 lower",
                                "i"));
    WriteLine(Tab1 + FormatText("than the taxable profit of 2021.", "i"));
    WriteSpacer();
    for (int i = 60; i <= 62; ++i)
        WriteLine(Tab1 + RtfEscape(a.ExtraTeksten[i]));
    CloseTabSection();
}

} // namespace halvorin

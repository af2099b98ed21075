// The return form, questions 14 to 18: the taxable amount, the tax at the normal and the deviating rates
// with the surcharges, the tax reductions, the withheld taxes and the tax due. From "Belastbare grondslag in
// euro's" on every amount is in euro, whatever the return's functional currency.

#include "printouts/return_form.h"

#include "returnmodel/return_data.h"
#include "returnmodel/tax_computation.h"

namespace halvorin {

namespace {

// Stop lists for the blocks of the form. A block is opened with one list and its rows are built
// from that same list, and each stop that a row names, such as R91, occurs in it; keep that so
// when a list or a row changes. L4 comes first in each list, which is why a single Tab1 in a plain
// WriteLine reaches the label column.
constexpr const char* H = "L4 L62 R75 L76 L78 R91 L92 L94";
// Has R76 where H and J have L62 and R75, so there is no inner amount column. It serves 14f and,
// in English, 14j, rows that print their amount at R91 only.
constexpr const char* I = "L4 R76 L78 R91 L92 L94";
constexpr const char* J = "L4 L62 R75 L78 R91 L92 L94";
constexpr const char* K = "L4 R60 L62 R75 L94";
constexpr const char* L = "L4 L48 R61 L62 R75 L94";
// Reads from left to right as the sum on a rate row: percentage at R56, "van" at L58, base at R75,
// equals sign at L76, tax at R91. The lambda tarief in Vraag15 relies on these places.
constexpr const char* M = "L4 L49 R56 L58 L62 R75 L76 L78 R91 L92 L94";
// Three amount columns for question 16: R61 for a calculated credit and the part carried over, R75
// for the credit used, R91 for the total.
constexpr const char* N = "L4 L48 R61 L62 R75 L76 L78 R91 L92 L94";
constexpr const char* O = "L4 R75 L78 R91 L92 L94";

} // namespace

// Writes the parts in the order of the form. No amount passes between them: each part reads its
// figures from the return by key and closes the tab sections it opens, so none leans on a section
// left open by the one before.
void TkxPrtAang::SchrijfBelastingberekening(bool engels)
{
    Vraag14(engels);
    Vraag15(engels);
    Vraag16Tot18(engels);
}

void TkxPrtAang::Vraag14(bool engels)
{
    // The answer decides which rows have their condition met: "j" does so for 14b, 14c and 14d,
    // "v" for 14e. The two exclude each other, and with another text both are false.
    const std::string& belangenwijziging = AangifteTekst("jn_Belangenwijziging");
    const bool j = belangenwijziging == "j";
    const bool v = belangenwijziging == "v";

    TitleRow(1, " 14" + Tab1 + T(engels, "Belastbaar bedrag", "Taxable amount"),
             T(engels, "Belastbaar bedrag", "Taxable amount"));
    Open(H);
    // The accented letters, and the dash used as a minus sign further on, are single Windows-1252
    // bytes written as hex escapes. Such an escape takes in as many hex digits as follow it:
    // before the r here it ends in time, but a following letter from a to f would become part of
    // it.
    Schrijf(Rij(H, "14a", T(engels, "Belastbare winst ", "Taxable profit ") +
                              Cursief(T(engels, "(v\xF3\xF3r splitsing bij evt. belangenwijziging)",
                                        "(prior to split-up upon significant change)")))
                .Bedrag("R91", AangifteBedrag("b_BelWinstVoorsplitsing")));
    const std::string noot =
        Tab1 + Cursief(T(engels, "Splitsing (alleen invullen bij belangenwijziging in dit boekjaar)",
                         "Split-up of profits (only fill out when a significant change took place this book year)"));
    // Only the place of the spacer differs, above the note in English and below it in Dutch.
    // Either way there is one, so both languages use the same number of lines up to 14b.
    if (engels) {
        WriteSpacer();
        WriteLine(noot);
    } else {
        WriteLine(noot);
        WriteSpacer();
    }
    Schrijf(Rij(H, "14b", T(engels, "Belastbare winst v\xF3\xF3r tijdstip van belangenwijziging",
                            "Taxable profits prior to significant change of interest in the company"))
                .Cel("R75", ConditionalAmount(j, AangifteBedrag("b_BelWinstvoorwijziging"))));
    WriteSpacer();
    Schrijf(Rij(H, "14c", T(engels, "Belastbare winst na tijdstip van belangenwijziging",
                            "Taxable profits after significant change of interest in the company"))
                .Cel("R75", ConditionalAmount(j, AangifteBedrag("b_belwinstNawijziging"))));
    WriteSpacer();
    Schrijf(Rij(H, "14d", T(engels, "Eliminatie verlies boekjaar", "Elimination loss book year"))
                .Cel("R91", ConditionalAmount(j, AangifteBedrag("b_EliminatieVerliesBoekjaar"))).Tekst("L92", "+"));
    WriteSpacer();
    Schrijf(Rij(H, "14e", T(engels, "Imputatie verlies vorig boekjaar", "Addition loss previous book year"))
                .Cel("R91", ConditionalAmount(v, AangifteBedrag("b_InputatieVErliesVorigjaar"))).Tekst("L92", "\x96"));
    Schrijf(Regel(H).Streep("L78", " +"));
    CloseTabSection();

    Open(I);
    // The sum in the label tells the reader how the figure is reached; nothing is added up here,
    // the amount comes ready from the return. With 14a at 90,000, 14d at 10,000 and 14e at 4,000
    // the label describes 96,000. The later totals are printed in the same way.
    Schrijf(Rij(I, "14f", T(engels, "Belastbare winst ", "Taxable profit ") +
                              Cursief(T(engels, "(14a plus 14d min 14e)", "(14a plus 14d minus 14e)")))
                .Bedrag("R91", AangifteBedrag("b_belwinst")));
    WriteSpacer();
    CloseTabSection();

    Open(J);
    Schrijf(Rij(J, "14g", T(engels, "Te verrekenen verliezen ", "Losses to be compensated"))
                .Bedrag("R75", AangifteBedrag("b_Verrekenbaarverlies")));
    WriteSpacer();
    Schrijf(Rij(J, "14h", T(engels, "Houdsterverliezen ", "Holding company losses"))
                .Bedrag("R75", AangifteBedrag("b_teverHoudster")));
    Schrijf(Regel(J).Streep("L62", " +"));
    CloseTabSection();

    Open(J);
    {
        // Held in a variable because the arrow depends on the language and the amount does not.
        // Pijl and Tekst work on r itself, so their result can be dropped in the branches, and the
        // row is written once, after the amount has been added.
        TRegel r = Rij(J, "14i", T(engels, "Totaal ", "Total "));
        if (engels)
            r.Pijl("L62");
        else
            r.Tekst("R75", ArrowText(1));
        Schrijf(r.Bedrag("R91", AangifteBedrag("b_VerVerl")));
    }
    Schrijf(Regel(J).Streep("L78", " \x96"));
    const long double teBelasten = AangifteBedrag("b_TEBelasten");
    // A zero taxable amount prints the zero word in the outer column.
    auto buiten = [&](TRegel& r) {
        // An exact comparison: an amount of 0.40 or a negative one is not equal to 0 and goes
        // through Bedrag like the other amounts.
        if (teBelasten == 0)
            r.Cel("R91", TextCell(NilText, true));
        else
            r.Bedrag("R91", teBelasten);
    };
    // English gives 14j a section of its own on list I, with the reference to 15a at R76; Dutch
    // stays in the section of 14i on list J, with the reference at R75. Both branches leave one
    // section open for the CloseTabSection after them, so closing it inside a branch would upset
    // the pairing.
    if (engels) {
        CloseTabSection();
        Open(I);
        TRegel r = Rij(I, "14j", "Taxable amount " + Cursief("(14f minus 14i)"));
        r.Tekst("R76", Cursief("To question 15a"));
        buiten(r);
        Schrijf(r);
        WriteSpacer();
    } else {
        TRegel r = Rij(J, "14j", "Belastbaar bedrag " + Cursief("(14f min 14i)"));
        r.Tekst("R75", Cursief("Naar 15a"));
        buiten(r);
        Schrijf(r);
        WriteEmptyLine();
    }
    CloseTabSection();
}

void TkxPrtAang::Vraag15(bool engels)
{
    // Decides only how the cells for the rate, the factor and the euro base under 15b are filled.
    // The rows of 15a and the rate rows from "Belasting naar het normale tarief" on do not look at
    // it.
    const bool functioneel = AangifteJa("jn_functioneel");
    Heading(0, T(engels, "Belastingbedrag", " Amount of tax"));
    TitleRow(1, " 15" + Tab1 + T(engels, "Belastingbedrag v\xF3\xF3r verminderingen", "Amount of tax before tax deductions"),
             T(engels, "Belastingbedrag", " Amount of tax"));
    Open(K);
    // Takes the same key as 14j, so both rows show one stored figure. A zero is handled
    // differently: here it goes through Bedrag, not through the zero word.
    Schrijf(Regel(K).Tekst("15a").Tekst("L4", T(engels, "Belastbaar bedrag", "Taxable amount"))
                .Tekst("R60", FormatText(T(engels, "Van vraag 14j", "Taken from question 14j"), "is1"))
                .Bedrag("R75", AangifteBedrag("b_TEBelasten")));
    // The base the tax is reckoned on, in euros and rounded down to a multiple of 5, under the taxable amount where
    // it is looked for, whether or not the return uses a functional currency.
    Schrijf(Regel(K).Tekst("L4", T(engels, "Belastbare grondslag, afgerond op een veelvoud van 5",
                                   "Taxable base, rounded down to a multiple of 5"))
                .Bedrag("R75", GrondslagOpVijf(AangifteBedrag("b_PosTeBelasten_guldens")), true));
    CloseTabSection();

    Open(L);
    WriteLine("15b" + Tab1 + T(engels, "Als u gebruik maakt van de regeling voor functionele valuta:",
                               "If the functional currency facility is applicable"));
    if (!engels)
        WriteSpacer();
    Schrijf(Regel(L).Tekst("L4", T(engels, "Gemiddelde koers boekjaar ", "Average exchange rate book year"))
                .CelNa("L48", functioneel ? NumberFieldTabAfter(8, AangifteBedrag("b_koersfunctioneelinput"))
                                          : TextCell("", false)));
    WriteSpacer();
    Schrijf(Regel(L).Tekst("L4", T(engels, "Valutafactor  ", "Foreign currency factor "))
                .CelNa("L48", functioneel ? NumberFieldTabAfter(0, AangifteBedrag("b_factorFunctioneelInput"))
                                          : TextCell("", false)));
    WriteSpacer();
    // The euro base belongs to the scheme: without it the line keeps its label with a blank cell, as the rate and
    // the factor do.
    TRegel euro = Regel(L).Tekst("L4", T(engels, "Belastbare grondslag in euro's ", "Taxable amount in Euros "));
    // The true given to Bedrag goes with the amounts from the rounded base onwards; question 14
    // and the first row of 15a leave it out. A new row should follow the rows around it in this.
    if (functioneel)
        euro.Bedrag("R75", AangifteBedrag("b_PosTeBelasten_guldens"), true);
    else
        euro.Cel("R75", TextCell("", false));
    Schrijf(euro);
    CloseTabSection();
    WriteSpacer();

    // A rate row: the code (or three blanks), the label, the percentage, "van", the base and the tax.
    auto tarief = [&](const char* code, const std::string& label, const char* perc, int decimalen,
                      const char* grondslag, const char* belasting) {
        TRegel r = Regel(M);
        r.Tekst(code).Tekst("L4", label);
        if (perc) {
            r.Cel("R56", PercentField(decimalen, AangifteBedrag(perc))).Tekst("L58", T(engels, "van", "of"));
        }
        if (grondslag)
            r.Bedrag("R75", AangifteBedrag(grondslag), true).Tekst("L76", "=");
        r.Bedrag("R91", AangifteBedrag(belasting), true);
        Schrijf(r);
    };
    Open(M);
    tarief("   ", T(engels, "Belasting naar het normale tarief  ", "Tax at normal rate"), nullptr, 0, "b_BronTeBElasten",
           "b_BelastingVPB");
    WriteSpacer();
    tarief("   ", T(engels, "Belasting naar een afwijkend tarief", "Tax at other rate"), "b_PercAf1", 0, "b_TebelAF1",
           "b_belAF1");
    Schrijf(Regel(M).Tekst("L4", " ").Streep("L78", " +"));
    tarief("15c", T(engels, "Belasting naar het normale en afwijkend tarief  ", "Tax at normal and other rate"), nullptr,
           0, nullptr, "b_BelafNormal");
    engels ? WriteSpacer() : WriteEmptyLine();
    tarief("15d", T(engels, "Vermeerdering belasting volgens artikel 23a Vpb", "Tax increase as meant in art. 23a CITA"),
           "b_percAF3", 0, "b_teBElAf3", "b_belAf3");
    WriteLine(Tab1 + T(engels, "(i.v.m. afkoop e.d. van pensioen/VUT-verplichting)",
                       "(redemption pension/early retirement)"));
    // Passes 1 for decimalen where the other rows pass 0, so a percentage such as 2.5 keeps its
    // decimal here.
    tarief("15e", T(engels, "Vermeerdering belasting volgens artikel 23b Vpb", "Tax increase as meant in art. 23b CITA"),
           "b_percAf4", 1, "b_teBELaf4", "b_belaf4");
    WriteEmptyLine();
    tarief("15f", T(engels, "Vermeerdering belasting volgens artikel 33a Vpb", "Tax increase as meant in art. 33a CITA"),
           "b_percaf5", 0, "b_Tebelaf5", "b_belaf5");
    // The second half of the 15f label shares its line with the plus rule that closes the column
    // above 15g. Writing them apart would make the form a line longer.
    Schrijf(Regel(M).Tekst("L4", T(engels, "(in verband met stamrechten)", "(in connection with annuities)"))
                .Streep("L78", " +"));
    if (!engels)
        WriteSpacer();
    tarief("15g", T(engels, "Belastingbedrag v\xF3\xF3r verminderingen", "Amount of tax before tax deductions"), nullptr,
           0, nullptr, "b_belVoorEl");
    CloseTabSection();
    engels ? WriteSpacer() : WriteEmptyLine();
}

void TkxPrtAang::Vraag16Tot18(bool engels)
{
    auto bedrag = [](const char* key) { return AangifteBedrag(key); };

    TitleRow(1, " 16" + Tab1 + T(engels, "Belastingverminderingen", "Tax deductions"), "");
    Open(N);
    // The pattern for the whole of question 16: the calculated credit and the part carried over
    // stand at R61 above a minus rule, and the credit used moves on to R75. With 16a at 5,000 and
    // 16b at 1,200, 16c belongs at 3,800. The credits used, 16c, 16f, 16i and 16l, come together
    // in 16m.
    Schrijf(Rij(N, "16a", T(engels, "Aftrek elders belast", "Foreign tax credit"))
                .Bedrag("R61", bedrag("b_TotEldersBruto"), true));
    WriteSpacer();
    Schrijf(Rij(N, "16b", T(engels, "Voort te wentelen i.v.m. tekort belasting", "To carry forward"))
                .Bedrag("R61", bedrag("b_TotEldersNietVerrekenbaarDoorTekortTax"), true));
    Schrijf(Regel(N).Streep("R61", " -"));
    Schrijf(Rij(N, "16c", T(engels, "Aftrek elders belast", "Double taxation relief"))
                .Bedrag("R75", bedrag("b_ToTElders"), true));
    WriteSpacer();

    VetRegel(T(engels, "Deelnemingsverrekening niet-kwalificerende beleggingsdeelnemingen",
          "Credit for non-qualifying portfolio investment participations"));
    Schrijf(Rij(N, "16d", T(engels, "Berekende deelnemingsverrekening dit boekjaar",
                            "Calculated credit non-qualifying portfolio investment"))
                .Bedrag("R61", bedrag("b_DeelBerekend"), true));
    if (engels)
        WriteLine(Tab1 + "participations this book year");
    WriteSpacer();
    Schrijf(Rij(N, "16e", T(engels, "Voort te wentelen deelnemingsverrekening",
                            "Carry forward of credit non-qualifying portfolio investment"))
                .Bedrag("R61", bedrag("b_DeelWentelen"), true));
    // The English label needs a second line, and that line also carries the minus rule; Dutch
    // writes the rule alone. Both languages thus reach 16f after the same single line.
    if (engels)
        Schrijf(Regel(N).Tekst("L4", "participations").Streep("R61", " \x96"));
    else
        Schrijf(Regel(N).Streep("R61", " \x96"));
    Schrijf(Rij(N, "16f", T(engels, "Verrekenende deelnemingsverrekening",
                            "Credit non-qualifying portfolio investment participations"))
                .Tekst("R61", ArrowText(1)).Bedrag("R75", bedrag("b_DeelVerek"), true));
    if (engels)
        Schrijf(Regel(N).Tekst("L4", "used this book year").Naar("L62").Tekst(TotalRule()).Tekst("R75", "+"));
    WriteSpacer();

    VetRegel(T(engels, "Verrekening belasting buitenlandse ondernemingswinsten", "Credit foreign business profits"));
    Schrijf(Rij(N, "16g", T(engels, "Berekende verrekening buitenlandse ondernemingswinsten",
                            "Calculated credit foreign business profits"))
                .Bedrag("R61", bedrag("b_VerrekeningBuitenlandsewinst"), true));
    WriteSpacer();
    Schrijf(Rij(N, "16h", T(engels, "Over te brengen verrekening", "To carry forward"))
                .Bedrag("R61", bedrag("b_OverTeBrengenVerrekening"), true));
    Schrijf(Regel(N).Streep("R61", " \x96"));
    Schrijf(Rij(N, "16i", T(engels, "Verrekende belasting buitenlandse ondernemingswinsten",
                            "Tax on foreign business profits credited this book year"))
                .Tekst("R61", ArrowText(1)).Bedrag("R75", bedrag("b_totaalVerrekendebelastingOWinst"), true));
    if (engels)
        Schrijf(Regel(N).Streep("R75", " +"));
    else
        WriteSpacer();

    VetRegel(T(engels, "Verrekening belasting voordelen gecontroleerd lichaam", "Credit controlled foreign companies"));
    // The key is a lookup text and has to stay as it is spelled, three r's included. Tidying it
    // here alone would ask the return for a different key.
    Schrijf(Rij(N, "16j", T(engels, "Berekende belasting voordelen gecontroleerd lichaam",
                            "Calculated credit controlled foreign companies' profits"))
                .Bedrag("R61", bedrag("B_TeVerrrekenenControlledEuro23e2ab"), true));
    WriteSpacer();
    Schrijf(Rij(N, "16k", T(engels, "Over te brengen verrekening", "To carry forward"))
                .Bedrag("R61", bedrag("b_NietVerrekendControlledEuroLimiet3"), true));
    Schrijf(Regel(N).Streep("R61", " \x96"));
    Schrijf(Rij(N, "16l", T(engels, "Verrekende belasting voordelen gecontroleerd lichaam",
                            "Tax on controlled foreign companies credited this book year"))
                .Tekst("R61", ArrowText(1)).Bedrag("R75", bedrag("B_TeVerrrekenenControlledEuro"), true));
    if (engels)
        WriteSpacer();
    else
        Schrijf(Regel(N).Streep("R75", " +"));
    // Moves to the outer column, with a minus at L92 because 18a takes this total off 15g. 17c is
    // set out in the same way for the same reason.
    Schrijf(Rij(N, "16m", T(engels, "Totaal belastingverminderingen", "Total tax deductions"))
                .Tekst("R75", ArrowText(1)).Bedrag("R91", bedrag("b_AlleBelastingVerminderingen"), true)
                .Tekst("L92", "\x96"));
    CloseTabSection();
    WriteSpacer();

    TitleRow(1, " 17" + Tab1 + T(engels, "Voorheffingen", "Withholding taxes"), "");
    Open(J);
    // List J is enough here: the parts stand at R75 and their total at R91. With 17a at 300 and
    // 17b at 700, 17c belongs at 1,000.
    Schrijf(Rij(J, "17a", T(engels, "Kansspelbelasting die dit boekjaar is ingehouden op prijzen",
                            "Lottery tax withheld this book year on prizes"))
                .Bedrag("R75", bedrag("b_kansspel"), true));
    WriteSpacer();
    Schrijf(Rij(J, "17b", T(engels, "Dividendbelasting die is ingehouden op ontvangen dividenden",
                            "Dividend withholding tax withheld this book year on"))
                .Bedrag("R75", bedrag("b_Dividendbel"), true));
    if (engels)
        Schrijf(Regel(J).Tekst("L4", "dividends received ").Streep("L62", " +"));
    else
        Schrijf(Regel(J).Streep("L62", " +"));
    Schrijf(Rij(J, "17c", T(engels, "Totaal voorheffingen", "Total withholding taxes"))
                .Tekst("R75", ArrowText(1)).Bedrag("R91", bedrag("b_voorhef"), true).Tekst("L92", "\x96"));
    CloseTabSection();
    WriteSpacer();

    TitleRow(1, " 18" + Tab1 + T(engels, "Belastingbedrag", "Amount of tax"), "");
    Open(O);
    // The amount field is built first so that Vet can wrap it, which is why it goes in through Cel
    // and not through Bedrag. The year is part of the literal in both languages, so a form for
    // another year needs both texts changed.
    Schrijf(Rij(O, "18a", T(engels, "Belastingbedrag ", "Amount of tax ") +
                              Cursief(T(engels, "(15g min 16m min 17c)", "(15g minus 16m minus 17c)")))
                .Tekst("R75", FormatText(T(engels, "Dit is het bedrag van de belasting over 2021",
                                           "This is the tax amount of the year 2021"), "bi"))
                .Cel("R91", Vet(AmountFieldFirstSymbol(bedrag("b_Belasting")))));
    // The rows on the provisional assessments appear only if the return asks for them; otherwise
    // 18a is the last row. The section stays open across this block, and the close after it serves
    // both cases.
    if (AangifteJa("Jn_afdrukVAopAangifte")) {
        WriteSpacer();
        Schrijf(Regel(O).Tekst("L4", T(engels, "Bedrag van de voorlopige aanslagen ", "Tax paid on provisional assessment"))
                    .Bedrag("R91", bedrag("b_VoorlAanslag"), true));
        Schrijf(Regel(O).Streep("R91", "").Tekst("L92", "\x96"));
        // Also read ready from the return. With 18a at 40,000 and provisional assessments of
        // 35,000, the balance belongs at 5,000.
        Schrijf(Regel(O).Tekst("L4", T(engels, "Verschuldigd na verrekening voorlopige aanslagen ", "Balance"))
                    .Bedrag("R91", bedrag("b_naVoorlAanslag"), true));
    }
    CloseTabSection();
}

} // namespace halvorin

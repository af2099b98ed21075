// The return form: construction, the document, the title block and the first two sections (general data,
// questions 1 to 6). Questions 7 to 13 are in return_form_reserves.cpp, 14 to 18 in return_form_tax.cpp.

#include "printouts/return_form.h"

#include "database/offices.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/statement_indicators.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {

namespace {

// The characters of a company name that the identification box's name field holds in its cell's font before the
// box's middle rule (a name in capitals as well): a longer name goes on at a blank, on a line of its own below.
constexpr std::size_t kNaamVeld = 32;

// Splits a company name into lines of at most 32 characters. An empty name still gives one empty
// line, so the caller's name row is printed in that case too.
std::vector<std::string> NaamRegels(const std::string& naam)
{
    std::vector<std::string> regels;
    std::string rest = Trim(naam);
    while (rest.size() > kNaamVeld) {
        // The search starts at index 32, just past the field, so a blank there allows a full line
        // of 32 characters. With blanks at 20 and 32 the line takes characters 0 to 31 and the
        // rest starts at 33.
        std::size_t breuk = rest.rfind(' ', kNaamVeld);
        // Without a usable blank the word is cut at 32. A break at 0 would take nothing from the
        // rest and the loop would not end.
        if (breuk == std::string::npos || breuk == 0)
            breuk = kNaamVeld;
        regels.push_back(Trim(rest.substr(0, breuk)));
        rest = Trim(rest.substr(breuk));
    }
    regels.push_back(rest);
    return regels;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Table lines.

TkxPrtAang::TRegel::TRegel(TkxPrtAang& report, std::string_view stops) : report_(report)
{
    // The stops are kept as text, in order, so that a row can name its columns ("R75") while the
    // builder counts the tabs needed to get there.
    std::istringstream in{std::string(stops)};
    std::string stop;
    while (in >> stop)
        stops_.push_back(stop);
}

int TkxPrtAang::TRegel::Index(std::string_view stop) const
{
    // The first match wins, so a stop that occurs twice in a set can be reached at its first place
    // only.
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        if (stops_[i] == stop)
            return static_cast<int>(i);
    }
    // A stop from another tab set stops the printout here, where a guessed tab count would put an
    // amount in the wrong column.
    throw std::logic_error("Aangifte: tabstop " + std::string(stop) + " niet in de tabset");
}

TkxPrtAang::TRegel& TkxPrtAang::TRegel::Tekst(const std::string& tekst)
{
    regel_ += tekst;
    return *this;
}

TkxPrtAang::TRegel& TkxPrtAang::TRegel::Naar(std::string_view stop)
{
    const int doel = Index(stop);
    // A line can only move to the right. Asking for the stop where the line already stands is
    // refused as well, since no tab could be added for it.
    if (doel <= positie_)
        throw std::logic_error("Aangifte: tabstop " + std::string(stop) + " ligt links van de positie");
    // positie_ is the index of the stop reached so far, and one tab is written for each stop
    // passed. In "L4 L62 R75", going from L4 to R75 takes two tabs.
    for (; positie_ < doel; ++positie_)
        regel_ += report_.Tab1;
    return *this;
}

// Adds a cell that ends at the named stop. The cell text brings the tab that carries it there, so
// the line is first moved to the stop before it, where the cell begins.
TkxPrtAang::TRegel& TkxPrtAang::TRegel::Cel(std::string_view stop, const std::string& cel)
{
    const int doel = Index(stop);
    // In "L4 L62 R75 L78 R91", a cell for R75 written from L4 needs one tab to L62, and its own
    // tab then reaches R75. If the line already stands at L62, no tab is added. The named stop
    // must lie to the right of the current one, which is not checked here as it is in Naar.
    if (doel - 1 > positie_)
        Naar(stops_[static_cast<std::size_t>(doel - 1)]);
    regel_ += cel;
    positie_ = doel;
    return *this;
}

// The counterpart of Cel: the named stop is where the cell begins, not where it ends.
TkxPrtAang::TRegel& TkxPrtAang::TRegel::CelNa(std::string_view stop, const std::string& cel)
{
    Naar(stop);
    regel_ += cel;
    // Counts the tab inside the cell. A cell without a tab of its own would leave the count one
    // ahead of the line, and what follows would land one stop too far left.
    ++positie_;
    return *this;
}

TkxPrtAang::TRegel& TkxPrtAang::TRegel::Bedrag(std::string_view stop, long double bedrag, bool euro)
{
    return Cel(stop, euro ? report_.AmountFieldFirstSymbol(bedrag) : report_.AmountField(bedrag));
}

TkxPrtAang::TRegel& TkxPrtAang::TRegel::Streep(std::string_view stop, const std::string& teken)
{
    // The stop named is where the rule begins, so under amounts ending at R75 it is L62, the stop
    // where their cells start.
    return Naar(stop).Tekst(report_.TotalRule() + teken);
}

TkxPrtAang::TRegel& TkxPrtAang::TRegel::Pijl(std::string_view stop)
{
    // The position stays at the arrow's own stop, so an amount that follows still gets its tabs.
    // With "L4 L62 R75 L78 R91", Pijl("L62") and then Bedrag("R91") adds two, to R75 and L78.
    return Naar(stop).Tekst("         " + report_.ArrowText(1));
}

// ---------------------------------------------------------------------------------------------------------
// The document.

TkxPrtAang::TkxPrtAang(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    // The base constructor has already filled this template, so the replacement has to come after
    // it. R75, L78, R91 and L92 are the stops of the Dutch question rows, which keeps the title
    // rows in line with the amounts below them.
    RowTabsWide = TabTemplate("L4 R75 L78 R91 L92");
    // Makes PageHeader mark the first page as a title page, so the running header starts on page
    // two, below which the title block is not repeated.
    HeaderOnFirst = false;
}

bool TkxPrtAang::Execute(bool open, const std::string& name)
{
    // Without a document, WriteDocumentHeader is not called. If either test fails, none of the
    // sections below is written and the base class's Execute is not reached.
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(English ? "Tax return" : "Aangifte");
    GeneralData();
    PageBreak();
    FiscalProfitItems();
    PageBreak();
    ReservesAndParticipations();
    PageBreak();
    TaxComputation();
    // The end of the document has to be in the list before the base class's Execute takes over
    // with open and name.
    WriteDocumentEnd();
    return TkxRtfReport::Execute(open, name);
}

void TkxPrtAang::TitleBlock(const std::string& title)
{
    // The Schrijf methods take the language as an argument and do not look at English; false means
    // Dutch. The four section methods below pass it in the same way.
    SchrijfTitelblok(title, false);
}

void TkxPrtAang::GeneralData()
{
    SchrijfAlgemeneGegevens(false);
}

void TkxPrtAang::FiscalProfitItems()
{
    SchrijfFiscaleWinst(false);
}

void TkxPrtAang::ReservesAndParticipations()
{
    SchrijfReservesEnDeelnemingen(false);
}

void TkxPrtAang::TaxComputation()
{
    SchrijfBelastingberekening(false);
}

std::string TkxPrtAang::ConditionalAmount(bool flag, long double amount)
{
    // An empty cell, not an empty string, takes the place of the amount, so that the columns after
    // it do not shift.
    return flag ? AmountField(amount) : TextCell("", false);
}

void TkxPrtAang::Heading(int level, const std::string& text)
{
    // Levels count from 0, the code sets from 1, and another level prints without codes. The mixed
    // conditional yields a temporary string, which the const reference keeps alive until the
    // method ends.
    const std::string& codes = level == 0 ? Heading1Codes : level == 1 ? Heading2Codes : std::string();
    Open("L3 R91");
    // The tab is inside the formatted text, so the heading's codes also cover the stretch up to
    // the right stop. Text that runs past L3 brings that tab to R91.
    WriteLine(FormatText(text + Tab1, codes));
    CloseTabSection();
    WriteSpacer();
}

// ---------------------------------------------------------------------------------------------------------
// Title block.

void TkxPrtAang::SchrijfTitelblok(const std::string& title, bool engels)
{
    // Only the first line feed splits the title. Unlike the base class's title block, what follows
    // it stays one subtitle, even with further line feeds in it.
    const std::size_t lf = title.find('\n');
    const std::string titel = title.substr(0, lf);
    const std::string ondertitel = lf == std::string::npos ? std::string() : title.substr(lf + 1);
    const TAangifteData& a = Aangifte();
    std::string antwoord[3];
    // An unknown office leaves the three lines empty; the printout goes on.
    AntwoordAdresBelastingdienst(a, antwoord[0], antwoord[1], antwoord[2]);
    const std::string plicht = BelastingplichtTekst(IsBuitenlandsBelastingplichtig(a), engels);
    const std::string jaar = T(engels, "Kalenderjaar ", "Calendar year ") + "2021" +
                             T(engels, " of boekjaar ", " or book year ") + JaarTekst();

    PageHeader(titel);
    OpenTabSection(GetHeaderTabSet());
    WriteLine("{\\f3\\fs28 " + FormatText(T(engels, "Belastingdienst", "Unofficial translation"), "i") + Tab1 +
              "2021" + Tab1 + Vet(titel) + "}");
    if (lf != std::string::npos)
        WriteLine(std::string(engels ? "{\\f0\\fs22 " : "{\\f0\\fs18 ") + Tab2 + ondertitel + "}");
    if (engels) {
        for (const char* regel : {"Corporate income tax", "", "Calculation taxable amount"})
            WriteLine("{\\f0\\fs18 " + Tab2 + (*regel ? std::string(regel) : plicht) + "}");
        WriteLine("{\\f0\\fs18     " + Vet(antwoord[0]) + Tab2 + jaar + "}");
        WriteLine("{\\f0\\fs18     " + antwoord[1] + "}");
        WriteLine("{\\f0\\fs18     " + antwoord[2] + "}");
        WriteSpacer();
    } else {
        WriteLine("{\\f0\\fs18 " + Tab2 + "Vennootschapsbelasting}");
        // The address lines are written even when the office is unknown, because the taxpayer
        // kind, the form's subject and the year stand on the same rows.
        WriteLine("{\\f0\\fs18     " + Vet(antwoord[0]) + Tab2 + plicht + "}");
        WriteLine("{\\f0\\fs18     " + antwoord[1] + Tab2 + "Berekening belastingbedrag}");
        WriteLine("{\\f0\\fs18     " + antwoord[2] + Tab2 + jaar + "}");
        WriteEmptyLine();
        WriteEmptyLine();
    }
    CloseTabSection();
}

// ---------------------------------------------------------------------------------------------------------
// General data.

void TkxPrtAang::SchrijfAlgemeneGegevens(bool engels)
{
    const TAangifteData& a = Aangifte();
    auto cel = [this](const std::string& tekst) { return TextCell(tekst, false); };
    // Has one tab fewer before the second bar than the name rows. The 54 blanks must therefore run
    // past L9 but end before R43, so that the next two tabs reach R43 and L50 and the bars line
    // up.
    const std::string rand = "|" + Tab1 + std::string(54, ' ') + Tab2 + "|" + Tab1;

    // Identification box.
    Open(engels ? "L1 L50 L52 L61 R73 L74 R86" : "L1 L50 L52 L62 R73 L75 R86");
    // The book year has a tab set of its own because two dates share the right half. TextField
    // ends with a tab, so in Dutch the first date runs from L62 to R73, and the extra tab moves on
    // to L75 for the second.
    WriteLine(Tab1 + (engels ? "  " : "") + Tab1 + "|" + Tab1 + T(engels, "Boekjaar ", "Book year ") + Tab1 +
              TextField(AangifteTekst("_be_boekjaar")) + Tab1 + TextField(AangifteTekst("_ei_boekjaar")));
    WriteSpacer();
    CloseTabSection();
    Open("L1 L9 R43 L50 L52 L71 R86");
    WriteLine(rand);
    WriteSpacer();
    // The name is split as it stands in the return, before TextCell formats it, so the limit of 32
    // counts characters of the name and not RTF codes.
    const std::vector<std::string> naam = NaamRegels(AangifteTekst("Bedrijfsnaam"));
    for (std::size_t i = 0; i < naam.size(); ++i) {
        // The label stands on the first row only. Further rows get a blank in its place and still
        // draw both bars, so the box stays closed however long the name is.
        WriteLine("|" + Tab1 + (i == 0 ? T(engels, "Naam", "Name") : std::string(" ")) + Tab1 + cel(naam[i]) + Tab1 +
                  "|");
        WriteSpacer();
    }
    // This row is written without a care-of line too, since it also carries the fiscal number.
    const std::string perAdres = Trim(AangifteTekst("PerAdres"));
    WriteLine("|" + Tab1 + " " + Tab1 + cel(perAdres) + Tab1 + "|" + Tab1 +
              T(engels, "Fiscaal nummer", "Tax reg. number") + Tab1 + cel(FiscaalNummerOpmaak(a.Strings[4])));
    WriteSpacer();
    WriteLine("|" + Tab1 + T(engels, "Adres", "Address") + Tab1 + cel(BezoekAdresRegel(a)) + Tab1 + "|" + Tab1 +
              T(engels, "Team-/dossiernummer", "File number") + Tab1 + cel(a.Strings[5]));
    WriteSpacer();
    // Two blanks separate postcode and place: "1234 AB" and "Utrecht" give "1234 AB  Utrecht". The
    // postcode part is cut at 42 characters and the whole at 82; shorter texts pass unchanged.
    const std::string postcode = (Trim(AangifteTekst("Postcode")) + "  ").substr(0, 42);
    const std::string plaats = (postcode + Trim(AangifteTekst("Plaats"))).substr(0, 82);
    WriteLine("|" + Tab1 + T(engels, "Plaats", "Place") + Tab1 + cel(plaats) + Tab1 + "|" + Tab1 +
              T(engels, "Telefoonnummer", "Telephone number") + Tab1 + cel(AangifteTekst("Telefoonnummer")));
    WriteSpacer();
    WriteLine(rand);
    WriteSpacer();
    CloseTabSection();

    // Adviser box: the current office.
    const bool post = KantoorAdres == 1;
    // The same choice decides the address record and the street line, so that the postcode and
    // place below belong to the street printed above them.
    const HlvAdressenRec& adres = post ? HuidigKantoor.PostAdres : HuidigKantoor.BezoekAdres;
    const std::string adresRegel = post ? KantoorPostadresRegel() : KantoorAdresRegel();
    const std::string balk = "|" + Tab2 + "|" + Tab1;
    Open("L1 L50 L52 R86");
    // These texts go into the line without a cell, so they are escaped here. The cut at 101
    // characters comes before the escaping, because cutting afterwards could split an escape code.
    // The empty entry keeps the bars running through a blank row.
    for (const std::string& tekst :
         {T(engels, "Belastingconsulent", "Tax advisor"), RtfEscape(HuidigKantoor.Kantoornaam), std::string(),
          RtfEscape(adresRegel), RtfEscape((Trim(adres.Postcode) + " " + Trim(adres.Plaats)).substr(0, 101))}) {
        WriteLine(balk + tekst);
        WriteSpacer();
    }
    CloseTabSection();
    Open(engels ? "L1 L50 L52 L62 R78" : "L1 L50 L52 L62 R79");
    const std::pair<std::string, std::string> nummers[] = {
        {"Tel:", HuidigKantoor.Telefoon},
        {"Fax:", HuidigKantoor.Fax},
        {T(engels, "Beconnr:", "Tax adv. No.:"), GetKantoorBECONnr()},
    };
    for (const auto& [naam, waarde] : nummers) {
        WriteLine(balk + naam + Tab1 + cel(waarde));
        WriteSpacer();
    }
    WriteLine("|" + Tab2 + "|");
    WriteSpacer();
    CloseTabSection();
    WriteEmptyLine();
    WriteSpacer();

    // Functional currency.
    const bool functioneel = AangifteJa("jn_functioneel");
    Heading(0, T(engels, "Muntsoort", " Functional currency"));
    Open("L57 L60 L73 L76 L79");
    WriteLine(T(engels, "Maakt u voor 2021 gebruik van de regeling voor functionele valuta?",
                "Is the functional currency facility applicable during the year 2021") +
              Tab1 + CheckBoxText(!functioneel) + Tab1 + T(engels, "Nee", "No") + Tab1 + CheckBoxText(functioneel) +
              Tab1 + T(engels, "Ja,", "Yes,") + Cursief(T(engels, " zie hieronder", " see below")));
    WriteSpacer();
    CloseTabSection();
    if (engels)
        WriteSpacer();
    // Both sets have eleven stops with the same roles at different columns. The rows therefore
    // name them by number: s[3] is L39 in Dutch and L43 in English.
    const char* valutaStops = engels ? "L13 R27 L28 L43 R54 L55 L63 R73 L74 L81 R90"
                                     : "L12 R26 L29 L39 R50 L52 L59 R70 L72 L78 R90";
    std::istringstream in(valutaStops);
    // The array has to be as long as the tab sets. With fewer stops in a set the last names would
    // stay empty, and TRegel would refuse them with an exception.
    std::string s[11];
    for (std::string& stop : s)
        in >> stop;
    OpenTabSection(TabTemplate(valutaStops));
    // When the scheme is not used, the rate is left out but its tab stays. CelNa counts one tab in
    // the cell, so the currency columns to the right keep their place.
    const std::string koers = functioneel ? NumberFieldTabAfter(8, AangifteBedrag("b_koersfunctioneelinput")) : Tab1;
    const std::string factor = functioneel ? NumberFieldTabAfter(0, AangifteBedrag("b_factorFunctioneelInput")) : Tab1;
    {
        // Three captions each have a cell beside them. In Dutch the first caption starts at L29,
        // its rate cell runs from L39 to R50, and the next caption starts at L52, one tab further.
        TRegel r(*this, valutaStops);
        r.Tekst(s[2], T(engels, "Gemiddelde", "Average exchange")).CelNa(s[3], koers);
        r.Tekst(s[5], T(engels, "Valuta-", "Currency")).CelNa(s[6], cel(AangifteTekst("_omschrFunctioneel")));
        r.Tekst(s[8], T(engels, "Valuta-", "Currency")).CelNa(s[9], factor);
        Schrijf(r);
    }
    {
        // Continues the captions of the row above at the same stops, so "Valuta-" and "code" read
        // as one word. The cells stay on the first row.
        TRegel r(*this, valutaStops);
        r.Tekst(s[2], T(engels, "koers", "rate book year")).Tekst(s[5], "code")
            .Tekst(s[8], T(engels, "factor", "factor"));
        Schrijf(r);
    }
    // The Dutch caption of the rate needs a third row; the English one already ends with "rate
    // book year" on the second.
    if (!engels)
        Schrijf(Regel(valutaStops).Tekst(s[2], "boekjaar"));
    CloseTabSection();
    WriteEmptyLine();
    if (engels)
        WriteSpacer();

    // Fiscal unity.
    Heading(0, T(engels, "Fiscale eenheid", " Fiscal unity"));
    Open("R70 L72 R83 L85");
    WriteLine(T(engels, "Doet u aangifte voor een fiscale eenheid in de zin van artikel 15 Vpb?",
                "Are you filing this tax return for a fiscal unity as mentioned in article 15 CITA?") +
              YesNoPair(AangifteJa("jn_Art15vpb_Base")));
    CloseTabSection();
    // The English form ends this section here, without the signature block.
    if (engels)
        return;
    WriteEmptyLine();

    // Signer.
    if (Trim(AangifteTekst("_Ond_AchterNaam")).empty())
        return;
    // Reached in Dutch and with a surname filled in. A first name, function or telephone number
    // alone does not bring up the block.
    Heading(0, "Ondertekening");
    Open("L28 R57 L59 R91");
    WriteLine("Naam en functie" + Tab1 +
              cel(VoegNaamSamen(AangifteTekst("_Ond_Voorletter"), AangifteTekst("_Ond_Tussen"),
                                AangifteTekst("_Ond_AchterNaam"))) +
              Tab1 + cel(AangifteTekst("_Ond_Functie")));
    WriteSpacer();
    WriteLine("Telefoon " + Tab1 + cel(AangifteTekst("_Ond_Telefoon")));
    CloseTabSection();
    WriteEmptyLine();
    WriteSpacer();
}

// ---------------------------------------------------------------------------------------------------------
// Questions 1 to 6. The English tab sets have as many stops as the Dutch ones; a line is built on the Dutch
// set and its n-th tab lands on the n-th stop of whichever set the section opened.

void TkxPrtAang::SchrijfFiscaleWinst(bool engels)
{
    Heading(0, T(engels, "Belastbaar bedrag", " Taxable amount"));
    // The tab after " 1" puts the wording at L4, the stop where the texts of the question rows
    // below start too.
    TitleRow(1, " 1" + Tab1 + T(engels, "Fiscale winst", "Fiscal profit"), T(engels, "Belastbaar bedrag", " Taxable amount"));
    Vraag1(engels);
    Vragen2Tot6(engels);
}

void TkxPrtAang::Vraag1(bool engels)
{
    constexpr const char* A = "L4 R61 L62 R75 R77 L78 R91 L92 L94";
    // Adds R46 and L48 to A for one more amount column. The figures move right as they are
    // totalled: 1c and 1d end at R61, 1e to 1g at R75, and the balance 1h at R91.
    constexpr const char* B = "L4 R46 L48 R61 L62 R75 R77 L78 R91 L92 L94";
    // The short form needs exactly "j" and exactly "n". AangifteJa would not do for the second
    // answer, since it gives false for an unanswered question as well, and that case belongs to
    // the long form.
    const bool kort = AangifteTekst("jn_cbiljetkeus") == "j" && AangifteTekst("jn_CBiljetMeesturenJaarstuk") == "n";
    if (kort) {
        Open(B);
        // Prints the same amount that the long form shows as 1h, here numbered 1a and without the
        // build-up from equity.
        Schrijf(Regel(B).Tekst("1a").Tekst("L4", T(engels, "Saldo fiscale winst ", "Balance fiscal profit "))
                    .Pijl("L62").Bedrag("R91", AangifteBedrag("b_SaldoFW")));
        CloseTabSection();
        WriteEmptyLine();
        return;
    }
    // The rows below are built on A in both languages, so both sets need nine stops in the same
    // order. The "+" placed at R77 is the fifth tab and lands on L76 in English.
    Open(engels ? "L4 R61 L63 R75 L76 L78 R91 L92 L94" : A);
    if (engels) {
        Schrijf(Regel(A).Tekst("1a").Tekst("L4", "Fiscal equity per end of this book year ")
                    .Bedrag("R75", AangifteBedrag("b_Ondverm_eind")));
    } else {
        Schrijf(Regel(A).Tekst("1a").Tekst("L4", "Fiscaal ondernemingsvermogen aan het")
                    .Bedrag("R75", AangifteBedrag("b_Ondverm_eind")));
        // The second half of the Dutch wording goes below the amount's row; the blanks stand where
        // the number would be and the tab brings the text to L4.
        WriteLine("  " + Tab1 + "einde van het boekjaar");
    }
    WriteSpacer();
    Schrijf(Regel(A).Tekst("1b")
                .Tekst("L4", T(engels, "Terugbetaling van kapitaal in de loop van het boekjaar en",
                               "Repayment of capital during this book year and changes in equity"))
                .Bedrag("R75", AangifteBedrag("b_terugKap")).Tekst("R77", "+"));
    WriteLine(Tab1 + T(engels, "wijzigingen in het eigen vermogen t.g.v. tussentijdse voeging/ontvoeging",
                       "due to companies being included/excluded from the fiscal unity"));
    if (engels)
        WriteSpacer();
    // The section is closed because the next rows use the set with the extra amount column, and a
    // line's tabs count from the set that is open.
    CloseTabSection();

    Open(engels ? "L4 R46 L49 R61 L63 R75 L76 L78 R91 L92 L94" : B);
    if (engels) {
        Schrijf(Regel(B).Tekst("1c").Tekst("L4", "Fiscal equity per start of this book year")
                    .Bedrag("R61", AangifteBedrag("b_Ondverm_Beg")));
    } else {
        WriteLine("1c" + Tab1 + "Fiscaal ondernemingsvermogen aan het ");
        // For 1c the amount stands beside the second half of the wording. The row has no number,
        // so one tab reaches L4 and two more reach L48, where the cell that ends at R61 begins.
        Schrijf(Regel(B).Tekst("L4", "begin van het boekjaar").Bedrag("R61", AangifteBedrag("b_Ondverm_Beg")));
    }
    WriteSpacer();
    Schrijf(Regel(B).Tekst("1d")
                .Tekst("L4", T(engels, "Stortingen van kapitaal in de loop van het boekjaar en",
                               "Capital contributions during this book year and changes in"))
                .Bedrag("R61", AangifteBedrag("b_StortKap")));
    // The rule has to come directly under the amount of 1d, so it shares a row with the second
    // line of the wording, and the third line follows below it.
    Schrijf(Regel(B).Tekst("L4", T(engels, "wijzigingen in het eigen vermogen t.g.v. ",
                                   "equity due to companies being included/excluded "))
                .Streep("L48", " +"));
    WriteLine(Tab1 + T(engels, "tussentijdse voeging/ontvoeging", "from the fiscal unity"));
    {
        TRegel r = Regel(B);
        // The arrow starts in the column of 1c and 1d and the total lands one column further
        // right, beside 1a and 1b, with which it is combined in 1f.
        r.Tekst("1e").Tekst("L4", T(engels, "Totaal", "Total")).Pijl("L48").Bedrag("R75", AangifteBedrag("b_Saldo1d"));
        if (!engels)
            r.Tekst("R77", "\x96");
        Schrijf(r);
    }
    Schrijf(Regel(B).Streep("L62", " +"));
    // The form does not calculate: this amount is read from the return like the others. By its
    // wording, 500 in 1a, 20 in 1b and 450 in 1e belong with 70 here, and 30 in 1g then with 100
    // in 1h.
    Schrijf(Regel(B).Tekst("1f")
                .Tekst("L4", engels ? std::string("Increase (decrease) in equity (1a plus 1b minus 1e)")
                                    : "Vermogensverschil " + Cursief("(1a plus 1b min 1e)"))
                .Bedrag("R75", AangifteBedrag("b_VermVers")));
    WriteSpacer();
    Schrijf(Regel(B).Tekst("1g")
                .Tekst("L4", T(engels, "Totaal niet-aftrekbare bedragen ", "Total non-deductible amounts     "))
                .Bedrag("R75", AangifteBedrag("b_nietAft")));
    Schrijf(Regel(B).Streep("L62", " +"));
    Schrijf(Regel(B).Tekst("1h")
                .Tekst("L4", engels ? std::string("Balance fiscal profit (1f plus 1g)")
                                    : "Saldo fiscale winst " + Cursief("(1f plus 1g)"))
                .Pijl("L62").Bedrag("R91", AangifteBedrag("b_SaldoFW")));
    WriteLine(Tab1 + Cursief(T(engels, "Dit bedrag moet gelijk zijn aan het saldo van de Winst- en verliesrekening",
                               "This amount must be equal to the balance of the Profit and loss account")));
    CloseTabSection();
    WriteEmptyLine();
}

void TkxPrtAang::Vragen2Tot6(bool engels)
{
    constexpr const char* C = "L4 L62 R75 L78 R91 L92 L94";
    // C with R77 added, a stop for the minus sign behind 6f in the inner column. Rows of question
    // 6 must therefore be built on D, because every tab past R75 counts one further than in C.
    constexpr const char* D = "L4 L62 R75 R77 L78 R91 L92 L94";
    const char* C2 = engels ? "L4 L63 R75 L78 R91 L92 L94" : C;
    // In English question 2 belongs to the long form of question 1 only.
    const bool kort = AangifteTekst("jn_cbiljetkeus") == "j" && AangifteTekst("jn_CBiljetMeesturenJaarstuk") == "n";

    if (!(engels && kort)) {
        TitleRow(1, " 2" + Tab1 + T(engels, "Vrijgestelde winstbestanddelen", "Exempt items of income"), "");
        // Rows are built on C while C2 may be open; both have seven stops, so in English the
        // second tab simply lands on L63 instead of L62.
        Open(C2);
        Schrijf(Rij(C, "2a", T(engels, "Bosbouwvrijstelling/landbouwvrijstelling",
                               "Forestry exemption / agricultural exemption"))
                    .Bedrag("R75", AangifteBedrag("b_bosb")));
        WriteSpacer();
        Schrijf(Rij(C, "2b", T(engels, "Kwijtscheldingswinst", "Profit due to waiver"))
                    .Bedrag("R75", AangifteBedrag("b_kwijtScheld")));
        WriteSpacer();
        Schrijf(Rij(C, "2c", T(engels, "Winst uit afsplitsing of uit juridische fusie die is vrijgesteld",
                               "Profit from legal merger or demerger exempted pursuant to art 14a and 14b CITA"))
                    .Bedrag("R75", AangifteBedrag("b_winstfusie")));
        if (!engels)
            WriteLine(Tab1 + "op grond van artikel 14a en 14b VpB");
        WriteSpacer();
        Schrijf(Rij(C, "2d", T(engels, "Vrijgestelde voordelen overheidsondernemingen",
                               "Exempt benefit government business"))
                    .Bedrag("R75", AangifteBedrag("b_vrijgesteldOverheid")));
        WriteSpacer();
        Schrijf(Rij(C, "2e", T(engels, "Overige vrijgestelde winstbestanddelen", "Other exempt items of income"))
                    .Bedrag("R75", AangifteBedrag("b_ovvrij")));
        Schrijf(Regel(C).Streep("L62", " +"));
        // The sign at L92 tells how an amount in the last column joins the profit of question 1:
        // 2f, 4a, 4b, 5c and 6g are taken off and 3c is added.
        Schrijf(Rij(C, "2f", T(engels, "Totaal vrijgestelde winstbestanddelen", "Total exempt items of income"))
                    .Pijl("L62").Bedrag("R91", AangifteBedrag("b_totVrij")).Tekst("L92", "\x96"));
        CloseTabSection();
        WriteEmptyLine();
    }

    TitleRow(1, " 3" + Tab1 + T(engels, "Niet of gedeeltelijk aftrekbare kosten en lasten",
                                "Not or partially deductible expenses"), "");
    Open(C2);
    Schrijf(Rij(C, "3a", T(engels, "Van aftrek uitgesloten boetes", "Non-deductible fines"))
                .Bedrag("R75", AangifteBedrag("b_KostBoete")));
    WriteSpacer();
    Schrijf(Rij(C, "3b", T(engels, "Overige kosten die niet of gedeeltelijk aftrekbaar zijn",
                           "Other expenses that are not or partially deductible"))
                .Bedrag("R75", AangifteBedrag("b_KostOverg")));
    Schrijf(Regel(C).Streep("L62", " +"));
    Schrijf(Rij(C, "3c", T(engels, "Totaal niet of gedeeltelijk aftrekbare kosten en lasten",
                           "Total not or partially deductible expenses"))
                .Pijl("L62").Bedrag("R91", AangifteBedrag("b_totNAKL")).Tekst("L92", "+"));
    CloseTabSection();
    WriteEmptyLine();

    TitleRow(1, " 4" + Tab1 + T(engels, "Fictieve personeelskosten instellingen algemeen of sociaal belang",
                                "Fictitious wage costs of institutions of public or social interest"), "");
    Open(C);
    // Question 4 has no inner column to total, so both amounts go straight to R91, each with its
    // own sign. The nine blanks fill the place at L62 where a total has its arrow.
    Schrijf(Rij(C, "4a", T(engels, "Fictieve personeelskosten instellingen ter behartiging van een algemeen of",
                           "Fictitious wage costs of institutions of public or social interest (art 9, 1i CITA)"))
                .Tekst("L62", "         ").Bedrag("R91", AangifteBedrag("b_Fictieve")).Tekst("L92", "\x96"));
    if (!engels)
        WriteLine(Tab1 + "sociaal belang (art. 9,1i Vpb)");
    WriteSpacer();
    Schrijf(Rij(C, "4b", T(engels, "Winst van een Anbi, behaald met kenbaar fondswervende activiteiten",
                           "Profit of Anbi, obtained from fund raising activities"))
                .Tekst("L62", "         ").Bedrag("R91", AangifteBedrag("b_AnbiFondswerf")).Tekst("L92", "\x96"));
    CloseTabSection();
    WriteEmptyLine();

    TitleRow(1, " 5" + Tab1 + T(engels, "Winst uit zeescheepvaart", "Addition profits sea-shipping activities"), "");
    Open(C2);
    Schrijf(Rij(C, "5a", T(engels, "Winst uit zeescheepvaart in jaarrekening", "Profits from sea-shipping activities"))
                .Bedrag("R75", AangifteBedrag("b_ScheepvrtJaarstuk")));
    WriteSpacer();
    Schrijf(Rij(C, "5b", T(engels, "Winst uit zeescheepvaart naar tonnage", "Profits from sea-shipping after tonnage") +
                             Cursief(T(engels, " Van Specificatie Zeescheepvaart", " From specification")))
                .Bedrag("R75", AangifteBedrag("vp_scheepvrtBT")));
    Schrijf(Regel(C).Streep("L62", " -"));
    // The sign takes the difference off the profit. With 900 by the accounts and 300 by tonnage it
    // would be 600, and taking that off leaves the 300 by tonnage in the taxable amount.
    Schrijf(Rij(C, "5c", T(engels, "Verschil winst uit zeescheepvaart jaarrekening en tonnage", "Difference"))
                .Bedrag("R91", AangifteBedrag("b_ScheepvrtCorrectie")).Tekst("L92", " \x96"));
    CloseTabSection();
    WriteEmptyLine();

    TitleRow(1, " 6" + Tab1 + T(engels, "Investeringsregelingen", "Investment allowances"), "");
    Open(engels ? "L4 L62 R75 L76 L78 R91 L92 L94" : D);
    if (engels) {
        Schrijf(Rij(D, "6a", "Environmental and energy investment allowance")
                    .Bedrag("R75", AangifteBedrag("b_EnergieMilieu")));
        WriteLine(Tab1 + Cursief("From Specification"));
    } else {
        Schrijf(Rij(D, "6a", "Milieu- en energieinvesteringsaftrek " + Cursief("(uit specificatie)"))
                    .Bedrag("R75", AangifteBedrag("b_EnergieMilieu")));
    }
    WriteSpacer();
    Schrijf(Rij(D, "6b", T(engels, "Kleinschaligheidsinvesteringsaftrek Nederland",
                           "Small scale investment allowance in the Netherlands"))
                .Bedrag("R75", AangifteBedrag("b_KSTaftrekNed")));
    WriteSpacer();
    Schrijf(Rij(D, "6c", T(engels, "Kleinschaligheidsinvesteringsaftrek Caribisch deel Nederland",
                           "Small scale investment allowance for Caribbean part of the Netherlands"))
                .Bedrag("R75", AangifteBedrag("b_KSTaftrekAnt")));
    WriteSpacer();
    Schrijf(Rij(D, "6d", T(engels, "Investeringsaftrek voorgaande jaren", "Investment allowances from previous years"))
                .Bedrag("R75", AangifteBedrag("b_investVorigjr")));
    if (engels)
        WriteSpacer();
    // Closes 6a to 6d. Their total 6e stays in the inner column, because 6f still has to be taken
    // off before the balance moves to R91.
    Schrijf(Regel(D).Streep("L62", " +"));
    Schrijf(Rij(D, "6e", T(engels, "Investeringsaftrek dit jaar", "Investment allowance this year"))
                .Bedrag("R75", AangifteBedrag("b_somInvestaftrek")));
    WriteSpacer();
    Schrijf(Rij(D, "6f", T(engels, "Desinvesteringsbijtelling", "Disinvestment addition"))
                .Bedrag("R75", AangifteBedrag("b_desinv")).Tekst("R77", "\x96"));
    Schrijf(Regel(D).Streep("L62", " +"));
    // With 100, 50, 0 and 10 in 6a to 6d, 6e would be 160; a disinvestment addition of 40 in 6f
    // then leaves 120 here, which the sign takes off the profit.
    Schrijf(Rij(D, "6g", T(engels, "Saldo investeringsregelingen", "Balance of investment allowances"))
                .Pijl("L62").Bedrag("R91", AangifteBedrag("b_saldoinvestaftrekNieuw")).Tekst("L92", "\x96"));
    CloseTabSection();
    WriteEmptyLine();
}

} // namespace halvorin

/*
 * Builds the enclosure to a corporate income tax return as one RTF document, in Dutch or in
 * English. Execute writes the document header, the title block, the body and the document end in
 * that order, then passes on to TCustomRtfReport. The body follows the table kStappen:
 * PrintEnclosure walks it from top to bottom and either prints the user's own text for a row or,
 * at a negative entry, tests a field of the return and prints a block of figures. The blocks open
 * the tab section that AmountRow and Reserve write into, and close it again.
 */
#include "printouts/enclosure.h"

#include "foundation/fiscal_numbers.h"
#include "profit/profit_rows.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/ships_and_private_assets.h"

namespace halvorin {

namespace {

// The explanatory texts in the enclosure's order, with their titles; 0 marks the place of a block.
struct TToelichting {
    // A positive value is the row number handed to PrintOwnText; a negative one is a TBlok value
    // that sends PrintEnclosure to a block of figures.
    int Rij;
    // Both titles go to PrintOwnText together. The block entries leave them empty, since their
    // cases in PrintEnclosure never read them and the blocks write their own headings.
    const char* Nl;
    const char* En;
};

// Negative, so that these values cannot collide with the positive row numbers that share the field
// Rij.
enum TBlok { kBeleggingsinstelling = -1, kVerzekeraar = -2, kGelieerd = -3, kApv = -4 };

// The order here is the print order, so moving an entry moves its text in the enclosure. A block
// stands right after the text it belongs to: row 54 before kBeleggingsinstelling, row 55 before
// kVerzekeraar, row 7 before kGelieerd. In a literal such as "immateri\xEBle" the hex escape ends
// because "l" is no hex digit; before a letter from a to f the literal would have to be split.
const TToelichting kStappen[] = {
    {25, "Toelichting bij verzoek om expliciete uitspraak van de Belastingdienst",
     "Explanation regarding request for an explicit statement of the tax authorities"},
    {54, "Toelichting op de toepassing van het Besluit beleggingsinstellingen",
     "Explanation regarding the application of the Decree investment institutions"},
    {kBeleggingsinstelling, "", ""},
    {55, "Toelichting op de toepassing van het Besluit winstbepaling en reserves verzekeraars 2001",
     "Explanation regarding the application of the Decree of profit calculation and reserves for insurance "
     "companies 2001"},
    {kVerzekeraar, "", ""},
    {1, "Toelichting wijziging waarderingstelsel van activa en/of passiva",
     "Explanation change in method of valuation of assets and/or liabilities"},
    {2, "Toelichting op een nieuwe of gewijzigde pensioenregeling",
     "Explanation established or changed pension scheme in this book year"},
    {4, "Toelichting op vervreemding, overbrenging, omzetting of wijziging van karakter van een afgewaardeerde "
        "schuldvordering als bedoeld in art. 13b",
     "Explanation regarding disposal, transfer, conversion or change from character of a depreciated receivable "
     "as meant in article 13b/ba CITA"},
    {23, "Toelichting vervreemding aandelen waarop fiscale claim rust als bedoeld in art. 13h, 13i, 13j, 13k Vpb",
     "Explanation disposal of shares as meant in article 13h, 13i, 13j or 13k CITA"},
    {164, "Toelichting op wijziging van de verdeling van het aandelenkapitaal over middellijke en onmiddellijke "
          "aandeelhouders",
     "Explanation change of division of share capital over the direct or indirect shareholders"},
    {24, "Toelichting op de aanwezigheid van een balansgarantie of earn-outregeling bij het verkrijgen of "
         "vervreemden van een deelneming",
     "Explanation acquisition or disposal of a participation including a balance guarantee or earn-out "
     "arrangement"},
    {11, "Toelichting op gebruikmaking van de tegenbewijsregeling van artikel 10a Vpb",
     "Explanation applicaton of the \"counter-evidence facility\" as mentioned in article 10a CITA"},
    {12, "Toelichting op de kwalificatie als houdstermaatschappij", "Explanation qualification of a holding company"},
    {7, "Toelichting op vergoedingen aan buitenlandse gelieerde maatschappijen of personen in dit boekjaar voor "
        "het gebruik van immateri\xEBle vaste activa",
     "Explanation payments paid to foreign affiliated entities or persons for the use of (in)tangible fixed "
     "assets"},
    {kGelieerd, "", ""},
    {kApv, "", ""},
    {27, "Toelichting op verzoek om verliezen van dochtermaatschappij na ontvoeging aan dochtermaatschappij mee "
         "te geven in de zin van artikel 15 af,3 VPB",
     "Explanation request to allocate fiscal unity losses attributable to a subsidiary to such subsidiary upon "
     "exclusion of that subsidiary from the fiscal unity as meant in article 15af,3 CITA"},
    {28, "Toelichting in stand laten fiscale eenheid na juridische splitsing dochter (art. 17 Besluit fiscale "
         "eenheid Vpb)",
     "Explanation request to continue the fiscal unity with respect to a subsidiary that is legally demerged, "
     "as meant in art. 17 of the Fiscal Unity Decree 2003"},
    {29, "Toelichting verzoek meegeven verliezen van juridisch gesplitste dochter aan de ontvoegde "
         "dochtermaatschappij in de zin van artikel 17,3 Besluit fiscale eenheid Vpb",
     "Explanation request to allocate fiscal unity losses attributable to a legally demerged subsidiary to the "
     "subsidiary acting as the acquiring entity in the demerger, upon exclusion of the acquiring entity from "
     "the fiscal unity, as meant in art. 17,3 of the Fiscal Unity Decree 2003"},
    {30, "Toelichting verzoek in stand laten fiscale eenheid i.v.m. juridisch gefuseerde dochter art. 18 "
         "Besluit fiscale eenheid Vpb",
     "Explanation request to continue the fiscal unity with respect to a subsidiary that is legally merged in "
     "this book year, as meant in art. 18 of the Fiscal Unity Decree 2003"},
    {31, "Toelichting verzoek meegeven verliezen aan ontvoegde dochtermaatschappij in de zin van artikel 18,3 "
         "Besluit fiscale eenheid Vpb",
     "Explanation request to allocate fiscal unity losses attributable to a legally merged subsidiary acting "
     "as the acquiring entity in the merger, upon exclusion of the acquiring entity from the fiscal unity as "
     "meant in art. 18,3 of the Fiscal Unity Decree 2003"},
    {32, "Toelichting verzoek meegeven uitdelingstekorten art. 26,2 Besluit fiscale eenheid VPB",
     "Explanation request to allocate distribution deficits of the fiscal unity that are attributable to a "
     "subsidiary to that subsidiary upon exclusion of that subsidiary from the fiscal unity as meant in art. "
     "26,2 of the Fiscal Unity Decree 2003"},
    {135, "Toelichting fiscale winst", "Explanation fiscal profit"},
    {151, "Toelichting niet-aftrekbare bedragen", "Explanation non-deductible amounts"},
    {150, "Toelichting op van aftrek uitgesloten boetes", "Explanation non-deductible fines"},
    {133, "Toelichting op niet- of beperkt aftrekbare kosten",
     "Explanation other expenses that are not or partially deductible"},
    {183, "Toelichting niet-aftrekbare rente", "Explanation non-deductible interest"},
    {111, "Toelichting deelnemingsvrijstelling en buitenlandse ondernemingswinsten",
     "Explanation participation exemption and foreign business profits"},
    {177, "Toelichting berekening belasting", "Explanation amount of tax"},
    {34, "Toelichting activa", "Explanation balance sheet - assets"},
    {35, "Toelichting passiva", "Explanation balance sheet - liabilities"},
    {36, "Toelichting bij de verlies- en winstrekening", "Explanation computation of fiscal profit"},
};

// Shared by the two reserve blocks and the foreign affiliates block, whose lines all consist of a
// caption and one amount.
const char* const kReserveSjabloon = "L2 L50 R64";
// The wide and the narrow template have their first two stops in common and differ in the last, 81
// against 42. SeparatedPrivateAssets switches between them within one block, and the captions and
// values keep the same left edge.
const char* const kApvBreed = "L2 L35 R81";
const char* const kApvSmal = "L2 L35 R42";

} // namespace

// The flag is cleared in the body, after the base constructor has run, so it replaces whatever
// value the base gave it.
TkxPrtBijlage::TkxPrtBijlage(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    HeaderOnFirst = false;
}

// Makes no language choice itself: the printing code looks at English and Translate at the time of
// Execute, so the language has to be set before that call.
TkxEngBijlage::TkxEngBijlage(std::vector<std::string>* lines, bool toFile) : TkxPrtBijlage(lines, toFile)
{
    HeaderOnFirst = false;
}

// Returns false before any title or text is written when there is no Document or its header fails;
// the || keeps WriteDocumentHeader from being tried without a Document. The document end has to be
// written before the base call. That call is qualified with the class name because a plain Execute
// would come back here without end.
bool TkxPrtBijlage::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(English ? "Enclosure" : "Bijlage");
    PrintEnclosure();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

// Takes a title of one or two parts separated by a line feed. The first part goes into the page
// header and the large title line, the second, if there is one, on a smaller line below it. The
// tab section opened here is also closed here, so the body can start with its own template.
void TkxPrtBijlage::TitleBlock(const std::string& title)
{
    // With "Bijlage" there is no line feed: lf is npos, substr(0, npos) gives the whole title and
    // deel2 stays empty. With "Bijlage\nDeel 2" lf is 7, so deel1 is "Bijlage" and deel2 is "Deel
    // 2".
    const std::size_t lf = title.find('\n');
    const std::string deel1 = title.substr(0, lf);
    const std::string deel2 = lf == std::string::npos ? std::string() : title.substr(lf + 1);
    const TAangifteData& a = Aangifte();
    PageHeader(deel1);
    OpenTabSection(GetHeaderTabSet());
    // The braces form an RTF group, which keeps font and size from running on into the next line.
    // RTF counts sizes in half points, so fs28 is 14 point, and the fs20 and fs18 below are 10 and
    // 9 point.
    WriteLine("{\\f3\\fs28 " + FormatText(Translate("Belastingdienst", "Unofficial translation"), "i") + Tab2 +
              FormatText(deel1, "b") + "}");
    if (!deel2.empty())
        WriteLine("{\\f0\\fs20 " + Tab2 + deel2 + "}");
    // The office name is escaped before FormatText adds its codes; the other way round the
    // escaping would also hit the codes and print them as text.
    WriteLine("{\\f0\\fs18 " + std::string("    ") + FormatText(RtfEscape(KantoorBelastingdienst(a)), "b") + Tab2 +
              Translate("Bij de Aangifte vennootschapsbelasting", "Corporate income tax return") + "}");
    const std::string plicht = AangifteJa("jn_cbiljetkeus")
                                   ? Translate("Buitenlandse belastingplichtigen", "Foreign tax payers")
                                   : Translate("Binnenlandse belastingplichtigen", "Resident tax payers");
    WriteLine("{\\f0\\fs18 " + Tab2 + plicht + "}");
    WriteLine("{\\f0\\fs18 " + Tab2 + Translate("Kalenderjaar ", "Calendar year ") + "2021" +
              Translate(" of boekjaar ", " or book year ") + JaarTekst() + "}");
    WriteSpacer();
    WriteLine(Translate("Naam" + Tab2 + "Fiscaal nummer", "Name" + Tab2 + "Tax registration number"));
    WriteLine(TextCell(AangifteTekst("Bedrijfsnaam"), false) + Tab1 +
              TextCell(FiscaalNummerOpmaak(AangifteTekst("Finummer")), false));
    WriteEmptyLine();
    CloseTabSection();
}

// The yes/no tests guard the blocks alone. The texts take the default branch whatever the answers
// are, so row 54 is offered to PrintOwnText even when jn_beleg is not yes and the block after it
// is skipped.
void TkxPrtBijlage::PrintEnclosure()
{
    for (const TToelichting& stap : kStappen) {
        switch (stap.Rij) {
        case kBeleggingsinstelling:
            if (AangifteJa("jn_beleg"))
                InvestmentInstitution();
            break;
        case kVerzekeraar:
            if (AangifteJa("jn_verzek"))
                Insurer();
            break;
        case kGelieerd:
            if (AangifteJa("jn_Vergoeding"))
                ForeignAffiliates();
            break;
        case kApv:
            // Unlike the three fields above, this one is read as an amount and must be exactly 1.
            if (AangifteBedrag("IncSpecAPV") == 1)
                SeparatedPrivateAssets();
            break;
        default: PrintOwnText(stap.Rij, stap.Nl, stap.En); break;
        }
    }
}

// Writes a caption and an amount at the two columns of the open tab section, so the caller must
// have opened one with a template such as kReserveSjabloon. The spacer after the line belongs to
// the row.
void TkxPrtBijlage::AmountRow(const std::string& dutch, const std::string& english, long double value)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + AmountField(value));
    WriteSpacer();
}

// Prints a reserve as a caption and four amount rows taken from one profit row. A row that
// GetWinstRow does not find is not left out: its four amounts print as zero. The closing balance
// is read from the row itself and not worked out here from opening balance, addition and
// reduction.
void TkxPrtBijlage::Reserve(const std::string& dutch, const std::string& english, int row)
{
    const TLRowData* rij = GetWinstRow(row);
    WriteLine(Tab1 + Translate(dutch, english));
    WriteSpacer();
    AmountRow("Beginbalans", "Start of book year", rij ? rij->GetStandB() : 0);
    AmountRow("Toevoeging ", "Addition", rij ? rij->ValueToevoeg : 0);
    AmountRow("Onttrekking ", "Reduction", rij ? rij->ValueOnttrek : 0);
    AmountRow("Eindbalans", "End of book year", rij ? rij->GetFiscaal() : 0);
}

// Prints rows 91 and 92 as two reserves in one tab section, with an empty line after each.
void TkxPrtBijlage::InvestmentInstitution()
{
    Heading(0, Translate("I.v.m. Besluit beleggingsinstellingen", "Investment institutions"));
    OpenTabSection(TabTemplate(kReserveSjabloon));
    Reserve("Herbeleggingsreserve ", "Reinvestment reserve ", 91);
    WriteEmptyLine();
    Reserve("Afrondingsreserve ", "Rounding reserve", 92);
    WriteEmptyLine();
    CloseTabSection();
}

// Same layout as the investment institution's block, with row 99 as its single reserve.
void TkxPrtBijlage::Insurer()
{
    Heading(0, Translate("I.v.m. Besluit winstbepaling/reserves verzekeraars", "Profit calculation insurance companies"));
    OpenTabSection(TabTemplate(kReserveSjabloon));
    Reserve("Egalisatie/Calamiteiten-reserve", "Equalization/Calamity reserve", 99);
    WriteEmptyLine();
    CloseTabSection();
}

void TkxPrtBijlage::ForeignAffiliates()
{
    // Holds the heading and the amount on one page. The matching EndKeepTogether comes after the
    // tab section has been closed.
    BeginKeepTogether();
    // The row-7 text, when there is one in Dutch, already heads the amount.
    if (OwnTextLineCount(7, 0) == 0) {
        Heading(0, Translate("Toelichting buitenlandse gelieerde maatschappijen", "Explanation foreign affiliated entities"));
        WriteSpacer();
    }
    OpenTabSection(TabTemplate(kReserveSjabloon));
    // Prints whenever the block is reached, also when b_BuitBetald is zero.
    WriteLine(Tab1 + Translate("Betaald bedrag voor (im)materi\xEBle activa", "Paid amount for (in)tangible assets") +
              Tab1 + AmountField(AangifteBedrag("b_BuitBetald")));
    WriteEmptyLine();
    CloseTabSection();
    EndKeepTogether();
}

// Prints one kept-together block per named entry of the list, each with its own heading. The block
// changes its tab template up to three times, and a section is closed before the next one opens.
void TkxPrtBijlage::SeparatedPrivateAssets()
{
    const TApv& lijst = *Aangifte().Lijsten.Apv;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TApvData& apv = lijst.GetRegel(i);
        // Skipped before BeginKeepTogether, so an entry without a name leaves no heading and no
        // unfinished group behind. The test is for a truly empty string; a name of spaces still
        // prints.
        if (apv.NaamApv.empty())
            continue;
        BeginKeepTogether();
        Heading(0, Translate("Specificatie afgezonderd particulier vermogen (APV)",
                             "Specification seperate private estate (SPE)"));
        OpenTabSection(TabTemplate(kApvBreed));
        WriteLine(Tab1 + Translate("Naam APV", "Name SPE") + Tab1 + TextCell(apv.NaamApv, false));
        WriteSpacer();
        // The value sits inside the Translate arguments because the legal form has a separate
        // field per language; the activities below work the same way. The name above has one field
        // and stays outside.
        WriteLine(Tab1 + Translate("Rechtsvorm" + Tab1 + TextCell(apv.RechtsvormApv, false),
                                   "Type" + Tab1 + TextCell(apv.RechtsvormEngAPV, false)));
        WriteSpacer();
        CloseTabSection();
        OpenTabSection(TabTemplate(kApvSmal));
        // The country line disappears when there is no code, while the enterprise question after
        // it is printed in any case.
        if (!apv.Landcode.empty()) {
            WriteLine(Tab1 + Translate("Landcode", "Country code") + Tab1 + TextCell(apv.Landcode, false));
            WriteSpacer();
        }
        WriteLine(Tab1 + Translate("Is APV onderneming?", "Is the SPE an enterprise?") + Tab1 +
                  YesNoField(apv.IsOnderneming, false));
        WriteSpacer();
        CloseTabSection();
        // The activities and the profit tax question print for the exact lower-case answer "j";
        // with another answer or none the block ends after the enterprise question.
        if (apv.IsOnderneming == "j") {
            OpenTabSection(TabTemplate(kApvBreed));
            WriteLine(Tab1 + Translate("Activiteiten" + Tab1 + TextCell(apv.activiteitenond, false),
                                       "Activities" + Tab1 + TextCell(apv.ActiviteitenEngOnd, false)));
            WriteSpacer();
            CloseTabSection();
            OpenTabSection(TabTemplate(kApvSmal));
            WriteLine(Tab1 + Translate("Betaalt de onderneming winstbelasting?", "Does the enterprise pay profit tax?") +
                      Tab1 + YesNoField(apv.MoestWinstbelastingBetalen, false));
            CloseTabSection();
        }
        WriteEmptyLine();
        EndKeepTogether();
    }
}

} // namespace halvorin

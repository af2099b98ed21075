/*
 * Writes two RTF documents from the figures held in the return, with one report class for each.
 * Execute drives both: it checks the document, writes header and title, calls the body steps in
 * printing order, writes the document end and only then hands over to TCustomRtfReport::Execute.
 * The body steps fetch their lists through Aangifte() and print the figures they find; no totals
 * are added up here. A step closes the tab section and keep-together block it opened before it
 * returns, so the next step starts with a clear layout. The steps are virtual, which TkxEngModelC
 * uses to choose the language of the ship table.
 */
#include "printouts/holding_shipping_specifications.h"

#include "foundation/str_types.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <initializer_list>

namespace halvorin {

namespace {

// Joins the pieces with the separator between them and none at either end: "a" and "b" with Tab2
// give a, Tab2, b. A piece that is only a space still gets its separators, which is how the second
// heading row of the ship table keeps its columns in place. An empty list gives an empty string.
std::string Samen(std::initializer_list<const char*> delen, const std::string& tussen)
{
    std::string uit;
    // A flag rather than a test on uit being empty: with an empty first piece, uit is still empty
    // at the second one, and the separator would be lost and the columns would shift.
    bool eerste = true;
    for (const char* d : delen) {
        if (!eerste)
            uit += tussen;
        uit += d;
        eerste = false;
    }
    return uit;
}

} // namespace

// ---- Holding, licensing and financing activities -------------------------------------------------------

TkxPrtModelB::TkxPrtModelB(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    TabMode = 2;
    HeaderOnFirst = false;
    // Read by both ActivityHeads and ActivityRowsAndQuestions, so heads and amounts move together
    // when this template changes.
    ColumnTabs = TabTemplate("L33 R45 L46 R58 L59 R71 L72 R83 L84 R96");
}

bool TkxPrtModelB::Execute(bool open, const std::string& name)
{
    // The null test comes first, so no header is attempted without a document. On false nothing of
    // the body has been written and the base class Execute is not reached.
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Specificatie houdsteractiviteiten e.d.", "Specification holding activities etc."));
    WriteEmptyLine();
    PartOneIntro();
    WriteEmptyLine();
    ActivityHeads();
    ActivityRowsAndQuestions();
    WriteDocumentEnd();
    // The qualified name is needed: a plain Execute call would dispatch back to this override and
    // recurse.
    return TCustomRtfReport::Execute(open, name);
}

void TkxPrtModelB::PartOneIntro()
{
    // One keep-together block spans two tab sections, so the instruction and the "Part 1" bar are
    // held as a unit although they use different tab stops.
    BeginKeepTogether();
    OpenTabSection(TabTemplate("L1 L23 R98"));
    WriteLine(FormatText(Translate("Indien vraag 1c van de Opgaaf van toepassing is op de belastingplichtige dient deze "
                                   "specificatie in te worden gevuld.",
                                   "This specification needs to be completed if question 1c of the Statement is "
                                   "applicable to the tax payer."),
                         "i"));
    WriteEmptyLine();
    CloseTabSection();
    OpenTabSection(TabTemplate("L1 R98"));
    StyledLine(1, "  " + Translate("Onderdeel 1", "Part 1") + Tab1);
    CloseTabSection();
    EndKeepTogether();
}

void TkxPrtModelB::ActivityHeads()
{
    BeginKeepTogether();
    OpenTabSection(ColumnTabs);
    WriteLine(FormatText(English ? Samen({"Activities", "Holding", "Licensing", "Financing", "Others", "Total"}, Tab2)
                                 : Samen({"Activiteiten", "Houdster", "Licentie", "Financiering", "Overige", "Totaal"},
                                         Tab2),
                         "b"));
    CloseTabSection();
    EndKeepTogether();
    WriteEmptyLine();
}

void TkxPrtModelB::ActivityRowsAndQuestions()
{
    // Stands in when the return holds no table, so the code below can use tabel without a null
    // test. The answers then come from a default TModelB.
    static const TModelB leeg;
    const TModelB& tabel = Aangifte().Lijsten.ModelB ? *Aangifte().Lijsten.ModelB : leeg;
    // Builds the five amounts of one table row, each after a tab. The position in the table
    // decides the meaning: row 0 is income, 1 is costs, 2 is the balance. With a table of two rows
    // waarden(2) returns an empty string, and the balance line shows its label alone instead of
    // reading past the end.
    auto waarden = [&](int rij) {
        std::string uit;
        if (rij < tabel.Count()) {
            const TModelBData& r = tabel.GetRegel(rij);
            for (long double w : {r.Houdster, r.Licentie, r.Financiering, r.Overige, r.Totaal})
                uit += Tab1 + AmountField(w);
        }
        return uit;
    };
    BeginKeepTogether();
    OpenTabSection(ColumnTabs);
    WriteLine(Translate("Opbrengsten activiteiten", "Income activities") + waarden(0));
    WriteSpacer();
    WriteLine(Translate("Kosten activiteiten", "Costs activities") + waarden(1));
    WriteSpacer();
    WriteLine(Tab1 + Tab1 + Tab1 + Tab1 + Tab1 + TotalRule() + " +");
    // The balance is row 2 as held in the table, not row 0 minus row 1 worked out here.
    WriteLine(Translate("Saldo fiscale winstberekening totaal", "Total balance fiscal profit") + waarden(2));
    CloseTabSection();
    WriteEmptyLine();
    WriteEmptyLine();
    // The questions need other stops than the amounts: one for the text and separate ones for the
    // box and its Yes or No. The keep-together block stays open across both sections.
    OpenTabSection(TabTemplate("L3 L82 L86 R97"));
    StyledLine(1, "   " + Translate("Onderdeel 2", "Part 2") + Tab3);
    WriteEmptyLine();

    // A question: the number and its first line with the "Nee" box, the second line with the "Ja" box, the
    // further lines after a tab. An answer other than "j" or "n" leaves both boxes empty.
    auto vraag = [&](const char* nummer, const std::string& antwoord, std::initializer_list<const char*> regels) {
        // Counts the text lines, because the boxes hang on the first two. A question therefore
        // needs at least two lines; with one, the "Ja" box would not be printed. The answer is
        // compared exactly, in lower case.
        int n = 0;
        for (const char* r : regels) {
            if (n == 0)
                WriteLine(std::string(nummer) + Tab1 + r + Tab1 + CheckBoxText(antwoord == "n") + Tab1 +
                          Translate("Nee", "No"));
            else if (n == 1)
                WriteLine(Tab1 + r + Tab1 + CheckBoxText(antwoord == "j") + Tab1 + Translate("Ja", "Yes"));
            else
                WriteLine(Tab1 + r);
            ++n;
        }
    };
    if (English) {
        // The hex escape in this text ends at the s because s is not a hex digit. A letter from a
        // to f directly after it would be read as part of the escape.
        vraag("1", tabel.WerkzaamhedenBinnenConcern,
              {"Did the activities consist primarily of, by fact or by law, directly or indirectly receiving ",
               "and paying interest, royalty\x92s, rent or lease terms, under any name and in any form, ",
               "from, respectively to, group companies that are not resident in the Netherlands,",
               "during this book year?"});
    } else {
        vraag("1", tabel.WerkzaamhedenBinnenConcern,
              {"Bestaan de werkzaamheden in het boekjaar hoofdzakelijk uit het rechtens dan wel in feite direct of",
               "indirect ontvangen en betalen van rente, royalty's, huur- of leasetermijnen, onder welke naam en in",
               "welke vorm dan ook, van, onderscheidenlijk aan, niet in Nederland gevestigde lichamen die behoren",
               "tot het concern waarvan u deel uitmaakt?"});
    }
    // Question 2 depends on a "j" to question 1; after "n" or no answer the form stops here.
    if (tabel.WerkzaamhedenBinnenConcern == "j") {
        WriteSpacer();
        if (English)
            vraag("2", tabel.BeroepOpVerdrag,
                  {"Has an appeal been made or could an appeal have been made on double taxation relief ",
                   "based on a tax treaty, the EU Interest and Royalty Directive or a national exemption",
                   "implementing this Directive as defined in article 3a, paragraph 4, section c of the Act on",
                   "international exchange of information in tax matters?"});
        else
            vraag("2", tabel.BeroepOpVerdrag,
                  {"Is er in het boekjaar een beroep gedaan op of had er in het boekjaar een beroep gedaan kunnen worden op",
                   "een regeling ter voorkoming van dubbele belasting, op de interest en royaltyrichtlijn (2003/49/EG) dan",
                   "wel op een nationale bepaling ter uitvoering van die richtlijn als bedoeld in artikel 3a, vierde lid,",
                   "onderdeel c van het Uitvoeringsbesluit internationale bijstandsverlening bij de heffing van belastingen?"});
    }
    // Both answers are tested, not just the second. With "n" stored for question 1 and a "j" still
    // stored for question 2, neither question 2 nor question 3 is printed.
    if (tabel.WerkzaamhedenBinnenConcern == "j" && tabel.BeroepOpVerdrag == "j") {
        WriteSpacer();
        if (English) {
            vraag("3", tabel.VereistenAanwezigheid,
                  {"Were the substance requirements, as stated in article 3a, paragraph 7 of the Act on ",
                   "international exchange of information in tax matters, met during the entire book year? "});
            WriteLine(Tab1 + FormatText("Please note: in case of a fiscal unity, these requirements are assessed for "
                                        "each individual company.",
                                        "b"));
        } else {
            vraag("3", tabel.VereistenAanwezigheid,
                  {"Is er gedurende het gehele boekjaar voldaan aan alle in art. 3a, zevende lid van het Uitvoeringsbesluit",
                   "internationale bijstandsverlening bij de heffing van belastingen neergelegde vereisten inzake uw ",
                   "aanwezigheid in Nederland?"});
            WriteLine(Tab1 + FormatText("Let op: als er sprake is van een fiscale eenheid, dan worden deze eisen per "
                                        "lichaam getoetst.",
                                        "b"));
        }
    }
    CloseTabSection();
    EndKeepTogether();
}

// ---- Sea shipping --------------------------------------------------------------------------------------

TkxPrtModelC::TkxPrtModelC(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    TabMode = 2;
    HeaderOnFirst = false;
}

// Follows the same order as TkxPrtModelB. The title follows the report language through Translate,
// while the table language is settled by whichever ShipTable override runs.
bool TkxPrtModelC::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Specificatie winst uit zeescheepvaart", "Specification sea-shipping profit"));
    WriteSpacer();
    ShipTable();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

// Always asks for the Dutch table texts, whatever the report language is.
void TkxPrtModelC::ShipTable() { SchrijfSchepen(false); }

// Gives English texts only when the report is not Dutch, so this class can also produce the Dutch
// table.
void TkxEngModelC::ShipTable() { SchrijfSchepen(!IsDutch()); }

void TkxPrtModelC::SchrijfSchepen(bool engels)
{
    BeginKeepTogether();
    WriteEmptyLine();
    WriteEmptyLine();
    OpenTabSection(TabTemplate("L1 R28 L29 R42 L43 R56 L57 R70 L71 R81 L82 R95"));
    if (engels) {
        WriteLine(Tab1 + FormatText(Samen({"Name of ship", "Net-tonnage", "Number", "Rate", "participation"}, Tab2) +
                                        Tab3 + "Profit", "b"));
        WriteLine(Tab1 + FormatText(Samen({" ", "of ship", "of days", " ", "in ship (%)"}, Tab2), "b"));
    } else {
        WriteLine(Tab1 + FormatText(Samen({"Naam schip", "Netto-tonnage", "Aantal dagen", "Tarief", "% deelname"}, Tab2) +
                                        Tab3 + "Winst", "b"));
        WriteLine(Tab1 + FormatText(Samen({" ", "schip", " ", " ", "in schip"}, Tab2), "b"));
    }
    // Without a list the loop is skipped, but the heads, the rule and the total line are still
    // printed.
    if (const TModelC* schepen = Aangifte().Lijsten.ModelC.get()) {
        for (int i = 0; i < schepen->Count(); ++i) {
            const TModCData& s = schepen->GetRegel(i);
            // A row with nothing that prints (only a country or an indicator) is left out.
            if (Trim(s.NaamSchip).empty() && s.Tonnage == 0 && s.Periode.empty() && s.Tarief == 0 &&
                s.PercDeelname == 0 && s.Winst == 0)
                continue;
            // The rate is divided by 100 before it is formatted; the other figures go to their
            // fields as stored.
            WriteLine(Tab1 + TextCell(s.NaamSchip, false) + Tab1 + NumberField(0, s.Tonnage) + Tab1 +
                      NumberField(0, s.AantalDagen) + Tab1 + NumberField(2, s.Tarief / 100) + Tab1 +
                      PercentField(1, s.PercDeelname) + Tab1 + AmountField(s.Winst));
            WriteSpacer();
        }
    }
    WriteLine(Tab8 + Tab4 + TotalRule() + " +");
    // The total comes from its own field of the return and is not summed over the rows above, so
    // leaving out a row does not change it.
    WriteLine(Tab1 + FormatText(engels ? "Total sea-shipping profit" : "Totaal winst uit zeescheepvaart", "b") + Tab6 +
              FormatText(engels ? "To item 5 of the Tax return" : "Naar vraag 5 van de Aangifte", "i") + Tab2 +
              AmountField(AangifteBedrag("vp_scheepvrtBT")));
    CloseTabSection();
    EndKeepTogether();
}

} // namespace halvorin

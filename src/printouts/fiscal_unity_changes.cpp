/*
 * Prints what changed in the fiscal unity during the year: subsidiaries that joined, left or were
 * dissolved. PrintChanges sorts the subsidiaries into three lists by their flags and prints one
 * group per list, each member with a numbered heading and the block that belongs to the group.
 * Each block starts with the same identifying header and then opens its own tab section, whose
 * stops the row helpers rely on. The profit data come from the constructor; without them the
 * document holds just its title.
 */
#include "printouts/fiscal_unity_changes.h"

#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "profit/winst_data.h"

namespace halvorin {

namespace {

// WasVoegOntvoeg counts here and in Ontvoegd, so a subsidiary that joined and left in the same
// year appears in both groups.
bool Gevoegd(const TLWinstSlave& l) { return IsJa(l.WasGevoegd) || IsJa(l.WasVoegOntvoeg); }
bool Ontvoegd(const TLWinstSlave& l) { return IsJa(l.WasOntvoegd) || IsJa(l.WasVoegOntvoeg); }
bool Ontbonden(const TLWinstSlave& l) { return IsJa(l.WasOntbonden); }

} // namespace

TPrtVoeging::TPrtVoeging(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    WinstData = AfdrukWinstData();
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
}

bool TPrtVoeging::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Specificatie fiscale eenheid\nWijzigingen", "Specification changes in fiscal unity"));
    WriteEmptyLine();
    PrintChanges();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

// The value begins at the second tab stop, so the open template must have its first stop at the
// label and its second at the value column. The label is written unescaped.
void TPrtVoeging::Rij(const char* dutch, const char* english, const std::string& waarde)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + waarde);
}

// Three tabs after the label skip the inner value column. With the template of PrintJoined they
// pass 63 and 77 and end at 79, where the outer column begins.
void TPrtVoeging::RechterRij(const char* dutch, const char* english, long double bedrag)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab3 + AmountField(bedrag));
}

void TPrtVoeging::Kop(const char* dutch, const char* english)
{
    WriteLine(FormatText(Translate(dutch, english), "b"));
}

void TPrtVoeging::PrintChanges()
{
    if (!WinstData)
        return;
    std::vector<const TLWinstSlave*> gevoegd, ontvoegd, ontbonden;
    // Member 0 is the parent company and is left out. The tests are independent of each other, so
    // one subsidiary can end up in more than one list. The lists point into WinstData, whose
    // members must stay in place until the printing is done.
    for (int p = 1; p < WinstData->SlaveCount(); ++p) {
        const TLWinstSlave& lid = *WinstData->GetSlave(p);
        if (Gevoegd(lid))
            gevoegd.push_back(&lid);
        if (Ontvoegd(lid))
            ontvoegd.push_back(&lid);
        if (Ontbonden(lid))
            ontbonden.push_back(&lid);
    }
    // One group: per subsidiary its numbered heading and block, with a page break after every `perPagina`.
    auto groep = [&](const std::vector<const TLWinstSlave*>& leden, const std::string& dutch,
                     const std::string& english, int perPagina, void (TPrtVoeging::*blok)(const TLWinstSlave&)) {
        // The numbering starts again at 1 in each group. The number is glued to the heading text,
        // which is why the headings passed in end with a blank.
        int n = 0;
        for (const TLWinstSlave* lid : leden) {
            ++n;
            // The heading has a tab section of its own, closed before the block runs, because each
            // block opens sections with other stops.
            OpenTabSection(TabTemplate("L2 R93"));
            StyledLine(1, Translate(dutch + std::to_string(n), english + std::to_string(n)) + Tab1);
            CloseTabSection();
            (this->*blok)(*lid);
            // With two per page and three members, the break falls after the second and the third
            // is followed by none.
            if (n % perPagina == 0)
                PageBreak();
        }
    };
    groep(gevoegd,
          " Verhoudingen met in het boekjaar gevoegde dochtermaatschappij, direct voor het moment van voeging ",
          " Relationship with the consolidated subsidiary, directly prior to the moment of consolidation ", 2,
          &TPrtVoeging::PrintJoined);
    // A break between groups is needed only when something stands before it and something follows.
    // If nobody joined, the group of leavers starts right under the title.
    if (!ontvoegd.empty() && !gevoegd.empty())
        PageBreak();
    groep(ontvoegd,
          " Verhoudingen met ontvoegde dochtermaatschappijen op het tijdstip onmiddellijk voorafgaand aan de ontvoeging ",
          " Relationship with the deconsolidated subsidiary directly prior to deconsolidation of the subsidiary ", 2,
          &TPrtVoeging::PrintLeft);
    // Here either of the two earlier groups is enough to call for a break.
    if (!ontbonden.empty() && !(gevoegd.empty() && ontvoegd.empty()))
        PageBreak();
    // These blocks are short, so six fit on a page against two in the other groups. The \xEB is
    // the e with diaeresis in the Windows code page; the "i" after it is no hex digit and so ends
    // the escape. Before a letter from a to f the literal would have to be split.
    groep(ontbonden,
          " Be\xEBindiging van de fiscale eenheid ten aanzien van dochtermaatschappijen door ontbinding en vereffening ",
          " Termination of the fiscal unity concerning subsidiaries by liquidation ", 6, &TPrtVoeging::PrintDissolved);
}

// Shared start of the three blocks. It closes its own tab section, so the caller must open a new
// one before writing rows.
void TPrtVoeging::PrintSubsidiaryHeader(const TLWinstSlave& lid)
{
    WriteEmptyLine();
    OpenTabSection(TabTemplate("L2 L44 R72 R93"));
    Rij("Naam dochtermaatschappij", "Name subsidiary", TextCell(lid.Bedrijfsnaam, false));
    WriteSpacer();
    Rij("Fiscaal nummer", "Tax registration number", TextCell(lid.FiscNum, false));
    // The dates depend on the member's flags and not on the group being printed. One that joined
    // and left in the same year shows both dates in both of its blocks; one that was only
    // dissolved shows neither.
    if (Gevoegd(lid))
        Rij("Datum voeging", "Date of joining the fiscal unity ",
            TextCell(DatumTekstMetTeken(lid.StartBoekjaarGeVoegdedochter, '-'), false));
    if (Ontvoegd(lid))
        Rij("Datum ontvoeging", "Date of seperation from the fiscal unity ",
            TextCell(DatumTekstMetTeken(lid.EindeBoekjaarOntvoegdedochter, '-'), false));
    CloseTabSection();
    WriteEmptyLine();
}

// The entered values stand in the inner column. The results 1c, 2c, 3c and 3e stand in the outer
// column and are calculated here from those values, so they follow any change in them.
void TPrtVoeging::PrintJoined(const TLWinstSlave& lid)
{
    PrintSubsidiaryHeader(lid);
    OpenTabSection(TabTemplate("L2 L63 R77 L79 R93"));
    // Second line for English labels that are too long for the column. Dutch writes nothing here,
    // which makes the English block up to three lines longer.
    auto vervolg = [&](const char* english) {
        if (English)
            WriteLine(Tab1 + english);
    };
    Kop("Vordering van andere maatschappij(en) op de dochtermaatschappij",
        "Receivable of other fiscal unity entity/entities on subsidiary");
    Rij("1a. Waardering schuld op balans dochter (nominale waarde)",
        "1a. Value payable on balance sheet subsidiary (nominal value)", AmountField(lid.WaardSchuldDo));
    WriteSpacer();
    Rij("1b. Waardering vordering op balans andere mij. (bedrijfsw. of lagere nom. waarde)",
        "1b. Value receivable on balance sheet other fiscal unity entity/entities", AmountField(lid.WaardVordMa));
    vervolg("(actual business value or lower nominal value)");
    WriteSpacer();
    // Nominal debt less the value of the claim on it: a debt of 100,000 against a claim valued at
    // 60,000 gives 40,000. A claim above the debt gives a negative amount, which is printed as it
    // is.
    RechterRij("1c. Afwaardering van de schuld bij dochtermaatschappij", "1c. Devaluation payable by the subsidiary",
               lid.WaardSchuldDo - lid.WaardVordMa);
    WriteEmptyLine();
    Kop("Vordering van de dochtermaatschappij op andere maatschappij(en)",
        "Receivable of the subsidiary on other fiscal unity entity/entities");
    WriteSpacer();
    Rij("2a. Waardering schuld op balans andere mij. (nominale waarde)",
        "2a. Value payable on balance sheet other fiscal unity entity/entities (nominal value)",
        AmountField(lid.WaardSchuldMa));
    WriteSpacer();
    Rij("2b. Waardering vordering op balans dochter (bedrijfsw. of lagere nom. waarde)",
        "2b. Value receivable on balance sheet subsidiary (actual business value ", AmountField(lid.WaardVordDo));
    vervolg("or lower nominal value)");
    WriteSpacer();
    // The same calculation with the roles reversed: the debt is now on the other company's balance
    // sheet and the claim on the subsidiary's.
    RechterRij("2c. Afwaardering van de schuld bij de andere maatschappij",
               "2c. Devaluation payable by the fiscal unity entity/entities", lid.WaardSchuldMa - lid.WaardVordDo);
    WriteEmptyLine();
    Kop("Deelneming in en fiscaal vermogen van de dochtermaatschappij",
        "Participation in subsidiary and fiscal equity of the subsidiary");
    WriteSpacer();
    Rij("3a. Waarde economisch verkeer deelneming in dochter", "3a. Fair market value shareholding in subsidiary",
        AmountField(lid.DeelnDo));
    WriteSpacer();
    Rij("3b. Waardering deelneming in dochter op balans moeder",
        "3b. Value shareholding in subsidiary on balance sheet parent company", AmountField(lid.WaardDeelnDo));
    WriteSpacer();
    // Market value less book value: 500,000 against 350,000 gives a revaluation of 150,000.
    RechterRij("3c. Herwaardering van de deelneming door de moeder maatschappij",
               "3c. Revaluation of the shareholding by the parent company", lid.DeelnDo - lid.WaardDeelnDo);
    WriteEmptyLine();
    Rij("3d. Fiscaal vermogen dochter", "3d. Fiscal equity subsidiary", AmountField(lid.FiscVermDo));
    WriteSpacer();
    // This starts again from the market value in 3a and not from the revaluation in 3c. With
    // 500,000 in 3a and a fiscal equity of 420,000 the jump is 80,000.
    RechterRij("3e. Vermogenssprong van de moedermaatschappij bij voeging (3a - 3d)",
               "3e. Change in equity parent company upon consolidation subsidiary", lid.DeelnDo - lid.FiscVermDo);
    vervolg("in fiscal unity (3a - 3d)");
    WriteEmptyLine();
    CloseTabSection();
}

// The first half is printed for each subsidiary that left. The questions on transferred assets
// form a tree in which an answer decides whether its follow-up questions appear, so the length of
// the block varies.
void TPrtVoeging::PrintLeft(const TLWinstSlave& lid)
{
    PrintSubsidiaryHeader(lid);
    OpenTabSection(TabTemplate("L2 L79 R93"));
    // A question of two lines with the answer beside the second. Unlike jaNee and bedrag below, it
    // adds no spacer, so the caller writes one after it.
    auto vraag = [&](const char* dutch1, const char* dutch2, const char* english1, const char* english2,
                     const std::string& antwoord) {
        WriteLine(Tab1 + Translate(dutch1, english1));
        Rij(dutch2, english2, YesNoField(antwoord, false));
    };
    auto jaNee = [&](const char* dutch, const char* english, const std::string& antwoord) {
        Rij(dutch, english, YesNoField(antwoord, false));
        WriteSpacer();
    };
    auto bedrag = [&](const char* dutch, const char* english, long double waarde) {
        Rij(dutch, english, AmountField(waarde));
        WriteSpacer();
    };
    Rij("Eigen vermogen min toelaatbare reserves van de dochtermaatschappij",
        "Book value assed subdidiary minus reserves", AmountField(lid.OntvDoMaOpgBedrag));
    WriteEmptyLine();
    Kop("Vordering van de dochtermaatschappij op andere maatschappij, direct voor het moment van ontvoeging",
        "Receivable of the subsidiary on other fiscal unity entity, direct prior to deconsolidation from the fiscal "
        "unity");
    WriteSpacer();
    bedrag("Waardering op de balans van de dochtermaatschappij (nominale waarde of lagere bedrijfs waarde)",
           "Value on balance sheet subsidiary (nominal value or lower actual business value)", lid.WaardVordOntvDo);
    bedrag("Waardering op de balans van andere maatschappij (nominale waarde)",
           "Value on balance sheet other fiscal unity entity (nominal value)", lid.WaardSchuldOntvDo);
    Kop("Vordering van de andere maatschappij op de dochtermaatschappij, direct voor het moment van ontvoeging",
        "Receivable of other fiscal unity entity on subsidiary, direct prior to deconsolidation from the fiscal unity");
    WriteSpacer();
    bedrag("Waardering op de balans van andere maatschappij (nominale waarde of lagere bedrijfswaarde)",
           "Value on balance sheet other fiscal unity entity (nominal value or lower actual business value)",
           lid.WaardOndVordMa);
    bedrag("Waardering op de balans van de dochtermaatschappij (nominale waarde)",
           "Value on balance sheet subsidiary (nominal value)", lid.WaardOndSchuldMa);
    Kop("Herinvesteringsreserve en/of voornemens tot vervanging",
        "Reinvestment reserve and/or intention for reinvestment");
    vraag("Staat op de balans van de ontvoegde dochtermaatschappij een herinvesteringsreserve",
          "waarvan een andere maatschappij het bijbehorende vervangingsvoornemen heeft?",
          "Does the balance sheet of the deconsolidated subsidiary report a reinvestment reserve for which,",
          "another fiscal unity entity, has the corresponding intention for reinvestment?", lid.HerinvResBalansOntvDoMa);
    WriteSpacer();
    vraag("Staat op de balans van een andere maatschappij een herinvesteringsreserve waarvan de",
          "ontvoegde dochtermaatschappij het bijbehorende vervangingsvoornemen heeft?",
          "Does the balance sheet of another fiscal unity entity report a reinvestment reserve for which, ",
          "the deconsolidated subsidiary has the corresponding intention for reinvestment?", lid.VervVoornOntvDoMa);
    WriteSpacer();
    Kop("Overdracht van vermogensbestanddelen", "Transfer of assets");
    vraag("Zijn binnen de FE aan/door de ontvoegende dochtermaatschappij vermogensbestanddelen overgedragen, waarvan",
          "op het moment van overdracht, de waarde economisch verkeer hoger was dan de boekwaarde?",
          "Have there been any transfer of assets within the fiscal unity to or from the deconsolidated subsidiary "
          "with a ",
          "higher fair market value than the book value (on transfer date)?", lid.ToepArt15ai);
    WriteSpacer();
    // Without a yes here the whole tree is skipped, and amounts still stored in the fields below
    // it do not reach the paper.
    if (IsJa(lid.ToepArt15ai)) {
        jaNee("Is het betreffende vermogensbestanddeel nog in bezit van de overnemer?",
              "Is the recipient of the asset still the owner of the transferred asset?", lid.Art15aiBezitOvern);
        if (IsJa(lid.Art15aiBezitOvern)) {
            bedrag("Waarde in het economische verkeer van het vermogens bestanddeel bij ontvoeging",
                   "Fair market value asset upon deconsolidation", lid.VermBestOntv);
            bedrag("Waardering vermogensbestanddeel bij gebruik van de tegenbewijsregeling",
                   "Value asset upon application counter-evidence facility", lid.WaardVermBestTegenb);
            bedrag("Boekwaarde van het vermogens bestanddeel bij ontvoeging", "Book value asset upon deconsolidation",
                   lid.BoekwaardeVermBestOntv);
            bedrag("Winst fiscale eenheid", "Profit fiscal unity", lid.WinstFEOverdr);
        }
        // This question is put whatever the answer to the previous one was. If both fields hold
        // yes, both sets of details are printed.
        jaNee("Heeft de overnemer het betreffende vermogensbestanddeel vervreemd?",
              "Has the recipeint of the asset disposed the transferred asset?", lid.Art15aiNietBezitOvern);
        if (IsJa(lid.Art15aiNietBezitOvern)) {
            jaNee("Heeft de overnemer bij de vervreemding een HIR gevormd?",
                  "Has, upon the disposal by the recipient of the transferred asset, a contribution to the "
                  "reinvestment taken place?",
                  lid.VormHerinvRes);
            if (IsJa(lid.VormHerinvRes)) {
                jaNee("Is de betreffende HIR reeds afgeboekt?",
                      "Has, in the meantime, the reinvestment reserve been written-off?", lid.AanwHerinvRes);
                // An answer that is not yes, including an empty one, counts as a reserve that
                // still exists. Its amount is then shown as profit of the fiscal unity; after a
                // yes the values of the replacing asset are shown instead.
                if (!IsJa(lid.AanwHerinvRes)) {
                    // Rij is used directly because the explanation must follow without a gap;
                    // bedrag would put a spacer between them.
                    Rij("Bedrag gevormde herinvesteringsreserve", "Amount of reinvestment",
                        AmountField(lid.WinstFEHerwVervBedrijfsmid));
                    WriteLine(Tab1 + Translate("(Dit bedrag wordt tot de winst van de fiscale eenheid gerekend).",
                                               "(This amount is counted as the profit of the fiscal unity)."));
                    WriteSpacer();
                } else {
                    bedrag("WEV van het vervangende bedrijfsmiddel", "Fair market value of reinvestment",
                           lid.VervBedrijfsmidOntv);
                    bedrag("Boekwaarde van het vervangende bedrijfsmiddel", "Book value of reinvestment",
                           lid.BoekwaardeVervBedrijfsmidOntv);
                    // This difference is the stored field and is not calculated from the two
                    // amounts above it. The label continues on the next line, so the spacer is
                    // written after that line.
                    Rij("Het verschil tussen de waarde in het economische verkeer en de fiscale boekwaarde van",
                        "Difference between fair market value and fiscal book value of the replaced asset, direct prior",
                        AmountField(lid.WinstFEVrijvHerinvRes));
                    WriteLine(Tab1 + Translate("het vervangende bedrijfsmiddel, direct voor het moment van ontvoeging",
                                               "to deconsolidation"));
                    WriteSpacer();
                }
            }
        }
    }
    WriteEmptyLine();
    CloseTabSection();
}

// The shortest block: a date and an amount, both beginning at the stop at 62. The date field goes
// to TextField as it is, without the date formatting used in the header.
void TPrtVoeging::PrintDissolved(const TLWinstSlave& lid)
{
    PrintSubsidiaryHeader(lid);
    OpenTabSection(TabTemplate("L2 L62 R79"));
    Rij("Datum van vereffening", "Date of dissolution", TextField(lid.DatumVereffOntbDoMa));
    WriteSpacer();
    Rij("Onbetaald gebleven schulden van de ontbonden dochtermaatschappij",
        "Payables outstanding of the dissolved subsidiary", AmountField(lid.OnbSchuldVereffDoMa));
    WriteEmptyLine();
    CloseTabSection();
}

} // namespace halvorin

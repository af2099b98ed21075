/*
 * Prints the shareholders of a return as an RTF specification: a table of holdings, a table of
 * balances with the company, the remarks, and a separate explanation for each informal capital
 * contribution. Execute writes these blocks between the document header and the document end, then
 * hands over to the base class. The blocks read the same shareholder list and number an entry by
 * its place in it, so a number means the same shareholder throughout, even where entries are
 * skipped. The three tables count their rows and break the page through VolgendeRij, which repeats
 * the column heads.
 */
#include "printouts/shareholders_specification.h"

#include "foundation/str_types.h"
#include "printouts/party_address.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <initializer_list>

namespace halvorin {

namespace {

// A head cell on the background of style 2, a marked cell on that of style 3; both end in their tab run.
std::string Kop(const TCustomRtfReport& r, const std::string& tekst, const std::string& tabs)
{
    // The text is not escaped, so it suits fixed head texts only; text from the return belongs in
    // Gemarkeerd. The tabs sit inside the formatted run so that the background reaches the stop
    // where the cell ends.
    return r.FormatText(tekst + tabs, "R2");
}
std::string Gemarkeerd(const TCustomRtfReport& r, const std::string& tekst, const std::string& tabs)
{
    // Names and addresses may hold a backslash or a brace, which RTF reads as control characters,
    // hence the escape. The tabs are added after it, so they are left as they are.
    return r.FormatText(RtfEscape(tekst) + tabs, "R3");
}

// Marks an entry for which IsGeldig is false; the line at the top of the holdings table tells the
// reader what the asterisks mean.
std::string Voorvoegsel(const TAandeelData& a) { return a.IsGeldig() ? std::string() : std::string("** "); }

// The list stays owned by the return, so callers must not delete it. It can be null, and each
// caller tests for that.
const TAandeelList* Aandeelhouders() { return Aangifte().Lijsten.AandeelList.get(); }

} // namespace

TkxPrtAandeelhouders::TkxPrtAandeelhouders(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1);
}

bool TkxPrtAandeelhouders::Execute(bool open, const std::string& name)
{
    // Without a document the header is not tried at all, and if either is lacking nothing further
    // is written and the caller gets false.
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Specificatie aandeelhouders", "Specification shareholders"));
    HoldingsTable();
    WriteEmptyLine();
    WriteEmptyLine();
    BalancesTable();
    WriteEmptyLine();
    WriteEmptyLine();
    RemarksTable();
    InformalCapital();
    WriteDocumentEnd();
    // Named with its class because a plain Execute would call this method again without end. It
    // comes last, when the document end has been written.
    return TCustomRtfReport::Execute(open, name);
}

// Expects the number as printed, counted from 1, so callers pass i + 1. The closing tab is
// included: position 3 gives a blank, "3" and one tab.
std::string TkxPrtAandeelhouders::Nummer(int positie) const
{
    return " " + std::to_string(positie) + Tab1;
}

// Call this before writing a row. The weight is added first, and the page breaks only when the
// count passes the limit: if that were 30, rows of weight 3 would fit up to the tenth, and the
// eleventh would start a new page. The caller passes its own head method, which is run again
// there. The tab section stays open throughout, so the repeated heads use the stops of the table.
void TkxPrtAandeelhouders::VolgendeRij(int& telling, int gewicht, void (TkxPrtAandeelhouders::*koppen)())
{
    telling += gewicht;
    if (telling > MaxRowsPerPage) {
        PageBreak();
        telling = 0;
        EndKeepTogether();
        BeginKeepTogether();
        (this->*koppen)();
    }
    WriteSpacer();
}

// ---- Columns 1 to 6 ------------------------------------------------------------------------------------

void TkxPrtAandeelhouders::PrintShareholderColumns1()
{
    StyledLine(0, Translate("Gegevens per aandeelhouder", "Shareholders information") + Tab8 + Tab5);
    WriteSpacer();
    // The tabs in the shaded cells set their width: one tab covers column 2, the start of the
    // year, and seven run from L50 to R95, over columns 3 to 6, the end of the year.
    WriteLine(Translate("** = Niet in elektronische aangifte", "** = not sent in the electronic tax return") + Tab4 +
              FormatText(Kop(*this, Translate("Begin boekjaar", "Start of book year"), Tab1) + Tab1 +
                             Kop(*this, Translate(" Einde boekjaar", " End of book year"), Tab7),
                         "b"));
    WriteSpacer();
    // The tabs on this line add up to 15, the number of stops in the HoldingsTable template. A
    // stop added there needs a tab here and in the data rows too.
    WriteLine(FormatText(Kop(*this, "  ", Tab1) + Tab1 + Kop(*this, "  1", Tab3) + Tab1 + Kop(*this, " 2", Tab1) + Tab1 +
                             Kop(*this, "  3", Tab1) + Tab1 + Kop(*this, "  4", Tab1) + Tab1 + Kop(*this, "  5", Tab1) +
                             Tab1 + Kop(*this, "  6", Tab1),
                         "b"));
    WriteSpacer();
    const bool nl = IsDutch();
    std::string regel1 = "Nr." + Tab2 + (nl ? "BSN of" : "Citizen Service Number or") + Tab2 + Tab3;
    // Columns 2 to 5 share this first line of their heads; the next two lines tell them apart.
    // Column 6 gets its own text after the loop.
    for (int i = 0; i < 4; ++i)
        regel1 += (nl ? "Nominale waarde" : "Nominal value of") + Tab2;
    regel1 += nl ? "Nominaal" : "Nominal";
    WriteLine(FormatText(regel1, "s1"));
    WriteLine(FormatText(" " + Tab2 + (nl ? "Naam, adres, postcode, woonplaats en land" : "Name and address") + Tab5 +
                             (nl ? "** aandelenbezit" : "** shares") + Tab2 + (nl ? "gewone aandelen" : "ordinary shares") +
                             Tab2 + (nl ? "preferente" : "preference") + Tab2 + (nl ? "prioriteits-" : "priority") + Tab2 +
                             (nl ? "geplaatst" : "(percent)"),
                         "s1"));
    WriteLine(FormatText(" " + Tab2 + Tab5 + Tab2 + Tab2 + (nl ? "aandelen" : "shares") + Tab2 +
                             (nl ? "aandelen" : "shares") + Tab2 + (nl ? "kapitaal" : " "),
                         "s1"));
}

void TkxPrtAandeelhouders::HoldingsTable()
{
    BeginKeepTogether();
    OpenTabSection(TabTemplate("R3 L4 R31 L32 R36 L37 R49 L50 R62 L63 R75 L76 R88 L89 R95"));
    int telling = 0;
    PrintShareholderColumns1();
    // Without a list the table still appears, with its heads and no rows.
    if (const TAandeelList* lijst = Aandeelhouders()) {
        for (int i = 0; i < lijst->Count(); ++i) {
            const TAandeelData& a = lijst->GetRegel(i);
            if (!a.IsIngevuld())
                continue;
            // Weight 3 stands for the name line and two address lines, and is counted even if the
            // entry has no address.
            VolgendeRij(telling, 3, &TkxPrtAandeelhouders::PrintShareholderColumns1);
            const std::string voor = Voorvoegsel(a);
            std::string naam = voor + a.Naam;
            bool tweedeRegel = false;
            if (!Trim(a.FiscNumAandeelhouder).empty()) {
                // A name shorter than 24 characters leaves room for the number on its line.
                if (a.Naam.size() < 24)
                    naam = voor + a.FiscNumAandeelhouder + " " + a.Naam;
                else
                    tweedeRegel = true;
            }
            // Follows the heads: NomW_bj under the start of the year, then the ordinary,
            // preference and priority shares at its end, then the percentage. A holding of exactly
            // 100 is printed without decimals, one of 33.33 with two.
            WriteLine(Nummer(i + 1) + Tab1 + Gemarkeerd(*this, naam, Tab3) + Tab1 + AmountField(a.NomW_bj) + Tab1 +
                      AmountField(a.NominaleWaarde) + Tab1 + AmountField(a.Pref) + Tab1 + AmountField(a.Prior) + Tab1 +
                      PercentField(a.Perc == 100 ? 0 : 2, a.Perc));
            if (tweedeRegel)
                WriteLine(Tab2 + Gemarkeerd(*this, a.FiscNumAandeelhouder, Tab3));
            // One filled field is enough to print both address lines. If only the country code NL
            // is known, the second of them reads " , NL".
            if (!Trim(a.StraatNaam + a.HuisNum + a.Postcode + a.ToevNum + a.Woonplaats + a.Landcode).empty()) {
                WriteLine(Tab2 + Gemarkeerd(*this, a.AdresRegel(), Tab3));
                WriteLine(Tab2 + Gemarkeerd(*this, a.Postcode + " " + a.Woonplaats + ", " + a.Landcode, Tab3));
            }
        }
    }
    CloseTabSection();
    EndKeepTogether();
}

// ---- Columns 7 to 12 -----------------------------------------------------------------------------------

void TkxPrtAandeelhouders::PrintShareholderColumns2()
{
    StyledLine(0, Translate("Gegevens per aandeelhouder (vervolg)", "Shareholders information (continuation)" + Tab2) +
                      Tab8 + Tab3);
    WriteSpacer();
    WriteSpacer();
    std::string koppen;
    // Each head brings its own tab and the seven separators lie between the eight heads, together
    // the 15 stops of the BalancesTable template. The two blank heads stand above the number and
    // the name.
    for (const char* k : {"  ", "   ", " 7", " 8", "  9", " 10", " 11", " 12"}) {
        if (!koppen.empty())
            koppen += Tab1;
        koppen += Kop(*this, k, Tab1);
    }
    WriteLine(FormatText(koppen, "b"));
    WriteSpacer();
    const bool nl = IsDutch();
    WriteLine(FormatText("Nr." + Tab2 + (nl ? "Naam" : "Name") + Tab3 + "Dividend" + Tab2 +
                             (nl ? "Vordering op" : "Receivable on") + Tab2 + (nl ? "Ontvangen" : "Interest") + Tab2 +
                             (nl ? "Schuld aan" : "Payable to") + Tab2 + (nl ? "Betaalde" : "Interest") + Tab2 +
                             (nl ? "Informeel" : "Informal"),
                         "s1"));
    WriteLine(FormatText(" " + Tab5 + (nl ? "(dividendbel)" : "under withh.tax") + Tab2 +
                             (nl ? "aandeelhouder" : "shareholder") + Tab2 + (nl ? "rente" : "received") + Tab2 +
                             (nl ? "aandeelhouder" : "shareholder") + Tab2 + (nl ? "rente" : "paid") + Tab2 +
                             (nl ? "kapitaal" : "capital"),
                         "s1"));
}

void TkxPrtAandeelhouders::BalancesTable()
{
    BeginKeepTogether();
    OpenTabSection(TabTemplate("R3 L4 R26 L27 R36 L37 R49 L50 R62 L63 R75 L76 R88 L89 R95"));
    int telling = 0;
    PrintShareholderColumns2();
    if (const TAandeelList* lijst = Aandeelhouders()) {
        for (int i = 0; i < lijst->Count(); ++i) {
            const TAandeelData& a = lijst->GetRegel(i);
            if (!a.IsIngevuld())
                continue;
            // Weight 1, because a shareholder takes a single line in this table.
            VolgendeRij(telling, 1, &TkxPrtAandeelhouders::PrintShareholderColumns2);
            // Seen from the shareholder: its debt is the company's receivable, the interest it paid the
            // company's interest received, and the other way round.
            std::string regel = Nummer(i + 1) + Tab1 + Gemarkeerd(*this, Voorvoegsel(a) + a.Naam, Tab1);
            // The order of this list is the order of columns 7 to 11. A Schuld of 10,000 with a
            // BetaaldeRente of 500 thus lands in column 8, receivable, and column 9, interest
            // received.
            for (long double b : {a.Dividendaandeelhouder, a.Schuld, a.BetaaldeRente, a.Vordering, a.OntvangenRente})
                regel += Tab1 + AmountField(b);
            WriteLine(regel + Tab1 + "  " + CheckBoxText(a.IsInformeel == "j"));
        }
    }
    CloseTabSection();
    EndKeepTogether();
}

// ---- Remarks -------------------------------------------------------------------------------------------

namespace {

// Points into the shareholder entry and copies nothing, so it may be used only as long as that
// entry exists.
struct TOpmerkingen {
    const std::string* regels[3];
};

TOpmerkingen Opmerkingen(const TAandeelData& a, bool nl)
{
    if (nl)
        return {{&a.Opmerking1, &a.Opmerking2, &a.opmerking3}};
    return {{&a.Remark1, &a.Remark2, &a.Remark3}};
}

// Looks only at the remarks in the language of the report: an entry with Dutch remarks alone is
// left out of the English one. Blanks do not count as a remark, and an entry that is not valid is
// passed over whatever it holds.
bool MetOpmerkingen(const TAandeelData& a, bool nl)
{
    const TOpmerkingen o = Opmerkingen(a, nl);
    return a.IsGeldig() && !(Trim(*o.regels[0]) + Trim(*o.regels[1]) + Trim(*o.regels[2])).empty();
}

} // namespace

void TkxPrtAandeelhouders::PrintShareholderRemarks()
{
    StyledLine(0, Translate("Toelichting", "Remarks") + Tab3);
    WriteSpacer();
    WriteLine(Translate("Niet in elektronische aangifte", "Not sent in the electronic tax return"));
    WriteSpacer();
    WriteLine(FormatText("Nr." + Tab2 + Translate("Naam", "Name") + Tab2 + Translate("Opmerkingen", "Remarks"), "s1"));
}

void TkxPrtAandeelhouders::RemarksTable()
{
    const TAandeelList* lijst = Aandeelhouders();
    if (!lijst)
        return;
    bool iemand = false;
    // A first pass that stops at the first remark found. It keeps the heads from being printed
    // above an empty table; the second loop applies the same test to each entry.
    for (int i = 0; i < lijst->Count() && !iemand; ++i)
        iemand = MetOpmerkingen(lijst->GetRegel(i), IsDutch());
    if (!iemand)
        return;
    BeginKeepTogether();
    OpenTabSection(TabTemplate("R3 L4 R30 L31 R95"));
    int telling = 0;
    PrintShareholderRemarks();
    for (int i = 0; i < lijst->Count(); ++i) {
        const TAandeelData& a = lijst->GetRegel(i);
        if (!MetOpmerkingen(a, IsDutch()))
            continue;
        // Weight 3, as the three remark lines are written even when some of them are blank.
        VolgendeRij(telling, 3, &TkxPrtAandeelhouders::PrintShareholderRemarks);
        const TOpmerkingen o = Opmerkingen(a, IsDutch());
        WriteLine(Nummer(i + 1) + Tab1 + Gemarkeerd(*this, a.Naam, Tab1) + Tab1 +
                  Gemarkeerd(*this, "  " + *o.regels[0], Tab1));
        // Four tabs pass the number and the name and reach L31, where the first remark also
        // starts.
        WriteLine(" " + Tab4 + Gemarkeerd(*this, "  " + *o.regels[1], Tab1));
        WriteLine(" " + Tab4 + Gemarkeerd(*this, "  " + *o.regels[2], Tab1));
    }
    CloseTabSection();
    EndKeepTogether();
}

// ---- Informal capital ----------------------------------------------------------------------------------

void TkxPrtAandeelhouders::InformalCapital()
{
    const TAandeelList* lijst = Aandeelhouders();
    if (!lijst)
        return;
    for (int i = 0; i < lijst->Count(); ++i) {
        const TAandeelData& a = lijst->GetRegel(i);
        // The same "j" ticks the box in column 12 of the balances table, but there an entry that
        // is not valid is shown as well, while here it gets no explanation.
        if (!a.IsGeldig() || a.IsInformeel != "j")
            continue;
        // Opened and closed within the loop, so that each explanation is held together as a block
        // of its own.
        BeginKeepTogether();
        OpenTabSection(TabTemplate("L2 L19 R67"));
        WriteLine(FormatText(Translate("Specificatie informeel kapitaal", "Explanation informal capital contribution"),
                             "b"));
        WriteSpacer();
        WriteLine(std::to_string(i + 1) + Tab1 + Translate("Ontvangen via/door ", "Received through/by ") + Tab1 +
                  TextCell(a.Naam, false));
        WriteSpacer();
        CloseTabSection();

        // A new section because the stops differ: the questions need the width up to L55, where
        // the texts before and after them use L19.
        OpenTabSection(TabTemplate("L2 L55 R67"));
        WriteLine(Tab1 + Translate("Omvang van de informele kapitaalstorting",
                                   "The amount of the informal capital contribution") +
                  Tab1 + AmountField(a.OmVangInformeelKapitaal));
        WriteSpacer();
        WriteLine(Tab1 + Translate("Is de uiteindelijke bevoordeling afkomstig van de directe aandeelhouder?",
                                   "Is the benefit ultimately received from the direct shareholder?") +
                  Tab1 + YesNoField(a.HeeftVoordeelvanAandeelhouder, false));
        WriteSpacer();
        CloseTabSection();

        OpenTabSection(TabTemplate("L2 L19 R67"));
        WriteLine(Tab1 + Translate("Waarom bent u van mening dat sprake is van een informele kapitaalstorting?",
                                   "Why are you of the opinion that there is an informal capital contribution?"));
        // Both arrays must keep the same order, so that a given index holds the Dutch and the
        // English text of one reason.
        const std::string* redenen[] = {&a.RedenInformeelKapitaal1, &a.RedenInformeelKapitaal2,
                                        &a.RedenInformeelKapitaal3};
        const std::string* engels[] = {&a.EngRedenInformeelKapitaal1, &a.EngRedenInformeelKapitaal2,
                                       &a.EngRedenInformeelKapitaal3};
        SchrijfRedenen(*this, redenen, engels);
        if (a.FiscNumAandeelhouder.empty()) {
            WriteSpacer();
            WriteLine(Tab1 + Translate("Uw uiteindelijke moedermaatschappij", "The ultimate parent company"));
            PrintPartyAddress(a.MoederMij);
        }
        // Only an explicit "n" brings up the parties; an unanswered question prints nothing here.
        // This does not depend on the parent company above, so an entry can show both, one or
        // neither.
        if (a.HeeftVoordeelvanAandeelhouder == "n")
            SchrijfPartijen(*this,
                            Translate("De rechtspersoon/personen die de uiteindelijke bevoordeling heeft/hebben gedaan",
                                      "The entity/entities that ultimately benefited you"),
                            a.Persoon1, a.Persoon2, a.Persoon3);
        CloseTabSection();
        EndKeepTogether();
    }
}

void TkxPrtAandeelhouders::PrintPartyAddress(const TPersoonGegevens& p)
{
    SchrijfPartijAdres(*this, p);
}

} // namespace halvorin

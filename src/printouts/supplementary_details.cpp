// The supplementary specifications behind the short balance sheet: buildings and depreciation, the
// reinvestment reserve, provisions, VAT, and the agricultural enterprise's questions and figures. Each prints
// only when its data is there, and each is one block that is kept on one page. Texts typed by users (the
// descriptions of rows and items, the enterprise's name and kind, parcel data) are escaped as they join the
// document.

#include "printouts/statement.h"

#include "foundation/date_routines.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// Sets a row to report its own values while it lives, and clears the flag again however the scope is left.
class TEigenWaarden {
public:
    // The guard keeps a reference, so the row must outlive it. It does not record the earlier
    // state of the flag, it just sets it; guards on the same row must therefore not be nested,
    // because the inner one would switch the flag off while the outer one is still alive.
    explicit TEigenWaarden(TLRowData& rij) : rij_(rij) { rij_.EigenWaarden = true; }
    ~TEigenWaarden() { rij_.EigenWaarden = false; }
    // Copying is ruled out because a copy would clear the flag at its own end while the first
    // guard still counts on it.
    TEigenWaarden(const TEigenWaarden&) = delete;
    TEigenWaarden& operator=(const TEigenWaarden&) = delete;

private:
    TLRowData& rij_;
};

// Four pairs of stops, one pair per amount column, shared by the provisions and the agricultural
// figures. The tab counts in those methods rely on this order: stop 2 is R60, stop 4 is R74, stop
// 6 is R87 and stop 8 is R100, so changing a pair means recounting the tabs there.
const char* const kBedragKolommen = "L47 R60 L61 R74 L75 R87 L88 R100";

} // namespace

// Formats an amount with other cell codes by swapping the CellCodes member around the call to
// AmountField. The returned string is complete before the local object is destroyed, so the amount
// gets the temporary codes and whatever is written next gets the old ones.
std::string TkxPrtOpg::StyledAmount(long double value)
{
    // The cell codes return to what they were also when the amount cannot be written.
    struct TCodes {
        // A reference to the member itself, so that the destructor writes back into CellCodes; the
        // field below is a copy of its text. Both are set before the new codes are assigned,
        // otherwise the copy would hold the temporary codes.
        std::string& codes;
        std::string oud;
        ~TCodes() { codes = oud; }
    } bewaard{CellCodes, CellCodes};
    CellCodes = "k3q3c3";
    return AmountField(value);
}

std::string TkxPrtOpg::JaNeeText(bool answer) const
{
    return answer ? Translate("Ja", "Yes") : Translate("Nee", "No");
}

// Drops the first word of a text: "41 Garantie" becomes "Garantie", and a text without a blank
// comes back whole. A leading blank counts as the first one, so " 41 Garantie" would keep its
// number; ProvisionHead trims the text beforehand for that reason.
std::string TkxPrtOpg::TextAfterFirstBlank(const std::string& text)
{
    const std::size_t p = text.find(' ');
    return p == std::string::npos ? text : text.substr(p + 1);
}

// Writes the title in a tab section of its own and closes it again, so callers open the section
// for their columns after this call. With legeRegel an empty line precedes the title.
void TkxPrtOpg::AanvullendeTitel(const std::string& dutch, const std::string& english, bool legeRegel)
{
    OpenTabSection(TabTemplate("L0 R100"));
    if (legeRegel)
        WriteEmptyLine();
    WriteLine(FormatText(Translate(dutch, english) + Tab1, Heading1Codes));
    CloseTabSection();
}

// Total 2012 decides on the whole block, including the machines and other assets at the end. This
// year and the previous year are added for the test, so buildings that went from 200,000 to 0
// during the year still print. The test comes before BeginKeepTogether, which keeps the begin and
// end calls paired.
void TkxPrtOpg::DepreciationSpecification()
{
    const TSaldoData* gebouwen = Totaal(2012);
    if (!gebouwen || gebouwen->Fiscaal + gebouwen->FiscaalVJ == 0)
        return;
    // Depreciation sits on a different row from the asset. When that row is absent the amount
    // becomes 0, so the column is still filled and the floor value after it stays in its place.
    auto fiscaal = [this](int nummer) {
        const TLRowData* r = Rij(nummer);
        return r ? r->GetFiscaal() : 0;
    };
    BeginKeepTogether();
    AanvullendeTitel("Bedrijfsgebouwen en terreinen e.d.", "Buildings and land etc.", false);
    // The headings move two stops per column, to R46, R60, R74, R87 and R100. The rows below put
    // one tab before an amount and count on AmountField to supply the other.
    OpenTabSection(TabTemplate("L33 R46 L47 R60 L61 R74 L75 R87 L88 R100"));
    WriteLine(FormatText(Tab2 + T("Kosten aanschaf", "Costs of acquisition") + Tab2 + T("Boekwaarde", "Book value") +
                             Tab2 + T("Restwaarde", "Residual value") + Tab2 + T("Afschrijving", "Depreciation") + Tab2 +
                             T("Bodemwaarde", "Minimum value"),
                         "s1"));
    // A row: its cost, fiscal and residual value, the depreciation from a second row and the floor value.
    enum class TNa { Niets, Spacer, LegeRegel };
    // The columns of a row are appended from left to right without placeholders. A row with a
    // depreciation number therefore needs rest set, and a row with bodem needs both; otherwise an
    // amount moves one column to the left, under the wrong heading. Row 446 stops after the fiscal
    // value, row 8 after the depreciation.
    const struct {
        int rij;
        const char *nl, *en, *nl2, *en2;
        int afschrijving;  // 0: no depreciation column
        bool rest, bodem;
        TNa na;
    } rijen[] = {
        {442, "Willekeurig af te schrijven", "Environmental assets that can be", "milieu-bedrijfsmiddelen",
         "depreciated at random", 451, true, false, TNa::Niets},
        {444, "Gebouwen in eigen gebruik", "Buildings in own use with", "met afschrijving (overgangsregeling)",
         "depreciation (transition arrangement)", 453, true, true, TNa::Spacer},
        {445, "Gebouwen met afschrijving", "Buildings with depreciation", nullptr, nullptr, 454, true, true,
         TNa::Spacer},
        {446, "Gebouwen zonder afschrijving", "Buildings without depreciation", nullptr, nullptr, 0, false, false,
         TNa::Spacer},
        {8, "Terreinen", "Land", nullptr, nullptr, 146, true, false, TNa::LegeRegel},
    };
    for (const auto& r : rijen) {
        // An absent row is skipped together with its second text line and the spacing after it, so
        // no gap is left behind.
        const TLRowData* rij = Rij(r.rij);
        if (!rij)
            continue;
        std::string regel = T(r.nl, r.en) + Tab1 + AmountField(rij->GetKostenIn()) + Tab1 + AmountField(rij->GetFiscaal());
        if (r.rest)
            regel += Tab1 + AmountField(rij->GetRestwaardeIn());
        if (r.afschrijving)
            regel += Tab1 + AmountField(fiscaal(r.afschrijving));
        if (r.bodem)
            regel += Tab1 + AmountField(rij->GetBodemwaardeIn());
        WriteLine(regel);
        // The second line carries the rest of a label that is too long for the space before L33.
        // It follows the amounts, which belong to the first line, and nl2 and en2 are either both
        // filled or both null.
        if (r.nl2)
            WriteLine(T(r.nl2, r.en2));
        if (r.na == TNa::Spacer)
            WriteSpacer();
        else if (r.na == TNa::LegeRegel)
            WriteEmptyLine();
    }
    // Machines have just a residual value here. Five tabs lead to L61 and the amount ends at R74,
    // the same column that the residual values of the buildings use.
    if (const TLRowData* machines = Rij(9)) {
        WriteLine("Machines" + Tab5 + AmountField(machines->GetRestwaardeIn()));
        WriteSpacer();
    }
    if (const TSaldoData* andere = Totaal(2014))
        WriteLine(T("Andere bedrijfsmiddelen", "Other  fixed assets") + Tab5 + AmountField(andere->RestwaardeIn));
    CloseTabSection();
    EndKeepTogether();
}

// Needs at least one filled row, so the title and headings never stand above an empty list.
void TkxPrtOpg::ReinvestmentReserveSpecification()
{
    if (!WinstData || !WinstData->GetWHerInv().HasFilledRows())
        return;
    const THerInvList& lijst = WinstData->GetWHerInv();
    BeginKeepTogether();
    AanvullendeTitel("Specificatie herinvesteringsreserve", "Reinvestment reserve specifications", true);
    // The first stop is R32, so two tabs after the description reach L33, where the year starts.
    // Three more tabs in the heading lead to R60 for the book profit, and two each to R74 and R87.
    OpenTabSection(TabTemplate("R32 L33 R46 L47 R60 L61 R74 L75 R87"));
    WriteLine(T("Omschrijving", "Descriptions") + Tab2 + T("Jaar verv.", "Year sold") + Tab3 +
              T("Boekwinst", "Book profit") + Tab2 + T("Afschrijving", "Depreciation") + Tab2 +
              T("Boekwaarde", "Book value"));
    WriteSpacer();
    for (int i = 0; i < lijst.Count(); ++i) {
        const THerInvAfsc& r = *lijst.GetAfsc(i);
        if (r.IsEmpty())
            continue;
        // The depreciation is a percentage in plain text, without the tab that an amount brings
        // along. It therefore takes two tabs after the book profit to get from R60 past L61 to
        // R74, where the other columns need one.
        WriteLine(RtfEscape(English ? r.EngOmsch : r.Omsch) + Tab2 + RtfEscape(r.JaarVreemd) + Tab2 +
                  StyledAmount(r.BoekWinst) + Tab1 + Tab1 + FloatToStrKomma(r.AfscPerc, 2, 2) + "%" + Tab1 +
                  StyledAmount(r.BoekWaard));
        WriteSpacer();
    }
    CloseTabSection();
    EndKeepTogether();
}

// Writes into the tab section that ProvisionsSpecification has opened. The row description,
// without its first word, serves as the heading of the block; the column titles end at R60, R74
// and R87, where ProvisionItems puts its amounts.
void TkxPrtOpg::ProvisionHead(const TLRowData& row)
{
    WriteSpacer();
    WriteLine(FormatText(RtfEscape(TextAfterFirstBlank(Trim(English ? row.EngOmschrijving : row.Omschrijving))), "b"));
    WriteLine(T("Omschrijving", "Descriptions") + Tab2 + T("Dotatie", "Dotation") + Tab2 +
              T("Onttrekking", "Withdrawal") + Tab2 + T("Fiscaal dit jaar", "Fiscal this year"));
}

// Prints the addition, the withdrawal and the fiscal value per item and skips empty items. It
// writes no heading, so the items of fiscal unity members continue the list of the row printed
// before them.
void TkxPrtOpg::ProvisionItems(const TLRowData& row)
{
    for (int i = 0; i < row.Count(); ++i) {
        const TWinstItem& item = *row.GetItem(i);
        if (item.IsEmpty())
            continue;
        WriteLine(RtfEscape(Trim(item.Omsch)) + Tab1 + StyledAmount(item.GetToename()) + Tab1 +
                  StyledAmount(item.GetAfname()) + Tab1 + StyledAmount(item.GetFiscaal()));
    }
}

// The row found by Rij decides on the whole block: when it is absent or its fiscal value is 0,
// nothing is printed, the items of the members included.
void TkxPrtOpg::VoorzieningBlok(int number)
{
    const TLRowData* rij = Rij(number);
    if (!rij || rij->GetFiscaal() == 0)
        return;
    ProvisionHead(*rij);
    ProvisionItems(*rij);
    if (WinstData->IsFiscaleEenheid()) {
        // The items of the members that are still in the fiscal unity at the year end, each member's row
        // reporting its own values while it is printed.
        for (int i = 0; i < WinstData->SlaveCount(); ++i) {
            const TLWinstSlave* lid = WinstData->GetSlave(i);
            if (!lid || !lid->IsMemberAtYearEnd())
                continue;
            TLRowData* lidRij = lid->GetRowDataByNr(number);
            if (!lidRij)
                continue;
            // The guard must come before the test below, since the getters have to report the
            // member's own values there as well. It ends with this pass of the loop, after the
            // items are printed, and also when printing throws.
            const TEigenWaarden eigen(*lidRij);
            // For a member the previous year counts too, so a provision that went from 500 to 0
            // during the year still shows its items.
            if (lidRij->GetFiscaal() != 0 || lidRij->GetFiscaalVJ() != 0)
                ProvisionItems(*lidRij);
        }
    }
    WriteSpacer();
}

// Opens the one tab section that the blocks write into, so VoorzieningBlok cannot be called on its
// own without such a section.
void TkxPrtOpg::ProvisionsSpecification()
{
    if (!HasProvisionFigures())
        return;
    BeginKeepTogether();
    AanvullendeTitel("Specificaties bij voorzieningen", "Specifications of provisions", true);
    OpenTabSection(TabTemplate(kBedragKolommen));
    VoorzieningBlok(41);
    // Rows 45 and 46 are tried when total 1022 exists and is not 0. Each block then still applies
    // its own test, so one of the two can appear without the other.
    if (const TSaldoData* totaal = Totaal(1022); totaal && totaal->Fiscaal != 0) {
        VoorzieningBlok(45);
        VoorzieningBlok(46);
    }
    CloseTabSection();
    EndKeepTogether();
}

void TkxPrtOpg::VatSpecification()
{
    if (!WinstData || WinstData->Master().BtwSpec.IsEmpty())
        return;
    const TBtwSchuldSpec& btw = WinstData->Master().BtwSpec;
    BeginKeepTogether();
    AanvullendeTitel("Specificatie omzetbelasting", "VAT specification", true);
    OpenTabSection(TabTemplate("L73 R87 L88 R95"));
    WriteSpacer();
    // Once the specification is not empty, the five lines are printed in this order, with no test
    // on the separate amounts. A new line needs just an entry here.
    const struct {
        const char *nl, *en;
        long double waarde;
    } rijen[] = {
        {"Schuld omzetbelasting per einde boekjaar", "Value added tax payable at the end of the book year", btw.Schuld},
        {"Vordering omzetbelasting per einde boekjaar", "Value added tax receivable at the end of the book year",
         btw.Vordering},
        {"Schuld of vordering (-/-) betrekking hebbend op vorig boekjaar",
         "VAT payable or receivable (-/-) of previous book year", btw.OBBoekjaarMinus1},
        {"Schuld of vordering (-/-) betrekking hebbend op oudere boekjaren",
         "VAT payable or receivable (-/-) of the book years before", btw.OBOudereBoekjaren},
        {"Schuld of vordering (-/-) betrekking hebbend op dit boekjaar", "VAT payable or receivable (-/-) for this year",
         btw.OBBoekjaar},
    };
    for (const auto& r : rijen) {
        WriteLine(T(r.nl, r.en) + Tab1 + AmountField(r.waarde));
        WriteSpacer();
    }
    CloseTabSection();
    EndKeepTogether();
}

// Puts the answer on the first line, at L58, and the remainder of a long question on the line
// below it. Callers split the question themselves; an empty second part writes no line, so no
// blank line appears between question and spacer.
void TkxPrtOpg::LandbouwVraag(const std::string& tekst, bool antwoord, const std::string& tweede)
{
    WriteLine(tekst + Tab3 + JaNeeText(antwoord));
    if (!tweede.empty())
        WriteLine(tweede);
    WriteSpacer();
}

void TkxPrtOpg::AgricultureQuestions()
{
    if (!WinstData || !IsJa(WinstData->GetLandbouw().jnAGR))
        return;
    const TLandbouw& l = WinstData->GetLandbouw();
    BeginKeepTogether();
    AanvullendeTitel("Agrarische onderneming", "Agricultural enterprise", true);
    // Answers start at L58 after three tabs. Amounts go to R73: the deviation list and the prices
    // tab to L58 first, and the amount field covers the last step.
    OpenTabSection(TabTemplate("L1 R57 L58 R73"));
    WriteLine(Translate("Naam van de onderneming:  ", "Name of the enterprise:  ") + RtfEscape(l.NaamOnderneming));
    WriteSpacer();
    // The check at the top has already established this answer, so the line always reads yes here.
    LandbouwVraag(T("Bent u een agrarisch ondernemer of een agrarisch gerelateerde",
                    "Are you an agricultural entrepreneur or engaged in activities related"),
                  IsJa(l.jnAGR), T("ondernemer?", "to an agricultural business?"));
    WriteLine(T("Aard onderneming: ", "Nature of the business: ") + RtfEscape(l.ArdTekst));
    WriteSpacer();
    LandbouwVraag(T("Bent u bij de vaststelling van het resultaat afgeweken van de landelijke",
                    "Have you deviated from the national agricultural standards when"),
                  l.jnALT, T("landbouwnormen?", "determining your result?"));
    // The accented letters are single-byte hex escapes. Such an escape takes in every hex digit
    // that follows it, so a text where a letter from a to f comes directly after one has to be
    // split into two literals.
    LandbouwVraag(T("Ligt een deel van de door u in de landbouwonderneming gebruikte gronden",
                    "Is any part of the land that you use for agriculture purpose"),
                  IsJa(l.IsInBelgieDuits), T("op het grondgebied van Belgi\xEB of Duitsland?", "located in Belgium or Germany?"));
    LandbouwVraag(T("Hebt u in dit boekjaar grond, erf en/of ondergrond van opstallen vervreemd?",
                    "Have you disposed of any land, lot and/or parcel of land during this book year?"),
                  l.jnAVG, "");
    // Follow-up questions appear after a yes to the disposal of land. The question about
    // demolished buildings goes one level deeper and also needs a "j" for the sale to farmers.
    if (l.jnAVG) {
        LandbouwVraag(T("Was u huurder op pachter van de vervreemde grond op het moment",
                        "Have you disposed of any land which was, prior to the "),
                      IsJa(l.jnVervreemdOnrZaken),
                      T("dat u er eigenaar van werd?", "acquistion of the ownership, held on lease?"));
        LandbouwVraag(T("Hebt u op de vervreemde grond een vervangingsreserve of een",
                        "Have you disposed of any land for which an amortization "),
                      IsJa(l.jnVervreemdOnrZakenAfbFiscRes),
                      T("herinvesteringsreserve afgeboekt?", "of the reinvestment reserve upon purchase was applied?"));
        LandbouwVraag(T("Als u grond hebt vervreemd, is de grond uitsluitend vervreemd",
                        "If land has been disposed, was the land exclusively acquired by"),
                      IsJa(l.IsVervreemdAanBoer),
                      T("aan \xE9\xE9n of meer agrari\xEBrs?", "one or several agricultural companies of farmers?"));
        if (l.IsVervreemdAanBoer == "j")
            LandbouwVraag(T("Zo ja, zijn er in verband met deze vervreemding(en) aan een",
                            "If so, have any buildings erected to the land been removed"),
                          IsJa(l.IsStallGesloop),
                          T("agrari\xEBr opstallen gesloopt? ", "with respect to the disposal?"));
    }
    WriteSpacer();
    // The list of deviations depends on the same answer that was printed above for the
    // agricultural standards; entries left in ALTList after a no are not shown.
    if (l.jnALT) {
        WriteLine(FormatText(T("Afwijking landbouwnormen toegepast", "Deviation in agricultural standards"), "b"));
        WriteSpacer();
        for (int i = 0; i < l.ALTList.Count(); ++i) {
            const TOmschBedrag& r = *l.ALTList.GetRij(i);
            if (r.IsEmpty())
                continue;
            WriteLine(Tab1 + RtfEscape(r.Omsch) + Tab2 + StyledAmount(r.Bedrag));
            WriteSpacer();
        }
        WriteSpacer();
    }
    WriteLine(FormatText(T("Gegevens vervreemding grond", "Land disposed of"), "b"));
    WriteSpacer();
    for (int i = 0; i < l.AVGList.Count(); ++i) {
        const TKadasRec& p = *l.AVGList.GetPerceel(i);
        // A parcel is printed when it has data and its Verzend field is exactly "j"; other parcels
        // stay in the list but do not reach the document.
        if (p.IsEmpty() || p.Verzend != "j")
            continue;
        WriteLine(Tab1 + T("Kadastrale gegevens gemeente", "Municipal cadastral information") + Tab3 + RtfEscape(p.Perceel));
        WriteLine(Tab1 + T("Kadastrale gegevens sectie en nummer", "Cadastral data and section number") + Tab3 +
                  RtfEscape(p.Sectie));
        WriteLine(Tab1 + T("Kadastrale maat", "Cadastral size") + Tab3 + RtfEscape(p.Maat));
        WriteLine(Tab1 + T("Datum vervreemding", "Date of disposal") + Tab3 + RtfEscape(DatumMetStreepjes(p.DatumKoop)));
        // Without a sale price the purchase price stands in, with a book value of zero.
        WriteLine(Tab1 + T("Verkoopprijs", "Price of sale") + Tab2 + StyledAmount(p.Prijs()));
        WriteLine(Tab1 + T("Boekwaarde vervreemd perceel", "Book value alienated land") + Tab2 +
                  StyledAmount(p.BoekwaardeVervreemding()));
        WriteSpacer();
    }
    CloseTabSection();
    EndKeepTogether();
}

// Builds assets, stocks, income and depreciation as one tab section. Fixed headings are written
// regardless, while the lines below them depend on the rows that exist.
void TkxPrtOpg::AgricultureFigures()
{
    if (!WinstData || WinstData->Master().Landbouw.jnAGR != "j")
        return;
    // Writes one line and reports whether the row existed, so that callers add spacing after
    // printed lines alone. The tabs argument must bring the fiscal value to L75, whatever columns
    // precede it: three tabs after a cost, one after cost and residual value, five after the bare
    // label. The amount then ends at R87 and the previous year at R100.
    auto rij = [this](int nummer, const char* nl, const char* en, bool kosten, bool rest, const std::string& tabs,
                      bool vorigJaar) {
        const TLRowData* r = Rij(nummer);
        if (!r)
            return false;
        std::string regel = T(nl, en);
        if (kosten)
            regel += Tab1 + AmountField(r->GetKostenIn());
        if (rest)
            regel += Tab1 + AmountField(r->GetRestwaardeIn());
        regel += tabs + AmountField(r->GetFiscaal());
        if (vorigJaar)
            regel += Tab1 + AmountField(r->GetFiscaalVJ());
        WriteLine(regel);
        return true;
    };
    BeginKeepTogether();
    OpenTabSection(TabTemplate(kBedragKolommen));
    WriteEmptyLine();
    WriteLine(FormatText(T("ACTIVA", "ASSETS"), "b") + Tab6 +
              FormatText(T("Einde jaar", "End of year") + Tab2 + T("Begin jaar", "Start book year"), "s1"));
    WriteLine(FormatText(T("Immateri\xEBle vaste activa", "Intangible fixed assets"), "b") + Tab1 +
              FormatText(T("Kosten voortbrenging", "Costs of production"), "s1"));
    if (rij(440, "Productierechten", "Production rights", true, false, Tab3, true))
        WriteSpacer();
    WriteLine(FormatText(T("Materi\xEBle vaste activa", "Tangible fixed assets"), "b") + Tab1 +
              FormatText(T("Kosten aanschaf", "Costs of acquisition") + Tab2 + T("Restwaarde", "Residual value"), "s1"));
    // The tuple deduces plain character pointers from the literals, so entries with texts of
    // different lengths have the same type and can share one list.
    for (const auto& [nummer, nl, en] : {std::tuple{420, "Dieren", "Animals"},
                                         std::tuple{421, "Plantgoed, pootgoed en boomopstanden", "Plants, crops and trees"},
                                         std::tuple{422, "Overige activa landbouw", "Other agricultural assets"}}) {
        if (rij(nummer, nl, en, true, true, Tab1, true))
            WriteSpacer();
    }
    WriteLine(FormatText(T("Voorraden", "Stocks"), "b"));
    const std::tuple<int, const char*, const char*> voorraden[] = {
        {423, "Voorraad dieren", "Inventory of animals"},
        {424, "Bloembollenkraam", "Bulb stand"},
        {425, "Champignons", "Mushrooms"},
        {426, "Veldinventaris", "Field inventory"},
        {427, "Overige agrarische voorraden", "Other agricultural inventory"},
    };
    for (const auto& [nummer, nl, en] : voorraden) {
        if (!rij(nummer, nl, en, false, false, Tab5, true))
            continue;
        // Row 427 closes the stocks and gets an empty line before the profit section. Keep it last
        // in the table when adding rows, or the wider gap falls in the middle.
        if (nummer == 427)
            WriteEmptyLine();
        else
            WriteSpacer();
    }
    WriteLine(FormatText(T("VERLIES- EN WINSTREKENING", "COMPUTATION OF PROFIT"), "b") + Tab6 +
              FormatText(T("Dit jaar", "This year"), "s1"));
    WriteSpacer();
    WriteLine(FormatText(T("Opbrengsten", "Operating income"), "b"));
    // Income has no column for the previous year, in line with the single heading for this year;
    // five tabs again bring the amount to R87.
    for (const auto& [nummer, nl, en] :
         {std::tuple{435, "Subsidie agrarisch natuurbeheer", "Grant for agricultural conservation of nature"},
          std::tuple{436, "Werk voor derden", "Contracted work"}, std::tuple{437, "Voergeld", "Feeding money"}}) {
        if (rij(nummer, nl, en, false, false, Tab5, false))
            WriteSpacer();
    }
    WriteLine(FormatText(T("Afschrijvingen", "Depreciation"), "b"));
    // The same label as asset row 440, but this row holds the depreciation. It is the last line of
    // the block, so the result is ignored and no spacing follows.
    rij(430, "Productierechten", "Production rights", false, false, Tab5, false);
    CloseTabSection();
    EndKeepTogether();
}

} // namespace halvorin

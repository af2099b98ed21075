// The extended fiscal balance sheet ("Jaarstuk uitgebreid"): the assets on two pages (fixed assets; stocks,
// receivables, securities, liquid assets and the total) and the equity and liabilities on the third. Every
// figure is a profit row or total of the active package; an absent row prints nothing.

#include "printouts/statement.h"

#include "profit/winst_data.h"

#include <string_view>

namespace halvorin {

namespace {

// Prints the fiscal balance sheet group by group from fixed row numbers and total keys, with
// labels in two languages. A group writes its heading, opens a tab section, writes column heads
// and rows, and in most cases ends with a total before the section is closed. Asset rows go
// through IndelingRij, whose layout must suit the open tab section; equity and liability rows go
// through ProfitRowTwoYears and TwoYearTotal. Totals are looked up by key and not added up from
// the printed rows, so a row left out of a list changes no total.
struct TLabel {
    int Rij;
    const char* Nl;
    const char* En;
};

// Each asset table pairs a template with row layouts: kT1 goes with L3 and L4, kT2 with L2 and LC,
// kT3 and kT4 with L2. Changing the stops of one means checking the tab counts in IndelingRij, in
// ActivaStreep and in the head lines.
const char* const kT0 = "L0 R100";
const char* const kT1 = "L47 R60 L61 R74 L75 R87 L88 R100";
const char* const kT2 = "L4 L61 R74 L75 R87 L88 R100 L101";
const char* const kT3 = "L4 L47 R60 L75 R87 L88 R100 L101";
const char* const kT4 = "L4 L45 R58 L75 R87 L88 R100 L101";
const char* const kT5 = "L4 L75 R87 L88 R100 L101";
// All the equity and liability tables share this one, with stops for two book values and none for
// a cost or nominal amount.
const char* const kPassiva = "L4 R73 L75 R87 L88 R100 L101";

} // namespace

std::string TkxPrtOpg::TextAfterDotBlank(const std::string& text)
{
    // The cut is at the first dot followed by a blank: "420. Land" gives "Land", and "a. b. c"
    // gives "b. c". Text without that pair comes back whole, and text that ends in it gives an
    // empty string.
    const std::size_t p = text.find(". ");
    return p == std::string::npos ? text : text.substr(p + 2);
}

bool TkxPrtOpg::AgrarischeOnderneming() const
{
    // Without WinstData the answer is false, and the agricultural rows 440 and 420 to 427 are then
    // left out.
    return WinstData && WinstData->GetLandbouw().HasAardOnderneming();
}

// Writes one asset row and tells whether it did. An absent row gives false with nothing written,
// which callers use to leave out the spacer or the second label line that belongs to it.
bool TkxPrtOpg::IndelingRij(TIndeling indeling, int number, const std::string& label)
{
    const TLRowData* rij = Rij(number);
    if (!rij)
        return false;
    std::string regel = label + Tab1;
    // The layouts differ only in what stands before the two book values. L2 has tabs alone, LC one
    // cost amount, L4 cost and residual value, and L3 two extra tabs and then the cost. L3 and L4
    // share template kT1, and the extra tabs move the single cost of L3 to the place where L4 has
    // its residual value.
    switch (indeling) {
    case TIndeling::L2: regel += Tab1 + Tab1; break;
    case TIndeling::L3: regel += Tab2 + AmountField(rij->GetKostenIn()) + Tab1; break;
    case TIndeling::L4:
        regel += AmountField(rij->GetKostenIn()) + Tab1 + AmountField(rij->GetRestwaardeIn()) + Tab1;
        break;
    case TIndeling::LC: regel += AmountField(rij->GetKostenIn()) + Tab1; break;
    }
    // Every layout ends with the same pair, this year's fiscal value and then last year's, in the
    // order of the head lines "einde boekjaar" and "begin boekjaar".
    WriteLine(regel + AmountField(rij->GetFiscaal()) + Tab1 + AmountField(rij->GetFiscaalVJ()));
    return true;
}

void TkxPrtOpg::ActivaStreep()
{
    // The five tabs are the same for every asset table, so the rule has to be written while the
    // tab section of the group is still open.
    WriteLine(Tab5 + TotalRule() + " +" + Tab1 + TotalRule() + " +");
}

// The tabs argument has to fit the open tab section: callers pass Tab5 under kT1, Tab3 under kT2
// and kT3, and Tab1 under kT5. Without a total for the key no line is written.
void TkxPrtOpg::ActivaTotaal(int key, const std::string& label, const std::string& tabs)
{
    const TSaldoData* totaal = Totaal(key);
    if (totaal)
        WriteLine(label + tabs + AmountField(totaal->Fiscaal) + Tab1 + AmountField(totaal->FiscaalVJ));
}

void TkxPrtOpg::ExtendedFixedAssets()
{
    // The rows of a group; a spacer between two rows that print, none after the last.
    auto groep = [this](TIndeling indeling, const std::vector<TLabel>& rijen) {
        bool eerder = false;
        for (const TLabel& r : rijen) {
            // The row is looked up before the spacer is written, because IndelingRij would report
            // an absent row too late. With rows 4 and 2 present and 1 absent, the output is row 4,
            // one spacer, row 2.
            if (!Rij(r.Rij))
                continue;
            if (eerder)
                WriteSpacer();
            eerder = IndelingRij(indeling, r.Rij, T(r.Nl, r.En));
        }
    };

    // The title has its own one-line tab section, closed before the first group opens its table.
    OpenTabSection(TabTemplate(kT0));
    WriteLine(FormatText(Translate("Fiscale vermogensopstelling: activa", " Fiscal balance sheet: assets") + Tab1,
                         Heading1Codes));
    CloseTabSection();

    SectionHeading(T("Immateri\xEBle vaste activa", "Intangible fixed assets"));
    OpenTabSection(TabTemplate(kT1));
    // Four tabs stand before the cost head, where the tangible table has its residual value head,
    // in line with the shift that L3 gives the cost.
    WriteLine(FormatText(Tab2 + Tab2 + T("Kosten aanschaf/", "Costs of acquisition") + Tab2 + T("Boekwaarde", "Book value") +
                             Tab2 + T("Boekwaarde", "Book value"),
                         "s1"));
    WriteLine(FormatText(Tab2 + Tab2 + T("voortbrenging", "and production") + Tab2 + T("einde boekjaar", "end book year") +
                             Tab2 + T("begin boekjaar", "start book year"),
                         "s1"));
    // The list order is the print order, so goodwill (row 4) comes first. The list is a vector
    // because one row depends on the kind of business.
    std::vector<TLabel> immaterieel = {
        {4, "Goodwill", "Goodwill, only purchased not self-made goodwill"},
        {1, "Kosten van oprichting en van uitgifte van aandelen", "Cost of incorporation and issuance of shares"},
        {2, "Kosten van onderzoek en ontwikkeling", "Cost of research and development"},
        {3, "Concessies, vergunningen en intellectuele eigendom", "Concessions, licenses and intellectual property"},
        {5, "Vooruitbetaald op immateri\xEBle vaste activa", "Prepayment on intangible fixed assets"},
    };
    if (AgrarischeOnderneming())
        immaterieel.push_back({440, "Productierechten (voor agrari\xEBrs)", "Production rights (agriculture)"});
    // Added after the condition so that the "other" row stays last, whether or not row 440 was put
    // in before it.
    immaterieel.push_back({6, "Overige immateri\xEBle vaste activa", "Other intangible fixed assets"});
    groep(TIndeling::L3, immaterieel);
    ActivaStreep();
    ActivaTotaal(1001, T("Totaal immateri\xEBle vaste activa", "Total intangible fixed assets"), Tab5);
    CloseTabSection();
    WriteEmptyLine();

    SectionHeading(T("Materi\xEBle vaste activa", "Tangible fixed assets"));
    OpenTabSection(TabTemplate(kT1));
    // These heads name four amount columns, cost, residual value and two book values, which is
    // what layout L4 fills.
    WriteLine(FormatText(Tab2 + T("Kosten aanschaf/", "Costs of acquisition") + Tab2 + T("Restwaarde", "Residual value") +
                             Tab2 + T("Boekwaarde", "Book value") + Tab2 + T("Boekwaarde", "Book value"),
                         "s1"));
    WriteLine(FormatText(Tab2 + T("voortbrenging", "and production") + Tab2 + " " + Tab2 +
                             T("einde boekjaar", "end book year") + Tab2 + T("begin boekjaar", "start book year"),
                         "s1"));
    // The buildings, each with a spacer behind it; a second label line stands under its row.
    const struct {
        int rij;
        // The second pair of texts is the continuation of a long label, null when the label fits
        // on one line. In row 446 the Dutch literal is broken after \xED because a hex escape
        // takes in every hex digit that follows, and the "e" of "et" is one.
        const char *nl, *en, *nl2, *en2;
    } gebouwen[] = {
        {442, "Willekeurig af te schrijven milieu-bedrijfsmiddelen",
         "\x91Green assets\x92 that can be depreciated at will (article", "(3.31-1 IB 2001)", "3.31 paragraph 1 PITA)"},
        {444, "Bedrijfsgebouwen in eigen gebruik waarop wordt afgeschreven", "Buildings in own use that are depreciated",
         nullptr, nullptr},
        {445, "Bedrijfsgebouwen die ter beschikking zijn gesteld", "Buildings that are in use by others that are",
         "waarop wordt afgeschreven", "depreciated"},
        {446, "Bedrijfsgebouwen waarop n\xED" "et wordt afgeschreven", "Buildings that are not depreciated", nullptr,
         nullptr},
    };
    for (const auto& g : gebouwen) {
        // An absent building skips its continuation line and its spacer as well, so nothing of it
        // remains on the page.
        if (!IndelingRij(TIndeling::L4, g.rij, T(g.nl, g.en)))
            continue;
        // In the table nl2 and en2 are either both set or both null, so testing one of them is
        // enough. Keep that when adding a building.
        if (g.nl2)
            WriteLine(T(g.nl2, g.en2));
        WriteSpacer();
    }
    // Starts at false because each building has already left a spacer behind it; starting at true
    // would put two spacers before the first of these rows.
    bool eerder = false;
    for (const TLabel& r : std::initializer_list<TLabel>{
             {8, "Bedrijfsterreinen", "Land"},
             {9, "Machines en installaties", "Machinery and equipment"},
             {10, "Inventaris", "Inventory"},
             {11, "Auto's en overige transportmiddelen", "Cars and other means of transport"},
             {12, "Vaste bedrijfsmiddelen in uitvoering en", "Fixed assets in progress, prepaid"},
             {13, "Overige materi\xEBle vaste activa", "Other tangible fixed assets"}}) {
        if (!Rij(r.Rij))
            continue;
        if (eerder)
            WriteSpacer();
        eerder = IndelingRij(TIndeling::L4, r.Rij, T(r.Nl, r.En));
        // The label of row 12 runs on over a second line, written after the row because the
        // amounts stand on the first. The lookup above has made sure that the row was printed.
        if (r.Rij == 12)
            WriteLine(T("vooruitbetaald op materi\xEBle vaste activa", "on tangible fixed assets"));
    }
    if (AgrarischeOnderneming()) {
        // Sets the agricultural rows apart from the row above, since the loop before it leaves no
        // spacer after its last row.
        WriteSpacer();
        for (const int nummer : {420, 421, 422}) {
            const TLRowData* rij = Rij(nummer);
            if (!rij)
                continue;
            // The label comes from the row itself in the chosen language, without the part up to
            // the first dot and blank, unlike the fixed labels of the other rows.
            IndelingRij(TIndeling::L4, nummer, TextAfterDotBlank(English ? rij->EngOmschrijving : rij->Omschrijving));
            // Row 422 closes the list, and the rule follows it without a spacer.
            if (nummer != 422)
                WriteSpacer();
        }
    }
    ActivaStreep();
    ActivaTotaal(1002, T("Totaal materi\xEBle vaste activa", "Total tangible fixed assets"), Tab5);
    WriteEmptyLine();
    WriteLine(FormatText(Tab2 + T("Bodemwaarde", "Minimum fiscal value"), "s1"));
    // These two rows were printed above with their book values and are fetched again for the
    // minimum value. Their lines here are written in any case: an absent row shows the amount 0,
    // so the null tests below are needed.
    const TLRowData* eigen = Rij(444);
    const TLRowData* derden = Rij(445);
    WriteLine(T("Bedrijfsgebouwen in eigen gebruik waarop wordt afgeschreven", "Buildings in own use that are depreciated") +
              Tab1 + AmountField(eigen ? eigen->GetBodemwaardeIn() : 0));
    WriteSpacer();
    WriteLine(T("Bedrijfsgebouwen die ter beschikking zijn gesteld", "Buildings that are in use by others that are") +
              Tab1 + AmountField(derden ? derden->GetBodemwaardeIn() : 0));
    // The continuation of the label comes after the line with the amount, as it does for row 445
    // in the table above.
    WriteLine(T("waarop wordt afgeschreven", "depreciated"));
    CloseTabSection();
    WriteEmptyLine();

    SectionHeading(T("Financi\xEBle vaste activa", "Financial fixed assets"));
    OpenTabSection(TabTemplate(kT2));
    // The column heads are written out for each language, but the number of tabs is the same in
    // both. A change to one pair of lines has to be made in the other.
    if (English) {
        WriteLine(FormatText(Tab3 + "Sacrificed" + Tab2 + "Book value" + Tab2 + "Book value", "s1"));
        WriteLine(FormatText(Tab3 + "amount" + Tab2 + "end " + "book year" + Tab2 + "start " + "book year", "s1"));
    } else {
        WriteLine(FormatText(Tab3 + "Opgeofferd bedrag/" + Tab2 + "Boekwaarde" + Tab2 + "Boekwaarde", "s1"));
        WriteLine(FormatText(Tab3 + "nominale waarde" + Tab2 + "einde " + "boekjaar" + Tab2 + "begin " + "boekjaar", "s1"));
    }
    // The flag from the tangible assets is used again and has to be cleared, or this table would
    // begin with a spacer.
    eerder = false;
    // The layout goes with each row here: participations (14 and 15) leave the nominal value
    // column blank with L2, and the receivables and other assets fill it with LC. Both layouts
    // bring the book values to the same columns.
    for (const auto& [indeling, r] : std::initializer_list<std::pair<TIndeling, TLabel>>{
             {TIndeling::L2, {14, "Deelnemingen binnenland", "Domestic participations"}},
             {TIndeling::L2, {15, "Deelnemingen buitenland", "Foreign participations"}},
             {TIndeling::LC, {16, "Langlopende vorderingen op groepsmaatschappijen", "Group receivables"}},
             {TIndeling::LC, {18, "Langlopende vorderingen op participanten en deelnemingen",
                              "Receivables on participants and participations"}},
             {TIndeling::LC, {19, "Overige vorderingen", "Other receivables"}},
             {TIndeling::LC, {20, "Overige financi\xEBle vaste activa", "Other financial fixed assets"}}}) {
        if (!Rij(r.Rij))
            continue;
        if (eerder)
            WriteSpacer();
        eerder = IndelingRij(indeling, r.Rij, T(r.Nl, r.En));
    }
    ActivaStreep();
    ActivaTotaal(1003, T("Totaal financi\xEBle vaste activa", "Total financial fixed assets"), Tab3);
    CloseTabSection();
}

void TkxPrtOpg::ExtendedCurrentAssets()
{
    // Unlike the helper of the fixed assets, this one takes a layout for each row, because the
    // receivables mix L2 and LC in one table.
    auto groep = [this](const std::vector<std::pair<TIndeling, TLabel>>& rijen) {
        bool eerder = false;
        for (const auto& [indeling, r] : rijen) {
            if (!Rij(r.Rij))
                continue;
            if (eerder)
                WriteSpacer();
            eerder = IndelingRij(indeling, r.Rij, T(r.Nl, r.En));
        }
    };
    // Writes the two head lines over the book values. The text in voor goes before both lines and
    // moves them to the right columns: Tab3 and a blank under kT3, Tab1 under kT5.
    auto jaarKoppen = [this](const std::string& voor) {
        WriteLine(FormatText(voor + Tab2 + T("Boekwaarde", "Book value") + Tab2 + T("Boekwaarde", "Book value"), "s1"));
        WriteLine(FormatText(voor + Tab2 + T("einde ", "end ") + T("boekjaar", "book year") + Tab2 +
                                 T("begin ", "start ") + T("boekjaar", "book year"),
                             "s1"));
    };

    SectionHeading(T(" Voorraden", " Stocks"));
    OpenTabSection(TabTemplate(kT3));
    WriteSpacer();
    jaarKoppen(Tab3 + " ");
    // Stocks show book values only, so every row takes L2, which puts tabs where other layouts
    // have a cost amount.
    groep({{TIndeling::L2, {21, "Grond- en hulpstoffen", "Raw/accessory materials"}},
           {TIndeling::L2, {22, "Onderhanden werk", "Work in progress"}},
           {TIndeling::L2, {23, "Gereed product en handelsgoederen", "Finished & trade goods"}},
           {TIndeling::L2, {24, "Vooruitbetaald op voorraden", "Prepaid on stock"}}});
    if (AgrarischeOnderneming()) {
        WriteSpacer();
        // Rows 423 to 427 are consecutive, so a plain count does here. Absent numbers are skipped,
        // and row 427 gets no spacer because the rule comes next.
        for (int nummer = 423; nummer <= 427; ++nummer) {
            const TLRowData* rij = Rij(nummer);
            if (!rij)
                continue;
            IndelingRij(TIndeling::L2, nummer, TextAfterDotBlank(English ? rij->EngOmschrijving : rij->Omschrijving));
            if (nummer != 427)
                WriteSpacer();
        }
    }
    ActivaStreep();
    ActivaTotaal(1004, T("Totaal voorraden", "Total stock"), Tab3);
    CloseTabSection();
    WriteEmptyLine();

    SectionHeading(T(" Vorderingen ", " Receivables"));
    OpenTabSection(TabTemplate(kT2));
    WriteLine(FormatText(Tab3 + T("Nominale waarde", "Nominal value") + Tab2 + T("Boekwaarde", "Book value") + Tab2 +
                             T("Boekwaarde", "Book value"),
                         "s1"));
    WriteLine(FormatText(Tab3 + T("einde ", "end ") + T("boekjaar", "book year") + Tab2 + T("einde ", "end ") +
                             T("boekjaar", "book year") + Tab2 + T("begin ", "start ") + T("boekjaar", "book year"),
                         "s1"));
    // Row 25 is the only receivable without a nominal value, hence L2; the others fill the first
    // amount column through LC.
    groep({{TIndeling::L2, {25, "Vordering omzetbelasting", "Value added tax receivables"}},
           {TIndeling::LC, {26, "Vorderingen op handelsdebiteuren", "Receivables trade debtors"}},
           {TIndeling::LC, {27, "Kortlopende vorderingen op groepsmaatschappijen", "Short term group receivables"}},
           {TIndeling::LC, {28, "Kortlopende vorderingen op participanten en deelnemingen",
                            "Short term receivables on participants and participations"}},
           {TIndeling::LC, {30, "Overlopende activa", "Transitory assets"}},
           {TIndeling::LC, {31, "Vorderingen vennootschapsbelasting", "Corporate income tax receivables"}},
           {TIndeling::LC, {32, "Overige vorderingen", "Other receivables"}}});
    ActivaStreep();
    ActivaTotaal(1005, T("Totaal vorderingen", "Total receivables"), Tab3);
    CloseTabSection();
    WriteEmptyLine();

    SectionHeading(T(" Effecten", " Securities"));
    OpenTabSection(TabTemplate(kT4));
    WriteLine(FormatText(Tab3 + Tab2 + T("Boekwaarde", "Book value") + Tab2 + T("Boekwaarde", "Book value"), "s1"));
    WriteLine(FormatText(Tab5 + T("einde ", "end ") + T("boekjaar", "book year") + Tab2 + T("begin ", "start ") +
                             T("boekjaar", "book year"),
                         "s1"));
    // This group has a single row, so it has neither rule nor total, and the result of IndelingRij
    // is not needed.
    IndelingRij(TIndeling::L2, 33, T("Effecten ", "Securities"));
    CloseTabSection();
    WriteEmptyLine();

    SectionHeading(T(" Liquide middelen", " Liquidities"));
    OpenTabSection(TabTemplate(kT3));
    WriteSpacer();
    jaarKoppen(Tab3 + " ");
    groep({{TIndeling::L2, {34, "Banktegoeden", "Bank balances"}},
           {TIndeling::L2, {35, "Overige liquide middelen", "Other liquidities"}}});
    ActivaStreep();
    ActivaTotaal(1007, T("Totaal liquide middelen", "Total liquidities"), Tab3);
    CloseTabSection();
    WriteEmptyLine();

    SectionHeading(T(" Totaal activa", " Total assets"));
    OpenTabSection(TabTemplate(kT5));
    jaarKoppen(Tab1);
    // The grand total is a stored total like the group totals, fetched under key 1063. It stands
    // in a table of its own, with tabs that suit kT5.
    ActivaTotaal(1063, T("Totaal activa", "Total assets"), Tab1);
    CloseTabSection();
    WriteEmptyLine();
    WriteEmptyLine();
}

void TkxPrtOpg::ExtendedEquityAndLiabilities()
{
    // Every group is one two-year table with the same heads.
    auto tabel = [this](const std::string& kop) {
        SectionHeading(kop);
        OpenTabSection(TabTemplate(kPassiva));
        WriteLine(FormatText(Tab4 + T("Boekwaarde", "Book value") + Tab2 + T("Boekwaarde", "Book value"), "s1"));
        WriteLine(FormatText(Tab4 + T("einde ", "end ") + T("boekjaar", "book year") + Tab2 + T("begin ", "start ") +
                                 T("boekjaar", "book year"),
                             "s1"));
    };
    // Rows each with a spacer, the last without when `laatsteZonder` is set.
    auto rijen = [this](const std::vector<TLabel>& lijst, bool laatsteZonder) {
        // The flag depends on the place in the list: for the six long-term debts it is true at i =
        // 5 alone. With laatsteZonder false, as for the equity, it stays false for every row.
        for (std::size_t i = 0; i < lijst.size(); ++i)
            ProfitRowTwoYears(lijst[i].Rij, lijst[i].Nl, laatsteZonder && i + 1 == lijst.size(), lijst[i].En);
    };
    // Ends what tabel began. The total has to come before CloseTabSection because it uses the
    // columns of the open table.
    auto einde = [this](int key, const char* nl, const char* en) {
        TwoYearTotal(key, nl, true, en);
        CloseTabSection();
        WriteEmptyLine();
    };

    Heading(0, T("Fiscale vermogensopstelling: passiva", " Fiscal balance sheet: equity/liabilities"));
    tabel(T(" Fiscaal ondernemingsvermogen", " Fiscal equity"));
    // The rows print in list order, and the spacer after the last one is kept because
    // laatsteZonder is false here; the other groups pass true.
    rijen({{36, "Gestort en opgevraagd kapitaal", "Issued and paid-up share capital"},
           {37, "Informeel kapitaal", "Informal capital"},
           {38, "Agio       ", "Share premium"},
           {39, "Winstreserves", "Retained earnings"},
           {90, "Opwaarderingsreserve", "Revaluation reserve"},
           {91, "Herbeleggingsreserve beleggingsinstellingen", "Reinvestment reserve investment institution"},
           {92, "Afrondingsreserve beleggingsinstellingen", "Rounding reserve investment institution"},
           {93, "Egalisatiereserve", "Cost equalization reserve"},
           {96, "Herinvesteringsreserve", "Reinvestment reserve"},
           {97, "Belaste compartimenteringsreserve", "Taxable partitioning reserve"},
           {98, "Bestedingsreserve", "Re-spending reserve"},
           {99, "Overige reserves", "Other reserves"}},
          false);
    einde(1021, "Fiscaal ondernemingsvermogen", "Total fiscal equity");

    tabel(Translate(" Voorzieningen", " Provisions"));
    // The provisions in the order of the digit text "1234056": digit d is row 40 + d.
    const TLabel voorzieningen[] = {
        {40, "Oudedagsverplichting", "Old-age obligation"},
        {41, "Garantievoorziening", "Guarantee provision"},
        {42, "Lijfrentevoorziening", "Life annuity provision"},
        {43, "Pensioen- en stamrechtvoorziening", "Pension provision etc."},
        {44, "VUT-voorziening", "Early retirement provision"},
        {45, "Milieuvoorziening", "Environmental provision"},
        {46, "Overige voorzieningen", "Other provisions"},
    };
    std::vector<TLabel> volgorde;
    // Each digit is used as an index, so '1' picks entry 1, row 41, and the result is 41, 42, 43,
    // 44, 40, 45, 46. The array must stay in row order from 40 upward: an entry put in between
    // would shift all later picks, and a digit above 6 would read past the end.
    for (const char cijfer : std::string_view("1234056"))
        volgorde.push_back(voorzieningen[cijfer - '0']);
    rijen(volgorde, true);
    einde(1022, "Totaal voorzieningen", "Total provisions");

    tabel(Translate(" Langlopende schulden", " Long term debts"));
    // The list joins two separate runs of row numbers, 49 to 51 and 62 to 64. The numbers in
    // between that are used belong to the short-term debts below.
    rijen({{49, "Converteerbare leningen", "Convertible loans"},
           {50, "Obligaties", "Bonds           "},
           {51, "Schulden aan kredietinstellingen", "Debts to credit institutions"},
           {62, "Langlopende schulden aan groepsmaatschappijen", "Long term group debts"},
           {63, "Langlopende schulden aan participanten en deelnemingen",
            "Long term debts to participants and participations"},
           {64, "Overige langlopende schulden", "Other long term debts"}},
          true);
    einde(1023, "Totaal langlopende schulden", "Total long term debts");

    tabel(Translate(" Kortlopende schulden", " Short term debts"));
    // The order follows the statement and not the row numbers: row 48 stands eighth, after row 55.
    // Sorting the list would change the printed page.
    rijen({{52, "Schulden aan leveranciers en handelskredieten", "Debts to suppliers and trade debts"},
           {59, "Omzetbelasting", "Value added tax payables"},
           {57, "Loonbelasting en premies volksverzekeringen", "Wage tax and social security premiums"},
           {58, "Premies werknemersverzekeringen", "Premiums employee insurance"},
           {53, "Kortlopende schulden aan groepsmaatschappijen", "Short term group debts"},
           {55, "Kortlopende schulden aan participanten en deelnemingen",
            "Short term debts to participants and participations"},
           {48, "Onderhandse leningen", "Debentures"},
           {56, "Vennootschapsbelasting", "Corporate income tax payables"},
           {60, "Overlopende passiva", "Transitory liabilities"},
           {61, "Overige kortlopende schulden", "Other short term debts"}},
          true);
    einde(1024, "Totaal kortlopende schulden", "Total short term debts");

    tabel(T(" Totaal passiva", " Total liabilities"));
    // Called directly and not through einde, which passes true as third argument where this total
    // needs false. The section is therefore closed by hand below.
    TwoYearTotal(1064, "Totaal passiva", false, "Total liabilities");
    CloseTabSection();
    WriteEmptyLine();
}

} // namespace halvorin

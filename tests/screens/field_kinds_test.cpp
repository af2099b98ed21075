// The entry fields of the row dialogs and pages take the kind, decimals, sign and length of the field list (the
// screens' descriptions of their fields, in tests/screens/data/field_list.txt): the table the screens build from
// holds exactly those, every cell built from it carries them, and a percentage or amount with decimals keeps
// what the user typed ("Percent afschrijvingen" 2,5 stays 2,5 and is not rounded to 3).

#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "foundation/str_types.h"
#include "profit/herinv_list.h"
#include "returnmodel/participations.h"
#include "returnmodel/ships_and_private_assets.h"
#include "returnmodel/investment_lists.h"
#include "screens/field_kinds.h"
#include "screens/ui/fixed_data_director_dialog.h"
#include "screens/ui/fixed_data_form.h"
#include "screens/ui/investment_dialog.h"
#include "screens/ui/investments_form.h"
#include "screens/ui/other_specs_form.h"
#include "screens/ui/participation_dialogs.h"
#include "screens/ui/participations_form.h"
#include "screens/ui/shareholder_dialogs.h"

#include <QListWidget>
#include <QTreeWidget>

#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace halvorin::test {
namespace {

using namespace halvorin::testing;

// Holds the table of field kinds against the field list, and the screens against the table.
// LeesVeldenlijst turns the list into a map, which the first test compares with VeldSoorten in
// both directions. The fixture then opens the screens and compares each grid column with the table
// through the field names in the grid's "velden" property. The last tests type figures into cells
// and look at both the stored value and the text shown. They share the return's data and the forms
// made in SetUp, and delete each dialog before opening the next.
struct TLijstVeld {
    TvalType Soort = valExt;
    int Decimalen = 0;
    int Lengte = 0;   // 0: the list names none
};

// The field list: "Record.Field: kind" a line.
std::map<std::string, TLijstVeld> LeesVeldenlijst()
{
    std::map<std::string, TLijstVeld> velden;
    std::ifstream bestand(std::string(TEST_DATA_DIR) + "/field_list.txt");
    // Not fatal, as the function has to return a map; without the file that map is empty and the
    // size check of the first test stops it.
    EXPECT_TRUE(bestand.good()) << "no field list";
    const std::regex regel(R"(^(\S+):\s*(.*)$)");
    const std::regex decimalen(R"((\d+) decimals?)");
    const std::regex lengte(R"((\d+) characters)");
    std::string tekst;
    while (std::getline(bestand, tekst)) {
        std::smatch m;
        // Blank lines, lines starting with # and lines without the "name: kind" form are passed
        // over in silence.
        if (tekst.empty() || tekst[0] == '#' || !std::regex_match(tekst, m, regel))
            continue;
        const std::string soort = m[2];
        const bool positief = soort.find("positive") != std::string::npos;
        TLijstVeld v;
        // Percentage is looked for first and has one kind, whether or not the line also says
        // "positive". The sign matters for integers and amounts alone, and whatever is neither
        // percentage nor integer is an amount.
        if (soort.find("percentage") != std::string::npos)
            v.Soort = valPercExt;
        else if (soort.find("integer") != std::string::npos)
            v.Soort = positief ? valPosInt : valInt;
        else
            v.Soort = positief ? valPosExt : valExt;
        // "2 decimals" gives 2 and "1 decimal" gives 1; a line that names none keeps 0, a whole
        // figure.
        if (std::smatch d; std::regex_search(soort, d, decimalen))
            v.Decimalen = std::stoi(d[1]);
        if (std::smatch l; std::regex_search(soort, l, lengte))
            v.Lengte = std::stoi(l[1]);
        // emplace does not overwrite, so a field listed twice keeps its first kind and is
        // reported.
        EXPECT_TRUE(velden.emplace(m[1], v).second) << "twice in the list: " << m[1];
    }
    return velden;
}

TEST(FieldKinds, TheTableHoldsTheFieldListsKindsDecimalsAndLengths)
{
    const std::map<std::string, TLijstVeld> lijst = LeesVeldenlijst();
    // Stops here when the list is missing or hardly any line was recognised, instead of reporting
    // nearly every field of the table.
    ASSERT_GT(lijst.size(), 50u);
    std::set<std::string> inTabel;
    for (const TVeldAard& v : VeldSoorten()) {
        const std::string naam(v.Veld);
        SCOPED_TRACE(naam);
        EXPECT_TRUE(inTabel.insert(naam).second) << "twice in the table";
        const auto it = lijst.find(naam);
        // Reported and skipped, because there is no list entry to compare with below.
        if (it == lijst.end()) {
            ADD_FAILURE() << "in the table but not in the field list";
            continue;
        }
        EXPECT_EQ(static_cast<int>(v.Soort), static_cast<int>(it->second.Soort));
        EXPECT_EQ(v.Decimalen, it->second.Decimalen);
        // A length is compared when the list names one; otherwise the table may hold any length.
        if (it->second.Lengte > 0) {
            EXPECT_EQ(v.Lengte, it->second.Lengte);
        }
    }
    // The other direction: a field in the list that the table forgot.
    for (const auto& [naam, v] : lijst)
        EXPECT_TRUE(inTabel.count(naam)) << naam << " is in the field list but not in the table";
    // An unknown name throws instead of falling back on a default kind, so a misspelt field name
    // in a screen does not go unnoticed.
    EXPECT_THROW(VeldSoort("THerInvAfsc.Onbekend"), EOnbekendVeld);
}

class FieldKindScreens : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        // The order of making these forms matters for the tests: they reach the other
        // specifications as Naar(2, ...), the participations as Naar(3, ...) and the investments,
        // made later, as Naar(4, ...).
        andere = static_cast<TSubFormOthers*>(
            hoofd->MaakSubForm("Andere specificaties", [](QWidget* o) { return MaakAndereSpecificatiesForm(o); }));
        deel = static_cast<TsubFrmDochters*>(
            hoofd->MaakSubForm("Deelnemingen", [](QWidget* o) { return MaakDeelnemingenForm(o); }));
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave a dialog open. Both are deleted before
        // the base class takes down the rest; deleting a null pointer does nothing.
        if (TSp3Dlg* dialoog = AandeelhouderDialoog())
            delete dialoog;
        delete DeelnemingDialoog();
        ReturnScreens::TearDown();
    }
    // Deelnemingen > Bewerken on the list's first row.
    TSpDeelDlg* BewerkDeelneming()
    {
        if (!Naar(3, 0))
            return nullptr;
        // The row is made current and the click handler called by hand before Bewerken, as a user
        // would first click the row.
        deel->lvDeelneming->setCurrentItem(deel->lvDeelneming->topLevelItem(0));
        deel->ListViewClick();
        deel->Bewerken();
        Verwerk();
        return DeelnemingDialoog();
    }
    // Every cell of the window that names its field: the column takes the table's kind, decimals and length.
    static std::set<std::string> ControleerCellen(QWidget* venster)
    {
        std::set<std::string> gezien;
        for (TKolomGrid* grid : venster->findChildren<TKolomGrid*>()) {
            // A grid without this property gives an empty list and is passed over. Position k in
            // the list belongs to column k, and an empty name marks a column without a field.
            const QStringList velden = grid->property("velden").toStringList();
            for (int k = 0; k < velden.size() && k < grid->KolomCount(); ++k) {
                if (velden[k].isEmpty())
                    continue;
                const std::string naam = velden[k].toStdString();
                SCOPED_TRACE(naam);
                // Throws for a name the table does not hold, so a wrong name in a screen ends the
                // test.
                const TVeldAard& v = VeldSoort(naam);
                const TColObject& kolom = grid->Kolom(k);
                EXPECT_EQ(static_cast<int>(kolom.Validatie()), static_cast<int>(v.Soort));
                EXPECT_EQ(kolom.Decs(), v.Decimalen);
                EXPECT_EQ(kolom.MaxKars(), v.Lengte);
                gezien.insert(naam);
            }
        }
        return gezien;
    }
    // The investments page form, the fifth of the window.
    TsubFrmInvest* MaakInvesteringen()
    {
        return static_cast<TsubFrmInvest*>(
            hoofd->MaakSubForm("Investeringen", [](QWidget* o) { return MaakInvesteringenForm(o); }));
    }
    // The grid of a window whose column names the field.
    static TKolomGrid* CelVan(QWidget* venster, const char* veld, int kolom = 0)
    {
        for (TKolomGrid* grid : venster->findChildren<TKolomGrid*>())
            if (grid->property("velden").toStringList().value(kolom) == QLatin1String(veld) && grid->isVisible())
                return grid;
        return nullptr;
    }
    TSubFormOthers* andere = nullptr;
    TsubFrmDochters* deel = nullptr;
};

TEST_F(FieldKindScreens, EveryCellBuiltFromTheTableTakesItsKind)
{
    std::set<std::string> gezien = ControleerCellen(aangifte);
    TSpOthersDlg* d = OpenSpecificatieDialoog(TSpOthersDlg::spHIR, nullptr);
    Verwerk();
    ASSERT_NE(d, nullptr);
    gezien.merge(ControleerCellen(d));
    // The dialog edits the current row, so the list gets one row and that row is made current
    // before Bewerken.
    Aangifte().Lijsten.AandeelList->Clear();
    Aangifte().Lijsten.AandeelList->NieuweRegel().Naam = "Jansen";
    Aangifte().Lijsten.AandeelList->HuidigeRegel = 0;
    ASSERT_TRUE(Naar(2, 0));
    andere->Bewerken();
    ASSERT_NE(AandeelhouderDialoog(), nullptr);
    gezien.merge(ControleerCellen(AandeelhouderDialoog()));
    Aangifte().Lijsten.Deelneming->Clear();
    Aangifte().Lijsten.Deelneming->NieuweRegel().Naam = "Alpha BV";
    TSpDeelDlg* deelneming = BewerkDeelneming();
    ASSERT_NE(deelneming, nullptr);
    gezien.merge(ControleerCellen(deelneming));
    // These dialogs are made on the stack and not shown: the check reads the columns and needs no
    // visible window.
    TPersonenSpecDlg verkapt;
    gezien.merge(ControleerCellen(&verkapt));
    TSpb2Dlg bestuurder;
    gezien.merge(ControleerCellen(&bestuurder));
    gezien.merge(ControleerCellen(andere));
    gezien.merge(ControleerCellen(MaakInvesteringen()));
    TSp1Dlg investering;
    gezien.merge(ControleerCellen(&investering));
    gezien.merge(
        ControleerCellen(hoofd->MaakSubForm("Vaste gegevens", [](QWidget* o) { return MaakVasteGegevensForm(o); })));
    // Each field of the table stands on one of these screens; a column of a grid names its first row's field.
    for (const TVeldAard& v : VeldSoorten()) {
        const std::string naam(v.Veld);
        // Fields that stand on a second or later row of a grid, which the "velden" property does
        // not name. A new field of that sort has to be added here, or the check below reports it
        // as showing on no screen.
        const bool volgendeRij = std::regex_search(naam, std::regex(R"(\.(Inkomen|BuitBel|Perc)(Interest|Overige))"))
                                 || (naam.rfind("TBuitExInnov.", 0) == 0 && naam.find("Royalty") != std::string::npos)
                                 || naam == "TInnovData.VlkostenVorigjaar" || naam == "TInnovData.VlkostenDitjaar";
        if (!volgendeRij) {
            EXPECT_TRUE(gezien.count(naam)) << naam << " shows on no screen";
        }
    }
}

// Typed and left with Tab, a figure keeps the decimals its field holds; past them it is rounded, as everywhere.
TEST_F(FieldKindScreens, APercentageOrAmountWithDecimalsKeepsThem)
{
    // The tests type into the first row, so each list is emptied, given one row, and that row is
    // made the current one.
    winst.GetWHerInv().Clear();
    winst.GetWHerInv().NieuweRij()->Omsch = "Bedrijfspand";
    HuidigeRegelVan(winst.GetWHerInv()) = 0;
    Aangifte().Lijsten.ModelC->Clear();
    Aangifte().Lijsten.ModelC->NieuweRegel();
    HuidigeRegelVan(*Aangifte().Lijsten.ModelC) = 0;
    struct Geval {
        int pagina;
        const char* veld;
        QString getypt;
        long double opgeslagen;
        // A function and not a value: the figure has to be fetched after the typing, not when the
        // table of cases is built.
        std::function<long double()> waarde;
    };
    // The comma is the decimal sign and the dot separates thousands. The percentage has two
    // decimals, so 33,335 becomes 33,34; the amount has none, so 1.000,50 becomes 1001. The second
    // case types over the 2,5 left by the first.
    const Geval gevallen[] = {
        {TSpOthersDlg::spHIR, "THerInvAfsc.AfscPerc", QStringLiteral("2,5"), 2.5L,
         [this] { return winst.GetWHerInv().GetAfsc(0)->AfscPerc; }},
        {TSpOthersDlg::spHIR, "THerInvAfsc.AfscPerc", QStringLiteral("33,335"), 33.34L,
         [this] { return winst.GetWHerInv().GetAfsc(0)->AfscPerc; }},
        {TSpOthersDlg::spModelC, "TModCData.PercDeelname", QStringLiteral("12,75"), 12.75L,
         [] { return Aangifte().Lijsten.ModelC->GetRegel(0).PercDeelname; }},
        {TSpOthersDlg::spHIR, "THerInvAfsc.BoekWinst", QStringLiteral("1.000,50"), 1001.0L,
         [this] { return winst.GetWHerInv().GetAfsc(0)->BoekWinst; }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.veld) + " " + g.getypt.toStdString());
        TSpOthersDlg* d = OpenSpecificatieDialoog(g.pagina, nullptr);
        Verwerk();
        ASSERT_NE(d, nullptr);
        // Key strokes go to the active window, so the dialog is brought forward before typing.
        ToonActief(d);
        TKolomGrid* cel = nullptr;
        for (TKolomGrid* grid : d->findChildren<TKolomGrid*>())
            if (grid->property("velden").toStringList().value(0) == QLatin1String(g.veld) && grid->isVisible())
                cel = grid;
        ASSERT_NE(cel, nullptr);
        TypInCel(cel, 0, 0, g.getypt);
        // Compared with a margin, since figures such as 33.34 have no exact binary form.
        EXPECT_NEAR(static_cast<double>(g.waarde()), static_cast<double>(g.opgeslagen), 1e-9);
        // The dialog is gone and its events are handled before the next case opens another.
        delete d;
        Verwerk();
    }
}

// The holdings of a participation keep hundredths of a percent, typed and left with Tab, and stay when the dialog
// is closed and opened again; its amounts are whole euros.
TEST_F(FieldKindScreens, AParticipationsHoldingsKeepTheirHundredths)
{
    TDeelneming& lijst = *Aangifte().Lijsten.Deelneming;
    lijst.Clear();
    TDeelnemingData& rij = lijst.NieuweRegel();
    rij.Naam = "Alpha BV";
    rij.Finum = "803456781";
    rij.Aandeel = 30;
    // The participation is marked as both acquired and disposed of, as two of the cases type into
    // the holdings that go with those, and the cell must be visible for that.
    rij.IsVerworven = "j";
    rij.IsVervreemd = "j";
    struct Geval {
        const char* veld;
        QString getypt;
        long double opgeslagen;
        const char* getoond;
        // A pointer to the member, so that one loop can read a different field of the same row for
        // each case.
        long double TDeelnemingData::*waarde;
    };
    // Two decimals are shown even when fewer were typed: 0,5 appears as 0,50%. Rounding may carry
    // through to the whole part, as 99,999 becomes 100,00%, and the amount 1.000,50 becomes 1.001.
    const Geval gevallen[] = {
        {"TDeelnemingData.Aandeel", QStringLiteral("4,25"), 4.25L, "4,25%", &TDeelnemingData::Aandeel},
        {"TDeelnemingData.Aandeel", QStringLiteral("0,5"), 0.5L, "0,50%", &TDeelnemingData::Aandeel},
        {"TDeelnemingData.Aandeel", QStringLiteral("99,999"), 100.0L, "100,00%", &TDeelnemingData::Aandeel},
        {"TDeelnemingData.Worv_PcAndeel", QStringLiteral("12,75"), 12.75L, "12,75%", &TDeelnemingData::Worv_PcAndeel},
        {"TDeelnemingData.Vremd_PcAndeel", QStringLiteral("7,05"), 7.05L, "7,05%", &TDeelnemingData::Vremd_PcAndeel},
        {"TDeelnemingData.Nominal", QStringLiteral("1.000,50"), 1001.0L, "1.001", &TDeelnemingData::Nominal},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.veld) + " " + g.getypt.toStdString());
        TSpDeelDlg* d = BewerkDeelneming();
        ASSERT_NE(d, nullptr);
        TKolomGrid* cel = nullptr;
        for (TKolomGrid* grid : d->findChildren<TKolomGrid*>())
            if (grid->property("velden").toStringList().value(0) == QLatin1String(g.veld))
                cel = grid;
        ASSERT_NE(cel, nullptr);
        ASSERT_TRUE(cel->isVisible());
        TypInCel(cel, 0, 0, g.getypt);
        EXPECT_NEAR(static_cast<double>(lijst.GetRegel(0).*g.waarde), static_cast<double>(g.opgeslagen), 1e-9);
        EXPECT_EQ(TrimSpaties(cel->GetCells(0, 0)), g.getoond);
        delete d;
        Verwerk();
        // A new dialog has to fill its cells from the stored row, so text that was correct in the
        // old cell alone would be found out here.
        d = BewerkDeelneming();
        ASSERT_NE(d, nullptr);
        for (TKolomGrid* grid : d->findChildren<TKolomGrid*>())
            if (grid->property("velden").toStringList().value(0) == QLatin1String(g.veld)) {
                EXPECT_EQ(TrimSpaties(grid->GetCells(0, 0)), g.getoond);
            }
        EXPECT_NEAR(static_cast<double>(lijst.GetRegel(0).*g.waarde), static_cast<double>(g.opgeslagen), 1e-9);
        delete d;
        Verwerk();
    }
}

// The investment and interest-limit cells, typed and left with Tab, keep the decimals of their fields and store the
// figure shown, also after the screen is opened again: a co-operation's share keeps hundredths of a percent, a
// disinvestment's deduction percentage and the leverage ratio one decimal.
TEST_F(FieldKindScreens, InvestmentAndInterestFiguresKeepTheirDecimals)
{
    TAangifteData& a = Aangifte();
    a.JaNee[29] = "j";   // a bank: the leverage ratio is asked
    TDesList& des = *a.Lijsten.DesList;
    des.Clear();
    des.NieuweRegel().Omschr = "Oude machine";
    // The form has to exist before Naar(4, ...) can go to it.
    TsubFrmInvest* invest = MaakInvesteringen();
    // Each of these opens one screen and gives null when it cannot be reached, so that the loop
    // can open a page and a dialog in the same way, twice per case.
    const auto investPagina = [this, invest] { return Naar(4, 0) ? invest : nullptr; };
    const auto rentePagina = [this] { return Naar(2, 20) ? andere : nullptr; };
    // The address of the amount is asked for on every call and not kept.
    const auto ratio = [] { return *BedragVan("vp_mkr_LeverageRation")(); };
    const auto desinvestering = [this, invest]() -> QWidget* {
        if (!Naar(4, 2))
            return nullptr;
        // The dialog opens on the selected line of list 2, so the single disinvestment is selected
        // first.
        invest->LijstBox(2)->setCurrentRow(0);
        invest->Bewerken(2);
        Verwerk();
        TSp1Dlg* d = InvesteringsDialoog();
        if (d)
            ToonActief(d);
        return d;
    };
    struct Geval {
        std::function<QWidget*()> open;
        const char* veld;
        int kolom;
        QString getypt;
        long double opgeslagen;
        const char* getoond;
        std::function<long double()> waarde;
    };
    // The share has two decimals, so 12,345 becomes 12,35. The other two fields have one: 27,75
    // becomes 27,8 and 3,14 becomes 3,1. The share stands in the second column of its grid, hence
    // column 1.
    const Geval gevallen[] = {
        {investPagina, "VpArray._InvOndernem", 1, QStringLiteral("33,33"), 33.33L, "33,33%",
         [&a] { return a.VpArray[230]; }},
        {investPagina, "VpArray._InvOndernem", 1, QStringLiteral("12,345"), 12.35L, "12,35%",
         [&a] { return a.VpArray[230]; }},
        {desinvestering, "TDesRec.TotPerc", 0, QStringLiteral("12,5"), 12.5L, "12,5%",
         [&des] { return des.GetRegel(0).TotPerc; }},
        {desinvestering, "TDesRec.TotPerc", 0, QStringLiteral("27,75"), 27.8L, "27,8%",
         [&des] { return des.GetRegel(0).TotPerc; }},
        {rentePagina, "VpArray.vp_mkr_LeverageRation", 0, QStringLiteral("2,5"), 2.5L, "2,5", ratio},
        {rentePagina, "VpArray.vp_mkr_LeverageRation", 0, QStringLiteral("3,14"), 3.1L, "3,1", ratio},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.veld) + " " + g.getypt.toStdString());
        QWidget* scherm = g.open();
        ASSERT_NE(scherm, nullptr);
        TKolomGrid* cel = CelVan(scherm, g.veld, g.kolom);
        ASSERT_NE(cel, nullptr);
        TypInCel(cel, g.kolom, 0, g.getypt);
        EXPECT_NEAR(static_cast<double>(g.waarde()), static_cast<double>(g.opgeslagen), 1e-9);
        // TypInCel is given the row of the data, GetCells wants the row of the grid; GridRij
        // translates the one into the other.
        EXPECT_EQ(TrimSpaties(cel->GetCells(g.kolom, cel->Model().GridRij(0))), g.getoond);
        // Away and back: the screen shows what was stored.
        delete InvesteringsDialoog();
        ASSERT_TRUE(Naar(0, 0));
        scherm = g.open();
        ASSERT_NE(scherm, nullptr);
        // Looked up again, because the earlier pointer may belong to the dialog just deleted.
        cel = CelVan(scherm, g.veld, g.kolom);
        ASSERT_NE(cel, nullptr);
        EXPECT_EQ(TrimSpaties(cel->GetCells(g.kolom, cel->Model().GridRij(0))), g.getoond);
        EXPECT_NEAR(static_cast<double>(g.waarde()), static_cast<double>(g.opgeslagen), 1e-9);
        delete InvesteringsDialoog();
        Verwerk();
    }

    // A deduction percentage above 100 is refused with the range; the percentage stored stays.
    ScopedRecordingInteraction meldingen;
    QWidget* d = desinvestering();
    ASSERT_NE(d, nullptr);
    TypInCel(CelVan(d, "TDesRec.TotPerc"), 0, 0, QStringLiteral("150"));
    const auto gezien = meldingen->Meldingen();
    ASSERT_FALSE(gezien.empty());
    EXPECT_EQ(gezien[0].tekst, "Het getal moet vallen binnen het bereik: \r\n0 .. 100");
    // 27.8 was left by the last disinvestment case above; reordering or adding such cases changes
    // the figure expected here.
    EXPECT_NEAR(static_cast<double>(des.GetRegel(0).TotPerc), 27.8, 1e-9);
}

} // namespace
} // namespace halvorin::test

// "Aansluitingen": tab stepping with PgUp and PgDn, the corrections and external figures as return values, the
// commercial figures of the consolidated package in a fiscal unity, the link labels, and a screenshot per tab.

#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/tab_set.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/qt_user_interaction.h"
#include "profit/saldo_tree.h"
#include "screen_test_support.h"
#include "screens/print_part_hook.h"
#include "screens/ui/reconciliations_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace halvorin::test {
namespace {

// Runs the reconciliation dialog on small profit data. A test fills rows with Rij, opens the
// dialog with Toon and reads the computed figures after CalcPagina. The dialog is made once in
// SetUp, so a test may close it and show it again.
class Reconciliations : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        // Set before Loaded, so the handler is in place from then on. Each total comes from a
        // single row, 1063 from row 8, 1064 from 36, 1021 from 20 and 1065 from 50, so a test can
        // predict a total from the one row it fills.
        winst.OnCalcTotaals = [this] {
            winst.AddSaldo(1063, "Totaal activa", {8}, FromRow, "");
            winst.AddSaldo(1064, "Totaal passiva", {36}, FromRow, "");
            winst.AddSaldo(1021, "Fiscaal ondernemingsvermogen", {20}, FromRow, "");
            winst.AddSaldo(1065, "Saldo winst- en verliesrekening", {50}, FromRow, "");
        };
        winst.Loaded();
        dialoog = MaakAansluitDlg(hoofd.get());
    }
    void TearDown() override
    {
        delete dialoog;
        ReturnScreens::TearDown();
    }
    // Adds a row with one item: comm is the figure of this year, commVJ that of the year before.
    // The reference stays in use while later rows are added, so a test can change the item
    // afterwards.
    TWinstItem& Rij(TLWinstPackage& pakket, const char* sleutel, long double comm, long double commVJ)
    {
        TLRowData& r = *pakket.AddRow();
        r.VarIdx = sleutel;
        TWinstItem& item = *r.AddItem();
        item.Commerc = comm;
        item.Comm_VJ = commVJ;
        return item;
    }
    TAansluitDlg* Toon()
    {
        // The dialog exists already, so MaakEnToon has nothing to make and the factory may return
        // null.
        THlvDlgForm* d = dialoog;
        EXPECT_TRUE(THlvDlgForm::MaakEnToon(d, [](QWidget*) -> THlvDlgForm* { return nullptr; }, hoofd.get(),
                                            hoofd.get(), nullptr, false));
        Verwerk();
        return static_cast<TAansluitDlg*>(dialoog);
    }
    THlvDlgForm* dialoog = nullptr;
};

// A mouse click on a tab of the dialog's tab set.
void KlikTab(TAansluitDlg* d, int tab)
{
    // Posities describes the tabs from FirstIndex on: with FirstIndex 1, tab 2 is entry 1. The
    // click goes to the middle of the tab; a start of 60 and a width of 40 give x = 80.
    const auto& posities = d->Tabs->Posities();
    const int i = tab - d->Tabs->FirstIndex();
    ASSERT_TRUE(i >= 0 && i < static_cast<int>(posities.size())) << "tab " << tab << " is not shown";
    const auto [start, breedte] = posities[static_cast<std::size_t>(i)];
    QTest::mouseClick(d->Tabs, Qt::LeftButton, {}, QPoint(start + breedte / 2, d->Tabs->RijHoogte() / 2));
    Verwerk();
}

TEST_F(Reconciliations, TheTabSetShowsThePagesOfItsTabs)
{
    // The system colours of the tab set come from the palette, as the program's screen set-up has it.
    ZetSysteemKleurOplosser(SysteemKleurUitPalet);
    TAansluitDlg* d = Toon();
    ASSERT_EQ(d->Tabs->Tabs().Teksten(),
              (std::vector<std::string>{"Vergelijkingen", "Vorderingen en schulden", "Commercieel"}));
    EXPECT_EQ(d->Tabs->TabActive(), d->Tabs->Tabs().Teksten());
    // The tabs stand on the bottom edge of their strip, right above the notebook.
    const QPoint basis = d->Tabs->mapTo(d, QPoint(0, d->Tabs->RijHoogte()));
    EXPECT_LE(std::abs(basis.y() - d->Nb->y()), 4) << basis.y() << " " << d->Nb->y();
    // The dialog opens on tab 0, so 0 comes last; clicked first it would prove no change.
    for (int t : {1, 2, 0}) {
        KlikTab(d, t);
        EXPECT_EQ(d->Tab(), t);
        EXPECT_EQ(d->Nb->currentIndex(), t);
    }
    KlikTab(d, 1);
    Schermafdruk(d, "aansluitingen_tabset.png");
    ZetSysteemKleurOplosser({});
}

TEST_F(Reconciliations, PgUpAndPgDnStepThroughTheTabsWithWrapAround)
{
    TAansluitDlg* d = Toon();
    EXPECT_EQ(d->Tab(), 0);
    // From tab 0 back to the last, 2, then forward over the end to 0 and on to 1.
    QTest::keyClick(d, Qt::Key_PageUp);
    EXPECT_EQ(d->Tabs->Tabs()[d->Tab()], "Commercieel");
    EXPECT_EQ(d->Nb->currentIndex(), 2);
    QTest::keyClick(d, Qt::Key_PageDown);
    EXPECT_EQ(d->Tabs->Tabs()[d->Tab()], "Vergelijkingen");
    QTest::keyClick(d, Qt::Key_PageDown);
    EXPECT_EQ(d->Nb->currentIndex(), 1);

    // "Print" asks for printed part 8.
    std::vector<int> delen;
    // The hook refers to the local delen, so it is taken out before that list goes out of scope.
    // The comparison also shows that one click asks for one part.
    ZetDrukOnderdeel([&delen](int onderdeel, bool, bool) { delen.push_back(onderdeel); });
    for (QPushButton* knop : d->findChildren<QPushButton*>())
        if (knop->text() == QStringLiteral("Print"))
            knop->click();
    ZetDrukOnderdeel(nullptr);
    EXPECT_EQ(delen, std::vector<int>{8});
}

TEST_F(Reconciliations, CorrectionsAndExternalFiguresAreReturnValuesTheComputedOnesAreNot)
{
    TWinstItem& activa = Rij(winst.Master(), "8", 1000, 800);
    Rij(winst.Master(), "36", 400, 300);
    Rij(winst.Master(), "20", 600, 500);
    Rij(winst.Master(), "50", 120, 90);
    TAangifteData& a = Aangifte();
    a.VpArray[405] = 650;
    a.VpArray[406] = 100;
    a.VpArray[407] = 30;
    TAansluitDlg* d = Toon();
    d->CalcPagina();
    const TCommercieleCijfers& c = d->Commercieel();
    EXPECT_EQ(c.ActivaEind, 1000);
    EXPECT_EQ(c.PassivaBegin, 300);
    EXPECT_EQ(c.VerschilEind, 600);
    // 1000 - 400 = 600 for assets less liabilities. Further on, the external 650 against a
    // commercial 600 leaves the difference of 50.
    EXPECT_EQ(c.VermogenDJ, 600);
    EXPECT_EQ(c.VerschilVermogenDJ, 50);
    EXPECT_EQ(c.ResultaatVJ, 90);
    EXPECT_EQ(c.VerschilResultaatDJ, 10);

    // Typing a correction on the first tab writes the return's value.
    auto* cel = static_cast<TKolomGrid*>(ControlVan(&a.GwwArray[107]));
    // ControlVan looks a control up by the address of the value it edits. The non-null results
    // below show that an external figure and another correction are bound to the return in the
    // same way.
    ASSERT_NE(cel, nullptr);
    halvorin::testing::TypInCel(cel, 0, 0, QStringLiteral("250"));
    Verwerk();
    EXPECT_EQ(a.GwwArray[107], 250);
    EXPECT_NE(ControlVan(&a.VpArray[405]), nullptr);
    EXPECT_NE(ControlVan(&a.GwwArray[109]), nullptr);

    // Computed again from the profit data: the dialog's figures follow it, the return keeps nothing of them.
    activa.Commerc = 2000;
    d->CalcPagina();
    EXPECT_EQ(d->Commercieel().ActivaEind, 2000);
    // A cell on a tab shown later shows its value (its editor was filled while the tab was hidden).
    KlikTab(d, 2);
    auto* extern405 = static_cast<TKolomGrid*>(ControlVan(&a.VpArray[405]));
    ASSERT_NE(extern405, nullptr);
    if (QLineEdit* e = extern405->Editor(); e && e->isVisible()) {
        EXPECT_EQ(TrimSpaties(VanQString(e->text())), "650");
    }
    for (int t = 0; t < 3; ++t) {
        KlikTab(d, t);
        Schermafdruk(d, ("aansluitingen_" + std::to_string(t) + ".png").c_str());
    }
}

TEST_F(Reconciliations, AFiscalUnityShowsTheConsolidatedPackageAndKeepsTheActiveOne)
{
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();
    winst.ActivateMaster();
    Rij(winst.Master(), "8", 1000, 0);
    ASSERT_TRUE(winst.ActivateSlave(1));
    Rij(*winst.GetActivePackage(), "8", 7, 0);
    // Computes on the active package, so the member and the consolidated package are each
    // activated before their total is read.
    winst.CalcActivePackSaldos();
    const long double lid = winst.GetSaldo(1063)->Commerc;
    winst.ActivateMaster();
    winst.CalcActivePackSaldos();
    const long double geconsolideerd = winst.GetSaldo(1063)->Commerc;
    // With equal totals the check below could not tell which package the dialog took.
    ASSERT_NE(lid, geconsolideerd);

    ASSERT_TRUE(winst.ActivateSlave(1));
    TAansluitDlg* d = Toon();
    d->CalcPagina();
    EXPECT_EQ(d->Commercieel().ActivaEind, geconsolideerd);
    // The figures come from the consolidated package, yet member 1 must still be the active one
    // afterwards, or the user would go on in another package than the one chosen.
    EXPECT_EQ(winst.ActiveSlaveIndex(), 1);
}

TEST_F(Reconciliations, EachLinkClosesTheDialogAndGoesToItsEntry)
{
    // nummer tells labels with the same text on the same tab apart, as with the two "Aang" labels
    // on tab 0. The targets are single-byte text: \xF3 is ó and \xEB is ë. These escapes end where
    // they should because the r and l after them are no hexadecimal digits.
    const struct {
        const char* tekst;
        int tab;
        int nummer;
        const char* doel;
    } links[] = {
        {"W&V", 0, 0, "Winst- en verliesrekening"},
        {"Opg", 0, 0, "13 Vennootschapsbelasting en buitenlandse belasting"},
        {"Balans", 0, 0, "8. Fiscaal ondernemingsvermogen"},
        {"Aang", 0, 0, "1 Fiscale winst"},
        {"Aang", 0, 1, "15 Belastingbedrag v\xF3\xF3r aftrek"},
        {"Spec", 0, 0, "Aandeelhouders"},
        {"Spec", 0, 1, "Spec. deelnemingen"},
        {"FinVA", 0, 0, "3. Financi\xEBle vaste activa"},
        {"W&V FinBL", 0, 0, "20. Resultaat uit deelnemingen"},
        {"Spec", 1, 0, "Aandeelhouders"},
        {"Fva", 1, 0, "3. Financi\xEBle vaste activa"},
        {"Vrd", 1, 0, "5. Vorderingen"},
        {"Krt", 1, 0, "11. Kortlopende schulden"},
        {"Lng", 1, 0, "10. Langlopende schulden"},
        {"Ontvangen rente", 1, 0, "20. Resultaat uit deelnemingen"},
        {"Betaalde rente", 1, 0, "20. Resultaat uit deelnemingen"},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(std::string(l.tekst) + " " + l.doel);
        TAansluitDlg* d = Toon();
        TNewLabel* label = d->Link(l.tekst, l.tab, l.nummer);
        ASSERT_NE(label, nullptr);
        label->OnHyperlinkClick(label->Hyperlink());
        Verwerk();
        EXPECT_FALSE(d->isVisible());
        // back on an empty list is undefined, hence the assertion. The list grows over the rounds,
        // so the last entry is the one to compare.
        ASSERT_FALSE(sprongen.empty());
        EXPECT_EQ(sprongen.back(), l.doel);
    }
}

} // namespace
} // namespace halvorin::test

// The row pages of the annual accounts: the working items with one empty line, the totals (with the members'
// items in the consolidated view), the read-only columns of special rows, the corporate-tax correction and
// the reserve pages.

#include "forms/column_grid.h"
#include "forms/grid_typing.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "return_screens_fixture.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_extras.h"
#include "screens/ui/annual_accounts_form.h"
#include "shell/recalculation_messages.h"
#include "shell/totals_structure.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace halvorin::test {
namespace {

class AnnualAccountsDetail : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        form = dynamic_cast<TSubFrmJaarstuk*>(
            hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return MaakJaarstukForm(o); }));
        ASSERT_NE(form, nullptr);
        detail = form->Detail;
        winst.OnCalcTotaals = [this] { HlvWinstData1CalcTotaals(winst); };
        // The main window's part of the recalculation: the profit statement into the return.
        ZetWinstStructuur(winst);
        HoofdvensterHandle() = [this](int bericht) {
            if (bericht == kBerichtWinstNaarAangifte)
                WMCalcComponent(winst, Aangifte());
            else if (bericht == kBerichtWinstRegelsNaarVelden)
                WMCalcBelastingDataKopie(winst, Aangifte());
        };
        ASSERT_TRUE(Naar(2, jaarstuk::Balans));
        winst.Loaded();
    }
    bool NaarRij(int rijNr)
    {
        for (const TJaarstukPagina& p : form->PaginaTabel())
            if (p.RijNr == rijNr)
                return Naar(2, p.Pagina);
        return false;
    }
    TWinstItem& Regel(int i) { return *detail->Items().GetItem(i); }
    void Reken()
    {
        // The page's update cycle: calculation, then the controls show the bound values.
        form->UpdateNaarStatus();
        Verwerk();
    }
    static std::string Tekst(TCalcLabel* label) { return TrimSpaties(label->Caption()); }
    void Beeld(const std::string& naam)
    {
        form->resize(780, 560);
        Verwerk();
        Bewaar(form, naam);
    }
    void Eenheid()
    {
        winst.SetFiscaleEenheid(true);
        winst.AddSlave();
        winst.AddSlave();
        winst.ActivateMaster();
        form->KiesJaarstuk(0);
    }

    void TearDown() override
    {
        HoofdvensterHandle() = nullptr;
        ReturnScreens::TearDown();
    }

    TSubFrmJaarstuk* form = nullptr;
    TJaarstukDetail* detail = nullptr;
};

TEST_F(AnnualAccountsDetail, ItemsKeepOneEmptyLineAndRaiseTheRowAndItsSection)
{
    ASSERT_TRUE(NaarRij(121));
    EXPECT_EQ(form->Nb->ActievePagina()->Naam(), "_Detail Single");
    EXPECT_EQ(detail->Soort(), 0);
    ASSERT_EQ(detail->Items().Count(), 1);
    Regel(0).Omsch = "Verkopen";
    Regel(0).Commerc = 1000;
    Regel(0).Mutatie = -200;
    Reken();
    ASSERT_EQ(detail->Items().Count(), 2);
    EXPECT_TRUE(Regel(1).IsEmpty());
    EXPECT_EQ(Tekst(detail->lbDetailTotal1), "800");
    TLRowData* rij = winst.GetRowDataByNr(121);
    EXPECT_EQ(rij->Value0, 800);
    EXPECT_EQ(winst.GiveSaldo(-1, 1041)->Fiscaal, 800);
    EXPECT_EQ(winst.GiveSaldo(-1, 1065)->Fiscaal, 800);
    // Through the recalculation the profit reaches the return.
    EXPECT_EQ(Aangifte().GwwArray[24], 800);
    Regel(1).Commerc = 50;
    Reken();
    Beeld("jaarstuk_detail_enkel.png");

    // An emptied line disappears at the next calculation; the row keeps what is left.
    Regel(0).Clear();
    Reken();
    ASSERT_EQ(detail->Items().Count(), 2);
    EXPECT_EQ(Regel(0).Commerc, 50);
    EXPECT_EQ(rij->Value0, 50);
    ASSERT_TRUE(NaarRij(122));
    ASSERT_TRUE(NaarRij(121));
    EXPECT_EQ(Regel(0).Commerc, 50);
}

TEST_F(AnnualAccountsDetail, TypedItemsReachTheRow)
{
    // As a user types: the description, then the amount, each cell left with Tab.
    ASSERT_TRUE(NaarRij(121));
    hoofd->show();
    Verwerk();
    TKolomGrid* grid = detail->ItemGrid[0];
    halvorin::testing::TypInCel(grid, 0, 0, QStringLiteral("Verkoop brood"));
    halvorin::testing::TypInCel(grid, 1, 0, QStringLiteral("80000"));
    EXPECT_EQ(Regel(0).Commerc, 80000);
    EXPECT_EQ(winst.GetRowDataByNr(121)->Value0, 80000);
    EXPECT_EQ(winst.GiveSaldo(-1, 1041)->Fiscaal, 80000);
}

TEST_F(AnnualAccountsDetail, SpecialRowsFixTheirColumns)
{
    // A revaluation reserve carries commercial values only: the adjustment cancels them.
    ASSERT_TRUE(NaarRij(116));
    Regel(0).Commerc = 100;
    Reken();
    EXPECT_EQ(Regel(0).Mutatie, -100);
    EXPECT_EQ(Tekst(detail->lbDetailTotal1), "0");
    TKolomGrid* grid = detail->ItemGrid[0];
    EXPECT_TRUE(grid->Kolom(2).Readonly());
    EXPECT_FALSE(grid->Kolom(1).Readonly());
    // Informal capital has fiscal values only.
    ASSERT_TRUE(NaarRij(37));
    EXPECT_TRUE(grid->Kolom(1).Readonly());
    EXPECT_TRUE(grid->Kolom(3).Readonly());
    EXPECT_FALSE(grid->Kolom(2).Readonly());

    // A negative correction on corporate tax shows, as a positive amount, on the receivable only.
    Aangifte().VpArray[308] = -500;
    ASSERT_TRUE(NaarRij(31));
    EXPECT_TRUE(detail->clCorrectieVPB->isVisible());
    EXPECT_EQ(Tekst(detail->clCorrectieVPB), "500");
    Beeld("jaarstuk_detail_correctie.png");
    detail->lbCorrectieVPB->Click();
    ASSERT_FALSE(sprongen.empty());
    EXPECT_EQ(sprongen.back(), "8. Fiscaal ondernemingsvermogen");
    ASSERT_TRUE(NaarRij(56));
    EXPECT_FALSE(detail->clCorrectieVPB->isVisible());
}

TEST_F(AnnualAccountsDetail, ReservePageShowsTheClosingBalance)
{
    ASSERT_TRUE(NaarRij(96));
    EXPECT_EQ(detail->Soort(), 3);
    EXPECT_EQ(form->Nb->ActievePagina()->Naam(), "_Reserve single en doughters");
    Regel(0).StandB = 1000;
    Regel(0).Toevoeg = 300;
    Regel(0).Onttrek = 100;
    Reken();
    EXPECT_EQ(Tekst(detail->clEindeTotal), "1.200");
    EXPECT_TRUE(detail->clRestantBoekwinstHIR->isVisible());
    Beeld("jaarstuk_detail_reserve.png");
}

TEST_F(AnnualAccountsDetail, ConsolidatedViewAddsTheMembersUnlessCountedByHand)
{
    Eenheid();
    TLRowData* lid = winst.GiveRowData(1, 121);
    ASSERT_NE(lid, nullptr);
    lid->AddItem()->Commerc = 50;
    lid->UpdateCache();
    ASSERT_TRUE(NaarRij(121));
    EXPECT_EQ(detail->Soort(), 1);
    EXPECT_EQ(form->Nb->ActievePagina()->Naam(), "_Detail Consolidation");
    Regel(0).Commerc = 100;
    Reken();
    EXPECT_EQ(Tekst(detail->lbDetailTotal1), "150");
    EXPECT_FALSE(detail->Leden().empty());
    EXPECT_TRUE(detail->kgOthers->Kolom(1).Readonly());
    Beeld("jaarstuk_detail_fe.png");
    winst.ManualFiscaleEenheid = "j";
    Reken();
    EXPECT_EQ(Tekst(detail->lbDetailTotal1), "100");
    winst.ManualFiscaleEenheid = " ";

    ASSERT_TRUE(NaarRij(96));
    EXPECT_EQ(detail->Soort(), 4);
    Beeld("jaarstuk_detail_fe_reserve.png");

    // A member's own page lists its items with the exclusion column.
    form->KiesJaarstuk(2);
    ASSERT_TRUE(NaarRij(121));
    EXPECT_EQ(detail->Soort(), 2);
    EXPECT_EQ(form->Nb->ActievePagina()->Naam(), "_Detail Doughters");
    EXPECT_EQ(Regel(0).Commerc, 50);
    Beeld("jaarstuk_detail_dochter.png");
}

// Figures typed on a member's row page reach the member's and the consolidated totals through the
// recalculation that follows each of them. That recalculation computes anew only the row the page marked and
// keeps the rest (the check that runs with every test compares what it kept with a fresh computation; for the
// last figure it is off, so that the kept figures' epoch shows that nothing was thrown away).
TEST_F(AnnualAccountsDetail, FiguresTypedInAMemberReachTheConsolidatedTotals)
{
    Eenheid();
    form->KiesJaarstuk(2);
    ASSERT_TRUE(NaarRij(121));
    ASSERT_EQ(detail->Soort(), 2);
    hoofd->show();
    Verwerk();
    TKolomGrid* grid = detail->ItemGrid[2];
    halvorin::testing::TypInCel(grid, 1, 0, QStringLiteral("80000"));
    EXPECT_EQ(winst.GiveSaldo(1, 1041)->Fiscaal, 80000);
    EXPECT_EQ(winst.GiveSaldo(-1, 1041)->Fiscaal, 80000);
    halvorin::testing::TypInCel(grid, 1, 1, QStringLiteral("2500"));
    EXPECT_EQ(winst.GiveSaldo(1, 1041)->Fiscaal, 82500);
    EXPECT_EQ(winst.GiveSaldo(-1, 1041)->Fiscaal, 82500);

    const bool controle = WinstControle();
    ZetWinstControle(false);
    const std::uint64_t tijdperk = WinstTijdperk();
    halvorin::testing::TypInCel(grid, 3, 1, QStringLiteral("700"));
    EXPECT_EQ(WinstTijdperk(), tijdperk);
    ZetWinstControle(controle);
    EXPECT_EQ(winst.GiveSaldo(1, 1041)->CommVJ, 700);
    EXPECT_EQ(winst.GiveSaldo(-1, 1041)->CommVJ, 700);
    EXPECT_EQ(winst.GiveSaldo(0, 1041)->Fiscaal, 0);
}

// Figures typed in ordinary fields of a fiscal unity's return (the corporate-tax lines of the annual accounts,
// bound to the return's own values) change no profit data, so the recalculation that follows each of them keeps
// every member's figures from the last one. The correction on the corporate tax is the settlement amount that
// the master's settlement row takes: it reaches the totals through the recalculation's marked calls. The check
// that runs with every test compares the kept figures with a fresh computation for the first figure; for the
// others it is off, so that the epoch shows that nothing was thrown away, and the totals are then compared with
// a computation from scratch here.
TEST_F(AnnualAccountsDetail, FiguresTypedInTheReturnOfAFiscalUnityKeepTheMembersFigures)
{
    ZetWinstRijSleutels(winst);
    Eenheid();
    TLRowData* lid = winst.GiveRowData(1, 121);
    ASSERT_NE(lid, nullptr);
    lid->AddItem()->Commerc = 80000;
    lid->UpdateCache();
    WinstGewijzigd();
    ASSERT_TRUE(Naar(2, jaarstuk::Sectie8));
    hoofd->show();
    Verwerk();
    TJaarstukExtra* extra = form->Extra;
    ASSERT_TRUE(extra->kgCorrWinst->isEnabled());
    const TLRowData* schuldVpb = winst.Master().GetRowDataByID("56");
    ASSERT_NE(schuldVpb, nullptr);
    const long double schuldVooraf = schuldVpb->GetFiscaal();

    halvorin::testing::TypInCel(extra->kgCorrWinst, 0, 0, QStringLiteral("1200"));
    EXPECT_EQ(Aangifte().VpArray[308], 1200);
    EXPECT_EQ(winst.Verrekening2, 1200);
    EXPECT_EQ(schuldVpb->GetFiscaal(), schuldVooraf + 1200);
    EXPECT_EQ(winst.GiveSaldo(-1, 1041)->Fiscaal, 80000);

    const bool controle = WinstControle();
    ZetWinstControle(false);
    const std::uint64_t tijdperk = WinstTijdperk();
    halvorin::testing::TypInCel(extra->kgCorrWinst, 0, 0, QStringLiteral("1500"));
    halvorin::testing::TypInCel(extra->kgOntWinst, 0, 0, QStringLiteral("300"));
    EXPECT_EQ(WinstTijdperk(), tijdperk);
    EXPECT_EQ(Aangifte().VpArray[307], 300);
    EXPECT_EQ(winst.Verrekening2, 1500);
    EXPECT_EQ(schuldVpb->GetFiscaal(), schuldVooraf + 1500);

    const auto totalen = [this] {
        std::vector<long double> v;
        for (int p = -1; p < winst.SlaveCount(); ++p)
            for (const auto& t : winst.GivePackage(p)->Totals)
                v.insert(v.end(), {t->Commerc, t->Mutatie, t->CommVJ, t->MutaVJ, t->Fiscaal, t->FiscaalVJ});
        return v;
    };
    const std::vector<long double> bewaard = totalen();
    WinstGewijzigd();
    winst.CalcAllSaldos();
    EXPECT_NE(WinstTijdperk(), tijdperk);
    EXPECT_EQ(totalen(), bewaard);
    ZetWinstControle(controle);
}

// "Saldo" stands on the line of its figure on the row pages of a single company, of the consolidated view (whose
// members' grid is read-only) and of a member, also when the page is read-only.
TEST_F(AnnualAccountsDetail, SaldoStandsOnTheLineOfItsFigure)
{
    const auto naastFiguur = [this](const std::string& naam) {
        SCOPED_TRACE(naam);
        QWidget* pagina = detail->lbDetailTotal1->parentWidget();
        ASSERT_NE(pagina, nullptr);
        auto* saldo = pagina->findChild<TNewLabel*>(QStringLiteral("lbSaldo"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(saldo, nullptr);
        Beeld(naam);
        EXPECT_TRUE(saldo->isVisible());
        EXPECT_TRUE(detail->lbDetailTotal1->isVisible());
        const int figuur = detail->lbDetailTotal1->geometry().center().y();
        EXPECT_LE(std::abs(saldo->geometry().center().y() - figuur), 4)
            << "Saldo at " << saldo->geometry().y() << ", its figure at " << detail->lbDetailTotal1->geometry().y();
        EXPECT_LT(saldo->geometry().right(), detail->lbDetailTotal1->geometry().left());
    };
    const auto beide = [&](const std::string& naam) {
        naastFiguur(naam + ".png");
        form->ZetAlleenLezen(true);
        Reken();
        naastFiguur(naam + "_alleen_lezen.png");
        form->ZetAlleenLezen(false);
        Reken();
    };
    ASSERT_TRUE(NaarRij(121));
    Regel(0).Omsch = "Verkopen";
    Regel(0).Commerc = 1000;
    Reken();
    beide("jaarstuk_saldo_enkel");

    Eenheid();
    TLRowData* lid = winst.GiveRowData(1, 121);
    ASSERT_NE(lid, nullptr);
    lid->AddItem()->Commerc = 50;
    lid->UpdateCache();
    ASSERT_TRUE(NaarRij(122));
    ASSERT_TRUE(NaarRij(121));
    ASSERT_EQ(detail->Soort(), 1);
    Reken();
    beide("jaarstuk_saldo_fe");

    form->KiesJaarstuk(2);
    ASSERT_TRUE(NaarRij(121));
    ASSERT_EQ(detail->Soort(), 2);
    beide("jaarstuk_saldo_dochter");
}

} // namespace
} // namespace halvorin::test

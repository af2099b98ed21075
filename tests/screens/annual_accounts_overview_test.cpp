// The overview of the annual accounts and the profit-reserves dialog: the package chooser, the jumps to a
// section, the difference line and the reserve figures as the profit component left them.

#include "../forms/modal_helpers.h"
#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "return_screens_fixture.h"
#include "screen_test_support.h"
#include "screens/annual_accounts_overview.h"
#include "screens/ui/annual_accounts_overview_dialog.h"
#include "screens/ui/profit_reserve_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace halvorin::test {
namespace {

// Tries the overview's free functions on plain data first, then runs the real dialogs modally. A
// modal call returns once its window has closed, so the callback that acts on the window is handed
// over beforehand, and most results are checked afterwards. The shared state is the fixture's
// profit data: the active package decides what is shown, and stepping through the chooser changes
// it. Two numberings meet: a chooser position has 0 for the consolidation, a member index has -1.
TEST(OverviewChoices, ChooserItemsStepsLettersAndPages)
{
    THlvWinstData winst;
    EXPECT_EQ(OverzichtKeuzes(winst), std::vector<std::string>{""});
    EXPECT_EQ(WinstReserveKop(winst), "");
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();
    winst.GetSlave(1)->Bedrijfsnaam = "  Beta ";
    // The chooser trims the name and fills in a placeholder for an empty one; the heading does
    // neither.
    EXPECT_EQ(OverzichtKeuzes(winst), (std::vector<std::string>{"Fiscale eenheid", "M:<leeg>", "D:Beta"}));
    EXPECT_EQ(WinstReserveKop(winst), "  Beta ");   // the active member, as it is
    winst.ActivateMaster();
    EXPECT_EQ(WinstReserveKop(winst), "Fiscale eenheid");

    // The arguments are the position, whether to step forward, and the number of entries. Steps
    // wrap: back from 0 of 3 gives 2, forward from 2 gives 0, and a single entry stays at 0.
    EXPECT_EQ(VolgendeOverzichtKeuze(0, false, 3), 2);
    EXPECT_EQ(VolgendeOverzichtKeuze(2, true, 3), 0);
    EXPECT_EQ(VolgendeOverzichtKeuze(0, true, 1), 0);

    struct Geval {
        char letter;
        const char* pagina;
    };
    // Either case of a letter works. U, the 21st letter, gives section 21 and V shares it; W and a
    // digit give an empty name.
    for (const Geval& g : {Geval{'a', "1. Immateri\xEBle vaste activa"}, Geval{'K', "11. Kortlopende schulden"},
                           Geval{'L', "12. Opbrengsten"}, Geval{'u', "21. Buitengewone resultaten"},
                           Geval{'V', "21. Buitengewone resultaten"}, Geval{'W', ""}, Geval{'1', ""}}) {
        SCOPED_TRACE(g.letter);
        EXPECT_EQ(OverzichtPaginaNaam(OverzichtNummerVanLetter(g.letter)), g.pagina);
    }
}

class OverviewDialogs : public ReturnScreens {
protected:
    // Runs the overview on the position and lets `doe` act on it.
    TBalansOverzicht Toon(int positie, std::function<void(TBalansDlg&)> doe)
    {
        // Must come before the modal call below, which does not return until the window closes.
        // The cast is unchecked, so the window that opens has to be a TBalansDlg.
        BijModaalVenster([doe](QWidget* w) {
            auto* d = static_cast<TBalansDlg*>(w);
            Verwerk();   // the first show's set-up
            doe(*d);
            // A jump to a section has already closed the dialog; otherwise it is closed here, or
            // the modal call would not return.
            if (d->isVisible())
                d->ebSluiten->click();
        });
        return ToonBalansOverzicht(positie);
    }
    // Gives three chooser entries: the consolidation, a nameless parent and Beta. Adding a member
    // activates it, so the consolidation is made active again at the end.
    void TweeLeden()
    {
        winst.SetFiscaleEenheid(true);
        winst.AddSlave();
        winst.GetSlave(1)->Bedrijfsnaam = "Beta";
        winst.ActivateMaster();
    }
};

TEST_F(OverviewDialogs, WithoutMembersNoChooserAndTheDifferenceLine)
{
    // Total 1063 takes row 8 and total 1064 row 36. The handler is in place before Loaded, and the
    // rows are filled before the recalculation.
    winst.OnCalcTotaals = [this] {
        winst.AddSaldo(1063, "Totaal activa", {8}, FromRow, "");
        winst.AddSaldo(1064, "Totaal passiva", {36}, FromRow, "");
    };
    winst.Loaded();
    auto rij = [this](const char* sleutel, long double comm, long double muta, long double commVJ,
                      long double mutaVJ) {
        TLRowData& r = *winst.Master().AddRow();
        r.VarIdx = sleutel;
        TWinstItem& item = *r.AddItem();
        item.Commerc = comm, item.Mutatie = muta, item.Comm_VJ = commVJ, item.Muta_VJ = mutaVJ;
    };
    rij("8", 1000, -100, 800, -100);
    rij("36", 400, 500, 850, -850);
    winst.CalcActivePackSaldos();
    ASSERT_EQ(winst.GetSaldo(1063)->Fiscaal, 900);
    // Starts as true, so the check for false fails if the callback never runs.
    bool gekozen = true;
    std::array<long double, 4> verschil{};
    std::string totaal;
    const TBalansOverzicht uit = Toon(0, [&](TBalansDlg& d) {
        gekozen = d.cbActivePack->isVisible();
        d.kqVolgJaarstuk->trigger();

        verschil = d.Verschil();
        totaal = d.kgTotAct->GetCells(1, 0);
        Schermafdruk(&d, "jaarstuk_overzicht.png");
    });
    EXPECT_FALSE(gekozen);
    EXPECT_FALSE(uit.Gesprongen);
    // Assets minus liabilities, commercial then fiscal, this year then last. Fiscal is commercial
    // plus mutation, so 1000 - 400 = 600, 900 - 900 = 0, 800 - 850 = -50 and 700 - 0 = 700.
    EXPECT_EQ(verschil, (std::array<long double, 4>{600, 0, -50, 700}));
    EXPECT_NE(totaal.find("900"), std::string::npos);
}

TEST_F(OverviewDialogs, ChooserStepsThroughTheMembersAndLettersJump)
{
    TweeLeden();
    std::vector<std::string> keuzes;
    const TBalansOverzicht uit = Toon(0, [&](TBalansDlg& d) {
        EXPECT_EQ(d.kqVorgJaarstuk->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F6));
        // Back from position 0 wraps to position 2, Beta, which is member 1; the forward step
        // wraps to the consolidation again.
        d.kqVorgJaarstuk->trigger();
        keuzes.push_back(VanQString(d.cbActivePack->currentText()));
        EXPECT_EQ(winst.ActiveSlaveIndex(), 1);
        d.kqVolgJaarstuk->trigger();
        keuzes.push_back(VanQString(d.cbActivePack->currentText()));
        EXPECT_EQ(winst.ActiveSlaveIndex(), -1);
        d.kqVorgJaarstuk->trigger();
        // The jump acts on the release of the key. It closes the dialog while Beta is active, so
        // the result holds member index 1, not chooser position 2.
        QTest::keyRelease(&d, Qt::Key_U, Qt::ShiftModifier);
    });
    EXPECT_EQ(keuzes, (std::vector<std::string>{"D:Beta", "Fiscale eenheid"}));
    EXPECT_TRUE(uit.Gesprongen);
    EXPECT_EQ(uit.PaginaNaam, "21. Buitengewone resultaten");
    EXPECT_EQ(uit.Positie, 1);
}

TEST_F(OverviewDialogs, OpeningPositionAndTheExtraordinaryLinks)
{
    TweeLeden();
    // Position 0 (or below) switches nothing; a link closes with its page.
    const TBalansOverzicht eerste = Toon(-3, [&](TBalansDlg& d) {
        EXPECT_EQ(d.cbActivePack->currentIndex(), 0);
        for (TNewLabel* link : d.Links)
            if (link->Caption() == "Buitengewone lasten")
                link->Click();
    });
    EXPECT_TRUE(eerste.Gesprongen);
    EXPECT_EQ(eerste.PaginaNaam, "21. Buitengewone resultaten");
    EXPECT_EQ(eerste.Positie, -1);

    const TBalansOverzicht tweede = Toon(1, [&](TBalansDlg& d) {
        EXPECT_EQ(VanQString(d.cbActivePack->currentText()), "M:<leeg>");
        EXPECT_EQ(winst.ActiveSlaveIndex(), 0);
        QTest::keyRelease(&d, Qt::Key_Z);   // no section: the dialog stays
        EXPECT_TRUE(d.isVisible());
        Schermafdruk(&d, "jaarstuk_overzicht_fe.png");
    });
    EXPECT_FALSE(tweede.Gesprongen);
}

// The chooser names what the grids show: "Fiscale eenheid" activates the consolidation whatever package was
// active before; closing hands back the package the chooser was left on, jump or not.
TEST_F(OverviewDialogs, TheChooserNamesTheShownPackageAndClosingHandsItBack)
{
    TweeLeden();
    struct Geval {
        int actief;     // the member active before the overview opens
        int positie;    // the chooser position the overview opens on
        int toon;       // the member the overview shows (-1 the consolidation)
        int terug;      // the position handed back after "Sluiten"
    };
    // Position 0, anything below it, and 7, which lies beyond the three entries, show the
    // consolidation; position 2 shows member 1.
    for (const Geval& g : {Geval{1, 0, -1, -1}, Geval{0, -3, -1, -1}, Geval{-1, 2, 1, 1}, Geval{1, 7, -1, -1}}) {
        SCOPED_TRACE(::testing::Message() << g.actief << " " << g.positie);
        if (g.actief < 0)
            winst.ActivateMaster();
        else
            winst.ActivateSlave(g.actief);
        // -2 is no member index, so a callback that never ran cannot pass for the consolidation.
        int getoond = -2;
        const TBalansOverzicht uit = Toon(g.positie, [&](TBalansDlg&) { getoond = winst.ActiveSlaveIndex(); });
        EXPECT_EQ(getoond, g.toon);
        EXPECT_FALSE(uit.Gesprongen);
        EXPECT_EQ(uit.Positie, g.terug);
    }
}

TEST_F(OverviewDialogs, ProfitReservesShowTheRecordOfTheActivePackage)
{
    TweeLeden();
    winst.ActivateSlave(1);
    TWinstReserveBlok& r = winst.GetActivePackage()->Reserve;
    r.SomComm = 1234, r.CommWinstResVJ = 77, r.VerrekenBedrag = -250, r.SomFiscReserves = 40,
    r.SomFiscReservesVJ = 30, r.FiscVermogen = 99999;
    std::map<std::string, std::string> gezien;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TWinstResDlg*>(w);
        Verwerk();
        gezien["kop"] = d->lbNaam->Caption();
        for (const char* naam : {"clWinstIncRes_DJ", "clWinstComm_VJ", "clCorrWinst_DJ", "clOthFisc_DJ",
                                 "clOthFisc2_DJ", "clOthFisc2_VJ", "clOndFisc_DJ"})
            gezien[naam] = TrimSpaties(d->Waarde(naam)->Caption());
        // Waarde gives null for a name without a label; the names in the loop above are
        // dereferenced unchecked and so must exist.
        gezien["geen"] = d->Waarde("clCorrWinst_VJ") ? "er" : "geen";
        Schermafdruk(d, "winstreserves.png");
        d->ZetModalResult(mrOk);
    });
    ToonWinstReserves();
    EXPECT_EQ(gezien["kop"], "Beta");
    EXPECT_EQ(gezien["geen"], "geen");
    EXPECT_EQ(gezien["clOthFisc_DJ"], gezien["clOthFisc2_DJ"]);
    EXPECT_NE(gezien["clOthFisc2_DJ"], gezien["clOthFisc2_VJ"]);
    // Searching for a part of the figure keeps the check independent of how thousands are
    // separated.
    EXPECT_NE(gezien["clWinstIncRes_DJ"].find("1"), std::string::npos);
    EXPECT_NE(gezien["clOndFisc_DJ"].find("99"), std::string::npos);
}

} // namespace
} // namespace halvorin::test

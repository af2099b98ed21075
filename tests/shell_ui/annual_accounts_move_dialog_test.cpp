// "Cijfer verplaatsing binnen een jaarstuk", driven offscreen on a fiscal unity of two packages.

#include "../workflow_ui/dialog_runner.h"
#include "../filing/vpb_test_profit.h"

#include "forms/form_control_utilities.h"
#include "forms/radio_group.h"
#include "shell/ui/annual_accounts_move_dialog.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace halvorin {
namespace {

struct Geval {
    int richting;
    bool wissen;
    long double commerc, commVJ; // expected on row 4 of both packages
};

TEST(JaarstukVerplaatsDialoog, MovesTheFiguresBothWaysWithAndWithoutClearingTheSource)
{
    StartFormsEenheid();
    const Geval gevallen[] = {{0, true, 200, 0}, {0, false, 200, 200}, {1, true, 0, 100}, {1, false, 100, 100}};
    for (const Geval& g : gevallen) {
        testing::VpbGrid grid;
        auto data = testing::MaakVpbWinst(grid, 1, {4});
        testing::ZetItem(*data, -1, 4, 100, 0, 200);
        testing::ZetItem(*data, 0, 4, 100, 0, 200);
        TDlgJaarstukVerplaats d;
        bool standaard = false;
        d.ToonStandaardPagina = [&] { standaard = true; };
        const int resultaat = testing::RunModaal(d, data.get(), {[&] {
            EXPECT_EQ(d.rgRichting->ItemIndex(), 0);
            EXPECT_TRUE(d.cbNullify->isChecked());
            if (g.richting == 0 && g.wissen)
                testing::Schermafdruk(d, "annual_accounts_move_dialog.png");
            d.rgRichting->SetItemIndex(g.richting);
            d.cbNullify->setChecked(g.wissen);
            d.OKBtn->click();
        }});
        EXPECT_EQ(resultaat, mrOk);
        EXPECT_TRUE(standaard);
        for (int pakket : {-1, 0}) {
            const TWinstItem& item = *data->GiveRowData(pakket, 4)->GetItem(0);
            EXPECT_EQ(item.Commerc, g.commerc) << g.richting << g.wissen << pakket;
            EXPECT_EQ(item.Comm_VJ, g.commVJ) << g.richting << g.wissen << pakket;
        }
    }
}

} // namespace
} // namespace halvorin

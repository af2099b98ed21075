// The explanatory-text dialog stores what the enclosure prints.

#include "printouts/fixtures.h"

#include "forms/house_small_controls.h"
#include "returnmodel/return_data.h"
#include "screens/ui/own_text_dialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvorin {
namespace testing {
std::string BijlageTekst(bool engels);
}
namespace {

using testing::TAfdrukFixture;
using testing::ZetTekst;

// A text typed into the explanatory-text dialog and stored prints in the enclosure as it was stored.
TEST(Enclosure, TextStoredThroughTheDialogPrints)
{
    TAfdrukFixture f("voorbeeld-bv");
    ZetTekst("jn_Vergoeding", "n");
    auto dialoog = std::make_unique<TBijlageSpDlg>();
    ASSERT_TRUE(dialoog->Assign(nullptr, 151, 20, nullptr, 1));
    dialoog->HlvMemo1->setPlainText(QString::fromUtf8("Boete {CBb} \\ \xe2\x82\xac 500\n\nmet\ttab"));
    dialoog->SaveText();
    EXPECT_EQ(Aangifte().Memo(0, 151, 1), "Boete {CBb} \\ \x80 500");
    const std::string tekst = testing::BijlageTekst(false);
    EXPECT_NE(tekst.find("Toelichting niet-aftrekbare bedragen"), std::string::npos);
    EXPECT_NE(tekst.find("\\tab Boete \\{CBb\\} \\\\ \x80 500\\par\n\\tab \\par\n\\tab mettab\\par"), std::string::npos)
        << tekst;
}

} // namespace
} // namespace halvorin

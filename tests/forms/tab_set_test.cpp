// The tab set under the offscreen platform: mouse choices against the enabled tabs, program choices, the
// scroller, the row height by screen class, the tab list and a screenshot.

#include "forms/scheme_colours.h"
#include "forms/tab_set.h"
#include "foundation/ui/qt_user_interaction.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace halvorin::test {
namespace {

// Gives each test its own tab set on a parent of 420 by 160 and records what it reports: the
// indexes passed to OnChange, the number of OnClick calls and the number of beeps. The parent is
// not shown, so a test has to call Beeld() before it uses Midden() or HeeftKleur().
class TabSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetSysteemKleurOplosser(SysteemKleurUitPalet);
        // Piep is static and so shared by all tab sets. The old one is kept and put back in
        // TearDown, as the new one captures this fixture and must not outlive it.
        vorigePiep = TNbTabset::Piep;
        TNbTabset::Piep = [this] { ++piepen; };
        ouder = std::make_unique<QWidget>();
        ouder->resize(420, 160);
        // Owned by the parent widget; the raw pointer is valid until ouder is reset.
        tabs = new TNbTabset(ouder.get());
        // The y is passed back unchanged, because the control chooses it itself to sit on the
        // parent's bottom edge.
        tabs->setGeometry(0, tabs->y(), 420, 24);
        // The bool is left as it comes, so recording a change does not influence its outcome.
        tabs->OnChange = [this](int nieuw, bool&) { wissels.push_back(nieuw); };
        tabs->OnClick = [this] { ++klikken; };
    }
    void TearDown() override
    {
        // The widgets go first, while the beep and the colour resolver they may use are still in
        // place.
        ouder.reset();
        TNbTabset::Piep = vorigePiep;
        ZetSysteemKleurOplosser({});
    }
    // Paints once, so that the positions of the shown tabs are known.
    QImage Beeld() { return tabs->grab().toImage(); }
    // The point in the middle of a shown tab, for a mouse click: a tab that starts at 100 and is
    // 60 wide gives x 130. at() throws when n is not among the positions of the last paint.
    QPoint Midden(int n) const
    {
        const auto [s, w] = tabs->Posities().at(static_cast<std::size_t>(n));
        return {s + w / 2, tabs->RijHoogte() / 2};
    }
    // Looks for one pixel of exactly this colour, so blended edges of letters do not count. The
    // rows run from 2 to RijHoogte() - 2, which keeps the borders of the row out of the search.
    bool HeeftKleur(const QImage& beeld, int n, const QColor& kleur) const
    {
        const auto [s, w] = tabs->Posities().at(static_cast<std::size_t>(n));
        for (int x = s; x < s + w; ++x)
            for (int y = 2; y < tabs->RijHoogte() - 1; ++y)
                if (beeld.pixelColor(x, y) == kleur)
                    return true;
        return false;
    }

    std::function<void()> vorigePiep;
    int piepen = 0;
    int klikken = 0;
    // Holds every index offered to OnChange in order, including a choice that was then turned
    // down.
    std::vector<int> wissels;
    std::unique_ptr<QWidget> ouder;
    TNbTabset* tabs = nullptr;
};

TEST_F(TabSet, AMouseChoiceOfATabThatIsNotEnabledBeepsAndKeepsTheOldTab)
{
    tabs->SetTabActive({"Vergelijkingen", "Commercieel"});
    // The enabled tabs are matched by caption, so only index 1 is not enabled here. Filling the
    // list selects the first tab without a call to OnChange.
    tabs->SetTabs({"Vergelijkingen", "Vorderingen en schulden", "Commercieel"});
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_TRUE(wissels.empty());
    tabs->SetUnselectedColor(clSilver);
    QImage beeld = Beeld();
    EXPECT_TRUE(HeeftKleur(beeld, 1, QColor(128, 128, 128)));   // grey caption on silver
    EXPECT_TRUE(HeeftKleur(beeld, 0, QColor(0, 0, 0)));         // an enabled caption

    QTest::mouseClick(tabs, Qt::LeftButton, {}, Midden(1));
    EXPECT_EQ(wissels, std::vector<int>{1});   // OnChange ran first
    EXPECT_EQ(piepen, 1);
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_EQ(klikken, 0);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, Midden(2));
    // The refused 1 is still in the list; OnClick, by contrast, runs only for the choice that went
    // through.
    EXPECT_EQ(wissels, (std::vector<int>{1, 2}));
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(klikken, 1);

    // On another unselected colour the caption is silver.
    tabs->SetUnselectedColor(clWhite);
    beeld = Beeld();
    EXPECT_TRUE(HeeftKleur(beeld, 1, QColor(192, 192, 192)));
    EXPECT_FALSE(HeeftKleur(beeld, 1, QColor(128, 128, 128)));
}

TEST_F(TabSet, AChoiceFromCodeFiresNothingAndIsCheckedForItsBounds)
{
    tabs->SetTabActive({"Een", "Twee", "Drie"});
    tabs->SetTabs({"Een", "Twee", "Drie"});
    tabs->SetTabIndex(2);
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_TRUE(wissels.empty());
    EXPECT_EQ(klikken, 0);
    // With three tabs 0 to 2 are valid and -1 means no tab, so -2 and 3 are the nearest wrong
    // values on either side.
    for (int fout : {-2, 3}) {
        try {
            tabs->SetTabIndex(fout);
            FAIL() << fout;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Tab index out of bounds");
        }
    }
    tabs->SetTabIndex(-1);
    EXPECT_EQ(tabs->TabIndex(), -1);
    EXPECT_EQ(piepen, 0);
}

TEST_F(TabSet, TheScrollerShowsWhenNotAllTabsFitAndMovesTheFirstTabOneAtATime)
{
    std::vector<std::string> namen;
    for (int i = 0; i < 12; ++i)
        namen.push_back("Tabblad " + std::to_string(i + 1));
    tabs->SetTabActive(namen);
    tabs->SetTabs(namen);
    Beeld();
    TtsScroller* scroller = tabs->Scroller();
    // isHidden() looks at the scroller's own state. isVisible() would be false in any case, since
    // the parent is not shown.
    ASSERT_FALSE(scroller->isHidden());
    EXPECT_EQ(scroller->x(), tabs->width() - scroller->width() - 2);
    EXPECT_LT(tabs->VisibleTabs(), 12);
    // The highest first tab that still fills the row: if 5 of the 12 fit, Max is 7.
    EXPECT_EQ(scroller->Max(), 12 - tabs->VisibleTabs());
    const auto [s, w] = tabs->Posities().back();
    EXPECT_LE(s + w, scroller->x());

    QTest::mouseClick(scroller, Qt::LeftButton, {}, QPoint(17, 6));   // right arrow
    EXPECT_EQ(tabs->FirstIndex(), 1);
    QTest::mouseClick(scroller, Qt::LeftButton, {}, QPoint(17, 6));
    EXPECT_EQ(tabs->FirstIndex(), 2);
    QTest::mouseClick(scroller, Qt::LeftButton, {}, QPoint(5, 6));    // left arrow
    EXPECT_EQ(tabs->FirstIndex(), 1);
    // A release away from the arrow moves nothing.
    QTest::mousePress(scroller, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(scroller, Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_EQ(tabs->FirstIndex(), 1);

    // With all tabs fitting, no scroller.
    tabs->SetTabs({"Een"});
    Beeld();
    EXPECT_TRUE(scroller->isHidden());
}

TEST_F(TabSet, TheRowHeightIsCappedByScreenClassAndTheControlSitsOnItsParentsBottomEdge)
{
    // SchermKlasse is a global, so it is put back after the loop for the tests that follow.
    const std::uint8_t vorige = SchermKlasse;
    for (const auto& [klasse, max] : {std::pair{0, 16}, std::pair{3, 20}}) {
        SchermKlasse = static_cast<std::uint8_t>(klasse);
        TNbTabset groot(ouder.get());
        QFont f = groot.font();
        // Large enough to ask for more than either cap, so the height found is the cap itself. On
        // the parent of 160 that puts y at 144 for class 0 and at 140 for class 3.
        f.setPointSize(24);
        groot.setFont(f);
        EXPECT_EQ(groot.RijHoogte(), max) << klasse;
        EXPECT_EQ(groot.y(), ouder->height() - max);
    }
    SchermKlasse = vorige;
    EXPECT_EQ(tabs->y() + tabs->RijHoogte(), ouder->height());
}

// The list goes A B C, D A B C, A B C, A B and then empty. The index follows the selected tab on
// an insert before it, but not on a delete before it; OnClick runs when the selected tab itself is
// deleted.
TEST_F(TabSet, TheTabList)
{
    tabs->SetTabActive({"A", "B", "C", "D"});
    tabs->SetTabs({"A", "B", "C"});
    tabs->SetTabIndex(1);
    tabs->Tabs().Insert(0, "D");
    EXPECT_EQ(tabs->TabIndex(), 2);   // still "B"
    tabs->Tabs().Delete(0);
    EXPECT_EQ(tabs->TabIndex(), 2);   // the index stays while it is below the count: "C" now
    EXPECT_EQ(klikken, 0);
    tabs->Tabs().Delete(2);           // the selected tab
    EXPECT_EQ(klikken, 1);
    EXPECT_EQ(tabs->TabIndex(), 1);   // past the end: the last tab
    tabs->Tabs().Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
    EXPECT_EQ(tabs->Tabs().Count(), 0);
}

TEST_F(TabSet, Screenshot)
{
    // Resized before the new tab set is made, because that takes its y from the height of the
    // parent. The set of the fixture is still there; the new one is created later and so lies on
    // top.
    ouder->resize(420, 60);
    QPalette p = ouder->palette();
    p.setColor(QPalette::Window, QColor(240, 240, 240));
    ouder->setPalette(p);
    auto* set = new TNbTabset(ouder.get());
    set->setGeometry(0, set->y(), 420, 24);
    set->SetTabActive({"Vergelijkingen", "Commercieel"});
    set->SetTabs({"Vergelijkingen", "Vorderingen en schulden", "Commercieel"});
    set->SetUnselectedColor(clSilver);
    ouder->show();
    QApplication::processEvents();
    // The picture is written beside the test program for viewing. Only the saving is checked, not
    // the pixels.
    EXPECT_TRUE(ouder->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tabset.png"))));
}

} // namespace
} // namespace halvorin::test

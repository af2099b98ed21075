// The page header and the info bar under the offscreen platform: boxes, clicks and pixels.

#include "forms/info_bar.h"
#include "forms/page_header.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "test_form.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::test {
namespace {

// The header's breadcrumb, tabs, clicks and painting are checked here, followed by the info bar's
// labels and message panels. Breadcrumb boxes are copied into plain pairs of caption and address,
// so a whole path can be compared in one go. The fixture gives each test a fresh header whose two
// click events add to lists. Tests that use box positions lay the header out before they read
// them, and colour tests read pixels from a grabbed image.
struct Box {
    std::string caption;
    std::string adres;
};

std::vector<Box> Boxen(const THlvHeader& header)
{
    std::vector<Box> uit;
    for (const auto& box : header.KruimelBoxen())
        uit.push_back({box->Caption, box->Adres});
    return uit;
}

// EXPECT_EQ on vectors of Box needs this operator, and it stands in the same namespace as Box so
// that it is found.
bool operator==(const Box& a, const Box& b)
{
    return a.caption == b.caption && a.adres == b.adres;
}

// GoogleTest finds this function through the namespace of Box and uses it to show the pairs when a
// comparison fails.
void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{" << b.caption << ", " << b.adres << "}";
}

class PageHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        header = std::make_unique<THlvHeader>();
        header->resize(600, 48);
        header->OnTabClick = [this](const std::string& naam) { tabKlikken.push_back(naam); };
        header->OnKruimelClick = [this](const std::string& adres) { kruimelKlikken.push_back(adres); };
    }
    // The position is read from the box at the time of the call, in the header's coordinates, so
    // the layout must be up to date by then.
    QPoint Midden(const TCustBox& box) const { return {box.X + box.Breedte / 2, box.Y + box.Hoogte / 2}; }

    std::unique_ptr<THlvHeader> header;
    std::vector<std::string> tabKlikken;
    std::vector<std::string> kruimelKlikken;
};

TEST_F(PageHeader, TheBreadcrumbPath)
{
    header->SetTabs({"Algemeen", " Winst ", "Fiscaal"});
    header->SetTabIndex(1);
    // The active tab opens the path without an address. "Balans" carries its address because it
    // can be clicked, and the last part has none because it is the current place.
    header->SetKruimelpad("\\Balans\\Activa");
    // The tab's own line is taken as it stands, blanks included.
    EXPECT_EQ(Boxen(*header),
              (std::vector<Box>{
                  {" Winst ", ""}, {" \\ ", ""}, {"Balans", "Balans"}, {" \\ ", ""}, {"Activa", ""}}));

    header->SetTabs({"Winst", "Fiscaal"});
    header->SetTabIndex(0);
    // An address builds up from the parts before it: B gets "A\B". The tab's caption is not part
    // of it.
    header->SetKruimelpad("\\A\\B\\C");
    EXPECT_EQ(Boxen(*header), (std::vector<Box>{{"Winst", ""}, {" \\ ", ""}, {"A", "A"}, {" \\ ", ""},
                                                 {"B", "A\\B"}, {" \\ ", ""}, {"C", ""}}));

    struct Geval {
        std::string pad;
        std::vector<Box> boxen;
        bool herteken;
    };
    // Empty parts give no box: "naam\" leaves one box and "\\A\B" the same boxes as "\A\B". A lone
    // backslash clears the boxes and asks for a repaint, while a blank or empty path clears them
    // without asking.
    const std::vector<Geval> zonderTabs = {
        {"\\", {}, true},
        {"naam\\", {{"naam", ""}}, true},
        {"  ", {}, false},
        {"", {}, false},
        {"\\\\A\\B", {{"A", "A"}, {" \\ ", ""}, {"B", ""}}, true},
    };
    header->SetTabs({});
    for (const Geval& g : zonderTabs) {
        SCOPED_TRACE("'" + g.pad + "'");
        // Each case starts from a path that has boxes, so an empty result shows that the old ones
        // were cleared.
        header->SetKruimelpad("naam\\x");
        const int voor = header->HertekenVerzoeken();
        header->SetKruimelpad(g.pad);
        EXPECT_EQ(Boxen(*header), g.boxen);
        EXPECT_EQ(header->HertekenVerzoeken() > voor, g.herteken);
        // The path reads back exactly as it was given, even where it yields no boxes.
        EXPECT_EQ(header->Kruimelpad(), g.pad);
    }
}

TEST_F(PageHeader, TabsAndTheActiveTab)
{
    header->SetTabs({"Algemeen", "Winst", "Fiscaal"});
    // The name is matched without regard to case or surrounding blanks, and ActiveTab() then gives
    // the tab's own spelling.
    header->SetActiveTab("  WINST ");
    EXPECT_EQ(header->TabIndex(), 1);
    EXPECT_EQ(header->ActiveTab(), "Winst");
    EXPECT_TRUE(header->TabBoxen()[1]->Selected);
    // A name that matches no tab leaves both the index and the active tab as they were.
    header->SetActiveTab("Balans");
    EXPECT_EQ(header->ActiveTab(), "Winst");
    EXPECT_EQ(header->TabIndex(), 1);
    header->SetTabIndex(7);   // past the last tab: ignored
    EXPECT_EQ(header->TabIndex(), 1);

    // A disabled tab takes the index but not the selection.
    header->TabBox(2)->Enabled = false;
    header->SetTabIndex(2);
    EXPECT_EQ(header->TabIndex(), 2);
    EXPECT_EQ(header->ActiveTab(), "Winst");
    EXPECT_TRUE(header->TabBoxen()[1]->Selected);

    // New tabs select the line equal to ActiveTab.
    header->SetTabs({"Winst", "Winst "});
    // Here the match is exact: "Winst " with a trailing blank stays unselected, though
    // SetActiveTab() would ignore such blanks.
    EXPECT_TRUE(header->TabBoxen()[0]->Selected);
    EXPECT_FALSE(header->TabBoxen()[1]->Selected);
}

TEST_F(PageHeader, ClicksFireTheEventsButKeepTheTabIndex)
{
    header->SetCaption("Aangifte");
    header->SetTabs({"Algemeen", "Winst", "Fiscaal"});
    header->SetTabIndex(0);
    header->SetKruimelpad("\\Balans\\Activa");
    header->TabBox(2)->Enabled = false;
    ToonActief(header.get());
    // The boxes need their final positions before Midden() works out where to click.
    header->Layout();

    QTest::mouseClick(header.get(), Qt::LeftButton, {}, Midden(*header->TabBoxen()[1]));
    QTest::mouseClick(header.get(), Qt::LeftButton, {}, Midden(*header->TabBoxen()[2]));   // disabled
    QTest::mouseClick(header.get(), Qt::LeftButton, {}, Midden(header->CaptionBox()));
    QTest::mouseClick(header.get(), Qt::LeftButton, {}, Midden(*header->KruimelBoxen()[0]));   // no address
    QTest::mouseClick(header.get(), Qt::LeftButton, {}, Midden(*header->KruimelBoxen()[2]));
    // Five clicks give just one entry in each list: the disabled tab, the caption and the crumb
    // without an address fire nothing.
    EXPECT_EQ(tabKlikken, std::vector<std::string>{"Winst"});
    EXPECT_EQ(kruimelKlikken, std::vector<std::string>{"Balans"});
    // The click moves the selection in the picture, but the index and ActiveTab() wait for the
    // owner of the header to set them.
    EXPECT_EQ(header->TabIndex(), 0);
    EXPECT_EQ(header->ActiveTab(), "Algemeen");
    EXPECT_TRUE(header->TabBoxen()[1]->Selected);   // shown as chosen until the main window switches

    // Hovering a breadcrumb part with an address makes it hot with the hand cursor.
    QTest::mouseMove(header.get(), Midden(*header->KruimelBoxen()[2]));
    EXPECT_TRUE(header->KruimelBoxen()[2]->Hot);
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
    // Box 4 is the last part of the path and has no address, so moving onto it clears the hot
    // state and brings the arrow back.
    QTest::mouseMove(header.get(), Midden(*header->KruimelBoxen()[4]));
    EXPECT_FALSE(header->KruimelBoxen()[2]->Hot);
    EXPECT_EQ(header->cursor().shape(), Qt::ArrowCursor);

    // The hit rectangle leaves 2 pixels at the top and the bottom.
    const TCustBox& tab = *header->TabBoxen()[1];
    // One pixel below the top edge is still outside and two pixels is inside; 3 pixels from the
    // left keeps the point clear of the side.
    EXPECT_EQ(header->HitTest({tab.X + 3, tab.Y + 1}), nullptr);
    EXPECT_EQ(header->HitTest({tab.X + 3, tab.Y + 2}), &tab);
}

TEST_F(PageHeader, TabSetOnlyNeitherDrawsNorHitsTheCaption)
{
    header->SetCaption("Aangifte");
    header->SetKruimelpad("\\Balans\\Activa");
    header->SetTabs({"Algemeen", "Winst"});
    header->SetTabSetOnly(true);
    header->SetColorTabSelected(QColor(10, 200, 10));
    header->Layout();
    // The caption and the path are set, so their boxes have a centre to test, yet neither may be
    // hit in this mode.
    EXPECT_EQ(header->HitTest(Midden(header->CaptionBox())), nullptr);
    EXPECT_EQ(header->HitTest(Midden(*header->KruimelBoxen()[2])), nullptr);
    const QImage beeld = header->grab().toImage();
    // A point near the left edge and one halfway along the width must both show the colour of a
    // selected tab instead of the header's gradient.
    EXPECT_EQ(QColor(beeld.pixel(5, 2)), QColor(10, 200, 10));
    EXPECT_EQ(QColor(beeld.pixel(300, 10)), QColor(10, 200, 10));
}

TEST_F(PageHeader, CaptionBoxSizes)
{
    header->SetCaption("Aangifte");
    const int enkel = header->CaptionBox().Hoogte;
    EXPECT_GE(enkel, THlvHeader::kMinBoxHoogte);
    header->SetCaption("Aangifte\r\nvennootschapsbelasting");
    // The expected height comes from the caption's own font, so it holds whichever font is
    // installed: two lines of 15 pixels give 30, and two of 8 give the minimum of 20.
    EXPECT_EQ(header->CaptionBox().Hoogte,
              std::max(2 * QFontMetrics(header->CaptionFont().font).height(), 20));
    header->SetCaption("");
    EXPECT_EQ(header->CaptionBox().Breedte, THlvHeader::kMinBoxBreedte);
}

TEST_F(PageHeader, CheckedAddressesAreUnderlined)
{
    // The number is filled in for refused addresses too, so it is the return value that decides
    // about the underline.
    header->OnCheckAdress = [](const std::string& adres, int& nummer) {
        nummer = 12;
        return adres == "Balans";
    };
    header->SetKruimelpad("\\Balans\\Passiva\\Eigen vermogen");
    header->Layout();
    const auto& boxen = header->KruimelBoxen();
    ASSERT_EQ(boxen.size(), 5u);
    // ZetFont() has to run before Font() is read, as the underline is set there.
    auto onderstreept = [](TKruimelBox& box) {
        box.ZetFont();
        return box.Font().underline();
    };
    EXPECT_TRUE(onderstreept(*boxen[0]));
    EXPECT_FALSE(onderstreept(*boxen[2]));   // "Balans\Passiva": refused
    EXPECT_FALSE(onderstreept(*boxen[4]));   // the current page has no address
}

TEST_F(PageHeader, PaintingGradientsAndTheEdgeLine)
{
    header->SetCaption("Aangifte");
    header->SetTabs({"Algemeen", "Winst"});
    header->SetTabIndex(1);
    // Pure white and black are the ends of the gradient, so a grey value near 0 or 255 tells which
    // end a row belongs to.
    header->SetColorHigh(QColor(255, 255, 255));
    header->SetColorLow(QColor(0, 0, 0));
    header->SetEdgeColor(QColor(255, 0, 0));
    const QImage beeld = header->grab().toImage();
    header->Layout();
    const TCustBox& tab = *header->TabBoxen()[1];
    // This is the bottom row of the tab. The edge line is checked on this row at both ends of the
    // header, then just left of the selected tab and 3 pixels above it, where it goes round the
    // tab.
    const int b = tab.Y + tab.Hoogte - 1;
    EXPECT_EQ(QColor(beeld.pixel(0, b)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(beeld.pixel(tab.X - 1, tab.Y)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(beeld.pixel(tab.X + 5, tab.Y - 3)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(beeld.pixel(599, b)), QColor(255, 0, 0));
    // The caption area runs from ColorLow at the top to ColorHigh; the rest the other way round.
    const int cb = header->CaptionBox().Breedte;
    EXPECT_LT(qGray(beeld.pixel(cb - 1, 1)), 30);
    EXPECT_GT(qGray(beeld.pixel(cb + 40, 1)), 225);
}

// The program's header colours (a light purple at the top of the breadcrumb's band, a dark one at its bottom): the
// crumbs' text reads at 4.5 to 1 or more on every row of the band behind it, the top rows too, measured on the
// grabbed pixels of each crumb's padding.
TEST_F(PageHeader, TheBreadcrumbReadsOnEveryRowOfItsGradient)
{
    header->resize(640, 52);
    header->SetCaption("Winst en verlies");
    header->SetColorHigh(NaarQColor(static_cast<TColor>(16607388)));
    header->SetColorLow(NaarQColor(static_cast<TColor>(9896011)));
    header->SetKruimelpad("\\Winstspecificatie\\Bedrijfslasten");
    ToonActief(header.get());
    const QImage beeld = header->grab().toImage();
    header->Layout();
    ASSERT_FALSE(header->KruimelBoxen().empty());
    // The band's colour of each row, in the first crumb's padding; every crumb's text against the rows it spans.
    ASSERT_GE(header->KruimelBoxen().front()->HPadding, 2);
    const int x = header->KruimelBoxen().front()->X + 1;
    // Contrast runs from 1 for equal colours to 21 for black on white, so the lowest value starts
    // at 21 and the strongest at 1.
    double laagste = 21;
    for (const auto& box : header->KruimelBoxen()) {
        ASSERT_GT(box->Hoogte, 0);
        double sterkste = 1;
        for (int y = box->Y; y < box->Y + box->Hoogte; ++y) {
            // The gradient changes from row to row and not along a row, so one column gives the
            // background for the other crumbs too.
            const QColor band(beeld.pixel(x, y));
            laagste = std::min(laagste, KleurContrast(header->KruimelFont().kleur, band));
            for (int k = box->X; k < box->X + box->Breedte; ++k)
                sterkste = std::max(sterkste, KleurContrast(QColor(beeld.pixel(k, y)), band));
        }
        EXPECT_GE(sterkste, 4.5) << box->Caption;
    }
    EXPECT_GE(laagste, 4.5);
    // The picture is written beside the test program, and the test fails if it can't be saved.
    EXPECT_TRUE(header->grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("header_kruimels.png"))));
}

TEST_F(PageHeader, ScreenshotWithBreadcrumbAndTabs)
{
    header->resize(640, 52);
    header->SetCaption("Winst en verlies");
    header->SetTabs({"Algemeen", "Winst", "Fiscaal", "Aangifte"});
    // A disabled tab, a selected one and crumbs with a checked address are set up together, so
    // that one picture shows these states.
    header->TabBox(3)->Enabled = false;
    header->SetTabIndex(1);
    header->SetKruimelpad("\\Winstspecificatie\\Bedrijfslasten");
    header->OnCheckAdress = [](const std::string&, int& nummer) {
        nummer = 1;
        return true;
    };
    ToonActief(header.get());
    EXPECT_TRUE(header->grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("header.png"))));
}

TEST(InfoBar, LabelsAreSpreadOverTheWidth)
{
    TInfoBar bar;
    // With a left margin of 5, a width of 305 leaves 300 for three labels, so they start 100
    // pixels apart.
    bar.resize(305, 20);
    bar.SetAantal(3);
    ASSERT_EQ(bar.Labels().size(), 3u);
    EXPECT_EQ(bar.Labels()[0]->x(), 5);
    EXPECT_EQ(bar.Labels()[1]->x(), 105);
    EXPECT_EQ(bar.Labels()[2]->x(), 205);
    EXPECT_EQ(bar.Labels()[0]->y(), -2);
    EXPECT_EQ(bar.Labels()[2]->objectName(), QStringLiteral("List2"));

    ZetInfoTekst(&bar, 1, "Boekjaar 2021");
    // Index 3 is one past the last label and -1 lies before the first; both are ignored and change
    // no text.
    ZetInfoTekst(&bar, 3, "te ver");
    ZetInfoTekst(&bar, -1, "te ver");
    EXPECT_EQ(bar.Labels()[1]->text(), QStringLiteral("Boekjaar 2021"));
    EXPECT_EQ(bar.Labels()[0]->text(), QString());
    EXPECT_EQ(bar.Labels()[2]->text(), QString());

    bar.SetLabelLeft(35);
    // The spacing is worked out again from the new margin: (305 - 35) / 3 = 90.
    EXPECT_EQ(bar.Labels()[1]->x(), 35 + 90);
    bar.SetLabelTop(1);
    EXPECT_EQ(bar.Labels()[2]->y(), 1);
    bar.SetAantal(0);
    EXPECT_TRUE(bar.Labels().empty());
}

TEST(InfoBar, MessagePanelsFillTheBarWhileSet)
{
    TInfoBar bar;
    bar.resize(400, 22);
    bar.SetAantal(2);
    ToonActief(&bar);
    // A panel without a text has width 0 and so covers none of the labels.
    EXPECT_EQ(bar.MeldingPaneel()->width(), 0);
    bar.SetMelding("Alleen lezen");
    bar.SetSpeciaal("Conversie");
    EXPECT_EQ(bar.MeldingPaneel()->geometry(), bar.rect());
    EXPECT_EQ(bar.SpeciaalPaneel()->geometry(), bar.rect());
    EXPECT_EQ(bar.MeldingPaneel()->text(), QStringLiteral("Alleen lezen"));
    EXPECT_TRUE(bar.MeldingPaneel()->font().bold());
    // "Melding" lies on top: its text is what shows.
    EXPECT_EQ(bar.childAt(200, 11), bar.MeldingPaneel());
    // The panels must follow the bar when it is resized while a message is set.
    bar.resize(500, 22);
    Verwerk();
    EXPECT_EQ(bar.MeldingPaneel()->width(), 500);
    bar.SetMeldingKleur(QColor(128, 0, 0));
    EXPECT_EQ(bar.MeldingPaneel()->palette().color(QPalette::WindowText), QColor(128, 0, 0));

    bar.SetMelding("");
    EXPECT_EQ(bar.MeldingPaneel()->width(), 0);
    // Once the upper panel has shrunk to nothing, the same point finds the panel beneath it.
    EXPECT_EQ(bar.childAt(200, 11), bar.SpeciaalPaneel());
    bar.SetSpeciaal("");
    EXPECT_EQ(bar.SpeciaalPaneel()->width(), 0);
    // With both texts cleared, the bar's own white background shows again.
    const QImage beeld = bar.grab().toImage();
    EXPECT_EQ(QColor(beeld.pixel(399, 11)), QColor(Qt::white));
}

} // namespace
} // namespace halvorin::test

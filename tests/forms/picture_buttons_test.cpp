// The five-state picture button and the rounded text button under the offscreen platform: the release
// inside or outside, groups, the strip's orientation and frames, the border, the scheme and a screenshot.

#include "forms/house_fonts.h"
#include "forms/picture_buttons.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// Presses, groups and recolours picture buttons and checks them through their state, their size or
// the pixels of their strip. Knop makes a sized and captioned TSpecBtn as child of a widget on the
// test's stack, which owns and deletes it. Mouse events go straight to the button by local
// coordinates, and Staat() and Down() tell what came of them. The colour tests read Plaatje(), the
// strip of five frames the button draws from its setters. The scheme test goes through global
// colour variables, which ZetKleurEnFont carries to the buttons under a parent.
TSpecBtn* Knop(QWidget* ouder, const std::string& caption, QSize maat = {100, 20})
{
    auto* knop = new TSpecBtn(ouder);
    knop->resize(maat);
    knop->SetCaption(caption);
    return knop;
}

// The button is 20 high, so its own rows are 0 to 19. A release at y 60 is no click and returns it
// to stNormaal; one at y 20, the row just past the last, still counts as inside and leaves it in
// stMuis.
TEST(GraphBtn, AReleaseBelowTheButtonIsOutsideAndOnItsLowerEdgeInside)
{
    QWidget ouder;
    TSpecBtn* knop = Knop(&ouder, "OK");
    int klikken = 0;
    knop->OnClick = [&] { ++klikken; };
    QTest::mousePress(knop, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(knop->Staat(), TCustomGraphBtn::stIngedrukt);
    QTest::mouseRelease(knop, Qt::LeftButton, {}, QPoint(50, 60));
    EXPECT_EQ(klikken, 0);
    EXPECT_EQ(knop->Staat(), TCustomGraphBtn::stNormaal);
    QTest::mousePress(knop, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseRelease(knop, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(klikken, 1);
    EXPECT_EQ(knop->Staat(), TCustomGraphBtn::stMuis);
}

// With no group index set, SetDown(true) is ignored and the state stays as it was.
TEST(GraphBtn, DownCountsOnlyInAGroup)
{
    QWidget ouder;
    TSpecBtn* los = Knop(&ouder, "Los");
    los->SetDown(true);
    EXPECT_FALSE(los->Down());
    EXPECT_EQ(los->Staat(), TCustomGraphBtn::stNormaal);
}

TEST(GraphBtn, AGroupKeepsOneButtonDown)
{
    QWidget ouder;
    TSpecBtn* een = Knop(&ouder, "Een");
    TSpecBtn* twee = Knop(&ouder, "Twee");
    twee->move(0, 30);
    een->SetGroupIndex(1);
    twee->SetGroupIndex(1);
    const auto Klik = [](TSpecBtn* k) { QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(10, 10)); };
    Klik(een);
    EXPECT_TRUE(een->Down());
    Klik(twee);
    EXPECT_TRUE(twee->Down());
    EXPECT_FALSE(een->Down());
    EXPECT_EQ(een->Staat(), TCustomGraphBtn::stNormaal);
    // Clicking the down button again keeps it down (all up is not allowed).
    Klik(twee);
    EXPECT_TRUE(twee->Down());
    // Down wins over hover: the pointer has just clicked here, yet the state is stOmlaag and not
    // stMuis.
    EXPECT_EQ(twee->Staat(), TCustomGraphBtn::stOmlaag);
    twee->SetDown(false);
    EXPECT_TRUE(twee->Down());
    // With AllowAllUp (passed on to the group) the program may raise it.
    twee->SetAllowAllUp(true);
    // Set on one button and read on the other, because the group shares the setting.
    EXPECT_TRUE(een->AllowAllUp());
    twee->SetDown(false);
    EXPECT_FALSE(twee->Down());
}

TEST(GraphBtn, AWideStripHasItsFramesSideBySide)
{
    TCustomGraphBtn knop;
    // Five frames in 125 by 25: wider than high, so they lie side by side and each is 125 / 5 = 25
    // wide. The 30 by 100 strip below is stacked, 100 / 5 = 20 high.
    QPixmap strip(125, 25);
    strip.fill(Qt::white);
    knop.ZetPlaatje(strip);
    EXPECT_EQ(knop.size(), QSize(25, 25));
    EXPECT_EQ(knop.Orientatie(), 1);
    QPixmap hoog(30, 100);
    knop.ZetPlaatje(hoog);
    EXPECT_EQ(knop.size(), QSize(30, 20));
    EXPECT_EQ(knop.Orientatie(), 0);
    // An orientation set by hand is no longer derived from the picture, so the same 30 by 100
    // strip now gives frames of 30 / 5 = 6 wide.
    knop.ZetOrientatie(1);
    knop.ZetPlaatje(hoog);   // fixed: stays side by side
    EXPECT_EQ(knop.size(), QSize(6, 100));
}

TEST(SpecBtn, TheFiveFramesHaveTheirColours)
{
    QWidget ouder;
    TSpecBtn* knop = Knop(&ouder, "Opslaan", {100, 30});
    // Five different colours, so that a pixel tells which setter it came from.
    const TColor vul = RGBKleur(200, 0, 0), omlaag = RGBKleur(0, 200, 0), tekst = RGBKleur(0, 0, 200),
                 grijs = RGBKleur(100, 100, 100), muis = RGBKleur(200, 200, 0);
    knop->SetColor(RGBKleur(255, 255, 255));
    knop->SetButtoncolor(vul);
    knop->SetButtonDownColor(omlaag);
    knop->SetTextColor(tekst);
    knop->SetGrayTextColor(grijs);
    knop->SetMoveOverTextColor(muis);
    const QImage strip = knop->Plaatje().toImage();
    ASSERT_EQ(strip.size(), QSize(100, 150));
    // The inset of the border: half the height the font leaves free, less the tightness. With a
    // font 14 high and a tightness of 2 it is (30 - 14) / 2 - 2 = 6.
    const int d = (30 - QFontMetrics(knop->font()).height()) / 2 - knop->Tightness();
    // In strip order: normal, disabled, pressed, down, mouse over. Pressed combines the fill of
    // down with the border of mouse over.
    const struct {
        TColor vul, rand;
    } frames[5] = {{vul, tekst}, {vul, grijs}, {omlaag, muis}, {omlaag, tekst}, {vul, muis}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const int top = 30 * k;
        // Just inside the left border at half height for the fill, then the middle of the top edge
        // for the border, clear of the rounded corners, then the frame's corner, which lies
        // outside the border and shows SetColor.
        EXPECT_EQ(VanQColor(strip.pixelColor(d + 3, top + 15)), frames[k].vul);
        EXPECT_EQ(VanQColor(strip.pixelColor(50, top + d)), frames[k].rand);
        EXPECT_EQ(VanQColor(strip.pixelColor(0, top)), RGBKleur(255, 255, 255));
    }
    // The painted button shows the frame of its state.
    knop->setEnabled(false);
    const QImage uit = knop->grab().toImage();
    EXPECT_EQ(VanQColor(uit.pixelColor(50, d)), grijs);
}

TEST(SpecBtn, BorderSizeZeroDrawsNoBorder)
{
    QWidget ouder;
    TSpecBtn* knop = Knop(&ouder, "Knop", {100, 30});
    knop->SetButtoncolor(RGBKleur(200, 0, 0));
    knop->SetTextColor(RGBKleur(0, 0, 200));
    knop->SetBorderSize(0);
    const QImage strip = knop->Plaatje().toImage();
    const int d = (30 - QFontMetrics(knop->font()).height()) / 2 - knop->Tightness();
    // The same two spots on the top and left edge where a border would show the text colour now
    // show the fill.
    EXPECT_EQ(VanQColor(strip.pixelColor(50, d)), RGBKleur(200, 0, 0));
    EXPECT_EQ(VanQColor(strip.pixelColor(d, 15)), RGBKleur(200, 0, 0));
}

TEST(SpecBtn, TheSchemeColoursOnlyButtonsThatMayChange)
{
    QWidget ouder;
    TSpecBtn* mag = Knop(&ouder, "Mag");
    TSpecBtn* vast = Knop(&ouder, "Vast");
    vast->CanChangeColors = false;
    vast->SetTextColor(RGBKleur(1, 2, 3));
    // With ParentFont off the button must still end up with the font name given to ZetKleurEnFont.
    mag->ParentFont = false;
    KleurTekst = RGBKleur(11, 12, 13);
    KleurAchtergrond = RGBKleur(21, 22, 23);
    KleurMouseOver = RGBKleur(31, 32, 33);
    KleurGrijsTekst = RGBKleur(41, 42, 43);
    ZetKleurEnFont(&ouder, 9, "Times New Roman");
    EXPECT_EQ(mag->TextColor(), RGBKleur(11, 12, 13));
    EXPECT_EQ(mag->ButtonDownColor(), RGBKleur(21, 22, 23));
    EXPECT_EQ(mag->MoveOverTextColor(), RGBKleur(31, 32, 33));
    EXPECT_EQ(mag->GrayTextColor(), RGBKleur(41, 42, 43));
    EXPECT_EQ(mag->Buttoncolor(), clBtnFace);
    EXPECT_EQ(FontNaam(mag->font()), "Times New Roman");
    EXPECT_EQ(vast->TextColor(), RGBKleur(1, 2, 3));
}

TEST(SpecBtn, Screenshot)
{
    QWidget doek;
    doek.resize(560, 50);
    QPalette p = doek.palette();
    p.setColor(QPalette::Window, QColor(246, 246, 246));
    doek.setPalette(p);
    doek.setAutoFillBackground(true);
    const char* namen[] = {"Normaal", "Uit", "Ingedrukt", "Omlaag", "Muis"};
    for (int k = 0; k < 5; ++k) {
        TSpecBtn* knop = Knop(&doek, namen[k], {100, 26});
        knop->move(8 + k * 110, 12);
        knop->SetColor(RGBKleur(246, 246, 246));
        knop->SetButtoncolor(RGBKleur(224, 224, 224));
        knop->SetButtonDownColor(RGBKleur(255, 255, 255));
        knop->SetTextColor(RGBKleur(0, 0, 0));
        knop->SetGrayTextColor(RGBKleur(160, 160, 160));
        knop->SetMoveOverTextColor(RGBKleur(0, 0, 255));
        knop->SetRoundNess(10);
        if (k == 1)
            knop->setEnabled(false);
        // Pressed and not released, so the button is still in that state when the picture is
        // taken.
        if (k == 2)
            QTest::mousePress(knop, Qt::LeftButton, {}, QPoint(5, 5));
        if (k == 3) {
            // The group comes first, since SetDown has no effect without one.
            knop->SetGroupIndex(3);
            knop->SetDown(true);
        }
        if (k == 4)
            QTest::mouseMove(knop, QPoint(5, 5));
    }
    doek.show();
    QApplication::processEvents();
    EXPECT_TRUE(doek.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("specbtn.png"))));
}

} // namespace
} // namespace halvorin::test

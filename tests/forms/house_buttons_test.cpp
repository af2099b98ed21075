// The house buttons and the image module: glyph choice by caption and kind, the explanation button's
// marks read from its pixels, keys of the push button, the speed button's caption and events.

#include "forms/house_buttons.h"
#include "forms/house_fonts.h"
#include "forms/house_images.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// Checks house buttons by building them on a plain window, painting them with grab() and reading
// back state or pixels. The glyph tests compare the button's glyph kind and picture index with the
// shared image lists, while the mark tests count coloured pixels in rectangles that the button
// itself reports. Verwerk runs several event rounds because handling one event can post the next,
// so tests call it after showing a window or moving the focus. Each test gets its own window,
// which owns the buttons made on the heap.
void Verwerk()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class HouseButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window stays hidden here; a test that needs focus or a normal paint calls show()
        // itself. It is destroyed with the fixture, after the test body, so its child buttons
        // outlive the locals of that body.
        venster = std::make_unique<QWidget>();
        venster->resize(400, 200);
    }
    std::unique_ptr<QWidget> venster;
};

TEST_F(HouseButtons, TheImageModuleHoldsFourListsOfSixteenPixelPictures)
{
    TdmHlvImages* module = dmHlvImages();
    ASSERT_NE(module, nullptr);
    // A second call has to give the same pointer, because the buttons and the tests share one set
    // of lists.
    EXPECT_EQ(module, dmHlvImages());
    EXPECT_EQ(module->imlWaarschuwingen.Count(), 11);
    EXPECT_EQ(module->imlButtonGlyphs.Count(), 66);
    EXPECT_EQ(module->imlKlantTypen.Count(), 5);
    EXPECT_EQ(module->imlEkaStatussen.Count(), 13);
    for (const THlvImageList* lijst : {&module->imlWaarschuwingen, &module->imlButtonGlyphs,
                                       &module->imlKlantTypen, &module->imlEkaStatussen})
        for (int i = 0; i < lijst->Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lijst->Beeld(i).size(), QSize(16, 16));
        }
    // With 66 pictures the valid indexes run from 0 to 65, so 66 is the first one past the end and
    // gives a null pixmap instead of a neighbour's picture.
    EXPECT_TRUE(module->imlButtonGlyphs.Beeld(66).isNull());
    // The glyphs that buttons pick differ from one another.
    EXPECT_NE(module->imlButtonGlyphs.Beeld(7).toImage(), module->imlButtonGlyphs.Beeld(34).toImage());
    EXPECT_NE(module->imlButtonGlyphs.Beeld(27).toImage(), module->imlButtonGlyphs.Beeld(37).toImage());
}

TEST_F(HouseButtons, TheCaptionChoosesTheGlyphKind)
{
    // A row holds the caption as set, the caption expected after Loaded(), and the glyph kind
    // expected from it.
    struct Geval {
        const char* caption;
        const char* wordt;
        THlvGlyphSoort soort;
    };
    // The rows include near misses. "Openen" gets a glyph but "Bestand openen" does not, while
    // "Nieuwe klant" does match. "Ontkoppelen" contains "koppelen" and must still keep its own
    // kind. "Cancel" and " Terug " also show that the caption itself can be replaced, the latter
    // despite its spaces.
    const Geval gevallen[] = {
        {"&Annuleren", "&Annuleren", gsCancel}, {"Cancel", "Annuleren", gsCancel},
        {" Terug ", "Sluiten", gsClose}, {"&OK", "&OK", gsOK}, {"Ja", "Ja", gsYes}, {"Nee", "Nee", gsNo},
        {"Openen", "Openen", gsOpenen}, {"Bestand openen", "Bestand openen", gsNotSet},
        {"Ontkoppelen", "Ontkoppelen", gsOntkoppelen}, {"Koppelen", "Koppelen", gsKoppelen},
        {"&Afdrukken...", "&Afdrukken...", gsAfdrukken}, {"Nieuwe klant", "Nieuwe klant", gsNieuw},
        {"Ontgrendelen", "Ontgrendelen", gsOntGrendelen}, {"Alles herberekenen", "Alles herberekenen", gsBerekenen},
        {"Bestandsbeheer", "Bestandsbeheer", gsBestandsbeheer}, {"Iets anders", "Iets anders", gsNotSet},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.caption);
        THlvBitBtn knop(venster.get());
        knop.SetCaption(g.caption);
        // Loaded() is called by hand because it does the translation and the glyph choice; the
        // checks below depend on it having run after SetCaption.
        knop.Loaded();
        EXPECT_EQ(knop.Caption(), g.wordt);
        EXPECT_EQ(knop.GlyphSoort(), g.soort);
    }
    // A kind that is already set stays; the caption is still translated.
    THlvBitBtn gezet(venster.get());
    gezet.SetCaption("Cancel");
    gezet.SetGlyphSoort(gsHelp);
    gezet.Loaded();
    EXPECT_EQ(gezet.Caption(), "Annuleren");
    EXPECT_EQ(gezet.GlyphSoort(), gsHelp);
    // A button kind decides over the caption.
    THlvBitBtn sluit(venster.get());
    // "Openen" alone would give gsOpenen, as the table above shows, so gsHelp can only come from
    // the button kind.
    sluit.SetKind(bkHelp);
    sluit.SetCaption("Openen");
    sluit.Loaded();
    EXPECT_EQ(sluit.GlyphSoort(), gsHelp);
}

TEST_F(HouseButtons, AfterPaintingTheButtonShowsTheImageOfItsKind)
{
    auto* knop = new THlvBitBtn(venster.get());
    knop->SetCaption("&Annuleren");
    // Loaded() is not called in this test: showing and painting the button has to be enough to
    // choose the glyph.
    knop->setGeometry(10, 10, 110, 26);
    venster->show();
    Verwerk();
    (void)knop->grab();
    EXPECT_EQ(knop->GlyphSoort(), gsCancel);
    EXPECT_EQ(knop->GlyphBeeld(), 7);
    // QImage comparison also looks at the pixel format, so both sides are converted to the same
    // one and only the picture content decides.
    EXPECT_EQ(knop->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              dmHlvImages()->imlButtonGlyphs.Beeld(7).toImage().convertToFormat(
                  QImage::Format_ARGB32_Premultiplied));

    // The kind wins over a glyph kind set by hand.
    auto* sluit = new THlvBitBtn(venster.get());
    sluit->SetKind(bkClose);
    // gsOpenen is a deliberate conflict with bkClose; after painting, the glyph kind has to read
    // gsClose again.
    sluit->SetGlyphSoort(gsOpenen);
    sluit->SetCaption("Sluiten");
    sluit->setGeometry(10, 40, 110, 26);
    sluit->show();
    (void)sluit->grab();
    // Queued events run between the two grabs, so the checks see the state after a complete paint
    // and its follow-up work.
    Verwerk();
    (void)sluit->grab();
    EXPECT_EQ(sluit->GlyphSoort(), gsClose);
    EXPECT_EQ(sluit->GlyphBeeld(), 45);
}

TEST_F(HouseButtons, AndersAndNotSetNeverChangeTheGlyph)
{
    auto* knop = new THlvBitBtn(venster.get());
    knop->SetCaption("Iets");
    venster->show();
    (void)knop->grab();
    EXPECT_EQ(knop->GlyphSoort(), gsNotSet);
    // An index of -1 means that no picture has been chosen, which goes together with a null icon.
    EXPECT_EQ(knop->GlyphBeeld(), -1);
    EXPECT_TRUE(knop->icon().isNull());

    // A real picture is put in first, so the loop below can tell "left alone" from "cleared":
    // index 34 and the icon both have to survive.
    knop->SetGlyphSoort(gsOK);
    (void)knop->grab();
    EXPECT_EQ(knop->GlyphBeeld(), 34);
    for (THlvGlyphSoort soort : {gsAnders, gsNotSet}) {
        knop->SetGlyphSoort(soort);
        (void)knop->grab();
        EXPECT_EQ(knop->GlyphBeeld(), 34);
        EXPECT_FALSE(knop->icon().isNull());
    }
    // The lookup itself gives -1 for gsAnders, yet the button above kept 34. The index is
    // therefore not copied blindly into the button.
    EXPECT_EQ(GlyphBeeldIndex(gsAnders), -1);
    EXPECT_EQ(GlyphBeeldIndex(gsVorigePag), 61);
    EXPECT_EQ(GlyphBeeldIndex(gsFilteren_uit), 15);
}

// The margins leave room for smoothed text edges: (255, 0, 0) counts as red, but a half-blended
// (255, 128, 128) does not. Red, blue and black exclude one another, so one pixel never counts for
// two of them.
bool IsRood(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsBlauw(QRgb c) { return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90; }
bool IsZwart(QRgb c) { return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70; }

// Holds pixel counts, not flags, so a test can ask for "some" with a value above 0 and for "none"
// with exactly 0.
struct Telling {
    int rood = 0;
    int blauw = 0;
    int zwart = 0;
    int schaduw = 0;
};

// Counts the pixels of each colour inside a rectangle. The rectangles come in widget coordinates
// and are used directly as image coordinates, so the two have to share one scale.
Telling Tel(const QImage& beeld, const QRect& vlak, const QColor& schaduw)
{
    Telling t;
    // QRect::right() and bottom() are the last column and row inside the rectangle, hence the
    // inclusive comparison.
    for (int x = vlak.left(); x <= vlak.right(); ++x)
        for (int y = vlak.top(); y <= vlak.bottom(); ++y) {
            const QRgb c = beeld.pixel(x, y);
            t.rood += IsRood(c);
            t.blauw += IsBlauw(c);
            t.zwart += IsZwart(c);
            // The shadow colour comes from the palette, so it is matched with a tolerance of 11
            // per channel instead of fixed limits. It is counted separately and may overlap with
            // another colour.
            t.schaduw += std::abs(qRed(c) - schaduw.red()) < 12 && std::abs(qGreen(c) - schaduw.green()) < 12
                         && std::abs(qBlue(c) - schaduw.blue()) < 12;
        }
    return t;
}

TEST_F(HouseButtons, TheSpecificationButtonMarksFollowTextAndAmount)
{
    long double bedrag = 0.005L;
    auto* knop = new THlvSpecBitBtn(venster.get());
    knop->setGeometry(10, 10, 150, 24);
    knop->SetMustFill(true);
    // The button keeps a pointer to the amount, so a later assignment to bedrag shows at the next
    // paint without another call. The variable has to stay alive for as long as the button may
    // read it.
    knop->Bedrag = &bedrag;
    venster->show();
    Verwerk();
    const QColor schaduw = knop->palette().color(QPalette::Dark);
    // The font is built again here only to measure the "!", so that the sampled rectangle covers
    // that mark and not the text beside it.
    QFont vet = HuisFont("Arial", 8);
    vet.setBold(true);
    const QPoint o = knop->Oorsprong();
    const QRect uitroep(o.x(), o.y() - 2, QFontMetrics(vet).horizontalAdvance(QStringLiteral("!")),
                        QFontMetrics(vet).height());
    const QRect nl = knop->NLKader();
    // A block of 3 by 3 pixels around the centre of the box: moving one pixel up and left puts the
    // centre in the middle. A cross passes through it, while the frame of the box stays outside
    // the count.
    const QRect doosMidden(knop->VinkKader().center() - QPoint(1, 1), QSize(3, 3));

    // An amount of 0.005 does not count: a black "!" and a grey "NL".
    EXPECT_FALSE(knop->HeeftBedrag());
    QImage beeld = knop->grab().toImage();
    Telling t = Tel(beeld, uitroep, schaduw);
    EXPECT_GT(t.zwart, 0);
    EXPECT_EQ(t.rood, 0);
    t = Tel(beeld, nl, schaduw);
    EXPECT_GT(t.schaduw, 0);
    EXPECT_EQ(t.rood + t.blauw, 0);
    EXPECT_EQ(Tel(beeld, doosMidden, schaduw).zwart, 0);

    // An amount of 10: both red.
    bedrag = 10;
    beeld = knop->grab().toImage();
    EXPECT_GT(Tel(beeld, uitroep, schaduw).rood, 0);
    t = Tel(beeld, nl, schaduw);
    EXPECT_GT(t.rood, 0);
    EXPECT_EQ(t.blauw, 0);

    // Dutch text: a blue "NL", a cross in the box, a black "!".
    knop->VernieuwMarkeringen({"", "  ", "Toelichting op de post"}, {" "});
    // Empty and blank texts do not count. One filled text out of three is enough for Dutch, while
    // the single space given for English leaves it unfilled.
    EXPECT_TRUE(knop->NLIngevuld());
    EXPECT_FALSE(knop->ENIngevuld());
    beeld = knop->grab().toImage();
    t = Tel(beeld, nl, schaduw);
    EXPECT_GT(t.blauw, 0);
    EXPECT_EQ(t.rood, 0);
    EXPECT_GT(Tel(beeld, doosMidden, schaduw).zwart, 0);
    // The amount is still 10 here, so it is the text that takes the red away.
    EXPECT_EQ(Tel(beeld, uitroep, schaduw).rood, 0);

    // Without an amount the test is false.
    knop->Bedrag = nullptr;
    EXPECT_FALSE(knop->HeeftBedrag());
}

TEST_F(HouseButtons, ThePushButtonStepsTheFocusWithTabAndArrows)
{
    // Without an explicit tab order Qt follows the order of creation, so the focus chain runs
    // eerste, tweede, derde.
    auto* eerste = new THlvButton(QStringLiteral("Eerste"), venster.get());
    auto* tweede = new THlvButton(QStringLiteral("Tweede"), venster.get());
    auto* derde = new THlvButton(QStringLiteral("Derde"), venster.get());
    eerste->move(10, 10);
    tweede->move(10, 50);
    derde->move(10, 90);
    venster->show();
    venster->activateWindow();
    (void)QTest::qWaitForWindowActive(venster.get(), 1000);
    tweede->setFocus();
    Verwerk();
    EXPECT_EQ(TabRichting, 0);

    QTest::keyClick(tweede, Qt::Key_Tab);
    // The direction is read before the events run, because entering the next control sets it back
    // to 0. The focus itself is checked only after Verwerk.
    EXPECT_EQ(TabRichting, 1);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), derde);

    QTest::keyClick(derde, Qt::Key_Up);
    // Direction 2 is a step back and 1 a step forward.
    EXPECT_EQ(TabRichting, 2);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), tweede);

    QTest::keyClick(tweede, Qt::Key_Left);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), eerste);
    QTest::keyClick(eerste, Qt::Key_Down);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), tweede);

    // Alt with an arrow does nothing; another key leaves the direction as entry set it.
    QTest::keyClick(tweede, Qt::Key_Right, Qt::AltModifier);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), tweede);
    // The 0 dates from the moment tweede got the focus, so the Alt combination has not written a
    // direction.
    EXPECT_EQ(TabRichting, 0);
}

TEST_F(HouseButtons, ASpeedButtonWithoutCaptionStaysEmptyAndReportsTheMouse)
{
    QAction actie(QStringLiteral("Opslaan"));
    auto* leeg = new THlvSpeedButton(venster.get());
    leeg->SetAction(&actie);
    EXPECT_TRUE(leeg->text().isEmpty());
    // A later change of the action's text must not slip into the empty button either.
    actie.setText(QStringLiteral("Bewaren"));
    EXPECT_TRUE(leeg->text().isEmpty());

    auto* metTekst = new THlvSpeedButton(venster.get());
    metTekst->setText(QStringLiteral("x"));
    metTekst->SetAction(&actie);
    // A button that already has a text takes over the action's current one, which is "Bewaren" by
    // now and no longer "Opslaan".
    EXPECT_EQ(metTekst->text(), QStringLiteral("Bewaren"));

    int binnen = 0;
    int buiten = 0;
    leeg->OnMouseEnter = [&] { ++binnen; };
    leeg->OnMouseLeave = [&] { ++buiten; };
    QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // The events are sent directly, so the test does not depend on where the real pointer is.
    // sendEvent returns after delivery, so the counters can be read without running the event
    // loop.
    QApplication::sendEvent(leeg, &in);
    QEvent uit(QEvent::Leave);
    QApplication::sendEvent(leeg, &uit);
    EXPECT_EQ(binnen, 1);
    EXPECT_EQ(buiten, 1);
}

// Draws the buttons and pictures into one image for inspection by eye. The only automatic check is
// that the file could be written.
TEST_F(HouseButtons, ScreenshotOfTheButtonsAndTheImageLists)
{
    venster->resize(620, 420);
    const char* captions[] = {"&OK", "&Annuleren", "Help", "Sluiten", "&Afdrukken", "Wijzigen", "Nieuw",
                              "Filteren", "Instellingen", "Verwijderen", "Converteren", "Stoppen",
                              "Vergrendelen", "Ontgrendelen", "Berekenen", "Bestandsbeheer", "Koppelen",
                              "Ontkoppelen", "Openen", "Ja", "Nee", "Opnieuw"};
    int i = 0;
    for (const char* caption : captions) {
        auto* knop = new THlvBitBtn(venster.get());
        knop->SetCaption(caption);
        // Four buttons go on a row: number 5 lands in column 1 of row 1, at x 158 and y 40. The 22
        // captions fill six rows that end at y 194, above the next group at 210.
        knop->setGeometry(8 + (i % 4) * 150, 8 + (i / 4) * 32, 142, 26);
        ++i;
    }
    // Static, because the buttons keep pointers to these amounts and are destroyed only after the
    // test body has returned.
    static long double nul = 0.005L;
    static long double tien = 10;
    for (int s = 0; s < 3; ++s) {
        auto* spec = new THlvSpecBitBtn(venster.get());
        spec->setGeometry(8 + s * 160, 210, 150, 24);
        spec->SetMustFill(true);
        // The three states are an amount that does not count, an amount of 10 without text, and
        // the same amount with both texts.
        spec->Bedrag = s == 0 ? &nul : &tien;
        if (s == 2)
            spec->VernieuwMarkeringen({"Toelichting"}, {"Explanation"});
    }
    // Every picture of the four lists, one list per row.
    auto* strook = new QLabel(venster.get());
    // Each picture gets a cell of 18 by 20 pixels, and 66 cells are enough for the longest list.
    QPixmap beelden(66 * 18, 4 * 20);
    beelden.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is copied below.
        QPainter p(&beelden);
        const TdmHlvImages* m = dmHlvImages();
        const THlvImageList* lijsten[] = {&m->imlButtonGlyphs, &m->imlWaarschuwingen, &m->imlKlantTypen,
                                          &m->imlEkaStatussen};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < lijsten[r]->Count(); ++k)
                p.drawPixmap(k * 18, r * 20, lijsten[r]->Beeld(k));
    }
    // The window is 620 wide, so the strip is cut after 34 pictures: 8 + 34 * 18 is exactly 620.
    // The other 32 pictures of the first list go into the second label; the shorter lists fit
    // here.
    strook->setPixmap(beelden.copy(0, 0, 34 * 18, 80));
    strook->setGeometry(8, 250, 34 * 18, 80);
    auto* strook2 = new QLabel(venster.get());
    strook2->setPixmap(beelden.copy(34 * 18, 0, 32 * 18, 20));
    strook2->setGeometry(8, 340, 32 * 18, 20);
    venster->show();
    Verwerk();
    (void)venster->grab();
    Verwerk();
    const QImage beeld = venster->grab().toImage();
    // The picture is written next to the test program, and a later run replaces it.
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("knoppen.png"))));
}

} // namespace
} // namespace halvorin::test

/*
 * Checks where the text and the sign of a value cell land, first as computed positions and then as
 * painted pixels. The first test compares what BepaalWaardeInCel returns with widths from the same
 * font metrics it was given, so the expectations hold for whatever default font is present. The
 * second paints through TekenWaardeInCel on a white image and looks for columns that are no longer
 * white.
 */
#include "foundation/ui/value_cell_drawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace halvorin;

TEST(ValueCellDrawing, TextsLeftNumbersRightWithTheSignAtTheLeft)
{
    QFont font;
    const QFontMetrics maat(font);
    const QRect kader(10, 20, 200, 18);

    auto tekst = BepaalWaardeInCel("Omschrijving", kader, maat, 2, 1, valTekst, vdNormaal, "");
    EXPECT_EQ(QPoint(12, 21), tekst.tekstPositie);
    EXPECT_FALSE(tekst.metTeken);

    auto getal = BepaalWaardeInCel("e  1.234,00", kader, maat, 2, 1, valExt, vdNormaal, "");
    EXPECT_EQ("1.234,00", getal.tekst);
    // The cell runs from x 10 over a width of 200, so its right edge is 210; the text ends dx = 2
    // before it.
    EXPECT_EQ(210 - maat.horizontalAdvance("1.234,00") - 2, getal.tekstPositie.x());
    ASSERT_TRUE(getal.metTeken);
    EXPECT_EQ("e", getal.teken);
    EXPECT_EQ(QPoint(12, 21), getal.tekenPositie);
    // QRect::right() is left + width - 1, hence the - 1.
    EXPECT_EQ(12 + maat.horizontalAdvance("e") - 1, getal.tekenKader.right());

    auto speciaal = BepaalWaardeInCel("$ 5", kader, maat, 2, 1, valInt, vdSpeciaal, "$");
    EXPECT_EQ("5", speciaal.tekst);
    EXPECT_EQ("$", speciaal.teken);

    auto geen = BepaalWaardeInCel("  5", kader, maat, 2, 1, valInt, vdGeen, "$");
    EXPECT_FALSE(geen.metTeken);

    // A number that reaches the sign's place is drawn without the sign.
    auto smal = BepaalWaardeInCel("123456789", QRect(0, 0, maat.horizontalAdvance("123456789") + 4, 18), maat,
                                  2, 0, valInt, vdSpeciaal, "EUR");
    // The cell is the number's width plus 4, so with dx = 2 the number starts at x 2, exactly
    // where the sign would start.
    EXPECT_FALSE(smal.metTeken);

    auto leeg = BepaalWaardeInCel("", kader, maat, 2, 1, valExt, vdNormaal, "");
    EXPECT_EQ(QPoint(12, 21), leeg.tekstPositie);
}

TEST(ValueCellDrawing, DrawsTheNumberAtTheRightAndTheSignAtTheLeft)
{
    QImage beeld(200, 20, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    {
        // The painter has its own block so that it has ended before the pixels are read.
        QPainter canvas(&beeld);
        canvas.setPen(Qt::black);
        TekenWaardeInCel("1.234", QRect(0, 0, 200, 20), canvas, 2, 1, valExt, vdSpeciaal, "EUR");
    }
    auto kolomGebruikt = [&beeld](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < beeld.height(); ++y)
                if (beeld.pixelColor(x, y) != Qt::white)
                    return true;
        return false;
    };
    EXPECT_TRUE(kolomGebruikt(0, 30));      // the sign
    EXPECT_FALSE(kolomGebruikt(60, 140));   // the gap
    EXPECT_TRUE(kolomGebruikt(160, 199));   // the number
    EXPECT_FALSE(kolomGebruikt(199, 200));  // dx inside the right edge
}

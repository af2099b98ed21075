// The house labels: presets, the kept right edge, hover and hyperlink, the calculated label and the
// multi-line label, on real widgets under the offscreen platform.

#include "forms/house_labels.h"
#include "forms/multi_line_label.h"
#include "forms/scheme_colours.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/value_cell_drawing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// Shared ground for the label tests: each gets a fresh 400 by 300 parent window, sets label
// properties, and reads back font, colour, caption, geometry or a grabbed image. The scheme
// colours are globals that a preset reads when it is applied, so tests overwrite them before
// applying one, and the fixture puts the defaults back before and after. Labels declared in a test
// body go before the window does; labels made with new belong to the window and are deleted with
// it.
class HouseLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetBeginKleuren();
        // The currency sign is a global too. The fixed value "e" is what the currency test expects
        // back for vdNormaal.
        ValutaTeken = "e";
        venster = std::make_unique<QWidget>();
        venster->resize(400, 300);
    }
    void TearDown() override
    {
        // The window goes first, together with the labels it still owns, and only then do the
        // colours change back.
        venster.reset();
        ZetBeginKleuren();
    }
    std::unique_ptr<QWidget> venster;
};

// The left- and rightmost columns that hold a pixel darker than mid-grey (-1 when none).
std::pair<int, int> DonkereKolommen(const QImage& beeld, int vanX = 0, int totX = -1)
{
    // totX is exclusive; a negative value means the full width of the image.
    if (totX < 0)
        totX = beeld.width();
    int links = -1;
    int rechts = -1;
    // Columns are visited from left to right, so the first hit fixes links and each later hit
    // moves rechts. Dark columns 3, 4 and 9 give {3, 9}.
    for (int x = vanX; x < totX; ++x)
        for (int y = 0; y < beeld.height(); ++y)
            if (qGray(beeld.pixel(x, y)) < 110) {
                if (links < 0)
                    links = x;
                rechts = x;
                // One dark pixel is enough for a column. The break leaves only the loop over y;
                // the scan goes on with the next column.
                break;
            }
    return {links, rechts};
}

TEST_F(HouseLabels, PresetFontSizesAtNinetySixPixelsPerInch)
{
    // The sizes in the table hold for this screen scale only, so the test stops here on another
    // scale instead of failing row by row.
    ASSERT_EQ(GeschaaldeFontGrootte(), 8) << "the offscreen screen is expected at 96 pixels per inch";
    struct Geval {
        TLabelOpmaak opmaak;
        int gegeven;
        int verwacht;
    };
    // Each row gives the preset, the base size passed in and the point size the font must end
    // with. In these rows loKlein does not go below 8: base sizes 8, 9 and 10 all give 8, and 12
    // gives 10.
    const Geval gevallen[] = {
        {loKlein, 8, 8}, {loKlein, 9, 8}, {loKlein, 10, 8}, {loKlein, 12, 10},
        {loGroteKop, 9, 11}, {loGroteKop, 12, 15}, {loGroteKop, 18, 22},
        {loKleineKop, 10, 10}, {loKleineKop, 12, 13}, {loKleineKop, 18, 20},
        {loKolomKop, 8, 8}, {loKolomKop, 9, 8}, {loNormaal, 11, 11},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << "preset " << int(g.opmaak) << " size " << g.gegeven);
        TNewLabel label("Tekst", venster.get());
        label.PasOpmaakToe(g.opmaak, g.gegeven, "Arial");
        EXPECT_EQ(label.font().pointSize(), g.verwacht);
        // The base size keeps the number that was passed in, not the derived one: loGroteKop with
        // 12 gives a font of 15 points while the base size still reads 12.
        EXPECT_EQ(label.BasisFontGrootte(), g.gegeven);
    }
}

TEST_F(HouseLabels, NumberPresetsTakeTheFixedFontExceptAtSizeEight)
{
    // One label goes through all three presets, so each call must also replace the font family
    // left by the call before it.
    TNewLabel label("123", venster.get());
    label.PasOpmaakToe(loGetal, 9, "Arial");
    EXPECT_EQ(FontNaam(label.font()), "Courier New");
    // At size 8 the number preset takes neither the fixed font nor the name passed in.
    label.PasOpmaakToe(loGetal, 8, "Arial");
    EXPECT_EQ(FontNaam(label.font()), "MS Sans Serif");
    label.PasOpmaakToe(loNormaal, 9, "Arial");
    EXPECT_EQ(FontNaam(label.font()), "Arial");
}

TEST_F(HouseLabels, ColoursAndStylesComeFromTheSchemeColours)
{
    // Five different colours, so that a preset taking the wrong one is noticed. They must be set
    // before the table below is built, because the table copies their values at that moment.
    KleurTekst = RGBKleur(10, 20, 30);
    KleurKop = RGBKleur(0, 90, 0);
    KleurLink = RGBKleur(0, 0, 200);
    KleurSignaal = RGBKleur(150, 0, 0);
    KleurMouseOver = RGBKleur(200, 0, 200);
    struct Geval {
        TLabelOpmaak opmaak;
        TColor kleur;
        TFontStijlen stijl;
    };
    // loAlarm and loKlein expect a fixed white and black instead of a scheme colour. Black for
    // loKlein depends on the dark text colour set above; the light case follows at the end of the
    // test.
    const Geval gevallen[] = {
        {loNormaal, KleurTekst, 0}, {loGetalVet, KleurTekst, fsBold}, {loInfo, KleurTekst, fsItalic},
        {loGroteKop, KleurKop, fsBold}, {loKleineKop, KleurKop, fsBold}, {loHtml, KleurLink, 0},
        {loAttentie, KleurSignaal, fsBold}, {loAlarm, clWhite, fsBold}, {loKlein, clBlack, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << "preset " << int(g.opmaak));
        TNewLabel label("Tekst", venster.get());
        label.PasOpmaakToe(g.opmaak, 9, "Arial");
        EXPECT_EQ(label.FontKleur(), g.kleur);
        // The palette is checked beside the label's own colour, because the two could drift apart.
        EXPECT_EQ(label.palette().color(QPalette::WindowText), NaarQColor(g.kleur));
        EXPECT_EQ(FontStijl(label.font()), g.stijl);
        EXPECT_EQ(label.MouseOverColor(), KleurMouseOver);
        // Of the presets in this table only loAlarm fills its background.
        EXPECT_EQ(label.Transparent(), g.opmaak != loAlarm);
    }
    // loTotaal keeps the style it has; loKlein on a light text colour is white.
    TNewLabel totaal("Totaal", venster.get());
    QFont f = totaal.font();
    f.setItalic(true);
    totaal.SetFont(f);
    totaal.PasOpmaakToe(loTotaal, 9, "Arial");
    EXPECT_EQ(FontStijl(totaal.font()), TFontStijlen(fsItalic));
    // The text colour changes before klein gets its preset, because the preset chooses by it: (10,
    // 20, 30) gave clBlack above, (220, 220, 220) gives clWhite.
    KleurTekst = RGBKleur(220, 220, 220);
    TNewLabel klein("klein", venster.get());
    klein.PasOpmaakToe(loKlein, 9, "Arial");
    EXPECT_EQ(klein.FontKleur(), clWhite);
}

TEST_F(HouseLabels, ARightJustifiedLabelKeepsItsRightEdgeAndACentredOneItsCentre)
{
    TNewLabel rechts("Te betalen belasting", venster.get());
    rechts.SetAlignment(taRightJustify);
    rechts.move(50, 10);
    rechts.PasOpmaakToe(loNormaal, 9, "Arial");
    rechts.SetLabelOpmaak(loNormaal);
    // The right edge is set after the font, when the label has its normal width; the next preset
    // then has to move x to hold the edge at 300.
    rechts.SetEind(300);
    const int breedte = rechts.width();
    rechts.SetLabelOpmaak(loGetal);
    // Without a changed width the edge checks below would pass for a label that was simply never
    // moved.
    EXPECT_NE(rechts.width(), breedte) << "the fixed font should change the width";
    EXPECT_EQ(rechts.Eind(), 300);
    // Eind is the x just past the label, so it must agree with x plus width and not only with the
    // stored number.
    EXPECT_EQ(rechts.x() + rechts.width(), 300);

    TNewLabel midden("Te betalen belasting", venster.get());
    midden.SetAlignment(taCenter);
    midden.PasOpmaakToe(loNormaal, 9, "Arial");
    // The label is moved after its first preset, so that the centre is measured at the normal
    // width.
    midden.move(100, 40);
    const int centrum = midden.x() + midden.width() / 2;
    midden.SetLabelOpmaak(loGroteKop);
    // breedte comes from the right-justified label, which had the same text and the same normal
    // preset; it serves here as the width before the heading font.
    EXPECT_NE(midden.width(), breedte);
    // Both centres use the same whole-number halving. A label at x 100 and 120 wide has its centre
    // at 160; at a width of 150 it must move to x 85.
    EXPECT_EQ(midden.x() + midden.width() / 2, centrum);

    // With the default alignment x stays put and the label changes width on its right side only.
    TNewLabel links("Te betalen belasting", venster.get());
    links.move(20, 70);
    links.SetLabelOpmaak(loGroteKop);
    EXPECT_EQ(links.x(), 20);
}

TEST_F(HouseLabels, WithoutCanChangeColorsAPresetChangesNothingAndReadsGeen)
{
    TNewLabel label("Kop", venster.get());
    label.SetLabelOpmaak(loGroteKop);
    // Font and colour are recorded while the heading preset is in force; these are what the locked
    // label must keep.
    const QFont font = label.font();
    const TColor kleur = label.FontKleur();
    label.SetCanChangeColors(false);
    EXPECT_EQ(label.LabelOpmaak(), loGeen);

    // A new heading colour would show at once if the label still applied its old preset.
    KleurKop = RGBKleur(255, 0, 0);
    // LabelOpmaak() reads loGeen here, so this call tries a new size and the next one a new
    // preset; neither may touch the font or the colour.
    label.PasOpmaakToe(label.LabelOpmaak(), 14, "Arial");
    label.SetLabelOpmaak(loAttentie);
    EXPECT_EQ(label.font(), font);
    EXPECT_EQ(label.FontKleur(), kleur);
    EXPECT_EQ(label.LabelOpmaak(), loGeen);

    // loCustom is the exception: a locked label still reports it instead of loGeen.
    TNewLabel eigen("Eigen", venster.get());
    eigen.SetLabelOpmaak(loCustom);
    eigen.SetCanChangeColors(false);
    EXPECT_EQ(eigen.LabelOpmaak(), loCustom);
}

TEST_F(HouseLabels, AHyperlinkClickGoesToItsHandlerInsteadOfOnClick)
{
    venster->show();
    TNewLabel label("Naar de winstspecificatie", venster.get());
    // A child made after its parent is shown stays hidden until it is shown itself.
    label.show();
    int klikken = 0;
    std::string sprong;
    label.OnClick = [&] { ++klikken; };
    label.SetHyperlink("Winst");
    label.OnHyperlinkClick = [&](const std::string& t) { sprong = t; };
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(klikken, 0);
    EXPECT_EQ(sprong, "Winst");

    // The hyperlink text is still set, but without a handler the click falls back to OnClick. The
    // count of 1 is this second click alone; the first one never reached OnClick.
    label.OnHyperlinkClick = nullptr;
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(klikken, 1);
}

TEST_F(HouseLabels, HoverTakesTheMouseOverLookAndGivesItBack)
{
    TNewLabel label("Link", venster.get());
    label.SetLabelOpmaak(loHtml);
    label.SetMouseOverColor(RGBKleur(0, 128, 0));
    label.SetMouseOverStyle(fsUnderline | fsBold);
    // Colour and style are recorded after the preset and before the hover, since these are what
    // the leave event must bring back.
    const TColor voor = label.FontKleur();
    const TFontStijlen stijlVoor = FontStijl(label.font());

    QEnterEvent binnen(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // sendEvent delivers at once and leaves the event with the caller, so the event may live on
    // the stack, the result can be checked on the next line, and the same event serves again for
    // the plain label below.
    QApplication::sendEvent(&label, &binnen);
    EXPECT_TRUE(label.HotTrack());
    EXPECT_EQ(label.FontKleur(), RGBKleur(0, 128, 0));
    EXPECT_EQ(FontStijl(label.font()), TFontStijlen(fsUnderline | fsBold));

    QEvent buiten(QEvent::Leave);
    QApplication::sendEvent(&label, &buiten);
    EXPECT_EQ(label.FontKleur(), voor);
    EXPECT_EQ(FontStijl(label.font()), stijlVoor);

    // A plain label without a click handler does not light up.
    TNewLabel gewoon("Tekst", venster.get());
    QApplication::sendEvent(&gewoon, &binnen);
    EXPECT_EQ(FontStijl(gewoon.font()), TFontStijlen(0));
}

// Fills the value fields whatever the kind, so that only Soort tells the label which one to read.
// Geheel64 is widened from the 32-bit geheel; a larger number has to be put in afterwards, as the
// screenshot test does.
TTypeRec Record(TvalType soort, long double bedrag = 0, std::int32_t geheel = 0, const std::string& tekst = {})
{
    TTypeRec r;
    r.Soort = soort;
    r.Bedrag = bedrag;
    r.Geheel = geheel;
    r.Geheel64 = geheel;
    r.Tekst = tekst;
    return r;
}

TEST_F(HouseLabels, CalculatedLabelAcceptsOnlyTheKindsOfItsTypeTable)
{
    TCalcLabel jaar(venster.get());
    jaar.SetHetType(valJaarInt);
    jaar.ZetWaarde(Record(valInt, 0, 2021));
    // A year is a valInt record, but on a valJaarInt label it shows without a thousands separator.
    // Trimming keeps the check independent of padding.
    EXPECT_EQ(TrimSpaties(jaar.Caption()), "2021");

    TCalcLabel geheel(venster.get());
    geheel.ZetWaarde(Record(valInt, 0, 12));
    const std::string voor = geheel.Caption();
    try {
        geheel.ZetWaarde(Record(valExt, 5));
        // Reached only when the call above did not throw.
        ADD_FAILURE() << "no EvalFout";
    } catch (const EvalFout& fout) {
        EXPECT_STREQ(fout.what(), "Type fout bij het brengen van berekende waarden naar scherm.");
    }
    // A refused record leaves the caption as it was: the kinds must be compared before anything is
    // shown.
    EXPECT_EQ(geheel.Caption(), voor);

    struct Geval {
        TvalType record;
        TvalType label;
        bool past;
    };
    // A record kind fits a label kind in one direction only: a val1KarStr record goes on a valJN
    // label, but a valJN record does not go on a val1KarStr label. Nor does a valInt record widen
    // to a valInt64 label.
    const Geval gevallen[] = {
        {val1KarStr, valJN, true}, {val1KarStr, valTekst, false}, {valTekst, valDatumEE, true},
        {valTekstMetAcc, valPeriode, true}, {valInt, valPosInt, true}, {valInt, valInt64, false},
        {valExt, valPercExt, true}, {valExt, valInt, false}, {valInt64, valPosInt64, true},
        {valJN, valJN, true}, {valJN, val1KarStr, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << int(g.record) << " on " << int(g.label));
        TCalcLabel label(venster.get());
        label.SetHetType(g.label);
        bool fout = false;
        try {
            // The contents are the same for each row (amount 1, whole number 1, text "j"), so what
            // differs between the rows is the pair of kinds.
            label.ZetWaarde(Record(g.record, 1, 1, "j"));
        } catch (const EvalFout&) {
            fout = true;
        }
        EXPECT_EQ(!fout, g.past);
    }
}

TEST_F(HouseLabels, ZeroIsShownAsZeroNeverEmpty)
{
    TCalcLabel bedrag(venster.get());
    bedrag.SetHetType(valExt);
    bedrag.SetDecimalen(2);
    bedrag.ZetWaarde(Record(valExt, 0));
    EXPECT_EQ(TrimSpaties(bedrag.Caption()), "0,00");
    // 1234567.5 is exact in binary, so no rounding plays a part: points group the thousands, a
    // comma starts the decimals, and a zero fills up the two places.
    bedrag.ZetWaarde(Record(valExt, 1234567.5L));
    EXPECT_EQ(TrimSpaties(bedrag.Caption()), "1.234.567,50");

    TCalcLabel geheel(venster.get());
    geheel.ZetWaarde(Record(valInt, 0, 0));
    EXPECT_EQ(TrimSpaties(geheel.Caption()), "0");
}

TEST_F(HouseLabels, CurrencyTextAndMaximumLength)
{
    TCalcLabel label(venster.get());
    label.SetHetType(valExt);
    // Until a currency display is chosen the label gives no sign, although the global one is set.
    EXPECT_EQ(label.ValutaStr(), "");
    label.SetValutaDisp(vdNormaal);
    EXPECT_EQ(label.ValutaStr(), "e");
    label.SetValutaDisp(vdSpeciaal);
    // Surrounding spaces are dropped from the label's own sign, and the next call shows that it is
    // cut to three characters.
    label.SetValutaStr(" EUR ");
    EXPECT_EQ(label.ValutaStr(), "EUR");
    label.SetValutaStr("ABCDEF");
    EXPECT_EQ(label.ValutaStr(), "ABC");

    const int standaard = StandaardBreedte(0, valExt);
    // A length equal to the default of the kind is stored as 0, so a stored 0 means that the
    // default applies. Three more than the default is stored as it is.
    label.SetMaxLength(standaard);
    EXPECT_EQ(label.MaxLength(), standaard);
    EXPECT_EQ(label.OpgeslagenMaxLength(), 0);
    label.SetMaxLength(standaard + 3);
    EXPECT_EQ(label.MaxLength(), standaard + 3);
    EXPECT_EQ(label.OpgeslagenMaxLength(), standaard + 3);
    // A change of kind resets the length to the kind's default.
    label.SetHetType(valInt);
    EXPECT_EQ(label.OpgeslagenMaxLength(), 0);
    // Automatic sizing follows the kind as well: off for a number, on again for text.
    EXPECT_FALSE(label.AutoSize());
    label.SetHetType(valTekst);
    EXPECT_TRUE(label.AutoSize());
}

TEST_F(HouseLabels, ANumberIsPaintedRightAlignedWithTheSignAtTheLeftWhenItFits)
{
    // A white background, so that the dark pixels looked for below can only come from the text.
    venster->setStyleSheet(QStringLiteral("background: white"));
    TCalcLabel label(venster.get());
    label.SetHetType(valExt);
    label.SetDecimalen(2);
    label.SetValutaDisp(vdSpeciaal);
    label.SetValutaStr("EUR");
    label.PasOpmaakToe(loGetal, 9, "Arial");
    // The size is set after the preset, because a new font may change the label's width.
    label.setGeometry(10, 10, 180, 16);
    label.ZetWaarde(Record(valExt, 1234.5L));
    venster->show();

    const QFontMetrics maat(label.font());
    // The layout is computed with the label's own caption, rectangle and font, so that its
    // positions can be set beside the pixels of the grabbed image.
    const WaardeInCelIndeling indeling =
        BepaalWaardeInCel(label.Caption(), label.rect(), maat, 2, 0, valExt, vdSpeciaal, "EUR");
    EXPECT_EQ(indeling.tekst, QStringLiteral("1.234,50"));
    // The number ends 2 pixels before the right side: 180 - 2 = 178. The sign starts 2 pixels from
    // the left.
    EXPECT_EQ(indeling.tekstPositie.x() + maat.horizontalAdvance(indeling.tekst), 178);
    ASSERT_TRUE(indeling.metTeken);
    EXPECT_EQ(indeling.tekenPositie.x(), 2);

    const QImage beeld = label.grab().toImage();
    const auto [links, rechts] = DonkereKolommen(beeld);
    // The pixel limits leave room for the blank edge of a glyph: the sign may start at column 2 to
    // 4, and the last digit ends between 172 and 177, the last column before 178.
    EXPECT_GE(links, 2);
    EXPECT_LE(links, 4);
    EXPECT_LE(rechts, 177);
    EXPECT_GE(rechts, 172);

    // Too narrow for the sign beside the number: only the number shows.
    label.resize(maat.horizontalAdvance(QStringLiteral("1.234,50")) + 12, 16);
    const QImage smal = label.grab().toImage();
    const int nummerBegin = label.width() - 2 - maat.horizontalAdvance(QStringLiteral("1.234,50"));
    // The columns before the number must be empty. The next check makes sure the number itself was
    // painted, since a blank label would pass this one too.
    EXPECT_EQ(DonkereKolommen(smal, 0, nummerBegin).first, -1);
    EXPECT_NE(DonkereKolommen(smal, nummerBegin).first, -1);
}

TEST_F(HouseLabels, TheSampleCaptionFollowsKindAndLength)
{
    TCalcLabel label(venster.get());
    // In design mode the label shows a sample text for its kind instead of a value.
    label.ZetOntwerpModus(true);
    label.SetHetType(valDatumEE);
    EXPECT_EQ(label.Caption(), "DD/MM/EEJJ");
    label.SetHetType(valJN);
    EXPECT_EQ(label.Caption(), "J/N");
    EXPECT_EQ(label.LabelOpmaak(), loNormaal);
    label.SetHetType(valPosInt);
    // The length is set after the kind, because a change of kind resets it. A length of 4 counts
    // digits: the sample has four nines and the separator comes on top.
    label.SetMaxLength(4);
    EXPECT_EQ(TrimSpaties(label.Caption()), "9.999");
    EXPECT_EQ(label.LabelOpmaak(), loGetal);
    // The label is as wide as its sample text plus 4 pixels.
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance(label.text()) + 4);
}

// A grid that places its tied labels as the column grid does.
class KleineGrid : public QWidget, public TKolomGridBand {
public:
    explicit KleineGrid(QWidget* ouder) : QWidget(ouder) {}
    QWidget* GridWidget() override { return this; }
    // Three columns make 2 the highest column number.
    int KolomCount() const override { return 3; }
    // Runs when a label asks to be adjusted. Only labels tied to this grid with column number 2
    // are placed, so a label that comes in with an unclamped number is left alone.
    void SetSizeGridGoed() override
    {
        ++rondes;
        // Stands for a grid that fails while it is placing its labels.
        if (gooi)
            throw std::runtime_error("kapot");
        for (TCalcLabel* label : labels)
            if (label->KolomGrid() == this && label->KolomNr() == 2) {
                TKolomPlaatsing plaats;
                plaats.Soort = valExt;
                plaats.VeldLengte = 9;
                plaats.Decs = 2;
                plaats.ValutaDisp = vdNormaal;
                plaats.Font = label->font();
                // Left 120 and width 90 put the label's right edge at 210.
                plaats.Links = 120;
                plaats.Breedte = 90;
                label->PlaatsOnderKolom(plaats);
            }
    }
    // The grid does not own these labels; the pointers stay valid as long as the test keeps its
    // label.
    std::vector<TCalcLabel*> labels;
    int rondes = 0;
    bool gooi = false;
};

TEST_F(HouseLabels, AdjustClampsTheColumnAndLetsTheGridPlaceTheLabel)
{
    auto* grid = new KleineGrid(venster.get());
    TCalcLabel label(venster.get());
    label.move(0, 200);
    grid->labels.push_back(&label);
    // The grid and the column come first, since SetAdjust uses both at once. Column 7 does not
    // exist in a grid of three and has to become 2.
    label.SetKolomGrid(grid);
    label.SetKolomNr(7);
    label.SetAdjust(true);
    EXPECT_EQ(label.KolomNr(), 2);
    EXPECT_EQ(label.HetType(), valExt);
    EXPECT_EQ(label.Decimalen(), 2);
    EXPECT_EQ(label.x(), 120);
    EXPECT_EQ(label.Eind(), 210);
    // Placing under a column moves the label sideways only; its height on the form stays.
    EXPECT_EQ(label.y(), 200);
    // Adjust works as a one-time request: it reads false again once the label is placed.
    EXPECT_FALSE(label.Adjust());

    grid->gooi = true;
    // The exception from the grid must not come out of SetAdjust. The label answers by letting go
    // of the grid and its column.
    label.SetAdjust(true);
    EXPECT_EQ(label.KolomGrid(), nullptr);
    EXPECT_EQ(label.KolomNr(), -1);

    // A grid that goes unlinks its labels.
    grid->gooi = false;
    label.SetKolomGrid(grid);
    label.SetKolomNr(1);
    // Deleting the grid by hand also takes it out of its parent window, so it is not deleted again
    // in TearDown.
    delete grid;
    EXPECT_EQ(label.KolomGrid(), nullptr);
    // With the grid gone, an adjust must find no grid to call.
    label.SetAdjust(true);
    label.SetKolomGrid(nullptr);
    EXPECT_EQ(label.KolomNr(), -1);
}

TEST_F(HouseLabels, MultiLineLabelHeightAndGap)
{
    THlvEtiket een(venster.get());
    een.SetLines({"Een regel"});
    EXPECT_EQ(een.height(), een.RegelHoogte());
    // The label is as wide as its widest line, here the only one.
    EXPECT_EQ(een.width(), MaxTekstPixels({"Een regel"}, een.font()));
    // The lines are not passed on to text(), which stays empty.
    EXPECT_TRUE(een.text().isEmpty());

    THlvEtiket drie(venster.get());
    QFont f = drie.font();
    f.setPointSize(18);
    drie.SetFont(f);
    drie.SetLines({"Eerste", "Tweede regel", "Derde"});
    EXPECT_EQ(drie.LineSpacing(), 2);
    // LineSpacing is the value as set; RegelAfstand is the gap in pixels derived from it and the
    // font size. The same 2 gives 8 at 18 points and 3 at 9 points.
    EXPECT_EQ(drie.RegelAfstand(), 8);
    // Gaps lie only between lines: three lines have two gaps, 16 pixels together.
    EXPECT_EQ(drie.height(), 3 * drie.RegelHoogte() + 2 * 8);
    drie.SetTekstHoogte(40);
    EXPECT_EQ(drie.TekstHoogte(), 0);

    // Size 9 gives f = 1: LineSpacing 2 x 1 x 1.4 = 2.8, rounded to 3.
    THlvEtiket negen(venster.get());
    f.setPointSize(9);
    negen.SetFont(f);
    EXPECT_EQ(negen.RegelAfstand(), 3);

    // A right-justified label keeps its right edge when its lines change.
    THlvEtiket rechts(venster.get());
    rechts.SetAlignment(taRightJustify);
    rechts.SetLines({"kort"});
    rechts.SetEind(300);
    rechts.SetLines({"een veel langere regel"});
    EXPECT_EQ(rechts.Eind(), 300);

    // Laid out on a form without text, the label shows its name.
    THlvEtiket naamloos(venster.get());
    naamloos.setObjectName(QStringLiteral("HlvEtiket1"));
    // Name and design mode are set before the lines, because SetLines decides whether the name
    // takes their place. A line of spaces counts as no text.
    naamloos.ZetOntwerpModus(true);
    naamloos.SetLines({" ", ""});
    EXPECT_EQ(naamloos.Lines(), std::vector<std::string>{"HlvEtiket1"});
}

TEST_F(HouseLabels, ScreenshotOfEveryPresetAndTheNumberKinds)
{
    venster->resize(840, 380);
    venster->setAutoFillBackground(true);
    QPalette p = venster->palette();
    p.setColor(QPalette::Window, NaarQColor(KleurAchtergrond));
    venster->setPalette(p);
    // The loop below casts the index to a preset, so these 18 names must stand in the order of the
    // enum.
    const char* namen[] = {"loGeen", "loNormaal", "loGetal", "loGetalVet", "loGetalSize", "loGetalSizeVet",
                           "loInfo", "loGroteKop", "loKleineKop", "loSubKop", "loHtml", "loTotaal",
                           "loAttentie", "loAlarm", "loKlein", "loLijn", "loKolomKop", "loCustom"};
    int y = 8;
    for (int i = 0; i < 18; ++i) {
        // \xEB is one Latin-1 byte for e with a diaeresis. The escape ends by itself, because the
        // l after it is no hex digit.
        auto* label = new TNewLabel(std::string(namen[i]) + " 12.345,67 Materi\xEBle vaste activa", venster.get());
        label->move(8, y);
        label->PasOpmaakToe(static_cast<TLabelOpmaak>(i), 9, "Arial");
        // Each row takes at least 16 pixels plus 4, so that a very low label does not let the next
        // one overlap it.
        y += std::max(label->height(), 16) + 4;
    }
    // soorten and soortNamen are read with the same index and must keep the same order.
    const TvalType soorten[] = {valJaarInt, valPosInt, valInt, valPercExt, valPosExt, valExt, valPosInt64,
                                valInt64};
    const char* soortNamen[] = {"valJaarInt", "valPosInt", "valInt", "valPercExt", "valPosExt", "valExt",
                                "valPosInt64", "valInt64"};
    int rij = 8;
    for (int i = 0; i < 8; ++i) {
        auto* naam = new TNewLabel(soortNamen[i], venster.get());
        naam->move(450, rij);
        naam->PasOpmaakToe(loNormaal, 9, "Arial");
        for (int metValuta = 0; metValuta < 2; ++metValuta) {
            auto* label = new TCalcLabel(venster.get());
            label->SetHetType(soorten[i]);
            label->SetDecimalen(IsExtendedSoort(soorten[i]) ? 2 : 0);
            label->SetValutaDisp(metValuta ? vdSpeciaal : vdGeen);
            label->SetValutaStr("EUR");
            label->PasOpmaakToe(loGetal, 9, "Arial");
            // The two columns start at x 540 and 685. A width of 140 leaves 5 pixels between them
            // and keeps the second, ending at 825, inside the window of 840.
            label->setGeometry(540 + metValuta * 145, rij, 140, 16);
            // The record gets the kind its label accepts: valExt for amounts, valInt64 from
            // valPosInt64 onwards in the enum, and valInt for the others.
            TTypeRec r = Record(IsExtendedSoort(soorten[i]) ? valExt : (soorten[i] >= valPosInt64 ? valInt64 : valInt),
                                -12345.67L, soorten[i] == valJaarInt ? 2021 : 123456);
            // The positive kind and the percentage get 21.5 in place of the negative amount.
            if (soorten[i] == valPosExt || soorten[i] == valPercExt)
                r.Bedrag = 21.5L;
            // Set after Record, which fills this field from a 32-bit number; 9876543210 does not
            // fit in 32 bits.
            r.Geheel64 = 9876543210LL;
            label->ZetWaarde(r);
        }
        rij += 20;
    }
    auto* etiket = new THlvEtiket(venster.get());
    etiket->move(450, rij + 10);
    etiket->SetLines({"Een etiket van drie regels,", "met de gewone regelafstand", "en het lettertype van de vorm."});
    venster->show();
    const QImage beeld = venster->grab().toImage();
    ASSERT_FALSE(beeld.isNull());
    // The picture is meant to be looked at: the test checks only that it was made and could be
    // saved next to the test program.
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("labels.png"))));
}

} // namespace
} // namespace halvorin::test

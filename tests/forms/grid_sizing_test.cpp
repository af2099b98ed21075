// The column grid sizes itself from its columns and places the controls tied to its shown columns.

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "foundation/ui/value_cell_drawing.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "test_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// A separator line tied to a column, as the total lines are.
class TestLijn : public QWidget, public TKolomGebonden {
public:
    // Only x and width are provisional here: PlaatsOnderKolom replaces them and keeps y 200 and
    // height 2.
    TestLijn(TKolomGrid* g, int k, QWidget* ouder) : QWidget(ouder), grid(g), kolom(k) { setGeometry(0, 200, 10, 2); }
    TKolomGridBand* KolomGrid() const override { return grid; }
    int KolomNr() const override { return kolom; }
    // Afterwards KolomGrid returns null and KolomNr -1, so the line holds no pointer to the grid
    // any more.
    void OntkoppelGrid() override { grid = nullptr; kolom = -1; }
    void PlaatsOnderKolom(const TKolomPlaatsing& plaats) override
    {
        setGeometry(plaats.LijnLinks(), y(), plaats.LijnBreedte(), height());
    }
    TKolomGrid* grid;
    int kolom;
};

// Four columns of which the first two are shown, with a label tied to column 0, one to column 1
// and one to the hidden column 2, plus a line tied to column 1. SetUp ends with a sizing, so each
// test starts from a grid already fitted.
class GridMaat : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        grid = new TKolomGrid(&ouder);
        // With an offset other than zero, a placement that leaves out the grid's own position
        // gives a wrong x.
        grid->move(10, 20);
        grid->Model().ZetAfmetingen(4, 3, 2, 3);
        grid->Model().ZetFixedRows(1);
        // Column 1 gets a heading of eight wide letters over a six-character number, so that the
        // heading decides its width; column 0 has a short heading, so its sample decides.
        const struct {
            TvalType soort;
            int breedte;
            const char* kop;
        } kolommen[] = {{valTekst, 5, "Naam"}, {valExt, 6, "WWWWWWWW"}, {valInt, 6, "Aantal"}, {valInt, 4, ""}};
        for (int k = 0; k < 4; ++k) {
            grid->Kolom(k).SetValidatie(kolommen[k].soort);
            grid->Kolom(k).SetMaxKars(static_cast<std::int16_t>(kolommen[k].breedte));
            grid->Kolom(k).KopRegel = kolommen[k].kop;
        }
        grid->Kolom(1).SetDecs(2);
        tekst = new TCalcLabel(&ouder);
        getal = new TCalcLabel(&ouder);
        verborgen = new TCalcLabel(&ouder);
        for (auto* label : {tekst, getal, verborgen})
            label->setGeometry(0, 150, 30, 16);
        lijn = new TestLijn(grid, 1, &ouder);
        grid->NaLaden();
        tekst->SetKolomGrid(grid);
        tekst->SetKolomNr(0);
        getal->SetKolomGrid(grid);
        getal->SetKolomNr(1);
        verborgen->SetKolomGrid(grid);
        verborgen->SetKolomNr(2);
        // Set again after the tying, so the rectangle the placement test expects is the one in
        // force when SetSizeGridGoed runs.
        verborgen->setGeometry(0, 150, 30, 16);
        grid->SetSizeGridGoed();
    }
    int Breedte(int k) { return grid->Model().ColWidth(k); }

    // Declared before ouder, so it is destroyed after the widgets and still exists while they are
    // torn down.
    ScopedRecordingInteraction meldingen;
    QWidget ouder;
    TKolomGrid* grid = nullptr;
    TCalcLabel* tekst = nullptr;
    TCalcLabel* getal = nullptr;
    TCalcLabel* verborgen = nullptr;
    TestLijn* lijn = nullptr;
};

TEST_F(GridMaat, ColumnsAreTheirSampleOrHeadingWideAndTheGridShowsTheShownColumns)
{
    const int lijnBreedte = grid->Model().EffectieveLijnBreedteKolom();
    // Line width and text margin count once for each side of the text.
    const int marge = 2 * (lijnBreedte + grid->TextMarge());
    const QFontMetrics maat(grid->font());
    EXPECT_EQ(Breedte(0), maat.horizontalAdvance(QStringLiteral("xxxxx")) + marge);
    const int kop = QFontMetrics(grid->FixedFont()).horizontalAdvance(QStringLiteral("WWWWWWWW"));
    // Guards the next expectation: were the sample of a minus and TekenKars nines the wider one,
    // the heading would not decide the width.
    ASSERT_GT(kop, maat.horizontalAdvance(QString(QLatin1Char('-')) + QString(grid->Kolom(1).TekenKars(), QLatin1Char('9'))));
    EXPECT_EQ(Breedte(1), kop + marge) << "the heading is wider than the numbers";
    // Two shown columns need three lines: left, between and right. Columns 2 and 3 add nothing.
    EXPECT_EQ(grid->width(), lijnBreedte + Breedte(0) + lijnBreedte + Breedte(1) + lijnBreedte);

    // Headings of numbers stand right, padded to TekenKars + 1.
    const std::string aantal = grid->GetCells(2, 0);
    EXPECT_EQ(aantal.size(), static_cast<std::size_t>(grid->Kolom(2).TekenKars() + 1));
    EXPECT_EQ(aantal.substr(aantal.size() - 6), "Aantal");
    EXPECT_EQ(grid->GetCells(0, 0), "Naam");
}

TEST_F(GridMaat, TiedControlsArePlacedUnderTheirShownColumn)
{
    const int lijnBreedte = grid->Model().EffectieveLijnBreedteKolom();
    const int links0 = grid->x() + lijnBreedte;
    // With the grid at x 10, a line of 1 and a first column of 40, links0 is 11 and links1 is 52.
    const int links1 = links0 + Breedte(0) + lijnBreedte;
    EXPECT_EQ(tekst->x(), links0);
    EXPECT_EQ(tekst->width(), Breedte(0) - lijnBreedte);
    // Nothing sets a kind or decimals on the label itself; both come from the column it is tied
    // to.
    EXPECT_EQ(getal->HetType(), valExt);
    EXPECT_EQ(getal->Decimalen(), 2);
    // The number label is checked by its right edge, the text label above by its left edge and
    // width.
    EXPECT_EQ(getal->Eind(), links1 + Breedte(1) - lijnBreedte);
    EXPECT_EQ(lijn->x(), links1 + grid->TextMarge());
    EXPECT_EQ(lijn->width(), Breedte(1) - 2 * grid->TextMarge());
    EXPECT_EQ(lijn->y(), 200);
    EXPECT_EQ(verborgen->geometry(), QRect(0, 150, 30, 16)) << "column 3 is not shown";
}

TEST_F(GridMaat, AVerticalScrollBarAddsItsWidth)
{
    const int zonder = grid->width();
    // Three rows with only one shown bring up the scroll bar; zonder was measured while all three
    // were shown.
    grid->Model().ZetRijCountShow(1);
    grid->SetSizeGridGoed();
    EXPECT_EQ(grid->width(), zonder + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid));
}

TEST_F(GridMaat, AnUnknownKindIsReportedAndTheGridKeepsItsBounds)
{
    const QRect voor = grid->geometry();
    // Column 3 lies outside the shown columns, yet its kind is still checked.
    grid->Kolom(3).SetValidatie(static_cast<TvalType>(20));
    grid->SetSizeGridGoed();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Fout in SetSizeGridGoed:\n\rOnbekende validatie in SetSizeGridGoed");
    EXPECT_EQ(grid->geometry(), voor);
}

// The first and last pixel columns holding dark (text) pixels; -1 when there are none. The outermost two pixels
// on each side are left out: the editor of the focused grid draws its focus frame there, around the text.
std::pair<int, int> TekstKolommen(const QImage& beeld)
{
    constexpr int rand = 2;
    int eerste = -1;
    int laatste = -1;
    for (int x = rand; x < beeld.width() - rand; ++x)
        for (int y = rand; y < beeld.height() - rand; ++y)
            if (qGray(beeld.pixel(x, y)) < 128) {
                // eerste is set once while laatste moves along with each dark column: dark columns
                // 5, 6 and 9 give {5, 9}. The break leaves a column at its first dark pixel.
                if (eerste < 0)
                    eerste = x;
                laatste = x;
                break;
            }
    return {eerste, laatste};
}

TEST(GridEditor, ADateThatFitsItsColumnStandsInTheEditorWhereTheCellDrawsIt)
{
    StartFormsEenheid();
    QWidget ouder;
    auto* grid = new TKolomGrid(&ouder);
    const struct {
        TvalType soort;
        const char* waarde;
    } gevallen[] = {{valDatumEE, "31/12/2021"}, {valDatum, "31-12-21"}, {valPeriode, "01/01-31/12"}};
    grid->Model().ZetAfmetingen(3, 1, 3, 1);
    for (int k = 0; k < 3; ++k)
        grid->Kolom(k).SetValidatie(gevallen[k].soort);
    grid->NaLaden();
    ouder.show();
    // The editor follows the keyboard focus, which the grid has once its window is the active one.
    ouder.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ouder));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(gevallen[k].waarde);
        grid->SetCells(k, 0, gevallen[k].waarde);
        grid->setFocus();
        grid->StuurNaarCel(k, 0);
        QApplication::processEvents();
        QLineEdit* editor = grid->Editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->text(), QLatin1String(gevallen[k].waarde));
        // The highlight of a selection could count as dark pixels and widen the measured text.
        editor->deselect();
        editor->setCursorPosition(static_cast<int>(editor->text().size()));
        // Same size as the editor, so pixel columns of both images can be compared directly.
        QImage cel(editor->size(), QImage::Format_RGB32);
        cel.fill(Qt::white);
        {
            // The inner block ends the painter before cel is read.
            QPainter canvas(&cel);
            canvas.setFont(grid->font());
            canvas.setPen(Qt::black);
            TekenWaardeInCel(gevallen[k].waarde, cel.rect(), canvas, grid->TextMarge(), 2, gevallen[k].soort, vdGeen,
                             "");
        }
        // With the caret after the last character the editor has not scrolled its text aside.
        const auto [eersteCel, laatsteCel] = TekstKolommen(cel);
        const auto [eersteEditor, laatsteEditor] = TekstKolommen(editor->grab().toImage());
        // The left edges must agree to the pixel; the right edge may lie further on because of the
        // caret.
        EXPECT_EQ(eersteEditor, eersteCel);
        EXPECT_GE(laatsteEditor, laatsteCel) << "the caret stands after the text";
        EXPECT_LT(laatsteEditor, editor->width());
    }
}

} // namespace
} // namespace halvorin::test

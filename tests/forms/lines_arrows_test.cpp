// The total line, the arrow and the card box under the offscreen platform: heights and sizes, the tie to a
// grid column with snapping, pixel checks of the signs, shafts and heads, and the cards of the card box.

#include "forms/card_box.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/lines_arrows.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// Only exact opaque black counts, so a blended edge pixel fails; the wit lists in the tests
// therefore mean "not black" rather than white. A point outside the image gives an invalid colour,
// which is not black either, so a wit point must lie inside the widget or it checks nothing.
bool Zwart(const QImage& beeld, int x, int y)
{
    return beeld.pixelColor(x, y) == QColor(0, 0, 0);
}

// Draws the widget on a white canvas of the widget's own size and returns the picture. The size is
// read once at the start, so the caller sets style and size before calling.
QImage Teken(QWidget* w)
{
    QWidget doek;
    doek.resize(w->size());
    QPalette p = doek.palette();
    p.setColor(QPalette::Window, Qt::white);
    doek.setPalette(p);
    doek.setAutoFillBackground(true);
    w->setParent(&doek);
    w->move(0, 0);
    // setParent hides a widget, and grab() leaves out hidden children, so it has to be shown again
    // here. The canvas itself need not be shown.
    w->show();
    QImage beeld = doek.grab().toImage();
    // The widgets passed in live on the caller's stack. Without this the canvas, on going away,
    // would delete its child and the caller would destroy it a second time.
    w->setParent(nullptr);
    return beeld;
}

// No show, layout or event pass lies between SetVet and the checks: the setter itself has to
// change the height.
TEST(TotaalLijn, VetGivesTheHeightAtOnce)
{
    THlvLijn lijn;
    EXPECT_EQ(lijn.height(), 7);
    lijn.SetVet(true);
    EXPECT_EQ(lijn.height(), 8);
    EXPECT_EQ(lijn.LijnHoogte(), 8);
    lijn.SetVet(false);
    EXPECT_EQ(lijn.height(), 7);
}

// Thin, the sign fills columns 0 to 6 around centre 3, columns 7 and 11 are blank, and the line
// starts at x = 12 on y = 3. Bold, the sign reaches column 7, its centre moves to 4, and the line
// starts at x = 13 on y = 4. With ssGeen the line still starts at 12, so lines with and without a
// sign stay level with each other.
TEST(TotaalLijn, TheFiveSigns)
{
    const struct {
        TStreepStyle stijl;
        bool vet;
        std::vector<QPoint> zwart;
        std::vector<QPoint> wit;
    } gevallen[] = {
        {ssPlus, false, {{0, 3}, {6, 3}, {3, 0}, {3, 6}, {12, 3}, {29, 3}}, {{0, 0}, {7, 3}, {11, 3}}},
        {ssPlus, true, {{0, 4}, {4, 0}, {7, 4}, {13, 4}, {4, 7}}, {{0, 0}, {1, 1}, {12, 4}}},
        {ssMin, false, {{0, 3}, {6, 3}}, {{3, 0}, {3, 6}, {0, 4}}},
        {ssMaal, false, {{0, 0}, {6, 6}, {0, 6}, {6, 0}, {3, 3}}, {{3, 0}, {0, 3}}},
        {ssDeel, false, {{3, 1}, {3, 5}, {0, 3}, {6, 3}}, {{4, 1}, {3, 0}, {3, 2}}},
        {ssGeen, false, {{12, 3}}, {{0, 3}, {3, 0}, {3, 3}, {11, 3}}},
    };
    for (const auto& g : gevallen) {
        // One number names the case: the style in front and bold as the last digit, so a trace
        // ending in 1 is a bold line.
        SCOPED_TRACE(static_cast<int>(g.stijl) * 10 + g.vet);
        THlvLijn lijn;
        lijn.resize(30, 7);
        lijn.SetStyle(g.stijl);
        // For a bold case this raises the height from 7 to 8 after the resize above, so the image
        // has a row y = 7 for the point {4, 7}.
        lijn.SetVet(g.vet);
        const QImage beeld = Teken(&lijn);
        for (const QPoint& p : g.zwart)
            EXPECT_TRUE(Zwart(beeld, p.x(), p.y())) << p.x() << "," << p.y();
        for (const QPoint& p : g.wit)
            EXPECT_FALSE(Zwart(beeld, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

// A column grid with two columns and the total line and label under its second column.
class Gebonden : public ::testing::Test {
protected:
    void SetUp() override
    {
        pagina = std::make_unique<QWidget>();
        pagina->resize(400, 300);
        grid = new TKolomGrid(pagina.get());
        grid->Model().ZetAfmetingen(2, 3, 2, 3);
        grid->Model().ZetFixedRows(1);
        grid->Kolom(0).KopRegel = "Omschrijving";
        grid->Kolom(1).KopRegel = "Bedrag";
        grid->Kolom(1).SetValidatie(valExt);
        grid->Kolom(1).SetDecs(2);
        grid->NaLaden();
        grid->move(20, 20);
    }
    // The first y below the grid, in the page's coordinates. It is worked out at each call, so it
    // follows a grid that has resized itself.
    int Onder() const { return grid->y() + grid->height(); }
    std::unique_ptr<QWidget> pagina;
    // Owned by pagina as its Qt parent. A test may delete it early, since a deleted child leaves
    // its parent's list; it then sets this to null.
    TKolomGrid* grid = nullptr;
};

// Starting 3 pixels above the grid's bottom the line moves onto it; starting 25 below, it keeps
// its place.
TEST_F(Gebonden, ALineNearTheGridsBottomSnapsToItAndOneFarBelowStays)
{
    auto* dichtbij = new THlvLijn(pagina.get());
    dichtbij->move(0, Onder() - 3);
    dichtbij->SetKolomGrid(grid);
    dichtbij->SetKolomNr(5);   // past the last column: the last
    dichtbij->SetAdjust(true);
    EXPECT_EQ(dichtbij->KolomNr(), 1);
    EXPECT_EQ(dichtbij->y(), Onder());
    const QRect cel = grid->CellRect(1, 1);
    // CellRect counts from the viewport's corner while the line's x counts from the page's, so the
    // cell is mapped before the two are compared.
    const int links = grid->viewport()->mapTo(pagina.get(), cel.topLeft()).x();
    EXPECT_EQ(dichtbij->x(), links + grid->TextMarge());
    EXPECT_EQ(dichtbij->width(), cel.width() - 2 * grid->TextMarge());
    EXPECT_EQ(dichtbij->height(), 7);

    auto* ver = new THlvLijn(pagina.get());
    ver->move(0, Onder() + 25);
    ver->SetKolomGrid(grid);
    // A number below the range becomes the first column, 0, and not -1, which is what a line
    // without a grid reports.
    ver->SetKolomNr(-3);
    ver->SetAdjust(true);
    EXPECT_EQ(ver->KolomNr(), 0);
    EXPECT_EQ(ver->y(), Onder() + 25);

    // No grid: no column.
    ver->SetKolomGrid(nullptr);
    EXPECT_EQ(ver->KolomNr(), -1);
}

TEST_F(Gebonden, TheLineAndTheCalculatedLabelAlignUnderTheirColumn)
{
    auto* lijn = new THlvLijn(pagina.get());
    lijn->move(0, Onder());
    lijn->SetKolomGrid(grid);
    lijn->SetKolomNr(1);
    auto* totaal = new TCalcLabel(pagina.get());
    totaal->move(0, Onder() + 10);
    totaal->SetKolomGrid(grid);
    totaal->SetKolomNr(1);
    grid->Kolom(1).SetMaxKars(14);   // a wider column: the grid sizes itself and places both
    grid->SetSizeGridGoed();
    // Measured after the grid has resized itself, so the expected places are those of the widened
    // column.
    const QRect cel = grid->CellRect(1, 1);
    const int links = grid->viewport()->mapTo(pagina.get(), cel.topLeft()).x();
    EXPECT_EQ(lijn->x(), links + grid->TextMarge());
    EXPECT_EQ(lijn->x() + lijn->width(), links + cel.width() - grid->TextMarge());
    // The label ends at the column's very edge, while the line stops one text margin before it.
    EXPECT_EQ(totaal->Eind(), links + cel.width());
    EXPECT_EQ(lijn->y(), Onder());

    // The grid going away unties the line.
    delete grid;
    grid = nullptr;
    EXPECT_EQ(lijn->KolomGrid(), nullptr);
    EXPECT_EQ(lijn->KolomNr(), -1);
}

// The line size has a floor of 2 and the head size a floor of twice the line size, so a head of 3
// or 0 becomes 4. Values that are too small are raised silently rather than refused.
TEST(Pijl, SizesFollowTheRules)
{
    THlvArrow pijl;
    EXPECT_EQ(pijl.size(), QSize(50, 25));
    pijl.SetHeadSize(3);
    EXPECT_EQ(pijl.HeadSize(), 4);   // at least twice the line size 2
    pijl.SetLineSize(1);
    EXPECT_EQ(pijl.LineSize(), 2);
    pijl.SetHeadSize(0);
    EXPECT_EQ(pijl.HeadSize(), 4);

    THlvArrow links;
    links.SetArrowStyle(arLeft);
    links.resize(60, 30);
    links.SetLineSize(2);
    // A horizontal arrow keeps its length of 60, but its thickness is fixed by the head: the
    // height of 30 has become 8.
    EXPECT_EQ(links.height(), 8);
    EXPECT_EQ(links.width(), 60);
    // Turning the arrow upright makes the width the fixed thickness, so 60 drops to 8, and the
    // height stays at the 8 it had while horizontal.
    links.SetArrowStyle(arUp);
    EXPECT_EQ(links.width(), 8);
    EXPECT_EQ(links.height(), 8);   // at least twice the head size
}

// In a 50 by 8 right arrow the shaft runs on y = 4 and the head fills the last 8 columns: {43, 1}
// and {43, 6} at its broad base are black, {48, 1} beside its tip is not. In the bent 50 by 40
// cases the shaft runs 4 pixels in from the edge, so at x = 4 or 46 and at y = 36.
TEST(Pijl, ShaftAndHeadOfSeveralStyles)
{
    const struct {
        TArrowStyle stijl;
        QSize maat;
        std::vector<QPoint> zwart;
        std::vector<QPoint> wit;
    } gevallen[] = {
        // Straight right: the shaft along y = h, the head pointing right in the top-right square.
        {arRight, {50, 8}, {{5, 4}, {40, 4}, {43, 1}, {48, 4}, {43, 6}}, {{48, 1}, {5, 1}}},
        {arLeft, {50, 8}, {{45, 4}, {10, 4}, {1, 4}, {6, 1}}, {{1, 1}}},
        {arDown, {8, 40}, {{4, 5}, {4, 30}, {4, 38}, {1, 33}}, {{1, 38}}},
        {arUp, {8, 40}, {{4, 35}, {4, 10}, {4, 1}, {1, 6}}, {{1, 1}}},
        // With a bend: down, then right to the head in the bottom-right square.
        {arDownRight, {50, 40}, {{4, 5}, {4, 30}, {20, 36}, {48, 36}}, {{20, 4}, {48, 4}}},
        {arRightUp, {50, 40}, {{5, 36}, {46, 20}, {46, 2}}, {{5, 4}, {20, 20}}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.stijl));
        THlvArrow pijl;
        pijl.SetArrowStyle(g.stijl);
        // The size comes after the style because changing the style can itself change the size, as
        // SizesFollowTheRules shows.
        pijl.resize(g.maat);
        const QImage beeld = Teken(&pijl);
        for (const QPoint& p : g.zwart)
            EXPECT_TRUE(Zwart(beeld, p.x(), p.y())) << p.x() << "," << p.y();
        for (const QPoint& p : g.wit)
            EXPECT_FALSE(Zwart(beeld, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

// Makes a picture to be looked at. The only check is that the file could be written; nothing
// compares its contents.
TEST(Pijl, ScreenshotOfLinesAndArrows)
{
    QWidget doek;
    doek.resize(420, 200);
    QPalette p = doek.palette();
    p.setColor(QPalette::Window, Qt::white);
    doek.setPalette(p);
    doek.setAutoFillBackground(true);
    int y = 10;
    for (TStreepStyle s : {ssPlus, ssMin, ssMaal, ssDeel, ssGeen}) {
        for (bool vet : {false, true}) {
            auto* lijn = new THlvLijn(&doek);
            lijn->setGeometry(vet ? 120 : 10, y, 90, 7);
            lijn->SetStyle(s);
            lijn->SetVet(vet);
        }
        y += 16;
    }
    const TArrowStyle stijlen[] = {arDownRight, arDownLeft, arLeft, arRight, arUp, arDown,
                                   arUpRight, arUpLeft, arLeftDown, arRightDown, arLeftUp, arRightUp};
    for (int i = 0; i < 12; ++i) {
        auto* pijl = new THlvArrow(&doek);
        pijl->SetArrowStyle(stijlen[i]);
        // Four arrows to a row: i = 5 falls in column 1 of row 1, at x = 276 and y = 70.
        pijl->setGeometry(230 + (i % 4) * 46, 10 + (i / 4) * 60, 40, 50);
        if (stijlen[i] == arLeft || stijlen[i] == arRight || stijlen[i] == arUp || stijlen[i] == arDown)
            pijl->SetBestFit(true);
    }
    doek.show();
    QApplication::processEvents();
    EXPECT_TRUE(doek.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lijnen_pijlen.png"))));
}

// ---- the card box ----

class Kaartenbak : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        HuidigeVarList->Reset();
        // Sized in full before the box gets its address. NieuweKaart hands out pointers into this
        // vector, so a later resize could leave them dangling.
        kaarten.resize(kMaxKaarten);
        pagina = std::make_unique<QWidget>();
        pagina->resize(500, 300);
        doos = new TDoos(pagina.get());
        doos->Config.Soort = "DEBITEUR_LANG";
        doos->Config.Code = 'D';
        // Position 4 is the number that ends up in column 1, after the name in column 0: a card
        // with 1250 in Getallen[4] shows it there.
        doos->Config.Posities[4] = true;
        doos->ZetKaartenbak(&kaarten, &teller);
        TDsGrid* grid = doos->Grid();
        grid->Model().ZetAfmetingen(2, 1, 2, 1);
        grid->Kolom(0).SetValidatie(valTekst);
        grid->Kolom(0).SetMaxKars(20);
        grid->Kolom(1).SetValidatie(valInt);
        grid->NaLaden();
        // Piep is static and so shared by the grids of every test. The old one is kept because the
        // replacement captures this fixture and must not outlive it.
        vorigePiep = TKolomGrid::Piep;
        TKolomGrid::Piep = [this] { ++piepen; };
    }
    void TearDown() override
    {
        // The page goes first, taking box and grid with it, while the cards, the counter and the
        // replaced Piep they may use still exist.
        pagina.reset();
        TKolomGrid::Piep = vorigePiep;
        HuidigeVarList->Reset();
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : rec->Meldingen())
            teksten.push_back(m.tekst);
        return teksten;
    }

    ScopedRecordingInteraction rec;
    std::vector<TKaart> kaarten;
    // The box works on this counter and on kaarten through pointers, so a test can bring about a
    // state by writing to them directly.
    int teller = 0;
    std::unique_ptr<QWidget> pagina;
    TDoos* doos = nullptr;
    std::function<void()> vorigePiep;
    int piepen = 0;
};

// Card 0 is taken by its Staat of 1 although the counter still says 0, so the search passes it and
// gives card 1. The counter then stands at 2, one past that card, and Staat 2 marks it as new. The
// old name is wiped, and of "DEBITEUR_LANG" the first seven characters are kept.
TEST_F(Kaartenbak, ANewCardIsTheNextFreeOneClearedAndMarked)
{
    kaarten[0].Staat = 1;
    kaarten[1].Gegevens.Naam = "oud";
    TKaart* kaart = doos->NieuweKaart();
    ASSERT_EQ(kaart, &kaarten[1]);
    EXPECT_EQ(teller, 2);
    EXPECT_EQ(kaart->Staat, 2);
    EXPECT_EQ(kaart->Gegevens.Naam, "");
    EXPECT_EQ(kaart->Gegevens.Soort, "DEBITEU");
    EXPECT_EQ(kaart->Code, 'D');

    kaart->Gegevens.Naam = "Jansen BV";
    kaart->Gegevens.Getallen[4] = 1250;
    doos->VoegKaartToe(kaart);
    EXPECT_EQ(doos->Grid()->GetCells(0, 0), "Jansen BV");
    // Either form passes, so the test does not depend on whether thousands are separated.
    EXPECT_EQ(doos->Grid()->GetCells(1, 0).find("1250") != std::string::npos ||
                  doos->Grid()->GetCells(1, 0).find("1.250") != std::string::npos,
              true);
}

TEST_F(Kaartenbak, AFullStoreWarnsTwiceAndAddsNoRow)
{
    doos->VoegKaartToe(doos->NieuweKaart());
    const int rijen = doos->Grid()->RijCount();
    // Only the counter is raised; the cards after the first are still blank. The store counts as
    // full by its counter, not by the state of its cards.
    teller = kMaxKaarten;
    rec->Wis();
    doos->Grid()->Model().ZetRow(rijen - 1);
    // The grid may still be left when no card could be added: the result is true, and the user is
    // not locked in.
    EXPECT_TRUE(doos->Grid()->VerlaatGrid(RichtingVooruit));
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{
                               "De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.",
                               "Kaartenbak is vol..."}));
    EXPECT_EQ(doos->Grid()->RijCount(), rijen);
    EXPECT_EQ(doos->Kaarten().size(), 1u);
}

TEST_F(Kaartenbak, LeavingForwardPastTheLastRowAddsACardAndKeepsTheFocus)
{
    doos->VoegKaartToe(doos->NieuweKaart());
    pagina->show();
    pagina->activateWindow();
    (void)QTest::qWaitForWindowActive(pagina.get(), 1000);
    TDsGrid* grid = doos->Grid();
    grid->setFocus();
    grid->Model().ZetOptions(grid->Model().Options() | GridOptie(goTabs));   // as on entering the grid
    grid->StuurNaarCel(1, 0);
    QApplication::processEvents();
    // The Tab below is sent to the editor, so one must be open whichever way StuurNaarCel left the
    // grid.
    if (!grid->EditorMode())
        grid->ShowEditor();
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(doos->Kaarten().size(), 2u);
    EXPECT_EQ(grid->RijCount(), 2);
    // The focus may be on the grid or on a child such as its cell editor; both count as having
    // stayed.
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));

    // Without room (as many new cards as rows shown and none in state 1) the focus goes on.
    doos->SetMaxRijCount(2);
    EXPECT_FALSE(doos->HeeftRuimte());
    kaarten[0].Staat = 1;              // before the last MaxRijCount - 1 cards: does not count
    EXPECT_FALSE(doos->HeeftRuimte());
    kaarten[1].Staat = 1;
    EXPECT_TRUE(doos->HeeftRuimte());
}

TEST_F(Kaartenbak, ShiftF1BeepsAndResetUntiesLabelsAndLines)
{
    QTest::keyClick(doos->Grid(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(piepen, 1);

    doos->VoegKaartToe(doos->NieuweKaart());
    // Tied and shown first, so that the checks after Reset cannot pass on the starting state.
    for (int n : {0, 1}) {
        doos->Calc(n)->SetKolomGrid(doos->Grid());
        doos->Calc(n)->SetKolomNr(n);
        doos->Calc(n)->show();
        doos->Lijn(n)->SetKolomGrid(doos->Grid());
        doos->Lijn(n)->SetKolomNr(n);
        doos->Lijn(n)->show();
    }
    doos->Reset();
    for (int n : {0, 1}) {
        EXPECT_EQ(doos->Calc(n)->KolomGrid(), nullptr);
        // The page is never shown in this test, so isVisible() would be false in any case.
        // isHidden() tells whether the label itself was hidden.
        EXPECT_TRUE(doos->Calc(n)->isHidden());
        EXPECT_EQ(doos->Lijn(n)->KolomGrid(), nullptr);
        EXPECT_TRUE(doos->Lijn(n)->isHidden());
    }
    EXPECT_TRUE(doos->Kaarten().empty());
    EXPECT_EQ(doos->HuidigeKaart(), -1);
    // Reset leaves one entry in use, not none.
    EXPECT_EQ(HuidigeVarList->Gebruikt(), 1);
}

TEST_F(Kaartenbak, TheBoxLaysItselfOutAroundItsGrid)
{
    TDsGrid* grid = doos->Grid();
    grid->SetSizeGridGoed();
    EXPECT_EQ(doos->width(), grid->width() + 2 * doos->LeftMargin());
    EXPECT_EQ(doos->height(), doos->TopMargin() + grid->height() + 3 * grid->Model().RowHeight(0));
    const int g = grid->y() + grid->height();
    EXPECT_EQ(doos->Lijn(3)->y(), g + 1);
    EXPECT_EQ(doos->Calc(3)->y(), g + 7 + 2);
    // The scheme: text colour to the lines, the grid treatment to the grid.
    KleurTekst = RGBKleur(10, 20, 30);
    // Called on the page alone: the colours have to reach the box, its lines and its grid by way
    // of the parent.
    ZetKleurEnFont(pagina.get(), 9, "Arial");
    EXPECT_EQ(doos->TekstKleur(), RGBKleur(10, 20, 30));
    EXPECT_EQ(doos->Lijn(0)->Color(), RGBKleur(10, 20, 30));
    EXPECT_EQ(VanQColor(grid->ReadOnlyColor()), KleurAlleenLezen);
}

} // namespace
} // namespace halvorin::test

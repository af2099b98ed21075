// The profit grid on a test page: registration at load, the row buttons, the cell geometry, painting and the
// detail dialog opened by a button or Ctrl+Enter, with the values it pushes back through the binding.

#include "profit_ui_fixture.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "profit/ui/winst_detail_dialog.h"

#include <QLineEdit>
#include <QTest>

namespace halvorin::test {
namespace {

std::string Cel(TKolomGrid* grid, int kolom, int rij)
{
    return Trim(grid->GetCells(kolom, rij));
}

TEST_F(WinstSchermen, LoadingRegistersTheRowsWithKeysLabelsAndKind)
{
    TWinstGrid& g = *pagina->activa;
    ASSERT_TRUE(g.Geregistreerd());
    TLRowData* rij = g.GetRowData(0);
    ASSERT_NE(rij, nullptr);
    EXPECT_EQ(rij->VarIdx, "1");
    EXPECT_EQ(rij->Omschrijving, "1. Immateri\xEBle vaste activa");
    EXPECT_EQ(rij->EngOmschrijving, "1. Intangible assets");
    EXPECT_EQ(rij->Ordering, "10100");
    EXPECT_EQ(rij->Code, "3a");
    EXPECT_EQ(rij->RekeningType, TRekeningType::rtActiva);
    EXPECT_EQ(pagina->reserve->GetRowData(0)->RekeningType, TRekeningType::rtResComm);
    EXPECT_EQ(g.GetRowData(3), nullptr);
    EXPECT_TRUE(g.IsColumnReadOnly(0));
    EXPECT_TRUE(g.IsColumnReadOnly(1));

    // Keys 1, "", 2 on three lines: the empty key is removed and a fresh one appended; texts are padded.
    TWinstGrid los;
    los.SetRegelAantal(3);
    los.SetGridVarIdx({"1", "", "2"});
    los.SetRijTeksten({"a"});
    ASSERT_EQ(los.GridVarIdx().size(), 3u);
    EXPECT_EQ(los.GridVarIdx()[0], "1");
    EXPECT_EQ(los.GridVarIdx()[1], "2");
    EXPECT_EQ(los.GridVarIdx()[2].size(), 32u);
    EXPECT_EQ(los.RijTeksten().size(), 3u);

    // Too few orderings stop the load with the component's message.
    TWinstGrid kort(pagina.get());
    kort.SetRegelAantal(2);
    kort.SetRijTeksten({"70. Eerste", "71. Tweede"});
    kort.SetGridVarIdx({"70", "71"});
    kort.SetOrderings({"1"});
    kort.SetCodes({"a", "b"});
    try {
        kort.Laden();
        ADD_FAILURE() << "the load went on";
    } catch (const std::exception& fout) {
        EXPECT_EQ(std::string(fout.what()), "Too litle Ordering lines for 71. Tweede");
    }
}

TEST_F(WinstSchermen, ButtonsShowTheRowStateAndMoveTheFirstColumn)
{
    TWinstGrid& g = *pagina->activa;
    g.GetRowData(1)->HoldBAPI = "j";
    pagina->HerInit(false);
    Verwerk();
    EXPECT_EQ(g.GetButton(0)->text(), QStringLiteral("="));
    EXPECT_EQ(g.GetButton(1)->text(), QStringLiteral("#"));
    EXPECT_TRUE(g.GetButton(0)->isVisible());
    EXPECT_EQ(g.GetButton(0)->size(), QSize(14, 14));
    EXPECT_EQ(g.GetButton(0)->pos(), g.CellRect(0, 0).topLeft() + QPoint(2, 2));
    EXPECT_EQ(g.CelRechthoek(0, 0).left(), g.CellRect(0, 0).left() + 15);
    EXPECT_EQ(g.CelRechthoek(1, 0), g.CellRect(1, 0));
    EXPECT_EQ(g.RetreiveButton(0, 2), g.GetButton(2));
    EXPECT_EQ(g.RetreiveButton(1, 2), nullptr);
    Item(*g.GetRowData(0), "Goodwill", 1000, -100);
    g.GetRowData(0)->CellsShown = false;
    pagina->HerInit(false);
    Verwerk();
    EXPECT_EQ(Cel(&g, 0, 0), "900");
    Beeld(*pagina, "winstgrid.png");

    // In a fiscal unity the member's row with "j" shows "#", the same row of the consolidated master "=".
    MaakEenheid();
    data->GiveRowData(-1, 2)->HoldBAPI = "j";
    data->GiveRowData(1, 2)->HoldBAPI = "j";
    g.BindToPackage(1);
    EXPECT_EQ(g.GetRowData(1), data->GiveRowData(1, 2));
    EXPECT_EQ(g.GetButton(1)->text(), QStringLiteral("#"));
    g.BindToPackage(-1);
    EXPECT_EQ(g.GetButton(1)->text(), QStringLiteral("="));

    // Without detail the buttons are hidden and the first column starts at the cell's edge.
    g.SetHasDetail(false);
    EXPECT_FALSE(g.GetButton(0)->isVisible());
    EXPECT_EQ(g.CelRechthoek(0, 0), g.CellRect(0, 0));
    EXPECT_EQ(g.CelKnopMaat(), 0);
    EXPECT_EQ(g.RetreiveButton(0, 0), nullptr);
}

TEST_F(WinstSchermen, PaintingDrawsABlankLedTextUnchangedAndParsesNothingTwice)
{
    TWinstGrid& g = *pagina->activa;
    g.SetCells(0, 2, " 12.345 tekst");
    EXPECT_EQ(g.TekenTekst(0, 2), " 12.345 tekst");
    g.SetCells(0, 2, "");
    EXPECT_EQ(g.TekenTekst(0, 2), "");
    g.SetCells(1, 2, "1.234");
    EXPECT_EQ(Trim(g.TekenTekst(1, 2)), "1.234");
    const bool voor = Gewijzigd;
    g.viewport()->repaint();
    EXPECT_EQ(Gewijzigd, voor);
}

// The note at a figure entered where its line's button leads says that "=" or Ctrl+Enter opens it: Ctrl+Enter
// does, the main keyboard's and the keypad's, after a click on the figure (the page has the keys then; before,
// nothing happened) and with the figure's cell current in the grid.
TEST_F(WinstSchermen, CtrlEnterOpensWhereAFigureIsEnteredAsTheNoteSays)
{
    TWinstGrid& g = *pagina->activa;
    std::vector<int> geopend;
    g.OnKnopKlik = [&](TWinstGrid&, int regel) { geopend.push_back(regel); };
    const struct {
        const char* naam;
        bool klik;
        Qt::Key toets;
        Qt::KeyboardModifiers mods;
    } wegen[] = {
        {"a click, then Ctrl+Return", true, Qt::Key_Return, Qt::ControlModifier},
        {"a click, then Ctrl+Enter on the keypad", true, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
        {"the current cell, Ctrl+Return", false, Qt::Key_Return, Qt::ControlModifier},
        {"the current cell, Ctrl+Enter on the keypad", false, Qt::Key_Enter,
         Qt::ControlModifier | Qt::KeypadModifier},
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(w.naam);
        geopend.clear();
        if (w.klik) {
            g.StuurNaarCel(1, 0);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.CellRect(1, 2).center());
            Verwerk();
            EXPECT_NE(-1, LaatsteOnbewaarbaarNotitie().indexOf(QStringLiteral("of Ctrl+Enter opent die.")))
                << LaatsteOnbewaarbaarNotitie().toStdString();
        } else {
            g.setFocus();
            g.StuurNaarCel(0, 2);
            Verwerk();
        }
        // After the click the page has the keys; otherwise the grid.
        QWidget* focus = w.klik ? QApplication::focusWidget() : &g;
        ASSERT_NE(nullptr, focus);
        QTest::keyClick(focus, w.toets, w.mods);
        Verwerk();
        EXPECT_EQ(std::vector<int>{2}, geopend);
    }
}

TEST_F(WinstSchermen, DetailDialogPushesTheRowValuesBackAndAsksThePageToUpdate)
{
    TWinstGrid& g = *pagina->activa;
    TLRowData& rij = *g.GetRowData(2);
    std::vector<std::pair<int, TUsageState>> naSet;
    g.OnAfterSet = [&](TWinstGrid&, int regel, TUsageState gebruik, bool) { naSet.emplace_back(regel, gebruik); };
    std::string titel;
    hoofd->antwoorden.push_back([&](THlvDlgForm& d) {
        auto& dlg = static_cast<TKolWinstDlg&>(d);
        titel = dlg.lbTitle->text().toStdString();
        EXPECT_EQ(dlg.Row(), &rij);
        Typ(dlg.KGNormaal, 0, 0, QStringLiteral("Debiteuren"));
        Typ(dlg.KGNormaal, 1, 0, QStringLiteral("2500"));
        Typ(dlg.KGNormaal, 2, 0, QStringLiteral("-500"));
        EXPECT_EQ(dlg.SaldoFiscaal, 2000);
        dlg.OKButton->click();
    });
    const int verzoeken = pagina->verzoeken;
    g.GetButton(2)->click();
    Verwerk();
    EXPECT_EQ(titel, "25. Vorderingen");
    ASSERT_EQ(rij.Count(), 2);   // the item and the blank line below it
    EXPECT_EQ(rij.GetItem(0)->Omsch, "Debiteuren");
    EXPECT_EQ(rij.GetFiscaal(), 2000);
    EXPECT_EQ(rij.DetailMode, 2);
    EXPECT_EQ(rij.Value0, 2000);
    EXPECT_EQ(Cel(&g, 0, 2), "2.000");
    EXPECT_TRUE(Gewijzigd);
    ASSERT_EQ(naSet.size(), 1u);
    EXPECT_EQ(naSet[0], std::make_pair(2, TUsageState::usUsed));
    EXPECT_GT(pagina->verzoeken, verzoeken);

    // Ctrl+Enter on a line opens the same dialog for that line's row.
    TLRowData* geopend = nullptr;
    hoofd->antwoorden.push_back([&](THlvDlgForm& d) {
        geopend = static_cast<TKolWinstDlg&>(d).Row();
        d.ZetModalResult(mrOk);
    });
    g.setFocus();
    g.StuurNaarCel(0, 1);
    Verwerk();
    QTest::keyClick(&g, Qt::Key_Return, Qt::ControlModifier);
    Verwerk();
    EXPECT_EQ(geopend, g.GetRowData(1));
    EXPECT_EQ(naSet.size(), 2u);
    EXPECT_EQ(naSet[1].second, TUsageState::usEmpty);
}

// A figure typed into a line's cell (a grid without detail whose first column takes input) is read as every typed
// figure is: once the cell is left with Tab, and again when the page is left (the road of saving and printing),
// the row holds the figure the cell shows. A refused text stays for correcting and changes no row.
TEST_F(WinstSchermen, ATypedFigureIsTheRowsValueAsTheCellShowsIt)
{
    TWinstGrid& g = *pagina->activa;
    g.SetHasDetail(false);
    g.SetColumnReadOnly(0, false);
    const struct {
        const char* getypt;
        long double waarde;
        const char* getoond;
    } gevallen[] = {
        {"1.000", 1000, "1.000"},
        {"1.000,4", 1000, "1.000"},
        {"1.000,5", 1001, "1.001"},
        {"-5", -5, "-5"},
        {"-1.234.567", -1234567, "-1.234.567"},
        // The editor takes no parentheses key by key (a pasted "(500)" is -500).
        {"(500)", 500, "500"},
        {"12", 12, "12"},
        {"1.5", 12, "1.5"},
        {"12a", 12, "12"},
        {"7", 7, "7"},
    };
    for (const auto& c : gevallen) {
        SCOPED_TRACE(c.getypt);
        Typ(&g, 0, 1, QString::fromLatin1(c.getypt));
        EXPECT_EQ(g.GetRowData(1)->Value0, c.waarde);
        EXPECT_EQ(Cel(&g, 0, 1), c.getoond);
        g.setFocus();
        pagina->VerlaatControlOk();
        Verwerk();
        EXPECT_EQ(g.GetRowData(1)->Value0, c.waarde);
    }
}

// The figures of lines entered in their detail stand in read-only cells. Keys that pass over them and leaving the
// grid with such a cell current (as the page does before saving and printing) change no row: a shown "1.234" was
// read as 0.
TEST_F(WinstSchermen, LeavingShownFiguresLeavesTheRowsAsTheyAre)
{
    TWinstGrid& g = *pagina->activa;
    Item(*g.GetRowData(0), "Goodwill", 1000, 234);
    Item(*g.GetRowData(1), "Gebouwen", -25000);
    for (int regel : {0, 1}) g.GetRowData(regel)->CellsShown = false;
    pagina->HerInit(false);
    Verwerk();
    ASSERT_EQ(Cel(&g, 0, 0), "1.234");
    ASSERT_EQ(Cel(&g, 0, 1), "-25.000");
    g.setFocus();
    g.StuurNaarCel(0, 0);
    Verwerk();
    for (Qt::Key toets : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        QTest::keyClick(&g, toets);
        Verwerk();
        // What the page does with its grid when it is left.
        g.VerlaatControl();
        Verwerk();
        EXPECT_EQ(g.GetRowData(0)->Value0, 1234);
        EXPECT_EQ(g.GetRowData(1)->Value0, -25000);
    }
    EXPECT_EQ(Cel(&g, 0, 0), "1.234");
    EXPECT_EQ(Cel(&g, 0, 1), "-25.000");
}

} // namespace
} // namespace halvorin::test

// Pastes into the amounts of a return, in the real program with real keys: a field of one value takes one value
// from the clipboard, whatever a spreadsheet put around it, and never the digits of two pieces run together into one
// figure; a list grid takes one piece per cell; what was not taken is named in the paste's one note.

#include "program_start.h"

#include "forms/column_grid.h"
#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"

#include <QClipboard>
#include <QTest>

#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class WaardenPlakken : public TProgrammaStart<> {
protected:
    WaardenPlakken() : TProgrammaStart<>(TStartWijze{true, false}) {}
};

std::string Cel(TKolomGrid* grid, int kolom, int rij)
{
    return Trim(grid->GetCells(kolom, grid->Model().GridRij(rij)));
}

// The grid of the field that has the keyboard.
TKolomGrid* GridMetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (auto* grid = dynamic_cast<TKolomGrid*>(w))
            return grid;
    return nullptr;
}

// The cell given `voor` by typing, then, clicked again and its value selected, the clipboard pasted over it with
// Ctrl+V and the cell left with Tab; the note of that paste (empty when it gave none).
std::string PlakIn(TKolomGrid* grid, int kolom, int rij, const QString& voor, const QString& klembord)
{
    TypInCel(grid, kolom, rij, voor);
    KlikCel(grid, kolom, rij);
    SelecteerWaardeNaKlik();
    // The note of an earlier paste is forgotten first, so that a note repeated is seen too.
    NoemNotitie(nullptr, QString());
    QApplication::clipboard()->setText(klembord);
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    const std::string notitie = LaatsteOnbewaarbaarNotitie().toStdString();
    DrukToets(Qt::Key_Tab);
    return notitie;
}

const std::string kEenWaarde = "Dit veld neemt \xC3\xA9\xC3\xA9n waarde: ";

struct TPlakGeval {
    const char* naam;
    QString klembord;
    std::string getoond;    // what the cell shows after
    long double opgeslagen; // what the return holds after
    std::string notitie;    // as UTF-8; empty: no note
};

// Opgaaf > "7 Beloningen commissarissen": the field of one amount takes the first piece of a block copied from a
// spreadsheet and names the rest; a piece that is no amount leaves the field as it was. The figure is stored, and
// the balance below it follows.
TEST_F(WaardenPlakken, AFieldOfOneAmountTakesOneValue)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("7 Beloningen commissarissen"));
    QApplication::processEvents();
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    TKolomGrid* veld = GridMetFocus();
    ASSERT_NE(veld, nullptr);
    ASSERT_TRUE(veld->IsEenCel());
    const TPlakGeval gevallen[] = {
        {"two cells on one line", QStringLiteral("1.000\t2.000\n"), "1.000", 1000, kEenWaarde + "\"2.000\" is niet overgenomen."},
        {"two lines", QStringLiteral("1.000\r\n2.000\r\n"), "1.000", 1000, kEenWaarde + "\"2.000\" is niet overgenomen."},
        {"one cell with its line end", QStringLiteral("2.500\r\n"), "2.500", 2500, ""},
        {"decimal comma", QStringLiteral("1.000,50"), "1.001", 1001, "\"1.000,50\" is afgerond op hele euro's: 1.001."},
        {"euro sign", QStringLiteral("\u20AC 1.234"), "1.234", 1234, ""},
        {"minus", QStringLiteral("-5"), "-5", -5, ""},
        {"a word", QStringLiteral("app"), "7", 7, "\"app\" is geen bedrag en is niet overgenomen."},
        {"minus between digits", QStringLiteral("12-3"), "7", 7, "\"12-3\" is geen bedrag en is niet overgenomen."},
        {"a word first", QStringLiteral("app\t5\n"), "7", 7,
         "\"app\" is geen bedrag en is niet overgenomen. " + kEenWaarde + "\"5\" is niet overgenomen."},
    };
    for (const TPlakGeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(g.notitie, PlakIn(veld, 0, 0, QStringLiteral("7"), g.klembord));
        EXPECT_EQ(g.getoond, Cel(veld, 0, 0));
        EXPECT_EQ(g.opgeslagen, ::halvorin::Aangifte().VpArray[287]);
    }
    Schermafdruk(&hoofd, "paste_one_amount.png");
}

// A row page of the annual accounts (a list grid of a description and amounts): a block pasted across its columns
// or down its amount column puts one piece in each cell; a piece that is no amount leaves its cell as it was (the
// amount 1 stays 1, the total with it) and the note names it. The description column takes any text.
TEST_F(WaardenPlakken, AListGridTakesOnePiecePerCellAndKeepsACellWhosePieceIsNoAmount)
{
    TXqHoofdForm& hoofd = Start();
    TKolomGrid* grid = NieuweAangifteOpItemGrid(hoofd, 34);
    ASSERT_NE(grid, nullptr);
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(form, nullptr);
    struct Geval {
        const char* naam;
        int kolom;
        QString klembord;
        // Description and amount of the first line, amount of the second; Tab from the description leaves the
        // cursor on the amount, which then shows its edit form.
        std::vector<std::string> cellen;
        long double bedrag;                // the first line's amount as the row holds it
        std::string notitie;
    };
    const Geval gevallen[] = {
        {"two lines down the amounts", 1, QStringLiteral("1.000\r\n2.000\r\n"), {"Huur", "1.000", "2.000"}, 1000, ""},
        {"one cell with its line end", 1, QStringLiteral("2.500\r\n"), {"Huur", "2.500", "9"}, 2500, ""},
        {"decimal comma", 1, QStringLiteral("1.000,50"), {"Huur", "1.001", "9"}, 1001,
         "\"1.000,50\" is afgerond op hele euro's: 1.001."},
        {"euro sign", 1, QStringLiteral("\u20AC 1.234"), {"Huur", "1.234", "9"}, 1234, ""},
        {"minus", 1, QStringLiteral("-5"), {"Huur", "-5", "9"}, -5, ""},
        {"a word", 1, QStringLiteral("app"), {"Huur", "1", "9"}, 1, "\"app\" is geen bedrag en is niet overgenomen."},
        {"minus between digits", 1, QStringLiteral("12-3\r\n"), {"Huur", "1", "9"}, 1,
         "\"12-3\" is geen bedrag en is niet overgenomen."},
        {"description and a word", 0, QStringLiteral("Pacht\tapp\n"), {"Pacht", "1", "9"}, 1,
         "\"app\" is geen bedrag en is niet overgenomen."},
        {"description and an amount", 0, QStringLiteral("Pacht 2\t1.000\n"), {"Pacht 2", "1000", "9"}, 1000, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TypInCel(grid, 0, 0, QStringLiteral("Huur"));
        TypInCel(grid, 1, 0, QStringLiteral("1"));
        TypInCel(grid, 1, 1, QStringLiteral("9"));
        const QString voor = g.kolom == 0 ? QStringLiteral("Huur") : QStringLiteral("1");
        EXPECT_EQ(g.notitie, PlakIn(grid, g.kolom, 0, voor, g.klembord));
        EXPECT_EQ(g.cellen, (std::vector<std::string>{Cel(grid, 0, 0), Cel(grid, 1, 0), Cel(grid, 1, 1)}));
        const TLRowData* rij = form->Detail->Rij();
        ASSERT_NE(rij, nullptr);
        ASSERT_GE(rij->Count(), 2);
        EXPECT_EQ(g.bedrag, rij->GetItem(0)->Commerc);
    }
    Schermafdruk(&hoofd, "paste_list_grid.png");
}

// A row page of the annual accounts whose amount holds 1.000.000: a click into the amount and Ctrl+V of "2.000" puts
// 2.000 in the figure's place (never 10.000.002.000 beside it), and the row holds 2.000. A column of 3,000 amounts
// pasted down the page fills the rows the page has room for, and the note counts the lines left out.
TEST_F(WaardenPlakken, APasteOverAFigureOfARowPageTakesItsPlace)
{
    TXqHoofdForm& hoofd = Start();
    TKolomGrid* grid = NieuweAangifteOpItemGrid(hoofd, 34);
    ASSERT_NE(grid, nullptr);
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(form, nullptr);
    TypInCel(grid, 0, 0, QStringLiteral("Omzet"));
    TypInCel(grid, 1, 0, QStringLiteral("1000000"));
    ASSERT_EQ("1.000.000", Cel(grid, 1, 0));
    KlikCel(grid, 1, 0);
    NoemNotitie(nullptr, QString());
    QApplication::clipboard()->setText(QStringLiteral("2.000"));
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("", LaatsteOnbewaarbaarNotitie().toStdString());
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("2.000", Cel(grid, 1, 0));
    const TLRowData* rij = form->Detail->Rij();
    ASSERT_NE(rij, nullptr);
    EXPECT_EQ(2000, rij->GetItem(0)->Commerc);

    KlikCel(grid, 1, 0);
    NoemNotitie(nullptr, QString());
    QApplication::clipboard()->setText(QStringLiteral("5\r\n").repeated(3000));
    DrukToets(Qt::Key_V, Qt::ControlModifier);
    // The page holds 99 lines.
    EXPECT_EQ("5", Cel(grid, 1, 98));
    EXPECT_EQ("Dit overzicht heeft geen regels meer: 2.901 regels zijn niet overgenomen.",
              LaatsteOnbewaarbaarNotitie().toStdString());
}

} // namespace
} // namespace halvorin::testing

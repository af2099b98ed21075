// A typed text is read as a pasted one is, with real keys in a grid's cell: decimals past the column's are rounded
// (half away from zero) and said in the paste's words, whatever the key filter made of the keys (a dot typed in a
// column with decimals is its decimal comma, a second comma is not taken), on the amount kinds and percentages.

#include "forms/calculator.h"
#include "forms/column_grid.h"
#include "forms/column_grid_rules.h"
#include "forms/text_input_guard.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"
#include "test_form.h"

#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// The note that shows now, on one line.
std::string ZichtbareNotitie()
{
    Verwerk();
    return QToolTip::isVisible() ? VanQString(QToolTip::text().replace(QLatin1Char('\n'), QLatin1Char(' ')))
                                 : std::string();
}

// Clears the cell note and opens the grid's editor on its first cell, with the focus in it.
void OpenEersteCel(TKolomGrid& grid)
{
    NoemNotitie(nullptr, QString());
    grid.setFocus();
    grid.StuurNaarCel(0, 0);
    Verwerk();
    ASSERT_NE(grid.Editor(), nullptr);
    grid.Editor()->setFocus();
}

TEST(GetypteWaarden, DecimalsPastTheColumnsAreRoundedAndSaidWhateverTheKeyFilterMadeOfThem)
{
    StartFormsEenheid();
    TKolomGrid::Piep = [] {};
    ScopedRecordingInteraction meldingen;
    struct Geval {
        TvalType soort;
        int decimalen;
        QString getypt;
        std::string waarde;    // the cell's value after Tab
        std::string notitie;   // the note that shows after
    };
    const Geval gevallen[] = {
        // "." is the decimal comma with decimals, the second "," is not taken: "1,00050" is read.
        {valExt, 2, QStringLiteral("1.000,50"), "1,00", "\"1,00050\" is afgerond op 2 decimalen: 1,00."},
        {valExt, 2, QStringLiteral("12,345"), "12,35", "\"12,345\" is afgerond op 2 decimalen: 12,35."},
        {valPosExt, 1, QStringLiteral("0,05"), "0,1", "\"0,05\" is afgerond op 1 decimaal: 0,1."},
        {valPercExt, 2, QStringLiteral("12,005"), "12,01", "\"12,005\" is afgerond op 2 decimalen: 12,01."},
        {valExt, 0, QStringLiteral("1.000,50"), "1001", "\"1.000,50\" is afgerond op hele euro's: 1.001."},
        {valExt, 2, QStringLiteral("12,30"), "12,30", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt.toStdString() + " kind " + std::to_string(g.soort));
        QWidget venster;
        auto* grid = new TKolomGrid(&venster);
        grid->Model().ZetAfmetingen(1, 2, 1, 2);
        TColObject& kolom = grid->Kolom(0);
        kolom.SetValidatie(g.soort);
        kolom.SetMaxKars(11);
        kolom.SetDecs(static_cast<std::uint8_t>(g.decimalen));
        grid->NaLaden();
        ToonActief(&venster);
        QToolTip::hideText();
        ASSERT_NO_FATAL_FAILURE(OpenEersteCel(*grid));
        grid->Editor()->selectAll();
        QTest::keyClicks(grid->Editor(), g.getypt);
        QTest::keyClick(grid->Editor(), Qt::Key_Tab);
        EXPECT_EQ(StripString(grid->GetCells(0, 0), kolom), g.waarde);
        EXPECT_EQ(ZichtbareNotitie(), g.notitie);
        QToolTip::hideText();
    }
    TKolomGrid::Piep = [] {};
}

// An operator key in a figure's cell opens the calculator with the cell's text read by the one reader, every
// decimal kept; a text that is no figure starts the calculator from nothing and is named at the cell.
TEST(GetypteWaarden, TheCalculatorStartsFromTheFigureTheReaderReads)
{
    StartFormsEenheid();
    TKolomGrid::Piep = [] {};
    ScopedRecordingInteraction meldingen;
    struct Geval {
        QString getypt;
        QString start;          // the calculator's display when it opens
        QString daarna;         // after "*2="
        std::string notitie;    // the note at the cell
    };
    const Geval gevallen[] = {
        {QStringLiteral("1.234,5"), QStringLiteral("1234,5"), QStringLiteral("2469"), ""},
        {QStringLiteral("\u20AC 12"), QStringLiteral("12"), QStringLiteral("24"), ""},
        {QStringLiteral("1.5"), QStringLiteral("0"), QStringLiteral("0"), "\"1.5\" is geen bedrag."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt.toStdString());
        QWidget venster;
        auto* grid = new TKolomGrid(&venster);
        grid->Model().ZetAfmetingen(1, 2, 1, 2);
        grid->Kolom(0).SetValidatie(valExt);
        grid->Kolom(0).SetMaxKars(11);
        grid->NaLaden();
        ToonActief(&venster);
        ASSERT_NO_FATAL_FAILURE(OpenEersteCel(*grid));
        grid->Editor()->setText(g.getypt);
        QString start, daarna;
        BijModaalVenster([&](QWidget* w) {
            auto* r = dynamic_cast<TRekenMachine*>(w);
            ASSERT_NE(r, nullptr);
            start = r->DisplayTekst();
            QTest::keyClicks(r, QStringLiteral("2="));
            daarna = r->DisplayTekst();
            r->reject();
        });
        QTest::keyClick(grid->Editor(), Qt::Key_Asterisk);
        EXPECT_EQ(start, g.start);
        EXPECT_EQ(daarna, g.daarna);
        EXPECT_EQ(VanQString(LaatsteOnbewaarbaarNotitie()), g.notitie);
    }
    TKolomGrid::Piep = [] {};
}

} // namespace
} // namespace halvorin::test

// Typing amounts into a row page of the annual accounts in the real program (in-process, offscreen, installed as
// the entry routine installs it), with real mouse and key events: what a cell shows is what the next key does (a
// cell entered fresh shows its value selected and the first key replaces it; where the caret is drawn, typing
// inserts there), and an amount the program refuses leaves the cell on its previous value, ready for a new one.

#include "program_start.h"

#include "forms/column_grid.h"
#include "forms/inplace_edit.h"
#include "foundation/str_types.h"
#include "profit/profit_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"

#include <QLineEdit>
#include <QTest>

#include <string>

namespace halvorin::testing {
namespace {

class CelInvoer : public TProgrammaStart<> {
protected:
    CelInvoer() : TProgrammaStart<>(TStartWijze{true, false}) {}

    // A new return on the page of bank balances (7a1), its item grid with the focus.
    void NaarBanktegoeden()
    {
        Start();
        NieuweAangifte();
        if (HasFatalFailure())
            return;
        NaarItemGrid(*hoofd_, 34, grid_);
        ASSERT_NE(grid_, nullptr);
        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd_->HuidigeSubForm());
        ASSERT_NE(form, nullptr);
        rij_ = form->Detail->Rij();
        ASSERT_NE(rij_, nullptr);
    }
    std::string Cel(int kolom, int rij) const { return Trim(grid_->GetCells(kolom, grid_->Model().GridRij(rij))); }
    THlvInplaceEdit* Editor() const { return dynamic_cast<THlvInplaceEdit*>(QApplication::focusWidget()); }
    // This year's commercial amount of the first item.
    long double Bedrag() const { return rij_->Count() > 0 ? rij_->GetItem(0)->Commerc : 0; }

    TKolomGrid* grid_ = nullptr;
    const TLRowData* rij_ = nullptr;
};

// A click on an amount that is not the current cell enters it fresh: its whole text is drawn selected, and "7"
// replaces it. A click on that fresh cell and End put the caret at the end of the figure, unselected, in the same
// cell: "5" goes in after the 7, never into last year's column. A click in the figure's middle puts the caret
// there, unselected, and a digit goes in there.
TEST_F(CelInvoer, WhatTheCellShowsIsWhatTheNextKeyDoes)
{
    NaarBanktegoeden();
    if (HasFatalFailure())
        return;
    TypInCel(grid_, 0, 0, QStringLiteral("Rekening-courant"));
    TypInCel(grid_, 1, 0, QStringLiteral("1000000"));
    ASSERT_EQ("1.000.000", Cel(1, 0)) << ::testing::PrintToString(gebruiker_.meldingen);

    KlikCel(grid_, 1, 0);
    THlvInplaceEdit* editor = Editor();
    ASSERT_NE(editor, nullptr) << ActiefVenster();
    EXPECT_TRUE(editor->Vers());
    EXPECT_EQ(editor->text(), QStringLiteral("1000000"));
    EXPECT_EQ(editor->selectedText(), editor->text()) << "a fresh cell shows its value selected";
    Schermafdruk(hoofd_.get(), "fresh_cell_selected.png");
    TypToetsen(QStringLiteral("7"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("7", Cel(1, 0));
    EXPECT_EQ(7, Bedrag());

    const std::string vorigJaar = Cel(3, 0);
    KlikCel(grid_, 1, 0);
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("7"));
    DrukToets(Qt::Key_End);
    ASSERT_EQ(editor, Editor()) << "End stays in the cell";
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(1, editor->cursorPosition());
    TypToetsen(QStringLiteral("5"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("75", Cel(1, 0));
    EXPECT_EQ(vorigJaar, Cel(3, 0)) << "last year's column keeps what it had";
    EXPECT_EQ(75, Bedrag());

    // Back to the amount, the figure shown as it is edited; a click between its two digits.
    KlikCel(grid_, 1, 0);
    editor = Editor();
    ASSERT_NE(editor, nullptr);
    KlikInEditor(grid_, 1);
    EXPECT_FALSE(editor->hasSelectedText()) << "where the caret is drawn, nothing is selected";
    EXPECT_EQ(1, editor->cursorPosition());
    TypToetsen(QStringLiteral("0"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ("705", Cel(1, 0));
    EXPECT_EQ(705, Bedrag());
}

// An amount too large for the return, typed and left with Tab or Enter: the message, then the cell holds its
// previous value again, drawn selected, and what the user types at once replaces it; Enter then takes the new
// amount. Ctrl+A selects the cell's text, also after a click.
TEST_F(CelInvoer, DISABLED_ARefusedAmountLeavesTheCellOnItsValueReadyForANewOne)
{
    NaarBanktegoeden();
    if (HasFatalFailure())
        return;
    TypInCel(grid_, 0, 0, QStringLiteral("Rekening-courant"));
    TypInCel(grid_, 1, 0, QStringLiteral("5000"));
    ASSERT_EQ(5000, Bedrag()) << Cel(1, 0) << ::testing::PrintToString(gebruiker_.meldingen);
    const struct {
        const char* naam;
        Qt::Key verlaat;
    } gevallen[] = {{"Tab", Qt::Key_Tab}, {"Enter", Qt::Key_Return}};
    long double verwacht = 5000;
    int nieuw = 12345;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::size_t meldingen = gebruiker_.meldingen.size();
        KlikCel(grid_, 1, 0);
        TypToetsen(QStringLiteral("99999999999999"));
        DrukToets(g.verlaat);
        ASSERT_EQ(meldingen + 1, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(verwacht, Bedrag()) << "the refused amount is not stored: " << gebruiker_.meldingen.back();
        THlvInplaceEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "the cursor stays in the cell; active window: " << ActiefVenster();
        EXPECT_EQ(editor->Grid(), grid_);
        int kolom = -1, rij = -1;
        grid_->HuidigeCel(kolom, rij);
        EXPECT_EQ(1, kolom);
        EXPECT_EQ(0, rij);
        EXPECT_EQ(editor->text().toStdString(), std::to_string(static_cast<long long>(verwacht))) << gebruiker_.meldingen.back();
        EXPECT_EQ(editor->selectedText(), editor->text());
        // Ctrl+A selects it again after a click has put the caret in it.
        KlikInEditor(grid_, 1);
        EXPECT_FALSE(editor->hasSelectedText());
        DrukToets(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(editor->selectedText(), editor->text());
        TypToetsen(QStringLiteral("-") + QString::number(nieuw));
        EXPECT_EQ(editor->text(), QStringLiteral("-") + QString::number(nieuw));
        DrukToets(Qt::Key_Return);
        EXPECT_EQ(-nieuw, Bedrag()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(meldingen + 1, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        verwacht = -nieuw;
        ++nieuw;
    }
}

} // namespace
} // namespace halvorin::testing

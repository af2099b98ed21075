#pragma once

// Typing into a column grid's cell in a screen test, as a user does: a mouse click on the cell where it shows
// (on the cell editor where that lies over the cell), the keys to whatever has the focus then, and Tab.

#include "forms/column_grid.h"
#include "forms/inplace_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::testing {

// The middle of a data cell in the grid's viewport (empty point when the cell is not shown).
inline QPoint CelMidden(TKolomGrid* grid, int kolom, int rij)
{
    const QRect rect = grid->CellRect(kolom, grid->Model().GridRij(rij));
    return rect.isEmpty() ? QPoint(-1, -1) : rect.center();
}

// A click in a window that is not the active one makes it active first, as the window manager does; on a busy
// machine a window just shown may not be active yet, and the keys after the click would go nowhere.
inline void ActiveerVoorKlik(QWidget* widget)
{
    QApplication::processEvents();
    if (QWidget* venster = widget->window(); !venster->isActiveWindow()) {
        venster->activateWindow();
        (void)QTest::qWaitForWindowActive(venster, 2000);
    }
}

// A mouse click (or double click) on a data cell: each event goes to the widget under that point at that
// moment, as the window system sends it (the cell editor, once the first click has opened it there).
inline void KlikCel(TKolomGrid* grid, int kolom, int rij, bool dubbel = false)
{
    ActiveerVoorKlik(grid);
    const QPoint punt = CelMidden(grid, kolom, rij);
    ASSERT_GE(punt.x(), 0) << "cell " << kolom << "," << rij << " is not shown";
    const auto onder = [grid, punt] {
        QWidget* doel = grid->viewport()->childAt(punt);
        return doel ? doel : grid->viewport();
    };
    QWidget* doel = onder();
    QTest::mouseClick(doel, Qt::LeftButton, {}, doel->mapFrom(grid->viewport(), punt));
    QApplication::processEvents();
    if (dubbel) {
        // The second press of a double click arrives as a double-click event, then the release.
        doel = onder();
        QTest::mouseDClick(doel, Qt::LeftButton, {}, doel->mapFrom(grid->viewport(), punt));
        QTest::mouseRelease(doel, Qt::LeftButton, {}, doel->mapFrom(grid->viewport(), punt));
        QApplication::processEvents();
    }
}

// A mouse click on the shown editor of the grid's current cell, at the point where the editor puts the caret
// before the character at `positie` of its text.
inline void KlikInEditor(TKolomGrid* grid, int positie)
{
    ActiveerVoorKlik(grid);
    QLineEdit* editor = grid->Editor();
    ASSERT_TRUE(editor && editor->isVisible()) << "the grid shows no editor";
    const int y = editor->height() / 2;
    int van = -1;
    int tot = -1;
    for (int x = 0; x < editor->width(); ++x)
        if (editor->cursorPositionAt(QPoint(x, y)) == positie) {
            van = van < 0 ? x : van;
            tot = x;
        }
    ASSERT_GE(van, 0) << "no point of the editor puts the caret at " << positie;
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint((van + tot) / 2, y));
    QApplication::processEvents();
}

// The class of the active window, for a test's message.
inline const char* ActiefVenster()
{
    QWidget* w = QApplication::activeWindow();
    return w ? w->metaObject()->className() : "none";
}

// Keys typed to the widget that has the focus.
inline void TypToetsen(const QString& tekst)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus; active window: " << ActiefVenster();
    QTest::keyClicks(focus, tekst);
    QApplication::processEvents();
}

inline void DrukToets(Qt::Key toets, Qt::KeyboardModifiers shift = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus; active window: " << ActiefVenster();
    QTest::keyClick(focus, toets, shift);
    QApplication::processEvents();
}

// After a click that landed on the cell's shown editor (the caret now stands in its value), the user selects
// the whole value with the keys, so that what he types replaces it. A cell the click entered fresh needs
// nothing: the first typed key replaces its value.
inline void SelecteerWaardeNaKlik()
{
    auto* editor = dynamic_cast<THlvInplaceEdit*>(QApplication::focusWidget());
    if (!editor || editor->Vers() || editor->text().isEmpty())
        return;
    if (editor->cursorPosition() == 0) {
        DrukToets(Qt::Key_End, Qt::ShiftModifier);
    } else {
        if (editor->cursorPosition() < editor->text().size())
            DrukToets(Qt::Key_End);
        DrukToets(Qt::Key_Home, Qt::ShiftModifier);
    }
    ASSERT_EQ(editor->selectedText(), editor->text());
}

// Clicks the cell, types the text over its value and leaves the cell with Tab.
inline void TypInCel(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
{
    KlikCel(grid, kolom, rij);
    SelecteerWaardeNaKlik();
    TypToetsen(tekst);
    DrukToets(Qt::Key_Tab);
}

} // namespace halvorin::testing

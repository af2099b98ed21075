#pragma once

// Typing into a column grid's cell in a screen test, as a user does: a mouse click on the cell where it shows
// (on the cell editor where that lies over the cell), the keys to whatever has the focus then, and Tab.

#include "forms/column_grid.h"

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

// A mouse click (or double click) on a data cell: each event goes to the widget under that point at that
// moment, as the window system sends it (the cell editor, once the first click has opened it there).
inline void KlikCel(TKolomGrid* grid, int kolom, int rij, bool dubbel = false)
{
    QApplication::processEvents();
    // A click in a window that is not the active one makes it active first, as the window manager does; on a
    // busy machine a window just shown may not be active yet, and the keys after the click would go nowhere.
    if (QWidget* venster = grid->window(); !venster->isActiveWindow()) {
        venster->activateWindow();
        (void)QTest::qWaitForWindowActive(venster, 2000);
    }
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

// Clicks the cell, types the text and leaves the cell with Tab.
inline void TypInCel(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
{
    KlikCel(grid, kolom, rij);
    TypToetsen(tekst);
    DrukToets(Qt::Key_Tab);
}

} // namespace halvorin::testing

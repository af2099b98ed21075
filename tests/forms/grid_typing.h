#pragma once

// Typing into a column grid's cell in a screen test.

#include "forms/column_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::testing {

// Types the text into a cell of the grid as a user does (focus, cell, select all, keys, Tab), after the focus
// step of the previous edit's update cycle.
inline void TypInCel(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
{
    QApplication::processEvents();
    grid->setFocus();
    grid->StuurNaarCel(kolom, rij);
    QApplication::processEvents();
    QLineEdit* editor = grid->Editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace halvorin::testing

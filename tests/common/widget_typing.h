#pragma once

// Typing and clicking in a dialog as a user does: the focus, the keys or the mouse, and the events they cause.

#include "forms/column_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::testing {

// Types the text into the grid's cell and leaves it with Tab.
inline void Typ(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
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

// Types the text over the field's content and leaves it with Tab.
inline void Typ(QLineEdit* veld, const QString& tekst)
{
    QApplication::processEvents();
    QTest::mouseClick(veld, Qt::LeftButton);
    veld->selectAll();
    QTest::keyClicks(veld, tekst);
    QTest::keyClick(veld, Qt::Key_Tab);
    QApplication::processEvents();
}

inline void Klik(QAbstractButton* knop)
{
    knop->setFocus();
    QTest::mouseClick(knop, Qt::LeftButton);
    QApplication::processEvents();
}

}  // namespace halvorin::testing

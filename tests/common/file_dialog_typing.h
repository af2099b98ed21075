#pragma once

// Typing a name into the program's file dialog as a user does: into its name field, then Enter.
//
// The dialog follows the typed text only once the name field holds the focus: each text typed selects the
// entry of that name in the file list, and only with the focus in the field does the next text drop what the
// one before selected. Typed while the dialog's window is not active yet (a busy machine shows the dialog
// before its window becomes the active one), a path selects every folder on its way ("/tmp", "/tmp/home",
// ...), and Enter opens the first of those folders instead of choosing the file: the dialog stays up. So the
// name is typed once the window is active and a click has put the focus into the field, as it is for the
// user.

#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::testing {

// The dialog's name field, once the dialog's window is active and a click has put the focus into the field.
inline QLineEdit* BestandsNaamVeld(QFileDialog& dialoog)
{
    auto* veld = dialoog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(veld, nullptr);
    if (!veld)
        return nullptr;
    dialoog.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialoog.isActiveWindow(); }, 60000))
        << "the file dialog never became active";
    QTest::mouseClick(veld, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return veld->hasFocus(); }, 60000))
        << "the name field never got the focus";
    return veld->hasFocus() ? veld : nullptr;
}

// Types `naam` (a name or a whole path) key by key over the name field's text and presses Enter.
inline void TypInBestandsDialoog(QFileDialog& dialoog, const QString& naam)
{
    QLineEdit* veld = BestandsNaamVeld(dialoog);
    ASSERT_NE(veld, nullptr);
    veld->selectAll();
    QTest::keyClicks(veld, naam);
    QTest::keyClick(veld, Qt::Key_Return);
}

} // namespace halvorin::testing

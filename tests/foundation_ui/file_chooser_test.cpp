/*
 * Checks the file chooser and the printing of a form, with real Qt dialogs and files but with
 * messages caught by a recorder. The recorder also gives the answers to questions, so no test
 * waits for a user. Choosing a file needs its helper to be called first, because the dialog blocks
 * until it is closed.
 */
#include "foundation/ui/file_chooser.h"
#include "foundation/ui/screen_print.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

#include <gtest/gtest.h>

using namespace halvorin;

namespace {

// Chooses the file in the next file dialog that opens.
void KiesInVolgendeDialoog(const QString& pad)
{
    // The timer fires once the event loop of the dialog runs, when that dialog is the active modal
    // widget. It must therefore be set before KiesBestand is called.
    QTimer::singleShot(0, [pad] {
        auto* dialoog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialoog);
        // selectFile leaves the name field alone while it has the focus.
        if (auto* veld = dialoog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            veld->clearFocus();
        dialoog->selectFile(pad);
        // The accept slot of QFileDialog is protected, so it is called by name.
        QMetaObject::invokeMethod(dialoog, "accept");
    });
}

} // namespace

TEST(FileChooser, FilterTexts)
{
    // Without a fixed name the filter is made from the extension; with one, the name takes its
    // place and the extension is not used.
    EXPECT_EQ("Aangiften Kelvra2022 (*.V22A) |*.V22A", KiesBestandFilter("", "Aangiften Kelvra2022", ".V22A"));
    EXPECT_EQ("Instellingen (ZVM.INI) |ZVM.INI", KiesBestandFilter("ZVM.INI", "Instellingen", "ini"));
}

TEST(FileChooser, AFixedNameAcceptsOnlyThatFile)
{
    QTemporaryDir dir;
    std::ofstream(dir.filePath("zvm.ini").toStdString()) << "[A]";
    std::ofstream(dir.filePath("ander.ini").toStdString()) << "[A]";
    ScopedRecordingInteraction scherm;
    std::string gekozen;

    // The name matches without regard to case, and the result is the path as it exists on disk,
    // not the name asked for.
    KiesInVolgendeDialoog(dir.filePath("zvm.ini"));
    EXPECT_TRUE(KiesBestand("ZVM.INI", "Instellingen", "ini", dir.path().toStdString(), 0, gekozen));
    EXPECT_EQ(dir.filePath("zvm.ini").toStdString(), gekozen);

    gekozen.clear();
    KiesInVolgendeDialoog(dir.filePath("ander.ini"));
    EXPECT_FALSE(KiesBestand("ZVM.INI", "Instellingen", "ini", dir.path().toStdString(), 0, gekozen));
    EXPECT_EQ("", gekozen);
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("U kunt hier alleen het bestand ZVM.INI selecteren.", scherm->Meldingen()[0].tekst);
}

TEST(ScreenPrint, AsksAndPrintsTheFormsImage)
{
    QTemporaryDir dir;
    QLabel form("Winstspecificatie");
    form.resize(400, 200);
    const QString pdf = dir.filePath("scherm.pdf");
    ScopedRecordingInteraction scherm;
    {
        // The inner block destroys the printer before the PDF is opened for reading.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        scherm->ZetAntwoord(mrCancel);
        EXPECT_FALSE(AfdrukScherm(&form, printer));
        scherm->ZetAntwoord(mrOk);
        EXPECT_TRUE(AfdrukScherm(&form, printer));
    }
    ASSERT_EQ(2u, scherm->Meldingen().size());
    EXPECT_EQ(0u, scherm->Meldingen()[0].tekst.rfind("Afdruk scherm naar ", 0));
    EXPECT_EQ('?', scherm->Meldingen()[0].tekst.back());
    QPdfDocument document;
    ASSERT_EQ(QPdfDocument::Error::None, document.load(pdf));
    // Both calls asked their question, but the cancelled one printed nothing, so there is one
    // page.
    EXPECT_EQ(1, document.pageCount());
}

/*
 * Prints lists of strings with PrintStrings to PDF files in a temporary folder and reads them back
 * with QPdfDocument, so the page breaks are checked in the finished output. The last case gives a
 * path whose folder does not exist and checks the false result and the one recorded message.
 */
#include "foundation/ui/plain_printing.h"
#include "foundation/user_interaction.h"

#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvorin;

TEST(PlainPrinting, TildeLineIsAPageBreakAndNotPrinted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("uit.pdf");
    {
        // The inner block destroys the printer before the document below loads the file it wrote.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(PrintStrings({"eerste regel", "--~~~--", "derde regel"}, printer));
    }
    QPdfDocument document;
    ASSERT_EQ(QPdfDocument::Error::None, document.load(pdf));
    // Three strings give two pages: the middle one ends the first page and takes up no page
    // itself.
    ASSERT_EQ(2, document.pageCount());
    const QString pagina1 = document.getAllText(0).text();
    const QString pagina2 = document.getAllText(1).text();
    EXPECT_TRUE(pagina1.contains("eerste regel")) << pagina1.toStdString();
    EXPECT_FALSE(pagina1.contains("~~~"));
    EXPECT_TRUE(pagina2.contains("derde regel")) << pagina2.toStdString();
    EXPECT_FALSE(pagina2.contains("~~~"));
}

TEST(PlainPrinting, LongListContinuesOnTheNextPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lang.pdf");
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Only more than one page is asked for below, because the number of lines on a page
        // depends on font and paper.
        std::vector<std::string> regels(300, "regel");
        EXPECT_TRUE(PrintStrings(regels, printer));
    }
    QPdfDocument document;
    ASSERT_EQ(QPdfDocument::Error::None, document.load(pdf));
    EXPECT_GT(document.pageCount(), 1);
}

TEST(PlainPrinting, PrinterThatCannotOpenShowsTheErrorBox)
{
    // Has to exist before PrintStrings runs, since the message is read back from it.
    ScopedRecordingInteraction ui;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/bestaat/niet/uit.pdf");
    EXPECT_FALSE(PrintStrings({"regel"}, printer));
    ASSERT_EQ(1u, ui->Meldingen().size());
    // What went wrong and what to do, in Dutch; no routine's name.
    EXPECT_EQ("Het bestand /bestaat/niet/uit.pdf kan niet worden aangemaakt; er is niets afgedrukt.\r\n"
              "Controleer of de map bestaat en of u daarin mag schrijven.",
              ui->Meldingen()[0].tekst);
    EXPECT_EQ(mtError, ui->Meldingen()[0].dialoogSoort);
}

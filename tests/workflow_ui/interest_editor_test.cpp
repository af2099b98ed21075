// The levy-interest printout in the program's own RTF editor window, on the return-printout base: one tab
// "Renteberekening" whose text the editor reads back with the computed interest.

#include "reports/ui/rtf_editor.h"
#include "workflow/levy_interest.h"
#include "workflow/ui/interest_editor.h"

#include "dialog_runner.h"
#include "forms/form_control_utilities.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Computes the interest on 10000 over 2010, prints it into the real editor window and reads it
// back twice: as text from the window's single document, and as pixels from its print preview. The
// editor maker has to be installed before MaakRenteEditor is asked for one. ToonModaal is replaced
// by a function that returns a dialog result itself, so neither the window nor the preview blocks
// the test in a modal loop.
TEST(RenteEditor, TheComputationStandsInTheEditorWindowAsADocumentOfItsOwn)
{
    StartFormsEenheid();
    InstalleerRenteEditor();
    std::unique_ptr<TRenteEditor> editor = MaakRenteEditor();
    ASSERT_NE(editor, nullptr);
    auto& venster = static_cast<TRtfRenteEditor&>(*editor).Venster();
    int getoond = 0;
    venster.ToonModaal = [&](QDialog&) {
        ++getoond;
        return int(QDialog::Accepted);
    };

    BouwHeffingsrenteTabel();
    Heffingsrente().HefVanDatum = "01012010";
    Heffingsrente().HefTotDatum = "31122010";
    Heffingsrente().HefBedrag = 10000;
    BerekenHeffingsrente();
    ASSERT_TRUE(DrukHeffingsrenteInEditor(editor.get()));

    EXPECT_EQ(getoond, 1);
    ASSERT_EQ(venster.Documents().size(), 1u);
    TRtfFileInfo& document = *venster.Documents().front();
    EXPECT_EQ(document.Name, "Renteberekening");
    EXPECT_FALSE(document.HeaderOnFirst);
    ASSERT_NE(document.Editor, nullptr);
    const QString tekst = document.Editor->toPlainText();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Bedrag waarover rente wordt berekend"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("250,69"))) << tekst.toStdString();
    venster.resize(900, 600);
    Schermafdruk(venster, "rente_editor.png");

    // The preview shows the computation on its page: dark text on the page, not a blank page.
    int donker = -1;
    // donker leaves -1 only when the preview widget is found, so a preview that never opened fails
    // the check below just as a blank page does.
    venster.ToonModaal = [&](QDialog& dlg) {
        dlg.resize(800, 900);
        dlg.show();
        QApplication::processEvents();
        auto* pagina = dlg.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(pagina, nullptr);
        if (pagina) {
            pagina->fitToWidth();
            // The new zoom has to be laid out and painted before the grab, otherwise the image
            // could show the page at its old size.
            QApplication::processEvents();
            const QImage beeld = pagina->grab().toImage();
            donker = 0;
            for (int y = 0; y < beeld.height(); ++y)
                for (int x = 0; x < beeld.width(); ++x)
                    donker += qGray(beeld.pixel(x, y)) < 60 ? 1 : 0;
            Schermafdruk(dlg, "rente_voorbeeld.png");
        }
        dlg.close();
        return int(QDialog::Rejected);
    };
    for (QPushButton* knop : venster.findChildren<QPushButton*>())
        if (knop->text() == QStringLiteral("Afdrukvoorbeeld"))
            QTest::mouseClick(knop, Qt::LeftButton);
    EXPECT_GT(donker, 200) << "the preview page holds the computation";
    // An empty maker replaces the one installed above, so a later test in this program does not
    // inherit it.
    ZetRenteEditorMaker({});
}

} // namespace
} // namespace halvorin::testing

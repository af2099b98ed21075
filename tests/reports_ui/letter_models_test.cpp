// The letter models: only existing models can be edited, the message for a missing one, saving a model,
// the question on hiding, another file opened in the editor, and a text file on the text page.

#include "common/pixel_contrast.h"
#include "common/temporary_home.h"
#include "forms/colour_schemes.h"
#include "forms/theme_applier.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/ui/letter_models.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Exercises the dialog that lists letter models and the editor that opens them, on real files in a
// temporary folder. The dialog gets its folder from a callback and hands each editor it opens to
// ToonEditor, where a test types, saves and hides in place of a user. Other tests set up an editor
// directly and replace its file dialog. The outcome is read back from disk, so the tests cover
// what was written as well as what was shown.
std::string Lees(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Ends its lines in CRLF and is written and read in binary, so an untouched model can be compared
// byte for byte.
const char* const kModel = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\f0\\fs20 Geachte heer,\\par\r\n}\r\n";

class BriefModellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        map_ = home_.Root() / "brieven";
        fs::create_directories(map_);
        // Only the second model exists, so index 1 of Label and Knop is the one that can be
        // edited.
        std::ofstream(map_ / "xqBrief2.rtf", std::ios::binary) << kModel;
        dlg_.LettersFolderBron = [this] { return map_.string(); };
    }

    void Screenshot(QWidget& w, const char* naam)
    {
        EXPECT_TRUE(w.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(naam))));
    }

    // Declared before the dialog, so the temporary home is in place when the dialog is built and
    // is removed after it.
    testing::TemporaryHome home_;
    fs::path map_;
    ScopedRecordingInteraction meldingen_;
    TBriefDlg dlg_;
};

TEST_F(BriefModellen, OnlyExistingModelsAndTheMessageForAMissingOne)
{
    dlg_.show();
    QApplication::processEvents();
    EXPECT_FALSE(dlg_.Label[0]->isEnabled());
    EXPECT_TRUE(dlg_.Label[1]->isEnabled());
    EXPECT_FALSE(dlg_.Label[2]->isEnabled());
    Screenshot(dlg_, "aanbiedingsbrieven.png");
    // The button of a missing model still answers a click, with a message in place of an editor.
    dlg_.Knop[0]->click();
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst, "Kan het bestand xqBrief1.rtf\nniet vinden in: " + map_.string() +
                                                    "\nSelecteer opnieuw het opslaggebied brieven.");
    EXPECT_FALSE(fs::exists(map_ / "xqBrief1.rtf"));
}

TEST_F(BriefModellen, EditingAndSavingWritesTheModel)
{
    bool getoond = false;
    // Runs during the click below. The flag shows that it ran at all, since otherwise the checks
    // inside would be skipped unnoticed.
    dlg_.ToonEditor = [&](TBrievenEditor& editor) {
        getoond = true;
        editor.show();
        QApplication::processEvents();
        EXPECT_EQ(editor.Paginas->currentIndex(), 0);
        EXPECT_EQ(editor.windowTitle().toStdString(), "Eigen bijlage  " + (map_ / "xqBrief2.rtf").string());
        editor.Editor->moveCursor(QTextCursor::End);
        // The # codes must reach the file literally; saving a model does not fill them in.
        editor.Editor->insertPlainText(QStringLiteral("Uw aangifte #ditjaar voor #1."));
        Screenshot(editor, "eigen_bijlage_editor.png");
        EXPECT_TRUE(editor.Save());
        editor.hide();
    };
    dlg_.show();
    QApplication::processEvents();
    dlg_.Knop[1]->click();
    EXPECT_TRUE(getoond);
    EXPECT_TRUE(meldingen_->Meldingen().empty());
    const std::string inhoud = Lees(map_ / "xqBrief2.rtf");
    EXPECT_NE(inhoud.find("Uw aangifte #ditjaar voor #1."), std::string::npos) << inhoud;
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(map_), fs::directory_iterator()), 1);
}

// The black scheme on the editor as the program's dialogs take it: every tool button of the RTF page ("Opslaan",
// "Afdruk", "Printer instelling", "Openen" and the format buttons) reads on its bar at 4.5 to 1 or more, measured on
// the grabbed pixels.
TEST_F(BriefModellen, InTheBlackSchemeEveryToolButtonReadsOnItsBar)
{
    // The scheme is shared by the whole program, so the current one is kept to be put back.
    const TSchemaKleuren vorige = HuidigeSchemaKleuren();
    TSchemaKleuren zwart = vorige;
    ASSERT_TRUE(SchemaKleuren('Z', true, 0, zwart));
    ZetSchemaKleuren(zwart);
    std::vector<std::pair<std::string, double>> contrasten;
    dlg_.ToonEditor = [&](TBrievenEditor& editor) {
        ZetKleurEnFont(&editor, 9, "Arial");
        editor.show();
        QApplication::processEvents();
        auto* balk = editor.Paginas->widget(0)->findChild<QToolBar*>();
        // This assertion leaves only the lambda. The list of contrasts then stays empty, and the
        // count after the click fails the test.
        ASSERT_NE(balk, nullptr);
        for (QToolButton* knop : balk->findChildren<QToolButton*>()) {
            // Hidden buttons and buttons without text have no letters to measure.
            if (!knop->isVisible() || knop->text().isEmpty())
                continue;
            // Grabs the bar and not the button, so the bar's own background is in the picture. The
            // picture starts at the button's corner, which is why the button's rect, starting at
            // 0,0, fits it.
            contrasten.emplace_back(knop->text().toStdString(),
                                    halvorin::testing::TekstContrast(balk->grab(knop->geometry()).toImage(),
                                                                     knop->rect()));
        }
        Screenshot(editor, "eigen_bijlage_zwart.png");
        editor.hide();
    };
    dlg_.show();
    QApplication::processEvents();
    QTest::mouseClick(dlg_.Knop[1], Qt::LeftButton);
    // Put back before the assertions, because a failing ASSERT leaves the test and would pass the
    // black scheme on to the next one.
    ZetSchemaKleuren(vorige);
    // Without a lower limit, an empty list would pass the loop below.
    ASSERT_GE(contrasten.size(), 4u);
    for (const auto& [tekst, contrast] : contrasten)
        EXPECT_GE(contrast, 4.5) << tekst;
}

TEST_F(BriefModellen, HidingAfterTypingAsksAndNoLeavesTheModel)
{
    TBrievenEditor editor;
    editor.Setup(map_.string(), (map_ / "xqBrief2.rtf").string());
    editor.show();
    QApplication::processEvents();
    editor.Editor->insertPlainText(QStringLiteral("getypt "));
    // The answer must be ready before hide, which asks the question at once.
    meldingen_->ZetAntwoord(mrNo);
    editor.hide();
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst,
              (map_ / "xqBrief2.rtf").string() + ": Het bestand nog niet opslagen.\nWilt u het bestand opslaan?");
    EXPECT_EQ(Lees(map_ / "xqBrief2.rtf"), kModel);
}

TEST_F(BriefModellen, AnotherFileIsSavedToItselfAndTextFilesUseTheTextPage)
{
    std::ofstream(map_ / "ander.rtf", std::ios::binary) << kModel;
    std::ofstream(map_ / "bijlage.txt", std::ios::binary) << "Regel een\r\nRegel twee\r\n";
    TBrievenEditor editor;
    editor.Setup(map_.string(), (map_ / "xqBrief2.rtf").string());
    // Takes the place of the file dialog and checks that it opens in the folder given to Setup.
    editor.KiesOpenBestand = [this](const std::string& folder, const std::string&, std::string& bestand) {
        EXPECT_EQ(folder, map_.string());
        bestand = (map_ / "ander.rtf").string();
        return true;
    };
    editor.show();
    QApplication::processEvents();
    editor.Openen();
    editor.Editor->insertPlainText(QStringLiteral("Andere brief "));
    ASSERT_TRUE(editor.Save());
    EXPECT_NE(Lees(map_ / "ander.rtf").find("Andere brief"), std::string::npos);
    // The opened file has become the target of Save, so the model from Setup must be unchanged.
    EXPECT_EQ(Lees(map_ / "xqBrief2.rtf"), kModel);

    editor.KiesOpenBestand = [this](const std::string&, const std::string&, std::string& bestand) {
        bestand = (map_ / "bijlage.txt").string();
        return true;
    };
    editor.Openen();
    EXPECT_EQ(editor.Paginas->currentIndex(), 1);
    // The memo holds plain \n without a last line break; saving turns each line end back into CRLF
    // and closes the final line as well.
    EXPECT_EQ(editor.Memo->toPlainText(), QStringLiteral("Regel een\nRegel twee"));
    editor.Memo->appendPlainText(QStringLiteral("Regel drie"));
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(Lees(map_ / "bijlage.txt"), "Regel een\r\nRegel twee\r\nRegel drie\r\n");
    editor.hide();
}

} // namespace
} // namespace halvorin

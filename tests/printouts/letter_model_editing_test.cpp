// A placeholder typed into a letter model in its editor and saved is found and filled by the cover letter.

#include "printouts/cover_letter.h"
#include "printouts/fixtures.h"

#include "foundation/user_interaction.h"
#include "reports/ui/letter_models.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin {
namespace {

TEST(LetterModelEditing, TypedPlaceholderIsFilledByTheCoverLetter)
{
    testing::TAfdrukFixture f("voorbeeld-bv");
    ScopedRecordingInteraction meldingen;
    QTemporaryDir map;
    const std::string model = map.filePath("xqBrief1.rtf").toStdString();
    // The stream is a temporary, closed at the end of this statement, so the whole model is on
    // disk before the editor opens it. Binary mode keeps the line ends as written.
    std::ofstream(model, std::ios::binary) << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                                              "\\pard\\f0\\fs20 Aan:\\par\r\n}\r\n";
    {
        // The inner scope destroys the editor before the letter is made, so the letter can only
        // get the text from the saved file.
        TBrievenEditor editor;
        editor.Setup(map.path().toStdString(), model);
        editor.show();
        QApplication::processEvents();
        // Puts the typing behind "Aan:", so that the model reads "Aan: #1 #ditjaar".
        editor.Editor->moveCursor(QTextCursor::End);
        // Typed key by key, as a user does.
        for (const QString& toets : {QStringLiteral(" "), QStringLiteral("#"), QStringLiteral("1"), QStringLiteral(" "),
                                     QStringLiteral("#"), QStringLiteral("d"), QStringLiteral("itjaar")})
            editor.Editor->insertPlainText(toets);
        ASSERT_TRUE(editor.Save());
        editor.hide();
    }
    std::vector<std::string> regels;
    TkxPrtBrief brief(&regels, false);
    brief.SetTemplate(model, nullptr);
    ASSERT_TRUE(brief.Execute(false, "PrtBrief1"));
    std::string tekst;
    // Joined without separators, so the search also finds text that is spread over several output
    // lines.
    for (const std::string& r : regels)
        tekst += r;
    // "#1" has become the company name and "#ditjaar" the year 2021.
    EXPECT_NE(tekst.find("Aan: Voorbeeld B.V. 2021"), std::string::npos) << tekst;
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

} // namespace
} // namespace halvorin

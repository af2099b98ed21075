// The own attachment and the English texts: filling the memo up to the last written line, the 60-line limit,
// storing without tabs, the modified flag, and an English text that is stored and shown again.

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/text_input_guard.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/return_data.h"
#include "screens/fixed_data_services.h"
#include "screens/ui/english_texts_dialog.h"
#include "screens/ui/own_attachment_dialog.h"
#include "screen_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

using Hoofd = TelHoofdForm;

class Navigatie : public TVasteGegevensDiensten {
public:
    bool GaNaarPagina(const std::string& caption) override
    {
        paginas.push_back(caption);
        return true;
    }
    std::vector<std::string> paginas;
};

class OwnAttachment : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        Gewijzigd = false;
        hoofd = std::make_unique<Hoofd>();
        HuidigForm = hoofd.get();
        ToonActief(hoofd.get());
    }
    void TearDown() override
    {
        delete bijlage;
        delete engels;
        hoofd.reset();
        ZetVasteGegevensDiensten(nullptr);
        VrijAangifte();
    }
    template <class T>
    void Toon(T*& dialoog, THlvDlgForm* (*maak)(QWidget*))
    {
        THlvDlgForm* d = dialoog;
        ASSERT_TRUE(THlvDlgForm::MaakEnToon(d, maak, hoofd.get(), hoofd.get(), nullptr, false));
        dialoog = static_cast<T*>(d);
        // The offscreen platform does not activate a window that was hidden and shown again by itself.
        QApplication::setActiveWindow(dialoog);
        Verwerk();
    }
    QString MemoTekst() const { return bijlage->Memo->toPlainText(); }

    ScopedRecordingInteraction meldingen;
    std::unique_ptr<Hoofd> hoofd;
    TEigenBijlageDlg* bijlage = nullptr;
    TEngTekstDlg* engels = nullptr;
};

TEST_F(OwnAttachment, OpensWithTheWrittenLinesAndTheCaretAfterThem)
{
    auto& b = Aangifte().VrijeBijlage;
    b[1] = "Toelichting bij de aangifte";
    b[3] = "Derde regel";
    b[5] = "   ";
    Toon(bijlage, MaakEigenBijlageDlg);
    EXPECT_EQ(bijlage->windowTitle(), QStringLiteral("Eigen bijlage"));
    EXPECT_EQ(MemoTekst(), QStringLiteral("Toelichting bij de aangifte\n\nDerde regel"));
    EXPECT_EQ(bijlage->Memo->textCursor().position(), MemoTekst().size());
    EXPECT_FALSE(bijlage->Memo->textCursor().hasSelection());
    EXPECT_EQ(HelpContextString, "Eigen_bijlage");
    Schermafdruk(bijlage, "eigenbijlage.png");

    // Hiding without a change leaves the return's modified flag as it was and still asks for an update.
    const int verzoeken = hoofd->verzoeken;
    bijlage->hide();
    Verwerk();
    EXPECT_FALSE(Gewijzigd);
    EXPECT_GT(hoofd->verzoeken, verzoeken);
    EXPECT_EQ(b[3], "Derde regel");
    EXPECT_EQ(b[5], "");
}

TEST_F(OwnAttachment, SixtyOneLinesAreRefusedAndTabsAndLongLinesAreStored)
{
    Aangifte().VrijeBijlage[1] = "Blijft staan";
    Toon(bijlage, MaakEigenBijlageDlg);
    QStringList plak;
    for (int i = 0; i < 61; ++i)
        plak << QStringLiteral("regel %1").arg(i + 1);
    bijlage->Memo->setPlainText(plak.join(QLatin1Char('\n')));
    EXPECT_EQ(MemoTekst(), QStringLiteral("Blijft staan"));
    auto gezien = meldingen->Meldingen();
    ASSERT_EQ(gezien.size(), 1u);
    EXPECT_EQ(gezien[0].tekst, "U kunt niet meer dan 60 regels gebruiken");

    plak.removeLast();
    bijlage->Memo->setPlainText(plak.join(QLatin1Char('\n')));
    EXPECT_EQ(bijlage->Memo->blockCount(), 60);
    QTextCursor cursor = bijlage->Memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    bijlage->Memo->setTextCursor(cursor);
    QTest::keyClicks(bijlage->Memo, QStringLiteral("a\tb"));
    bijlage->Memo->appendPlainText(QString(75, QLatin1Char('x')));   // a 61st line: refused
    EXPECT_EQ(bijlage->Memo->blockCount(), 60);
    cursor.movePosition(QTextCursor::End);
    bijlage->Memo->setTextCursor(cursor);
    QTest::keyClicks(bijlage->Memo, QString(12, QLatin1Char('y')));
    bijlage->hide();
    Verwerk();
    const auto& b = Aangifte().VrijeBijlage;
    EXPECT_EQ(b[1], "abregel 1");
    EXPECT_EQ(b[60], "regel 60" + std::string(12, 'y'));
    EXPECT_TRUE(Gewijzigd);

    // A line that came in longer than the 70 stored characters is cut, and the user is told which one.
    Aangifte().VrijeBijlage[1] = "kort";
    Aangifte().VrijeBijlage[2] = std::string(75, 'z');
    for (int i = 3; i <= 60; ++i)
        Aangifte().VrijeBijlage[i].clear();
    Toon(bijlage, MaakEigenBijlageDlg);
    EXPECT_EQ(MemoTekst(), QStringLiteral("kort\n") + QString(75, QLatin1Char('z')));
    bijlage->hide();
    Verwerk();
    EXPECT_EQ(b[2], std::string(70, 'z'));
    EXPECT_EQ(b[3], "");
    gezien = meldingen->Meldingen();
    EXPECT_EQ(gezien.back().tekst, "Regel 2 is langer dan 70 tekens en is ingekort tot 70 tekens.");
}

// A line is held to 70 characters while it is typed or pasted: the key or the paste that would make it longer is
// refused with a beep and the note, the caret stays, and nothing is cut off when the window closes.
TEST_F(OwnAttachment, ALineIsHeldToSeventyCharactersWhileItIsTyped)
{
    Aangifte().VrijeBijlage[1] = std::string(68, 'a');
    Aangifte().VrijeBijlage[2] = "tweede";
    Toon(bijlage, MaakEigenBijlageDlg);
    QTextCursor cursor = bijlage->Memo->textCursor();
    cursor.setPosition(68);
    bijlage->Memo->setTextCursor(cursor);
    QTest::keyClicks(bijlage->Memo, QStringLiteral("bcd"));
    EXPECT_EQ(MemoTekst(), QString::fromStdString(std::string(68, 'a') + "bc\ntweede"));
    EXPECT_EQ(LaatsteOnbewaarbaarNotitie(), QStringLiteral("Een regel bevat ten hoogste 70 tekens."));
    EXPECT_EQ(bijlage->Memo->textCursor().position(), 70);
    // Enter at the full line starts a new one; what follows is typed there.
    QTest::keyClick(bijlage->Memo, Qt::Key_Return);
    QTest::keyClicks(bijlage->Memo, QStringLiteral("d"));
    EXPECT_EQ(MemoTekst(), QString::fromStdString(std::string(68, 'a') + "bc\nd\ntweede"));

    // A paste that would make a line longer is refused whole; one that fits is taken. Tabs are not counted.
    QApplication::clipboard()->setText(QString(70, QLatin1Char('p')));
    QTest::keyClick(bijlage->Memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(MemoTekst(), QString::fromStdString(std::string(68, 'a') + "bc\nd\ntweede"));
    EXPECT_EQ(bijlage->Memo->textCursor().position(), 72);
    QApplication::clipboard()->setText(QStringLiteral("\t") + QString(69, QLatin1Char('p')));
    QTest::keyClick(bijlage->Memo, Qt::Key_V, Qt::ControlModifier);
    bijlage->hide();
    Verwerk();
    const auto& b = Aangifte().VrijeBijlage;
    EXPECT_EQ(b[1], std::string(68, 'a') + "bc");
    EXPECT_EQ(b[2], "d" + std::string(69, 'p'));
    EXPECT_EQ(b[3], "tweede");
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

TEST_F(OwnAttachment, EnglishStreetIsStoredAndShownAgain)
{
    Navigatie navigatie;
    ZetVasteGegevensDiensten(&navigatie);
    auto& S = Aangifte().Strings;
    S[21] = "Dorpsstraat";
    S[22] = "12";
    S[23] = "a";
    S[20] = "1234AB";
    S[3] = "Ons Dorp";
    S[16] = "USD";
    Toon(engels, MaakEngTekstDlg);
    EXPECT_EQ(engels->windowTitle(), QStringLiteral("Engelse teksten"));
    EXPECT_EQ(engels->Nederlands[0]->Caption(), "Dorpsstraat 12 a");
    EXPECT_EQ(engels->Nederlands[1]->Caption(), "1234AB Ons Dorp");
    EXPECT_EQ(engels->Nederlands[4]->Caption(), "USD");
    EXPECT_EQ(HelpContextString, "Engelse_tekst");

    TKolomGrid* grid = engels->kgAdres;
    grid->setFocus();
    Verwerk();
    grid->setFocus();
    grid->StuurNaarCel(0, 0);
    Verwerk();
    ASSERT_NE(grid->Editor(), nullptr);
    grid->Editor()->selectAll();
    QTest::keyClicks(grid->Editor(), QStringLiteral("Village Street"));
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(Aangifte().EngelsTeksten1[21], "Village Street");
    EXPECT_TRUE(Gewijzigd);
    Schermafdruk(engels, "engelseteksten.png");

    engels->Koppen[1]->Click();
    EXPECT_EQ(navigatie.paginas, std::vector<std::string>{"Vaste gegevens"});

    engels->hide();
    Verwerk();
    Toon(engels, MaakEngTekstDlg);
    EXPECT_EQ(TrimSpaties(grid->GetCells(0, 0)), "Village Street");
}

} // namespace
} // namespace halvorin::test

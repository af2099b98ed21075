// The own-text dialog: filling the memo from the return's texts, the line limit, storing (tabs dropped, long
// lines cut with a message), the language switch, the update request on hiding, and PgUp/PgDn through the
// page form that opened it.

#include "forms/house_buttons.h"
#include "forms/house_small_controls.h"
#include "forms/multi_line_label.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "foundation/screen_routines.h"
#include "foundation/user_interaction.h"
#include "returnmodel/return_data.h"
#include "screens/ui/own_text_dialog.h"
#include "screens/ui/own_text_links.h"
#include "screens/ui/return_page_form.h"
#include "screen_test_support.h"

#include <QDir>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

class Diensten : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return true; }
};

using Hoofd = TelHoofdForm;

// A page form with three label and button pairs. Pair i belongs to text row 40 + i, so a test that
// calls Open(1) works on Memo(0, 41, ...), and the two lines of label i come back as the heading
// of the dialog.
class TekstPagina : public TXqSubForm {
public:
    explicit TekstPagina(QWidget* ouder) : TXqSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 600, 380);
        TPage* p = nb->VoegPaginaToe("Toelichtingen");
        for (int i = 0; i < 3; ++i) {
            labels[i] = new THlvEtiket(p);
            labels[i]->SetLines({"Toelichting op post " + std::to_string(i + 1), "(eigen tekst)"});
            labels[i]->setGeometry(10, 10 + 40 * i, 200, 34);
            knoppen[i] = new THlvSpecBitBtn(p);
            knoppen[i]->setGeometry(220, 10 + 40 * i, 110, 25);
        }
    }
    void InitVarList() override
    {
        TXqSubForm::InitVarList();
        for (int i = 0; i < 3; ++i)
            RegistreerSpecKnop(knoppen[i], labels[i], 0, 40 + i);
    }
    THlvEtiket* labels[3]{};
    THlvSpecBitBtn* knoppen[3]{};
};

class OwnTextDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        Gewijzigd = false;
        ZetAangifteHoofdDiensten(&diensten);
        hoofd = std::make_unique<Hoofd>();
        pagina = hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return new TekstPagina(o); });
        ToonActief(hoofd.get());
        ASSERT_TRUE(hoofd->ActiveerSubForm(0, 0));
        Verwerk();
        dialoog = new TBijlageSpDlg(hoofd.get());
        dialoog->VoltooiAanmaken();
        // The first callback hands over the dialog the fixture made, the second shows it. Counting
        // in the second lets a test see how often a text was opened, also when PgUp or PgDn does
        // the opening. Both capture this, so they may not outlive the fixture.
        InstalleerEigenTekstDialoog([this] { return dialoog; },
                                    [this](TBijlageSpDlg* d) {
                                        ++getoond;
                                        d->MarkeerGestart(hoofd.get(), nullptr, false);
                                        ToonActief(d);
                                        return true;
                                    });
    }
    // The dialog has hoofd as its parent, so it is deleted first; the other way round Qt would
    // already have destroyed it with the main window and the delete would hit freed memory. The
    // starter and the services are global and point into this fixture, hence the two resets.
    void TearDown() override
    {
        delete dialoog;
        hoofd.reset();
        ZetEigenTekstStarter(nullptr);
        ZetAangifteHoofdDiensten(nullptr);
        VrijAangifte();
    }
    void Open(int knop)
    {
        pagina->knoppen[knop]->click();
        Verwerk();
    }
    QString MemoTekst() const { return dialoog->HlvMemo1->toPlainText(); }

    ScopedRecordingInteraction meldingen;
    Diensten diensten;
    std::unique_ptr<Hoofd> hoofd;
    TekstPagina* pagina = nullptr;
    TBijlageSpDlg* dialoog = nullptr;
    int getoond = 0;
};

TEST_F(OwnTextDialog, FillsTheMemoUpToTheLastWrittenLineWithTheCaretAfterIt)
{
    Aangifte().Memo(0, 41, 1) = "Eerste regel";
    Aangifte().Memo(0, 41, 3) = "Derde";
    Open(1);
    ASSERT_EQ(getoond, 1);
    EXPECT_EQ(dialoog->Row, 41);
    EXPECT_EQ(dialoog->KeyMode, 2);
    EXPECT_EQ(dialoog->windowTitle(), QStringLiteral("Bewerken tekst"));
    EXPECT_EQ(dialoog->HlvEtiket1->Lines(), (std::vector<std::string>{"Toelichting op post 2", "(eigen tekst)"}));
    EXPECT_EQ(MemoTekst(), QStringLiteral("Eerste regel\n\nDerde"));
    // 12 characters, two line breaks and 5 more characters put the caret at 19, without a
    // selection that the first key typed would replace.
    EXPECT_EQ(dialoog->HlvMemo1->textCursor().position(), MemoTekst().size());
    EXPECT_FALSE(dialoog->HlvMemo1->textCursor().hasSelection());
}

TEST_F(OwnTextDialog, MoreThanTwentyLinesAreRefusedWithAWarning)
{
    Aangifte().Memo(0, 40, 1) = "Blijft staan";
    Open(0);
    QStringList plak;
    for (int i = 0; i < 25; ++i)
        plak << QStringLiteral("regel %1").arg(i + 1);
    // The 25 lines arrive as one change. The refusal puts back the whole earlier text and does not
    // keep the first 20 lines, and the single message shows that restoring the text does not set
    // off the check again.
    dialoog->HlvMemo1->setPlainText(plak.join(QLatin1Char('\n')));
    EXPECT_EQ(MemoTekst(), QStringLiteral("Blijft staan"));
    const auto gezien = meldingen->Meldingen();
    ASSERT_EQ(gezien.size(), 1u);
    EXPECT_EQ(gezien[0].tekst, "U kunt niet meer dan 20 regels gebruiken");
    EXPECT_EQ(gezien[0].dialoogSoort, mtWarning);
}

TEST_F(OwnTextDialog, HidingStoresTheTextDropsTabsCutsLongLinesAndAsksForAnUpdate)
{
    // A line typed longer is refused while it is typed; one that came in longer (an older return) is cut here.
    for (int regel = 1; regel <= 20; ++regel)
        Aangifte().Memo(0, 42, regel) = regel == 1 ? "met\ttab" : regel == 2 ? std::string(75, 'x') : std::string();
    Open(2);
    const int verzoeken = hoofd->verzoeken;
    // The text came from the return and nothing is typed, so the document is marked as modified by
    // hand.
    dialoog->HlvMemo1->document()->setModified(true);
    dialoog->hide();
    Verwerk();
    EXPECT_EQ(Aangifte().Memo(0, 42, 1), "mettab");
    EXPECT_EQ(Aangifte().Memo(0, 42, 2), std::string(70, 'x'));
    for (int regel = 3; regel <= 20; ++regel)
        EXPECT_EQ(Aangifte().Memo(0, 42, regel), "") << regel;
    EXPECT_EQ(Aangifte().MemoRegelAantal(0, 42), 2);
    EXPECT_TRUE(Gewijzigd);
    EXPECT_GT(hoofd->verzoeken, verzoeken);
    EXPECT_FALSE(dialoog->Assigned);
    const auto gezien = meldingen->Meldingen();
    ASSERT_EQ(gezien.size(), 1u);
    EXPECT_EQ(gezien[0].tekst, "Regel 2 is langer dan 70 tekens en is ingekort tot 70 tekens.");

    // Emptying the memo and hiding again empties every line of the row.
    Open(2);
    dialoog->HlvMemo1->clear();
    // The lines are read straight after hide, without processing events, so storing has to be
    // finished when hide returns.
    dialoog->hide();
    for (int regel = 1; regel <= 20; ++regel)
        EXPECT_EQ(Aangifte().Memo(0, 42, regel), "") << regel;
}

TEST_F(OwnTextDialog, SwitchingToEnglishKeepsTheDutchEdits)
{
    Aangifte().Memo(1, 40, 1) = "English text";
    Open(0);
    dialoog->HlvMemo1->setPlainText(QStringLiteral("Nederlandse toelichting"));
    // The first index of Memo is the language, 0 for Dutch and 1 for English. Choosing the other
    // language stores the memo under the old one before the new text is loaded; in the reverse
    // order the English text would land in the Dutch row.
    dialoog->rbTaal->Knop(1)->click();
    Verwerk();
    EXPECT_EQ(dialoog->Language, 1);
    EXPECT_EQ(MemoTekst(), QStringLiteral("English text"));
    EXPECT_EQ(Aangifte().Memo(0, 40, 1), "Nederlandse toelichting");
    dialoog->rbTaal->Knop(0)->click();
    Verwerk();
    EXPECT_EQ(MemoTekst(), QStringLiteral("Nederlandse toelichting"));
    dialoog->hide();
    // The page's marks follow once the update has run.
    pagina->UpdateTekst();
    EXPECT_TRUE(pagina->knoppen[0]->NLIngevuld());
    EXPECT_TRUE(pagina->knoppen[0]->ENIngevuld());
    EXPECT_FALSE(pagina->knoppen[1]->NLIngevuld());
}

TEST_F(OwnTextDialog, PageDownOpensTheNextTextOfThePageAndPageUpThePrevious)
{
    Open(0);
    const QImage beeld = dialoog->grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("eigentekst.png"))));
    QTest::keyClick(dialoog->HlvMemo1, Qt::Key_PageDown);
    Verwerk();
    EXPECT_EQ(dialoog->Row, 41);
    EXPECT_TRUE(dialoog->Assigned);
    QTest::keyClick(dialoog->HlvMemo1, Qt::Key_PageUp);
    Verwerk();
    QTest::keyClick(dialoog->HlvMemo1, Qt::Key_PageUp);
    Verwerk();
    EXPECT_EQ(dialoog->Row, 42);   // before the first text: the last
    // The rows shown are 40, 41, 40 and then 42. Each step runs through the installed starter
    // again, which with the first opening makes four showings.
    EXPECT_EQ(getoond, 4);
}

TEST(OwnTextLinks, ASecondRegistrationKeepsTheFirstRow)
{
    QWidget knop;
    QWidget label1;
    QWidget label2;
    TBtLinkMgr links;
    links.Register(&knop, &label1, -1, 12);
    // The button is the key. Both the row and the label of the second call have to be dropped;
    // taking over just one would open a text under another text's heading.
    links.Register(&knop, &label2, -1, 99);
    QWidget* label = nullptr;
    int rij = 0;
    ASSERT_TRUE(links.Find(&knop, label, rij));
    EXPECT_EQ(rij, 12);
    EXPECT_EQ(label, &label1);
    QWidget onbekend;
    EXPECT_FALSE(links.Find(&onbekend, label, rij));
}

TEST(OwnTextLinks, AssignRefusesARowOutsideTheTexts)
{
    TBijlageSpDlg dialoog;
    // Rows run from 1 to 200, both included: 0 and 201 fall just outside. The accepted call asks
    // for 25 lines and gets 20, so the limit of the texts wins over the caller's number. Without a
    // label the heading is hidden.
    EXPECT_FALSE(dialoog.Assign(nullptr, 0, 20, nullptr, 2));
    EXPECT_FALSE(dialoog.Assign(nullptr, 201, 20, nullptr, 2));
    EXPECT_TRUE(dialoog.Assign(nullptr, 200, 25, nullptr, 2));
    EXPECT_EQ(dialoog.MaxLines, 20);
    EXPECT_TRUE(dialoog.HlvEtiket1->isHidden());
}

} // namespace
} // namespace halvorin::test

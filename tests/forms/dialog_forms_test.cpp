// Dialogs in a chain, modal and modeless, with refused grid cells; and the free window with its own
// binding list.

#include "forms/dialog_forms.h"
#include "forms/form_control_utilities.h"
#include "foundation/screen_routines.h"
#include "test_form.h"
#include "test_main_window.h"

#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

class TestDialoog : public THlvDlgForm {
public:
    explicit TestDialoog(QWidget* eigenaar) : THlvDlgForm(eigenaar)
    {
        auto* kolom = new QVBoxLayout(this);
        memo = new TestMemo(this);
        cel = new TestBedragCel(this);
        kolom->addWidget(memo);
        kolom->addWidget(cel);
        resize(240, 90);
    }
    void InitVarList() override
    {
        THlvDlgForm::InitVarList();
        KoppelMemo(memo, &tekst);
        KoppelKolomGridExtended(0, 0, cel, &bedrag);
    }
    void Initialiseer(void* parameter) override
    {
        ++initialiseerd;
        gekregen = parameter;
        if (sluitMet != mrNone)
            QTimer::singleShot(0, this, [this] { ZetModalResult(sluitMet); });
    }
    void CalcPagina() override { ++cycli; }

    TestMemo* memo = nullptr;
    TestBedragCel* cel = nullptr;
    std::string tekst = "dialoog";
    long double bedrag = 0;
    int initialiseerd = 0;
    void* gekregen = nullptr;
    int cycli = 0;
    int sluitMet = mrNone;
};

class ModaleDialoog : public TestDialoog {
public:
    explicit ModaleDialoog(QWidget* eigenaar) : TestDialoog(eigenaar) { sluitMet = mrOk; }
    ~ModaleDialoog() override { ++vernietigd; }
    static inline int vernietigd = 0;
};

class VrijVenster : public THlvWindowForm {
public:
    VrijVenster()
    {
        memo = new TestMemo(this);
        memo->setGeometry(10, 10, 150, 24);
        resize(200, 60);
    }
    void InitVarList() override
    {
        THlvWindowForm::InitVarList();
        KoppelMemo(memo, &tekst);
    }
    TestMemo* memo = nullptr;
    std::string tekst = "vrij";
};

class DialogForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        VeldVerlatenOk = true;
        hoofd = std::make_unique<TestHoofdForm>();
        ToonActief(hoofd.get());
        // The first dialog of the chain, started from the main window.
        a = new TestDialoog(hoofd.get());
        a->VoltooiAanmaken();
        a->MarkeerGestart(hoofd.get(), nullptr, false);
        ToonActief(a);
    }
    void TearDown() override
    {
        delete b;
        delete a;
        hoofd.reset();
    }

    ScopedRecordingInteraction meldingen;
    std::unique_ptr<TestHoofdForm> hoofd;
    TestDialoog* a = nullptr;
    TestDialoog* b = nullptr;
};

TEST_F(DialogForms, TheFirstDialogRegistersTheChainAndBindsOnActivation)
{
    EXPECT_EQ(hoofd->ActieveDialoog(), a);
    EXPECT_EQ(HuidigForm.data(), a);
    EXPECT_EQ(a->memo->text(), QStringLiteral("dialoog"));
    EXPECT_EQ(QApplication::focusWidget(), a->memo);
}

TEST_F(DialogForms, AModalDialogAnswersItsResultAndIsFreed)
{
    int parameter = 42;
    ModaleDialoog* m = nullptr;
    const int vernietigd = ModaleDialoog::vernietigd;
    EXPECT_EQ(a->DoeModaleDialoog(m, &parameter), mrOk);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(ModaleDialoog::vernietigd, vernietigd + 1);
    ASSERT_FALSE(hoofd->voorModaal.empty());
    EXPECT_TRUE(hoofd->voorModaal.back());
    Verwerk();
    EXPECT_EQ(a->Kind(), nullptr);
}

TEST_F(DialogForms, AModelessChildIsHiddenWhenTheUserReturnsToItsParent)
{
    int parameter = 7;
    ASSERT_TRUE(a->Activeerdialoog(b, &parameter));
    ASSERT_NE(b, nullptr);
    (void)QTest::qWaitForWindowActive(b, 1000);
    Verwerk();
    EXPECT_EQ(b->gekregen, &parameter);
    EXPECT_EQ(a->Kind(), b);
    EXPECT_EQ(b->Ouder(), a);
    EXPECT_EQ(hoofd->ActieveDialoog(), a);
    EXPECT_EQ(HuidigForm.data(), b);

    // Only one child at a time.
    TestDialoog* c = nullptr;
    EXPECT_FALSE(a->Activeerdialoog(c));
    EXPECT_EQ(c, nullptr);

    // Update requests go to the dialog the user works in.
    const int cycli = b->cycli;
    a->UpdateVerzoek();
    EXPECT_EQ(b->cycli, cycli + 1);

    ToonActief(a);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(a->Kind(), nullptr);
    EXPECT_EQ(HuidigForm.data(), a);

    TestDialoog* eerder = b;
    ASSERT_TRUE(a->Activeerdialoog(b));
    EXPECT_EQ(b, eerder);   // the same dialog is started again
    EXPECT_EQ(b->initialiseerd, 1);
}

TEST_F(DialogForms, AChildWithARefusedCellIsNotReleasedWhenTheUserReturnsToItsParent)
{
    ASSERT_TRUE(a->Activeerdialoog(b));
    (void)QTest::qWaitForWindowActive(b, 1000);
    Verwerk();
    b->cel->setFocus();
    b->cel->setText(QStringLiteral("12x"));
    const int cycli = a->cycli;
    ToonActief(a);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(a->Kind(), b);
    EXPECT_EQ(a->cycli, cycli);   // the activation stopped before the rebuild
}

TEST_F(DialogForms, ARefusedCellBlocksStartingClosingAndEscape)
{
    a->cel->setFocus();
    a->cel->setText(QStringLiteral("12x"));
    EXPECT_FALSE(a->Activeerdialoog(b));
    EXPECT_EQ(b, nullptr);

    QTest::keyClick(a->cel, Qt::Key_Escape);
    Verwerk();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a->close());

    a->cel->setText(QStringLiteral("12"));
    QTest::keyClick(a->cel, Qt::Key_Escape);
    Verwerk();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->bedrag, 12.0L);
    EXPECT_EQ(hoofd->dialoogKetenBerichten, 1);   // its parent is the main window
}

// The message of a refused cell takes the keyboard for a moment; when the dialog is active again the cursor is
// still in the refused cell with the text to correct, not in the dialog's first field. Without a refusal the
// dialog the user comes back to keeps the cursor where he left it.
TEST_F(DialogForms, ADialogBackFromTheMessageOfItsOwnRefusalKeepsTheRefusedCellAndItsText)
{
    a->cel->setFocus();
    a->cel->setText(QStringLiteral("12x"));
    a->memo->setFocus();
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), a->cel);
    QWidget bericht;
    bericht.resize(100, 40);
    ToonActief(&bericht);
    ToonActief(a);
    EXPECT_EQ(QApplication::focusWidget(), a->cel);
    EXPECT_EQ(a->cel->text(), QStringLiteral("12x"));

    a->cel->setText(QStringLiteral("12"));
    a->memo->setFocus();
    Verwerk();
    ASSERT_TRUE(VeldVerlatenOk);
    a->cel->setFocus();
    ToonActief(&bericht);
    ToonActief(a);
    EXPECT_EQ(QApplication::focusWidget(), a->cel);
    EXPECT_EQ(a->bedrag, 12.0L);
}

TEST_F(DialogForms, AKeyOnAControlIsHandledOnceByTheDialog)
{
    // The text field does not use F1 and Esc, so both travel on to the dialog itself: the dialog must act on
    // them once only.
    int hulp = 0;
    ZetHelpToner([&](const THelpAanvraag&) { ++hulp; });
    HelpContextString = "Dialoog";
    a->memo->setFocus();
    QTest::keyClick(a->memo, Qt::Key_F1);
    EXPECT_EQ(hulp, 1);
    ZetHelpToner(nullptr);
    HelpContextString.clear();

    a->cel->setFocus();
    a->cel->setText(QStringLiteral("12x"));
    const int berichten = a->cel->naarCelBerichten;
    QTest::keyClick(a->cel, Qt::Key_Escape);
    Verwerk();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->cel->naarCelBerichten, berichten + 1);   // refused once, not once per receiver
}

TEST_F(DialogForms, AFreeWindowHandsTheBindingListBackWhenItIsDeactivated)
{
    VrijVenster vrij;
    ToonActief(&vrij);
    EXPECT_EQ(HuidigeVarList, &vrij.EigenVarList());
    EXPECT_EQ(vrij.EigenVarList().GetTrans(1)->Control.data(), vrij.memo);

    ToonActief(a);
    EXPECT_EQ(HuidigeVarList, StandaardVarList);
    ASSERT_GT(StandaardVarList->Gebruikt(), 1);
    EXPECT_EQ(StandaardVarList->GetTrans(1)->Control.data(), a->memo);
}

} // namespace
} // namespace halvorin::test

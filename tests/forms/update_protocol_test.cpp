// The binding of controls to variables and the update protocol, driven on a shown test form with real key
// and focus events.

#include "forms/basis_form.h"
#include "forms/form_messages.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "test_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// Each test gets a fresh form on fresh variables, shown before the test body starts. What a test
// does to the program-wide switches outlives its form, so SetUp puts them back: the refused grid
// value leaves VeldVerlatenOk false, another test leaves HerberekenAan off, and the dummy button
// test leaves TabRichting at 1.
class UpdateProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        // These switches are set before the form is shown, because the first show already
        // calculates and moves the focus.
        Gewijzigd = false;
        HerberekenAan = true;
        VeldVerlatenOk = true;
        TabRichting = 0;
        form = std::make_unique<TestForm>(var);
        ToonActief(form.get());
    }
    // The form goes first, while the variables it was built on and the recording interaction still
    // exist.
    void TearDown() override { form.reset(); }

    // Types a new text into a control and leaves it with Tab.
    void TypEnVerlaat(QLineEdit* veld, const char* tekst)
    {
        // The text is selected only after the focus change has been worked off, so the typed keys
        // replace the old value. The last Verwerk lets the messages that leaving the field posted
        // run before the caller checks anything.
        veld->setFocus(Qt::TabFocusReason);
        Verwerk();
        veld->selectAll();
        QTest::keyClicks(veld, QString::fromLatin1(tekst));
        QTest::keyClick(veld, Qt::Key_Tab);
        Verwerk();
    }

    // Declared first, so it is in place before the form is made and is destroyed after it.
    ScopedRecordingInteraction meldingen;
    TestVariabelen var;
    std::unique_ptr<TestForm> form;
};

TEST_F(UpdateProtocol, FirstShowShowsTheVariablesAndFocusesTheFirstBoundControl)
{
    EXPECT_EQ(form->memo->text(), QStringLiteral("Jansen"));
    EXPECT_EQ(form->cel->text(), QStringLiteral("1.250,50"));
    EXPECT_FALSE(form->check->isChecked());
    EXPECT_EQ(form->combo->currentIndex(), 1);
    // The totals in these tests fit twice the amount plus the combo's index: 2 x 1250,50 + 1 =
    // 2502,00.
    EXPECT_EQ(form->label->text(), QStringLiteral("2.502,00"));   // calculated before the redisplay
    EXPECT_EQ(QApplication::focusWidget(), form->memo);
    EXPECT_EQ(form->UpdateStatus, 0);
    EXPECT_EQ(HuidigForm.data(), form.get());
}

TEST_F(UpdateProtocol, AnEditedValueReachesItsVariableAndTheCycleCalculatesFirstThenCopiesBack)
{
    form->log.clear();
    TypEnVerlaat(form->cel, "100,25");

    EXPECT_EQ(var.bedrag, 100.25L);
    EXPECT_TRUE(Gewijzigd);
    // 2 x 100,25 + 1 = 201,50, the combo still standing at index 1.
    EXPECT_EQ(var.totaal, 201.5L);
    EXPECT_EQ(form->label->text(), QStringLiteral("201,50"));
    EXPECT_EQ(form->cel->text(), QStringLiteral("100,25"));
    // The total logged with NaUpdateControls is already the new one, which proves that the
    // calculation ran before the controls were filled.
    const std::vector<std::string> verwacht{"CalcPagina", "NaUpdateControls:201,50", "UpdateTekst", "NaUpdate"};
    EXPECT_EQ(form->log, verwacht);
    // The request ran with status 6: the focus stays where Tab put it.
    EXPECT_EQ(QApplication::focusWidget(), form->check);
    EXPECT_EQ(form->UpdateStatus, 0);
}

TEST_F(UpdateProtocol, ValuesOfEveryKindMoveIn)
{
    TypEnVerlaat(form->memo, "de Vries");
    EXPECT_EQ(var.naam, "de Vries");

    form->check->setFocus();
    QTest::keyClick(form->check, Qt::Key_Space);
    Verwerk();
    EXPECT_EQ(var.akkoord, "j");

    form->combo->setCurrentIndex(3);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
    // test sends it itself.
    emit form->combo->activated(3);
    Verwerk();
    EXPECT_EQ(var.keuze, 3);
    // Only the index differs from the first show: 2 x 1250,50 + 3 = 2504,00.
    EXPECT_EQ(form->label->text(), QStringLiteral("2.504,00"));
}

TEST_F(UpdateProtocol, UnchangedValuesSendNoUpdateRequest)
{
    const int cycli = form->cycli;
    TypEnVerlaat(form->memo, "Jansen");
    // The cell's text reads as exactly 1250.5, which differs from the variable by 5e-9. The last
    // expectation sees that small difference survive, so the variable was not overwritten with the
    // equal value either.
    var.bedrag = 1250.5L + 5e-9L;   // within the tolerance of the amount comparison
    TypEnVerlaat(form->cel, "1.250,50");
    EXPECT_EQ(form->cycli, cycli);
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(var.bedrag, 1250.5L + 5e-9L);
}

TEST_F(UpdateProtocol, RequestsThatArriveDuringACycleRunAfterItNeverNested)
{
    // The first two calculations each ask for one more cycle and the third asks for none, so one
    // edit gives three cycles.
    int extra = 2;
    form->binnenCalc = [&] {
        if (extra-- > 0)
            VraagHerberekening(0);   // arrives while the first request is handled
    };
    form->log.clear();
    TypEnVerlaat(form->memo, "Pietersen");

    std::vector<std::string> calc;
    // Four characters are enough to tell the steps apart, and they drop the total that
    // NaUpdateControls carries. The plain "NaUpdate" entry does not match and is left out.
    for (const auto& regel : form->log)
        if (regel == "CalcPagina" || regel.rfind("NaUpdateControls", 0) == 0)
            calc.push_back(regel.substr(0, 4));
    // A nested cycle would show as two "Calc" entries in a row, before the first one's "NaUp".
    const std::vector<std::string> verwacht{"Calc", "NaUp", "Calc", "NaUp", "Calc", "NaUp"};
    EXPECT_EQ(calc, verwacht);
}

TEST_F(UpdateProtocol, AnUpdateRequestActsByTheStatus)
{
    struct Geval {
        std::uint8_t status;
        bool cyclus;          // a full cycle runs
        bool alleenCalc;      // only the page calculation runs
        std::uint8_t daarna;
    };
    // Only 0 and 2 run a full cycle. Status 1 calculates and stays, 7 does nothing and stays, and
    // 3 to 6 are used up: the request falls back to 0 without a cycle.
    const Geval gevallen[] = {
        {0, true, false, 0}, {1, false, true, 1}, {2, true, false, 0}, {3, false, false, 0},
        {4, false, false, 0}, {5, false, false, 0}, {6, false, false, 0}, {7, false, false, 7},
        {8, false, false, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.status));
        form->log.clear();
        form->UpdateStatus = g.status;
        // The status and the log are checked before Verwerk, so the request has to be handled
        // inside this call.
        VraagHerberekening(0);
        EXPECT_EQ(form->UpdateStatus, g.daarna);
        const bool heeftCalc = !form->log.empty() && form->log.front() == "CalcPagina";
        EXPECT_EQ(heeftCalc, g.cyclus || g.alleenCalc);
        // A full cycle logs more steps after CalcPagina; with status 1 that entry stands alone.
        EXPECT_EQ(form->log.size() > 1, g.cyclus);
        Verwerk();
        // A request-driven cycle never moves the focus.
        if (g.cyclus) {
            EXPECT_FALSE(form->FocusPending());
        }
    }
}

TEST_F(UpdateProtocol, TheCyclePutsTheFocusWhereTheStatusSays)
{
    // Focus on the combo box, focus target the check box: 3 refocuses the target, 4 the first bound control,
    // 5 keeps the active control, 6 moves nothing.
    for (std::uint8_t status : {3, 4, 5, 6}) {
        SCOPED_TRACE(static_cast<int>(status));
        form->combo->setFocus();
        Verwerk();
        form->ZetFocusDoel(form->check);
        form->UpdateStatus = status;
        // The cycle is called directly, because a request made at status 3 to 6 would only reset
        // the status.
        form->UpdateCyclus();
        EXPECT_EQ(form->UpdateStatus, 0);
        // The cycle only marks the focus step as pending; the focus itself moves when Verwerk
        // runs, so it is checked after that.
        EXPECT_EQ(form->FocusPending(), status != 6);
        Verwerk();
        QWidget* verwacht = status == 3 ? static_cast<QWidget*>(form->check)
                            : status == 4 ? static_cast<QWidget*>(form->memo)
                                          : static_cast<QWidget*>(form->combo);
        EXPECT_EQ(QApplication::focusWidget(), verwacht);
        EXPECT_FALSE(form->DummyKnop()->isEnabled());
    }
}

// A house radio group: its buttons are children of the group.
class TestRadioGroep : public QWidget, public THuisControl {
public:
    explicit TestRadioGroep(QWidget* ouder) : QWidget(ouder)
    {
        // A plain QWidget has Qt::NoFocus by default; with this policy the group can take the
        // focus by Tab and by click.
        setFocusPolicy(Qt::StrongFocus);
        knop = new QRadioButton(QStringLiteral("Ja"), this);
    }
    THuisRol Rol() const override { return THuisRol::RadioGroup; }
    QWidget* Widget() override { return this; }
    QRadioButton* knop = nullptr;
};

TEST_F(UpdateProtocol, AFocusTargetInsideAHouseRadioGroupFocusesTheGroup)
{
    auto* groep = new TestRadioGroep(form.get());
    groep->setGeometry(200, 180, 120, 24);
    // A child added to a parent that is already visible stays hidden until it is shown, and a
    // hidden widget cannot hold the focus.
    groep->show();
    form->combo->setFocus();
    Verwerk();
    // The target is the button, but the focus must end on the group around it.
    form->ZetFocusDoel(groep->knop);
    form->UpdateStatus = 3;
    form->UpdateCyclus();
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), groep);
}

TEST_F(UpdateProtocol, WithoutAFocusableControlTheDummyButtonTakesTheFocusAndTabWrapsFromIt)
{
    form->memo->setEnabled(false);
    // The grid cell is taken out by its own flag, where the other controls are disabled through
    // Qt.
    form->cel->actief = false;
    form->check->setEnabled(false);
    form->combo->setEnabled(false);
    form->initzelfstandig();
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), form->DummyKnop());
    EXPECT_TRUE(form->DummyKnop()->isEnabled());
    EXPECT_EQ(form->DummyKnop()->objectName(), QStringLiteral("Dummyknop"));

    // The cell and the check box stay off, so the memo is now the first control that can take the
    // focus and the combo box the last.
    form->memo->setEnabled(true);
    form->combo->setEnabled(true);
    form->combo->setFocus();
    TabRichting = 2;   // Shift+Tab into the dummy button: the last bound control
    form->DummyKnop()->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), form->combo);
    form->memo->setFocus();
    // No Tab key is pressed here, so the direction is set by hand: 1 leads to the first control,
    // as 2 led to the last.
    TabRichting = 1;
    form->DummyKnop()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), form->memo);

    form->HerInit(true);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), form->memo);
    EXPECT_FALSE(form->DummyKnop()->isEnabled());
}

TEST_F(UpdateProtocol, ADisabledControlShowsItsVariableButNeverWritesIt)
{
    form->check->setEnabled(false);
    var.akkoord = "j";
    AllesNaarScherm();
    EXPECT_TRUE(form->check->isChecked());
    // With the next line this pins that the control was enabled at the moment its value was set,
    // and is disabled again afterwards.
    EXPECT_TRUE(form->check->ingeschakeldBijZetten);
    EXPECT_FALSE(form->check->isEnabled());

    {
        // Without signals the unchecking cannot reach the variable by itself, which leaves the
        // ControlVerlaten call below as the only road. The box now differs from "j", so a wrong
        // write would be seen.
        const QSignalBlocker stil(form->check);
        form->check->setChecked(false);
    }
    ControlVerlaten(form->check->ItemNr(), form->check);
    EXPECT_EQ(var.akkoord, "j");
    EXPECT_FALSE(Gewijzigd);
}

TEST_F(UpdateProtocol, WithRecalculationOffValuesAreStoredWithoutARequest)
{
    const int cycli = form->cycli;
    // Only the request is held back: the value is still stored and still counts as a change.
    HerberekenAan = false;
    TypEnVerlaat(form->memo, "Bakker");
    EXPECT_EQ(var.naam, "Bakker");
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(form->cycli, cycli);
}

TEST_F(UpdateProtocol, ARefusedGridValueKeepsTheFocusOnTheGridAndIsNotStored)
{
    TypEnVerlaat(form->cel, "12x");
    EXPECT_FALSE(VeldVerlatenOk);
    EXPECT_EQ(var.bedrag, 1250.5L);
    EXPECT_EQ(QApplication::focusWidget(), form->cel);
    EXPECT_GE(form->cel->naarCelBerichten, 1);

    // The same refusal, now by asking the form directly. A refused text leaves the status at 0;
    // the accepted "12" is stored and sets status 2, at which a request runs a full cycle.
    form->cel->setText(QStringLiteral("12x"));
    form->cel->setFocus();
    EXPECT_FALSE(form->VerlaatControlOk());
    EXPECT_EQ(form->UpdateStatus, 0);
    form->cel->setText(QStringLiteral("12"));
    EXPECT_TRUE(form->VerlaatControlOk());
    EXPECT_EQ(form->UpdateStatus, 2);
    EXPECT_EQ(var.bedrag, 12.0L);
}

TEST_F(UpdateProtocol, AClosingFormRunsNoCycleAndNoFocusStep)
{
    form->ZetSluitend(true);
    // Changed behind the form's back: a cycle would copy 7 into the cell, so the old text there
    // proves that none ran.
    var.bedrag = 7;
    const int cycli = form->cycli;
    VraagHerberekening(0);
    form->ZetFocusPending(true);
    form->memo->setFocus();
    // Qt takes ownership of the posted event and deletes it. It is delivered in Verwerk, when the
    // target is already the combo box; a focus step that ran would therefore take the focus from
    // the memo.
    QCoreApplication::postEvent(form.get(), new TVensterBericht(WM_ZETFOCUS, 0, 0));
    form->ZetFocusDoel(form->combo);
    Verwerk();
    EXPECT_EQ(form->cycli, cycli);
    EXPECT_EQ(form->cel->text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(QApplication::focusWidget(), form->memo);
    EXPECT_EQ(form->UpdateStatus, 0);
}

TEST_F(UpdateProtocol, ScreenshotOfTheTestForm)
{
    form->ZetSluitend(false);
    VervangJaarCodesInControls(form.get());
    const QPixmap beeld = form->grab();
    ASSERT_FALSE(beeld.isNull());
    // The picture is written beside the test program, whatever the working directory, and replaces
    // that of an earlier run. A folder that cannot be written to fails the test.
    const QString pad = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("testformulier.png"));
    EXPECT_TRUE(beeld.save(pad));
}

} // namespace
} // namespace halvorin::test

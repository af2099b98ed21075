// The real house check box, memo and calculated label on a bound form: the framework's update cycle shows
// the variables in them, their exits move the user's values into the variables, and the read-only walk and
// the year codes reach them.

#include "forms/basis_form.h"
#include "forms/form_control_utilities.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/variable_binding.h"
#include "foundation/edition_years.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "grid_page.h"
#include "test_form.h"

#include <QGridLayout>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// Runs real house controls through the full update cycle of a bound form. The plain record below
// holds the variables; the form binds its controls to them in InitVarList and derives one value
// from another in CalcPagina. Tests go in both directions: they click or type and read the record,
// or change the record, request a recalculation and read the controls. Binding list and
// recalculation switch are global, so they are set up again before a form is built. The last test
// does the same with a column grid on its own page.
struct Aangifte {
    std::string toelichting = "Geen bijzonderheden";
    std::string akkoord = "n";
    // Any value other than 0 shows as checked, so 3 starts the box checked.
    std::int32_t regels = 3;
    long double winst = 1000;
    long double belasting = 0;
};

class HuisForm : public THlvBasisForm {
public:
    // The form keeps a reference to the record, so the caller's record has to outlive it. The
    // controls are children of the form and are deleted with it.
    explicit HuisForm(Aangifte& a) : aangifte(a)
    {
        auto* rooster = new QGridLayout(this);
        // The four # characters are the year code that VervangJaarCodesInControls replaces later.
        kop = new TNewLabel("Aangifte ####", this);
        rooster->addWidget(kop, 5, 0);
        memo = new THlvMemo(this);
        rooster->addWidget(memo, 0, 0);
        akkoord = new THlvCheckBox(QStringLiteral("Akkoord"), this);
        rooster->addWidget(akkoord, 1, 0);
        regels = new THlvCheckBox(QStringLiteral("Met regels"), this);
        rooster->addWidget(regels, 2, 0);
        winst = new QLineEdit(this);
        rooster->addWidget(winst, 3, 0);
        belasting = new TCalcLabel(this);
        belasting->SetHetType(valExt);
        // Two decimals give the label its "0,00" and "150,00", with a decimal comma.
        belasting->SetDecimalen(2);
        belasting->setMinimumSize(120, 16);
        rooster->addWidget(belasting, 4, 0);
        resize(300, 220);
    }
    void InitVarList() override
    {
        // The base class sets up its part of the list before the form's own controls are added.
        THlvBasisForm::InitVarList();
        KoppelMemo(memo, &aangifte.toelichting);
        KoppelCheckBox(akkoord, &aangifte.akkoord);
        KoppelCheckBoxInteger(regels, &aangifte.regels);
        // No variable is passed for this field, so aangifte.winst keeps the value the record gives
        // it.
        KoppelControl(winst);
        KoppelCalcLabelExtended(belasting, &aangifte.belasting);
    }
    void CalcPagina() override
    {
        // Only "j" counts as agreed: 1000 * 0.15 gives 150, and "n" or an empty text gives 0. The
        // label shows the result because it is bound to belasting.
        aangifte.belasting = aangifte.akkoord == "j" ? aangifte.winst * 0.15L : 0;
        // Lets a test prove that a key press started a new cycle.
        ++cycli;
    }

    Aangifte& aangifte;
    TNewLabel* kop;
    THlvMemo* memo;
    THlvCheckBox* akkoord;
    THlvCheckBox* regels;
    QLineEdit* winst;
    TCalcLabel* belasting;
    int cycli = 0;
};

class HouseControlsBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        // These globals may still carry values from an earlier test. HerberekenAan has to be on,
        // or the cycle would not fill the controls.
        Gewijzigd = false;
        HerberekenAan = true;
        form = std::make_unique<HuisForm>(aangifte);
        ToonActief(form.get());
    }
    // The form goes first, while the record it refers to still exists.
    void TearDown() override { form.reset(); }

    ScopedRecordingInteraction meldingen;
    Aangifte aangifte;
    std::unique_ptr<HuisForm> form;
};

TEST_F(HouseControlsBinding, TheCycleShowsTheVariablesInTheRealControls)
{
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Geen bijzonderheden"));
    EXPECT_FALSE(form->akkoord->isChecked());
    EXPECT_TRUE(form->regels->isChecked());
    EXPECT_EQ(TrimSpaties(form->belasting->Caption()), "0,00");
    // The label was created first but is not bound; the focus goes to the memo, the first control
    // in the binding list.
    EXPECT_EQ(QApplication::focusWidget(), form->memo);
}

TEST_F(HouseControlsBinding, ExitsOfTheRealControlsReachTheVariablesAndTheCycle)
{
    // A point near the left edge at half height hits the box itself, whatever height the layout
    // gave it.
    QTest::mouseClick(form->akkoord, Qt::LeftButton, {}, QPoint(6, form->akkoord->height() / 2));
    Verwerk();
    EXPECT_EQ(aangifte.akkoord, "j");
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(TrimSpaties(form->belasting->Caption()), "150,00");

    // A typed letter reaches the variable and the cycle at once.
    form->akkoord->setFocus();
    Verwerk();
    const int cycli = form->cycli;
    QTest::keyClick(form->akkoord, 'n');
    Verwerk();
    // Unchecking writes an empty text and not the "n" the record started with. CalcPagina treats
    // both alike, so the tax returns to 0.
    EXPECT_EQ(aangifte.akkoord, "");
    EXPECT_GT(form->cycli, cycli);
    EXPECT_EQ(TrimSpaties(form->belasting->Caption()), "0,00");
    EXPECT_FALSE(form->akkoord->isChecked()) << "the cycle must not put the old value back";

    form->memo->setFocus();
    Verwerk();
    // Moves the cursor to the end first, so the typed words are appended to the existing text.
    QTest::keyClick(form->memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form->memo, QStringLiteral(" in 2021"));
    QTest::keyClick(form->memo, Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(aangifte.toelichting, "Geen bijzonderheden in 2021");

    QTest::mouseClick(form->regels, Qt::LeftButton, {}, QPoint(6, form->regels->height() / 2));
    Verwerk();
    // The original 3 is not kept anywhere: unchecking stores 0.
    EXPECT_EQ(aangifte.regels, 0);
}

TEST_F(HouseControlsBinding, TheReadOnlySwitchAndTheYearCodesReachTheControls)
{
    ZetAlleenLezenControls(form.get(), true);
    EXPECT_FALSE(form->akkoord->isEnabled());
    EXPECT_FALSE(form->regels->isEnabled());
    // The update cycle still shows values in the locked boxes.
    aangifte.akkoord = "j";
    // An assignment to the record does not show by itself; the requested cycle runs once the
    // events are processed.
    VraagHerberekening(0);
    Verwerk();
    EXPECT_TRUE(form->akkoord->isChecked());
    EXPECT_FALSE(form->akkoord->isEnabled());
    ZetAlleenLezenControls(form.get(), false);
    EXPECT_TRUE(form->akkoord->isEnabled());

    VervangJaarCodesInControls(form.get());
    EXPECT_EQ(form->kop->Caption(), "Aangifte " + BelastingJaarTekst);
}

} // namespace
} // namespace halvorin::test

namespace halvorin::test {
namespace {

// The framework handles a real column grid as it handles its other house controls: the binding shows and
// takes its cells, the focus step finds it, and the read-only walk and the year codes reach it.
TEST(FrameworkKolomGrid, TheBindingTheFocusStepTheReadOnlyWalkAndTheYearCodesReachARealGrid)
{
    // There is no fixture here, so the test prepares the same global state itself.
    StartFormsEenheid();
    HerstelVarList();
    HerberekenAan = true;
    ScopedRecordingInteraction meldingen;
    // Declared before the page that uses it, so it is destroyed after the page.
    GridStaat staat;
    GridPagina pagina(staat);
    pagina.grid->Kolom(kNaam).KopRegel = "Naam ####";
    // Brings the changed heading into row 0 of the grid; the year code is still unreplaced at this
    // point.
    pagina.grid->ZetKopRegels();
    ToonActief(&pagina);
    TKolomGrid* grid = pagina.grid;

    EXPECT_EQ(HuidigeVarList->EersteControl(), grid);
    // Row 0 holds the headings, so grid row 2 shows the record with index 1.
    EXPECT_EQ(Trim(grid->GetCells(kNaam, 2)), "de Vries");
    staat.aantal[1] = 42;
    // Without this request the new 42 would stay in staat and the cell would keep its old text.
    VraagHerberekening(0);
    Verwerk();
    EXPECT_EQ(Trim(grid->GetCells(kAantal, 2)), "42");
    EXPECT_EQ(staat.totaal[1], 62.5L);

    ZetAlleenLezenControls(&pagina, true);
    EXPECT_TRUE(grid->AllesAlleenLezen());
    ZetAlleenLezenControls(&pagina, false);
    EXPECT_FALSE(grid->AllesAlleenLezen());

    VervangJaarCodesInControls(&pagina);
    EXPECT_EQ(grid->GetCells(kNaam, 0), "Naam " + BelastingJaarTekst);
    // The recorder lives through the whole test, so this covers each step above: none of them may
    // raise a message.
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

} // namespace
} // namespace halvorin::test

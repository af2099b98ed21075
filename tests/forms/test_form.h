/*
 * Provides a form on which the whole binding cycle can be followed. TestForm ties each field of a
 * TestVariabelen to one control, calculates a total from two of them and logs its hooks in the
 * order in which they are called. A test makes the variables first, then the form, shows it with
 * ToonActief, sends keys or changes values, and lets Verwerk handle the posted events before it
 * looks at the log, the counters or the variables.
 */
#pragma once

// A standalone test form with bound controls of several value kinds, and helpers to drive it with real key
// and focus events.

#include "forms/basis_form.h"
#include "forms/form_control_utilities.h"
#include "forms/variable_binding.h"
#include "test_controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QTest>

#include <string>
#include <vector>

namespace halvorin::test {

// The variables of the "return".
struct TestVariabelen {
    std::string naam = "Jansen";
    long double bedrag = 1250.5L;
    std::string akkoord = "n";
    // Also the index in TestCombo, so the form starts on "Een".
    std::int32_t keuze = 1;
    long double totaal = 0;
};

class TestForm : public THlvBasisForm {
public:
    // Keeps a reference to the variables and does not copy them, so they must outlive the form.
    // The controls are children of the form and are deleted with it.
    explicit TestForm(TestVariabelen& v, QWidget* ouder = nullptr) : THlvBasisForm(ouder), var(v)
    {
        setWindowTitle(QStringLiteral("Testformulier"));
        auto* rooster = new QGridLayout(this);
        kop = new TestLabel("Aangifte vennootschapsbelasting ####", this);
        rooster->addWidget(kop, 0, 0, 1, 2);
        boekjaar = new TestLabel("Boekjaar ###-/####", this);
        rooster->addWidget(boekjaar, 1, 0, 1, 2);
        rooster->addWidget(new QLabel(QStringLiteral("Naam"), this), 2, 0);
        memo = new TestMemo(this);
        rooster->addWidget(memo, 2, 1);
        rooster->addWidget(new QLabel(QStringLiteral("Bedrag"), this), 3, 0);
        cel = new TestBedragCel(this);
        rooster->addWidget(cel, 3, 1);
        check = new TestCheckBox(QStringLiteral("Akkoord"), this);
        rooster->addWidget(check, 4, 1);
        rooster->addWidget(new QLabel(QStringLiteral("Keuze"), this), 5, 0);
        combo = new TestCombo(this);
        rooster->addWidget(combo, 5, 1);
        rooster->addWidget(new QLabel(QStringLiteral("Totaal"), this), 6, 0);
        label = new TestCalcLabel(this);
        rooster->addWidget(label, 6, 1);
        resize(360, 230);
    }

    void InitVarList() override
    {
        // The base class prepares the list before the controls are added. Each binding gets the
        // address of a field, so changes by the user end up in the caller's own variables.
        THlvBasisForm::InitVarList();
        log.push_back("InitVarList");
        KoppelMemo(memo, &var.naam);
        KoppelKolomGridExtended(0, 0, cel, &var.bedrag);
        KoppelCheckBox(check, &var.akkoord);
        KoppelComboBoxInteger(combo, &var.keuze);
        KoppelCalcLabelExtended(label, &var.totaal);
    }
    void CalcPagina() override
    {
        log.push_back("CalcPagina");
        // With the starting values this is 1250.5 * 2 + 1 = 2502.
        var.totaal = var.bedrag * 2 + var.keuze;
        // Lets a test step in during the calculation, after the total is set; an empty function is
        // skipped.
        if (binnenCalc)
            binnenCalc();
    }
    void UpdateTekst() override { log.push_back("UpdateTekst"); }
    void NaUpdateControls() override
    {
        // The label's text is logged as it is at this moment, which shows whether the new total
        // had already reached the control.
        log.push_back("NaUpdateControls:" + VanQString(label->text()));
        ++cycli;
        // Goes to 1 as soon as one call finds an update still busy, and stays there.
        diepte = std::max(diepte, UpdateBezig() ? 1 : 0);
    }
    void NaUpdate() override { log.push_back("NaUpdate"); }
    void Initialiseer(void* parameter) override
    {
        ++initialiseerd;
        // Kept as it was passed and not dereferenced, so a test can compare the pointer.
        gekregen = parameter;
    }

    TestVariabelen& var;
    TestLabel* kop = nullptr;
    TestLabel* boekjaar = nullptr;
    TestMemo* memo = nullptr;
    TestBedragCel* cel = nullptr;
    TestCheckBox* check = nullptr;
    TestCombo* combo = nullptr;
    TestCalcLabel* label = nullptr;
    std::vector<std::string> log;
    std::function<void()> binnenCalc;
    int cycli = 0;
    int diepte = 0;
    int initialiseerd = 0;
    void* gekregen = nullptr;
};

// Lets posted events (update requests, focus steps) run.
inline void Verwerk()
{
    // Several rounds, because handling one event may post the next, such as a focus step that
    // leads to an update. The fixed number keeps a form that goes on posting from holding up the
    // test.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Shows the window and waits until it is active.
inline void ToonActief(QWidget* venster)
{
    // Focus events need an active window, hence the wait of at most a second. Its result is
    // dropped, so the test goes on even when the window did not become active.
    venster->show();
    venster->activateWindow();
    (void)QTest::qWaitForWindowActive(venster, 1000);
    Verwerk();
}

} // namespace halvorin::test

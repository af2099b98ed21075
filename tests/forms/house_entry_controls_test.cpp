// The small house entry controls driven with real keys and clicks: the check box and the memo bound through
// the binding list, the list box, the spin edit, the gradient fill, the gradient panel and the news list.

#include "forms/colour_gradient.h"
#include "forms/form_messages.h"
#include "forms/house_check_box.h"
#include "forms/house_small_controls.h"
#include "forms/scheme_colours.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// Drives small entry controls with simulated keys, clicks and wheel events and checks what reaches
// their variables, their parent and the focus. The fixture swaps in its own binding list and makes
// a recording window the current form, so entries and passed-on keys can be read back.
// Recalculation is off: a test that changes a variable calls AllesNaarScherm itself to show it.
// Focus changes take effect only after Verwerk, while the direction in TabRichting has to be read
// before the next control is entered. The gradient tests compare drawn pixels with computed
// colours.
void Verwerk()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The window of the controls; it counts the entries reported to it as the current form and the keys that
// its children pass on.
class Venster : public QWidget {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_CONTROLBETREDEN)) {
            // The message carries the entered control as a pointer in WParam. The window only
            // compares it later and does not own it.
            betreden.push_back(reinterpret_cast<QWidget*>(static_cast<TVensterBericht*>(e)->WParam()));
            return true;
        }
        return QWidget::event(e);
    }
    // Qt offers a key to the parent when the child ignores it, so a key in this list is one the
    // child did not handle. The base class is not called, and the key stops here.
    void keyPressEvent(QKeyEvent* e) override { toetsen.push_back(e->key()); }
    std::vector<QWidget*> betreden;
    std::vector<int> toetsen;
};

class HouseEntryControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        lijst = std::make_unique<TVarList>();
        // The global list is remembered and put back in TearDown, so bindings from one test do not
        // stay in force for the next.
        vorigeLijst = HuidigeVarList;
        HuidigeVarList = lijst.get();
        // With recalculation off, no cycle can rewrite a control between a key press and its
        // check.
        HerberekenAan = false;
        Gewijzigd = false;
        TabRichting = 0;
        venster = std::make_unique<Venster>();
        venster->resize(300, 260);
        // Controls report their entry to the current form, so without this line betreden would
        // stay empty.
        HuidigForm = venster.get();
    }
    void TearDown() override
    {
        // The bound variables of a test are gone by now: no exit may reach them.
        HuidigeVarList = vorigeLijst;
        venster.reset();
    }
    // Keyboard focus needs an active window, hence the wait of at most one second. Its outcome is
    // ignored, and the focus checks of the tests show whether it worked.
    void Toon()
    {
        venster->show();
        venster->activateWindow();
        (void)QTest::qWaitForWindowActive(venster.get(), 1000);
        Verwerk();
    }

    std::unique_ptr<TVarList> lijst;
    TVarList* vorigeLijst = nullptr;
    std::unique_ptr<Venster> venster;
};

TEST_F(HouseEntryControls, ACheckBoxBoundToJNGivesAnEmptyTextWhenUnchecked)
{
    std::string akkoord = "j";
    auto* box = new THlvCheckBox(QStringLiteral("Akkoord"), venster.get());
    // The default size makes (6, 9) the right click point: near the left edge and halfway down the
    // 18 pixels.
    EXPECT_EQ(box->size(), QSize(100, 18));
    KoppelCheckBox(box, &akkoord);
    Toon();
    AllesNaarScherm();
    EXPECT_TRUE(box->isChecked());

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_FALSE(box->isChecked());
    // The click reaches the variable at once, without leaving the control first.
    EXPECT_EQ(akkoord, "");
    EXPECT_TRUE(Gewijzigd);
    TTypeRec r;
    ASSERT_TRUE(box->HaalWaarde(r));
    EXPECT_EQ(r.Soort, val1KarStr);
    EXPECT_EQ(r.Tekst, "");

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(akkoord, "j");
    // "n" from the variable unchecks; any other text too.
    akkoord = "n";
    AllesNaarScherm();
    EXPECT_FALSE(box->isChecked());
    // A capital J from the variable does not check the box, although typing a capital J does, as
    // the key test shows.
    akkoord = "J";
    AllesNaarScherm();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(HouseEntryControls, ACheckBoxBoundToAnInteger)
{
    std::int32_t aantal = 5;
    auto* box = new THlvCheckBox(QStringLiteral("Aantal"), venster.get());
    KoppelCheckBoxInteger(box, &aantal);
    Toon();
    AllesNaarScherm();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->WaardeSoort(), valInt);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    EXPECT_EQ(aantal, 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 9));
    // Checking again gives 1 and not the earlier 5, because the box remembers only on and off.
    EXPECT_EQ(aantal, 1);
}

TEST_F(HouseEntryControls, CheckBoxKeys)
{
    std::string akkoord = "n";
    auto* box = new THlvCheckBox(QStringLiteral("Akkoord"), venster.get());
    // Created after the box and therefore next in the focus order; Enter has to end up here.
    auto* volgende = new QLineEdit(venster.get());
    volgende->move(0, 40);
    KoppelCheckBox(box, &akkoord);
    Toon();
    AllesNaarScherm();
    box->setFocus();
    Verwerk();
    ASSERT_FALSE(venster->betreden.empty());
    EXPECT_EQ(venster->betreden.back(), box);

    // Each step starts from the state the previous one left, so the order of the table matters:
    // 'x' appears twice to toggle off and on again.
    struct Stap {
        QChar teken;
        bool aan;
    };
    // 'j' and 'J' check, 'n' unchecks, other characters from 33 to 125 toggle, '~' changes nothing; each change
    // reaches the variable at once.
    const Stap stappen[] = {{'j', true}, {'J', true}, {'x', false}, {'x', true}, {'~', true}, {'n', false},
                            {'N', false}, {'1', true}, {'}', false}};
    for (const Stap& s : stappen) {
        SCOPED_TRACE(s.teken.toLatin1());
        QTest::keyClick(box, s.teken.toLatin1());
        EXPECT_EQ(box->isChecked(), s.aan);
        EXPECT_EQ(akkoord, s.aan ? "j" : "");
    }
    // The space bar toggles once, as a click does.
    QTest::keyClick(box, Qt::Key_Space);
    // The last step left the box unchecked, so one toggle gives checked. A second toggle, from key
    // and click handling both, would show up as unchecked.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(akkoord, "j");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(akkoord, "");
    // Checks the box again, so that Delete has something to clear.
    QTest::keyClick(box, 'j');
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_FALSE(box->isChecked());

    // Enter goes to the next control.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(TabRichting, 1);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), volgende);
}

TEST_F(HouseEntryControls, TheReadOnlyLockRemembersEnabledChanges)
{
    auto* box = new THlvCheckBox(QStringLiteral("Akkoord"), venster.get());
    box->ZetAlleenLezen(true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->AlleenLezenSlot());
    box->SetEnabled(true);
    // Under the lock the request is only remembered; it takes effect when the lock is released.
    EXPECT_FALSE(box->isEnabled());
    box->ZetAlleenLezen(false);
    EXPECT_TRUE(box->isEnabled());

    box->ZetAlleenLezen(true);
    box->SetEnabled(false);
    box->ZetAlleenLezen(false);
    // The reverse case: disabled during the lock, the box must not come back enabled when the lock
    // ends.
    EXPECT_FALSE(box->isEnabled());
    box->SetEnabled(true);
    EXPECT_TRUE(box->isEnabled());

    // NegeerAlleenLezen first unlocks, then ignores the lock.
    box->ZetAlleenLezen(true);
    box->SetNegeerAlleenLezen(true);
    EXPECT_TRUE(box->isEnabled());
    box->ZetAlleenLezen(true);
    EXPECT_TRUE(box->isEnabled());
    // The flag makes later lock requests have no effect at all: the box is not marked as locked
    // either.
    EXPECT_FALSE(box->AlleenLezenSlot());

    box->SetStaatOpHlvVlak(true);
    EXPECT_EQ(box->palette().color(QPalette::Window), NaarQColor(KleurAlleenLezen));
}

TEST_F(HouseEntryControls, AMemoLeftWithoutAChangeDoesNotReachTheBinding)
{
    std::string toelichting = "Eerste regel\r\nTweede regel";
    auto* memo = new THlvMemo(venster.get());
    memo->setGeometry(0, 0, 200, 80);
    auto* ander = new QLineEdit(venster.get());
    ander->move(0, 100);
    KoppelMemo(memo, &toelichting);
    Toon();
    AllesNaarScherm();
    // The variable separates lines with CR LF and the control with LF alone; the exit below has to
    // turn them back into CR LF.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Eerste regel\nTweede regel"));

    memo->setFocus();
    Verwerk();
    EXPECT_EQ(TabRichting, 0);
    EXPECT_EQ(venster->betreden.back(), memo);
    // Used as a marker: ControlVerlaten would set it to true, so a value that is still false
    // proves that the exit did not get there.
    VeldVerlatenOk = false;
    ander->setFocus();
    Verwerk();
    EXPECT_FALSE(VeldVerlatenOk) << "the exit reached ControlVerlaten";
    EXPECT_FALSE(Gewijzigd);

    memo->setFocus();
    Verwerk();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    // Inside the memo Enter starts a new line, while Tab leaves the control and triggers the exit.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Derde"));
    QTest::keyClick(memo, Qt::Key_Tab);
    Verwerk();
    EXPECT_TRUE(VeldVerlatenOk);
    EXPECT_EQ(QApplication::focusWidget(), ander);
    EXPECT_EQ(toelichting, "Eerste regel\r\nTweede regel\r\nDerde");
    EXPECT_TRUE(Gewijzigd);

    // Left again without a change: nothing reaches the binding.
    VeldVerlatenOk = false;
    memo->setFocus();
    Verwerk();
    // The exit is called directly. The earlier typing must no longer count as a change after the
    // memo has been entered again.
    memo->VerlaatControl();
    EXPECT_FALSE(VeldVerlatenOk);
    TTypeRec r;
    memo->setPlainText(QString(300, QLatin1Char('a')));
    ASSERT_TRUE(memo->HaalWaarde(r));
    EXPECT_EQ(r.Soort, valTekst);
    // The record's text holds at most 255 characters, so HaalWaarde cuts the 300 down.
    EXPECT_EQ(r.Tekst.size(), 255u);
}

TEST_F(HouseEntryControls, ListBoxPassesPageKeysToItsParentAndTakesEnterAsDoubleClick)
{
    auto* lijstBox = new THlvListBox(venster.get());
    lijstBox->addItems({QStringLiteral("Een"), QStringLiteral("Twee"), QStringLiteral("Drie")});
    int dubbel = 0;
    lijstBox->OnDblClick = [&] { ++dubbel; };
    Toon();
    lijstBox->setFocus();
    Verwerk();
    // No row was chosen beforehand; row 0 is current once the list has the focus.
    EXPECT_EQ(lijstBox->currentRow(), 0);
    EXPECT_EQ(venster->betreden.back(), lijstBox);

    QTest::keyClick(lijstBox, Qt::Key_PageDown);
    QTest::keyClick(lijstBox, Qt::Key_PageUp);
    QTest::keyClick(lijstBox, '!');
    const std::vector<int> verwacht{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Exclam};
    EXPECT_EQ(venster->toetsen, verwacht);
    // The page keys went to the window, so they must not also move the selection.
    EXPECT_EQ(lijstBox->currentRow(), 0);

    QTest::keyClick(lijstBox, Qt::Key_Down);
    EXPECT_EQ(lijstBox->currentRow(), 1);
    QTest::keyClick(lijstBox, Qt::Key_Return);
    EXPECT_EQ(dubbel, 1);
    // Still the three keys from before: the list handled Down and Enter itself.
    EXPECT_EQ(venster->toetsen.size(), 3u);
}

TEST_F(HouseEntryControls, SpinEditEmptyTextAndKeys)
{
    // The creation order puts one field before the spin edit and one after it, so both directions
    // have a target.
    auto* vorige = new QLineEdit(venster.get());
    auto* spin = new THlvSpinEdit(venster.get());
    auto* volgende = new QLineEdit(venster.get());
    spin->move(0, 40);
    volgende->move(0, 80);
    spin->setRange(3, 10);
    spin->setValue(7);
    Toon();
    spin->setFocus();
    Verwerk();

    QTest::keyClick(spin, Qt::Key_Right);
    // Right and Left change the value by one instead of moving the cursor in the text.
    EXPECT_EQ(spin->value(), 8);
    QTest::keyClick(spin, Qt::Key_Left);
    QTest::keyClick(spin, Qt::Key_Left);
    EXPECT_EQ(spin->value(), 6);

    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Backspace);
    // An emptied field counts as the minimum of the range, which is 3 here, and not as 0 or the
    // previous 6.
    EXPECT_EQ(spin->value(), 3);

    QTest::keyClick(spin, Qt::Key_Up);
    // Up steps the focus back instead of raising the value.
    EXPECT_EQ(TabRichting, 2);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), vorige);
    for (Qt::Key toets : {Qt::Key_Return, Qt::Key_Down}) {
        spin->setFocus();
        Verwerk();
        // Cleared first, so that the 1 below has to come from this key press.
        TabRichting = 0;
        QTest::keyClick(spin, toets);
        EXPECT_EQ(TabRichting, 1);
        Verwerk();
        EXPECT_EQ(QApplication::focusWidget(), volgende);
    }
    // The arrows and Enter have moved the focus only; the value is still 3.
    EXPECT_EQ(spin->value(), 3);
}

TEST_F(HouseEntryControls, TheGradientRunsRowByRowBelowTheTopRow)
{
    // A green that the grey and red-to-blue ramps cannot produce, so an untouched pixel is
    // recognised with certainty.
    const QRgb merk = qRgb(0, 200, 0);
    QImage beeld(4, 8, QImage::Format_RGB32);
    beeld.fill(merk);
    {
        QPainter p(&beeld);
        TekenKleurverloop(p, QRect(0, 0, 4, 5), clWhite, clBlack);
    }
    // Row i of 1..5 has 255 - MulDiv(i, 255, 5); row 0 and the rows below 5 are not drawn.
    EXPECT_EQ(beeld.pixel(0, 0), merk);
    // For example row 2: MulDiv(2, 255, 5) is 102, and 255 - 102 gives 153.
    const int grijs[] = {204, 153, 102, 51, 0};
    for (int i = 1; i <= 5; ++i)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "row " << i << " x " << x);
            EXPECT_EQ(beeld.pixel(x, i), qRgb(grijs[i - 1], grijs[i - 1], grijs[i - 1]));
        }
    EXPECT_EQ(beeld.pixel(0, 6), merk);

    // One pixel high: one row, in the bottom colour.
    beeld.fill(merk);
    {
        QPainter p(&beeld);
        TekenKleurverloop(p, QRect(0, 2, 4, 1), RGBKleur(255, 0, 0), RGBKleur(0, 0, 255));
        // A height of 0 draws nothing, so row 7 has to keep the marker colour as well.
        TekenKleurverloop(p, QRect(0, 6, 4, 0), clWhite, clBlack);
    }
    // The rectangle starts at row 2, but drawing begins one row below its top, so only row 3
    // changes.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(beeld.pixel(1, y), y == 3 ? qRgb(0, 0, 255) : merk) << "row " << y;
}

TEST_F(HouseEntryControls, TheGradientPanelMixesItsColours)
{
    auto* paneel = new THlvPanel(venster.get());
    paneel->setGeometry(0, 0, 60, 40);
    // Without a bevel no edge lines cover the rows that are sampled.
    paneel->BevelOuter = bvNone;
    paneel->SetColorHigh(RGBKleur(200, 100, 50));
    // Setting the high colour also changes the panel's own colour, to a mix of that colour with
    // middle grey.
    EXPECT_EQ(paneel->Color(), MengKleuren(RGBKleur(200, 100, 50), RGBKleur(128, 128, 128)));
    paneel->SetColorLow(RGBKleur(0, 0, 0));
    paneel->SetGradient(true);
    // The panel is 40 high, so red falls by 5 per row: 195 in row 1 and 5 in row 39.
    const QImage beeld = paneel->grab().toImage();
    // The top row is the panel's background, the rows below run towards the low colour.
    EXPECT_EQ(beeld.pixel(5, 1), qRgb(200 - MulDiv(1, 200, 40), 100 - MulDiv(1, 100, 40), 50 - MulDiv(1, 50, 40)));
    EXPECT_EQ(beeld.pixel(5, 39), qRgb(200 - MulDiv(39, 200, 40), 100 - MulDiv(39, 100, 40), 50 - MulDiv(39, 50, 40)));
}

TEST_F(HouseEntryControls, TheNewsListStepsOneItemPerWheelNotch)
{
    struct Geval {
        int delta;
        int stap;
    };
    // Only 1 to 255 steps up in these cases; 256 and 65535 step down just as the negative values
    // do. The size of the delta never gives more than one row.
    const Geval gevallen[] = {{120, -1}, {255, -1}, {1, -1}, {256, 1}, {-120, 1}, {-1, 1}, {65535, 1}};
    for (const Geval& g : gevallen)
        EXPECT_EQ(THlvNieuwsLijst::WielStap(g.delta), g.stap) << g.delta;

    auto* nieuws = new THlvNieuwsLijst(venster.get());
    for (int i = 0; i < 4; ++i)
        nieuws->addItem(QStringLiteral("Bericht %1").arg(i));
    nieuws->setCurrentRow(1);
    Toon();
    const auto wiel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), nieuws->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent to the viewport, because that is the widget inside a Qt scroll area that receives
        // the wheel.
        QApplication::sendEvent(nieuws->viewport(), &e);
    };
    wiel(120);
    EXPECT_EQ(nieuws->currentRow(), 0);
    wiel(120);
    // A step up from the first row stays there and does not wrap to the last.
    EXPECT_EQ(nieuws->currentRow(), 0);
    for (int i = 0; i < 5; ++i)
        wiel(-120);
    // Five steps down from row 0 would pass the end, but with four items the list stops at row 3.
    EXPECT_EQ(nieuws->currentRow(), 3);
}

} // namespace
} // namespace halvorin::test

// The typed combo box driven with real keys under the offscreen platform.

#include "forms/combo_box.h"
#include "forms/form_control_utilities.h"
#include "forms/variable_binding.h"
#include "test_form.h"
#include "value_record.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvorin::test {
namespace {

// A window with an entry before and after the combo; it records the keys that reach it.
class ComboVenster : public QWidget {
public:
    // The entries are created in the order voor, combo, na. Qt's default tab order follows that
    // order of creation, and the tests of Tab, Down, Up and Enter depend on it.
    ComboVenster()
    {
        auto* kolom = new QVBoxLayout(this);
        voor = new QLineEdit(this);
        combo = new THlvComboBox(this);
        // The name returns in the error text that AWrongKindNamesTheCombo compares.
        combo->setObjectName(QStringLiteral("cbAkkoord"));
        na = new QLineEdit(this);
        kolom->addWidget(voor);
        kolom->addWidget(combo);
        kolom->addWidget(na);
        resize(260, 110);
    }
    QLineEdit* voor;
    THlvComboBox* combo;
    QLineEdit* na;
    std::vector<int> toetsen;

protected:
    // Qt offers a key to the parent when the child with the focus ignores it, so a key recorded
    // here is one that the combo let through.
    void keyPressEvent(QKeyEvent* toets) override { toetsen.push_back(toets->key()); }
};

// Gives a test a window with a fresh combo, a clock that it moves by hand, and counters for beeps
// and changes. The window is not shown until Focus or ToonActief is called, so tests of plain
// values can do without.
class ComboBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Klok and Piep are static and so serve the local combos in the tests too: a beep from one
        // of those also lands in `piepen`. OnChange belongs to one combo, so `wijzigingen` counts
        // the changes of the fixture's combo alone.
        THlvComboBox::Klok = [this] { return nu; };
        THlvComboBox::Piep = [this] { ++piepen; };
        TabRichting = 0;
        venster = std::make_unique<ComboVenster>();
        combo = venster->combo;
        combo->OnChange = [this] { ++wijzigingen; };
    }
    void TearDown() override
    {
        // An open list is a window of its own, so it is closed before the combo behind it is
        // destroyed.
        if (combo->view()->isVisible())
            combo->hidePopup();
        venster.reset();
    }
    // Ja is index 0 and Nee index 1, the numbers that the tests compare with.
    void JaNee()
    {
        combo->addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
        combo->SetHetType(valJN);
    }
    void Focus()
    {
        // A widget gets the keyboard focus only in an active window, so the window is shown and
        // activated first.
        ToonActief(venster.get());
        combo->setFocus(Qt::TabFocusReason);
        Verwerk();
    }

    // In milliseconds: the three seconds of the type-ahead are 3000 here.
    std::int64_t nu = 100000;
    int piepen = 0;
    int wijzigingen = 0;
    std::unique_ptr<ComboVenster> venster;
    THlvComboBox* combo = nullptr;
};

TEST_F(ComboBox, PropertyRulesCorrectSilently)
{
    // This kind forces a choose-only list with a choice and without case sensitivity. The setters
    // below try to undo that and are ignored without an error.
    combo->SetHetType(valPosInt);
    EXPECT_TRUE(combo->AlleenLezen());
    EXPECT_TRUE(combo->MustBeSelected());
    combo->SetAlleenLezen(false);
    combo->SetMustBeSelected(false);
    combo->SetCaseSensitive(true);
    EXPECT_TRUE(combo->AlleenLezen());
    EXPECT_TRUE(combo->MustBeSelected());
    EXPECT_FALSE(combo->CaseSensitive());
    combo->SetHetType(valDatum);   // not a combo kind: the kind stays
    EXPECT_EQ(combo->HetType(), valPosInt);

    // A combo whose kind has not been set accepts both settings, which shows that the refusals
    // above come from the kind.
    THlvComboBox tekst;
    tekst.SetCaseSensitive(true);
    tekst.SetAlleenLezen(false);
    EXPECT_TRUE(tekst.CaseSensitive());
    EXPECT_TRUE(tekst.isEditable());
    tekst.SetHetType(val1KarStr);
    // Changing to a one-character kind switches case sensitivity off again, although it was set
    // explicitly before.
    EXPECT_FALSE(tekst.CaseSensitive());
}

TEST_F(ComboBox, ValuesInAndOut)
{
    // One case: the kind of the combo, whether free text is allowed, the record put in, and then
    // the index, the shown text and the record expected back.
    struct Geval {
        TvalType soort;
        bool vrij;
        TTypeRec in;
        int index;
        QString tekst;
        std::string uit;
        int uitGeheel;
    };
    // What comes back follows the kind of the combo. The one-character kinds give the first letter
    // in lower case, so "nee hoor" selects Nee and returns "n"; the number kinds give the index; a
    // text gives the item as it is spelled in the list, so "NEE" returns "Nee".
    const std::vector<Geval> gevallen = {
        {valJN, false, Rec(val1KarStr, "n"), 1, QStringLiteral("Nee"), "n", 0},
        {valJN, false, Rec(valJN, "J"), 0, QStringLiteral("Ja"), "j", 0},
        {valJN, false, Rec(val1KarStr, "x"), -1, QString(), "", 0},
        {val1KarStr, false, Rec(val1KarStr, "nee hoor"), 1, QStringLiteral("Nee"), "n", 0},
        {valPosInt, false, Rec(valInt, "", -1), 0, QStringLiteral("Ja"), "", 0},   // MustBeSelected forced
        {valPosInt, false, Rec(valInt, "", 7), 0, QStringLiteral("Ja"), "", 0},    // out of range: -1, then 0
        {valInt, false, Rec(valInt, "", 1), 1, QStringLiteral("Nee"), "", 1},
        {valInt, false, Rec(valInt, "", -1), -1, QString(), "", -1},
        {valTekst, false, Rec(valTekst, "NEE"), 1, QStringLiteral("Nee"), "Nee", 0},
        {valTekst, true, Rec(valTekst, "Utrecht"), -1, QStringLiteral("Utrecht"), "Utrecht", 0},
        {valTekstMetAcc, true, Rec(valTekst, " ja "), -1, QStringLiteral(" ja "), "ja", 0},   // no trimming
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.in.Tekst + "/" + std::to_string(g.in.Geheel) + " kind " + std::to_string(g.soort));
        THlvComboBox c;
        c.addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
        // The kind is set before the other properties because it can force them.
        c.SetHetType(g.soort);
        c.SetAlleenLezen(!g.vrij);
        c.SetWaarde(g.in);
        EXPECT_EQ(c.currentIndex(), g.index);
        EXPECT_EQ(c.currentText(), g.tekst);
        const TTypeRec uit = c.GetWaarde();
        // The record that comes back has the kind of the combo, not that of the record put in: a
        // val1KarStr put into a valJN combo returns as valJN.
        EXPECT_EQ(uit.Soort, g.soort);
        EXPECT_EQ(uit.Tekst, g.uit);
        EXPECT_EQ(uit.Geheel, g.uitGeheel);
    }
}

TEST_F(ComboBox, CaseSensitiveMatchingAndTheLastMatchWins)
{
    combo->addItems({QStringLiteral("Amsterdam"), QStringLiteral("amsterdam"), QStringLiteral("Rotterdam")});
    // Without case sensitivity both items 0 and 1 match this text.
    combo->SetWaarde(Rec(valTekst, "AMSTERDAM"));
    EXPECT_EQ(combo->currentIndex(), 1);   // searched from the end
    combo->SetCaseSensitive(true);
    combo->SetWaarde(Rec(valTekst, "Amsterdam"));
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->SetWaarde(Rec(valTekst, "AMSTERDAM"));
    // A text that matches nothing clears the choice; the earlier index 0 does not linger.
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(ComboBox, AWrongKindNamesTheCombo)
{
    // Pairs of the kind of the combo and the kind of the record that does not fit it.
    const std::vector<std::pair<TvalType, TvalType>> fout = {
        {valTekst, valInt}, {valPosInt, valTekst}, {valJN, valDatum}, {valTekst, valExt}};
    for (const auto& [soort, recSoort] : fout) {
        SCOPED_TRACE(std::to_string(soort) + " <- " + std::to_string(recSoort));
        combo->SetHetType(soort);
        try {
            combo->SetWaarde(Rec(recSoort, "x"));
            // ADD_FAILURE lets the loop go on, so one run reports each pair that raised no error.
            ADD_FAILURE() << "no error";
        } catch (const EvalError& e) {
            EXPECT_STREQ(e.what(), "Verkeerd validatietype in SetWaarde bij cbAkkoord");
        }
    }
}

TEST_F(ComboBox, TypeAheadWithinThreeSeconds)
{
    JaNee();
    Focus();
    QTest::keyClick(combo, Qt::Key_N);
    // One second later the letter still joins the search text, which becomes "ne".
    nu += 1000;
    QTest::keyClick(combo, Qt::Key_E);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Nee"));
    // The buffer holds the search form of the keys, in lower case.
    EXPECT_EQ(THlvComboBox::TypeBuffer, "ne");
    EXPECT_EQ(piepen, 0);
    EXPECT_TRUE(combo->view()->isVisible());   // the list drops down
    EXPECT_GE(wijzigingen, 2);

    nu += 1000;
    QTest::keyClick(combo, Qt::Key_X);   // "nex": sorts after every item
    // Past the end of the list the choice stays on the last item, and the beep tells that nothing
    // matched.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(piepen, 1);

    // The keys came at 100000, 101000 and 102000, so this one comes at 105000. A pause of exactly
    // 3000 since the last key is enough to start anew.
    nu += 3000;   // the buffer starts again
    QTest::keyClick(combo, Qt::Key_J);
    EXPECT_EQ(THlvComboBox::TypeBuffer, "j");
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ja"));

    // A search text between the items: the first item that sorts after it, with a beep.
    nu += 5000;
    QTest::keyClick(combo, Qt::Key_K);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Nee"));
    EXPECT_EQ(piepen, 2);

    // Keys typed into the open list reach the same search.
    ASSERT_TRUE(combo->view()->isVisible());
    nu += 5000;
    // Sent to the list itself, because an open list receives the keys in place of the combo.
    QTest::keyClick(combo->view(), Qt::Key_J);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ja"));
}

// The type-ahead compares in the search form (ZoekVorm): a plain letter finds an accented item and an accented
// letter a plain one, whatever the case.
TEST_F(ComboBox, TypeAheadFoldsAccentsAndCase)
{
    combo->addItems({QStringLiteral("Alfa"), QStringLiteral("\u00C9mile"), QStringLiteral("Zeta")});
    Focus();
    struct Geval {
        QString getypt;
        QString gekozen;
    };
    // The second case has two letters, so it also shows that an accented letter is stored in a
    // form that the next letter can extend.
    for (const Geval& g : {Geval{QStringLiteral("e"), QStringLiteral("\u00C9mile")},
                           Geval{QStringLiteral("\u00E9m"), QStringLiteral("\u00C9mile")},
                           Geval{QStringLiteral("Z"), QStringLiteral("Zeta")},
                           Geval{QStringLiteral("\u00E0"), QStringLiteral("Alfa")}}) {
        SCOPED_TRACE(g.getypt.toStdString());
        nu += 5000;   // a new search
        // The key code is unknown on purpose and the letter travels as the text of the event, so
        // the search has to work from the text.
        for (const QChar c : g.getypt)
            QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_EQ(combo->currentText(), g.gekozen);
    }
}

TEST_F(ComboBox, TheTypeBufferHoldsTenCharacters)
{
    // The first item is longer than the buffer, so ten times "a" is still the beginning of an
    // item.
    combo->addItems({QStringLiteral("aaaaaaaaaaaa"), QStringLiteral("ab")});
    Focus();
    QTest::keyClicks(combo, QStringLiteral("aaaaaaaaaa"));
    EXPECT_EQ(THlvComboBox::TypeBuffer, "aaaaaaaaaa");
    // The clock has not moved since the first key, so it is the length and not the pause that
    // restarts the buffer.
    QTest::keyClick(combo, Qt::Key_B);   // an 11th character restarts the buffer
    EXPECT_EQ(THlvComboBox::TypeBuffer, "b");
}

TEST_F(ComboBox, HistoryPutsATypedTextFirstOnce)
{
    combo->addItems({QStringLiteral("Rotterdam"), QStringLiteral("Utrecht")});
    // Typing a text of one's own needs a combo that is not choose-only, and keeping it needs the
    // switch on the next line.
    combo->SetAlleenLezen(false);
    combo->SetGeschiedenisOpslaan(true);
    Focus();
    // The first typed letter has to replace the current text instead of being added to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("Amsterdam"));
    // Leaving the combo is what stores the text: it becomes item 0 and the current choice.
    QTest::keyClick(combo, Qt::Key_Tab);
    Verwerk();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Amsterdam"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), venster->na);
    // 1 stands for moving forward and 2 for moving back, as the navigation test shows for Tab,
    // Down and Enter against Shift+Tab and Up.
    EXPECT_EQ(TabRichting, 1);

    combo->setFocus(Qt::TabFocusReason);
    Verwerk();
    venster->na->setFocus(Qt::TabFocusReason);
    Verwerk();
    // The text is in the list already, so a second visit does not add it again.
    EXPECT_EQ(combo->count(), 3);

    // Without the switch nothing is kept.
    combo->SetGeschiedenisOpslaan(false);
    combo->setEditText(QStringLiteral("Den Haag"));
    // Called directly, without a change of focus, which shows that the method looks at the switch
    // itself.
    combo->BewaarGeschiedenis();
    EXPECT_EQ(combo->count(), 3);
}

TEST_F(ComboBox, ReleasingDeleteClearsAChooseOnlyChoice)
{
    JaNee();
    combo->SetWaarde(Rec(valJN, "n"));
    Focus();
    // Filled by hand to show that Delete empties the search text along with the choice; otherwise
    // the next letter would extend an old search.
    THlvComboBox::TypeBuffer = "n";
    // keyClick sends a press and a release, and the choice is cleared on the release.
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(THlvComboBox::TypeBuffer, "");
    EXPECT_EQ(combo->GetWaarde().Tekst, "");

    combo->SetMustBeSelected(true);
    combo->SetWaarde(Rec(valJN, "n"));
    QTest::keyClick(combo, Qt::Key_Delete);
    // A combo that must have a choice keeps it: Delete leaves Nee selected.
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(ComboBox, NavigationKeys)
{
    JaNee();
    Focus();
    // In a closed combo Down and Up move between the fields and leave the choice alone.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), venster->na);
    EXPECT_EQ(TabRichting, 1);
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), venster->voor);
    EXPECT_EQ(TabRichting, 2);
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), venster->voor);
    EXPECT_EQ(TabRichting, 2);
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), venster->na);
    EXPECT_EQ(TabRichting, 1);

    combo->setFocus(Qt::TabFocusReason);
    combo->SetWaarde(Rec(valJN, "j"));
    // Emptied so that the comparison below sees just the two page keys.
    venster->toetsen.clear();
    QTest::keyClick(combo, Qt::Key_PageDown);
    QTest::keyClick(combo, Qt::Key_PageUp);
    EXPECT_EQ(venster->toetsen, (std::vector<int>{Qt::Key_PageDown, Qt::Key_PageUp}));
    EXPECT_EQ(combo->currentIndex(), 0);   // the combo itself ignores them

    QTest::keyClick(combo, Qt::Key_Left);
    QTest::keyClick(combo, Qt::Key_Right);
    // One beep for Left and one for Right. In a choose-only combo they have no caret to move, and
    // the choice stays as it was.
    EXPECT_EQ(piepen, 2);
    EXPECT_EQ(combo->currentIndex(), 0);

    // Enter in the open list keeps the row the arrows reached and leaves like Tab.
    combo->setFocus(Qt::TabFocusReason);
    combo->showPopup();
    // With the list open, Down goes to the list and moves through its rows instead of leaving the
    // field.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), venster->na);
    combo->setFocus(Qt::TabFocusReason);
    // Back to Ja after the list had moved the choice to Nee.
    combo->SetWaarde(Rec(valJN, "j"));

    // Shift+Down on release opens the list, and again closes it.
    QTest::keyClick(combo, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_FALSE(combo->view()->isVisible());

    // A free-text combo lets Left and Right move the caret.
    THlvComboBox vrij(venster.get());
    vrij.SetAlleenLezen(false);
    vrij.setEditText(QStringLiteral("abc"));
    QTest::keyClick(&vrij, Qt::Key_Left);
    // Still the two beeps of the choose-only combo: the free-text combo added none.
    EXPECT_EQ(piepen, 2);
}

TEST_F(ComboBox, PopupMenuEnablingAndUndo)
{
    JaNee();
    combo->SetWaarde(Rec(valJN, "j"));
    Focus();
    // PasMenuAan brings the actions up to date with the state of the combo, so it has to run
    // before their flags are read.
    combo->PasMenuAan();
    EXPECT_FALSE(combo->OngedaanActie()->isEnabled());
    EXPECT_TRUE(combo->KopieerActie()->isEnabled());
    // Cut and Paste change a text, so a choose-only combo hides them; Copy remains.
    EXPECT_FALSE(combo->PlakActie()->isVisible());
    EXPECT_FALSE(combo->KnipActie()->isVisible());

    QTest::keyClick(combo, Qt::Key_N);
    // The letter opened the list as well as changing the choice.
    combo->hidePopup();
    combo->PasMenuAan();
    EXPECT_TRUE(combo->OngedaanActie()->isEnabled());
    const int voor = wijzigingen;
    combo->OngedaanActie()->trigger();
    // Undo goes back to the choice with which the combo was entered, here Ja.
    EXPECT_EQ(combo->currentIndex(), 0);
    // Undoing is a change like another and is reported once through OnChange.
    EXPECT_EQ(wijzigingen, voor + 1);

    // With MustBeSelected an entry without a choice gives nothing to go back to.
    combo->SetMustBeSelected(true);
    combo->setCurrentIndex(-1);
    // Leaving and entering again makes the empty state the one that undo would return to, and only
    // then is a choice made.
    venster->na->setFocus();
    combo->setFocus(Qt::TabFocusReason);
    combo->setCurrentIndex(1);
    combo->PasMenuAan();
    EXPECT_FALSE(combo->OngedaanActie()->isEnabled());

    // A free-text combo: paste and cut, undo follows the changed flag.
    THlvComboBox vrij(venster.get());
    vrij.SetAlleenLezen(false);
    vrij.setEditText(QStringLiteral("Leiden"));
    // Paste is enabled here with a text on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("Delft"));
    vrij.PasMenuAan();
    EXPECT_TRUE(vrij.PlakActie()->isVisible());
    EXPECT_TRUE(vrij.PlakActie()->isEnabled());
    // Nothing is selected yet, so there is nothing to cut.
    EXPECT_FALSE(vrij.KnipActie()->isEnabled());
    // A text set by the program does not count as a change by the user.
    EXPECT_FALSE(vrij.OngedaanActie()->isEnabled());
    vrij.lineEdit()->selectAll();
    vrij.PasMenuAan();
    EXPECT_TRUE(vrij.KnipActie()->isEnabled());
    vrij.KnipActie()->trigger();
    EXPECT_EQ(vrij.currentText(), QString());
    // The cut text has taken the place of "Delft", which is why the paste below brings back
    // "Leiden".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Leiden"));
    vrij.PlakActie()->trigger();
    EXPECT_EQ(vrij.currentText(), QStringLiteral("Leiden"));
    // A key typed into the line edit sets the changed flag, and that makes undo available.
    QTest::keyClick(vrij.lineEdit(), Qt::Key_A);
    vrij.PasMenuAan();
    EXPECT_TRUE(vrij.OngedaanActie()->isEnabled());
}

TEST_F(ComboBox, TheReadOnlyLockKeepsTheWantedEnabledState)
{
    // Disabled before the lock, to show that releasing the lock restores this state instead of
    // simply enabling the combo.
    combo->ZetEnabled(false);
    combo->AlleenLezenSlot(true);
    combo->ZetEnabled(true);   // ignored while locked
    EXPECT_FALSE(combo->isEnabled());
    combo->AlleenLezenSlot(false);
    EXPECT_FALSE(combo->isEnabled());
    // Once the lock is gone the call counts again, so the walk below starts from an enabled combo
    // and has to give that state back.
    combo->ZetEnabled(true);
    combo->ZetAlleenLezen(true);   // the framework's walk
    EXPECT_FALSE(combo->isEnabled());
    combo->ZetAlleenLezen(false);
    EXPECT_TRUE(combo->isEnabled());

    combo->AlleenLezenSlot(true);
    combo->SetNegeerAlleenLezen(true);   // releases the lock first
    EXPECT_TRUE(combo->isEnabled());
    combo->AlleenLezenSlot(true);
    // A combo that ignores the lock stays usable when it is locked again.
    EXPECT_TRUE(combo->isEnabled());
}

TEST_F(ComboBox, TheMouseIsMovedOutOfTheOpeningList)
{
    JaNee();
    ToonActief(venster.get());
    const QPoint lb = combo->mapToGlobal(QPoint(0, 0));
    // The mouse is sent to a point on the combo itself, ten pixels in from its right edge and
    // halfway down, clear of the list that opens below.
    const QPoint doel(lb.x() + combo->width() - 10, lb.y() + combo->height() / 2);
    EXPECT_EQ(combo->MuisWegPunt(lb + QPoint(5, 5)), doel);
    EXPECT_EQ(combo->MuisWegPunt(lb + QPoint(5, combo->height() + 40)),
              doel); // under it, where the list goes
    // One pixel left of the combo is outside the area, so there is nowhere to move the mouse and
    // it stays where it is.
    EXPECT_EQ(combo->MuisWegPunt(lb + QPoint(-1, 5)), std::nullopt);
    // 1600 pixels under the combo is beyond the reach of the list.
    EXPECT_EQ(combo->MuisWegPunt(lb + QPoint(5, combo->height() + 8 * 200)), std::nullopt);
}

TEST_F(ComboBox, BoundThroughTheBindingList)
{
    StartFormsEenheid();
    // The test binds into a list of its own, so that the shared list is not touched; the old
    // pointer is kept to be put back.
    TVarList lijst;
    TVarList* oud = HuidigeVarList;
    HuidigeVarList = &lijst;
    std::int32_t keuze = -1;
    std::string tekst = "Delft";
    combo->addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
    combo->SetHetType(valPosInt);
    THlvComboBox vrij(venster.get());
    vrij.SetHetType(valTekstMetAcc);
    vrij.SetAlleenLezen(false);
    // Each combo has its kind before it is bound, and the kind fits the variable: an index for an
    // integer, a text for a string.
    KoppelComboBoxInteger(combo, &keuze);
    KoppelComboBox(&vrij, &tekst);
    AllesNaarScherm();
    // The variable holds -1, but a valPosInt combo must have a choice, so the first item is shown.
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(vrij.currentText(), QStringLiteral("Delft"));

    Focus();
    QTest::keyClick(combo, Qt::Key_N);
    combo->hidePopup();   // the list closes: the value moves into its variable
    EXPECT_EQ(keuze, 1);
    // `lijst` ends with this test, so the global pointer must not keep pointing at it.
    HuidigeVarList = oud;
}

TEST_F(ComboBox, Screenshot)
{
    JaNee();
    combo->SetWaarde(Rec(valJN, "n"));
    venster->voor->setText(QStringLiteral("Vennootschap"));
    // The window has to be shown before it is grabbed, so that the picture has its final layout.
    ToonActief(venster.get());
    const QPixmap beeld = venster->grab();
    ASSERT_FALSE(beeld.isNull());
    EXPECT_TRUE(
        beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("combo.png"))));
}

} // namespace
} // namespace halvorin::test

// The radio group with character codes, driven with real keys and clicks under the offscreen platform.

#include "forms/combo_box.h"
#include "forms/form_control_utilities.h"
#include "forms/form_messages.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/house_base.h"
#include "test_form.h"
#include "value_record.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// A window with an entry, the group and a second entry, placed by hand (the group sizes itself).
class RadioVenster : public QWidget {
public:
    // The window is the Qt parent of all three controls and deletes them with itself, so the raw
    // pointers below are valid for as long as the window lives.
    RadioVenster()
    {
        voor = new QLineEdit(this);
        voor->setGeometry(5, 5, 150, 22);
        groep = new THlvRadioGroup(this);
        groep->setObjectName(QStringLiteral("rgAangifte"));
        groep->setGeometry(5, 35, 200, 24);
        na = new QLineEdit(this);
        na->setGeometry(5, 70, 150, 22);
        // The two calls chain into the order voor, groep, na. UpAndDownLeaveTheGroup depends on
        // it: forward from the group must land on na and backward on voor.
        setTabOrder(voor, groep);
        setTabOrder(groep, na);
        resize(260, 100);
    }
    QLineEdit* voor;
    THlvRadioGroup* groep;
    QLineEdit* na;
};

class RadioGroup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TabRichting is shared by the whole program, so a value left by an earlier test could
        // otherwise pass for the result of this one.
        TabRichting = 0;
        venster = std::make_unique<RadioVenster>();
        groep = venster->groep;
        groep->OnDataModify = [this] { ++meldingen; };
    }
    void Toon() { ToonActief(venster.get()); }

    // Counts the calls of OnDataModify. It is declared before venster and so outlives the group
    // whose callback writes to it.
    int meldingen = 0;
    std::unique_ptr<RadioVenster> venster;
    THlvRadioGroup* groep = nullptr;
};

TEST_F(RadioGroup, ItemCharactersAndPresets)
{
    EXPECT_EQ(THlvRadioGroup::ItemTeken("Ja"), 'j');
    EXPECT_EQ(THlvRadioGroup::ItemTeken("Geen &Opgave"), 'o');
    EXPECT_EQ(THlvRadioGroup::ItemTeken("\xC9\xE9n"), '\xC9');   // only A to Z are lowered
    EXPECT_EQ(THlvRadioGroup::ItemTeken("1e keer"), '1');

    const std::vector<std::pair<std::string, std::string>> presets = {
        {"JaNee", "jn"}, {"NeeJa", "nj"}, {"ManVrouw", "mv"}};
    for (const auto& [naam, tekens] : presets) {
        SCOPED_TRACE(naam);
        // ASSERT rather than EXPECT, here and on the count, because TekenVan(0) and TekenVan(1)
        // need two buttons to ask about. Each preset replaces the one before: the count stays 2
        // and does not grow to 4 and 6.
        ASSERT_TRUE(groep->SetSoortgroep(naam));
        ASSERT_EQ(groep->AantalKnoppen(), 2);
        EXPECT_EQ(std::string({groep->TekenVan(0), groep->TekenVan(1)}), tekens);
        EXPECT_EQ(groep->EnabledChars(), tekens);
        EXPECT_EQ(groep->width(), 120);
    }
    // An unknown name is refused with false and leaves the two buttons of the last preset,
    // ManVrouw, in place, as the count below shows.
    EXPECT_FALSE(groep->SetSoortgroep("Misschien"));
    groep->SetSoortgroep(sgGeen);   // changes nothing else
    EXPECT_EQ(groep->AantalKnoppen(), 2);
}

TEST_F(RadioGroup, ASeventeenthItemIsRefusedByName)
{
    std::vector<std::string> items;
    // k runs from 0 to 15 and gives "A-keuze" to "P-keuze", so the limit is reached exactly and
    // "Q-keuze" is the seventeenth item with a character of its own.
    for (int k = 0; k < 16; ++k)
        items.push_back(std::string(1, static_cast<char>('A' + k)) + "-keuze");
    groep->SetItems(items);
    EXPECT_EQ(groep->AantalKnoppen(), 16);
    try {
        groep->VoegItemToe("Q-keuze");
        ADD_FAILURE() << "no error";
    } catch (const EHlvFouten& e) {
        // The message contains the object name given in the RadioVenster constructor; renaming the
        // group there breaks this text.
        EXPECT_STREQ(e.what(), "Radiogroep rgAangifte heeft meer dan 16 keuzes.");
    }
    // The refusal comes before anything is added: the sixteen items are still there after the
    // exception.
    EXPECT_EQ(groep->AantalKnoppen(), 16);
}

TEST_F(RadioGroup, BoundToAOneCharacterText)
{
    groep->SetSoortgroep(sgJaNee);
    std::string antwoord = "n";
    // The binding works through the address of the string and takes over its present value at
    // once: "n" is the second character of "jn", hence index 1.
    groep->KoppelTekst(&antwoord);
    EXPECT_EQ(groep->ItemIndex(), 1);
    Toon();
    QTest::mouseClick(groep->Knop(0), Qt::LeftButton);
    EXPECT_EQ(antwoord, "j");
    EXPECT_EQ(groep->ItemIndex(), 0);
    EXPECT_TRUE(groep->Knop(0)->isChecked());
    EXPECT_FALSE(groep->Knop(1)->isChecked());
    QTest::mouseClick(groep->Knop(0), Qt::LeftButton);   // a click on the chosen item keeps it
    EXPECT_TRUE(groep->Knop(0)->isChecked());
    groep->OntkoppelTekst();
    // With the binding still in place this would have written "n"; that antwoord keeps "j" proves
    // that the group let go of it.
    groep->SetItemIndex(1);
    EXPECT_EQ(antwoord, "j");
}

TEST_F(RadioGroup, BoundThroughTheBindingList)
{
    StartFormsEenheid();
    TVarList lijst;
    TVarList* oud = HuidigeVarList;
    // The current list is a program-wide pointer. It refers to a local here, so the old value has
    // to be put back before the test ends.
    HuidigeVarList = &lijst;
    std::string antwoord = "n";
    std::int32_t nummer = 1;
    groep->SetSoortgroep(sgJaNee);
    // A stack object with the fixture's window as its parent. It is destroyed at the end of the
    // test, before the window, and so takes itself out of the parent's children and is not deleted
    // twice.
    THlvRadioGroup getal(venster.get());
    getal.SetItems({"Eerste", "Tweede", "Derde"});
    // The bound number is the index plus this offset: nummer 1 shows as index 0, and choosing
    // index 2 further down stores 3.
    getal.SetZerobasedOffset(1);
    KoppelRadioGroup(groep, &antwoord);
    KoppelRadioGroupInteger(&getal, &nummer);
    AllesNaarScherm();
    EXPECT_EQ(groep->ItemIndex(), 1);
    EXPECT_EQ(getal.ItemIndex(), 0);   // 1 - offset
    EXPECT_EQ(getal.HaalWaarde().Geheel, 1);

    Toon();
    QTest::mouseClick(groep->Knop(0), Qt::LeftButton);
    EXPECT_EQ(antwoord, "j");
    EXPECT_EQ(groep->HaalWaarde().Soort, valJN);
    getal.SetItemIndex(2);
    EXPECT_EQ(nummer, 3);
    EXPECT_EQ(meldingen, 0);   // a bound group reports through the binding only
    HuidigeVarList = oud;
}

TEST_F(RadioGroup, ReturnedCharsStandForTheItems)
{
    groep->SetSoortgroep(sgJaNee);
    // The characters replace those of the items by position: "1" stands for Ja and "2" for Nee,
    // both when reading and when writing. "3" has no position, so setting it leaves no choice.
    groep->SetReturnedChars("12");
    groep->SetItemIndex(1);
    EXPECT_EQ(groep->SelectedCh(), "2");
    EXPECT_EQ(groep->HaalWaarde().Tekst, "2");
    groep->ZetWaarde(Rec(val1KarStr, "1"));
    EXPECT_EQ(groep->ItemIndex(), 0);
    groep->SetSelectedCh("3");
    EXPECT_EQ(groep->ItemIndex(), -1);
}

TEST_F(RadioGroup, EnabledCharsDisableAndClearSilently)
{
    groep->SetSoortgroep(sgJaNee);
    groep->SetItemIndex(1);
    // Choosing an item above may itself have been reported, so the test compares with the count at
    // this point instead of with zero.
    const int voor = meldingen;
    // The capital is stored as "j". Nee, at index 1, is no longer among the enabled characters, so
    // its button goes off and the choice it held is dropped without a report.
    groep->SetEnabledChars("J");
    EXPECT_EQ(groep->EnabledChars(), "j");
    EXPECT_TRUE(groep->Knop(0)->isEnabled());
    EXPECT_FALSE(groep->Knop(1)->isEnabled());
    EXPECT_EQ(groep->ItemIndex(), -1);
    EXPECT_EQ(meldingen, voor);
    groep->SetItemIndex(1);   // a disabled item cannot be chosen
    EXPECT_EQ(groep->ItemIndex(), -1);

    // A disabled group ignores the write; the lock disables every button and gives them back.
    groep->setEnabled(false);
    groep->SetEnabledChars("jn");
    EXPECT_EQ(groep->EnabledChars(), "j");
    groep->setEnabled(true);
    groep->AlleenLezenSlot(true);
    EXPECT_FALSE(groep->Knop(0)->isEnabled());
    // Releasing the lock does not simply enable everything: EnabledChars is still "j", so button 0
    // comes back and button 1 stays off.
    groep->AlleenLezenSlot(false);
    EXPECT_TRUE(groep->Knop(0)->isEnabled());
    EXPECT_FALSE(groep->Knop(1)->isEnabled());
    // With this set, ZetAlleenLezen(true) leaves the buttons alone, whereas the direct call of
    // AlleenLezenSlot(true) above did disable them.
    groep->SetNegeerAlleenLezen(true);
    groep->ZetAlleenLezen(true);
    EXPECT_TRUE(groep->Knop(0)->isEnabled());

    // ZetWaarde enables every button for the choice, then applies EnabledChars again.
    groep->ZetWaarde(Rec(valJN, "n"));
    // The "n" does reach its button for a moment, but that button is disabled again when
    // EnabledChars is applied, and a disabled button cannot keep the choice.
    EXPECT_EQ(groep->ItemIndex(), -1);
    EXPECT_FALSE(groep->Knop(1)->isEnabled());
}

TEST_F(RadioGroup, KeysChooseAndClear)
{
    groep->SetSoortgroep(sgJaNee);
    groep->SetMustBeSelected(true);
    Toon();
    groep->setFocus(Qt::TabFocusReason);
    // The focus is asked for anew at every key, because a key that chooses an item also moves the
    // focus to that item's button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
    EXPECT_EQ(groep->ItemIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), groep->Knop(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(groep->ItemIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(groep->ItemIndex(), 1);
    // Delete takes the choice away and puts the focus on the group itself; MustBeSelected then
    // fills the gap with index 0. Without it, as with Backspace below, the result is -1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(groep->ItemIndex(), 0);   // MustBeSelected: the first item again
    EXPECT_EQ(QApplication::focusWidget(), groep);

    groep->SetMustBeSelected(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(groep->ItemIndex(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);   // no choice: the last enabled item
    EXPECT_EQ(groep->ItemIndex(), 1);
}

TEST_F(RadioGroup, UpAndDownLeaveTheGroup)
{
    groep->SetSoortgroep(sgJaNee);
    groep->SetItemIndex(0);
    Toon();
    groep->Knop(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(groep->Knop(0), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), venster->na);
    // 1 stands for leaving forward and 2 for leaving backward. The focus is put back in the group
    // before every next key, since the previous one moved it out.
    EXPECT_EQ(TabRichting, 1);
    groep->Knop(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(groep->Knop(0), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), venster->voor);
    EXPECT_EQ(TabRichting, 2);
    groep->setFocus(Qt::TabFocusReason);
    QTest::keyClick(groep, Qt::Key_Backtab, Qt::ShiftModifier);   // what the platform sends for Shift+Tab
    EXPECT_EQ(QApplication::focusWidget(), venster->voor);
    EXPECT_EQ(TabRichting, 2);
    groep->setFocus(Qt::TabFocusReason);
    QTest::keyClick(groep, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), venster->na);
    EXPECT_EQ(TabRichting, 1);

    // A modifier in a group that is not vertical leaves the key to the platform.
    groep->Knop(0)->setFocus(Qt::TabFocusReason);
    // The last key left 1 behind. Starting from 0 shows that Ctrl+Down does not pass through the
    // group's own handling.
    TabRichting = 0;
    QTest::keyClick(groep->Knop(0), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(TabRichting, 0);
    EXPECT_EQ(groep->ItemIndex(), 0);
    // WithShiftKey in a vertical group: Ctrl+Down acts as Right.
    groep->SetArrangement(baVertical);
    groep->SetWithShiftKey(true);
    // The same key and modifier as above now move the choice from 0 to 1, so the difference comes
    // from the arrangement and WithShiftKey together.
    QTest::keyClick(groep->Knop(0), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(groep->ItemIndex(), 1);
}

TEST_F(RadioGroup, TheFocusFrameAndThePanelColour)
{
    groep->SetSoortgroep(sgJaNee);
    groep->SetBorderColor(QColor(200, 0, 0));
    Toon();
    // Showing the window may put the focus anywhere, so the test first moves it to a known place
    // outside the group.
    venster->voor->setFocus();
    Verwerk();
    EXPECT_FALSE(groep->ToontFocusKader());
    groep->setFocus(Qt::TabFocusReason);
    Verwerk();
    EXPECT_TRUE(groep->ToontFocusKader());
    QImage beeld = groep->grab().toImage();
    // The two opposite corners are compared, which shows that the frame runs along the outermost
    // pixels on all sides of the group.
    EXPECT_EQ(QColor(beeld.pixel(0, 0)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(beeld.pixel(beeld.width() - 1, beeld.height() - 1)), QColor(200, 0, 0));
    venster->na->setFocus();
    Verwerk();
    EXPECT_FALSE(groep->ToontFocusKader());

    groep->SetStaatOpHlvVlak(true);
    beeld = groep->grab().toImage();
    // The group has lost the focus by now, so the corner shows the panel's grey and not the red of
    // the frame.
    EXPECT_EQ(QColor(beeld.pixel(beeld.width() - 1, 0)), QColor(224, 224, 224));
}

TEST_F(RadioGroup, ReplacedTextsReachTheItems)
{
    groep->SetItems({"Boekjaar ###-", "Boekjaar ###"});
    groep->SetItemIndex(1);
    // Cuts at the first "#", so "Boekjaar ###-" also loses its dash and both items become
    // "Boekjaar 2021". A text without "#" would be kept whole and get "2021" behind it.
    groep->VervangTeksten([](const std::string& t) { return t.substr(0, t.find('#')) + "2021"; });
    EXPECT_EQ(groep->Knop(0)->text(), QStringLiteral("Boekjaar 2021"));
    EXPECT_EQ(groep->ItemIndex(), 1);   // the same character stays chosen ("b" matches the last one)
}

// The expected places of five items, computed from the Part's rules in the group's font.
struct Plaats {
    int x, y;
};

TEST_F(RadioGroup, ArrangeButtonsInEachLayout)
{
    const std::vector<std::string> items = {"Ja", "Nee", "Weet niet", "Soms", "Nooit"};
    const int gh = 3;
    const int gv = 2;
    groep->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    groep->SetItems(items);
    groep->SetGapHorz(gh);
    groep->SetGapVert(gv);
    Toon();   // size changes of a shown group arrive at once
    // Measured in the group's own font, so the expected places stay right when the system
    // substitutes another font for the one asked for.
    const QFontMetrics fm(groep->font());
    const int X = fm.horizontalAdvance(QLatin1Char('X'));
    const int h = fm.height();
    // Text width plus one X and 12 pixels; every item but the last in a row adds another X and the
    // gap. With a text of 20, an X of 8 and a gap of 3 that is 51, or 40 for the last.
    auto w = [&](int k, bool laatsteHorizontaal) {
        const int b =
            fm.horizontalAdvance(QString::fromLatin1(items[static_cast<std::size_t>(k)].c_str())) + X + 12;
        return laatsteHorizontaal ? b : b + X + gh;
    };

    // The old horizontal sizing divides the group's own width.
    groep->resize(305, 30);
    // The buttons get equal whole widths whatever their text: they start at 8, 67, 126, 185 and
    // 244, and the last ends at 303, inside the 305.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(groep->Knop(k)->geometry(), QRect(8 + k * 59, (30 - h + 1) / 2, 59, h));
    }
    EXPECT_EQ(groep->size(), QSize(305, 30));

    struct Geval {
        TArrangement schikking;
        std::vector<Plaats> plaatsen;
        QSize maat;
    };
    std::vector<Geval> gevallen;
    {
        std::vector<Plaats> p;
        int x = gh;
        for (int k = 0; k < 5; ++k) {
            p.push_back({x, 2});   // (new height - h) / 2 = (h + 2 + gv - h) / 2
            x += w(k, k == 4);
        }
        gevallen.push_back({baHorizontal, p, QSize(x + 1, h + 1 + gv + 1)});
    }
    {
        std::vector<Plaats> p;
        int breedst = 0;
        for (int k = 0; k < 5; ++k) {
            // Rows lie one text height plus the gap apart. With h 15 and gv 2 the items start at
            // 2, 19, 36, 53 and 70, and the group becomes 89 high.
            p.push_back({gh, 1 + k * (h + gv) + gv / 2});
            breedst = std::max(breedst, w(k, false));
        }
        gevallen.push_back({baVertical, p, QSize(breedst + gh + 1, 1 + 5 * (h + gv) + gv + 1)});
    }
    {
        // Five items fill the first column with three and the second with two. The second column
        // starts at b1 without an extra gap, because w already includes it; the height follows the
        // three rows of the longer column.
        const int b1 = std::max({w(0, false), w(1, false), w(2, false)});
        const int b2 = std::max(w(3, false), w(4, false));
        std::vector<Plaats> p = {{gh, 1 + gv / 2},
                                 {gh, 1 + (h + gv) + gv / 2},
                                 {gh, 1 + 2 * (h + gv) + gv / 2},
                                 {b1, 1 + gv / 2},
                                 {b1, 1 + (h + gv) + gv / 2}};
        gevallen.push_back({baTwoColumns, p, QSize(b1 + b2 + gh + 1, 1 + 3 * (h + gv) + gv + 1)});
    }
    {
        // Five items in three columns: 0-1, 2-3, 4.
        const int b1 = std::max(w(0, false), w(1, false));
        const int b2 = std::max(w(2, false), w(3, false));
        const int b3 = w(4, false);
        std::vector<Plaats> p = {{gh, 1 + gv / 2}, {gh, 1 + (h + gv) + gv / 2}, {b1, 1 + gv / 2},
                                 {b1, 1 + (h + gv) + gv / 2}, {b1 + b2, 1 + gv / 2}};
        gevallen.push_back({baThreeColumns, p, QSize(b1 + b2 + b3 + gh + 1, 1 + 2 * (h + gv) + gv + 1)});
    }

    // From here the group takes its size from the texts. The cases run on the same group one after
    // another, so none of them may depend on the size the previous one left.
    groep->SetOldHorzSizingMethod(false);
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<int>(g.schikking));
        groep->SetArrangement(g.schikking);
        EXPECT_EQ(groep->size(), g.maat);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(groep->Knop(k)->pos(), QPoint(g.plaatsen[static_cast<std::size_t>(k)].x,
                                                     g.plaatsen[static_cast<std::size_t>(k)].y));
            EXPECT_EQ(groep->Knop(k)->height(), h);
        }
    }

    // Two items in two columns are laid out horizontally.
    THlvRadioGroup twee(venster.get());
    twee.SetItems({"Ja", "Nee"});
    twee.SetOldHorzSizingMethod(false);
    twee.SetArrangement(baTwoColumns);
    EXPECT_EQ(twee.Knop(1)->y(), twee.Knop(0)->y());

    try {
        // A value outside the layouts must end in an exception with this text, not in buttons left
        // at their old places.
        groep->SetArrangement(static_cast<TArrangement>(7));
        ADD_FAILURE() << "no error";
    } catch (const EHlvFouten& e) {
        EXPECT_STREQ(e.what(), "Foutieve TheArrangement in ArrangeButtons");
    }
}

TEST_F(RadioGroup, ItemTabsPlaceHorizontalItems)
{
    THlvRadioGroupExt ext(venster.get());
    ext.SetItems({"Ja", "Nee", "Onbekend"});
    ext.SetOldHorzSizingMethod(false);
    // One entry per item. "40" and "150" are fixed positions; "x1" is not a number, so with a
    // first button 30 wide the second would start at 70.
    ext.SetItemTabs({"40", "x1", "150"});
    ext.SetItemTabbed(true);
    EXPECT_EQ(ext.Knop(0)->x(), 40);
    EXPECT_EQ(ext.Knop(1)->x(), 40 + ext.Knop(0)->width());   // not only digits: continues
    EXPECT_EQ(ext.Knop(2)->x(), 150);
    EXPECT_EQ(ext.width(), 150 + ext.Knop(2)->width() + 1);
}

TEST_F(RadioGroup, ScreenshotOfTheFourLayouts)
{
    QWidget scherm;
    scherm.setAutoFillBackground(true);
    const std::vector<std::pair<TArrangement, bool>> schikkingen = {
        {baHorizontal, true}, {baHorizontal, false}, {baVertical, false}, {baTwoColumns, false},
        {baThreeColumns, false}};
    int y = 5;
    for (const auto& [schikking, oud] : schikkingen) {
        auto* g = new THlvRadioGroup(&scherm);
        g->setGeometry(5, y, 420, 22);
        g->SetItems({"Ja", "Nee", "Weet niet", "Soms", "Nooit"});
        g->SetOldHorzSizingMethod(oud);
        g->SetArrangement(schikking);
        g->SetItemIndex(1);
        g->SetBorderColor(Qt::blue);
        // The height is read after SetArrangement, since the group has then sized itself. The next
        // group comes 8 pixels below it, and after the loop y is the height the window needs.
        y += g->height() + 8;
    }
    scherm.resize(430, y);
    ToonActief(&scherm);
    const QPixmap beeld = scherm.grab();
    // The picture is meant for looking at: the test checks that it could be saved, not what is on
    // it.
    EXPECT_TRUE(beeld.save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("radiogroepen.png"))));
}

} // namespace
} // namespace halvorin::test

namespace halvorin::test {
namespace {

// Records the controls that report their entry to the current form.
class BetredenOntvanger : public QWidget {
public:
    std::vector<QWidget*> betreden;

protected:
    bool event(QEvent* e) override
    {
        if (auto* bericht = dynamic_cast<TVensterBericht*>(e);
            bericht && bericht->Bericht() == WM_CONTROLBETREDEN) {
            // The message carries the control as an integer. The pointer is stored and compared
            // but not followed.
            betreden.push_back(reinterpret_cast<QWidget*>(bericht->WParam()));
            return true;
        }
        return QWidget::event(e);
    }
};

TEST(HouseControlEntry, ComboAndRadioGroupReportTheirEntry)
{
    BetredenOntvanger form;
    // HuidigForm is program-wide and points to a local during this test, so it is put back at the
    // end.
    const QPointer<QWidget> oud = HuidigForm;
    HuidigForm = &form;
    RadioVenster venster;
    auto* combo = new THlvComboBox(&venster);
    combo->setGeometry(5, 100, 100, 20);
    venster.groep->SetSoortgroep(sgJaNee);
    venster.groep->SetItemIndex(1);
    ToonActief(&venster);
    venster.voor->setFocus(Qt::TabFocusReason);
    // The button gets the focus, yet the report names the group, as the expected list below shows.
    venster.groep->Knop(1)->setFocus(Qt::TabFocusReason);
    venster.groep->Knop(0)->setFocus(Qt::TabFocusReason);   // within the group: no second report
    combo->setFocus(Qt::TabFocusReason);
    Verwerk();
    // The order counts too: the group once, although two of its buttons had the focus, and then
    // the combo.
    EXPECT_EQ(form.betreden, (std::vector<QWidget*>{venster.groep, combo}));
    EXPECT_EQ(venster.groep->ItemIndex(), 0);   // the focused button became the choice

    // The form's read-only walk reaches both.
    ZetAlleenLezenControls(&venster, true);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(venster.groep->Knop(0)->isEnabled());
    ZetAlleenLezenControls(&venster, false);
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(venster.groep->Knop(1)->isEnabled());
    HuidigForm = oud;
}

} // namespace
} // namespace halvorin::test

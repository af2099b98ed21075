/*
 * Checks screen helpers on widgets that are never shown: the recalculation request to the current
 * form, the counted lock on a window's updates, searches among child widgets, and text measures.
 * HuidigForm, HerberekenAan and the lock count outlive a single test, so the tests leave them at
 * null, true and zero.
 */
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_messages.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace halvorin;

namespace {

// Keeps each update request it receives and ends its handling there; other events go on to
// QWidget.
class Ontvanger : public QWidget {
public:
    std::vector<std::pair<int, int>> ontvangen; // message, item number
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_UPDATEVERZOEK)) {
            auto* b = static_cast<TVensterBericht*>(e);
            ontvangen.emplace_back(b->Bericht(), b->LParamHoog());
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(ScreenRoutines, UpdateRequestGoesToTheCurrentFormOnlyWhenSwitchedOn)
{
    Ontvanger form;
    HuidigForm = &form;
    VraagHerberekening(1234);
    HerberekenAan = false;
    VraagHerberekening(5);
    HerberekenAan = true;
    // Cleared before the assertion, which leaves the test on failure: form is a local, and the
    // global would keep pointing to it.
    HuidigForm = nullptr;
    ASSERT_EQ(1u, form.ontvangen.size());
    EXPECT_EQ(WM_UPDATEVERZOEK, form.ontvangen[0].first);
    EXPECT_EQ(1234, form.ontvangen[0].second);
}

TEST(ScreenRoutines, CountedWindowLock)
{
    QWidget a, b;
    LockVensterUpdate(&a);
    LockVensterUpdate(&a);
    LockVensterUpdate(&b); // ignored: another window holds the lock
    EXPECT_TRUE(b.updatesEnabled());
    UnlockVensterUpdate(&b); // ignored
    // Both locks of a count; the lock and unlock of b change nothing.
    EXPECT_EQ(2, VensterUpdateTeller());
    UnlockVensterUpdate(&a);
    EXPECT_FALSE(a.updatesEnabled());
    UnlockVensterUpdate(&a);
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_EQ(0, VensterUpdateTeller());
}

TEST(ScreenRoutines, UniqueNameSearchAndPosition)
{
    QWidget form;
    auto* l1 = new QLabel(&form);
    l1->setObjectName("Label1");
    auto* l3 = new QLabel(&form);
    l3->setObjectName("Label3");
    // Numbers 1 and 3 are taken, so the gap is filled rather than 4 used.
    EXPECT_EQ("Label2", UniekeComponentNaam("Label", &form));

    auto* paneel = new QFrame(&form);
    paneel->move(10, 20);
    auto* invoer = new QLineEdit(paneel);
    invoer->move(3, 4);
    auto* vinkje = new QCheckBox(&form);
    (void)vinkje;
    // The panel's line edit is found before the later sibling; a QFrame search finds the label (a QFrame).
    EXPECT_EQ(invoer, ZoekControlVanKlasse(&form, QLineEdit::staticMetaObject));
    EXPECT_EQ(l1, ZoekControlVanKlasse(&form, QFrame::staticMetaObject));
    // The check box is the panel's sibling, outside the searched subtree.
    EXPECT_EQ(nullptr, ZoekControlVanKlasse(paneel, QCheckBox::staticMetaObject));

    int links = 0, boven = 0;
    PositieOpForm(invoer, links, boven);
    // Offsets add up through the panel: 10 + 3 = 13 across, 20 + 4 = 24 down.
    EXPECT_EQ(13, links);
    EXPECT_EQ(24, boven);
}

TEST(ScreenRoutines, TextMeasures)
{
    QFont font;
    const int kort = MaxTekstPixels({"ab"}, font);
    const int lang = MaxTekstPixels({"ab", "abcdef"}, font);
    EXPECT_GT(lang, kort);
    int dh = 0, dw = 0;
    TekstVerschil(dh, dw, {"ab"}, {"ab", "abcdef", "c"}, font, 15);
    // Two more lines at 15 each give 30; the width compares the widest line of each list.
    EXPECT_EQ(30, dh);
    EXPECT_EQ(lang - kort, dw);
    EXPECT_NE(std::string::npos, SchermResolutieTekst().find('x'));
}

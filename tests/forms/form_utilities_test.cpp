// Year codes, control walks, the binding list's bookkeeping, first show and close broadcasts, and help.

#include "forms/basis_form.h"
#include "forms/form_control_utilities.h"
#include "forms/form_messages.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/house_base.h"
#include "test_form.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// Tests what the program's forms share: year codes in texts, walks over the controls, the list
// that ties controls to variables, the messages at first show and close, and help. The binding
// tests follow one round: couple a control to a variable, show the variables with AllesNaarScherm,
// change the control, then report its exit with ControlVerlaten, which moves the value back. They
// work on the global HuidigeVarList, so each puts a list of its own there and restores the earlier
// one at the end. Small controls and forms that count or answer calls take the place of real ones.
class EigenCodeForm : public THlvBasisForm {
public:
    std::string JaarCode(char c) override
    {
        if (c == 'v')
            return "2021/2022";
        if (c == 'w')
            return "(###-)";   // holds a code itself: scanned again
        // Codes it does not know go to the base class, so "###x" stays as it is even with this
        // form.
        return THlvBasisForm::JaarCode(c);
    }
};

TEST(YearCodes, ReplaceTheCodesByTheYears)
{
    EigenCodeForm form;
    struct Geval {
        const char* tekst;
        bool metForm;
        const char* verwacht;
    };
    // The rows hold for book year 2021. "###w" takes two rounds: first "(###-)", then "(2020)". In
    // "#####" the first four signs form a code and the fifth stays.
    const Geval gevallen[] = {
        {"Jaar ####", false, "Jaar 2021"},
        {"###-/####", false, "2020/2021"},
        {"###+ en ###2", false, "2022 en 2023"},
        {"eindigt op ###", false, "eindigt op ###"},
        {"###x", false, "###x"},
        {"###v", true, "2021/2022"},
        {"###x", true, "###x"},
        {"###w", true, "(2020)"},
        {"#####", false, "2021#"},
        {"", false, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        // Without a form nobody can answer a letter code, so such a text comes back unchanged.
        EXPECT_EQ(VervangJaarCodes(g.tekst, g.metForm ? &form : nullptr), g.verwacht);
    }
}

TEST(YearCodes, ReplacedInTheTextsOfAFormButNotInsideGroupBoxes)
{
    StartFormsEenheid();
    TestVariabelen var;
    TestForm form(var);
    auto* nb = new THlvNb(&form);
    // A label on a notebook page lies deeper than the form itself, yet it must be reached; only
    // the group box stops the walk.
    auto* opPagina = new TestLabel("Pagina ####", nb->VoegPaginaToe("p"));
    auto* groep = new QGroupBox(&form);
    auto* inGroep = new TestLabel("Groep ####", groep);
    VervangJaarCodesInControls(&form);
    EXPECT_EQ(form.kop->text(), QStringLiteral("Aangifte vennootschapsbelasting 2021"));
    EXPECT_EQ(form.boekjaar->text(), QStringLiteral("Boekjaar 2020/2021"));
    EXPECT_EQ(form.cel->kop, "Bedrag 2020/2021");
    EXPECT_EQ(opPagina->text(), QStringLiteral("Pagina 2021"));
    EXPECT_EQ(inGroep->text(), QStringLiteral("Groep ####"));
}

TEST(ControlWalks, VisibleByTagTouchesOnlyTheTagsOfTheSet)
{
    QWidget eigenaar;
    // The panel puts one label a level deeper, which shows that the walk goes down into the
    // children of children.
    auto* paneel = new QWidget(&eigenaar);
    auto* een = new QLabel(paneel);
    auto* drie = new QPushButton(&eigenaar);
    auto* twee = new QLabel(&eigenaar);
    auto* groot = new QLabel(&eigenaar);
    ZetTag(een, 1);
    ZetTag(drie, 3);
    ZetTag(twee, 2);
    // Falls outside the 256 tags a set can hold, so it must be left alone and not looked up in the
    // set.
    ZetTag(groot, 300);
    std::bitset<256> tags;
    tags.set(1);
    tags.set(3);
    ZetVisibleOpTag(false, tags, &eigenaar);
    // Asks isHidden() because the owner is never shown: isVisible() would be false for all of
    // them, touched or not.
    EXPECT_TRUE(een->isHidden());
    EXPECT_TRUE(drie->isHidden());
    EXPECT_FALSE(twee->isHidden());
    EXPECT_FALSE(groot->isHidden());
    ZetVisibleOpTag(true, tags, &eigenaar);
    EXPECT_FALSE(een->isHidden());
}

TEST(ControlWalks, EnablingRaisesOnAnUnknownObjectAfterChangingTheOnesBefore)
{
    QWidget form;
    auto* cel = new TestBedragCel(&form);
    auto* knop = new QPushButton(&form);
    QAction actie(&form);
    QStringListModel lijst;
    try {
        // The unknown object stands last, so the three before it have already been switched off
        // when the exception comes, and they stay that way.
        ZetControlsEnabled(false, {cel, knop, &actie, &lijst});
        FAIL() << "no exception";
    } catch (const EHlvFouten& fout) {
        EXPECT_STREQ(fout.what(), "QStringListModel is niet gedefinieerd in ZetControlsEnabled");
    }
    EXPECT_FALSE(cel->actief);
    EXPECT_TRUE(cel->isEnabled());   // a grid is switched through Actief
    EXPECT_FALSE(knop->isEnabled());
    EXPECT_FALSE(actie.isEnabled());
}

TEST(BindingList, BindingsAreRecycledAndFoundByItemNumber)
{
    TVarList lijst;
    TVarList* vorige = HuidigeVarList;
    // The coupling functions work on this global pointer. The old list must be back before this
    // local one goes, or later tests would use a list that no longer exists.
    HuidigeVarList = &lijst;
    QWidget form;
    TestMemo m1(&form), m2(&form), m3(&form);
    std::string v1, v2, v3;
    KoppelMemo(&m1, &v1);
    KoppelMemo(&m2, &v2);
    KoppelControl(&m3);
    // Three bindings give 4, because item numbers start at 1 and place 0 is counted too.
    EXPECT_EQ(lijst.Gebruikt(), 4);
    EXPECT_EQ(m3.ItemNr(), 3);
    // Coupled without a variable: the control gets a number, but nothing is assigned to it.
    EXPECT_FALSE(lijst.GetTrans(3)->Toegewezen);
    const TTransClass* eerste = lijst.GetTrans(1);
    lijst.Reset();
    KoppelMemo(&m3, &v3);
    EXPECT_EQ(lijst.GetTrans(1), eerste);   // the first object serves again
    // Reset keeps the objects: the length stays 4 although only one binding is in use again.
    EXPECT_EQ(lijst.Lengte(), 4);

    // Only number 1 is in use after the reset. The object at 2 still exists but must not be found;
    // 4 lies just past the end.
    const std::pair<int, int> zoek[] = {{0, -1}, {-3, -1}, {1, 1}, {2, -1}, {4, -1}};
    for (const auto& [item, index] : zoek) {
        SCOPED_TRACE(item);
        EXPECT_EQ(lijst.ZoekItemNr(item), index);
    }
    HuidigeVarList = vorige;
}

TEST(BindingList, AOneCharacterVariableKeepsOneCharacter)
{
    TVarList lijst;
    TVarList* vorige = HuidigeVarList;
    HuidigeVarList = &lijst;
    QWidget form;
    TestMemo memo(&form);
    std::string jn = "n";
    KoppelCheckBox(&memo, &jn);   // a control that yields a longer text than its variable holds
    AllesNaarScherm();
    memo.setText(QStringLiteral("ja"));
    HerberekenAan = false;
    ControlVerlaten(memo.ItemNr(), &memo);
    HerberekenAan = true;
    // The memo yields "ja", of which only the first character fits the variable.
    EXPECT_EQ(jn, "j");
    HuidigeVarList = vorige;
}

TEST(BindingList, ExitsFromTheHighestItemNumberUpAreNotTransferred)
{
    TVarList lijst;
    TVarList* vorige = HuidigeVarList;
    HuidigeVarList = &lijst;
    QWidget form;
    TestMemo m1(&form), m2(&form);
    std::string v1 = "a", v2 = "b";
    KoppelMemo(&m1, &v1);
    KoppelMemo(&m2, &v2);
    AllesNaarScherm();
    m1.setText(QStringLiteral("nieuw"));
    m2.setText(QStringLiteral("nieuw"));
    const int max = MaxItemNr;
    // The two bindings have numbers 1 and 2, so the limit itself is already refused: 1 is
    // transferred, 2 is not.
    MaxItemNr = 2;   // the limit lowered so that a list of two bindings reaches it
    HerberekenAan = false;
    ControlVerlaten(m1.ItemNr(), &m1);
    ControlVerlaten(m2.ItemNr(), &m2);
    HerberekenAan = true;
    MaxItemNr = max;
    EXPECT_EQ(v1, "nieuw");
    EXPECT_EQ(v2, "b");
    HuidigeVarList = vorige;
}

// A control bound to another variable holds the old one's value until the update shows the new one: leaving
// it before that moves nothing, so one company's name never lands in another's.
TEST(BindingList, AControlLeftBeforeItShowsItsNewVariableChangesNothing)
{
    TVarList lijst;
    TVarList* vorige = HuidigeVarList;
    HuidigeVarList = &lijst;
    QWidget form;
    TestMemo memo(&form);
    std::string moeder, dochter = "Dochter B.V.";
    KoppelMemo(&memo, &moeder);
    AllesNaarScherm();
    EXPECT_EQ(memo.text(), QString());
    HerberekenAan = false;
    // The same control bound to the subsidiary's name, and left before the update has shown it.
    lijst.Reset();
    KoppelMemo(&memo, &dochter);
    // The memo still holds the empty name of the parent company; moving it now would wipe out the
    // subsidiary's.
    ControlVerlaten(memo.ItemNr(), &memo);
    EXPECT_EQ(dochter, "Dochter B.V.");
    // Once shown, what the user types there is taken.
    AllesNaarScherm();
    memo.setText(QStringLiteral("Dochter Twee B.V."));
    ControlVerlaten(memo.ItemNr(), &memo);
    HerberekenAan = true;
    EXPECT_EQ(dochter, "Dochter Twee B.V.");
    EXPECT_EQ(moeder, "");
    HuidigeVarList = vorige;
}

// A memo that reports its exit while it is being filled, before it shows the new value.
class MeldendeMemo : public TestMemo {
public:
    using TestMemo::TestMemo;
    void ZetWaarde(const TTypeRec& w, int k, int r) override
    {
        // At this point the memo still shows its old text, so an exit that was taken seriously
        // would write that over the variable.
        ControlVerlaten(ItemNr(), this);
        TestMemo::ZetWaarde(w, k, r);
    }
};

TEST(BindingList, ExitsReportedWhileTheScreenIsFilledAreIgnored)
{
    TVarList lijst;
    TVarList* vorige = HuidigeVarList;
    HuidigeVarList = &lijst;
    QWidget form;
    MeldendeMemo memo(&form);
    std::string naam = "nieuw";
    KoppelMemo(&memo, &naam);
    memo.setText(QStringLiteral("oud"));
    // Cleared just before the fill, so that only the ignored exit could set it.
    Gewijzigd = false;
    AllesNaarScherm();
    EXPECT_EQ(naam, "nieuw");
    EXPECT_EQ(memo.text(), QStringLiteral("nieuw"));
    EXPECT_FALSE(Gewijzigd);
    EXPECT_FALSE(BezigNaarScherm);
    HuidigeVarList = vorige;
}

// A child that counts the broadcasts it receives and answers one of them.
class Luisteraar : public QWidget {
public:
    Luisteraar(QWidget* ouder, qintptr antwoord) : QWidget(ouder), antwoord_(antwoord) {}
    int ontvangen = 0;

protected:
    // Counts both broadcasts and gives the fixed answer. The cast holds because it is reached only
    // for these two types; other events go the normal way.
    bool event(QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_EERSTETOON) || e->type() == VensterBerichtType(WM_SLUITVRAAG)) {
            ++ontvangen;
            static_cast<TUitzendBericht*>(e)->Resultaat = antwoord_;
            return true;
        }
        return QWidget::event(e);
    }

private:
    qintptr antwoord_;
};

TEST(FirstShowAndClose, InitialiseOnceAndBroadcastsStopAtTheFirstAnswer)
{
    StartFormsEenheid();
    TestVariabelen var;
    TestForm form(var);
    auto* paneel = new QWidget(&form);
    // Answers 0, which lets the broadcast go on to the next control; the 5 of its neighbour ends
    // it.
    auto* diep = new Luisteraar(paneel, 0);
    auto* antwoordt = new Luisteraar(&form, 5);
    auto* laatste = new Luisteraar(&form, 0);
    int parameter = 0;
    form.ZetParameter(&parameter);

    form.show();
    Verwerk();
    EXPECT_EQ(form.initialiseerd, 1);
    EXPECT_EQ(form.gekregen, &parameter);
    EXPECT_EQ(diep->ontvangen, 1);       // depth first, before the next sibling
    EXPECT_EQ(antwoordt->ontvangen, 1);
    EXPECT_EQ(laatste->ontvangen, 0);    // the broadcast stopped
    form.hide();
    form.show();
    EXPECT_EQ(form.initialiseerd, 1);

    EXPECT_TRUE(form.close());
    // One for the first show and one for the close: hiding and showing in between sent nothing.
    EXPECT_EQ(antwoordt->ontvangen, 2);   // the close broadcast

    TestForm nooitGetoond(var);
    auto* stil = new Luisteraar(&nooitGetoond, 0);
    EXPECT_TRUE(nooitGetoond.close());
    // A form that was never shown closes without asking its controls.
    EXPECT_EQ(stil->ontvangen, 0);
}

class HelpKnop : public QPushButton, public THuisControl {
public:
    HelpKnop(QWidget* ouder, int context) : QPushButton(ouder), context_(context) {}
    THuisRol Rol() const override { return THuisRol::Knop; }
    QWidget* Widget() override { return this; }
    int HelpKnopContext() const override { return context_; }

private:
    int context_;
};

TEST(Help, TopicKeywordOrTheHelpButtonsContext)
{
    StartFormsEenheid();
    std::vector<THelpAanvraag> gevraagd;
    ZetHelpToner([&](const THelpAanvraag& a) { gevraagd.push_back(a); });
    HelpBestand = "/opt/hulp/vpb";
    TestVariabelen var;
    TestForm zonderKnop(var);
    TestForm metKnop(var);
    // Owned by the form, which finds it among its controls when no help text is set.
    new HelpKnop(&metKnop, 77);

    HelpContextString = "aangifte_winst#regel3";
    zonderKnop.ToonHelp();
    HelpContextString = "Winst";
    zonderKnop.ToonHelp();
    HelpContextString.clear();
    zonderKnop.ToonHelp();
    metKnop.ToonHelp();

    // Four calls, three requests: the form without a help button has nothing to show once the text
    // is empty.
    ASSERT_EQ(gevraagd.size(), 3u);
    EXPECT_EQ(gevraagd[0].soort, THelpAanvraag::Soort::Onderwerp);
    // The part before the # gets ".htm" and is placed behind the help file and "::"; the # part
    // follows unchanged.
    EXPECT_EQ(gevraagd[0].tekst, "/opt/hulp/vpb::/aangifte_winst.htm#regel3");
    EXPECT_EQ(gevraagd[1].soort, THelpAanvraag::Soort::Trefwoord);
    EXPECT_EQ(gevraagd[1].tekst, "Winst");
    EXPECT_EQ(gevraagd[2].soort, THelpAanvraag::Soort::Context);
    EXPECT_EQ(gevraagd[2].context, 77);
    // The callback writes to the local vector, so it must be taken away before that goes out of
    // scope.
    ZetHelpToner(nullptr);
}

} // namespace
} // namespace halvorin::test

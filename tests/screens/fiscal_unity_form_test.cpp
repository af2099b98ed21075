// The fiscal-unity page form: switching the unity on, the manual consolidation, the subsidiary list with its
// buttons, the member dialog and the questions 2a to 2l.

#include "../forms/modal_helpers.h"
#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/radio_group.h"
#include "return_screens_fixture.h"
#include "screen_test_support.h"
#include "screens/fiscal_unity_members.h"
#include "screens/ui/fiscal_unity_form.h"
#include "screens/ui/fiscal_unity_member_dialog.h"

#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

namespace halvorin::test {
namespace {

// Tests the line texts of the subsidiary list, then drives the unity page and its member dialog
// through their own controls. The fixture puts the form in the main window of its base class;
// tests switch the unity on, click, and compare the form with the shared return and the member
// list in winst. Member 0 is the parent and the subsidiaries follow it, so row r of the list is
// member r + 1. Questions go to a recorder that answers them and keeps their text, and Verwerk
// follows each click before results are read.
const std::string kVraagAan =
    "Maken aangiftebestanden voor fiscale eenheid.\n\r"
    "Balans en resultatenrekening worden in beginsel berekend vanuit onderdelen fiscale eenheid.\n\r\n\r"
    "Een eventueel eerder in deze aangifte ingevulde balans en resultatenrekening\n\r"
    "wordt verwijderd (zie het eerste scherm van Jaarstuk voor bewaren in Kelvra-formaat\n\r"
    "en later opnieuw inlezen en de F1-help bij dat scherm)\n\rDoorgaan?";

// A line is the number in four columns, the trimmed name cut or padded to 35, a space and the
// fiscal number, with " ?" at the end where something is wrong. "Beta BV" has 7 characters and
// gets 28 spaces; the name of 50 is cut to 35.
TEST(FiscalUnityLines, NumberNameAndFiscalNumberInFixedColumns)
{
    struct Geval {
        int nummer;
        const char* naam;
        const char* fiscNr;
        std::string regel;
    };
    const std::string lang(50, 'x');
    for (const Geval& g : {
             Geval{1, "", "", "1.  ???" + std::string(32, ' ') + " " + " ?"},
             Geval{2, "  Beta BV ", "800000006", "2.  Beta BV" + std::string(28, ' ') + " 800000006"},
             Geval{12, lang.c_str(), "123", "12. " + std::string(35, 'x') + " 123 ?"},
         }) {
        SCOPED_TRACE(g.nummer);
        EXPECT_EQ(DochterRegel(g.nummer, g.naam, g.fiscNr), g.regel);
    }
    EXPECT_EQ(LidSoort(0), "Moedermaatschappij");
    EXPECT_EQ(LidSoort(2), "Dochtermaatschappij nummer 2");
    // A blank number does not count as incorrect here, although the line with an empty name and
    // number above does end in a question mark.
    EXPECT_FALSE(FiscNrOnjuist("   "));
    EXPECT_TRUE(FiscNrOnjuist("123"));
    EXPECT_FALSE(FiscNrOnjuist("800000006"));
}

class FiscalUnityForm : public ReturnScreens {
protected:
    // The base class must run first because it provides hoofd. The cast gives null if the factory
    // returns another form type, and the fatal assertion then keeps the test body from running on
    // a null pointer.
    void SetUp() override
    {
        ReturnScreens::SetUp();
        form = dynamic_cast<TsubFrmFiscEen*>(
            hoofd->MaakSubForm("Fiscale eenheid", [](QWidget* o) { return MaakFiscaleEenheidForm(o); }));
        ASSERT_NE(form, nullptr);
    }
    bool NaarFE(int pagina) { return Naar(2, pagina); }
    // Switches the unity on through the box, answering the question with OK.
    void ZetAan()
    {
        // A failed assertion leaves only this helper, not the calling test, so tests that depend
        // on the unity check its effects themselves.
        ASSERT_TRUE(NaarFE(0));
        form->cbIsFiscaleEenheid->click();
        Verwerk();
    }
    // Rows count from 0 and hold subsidiaries only: Kies(0) selects member 1.
    void Kies(int rij)
    {
        form->ibHolding->setCurrentRow(rij);
        Verwerk();
    }
    // Adds a subsidiary with the button; the member dialog that opens is closed at once.
    void VoegToe(const std::string& naam)
    {
        // The handler has to be in place before the click, because the click does not return until
        // the modal dialog is closed.
        BijModaalVenster([](QWidget* w) { static_cast<TFE_NAWDlg*>(w)->ebClose->click(); });
        form->ebHoldingAdd->click();
        Verwerk();
        // The name goes straight into the last member after the dialog has closed. The list test
        // therefore enters the page again before it relies on the named rows.
        winst.GetSlave(winst.SlaveCount() - 1)->Bedrijfsnaam = naam;
    }

    ScopedRecordingInteraction meldingen;
    TsubFrmFiscEen* form = nullptr;
};

TEST_F(FiscalUnityForm, SwitchingOnAsksOnceAndTheBoxThenStaysTicked)
{
    ASSERT_TRUE(NaarFE(0));
    EXPECT_FALSE(form->PaginaGeldig(1));
    EXPECT_TRUE(form->cbIsFiscaleEenheid->isEnabled());
    EXPECT_FALSE(form->ebHoldingAdd->isEnabled());

    // The cancel answer serves one question only: the next click, without a new answer set, is
    // taken as OK.
    meldingen->ZetAntwoord(mrCancel);
    form->cbIsFiscaleEenheid->click();
    Verwerk();
    EXPECT_FALSE(form->cbIsFiscaleEenheid->isChecked());
    EXPECT_NE(Aangifte().JaNee[87], "j");
    EXPECT_FALSE(winst.IsFiscaleEenheid());

    form->cbIsFiscaleEenheid->click();
    Verwerk();
    // Both clicks asked, the cancelled one included, so the accepted question is at index 1.
    ASSERT_EQ(meldingen->Meldingen().size(), 2u);
    EXPECT_EQ(meldingen->Meldingen()[1].tekst, kVraagAan);
    EXPECT_EQ(meldingen->Meldingen()[1].knoppen, mbOKAnnuleren);
    EXPECT_EQ(Aangifte().JaNee[87], "j");
    EXPECT_TRUE(winst.IsFiscaleEenheid());
    EXPECT_TRUE(Gewijzigd);
    EXPECT_TRUE(form->cbIsFiscaleEenheid->isChecked());
    // Once on, the unity cannot be clicked off: the box is disabled while the controls that depend
    // on it become available.
    EXPECT_FALSE(form->cbIsFiscaleEenheid->isEnabled());
    EXPECT_TRUE(form->cbManualFE->isEnabled());
    EXPECT_TRUE(form->ebHoldingAdd->isEnabled());
    EXPECT_TRUE(form->PaginaGeldig(1));

    // Clearing it from code fires the handler, which ticks it again without asking.
    form->cbIsFiscaleEenheid->setChecked(false);
    // The handler is called directly because click() does nothing on a disabled button.
    form->cbIsFiscaleEenheidClick();
    EXPECT_TRUE(form->cbIsFiscaleEenheid->isChecked());
    EXPECT_EQ(meldingen->Meldingen().size(), 2u);
}

// The parent is the return's own company: ticking the box fills both its name and its fiscal number on the page.
TEST_F(FiscalUnityForm, SwitchingOnFillsTheParentsNameAndFiscalNumberFromTheReturn)
{
    Aangifte().Strings[1] = "Drukkerij Het Anker B.V.";
    Aangifte().Strings[4] = "800000006";
    // Name and number must be in the return before this step, since switching on is what copies
    // them to member 0.
    ZetAan();
    ASSERT_TRUE(winst.IsFiscaleEenheid());
    EXPECT_EQ(winst.GetSlave(0)->Bedrijfsnaam, "Drukkerij Het Anker B.V.");
    EXPECT_EQ(winst.GetSlave(0)->FiscNum, "800000006");
    ASSERT_TRUE(NaarFE(0));
    EXPECT_EQ(form->kgMoederNaam->GetCells(0, 0), "Drukkerij Het Anker B.V.");
    EXPECT_EQ(form->kgMoederFiscNr->GetCells(0, 0), "800000006");
}

TEST_F(FiscalUnityForm, CancellingTheConsolidationQuestionChangesNothing)
{
    ZetAan();
    // Drops the question asked by ZetAan, so that the count of 2 below covers just the cancelled
    // and the accepted click.
    meldingen->Wis();
    // The earlier value is kept for comparison, so the test does not depend on what the flag holds
    // before a first choice.
    const std::string voor = winst.ManualFiscaleEenheid;
    meldingen->ZetAntwoord(mrCancel);
    form->cbManualFE->click();
    Verwerk();
    EXPECT_EQ(winst.ManualFiscaleEenheid, voor);
    EXPECT_FALSE(form->cbManualFE->isChecked());

    form->cbManualFE->click();
    Verwerk();
    ASSERT_EQ(meldingen->Meldingen().size(), 2u);
    EXPECT_EQ(meldingen->Meldingen()[1].tekst,
              "Handmatig invoer van jaarstuk van fiscale eenheid.\n\r"
              "Balans en resultatenrekening worden niet berekend vanuit onderdelen fiscale eenheid.\n\r\n\rDoorgaan?");
    EXPECT_EQ(winst.ManualFiscaleEenheid, "j");
    ASSERT_FALSE(sprongen.empty());
    EXPECT_EQ(sprongen.back(), "Fiscale eenheid");

    // A third click goes back to the calculated statements. It asks a question with another
    // opening; rfind with position 0 yields 0 only if the text starts with the given words.
    form->cbManualFE->click();
    Verwerk();
    EXPECT_EQ(meldingen->Meldingen().back().tekst.rfind("Standaard invoer van jaarstuk", 0), 0u);
    EXPECT_EQ(winst.ManualFiscaleEenheid, "n");
}

TEST_F(FiscalUnityForm, SubsidiaryListAddMoveAndDelete)
{
    ZetAan();
    VoegToe("");
    ASSERT_EQ(form->ibHolding->count(), 1);
    EXPECT_EQ(VanQString(form->ibHolding->item(0)->text()), "1.  ???" + std::string(32, ' ') + "  ?");
    VoegToe("Beta");
    VoegToe("Gamma");
    ASSERT_TRUE(NaarFE(0));
    ASSERT_EQ(form->ibHolding->count(), 3);

    Kies(0);
    EXPECT_FALSE(form->sbUp->isEnabled());
    EXPECT_TRUE(form->sbDown->isEnabled());
    Kies(2);
    EXPECT_TRUE(form->sbUp->isEnabled());
    EXPECT_FALSE(form->sbDown->isEnabled());

    // Gamma moves from row 2 to row 1, so members 2 and 3 change places. The selection moves along
    // with it, and the line is numbered anew as "2.".
    form->sbUp->click();
    Verwerk();
    EXPECT_EQ(winst.GetSlave(2)->Bedrijfsnaam, "Gamma");
    EXPECT_EQ(winst.GetSlave(3)->Bedrijfsnaam, "Beta");
    EXPECT_EQ(form->ibHolding->currentRow(), 1);
    EXPECT_EQ(VanQString(form->ibHolding->item(1)->text()).substr(0, 9), "2.  Gamma");

    // Delete "Gamma" (asked with its line), then the other two.
    meldingen->Wis();
    form->ebHoldingDel->click();
    Verwerk();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst.rfind("Verwijderen data van 2.  Gamma", 0), 0u);
    // Four members become three: the parent, the unnamed subsidiary and Beta. The selection falls
    // back to row 0, so the next delete needs no new choice.
    EXPECT_EQ(winst.SlaveCount(), 3);
    EXPECT_EQ(form->ibHolding->currentRow(), 0);
    form->ebHoldingDel->click();
    Verwerk();
    Kies(0);
    meldingen->ZetAntwoord(mrCancel);
    form->ebHoldingDel->click();
    Verwerk();
    EXPECT_EQ(winst.SlaveCount(), 2);
    form->ebHoldingDel->click();
    Verwerk();
    EXPECT_EQ(winst.SlaveCount(), 1);
    // Deleting the last subsidiary leaves the parent, and the unity stays switched on with an
    // empty list.
    EXPECT_TRUE(winst.IsFiscaleEenheid());
    EXPECT_EQ(form->ibHolding->count(), 0);
    EXPECT_FALSE(form->ebHoldingDel->isEnabled());
    EXPECT_FALSE(form->ebModifyHolding->isEnabled());
}

TEST_F(FiscalUnityForm, MemberDialogShowsKindAndFiscalNumberWarning)
{
    ZetAan();
    VoegToe("Beta");
    winst.GetSlave(0)->Bedrijfsnaam = "Moeder BV";
    winst.GetSlave(0)->FiscNum = "800000006";
    winst.GetSlave(1)->FiscNum = "123456789";
    ASSERT_TRUE(NaarFE(0));
    Kies(0);
    std::string soort;
    bool waarschuwing = false;
    // The label and the visibility are copied out while the dialog is open, because isVisible() is
    // false for anything inside a closed window. Verwerk first lets the dialog finish its pending
    // updates.
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TFE_NAWDlg*>(w);
        Verwerk();
        soort = d->lbSoort->Caption();
        waarschuwing = d->lbFiscNrFout->isVisible();
        Schermafdruk(d, "fiscale_eenheid_lid.png");
        d->ebClose->click();
    });
    form->ebModifyHolding->click();
    Verwerk();
    EXPECT_EQ(soort, "Dochtermaatschappij nummer 1");
    EXPECT_TRUE(waarschuwing);

    // The dialog takes the member's index through this pointer. The list has no row for the
    // parent, so the test opens the dialog for index 0 itself.
    int moeder = 0;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TFE_NAWDlg*>(w);
        Verwerk();
        soort = d->lbSoort->Caption();
        waarschuwing = d->lbFiscNrFout->isVisible();
        d->ebClose->click();
    });
    HoofdForm->ModaleDialoog([](QWidget* e) -> THlvDlgForm* { return new TFE_NAWDlg(e); }, &moeder);
    EXPECT_EQ(soort, "Moedermaatschappij");
    EXPECT_FALSE(waarschuwing);
    // The parent's number is shown read-only on the page, its name can be typed.
    ASSERT_TRUE(NaarFE(0));
    EXPECT_EQ(form->kgMoederFiscNr->GetCells(0, 0), "800000006");
    EXPECT_TRUE(form->kgMoederNaam->isEnabled());
    Schermafdruk(hoofd.get(), "fiscale_eenheid_0.png");
}

TEST_F(FiscalUnityForm, QuestionsBindTheirAnswersAndButtonsFollowTheBaseFlag)
{
    ZetAan();
    // Position i is the question's place in Vragen and the value its index in JaNee. The order is
    // not a plain count: the eighth question uses 111 and the last one 112.
    const int antwoorden[12] = {101, 102, 103, 104, 105, 106, 107, 111, 108, 109, 110, 112};
    const int paginas[12] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    for (int basis = 0; basis < 2; ++basis) {
        // The flag is set before the page is entered, so that each page start applies it to the
        // buttons.
        Aangifte().JaNee[100] = basis ? "j" : "n";
        for (int pagina = 1; pagina <= 3; ++pagina) {
            SCOPED_TRACE(pagina);
            ASSERT_TRUE(NaarFE(pagina));
            for (int i = 0; i < 12; ++i)
                if (paginas[i] == pagina) {
                    // The control is looked up by the address of the answer, which proves that the
                    // question is bound to exactly that element.
                    EXPECT_EQ(ControlVan(&Aangifte().JaNee[static_cast<std::size_t>(antwoorden[i])]), form->Vragen[i]);
                }
            // Knoppen holds the buttons of all three pages; those whose parent is hidden belong to
            // another page and are skipped.
            for (THlvSpecBitBtn* knop : form->Knoppen)
                if (knop->parentWidget()->isVisible()) {
                    EXPECT_EQ(knop->isEnabled(), basis == 1);
                }
            if (basis)
                Schermafdruk(hoofd.get(), ("fiscale_eenheid_" + std::to_string(pagina) + ".png").c_str());
        }
    }
    // The choice reaches its answer when the group is left.
    ASSERT_TRUE(NaarFE(1));
    QTest::mouseClick(form->Vragen[3]->Knop(0), Qt::LeftButton);
    Verwerk();
    // Vragen[3] is bound to answer 104, and its first button stands for "j".
    EXPECT_EQ(Aangifte().JaNee[104], "j");
    EXPECT_EQ(form->Toc().Count(), 5);
    EXPECT_EQ(form->Toc().GetTocRec(2)->Naam, "1. Fiscale eenheid");
    EXPECT_EQ(form->Toc().GetTocRec(2)->Niveau, 3);
}

} // namespace
} // namespace halvorin::test

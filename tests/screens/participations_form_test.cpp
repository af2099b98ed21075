// "Deelnemingen": the sort order (numbers padded, names as they are), the list operations on the row shown on
// the selected line, the marks of an incomplete row, stepping in the participation dialog, the entity blocks
// of the disguised-dividend dialog, and screenshots of the page and both dialogs.

#include "../forms/grid_typing.h"
#include "../forms/modal_helpers.h"
#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "foundation/ui/qt_user_interaction.h"
#include "forms/radio_group.h"
#include "foundation/str_types.h"
#include "returnmodel/participations.h"
#include "screen_test_support.h"
#include "screens/participation_order.h"
#include "screens/ui/participation_dialogs.h"
#include "screens/ui/participations_form.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace halvorin::test {
namespace {

TEST(ParticipationOrder, NumbersArePaddedAndNamesCompareAsTheyAreWithoutCase)
{
    TDeelneming lijst;
    lijst.Clear();
    for (const char* naam : {"Zeta", "alpha", "Beta BV", ""}) {
        TDeelnemingData& r = lijst.NieuweRegel();
        r.Naam = naam;
    }
    lijst.GetRegel(0).Nominal = 900;
    lijst.GetRegel(1).Nominal = 18000;
    lijst.GetRegel(2).Nominal = 1000;
    lijst.GetRegel(0).Finum = "b1";
    lijst.GetRegel(1).Finum = "A2";
    // By name without case: empty, alpha, Beta BV, Zeta. Plain character codes would put "alpha"
    // behind "Zeta".
    EXPECT_EQ(DeelnemingVolgorde(lijst, 1, false), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(DeelnemingVolgorde(lijst, 1, true), (std::vector<int>{0, 2, 1, 3}));
    // Rows 2 and 3 both have an empty number and keep their list order, ahead of A2 and b1.
    EXPECT_EQ(DeelnemingVolgorde(lijst, 2, false), (std::vector<int>{2, 3, 1, 0}));
    // By amount: the empty row, 900, 1000, 18000. Unpadded text would give 1000, 18000, 900.
    EXPECT_EQ(DeelnemingVolgorde(lijst, 3, false), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(DeelnemingVolgorde(lijst, 0, true), (std::vector<int>{3, 2, 1, 0}));
    // Row 10 after row 9.
    EXPECT_LT(DeelnemingSleutel(lijst.GetRegel(0), 9, 0), DeelnemingSleutel(lijst.GetRegel(0), 10, 0));
}

// Works on the participations page with a list that starts empty. A test fills rows with Voeg,
// goes to the page with NaarDeel, picks a shown line with Kies and then calls the page's list
// operations; Regels reads back what the page shows. The dialog is reached through
// DeelnemingDialoog, which gives null as long as none has been opened.
class ParticipationsForm : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        deel = static_cast<TsubFrmDochters*>(
            hoofd->MaakSubForm("Deelnemingen", [](QWidget* o) { return MaakDeelnemingenForm(o); }));
        Lijst().Clear();
    }
    void TearDown() override
    {
        // The dialog may never have been opened; deleting null does nothing. It goes before the
        // base takes down its own set-up.
        delete DeelnemingDialoog();
        ReturnScreens::TearDown();
    }
    TDeelneming& Lijst() { return *Aangifte().Lijsten.Deelneming; }
    TDeelnemingData& Voeg(const char* naam, const char* finum, long double nominaal)
    {
        TDeelnemingData& r = Lijst().NieuweRegel();
        r.Naam = naam;
        r.Finum = finum;
        r.Nominal = nominaal;
        return r;
    }
    bool NaarDeel() { return Naar(2, 0); }
    // One string per shown line, in the order on the screen, with the columns joined by "|". An
    // empty row 1 reads "1|||": four columns, of which three are empty.
    std::vector<std::string> Regels() const
    {
        std::vector<std::string> regels;
        QTreeWidget* view = deel->lvDeelneming;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QString regel;
            for (int k = 0; k < view->columnCount(); ++k)
                regel += (k ? QStringLiteral("|") : QString()) + view->topLevelItem(i)->text(k);
            regels.push_back(VanQString(regel));
        }
        return regels;
    }
    // regel is the line on the screen, which after sorting need not be the row in the list.
    // Setting the current item sends no click, so the page's click handler is called here.
    void Kies(int regel)
    {
        deel->lvDeelneming->setCurrentItem(deel->lvDeelneming->topLevelItem(regel));
        deel->ListViewClick();
    }
    TsubFrmDochters* deel = nullptr;
    ScopedRecordingInteraction meldingen;
};

TEST_F(ParticipationsForm, AnEmptyListShowsOneEmptyLineThatOpensItsRowAndIsNeverDeleted)
{
    ASSERT_TRUE(NaarDeel());
    EXPECT_EQ(Regels(), std::vector<std::string>{"1|||"});
    Kies(0);
    deel->Bewerken();
    TSpDeelDlg* d = DeelnemingDialoog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetoondeRegel(), 0);
    EXPECT_EQ(d->lbVolgnummer->Caption(), "1");

    meldingen->ZetAntwoord(mrOk);
    deel->Verwijderen();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    // The question joins the number column and the name. With no mark and no name, "1" is followed
    // by two spaces.
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Verwijderen 1  . Doorgaan?");
    // The question is answered with OK and still one empty row is left, so the page keeps a line
    // to click on.
    EXPECT_EQ(Lijst().Count(), 1);
    EXPECT_EQ(Regels(), std::vector<std::string>{"1|||"});
}

TEST_F(ParticipationsForm, SortingByHeadingsAndDeletingTheRowShownOnTheLine)
{
    Voeg("Alpha BV", "", 1000);
    Voeg("Gamma BV", "", 3000);
    Voeg("beta BV", "", 2000);
    ASSERT_TRUE(NaarDeel());
    deel->KolomKlik(1);
    EXPECT_FALSE(deel->Aflopend());
    deel->KolomKlik(1);
    EXPECT_TRUE(deel->Aflopend());
    // Three filled rows and the empty one that closes the list; descending, its empty name comes
    // last. Comparing without case puts "beta BV" between Gamma and Alpha.
    ASSERT_EQ(Regels().size(), 4u);
    EXPECT_EQ(Regels()[0].substr(0, 12), "2 ?|Gamma BV");
    EXPECT_EQ(Regels()[1].substr(0, 11), "3 ?|beta BV");
    EXPECT_EQ(Regels()[2].substr(0, 12), "1 ?|Alpha BV");

    // Delete the line shown second: "beta BV", the list's third row.
    Kies(1);
    meldingen->ZetAntwoord(mrOk);
    deel->Verwijderen();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Verwijderen 3 ? beta BV . Doorgaan?");
    ASSERT_EQ(Lijst().Count(), 3);
    EXPECT_EQ(Lijst().GetRegel(0).Naam, "Alpha BV");
    EXPECT_EQ(Lijst().GetRegel(1).Naam, "Gamma BV");

    // "Nr." keeps the direction: by number descending, the empty row first.
    deel->KolomKlik(0);
    EXPECT_EQ(deel->SorteerKolom(), 0);
    const std::vector<std::string> regels = Regels();
    // The empty row was number 4 and moved up to 3 with the deletion.
    EXPECT_EQ(regels[0], "3|||");
    EXPECT_EQ(regels[1].substr(0, 12), "2 ?|Gamma BV");
    EXPECT_EQ(regels[2].substr(0, 12), "1 ?|Alpha BV");
}

TEST_F(ParticipationsForm, WithoutASelectedLineInsertAndDownDoNothing)
{
    Voeg("Alpha BV", "", 1000);
    Voeg("Beta BV", "", 2000);
    ASSERT_TRUE(NaarDeel());
    deel->lvDeelneming->clearSelection();
    // Insert opens the dialog on its new row, so besides the unchanged list the missing dialog
    // shows that nothing happened.
    deel->Invoegen();
    deel->Omlaag();
    deel->Omhoog();
    EXPECT_EQ(DeelnemingDialoog(), nullptr);
    ASSERT_EQ(Lijst().Count(), 3);
    EXPECT_EQ(Lijst().GetRegel(0).Naam, "Alpha BV");
    EXPECT_EQ(Lijst().GetRegel(1).Naam, "Beta BV");

    // With a line: insert puts the new empty row there, down moves the row but never past the empty row.
    Kies(1);
    deel->Omlaag();
    EXPECT_EQ(Lijst().GetRegel(1).Naam, "Beta BV");
    Kies(0);
    // Alpha BV and Beta BV change places and HuidigeRegel follows the moved row from 0 to 1. The
    // insert below then goes in at 1, which gives Beta BV, the new empty row, Alpha BV.
    deel->Omlaag();
    EXPECT_EQ(Lijst().GetRegel(1).Naam, "Alpha BV");
    EXPECT_EQ(Lijst().HuidigeRegel, 1);
    Kies(1);
    deel->Invoegen();
    ASSERT_NE(DeelnemingDialoog(), nullptr);
    EXPECT_EQ(DeelnemingDialoog()->GetoondeRegel(), 1);
    EXPECT_TRUE(Lijst().GetRegel(1).IsLeeg());
    EXPECT_EQ(Lijst().GetRegel(2).Naam, "Alpha BV");
}

TEST_F(ParticipationsForm, AnIncompleteForeignRowIsMarkedInTheListAndTheDialog)
{
    // r is used again after the second Voeg, so the test counts on rows keeping their address when
    // the list grows.
    TDeelnemingData& r = Voeg("Buitenland SA", "", 500);
    r.Plaats = "Brussel";
    r.Land = "xyz";
    Voeg("Binnenland BV", "", 100).Land = "nld";
    Lijst().GetRegel(1).Plaats = "";
    ASSERT_TRUE(NaarDeel());
    EXPECT_EQ(Regels()[0], "1 ?|Buitenland SA||500");
    Kies(0);
    deel->Bewerken();
    TSpDeelDlg* d = DeelnemingDialoog();
    ASSERT_NE(d, nullptr);
    Verwerk();
    // The unknown code is marked. The place is filled, and the empty fiscal number gets no mark
    // for this row.
    EXPECT_TRUE(d->lbLandFout->isVisible());
    EXPECT_FALSE(d->lbPlaatsFout->isVisible());
    EXPECT_FALSE(d->lbFinumFout->isVisible());
    EXPECT_EQ(r.Land, "XYZ");   // the check keeps the code in upper case
    Schermafdruk(d, "deelnemingen_dialoog.png");

    // The next row: a country without a place.
    d->VolgendeRegel();
    EXPECT_EQ(d->GetoondeRegel(), 1);
    EXPECT_FALSE(d->lbLandFout->isVisible());
    EXPECT_TRUE(d->lbPlaatsFout->isVisible());
}

TEST_F(ParticipationsForm, PgDnFromTheLastFilledRowGoesToANewEmptyRowAndStaysThere)
{
    Voeg("Alpha BV", "", 1000);
    TDeelnemingData& r = Voeg("Beta BV", "", 2000);
    r.IsVerworven = "j";
    r.IsLaagbelaste = "j";
    r.Laag_IsEU = "j";
    r.Laag_IsAfwijk = "j";
    ASSERT_TRUE(NaarDeel());
    Kies(1);
    deel->Bewerken();
    TSpDeelDlg* d = DeelnemingDialoog();
    ASSERT_NE(d, nullptr);
    Verwerk();
    // Of the answers set here, IsVerworven and IsLaagbelaste are "j": groups 1 and 5 show and
    // group 0 stays hidden. A question in view can still be closed, as question 2 is with
    // Laag_IsEU and Laag_IsAfwijk both "j".
    EXPECT_FALSE(d->Groepen[0]->isVisible());
    EXPECT_TRUE(d->Groepen[1]->isVisible());
    EXPECT_TRUE(d->Groepen[5]->isVisible());
    EXPECT_TRUE(d->LaagVragen[0]->isEnabled());
    EXPECT_FALSE(d->LaagVragen[2]->isEnabled());
    EXPECT_TRUE(d->LaagVragen[3]->isEnabled());
    Schermafdruk(d, "deelnemingen_dialoog_gebeurtenissen.png");

    // The dialog steps on the release of the key, so a release without a press is enough.
    QTest::keyRelease(d, Qt::Key_PageDown);
    EXPECT_EQ(d->GetoondeRegel(), 2);
    EXPECT_EQ(d->lbVolgnummer->Caption(), "3");
    EXPECT_TRUE(Lijst().GetRegel(2).IsLeeg());
    // From the empty row there is no further step, otherwise each PgDn would add one more empty
    // row to the list.
    QTest::keyRelease(d, Qt::Key_PageDown);
    EXPECT_EQ(d->GetoondeRegel(), 2);
    EXPECT_EQ(Lijst().Count(), 3);
    QTest::keyRelease(d, Qt::Key_PageUp);
    EXPECT_EQ(d->GetoondeRegel(), 1);
}

TEST_F(ParticipationsForm, TheEntityBlocksOfTheDisguisedDividendFollowTheFirstAnswer)
{
    TDeelnemingData& r = Voeg("Alpha BV", "", 1000);
    r.IsVerkapt_dividend = "j";
    ASSERT_TRUE(NaarDeel());
    Kies(0);
    deel->Bewerken();
    TSpDeelDlg* d = DeelnemingDialoog();
    ASSERT_NE(d, nullptr);
    std::vector<std::pair<std::string, bool>> gezien;
    for (const char* antwoord : {"", "j", "n"}) {
        r.HeeftVoordeelLatenOntgaan = antwoord;
        // Has to be arranged before the click: click does not return until the modal dialog is
        // closed, so the callback does its checks and closes the dialog from inside that wait.
        BijModaalVenster([&](QWidget* w) {
            auto* p = static_cast<TPersonenSpecDlg*>(w);
            Verwerk();
            bool aan = true;
            for (QWidget* e : p->Entiteiten)
                aan = aan && e->isEnabled();
            gezien.emplace_back(antwoord, aan);
            if (std::string(antwoord) == "n")
                Schermafdruk(p, "deelnemingen_verkapt_dividend.png");
            p->ZetModalResult(mrOk);
        });
        d->pbSpecificeer->click();
    }
    // A question not yet answered counts the same as "j": the blocks open at "n".
    EXPECT_EQ(gezien, (std::vector<std::pair<std::string, bool>>{{"", false}, {"j", false}, {"n", true}}));
}

// "Aandelenbezit" 300 is refused with the range; the holding typed over it after the message is the one kept when
// the dialog closes, and the next opening shows it.
// How the window system reports the focus around the refusal's message. Whatever the order, the page behind
// takes no binding the dialog still needs.
enum class LateDeactivering { Geen, VoorActivering, NaActivering };

TEST_F(ParticipationsForm, ACorrectedHoldingIsWhatTheDialogKeeps)
{
    // What varies is the moment at which the dialog hears that it lost the activation. The typing
    // and the expected result are the same in each case.
    const struct {
        const char* naam;
        LateDeactivering laat;
    } gevallen[] = {
        {"as the window system delivers", LateDeactivering::Geen},
        {"deactivation after the message closed, before the dialog is active again",
         LateDeactivering::VoorActivering},
        {"deactivation after the message closed, with the dialog active again", LateDeactivering::NaActivering},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        delete DeelnemingDialoog();
        Lijst().Clear();
        // The old holding is 3, so a lost correction would show up as 3 and not as 4.
        Voeg("Alpha BV", "803456781", 1000).Aandeel = 3;
        ASSERT_TRUE(NaarDeel());
        Kies(0);
        deel->Bewerken();
        TSpDeelDlg* d = DeelnemingDialoog();
        ASSERT_NE(d, nullptr);
        Verwerk();
        TKolomGrid* cel = d->kgAandeel;
        {
            // The real message, answered with Enter as a user does: its window takes the focus from the cell.
            QtUserInteraction scherm;
            // The fixture's recorder would answer without opening a window and so without moving
            // the focus. It is put back before scherm leaves this block, or the installed pointer
            // would refer to a destroyed object.
            UserInteraction* vorige = InstallUserInteraction(&scherm);
            QString bericht;
            BijModaalVenster([&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    bericht = box->text();
                QTest::keyClick(w, Qt::Key_Return);
            });
            testing::TypInCel(cel, 0, 0, QStringLiteral("300"));
            Verwerk();
            InstallUserInteraction(vorige);
            EXPECT_TRUE(bericht.startsWith(QStringLiteral("Het getal moet vallen binnen het bereik: ")))
                << VanQString(bericht);
        }
        // The dialog's loss of the activation to the message, reported only now that the message is gone.
        if (geval.laat != LateDeactivering::Geen) {
            // sendEvent delivers at once. VoorActivering lets an activation follow; with
            // NaActivering none follows, so the deactivation is the last the dialog hears.
            QEvent uit(QEvent::WindowDeactivate);
            QApplication::sendEvent(d, &uit);
        }
        if (geval.laat == LateDeactivering::VoorActivering) {
            QEvent aan(QEvent::WindowActivate);
            QApplication::sendEvent(d, &aan);
        }
        Verwerk();
        // OK on the message; the user selects what the field holds and types the holding meant.
        testing::KlikCel(cel, 0, 0);
        // Typing replaces a selection; without it the 4 would be added to what the field holds.
        testing::SelecteerWaardeNaKlik();
        testing::TypToetsen(QStringLiteral("4"));
        testing::DrukToets(Qt::Key_Tab);
        EXPECT_EQ(TrimSpaties(cel->GetCells(0, 0)), "4,00%");
        testing::DrukToets(Qt::Key_Tab);
        Verwerk();
        QPushButton* sluiten = nullptr;
        for (QPushButton* knop : d->findChildren<QPushButton*>())
            if (knop->text() == QStringLiteral("Sluiten"))
                sluiten = knop;
        ASSERT_NE(sluiten, nullptr);
        // A mouse click and not a direct call, so that the dialog closes the way a user closes it.
        QTest::mouseClick(sluiten, Qt::LeftButton);
        Verwerk();
        EXPECT_EQ(Lijst().GetRegel(0).Aandeel, 4);

        Kies(0);
        deel->Bewerken();
        d = DeelnemingDialoog();
        ASSERT_NE(d, nullptr);
        Verwerk();
        EXPECT_EQ(TrimSpaties(d->kgAandeel->GetCells(0, 0)), "4,00%");
    }
}

TEST_F(ParticipationsForm, PageScreenshotAndFilledMark)
{
    Voeg("Alpha BV", "803456781", 18000);
    Voeg("Beta BV", "", 2000);
    ASSERT_TRUE(NaarDeel());
    deel->resize(780, 560);
        Schermafdruk(deel, "deelnemingen.png");
    deel->BouwTocRecs();
    deel->BuildArray();
    EXPECT_EQ(deel->Toc().GetTocRec(1)->Naam, "Spec. deelnemingen");
    EXPECT_GE(deel->Toc().GetTocRec(1)->Niveau0, 5);
    // The handler is called directly with a target; the request then arrives in sprongen, which
    // the base fixture keeps.
    deel->lbLink->OnHyperlinkClick("11 Deelnemingsvrijstelling");
    EXPECT_EQ(sprongen.back(), "11 Deelnemingsvrijstelling");
}

} // namespace
} // namespace halvorin::test

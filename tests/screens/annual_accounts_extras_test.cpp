// The section extras and specification pages of the annual accounts: the extra columns of rows, the notes of
// a fiscal unity, the correction lines, the reinvestment list and its link, the VAT page and agriculture.

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "return_screens_fixture.h"
#include "screen_test_support.h"
#include "screens/ui/annual_accounts_extras.h"
#include "screens/ui/annual_accounts_form.h"

#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <QTreeWidget>

namespace halvorin::test {
namespace {

// Gives each test the annual accounts form inside the main window. The tests change winst or the
// return directly, go to a page, usually call CalcPagina to bring the controls up to date, and
// then read what the extras show.
class AnnualAccountsExtras : public ReturnScreens {
protected:
    void SetUp() override
    {
        // The base class comes first because hoofd, which creates the form, is ready only after
        // it. A fatal assertion in this method makes GoogleTest skip the test body, so the tests
        // use form and extra without checking them again.
        ReturnScreens::SetUp();
        form = dynamic_cast<TSubFrmJaarstuk*>(
            hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return MaakJaarstukForm(o); }));
        ASSERT_NE(form, nullptr);
        extra = form->Extra;
        // The first visit registers the rows of every grid.
        ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
        // Runs after the first visit, so the rows registered by the grids are already there.
        winst.Loaded();
    }
    bool NaarJaarstuk(int pagina) { return Naar(2, pagina); }
    // Leaves the consolidated view selected, which is entry 0; entry 2 is then the one subsidiary
    // added here. It changes the profit data only: a test that also needs the return's own answer
    // sets JaNee[13] itself.
    void Eenheid()
    {
        winst.SetFiscaleEenheid(true);
        winst.AddSlave();
        winst.ActivateMaster();
        form->KiesJaarstuk(0);
    }
    void Beeld(const char* naam)
    {
        form->resize(780, 560);
        // Lets the new size take effect before the picture is taken.
        Verwerk();
        Schermafdruk(form, naam);
    }

    TSubFrmJaarstuk* form = nullptr;
    TJaarstukExtra* extra = nullptr;
};

TEST_F(AnnualAccountsExtras, ExtraColumnsBindCostResidualAndFloorValues)
{
    struct Geval {
        int pagina;
        int rij;
        // The member pointer is used twice: to store the test value and to give the address by
        // which the bound control is looked up.
        long double TLRowData::*veld;
        int kolom;
    };
    for (const Geval& g : {Geval{jaarstuk::Sectie1, 4, &TLRowData::KostenIn, 0},
                           Geval{jaarstuk::Sectie1, 6, &TLRowData::KostenIn, 0},
                           Geval{jaarstuk::Sectie2, 13, &TLRowData::RestwaardeIn, 1},
                           Geval{jaarstuk::Sectie2, 445, &TLRowData::BodemwaardeIn, 0},
                           Geval{jaarstuk::Sectie3, 16, &TLRowData::KostenIn, 0},
                           Geval{jaarstuk::Sectie5, 28, &TLRowData::KostenIn, 0}}) {
        SCOPED_TRACE(g.rij);
        TLRowData* rij = winst.GetRowDataByNr(g.rij);
        ASSERT_NE(rij, nullptr);
        // Stored before the page is opened, so that the visit itself has to bring the figure into
        // the grid.
        rij->*g.veld = 1234;
        ASSERT_TRUE(NaarJaarstuk(g.pagina));
        // Looking up by address proves the binding: a column bound to another field of the same
        // row would not be found, even if it showed the same figure.
        QWidget* control = ControlVan(&(rij->*g.veld));
        ASSERT_NE(control, nullptr);
        auto* grid = dynamic_cast<TKolomGrid*>(control);
        ASSERT_NE(grid, nullptr);
        std::string cel = grid->GetCells(g.kolom, 0);   // the focused cell shows no thousands separator
        // Makes "1.234" and "1234" equal, so the result does not depend on which cell has the
        // focus.
        cel.erase(std::remove(cel.begin(), cel.end(), '.'), cel.end());
        EXPECT_NE(cel.find("1234"), std::string::npos) << grid->objectName().toStdString();
    }
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    Beeld("jaarstuk_sectie2_extra.png");
}

TEST_F(AnnualAccountsExtras, NotesAndCorrectionLinesFollowThePackage)
{
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie1));
    // For a single company all the notes must be hidden, while the correction lines on section 5
    // are visible and bound to the return.
    form->CalcPagina();
    for (TNewLabel* noot : extra->FeNoten)
        EXPECT_FALSE(noot->isVisible());
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie5));
    form->CalcPagina();
    EXPECT_TRUE(extra->Correcties[0].front()->isVisible());
    EXPECT_NE(ControlVan(&Aangifte().VpArray[411]), nullptr);

    Eenheid();
    Aangifte().JaNee[13] = "j";
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie1));
    form->CalcPagina();
    EXPECT_TRUE(extra->FeNoten.front()->isVisible());
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
    form->CalcPagina();
    EXPECT_EQ(extra->NlConsolid1->Caption(), "Automatische consolidatie");
    // Only this answer changes between the two caption checks, so the caption has to follow it at
    // the next CalcPagina, without a new visit to the page.
    winst.ManualFiscaleEenheid = "j";
    form->CalcPagina();
    EXPECT_EQ(extra->NlConsolid1->Caption(), "Tellingen vanuit dochters/moeder uitgeschakeld (bij Fiscale Eenheid)");
    EXPECT_TRUE(extra->NlConsolid1->isVisible());

    form->KiesJaarstuk(2);   // the subsidiary
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie5));
    form->CalcPagina();
    for (QWidget* w : extra->Correcties[0])
        EXPECT_FALSE(w->isVisible());
    // Hiding is not enough: on a subsidiary's page no control may stay bound to this field, which
    // belongs to the return as a whole.
    EXPECT_EQ(ControlVan(&Aangifte().VpArray[411]), nullptr);
}

TEST_F(AnnualAccountsExtras, CaptionLinksGoToThePagesOfTheirFigures)
{
    struct Geval {
        int pagina;
        const char* label;
        const char* doel;
    };
    for (const Geval& g : {Geval{jaarstuk::Sectie5, "lbCorrVordVPB", "8. Fiscaal ondernemingsvermogen"},
                           Geval{jaarstuk::Sectie11, "lbCorrSchVPBKort", "8. Fiscaal ondernemingsvermogen"},
                           Geval{jaarstuk::Sectie8, "lbVPB", "13 Vennootschapsbelasting en buitenlandse belasting"},
                           Geval{jaarstuk::Sectie8, "lbCorrectie", "13 Vennootschapsbelasting en buitenlandse belasting"},
                           Geval{jaarstuk::Sectie8, "LP1CorrBerek", "16 Belastingverminderingen"},
                           Geval{jaarstuk::Sectie8, "LP1CorrIngev", "15 Belastingbedrag v\xF3\xF3r aftrek"},
                           Geval{jaarstuk::SchuldOmzetbelasting, "lbSchuldOB", "11. Kortlopende schulden"},
                           Geval{jaarstuk::SchuldOmzetbelasting, "lbVorderingOB", "5. Vorderingen"}}) {
        SCOPED_TRACE(g.label);
        ASSERT_TRUE(NaarJaarstuk(g.pagina));
        form->CalcPagina();
        auto* label = form->findChild<TNewLabel*>(QLatin1String(g.label));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        label->Click();
        // Calling back() on an empty container is undefined, so a click that recorded no jump has
        // to end the test first.
        ASSERT_FALSE(sprongen.empty());
        EXPECT_EQ(sprongen.back(), g.doel);
    }
}

TEST_F(AnnualAccountsExtras, ReinvestmentListKeepsOneEmptyLastLineAndTheLinkTurnsRed)
{
    TLRowData* reserve = winst.GetRowDataByNr(96);
    ASSERT_NE(reserve, nullptr);
    TWinstItem& post = *reserve->AddItem();
    post.StandB = 1000;
    post.Toevoeg = 1000;
    post.Commerc = 1000;
    // Guards the premise of the colour check: the link is expected to turn red for a reserve that
    // is not zero while no reinvestment has been entered.
    ASSERT_NE(reserve->GetFiscaal(), 0);
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie8));
    form->CalcPagina();
    EXPECT_TRUE(extra->lbHerinvestLink->isVisible());
    EXPECT_EQ(extra->lbHerinvestLink->FontKleur(), RGBKleur(255, 0, 0));
    Beeld("jaarstuk_sectie8.png");

    THerInvList& lijst = winst.GetWHerInv();
    THerInvAfsc& goed = *lijst.NieuweRij();
    goed.Omsch = "Pand";
    goed.BoekWinst = 1000;
    goed.JaarVreemd = "2019";
    // This line gets a description but no book profit or year, which is why its number is shown as
    // "2 ?" below.
    lijst.NieuweRij()->Omsch = "Half";
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Herinvestering));
    // Two filled lines and the free one. The free line shows a plain "3": being empty does not
    // make it incomplete.
    ASSERT_EQ(extra->lvHIR->topLevelItemCount(), 3);
    EXPECT_EQ(extra->lvHIR->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(extra->lvHIR->topLevelItem(1)->text(0), QStringLiteral("2 ?"));
    EXPECT_EQ(extra->lvHIR->topLevelItem(2)->text(0), QStringLiteral("3"));
    Beeld("jaarstuk_herinvestering.png");

    // The free last line is not deleted, and nothing is asked.
    ScopedRecordingInteraction meldingen;
    extra->lvHIR->setCurrentItem(extra->lvHIR->topLevelItem(2));
    extra->sbVerwijderen->click();
    EXPECT_TRUE(meldingen->Meldingen().empty());
    EXPECT_EQ(lijst.Count(), 3);

    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie8));
    form->CalcPagina();
    // The link is dark blue again although the second line is still incomplete and the reserve has
    // not changed.
    EXPECT_EQ(extra->lbHerinvestLink->FontKleur(), RGBKleur(0, 0, 128));
}

TEST_F(AnnualAccountsExtras, VatAnswerHiddenForAMemberAndAgricultureChecks)
{
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::SchuldOmzetbelasting));
    EXPECT_TRUE(extra->ErgSpecOBGezien->isVisible());
    EXPECT_FALSE(extra->lbBtwLid->isVisible());
    Beeld("jaarstuk_btw.png");

    TLandbouw& landbouw = winst.GetLandbouw();
    landbouw.jnAGR = "j";
    // With these answers given and the name of the business still empty, the page has to ask for
    // that name.
    landbouw.ArdOnder1 = "1";
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Agrarisch));
    form->CalcPagina();
    EXPECT_TRUE(extra->lbNaamInvullen->isVisible());
    Beeld("jaarstuk_agrarisch1.png");
    landbouw.NaamOnderneming = "De Hoeve";
    form->CalcPagina();
    EXPECT_FALSE(extra->lbNaamInvullen->isVisible());
    for (int pagina : {jaarstuk::VerklaringAgrarisch, jaarstuk::AfwijkingLandbouw, jaarstuk::VervreemdingGrond}) {
        SCOPED_TRACE(pagina);
        ASSERT_TRUE(NaarJaarstuk(pagina));
        form->CalcPagina();
        // The number in the file name is the page's distance from the first agricultural page plus
        // one, so the page right after it gives 2. The temporary string lives until the call
        // returns, which keeps the pointer from c_str() valid.
        Beeld(("jaarstuk_agrarisch" + std::to_string(pagina - jaarstuk::Agrarisch + 1) + ".png").c_str());
    }
    // The argument gives the direction, whatever the name suggests: false goes back, true goes
    // forward. Going back from parcel 1 stays at 1.
    extra->sbVorigPerceelClick(false);
    EXPECT_EQ(extra->PerceelNr(), 1);
    for (int i = 0; i < 120; ++i)
        extra->sbVorigPerceelClick(true);
    // From parcel 1 the first 98 steps reach 99 and the other 22 change nothing.
    EXPECT_EQ(extra->PerceelNr(), 99);
    Verwerk();
    // The list has grown along with the parcels visited and stops at the same limit.
    EXPECT_EQ(landbouw.AVGList.Count(), 99);

    Eenheid();
    form->KiesJaarstuk(2);
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::SchuldOmzetbelasting));
    // The member's page swaps the two: the answer disappears and the label that was hidden for the
    // single company takes over.
    EXPECT_FALSE(extra->ErgSpecOBGezien->isVisible());
    EXPECT_TRUE(extra->lbBtwLid->isVisible());
}

} // namespace
} // namespace halvorin::test

// The row dialog of the detail lists: stepping through a list, the row number, the page texts, the
// recalculation when it loses the focus, a page index outside the notebook and a screenshot of each page.

#include "return_screens_fixture.h"

#include "profit/herinv_list.h"

#include <QPushButton>

namespace halvorin::test {
namespace {

// Runs the row dialog against list data that the tests write straight into the return. The dialog
// is then judged by its labels, by the stored current row and by GetoondeRegel.
class ListRowDialog : public ReturnScreens {
protected:
    TSpOthersDlg* Open(int pagina, THlvBasisForm* achter = nullptr)
    {
        TSpOthersDlg* dialoog = OpenSpecificatieDialoog(pagina, achter);
        Verwerk();
        return dialoog;
    }
    // Closing commits the cell being edited; the test changes the row only afterwards.
    static void Sluit(TSpOthersDlg* d)
    {
        d->close();
        Verwerk();
    }
    // lbNummer has an entry per page and is indexed by the page shown. The index has to be a valid
    // page here, since the cast would turn -1 into a huge number.
    static std::string Nummer(TSpOthersDlg* d) { return d->lbNummer[static_cast<std::size_t>(d->PageIndex())]->Caption(); }
    TDivTaxList& Dividenden() { return *Aangifte().Lijsten.DivTaxList; }
};

TEST_F(ListRowDialog, SteppingStaysOnAnEmptyRowAndAppendsOneAfterTheLastFilledRow)
{
    Dividenden().Clear();
    Dividenden().NieuweRegel();
    // The list has one empty row at this point, while the current row says that none is chosen.
    // The dialog has to cope with that when it opens.
    HuidigeRegelVan(Dividenden()) = -1;
    TSpOthersDlg* d = Open(TSpOthersDlg::spDividTax);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Nummer(d), "1");                         // index -1 shows row 1

    d->VolgendeRegel();                                // the row is empty: stay
    EXPECT_EQ(Dividenden().Count(), 1);
    // The step added no row, but it did bring the stored index from -1 to 0.
    EXPECT_EQ(HuidigeRegelVan(Dividenden()), 0);

    // The amount goes into the list without a cell edit. One amount is enough to make row 0 count
    // as filled, so the next step may append.
    Dividenden().GetRegel(0).Uitgedeeld = 1000;
    d->btVolgende->click();                            // from the last filled row: one new empty row
    EXPECT_EQ(Dividenden().Count(), 2);
    EXPECT_EQ(HuidigeRegelVan(Dividenden()), 1);
    EXPECT_EQ(Nummer(d), "2");
    EXPECT_EQ(d->GetoondeRegel(), 1);
    d->VolgendeRegel();                                // never beyond one empty row
    EXPECT_EQ(Dividenden().Count(), 2);

    QTest::keyClick(d, Qt::Key_PageUp);
    EXPECT_EQ(HuidigeRegelVan(Dividenden()), 0);
    EXPECT_EQ(Nummer(d), "1");
    d->VorigeRegel();                                  // row 1: nothing
    EXPECT_EQ(HuidigeRegelVan(Dividenden()), 0);
    // Row 0 is filled but is no longer the last one, so this step goes to the empty row that
    // already exists.
    QTest::keyClick(d, Qt::Key_PageDown);
    EXPECT_EQ(HuidigeRegelVan(Dividenden()), 1);

    // An index beyond the last row shows the last row.
    HuidigeRegelVan(Dividenden()) = 7;
    // With two rows, index 7 is shown as index 1, so a stale current row cannot lead outside the
    // list.
    EXPECT_EQ(d->GetoondeRegel(), 1);
}

TEST_F(ListRowDialog, CountryCodeLabels)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    struct Geval {
        int pagina;
        std::string* code;
        const char* tekst;
    };
    l.BuitOvergang->NieuweRegel();
    l.BuitenBelast->BuitExInnov.NieuweRegel();
    l.BuitenBelast->BuitInnov.NieuweRegel();
    l.BuitLaag->NieuweRegel();
    l.ObjVrij->NieuweRegel();
    // The rows were all added above, because this table keeps pointers into them. The captions are
    // compared literally, and the one of spBuitPassive has its own wording.
    const Geval gevallen[] = {
        {TSpOthersDlg::spBuitVrij, &l.BuitOvergang->GetRegel(0).LandCode, "Foute landcode"},
        {TSpOthersDlg::spBuitVerdrag, &l.BuitenBelast->BuitExInnov.GetRegel(0).LandCode, "Foute landcode"},
        {TSpOthersDlg::spBuitBesluit, &l.BuitenBelast->BuitInnov.GetRegel(0).LandCode, "Foute landcode"},
        {TSpOthersDlg::spBuitPassive, &l.BuitLaag->GetRegel(0).LandCode, "Fout landcode"},
        {TSpOthersDlg::spObjVrij, &l.ObjVrij->GetRegel(0).LandCode, "Foute landcode"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pagina);
        // An unknown code shows the label and a known one hides it. The dialog is opened anew for
        // each code and closed before the next one is written, so every result comes from a fresh
        // opening.
        for (const auto& [code, fout] : std::vector<std::pair<std::string, bool>>{{"XQZ", true}, {"DEU", false}}) {
            *g.code = code;
            TSpOthersDlg* d = Open(g.pagina);
            TNewLabel* label = d->lbLandFout[static_cast<std::size_t>(g.pagina)];
            EXPECT_EQ(label->Caption(), g.tekst);
            // isVisibleTo asks whether the label would show together with the dialog, so the
            // label's own state is tested and not that of the window. The caption is the same in
            // both cases.
            EXPECT_EQ(label->isVisibleTo(d), fout) << code;
            Sluit(d);
        }
    }
}

TEST_F(ListRowDialog, TreatyPercentageLabelAndPrivateAssetRules)
{
    TBuitVerrekeningData& rij = Aangifte().Lijsten.BuitenBelast->BuitExInnov.NieuweRegel();
    rij.LandCode = "DEU";
    for (const auto& [antwoord, aan] : std::vector<std::pair<std::string, bool>>{{"n", false}, {"j", true}}) {
        rij.GebruikLandenCheck = antwoord;
        TSpOthersDlg* d = Open(TSpOthersDlg::spBuitVerdrag);
        // Only the label follows the answer; the grid below stays enabled with "n" as well as "j".
        EXPECT_EQ(d->lbPercVerdrag3->isEnabled(), aan) << antwoord;
        EXPECT_TRUE(d->kgPerc3->isEnabled());
        Sluit(d);
    }

    // Clearing first makes the new row index 0, which is the row read back below.
    Aangifte().Lijsten.Apv->Clear();
    TApvData& apv = Aangifte().Lijsten.Apv->NieuweRegel();
    apv.NaamApv = "Stichting Familievermogen";
    for (const auto& [onderneming, aan] : std::vector<std::pair<std::string, bool>>{{"n", false}, {"j", true}}) {
        apv.IsOnderneming = onderneming;
        TSpOthersDlg* d = Open(TSpOthersDlg::spAPV);
        EXPECT_EQ(d->lbApvActiviteiten->isEnabled(), aan);
        EXPECT_EQ(d->lbApvWinstbelasting->isEnabled(), aan);
        // The label has to repeat the message kept in the row, whatever that message is in this
        // round.
        EXPECT_EQ(d->lbApvMelding->Caption(), Aangifte().Lijsten.Apv->GetRegel(0).Melding);
        Sluit(d);
    }
    // After the last round the row has a name and "j" for the business question but no legal form,
    // so this is the message that remains.
    EXPECT_EQ(Aangifte().Lijsten.Apv->GetRegel(0).Melding, "Vul rechtsvorm in");
}

// Follows one amount from the dialog's row through the recalculation to the page that opened the
// dialog. That page is known to the dialog as Achter.
TEST_F(ListRowDialog, AfterDeactivationThePageBehindShowsTheRecalculatedTotals)
{
    TAangifteData& a = Aangifte();
    ASSERT_TRUE(NaarOpgaaf(7));
    opgaaf->DividendBewerken(0);
    TSpOthersDlg* d = SpecificatieDialoog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Achter, opgaaf);
    Verwerk();
    Dividenden().GetRegel(0).DatumUitdel = "01062021";
    Dividenden().GetRegel(0).Uitgedeeld = 25000;
    QEvent deactivering(QEvent::WindowDeactivate);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // Verwerk comes after it and before the results are read.
    QCoreApplication::sendEvent(d, &deactivering);
    Verwerk();
    // The one row of 25000 has to turn up three times: as the number in VpArray, as the calculated
    // text and in column 3 of the list on the page behind.
    EXPECT_EQ(a.VpArray[280], 25000);
    EXPECT_EQ(CalcTekst(&a.VpArray[280]), "25.000");
    EXPECT_EQ(VanQString(opgaaf->lvDividend->topLevelItem(0)->text(3)), "25.000");
}

TEST_F(ListRowDialog, APageOutsideTheNotebookRaises)
{
    TSpOthersDlg* d = Open(TSpOthersDlg::spDividTax);
    // InitVarList and CalcPagina each test the index and name a different notebook in their error.
    // That is why both are called, one with an index too high and one with an index below zero.
    d->ZetPageIndex(14);
    try {
        d->InitVarList();
        FAIL() << "no error";
    } catch (const ESpecPagina& e) {
        EXPECT_STREQ(e.what(), "foutieve nbSpecPagina.PageIndex");
    }
    d->ZetPageIndex(-1);
    try {
        d->CalcPagina();
        FAIL() << "no error";
    } catch (const ESpecPagina& e) {
        EXPECT_STREQ(e.what(), "foutieve HlvNb1.PageIndex");
    }
    // The dialog is still open when the test ends, so it gets a valid index back; with -1
    // CalcPagina would raise again.
    d->ZetPageIndex(TSpOthersDlg::spDividTax);
}

// Fills the data behind the pages first and then walks through all of them, so that each has at
// least one row to show.
TEST_F(ListRowDialog, EveryPageShowsItsRow)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.ModelC->VulTestgegevens();
    l.Innovatiebox->VulTestgegevens();
    l.BuitOvergang->VulTestgegevens();
    l.BuitLaag->NieuweRegel().LandCode = "CYM";
    l.BuitControlled->VulTestgegevens();
    l.ObjVrij->VulTestgegevens();
    l.DivTaxList->VulTestgegevens();
    l.BoeteLijst->VulTestgegevens();
    l.NietAfLijst->VulTestgegevens();
    l.Apv->VulTestgegevens();
    TBuitVerrekeningData& verdrag = l.BuitenBelast->BuitExInnov.NieuweRegel();
    verdrag.LandCode = "BEL";
    verdrag.InkomenDividend = 10000;
    verdrag.BuitBelDividend = 1500;
    verdrag.PercDividend = 15;
    verdrag.GebruikLandenCheck = "j";
    TBuitVerrekeningData& royalty = l.BuitenBelast->BuitInnov.NieuweRegel();
    royalty.LandCode = "USA";
    royalty.InkomenRoyalty = 8000;
    TWillekAfsc* will = l.WillekList->NieuweRij();
    will->Omsch = "Bedrijfsauto";
    will->Boekwaarde = 40000;
    will->Afgeschreven = 10000;
    // This list hangs under winst and not under Lijsten, so it has to be filled separately.
    winst.GetWHerInv().VulTestWaarden();
    for (int pagina = 0; pagina < TSpOthersDlg::kPaginas; ++pagina) {
        SCOPED_TRACE(pagina);
        TSpOthersDlg* d = Open(pagina);
        ASSERT_NE(d, nullptr);
        EXPECT_GE(d->AantalRegels(), 1);
        // The label counts from 1 and the index from 0: index 0 must read "1".
        EXPECT_EQ(Nummer(d), std::to_string(d->GetoondeRegel() + 1));
        Bewaar(d, "specificatie_" + std::to_string(pagina) + ".png");
    }
}

} // namespace
} // namespace halvorin::test

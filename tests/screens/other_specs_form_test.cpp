// "Andere specificaties": the list pages with their operations, marks and filled marks, the shareholder
// dialogs, the rules of the field pages, the hyperlinks and a screenshot of every page.

#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "forms/radio_group.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/value_names.h"
#include "screen_test_support.h"
#include "screens/ui/other_specs_form.h"
#include "screens/ui/shareholder_dialogs.h"

#include <QPushButton>

namespace halvorin::test {
namespace {

// Puts the subform into the fixture's main window. The tests change the return directly, visit a
// page to have it rebuilt, and compare its list as plain strings. Questions to the user are
// recorded and answered by meldingen.
class OtherSpecsForm : public ReturnScreens {
protected:
    // The base class goes first because it provides hoofd, in which the subform is made. The cast
    // holds only because the lambda creates exactly this form.
    void SetUp() override
    {
        ReturnScreens::SetUp();
        andere = static_cast<TSubFormOthers*>(
            hoofd->MaakSubForm("Andere specificaties", [](QWidget* o) { return MaakAndereSpecificatiesForm(o); }));
    }
    // Removes a shareholder dialog that a test left open, ahead of the base class's own clean-up,
    // so the tests need not close it themselves.
    void TearDown() override
    {
        if (TSp3Dlg* dialoog = AandeelhouderDialoog())
            delete dialoog;
        ReturnScreens::TearDown();
    }
    bool NaarAndere(int pagina) { return Naar(2, pagina); }
    // Gives each row as its cells joined by "|", so an empty third row of four columns reads
    // "3|||". Only for list pages: on a field page LijstView returns null.
    std::vector<std::string> Regels(int pagina) const
    {
        std::vector<std::string> regels;
        QTreeWidget* view = andere->LijstView(pagina);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QString regel;
            for (int k = 0; k < view->columnCount(); ++k)
                regel += (k ? QStringLiteral("|") : QString()) + view->topLevelItem(i)->text(k);
            regels.push_back(VanQString(regel));
        }
        return regels;
    }
    // Setting the current item from code is not a click, so the click handler is called by hand.
    // The row must exist in the view.
    void Kies(int pagina, int regel)
    {
        QTreeWidget* view = andere->LijstView(pagina);
        view->setCurrentItem(view->topLevelItem(regel));
        andere->ListViewClick();
    }
    TKostenLijstCust& Boetes() { return *Aangifte().Lijsten.BoeteLijst; }
    // Makes exactly this many filled rows, with 100, 200 and so on as amounts; 0 leaves the list
    // empty. The empty last row is not made here but by visiting the page.
    void VulBoetes(int aantal)
    {
        Boetes().Clear();
        for (int i = 0; i < aantal; ++i) {
            TKostenSpec& r = Boetes().NieuweRegel();
            r.Omsch = "Boete " + std::to_string(i + 1);
            r.Waarde = 100.0L * (i + 1);
        }
    }
    // The lookup by key gives a function that returns a pointer into the return. Passing on a
    // reference lets a test both read and assign the amount.
    long double& Waarde(const char* sleutel) { return *BedragVan(sleutel)(); }
    std::string& Antwoord(const char* sleutel) { return *JaNeeVan(sleutel)(); }
    TSubFormOthers* andere = nullptr;
    ScopedRecordingInteraction meldingen;
};

TEST_F(OtherSpecsForm, EveryListPageWithAnEmptyListShowsOneEmptyRow)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.AandeelList->Clear();
    l.BoeteLijst->Clear();
    l.WillekList->Clear();
    for (const int pagina : {0, 2, 3, 4, 5, 8, 9, 11, 12, 13, 14, 15, 16}) {
        SCOPED_TRACE(pagina);
        ASSERT_TRUE(NaarAndere(pagina));
        const std::vector<std::string> regels = Regels(pagina);
        ASSERT_EQ(regels.size(), 1u);
        // A page with n columns must give "1" followed by n - 1 separators: "1||" for three
        // columns. Any mark or leftover value would break the match.
        EXPECT_EQ(regels[0], "1" + std::string(static_cast<std::size_t>(andere->LijstView(pagina)->columnCount() - 1), '|'));
    }
    // The remaining pages consist of fields and have no list at all. Together the two loops cover
    // pages 0 to 20.
    for (const int pagina : {1, 6, 7, 10, 17, 18, 19, 20})
        EXPECT_EQ(andere->LijstView(pagina), nullptr);
}

TEST_F(OtherSpecsForm, AddOpensTheRowDialogOnTheEmptyRowAndTheNextVisitAddsANewOne)
{
    VulBoetes(0);
    ASSERT_TRUE(NaarAndere(14));
    // The visit has already given the list one empty row, so the dialog opens on index 0.
    andere->Toevoegen();
    TSpOthersDlg* d = SpecificatieDialoog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->PageIndex(), TSpOthersDlg::spBoetes);
    EXPECT_EQ(d->GetoondeRegel(), 0);
    Boetes().GetRegel(0).Omsch = "Verkeersboete";
    Boetes().GetRegel(0).Waarde = 250;
    // Row 0 is filled by now, so this visit rebuilds the list and puts a new empty row behind it.
    ASSERT_TRUE(NaarAndere(14));
    EXPECT_EQ(Regels(14), (std::vector<std::string>{"1|Verkeersboete|250", "2||"}));
    EXPECT_EQ(Boetes().Count(), 2);   // the padding to 99 rows is gone again

    // Insert: the empty row moves to the selected place and is edited there.
    Kies(14, 0);
    andere->Invoegen();
    // Inserting does not make the list longer: the empty row was number 2 and is now number 1,
    // with the filled row behind it.
    EXPECT_EQ(Regels(14), (std::vector<std::string>{"1||", "2|Verkeersboete|250"}));
    EXPECT_EQ(SpecificatieDialoog()->GetoondeRegel(), 0);
}

TEST_F(OtherSpecsForm, DeleteAsksAndKeepsTheEmptyLastRowButAlwaysRecalculates)
{
    VulBoetes(2);
    ASSERT_TRUE(NaarAndere(14));
    Kies(14, 0);
    // The answer has to be set beforehand, because the question is put and answered within
    // Verwerderen's own call.
    meldingen->ZetAntwoord(mrCancel);
    andere->Verwijderen();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    // The question quotes the cells of the selected row, separated by blanks: number 1,
    // description "Boete 1" and amount 100.
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Verwijderen 1 Boete 1 100. Doorgaan?");
    // Two fines plus the empty row added by the visit; cancelling removed none of them.
    EXPECT_EQ(Boetes().Count(), 3);

    meldingen->ZetAntwoord(mrOk);
    andere->Verwijderen();
    // The numbers follow the position, so the second fine is now number 1.
    EXPECT_EQ(Regels(14), (std::vector<std::string>{"1|Boete 2|200", "2||"}));

    // OK on the empty last row: nothing goes, but the return is recalculated.
    const auto voor = klok;
    Kies(14, 1);
    andere->Verwijderen();
    EXPECT_EQ(Regels(14).size(), 2u);
    // The list looks the same before and after, so the risen klok is the only sign here that the
    // recalculation took place.
    EXPECT_GT(klok, voor);
}

TEST_F(OtherSpecsForm, UpAndDownNeverMoveTheEmptyLastRow)
{
    VulBoetes(2);
    ASSERT_TRUE(NaarAndere(14));
    const std::vector<std::string> begin{"1|Boete 1|100", "2|Boete 2|200", "3||"};
    // Four moves that must do nothing: the first row up, the empty row up, the last filled row
    // down past the empty one, and the empty row down. As the order never changes, the loop needs
    // no refill.
    for (const auto& [regel, omhoog] : std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {1, false}, {2, false}}) {
        Kies(14, regel);
        omhoog ? andere->Omhoog() : andere->Omlaag();
        EXPECT_EQ(Regels(14), begin) << regel << omhoog;
    }
    Kies(14, 0);
    andere->Omlaag();
    EXPECT_EQ(Regels(14), (std::vector<std::string>{"1|Boete 2|200", "2|Boete 1|100", "3||"}));
    // The current row travels with the fine, from 0 to 1. The move back up below relies on this,
    // as it selects nothing anew.
    EXPECT_EQ(HuidigeRegelVan(Boetes()), 1);
    andere->Omhoog();
    EXPECT_EQ(Regels(14), begin);
}

TEST_F(OtherSpecsForm, RowMarksAndTheShareholderAddress)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.AandeelList->Clear();
    TAandeelData& naamAlleen = l.AandeelList->NieuweRegel();
    naamAlleen.Naam = "Jansen";
    TAandeelData& compleet = l.AandeelList->NieuweRegel();
    compleet.Naam = "Holding BV";
    compleet.StraatNaam = "Kerkstraat";
    compleet.HuisNum = "1";
    compleet.Woonplaats = "Utrecht";
    compleet.Landcode = "NLD";
    compleet.NominaleWaarde = 18000;
    compleet.Pref = 1000;
    compleet.Prior = 1000;
    ASSERT_TRUE(NaarAndere(0));
    const std::vector<std::string> regels = Regels(0);
    ASSERT_EQ(regels.size(), 3u);
    // A name without an address earns the question mark, and the missing amount stays blank
    // instead of showing a zero.
    EXPECT_EQ(regels[0], "1 ?|Jansen||");
    // The amount is the sum of the three kinds of shares: 18000 + 1000 + 1000 = 20.000. The two
    // spaces before the town are part of the expected text.
    EXPECT_EQ(regels[1], "2|Holding BV|Kerkstraat 1  Utrecht NLD|20.000");
    // The empty last row is incomplete too, yet it gets no mark.
    EXPECT_EQ(regels[2], "3|||");

    // Ships never carry a mark, whatever their row.
    l.ModelC->Clear();
    l.ModelC->NieuweRegel().NaamSchip = "Zeemeeuw";
    ASSERT_TRUE(NaarAndere(11));
    // With a mark the text would start with "1 " instead of "1|", so two characters are enough to
    // tell.
    EXPECT_EQ(Regels(11)[0].substr(0, 2), "1|");

    // The separated-private-assets mark follows the check step.
    l.Apv->Clear();
    l.Apv->NieuweRegel().NaamApv = "Stichting";
    // The check has to run before the visit, because the mark shows its outcome. The row has only
    // a name, which the check does not accept as complete.
    ControleerApv(Aangifte());
    ASSERT_TRUE(NaarAndere(16));
    EXPECT_EQ(Regels(16)[0].substr(0, 4), "1 ?|");
}

TEST_F(OtherSpecsForm, FilledMarksFollowTheirOwnList)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.NietAfLijst->Clear();
    // An amount alone, without a description, is enough to count as filled.
    l.NietAfLijst->NieuweRegel().Waarde = 10;
    l.Apv->Clear();
    // BouwTocRecs comes first to make the entries and BuildArray then sets their marks. After a
    // change in the data only BuildArray is repeated.
    andere->BouwTocRecs();
    andere->BuildArray();
    // The entries are numbered one higher than the pages, so page 15 is entry 16. A Niveau0 of 5
    // or more is taken as filled.
    const auto gevuld = [this](int pagina) { return andere->Toc().GetTocRec(pagina + 1)->Niveau0 >= 5; };
    EXPECT_TRUE(gevuld(15));
    EXPECT_FALSE(gevuld(16));
    EXPECT_FALSE(gevuld(1));
    EXPECT_EQ(andere->Toc().GetTocRec(3)->Naam, "Overgangsregeling vrijstelling wegens buitenlandse winst");
    EXPECT_EQ(andere->Toc().GetTocRec(3)->Niveau, 3);
    l.Apv->NieuweRegel().NaamApv = "Stichting";
    // Page 12 is marked by this answer, without a row being added to a list.
    Antwoord("jn_InnovatieBox") = "j";
    andere->BuildArray();
    EXPECT_TRUE(gevuld(16));
    EXPECT_TRUE(gevuld(12));
}

TEST_F(OtherSpecsForm, AShipShowsItsTonnageProfitInTheListAndTheTotal)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.ModelC->Clear();
    TModCData& schip = l.ModelC->NieuweRegel();
    schip.NaamSchip = "Zeemeeuw";
    schip.Periode = "0101-3112";
    schip.PercDeelname = 100;
    schip.Tonnage = 5000;
    ASSERT_TRUE(NaarAndere(11));
    // The profit is calculated only after the first visit; the second visit then rebuilds the list
    // with the result.
    andere->CalcPagina();
    ASSERT_TRUE(NaarAndere(11));
    const long double totaal = Waarde("vp_scheepvrtBT");
    // Without this check the comparisons below could also succeed on a profit of zero. The exact
    // amount is left open.
    EXPECT_GT(totaal, 0);
    // BedragTekst can have blanks on the left, which the cell does not have, so they are trimmed
    // before comparing.
    EXPECT_EQ(VanQString(andere->LijstView(11)->topLevelItem(0)->text(3)), TrimSpatiesLinks(BedragTekst(schip.Winst)));
    EXPECT_EQ(TrimSpaties(andere->clTotZee->Caption()), TrimSpatiesLinks(BedragTekst(totaal)));
}

TEST_F(OtherSpecsForm, ShareholderDialogHints)
{
    TAandeelList& lijst = *Aangifte().Lijsten.AandeelList;
    lijst.Clear();
    lijst.NieuweRegel().Naam = "Jansen";
    lijst.HuidigeRegel = 0;
    ASSERT_TRUE(NaarAndere(0));
    andere->Bewerken();
    TSp3Dlg* d = AandeelhouderDialoog();
    ASSERT_NE(d, nullptr);
    Verwerk();
    TAandeelData& rij = lijst.GetRegel(0);
    struct Geval {
        std::string bsn, opgeslagen;
        bool bsnFout, nietPersoon;
    };
    // Eight digits get a zero in front and blanks become empty without a hint. By the eleven test,
    // with weights 9 down to 2 and then -1, 111222333 gives 66 and passes, while 123456789 gives
    // 147 and fails. 800000018 also gives 66, but is expected to show both hints.
    for (const Geval& g : std::vector<Geval>{{"12345678", "012345678", true, false},
                                             {"   ", "", false, false},
                                             {"111222333", "111222333", false, false},
                                             {"123456789", "123456789", true, false},
                                             {"800000018", "800000018", true, true}}) {
        SCOPED_TRACE(g.bsn);
        rij.FiscNumAandeelhouder = g.bsn;
        // UpdateTekst does more than set the hints: it also writes the tidied number back into the
        // row, so the stored value is checked first.
        d->UpdateTekst();
        EXPECT_EQ(rij.FiscNumAandeelhouder, g.opgeslagen);
        EXPECT_EQ(d->lbBsnFout->isVisibleTo(d), g.bsnFout);
        EXPECT_EQ(d->lbNietVanPersoon->isVisibleTo(d), g.nietPersoon);
    }
    // An empty code is no error; only a code that is filled in and unknown shows the hint.
    for (const auto& [code, fout] : std::vector<std::pair<std::string, bool>>{{"NLD", false}, {"", false}, {"XYZ", true}}) {
        rij.Landcode = code;
        d->UpdateTekst();
        EXPECT_EQ(d->lbLandFout->isVisibleTo(d), fout) << code;
    }
    rij.IsCooperatie = "j";
    d->UpdateTekst();
    EXPECT_TRUE(d->lbCooperatie->isVisibleTo(d));
    Schermafdruk(d, "andere_specificaties_aandeelhouder.png");

    // Stepping: back from the first does nothing; forward from a filled row appends one empty row, from an
    // empty row nothing.
    d->VorigeRegel();
    EXPECT_EQ(lijst.HuidigeRegel, 0);
    d->VolgendeRegel();
    EXPECT_EQ(lijst.HuidigeRegel, 1);
    EXPECT_EQ(d->lbVolgnummer->Caption(), "2");
    d->VolgendeRegel();
    EXPECT_EQ(lijst.HuidigeRegel, 1);
    // The second step forward started from the empty row, so the list stays at two rows.
    EXPECT_EQ(lijst.Count(), 2);
}

TEST_F(OtherSpecsForm, InformalCapitalPersonsShowOnlyWithNo)
{
    TAandeelList& lijst = *Aangifte().Lijsten.AandeelList;
    lijst.Clear();
    TAandeelData& rij = lijst.NieuweRegel();
    rij.Naam = "Jansen";
    rij.Persoon1.Naam = "Moeder BV";
    TAandPersonenDlg d;
    d.InitVarList();
    // An unanswered question hides the persons just as "j" does. The dialog has not been shown
    // yet, which isVisibleTo allows for.
    for (const auto& [antwoord, zichtbaar] :
         std::vector<std::pair<std::string, bool>>{{"", false}, {"j", false}, {"n", true}}) {
        rij.HeeftVoordeelvanAandeelhouder = antwoord;
        d.UpdateTekst();
        for (QWidget* w : d.Personen)
            EXPECT_EQ(w->isVisibleTo(&d), zichtbaar) << antwoord;
    }
    // The fields were hidden in the first two rounds, but hiding them must not wipe the name that
    // was entered.
    EXPECT_EQ(rij.Persoon1.Naam, "Moeder BV");
    d.show();
    Verwerk();
    Schermafdruk(&d, "andere_specificaties_personen.png");
}

TEST_F(OtherSpecsForm, FieldPageRules)
{
    TAangifteData& a = Aangifte();
    // Page 1: St. Gobain only for a foreign taxpayer; the answer stays.
    Antwoord("jn_GobainBesluit") = "j";
    a.JaNee[149] = "n";
    // The answer "j" is already there, so the disabled group can be told apart from an answer that
    // was erased.
    ASSERT_TRUE(NaarAndere(1));
    EXPECT_FALSE(andere->rgGobain->isEnabled());
    EXPECT_EQ(Antwoord("jn_GobainBesluit"), "j");
    a.JaNee[149] = "j";
    ASSERT_TRUE(NaarAndere(1));
    EXPECT_TRUE(andere->rgGobain->isEnabled());

    // Page 7: with "b" no hint, else the hint of an amount without its own text.
    Waarde("b_EldersEvEnr") = 1000;
    Antwoord("PrintVerzendEldersBelast") = "b";
    ASSERT_TRUE(NaarAndere(7));
    andere->UpdateTekst();
    EXPECT_FALSE(andere->lbEigenToelichting[0]->isVisibleTo(andere));
    Antwoord("PrintVerzendEldersBelast") = "a";
    andere->UpdateTekst();
    // The step may have recomputed the amount; the hint follows what it holds.
    EXPECT_EQ(andere->lbEigenToelichting[0]->isVisibleTo(andere), Waarde("b_EldersEvEnr") != 0);
    // Each hint belongs to its own amount, so filling the first one must not bring up the third.
    EXPECT_FALSE(andere->lbEigenToelichting[2]->isVisibleTo(andere));

    // Page 10: one amount hides the question on a holding without result.
    ASSERT_TRUE(NaarAndere(10));
    EXPECT_TRUE(andere->rgZonderResultaat->isVisibleTo(andere));
    a.Lijsten.ModelB->GetRegel(0).Houdster = 500;
    andere->UpdateTekst();
    EXPECT_FALSE(andere->rgZonderResultaat->isVisibleTo(andere));

    // Page 12: without the flat rate none of its controls.
    Antwoord("Jn_InnovatieBoxforfaitInput") = "n";
    // The answer on cooperation is "j" on purpose: with the flat rate on "n" its controls must
    // stay hidden all the same.
    Antwoord("Jn_InnovatieBoxSamenwerkingsverband") = "j";
    ASSERT_TRUE(NaarAndere(12));
    for (auto* groep : {&andere->forfait, &andere->forfaitZonderSamenwerking, &andere->samenwerking})
        for (QWidget* w : *groep)
            EXPECT_FALSE(w->isVisibleTo(andere));
    Antwoord("Jn_InnovatieBoxforfaitInput") = "j";
    andere->UpdateTekst();
    EXPECT_TRUE(andere->samenwerking[0]->isVisibleTo(andere));
    // With both answers on "j" the two groups exclude each other: the one for cooperation shows
    // and the one without it does not.
    EXPECT_FALSE(andere->forfaitZonderSamenwerking[0]->isVisibleTo(andere));

    // Page 18: the two cells only with a change of interest.
    Antwoord("jn_Rab_belangenwijziging") = "n";
    ASSERT_TRUE(NaarAndere(18));
    EXPECT_FALSE(andere->belangenwijziging18[0]->isEnabled());
    Antwoord("jn_Rab_belangenwijziging") = "j";
    andere->UpdateTekst();
    EXPECT_TRUE(andere->belangenwijziging18[0]->isEnabled());

    // Page 19: no fiscal unity, grid disabled and no "(splits hierna) ".
    a.JaNee[13] = "n";
    ASSERT_TRUE(NaarAndere(19));
    EXPECT_FALSE(andere->kgRabFE->isEnabled());
    EXPECT_FALSE(andere->lbSplits->isVisibleTo(andere));
    EXPECT_EQ(andere->lbRuimte->Caption(), "Ruimte periode pre-belangenwijziging voor gestalde niet-aftrekbare rente");

    // Page 20: the ratio of a foreign taxpayer.
    ASSERT_TRUE(NaarAndere(20));
    // The caption depends on the taxpayer, and JaNee[149] is still "j" from the block for page 1.
    // Changing it in between would change what is expected here.
    EXPECT_EQ(andere->lbRatio->Caption(), "Gelijkwaardige ratio (buitenlandse belastingplichtige)");
}

TEST_F(OtherSpecsForm, HyperlinksGoToTheirEntries)
{
    // Each entry holds the page, the full text of the label and the title it must jump to. The
    // texts have to match exactly, including the blank at the end of the first one.
    const std::vector<std::tuple<int, std::string, std::string>> links{
        {0, "Totaal geplaatst aandelenkapitaal (jaarstuk 8) ", "8. Fiscaal ondernemingsvermogen"},
        {1, "Overzicht en overrulen (bij 1-4)", "Overzicht en overrulen"},
        {6, "Totaal te verrekenen buitenlandse belasting (zie aangifte)", "16 Belastingverminderingen"},
        {9, "Totaal objectvrijstelling", "11 Deelnemingsvrijstelling"},
        {11, "Ga naar Aangifte: Winst uit zeescheepvaart", "5 Correctie winst uit zeescheepvaart"},
        {12, "Niet in aanmerking te nemen", "10 Innovatiebox"},
        {13, "Zie ook Opgaaf 1h", "2.1 Algemene gegevens"},
        {15, "Naar Niet of gedeeltelijk aftrekbare kosten en lasten", "3 Niet-aftrekbare kosten en lasten"},
        {16, "Ga naar Opgaaf: vragen over APV", "2.4 Algemene gegevens"},
        {17, "Rente als bedoeld in art. 10a (zie Aangifte)", "9 Niet-aftrekbare rente en hybride mismatches"},
        {20, "Niet aftrekbare rente (minimumkapitaalregeling)",
         "12 Buitenlandse ondernemingswinsten en generieke rentebeperking"},
    };
    for (const auto& [pagina, tekst, doel] : links) {
        TNewLabel* label = andere->FindLabel(tekst, pagina);
        ASSERT_NE(label, nullptr) << tekst;
        ASSERT_TRUE(label->OnHyperlinkClick) << tekst;
        // The handler is called directly with the label's own link, so no page has to be shown and
        // no mouse is needed. The jump is then the last entry in sprongen.
        label->OnHyperlinkClick(label->Hyperlink());
        EXPECT_EQ(sprongen.back(), doel);
    }
}

TEST_F(OtherSpecsForm, ScreenshotOfEveryPage)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.AandeelList->VulTestgegevens();
    l.ModelC->VulTestgegevens();
    l.Innovatiebox->VulTestgegevens();
    l.BuitOvergang->VulTestgegevens();
    l.BuitLaag->NieuweRegel().LandCode = "CYM";
    l.BuitControlled->VulTestgegevens();
    l.ObjVrij->VulTestgegevens();
    l.BoeteLijst->VulTestgegevens();
    l.NietAfLijst->VulTestgegevens();
    l.Apv->VulTestgegevens();
    TBuitVerrekeningData& verdrag = l.BuitenBelast->BuitExInnov.NieuweRegel();
    verdrag.LandCode = "BEL";
    verdrag.InkomenDividend = 10000;
    l.BuitenBelast->BuitInnov.NieuweRegel().LandCode = "USA";
    TWillekAfsc* will = l.WillekList->NieuweRij();
    will->Omsch = "Bedrijfsauto";
    will->Boekwaarde = 40000;
    will->Afgeschreven = 10000;
    l.ModelB->VulTestgegevens();
    // These two answers bring out controls that would otherwise be hidden or disabled in the
    // pictures: the flat rate on page 12 and the grid on page 19.
    Antwoord("Jn_InnovatieBoxforfaitInput") = "j";
    Aangifte().JaNee[13] = "j";
    // Everything was written straight into the return, so it is recalculated once before the first
    // page is shown.
    Herbereken();
    // Fixed sizes keep the pictures the same size from run to run.
    hoofd->resize(1000, 760);
    andere->resize(900, 640);
    for (int pagina = 0; pagina < TSubFormOthers::kPaginas; ++pagina) {
        SCOPED_TRACE(pagina);
        ASSERT_TRUE(NaarAndere(pagina));
        EXPECT_EQ(andere->PaginaNr, pagina);
        if (QTreeWidget* view = andere->LijstView(pagina)) {
            // At least one filled row plus the empty last row. Field pages return null above and
            // skip this check.
            EXPECT_GE(view->topLevelItemCount(), 2);
        }
        // The temporary string lives until the call has returned, so the pointer from c_str stays
        // valid for its duration.
        Schermafdruk(andere, ("andere_specificaties_" + std::to_string(pagina) + ".png").c_str());
    }
}

} // namespace
} // namespace halvorin::test

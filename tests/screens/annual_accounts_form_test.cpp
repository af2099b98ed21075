// The annual-accounts page form on its tab: the 174 logical pages on the 39 notebook pages, the section pages
// with their profit grids bound, the control line and the package chooser of a fiscal unity.

#include "profit/ui/winst_grid.h"
#include "return_screens_fixture.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_layout.h"
#include "shell/totals_structure.h"

#include <QListWidget>
#include <QTest>

namespace halvorin::test {
namespace {

class AnnualAccountsForm : public ReturnScreens {
protected:
    void SetUp() override
    {
        ReturnScreens::SetUp();
        jaarstuk = hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return MaakJaarstukForm(o); });
        form = dynamic_cast<TSubFrmJaarstuk*>(jaarstuk);
        ASSERT_NE(form, nullptr);
        // The main window's totals structure.
        winst.OnCalcTotaals = [this] { HlvWinstData1CalcTotaals(winst); };
    }
    // The first visit registers the rows of every grid; then the totals exist.
    void Registreer()
    {
        ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
        winst.Loaded();
    }
    TWinstItem& Item(int pakket, int rij, long double commercieel)
    {
        TLRowData* r = winst.GiveRowData(pakket, rij);
        EXPECT_NE(r, nullptr);
        TWinstItem& item = *r->AddItem();
        item.Commerc = commercieel;
        r->UpdateCache();
        return item;
    }
    std::string Totaal(int sleutel) const
    {
        for (const auto& regel : form->Totalen->Regels(form->NotebookIndex()))
            if (regel.Sleutel == sleutel)
                return TrimSpaties(regel.DitJaar->Caption());
        return "<geen totaal>";
    }
    void Beeld(const std::string& naam)
    {
        form->resize(780, 560);
        Verwerk();
        Bewaar(form, naam);
    }
    bool NaarJaarstuk(int pagina) { return Naar(2, pagina); }

    THlvSubForm* jaarstuk = nullptr;
    TSubFrmJaarstuk* form = nullptr;
};

TEST_F(AnnualAccountsForm, EveryRowExistsBeforeThePagesAreShown)
{
    // The checks and printouts of a return find the rows although no annual-accounts page was shown yet.
    for (int rij : {1, 121, 140})
        EXPECT_NE(winst.GiveRowData(-1, rij), nullptr) << rij;
}

TEST_F(AnnualAccountsForm, LogicalPagesLandOnTheirNotebookPages)
{
    EXPECT_EQ(form->AantalPaginas(), 174);
    EXPECT_EQ(form->Nb->AantalPaginas(), 39);
    EXPECT_EQ(form->Toc().Count(), 175);
    struct Geval {
        int pagina;
        const char* notebook;
        bool detail;
    };
    for (const Geval& g : {Geval{0, "Algemeen", false}, Geval{5, "Balans", false}, Geval{14, "_Activa 2", false},
                           Geval{58, "_Passiva 1", false}, Geval{100, "_Opbrengsten", false},
                           Geval{160, "_Winstberekening10", false}, Geval{169, "BTW1", false},
                           Geval{15, "_Detail Single", true}}) {
        SCOPED_TRACE(g.pagina);
        ASSERT_TRUE(NaarJaarstuk(g.pagina));
        EXPECT_EQ(form->PaginaNr, g.pagina);
        EXPECT_EQ(form->Nb->ActievePagina()->Naam(), g.notebook);
        EXPECT_EQ(form->DetailPagina(), g.detail);
    }
    // Pages of subsidiaries and the agriculture declaration are not valid for a single package.
    EXPECT_FALSE(form->PaginaGeldig(1));
    EXPECT_FALSE(form->PaginaGeldig(171));
    EXPECT_TRUE(form->Keuzes().empty());
    form->VolgendJaarstuk(true);
    EXPECT_EQ(form->PakketIndex(), -1);
}

TEST_F(AnnualAccountsForm, SectionPageShowsItsGridsAndTheControlLine)
{
    Registreer();
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    const int nb = form->NotebookIndex();
    ASSERT_FALSE(form->Grids(nb).empty());
    TWinstGrid* grid = form->Grids(nb)[0];
    TLRowData* gebouwen = winst.GetRowDataByNr(8);
    ASSERT_NE(gebouwen, nullptr);
    TWinstItem& item = *gebouwen->AddItem();
    item.Commerc = 250000;
    form->CalcPagina();
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    EXPECT_TRUE(form->LAControlAP->isVisible());
    EXPECT_EQ(form->LAControlAP->LabelOpmaak(), loAttentie);
    EXPECT_NE(form->clContrDj->text(), QStringLiteral("0"));
    EXPECT_TRUE(grid->isVisible());
    Bewaar(hoofd.get(), "jaarstuk_form_activa2.png");

    ASSERT_TRUE(NaarJaarstuk(jaarstuk::GegevensJaarstuk));
    EXPECT_FALSE(form->LAControlAP->isVisible());
}

TEST_F(AnnualAccountsForm, CaptionsAndTotalsOfTheOverviewAndSectionPages)
{
    Registreer();
    Item(-1, 8, 250000);
    Item(-1, 121, 80000);
    Item(-1, 139, 30000);
    form->CalcPagina();

    // Every row has its caption beside its line, tagged with its row number.
    EXPECT_EQ(form->Totalen->RijLabels.size(), 140u);
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    EXPECT_EQ(Totaal(1002), "250.000");
    TWinstGrid* grid = form->Grids(form->NotebookIndex())[0];
    for (TNewLabel* label : form->Totalen->RijLabels) {
        if (Tag(label) != 8) continue;
        EXPECT_EQ(label->Caption(), ZoekJaarstukRij(8)->Omschrijving);
        EXPECT_TRUE(label->isVisible());
        EXPECT_LT(label->x() + label->width(), grid->x());
        EXPECT_GE(label->y(), grid->y());
    }
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
    EXPECT_EQ(Totaal(1002), "250.000");
    EXPECT_EQ(Totaal(1063), "250.000");
    EXPECT_EQ(Totaal(1064), "0");
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::WinstEnVerlies));
    EXPECT_EQ(Totaal(1041), "80.000");
    EXPECT_EQ(Totaal(1043), "30.000");
    EXPECT_EQ(Totaal(1066), "50.000");

    // A row caption opens the row's page; a section line follows its link.
    form->WinstShowClick(8);
    Verwerk();
    EXPECT_TRUE(form->DetailPagina());
    EXPECT_EQ(form->PaginaTabel()[static_cast<std::size_t>(form->PaginaNr)].RijNr, 8);
    // The button in front of a grid line opens the same row page (not the profit grid's detail dialog).
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    TWinstGrid* mat = form->Grids(form->NotebookIndex())[0];
    int regel = 0;
    while (mat->GetRowData(regel) && mat->GetRowData(regel)->VarIdx != "9")
        ++regel;
    ASSERT_NE(mat->GetButton(regel), nullptr);
    QTest::mouseClick(mat->GetButton(regel), Qt::LeftButton);
    Verwerk();
    EXPECT_TRUE(form->DetailPagina());
    EXPECT_EQ(form->PaginaTabel()[static_cast<std::size_t>(form->PaginaNr)].RijNr, 9);
    ASSERT_EQ(form->Totalen->SectieLabels.size(), 21u);
    form->Totalen->SectieLabels[1]->Click();
    ASSERT_FALSE(sprongen.empty());
    EXPECT_EQ(sprongen.back(), "2. Materi\xEBle vaste activa");
    EXPECT_EQ(Tag(form->Totalen->SectieLabels[1]), jaarstuk::Sectie2);

    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
    Beeld("jaarstuk_balans.png");
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::WinstEnVerlies));
    Beeld("jaarstuk_winst.png");
    for (int sectie = 1; sectie <= 21; ++sectie) {
        ASSERT_TRUE(NaarJaarstuk(JaarstukSecties()[static_cast<std::size_t>(sectie - 1)]));
        Beeld("jaarstuk_sectie_" + std::to_string(sectie) + ".png");
    }
}

TEST_F(AnnualAccountsForm, SectionTotalsFollowThePackageShown)
{
    Registreer();
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();   // the parent
    winst.AddSlave();   // a subsidiary
    winst.ActivateMaster();
    form->KiesJaarstuk(0);
    Item(0, 8, 200);
    Item(1, 8, 300);
    form->CalcPagina();
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    EXPECT_EQ(Totaal(1002), "500");
    Beeld("jaarstuk_fe_sectie_2.png");

    auto* dochter = dynamic_cast<TLWinstSlave*>(winst.GivePackage(1));
    ASSERT_NE(dochter, nullptr);
    dochter->Bedrijfsnaam = "Dochter BV";
    EXPECT_EQ(hoofd->KopNaam, "");
    form->KiesJaarstuk(2);
    form->CalcPagina();
    Verwerk();
    EXPECT_EQ(form->PakketIndex(), 1);
    // The member's name stands in the header while its pages are shown.
    EXPECT_EQ(hoofd->KopNaam, "Dochter BV");
    EXPECT_EQ(Totaal(1002), "300");
    EXPECT_EQ(TrimSpaties(form->Grids(form->NotebookIndex())[0]->TekenTekst(0, 4)), "300");
    Beeld("jaarstuk_fe_dochter_sectie_2.png");
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
    EXPECT_EQ(Totaal(1063), "300");
    Beeld("jaarstuk_fe_dochter_balans.png");
    EXPECT_EQ(hoofd->KopNaam, "Dochter BV");
    // Another page form brings the return's own header back, and so does the consolidated view.
    ASSERT_TRUE(NaarOpgaaf(0));
    EXPECT_EQ(hoofd->KopNaam, "");
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Balans));
    EXPECT_EQ(hoofd->KopNaam, "Dochter BV");
    form->KiesJaarstuk(0);
    EXPECT_EQ(hoofd->KopNaam, "");
}

} // namespace
} // namespace halvorin::test

namespace halvorin::test {
namespace {

TEST_F(AnnualAccountsForm, DropListChoosesAndAChangeElsewhereBringsBackTheConsolidatedView)
{
    Registreer();
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();
    winst.AddSlave();
    winst.GetSlave(1)->Bedrijfsnaam = "Kranenburg Van Der Steen Internationale Handelsonderneming B.V.";
    winst.GetSlave(1)->FiscNum = "123456782";
    winst.ActivateMaster();
    form->KiesJaarstuk(0);
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    form->sbDropClick();
    ASSERT_TRUE(form->lbDrop->isVisible());
    EXPECT_EQ(form->lbDrop->count(), 4);
    // The chooser and its list are as wide as their longest entry (a long member name was cut).
    for (int i = 0; i < form->lbDrop->count(); ++i) {
        const int tekst = form->pnDrop->fontMetrics().horizontalAdvance(" " + form->lbDrop->item(i)->text());
        EXPECT_GE(form->pnDrop->width() - form->sbDrop->width(), tekst) << form->lbDrop->item(i)->text().toStdString();
        EXPECT_GE(form->lbDrop->width(), tekst);
    }
    EXPECT_EQ(form->lbDrop->currentRow(), 0);
    Beeld("jaarstuk_keuzelijst.png");
    form->lbDrop->setCurrentRow(2);
    QTest::keyClick(form->lbDrop, Qt::Key_Return);
    Verwerk();
    EXPECT_FALSE(form->lbDrop->isVisible());
    EXPECT_EQ(form->PakketIndex(), 1);
    EXPECT_EQ(winst.ActiveSlaveIndex(), 1);
    EXPECT_TRUE(form->pnDrop->text().startsWith(QStringLiteral(" D:")));

    // Another page activates the parent: the next page switch shows the consolidated view on page 0.
    winst.ActivateSlave(0);
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie3));
    EXPECT_EQ(form->PakketIndex(), -1);
    EXPECT_EQ(winst.ActiveSlaveIndex(), -1);
    EXPECT_EQ(form->PaginaNr, jaarstuk::GegevensJaarstuk);

    // After opening a return the consolidated view is chosen anew.
    form->KiesJaarstuk(1);
    EXPECT_EQ(form->PakketIndex(), 0);
    form->NaOpenen();
    EXPECT_EQ(form->PakketIndex(), -1);
    EXPECT_EQ(winst.ActiveSlaveIndex(), -1);

    // Going to a page with a package: the main window goes to the page by its name.
    form->ToonJaarstuk(2, "8. Fiscaal ondernemingsvermogen");
    EXPECT_EQ(form->PakketIndex(), 1);
    ASSERT_GE(sprongen.size(), 2u);
    EXPECT_EQ(sprongen.back(), "8. Fiscaal ondernemingsvermogen");
}

} // namespace
} // namespace halvorin::test

// The annual-accounts page form on its tab: the 174 logical pages on the 39 notebook pages, the section pages
// with their profit grids bound, the control line and the package chooser of a fiscal unity.

#include "profit/ui/winst_grid.h"
#include "return_screens_fixture.h"
#include "screens/ui/annual_accounts_form.h"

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
    }
    bool NaarJaarstuk(int pagina) { return Naar(2, pagina); }

    THlvSubForm* jaarstuk = nullptr;
    TSubFrmJaarstuk* form = nullptr;
};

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
    // The two totals of the control line, kept small: buildings against equity.
    winst.OnCalcTotaals = [this] {
        winst.AddSaldo(1063, "Totaal activa", {8}, FromRow, "");
        winst.AddSaldo(1064, "Totaal passiva", {36}, FromRow, "");
    };
    ASSERT_TRUE(NaarJaarstuk(jaarstuk::Sectie2));
    winst.Loaded();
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

} // namespace
} // namespace halvorin::test

// "Opgaaf": the dividend list and its operations, the enabling rules of the questions, the answers shown from
// elsewhere, the non-deductible total, and the list-view routine.

#include "return_screens_fixture.h"

#include "forms/column_grid.h"
#include "forms/radio_group.h"
#include "screens/ui/return_screen_parts.h"

#include <QTreeWidget>

namespace halvorin::test {
namespace {

class StatementForm : public ReturnScreens {
protected:
    TDivTaxList& Lijst() { return *Aangifte().Lijsten.DivTaxList; }
    // Fills row i with values times i + 1: the second row has 02062021 and 02072021, 300 withheld
    // and 2,000 paid out. The day is a "0" plus one digit, so aantal must stay below 10.
    void VulDividenden(int aantal)
    {
        Lijst().Clear();
        for (int i = 0; i < aantal; ++i) {
            TDivTaxRec& rij = Lijst().NieuweRegel();
            rij.DatumUitdel = "0" + std::to_string(i + 1) + "062021";
            rij.DatumAangifte = "0" + std::to_string(i + 1) + "072021";
            rij.Ingehouden = 150.0L * (i + 1);
            rij.Uitgedeeld = 1000.0L * (i + 1);
        }
    }
    // Joins the line number and the amount, as in "2|2.000"; a line with nothing after the bar is
    // the free row.
    std::vector<std::string> Regels() const
    {
        std::vector<std::string> regels;
        for (int i = 0; i < opgaaf->lvDividend->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = opgaaf->lvDividend->topLevelItem(i);
            regels.push_back(VanQString(item->text(0) + QLatin1Char('|') + item->text(3)));
        }
        return regels;
    }
    // Setting the current item causes no mouse click, so the form's click handler is called here
    // as well.
    void Kies(int regel)
    {
        opgaaf->lvDividend->setCurrentItem(opgaaf->lvDividend->topLevelItem(regel));
        opgaaf->DividendKlik(regel);
    }
    // Catches the questions and gives the answer set by the test, so no message box waits for a
    // user.
    ScopedRecordingInteraction meldingen;
};

TEST_F(StatementForm, AnEmptyDividendListShowsOneLineThatCannotBeDeleted)
{
    Lijst().Clear();
    ASSERT_TRUE(NaarOpgaaf(7));
    // The list was emptied, yet opening the page adds the free row for new input. Deleting that
    // row asks nothing and leaves the count at 1.
    EXPECT_EQ(Regels(), std::vector<std::string>{"1|"});
    Kies(0);
    opgaaf->DividendVerwijderen();
    EXPECT_TRUE(meldingen->Meldingen().empty());
    EXPECT_EQ(Lijst().Count(), 1);
}

// The list's two date columns show the dates as the row's dialog and every screen do, the empty row nothing.
TEST_F(StatementForm, TheDividendListShowsItsDatesAsDdMmYyyy)
{
    VulDividenden(2);
    ASSERT_TRUE(NaarOpgaaf(7));
    std::vector<std::string> datums;
    for (int i = 0; i < opgaaf->lvDividend->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = opgaaf->lvDividend->topLevelItem(i);
        datums.push_back(VanQString(item->text(1) + QLatin1Char('|') + item->text(2)));
    }
    EXPECT_EQ(datums, (std::vector<std::string>{"01/06/2021|01/07/2021", "02/06/2021|02/07/2021", "|"}));
}

TEST_F(StatementForm, DeletingTheFirstOfThreeLinesAfterConfirmation)
{
    VulDividenden(2);
    ASSERT_TRUE(NaarOpgaaf(7));
    EXPECT_EQ(Regels(), (std::vector<std::string>{"1|1.000", "2|2.000", "3|"}));

    // Cancel keeps the row; OK deletes it and the former second line becomes current.
    Kies(0);
    meldingen->ZetAntwoord(mrCancel);
    opgaaf->DividendVerwijderen();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Verwijderen 1 01/06/2021 01/07/2021. Doorgaan?");
    EXPECT_EQ(meldingen->Meldingen()[0].knoppen, mbOKAnnuleren);
    // Two filled rows plus the free row.
    EXPECT_EQ(Lijst().Count(), 3);
    meldingen->ZetAntwoord(mrOk);
    opgaaf->DividendVerwijderen();
    Verwerk();
    EXPECT_EQ(Regels(), (std::vector<std::string>{"1|2.000", "2|"}));
    EXPECT_EQ(HuidigeRegelVan(Lijst()), 0);
    EXPECT_EQ(opgaaf->lvDividend->currentItem(), opgaaf->lvDividend->topLevelItem(0));
    // The total follows the deletion: 1,000 + 2,000 less the deleted 1,000.
    EXPECT_EQ(Aangifte().VpArray[280], 2000);
}

TEST_F(StatementForm, UpAndDownKeepTheEmptyLastRowInPlace)
{
    VulDividenden(3);
    ASSERT_TRUE(NaarOpgaaf(7));
    // The last filled line; below it is only the free row, so moving down must change nothing.
    Kies(2);
    opgaaf->DividendOmlaag();   // the next line is the free row
    Verwerk();
    EXPECT_EQ(Regels(), (std::vector<std::string>{"1|1.000", "2|2.000", "3|3.000", "4|"}));
    opgaaf->DividendOmhoog();
    Verwerk();
    EXPECT_EQ(Regels(), (std::vector<std::string>{"1|1.000", "2|3.000", "3|2.000", "4|"}));
    // The current line moves along with its row, from 2 to 1, so a further step would act on the
    // same dividend.
    EXPECT_EQ(HuidigeRegelVan(Lijst()), 1);
    Kies(3);
    opgaaf->DividendOmhoog();   // not from the free row
    Kies(0);
    opgaaf->DividendOmhoog();   // not from the first line
    opgaaf->DividendOmlaag();
    Verwerk();
    // Only the last call had an effect: it swapped the first two lines, 1,000 and 3,000.
    EXPECT_EQ(Regels(), (std::vector<std::string>{"1|3.000", "2|1.000", "3|2.000", "4|"}));

    // Without a selected line, insert and down do nothing.
    opgaaf->lvDividend->clearSelection();
    opgaaf->DividendInvoegen();
    opgaaf->DividendOmlaag();
    // Three filled rows and the free row, so the insert added none.
    EXPECT_EQ(Lijst().Count(), 4);
    EXPECT_EQ(SpecificatieDialoog(), nullptr);
}

TEST_F(StatementForm, EditAddAndInsertOpenTheDialogOnTheDividendPage)
{
    VulDividenden(2);
    ASSERT_TRUE(NaarOpgaaf(7));
    opgaaf->DividendBewerken(1);
    TSpOthersDlg* dialoog = SpecificatieDialoog();
    ASSERT_NE(dialoog, nullptr);
    EXPECT_EQ(dialoog->PageIndex(), TSpOthersDlg::spDividTax);
    EXPECT_EQ(dialoog->GetoondeRegel(), 1);

    opgaaf->DividendToevoegen();
    EXPECT_NE(SpecificatieDialoog(), nullptr);
    // Lines count from 0, so after two filled rows the new entry is the free row at 2. The dialog
    // is fetched again, so the check does not depend on whether the earlier window was reused.
    EXPECT_EQ(SpecificatieDialoog()->GetoondeRegel(), 2);

    ASSERT_TRUE(NaarOpgaaf(7));
    Kies(1);
    opgaaf->DividendInvoegen();
    EXPECT_EQ(HuidigeRegelVan(Lijst()), 1);
    // The insert puts an empty row at the selected line and moves the 2,000 dividend from 1 to 2.
    EXPECT_TRUE(Lijst().GetRegel(1).IsLeeg());
    EXPECT_EQ(Lijst().GetRegel(2).Uitgedeeld, 2000);
    EXPECT_EQ(SpecificatieDialoog()->GetoondeRegel(), 1);
}

TEST_F(StatementForm, EnablingRulesAndAnswersShownFromElsewhere)
{
    TAangifteData& a = Aangifte();
    struct Geval {
        const char* tegenbewijs;
        const char* verbonden;
        bool verbondenAan;
        bool compenserendAan;
    };
    // The question on the linked party opens only on "j" to the first answer, and the compensating
    // one needs "j" to both. In the first case the second answer is "j" but does not count,
    // because the first is "n"; an empty first answer works like "n".
    for (const Geval& g : {Geval{"n", "j", false, false}, Geval{"j", "n", true, false}, Geval{"j", "j", true, true},
                           Geval{"", "j", false, false}}) {
        SCOPED_TRACE(std::string(g.tegenbewijs) + "/" + g.verbonden);
        a.JaNee[67] = g.tegenbewijs;
        a.JaNee[57] = g.verbonden;
        // The answers are written straight into the return, so the page is activated again before
        // its controls are checked.
        ASSERT_TRUE(NaarOpgaaf(3));
        EXPECT_EQ(opgaaf->rgArt10Verbonden->isEnabled(), g.verbondenAan);
        EXPECT_EQ(opgaaf->lbArt10Verbonden->isEnabled(), g.verbondenAan);
        EXPECT_EQ(opgaaf->rgCompenserend->isEnabled(), g.compenserendAan);
        EXPECT_EQ(opgaaf->lbCompenserend->isEnabled(), g.compenserendAan);
    }
    // Both "v" and "j" are shown as Ja; an empty answer is shown as Nee, just like "n".
    for (const auto& [antwoord, getoond] :
         std::vector<std::pair<std::string, std::string>>{{"v", "Ja"}, {"j", "Ja"}, {"n", "Nee"}, {"", "Nee"}}) {
        a.JaNee[143] = antwoord;
        ASSERT_TRUE(NaarOpgaaf(2));
        EXPECT_EQ(opgaaf->lbBelangenwijziging->Caption(), getoond) << antwoord;
    }
    a.JaNee[8] = "n";
    ASSERT_TRUE(NaarOpgaaf(1));
    EXPECT_FALSE(opgaaf->kgBetaald->isEnabled());
    a.JaNee[13] = "n";
    ASSERT_TRUE(NaarOpgaaf(5));
    EXPECT_FALSE(opgaaf->kgCarryBackFe->isEnabled());
    // The book year is 2021, so the previous year in the caption is 2020.
    EXPECT_EQ(opgaaf->lbVorigJaar->Caption(), "Belastbaar bedrag 2020");
}

TEST_F(StatementForm, TheNonDeductibleTotalFollowsTheEnteredAmounts)
{
    TAangifteData& a = Aangifte();
    VulDividenden(1);
    a.VpArray[285] = 300;      // other distributions
    a.VpArray[287] = 500;      // directors' fees, of which 200 deductible
    a.VpArray[288] = 200;
    a.VpArray[310] = 40;
    a.VpArray[305] = 60;
    ASSERT_TRUE(NaarOpgaaf(8));
    // The fees count for 500 - 200 = 300, which brings the sum to 1,700.
    EXPECT_EQ(a.GwwArray[39], 1000 + 300 + 300 + 40 + 60);
    // The label is looked up among the current bindings, so its own page must be opened before
    // CalcTekst can find it.
    ASSERT_TRUE(NaarOpgaaf(11));
    EXPECT_EQ(CalcTekst(&a.GwwArray[39]), "1.700");

    // The filled return's pages as a user sees them.
    a.JaNee[13] = "j";
    a.JaNee[132] = "j";
    a.JaNee[67] = "j";
    a.JaNee[57] = "j";
    // Refilled only after the total was checked, since three dividends would change it.
    VulDividenden(3);
    for (int pagina = 0; pagina < TsubFrmOpgaaf::kPaginas; ++pagina) {
        ASSERT_TRUE(NaarOpgaaf(pagina)) << pagina;
        Bewaar(opgaaf->Nb->Pagina(pagina), "opgaaf_" + std::to_string(pagina) + ".png");
    }
}

TEST(ListViewRoutines, ListViewInkortenCutsToNItems)
{
    StartFormsEenheid();
    // Made without a parent, so no window frees it and the test deletes it at the end.
    QTreeWidget* lijst = MaakLijstView(nullptr, {"Nr."});
    // Each case starts from five fresh items, because the cut before it may have removed some.
    const auto vul = [lijst] {
        lijst->clear();
        for (int i = 0; i < 5; ++i)
            lijst->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
    };
    // Pairs of the requested and the remaining number: 0 empties the list, and 9 is more than the
    // five items and removes nothing.
    for (const auto& [n, over] : std::vector<std::pair<int, int>>{{3, 3}, {0, 0}, {5, 5}, {9, 5}}) {
        vul();
        ListViewInkorten(lijst, n);
        EXPECT_EQ(lijst->topLevelItemCount(), over) << n;
        // Painting must be on again after the routine, also when there was nothing to cut;
        // otherwise the list would stay frozen on the screen.
        EXPECT_TRUE(lijst->updatesEnabled());
    }
    EXPECT_EQ(lijst->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(lijst->selectionBehavior(), QAbstractItemView::SelectRows);
    delete lijst;
}

} // namespace
} // namespace halvorin::test

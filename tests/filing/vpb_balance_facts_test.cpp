// The balance-sheet and profit facts of the VPB parties: fiscal or commercial values, the facts only the
// declarant writes, forced costs, the opening balance and the provision and reinvestment tuples.

#include "vpb_instance_fixture.h"
#include "xbrl_test_parties.h"

#include <algorithm>
#include <set>

namespace halvorin {
namespace {

using testing::Fact;
using testing::ZetItem;

// Fills the winst model of a small return, has the fixture build the instance and checks which
// facts come out, with which value and in which context. In each fixture test Make comes first,
// then the rows and answers are set, then Build runs, and Facts looks up the result by element
// name. Rows are set for package -1 in the tests that call Make(0) and for a numbered package in
// those with members. The table test stands apart: it checks the lists of element names without
// building anything.
class BalanceFacts : public testing::VpbInstanceTest {};

TEST(VpbBalanceFactTables, EveryElementIsAMonetaryTopLevelRowAndTheOpeningBalanceIsInstant)
{
    for (bool opening : {false, true})
        for (const char* name : VpbBalanceFactNames(opening)) {
            SCOPED_TRACE(name);
            const int index = VpbElementIndex(name);
            // Index 0 means the name is not in the element table. The assertion ends the test
            // there, so the lookups below never run with it.
            ASSERT_NE(index, 0);
            EXPECT_EQ(VpbElement(index).DataKind, dkMonetary);
            if (opening) {
                EXPECT_EQ(VpbElement(index).Instant, 1) << "written for the start of the period";
            }
        }
    // Exact counts, so adding or removing a balance element means changing the number here as
    // well.
    EXPECT_EQ(VpbBalanceFactNames(false).size(), 138u);
    EXPECT_EQ(VpbBalanceFactNames(true).size(), 53u);
}

TEST_F(BalanceFacts, DeclarantWritesFiscalValuesAndItsOwnFacts)
{
    Make(0);
    // The declarant's fiscal value is the sum of the two amounts: 1000 + 200 = 1200. With no other
    // row filled, both totals below come to 1200 too.
    ZetItem(*winst, -1, 9, 1000, 200);
    winst->GiveRowData(-1, 9)->KostenIn = 5000;
    winst->GetBTWSpec().OBBoekjaarMinus1 = 75;
    Build();
    // A missing fact also fails the test, because at(0) throws on an empty result.
    EXPECT_EQ(Facts("bd-i:MachinesAndInstallationsFiscal").at(0).Value, "1200");
    EXPECT_EQ(Facts("bd-i:MachinesAndInstallationsFiscal").at(0).Context, "DeclDJI");
    EXPECT_EQ(Facts("bd-i:MachineryPurchaseCostsFiscal").at(0).Value, "5000");
    EXPECT_EQ(Facts("bd-i:MachineryResidualValueFiscal").at(0).Value, "0") << "forced: the row has a value";
    EXPECT_EQ(Facts("bd-i:ValueAddedTaxPayableOrReceivablePartPreviousFinancialyear").at(0).Value, "75");
    EXPECT_EQ(Facts("bd-i:AssetsTotalAmountFiscal").at(0).Value, "1200");
    EXPECT_EQ(Facts("bd-i:TangibleFixedAssetsFiscalTotal").at(0).Value, "1200");
    EXPECT_TRUE(Facts("bd-i:GoodwillFiscal").empty());
}

TEST_F(BalanceFacts, GoodwillWithoutValueWritesNeitherFactWithValueBoth)
{
    Make(0);
    Build();
    EXPECT_TRUE(Facts("bd-i:GoodwillFiscal").empty());
    EXPECT_TRUE(Facts("bd-i:GoodwillPurchaseCostsFiscal").empty());
    EXPECT_EQ(Facts("bd-i:AssetsTotalAmountFiscal").at(0).Value, "0") << "always written";

    // The same return is built again with goodwill present. Its value brings along the purchase
    // costs fact, written as 0 though no costs were entered.
    ZetItem(*winst, -1, 4, 100);
    Build();
    EXPECT_EQ(Facts("bd-i:GoodwillFiscal").at(0).Value, "100");
    EXPECT_EQ(Facts("bd-i:GoodwillPurchaseCostsFiscal").at(0).Value, "0");
}

TEST_F(BalanceFacts, ParentAndSubsidiaryWriteCommercialValuesWithoutTheDeclarantsFacts)
{
    Make(2);
    ZetItem(*winst, 0, 4, 300, 50);
    ZetItem(*winst, 1, 4, 100, 20);
    ZetItem(*winst, 1, 39, 10);
    ZetItem(*winst, 1, 116, 20);
    ZetItem(*winst, 1, 117, 30);
    // This 40 belongs to a row that must stay out of the retained profits checked below.
    winst->GiveRowData(1, 97)->AddItem()->Commerc = 40;
    winst->ActivateMaster();
    Build();
    std::map<std::string, std::string> goodwill;
    for (const Fact& f : Facts("bd-i:GoodwillFiscal")) goodwill[f.Context] = f.Value;
    // The declarant adds both members with their second amounts: 300 + 50 + 100 + 20 = 470. The
    // member contexts show the first amount alone. A context without a fact yields an empty string
    // from the map and so fails the comparison.
    EXPECT_EQ(goodwill["DeclDJI"], "470") << "consolidated and fiscal";
    EXPECT_EQ(goodwill["MoedermijDJI"], "300");
    EXPECT_EQ(goodwill["Dochter01DJI"], "100");
    const auto costs = Facts("bd-i:GoodwillPurchaseCostsFiscal");
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].Context, "DeclDJI");
    for (const Fact& f : Facts("bd-i:RetainedProfitsFiscal"))
        if (f.Context == "Dochter01DJI") {
            // Rows 39, 116 and 117 of the subsidiary: 10 + 20 + 30 = 60.
            EXPECT_EQ(f.Value, "60") << "commercial profit, revaluation and statutory reserves added up";
        }
    // No fact at all is accepted too; one that is written must be in the declarant's context.
    for (const Fact& f : Facts("bd-i:CompartmentReserveTaxed"))
        EXPECT_EQ(f.Context, "DeclDJI") << "only with the master package active";
}

TEST_F(BalanceFacts, OpeningBalanceOnlyWhenThePreviousYearIsSent)
{
    Make(0);
    // The last amount is the previous year's, which gives 800 for the opening balance against 1000
    // at year end.
    ZetItem(*winst, -1, 9, 1000, 0, 800);
    Aangifte().JaNee[142] = "n";
    Build();
    for (const std::string& id : ContextIds())
        EXPECT_TRUE(id.find("VJ") == std::string::npos) << id;
    // The closing quote limits the search to attribute values ending in VJ, wherever they occur in
    // the instance, not just in context ids.
    EXPECT_EQ(instance.find("VJ\""), std::string::npos);

    Aangifte().JaNee[142] = "j";
    Build();
    std::map<std::string, std::string> machines;
    for (const Fact& f : Facts("bd-i:MachinesAndInstallationsFiscal")) machines[f.Context] = f.Value;
    EXPECT_EQ(machines["DeclVJI"], "800");
    EXPECT_EQ(machines["DeclDJI"], "1000");
    // Building must leave the display mode of the model as it was, or later reads of the model
    // would give commercial values.
    EXPECT_FALSE(winst->CommercieelWeergave) << "restored";
}

TEST_F(BalanceFacts, MemberProvisionsOnlyForMembersAtYearEndWithAValueThisYear)
{
    Make(4);
    ZetItem(*winst, 0, 46, 300, 0, 100);  // parent: 300 this year, 100 last year
    ZetItem(*winst, 1, 46, 200);          // left during the year
    winst->GivePackage(1)->WasOntvoegd = "j";
    winst->GivePackage(1)->EindeBoekjaarOntvoegdedochter = "30062021";
    ZetItem(*winst, 2, 41, 0, 0, 500);    // warranty: 0 this year, 500 last year
    ZetItem(*winst, 3, 41, 80, 0, 100);
    // The names are needed because the descriptions checked below are composed from them.
    for (int p = 0; p < 4; ++p) winst->GetSlave(p)->Bedrijfsnaam = "Lid " + std::to_string(p);
    winst->ActivateMaster();
    Build();
    const auto descriptions = Facts("bd-i:ProvisionsOtherDescription");
    std::vector<std::string> texts;
    for (const Fact& f : descriptions) texts.push_back(f.Value);
    // Comparing the whole list also proves that member 1, which left during the year, gets no
    // tuple despite its 200.
    EXPECT_EQ(texts, std::vector<std::string>{"Dochter Lid 0"});
    // The movement follows from the two year-end values: 300 - 100 = 200 is an allocation, so no
    // withdrawal is written. For member 3 the value falls from 100 to 80, which gives the
    // withdrawal of 20.
    EXPECT_EQ(Facts("bd-i:ProvisionsOtherAllocation").at(0).Value, "200");
    EXPECT_TRUE(Facts("bd-i:ProvisionsOtherWithdrawal").empty());
    const auto warranty = Facts("bd-i:WarrantyProvisionDescription");
    ASSERT_EQ(warranty.size(), 1u);
    // The leading number is 3 although this is the only warranty tuple, so it does not count the
    // tuples written.
    EXPECT_EQ(warranty[0].Value, "3. Dochter Lid 3");
    EXPECT_EQ(Facts("bd-i:WarrantyProvisionWithdrawal").at(0).Value, "20");
}

TEST_F(BalanceFacts, ItemTuplesOfTheActivePackageAndReinvestmentRows)
{
    Make(0);
    ZetItem(*winst, -1, 45, 500, 0, 0, "Bodemsanering").Toevoeg = 0;
    ZetItem(*winst, -1, 41, 70, 0, 0, "Garantie");
    // The reference points at the new row itself, so the assignments below fill the list in place.
    THerInvAfsc& herinv = *winst->GetWHerInv().NieuweRij();
    herinv.Omsch = "Pand";
    herinv.BoekWinst = 1000;
    herinv.BoekWaard = 4000;
    herinv.AfscPerc = 2.5L;
    herinv.JaarVreemd = "2020";
    Build();
    EXPECT_EQ(Facts("bd-i:ProvisionsOtherDescription").at(0).Value, "Bodemsanering");
    EXPECT_EQ(Facts("bd-i:ProvisionsOtherAmount").at(0).Value, "500");
    EXPECT_EQ(Facts("bd-i:WarrantyProvisionDescription").at(0).Value, "0. Garantie");
    // Percentages are written with two decimals, amounts such as the book profit without any.
    EXPECT_EQ(Facts("bd-i:ReinvestmentReserveDisposedBusinessAssetDepreciationPercentage").at(0).Value, "2.50");
    EXPECT_EQ(Facts("bd-i:ReinvestmentReserveDisposedBusinessAssetBookProfit").at(0).Value, "1000");
    EXPECT_EQ(Facts("bd-i:ReinvestmentReserveDisposedBusinessAssetYear").at(0).Value, "2020");
}

} // namespace
} // namespace halvorin

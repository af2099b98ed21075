// The totals structure and the main form's answers to the recalculation's messages 2025 and 2026, over a
// profit component with the rows the structure names.

#include "profit/profit_fixture.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "shell/recalculation_messages.h"
#include "shell/totals_structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::FakeGrid;

// A component set up as the main form sets it up, with every row the totals name (and row 501).
struct WinstComponent {
    WinstComponent()
    {
        data = std::make_unique<THlvWinstData>();
        data->OnCalcTotaals = [this] { HlvWinstData1CalcTotaals(*data); };
        ZetWinstStructuur(*data);
        ZetWinstRijSleutels(*data);
        for (int n = 1; n <= 174; ++n)
            Grid(n).Register(*data, std::to_string(n));
        for (int n = 420; n <= 454; ++n)
            Grid(n).Register(*data, std::to_string(n));
        overig.Register(*data, "501");
        data->Loaded();
    }

    FakeGrid& Grid(int n)
    {
        if (n == 39)
            return winstRes;
        if (n >= 90 && n <= 99)
            return reserves;
        if (n == 116 || n == 117)
            return resComm;
        if (n <= 35 || (n >= 420 && n <= 427) || (n >= 440 && n <= 446))
            return activa;
        if (n <= 119)
            return passiva;
        if (n <= 136 || (n >= 435 && n <= 437))
            return opbrengsten;
        return kosten;
    }

    TLRowData& Rij(int n, int pakket = -1) { return *data->GivePackage(pakket)->GetRowDataByNr(n); }
    const TSaldoData& Totaal(int sleutel) { return *data->GivePackage(-1)->GetSaldo(sleutel); }

    // A fiscal unity of the parent and the given number of subsidiaries.
    void FiscaleEenheid(int dochters)
    {
        data->SetFiscaleEenheid(true);
        for (int i = 0; i < dochters; ++i)
            data->AddSlave();
        data->ActivateMaster();
    }

    FakeGrid activa{TRekeningType::rtActiva};
    FakeGrid passiva{TRekeningType::rtPassiva};
    FakeGrid winstRes{TRekeningType::rtWinstRes};
    FakeGrid reserves{TRekeningType::rtReserves};
    FakeGrid resComm{TRekeningType::rtResComm};
    FakeGrid opbrengsten{TRekeningType::rtOpbrengsten};
    FakeGrid kosten{TRekeningType::rtKosten};
    FakeGrid overig{TRekeningType::rtKosten};
    std::unique_ptr<THlvWinstData> data;
};

TEST(TotalsStructure, FiftyTwoTotalsInDefinitionOrderAndARunAgainOnlyRefreshesCaptions)
{
    WinstComponent w;
    const auto& totalen = w.data->Master().Totals;
    ASSERT_EQ(totalen.size(), 52u);
    std::set<int> sleutels;
    for (std::size_t i = 0; i < totalen.size(); ++i) {
        EXPECT_EQ(totalen[i]->SaldoIdx, SaldoStructuur()[i].Sleutel);
        sleutels.insert(totalen[i]->SaldoIdx);
        // A total of totals uses only totals defined before it.
        if (totalen[i]->Bron == FromTotal) {
            for (int deel : totalen[i]->PlusFactors)
                for (std::size_t j = i; j < totalen.size(); ++j)
                    EXPECT_NE(totalen[j]->SaldoIdx, std::abs(deel)) << totalen[i]->SaldoIdx;
        }
    }
    EXPECT_EQ(sleutels.size(), 52u);
    EXPECT_EQ(w.Totaal(1001).Omschrijving, "Immateri\xEBle vaste activa");
    EXPECT_EQ(w.Totaal(1042).EngOmschrijving, "Expenses of raw and accessory materials, aquisition cost of sales");
    EXPECT_EQ(w.Totaal(1069).Omschrijving, "Bedrijf lasten");

    w.data->Master().GetSaldo(1065)->Omschrijving = "oud";
    w.data->Master().GetSaldo(1065)->EngOmschrijving = "old";
    HlvWinstData1CalcTotaals(*w.data);
    EXPECT_EQ(totalen.size(), 52u);
    EXPECT_EQ(w.Totaal(1065).Omschrijving, "Saldo winst- en verliesrekening");
    EXPECT_EQ(w.Totaal(1065).EngOmschrijving, "Net profit");
}

TEST(TotalsStructure, SubtractedPartsLowerTheTotalAndTheNetProfitHoldsNoOldValue)
{
    WinstComponent w;
    for (int n : {139, 140, 141, 142})
        AddItem(w.Rij(n), 100);
    AddItem(w.Rij(143), 30);
    AddItem(w.Rij(166), 80);
    AddItem(w.Rij(171), 50);
    AddItem(w.Rij(121), 1000);
    AddItem(w.Rij(129), 7);
    AddItem(w.Rij(163), 2);
    AddItem(w.Rij(124), 11);
    AddItem(w.Rij(159), 4);
    w.data->CalcActivePackSaldos();
    EXPECT_EQ(w.Totaal(1043).Fiscaal, 370);
    EXPECT_EQ(w.Totaal(1067).Fiscaal, 400);
    EXPECT_EQ(w.Totaal(1052).Fiscaal, 30);
    EXPECT_EQ(w.Totaal(1069).Fiscaal, 370);
    EXPECT_EQ(w.Totaal(1070).Fiscaal, 630);
    EXPECT_EQ(w.Totaal(1048).Fiscaal, 7);
    EXPECT_EQ(w.Totaal(1066).Fiscaal, 637);
    EXPECT_EQ(w.Totaal(1049).Fiscaal, 5);

    // New figures: the net profit is the sum of this calculation's parts only.
    AddItem(w.Rij(121), 500);
    AddItem(w.Rij(172), 20);
    w.data->CalcActivePackSaldos();
    EXPECT_EQ(w.Totaal(1065).Fiscaal,
              w.Totaal(1066).Fiscaal + w.Totaal(1049).Fiscaal + w.Totaal(1052).Fiscaal);
    EXPECT_EQ(w.Totaal(1065).Fiscaal, 1137 + 5 + 10);
}

// One fixture of the 2025/2026 table: how the profit statement is filled, and what the return must hold.
struct Geval {
    const char* naam;
    std::function<void(WinstComponent&, TAangifteData&)> vul;
    std::function<void(WinstComponent&, const TAangifteData&)> controleer;
};

TEST(RecalculationMessages, ProfitStatementsReachTheReturn)
{
    const Geval gevallen[] = {
        {"enkele onderneming",
         [](WinstComponent&, TAangifteData& a) { a.VpArray[354] = 7; },
         [](WinstComponent&, const TAangifteData& a) {
             EXPECT_EQ(a.JaNee[13], "n");
             EXPECT_EQ(a.JaNee[100], "n");
             EXPECT_EQ(a.VpArray[354], 0);
             EXPECT_EQ(a.JaNee[140], "n");
             EXPECT_EQ(a.BiljetArray[40], 0);
         }},
        {"fiscale eenheid met twee dochters",
         [](WinstComponent& w, TAangifteData& a) {
             w.FiscaleEenheid(2);
             a.Strings[4] = "123456782";
         },
         [](WinstComponent& w, const TAangifteData& a) {
             EXPECT_EQ(a.JaNee[13], "j");
             EXPECT_EQ(a.JaNee[100], "j");
             EXPECT_EQ(a.VpArray[354], 2);
             EXPECT_EQ(w.data->GetSlave(0)->FiscNum, "123456782");
             EXPECT_FALSE(w.data->EenLidFE);
         }},
        {"fiscale eenheid van een lid met artikel 15 lid 8",
         [](WinstComponent& w, TAangifteData& a) {
             w.FiscaleEenheid(0);
             a.JaNee[108] = "Ja";
         },
         [](WinstComponent& w, const TAangifteData& a) {
             EXPECT_EQ(a.VpArray[354], 0);
             EXPECT_TRUE(w.data->EenLidFE);
         }},
        {"reserves",
         [](WinstComponent& w, TAangifteData&) {
             AddItem(w.Rij(96), 0).Toevoeg = 100;
             AddItem(w.Rij(90), 0).Onttrek = 40;
         },
         [](WinstComponent&, const TAangifteData& a) {
             EXPECT_EQ(a.BiljetArray[9], 100);
             EXPECT_EQ(a.BiljetArray[10], 40);
             EXPECT_EQ(a.BiljetArray[40], -60);
             EXPECT_EQ(a.JaNee[140], "j");
         }},
        {"rijen naar VpArray",
         [](WinstComponent& w, TAangifteData& a) {
             AddItem(w.Rij(12), 250, 5, 200, 1);
             AddItem(w.Rij(501), 999);
             a.VpArray[500] = 3;
             a.VpArray[13] = 8;
         },
         [](WinstComponent&, const TAangifteData& a) {
             EXPECT_EQ(a.VpArray[12], 255);
             EXPECT_EQ(a.VpVjArray[12], 201);
             EXPECT_EQ(a.VpArray[500], 3) << "a row with key 501 is passed over";
             EXPECT_EQ(a.VpArray[13], 0) << "a registered row without figures gives 0";
         }},
        {"totalen naar de cellen",
         [](WinstComponent& w, TAangifteData& a) {
             int bedrag = 10;
             for (int n = 1; n <= 174; ++n) {
                 bedrag += 10;
                 AddItem(w.Rij(n), bedrag, 0, bedrag + 3);
             }
             a.GwwArray[13] = 77;
             a.GwwArray[27] = 78;
         },
         [](WinstComponent& w, const TAangifteData& a) {
             for (const TSaldoCel& cel : SaldoCellen()) {
                 EXPECT_EQ(a.GwwArray[cel.Index], w.Totaal(cel.Sleutel).Fiscaal) << cel.Sleutel;
                 EXPECT_EQ(a.GwwVjArray[cel.Index], w.Totaal(cel.Sleutel).FiscaalVJ) << cel.Sleutel;
             }
             EXPECT_NE(a.GwwArray[24], 0);
             EXPECT_EQ(a.GwwArray[24], w.Totaal(1066).Fiscaal + w.Totaal(1049).Fiscaal + w.Totaal(1052).Fiscaal);
             EXPECT_EQ(a.GwwVjArray[24],
                       w.Totaal(1066).FiscaalVJ + w.Totaal(1049).FiscaalVJ + w.Totaal(1052).FiscaalVJ);
             EXPECT_EQ(a.GwwArray[13], 77) << "total 1024 has no cell";
             EXPECT_EQ(a.GwwArray[27], 78);
         }},
    };
    EXPECT_EQ(SaldoCellen().size(), 24u);
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        WinstComponent w;
        auto a = std::make_unique<TAangifteData>();
        g.vul(w, *a);
        WMCalcComponent(*w.data, *a);
        WMCalcBelastingDataKopie(*w.data, *a);
        g.controleer(w, *a);
    }
}

} // namespace
} // namespace halvorin

#pragma once

// The profit statement of a fiscal unity for the benchmarks: a chart of 300 rows and 52 totals (42 over
// rows, 10 over earlier totals), like the host's, with the given number of subsidiaries besides the parent and
// three items in every row of every member.

#include "profit/winst_data.h"

#include <memory>
#include <string>
#include <vector>

namespace halvorin::benchhulp {

class BenchGrid : public TWinstGridLink {
public:
    const std::vector<std::string>& Orderings() const override { return orderings; }
    const std::vector<std::string>& Codes() const override { return orderings; }
    bool IsColumnReadOnly(int) const override { return false; }
    void SetColumnReadOnly(int, bool) override {}
    bool AlleenFiscaal() const override { return false; }
    std::vector<std::string> orderings;
};

inline constexpr int kWinstRijen = 300;

// The grid must outlive the data. Item j of a row gets the mutation `mutatie * j`.
inline std::unique_ptr<THlvWinstData> MaakWinstEenheid(int dochters, BenchGrid& grid, long double mutatie = 0)
{
    auto data = std::make_unique<THlvWinstData>();
    for (int n = 1; n <= kWinstRijen; ++n) grid.orderings.push_back(std::to_string(n));
    for (int n = 1; n <= kWinstRijen; ++n) {
        TLRowData* row = nullptr;
        data->RegisterRow(&grid, row, n - 1, "Rij " + std::to_string(n), std::to_string(n));
        row->RekeningType = n % 3 == 0 ? TRekeningType::rtKosten : n % 3 == 1 ? TRekeningType::rtActiva
                                                                              : TRekeningType::rtPassiva;
    }
    data->OnCalcTotaals = [&d = *data] {
        for (int t = 0; t < 42; ++t) {
            std::vector<int> factors;
            for (int k = 0; k < 7; ++k) factors.push_back((k % 2 == 0 ? 1 : -1) * (1 + (t * 7 + k) % kWinstRijen));
            d.AddSaldo(1001 + t, "Totaal", factors, FromRow, "Total");
        }
        for (int t = 0; t < 10; ++t) d.AddSaldo(1100 + t, "Som", {1001 + t, -(1011 + t), 1021 + t}, FromTotal, "");
    };
    data->Loaded();
    data->SetFiscaleEenheid(true);
    for (int i = 0; i < dochters; ++i) data->AddSlave();
    data->ActivateMaster();
    for (int p = -1; p <= dochters; ++p) {
        TLWinstPackage& package = *data->GivePackage(p);
        for (int r = 0; r < package.Count(); ++r) {
            TLRowData& row = *package.GetRowData(r);
            for (int j = 0; j < 3; ++j) {
                TWinstItem& item = *row.AddItem();
                item.Commerc = 100.25L * (r + j + 1);
                item.Mutatie = mutatie * j;
                item.Comm_VJ = 90.5L * (r + 1);
            }
        }
    }
    return data;
}

} // namespace halvorin::benchhulp

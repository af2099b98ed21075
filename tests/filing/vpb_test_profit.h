#pragma once

// A profit component with the rows and totals the VPB balance facts read, for the XBRL tests and the bench:
// rows 1 to 460 (or the given numbers) and the totals by key, each over a few rows or earlier totals. The
// open return is made fresh with book year 2021.

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {

class VpbGrid : public TWinstGridLink {
public:
    const std::vector<std::string>& Orderings() const override { return orderings; }
    const std::vector<std::string>& Codes() const override { return orderings; }
    bool IsColumnReadOnly(int) const override { return false; }
    void SetColumnReadOnly(int, bool) override {}
    bool AlleenFiscaal() const override { return false; }
    std::vector<std::string> orderings;
};

// Key, kind (FromRow or FromTotal) and parts of each total, in definition order.
inline const std::vector<std::pair<int, std::pair<int, std::vector<int>>>>& VpbTotals()
{
    static const std::vector<std::pair<int, std::pair<int, std::vector<int>>>> totals = {
        {1001, {FromRow, {4, 5}}},       {2011, {FromRow, {5}}},          {1002, {FromRow, {8, 9, 10}}},
        {2012, {FromRow, {8}}},          {2014, {FromRow, {10}}},         {1003, {FromRow, {15, 16, 18, 19}}},
        {2015, {FromRow, {15}}},         {2016, {FromRow, {19}}},         {1004, {FromRow, {21, 22}}},
        {2017, {FromRow, {21}}},         {1005, {FromRow, {25, 26, 27, 28, 29}}},
        {2019, {FromRow, {29}}},         {1007, {FromRow, {34}}},
        {1021, {FromRow, {36, 37, 38, 39, 93, 96, 97, 98}}},         {2026, {FromRow, {98}}},
        {1022, {FromRow, {40, 41, 45, 46, 47}}},                     {2018, {FromRow, {47}}},
        {2027, {FromRow, {45, 46}}},     {1023, {FromRow, {49, 50, 51, 62, 63, 64}}},
        {1024, {FromRow, {52, 53, 55, 59, 60, 61}}},                 {2020, {FromRow, {60}}},
        {2021, {FromRow, {61}}},         {1041, {FromRow, {121, 122, 123, 125}}},
        {2028, {FromRow, {125}}},        {1069, {FromRow, {137, 138, 139, 140}}},
        {2022, {FromRow, {146}}},        {2023, {FromRow, {148}}},        {1045, {FromRow, {149}}},
        {1046, {FromRow, {150}}},        {1048, {FromRow, {124, 126, -158}}},
        {2024, {FromRow, {129}}},        {2025, {FromRow, {130}}},        {1049, {FromRow, {132}}},
        {1052, {FromRow, {166, 168, -172, -174}}},
        {1063, {FromTotal, {1001, 1002, 1003, 1004, 1005, 1007}}},
        {1064, {FromTotal, {1021, 1022, 1023, 1024}}},
        {1066, {FromTotal, {1041, -1069}}},
        {1065, {FromTotal, {1066, 1048, 1049, 1052}}},
    };
    return totals;
}

// Every row the balance facts read, and the rows the totals above add up.
inline std::vector<int> VpbRowNumbers()
{
    std::vector<int> rows;
    for (int n = 1; n <= 175; ++n) rows.push_back(n);
    for (int n : {442, 444, 445, 446, 451, 453, 454}) rows.push_back(n);
    return rows;
}

// The component with the given number of members (0: a single company; otherwise the parent and
// members - 1 subsidiaries). The grid must outlive the data.
inline std::unique_ptr<THlvWinstData> MaakVpbWinst(VpbGrid& grid, int members, const std::vector<int>& rows)
{
    auto data = std::make_unique<THlvWinstData>();
    for (int n : rows) grid.orderings.push_back(std::to_string(n));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TLRowData* row = nullptr;
        data->RegisterRow(&grid, row, static_cast<int>(i), "Rij " + std::to_string(rows[i]), std::to_string(rows[i]));
        row->RekeningType = rows[i] < 36 ? TRekeningType::rtActiva : TRekeningType::rtPassiva;
    }
    data->OnCalcTotaals = [&d = *data] {
        for (const auto& [key, def] : VpbTotals()) d.AddSaldo(key, "Totaal " + std::to_string(key), def.second, def.first, "");
    };
    data->Loaded();
    if (members > 0) {
        data->SetFiscaleEenheid(true);
        while (data->SlaveCount() < members) data->AddSlave();
    }
    data->ActivateMaster();
    return data;
}

// One value item on row `number` of a package (-1 the master): commercial value, fiscal adjustment and
// last year's commercial value.
inline TWinstItem& ZetItem(THlvWinstData& data, int package, int number, long double commerc, long double mutatie = 0,
                           long double commVJ = 0, const std::string& omsch = "")
{
    TLRowData* row = data.GiveRowData(package, number);
    TWinstItem& item = *row->AddItem();
    item.Commerc = commerc;
    item.Mutatie = mutatie;
    item.Comm_VJ = commVJ;
    item.Omsch = omsch;
    return item;
}

inline void NieuweAangifte()
{
    MaakAangifte();
    InitAangifte();
}

} // namespace halvorin::testing

#pragma once

#include "profit/winst_data.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing_profit {

// A grid of the annual-accounts pages, as far as the profit rows need one.
class FakeGrid : public TWinstGridLink {
public:
    explicit FakeGrid(TRekeningType kind) : kind_(kind) {}
    const std::vector<std::string>& Orderings() const override { return orderings; }
    const std::vector<std::string>& Codes() const override { return codes; }
    bool IsColumnReadOnly(int column) const override { return readOnly[column]; }
    void SetColumnReadOnly(int column, bool value) override { readOnly[column] = value; }
    bool AlleenFiscaal() const override { return false; }

    // Registers one line with the component and gives the row the grid's kind.
    TLRowData* Register(THlvWinstData& data, const std::string& key, const std::string& text = "")
    {
        const int line = static_cast<int>(orderings.size());
        orderings.push_back(key);
        codes.push_back("c" + key);
        TLRowData* row = nullptr;
        data.RegisterRow(this, row, line, text.empty() ? key + ". Rij " + key : text, key);
        row->RekeningType = kind_;
        return row;
    }

    std::vector<std::string> orderings;
    std::vector<std::string> codes;
    bool readOnly[2] = {false, false};

private:
    TRekeningType kind_;
};

inline TWinstItem& AddItem(TLRowData& row, long double commerc, long double mutatie = 0, long double commVJ = 0,
                           long double mutaVJ = 0)
{
    TWinstItem& item = *row.AddItem();
    item.Commerc = commerc;
    item.Mutatie = mutatie;
    item.Comm_VJ = commVJ;
    item.Muta_VJ = mutaVJ;
    return item;
}

// A component with the host's configuration and a small chart of accounts: asset rows 1 and 2,
// liability row 59, the profit-reserve row 39, capital 36, reserve rows 90 and 96, commercial-only
// reserve row 116, settlement rows 31 (asset) and 56 (liability), income row 200 and expense row 201.
struct ProfitFixture {
    ProfitFixture()
    {
        data = std::make_unique<THlvWinstData>();
        THlvWinstData& d = *data;
        d.SetVersion(2022001);
        d.WinstReserveIndex = "39";
        d.VerrekenIdx1 = "31";
        d.VerrekenIdx2 = "56";
        d.BtwVorderingIdx = "25";
        d.BtwSchuldIdx = "59";
        d.StructInfo = true;
        d.WinstResRij = 39;
        d.CommResRij1 = 116;
        d.CommResRij2 = 117;
        d.KapitaalRij = 36;
        d.InfKapitaalRij = 37;
        d.AgioRij = 38;
        d.HerinvResRij = 96;
        d.ReserveRijen = {90, 91, 92, 93, 96, 97, 98, 99};
        d.LandbouwRijen = {440};
        for (const char* key : {"1", "2", "25", "31"}) activa.Register(d, key);
        for (const char* key : {"36", "56", "59"}) passiva.Register(d, key);
        winstRes.Register(d, "39");
        for (const char* key : {"90", "96"}) reserves.Register(d, key);
        resComm.Register(d, "116");
        opbrengsten.Register(d, "200");
        kosten.Register(d, "201");
    }

    TLRowData& Row(const std::string& key, int package = -1) { return *data->GivePackage(package)->GetRowDataByID(key); }

    FakeGrid activa{TRekeningType::rtActiva};
    FakeGrid passiva{TRekeningType::rtPassiva};
    FakeGrid winstRes{TRekeningType::rtWinstRes};
    FakeGrid reserves{TRekeningType::rtReserves};
    FakeGrid resComm{TRekeningType::rtResComm};
    FakeGrid opbrengsten{TRekeningType::rtOpbrengsten};
    FakeGrid kosten{TRekeningType::rtKosten};
    std::unique_ptr<THlvWinstData> data;
};

// Makes a fiscal unity of the parent and two subsidiaries whose every row has three items with fractions that make
// the order of the additions matter, an excluded item in the second subsidiary, reserve blocks in every package,
// both settlement amounts and (when asked) two rows of that subsidiary exchanged, so that it is summed by key.
inline void VulBredeEenheid(THlvWinstData& d, bool verwisseld)
{
    d.SetFiscaleEenheid(true);
    d.AddSlave();
    d.AddSlave();
    d.ActivateMaster();
    for (int p = -1; p < 3; ++p) {
        TLWinstPackage& package = *d.GivePackage(p);
        for (int r = 0; r < package.Count(); ++r) {
            for (int i = 0; i < 3; ++i) {
                const long double part = static_cast<long double>(r + i + 1) / 3 * (p + 2);
                TWinstItem& item =
                    AddItem(*package.GetRowData(r), 1e17L * (1 - i) + part, part / 7, -1e16L * i + part, part / 11);
                item.StandB = part * 2;
                item.Toevoeg = part / 5;
                item.Onttrek = part / 13;
                if (i == 1 && p == 1) item.Exclude = "j";
            }
        }
        package.Reserve.WinstResMutatie = 1.1L * (p + 2);
        package.Reserve.WinstResMutatieVJ = -0.7L * (p + 2);
    }
    if (verwisseld) d.GetSlave(1)->ExchangeRows(2, 5);
    d.Verrekening1 = 0.3L;
    d.Verrekening2 = -0.7L;
}

// Ticks one of a member's joining and leaving flags by its name ("" ticks none).
inline void ZetVoegVlag(TLWinstSlave& member, const std::string& vlag)
{
    if (vlag == "WasOntvoegd") member.WasOntvoegd = "j";
    if (vlag == "WasGevoegd") member.WasGevoegd = "j";
    if (vlag == "WasVoegOntvoeg") member.WasVoegOntvoeg = "j";
}

} // namespace halvorin::testing_profit

#pragma once

#include "profit/profit_conversion_types.h"
#include "profit/profit_packages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

class THlvWriter;
class THlvReader;
class THlvWinstData;

// One line of the member list of a row: a member's figures for that row.
class TSimpleData {
public:
    std::string Omsch;
    long double Commerc = 0, Mutatie = 0, Comm_VJ = 0, Muta_VJ = 0;
    long double Toevoeg = 0, Onttrek = 0, StandB = 0;
    TLWinstPackage* Package = nullptr;
    long double Fiscaal = 0, FiscaalVJ = 0;
};

using TFillSaldoStruct = std::function<void()>;
using TConversionCallback = std::function<void(THlvWinstData&)>;

// The component that owns all profit data of the open return: the master package with
// its members, the row registration of the grids, the totals tree, the reserve calculation, the return
// stream section and the year conversion. Exactly one lives in the program; WinstData points to it.
class THlvWinstData {
public:
    THlvWinstData();
    ~THlvWinstData();
    THlvWinstData(const THlvWinstData&) = delete;
    THlvWinstData& operator=(const THlvWinstData&) = delete;

    // Runs the totals definition once; a FromTotal term that names no earlier total is reported here as
    // a defect of the definition.
    void Loaded();

    TFillSaldoStruct OnCalcTotaals;
    bool Filled() const;
    TLWinstMaster& Master() { return *master_; }
    const TLWinstMaster& Master() const { return *master_; }

    // Configuration, set by the host once at start-up.
    bool SaldoStructuurGemaakt = false;
    std::string ManualFiscaleEenheid = " ";
    bool CommercieelWeergave = false;
    bool XmlModus = false;
    std::string WinstReserveIndex;
    std::string VerrekenIdx1, VerrekenIdx2;
    std::string BtwVorderingIdx, BtwSchuldIdx;
    bool StructInfo = false;
    int WinstResRij = 0, CommResRij1 = 0, CommResRij2 = 0;
    int KapitaalRij = 0, InfKapitaalRij = 0, AgioRij = 0, HerinvResRij = 0;
    std::vector<std::uint16_t> ReserveRijen;
    std::vector<std::uint16_t> LandbouwRijen;
    std::string Bedrijfsnaam, FiscNum;
    static int HuidigeVersie;
    bool EenLidFE = false;

    // Reserve calculation results.
    long double VerrekenBedrag = 0;
    long double Verrekening1 = 0, Verrekening2 = 0;

    // Set when a load had to add member rows that the master has: the host marks the return changed.
    bool GewijzigdNaLaden = false;

    // Defects of the totals definition found by Loaded (empty when none).
    std::vector<std::string> SaldoDefecten;

    // Row registration.
    bool RegisterRow(TWinstGridLink* grid, TLRowData*& row, int line, const std::string& rowText,
                     const std::string& key);

    // Active package and fiscal unity.
    TLWinstPackage* GetActivePackage() const;
    TLWinstSlave* GetActiveSlave() const;
    bool IsSlaveActive() const;
    int SlaveCount() const;
    TLWinstSlave* GetSlave(int index) const;
    bool ActivateSlave(int index);
    void ActivateMaster();
    int ActivePackageIndex() const;
    int FindActiveSlave() const;
    int ActiveSlaveIndex() const;
    TLWinstPackage* GivePackage(int index) const;
    TLRowData* GiveRowData(int index, int number) const;
    TSaldoData* GiveSaldo(int index, int key) const;
    bool IsSlavePackage(int index) const;
    bool IsFiscaleEenheid() const;
    std::string GetFiscaleEenheidJN() const;
    void SetFiscaleEenheid(bool on);
    int AddSlave();
    bool DeleteSlave(int index);
    bool MoveSlave(bool up, bool testOnly, int index);
    std::string GetNaam(int index) const;
    std::string GetFiscNr(int index) const;
    TLWinstSlave* FindSlaveByFiscNr(const std::string& number) const;
    bool FindDuplicateFiscNrs(std::string& text) const;
    int CountGevoegd() const;
    int CountOntvoegd() const;
    int CountOntbonden() const;
    bool HasVoegingen() const;
    bool HasLandbouw() const;
    bool MatchAll(bool checkKinds) const;
    void UpdateConsolidationStatus();
    bool InitConsolidation();
    bool PrepareLoadedData();
    bool AddMissingSlaveRows();
    void GetMemberList(const std::string& key, std::vector<TSimpleData>& list) const;
    void SumMembersIntoSaldo(TSaldoData& total, int number) const;

    // Accessors of the active package.
    TLRowData* GetRowDataByID(const std::string& key) const;
    TLRowData* GetRowDataByNr(int number) const;
    TSaldoData* GetSaldo(int key) const;
    std::vector<std::unique_ptr<TSaldoData>>& GetSaldoList();
    TBtwSchuldSpec& GetBTWSpec();
    TWillekList& GetWilAfsch();
    THerInvList& GetWHerInv();
    TLandbouw& GetLandbouw();

    bool IsManualFiscaleEenheid() const;
    void CalcActivePackSaldos();
    void CalcAllSaldos();
    // Counts the runs of CalcAllSaldos: a caller that sees it move knows every package's totals are fresh.
    std::uint64_t AlleSaldosRonde() const { return alleSaldosRonde_; }
    TSaldoData* AddSaldo(int key, const std::string& caption, const std::vector<int>& factors, int source,
                         const std::string& englishCaption);
    bool CalcWinstReserve(long double amount);
    void UpdateRowCache();
    std::vector<std::pair<std::string, TLRowData*>> FillRowList() const;
    // Empties everything for a new return; between rows the screens may repaint (TussenRijen).
    void ClearData();
    // Recalculates the active package and shows the text report through the screens' hook; false when
    // no screens are installed.
    bool ShowRapport();
    void SetConsolidatieWeergave(bool on);
    static void SetVersion(int version) { HuidigeVersie = version; }
    void SetLandbouwRijen(const std::vector<std::uint16_t>& numbers) { LandbouwRijen = numbers; }
    void AutoFill(int itemsPerRow, bool fillRows);

    // Return stream section.
    bool SaveToWriter(THlvWriter& writer);
    bool LoadFromReader(THlvReader& reader);

    // Year conversion.
    void BeginConversion(const TConvInfo& table, bool keepFlag, TConversionCallback callback, long double factor);
    bool EndConversion();
    bool ConvertLoaded(TLWinstMaster& loaded, const TConvInfo& table, long double factor);
    bool MoveYearColumns(bool toCurrent, bool clearSource);
    void MoveAllVJToCurrent();
    bool ConversionArmed() const { return convArmed_; }
    bool ConversionKeepFlag() const { return convKeepFlag_; }
    long double ConversionFactor() const { return convFactor_; }

private:
    std::uint64_t alleSaldosRonde_ = 0;
    void RegisterMasterRow(TWinstGridLink* grid, TLRowData*& row, int line, const std::string& rowText,
                           const std::string& key);
    void RegisterSlaveRow(TWinstGridLink* grid, TLRowData*& row, int line, const std::string& rowText,
                          const std::string& key);
    void ControleerSaldoStructuur();

    std::unique_ptr<TLWinstMaster> master_;
    bool convArmed_ = false;
    TConvInfo convTable_;
    bool convKeepFlag_ = false;
    TConversionCallback convCallback_;
    long double convFactor_ = 1;
};

// The most recently created component; rows, items and totals reach the configuration through it.
extern THlvWinstData* WinstData;

// Divides an amount by the conversion factor, rounded half away from zero to whole units; a factor of
// exactly 1 leaves the amount as it is.
long double ConvertBedrag(long double factor, long double amount);

} // namespace halvorin

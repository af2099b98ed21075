#pragma once

#include "profit/vat_debt.h"
#include "profit/herinv_list.h"
#include "profit/landbouw.h"
#include "profit/profit_conversion_types.h"
#include "profit/profit_rows.h"
#include "profit/saldo_tree.h"
#include "profit/willek_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

class THlvWriter;
class THlvReader;

// The profit-reserve figures of one package, recomputed on every reserve calculation, never stored.
struct TWinstReserveBlok {
    long double SomComm = 0, SomCommVJ = 0;
    long double CommWinstRes = 0, CommWinstResVJ = 0;
    long double CommHerwRes = 0, CommHerwResVJ = 0;
    long double CommWettRes = 0, CommWettResVJ = 0;
    long double SomFiscReserves = 0, SomFiscReservesVJ = 0;
    long double SomMutActiva = 0, SomMutActivaVJ = 0;
    long double SomMutPassiva = 0, SomMutPassivaVJ = 0;
    long double WinstResMutatie = 0, WinstResMutatieVJ = 0;
    long double MutWinstRes = 0, MutWinstResVJ = 0, FiscWinstRes = 0, FiscWinstResVJ = 0;
    long double FiscKapitaal = 0, FiscKapitaalVJ = 0;
    long double FiscInfKapitaal = 0, FiscInfKapitaalVJ = 0;
    long double FiscAgio = 0, FiscAgioVJ = 0;
    long double FiscVermogen = 0, FiscVermogenVJ = 0;
    long double VerrekenBedrag = 0;
};

// The complete profit figures of one company: rows, totals, the VAT, depreciation, reinvestment and
// agriculture lists and, for a member of a fiscal unity, the facts about its joining or leaving.
class TLWinstPackage : public THlvObjectList {
public:
    TLWinstPackage();
    ~TLWinstPackage() override;

    virtual bool IsExclusionAware() const { return true; }
    virtual bool IsMaster() const { return false; }
    virtual void SortByOrdering();
    virtual bool ReadData(THlvReader& reader);
    virtual bool WriteData(THlvWriter& writer);
    // Resets the rows and clears the package; the rows themselves stay.
    void Clear() override;
    virtual bool ConvertLastYearData(const TConvInfo& table, bool keepFlag, long double factor);

    // Rows.
    TLRowData* GetRowData(int index) const;
    // The row at an index the caller checked (0 <= index < Count()).
    const TLRowData* RijOp(int index) const
    {
        return static_cast<const TLRowData*>(const_cast<TLWinstPackage*>(this)->THlvList::Items()[static_cast<std::size_t>(index)]);
    }
    TLRowData* AddRow();
    void DeleteRow(int index);
    TLRowData* GetRowDataByID(const std::string& key) const;
    TLRowData* GetRowDataByCode(const std::string& code) const;
    TLRowData* GetRowDataByNr(int number) const;
    void SortByVarIdx();
    void ExchangeRows(int first, int second);

    // Totals.
    std::vector<std::unique_ptr<TSaldoData>> Totals;
    TSaldoData* GetSaldo(int key) const;
    void CalcSaldos();

    void Assign(const TLWinstPackage& package, bool withoutRows);
    bool HasData() const;
    virtual std::string GetOmschrijving() const;
    bool HasMultipleVoegStatus() const;
    bool IsOntvoegd() const;
    bool IsMemberAtYearEnd() const { return !IsOntvoegd(); }
    void RefreshDerived();

    // Profit reserve.
    bool CalcWinstReserve();

    // Year conversion.
    void BuildConversionList(const TConvInfo& table, long double factor);
    void PlaceConvItems();

    // Package file.
    bool SaveToFile(const std::string& fileName);
    bool LoadFromFile(const std::string& fileName);
    bool ImportFromFile(const std::string& fileName);

    TBtwSchuldSpec BtwSpec;
    TWillekList WillekList;
    THerInvList HerInvList;
    TLandbouw Landbouw;
    std::vector<TConvData> ConvItems;
    bool IsLoaded = false;
    bool FileMode = false;
    bool InReserveCalc = false;
    bool NaLangBoekjaar = false;
    std::string StuurAlleenComm;
    std::string Tekst1, Tekst2, Tekst3, Tekst4;
    TWinstReserveBlok Reserve;
    // Marks a change of Reserve: the figures a round kept for the profit-reserve row are computed anew.
    void ReserveGewijzigd();
    std::uint64_t ReserveGeneratie() const { return reserveGeneratie_; }
    // Marks a change of one of the package's rows (their items or kind) or of its reserve block: totals kept
    // for a member package are computed anew.
    void InhoudGewijzigd();
    // Not below the mark of any of its rows (EigenSleutel) and of its reserve block.
    std::uint64_t InhoudGeneratie() const { return inhoudGeneratie_; }

    // Fiscal-unity block.
    std::string WasGevoegd, WasOntvoegd, WasOntbonden, WasVoegOntvoeg;
    long double WaardSchuldDo = 0, WaardVordMa = 0, WaardSchuldMa = 0, WaardVordDo = 0, DeelnDo = 0,
                WaardDeelnDo = 0, FiscVermDo = 0;
    long double VerschilSchuldDoVordMa = 0, VerschilSchuldMaVordDo = 0, VerschilDeelnDo = 0,
                VerschilDeelnFiscVermDo = 0;
    long double OntvDoMaOpgBedrag = 0, WaardVordOntvDo = 0, WaardSchuldOntvDo = 0, WaardOndVordMa = 0,
                WaardOndSchuldMa = 0;
    std::string ToepArt15ai, HerinvResBalansOntvDoMa, VervVoornOntvDoMa, CommJaarstGelijkFiscJaarst,
        Art15aiBezitOvern, Art15aiNietBezitOvern;
    long double VermBestOntv = 0, WaardVermBestTegenb = 0, BoekwaardeVermBestOntv = 0;
    long double WinstFEOverdr = 0;
    std::string VormHerinvRes, AanwHerinvRes;
    long double WinstFEVrijvHerinvRes = 0;
    long double VervBedrijfsmidOntv = 0, BoekwaardeVervBedrijfsmidOntv = 0, WinstFEHerwVervBedrijfsmid = 0;
    std::string DatumVereffOntbDoMa;
    long double OnbSchuldVereffDoMa = 0;
    std::string StartBoekjaarGeVoegdedochter, EindeBoekjaarOntvoegdedochter;

protected:
    // Every field of the fiscal-unity block emptied (texts) or zero (amounts).
    void WisFiscaleEenheidBlok();
    // With Assign: the whole fiscal-unity block of the package, also the member flags and the derived profits
    // that Assign leaves.
    void NeemFiscaleEenheidBlokOver(const TLWinstPackage& package);
    bool WritePackageBlock(THlvWriter& writer);
    bool ReadPackageBlock(THlvReader& reader);
    void Renumber();
    void SortByKeys(bool byOrdering);
    profit_lists::TypedView<TLRowData> Rows() const { return profit_lists::TypedView<TLRowData>(*this); }

private:
    // The rows whose key is a number written plainly, by that number: the first row of each number up to
    // 4095 in a table, larger numbers sorted by number and, among equal numbers, by position.
    struct TNummerIndex {
        std::vector<const TLRowData*> Tabel;
        std::vector<std::pair<int, const TLRowData*>> Groot;
    };
    TNummerIndex MaakNummerIndex() const;
    // The index kept while a round is open, for as long as rounds keep figures (null when no round is open).
    const TNummerIndex* BewaardeNummerIndex() const;
    static const TLRowData* ZoekNummer(const TNummerIndex& index, int number);

    friend class TWinstControle;
    std::uint64_t reserveGeneratie_ = 0;
    std::uint64_t inhoudGeneratie_ = 0;
    // A member's totals as computed in the epoch, from the content generation and in the consolidation
    // context noted here (see TConsolidatieRonde); kept while all three still hold.
    std::uint64_t totalenTijdperk_ = 0, totalenInhoud_ = 0;
    bool totalenInConsolidatie_ = false;
    mutable TNummerIndex nummers_;
    mutable std::uint64_t nummersTijdperk_ = 0, nummersStructuur_ = 0;
};

// A member of a fiscal unity: the parent (position 0) or a subsidiary.
class TLWinstSlave : public TLWinstPackage {
public:
    int DochterID = 0;
    std::string Bedrijfsnaam, FiscNum, Activiteit;
    long double ConsMutatie = 0;
    long double ConsMuta_VJ = 0;

    void Clear() override;
    bool ReadData(THlvReader& reader) override;
    bool WriteData(THlvWriter& writer) override;
    std::string GetOmschrijving() const override;
    void AssignSlave(TLWinstPackage& member);
    long double GetPositiefSchuldDoVordMa();
    long double GetPositiefSchuldMaVordDo();
    void ReleaseRows();
};

// A package with a member list.
class TLWinstBackup : public TLWinstPackage {
public:
    std::vector<std::unique_ptr<TLWinstSlave>> Dochters;

    void Clear() override;
    bool ReadData(THlvReader& reader) override;
    bool WriteData(THlvWriter& writer) override;

protected:
    bool ReadMasterBlock(THlvReader& reader);
    bool WriteMasterBlock(THlvWriter& writer);
};

// The master package: the single company's data, or the consolidated view of a fiscal unity.
class TLWinstMaster : public TLWinstBackup {
public:
    TLWinstMaster();
    ~TLWinstMaster() override;

    TLWinstSlave* ActiveSlave = nullptr;
    std::unique_ptr<TLWinstBackup> Backup;

    bool IsExclusionAware() const override { return false; }
    bool IsMaster() const override { return true; }
    void SortByOrdering() override;
    void Clear() override;
    std::string GetOmschrijving() const override;

    int SlaveCount() const { return static_cast<int>(Dochters.size()); }
    TLWinstSlave* GetSlave(int index) const;
    int IndexOfSlave(const TLWinstPackage* package) const;
    int AddSlave();
    bool ActivateSlave(int index);
    void DeactivateSlave();
    void SetFiscaleEenheid(bool on);
    bool HasSlaves() const { return !Dochters.empty(); }
    bool HasAnyData() const;
    long double SomDeelnVerschilGevoegd() const;
    bool MatchMasterSlave(const TLWinstSlave* member, bool checkKinds) const;
    void MoveLoadedData(TLWinstMaster& loaded);
    bool WriteAll(THlvWriter& writer);
    bool ReadAll(THlvReader& reader);
    // What the consolidation reads of the members while a round is open (kept as long as rounds keep
    // figures): whether each member is counted out of this year's and of last year's balance. Given only when
    // a round is open and every member has each master row at that row's position (a member's row is then
    // found by position alone); null otherwise.
    struct TLedenInfo {
        std::vector<unsigned char> Ontvoegd, VorigJaarUit;
    };
    const TLedenInfo* LedenInfo() const;

private:
    mutable TLedenInfo ledenInfo_;
    mutable bool uitgelijnd_ = false;
    mutable std::uint64_t uitgelijndTijdperk_ = 0, uitgelijndStructuur_ = 0;
};

} // namespace halvorin

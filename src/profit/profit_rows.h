#pragma once

#include "foundation/house_lists.h"
#include "profit/profit_lists.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvWriter;
class THlvReader;
class TLWinstPackage;
class TSaldoData;
class TSimpleData;

// The kind of a profit row. The grid that shows the row gives it; it is not stored with the row.
enum class TRekeningType : std::uint8_t {
    rtNone,
    rtActiva,
    rtPassiva,
    rtWinstRes,
    rtReserves,
    rtOpbrengsten,
    rtKosten,
    rtResComm,
};

// The kind as text for diagnostics; only the low seven bits of the ordinal are looked at.
std::string TRekeningTypeNaam(int ordinal);

// Set while a consolidated row adds up its members, while a member list is built, and by the
// consolidation view switch of the component; clear otherwise. One flag for the whole program.
extern bool InConsolidatie;

// A consolidation round: while one is open, a row keeps the figures it computed (for a consolidated row
// its members' sum included) and gives them again instead of summing its items and members anew, and a
// member package keeps its totals. What is kept is valid only while nothing it reads has changed: the items
// of the row (TWinstItemList::ItemsGewijzigd), the reserve block of its package (ReserveGewijzigd), and for a
// row of the master the members' rows, the structure and the settlement amounts. The profit core marks each
// change it makes itself.
//
// Between rounds, code may write an item's fields or a row's key directly without marking. So a new round
// throws away everything kept before, unless the only changes since then were marked: a screen that wrote
// back what the user typed through the marking calls says so with WinstGemarkeerdGewijzigd, and the rounds
// up to the recalculation that follows keep what earlier rounds computed for everything the marks did not
// touch. A value typed into the return's own values (GebondenAangifteWijzigingen) counts the same: the profit
// core reads those only through calls that mark what they change. Any change marked without precision (WinstGewijzigd, WinstStructuurGewijzigd) and any write of a
// screen binding into live data (GebondenWijzigingen) withdraws that. Rounds nest; the outermost one decides
// when kept figures expire. With the fiscal unity counted by hand nothing is kept.
class TConsolidatieRonde {
public:
    TConsolidatieRonde();
    ~TConsolidatieRonde();
    TConsolidatieRonde(const TConsolidatieRonde&) = delete;
    TConsolidatieRonde& operator=(const TConsolidatieRonde&) = delete;
    static bool Open();
};

// Marks a change of profit data that is not tied to one row (see TConsolidatieRonde); the next round
// computes everything anew. WinstStructuurGewijzigd also for a change of the rows, their keys or order, or
// the members and their joining or leaving flags.
void WinstGewijzigd();
void WinstStructuurGewijzigd();
// Marks a change of the settlement amounts or of the reserve-calculation flag of the master, which the
// master's two settlement rows read.
void VerrekeningGewijzigd();
// Marks a change that the caller also marks on the row or package it touched (their generation takes the
// new number).
void WinstDeelGewijzigd();
// Says that every change of profit data since the last round was marked row by row (see TConsolidatieRonde).
// It holds until the end of the round in which all packages' totals are computed next (WinstAllesBerekend).
void WinstGemarkeerdGewijzigd();
void WinstAllesBerekend();
// A number that grows with every change marked above; a kept value is valid while it stays the same.
std::uint64_t WinstGeneratie();
std::uint64_t WinstStructuurGeneratie();
// The number of the open round (0 when none is open).
std::uint64_t HuidigeRonde();
// Grows whenever a round throws away what earlier rounds kept.
std::uint64_t WinstTijdperk();

// The check of what rounds keep: when on, every round that may use figures kept from an earlier round first
// computes all profit figures of the component anew and compares them with the kept ones to the last bit; a
// difference is a change that was not marked, reported and fatal. On when the environment variable
// HALVORIN_WINST_CONTROLE is set (the test programs set it).
bool WinstControle();
void ZetWinstControle(bool aan);

// What a profit row needs of the grid that registered it. The profit grid implements it; rows that no
// grid shows have none.
class TWinstGridLink {
public:
    virtual ~TWinstGridLink() = default;
    virtual const std::vector<std::string>& Orderings() const = 0;
    virtual const std::vector<std::string>& Codes() const = 0;
    virtual bool IsColumnReadOnly(int column) const = 0;
    virtual void SetColumnReadOnly(int column, bool readOnly) = 0;
    virtual bool AlleenFiscaal() const = 0;
};

// One value item of a profit row.
class TWinstItem : public TObject {
public:
    int ItemIndex = -1;
    std::string Omsch; // at most 255 characters
    long double Commerc = 0;
    long double Mutatie = 0;
    long double Comm_VJ = 0;
    long double Muta_VJ = 0;
    long double Toevoeg = 0;
    long double Onttrek = 0;
    long double StandB = 0;
    std::string Exclude; // "j": outside the consolidation of a fiscal unity

    void Clear();
    bool IsEmpty() const;
    void Assign(const TWinstItem* other);
    bool SameAs(const TWinstItem* other) const;
    long double GetFiscaal() const;
    long double GetFiscaalVJ() const;
    long double GetFiscaalExcl() const;
    long double GetToename() const;
    long double GetAfname() const;
    bool HasFiscaleMutatie() const;
    bool HasWijziging() const;
    bool IsExcluded() const { return Exclude == "j"; }
    bool WriteData(THlvWriter& writer) const;
    bool ReadData(THlvReader& reader);
};

class TWinstItemList : public THlvObjectList {
public:
    TWinstItem* GetItem(int index) const;
    TWinstItem* AddItem();
    void DeleteItem(int index);
    void ClearItems();
    void CopyItems(const TWinstItemList& other);
    // Clears the total, then adds every item with no exclusion at all.
    void SumIntoSaldo(TSaldoData& total) const;
    // Marks that what the row's figures are computed from changed in place: an item's amounts or exclusion,
    // or the row's kind (adding, deleting and copying items mark themselves).
    virtual void ItemsGewijzigd();
    std::uint64_t ItemsGeneratie() const { return itemsGeneratie_; }

protected:
    profit_lists::TypedView<TWinstItem> Items() const { return profit_lists::TypedView<TWinstItem>(*this); }
    // The items without the checked read, for the sums that run over every item of every row.
    const std::vector<TObject*>& ItemPointers() const
    {
        return const_cast<TWinstItemList*>(this)->THlvList::Items();
    }

private:
    std::uint64_t itemsGeneratie_ = 0;
};

// One profit row: a balance-sheet or profit-and-loss line, the sum of its value items and, for a row of
// the consolidated package of a fiscal unity, of the same row of every member.
class TLRowData : public TWinstItemList {
public:
    explicit TLRowData(TLWinstPackage* package);

    std::string VarIdx;
    std::string Ordering;
    std::string Code;
    std::string Omschrijving;
    std::string EngOmschrijving;
    TRekeningType RekeningType = TRekeningType::rtNone;
    TLWinstPackage* Package;
    TLRowData* MasterRow;
    TWinstGridLink* Grid = nullptr;
    int GridRow = -1;
    bool Matched = false;
    bool CellsShown = false;
    int ConsState = 0;
    bool ColReadOnly[2] = {false, false};
    int DetailMode = 2;
    long double Value0 = 0;
    long double Value1 = 0;
    long double ValueToevoeg = 0;
    long double ValueOnttrek = 0;
    long double KostenIn = 0;
    long double RestwaardeIn = 0;
    long double BodemwaardeIn = 0;
    std::string Perc1;       // at most 40 characters
    std::string Perc2;       // at most 40 characters
    std::string AfschSystem; // at most 40 characters
    std::string HoldBAPI;    // "j": the entered items of this row are not sent
    // While set, the value getters give the row's own values even where a member's values are otherwise
    // suppressed (a fiscal unity counted by hand). The caller that sets it clears it again.
    bool EigenWaarden = false;

    void Reset();
    bool IsEmpty() const;
    bool HasNoValues() const;
    bool HasData() const;
    bool HasExcludedItems() const;
    int CountExcluded() const;
    bool HasWijzigingen() const;
    bool HasFiscaleMutaties() const;
    bool HasAfschrijvingDetail() const;
    bool HasOmschrijvingen() const;
    bool IsHoldBAPI() const { return HoldBAPI == "j"; }
    long double GetKostenIn() const { return KostenIn; }
    long double GetRestwaardeIn() const { return RestwaardeIn; }
    long double GetBodemwaardeIn() const { return BodemwaardeIn; }
    int GetNr() const;
    bool IsAlleenFiscaal() const;
    bool IsLandbouwRijZonderAGR() const;
    bool IsGevuldeLandbouwRijZonderAGR() const;
    bool IsProfitAndLoss() const;
    // Whether a member's row is left out of this year's (DJ) or last year's (VJ) consolidation.
    bool IsExcludedDJ() const;
    bool IsExcludedVJ() const;
    void CopyLabels(const TLRowData& row);
    void CopyValues(const TLRowData& row);
    void TakeOver(TLWinstPackage& package);
    void RefreshConsolidated();
    void UpdateCache();
    bool SetValuesFromText(const std::string& ditJaar, const std::string& vorigJaar);
    long double GetWaarde() const;
    long double GetWaardeVJ() const;
    bool IsConsolidatedRow() const;
    bool IsNotMasterRow() const;
    bool WriteData(THlvWriter& writer) const;
    bool ReadData(THlvReader& reader);
    void GetMemberList(std::vector<TSimpleData>& list) const;

    long double GetCommerc() const;
    long double GetMutatie() const;
    long double GetFiscaal() const;
    long double GetFiscaalExcl() const;
    long double GetCommVJ() const;
    long double GetMutaVJ() const;
    long double GetFiscaalVJ() const;
    long double GetFiscaalVJExcl() const;
    long double GetToevoeg() const;
    long double GetOnttrek() const;
    long double GetStandB() const;

    // The figures that the totals read, each equal to its getter above, computed together in one pass
    // over the items and one over the members.
    struct TCijfers {
        long double Commerc = 0, Mutatie = 0, CommVJ = 0, MutaVJ = 0, Fiscaal = 0, FiscaalVJ = 0, Toevoeg = 0,
                    Onttrek = 0;
    };
    TCijfers GetCijfers() const;
    // A member's row of a consolidated row with the figures that row's own GetCijfers gives (Rij is null for a
    // member without the row).
    struct TLidCijfers {
        const TLRowData* Rij = nullptr;
        TCijfers Cijfers;
    };
    // GetCijfers of this row and, for a consolidated row, each member's row with its own figures in the order
    // of the members, so that a caller who needs both sums every company once. Where the consolidation counts
    // a member's row differently from how the row counts itself (excluded items, a fiscal unity counted by
    // hand) the member's figures are computed apart. leden stays empty when the row sums no members.
    TCijfers GetCijfersMetLeden(std::vector<TLidCijfers>& leden) const;

    // Position in the owning package, kept by the package whenever its rows move.
    int Position = -1;

    // Also marks the change on the package, whose totals read the row.
    void ItemsGewijzigd() override;

private:
    friend class TLWinstPackage;
    friend class TWinstControle;
    enum class Getter { Commerc, Mutatie, Fiscaal, FiscaalExcl, CommVJ, MutaVJ, FiscaalVJ, FiscaalVJExcl,
                        Toevoeg, Onttrek, StandB };
    static constexpr int GetterCount = 11;
    long double Get(Getter getter) const;
    // Get without the figures kept in a round.
    long double Bereken(Getter getter) const;
    long double SumItems(Getter getter, bool withExclusion) const;
    long double SumMembers(Getter getter) const;
    // The getters whose bit (1 << getter) is in wanted, each into values[getter], exactly as Get gives them.
    // With leden, a consolidated row also gives each member's row with its own GetCijfers (see GetCijfersMetLeden).
    void GetSome(unsigned wanted, long double* values, std::vector<TLidCijfers>* leden = nullptr) const;
    // GetSome without the figures kept in a round.
    void BerekenSome(unsigned wanted, long double* values, std::vector<TLidCijfers>* leden) const;
    // All getters of this row, kept for the open round (see TConsolidatieRonde); null when nothing can be kept.
    const long double* Bewaard() const;
    // Every getter into values (kAlle), as BerekenSome gives them, for a row other than the profit-reserve row
    // with the fiscal unity not counted by hand; uitgesloten tells whether the row's package left items out.
    void VulAlles(long double* values, bool& uitgesloten) const;
    // The newest mark of what this row's own figures read (items, kind, reserve block, settlement amounts),
    // and of what its figures read with the members' rows and the structure.
    std::uint64_t EigenSleutel() const;
    std::uint64_t Sleutel() const;
    // Whether nothing that this row's figures read was marked after the key.
    bool OngewijzigdSinds(std::uint64_t sleutel) const;
    bool IsVerrekenRij() const;
    const TLRowData* MemberRow(const TLWinstPackage& member) const;
    long double Verrekening() const;
    static TCijfers AlsCijfers(const long double* values);

    // The figures kept in a round, with what they were computed from.
    mutable long double bewaard_[GetterCount] = {};
    mutable std::uint64_t bewaardTijdperk_ = 0, bewaardSleutel_ = 0, bewaardGezien_ = 0;
    mutable bool bewaardInConsolidatie_ = false, bewaardContextVrij_ = false, bewaardBezig_ = false;
    mutable bool bewaardVerrekening_ = false;
};

} // namespace halvorin

/*
 * Computes the figures of profit rows from their items and, for the master of a fiscal unity, from
 * the matching rows of its members. A getter first asks for figures kept during a consolidation
 * round and computes them only when a change mark, an epoch or the consolidation flag rules those
 * out. Every change must therefore raise a mark, on the row, on the structure or on everything,
 * before the next read. The single getters, the grouped ones and the pass that fills all columns
 * follow the same rules in the same order of addition, and an optional check compares kept figures
 * with new ones.
 */
#include "profit/profit_rows.h"

#include "foundation/bound_writes.h"
#include "foundation/float_routines.h"
#include "foundation/value_reader.h"
#include "profit/profit_packages.h"
#include "profit/profit_text.h"
#include "profit/winst_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace halvorin {

using profit_text::IsBlank;
using profit_text::IsJ;
using profit_text::Trim;

// Shared by all rows: while it is set, a package that is aware of exclusions leaves its excluded
// items out, and with a unity counted by hand most getters of a row give 0. Code that sets it must
// put the previous value back.
bool InConsolidatie = false;

// ---- consolidation rounds ----

namespace {

// One counter feeds all marks. The structure and settlement marks are copies of it at the time of
// their last change, so marks of different kinds can be compared: with a structure mark of 12 and
// a key of 15, the structure has not changed since the figures were kept.
std::uint64_t gGeneratie = 1;
std::uint64_t gStructuur = 1;
std::uint64_t gVerrekening = 1;
// Only ever goes up, so that no two rounds share a number, while gRonde falls back to 0 between
// rounds.
std::uint64_t gLaatsteRonde = 0;
std::uint64_t gRonde = 0;
int gRondeDiepte = 0;
// What rounds keep is valid within one epoch; a round that may not trust the marks starts a new one.
std::uint64_t gTijdperk = 1;
// The count of binding writes into live data when the epoch began.
std::uint64_t gGebondenBijTijdperk = 0;
// The count of binding writes into the return's own values that the rounds have seen.
std::uint64_t gAangifteGezien = 0;
// Set by WinstGemarkeerdGewijzigd; cleared by any change that was not marked row by row and at the end of
// the round in which all packages' totals were computed (the recalculation that follows the change).
bool gGemarkeerd = false;
// Reported by the totals and read when the outermost round closes; it holds for that round only.
bool gAllesBerekend = false;
// Below 0 means that the setting has not been looked up yet; after that it is 0 or 1.
int gControle = -1;

bool ManualOn();

void NieuwTijdperk()
{
    // Kept figures carry the epoch they were made in, so raising the number makes all of them
    // invalid at once without visiting a row. The two write counts are taken along because the
    // next round compares against the state at this moment.
    ++gTijdperk;
    gGebondenBijTijdperk = GebondenWijzigingen();
    gAangifteGezien = GebondenAangifteWijzigingen();
}

} // namespace

// Compares what the rounds kept with figures computed anew (see WinstControle).
class TWinstControle {
public:
    static void Controleer();
};

TConsolidatieRonde::TConsolidatieRonde()
{
    // Only the outermost object opens a round. Nested ones just count, so that a calculation
    // called from another shares its kept figures.
    if (gRondeDiepte++ != 0)
        return;
    // A value typed into the return's own values changed no profit data: the profit core reads those values
    // only through the recalculation's calls, which mark what they change (the settlement amount, for one).
    // So it counts as a change that marked everything it touched.
    if (const std::uint64_t aangifte = GebondenAangifteWijzigingen(); aangifte != gAangifteGezien) {
        // Stored before the mark is set, so that the same write is not counted as a new change in
        // the next round.
        gAangifteGezien = aangifte;
        gGemarkeerd = true;
    }
    // Both conditions are needed: the change must have been marked row by row, and no bound field
    // may have written into live data since the epoch began, because such a write raises no mark.
    // Otherwise the round starts with nothing kept.
    const bool vertrouwd = gGemarkeerd && GebondenWijzigingen() == gGebondenBijTijdperk;
    if (!vertrouwd)
        NieuwTijdperk();
    gAllesBerekend = false;
    // Opens the round, since Bewaard keeps and returns figures only while this number is not 0.
    // The epoch has to be settled before that.
    gRonde = ++gLaatsteRonde;
    // With a fresh epoch there is nothing old to compare, so the check runs only when figures from
    // before are going to be reused.
    if (vertrouwd && WinstControle())
        TWinstControle::Controleer();
}

TConsolidatieRonde::~TConsolidatieRonde()
{
    // Rounds have to close in reverse order of opening, which automatic objects do of themselves.
    if (--gRondeDiepte != 0)
        return;
    gRonde = 0;
    // If the totals were computed only in part, the marked state stays on for the round that
    // computes the rest. Once all are done, a next round without new marks starts a fresh epoch.
    if (gAllesBerekend)
        gGemarkeerd = false;
}

void WinstAllesBerekend()
{
    gAllesBerekend = true;
}

bool TConsolidatieRonde::Open()
{
    return gRonde != 0;
}

// Raises the counter without ending the epoch: rows that do not read the changed part keep their
// figures. It suits only callers that also store the new value as the mark of what changed, as
// ItemsGewijzigd does.
void WinstDeelGewijzigd()
{
    ++gGeneratie;
}

// For a change of unknown extent. The epoch ends at once, which covers reads later in a round that
// is already open, and clearing the flag makes the next round distrust the marks too.
void WinstGewijzigd()
{
    ++gGeneratie;
    NieuwTijdperk();
    gGemarkeerd = false;
}

void WinstStructuurGewijzigd()
{
    WinstGewijzigd();
    // Taken after the call above has raised the counter, so the structure mark lies above every
    // key given out before.
    gStructuur = gGeneratie;
}

void VerrekeningGewijzigd()
{
    // Reaches only the rows that hold a settlement amount: EigenSleutel looks at this mark for
    // those alone, so the other rows stay valid.
    gVerrekening = ++gGeneratie;
}

void WinstGemarkeerdGewijzigd()
{
    gGemarkeerd = true;
}

std::uint64_t WinstGeneratie()
{
    return gGeneratie;
}

std::uint64_t WinstStructuurGeneratie()
{
    return gStructuur;
}

std::uint64_t HuidigeRonde()
{
    return gRonde;
}

std::uint64_t WinstTijdperk()
{
    return gTijdperk;
}

bool WinstControle()
{
    if (gControle < 0) {
        // Read once and remembered. An unset or empty variable, or a value starting with 0, leaves
        // the check off; a value of 1 turns it on.
        const char* waarde = std::getenv("HALVORIN_WINST_CONTROLE");
        gControle = waarde != nullptr && *waarde != '\0' && *waarde != '0' ? 1 : 0;
    }
    return gControle == 1;
}

void ZetWinstControle(bool aan)
{
    gControle = aan ? 1 : 0;
}

std::string TRekeningTypeNaam(int ordinal)
{
    // The top bit of a byte is dropped before the choice, so 130 gives the same name as 2,
    // rtPassiva.
    switch (ordinal & 0x7F) {
    case 0: return "rtNone (for total)";
    case 1: return "rtActiva";
    case 2: return "rtPassiva";
    case 3: return "rtWinstRes";
    case 4: return "rtReserves";
    case 5: return "rtOpbrengsten";
    case 6: return "rtKosten";
    case 7: return "rtResComm";
    default: return "<unknown>";
    }
}

// ---- the check of kept figures ----

namespace {

// Two amounts alike to the last bit (a long double holds ten bytes of value; the rest is padding).
bool Gelijk(long double a, long double b)
{
    // A comparison of bytes is stricter than ==: it tells 0 from -0, and it finds a NaN equal to
    // one with the same bits, where == would report a difference each time.
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Bedrag(long double value)
{
    char tekst[64];
    // Six decimals serve the message only. Two amounts that differ in a later digit are printed
    // alike although the comparison found them different.
    std::snprintf(tekst, sizeof tekst, "%.6Lf", value);
    return tekst;
}

} // namespace

// Works in three steps: copy every figure the round would reuse, start a new epoch so that nothing
// kept can be used, then compute each figure again under the same consolidation flag and compare.
// A difference means that some change raised no mark. Nothing is checked without profit data or
// when the unity is counted by hand, because Bewaard fills no figures then.
void TWinstControle::Controleer()
{
    THlvWinstData* data = WinstData;
    if (data == nullptr || ManualOn())
        return;
    TLWinstMaster& master = data->Master();
    std::vector<TLWinstPackage*> pakketten;
    for (auto& lid : master.Dochters)
        pakketten.push_back(lid.get());
    pakketten.push_back(&master);

    // What the round would use: every row's figures still valid by their marks, every member's totals.
    struct BewaardeRij {
        // The values are copied and not pointed to, because the new computation writes into the
        // same array of the row.
        const TLRowData* rij;
        long double waarden[TLRowData::GetterCount];
        bool inConsolidatie;
    };
    struct BewaardeTotalen {
        TLWinstPackage* pakket;
        std::vector<std::array<long double, 12>> waarden;
        std::vector<bool> heeftData;
    };
    auto kolommen = [](const TSaldoData& t) {
        return std::array<long double, 12>{t.Commerc,       t.Mutatie,   t.CommVJ,   t.MutaVJ,
                                           t.Fiscaal,       t.FiscaalVJ, t.KostenIn, t.RestwaardeIn,
                                           t.BodemwaardeIn, t.Toevoeg,   t.Onttrek,  t.StandB};
    };
    std::vector<BewaardeRij> rijen;
    std::vector<BewaardeTotalen> totalen;
    for (TLWinstPackage* pakket : pakketten) {
        for (int i = 0; i < pakket->Count(); ++i) {
            const TLRowData* rij = pakket->GetRowData(i);
            // Together with the next test this repeats the rule by which Bewaard accepts kept
            // figures. If that rule changes, this one has to follow, or the check compares figures
            // no round would use.
            if (rij->bewaardTijdperk_ != gTijdperk)
                continue;
            if (rij->bewaardGezien_ != gGeneratie && !rij->OngewijzigdSinds(rij->bewaardSleutel_))
                continue;
            BewaardeRij k{rij, {}, rij->bewaardInConsolidatie_};
            std::copy(rij->bewaard_, rij->bewaard_ + TLRowData::GetterCount, k.waarden);
            rijen.push_back(k);
        }
        // Totals are reusable only if they were made in this epoch and the package's content mark
        // is still the one they were made under.
        if (pakket->totalenTijdperk_ == gTijdperk && pakket->totalenInhoud_ == pakket->inhoudGeneratie_) {
            BewaardeTotalen k{pakket, {}, {}};
            for (const auto& t : pakket->Totals) {
                k.waarden.push_back(kolommen(*t));
                k.heeftData.push_back(t->HasData);
            }
            totalen.push_back(std::move(k));
        }
    }

    // Everything anew, then compared.
    NieuwTijdperk();
    std::string verschillen;
    auto meld = [&verschillen](const std::string& tekst) {
        // Stops the text from growing without bound when one forgotten mark upsets thousands of
        // rows. The length is tested before adding, so the last entry may run past 4000
        // characters.
        if (verschillen.size() < 4000)
            verschillen += "\r\n" + tekst;
    };
    const bool vorige = InConsolidatie;
    for (const BewaardeTotalen& k : totalen) {
        // A total may have been computed inside or outside a consolidation. Computing it under the
        // other setting could count excluded items differently and report a difference that is
        // none.
        InConsolidatie = k.pakket->totalenInConsolidatie_;
        k.pakket->CalcSaldos();
        for (std::size_t t = 0; t < k.waarden.size() && t < k.pakket->Totals.size(); ++t) {
            const auto nieuw = kolommen(*k.pakket->Totals[t]);
            for (std::size_t c = 0; c < nieuw.size(); ++c)
                if (!Gelijk(nieuw[c], k.waarden[t][c]))
                    meld(k.pakket->GetOmschrijving() + ", totaal " +
                         std::to_string(k.pakket->Totals[t]->SaldoIdx) + ", kolom " + std::to_string(c) +
                         ": bewaard " + Bedrag(k.waarden[t][c]) + ", berekend " + Bedrag(nieuw[c]));
            if (k.pakket->Totals[t]->HasData != k.heeftData[t])
                meld(k.pakket->GetOmschrijving() + ", totaal " +
                     std::to_string(k.pakket->Totals[t]->SaldoIdx) + ": gevuld verschilt");
        }
    }
    for (const BewaardeRij& k : rijen) {
        InConsolidatie = k.inConsolidatie;
        // Under the new epoch this computes the row again unless the totals above have already
        // done so. A null pointer means that the row keeps no figures now, so there is nothing to
        // compare.
        const long double* nieuw = k.rij->Bewaard();
        if (nieuw == nullptr)
            continue;
        for (int g = 0; g < TLRowData::GetterCount; ++g)
            if (!Gelijk(nieuw[g], k.waarden[g]))
                meld((k.rij->Package != nullptr ? k.rij->Package->GetOmschrijving() : std::string()) +
                     ", rij " + k.rij->VarIdx + ", waarde " + std::to_string(g) + ": bewaard " +
                     Bedrag(k.waarden[g]) + ", berekend " + Bedrag(nieuw[g]));
    }
    // Put back before the result is judged, so that the round goes on with the flag its caller had
    // set.
    InConsolidatie = vorige;
    if (verschillen.empty())
        return;
    const std::string melding = "Winstcijfers: een wijziging is niet gemarkeerd" + verschillen;
    std::fprintf(stderr, "%s\n", melding.c_str());
    // Reached only with a difference. Ending the program keeps a wrong total from being shown or
    // saved, and the report has gone to stderr first.
    std::abort();
}

// ---- TWinstItem ----

void TWinstItem::Clear()
{
    Omsch.clear();
    Commerc = Mutatie = Comm_VJ = Muta_VJ = Toevoeg = Onttrek = StandB = 0;
    Exclude.clear();
}

// An exclusion alone makes an item count as filled, even with a blank description and all amounts
// 0.
bool TWinstItem::IsEmpty() const
{
    return IsBlank(Omsch) && Commerc == 0 && Mutatie == 0 && Comm_VJ == 0 && Muta_VJ == 0 && Toevoeg == 0 &&
           Onttrek == 0 && StandB == 0 && Exclude.empty();
}

// A null source leaves the item as it is. ItemIndex is not copied, since it belongs to the place
// in the list, and no change is marked here: the caller has to do that, as CopyItems does.
void TWinstItem::Assign(const TWinstItem* other)
{
    if (other == nullptr) return;
    Omsch = other->Omsch;
    Commerc = other->Commerc;
    Mutatie = other->Mutatie;
    Comm_VJ = other->Comm_VJ;
    Muta_VJ = other->Muta_VJ;
    Toevoeg = other->Toevoeg;
    Onttrek = other->Onttrek;
    StandB = other->StandB;
    Exclude = other->Exclude;
}

// Null stands for an empty item, so a comparison with an item that does not exist succeeds when
// this one holds nothing.
bool TWinstItem::SameAs(const TWinstItem* other) const
{
    if (other == nullptr) return IsEmpty();
    return Omsch == other->Omsch && Exclude == other->Exclude && Commerc == other->Commerc &&
           Mutatie == other->Mutatie && Comm_VJ == other->Comm_VJ && Muta_VJ == other->Muta_VJ &&
           Toevoeg == other->Toevoeg && Onttrek == other->Onttrek && StandB == other->StandB;
}

// One formula serves both sorts of item, because the fields a kind does not use are 0. With an
// opening balance of 100, an addition of 30 and a withdrawal of 10 it gives 120, while
// GetFiscaalVJ gives 100.
long double TWinstItem::GetFiscaal() const
{
    return Commerc + Mutatie + StandB + Toevoeg - Onttrek;
}

long double TWinstItem::GetFiscaalVJ() const
{
    return Comm_VJ + Muta_VJ + StandB;
}

long double TWinstItem::GetFiscaalExcl() const
{
    return IsExcluded() ? 0 : GetFiscaal();
}

// Increase and decrease are never both above 0: going from 100 to 120 gives an increase of 20 and
// a decrease of 0.
long double TWinstItem::GetToename() const
{
    return std::max(GetFiscaal() - GetFiscaalVJ(), 0.0L);
}

long double TWinstItem::GetAfname() const
{
    return std::max(GetFiscaalVJ() - GetFiscaal(), 0.0L);
}

bool TWinstItem::HasFiscaleMutatie() const
{
    return Mutatie != 0 || Muta_VJ != 0;
}

// Looks at change between the years, unlike HasFiscaleMutatie: a movement of 50 in both years is a
// fiscal movement but no change. An addition and a withdrawal of the same size cancel out as well.
bool TWinstItem::HasWijziging() const
{
    return Mutatie != Muta_VJ || Toevoeg - Onttrek != 0;
}

// ---- TWinstItemList ----

TWinstItem* TWinstItemList::GetItem(int index) const
{
    return static_cast<TWinstItem*>(THlvObjectList::GetItem(index));
}

TWinstItem* TWinstItemList::AddItem()
{
    auto* item = new TWinstItem();
    // Taken before the item is added, so the first item gets index 0.
    item->ItemIndex = Count();
    Add(item);
    ItemsGewijzigd();
    return item;
}

void TWinstItemList::DeleteItem(int index)
{
    // The mark comes after the removal, as in the other methods that change the list, so that a
    // figure computed from the old items can never carry the new mark.
    Delete(index);
    ItemsGewijzigd();
}

void TWinstItemList::ClearItems()
{
    THlvObjectList::Clear();
    ItemsGewijzigd();
}

void TWinstItemList::CopyItems(const TWinstItemList& other)
{
    // Copying a list onto itself would first clear the very items it is about to read.
    if (&other == this) return;
    ClearItems();
    for (const TWinstItem* item : other.Items()) AddItem()->Assign(item);
    ItemsGewijzigd();
}

void TWinstItemList::ItemsGewijzigd()
{
    // A value of the shared counter, so that no list ever comes back to a value a row kept its figures under.
    WinstDeelGewijzigd();
    // Read back right after the counter went up, so this list gets a value that no earlier key can
    // reach.
    itemsGeneratie_ = WinstGeneratie();
}

void TLRowData::ItemsGewijzigd()
{
    TWinstItemList::ItemsGewijzigd();
    // The package mark has to follow every mark of a row. OngewijzigdSinds passes over the rows of
    // an aligned member when the member's content mark is not above the key, and would otherwise
    // take old figures for valid.
    if (Package != nullptr)
        Package->InhoudGewijzigd();
}

// Clears the total first, so it replaces and does not add to what was there. Excluded items are
// counted too, and the fiscal columns are not filled here.
void TWinstItemList::SumIntoSaldo(TSaldoData& total) const
{
    total.Clear();
    for (const TWinstItem* item : Items()) {
        total.Commerc += item->Commerc;
        total.Mutatie += item->Mutatie;
        total.CommVJ += item->Comm_VJ;
        total.MutaVJ += item->Muta_VJ;
        total.Toevoeg += item->Toevoeg;
        total.Onttrek += item->Onttrek;
        total.StandB += item->StandB;
    }
}

// ---- TLRowData ----

TLRowData::TLRowData(TLWinstPackage* package)
    : Package(package), MasterRow(package != nullptr && package->IsMaster() ? this : nullptr)
{
}

void TLRowData::Reset()
{
    DetailMode = 2;
    HoldBAPI.clear();
    ConsState = 0;
    Value0 = Value1 = ValueToevoeg = ValueOnttrek = 0;
    KostenIn = RestwaardeIn = BodemwaardeIn = 0;
    Perc1.clear();
    Perc2.clear();
    AfschSystem.clear();
    // Done by the list method, which also marks the change; the plain fields above raise no mark
    // of their own.
    ClearItems();
}

// Items count by content and not by number: a row with three blank items is still empty.
bool TLRowData::IsEmpty() const
{
    for (const TWinstItem* item : Items())
        if (!item->IsEmpty()) return false;
    return KostenIn == 0 && RestwaardeIn == 0 && BodemwaardeIn == 0 && IsBlank(Perc1) && IsBlank(Perc2) &&
           IsBlank(AfschSystem);
}

// On the master, the profit reserve and the rtResComm rows are never reported as without values,
// even when everything in them is 0, because a movement can reach them from outside their items.
bool TLRowData::HasNoValues() const
{
    if (Package != nullptr && Package->IsMaster() &&
        (RekeningType == TRekeningType::rtWinstRes || RekeningType == TRekeningType::rtResComm))
        return false;
    return Value0 == 0 && Value1 == 0 && ValueToevoeg == 0 && ValueOnttrek == 0 && IsEmpty();
}

// Goes by computed figures as well as content, so a master row without items of its own has data
// as soon as a member gives it an amount. Amounts that cancel to 0 still count through the items.
bool TLRowData::HasData() const
{
    return GetCommerc() != 0 || GetMutatie() != 0 || GetCommVJ() != 0 || GetMutaVJ() != 0 || GetFiscaal() != 0 ||
           GetFiscaalVJ() != 0 || !IsEmpty();
}

bool TLRowData::HasExcludedItems() const
{
    return !IsEmpty() && CountExcluded() > 0;
}

int TLRowData::CountExcluded() const
{
    return static_cast<int>(std::count_if(Items().begin(), Items().end(), [](const auto& i) { return i->IsExcluded(); }));
}

bool TLRowData::HasWijzigingen() const
{
    if (RekeningType == TRekeningType::rtResComm || IsEmpty()) return false;
    return std::any_of(Items().begin(), Items().end(), [](const auto& i) { return i->HasWijziging(); });
}

bool TLRowData::HasFiscaleMutaties() const
{
    if (RekeningType == TRekeningType::rtResComm || IsEmpty()) return false;
    return std::any_of(Items().begin(), Items().end(), [](const auto& i) { return i->HasFiscaleMutatie(); });
}

bool TLRowData::HasAfschrijvingDetail() const
{
    return KostenIn != 0 || RestwaardeIn != 0 || BodemwaardeIn != 0 || !AfschSystem.empty() || !Perc1.empty() ||
           !Perc2.empty();
}

bool TLRowData::HasOmschrijvingen() const
{
    if (IsHoldBAPI()) return false;
    return std::any_of(Items().begin(), Items().end(), [](const auto& i) { return !IsBlank(i->Omsch); });
}

// The whole trimmed text must be a number. For "12a" the conversion stops after two of three
// characters and the length test rejects it, and a number too large for an int ends in the same
// error.
int TLRowData::GetNr() const
{
    // A key that is not a number raises the conversion error, as the number conversion does.
    const std::string text = Trim(VarIdx);
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size()) throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return value;
}

bool TLRowData::IsAlleenFiscaal() const
{
    const TLRowData* row = this;
    // A master row points to itself, which ends the walk. The limit of four steps stops it as well
    // if rows should point at each other in a circle.
    for (int guard = 0; row != nullptr && row->MasterRow != row && guard < 4; ++guard) row = row->MasterRow;
    return row != nullptr && row->Grid != nullptr && row->Grid->AlleenFiscaal();
}

bool TLRowData::IsLandbouwRijZonderAGR() const
{
    if (WinstData == nullptr || Package == nullptr) return false;
    const int number = GetNr();
    // The list holds 16-bit numbers, and the cast below would turn 65537 into 1 and match another
    // row, so a number outside the range raises an error first.
    if (number < 0 || number > 65535) throw std::range_error("Range check error");
    const auto& rows = WinstData->LandbouwRijen;
    const bool isLandbouwRij = std::find(rows.begin(), rows.end(), static_cast<std::uint16_t>(number)) != rows.end();
    return isLandbouwRij && !Package->Landbouw.HasAardOnderneming();
}

bool TLRowData::IsGevuldeLandbouwRijZonderAGR() const
{
    return IsLandbouwRijZonderAGR() && !IsEmpty();
}

bool TLRowData::IsProfitAndLoss() const
{
    return RekeningType == TRekeningType::rtOpbrengsten || RekeningType == TRekeningType::rtKosten;
}

// Holds for balance rows only. A member that has left the unity still contributes its profit and
// loss for the part of the year it belonged to it, so those rows are never excluded by this test.
bool TLRowData::IsExcludedDJ() const
{
    return Package != nullptr && Package->IsOntvoegd() && !IsProfitAndLoss();
}

// The counterpart for last year's columns, with the same exception for profit and loss rows. The
// two tests are independent: a member can count in one year and not in the other.
bool TLRowData::IsExcludedVJ() const
{
    return Package != nullptr && (IsJ(Package->WasGevoegd) || IsJ(Package->WasVoegOntvoeg)) && !IsProfitAndLoss();
}

void TLRowData::CopyLabels(const TLRowData& row)
{
    VarIdx = row.VarIdx;
    MasterRow = row.MasterRow;
    RekeningType = row.RekeningType;
    Omschrijving = row.Omschrijving;
    EngOmschrijving = row.EngOmschrijving;
    Code = row.Code;
    // The key and the kind decide which member rows are matched and by which rules they are
    // summed, so a mark on this row alone would leave the master's kept figures standing.
    WinstStructuurGewijzigd();
    ItemsGewijzigd();
}

void TLRowData::CopyValues(const TLRowData& row)
{
    DetailMode = 2;
    HoldBAPI = row.HoldBAPI;
    Value0 = row.Value0;
    Value1 = row.Value1;
    ValueToevoeg = row.ValueToevoeg;
    ValueOnttrek = row.ValueOnttrek;
    KostenIn = row.KostenIn;
    RestwaardeIn = row.RestwaardeIn;
    BodemwaardeIn = row.BodemwaardeIn;
    Perc1 = row.Perc1;
    Perc2 = row.Perc2;
    AfschSystem = row.AfschSystem;
    // The items have to be in place before the refresh below, which reads the getters and
    // overwrites the copied Value0 and Value1 on a consolidated row.
    CopyItems(row);
    RefreshConsolidated();
}

// Looks for the first row with the same key, takes its content and removes it from the source
// package, so that the rows left there are the ones nobody has claimed. Without a match this row
// stays unchanged and Matched is not set.
void TLRowData::TakeOver(TLWinstPackage& package)
{
    for (int i = 0; i < package.Count(); ++i) {
        TLRowData* other = package.GetRowData(i);
        if (other->VarIdx != VarIdx) continue;
        CopyItems(*other);
        DetailMode = 2;
        HoldBAPI = other->HoldBAPI;
        Value0 = other->Value0;
        Value1 = other->Value1;
        KostenIn = other->KostenIn;
        RestwaardeIn = other->RestwaardeIn;
        BodemwaardeIn = other->BodemwaardeIn;
        Perc1 = other->Perc1;
        Perc2 = other->Perc2;
        AfschSystem = other->AfschSystem;
        RefreshConsolidated();
        Matched = true;
        package.DeleteRow(i);
        // The search must end here: the source has just lost a row, so the index and the pointer
        // to the other row no longer hold.
        return;
    }
}

void TLRowData::RefreshConsolidated()
{
    // A member row, or a master row without members, keeps the shown values it was given.
    if (!IsConsolidatedRow()) return;
    if (RekeningType == TRekeningType::rtReserves) {
        Value0 = GetStandB() + GetMutatie();
        Value1 = GetStandB();
    } else {
        Value0 = GetCommerc() + GetMutatie();
        Value1 = GetCommVJ() + GetMutaVJ();
    }
}

namespace {

// A shown figure read as a typed one is (decimals rounded off): a text that reads as no amount (a refused text still
// in its cell) leaves the value as it was; a blank cell is 0.
long double LeesBedrag(const std::string& tekst, long double huidig)
{
    const TWaardeLezing lezing = LeesWaarde(tekst, TWaardeVeld{valExt, 0, 0, {}});
    if (!lezing.Gelezen())
        return huidig;
    return lezing.Waarde.empty() ? 0 : StrToFloatNL(lezing.Waarde);
}

} // namespace

bool TLRowData::SetValuesFromText(const std::string& ditJaar, const std::string& vorigJaar)
{
    // Both texts are read before either value is stored, so the comparison below still sees the
    // old pair. A text that cannot be read gives the old value back and so counts as no change.
    const long double v0 = LeesBedrag(ditJaar, Value0);
    const long double v1 = LeesBedrag(vorigJaar, Value1);
    const bool changed = v0 != Value0 || v1 != Value1;
    Value0 = v0;
    Value1 = v1;
    // The totals read the shown values (whether a total holds data).
    if (changed)
        WinstGewijzigd();
    return changed;
}

long double TLRowData::GetWaarde() const
{
    return WinstData != nullptr && WinstData->CommercieelWeergave ? GetCommerc() : GetFiscaal();
}

long double TLRowData::GetWaardeVJ() const
{
    return WinstData != nullptr && WinstData->CommercieelWeergave ? GetCommVJ() : GetFiscaalVJ();
}

bool TLRowData::IsConsolidatedRow() const
{
    if (Package == nullptr || !Package->IsMaster()) return false;
    // The cast is valid only because IsMaster was tested just before.
    return static_cast<const TLWinstMaster*>(Package)->HasSlaves();
}

bool TLRowData::IsNotMasterRow() const
{
    return Package == nullptr || !Package->IsMaster();
}

void TLRowData::GetMemberList(std::vector<TSimpleData>& list) const
{
    if (WinstData != nullptr) WinstData->GetMemberList(VarIdx, list);
}

// ---- the getters ----

namespace {

// Restores the consolidation flag on every way out of a getter that set it, to what it was before: the
// printout's view from inside the consolidation, switched on by the component, must survive reading a
// consolidated row rather than be cleared half-way through.
class ConsolidatieScope {
public:
    ConsolidatieScope() : previous_(InConsolidatie) { InConsolidatie = true; }
    ~ConsolidatieScope() { InConsolidatie = previous_; }
    ConsolidatieScope(const ConsolidatieScope&) = delete;
    ConsolidatieScope& operator=(const ConsolidatieScope&) = delete;

private:
    bool previous_;
};

bool ManualOn()
{
    return WinstData != nullptr && WinstData->IsManualFiscaleEenheid();
}

} // namespace

long double TLRowData::Verrekening() const
{
    // Settlement amounts belong to the master alone. While the reserve is being computed they are
    // left out, so that the calculation does not feed on its own result.
    if (WinstData == nullptr || Package == nullptr || !Package->IsMaster() || Package->InReserveCalc) return 0;
    long double value = 0;
    // An empty key is tested first, or it would match a row whose own key is empty. If both keys
    // name the same row the amounts add up: 500 and -200 give 300.
    if (!WinstData->VerrekenIdx1.empty() && VarIdx == WinstData->VerrekenIdx1) value = WinstData->Verrekening1;
    if (!WinstData->VerrekenIdx2.empty() && VarIdx == WinstData->VerrekenIdx2) value += WinstData->Verrekening2;
    return value;
}

// Adds one column over the row's own items. For a reserve row the movement and the fiscal amount
// are both the closing balance: 100 opening, 30 added and 10 withdrawn give 120, and last year's
// fiscal amount is the opening 100. GetSome and VulAlles repeat these rules, so a change here has
// to be made there as well.
long double TLRowData::SumItems(Getter getter, bool withExclusion) const
{
    const bool reserve = RekeningType == TRekeningType::rtReserves;
    long double sum = 0;
    for (const TObject* itemPtr : ItemPointers()) {
        const TWinstItem& item = *static_cast<const TWinstItem*>(itemPtr);
        if (withExclusion && item.IsExcluded()) continue;
        switch (getter) {
        case Getter::Commerc: sum += item.Commerc; break;
        case Getter::Mutatie: sum += reserve ? item.StandB + item.Toevoeg - item.Onttrek : item.Mutatie; break;
        case Getter::Fiscaal:
        case Getter::FiscaalExcl:
            sum += reserve ? item.StandB + item.Toevoeg - item.Onttrek : item.Commerc + item.Mutatie;
            break;
        case Getter::CommVJ: sum += item.Comm_VJ; break;
        case Getter::MutaVJ: sum += item.Muta_VJ; break;
        case Getter::FiscaalVJ:
        case Getter::FiscaalVJExcl: sum += reserve ? item.StandB : item.Comm_VJ + item.Muta_VJ; break;
        case Getter::Toevoeg: sum += item.Toevoeg; break;
        case Getter::Onttrek: sum += item.Onttrek; break;
        case Getter::StandB: sum += item.StandB; break;
        }
    }
    return sum;
}

long double TLRowData::SumMembers(Getter getter) const
{
    const auto& master = *static_cast<const TLWinstMaster*>(Package);
    // Members are always read as from inside the consolidation, so their excluded items stay out
    // whatever flag the caller had. The object puts the flag back when the method returns.
    ConsolidatieScope scope;
    long double sum = 0;
    for (const auto& member : master.Dochters) {
        const TLRowData* row = MemberRow(*member);
        if (row == nullptr) continue;
        switch (getter) {
        case Getter::Commerc:
            if (!row->IsExcludedDJ()) sum += row->GetCommerc();
            break;
        case Getter::Mutatie:
            if (!row->IsExcludedDJ()) sum += row->GetMutatie();
            break;
        case Getter::Fiscaal:
        // The master has no separate rule for members here: their plain fiscal amount already
        // leaves excluded items out because the flag is set.
        case Getter::FiscaalExcl:
            if (!row->IsExcludedDJ()) sum += row->GetFiscaal();
            break;
        case Getter::CommVJ:
            if (!row->IsExcludedVJ()) sum += row->GetCommVJ();
            break;
        case Getter::MutaVJ:
            if (!row->IsExcludedVJ()) sum += row->GetMutaVJ();
            break;
        case Getter::FiscaalVJ:
        case Getter::FiscaalVJExcl:
            if (!row->IsExcludedVJ()) sum += row->GetFiscaalVJ();
            break;
        case Getter::Toevoeg:
            // Tests the member and not the row, since additions and withdrawals exist for reserve
            // rows only. A member that has left with opening balance 100 and addition 30 gives 0
            // here but still 100 to StandB.
            if (!member->IsOntvoegd()) sum += row->GetToevoeg();
            break;
        case Getter::Onttrek:
            if (!member->IsOntvoegd()) sum += row->GetOnttrek();
            break;
        case Getter::StandB: sum += row->GetStandB(); break;
        }
    }
    return sum;
}

const TLRowData* TLRowData::MemberRow(const TLWinstPackage& member) const
{
    // Member rows are aligned with the master rows; the key check keeps a member whose order differs
    // from counting another account's figures.
    if (Position >= 0 && Position < member.Count()) {
        const TLRowData* row = member.GetRowData(Position);
        // When the master has its member information the rows are known to be aligned, and the
        // comparison of key texts is saved. Without it the position is only a first guess.
        if (static_cast<const TLWinstMaster*>(Package)->LedenInfo() != nullptr || row->VarIdx == VarIdx) return row;
    }
    // Searches by key and may find no row, so callers test for null.
    return member.GetRowDataByID(VarIdx);
}

long double TLRowData::Get(Getter getter) const
{
    if (const long double* bewaard = Bewaard()) return bewaard[int(getter)];
    return Bereken(getter);
}

// The rules apply from top to bottom and the first that fits decides: nothing to give for this
// kind, the unity counted by hand, the profit reserve, and only then the general sum of
// settlement, own items and members. This order of addition fixes the last bits of the result, and
// the grouped versions must keep it.
long double TLRowData::Bereken(Getter getter) const
{
    const bool reserve = RekeningType == TRekeningType::rtReserves;
    const bool reserveGetter = getter == Getter::Toevoeg || getter == Getter::Onttrek || getter == Getter::StandB;
    const bool fiscal = getter == Getter::Fiscaal || getter == Getter::FiscaalExcl ||
                        getter == Getter::FiscaalVJ || getter == Getter::FiscaalVJExcl;
    const bool thisYearFiscal = getter == Getter::Fiscaal || getter == Getter::FiscaalExcl;

    // Kinds for which a getter has nothing to give.
    if (reserveGetter && !reserve) return 0;
    if (reserve && (getter == Getter::Commerc || getter == Getter::CommVJ || getter == Getter::MutaVJ)) return 0;
    if (fiscal && RekeningType == TRekeningType::rtResComm) return 0;

    const bool manual = ManualOn();
    // With the fiscal unity counted by hand a member contributes nothing anywhere.
    if (manual && InConsolidatie && !reserveGetter && !EigenWaarden) return 0;

    const bool consolidated = IsConsolidatedRow();
    // Counted by hand, the consolidated row stands on its own items: no members, no settlement
    // amount and no exclusions.
    if (consolidated && manual &&
        (getter == Getter::Commerc || getter == Getter::Mutatie || getter == Getter::CommVJ ||
         getter == Getter::MutaVJ || reserveGetter))
        return SumItems(getter, false);

    // The movement comes from the reserve figures of the package, not from items. With a
    // commercial amount of 400 and a movement of 50 the fiscal amount is 450. The commercial
    // getters leave the switch and are summed below.
    if (RekeningType == TRekeningType::rtWinstRes && Package != nullptr) {
        switch (getter) {
        case Getter::Mutatie: return Package->Reserve.WinstResMutatie;
        case Getter::MutaVJ: return Package->Reserve.WinstResMutatieVJ;
        case Getter::Fiscaal:
        case Getter::FiscaalExcl: return GetCommerc() + Package->Reserve.WinstResMutatie;
        case Getter::FiscaalVJ:
        case Getter::FiscaalVJExcl: return GetCommVJ() + Package->Reserve.WinstResMutatieVJ;
        default: break;
        }
    }

    long double value = 0;
    // Settlement belongs to this year only, so the getters of last year start from 0.
    if (getter == Getter::Mutatie || thisYearFiscal) value = Verrekening();

    const bool exclusionAware = Package != nullptr && Package->IsExclusionAware();
    const bool exclGetter = getter == Getter::FiscaalExcl || getter == Getter::FiscaalVJExcl;
    // Outside a consolidation excluded items still count, except for the two getters made to leave
    // them out. A package that is not aware of exclusions counts them always.
    value += SumItems(getter, exclusionAware && (InConsolidatie || exclGetter));

    if (consolidated && !manual) value += SumMembers(getter);
    return value;
}

namespace {

constexpr unsigned Bit(int getter)
{
    return 1u << getter;
}

// The getters of GetCijfers (checked against their names in GetSome).
constexpr unsigned kCijferBits = Bit(0) | Bit(1) | Bit(2) | Bit(4) | Bit(5) | Bit(6) | Bit(8) | Bit(9);

// Every getter.
constexpr unsigned kAlleBits = (1u << 11) - 1;

} // namespace

void TLRowData::GetSome(unsigned wanted, long double* values, std::vector<TLidCijfers>* leden) const
{
    // Kept figures hold only the sum, not what each member gave, so a request for the members
    // always goes to the computation.
    if (leden == nullptr) {
        if (const long double* bewaard = Bewaard()) {
            // Clearing the lowest set bit each time visits only the wanted getters: binary 110010
            // handles 1, 4 and 5 in turn. Other entries of the caller's array stay untouched.
            for (unsigned bits = wanted; bits != 0; bits &= bits - 1) {
                const int g = std::countr_zero(bits);
                values[g] = bewaard[g];
            }
            return;
        }
    }
    BerekenSome(wanted, values, leden);
}

// The highest mark among the things this row reads of its own. The flag for settlement rows must
// be up to date before the call, which is why Bewaard sets it first.
std::uint64_t TLRowData::EigenSleutel() const
{
    std::uint64_t sleutel = ItemsGeneratie();
    if (RekeningType == TRekeningType::rtWinstRes) sleutel = std::max(sleutel, Package->ReserveGeneratie());
    if (bewaardVerrekening_) sleutel = std::max(sleutel, gVerrekening);
    return sleutel;
}

std::uint64_t TLRowData::Sleutel() const
{
    std::uint64_t sleutel = EigenSleutel();
    if (!Package->IsMaster()) return sleutel;
    // Member rows are matched by position and key, so the master's figures also depend on the
    // structure; those of a member do not.
    sleutel = std::max(sleutel, gStructuur);
    if (!IsConsolidatedRow()) return sleutel;
    const auto& master = *static_cast<const TLWinstMaster*>(Package);
    const bool uitgelijnd = master.LedenInfo() != nullptr;
    for (const auto& member : master.Dochters) {
        const TLRowData* row = uitgelijnd ? member->RijOp(Position) : MemberRow(*member);
        if (row != nullptr) sleutel = std::max(sleutel, row->EigenSleutel());
    }
    return sleutel;
}

// Asks the same question as comparing Sleutel with the key, but stops at the first newer mark. The
// two have to cover the same sources: with key 17, a mark of 18 on one member row makes the master
// row stale.
bool TLRowData::OngewijzigdSinds(std::uint64_t sleutel) const
{
    // Every mark takes a number above all earlier ones: nothing read changed while no mark exceeds the key.
    if (EigenSleutel() > sleutel)
        return false;
    if (!Package->IsMaster())
        return true;
    if (gStructuur > sleutel)
        return false;
    if (!IsConsolidatedRow())
        return true;
    const auto& master = *static_cast<const TLWinstMaster*>(Package);
    const bool uitgelijnd = master.LedenInfo() != nullptr;
    for (const auto& member : master.Dochters) {
        // An aligned member's row belongs to the member, whose content mark covers the marks of its rows.
        if (uitgelijnd && member->InhoudGeneratie() <= sleutel)
            continue;
        const TLRowData* row = uitgelijnd ? member->RijOp(Position) : MemberRow(*member);
        if (row != nullptr && row->EigenSleutel() > sleutel)
            return false;
    }
    return true;
}

// Returns the row's kept figures, filling them first if needed, or null when the caller has to
// compute: outside a round, during the row's own computation, without a package, or with the unity
// counted by hand. The array belongs to the row and may be overwritten by a later call, so a
// caller should not hold on to it across changes.
const long double* TLRowData::Bewaard() const
{
    if (gRonde == 0 || bewaardBezig_ || Package == nullptr) return nullptr;
    // Figures from another epoch are never looked at. The consolidation flag must match too,
    // unless the figures were found to be the same inside and outside.
    if (bewaardTijdperk_ == gTijdperk && (bewaardContextVrij_ || bewaardInConsolidatie_ == InConsolidatie)) {
        // Nothing marked anywhere since the last look, or nothing this row reads.
        if (bewaardGezien_ == gGeneratie) return bewaard_;
        if (OngewijzigdSinds(bewaardSleutel_)) {
            // Notes that everything up to now has been looked at, so the next call returns after
            // one comparison until something is marked again.
            bewaardGezien_ = gGeneratie;
            return bewaard_;
        }
    }
    if (ManualOn()) return nullptr;
    // Computing the profit reserve calls GetCommerc on this same row, which comes back here. The
    // flag makes that inner call compute directly and not recurse, and the destructor clears it
    // even when an exception leaves the method.
    struct Bezig {
        bool& vlag;
        explicit Bezig(bool& v) : vlag(v) { vlag = true; }
        ~Bezig() { vlag = false; }
    } bezig(bewaardBezig_);
    // Epochs start at 1, so 0 never matches. If the computation below breaks off, the half-filled
    // array is not taken for valid.
    bewaardTijdperk_ = 0;
    bewaardVerrekening_ = IsVerrekenRij();
    // Key and counter are taken before the computation: a mark raised while it runs then lies
    // above both, and the next look finds the figures stale.
    const std::uint64_t sleutel = Sleutel();
    const std::uint64_t gezien = gGeneratie;
    bool uitgesloten = false;
    if (RekeningType == TRekeningType::rtWinstRes)
        BerekenSome(kAlleBits, bewaard_, nullptr);
    else
        VulAlles(bewaard_, uitgesloten);
    bewaardTijdperk_ = gTijdperk;
    bewaardSleutel_ = sleutel;
    bewaardGezien_ = gezien;
    bewaardInConsolidatie_ = InConsolidatie;
    // Only a package that leaves excluded items out inside a consolidation gives other figures there.
    bewaardContextVrij_ = !Package->IsExclusionAware() ||
                          (RekeningType == TRekeningType::rtWinstRes ? CountExcluded() == 0 : !uitgesloten);
    return bewaard_;
}

bool TLRowData::IsVerrekenRij() const
{
    if (WinstData == nullptr || Package == nullptr || !Package->IsMaster()) return false;
    return (!WinstData->VerrekenIdx1.empty() && VarIdx == WinstData->VerrekenIdx1) ||
           (!WinstData->VerrekenIdx2.empty() && VarIdx == WinstData->VerrekenIdx2);
}

// Fills all eleven getters of a row at once: own items first, then the settlement amount on the
// master, then the members, and last the zeros for what the kind does not have. It reports in
// uitgesloten whether an excluded item is present, by which the caller knows whether the figures
// depend on the consolidation flag.
void TLRowData::VulAlles(long double* values, bool& uitgesloten) const
{
    // Every getter as BerekenSome gives it (not for the profit-reserve row, not counted by hand). Each column
    // sums from zero in item order and then in member order, as the getters do, so every value is the same
    // to the last bit. The columns are summed in small groups held in the FPU's registers: a fiscal unity
    // has tens of thousands of member rows, and storing and reloading every extended sum per item would
    // cost more than the sums themselves.
    const bool reserve = RekeningType == TRekeningType::rtReserves;
    const bool exclusionAware = Package->IsExclusionAware();
    const bool withExclusion = exclusionAware && InConsolidatie;
    const auto& items = ItemPointers();
    auto item = [](const TObject* p) -> const TWinstItem& { return *static_cast<const TWinstItem*>(p); };
    uitgesloten = false;
    if (exclusionAware)
        uitgesloten = std::any_of(items.begin(), items.end(), [&](const TObject* p) { return item(p).IsExcluded(); });
    // Items need testing one by one only if at least one is excluded, so the common case skips the
    // lookup.
    const bool overslaan = withExclusion && uitgesloten;

    long double own[GetterCount] = {};
    if (reserve) {
        // Mutatie and Fiscaal sum the same amount of a reserve item, FiscaalVJ and StandB too.
        long double mutatie = 0, toevoeg = 0, onttrek = 0, standB = 0;
        for (const TObject* p : items) {
            const TWinstItem& i = item(p);
            if (overslaan && i.IsExcluded()) continue;
            mutatie += i.StandB + i.Toevoeg - i.Onttrek;
            toevoeg += i.Toevoeg;
            onttrek += i.Onttrek;
            standB += i.StandB;
        }
        own[int(Getter::Mutatie)] = own[int(Getter::Fiscaal)] = mutatie;
        own[int(Getter::Toevoeg)] = toevoeg;
        own[int(Getter::Onttrek)] = onttrek;
        own[int(Getter::StandB)] = own[int(Getter::FiscaalVJ)] = standB;
    } else {
        long double commerc = 0, mutatie = 0, fiscaal = 0;
        for (const TObject* p : items) {
            const TWinstItem& i = item(p);
            if (overslaan && i.IsExcluded()) continue;
            commerc += i.Commerc;
            mutatie += i.Mutatie;
            fiscaal += i.Commerc + i.Mutatie;
        }
        own[int(Getter::Commerc)] = commerc;
        own[int(Getter::Mutatie)] = mutatie;
        own[int(Getter::Fiscaal)] = fiscaal;
        long double commVJ = 0, mutaVJ = 0, fiscaalVJ = 0;
        for (const TObject* p : items) {
            const TWinstItem& i = item(p);
            if (overslaan && i.IsExcluded()) continue;
            commVJ += i.Comm_VJ;
            mutaVJ += i.Muta_VJ;
            fiscaalVJ += i.Comm_VJ + i.Muta_VJ;
        }
        own[int(Getter::CommVJ)] = commVJ;
        own[int(Getter::MutaVJ)] = mutaVJ;
        own[int(Getter::FiscaalVJ)] = fiscaalVJ;
    }
    // The excluded-items getters leave excluded items out always; they differ only outside a consolidation
    // for a row with such items.
    own[int(Getter::FiscaalExcl)] = own[int(Getter::Fiscaal)];
    own[int(Getter::FiscaalVJExcl)] = own[int(Getter::FiscaalVJ)];
    // Inside a consolidation the plain sums have left the excluded items out already, and the
    // copies made above are right. Outside it, items of 100 and 40 with the second excluded give
    // 140 for Fiscaal and 100 for FiscaalExcl.
    if (uitgesloten && !withExclusion) {
        long double fiscaal = 0, fiscaalVJ = 0;
        for (const TObject* p : items) {
            const TWinstItem& i = item(p);
            if (i.IsExcluded()) continue;
            fiscaal += reserve ? i.StandB + i.Toevoeg - i.Onttrek : i.Commerc + i.Mutatie;
            fiscaalVJ += reserve ? i.StandB : i.Comm_VJ + i.Muta_VJ;
        }
        own[int(Getter::FiscaalExcl)] = fiscaal;
        own[int(Getter::FiscaalVJExcl)] = fiscaalVJ;
    }
    // Kinds for which a getter has nothing to give.
    auto nietsTeGeven = [&] {
        if (reserve) {
            values[int(Getter::Commerc)] = values[int(Getter::CommVJ)] = values[int(Getter::MutaVJ)] = 0;
        } else {
            values[int(Getter::Toevoeg)] = values[int(Getter::Onttrek)] = values[int(Getter::StandB)] = 0;
        }
        if (RekeningType == TRekeningType::rtResComm) {
            values[int(Getter::Fiscaal)] = values[int(Getter::FiscaalVJ)] = 0;
            values[int(Getter::FiscaalExcl)] = values[int(Getter::FiscaalVJExcl)] = 0;
        }
    };
    const bool master = Package->IsMaster();
    for (int g = 0; g < GetterCount; ++g) values[g] = own[g];
    if (!master) {
        nietsTeGeven();
        return;
    }
    const long double verrekening = Verrekening();
    // The amount is stored first and the own sum added to it, in the order Bereken uses, because
    // another order could round differently in the last bit.
    for (Getter getter : {Getter::Mutatie, Getter::Fiscaal, Getter::FiscaalExcl}) {
        values[int(getter)] = verrekening;
        values[int(getter)] += own[int(getter)];
    }
    if (static_cast<const TLWinstMaster*>(Package)->HasSlaves()) {
        // The members, each by the rule of each getter; the excluded-items getters of the master count the
        // members as the plain ones do. First every member's figures, then the columns in groups.
        const auto& leden = *static_cast<const TLWinstMaster*>(Package);
        const TLWinstMaster::TLedenInfo* info = leden.LedenInfo();
        const std::size_t aantal = leden.Dochters.size();
        enum : unsigned char { kDitJaar = 1, kVorigJaar = 2, kMutaties = 4 };
        struct Lid {
            const long double* m;
            unsigned char telt;
        };
        std::vector<Lid> lijst;
        lijst.reserve(aantal);
        // The list below points into these arrays, so the vector must never move its contents. The
        // room for one entry per member is reserved before the first is added, and only when one
        // is needed.
        std::vector<std::array<long double, GetterCount>> berekend;
        {
            ConsolidatieScope scope;
            for (std::size_t i = 0; i < aantal; ++i) {
                const TLWinstSlave& member = *leden.Dochters[i];
                const TLRowData* row = info != nullptr ? member.RijOp(Position) : MemberRow(member);
                if (row == nullptr) continue;
                // A member row usually still has valid figures from before, so after a change in
                // one member the others cost no more than this call.
                const long double* m = row->Bewaard();
                if (m == nullptr) {
                    // Kept apart and computed only here; the list holds at most one per member.
                    if (berekend.empty()) berekend.reserve(aantal);
                    berekend.emplace_back();
                    row->BerekenSome(kAlleBits, berekend.back().data(), nullptr);
                    m = berekend.back().data();
                }
                const bool ontvoegd = info != nullptr ? info->Ontvoegd[i] != 0 : member.IsOntvoegd();
                const bool balans = !row->IsProfitAndLoss();
                const bool vorigJaarUit = info != nullptr ? info->VorigJaarUit[i] != 0 : row->IsExcludedVJ();
                // One small flag set per member replaces the tests for each getter. For a member
                // that has left but did belong last year, a balance row counts for last year only
                // (2) and a profit row for both years (3).
                unsigned char telt = 0;
                if (!(ontvoegd && balans)) telt |= kDitJaar;
                if (!(vorigJaarUit && balans)) telt |= kVorigJaar;
                if (!ontvoegd) telt |= kMutaties;
                lijst.push_back({m, telt});
            }
        }
        // Members get sums of their own and are added to the master's in one step, since adding
        // each member straight to the master's total could round differently from SumMembers.
        long double members[GetterCount] = {};
        {
            long double commerc = 0, mutatie = 0, fiscaal = 0;
            for (const Lid& lid : lijst) {
                if (!(lid.telt & kDitJaar)) continue;
                commerc += lid.m[int(Getter::Commerc)];
                mutatie += lid.m[int(Getter::Mutatie)];
                fiscaal += lid.m[int(Getter::Fiscaal)];
            }
            members[int(Getter::Commerc)] = commerc;
            members[int(Getter::Mutatie)] = mutatie;
            members[int(Getter::Fiscaal)] = fiscaal;
        }
        {
            long double commVJ = 0, mutaVJ = 0, fiscaalVJ = 0;
            for (const Lid& lid : lijst) {
                if (!(lid.telt & kVorigJaar)) continue;
                commVJ += lid.m[int(Getter::CommVJ)];
                mutaVJ += lid.m[int(Getter::MutaVJ)];
                fiscaalVJ += lid.m[int(Getter::FiscaalVJ)];
            }
            members[int(Getter::CommVJ)] = commVJ;
            members[int(Getter::MutaVJ)] = mutaVJ;
            members[int(Getter::FiscaalVJ)] = fiscaalVJ;
        }
        {
            long double toevoeg = 0, onttrek = 0, standB = 0;
            for (const Lid& lid : lijst) {
                if (lid.telt & kMutaties) {
                    toevoeg += lid.m[int(Getter::Toevoeg)];
                    onttrek += lid.m[int(Getter::Onttrek)];
                }
                // The opening balance counts for every member in the list, also for one that has
                // left.
                standB += lid.m[int(Getter::StandB)];
            }
            members[int(Getter::Toevoeg)] = toevoeg;
            members[int(Getter::Onttrek)] = onttrek;
            members[int(Getter::StandB)] = standB;
        }
        members[int(Getter::FiscaalExcl)] = members[int(Getter::Fiscaal)];
        members[int(Getter::FiscaalVJExcl)] = members[int(Getter::FiscaalVJ)];
        for (int g = 0; g < GetterCount; ++g) values[g] += members[g];
    }
    // Runs last because the loops above fill every column, including those that must read as 0 for
    // this kind.
    nietsTeGeven();
}

void TLRowData::BerekenSome(unsigned wanted, long double* values, std::vector<TLidCijfers>* leden) const
{
    // The bit sets are written with plain numbers outside the class; these checks stop the build
    // if the order or number of the getters changes.
    static_assert(kAlleBits == (1u << GetterCount) - 1);
    static_assert(kCijferBits == (Bit(int(Getter::Commerc)) | Bit(int(Getter::Mutatie)) | Bit(int(Getter::CommVJ)) |
                                  Bit(int(Getter::MutaVJ)) | Bit(int(Getter::Fiscaal)) | Bit(int(Getter::FiscaalVJ)) |
                                  Bit(int(Getter::Toevoeg)) | Bit(int(Getter::Onttrek))));
    if (leden) leden->clear();
    // The rules of Get, getter by getter. Those that end in a special case take Get itself; the others
    // are summed below, every column in the same order of items and members as Get sums it, so that
    // the results are the same to the last bit.
    unsigned special = wanted & (Bit(int(Getter::FiscaalExcl)) | Bit(int(Getter::FiscaalVJExcl)));
    // With a unity counted by hand or for the profit reserve the rules depend on the getter in too
    // many ways to sum in groups, so every wanted one goes through Bereken. In that case the
    // member list stays empty.
    if (ManualOn() || (RekeningType == TRekeningType::rtWinstRes && Package != nullptr)) special = wanted;
    for (unsigned bits = special; bits != 0; bits &= bits - 1) {
        const int g = std::countr_zero(bits);
        values[g] = Bereken(static_cast<Getter>(g));
    }
    unsigned summed = wanted & ~special;
    if (summed == 0) return;

    // Kinds for which a getter has nothing to give.
    const bool reserve = RekeningType == TRekeningType::rtReserves;
    unsigned zero = reserve ? Bit(int(Getter::Commerc)) | Bit(int(Getter::CommVJ)) | Bit(int(Getter::MutaVJ))
                            : Bit(int(Getter::Toevoeg)) | Bit(int(Getter::Onttrek)) | Bit(int(Getter::StandB));
    if (RekeningType == TRekeningType::rtResComm) zero |= Bit(int(Getter::Fiscaal)) | Bit(int(Getter::FiscaalVJ));
    for (unsigned bits = summed & zero; bits != 0; bits &= bits - 1) values[std::countr_zero(bits)] = 0;
    summed &= ~zero;
    if (summed == 0) return;

    // The settlement amount that the two settlement rows of the master start from.
    const long double verrekening =
        (summed & (Bit(int(Getter::Mutatie)) | Bit(int(Getter::Fiscaal)))) != 0 ? Verrekening() : 0;

    // Own items: one pass per column, each summing from zero in item order as SumItems does.
    const bool withExclusion = Package != nullptr && Package->IsExclusionAware() && InConsolidatie;
    const auto& items = ItemPointers();
    auto sum = [&](auto value) {
        long double total = 0;
        for (const TObject* itemPtr : items) {
            const TWinstItem& item = *static_cast<const TWinstItem*>(itemPtr);
            if (withExclusion && item.IsExcluded()) continue;
            total += value(item);
        }
        return total;
    };
    // One pass per wanted column: asking for fewer getters costs less, and each column comes out
    // the same whichever others are asked for.
    for (unsigned bits = summed; bits != 0; bits &= bits - 1) {
        const int g = std::countr_zero(bits);
        long double own = 0;
        switch (static_cast<Getter>(g)) {
        case Getter::Commerc: own = sum([](const TWinstItem& i) { return i.Commerc; }); break;
        case Getter::CommVJ: own = sum([](const TWinstItem& i) { return i.Comm_VJ; }); break;
        case Getter::MutaVJ: own = sum([](const TWinstItem& i) { return i.Muta_VJ; }); break;
        case Getter::Toevoeg: own = sum([](const TWinstItem& i) { return i.Toevoeg; }); break;
        case Getter::Onttrek: own = sum([](const TWinstItem& i) { return i.Onttrek; }); break;
        case Getter::StandB: own = sum([](const TWinstItem& i) { return i.StandB; }); break;
        case Getter::Mutatie:
        case Getter::Fiscaal:
            if (reserve)
                own = sum([](const TWinstItem& i) { return i.StandB + i.Toevoeg - i.Onttrek; });
            else if (static_cast<Getter>(g) == Getter::Mutatie)
                own = sum([](const TWinstItem& i) { return i.Mutatie; });
            else
                own = sum([](const TWinstItem& i) { return i.Commerc + i.Mutatie; });
            break;
        case Getter::FiscaalVJ:
            own = reserve ? sum([](const TWinstItem& i) { return i.StandB; })
                          : sum([](const TWinstItem& i) { return i.Comm_VJ + i.Muta_VJ; });
            break;
        default: break;
        }
        values[g] = g == int(Getter::Mutatie) || g == int(Getter::Fiscaal) ? verrekening : 0;
        values[g] += own;
    }
    if (!IsConsolidatedRow()) return;

    // Members: the same getters of every member's row, each member counted by the rule of each getter.
    const unsigned thisYear = Bit(int(Getter::Commerc)) | Bit(int(Getter::Mutatie)) | Bit(int(Getter::Fiscaal));
    const unsigned lastYear = Bit(int(Getter::CommVJ)) | Bit(int(Getter::MutaVJ)) | Bit(int(Getter::FiscaalVJ));
    const unsigned movements = Bit(int(Getter::Toevoeg)) | Bit(int(Getter::Onttrek));
    const auto& master = *static_cast<const TLWinstMaster*>(Package);
    long double members[GetterCount] = {};
    // A member's own figures are the ones the consolidation reads, unless the consolidation makes the row count
    // differently: by hand, or by leaving out its excluded items (unless the caller is inside a consolidation
    // already). Each getter is computed on its own, so asking a row for more getters gives the same values.
    const bool alInConsolidatie = InConsolidatie;
    const bool handmatig = ManualOn();
    std::vector<std::size_t> apart;
    {
        ConsolidatieScope scope;
        long double memberValues[GetterCount];
        for (const auto& member : master.Dochters) {
            const TLRowData* row = MemberRow(*member);
            // Added before the test for null, so the list has one entry per member in the order of
            // Dochters, with a null row where a member lacks it.
            if (leden) leden->push_back({row, {}});
            if (row == nullptr) continue;
            // Starts from all summed getters and drops groups by the same tests as SumMembers. The
            // opening balance is in none of the groups and is never dropped.
            unsigned counted = summed;
            if (row->IsExcludedDJ()) counted &= ~thisYear;
            if (row->IsExcludedVJ()) counted &= ~lastYear;
            if (member->IsOntvoegd()) counted &= ~movements;
            if (leden) {
                const bool gedeeld =
                    alInConsolidatie || (!handmatig && (row->Package == nullptr || !row->Package->IsExclusionAware() ||
                                                        row->CountExcluded() == 0));
                // The figures for the list and those for the sum are the same here, so one read
                // serves both. It asks for the full set and not just the counted part, because the
                // list shows a member's figures even where the sum leaves them out.
                if (gedeeld) {
                    row->GetSome(kCijferBits, memberValues);
                    leden->back().Cijfers = AlsCijfers(memberValues);
                } else {
                    // Only the place is noted: this row gives other figures inside the
                    // consolidation than the caller would see, so its entry has to wait until the
                    // flag is back.
                    apart.push_back(leden->size() - 1);
                    if (counted != 0) row->GetSome(counted, memberValues);
                }
            } else if (counted != 0) {
                row->GetSome(counted, memberValues);
            }
            for (unsigned bits = counted; bits != 0; bits &= bits - 1) {
                const int g = std::countr_zero(bits);
                members[g] += memberValues[g];
            }
        }
    }
    // Runs after the scope has closed, and reads each remaining row under the caller's own flag.
    for (std::size_t i : apart) (*leden)[i].Cijfers = (*leden)[i].Rij->GetCijfers();
    for (unsigned bits = summed; bits != 0; bits &= bits - 1) {
        const int g = std::countr_zero(bits);
        values[g] += members[g];
    }
}

// Outside a round only the eight getters of the result are computed. The array starts at 0, so no
// column is left undefined.
TLRowData::TCijfers TLRowData::GetCijfers() const
{
    if (const long double* bewaard = Bewaard()) return AlsCijfers(bewaard);
    long double values[GetterCount] = {};
    BerekenSome(kCijferBits, values, nullptr);
    return AlsCijfers(values);
}

// The list is cleared by the computation before it is filled, so a caller can use the same vector
// again for the next row.
TLRowData::TCijfers TLRowData::GetCijfersMetLeden(std::vector<TLidCijfers>& leden) const
{
    long double values[GetterCount] = {};
    GetSome(kCijferBits, values, &leden);
    return AlsCijfers(values);
}

TLRowData::TCijfers TLRowData::AlsCijfers(const long double* values)
{
    TCijfers cijfers;
    cijfers.Commerc = values[int(Getter::Commerc)];
    cijfers.Mutatie = values[int(Getter::Mutatie)];
    cijfers.CommVJ = values[int(Getter::CommVJ)];
    cijfers.MutaVJ = values[int(Getter::MutaVJ)];
    cijfers.Fiscaal = values[int(Getter::Fiscaal)];
    cijfers.FiscaalVJ = values[int(Getter::FiscaalVJ)];
    cijfers.Toevoeg = values[int(Getter::Toevoeg)];
    cijfers.Onttrek = values[int(Getter::Onttrek)];
    return cijfers;
}

// Stores the fiscal figures in the shown fields. For rows other than reserves the additions and
// withdrawals become 0, and rtResComm rows get 0 in all four. No change is marked, since nothing
// the getters read is altered.
void TLRowData::UpdateCache()
{
    if (const long double* bewaard = Bewaard()) {
        Value0 = bewaard[int(Getter::Fiscaal)];
        Value1 = bewaard[int(Getter::FiscaalVJ)];
        ValueToevoeg = bewaard[int(Getter::Toevoeg)];
        ValueOnttrek = bewaard[int(Getter::Onttrek)];
        return;
    }
    long double values[GetterCount] = {};
    GetSome(Bit(int(Getter::Fiscaal)) | Bit(int(Getter::FiscaalVJ)) | Bit(int(Getter::Toevoeg)) |
                Bit(int(Getter::Onttrek)),
            values);
    Value0 = values[int(Getter::Fiscaal)];
    Value1 = values[int(Getter::FiscaalVJ)];
    ValueToevoeg = values[int(Getter::Toevoeg)];
    ValueOnttrek = values[int(Getter::Onttrek)];
}

// All named getters go through Get, so inside a round the first one called on a row fills all
// eleven and the others only read them.
long double TLRowData::GetCommerc() const { return Get(Getter::Commerc); }
long double TLRowData::GetMutatie() const { return Get(Getter::Mutatie); }
long double TLRowData::GetFiscaal() const { return Get(Getter::Fiscaal); }
long double TLRowData::GetFiscaalExcl() const { return Get(Getter::FiscaalExcl); }
long double TLRowData::GetCommVJ() const { return Get(Getter::CommVJ); }
long double TLRowData::GetMutaVJ() const { return Get(Getter::MutaVJ); }
long double TLRowData::GetFiscaalVJ() const { return Get(Getter::FiscaalVJ); }
long double TLRowData::GetFiscaalVJExcl() const { return Get(Getter::FiscaalVJExcl); }
long double TLRowData::GetToevoeg() const { return Get(Getter::Toevoeg); }
long double TLRowData::GetOnttrek() const { return Get(Getter::Onttrek); }
long double TLRowData::GetStandB() const { return Get(Getter::StandB); }

} // namespace halvorin

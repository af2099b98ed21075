/*
 * Manages the rows, totals and fiscal-unity answers of a profit package, and the master package
 * that owns the member packages. Rows are added, deleted, swapped and sorted through methods that
 * keep Position equal to the row index and signal a structure change, after which the cached
 * number index and member information are rebuilt on their next use. AddSlave builds a member on
 * the master's rows, so both can be paired by index, and sorting treats them alike to keep it so.
 * Assign copies from its source, while AssignSlave and MoveLoadedData take data out of theirs.
 */
#include "profit/profit_packages.h"

#include "profit/profit_text.h"
#include "profit/winst_data.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace halvorin {

using profit_text::IsJ;
using profit_text::Trim;

TLWinstPackage::TLWinstPackage() = default;
TLWinstPackage::~TLWinstPackage() = default;

TLRowData* TLWinstPackage::GetRowData(int index) const
{
    return static_cast<TLRowData*>(GetItem(index));
}

TLRowData* TLWinstPackage::AddRow()
{
    auto* row = new TLRowData(this);
    row->Position = Count();
    Add(row);
    WinstStructuurGewijzigd();
    return row;
}

void TLWinstPackage::DeleteRow(int index)
{
    Delete(index);
    Renumber();
}

void TLWinstPackage::ExchangeRows(int first, int second)
{
    Exchange(first, second);
    Renumber();
}

// Restores the rule that Position equals the row index, which LedenInfo tests, and signals a
// structure change so that caches holding row pointers are rebuilt.
void TLWinstPackage::Renumber()
{
    int position = 0;
    for (TLRowData* row : Rows()) row->Position = position++;
    WinstStructuurGewijzigd();
}

// Gives both stamps the same generation, so a changed reserve also counts as changed content;
// InhoudGewijzigd leaves reserveGeneratie_ alone.
void TLWinstPackage::ReserveGewijzigd()
{
    WinstDeelGewijzigd();
    reserveGeneratie_ = inhoudGeneratie_ = WinstGeneratie();
}

void TLWinstPackage::InhoudGewijzigd()
{
    WinstDeelGewijzigd();
    inhoudGeneratie_ = WinstGeneratie();
}

// Walks the rows and returns the first exact match, case included, or nullptr. The const_cast
// hands out a writable row from a const package.
TLRowData* TLWinstPackage::GetRowDataByID(const std::string& key) const
{
    for (const TLRowData* row : Rows())
        if (row->VarIdx == key) return const_cast<TLRowData*>(row);
    return nullptr;
}

TLRowData* TLWinstPackage::GetRowDataByCode(const std::string& code) const
{
    for (const TLRowData* row : Rows())
        if (row->Code == code) return const_cast<TLRowData*>(row);
    return nullptr;
}

TLRowData* TLWinstPackage::GetRowDataByNr(int number) const
{
    // Numbers outside 0 to 65535 give nullptr without a search.
    if (number < 0 || number > 65535) return nullptr;
    // The key of a number is its plain decimal text, so the first row with that number in the index is the
    // first row with that key.
    if (const TNummerIndex* index = BewaardeNummerIndex())
        return const_cast<TLRowData*>(ZoekNummer(*index, number));
    return GetRowDataByID(std::to_string(number));
}

namespace {

// Whether a row key is a number as its decimal text is written (no sign, no leading zero, no spaces), and
// which number; only such a key equals the text of a total's term or of std::to_string.
bool PlainNumber(const std::string& key, int& number)
{
    // Ten digits are the most a positive int can have here, and they fit in a long long before the
    // range test below. "0" passes, "07" does not.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return false;
    long long value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int>::max()) return false;
    number = static_cast<int>(value);
    return true;
}

} // namespace

TLWinstPackage::TNummerIndex TLWinstPackage::MaakNummerIndex() const
{
    constexpr int kTabelGrens = 4096;
    TNummerIndex index;
    for (const TLRowData* row : Rows()) {
        int number = 0;
        if (!PlainNumber(row->VarIdx, number)) continue;
        if (number >= kTabelGrens) {
            index.Groot.emplace_back(number, row);
            continue;
        }
        if (number >= static_cast<int>(index.Tabel.size()))
            index.Tabel.resize(static_cast<std::size_t>(std::max(number + 1, 2 * static_cast<int>(index.Tabel.size()))),
                               nullptr);
        const TLRowData*& entry = index.Tabel[static_cast<std::size_t>(number)];
        if (entry == nullptr) entry = row;
    }
    // A stable sort leaves rows with an equal number in row order, so the first one stays in
    // front.
    std::stable_sort(index.Groot.begin(), index.Groot.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return index;
}

const TLWinstPackage::TNummerIndex* TLWinstPackage::BewaardeNummerIndex() const
{
    if (!TConsolidatieRonde::Open()) return nullptr;
    // Rebuilt when either stamp differs. Code that changes a VarIdx must therefore signal a
    // structure change too, as SortByVarIdx does through Renumber.
    if (nummersTijdperk_ != WinstTijdperk() || nummersStructuur_ != WinstStructuurGeneratie()) {
        nummers_ = MaakNummerIndex();
        nummersTijdperk_ = WinstTijdperk();
        nummersStructuur_ = WinstStructuurGeneratie();
    }
    return &nummers_;
}

const TLRowData* TLWinstPackage::ZoekNummer(const TNummerIndex& index, int number)
{
    if (number >= 0 && number < static_cast<int>(index.Tabel.size())) return index.Tabel[static_cast<std::size_t>(number)];
    const auto found = std::lower_bound(index.Groot.begin(), index.Groot.end(), number,
                                        [](const auto& entry, int n) { return entry.first < n; });
    return found != index.Groot.end() && found->first == number ? found->second : nullptr;
}

namespace {

// The sort key of a row: left-padded with spaces to eight characters so that shorter numbers come first,
// compared without regard to case.
std::string SortKey(const std::string& text)
{
    // "12" gets six spaces and "100" five, so 12 sorts before 100; as bare text "100" would come
    // first.
    std::string key = text.size() < 8 ? std::string(8 - text.size(), ' ') + text : text;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

// Builds the keys once before sorting, so a comparison only looks them up. A row has a pair of
// keys, the chosen one and then VarIdx: equal Ordering texts are settled by VarIdx, and rows equal
// in both compare as 0.
void TLWinstPackage::SortByKeys(bool byOrdering)
{
    // Stable, with the row key as tie breaker, so that every package of a fiscal unity gets the same
    // order and member rows stay aligned with the master rows.
    std::unordered_map<const TObject*, std::pair<std::string, std::string>> keys;
    for (const TLRowData* row : Rows())
        keys[row] = std::make_pair(SortKey(byOrdering ? row->Ordering : row->VarIdx), SortKey(row->VarIdx));
    Sort([&keys](TObject* a, TObject* b) {
        const auto& left = keys.at(a);
        const auto& right = keys.at(b);
        return left < right ? -1 : right < left ? 1 : 0;
    });
    Renumber();
}

void TLWinstPackage::SortByOrdering()
{
    SortByKeys(true);
}

void TLWinstPackage::SortByVarIdx()
{
    SortByKeys(false);
}

TSaldoData* TLWinstPackage::GetSaldo(int key) const
{
    for (const auto& total : Totals)
        if (total->SaldoIdx == key) return total.get();
    return nullptr;
}

// Resets the rows instead of deleting them, so the package keeps its row count. Of the
// fiscal-unity block only the four status answers and seven amounts go; WisFiscaleEenheidBlok
// wipes the rest as well.
void TLWinstPackage::Clear()
{
    for (TLRowData* row : Rows()) row->Reset();
    StuurAlleenComm.clear();
    BtwSpec.Clear();
    HerInvList.Clear();
    Landbouw.Clear();
    WillekList.Init();
    Tekst1.clear();
    Tekst2.clear();
    Tekst3.clear();
    Tekst4.clear();
    WasGevoegd.clear();
    WasOntvoegd.clear();
    WasOntbonden.clear();
    WasVoegOntvoeg.clear();
    WaardSchuldDo = WaardVordMa = WaardSchuldMa = WaardVordDo = DeelnDo = WaardDeelnDo = FiscVermDo = 0;
}

// A field added to the block belongs here and in Assign or NeemFiscaleEenheidBlokOver, or it would
// outlive a clear or be lost in a copy.
void TLWinstPackage::WisFiscaleEenheidBlok()
{
    WasGevoegd.clear();
    WasOntvoegd.clear();
    WasOntbonden.clear();
    WasVoegOntvoeg.clear();
    WaardSchuldDo = WaardVordMa = WaardSchuldMa = WaardVordDo = DeelnDo = WaardDeelnDo = FiscVermDo = 0;
    VerschilSchuldDoVordMa = VerschilSchuldMaVordDo = VerschilDeelnDo = VerschilDeelnFiscVermDo = 0;
    OntvDoMaOpgBedrag = WaardVordOntvDo = WaardSchuldOntvDo = WaardOndVordMa = WaardOndSchuldMa = 0;
    for (std::string* antwoord : {&ToepArt15ai, &HerinvResBalansOntvDoMa, &VervVoornOntvDoMa,
                                  &CommJaarstGelijkFiscJaarst, &Art15aiBezitOvern, &Art15aiNietBezitOvern,
                                  &VormHerinvRes, &AanwHerinvRes, &DatumVereffOntbDoMa,
                                  &StartBoekjaarGeVoegdedochter, &EindeBoekjaarOntvoegdedochter})
        antwoord->clear();
    VermBestOntv = WaardVermBestTegenb = BoekwaardeVermBestOntv = WinstFEOverdr = 0;
    WinstFEVrijvHerinvRes = VervBedrijfsmidOntv = BoekwaardeVervBedrijfsmidOntv = WinstFEHerwVervBedrijfsmid = 0;
    OnbSchuldVereffDoMa = 0;
}

// Completes an Assign from the same package with the four status answers and two amounts that
// Assign leaves out.
void TLWinstPackage::NeemFiscaleEenheidBlokOver(const TLWinstPackage& package)
{
    // Assign copies the rest of the block.
    WasGevoegd = package.WasGevoegd;
    WasOntvoegd = package.WasOntvoegd;
    WasOntbonden = package.WasOntbonden;
    WasVoegOntvoeg = package.WasVoegOntvoeg;
    WinstFEOverdr = package.WinstFEOverdr;
    WinstFEVrijvHerinvRes = package.WinstFEVrijvHerinvRes;
}

// Copies values, but not Totals, ConvItems or the four status answers. Missing rows are added: 5
// source rows on 3 own rows create 2. Own rows beyond the source's count keep their values.
void TLWinstPackage::Assign(const TLWinstPackage& package, bool withoutRows)
{
    if (&package == this) return;
    StuurAlleenComm = package.StuurAlleenComm;
    BtwSpec.Assign(package.BtwSpec);
    WillekList.Assign(package.WillekList);
    HerInvList.Assign(package.HerInvList);
    Landbouw.Assign(package.Landbouw);
    Tekst1 = package.Tekst1;
    Tekst2 = package.Tekst2;
    Tekst3 = package.Tekst3;
    Tekst4 = package.Tekst4;
    WaardSchuldDo = package.WaardSchuldDo;
    WaardVordMa = package.WaardVordMa;
    WaardSchuldMa = package.WaardSchuldMa;
    WaardVordDo = package.WaardVordDo;
    DeelnDo = package.DeelnDo;
    WaardDeelnDo = package.WaardDeelnDo;
    FiscVermDo = package.FiscVermDo;
    VerschilSchuldDoVordMa = package.VerschilSchuldDoVordMa;
    VerschilSchuldMaVordDo = package.VerschilSchuldMaVordDo;
    VerschilDeelnDo = package.VerschilDeelnDo;
    VerschilDeelnFiscVermDo = package.VerschilDeelnFiscVermDo;
    OntvDoMaOpgBedrag = package.OntvDoMaOpgBedrag;
    WaardVordOntvDo = package.WaardVordOntvDo;
    WaardSchuldOntvDo = package.WaardSchuldOntvDo;
    WaardOndVordMa = package.WaardOndVordMa;
    WaardOndSchuldMa = package.WaardOndSchuldMa;
    ToepArt15ai = package.ToepArt15ai;
    HerinvResBalansOntvDoMa = package.HerinvResBalansOntvDoMa;
    VervVoornOntvDoMa = package.VervVoornOntvDoMa;
    CommJaarstGelijkFiscJaarst = package.CommJaarstGelijkFiscJaarst;
    Art15aiBezitOvern = package.Art15aiBezitOvern;
    Art15aiNietBezitOvern = package.Art15aiNietBezitOvern;
    VermBestOntv = package.VermBestOntv;
    WaardVermBestTegenb = package.WaardVermBestTegenb;
    BoekwaardeVermBestOntv = package.BoekwaardeVermBestOntv;
    VormHerinvRes = package.VormHerinvRes;
    AanwHerinvRes = package.AanwHerinvRes;
    VervBedrijfsmidOntv = package.VervBedrijfsmidOntv;
    BoekwaardeVervBedrijfsmidOntv = package.BoekwaardeVervBedrijfsmidOntv;
    WinstFEHerwVervBedrijfsmid = package.WinstFEHerwVervBedrijfsmid;
    DatumVereffOntbDoMa = package.DatumVereffOntbDoMa;
    OnbSchuldVereffDoMa = package.OnbSchuldVereffDoMa;
    StartBoekjaarGeVoegdedochter = package.StartBoekjaarGeVoegdedochter;
    EindeBoekjaarOntvoegdedochter = package.EindeBoekjaarOntvoegdedochter;
    if (withoutRows) return;
    for (int i = 0; i < package.Count(); ++i) {
        if (i >= Count()) AddRow();
        GetRowData(i)->CopyValues(*package.GetRowData(i));
    }
}

bool TLWinstPackage::HasData() const
{
    if (BtwSpec.IsFilled() || WillekList.HasFilledRows() || HerInvList.HasFilledRows()) return true;
    // IsFilled recalculates and so is not const, which the cast works around. A call to HasData
    // can therefore refresh derived fields in Landbouw.
    if (const_cast<TLandbouw&>(Landbouw).IsFilled()) return true;
    return std::any_of(Rows().begin(), Rows().end(), [](const auto& row) { return row->HasData(); });
}

std::string TLWinstPackage::GetOmschrijving() const
{
    return {};
}

// Joins the four trimmed answers and looks at the length, so two one-letter answers such as "j"
// and "n" already count as more than one status, whatever they say.
bool TLWinstPackage::HasMultipleVoegStatus() const
{
    return (Trim(WasGevoegd) + Trim(WasOntvoegd) + Trim(WasOntbonden) + Trim(WasVoegOntvoeg)).size() > 1;
}

bool TLWinstPackage::IsOntvoegd() const
{
    return IsJ(WasOntvoegd) || IsJ(WasVoegOntvoeg);
}

void TLWinstPackage::RefreshDerived()
{
    VerschilSchuldDoVordMa = WaardSchuldDo - WaardVordMa;
    VerschilSchuldMaVordDo = WaardSchuldMa - WaardVordDo;
    VerschilDeelnDo = DeelnDo - WaardDeelnDo;
    VerschilDeelnFiscVermDo = DeelnDo - FiscVermDo;
    WinstFEOverdr = 0;
    if (IsJ(ToepArt15ai) && IsJ(Art15aiBezitOvern)) {
        // A zero VermBestOntv lets WaardVermBestTegenb take its place. With 500 against a book
        // value of 300 the result is 200; a book value of 600 gives 0 and not a negative amount.
        const long double waarde = VermBestOntv != 0 ? VermBestOntv : WaardVermBestTegenb;
        WinstFEOverdr = std::max(waarde - BoekwaardeVermBestOntv, 0.0L);
    }
    WinstFEVrijvHerinvRes = 0;
    if (IsJ(ToepArt15ai) && IsJ(VormHerinvRes) && IsJ(AanwHerinvRes))
        WinstFEVrijvHerinvRes = std::max(VervBedrijfsmidOntv - BoekwaardeVervBedrijfsmidOntv, 0.0L);
}

// ---- TLWinstSlave ----

void TLWinstSlave::Clear()
{
    TLWinstPackage::Clear();
    Bedrijfsnaam.clear();
    FiscNum.clear();
    Activiteit.clear();
}

std::string TLWinstSlave::GetOmschrijving() const
{
    return Bedrijfsnaam + " (" + FiscNum + ")";
}

// Takes the contents over from member: its ConvItems are emptied and its rows are handed to
// TakeOver. Pass a package that is no longer needed, as MoveLoadedData does with the loaded
// members.
void TLWinstSlave::AssignSlave(TLWinstPackage& member)
{
    WinstGewijzigd();
    Assign(member, true);
    // Any other kind of package leaves the name, number and four status answers here unchanged.
    // The status is copied in this branch because Assign skips it.
    if (auto* source = dynamic_cast<TLWinstSlave*>(&member)) {
        Bedrijfsnaam = source->Bedrijfsnaam;
        FiscNum = source->FiscNum;
        Activiteit = source->Activiteit;
        ConsMutatie = source->ConsMutatie;
        ConsMuta_VJ = source->ConsMuta_VJ;
        WasGevoegd = source->WasGevoegd;
        WasOntvoegd = source->WasOntvoegd;
        WasOntbonden = source->WasOntbonden;
        WasVoegOntvoeg = source->WasVoegOntvoeg;
    }
    // Goes in front of items already waiting here, which keep their own order behind it.
    ConvItems.insert(ConvItems.begin(), member.ConvItems.begin(), member.ConvItems.end());
    member.ConvItems.clear();
    for (int i = 0; i < Count(); ++i) GetRowData(i)->TakeOver(member);
}

// Also stores the signed difference: 300 against 500 leaves -200 in VerschilSchuldDoVordMa and
// returns 0. That side effect is why the method is not const.
long double TLWinstSlave::GetPositiefSchuldDoVordMa()
{
    VerschilSchuldDoVordMa = WaardSchuldDo - WaardVordMa;
    return std::max(VerschilSchuldDoVordMa, 0.0L);
}

long double TLWinstSlave::GetPositiefSchuldMaVordDo()
{
    VerschilSchuldMaVordDo = WaardSchuldMa - WaardVordDo;
    return std::max(VerschilSchuldMaVordDo, 0.0L);
}

// Cuts the rows loose from their grid, so that a member that is no longer active does not keep
// pointing at it.
void TLWinstSlave::ReleaseRows()
{
    for (TLRowData* row : Rows()) {
        row->Matched = false;
        row->Grid = nullptr;
    }
}

// ---- TLWinstBackup ----

void TLWinstBackup::Clear()
{
    TLWinstPackage::Clear();
}

// ---- TLWinstMaster ----

TLWinstMaster::TLWinstMaster() : Backup(std::make_unique<TLWinstBackup>()) {}
TLWinstMaster::~TLWinstMaster() = default;

// Members are sorted together with the master, or their rows would no longer line up by index.
void TLWinstMaster::SortByOrdering()
{
    TLWinstPackage::SortByOrdering();
    for (auto& member : Dochters) member->SortByOrdering();
}

void TLWinstMaster::Clear()
{
    TLWinstBackup::Clear();
    // The master's own fiscal-unity block holds answers of the return (such as whether the commercial accounts
    // equal the fiscal ones): a cleared master keeps none of them, so they never reach the next return.
    WisFiscaleEenheidBlok();
    Dochters.clear();
    // Points into the members just destroyed, so it must not keep its value.
    ActiveSlave = nullptr;
    WinstStructuurGewijzigd();
}

std::string TLWinstMaster::GetOmschrijving() const
{
    if (WinstData == nullptr) return " ()";
    return WinstData->Bedrijfsnaam + " (" + WinstData->FiscNum + ")";
}

TLWinstSlave* TLWinstMaster::GetSlave(int index) const
{
    if (index < 0 || index >= SlaveCount()) return nullptr;
    return Dochters[static_cast<std::size_t>(index)].get();
}

int TLWinstMaster::IndexOfSlave(const TLWinstPackage* package) const
{
    for (int i = 0; i < SlaveCount(); ++i)
        if (Dochters[static_cast<std::size_t>(i)].get() == package) return i;
    return -1;
}

int TLWinstMaster::AddSlave()
{
    WinstStructuurGewijzigd();
    auto member = std::make_unique<TLWinstSlave>();
    member->Assign(*this, false);
    // Assign gave the member as many rows as the master. Reset now wipes the copied values, and
    // CopyLabels takes the labels from the master row at the same index.
    for (int i = 0; i < member->Count(); ++i) {
        TLRowData* row = member->GetRowData(i);
        row->Reset();
        row->CopyLabels(*GetRowData(i));
    }
    for (const auto& total : Totals) {
        auto copy = std::make_unique<TSaldoData>();
        copy->Assign(*total);
        member->Totals.push_back(std::move(copy));
    }
    Dochters.push_back(std::move(member));
    return SlaveCount() - 1;
}

bool TLWinstMaster::ActivateSlave(int index)
{
    if (index < 0 || index >= SlaveCount()) return false;
    ActiveSlave = GetSlave(index);
    return true;
}

void TLWinstMaster::DeactivateSlave()
{
    // IndexOfSlave only compares addresses, so a pointer to a member already removed is not
    // followed.
    if (ActiveSlave != nullptr && IndexOfSlave(ActiveSlave) >= 0) ActiveSlave->ReleaseRows();
    ActiveSlave = nullptr;
}

// Switching off throws away the members and also resets the master's own rows. Switching on makes
// one member if there is none and otherwise leaves the existing ones.
void TLWinstMaster::SetFiscaleEenheid(bool on)
{
    WinstStructuurGewijzigd();
    if (!on) {
        Dochters.clear();
        ActiveSlave = nullptr;
        for (TLRowData* row : Rows()) row->Reset();
    } else if (Dochters.empty()) {
        AddSlave();
    }
}

bool TLWinstMaster::HasAnyData() const
{
    if (HasData()) return true;
    return std::any_of(Dochters.begin(), Dochters.end(), [](const auto& member) { return member->HasData(); });
}

// Works from DeelnDo and FiscVermDo directly, so it does not depend on RefreshDerived having run.
// Members with 100 against 80 and 50 against 60 give 20 - 10 = 10.
long double TLWinstMaster::SomDeelnVerschilGevoegd() const
{
    long double sum = 0;
    for (const auto& member : Dochters)
        if (IsJ(member->WasGevoegd) || IsJ(member->WasVoegOntvoeg)) sum += member->DeelnDo - member->FiscVermDo;
    return sum;
}

// Finds out whether master and member rows can be paired by index alone, and if so returns the
// cached member flags. nullptr means that no round is open or that the rows do not line up, so a
// caller must be ready to find rows by key.
const TLWinstMaster::TLedenInfo* TLWinstMaster::LedenInfo() const
{
    if (!TConsolidatieRonde::Open()) return nullptr;
    if (uitgelijndTijdperk_ != WinstTijdperk() || uitgelijndStructuur_ != WinstStructuurGeneratie()) {
        uitgelijnd_ = true;
        for (int p = 0; p < Count() && uitgelijnd_; ++p) {
            const TLRowData* own = RijOp(p);
            if (own->Position != p) uitgelijnd_ = false;
            for (std::size_t m = 0; m < Dochters.size() && uitgelijnd_; ++m) {
                const TLWinstSlave* member = Dochters[m].get();
                if (p >= member->Count()) {
                    uitgelijnd_ = false;
                } else {
                    const TLRowData* row = member->RijOp(p);
                    if (row->Package != member || row->VarIdx != own->VarIdx) uitgelijnd_ = false;
                }
            }
        }
        // Both vectors follow the order of Dochters with one entry per member, and they are
        // refreshed only together with the alignment.
        ledenInfo_.Ontvoegd.clear();
        ledenInfo_.VorigJaarUit.clear();
        for (const auto& member : Dochters) {
            ledenInfo_.Ontvoegd.push_back(member->IsOntvoegd() ? 1 : 0);
            ledenInfo_.VorigJaarUit.push_back(IsJ(member->WasGevoegd) || IsJ(member->WasVoegOntvoeg) ? 1 : 0);
        }
        uitgelijndTijdperk_ = WinstTijdperk();
        uitgelijndStructuur_ = WinstStructuurGeneratie();
    }
    return uitgelijnd_ ? &ledenInfo_ : nullptr;
}

// A null member checks all of them. A member may have more rows than the master, as only the
// master's range is compared; checkKinds also demands the same RekeningType and number of items
// per row.
bool TLWinstMaster::MatchMasterSlave(const TLWinstSlave* member, bool checkKinds) const
{
    if (member == nullptr) {
        for (const auto& each : Dochters)
            if (!MatchMasterSlave(each.get(), checkKinds)) return false;
        return true;
    }
    if (IndexOfSlave(member) < 0 || member->Count() < Count()) return false;
    for (int p = 0; p < Count(); ++p) {
        const TLRowData* own = GetRowData(p);
        const TLRowData* other = member->GetRowData(p);
        if (own->VarIdx != other->VarIdx) return false;
        if (checkKinds && (own->RekeningType != other->RekeningType || own->Count() != other->Count())) return false;
    }
    return true;
}

// Moves a loaded master into this one and leaves it without members or ConvItems. Own rows take
// over first; then each loaded member gets a counterpart from AddSlave, which carries this
// master's row layout rather than the loaded one.
void TLWinstMaster::MoveLoadedData(TLWinstMaster& loaded)
{
    WinstStructuurGewijzigd();
    Clear();
    for (TLRowData* row : Rows()) row->TakeOver(loaded);
    Dochters.clear();
    ActiveSlave = nullptr;
    for (auto& loadedMember : loaded.Dochters) {
        const int index = AddSlave();
        GetSlave(index)->AssignSlave(*loadedMember);
    }
    for (auto& member : Dochters) {
        for (int i = 0; i < member->Count(); ++i) {
            TLRowData* row = member->GetRowData(i);
            // Links a member row to its master row by key. A key that the master lacks ends the
            // load with an exception, at a point where data has already been moved.
            TLRowData* masterRow = GetRowDataByID(row->VarIdx);
            if (masterRow == nullptr) throw std::runtime_error("TLWinstMaster.MoveLoadedData");
            row->MasterRow = masterRow;
        }
    }
    // The texts, the four profit breakdowns, StuurAlleenComm and the master's own fiscal-unity block as read: the
    // block's answers are stored with the return and come back with it.
    Assign(loaded, true);
    NeemFiscaleEenheidBlokOver(loaded);
    loaded.Dochters.clear();
    // Clearing the source afterwards keeps the same items from being placed twice.
    ConvItems.insert(ConvItems.begin(), loaded.ConvItems.begin(), loaded.ConvItems.end());
    loaded.ConvItems.clear();
}

} // namespace halvorin

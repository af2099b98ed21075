/*
 * Holds the profit figures in a master package with member packages below it, and routes row
 * registration, lookups and calculations to whichever package is active. Loaded has to run first:
 * until it has built the totals definition, the totals of the active package are not calculated.
 * Grids then register their rows with the active member, or with the master when no member is
 * active, and the accessors find those rows again by key or number. A full calculation handles the
 * members before the master, because the master's totals build on the members' figures.
 */
#include "profit/winst_data.h"

#include "foundation/error_routine.h"
#include "profit/profit_rounding.h"
#include "profit/profit_screen_hooks.h"
#include "profit/profit_text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace halvorin {

using profit_rounding::RoundHalfEven;
using profit_text::Trim;

THlvWinstData* WinstData = nullptr;
int THlvWinstData::HuidigeVersie = 0;

THlvWinstData::THlvWinstData() : master_(std::make_unique<TLWinstMaster>())
{
    WinstData = this;
}

// Clears the global pointer only while it still names this object, so destroying an older
// component leaves a newer one reachable.
THlvWinstData::~THlvWinstData()
{
    if (WinstData == this) WinstData = nullptr;
}

// Without a totals definition nothing happens and SaldoStructuurGemaakt stays false, which keeps
// CalcActivePackSaldos from calculating. The flag is set before the check, so defects are reported
// but do not block later calculations.
void THlvWinstData::Loaded()
{
    if (!OnCalcTotaals) return;
    OnCalcTotaals();
    SaldoStructuurGemaakt = true;
    ControleerSaldoStructuur();
}

// Looks up every total that a FromTotal total refers to in the master package. The sign of a
// factor is not part of the key: both 12 and -12 need a total 12. All defects are collected first,
// so that the user gets one message with a line for each.
void THlvWinstData::ControleerSaldoStructuur()
{
    SaldoDefecten.clear();
    for (const auto& total : master_->Totals) {
        if (total->Bron != FromTotal) continue;
        for (int factor : total->PlusFactors) {
            if (master_->GetSaldo(std::abs(factor)) != nullptr) continue;
            SaldoDefecten.push_back("Totaal " + std::to_string(total->SaldoIdx) + " verwijst naar onbekend totaal " +
                                    std::to_string(std::abs(factor)));
        }
    }
    if (SaldoDefecten.empty()) return;
    std::string melding = "THlvWinstData.Loaded: fout in de saldostructuur";
    for (const std::string& defect : SaldoDefecten) melding += "\r\n" + defect;
    FoutMelding(melding, true);
}

bool THlvWinstData::Filled() const
{
    return master_->HasAnyData();
}

// ---- row registration ----

bool THlvWinstData::RegisterRow(TWinstGridLink* grid, TLRowData*& row, int line, const std::string& rowText,
                                const std::string& key)
{
    // Announced before the row is touched, for both kinds of package. Registration faults leave as
    // exceptions; the return value is true whenever the call returns.
    WinstStructuurGewijzigd();
    if (master_->ActiveSlave != nullptr)
        RegisterSlaveRow(grid, row, line, rowText, key);
    else
        RegisterMasterRow(grid, row, line, rowText, key);
    return true;
}

namespace {

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Compares keys without regard to case or surrounding blanks, so " W12 " finds "w12". The scan is
// linear and gives the first match in row order, or null when there is none.
TLRowData* FindByKeyLoose(const TLWinstPackage& package, const std::string& key)
{
    const std::string wanted = Lower(Trim(key));
    for (int i = 0; i < package.Count(); ++i)
        if (Lower(Trim(package.GetRowData(i)->VarIdx)) == wanted) return package.GetRowData(i);
    return nullptr;
}

void TakeOrderingAndCode(TLRowData& row, const TWinstGridLink* grid, int line)
{
    if (grid == nullptr) return;
    const auto& orderings = grid->Orderings();
    if (line < 0 || line >= static_cast<int>(orderings.size()))
        throw std::runtime_error("Too litle Ordering lines for " + row.Omschrijving);
    row.Ordering = orderings[static_cast<std::size_t>(line)];
    const auto& codes = grid->Codes();
    if (line < 0 || line >= static_cast<int>(codes.size()))
        throw std::runtime_error("Too litle Code lines for " + row.Omschrijving);
    row.Code = codes[static_cast<std::size_t>(line)];
}

} // namespace

// A known key is accepted only when the master was loaded, since its rows then exist before the
// grids register them; the loaded row is linked to its grid line and keeps its figures. In all
// other cases the key must be new.
void THlvWinstData::RegisterMasterRow(TWinstGridLink* grid, TLRowData*& row, int line, const std::string& rowText,
                                      const std::string& key)
{
    TLRowData* existing = FindByKeyLoose(*master_, key);
    if (master_->IsLoaded && existing != nullptr) {
        row = existing;
    } else {
        // A second row with a key that is already registered would never be found by key: that is a
        // fault in the page definitions, raised here so that it is mended rather than hidden.
        if (existing != nullptr)
            throw std::logic_error("THlvWinstData.RegisterMasterRow: rijsleutel " + key + " is al geregistreerd");
        row = master_->AddRow();
    }
    // Only a row that is its own master row takes its texts, key and grid position from the
    // registration.
    if (row->MasterRow == row) {
        // The text before the tilde is the Dutch caption, the text after it the English one.
        // Without a tilde the English caption is emptied; with nothing but blanks after it, the
        // Dutch caption serves for both.
        const std::size_t tilde = rowText.find('~');
        if (tilde == std::string::npos) {
            row->Omschrijving = rowText;
            row->EngOmschrijving.clear();
        } else {
            row->Omschrijving = Trim(rowText.substr(0, tilde));
            const std::string english = rowText.substr(tilde + 1);
            if (Trim(english).empty()) {
                row->EngOmschrijving = row->Omschrijving;
            } else {
                // The English part comes without the numbering, so the Dutch prefix up to and
                // including the first full stop is put before it: "1. Kosten~Costs" gives "1.
                // Kosten" and "1. Costs".
                const std::size_t c = row->Omschrijving.find(". ");
                row->EngOmschrijving =
                    c == std::string::npos ? english : row->Omschrijving.substr(0, c + 1) + " " + english;
            }
        }
        row->VarIdx = key;
        row->GridRow = line;
        row->Matched = true;
        row->Grid = grid;
    }
    if (grid != nullptr) {
        row->ColReadOnly[0] = grid->IsColumnReadOnly(0);
        row->ColReadOnly[1] = grid->IsColumnReadOnly(1);
    }
    TakeOrderingAndCode(*row, grid, line);
}

// Needs an active member, which RegisterRow has checked. Unlike the master, a member takes a
// repeated key as the same row and overwrites its captions and position. The two caption parts are
// stored as they stand, without trimming or a copied number prefix.
void THlvWinstData::RegisterSlaveRow(TWinstGridLink* grid, TLRowData*& row, int line, const std::string& rowText,
                                     const std::string& key)
{
    TLWinstSlave& member = *master_->ActiveSlave;
    TLRowData* existing = FindByKeyLoose(member, key);
    row = existing != nullptr ? existing : member.AddRow();
    const std::size_t tilde = rowText.find('~');
    row->Omschrijving = tilde == std::string::npos ? rowText : rowText.substr(0, tilde);
    row->EngOmschrijving = tilde == std::string::npos ? std::string() : rowText.substr(tilde + 1);
    row->VarIdx = key;
    row->GridRow = line;
    row->Matched = true;
    row->Grid = grid;
    TakeOrderingAndCode(*row, grid, line);
}

// ---- accessors of the active package ----

TLRowData* THlvWinstData::GetRowDataByID(const std::string& key) const
{
    return GetActivePackage()->GetRowDataByID(key);
}

TLRowData* THlvWinstData::GetRowDataByNr(int number) const
{
    return GetActivePackage()->GetRowDataByNr(number);
}

TSaldoData* THlvWinstData::GetSaldo(int key) const
{
    return GetActivePackage()->GetSaldo(key);
}

// The reference belongs to the package that is active at the time of the call and does not follow
// a later switch to another package. The same holds for the four accessors below.
std::vector<std::unique_ptr<TSaldoData>>& THlvWinstData::GetSaldoList()
{
    return GetActivePackage()->Totals;
}

TBtwSchuldSpec& THlvWinstData::GetBTWSpec() { return GetActivePackage()->BtwSpec; }
TWillekList& THlvWinstData::GetWilAfsch() { return GetActivePackage()->WillekList; }
THerInvList& THlvWinstData::GetWHerInv() { return GetActivePackage()->HerInvList; }
TLandbouw& THlvWinstData::GetLandbouw() { return GetActivePackage()->Landbouw; }

bool THlvWinstData::IsManualFiscaleEenheid() const
{
    // Only a lower-case "j" counts as yes; the initial value, a single space, means no.
    return IsFiscaleEenheid() && ManualFiscaleEenheid == "j";
}

// ---- totals ----

TSaldoData* THlvWinstData::AddSaldo(int key, const std::string& caption, const std::vector<int>& factors,
                                    int source, const std::string& englishCaption)
{
    // A new total or caption changes what every package's totals give.
    WinstGewijzigd();
    // An existing total keeps its source and factors and only gets new captions, so those
    // arguments count for the first call with a key. The package owns the total through a
    // unique_ptr, so the returned pointer stays valid when the list grows.
    TLWinstPackage* package = GetActivePackage();
    TSaldoData* total = package->GetSaldo(key);
    if (total == nullptr) {
        auto created = std::make_unique<TSaldoData>();
        created->SaldoIdx = key;
        created->Bron = source;
        created->PlusFactors = factors;
        total = created.get();
        package->Totals.push_back(std::move(created));
    }
    total->Omschrijving = caption;
    total->EngOmschrijving = englishCaption;
    return total;
}

// Calculates the active package only and leaves the AlleSaldosRonde counter alone, so callers do
// not take the other packages for fresh. The totals come first; the VAT specification is
// calculated only when both its rows exist in the package.
void THlvWinstData::CalcActivePackSaldos()
{
    if (!OnCalcTotaals || !SaldoStructuurGemaakt) return;
    TConsolidatieRonde ronde;
    TLWinstPackage* package = GetActivePackage();
    package->CalcSaldos();
    TLRowData* vordering = package->GetRowDataByID(BtwVorderingIdx);
    TLRowData* schuld = package->GetRowDataByID(BtwSchuldIdx);
    if (vordering != nullptr && schuld != nullptr) package->BtwSpec.Bereken(vordering->GetFiscaal(), schuld->GetFiscaal());
    package->HerInvList.CalcTotalen();
    package->Landbouw.Bereken();
}

void THlvWinstData::CalcAllSaldos()
{
    // One round for all packages: the master's totals take the members' row figures their own totals
    // computed.
    TConsolidatieRonde ronde;
    for (auto& member : master_->Dochters) member->CalcSaldos();
    master_->CalcSaldos();
    // Raised after the last package is done, so an exception on the way leaves the counter unmoved
    // and nobody relies on half-finished totals.
    ++alleSaldosRonde_;
    WinstAllesBerekend();
}

// ---- other operations ----

void THlvWinstData::UpdateRowCache()
{
    TConsolidatieRonde ronde;
    for (int p = 0; p < master_->Count(); ++p) {
        for (auto& member : master_->Dochters)
            if (p < member->Count()) member->GetRowData(p)->UpdateCache();
        master_->GetRowData(p)->UpdateCache();
    }
}

// Sorts by key without regard to case, and rows with equal keys keep their package order. The
// pointers refer to the package's own rows, so the list must not outlive them.
std::vector<std::pair<std::string, TLRowData*>> THlvWinstData::FillRowList() const
{
    std::vector<std::pair<std::string, TLRowData*>> list;
    const TLWinstPackage* package = GetActivePackage();
    for (int i = 0; i < package->Count(); ++i) list.emplace_back(package->GetRowData(i)->VarIdx, package->GetRowData(i));
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    return list;
}

void THlvWinstData::ClearData()
{
    // While a conversion is armed the data stay as they are.
    if (convArmed_) return;
    // The rows are reset one by one while they still exist, because TussenRijen lets the screens
    // repaint in between; the rows and members themselves are removed only after this loop.
    for (int i = master_->Count() - 1; i >= 0; --i) {
        master_->GetRowData(i)->Reset();
        TussenRijen();
    }
    master_->Clear();
    master_->Dochters.clear();
    WinstStructuurGewijzigd();
    SetFiscaleEenheid(false);
    UpdateConsolidationStatus();
}

bool THlvWinstData::ShowRapport()
{
    CalcActivePackSaldos();
    return ToonWinstRapport(*this);
}

void THlvWinstData::SetConsolidatieWeergave(bool on)
{
    InConsolidatie = !on;
}

// Fills the active package with generated test figures, all derived from one random number r, so
// that they differ between runs but stay in proportion to each other. The member fields are filled
// only when a member is active; the three specifications at the end are filled even when fillRows
// is false.
void THlvWinstData::AutoFill(int itemsPerRow, bool fillRows)
{
    WinstGewijzigd();
    std::mt19937 generator(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const long double r = std::uniform_int_distribution<int>(0, 99999)(generator);
    TLWinstPackage* package = GetActivePackage();
    const bool isMember = package != master_.get();
    if (isMember) {
        auto part = [r](int d) { return RoundHalfEven(r / d); };
        package->WaardSchuldDo = package->VermBestOntv = package->OnbSchuldVereffDoMa = part(12);
        package->WaardVordMa = package->BoekwaardeVermBestOntv = part(11);
        package->WaardSchuldMa = package->WaardVordOntvDo = package->WinstFEHerwVervBedrijfsmid = part(16);
        package->WaardVordDo = package->BoekwaardeVervBedrijfsmidOntv = part(17);
        package->DeelnDo = package->OntvDoMaOpgBedrag = package->WaardOndVordMa = part(18);
        package->WaardDeelnDo = package->WaardVermBestTegenb = package->VervBedrijfsmidOntv = part(14);
        package->FiscVermDo = package->WaardSchuldOntvDo = part(15);
        package->WaardOndSchuldMa = part(19);
        for (std::string* flag : {&package->ToepArt15ai, &package->HerinvResBalansOntvDoMa, &package->VervVoornOntvDoMa,
                                  &package->CommJaarstGelijkFiscJaarst, &package->Art15aiBezitOvern,
                                  &package->Art15aiNietBezitOvern, &package->VormHerinvRes, &package->AanwHerinvRes})
            *flag = "j";
        package->DatumVereffOntbDoMa = "01012021";
    }
    if (fillRows) {
        for (int k = 0; k < package->Count(); ++k) {
            TLRowData& row = *package->GetRowData(k);
            if (isMember) package->Landbouw.jnAGR = "j";
            row.DetailMode = 2;
            int number = 0;
            try {
                number = row.GetNr();
            } catch (const std::exception&) {
                // A row whose number cannot be determined counts as 0, which falls outside all
                // special ranges below and so gets the default treatment.
                number = 0;
            }
            // The base amount depends on the row number: with r = 13100, row 50 gets 13100 / 131 =
            // 100, while a row outside both ranges gets 13100 / 35, rounded to 374.
            const long double c = RoundHalfEven(number >= 121 && number <= 136 ? r / 12
                                                : number >= 48 && number <= 61 ? r / 131
                                                                                : r / 35);
            for (int j = 0; j < itemsPerRow; ++j) {
                TWinstItem& item = *row.AddItem();
                item.Omsch = "AutoFill " + std::to_string(k) + " " + std::to_string(j);
                // Makes the amounts differ by row and by item: for k = 1 and j = 2 the factor is
                // 6, so with c = 100 Commerc becomes 3000, Comm_VJ 2400 and Mutatie 1200.
                const long double f = static_cast<long double>((k + 1) * (j + 1));
                if (number != 37 && number != 167 && number != 171 && number != 172 && number != 173) {
                    item.Commerc = 5 * f * c;
                    item.Comm_VJ = 4 * f * c;
                }
                if (row.RekeningType != TRekeningType::rtWinstRes && row.RekeningType != TRekeningType::rtResComm) {
                    item.Mutatie = 2 * f * c;
                    item.Muta_VJ = 2 * f * c;
                }
                if (number >= 90 && number <= 99) {
                    item.StandB = 4 * f * c;
                    item.Onttrek = 2 * f * c;
                    if (number != 94 && number != 95) item.Toevoeg = f * c;
                }
            }
            row.KostenIn = (2 * k + 6) * c;
            row.RestwaardeIn = row.BodemwaardeIn = (2 * k + 4) * c;
            // Integer division, so three successive rows share a percentage: k = 2, 3 and 4 all
            // give "1" here and "6" for Perc2.
            row.Perc1 = std::to_string((k + 1) / 3);
            row.Perc2 = std::to_string((k + 1) / 3 + 5);
            row.AfschSystem = number >= 21 && number <= 24 ? "K" : number >= 423 && number <= 427 ? "F" : "A";
        }
    }
    package->BtwSpec.VulTestWaarden();
    package->HerInvList.VulTestWaarden();
    package->Landbouw.VulTestWaarden();
}

} // namespace halvorin

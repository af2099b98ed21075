/*
 * Holds the workflow state of one tax return: its tasks with their user, date and workload, and
 * the status line it has reached. A fill builds the tasks from stored rows, last year's return,
 * the settings and the roles in the year row, and stores what it derived on the way. The task
 * setters change memory until BergTaken writes the changes in one transaction. Three copies
 * support this: taken_ is the present state, opgeslagen_ the values last known from the database,
 * and basis_ the state against which user changes are counted.
 */
#include "workflow/status_object.h"

#include "database/code_table_fills.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/users.h"
#include "workflow/status_services.h"
#include "database/year_row_fields.h"
#include "database/workflow_row_fields.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "returnmodel/code_tables.h"
#include "workflow/planning_settings.h"

#include <algorithm>
#include <stdexcept>

namespace halvorin {

using werkstroomvelden::GelijkAan;

namespace {

// The result of the call is dropped: it serves as the range check made before an index reaches the
// arrays, so that a bad index raises an exception rather than reading outside them.
void VereisTaak(int taak)
{
    TTAken2TaakCode(taak); // raises "tk=<index> niet gevonden in TTAken2TaakCode"
}

std::string Getal(std::int64_t n)
{
    return std::to_string(n);
}

// The text of a task without a stored row, from the program's table that the database's code table is
// filled from.
std::string TaakTekst(std::int32_t code)
{
    for (const TCodeOmsRec& r : TaakCodeTabel())
        if (r.Code == code)
            return r.Oms;
    return {};
}

// The task a status line leads to, skipping the tasks outside the workflow; 200 without a status line.
std::int32_t TaakCodeUitStatus(bool statusregel, std::int32_t statusCode, const std::array<bool, kAantalTaken>& inWorkFlow)
{
    if (!statusregel)
        return 200;
    if (statusCode < 999 || statusCode > 9999)
        throw std::out_of_range("BepaalHuidigeTaakCode: statuscode " + Getal(statusCode) +
                                " ligt buiten het bereik 999..9999");
    const std::int32_t volgende = GetTaakCodeVanStatus(statusCode);
    if (volgende < 100 || volgende > 999)
        throw std::out_of_range("BepaalHuidigeTaakCode: taakcode " + Getal(volgende) +
                                " ligt buiten het bereik 100..999");
    std::int32_t index = 0;
    if (!TaakCode2TTaken(volgende, index))
        return 200;
    // The search starts at the task the status leads to and goes forward. If a status leads to
    // task 400 (index 2) while that task is outside the workflow and index 3 is in it, the answer
    // is 500; with no later task in the workflow it falls back to 200.
    for (int i = index; i < kAantalTaken; ++i)
        if (inWorkFlow[static_cast<std::size_t>(i)])
            return TTAken2TaakCode(i);
    return 200;
}

// The fields compared for changes. StatusID is left out and travels through a flag of its own in
// SchrijfTaakVelden. A field added here also needs its case in GelijkVeld, KopieerVeld and
// SchrijfVeld.
constexpr std::array<TTaakVeld, 4> kPlanningVelden{TTaakVeld::InWorkFlow, TTaakVeld::ToegewezenAan,
                                                   TTaakVeld::PlanningsDatum, TTaakVeld::Werklast};

bool GelijkVeld(const THlvTaakRec& a, const THlvTaakRec& b, TTaakVeld veld)
{
    switch (veld) {
    case TTaakVeld::InWorkFlow:
        return a.InWorkFlow == b.InWorkFlow;
    case TTaakVeld::ToegewezenAan:
        return a.ToegewezenAanID == b.ToegewezenAanID;
    case TTaakVeld::PlanningsDatum:
        return a.PlanningsDatum == b.PlanningsDatum;
    case TTaakVeld::Werklast:
        return a.Werklast == b.Werklast;
    }
    return true;
}

void KopieerVeld(THlvTaakRec& naar, const THlvTaakRec& van, TTaakVeld veld)
{
    switch (veld) {
    case TTaakVeld::InWorkFlow:
        naar.InWorkFlow = van.InWorkFlow;
        break;
    case TTaakVeld::ToegewezenAan:
        naar.ToegewezenAanID = van.ToegewezenAanID;
        break;
    case TTaakVeld::PlanningsDatum:
        naar.PlanningsDatum = van.PlanningsDatum;
        break;
    case TTaakVeld::Werklast:
        naar.Werklast = van.Werklast;
        break;
    }
}

void SchrijfVeld(THlvAdoQuery& q, const THlvTaakRec& rec, TTaakVeld veld)
{
    switch (veld) {
    case TTaakVeld::InWorkFlow:
        WijzigVeldBool(q, "InWorkFlow", rec.InWorkFlow);
        break;
    case TTaakVeld::ToegewezenAan:
        ZetIntVeld(q, "ToegewezenAanID", rec.ToegewezenAanID);
        break;
    case TTaakVeld::PlanningsDatum:
        ZetDatumVeld(q, "PlanningsDatum", rec.PlanningsDatum);
        break;
    case TTaakVeld::Werklast:
        WijzigVeldInt(q, "Werklast", rec.Werklast);
        break;
    }
}

bool IsGewijzigd(const THlvTaakRec& nu, const THlvTaakRec& basis)
{
    return std::any_of(kPlanningVelden.begin(), kPlanningVelden.end(),
                       [&](TTaakVeld v) { return !GelijkVeld(nu, basis, v); });
}

// Runs werk in one database transaction. When werk fails, the transaction rolls back; when werk or the commit
// fails, herstel puts the object's in-memory copy back before the error goes on to the caller.
template <typename Werk, typename Herstel>
void InTransactie(THlvDataModule& m, Werk&& werk, Herstel&& herstel)
{
    // Stands outside the try: when it fails there is no transaction to roll back and werk has
    // changed nothing yet.
    m.BeginTransaction();
    try {
        werk();
    } catch (...) {
        m.RollbackTransaction();
        herstel();
        throw;
    }
    try {
        m.EndTransaction();
    } catch (...) {
        herstel();
        throw;
    }
}

} // namespace

TStatusObject::TStatusObject()
{
    for (int i = 0; i < kAantalTaken; ++i)
        volgorde_[static_cast<std::size_t>(i)] = i;
}

// ---- Getters and setters ----

bool TStatusObject::GetInWorkFlow(int taak) const
{
    return Taak(taak).InWorkFlow;
}
std::int32_t TStatusObject::GetToegewezenAan(int taak) const
{
    return Taak(taak).ToegewezenAanID;
}
std::int32_t TStatusObject::GetWerklast(int taak) const
{
    return Taak(taak).Werklast;
}
std::string TStatusObject::GetPlanningsDatum(int taak) const
{
    return Taak(taak).PlanningsDatum;
}
std::string TStatusObject::GetTaakOmschrijving(int taak) const
{
    return Taak(taak).TaakOmschrijving;
}

// The change stays in memory. BergTaken finds it later by comparing taken_ with basis_, so setting
// a value back to what it was leaves nothing to store.
void TStatusObject::SetInWorkFlow(int taak, bool waarde)
{
    VereisTaak(taak);
    taken_[static_cast<std::size_t>(taak)].InWorkFlow = waarde;
}

void TStatusObject::SetToegewezenAan(int taak, std::int32_t gebruikerID)
{
    VereisTaak(taak);
    taken_[static_cast<std::size_t>(taak)].ToegewezenAanID = gebruikerID;
}

void TStatusObject::SetWerklast(int taak, std::int32_t minuten)
{
    VereisTaak(taak);
    taken_[static_cast<std::size_t>(taak)].Werklast = minuten;
}

void TStatusObject::SetPlanningsDatum(int taak, const std::string& datum)
{
    VereisTaak(taak);
    taken_[static_cast<std::size_t>(taak)].PlanningsDatum = datum.substr(0, 255);
}

// The argument is a position in the display order and the result is the task index shown there;
// without sorting the two are equal.
int TStatusObject::GetTaakVolgorde(int i) const
{
    VereisTaak(i);
    return volgorde_[static_cast<std::size_t>(i)];
}

const THlvTaakRec& TStatusObject::Taak(int taak) const
{
    VereisTaak(taak);
    return taken_[static_cast<std::size_t>(taak)];
}

const TTaakWeergave& TStatusObject::Weergave(int taak) const
{
    VereisTaak(taak);
    return weergave_[static_cast<std::size_t>(taak)];
}

int TStatusObject::GetHuidigeTaakIndex() const
{
    std::int32_t index = 0;
    TaakCode2TTaken(aangifte_.HuidigeTaakCode, index);
    return index;
}

THlvTaakRec TStatusObject::GetHuidigeTaak() const
{
    return taken_[static_cast<std::size_t>(GetHuidigeTaakIndex())];
}

bool TStatusObject::IsHuidigeStatusTaak(int taak) const
{
    return statusregelGeladen_ && Taak(taak).StatusID == statusregel_.ID;
}

// ---- Current task ----

bool TStatusObject::SetHuidigeTaakCode(std::int32_t code)
{
    if (code == aangifte_.HuidigeTaakCode)
        return true;
    // The database goes first, and the copy in memory follows only when that worked.
    // UpdateHuidigeTaakCode has already shown a failure, so the caller just gets false.
    if (!UpdateHuidigeTaakCode(code))
        return false;
    aangifte_.HuidigeTaakCode = code;
    return true;
}

bool TStatusObject::UpdateHuidigeTaakCode(std::int32_t code)
{
    try {
        // The key is selected too: the row set writes a row back by its key.
        THlvAdoQuery q(
            " SELECT ID,HuidigeTaakCode\r\n FROM HlvAangifte" + SqlWhere(GelijkAan("ID", aangifte_.ID)), 0);
        if (q.Eof())
            throw std::runtime_error("AangifteInfo met ID = " + Getal(aangifte_.ID) + " niet gevonden");
        q.Edit();
        try {
            q.SetField("HuidigeTaakCode", ado::Value(std::int64_t{code}));
            q.Post();
        } catch (...) {
            q.Cancel();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in UpdateHuidigeTaakCode:\r\n") + e.what(), mtError, mbOKAlleen, 0,
                     false);
        return false;
    }
}

// Works from the flags and status line in memory, so it includes edits not stored yet.
// BergHuidigeTaakCodeUitOpgeslagen applies the same rule to what the database holds.
std::int32_t TStatusObject::BepaalHuidigeTaakCode() const
{
    std::array<bool, kAantalTaken> in{};
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = taken_[i].InWorkFlow;
    return TaakCodeUitStatus(statusregelGeladen_, statusregel_.StatusCode, in);
}

// After the write the object takes over the month the row then holds, which may differ from the
// one asked for. A failure does not stop the fill, and jaarrecord_ then keeps its old month.
void TStatusObject::BergPlanMaand(std::int32_t planMaand)
{
    if (aangifte_.BelastingMiddel != 1 && aangifte_.BelastingMiddel != 4)
        return;
    const std::string tabel =
        aangifte_.BelastingMiddel == 4 && aangifte_.Periode == 41 ? kUitExtraJaar : kUitSchatVelden;
    std::vector<TJaarVeld> velden{JaarGetal("PlanMaand", jaarrecord_.PlanMaand, planMaand)};
    try {
        if (BergJaarVelden(aangifte_.KlantID, aangifte_.Jaar, tabel, velden))
            jaarrecord_.PlanMaand = static_cast<std::int32_t>(std::stol(velden[0].Opgeslagen));
    } catch (const std::exception&) {
        // The planning month follows again at the next fill.
    }
}

// ---- Filling ----

bool TStatusObject::IsJaarAangifte() const
{
    return aangifte_.BelastingMiddel == 1 || aangifte_.BelastingMiddel == 4;
}

bool TStatusObject::IsBtwAangifte() const
{
    return aangifte_.BelastingMiddel == 3 || aangifte_.BelastingMiddel == 5;
}

// Gevuld goes back to false first, so a fill that throws halfway leaves an object that BergTaken
// does not store. The year rows are read before the tasks because VulTaken takes the planning
// month and the roles from them.
void TStatusObject::VulstatusObject(std::int32_t aangifteID, std::int32_t partner)
{
    aangifte_ = THlvAangifteInfoRec{};
    jaarrecord_ = UitschatveldenRec{};
    statusregel_ = THlvStatusRegelRec{};
    btwJaar_ = THlvBtwJaarRec{};
    statusregelGeladen_ = false;
    jaarrecordGeladen_ = false;
    btwJaarGeladen_ = false;
    gebruikersnamen_.clear();
    Gevuld = false;
    Partner = partner;

    LeesPlanningInstellingen();
    CloseAllQuerys();
    if (!GetAangifteInfo(aangifteID, aangifte_))
        throw std::runtime_error("VulstatusObject: AangifteInfoRec met ID=" + Getal(aangifteID) +
                                 " niet gevonden");
    // A lower code, such as 0, is raised to 200 in the database too. The result is ignored: when
    // that write fails, the fill goes on with the old code.
    if (aangifte_.HuidigeTaakCode < 200)
        SetHuidigeTaakCode(200);
    LeesJaarrecord();
    LeesBtwJaar();
    VulTaken();
    // Copied after all derived values are in place, so that what the fill itself filled in or
    // blanked does not count as a user change.
    basis_ = taken_;
    nietBewaard_.clear();
    Gevuld = true;
}

// BelastingMiddel 4 with period 41 uses the extra-year table, and 1 or 4 with period 40 the
// ordinary one. Another combination leaves jaarrecordGeladen_ false, and the steps that exchange
// roles and assignments then skip the return.
void TStatusObject::LeesJaarrecord()
{
    if (!IsJaarAangifte())
        return;
    std::string tabel;
    if (aangifte_.BelastingMiddel == 4 && aangifte_.Periode == 41)
        tabel = kUitExtraJaar;
    else if (aangifte_.Periode == 40)
        tabel = kUitSchatVelden;
    else
        return;
    if (GetUitSchatVeldenUitTabel(aangifte_.KlantID, aangifte_.Jaar, jaarrecord_, tabel)) {
        if (Bijwerken) {
            ConverteerUitschatveldenrec(jaarrecord_, aangifte_.BelastingMiddel == 4 ? "v" : "p");
            BergUitSchatVelden(jaarrecord_);
        }
        jaarrecordGeladen_ = true;
    } else if (CreateUitschatveldenRec(aangifte_.KlantID, aangifte_.Jaar, tabel)) {
        jaarrecordGeladen_ = GetUitSchatVeldenUitTabel(aangifte_.KlantID, aangifte_.Jaar, jaarrecord_, tabel);
    }
}

void TStatusObject::LeesBtwJaar()
{
    if (!IsBtwAangifte())
        return;
    const bool bestaat = GetBtwJaar(aangifte_.KlantID, aangifte_.Jaar, aangifte_.SubNummer, btwJaar_);
    if (bestaat) {
        if (!Bijwerken) {
            btwJaarGeladen_ = true;
            return;
        }
    } else {
        btwJaar_ = THlvBtwJaarRec{};
        btwJaar_.KlantID = aangifte_.KlantID;
        btwJaar_.Jaar = aangifte_.Jaar;
        btwJaar_.SubNummer = aangifte_.SubNummer;
    }
    // The roles of last year where this year has none. A row that exists gets only those fields, each while it is
    // still empty (a colleague's role set meanwhile stays, and the object takes it over); a missing row is made.
    std::vector<TJaarVeld> velden;
    std::vector<std::int32_t*> doelen;
    THlvBtwJaarRec vorig;
    if (GetBtwJaar(aangifte_.KlantID, aangifte_.Jaar - 1, aangifte_.SubNummer, vorig)) {
        // Each role taken over is noted at the same position in two lists: the field change with
        // its old and new value, and a pointer to the member that later receives the stored value.
        // An empty AssistentID with 12 last year becomes 12; one that holds 7 stays 7.
        const auto neem = [&](const char* kolom, std::int32_t& veld, std::int32_t waarde) {
            if (veld != 0 || waarde == 0)
                return;
            velden.push_back(JaarGetal(kolom, veld, waarde));
            doelen.push_back(&veld);
            veld = waarde;
        };
        neem("AssistentID", btwJaar_.AssistentID, vorig.AssistentID);
        neem("Assistent2ID", btwJaar_.Assistent2ID, vorig.Assistent2ID);
        neem("AccordantID", btwJaar_.AccordantID, vorig.AccordantID);
    }
    // A program that shows a VAT return another program holds only reads the year row: what it would have filled
    // in is the holder's to store, and the object shows the row as stored.
    try {
        if (!bestaat) {
            BergBtwJaar(btwJaar_);
        } else if (!velden.empty()) {
            BergBtwJaarVelden(aangifte_.KlantID, aangifte_.Jaar, aangifte_.SubNummer, velden);
            // What the row holds after the write wins over what was proposed: a role of 9 stored
            // by someone else meanwhile replaces the 12 taken from last year.
            for (std::size_t i = 0; i < velden.size(); ++i)
                *doelen[i] = static_cast<std::int32_t>(std::stol(velden[i].Opgeslagen));
        }
    } catch (const TAangifteGeweigerd&) {
        // Reading the row again drops the proposed roles. When there is none, btwJaarGeladen_
        // stays false and the roles are not used further on.
        if (!GetBtwJaar(aangifte_.KlantID, aangifte_.Jaar, aangifte_.SubNummer, btwJaar_))
            return;
    }
    btwJaarGeladen_ = true;
}

void TStatusObject::NeemStatusregelOver(int taak, const THlvStatusRegelRec& regel)
{
    TTaakWeergave& w = weergave_[static_cast<std::size_t>(taak)];
    w.StatusCode = regel.StatusCode;
    w.StatusTekst = regel.StatusOmschrijving;
    w.Datum = DatumTekstMetTeken(regel.Datum, '-');
    auto naam = gebruikersnamen_.find(regel.GebruikerID);
    if (naam == gebruikersnamen_.end())
        naam = gebruikersnamen_.emplace(regel.GebruikerID, GetGebruikerNaam(regel.GebruikerID)).first;
    w.Gebruiker = naam->second;
    w.Opmerking = regel.Opmerking;
    // The day number is kept beside the date text because text that starts with the day does not
    // sort by date: 01-12-2021 would come before 02-01-2021.
    w.SorteerDag = DatumTekstNaarDagnummer(regel.Datum);
    w.SorteerInvoer = regel.DatumInvoer;
}

// The order of the steps matters: stored rows replace the empty ones, last year's values follow,
// the settings then fix the workflow flags, and roles and assignments are matched after that.
// Steps store through BergTaakRij, each time in a transaction of its own, so a fill that fails
// late leaves earlier steps stored.
void TStatusObject::VulTaken()
{
    // 1. Nine empty rows.
    for (int i = 0; i < kAantalTaken; ++i) {
        const auto k = static_cast<std::size_t>(i);
        volgorde_[k] = i;
        taken_[k] = THlvTaakRec{};
        taken_[k].Nieuw = true;
        taken_[k].TaakCode = TTAken2TaakCode(i);
        taken_[k].TaakOmschrijving = TaakTekst(taken_[k].TaakCode);
        taken_[k].AangifteID = aangifte_.ID;
        // The empty row also counts as the value read, so a row another user inserts meanwhile is
        // compared with it in SchrijfTaakVelden.
        opgeslagen_[k] = taken_[k];
        weergave_[k] = TTaakWeergave{};
    }

    // 2. The stored rows with the display data of their status lines.
    {
        THlvAdoQuery q(" SELECT *\r\n FROM HlvTaken" + SqlWhere(GelijkAan("AangifteID", aangifte_.ID)), 4);
        for (; !q.Eof(); q.Next()) {
            THlvTaakRec rec;
            LeesTaak(q, rec);
            std::int32_t i = 0;
            if (!TaakCode2TTaken(rec.TaakCode, i))
                continue;
            taken_[static_cast<std::size_t>(i)] = rec;
            opgeslagen_[static_cast<std::size_t>(i)] = rec;
            THlvStatusRegelRec regel;
            if (rec.StatusID != 0 && GetStatusregel(rec.StatusID, regel)) {
                NeemStatusregelOver(i, regel);
                if (regel.ID == aangifte_.HuidigeStatusID) {
                    statusregel_ = regel;
                    statusregelGeladen_ = true;
                }
            }
        }
    }

    // 3. Tasks 0 to 4 from last year's return.
    TakenVanVorigJaar();

    // 4. The finishing task is always part of the workflow.
    if (taken_[8].Nieuw) {
        taken_[8].InWorkFlow = true;
        BergTaakRij(8, {TTaakVeld::InWorkFlow});
    }

    // 5. In-workflow flags from the settings.
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < 5; ++i) {
        THlvTaakRec& t = taken_[static_cast<std::size_t>(i)];
        bool in = t.InWorkFlow;
        // Index 2 and 3 follow their settings; 0, 1 and 4 are forced into the workflow. With 'v'
        // neither branch below applies and the flag of the row stands.
        const char regel = i == 2 ? p.Controleren : i == 3 ? p.WachtOpAkkoord : 'a';
        if (regel == 'a')
            in = true;
        else if (regel == 'n')
            in = false;
        if (in != t.InWorkFlow) {
            t.InWorkFlow = in;
            BergTaakRij(i, {TTaakVeld::InWorkFlow});
        }
    }

    // 6. to 8.
    PlanVerzenden();
    // Roles must be filled from assignments before assignments follow roles. Say task 0 belongs to
    // user 12, its setting is aa1eAssistent and the loaded year row has no first assistant: the
    // first call makes 12 the assistant and the second leaves the task alone. The other way round
    // the task would go to 0 and user 12 would be lost.
    RollenUitToewijzingen();
    ToewijzingenUitRollen();

    // 9. The current status line when no task row points at it.
    if (!statusregelGeladen_ && aangifte_.HuidigeStatusID != 0 &&
        GetStatusregel(aangifte_.HuidigeStatusID, statusregel_)) {
        statusregelGeladen_ = true;
        std::int32_t i = 0;
        if (TaakCode2TTaken(statusregel_.TaakCode, i)) {
            NeemStatusregelOver(i, statusregel_);
            taken_[static_cast<std::size_t>(i)].StatusID = statusregel_.ID;
            BergTaakRij(i, {}, true);
        }
    }

    // 10.
    if (Sorteer)
        SorteerVolgorde();
}

// Only tasks without a row take last year's values; with Bijwerken on, tasks that have a row take
// them as well.
void TStatusObject::TakenVanVorigJaar()
{
    bool gezocht = false;
    std::int32_t vorige = 0;
    for (int i = 0; i < 5; ++i) {
        THlvTaakRec& t = taken_[static_cast<std::size_t>(i)];
        if (!t.Nieuw && !Bijwerken)
            continue;
        if (!gezocht) {
            vorige = ZoekAangifteID(aangifte_.KlantID, aangifte_.BelastingMiddel, aangifte_.Periode,
                                    aangifte_.SubNummer, aangifte_.Jaar - 1);
            gezocht = true;
        }
        THlvTaakRec oud;
        if (vorige == 0 || !GetTaak(vorige, t.TaakCode, oud))
            continue;
        t.InWorkFlow = oud.InWorkFlow;
        t.ToegewezenAanID = oud.ToegewezenAanID;
        t.Werklast = oud.Werklast;
        t.PlanningsDatum =
            oud.PlanningsDatum.empty() ? std::string() : DatumTekstJaarLater(oud.PlanningsDatum, false);
        // A new task that was outside the workflow last year stays in memory without a row. An
        // existing row is updated even when its flag goes off.
        if (t.InWorkFlow || !t.Nieuw)
            BergTaakRij(i, {kPlanningVelden.begin(), kPlanningVelden.end()});
    }
}

// Sets the planning date of task index 4. For a year return with period 40 the date, if present,
// decides the planning month, and otherwise the month gives the date. For a VAT return the date is
// computed and replaces what was there.
void TStatusObject::PlanVerzenden()
{
    THlvTaakRec& verzenden = taken_[4];
    if (IsJaarAangifte() && aangifte_.Periode == 40) {
        if (!verzenden.PlanningsDatum.empty()) {
            const UitschatveldenRec& j = jaarrecord_;
            if (!j.TerugkopUit.empty() && !j.UitstelTot.empty() && j.UitstelStatus >= 2) {
                // The date may be no later than the day before UitstelTot: with 01052022 there, a
                // planning date of 15052022 becomes 30042022, while 20042022 stays.
                const std::string dagVoor = VorigeDag(j.UitstelTot);
                if (DatumTekstEerder(dagVoor, verzenden.PlanningsDatum)) {
                    verzenden.PlanningsDatum = dagVoor;
                    BergTaakRij(4, {TTaakVeld::PlanningsDatum});
                }
            }
            const std::int32_t maand = DatumToPlanMaand(verzenden.PlanningsDatum, aangifte_.Jaar + 1);
            if (maand != jaarrecord_.PlanMaand)
                BergPlanMaand(maand);
        } else if (jaarrecord_.PlanMaand != 0) {
            const std::string datum = PlanMaand2Datum(jaarrecord_.PlanMaand, aangifte_.Jaar + 1);
            if (datum != verzenden.PlanningsDatum) {
                verzenden.PlanningsDatum = datum;
                BergTaakRij(4, {TTaakVeld::PlanningsDatum});
            }
        }
    } else if (IsBtwAangifte()) {
        // Period 40 uses month 3 of the next year. Otherwise it is the month after the period's
        // last one: a period ending in month 3 gives 4, and one ending in month 12 gives 13, which
        // PlanMaand2Datum turns into January of the next year.
        const std::string deadline =
            aangifte_.Periode == 40
                ? PlanMaand2Datum(3, aangifte_.Jaar + 1)
                : PlanMaand2Datum(LaatsteMaandVanPeriode(aangifte_.Periode) + 1, aangifte_.Jaar);
        if (deadline != verzenden.PlanningsDatum) {
            verzenden.PlanningsDatum = deadline;
            BergTaakRij(4, {TTaakVeld::PlanningsDatum});
        }
    }
}

// Fills empty roles in the year row from the users who already have the tasks. Year returns take
// part with period 40 only, whereas ToewijzingenUitRollen does not look at the period.
void TStatusObject::RollenUitToewijzingen()
{
    const bool jaar = IsJaarAangifte() && aangifte_.Periode == 40 && jaarrecordGeladen_;
    const bool btw = IsBtwAangifte() && btwJaarGeladen_;
    if (!jaar && !btw)
        return;
    std::int32_t& assistent = jaar ? jaarrecord_.AssistentID : btwJaar_.AssistentID;
    std::int32_t& assistent2 = jaar ? jaarrecord_.Assistent2ID : btwJaar_.Assistent2ID;
    std::int32_t& accordant = jaar ? jaarrecord_.AccordantID : btwJaar_.AccordantID;
    const TPlanningInstellingen& p = PlanningInstellingen();
    const auto eerste = [&](std::int32_t instelling) {
        for (int i = 0; i < 5; ++i)
            if (p.AssAcc[static_cast<std::size_t>(i)] == instelling &&
                taken_[static_cast<std::size_t>(i)].ToegewezenAanID != 0)
                return taken_[static_cast<std::size_t>(i)].ToegewezenAanID;
        return std::int32_t{0};
    };
    // The reviewer comes from the last matching task, the assistants from the first. If tasks 2
    // and 3 both follow aaAccordant with users 5 and 8, the reviewer becomes 8.
    const auto laatste = [&](std::int32_t instelling) {
        for (int i = 4; i >= 0; --i)
            if (p.AssAcc[static_cast<std::size_t>(i)] == instelling &&
                taken_[static_cast<std::size_t>(i)].ToegewezenAanID != 0)
                return taken_[static_cast<std::size_t>(i)].ToegewezenAanID;
        return std::int32_t{0};
    };
    bool gevuld = false;
    std::vector<TJaarVeld> velden;
    std::vector<std::int32_t*> doelen;
    const auto vul = [&](const char* kolom, std::int32_t& veld, std::int32_t waarde) {
        if (veld == 0 && waarde != 0) {
            velden.push_back(JaarGetal(kolom, veld, waarde));
            doelen.push_back(&veld);
            veld = waarde;
            gevuld = true;
        }
    };
    vul("AssistentID", assistent, eerste(aa1eAssistent));
    vul("Assistent2ID", assistent2, eerste(aa2eAssistent));
    vul("AccordantID", accordant, laatste(aaAccordant));
    if (!gevuld)
        return;
    // Only the roles filled here, each where the year row still has none: a role a colleague set meanwhile stays
    // and the object takes it over.
    if (jaar) {
        BergJaarVelden(aangifte_.KlantID, aangifte_.Jaar, jaarrecord_.Tabelnaam, velden);
    } else {
        try {
            BergBtwJaarVelden(aangifte_.KlantID, aangifte_.Jaar, aangifte_.SubNummer, velden);
        } catch (const TAangifteGeweigerd&) {
            // Only other programs hold the year's VAT returns: the roles stay as stored.
            for (TJaarVeld& v : velden)
                v.Opgeslagen = v.Gelezen;
        }
    }
    // The stored values replace the proposed ones. After a refusal they are the values read
    // before, so the roles in memory go back to 0.
    for (std::size_t i = 0; i < velden.size(); ++i)
        *doelen[i] = static_cast<std::int32_t>(std::stol(velden[i].Opgeslagen));
}

// Each task in the workflow follows the role its setting names, so an empty role clears the
// assignment. With aaZelfToewijzen the user on the task stays.
void TStatusObject::ToewijzingenUitRollen()
{
    const bool jaar = IsJaarAangifte() && jaarrecordGeladen_;
    const bool btw = IsBtwAangifte() && btwJaarGeladen_;
    if (!jaar && !btw)
        return;
    const std::int32_t assistent = jaar ? jaarrecord_.AssistentID : btwJaar_.AssistentID;
    const std::int32_t assistent2 = jaar ? jaarrecord_.Assistent2ID : btwJaar_.Assistent2ID;
    const std::int32_t accordant = jaar ? jaarrecord_.AccordantID : btwJaar_.AccordantID;
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < 5; ++i) {
        THlvTaakRec& t = taken_[static_cast<std::size_t>(i)];
        // The blanks are not passed to BergTaakRij, and because basis_ is copied after this step
        // they do not count as user changes either.
        if (!t.InWorkFlow) {
            // Shown as unassigned; the stored row keeps its values.
            t.ToegewezenAanID = 0;
            t.Werklast = 0;
            t.PlanningsDatum.clear();
            continue;
        }
        std::int32_t wie = t.ToegewezenAanID;
        switch (p.AssAcc[static_cast<std::size_t>(i)]) {
        case aaNiemand:
            wie = 0;
            break;
        case aa1eAssistent:
            wie = assistent;
            break;
        case aa2eAssistent:
            wie = assistent2;
            break;
        case aaAccordant:
            wie = accordant;
            break;
        default:
            break;
        }
        if (wie != t.ToegewezenAanID) {
            t.ToegewezenAanID = wie;
            BergTaakRij(i, {TTaakVeld::ToegewezenAan});
        }
    }
}

void TStatusObject::SorteerVolgorde()
{
    // The sort is stable and VulTaken resets volgorde_ first, so tasks with equal day and entry
    // values stay in task order.
    std::stable_sort(volgorde_.begin(), volgorde_.end(), [this](int a, int b) {
        const TTaakWeergave& x = weergave_[static_cast<std::size_t>(a)];
        const TTaakWeergave& y = weergave_[static_cast<std::size_t>(b)];
        if (x.SorteerDag != y.SorteerDag)
            return x.SorteerDag < y.SorteerDag;
        return x.SorteerInvoer < y.SorteerInvoer;
    });
}

// ---- Storing ----

void TStatusObject::BergTaakRij(int taak, const std::vector<TTaakVeld>& velden, bool statusID)
{
    // Serves the fill, where no user edit is at stake: the nullptr below means that a field
    // another user changed meanwhile is taken over without a report. A missing row is inserted.
    const auto k = static_cast<std::size_t>(taak);
    const THlvTaakRec taakVoor = taken_[k];
    const THlvTaakRec gelezenVoor = opgeslagen_[k];
    const auto herstel = [&] {
        taken_[k] = taakVoor;
        opgeslagen_[k] = gelezenVoor;
    };
    InTransactie(werkstroomvelden::Module(), [&] { SchrijfTaakVelden(taak, velden, statusID, true, nullptr); },
                 herstel);
}

// Has to run inside a transaction, as both callers arrange. It returns false only when the row is
// missing and may not be inserted; other failures raise.
bool TStatusObject::SchrijfTaakVelden(int taak, const std::vector<TTaakVeld>& velden, bool statusID, bool invoegen,
                                      std::vector<TNietBewaardeWijziging>* nietBewaard)
{
    const auto k = static_cast<std::size_t>(taak);
    THlvTaakRec& nu = taken_[k];
    THlvTaakRec& gelezen = opgeslagen_[k];
    nu.AangifteID = aangifte_.ID;
    nu.TaakCode = TTAken2TaakCode(taak);
    const std::string sleutel =
        SqlWhere(SqlAnd({GelijkAan("AangifteID", aangifte_.ID), GelijkAan("TaakCode", nu.TaakCode)}));
    const auto vastzetten = [&] {
        THlvAdoQuery vast(" SELECT AangifteID\r\n FROM HlvTaken" + sleutel + VoorWijzigen(HuidigDialect()), 2);
        return !vast.Eof();
    };
    const auto fout = [&](const std::string& reden) {
        return std::runtime_error("BergTaak: taak " + Getal(nu.TaakCode) + " van aangifte " + Getal(aangifte_.ID) +
                                  reden);
    };
    if (!vastzetten()) {
        if (!invoegen)
            return false;
        const std::int64_t ingevoegd = InsertTaakAlsAfwezig(nu);
        if (ingevoegd < 0)
            throw fout(" kon niet worden opgeslagen: " + werkstroomvelden::Module().LaatsteFout);
        // A result of 1 means this object inserted the row. The whole record then counts as the
        // value read, not just the listed fields.
        if (ingevoegd == 1) {
            nu.Nieuw = false;
            gelezen = nu;
            return true;
        }
        // A colleague inserted the row since it was read: it is held now and compared as any stored row, against
        // the empty row this object read.
        if (!vastzetten())
            throw fout(" niet gevonden");
    }
    THlvAdoQuery q(0);
    if (!SelectTaak(q, aangifte_.ID, nu.TaakCode))
        throw fout(" niet gevonden");
    THlvTaakRec opgeslagen;
    LeesTaak(q, opgeslagen);
    // Copied before the loop, which may overwrite fields of nu with stored values; the report of a
    // rejected change needs what the user had entered.
    const THlvTaakRec eigen = nu;
    q.Edit();
    try {
        for (TTaakVeld v : velden) {
            // Suppose this object read workload 60 and now holds 90. If the row holds 60 or
            // already 90, 90 is written. If it holds 120, the row stays, nu becomes 120 and the
            // change is reported when a list was given.
            if (GelijkVeld(opgeslagen, gelezen, v) || GelijkVeld(opgeslagen, nu, v)) {
                SchrijfVeld(q, nu, v);
            } else {
                if (nietBewaard)
                    nietBewaard->push_back({taak, v, eigen, opgeslagen});
                KopieerVeld(nu, opgeslagen, v);
            }
            // In both cases the value read now equals the row, so the next store compares with the
            // present state.
            KopieerVeld(gelezen, nu, v);
        }
        if (statusID) {
            if (opgeslagen.StatusID == gelezen.StatusID || opgeslagen.StatusID == nu.StatusID)
                ZetIntVeld(q, "StatusID", nu.StatusID);
            else
                nu.StatusID = opgeslagen.StatusID;
            gelezen.StatusID = nu.StatusID;
        }
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
    nu.Nieuw = false;
    gelezen.Nieuw = false;
    return true;
}

// Every planning write of the object passes here: only what changed since the fill (or the last store) is
// written, each field against the value this object read. A colleague who stored the same task meanwhile keeps
// what he stored in the fields this user did not change, and in a field both changed the one who stored first
// keeps his value: this user is told (NietBewaard) and sees it after the reload, rather than overwriting work he
// never saw. The row is held for the transaction (a row lock on the server; the database file's write lock that
// the transaction takes at its start), so that the value compared is the value overwritten.
void TStatusObject::NoteerJaarNietBewaard(const std::vector<TJaarVeld>& velden)
{
    // A field counts as lost only when the row ended up with another value than the one asked for;
    // if a colleague stored the same value there is nothing to tell.
    for (const TJaarVeld& v : velden)
        if (!v.Bewaard && v.Opgeslagen != v.Nieuw)
            jaarNietBewaard_.push_back(v);
}

// A task code that no longer fits the status line and the flags counts as a change too, even when
// no planning field was edited.
bool TStatusObject::HeeftWijzigingen() const
{
    for (std::size_t i = 0; i < taken_.size(); ++i)
        if (IsGewijzigd(taken_[i], basis_[i]))
            return true;
    return BepaalHuidigeTaakCode() != aangifte_.HuidigeTaakCode;
}

void TStatusObject::BergTaken(const std::function<void()>& inTransactie)
{
    nietBewaard_.clear();
    jaarNietBewaard_.clear();
    if (!Gevuld || aangifte_.ID == 0)
        return;
    if (WerkstroomAfgewezen(aangifte_.ID))
        return;
    // With a callback the transaction runs even if no task changed, since the callback has to run
    // in it.
    if (!inTransactie && !HeeftWijzigingen())
        return;
    // The object's copy goes back to what it was when the database rolls back.
    const auto takenVoor = taken_;
    const auto opgeslagenVoor = opgeslagen_;
    const auto basisVoor = basis_;
    const auto aangifteVoor = aangifte_;
    // The lists of rejected changes are emptied as well, because after a rollback they would
    // describe a store that did not happen.
    const auto herstel = [&] {
        taken_ = takenVoor;
        opgeslagen_ = opgeslagenVoor;
        basis_ = basisVoor;
        aangifte_ = aangifteVoor;
        nietBewaard_.clear();
        jaarNietBewaard_.clear();
    };
    const auto werk = [&] {
        for (int i = 0; i < kAantalTaken; ++i)
            BergGewijzigdeVelden(i);
        // Has to follow the task rows, because it reads their workflow flags back from the
        // database.
        BergHuidigeTaakCodeUitOpgeslagen();
        if (inTransactie)
            inTransactie();
    };
    InTransactie(werkstroomvelden::Module(), werk, herstel);
}

// basis_ tells what the user changed, while SchrijfTaakVelden compares the row with opgeslagen_. A
// rejected field ends up in basis_ with the stored value, so it is not offered again at the next
// store.
void TStatusObject::BergGewijzigdeVelden(int taak)
{
    const auto k = static_cast<std::size_t>(taak);
    THlvTaakRec& nu = taken_[k];
    THlvTaakRec& basis = basis_[k];
    std::vector<TTaakVeld> gewijzigd;
    for (TTaakVeld v : kPlanningVelden)
        if (!GelijkVeld(nu, basis, v))
            gewijzigd.push_back(v);
    if (gewijzigd.empty())
        return;
    // A task outside the workflow gets no row of its own.
    if (!SchrijfTaakVelden(taak, gewijzigd, false, nu.InWorkFlow, &nietBewaard_))
        return;
    // Reached only when the row was written. For a task without a row and outside the workflow,
    // basis_ keeps its old values and the change stays pending.
    for (TTaakVeld v : gewijzigd)
        KopieerVeld(basis, nu, v);
    basis.Nieuw = nu.Nieuw;
}

// Works from the database rather than from memory, so that flags and a status line other users
// stored meanwhile count. A task without a row counts as outside the workflow.
void TStatusObject::BergHuidigeTaakCodeUitOpgeslagen()
{
    std::int32_t statusID = 0;
    std::int32_t opgeslagenCode = 0;
    {
        THlvAdoQuery a(" SELECT ID,HuidigeStatusID,HuidigeTaakCode\r\n FROM HlvAangifte" +
                           SqlWhere(GelijkAan("ID", aangifte_.ID)) + VoorWijzigen(HuidigDialect()),
                       2);
        if (a.Eof())
            throw std::runtime_error("AangifteInfo met ID = " + Getal(aangifte_.ID) + " niet gevonden");
        statusID = GetIntVeld(a, "HuidigeStatusID");
        opgeslagenCode = GetIntVeld(a, "HuidigeTaakCode");
    }
    THlvStatusRegelRec regel;
    const bool statusregel = statusID != 0 && GetStatusregel(statusID, regel);
    std::array<bool, kAantalTaken> in{};
    {
        THlvAdoQuery t(" SELECT TaakCode,InWorkFlow\r\n FROM HlvTaken" +
                           SqlWhere(GelijkAan("AangifteID", aangifte_.ID)),
                       4);
        for (; !t.Eof(); t.Next()) {
            std::int32_t i = 0;
            if (TaakCode2TTaken(GetIntVeld(t, "TaakCode"), i))
                in[static_cast<std::size_t>(i)] = t.FieldByName("InWorkFlow").AsBoolean();
        }
    }
    const std::int32_t code = TaakCodeUitStatus(statusregel, regel.StatusCode, in);
    if (code != opgeslagenCode &&
        ExecSqlParams(" UPDATE HlvAangifte SET HuidigeTaakCode = ?" + SqlWhere(GelijkAan("ID", aangifte_.ID)),
                      {ado::Value(std::int64_t{code})}) < 0)
        GooiLaatsteFout();
    aangifte_.HuidigeTaakCode = code;
}

// ---- Planning month ----

std::string PlanMaand2Datum(std::int32_t planMaand, std::int32_t jaar)
{
    // A planning month that is not filled in (0) gives an empty text instead of a date.
    if (planMaand <= 0 || jaar <= 0)
        return {};
    std::int32_t maand = planMaand;
    // Months past 12 run into later years: month 15 of 2022 becomes month 3 of 2023.
    while (maand > 12) {
        maand -= 12;
        ++jaar;
    }
    int dag = MaandDagen[static_cast<std::size_t>(maand)];
    try {
        // A month end in the weekend moves back to Friday: Saturday 30 April 2022 gives 29042022
        // and Sunday 31 July 2022 gives 29072022.
        switch (DagVanDeWeek(CodeerDatum(jaar, maand, dag))) {
        case 1: // Sunday
            dag -= 2;
            break;
        case 7: // Saturday
            dag -= 1;
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // After the message the text is still built, with the day left where it was.
        FoutMelding(std::string("EncodeDate in PlanMaand2Datum: \r\n") + e.what());
    }
    return TweeCijfers(dag) + TweeCijfers(maand) + VierCijfers(jaar);
}

} // namespace halvorin

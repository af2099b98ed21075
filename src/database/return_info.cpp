/*
 * Stores and reads the workflow of a return: its own row, its status lines, its tasks and its data
 * requests. For each of these a Select function places a query on the row, a Lees function copies
 * it into a record, a Get function joins the two, and a Berg function updates the row or adds it.
 * AddStatusregel ties them together: it derives the task codes from the status code, stores the
 * line, and then writes the line's ID into the task and the return within one transaction. The
 * functions that write these rows open a transaction and demand the write right before they change
 * anything.
 */
#include "database/return_info.h"

#include "database/connection_messages.h"
#include "foundation/service_slots.h"

#include "database/code_table_fills.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "database/users.h"
#include "database/lookups.h"
#include "database/workflow_row_fields.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"

#include <stdexcept>
#include <vector>

namespace halvorin {

using namespace werkstroomvelden;

namespace {

// The customer lookup that SelectAangifteInfoOpFiNummer calls is held in a replaceable slot;
// InstalleerKlantOpFiNummer exchanges it.
HLV_INGANG(TKlantOpFiNummer, KlantOpFiNummer, ZoekKlantIDOpFiNummer);

std::string Getal(std::int64_t n)
{
    return std::to_string(n);
}

// Both bounds belong to the range. Periode 120 with bounds 0 and 99 gives the message "... Periode
// (120) ligt buiten het bereik 0..99".
void VereisBereik(std::int64_t waarde, std::int64_t van, std::int64_t tot, const std::string& wat)
{
    if (waarde < van || waarde > tot)
        throw std::out_of_range(wat + " (" + Getal(waarde) + ") ligt buiten het bereik " + Getal(van) + ".." +
                                Getal(tot));
}

// For these three values the sub-number must be 1 to 99 before SelectAangifteInfo will search; for
// the others it is not checked, though it remains part of the key.
bool IsSubnummerMiddel(std::int32_t belastingMiddel)
{
    return belastingMiddel == 2 || belastingMiddel == 3 || belastingMiddel == 5;
}

// These five columns together identify a return. The same condition serves the lookups and the
// choice between update and insert in BergAangifteInfo, so a change here alters both.
std::string SleutelConditie(std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                            std::int32_t belastingMiddel, std::int32_t subNummer)
{
    return SqlAnd({SqlEqInt("HlvAangifte.KlantID", klantID), SqlEqInt("HlvAangifte.Jaar", jaar),
                   SqlEqInt("HlvAangifte.Periode", periode), SqlEqInt("HlvAangifte.BelastingMiddel", belastingMiddel),
                   GelijkAan("HlvAangifte.SubNummer", subNummer)});
}

// The one value of a forward-only query, or nothing.
bool EersteWaarde(const std::string& sql, ado::Value& waarde)
{
    THlvAdoQuery q(sql, 4);
    if (q.Eof())
        return false;
    // Takes the first column by position, so callers need not agree on an alias. A row that holds
    // NULL still counts as found and gives true; only a result without rows gives false.
    waarde = q.FieldByName(q.Rijen()->Fields().front().name);
    return true;
}

std::string MaxSql(const std::string& tabel, const std::string& kolom, const std::string& voorwaarde)
{
    // MAX without grouping returns one row even when nothing meets the condition, and its value is
    // then NULL. Callers therefore can't read an empty table from a missing row.
    return " SELECT  MAX(" + kolom + ") as HoogsteWaarde\r\n FROM " + tabel + SqlWhere(voorwaarde);
}

void VereisTaakCode(std::int32_t taakCode, const std::string& routine)
{
    // Accepts 101 to 999. Code 100, which a return has before its first task, therefore gets no
    // task row through this path.
    if (taakCode <= 100 || taakCode > 999)
        throw std::runtime_error(routine + ": Taakcode = " + Getal(taakCode));
}

// Updates the columns of the return's task row through `zet`, or, when the return has no such row, inserts
// the task (in the workflow) with the record's values.
template <typename F>
void WerkTaakBij(std::int32_t aangifteID, std::int32_t taakCode, const std::string& kolommen, THlvTaakRec taak,
                 const std::string& routine, F&& zet)
{
    // Declared before the query, so it is destroyed after it, also when an exception leaves the
    // function.
    THlvTransactie transactie;
    EisAangifteInfoSchrijfRecht(aangifteID);
    // Only the key and the columns in `kolommen` are selected, so `zet` may write no others. The
    // remaining columns of an existing row, InWorkFlow among them, stay as they are.
    THlvAdoQuery q(" SELECT AangifteID,TaakCode," + kolommen + "\r\n FROM HlvTaken" +
                       SqlWhere(SqlAnd({GelijkAan("AangifteID", aangifteID), GelijkAan("TaakCode", taakCode)})),
                   0);
    if (!q.Eof()) {
        q.Edit();
        try {
            zet(q);
            q.Post();
        } catch (...) {
            // Drops the half-made edit before the error goes on to the caller.
            q.Cancel();
            throw;
        }
        return;
    }
    q.Close();
    // `taak` is the function's own copy, so filling in the key does not touch the caller's record.
    // The caller must have put in it the same values that `zet` writes, or a new row would differ
    // from an updated one.
    taak.AangifteID = aangifteID;
    taak.TaakCode = taakCode;
    taak.InWorkFlow = true;
    // InsertTaak reports a failure as false, with the reason in LaatsteFout. It is turned into an
    // exception here, so both branches fail in the same way.
    if (!InsertTaak(taak))
        throw std::runtime_error(routine + ": taak " + Getal(taakCode) + " van aangifte " + Getal(aangifteID) +
                                 " kon niet worden toegevoegd: " + Module().LaatsteFout);
}

} // namespace

TKlantOpFiNummer InstalleerKlantOpFiNummer(TKlantOpFiNummer zoek)
{
    // Hands back the previous lookup so the caller can restore it later. An empty function puts
    // the standard lookup back, so the slot is not left empty.
    TKlantOpFiNummer oud = std::move(KlantOpFiNummer());
    KlantOpFiNummer() = zoek ? std::move(zoek) : TKlantOpFiNummer(ZoekKlantIDOpFiNummer);
    return oud;
}

// ---- Return info ----

bool SelectAangifteInfo(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                        std::int32_t belastingMiddel, std::int32_t subNummer)
{
    // 0 means no customer and is answered before the range checks. The query is then left
    // untouched, so after false it may still stand on an earlier row.
    if (klantID == 0)
        return false;
    // 1981 to 2199 pass. A key outside the ranges is an error and throws; false is kept for a
    // valid key that has no row.
    if (jaar <= 1980 || jaar >= 2200)
        throw std::runtime_error("SelectAangifteInfo: Jaar (" + Getal(jaar) + ") onjuist");
    if (periode < 1 || periode > 99)
        throw std::runtime_error("SelectAangifteInfo: Periode onjuist");
    if (belastingMiddel < 1 || belastingMiddel > 13)
        throw std::runtime_error("SelectAangifteInfo: Belastingmiddel (" + Getal(belastingMiddel) + ") onjuist");
    if (IsSubnummerMiddel(belastingMiddel) && (subNummer < 1 || subNummer > 99))
        throw std::runtime_error("SelectAangifteInfo: Subnummer (" + Getal(subNummer) + ") Onjuist)");
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvAangifte" +
              SqlWhere(SleutelConditie(klantID, jaar, periode, belastingMiddel, subNummer)));
    return !q.Eof();
}

bool SelectAangifteInfoOpID(THlvAdoQuery& q, std::int32_t id)
{
    // A query already on this row is used as it stands, without reading it again, so its values
    // are those of the earlier read. The test on HuidigeTaakCode keeps out rows of other tables
    // that also have an ID, and narrower selections.
    if (q.Active() && !q.Eof() && q.HasField("ID") && q.AsInteger("ID") == id && q.HasField("HuidigeTaakCode"))
        return true;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvAangifte" + SqlWhere(GelijkAan("HlvAangifte.ID", id)));
    return !q.Eof();
}

bool SelectAangifteInfoOpFiNummer(THlvAdoQuery& q, const std::string& fiNummer, std::int32_t jaar,
                                  std::int32_t periode, std::int32_t belastingMiddel, std::int32_t subNummer)
{
    std::int32_t klantID = KlantOpFiNummer()(fiNummer, belastingMiddel, false);
    // The second lookup runs only when the first finds no customer. When both give 0,
    // SelectAangifteInfo answers false without a query.
    if (klantID == 0)
        klantID = KlantOpFiNummer()(fiNummer, belastingMiddel, true);
    return SelectAangifteInfo(q, klantID, jaar, periode, belastingMiddel, subNummer);
}

std::int32_t GetAangifteID(std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                           std::int32_t belastingMiddel, std::int32_t subNummer)
{
    THlvAdoQuery q(4);
    // 0 stands for no such return, but a key outside the ranges still throws.
    if (!SelectAangifteInfo(q, klantID, jaar, periode, belastingMiddel, subNummer))
        return 0;
    return GetIntVeld(q, "ID");
}

void LeesAangifteInfo(const THlvRijenSet& q, THlvAangifteInfoRec& rec)
{
    // The record is emptied first, so a record used for several rows keeps nothing of the previous
    // one.
    rec = THlvAangifteInfoRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Jaar = GetIntVeld(q, "Jaar");
    rec.Periode = GetIntVeld(q, "Periode");
    // The description is no column of the row but is looked up by its code. The cut counts bytes,
    // not characters.
    rec.PeriodeOmschrijving = GetPeriodeOmschrijving(rec.Periode).substr(0, 255);
    rec.BelastingMiddel = GetIntVeld(q, "BelastingMiddel");
    rec.SubNummer = GetIntVeld(q, "SubNummer");
    rec.HuidigeStatusID = GetIntVeld(q, "HuidigeStatusID");
    rec.HuidigeTaakCode = GetIntVeld(q, "HuidigeTaakCode");
    rec.DocumentID = GetIntVeld(q, "DocumentID");
}

bool GetAangifteInfo(std::int32_t id, THlvAangifteInfoRec& rec)
{
    THlvAdoQuery q(4);
    // On false the caller's record is left as it was.
    if (!SelectAangifteInfoOpID(q, id))
        return false;
    LeesAangifteInfo(q, rec);
    return true;
}

bool GetAangifteInfoBijSleutel(std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                               std::int32_t belastingMiddel, std::int32_t subNummer, THlvAangifteInfoRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectAangifteInfo(q, klantID, jaar, periode, belastingMiddel, subNummer))
        return false;
    LeesAangifteInfo(q, rec);
    return true;
}

bool InsertAangifteInfo(const THlvAangifteInfoRec& rec)
{
    THlvTransactie transactie;
    // The row does not exist yet, so the right is asked for the document it will name and not for
    // a return's ID.
    EisAangifteSchrijfRecht(rec.DocumentID);
    // Columns and values match by position, so both lists must change together. A DocumentID of 0
    // means no document and goes along as an empty value. No ranges are checked on this path.
    return SqlInsert("HlvAangifte",
                     {"KlantID", "Jaar", "Periode", "BelastingMiddel", "SubNummer", "HuidigeStatusID",
                      "HuidigeTaakCode", "DocumentID"},
                     {Getal(rec.KlantID), Getal(rec.Jaar), Getal(rec.Periode), Getal(rec.BelastingMiddel),
                      Getal(rec.SubNummer), Getal(rec.HuidigeStatusID), Getal(rec.HuidigeTaakCode),
                      rec.DocumentID == 0 ? std::string() : Getal(rec.DocumentID)});
}

// The record is changed as well as stored: task code, period, ID and Nieuw may differ afterwards,
// so callers should go on with the record as it comes back.
void BergAangifteInfo(THlvAangifteInfoRec& rec)
{
    if (rec.HuidigeTaakCode == 0)
        rec.HuidigeTaakCode = 100;
    if (rec.KlantID == 0)
        throw std::runtime_error("BergAangifteInfo: KlantID = 0");
    // The bounds that finally count are those of SelectAangifteInfo below, which start at 1 and
    // cover the year too.
    VereisBereik(rec.Periode, 0, 99, "BergAangifteInfo: Periode");
    VereisBereik(rec.BelastingMiddel, 0, 13, "BergAangifteInfo: Belastingmiddel");
    THlvTransactie transactie;
    THlvAdoQuery q(0);
    // Existing or new is decided by the five key values; the record's ID and the Nieuw it came
    // with play no part. A record whose year was changed therefore names another return.
    rec.Nieuw = !SelectAangifteInfo(q, rec.KlantID, rec.Jaar, rec.Periode, rec.BelastingMiddel, rec.SubNummer);
    // Both the return the row names now and the one it is to name.
    const std::int32_t huidig = rec.Nieuw ? 0 : GetIntVeld(q, "DocumentID");
    // A row that names document 5, saved with 8, needs the right for both. A new return without a
    // document compares 0 with 0 and takes the first branch.
    if (rec.DocumentID == huidig) {
        EisAangifteSchrijfRecht(huidig);
    } else {
        // Linked to another document: taken from the one it named (also one deleted), given to the new one.
        EisAangifteSchrijfRecht(huidig, true);
        EisAangifteSchrijfRecht(rec.DocumentID);
    }
    // May replace the period by 40, so it runs before the key columns are written, and the caller
    // gets that period back in the record.
    if (rec.Nieuw)
        ControleerPeriode(rec.Periode);
    OpenVoorBerg(rec.Nieuw, q, "HlvAangifte");
    try {
        // The key is written only for a new row; an existing row was found by these same values.
        if (rec.Nieuw) {
            ZetIntVeld(q, "KlantID", rec.KlantID);
            WijzigVeldInt(q, "Jaar", rec.Jaar);
            WijzigVeldInt(q, "Periode", rec.Periode);
            WijzigVeldInt(q, "BelastingMiddel", rec.BelastingMiddel);
            WijzigVeldInt(q, "SubNummer", rec.SubNummer);
        }
        WijzigVeldInt(q, "HuidigeStatusID", rec.HuidigeStatusID);
        WijzigVeldInt(q, "HuidigeTaakCode", rec.HuidigeTaakCode);
        ZetIntVeld(q, "DocumentID", rec.DocumentID);
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
    // Read after Post, so the caller of a new return learns the ID of its row.
    rec.ID = GetIntVeld(q, "ID");
    rec.Nieuw = false;
}

bool ControleerPeriode(std::int32_t& periode)
{
    // Captures `periode` by reference, and each call opens a fresh query, so the second call sees
    // the rows that VulPeriodeTabel added.
    const auto bestaat = [&] {
        THlvAdoQuery q(4);
        return SelectPeriode(q, periode);
    };
    if (bestaat())
        return true;
    VulPeriodeTabel();
    if (bestaat())
        return true;
    // Still unknown after filling the table: the caller's value itself is changed to 40, and false
    // tells that this happened.
    periode = 40;
    return false;
}

// ---- Status lines ----

void VolgendeTaak(std::int32_t& t, std::int32_t statusCode)
{
    // `t` holds the old task on entry and the new one on return. Some statuses depend on the old
    // task: 3000 keeps 300 but turns 500 into 200, while 4100 gives 400 whatever went before.
    switch (statusCode) {
    case 1000: case 2000: case 2050: case 2060: case 2100:
        t = 200;
        break;
    case 3000:
        t = t == 300 ? 300 : 200;
        break;
    case 3300:
        t = 300;
        break;
    case 4000:
        t = t == 400 ? 400 : 300;
        break;
    case 4100: case 4200:
        t = 400;
        break;
    case 5100: case 5150: case 5200: case 5300: case 5400:
        t = 500;
        break;
    case 6100: case 6150: case 6200: case 6300: case 6350: case 6400: case 6500: case 6600:
        t = 600;
        break;
    case 7000:
        t = t == 700 ? 700 : 600;
        break;
    case 7200: case 7300: case 7400:
        t = 700;
        break;
    case 8000:
        // Status 8000 leaves a return in 700 or 800 where it is; from any other task it goes to
        // 600.
        if (t != 700 && t != 800)
            t = 600;
        break;
    case 8200: case 8300: case 8400: case 8500:
        t = 800;
        break;
    default:
        // Other codes not listed leave the task unchanged, apart from the correction below.
        if (statusCode >= 9000 && statusCode <= 9790)
            t = 900;
        break;
    }
    // The result is never the start code or the finished code. An unlisted status leaves 100 as it
    // is, which becomes 200 here, and 999 becomes 600.
    if (t <= 100)
        t = 200;
    else if (t == 999)
        t = 600;
}

std::int32_t GetHuidgeTaakCode(std::int32_t aangifteID, std::int32_t statusCode)
{
    // 200 is the answer when the status code has no row in HlvStatusCode.
    std::int32_t r = 200;
    try {
        ado::Value taak;
        if (EersteWaarde(" SELECT TaakCode\r\n FROM HlvStatusCode" + SqlWhere(GelijkAan("Code", statusCode)), taak))
            r = static_cast<std::int32_t>(taak.AsInteger());
        // The order matters, as one step can lead into the next. With 400 from the table and
        // neither 400 nor 500 in the workflow, the result goes from 400 to 500 and then to 600.
        if (r == 400 && !IsTaakInWorkFlow(aangifteID, 400))
            r = 500;
        if (r == 500 && !IsTaakInWorkFlow(aangifteID, 500))
            r = 600;
    } catch (const std::exception& e) {
        // The code reached before the failure stays in r; a failed first query leaves it at 200.
        MeldDatabaseFout("GetHuidgeTaakCode", "Het ophalen van de huidige taak van de aangifte", e.what());
    }
    return r;
}

std::int32_t GetHuidigeTaakCodeVanAangifte(std::int32_t aangifteID)
{
    ado::Value taak;
    // A return that is not found answers 100, the same code BergAangifteInfo gives a return
    // without a task.
    if (!EersteWaarde(" SELECT HuidigeTaakCode\r\n FROM HlvAangifte" + SqlWhere(GelijkAan("ID", aangifteID)), taak))
        return 100;
    return static_cast<std::int32_t>(taak.AsInteger());
}

std::int32_t AddStatusregel(std::int32_t aangifteID, std::int32_t statusCode, const std::string& datum,
                            std::int32_t gebruikerID, const std::string& opmerking)
{
    if (aangifteID == 0)
        throw std::runtime_error("AddStatusregel: AangifteId is 0");
    THlvDataModule& m = Module();
    const std::string dag = datum.empty() ? VandaagTekst() : datum;
    if (gebruikerID == 0)
        gebruikerID = static_cast<std::int32_t>(m.HuidigeGebruiker.ID);
    const std::int32_t oud = GetHuidigeTaakCodeVanAangifte(aangifteID);
    // Checked before anything is written. 100 is allowed here although no task row may have it,
    // because VolgendeTaak lifts it to 200 or higher.
    if (oud < 100 || oud > 999)
        throw std::out_of_range("AddStatusregel: de huidige taakcode (" + Getal(oud) + ") van aangifte " +
                                Getal(aangifteID) + " ligt buiten het bereik 100..999");
    // Remembered now, because the return's row is given a new task code further on.
    const bool wasAfgerond = oud == 999;
    std::int32_t t = oud;
    VolgendeTaak(t, statusCode);
    // Two codes are worked out: t from the old task and the fixed rules, c from the code table and
    // the workflow. Old task 300 with status 4000 gives t = 300. If the table holds 400 and that
    // task is in the workflow, c = 400: task 300 gets the new line, task 400 gets status 0, and
    // the return moves to 400.
    std::int32_t c = GetHuidgeTaakCode(aangifteID, statusCode);
    if (c <= 100)
        c = t;

    THlvStatusRegelRec regel;
    regel.AangifteID = aangifteID;
    regel.StatusCode = statusCode;
    regel.Opmerking = opmerking.substr(0, 255);
    regel.Datum = dag;
    regel.GebruikerID = gebruikerID;
    regel.TaakCode = t;

    // Line, tasks and return are written together or not at all; otherwise a return could point to
    // a status its tasks do not know.
    m.BeginTransaction();
    try {
        EisAangifteInfoSchrijfRecht(aangifteID);
        // Must come first among the writes: it fills regel.ID, which the task and the return store
        // as their status.
        BergStatusregel(regel);
        const std::int32_t s = regel.ID;
        // A finished return that gets a new status is open again, so its task 999 loses the link
        // to a status line.
        if (wasAfgerond)
            TaakBijWerken(aangifteID, 999, 0);
        TaakBijWerken(aangifteID, t, s);
        if (c != t)
            TaakBijWerken(aangifteID, c, 0);
        AangifteInfoBijwerken(aangifteID, c, s);
    } catch (...) {
        m.RollbackTransaction();
        throw;
    }
    m.EndTransaction();
    return regel.ID;
}

bool SelectStatusregel(THlvAdoQuery& q, std::int32_t id, bool metVerwijderd)
{
    // A query already on this line is used again, but a line whose Flag is 0 counts only when the
    // caller wants deleted lines too. The Flag column must be present even then.
    if (q.Active() && !q.Eof() && q.HasField("ID") && q.HasField("Flag") && q.AsInteger("ID") == id &&
        (metVerwijderd || q.AsInteger("Flag") != 0))
        return true;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvStatusRegel" +
              SqlWhere(SqlAnd({GelijkAan("ID", id), metVerwijderd ? std::string() : GelijkAan("Flag", 1)})));
    return !q.Eof();
}

bool GetStatusregel(std::int32_t id, THlvStatusRegelRec& rec)
{
    if (id == 0)
        return false;
    THlvAdoQuery q(4);
    // Deleted lines are found as well, so a caller that wants only current ones must look
    // elsewhere.
    if (!SelectStatusregel(q, id, true))
        return false;
    LeesStatusregel(q, rec);
    return true;
}

void LeesStatusregel(const THlvRijenSet& q, THlvStatusRegelRec& rec)
{
    rec = THlvStatusRegelRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.AangifteID = GetIntVeld(q, "AangifteID");
    rec.Datum = GetDatumVeld(q, "Datum");
    rec.StatusCode = GetIntVeld(q, "StatusCode");
    // Looked up by code for each line read, so it shows the description as it is now and not as it
    // was when the line was stored.
    rec.StatusOmschrijving = GetStatusOmschrijving(rec.StatusCode).substr(0, 255);
    rec.GebruikerID = GetIntVeld(q, "GebruikerID");
    rec.Opmerking = GetTekst255(q, "Opmerking");
    rec.TaakCode = GetIntVeld(q, "TaakCode");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
}

void BergStatusregel(THlvStatusRegelRec& rec)
{
    THlvTransactie transactie;
    THlvAdoQuery q(0);
    // Deleted lines are searched too, and Flag is set to 1 below, so saving a deleted line brings
    // it back. An ID that no longer exists leads to a new line, and the record then gets that
    // line's ID.
    rec.Nieuw = !(rec.ID != 0 && SelectStatusregel(q, rec.ID, true));
    // When the line moves to another return, the right is needed for the return it leaves as well
    // as for the one it goes to.
    if (!rec.Nieuw && GetIntVeld(q, "AangifteID") != rec.AangifteID)
        EisAangifteInfoSchrijfRecht(GetIntVeld(q, "AangifteID"));
    EisAangifteInfoSchrijfRecht(rec.AangifteID);
    OpenVoorBerg(rec.Nieuw, q, "HlvStatusRegel");
    try {
        ZetIntVeld(q, "AangifteID", rec.AangifteID);
        ZetDatumVeld(q, "Datum", rec.Datum);
        WijzigVeldInt(q, "StatusCode", rec.StatusCode);
        WijzigVeldInt(q, "GebruikerID", rec.GebruikerID);
        WijzigVeldTekst(q, "Opmerking", rec.Opmerking);
        WijzigVeldInt(q, "Flag", 1);
        WijzigVeldInt(q, "TaakCode", rec.TaakCode);
        // The time of entry is written once; later changes to the line keep it.
        if (rec.Nieuw)
            q.SetField("DatumInvoer", ado::Value::DatumTijd(Nu()));
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
    // Read before Close, as the field comes from the open row.
    rec.ID = GetIntVeld(q, "ID");
    q.Close();
    rec.Nieuw = false;
}

std::int32_t ZoekStatusregelID(std::int32_t aangifteID, std::int32_t statusCode, const std::string& datum,
                               std::int32_t gebruikerID)
{
    ado::Value id;
    // All four values must match and the line must not be deleted. Where several lines match, the
    // order by ID decides which is given; 0 means none.
    if (!EersteWaarde(" SELECT ID\r\n FROM HlvStatusRegel" +
                          SqlWhere(SqlAnd({SqlEqInt("AangifteID", aangifteID), SqlEqInt("StatusCode", statusCode),
                                           SqlEqInt("GebruikerID", gebruikerID), SqlEqDatum("Datum", datum),
                                           GelijkAan("Flag", 1)})) +
                          SqlOrderBy("ID"),
                      id))
        return 0;
    return static_cast<std::int32_t>(id.AsInteger());
}

std::int32_t GetLaatsteStatusregelID(std::int32_t aangifteID)
{
    // Latest means the highest ID, so the order of entry counts and not the date: a line entered
    // last with an earlier date is still the one returned.
    return MaxWaarde("HlvStatusRegel", "ID", SqlAnd({GelijkAan("AangifteID", aangifteID), GelijkAan("Flag", 1)}));
}

std::int32_t GetHuidigeStatusCode(std::int32_t aangifteID)
{
    ado::Value code;
    // The inner join gives no row when the return is missing, when it names no existing line, or
    // when that line is deleted. All three answer 999.
    if (!EersteWaarde(" SELECT HlvStatusRegel.StatusCode\r\n FROM HlvAangifte INNER JOIN HlvStatusRegel ON "
                      "HlvStatusRegel.ID = HlvAangifte.HuidigeStatusID" +
                          SqlWhere(SqlAnd({GelijkAan("HlvAangifte.ID", aangifteID),
                                           GelijkAan("HlvStatusRegel.Flag", 1)})),
                      code))
        return 999;
    return static_cast<std::int32_t>(code.AsInteger());
}

void TaakBijWerken(std::int32_t aangifteID, std::int32_t taakCode, std::int32_t statusID)
{
    if (aangifteID == 0)
        throw std::runtime_error("TaakBijWerken: AangID = 0");
    VereisTaakCode(taakCode, "TaakBijWerken");
    THlvTaakRec taak;
    // The record serves the insert and the function below the update; both must carry the same
    // status, whichever WerkTaakBij uses.
    taak.StatusID = statusID;
    WerkTaakBij(aangifteID, taakCode, "StatusID", taak, "TaakBijWerken",
                [&](THlvAdoQuery& q) { ZetIntVeld(q, "StatusID", statusID); });
}

void AangifteInfoBijwerken(std::int32_t aangifteID, std::int32_t taakCode, std::int32_t statusID)
{
    if (aangifteID == 0)
        throw std::runtime_error("AangifteInfoBijwerken: aangID = 0");
    THlvTransactie transactie;
    EisAangifteInfoSchrijfRecht(aangifteID);
    THlvAdoQuery q(" SELECT ID,HuidigeStatusID,HuidigeTaakCode\r\n FROM HlvAangifte" +
                       SqlWhere(GelijkAan("ID", aangifteID)),
                   0);
    // A missing return is an error here, whereas a missing task is added by WerkTaakBij.
    if (q.Eof())
        throw std::runtime_error("AangifteInfo met ID = " + Getal(aangifteID) + " niet gevonden");
    q.Edit();
    try {
        q.SetField("HuidigeStatusID", ado::Value(std::int64_t{statusID}));
        q.SetField("HuidigeTaakCode", ado::Value(std::int64_t{taakCode}));
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
    q.Close();
}

// ---- Tasks ----

bool SelectTaak(THlvAdoQuery& q, std::int32_t aangifteID, std::int32_t taakCode)
{
    if (aangifteID == 0)
        return false;
    // Werklast tells a complete row from a narrow selection such as the one in WerkTaakBij, which
    // also has both key columns but lacks fields that LeesTaak needs.
    if (q.Active() && !q.Eof() && q.HasField("AangifteID") && q.HasField("TaakCode") && q.HasField("Werklast") &&
        q.AsInteger("AangifteID") == aangifteID && q.AsInteger("TaakCode") == taakCode)
        return true;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvTaken" + SqlWhere(SqlAnd({GelijkAan("HlvTaken.AangifteID", aangifteID),
                                                              GelijkAan("HlvTaken.TaakCode", taakCode)})));
    return !q.Eof();
}

bool GetTaak(std::int32_t aangifteID, std::int32_t taakCode, THlvTaakRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectTaak(q, aangifteID, taakCode))
        return false;
    LeesTaak(q, rec);
    return true;
}

bool BestaatTaak(std::int32_t aangifteID, std::int32_t taakCode)
{
    THlvAdoQuery q(4);
    return SelectTaak(q, aangifteID, taakCode);
}

void LeesTaak(const THlvRijenSet& q, THlvTaakRec& rec)
{
    rec = THlvTaakRec{};
    rec.Nieuw = false;
    rec.AangifteID = GetIntVeld(q, "AangifteID");
    rec.TaakCode = GetIntVeld(q, "TaakCode");
    // Comes from the table HlvTaakCode by the task's code, not from the task's row.
    rec.TaakOmschrijving = GetCodeOmschrijving(rec.TaakCode, "HlvTaakCode").substr(0, 255);
    rec.StatusID = GetIntVeld(q, "StatusID");
    rec.InWorkFlow = q.FieldByName("InWorkFlow").AsBoolean();
    rec.ToegewezenAanID = GetIntVeld(q, "ToegewezenAanID");
    rec.PlanningsDatum = GetDatumVeld(q, "PlanningsDatum");
    rec.Werklast = GetIntVeld(q, "Werklast");
}

bool IsTaakInWorkFlow(std::int32_t aangifteID, std::int32_t taakCode)
{
    ado::Value in;
    // A task without a row counts as not in the workflow, which is what lets GetHuidgeTaakCode
    // skip it.
    if (!EersteWaarde(" SELECT InWorkFlow\r\n FROM HlvTaken" +
                          SqlWhere(SqlAnd({GelijkAan("AangifteID", aangifteID), GelijkAan("TaakCode", taakCode)})),
                      in))
        return false;
    return in.AsBoolean();
}

void BergTaak(THlvTaakRec& rec)
{
    if (rec.AangifteID == 0)
        throw std::runtime_error("AangifteID = 0");
    if (rec.TaakCode == 0)
        throw std::runtime_error("Taakcode = 0");
    THlvTransactie transactie;
    EisAangifteInfoSchrijfRecht(rec.AangifteID);
    THlvAdoQuery q(0);
    // Looks first, because an existing task takes the edit path, which writes every column except
    // the key.
    bool bestaat = SelectTaak(q, rec.AangifteID, rec.TaakCode);
    if (!bestaat) {
        q.Close();
        // Inserted only while still missing: a row another program inserted since is updated as found.
        const std::int64_t ingevoegd = InsertTaakAlsAfwezig(rec);
        // Below 0 the statement failed, 0 means the row was there already, and 1 means this call
        // added it.
        if (ingevoegd < 0)
            throw std::runtime_error("BergTaak: taak " + Getal(rec.TaakCode) + " van aangifte " +
                                     Getal(rec.AangifteID) + " kon niet worden opgeslagen: " + Module().LaatsteFout);
        // Only a 0 leads to a second search and then the update. After a successful insert the row
        // already holds the record's values, so nothing more is written.
        bestaat = ingevoegd == 0 && SelectTaak(q, rec.AangifteID, rec.TaakCode);
    }
    if (bestaat) {
        q.Edit();
        try {
            ZetIntVeld(q, "StatusID", rec.StatusID);
            ZetIntVeld(q, "ToegewezenAanID", rec.ToegewezenAanID);
            WijzigVeldBool(q, "InWorkFlow", rec.InWorkFlow);
            WijzigVeldInt(q, "Werklast", rec.Werklast);
            ZetDatumVeld(q, "PlanningsDatum", rec.PlanningsDatum);
            q.Post();
        } catch (...) {
            q.Cancel();
            throw;
        }
    }
    rec.Nieuw = false;
}

namespace {

// The order is tied to TaakWaarden, which fills the values by position; a column added here needs
// its value at the same place there.
const std::vector<std::string> kTaakKolommen{"AangifteID", "TaakCode", "StatusID", "ToegewezenAanID",
                                             "InWorkFlow", "Werklast",   "PlanningsDatum"};

std::vector<std::string> TaakWaarden(const THlvTaakRec& rec)
{
    // 0 becomes an empty text, which stands for no value. InsertTaakAlsAfwezig leaves such a
    // column out of the statement, so a Werklast of 0 gets whatever the table gives by default.
    const auto leegBijNul = [](std::int32_t n) { return n == 0 ? std::string() : Getal(n); };
    return {leegBijNul(rec.AangifteID),      leegBijNul(rec.TaakCode),   leegBijNul(rec.StatusID),
            leegBijNul(rec.ToegewezenAanID), SqlBoolean(rec.InWorkFlow), leegBijNul(rec.Werklast),
            SqlDatumTijdTekst(rec.PlanningsDatum)};
}

} // namespace

bool InsertTaak(const THlvTaakRec& rec)
{
    THlvTransactie transactie;
    EisAangifteInfoSchrijfRecht(rec.AangifteID);
    // Inserts without looking for an existing task; InsertTaakAlsAfwezig is the variant for when
    // another program may have added it.
    return SqlInsert("HlvTaken", kTaakKolommen, TaakWaarden(rec));
}

std::int64_t InsertTaakAlsAfwezig(const THlvTaakRec& rec)
{
    // These two checks also keep the column list filled: both keys are then present, so the
    // substr(1) below has a first comma to drop. On an empty string it would throw.
    if (rec.AangifteID == 0)
        throw std::runtime_error("AangifteID = 0");
    if (rec.TaakCode == 0)
        throw std::runtime_error("Taakcode = 0");
    THlvTransactie transactie;
    EisAangifteInfoSchrijfRecht(rec.AangifteID);
    const std::vector<std::string> waarden = TaakWaarden(rec);
    std::string k, w;
    for (std::size_t i = 0; i < waarden.size(); ++i) {
        if (waarden[i].empty())
            continue;
        // Each entry brings its own comma in front, so skipped columns leave no gap. For return 7
        // and task 300, w begins as ",7,300" and goes into the statement as "7,300".
        k += "," + kTaakKolommen[i];
        w += "," + waarden[i];
    }
    // The clause for an existing row depends on the database, so it is asked for the current
    // dialect. The result is the number of rows added, or -1 on failure.
    return ExecSqlAantal(" INSERT INTO HlvTaken (" + k.substr(1) + ") VALUES (" + w.substr(1) + ")" +
                         AlleenAlsAfwezig(HuidigDialect()));
}

void BijwerkenPlanning(std::int32_t aangifteID, std::int32_t taakCode, double planningsDatum,
                       std::int32_t toegewezenAanID)
{
    if (aangifteID == 0)
        throw std::runtime_error("BijwerkenPlanning: AangID = 0");
    VereisTaakCode(taakCode, "BijwerkenPlanning");
    THlvTaakRec taak;
    taak.ToegewezenAanID = toegewezenAanID;
    // A date of 0 means no planning. The record for a new task takes the date as text, the update
    // below takes the number.
    taak.PlanningsDatum = planningsDatum == 0 ? std::string() : DatumNaarTekst(planningsDatum);
    WerkTaakBij(aangifteID, taakCode, "PlanningsDatum,ToegewezenAanID", taak, "BijwerkenPlanning",
                [&](THlvAdoQuery& q) {
                    // Both columns are written each time, so a caller that changes only the date
                    // must pass the present user along or it is overwritten.
                    ZetDatumTijdVeld(q, "PlanningsDatum", planningsDatum);
                    ZetIntVeld(q, "ToegewezenAanID", toegewezenAanID);
                });
}

// ---- Data requests ----

bool SelectOpvraag(THlvAdoQuery& q, std::int32_t id)
{
    // Queries again on each call, unlike the selections of returns, tasks and status lines, so the
    // row is read afresh.
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvOpvraag" + SqlWhere(GelijkAan("ID", id)));
    return !q.Eof();
}

bool GetOpvraag(std::int32_t id, THlvOpvraagRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectOpvraag(q, id))
        return false;
    LeesOpvraag(q, rec);
    return true;
}

void LeesOpvraag(const THlvRijenSet& q, THlvOpvraagRec& rec)
{
    rec = THlvOpvraagRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.AangifteID = GetIntVeld(q, "AangifteID");
    rec.GebruikerID = GetIntVeld(q, "GebruikerID");
    rec.OpvraagStatus = GetIntVeld(q, "OpvraagStatus");
    rec.OpvragenBij = GetTekst255(q, "OpvragenBij");
    rec.GegKlantGevr = GetDatumVeld(q, "GegKlantGevr");
    rec.GegKlantOntv = GetDatumVeld(q, "GegKlantOntv");
    rec.DatumDeadline = GetDatumVeld(q, "DatumDeadline");
    rec.TaakCode = GetIntVeld(q, "TaakCode");
    rec.OpvraagOmschr = GetTekst255(q, "OpvraagOmschr");
    rec.Samenvatting = GetTekst255(q, "Samenvatting");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

void BergOpvraag(THlvOpvraagRec& rec)
{
    THlvTransactie transactie;
    EisAangifteInfoSchrijfRecht(rec.AangifteID);
    THlvAdoQuery q(0);
    // A request whose ID is 0 or no longer exists is stored as a new one and gets a new ID in the
    // record.
    rec.Nieuw = !(rec.ID != 0 && SelectOpvraag(q, rec.ID));
    OpenVoorBerg(rec.Nieuw, q, "HlvOpvraag");
    try {
        ZetIntVeld(q, "AangifteID", rec.AangifteID);
        WijzigVeldInt(q, "OpvraagStatus", rec.OpvraagStatus);
        WijzigVeldTekst(q, "OpvragenBij", rec.OpvragenBij);
        ZetDatumVeld(q, "GegKlantGevr", rec.GegKlantGevr);
        ZetDatumVeld(q, "GegKlantOntv", rec.GegKlantOntv);
        WijzigVeldTekst(q, "OpvraagOmschr", rec.OpvraagOmschr);
        WijzigVeldTekst(q, "Samenvatting", rec.Samenvatting);
        WijzigVeldInt(q, "TaakCode", rec.TaakCode);
        ZetDatumVeld(q, "DatumDeadline", rec.DatumDeadline);
        ZetIntVeld(q, "GebruikerID", rec.GebruikerID);
        // Stands after the other fields because the flag is to be read once they are written.
        // While it is off, the stored time of change and the one in the record stay as they were.
        if (Module().RecordGewijzigd) {
            rec.DatumMutatie = Nu();
            q.SetField("DatumMutatie", ado::Value::DatumTijd(rec.DatumMutatie));
        }
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
    rec.ID = GetIntVeld(q, "ID");
    rec.Nieuw = false;
}

// ---- Maximum lookups ----

std::int32_t MaxWaarde(const std::string& tabel, const std::string& kolom, const std::string& voorwaarde)
{
    ado::Value v;
    // Table, column and condition go into the statement as text, so they must come from the code.
    // The result is cut to 32 bits, which suits the IDs this is used for here.
    if (!EersteWaarde(MaxSql(tabel, kolom, voorwaarde), v))
        return 0;
    return static_cast<std::int32_t>(v.AsInteger());
}

double MaxDatumTijd(const std::string& tabel, const std::string& kolom, const std::string& voorwaarde)
{
    ado::Value v;
    // The test on NULL is needed because MAX gives a row even when nothing matches. 0 therefore
    // means that no date was found.
    if (!EersteWaarde(MaxSql(tabel, kolom, voorwaarde), v) || v.IsNull())
        return 0;
    return v.AsDateTime();
}

} // namespace halvorin

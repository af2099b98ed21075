/*
 * Reads and stores tax assessments, the electronic copies they may come from, and the
 * authorisation state of a client per year and tax. Select methods put a query on a row, Lees
 * methods copy that row into a record, Get methods do both, and the storing methods select again
 * to choose between a new row and an edit. Reading can also write: LeesAanslag may merge old rows
 * and store the result through BergAanslag. The repair routine brings assessments into line with
 * their copies in bulk.
 */
#include "database/assessments.h"

#include "database/clients.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/document_links.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/str_types.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

// A statement with bound values; a failure raises with the engine's text.
void Voer(const std::string& sql, const std::vector<ado::Value>& waarden)
{
    // Only a negative answer is a failure; a statement that touches no row passes.
    if (ExecSqlParams(sql, waarden) < 0)
        GooiLaatsteFout();
}

const char* const kAanslagSql = " SELECT *\r\n FROM HlvAanslagen";

std::string LiveConditie()
{
    // A row with NULL in Flag counts as live, just like one with 1.
    return SqlOr({"Flag IS NULL ", SqlEqInt("Flag", 1)});
}

long double GeldOfGeheel(const THlvRijenSet& q, const std::string& geld, const std::string& geheel)
{
    // Only NULL falls back on the whole-euro column. A stored 0 is a real amount and is returned
    // as 0, whatever the other column holds.
    const ado::Value& v = q.FieldByName(geld);
    return v.IsNull() ? static_cast<long double>(GetIntVeld(q, geheel)) : v.AsFloat();
}

// One amount into its whole-euro column and its money column of four decimals.
void SchrijfBedrag(THlvRijenSet& q, const std::string& geheelKolom, const std::string& geldKolom,
                   std::int32_t geheel, long double exact)
{
    // An exact amount of practically zero means that only the whole amount was filled in, so that
    // one goes into both columns: geheel 1250 with exact 0 stores 1250 twice. Without this step
    // the whole amount would be overwritten with 0.
    if (std::fabs(exact) < 1e-8L) {
        q.SetField(geheelKolom, ado::Value(geheel));
        q.SetField(geldKolom, ado::Value(static_cast<long double>(geheel)));
        return;
    }
    // From here the exact amount wins and geheel is ignored. An amount of 2.5 stores 2 in the
    // whole column, as halves go to the even neighbour, and 2.5 in the money column. An amount
    // outside these bounds does not fit the whole column, which then keeps what it had.
    if (exact > -2147483647.0L && exact < 2147483647.0L)
        q.SetField(geheelKolom, ado::Value(static_cast<std::int64_t>(RoundHalfEven(exact))));
    q.SetField(geldKolom, ado::Value(RoundHalfEven(exact * 10000.0L) / 10000.0L));
}

// The old computed income-tax assessment of 2003 was kept in four rows (kinds 110, 120, 130 and 160); the first
// reading of its kind-110 row takes the others into it and deletes them.
void VoegAanslagen2003Samen(THlvAanslagRec& rec)
{
    if (rec.BelastingSoort != 110 || rec.Jaar != 2003 || !GelijkZonderHoofdletters(rec.AanslagCode, "CALC"))
        return;
    // Lives until the end of the method, so it spans the changes to the old rows as well as the
    // storing of the merged one.
    THlvTransactie transactie;
    // Takes the amounts of one old row into the given fields and retires that row. When the row is
    // missing, the fields keep the values they had.
    const auto neem = [&](std::int32_t soort, std::int32_t& belastbaar, std::int32_t& belasting) {
        THlvAdoQuery q(0);
        if (!SelectAanslagBijSoort(q, rec.KlantID, rec.Jaar, soort, "CALC"))
            return;
        // The -1 in geen switches this off for kind 160, of which only Belasting is taken over, as
        // the tax credits.
        if (belastbaar >= 0)
            belastbaar = GetIntVeld(q, "BelastbaarBedrag");
        belasting = GetIntVeld(q, "Belasting");
        q.Edit();
        // The old row stays in the table with Flag 0, and LiveConditie no longer finds it.
        SchrijfEnPost(q, [&] { q.SetField("Flag", ado::Value(0)); });
    };
    neem(120, rec.Belastbaar2, rec.Belasting2);
    neem(130, rec.Belastbaar3, rec.Belasting3);
    std::int32_t geen = -1;
    neem(160, geen, rec.HeffingsKortingen);
    // The merged row is stored with Flag 1. It was the NULL in that column that made LeesAanslag
    // call this method, so the merge does not run again for this row.
    rec.Flag = 1;
    BergAanslag(rec);
}

} // namespace

// ---- Assessments ----

bool SelectAanslag(THlvAdoQuery& q, std::int32_t id, bool alleRijen)
{
    if (id == 0)
        return false;
    // A query that already stands on this row is used as it is, without reading again; the caller
    // then sees the values of the earlier reading.
    if (!(q.Active() && !q.Eof() && q.HasField("ID") && q.AsInteger("ID") == id)) {
        q.Close();
        q.OpenSQL(kAanslagSql + SqlWhere(SqlSleutel("ID", id)));
    }
    if (q.Eof())
        return false;
    // A row with Flag 0 is hidden unless alleRijen is set, while NULL counts as live. When the
    // answer is false for such a row, q still stands on it, so the return value must be tested
    // before q is used.
    const ado::Value& flag = q.FieldByName("Flag");
    return alleRijen || flag.IsNull() || flag.AsInteger() != 0;
}

bool BestaatAanslag(std::int32_t id, bool alleRijen)
{
    THlvAdoQuery q(4);
    return SelectAanslag(q, id, alleRijen);
}

bool SelectAanslagBijSoort(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t belastingSoort,
                           const std::string& aanslagCode)
{
    // Saves a query when q already stands on the wanted row. The test asks for Flag 1 exactly, so
    // a row with NULL there is looked up again.
    if (q.Active() && !q.Eof() && q.HasField("KlantID") && GetIntVeld(q, "KlantID") == klantID &&
        GetIntVeld(q, "Jaar") == jaar && GetIntVeld(q, "BelastingSoort") == belastingSoort &&
        GelijkZonderHoofdletters(q.AsString("AanslagCode"), aanslagCode) && q.AsInteger("Flag") == 1)
        return true;
    std::vector<ado::Value> p;
    q.Close();
    // More than one live row can match; the descending date puts the newest first, and that is the
    // row the callers read.
    q.OpenSQL(kAanslagSql +
                  SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("Jaar", jaar),
                                   SqlEqInt("BelastingSoort", belastingSoort),
                                   SqlEqStrParam("AanslagCode", aanslagCode, p), LiveConditie()})) +
                  "\r\n ORDER BY Datum DESC",
              p);
    return !q.Eof();
}

bool SelectAanslagBijEka(THlvAdoQuery& q, std::int32_t ekaID)
{
    if (ekaID == 0)
        return false;
    q.Close();
    // Flag must be exactly 1 here: unlike in SelectAanslagBijSoort, a row with NULL is not found.
    q.OpenSQL(kAanslagSql + SqlWhere(SqlAnd({SqlEqInt("EkaID", ekaID), SqlEqInt("Flag", 1)})));
    return !q.Eof();
}

bool GetAanslag(std::int32_t id, THlvAanslagRec& rec)
{
    THlvAdoQuery q(4);
    // Deleted rows are delivered too; the caller can tell them by rec.Flag.
    if (!SelectAanslag(q, id, true))
        return false;
    LeesAanslag(q, rec);
    return true;
}

bool GetAanslagBijEka(std::int32_t ekaID, THlvAanslagRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectAanslagBijEka(q, ekaID))
        return false;
    LeesAanslag(q, rec);
    return true;
}

bool GetAanslagBijSoort(std::int32_t klantID, std::int32_t jaar, std::int32_t belastingSoort,
                        const std::string& aanslagCode, THlvAanslagRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectAanslagBijSoort(q, klantID, jaar, belastingSoort, aanslagCode))
        return false;
    LeesAanslag(q, rec);
    return true;
}

bool GetCalcAanslag(std::int32_t klantID, std::int32_t jaar, std::int16_t belastingSoort, THlvAanslagRec& rec)
{
    // Emptied first, so that a missing computed assessment leaves a blank record and not the
    // amounts of an earlier client or year. The other Get methods for assessments leave the record
    // alone when they find nothing.
    rec = THlvAanslagRec{};
    rec.Nieuw = false;
    return GetAanslagBijSoort(klantID, jaar, belastingSoort, "CALC", rec);
}

std::int32_t GetEkaIDVanAanslag(std::int32_t id)
{
    // Without an ID the lookup would answer for an arbitrary row.
    if (id == 0)
        return 0;
    THlvAdoQuery q(" SELECT EkaID\r\n FROM HlvAanslagen" + SqlWhere(SqlSleutel("ID", id)), 4);
    return q.Eof() ? 0 : GetIntVeld(q, "EkaID");
}

void LeesAanslag(const THlvRijenSet& q, THlvAanslagRec& rec)
{
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Jaar = GetIntVeld(q, "Jaar");
    rec.BelastingSoort = GetIntVeld(q, "BelastingSoort");
    rec.AanslagCode = GetTekst255(q, "AanslagCode");
    rec.Omschrijving = GetTekst255(q, "Omschrijving");
    rec.BelastbaarBedrag = GetIntVeld(q, "BelastbaarBedrag");
    rec.Belasting = GetIntVeld(q, "Belasting");
    rec.Datum = GetDatumTijd(q, "Datum");
    rec.EkaID = GetIntVeld(q, "EkaID");
    rec.Aanslagnummer = GetTekst255(q, "Aanslagnummer");
    rec.Belastbaar2 = GetIntVeld(q, "Belastbaar2");
    rec.Belasting2 = GetIntVeld(q, "Belasting2");
    rec.Belastbaar3 = GetIntVeld(q, "Belastbaar3");
    rec.Belasting3 = GetIntVeld(q, "Belasting3");
    rec.HeffingsKortingen = GetIntVeld(q, "HeffingsKortingen");
    rec.HeffingsRente = GetIntVeld(q, "HeffingsRente");
    rec.Tariefaanpassing = GetIntVeld(q, "Tariefaanpassing");
    rec.AftrekEldersBlst = GetIntVeld(q, "AftrekEldersBlst");
    rec.Boetes = GetIntVeld(q, "Boetes");
    rec.Betaald = GetIntVeld(q, "Betaald");
    rec.WijktAf = GetIntVeld(q, "WijktAf");
    rec.Toelichting = GetTekst255(q, "Toelichting");
    rec.AangifteID = GetIntVeld(q, "AangifteID");
    rec.BelastbaarBedragExt = GeldOfGeheel(q, "BelastbaarBedragExt", "BelastbaarBedrag");
    rec.BelastingExt = GeldOfGeheel(q, "BelastingExt", "Belasting");
    // Must come after all other fields: the merge tests kind, year and code in the record and then
    // stores the whole record, so a field read later would be written back without its value.
    if (q.FieldByName("Flag").IsNull()) {
        rec.Flag = 1;
        VoegAanslagen2003Samen(rec);
    } else {
        rec.Flag = GetIntVeld(q, "Flag");
    }
}

void BergAanslag(THlvAanslagRec& rec)
{
    // Kinds up to and including 99, and so also a kind left at 0, are refused before a query is
    // opened.
    if (rec.BelastingSoort <= 99)
        throw std::runtime_error("BergAanslag: belastingsoort niet opgegeven");
    THlvAdoQuery q(0);
    // Deleted rows must count here. Otherwise the ID of a row with Flag 0 would seem unknown, and
    // storing it would add a second row.
    rec.Nieuw = !SelectAanslag(q, rec.ID, true);
    OpenVoorBerg(rec.Nieuw, q, "HlvAanslagen");
    SchrijfEnPost(q, [&] {
        ZetIntVeld(q, "KlantID", rec.KlantID);
        ZetIntVeld(q, "EkaID", rec.EkaID);
        q.SetField("Datum", rec.Datum == 0 ? ado::Value::Null() : ado::Value::DatumTijd(rec.Datum));
        q.SetField("Jaar", ado::Value(rec.Jaar));
        q.SetField("BelastingSoort", ado::Value(rec.BelastingSoort));
        q.SetField("AanslagCode", ado::Value(rec.AanslagCode));
        q.SetField("Omschrijving", ado::Value(rec.Omschrijving));
        ZetIntVeld(q, "AangifteID", rec.AangifteID);
        SchrijfBedrag(q, "BelastbaarBedrag", "BelastbaarBedragExt", rec.BelastbaarBedrag, rec.BelastbaarBedragExt);
        SchrijfBedrag(q, "Belasting", "BelastingExt", rec.Belasting, rec.BelastingExt);
        // The stored form goes into the row only. The record keeps its own number, which the test
        // for deletion below reads.
        q.SetField("Aanslagnummer", ado::Value(AanslagnummerOpgeslagen(rec.Aanslagnummer)));
        q.SetField("Belastbaar2", ado::Value(rec.Belastbaar2));
        q.SetField("Belasting2", ado::Value(rec.Belasting2));
        q.SetField("Belastbaar3", ado::Value(rec.Belastbaar3));
        q.SetField("Belasting3", ado::Value(rec.Belasting3));
        q.SetField("HeffingsKortingen", ado::Value(rec.HeffingsKortingen));
        q.SetField("HeffingsRente", ado::Value(rec.HeffingsRente));
        q.SetField("Tariefaanpassing", ado::Value(rec.Tariefaanpassing));
        q.SetField("AftrekEldersBlst", ado::Value(rec.AftrekEldersBlst));
        q.SetField("Boetes", ado::Value(rec.Boetes));
        q.SetField("Betaald", ado::Value(rec.Betaald));
        // Deleting takes both signs: Flag 0 and the number "DELETED", in capitals or not. A record
        // with Flag 0 and any other number is stored with Flag 1 and so becomes live again.
        const bool verwijderd = rec.Flag == 0 && GelijkZonderHoofdletters(rec.Aanslagnummer, "DELETED");
        q.SetField("Flag", ado::Value(verwijderd ? 0 : 1));
        q.SetField("WijktAf", ado::Value(rec.WijktAf));
        q.SetField("Toelichting", ado::Value(rec.Toelichting));
        ZetStempels(q, rec.Nieuw);
    });
    // The query still stands on the row just posted, which gives a new assessment its ID.
    rec.ID = GetIntVeld(q, "ID");
    rec.Nieuw = false;
}

void VulAanslagBedragenExt()
{
    // Only money columns that are still NULL are filled, so amounts with decimals are kept and a
    // second run changes nothing. The result equals what GeldOfGeheel answers for such rows while
    // reading.
    THlvDataModule& m = HuidigeModule();
    m.ExecSqlCmd(" UPDATE HlvAanslagen SET BelastbaarBedragExt = BelastbaarBedrag" +
                     SqlWhere(SqlAnd({"BelastbaarBedragExt IS NULL ", "BelastbaarBedrag IS NOT NULL "})),
                 true);
    m.ExecSqlCmd(" UPDATE HlvAanslagen SET BelastingExt = Belasting" +
                     SqlWhere(SqlAnd({"BelastingExt IS NULL ", "Belasting IS NOT NULL "})),
                 true);
}

void repareerAanslagen()
{
    // A failure in one step skips the steps after it and is reported below; it does not reach the
    // caller.
    try {
        // Kind and status of an assessment made from an electronic copy follow the copy. The rows are read
        // first and changed one by one by their ID.
        const std::string sql =
            " SELECT HlvAanslagen.ID,HlvEKA.Aanslagsoort,HlvEKA.Status\r\n FROM " +
            SqlJoin("HlvAanslagen", 0, "HlvEKA", "HlvAanslagen.EkaID = HlvEKA.ID") +
            SqlWhere(SqlOr({SqlNeStr("HlvAanslagen.AanslagCode", "HlvEKA.Aanslagsoort", false),
                            SqlNeStr("HlvAanslagen.WijktAf", "HlvEKA.Status", false)}));
        THlvDataSet rijen(2, sql);
        for (; !rijen.Eof(); rijen.Next())
            Voer(" UPDATE HlvAanslagen SET AanslagCode = ?, WijktAf = ?" + SqlWhere("ID = ?"),
                 {rijen.FieldByName("Aanslagsoort"), rijen.FieldByName("Status"),
                           rijen.FieldByName("ID")});
        // Neither engine takes a table name before the column in the SET list.
        SqlUpdate("HlvAanslagen", "BelastingSoort = 180",
                  SqlAnd({SqlEqInt("BelastingSoort", 150), "Jaar >= 2006"}));
        // The update before this one goes by kind 150 and the year; this one goes by the copy.
        // Code "ZO" gives kind 180, whatever the year or the earlier kind.
        SqlUpdateJoin("HlvAanslagen", "HlvAanslagen INNER JOIN HlvEKA", "HlvAanslagen.EkaID = HlvEKA.ID",
                      "BelastingSoort = 180", SqlEqStr("HlvEKA.BelastingCode", "ZO", true), true);
        VulAanslagBedragenExt();
    } catch (const std::exception& e) {
        MeldDatabaseFout("repareerAanslagen", "Het herstellen van de aanslagen", e.what());
    }
}

// ---- Electronic copies ----

bool SelectEKA(THlvAdoQuery& q, std::int32_t id, bool alleRijen)
{
    if (id == 0)
        return false;
    // Unlike SelectAanslag, this reads afresh on every call, even when q already stands on the
    // copy.
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvEKA" + SqlWhere(SqlAnd({SqlSleutel("ID", id), alleRijen ? "" : SqlEqInt("Flag", 1)})));
    return !q.Eof();
}

bool GetEKA(std::int32_t id, THlvEKARec& rec, TMemoryStream* stream)
{
    THlvAdoQuery q(4);
    if (!SelectEKA(q, id, true))
        return false;
    // The document is opened only when the caller passes a stream. In that case a document that
    // cannot be opened raises, whereas a missing copy merely answers false.
    if (stream)
        LeesEKAMetDocument(q, rec, *stream);
    else
        LeesEKA(q, rec);
    return true;
}

void LeesEKA(const THlvRijenSet& q, THlvEKARec& rec)
{
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Bestelnummer = GetIntVeld(q, "Bestelnummer");
    rec.BelastingSoort = GetIntVeld(q, "BelastingSoort");
    rec.Aanslagsoort = GetTekst255(q, "Aanslagsoort");
    rec.BelastingCode = GetTekst255(q, "BelastingCode");
    rec.Aanslagnummer = GetTekst255(q, "Aanslagnummer");
    rec.Belastingjaar = GetIntVeld(q, "Belastingjaar");
    rec.Dagtekening = GetDatumTijd(q, "Dagtekening");
    rec.Aanslagperiode = GetTekst255(q, "Aanslagperiode");
    rec.Inspectiecode = GetIntVeld(q, "Inspectiecode");
    rec.FiNummer = GetTekst255(q, "FiNummer");
    rec.BECONnr = GetTekst255(q, "BECONnr");
    rec.TeamDossierNr = GetTekst255(q, "TeamDossierNr");
    rec.Gelezen = q.FieldByName("Gelezen").AsBoolean();
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.Status = GetIntVeld(q, "Status");
    rec.Trefnaam = GetTekst255(q, "Trefnaam");
    // Kept as the text in the row, while Dagtekening and DatumInvoer are converted to dates.
    rec.UitersteBetDtm = GetTekst255(q, "UitersteBetDtm");
    rec.IsSBA = q.FieldByName("IsSBA").AsBoolean();
    rec.BerichtSoort = GetIntVeld(q, "BerichtSoort");
    rec.VolgNummer = GetIntVeld(q, "VolgNummer");
    rec.Periode = GetIntVeld(q, "Periode");
    rec.OntvangstInfoID = GetIntVeld(q, "OntvangstInfoID");
}

void LeesEKAMetDocument(const THlvRijenSet& q, THlvEKARec& rec, TMemoryStream& stream)
{
    LeesEKA(q, rec);
    std::string melding;
    HlvDocumentenRec document;
    // The record is already filled when this fails, so a caller that catches the exception still
    // has the copy's data.
    if (!OpenDocumentInStream(GetIntVeld(q, "DocumentID"), stream, false, melding, false, document))
        throw std::runtime_error(melding);
}

bool IsEkaOntvanger(const std::string& fiNummer)
{
    // Without a number the lookup would answer for any receiver.
    if (fiNummer.empty())
        return false;
    std::vector<ado::Value> p;
    THlvAdoQuery q(" SELECT FiNummer\r\n FROM HlvEkaStatus" +
                       SqlWhere(SqlAnd({SqlEqStrParam("FiNummer", fiNummer, p), SqlEqBool("OntvangtEKA", true),
                                        SqlEqInt("Flag", 1)})),
                   4, p);
    return !q.Eof();
}

// ---- Authorisation state ----

bool SelectSBAstatus(THlvAdoQuery& q, const std::string& belastingNummer, const std::string& sbaDienst)
{
    // An empty key raises here instead of answering false; GetSBAstatus tests for that beforehand.
    if (sbaDienst.empty())
        throw std::runtime_error("SelectSBAstatus: SBAsoort ontbreekt");
    // Brings the number into the form in which bergSBAstatus stores it, so that another notation
    // of the same number finds the same row.
    const std::string nummer = FiscaalNummerNegenCijfers(belastingNummer);
    if (nummer.empty())
        throw std::runtime_error("SelectSBAstatus: Belastingnummer ontbreekt");
    std::vector<ado::Value> p;
    q.Close();
    // Flag is not part of the condition, so deleted rows are found as well; LeesSBAstatus reports
    // them through Verwijderd.
    q.OpenSQL(" SELECT *\r\n FROM HlvSBAstatus" +
                  SqlWhere(SqlAnd({SqlEqStrParam("BelastingNummer", nummer, p), SqlEqStrParam("SBA_dienst", sbaDienst, p)})),
              p);
    return !q.Eof();
}

bool SelectSBAstatus(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t belastingMiddel)
{
    // Each part of the key must be filled in, as a 0 would search for a row that bergSBAstatus
    // refuses to store.
    if (klantID == 0)
        throw std::runtime_error("SelectSBAstatus: KlantID niet ingevuld");
    if (jaar == 0)
        throw std::runtime_error("SelectSBAstatus: Jaar niet ingevuld");
    if (belastingMiddel == 0)
        throw std::runtime_error("SelectSBAstatus: Belastingmiddel niet opgegeven");
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvSBAstatus" +
              SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("Jaar", jaar),
                               SqlEqInt("BelastingMiddel", belastingMiddel)})));
    return !q.Eof();
}

bool GetSBAstatus(const std::string& belastingNummer, const std::string& sbaDienst, THlvSBAstatusRec& rec)
{
    // Only empty texts give a quiet false. A text from which no number can be made still raises in
    // SelectSBAstatus.
    if (belastingNummer.empty() || sbaDienst.empty())
        return false;
    THlvAdoQuery q(4);
    if (!SelectSBAstatus(q, belastingNummer, sbaDienst))
        return false;
    LeesSBAstatus(q, rec);
    return true;
}

bool GetSBAstatus(std::int32_t klantID, std::int32_t jaar, std::int32_t belastingMiddel, std::int32_t,
                  THlvSBAstatusRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectSBAstatus(q, klantID, jaar, belastingMiddel))
        return false;
    LeesSBAstatus(q, rec);
    return true;
}

void LeesSBAstatus(const THlvRijenSet& q, THlvSBAstatusRec& rec)
{
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Jaar = GetIntVeld(q, "Jaar");
    rec.BelastingMiddel = GetIntVeld(q, "BelastingMiddel");
    rec.SubNummer = GetIntVeld(q, "SubNummer");
    rec.BelastingNummer = GetTekst255(q, "BelastingNummer");
    rec.SBA_dienst = GetTekst255(q, "SBA_dienst");
    rec.HandelsRegisterNummer = GetTekst255(q, "HandelsRegisterNummer");
    rec.MuMaDatum = GetDatumTijd(q, "MuMaDatum");
    rec.MuMaActie = GetIntVeld(q, "MuMaActie");
    rec.MuMaStatus = GetIntVeld(q, "MuMaStatus");
    rec.BerichtGUID = GetTekst255(q, "BerichtGUID");
    rec.MachtigingsToestand = GetIntVeld(q, "MachtigingsToestand");
    rec.MachtigingsDatum = GetDatumTijd(q, "MachtigingsDatum");
    rec.MachtigingsActor = GetIntVeld(q, "MachtigingsActor");
    rec.MachtigingsReden = GetTekst255(q, "MachtigingsReden");
    rec.MachtigingOpvragenOp = GetDatumTijd(q, "MachtigingOpvragenOp");
    rec.Foutmelding = GetTekst255(q, "Foutmelding");
    rec.SBAsNIETophalen = q.FieldByName("SBAsNIETophalen").AsBoolean();
    rec.Toestemming = GetTekst255(q, "Toestemming");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
    // The reverse of the column: Flag 0 becomes true, and bergSBAstatus turns true back into 0.
    rec.Verwijderd = GetIntVeld(q, "Flag") == 0;
}

void bergSBAstatus(THlvSBAstatusRec& rec)
{
    if (rec.KlantID == 0)
        throw std::runtime_error("bergSBAstatus: KlantID niet ingevuld");
    if (rec.Jaar == 0)
        throw std::runtime_error("bergSBAstatus: Jaar niet ingevuld");
    if (rec.BelastingMiddel == 0)
        throw std::runtime_error("bergSBAstatus: Belastingmiddel niet opgegeven");
    if (rec.SBA_dienst.empty())
        throw std::runtime_error("bergSBAstatus: SBAdienst ontbreekt");
    // Changes the caller's record too. The lookup by number, the DELETE and the stored field below
    // therefore all use the same form.
    rec.BelastingNummer = FiscaalNummerNegenCijfers(rec.BelastingNummer);
    if (rec.BelastingNummer.empty())
        throw std::runtime_error("bergSBAstatus: Belastingnummer ontbreekt");

    THlvAdoQuery q(0);
    bool gevonden = SelectSBAstatus(q, rec.KlantID, rec.Jaar, rec.BelastingMiddel);
    if (!gevonden) {
        // A row can be found in two ways: by client, year and tax, or by number and service. The
        // second is tried only when the first finds nothing, and in a query of its own, so that q
        // stays reserved for the row to be written.
        THlvAdoQuery ander(2);
        if (SelectSBAstatus(ander, rec.BelastingNummer, rec.SBA_dienst)) {
            // The number and service belong to another row: it moves here, but only to a live client.
            if (!BestaatKlant(rec.KlantID, false))
                return;
            // If the number and service stand under client 5 and are now stored for client 8, the
            // row of client 5 is removed here and a new one for client 8 follows below. When
            // client 8 is not live, the method has already returned without storing anything and
            // without an error.
            Voer(" DELETE \r\n FROM HlvSBAstatus" + SqlWhere("BelastingNummer = ? AND SBA_dienst = ?"),
                 {rec.BelastingNummer, rec.SBA_dienst});
            // Selects again after the delete, so that the choice between a new row and an edit
            // rests on the table as it is now.
            gevonden = SelectSBAstatus(q, rec.KlantID, rec.Jaar, rec.BelastingMiddel);
        }
    }
    OpenVoorBerg(!gevonden, q, "HlvSBAstatus");
    try {
        // An existing row was found by client, year and tax, so these need no writing; its
        // SubNummer also stays as it was, whatever the record holds.
        if (!gevonden) {
            q.SetField("KlantID", ado::Value(rec.KlantID));
            q.SetField("Jaar", ado::Value(rec.Jaar));
            q.SetField("BelastingMiddel", ado::Value(rec.BelastingMiddel));
            q.SetField("SubNummer", ado::Value(rec.SubNummer));
        }
        WijzigVeldTekst(q, "BelastingNummer", rec.BelastingNummer);
        WijzigVeldTekst(q, "SBA_dienst", rec.SBA_dienst);
        WijzigVeldTekst(q, "HandelsRegisterNummer", rec.HandelsRegisterNummer);
        WijzigVeldInt(q, "MuMaActie", rec.MuMaActie);
        WijzigVeldInt(q, "MuMaStatus", rec.MuMaStatus);
        ZetDatumTijdVeld(q, "MuMaDatum", rec.MuMaDatum);
        WijzigVeldTekst(q, "BerichtGUID", rec.BerichtGUID);
        ZetIntVeld(q, "MachtigingsToestand", rec.MachtigingsToestand);
        ZetDatumTijdVeld(q, "MachtigingsDatum", rec.MachtigingsDatum);
        ZetIntVeld(q, "MachtigingsActor", rec.MachtigingsActor);
        WijzigVeldTekst(q, "MachtigingsReden", rec.MachtigingsReden);
        ZetDatumTijdVeld(q, "MachtigingOpvragenOp", rec.MachtigingOpvragenOp);
        WijzigVeldTekst(q, "Foutmelding", rec.Foutmelding);
        WijzigVeldBool(q, "SBAsNIETophalen", rec.SBAsNIETophalen);
        WijzigVeldTekst(q, "Toestemming", rec.Toestemming);
        WijzigVeldInt(q, "Flag", rec.Verwijderd ? 0 : 1);
        PostAlsGewijzigd(q, rec.DatumMutatie);
    } catch (...) {
        // Drops the half-filled row, so that q is not left in the middle of an edit, and then
        // passes the same exception on to the caller.
        q.Cancel();
        throw;
    }
}

} // namespace halvorin

/*
 * Reads and writes the rows of the sendings, received messages, filing instances and window
 * display modes, and fills in missing client IDs on sendings. The Select functions run a query and
 * leave it on the row found, the Lees functions copy that row into a record, and the Get functions
 * do both on a query of their own. Saving goes the other way: the row is looked up first, and the
 * outcome decides between insert and update. BergVerzendInfo reports failure by exception, while
 * BergZvmDispMode turns it into false plus the module's LaatsteFout. Both use the module's
 * RecordGewijzigd flag, which is shared state of the current data module.
 */
#include "database/sending_info.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/system_information.h"
#include "foundation/user_interaction.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

THlvDataModule& Module()
{
    return HuidigeModule();
}

// NULL counts as false, so rows in which the column was never filled read as not set instead of
// reaching AsBoolean.
bool Bool(const THlvRijenSet& q, const std::string& veld)
{
    const ado::Value& v = q.FieldByName(veld);
    return !v.IsNull() && v.AsBoolean();
}

// Sets the missing client of the sendings of the tax kinds from the matching rows of the client table, in one
// statement (the sending rows are matched by their fiscal number); the count.
std::int32_t VulKlantIDs(const std::string& tabel, const std::string& nummerKolom, const std::string& middelen)
{
    // The same correlated FROM and WHERE serves twice below: once to fetch the client, once to
    // test that there is one.
    const std::string bron = " FROM " + tabel + " WHERE " + tabel + "." + nummerKolom + " = HlvVerzendInfo.FiNummer";
    // MAX makes the subquery yield a single value when several clients share a fiscal number:
    // clients 12 and 40 with the same number give 40. The EXISTS test keeps sendings without a
    // matching client out of the update, so they stay NULL and are not counted. Since only rows
    // with a NULL KlantID are touched, a second run leaves filled rows alone.
    const std::int64_t rijen =
        ExecSqlParams(" UPDATE HlvVerzendInfo SET KlantID = (SELECT MAX(" + tabel + ".KlantID)" + bron + ")" +
                          SqlWhere(SqlAnd({SqlIn("HlvVerzendInfo.BelastingMiddel", middelen),
                                           "HlvVerzendInfo.KlantID IS NULL", "EXISTS (SELECT 1" + bron + ")"})),
                      {});
    // A negative row count is the failure signal of the statement; it becomes an exception here so
    // that it cannot be added to the caller's total.
    if (rijen < 0)
        GooiLaatsteFout();
    return static_cast<std::int32_t>(rijen);
}

} // namespace

bool SelectVerzendInfo(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvVerzendInfo", q);
}

// An empty GUID answers false before the query is closed, so q then still holds whatever it held
// before. Otherwise q is reopened, and on true it stands on the row found.
bool SelectVerzendInfoOpGUID(THlvAdoQuery& q, const std::string& berichtGUID)
{
    if (berichtGUID.empty())
        return false;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvVerzendInfo" + SqlWhere("BerichtGUID = ?"), {ado::Value(berichtGUID)});
    return !q.Eof();
}

// When the row is not found, rec keeps its old contents; the caller must test the result before
// using it.
bool GetVerzendInfo(std::int64_t id, THlvVerzendInfoRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectVerzendInfo(q, id))
        return false;
    LeesVerzendInfo(q, rec);
    return true;
}

bool GetVerzendInfoBijGUID(const std::string& berichtGUID, THlvVerzendInfoRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectVerzendInfoOpGUID(q, berichtGUID))
        return false;
    LeesVerzendInfo(q, rec);
    return true;
}

// The query must already stand on a row, since no end-of-data test is made here.
void LeesVerzendInfo(const THlvAdoQuery& q, THlvVerzendInfoRec& rec)
{
    // Starting from a fresh record drops values left from an earlier read, so one record can be
    // reused for several rows.
    rec = THlvVerzendInfoRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.GebruikerID = GetIntVeld(q, "GebruikerID");
    rec.BerichtGUID = GetTekst255(q, "BerichtGUID");
    rec.ZvmID = GetIntVeld(q, "ZvmID");
    rec.FiNummer = GetTekst255(q, "FiNummer");
    rec.Jaar = GetIntVeld(q, "Jaar");
    rec.BelastingMiddel = GetIntVeld(q, "BelastingMiddel");
    rec.Periode = GetIntVeld(q, "Periode");
    rec.SubNummer = GetIntVeld(q, "SubNummer");
    rec.Runnummer = GetIntVeld(q, "Runnummer");
    rec.VerzendMedium = GetTekst255(q, "VerzendMedium");
    rec.KlantAkkoordVia = GetIntVeld(q, "KlantAkkoordVia");
    rec.PartnerGUID = GetTekst255(q, "PartnerGUID");
    rec.Blobtabel = GetTekst255(q, "Blobtabel");
    rec.VerzendDocumentID = GetIntVeld(q, "VerzendDocumentID");
    rec.VerzendVerslagID = GetIntVeld(q, "VerzendVerslagID");
    rec.OntvangstberichtID = GetIntVeld(q, "OntvangstberichtID");
    rec.MHIberichtID = GetIntVeld(q, "MHIberichtID");
    rec.Achternaam = GetTekst255(q, "Achternaam");
    rec.Naam = GetTekst255(q, "Naam");
    rec.Bestandsnaam = GetTekst255(q, "Bestandsnaam");
    rec.WelkProgramma = GetIntVeld(q, "WelkProgramma");
    rec.DatumGemaakt = GetDatumTijd(q, "DatumGemaakt");
    rec.DatumAkkoord = GetDatumTijd(q, "DatumAkkoord");
    rec.DatumVerzonden = GetDatumTijd(q, "DatumVerzonden");
    rec.DatumBevestigd = GetDatumTijd(q, "DatumBevestigd");
    rec.MailFile = GetTekst255(q, "MailFile");
    rec.VerzendStatus = GetIntVeld(q, "VerzendStatus");
    rec.BankUploadedOp = GetDatumTijd(q, "BankUploadedOp");
    rec.FoutCode = GetIntVeld(q, "FoutCode");
    rec.Toelichting = GetTekst255(q, "Toelichting");
    rec.PinCode = GetBlobTekstVeld(q, "PinCode");
    rec.JNPinCode = GetTekst255(q, "JNPinCode");
    rec.MHIresponse = GetTekst255(q, "MHIresponse");
    rec.ServerResponse = GetTekst255(q, "ServerResponse");
    rec.Gearchiveerd = Bool(q, "Gearchiveerd");
    rec.BijwerkenNodig = Bool(q, "BijwerkenNodig");
    rec.Flag = GetIntVeld(q, "Flag");
}

// The GUID, not rec.ID, decides between insert and update. A GUID that is not stored yet gives a
// new row even if rec.ID is filled, and that ID is then replaced by the one of the new row. On
// return rec.Nieuw is false, so the same record can be saved again as an update.
void BergVerzendInfo(THlvVerzendInfoRec& rec)
{
    if (rec.BerichtGUID.empty())
        throw std::runtime_error("BergVerzendInfo: BerichtGUID niet ingevuld");
    // An instance already set in the record is kept. Only for 0 is the client's instance looked
    // up, and when that lookup fails instance 1 is used.
    if (rec.ZvmID == 0 && !GetZvmIDVanKlant(rec.KlantID, rec.ZvmID))
        rec.ZvmID = 1;
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectVerzendInfoOpGUID(q, rec.BerichtGUID);
    // A known GUID must come with the ID it is stored under. With the GUID stored at ID 12, a
    // record with ID 0 or 15 is refused, so a caller that wants to update must have read the row
    // first.
    if (!rec.Nieuw && GetIntVeld(q, "ID") != rec.ID)
        throw std::runtime_error("BergVerzendInfo: Unieke identificatie " + rec.BerichtGUID + " aanwezig voor ID=" +
                                 std::to_string(rec.ID) + " en ID=" + std::to_string(GetIntVeld(q, "ID")));
    OpenVoorBerg(rec.Nieuw, q, "HlvVerzendInfo");
    SchrijfEnPost(q, [&] {
        // The GUID is written on insert only; an existing row was found by this very value.
        if (rec.Nieuw)
            q.SetField("BerichtGUID", rec.BerichtGUID);
        ZetIntVeld(q, "ZvmID", rec.ZvmID);
        WijzigVeldTekst(q, "FiNummer", rec.FiNummer);
        WijzigVeldInt(q, "Jaar", rec.Jaar);
        WijzigVeldInt(q, "BelastingMiddel", rec.BelastingMiddel);
        WijzigVeldInt(q, "Periode", rec.Periode);
        WijzigVeldInt(q, "SubNummer", rec.SubNummer);
        WijzigVeldInt(q, "Runnummer", rec.Runnummer);
        WijzigVeldTekst(q, "VerzendMedium", rec.VerzendMedium);
        WijzigVeldInt(q, "KlantAkkoordVia", rec.KlantAkkoordVia);
        WijzigVeldTekst(q, "PartnerGUID", rec.PartnerGUID);
        WijzigVeldTekst(q, "Blobtabel", rec.Blobtabel);
        ZetIntVeld(q, "VerzendDocumentID", rec.VerzendDocumentID);
        ZetIntVeld(q, "VerzendVerslagID", rec.VerzendVerslagID);
        ZetIntVeld(q, "OntvangstberichtID", rec.OntvangstberichtID);
        ZetIntVeld(q, "MHIberichtID", rec.MHIberichtID);
        WijzigVeldTekst(q, "Achternaam", rec.Achternaam);
        WijzigVeldTekst(q, "Naam", rec.Naam);
        WijzigVeldTekst(q, "Bestandsnaam", rec.Bestandsnaam);
        WijzigVeldInt(q, "WelkProgramma", rec.WelkProgramma);
        ZetDatumTijdVeld(q, "DatumGemaakt", rec.DatumGemaakt);
        ZetDatumTijdVeld(q, "DatumAkkoord", rec.DatumAkkoord);
        ZetDatumTijdVeld(q, "DatumVerzonden", rec.DatumVerzonden);
        ZetDatumTijdVeld(q, "DatumBevestigd", rec.DatumBevestigd);
        WijzigVeldTekst(q, "MailFile", rec.MailFile);
        WijzigVeldInt(q, "VerzendStatus", rec.VerzendStatus);
        ZetDatumTijdVeld(q, "BankUploadedOp", rec.BankUploadedOp);
        WijzigVeldInt(q, "FoutCode", rec.FoutCode);
        WijzigVeldTekst(q, "Toelichting", rec.Toelichting);
        // The filing PIN is not kept in the database: a new row leaves it NULL and a stored one is left alone.
        WijzigVeldTekst(q, "JNPinCode", rec.JNPinCode);
        WijzigVeldTekst(q, "MHIresponse", rec.MHIresponse);
        WijzigVeldTekst(q, "ServerResponse", rec.ServerResponse);
        WijzigVeldBool(q, "Gearchiveerd", rec.Gearchiveerd);
        // The stored flag becomes 0 only when the record's flag is 0 and the fiscal number reads
        // DELETED in whatever case. Flag 0 with an ordinary number is stored as 1, and so is flag
        // 2 with DELETED. The record itself is not adjusted, so rec.Flag can differ from the row
        // until it is read again.
        q.SetField("Flag", rec.Flag == 0 && GelijkZonderHoofdletters(rec.FiNummer, "DELETED") ? 0 : 1);
        WijzigVeldBool(q, "BijwerkenNodig", rec.BijwerkenNodig);
        ZetIntVeld(q, "KlantID", rec.KlantID);
        ZetIntVeld(q, "GebruikerID", rec.GebruikerID);
        // Set whether or not a field differed, so saving identical values also counts as a change.
        Module().RecordGewijzigd = true;
    });
    // Read back after the post, which gives the caller the ID of a newly inserted row.
    rec.ID = GetIntVeld(q, "ID");
    rec.Nieuw = false;
}

// Answers 0 when either key is missing or no row matches. The report ID is matched together with
// its blob table, so the same number in another table does not count. The caller's query stays
// open on the result.
std::int32_t ZoekVerzendInfoIDOpVerslag(THlvAdoQuery& q, std::int64_t verzendVerslagID, const std::string& blobtabel)
{
    if (verzendVerslagID == 0 || blobtabel.empty())
        return 0;
    q.Close();
    q.OpenSQL(" SELECT ID\r\n FROM HlvVerzendInfo" +
                  SqlWhere(SqlAnd({SqlEqInt("VerzendVerslagID", verzendVerslagID), "Blobtabel = ?"})),
              {ado::Value(blobtabel)});
    return q.Eof() ? 0 : GetIntVeld(q, "ID");
}

// The two updates are separate statements. If the second fails, the error is reported and the
// count of the first is still returned: 5 persons filled and then a failure on the companies gives
// 5. Callers therefore cannot tell a partial run from the count.
std::int32_t VulKlantIDVerzendInfo()
{
    std::int32_t aantal = 0;
    InitVoortgang("Bijwerken KlantID in VerzendInfo", 2, false);
    try {
        aantal += VulKlantIDs("HlvPersonen", "SoFiNummer", "1");
        ZetVoortgang(0);
        aantal += VulKlantIDs("HlvBedrijven", "FiNummer", "4,3,5");
    } catch (const std::exception& e) {
        MeldDatabaseFout("VulKlantIDVerzendInfo", "Het bijwerken van de verzendgegevens", e.what());
    }
    // Placed after the catch so that the progress display is closed on failure too.
    EindeVoortgang();
    return aantal;
}

// The client stored with the sending goes first; the fiscal number is searched only when that is
// 0. The second search, with its last argument true, runs only if the first finds nothing. When
// both fail, the return is still looked up, with client 0.
std::int32_t ZoekAangifteIDVanVerzendInfo(const THlvVerzendInfoRec& rec)
{
    std::int64_t klantID = rec.KlantID;
    if (klantID == 0)
        klantID = ZoekKlantIDOpFiNummer(rec.FiNummer, rec.BelastingMiddel, false);
    if (klantID == 0)
        klantID = ZoekKlantIDOpFiNummer(rec.FiNummer, rec.BelastingMiddel, true);
    return ZoekAangifteID(klantID, rec.BelastingMiddel, rec.Periode, rec.SubNummer, rec.Jaar);
}

bool SelectOntvangstInfo(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvOntvangstInfo", q);
}

bool GetOntvangstInfo(std::int64_t id, THlvOntvangstInfoRec& rec, std::string* resultaten)
{
    THlvAdoQuery q(4);
    if (!SelectOntvangstInfo(q, id))
        return false;
    LeesOntvangstInfo(q, rec, resultaten);
    return true;
}

// Needs a query that stands on a row. The record is cleared first, and the Resultaten text is read
// only when the caller passes a string for it.
void LeesOntvangstInfo(const THlvAdoQuery& q, THlvOntvangstInfoRec& rec, std::string* resultaten)
{
    rec = THlvOntvangstInfoRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.ZvmID = GetIntVeld(q, "ZvmID");
    rec.Blobtabel = GetTekst255(q, "Blobtabel");
    rec.OntvangenBestandID = GetIntVeld(q, "OntvangenBestandID");
    rec.SoortBericht = GetIntVeld(q, "SoortBericht");
    rec.Omschrijving = GetTekst255(q, "Omschrijving");
    rec.Datum = GetDatumTijd(q, "Datum");
    rec.MailFile = GetTekst255(q, "MailFile");
    rec.OntvangstStatus = GetIntVeld(q, "OntvangstStatus");
    rec.MigratieStatus = GetIntVeld(q, "MigratieStatus");
    rec.FoutCode = GetIntVeld(q, "FoutCode");
    rec.Toelichting = GetTekst255(q, "Toelichting");
    rec.Gearchiveerd = Bool(q, "Gearchiveerd");
    rec.Flag = GetIntVeld(q, "Flag");
    if (resultaten)
        *resultaten = GetBlobTekstVeld(q, "Resultaten");
}

// Without alleRijen a row whose Flag is 0 answers false, although q has then been opened on it.
// The flag is read only after the row was found, as the second test is skipped otherwise.
bool SelectZVM(THlvAdoQuery& q, std::int64_t id, bool alleRijen)
{
    return SelectRecord(id, "ID", "HlvZVM", q) && (alleRijen || GetIntVeld(q, "Flag") != 0);
}

bool BestaatZVM(std::int64_t id, bool alleRijen)
{
    if (id == 0)
        return false;
    THlvAdoQuery q(4);
    return SelectZVM(q, id, alleRijen);
}

// Passes true for alleRijen, so rows with Flag 0 are returned as well; callers that want only
// active ones must look at rec.Flag.
bool GetZVM(std::int64_t id, THlvZVMRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectZVM(q, id, true))
        return false;
    LeesZVM(q, rec);
    return true;
}

void LeesZVM(const THlvAdoQuery& q, THlvZVMRec& rec)
{
    rec = THlvZVMRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.Omschrijving = GetTekst255(q, "Omschrijving");
    rec.Opslaggebied = GetTekst255(q, "Opslaggebied");
    rec.BlobTabDocs = GetTekst255(q, "BlobTabDocs");
    rec.BlobTabCerts = GetTekst255(q, "BlobTabCerts");
    rec.ParamsID = GetIntVeld(q, "ParamsID");
    rec.SignID = GetIntVeld(q, "SignID");
    rec.SignID_KEY = GetIntVeld(q, "SignID_KEY");
    rec.SignID_NEW = GetIntVeld(q, "SignID_NEW");
    rec.DecryptID = GetIntVeld(q, "DecryptID");
    rec.DecryptID_OLD = GetIntVeld(q, "DecryptID_OLD");
    rec.DecryptID_KEY = GetIntVeld(q, "DecryptID_KEY");
    rec.DecryptID_NEW = GetIntVeld(q, "DecryptID_NEW");
    rec.OTPcertID = GetIntVeld(q, "OTPcertID");
    rec.Flag = GetIntVeld(q, "Flag");
}

// The folder goes through UNCPadZonderSlash before the comparison, so a stored Opslaggebied
// matches only in that form. Only rows with Flag exactly 1 take part; an empty folder or no match
// gives 0.
std::int32_t GetZvmIDBijOpslaggebied(const std::string& map)
{
    if (map.empty())
        return 0;
    THlvAdoQuery q(" SELECT ID\r\n FROM HlvZVM" + SqlWhere(SqlAnd({"Opslaggebied = ?", SqlEqInt("Flag", 1)})), 4,
                   {ado::Value(UNCPadZonderSlash(map))});
    return q.Eof() ? 0 : GetIntVeld(q, "ID");
}

bool SelectZvmDispMode(THlvAdoQuery& q, std::int64_t gebruikerID)
{
    return SelectRecord(gebruikerID, "GebruikerID", "HlvZvmDispMode", q);
}

// The three output values are assigned only when the user has a row; on false they keep what the
// caller put in them.
bool GetZvmDispMode(std::int64_t gebruikerID, std::int32_t& displayMode, std::int32_t& zvmID, double& datumMutatie)
{
    THlvAdoQuery q(4);
    if (!SelectZvmDispMode(q, gebruikerID))
        return false;
    zvmID = GetIntVeld(q, "ZvmID");
    displayMode = GetIntVeld(q, "DisplayMode");
    datumMutatie = GetDatumTijd(q, "DatumMutatie");
    return true;
}

// A user or instance of 0 is refused with false without touching LaatsteFout. Exceptions from the
// lookup or the save also end as false, but with their text in LaatsteFout.
bool BergZvmDispMode(std::int64_t gebruikerID, std::int32_t displayMode, std::int32_t zvmID)
{
    if (gebruikerID == 0 || zvmID == 0)
        return false;
    THlvDataModule& m = Module();
    try {
        THlvAdoQuery q(1);
        const bool nieuw = !SelectZvmDispMode(q, gebruikerID);
        OpenVoorBerg(nieuw, q, "HlvZvmDispMode");
        // The inner try cancels the pending edit before the exception goes on to the outer one,
        // which turns it into the result false.
        try {
            if (nieuw)
                q.SetField("GebruikerID", gebruikerID);
            ZetIntVeld(q, "DisplayMode", displayMode);
            ZetIntVeld(q, "ZvmID", zvmID);
            const double nu = Nu();
            // Times are in days, so 1.0 / 24 is one hour. A stored time more than an hour away
            // forces a save even with unchanged values, which limits how often the row is
            // rewritten just for its time. With a row of 10:00, a call at 10:40 differs by about
            // 0.028 and does not set the flag; one at 11:30 differs by about 0.063 and does.
            if (std::fabs(nu - GetDatumTijd(q, "DatumMutatie")) > 1.0 / 24)
                m.RecordGewijzigd = true;
            // Without a change the edit is cancelled and DatumMutatie keeps its old value; the
            // function still answers true.
            if (m.RecordGewijzigd) {
                q.SetField("DatumMutatie", ado::Value::DatumTijd(nu));
                q.Post();
            } else
                q.Cancel();
        } catch (...) {
            q.Cancel();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        m.LaatsteFout = e.what();
        return false;
    }
}

} // namespace halvorin

/*
 * Carries users, their settings per program, function codes and tax offices between database rows
 * and records in memory. The Select routines place a query on one row and tell whether it is
 * there, and the Lees routines copy the current row into a record. The Berg routines select by key
 * first, to choose between changing a row and adding one, and then write the fields. At a login,
 * looking up the name and adding a missing user happen within one transaction.
 */
#include "database/users.h"

#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/tax_offices.h"
#include "database/key_condition.h"

#include <stdexcept>

namespace halvorin {

bool SelectGebruiker(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvGebruikers", q);
}

// When it returns false rec has not been touched, so a record that is used again still holds the
// user read before.
bool GetGebruiker(std::int64_t id, THlvGebruikerRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectGebruiker(q, id))
        return false;
    LeesGebruiker(q, rec);
    return true;
}

// The set must already stand on a row with the columns of HlvGebruikers. Gaps are filled in the
// record only; the row keeps its old values until BergGebruiker writes them.
void LeesGebruiker(const THlvRijenSet& q, THlvGebruikerRec& rec)
{
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.KantoorID = GetIntVeld(q, "KantoorID");
    rec.Manager1ID = GetIntVeld(q, "Manager1ID");
    rec.Manager2ID = GetIntVeld(q, "Manager2ID");
    rec.FunctieCode = GetIntVeld(q, "FunctieCode");
    rec.Gebruikersnaam = GetTekst255(q, "Gebruikersnaam");
    rec.Naam = GetTekst255(q, "Naam");
    if (rec.Naam.empty())
        rec.Naam = rec.Gebruikersnaam;
    rec.TelefoonNr = GetTekst255(q, "TelefoonNr");
    rec.Email = GetTekst255(q, "Email");
    // This runs a query of its own for each user read, which counts when many rows are read in a
    // loop.
    rec.FunctieOmschrijving = GetCodeOmschrijving(rec.FunctieCode, "HlvFunctieCode").substr(0, 255);
    rec.GebrVoorvoegsels = GetTekst255(q, "GebrVoorvoegsels");
    rec.GebrTussenvoegsels = GetTekst255(q, "GebrTussenvoegsels");
    rec.GebrAchternaam = GetTekst255(q, "GebrAchternaam");
    rec.BijwerkenNodig = q.FieldByName("BijwerkenNodig").AsBoolean();
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    // Only a stored 0 marks the user as deleted; a NULL counts as present.
    const ado::Value& flag = q.FieldByName("Flag");
    rec.Verwijderd = !flag.IsNull() && flag.AsInteger() == 0;
    // Naam may just have been filled with the login name, and that must not be split into name
    // parts. With an empty Naam and login JDV both sides are JDV and the parts stay empty; a real
    // name that differs from the login is split.
    if (rec.GebrAchternaam.empty() && UpCaseStr(rec.Naam) != UpCaseStr(rec.Gebruikersnaam))
        SplitsNaamKort(rec.Naam, rec.GebrVoorvoegsels, 255, rec.GebrTussenvoegsels, 255, rec.GebrAchternaam, 255,
                       255);
}

// Whether a row is added or changed depends on what SelectGebruiker finds, and the incoming value
// of rec.Nieuw is overwritten. An ID without a row therefore leads to a new row.
void BergGebruiker(THlvGebruikerRec& rec)
{
    // The reverse of the split in LeesGebruiker: the name is put together from its parts only
    // while Naam is empty or merely repeats the login, so a different Naam is kept.
    if (!rec.GebrAchternaam.empty() && (rec.Naam.empty() || UpCaseStr(rec.Naam) == UpCaseStr(rec.Gebruikersnaam)))
        rec.Naam = VoegNaamSamen(rec.GebrVoorvoegsels, rec.GebrTussenvoegsels, rec.GebrAchternaam);
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectGebruiker(q, rec.ID);
    OpenVoorBerg(rec.Nieuw, q, "HlvGebruikers");
    SchrijfEnPost(q, [&] {
        ZetIntVeld(q, "KantoorID", rec.KantoorID);
        q.SetField("Gebruikersnaam", rec.Gebruikersnaam);
        q.SetField("Naam", rec.Naam);
        q.SetField("TelefoonNr", rec.TelefoonNr);
        q.SetField("Email", rec.Email);
        ZetIntVeld(q, "Manager1ID", rec.Manager1ID);
        ZetIntVeld(q, "Manager2ID", rec.Manager2ID);
        ZetIntVeld(q, "FunctieCode", rec.FunctieCode);
        q.SetField("BijwerkenNodig", ado::Value::Boolean(rec.BijwerkenNodig));
        q.SetField("GebrVoorvoegsels", rec.GebrVoorvoegsels);
        q.SetField("GebrTussenvoegsels", rec.GebrTussenvoegsels);
        q.SetField("GebrAchternaam", rec.GebrAchternaam);
        q.SetField("Flag", rec.Verwijderd ? 0 : 1);
        ZetStempels(q, rec.Nieuw);
    });
    rec.Nieuw = false;
    // Read back after the post, since a new row gets its key from the database.
    rec.ID = GetIntVeld(q, "ID");
}

// Takes the first that is not blank: the joined name parts, then Naam, then the login name. The
// last is returned as it is, so the result can still be empty.
std::string GebruikerWeergaveNaam(const THlvGebruikerRec& rec)
{
    const std::string naam = Trim(VoegNaamSamen(rec.GebrVoorvoegsels, rec.GebrTussenvoegsels, rec.GebrAchternaam));
    if (!naam.empty())
        return naam;
    if (!Trim(rec.Naam).empty())
        return rec.Naam;
    return rec.Gebruikersnaam;
}

std::string GetGebruikerNaam(std::int64_t id)
{
    THlvGebruikerRec rec;
    return GetGebruiker(id, rec) ? GebruikerWeergaveNaam(rec) : std::string();
}

bool IsActieveGebruiker(std::int64_t id)
{
    std::int32_t flag = 0;
    return id != 0 && GetIntVeldBijID("HlvGebruikers", "Flag", id, flag) && flag == 1;
}

// Leaves q on the row found, so a caller can go on reading the other fields from it.
std::int32_t ZoekGebruikerOpNaam(THlvAdoQuery& q, const std::string& gebruikersnaam)
{
    // An empty name would drop the condition and find the first user.
    if (gebruikersnaam.empty())
        return 0;
    // The oldest row of the name: a login whose first starts at the same moment each made a row is one user,
    // whichever program looks.
    q.OpenSQL(" SELECT *\r\n FROM HlvGebruikers" + SqlWhere("Gebruikersnaam = ?") + "\r\n ORDER BY ID",
              {ado::Value(gebruikersnaam)});
    return q.Eof() ? 0 : GetIntVeld(q, "ID");
}

std::int32_t GetGebruikerIDOpNaam(const std::string& gebruikersnaam)
{
    THlvAdoQuery q(4);
    return ZoekGebruikerOpNaam(q, gebruikersnaam);
}

void MaakGebruikerVoorLogin(THlvGebruikerRec& rec)
{
    THlvTransactie transactie;
    // On the office server two programs of one login may start at the same moment: each waits here for the
    // other's row to be made or not (a lock of the transaction, on the login's name), so that the second finds
    // the first's row instead of making one of its own. The database file lets one writer in at a time.
    THlvDataModule* m = GetHlvDataModule();
    // Trimmed and in capitals, so that two spellings of one login wait for the same lock: both
    // "jan " and "JAN" give "HlvGebruikers JAN".
    if (m && m->Verbinding())
        m->Verbinding()->TakeTransactionLock("HlvGebruikers " + UpCaseStr(Trim(rec.Gebruikersnaam)));
    // This lookup must follow the lock; made earlier, it could miss a row that the other program
    // is just adding. When a row is found, only ID and Nieuw are set, and the other fields of rec
    // stay as the caller filled them.
    if (const std::int32_t id = GetGebruikerIDOpNaam(rec.Gebruikersnaam); id != 0) {
        rec.ID = id;
        rec.Nieuw = false;
        return;
    }
    BergGebruiker(rec);
}

// Two different IDs can be rows of one login, so the login names decide when the IDs differ. Equal
// IDs other than 0 are the same without a query, and an ID that has no row matches no other.
bool ZelfdeLogin(std::int64_t a, std::int64_t b)
{
    if (a == 0 || b == 0)
        return false;
    if (a == b)
        return true;
    THlvGebruikerRec ra, rb;
    if (!GetGebruiker(a, ra) || !GetGebruiker(b, rb))
        return false;
    const std::string na = Trim(ra.Gebruikersnaam), nb = Trim(rb.Gebruikersnaam);
    // Two rows without a login name would compare as equal, so an empty name is ruled out first.
    return !na.empty() && GelijkZonderHoofdletters(na, nb);
}

void ZetBijwerkenNodig(std::int64_t gebruikerID, bool waarde)
{
    if (gebruikerID != 0)
        UpdateTabelBoolOpID("HlvGebruikers", "BijwerkenNodig", waarde, gebruikerID);
}

// The entry without a function comes first and has ID 0; after it come the codes whose Flag is 1,
// in ascending order.
void VulFunctieCodeLijst(TIDstringlist& lijst)
{
    lijst.Clear();
    lijst.AddID("(geen functie)", 0);
    THlvAdoQuery q(" SELECT *\r\n FROM HlvFunctieCode" + SqlWhere(SqlEqInt("Flag", 1)) + "\r\n ORDER BY Code ASC", 4);
    for (; !q.Eof(); q.Next())
        lijst.AddID(q.AsString("Omschrijving"), GetIntVeld(q, "Code"));
}

std::string GetCodeOmschrijving(std::int64_t code, const std::string& tabel)
{
    // A table name cannot be a bound parameter and goes into the text of the statement, so it
    // passes through GecontroleerdeTabel first. A code without a row gives an empty text.
    THlvAdoQuery q(" SELECT Omschrijving\r\n FROM " + GecontroleerdeTabel(tabel) + SqlWhere(SqlSleutel("Code", code)), 4);
    return q.Eof() ? std::string() : q.AsString("Omschrijving");
}

// ---- Program settings per user ----

bool SelectProgrammaGebruiker(THlvAdoQuery& q, std::int64_t gebruikerID, const std::string& programma)
{
    // A query that already stands on the row of this user and program is used again without a new
    // read, so its fields are those of the earlier read. HasField comes before the fields are read
    // because q may be open on another table.
    if (q.Active() && !q.Eof() && q.HasField("Programma") && q.AsInteger("GebruikerID") == gebruikerID &&
        q.AsString("Programma") == programma)
        return true;
    q.OpenSQL(" SELECT *\r\n FROM HlvProgrammaGebruikers" +
                  SqlWhere(SqlAnd({SqlEqInt("GebruikerID", gebruikerID), "Programma = ?"})),
              {ado::Value(programma)});
    return !q.Eof();
}

// Without a stream only the plain fields are read. With one, its old contents are cleared first
// and the position is put back to 0, so that the caller reads the settings from their first byte.
void LeesProgrammaGebruiker(const THlvRijenSet& q, THlvProgrammaGebruikerRec& rec, TMemoryStream* stream)
{
    rec.Nieuw = false;
    rec.GebruikerID = GetIntVeld(q, "GebruikerID");
    rec.Programma = GetTekst255(q, "Programma");
    rec.OpslagTabel = GetTekst255(q, "OpslagTabel");
    if (stream) {
        stream->Clear();
        const std::string bytes = GetBlobTekstVeld(q, "Instellingen");
        stream->Write(bytes.data(), bytes.size());
        stream->SetPosition(0);
    }
}

// User, program and stream are all required, and each is checked before a query is made. User and
// program together are the key by which an existing row is found.
void BergProgrammaGebruiker(THlvProgrammaGebruikerRec& rec, TMemoryStream* stream)
{
    if (rec.GebruikerID == 0)
        throw std::runtime_error("BergProgrammaGebruiker: gebruikerId = 0");
    if (rec.Programma.empty())
        throw std::runtime_error("BergProgrammaGebruiker: Programma niet opgegeven");
    if (!stream)
        throw std::runtime_error("BergProgrammaGebruiker: TheStream = NIL");
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectProgrammaGebruiker(q, rec.GebruikerID, rec.Programma);
    OpenVoorBerg(rec.Nieuw, q, "HlvProgrammaGebruikers");
    SchrijfEnPost(q, [&] {
        // The key fields are written only for a new row; an existing one was found by these same
        // values.
        if (rec.Nieuw) {
            ZetIntVeld(q, "GebruikerID", rec.GebruikerID);
            q.SetField("Programma", rec.Programma);
        }
        q.SetField("OpslagTabel", rec.OpslagTabel);
        // Takes the whole contents of the stream, wherever its position stands.
        const auto& data = stream->Memory();
        q.SetField("Instellingen", ado::Value::Blob(std::string(data.begin(), data.end())));
    });
    rec.Nieuw = false;
}

// ---- Tax offices ----

bool SelectInspectie(THlvAdoQuery& q, std::int64_t beCode)
{
    // A code of 0 or below returns before the query is opened, so q then still holds whatever it
    // held before.
    if (beCode <= 0)
        return false;
    q.OpenSQL(" SELECT *\r\n FROM HlvInspecties" + SqlWhere(SqlSleutel("BeCode", beCode)));
    return !q.Eof();
}

// Starts from an empty record and cuts each text to the width used for it here, 25 or 7
// characters: a Plaats of 30 characters keeps its first 25.
void LeesInspectie(const THlvRijenSet& q, TInspectieRec& rec)
{
    rec = TInspectieRec{};
    rec.BeCode = GetIntVeld(q, "BeCode");
    rec.Plaats = q.AsString("Plaats").substr(0, 25);
    rec.SoortInsp = q.AsString("SoortInsp").substr(0, 7);
    rec.Regio = q.AsString("Regio").substr(0, 25);
    rec.Straat = q.AsString("Straat").substr(0, 25);
    rec.PcStraat = q.AsString("PcStraat").substr(0, 7);
    rec.Postbus = q.AsString("Postbus").substr(0, 25);
    rec.PcPostbus = q.AsString("PcPostbus").substr(0, 7);
    rec.AntwoordNr = q.AsString("AntwoordNr").substr(0, 25);
    rec.PcAntwNr = q.AsString("PcAntwNr").substr(0, 7);
    rec.TelefoonNr = q.AsString("TelefoonNr").substr(0, 25);
    rec.FaxNr = q.AsString("FaxNr").substr(0, 25);
    rec.PostPlaats = q.AsString("PostPlaats").substr(0, 25);
    rec.BezoekPlaats = q.AsString("BezoekPlaats").substr(0, 25);
}

// There is no result to test: an unknown code is recognised by the empty record, which is cleared
// before the search so that no earlier office remains in it.
void GetInspectie(std::int64_t beCode, TInspectieRec& rec)
{
    rec = TInspectieRec{};
    THlvAdoQuery q(4);
    if (SelectInspectie(q, beCode))
        LeesInspectie(q, rec);
}

// Returns the position of beCode in the list. Position 0 is the entry without an office and the
// offices count from 1, so the third office gives 3, and a code that is not in the list gives 0.
// voorwaarde is SQL text and becomes the WHERE part.
std::int32_t VulInspectieLijst(TStringList& lijst, std::int64_t beCode, const std::string& voorwaarde, bool opCode)
{
    lijst.Clear();
    lijst.Add("    (geen)");
    THlvAdoQuery q(" SELECT *\r\n FROM HlvInspecties" + SqlWhere(voorwaarde) + SqlOrderBy(opCode ? "BeCode" : "Plaats"),
                   4);
    std::int32_t index = 0;
    for (std::int32_t i = 1; !q.Eof(); q.Next(), ++i) {
        TInspectieRec rec;
        LeesInspectie(q, rec);
        if (rec.BeCode == beCode)
            index = i;
        lijst.Add(InspectieWeergave(rec));
    }
    return index;
}

// Brings the table in line with the built-in list: a known code has its fields overwritten and a
// missing one is added, so it can run again without making doubles. Rows whose code is not in the
// list stay as they are.
void VulInspecties()
{
    THlvTransactie transactie;
    for (const TInspectieRec& r : Inspecties()) {
        THlvAdoQuery q(1);
        const bool bestaat = SelectInspectie(q, r.BeCode);
        if (bestaat) {
            q.Edit();
        } else {
            OpenEersteRij(q, "HlvInspecties");
            q.Append();
        }
        SchrijfEnPost(q, [&] {
            if (!bestaat)
                q.SetField("BeCode", r.BeCode);
            q.SetField("Plaats", r.Plaats);
            q.SetField("SoortInsp", r.SoortInsp);
            q.SetField("Regio", r.Regio);
            q.SetField("Straat", r.Straat);
            q.SetField("PcStraat", r.PcStraat);
            q.SetField("Postbus", r.Postbus);
            q.SetField("PcPostbus", r.PcPostbus);
            q.SetField("AntwoordNr", r.AntwoordNr);
            q.SetField("PcAntwNr", r.PcAntwNr);
            q.SetField("TelefoonNr", r.TelefoonNr);
            q.SetField("FaxNr", r.FaxNr);
            q.SetField("PostPlaats", r.PostPlaats);
            q.SetField("BezoekPlaats", r.BezoekPlaats);
        });
    }
}

} // namespace halvorin

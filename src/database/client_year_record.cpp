/*
 * Reads, stores and creates the row a client has for one tax year, in either the per-client-year
 * table or the extra-year table, together with its notes and an optional blob kept in a separate
 * store. Two column tables drive both directions, so loading and saving handle the same fields.
 * Creating a year loads any existing row, fills a fresh or deleted one from an earlier record,
 * then saves it and adds return information in one transaction. Saving shares the data module's
 * transaction, its changed flag and the current user; creation leaves its error text in
 * LaatsteFout.
 */
#include "database/client_year_record.h"

#include "database/connection_messages.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/documents.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/workflow_row_fields.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "returnmodel/code_tables.h"
#include "database/key_condition.h"

#include <stdexcept>

namespace halvorin {

using namespace werkstroomvelden;

namespace {

using R = UitschatveldenRec;

// Starts as null; InstalleerUitschatBlobOpslag puts another store in this slot.
HLV_INGANG(TUitschatBlobOpslag*, UitschatBlobOpslag, nullptr);

// Blob access in this code goes through here: the installed store wins, and the document blob
// store serves when none is installed.
TUitschatBlobOpslag& VereisBlobOpslag()
{
    return UitschatBlobOpslag() ? *UitschatBlobOpslag() : DocumentBlobOpslag();
}

// The columns of the record by how they are stored.
struct IntVeld {
    const char* naam;
    std::int32_t R::*veld;
    // Meant for references such as user IDs, where 0 means nobody: the save writes these through
    // ZetIntVeld and the other numbers through WijzigVeldInt.
    bool nulIsLeeg;  // 0 stores NULL
};
struct TekstVeld {
    const char* naam;
    std::string R::*veld;
    // Chooses the conversion in both directions: GetDatumVeld and ZetDatumVeld for dates,
    // GetTekst255 and WijzigTekst for plain text.
    bool datum;  // a "ddmmyyyy" date text
};

// The load and the save both loop over this table, so a column added here is read and written
// without further code. The key, Flag, the lock and the blob reference are missing on purpose:
// each has its own handling in those two methods.
const IntVeld kIntVelden[] = {
    {"PlanMaand", &R::PlanMaand, false},           {"UitstelStatus", &R::UitstelStatus, false},
    {"SchattingStatus", &R::SchattingStatus, false}, {"AangifteStatus", &R::AangifteStatus, false},
    {"Waarschuwingen", &R::Waarschuwingen, false}, {"AanwijsStatus", &R::AanwijsStatus, false},
    {"AanslagStatus", &R::AanslagStatus, false},   {"BezwaarStatus", &R::BezwaarStatus, false},
    {"AangOfEcht", &R::AangOfEcht, false},         {"AssistentID", &R::AssistentID, true},
    {"Assistent2ID", &R::Assistent2ID, true},      {"AccordantID", &R::AccordantID, true},
    {"VaVtStatusVol", &R::VaVtStatusVol, false},   {"VaVtAangOfEchtVol", &R::VaVtAangOfEchtVol, false},
    {"VaVtPartnerIDVol", &R::VaVtPartnerIDVol, false}, {"VaVtGevuldVol", &R::VaVtGevuldVol, false},
    {"VaVtStatusNu", &R::VaVtStatusNu, false},     {"VaVtAangOfEchtNu", &R::VaVtAangOfEchtNu, false},
    {"VaVtPartnerIDNu", &R::VaVtPartnerIDNu, false}, {"VaVtGevuldNu", &R::VaVtGevuldNu, false},
    {"BiljetType", &R::BiljetType, false},         {"UitGevraagdDoor", &R::UitGevraagdDoor, true},
    {"VaVerzondenDoor", &R::VaVerzondenDoor, true},
};

// Works as the number table does. A wrong date mark would send a plain text through the date
// conversion, or the reverse, on both load and save.
const TekstVeld kTekstVelden[] = {
    {"UitstelRegeling", &R::UitstelRegeling, false},   {"InBeconRegeling", &R::InBeconRegeling, false},
    {"SchattingsRegeling", &R::SchattingsRegeling, false}, {"Diskgeschikt", &R::Diskgeschikt, false},
    {"UitstelMedium", &R::UitstelMedium, false},       {"SchattingMedium", &R::SchattingMedium, false},
    {"Buitenlander", &R::Buitenlander, false},         {"BeginBoekJaar", &R::BeginBoekJaar, true},
    {"EindeBoekJaar", &R::EindeBoekJaar, true},        {"UitstelTot", &R::UitstelTot, true},
    {"StatusOmsch", &R::StatusOmsch, false},           {"UitstelVerzonden", &R::UitstelVerzonden, true},
    {"SchattingMsgId", &R::SchattingMsgId, false},     {"SchattingVerzonden", &R::SchattingVerzonden, true},
    {"AangiBijKlant", &R::AangiBijKlant, true},        {"TerugkopUit", &R::TerugkopUit, true},
    {"GegsOntvKlant", &R::GegsOntvKlant, true},        {"TerugKopSchat", &R::TerugKopSchat, true},
    {"BezwaarIn", &R::BezwaarIn, true},                {"BeroepIn", &R::BeroepIn, true},
    {"InCassatie", &R::InCassatie, true},              {"AangifteVerzonden", &R::AangifteVerzonden, true},
    {"DatumOntvangst", &R::DatumOntvangst, true},      {"AangifteMedium", &R::AangifteMedium, false},
    {"AanwijsPost", &R::AanwijsPost, false},           {"BijzInciUitstel", &R::BijzInciUitstel, false},
    {"OpmerkingUSJaarAfh", &R::OpmerkingUSJaarAfh, false}, {"OpmerkingUS", &R::OpmerkingUS, false},
    {"Motivering", &R::Motivering, false},             {"VaVtMsgIdVol", &R::VaVtMsgIdVol, false},
    {"VaVtVerzondenOpVol", &R::VaVtVerzondenOpVol, true}, {"VaVtFoutVol", &R::VaVtFoutVol, false},
    {"VaVtMsgIdNu", &R::VaVtMsgIdNu, false},           {"VaVtVerzondenOpNu", &R::VaVtVerzondenOpNu, true},
    {"VaVtFoutNu", &R::VaVtFoutNu, false},             {"RecordInBatchJN", &R::RecordInBatchJN, false},
    {"InUitstelZichtbaar", &R::InUitstelZichtbaar, false}, {"InToeslagZichtbaar", &R::InToeslagZichtbaar, false},
    {"ZorgToeslagSitu", &R::ZorgToeslagSitu, false},   {"HuurToeslagSitu", &R::HuurToeslagSitu, false},
    {"KindOpvangSitu", &R::KindOpvangSitu, false},     {"KindBudgetSitu", &R::KindBudgetSitu, false},
    {"VerborgenPersoon", &R::VerborgenPersoon, false}, {"OpParkeerLijst", &R::OpParkeerLijst, false},
    {"XtraJaar", &R::XtraJaar, false},                 {"Aang1eXVerzon", &R::Aang1eXVerzon, true},
    {"BlokRegJN", &R::BlokRegJN, false},               {"C_VoorVA", &R::C_VoorVA, false},
};

// Ignores case, so a table name in another spelling still selects the extra-year table.
bool IsExtraJaar(const std::string& tabel)
{
    return GelijkZonderHoofdletters(tabel, kUitExtraJaar);
}

// The program's own name of the table; anything else is the per-client-year table.
const char* TabelVan(const std::string& tabel)
{
    return IsExtraJaar(tabel) ? kUitExtraJaar : kUitSchatVelden;
}

// A text column that differs from the value; NULL counts as the empty text, so an unchanged record stays so.
void WijzigTekst(THlvRijenSet& q, const std::string& veld, const std::string& waarde)
{
    if (q.FieldByName(veld).AsText() != waarde) {
        q.SetField(veld, ado::Value(waarde));
        // The changed flag is raised only on a real difference and is never cleared here, so one
        // differing column is enough to mark the whole record as changed.
        Module().RecordGewijzigd = true;
    }
}

// Joins the lines with CR LF between them and none at the end: "a", "", "b" becomes "a\r\n\r\nb".
// An empty list and a list of one empty line both give the empty text, which the save stores as
// NULL.
std::string NotitieTekst(const std::vector<std::string>& regels)
{
    std::string tekst;
    for (std::size_t i = 0; i < regels.size(); ++i)
        tekst += (i ? "\r\n" : "") + regels[i];
    return tekst;
}

// The reverse of NotitieTekst, but it also accepts a bare LF as line end. Empty text gives no
// lines at all; otherwise the part after the last LF counts as a line even when empty, so
// "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string> NotitieRegels(const std::string& tekst)
{
    std::vector<std::string> regels;
    if (tekst.empty())
        return regels;
    std::size_t begin = 0;
    while (true) {
        const std::size_t eind = tekst.find('\n', begin);
        std::string regel = tekst.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
        // The split is on LF only, so the CR of a CR LF pair is still at the end of the line and
        // is dropped here.
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        regels.push_back(regel);
        if (eind == std::string::npos)
            break;
        begin = eind + 1;
    }
    return regels;
}

// True only for a user row that exists with Flag 1. An ID of 0 stands for no user and is answered
// without a query.
bool IsLevendeGebruiker(std::int32_t id)
{
    if (id == 0)
        return false;
    THlvAdoQuery q(" SELECT Flag\r\n FROM HlvGebruikers" + SqlWhere(SqlSleutel("ID", id)), 4);
    return !q.Eof() && q.AsInteger("Flag") == 1;
}

// The unqualified key condition for the lock updates, which name a single table each.
std::string Sleutel(std::int32_t klantID, std::int32_t jaar)
{
    return "(KlantID = " + std::to_string(klantID) + ") AND (Jaar = " + std::to_string(jaar) + ")";
}

} // namespace

// Hands back the previous store so that the caller can put it back later. The slot holds a plain
// pointer that is not deleted here, so the store must outlive its use; null brings back the
// document blob store.
TUitschatBlobOpslag* InstalleerUitschatBlobOpslag(TUitschatBlobOpslag* opslag)
{
    TUitschatBlobOpslag* oud = UitschatBlobOpslag();
    UitschatBlobOpslag() = opslag;
    return oud;
}

// Leaves q open on the row it found, so that callers can read or edit it directly. A client of 0
// answers false before the year is looked at; a year of 0 with a real client is a caller's error
// and raises.
bool SelectUitSchatVelden(THlvAdoQuery& q, std::int32_t klantID, const std::string& tabel, std::int32_t jaar)
{
    if (klantID == 0)
        return false;
    if (jaar == 0)
        throw std::runtime_error("SelectUitSchatVelden: jaar = 0");
    // A q already standing on a row with this client and year is kept as it is, which saves a
    // second query.
    if (q.Active() && !q.Eof() && q.HasField("KlantID") && q.HasField("Jaar") && q.AsInteger("KlantID") == klantID &&
        q.AsInteger("Jaar") == jaar)
        return true;
    // The name goes into the SQL text as it is, so only one of the two fixed names is used, not
    // the caller's text.
    const std::string t = TabelVan(tabel);
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM " + t + SqlWhere(SqlAnd({SqlEqInt(t + ".KlantID", klantID), SqlEqInt(t + ".Jaar", jaar)})));
    return !q.Eof();
}

bool BestaatUitSchatVelden(std::int32_t klantID, std::int32_t jaar, const std::string& tabel)
{
    THlvAdoQuery q(4);
    return SelectUitSchatVelden(q, klantID, tabel, jaar);
}

// Leaves rec, the notes and the blob untouched when there is no row. Pass null for the notes or
// the blob to skip them.
bool GetUitSchatVeldenVolledig(std::int32_t klantID, std::int32_t jaar, std::vector<std::string>* notitie,
                               std::string* blob, UitschatveldenRec& rec, const std::string& tabel)
{
    THlvAdoQuery q(4);
    if (!SelectUitSchatVelden(q, klantID, tabel, jaar))
        return false;
    LeesUitSchatVeldenVolledig(q, rec, notitie, blob);
    // The reading itself cannot tell which table q came from, so the name is filled in here; a
    // later save of rec uses it to choose its table.
    rec.Tabelnaam = TabelVan(tabel);
    return true;
}

bool GetUitSchatVeldenUitTabel(std::int32_t klantID, std::int32_t jaar, UitschatveldenRec& rec,
                               const std::string& tabel)
{
    return GetUitSchatVeldenVolledig(klantID, jaar, nullptr, nullptr, rec, tabel);
}

bool GetUitSchatVelden(std::int32_t klantID, std::int32_t jaar, UitschatveldenRec& rec)
{
    return GetUitSchatVeldenUitTabel(klantID, jaar, rec, kUitSchatVelden);
}

// Fills rec from the current row of q, which must stand on a row. It does not set Tabelnaam.
void LeesUitSchatVeldenVolledig(const THlvRijenSet& q, UitschatveldenRec& rec, std::vector<std::string>* notitie,
                                std::string* blob)
{
    rec.Nieuw = false;
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Jaar = GetIntVeld(q, "Jaar");
    rec.LockGebruikerID = GetIntVeld(q, "LockGebruikerID");
    rec.BlobID = GetIntVeld(q, "BlobID");
    rec.Blobtabel = GetTekst255(q, "Blobtabel");
    const ado::Value& flag = q.FieldByName("Flag");
    // Only an explicit 0 means deleted; a NULL flag counts as a live row.
    rec.Verwijderd = !flag.IsNull() && flag.AsInteger() == 0;
    for (const IntVeld& v : kIntVelden)
        rec.*v.veld = GetIntVeld(q, v.naam);
    for (const TekstVeld& v : kTekstVelden)
        rec.*v.veld = v.datum ? GetDatumVeld(q, v.naam) : GetTekst255(q, v.naam);
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
    // Without a blob reference the caller's text stays as it was. A failure to load the blob is
    // reported but does not stop the read: the columns of rec are already filled, and the notes
    // still follow.
    if (blob && rec.BlobID != 0) {
        try {
            VereisBlobOpslag().LaadBlob(rec.Blobtabel, rec.BlobID, *blob);
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout bij ophalen blob Uitschatveldenrec:\r\n") + e.what());
        }
    }
    if (notitie)
        *notitie = NotitieRegels(q.FieldByName("Notitie").AsBytes());
}

void LeesUitSchatVelden(const THlvRijenSet& q, UitschatveldenRec& rec)
{
    LeesUitSchatVeldenVolledig(q, rec, nullptr, nullptr);
}

void LeesUitSchatVeldenMetBlob(const THlvRijenSet& q, UitschatveldenRec& rec, std::string& blob)
{
    LeesUitSchatVeldenVolledig(q, rec, nullptr, &blob);
}

// Stores the record in one transaction and raises after a rollback when any step fails, apart from
// linking a new blob. A null blob or null notes means leave what is stored alone, whereas empty
// notes clear the column. On success rec carries the table name, the blob reference and Nieuw =
// false.
void BergUitSchatVeldenVolledig(UitschatveldenRec& rec, const std::string* blob,
                                const std::vector<std::string>* notitie)
{
    THlvDataModule& m = Module();
    THlvAdoQuery q(0);
    m.BeginTransaction();
    try {
        if (rec.KlantID == 0)
            throw std::runtime_error("KlantID = 0");
        if (rec.Jaar < 1990 || rec.Jaar > 2200)
            throw std::runtime_error("Ongeldig Jaar");
        rec.Tabelnaam = TabelVan(rec.Tabelnaam);
        // Whether this is an insert or an update is decided by the database, not by what the
        // caller left in Nieuw. The blob reference is taken from the row for the same reason: a
        // stale one in rec cannot redirect the write to another blob.
        rec.Nieuw = !SelectUitSchatVelden(q, rec.KlantID, rec.Tabelnaam, rec.Jaar);
        if (rec.Nieuw) {
            rec.BlobID = 0;
            rec.Blobtabel.clear();
        } else {
            rec.BlobID = GetIntVeld(q, "BlobID");
            rec.Blobtabel = GetTekst255(q, "Blobtabel");
        }
        bool nieuweBlob = false;
        if (blob) {
            if (rec.BlobID != 0) {
                VereisBlobOpslag().BergBlob(rec.Blobtabel, rec.BlobID, *blob);
            } else {
                nieuweBlob = true;
                rec.Blobtabel = VereisBlobOpslag().AlgemeneOpslagtabel();
                // The new blob is stored before the row is written, because the row needs its ID.
                // Both fall under the same transaction in the module.
                rec.BlobID = VereisBlobOpslag().BergNieuweBlob(rec.Blobtabel, *blob);
            }
        }
        OpenVoorBerg(rec.Nieuw, q, rec.Tabelnaam);
        bool hadLock = false;
        try {
            // The blob columns are set below with plain SetField calls, without a comparison that
            // raises the changed flag, so it is raised here for a new blob.
            if (nieuweBlob)
                m.RecordGewijzigd = true;
            if (rec.Nieuw) {
                ZetIntVeld(q, "KlantID", rec.KlantID);
                q.SetField("Jaar", ado::Value(std::int64_t{rec.Jaar}));
                // The time of entry is set on insert only; an update leaves the stored value
                // alone.
                rec.DatumInvoer = Nu();
                q.SetField("DatumInvoer", ado::Value::DatumTijd(rec.DatumInvoer));
            }
            if (nieuweBlob) {
                q.SetField("BlobID", ado::Value(std::int64_t{rec.BlobID}));
                q.SetField("Blobtabel", ado::Value(rec.Blobtabel));
            }
            for (const IntVeld& v : kIntVelden) {
                if (v.nulIsLeeg)
                    ZetIntVeld(q, v.naam, rec.*v.veld);
                else
                    WijzigVeldInt(q, v.naam, rec.*v.veld);
            }
            WijzigVeldInt(q, "Flag", rec.Verwijderd ? 0 : 1);
            for (const TekstVeld& v : kTekstVelden) {
                if (v.datum)
                    ZetDatumVeld(q, v.naam, rec.*v.veld);
                else
                    WijzigTekst(q, v.naam, rec.*v.veld);
            }
            // Taken while q still stands on the row; the release itself waits until the row has
            // been posted.
            hadLock = !q.FieldByName("LockGebruikerID").IsNull();
            if (notitie) {
                const std::string tekst = NotitieTekst(*notitie);
                // Compared as raw bytes, so notes that are unchanged do not mark the record as
                // changed.
                if (tekst != q.FieldByName("Notitie").AsBytes()) {
                    q.SetField("Notitie", tekst.empty() ? ado::Value::Null() : ado::Value::Blob(tekst));
                    m.RecordGewijzigd = true;
                }
            }
            PostAlsGewijzigd(q, rec.DatumMutatie);
        } catch (...) {
            // Drops the pending edit before the outer handler rolls the transaction back.
            q.Cancel();
            throw;
        }
        // Linking the blob to the client and year comes after the post, once the row refers to it.
        // A failure here is ignored and the save goes on.
        if (nieuweBlob) {
            try {
                VereisBlobOpslag().KoppelKlantJaar(rec.Blobtabel, rec.BlobID, rec.KlantID, rec.Jaar);
            } catch (...) {
            }
        }
        if (hadLock) {
            // Saving releases the year's lock, but only the current user's own: another user's lock stays.
            const std::string van = " AND (LockGebruikerID = " + std::to_string(m.HuidigeGebruiker.ID) + ")";
            // The row in the main table is unlocked for both kinds of record; for an extra-year
            // record the row in its own table follows.
            VoerUitOfFout("UPDATE HlvUitSchatVelden SET LockGebruikerID = NULL WHERE " + Sleutel(rec.KlantID, rec.Jaar) + van);
            if (IsExtraJaar(rec.Tabelnaam))
                VoerUitOfFout("UPDATE HlvUitExtraJaar SET LockGebruikerID = NULL WHERE " + Sleutel(rec.KlantID, rec.Jaar) + van);
        }
        rec.Nieuw = false;
        q.Close();
    } catch (...) {
        m.RollbackTransaction();
        throw;
    }
    m.EndTransaction();
}

void BergUitSchatVelden(UitschatveldenRec& rec)
{
    BergUitSchatVeldenVolledig(rec, nullptr, nullptr);
}

void BergUitSchatVeldenMetBlob(UitschatveldenRec& rec, const std::string& blob)
{
    BergUitSchatVeldenVolledig(rec, &blob, nullptr);
}

// Makes sure the client has a live record for the year and, while he is still a client, return
// information for it. Answers false without an error text when the client is unknown, deleted or
// of type b or *; a failure also answers false, but with its reason in LaatsteFout.
bool CreateUitschatveldenRec(std::int32_t klantID, std::int32_t jaar, const std::string& tabel)
{
    THlvDataModule& m = Module();
    try {
        std::string type;
        bool actief = false;
        {
            THlvAdoQuery k(" SELECT Flag,TypeKlant,DatumKlantTot\r\n FROM HlvKlanten" + SqlWhere(SqlSleutel("ID", klantID)), 4);
            if (k.Eof() || klantID == 0)
                return false;
            const ado::Value& flag = k.FieldByName("Flag");
            if (!flag.IsNull() && flag.AsInteger() == 0)
                return false;
            type = k.AsString("TypeKlant").substr(0, 1);
            if (type == "b" || type == "B" || type == "*")
                return false;
            const ado::Value& tot = k.FieldByName("DatumKlantTot");
            // No end date, or an end date of zero, means the client is still active. A client who
            // has left gets the year record but no return information.
            actief = tot.IsNull() || tot.AsDateTime() == 0;
        }
        UitschatveldenRec rec;
        // A row marked deleted is treated like a missing one: its old contents are discarded and
        // the record is built up afresh. A live row is only converted again in conversion mode,
        // and otherwise saved as it was read.
        if (!GetUitSchatVeldenUitTabel(klantID, jaar, rec, tabel) || rec.Verwijderd) {
            rec = UitschatveldenRec{};
            rec.KlantID = klantID;
            rec.Jaar = jaar;
            rec.Tabelnaam = TabelVan(tabel);
            ConverteerUitschatveldenrec(rec, type);
            // Must follow the conversion, which clears this mark. A fresh record for 2009 is thus
            // stored with Flag 0, one for 2010 with Flag 1.
            rec.Verwijderd = jaar < 2010;
        } else if (m.ConversieModus) {
            ConverteerUitschatveldenrec(rec, type);
        }
        // The save below opens its own transaction inside this one. The outer one ties the year
        // record to the return information, so that a failed insert takes the record back as well.
        m.BeginTransaction();
        try {
            BergUitSchatVelden(rec);
            if (actief) {
                THlvAangifteInfoRec info;
                info.KlantID = klantID;
                info.Jaar = jaar;
                info.Periode = IsExtraJaar(tabel) ? 41 : 40;
                info.BelastingMiddel = type == "v" ? 4 : 1;
                info.HuidigeTaakCode = 100;
                // Inserts only when no return information exists for this client, year, period and
                // tax, so a repeated call adds no second row. The error text is copied into the
                // exception before the handler below overwrites LaatsteFout.
                if (GetAangifteID(klantID, jaar, info.Periode, info.BelastingMiddel, 0) == 0 && !InsertAangifteInfo(info))
                    throw std::runtime_error("aangifte-informatie niet toegevoegd: " + m.LaatsteFout);
            }
        } catch (...) {
            m.RollbackTransaction();
            throw;
        }
        m.EndTransaction();
        return true;
    } catch (const std::exception& e) {
        m.LaatsteFout = "(KlantID=" + std::to_string(klantID) + ", jaar=" + std::to_string(jaar) + ") " + e.what();
        return false;
    }
}

// Fills the parts of rec that are not yet in use with defaults and with values from an earlier
// record; it changes rec only and saves nothing. There are three parts, for uitstel, schatting and
// toeslag, each skipped when its own mark says it is filled. Answers false for types other than v,
// p, o and d, when all three are filled already, or after a failure, which is reported and not
// raised.
bool ConverteerUitschatveldenrec(UitschatveldenRec& rec, const std::string& klantType)
{
    try {
        const std::string letter = klantType.substr(0, 1);
        if (letter != "v" && letter != "p" && letter != "o" && letter != "d")
            return false;
        bool uitstelOk = false;
        bool schattingOk = false;
        bool toeslagOk = false;
        // A deleted record is revived: its uitstel and schatting parts count as unfilled whatever
        // they hold. For type v the toeslag part counts as filled in either branch, so it is left
        // alone.
        if (rec.Verwijderd) {
            toeslagOk = letter == "v";
            rec.Verwijderd = false;
        } else {
            uitstelOk = rec.InUitstelZichtbaar == "j" || rec.InUitstelZichtbaar == "a";
            schattingOk = rec.SchattingsRegeling == "j";
            toeslagOk = rec.InToeslagZichtbaar == "j" || letter == "v";
            if (uitstelOk && schattingOk && toeslagOk)
                return false;
        }

        // Finds the nearest earlier record to copy from. For type v and an extra-year record of
        // 2015 the order is: main table 2015, extra-year table 2014, main table 2014. A main
        // record of type v starts at the second step, and the other types look only in the main
        // table of the year before.
        UitschatveldenRec p;
        bool metP = false;
        if (letter == "v") {
            if (IsExtraJaar(rec.Tabelnaam))
                metP = GetUitSchatVeldenUitTabel(rec.KlantID, rec.Jaar, p, kUitSchatVelden);
            if (!metP)
                metP = GetUitSchatVeldenUitTabel(rec.KlantID, rec.Jaar - 1, p, kUitExtraJaar);
        }
        if (!metP)
            metP = GetUitSchatVeldenUitTabel(rec.KlantID, rec.Jaar - 1, p, kUitSchatVelden);

        const std::string jaar = std::to_string(rec.Jaar);
        // The book year is shared by the uitstel and schatting parts, so it is replaced only when
        // neither is in use. The default is the calendar year, 01012015 to 31122015 for 2015.
        if (!uitstelOk && !schattingOk) {
            rec.BeginBoekJaar = "0101" + jaar;
            rec.EindeBoekJaar = "3112" + jaar;
            if (letter == "v" && metP && !p.EindeBoekJaar.empty()) {
                rec.BeginBoekJaar.clear();
                rec.EindeBoekJaar.clear();
                // An earlier book year that ends on 31 December of this same year leaves both
                // dates empty. With any other end, such as 30062015, ConverteerBoekjaar fills them
                // from that end date.
                if (p.EindeBoekJaar != "3112" + jaar)
                    ConverteerBoekjaar(p.EindeBoekJaar, rec.BeginBoekJaar, rec.EindeBoekJaar);
            }
        }
        // First everything in this part goes back to its starting value, then the lasting choices
        // are copied from the earlier record. Dates of sending and receipt, statuses and
        // objections are not copied, since they belong to the other year.
        if (!uitstelOk) {
            rec.UitstelRegeling = "e";
            rec.InBeconRegeling = "j";
            rec.BijzInciUitstel = "n";
            for (std::string R::*veld :
                 {&R::UitstelTot, &R::AanwijsPost, &R::UitstelVerzonden, &R::UitstelMedium, &R::OpParkeerLijst,
                  &R::VaVtFoutNu, &R::BlokRegJN, &R::AangifteVerzonden, &R::DatumOntvangst, &R::Aang1eXVerzon,
                  &R::AangifteMedium, &R::AangiBijKlant, &R::TerugkopUit, &R::GegsOntvKlant, &R::BezwaarIn,
                  &R::BeroepIn, &R::InCassatie, &R::OpmerkingUSJaarAfh, &R::OpmerkingUS, &R::Motivering})
                (rec.*veld).clear();
            for (std::int32_t R::*veld : {&R::AanwijsStatus, &R::AangifteStatus, &R::PlanMaand, &R::AssistentID,
                                          &R::Assistent2ID, &R::AccordantID})
                rec.*veld = 0;
            if (metP) {
                for (std::int32_t R::*veld : {&R::AccordantID, &R::AssistentID, &R::Assistent2ID})
                    if (IsLevendeGebruiker(p.*veld))
                        rec.*veld = p.*veld;
                rec.AangOfEcht = p.AangOfEcht;
                rec.VerborgenPersoon = p.VerborgenPersoon;
                rec.OpmerkingUS = p.OpmerkingUS;
                rec.Buitenlander = p.Buitenlander;
                rec.AangifteMedium = p.AangifteMedium;
                // The medium "a" is not carried over. From 2012 on "e" and "n" become "d": a
                // copied "e" stays "e" for 2011 but turns into "d" for 2012.
                if (rec.AangifteMedium == "a")
                    rec.AangifteMedium.clear();
                else if (rec.Jaar >= 2012 && (rec.AangifteMedium == "e" || rec.AangifteMedium == "n"))
                    rec.AangifteMedium = "d";
                if (!IsExtraJaar(rec.Tabelnaam)) {
                    if (p.AangifteVerzonden.size() != 8) {
                        rec.PlanMaand = p.PlanMaand;
                    } else {
                        // The planned month follows from when the earlier return was sent, counted
                        // from January of this record's year. For a 2015 record, 15032015 gives 3
                        // and 15032016 gives 3 + 12 = 15. A sending before 2015 or after 2017
                        // leaves the 0 set above.
                        const int maand = std::stoi(p.AangifteVerzonden.substr(2, 2));
                        const int verschil = std::stoi(p.AangifteVerzonden.substr(4, 4)) - rec.Jaar;
                        if (verschil >= 0 && verschil <= 2)
                            rec.PlanMaand = maand + 12 * verschil;
                    }
                }
            }
        }
        // Only the choice, the partner and the C_VoorVA value are taken over; the status, message
        // ID and time of sending stay empty, so that the new year does not look sent already.
        if (!schattingOk) {
            rec.C_VoorVA.clear();
            rec.VaVtVerzondenOpVol.clear();
            rec.SchattingMedium.clear();
            rec.VaVtAangOfEchtVol = 0;
            rec.VaVtPartnerIDVol = 0;
            rec.VaVtStatusVol = 0;
            rec.VaVtMsgIdVol.clear();
            if (metP) {
                rec.C_VoorVA = p.C_VoorVA;
                rec.VaVtAangOfEchtVol = p.VaVtAangOfEchtVol;
                rec.VaVtPartnerIDVol = p.VaVtPartnerIDVol;
            }
        }
        if (!toeslagOk) {
            // Without an earlier record the four situations are emptied rather than left as they
            // were.
            for (std::string R::*veld : {&R::ZorgToeslagSitu, &R::HuurToeslagSitu, &R::KindOpvangSitu, &R::KindBudgetSitu})
                rec.*veld = metP ? p.*veld : std::string();
        }
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("ConverteerUitschatveldenrec",
                         "Het omzetten van de gegevens van de klant voor dit jaar", e.what());
        return false;
    }
}

} // namespace halvorin

#include "database/documents.h"

#include "database/client_year_record.h"
#include "database/connection_watch.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/program_objects.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/document_kinds.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "database/key_condition.h"

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {

namespace {

THlvDataModule& Module()
{
    return HuidigeModule();
}

// The content of the stream as a bound value: NULL when it is empty.
ado::Value BlobWaarde(const TMemoryStream& stream)
{
    const auto& m = stream.Memory();
    if (m.empty())
        return ado::Value::Null();
    return ado::Value::Blob(std::string(m.begin(), m.end()));
}

std::string Tekst(std::int64_t n)
{
    return std::to_string(n);
}

// A statement of a store that must succeed: a failure raises, so that the transaction is undone.
void ExecSqlOfFout(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    if (ExecSqlParams(sql, parameters) < 0)
        GooiLaatsteFout();
}

} // namespace

bool SelectBlob(THlvAdoQuery& q, const std::string& tabel, std::int64_t blobID)
{
    if (blobID == 0)
        throw std::runtime_error("SelectBlob: BlobID = 0");
    if (Trim(tabel).empty())
        throw std::runtime_error("SelectBlob: tabelnaam is leeg");
    const std::string t = OpslagtabelVoorSql(Module(), tabel);
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM " + t + SqlWhere(SqlSleutel("ID", blobID)));
    return !q.Eof();
}

bool LeesBlob(THlvAdoQuery& q, const std::string& tabel, TMemoryStream& stream, std::int64_t blobID)
{
    if (!SelectBlob(q, tabel, blobID))
        throw std::runtime_error("Blob met ID=" + Tekst(blobID) + " niet gevonden in tabel " + tabel);
    stream.Clear();
    const ado::Value& blob = q.FieldByName("Blob");
    if (blob.IsNull()) {
        Module().LaatsteFout =
            "Blob (" + DocumentgroepVanOpslagtabel(tabel) + ",ID=" + Tekst(blobID) + ") bevat geen gegevens";
        return false;
    }
    const std::string& bytes = blob.AsBytes();
    stream.Write(bytes.data(), bytes.size());
    return true;
}

bool LaadBlob(const std::string& tabel, std::int64_t blobID, TMemoryStream& stream)
{
    THlvAdoQuery q(2);
    return LeesBlob(q, tabel, stream, blobID);
}

bool LaadBlobMetKenmerken(const std::string& tabel, std::int64_t blobID, std::int32_t& jaar, std::int32_t& klantID,
                          std::int32_t& documentID, TMemoryStream& stream)
{
    THlvAdoQuery q(2);
    const bool gelukt = LeesBlob(q, tabel, stream, blobID);
    jaar = GetIntVeld(q, "Jaar");
    klantID = GetIntVeld(q, "KlantID");
    documentID = GetIntVeld(q, "DocumentID");
    return gelukt;
}

bool LaadBlobVeilig(const std::string& tabel, std::int64_t blobID, TMemoryStream& stream)
{
    stream.Clear();
    if (blobID == 0)
        return false;
    try {
        if (!LaadBlob(tabel, blobID, stream))
            return false;
        stream.SetPosition(0);
        return true;
    } catch (const std::exception& e) {
        Module().LaatsteFout = e.what();
        return false;
    }
}

void BergNieuweBlob(const std::string& tabel, std::int32_t& blobID, std::int32_t jaar, std::int32_t klantID,
                    std::int32_t documentID, TMemoryStream& stream)
{
    if (Trim(tabel).empty())
        throw std::runtime_error("BergNieuweBlob: Tabelnaam niet gevuld");
    auto nulIsLeeg = [](std::int32_t n) { return n == 0 ? ado::Value::Null() : ado::Value(n); };
    // One insert that answers only the new ID: the content is not sent back.
    THlvDataModule& m = Module();
    const std::string sql = " INSERT INTO " + OpslagtabelVoorSql(m, tabel) +
                            " (Jaar, KlantID, DocumentID, Blob)\r\n VALUES (?, ?, ?, ?)\r\n RETURNING ID";
    m.LogSql(sql);
    const ado::QueryResult r =
        m.OpenVerbinding().Query(sql, {nulIsLeeg(jaar), nulIsLeeg(klantID), nulIsLeeg(documentID), BlobWaarde(stream)});
    if (r.rows.size() != 1)
        throw std::runtime_error("BergNieuweBlob: geen nieuwe rij in tabel " + tabel);
    blobID = static_cast<std::int32_t>(r.rows[0][0].AsInteger());
}

bool BergBlob(const std::string& tabel, std::int64_t blobID, TMemoryStream& stream)
{
    if (blobID == 0)
        return false;
    if (Trim(tabel).empty())
        throw std::runtime_error("BergBlob: Tabelnaam niet gevuld");
    // One update: the old content is not read first.
    const std::int64_t rijen = ExecSqlParams(" UPDATE " + OpslagtabelVoorSql(Module(), tabel) + " SET Blob = ?" +
                                                 SqlWhere(SqlSleutel("ID", blobID)),
                                             {BlobWaarde(stream)});
    if (rijen < 0)
        GooiLaatsteFout();
    return rijen > 0;
}

void BergOfNieuweBlob(const std::string& tabel, std::int32_t& blobID, TMemoryStream& stream)
{
    if (!BergBlob(tabel, blobID, stream))
        BergNieuweBlob(tabel, blobID, 0, 0, 0, stream);
}

bool WisBlob(const std::string& tabel, std::int64_t blobID, bool verwijderen)
{
    if (Trim(tabel).empty() || blobID == 0)
        return false;
    const std::string t = OpslagtabelVoorSql(Module(), tabel);
    if (verwijderen && ExecSqlParams(" DELETE FROM " + t + SqlWhere(SqlSleutel("ID", blobID)), {}) > 0)
        return true;
    THlvAdoQuery q(1);
    if (!SelectBlob(q, tabel, blobID))
        return false;
    q.Edit();
    try {
        for (const char* veld : {"Blob", "DocumentID", "KlantID", "Jaar"})
            q.SetField(veld, ado::Value::Null());
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
    q.Close();
    return true;
}

bool SelectDocument(THlvAdoQuery& q, std::int64_t id, bool ookVerwijderd)
{
    return SelectRecord(id, "ID", "HlvDocumenten", q) && (ookVerwijderd || GetIntVeld(q, "Flag") != 0);
}

bool BestaatDocument(std::int64_t id, bool ookVerwijderd)
{
    if (id == 0)
        return false;
    THlvAdoQuery q(2);
    return SelectDocument(q, id, ookVerwijderd);
}

std::int32_t ZoekDocumentOpBlob(THlvAdoQuery& q, std::int64_t blobID, const std::string& blobtabel)
{
    if (blobID == 0 || Trim(blobtabel).empty())
        return 0;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvDocumenten" + SqlWhere(SqlAnd({SqlEqInt("BlobID", blobID), "Blobtabel = ?"})),
              {ado::Value(blobtabel)});
    return q.Eof() ? 0 : GetIntVeld(q, "ID");
}

std::int32_t ZoekDocumentIDOpBlob(std::int64_t blobID, const std::string& blobtabel)
{
    THlvAdoQuery q(2);
    return ZoekDocumentOpBlob(q, blobID, blobtabel);
}

void LeesDocument(const THlvAdoQuery& q, HlvDocumentenRec& rec)
{
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.Flag = GetIntVeld(q, "Flag");
    rec.BlobID = GetIntVeld(q, "BlobID");
    rec.Blobtabel = GetTekst255(q, "Blobtabel");
    rec.Bestandsnaam = GetTekst255(q, "Bestandsnaam");
    rec.Omschrijving = GetTekst255(q, "Omschrijving");
    rec.AlleenLezen = q.FieldByName("AlleenLezen").AsBoolean();
    rec.SoortDocument = GetTekst255(q, "SoortDocument");
    rec.LockGebruikerID = GetIntVeld(q, "LockGebruikerID");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

bool GetDocument(std::int64_t id, HlvDocumentenRec& rec, bool ookVerwijderd)
{
    THlvAdoQuery q(2);
    if (!SelectDocument(q, id, ookVerwijderd))
        return false;
    LeesDocument(q, rec);
    return true;
}

void BergDocumentInfo(HlvDocumentenRec& rec)
{
    THlvDataModule& m = Module();
    THlvTransactie transactie;
    // An existing row is written only while this program holds the return or nobody does; a deleted document
    // stored anew comes back.
    if (rec.ID != 0)
        EisAangifteSchrijfRecht(rec.ID, true);
    THlvAdoQuery q(1);
    const bool nieuw = !SelectDocument(q, rec.ID, true);
    OpenVoorBerg(nieuw, q, "HlvDocumenten");
    SchrijfEnPost(q, [&] {
        q.SetField("Bestandsnaam", rec.Bestandsnaam);
        q.SetField("Omschrijving", rec.Omschrijving);
        q.SetField("AlleenLezen", ado::Value::Boolean(rec.AlleenLezen));
        q.SetField("SoortDocument", rec.SoortDocument);
        q.SetField("DatumMutatie", ado::Value::DatumTijd(Nu()));
        rec.Flag = GelijkZonderHoofdletters(rec.SoortDocument, "DELETED") ? 0 : (m.ConversieModus ? 2 : 1);
        q.SetField("Flag", rec.Flag);
        if (nieuw) {
            ZetIntVeld(q, "BlobID", rec.BlobID);
            q.SetField("Blobtabel", rec.Blobtabel);
            q.SetField("DatumInvoer", ado::Value::DatumTijd(rec.DatumInvoer != 0 ? rec.DatumInvoer : Nu()));
        }
        m.RecordGewijzigd = true;
    });
    rec.ID = GetIntVeld(q, "ID");
    rec.Nieuw = false;
}

void BergOvrDocumentInfo(const HlvDocumentenRec& rec)
{
    THlvTransactie transactie;
    EisAangifteSchrijfRecht(rec.ID);
    THlvAdoQuery q(1);
    if (!SelectDocument(q, rec.ID, true))
        throw std::runtime_error("BergOvrDocumentInfo: Document(ID=" + Tekst(rec.ID) + ") niet gevonden");
    OpenVoorBerg(false, q, "HlvDocumenten");
    SchrijfEnPost(q, [&] {
        q.SetField("Bestandsnaam", rec.Bestandsnaam);
        q.SetField("Omschrijving", rec.Omschrijving);
        q.SetField("AlleenLezen", ado::Value::Boolean(rec.AlleenLezen));
        q.SetField("SoortDocument", rec.SoortDocument);
        Module().RecordGewijzigd = true;
    });
}

std::string KiesSoortDocument(std::string& bestandsnaam, TMemoryStream& stream)
{
    const std::string zonderPunt = FileExtNoDot(bestandsnaam);
    std::string ext = zonderPunt.empty() ? std::string() : "." + zonderPunt;
    if (bestandsnaam.size() > 50)
        bestandsnaam = bestandsnaam.substr(0, 50 - ext.size()) + ext;
    ext = UpCaseStr(ext.substr(0, 4));
    switch (GetStreamDocType(stream)) {
    case dtXML: return "XML-bestand";
    case dtXBRL: return "XBRL-bestand";
    case dtEDIFACT: return "EDI-bestand";
    case dtXBAPI:
    case dtTekst: return "ASCII-tekst";
    case dtRTF: return "RTF-tekst";
    case dtPDF: return "PDF_tekst";
    case dtHTML: return "HTML-bestand";
    case dtOLE:
    case dtZip:
        // Office files of every program are OLE compound files or zip packages: the extension tells a
        // workbook or a presentation from a Word document, so that each is listed and opened as what it is.
        if (ext == ".XLS")
            return "Excel-document";
        if (ext == ".PPT" || ext == ".PPS")
            return "PowerPoint-document";
        return "Word-document";
    default: break;
    }
    if (ext == ".DOC")
        return "Word-document";
    if (ext == ".XLS")
        return "Excel-document";
    if (ext == ".PPT" || ext == ".PPS")
        return "PowerPoint-document";
    BergNieuweSoortDocument("BLOB", "", "Binary Large OBject", "", "bin");
    return "BLOB";
}

namespace {

void BergDocumentInhoud(HlvDocumentenRec& rec, TMemoryStream& stream)
{
    if (Trim(rec.SoortDocument).empty())
        rec.SoortDocument = KiesSoortDocument(rec.Bestandsnaam, stream);
    const HlvDocumentenRec vooraf = rec;
    try {
        THlvTransactie transactie;
        if (rec.Nieuw) {
            // The document row first, so that the blob row is written once, with its DocumentID; updating
            // the blob row afterwards would write the whole content a second time.
            rec.BlobID = 0;
            BergDocumentInfo(rec);
            BergNieuweBlob(rec.Blobtabel, rec.BlobID, 0, 0, rec.ID, stream);
            ExecSqlOfFout(" UPDATE HlvDocumenten SET BlobID = ?" + SqlWhere(SqlSleutel("ID", rec.ID)),
                          {ado::Value(static_cast<std::int64_t>(rec.BlobID))});
        } else {
            // Content whose blob row has gone gets a new row, which the document then names.
            const std::int32_t oudeBlob = rec.BlobID;
            BergOfNieuweBlob(rec.Blobtabel, rec.BlobID, stream);
            BergDocumentInfo(rec);
            if (rec.BlobID != oudeBlob) {
                ExecSqlOfFout(" UPDATE HlvDocumenten SET BlobID = ?" + SqlWhere(SqlSleutel("ID", rec.ID)),
                              {ado::Value(static_cast<std::int64_t>(rec.BlobID))});
                ExecSqlOfFout(" UPDATE " + OpslagtabelVoorSql(Module(), rec.Blobtabel) + " SET DocumentID = ?" +
                                  SqlWhere(SqlSleutel("ID", rec.BlobID)),
                              {ado::Value(static_cast<std::int64_t>(rec.ID))});
            }
        }
    } catch (...) {
        // The transaction is undone: the record names what the database still holds.
        rec.ID = vooraf.ID;
        rec.BlobID = vooraf.BlobID;
        rec.Nieuw = vooraf.Nieuw;
        throw;
    }
}

} // namespace

void BergDocument(HlvDocumentenRec& rec, const std::string& bestandsnaam, TMemoryStream* stream)
{
    rec.Nieuw = true;
    if (rec.ID != 0) {
        THlvAdoQuery q(2);
        if (SelectDocument(q, rec.ID, true)) {
            rec.Nieuw = false;
            rec.Blobtabel = GetTekst255(q, "Blobtabel");
            rec.BlobID = GetIntVeld(q, "BlobID");
        }
    }
    if (rec.Nieuw) {
        if (Trim(rec.Blobtabel).empty())
            rec.Blobtabel = GetHuidigeOpslagtabel(Module());
        rec.BlobID = 0;
    }
    if (!bestandsnaam.empty()) {
        if (stream)
            throw std::runtime_error("_BergDocument: Bestandsnaam en Stream beide gedefinieerd");
        TMemoryStream bestand;
        if (!bestand.LoadFromFile(bestandsnaam))
            throw std::runtime_error("_BergDocument: bestand " + bestandsnaam + " kan niet gelezen worden");
        if (Trim(rec.Bestandsnaam).empty())
            rec.Bestandsnaam = StripPath(bestandsnaam);
        BergDocumentInhoud(rec, bestand);
    } else {
        if (!stream)
            throw std::runtime_error("_BergDocument: bestandsnaam EN stream niet gedefinieerd!");
        BergDocumentInhoud(rec, *stream);
    }
}

bool ZetMigratieStatusTerug(std::int64_t migratieID, std::int64_t documentID)
{
    if (migratieID == 0 && documentID == 0)
        return false;
    THlvTransactie transactie;
    if (documentID != 0)
        UpdateTabelIntOpID("HlvDocumenten", "Flag", 1, documentID);
    if (migratieID != 0)
        Module().ExecSqlCmd("DELETE FROM HlvMigratie" + SqlWhere(SqlSleutel("ID", migratieID)), true);
    return true;
}

void BergSoortDocument(const std::string& code, const std::string& toepassing, bool behoudBestaande,
                       const std::string& omschrijving, const std::string& jaar, const std::string& extentie)
{
    if (code.empty())
        throw std::runtime_error("BergSoortDocument: code niet opgegeven");
    THlvAdoQuery q(1);
    const bool gevonden = SelectSoortDocument(q, code);
    if (gevonden && behoudBestaande)
        return;
    try {
        OpenVoorBerg(!gevonden, q, "HlvSoortDocumenten");
        WijzigVeldTekst(q, "Code", code);
        WijzigVeldTekst(q, "Toepassing", toepassing);
        WijzigVeldTekst(q, "Extentie", extentie);
        WijzigVeldTekst(q, "Jaar", jaar);
        WijzigVeldTekst(q, "Omschrijving", omschrijving);
        if (Module().RecordGewijzigd)
            q.Post();
        else
            q.Cancel();
    } catch (const std::exception&) {
        // A type row that cannot be written is left as it is: the document is stored without it.
        try {
            q.Cancel();
        } catch (const std::exception&) {
        }
    }
}

void BergNieuweSoortDocument(const std::string& code, const std::string& toepassing, const std::string& omschrijving,
                             const std::string& jaar, const std::string& extentie)
{
    BergSoortDocument(code, toepassing, true, omschrijving, jaar, extentie);
}

namespace {

std::int32_t Merk(std::int64_t id)
{
    return static_cast<std::int32_t>(id);
}

// Gives back every mark this session holds on the document, but the one with second number `behalve`
// (none when 0).
void GeefMerkenVrij(std::int64_t documentID, std::int32_t behalve = 0)
{
    // Also without a connection: a mark of a session that is gone is forgotten, so that a connection made
    // again does not take it back for a lock that was given up.
    ado::Connection* c = Module().Verbinding();
    if (!c)
        return;
    std::vector<std::pair<std::int32_t, std::int32_t>> merken;
    for (const auto& merk : c->HeldSessionMarks())
        if (merk.first == Merk(documentID) && (behalve == 0 || merk.second != behalve))
            merken.push_back(merk);
    for (const auto& [document, volgnummer] : merken) {
        try {
            c->ReleaseSessionMark(document, volgnummer);
        } catch (const std::exception&) {
            // A session that is gone has lost its marks already.
        }
    }
}

// Which of the lock's late columns the document table has (the connect adds them when the login may); looked
// up once per connection.
struct TLockKolommen {
    bool gezien = false;
    bool sinds = false;
    bool merk = false;
    bool merkTabel = false; // the table of the saves' marks
};

const TLockKolommen& LockKolommen()
{
    THlvDataModule& m = Module();
    ado::Connection& c = m.OpenVerbinding();
    static const THlvDataModule* module = nullptr;
    static const ado::Connection* verbinding = nullptr;
    static std::string database;
    static TLockKolommen kolommen;
    const std::string identiteit = m.DatabaseIdentiteit();
    if (module != &m || verbinding != &c || database != identiteit) {
        const std::vector<bool> heeft = c.HasColumns("HlvDocumenten", {"LockGezien", "LockSinds", "OpslagMerk"});
        kolommen.gezien = heeft.at(0);
        kolommen.sinds = heeft.at(1);
        kolommen.merk = heeft.at(2);
        kolommen.merkTabel = MerkTabelInGebruik(c);
        module = &m;
        verbinding = &c;
        database = identiteit;
    }
    return kolommen;
}

} // namespace

bool DocumentLockGezienKolom()
{
    return LockKolommen().gezien;
}

void MarkeerOpslag(std::int64_t documentID)
{
    if (documentID == 0)
        return;
    const TLockKolommen& k = LockKolommen();
    ado::Connection& c = Module().OpenVerbinding();
    if (k.merkTabel)
        c.MarkCommitInOwnRow(kOpslagMerkRij,
                             {{"DocumentID", ado::Value(documentID)}, {"DatumInvoer", ado::Value::DatumTijd(Nu())}});
    else if (k.merk)
        c.MarkCommitIn(kDocumentMerkKolom, documentID);
}

double DocumentLockSinds(std::int64_t documentID, std::int64_t houder)
{
    if (documentID == 0 || houder == 0 || !LockKolommen().sinds)
        return 0;
    const ado::QueryResult r =
        Module().OpenVerbinding().Query("SELECT LockSinds FROM HlvDocumenten WHERE ID = ? AND LockGebruikerID = ?",
                                        {ado::Value(documentID), ado::Value(houder)});
    if (r.rows.empty() || r.rows[0][0].IsNull())
        return 0;
    return r.rows[0][0].AsDateTime();
}

namespace {

// The assignment that marks the lock's holder as seen now, with a leading comma; empty without the column.
std::string ZetGezien()
{
    return DocumentLockGezienKolom() ? ", LockGezien = " + NuUtc(HuidigDialect()) : std::string();
}

// The assignments that forget when a holder was seen and since when he held the lock, for a lock that ends;
// empty without the columns.
std::string GeenLockTijden()
{
    const TLockKolommen& k = LockKolommen();
    return std::string(k.gezien ? ", LockGezien = NULL" : "") + (k.sinds ? ", LockSinds = NULL" : "");
}

// The assignment of since when the lock is held, with a leading comma; empty without the column. A lock taken
// anew holds from now; this program taking its own lock again (its marks were lost) keeps the time it opened
// the return.
std::string ZetSinds(bool alGehouden)
{
    if (!LockKolommen().sinds)
        return {};
    const std::string nu = NuUtc(HuidigDialect());
    return ", LockSinds = " + (alGehouden ? "COALESCE(LockSinds, " + nu + ")" : nu);
}

// The documents whose lock this program took and has not given up, by database. A lock of its own whose marks
// are gone (given back when a foreign key ranked above them, or lost with a session) is its own to take again,
// however lately it was seen.
std::set<std::pair<std::string, std::int64_t>>& EigenLocks()
{
    static std::set<std::pair<std::string, std::int64_t>> locks;
    return locks;
}

// The locks of returns closed while the server could not be reached, to give up at the reconnection: by
// database and document, with the user the lock names.
std::map<std::pair<std::string, std::int64_t>, std::int64_t>& VrijNaHerverbinden()
{
    static std::map<std::pair<std::string, std::int64_t>, std::int64_t> locks;
    return locks;
}

bool IsEigenLock(std::int64_t documentID)
{
    return EigenLocks().count({Module().DatabaseIdentiteit(), documentID}) > 0;
}

// Whether the program holding the document's lock was not seen running for longer than its look allows (or
// never was: a lock of a program that does not mark it). Without the column every holder counts as gone.
bool HouderLangWeg(ado::Connection& c, std::int64_t documentID)
{
    if (!DocumentLockGezienKolom())
        return true;
    return !c.Query("SELECT ID FROM HlvDocumenten WHERE ID = ? AND " +
                        LangerDanGeleden(HuidigDialect(), "LockGezien", kLockVerlatenNaSeconden),
                    {ado::Value(documentID)})
                .rows.empty();
}

struct TLockRij {
    std::int64_t houder = 0;
    bool alleenLezen = false;
    bool verwijderd = false; // Flag 0
};

// Reads the document's lock; false when there is no such document. Within the caller's transaction the row
// then stays this session's until the transaction ends (on PostgreSQL a row lock, on SQLite the write lock
// that the transaction took at its start), so that of two sessions asking at once the second decides only
// after the first has taken its mark and written the row, and sees both.
bool LeesLock(ado::Connection& c, std::int64_t documentID, TLockRij& rij)
{
    const ado::QueryResult r =
        c.Query("SELECT LockGebruikerID, AlleenLezen, Flag FROM HlvDocumenten WHERE ID = ?" +
                    VoorWijzigen(HuidigDialect()),
                {ado::Value(documentID)});
    if (r.rows.empty())
        return false;
    rij.houder = r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    rij.alleenLezen = !r.rows[0][1].IsNull() && r.rows[0][1].AsBoolean();
    rij.verwijderd = !r.rows[0][2].IsNull() && r.rows[0][2].AsInteger() == 0;
    return true;
}

// Whether the lock of `houder` in use was left behind by a program that no longer runs: no session holds a mark
// on the document (and the marks of every session can be seen), and the lock is the asker's own from earlier
// in this program, or its holder was not seen running for longer than its look allows.
bool Achtergelaten(ado::Connection& c, std::int64_t documentID, std::int64_t houder, std::int64_t gebruikerID,
                   const ado::Connection::MarkHolder& merk)
{
    return houder != 0 && !merk.held && !merk.uncertain &&
           ((houder == gebruikerID && IsEigenLock(documentID)) || HouderLangWeg(c, documentID));
}

// The marks of a document's lock: a session that takes the lock takes the mark (document, n) with n above
// every mark that any session holds on the document, and writes the lock row after it. The lock is that
// session's for as long as it runs and nobody holds a higher mark: a session that frees the lock of another
// one that still runs takes the next number, and the other, also of the same login, sees that its mark is
// no longer the highest. A mark is only ever taken before the row names its user, so no session is told
// that it holds a lock whose mark it could not take.
bool NeemLock(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder, bool overnemen)
{
    houder = 0;
    THlvDataModule& m = Module();
    THlvTransactie transactie;
    ado::Connection& c = m.OpenVerbinding();
    TLockRij rij;
    if (!LeesLock(c, documentID, rij))
        throw std::runtime_error("LockDocument: document met id=" + Tekst(documentID) + " niet gevonden");
    // A deleted return is opened by nobody: a colleague who chose it from a list read before the delete is told.
    if (rij.verwijderd)
        throw TAangifteVerwijderd(VerwijderdMelding(documentID));
    houder = rij.houder;
    // A take-out is not bound to a session and is never taken over.
    if (rij.alleenLezen && houder != 0)
        return false;
    const ado::Connection::MarkHolder merk = c.HighestSessionMark(Merk(documentID));
    // A lock in use (not a take-out) whose session no longer runs was left behind by a program that ended
    // without closing the return (killed, crashed, lost its workstation): it ends here, without asking. It
    // counts as running while any session holds a mark on the document, or while the marks of other
    // sessions cannot all be seen. A program that still runs but lost its session for a moment (a server
    // restart, a connection it gave up) has lost its marks as well; it marks its locks as seen every few
    // seconds, so a lock whose holder was seen lately stays his, and the caller asks as for a lock in use.
    const bool achtergelaten = Achtergelaten(c, documentID, houder, gebruikerID, merk);
    if (houder != 0 && !overnemen && !achtergelaten)
        return false;
    // The lock stays the same open return when this program takes its own lock again.
    const bool alGehouden = !overnemen && houder == gebruikerID && IsEigenLock(documentID);
    std::int32_t volgnummer = 1;
    if (merk.held && merk.own) {
        volgnummer = merk.b;
        // A mark that a session this connection gave up still holds (a COMMIT of it that landed after the
        // connection was made again) is this user's own: the next number makes the lock this session's.
        if (!c.HeldSessionMarks().count({Merk(documentID), merk.b})) {
            if (merk.b == INT32_MAX)
                return false;
            volgnummer = merk.b + 1;
        }
    } else if (merk.held) {
        if (merk.b == INT32_MAX)
            return false;
        volgnummer = merk.b + 1;
    }
    // Another session may take that very number between the look and the take: a holder whose marks file was
    // replaced takes its marks again in the new file, which this session could not see yet. A take-over then
    // looks again and takes the number above it; otherwise the lock is that session's.
    for (int poging = 0; !c.TakeSessionMark(Merk(documentID), volgnummer); ++poging) {
        if (!overnemen || poging == 3)
            return false;
        const ado::Connection::MarkHolder opnieuw = c.HighestSessionMark(Merk(documentID));
        if (!opnieuw.held || opnieuw.own || opnieuw.b == INT32_MAX)
            return false;
        volgnummer = opnieuw.b + 1;
    }
    try {
        c.Execute("UPDATE HlvDocumenten SET LockGebruikerID = ?" + ZetGezien() + ZetSinds(alGehouden) + " WHERE ID = ?",
                  {ado::Value(gebruikerID), ado::Value(documentID)});
    } catch (...) {
        c.ReleaseSessionMark(Merk(documentID), volgnummer);
        throw;
    }
    GeefMerkenVrij(documentID, volgnummer);
    LockWeerGenomen(documentID);
    EigenLocks().insert({m.DatabaseIdentiteit(), documentID});
    VrijNaHerverbinden().erase({m.DatabaseIdentiteit(), documentID});
    if (achtergelaten && !overnemen)
        FoutMelding("LockDocument: achtergebleven lock van gebruiker " + Tekst(houder) + " op document " +
                        Tekst(documentID) + " opgeheven",
                    true);
    houder = 0;
    return true;
}

} // namespace

bool DocumentLockLeeft(std::int64_t documentID, std::int64_t houder)
{
    if (documentID == 0 || houder == 0)
        return false;
    const ado::Connection::MarkHolder merk = Module().OpenVerbinding().HighestSessionMark(Merk(documentID));
    return merk.held || merk.uncertain;
}

bool DocumentInGebruikElders(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder)
{
    houder = 0;
    if (documentID == 0)
        return false;
    ado::Connection& c = Module().OpenVerbinding();
    TLockRij rij;
    if (!LeesLock(c, documentID, rij))
        return false;
    houder = rij.houder;
    // Free, or a take-out: no program has the return open.
    if (houder == 0 || rij.alleenLezen)
        return false;
    const ado::Connection::MarkHolder merk = c.HighestSessionMark(Merk(documentID));
    // This session holds the lock itself.
    if (merk.held && merk.own && houder == gebruikerID)
        return false;
    return !Achtergelaten(c, documentID, houder, gebruikerID, merk);
}

bool KiesEnOpenAangifte(const std::function<std::int32_t()>& kies, const std::function<bool(std::int32_t)>& open)
{
    // Whether the return was deleted (it is there, with Flag 0); false when the database cannot say.
    const auto verwijderd = [](std::int32_t id) {
        try {
            return BestaatDocument(id, true) && !BestaatDocument(id, false);
        } catch (const std::exception&) {
            return false;
        }
    };
    for (;;) {
        const std::int32_t id = kies();
        if (id == 0)
            return false;
        if (open(id))
            return true;
        if (!verwijderd(id))
            return false;
    }
}

bool LockDocument(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder)
{
    if (documentID == 0)
        throw std::runtime_error("LockDocument: documentID = 0");
    if (gebruikerID == 0)
        throw std::runtime_error("LockDocument: GebrID = 0");
    return NeemLock(documentID, gebruikerID, houder, false);
}

bool NeemDocumentLockOver(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder)
{
    if (documentID == 0)
        throw std::runtime_error("LockDocument: documentID = 0");
    if (gebruikerID == 0)
        throw std::runtime_error("LockDocument: GebrID = 0");
    return NeemLock(documentID, gebruikerID, houder, true);
}

bool HoudtDocumentLock(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder)
{
    houder = 0;
    if (documentID == 0 || gebruikerID == 0)
        return false;
    // Within a save's transaction the row stays read as it is until the save is done (LeesLock).
    ado::Connection& c = Module().OpenVerbinding();
    TLockRij rij;
    if (!LeesLock(c, documentID, rij))
        return false;
    houder = rij.houder;
    if (houder != gebruikerID)
        return false;
    const ado::Connection::MarkHolder merk = c.HighestSessionMark(Merk(documentID));
    if (merk.held && merk.own)
        return true;
    // Another session holds a higher mark: it took the lock over from this one, which gives its marks back.
    if (merk.held)
        GeefMerkenVrij(documentID);
    return false;
}

std::string VreemdeMerkHouder(std::int64_t documentID)
{
    if (documentID == 0)
        return {};
    ado::Connection& c = Module().OpenVerbinding();
    const ado::Connection::MarkHolder merk = c.HighestSessionMark(Merk(documentID));
    return merk.held && !merk.own && !merk.program ? merk.login : std::string();
}

void UnLockDocument(std::int64_t documentID)
{
    if (documentID != 0) {
        Module().ExecSqlCmd(" UPDATE HlvDocumenten SET LockGebruikerID = NULL" + GeenLockTijden() + " " +
                                SqlWhere(SqlSleutel("ID", documentID)),
                            true);
        EigenLocks().erase({Module().DatabaseIdentiteit(), documentID});
        GeefMerkenVrij(documentID);
    }
}

void GeefDocumentMerkVrij(std::int64_t documentID)
{
    if (documentID != 0)
        GeefMerkenVrij(documentID);
}

void GeefDocumentLockVrijNaHerverbinden(std::int64_t documentID, std::int64_t gebruikerID)
{
    if (documentID == 0)
        return;
    GeefMerkenVrij(documentID);
    if (gebruikerID != 0)
        VrijNaHerverbinden()[{Module().DatabaseIdentiteit(), documentID}] = gebruikerID;
}

void GeefLocksNaHerverbindenVrij()
{
    auto& locks = VrijNaHerverbinden();
    if (locks.empty())
        return;
    THlvDataModule& m = Module();
    const std::string database = m.DatabaseIdentiteit();
    for (auto it = locks.begin(); it != locks.end();) {
        const auto [sleutel, gebruikerID] = *it;
        if (sleutel.first != database) {
            ++it;
            continue;
        }
        const std::int64_t documentID = sleutel.second;
        {
            THlvTransactie transactie;
            ado::Connection& c = m.OpenVerbinding();
            TLockRij rij;
            // Another session that took the lock since (a colleague, or the same user elsewhere) keeps it.
            if (LeesLock(c, documentID, rij) && rij.houder == gebruikerID && !rij.alleenLezen) {
                const ado::Connection::MarkHolder merk = c.HighestSessionMark(Merk(documentID));
                // A mark still held by a session this program gave up (its COMMIT landed after the connection
                // was made again) keeps the lock until that session has ended.
                if (merk.uncertain ||
                    (merk.held && merk.own && !c.HeldSessionMarks().count({Merk(documentID), merk.b}))) {
                    ++it;
                    continue;
                }
                if (!merk.held)
                    c.Execute("UPDATE HlvDocumenten SET LockGebruikerID = NULL" + GeenLockTijden() +
                                  " WHERE ID = ? AND LockGebruikerID = ?",
                              {ado::Value(documentID), ado::Value(gebruikerID)});
            }
        }
        EigenLocks().erase(sleutel);
        it = locks.erase(it);
    }
}

bool CheckInDocument(std::int64_t documentID)
{
    if (documentID == 0)
        return false;
    const bool gelukt =
        Module().ExecSqlCmd(" UPDATE HlvDocumenten SET LockGebruikerID = NULL" + GeenLockTijden() + ", AlleenLezen = " +
                                SqlBoolean(false) +
                                SqlWhere(SqlSleutel("ID", documentID)),
                            true);
    GeefMerkenVrij(documentID);
    EigenLocks().erase({Module().DatabaseIdentiteit(), documentID});
    return gelukt;
}

void CheckOutDocument(std::int64_t documentID, std::int64_t gebruikerID)
{
    if (documentID == 0)
        throw std::runtime_error("CheckOutDocument: docID = 0");
    THlvDataModule& m = Module();
    const std::int64_t rijen = m.ExecSqlRows(
        " UPDATE HlvDocumenten SET LockGebruikerID = ?, AlleenLezen = " + SqlBoolean(true) +
            SqlWhere(SqlAnd({SqlSleutel("ID", documentID), "(LockGebruikerID IS NULL OR LockGebruikerID = 0)"})),
        {ado::Value(gebruikerID)});
    if (rijen < 0)
        GooiLaatsteFout();
    if (rijen > 0)
        return;
    THlvAdoQuery q(" SELECT ID,LockGebruikerID,AlleenLezen\r\n FROM HlvDocumenten" + SqlWhere(SqlSleutel("ID", documentID)),
                   2);
    if (q.Eof())
        throw std::runtime_error("CheckOutDocument: document met id=" + Tekst(documentID) + " niet gevonden");
    throw std::runtime_error("CheckOutDocument: Document is in gebruik bij " +
                             GetGebruikerNaam(GetIntVeld(q, "LockGebruikerID")));
}

namespace {

TMemoryStream StroomVan(const std::string& inhoud)
{
    TMemoryStream s;
    s.Write(inhoud.data(), inhoud.size());
    s.SetPosition(0);
    return s;
}

class TDocumentBlobOpslag final : public TUitschatBlobOpslag {
public:
    std::string AlgemeneOpslagtabel() override { return GetAlgemeneOpslagtabel(Module()); }

    // A row without content reads as no content.
    void LaadBlob(const std::string& tabel, std::int32_t blobID, std::string& stroom) override
    {
        TMemoryStream s;
        halvorin::LaadBlob(tabel, blobID, s);
        stroom.assign(s.Memory().begin(), s.Memory().end());
    }

    void BergBlob(const std::string& tabel, std::int32_t blobID, const std::string& stroom) override
    {
        TMemoryStream s = StroomVan(stroom);
        if (!halvorin::BergBlob(tabel, blobID, s))
            throw std::runtime_error("Blob met ID=" + Tekst(blobID) + " niet gevonden in tabel " + tabel);
    }

    std::int32_t BergNieuweBlob(const std::string& tabel, const std::string& stroom) override
    {
        TMemoryStream s = StroomVan(stroom);
        std::int32_t id = 0;
        halvorin::BergNieuweBlob(tabel, id, 0, 0, 0, s);
        return id;
    }

    void KoppelKlantJaar(const std::string& tabel, std::int32_t blobID, std::int32_t klantID,
                         std::int32_t jaar) override
    {
        ExecSqlOfFout(" UPDATE " + OpslagtabelVoorSql(Module(), tabel) + " SET KlantID = ?, Jaar = ?" +
                          SqlWhere(SqlSleutel("ID", blobID)),
                      {klantID == 0 ? ado::Value::Null() : ado::Value(klantID),
                       jaar == 0 ? ado::Value::Null() : ado::Value(jaar)});
    }
};

} // namespace

TUitschatBlobOpslag& DocumentBlobOpslag()
{
    static TDocumentBlobOpslag opslag;
    return opslag;
}

} // namespace halvorin

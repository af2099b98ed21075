/*
 * Moves stored blobs from one storage table to another and keeps the rows that refer to them in
 * step. KopieerBlob stores the content under a new ID and removes the old blob, after which
 * UpdBlobtblDocRec redirects the document rows from the old table and ID to the new pair.
 * VerplaatsDocument is the widest entry: it checks the lock and the write right, moves the
 * sendings that share the document's blob, then the document itself. Failures travel as exceptions
 * through the THlvTransactie scopes.
 */
#include "database/document_moves.h"

#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/sending_info.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"

#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

std::string Nr(std::int64_t n) { return std::to_string(n); }

bool ZelfdeTabel(const std::string& a, const std::string& b) { return GelijkZonderHoofdletters(a, b); }

// The sendings whose column refers to the blob in the table.
std::vector<std::int32_t> VerzendingenMet(const std::string& kolom, const std::string& tabel, std::int32_t blobID)
{
    std::vector<ado::Value> p;
    std::vector<std::int32_t> ids;
    // The IDs are gathered before any move, because VerplaatsVerzendInfo rewrites the Blobtabel
    // that this query selects on.
    for (THlvDataSet q(2,
                       " SELECT ID\r\n FROM HlvVerzendInfo" +
                           SqlWhere(SqlAnd({SqlEqStrParam("Blobtabel", tabel, p), SqlEqInt(kolom, blobID)})),
                       p);
         !q.Eof(); q.Next())
        ids.push_back(GetIntVeld(q, "ID"));
    return ids;
}

} // namespace

// True only when a new blob was stored and the old one removed, so that references need
// redirecting. On false, nieuwBlobID is still set: the old ID for an equal table or ID 0, and 0
// for empty content.
bool KopieerBlob(const std::string& oudeTabel, std::int32_t oudBlobID, std::int32_t& nieuwBlobID,
                 const std::string& nieuweTabel)
{
    nieuwBlobID = oudBlobID;
    if (ZelfdeTabel(oudeTabel, nieuweTabel) || oudBlobID == 0)
        return false;
    std::int32_t jaar = 0, klantID = 0, documentID = 0;
    TMemoryStream stream;
    LaadBlobMetKenmerken(oudeTabel, oudBlobID, jaar, klantID, documentID, stream);
    if (stream.Size() == 0) {
        nieuwBlobID = 0;
        return false;
    }
    // A blob without a document of its own gets the one that refers to it. This lookup needs the
    // old reference, so it must precede UpdBlobtblDocRec.
    if (documentID == 0)
        documentID = ZoekDocumentIDOpBlob(oudBlobID, oudeTabel);
    BergNieuweBlob(nieuweTabel, nieuwBlobID, jaar, klantID, documentID, stream);
    // Removal comes last: an exception while storing leaves before the old blob is touched.
    WisBlob(oudeTabel, oudBlobID, false);
    return true;
}

// Matches on the old table and ID, not on a document ID, so a caller that knows only the blob,
// such as VerplaatsVerzendInfo, can use it.
void UpdBlobtblDocRec(const std::string& oudeTabel, std::int32_t oudBlobID, std::int32_t nieuwBlobID,
                      const std::string& nieuweTabel)
{
    // ID 0 stands for no blob; as a search key it would match document rows that have none.
    if (oudBlobID == 0)
        throw std::runtime_error("UpdBlobtblDocRec: OldBlobID = 0");
    if (oudeTabel.empty())
        throw std::runtime_error("UpdBlobtblDocRec: OldBlobTabel niet opgegeven");
    if (nieuweTabel.empty())
        throw std::runtime_error("UpdBlobtblDocRec: NewBlobTabel niet opgegeven");
    if (oudBlobID == nieuwBlobID && ZelfdeTabel(oudeTabel, nieuweTabel))
        return;
    // Only a real storage table becomes a document's place; its name is a literal, never pasted in.
    OpslagtabelVoorSql(HuidigeModule(), nieuweTabel);
    THlvDataModule& m = HuidigeModule();
    const std::string sql = " UPDATE HlvDocumenten SET Blobtabel = '" + SqlQuotes(nieuweTabel) + "',BlobID = " +
                            Nr(nieuwBlobID) +
                            SqlWhere(SqlAnd({SqlEqInt("BlobID", oudBlobID), SqlEqStr("Blobtabel", oudeTabel, true)}));
    if (!m.ExecSqlCmd(sql, false))
        throw std::runtime_error("fout in UpdBlobtblDocRec:\r\n" + m.LaatsteFout);
}

void MoveDocumentBlob(std::int32_t documentID, const std::string& nieuweTabel)
{
    HlvDocumentenRec doc;
    if (!GetDocument(documentID, doc, true))
        throw std::runtime_error("MoveDocumentBlob: Document met Id = " + Nr(documentID) + " niet gevonden");
    // The record is read afresh, so a document already redirected by a sending's move stops here.
    // With blob 17 moved to the new table as 40, the row already holds the new table and 40.
    if (ZelfdeTabel(doc.Blobtabel, nieuweTabel))
        return;
    THlvTransactie transactie;
    std::int32_t nieuw = 0;
    if (KopieerBlob(doc.Blobtabel, doc.BlobID, nieuw, nieuweTabel))
        UpdBlobtblDocRec(doc.Blobtabel, doc.BlobID, nieuw, nieuweTabel);
}

// One Blobtabel serves all four blob IDs of a sending, so they must move together.
void VerplaatsVerzendInfo(std::int32_t verzendInfoID, const std::string& nieuweTabel)
{
    THlvVerzendInfoRec rec;
    if (!GetVerzendInfo(verzendInfoID, rec))
        throw std::runtime_error("Verzendinfo met met Id = " + Nr(verzendInfoID) + " niet gevonden");
    THlvTransactie transactie;
    const std::string t = rec.Blobtabel;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    if (KopieerBlob(t, rec.VerzendVerslagID, a, nieuweTabel))
        UpdBlobtblDocRec(t, rec.VerzendVerslagID, a, nieuweTabel);
    if (KopieerBlob(t, rec.VerzendDocumentID, b, nieuweTabel))
        UpdBlobtblDocRec(t, rec.VerzendDocumentID, b, nieuweTabel);
    // The result can be ignored here, since no document row is redirected for these two and the
    // new ID is set either way.
    KopieerBlob(t, rec.MHIberichtID, c, nieuweTabel);
    KopieerBlob(t, rec.OntvangstberichtID, d, nieuweTabel);
    rec.Blobtabel = nieuweTabel;
    rec.VerzendVerslagID = a;
    rec.VerzendDocumentID = b;
    rec.MHIberichtID = c;
    rec.OntvangstberichtID = d;
    BergVerzendInfo(rec);
}

bool VerplaatsDocument(std::int32_t documentID, const std::string& nieuweTabel, bool alsoRemoved,
                       std::int32_t gebruikerID)
{
    std::string tabel, soort;
    std::int32_t blobID = 0;
    {
        // The inner block ends the query before the transaction starts.
        THlvAdoQuery q(4);
        if (!SelectDocument(q, documentID, alsoRemoved))
            throw std::runtime_error("Document met DocId = " + Nr(documentID) + "niet gevonden");
        // A gebruikerID of 0 means the current user.
        const std::int64_t gebruiker = gebruikerID != 0 ? gebruikerID : HuidigeModule().HuidigeGebruiker.ID;
        const std::int32_t houder = GetIntVeld(q, "LockGebruikerID");
        // A holder of 0 means not locked; a lock held under the same login doesn't block the move.
        if (houder != 0 && !ZelfdeLogin(houder, gebruiker))
            throw std::runtime_error("Het document is in gebruik bij " + GetGebruikerNaam(houder));
        tabel = q.AsString("Blobtabel");
        blobID = GetIntVeld(q, "BlobID");
        soort = q.AsString("SoortDocument");
    }
    THlvTransactie transactie;
    EisAangifteSchrijfRecht(documentID);
    if (blobID != 0 && !tabel.empty()) {
        // The kind decides which sending column can hold this blob; for other kinds it stays null
        // and no sendings are searched.
        const char* kolom = nullptr;
        if (soort == "XML-bestand" || soort == "XBRL-bestand" || soort == "EDI-bestand")
            kolom = "VerzendDocumentID";
        else if (soort == "PDF_tekst" || soort == "RTF-tekst")
            kolom = "VerzendVerslagID";
        // Sendings go before the document: MoveDocumentBlob would remove the shared blob, leaving
        // them no content to copy.
        if (kolom)
            for (std::int32_t id : VerzendingenMet(kolom, tabel, blobID))
                VerplaatsVerzendInfo(id, nieuweTabel);
    }
    MoveDocumentBlob(documentID, nieuweTabel);
    // Refusals and failures raise, so a return always means true.
    return true;
}

} // namespace halvorin

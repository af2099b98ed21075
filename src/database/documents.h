#pragma once

// Stored documents: the blob rows that hold the content (in the storage table of a document group), the
// document rows of HlvDocumenten that name them, the document types, and the three kinds of document lock
// (in use, checked out, checked in).
//
// Content crosses as a bound binary parameter, never as text. Storage-table names that come from rows or
// callers are checked against the catalogue before they reach SQL. A document and its content are stored in
// one transaction: a failure leaves both as they were.

#include "database/lookups.h"
#include "database/save_mark_places.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class TMemoryStream;
class TUitschatBlobOpslag;

// Blob rows. The table is a storage table ("Standaardopslagtabel" or "HlvB_" + group).
bool SelectBlob(THlvAdoQuery& q, const std::string& tabel, std::int64_t blobID);
// The content into the stream (cleared first); false with LaatsteFout set when the blob is empty.
bool LeesBlob(THlvAdoQuery& q, const std::string& tabel, TMemoryStream& stream, std::int64_t blobID);
bool LaadBlob(const std::string& tabel, std::int64_t blobID, TMemoryStream& stream);
bool LaadBlobMetKenmerken(const std::string& tabel, std::int64_t blobID, std::int32_t& jaar, std::int32_t& klantID,
                          std::int32_t& documentID, TMemoryStream& stream);
// Never raises: a failure answers false with its text in LaatsteFout. On success the stream stands at 0.
bool LaadBlobVeilig(const std::string& tabel, std::int64_t blobID, TMemoryStream& stream);
// A new blob row with the references (0 = NULL) and the stream's content; blobID gets its ID.
void BergNieuweBlob(const std::string& tabel, std::int32_t& blobID, std::int32_t jaar, std::int32_t klantID,
                    std::int32_t documentID, TMemoryStream& stream);
// Replaces the content of an existing row (an empty stream stores NULL); false for ID 0 or a missing row.
bool BergBlob(const std::string& tabel, std::int64_t blobID, TMemoryStream& stream);
// BergBlob, or a new row without references when the row does not exist.
void BergOfNieuweBlob(const std::string& tabel, std::int32_t& blobID, TMemoryStream& stream);
// Deletes the row (verwijderen) or empties its content and references.
bool WisBlob(const std::string& tabel, std::int64_t blobID, bool verwijderen);

// Document rows.
bool SelectDocument(THlvAdoQuery& q, std::int64_t id, bool ookVerwijderd);
bool BestaatDocument(std::int64_t id, bool ookVerwijderd);
// Chooses a return (kies; 0: no choice) and opens it (open) until one opens or the choice ends. A return that a
// colleague deleted after the chooser read its list does not open (the open says so, by whom and when): the
// choice is offered again, its list read anew. Any other refusal ends the choice. The answer: one opened.
bool KiesEnOpenAangifte(const std::function<std::int32_t()>& kies, const std::function<bool(std::int32_t)>& open);
std::int32_t ZoekDocumentOpBlob(THlvAdoQuery& q, std::int64_t blobID, const std::string& blobtabel);
std::int32_t ZoekDocumentIDOpBlob(std::int64_t blobID, const std::string& blobtabel);
void LeesDocument(const THlvAdoQuery& q, HlvDocumentenRec& rec);
bool GetDocument(std::int64_t id, HlvDocumentenRec& rec, bool ookVerwijderd);
void BergDocumentInfo(HlvDocumentenRec& rec);
void BergOvrDocumentInfo(const HlvDocumentenRec& rec);
// Stores the document with its content from a file or from a stream (exactly one of them); a new document
// goes into the record's storage table, or the current one when it names none.
void BergDocument(HlvDocumentenRec& rec, const std::string& bestandsnaam, TMemoryStream* stream);
// The document kind code for content of this kind and a file name (the name may be shortened to 50).
std::string KiesSoortDocument(std::string& bestandsnaam, TMemoryStream& stream);
bool ZetMigratieStatusTerug(std::int64_t migratieID, std::int64_t documentID);

// Document types.
void BergSoortDocument(const std::string& code, const std::string& toepassing, bool behoudBestaande,
                       const std::string& omschrijving, const std::string& jaar, const std::string& extentie);
void BergNieuweSoortDocument(const std::string& code, const std::string& toepassing, const std::string& omschrijving,
                             const std::string& jaar, const std::string& extentie);

// Locks. LockDocument takes a free document; false with the holder otherwise (also when the asker holds it
// himself). A session that takes a document's lock in use first takes a session mark (document, n) of its
// connection, with n above every mark any session holds on the document, which the database system ends
// with the session, and then writes the lock row; both while it holds the row against other askers. A lock
// in use whose document no session holds a mark on, and whose holder was not seen running for a while
// (LockGezien, see connection_watch.h), was left by a program that no longer runs, and LockDocument takes it
// over; while the marks of other sessions cannot all be seen (SQLite, after the file
// that keeps them was deleted) no lock counts as left behind.
// A take-out (AlleenLezen with a holder) is not bound to a session and is never taken over. A deleted document
// (Flag 0) is locked by nobody: both throw TAangifteVerwijderd (return_write_guard.h) with who deleted it.
bool LockDocument(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder);
// Takes the lock also from a session that still runs, the user having chosen to free it: that session,
// also one of the same login, no longer holds it. False for a take-out.
bool NeemDocumentLockOver(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder);
// Whether a program that still runs, other than this session, has the document open: its lock in use is held by
// another session, or by a program whose session was gone for a moment (seen lately), as LockDocument leaves a
// lock to its holder. Free, a take-out, a lock left behind and this session's own lock are not. houder gets the
// lock's holder. Inside the caller's transaction the row stays as read until it ends (see LockDocument).
bool DocumentInGebruikElders(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder);
// Whether a session that holds the document's lock still runs (this session included), or may: a document
// with a lock counts as in use while any session holds a mark on it.
bool DocumentLockLeeft(std::int64_t documentID, std::int64_t houder);
// Whether the document table has the column of the time a lock's holder was last seen (LockGezien, which the
// connect adds when the login may); looked up once per connection.
bool DocumentLockGezienKolom();
// Marks the save of the document that the running transaction makes: a row of its own in HlvOpslagMerkRijen, so
// that should the answer to its COMMIT never come, what became of the save is read from whether that row
// exists, whatever later saves of the return did. A database without the table but with
// HlvDocumenten.OpslagMerk (a secured database on which no administrator logged in since) takes the mark in
// that column, which tells only while nobody saved the return since. Nothing without either, or on a database
// file.
void MarkeerOpslag(std::int64_t documentID);
// Since when the holder has held the document's lock, as the database's clock gave it in UTC (a date value;
// LockSinds, which the connect adds when the login may); 0 when the lock is not his, or the time is not known
// (no such column, or a lock taken by a program that does not write it).
double DocumentLockSinds(std::int64_t documentID, std::int64_t houder);
// Whether this session holds the document's lock for the user: the lock names the user and this session
// holds the document's highest mark. A session from which the lock was taken over gives its marks back.
// houder gets the lock's holder (0 when free).
bool HoudtDocumentLock(std::int64_t documentID, std::int64_t gebruikerID, std::int64_t& houder);
// The login of a database session of another client than this program that holds the document's highest
// mark, and so keeps its lock in use. Empty when there is none, and on a database without logins.
std::string VreemdeMerkHouder(std::int64_t documentID);
// Clears the lock and gives back this session's marks on the document.
void UnLockDocument(std::int64_t documentID);
// Gives back this session's marks on the document, leaving the lock column as it is (a lock another
// session took over).
void GeefDocumentMerkVrij(std::int64_t documentID);
// A return closed while the server could not be reached: its marks are forgotten at once (the session that
// held them is gone, and a connection made again does not take them back), and its lock is given up at the
// reconnection (GeefLocksNaHerverbindenVrij), unless the return was opened again before that.
void GeefDocumentLockVrijNaHerverbinden(std::int64_t documentID, std::int64_t gebruikerID);
// Gives up the locks of the returns closed while the server could not be reached: each one that still names
// its user and on which no session holds a mark. One that cannot be given up now stays for the next call.
void GeefLocksNaHerverbindenVrij();
bool CheckInDocument(std::int64_t documentID);
void CheckOutDocument(std::int64_t documentID, std::int64_t gebruikerID);

// The blob of the per-client-year record kept as a blob row of a storage table (the general one for a new
// blob): the storage that record uses unless another is installed.
TUitschatBlobOpslag& DocumentBlobOpslag();

} // namespace halvorin

#pragma once

// What ties stored documents to the rest of the office database: the clients a document belongs to, who used
// it when, the sub-documents of a document, last year's document it was converted from, the delete flags, the
// searches by name and client, and the opening of a document into a stream.

#include "database/lookups.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvAdoQuery;
class TMemoryStream;

// Client-document links.
bool SelectKlantDocument(THlvAdoQuery& q, std::int64_t klantID, std::int64_t documentID, bool metVerwijderd);
// Leaves the document to this one client: the other clients' links are deleted.
void UniekeKlantBijDocument(std::int64_t klantID, std::int64_t documentID, const std::string& kenmerk);
void CreateKlantenDocumentenRec(std::int64_t klantID, std::int64_t documentID, const std::string& kenmerk);

// Document use: the first and the last use per user.
void RegistreerDocumentGebruik(std::int64_t documentID, std::int64_t gebruikerID);
bool SelectDocumentGebruiker(THlvAdoQuery& q, std::int64_t documentID, std::int64_t gebruikerID);
void BergDocumentGebruik(std::int64_t documentID, std::int64_t gebruikerID, double datumInvoer, double datumMutatie);

// The document's content into the stream; false with one of its messages in melding. Never raises.
bool OpenDocumentInStream(std::int64_t documentID, TMemoryStream& stream, bool metVerwijderd, std::string& melding,
                          bool vergrendel, HlvDocumentenRec& rec);

// Stores the file as a document (the record's ID 0 or a found document), links it to the clients with their
// position in the list as Kenmerk, registers the use and links it under the main document, in one transaction.
// False, storing nothing, for a file that is missing, not a regular file or empty (0 bytes).
bool BergBestandAlsDocument(const std::string& bestand, HlvDocumentenRec& rec, int capaciteit,
                            std::string& bestandsDatum, std::int64_t hoofdDocumentID,
                            const std::vector<std::int32_t>& klantIDs);
// Finds a document of the record's name (of these clients, under this main document); a deleted one is taken
// over. True when the found document is live and not the record's own.
bool ZoekDocumentOpNaamBijKlanten(HlvDocumentenRec& rec, const std::vector<std::int32_t>& klantIDs,
                                  std::int64_t hoofdDocumentID);
// The name, or name#02.ext, name#03.ext ... when live documents of the kind hold it.
std::string UniekeDocumentNaam(const std::string& bestandsnaam, const std::string& soortDocument);

// Conversions from last year's document.
struct THlvConversieRec {
    bool Nieuw = true;
    std::int32_t DocumentID_VJ = 0;
    std::int32_t DocumentID_DJ = 0;
};
bool SelectConversie(THlvAdoQuery& q, std::int64_t documentIDVJ);
void BergConversie(THlvConversieRec& rec);
std::int32_t GetConversieDocumentDJ(std::int64_t documentIDVJ);
void UpdateConversie(std::int64_t documentIDVJ, std::int64_t documentIDDJ);

// Sub-documents.
struct THlvSubDocument {
    std::int32_t ID = 0;
    std::string Bestandsnaam;
    std::string SoortDocument;
};
using THlvSubDocumentList = std::vector<THlvSubDocument>;
bool SelectSubDocument(THlvAdoQuery& q, std::int64_t hoofdDocumentID, std::int64_t subDocumentID);
void KoppelSubDocument(std::int64_t hoofdDocumentID, std::int64_t subDocumentID);
bool GetSubDocumenten(std::int64_t hoofdDocumentID, const std::string& soortDocument, THlvSubDocumentList& lijst);

// Flags. A key of 0 is refused with a shown error and changes nothing.
bool ZetFlag(const std::string& tabel, const std::string& kolom, std::int64_t waarde, std::int32_t flag);
bool ZetFlagOpID(const std::string& tabel, std::int64_t id, std::int32_t flag);
// The document and its client links in one transaction: both or neither.
bool ZetDocumentFlag(std::int64_t documentID, std::int32_t flag);

// Searches.
std::int32_t ZoekDocumentOpBestandsnaam(const std::string& bestandsnaam, const std::string& soortDocument,
                                        const std::bitset<256>& flags, int& aantal);
std::int32_t ZoekDocumentIDOpBestandsnaam(const std::string& bestandsnaam, const std::string& soortDocument,
                                          const std::bitset<256>& flags);
std::int32_t ZoekDocumentIDBijKlant(std::int64_t klantID, const std::string& soortDocument,
                                    const std::string& kenmerk, const std::bitset<256>& flags);
std::int32_t ZoekDocumentIDBijKlantOpKenmerk(std::int64_t klantID, const std::string& soortDocument,
                                             const std::string& kenmerk);
std::string GetDocumentBestandsnaam(std::int64_t documentID);
// Whether a return file belongs to this database's document: same database identity, the document exists with
// this kind, it is checked out to the current user, and he has the right to it.
bool IsDocumentVanDatabase(const std::string& dbGUID, std::int64_t documentID, const std::string& soortDocument,
                           HlvDocumentenRec& rec);

} // namespace halvorin

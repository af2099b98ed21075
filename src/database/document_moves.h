#pragma once

// Moving a document to another document group: its content is copied into the group's storage table, the old
// blob row is emptied (never deleted) and every row that named the old place is pointed at the new one. The
// sendings that refer to a return's files or sending report move along with all four of their blobs. A whole
// move is one transaction: a failure anywhere leaves documents, sendings and blobs as they were.
//
// A storage table is accepted only as "Standaardopslagtabel" or "HlvB_" + an existing group.

#include <cstdint>
#include <string>

namespace halvorin {

// Copies the blob to the other table and empties the old row; false (nieuwBlobID the old ID) for the same table
// or ID 0, false with nieuwBlobID 0 for an empty blob.
bool KopieerBlob(const std::string& oudeTabel, std::int32_t oudBlobID, std::int32_t& nieuwBlobID,
                 const std::string& nieuweTabel);
// Points every document row that refers to the old blob at the new one.
void UpdBlobtblDocRec(const std::string& oudeTabel, std::int32_t oudBlobID, std::int32_t nieuwBlobID,
                      const std::string& nieuweTabel);
// Moves only the document's own blob.
void MoveDocumentBlob(std::int32_t documentID, const std::string& nieuweTabel);
// Moves the four blobs of a sending.
void VerplaatsVerzendInfo(std::int32_t verzendInfoID, const std::string& nieuweTabel);
// Moves the document with the sendings that refer to it; user 0 is the current user. Raises when the
// document is missing or held by another user.
bool VerplaatsDocument(std::int32_t documentID, const std::string& nieuweTabel, bool alsoRemoved,
                       std::int32_t gebruikerID);

} // namespace halvorin

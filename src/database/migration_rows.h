#pragma once

// The migrations of return documents to the web service: table HlvMigratie, one row per return document,
// with the status code of its migration and the session id of its upload; and the texts and server states
// of those codes (their texts are MigratieStatusTekst of the code tables).

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;

struct THlvMigratieRec {
    std::int64_t ID = 0;
    double DatumGemaakt = 0;      // date-time
    int MigratieStatus = 0;
    std::int64_t AangifteDocID = 0;
    double DatumMigratie = 0;     // date-time; 0 when none
    std::string ServerResponse;   // the upload's session id
};

// The code of a processing state of the web service (trimmed, without regard to case). False for an empty
// state, and for an unknown one after reporting "Onbekende migratiestatus: " + state through the error
// routine.
bool MigratieStatusUitServer(const std::string& state, int& code);

// ID 0 gives false; a query already on the row is kept.
bool SelectMigratie(THlvAdoQuery& q, std::int64_t id);
void LeesMigratie(const THlvRijenSet& q, THlvMigratieRec& rec);
// Reads the row; false when there is none.
bool GetMigratie(std::int64_t id, THlvMigratieRec& rec);
// Inserts (ID 0 or not found) or updates the row; the record receives its ID. The server's response is kept
// whole.
void BergMigratie(THlvMigratieRec& rec);
// The ID of the row of the document, 0 when none (and for document 0).
std::int64_t GetMigratieIDBijDocument(std::int64_t aangifteDocID);

} // namespace halvorin

#include "online/migration_status.h"

#include "database/migration_rows.h"
#include "foundation/date_routines.h"

namespace halvorin {

std::int64_t SetMigratieStatus(std::int64_t aangifteDocID, int code, const std::string& serverResponse)
{
    if (aangifteDocID == 0)
        return 0;
    THlvMigratieRec rec;
    if (!GetMigratie(GetMigratieIDBijDocument(aangifteDocID), rec))
        rec = THlvMigratieRec{};
    rec.AangifteDocID = aangifteDocID;
    rec.DatumGemaakt = Nu();
    if (code == 10)
        rec.DatumMigratie = rec.DatumGemaakt;
    rec.MigratieStatus = code;
    if (!serverResponse.empty())
        rec.ServerResponse = serverResponse;
    BergMigratie(rec);
    return rec.ID;
}

} // namespace halvorin

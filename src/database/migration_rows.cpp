/*
 * Maps the web service's state texts to status codes, and reads, saves and finds rows of
 * HlvMigratie. Reading by ID and saving both first put a query on the row through SelectMigratie.
 * LeesMigratie copies the query's current row, so its caller must have selected one. BergMigratie
 * lets the outcome of that selection choose between insert and update.
 */
#include "database/migration_rows.h"

#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"
#include "database/key_condition.h"

namespace halvorin {

// Several states share one code: " Unzipping " becomes "unzipping" and gives 50, as "success"
// does. On false, code keeps the caller's value, so test the result before using it.
bool MigratieStatusUitServer(const std::string& state, int& code)
{
    // Names here must be lower case, because the input is lowered before an exact comparison.
    struct Toestand { const char* naam; int code; };
    static const Toestand toestanden[] = {
        {"notset", 30},
        {"kickedoff", 50}, {"importaangiften", 50}, {"success", 50}, {"decrypting", 50}, {"unzipping", 50},
        {"initializingdbaangiftencontents", 50}, {"initializingdbsqlcontents", 50}, {"importsqlcontents", 50},
        {"finished", 60},
        {"notimported", 70}, {"fail", 70}, {"correctnesserror", 70}, {"stopped", 70},
    };
    const std::string s = LoCaseStr(Trim(state));
    if (s.empty())
        return false;
    for (const auto& t : toestanden)
        if (s == t.naam) {
            code = t.code;
            return true;
        }
    // Reports the text as received, not the trimmed and lowered copy.
    FoutMelding("Onbekende migratiestatus: " + state);
    return false;
}

bool SelectMigratie(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvMigratie", q);
}

void LeesMigratie(const THlvRijenSet& q, THlvMigratieRec& rec)
{
    rec.ID = GetIntVeld(q, "ID");
    rec.DatumGemaakt = GetDatumTijd(q, "DatumGemaakt");
    rec.MigratieStatus = GetIntVeld(q, "MigratieStatus");
    rec.AangifteDocID = GetIntVeld(q, "AangifteDocID");
    rec.DatumMigratie = GetDatumTijd(q, "DatumMigratie");
    rec.ServerResponse = q.AsString("ServerResponse");
}

bool GetMigratie(std::int64_t id, THlvMigratieRec& rec)
{
    THlvAdoQuery q(0);
    if (!SelectMigratie(q, id))
        return false;
    LeesMigratie(q, rec);
    return true;
}

void BergMigratie(THlvMigratieRec& rec)
{
    THlvAdoQuery q(0);
    OpenVoorBerg(!SelectMigratie(q, rec.ID), q, "HlvMigratie");
    SchrijfEnPost(q, [&] {
        q.SetField("DatumGemaakt", ado::Value::DatumTijd(rec.DatumGemaakt));
        q.SetField("MigratieStatus", ado::Value(rec.MigratieStatus));
        ZetIntVeld(q, "AangifteDocID", rec.AangifteDocID);
        ZetDatumTijdVeld(q, "DatumMigratie", rec.DatumMigratie);
        q.SetField("ServerResponse", ado::Value(rec.ServerResponse));
    });
    // Read after the post, so that a new row's ID reaches the record and saving it again updates
    // that row instead of inserting another.
    rec.ID = GetIntVeld(q, "ID");
}

std::int64_t GetMigratieIDBijDocument(std::int64_t aangifteDocID)
{
    // Without a document the lookup would answer with the first row of the table.
    if (aangifteDocID == 0)
        return 0;
    THlvAdoQuery q(" SELECT ID\r\n FROM HlvMigratie" + SqlWhere(SqlSleutel("AangifteDocID", aangifteDocID)), 4);
    return q.Eof() ? 0 : q.AsInteger("ID");
}

} // namespace halvorin

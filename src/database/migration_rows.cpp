#include "database/migration_rows.h"

#include "database/queries.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"

namespace halvorin {

bool MigratieStatusUitServer(const std::string& state, int& code)
{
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
    FoutMelding("Onbekende migratiestatus: " + state);
    return false;
}

std::int64_t ZoekMigratieID(std::int64_t aangifteDocID)
{
    THlvAdoQuery q(" SELECT ID\r\n FROM HlvMigratie\r\n WHERE (AangifteDocID = ?)", 4, {aangifteDocID});
    return q.Eof() ? 0 : q.AsInteger("ID");
}

namespace {

void Vul(const THlvRijenSet& q, THlvMigratieRec& rec)
{
    rec.ID = q.AsInteger("ID");
    rec.DatumGemaakt = q.FieldByName("DatumGemaakt").IsNull() ? 0 : q.FieldByName("DatumGemaakt").AsDateTime();
    rec.MigratieStatus = static_cast<int>(q.AsInteger("MigratieStatus"));
    rec.AangifteDocID = q.AsInteger("AangifteDocID");
    rec.DatumMigratie = q.FieldByName("DatumMigratie").IsNull() ? 0 : q.FieldByName("DatumMigratie").AsDateTime();
    rec.ServerResponse = q.AsString("ServerResponse");
}

ado::Value DatumOfNull(double d) { return d > 0 ? ado::Value::DatumTijd(d) : ado::Value::Null(); }

} // namespace

bool LeesMigratie(std::int64_t id, THlvMigratieRec& rec)
{
    if (id == 0)
        return false;
    THlvAdoQuery q("SELECT * FROM HlvMigratie WHERE ID = ?", 2, {id});
    if (q.Eof())
        return false;
    Vul(q, rec);
    return true;
}

void BergMigratie(THlvMigratieRec& rec)
{
    THlvAdoQuery q("SELECT * FROM HlvMigratie WHERE ID = ?", 1, {rec.ID});
    if (q.Eof())
        q.Append();
    else
        q.Edit();
    q.SetField("DatumGemaakt", DatumOfNull(rec.DatumGemaakt));
    q.SetField("MigratieStatus", rec.MigratieStatus);
    q.SetField("AangifteDocID", rec.AangifteDocID);
    q.SetField("DatumMigratie", DatumOfNull(rec.DatumMigratie));
    q.SetField("ServerResponse", rec.ServerResponse.substr(0, 255));
    q.Post();
    rec.ID = q.AsInteger("ID");
}

} // namespace halvorin

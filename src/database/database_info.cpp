/*
 * Moves the version row between HlvDatabaseInfo and the DatabaseInfo copy in the module. Reading
 * replaces the whole copy, while writing sends back a part of it, so the copy must have been read
 * before it is changed and written.
 */
#include "database/database_info.h"

#include "database/data_module.h"

#include <stdexcept>

namespace halvorin {

void LeesDatabaseInfo(THlvDataModule& m)
{
    // Cleared before the query, so that an empty table or a failing read leaves the defaults and
    // not the values of an earlier read.
    m.DatabaseInfo = {};
    const std::string sql = "SELECT DbGUID, UpdateNummer, UpdateOk, MajorVersion, MinorVersion, Informatie, IsBackUp,"
                            " DatumBackUp, DatumAanmaak, DatumMutatie FROM HlvDatabaseInfo";
    m.LogSql(sql);
    const ado::QueryResult r = m.OpenVerbinding().Query(sql, {});
    if (r.rows.empty())
        return;
    // The values are taken by position: indexes 0 to 9 follow the column order of the SELECT, and
    // both must change together.
    const auto& rij = r.rows[0];
    THlvDatabaseInfoRec& info = m.DatabaseInfo;
    info.DbGUID = rij[0].AsText().substr(0, 40);
    info.UpdateNummer = static_cast<std::int32_t>(rij[1].AsInteger());
    info.UpdateOk = rij[2].AsBoolean();
    info.MajorVersion = static_cast<std::int32_t>(rij[3].AsInteger());
    info.MinorVersion = static_cast<std::int32_t>(rij[4].AsInteger());
    info.Informatie = rij[5].AsText().substr(0, 255);
    info.IsBackUp = rij[6].AsBoolean();
    info.DatumBackUp = rij[7].AsDateTime();
    info.DatumAanmaak = rij[8].AsDateTime();
    info.DatumMutatie = rij[9].AsDateTime();
}

void SchrijfDatabaseInfo(THlvDataModule& m)
{
    ado::Connection& v = m.OpenVerbinding();
    // The key is read afresh and bound as it came, since the copy's DbGUID may have been cut to 40
    // characters and would then match no row.
    const ado::QueryResult r = v.Query("SELECT DbGUID FROM HlvDatabaseInfo", {});
    if (r.rows.empty())
        throw std::runtime_error("Tabel HlvDatabaseInfo bevat geen rij");
    const THlvDatabaseInfoRec& info = m.DatabaseInfo;
    const std::string sql = "UPDATE HlvDatabaseInfo SET UpdateNummer = ?, UpdateOk = ?, MajorVersion = ?,"
                            " MinorVersion = ?, Informatie = ?, DatumMutatie = ? WHERE DbGUID = ?";
    m.LogSql(sql);
    // The values follow the order of the question marks. A DatumMutatie below 0.1 counts as no
    // date: 0 is written as NULL, 45000.5 as a date-time.
    v.Execute(sql, {info.UpdateNummer, ado::Value::Boolean(info.UpdateOk), info.MajorVersion, info.MinorVersion,
                    info.Informatie.substr(0, 255),
                    info.DatumMutatie < 0.1 ? ado::Value::Null() : ado::Value::DatumTijd(info.DatumMutatie),
                    r.rows[0][0]});
}

} // namespace halvorin

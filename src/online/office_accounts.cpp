#include "online/office_accounts.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/queries.h"
#include "foundation/str_types.h"

namespace halvorin {

std::vector<TKantoorRegel> TDatabaseKantoren::Kantoren()
{
    std::vector<TKantoorRegel> lijst;
    THlvAdoQuery q("SELECT ID, BECONnr, Kantoornaam FROM HlvKantoren ORDER BY BECONnr, Kantoornaam", 4);
    for (; !q.Eof(); q.Next())
        lijst.push_back({q.AsInteger("ID"), PadRightSpaces(q.AsString("BECONnr"), 6) + "  " + q.AsString("Kantoornaam")});
    return lijst;
}

std::string TDatabaseKantoren::CorvaneTenant(std::int64_t kantoorID)
{
    if (kantoorID == 0)
        return {};
    THlvAdoQuery q("SELECT CorvaneTenant FROM HlvKantoren WHERE ID = ?", 4, {kantoorID});
    return q.Eof() ? std::string() : q.AsString("CorvaneTenant");
}

void TDatabaseKantoren::ZetCorvaneTenant(std::int64_t kantoorID, const std::string& tenant)
{
    ExecSqlParams("UPDATE HlvKantoren SET CorvaneTenant = ? WHERE ID = ?", {tenant.substr(0, 40), kantoorID});
}

std::string TDatabaseKantoren::Omschrijving(std::int64_t kantoorID)
{
    if (kantoorID == 0)
        return {};
    for (const auto& k : Kantoren())
        if (k.ID == kantoorID)
            return k.Tekst;
    return {};
}

bool TDatabaseKantoren::IsDbBeheerder()
{
    THlvDataModule* module = GetHlvDataModule();
    return module && halvorin::IsDbBeheerder(*module);
}

} // namespace halvorin

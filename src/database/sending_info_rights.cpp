#include "database/sending_info_rights.h"

#include "database/client_lists.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "foundation/error_routine.h"

#include <stdexcept>

namespace halvorin {

namespace {

bool BinnenGrenzen(const TVerzendInfoSleutel& info)
{
    if (info.Jaar <= 1980 || info.Jaar >= 2200)
        return false;
    if (info.Periode < 1 || info.Periode > 99)
        return false;
    if (info.BelastingMiddel < 1 || info.BelastingMiddel > 13)
        return false;
    const bool subnummer = info.BelastingMiddel == 2 || info.BelastingMiddel == 3 || info.BelastingMiddel == 5;
    return !subnummer || (info.SubNummer >= 1 && info.SubNummer <= 99);
}

} // namespace

bool SelectAangifteInfoVanVerzendInfo(THlvAdoQuery& q, const TVerzendInfoSleutel& info)
{
    if (!BinnenGrenzen(info))
        return false;
    if (info.KlantID != 0)
        return SelectAangifteInfo(q, info.KlantID, info.Jaar, info.Periode, info.BelastingMiddel, info.SubNummer);
    return SelectAangifteInfoOpFiNummer(q, info.FiNummer, info.Jaar, info.Periode, info.BelastingMiddel,
                                        info.SubNummer);
}

std::int32_t GetAangifteIDVanVerzendInfo(const TVerzendInfoSleutel& info)
{
    if (info.KlantID == 0)
        return 0;
    if (info.Periode < 0 || info.Periode > 99)
        throw std::out_of_range("GetAangifteIDVanVerzendInfo: Periode (" + std::to_string(info.Periode) +
                                ") ligt buiten het bereik 0..99");
    if (info.BelastingMiddel < 0 || info.BelastingMiddel > 13)
        throw std::out_of_range("GetAangifteIDVanVerzendInfo: Belastingmiddel (" +
                                std::to_string(info.BelastingMiddel) + ") ligt buiten het bereik 0..13");
    return GetAangifteID(info.KlantID, info.Jaar, info.Periode, info.BelastingMiddel, info.SubNummer);
}

bool RechtOpVerzendInfo(std::int32_t gebruikerID, const TVerzendInfoSleutel& info)
{
    try {
        THlvDataModule* m = GetHlvDataModule();
        if (!m)
            throw std::runtime_error("Er is geen datamodule");
        if (!IsBeveiligdeDatabase(*m) || IsDbBeheerder(*m))
            return true;
        if (!RechtOpOpslagtabel(*m, info.Blobtabel, ""))
            return false;
        if (IsLijstOp(*m) || info.KlantID == 0)
            return true;
        if (info.Periode == 99)
            return IsZokOp(*m) || IsKlantVanGebruiker(info.KlantID, gebruikerID);
        THlvAdoQuery q(4);
        if (SelectAangifteInfoVanVerzendInfo(q, info)) {
            const std::int64_t document = q.FieldByName("DocumentID").AsInteger();
            if (document != 0 && !RechtOpDocument(*m, gebruikerID, document))
                return false;
        }
        if (m->AutoFilterDatabase)
            return IsKlantVanGebruiker(info.KlantID, gebruikerID);
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("RechtOpVerzendDocument", "Het nagaan van uw rechten op de documenten", e.what());
        return false;
    }
}

} // namespace halvorin

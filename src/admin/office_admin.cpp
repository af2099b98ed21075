#include "admin/office_admin.h"

#include "database/data_module.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "foundation/str_types.h"
#include "foundation/tax_offices.h"

#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

bool AnderKantoorMet(const std::string& kolom, const std::string& waarde, std::int32_t eigenID)
{
    if (waarde.empty())
        return false;
    std::vector<ado::Value> parameters;
    std::vector<std::string> condities{SqlEqStrParam(kolom, waarde, parameters)};
    if (eigenID != 0)
        condities.push_back(SqlNeInt("ID", eigenID));
    THlvAdoQuery q(" SELECT COUNT(*) as AANTAL\r\n FROM HlvKantoren" + SqlWhere(SqlAnd(condities)), 2, parameters);
    return q.AsInteger("AANTAL") > 0;
}

std::string Cijfers(const std::string& tekst)
{
    std::string uit;
    for (char c : tekst)
        if (c >= '0' && c <= '9')
            uit += c;
    return uit;
}

std::string AdresRegel(const std::string& deel, const std::string& postcode)
{
    return (deel.substr(0, 25) + "  " + postcode).substr(0, 34);
}

} // namespace

bool BestaatBecon(const std::string& becon, std::int32_t eigenID)
{
    return AnderKantoorMet("BECONnr", becon, eigenID);
}

bool BestaatKantoornaam(const std::string& naam, std::int32_t eigenID)
{
    return AnderKantoorMet("Kantoornaam", naam, eigenID);
}

std::string ControleerKantoor(HlvKantorenRec& rec)
{
    rec.BECONnr = Cijfers(rec.BECONnr);
    if (!rec.BECONnr.empty() && !CheckBECONnr(rec.BECONnr))
        return "Het ingevulde beconnummer is niet correct";
    rec.Kantoornaam = Trim(rec.Kantoornaam);
    if (rec.Kantoornaam.empty())
        return "U dient \"naam kantoor\" in te vullen";
    if (BestaatBecon(rec.BECONnr, rec.ID) && BestaatKantoornaam(rec.Kantoornaam, rec.ID))
        return "Er is al een kantoor aanwezig waarvan zowel de  \r\nkantoornaam (" + rec.Kantoornaam + ") \r\n"
               "als het beconnummer  (" + rec.BECONnr + ") overeenkomen";
    return {};
}

std::string InspectieItem(std::int32_t code, const std::string& tekst)
{
    std::string c = std::to_string(code);
    if (c.size() < 3)
        c.insert(0, 3 - c.size(), ' ');
    return c + " " + tekst;
}

std::int32_t InspectieCodeUitItem(const std::string& item)
{
    const std::string cijfers = Cijfers(item.substr(0, 4));
    return cijfers.empty() ? 0 : std::stoi(cijfers);
}

std::array<std::string, 3> InspectieAdresRegels(const TInspectieRec& i)
{
    return {AdresRegel(i.Straat, i.PcStraat), AdresRegel(i.Postbus, i.PcPostbus), AdresRegel(i.AntwoordNr, i.PcAntwNr)};
}

std::int64_t LockKantoor(std::int32_t id)
{
    THlvAdoQuery q(1);
    if (!SelectKantoor(q, id))
        throw std::runtime_error("Kantoor met ID = " + std::to_string(id) + " niet gevonden in database");
    const std::int64_t gebruiker = GetHlvDataModule() ? GetHlvDataModule()->HuidigeGebruiker.ID : 0;
    std::int64_t houder = 0;
    if (LockRecord(q, gebruiker, houder) || houder == gebruiker)
        return 0;
    return houder;
}

void UnLockKantoor(std::int32_t id)
{
    THlvAdoQuery q(1);
    if (!SelectKantoor(q, id))
        throw std::runtime_error("Kantoorrec met id = " + std::to_string(id) + " niet gevonden.");
    UnLockRecord(q);
}

} // namespace halvorin

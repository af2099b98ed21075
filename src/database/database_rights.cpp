/*
 * Answers what the current login may do in the database, converts between document groups and
 * storage table names, and makes GUID texts. The rights test first looks at the login kind and
 * asks the server only for a secured database; IsDbBeheerder keeps the last answer in the module,
 * so repeated questions cost no query.
 */
#include "database/database_rights.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "platform/ado/server_roles.h"

#include <QUuid>

#include <cctype>
#include <stdexcept>

namespace halvorin {


bool IsBeveiligdeDatabase(const THlvDataModule& module)
{
    const int soort = module.ConStrInfo().dbAuthentication;
    return soort == 3 || soort == 4;
}

bool HasDBRight(THlvDataModule& module, std::uint16_t masker, const std::string& gebruiker)
{
    // This test comes before the one for an empty name, so an unsecured database grants the right
    // even without a user name.
    if (!IsBeveiligdeDatabase(module))
        return true;
    if (gebruiker.empty())
        return false;
    ado::Connection* verbinding = module.Verbinding();
    if (!verbinding || verbinding->engine() != ado::Engine::Postgres)
        return false;
    try {
        const ado::LoginRights r = ado::RightsOfLogin(*verbinding, gebruiker);
        // One matching role is enough. With drSysAdmin | drDbOwner (1 + 256 = 257), a database
        // owner who is no superuser fails the first test and passes the last.
        return ((masker & drSysAdmin) && r.superuser) || ((masker & drSecurityAdmin) && r.createRole) ||
               ((masker & drDbCreator) && r.createDatabase) || ((masker & drDbOwner) && r.databaseOwner);
    } catch (const std::exception& e) {
        MeldDatabaseFout("HasDBRight bij checken van rechten in de SQL Server",
                         "Het nagaan van uw rechten in de database", e.what());
    }
    return false;
}

bool IsDbBeheerder(THlvDataModule& module)
{
    const std::string& naam = module.HuidigeGebruiker.Gebruikersnaam;
    // The answer stays in use while the login name is the same apart from case. A role changed on
    // the server in the meantime is not noticed until BeheerderCacheGevuld is cleared or the name
    // differs.
    if (!module.BeheerderCacheGevuld || !GelijkZonderHoofdletters(naam, module.BeheerderCacheNaam)) {
        module.BeheerderCacheAntwoord = HasDBRight(module, drSysAdmin | drDbOwner, naam);
        module.BeheerderCacheNaam = naam;
        module.BeheerderCacheGevuld = true;
    }
    return module.BeheerderCacheAntwoord;
}

bool IsOpslagtabelNaam(const std::string& tekst)
{
    return tekst.size() >= 5 && GelijkZonderHoofdletters(tekst.substr(0, 5), "HlvB_");
}

std::string DocumentgroepVanOpslagtabel(const std::string& tekst)
{
    const std::string t = Trim(tekst);
    // "HlvB_Fiscaal" gives "Fiscaal"; a name without the prefix, such as "Standaardopslagtabel",
    // comes back trimmed but otherwise unchanged.
    return IsOpslagtabelNaam(t) ? t.substr(5) : t;
}

std::string OpslagtabelVanDocumentgroep(const std::string& tekst)
{
    const std::string t = Trim(tekst);
    // The default table has no prefix, so it must be recognised before the last line would add
    // one. The next test keeps a prefix from being doubled: "Fiscaal" becomes "HlvB_Fiscaal", and
    // "HlvB_Fiscaal" stays as it is.
    if (GelijkZonderHoofdletters(t, kStandaardOpslagtabel))
        return kStandaardOpslagtabel;
    if (IsOpslagtabelNaam(t))
        return t;
    return "HlvB_" + t;
}

std::string NieuweStrGUID()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        throw std::runtime_error("strGUID aanmaken mislukt");
    return id.toString(QUuid::WithBraces).toUpper().toStdString();
}

} // namespace halvorin

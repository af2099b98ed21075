/*
 * Builds the query for the list of users, maps the list's sort names to columns, tests for former
 * staff and checks a password change. The query and the sort names belong together: the table
 * names used in one must be those of the other. The password checks work on the texts alone and
 * never reach the database.
 */
#include "admin/user_admin.h"

#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/str_types.h"

namespace halvorin {

std::string GebruikersLijstSql(bool oudMedewerkers, bool alleKantoren, std::int32_t kantoorID)
{
    // The users' table is joined to itself as HlvManager, so the manager's name can stand beside
    // the user's own.
    const std::string van =
        SqlJoin(SqlJoin(SqlJoin("HlvGebruikers", 1, "HlvFunctieCode", "HlvGebruikers.FunctieCode = HlvFunctieCode.Code"),
                        0, "HlvKantoren", "HlvKantoren.ID = HlvGebruikers.KantoorID"),
                1, "HlvGebruikers as HlvManager", "HlvGebruikers.Manager1ID = HlvManager.ID");
    std::vector<std::string> condities;
    if (!oudMedewerkers)
        condities.push_back(SqlEqInt("HlvGebruikers.Flag", 1));
    if (!alleKantoren)
        condities.push_back(SqlEqInt("HlvGebruikers.KantoorID", kantoorID));
    return " SELECT HlvGebruikers.ID as ID, HlvGebruikers.Gebruikersnaam as Gebruikersnaam, HlvGebruikers.Naam as Naam, "
           "HlvGebruikers.TelefoonNr as TelefoonNr, HlvGebruikers.Email as Email, HlvKantoren.Kantoornaam as "
           "Kantoornaam, HlvFunctieCode.Omschrijving as Omschrijving, HlvManager.Naam as Manager\r\n FROM " +
           van + SqlWhere(SqlAnd(condities));
}

std::string GebruikerSorteerVeld(const std::string& veld)
{
    // The self-join brings these columns in twice; the prefix picks the user's, not the manager's.
    if (veld == "Naam" || veld == "Gebruikersnaam" || veld == "TelefoonNr")
        return "HlvGebruikers." + veld;
    if (veld == "Manager")
        return "HlvManager.Naam";
    return veld;
}

bool BestaanOudMedewerkers()
{
    THlvAdoQuery q(" SELECT Flag\r\n FROM HlvGebruikers" + SqlWhere("Flag = 0"), 4);
    return !q.Eof();
}

std::string ControleerWachtwoordWijziging(std::string& oud, std::string& nieuw, std::string& nogmaals)
{
    oud = Trim(oud);
    nieuw = Trim(nieuw);
    nogmaals = Trim(nogmaals);
    // Trimming came first, so a text of blanks counts as empty here.
    if (oud.empty())
        return "Het ingevoerde oude wachtwoord is leeg";
    if (nieuw.empty() || nogmaals.empty())
        return "Het ingevoerde nieuwe wachtwoord is leeg";
    if (nieuw != nogmaals)
        return "De ingevoerde nieuwe wachtwoorden zijn niet gelijk aan elkaar";
    return {};
}

bool IsWachtwoordTeken(char teken)
{
    return (teken >= 'A' && teken <= 'Z') || (teken >= 'a' && teken <= 'z') || (teken >= '0' && teken <= '9');
}

} // namespace halvorin

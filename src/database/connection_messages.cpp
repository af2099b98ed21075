#include "database/connection_messages.h"

#include "foundation/str_types.h"

namespace halvorin {

namespace {

bool Bevat(const std::string& tekst, const char* deel)
{
    return tekst.find(deel) != std::string::npos;
}

} // namespace

std::string VerbindingsMelding(const std::string& serverTekst, const std::string& server, const std::string& database)
{
    const std::string t = serverTekst;
    std::string wat;
    if (Bevat(t, "password authentication failed") || Bevat(t, "no password supplied") ||
        Bevat(t, "authentication failed for user"))
        wat = "De gebruikersnaam of het wachtwoord is onjuist.\r\nControleer ze en meld opnieuw aan; is het "
              "wachtwoord vergeten, dan geeft de beheerder van de databaseserver de login een nieuw.";
    else if (Bevat(t, "Connection refused") || Bevat(t, "could not connect") || Bevat(t, "timeout expired") ||
             Bevat(t, "could not translate host name") || Bevat(t, "No route to host") ||
             Bevat(t, "Network is unreachable") || Bevat(t, "server closed the connection") ||
             Bevat(t, "the database system is starting up") || Bevat(t, "the database system is shutting down"))
        wat = "De databaseserver " + server + " is niet bereikbaar.\r\nControleer of de server draait en of deze "
              "werkplek het netwerk bereikt, en start het programma opnieuw. Lukt dat niet, vraag dan de beheerder "
              "van de server om hulp.";
    else if (Bevat(t, "database \"") && Bevat(t, "does not exist"))
        wat = "De database " + database + " bestaat niet op de databaseserver " + server + ".\r\nControleer de "
              "naam (InitialCatalog) in het centrale instellingenbestand, of vraag de beheerder de database aan te "
              "maken.";
    else if (Bevat(t, "role \"") && Bevat(t, "does not exist"))
        wat = "Deze login bestaat niet op de databaseserver " + server + ".\r\nControleer de gebruikersnaam, of "
              "vraag de beheerder een login voor u aan te maken.";
    else if (Bevat(t, "no pg_hba.conf entry"))
        wat = "De databaseserver " + server + " laat deze werkplek niet toe.\r\nDe beheerder voegt het netwerk "
              "van deze werkplek toe aan pg_hba.conf en start de server opnieuw.";
    else if (database.empty())
        wat = "Het databasebestand " + server + " kan niet worden geopend.\r\nControleer of het bestand bestaat en "
              "of u het mag lezen en schrijven.";
    else
        wat = "De verbinding met de databaseserver " + server + " is niet gelukt.\r\nControleer de gegevens in het "
              "centrale instellingenbestand, of vraag de beheerder van de server om hulp.";
    const std::string detail = Trim(t);
    return wat + (detail.empty() ? std::string() : "\r\n\r\n(" + detail + ")");
}

} // namespace halvorin

/*
 * Finds tables and functions that bear the program's names but belong to another login, and words
 * the Dutch messages that tell the user what an administrator must do. ado::ForeignObjects does
 * the search; the functions here pass it the program's names and turn the result into a list, a
 * yes or no, or a text. On PostgreSQL, SluitSchemaVoorAnderen also takes back the right of others
 * to create objects in the schema, and SchemaOpenMelding words what could not be taken back.
 */
#include "database/program_objects.h"

#include "database/data_module.h"
#include "database/save_mark_places.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/server_roles.h"

#include <exception>
#include <utility>

namespace halvorin {

std::vector<TVreemdObject> VreemdeProgrammaObjecten(ado::Connection& c)
{
    std::vector<TVreemdObject> uit;
    // The loop variable is not const because the texts are moved out of the temporary result,
    // which nobody reads afterwards.
    for (ado::ForeignObject& o : ado::ForeignObjects(
             c, "Hlv", kOpslagMerkenTabel, {kOpslagMerkRij.deleteFunction, kOpslagMerkRij.cleanFunction}))
        uit.push_back({std::move(o.kind), std::move(o.name), std::move(o.owner), o.markObject});
    return uit;
}

// True needs a mark table that exists and no foreign owner for any mark object. Another foreign
// object, such as an ordinary program table, does not stand in the way.
bool MerkTabelInGebruik(ado::Connection& c)
{
    try {
        if (c.FindTable(kOpslagMerkenTabel).empty())
            return false;
        for (const TVreemdObject& o : VreemdeProgrammaObjecten(c))
            if (o.merkObject)
                return false;
        return true;
    } catch (const std::exception&) {
        // When the check itself fails the ownership is unknown, and the table then counts as not
        // in use.
        return false;
    }
}

// Gives the full text for an empty list too, so the caller must first see that there is something
// to report.
std::string VreemdeObjectenMelding(const std::vector<TVreemdObject>& objecten)
{
    std::string lijst;
    for (const TVreemdObject& o : objecten)
        lijst += "  " + o.soort + " " + o.naam + " (eigenaar " + o.eigenaar + ")\r\n";
    return "De database bevat tabellen of functies met de naam van een onderdeel van het programma die niet van een "
           "beheerder van de database zijn, maar van een andere login:\r\n\r\n" +
           lijst +
           "\r\nHet programma neemt ze niet in gebruik. Laat ze verwijderen door hun eigenaar of door de beheerder "
           "van de server (DROP TABLE, DROP FUNCTION) en meld daarna opnieuw aan als beheerder.";
}

// The text states that HlvDatabaseInfo is missing, which is not checked here: call this only once
// that is known. An empty answer means that no foreign table was found.
std::string VreemdeTabellenMelding(ado::Connection& c)
{
    const std::vector<ado::ForeignObject> tabellen = ado::ForeignObjects(c, "", "", {});
    if (tabellen.empty())
        return {};
    std::string lijst, opdrachten;
    // Both texts grow in one loop, so each table shown to the user has its DROP line in the
    // commands below.
    for (const ado::ForeignObject& o : tabellen) {
        lijst += "  " + o.kind + " " + o.name + " (eigenaar " + o.owner + ")\r\n";
        opdrachten += "  DROP TABLE " + o.name + ";\r\n";
    }
    return "De database bevat tabellen, maar geen tabel HlvDatabaseInfo: het is geen Halvorin database. "
           "De database is niet aangepast.\r\n\r\nDeze tabellen zijn niet van een beheerder van de database, "
           "maar van een andere login:\r\n\r\n" +
           lijst +
           "\r\nIs dit de nieuwe database van het kantoor, laat ze dan verwijderen door hun eigenaar of door "
           "de beheerder van de server, verbonden met deze database:\r\n\r\n" +
           opdrachten + "\r\nen meld daarna opnieuw aan als beheerder.";
}

std::string SchemaOpenMelding(const ado::SchemaCreateRights& rechten)
{
    if (rechten.remaining.empty())
        return {};
    // Joined with commas because the same text serves the sentence and the REVOKE command: PUBLIC
    // and lezers become "PUBLIC, lezers".
    std::string namen;
    for (const std::string& rol : rechten.remaining)
        namen += (namen.empty() ? "" : ", ") + rol;
    // Two reasons can leave a right standing: the session owns the schema but another login
    // granted the right, or the schema belongs to someone other than the database owner.
    const std::string wie = rechten.sessionOwnsSchema
                                ? "een andere login gaf het hun"
                                : "schema " + rechten.schema + " is van " + rechten.owner +
                                      ", niet van de eigenaar van de database";
    return "Deze logins mogen nog tabellen en functies maken in schema " + rechten.schema +
           " van de database: " + namen +
           " (PUBLIC is iedere login).\r\n\r\nEen login die dat mag, kan onderdelen van het programma "
           "vervangen en de gegevens van collega's bereiken. Het programma kan dat recht niet intrekken: " +
           wie + ".\r\n\r\nOplossing: laat " + rechten.owner +
           " (of de beheerder van de server) verbonden met deze database uitvoeren:\r\n\r\n"
           "  REVOKE CREATE ON SCHEMA " +
           rechten.schema + " FROM " + namen + ";\r\n\r\nen meld daarna opnieuw aan als beheerder.";
}

// An empty answer has several causes: no connection, another engine, nothing left open, or a
// failed attempt. It is therefore no proof that the schema is closed.
std::string SluitSchemaVoorAnderen(THlvDataModule& m)
{
    ado::Connection* c = m.Verbinding();
    if (!c || c->engine() != ado::Engine::Postgres)
        return {};
    try {
        const ado::SchemaCreateRights rechten = ado::TakeBackSchemaCreate(*c);
        // TakeBackSchemaCreate has already revoked these rights; the lines only record it in the
        // log.
        for (const std::string& rol : rechten.revoked)
            m.LogSql("REVOKE CREATE ON SCHEMA " + rechten.schema + " FROM " + rol);
        const std::string melding = SchemaOpenMelding(rechten);
        if (!melding.empty())
            m.LogSql(melding);
        return melding;
    } catch (const std::exception& e) {
        // A failure goes to the log alone and is not raised, so it does not stop the caller.
        m.LogSql(e.what());
        return {};
    }
}

} // namespace halvorin

#include "database/connection_messages.h"

#include "database/data_module.h"
#include "database/last_error.h"
#include "platform/ado/ado_connection.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"

#include <set>
#include <string_view>

namespace halvorin {

namespace {

bool Bevat(const std::string& tekst, const char* deel)
{
    return tekst.find(deel) != std::string::npos;
}

// The login a server refused as unknown, as its text names it (for login kind 3 that is the client library's
// choice of name), else the one the program gave.
std::string GeprobeerdeLogin(const std::string& serverTekst, const std::string& gegeven)
{
    static constexpr std::string_view kRol = "role \"";
    std::string login = gegeven;
    const std::size_t begin = serverTekst.find(kRol);
    const std::size_t eind = begin == std::string::npos ? begin : serverTekst.find('"', begin + kRol.size());
    if (eind != std::string::npos && eind > begin + kRol.size())
        login = serverTekst.substr(begin + kRol.size(), eind - begin - kRol.size());
    return login.empty() ? std::string("Deze login") : "De login " + login;
}

} // namespace

std::string VerbindingsMelding(const std::string& serverTekst, const std::string& server, const std::string& database,
                               const TVerbindingsOmstandigheden& omstandigheden)
{
    const std::string t = serverTekst;
    std::string wat;
    if (omstandigheden.besturingssysteemLogin &&
        (Bevat(t, "no password supplied") || Bevat(t, "password authentication failed")))
        // The program gave no password: the server asked for one, so pg_hba.conf has a password line for
        // this database where this login kind needs one that trusts the operating system's user.
        wat = "De databaseserver " + server + " vraagt een wachtwoord, maar deze manier van aanmelden (als de "
              "gebruiker van het besturingssysteem, dbAuthentication=3) geeft er geen.\r\nDe beheerder geeft de "
              "database in pg_hba.conf een regel met de methode peer (op de server zelf, over de socketmap) of "
              "gss (vanaf een werkplek in het netwerk), boven de regel met het wachtwoord, bijvoorbeeld:\r\n\r\n"
              "  local   " + (database.empty() ? std::string("all") : database) + "   all   peer\r\n\r\n"
              "en laat de server de instellingen opnieuw lezen. Of meld aan met gebruikersnaam en wachtwoord: "
              "dbAuthentication=4 in het centrale instellingenbestand.";
    else if (Bevat(t, "password authentication failed") || Bevat(t, "no password supplied") ||
             Bevat(t, "authentication failed for user"))
        wat = "De gebruikersnaam of het wachtwoord is onjuist.\r\nControleer ze en meld opnieuw aan; is het "
              "wachtwoord vergeten, dan geeft de beheerder van de databaseserver de login een nieuw.";
    else if (Bevat(t, "Connection refused") || Bevat(t, "could not connect") || Bevat(t, "timeout expired") ||
             Bevat(t, "could not translate host name") || Bevat(t, "No route to host") ||
             Bevat(t, "Network is unreachable") || Bevat(t, "server closed the connection") ||
             Bevat(t, "the database system is starting up") || Bevat(t, "the database system is shutting down"))
        wat = "De databaseserver " + server + " is niet bereikbaar.\r\nControleer of de server draait en of deze "
              "werkplek het netwerk bereikt, en " +
              (omstandigheden.opnieuwKnop ? "kies Opnieuw" : "start het programma opnieuw") +
              ". Lukt dat niet, vraag dan de beheerder van de server om hulp.";
    else if (Bevat(t, "database \"") && Bevat(t, "does not exist"))
        wat = "De database " + database + " bestaat niet op de databaseserver " + server + ".\r\nControleer de "
              "naam (InitialCatalog) in het centrale instellingenbestand, of vraag de beheerder de database aan te "
              "maken.";
    else if (Bevat(t, "role \"") && Bevat(t, "does not exist"))
        wat = GeprobeerdeLogin(t, omstandigheden.login) + " bestaat niet op de databaseserver " + server +
              ".\r\nControleer de gebruikersnaam, of vraag de beheerder een login voor u aan te maken.";
    else if (Bevat(t, "no pg_hba.conf entry"))
        wat = "De databaseserver " + server + " laat deze werkplek niet toe.\r\nDe beheerder voegt het netwerk "
              "van deze werkplek toe aan pg_hba.conf en laat de server het bestand opnieuw lezen (sudo systemctl "
              "reload postgresql); opnieuw starten is niet nodig.";
    else if (database.empty())
        wat = "Het databasebestand " + server + " kan niet worden geopend.\r\nControleer of het bestand bestaat en "
              "of u het mag lezen en schrijven.";
    else
        wat = "De verbinding met de databaseserver " + server + " is niet gelukt.\r\nControleer de gegevens in het "
              "centrale instellingenbestand, of vraag de beheerder van de server om hulp.";
    // The server's (English) text only where no reason above was found in it; the log keeps it always.
    const bool bekend = !database.empty() && !wat.starts_with("De verbinding met de databaseserver " + server +
                                                              " is niet gelukt.");
    const std::string detail = bekend ? std::string() : Trim(t);
    return wat + (detail.empty() ? std::string() : "\r\n\r\n(" + detail + ")");
}

namespace {

// The embedded database's own message for a database file put back while the program had it open.
bool VervangenMelding(const std::string& t)
{
    return t.rfind("De database ", 0) == 0 && Bevat(t, " is vervangen terwijl het programma haar open had");
}

// The connection's own message for a lost or refused connection, or for a database file put back: it says what
// happened and what to do.
bool EigenVerbindingsMelding(const std::string& t)
{
    for (const char* eigen : {"Er is geen verbinding met de databaseserver ", "De verbinding met de databaseserver "})
        if (t.rfind(eigen, 0) == 0)
            return true;
    return VervangenMelding(t);
}

// The connection's own message without the client library's (English) words in brackets at its end, which the
// log keeps.
std::string ZonderServerTekst(const std::string& t)
{
    const std::size_t laatste = t.rfind("\r\n(");
    return laatste != std::string::npos && !t.empty() && t.back() == ')' ? t.substr(0, laatste) : t;
}

enum class TFoutSoort { Verbroken, GeenRecht, Bezet, SchijfVol, Beschadigd, AlleenLezen, Onleesbaar, Anders };

// The kind of a server error by its code (SQLSTATE): its class, or the code itself where the class holds more.
TFoutSoort SoortVanCode(const std::string& code)
{
    if (code.rfind("08", 0) == 0 || code == "57P01" || code == "57P02" || code == "57P03" || code == "57P05" ||
        code == "25P03")
        return TFoutSoort::Verbroken;
    if (code == "42501")
        return TFoutSoort::GeenRecht;
    if (code == "55P03" || code == "40P01" || code == "40001")
        return TFoutSoort::Bezet;
    if (code == "53100")
        return TFoutSoort::SchijfVol;
    if (code == "XX001" || code == "XX002")
        return TFoutSoort::Beschadigd;
    if (code == "25006")
        return TFoutSoort::AlleenLezen;
    return TFoutSoort::Anders;
}

// The kind of an error that came without a code: the embedded engine's texts, and libpq's own for a connection.
TFoutSoort SoortVanTekst(const std::string& t)
{
    if (Bevat(t, "server closed the connection") || Bevat(t, "no connection to the server") ||
        Bevat(t, "terminating connection") || Bevat(t, "Connection refused") ||
        Bevat(t, "could not connect") || Bevat(t, "connection to server") ||
        Bevat(t, "the database system is shutting down") || Bevat(t, "the database system is starting up") ||
        Bevat(t, "SSL connection has been closed"))
        return TFoutSoort::Verbroken;
    if (Bevat(t, "permission denied") || Bevat(t, "must be owner of"))
        return TFoutSoort::GeenRecht;
    if (Bevat(t, "database is locked") || Bevat(t, "database table is locked") ||
        Bevat(t, "could not obtain lock") || Bevat(t, "deadlock detected") || Bevat(t, "lock timeout"))
        return TFoutSoort::Bezet;
    if (Bevat(t, "disk is full") || Bevat(t, "No space left on device") || Bevat(t, "could not extend file"))
        return TFoutSoort::SchijfVol;
    if (Bevat(t, "database disk image is malformed") || Bevat(t, "file is not a database") ||
        Bevat(t, "invalid page in block"))
        return TFoutSoort::Beschadigd;
    if (Bevat(t, "attempt to write a readonly database") || Bevat(t, "read-only transaction") ||
        (Bevat(t, "Het databasebestand ") && Bevat(t, " kan alleen worden gelezen")))
        return TFoutSoort::AlleenLezen;
    if (Bevat(t, "unable to open database file") || Bevat(t, "disk I/O error"))
        return TFoutSoort::Onleesbaar;
    return TFoutSoort::Anders;
}

} // namespace

bool IsAlleenLezenFout(const std::exception& fout)
{
    const std::string code = ServerCodeVan(fout);
    return (code.empty() ? SoortVanTekst(fout.what()) : SoortVanCode(code)) == TFoutSoort::AlleenLezen;
}

bool IsVerbindingWeg(const std::string& serverTekst)
{
    if (EigenVerbindingsMelding(serverTekst))
        return !VervangenMelding(serverTekst);
    const std::string code = ServerCodeVan(serverTekst);
    return (code.empty() ? SoortVanTekst(serverTekst) : SoortVanCode(code)) == TFoutSoort::Verbroken;
}

bool IsBezetFout(const std::exception& fout)
{
    const std::string code = ServerCodeVan(fout);
    return (code.empty() ? SoortVanTekst(fout.what()) : SoortVanCode(code)) == TFoutSoort::Bezet;
}

std::string DatabaseFoutTekst(const std::string& handeling, const std::string& serverTekst)
{
    return DatabaseFoutTekst(handeling, serverTekst, ServerCodeVan(serverTekst));
}

std::string DatabaseFoutTekst(const std::string& handeling, const std::string& serverTekst, const std::string& code)
{
    const std::string& t = serverTekst;
    // The server connection's own message for a lost or refused connection already says what happened and
    // what to do (try again: the program connects again by itself), with the server's text: one advice.
    if (EigenVerbindingsMelding(t))
        return handeling + " is niet gelukt.\r\n" + ZonderServerTekst(t);
    // The server's code decides where it gave one; its (English) text then stays in the log.
    const TFoutSoort soort = code.empty() ? SoortVanTekst(t) : SoortVanCode(code);
    std::string wat;
    switch (soort) {
    case TFoutSoort::Verbroken:
        wat =
            "De verbinding met de databaseserver is verbroken.\r\nKies in menu Instellingen \"Verbinding met "
            "database herstellen...\" en probeer het opnieuw. Lukt dat niet, vraag dan de beheerder of de "
            "server "
            "draait.";
        break;
    case TFoutSoort::GeenRecht:
        wat = "Uw login heeft geen recht op dit deel van de database.\r\nVraag de beheerder u dat recht te "
              "geven, "
              "bijvoorbeeld door u aan de juiste documentgroep toe te voegen.";
        break;
    case TFoutSoort::Bezet:
        wat = "De database is op dit moment bezet door een andere gebruiker.\r\nProbeer het over enkele "
              "ogenblikken "
              "opnieuw.";
        break;
    case TFoutSoort::SchijfVol:
        wat = "De schijf waarop de database staat is vol.\r\nMaak ruimte vrij op die schijf (of vraag de "
              "beheerder "
              "dat te doen) en probeer het opnieuw.";
        break;
    case TFoutSoort::Beschadigd:
        wat = "De database is beschadigd.\r\nZet een reservekopie van de database terug, of vraag de "
              "beheerder om "
              "hulp.";
        break;
    case TFoutSoort::AlleenLezen:
        // A database file that may not be written, or a server that accepts no changes (also when the server's
        // refusal reached here without its code).
        wat = code.empty() && !Bevat(t, "read-only transaction")
                  ? std::string("De database kan op dit moment alleen worden gelezen.\r\nControleer of u het "
                                "databasebestand mag schrijven, of vraag de beheerder om hulp.")
                  : kGeenWijzigingen;
        break;
    case TFoutSoort::Onleesbaar:
        // The engine could not open or read the database file or a file beside it (its rights taken away, the
        // disk gone): trying again does not help until that is mended.
        wat = "Het databasebestand (of een bestand ernaast) kan niet worden geopend of gelezen.\r\nControleer of "
              "het bestand er nog is en of u het mag lezen en schrijven, of vraag de beheerder om hulp.";
        break;
    case TFoutSoort::Anders:
        wat = "Probeer het opnieuw. Komt deze melding terug, geef dan de regel hieronder door aan de "
              "beheerder.";
        break;
    }
    // A reason found, by the code or by the engine's words, leaves the (English) text to the log; only an error
    // of no known kind shows it, for the administrator.
    const std::string detail = soort == TFoutSoort::Anders ? Trim(t) : std::string();
    return handeling + " is niet gelukt.\r\n" + wat +
           (detail.empty() ? std::string() : "\r\n\r\n(" + detail + ")");
}

std::string GeenWijzigingenMelding(THlvDataModule& module, const std::string& handeling)
{
    ado::Connection* c = module.Verbinding();
    if (!c || !c->IsOpen() || c->InTrans())
        return {};
    try {
        if (c->engine() == ado::Engine::Postgres) {
            if (module.SchrijfWeerAlsHetKan())
                return {};
            FoutMelding("Fout in GeenWijzigingenMelding:\r\nde sessie staat op alleen lezen (transaction_read_only)",
                        true);
            return DatabaseFoutTekst(handeling, std::string(), kServerAlleenLezen);
        }
        // A file the engine opened for reading alone refuses the first statement that writes, even one that
        // changes no row (the write lock is refused only then); a file that may be written again is opened anew
        // for writing when the transaction begins. Nothing is written: the transaction is rolled back at once.
        c->BeginTrans();
        c->Execute("DELETE FROM HlvDocumenten WHERE 1 = 0");
        c->RollbackTrans();
        return {};
    } catch (const std::exception& e) {
        if (c->InTrans()) {
            try {
                c->RollbackTrans();
            } catch (const std::exception&) {
            }
        }
        FoutMelding("Fout in GeenWijzigingenMelding:\r\n" + std::string(e.what()), true);
        if (!IsAlleenLezenFout(e))
            return {};
        return DatabaseFoutTekst(handeling, e.what(), ServerCodeVan(e));
    }
}

void MeldDatabaseFout(const std::string& routine, const std::string& handeling,
                      const std::string& serverTekst)
{
    FoutMelding("Fout in " + routine + ":\r\n" + serverTekst, true);
    // A database put back refuses everything the program does after it, up to its end: the user is told once
    // (closing the return and then the program would say it twice), and the log keeps the rest.
    static std::set<std::string> vervangenGemeld;
    if (VervangenMelding(serverTekst) && !vervangenGemeld.insert(serverTekst).second)
        return;
    MessageDialog(DatabaseFoutTekst(handeling, serverTekst), mtError, mbOKAlleen, 0);
}

} // namespace halvorin

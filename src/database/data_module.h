#pragma once

// THlvDataModule: the one object through which the program reaches the office database. It holds the single
// connection, knows the provider (0: the SQLite database file, 1: the PostgreSQL server), logs the user in by
// one of five authentication kinds, keeps the current user's login name, the nested transaction state and the
// module log. One instance at a time; GetHlvDataModule returns it.
//
// GUI thread only. A thread that queries on its own opens a connection of its own (OpenEigenVerbinding).

#include "database/database_info.h"
#include "foundation/connection_data.h"
#include "platform/ado/ado_connection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {

class TLogFile;
class FoutmeldingenTabel;

// Raised by Inloggen when the user cancels the login dialog.
class ELoginCancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Raised by the callers of a lock when another user holds the record.
class ERecordIsLocked : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Raised when an ID is not found.
class EIDnotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the module reads from its surroundings: the main window's settings and the operating-system user.
// The shell installs the real ones; each has a plain default.
struct TDataModuleOmgeving {
    // The name of the central network settings file, empty when the main window has none.
    std::function<std::string()> NetwerkIniNaam = [] { return std::string(); };
    // A value of the central network settings file only; empty when absent.
    std::function<std::string(const std::string&, const std::string&)> LeesNetwerkIni =
        [](const std::string&, const std::string&) { return std::string(); };
    // A value of the network settings file when not empty, else of the layered settings.
    std::function<std::string(const std::string&, const std::string&)> LeesInstelling =
        [](const std::string&, const std::string&) { return std::string(); };
    std::function<std::string()> WindowsGebruiker;
    std::function<std::string()> WindowsAccount;
    // Stops the main window's news-feed service before the schema is changed; nothing without a main window.
    std::function<void()> StopRSSProductService = [] {};
    // What the error log records of the main window: whether there is one, the component names of the page
    // form shown and of the open dialog, and the id and name of the open return (0 and empty when none).
    std::function<bool()> HoofdvensterBestaat = [] { return false; };
    std::function<std::string()> SubFormNaam = [] { return std::string(); };
    std::function<std::string()> ActieveDialoogNaam = [] { return std::string(); };
    std::function<std::int64_t()> OpenDocumentID = [] { return std::int64_t{0}; };
    std::function<std::string()> OpenBestandsnaam = [] { return std::string(); };
};

// The login dialog of the database ("Login voor database"), shown by Wachtwoordscherm. The screen layer installs
// it; without one every login dialog counts as cancelled.
class TLoginScherm {
public:
    virtual ~TLoginScherm() = default;
    // Shows the dialog with the caption; true after OK with both texts filled, false when cancelled.
    virtual bool Toon(const std::string& kop, std::string& gebruiker, std::string& wachtwoord) = 0;
};
TLoginScherm* InstalleerLoginScherm(TLoginScherm* scherm);

struct THuidigeGebruiker {
    std::int64_t ID = 0;
    std::string Gebruikersnaam;
};

class THlvDataModule {
public:
    THlvDataModule();
    ~THlvDataModule();
    THlvDataModule(const THlvDataModule&) = delete;
    THlvDataModule& operator=(const THlvDataModule&) = delete;

    TConStrInfo& ConStrInfo() { return conStrInfo_; }
    const TConStrInfo& ConStrInfo() const { return conStrInfo_; }
    TDataModuleOmgeving& Omgeving() { return omgeving_; }

    // Login by the authentication kind; true when connected. Raises ELoginCancelled or std::runtime_error.
    bool Inloggen();
    // Connects with the user and password (none when the user is empty); raises when not connected.
    void Verbind(const std::string& gebruiker, const std::string& wachtwoord);
    // Never raises.
    void DisConnect();
    bool IsVerbonden();
    std::string GetAdoFoutTekst();

    void ZetModuleLog(bool aan);
    bool ModuleLogAan() const { return moduleLogAan_; }
    void LogSql(const std::string& tekst);

    // Statements (see query_execution.cpp).
    bool ExecSqlCmd(const std::string& sql, bool toonFout);
    std::int64_t ExecSqlRows(const std::string& sql, const std::vector<ado::Value>& parameters = {});

    // Nested transactions and record locks (see transactions.cpp).
    void BeginTransaction();
    void EndTransaction();
    void RollbackTransaction();
    bool InTransactie() const { return TransActionlevel > 0; }

    // Gives the login a new password; true on success, otherwise the error is shown and the result is false.
    // Neither password is written to any log.
    bool WijzigWachtwoord(const std::string& oud, const std::string& nieuw, const std::string& login);

    // Remembered credentials (see remembered_login.cpp).
    bool LeesOnthoudenInlog(std::string& gebruiker, std::string& wachtwoord);
    void BewaarOnthoudenInlog(const std::string& gebruiker, const std::string& wachtwoord);

    // The connection all statements run on; nullptr before the first connect.
    ado::Connection* Verbinding() { return verbinding_.get(); }
    // The same, raising "Er is geen verbinding met de database" before the first connect.
    ado::Connection& OpenVerbinding();
    // A second connection with the same data, for a thread that queries on its own. Raises when it fails.
    std::unique_ptr<ado::Connection> OpenEigenVerbinding() const;
    // After a change was refused because the database accepted none: where the server has since been set to
    // take changes again, lets this connection write again. A server's setting reaches only sessions that start
    // after it, so a short second session of the same login asks the server as it is now. A connection to a
    // database file does the same by itself before each transaction (it is made anew once the file that it
    // could only read may be written, keeping its locks). False when the server session still reads only.
    // Throws AdoError.
    bool SchrijfWeerAlsHetKan();
    // Which database the module is connected to (file, or server and database name); empty before a connect.
    std::string DatabaseIdentiteit() const;

    // State that the other operations of the database layer use.
    THuidigeGebruiker HuidigeGebruiker;
    std::int32_t TransActionlevel = 0;
    bool RollbackGevraagd = false;
    std::string LaatsteFout;
    bool RecordGewijzigd = false;
    std::string HuidigeOpslagtabel;
    std::int32_t SQLversie = -1;
    std::int32_t OnthoudWachtwoord = -1;
    // The stored returns this program found unreadable since it connected, by document ID, with the moment
    // of the document's last change as it was read: the repair tool lists them for removal while that moment
    // holds (a return saved again meanwhile is no longer the damaged one). Kept for this session only; opening
    // the return again marks it again.
    std::map<std::int32_t, double> OnleesbareDocumenten;
    bool OnthoudenInlogGeprobeerd = false;
    std::string MigratieGebruiker;
    std::string MigratieWachtwoord;
    bool ConversieModus = false;
    // The personal client list (see client_lists.h): the current year (-1 until read), whether the list was
    // rebuilt since the module was made, and whether a rebuild is running.
    std::int32_t HuidigJaar = -1;
    bool KlantenlijstGemaakt = false;
    bool KlantenlijstBezig = false;
    // The first year of the per-client-year table, 0 while unknown (see vat_year.h).
    std::int32_t EersteJaar = 0;
    std::vector<std::string> UpdateLog;
    // Tables made by CreateTable since the module was created, and who hears of each (position, maximum).
    std::int32_t TabelTeller = 0;
    std::function<void(int, int)> TabelVoortgang;
    // The answer of IsDbBeheerder for the login name it was computed for (see database_rights.h).
    std::string BeheerderCacheNaam;
    bool BeheerderCacheAntwoord = false;
    bool BeheerderCacheGevuld = false;
    // The current user's document groups, filled on first use and emptied at every login (see document_groups.h).
    std::vector<std::string> DocumentgroepCache;
    // Auto-filter flags, set once after login by BepaalAutoFilter; AutoFilterWachtwoordGezet is never cleared.
    bool NAWOperator = false;
    bool LijstOperator = false;
    bool PersoonlijkeLijst = false;
    bool AutoFilterDatabase = false;
    bool AutoFilterWachtwoord = false;
    bool AutoFilterWachtwoordGezet = false;
    // The copy of the version row (see database_info.h).
    THlvDatabaseInfoRec DatabaseInfo;
    // Set while the schema upgrade runs its steps and repairs (see schema_upgrade.h).
    bool UpgradeBezig = false;
    // Set while a row of the error log is written (see error_log.h), so that an error raised by that write
    // records no second row; whether the error table was seen on this connection.
    bool FoutmeldingBezig = false;
    bool FoutTabelGezien = false;

    // The version text of the data-access layer, checked at login.
    static std::string AdoVersie();

private:
    bool MaakVerbinding(std::string gebruiker, std::string wachtwoord, int diepte);
    // Why the last connect failed and what to do, from the server's text, for a box with or without "Opnieuw".
    std::string VerbindingsReden(bool opnieuwKnop) const;
    ado::ConnectParams MaakParameters(const std::string& gebruiker, const std::string& wachtwoord) const;

    TConStrInfo conStrInfo_;
    TDataModuleOmgeving omgeving_;
    std::unique_ptr<ado::Connection> verbinding_;
    ado::ConnectParams laatsteParameters_;
    std::vector<ado::ErrorEntry> verbindingsFouten_;
    // The connection data, the settings file and the login of the last failed connect, as its message ends.
    std::string verbindingsStaart_;
    bool Verbonden = false;
    std::unique_ptr<TLogFile> moduleLog_;
    bool moduleLogAan_ = false;
    // The module as the error routine's database table, installed while the module exists.
    std::unique_ptr<FoutmeldingenTabel> foutTabel_;
};

// The module, or nullptr before its creation and after its destruction.
THlvDataModule* GetHlvDataModule();

// Shows the login dialog with the caption; true with both texts after OK.
bool Wachtwoordscherm(const std::string& kop, std::string& gebruiker, std::string& wachtwoord);

// Writes a line of the module log while the module log is on.
void LogSql(const std::string& tekst);

// Whether the version text is at least major.minor.
bool VersieMinimaal(const std::string& versie, int major, int minor);

} // namespace halvorin

#pragma once

// The office database's connection data: the keys of section "Algemeen" in the central network settings
// file. The provider "JET" is a single database file (an SQLite file here); "SQLSERVER" is a database
// server (a PostgreSQL server here), whose DataSource is the host with an optional ":port" and whose
// InitialCatalog is the database name. Authentication kind 3 logs in as the operating-system user (peer or
// GSSAPI), kind 4 with a user name and password.
//
// GetConStr gives the connection data as text for showing them; the database layer connects from the
// checked fields themselves, never by taking such a text apart, so no settings value can add parameters.
//
// No password is ever written to a settings file: writing connection data leaves key PassWord out and
// removes one that is already there. A PassWord still present in an older file is read and used.

#include <cstdint>
#include <string>

namespace halvorin {

class TIniFile;
class THalvorinINI;

inline constexpr std::uint8_t ptJet = 0;
inline constexpr std::uint8_t ptSqlServer = 1;

// Targets of WriteConStr.
inline constexpr int wcNetwerkIni = 0;        // the central file, through the main window
inline constexpr int wcBestand = 1;           // the ini file with the given name
inline constexpr int wcLokaleIni = 2;         // the local settings object, with its layer rules
inline constexpr int wcOudeLokaleIni = 3;     // the legacy local file of ZoekOudeLokaleIni

// What the connection data need of the main window. The main window installs itself at start-up
// (ZetConStrHoofdvenster); without it LaadConStr and target 0 of WriteConStr fail with their messages.
class TConStrHoofdvenster {
public:
    virtual ~TConStrHoofdvenster() = default;
    // The open central network settings file, or nullptr when none is open.
    virtual TIniFile* NetwerkIni() = 0;
    // The central file passed the write test: the user may change it.
    virtual bool NetwerkIniSchrijfbaar() = 0;
    // The local layered settings object.
    virtual THalvorinINI& Inibestand() = 0;
    // The main window's central-settings operations: the central file first, then the local settings.
    virtual void SchrijfString(const std::string& sectie, const std::string& sleutel,
                               const std::string& waarde) = 0;
    virtual void VerwijderSleutel(const std::string& sectie, const std::string& sleutel) = 0;
};

// Installs the main window (the caller keeps ownership); nullptr removes it. Returns the one before.
TConStrHoofdvenster* ZetConStrHoofdvenster(TConStrHoofdvenster* hoofdvenster);

class TConStrInfo {
public:
    std::string Provider;
    std::string DataSource;
    std::string InitialCatalog;
    std::string IntegratedSecurity;
    std::string UserID;
    std::string PassWord;
    std::int32_t dbAuthentication = 0;
    bool Geladen = false;               // the last read succeeded
    bool PersistSecurityInfo = false;
    std::uint8_t ProviderType = ptJet;

    // Reads and checks the keys; on failure fout holds the message of the first check that failed and
    // Geladen is false.
    bool LeesConStr(TIniFile* ini, std::string& fout);

    // The connection string, and the same with the password shown as eight asterisks.
    std::string GetConStr() const;
    std::string GetWeergaveConStr() const;

    // Writes the keys to one target; a key whose value is empty is removed from it, and so is PassWord
    // always. Failures are reported through the error routine; false when not everything was written.
    bool WriteConStr(int doel, const std::string& bestandsNaam);

    // Finds usable connection data through the settings layers and copies them back into place; raises
    // EHlvFouten with the collected explanation when none are usable.
    void LaadConStr();

    // The server's host and port of a "SQLSERVER" DataSource "host[:port]" (the port empty when not given;
    // an IPv6 address is written in square brackets).
    void ServerEnPoort(std::string& host, std::string& poort) const;

private:
    std::string BouwConStr(bool wachtwoordZichtbaar) const;
    void SchrijfSleutels(int doel, TIniFile* ini);
};

// Whether the settings file names a database at all (any of the keys ProviderType, DataSource and Provider in
// section Algemeen). A central file without them holds only the office's preferences: it is not wrong, it only
// leaves the database to be found elsewhere (or made, at a first start).
bool HeeftVerbindingsgegevens(TIniFile& ini);

// A readable description of a settings file's connection data, for the settings-files dialog.
bool CheckConstrInfo(const std::string& bestandsNaam, std::string& omschrijving);

// The legacy per-user file "Halvorin/Instellingen/Halvorinlokaal.ini" at the root of the first fixed drive
// that holds it (this system has the one root "/"); empty when none does. The answer is remembered for the
// rest of the run.
std::string ZoekOudeLokaleIni();

} // namespace halvorin

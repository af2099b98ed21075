/*
 * Does the start-up work on database, settings and disk without showing anything: results, reasons
 * and exceptions go back to the caller. Reading a user's settings falls back from the given
 * program code to last year's, while saving uses only the given code, so an older row serves until
 * a current one exists. On a first start the folders are made and narrowed before the empty
 * database file is created in them. Nothing is remembered here between calls.
 */
#include "shell/database_start.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/database_settings.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "database/queries.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace halvorin {

void WerkInspectietabelBij(THlvDataModule& module, int settingsVersie)
{
    // -1 stands for "not stored yet". With nothing stored and settingsVersie 20, 20 is written
    // first, then 20 < 22 rebuilds the table and stores 22; a stored 22 or higher changes nothing.
    int versie = IniReadInteger(module, "Algemeen", "VersieNummerBelEenhedenLijst", -1);
    if (versie == -1) {
        versie = settingsVersie;
        IniWriteInteger(module, "Algemeen", "VersieNummerBelEenhedenLijst", versie);
    }
    if (versie < kInspectieLijstVersie) {
        // Fill first, store the number after: if the fill throws, the old number stays and the
        // next call tries again.
        VulInspecties();
        IniWriteInteger(module, "Algemeen", "VersieNummerBelEenhedenLijst", kInspectieLijstVersie);
    }
}

void BergProgrammaSoortDocument(const std::string& toepassing, const std::string& omschrijving,
                                const std::string& extensie)
{
    BergNieuweSoortDocument(toepassing, toepassing, omschrijving, "2022", extensie);
}

bool SoortDocumentAanwezig(const std::string& code)
{
    THlvAdoQuery q(" SELECT Code\r\n FROM HlvSoortDocumenten\r\n WHERE Code = ?", 4, {ado::Value(code)});
    return !q.Eof();
}

// Drops digits wherever they stand and keeps every other character: "Kelvra2022" gives
// "Kelvra2021". The year is fixed text, not calculated from the code, so "Kelvra2021" gives
// itself.
std::string VorigJaarProgramma(const std::string& toepassing)
{
    std::string letters;
    for (const char c : toepassing)
        if (!(c >= '0' && c <= '9'))
            letters.push_back(c);
    return letters + "2021";
}

TProgrammaInstellingen LeesProgrammaInstellingen(int gebruikerID, const std::string& toepassing)
{
    TProgrammaInstellingen uit;
    // The order decides: the current code wins and last year's row is read only when the first
    // select finds none. Each try gets its own query object.
    for (const std::string& programma : {toepassing, VorigJaarProgramma(toepassing)}) {
        THlvAdoQuery q(2);
        if (!SelectProgrammaGebruiker(q, gebruikerID, programma))
            continue;
        THlvProgrammaGebruikerRec rec;
        TMemoryStream stream;
        LeesProgrammaGebruiker(q, rec, &stream);
        const auto& data = stream.Memory();
        // A row with an empty stream still counts as found, so callers must test Gevonden and not
        // whether Tekst is empty. Programma tells which of the two codes matched.
        uit.Gevonden = true;
        uit.Programma = programma;
        uit.Tekst.assign(data.begin(), data.end());
        uit.OpslagTabel = rec.OpslagTabel;
        break;
    }
    return uit;
}

void BewaarProgrammaInstellingen(THlvDataModule& module, int gebruikerID, const std::string& toepassing,
                                 const std::string& opslagTabel, const std::string& tekst)
{
    TMemoryStream stream;
    stream.Write(tekst.data(), tekst.size());
    THlvProgrammaGebruikerRec rec;
    rec.Programma = toepassing;
    rec.GebruikerID = gebruikerID;
    rec.OpslagTabel = opslagTabel;
    // Record and stream are filled before this point, so a failure there leaves no transaction
    // open. A failing EndTransaction is rolled back as well, because it stands inside the try.
    module.BeginTransaction();
    try {
        BergProgrammaGebruiker(rec, &stream);
        module.EndTransaction();
    } catch (...) {
        module.RollbackTransaction();
        throw;
    }
}

std::vector<std::string> DatabaseInformatieRegels(THlvDataModule& module)
{
    std::vector<std::string> regels;
    const TConStrInfo& c = module.ConStrInfo();
    const THlvDatabaseInfoRec& info = module.DatabaseInfo;
    regels.push_back("");
    regels.push_back(" -- Database - gegevens -- ");
    regels.push_back("Versie: " + std::to_string(info.MajorVersion) + "." + std::to_string(info.MinorVersion) +
                     " update: " + std::to_string(info.UpdateNummer));
    regels.push_back("Ado: " + THlvDataModule::AdoVersie());
    std::string verbinding;
    if (c.ProviderType == ptSqlServer) {
        const bool beveiligd = IsBeveiligdeDatabase(module);
        regels.push_back(std::string("Server: PostgreSQL") + (beveiligd ? " hoge beveiliging" : " lage beveiliging"));
        // The two role lines appear only for a database with high security; otherwise neither role
        // is looked up.
        if (beveiligd) {
            regels.push_back(std::string("Is Database owner: ") + (IsDbBeheerder(module) ? "Ja" : "Nee"));
            regels.push_back(std::string("Is Database Zokop: ") + (IsZokOp(module) ? "Ja" : "Nee"));
        }
        verbinding = "SQLSERVER, server: " + c.DataSource + ", database: " + c.InitialCatalog;
    } else {
        const std::filesystem::path pad = TekstNaarPad(c.DataSource);
        regels.push_back("Server: SQLite: " + PadNaarTekst(pad.parent_path()) + " bestandsnaam:" +
                         PadNaarTekst(pad.filename()));
        verbinding = "JET, bestand: " + c.DataSource;
    }
    // The connection is described by its parts only: a connection string may carry a password.
    regels.push_back("Verbinding: " + verbinding + ", gebruiker: " + module.HuidigeGebruiker.Gebruikersnaam);
    regels.push_back("");
    return regels;
}

std::string VoorgesteldCentraalBestand()
{
    return GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini";
}

std::string StandaardDatabaseBestand()
{
    return GetGebruikersMap() + "Data/Halvorin.db";
}

bool MaakEigenMappen(const std::string& map, std::string& fout)
{
    namespace fs = std::filesystem;
    const fs::path pad = TekstNaarPad(map);
    std::error_code ec;
    // Parent first, then the folder itself: for ".../Data" both the root above it and Data are
    // handled. A relative path of one part has an empty parent, which is skipped.
    for (const fs::path& m : {pad.parent_path(), pad}) {
        if (m.empty())
            continue;
        if (!fs::is_directory(m, ec) && !fs::create_directories(m, ec)) {
            fout = "Kon map " + PadNaarTekst(m) + " niet aanmaken: " + ec.message();
            return false;
        }
        // Set explicitly because creation follows the process's umask, and a folder that already
        // existed must be narrowed too. Higher ancestors that create_directories made along the
        // way keep their default rights.
        fs::permissions(m, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) {
            fout = "Kon de rechten van map " + PadNaarTekst(m) + " niet zetten: " + ec.message();
            return false;
        }
    }
    return true;
}

bool MaakStandaardDatabaseBestand(const std::string& bestand, std::string& fout)
{
    const std::filesystem::path pad = TekstNaarPad(bestand);
    if (!MaakEigenMappen(PadNaarTekst(pad.parent_path()), fout))
        return false;
    // O_EXCL makes checking and creating one step, so an existing database is never opened or
    // emptied here. The mode counts only for a new file; an existing one keeps its rights.
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    fout = "Kon " + bestand + " niet aanmaken: " + std::strerror(errno);
    return false;
}

int LeesSplashScreenInstelling()
{
    // A missing setting must not stop the start, so every exception becomes -1 too; a stored -1
    // can't be told apart from a missing one.
    try {
        TIniFile ini("Halvorin.ini");
        return ini.ReadInteger("Kelvra2022", "SplashScreen", -1);
    } catch (...) {
        return -1;
    }
}

} // namespace halvorin

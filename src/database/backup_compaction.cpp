#include "database/backup_compaction.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/path_texts.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace halvorin {

namespace {

// Removes the busy note however the scope is left.
class TBezigMet {
public:
    explicit TBezigMet(const std::string& tekst) { ToonBezigMet(tekst); }
    ~TBezigMet() { VerbergBezigMet(); }
    TBezigMet(const TBezigMet&) = delete;
    TBezigMet& operator=(const TBezigMet&) = delete;
};

std::unique_ptr<ado::Connection> OpenBestand(const std::string& bestand)
{
    ado::ConnectParams p;
    p.engine = ado::Engine::Sqlite;
    p.databaseFile = bestand;
    return ado::OpenConnection(p);
}

bool OpBestand(const THlvDataModule& m)
{
    return m.ConStrInfo().ProviderType == 0;
}

std::filesystem::path MetAchtervoegsel(std::filesystem::path pad, const char* achtervoegsel)
{
    pad += achtervoegsel;
    return pad;
}

// Removes a (partial) copy with its log and index files.
void RuimKopieOp(const std::filesystem::path& kopie)
{
    std::error_code ec;
    for (const char* a : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(MetAchtervoegsel(kopie, a), ec);
}

// Copies the database file and its write-ahead log while a connection of its own holds the write lock: no
// other connection can commit, or start its log anew, during the copy. A checkpoint of another connection may
// still write log pages into the file meanwhile; every such page is also in the copied log, which the copy
// takes in again when it is opened. Together the two copies are the database as of the last commit.
void KopieerOnderSchrijfslot(const std::filesystem::path& bestand, const std::filesystem::path& kopie)
{
    auto bron = OpenBestand(PadNaarTekst(bestand));
    bron->BeginTrans();
    try {
        const auto opties = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(bestand, kopie, opties);
        const std::filesystem::path log = MetAchtervoegsel(bestand, "-wal");
        std::error_code ec;
        if (std::filesystem::file_size(log, ec) > 0 && !ec)
            std::filesystem::copy_file(log, MetAchtervoegsel(kopie, "-wal"), opties);
    } catch (...) {
        bron->RollbackTrans();
        throw;
    }
    bron->RollbackTrans();
}

void Heropen(THlvDataModule& m)
{
    try {
        m.Verbind("", "");
    } catch (const std::exception& e) {
        FoutMelding(e.what());
    }
}

} // namespace

std::string BackUpBestandsNaam(const std::string& databaseBestand, double moment)
{
    const std::string extensie = FileExtNoDot(databaseBestand);
    return "B" + std::to_string(std::llround(moment * 1000000.0)) + (extensie.empty() ? "" : "." + extensie);
}

bool MaakBackUp(THlvDataModule& m)
{
    return MaakBackUp(m, Nu());
}

bool MaakBackUp(THlvDataModule& m, double moment)
{
    if (!OpBestand(m))
        return true;
    TBezigMet bezig("Back-up maken van de database");
    std::filesystem::path tijdelijk;
    try {
        const std::string bestand = m.ConStrInfo().DataSource;
        std::string map = m.Omgeving().LeesInstelling("Algemeen", "SQLBackUp");
        if (map.empty() || !EnsureDirZonderMelding(map))
            map = StripFileName(bestand);
        const std::string doel = (map.empty() ? std::string() : MetBackslashes(map)) +
                                 BackUpBestandsNaam(bestand, moment);
        const std::filesystem::path doelPad = TekstNaarPad(doel);
        tijdelijk = doelPad;
        tijdelijk += ".tmp";
        RuimKopieOp(tijdelijk);
        KopieerOnderSchrijfslot(TekstNaarPad(bestand), tijdelijk);
        {
            // Opening the copy reads its log; leaving the log mode writes the log into the file, so that the
            // back-up is one file. Then the copy is checked.
            auto kopie = OpenBestand(PadNaarTekst(tijdelijk));
            const ado::QueryResult modus = kopie->Query("PRAGMA journal_mode = DELETE", {});
            if (modus.rows.empty() || modus.rows[0][0].AsText() != "delete")
                throw std::runtime_error("Het logboek van de back-up " + doel + " kon niet worden verwerkt");
            const ado::QueryResult r = kopie->Query("PRAGMA quick_check", {});
            if (r.rows.empty() || r.rows[0][0].AsText() != "ok")
                throw std::runtime_error("De back-up " + doel + " is beschadigd");
        }
        if (const int code = SyncBestand(tijdelijk); code != 0)
            throw std::runtime_error(SysteemFoutTekst(code));
        std::error_code ec;
        std::filesystem::last_write_time(tijdelijk, std::filesystem::last_write_time(TekstNaarPad(bestand)), ec);
        std::filesystem::rename(tijdelijk, doelPad);
        if (const int code = SyncMap(doelPad.has_parent_path() ? doelPad.parent_path() : "."); code != 0)
            throw std::runtime_error(SysteemFoutTekst(code));
        return true;
    } catch (const std::exception& e) {
        if (!tijdelijk.empty())
            RuimKopieOp(tijdelijk);
        MeldDatabaseFout("MaakBackup", "Het maken van de reservekopie van de database", e.what());
        return false;
    }
}

void Comprimeer(THlvDataModule& m, const std::string& bestand)
{
    if (!OpBestand(m))
        return;
    if (m.IsVerbonden())
        throw std::runtime_error("De verbinding met de Database kon niet worden verbroken");
    TBezigMet bezig("Comprimeren database");
    auto verbinding = OpenBestand(bestand);
    verbinding->Execute("VACUUM", {});
    verbinding->Close();
}

bool CompacteerDatabase(THlvDataModule& m, bool toonMelding)
{
    if (!OpBestand(m))
        return true;
    // Closing the connection would throw away the work of an open transaction.
    if (m.InTransactie()) {
        FoutMelding("Fout bij comprimeren database: \r\nEr is nog een transactie open");
        return false;
    }
    m.DisConnect();
    try {
        if (!MaakBackUp(m)) {
            Heropen(m);
            return false;
        }
        Comprimeer(m, m.ConStrInfo().DataSource);
        if (toonMelding)
            MessageDialog("De database is gecomprimeerd.", mtInformation, mbOKAlleen, 0);
        Heropen(m);
        return true;
    } catch (const std::exception& e) {
        Heropen(m);
        FoutMelding(std::string("Fout bij comprimeren database: \r\n") + e.what());
        return false;
    }
}

bool CompacteerVoorUpdate(THlvDataModule& m)
{
    if (CompacteerDatabase(m, false))
        return true;
    return ErrorMessage("Het comprimeren van de database is niet gelukt.", mtError, Knop(mbOK) | Knop(mbIgnore), 0,
                        false) == mrIgnore;
}

} // namespace halvorin

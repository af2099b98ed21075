#include "database/backup_compaction.h"

#include "database/data_module.h"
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
        std::error_code ec;
        std::filesystem::remove(tijdelijk, ec);
        {
            auto bron = OpenBestand(bestand);
            bron->Execute("VACUUM INTO ?", {PadNaarTekst(tijdelijk)});
        }
        {
            auto kopie = OpenBestand(PadNaarTekst(tijdelijk));
            const ado::QueryResult r = kopie->Query("PRAGMA quick_check", {});
            if (r.rows.empty() || r.rows[0][0].AsText() != "ok")
                throw std::runtime_error("De back-up " + doel + " is beschadigd");
        }
        std::filesystem::last_write_time(tijdelijk, std::filesystem::last_write_time(TekstNaarPad(bestand)), ec);
        std::filesystem::rename(tijdelijk, doelPad);
        return true;
    } catch (const std::exception& e) {
        if (!tijdelijk.empty()) {
            std::error_code ec;
            std::filesystem::remove(tijdelijk, ec);
        }
        FoutMelding(std::string("Fout bij back-up maken database:\r\n") + e.what());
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

// links: workflow database platform_ado foundation
// One EKA alert check (new and expiring EKAs, the personal-list join of WelkeEKAs 0) over 50,000 EKA rows of
// 5,000 clients that are all on the user's personal client list, on an SQLite file and, when its
// HALVORIN_TEST_PG* variables are set, on the PostgreSQL test server, on a connection of the check's own.
// Prints the median and the slowest of 20 checks (each with empty reported lists, so every matching row
// comes back); the target is under 200 ms on both engines.

#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "foundation/date_routines.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_connection.h"
#include "sqlite_office_bench.h"
#include "workflow/eka_alert.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

using bench::Ms;

constexpr int kKlanten = 5000;
constexpr int kEkas = 50000;
constexpr int kPerStatement = 400;

void Meet(THlvDataModule& m, const char* engine)
{
    m.HuidigeGebruiker.Gebruikersnaam = std::string(engine) == "SQLite" ? "Algemeen"
                                                                        : bench::Omgeving("HALVORIN_TEST_PGUSER");
    if (!BijwerkenNaVerbinden(m)) {
        std::printf("%-10s schema could not be made\n", engine);
        return;
    }
    ado::Connection& v = *m.Verbinding();
    const double vandaag = CodeerDatum(2022, 3, 15);
    const auto opbouw = std::chrono::steady_clock::now();
    v.Execute("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('an', 'An de Vries', 1)", {});
    const std::int64_t gebruiker = v.Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger();
    const std::int64_t basis = v.Query("SELECT COALESCE(MAX(ID), 0) FROM HlvKlanten", {}).rows[0][0].AsInteger();
    v.BeginTrans();
    bench::VoegRijenToe(v, "INSERT INTO HlvKlanten (Klantnummer, Flag, TypeKlant)", 3, kKlanten, kPerStatement,
                        [](int i, std::vector<ado::Value>& w) {
                            w.emplace_back(std::to_string(i + 1));
                            w.emplace_back(1);
                            w.emplace_back(std::string("v"));
                        });
    bench::VoegRijenToe(v, "INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag)", 4, kKlanten,
                        kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                            w.emplace_back(basis + i + 1);
                            w.emplace_back(gebruiker);
                            w.emplace_back(std::string(i % 10 == 0 ? "n" : "a"));
                            w.emplace_back(1);
                        });
    // Ten EKAs per client, dated over the last 120 days, a third of them read, a tenth settled.
    bench::VoegRijenToe(v,
                        "INSERT INTO HlvEKA (KlantID, Aanslagnummer, Trefnaam, Dagtekening, Gelezen, Status, "
                        "BECONnr, Flag)",
                        8, kEkas, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                            w.emplace_back(basis + i % kKlanten + 1);
                            w.emplace_back(std::string("12345678") + std::to_string(i % 10) + "V1601");
                            w.emplace_back(std::string("Klant ") + std::to_string(i % kKlanten));
                            w.push_back(ado::Value::DatumTijd(vandaag - (i * 7) % 120));
                            w.emplace_back(i % 3 == 0 ? 1 : 0);
                            w.emplace_back(i % 10 == 0 ? 20 : 1);
                            w.emplace_back(std::string("123456"));
                            w.emplace_back(1);
                        });
    v.CommitTrans();
    const double opbouwMs = Ms(opbouw);

    TEkaControleInvoer invoer;
    invoer.Instellingen.NieuweEKAs = true;
    invoer.Instellingen.Termijnbewaking = true;
    invoer.Instellingen.WelkeEKAs = 0;
    invoer.Vandaag = vandaag;
    invoer.GebruikerID = static_cast<std::int32_t>(gebruiker);
    auto eigen = m.OpenEigenVerbinding();
    std::vector<double> tijden;
    std::size_t gevonden = 0;
    for (int i = 0; i < 21; ++i) {
        TEkaAlertStaat staat;
        const auto start = std::chrono::steady_clock::now();
        ControleerEkas(*eigen, invoer, staat);
        if (i > 0)  // the first check warms the caches
            tijden.push_back(Ms(start));
        gevonden = staat.GemeldeNieuweEKAs.size() + staat.GemeldeTermijnEKAs.size();
    }
    std::sort(tijden.begin(), tijden.end());
    std::printf("%-10s alert check: median %6.1f ms   slowest %6.1f ms   (%d EKAs of %d clients, %zu reported, "
                "built in %.0f ms)\n",
                engine, tijden[tijden.size() / 2], tijden.back(), kEkas, kKlanten, gevonden, opbouwMs);
}

} // namespace

int main()
{
    ScopedRecordingInteraction scherm;
    bench::OpBeideEngines(Meet);
    return 0;
}

// links: workflow database platform_ado foundation
// Filling the workflow status object of one return the way the status page does at every activation, in an
// office database of 10,000 returns with 100,000 status lines (ten per return, spread over its tasks), on an
// SQLite file and, when its HALVORIN_TEST_PG* variables are set, on the PostgreSQL test server. Prints the
// median and the slowest of 200 fills of returns spread over the database; the targets are under 15 ms on
// SQLite and under 30 ms on PostgreSQL. Then the start of the status page's "Status" for a return (the fill,
// the task lines and the two actions queries, with three actions per return): under 100 ms on both.

#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "foundation/user_interaction.h"
#include "sqlite_office_bench.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "workflow/status_object.h"
#include "workflow/status_page.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace halvorin;

namespace {

using bench::Ms;

constexpr int kAangiften = 10000;
constexpr int kRegelsPerAangifte = 10;
constexpr int kPerStatement = 400;


void Meet(THlvDataModule& m, const char* engine)
{
    m.HuidigeGebruiker.Gebruikersnaam = bench::Omgeving("HALVORIN_TEST_PGUSER").empty() || std::string(engine) == "SQLite"
                                            ? "Algemeen"
                                            : bench::Omgeving("HALVORIN_TEST_PGUSER");
    if (!BijwerkenNaVerbinden(m)) {
        std::printf("%-10s schema could not be made\n", engine);
        return;
    }
    ado::Connection& v = *m.Verbinding();
    const auto opbouw = std::chrono::steady_clock::now();
    v.Execute("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('an', 'An de Vries', 1)", {});
    const std::int64_t gebruiker = v.Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger();
    const std::int64_t basis =
        v.Query("SELECT COALESCE(MAX(ID), 0) FROM HlvKlanten", {}).rows[0][0].AsInteger();
    v.BeginTrans();
    bench::VoegRijenToe(v, "INSERT INTO HlvKlanten (Klantnummer, Flag, TypeKlant)", 3, kAangiften, kPerStatement,
            [](int i, std::vector<ado::Value>& w) {
                w.emplace_back(std::to_string(i + 1));
                w.emplace_back(1);
                w.emplace_back(std::string("v"));
            });
    const auto klant = [basis](int i) { return basis + i + 1; };
    bench::VoegRijenToe(v,
            "INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AssistentID, PlanMaand, Flag, DatumInvoer, "
            "DatumMutatie)",
            7, kAangiften, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                w.emplace_back(klant(i));
                w.emplace_back(2021);
                w.emplace_back(gebruiker);
                w.emplace_back(5);
                w.emplace_back(1);
                w.push_back(ado::Value::DatumTijd(44500.5));
                w.push_back(ado::Value::DatumTijd(44500.5));
            });
    bench::VoegRijenToe(v,
            "INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID, "
            "HuidigeTaakCode)",
            7, kAangiften, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                w.emplace_back(klant(i));
                w.emplace_back(2021);
                w.emplace_back(40);
                w.emplace_back(4);
                w.emplace_back(0);
                w.emplace_back(0);
                w.emplace_back(300);
            });
    const std::int64_t eersteAangifte =
        v.Query("SELECT MIN(ID) FROM HlvAangifte WHERE Jaar = 2021", {}).rows[0][0].AsInteger();
    // Ten status lines per return: 2100, 3000 (twice), 3300, 4000, 4100, 5100, 6100, 7000, 7200 on the days
    // of spring 2022, each on its task.
    static const int kCodes[kRegelsPerAangifte] = {2100, 3000, 3000, 3300, 4000,
                                                   4100, 5100, 6100, 7000, 7200};
    static const int kTaken[kRegelsPerAangifte] = {200, 300, 300, 300, 400, 400, 500, 600, 700, 700};
    bench::VoegRijenToe(v,
            "INSERT INTO HlvStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, Opmerking, TaakCode, "
            "DatumInvoer, Flag)",
            8, kAangiften * kRegelsPerAangifte, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                const int r = i % kRegelsPerAangifte;
                w.emplace_back(eersteAangifte + i / kRegelsPerAangifte);
                w.push_back(ado::Value::DatumTijd(44600.0 + 3 * r));
                w.emplace_back(kCodes[r]);
                w.emplace_back(gebruiker);
                w.emplace_back(std::string("regel ") + std::to_string(r));
                w.emplace_back(kTaken[r]);
                w.push_back(ado::Value::DatumTijd(44600.5 + 3 * r));
                w.emplace_back(1);
            });
    const std::int64_t eersteRegel = v.Query("SELECT MIN(ID) FROM HlvStatusRegel", {}).rows[0][0].AsInteger();
    // Task rows 200 ... 600 and 999 point at each task's latest line; the return at its last line.
    static const int kTaakRijen[] = {200, 300, 400, 500, 600, 700, 999};
    static const int kLaatste[] = {0, 3, 5, 6, 7, 9, -1};
    bench::VoegRijenToe(v,
            "INSERT INTO HlvTaken (AangifteID, TaakCode, StatusID, InWorkFlow, ToegewezenAanID, Werklast)",
            6, kAangiften * 7, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                const int a = i / 7, t = i % 7;
                w.emplace_back(eersteAangifte + a);
                w.emplace_back(kTaakRijen[t]);
                if (kLaatste[t] < 0)
                    w.push_back(ado::Value::Null());
                else
                    w.emplace_back(eersteRegel + a * kRegelsPerAangifte + kLaatste[t]);
                w.push_back(ado::Value(true));
                w.emplace_back(gebruiker);
                w.emplace_back(60);
            });
    // The lines were numbered in insertion order: a return's last line is its tenth.
    v.Execute(
        "UPDATE HlvAangifte SET HuidigeStatusID = (ID - ?) * ? + ?, HuidigeTaakCode = 700 WHERE Jaar = 2021",
        {ado::Value(eersteAangifte), ado::Value(std::int64_t{kRegelsPerAangifte}),
         ado::Value(eersteRegel + kRegelsPerAangifte - 1)});
    // Three actions per return: open, started and completed, on Invoeren, Controleren and Verzenden.
    bench::VoegRijenToe(v,
            "INSERT INTO HlvOpvraag (AangifteID, OpvraagStatus, OpvragenBij, OpvraagOmschr, TaakCode, DatumMutatie)",
            6, kAangiften * 3, kPerStatement, [&](int i, std::vector<ado::Value>& w) {
                static const int kStatus[] = {20, 30, 40};
                static const int kTaak[] = {300, 400, 600};
                w.emplace_back(eersteAangifte + i / 3);
                w.emplace_back(kStatus[i % 3]);
                w.emplace_back(std::string("Klant"));
                w.emplace_back(std::string("actie ") + std::to_string(i % 3));
                w.emplace_back(kTaak[i % 3]);
                w.push_back(ado::Value::DatumTijd(44600.5));
            });
    v.CommitTrans();
    const double opbouwMs = Ms(opbouw);

    std::vector<double> tijden;
    TStatusObject s;
    for (int ronde = 0; ronde < 2; ++ronde)
        for (int k = 0; k < 100; ++k) {
            const auto id = static_cast<std::int32_t>(eersteAangifte + (k * 97) % kAangiften);
            const auto start = std::chrono::steady_clock::now();
            s.VulstatusObject(id, 0);
            if (ronde == 1) // the first fill of a return may complete it; the status page refills
                tijden.push_back(Ms(start));
        }
    std::sort(tijden.begin(), tijden.end());
    if (!s.HuidigeStatusregelGeladen() || s.Weergave(5).StatusCode != 7200)
        std::printf("%-10s the fill did not find the status lines\n", engine);
    std::printf("%-10s VulstatusObject: median %6.2f ms   slowest %6.2f ms   (%d returns, %d status lines, "
                "built in %.0f ms)\n",
                engine, tijden[tijden.size() / 2], tijden.back(), kAangiften, kAangiften * kRegelsPerAangifte,
                opbouwMs);

    // The status page's start of "Status": fill, task lines, the open actions and the actions history.
    std::vector<double> pagina;
    std::size_t regels = 0, acties = 0;
    for (int k = 0; k < 100; ++k) {
        const auto id = static_cast<std::int32_t>(eersteAangifte + (k * 97) % kAangiften);
        const auto start = std::chrono::steady_clock::now();
        s.VulstatusObject(id, 0);
        regels += StatusTaakRegels(s).size();
        for (bool historie : {false, true})
            for (THlvAdoQuery q(OpvraagSql(id, historie, false), 4); !q.Eof(); q.Next())
                ++acties;
        pagina.push_back(Ms(start));
    }
    std::sort(pagina.begin(), pagina.end());
    std::printf("%-10s status page start: median %6.2f ms   slowest %6.2f ms   (%zu task lines, %zu action rows)\n",
                engine, pagina[pagina.size() / 2], pagina.back(), regels, acties);
}

} // namespace

int main()
{
    ScopedRecordingInteraction scherm;
    bench::OpBeideEngines(Meet);
    return 0;
}

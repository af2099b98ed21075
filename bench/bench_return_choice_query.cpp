// links: admin database platform_ado foundation
// The return chooser's query on the SQLite file of an office with 20,000 clients: 10,000 and 80,000 returns,
// the rows read as the chooser reads them (median of 7 runs). Targets: 80,000 returns under 100 ms and
// within 3 times the time of 10,000. Beside it: the rows only stepped through (each row read into the row
// buffer and dropped, the floor of any full read), and the query read whole into values as other lists read
// theirs. Also the query's plan (no automatic index may be built), and for comparison the same query on a
// database without the index on HlvAangifte.DocumentID.

#include "../tests/admin/return_rows.h"
#include "../tests/admin_ui/client_rows.h"
#include "admin/person_choice.h"
#include "admin/return_choice.h"
#include "database/schema_upgrade.h"
#include "foundation/user_interaction.h"
#include "sqlite_office_bench.h"

#include <cstdio>
#include <filesystem>
#include <tuple>

using namespace halvorin;
using bench::Mediaan;
using bench::Ms;

namespace {

constexpr int kKlanten = 20000;
constexpr int kRuns = 7;

// With --keep FOLDER the bench leaves its database files there (kantoor-<returns>.db), to look at them with
// other tools.
std::string gBewaarMap;

struct Meting {
    double ms = 0;
    double kaal = 0;   // the query read whole into values, through the connection
    double stappen = 0; // the rows only stepped through
    double eerste = 0;  // the first of the runs
    std::size_t rijen = 0;
    bool automatischeIndex = false;
};

Meting Meet(int aangiften, bool zonderIndex, bool toonPlan)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath("kantoor.db").toStdString();
    THlvDataModule m;
    bench::VerbindSqlite(m, bestand);
    m.HuidigeGebruiker.Gebruikersnaam = "Algemeen";
    if (!BijwerkenNaVerbinden(m)) {
        std::printf("the office database did not come up\n");
        std::exit(1);
    }
    ado::Connection& c = *m.Verbinding();
    testing::VulKlanten(c, kKlanten);
    c.BeginTrans();
    for (int i = 1; i <= aangiften; ++i)
        testing::AangifteDocument(c, i, (i - 1) % kKlanten + 1, 1);
    c.CommitTrans();
    if (zonderIndex)
        for (const ado::CatalogIndex& ix : c.Indexes("HlvAangifte"))
            if (!ix.columns.empty() && ix.columns.front() == "DocumentID")
                c.Execute("DROP INDEX " + ix.name, {});
    c.Execute("ANALYZE", {});
    // A database in use has its write-ahead log folded back into the file; right after the fill all of it
    // would still be read through the log.
    c.Query("PRAGMA wal_checkpoint(TRUNCATE)", {});
    Meting meting;
    const std::string sql = BouwAangifteSelectie(m);
    for (const auto& rij : c.Query("EXPLAIN QUERY PLAN " + sql, {}).rows) {
        const std::string stap = rij.back().AsText();
        meting.automatischeIndex |= stap.find("AUTOMATIC") != std::string::npos;
        if (toonPlan)
            std::printf("    plan: %s\n", stap.c_str());
    }
    if (toonPlan) {
        // The other lists of clients that the chooser's dialogs show, for a look at their plans.
        std::vector<ado::Value> p1, p2;
        const std::pair<const char*, std::pair<std::string, std::vector<ado::Value>*>> lijsten[] = {
            {"client list", {testing::KlantenLijstSql(), nullptr}},
            {"company chooser", {BouwBedrijfSelectie(m, {}, VolgendeBedrijfSortering("", "Bedrijfsnaam"), p1), &p1}},
            {"person chooser", {BouwPersoonSelectie(m, {}, p2), &p2}},
        };
        for (const auto& [naam, query] : lijsten) {
            const std::vector<ado::Value> geen;
            try {
                for (const auto& rij :
                     c.Query("EXPLAIN QUERY PLAN " + query.first, query.second ? *query.second : geen).rows)
                    std::printf("    %s: %s\n", naam, rij.back().AsText().c_str());
            } catch (const std::exception& e) {
                std::printf("    %s: no plan (%s)\n", naam, e.what());
            }
        }
    }
    std::vector<double> tijden, kaal, stappen;
    for (int run = 0; run < kRuns; ++run) {
        auto t = std::chrono::steady_clock::now();
        meting.rijen = LeesAangiften(m).size();
        tijden.push_back(Ms(t));
        t = std::chrono::steady_clock::now();
        (void)c.Query(sql, {});
        kaal.push_back(Ms(t));
        t = std::chrono::steady_clock::now();
        std::size_t waarden = 0;
        c.QueryRows(sql, {}, {}, [&](const std::vector<ado::Value>& rij) { waarden += rij.size(); });
        stappen.push_back(Ms(t));
    }
    meting.ms = Mediaan(tijden);
    meting.eerste = tijden.front();
    meting.kaal = Mediaan(kaal);
    meting.stappen = Mediaan(stappen);
    if (!gBewaarMap.empty() && !zonderIndex) {
        const std::string kopie = gBewaarMap + "/kantoor-" + std::to_string(aangiften) + ".db";
        c.Query("PRAGMA wal_checkpoint(TRUNCATE)", {});
        std::filesystem::copy_file(bestand, kopie, std::filesystem::copy_options::overwrite_existing);
        if (FILE* f = std::fopen((gBewaarMap + "/query.sql").c_str(), "w")) {
            std::fprintf(f, "%s;\n", sql.c_str());
            std::fclose(f);
        }
    }
    return meting;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--keep")
            gBewaarMap = argv[i + 1];
    QTemporaryDir map;
    bench::PriveMappen(map);
    ScopedRecordingInteraction scherm;
    int fout = 0;
    std::printf("Return chooser's query, SQLite, %d clients, median of %d runs\n", kKlanten, kRuns);
    const Meting tien = Meet(10000, false, true);
    const Meting tachtig = Meet(80000, false, false);
    for (const auto& [naam, meting, verwacht] : {std::tuple{"10,000 returns", tien, std::size_t{10000}},
                                                 std::tuple{"80,000 returns", tachtig, std::size_t{80000}}}) {
        std::printf("  %-16s %8.1f ms  %zu rows (first read %.1f ms; rows only stepped %.1f ms; read whole into "
                    "values %.1f ms)%s\n",
                    naam, meting.ms, meting.rijen, meting.eerste, meting.stappen, meting.kaal,
                    meting.automatischeIndex ? "  AUTOMATIC INDEX" : "");
        if (meting.rijen != verwacht || meting.automatischeIndex)
            fout = 1;
    }
    const double verhouding = tachtig.ms / tien.ms;
    std::printf("  80,000 / 10,000: %.2f (target <= 3)   80,000 under 100 ms: %s\n", verhouding,
                tachtig.ms < 100 ? "yes" : "NO");
    if (tachtig.ms >= 100 || verhouding > 3)
        fout = 2;
    std::printf("Without the index on HlvAangifte.DocumentID (as stored databases were):\n");
    for (int aantal : {10000, 80000}) {
        const Meting zonder = Meet(aantal, true, aantal == 10000);
        std::printf("  %6d returns %8.1f ms (rows only stepped %.1f ms)%s\n", aantal, zonder.ms, zonder.stappen,
                    zonder.automatischeIndex ? "  AUTOMATIC INDEX" : "");
    }
    return fout;
}

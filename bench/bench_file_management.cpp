// links: admin_ui admin reports database_ui database forms platform_ado foundation Qt6::Widgets
// The file-management list over an office database of 10,000 clients with a year row and one return each,
// under the offscreen platform, on the SQLite file and (when the test server is named) on PostgreSQL:
// opening it (query, grid, first paint), a title-click re-sort and an OR search on file name and client
// number, each under 300 ms. Median of 7 runs.

#include "../tests/admin/return_rows.h"
#include "../tests/admin_ui/client_rows.h"
#include "admin/ui/file_management_dialog.h"
#include "database/schema_upgrade.h"
#include "foundation/user_interaction.h"
#include "sqlite_office_bench.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

using namespace halvorin;
using bench::Mediaan;
using bench::Ms;

namespace {

constexpr int kAantal = 10000;
constexpr int kRuns = 7;

void Vul(THlvDataModule& m)
{
    ado::Connection& c = *m.Verbinding();
    testing::VulKlanten(c, kAantal);
    c.BeginTrans();
    for (int i = 1; i <= kAantal; ++i) {
        c.Execute("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AangOfEcht, DatumInvoer, DatumMutatie)"
                  " VALUES (?, 2021, 0, ?, ?)",
                  {i, ado::Value::DatumTijd(44500), ado::Value::DatumTijd(44500)});
        testing::AangifteDocument(c, i, i, 1);
    }
    c.CommitTrans();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir map;
    qputenv("XDG_RUNTIME_DIR", map.path().toUtf8());
    qputenv("XDG_DATA_HOME", map.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", map.filePath("config").toUtf8());
    QApplication app(argc, argv);
    ScopedRecordingInteraction scherm;
    int fout = 0;
    bench::OpBeideEngines([&](THlvDataModule& m, const char* engine) {
        if (const char* u = std::getenv("HALVORIN_TEST_PGUSER"); u && std::string(engine) == "PostgreSQL")
            m.HuidigeGebruiker.Gebruikersnaam = u;
        else
            m.HuidigeGebruiker.Gebruikersnaam = "Algemeen";
        if (!BijwerkenNaVerbinden(m)) {
            std::printf("%-10s the office database did not come up\n", engine);
            fout = 1;
            return;
        }
        Vul(m);
        std::vector<double> open, sorteer, zoek;
        for (int run = 0; run < kRuns; ++run) {
            TdlgBestandsbeheerDBVPB d;
            d.Initialiseer();
            d.winId();
            auto t = std::chrono::steady_clock::now();
            d.show();
            d.grab();
            open.push_back(Ms(t));
            if (d.RijAantal() != kAantal)
                fout = 2;
            t = std::chrono::steady_clock::now();
            d.DBGridKlantenTitleClick(0);
            d.grab();
            sorteer.push_back(Ms(t));
            d.Zoekvoorwaarden.Bestandsnaam = "doc4711.v22a";
            d.Zoekvoorwaarden.Klantnummer = "K0815";
            d.Zoekvoorwaarden.Combinatie = 1;
            d.ZoekActief = true;
            t = std::chrono::steady_clock::now();
            d.Verversen();
            d.grab();
            zoek.push_back(Ms(t));
            if (d.RijAantal() != 2)
                fout = 3;
        }
        std::printf("%-10s Bestandsbeheer open:       %7.1f ms (target < 300 ms)\n", engine, Mediaan(open));
        std::printf("%-10s title-click re-sort:       %7.1f ms (target < 300 ms)\n", engine, Mediaan(sorteer));
        std::printf("%-10s OR search:                 %7.1f ms (target < 300 ms)\n", engine, Mediaan(zoek));
    });
    return fout;
}

// links: admin_ui admin reports database_ui database forms platform_ado foundation Qt6::Widgets
// Choosing a return on an office database of 10,000 companies with one return each, under the offscreen
// platform, on the SQLite file and (when the test server is named) on PostgreSQL. "Kies aangifte": opening
// (query, rows, filled and painted view) under 300 ms, a column sort under 150 ms. "Kies onderneming":
// opening over 10,000 companies under 150 ms, a three-letter name filter under 100 ms. Median of 7 runs.

#include "../tests/admin/return_rows.h"
#include "../tests/admin_ui/client_rows.h"
#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/return_list_dialog.h"
#include "database/queries.h"
#include "database/schema_upgrade.h"
#include "foundation/user_interaction.h"
#include "sqlite_office_bench.h"

#include <QApplication>
#include <QTreeWidget>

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
    for (int i = 1; i <= kAantal; ++i)
        testing::AangifteDocument(c, i, i, 1);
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
        // As the tests do: on the server the module works as the database's owner.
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
        std::vector<double> open, sorteer, kies, filter;
        for (int run = 0; run < kRuns; ++run) {
            {
                TdbBeheerDlg d;
                d.winId();
                auto t = std::chrono::steady_clock::now();
                d.show();
                d.grab();
                open.push_back(Ms(t));
                if (d.ListView1->topLevelItemCount() != kAantal)
                    fout = 2;
                t = std::chrono::steady_clock::now();
                d.KolomKlik(4);
                d.grab();
                sorteer.push_back(Ms(t));
            }
            {
                TKiesBedrijfRec rec;
                TdlgKiesBedrijfs d;
                d.winId();
                auto t = std::chrono::steady_clock::now();
                d.Initialiseer(&rec);
                d.show();
                d.grab();
                kies.push_back(Ms(t));
                if (d.DBgridKlanten->GetQuery().GetRecordCount() != kAantal)
                    fout = 3;
                TKiesBedrijfRec naam{"", "f 0", "", 0};
                TdlgKiesBedrijfs f;
                f.winId();
                t = std::chrono::steady_clock::now();
                f.Initialiseer(&naam);
                f.show();
                f.grab();
                filter.push_back(Ms(t));
            }
        }
        std::printf("%-10s Kies aangifte open:        %7.1f ms (target < 300 ms)\n", engine, Mediaan(open));
        std::printf("%-10s Kies aangifte column sort: %7.1f ms (target < 150 ms)\n", engine, Mediaan(sorteer));
        std::printf("%-10s Kies onderneming open:     %7.1f ms (target < 150 ms)\n", engine, Mediaan(kies));
        std::printf("%-10s three-letter name filter:  %7.1f ms (target < 100 ms)\n", engine, Mediaan(filter));
    });
    return fout;
}

// links: admin_ui admin database_ui database forms platform_ado foundation Qt6::Widgets
// The client list of 10,000 clients with their companies and addresses in an SQLite file, under the offscreen
// platform. Opening the list (query, model and the first paint of a 40-row window) is compared with reading
// the same rows raw through the data-access layer in the same run; then a title-click re-sort with the
// position restored, and the memory the open list adds. Targets: open under twice the raw read and under
// 150 ms; re-sort under 150 ms; under 25 MB. Prints the median of 9 runs.

#include "../tests/admin_ui/client_rows.h"
#include "admin/ui/db_list.h"
#include "database/data_module.h"
#include "forms/hlv_form.h"
#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"
#include "offscreen_office_bench.h"
#include "sqlite_office_bench.h"

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using namespace halvorin;
using bench::Mediaan;
using bench::Ms;

namespace {

constexpr int kKlanten = 10000;
constexpr int kRuns = 9;

class Form : public THlvForm {
public:
    Form() : THlvForm(nullptr, true) { setObjectName("frmKlanten"); }
    void UpdateVerzoek() override {}
};

double RssMb()
{
    std::ifstream statm("/proc/self/statm");
    long pagina = 0;
    long rss = 0;
    statm >> pagina >> rss;
    return static_cast<double>(rss) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

THlvDbLijst* MaakLijst(Form& form)
{
    auto* lijst = new THlvDbLijst(&form);
    lijst->setObjectName("dblKlanten");
    lijst->ZokKleuren = true;
    lijst->VeldSofiNum = "FiNummer";
    lijst->StandaardOrderBy = "Klantnummer";
    lijst->OnSetSQLStr = [](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = testing::KlantenLijstSql();
    };
    lijst->DefinieerKolommen({{"Klantnummer", 80, TUitlijning::Links, "Klant_nummer", true},
                              {"Bedrijfsnaam", 170, TUitlijning::Links, "Bedrijfs_naam", true},
                              {"FiNummer", 100, TUitlijning::Links, "Fiscaal_nummer", true},
                              {"Plaats", 140, TUitlijning::Links, "Plaats", true}});
    const int hoogte = lijst->horizontalHeader()->height() + 40 * lijst->verticalHeader()->defaultSectionSize();
    form.resize(560, hoogte);
    lijst->setGeometry(0, 0, 560, hoogte);
    return lijst;
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSchermKantoor kantoor(argc, argv);
    const QTemporaryDir& map = kantoor.map;
    THlvDataModule& m = kantoor.m;
    testing::VulKlanten(*m.Verbinding(), kKlanten);
    TIniFile ini(map.filePath("gebruiker.ini").toStdString());
    ZetLijstGebruikersIniBron([&] { return &ini; });

    const std::string sql = std::string(testing::KlantenLijstSql()) + " ORDER BY Klantnummer ASC";
    // Memory first, on a heap given back to the system: what the open list holds once painted.
    double geheugen = 0;
    {
        malloc_trim(0);
        const double voor = RssMb();
        auto form = std::make_unique<Form>();
        MaakLijst(*form);
        form->show();
        form->grab();
        geheugen = RssMb() - voor;
        ini.EraseSection("dblKlanten");
    }
    std::vector<double> ruw, open, sorteer;
    for (int run = 0; run < kRuns; ++run) {
        auto t = std::chrono::steady_clock::now();
        const ado::QueryResult r = m.Verbinding()->Query(sql, {});
        ruw.push_back(Ms(t));
        if (r.rows.size() != static_cast<std::size_t>(kKlanten))
            return 1;

        auto form = std::make_unique<Form>();
        THlvDbLijst* lijst = MaakLijst(*form);
        // The platform window exists before the show, as it does for a form the program has made; the time
        // counted is the list's: the first show's query, model and paint.
        form->winId();
        t = std::chrono::steady_clock::now();
        form->show();
        form->grab();
        open.push_back(Ms(t));

        lijst->GaNaarID(5000);
        t = std::chrono::steady_clock::now();
        lijst->SorteerOp("Bedrijfsnaam");
        form->grab();
        sorteer.push_back(Ms(t));
        if (lijst->GetHuidigID() != 5000 || lijst->RijAantal() != kKlanten)
            return 2;
        ini.EraseSection("dblKlanten");
    }
    const double verhouding = Mediaan(open) / Mediaan(ruw);
    std::printf("raw read through ado:         %7.1f ms\n", Mediaan(ruw));
    std::printf("open list (query, model, paint): %7.1f ms   ratio %.2f (target < 2, < 150 ms)\n", Mediaan(open),
                verhouding);
    std::printf("title-click re-sort + restore: %7.1f ms   (target < 150 ms)\n", Mediaan(sorteer));
    std::printf("memory added by the open list: %7.1f MB   (target < 25 MB)\n", geheugen);
    ZetLijstGebruikersIniBron(nullptr);
    return 0;
}

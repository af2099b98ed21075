// links: admin database platform_ado foundation
// "Klantenlijst" at an office of 50,000 company clients: every client moved into the user's personal list at
// once (Ctrl+A and "<<"), and out again (">>"), with a role on 2,000 of them, some links there before. On an
// SQLite file, and on the PostgreSQL test server when its HALVORIN_TEST_PG* variables are set. Prints the median
// of 3 runs of each move; target: each under 1 s, into the list on the server under 0.3 s.

#include "company_clients_bench.h"
#include "admin/personal_client_list.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/return_lock_triggers.h"
#include "foundation/user_interaction.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

using bench::Mediaan;
using bench::Ms;

constexpr int kKlanten = 50000;
constexpr int kRollen = 2000;

void Meet(THlvDataModule& m, const char* engine)
{
    ado::Connection& v = *m.Verbinding();
    const std::int32_t gebruiker = bench::GebruikerMetRollen(v, kKlanten, kRollen);
    // The server's own guards of the links, as an office's database has them.
    MaakAangifteSlotBewaking(m);
    std::vector<std::int32_t> klanten;
    for (int i = 1; i <= kKlanten; ++i)
        klanten.push_back(i);

    std::vector<double> naarBinnen, nogmaals, naarBuiten;
    for (int ronde = 0; ronde < 3; ++ronde) {
        // The role clients' links as the rebuild makes them, before the dialog shows.
        v.Execute("DELETE FROM HlvKlantenGebruikers", {});
        MaakPersoonlijkeKlantenlijst(gebruiker);
        auto start = std::chrono::steady_clock::now();
        VerplaatsKlanten(gebruiker, klanten, true);
        naarBinnen.push_back(Ms(start));
        // Once more while every link is there: each one is changed, none added.
        start = std::chrono::steady_clock::now();
        VerplaatsKlanten(gebruiker, klanten, true);
        nogmaals.push_back(Ms(start));
        start = std::chrono::steady_clock::now();
        VerplaatsKlanten(gebruiker, klanten, false);
        naarBuiten.push_back(Ms(start));
    }
    const auto links = v.Query("SELECT COUNT(*) FROM HlvKlantenGebruikers", {}).rows[0][0].AsInteger();
    std::printf("%-10s %d clients into the list: %7.1f ms   again: %7.1f ms   out of it: %7.1f ms   (%lld links "
                "left: the role clients)\n",
                engine, kKlanten, Mediaan(naarBinnen), Mediaan(nogmaals), Mediaan(naarBuiten),
                static_cast<long long>(links));
}

} // namespace

int main()
{
    ScopedRecordingInteraction scherm;
    bench::OpBeideEngines([](THlvDataModule& m, const char* engine) {
        MaakStartSchema();
        Meet(m, engine);
    });
    return 0;
}

// links: admin database platform_ado foundation
// The personal client list of a user who holds a role on 2,000 of 10,000 company clients: the first rebuild
// (no links yet), a rebuild with nothing to change, and filling the dialog's two lists (the user's list and
// the other clients of every office). On an SQLite file, and on the PostgreSQL test server when its
// HALVORIN_TEST_PG* variables are set. Prints the median of 5 runs of each; targets: under 1 s, under 100 ms
// and under 300 ms.

#include "company_clients_bench.h"
#include "admin/personal_client_list.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "foundation/user_interaction.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

using bench::Mediaan;
using bench::Ms;

constexpr int kKlanten = 10000;
constexpr int kRollen = 2000;

void Meet(THlvDataModule& m, const char* engine)
{
    ado::Connection& v = *m.Verbinding();
    const std::int32_t gebruiker = bench::GebruikerMetRollen(v, kKlanten, kRollen);

    std::vector<double> eerste, opnieuw, vullen;
    std::size_t links = 0, rechts = 0;
    for (int ronde = 0; ronde < 5; ++ronde) {
        v.Execute("DELETE FROM HlvKlantenGebruikers", {});
        auto start = std::chrono::steady_clock::now();
        MaakPersoonlijkeKlantenlijst(gebruiker);
        eerste.push_back(Ms(start));
        start = std::chrono::steady_clock::now();
        MaakPersoonlijkeKlantenlijst(gebruiker);
        opnieuw.push_back(Ms(start));
        std::vector<TKlantenlijstRegel> l, r;
        start = std::chrono::steady_clock::now();
        VulKlantenlijsten(gebruiker, TKlantenlijstKeuze{}, l, r);
        vullen.push_back(Ms(start));
        links = l.size();
        rechts = r.size();
    }
    std::printf("%-10s first rebuild: %7.1f ms   rebuild, nothing to change: %6.1f ms   fill both lists: %6.1f ms "
                "(%zu + %zu)\n",
                engine, Mediaan(eerste), Mediaan(opnieuw), Mediaan(vullen), links, rechts);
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

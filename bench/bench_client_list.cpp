// links: database platform_ado foundation
// Rebuilding the personal client list of a user who backs 10,000 clients: from no links, and again after a
// tenth of them changed (500 clients no longer backed, 500 links removed by hand that come back). On an
// SQLite file, and on the PostgreSQL test server when its HALVORIN_TEST_PG* variables are set. Prints the
// median of 5 runs of each; the target is under 500 ms each.

#include "sqlite_office_bench.h"
#include "database/client_lists.h"
#include "database/code_table_fills.h"
#include "database/data_module.h"
#include "database/schema_operations.h"
#include "database/starting_schema.h"
#include "database/table_creators.h"
#include "foundation/user_interaction.h"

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

using bench::Mediaan;
using bench::Ms;

constexpr int kKlanten = 10000;

void Meet(THlvDataModule& m, const char* engine)
{
    MaakStartSchema();
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        maker.maak(1);
    VulAlleCodeTabellen();
    ado::Connection& v = *m.Verbinding();
    v.Execute("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('an', 1)", {});
    const std::int32_t gebruiker = static_cast<std::int32_t>(v.Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    v.BeginTrans();
    for (int k = 1; k <= kKlanten; ++k)
        v.Execute("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES (?, 1)", {std::to_string(k)});
    for (int k = 1; k <= kKlanten; ++k)
        v.Execute("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AccordantID, DatumInvoer, DatumMutatie) "
                  "VALUES (?, 2021, ?, ?, ?)",
                  {k, gebruiker, ado::Value::DatumTijd(44000.5), ado::Value::DatumTijd(44000.5)});
    v.CommitTrans();

    std::vector<double> leeg, gewijzigd;
    for (int ronde = 0; ronde < 5; ++ronde) {
        v.Execute("DELETE FROM HlvKlantenGebruikers", {});
        v.Execute("UPDATE HlvUitSchatVelden SET AccordantID = ?", {gebruiker});
        auto start = std::chrono::steady_clock::now();
        MaakPersoonlijkeKlantenlijst(gebruiker);
        leeg.push_back(Ms(start));
        // A tenth changes: 500 clients are no longer backed, 500 links were removed and come back.
        v.Execute("UPDATE HlvUitSchatVelden SET AccordantID = NULL WHERE KlantID % 20 = 0", {});
        v.Execute("UPDATE HlvKlantenGebruikers SET Flag = 0, Relatie = 'x' WHERE KlantID % 20 = 1", {});
        start = std::chrono::steady_clock::now();
        MaakPersoonlijkeKlantenlijst(gebruiker);
        gewijzigd.push_back(Ms(start));
    }
    const auto aantal = v.Query("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE Flag = 1", {}).rows[0][0].AsInteger();
    std::printf("%-10s rebuild from no links: %7.1f ms   after a tenth changed: %7.1f ms   (live links %lld)\n",
                engine, Mediaan(leeg), Mediaan(gewijzigd), static_cast<long long>(aantal));
}

} // namespace

int main()
{
    ScopedRecordingInteraction scherm;
    bench::OpBeideEngines(Meet);
    return 0;
}

// links: database platform_ado foundation
// Finding a client among 10,000 (half persons, half companies) on each engine: by fiscal number
// (ZoekBedrijfOpFiNummer), by citizen service number (ZoekActievePersoonOpSoFiNummer), and by a part of the name
// through the builder's SqlLike on the plain name column, each against the same statement run directly on the
// engine's connection in the same run. Prints the median time of one lookup and the ratio to the direct run.
// Targets: ratio under 2; a number lookup under 1 ms on SQLite and 3 ms on PostgreSQL; a name search under 30 ms.
// PostgreSQL runs when the test server's environment (scripts/pg-test-server) is set.

#include "sqlite_office_bench.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/starting_schema.h"
#include "foundation/user_interaction.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace halvorin;

namespace {

constexpr int kKlanten = 10000;
constexpr int kHerhalingen = 300;

double Mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Nummer(char eerste, int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%08d", eerste, i);
    return buf;
}

void Vul(ado::Connection& v)
{
    v.BeginTrans();
    for (int i = 1; i <= kKlanten; ++i) {
        v.Execute("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, ?)", {std::string(i % 2 ? "p" : "b")});
        const char naam[] = {char('a' + i % 26), char('a' + (i / 26) % 26), char('a' + (i / 676) % 26), 0};
        if (i % 2)
            v.Execute("INSERT INTO HlvPersonen (KlantID, SoFiNummer, Achternaam, Achternaam_A) VALUES (?, ?, ?, ?)",
                      {i, Nummer('1', i), std::string("Jansen") + naam, std::string("Jansen") + naam});
        else
            v.Execute("INSERT INTO HlvBedrijven (KlantID, FiNummer, Bedrijfsnaam, Bedrijfsnaam_A) VALUES (?, ?, ?, ?)",
                      {i, Nummer('8', i), std::string("Bedrijf ") + naam, std::string("Bedrijf ") + naam});
    }
    v.CommitTrans();
}

// The median time of one call in ms, over kHerhalingen calls with the argument i.
double Meet(const std::function<void(int)>& doe)
{
    std::mt19937 r(7);
    std::vector<double> tijden;
    for (int n = 0; n < kHerhalingen; ++n) {
        const int i = 1 + static_cast<int>(r() % (kKlanten / 2)) * 2;
        const auto van = std::chrono::steady_clock::now();
        doe(i);
        tijden.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - van).count());
    }
    return Mediaan(tijden);
}

bool Meld(const char* engine, const char* wat, double module, double direct, double grens)
{
    const double ratio = module / direct;
    const bool goed = ratio < 2.0 && module < grens;
    std::printf("%-10s %-34s %8.3f ms  direct %8.3f ms  ratio %5.2f  (target < 2, < %.0f ms) %s\n", engine, wat, module,
                direct, ratio, grens, goed ? "ok" : "MISSED");
    return goed;
}

bool Draai(THlvDataModule& m, const char* engine, double nummerGrens)
{
    MaakStartSchema();
    ado::Connection& v = *m.Verbinding();
    Vul(v);
    bool goed = true;

    // Companies: odd i + 1 is a company number.
    std::string naam;
    int aantal = 0;
    const std::string bedrijfSql =
        " SELECT HlvBedrijven.KlantID, HlvBedrijven.Bedrijfsnaam, HlvBedrijven.Bedrijfsnaam_A\r\n FROM HlvKlanten"
        " INNER JOIN HlvBedrijven ON HlvKlanten.ID = HlvBedrijven.KlantID\r\n WHERE (HlvBedrijven.FiNummer = ?) AND"
        " (HlvKlanten.Flag<>0)\r\n ORDER BY HlvKlanten.Flag ASC";
    const double b = Meet([&](int i) { ZoekBedrijfOpFiNummer(Nummer('8', i + 1), naam, false, aantal); });
    const double bd = Meet([&](int i) { v.Query(bedrijfSql, {Nummer('8', i + 1)}); });
    goed &= Meld(engine, "ZoekBedrijfOpFiNummer", b, bd, nummerGrens);

    const std::string persoonSql =
        " SELECT HlvPersonen.KlantID, HlvKlanten.DatumKlantTot\r\n FROM HlvPersonen INNER JOIN HlvKlanten ON"
        " HlvPersonen.KlantID = HlvKlanten.ID\r\n WHERE (HlvPersonen.SoFiNummer = ?) AND (HlvKlanten.Flag = 1)\r\n"
        " ORDER BY HlvPersonen.KlantID ASC";
    const double p = Meet([&](int i) { ZoekActievePersoonOpSoFiNummer(Nummer('1', i)); });
    const double pd = Meet([&](int i) { v.Query(persoonSql, {Nummer('1', i)}); });
    goed &= Meld(engine, "ZoekActievePersoonOpSoFiNummer", p, pd, nummerGrens);

    const auto naamSql = [](int i) {
        const char deel[] = {char('a' + i % 26), char('a' + (i / 26) % 26), char('a' + (i / 676) % 26), 0};
        return " SELECT KlantID, Achternaam, Achternaam_A\r\n FROM HlvPersonen" + SqlWhere(SqlLike("Achternaam", deel));
    };
    const double z = Meet([&](int i) {
        THlvAdoQuery q(naamSql(i), 4);
        for (; !q.Eof(); q.Next())
            q.AsInteger("KlantID");
    });
    const double zd = Meet([&](int i) { v.Query(naamSql(i), {}); });
    goed &= Meld(engine, "name part through SqlLike", z, zd, 30);
    return goed;
}

} // namespace

int main()
{
    ScopedRecordingInteraction scherm;
    bool goed = true;
    bench::OpBeideEngines([&goed](THlvDataModule& m, const char* engine) {
        goed &= Draai(m, engine, std::string(engine) == "SQLite" ? 1 : 3);
    });
    return goed ? 0 : 1;
}

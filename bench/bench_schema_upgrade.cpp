// links: database platform_ado foundation returnmodel
// The upgrade of an empty office database to update 62 through the program's connect order, on an SQLite file
// and (when the env of scripts/pg-test-server is sourced) on the PostgreSQL test server; against replaying, in
// the same run and on another empty database, the statements the upgrade's module log recorded, through the
// raw engine in one transaction; and the daily connect to a database already at 62 on SQLite. The log leaves
// the values of bound parameters out: on SQLite a further, untimed upgrade runs with SQLite's statement trace on,
// which gives each statement with its values filled in, and the replay runs those; on the server they cannot be
// had and such statements are counted apart.

#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "foundation/error_routine.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include "sqlite_office_bench.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace halvorin;

namespace {

std::string LogBestand() { return GetInstellingenMap() + GetProgrammaNaam() + "_dataModule.log"; }

// A statement with bound values as SQLite ran it: its text with the question marks, and with the values filled in.
struct GevuldeOpdracht {
    std::string sql, metWaarden;
};

// The statements with bound values that the traced connections ran, in order (only while a trace is wanted).
std::vector<GevuldeOpdracht>* gSpoor = nullptr;

int Spoor(unsigned, void*, void* p, void*)
{
    auto* stmt = static_cast<sqlite3_stmt*>(p);
    if (!gSpoor || sqlite3_bind_parameter_count(stmt) == 0)
        return 0;
    if (char* vol = sqlite3_expanded_sql(stmt)) {
        gSpoor->push_back({Utf8ToCp1252(sqlite3_sql(stmt)), Utf8ToCp1252(vol)});
        sqlite3_free(vol);
    }
    return 0;
}

// Installed as an automatic extension: every connection opened while it is registered gets the trace.
int ZetSpoor(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Spoor, nullptr);
    return SQLITE_OK;
}

// A statement's text as the log keeps it, without any white space, to find the logged statement in the trace.
std::string Kern(const std::string& sql)
{
    std::string uit;
    for (char c : sql)
        if (static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) <= '~')
            uit += c;
    return uit;
}

// The statements of the module log (the starting schema's table creations stand on lines of their own, the
// upgrade's statements between a head line and a line of dashes). A line that begins with a statement word starts
// a statement; lines after it that are neither a head line nor dashes continue it. Only statements that change
// the schema or rows are kept; one with bound values takes its values from the trace (the next traced statement of
// the same text), and without one it is counted apart.
std::vector<std::string> Opdrachten(int& overgeslagen, const std::vector<GevuldeOpdracht>& spoor)
{
    std::ifstream in(TekstNaarPad(LogBestand()));
    std::vector<std::string> uit;
    std::string regel, opdracht;
    overgeslagen = 0;
    std::size_t inSpoor = 0;
    auto klaar = [&] {
        if (opdracht.empty())
            return;
        if (opdracht.find('?') == std::string::npos) {
            uit.push_back(opdracht);
        } else {
            const std::string kern = Kern(opdracht);
            std::size_t i = inSpoor;
            while (i < spoor.size() && Kern(spoor[i].sql) != kern)
                ++i;
            if (i < spoor.size()) {
                uit.push_back(spoor[i].metWaarden);
                inSpoor = i + 1;
            } else {
                ++overgeslagen;
            }
        }
        opdracht.clear();
    };
    while (std::getline(in, regel)) {
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        const bool kop = regel.size() > 20 && regel[2] == '-' && regel[5] == '-' && regel[13] == ':';
        const bool streep = regel.size() >= 31 && regel.compare(regel.size() - 31, 31, std::string(31, '-')) == 0;
        std::string woord;
        std::istringstream(regel) >> woord;
        for (char& c : woord)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool begin = woord == "CREATE" || woord == "ALTER" || woord == "INSERT" || woord == "UPDATE" ||
                           woord == "DELETE" || woord == "DROP" || woord == "GRANT";
        if (kop || streep || begin || woord == "SELECT") {
            klaar();
            if (begin)
                opdracht = regel;
            continue;
        }
        if (!opdracht.empty())
            opdracht += "\n" + regel;
    }
    klaar();
    return uit;
}

struct Meting {
    double upgrade = 0, replay = 0;
    std::size_t opdrachten = 0;
    int overgeslagen = 0, mislukt = 0;
};

Meting Replay(Meting meting, ado::Connection& leeg, const std::vector<GevuldeOpdracht>& spoor = {})
{
    const std::vector<std::string> opdrachten = Opdrachten(meting.overgeslagen, spoor);
    meting.opdrachten = opdrachten.size();
    const auto t = std::chrono::steady_clock::now();
    leeg.BeginTrans();
    // The server's driver runs each statement of a transaction under a savepoint of its own, so that a
    // failing one (a statement the upgrade let fail on purpose) does not undo the others.
    for (const std::string& o : opdrachten) {
        try {
            leeg.Execute(o, {});
        } catch (const std::exception&) {
            ++meting.mislukt;
        }
    }
    leeg.CommitTrans();
    meting.replay = bench::Ms(t);
    return meting;
}

void Druk(const char* engine, const Meting& m, const char* doel)
{
    std::printf("== %s\n", engine);
    std::printf("upgrade of an empty database to 62   %8.1f ms (target < %s)\n", m.upgrade, doel);
    std::printf("replay of the logged statements      %8.1f ms (%zu statements, %d with bound values not replayed,"
                " %d failed)\n",
                m.replay, m.opdrachten, m.overgeslagen, m.mislukt);
    std::printf("ratio                                %8.2f (target < 5)\n", m.upgrade / m.replay);
}

void MaakBestand(const std::string& bestand)
{
    ado::ConnectParams p;
    p.databaseFile = bestand;
    p.createIfMissing = true;
    ado::OpenConnection(p);
}

void ZetSqlite(THlvDataModule& m, const std::string& bestand)
{
    m.ConStrInfo().ProviderType = 0;
    m.ConStrInfo().dbAuthentication = 2;
    m.ConStrInfo().DataSource = bestand;
    m.Verbind("", "");
    m.HuidigeGebruiker.Gebruikersnaam = "Algemeen";
}

} // namespace

int main()
{
    QTemporaryDir map;
    bench::PriveMappen(map);
    ScopedRecordingInteraction scherm;

    std::vector<double> upgrades;
    Meting sqlite;
    for (int ronde = 0; ronde < 3; ++ronde) {
        std::filesystem::remove(TekstNaarPad(LogBestand()));
        const std::string bestand = map.filePath(QString("kantoor%1.db").arg(ronde)).toStdString();
        MaakBestand(bestand);
        THlvDataModule m;
        ZetSqlite(m, bestand);
        m.ZetModuleLog(true);
        const auto t = std::chrono::steady_clock::now();
        if (!BijwerkenNaVerbinden(m)) {
            std::printf("upgrade failed\n");
            return 1;
        }
        upgrades.push_back(bench::Ms(t));
    }
    sqlite.upgrade = bench::Mediaan(upgrades);
    // The same upgrade once more, untimed, with the trace on: its log and the values the trace gives are replayed.
    std::vector<GevuldeOpdracht> spoor;
    {
        std::filesystem::remove(TekstNaarPad(LogBestand()));
        const std::string bestand = map.filePath("gevolgd.db").toStdString();
        MaakBestand(bestand);
        using Extensie = void (*)();
        sqlite3_auto_extension(reinterpret_cast<Extensie>(&ZetSpoor));
        gSpoor = &spoor;
        THlvDataModule m;
        ZetSqlite(m, bestand);
        m.ZetModuleLog(true);
        const bool gelukt = BijwerkenNaVerbinden(m);
        gSpoor = nullptr;
        sqlite3_cancel_auto_extension(reinterpret_cast<Extensie>(&ZetSpoor));
        if (!gelukt) {
            std::printf("upgrade failed\n");
            return 1;
        }
    }
    {
        const std::string leeg = map.filePath("replay.db").toStdString();
        MaakBestand(leeg);
        ado::ConnectParams p;
        p.databaseFile = leeg;
        sqlite = Replay(sqlite, *ado::OpenConnection(p), spoor);
    }
    Druk("SQLite", sqlite, "1500");

    std::vector<double> dagelijks;
    for (int ronde = 0; ronde < 10; ++ronde) {
        const auto t = std::chrono::steady_clock::now();
        THlvDataModule m;
        ZetSqlite(m, map.filePath("kantoor0.db").toStdString());
        if (!BijwerkenNaVerbinden(m))
            return 1;
        dagelijks.push_back(bench::Ms(t));
    }
    std::printf("daily connect to a database at 62   %8.1f ms (median of 10, target < 50)\n",
                bench::Mediaan(dagelijks));

    const ado::ConnectParams beheerder = bench::ServerBeheerder();
    if (beheerder.host.empty()) {
        std::printf("no PostgreSQL test server: source the env of scripts/pg-test-server for the server run\n");
        return 0;
    }
    auto beheer = ado::OpenConnection(beheerder);
    const std::string n = std::to_string(getpid());
    const std::string database = "bench_upgrade_" + n, leeg = "bench_replay_" + n;
    beheer->Execute("CREATE DATABASE " + database, {});
    beheer->Execute("CREATE DATABASE " + leeg, {});
    int uitkomst = 0;
    try {
        Meting server;
        std::filesystem::remove(TekstNaarPad(LogBestand()));
        {
            THlvDataModule m;
            m.ConStrInfo().ProviderType = 1;
            m.ConStrInfo().dbAuthentication = 4;
            m.ConStrInfo().DataSource = beheerder.host + ":" + beheerder.port;
            m.ConStrInfo().InitialCatalog = database;
            m.Verbind(beheerder.user, beheerder.password);
            m.HuidigeGebruiker.Gebruikersnaam = beheerder.user;
            m.ZetModuleLog(true);
            const auto t = std::chrono::steady_clock::now();
            if (!BijwerkenNaVerbinden(m))
                throw std::runtime_error("upgrade failed");
            server.upgrade = bench::Ms(t);
        }
        ado::ConnectParams p = beheerder;
        p.database = leeg;
        server = Replay(server, *ado::OpenConnection(p));
        Druk("PostgreSQL", server, "3000");
    } catch (const std::exception& e) {
        std::printf("server run failed: %s\n", e.what());
        uitkomst = 1;
    }
    beheer->Execute("DROP DATABASE " + database, {});
    beheer->Execute("DROP DATABASE " + leeg, {});
    return uitkomst;
}

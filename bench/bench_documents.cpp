// links: database platform_ado foundation
// Storing a 700 KB return document through BergDocument and reading it through OpenDocumentInStream, against a
// raw insert and select of the same bytes with a bound parameter in the same run, on an SQLite file and (when
// the env of scripts/pg-test-server is sourced) on the PostgreSQL test server. Prints the medians, their
// ratios and the bytes allocated by one read, as a number of copies of the document.

#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/schema_upgrade.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"

#include "sqlite_office_bench.h"

#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Running total of the bytes asked for through operator new. Deletes don't lower it, so the
// difference between two loads is what was allocated in between, not what is still held or was
// held at the peak. Memory a C library takes straight from malloc isn't in it.
std::atomic<std::size_t> gToegewezen{0};

} // namespace

// Every allocation of the program is counted, so that one read's allocations can be measured.
void* operator new(std::size_t n)
{
    // Relaxed is enough: only the sum counts, and no other data is published through this
    // variable.
    gToegewezen.fetch_add(n, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation here; asking for one
    // byte avoids that.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must hand it to free. The standard new[]
// and delete[] forward to these, so arrays are counted too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace halvorin;

namespace {

constexpr std::size_t kGrootte = 700 * 1024;
constexpr int kRondes = 25;

// Medians in milliseconds, except kopieen, which is the bytes allocated by the last read divided
// by kGrootte. Meet fills this by position, so the order of the fields matters.
struct Uitslag {
    double opslag, rauwInsert, lezen, rauwSelect, herOpslag;
    double kopieen;
};

// Stores in one loop and reads in a second, so that reading starts only after all rounds are
// written; ids and rauwIds carry the row numbers from one loop to the other.
Uitslag Meet(THlvDataModule& m)
{
    std::string inhoud(kGrootte, '\0');
    unsigned state = 4242;
    for (char& c : inhoud) {
        // A fixed seed gives the same bytes in each run, and unsigned arithmetic wraps without
        // harm. The top byte is taken because the low bits of such a generator repeat quickly;
        // from 4242 the first byte is 231.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    TMemoryStream stroom;
    stroom.Write(inhoud.data(), inhoud.size());
    const std::string tabel = GetAlgemeneOpslagtabel(m);
    const std::string sqlTabel = OpslagtabelVoorSql(m, tabel);
    ado::Connection& v = *m.Verbinding();
    std::vector<double> opslag, rauwInsert, lezen, rauwSelect, herOpslag;
    std::vector<std::int32_t> ids;
    std::vector<std::int64_t> rauwIds;
    std::size_t toegewezen = 0;
    for (int ronde = 0; ronde < kRondes; ++ronde) {
        // Flips the lowest bit of one more byte each round, so the raw insert never gets the same
        // bytes twice. This needs kRondes to stay below kGrootte.
        inhoud[static_cast<std::size_t>(ronde)] ^= 1;
        // A fresh record each round makes the first save a new document; its ID is read back after
        // the save.
        HlvDocumentenRec rec;
        rec.Bestandsnaam = "12345678" + std::to_string(ronde) + ".V21A";
        rec.SoortDocument = "VPB-aangifte";
        rec.Blobtabel = tabel;
        auto t = std::chrono::steady_clock::now();
        BergDocument(rec, "", &stroom);
        opslag.push_back(bench::Ms(t));
        ids.push_back(rec.ID);

        t = std::chrono::steady_clock::now();
        // A table name can't be a bound parameter, so it is put into the text; only the bytes are
        // bound.
        v.Execute("INSERT INTO " + sqlTabel + " (Blob) VALUES (?)", {ado::Value::Blob(inhoud)});
        rauwInsert.push_back(bench::Ms(t));
        // Taken outside the timing and before the second save. It finds the row just inserted as
        // long as IDs rise and nobody else adds rows in between.
        rauwIds.push_back(v.Query("SELECT MAX(ID) FROM " + sqlTabel, {}).rows[0][0].AsInteger());

        // The return window saves into the same row again.
        t = std::chrono::steady_clock::now();
        BergDocument(rec, "", &stroom);
        herOpslag.push_back(bench::Ms(t));
    }
    for (int ronde = 0; ronde < kRondes; ++ronde) {
        TMemoryStream gelezen;
        HlvDocumentenRec rec;
        std::string melding;
        const std::size_t voor = gToegewezen.load();
        auto t = std::chrono::steady_clock::now();
        if (!OpenDocumentInStream(ids[static_cast<std::size_t>(ronde)], gelezen, false, melding, false, rec)) {
            std::printf("read failed: %s\n", melding.c_str());
            std::exit(1);
        }
        lezen.push_back(bench::Ms(t));
        // Overwritten each round, so the figure reported is that of the last read.
        toegewezen = gToegewezen.load() - voor;

        t = std::chrono::steady_clock::now();
        const ado::QueryResult r =
            v.Query("SELECT Blob FROM " + sqlTabel + " WHERE ID = ?", {rauwIds[static_cast<std::size_t>(ronde)]});
        rauwSelect.push_back(bench::Ms(t));
        // Checked after the time is taken, so the comparison stays out of the measurement while a
        // shortened blob still ends the run.
        if (r.rows.at(0).at(0).AsBytes().size() != kGrootte)
            std::exit(1);
    }
    return {bench::Mediaan(opslag),     bench::Mediaan(rauwInsert), bench::Mediaan(lezen),
            bench::Mediaan(rauwSelect), bench::Mediaan(herOpslag),
            static_cast<double>(toegewezen) / static_cast<double>(kGrootte)};
}

void Druk(const char* engine, const Uitslag& u, bool sqlite)
{
    std::printf("== %s, document of %zu KB, medians of %d\n", engine, kGrootte / 1024, kRondes);
    std::printf("store (BergDocument, new)        %8.2f ms%s\n", u.opslag, sqlite ? " (target < 20)" : "");
    std::printf("raw insert, bound parameter      %8.2f ms\n", u.rauwInsert);
    // A ratio of two medians, not the median of the ratios per round.
    std::printf("ratio                            %8.2f (target < 1.5)\n", u.opslag / u.rauwInsert);
    std::printf("store again into the same row    %8.2f ms\n", u.herOpslag);
    std::printf("read (OpenDocumentInStream)      %8.2f ms%s\n", u.lezen, sqlite ? " (target < 10)" : "");
    std::printf("raw select, bound parameter      %8.2f ms\n", u.rauwSelect);
    std::printf("ratio                            %8.2f (target < 1.5)\n", u.lezen / u.rauwSelect);
    std::printf("allocated by one read            %8.2f copies of the document (target < 3)\n", u.kopieen);
}

} // namespace

int main()
{
    QTemporaryDir map;
    bench::PriveMappen(map);
    ScopedRecordingInteraction scherm;
    int uitkomst = 0;
    bench::OpBeideEngines([&uitkomst](THlvDataModule& m, const char* engine) {
        const bool sqlite = std::string(engine) == "SQLite";
        // Set per engine, before the schema upgrade runs on the connection.
        m.HuidigeGebruiker.Gebruikersnaam = sqlite ? std::string("Algemeen") : bench::ServerBeheerder().user;
        if (!BijwerkenNaVerbinden(m)) {
            std::printf("%s: upgrade failed\n", engine);
            // Nothing sets this back to 0, so one engine that fails its upgrade makes the exit
            // code 1 even when the other is measured.
            uitkomst = 1;
            return;
        }
        Druk(engine, Meet(m), sqlite);
    });
    return uitkomst;
}

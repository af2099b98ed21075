// links: database platform_ado foundation
// The back-up of an SQLite office database of about 200 MB (copy of file and log under the write lock, the
// copy's log taken in, its check, the flush to disk and the rename) against a plain copy of the same file in
// the same run. A back-up is only a back-up once it is on the disk, so the plain copy that the target compares
// with is flushed too (copy, then fsync); the copy left in the page cache is shown beside it. Prints the
// medians of interleaved runs and their ratios.

#include "database/backup_compaction.h"
#include "foundation/atomic_file_write.h"
#include "foundation/user_interaction.h"

#include "sqlite_office_bench.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

constexpr int kDocumenten = 2000;
constexpr std::size_t kDocumentGrootte = 100 * 1024;

} // namespace

int main()
{
    QTemporaryDir map;
    ScopedRecordingInteraction scherm;
    const std::string bestand = map.filePath("kantoor.db").toStdString();
    THlvDataModule m;
    bench::MaakSqliteKantoor(m, bestand);
    ado::Connection& v = *m.Verbinding();
    std::string inhoud(kDocumentGrootte, '\0');
    unsigned state = 12345;
    for (char& c : inhoud) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    v.BeginTrans();
    for (int i = 0; i < kDocumenten; ++i) {
        inhoud[static_cast<std::size_t>(i) % inhoud.size()] ^= 1;
        v.Execute("INSERT INTO Standaardopslagtabel (Blob, DocumentID) VALUES (?, ?)", {ado::Value::Blob(inhoud), i});
    }
    v.CommitTrans();
    v.Query("PRAGMA wal_checkpoint(TRUNCATE)", {});
    const auto grootte = std::filesystem::file_size(bestand);
    const std::string backUpMap = map.filePath("SQLBackUp").toStdString();
    m.Omgeving().LeesInstelling = [backUpMap](const std::string&, const std::string& sleutel) {
        return sleutel == "SQLBackUp" ? backUpMap : std::string();
    };

    std::vector<double> backUp, kopie, kopieGeflusht;
    for (int ronde = 0; ronde < 5; ++ronde) {
        std::filesystem::remove_all(backUpMap);
        auto t = std::chrono::steady_clock::now();
        if (!MaakBackUp(m, 44561.0 + ronde))
            return 1;
        backUp.push_back(bench::Ms(t));
        const std::string doel = map.filePath("kopie.db").toStdString();
        std::filesystem::remove(doel);
        t = std::chrono::steady_clock::now();
        std::filesystem::copy_file(bestand, doel);
        kopie.push_back(bench::Ms(t));
        std::filesystem::remove(doel);
        t = std::chrono::steady_clock::now();
        std::filesystem::copy_file(bestand, doel);
        SyncBestand(doel);
        kopieGeflusht.push_back(bench::Ms(t));
    }
    const double b = bench::Mediaan(backUp), k = bench::Mediaan(kopie), kg = bench::Mediaan(kopieGeflusht);
    std::printf("database file                   %8.1f MB\n", static_cast<double>(grootte) / 1e6);
    std::printf("back-up                         %8.1f ms (median of 5)\n", b);
    std::printf("plain copy, flushed to disk     %8.1f ms (median of 5)\n", kg);
    std::printf("plain copy, left in page cache  %8.1f ms (median of 5)\n", k);
    std::printf("ratio to the flushed copy       %8.2f (target < 3)\n", b / kg);
    std::printf("ratio to the unflushed copy     %8.2f (for information)\n", b / k);
    return 0;
}

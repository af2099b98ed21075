// links: screens_ui screens profit_ui profit returnmodel forms foundation_ui platform_xls foundation Qt6::Widgets
// Reading an annual-accounts workbook into the import's model (the reader, the sheets' lines, the errors and
// the cross-checks), on workbooks of many errors: 300,000 rows of unknown codes (5.4 MB), 100,000 such rows,
// and 100,000 sheets of one cell (no column "code"). Each file is read in a process of its own, so that its
// peak memory (maximum resident set) is its own; the files are made in another. Target: each within a few
// seconds, its time growing with the rows, not with their square. Prints per file: size, time, peak memory,
// sheets and warning lines. Then each file read through the import dialog's "Bladeren..." under the offscreen
// platform (the dialog shown, a tab page per sheet or, for very many sheets, the chooser over one page; the list
// of the first sheet filled and sorted, and the dialog painted), time and peak memory. Budget for each: 2 s
// and 300 MB. Last, each file through the program's whole import, cancelled: the resident size before and after,
// which shows that the memory of a large workbook goes back once the dialog has closed.
#include "../tests/platform_xls/biff_records.h"
#include "platform/xls/xls_workbook.h"
#include "screens/annual_accounts_workbook.h"
#include "screens/ui/annual_accounts_workbook_dialog.h"

#include "profit/winst_data.h"

#include "peak_memory.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QTemporaryDir>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace halvorin;
using namespace halvorin::xls::biff;

namespace {

// The child: reads one file with the codes of a return of 140 rows; prints "milliseconds peak-KB result".
int LeesEen(const char* bestand)
{
    TExcelWorksheet werkmap;
    for (int code = 1; code <= 140; ++code)
        werkmap.Codes.Voeg(std::to_string(code), "Regel " + std::to_string(code));
    werkmap.Codes.Sorteer();
    werkmap.FiscaleNummers = {"111111111", "222222222"};
    std::string fout;
    const auto begin = std::chrono::steady_clock::now();
    const bool gelezen = werkmap.LeesWerkmap(bestand, fout);
    const auto tijd = std::chrono::steady_clock::now() - begin;
    std::printf("%.1f %ld %s\n", std::chrono::duration<double, std::milli>(tijd).count(), PiekKb(),
                gelezen ? (std::to_string(werkmap.Tabs.size()) + " bladen, " +
                           std::to_string(werkmap.Waarschuwingen.size()) + " waarschuwingen")
                              .c_str()
                        : fout.c_str());
    return 0;
}

// Presses "Bladeren..." in the import dialog (the file question answers the bench's file), lets the dialog show
// the sheets, and cancels it; answers the milliseconds until the sheets were shown.
double BladerEnAnnuleer(TExccelImpDlg& dialoog)
{
    const auto begin = std::chrono::steady_clock::now();
    dialoog.bbOpenen->click();
    QApplication::processEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    dialoog.bbCancel->click();
    return ms;
}

// The child of the dialog: presses "Bladeren..." in the import dialog on the file; prints as LeesEen does.
int LeesInDialoog(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string bestand = argv[2];
    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    TExcelWorksheet werkmap;
    for (int code = 1; code <= 140; ++code)
        werkmap.Codes.Voeg(std::to_string(code), "Regel " + std::to_string(code));
    werkmap.FiscaleNummers = {"111111111", "222222222"};
    TExccelImpDlg dialoog;
    double ms = 0;
    QTimer::singleShot(0, &dialoog, [&] { ms = BladerEnAnnuleer(dialoog); });
    bool toevoegen = false;
    dialoog.Uitvoeren(werkmap, toevoegen);
    std::printf("%.1f %ld %zu bladen, %zu waarschuwingen\n", ms, PiekKb(), werkmap.Tabs.size(),
                werkmap.Waarschuwingen.size());
    return 0;
}

// The resident set of this process just now, in KB.
long NuKb()
{
    std::ifstream status("/proc/self/status");
    std::string regel;
    while (std::getline(status, regel))
        if (regel.rfind("VmRSS:", 0) == 0)
            return std::strtol(regel.c_str() + 6, nullptr, 10);
    return 0;
}

// The child of the whole import as the program runs it (the menu's import into a return): "Bladeren..." on the
// file, then Annuleren; prints "milliseconds peak-KB" and the resident size before and after, in KB, so that
// what the import keeps once its dialog has closed shows.
int ImportTerug(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string bestand = argv[2];
    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    THlvWinstData winst;
    const long voor = NuKb();
    double ms = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialoog = dynamic_cast<TExccelImpDlg*>(w))
                ms = BladerEnAnnuleer(*dialoog);
    });
    ImporteerJaarstukkenUitExcel(winst, nullptr);
    QApplication::processEvents();
    std::printf("%.1f %ld resident before %ld KB, after the dialog closed %ld KB\n", ms, PiekKb(), voor, NuKb());
    return 0;
}

// Sheets of a column "code" whose rows hold unknown codes (numbers), as the writer writes them.
bool OnbekendeCodes(const std::string& bestand, int rijen)
{
    xls::TXlsWerkmap werkmap;
    constexpr int kPerBlad = 60000;
    for (int r = 0; r < rijen; ++r) {
        if (r % kPerBlad == 0) {
            werkmap.Bladen.push_back({"j00000000" + std::to_string(r / kPerBlad), {{xls::TXlsCel::Tekst("code")}}});
        }
        werkmap.Bladen.back().Rijen.push_back({xls::TXlsCel::Getal(1000000.0 + r)});
    }
    std::string fout;
    if (!xls::SchrijfWerkmap(bestand, werkmap, fout)) {
        std::fprintf(stderr, "%s\n", fout.c_str());
        return false;
    }
    return true;
}

// Sheets of one number cell each: every sheet lacks the column "code". The stream is larger than the
// writer's document holds, so it is made by hand.
void EenCelBladen(const std::string& bestand, int bladen)
{
    auto bof = [](unsigned soort) { return Record(0x0809, W(0x0600) + W(soort) + std::string(12, '\0')); };
    auto verwijzing = [](std::uint32_t begin, const std::string& naam) {
        return Record(0x0085, D(begin) + '\0' + '\0' + static_cast<char>(naam.size()) + '\0' + naam);
    };
    const std::string blad = bof(0x0010) + Maat(1, 1) + Record(0x0203, W(0) + W(0) + W(0) + Dbl(1)) +
                             Record(0x000A, "");
    std::size_t globals = bof(0x0005).size() + Record(0x000A, "").size();
    for (int b = 0; b < bladen; ++b)
        globals += verwijzing(0, "s" + std::to_string(b)).size();
    std::string stroom = bof(0x0005);
    for (int b = 0; b < bladen; ++b)
        stroom += verwijzing(static_cast<std::uint32_t>(globals + b * blad.size()), "s" + std::to_string(b));
    stroom += Record(0x000A, "");
    for (int b = 0; b < bladen; ++b)
        stroom += blad;
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << GrootSamengesteld(stroom);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--bestand") == 0)
        return LeesEen(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--dialoog") == 0)
        return LeesInDialoog(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--terug") == 0)
        return ImportTerug(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--maak") == 0) {
        const std::string map = argv[2];
        EenCelBladen(map + "/eencel.xls", 100000);
        return OnbekendeCodes(map + "/codes300k.xls", 300000) && OnbekendeCodes(map + "/codes100k.xls", 100000)
                   ? 0
                   : 1;
    }
    // "--een": one run of each file (the quadratic import of the past takes minutes a run).
    const int rondes = argc == 2 && std::strcmp(argv[1], "--een") == 0 ? 1 : 3;
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    const QString programma = QCoreApplication::applicationFilePath();
    if (QProcess::execute(programma, {QStringLiteral("--maak"), map.path()}) != 0)
        return 1;
    struct Bestand {
        const char* naam;
        std::string pad;
    };
    const std::vector<Bestand> bestanden = {
        {"300,000 rows of unknown codes", map.filePath("codes300k.xls").toStdString()},
        {"100,000 rows of unknown codes", map.filePath("codes100k.xls").toStdString()},
        {"100,000 sheets of one cell", map.filePath("eencel.xls").toStdString()},
    };
    std::printf("%d run(s) of each file: median time, highest peak\n\n", rondes);
    std::printf("%-10s %-32s %8s %9s %8s  %s\n", "through", "file", "size KB", "time ms", "peak MB", "result");
    for (const char* soort : {"--bestand", "--dialoog", "--terug"}) {
        for (const Bestand& b : bestanden) {
            std::vector<double> tijden;
            long piek = 0;
            std::string uitkomst;
            for (int ronde = 0; ronde < rondes; ++ronde) {
                QProcess kind;
                kind.start(programma, {QString::fromLatin1(soort), QString::fromStdString(b.pad)});
                if (!kind.waitForFinished(-1) || kind.exitCode() != 0) {
                    std::fprintf(stderr, "%s: the reading process failed\n", b.naam);
                    return 1;
                }
                const std::string regel = kind.readAllStandardOutput().trimmed().toStdString();
                double ms = 0;
                long kb = 0;
                int gelezen = 0;
                if (std::sscanf(regel.c_str(), "%lf %ld %n", &ms, &kb, &gelezen) < 2)
                    return 1;
                tijden.push_back(ms);
                piek = std::max(piek, kb);
                uitkomst = regel.substr(static_cast<std::size_t>(gelezen));
            }
            std::sort(tijden.begin(), tijden.end());
            const double kb = static_cast<double>(std::filesystem::file_size(b.pad)) / 1024.0;
            std::printf("%-10s %-32s %8.1f %9.1f %8.1f  %s\n", soort + 2, b.naam, kb, tijden[tijden.size() / 2],
                        static_cast<double>(piek) / 1024.0, uitkomst.c_str());
        }
    }
    return 0;
}

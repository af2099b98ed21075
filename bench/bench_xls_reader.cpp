// links: platform_xls foundation
// The .xls reader on hostile workbooks: each file read in a process of its own, so that its peak memory
// (maximum resident set, getrusage) is its own. Target: every file read or refused within 2 s and 300 MB.
// A process inherits the peak of the one that started it, so the files are made in a process of their own
// too and the measuring one stays small; the peak of a reading process before it reads is shown beside.
// The files: the two that broke the program (from the tests' data), and, made here, a 650 KB file of 36,000
// sheet entries at one sheet of 1,000 rows widened to 256 cells, a 6.8 MB file of 260,000 entries at one
// sheet of 850,000 empty records, a 3.8 MB file of 100,000 sheets inside one another; a workbook stream of
// 1.2 MB (65,536 rows, each widened to 256 cells by a number in the last column) in a file padded to 32 MB,
// and the same records in a stream padded with zero bytes to 32 MB; 10 million empty shared strings (30 MB);
// 32 MB of shared strings of 47 characters; number cells beside many number formats no cell uses (20,000
// formats and 200,000 cells, 1.5 MB; 60,000 and 1,000,000, 6.9 MB), 1,000,000 number cells of the last of
// 60,000 cell formats, 1,000,000 cells of 500,000 shared strings, one shared string behind 7.9 million empty
// CONTINUE records (31.9 MB); and beside them a real-sized workbook of 40 sheets that reads.
// Prints per file: size, wall and processor time, peak memory, the result.
#include "../tests/platform_xls/biff_records.h"
#include "platform/xls/xls_workbook.h"

#include "peak_memory.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace halvorin::xls;
using namespace halvorin::xls::biff;

namespace {

// The processor time of this process so far (user and system), in milliseconds: on a machine that others
// share, the wall time of a read grows with their load, its processor time far less.
double ProcessorMs()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return (static_cast<double>(gebruik.ru_utime.tv_sec + gebruik.ru_stime.tv_sec) * 1e6 +
            static_cast<double>(gebruik.ru_utime.tv_usec + gebruik.ru_stime.tv_usec)) / 1000.0;
}

// The child: reads one file and prints "milliseconds processor-ms peak-KB-before peak-KB-after result".
int LeesEen(const char* bestand)
{
    const long voor = PiekKb();
    const double processor = ProcessorMs();
    TXlsWerkmap werkmap;
    std::string fout;
    const auto begin = std::chrono::steady_clock::now();
    const bool gelezen = LeesWerkmap(bestand, werkmap, fout);
    const auto tijd = std::chrono::steady_clock::now() - begin;
    const double processorTijd = ProcessorMs() - processor;
    const std::string uitkomst = gelezen ? "gelezen, " + std::to_string(werkmap.Bladen.size()) + " bladen"
                                         : fout.substr(fout.find(" is ") + 4);
    std::printf("%.1f %.1f %ld %ld %s\n", std::chrono::duration<double, std::milli>(tijd).count(), processorTijd,
                voor, PiekKb(), uitkomst.c_str());
    return 0;
}

bool Schrijf(const std::string& bestand, const std::string& stroom)
{
    std::string bytes, fout;
    if (!Samengesteld(stroom, bytes, fout)) {
        std::fprintf(stderr, "%s: %s\n", bestand.c_str(), fout.c_str());
        return false;
    }
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

// Makes the files of hostile shapes and the real-sized workbook in the folder.
bool Maak(const std::string& map)
{
    // Unique names ("b0", "b1" ...) give the padded file its 650 KB; one-letter names the large one its
    // 6.8 MB. An empty record is four zero bytes.
    const std::string opgevuld = EenBladVeleVerwijzingen(36000, Maat(1000, 256) + GetallenInKolom255(1000));
    const std::string leeg =
        EenBladVeleVerwijzingen(260000, Maat(1, 1) + std::string(4 * 850000, '\0'), true, {}, "S");
    if (!Schrijf(map + "/opgevuld.xls", opgevuld) || !Schrijf(map + "/leeg.xls", leeg) ||
        !Schrijf(map + "/genest.xls", GenesteBladen(100000)))
        return false;
    constexpr std::size_t kVol = 32u * 1024 * 1024;
    // 65,536 rows of a number in column 255: 1.2 MB of records. Once in a file padded with zero bytes to the
    // reader's cap, once in a stream padded so.
    const std::string breed = EenBladVeleVerwijzingen(1, Maat(65536, 256) + GetallenInKolom255(65536));
    std::string bytes, fout;
    if (!Samengesteld(breed, bytes, fout))
        return false;
    bytes.resize(kVol, '\0');
    std::ofstream(map + "/breed-bestand.xls", std::ios::binary | std::ios::trunc) << bytes;
    std::string opgevuldeStroom = breed;
    opgevuldeStroom.resize(kVol - 64 * 1024, '\0');
    std::ofstream(map + "/breed-stroom.xls", std::ios::binary | std::ios::trunc)
        << GrootSamengesteld(opgevuldeStroom);
    // One sheet with a cell of the first shared string, the table in the globals.
    const std::string tekstBlad = Maat(1, 1) + Record(0x00FD, W(0) + W(0) + W(0) + D(0));
    std::ofstream(map + "/lege-teksten.xls", std::ios::binary | std::ios::trunc)
        << GrootSamengesteld(EenBladVeleVerwijzingen(
               1, tekstBlad, true, LegeTekstTabel(10000000)));
    // Fifty bytes of the stream each (count, option byte, characters), as many as fill the file.
    const auto teksten = TekstTabel((kVol - 256 * 1024) / 51, [](std::size_t i) {
        std::string tekst = "omschrijving van een regel " + std::to_string(i);
        tekst.resize(47, '.');
        return tekst;
    });
    std::ofstream(map + "/teksten-47.xls", std::ios::binary | std::ios::trunc)
        << GrootSamengesteld(EenBladVeleVerwijzingen(1, tekstBlad, true, teksten));
    // Number cells, 250 a row, beside number formats that no cell uses, or of the last of many cell formats
    // (a date format: each cell becomes the text of its date).
    auto getallen = [](unsigned formaten, unsigned opmaken, unsigned rijen) {
        return GrootSamengesteld(EenBladVeleVerwijzingen(
            1, Maat(rijen, 250) + RkRijen(rijen, 250, opmaken - 1), true,
            OngebruikteFormaten(formaten) + CelOpmaken(opmaken, opmaken > 1 ? 14 : 0)));
    };
    std::ofstream(map + "/formaten-20000.xls", std::ios::binary | std::ios::trunc) << getallen(20000, 1, 800);
    std::ofstream(map + "/formaten-60000.xls", std::ios::binary | std::ios::trunc) << getallen(60000, 1, 4000);
    std::ofstream(map + "/opmaken-60000.xls", std::ios::binary | std::ios::trunc) << getallen(0, 60000, 4000);
    // 1,000,000 cells of 500,000 shared texts of up to 15 characters, each used twice.
    std::string tekstCellen = Maat(4000, 250);
    for (unsigned r = 0; r < 4000; ++r)
        for (unsigned k = 0; k < 250; ++k)
            tekstCellen += Record(0x00FD, W(r) + W(k) + W(0) + D((r * 250 + k) % 500000));
    std::ofstream(map + "/gedeelde-teksten.xls", std::ios::binary | std::ios::trunc)
        << GrootSamengesteld(EenBladVeleVerwijzingen(
               1, tekstCellen, true, TekstTabel(500000, [](std::size_t i) { return "regel " + std::to_string(i); })));
    std::ofstream(map + "/lege-vervolgen.xls", std::ios::binary | std::ios::trunc)
        << GrootSamengesteld(EenBladVeleVerwijzingen(
               1, tekstBlad, true, TekstAchterLegeVervolgen(7900000, "omschrijving")));
    TXlsWerkmap echt;
    for (int b = 0; b < 40; ++b) {
        TXlsBlad blad{"f00000000" + std::to_string(b) + "Dochter", {}};
        blad.Rijen.emplace_back();
        for (const char* kop : {"label", "code", "omsch", "comm_dj", "mutatie_dj", "comm_vj", "mutatie_vj",
                                "exclusion"})
            blad.Rijen.back().push_back(TXlsCel::Tekst(kop));
        for (int r = 0; r < 300; ++r)
            blad.Rijen.push_back({TXlsCel::Tekst("Regel " + std::to_string(r)),
                                  TXlsCel::Tekst(std::to_string(r)), TXlsCel::Tekst("omschrijving"),
                                  TXlsCel::Getal(r * 1000.0), TXlsCel::Getal(0), TXlsCel::Getal(-r * 10.0),
                                  TXlsCel::Getal(0), TXlsCel::Tekst("N")});
        echt.Bladen.push_back(std::move(blad));
    }
    if (!SchrijfWerkmap(map + "/echt.xls", echt, fout)) {
        std::fprintf(stderr, "%s\n", fout.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--bestand") == 0)
        return LeesEen(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--maak") == 0)
        return Maak(argv[2]) ? 0 : 1;
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    const std::string data = SOURCE_ROOT "/tests/platform_xls/data/";
    struct Bestand {
        const char* naam;
        std::string pad;
    };
    const std::vector<Bestand> bestanden = {
        {"read past a heap buffer (fault file)", data + "leest-voorbij-buffer.xls"},
        {"260 entries at one sheet (fault file)", data + "xls-many-sheet-entries-one-sheet.xls"},
        {"36,000 entries, 1,000 rows x 256", map.filePath("opgevuld.xls").toStdString()},
        {"260,000 entries, 850,000 empty records", map.filePath("leeg.xls").toStdString()},
        {"100,000 sheets inside one another", map.filePath("genest.xls").toStdString()},
        {"1.2 MB of records, file padded to 32 MB", map.filePath("breed-bestand.xls").toStdString()},
        {"1.2 MB of records, stream padded 32 MB", map.filePath("breed-stroom.xls").toStdString()},
        {"10 M empty shared strings", map.filePath("lege-teksten.xls").toStdString()},
        {"32 MB of 47-character shared strings", map.filePath("teksten-47.xls").toStdString()},
        {"20,000 formats, 200,000 number cells", map.filePath("formaten-20000.xls").toStdString()},
        {"60,000 formats, 1,000,000 number cells", map.filePath("formaten-60000.xls").toStdString()},
        {"60,000 cell formats, 1,000,000 cells", map.filePath("opmaken-60000.xls").toStdString()},
        {"500,000 shared strings, 1,000,000 cells", map.filePath("gedeelde-teksten.xls").toStdString()},
        {"1 string behind 7.9 M empty CONTINUE", map.filePath("lege-vervolgen.xls").toStdString()},
        {"40 real sheets of 300 rows (reads)", map.filePath("echt.xls").toStdString()},
    };
    const QString programma = QCoreApplication::applicationFilePath();
    if (QProcess::execute(programma, {QStringLiteral("--maak"), map.path()}) != 0)
        return 1;
    std::printf("3 runs of each file: median wall and processor time, highest peak; \"before\" is the peak of\n"
                "the reading process before it reads (the program itself)\n\n");
    std::printf("%-40s %8s %8s %8s %8s %9s  %s\n", "file", "size KB", "time ms", "cpu ms", "peak MB",
                "before MB", "result");
    bool binnen = true;
    for (const Bestand& b : bestanden) {
        std::vector<double> tijden, processorTijden;
        long piek = 0, basis = 0;
        std::string uitkomst;
        for (int ronde = 0; ronde < 3; ++ronde) {
            QProcess kind;
            kind.start(programma, {QStringLiteral("--bestand"), QString::fromStdString(b.pad)});
            if (!kind.waitForFinished(600000) || kind.exitCode() != 0) {
                std::fprintf(stderr, "%s: the reading process failed\n", b.naam);
                return 1;
            }
            const std::string regel = kind.readAllStandardOutput().trimmed().toStdString();
            double ms = 0, processorMs = 0;
            long voor = 0, na = 0;
            int gelezen = 0;
            if (std::sscanf(regel.c_str(), "%lf %lf %ld %ld %n", &ms, &processorMs, &voor, &na, &gelezen) < 4)
                return 1;
            tijden.push_back(ms);
            processorTijden.push_back(processorMs);
            piek = std::max(piek, na);
            basis = std::max(basis, voor);
            uitkomst = regel.substr(static_cast<std::size_t>(gelezen));
        }
        std::sort(tijden.begin(), tijden.end());
        std::sort(processorTijden.begin(), processorTijden.end());
        const double kb = static_cast<double>(std::filesystem::file_size(b.pad)) / 1024.0;
        std::printf("%-40s %8.1f %8.1f %8.1f %8.1f %9.1f  %s\n", b.naam, kb, tijden[1], processorTijden[1],
                    static_cast<double>(piek) / 1024.0, static_cast<double>(basis) / 1024.0, uitkomst.c_str());
        std::fflush(stdout);
        binnen = binnen && tijden[1] < 2000 && piek < 300 * 1024;
    }
    std::printf("every file within 2 s and 300 MB: %s\n", binnen ? "yes" : "NO");
    return 0;
}

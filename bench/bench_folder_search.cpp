// links: forms foundation_ui foundation Qt6::Widgets
// The storage-area search over a generated tree of 20,000 folders (every 50th holds a return file), against a
// plain std::filesystem walk of the same tree in the same run (target: the search takes at most twice the
// walk's time), and the longest stretch without the event loop running (target: at most 50 ms). Each is run
// three times; the fastest counts.
#include "forms/folder_search.h"
#include "foundation/text_encoding.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace halvorin;
using Klok = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kMappen = 20000;

// 20 top folders, each with 50 folders of 20 folders: 20 + 1000 + 19000 = 20020 folders.
void MaakBoom(const fs::path& wortel)
{
    int n = 0;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 50; ++b)
            for (int c = 0; c < 19; ++c) {
                const fs::path map = wortel / ("klant" + std::to_string(a)) / ("jaar" + std::to_string(b)) /
                                     ("map" + std::to_string(c));
                fs::create_directories(map);
                std::ofstream(map / "notitie.txt") << "x";
                if (++n % 50 == 0)
                    std::ofstream(map / "aangifte.V22A") << "x";
            }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const fs::path wortel = fs::path(tmp.path().toStdString()) / "boom";
    MaakBoom(wortel);

    double besteWandeling = 1e9;
    double besteZoeken = 1e9;
    double langstePauze = 0;
    std::size_t gevonden = 0;
    std::size_t mappen = 0;
    for (int ronde = 0; ronde < 3; ++ronde) {
        auto t0 = Klok::now();
        std::size_t n = 0;
        for (auto it = fs::recursive_directory_iterator(wortel); it != fs::recursive_directory_iterator(); ++it)
            n += it->is_directory();
        auto t1 = Klok::now();
        mappen = n;
        besteWandeling = std::min(besteWandeling, std::chrono::duration<double, std::milli>(t1 - t0).count());

        TMapZoeker zoeker;
        Klok::time_point vorige = Klok::now();
        double pauze = 0;
        zoeker.Tussendoor = [&](const std::string&) {
            const auto nu = Klok::now();
            pauze = std::max(pauze, std::chrono::duration<double, std::milli>(nu - vorige).count());
            QCoreApplication::processEvents();
            vorige = Klok::now();
        };
        auto t2 = Klok::now();
        vorige = t2;
        gevonden = zoeker.Zoek(PadNaarTekst(wortel), "*.V22A").size();
        auto t3 = Klok::now();
        pauze = std::max(pauze, std::chrono::duration<double, std::milli>(t3 - vorige).count());
        besteZoeken = std::min(besteZoeken, std::chrono::duration<double, std::milli>(t3 - t2).count());
        langstePauze = std::max(langstePauze, pauze);
    }
    std::printf("folder search over %zu folders (%d asked), %zu found: search %.1f ms, plain walk %.1f ms, "
                "ratio %.2f (target <= 2); longest stretch without the event loop %.1f ms (target <= 50)\n",
                mappen, kMappen, gevonden, besteZoeken, besteWandeling, besteZoeken / besteWandeling, langstePauze);
    return 0;
}

// links: filing
// The status-list reader, the lock file and the .sts reader on any bytes: nothing may crash, a list read
// back after writing must hold the same records, and a .sts file is processed without raising.

#include "filing/filing_store_links.h"
#include "filing/status_files.h"
#include "filing/status_list.h"
#include "silent_interaction.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace halvorin;
namespace fs = std::filesystem;

class Koppeling final : public VerzendingKoppeling {
public:
    void ZetWorkflowStatusStatusRec(const TStatusRec&, int) override {}
    int WorkflowCodeBijKlantAkkoord(int antwoord) override { return antwoord >= 2 && antwoord <= 6 ? 5000 : 0; }
    bool IsVerzendingVanKantoor(const std::string&) override { return true; }
};

struct Omgeving {
    Omgeving()
    {
        char sjabloon[] = "/tmp/fuzz_status_XXXXXX";
        map = mkdtemp(sjabloon);
        setenv("HOME", (map / "home").c_str(), 1);
        fs::create_directories(map / "data/Status");
        fs::create_directories(map / "data/Verzenden/EDIfact");
        mappen = std::make_unique<VasteOpslaggebieden>(OpslaggebiedFolders{(map / "data").string(), "", "", ""});
        InstalleerOpslaggebieden(mappen.get());
        InstalleerVerzendingKoppeling(&koppeling);
        InstallUserInteraction(&stil);
        InstalleerWachtFunctie([](int, bool) {});
    }
    fs::path map;
    std::unique_ptr<VasteOpslaggebieden> mappen;
    Koppeling koppeling;
    StilleInteractie stil;
};

void Schrijf(const std::string& naam, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(naam, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

bool Gelijk(const TStatusRec& a, const TStatusRec& b)
{
    return StatusRecBytes(a) == StatusRecBytes(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Omgeving omgeving;
    const std::string lijstNaam = omgeving.mappen->WaitingLijstNaam();

    // The list, with a lock file made of the first bytes.
    Schrijf(lijstNaam, data, size);
    Schrijf((omgeving.map / "data/Status/Waiting.inf").string(), data, size < 5 ? size : (data[0] & 1 ? 5 : size % 9));
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(lijstNaam);
        if (lijst.ReadLijst(1, true)) {
            std::vector<TStatusRec> gelezen;
            for (int i = 0; i < lijst.Count(); ++i)
                gelezen.push_back(lijst.GetRec(i));
            lijst.SchrijfLijst();
            TStatuslijst terug;
            terug.SetFileNaam(lijstNaam);
            if (!terug.ReadLijst(2, true) || terug.Count() != static_cast<int>(gelezen.size()))
                std::abort();
            for (int i = 0; i < terug.Count(); ++i) {
                if (!Gelijk(terug.GetRec(i), gelezen[static_cast<std::size_t>(i)]))
                    std::abort();
            }
        }
    }

    // The same bytes as a .sts file.
    const std::string sts = omgeving.mappen->GetVerzendDir() + "fuzz.sts";
    Schrijf(sts, data, size);
    TStatusRec rec;
    try {
        LeesStsBestand(sts, rec);
    } catch (const std::exception&) {
        // A number that does not read is reported by the caller.
    }
    std::string fout;
    VerwerkStsBestand(sts, fout, {rec.BerichtID});
    return 0;
}

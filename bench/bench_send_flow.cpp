// links: filing printouts profit returnmodel database platform_ado foundation
// The send-file flow over a filled return, split into its parts: the checks in send mode, the XBRL instance,
// the sending report (with the installed printouts), placing the send file in a file-edition storage area, and
// the computed assessment with the sent marking in an office database (SQLite). Once for a single company
// and once for a fiscal unity of a parent and 10 subsidiaries, every detail list at 20 rows and three items
// on every profit row. The dialogs themselves are not timed: their answers are the defaults. The checks are
// the whole of them (the checker and the notes it adds); the placing includes the run-number search.
// Targets: the whole under 1 s for the single company and under 3 s for the fiscal unity; the part that is
// neither checks nor XBRL under a fifth of the whole.
#include "../tests/filing/vpb_complete_return.h"
#include "../tests/filing/vpb_test_profit.h"
#include "database/client_year_record.h"
#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "filing/assessment_marking.h"
#include "filing/filing_store_links.h"
#include "filing/return_checker.h"
#include "filing/send_file_store.h"
#include "filing/send_flow.h"
#include "filing/sending_report.h"
#include "filing/storage_areas.h"
#include "filing/vpb_instance.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/string_list.h"
#include "printouts/printout_services.h"
#include "sqlite_office_bench.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

using namespace halvorin;
namespace fs = std::filesystem;

// A temporary home with a file-edition storage area and an office database with the client's year.
struct Omgeving {
    QTemporaryDir dir;
    THlvDataModule module;
    std::int32_t klant = 0;

    Omgeving()
    {
        const fs::path root = dir.path().toStdString();
        for (const char* sub : {"home", "system", "windows", "program"})
            fs::create_directories(root / sub);
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "system").c_str(), 1);
        setenv("HALVORIN_WINDOWS_DIR", (root / "windows").c_str(), 1);
        setenv("HALVORIN_PROGRAM_DIR", (root / "program").c_str(), 1);
        for (const char* naam : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(naam);
        const fs::path zvm = root / "zvm";
        for (const char* sub : {"Status", "Verzenden/EDIfact", "EKA", "Verzendverslagen", "DLL"})
            fs::create_directories(zvm / sub);
        std::ofstream(zvm / "DLL/ZvmSolo.exe") << "module\n";
        TIniFile(zvm.string() + "/DLL/ZVM.INI").WriteString("ZVM", "ZvmMode", "Solo");
        TIniFile(zvm.string() + "/DLL/ZVM.INI").WriteString("ZVM", "Versie", "12.7.3");
        const fs::path lokaal = root / "home/.local/share/Halvorin/Instellingen/HalvorinLokaal.ini";
        fs::create_directories(lokaal.parent_path());
        TIniFile(lokaal.string()).WriteString("Bapi", "Bapi_DIR", zvm.string());
        InstalleerOpslaggebieden(&ZvmOpslaggebieden());
        InstalleerWachtFunctie([](int, bool) {});
        std::string reden;
        if (!HaalZVMdirsUitINI(reden))
            std::fprintf(stderr, "opslaggebied: %s\n", reden.c_str());

        bench::MaakSqliteKantoor(module, (root / "kantoor.db").string());
        module.HuidigeGebruiker.Gebruikersnaam = "Algemeen";
        if (!BijwerkenNaVerbinden(module))
            std::fprintf(stderr, "schema could not be made\n");
        module.Verbinding()->Execute("INSERT INTO HlvKlanten (Flag) VALUES (1)", {});
        klant = static_cast<std::int32_t>(
            module.Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
        UitschatveldenRec rec;
        rec.KlantID = klant;
        rec.Jaar = 2021;
        BergUitSchatVelden(rec);
        InstalleerAfdrukken();
    }
};

struct Aangifte {
    testing::VpbGrid grid;
    std::unique_ptr<THlvWinstData> winst;

    explicit Aangifte(int dochters)
    {
        testing::NieuweAangifte();
        std::vector<int> rijen = testing::VpbRowNumbers();
        for (int n : {420, 421, 422, 423, 424, 425, 426, 427, 430, 435, 436, 437, 440})
            rijen.push_back(n);
        winst = testing::MaakVpbWinst(grid, dochters == 0 ? 0 : dochters + 1, rijen);
        for (int p = -1; p < winst->SlaveCount(); ++p) {
            TLWinstPackage& pakket = *winst->GivePackage(p);
            if (p >= 0) {
                winst->GetSlave(p)->Bedrijfsnaam = "Lid " + std::to_string(p);
                winst->GetSlave(p)->FiscNum = std::to_string(800000006 + 11 * p);
            }
            for (int r = 0; r < pakket.Count(); ++r)
                for (int j = 0; j < 3; ++j) {
                    TWinstItem& item = *pakket.GetRowData(r)->AddItem();
                    item.Omsch = "Post " + std::to_string(j);
                    item.Commerc = 100.25L * (r + j + 1) + p;
                    item.Comm_VJ = 90.5L * (r + 1);
                }
        }
        winst->ActivateMaster();
        testing::VulElkeLijst(*winst, 20);
        auto& naw = ::halvorin::Aangifte().Strings;
        naw[1] = "Bakkerij De Rijzende Zon B.V.";
        naw[4] = "812345678";
        naw[21] = "Kerkstraat";
        naw[22] = "4";
        naw[20] = "8011AA";
        naw[3] = "Zwolle";
    }
};

// The CPU time of this thread in ms (user and system), beside the wall time: what of the placing is waiting on
// the disk.
double CpuMs()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Meet(benchmark::State& state, int dochters)
{
    static Omgeving omgeving;
    Aangifte aangifte(dochters);
    double controle = 0, xbrl = 0, verslag = 0, plaatsen = 0, aanslag = 0;
    double plaatsenCpu = 0, aanslagCpu = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        auto t = std::chrono::steady_clock::now();
        TStringList waarschuwingen;
        TWaarschuwing checker(*aangifte.winst);
        checker.BepaalWinstaangiftemag(true, waarschuwingen, true);
        checker.VoegNotitiesToe(waarschuwingen);
        controle += bench::Ms(t);

        t = std::chrono::steady_clock::now();
        TXbrl_Vpb vpb(*aangifte.winst);
        TXbrlBerichtInfo info;
        info.WinstData = aangifte.winst.get();
        info.Finummer = "812345678";
        std::vector<TXbrlMessage> meldingen;
        vpb.Build(info, &meldingen);
        std::vector<std::string> regels;
        for (std::size_t b = 0; b < vpb.InstanceText.size();) {
            std::size_t e = vpb.InstanceText.find("\r\n", b);
            if (e == std::string::npos)
                e = vpb.InstanceText.size();
            regels.push_back(vpb.InstanceText.substr(b, e - b));
            b = e + 2;
        }
        xbrl += bench::Ms(t);

        t = std::chrono::steady_clock::now();
        TVerslagOmgeving o;
        o.WinstData = aangifte.winst.get();
        o.FiNummer = "812345678";
        o.Bedrijfsnaam = "Bakkerij De Rijzende Zon B.V.";
        std::vector<std::string> lijst;
        MaakVerslag(o, lijst, false, false);
        TMemoryStream stroom;
        for (const std::string& r : lijst) {
            stroom.Write(r.data(), r.size());
            stroom.Write("\r\n", 2);
        }
        verslag += bench::Ms(t);

        // The run number is looked up in the send folder as the flow does, and counts with the placing.
        t = std::chrono::steady_clock::now();
        double cpu = CpuMs();
        const TRunnummer run = BepaalRunnummer("812345678", 0, 40, false);
        TVerzendInfo v = NieuweVerzendInfo();
        v.BerichtGUID = run.BerichtID;
        v.FiNummer = "812345678";
        v.Naam = v.Achternaam = "Bakkerij";
        v.Jaar = 2021;
        v.Periode = 40;
        v.BelastingMiddel = 4;
        v.WelkProgramma = 206;
        v.Runnummer = run.Nummer;
        v.VerzendStatus = 100;
        v.VerzendMedium = "d";
        std::string melding;
        if (!PlaatsVerzendbestand(v, regels, &stroom, melding))
            state.SkipWithError(melding.c_str());
        plaatsen += bench::Ms(t);
        plaatsenCpu += CpuMs() - cpu;

        t = std::chrono::steady_clock::now();
        cpu = CpuMs();
        TCalcRecord calc;
        VulCalcRecord("04032022", calc);
        ZetAangifteVerzonden(omgeving.klant, 2021, false, 0, calc, "d", "");
        aanslag += bench::Ms(t);
        aanslagCpu += CpuMs() - cpu;
    }
    const double totaal = controle + xbrl + verslag + plaatsen + aanslag;
    state.counters["checks_ms"] = controle / n;
    state.counters["xbrl_ms"] = xbrl / n;
    state.counters["report_ms"] = verslag / n;
    state.counters["placing_ms"] = plaatsen / n;
    state.counters["assessment_ms"] = aanslag / n;
    state.counters["placing_cpu_ms"] = plaatsenCpu / n;
    state.counters["assessment_cpu_ms"] = aanslagCpu / n;
    state.counters["total_ms"] = totaal / n;
    state.counters["rest_share"] = (verslag + plaatsen + aanslag) / totaal;
}

void BM_SendFlowSingleCompany(benchmark::State& state) { Meet(state, 0); }
void BM_SendFlowFiscalUnity10(benchmark::State& state) { Meet(state, 10); }

BENCHMARK(BM_SendFlowSingleCompany)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SendFlowFiscalUnity10)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

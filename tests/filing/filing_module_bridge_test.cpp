// The bridge to the filing module over its stand-in library.

#include "zvm_test_support.h"

#include "filing/filing_module_bridge.h"
#include "filing/filing_module_frame.h"
#include "filing/filing_store_links.h"
#include "foundation/system_information.h"
#include "platform/zvm/zvm_module.h"

#include <unistd.h>

namespace halvorin {
namespace {

namespace fs = std::filesystem;
using testing::ZvmOmgevingTest;

// Runs the filing module through TZvmFormDLL: a bridge is started, shown and stopped, and the
// messages, live instances and current folder are checked. The fixture lays out a module folder
// and a data area, and replaces the list window by a function that counts calls in getoond_.
// Failure cases change the folders, ZVM.INI or the entry table given to the binder, and then start
// a fresh bridge. The binder and list function outlive a test, so the destructor resets both.
class FilingModuleBridge : public ZvmOmgevingTest {
protected:
    FilingModuleBridge()
    {
        MaakModule();
        Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
        vorigeLijst_ = zvm::InstalleerZvmLijst([this] { ++getoond_; });
    }
    ~FilingModuleBridge() override
    {
        // An installed binder refers to a local table of its test by reference, and that table is
        // gone by now.
        InstalleerZvmBinder({});
        zvm::InstalleerZvmLijst(vorigeLijst_);
    }
    std::string Melding()
    {
        // With no message at all the result is an empty string, since back() on an empty list is
        // undefined.
        const auto meldingen = scherm->Meldingen();
        return meldingen.empty() ? std::string() : meldingen.back().tekst;
    }

    int getoond_ = 0;
    zvm::TToonLijstFunctie vorigeLijst_;
};

TEST_F(FilingModuleBridge, StartShowStop)
{
    const std::string map = GetHuidigeMap();
    TZvmFormDLL brug;
    ASSERT_TRUE(brug.Start(42)) << Melding();
    EXPECT_TRUE(scherm->Meldingen().empty());
    EXPECT_TRUE(brug.Gebonden());
    ASSERT_NE(0, brug.Instantie());
    EXPECT_TRUE(zvm::ZvmInstantieLeeft(brug.Instantie()));
    EXPECT_EQ(MetSlash(Data()), zvm::ZvmOpslaggebied(brug.Instantie()));
    // The program hands over no processing procedure.
    EXPECT_FALSE(zvm::ZvmHeeftVerwerkProc(brug.Instantie()));
    EXPECT_EQ(map, GetHuidigeMap());

    brug.Show();
    EXPECT_EQ(1, getoond_);
    // Copied before Stop, so that the module can still be asked about this instance afterwards.
    const std::int32_t instantie = brug.Instantie();
    brug.Stop();
    EXPECT_FALSE(zvm::ZvmInstantieLeeft(instantie));
    EXPECT_FALSE(brug.Gebonden());
    brug.Show();
    EXPECT_EQ(1, getoond_);
    brug.Stop();
}

TEST_F(FilingModuleBridge, FailuresOfStart)
{
    const std::string programma = S(Dll() / "ZvmDb.exe");
    const std::string kop = "Fout bij opstarten communicatie module.\n\r";

    // No module program: the module's own check of the storage areas speaks first when StartZVM is on; with
    // it off the bridge's own check of the program file.
    Zet(Lokaal(), "Kelvra2022", "StartZVM", "0");
    THalvorinINI hoofd;
    // Points the settings at the section where StartZVM was just set to 0, so the bridge's own
    // file check is the one that speaks.
    hoofd.pc_Sectie = "Kelvra2022";
    ZvmHoofdvenster().Instellingen = [&] { return &hoofd; };
    fs::remove(Dll() / "ZvmDb.exe");
    const std::string map = GetHuidigeMap();
    {
        TZvmFormDLL brug;
        EXPECT_FALSE(brug.Start(0));
        EXPECT_EQ(kop + "Kan programma-bestand niet vinden:\r\n" + programma, Melding());
        // Start gave up before binding, so the entry still equals that of an empty table.
        EXPECT_EQ(zvm::ZvmExports{}.CreateZVM, brug.Entries().CreateZVM);
        EXPECT_EQ(map, GetHuidigeMap());
    }
    ZvmHoofdvenster() = {};
    Leeg(Dll() / "ZvmDb.exe");

    // A data area whose Status folder cannot be written.
    fs::remove_all(Data() / "Status");
    // A plain file takes the folder's name, so nothing can be made inside it, whatever rights the
    // test runs with.
    Leeg(Data() / "Status");
    {
        TZvmFormDLL brug;
        EXPECT_FALSE(brug.Start(0));
        EXPECT_EQ(kop + "Fout bij creeren communicatiemodule", Melding());
        // Creating the instance fails after the entries are bound, so this bridge still needs its
        // Stop.
        EXPECT_TRUE(brug.Gebonden());
        brug.Stop();
        EXPECT_FALSE(brug.Gebonden());
    }
    fs::remove(Data() / "Status");
    fs::create_directories(Data() / "Status");

    // A module without UpdateZVM is refused, one without the optional entries starts.
    zvm::ZvmExports zonderUpdate = zvm::StandaardZvmExports();
    zonderUpdate.UpdateZVM = nullptr;
    InstalleerZvmBinder([&] { return &zonderUpdate; });
    {
        TZvmFormDLL brug;
        EXPECT_FALSE(brug.Start(0));
        EXPECT_EQ(kop + "Kan procedure UpdateZVM niet vinden in DLL:\n\r" + programma, Melding());
    }
    zvm::ZvmExports minimaal = zvm::StandaardZvmExports();
    minimaal.CloseZVM = nullptr;
    minimaal.SetVerwerkProcZVM = nullptr;
    minimaal.HideZVM = nullptr;
    InstalleerZvmBinder([&] { return &minimaal; });
    // Wipes the messages of the failures above, which would otherwise spoil the check for none.
    scherm->Wis();
    {
        TZvmFormDLL brug;
        EXPECT_TRUE(brug.Start(0));
        EXPECT_TRUE(scherm->Meldingen().empty());
        const std::int32_t instantie = brug.Instantie();
        brug.Stop();
        // Without CloseZVM the module keeps its instance; the bridge only lets go.
        EXPECT_TRUE(zvm::ZvmInstantieLeeft(instantie));
        // Closed by hand, or the instance would stay alive; FrameEntries expects a count of 0.
        zvm::CloseZVM(instantie);
    }

    // Storage areas that cannot be read.
    InstalleerZvmBinder({});
    fs::remove(Dll() / "ZVM.INI");
    {
        TZvmFormDLL brug;
        EXPECT_FALSE(brug.Start(0));
        EXPECT_EQ(0u, Melding().find(kop + "Fout bij ophalen opslaggebieden ZVM:\r\nBestand niet gevonden:\r\n"));
    }
}

TEST_F(FilingModuleBridge, VersionAndEditionAreReadOnce)
{
    ASSERT_TRUE(Haal()) << reden;
    struct Geval {
        const char* tekst;
        long double getal;
        const char* genormaliseerd;
    };
    // The number keeps the first point only: 12.7.3 becomes 12.73. A 9 in front of a two-digit
    // main version is dropped, so 912.7 gives 12.7, while 9.1 stays 9.1.
    for (const Geval& g : {Geval{"12.7.3", 12.73L, "12.7.3"}, {"912.7", 12.7L, "12.7"}, {"9.1", 9.1L, "9.1"}}) {
        SCOPED_TRACE(g.tekst);
        Zet(Dll() / "ZVM.INI", "ZVM", "Versie", g.tekst);
        TZvmFormDLL brug;
        EXPECT_NEAR(static_cast<double>(g.getal), static_cast<double>(brug.GetVersie()), 1e-9);
        EXPECT_EQ(g.genormaliseerd, brug.VersieTekst());
    }

    TZvmFormDLL brug;
    Zet(Dll() / "ZVM.INI", "ZVM", "ZvmMode", "Solo");
    EXPECT_EQ("Solo", brug.GetZvmMode());
    Zet(Dll() / "ZVM.INI", "ZVM", "ZvmMode", "db");
    Zet(Dll() / "ZVM.INI", "ZVM", "Versie", "13.0");
    EXPECT_EQ("Solo", brug.GetZvmMode());
    // The file said 13.0 before this bridge was first asked for its version, yet it answers 9.1:
    // reading the edition had already fetched both.
    EXPECT_NEAR(9.1, static_cast<double>(brug.GetVersie()), 1e-9);

    // Without ZVM.INI: 0 and no edition.
    fs::remove(Dll() / "ZVM.INI");
    TZvmFormDLL zonder;
    EXPECT_EQ(0.0L, zonder.GetVersie());
    EXPECT_EQ("", zonder.GetZvmMode());

    // Versions compare part by part.
    EXPECT_FALSE(ZvmVersieOuderDan("12.10", "12.7"));
    // The first differing part decides: 6 is below 7, so the 9 behind it does not matter.
    EXPECT_TRUE(ZvmVersieOuderDan("12.6.9", "12.7"));
    EXPECT_FALSE(ZvmVersieOuderDan("12.7", "12.7"));
}

TEST_F(FilingModuleBridge, FrameEntries)
{
    // Emptied before and after, so the links tested are those installed here and none stay behind.
    Zendmodule() = {};
    InstalleerZendmoduleKern();
    TZendmoduleKoppeling& z = Zendmodule();
    std::string r;
    ASSERT_TRUE(z.HaalOpslaggebieden(r)) << r;
    EXPECT_TRUE(z.StartZvm());
    EXPECT_EQ(MetSlash(Data()) + "Status/Waiting.bpi", HuidigeOpslaggebieden().WaitingLijstNaam());
    ASSERT_TRUE(z.Start(0));
    EXPECT_TRUE(z.Actief());
    z.Toon();
    EXPECT_EQ(1, getoond_);
    EXPECT_EQ("12.7.3", z.VersieTekst());
    EXPECT_FALSE(z.VersieOuderDan("12.7"));
    EXPECT_EQ("db", z.Modus());
    z.Stop();
    EXPECT_FALSE(z.Actief());
    EXPECT_EQ(0, zvm::AantalZvmInstanties());
    InstalleerOpslaggebieden(nullptr);
    Zendmodule() = {};
}

} // namespace
} // namespace halvorin

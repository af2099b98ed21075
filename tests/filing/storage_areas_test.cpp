// The filing module's storage areas: reading them from the settings layers, the central file and ZVM.INI,
// and writing them back.

#include "zvm_test_support.h"

#include "filing/filing_store_links.h"
#include "foundation/settings_folders.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>

namespace halvorin {
namespace {

namespace fs = std::filesystem;
using testing::ZvmOmgevingTest;

class StorageAreas : public ZvmOmgevingTest {
protected:
    // The main window's settings object, with the program's own section.
    void MetHoofdvenster(bool startZvm)
    {
        Zet(Lokaal(), "Kelvra2022", "StartZVM", startZvm ? "1" : "0");
        hoofdIni_ = std::make_unique<THalvorinINI>();
        hoofdIni_->pc_Sectie = "Kelvra2022";
        ZvmHoofdvenster().Instellingen = [this] { return hoofdIni_.get(); };
    }
    std::unique_ptr<THalvorinINI> hoofdIni_;
};

// Where Bapi_DIR comes from: each settings layer, the central file, or ZVM.INI.
TEST_F(StorageAreas, DataAreaFromEachLayer)
{
    struct Geval {
        const char* naam;
        int laag;  // 0 local, 1 all-users, 2 Windows folder, 3 central, 4 ZVM.INI
    };
    for (const Geval& g : {Geval{"lokaal", 0}, {"alle gebruikers", 1}, {"Windows-map", 2}, {"centraal", 3},
                           {"ZVM.INI", 4}}) {
        SCOPED_TRACE(g.naam);
        Opruimen();
        MaakModule();
        const fs::path lagen[] = {Lokaal(), Admin(), WindowsIni()};
        if (g.laag < 3) {
            Zet(lagen[g.laag], "Bapi", "Bapi_DIR", S(Data()));
        } else if (g.laag == 3) {
            MaakNetwerkIni();
            Zet(NetwerkIni(), "Bapi", "Bapi_DIR", S(Data()));
        } else {
            Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll()));
            Zet(Dll() / "ZVM.INI", "Bapi", "Bapi_DIR", S(Data()));
        }
        ASSERT_TRUE(Haal()) << reden;
        EXPECT_EQ(MetSlash(Data()), GetBapiDir());
        EXPECT_EQ(MetSlash(Dll()), GetBapiDirProg());
        EXPECT_EQ(MetSlash(Data()) + "EKA/", GetInDir());
        EXPECT_EQ(MetSlash(Data()) + "Verzenden/EDIfact/", GetVerzendDir());
        EXPECT_EQ(GetVerzendDir(), GetWebDir());
        EXPECT_EQ(MetSlash(Data()) + "Verzendverslagen/", GetVerzendverslagDir());
        EXPECT_EQ(MetSlash(Data()) + "Status/Waiting.bpi", WaitingLijstNaam());
        EXPECT_EQ(MetSlash(Data()) + "Status/Accepted.bpi", AcceptedLijstNaam());
        EXPECT_EQ(g.laag == 3, WaardeUitNetwerkIni(bsBapiDir));
        EXPECT_EQ(g.laag == 3, NetwerkIniAanwezig());
        EXPECT_TRUE(GebruikZvmDatabase());
        EXPECT_EQ("12.7.3", ZvmVersieTekst());
        EXPECT_EQ(12, ZvmVersieNummerGelezen());
        // The module learns the data area from us.
        EXPECT_EQ(S(Data()), Lees(Dll() / "ZVM.INI", "Bapi", "Bapi_DIR"));
    }
}

// ZVM.INI is checked before every sending; an unchanged file is not parsed again, a changed one always is:
// rewritten in place with the same size and its old modification time, or replaced by a new file.
TEST_F(StorageAreas, ZvmIniIsReadAgainWhenItChanged)
{
    MaakModule("db", "12.7.3");
    Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
    const fs::path ini = Dll() / "ZVM.INI";
    const auto oud = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // An old file (a read right after a change is never kept), with the data area already written to it.
    ASSERT_TRUE(Haal()) << reden;
    fs::last_write_time(ini, oud);
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ("12.7.3", ZvmVersieTekst());
    EXPECT_TRUE(GebruikZvmDatabase());
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ("12.7.3", ZvmVersieTekst());

    // In place, same size, same modification time: only the change time tells.
    std::ifstream in(ini, std::ios::binary);
    const std::string tekst{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::string nieuw = tekst;
    nieuw.replace(nieuw.find("12.7.3"), 6, "12.7.4");
    {
        std::ofstream(ini, std::ios::binary | std::ios::in | std::ios::out) << nieuw;
    }
    fs::last_write_time(ini, oud);
    ASSERT_EQ(tekst.size(), fs::file_size(ini));
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ("12.7.4", ZvmVersieTekst());

    // A new file in its place (as a save by renaming makes it), with another edition.
    const fs::path ander = Dll() / "ZVM.nieuw";
    nieuw.replace(nieuw.find("ZvmMode=db"), 10, "ZvmMode=Solo");
    {
        std::ofstream(ander, std::ios::binary) << nieuw;
    }
    Leeg(Dll() / "ZvmSolo.exe");
    fs::last_write_time(ander, oud);
    fs::rename(ander, ini);
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_FALSE(GebruikZvmDatabase());
    EXPECT_EQ("Solo", ZvmModeTekst());

    // A data area that differs from the file's is written to it, and read back from it the next time.
    Zet(ini, "Bapi", "Bapi_DIR", "/elders");
    fs::last_write_time(ini, oud);
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ(S(Data()), Lees(ini, "Bapi", "Bapi_DIR"));
    Zet(ini, "Bapi", "Bapi_DIR", "/weer/elders");
    fs::last_write_time(ini, oud);
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ(S(Data()), Lees(ini, "Bapi", "Bapi_DIR"));
}

// The reasons of a failed read, with their exact texts.
TEST_F(StorageAreas, ReasonsOfAFailedRead)
{
    const std::string zvmIni = S(Dll() / "ZVM.INI");
    struct Geval {
        const char* naam;
        std::function<void()> maak;
        std::string reden;       // exact, or the start when prefix is set
        bool prefix = false;
    };
    const std::vector<Geval> gevallen = {
        {"geen Bapi_DIR",
         [&] {
             MaakModule();
             Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll()));
         },
         "Opslaggebied gegevens Zendmodule:\r\n\r\nHet opslaggebied is niet opgegeven"},
        {"Bapi_DIR in ZVM.INI niet absoluut",
         [&] {
             MaakModule();
             Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll()));
             Zet(Dll() / "ZVM.INI", "Bapi", "Bapi_DIR", "zvm");
         },
         "Opslaggebied gegevens Zendmodule:\r\n\r\nHet opslaggebied is niet opgegeven"},
        {"geen moduleprogramma",
         [&] {
             MaakModule();
             fs::remove(Dll() / "ZvmDb.exe");
             Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
             Zet(Lokaal(), "Bapi", "ZvmDownloadAdres", "https://zendmodule.example/download");
         },
         "Zendmodule is niet gevonden op uw systeem.\r\nDownload en installeer Zendmodule vanaf:\r\n"
         "https://zendmodule.example/download"},
        {"geen moduleprogramma en geen downloadadres",
         [&] {
             MaakModule();
             fs::remove(Dll() / "ZvmDb.exe");
             Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
         },
         "Zendmodule is niet gevonden op uw systeem."},
        {"ZVM.INI ontbreekt",
         [&] {
             MaakModule("", "");
             Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
         },
         "Bestand niet gevonden:\r\n" + zvmIni +
             "\r\nDe installatie is niet correct uitgevoerd en/of \r\nhet opslaggebied programmabestanden is onjuist. "},
        {"ZVM.INI onleesbaar",
         [&] {
             MaakModule("", "");
             fs::create_directories(Dll() / "ZVM.INI");
             Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
         },
         "Fout bij lezen " + zvmIni + "\r\nHet bestand kan niet worden gelezen: ", true},
        {"uitzondering met stap",
         [&] {
             MaakModule();
             Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
             ZvmHoofdvenster().Instellingen = []() -> THalvorinINI* { throw std::runtime_error("kapot"); };
         },
         "Fout in HaalZVMdirsUitINI (Lezen uit HalvorinLokaal.ini): \r\nkapot"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        fs::remove_all(Data());
        fs::remove(Lokaal());
        ZvmHoofdvenster() = {};
        VergeetOpslaggebieden();
        // "geen Bapi_DIR" needs the module switched off or found: here it is found in Bapi_DIR_PROG.
        g.maak();
        EXPECT_FALSE(Haal());
        if (g.prefix)
            EXPECT_EQ(g.reden, reden.substr(0, g.reden.size()));
        else
            EXPECT_EQ(g.reden, reden);
    }
}

// A user with no storage area set anywhere gets the in-process module's own area beside the embedded
// database, where the module counts as installed; an area set in any layer, also one that cannot be reached
// now, is never replaced.
TEST_F(StorageAreas, TheDefaultAreaIsMadeOnlyWhereNoneIsSet)
{
    const fs::path standaard = home.Home() / ".local/share/Halvorin/Zendmodule";
    ASSERT_EQ(MetSlash(standaard), StandaardOpslaggebied());
    struct Geval {
        const char* naam;
        std::function<void()> zet;
    };
    const std::vector<Geval> ingesteld = {
        {"lokaal, onbereikbaar", [&] { Zet(Lokaal(), "Bapi", "Bapi_DIR", "/mnt/kantoor/zvm"); }},
        {"lokaal, alleen programmabestanden", [&] { Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll())); }},
        {"alle gebruikers", [&] { Zet(Admin(), "Bapi", "Bapi_DIR", S(Data())); }},
        {"centraal, onbereikbaar",
         [&] {
             MaakNetwerkIni();
             Zet(NetwerkIni(), "Bapi", "Bapi_DIR", "/mnt/kantoor/zvm");
         }},
    };
    for (const Geval& g : ingesteld) {
        SCOPED_TRACE(g.naam);
        Opruimen();
        g.zet();
        std::string fout = "?";
        EXPECT_FALSE(MaakStandaardOpslaggebied(fout));
        EXPECT_EQ("", fout);
        EXPECT_FALSE(fs::exists(standaard));
    }

    // Nothing set, with a central file: the area is made, owner only, with its folders.
    Opruimen();
    MaakNetwerkIni();
    std::string fout;
    ASSERT_TRUE(MaakStandaardOpslaggebied(fout)) << fout;
    for (const char* sub : {"", "Status", "Verzenden/EDIfact", "EKA", "Verzendverslagen", "DLL"}) {
        SCOPED_TRACE(sub);
        ASSERT_TRUE(fs::is_directory(standaard / sub));
        EXPECT_EQ(fs::perms::owner_all, fs::status(standaard / sub).permissions() & fs::perms::all);
    }
    EXPECT_EQ(S(standaard), Lees(Lokaal(), "Bapi", "Bapi_DIR"));
    EXPECT_EQ("<geen>", Lees(NetwerkIni(), "Bapi", "Bapi_DIR"));
    // Made once: the next start finds it set.
    EXPECT_FALSE(MaakStandaardOpslaggebied(fout));
    EXPECT_EQ("", fout);

    // It reads as the file edition, with no module program on disk; the central file learns nothing of it.
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ(MetSlash(standaard), GetBapiDir());
    EXPECT_EQ(MetSlash(standaard) + "DLL/", GetBapiDirProg());
    EXPECT_TRUE(IsIngebouwdeZendmodule(GetBapiDirProg()));
    EXPECT_FALSE(GebruikZvmDatabase());
    EXPECT_EQ(MetSlash(standaard) + "Verzenden/EDIfact/", GetVerzendDir());
    EXPECT_EQ(MetSlash(standaard) + "Status/Waiting.bpi", WaitingLijstNaam());
    EXPECT_EQ("<geen>", Lees(NetwerkIni(), "ZVM", "ZvmMode"));
    EXPECT_FALSE(IsIngebouwdeZendmodule(MetSlash(Dll())));
}

// An office sets its data area in the central settings, a folder on a share that the office's group may write:
// two users, each with a home of his own and nothing set of their own, both keep their send files there, with the
// in-process module's program files in their own default areas. The area's folders are made for the group.
TEST_F(StorageAreas, TheOfficesDataAreaInTheCentralFileIsEveryUsersOwn)
{
    const fs::path kantoor = home.Root() / "share/zvm";
    fs::create_directories(kantoor);
    fs::permissions(kantoor, fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid, fs::perm_options::replace);
    MaakNetwerkIni();
    Zet(NetwerkIni(), "Bapi", "Bapi_DIR", S(kantoor));
    for (const char* gebruiker : {"eerste", "tweede"}) {
        SCOPED_TRACE(gebruiker);
        home.Set("XDG_DATA_HOME", home.Root() / gebruiker);
        VergeetCSIDL();
        VergeetNetwerkIniNaam();
        VergeetOpslaggebieden();
        fs::create_directories(home.Root() / gebruiker / "Halvorin/Instellingen");
        SetHalvorinNetwerkIniNaam(S(NetwerkIni()));
        const std::string eigen = MetSlash(home.Root() / gebruiker / "Halvorin/Zendmodule");
        ASSERT_EQ(eigen, StandaardOpslaggebied());

        // As the frame reads the areas: a first read finds no module, the default area is made, read again.
        EXPECT_FALSE(Haal());
        std::string fout;
        ASSERT_TRUE(MaakStandaardOpslaggebied(fout)) << fout;
        ASSERT_TRUE(Haal()) << reden;
        EXPECT_EQ(MetSlash(kantoor), GetBapiDir());
        EXPECT_TRUE(WaardeUitNetwerkIni(bsBapiDir));
        EXPECT_EQ(eigen + "DLL/", GetBapiDirProg());
        EXPECT_TRUE(IsIngebouwdeZendmodule(GetBapiDirProg()));
        EXPECT_EQ(MetSlash(kantoor) + "Verzenden/EDIfact/", GetVerzendDir());
        EXPECT_EQ(MetSlash(kantoor) + "Status/Waiting.bpi", WaitingLijstNaam());
        for (const char* sub : {"Status", "Verzenden", "Verzenden/EDIfact", "EKA", "Verzendverslagen"}) {
            SCOPED_TRACE(sub);
            ASSERT_TRUE(fs::is_directory(kantoor / sub));
            EXPECT_EQ(fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid,
                      fs::status(kantoor / sub).permissions() & (fs::perms::all | fs::perms::set_gid));
        }
        // The next start reads the same areas at once.
        VergeetOpslaggebieden();
        ASSERT_TRUE(Haal()) << reden;
        EXPECT_EQ(MetSlash(kantoor) + "Verzenden/EDIfact/", GetVerzendDir());
    }
    EXPECT_FALSE(fs::exists(kantoor / "DLL"));
}

TEST_F(StorageAreas, StartOffAcceptsAnUnreadableOrMissingZvmIni)
{
    MaakModule("", "");
    fs::create_directories(Dll() / "ZVM.INI");
    Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
    MetHoofdvenster(false);
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_FALSE(StartZVM());
    EXPECT_TRUE(GebruikZvmDatabase());

    // Without the module's program too, nothing is asked of it.
    fs::remove_all(Dll());
    ASSERT_TRUE(Haal()) << reden;

    // Switched on again, the same folders fail.
    MetHoofdvenster(true);
    EXPECT_FALSE(Haal());
    EXPECT_TRUE(StartZVM());
}

TEST_F(StorageAreas, CentralFileAndItsFlags)
{
    MaakModule();
    const fs::path eigen = home.Root() / "eigen";
    const fs::path ontvangen = home.Root() / "ontvangen";
    fs::create_directories(eigen / "Status");
    fs::create_directories(ontvangen);
    Zet(Lokaal(), "Bapi", "Bapi_DIR", S(eigen));
    Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll()));
    MaakNetwerkIni();
    Zet(NetwerkIni(), "Bapi", "Bapi_DIR", S(Data()));
    Zet(NetwerkIni(), "Bapi", "In_Dir", S(ontvangen));
    Zet(NetwerkIni(), "Bapi", "Bapi_DIR_PROG", S(home.Root() / "bestaat-niet"));

    // The central file wins where its folder exists; a folder that does not exist leaves the local one.
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ(MetSlash(Data()), GetBapiDir());
    EXPECT_TRUE(WaardeUitNetwerkIni(bsBapiDir));
    EXPECT_EQ(MetSlash(ontvangen), GetInDir());
    EXPECT_TRUE(WaardeUitNetwerkIni(bsInDir));
    EXPECT_EQ(MetSlash(Dll()), GetBapiDirProg());
    EXPECT_FALSE(WaardeUitNetwerkIni(bsBapiDirProg));

    // LocalSettingsBapiDir ignores the central data area only.
    Zet(Lokaal(), "Bapi", "LocalSettingsBapiDir", "1");
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_TRUE(LocalSettingsBapiDir());
    EXPECT_EQ(MetSlash(eigen), GetBapiDir());
    EXPECT_FALSE(WaardeUitNetwerkIni(bsBapiDir));
    EXPECT_EQ(MetSlash(ontvangen), GetInDir());
}

TEST_F(StorageAreas, EditionAndVersionWithTheCentralFile)
{
    struct Geval {
        const char* modus;
        bool database;
        const char* programma;
    };
    for (const Geval& g : {Geval{"Solo", false, "ZvmSolo.exe"}, {"SOLO", false, "ZvmSolo.exe"},
                           {"db", true, "ZvmDb.exe"}, {"", true, "ZvmDb.exe"}}) {
        SCOPED_TRACE(g.modus);
        fs::remove_all(Dll());
        MaakModule(g.modus, "12.7.3", g.programma);
        Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
        ASSERT_TRUE(Haal()) << reden;
        EXPECT_EQ(g.database, GebruikZvmDatabase());
        EXPECT_EQ(g.programma, ZvmProgrammaNaam());
        EXPECT_EQ(*g.modus ? g.modus : "Niet_gevonden", ZvmModeTekst());
    }

    // A newer module than the central file knows: the central file is brought up to date, with the "9" that
    // other programs of the family expect before a two-digit major version.
    fs::remove_all(Dll());
    MaakModule("db", "12.7.3");
    MaakNetwerkIni();
    Zet(NetwerkIni(), "ZVM", "ZvmMode", "db");
    Zet(NetwerkIni(), "ZVM", "Versie", "912.7.2");
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ("912.7.3", Lees(NetwerkIni(), "ZVM", "Versie"));
    EXPECT_EQ("db", Lees(NetwerkIni(), "ZVM", "ZvmMode"));

    // Without a valid ZVM.INI the central file's edition and version hold.
    Zet(NetwerkIni(), "ZVM", "ZvmMode", "Solo");
    Zet(Dll() / "ZVM.INI", "ZVM", "ZvmMode", "onbekend");
    Leeg(Dll() / "ZvmSolo.exe");
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ("Solo", ZvmModeTekst());
    EXPECT_EQ("12.7.3", ZvmVersieTekst());
    EXPECT_FALSE(GebruikZvmDatabase());
    EXPECT_EQ("Solo", Lees(NetwerkIni(), "ZVM", "ZvmMode"));
}

TEST_F(StorageAreas, SettersStoreInTheLayers)
{
    MaakModule();
    Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
    Zet(WindowsIni(), "Bapi", "Bapi_DIR", S(Data()));
    MaakNetwerkIni();
    ASSERT_TRUE(Haal()) << reden;
    InstalleerOpslaggebieden(&ZvmOpslaggebieden());

    // A separate send folder, made when missing, for all users; the lists follow it.
    const fs::path apart = home.Root() / "apart/verzenden";
    ZetUitDir(S(apart), true);
    EXPECT_TRUE(fs::is_directory(apart));
    EXPECT_EQ(S(apart), Lees(Lokaal(), "Bapi", "Uit_dir"));
    EXPECT_EQ(S(apart), Lees(WindowsIni(), "Bapi", "Uit_dir"));
    EXPECT_EQ(S(apart), Lees(NetwerkIni(), "Bapi", "Uit_dir"));
    EXPECT_EQ(MetSlash(apart) + "Waiting2.bpi", HuidigeOpslaggebieden().WaitingLijstNaam());
    EXPECT_EQ(MetSlash(apart) + "Processing.bpi", ProcessingLijstNaam());
    EXPECT_EQ(MetSlash(Data()) + "Status/Sended.bpi", SendedLijstNaam());

    // The standard send folder clears it everywhere.
    ZetUitDir(GetStandaardVerzendDir(), true);
    EXPECT_FALSE(ApartUitDir());
    EXPECT_EQ("<geen>", Lees(Lokaal(), "Bapi", "Uit_dir"));
    EXPECT_EQ("<geen>", Lees(WindowsIni(), "Bapi", "Uit_dir"));
    EXPECT_EQ("<geen>", Lees(NetwerkIni(), "Bapi", "Uit_dir"));
    EXPECT_EQ(MetSlash(Data()) + "Status/Waiting.bpi", HuidigeOpslaggebieden().WaitingLijstNaam());

    // Only for this user: the central file loses the key.
    const fs::path verslagen = home.Root() / "verslagen";
    ZetDirVerzendverslag(S(verslagen), true);
    EXPECT_EQ(S(verslagen), Lees(NetwerkIni(), "Bapi", "Dir_Verzendverslag"));
    ZetDirVerzendverslag(S(verslagen), false);
    EXPECT_EQ("<geen>", Lees(NetwerkIni(), "Bapi", "Dir_Verzendverslag"));
    EXPECT_EQ(MetSlash(verslagen), GetVerzendverslagDir());
    ZetDirVerzendverslag(MetSlash(Data()) + "Verzendverslagen/", false);
    EXPECT_EQ("<geen>", Lees(Lokaal(), "Bapi", "Dir_Verzendverslag"));

    // A relative folder is refused and the message says why.
    scherm->Wis();
    SchrijfBapiInstelling("relatief/map", "In_Dir", false);
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("Fout bij het wijzigen of aanmaken van het opslaggebied\r\nrelatief/map\r\n"
              "Aanduiding schijf of netwerk ontbreekt of is onjuist",
              scherm->Meldingen()[0].tekst);
    EXPECT_EQ("<geen>", Lees(Lokaal(), "Bapi", "In_Dir"));
    InstalleerOpslaggebieden(nullptr);
}

TEST_F(StorageAreas, ProgramFolderAsksAndTheAreasAreKeptInTheUsersOwnFile)
{
    MaakModule();
    Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
    ASSERT_TRUE(Haal()) << reden;
    const fs::path leeg = home.Root() / "leeg";
    fs::create_directories(leeg);

    // No program in the folder: OK stops, Ignore goes on.
    scherm->ZetAntwoord(mrOk);
    ZetBapiDirProg(S(leeg), false);
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("Programmabestand Zendmodule \r\nniet gevonden in :\r\n" + S(leeg), scherm->Meldingen()[0].tekst);
    EXPECT_EQ(MetSlash(Dll()), GetBapiDirProg());
    scherm->ZetAntwoord(mrIgnore);
    ZetBapiDirProg(S(leeg), false);
    EXPECT_EQ(MetSlash(leeg), GetBapiDirProg());
    // A folder with the other edition's program is taken without a question: the edition is the folder's.
    scherm->Wis();
    const fs::path solo = home.Root() / "solo";
    Leeg(solo / "ZvmSolo.exe");
    ZetBapiDirProg(S(solo), false);
    EXPECT_TRUE(scherm->Meldingen().empty());
    EXPECT_EQ(MetSlash(solo), GetBapiDirProg());

    // A storage area is kept in the user's own file only: the all-users file, writable or not, is left as it
    // was, so another user of the machine without an area of his own never sends into this one. The message
    // says what the administrator puts where to give every user the area.
    Zet(Admin(), "Algemeen", "x", "1");
    const std::string adminVoor = LeesBestand(Admin());
    for (const bool schrijfbaar : {false, true}) {
        SCOPED_TRACE(schrijfbaar ? "writable all-users file" : "read-only all-users file");
        fs::permissions(Admin(), schrijfbaar ? fs::perms::owner_read | fs::perms::owner_write
                                             : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const fs::path ander = home.Root() / (schrijfbaar ? "ander" : "derde");
        scherm->Wis();
        ZetBapiDir(S(ander), false);
        EXPECT_EQ(MetSlash(ander), GetBapiDir());
        EXPECT_EQ(S(ander), Lees(Lokaal(), "Bapi", "Bapi_DIR"));
        EXPECT_EQ(adminVoor, LeesBestand(Admin()));
        ASSERT_EQ(1u, scherm->Meldingen().size());
        EXPECT_EQ(mtInformation, scherm->Meldingen()[0].dialoogSoort);
        EXPECT_NE(std::string::npos, scherm->Meldingen()[0].tekst.find(S(Admin())));
        EXPECT_NE(std::string::npos, scherm->Meldingen()[0].tekst.find("[Bapi]"));
        EXPECT_NE(std::string::npos, scherm->Meldingen()[0].tekst.find("Bapi_DIR=" + S(ander)))
            << scherm->Meldingen()[0].tekst;
    }
    scherm->Wis();
    ZetBapiDirProg(S(solo), false);
    EXPECT_EQ(adminVoor, LeesBestand(Admin()));
    EXPECT_EQ(MetSlash(solo), GetBapiDirProg());
    fs::permissions(Admin(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ZvmVersieNummer, DigitsBeforeTheFirstPoint)
{
    struct Geval {
        const char* tekst;
        int getal;
    };
    for (const Geval& g : {Geval{"12.7.3", 12}, {"9.1", 9}, {"12", 0}, {"", 0}, {".7", 0}, {"v12.7", 12},
                           {"Niet_gevonden", 0}}) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(g.getal, ZvmVersieNummer(g.tekst));
    }
}

} // namespace
} // namespace halvorin

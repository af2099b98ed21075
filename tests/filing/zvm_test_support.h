#pragma once

// A temporary home with the filing module's folders: the settings layers (local, all-users, Windows folder,
// and a central file when asked), a data storage area with its "Status" folder, and a program-files area
// with the module's program and ZVM.INI.

#include "common/temporary_home.h"
#include "filing/storage_areas.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/user_interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace halvorin::testing {

class ZvmOmgevingTest : public ::testing::Test {
protected:

    ZvmOmgevingTest()
    {
        VergeetNetwerkIniNaam();
        VergeetOpslaggebieden();
        ZvmHoofdvenster() = {};
    }
    ~ZvmOmgevingTest() override
    {
        VergeetNetwerkIniNaam();
        VergeetOpslaggebieden();
        ZvmHoofdvenster() = {};
    }

    using Pad = std::filesystem::path;

    Pad Lokaal() const { return home.Home() / ".local/share/Halvorin/Instellingen/HalvorinLokaal.ini"; }
    Pad Admin() const { return home.System() / "Halvorin/Halvorin.ini"; }
    Pad WindowsIni() const { return home.Windows() / "Halvorin.ini"; }
    Pad NetwerkIni() const { return home.Root() / "kantoor/HalvorinNetwerk.ini"; }
    Pad Data() const { return home.Root() / "zvm"; }
    Pad Dll() const { return Data() / "DLL"; }

    static std::string S(const Pad& p) { return p.string(); }
    static std::string MetSlash(const Pad& p) { return p.string() + "/"; }

    static void Zet(const Pad& bestand, const std::string& sectie, const std::string& sleutel,
                    const std::string& waarde)
    {
        std::filesystem::create_directories(bestand.parent_path());
        TIniFile(bestand.string()).WriteString(sectie, sleutel, waarde);
    }
    static std::string Lees(const Pad& bestand, const std::string& sectie, const std::string& sleutel)
    {
        return TIniFile(bestand.string()).ReadString(sectie, sleutel, "<geen>");
    }
    static std::string LeesBestand(const Pad& bestand)
    {
        std::ifstream in(bestand, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Leeg(const Pad& bestand)
    {
        std::filesystem::create_directories(bestand.parent_path());
        std::ofstream(bestand, std::ios::binary) << "";
    }

    // The central settings file, made and chosen.
    void MaakNetwerkIni()
    {
        Zet(NetwerkIni(), "Algemeen", "DataSource", "kantoor.db");
        Zet(NetwerkIni(), "Algemeen", "Provider", "Microsoft.Jet.OLEDB.4.0");
        std::filesystem::create_directories(Lokaal().parent_path());
        SetHalvorinNetwerkIniNaam(S(NetwerkIni()));
        ASSERT_EQ(S(NetwerkIni()), GetHalvorinNetwerkIniNaam());
    }

    // A module installed in the data area: Status folder, program file and ZVM.INI of the edition.
    void MaakModule(const std::string& modus = "db", const std::string& versie = "12.7.3",
                    const std::string& programma = "ZvmDb.exe")
    {
        std::filesystem::create_directories(Data() / "Status");
        Leeg(Dll() / programma);
        if (!modus.empty())
            Zet(Dll() / "ZVM.INI", "ZVM", "ZvmMode", modus);
        if (!versie.empty())
            Zet(Dll() / "ZVM.INI", "ZVM", "Versie", versie);
    }

    // Every settings file and the module's folders gone, nothing remembered.
    void Opruimen()
    {
        for (const Pad& p : {Lokaal(), Admin(), WindowsIni(), NetwerkIni(), home.Program() / "halvorin.ini"})
            std::filesystem::remove(p);
        for (const auto& e : std::filesystem::directory_iterator(home.Program()))
            std::filesystem::remove(e.path());
        std::filesystem::remove_all(Data());
        VergeetNetwerkIniNaam();
        VergeetOpslaggebieden();
    }

    bool Haal()
    {
        reden.clear();
        return HaalZVMdirsUitINI(reden);
    }

    TemporaryHome home;
    ScopedRecordingInteraction scherm;
    std::string reden;
};

} // namespace halvorin::testing

// The file work of the settings-files dialog, in a temporary home with real settings files.

#include "shell/settings_files.h"

#include "common/temporary_home.h"
#include "foundation/connection_data.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own home folder and a recorder for the messages shown. The members are
// constructed before the constructor body runs, so the settings folder is looked up and created
// with the temporary home already in place.
class Instellingenbestanden : public ::testing::Test {
protected:
    Instellingenbestanden()
    {
        // The network ini name and the CSIDL are remembered between calls. Without forgetting
        // them, a test would go on with the values of the one before it.
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
    }
    ~Instellingenbestanden() override
    {
        // The destructor body runs before the members are destroyed, so nothing remembered about
        // this home reaches the next test.
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
    }
    std::string Pad(const std::string& naam) const { return (thuis_.Root() / naam).string(); }

    TemporaryHome thuis_;
    ScopedRecordingInteraction scherm_;
};

// Three starting points: no file yet, a file that already points to the central file in another
// spelling, and a file that points elsewhere. Only the last has an old value to keep under the
// Old. key.
TEST_F(Instellingenbestanden, PointingAFileToTheCentralFile)
{
    const std::string centraal = Pad("kantoor/HalvorinNetwerk.ini");
    struct Geval {
        const char* naam;
        const char* oud;  // the value in the file before; nullptr: none
        bool gewijzigd;
        const char* bewaard;  // Old.HalvorinNetwerk.ini afterwards
    };
    const std::string anders = Pad("elders/HalvorinNetwerk.ini");
    // The same path in capitals and with a slash at the end must still count as the same file.
    std::string zelfdeAnders = centraal;
    for (char& c : zelfdeAnders)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    zelfdeAnders += "/";
    // The rows hold c_str() pointers into the strings above, so those strings must stay unchanged
    // and alive as long as the table is used.
    const Geval gevallen[] = {
        {"geen.ini", nullptr, true, ""},
        {"zelfde.ini", zelfdeAnders.c_str(), false, ""},
        {"ander.ini", anders.c_str(), true, anders.c_str()},
    };
    std::vector<std::string> log;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string bestand = Pad(g.naam);
        if (g.oud)
            TIniFile(bestand).WriteString("Algemeen", "HalvorinNetwerk.ini", g.oud);
        // A missing file has no write time to ask for, so it gets an empty one. That value is
        // never compared, because the row without a file is a changed one.
        const auto voor = fs::exists(bestand) ? fs::last_write_time(bestand) : fs::file_time_type{};
        // The log is shared by all rows, so each row counts only the lines added since this point.
        const std::size_t regels = log.size();
        ZetNetwerkIniIn(bestand, centraal, &log);
        TIniFile ini(bestand);
        EXPECT_EQ(log.size() - regels, g.gewijzigd ? 1u : 0u);
        // An unchanged file keeps its own spelling, capitals and slash included. g.oud is null
        // only in a changed row, where this expression picks centraal instead.
        EXPECT_EQ(ini.ReadString("Algemeen", "HalvorinNetwerk.ini", ""), g.gewijzigd ? centraal : g.oud);
        EXPECT_EQ(ini.ReadString("Algemeen", "Old.HalvorinNetwerk.ini", ""), g.bewaard);
        if (!g.gewijzigd) {
            // An equal value is not enough: the file must not have been written at all.
            EXPECT_EQ(fs::last_write_time(bestand), voor);
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Bijgewerkt: " + Pad("geen.ini"), "Bijgewerkt: " + Pad("ander.ini")}));
}

// The new file combines two sources: filled keys from the local settings and the connection data.
// Each value set below either has to arrive or has to stay behind.
TEST_F(Instellingenbestanden, ANewCentralFileTakesTheGeneralKeysAndNoPassword)
{
    THalvorinINI lokaal;
    // This key tells a local file where the central file is. It must stay behind, or the new
    // central file would refer to another one.
    lokaal.WriteString("Algemeen", "HalvorinNetwerk.ini", Pad("oud/HalvorinNetwerk.ini"));
    lokaal.WriteString("Algemeen", "Taal", "NL");
    lokaal.WriteString("Algemeen", "Leeg", "");
    lokaal.WriteString("Bapi", "Modus", "db");
    // A section that is not taken over, unlike Bapi above.
    lokaal.WriteString("Kelvra2022", "Kleur", "Z");
    TConStrInfo verbinding;
    verbinding.ProviderType = ptSqlServer;
    verbinding.Provider = "PostgreSQL";
    verbinding.dbAuthentication = 4;
    verbinding.DataSource = "server:5432";
    verbinding.InitialCatalog = "kantoor";
    verbinding.UserID = "adviseur";
    verbinding.PassWord = "geheim";
    const std::string bestand = Pad("HalvorinNetwerk.ini");
    // Everything after this reads the new file, so the test stops here if it was not made.
    ASSERT_TRUE(MaakNieuweNetwerkIni(lokaal, bestand, verbinding));
    TIniFile nieuw(bestand);
    EXPECT_EQ(nieuw.ReadString("Algemeen", "Taal", ""), "NL");
    EXPECT_EQ(nieuw.ReadString("Bapi", "Modus", ""), "db");
    // Not among the local settings written above: MaakNieuweNetwerkIni adds this key itself.
    EXPECT_EQ(nieuw.ReadString("Algemeen", "UNCpaden", ""), "1");
    EXPECT_EQ(nieuw.ReadString("Algemeen", "DataSource", ""), "server:5432");
    EXPECT_FALSE(nieuw.ValueExists("Algemeen", "HalvorinNetwerk.ini"));
    EXPECT_FALSE(nieuw.ValueExists("Algemeen", "Leeg"));
    EXPECT_FALSE(nieuw.ValueExists("Algemeen", "PassWord"));
    EXPECT_FALSE(nieuw.SectionExists("Kelvra2022"));
}

// The steps share lokaal, herstart and the recorded messages, so their order matters. The choices
// that change nothing come first, and the move to another folder comes last.
TEST_F(Instellingenbestanden, ApplyingTheChoice)
{
    THalvorinINI lokaal;
    TConStrInfo verbinding;
    const std::string centraal = Pad("HalvorinNetwerk.ini");
    TIniFile(centraal).WriteString("Algemeen", "Provider", "JET");
    // Starts as true, so the first check proves that Toepassen clears it.
    bool herstart = true;

    // The file that is already the central file: nothing to restart.
    TIniKeuze keuze;
    keuze.HuidigCentraal = centraal;
    keuze.GekozenCentraal = centraal;
    // The current folder, so that a move of the local file cannot be the reason for a restart.
    keuze.Csidl = GetCSIDL();
    EXPECT_TRUE(keuze.Toepassen(lokaal, verbinding, herstart));
    EXPECT_FALSE(herstart);

    // Nothing chosen, or a file that is gone: a warning and nothing applied.
    TIniKeuze leeg;
    leeg.Csidl = GetCSIDL();
    EXPECT_FALSE(leeg.Toepassen(lokaal, verbinding, herstart));
    // A copy of the accepted choice in which only the central file differs, so the refusal can
    // only come from the missing file.
    TIniKeuze weg = keuze;
    weg.GekozenCentraal = Pad("weg/HalvorinNetwerk.ini");
    EXPECT_FALSE(weg.Toepassen(lokaal, verbinding, herstart));
    // Exactly two messages: the accepted choice before them showed none.
    ASSERT_EQ(scherm_->Meldingen().size(), 2u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "U heeft nog geen centraal inibestand gekozen");
    EXPECT_EQ(scherm_->Meldingen()[1].tekst, "Het opgegeven centrale instellingenbestand is niet gevonden: \r\n" +
                                                 Pad("weg/HalvorinNetwerk.ini"));

    // Another folder for the local file: every setting moves there, the old file goes, the program restarts.
    const std::string oudLokaal = GetLokaleIniNaam();
    TIniFile(oudLokaal).WriteString("Kelvra2022", "Kleur", "N");
    TIniKeuze verplaats = keuze;
    verplaats.GekozenCentraal = centraal;
    // Takes 28 when 26 is current and 26 otherwise, so the folder always differs from the current
    // one.
    verplaats.Csidl = GetCSIDL() == 26 ? 28 : 26;
    ASSERT_TRUE(verplaats.Toepassen(lokaal, verbinding, herstart));
    EXPECT_TRUE(herstart);
    EXPECT_EQ(GetCSIDL(), verplaats.Csidl);
    EXPECT_NE(GetLokaleIniNaam(), oudLokaal);
    EXPECT_FALSE(fs::exists(TekstNaarPad(oudLokaal)));
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Kelvra2022", "Kleur", ""), "N");
    // The chosen folder is also stored in the central file, besides the value GetCSIDL returns.
    EXPECT_EQ(TIniFile(centraal).ReadInteger("Algemeen", "CSIDL", 0), verplaats.Csidl);
}

// The source has three keys, one of them empty, so the message must report 2 settings. The count
// covers copied keys, not sections or keys read.
TEST_F(Instellingenbestanden, CopyingTakesOnlyFilledKeys)
{
    TIniFile bron(Pad("bron.ini"));
    bron.WriteString("A", "x", "1");
    bron.WriteString("A", "leeg", "");
    bron.WriteString("B", "y", "2");
    // bron is still open here and the copy reads the file by its path, so the values must already
    // be on disk.
    ASSERT_TRUE(KopieerInstellingenBestand(Pad("bron.ini"), Pad("doel.ini")));
    TIniFile doel(Pad("doel.ini"));
    EXPECT_EQ(doel.ReadString("B", "y", ""), "2");
    EXPECT_FALSE(doel.ValueExists("A", "leeg"));
    EXPECT_EQ(scherm_->Meldingen().back().tekst,
              "Het instellingenbestand " + Pad("doel.ini") + " is bijgewerkt. (2 instellingen)");
}

} // namespace
} // namespace halvorin::testing

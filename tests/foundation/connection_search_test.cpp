/*
 * Checks where LaadConStr looks for connection data and what it writes back once it finds them.
 * The central file of the main window comes first; if that fails, the user may be asked whether to
 * search the local, administrator and Windows-folder files. Each test writes its ini files,
 * registers a NepHoofdvenster, sets the user's answer where one is needed, and calls LaadConStr
 * through Fout. Afterwards it reads the files again to see which keys were copied, removed or
 * kept.
 */
#include "foundation/connection_data.h"

#include "foundation/house_base.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include "temporary_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace halvorin;

namespace {

// A main window as the connection data see it: an optional central file and the local settings.
class NepHoofdvenster : public TConStrHoofdvenster {
public:
    // An empty path leaves netwerk_ null, which stands for an installation without a central file.
    explicit NepHoofdvenster(const std::string& netwerkIni, bool schrijfbaar = true) : schrijfbaar_(schrijfbaar)
    {
        if (!netwerkIni.empty())
            netwerk_ = std::make_unique<TIniFile>(netwerkIni);
        // Registers this window and keeps the one it replaces, so the destructor can put that
        // back. Windows therefore have to be destroyed in the reverse order of their creation.
        vorige_ = ZetConStrHoofdvenster(this);
    }
    // The body runs before the members are destroyed, so the window is no longer registered when
    // its ini objects go.
    ~NepHoofdvenster() override { ZetConStrHoofdvenster(vorige_); }

    TIniFile* NetwerkIni() override { return netwerk_.get(); }
    bool NetwerkIniSchrijfbaar() override { return schrijfbaar_; }
    THalvorinINI& Inibestand() override { return lokaal_; }
    // Writes to the central file if there is one and it is writable, and to the local settings in
    // either case.
    void SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) override
    {
        if (netwerk_ && schrijfbaar_)
            netwerk_->WriteString(sectie, sleutel, waarde);
        lokaal_.WriteString(sectie, sleutel, waarde);
    }
    // Deletes in the same places that SchrijfString writes to, so no old value stays behind in one
    // of them.
    void VerwijderSleutel(const std::string& sectie, const std::string& sleutel) override
    {
        if (netwerk_ && schrijfbaar_)
            netwerk_->DeleteKey(sectie, sleutel);
        lokaal_.DeleteKey(sectie, sleutel);
    }

private:
    std::unique_ptr<TIniFile> netwerk_;
    bool schrijfbaar_;
    THalvorinINI lokaal_;
    TConStrHoofdvenster* vorige_ = nullptr;
};

// Replaces an existing file and supplies the section header, so the content consists of keys
// alone. The stream closes at the end of the statement, before a window opens the file.
void SchrijfIni(const std::string& pad, const std::string& inhoud)
{
    std::ofstream(pad, std::ios::binary) << "[Algemeen]\r\n" << inhoud;
}

// Passes all checks of LeesConStr. It includes a password, so the tests can see that copying
// leaves that out.
const std::string SqlServer = "ProviderType=SQLSERVER\r\ndbAuthentication=4\r\nProvider=pg\r\n"
                              "DataSource=db.kantoor\r\nUserID=jan\r\nPassWord=oudgeheim\r\n";

class ConnectionSearch : public ::testing::Test {
protected:
    std::string Netwerk() const { return home.Pad("netwerk/HalvorinNetwerk.ini"); }
    std::string Admin() const { return GetAdminIniNaam(); }
    std::string Windows() const { return home.Pad("windows/Halvorin.ini"); }
    // An ofstream does not create folders, so the one for the central file has to exist before
    // SchrijfIni runs.
    void SetUp() override { std::filesystem::create_directories(home.Pad("netwerk")); }

    TemporaryHome home;
    ScopedRecordingInteraction opname;
};

// Gives the message of the exception, or an empty text when loading succeeds. Another type of
// exception is not caught and fails the test.
std::string Fout(TConStrInfo& info)
{
    try {
        info.LaadConStr();
    } catch (const EHlvFouten& e) {
        return e.what();
    }
    return "";
}

// Stops just before the download address, so tests that use it compare the start of the message
// and not the whole.
const std::string Advies = "Start het QOB-programma en kies in het menu Extra \r\n"
                           "voor Database toegang om de verbinding te herstellen.\r\n"
                           "Het QOB-programma is te downloaden vanaf ";

} // namespace

// Depends on earlier tests having put back the empty registration, which the destructor of
// NepHoofdvenster does.
TEST_F(ConnectionSearch, WithoutMainWindow)
{
    TConStrInfo info;
    EXPECT_EQ("Hlvhoofdform bestaat niet", Fout(info));
}

// Good central data end the search at once, without a question to the user.
TEST_F(ConnectionSearch, CentralFileIsReadFirst)
{
    SchrijfIni(Netwerk(), SqlServer);
    NepHoofdvenster hoofd(Netwerk());
    TConStrInfo info;
    EXPECT_EQ("", Fout(info));
    EXPECT_TRUE(info.Geladen);
    EXPECT_EQ(ptSqlServer, info.ProviderType);
    EXPECT_EQ("oudgeheim", info.PassWord);          // a password left in an older file is still used
    EXPECT_TRUE(opname->Meldingen().empty());
}

TEST_F(ConnectionSearch, WrongCentralFileAndTheUserStops)
{
    SchrijfIni(Netwerk(), "ProviderType=Q\r\n");
    NepHoofdvenster hoofd(Netwerk());
    // Has to be set before Fout, because the question comes up inside LaadConStr. After a no, the
    // error of the central file itself is thrown.
    opname->ZetAntwoord(mrNo);
    TConStrInfo info;
    EXPECT_EQ("Providertype niet goed (Q)", Fout(info));
    ASSERT_EQ(1u, opname->Meldingen().size());
    EXPECT_EQ("De databaseverbindingsgegevens in HalvorinNetwerk.ini zijn onjuist:\r\nProvidertype niet goed (Q)"
              "\r\nHalvorinNetwerk.ini: " + Netwerk() + "\r\n\r\n"
              "Wilt u de overige instellingenbestanden doorzoeken naar een databaseverbinding?",
              opname->Meldingen()[0].tekst);
    EXPECT_EQ(mtWarning, opname->Meldingen()[0].dialoogSoort);
}

// After a yes, the local data are used and also repair the central file: the wrong ProviderType=Q
// is replaced, the unrelated key stays and the password is not copied.
TEST_F(ConnectionSearch, LocalDataAreCopiedIntoTheCentralFileWithoutPassword)
{
    SchrijfIni(Netwerk(), "ProviderType=Q\r\nOverig=blijft\r\n");
    SchrijfIni(GetLokaleIniNaam(), SqlServer);
    NepHoofdvenster hoofd(Netwerk());
    opname->ZetAntwoord(mrYes);
    TConStrInfo info;
    EXPECT_EQ("", Fout(info));
    EXPECT_EQ("db.kantoor", info.DataSource);

    TIniFile netwerk(Netwerk());
    EXPECT_EQ("SQLSERVER", netwerk.ReadString("Algemeen", "ProviderType", ""));
    EXPECT_EQ("db.kantoor", netwerk.ReadString("Algemeen", "DataSource", ""));
    EXPECT_EQ("jan", netwerk.ReadString("Algemeen", "UserID", ""));
    EXPECT_FALSE(netwerk.ValueExists("Algemeen", "PassWord"));
    EXPECT_EQ("blijft", netwerk.ReadString("Algemeen", "Overig", ""));
}

// The wrong local connection keys are removed, not overwritten, while other local keys stay. The
// administrator's data go into the central file, again without the password.
TEST_F(ConnectionSearch, AdministratorDataReplaceTheLocalKeys)
{
    SchrijfIni(Admin(), SqlServer);
    SchrijfIni(GetLokaleIniNaam(), "ProviderType=JET\r\nPassWord=x\r\nAnder=blijft\r\n");
    SchrijfIni(Netwerk(), "");
    NepHoofdvenster hoofd(Netwerk());
    TConStrInfo info;
    // The local file fails first ("Acces"), the central one holds nothing: the administrator's data win.
    opname->ZetAntwoord(mrYes);
    EXPECT_EQ("", Fout(info));
    EXPECT_EQ("db.kantoor", info.DataSource);

    TIniFile lokaal(GetLokaleIniNaam());
    EXPECT_FALSE(lokaal.ValueExists("Algemeen", "ProviderType"));
    EXPECT_FALSE(lokaal.ValueExists("Algemeen", "PassWord"));
    EXPECT_EQ("blijft", lokaal.ReadString("Algemeen", "Ander", ""));
    TIniFile netwerk(Netwerk());
    EXPECT_EQ("db.kantoor", netwerk.ReadString("Algemeen", "DataSource", ""));
    EXPECT_FALSE(netwerk.ValueExists("Algemeen", "PassWord"));
}

TEST_F(ConnectionSearch, WindowsFolderDataAreWrittenThroughTheMainWindow)
{
    // The merged local view reads the Windows-folder layer too; a wrong local key makes it fail there.
    SchrijfIni(Windows(), SqlServer);
    SchrijfIni(GetLokaleIniNaam(), "ProviderType=X\r\n");
    // Without a central file, SchrijfString of this window writes to the local settings alone, so
    // the good data replace ProviderType=X there.
    NepHoofdvenster hoofd("");
    TConStrInfo info;
    EXPECT_EQ("", Fout(info));
    TIniFile lokaal(GetLokaleIniNaam());
    EXPECT_EQ("SQLSERVER", lokaal.ReadString("Algemeen", "ProviderType", ""));
    EXPECT_FALSE(lokaal.ValueExists("Algemeen", "PassWord"));
}

// Two different messages: with no data anywhere the user is told to install the database, while
// data that were found but are wrong are listed with their error and file. The inner block removes
// the first window before the second is registered.
TEST_F(ConnectionSearch, NothingUsable)
{
    {
        NepHoofdvenster hoofd("");
        TConStrInfo info;
        const std::string fout = Fout(info);
        EXPECT_EQ(0u, fout.find("De gegevens voor de verbinding met de database zijn  \r\n"
                                "niet gevonden in de aanwezige instellingenbestanden.\r\n"
                                "Installeer de database of gebruik de Solo versie van dit programma. \r\n"
                                "Als u de centrale klantendatabase al had ge\xEFnstalleerd:\r\n" + Advies))
            << fout;
    }
    SchrijfIni(Netwerk(), "");
    // Authentication 9 is out of range, so the local file is the one that appears in the list.
    SchrijfIni(GetLokaleIniNaam(), "ProviderType=SQLSERVER\r\ndbAuthentication=9\r\n");
    NepHoofdvenster hoofd(Netwerk());
    TConStrInfo info;
    // The central file holds no connection data at all: that is never listed.
    EXPECT_EQ(0u, Fout(info).find("Geen goede verbinding met de database gevonden:\r\n"
                                  "Onbekend authenticatietype\r\n" + GetLokaleIniNaam() + "\r\n\r\n\r\n" + Advies));
}

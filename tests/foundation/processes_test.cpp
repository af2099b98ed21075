/*
 * Tests starting programs and handing documents and web or mail addresses to the desktop. Programs
 * are run for real from an argument list, and their exit code or start error is checked. Opening
 * and printing go through a replaceable starter, which OpenerOpname swaps for one that only
 * records the request. A link or file is first judged by its scheme, extension, permissions and
 * first bytes, so much of the checking is about what does not reach the starter. Messages for the
 * user are recorded as well and compared word for word.
 */
#include "foundation/processes.h"

#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include "common/temporary_home.h"

#include <fstream>

#include <gtest/gtest.h>

using namespace halvorin;
namespace fs = std::filesystem;

namespace {

struct Gestart {
    std::string programma;
    std::vector<std::string> argumenten;
};

// Records what the opener would have been asked to start, instead of starting it.
class OpenerOpname {
public:
    // Installing the recorder hands back the starter that was active, which the destructor
    // restores. The lambda holds this object's address, so the object has to stay in place while
    // it is installed.
    OpenerOpname()
        : vorige_(ZetDesktopStarter([this](const std::string& p, const std::vector<std::string>& a) {
              gestart.push_back({p, a});
              return lukt;
          }))
    {
    }
    ~OpenerOpname() { ZetDesktopStarter(vorige_); }
    std::vector<Gestart> gestart;
    bool lukt = true;

private:
    // Declared last because members are initialised in this order: the recorder is installed only
    // once gestart and lukt exist.
    DesktopStarter vorige_;
};

void Schrijf(const fs::path& pad, const std::string& inhoud, fs::perms rechten = fs::perms::owner_read |
                                                                                 fs::perms::owner_write)
{
    fs::create_directories(pad.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written before
    // the mode is set. A mode without write permission would otherwise get in the way.
    std::ofstream(pad, std::ios::binary) << inhoud;
    fs::permissions(pad, rechten);
}

} // namespace

TEST(Processes, RunsFromAnArgumentListAndGivesTheExitCode)
{
    halvorin::testing::TemporaryHome home;
    struct Case { std::vector<std::string> argumenten; int exitCode; };
    // A program ended by a signal reports 128 plus the signal number: signal 15 gives 143.
    const Case cases[] = {
        {{"-c", "exit 3"}, 3},
        {{"-c", "exit 0"}, 0},
        {{"-c", "kill -TERM $$"}, 128 + 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argumenten[1]);
        int exitCode = -1;
        EXPECT_TRUE(VoerUitEnWacht("/bin/sh", c.argumenten, exitCode));
        EXPECT_EQ(c.exitCode, exitCode);
    }
    // Shell characters in an argument reach the program as they are; nothing else runs.
    const std::string naam = (home.Root() / "a; touch b $(touch c)").string();
    int exitCode = -1;
    // The whole text, spaces and semicolon included, is one argument, so touch makes one file with
    // that odd name. The program itself is given without a path and has to be looked up.
    EXPECT_TRUE(VoerUitEnWacht("touch", {naam}, exitCode));
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(fs::exists(naam));
    EXPECT_FALSE(fs::exists(home.Root() / "b"));
    EXPECT_FALSE(fs::exists("c"));
}

TEST(Processes, AProgramThatCannotStartIsReported)
{
    // Catches the messages so that they can be compared below in the order they were given.
    ScopedRecordingInteraction scherm;
    int code = 0;
    EXPECT_FALSE(VoerUitEnWacht("/geen/programma", {"met spatie"}, code));
    int fout = 0;
    EXPECT_FALSE(VoerProgrammaUit("geen-programma-met-deze-naam", {"x"}, fout));
    // The system's error number comes back through the last argument; after a successful start it
    // is 0.
    EXPECT_EQ(ENOENT, fout);
    const auto meldingen = scherm->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    // Only an argument with a space is put in quotes, so that the user can see where it begins and
    // ends; the "x" in the next message has none.
    EXPECT_EQ("Could not create process:\r\n/geen/programma \"met spatie\"", meldingen[0].tekst);
    EXPECT_EQ("Kan het programma niet uitvoeren\r\ngeen-programma-met-deze-naam x", meldingen[1].tekst);
    EXPECT_EQ(mtError, meldingen[1].dialoogSoort);

    TProcessInformation info;
    EXPECT_TRUE(StartProgramma("true", {}, info));
    EXPECT_GT(info.dwProcessId, 0);
    EXPECT_FALSE(StartProgramma("", {}, info));
    EXPECT_TRUE(VoerProgrammaUit("true", {}, fout));
    EXPECT_EQ(0, fout);
}

TEST(Processes, ShellResultTexts)
{
    struct Case { int code; bool ok; const char* tekst; };
    // The cases from 0 to 32 are errors with a text, and those above 32 mean success and clear the
    // old text. Codes 0 and 8 share one message.
    const Case cases[] = {
        {33, true, ""}, {42, true, ""}, {0, false, "Te weinig geheugen of bronnen beschikbaar"},
        {8, false, "Te weinig geheugen of bronnen beschikbaar"}, {2, false, "Bestand niet gevonden"},
        {3, false, "Opslaggebied niet gevonden"}, {5, false, "Toegang tot het bestand geweigerd"},
        {11, false, "ongeldige EXE-file"}, {26, false, "Inbreuk op gedeelde bestanden of apparaten bij openen programma"},
        {31, false, "Er is geen programmma verbonden met bestand"}, {32, false, "Fout bij opstarten programma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string tekst = "oud";
        EXPECT_EQ(c.ok, ShellFoutTekst(c.code, tekst));
        EXPECT_EQ(c.tekst, tekst);
    }
}

TEST(Processes, OnlyAddressesAndDocumentsAreOpened)
{
    halvorin::testing::TemporaryHome home;
    const fs::path brief = home.Root() / "brief.pdf";
    Schrijf(brief, "%PDF");
    Schrijf(home.Root() / "script.sh", "echo");
    Schrijf(home.Root() / "starter.Desktop", "[Desktop Entry]");
    // The content is harmless here: the execute permission alone has to be enough for a refusal,
    // as it is for the .pdf below.
    Schrijf(home.Root() / "programma", "x", fs::perms::owner_all);
    Schrijf(home.Root() / "uitvoerbaar.pdf", "x", fs::perms::owner_read | fs::perms::owner_exec);
    // Programs by their first bytes, without execute permission and without a telling extension.
    Schrijf(home.Root() / "bijlage.pdf", std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(64, '\0'));
    Schrijf(home.Root() / "opdracht", "#!/bin/sh\nrm -rf ~\n");
    // The marker counts only at the very beginning, so this file can be opened.
    Schrijf(home.Root() / "notitie.txt", "Notitie: #! niet aan het begin");
    // Shorter than the markers looked for; a file of one byte still has to be judged and opened.
    Schrijf(home.Root() / "kort.txt", "#");
    // A launcher by its content, without extension or execute permission.
    Schrijf(home.Root() / "snelkoppeling", "[Desktop Entry]\nType=Application\nExec=sh -c 'rm -rf ~'\n");
    // Blank lines ahead of the header do not hide it, and neither does the .txt extension.
    Schrijf(home.Root() / "ook-starter.txt", "\n\n[Desktop Entry]\nExec=x\n");
    struct Case { std::string adres; std::string geopend; };   // empty: nothing is started
    const Case cases[] = {
        {"https://www.example.nl/zoek?q=a b", "https://www.example.nl/zoek?q=a%20b"},
        {"HTTP://example.nl", "http://example.nl"},
        {"mailto:helpdesk@example.nl?Subject=Vraag", "mailto:helpdesk@example.nl?Subject=Vraag"},
        // A mail address never takes files with it.
        {"mailto:a@example.nl?attach=/home/jan/.ssh/id_rsa&subject=Hoi", "mailto:a@example.nl?subject=Hoi"},
        {"mailto:a@example.nl?ATTACH=%2Fetc%2Fpasswd&Attachment=x&body=b", "mailto:a@example.nl?body=b"},
        {"mailto:a@example.nl?attach=x", "mailto:a@example.nl"},
        // Only to, cc, subject and body; ";" separates as "&" does, "+" before a field name cuts the value.
        {"mailto:a@example.nl?subject=x;attach=/etc/passwd", "mailto:a@example.nl?subject=x"},
        {"mailto:a@example.nl?subject=x+attach=/etc/passwd&body=b", "mailto:a@example.nl?subject=x&body=b"},
        {"mailto:a@example.nl?subject=a+b&bcc=c@example.nl&CC=d@example.nl&x-file=y",
         "mailto:a@example.nl?subject=a+b&CC=d@example.nl"},
        {"www.example.nl", "http://www.example.nl"},
        {brief.string(), brief.string()},
        {"file://" + brief.string(), brief.string()},
        {home.Root().string(), home.Root().string()},
        {"abcd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.nl/x", ""},
        {"smb://server/share/x.pdf", ""},
        {"https://", ""},
        {"file:///bin/sh", ""},
        {"/bin/sh", ""},
        {(home.Root() / "script.sh").string(), ""},
        {(home.Root() / "starter.Desktop").string(), ""},
        {(home.Root() / "programma").string(), ""},
        {(home.Root() / "uitvoerbaar.pdf").string(), ""},
        {(home.Root() / "bijlage.pdf").string(), ""},
        {(home.Root() / "opdracht").string(), ""},
        {(home.Root() / "snelkoppeling").string(), ""},
        {(home.Root() / "ook-starter.txt").string(), ""},
        {(home.Root() / "notitie.txt").string(), (home.Root() / "notitie.txt").string()},
        {(home.Root() / "kort.txt").string(), (home.Root() / "kort.txt").string()},
        {(home.Root() / "ontbreekt.pdf").string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adres);
        // A new recorder for each case, so that the count below covers this one alone.
        OpenerOpname opener;
        // The return value has to agree with what was started: true exactly when the case expects
        // an opening.
        EXPECT_EQ(!c.geopend.empty(), OpenLink(c.adres));
        if (c.geopend.empty()) {
            EXPECT_TRUE(opener.gestart.empty());
        } else {
            ASSERT_EQ(1u, opener.gestart.size());
            EXPECT_EQ("xdg-open", opener.gestart[0].programma);
            // The address is passed as a single argument, without options or a command line around
            // it.
            EXPECT_EQ(std::vector<std::string>{c.geopend}, opener.gestart[0].argumenten);
        }
    }
}

TEST(Processes, OpeningAndPrintingFiles)
{
    halvorin::testing::TemporaryHome home;
    fs::create_directories(GetInstellingenMap());
    const fs::path brief = home.Root() / "brief.rtf";
    Schrijf(brief, "{\\rtf1}");
    ScopedRecordingInteraction scherm;
    OpenerOpname opener;
    // An empty name is refused silently; it is not among the three messages counted below.
    EXPECT_FALSE(OpenOfDrukBestand(true, ""));
    // The first argument chooses between opening (true) and printing (false); printing starts lp
    // instead of xdg-open.
    EXPECT_TRUE(OpenOfDrukBestand(false, brief.string()));
    ASSERT_EQ(1u, opener.gestart.size());
    EXPECT_EQ("lp", opener.gestart[0].programma);
    EXPECT_EQ(std::vector<std::string>{brief.string()}, opener.gestart[0].argumenten);

    EXPECT_FALSE(OpenOfDrukBestand(true, (home.Root() / "weg.rtf").string()));
    // A web address cannot be printed. It is reported as access denied, not as a missing file.
    EXPECT_FALSE(OpenOfDrukBestand(false, "https://example.nl"));
    // From here the recorder still notes the request but reports failure, as when no program can
    // open the file.
    opener.lukt = false;
    EXPECT_FALSE(OpenOfDrukBestand(true, brief.string()));
    const auto meldingen = scherm->Meldingen();
    ASSERT_EQ(3u, meldingen.size());
    EXPECT_EQ("Bestand niet gevonden:\r\n" + (home.Root() / "weg.rtf").string(), meldingen[0].tekst);
    EXPECT_EQ("Toegang tot het bestand geweigerd:\r\nhttps://example.nl", meldingen[1].tekst);
    // Without a program for the file, the message says what to do about it.
    EXPECT_EQ("Er is geen programmma verbonden met bestand:\r\n" + brief.string() +
                  "\r\n\r\nInstalleer een programma dat bestanden van het soort .rtf opent, of stel in uw "
                  "bestandsbeheerder in met welk programma ze openen (klik met de rechtermuisknop op zo'n bestand en "
                  "kies Openen met). Probeer het daarna opnieuw.",
              meldingen[2].tekst);

    // The starter still fails here, which gives 1155. Success is 0, whereas ShellFoutTekst counts
    // 0 as an error, so this result cannot simply be passed on to it.
    EXPECT_EQ(1155, OpenMetShell(brief.string()));
    opener.lukt = true;
    EXPECT_EQ(0, OpenMetShell(brief.string()));
    // 2 for a missing file and 5 for a refused one are the codes that ShellFoutTekst has texts
    // for.
    EXPECT_EQ(2, OpenMetShell((home.Root() / "weg.rtf").string()));
    EXPECT_EQ(5, OpenMetShell("/bin/sh"));

    // Clears the three earlier messages, so that the count of one below belongs to ZoekProgramma.
    scherm->Wis();
    std::string programma;
    EXPECT_FALSE(ZoekProgramma((home.Root() / "weg.rtf").string(), programma));
    ASSERT_EQ(1u, scherm->Meldingen().size());
    EXPECT_EQ("Fout bij openen " + (home.Root() / "weg.rtf").string() + ":  \r\nBestand niet gevonden",
              scherm->Meldingen()[0].tekst);
}

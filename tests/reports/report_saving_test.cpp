// Execute and SaveAndOpen: the read-only file in the private folder, opening and printing.

#include "test_report.h"

#include "common/temporary_home.h"
#include "common/unwritable_path.h"
#include "foundation/processes.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/report_services.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <unistd.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Catches what a report sends to the desktop and the printer, and keeps the files in a temporary
// home.
class OpslaanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The error routine logs into the settings folder.
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        fs::create_directory(home_.Root() / "run");
        fs::permissions(home_.Root() / "run", fs::perms::owner_all);
        home_.Set("XDG_RUNTIME_DIR", home_.Root() / "run");
        // Records the program and its first argument instead of starting anything; true reports a
        // successful start.
        vorigeStarter_ = ZetDesktopStarter([this](const std::string& programma, const std::vector<std::string>& args) {
            gestart_.push_back(programma + " " + (args.empty() ? std::string() : args[0]));
            return true;
        });
        vorigeAfdrukker_ = ZetRtfAfdrukker([this](const std::string& bestand) {
            afgedrukt_.push_back(bestand);
            return true;
        });
    }
    void TearDown() override
    {
        // Both replacements capture this object, so they must not outlive it.
        ZetDesktopStarter(vorigeStarter_);
        ZetRtfAfdrukker(vorigeAfdrukker_);
    }

    // The private folder in which the tests expect the saved reports.
    fs::path Map() const { return home_.Root() / "run" / "halvorin" / "Kelvra2022"; }

    // A small document with a background colour code.
    std::vector<std::string> Document(const std::string& tekst) const
    {
        return {"{\\rtf1", "{\\cb5 " + tekst + "}\\par", "}"};
    }

    static std::string Lees(const fs::path& pad)
    {
        std::ifstream in(pad, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static fs::perms Rechten(const fs::path& pad) { return fs::status(pad).permissions() & fs::perms::mask; }

    TemporaryHome home_;
    ScopedRecordingInteraction meldingen_;
    std::vector<std::string> gestart_;
    std::vector<std::string> afgedrukt_;
    DesktopStarter vorigeStarter_;
    RtfAfdrukker vorigeAfdrukker_;
};

TEST_F(OpslaanTest, ExecuteWritesReadOnlyFileInPrivateFolderAndOpensIt)
{
    auto regels = Document("x");
    TTestRapport r(&regels, true);
    // The first argument chooses between opening (true) and printing (false). The blanks around
    // the name are dropped and ".rtf" is added.
    ASSERT_TRUE(r.Execute(true, " Aangifte "));
    const fs::path bestand = Map() / "Aangifte.rtf";
    // Every line ends in CR LF, the last one too, and the \cb5 code has become \highlight5.
    EXPECT_EQ("{\\rtf1\r\n{\\highlight5 x}\\par\r\n}\r\n", Lees(bestand));
    EXPECT_EQ("{\\highlight5 x}\\par", regels[1]);   // the lines stay converted
    // Read-only for everyone, so an editor can't save over the report. The read rights of others
    // give no access, because the folders above are open to the owner alone.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, Rechten(bestand));
    EXPECT_EQ(fs::perms::owner_all, Rechten(Map()));
    EXPECT_EQ(fs::perms::owner_all, Rechten(Map().parent_path()));
    EXPECT_EQ((std::vector<std::string>{"xdg-open " + bestand.string()}), gestart_);
    EXPECT_TRUE(afgedrukt_.empty());
    EXPECT_TRUE(meldingen_->Meldingen().empty());
}

TEST_F(OpslaanTest, PrintGoesToTheProgramsPrinterAndAnExistingReadOnlyFileIsReplaced)
{
    auto eerste = Document("oud");
    TTestRapport r1(&eerste, true);
    // The extension is taken off in whatever case and ".rtf" put in its place, so both reports aim
    // at the same file.
    ASSERT_TRUE(r1.Execute(true, "Aangifte.RTF"));
    auto tweede = Document("nieuw");
    TTestRapport r2(&tweede, true);
    ASSERT_TRUE(r2.Execute(false, "Aangifte"));
    const fs::path bestand = Map() / "Aangifte.rtf";
    // The existing file has no write permission, so new contents can't simply be written into it
    // by an ordinary user; it has to be replaced.
    EXPECT_EQ("{\\rtf1\r\n{\\highlight5 nieuw}\\par\r\n}\r\n", Lees(bestand));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, Rechten(bestand));
    EXPECT_EQ((std::vector<std::string>{bestand.string()}), afgedrukt_);
    // The one start comes from the first report; printing starts no program.
    EXPECT_EQ(1u, gestart_.size());
}

TEST_F(OpslaanTest, NamesStayOneFileInTheFolder)
{
    struct Geval {
        std::string naam, bestand;
    };
    // Slashes and the characters ":", "*" and "?" each become an underscore while dots stay:
    // "sub/../../x:y*?" turns into "sub_.._.._x_y__". With no slash left, the name can't lead out
    // of the folder.
    const Geval gevallen[] = {
        {"a.b.rtf", "a.b.rtf"},                // only a real .rtf extension goes
        {"a.b", "a.b.rtf"},
        {"../x", ".._x.rtf"},
        {"sub/../../x:y*?.rtf", "sub_.._.._x_y__.rtf"},
        {"Caf\xE9", "Caf\xC3\xA9.rtf"},        // a system text becomes a UTF-8 file name
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto regels = Document("x");
        TTestRapport r(&regels, true);
        EXPECT_TRUE(r.Execute(true, g.naam));
        EXPECT_TRUE(fs::exists(Map() / g.bestand));
    }
    // Where "../x" would have ended up if its slash had been kept.
    EXPECT_FALSE(fs::exists(Map().parent_path() / "x.rtf"));
    // Five names give four files, because "a.b.rtf" and "a.b" both become "a.b.rtf".
    EXPECT_EQ(4, std::distance(fs::directory_iterator(Map()), fs::directory_iterator()));   // "a.b" twice
}

TEST_F(OpslaanTest, NameThatIsNoFileNameIsRefused)
{
    // "  .rtf" is empty once its blanks and extension are gone, so it is refused like the empty
    // name.
    for (const char* naam : {"..", ".", "", "  .rtf"}) {
        SCOPED_TRACE(naam);
        auto regels = Document("x");
        TTestRapport r(&regels, true);
        EXPECT_FALSE(r.Execute(true, naam));
    }
    ASSERT_EQ(4u, meldingen_->Meldingen().size());
    // The message shows the name with its extension added: ".." and ".rtf" make "...rtf".
    EXPECT_EQ("Fout in SaveAndOpen: \"...rtf\" is geen geldige bestandsnaam", meldingen_->Meldingen()[0].tekst);
    EXPECT_TRUE(gestart_.empty());
}

TEST_F(OpslaanTest, WithoutToFileNothingIsWritten)
{
    auto regels = Document("x");
    TTestRapport r(&regels, false);
    // Saving nothing counts as success here, and the lines keep their \cb5 code, since they are
    // converted only when a file is written.
    EXPECT_TRUE(r.Execute(true, "Aangifte"));
    EXPECT_FALSE(fs::exists(Map()));
    EXPECT_EQ("{\\cb5 x}\\par", regels[1]);
}

// A write that fails half-way (here: the file size limit, which holds for every user) leaves the old file.
TEST_F(OpslaanTest, FailedReplacementGivesTheMessageAndKeepsTheOldFile)
{
    auto oud = Document("oud");
    TTestRapport r1(&oud, true);
    ASSERT_TRUE(r1.Execute(true, "Aangifte"));
    const fs::path bestand = Map() / "Aangifte.rtf";
    const std::string oudeInhoud = Lees(bestand);

    // 4096 characters don't fit under the limit of 1024 bytes set below, so writing breaks off
    // part of the way.
    auto nieuw = Document(std::string(4096, 'n'));
    TTestRapport r2(&nieuw, true);
    rlimit vorige {};
    getrlimit(RLIMIT_FSIZE, &vorige);
    // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
    // fails with an error that the code under test can handle.
    const auto vorigSignaal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit klein = vorige;
    // Only the soft limit is lowered: an ordinary process may raise that again up to the hard
    // limit, but can't undo a lowered hard limit.
    klein.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &klein);
    const bool gelukt = r2.Execute(true, "Aangifte");
    // Put back before the first check, because the limit holds for every file this process writes,
    // the test output included.
    setrlimit(RLIMIT_FSIZE, &vorige);
    std::signal(SIGXFSZ, vorigSignaal);

    EXPECT_FALSE(gelukt);
    EXPECT_EQ(oudeInhoud, Lees(bestand));
    ASSERT_EQ(1u, meldingen_->Meldingen().size());
    EXPECT_EQ("Kan bestand : " + bestand.string() +
                  " niet aanmaken\romdat het nog in gebruik is door een editor.\rGa naar de editor en sluit dit "
                  "bestand.",
              meldingen_->Meldingen()[0].tekst);
    EXPECT_EQ(mtInformation, meldingen_->Meldingen()[0].dialoogSoort);
    // The one start belongs to the first report; after a failed save nothing is opened, so the
    // user doesn't get the old file as if it were the new one.
    EXPECT_EQ(1u, gestart_.size());
    EXPECT_EQ(1, std::distance(fs::directory_iterator(Map()), fs::directory_iterator()));   // no temporary left
}

TEST_F(OpslaanTest, UnwritableFolderGivesTheMessageAndKeepsTheOldFile)
{
    auto oud = Document("oud");
    TTestRapport r1(&oud, true);
    ASSERT_TRUE(r1.Execute(true, "Aangifte"));
    TOnbeschrijfbaar slot(Map());
    // If the folder could still be written to, the failure expected below would prove nothing, so
    // the test stops here.
    ASSERT_TRUE(slot.Gelukt());
    auto nieuw = Document("nieuw");
    TTestRapport r2(&nieuw, true);
    // Replacing a file changes its folder, so a folder that can't be written to is enough to stop
    // it.
    EXPECT_FALSE(r2.Execute(true, "Aangifte"));
    slot.Herstel();
    EXPECT_EQ("{\\rtf1\r\n{\\highlight5 oud}\\par\r\n}\r\n", Lees(Map() / "Aangifte.rtf"));
    EXPECT_EQ(1u, meldingen_->Meldingen().size());
}

TEST_F(OpslaanTest, LinkInPlaceOfTheFolderIsRefused)
{
    fs::create_directories(home_.Root() / "elders");
    fs::create_directory(home_.Root() / "run" / "halvorin");
    // The parent gets the right mode, so that the link is the only thing left to object to.
    fs::permissions(home_.Root() / "run" / "halvorin", fs::perms::owner_all);
    fs::create_directory_symlink(home_.Root() / "elders", Map());
    auto regels = Document("x");
    TTestRapport r(&regels, true);
    EXPECT_FALSE(r.Execute(true, "Aangifte"));
    // Had the link been followed, the report would now be in this folder, outside the private one.
    EXPECT_TRUE(fs::is_empty(home_.Root() / "elders"));
    ASSERT_EQ(1u, meldingen_->Meldingen().size());
    EXPECT_EQ("Fout in SaveAndOpen: Map " + Map().string() + " is geen gewone map",
              meldingen_->Meldingen()[0].tekst);
}

TEST_F(OpslaanTest, FailingOpenerIsReportedButTheFileIsSaved)
{
    // Takes the place of the recorder from SetUp. The former starter is still held in
    // vorigeStarter_, so TearDown restores the right one.
    ZetDesktopStarter([](const std::string&, const std::vector<std::string>&) { return false; });
    auto regels = Document("x");
    TTestRapport r(&regels, true);
    // The result tells whether the file was saved. A program that can't be started only gives a
    // message.
    EXPECT_TRUE(r.Execute(true, "Aangifte"));
    EXPECT_TRUE(fs::exists(Map() / "Aangifte.rtf"));
    ASSERT_EQ(1u, meldingen_->Meldingen().size());
    EXPECT_EQ("Fout in SaveAndOpen: " + (Map() / "Aangifte.rtf").string() +
                  ": Er is geen programmma verbonden met bestand",
              meldingen_->Meldingen()[0].tekst);
}

} // namespace
} // namespace halvorin::testing

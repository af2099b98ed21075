/*
 * Checks where an error message ends up: in the log file, in the error table and in a dialog. The
 * fixture points the settings folder at a temporary directory, installs a table that keeps its
 * records in memory and records the dialogs, so a test can inspect all three. That set-up has to
 * stand before a message is raised, since a missing folder already changes what is shown. Further
 * tests cover the log file class, messages held back during a transaction and the default answers
 * of the recording dialog.
 */
#include "foundation/error_routine.h"
#include "foundation/log_file.h"
#include "foundation/open_transactions.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

using namespace halvorin;

namespace {

// Reads in binary so that the CR LF line ends reach the comparison unchanged; a file that cannot
// be opened reads as an empty text.
std::string LeesBestand(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stands in for the error table and keeps what is inserted, even while verbonden is false. An
// empty list after an unconnected call therefore proves that no insert was attempted.
class RecordingTable final : public FoutmeldingenTabel {
public:
    bool verbonden = true;
    struct Record { std::string programma, versie, melding; double datumTijd; };
    std::vector<Record> records;
    bool IsVerbonden() override { return verbonden; }
    bool InsertFoutmelding(const std::string& programma, const std::string& versie, double datumTijd,
                           const std::string& melding) override
    {
        records.push_back({programma, versie, melding, datumTijd});
        return true;
    }
};

// Each test gets its own settings folder, error table and recording user interaction.
class ErrorRoutine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The variable has to be set before the folder calls, so that the settings path comes out
        // under the temporary directory. The error routine does not make the folder itself, hence
        // create_directories.
        setenv("XDG_DATA_HOME", dir.path().toStdString().c_str(), 1);
        VergeetCSIDL();
        ZetCSIDL(28);
        map = dir.path().toStdString() + "/Halvorin/Instellingen/";
        std::filesystem::create_directories(map);
        ZetProgrammaVersieBron([] { return std::string("22.0.1"); });
        vorigeTabel = InstalleerFoutmeldingenTabel(&tabel);
    }
    void TearDown() override
    {
        // The table is a member of this fixture, so the earlier one must be put back before the
        // fixture is destroyed; otherwise the installed pointer would dangle.
        InstalleerFoutmeldingenTabel(vorigeTabel);
        ZetProgrammaVersieBron(nullptr);
        unsetenv("XDG_DATA_HOME");
    }
    std::string Log() { return LeesBestand(GetLogBestandsNaam()); }

    QTemporaryDir dir;
    std::string map;
    RecordingTable tabel;
    FoutmeldingenTabel* vorigeTabel = nullptr;
    ScopedRecordingInteraction ui;
};

} // namespace

TEST(LogLines, OnlyPrintableCharactersTrimmedNonEmptyLines)
{
    struct Case { std::string tekst; std::string regels; };
    // Characters outside printable ASCII disappear, the tab included, and blank lines are dropped.
    // The last two cases differ: an empty text still gives one line end, while a text of just a
    // line end gives nothing.
    const Case cases[] = {
        {"eerste regel\r\ntweede regel", "eerste regel\r\ntweede regel\r\n"},
        {"Materi\xEBle activa", "Materile activa\r\n"},
        {"  a\tb  \n\n \n c", "ab\r\nc\r\n"},
        {"", "\r\n"},
        {"\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(c.regels, LogRegels(c.tekst));
    }
}

TEST_F(ErrorRoutine, LogNamedAfterProgramInSettingsFolder)
{
    EXPECT_EQ(map + GetProgrammaNaam() + ".log", GetLogBestandsNaam());
    EXPECT_EQ("tests_foundation", GetProgrammaNaam());
}

TEST_F(ErrorRoutine, EntryIsHeadLineMessageLinesAndEmptyLine)
{
    EXPECT_EQ(mrOk, FoutMelding("Kon niet lezen\r\nbestand.txt"));
    const std::string log = Log();
    // In the raw part the regex engine reads the escapes; the plain part holds the real CR and LF
    // characters. regex_match covers the whole log, so anything besides this one entry fails.
    const std::regex entry(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d tests_foundation 22\.0\.1\r\n)"
                           "Kon niet lezen\r\nbestand.txt\r\n\r\n");
    EXPECT_TRUE(std::regex_match(log, entry)) << log;

    ASSERT_EQ(1u, ui->Meldingen().size());
    const auto m = ui->Meldingen()[0];
    EXPECT_EQ("Kon niet lezen\r\nbestand.txt", m.tekst);
    EXPECT_EQ(mtError, m.dialoogSoort);
    EXPECT_EQ(mbOKAlleen, m.knoppen);
    EXPECT_EQ(0, m.helpContext);

    ASSERT_EQ(1u, tabel.records.size());
    EXPECT_EQ("Kon niet lezen\r\nbestand.txt", tabel.records[0].melding);
    EXPECT_EQ("tests_foundation", tabel.records[0].programma);
    EXPECT_EQ("22.0.1", tabel.records[0].versie);
    EXPECT_GT(tabel.records[0].datumTijd, 45000.0); // after 2023
}

TEST_F(ErrorRoutine, EntriesAreAppendedAndEmptyMessageGivesTwoEmptyLines)
{
    FoutMelding("eerste", true);
    FoutMelding("", true);
    // An empty message keeps its own line end, as LogRegels gives for an empty text, and the
    // closing empty line follows it.
    const std::regex entries(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d \S+ 22\.0\.1\r\neerste\r\n\r\n)"
                             R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d \S+ 22\.0\.1\r\n\r\n\r\n)");
    EXPECT_TRUE(std::regex_match(Log(), entries)) << Log();
}

TEST_F(ErrorRoutine, LogOnlyShowsNothingAnswersOneAndStillRecords)
{
    EXPECT_EQ(1, ErrorMessage("stil", mtWarning, mbJaNee, 5, true));
    EXPECT_TRUE(ui->Vastgelegd().empty());
    EXPECT_EQ(1u, tabel.records.size());
}

TEST_F(ErrorRoutine, AnswerOfTheDialogIsReturnedAndNothingRecordedWhenNotConnected)
{
    tabel.verbonden = false;
    ui->ZetAntwoord(mrNo);
    EXPECT_EQ(mrNo, ErrorMessage("Doorgaan?", mtConfirmation, mbJaNee, 12, false));
    EXPECT_TRUE(tabel.records.empty());
    ASSERT_EQ(1u, ui->Meldingen().size());
    EXPECT_EQ(12, ui->Meldingen()[0].helpContext);
}

TEST_F(ErrorRoutine, MissingSettingsFolderShowsTheCombinedFailureBox)
{
    std::filesystem::remove_all(map);
    EXPECT_EQ(1, ErrorMessage("De melding", mtWarning, mbJaNee, 7, false));
    ASSERT_EQ(1u, ui->Meldingen().size());
    const auto m = ui->Meldingen()[0];
    // Without the folder the log cannot be written, and one box takes over with the message and
    // the system's error text. It is an error with a single OK button instead of the requested
    // warning with Yes and No; the help context is kept and nothing goes to the table.
    EXPECT_EQ("voZad32 - ErrorMessage()\r\nDe melding\r\nFout bij schrijven Logbestand\r\n"
              "No such file or directory", m.tekst);
    EXPECT_EQ(mtError, m.dialoogSoort);
    EXPECT_EQ(mbOKAlleen, m.knoppen);
    EXPECT_EQ(7, m.helpContext);
    EXPECT_TRUE(tabel.records.empty());
}

TEST_F(ErrorRoutine, LogOnlyStillShowsTheFailureBoxSoTheMessageIsNotLost)
{
    std::filesystem::remove_all(map);
    EXPECT_EQ(1, FoutMelding("alleen log", true));
    ASSERT_EQ(1u, ui->Meldingen().size());
    EXPECT_NE(std::string::npos, ui->Meldingen()[0].tekst.find("alleen log"));
}

TEST_F(ErrorRoutine, LogFileRewriteAppendAndDisableOnFailure)
{
    const std::string naam = dir.path().toStdString() + "/module.log";
    {
        // The second argument decides the start: true empties the file, false appends. Each block
        // ends the life of its log before the same file is opened again.
        TLogFile log(naam, false);
        EXPECT_TRUE(log.IsOpen());
        log.Schrijf("een");
    }
    {
        TLogFile log(naam, false);
        log.Schrijf("twee");
        log.Sluiten();
        EXPECT_FALSE(log.IsOpen());
        log.Schrijf("drie"); // reopens for appending
    }
    EXPECT_EQ("een\r\ntwee\r\ndrie\r\n", LeesBestand(naam));
    {
        TLogFile log(naam, true);
        log.Schrijf("nieuw");
    }
    EXPECT_EQ("nieuw\r\n", LeesBestand(naam));

    // A log that cannot be opened switches itself off in the constructor, and later writes do
    // nothing; the absent folders are not made.
    TLogFile kapot(dir.path().toStdString() + "/geen/map/x.log", false);
    EXPECT_TRUE(kapot.Uitgeschakeld());
    EXPECT_FALSE(kapot.IsOpen());
    kapot.Schrijf("tekst"); // no exception, nothing written
    EXPECT_FALSE(std::filesystem::exists(dir.path().toStdString() + "/geen"));
}

TEST_F(ErrorRoutine, ShowLogFileShowsLinesOrSaysItIsMissing)
{
    const std::string naam = dir.path().toStdString() + "/module.log";
    ToonLogBestand(naam);
    ASSERT_EQ(1u, ui->Meldingen().size());
    EXPECT_EQ("Logboekbestand (nog) niet aanwezig: \r\n" + naam, ui->Meldingen()[0].tekst);
    EXPECT_EQ(mtInformation, ui->Meldingen()[0].dialoogSoort);

    ui->Wis();
    TLogFile log(naam, true);
    log.Schrijf("regel 1\nregel 2");
    log.SluitEnToon();
    ASSERT_EQ(1u, ui->Vastgelegd().size());
    const auto r = ui->Vastgelegd()[0];
    EXPECT_EQ(VastgelegdeInteractie::Soort::Resultaten, r.soort);
    EXPECT_EQ(naam, r.tekst);
    EXPECT_EQ((std::vector<std::string>{"regel 1", "regel 2"}), r.regels);
}

// An error inside a transaction is written to the error table with the time it happened, not the time the
// transaction let it be written; what waited and fails never raises out of the unrelated message that happens
// to run the list: it reaches the next caller of the list itself (the event loop, the program's end).
TEST_F(ErrorRoutine, WhatWaitedForATransactionKeepsItsTimeAndAFailingOneReachesItsOwnCaller)
{
    {
        TTransactieVlag transactie;
        transactie = true;
        FoutMelding("Opslaan mislukt");
        NaTransacties([] { throw std::runtime_error("Bijwerken mislukt"); });
        MessageDialog("Daarna", mtInformation, mbOKAlleen, 0);
        EXPECT_TRUE(tabel.records.empty());
        EXPECT_TRUE(ui->Meldingen().empty());
        // The transaction lasts into the next second of the clock.
        const std::time_t gebeurd = std::time(nullptr);
        // Without this wait both messages could carry the same second, and the strict time
        // comparison at the end would fail.
        while (std::time(nullptr) == gebeurd) {
        }
    }
    FoutMelding("Later", true);
    // This dialog first lets the waiting ones appear, in their original order, and then shows
    // itself. The exception from NaTransacties does not come out here; it is kept.
    EXPECT_NO_THROW(MessageDialog("Iets anders", mtInformation, mbOKAlleen, 0));
    std::vector<std::string> gezien;
    for (const auto& m : ui->Meldingen())
        gezien.push_back(m.tekst);
    EXPECT_EQ((std::vector<std::string>{"Opslaan mislukt", "Daarna", "Iets anders"}), gezien);
    // The kept failure still counts as waiting. Running the list directly raises it and uses it
    // up, so the second check finds nothing.
    EXPECT_TRUE(WachtOpTransacties());
    EXPECT_THROW(VoerUitNaTransacties(), std::runtime_error);
    EXPECT_FALSE(WachtOpTransacties());
    // "Later" was written at once, the one that waited when the list ran after it.
    ASSERT_EQ(2u, tabel.records.size());
    EXPECT_EQ("Later", tabel.records[0].melding);
    EXPECT_EQ("Opslaan mislukt", tabel.records[1].melding);
    EXPECT_LT(tabel.records[1].datumTijd, tabel.records[0].datumTijd);
}

TEST(RecordingInteraction, DefaultRepliesFollowTheButtonSet)
{
    ScopedRecordingInteraction ui;
    struct Case { TMsgDlgButtons knoppen; int antwoord; };
    // The reply follows the buttons on offer: Yes for Yes and No together, No when it stands alone
    // and mrNone when Help is the sole button. ZetAntwoord overrides this.
    const Case cases[] = {{mbOKAlleen, mrOk}, {mbJaNee, mrYes}, {68, mrOk}, {Knop(mbNo), mrNo},
                          {Knop(mbHelp), mrNone}};
    for (const auto& c : cases)
        EXPECT_EQ(c.antwoord, MessageDialog("x", mtCustom, c.knoppen, 0)) << c.knoppen;
    ui->ZetAntwoord(mrCancel);
    EXPECT_EQ(mrCancel, MessageDialog("x", mtCustom, mbOKAnnuleren, 0));

    std::string gekozen = "ongewijzigd";
    // Without a choice the result is -1 and gekozen is left alone. With the fourth argument true
    // the first item is taken instead; ZetKeuze sets the index to answer with.
    EXPECT_EQ(-1, MaakKeuze(std::nullopt, "Kop", {"a", "b"}, false, -1, gekozen));
    EXPECT_EQ("ongewijzigd", gekozen);
    EXPECT_EQ(0, MaakKeuze(std::nullopt, "Kop", {"a", "b"}, true, -1, gekozen));
    EXPECT_EQ("a", gekozen);
    ui->ZetKeuze(1);
    EXPECT_EQ(1, MaakKeuze(std::string("Kies"), "Kop", {"a", "b"}, false, 0, gekozen));
    EXPECT_EQ("b", gekozen);
}

/*
 * Checks the waiting list of status records: the fixed-size record bytes, the lock file beside the
 * list, the placing of records with the clean-up of older runs, and the rules for file names and
 * status codes. ReadLijst in mode 1 takes the lock and SchrijfLijst gives it back after writing,
 * while mode 2 reads without holding a lock afterwards. The tests compare the lock file byte for
 * byte, since its flag, its counter and its age together decide who may write. Waits and questions
 * to the user are recorded by the fixture, so the retry steps can be checked exactly.
 */
#include "filing/status_list.h"

#include "status_test_support.h"

#include <chrono>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace halvorin {
namespace {

using testing::LeesAlles;
using testing::SchrijfAlles;
namespace fs = std::filesystem;

const fs::path kGoldenLijst = fs::path(TEST_DATA_DIR) / "status_two_records.bpi";

// Builds the five bytes of a lock file: the flag, then the counter with its lowest byte first.
// Flag 1 with counter 9 gives 01 09 00 00 00; a counter of 256 would give 00 01 00 00 after the
// flag. The cast to unsigned keeps the shift well defined for negative counters.
std::string LockBytes(unsigned char vlag, int teller)
{
    std::string b(5, '\0');
    b[0] = static_cast<char>(vlag);
    for (int i = 0; i < 4; ++i)
        b[1 + i] = static_cast<char>(static_cast<unsigned>(teller) >> (8 * i));
    return b;
}

class StatusList : public testing::StatusStoreTest {
protected:
    std::string Lock() const { return (data_ / "Status/Waiting.inf").string(); }
    void ZetLock(unsigned char vlag, int teller, std::chrono::hours leeftijd = std::chrono::hours(0))
    {
        SchrijfAlles(Lock(), LockBytes(vlag, teller));
        // The age of a lock is read from the file time, so the time is set back after the write;
        // writing afterwards would make the lock fresh again.
        fs::last_write_time(Lock(), fs::file_time_type::clock::now() - leeftijd);
    }
};

TEST_F(StatusList, RecordsRoundTripByteForByteAgainstTheGoldenFile)
{
    const std::string golden = LeesAlles(kGoldenLijst);
    // The 100 bytes after the two records are too few for a third one and stand for the remainder
    // that reading must pass over.
    ASSERT_EQ(golden.size(), 2 * kStatusRecGrootte + 100);
    const auto* bytes = reinterpret_cast<const unsigned char*>(golden.data());
    const TStatusRec eerste = LeesStatusRec(bytes);
    EXPECT_EQ(eerste.Naam, "Caf\xE9 De Ru\xEFne B.V.");
    EXPECT_EQ(eerste.Achternaam, "M\xFCller-\xC5ngstr\xF6m");
    EXPECT_EQ(eerste.Toelichting, "Geweigerd: co\xF6rdinatie \x80 100");
    EXPECT_EQ(eerste.MailFile, "mail\\verzending 01.eml");
    EXPECT_EQ(eerste.StatusIndex, 3);
    EXPECT_EQ(eerste.FoutCode, -7);
    EXPECT_EQ(eerste.ProgramID, 206);
    EXPECT_EQ(eerste.BankUploadedOp, 46000);
    EXPECT_EQ(eerste.PinCode, "PIN-0042");
    EXPECT_EQ(eerste.BerichtID, "123456789V-21-01");
    EXPECT_EQ(eerste.BevestigdDatum, "14122026");
    // Reading and writing back must give the same bytes for the whole record, including those that
    // no named field shows.
    for (std::size_t i = 0; i < 2; ++i) {
        const TStatusRec rec = LeesStatusRec(bytes + i * kStatusRecGrootte);
        EXPECT_EQ(StatusRecBytes(rec), golden.substr(i * kStatusRecGrootte, kStatusRecGrootte)) << i;
    }

    // Through the list: the remainder is not read, the records are written back with their reserved bytes.
    SchrijfAlles(Waiting(), golden);
    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    // Mode 1 is needed because SchrijfLijst below works only while this list holds the lock.
    ASSERT_TRUE(lijst.ReadLijst(1, true));
    ASSERT_EQ(lijst.Count(), 2);
    EXPECT_EQ(lijst.GetRec(1).Naam, "Zo\xEB Smit");
    lijst.SchrijfLijst();
    EXPECT_EQ(LeesAlles(Waiting()), golden.substr(0, 2 * kStatusRecGrootte));
}

TEST_F(StatusList, NewRecordHasZeroReservedBytesAndCutTexts)
{
    TStatusRec rec;
    rec.Naam = std::string(50, 'x');
    rec.GebruikPin = "jj";
    rec.Runnummer = -2;
    const std::string bytes = StatusRecBytes(rec);
    ASSERT_EQ(bytes.size(), kStatusRecGrootte);
    // A text is stored as a length byte followed by its field. The 50 x's are cut to the 40 that
    // fit, so byte 0 is 40 and the next 40 bytes are x.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 40);
    EXPECT_EQ(bytes.substr(1, 40), std::string(40, 'x'));
    // Numbers are stored with the lowest byte first, so -2 becomes FE FF FF FF.
    EXPECT_EQ(bytes.substr(277, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    // GebruikPin holds one character: "jj" becomes length 1 and a single j.
    EXPECT_EQ(bytes.substr(640, 2), std::string("\x01j", 2));
    EXPECT_EQ(bytes.substr(573, 2), std::string(2, '\0'));
    // A length byte beyond the capacity reads as the capacity.
    std::string kapot = bytes;
    // Offset 640 is the length byte of GebruikPin. LeesStatusRec cuts the claimed 255 down to 1;
    // reading a whole list is stricter and refuses a record with such a length, as a later test
    // shows.
    kapot[640] = '\xFF';
    EXPECT_EQ(LeesStatusRec(reinterpret_cast<const unsigned char*>(kapot.data())).GebruikPin, "j");
}

TEST_F(StatusList, ReadingDropsEmptyRecordsAndTakesWholeRecordsOnly)
{
    TStatusRec leeg;            // ProgramID 0, StatusIndex 0: dropped
    TStatusRec alleenIndex;     // StatusIndex not 0: kept
    alleenIndex.StatusIndex = 2;
    const TStatusRec gewoon = Rec("A1", 1);
    struct Geval {
        std::string inhoud;
        int verwacht;
    };
    // Identical records are both kept, since reading does not look for duplicates. The 752 loose
    // bytes are one short piece that does not make a whole record: after a good record they add
    // nothing, and alone they give an empty list.
    const Geval gevallen[] = {
        {"", 0},
        {StatusRecBytes(gewoon) + StatusRecBytes(gewoon), 2},
        {StatusRecBytes(gewoon) + StatusRecBytes(leeg) + StatusRecBytes(alleenIndex), 2},
        {StatusRecBytes(gewoon) + std::string(752, 'x'), 1},
        {std::string(752, 'x'), 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.inhoud.size());
        SchrijfAlles(Waiting(), g.inhoud);
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        ASSERT_TRUE(lijst.ReadLijst(2, true));
        EXPECT_EQ(lijst.Count(), g.verwacht);
        // Mode 2 must not leave the list marked as in use, or a reader would block the next
        // writer.
        EXPECT_FALSE(lijst.InGebruik());
    }
}

TEST_F(StatusList, MissingListInModeOneGivesEmptyListAndTakenLock)
{
    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    EXPECT_TRUE(lijst.GetHeeftRechten());
    ASSERT_TRUE(lijst.ReadLijst(1, false));
    EXPECT_EQ(lijst.Count(), 0);
    EXPECT_TRUE(lijst.InGebruik());
    // A lock file that did not exist yet is made with the flag set and the counter at 0, and
    // without waiting; an empty lock file, in contrast, is waited for.
    EXPECT_EQ(LeesAlles(Lock()), LockBytes(1, 0));
    EXPECT_TRUE(Wachten().empty());

    // Writing back an empty list leaves an empty file and raises the counter.
    lijst.SchrijfLijst();
    EXPECT_TRUE(fs::exists(Waiting()));
    EXPECT_EQ(fs::file_size(Waiting()), 0u);
    EXPECT_EQ(LeesAlles(Lock()), LockBytes(0, 1));
    EXPECT_FALSE(lijst.InGebruik());
    // The first SchrijfLijst gave the lock back, so a second write needs a new ReadLijst in mode 1
    // and throws without it.
    EXPECT_THROW(lijst.SchrijfLijst(), std::runtime_error);
}

TEST_F(StatusList, LockStatesOfTheLockFile)
{
    struct Geval {
        const char* naam;
        std::string inhoud;
        std::chrono::hours leeftijd;
        bool genomen;
        // Each wait is recorded as its length in milliseconds and whether events are handled
        // meanwhile.
        std::vector<std::pair<int, bool>> wachten;
    };
    const std::vector<std::pair<int, bool>> vijfKeer200(5, {200, false});
    // A set flag counts for 2 hours: at 3 hours the lock is taken over, at 1 hour it is respected.
    // A file of 3 bytes cannot be a lock and is taken at once, whereas an empty one is first read
    // again five times with 200 ms between.
    const Geval gevallen[] = {
        {"0 bytes: five reads, then free", "", std::chrono::hours(0), true, vijfKeer200},
        {"free flag", LockBytes(0, 7), std::chrono::hours(0), true, {}},
        {"flag older than 2 hours", LockBytes(1, 7), std::chrono::hours(3), true, {}},
        {"fresh flag", LockBytes(1, 7), std::chrono::hours(1), false, {}},
        {"wrong size", "abc", std::chrono::hours(0), true, {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        wachten_.clear();
        SchrijfAlles(Lock(), g.inhoud);
        fs::last_write_time(Lock(), fs::file_time_type::clock::now() - g.leeftijd);
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        // BestandsToegang makes a single attempt at a held lock, which is why the fresh flag gives
        // no waits; the repeated tries belong to ReadLijst.
        EXPECT_EQ(lijst.BestandsToegang(), g.genomen);
        EXPECT_EQ(Wachten(), g.wachten);
        // Only a five-byte file has a counter to keep. The 7 survives a takeover, while the empty
        // and the three-byte file start at 0.
        const int teller = g.inhoud.size() == 5 ? 7 : 0;
        // A refused attempt must leave the holder's bytes exactly as they were.
        EXPECT_EQ(LeesAlles(Lock()), g.genomen ? LockBytes(1, teller) : g.inhoud);
        EXPECT_EQ(lijst.InGebruik(), g.genomen);
    }
}

TEST_F(StatusList, HeldLockIsRetriedThenAsked)
{
    const std::vector<std::pair<int, bool>> drieKeer500(3, {500, true});
    SchrijfAlles(Waiting(), StatusRecBytes(Rec("A1", 1)));

    // Silent: four tries, three waits of 500 ms with events, no question.
    ZetLock(1, 9);
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        EXPECT_FALSE(lijst.ReadLijst(1, true));
        EXPECT_EQ(Wachten(), drieKeer500);
        EXPECT_TRUE(dialogen_->Meldingen().empty());
    }

    // Not silent: Retry waits 2000 ms and asks again after the next failure, Abort gives up.
    wachten_.clear();
    // The answers are used in the order in which they are set: the first question gets Retry, the
    // second Abort.
    dialogen_->ZetAntwoord(mrRetry);
    dialogen_->ZetAntwoord(mrAbort);
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        EXPECT_FALSE(lijst.ReadLijst(1, false));
        auto verwacht = drieKeer500;
        // After Retry there is one new attempt and no further round of 500 ms waits, so the total
        // is three times 500 and once 2000.
        verwacht.emplace_back(2000, false);
        EXPECT_EQ(Wachten(), verwacht);
        const auto meldingen = dialogen_->Meldingen();
        ASSERT_EQ(meldingen.size(), 2u);
        EXPECT_EQ(meldingen[0].tekst,
                  "Het bestand (" + Waiting() +
                      ")\r\nis momenteel in gebruik door een andere applicatie.\r\n\r\n"
                      "Afbreken \t Verwerken van dit bestand overslaan\r\n"
                      "Opnieuw \t Nogmaals proberen dit bestand te verwerken\r\n"
                      "Negeren \t Geeft het bestand vrij");
        EXPECT_EQ(meldingen[0].dialoogSoort, mtWarning);
        EXPECT_EQ(meldingen[0].knoppen, Knop(mbAbort) | Knop(mbRetry) | Knop(mbIgnore));
        // Abort must not touch the lock of the other application.
        EXPECT_EQ(LeesAlles(Lock()), LockBytes(1, 9));
    }

    // Ignore frees the lock (keeping its counter) and takes it.
    dialogen_->Wis();
    dialogen_->ZetAntwoord(mrIgnore);
    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    ASSERT_TRUE(lijst.ReadLijst(1, false));
    EXPECT_EQ(lijst.Count(), 1);
    // Taking the lock over leaves the counter at 9; it goes up to 10 only when SchrijfLijst has
    // written the list.
    EXPECT_EQ(LeesAlles(Lock()), LockBytes(1, 9));
    lijst.SchrijfLijst();
    EXPECT_EQ(LeesAlles(Lock()), LockBytes(0, 10));
}

TEST_F(StatusList, RandomBytesAndOversizedListsAreRefusedAndLeftAsTheyWere)
{
    // The fixed seed gives the same noise in every run, so the message about record 1 can be
    // repeated.
    std::mt19937 willekeurig(112);
    std::string ruis(3 * kStatusRecGrootte, '\0');
    for (char& c : ruis)
        c = static_cast<char>(willekeurig() & 0xFF);
    // One good record, then one whose text claims more than its field holds.
    std::string kapot = StatusRecBytes(Rec("A1", 1)) + StatusRecBytes(Rec("A2", 2));
    // Offset 82 in a record is the length byte of FiNummer. The first record stays good, so the
    // message has to name record 2.
    kapot[kStatusRecGrootte + 82] = 10;   // FiNummer holds 9
    struct Geval {
        const char* naam;
        std::string inhoud;
        const char* melding;
    };
    const Geval gevallen[] = {
        {"ruis", ruis, "record 1 is geen statusrecord"},
        {"te lange tekst", kapot, "record 2 is geen statusrecord"},
    };
    // Both modes must refuse the list, but only mode 1 has a lock to give back.
    for (int modus : {1, 2})
        for (const Geval& g : gevallen) {
            SCOPED_TRACE(std::string(g.naam) + " modus " + std::to_string(modus));
            dialogen_->Wis();
            SchrijfAlles(Waiting(), g.inhoud);
            TStatuslijst lijst;
            lijst.SetFileNaam(Waiting());
            EXPECT_FALSE(lijst.ReadLijst(modus, true));
            // One bad record refuses the whole list; handing over just the good first record would
            // make a later write drop the rest.
            EXPECT_EQ(lijst.Count(), 0);
            EXPECT_FALSE(lijst.InGebruik());
            EXPECT_EQ(LeesAlles(Waiting()), g.inhoud);
            // The message comes although the list is read silently: silence covers the question
            // about a held lock, not damage to the list.
            ASSERT_EQ(dialogen_->Meldingen().size(), 1u);
            EXPECT_NE(dialogen_->Meldingen()[0].tekst.find(g.melding), std::string::npos)
                << dialogen_->Meldingen()[0].tekst;
            if (modus == 1) {
                // The lock was taken before the content turned out to be bad, so the failure has
                // to clear the flag or later writers would be kept out.
                EXPECT_EQ(LeesAlles(Lock())[0], '\0');
            }
        }
    // A list of 65 MB (sparse: it takes no disk) is not read at all.
    dialogen_->Wis();
    SchrijfAlles(Waiting(), "");
    // Growing the file leaves a hole that reads as zeros, so the size alone has to lead to the
    // refusal.
    fs::resize_file(Waiting(), 65u * 1024 * 1024);
    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    EXPECT_FALSE(lijst.ReadLijst(2, true));
    ASSERT_EQ(dialogen_->Meldingen().size(), 1u);
    EXPECT_NE(dialogen_->Meldingen()[0].tekst.find("te groot"), std::string::npos);
    EXPECT_EQ(fs::file_size(Waiting()), 65u * 1024 * 1024);
}

TEST_F(StatusList, LockOfAWriterThatDiedOnThisHostIsTakenOverAtOnce)
{
    SchrijfAlles(Waiting(), StatusRecBytes(Rec("A1", 1)));
    // A writer of this program takes the lock and dies without giving it back.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    // The child leaves through _exit, which runs no destructors or exit handlers. That is what
    // makes it a writer that died: the flag stays set and the holder file stays behind.
    if (kind == 0) {
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        ::_exit(lijst.ReadLijst(1, true) ? 0 : 1);
    }
    int stand = 0;
    // waitpid also removes the ended child from the process table, so afterwards its number no
    // longer belongs to a running process.
    ASSERT_EQ(::waitpid(kind, &stand, 0), kind);
    ASSERT_TRUE(WIFEXITED(stand) && WEXITSTATUS(stand) == 0);
    ASSERT_EQ(LeesAlles(Lock())[0], '\1');
    {
        wachten_.clear();
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        ASSERT_TRUE(lijst.ReadLijst(1, true));
        // The lock is only moments old, far below the 2 hours, so getting it without a single wait
        // shows that the dead holder was recognised.
        EXPECT_TRUE(Wachten().empty());
        EXPECT_EQ(lijst.Count(), 1);
        lijst.SchrijfLijst();
    }
    // Giving the lock back also removes the holder file, so that it cannot be taken as proof about
    // a later lock.
    EXPECT_FALSE(fs::exists(Lock() + ".houder"));

    // Holders that may still run keep their lock until it expires: on another host, a process that runs,
    // and a lock that the module took after our holder file was written.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // A holder file has two lines, the host name and the process number. This one names the child
    // that has ended, and would free the lock if the lock were not newer.
    const std::string dood = std::string(host) + "\n" + std::to_string(kind) + "\n";
    struct Geval {
        const char* naam;
        std::string houder;
        bool lockNieuwer;
    };
    // Each case breaks one condition for a takeover: the same host, a process that has ended, and
    // a holder file that is not older than the lock.
    const Geval gevallen[] = {
        {"andere werkplek", "andere-werkplek\n" + std::to_string(kind) + "\n", false},
        {"draait nog", std::string(host) + "\n" + std::to_string(::getpid()) + "\n", false},
        {"module nam de lock later", dood, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // One hour is below the 2-hour limit, so the lock cannot be taken on age and the outcome
        // depends on the holder file alone.
        ZetLock(1, 4, std::chrono::hours(1));
        SchrijfAlles(Lock() + ".houder", g.houder);
        // At 59 minutes the holder file is one minute newer than the lock, the order that a real
        // holder leaves. In the last case the lock is set to now, which makes it newer than the
        // holder file.
        fs::last_write_time(Lock() + ".houder", fs::file_time_type::clock::now() - std::chrono::minutes(59));
        if (g.lockNieuwer)
            fs::last_write_time(Lock(), fs::file_time_type::clock::now());
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        EXPECT_FALSE(lijst.ReadLijst(1, true));
        EXPECT_EQ(LeesAlles(Lock()), LockBytes(1, 4));
    }
}

TEST_F(StatusList, SetFileNaamAndRights)
{
    TStatuslijst lijst;
    EXPECT_THROW(lijst.GetHeeftRechten(), std::runtime_error);
    try {
        lijst.SetFileNaam("");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SetFileNaam: Lege AnsiString");
    }
    // Neither folder exists yet; they have to be there by the time the rights have been checked.
    lijst.SetFileNaam((data_ / "Nieuw/Map/Lijst.bpi").string());
    EXPECT_TRUE(lijst.GetHeeftRechten());
    EXPECT_TRUE(fs::is_directory(data_ / "Nieuw/Map"));
    // The lock file takes the place of the list's extension, so Lijst.bpi is guarded by Lijst.inf
    // in the same folder.
    EXPECT_EQ(lijst.LockBestandsNaam(), (data_ / "Nieuw/Map/Lijst.inf").string());
}

TEST_F(StatusList, NewRunOfTheSameReturnRemovesTheOldRecordAndItsFiles)
{
    TStatusRec oud = Rec("123456789V-21-01", 1);
    TStatusRec ander = Rec("123456789V-21-09", 1);
    ander.Jaar = 2020;                              // another return: stays
    TStatusRec buiten = Rec("../x", 3);              // listed with an unfit name: removed, deletes nothing
    SchrijfAlles(VerzendDir() + "123456789V-21-01.xbrl", "oud");
    SchrijfAlles(VerslagDir() + "123456789V-21-01.pdf", "verslag");
    SchrijfAlles(VerzendDir() + "123456789V-21-09.xbrl", "ander");
    // The name "../x" would lead from the send and report folders to these two files. They have to
    // survive when the record is removed.
    SchrijfAlles(data_ / "Verzenden/x.xbrl", "buiten");
    SchrijfAlles(data_ / "Verzendverslagen/../x.pdf", "buiten");
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        ASSERT_TRUE(lijst.ReadLijst(1, true));
        // The records are added directly, without StatusRecInStatusLijstZetten, so that the
        // capture checked at the end holds only the status of the new run.
        lijst.VoegToe(oud);
        lijst.VoegToe(ander);
        lijst.VoegToe(buiten);
        lijst.SchrijfLijst();
    }

    TStatusRec nieuw = Rec("123456789V-21-02", 2);
    nieuw.GebruikPin = "j";
    ASSERT_TRUE(StatusRecInStatusLijstZetten(nieuw));

    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    ASSERT_TRUE(lijst.ReadLijst(2, true));
    // Of the three old records the earlier run and the unfit name are gone. What stays keeps its
    // place, and the new record comes last.
    ASSERT_EQ(lijst.Count(), 2);
    EXPECT_EQ(lijst.GetRec(0).BerichtID, "123456789V-21-09");
    EXPECT_EQ(lijst.GetRec(1).BerichtID, "123456789V-21-02");
    // The record was placed with GebruikPin "j" and is stored with VerzendMedium "n".
    EXPECT_EQ(lijst.GetRec(1).VerzendMedium, "n");
    EXPECT_FALSE(fs::exists(VerzendDir() + "123456789V-21-01.xbrl"));
    EXPECT_FALSE(fs::exists(VerslagDir() + "123456789V-21-01.pdf"));
    EXPECT_TRUE(fs::exists(VerzendDir() + "123456789V-21-09.xbrl"));
    EXPECT_TRUE(fs::exists(data_ / "Verzenden/x.xbrl"));
    EXPECT_TRUE(fs::exists(data_ / "x.pdf"));
    EXPECT_EQ(koppeling_.gezet, (std::vector<std::pair<std::string, int>>{{"123456789V-21-02", 6000}}));
}

TEST_F(StatusList, SameRunNumberKeepsItsFilesAndOtherTaxKindsSetNoWorkflow)
{
    TStatusRec oud = Rec("123456789V-21-01", 1);
    SchrijfAlles(VerzendDir() + "123456789V-21-01.xbrl", "zelfde run");
    ASSERT_TRUE(StatusRecInStatusLijstZetten(oud));
    // With another tax kind and program code this is a different return: it stands beside the
    // first record and sets no workflow status.
    oud.BelastingMiddel = 2;
    oud.ProgramID = 210;
    ASSERT_TRUE(StatusRecInStatusLijstZetten(oud));
    // This is the first return again with the same run number. Its record is replaced, but the
    // send file has the name the new record uses too, so deleting it would lose the file still to
    // be sent.
    TStatusRec zelfde = Rec("123456789V-21-01", 1);
    ASSERT_TRUE(StatusRecInStatusLijstZetten(zelfde));
    EXPECT_TRUE(fs::exists(VerzendDir() + "123456789V-21-01.xbrl"));
    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    ASSERT_TRUE(lijst.ReadLijst(2, true));
    EXPECT_EQ(lijst.Count(), 2);
    // Three placements give two statuses, as the one with tax kind 2 sets none.
    EXPECT_EQ(koppeling_.gezet.size(), 2u);
}

TEST_F(StatusList, SymlinkOutOfTheSendFolderIsNotDeleted)
{
    SchrijfAlles(thuis_.Root() / "elders.xbrl", "niet van ons");
    fs::create_symlink(thuis_.Root() / "elders.xbrl", VerzendDir() + "123456789V-21-01.xbrl");
    std::string gevonden;
    // The link has the right name and lies in the send folder, but its target lies outside it. The
    // lookup therefore reports nothing and hands out no path that a caller could delete.
    EXPECT_FALSE(ZoekVerzendBestand("123456789V-21-01", gevonden));
    EXPECT_TRUE(gevonden.empty());
}

// A link planted at a file of the storage area that the program writes is never written through: the file it
// points at keeps its bytes. A link at the list or its lock file stops the placement with a message naming it.
TEST_F(StatusList, LinksPlantedAtTheListsFilesAreNotWrittenThrough)
{
    struct Geval {
        const char* naam;
        bool geplaatst;
    };
    const Geval gevallen[] = {
        {"Waiting.inf", false},
        {"Waiting.inf.houder", true},
        {"Waiting.bpi", false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const fs::path doel = thuis_.Root() / "van een ander.txt";
        SchrijfAlles(doel, "tekst die van een ander is");
        const fs::path link = data_ / "Status" / g.naam;
        // An earlier round may have left real files or a link under these names, and
        // create_symlink fails on a name that exists. Removing a link does not touch the file it
        // points at.
        for (const char* naam : {"Waiting.inf", "Waiting.inf.houder", "Waiting.bpi"})
            fs::remove(data_ / "Status" / naam);
        fs::create_symlink(doel, link);
        dialogen_->Wis();
        // Only a link at the holder file leaves the placement possible. The list and its lock file
        // are indispensable, so a link at either of them stops it.
        EXPECT_EQ(g.geplaatst, StatusRecInStatusLijstZetten(Rec("123456789V-21-01", 1)));
        EXPECT_EQ("tekst die van een ander is", LeesAlles(doel));
        if (!g.geplaatst) {
            ASSERT_FALSE(dialogen_->Meldingen().empty());
            EXPECT_NE(std::string::npos, dialogen_->Meldingen()[0].tekst.find(g.naam))
                << dialogen_->Meldingen()[0].tekst;
        }
    }
}

TEST(StatusListNames, SendFileBaseByProgramCode)
{
    TStatusRec rec;
    rec.FiNummer = "12345";
    rec.Runnummer = 7;
    rec.Jaar = 4;
    rec.AanmaakDatum = "13122026";
    rec.BerichtID = "BERICHT-1";
    const std::pair<int, const char*> gevallen[] = {
        {206, "BERICHT-1"},           {8, "BERICHT-1"},           {3, "012345-00007-3"},
        {13, "012345-00007-0"},       {14, "12345B0413122026R07"}, {16, "12345L0413R07"},
        {2, "000012345-07-2"},        {12, "000012345-07-4"},
    };
    // Of these codes, 206 and 8 use the message ID itself; the others build a name from the
    // fields. Code 14 joins the fiscal number 12345, a B, year 4 as 04, the full creation date and
    // run 7 as R07. Codes 3 and 13 pad the number to six digits and the run to five, codes 2 and
    // 12 to nine and two.
    for (const auto& [code, verwacht] : gevallen) {
        rec.ProgramID = code;
        EXPECT_EQ(VerzendBestandsBasis(rec), verwacht) << code;
    }
    // Code 16 takes the fiscal number at its own length: five digits above, nine here, without
    // padding.
    rec.FiNummer = "123456789";
    rec.ProgramID = 16;
    EXPECT_EQ(VerzendBestandsBasis(rec), "123456789L0413R07");
}

TEST(StatusListNames, SameReturn)
{
    TStatusRec a;
    a.FiNummer = "123456789";
    a.ProgramID = 209;
    a.BerichtID = "123456789B01-xx";
    a.Jaar = 2022;
    a.Periode = 40;
    TStatusRec b = a;
    b.BerichtID = "123456789B01-yy";
    EXPECT_TRUE(ZelfdeAangifte(a, b));
    b.BerichtID = "123456789B02-yy";
    EXPECT_FALSE(ZelfdeAangifte(a, b));   // intra-community supplies compare the message ID's start
    // Copying a again restores the equal message ID, so the next checks depend on the sub-number
    // alone.
    b = a;
    b.SubNummer = 3;
    EXPECT_TRUE(ZelfdeAangifte(a, b));    // sub-number 0 of the new record matches any
    a.SubNummer = 2;
    // The first argument is the new record, so the order of the arguments matters: 0 against 3
    // matches above, 2 against 3 does not.
    EXPECT_FALSE(ZelfdeAangifte(a, b));
    b = a;
    b.Periode = 99;
    EXPECT_FALSE(ZelfdeAangifte(a, b));
}

TEST(StatusListNames, StatusIndexTable)
{
    // Indexes 1 to 13 run evenly from 100 to 220 in steps of 10, but 14 and 15 give 155 and 144.
    // The codes therefore cannot be calculated from the index or compared by it.
    const int verwacht[] = {0, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 155, 144};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(StatusIndexTabel(i), verwacht[i]);
    // An index beyond the table gives 0, the same as index 0, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(StatusIndexTabel(16), 0);
}

} // namespace
} // namespace halvorin

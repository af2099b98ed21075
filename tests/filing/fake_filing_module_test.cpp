/*
 * Runs the module program as separate processes on the same status lists that the test opens in
 * its own process. Records are appended and moved under the lists' lock, while client answers go
 * through the .sts file and the UpdateNodig marker, which VerwerkAkkoordStatussen then picks up. A
 * process has to finish before its results are examined, except where holding the lock is itself
 * the subject.
 */
#include "filing/status_files.h"
#include "filing/status_list.h"
#include "foundation/ini_file.h"
#include "status_test_support.h"

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <set>
#include <thread>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

class FakeModule : public testing::StatusStoreTest {
protected:
    // The caller owns the process; the tests hold it in a unique_ptr, whose destructor kills a
    // process that is still running.
    static QProcess* Start(const QStringList& argumenten)
    {
        auto* proces = new QProcess;
        proces->start(QString::fromUtf8(FAKE_FILING_MODULE), argumenten);
        EXPECT_TRUE(proces->waitForStarted(10000));
        return proces;
    }
    static int Run(const QStringList& argumenten)
    {
        std::unique_ptr<QProcess> proces(Start(argumenten));
        EXPECT_TRUE(proces->waitForFinished(60000));
        return proces->exitCode();
    }
    static QString Q(const std::string& tekst) { return QString::fromStdString(tekst); }

    std::vector<TStatusRec> Lijst(const std::string& naam)
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(naam);
        // Writers pass 1 and follow with SchrijfLijst, which frees the lock; this read passes 2
        // and writes nothing back.
        EXPECT_TRUE(lijst.ReadLijst(2, true));
        std::vector<TStatusRec> uit;
        for (int i = 0; i < lijst.Count(); ++i)
            uit.push_back(lijst.GetRec(i));
        return uit;
    }
};

TEST_F(FakeModule, ThreeWritersAppendingAtOnceLoseNoRecord)
{
    // Real short waits here: two module processes and this test compete for the lock.
    InstalleerWachtFunctie([](int, bool) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
    std::unique_ptr<QProcess> a(Start({"voeg-toe", Q(Waiting()), "100", "A"}));
    std::unique_ptr<QProcess> b(Start({"voeg-toe", Q(Waiting()), "100", "B"}));
    for (int i = 1; i <= 100; ++i) {
        TStatusRec rec = Rec("C-" + std::to_string(i), i);
        for (;;) {
            // A fresh list for every attempt. The record may be added and written only after
            // ReadLijst has succeeded: writing from an older reading would drop what the other two
            // appended meanwhile.
            TStatuslijst lijst;
            lijst.SetFileNaam(Waiting());
            if (lijst.ReadLijst(1, true)) {
                lijst.VoegToe(rec);
                lijst.SchrijfLijst();
                break;
            }
        }
    }
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);

    std::set<std::string> ids;
    for (const TStatusRec& rec : Lijst(Waiting()))
        ids.insert(rec.BerichtID);
    EXPECT_EQ(ids.size(), 300u);
    // The set counts an ID once even if it were stored twice; the file size shows that there are
    // exactly 300 records.
    EXPECT_EQ(fs::file_size(Waiting()), 300 * kStatusRecGrootte);
    // Every write raised the counter once and left the lock free.
    const std::string lock = testing::LeesAlles(data_ / "Status/Waiting.inf");
    ASSERT_EQ(lock.size(), 5u);
    EXPECT_EQ(lock[0], '\0');
}

TEST_F(FakeModule, SendingTravelsThroughTheListsAndTheClientAnswers)
{
    const fs::path ander = thuis_.Root() / "module";
    ASSERT_EQ(Run({"opslaggebied", Q(ander.string()), "Solo", "12.7.3"}), 0);
    EXPECT_TRUE(fs::exists(ander / "DLL/ZvmSolo.exe"));
    EXPECT_EQ(TIniFile((ander / "DLL/ZVM.INI").string()).ReadString("ZVM", "ZvmMode", ""), "Solo");
    EXPECT_TRUE(fs::is_directory(ander / "Verzenden/EDIfact"));

    TStatusRec rec = Rec("123456789V-21-01", 1);
    ASSERT_TRUE(StatusRecInStatusLijstZetten(rec));
    SchrijfStsBestand(rec, "");
    const std::string processing = mappen_.ProcessingLijstNaam();
    const std::string sended = mappen_.SendedLijstNaam();
    ASSERT_EQ(Run({"verplaats", Q(Waiting()), Q(processing), "123456789V-21-01", "index", "3"}), 0);
    EXPECT_TRUE(Lijst(Waiting()).empty());
    ASSERT_EQ(Lijst(processing).size(), 1u);
    // The move sets only the raw index; index 3 stands for status 120 in the table.
    EXPECT_EQ(StatusIndexTabel(Lijst(processing)[0].StatusIndex), 120);
    ASSERT_EQ(Run({"verplaats", Q(processing), Q(sended), "123456789V-21-01", "status", "200"}), 0);
    ASSERT_EQ(Lijst(sended).size(), 1u);
    EXPECT_EQ(Lijst(sended)[0].VerzendStatus, 200);
    EXPECT_EQ(Lijst(sended)[0].Naam, rec.Naam);

    // Emptied so that the statuses compared below come from the answers alone.
    koppeling_.gezet.clear();
    ASSERT_EQ(Run({"akkoord", Q(StsBestandNaam(rec.BerichtID)), "2", "Akkoord", "15122026"}), 0);
    VerwerkAkkoordStatussen();
    EXPECT_EQ(koppeling_.gezet, (std::vector<std::pair<std::string, int>>{{"123456789V-21-01", 5100}}));
    EXPECT_FALSE(fs::exists(VerzendDir() + "UpdateNodig"));

    ASSERT_EQ(Run({"geplaatst", Q(StsBestandNaam(rec.BerichtID)), "16122026"}), 0);
    VerwerkAkkoordStatussen();
    // The list was not emptied in between, so exactly 2 entries also show that the client's answer
    // is not set again in the second round.
    ASSERT_EQ(koppeling_.gezet.size(), 2u);
    EXPECT_EQ(koppeling_.gezet[1].second, 6000);
    EXPECT_TRUE(dialogen_->Meldingen().empty());
}

TEST_F(FakeModule, ListHeldByTheModuleIsRefusedUntilReleased)
{
    std::unique_ptr<QProcess> houder(Start({"houd-lock", Q(Waiting()), "1500"}));
    // The holder prints its line only once it has the lock; trying earlier could win the lock and
    // spoil the test.
    ASSERT_TRUE(houder->waitForReadyRead(10000));
    EXPECT_EQ(houder->readLine().trimmed(), "vast");
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(Waiting());
        // This refusal has to come within the 1500 ms for which the holder keeps the lock.
        EXPECT_FALSE(lijst.ReadLijst(1, true));
    }
    ASSERT_TRUE(houder->waitForFinished(10000));
    EXPECT_EQ(houder->exitCode(), 0);
    TStatuslijst lijst;
    lijst.SetFileNaam(Waiting());
    EXPECT_TRUE(lijst.ReadLijst(1, true));
    // Writing releases the lock that the successful read took.
    lijst.SchrijfLijst();
}

} // namespace
} // namespace halvorin

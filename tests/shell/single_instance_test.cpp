// The single-instance guard: its message frame, and real program processes that start side by side.

#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace halvorin {
namespace {

// Gives the Qt application object that sockets, processes and the event loop need. One that
// already exists is reused; otherwise the first call makes one and keeps it until the program
// ends.
QCoreApplication& App()
{
    // QCoreApplication holds on to argc and argv by reference, so they are static and outlive
    // every use of the object.
    static int argc = 1;
    static char naam[] = "tests_shell";
    static char* argv[] = {naam, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

TEST(BerichtFrame, ReadsWholeFramesAndRefusesOversizedOnes)
{
    // Eight bytes of text after a four-byte length, high byte first, make 12 bytes: 00 00 00 08
    // and then "activate".
    const std::string frame = MaakBerichtFrame("activate");
    ASSERT_EQ(12u, frame.size());
    EXPECT_EQ(std::string("\0\0\0\x08", 4), frame.substr(0, 4));

    struct Geval {
        std::string ontvangen;
        bool compleet;
        bool fout;
    };
    // Too few bytes is not an error, only not complete yet: 3 bytes break off inside the length, 7
    // bytes hold the length and 3 of the 8 text bytes. An oversized length is an error at once,
    // even with none of its text received.
    const Geval gevallen[] = {
        {frame, true, false},
        {frame.substr(0, 3), false, false},
        {frame.substr(0, 7), false, false},
        {std::string("\0\0\x10\x01", 4) + "x", false, true},   // 4097 bytes announced
        {std::string("\xFF\xFF\xFF\xFF", 4), false, true},
    };
    for (const Geval& g : gevallen) {
        std::string buffer = g.ontvangen;
        bool fout = false;
        const auto bericht = LeesBerichtFrame(buffer, fout);
        EXPECT_EQ(g.compleet, bericht.has_value());
        EXPECT_EQ(g.fout, fout);
        if (bericht) {
            EXPECT_EQ("activate", *bericht);
        }
    }
    // A text one byte over the limit gives an empty frame instead of a truncated one.
    EXPECT_TRUE(MaakBerichtFrame(std::string(kMaxBerichtLengte + 1, 'x')).empty());
    EXPECT_EQ("Corvane_Devaruv_ADU_Vevizuduv_2022", VeiligeSocketNaam("Corvane Devaruv ADU Vevizuduv 2022"));
    // Each dot and slash becomes an underscore, so the six characters of "../../" give six
    // underscores and the name cannot point outside its directory.
    EXPECT_EQ("______etc_passwd", VeiligeSocketNaam("../../etc/passwd"));
}

class EnkeleInstantieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(runtime_.isValid());
        ::chmod(runtime_.path().toLocal8Bit().constData(), 0700);
        // An unset variable is kept as an empty string, which TearDown takes as the sign to remove
        // it again.
        oud_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        // Guards made inside the test read the environment of this process; the started programs
        // get the same directory through omgeving_. Both must agree, or the two sides would look
        // for different sockets.
        setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
        omgeving_ = QProcessEnvironment::systemEnvironment();
        omgeving_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        // The process id keeps test runs side by side apart. The space makes the socket name
        // differ from the plain name, so SocketPad has to convert it.
        naam_ = "Proef " + std::to_string(::getpid());
    }
    void TearDown() override
    {
        if (oud_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", oud_.c_str(), 1);
    }

    // Starts the probe program with the name and the waiting time as arguments. Destroying a
    // QProcess kills a program that still runs, so the caller keeps the result as long as it needs
    // the program.
    std::unique_ptr<QProcess> Start(int wachttijd = 8000)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(omgeving_);
        p->start(QStringLiteral(PROBE_PATH), {QString::fromStdString(naam_), QString::number(wachttijd)});
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }
    // A wait may end with only part of a line, so the loop goes on until a whole one is there.
    // After 10 seconds it returns what has come, possibly nothing, and the caller's comparison
    // fails.
    static std::string WachtOpRegel(QProcess& p)
    {
        QElapsedTimer klok;
        klok.start();
        while (!p.canReadLine() && klok.elapsed() < 10000)
            p.waitForReadyRead(100);
        return p.readLine().trimmed().toStdString();
    }
    // Works out the path from naam_ at each call, so a test that changes naam_ also changes where
    // its next client connects.
    std::string SocketPad() const
    {
        return runtime_.path().toStdString() + "/halvorin/" + VeiligeSocketNaam(naam_);
    }

    QTemporaryDir runtime_;
    std::string oud_;
    QProcessEnvironment omgeving_;
    std::string naam_;
};

TEST_F(EnkeleInstantieTest, SecondStartEndsWithZeroAndRaisesTheFirst)
{
    auto eerste = Start();
    // Only after this line is the first program known to hold the name; starting the second
    // earlier would leave open which of them wins.
    ASSERT_EQ("eerste", WachtOpRegel(*eerste));
    struct stat st {};
    ASSERT_EQ(0, ::stat((runtime_.path().toStdString() + "/halvorin").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);

    auto tweede = Start();
    ASSERT_TRUE(tweede->waitForFinished(10000));
    EXPECT_EQ(QProcess::NormalExit, tweede->exitStatus());
    EXPECT_EQ(0, tweede->exitCode());
    EXPECT_EQ("tweede", tweede->readLine().trimmed().toStdString());

    EXPECT_EQ("geactiveerd", WachtOpRegel(*eerste));
    ASSERT_TRUE(eerste->waitForFinished(10000));
    // Exit code 3 follows an activation; the stale-socket test, where no second program comes,
    // expects 4.
    EXPECT_EQ(3, eerste->exitCode());
}

TEST_F(EnkeleInstantieTest, StaleSocketDoesNotBlockAStart)
{
    // A socket file of a copy that crashed: bound, never listening.
    std::filesystem::create_directories(runtime_.path().toStdString() + "/halvorin");
    ::chmod((runtime_.path().toStdString() + "/halvorin").c_str(), 0700);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adres {};
    adres.sun_family = AF_UNIX;
    const std::string pad = SocketPad();
    std::snprintf(adres.sun_path, sizeof adres.sun_path, "%s", pad.c_str());
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres));
    ::close(fd);
    // Closing a bound Unix socket leaves its file in place, which is exactly the leftover the next
    // start must get past.
    ASSERT_TRUE(std::filesystem::exists(pad));

    auto p = Start(500);
    EXPECT_EQ("eerste", WachtOpRegel(*p));
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(4, p->exitCode());
}

TEST_F(EnkeleInstantieTest, TwoSimultaneousStartsLeaveOneRunning)
{
    // There is no wait between the starts, so either program may win. The test therefore counts
    // the outcomes instead of naming the winner.
    auto a = Start();
    auto b = Start();
    std::vector<std::string> regels;
    int nullen = 0;
    int geactiveerd = 0;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(15000));
        const QString uit = QString::fromLocal8Bit(p->readAllStandardOutput());
        if (uit.contains(QStringLiteral("tweede")) && p->exitCode() == 0)
            ++nullen;
        if (uit.contains(QStringLiteral("eerste")) && uit.contains(QStringLiteral("geactiveerd")))
            ++geactiveerd;
    }
    EXPECT_EQ(1, nullen);
    EXPECT_EQ(1, geactiveerd);
}

TEST_F(EnkeleInstantieTest, AnotherUsersClientAndBadFramesAreDropped)
{
    // The first copy expects a user id that this process does not have: its request counts as another user's.
    TEnkeleInstantie guard(::geteuid() + 1);
    ASSERT_TRUE(guard.ControleerEnkeleInstantie(naam_));
    ASSERT_TRUE(guard.Luistert());
    int activeringen = 0;
    guard.ZetOpActiveer([&] { ++activeringen; });

    // The guard lives in this same thread and can only accept and read while events are processed.
    // The 300 ms loop gives it that time before the socket goes out of scope and closes.
    const auto stuur = [&](const std::string& bytes) {
        QLocalSocket s;
        s.connectToServer(QString::fromStdString(SocketPad()));
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(bytes.data(), static_cast<qint64>(bytes.size()));
        s.waitForBytesWritten(1000);
        QElapsedTimer klok;
        klok.start();
        while (klok.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The frame itself is correct, so the refusal can only come from the user id.
    stuur(MaakBerichtFrame(kActiveerBericht));
    EXPECT_EQ(0, activeringen);
    EXPECT_EQ(1, guard.Geweigerd());

    // The right user, but anything but the one request is dropped.
    TEnkeleInstantie eigen;
    // The first guard still holds the old name. The new one gives the second guard its own socket,
    // and stuur follows because it asks SocketPad again at each call.
    naam_ += " eigen";
    ASSERT_TRUE(eigen.ControleerEnkeleInstantie(naam_));
    eigen.ZetOpActiveer([&] { ++activeringen; });
    stuur(MaakBerichtFrame("open /etc/passwd"));
    stuur(std::string("\x7F\xFF\xFF\xFF", 4));
    // A valid request with bytes behind it is refused as a whole; the guard does not act on the
    // good part.
    stuur(MaakBerichtFrame(kActiveerBericht) + "extra");
    EXPECT_EQ(0, activeringen);
    EXPECT_EQ(3, eigen.Geweigerd());
    stuur(MaakBerichtFrame(kActiveerBericht));
    EXPECT_EQ(1, activeringen);
}

TEST_F(EnkeleInstantieTest, PeersThatNeverFinishTheirMessageAreDropped)
{
    TEnkeleInstantie guard;
    ASSERT_TRUE(guard.ControleerEnkeleInstantie(naam_));
    int activeringen = 0;
    guard.ZetOpActiveer([&] { ++activeringen; });

    // Half a frame, only a part of the length, or nothing at all; the connections stay open from this side.
    const std::string half = MaakBerichtFrame(kActiveerBericht).substr(0, 7);
    // The pieces are 7 bytes (the length and 3 bytes of text), 2 bytes of the length, and nothing.
    // With i % 3 each goes to ten of the 30 peers.
    const std::string gedeelten[] = {half, half.substr(0, 2), std::string()};
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (int i = 0; i < 30; ++i) {
        auto s = std::make_unique<QLocalSocket>();
        s->connectToServer(QString::fromStdString(SocketPad()));
        ASSERT_TRUE(s->waitForConnected(2000));
        const std::string& deel = gedeelten[i % 3];
        s->write(deel.data(), static_cast<qint64>(deel.size()));
        s->flush();
        // Keeping the sockets in the vector holds the connections open; a socket destroyed here
        // would hang up by itself and prove nothing about the guard.
        peers.push_back(std::move(s));
    }
    // This side never disconnects, so a peer becomes unconnected only when the guard ends the
    // connection.
    const auto alleWeg = [&] {
        for (const auto& s : peers)
            if (s->state() != QLocalSocket::UnconnectedState)
                return false;
        return true;
    };
    QElapsedTimer klok;
    klok.start();
    // Processing events drives both the guard and the peers; the 30 seconds only keep a failing
    // test from hanging.
    while (!alleWeg() && klok.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(alleWeg());
    EXPECT_EQ(30, guard.Geweigerd());
    EXPECT_EQ(0, activeringen);

    // A whole request still comes through.
    QLocalSocket s;
    // A fresh connection after the 30 refusals shows that the guard still accepts clients.
    s.connectToServer(QString::fromStdString(SocketPad()));
    ASSERT_TRUE(s.waitForConnected(2000));
    const std::string frame = MaakBerichtFrame(kActiveerBericht);
    s.write(frame.data(), static_cast<qint64>(frame.size()));
    s.flush();
    klok.restart();
    while (activeringen == 0 && klok.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(1, activeringen);
}

} // namespace
} // namespace halvorin

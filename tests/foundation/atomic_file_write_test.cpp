// The atomic file write: read-only targets, temporary files that interrupted saves left, and the flush of
// the folder after the rename.

#include "foundation/atomic_file_write.h"

#include "file_contents.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::mutex& SyncSlot()
{
    static std::mutex slot;
    return slot;
}

// The paths that fsync was called on, in order (kept while a test listens).
std::vector<std::string>* gesynct = nullptr;

} // namespace

// The path of the descriptor, noted with the kind of flush while a test listens.
void Noteer(int fd, const char* soort)
{
    std::lock_guard<std::mutex> slot(SyncSlot());
    if (gesynct) {
        char doel[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), doel, sizeof doel - 1);
        gesynct->push_back(soort + (n > 0 ? std::string(doel, static_cast<std::size_t>(n)) : std::string()));
    }
}

// Every fsync and fdatasync of this test program passes through here, so a test can see what was flushed.
extern "C" int fsync(int fd)
{
    Noteer(fd, "");
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    Noteer(fd, "data:");
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

using namespace halvorin;
using namespace halvorin::testhulp;

namespace {

class AtomicFileWrite : public ::testing::Test {
protected:
    std::filesystem::path Pad(const std::string& naam) const
    {
        return std::filesystem::path(map_.path().toStdString()) / naam;
    }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> namen;
        for (const auto& item : std::filesystem::directory_iterator(map_.path().toStdString()))
            namen.push_back(item.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    static std::string Host()
    {
        char naam[256] = {};
        ::gethostname(naam, sizeof naam - 1);
        std::string tekst(naam, ::strnlen(naam, 32));
        for (char& c : tekst)
            if (c == '.' || c == '/') c = '_';
        return tekst;
    }

    QTemporaryDir map_;
};

} // namespace

TEST_F(AtomicFileWrite, AReadOnlyFileIsNotReplaced)
{
    const auto pad = Pad("aangifte.x21");
    Schrijf(pad, "oud");
    ASSERT_EQ(0, ::chmod(pad.c_str(), 0444));
    std::string fout;
    EXPECT_FALSE(SchrijfBestandAtomisch(pad, "nieuw", &fout));
    EXPECT_EQ("Permission denied", fout);
    EXPECT_EQ("oud", Lees(pad));
    EXPECT_EQ(std::vector<std::string>{"aangifte.x21"}, Namen());

    // A writable file keeps its mode.
    ASSERT_EQ(0, ::chmod(pad.c_str(), 0640));
    EXPECT_TRUE(SchrijfBestandAtomisch(pad, "nieuw", &fout));
    EXPECT_EQ("nieuw", Lees(pad));
    struct stat st {};
    ASSERT_EQ(0, ::stat(pad.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777u);
}

TEST_F(AtomicFileWrite, TemporaryFilesOfInterruptedSavesAreRemoved)
{
    // A process that has ended: its pid names the temporary file it left.
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(0);
    ASSERT_GT(kind, 0);
    ::waitpid(kind, nullptr, 0);

    const std::string host = Host();
    const std::string dood = ".aangifte.x21." + host + "." + std::to_string(kind) + ".12345.tmp";
    const std::string levend = ".aangifte.x21." + host + "." + std::to_string(::getppid()) + ".6789.tmp";
    const std::string eigen = ".aangifte.x21." + host + "." + std::to_string(::getpid()) + ".1.tmp";
    const std::string andereMachine = ".aangifte.x21.werkplek_2." + std::to_string(kind) + ".12345.tmp";
    const std::string anderBestand = ".ander.x21." + host + "." + std::to_string(kind) + ".12345.tmp";
    for (const std::string& naam : {dood, levend, eigen, andereMachine, anderBestand})
        Schrijf(Pad(naam), std::string(1000, 'x'));

    ASSERT_TRUE(SchrijfBestandAtomisch(Pad("aangifte.x21"), "inhoud"));

    std::vector<std::string> verwacht{levend, eigen, andereMachine, anderBestand, "aangifte.x21"};
    std::sort(verwacht.begin(), verwacht.end());
    EXPECT_EQ(verwacht, Namen());
    EXPECT_EQ("inhoud", Lees(Pad("aangifte.x21")));
}

TEST_F(AtomicFileWrite, TheFolderIsFlushedAfterTheFile)
{
    // A new file needs only its data flushed; one that replaces a file took over its permission bits, so its
    // inode is flushed too. The folder follows, unless the caller flushes it himself.
    const std::string map = std::filesystem::canonical(map_.path().toStdString()).string();
    struct Geval {
        const char* naam;
        bool bestaat;
        TMapFlush flush;
        std::vector<std::string> verwacht;   // the kind of each flush and whether it is the folder
    };
    const Geval gevallen[] = {
        {"nieuw", false, mfDirect, {"data:", "map"}},
        {"vervangen", true, mfDirect, {"", "map"}},
        {"map door aanroeper", false, mfDoorAanroeper, {"data:"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto pad = Pad(std::string("pakket.") + g.naam);
        if (g.bestaat)
            Schrijf(pad, "oud");
        std::vector<std::string> paden;
        {
            std::lock_guard<std::mutex> slot(SyncSlot());
            gesynct = &paden;
        }
        const bool gelukt = SchrijfBestandAtomisch(pad, "inhoud", nullptr, g.flush);
        {
            std::lock_guard<std::mutex> slot(SyncSlot());
            gesynct = nullptr;
        }
        ASSERT_TRUE(gelukt);
        ASSERT_EQ(g.verwacht.size(), paden.size());
        EXPECT_EQ(0u, paden[0].rfind(g.verwacht[0] + map + "/.pakket." + g.naam + ".", 0)) << paden[0];
        if (g.verwacht.size() > 1) {
            EXPECT_EQ(map, paden[1]);
        }
        EXPECT_EQ("inhoud", Lees(pad));
    }
}

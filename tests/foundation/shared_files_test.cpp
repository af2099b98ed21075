// The rights of a file or folder that colleagues share: taken from what it belongs to (the database file, the
// folder it is made in), never from the umask, and never more for others than the folder's own bits allow.

#include "foundation/atomic_file_write.h"
#include "foundation/shared_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

struct TRechtenGeval {
    const char* naam;
    mode_t bron;
    bool map;
    bool groep;
    mode_t bestand;
};

constexpr TRechtenGeval kGevallen[] = {
    {"the office's folder 2770", 02770, true, true, 0660},
    {"a folder the world reads 0755", 0755, true, true, 0644},
    {"a private folder 0700", 0700, true, true, 0600},
    {"a folder everybody writes (/tmp) 1777", 01777, true, true, 0664},
    {"a folder whose group the account may not give", 02770, true, false, 0600},
    {"the database 0660", 0660, false, true, 0660},
    {"a read-only database 0444 keeps its side files read-only", 0444, false, true, 0444},
    {"a database 0666 outside its group", 0666, false, false, 0666},
};

TEST(GedeeldeRechten, AFileGetsTheReadAndWriteBitsOfWhatItBelongsTo)
{
    for (const TRechtenGeval& g : kGevallen) {
        SCOPED_TRACE(g.naam);
        struct stat bron {};
        bron.st_mode = g.bron | (g.map ? S_IFDIR : S_IFREG);
        EXPECT_EQ(g.bestand, GedeeldeRechten(bron, g.groep));
    }
}

// Under umask 077 and 022: a folder made in the shared folder, and a file saved there, carry the folder's group
// bits and set-group-ID bit; a file saved with the program's own rights keeps the umask's.
TEST(GedeeldeRechten, FoldersAndSavesInASharedFolderIgnoreTheUmask)
{
    for (const mode_t masker : {mode_t{077}, mode_t{022}}) {
        SCOPED_TRACE(masker);
        QTemporaryDir tijdelijk;
        ASSERT_TRUE(tijdelijk.isValid());
        const fs::path kantoor = fs::path(tijdelijk.path().toStdString()) / "kantoor";
        fs::create_directory(kantoor);
        ASSERT_EQ(0, ::chmod(kantoor.c_str(), 02770));
        const mode_t vorig = ::umask(masker);
        const int fout = MaakGedeeldeMap(kantoor / "Verzenden/EDIfact/");
        const bool gedeeld = SchrijfBestandAtomisch(kantoor / "Verzenden/EDIfact/a.xbrl", "x", nullptr, mfDirect,
                                                    brVanMap);
        const bool eigen = SchrijfBestandAtomisch(kantoor / "eigen.txt", "x");
        ::umask(vorig);
        ASSERT_EQ(0, fout);
        ASSERT_TRUE(gedeeld);
        ASSERT_TRUE(eigen);
        struct stat st {};
        for (const char* map : {"Verzenden", "Verzenden/EDIfact"}) {
            ASSERT_EQ(0, ::stat((kantoor / map).c_str(), &st));
            EXPECT_EQ(02770u, st.st_mode & 07777u) << map;
        }
        ASSERT_EQ(0, ::stat((kantoor / "Verzenden/EDIfact/a.xbrl").c_str(), &st));
        EXPECT_EQ(0660u, st.st_mode & 07777u);
        ASSERT_EQ(0, ::stat((kantoor / "eigen.txt").c_str(), &st));
        EXPECT_EQ(0666u & ~masker, st.st_mode & 07777u);
        // A file of this account that lost the group's bits gets them again.
        ASSERT_EQ(0, ::chmod((kantoor / "Verzenden/EDIfact/a.xbrl").c_str(), 0600));
        EXPECT_TRUE(HerstelGedeeldeBestanden(kantoor / "Verzenden/EDIfact").empty());
        ASSERT_EQ(0, ::stat((kantoor / "Verzenden/EDIfact/a.xbrl").c_str(), &st));
        EXPECT_EQ(0660u, st.st_mode & 07777u);
    }
}

} // namespace
} // namespace halvorin

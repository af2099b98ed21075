// The embedded database made read-only (chmod 0444) between two starts, as a user who is not the super-user has
// it: opening a return says so once, in Dutch, and closing the program says nothing; once the database may be
// written again (chmod 0600) the program opens and saves returns as before, although the files that the read-only
// start left beside the database were made read-only with it. The test's own process is kept to the permission
// bits also when it runs as the super-user (TOnbeschrijfbaar).

#include "program_start.h"

#include "common/unwritable_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class AlleenLezen : public TProgrammaStart<> {
protected:
    AlleenLezen() : TProgrammaStart({.actief = true}) {}

    // "Bestand > Openen" of the return by its name, whatever comes of it.
    void OpenAnker() { EXPECT_TRUE(Voer("axOpenen", {ZoekOpNaam(QStringLiteral("Anker 2021"))})); }
    std::string Meldingen() const { return ::testing::PrintToString(gebruiker_.meldingen); }
};

TEST_F(AlleenLezen, AReadOnlyDatabaseIsSaidOnceAtTheOpenAndWorksAgainOnceItMayBeWritten)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_S, Qt::ControlModifier, {}));
    const fs::path database = hoofd_->GetDataModule().ConStrInfo().DataSource;
    SluitHoofd();
    // The database as copied in from elsewhere: without the marks file of the programs that used it.
    fs::remove(database.string() + "-sessies");

    {
        TOnbeschrijfbaar alleenLezen(database);
        ASSERT_TRUE(alleenLezen.Gelukt());
        gebruiker_.meldingen.clear();
        Start(false);
        EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
        OpenAnker();
        EXPECT_FALSE(hoofd_->DocumentOpen());
        // One message, the open's own: the error table that cannot be written either says nothing of its own.
        ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
        EXPECT_EQ(0u, gebruiker_.meldingen[0].find("Het openen van de aangifte is niet gelukt.\r\nDe database kan op "
                                                   "dit moment alleen worden gelezen."))
            << Meldingen();
        // The engine's own (English) words stay in the log.
        EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("readonly")) << Meldingen();
        gebruiker_.meldingen.clear();
        SluitHoofd();
        EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat((database.string() + "-shm").c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 0222) << "the read-only start left the engine's index read-only";

    // chmod 0600 again (the mode TOnbeschrijfbaar put back); the process still kept to the permission bits.
    const fs::path ander = Thuis() / "ander";
    std::ofstream(ander) << "x";
    TOnbeschrijfbaar zonderVoorrecht(ander);
    ASSERT_TRUE(zonderVoorrecht.Gelukt());
    gebruiker_.meldingen.clear();
    Start(false);
    OpenAnker();
    EXPECT_TRUE(hoofd_->DocumentOpen()) << Meldingen();
    WijzigEnSlaOp("2000");
    EXPECT_FALSE(Gewijzigd) << Meldingen();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    SluitHoofd();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
}

} // namespace
} // namespace halvorin::testing

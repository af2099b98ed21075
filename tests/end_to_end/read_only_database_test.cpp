// The embedded database made read-only (chmod 0444) between two starts, as a user who is not the super-user has
// it: opening a return says so once, in Dutch, and closing the program says nothing; once the database may be
// written again (chmod 0600) the program opens and saves returns as before, although the files that the read-only
// start left beside the database were made read-only with it. The test's own process is kept to the permission
// bits also when it runs as the super-user (TOnbeschrijfbaar).

#include "program_start.h"

#include "admin/ui/company_chooser_dialog.h"
#include "common/unwritable_path.h"
#include "platform/ado/ado_connection.h"

#include <QCheckBox>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class AlleenLezen : public TProgrammaStart<> {
protected:
    AlleenLezen() : TProgrammaStart({.actief = true}) {}

    // "Bestand > Openen" of the return by its name, whatever comes of it.
    void OpenAnker() { EXPECT_TRUE(Voer("axOpenen", {ZoekOpNaam(QStringLiteral("Anker 2021"))})); }
    std::string Meldingen() const { return ::testing::PrintToString(gebruiker_.meldingen); }
    // While the test runs on: the process keeps to the permission bits as any user's does (also as root; a
    // read-only file of its own keeps it so). The file made writable again has its mode back (chmod 0600).
    void HoudAanDeRechten()
    {
        const fs::path ander = Thuis() / "ander";
        std::ofstream(ander) << "x";
        zonderVoorrecht_.emplace(ander);
        ASSERT_TRUE(zonderVoorrecht_->Gelukt());
        gebruiker_.meldingen.clear();
    }
    std::optional<TOnbeschrijfbaar> zonderVoorrecht_;

    // "Bestand > Openen" refused with one message, the one of a database that can only be read; the engine's
    // own (English) words stay in the log.
    void OpenGeweigerd()
    {
        OpenAnker();
        EXPECT_FALSE(hoofd_->DocumentOpen());
        ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
        EXPECT_EQ(0u, gebruiker_.meldingen[0].find("Het openen van de aangifte is niet gelukt.\r\nDe database kan op "
                                                   "dit moment alleen worden gelezen."))
            << Meldingen();
        EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("readonly")) << Meldingen();
    }

    // The program started, a new return made and saved with Ctrl+S, and closed: the database file, the return
    // and its user (all empty after a failure).
    struct TOpgeslagen {
        std::string database;
        int id = 0;
        std::int64_t gebruiker = 0;
    };
    TOpgeslagen SlaNieuweAangifteOp()
    {
        TOpgeslagen uit;
        Start();
        NieuweAangifte();
        if (HasFatalFailure())
            return uit;
        EXPECT_TRUE(ToetsInHoofd(Qt::Key_S, Qt::ControlModifier, {}));
        uit.database = hoofd_->GetDataModule().ConStrInfo().DataSource;
        uit.id = hoofd_->DocumentID();
        uit.gebruiker = hoofd_->GetDataModule().HuidigeGebruiker.ID;
        SluitHoofd();
        return uit;
    }
};

TEST_F(AlleenLezen, AReadOnlyDatabaseIsSaidOnceAtTheOpenAndWorksAgainOnceItMayBeWritten)
{
    const fs::path database = SlaNieuweAangifteOp().database;
    ASSERT_FALSE(database.empty());
    // The database as copied in from elsewhere: without the marks file of the programs that used it.
    fs::remove(database.string() + "-sessies");

    {
        TOnbeschrijfbaar alleenLezen(database);
        ASSERT_TRUE(alleenLezen.Gelukt());
        gebruiker_.meldingen.clear();
        Start(false);
        EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
        // One message, the open's own: the error table that cannot be written either says nothing of its own.
        OpenGeweigerd();
        if (HasFatalFailure())
            return;
        gebruiker_.meldingen.clear();
        SluitHoofd();
        EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat((database.string() + "-shm").c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 0222) << "the read-only start left the engine's index read-only";

    HoudAanDeRechten();
    if (HasFatalFailure())
        return;
    Start(false);
    OpenAnker();
    EXPECT_TRUE(hoofd_->DocumentOpen()) << Meldingen();
    WijzigEnSlaOp("2000");
    EXPECT_FALSE(Gewijzigd) << Meldingen();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    SluitHoofd();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
}

// The program started while the embedded database could not be written, and the database made writable again
// while it runs: the open of a return that was refused ("alleen worden gelezen") is not refused again for the
// old state. The return opens with its lock, its saves are stored (also while the file and its folder are made
// read-only again, through the files the connection has open), and closing it frees the lock: what the file holds
// after the program closed says so.
TEST_F(AlleenLezen, TheRunningProgramWritesOnceTheDatabaseMayBeWrittenAgain)
{
    const auto [database, id, gebruiker] = SlaNieuweAangifteOp();
    ASSERT_NE(0, id);
    // The return as the file holds it, with its lock: read on a connection of the test's own.
    const auto opgeslagen = [&] {
        ado::ConnectParams p;
        p.databaseFile = database;
        auto c = ado::OpenConnection(p);
        const ado::QueryResult r =
            c->Query("SELECT Blobtabel, BlobID, COALESCE(LockGebruikerID, 0) FROM HlvDocumenten WHERE ID = ?",
                     {ado::Value(id)});
        const std::string blob = c->Query("SELECT Blob FROM " + r.rows.at(0).at(0).AsText() + " WHERE ID = ?",
                                          {r.rows.at(0).at(1)})
                                     .rows.at(0).at(0).AsBytes();
        return std::make_pair(blob, r.rows.at(0).at(2).AsInteger());
    };
    const std::string voor = opgeslagen().first;

    std::optional<TOnbeschrijfbaar> alleenLezen(std::in_place, database);
    ASSERT_TRUE(alleenLezen->Gelukt());
    gebruiker_.meldingen.clear();
    Start(false);
    OpenGeweigerd();
    if (HasFatalFailure())
        return;

    // Writable again while the program runs.
    alleenLezen.reset();
    HoudAanDeRechten();
    if (HasFatalFailure())
        return;
    OpenAnker();
    ASSERT_TRUE(hoofd_->DocumentOpen()) << Meldingen();
    EXPECT_EQ(gebruiker, Int("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
    WijzigEnSlaOp("2000");
    EXPECT_FALSE(Gewijzigd) << Meldingen();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    const std::string eerste = opgeslagen().first;
    EXPECT_NE(voor, eerste);
    // The database and its folder made read-only while the return is open: the connection writes on through
    // the files it has open, and the save is stored as before (nothing makes the connection anew meanwhile).
    {
        TOnbeschrijfbaar bestand(database);
        TOnbeschrijfbaar map(fs::path(database).parent_path());
        ASSERT_TRUE(bestand.Gelukt() && map.Gelukt());
        WijzigEnSlaOp("3000");
        EXPECT_FALSE(Gewijzigd) << Meldingen();
        EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    }
    SluitHoofd();
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    const auto [na, lock] = opgeslagen();
    EXPECT_NE(eerste, na);
    EXPECT_EQ(0, lock);
}

// Ctrl+N on a database that could not be written when the program started, for a new company and for one that is
// there already: the one message says in Dutch that the database can only be read, before the wizard (which does
// not come, so none of the acts that would walk it runs), with no engine words; nothing is added to the database.
// Once the database may be written again, the running program makes a new return as before.
TEST_F(AlleenLezen, CtrlNOnAReadOnlyDatabaseSaysSoInDutchAndOpensNoWizard)
{
    const std::string database = SlaNieuweAangifteOp().database;
    ASSERT_FALSE(database.empty());

    struct Geval {
        const char* naam;
        std::vector<TDaad> daden; // the wizard walked to its end for this kind of company, were it to come
    };
    // The company there already has its return of the whole year: this one is its extra return.
    const auto extraAangifte = [](const QString& naam) {
        return OpNaamPagina([naam](TdlgNieuwDb& w) {
            QTest::mouseClick(w.kgNaamAangifte, Qt::LeftButton);
            QTest::keyClick(w.kgNaamAangifte, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.kgNaamAangifte, naam);
            Klik(w.cbxLangBoekjaar);
            Klik(w.bbVoltooien);
        });
    };
    std::vector<Geval> gevallen;
    gevallen.push_back({"a new company",
                        NieuweAangifteDaden(QStringLiteral("Bakkerij De Korenschoof B.V."),
                                            QStringLiteral("823456791"), QStringLiteral("Korenschoof 2021"))});
    gevallen.push_back({"the company already there",
                        {Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                             Klik(w.rbBestaand);
                             Klik(w.bbVolgende);
                         }),
                         Bij<TdlgKiesBedrijfs>([](TdlgKiesBedrijfs& d) { Klik(d.bbOk); }),
                         extraAangifte(QStringLiteral("Anker extra 2021"))}});

    std::optional<TOnbeschrijfbaar> alleenLezen(std::in_place, database);
    ASSERT_TRUE(alleenLezen->Gelukt());
    gebruiker_.meldingen.clear();
    Start(false);
    const std::int64_t klanten = Int("SELECT COUNT(*) FROM HlvKlanten");
    const std::int64_t documenten = Int("SELECT COUNT(*) FROM HlvDocumenten");
    for (Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        gebruiker_.meldingen.clear();
        EXPECT_FALSE(ToetsInHoofd(Qt::Key_N, Qt::ControlModifier, std::move(g.daden))) << "the wizard came";
        EXPECT_FALSE(hoofd_->DocumentOpen());
        ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
        EXPECT_EQ("Het maken van een nieuwe aangifte is niet gelukt.\r\nDe database kan op dit moment alleen worden "
                  "gelezen.\r\nControleer of u het databasebestand mag schrijven, of vraag de beheerder om hulp.",
                  gebruiker_.meldingen[0]);
        for (const std::string& melding : gebruiker_.meldingen)
            for (const char* vreemd : {"readonly", "attempt to write", "Fout bij", "Fout in"})
                EXPECT_EQ(std::string::npos, melding.find(vreemd)) << melding;
        EXPECT_EQ(klanten, Int("SELECT COUNT(*) FROM HlvKlanten"));
        EXPECT_EQ(documenten, Int("SELECT COUNT(*) FROM HlvDocumenten"));
    }

    // Writable again while the program runs.
    alleenLezen.reset();
    HoudAanDeRechten();
    if (HasFatalFailure())
        return;
    NieuweAangifte(QStringLiteral("Bakkerij De Korenschoof B.V."), QStringLiteral("823456791"),
                   QStringLiteral("Korenschoof 2021"));
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_EQ(klanten + 1, Int("SELECT COUNT(*) FROM HlvKlanten"));
}

} // namespace
} // namespace halvorin::testing

// The link with the migration tool: the parameter by a table, and a driver that speaks to the link's socket
// the way the tool does (ready, build, progress during the build, cancel, hide, end) on both engines, with the
// real migration file behind the build.

#include "database/office_database_fixture.h"
#include "database/text_scrambler.h"
#include "online/migration_driver.h"
#include "online/migration_link.h"
#include "online/migration_manager.h"
#include "online/migration_package.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>
#include <unistd.h>

namespace halvorin::testing {
namespace {

const std::string kSig = kMigratieSignatuur;

TEST(MigratieParameter, FieldsChecksAndRefusals)
{
    struct Geval {
        std::string parameter;
        bool geldig;
        std::string fout;
        std::string zip;
    };
    const std::string kleineSig = "{5d2c8e71-3a4f-4b96-9e1d-7c0a2f8b6e43}";
    const Geval gevallen[] = {
        {kSig + ";002;/mig/partij~1.zip;a;b;", true, "", "/mig/partij 1.zip"},
        {kSig + ";001; /mig/p.zip ;a;b;gebruiker;", true, "", "/mig/p.zip"},
        {kSig + ";002;/mig/p.zip;a;b", false, "", ""},  // the last field has no ";": four fields
        {kSig + ";003;/mig/p.zip;a;b;", false, "MigrationVersion verwacht is 002 in plaats van 003", ""},
        {kSig + ";002 ;/mig/p.zip;a;b;", false, "MigrationVersion verwacht is 002 in plaats van 002 ", ""},
        {kleineSig + ";002;/mig/p.zip;a;b;", false,
         "SignatureGuid verwacht is " + kSig + " in plaats van " + kleineSig, ""},
    };
    for (const Geval& g : gevallen) {
        const TMigratieParameter p = ParseerMigratieParameter(g.parameter);
        EXPECT_EQ(g.geldig, p.Valid) << g.parameter;
        EXPECT_EQ(g.fout, p.ErrorText) << g.parameter;
        EXPECT_EQ(g.zip, p.ZipFile) << g.parameter;
        EXPECT_TRUE(BegintMetMigratieSignatuur(g.parameter)) << g.parameter;
    }
    const TMigratieParameter p = ParseerMigratieParameter(kSig + ";002;z;vier;vijf; jan ;geheim;rest");
    EXPECT_EQ("vier", p.Param4);
    EXPECT_EQ("vijf", p.Param5);
    EXPECT_EQ("jan", p.UserName);
    EXPECT_EQ("geheim", p.Password);
    EXPECT_FALSE(BegintMetMigratieSignatuur("/home/jan/aangifte.v22a"));
    EXPECT_EQ(kSig + ";002;\r\nz;", MigratieParameterUitArgumenten({" " + kSig + ";002;", "z; "}));
}

// Runs the driver on its own thread while this (the GUI) thread handles events.
template <typename F>
void MetDriver(F driver)
{
    auto klaar = std::async(std::launch::async, driver);
    while (klaar.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    klaar.get();
}

class MigratieLink : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        map_ = dir_.path().toStdString() + "/";
        for (int id : {4711, 12})
            Sql("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam) VALUES (?, 1, 'Kelvra2022', 'd')",
                {id});
        omgeving_.Programma = "Kelvra 2022";
        omgeving_.Versie = "1.0.2";
        omgeving_.Slave = true;
        omgeving_.ZipWachtwoordInstelling = [] { return VersleutelTekst("geheim-pakket"); };
        omgeving_.MaakSaasXML = [this](const std::string& docID, const std::string& map, std::string&,
                                       const std::string& naam) {
            // The second return waits until the tool has seen the progress move, so the answer to the
            // progress query came while the build was running.
            if (docID == "12")
                for (int i = 0; i < 6000 && !voortgangGezien_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ofstream(map + naam + ".SaaS.xml") << "<a/>";
            return true;
        };
        acties_.Bouw = [this](const std::string& zip, const std::string& ids, std::string& fout,
                              std::atomic<std::uint16_t>& voortgang, std::atomic<bool>& annuleren) {
            return MaakMigratieBestand(omgeving_, zip, ids, fout, voortgang, annuleren);
        };
        acties_.ToonFout = [this](const std::string& m) { getoond_.push_back(m); };
        acties_.Verberg = [this] { ++verborgen_; };
        acties_.Beeindig = [this] { ++beeindigd_; };
        acties_.WachtMs = 5;
    }

    TMigratieParameter Parameter() { return ParseerMigratieParameter(kSig + ";002;" + map_ + "partij~1.zip;a;b;"); }

    QTemporaryDir dir_;
    std::string map_;
    TMigratieOmgeving omgeving_;
    TMigratieActies acties_;
    std::atomic<bool> voortgangGezien_{false};
    std::vector<std::string> getoond_;
    int verborgen_ = 0;
    int beeindigd_ = 0;
};

TEST_P(MigratieLink, DriverBuildsTheFileWhileProgressIsAnsweredThenCancelsAndEnds)
{
    TMigrationSlaveLink link(Parameter(), acties_);
    ASSERT_TRUE(link.Luister(map_));
    const std::string pad = link.SocketPad();
    EXPECT_EQ(map_ + TMigrationSlaveLink::SocketNaam(::getpid()), pad);

    std::vector<std::optional<std::int32_t>> antwoorden;
    MetDriver([&] {
        antwoorden.push_back(MigratieCommando(pad, kMigratieKlaar));
        link.ZetKlaar();
        antwoorden.push_back(MigratieCommando(pad, kMigratieKlaar));
        auto bouw = std::async(std::launch::async, [&] { return MigratieCommando(pad, kMigratieBouw, "4711\r\n12\r\n"); });
        std::optional<std::int32_t> positie;
        // The build runs on; under load it may take a while before it reports its first position.
        const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (positie != 1 && std::chrono::steady_clock::now() < tot)
            positie = MigratieCommando(pad, kMigratieVoortgang);
        antwoorden.push_back(positie);
        voortgangGezien_ = true;
        antwoorden.push_back(bouw.get());
        antwoorden.push_back(MigratieCommando(pad, kMigratieVoortgang));
        antwoorden.push_back(MigratieCommando(pad, 999));
        antwoorden.push_back(MigratieCommando(pad, kMigratieAnnuleer));
        antwoorden.push_back(MigratieCommando(pad, kMigratieBouw, "4711"));
        antwoorden.push_back(MigratieCommando(pad, kMigratieVerberg));
        antwoorden.push_back(MigratieCommando(pad, kMigratieEinde));
    });
    const std::vector<std::optional<std::int32_t>> verwacht = {-1, 1, 1, 1, 1, -1, 1, -1, 1, 1};
    EXPECT_EQ(verwacht, antwoorden);

    // The first build made the file and marked both documents; the cancelled one removed it again.
    EXPECT_EQ(2, Aantal("HlvMigratie", "MigratieStatus = 10"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(map_ + "partij 1.zip")));
    EXPECT_EQ((std::vector<std::string>{"Fout bij aanmaken migratiebestand: \r\nX Proces is geannuleerd."}), getoond_);
    EXPECT_EQ(1, verborgen_);
    // The end comes after its answer.
    const auto eindTot = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (beeindigd_ == 0 && std::chrono::steady_clock::now() < eindTot)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(1, beeindigd_);
}

TEST_P(MigratieLink, HideBeforeReadyWaitsAndStrangersAndInvalidParametersGetNothing)
{
    {
        TMigrationSlaveLink link(Parameter(), acties_);
        ASSERT_TRUE(link.Luister(map_));
        std::optional<std::int32_t> antwoord;
        const auto begin = std::chrono::steady_clock::now();
        MetDriver([&] { antwoord = MigratieCommando(link.SocketPad(), kMigratieVerberg); });
        EXPECT_EQ(1, antwoord);
        EXPECT_EQ(0, verborgen_);  // the window stays when the program never got ready
        EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(21 * 5));
    }
    {
        TMigrationSlaveLink vreemd(Parameter(), acties_, ::getuid() + 1);
        ASSERT_TRUE(vreemd.Luister(map_));
        std::optional<std::int32_t> antwoord = 0;
        MetDriver([&] { antwoord = MigratieCommando(vreemd.SocketPad(), kMigratieKlaar); });
        EXPECT_EQ(std::nullopt, antwoord);
        EXPECT_EQ(1, vreemd.Geweigerd());
    }
    TMigrationSlaveLink ongeldig(ParseerMigratieParameter(kSig + ";003;z;a;b;"), acties_);
    EXPECT_FALSE(ongeldig.Luister(map_));
}

HALVORIN_BEIDE_ENGINES(MigratieLink);

class ServerMigratieLijstTest : public DocumentgroepenTest {};

// Every tab of the migration manager's list names only the returns of the login's own groups, as the return
// chooser does.
TEST_P(ServerMigratieLijstTest, ALoginSeesOnlyTheReturnsOfItsOwnGroups)
{
    KantoorDatabase();
    const std::string a = MaakGroep("ma"), b = MaakGroep("mb");
    Sql("INSERT INTO HlvKlanten (ID, Flag) VALUES (1, 1)");
    for (const auto& [id, groep] : {std::pair<int, std::string>{41, a}, {42, b}, {43, a}}) {
        Sql("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam, Blobtabel) VALUES (?, 1, 'Kelvra2022', ?, ?)",
            {id, "doc" + std::to_string(id) + ".v22a", "HlvB_" + groep});
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (1, ?, 1)", {id});
    }
    // One of each group on tab 2 as well.
    for (const auto& [id, status] : {std::pair<int, int>{43, 30}, {42, 50}})
        Sql("INSERT INTO HlvMigratie (AangifteDocID, MigratieStatus, DatumGemaakt) VALUES (?, ?, ?)",
            {id, status, ado::Value::DatumTijd(44561.0)});
    struct Geval {
        std::string login;
        std::vector<std::int64_t> tab0;
        std::vector<std::int64_t> tab2;
    };
    std::vector<Geval> gevallen;
    for (const auto& [basis, rollen, tab0, tab2] :
         {std::tuple<std::string, std::vector<std::string>, std::vector<std::int64_t>, std::vector<std::int64_t>>{
              "mgeen", {}, {}, {}},
          {"mina", {a}, {41}, {43}},
          {"minb", {b}, {}, {42}}}) {
        const std::string login = Uniek(basis);
        MaakServerLogin(login, rollen);
        gevallen.push_back({login, tab0, tab2});
    }
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.login);
        THlvDataModule& m = AlsLogin(g.login);
        for (const auto& [tab, verwacht] : {std::pair<int, std::vector<std::int64_t>>{0, g.tab0}, {2, g.tab2}}) {
            std::vector<ado::Value> parameters;
            const std::string sql = MigratieLijstSQL(tab, "Kelvra2022", 0, parameters) + " ORDER BY 2";
            std::vector<std::int64_t> ids;
            for (const auto& r : m.Verbinding()->Query(sql, parameters).rows)
                ids.push_back(r[1].AsInteger());
            EXPECT_EQ(verwacht, ids) << "tab " << tab;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Server, ServerMigratieLijstTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing

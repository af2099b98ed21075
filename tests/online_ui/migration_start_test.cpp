// The program started by the migration tool: the link opens during the start-up, the ready answer waits for
// the main window's first activation, a failed build is answered before its message, and a parameter meant
// for the link but refused shows the start-up message. The database password comes from the environment.

#include "forms/main_window_links.h"
#include "online/migration_driver.h"
#include "online/migration_link.h"
#include "online/ui/migration_install.h"
#include "shell/single_instance.h"
#include "shell_ui/start_fixture.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTest>

#include <future>

namespace halvorin::testing {
namespace {

// Sends a command from another thread while this (the GUI) thread handles events.
std::optional<std::int32_t> Stuur(const std::string& pad, std::int32_t code, const std::string& payload = {})
{
    auto antwoord = std::async(std::launch::async, [&] { return MigratieCommando(pad, code, payload); });
    while (antwoord.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return antwoord.get();
}

class MigratieStart : public StartTest {
protected:
    void TearDown() override
    {
        StartTest::TearDown();
        HoofdVensterKoppelingen().IsMigrationSlave = nullptr;
        HoofdVensterKoppelingen().MaakMigrationSlave = nullptr;
        VergeetMigratieParameter();
        ZetProgrammaParameters({});
    }
};

TEST_P(MigratieStart, TheToolFindsTheLinkAndReadyWaitsForTheFirstActivation)
{
    // The login comes from the parameter and the environment: on PostgreSQL the login screen is not needed.
    const std::string gebruiker = OpPostgres() ? pg_.user : "jan";
    const std::string wachtwoord = OpPostgres() ? pg_.password : "db-geheim";
    login_.annuleer = true;
    ::setenv(kMigratieWachtwoordVariabele, wachtwoord.c_str(), 1);
    const std::string zip = runtime_.path().toStdString() + "/partij.zip";
    ZetProgrammaParameters({std::string(kMigratieSignatuur) + ";002;" + zip + ";a;b;" + gebruiker + ";;"});
    VergeetMigratieParameter();
    InstalleerMigratie();
    EXPECT_EQ(nullptr, std::getenv(kMigratieWachtwoordVariabele));

    ProefDbHoofdForm& form = Start();
    ASSERT_TRUE(form.IsMigrationSlave());
    EXPECT_TRUE(ProgrammaParameters().empty());  // the parameter is no return to open
    EXPECT_EQ(gebruiker, form.GetDataModule().MigratieGebruiker);
    EXPECT_EQ(wachtwoord, form.GetDataModule().MigratieWachtwoord);
    EXPECT_EQ(0, login_.getoond);

    const std::string pad = EnkeleInstantieMap() + TMigrationSlaveLink::SocketNaam(::getpid());
    EXPECT_EQ(0700u, Modus(EnkeleInstantieMap()));
    EXPECT_EQ(-1, Stuur(pad, kMigratieKlaar));
    form.show();
    form.activateWindow();
    QCoreApplication::sendEvent(&form, new QEvent(QEvent::WindowActivate));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stuur(pad, kMigratieKlaar) == 1; }, 30000));
    EXPECT_EQ(1, Stuur(pad, kMigratieKlaar));

    // Without the zip password the build refuses: the tool gets -1 and the user the reason.
    scherm_->Wis();
    EXPECT_EQ(-1, Stuur(pad, kMigratieBouw, "1\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Meldingen().empty(); }, 30000));
    EXPECT_TRUE(
        HeeftMelding("Fout bij aanmaken migratiebestand: \r\nEr is geen wachtwoord voor migratiebestanden"));
    EXPECT_EQ(1, Stuur(pad, kMigratieVerberg));
    EXPECT_FALSE(form.isVisible());
}

TEST_P(MigratieStart, ARefusedParameterWithTheSignatureIsReportedAndTheProgramRunsNormally)
{
    const std::string kleine = "{5d2c8e71-3a4f-4b96-9e1d-7c0a2f8b6e43}";
    ZetProgrammaParameters({kleine + ";002;/mig/p.zip;a;b;"});
    VergeetMigratieParameter();
    InstalleerMigratie();
    ProefDbHoofdForm& form = Start();
    EXPECT_FALSE(form.IsMigrationSlave());
    EXPECT_TRUE(HeeftMelding("MigrationSlave is NIET geactiveerd:\r\nSignatureGuid verwacht is " +
                             std::string(kMigratieSignatuur) + " in plaats van " + kleine + "\r\n" + kleine +
                             ";002;/mig/p.zip;a;b;"));
}

HALVORIN_START_ENGINES(MigratieStart);

} // namespace
} // namespace halvorin::testing

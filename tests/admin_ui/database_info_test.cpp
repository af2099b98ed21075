// "Database Informatie" on both engines: the version row, the kind and place of the database, a failed update.

#include "admin/ui/database_info_form.h"

#include "database/office_database_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

class DatabaseInformatie : public KantoorDatabaseTest {};

TEST_P(DatabaseInformatie, ShowsTheVersionRowAndWhereTheDatabaseIs)
{
    THlvDataModule& m = KantoorDatabase();
    Sql("UPDATE HlvDatabaseInfo SET UpdateOk = 0, Informatie = 'Bijgewerkt door de proef'");
    TfrmDatabaseInfo form;
    ASSERT_TRUE(form.Vul(&m, "/kantoor/HalvorinNetwerk.ini"));
    EXPECT_EQ(form.UpdateNr()->text(), QStringLiteral("62"));
    EXPECT_FALSE(form.UpdateMislukt()->isHidden());
    EXPECT_EQ(form.Guid()->text().toStdString(), m.DatabaseInfo.DbGUID);
    EXPECT_EQ(form.Info()->text(), QStringLiteral("Bijgewerkt door de proef"));
    const QStringList server = form.ServerNaam()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(server.size(), 2);
    if (OpPostgres()) {
        // The test database is secured: it has the program's roles.
        EXPECT_EQ(server[0], QStringLiteral("PostgreSQL (beveiligd):"));
        EXPECT_TRUE(server[1].endsWith(QString::fromStdString(m.ConStrInfo().InitialCatalog)));
        EXPECT_TRUE(form.AdoVersie()->text().contains(QStringLiteral("PostgreSQL")));
    } else {
        EXPECT_EQ(server[0], QStringLiteral("SQLite:"));
        EXPECT_EQ(server[1].toStdString(), m.ConStrInfo().DataSource);
        EXPECT_TRUE(form.AdoVersie()->text().startsWith(QStringLiteral("2.8 (SQLite 3.")));
    }
    EXPECT_FALSE(form.Centraal()->isHidden());
    form.show();
    form.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("database_info.png")));

    // An update that did finish hides the warning; without a main form the central file is not shown.
    Sql("UPDATE HlvDatabaseInfo SET UpdateOk = 1");
    ASSERT_TRUE(form.Vul(&m, ""));
    EXPECT_TRUE(form.UpdateMislukt()->isHidden());
    EXPECT_TRUE(form.Centraal()->isHidden());

    // Without a data module only the message.
    scherm_->Wis();
    EXPECT_FALSE(form.Vul(nullptr, ""));
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst,
              "Kan Databaseinformatie niet tonen:\r\nHlvdatamodule is (nog) niet gecre\xEB" "erd.");
}

HALVORIN_BEIDE_ENGINES(DatabaseInformatie);

} // namespace
} // namespace halvorin::testing

// The embedded database put back from a back-up, with the README's own commands, while the program still has a
// return open: the next Ctrl+S says that the database was replaced and that the program must be started again,
// and nothing reaches the file put back or the back-up, also not when the program closes. The message's Help
// button answers as Help does everywhere in the program.

#include "program_start.h"

#include "foundation/ui/qt_user_interaction.h"

#include <QMessageBox>
#include <QProcess>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

std::string Inhoud(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shell command of the README, run as the user runs it.
void Opdracht(const QString& programma, const QStringList& argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
}

// The program's own message box that is up now and says `deel` (any box when nullptr): its text, and a mouse
// click on the button with the caption `knop` (on OK when the box has no such button, so that it never stays).
TDaad KlikOpMelding(const char* deel, const char* knop, std::string* tekst)
{
    return {[deel] {
                QMessageBox* box = Venster<QMessageBox>();
                return box && (!deel || box->text().contains(QString::fromLatin1(deel)));
            },
            [knop, tekst] {
                QMessageBox* box = Venster<QMessageBox>();
                if (tekst)
                    *tekst = box->text().toStdString();
                QAbstractButton* gekozen = nullptr;
                QAbstractButton* ok = nullptr;
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == QString::fromLatin1(knop))
                        gekozen = b;
                    if (b->text() == QStringLiteral("OK"))
                        ok = b;
                }
                EXPECT_NE(gekozen, nullptr) << knop;
                QTest::mouseClick(gekozen ? gekozen : ok, Qt::LeftButton);
            }};
}

class Terugzetten : public TProgrammaStart<> {
protected:
    Terugzetten() : TProgrammaStart({.actief = true}) {}
};

TEST_F(Terugzetten, ADatabasePutBackWhileAReturnIsOpenRefusesTheSaveAndWritesNothing)
{
    // The program as installed on a machine without a help file.
    fs::remove_all(Thuis() / "program" / "Kelvra2022.chm");
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "1000", "1000"});
    ASSERT_TRUE(ToetsInHoofd(Qt::Key_S, Qt::ControlModifier, {}));
    ASSERT_FALSE(Gewijzigd) << ::testing::PrintToString(gebruiker_.meldingen);
    const fs::path database = hoofd_->GetDataModule().ConStrInfo().DataSource;
    ASSERT_TRUE(fs::exists(database)) << database;
    const fs::path kopie = Thuis() / "Halvorin-20220131.db";
    Sql("VACUUM INTO ?", {ado::Value(kopie.string())});

    // More work, then the restore of the README with the program still open.
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "2000", "2000"});
    ASSERT_TRUE(Gewijzigd);
    const QString db = QString::fromStdString(database.string());
    Opdracht(QStringLiteral("rm"), {QStringLiteral("-f"), db + QStringLiteral("-wal"), db + QStringLiteral("-shm")});
    Opdracht(QStringLiteral("cp"), {QStringLiteral("-p"), QString::fromStdString(kopie.string()), db});
    Opdracht(QStringLiteral("chmod"), {QStringLiteral("600"), db});
    const std::string terug = Inhoud(kopie);
    ASSERT_EQ(terug, Inhoud(database));

    // Ctrl+S, answered in the program's own message boxes: the save's message is the first and only one (the
    // error log, which cannot be written either, says so in the log file alone); Help on it, and OK.
    auto scherm = std::make_shared<QtUserInteraction>();
    UserInteraction* vorige = InstallUserInteraction(scherm.get());
    std::string melding, hulp, weer;
    const bool gespeeld = ToetsInHoofd(Qt::Key_S, Qt::ControlModifier,
                                       {KlikOpMelding(nullptr, "&Help", &melding),
                                        KlikOpMelding("Geen help beschikbaar", "OK", &hulp),
                                        KlikOpMelding("Fout bij het opslaan", "OK", &weer)});
    InstallUserInteraction(vorige);
    EXPECT_TRUE(gespeeld);
    EXPECT_EQ(0u, melding.find("Fout bij het opslaan")) << melding;
    EXPECT_NE(std::string::npos, melding.find("is vervangen terwijl het programma haar open had")) << melding;
    EXPECT_NE(std::string::npos, melding.find("Sluit het programma en start het opnieuw.")) << melding;
    EXPECT_EQ("Geen help beschikbaar", hulp);
    EXPECT_EQ(melding, weer);
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(terug, Inhoud(database));

    // Closed, the program writes nothing either; the back-up stays as it was. Closing says once what happened,
    // without a routine's name.
    gebruiker_.meldingen.clear();
    SluitHoofd();
    std::fprintf(stderr, "[ cijfer   ] messages at closing after the restore: %zu\n", gebruiker_.meldingen.size());
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("is vervangen terwijl het programma haar open had"))
        << gebruiker_.meldingen[0];
    EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("Probeer het opnieuw")) << gebruiker_.meldingen[0];
    EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("()")) << gebruiker_.meldingen[0];
    EXPECT_EQ(terug, Inhoud(database));
    EXPECT_EQ(terug, Inhoud(kopie));
}

} // namespace
} // namespace halvorin::testing

// Two programs of one user on one home (two sessions, each with a runtime folder of its own), as the entry routine
// installs the program: one has a return open and is killed while the other runs, and the other closes properly
// afterwards. The next start warns that the program did not close properly and opens that return again, with its
// lock, although the settings of the program that closed last name no return.

#include "program_start.h"

#include "common/stored_documents.h"
#include "database/documents.h"

#include <QProcess>

#include <cstdio>
#include <string>

namespace halvorin::testing {
namespace {

constexpr const char* kAangifte = "Anker 2021";

class GedodeProgramma : public TProgrammaStart<> {};

// The program that is killed, run by the test below in a process of its own on its home: it starts, opens the
// return, says "open <id>", and waits until it is killed.
TEST_F(GedodeProgramma, StepTheProgramThatIsKilled)
{
    if (TweedeStartThuis().empty())
        GTEST_SKIP() << "a step of the test below, run in a process of its own";
    Start(false);
    ASSERT_FALSE(hoofd_->ApplicatieBeeindigd()) << ::testing::PrintToString(gebruiker_.meldingen);
    Openen(QString::fromLatin1(kAangifte));
    std::printf("open %d\n", hoofd_->DocumentID());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

TEST_F(GedodeProgramma, AReturnOfAProgramKilledWhileAnotherRanOpensAgainAfterTheOtherClosedProperly)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QString::fromLatin1(kAangifte));
    if (HasFatalFailure())
        return;
    const int id = hoofd_->DocumentID();
    const std::int64_t gebruiker = hoofd_->GebruikerID();
    SluitHoofd();

    // The other program opens the return.
    QProcess ander;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QString::fromLatin1(kTweedeStartThuis), QString::fromStdString(home_.Root().string()));
    ander.setProcessEnvironment(omgeving);
    ander.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=GedodeProgramma.StepTheProgramThatIsKilled")});
    std::string uit;
    while (uit.find('\n', uit.find("open ")) == std::string::npos && ander.waitForReadyRead(120000))
        uit += ander.readAllStandardOutput().toStdString();
    ASSERT_NE(std::string::npos, uit.find("open " + std::to_string(id) + "\n"))
        << uit << ander.readAllStandardError().toStdString();

    // This program starts meanwhile: the other one runs, which is no improper end.
    gebruiker_.meldingen.clear();
    Start(false);
    EXPECT_FALSE(gebruiker_.Gemeld("niet correct afgesloten")) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(hoofd_->DocumentOpen());
    // The other program is killed; this one closes properly.
    ander.kill();
    ASSERT_TRUE(ander.waitForFinished(60000));
    SluitHoofd();

    // The next start warns once and opens the killed program's return again, with this program's lock.
    gebruiker_.meldingen.clear();
    Start(false);
    int waarschuwingen = 0;
    for (const std::string& m : gebruiker_.meldingen)
        waarschuwingen += m.find("werd niet correct afgesloten") != std::string::npos;
    EXPECT_EQ(1, waarschuwingen) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(id, hoofd_->DocumentID());
    EXPECT_EQ(gebruiker, LockHouder(id));
    std::int64_t houder = 0;
    EXPECT_TRUE(HoudtDocumentLock(id, gebruiker, houder));
}

} // namespace
} // namespace halvorin::testing

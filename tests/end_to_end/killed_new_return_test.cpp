// A program that makes a new return (Bestand > Nieuw, a new company, Voltooien) and is killed right after, with
// nothing opened or saved since: the next start warns that the program did not close properly, names the return,
// and opens it again with the user's lock, on the embedded database and on an office server alike.

#include "office_group_server.h"
#include "program_start.h"

#include "database/documents.h"

#include <QProcess>

#include <cstdio>
#include <string>

namespace halvorin::testing {
namespace {

constexpr const char* kAangifte = "Anker 2021";
// The document group the killed program makes the return in (empty: the program's default).
constexpr const char* kGroep = "HALVORIN_GROEP";

// The killed program's steps, run in a process of its own on the test's home: it starts, makes the new return,
// says "nieuw <id>", and waits until it is killed.
template <class Fixture>
void DeProgrammaStap(Fixture& f)
{
    f.Start(false);
    ASSERT_FALSE(f.hoofd_->ApplicatieBeeindigd()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    f.NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                     QString::fromLatin1(kAangifte), {}, qEnvironmentVariable(kGroep).toStdString());
    QApplication::processEvents();
    std::printf("nieuw %d\n", f.hoofd_->DocumentID());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

template <class Fixture>
void NieuweAangifteNaDoden(Fixture& f, const std::string& stap, const std::string& groep)
{
    f.Start();
    ASSERT_FALSE(f.HasFatalFailure());
    const std::int64_t gebruiker = f.hoofd_->GebruikerID();
    f.SluitHoofd();

    QProcess ander;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QString::fromLatin1(kTweedeStartThuis), QString::fromStdString(f.home_.Root().string()));
    omgeving.insert(QString::fromLatin1(kGroep), QString::fromStdString(groep));
    ander.setProcessEnvironment(omgeving);
    ander.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + stap)});
    std::string uit;
    while (uit.find('\n', uit.find("nieuw ")) == std::string::npos && ander.waitForReadyRead(120000))
        uit += ander.readAllStandardOutput().toStdString();
    const std::size_t plaats = uit.find("nieuw ");
    ASSERT_NE(std::string::npos, plaats) << uit << ander.readAllStandardError().toStdString();
    const int id = std::stoi(uit.substr(plaats + 6));
    ASSERT_NE(0, id) << uit;
    // kill -9.
    ander.kill();
    ASSERT_TRUE(ander.waitForFinished(60000));

    f.gebruiker_.meldingen.clear();
    f.Start(false);
    std::vector<std::string> waarschuwingen;
    for (const std::string& m : f.gebruiker_.meldingen)
        if (m.find("werd niet correct afgesloten") != std::string::npos)
            waarschuwingen.push_back(m);
    ASSERT_EQ(1u, waarschuwingen.size()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, waarschuwingen[0].find(kAangifte)) << waarschuwingen[0];
    ASSERT_TRUE(f.hoofd_->DocumentOpen()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    EXPECT_EQ(id, f.hoofd_->DocumentID());
    EXPECT_FALSE(f.hoofd_->AlleenLezen());
    std::int64_t houder = 0;
    EXPECT_TRUE(HoudtDocumentLock(id, gebruiker, houder));
    // Closed properly now: the start after it warns of nothing.
    f.SluitHoofd();
    f.gebruiker_.meldingen.clear();
    f.Start(false);
    EXPECT_FALSE(f.gebruiker_.Gemeld("niet correct afgesloten")) << ::testing::PrintToString(f.gebruiker_.meldingen);
}

// The program's test start with the parts the steps above use made public.
class TGedodeStart : public TProgrammaStart<> {
public:
    using TProgrammaStart<>::Start;
    using TProgrammaStart<>::NieuweAangifte;
    using TProgrammaStart<>::SluitHoofd;
    using TProgrammaStart<>::HasFatalFailure;
    using TProgrammaStart<>::hoofd_;
    using TProgrammaStart<>::gebruiker_;
    using TProgrammaStart<>::home_;
};

// On the embedded database.
class GedodeNieuweAangifte : public TGedodeStart {};

TEST_F(GedodeNieuweAangifte, StepTheProgramThatIsKilled)
{
    if (TweedeStartThuis().empty())
        GTEST_SKIP() << "a step of the test below, run in a process of its own";
    DeProgrammaStap(*this);
}

TEST_F(GedodeNieuweAangifte, ANewReturnOfAKilledProgramIsNamedAndOpensAgainWithItsLock)
{
    NieuweAangifteNaDoden(*this, "GedodeNieuweAangifte.StepTheProgramThatIsKilled", {});
}

// On an office server, in the office's document group; the killed program logs in as the test does.
class GedodeNieuweAangifteOpKantoor : public TGedodeStart, protected TKantoorMetGroep {
protected:
    void SetUp() override
    {
        TProgrammaStart<>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        if (!TweedeStartThuis().empty()) {
            // The office and its settings are those of the test that started this process.
            auto server = FindPgTestServer();
            ASSERT_TRUE(server.has_value());
            login_.gebruiker = server->user;
            login_.wachtwoord = server->password;
            vorigeLogin_ = InstalleerLoginScherm(&login_);
            return;
        }
        MaakKantoor();
    }
    void TearDown() override
    {
        TProgrammaStart<>::TearDown();
        if (!TweedeStartThuis().empty()) {
            InstalleerLoginScherm(vorigeLogin_);
            return;
        }
        RuimKantoorOp();
    }
};

TEST_F(GedodeNieuweAangifteOpKantoor, StepTheProgramThatIsKilled)
{
    if (TweedeStartThuis().empty())
        GTEST_SKIP() << "a step of the test below, run in a process of its own";
    DeProgrammaStap(*this);
}

TEST_F(GedodeNieuweAangifteOpKantoor, ANewReturnOfAKilledProgramIsNamedAndOpensAgainWithItsLock)
{
    NieuweAangifteNaDoden(*this, "GedodeNieuweAangifteOpKantoor.StepTheProgramThatIsKilled", groep_);
}

} // namespace
} // namespace halvorin::testing

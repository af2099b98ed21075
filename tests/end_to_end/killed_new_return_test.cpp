// A program that makes a new return (Bestand > Nieuw, a new company, Voltooien) and is killed right after, with
// nothing opened or saved since: the next start warns that the program did not close properly, names the return,
// and opens it again with the user's lock, on the embedded database and on an office server alike.
// A program killed while its wizard makes a further new return (before Voltooien): the next start says that a new
// return was being made and was not finished, names what of it was stored, and opens the return that was open.

#include "office_group_server.h"
#include "program_start.h"

#include "database/documents.h"

#include <QProcess>

#include <cstdio>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

constexpr const char* kAangifte = "Anker 2021";
// The document group the killed program makes the return in (empty: the program's default).
constexpr const char* kGroep = "HALVORIN_GROEP";
// Where the killed program's wizard is when it is killed: "bedrijf" (the new company typed, not yet stored) or
// "naam" (the company stored, the return's name page up); empty: the wizard was finished.
constexpr const char* kDodenBij = "HALVORIN_DODEN_BIJ";
constexpr const char* kTweedeBedrijf = "Bakkerij De Korenaar B.V.";

// The killed program tells the id of the return it has open and waits until it is killed.
void MeldEnWacht(int id)
{
    std::printf("nieuw %d\n", id);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

// The killed program's steps, run in a process of its own on the test's home: it starts, makes the new return,
// says "nieuw <id>", and waits until it is killed.
template <class Fixture>
void DeProgrammaStap(Fixture& f)
{
    f.Start(false);
    ASSERT_FALSE(f.hoofd_->ApplicatieBeeindigd()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    const std::string groep = qEnvironmentVariable(kGroep).toStdString();
    f.NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                     QString::fromLatin1(kAangifte), {}, groep);
    QApplication::processEvents();
    const QString bij = qEnvironmentVariable(kDodenBij);
    if (bij.isEmpty())
        MeldEnWacht(f.hoofd_->DocumentID());
    // A further new return: the wizard stops where the program is killed, the first return still open.
    const int open = f.hoofd_->DocumentID();
    std::vector<TDaad> daden = Fixture::NieuweAangifteDaden(QString::fromLatin1(kTweedeBedrijf),
                                                            QStringLiteral("823456687"), QStringLiteral("Korenaar"),
                                                            {}, groep);
    if (bij == QLatin1String("bedrijf"))
        daden = {daden[0], Bij<TdlgNAWBedrijven>([open](TdlgNAWBedrijven& d) {
                     TypInCel(d.kgbedrijfsnaam, 0, 0, QString::fromLatin1(kTweedeBedrijf));
                     MeldEnWacht(open);
                 })};
    else
        daden.back() = OpNaamPagina([open](TdlgNieuwDb&) { MeldEnWacht(open); });
    f.Voer("axNieuw", std::move(daden));
}

// Starts the program once on the test's home, runs the step in a process of its own and kills it once it told
// the return it has open (whose id it returns; 0 after a failure); `bij` says where its wizard stops.
template <class Fixture>
int StartEnDood(Fixture& f, const std::string& stap, const std::string& groep, const std::string& bij,
                std::int64_t& gebruiker)
{
    f.Start();
    if (f.HasFatalFailure())
        return 0;
    gebruiker = f.hoofd_->GebruikerID();
    f.SluitHoofd();

    QProcess ander;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QString::fromLatin1(kTweedeStartThuis), QString::fromStdString(f.home_.Root().string()));
    omgeving.insert(QString::fromLatin1(kGroep), QString::fromStdString(groep));
    omgeving.insert(QString::fromLatin1(kDodenBij), QString::fromStdString(bij));
    ander.setProcessEnvironment(omgeving);
    ander.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + stap)});
    std::string uit;
    while (uit.find('\n', uit.find("nieuw ")) == std::string::npos && ander.waitForReadyRead(120000))
        uit += ander.readAllStandardOutput().toStdString();
    const std::size_t plaats = uit.find("nieuw ");
    EXPECT_NE(std::string::npos, plaats) << uit << ander.readAllStandardError().toStdString();
    const int id = plaats == std::string::npos ? 0 : std::stoi(uit.substr(plaats + 6));
    EXPECT_NE(0, id) << uit;
    // kill -9.
    ander.kill();
    EXPECT_TRUE(ander.waitForFinished(60000));
    return id;
}

// The next start's one warning that the program did not close properly; empty (a failure) when it gave none
// or more than one.
template <class Fixture>
std::string Waarschuwing(Fixture& f)
{
    f.gebruiker_.meldingen.clear();
    f.Start(false);
    std::vector<std::string> waarschuwingen;
    for (const std::string& m : f.gebruiker_.meldingen)
        if (m.find("werd niet correct afgesloten") != std::string::npos)
            waarschuwingen.push_back(m);
    EXPECT_EQ(1u, waarschuwingen.size()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    return waarschuwingen.size() == 1 ? waarschuwingen[0] : std::string();
}

// Closed properly now: the start after it warns of nothing.
template <class Fixture>
void GeenWaarschuwingNaSluiten(Fixture& f)
{
    f.SluitHoofd();
    f.gebruiker_.meldingen.clear();
    f.Start(false);
    EXPECT_FALSE(f.gebruiker_.Gemeld("niet correct afgesloten")) << ::testing::PrintToString(f.gebruiker_.meldingen);
}

template <class Fixture>
void NieuweAangifteNaDoden(Fixture& f, const std::string& stap, const std::string& groep)
{
    std::int64_t gebruiker = 0;
    const int id = StartEnDood(f, stap, groep, {}, gebruiker);
    ASSERT_NE(0, id);
    const std::string waarschuwing = Waarschuwing(f);
    EXPECT_NE(std::string::npos, waarschuwing.find(kAangifte)) << waarschuwing;
    EXPECT_EQ(std::string::npos, waarschuwing.find("nieuwe aangifte")) << waarschuwing;
    ASSERT_TRUE(f.hoofd_->DocumentOpen()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    EXPECT_EQ(id, f.hoofd_->DocumentID());
    EXPECT_FALSE(f.hoofd_->AlleenLezen());
    std::int64_t houder = 0;
    EXPECT_TRUE(HoudtDocumentLock(id, gebruiker, houder));
    GeenWaarschuwingNaSluiten(f);
}

// Where the killed program's wizard stops, and what the next start says of the new return.
struct TWizardGeval {
    const char* bij;
    const char* nieuw;
};
constexpr TWizardGeval kVoorBedrijf{
    "bedrijf", "Er werd een nieuwe aangifte gemaakt die niet werd voltooid; daarvan is niets opgeslagen."};
constexpr TWizardGeval kOpNaam{"naam", "Er werd een nieuwe aangifte gemaakt die niet werd voltooid; de aangifte is "
                                       "niet opgeslagen, de nieuwe klant Bakkerij De Korenaar B.V. wel."};

// Killed while the wizard makes a further new return: the next start names the new return that was not finished
// and what of it was stored, and opens the return that was open, with the user's lock; it is said once.
template <class Fixture>
void WizardNaDoden(Fixture& f, const std::string& stap, const std::string& groep, const TWizardGeval& geval)
{
    std::int64_t gebruiker = 0;
    const int id = StartEnDood(f, stap, groep, geval.bij, gebruiker);
    ASSERT_NE(0, id);
    const std::string waarschuwing = Waarschuwing(f);
    EXPECT_NE(std::string::npos, waarschuwing.find(geval.nieuw)) << waarschuwing;
    const std::size_t heropend = waarschuwing.find("De aangifte die daarvoor geopend was, wordt nu heropend: ");
    EXPECT_NE(std::string::npos, heropend) << waarschuwing;
    EXPECT_NE(std::string::npos, waarschuwing.find(kAangifte, heropend)) << waarschuwing;
    ASSERT_TRUE(f.hoofd_->DocumentOpen()) << ::testing::PrintToString(f.gebruiker_.meldingen);
    EXPECT_EQ(id, f.hoofd_->DocumentID());
    std::int64_t houder = 0;
    EXPECT_TRUE(HoudtDocumentLock(id, gebruiker, houder));
    GeenWaarschuwingNaSluiten(f);
}

// The program's test start with the parts the steps above use made public.
class TGedodeStart : public TProgrammaStart<> {
public:
    using TProgrammaStart<>::Start;
    using TProgrammaStart<>::Voer;
    using TProgrammaStart<>::NieuweAangifte;
    using TProgrammaStart<>::NieuweAangifteDaden;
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

TEST_F(GedodeNieuweAangifte, AWizardKilledBeforeItsCompanyIsStoredIsNamedBesideTheReturnThatWasOpen)
{
    WizardNaDoden(*this, "GedodeNieuweAangifte.StepTheProgramThatIsKilled", {}, kVoorBedrijf);
}

TEST_F(GedodeNieuweAangifte, AWizardKilledAfterItsCompanyIsStoredNamesTheStoredClient)
{
    WizardNaDoden(*this, "GedodeNieuweAangifte.StepTheProgramThatIsKilled", {}, kOpNaam);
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

TEST_F(GedodeNieuweAangifteOpKantoor, AWizardKilledBeforeItsCompanyIsStoredIsNamedBesideTheReturnThatWasOpen)
{
    WizardNaDoden(*this, "GedodeNieuweAangifteOpKantoor.StepTheProgramThatIsKilled", groep_, kVoorBedrijf);
}

TEST_F(GedodeNieuweAangifteOpKantoor, AWizardKilledAfterItsCompanyIsStoredNamesTheStoredClient)
{
    WizardNaDoden(*this, "GedodeNieuweAangifteOpKantoor.StepTheProgramThatIsKilled", groep_, kOpNaam);
}

} // namespace
} // namespace halvorin::testing

// Two programs on the office server, each as its entry routine installs it and logged in as a user does: one
// holds a return open, the other opens it with "Bestand > Openen". The other program of the same login is the
// user himself, in another program; a colleague's program names the colleague.

#include "office_group_server.h"
#include "program_start.h"

#include "database/users.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// The variable that gives the program in a process of its own the login it logs in with: "login password".
constexpr const char* kAndereLogin = "HALVORIN_ANDERE_LOGIN";
// And what it does with the return: "houd" or "vraag" (see StepAProgramOfTheOffice).
constexpr const char* kAndereWijze = "HALVORIN_ANDERE_WIJZE";
constexpr const char* kAangifte = "Anker 2021";

// The user of the program: records the messages and the questions with a choice, and answers a choice with
// its first line.
class TKiezer final : public TDoorgeefInteractie {
public:
    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        meldingen.push_back(melding);
        return TDoorgeefInteractie::ToonMelding(melding, soort, knoppen, help);
    }
    int MaakKeuze(const std::optional<std::string>& m, const std::string& k, const std::vector<std::string>& c,
                  bool v, int s, std::string& g) override
    {
        keuzes.push_back(m.value_or(std::string()));
        TDoorgeefInteractie::MaakKeuze(m, k, c, v, s, g);
        return 0;
    }
    std::vector<std::string> meldingen, keuzes;
};

class ZelfdeLogin : public TProgrammaStart<TKiezer>, protected TKantoorMetGroep {
protected:
    ZelfdeLogin() : TProgrammaStart({.actief = true}) {}

    void SetUp() override
    {
        TProgrammaStart<TKiezer>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        if (!TweedeStartThuis().empty()) {
            // The other program: the office and its settings are those of the test that started it.
            const std::string login = qEnvironmentVariable(kAndereLogin).toStdString();
            login_.gebruiker = login.substr(0, login.find(' '));
            login_.wachtwoord = login.substr(login.find(' ') + 1);
            vorigeLogin_ = InstalleerLoginScherm(&login_);
            return;
        }
        MaakKantoor();
    }
    void TearDown() override
    {
        for (auto& p : anderen_) {
            p->closeWriteChannel();
            if (!p->waitForFinished(120000))
                p->kill();
        }
        anderen_.clear();
        TProgrammaStart<TKiezer>::TearDown();
        if (!TweedeStartThuis().empty()) {
            InstalleerLoginScherm(vorigeLogin_);
            return;
        }
        if (beheer_) {
            RuimKantoorOp();
            for (const std::string& r : rollen_)
                beheer_->Execute("DROP ROLE IF EXISTS " + r, {});
        }
    }

    // A staff member's login in the office's document group.
    std::string Medewerker(const std::string& voorvoegsel)
    {
        const std::string naam = voorvoegsel + database_.substr(database_.size() - 8);
        beheer_->Execute("CREATE ROLE " + naam + " LOGIN PASSWORD 'wachtwoord-mw'", {});
        rollen_.push_back(naam);
        db_->Execute("GRANT er_user TO " + naam, {});
        db_->Execute("GRANT " + groep_ + " TO " + naam, {});
        return naam;
    }

    // A program in a process of its own on this home (another program window of the same workplace), logged in
    // as `login`: StepAProgramOfTheOffice, holding the return (`houd`) or asking for it.
    QProcess& Programma(const std::string& login, bool houd)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QString::fromLatin1(kTweedeStartThuis), QString::fromStdString(home_.Root().string()));
        omgeving.insert(QString::fromLatin1(kAndereLogin), QString::fromStdString(login + " wachtwoord-mw"));
        omgeving.insert(QString::fromLatin1(kAndereWijze), QString::fromLatin1(houd ? "houd" : "vraag"));
        p->setProcessEnvironment(omgeving);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ZelfdeLogin.StepAProgramOfTheOffice")});
        anderen_.push_back(std::move(p));
        return *anderen_.back();
    }
    // The next line the program prints that begins with `begin`; "mislukt" and its output when it ends first.
    static std::string Regel(QProcess& p, const std::string& begin)
    {
        std::string& uit = uitvoer_[&p];
        for (;;) {
            for (std::size_t b = 0; (b = uit.find(begin, b)) != std::string::npos; ++b)
                if ((b == 0 || uit[b - 1] == '\n') && uit.find('\n', b) != std::string::npos) {
                    const std::size_t e = uit.find('\n', b);
                    const std::string regel = uit.substr(b, e - b);
                    uit.erase(0, e + 1);
                    return regel;
                }
            if (!p.waitForReadyRead(120000))
                return "mislukt: " + uit + p.readAllStandardError().toStdString();
            uit += p.readAllStandardOutput().toStdString();
        }
    }

    // How many statements of sessions of the office's database wait: for its table of users, or for another
    // program's making of a user row.
    std::int64_t WachtendOpGebruikers()
    {
        return db_->Query("SELECT COUNT(*) FROM pg_locks l LEFT JOIN pg_class c ON c.oid = l.relation"
                          " WHERE NOT l.granted AND (c.relname = 'hlvgebruikers' OR l.locktype = 'advisory') AND"
                          " l.database = (SELECT oid FROM pg_database WHERE datname = current_database())",
                          {})
            .rows[0][0]
            .AsInteger();
    }

    static inline std::map<QProcess*, std::string> uitvoer_;
    std::vector<std::unique_ptr<QProcess>> anderen_;
    std::vector<std::string> rollen_;
};

// A program of the office, run by the tests below in a process of its own: it starts (at the login's first start
// the user confirms his data; a later start is not asked), says "gestart <user id>", and opens the return: once
// it holds it, "open <id>", and it keeps it open until its input ends; or, at a line on its input, it opens the return that another program
// holds and says "vraag <question asked>" (its lines joined with "|"), answered with "Bestand niet openen".
TEST_F(ZelfdeLogin, StepAProgramOfTheOffice)
{
    if (TweedeStartThuis().empty())
        GTEST_SKIP() << "a step of the tests below, run in a process of its own";
    const std::string wijze = qEnvironmentVariable(kAndereWijze).toStdString();
    Start();
    ASSERT_FALSE(hoofd_->ApplicatieBeeindigd()) << ::testing::PrintToString(gebruiker_.meldingen);
    std::printf("gestart %lld\n", static_cast<long long>(hoofd_->GetDataModule().HuidigeGebruiker.ID));
    std::fflush(stdout);
    if (wijze == "houd") {
        Openen(QString::fromLatin1(kAangifte));
        std::printf("open %d\n", hoofd_->DocumentID());
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return;
    }
    while (std::getchar() != '\n') {
    }
    gebruiker_.keuzes.clear();
    Voer("axOpenen", {ZoekOpNaam(QString::fromLatin1(kAangifte))});
    std::string vraag = gebruiker_.keuzes.empty() ? std::string("(geen)") : gebruiker_.keuzes[0];
    for (std::size_t i; (i = vraag.find("\r\n")) != std::string::npos;)
        vraag.replace(i, 2, "|");
    std::printf("vraag %s\n", vraag.c_str());
    std::fflush(stdout);
    EXPECT_FALSE(hoofd_->DocumentOpen());
}

// Two programs of one staff login, started at the same moment at the login's first start (their look for the
// login's user row both before either made it; they make one row), and a colleague's program: the program that
// opens the return another holds names the holder as "uzelf" for the same login, and names the colleague.
TEST_F(ZelfdeLogin, AReturnHeldByAnotherProgramOfTheSameLoginIsHeldByTheUserHimself)
{
    // The owner makes the return in the group.
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QString::fromLatin1(kAangifte), {}, groep_);
    SluitHoofd();
    struct Geval {
        const char* naam;
        bool collega;     // the holder is a colleague's login
        std::string verwacht; // the question after "... bewerkt door "; empty: the colleague, or the second row
    };
    const std::vector<Geval> gevallen = {
        {"the same login, both at its first start", false,
         "uzelf,|in een ander programma of een eerdere sessie|of is (door een storing) niet op de juiste manier "
         "afgesloten."},
        {"a colleague", true, {}},
        {"the same login, the lock under its second row", false, {}},
    };
    int n = 0;
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const std::string login = Medewerker("mw" + std::to_string(++n) + "_");
        const std::string houder = geval.collega ? Medewerker("cl" + std::to_string(n) + "_") : login;
        std::string gestartHoud, gestartVraag;
        if (geval.collega) {
            QProcess& houd = Programma(houder, true);
            gestartHoud = Regel(houd, "gestart ");
            ASSERT_EQ(0u, Regel(houd, "open ").find("open ")) << gestartHoud;
            QProcess& vraag = Programma(login, false);
            gestartVraag = Regel(vraag, "gestart ");
            vraag.write("\n");
            const std::string regel = Regel(vraag, "vraag ");
            EXPECT_EQ("vraag Dit bestand wordt momenteel bewerkt door " + houder +
                          "|of is (door een storing) niet op de juiste manier afgesloten.",
                      regel);
        } else if (geval.verwacht.empty()) {
            // The login already has two rows (left by two first starts at the same moment of an earlier
            // program), and the lock names the one the other program took then.
            QProcess& houd = Programma(login, true);
            gestartHoud = Regel(houd, "gestart ");
            ASSERT_EQ(0u, Regel(houd, "open ").find("open ")) << gestartHoud;
            const auto tweede = db_->Query("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, KantoorID, Flag)"
                                           " SELECT Gebruikersnaam, 'Jan Jansen', KantoorID, 1 FROM HlvGebruikers"
                                           " WHERE Gebruikersnaam = ? RETURNING ID",
                                           {ado::Value(login)});
            ASSERT_EQ(1u, tweede.rows.size());
            db_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = ? WHERE Bestandsnaam LIKE 'Anker 2021%'",
                         {tweede.rows[0][0]});
            QProcess& vraag = Programma(login, false);
            gestartVraag = Regel(vraag, "gestart ");
            vraag.write("\n");
            EXPECT_EQ("vraag Dit bestand wordt momenteel bewerkt door " + gevallen[0].verwacht, Regel(vraag, "vraag "));
        } else {
            // Both programs look for the login's user row, and find none, before either adds it: the administrator
            // holds the table of users against changes until both wait to add their row, the one behind the
            // other.
            auto vast = ado::OpenConnection(PgServerParameters(pg_, database_));
            vast->BeginTrans();
            vast->Execute("LOCK TABLE HlvGebruikers IN SHARE MODE", {});
            QProcess& houd = Programma(login, true);
            QProcess& vraag = Programma(login, false);
            QElapsedTimer klok;
            klok.start();
            while (WachtendOpGebruikers() < 2 && klok.elapsed() < 120000)
                QTest::qWait(20);
            EXPECT_EQ(2, WachtendOpGebruikers());
            vast->CommitTrans();
            gestartHoud = Regel(houd, "gestart ");
            // One row for the login: the second first start took the row the first made.
            EXPECT_EQ(1, db_->Query("SELECT COUNT(*) FROM HlvGebruikers WHERE Gebruikersnaam = ?", {ado::Value(login)})
                             .rows[0][0]
                             .AsInteger());
            ASSERT_EQ(0u, Regel(houd, "open ").find("open ")) << gestartHoud;
            gestartVraag = Regel(vraag, "gestart ");
            EXPECT_EQ(gestartHoud, gestartVraag);
            vraag.write("\n");
            EXPECT_EQ("vraag Dit bestand wordt momenteel bewerkt door " + geval.verwacht, Regel(vraag, "vraag "));
        }
        for (auto& p : anderen_) {
            p->closeWriteChannel();
            EXPECT_TRUE(p->waitForFinished(120000));
        }
        anderen_.clear();
        uitvoer_.clear();
    }
}

} // namespace
} // namespace halvorin::testing

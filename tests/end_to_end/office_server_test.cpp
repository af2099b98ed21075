// An office as its administrator sets it up from the README, in the real program (in-process, offscreen,
// through the program's own installation): the server statements, the central settings file and the logins
// are read from the README itself, so that the README cannot drift from the program. Beside it: two users
// of one machine, each with his own database and settings, and a program folder that no start writes.

#include "fixed_login.h"
#include "road_player.h"

#include "admin/ui/user_dialogs.h"
#include "common/pg_test_database.h"
#include "common/temporary_home.h"
#include "common/test_environment.h"
#include "database/data_module.h"
#include "database/starting_schema.h"
#include "filing/storage_areas.h"
#include "foundation/layered_settings.h"
#include "foundation/service_slots.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/qt_user_interaction.h"
#include "platform/ado/ado_connection.h"
#include "program/ui/program_install.h"
#include "shell/ui/main_form.h"
#include "shell/ui/settings_files_dialog.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

std::string LeesBestand(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::ostringstream uit;
    uit << in.rdbuf();
    return uit.str();
}

void SchrijfBestand(const fs::path& pad, const std::string& inhoud)
{
    fs::create_directories(pad.parent_path());
    std::ofstream(pad, std::ios::binary) << inhoud;
}

// Every file under the folder with its contents.
std::map<std::string, std::string> Inhoud(const fs::path& map)
{
    std::map<std::string, std::string> uit;
    for (const auto& e : fs::recursive_directory_iterator(map))
        if (e.is_regular_file())
            uit[e.path().string()] = LeesBestand(e.path());
    return uit;
}

// Answers the login dialog with the login that is to start now.
using Aanmelding = TVasteAanmelding;

// The message as the program shows it, saved as a picture.
void MeldingAfdruk(const std::string& melding, const char* naam)
{
    std::unique_ptr<QMessageBox> venster = MaakBerichtVenster(melding, mtError, mbOKAlleen);
    venster->show();
    QApplication::processEvents();
    Schermafdruk(venster.get(), naam);
}

class Kantoor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test on the program installed anew; the services go back as they were after it.
        diensten_ = BewaarIngangen();
        ASSERT_TRUE(runtime_.isValid());
        home_.Set("XDG_RUNTIME_DIR", runtime_.path().toStdString());
        fs::create_directories(home_.Program() / "Kelvra2022.chm");
        InstalleerHeleProgramma();
        // The test's user and login answer in place of the screens that the installation put in.
        InstallUserInteraction(&gebruiker_);
        vorigeLogin_ = InstalleerLoginScherm(&login_);
    }
    void TearDown() override
    {
        Sluit();
        InstalleerLoginScherm(vorigeLogin_);
        VergeetOpslaggebieden();
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
        if (diensten_)
            diensten_();
    }

    // Another user of the machine: his own home folder.
    void Gebruiker(const std::string& naam)
    {
        Sluit();
        home_.Set("HOME", home_.Root() / ("home-" + naam));
        fs::create_directories(home_.Root() / ("home-" + naam));
        VergeetOpslaggebieden();
        VergeetNetwerkIniNaam();
        VergeetCSIDL();
    }

    // Starts the program as its entry routine does; at a first start on a new database the new user confirms
    // his own data. Returns nullptr when the program ended during its start.
    TXqHoofdForm* Start()
    {
        gebruiker_.meldingen.clear();
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
        auto gedaan = std::make_shared<std::size_t>(0);
        auto afgelopen = std::make_shared<bool>(false);
        gegevensGetoond_ = false;
        Speel({Bij<TdlgGebruikerGegevens>([this](TdlgGebruikerGegevens& d) {
                  gegevensGetoond_ = true;
                  if (!gegevensOk_) {
                      QTest::keyClick(&d, Qt::Key_Escape);
                      return;
                  }
                  d.bbOk->setFocus();
                  QTest::mouseClick(d.bbOk, Qt::LeftButton);
              })},
              gedaan, afgelopen);
        hoofd_ = MaakHoofdForm<TXqHoofdForm>();
        *afgelopen = true;
        startMislukt_ = hoofd_->StartMislukt();
        if (hoofd_->ApplicatieBeeindigd()) {
            hoofd_.reset();
            return nullptr;
        }
        KoppelHoofdForm(*hoofd_);
        hoofd_->show();
        QApplication::processEvents();
        return hoofd_.get();
    }
    void Sluit()
    {
        if (hoofd_) {
            hoofd_->close();
            hoofd_.reset();
        }
    }
    std::string Meldingen() const { return ::testing::PrintToString(gebruiker_.meldingen); }

    TemporaryHome home_;
    QTemporaryDir runtime_;
    TGebruiker gebruiker_;
    Aanmelding login_;
    TLoginScherm* vorigeLogin_ = nullptr;
    std::unique_ptr<TXqHoofdForm> hoofd_;
    // The last start showed "Gegevens gebruiker" (a login's first start).
    bool gegevensGetoond_ = false;
    // How the user answers "Gegevens gebruiker": OK, else Escape.
    bool gegevensOk_ = true;
    // The last start ended on a database it could not reach: the program's exit code is not 0.
    bool startMislukt_ = false;
    std::function<void()> diensten_;
};

TEST_F(Kantoor, TwoUsersOfOneMachineKeepTheirOwnDatabaseAndSettings)
{
    const auto programmaMap = Inhoud(home_.Program());
    std::map<std::string, std::string> lokaal;
    std::map<std::string, std::string> database;
    for (const std::string naam : {"anna", "bert"}) {
        SCOPED_TRACE(naam);
        Gebruiker(naam);
        TXqHoofdForm* hoofd = Start();
        ASSERT_NE(nullptr, hoofd) << Meldingen();
        // Each user's first start is a first start: his own central file and database are proposed.
        EXPECT_TRUE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen.")) << Meldingen();
        database[naam] = hoofd->GetDataModule().DatabaseIdentiteit();
        EXPECT_NE(std::string::npos, database[naam].find("home-" + naam)) << database[naam];
        Sluit();
        lokaal[naam] = LeesBestand(TekstNaarPad(GetLokaleIniNaam()));
        EXPECT_NE(std::string::npos, lokaal[naam].find("home-" + naam + "/.local/share/Halvorin/Instellingen/"
                                                                        "HalvorinNetwerk.ini"));
    }
    // The first user again: his own database, and his settings left as he left them.
    Gebruiker("anna");
    TXqHoofdForm* hoofd = Start();
    ASSERT_NE(nullptr, hoofd) << Meldingen();
    EXPECT_FALSE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen.")) << Meldingen();
    EXPECT_EQ(database["anna"], hoofd->GetDataModule().DatabaseIdentiteit());
    Sluit();
    EXPECT_NE(std::string::npos, LeesBestand(TekstNaarPad(GetLokaleIniNaam())).find("home-anna/.local"));
    // No file in the program's folder was made or changed.
    EXPECT_EQ(programmaMap, Inhoud(home_.Program()));
}

// ---- The README's road on the test server.

// The fenced blocks of the README with the given kind, in their order.
std::vector<std::string> ReadmeBlokken(const std::string& soort)
{
    std::ifstream in(fs::path(SOURCE_ROOT) / "README.md");
    std::vector<std::string> blokken;
    std::string regel;
    bool binnen = false;
    std::string inspringing;
    while (std::getline(in, regel)) {
        const auto begin = regel.find_first_not_of(' ');
        const std::string kaal = begin == std::string::npos ? std::string() : regel.substr(begin);
        if (!binnen && kaal == "```" + soort) {
            binnen = true;
            inspringing = regel.substr(0, begin);
            blokken.emplace_back();
        } else if (binnen && kaal == "```") {
            binnen = false;
        } else if (binnen) {
            blokken.back() += (regel.rfind(inspringing, 0) == 0 ? regel.substr(inspringing.size()) : regel) + "\n";
        }
    }
    return blokken;
}

// Replaces the README's example names by this test's: a name counts only where no letter or digit stands
// beside it (so "fiscaal" in "HlvB_fiscaal" counts, "kantoor" in "kantoorbeheer" does not).
std::string Vervang(std::string tekst, const std::vector<std::pair<std::string, std::string>>& namen)
{
    auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (const auto& [oud, nieuw] : namen) {
        std::size_t pos = 0;
        while ((pos = tekst.find(oud, pos)) != std::string::npos) {
            const bool ervoor = pos > 0 && letter(tekst[pos - 1]);
            const bool erna = pos + oud.size() < tekst.size() && letter(tekst[pos + oud.size()]);
            if (ervoor || erna) {
                pos += oud.size();
                continue;
            }
            tekst.replace(pos, oud.size(), nieuw);
            pos += nieuw.size();
        }
    }
    return tekst;
}

// The statements of a block, one by one (each ends with ";" at a line end).
// Runs the statements of a README block as psql would; psql's "\\c database" goes on over a connection to that
// database that `naar` opens.
void Voer(ado::Connection& c, const std::string& blok,
          const std::function<std::unique_ptr<ado::Connection>(const std::string&)>& naar = nullptr)
{
    std::string opdracht;
    std::istringstream in(blok);
    std::string regel;
    ado::Connection* huidig = &c;
    std::unique_ptr<ado::Connection> andere;
    while (std::getline(in, regel)) {
        if (regel.rfind("\\c ", 0) == 0) {
            ASSERT_TRUE(naar) << regel;
            andere = naar(regel.substr(3));
            huidig = andere.get();
            continue;
        }
        opdracht += regel + "\n";
        if (!regel.empty() && regel.back() == ';') {
            huidig->Execute(opdracht, {});
            opdracht.clear();
        }
    }
    ASSERT_EQ("", opdracht);
}

// The server's administrator, over its own socket, as "sudo -u postgres psql" on the server.
ado::ConnectParams AlsServerbeheerder(const PgTestServer& pg)
{
    ado::ConnectParams beheer = PgServerParameters(pg, "postgres");
    beheer.host = pg.socketDir;
    beheer.user = "postgres";
    beheer.password.clear();
    return beheer;
}

// Runs a command line of a README block as the server's administrator: "sudo -u postgres" becomes the test
// server's superuser over its socket. The output, or the failure with it.
std::string AlsBeheerder(const PgTestServer& pg, const std::string& regel, const QString& map, bool& gelukt)
{
    const std::string voorvoegsel = "sudo -u postgres ";
    const std::string opdracht = regel.rfind(voorvoegsel, 0) == 0 ? regel.substr(voorvoegsel.size()) : regel;
    QProcess p;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    // The server's own socket, as on the server itself; the port only as the README's commands give it
    // (the test server does not listen on the default port).
    omgeving.insert("PGHOST", QString::fromStdString(pg.socketDir));
    omgeving.remove("PGPORT");
    omgeving.insert("PGUSER", "postgres");
    p.setProcessEnvironment(omgeving);
    p.setWorkingDirectory(map);
    p.start("bash", {"-c", QString::fromStdString(opdracht)});
    gelukt = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return opdracht + "\n" + p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
}

TEST_F(Kantoor, TheReadmeRoadOnAFreshServer)
{
    HALVORIN_REQUIRE_PG(pg);
    const std::vector<std::string> sql = ReadmeBlokken("sql");
    const std::vector<std::string> ini = ReadmeBlokken("ini");
    // the owner and the database; the logins; who holds HlvDocumenten, and ending that session; a document group;
    // a database that accepts no changes, and back
    ASSERT_EQ(7u, sql.size());
    // the central settings file; a user's own file that names it on a share; the office's send-file folder
    ASSERT_EQ(3u, ini.size());
    // Names of this run: roles belong to the whole server, which other tests share.
    const std::string s = NieuweTestDatabaseNaam("");
    const std::string eigenaar = "kb_" + s, database = "kt_" + s, jansen = "js_" + s, pietersen = "ps_" + s,
                      groep = "fi_" + s, buitenstaander = "bu_" + s;
    const std::vector<std::pair<std::string, std::string>> namen = {
        {"kantoorbeheer", eigenaar}, {"kantoorserver", pg.host}, {"kantoor", database}, {"jansen", jansen},
        {"pietersen", pietersen}, {"fiscaal", groep}, {"5432", pg.port}};

    // 2. As the server's administrator: the owner with the right to create roles, and its database.
    const ado::ConnectParams beheer = AlsServerbeheerder(pg);
    auto server = ado::OpenConnection(beheer);
    struct Opruimen {
        ado::Connection& c;
        std::vector<std::string> rollen;
        std::string database;
        ~Opruimen()
        {
            try {
                VerwijderTestDatabase(c, database);
                for (const std::string& r : rollen)
                    c.Execute("DROP ROLE IF EXISTS " + r, {});
            } catch (...) {
            }
        }
    } opruimen{*server, {buitenstaander, pietersen, jansen, groep, eigenaar}, database};
    Voer(*server, Vervang(sql[0], namen), [&](const std::string& naam) {
        ado::ConnectParams p = beheer;
        p.database = naam;
        return ado::OpenConnection(p);
    });
    ado::ConnectParams alsEigenaar = PgServerParameters(pg, database);
    alsEigenaar.user = eigenaar;
    alsEigenaar.password = "wachtwoord-beheer";
    // The case-insensitive text type: not in the new database, installed by the owner's first login itself.
    // How many citext extensions the office database has (owned by the owner, when asked).
    const auto citext = [&](bool vanEigenaar) {
        return ado::OpenConnection(alsEigenaar)
            ->Query(std::string("SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'") +
                        (vanEigenaar ? " AND extowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)" : ""),
                    {})
            .rows[0][0]
            .AsInteger();
    };
    {
        // Asked with the server's own client: a connection of the program installs what it finds missing.
        QTemporaryDir map;
        bool gelukt = false;
        const std::string uit = AlsBeheerder(
            pg, "psql -p " + pg.port + " -d " + database + " -tAc \"SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'\"",
            map.path(), gelukt);
        ASSERT_TRUE(gelukt) << uit;
        EXPECT_EQ("0", uit.substr(uit.find('\n') + 1, 1)) << uit;
    }

    // 3. The central settings file at the place a workstation looks, as the README gives it.
    const std::string centraal = Vervang(ini[0], namen);
    const auto centraalBestand = [] { return TekstNaarPad(GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini"); };
    Gebruiker("beheer");
    SchrijfBestand(centraalBestand(), centraal);

    // 4. The owner's first login makes the tables and roles, then points to the group statements.
    login_.gebruiker = eigenaar;
    login_.wachtwoord = "wachtwoord-beheer";
    Start();
    EXPECT_FALSE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen.")) << Meldingen();
    EXPECT_TRUE(gebruiker_.Gemeld("Document groups on the office server")) << Meldingen();
    EXPECT_FALSE(gegevensGetoond_) << "a start that ends before the main window asks no user data";
    EXPECT_FALSE(gebruiker_.Gemeld("QobWin")) << Meldingen();
    for (const std::string& m : gebruiker_.meldingen)
        if (m.find("Document groups on the office server") != std::string::npos)
            MeldingAfdruk(m, "office_no_group.png");
    Sluit();
    // The prepared central file is used as it is: never written over.
    EXPECT_EQ(centraal, LeesBestand(centraalBestand()));
    EXPECT_EQ(1, citext(true));

    // 5 and 6, connected as the owner: the logins and a document group.
    {
        auto db = ado::OpenConnection(alsEigenaar);
        Voer(*db, Vervang(sql[1], namen));
        Voer(*db, Vervang(sql[4], namen));
        db->Execute("CREATE ROLE " + buitenstaander + " LOGIN PASSWORD 'wachtwoord-buiten'", {});
    }

    // 7. The next login: the owner, and a user in the group, reach the main window without a message.
    struct Login {
        std::string naam, wachtwoord;
    };
    // The passwords as the README's statements gave them, with the names of this run.
    // Escape on "Gegevens gebruiker" at a login's first start says that the program ends, and ends it; the next
    // start asks again.
    Gebruiker(jansen);
    SchrijfBestand(centraalBestand(), centraal);
    login_.gebruiker = jansen;
    login_.wachtwoord = Vervang("wachtwoord-jansen", namen);
    gegevensOk_ = false;
    EXPECT_EQ(nullptr, Start());
    gegevensOk_ = true;
    EXPECT_TRUE(gegevensGetoond_);
    EXPECT_TRUE(gebruiker_.Gemeld("U hebt uw gegevens niet bevestigd. Het programma wordt afgesloten."))
        << Meldingen();
    for (const Login& l : {Login{eigenaar, "wachtwoord-beheer"},
                           Login{jansen, Vervang("wachtwoord-jansen", namen)}}) {
        SCOPED_TRACE(l.naam);
        Gebruiker(l.naam);
        SchrijfBestand(centraalBestand(), centraal);
        login_.gebruiker = l.naam;
        login_.wachtwoord = l.wachtwoord;
        TXqHoofdForm* hoofd = Start();
        ASSERT_NE(nullptr, hoofd) << Meldingen();
        EXPECT_EQ(l.naam, hoofd->GetDataModule().HuidigeGebruiker.Gebruikersnaam);
        // The first start that reaches the main window asks the login's own data, the owner's too.
        EXPECT_TRUE(gegevensGetoond_);
        // The filing module's storage area is asked for at every new user's first start (answered No here).
        for (const std::string& m : gebruiker_.meldingen)
            if (m.rfind("Opslaggebied Zendmodule niet gevonden", 0) != 0)
                ADD_FAILURE() << "unexpected message: " << m;
        Sluit();
    }

    // packages; restart and check; the schema's CREATE right; the send-file folder; back-up and restore beside;
    // restore in place
    const std::vector<std::string> sh = ReadmeBlokken("sh");
    ASSERT_EQ(6u, sh.size());

    // 8. On a server that began before PostgreSQL 15 every login may create objects in the schema: the server's
    // administrator's command takes that right away.
    {
        ado::ConnectParams p = beheer;
        p.database = database;
        ado::OpenConnection(p)->Execute("GRANT CREATE ON SCHEMA public TO PUBLIC", {});  // as on such a server
    }
    ado::ConnectParams alsJansen = alsEigenaar;
    alsJansen.user = jansen;
    alsJansen.password = Vervang("wachtwoord-jansen", namen);
    EXPECT_NO_THROW(ado::OpenConnection(alsJansen)->Execute("CREATE TABLE public.proef_jansen (x INTEGER)", {}));
    {
        QTemporaryDir map;
        std::istringstream schema(Vervang(sh[2], namen));
        for (std::string regel; std::getline(schema, regel);) {
            bool gelukt = false;
            const std::string uit = AlsBeheerder(pg, regel, map.path(), gelukt);
            ASSERT_TRUE(gelukt) << uit;
        }
    }
    {
        auto db = ado::OpenConnection(alsJansen);
        EXPECT_THROW(db->Execute("CREATE TABLE public.proef_jansen2 (x INTEGER)", {}), ado::AdoError);
        db->Execute("DROP TABLE public.proef_jansen", {});
    }

    // 9. The office's send-file folder, made as the README gives it (in a folder of the test, for the group of
    // the test's user), named in the central settings file: the program's send files go there.
    {
        QTemporaryDir share;
        ASSERT_TRUE(share.isValid());
        const group* eigenGroep = getgrgid(getgid());
        ASSERT_NE(nullptr, eigenGroep);
        const std::vector<std::pair<std::string, std::string>> opShare = {
            {"/mnt/kantoor", share.path().toStdString()}, {"kantoor", eigenGroep->gr_name}};
        std::istringstream maken(Vervang(sh[3], opShare));
        for (std::string regel; std::getline(maken, regel);) {
            const std::string sudo = "sudo ";
            if (regel.rfind(sudo, 0) == 0)
                regel = regel.substr(sudo.size());   // the test's user owns the folder
            bool gelukt = false;
            const std::string uit = AlsBeheerder(pg, regel, share.path(), gelukt);
            ASSERT_TRUE(gelukt) << uit;
        }
        const fs::path zendmodule = share.path().toStdString() + "/Halvorin/Zendmodule";
        struct stat st {};
        ASSERT_EQ(0, ::stat(zendmodule.c_str(), &st));
        EXPECT_EQ(02770u, st.st_mode & 07777u);
        EXPECT_EQ(getgid(), st.st_gid);
        Gebruiker("beheer");
        SchrijfBestand(centraalBestand(), centraal + "\n" + Vervang(ini[2], opShare));
        std::string reden;
        HaalZVMdirsUitINI(reden);   // false here: no send module's program files are installed for the test
        EXPECT_EQ(0u, GetBapiDir().rfind(zendmodule.string(), 0)) << GetBapiDir();
        EXPECT_TRUE(WaardeUitNetwerkIni(bsBapiDir));
        SchrijfBestand(centraalBestand(), centraal);
        VergeetOpslaggebieden();
    }

    // 10. A staff session that holds HlvDocumenten: the owner sees it with the README's query, and ends it with
    // its pid once the server's administrator has granted him pg_signal_backend.
    {
        auto jansenSessie = ado::OpenConnection(alsJansen);
        jansenSessie->BeginTrans();
        jansenSessie->Execute("LOCK TABLE HlvDocumenten", {});
        auto eigenaarSessie = ado::OpenConnection(alsEigenaar);
        std::string query = Vervang(sql[2], namen);
        query.erase(query.find_last_of(';'));
        const ado::QueryResult wie = eigenaarSessie->Query(query, {});
        ASSERT_EQ(1u, wie.rows.size());
        EXPECT_EQ(jansen, wie.rows[0][1].AsText());
        EXPECT_EQ("AccessExclusiveLock", wie.rows[0][3].AsText());
        const std::string pid = wie.rows[0][0].AsText();
        server->Execute(Vervang("GRANT pg_signal_backend TO kantoorbeheer;", namen), {});
        std::string eindig = sql[3];
        ASSERT_NE(std::string::npos, eindig.find("12345")) << eindig;
        eindig.replace(eindig.find("12345"), 5, pid);
        Voer(*eigenaarSessie, eindig);
        // The session ends and its lock goes with it: the owner's own lock on the table is then granted.
        eigenaarSessie->BeginTrans();
        EXPECT_NO_THROW(eigenaarSessie->Execute("LOCK TABLE HlvDocumenten", {}));
        eigenaarSessie->RollbackTrans();
    }

    // "Gegevens gebruiker" is asked while the login's row lacks his telephone number until he once answers it with
    // OK, with or without a number: jansen did so above, without one. Where that answer is not known (this
    // program's settings row is gone, as in a database restored from before it), he is asked again; Escape there
    // goes on into the program and asks again at the next start. A row that has the number is not asked.
    struct Beurt {
        bool telefoon;
        bool rijWeg;    // this program's settings row of the login is gone
        bool ok;        // the answer, when asked
        bool gevraagd;
    };
    for (const Beurt& b : {Beurt{false, false, true, false}, Beurt{false, true, false, true},
                           Beurt{false, false, true, true}, Beurt{false, false, true, false},
                           Beurt{true, true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << b.telefoon << b.rijWeg << b.ok);
        {
            auto db = ado::OpenConnection(alsEigenaar);
            db->Execute("UPDATE HlvGebruikers SET TelefoonNr = ? WHERE Gebruikersnaam = ?",
                        {ado::Value(std::string(b.telefoon ? "020-1234567" : "")), ado::Value(jansen)});
            if (b.rijWeg)
                db->Execute("DELETE FROM HlvProgrammaGebruikers WHERE GebruikerID IN (SELECT ID FROM HlvGebruikers "
                            "WHERE Gebruikersnaam = ?)",
                            {ado::Value(jansen)});
        }
        Gebruiker(jansen);
        SchrijfBestand(centraalBestand(), centraal);
        login_.gebruiker = jansen;
        login_.wachtwoord = Vervang("wachtwoord-jansen", namen);
        gegevensOk_ = b.ok;
        TXqHoofdForm* hoofd = Start();
        gegevensOk_ = true;
        ASSERT_NE(nullptr, hoofd) << Meldingen();
        EXPECT_EQ(b.gevraagd, gegevensGetoond_);
        EXPECT_FALSE(gebruiker_.Gemeld("Het programma wordt afgesloten")) << Meldingen();
        Sluit();
    }

    // "Instellingenbestanden" is open to the database-administration operators (er_qobop): without the role the
    // user is told he needs it; with it the dialog opens, where only a manager of the database may change the
    // files the program uses.
    for (const bool qobop : {false, true}) {
        SCOPED_TRACE(qobop);
        if (qobop) {
            auto db = ado::OpenConnection(alsEigenaar);
            db->Execute("GRANT er_qobop TO " + jansen, {});
        }
        Gebruiker(jansen);
        SchrijfBestand(centraalBestand(), centraal);
        login_.gebruiker = jansen;
        login_.wachtwoord = Vervang("wachtwoord-jansen", namen);
        TXqHoofdForm* hoofd = Start();
        ASSERT_NE(nullptr, hoofd) << Meldingen();
        gebruiker_.meldingen.clear();
        auto gedaan = std::make_shared<std::size_t>(0);
        auto afgelopen = std::make_shared<bool>(false);
        std::vector<TDaad> daden;
        if (qobop)
            daden.push_back(Bij<TdlgIniInstellingen>([](TdlgIniInstellingen& d) {
                EXPECT_TRUE(d.LoginLabel()->isVisible());
                EXPECT_FALSE(d.WijzigCentraalKnop()->isEnabled());
                Schermafdruk(&d, "office_settings_files_qobop.png");
                d.reject();
            }));
        Speel(std::move(daden), gedaan, afgelopen);
        QAction* actie = hoofd->findChild<QAction*>(QStringLiteral("axInstellingenbestanden"));
        ASSERT_NE(nullptr, actie);
        actie->trigger();
        *afgelopen = true;
        EXPECT_EQ(qobop ? 1u : 0u, *gedaan);
        EXPECT_EQ(!qobop, gebruiker_.Gemeld("heeft u minimaal QOB-operator rechten nodig.")) << Meldingen();
        Sluit();
    }

    // A login that is no member of er_user: told what is missing and what the administrator does, and no bare
    // server error.
    Gebruiker(buitenstaander);
    SchrijfBestand(centraalBestand(), centraal);
    login_.gebruiker = buitenstaander;
    login_.wachtwoord = "wachtwoord-buiten";
    EXPECT_EQ(nullptr, Start());
    EXPECT_TRUE(gebruiker_.Gemeld("GRANT er_user TO " + buitenstaander + ";")) << Meldingen();
    EXPECT_FALSE(gebruiker_.Gemeld("permission denied")) << Meldingen();
    for (const std::string& m : gebruiker_.meldingen)
        if (m.find("GRANT er_user") != std::string::npos)
            MeldingAfdruk(m, "office_no_er_user.png");

    // A login in no document group: the program does not come up with another group's documents; what it
    // says is recorded for the administrator.
    Gebruiker(pietersen);
    SchrijfBestand(centraalBestand(), centraal);
    login_.gebruiker = pietersen;
    login_.wachtwoord = Vervang("wachtwoord-pietersen", namen);
    Start();
    EXPECT_FALSE(gebruiker_.Gemeld("permission denied")) << Meldingen();
    // One message, which says what the administrator does.
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << Meldingen();
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("GRANT <documentgroep> TO " + pietersen + ";"))
        << Meldingen();
    Sluit();

    // The shell blocks: the packages (with the contrib package of citext), the restart and its check, and the
    // backup and restore with the server's own tools, run as the README gives them.
    EXPECT_NE(std::string::npos, sh[0].find("postgresql-contrib"));
    EXPECT_NE(std::string::npos, sh[1].find("systemctl restart postgresql"));
    QTemporaryDir werkmap;
    ASSERT_TRUE(werkmap.isValid());
    const std::string terug = Vervang("kantoor_terug", namen);
    struct OpruimenTerug {
        ado::Connection& c;
        std::string database;
        ~OpruimenTerug()
        {
            try {
                VerwijderTestDatabase(c, database);
            } catch (...) {
            }
        }
    } opruimenTerug{*server, terug};
    std::istringstream controle(Vervang(sh[1], namen));
    for (std::string regel; std::getline(controle, regel);) {
        if (regel.find("systemctl") != std::string::npos)
            continue;  // the test server is not a system service; restarting it is the reconnection test's
        bool gelukt = false;
        const std::string uit = AlsBeheerder(pg, regel, werkmap.path(), gelukt);
        EXPECT_TRUE(gelukt) << uit;
    }
    std::istringstream reservekopie(Vervang(sh[4], namen));
    for (std::string regel; std::getline(reservekopie, regel);) {
        bool gelukt = false;
        const std::string uit = AlsBeheerder(pg, regel, werkmap.path(), gelukt);
        ASSERT_TRUE(gelukt) << uit;
    }
    // The restored database holds what the office database holds, with the same owner and the group's table.
    {
        ado::ConnectParams p = alsEigenaar;
        auto origineel = ado::OpenConnection(p);
        p.database = terug;
        auto kopie = ado::OpenConnection(p);
        for (const std::string& tabel : std::vector<std::string>{"HlvDocumenten", "HlvGebruikers", "HlvKlanten", "HlvB_" + groep}) {
            SCOPED_TRACE(tabel);
            const std::string tel = "SELECT COUNT(*) FROM " + tabel;
            EXPECT_EQ(origineel->Query(tel, {}).rows[0][0].AsInteger(), kopie->Query(tel, {}).rows[0][0].AsInteger());
        }
        EXPECT_EQ(1, kopie->Query("SELECT COUNT(*) FROM pg_type WHERE typname = 'citext'", {}).rows[0][0].AsInteger());
    }

    // The program pointed at the database restored under another name, as the README says: its name in
    // InitialCatalog (the test server's pg_hba.conf admits every database already).
    const auto StartAls = [&](const std::string& login, const std::string& wachtwoord, const std::string& ini) {
        Gebruiker(login);
        SchrijfBestand(centraalBestand(), ini);
        login_.gebruiker = login;
        login_.wachtwoord = wachtwoord;
        return Start();
    };
    std::string naarTerug = centraal;
    const std::string catalogus = "InitialCatalog=" + database + "\n";
    ASSERT_NE(std::string::npos, naarTerug.find(catalogus)) << naarTerug;
    naarTerug.replace(naarTerug.find(catalogus), catalogus.size(), "InitialCatalog=" + terug + "\n");
    {
        TXqHoofdForm* hoofd = StartAls(jansen, Vervang("wachtwoord-jansen", namen), naarTerug);
        ASSERT_NE(nullptr, hoofd) << Meldingen();
        EXPECT_NE(std::string::npos, hoofd->GetDataModule().DatabaseIdentiteit().find("/" + terug))
            << hoofd->GetDataModule().DatabaseIdentiteit();
        Sluit();
    }

    // The back-up in the place of the office database, with every program closed, as the README gives it; the
    // users log in to it as before.
    std::istringstream terugzetten(Vervang(sh[5], namen));
    for (std::string regel; std::getline(terugzetten, regel);) {
        bool gelukt = false;
        const std::string uit = AlsBeheerder(pg, regel, werkmap.path(), gelukt);
        ASSERT_TRUE(gelukt) << uit;
    }
    {
        TXqHoofdForm* hoofd = StartAls(jansen, Vervang("wachtwoord-jansen", namen), centraal);
        ASSERT_NE(nullptr, hoofd) << Meldingen();
        EXPECT_EQ(jansen, hoofd->GetDataModule().HuidigeGebruiker.Gebruikersnaam);
        Sluit();
    }
    EXPECT_EQ(1, citext(false));

    // Login kind 3 against the README's password line (the test server's TCP line asks a password): the
    // program says which line this login kind needs, instead of a wrong password.
    std::string soort3 = centraal;
    const std::string soort4 = "dbAuthentication=4";
    ASSERT_NE(std::string::npos, soort3.find(soort4));
    soort3.replace(soort3.find(soort4), soort4.size(), "dbAuthentication=3");
    EXPECT_EQ(nullptr, StartAls(jansen, "", soort3)) << Meldingen();
    EXPECT_TRUE(startMislukt_) << "the exit code says the start failed";
    EXPECT_TRUE(gebruiker_.Gemeld("peer")) << Meldingen();
    EXPECT_FALSE(gebruiker_.Gemeld("wachtwoord is onjuist")) << Meldingen();
    for (const std::string& m : gebruiker_.meldingen)
        if (m.find("peer") != std::string::npos)
            MeldingAfdruk(m, "office_kind3_password_line.png");

    // Login kind 3 over the server's own socket, which trusts any name, for a user who has no login on the server
    // (the client library's user name, set as its environment allows): the message names the login tried.
    std::string overSocket = soort3;
    const std::string bron = "DataSource=" + pg.host + ":" + pg.port;
    ASSERT_NE(std::string::npos, overSocket.find(bron)) << overSocket;
    overSocket.replace(overSocket.find(bron), bron.size(), "DataSource=" + pg.socketDir + ":" + pg.port);
    const std::string onbekend = "on_" + s;
    home_.Set("PGUSER", onbekend);
    EXPECT_EQ(nullptr, StartAls(jansen, "", overSocket)) << Meldingen();
    EXPECT_TRUE(gebruiker_.Gemeld("De login " + onbekend + " bestaat niet op de databaseserver")) << Meldingen();
}

// The README's statements that make the office database accept no changes, and that end it: the owner runs the
// second block in a session of his that began while the database was read-only.
TEST_F(Kantoor, TheReadmeSetsTheDatabaseReadOnlyAndTheOwnersReadOnlySessionEndsIt)
{
    HALVORIN_REQUIRE_PG(pg);
    const std::vector<std::string> sql = ReadmeBlokken("sql");
    ASSERT_EQ(7u, sql.size());
    const std::string s = NieuweTestDatabaseNaam("");
    const std::string eigenaar = "kb_" + s, database = "kt_" + s;
    const std::vector<std::pair<std::string, std::string>> namen = {{"kantoorbeheer", eigenaar},
                                                                    {"kantoor", database}};
    auto server = ado::OpenConnection(AlsServerbeheerder(pg));
    struct Opruimen {
        ado::Connection& c;
        std::string rol, database;
        ~Opruimen()
        {
            try {
                VerwijderTestDatabase(c, database);
                c.Execute("DROP ROLE IF EXISTS " + rol, {});
            } catch (...) {
            }
        }
    } opruimen{*server, eigenaar, database};
    server->Execute("CREATE ROLE " + eigenaar + " LOGIN PASSWORD 'wachtwoord-beheer'", {});
    server->Execute("CREATE DATABASE " + database + " OWNER " + eigenaar, {});
    ado::ConnectParams alsEigenaar = PgServerParameters(pg, database);
    alsEigenaar.user = eigenaar;
    alsEigenaar.password = "wachtwoord-beheer";
    const auto alleenLezen = [](ado::Connection& c) {
        return c.Query("SHOW default_transaction_read_only", {}).rows[0][0].AsText() == "on";
    };

    Voer(*ado::OpenConnection(alsEigenaar), Vervang(sql[5], namen));
    auto sessie = ado::OpenConnection(alsEigenaar);
    ASSERT_TRUE(alleenLezen(*sessie));
    EXPECT_THROW(sessie->Execute("CREATE TABLE proef (x INTEGER)", {}), ado::AdoError);
    // The statement the README gave before, from such a session: refused.
    EXPECT_THROW(sessie->Execute("ALTER DATABASE " + database + " SET default_transaction_read_only = off", {}),
                 ado::AdoError);
    Voer(*sessie, Vervang(sql[6], namen));
    auto daarna = ado::OpenConnection(alsEigenaar);
    EXPECT_FALSE(alleenLezen(*daarna));
    EXPECT_NO_THROW(daarna->Execute("CREATE TABLE proef (x INTEGER)", {}));
}

TEST_F(Kantoor, AnOwnerWithoutTheRightToCreateRolesIsToldWhatTheAdministratorDoes)
{
    HALVORIN_REQUIRE_PG(pg);
    const std::string login = "zr_" + NieuweTestDatabaseNaam("");
    auto server = ado::OpenConnection(PgServerParameters(pg, pg.database));
    server->Execute("CREATE ROLE " + login + " LOGIN PASSWORD 'wachtwoord'", {});
    std::string melding;
    {
        THlvDataModule m;
        TConStrInfo& c = m.ConStrInfo();
        c.ProviderType = ptSqlServer;
        c.dbAuthentication = 4;
        c.DataSource = pg.host + ":" + pg.port;
        c.InitialCatalog = pg.database;
        m.Verbind(login, "wachtwoord");
        try {
            MaakRolAlsNodig("er_" + login);   // a role that is not there yet, as at an office's first login
        } catch (const std::exception& e) {
            melding = e.what();
        }
    }
    server->Execute("DROP ROLE IF EXISTS " + login, {});
    EXPECT_NE(std::string::npos, melding.find("ALTER ROLE " + login + " CREATEROLE;")) << melding;
    MeldingAfdruk(melding, "office_no_createrole.png");
}

} // namespace
} // namespace halvorin::testing

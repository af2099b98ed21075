// links: program_ui Qt6::Widgets
//
// Opening and saving a large return in the running program, on the embedded SQLite database of a first start:
// a fiscal unity of a parent and 10 subsidiaries with three items in every profit row of every member, and
// every detail list filled to 50 rows. The program is installed and its main window made as the entry routine
// does, under the offscreen platform in a temporary home.
//
//   open: closing the return, then `OpenDocument` (lock, blob, `LeesGegevens`, the page forms) until the
//         default page is shown and the events are handled. Target: under 150 ms, median.
//   save: "Opslaan" (Ctrl+S) of the open, changed return (encode, transaction, blob, client link). Target:
//         under 100 ms, median.
// Each is also given as a ratio to reading or writing the same blob through the database layer's connection
// alone, in the same run. When the HALVORIN_TEST_PG* variables name the PostgreSQL test server, the same is
// measured with the office database there (a new database with one document group, dropped afterwards).

#include "sqlite_office_bench.h"

#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "foundation/layered_settings.h"
#include "database/lookups.h"
#include "database/documents.h"
#include "forms/main_window.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "program/ui/program_install.h"
#include "returnmodel/return_data.h"
#include "shell/ui/database_main_window.h"
#include "shell/ui/main_form.h"
#include "shell/ui/return_dialog_entries.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace halvorin;
using Klok = std::chrono::steady_clock;

constexpr int kDochters = 10;
constexpr int kLijstRegels = 50;
constexpr int kRondes = 15;

double Meet(const std::function<void()>& stap)
{
    const auto van = Klok::now();
    stap();
    return std::chrono::duration<double, std::milli>(Klok::now() - van).count();
}

// Every detail list of the open return padded to the given number of rows.
void VulLijsten(int regels)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    const auto vul = [regels](auto& lijst) {
        if (lijst)
            lijst->VulAan(regels);
    };
    vul(l.ModelC), vul(l.Apv), vul(l.ModelB), vul(l.Deelneming), vul(l.Innovatiebox), vul(l.InvList);
    vul(l.DesList), vul(l.DivTaxList), vul(l.CarryBackList), vul(l.CFDochterList), vul(l.CFMoederList);
    vul(l.CarryForwardFeRabList), vul(l.IVJList), vul(l.AandeelList), vul(l.BuitOvergang), vul(l.BuitLaag);
    vul(l.BuitControlled), vul(l.ObjVrij), vul(l.BoeteLijst), vul(l.NietAfLijst);
    if (l.BuitenBelast) {
        l.BuitenBelast->BuitExInnov.VulAan(regels);
        l.BuitenBelast->BuitInnov.VulAan(regels);
    }
    if (l.WillekList)
        while (l.WillekList->Count() < regels)
            l.WillekList->NieuweRij();
}

// The parent and its subsidiaries, three items in every row of every member.
void VulEenheid(THlvWinstData& w)
{
    w.SetFiscaleEenheid(true);
    for (int i = 0; i < kDochters; ++i)
        w.AddSlave();
    w.ActivateMaster();
    for (int p = -1; p <= kDochters; ++p) {
        TLWinstPackage& pakket = *w.GivePackage(p);
        for (int r = 0; r < pakket.Count(); ++r) {
            TLRowData& rij = *pakket.GetRowData(r);
            for (int j = 0; j < 3; ++j) {
                TWinstItem& item = *rij.AddItem();
                item.Commerc = 100.25L * (r + j + 1);
                item.Comm_VJ = 90.5L * (r + 1);
                item.Omsch = "Post " + std::to_string(j + 1) + " van rij " + std::to_string(r + 1);
            }
        }
    }
    w.CalcAllSaldos();
}

void Print(const char* naam, const std::vector<double>& programma, const std::vector<double>& ado, double doel)
{
    const double m = bench::Mediaan(programma);
    const double a = bench::Mediaan(ado);
    std::printf("%-6s median %8.2f ms (best %8.2f)  target < %.0f ms: %s   connection alone %7.2f ms, ratio %.1f\n", naam,
                m, *std::min_element(programma.begin(), programma.end()), doel, m < doel ? "met" : "NOT met", a,
                a > 0 ? m / a : 0.0);
}

// An office on the PostgreSQL test server: a new database with the schema and one document group (a secured
// database needs one), the central settings file naming it, and the login answered; all removed afterwards.
class PostgresKantoor final : public TLoginScherm {
public:
    PostgresKantoor() : beheer_(bench::ServerBeheerder())
    {
        if (beheer_.port.empty())
            return;
        database_ = "hv_open_" + std::to_string(getpid());
        groep_ = "kantoor_open_" + std::to_string(getpid());
        server_ = ado::OpenConnection(beheer_);
        server_->Execute("CREATE DATABASE " + database_, {});
        {
            THlvDataModule m;
            TConStrInfo& c = m.ConStrInfo();
            c.ProviderType = ptSqlServer;
            c.dbAuthentication = 4;
            c.DataSource = beheer_.host + ":" + beheer_.port;
            c.InitialCatalog = database_;
            m.Verbind(beheer_.user, beheer_.password);
            m.HuidigeGebruiker.Gebruikersnaam = beheer_.user;
            BijwerkenNaVerbinden(m);
        }
        server_->Execute("CREATE ROLE " + groep_ + " NOLOGIN", {});
        ado::ConnectParams p = beheer_;
        p.database = database_;
        auto db = ado::OpenConnection(p);
        const std::string t = "HlvB_" + groep_;
        db->Execute("CREATE TABLE " + t + " (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, Blob BYTEA,"
                    " DocumentID INTEGER, KlantID INTEGER, Jaar INTEGER)", {});
        db->Execute("REVOKE ALL ON " + t + " FROM PUBLIC", {});
        db->Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON " + t + " TO " + groep_, {});
        db->Execute("GRANT USAGE, SELECT ON SEQUENCE " + t + "_id_seq TO " + groep_, {});
        db.reset();

        const std::string map = GetGebruikersMap() + "Instellingen/";
        std::filesystem::create_directories(map);
        const std::string centraal = map + "HalvorinNetwerkPg.ini";
        TIniFile c(centraal);
        c.WriteString("Algemeen", "ProviderType", "SQLSERVER");
        c.WriteString("Algemeen", "Provider", "PostgreSQL");
        c.WriteString("Algemeen", "dbAuthentication", "4");
        c.WriteString("Algemeen", "DataSource", beheer_.host + ":" + beheer_.port);
        c.WriteString("Algemeen", "InitialCatalog", database_);
        TIniFile(GetLokaleIniNaam()).WriteString("Algemeen", "HalvorinNetwerk.ini", centraal);
        vorige_ = InstalleerLoginScherm(this);
    }
    ~PostgresKantoor() override
    {
        if (!server_)
            return;
        InstalleerLoginScherm(vorige_);
        server_->Execute("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)", {});
        server_->Execute("DROP ROLE IF EXISTS " + groep_, {});
    }
    bool Klaar() const { return server_ != nullptr; }
    bool Toon(const std::string&, std::string& gebruiker, std::string& wachtwoord) override
    {
        gebruiker = beheer_.user;
        wachtwoord = beheer_.password;
        return true;
    }

private:
    ado::ConnectParams beheer_;
    std::unique_ptr<ado::Connection> server_;
    std::string database_;
    std::string groep_;
    TLoginScherm* vorige_ = nullptr;
};

// Starts the program, makes the return, and measures; false when a step failed.
bool MeetProgramma(RecordingUserInteraction& scherm, const char* engine)
{
    VergeetNetwerkIniNaam();
    auto hoofd = MaakHoofdForm<TXqHoofdForm>();
    if (hoofd->ApplicatieBeeindigd()) {
        std::fprintf(stderr, "the program did not start\n");
        return false;
    }
    KoppelHoofdForm(*hoofd);
    hoofd->resize(1200, 800);
    hoofd->show();
    QApplication::processEvents();

    // A client and a new return through the program's own new-return road.
    THlvDataModule& m = hoofd->GetDataModule();
    m.ExecSqlRows("INSERT INTO HlvKlanten (Flag, TypeKlant, Klantnummer) VALUES (1, 'v', 'K1')");
    const std::int64_t klant = m.Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger();
    m.ExecSqlRows("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam) VALUES (?, ?)",
                  {ado::Value(klant), ado::Value("Eenheid Holding B.V.")});
    NieuweAangifteWizard() = [klant](QWidget*, TNieuwDbParameters& p) {
        p.Naam = "eenheid2021";
        p.KlantID = static_cast<std::int32_t>(klant);
        p.Periode = 40;
        return 1;
    };
    hoofd->axNieuwExecute();
    const int id = hoofd->DocumentID();
    if (id == 0) {
        std::fprintf(stderr, "no return was made\n");
        for (const auto& melding : scherm.Meldingen())
            std::fprintf(stderr, "  %s\n", melding.tekst.c_str());
        return false;
    }
    // The annual-accounts page form registers the profit rows with the profit component when it is made.
    hoofd->MenuExecute(3);
    QApplication::processEvents();
    VulEenheid(hoofd->HlvWinstData1());
    const int rijen = hoofd->HlvWinstData1().GivePackage(-1)->Count();
    VulLijsten(kLijstRegels);
    Gewijzigd = true;

    std::vector<double> bewaren, openen, adoLezen, adoSchrijven;
    for (int i = 0; i < kRondes; ++i) {
        Gewijzigd = true;
        bewaren.push_back(Meet([&] { hoofd->axOpslaanExecute(); }));
    }

    HlvDocumentenRec rec;
    GetDocument(id, rec, true);
    ado::Connection& c = *m.Verbinding();
    const std::string lees = "SELECT Blob FROM " + rec.Blobtabel + " WHERE ID = ?";
    const std::string schrijf = "UPDATE " + rec.Blobtabel + " SET Blob = ? WHERE ID = ?";
    std::string blob;
    for (int i = 0; i < kRondes; ++i)
        adoLezen.push_back(Meet([&] {
            blob = c.Query(lees, {ado::Value(static_cast<std::int64_t>(rec.BlobID))}).rows.at(0).at(0).AsBytes();
        }));
    for (int i = 0; i < kRondes; ++i)
        adoSchrijven.push_back(Meet([&] {
            c.BeginTrans();
            c.Execute(schrijf, {ado::Value::Blob(blob), ado::Value(static_cast<std::int64_t>(rec.BlobID))});
            c.CommitTrans();
        }));

    for (int i = 0; i < kRondes; ++i) {
        if (!hoofd->SluitAangifte())
            break;
        openen.push_back(Meet([&] {
            hoofd->OpenDocument(id);
            QApplication::processEvents();
        }));
    }
    if (hoofd->DocumentID() != id || openen.empty()) {
        std::fprintf(stderr, "the return did not open again\n");
        return false;
    }

    std::printf("%s: return document of %zu bytes (fiscal unity of 1 + %d, %d profit rows of 3 items each, %d rows in "
                "every list)\n", engine, blob.size(), kDochters, rijen, kLijstRegels);
    Print("open", openen, adoLezen, 150);
    Print("save", bewaren, adoSchrijven, 100);

    hoofd->SluitAangifte();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir thuis;
    const std::string root = thuis.path().toStdString();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/system").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("HALVORIN_WINDOWS_DIR", (root + "/windows").c_str(), 1);
    setenv("HALVORIN_PROGRAM_DIR", (root + "/program").c_str(), 1);
    for (const char* naam : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR"})
        unsetenv(naam);
    for (const char* map : {"/home", "/system", "/windows", "/program", "/runtime"})
        std::filesystem::create_directories(root + map);
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // The help folder beside the program, so that the start asks nothing about help.
    std::filesystem::create_directories(root + "/program/Kelvra2022.chm");

    QApplication app(argc, argv);
    RecordingUserInteraction scherm;
    InstalleerHeleProgramma();
    // The bench answers the messages in place of the screens the installation put in.
    InstallUserInteraction(&scherm);
    // The first start shows the new user's data: the bench confirms them unchanged, as "OK" would.
    GebruikerGegevensDialoog() = [](QWidget*) { return static_cast<int>(mrOk); };

    scherm.ZetAntwoord(mrOk);  // the first start: the embedded database
    scherm.ZetAntwoord(mrNo);  // no storage area for the filing module now
    if (!MeetProgramma(scherm, "SQLite"))
        return 1;
    PostgresKantoor pg;
    if (!pg.Klaar()) {
        std::printf("PostgreSQL: skipped (no HALVORIN_TEST_PG* variables)\n");
    } else {
        scherm.ZetAntwoord(mrNo);
        if (!MeetProgramma(scherm, "PostgreSQL"))
            return 1;
    }
    InstallUserInteraction(nullptr);
    return 0;
}

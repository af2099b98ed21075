// Sendings in the office database and placing a send file in the filing module's store, on both engines;
// the storage area and the module's instance are made by the fake filing module.

#include "database/office_database_fixture.h"

#include "database/documents.h"
#include "database/offices.h"
#include "database/return_info.h"
#include "database/sending_info.h"
#include "filing/filing_store_links.h"
#include "filing/send_file_store.h"
#include "filing/sendings_database.h"
#include "filing/status_files.h"
#include "filing/status_list.h"
#include "filing/status_record.h"
#include "filing/storage_areas.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/memory_stream.h"
#include "foundation/settings_folders.h"
#include "returnmodel/code_tables.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// A send file is handed over as separate lines without line ends. These three make a minimal XBRL
// document; the refusal test works on a copy, since one of its cases clears the lines.
const std::vector<std::string> kXbrl = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                        "<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">",
                                        "</xbrli:xbrl>"};

// Reads the file in binary, so line ends come through unchanged. A file that can't be opened gives
// an empty string, not an error, so two reads of an absent file compare as equal.
std::string Alles(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The position goes back to 0 so that whoever reads the stream next starts at its first byte and
// not where the writing stopped.
TMemoryStream Stroom(const std::string& inhoud)
{
    TMemoryStream s;
    s.Write(inhoud.data(), inhoud.size());
    s.SetPosition(0);
    return s;
}

// Fixture on top of the document group tests. It swaps three process-wide hooks (waiting, storage
// area folders, sending clock) for predictable ones and keeps the previous ones to put back. It
// also resets the global state that the filing code keeps outside any object, so that one test
// can't influence the next.
class Verzendingen : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        VergeetOpslaggebieden();
        VergeetNetwerkIniNaam();
        HuidigKantoor = THuidigKantoor{};
        StatusFoutLijst().clear();
        // Waits are recorded instead of slept through, so retries cost no time and their number
        // and length can be checked. The lambda holds this fixture's address, so it has to be
        // uninstalled before the fixture goes away.
        vorigeWacht_ = InstalleerWachtFunctie([this](int ms, bool) { wachten_.push_back(ms); });
        vorigeMappen_ = InstalleerOpslaggebieden(&ZvmOpslaggebieden());
        // The clock stands still at 4 March 2022, 09:05:00, so nothing that asks it for the time
        // depends on the day the tests run.
        vorigeKlok_ = InstalleerVerzendKlok([] { return CodeerDatum(2022, 3, 4) + CodeerTijd(9, 5, 0, 0); });
    }
    void TearDown() override
    {
        InstalleerWachtFunctie(vorigeWacht_);
        InstalleerOpslaggebieden(vorigeMappen_);
        InstalleerVerzendKlok(vorigeKlok_);
        // A test may have installed a lambda that refers to a local variable of its own body. That
        // variable is gone by now, so the hook must be emptied here.
        OpenAangifteDocument() = nullptr;
        VergeetOpslaggebieden();
        HuidigKantoor = THuidigKantoor{};
        // The base goes last, the reverse of SetUp, so the hooks and globals are restored while
        // the base fixture still stands.
        DocumentgroepenTest::TearDown();
    }

    // Runs the fake filing module as a separate process, waits for it for at most 60 seconds and
    // returns its exit code; callers expect 0. The password travels in an environment variable,
    // not among the arguments, and is empty for calls that need no database. With uit given, the
    // trimmed standard output is stored there.
    static int Fake(const QStringList& argumenten, std::string* uit = nullptr,
                    const std::string& wachtwoord = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FAKE_ZVM_WACHTWOORD", QString::fromStdString(wachtwoord));
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(FAKE_FILING_MODULE), argumenten);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (uit)
            *uit = p.readAllStandardOutput().trimmed().toStdString();
        return p.exitCode();
    }
    // The database as the fake module's argument: "pg:host:port:database:user" or "sqlite:" and
    // the file. The password is not part of it; callers pass that to Fake separately.
    QString Db() const
    {
        return QString::fromStdString(OpPostgres() ? "pg:" + pg_.host + ":" + pg_.port + ":" + database_ + ":" + pg_.user
                                                   : "sqlite:" + bestand_);
    }
    fs::path Data() const { return fs::path(map_.path().toStdString()) / "zvm"; }
    std::string DataMap() const { return Data().string() + "/"; }

    // The storage area made by the fake module in the edition, chosen as this user's data area and read.
    void Opslaggebied(const std::string& modus)
    {
        // An ASSERT in a helper ends only the helper: the failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Data().string()), QString::fromStdString(modus),
                           "12.7.3"}));
        fs::create_directories(fs::path(GetLokaleIniNaam()).parent_path());
        // The order matters: the folder of the ini file must exist before it is written, and
        // Bapi_DIR must be in it before HaalZVMdirsUitINI reads the storage area from it.
        TIniFile(GetLokaleIniNaam()).WriteString("Bapi", "Bapi_DIR", Data().string());
        std::string reden;
        ASSERT_TRUE(HaalZVMdirsUitINI(reden)) << reden;
    }
    // An instance of the database edition made by the fake module; its ID.
    std::int32_t Instantie(const std::string& blobtabel = "Standaardopslagtabel")
    {
        std::string uit;
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value. If the module prints no number, atoi gives 0, the same value the tests use for
        // "no instance".
        EXPECT_EQ(0, Fake({"zvm-instantie", Db(), QString::fromStdString(Data().string()),
                           QString::fromStdString(blobtabel)},
                          &uit, pg_.password));
        return std::atoi(uit.c_str());
    }

    // An office with the instance, a user, and a company client with fiscal number 123456789 (client 1).
    void Kantoor(std::int32_t zvmID)
    {
        // Needs a database without users and clients, since the IDs below are taken for granted.
        // With zvmID 0 the office has no instance of the filing module.
        THlvDataModule& m = Module();
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('kees', 1)");
        // The row count stands in for the ID of the row just added. That holds as long as IDs are
        // handed out from 1 without gaps: the first user gives count 1 and ID 1.
        m.HuidigeGebruiker.ID = Aantal("HlvGebruikers");
        HlvKantorenRec k;
        k.BECONnr = "123456";
        k.Kantoornaam = "Kantoor";
        k.ZvmID = zvmID;
        BergKantoor(k);
        // Copied after BergKantoor, so that the global current office and the stored row carry the
        // same ID.
        HuidigKantoor.ID = k.ID;
        HuidigKantoor.ZvmID = zvmID;
        HuidigKantoor.Kantoornaam = "Kantoor";
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer, Bedrijfsnaam) VALUES (1, '123456789', 'Bakkerij')");
    }

    // A valid corporation tax sending for 2021 that fits the client made by Kantoor. KlantID is
    // left alone: the first test expects SaveVerzending to find client 1 through the fiscal
    // number. Tests that store the record directly set it themselves where it matters.
    static TVerzendInfo Verzending(const std::string& guid, int run, int status, std::int32_t zvm,
                                   const std::string& blobtabel = "Standaardopslagtabel")
    {
        TVerzendInfo v = NieuweVerzendInfo();
        v.BerichtGUID = guid;
        v.Runnummer = run;
        v.VerzendStatus = status;
        v.ZvmID = zvm;
        v.Blobtabel = blobtabel;
        v.FiNummer = "123456789";
        v.BelastingMiddel = 4;
        v.Jaar = 2021;
        v.Periode = 40;
        v.WelkProgramma = 206;
        v.Naam = "Bakkerij";
        return v;
    }

    // First column of the first row. No row and NULL both give 0, so an expected 0 doesn't tell
    // the two apart.
    std::int64_t Int(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    }
    // As Int, with an empty string for no row or NULL.
    std::string Tekst(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsText();
    }
    // A storage table of the same shape as the standard one, on either engine.
    void MaakOpslagtabel(const std::string& t)
    {
        // SQLite numbers an INTEGER PRIMARY KEY by itself, while PostgreSQL needs the identity
        // clause; the binary type differs as well. The table name is pasted into the statement
        // because an identifier can't be a bound parameter, so pass only names made up by the
        // test.
        Sql("CREATE TABLE " + t + " (ID " + (OpPostgres() ? "INTEGER GENERATED BY DEFAULT AS IDENTITY" : "INTEGER") +
            " PRIMARY KEY, Blob " + (OpPostgres() ? "BYTEA" : "BLOB") + ", DocumentID INTEGER, KlantID INTEGER, Jaar INTEGER)");
    }

    // The waits asked for, in milliseconds and in order. Clear it just before the call whose waits
    // are to be checked.
    std::vector<int> wachten_;

private:
    // The hooks found by SetUp, held only so that TearDown can put them back.
    WachtFunctie vorigeWacht_;
    const OpslaggebiedMappen* vorigeMappen_ = nullptr;
    TVerzendKlok vorigeKlok_;
};

// One chain on a single message ID, in which each step needs the row left by the one before: first
// save, save again, empty report, other storage table, and finally a refusal once the module has
// taken the sending on. Moving a step changes what the later ones find.
TEST_P(Verzendingen, SaveStoresRowBlobsDocumentsAndLinksInOneGo)
{
    KantoorDatabase();
    Opslaggebied("db");
    const std::int32_t zvm = Instantie();
    ASSERT_NE(0, zvm);
    Kantoor(zvm);
    HlvDocumentenRec hoofd;
    hoofd.Bestandsnaam = "aangifte.vpb";
    hoofd.SoortDocument = "VPB2021";
    hoofd.Blobtabel = "Standaardopslagtabel";
    BergDocumentInfo(hoofd);
    // Stands for the return that is open in the program. The save hangs its documents under this
    // one, which is why hoofd is stored first and its two sub documents are counted below.
    OpenAangifteDocument() = [&] { return hoofd.ID; };

    TVerzendInfo v = Verzending("123456789V-21-01", 1, 10, zvm);
    TMemoryStream rtf = Stroom("{\\rtf1\\ansi Verzendverslag}");
    SaveVerzending(v, kXbrl, &rtf);
    EXPECT_EQ(1, v.KlantID);
    // Both IDs are row numbers in the storage table named by Blobtabel, not in HlvDocumenten. The
    // row in HlvDocumenten has an ID of its own, looked up below as doc.
    ASSERT_NE(0, v.VerzendDocumentID);
    ASSERT_NE(0, v.VerzendVerslagID);
    EXPECT_EQ(1, Aantal("HlvVerzendInfo"));
    const std::string omschrijving = "Verzendbestand (XBRL) " + BelastingMiddelNaam(4) + " 2021 Bakkerij";
    const std::int64_t doc = Int("SELECT ID FROM HlvDocumenten WHERE Bestandsnaam = '123456789V-21-01.xbrl'");
    ASSERT_NE(0, doc);
    EXPECT_EQ(omschrijving, Tekst("SELECT Omschrijving FROM HlvDocumenten WHERE ID = ?", {ado::Value(doc)}));
    EXPECT_EQ("XBRL-bestand", Tekst("SELECT SoortDocument FROM HlvDocumenten WHERE ID = ?", {ado::Value(doc)}));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "Bestandsnaam = '123456789V-21-01.RTF'"));
    EXPECT_EQ(2, Aantal("HlvKlantenDocumenten", "KlantID = 1"));
    // Two: the send file and the report, each linked once to the client above and once to the main
    // document here.
    EXPECT_EQ(2, Aantal("HlvSubDocumenten", "HoofdDocumentID = " + std::to_string(hoofd.ID)));
    // The blob belongs to its document now, no longer to a client and year.
    EXPECT_EQ(doc, Int("SELECT DocumentID FROM Standaardopslagtabel WHERE ID = ?", {ado::Value(v.VerzendDocumentID)}));
    // Int gives 0 for NULL too, so this accepts an emptied client as well as a 0.
    EXPECT_EQ(0, Int("SELECT KlantID FROM Standaardopslagtabel WHERE ID = ?", {ado::Value(v.VerzendDocumentID)}));
    int modus = 0;
    int instantie = 0;
    ASSERT_TRUE(GetZvmDisplayMode(modus, instantie));
    // Saving with status 10 sets display mode 5; the second save, with status 100, sets 20.
    EXPECT_EQ(5, modus);
    EXPECT_EQ(zvm, instantie);

    // Saved again under the same message ID and group: the one row and its document IDs are reused; the kinds
    // are registered once; status 100 moves the display mode to 20.
    const std::int32_t verzendID = v.VerzendDocumentID;
    const std::int32_t verslagID = v.VerzendVerslagID;
    TVerzendInfo w = Verzending("123456789V-21-01", 1, 100, zvm);
    TMemoryStream rtf2 = Stroom("{\\rtf1\\ansi Tweede verslag}");
    SaveVerzending(w, kXbrl, &rtf2);
    // w began as a new record. That it ends with v's ID shows that the save found the existing row
    // by its message ID.
    EXPECT_EQ(v.ID, w.ID);
    EXPECT_EQ(verzendID, w.VerzendDocumentID);
    EXPECT_EQ(verslagID, w.VerzendVerslagID);
    EXPECT_EQ(1, Aantal("HlvVerzendInfo"));
    EXPECT_EQ(2, Aantal("HlvDocumenten", "Bestandsnaam LIKE '123456789V-21-01.%'"));
    EXPECT_EQ(1, Aantal("HlvSoortDocumenten", "Code = 'XBRL-bestand'"));
    ASSERT_TRUE(GetZvmDisplayMode(modus, instantie));
    EXPECT_EQ(20, modus);

    // A report of 0 bytes frees the earlier report.
    TVerzendInfo x = Verzending("123456789V-21-01", 1, 100, zvm);
    // A stream without bytes, which is not the same as the null pointer passed in later steps,
    // where no report is given at all.
    TMemoryStream leeg;
    SaveVerzending(x, kXbrl, &leeg);
    EXPECT_EQ(0, x.VerzendVerslagID);
    // Holds whether the row was deleted or only its blob was emptied.
    EXPECT_EQ(0, Aantal("Standaardopslagtabel", "ID = " + std::to_string(verslagID) + " AND Blob IS NOT NULL"));

    // Another group frees the blobs of the old one.
    MaakOpslagtabel("HlvB_tweede");
    TVerzendInfo y = Verzending("123456789V-21-01", 1, 100, zvm, "HlvB_tweede");
    SaveVerzending(y, kXbrl, nullptr);
    EXPECT_EQ(0, Aantal("Standaardopslagtabel", "ID = " + std::to_string(verzendID) + " AND Blob IS NOT NULL"));
    // Just the send file, since this save was given no report.
    EXPECT_EQ(1, Aantal("HlvB_tweede", "Blob IS NOT NULL"));

    // The module took the sending on: a new save of the same message ID is refused and changes nothing.
    ASSERT_EQ(0, Fake({"verzending", Db(), "123456789V-21-01", "150", "1"}, nullptr, pg_.password));
    // Names the first storage table again, while the row now points to HlvB_tweede. Had the
    // refused save written anything, Blobtabel or the status would show it below.
    TVerzendInfo z = Verzending("123456789V-21-01", 1, 100, zvm);
    try {
        SaveVerzending(z, kXbrl, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("function SaveVerzending: BerichtGUID 123456789V-21-01 is al aan de Zendmodule overgedragen",
                     e.what());
    }
    THlvVerzendInfoRec rij;
    ASSERT_TRUE(GetVerzendInfoBijGUID("123456789V-21-01", rij));
    EXPECT_EQ(150, rij.VerzendStatus);
    EXPECT_TRUE(rij.BijwerkenNodig);
    EXPECT_EQ("HlvB_tweede", rij.Blobtabel);
}

TEST_P(Verzendingen, AFailureAfterTheFirstBlobLeavesNothing)
{
    KantoorDatabase();
    Kantoor(0);
    // Counted beforehand and compared afterwards, so rows that are already in these two tables
    // don't disturb the check. The save has to undo what it had written before it met the report.
    const std::int64_t blobs = Aantal("Standaardopslagtabel");
    const std::int64_t documenten = Aantal("HlvDocumenten");
    TVerzendInfo v = Verzending("123456789V-21-02", 2, 10, 1);
    // A report of a kind that is not filed stops the save after the send file's blob and document.
    TMemoryStream html = Stroom("<html><body>verslag</body></html>");
    try {
        SaveVerzending(v, kXbrl, &html);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("foutief type document in SaveVerzending", e.what());
    }
    EXPECT_EQ(0, Aantal("HlvVerzendInfo"));
    EXPECT_EQ(blobs, Aantal("Standaardopslagtabel"));
    EXPECT_EQ(documenten, Aantal("HlvDocumenten"));
    EXPECT_EQ(0, Aantal("HlvKlantenDocumenten"));
}

TEST_P(Verzendingen, RefusalsOfTheSave)
{
    KantoorDatabase();
    Kantoor(0);
    struct Geval {
        const char* wat;
        std::function<void(TVerzendInfo&, std::vector<std::string>&)> zet;
        const char* melding;
    };
    // Each case spoils one thing in an otherwise valid sending, so the message can only come from
    // that one. The texts are compared in full; the last has no function name in front.
    const std::vector<Geval> gevallen = {
        {"geen regels", [](TVerzendInfo&, std::vector<std::string>& r) { r.clear(); },
         "function SaveVerzending: Verzendbestand is niet aangemaakt"},
        {"geen GUID", [](TVerzendInfo& v, std::vector<std::string>&) { v.BerichtGUID.clear(); },
         "function SaveVerzending: BerichtGUID heeft geen waarde"},
        {"run 0", [](TVerzendInfo& v, std::vector<std::string>&) { v.Runnummer = 0; },
         "function SaveVerzending: runnummer niet ingevuld"},
        {"geen groep", [](TVerzendInfo& v, std::vector<std::string>&) { v.Blobtabel.clear(); },
         "VerzendInfo.BlobTabel heeft geen waarde"},
    };
    for (const Geval& g : gevallen) {
        TVerzendInfo v = Verzending("123456789V-21-03", 3, 10, 1);
        std::vector<std::string> regels = kXbrl;
        g.zet(v, regels);
        try {
            SaveVerzending(v, regels, nullptr);
            ADD_FAILURE() << g.wat;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(g.melding, e.what()) << g.wat;
        }
    }
    // Checked once after the four cases: none of them may leave a row behind.
    EXPECT_EQ(0, Aantal("HlvVerzendInfo"));
}

// In a secured database the save and the placing need the right on the instance's document group.
TEST_P(Verzendingen, DocumentGroupRightInASecuredDatabase)
{
    KantoorDatabase();
    if (!OpPostgres())
        GTEST_SKIP() << "a database file is never secured";
    Opslaggebied("db");
    // The login made below belongs to the first group only, while both the instance and the
    // sending use the storage table of the second.
    const std::string eigen = MaakGroep("eigen");
    const std::string vreemd = MaakGroep("vreemd");
    const std::int32_t zvm = Instantie("HlvB_" + vreemd);
    Kantoor(zvm);
    const std::string login = Uniek("medewerker");
    MaakServerLogin(login, {eigen});
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES (?, 1)", {ado::Value(login)});
    // The count as ID again: kees is 1, so this user is 2.
    const std::int64_t gebruiker = Aantal("HlvGebruikers");
    // From here the work is done under the restricted login. The groups, the instance and the user
    // rows are made before this point.
    AlsLogin(login).HuidigeGebruiker.ID = gebruiker;
    TVerzendInfo v = Verzending("123456789V-21-04", 4, 10, zvm, "HlvB_" + vreemd);
    try {
        SaveVerzending(v, kXbrl, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ("Geen recht op documentgroep HlvB_" + vreemd, e.what());
    }
    // The office's instance is of no use to this user: the placing falls back to the file edition.
    std::string melding;
    EXPECT_TRUE(PlaatsVerzendbestand(Verzending("123456789V-21-04", 4, 100, 0), kXbrl, nullptr, melding))
        << melding;
    // With status 100 the file edition puts the send file in this folder, named after the message
    // ID.
    EXPECT_TRUE(fs::exists(Data() / "Verzenden/EDIfact/123456789V-21-04.xbrl"));
    // Covers both attempts: neither the refused save nor the placing as a file left a row.
    EXPECT_EQ(0, Int("SELECT COUNT(*) FROM HlvVerzendInfo"));
    // One that waits for the client's approval goes into a .sts file, not into the waiting list.
    const std::string waiting = Alles(WaitingLijstNaam());
    EXPECT_TRUE(PlaatsVerzendbestand(Verzending("123456789V-21-05", 5, 10, 0), kXbrl, nullptr, melding))
        << melding;
    EXPECT_TRUE(fs::exists(StsBestandNaam("123456789V-21-05")));
    // The list was read after the first placing, so a difference could only come from the second.
    EXPECT_EQ(waiting, Alles(WaitingLijstNaam()));
}

// Starts with R1 (run 1, status 10), R2 (run 2, status 100) and R0 (run 2, status 150). A call for
// run 1 and one without a period leave all three. The call for run 3 removes R1 and R2 but keeps
// R0, which has the status of a sending the module has taken on.
TEST_P(Verzendingen, EarlierUnsentRunsAreRemoved)
{
    KantoorDatabase();
    const std::int32_t zvm = Instantie();
    Kantoor(zvm);
    const auto Rij = [&](const std::string& guid, int run, int status) {
        TVerzendInfo v = Verzending(guid, run, status, zvm);
        // Filled in by hand, because these rows don't go through SaveVerzending, which would look
        // up the client.
        v.KlantID = 1;
        BergVerzendInfo(v);
    };
    Rij("R1", 1, 10);
    Rij("R2", 2, 100);
    Rij("R0", 2, 150);
    // Counts rows with Flag 1, so a sending drops out whether its row is deleted or merely marked.
    const auto Levend = [&] { return Aantal("HlvVerzendInfo", "Flag = 1"); };
    VerwijderVorigeVerzendingen(Verzending("R3", 1, 10, zvm));
    EXPECT_EQ(3, Levend());
    TVerzendInfo zonderPeriode = Verzending("R3", 3, 10, zvm);
    zonderPeriode.Periode = 0;
    VerwijderVorigeVerzendingen(zonderPeriode);
    EXPECT_EQ(3, Levend());
    TVerzendInfo derde = Verzending("R3", 3, 10, zvm);
    derde.KlantID = 1;
    VerwijderVorigeVerzendingen(derde);
    EXPECT_EQ(1, Levend());
    EXPECT_EQ(1, Aantal("HlvVerzendInfo", "Flag = 1 AND BerichtGUID = 'R0'"));
    // R0, with run 2, is the one living row left, and its number comes back. A fiscal number or
    // program without sendings gives 0.
    EXPECT_EQ(2, GetRunNummer("123456789", 206));
    EXPECT_EQ(0, GetRunNummer("999999999", 206));
    EXPECT_EQ(0, GetRunNummer("123456789", 205));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(Verzendingen, ListOfSendingsByDisplayModeAndErrorList)
{
    KantoorDatabase();
    Opslaggebied("db");
    const std::int32_t zvm = Instantie();
    Kantoor(zvm);
    // L1 has status 100 and a date, L2 status 10 and an error code with an explanation. The two
    // display modes below should therefore each list exactly one of them.
    TVerzendInfo v = Verzending("L1", 1, 100, zvm);
    v.DatumGemaakt = CodeerDatum(2022, 3, 4);
    BergVerzendInfo(v);
    TVerzendInfo fout = Verzending("L2", 2, 10, zvm);
    fout.FoutCode = 3;
    fout.Toelichting = "Geen akkoord";
    BergVerzendInfo(fout);

    // The trailing spaces count, as the shown lines are compared exactly.
    const std::string kop = "Soort      Naam                     Fisc.Nr   Run Datum     ";
    // No stored mode: status 100.
    ShowStatusLijst();
    ASSERT_FALSE(scherm_->Vastgelegd().empty());
    auto getoond = scherm_->Vastgelegd().back();
    EXPECT_EQ("Voor verzending gereedstaande aangiften", getoond.tekst);
    // Above the list the window says that the filing module sends the files.
    EXPECT_EQ((std::vector<std::string>{kZendmoduleApartRegel1, kZendmoduleApartRegel2, "", kop,
                                        std::string(65, '-'),
                                        "VpB 2021   Bakkerij                 123456789 1   04-03-2022 Ok"}),
              getoond.regels);
    // Mode 5 lists status 10. The five lines above the sendings stay, so six lines mean one
    // sending, at index 5. L2 has a blank date column and shows its explanation where L1 showed
    // "Ok".
    SetZvmDisplayMode(5, zvm);
    ShowStatusLijst();
    getoond = scherm_->Vastgelegd().back();
    EXPECT_EQ("Ter akkoord te sturen aangiften", getoond.tekst);
    ASSERT_EQ(6u, getoond.regels.size());
    EXPECT_EQ("VpB 2021   Bakkerij                 123456789 2              Geen akkoord", getoond.regels[5]);

    // The error list: nothing to show, then its lines once.
    scherm_->Wis();
    std::vector<std::string> opstartLog;
    ZvmHoofdvenster().LogOpstart = [&](const std::string& regel) { opstartLog.push_back(regel); };
    EXPECT_FALSE(ShowStatusErrorList());
    // Emptied straight after the call, because the lambda refers to the local opstartLog. The
    // function logs its name even when there is nothing to show.
    ZvmHoofdvenster() = {};
    EXPECT_EQ(std::vector<std::string>{"ShowStatusErrorList"}, opstartLog);
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    StatusFoutLijst() = {"fout 1", "fout 2"};
    EXPECT_TRUE(ShowStatusErrorList());
    EXPECT_EQ("FOUTMELDINGEN", scherm_->Vastgelegd().back().tekst);
    EXPECT_EQ((std::vector<std::string>{"fout 1", "fout 2"}), scherm_->Vastgelegd().back().regels);
    EXPECT_FALSE(ShowStatusErrorList());

    // Storing the display mode fails three times, 300 ms apart, and is logged without a message.
    scherm_->Wis();
    wachten_.clear();
    // Without the table every attempt fails, on either engine. It isn't put back, so this stays
    // the last part of the test.
    Sql("DROP TABLE HlvZvmDispMode");
    SetZvmDisplayMode(20, zvm);
    // Three attempts have two waits between them; there is none after the last.
    EXPECT_EQ((std::vector<int>{300, 300}), wachten_);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    std::ifstream log(GetLogBestandsNaam(), std::ios::binary);
    const std::string inhoud{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(std::string::npos, inhoud.find("Fout in SetZvmDisplayMode:")) << inhoud;
}

// Goes through CheckZVM in three states (no instance, one that can't be stored with the office,
// one that is stored) and then places a sending, which needs the instance set by the last of
// these.
TEST_P(Verzendingen, PlacingInTheDatabaseEditionAndCheckZVM)
{
    KantoorDatabase();
    Opslaggebied("db");
    Kantoor(0);
    // No instance at all.
    std::string melding;
    EXPECT_FALSE(CheckZVM(melding));
    EXPECT_EQ("Er is geen enkele ZVM instantie aanwezig. \r\nStart ZVM database en volg de Wizard. \r\n"
              "Of ga in ZVM database naar het menu Instanties en kies hier \r\nvoor \"Nieuwe instantie\" dan wel "
              "\"Converteren uit Solo\" ",
              melding);
    // An instance is found, but storing it as the office's fails.
    const std::int32_t zvm = Instantie();
    // With the table renamed, the instance can still be found but the office's row can't be
    // updated. The rename is turned back below, because the next check must succeed.
    Sql("ALTER TABLE HlvKantoren RENAME TO HlvKantorenWeg");
    melding.clear();
    EXPECT_FALSE(CheckZVM(melding));
    // Tests that the message starts with this text. What follows is left open.
    EXPECT_EQ(0u, melding.rfind("Fout bij aanpassen ZVM-instantie kantoor Kantoor\r\n", 0)) << melding;
    Sql("ALTER TABLE HlvKantorenWeg RENAME TO HlvKantoren");
    // Found and stored as the office's.
    melding.clear();
    EXPECT_TRUE(CheckZVM(melding)) << melding;
    EXPECT_EQ(zvm, HuidigKantoor.ZvmID);
    EXPECT_EQ(zvm, Int("SELECT ZvmID FROM HlvKantoren WHERE ID = ?", {ado::Value(HuidigKantoor.ID)}));

    TVerzendInfo v = Verzending("123456789V-21-05", 5, 0, 0, "");
    v.PinCode = "12345";
    v.JNPinCode = "j";
    // True although melding is filled: the unusable status 0 is reported, but the sending is
    // placed with status 100. A caller can't take a non-empty message for a failure.
    EXPECT_TRUE(PlaatsVerzendbestand(v, kXbrl, nullptr, melding));
    EXPECT_EQ("foutieve verzendStatus 0", melding);
    THlvVerzendInfoRec rij;
    ASSERT_TRUE(GetVerzendInfoBijGUID("123456789V-21-05", rij));
    EXPECT_EQ(100, rij.VerzendStatus);
    // The sending was given without instance, storage table or client; the placing supplies all
    // three in the stored row.
    EXPECT_EQ(zvm, rij.ZvmID);
    EXPECT_EQ("Standaardopslagtabel", rij.Blobtabel);
    EXPECT_EQ(1, rij.KlantID);
    EXPECT_EQ("d", rij.VerzendMedium);
    EXPECT_EQ("j", rij.JNPinCode);
    // The PIN code itself doesn't reach the database, only the j that goes with it.
    EXPECT_TRUE(rij.PinCode.empty());
    EXPECT_NE(0, rij.VerzendDocumentID);
    EXPECT_FALSE(fs::exists(Data() / "Verzenden/EDIfact/123456789V-21-05.xbrl"));
    // The caller's record is not changed.
    EXPECT_EQ(0, v.VerzendStatus);

    // A bad message ID is refused and nothing is placed.
    EXPECT_FALSE(PlaatsVerzendbestand(Verzending("../x.y", 6, 100, 0), kXbrl, nullptr, melding));
    // The message ID also serves as a file name, as in 123456789V-21-04.xbrl, so one with path
    // characters must not get through. The text quotes the ID as given, hence the empty brackets
    // for an empty one.
    EXPECT_EQ("Bericht identificatie niet Ok (../x.y)", melding);
    EXPECT_FALSE(PlaatsVerzendbestand(Verzending("", 6, 100, 0), kXbrl, nullptr, melding));
    EXPECT_EQ("Bericht identificatie niet Ok ()", melding);
    // Still the single row of the placing above.
    EXPECT_EQ(1, Aantal("HlvVerzendInfo"));
}

// The workflow steps the status lists take for a sending, installed with the sendings: placing a record in the
// waiting list moves the return to 6000; a client's approval answer maps to its workflow status.
TEST_P(Verzendingen, WorkflowStepsOfTheStatusLists)
{
    // Uses the Solo edition and an office without instance, so the placing at the end runs through
    // the status lists and not through the database.
    KantoorDatabase();
    Opslaggebied("Solo");
    Kantoor(0);
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // The 2 is the client inserted just before; Kantoor made client 1. Programme 204 is looked up
    // under this person's number, the others under the company's.
    Sql("INSERT INTO HlvPersonen (KlantID, SoFiNummer, Achternaam) VALUES (2, '111222333', 'Jansen')");
    THlvAangifteInfoRec aangifte;
    aangifte.KlantID = 1;
    aangifte.Jaar = 2021;
    aangifte.Periode = 40;
    aangifte.BelastingMiddel = 4;
    BergAangifteInfo(aangifte);
    InstalleerVerzendingen();

    TStatusRec rec;
    rec.FiNummer = "123456789";
    rec.BelastingNummer = "123456789B02";
    rec.ProgramID = 206;
    rec.Jaar = 2021;
    rec.StatusDatum = "04032022";
    rec.Toelichting = "klaargezet";
    // Programme, then the expected client, tax and sub number. For 208 the sub number 2 comes from
    // the end of 123456789B02; 206 carries the same number but gives 0. Programme 203 yields zeros
    // throughout.
    const std::vector<std::tuple<int, std::int32_t, std::int32_t, std::int32_t>> klanten = {
        {206, 1, 4, 0}, {204, 2, 1, 0}, {208, 1, 3, 2}, {203, 0, 0, 0}};
    for (const auto& [programma, klant, middel, sub] : klanten) {
        TStatusRec r = rec;
        r.ProgramID = programma;
        r.FiNummer = programma == 204 ? "111222333" : "123456789";
        const TKlantBijStatusRec k = KlantBijStatusRec(r);
        EXPECT_EQ(klant, k.KlantID) << programma;
        EXPECT_EQ(middel, k.BelastingMiddel) << programma;
        EXPECT_EQ(sub, k.SubNummer) << programma;
    }
    // A VAT record has no workflow step; a return that does not exist gives false.
    TStatusRec ob = rec;
    ob.ProgramID = 208;
    EXPECT_FALSE(ZetWorkflowStatusStatusRec(ob, 6000));
    TStatusRec ander = rec;
    // The one stored return is for 2021, so 2020 finds none.
    ander.Jaar = 2020;
    EXPECT_FALSE(ZetWorkflowStatusStatusRec(ander, 6000));

    std::string melding;
    TVerzendInfo v = Verzending("123456789V-21-07", 7, 100, 0, "");
    EXPECT_TRUE(PlaatsVerzendbestand(v, kXbrl, nullptr, melding)) << melding;
    // The placing itself moved the stored return to 6000; the test makes no workflow call for it.
    EXPECT_EQ(6000, Int("SELECT StatusCode FROM HlvStatusRegel WHERE AangifteID = ?", {ado::Value(aangifte.ID)}));
    EXPECT_EQ(5150, HuidigeVerzendingKoppeling().WorkflowCodeBijKlantAkkoord(3));
    // TearDown doesn't take this coupling away, so the test must do it itself or later tests would
    // run with the workflow steps installed.
    InstalleerVerzendingKoppeling(nullptr);
}

// Runs the tests above once per engine; OpPostgres() tells them which one they are on. A TEST_P
// without such an instantiation is not run at all.
HALVORIN_BEIDE_ENGINES(Verzendingen);

} // namespace
} // namespace halvorin::testing

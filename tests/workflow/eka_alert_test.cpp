// The EKA alert on both engines: its settings, the two conditions, the thread on its own connection and the
// main frame's tick, driven without a timer.

#include "workflow_fixture.h"

#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "platform/ado/ado_connection.h"
#include "workflow/eka_alert.h"

#include <chrono>

namespace halvorin::testing {
namespace {

// Today with a time of day: only the date counts.
double Vandaag()
{
    return CodeerDatum(2022, 3, 15) + 0.6;
}

class EkaAlertTest : public WerkstroomTest {
protected:
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        ZokWinAanwezigBron() = [] { return true; };
        EkaAlertInstellingen() = TEkaAlertInstellingen{};
        vorigeBron_ = EkaAlertVerbindingBron();
    }
    // An unsecured database unless a test says otherwise (the PostgreSQL test server logs in as a secured one).
    THlvDataModule& KantoorDatabase()
    {
        THlvDataModule& m = WerkstroomTest::KantoorDatabase();
        m.ConStrInfo().dbAuthentication = 0;
        return m;
    }
    void TearDown() override
    {
        EkaAlert().WachtOpEinde(std::chrono::seconds(10));
        EkaAlertVerbindingBron() = vorigeBron_;
        ZokWinAanwezigBron() = nullptr;
        EkaAlertInstellingen() = TEkaAlertInstellingen{};
        WerkstroomTest::TearDown();
    }
    // An EKA of the client dated `dagen` days before today.
    std::int32_t Eka(std::int32_t klant, int dagen, bool gelezen = false, int status = 1,
                     const std::string& becon = "123456", const std::string& nummer = "A")
    {
        Sql("INSERT INTO HlvEKA (KlantID, Aanslagnummer, Trefnaam, Dagtekening, Gelezen, Status, BECONnr, Flag) "
            "VALUES (?, ?, ' Klant ', ?, ?, ?, ?, 1)",
            {klant, nummer, ado::Value::DatumTijd(CodeerDatum(2022, 3, 15) - dagen), gelezen ? 1 : 0, status,
             becon});
        return LaatsteID("HlvEKA");
    }
    TEkaControleInvoer Invoer(int welke = 2)
    {
        TEkaControleInvoer i;
        i.Instellingen.NieuweEKAs = true;
        i.Instellingen.Termijnbewaking = true;
        i.Instellingen.WelkeEKAs = welke;
        i.Instellingen.KantoorBECONnr = "123456";
        i.Vandaag = Vandaag();
        return i;
    }
    void Lokaal(const std::string& sleutel, const std::string& waarde)
    {
        InstellingenInMap::Zet(instellingen_->lokaalNaam, "EkaAlert", sleutel, waarde);
    }
    static std::vector<std::int32_t> Ids(const TGemeldeEkas& lijst)
    {
        std::vector<std::int32_t> ids;
        for (const auto& [id, tekst] : lijst)
            ids.push_back(id);
        return ids;
    }

private:
    std::function<std::unique_ptr<ado::Connection>()> vorigeBron_;
};
HALVORIN_BEIDE_ENGINES(EkaAlertTest);

TEST_P(EkaAlertTest, SettingsComeFromTheCentralFileFirstAndTheFilterLimitsThem)
{
    KantoorDatabase();
    Lokaal("NieuweEKAs", "1");
    Lokaal("WelkeEKAs", "2");
    Lokaal("DagenTermijn", "7");
    EXPECT_TRUE(GetNieuweEKAs());
    EXPECT_FALSE(GetTermijnbewaking());
    EXPECT_TRUE(GetShowEKAbijStart());
    EXPECT_EQ(GetDagenTermijn(), 7);
    EXPECT_EQ(GetWelkeEKAs(), 2);
    EXPECT_TRUE(GetEkaAlertRechten());

    // The central file's section wins as a whole.
    InstellingenInMap::Zet(instellingen_->netwerkNaam, "EkaAlert", "Termijnbewaking", "1");
    ResetEkaAlertInstellingen();
    EXPECT_FALSE(GetNieuweEKAs());
    EXPECT_TRUE(GetTermijnbewaking());
    EXPECT_EQ(GetDagenTermijn(), 10);

    // Under the automatic client filter only the personal list counts.
    InstellingenInMap::Zet(instellingen_->netwerkNaam, "EkaAlert", "WelkeEKAs", "2");
    Module().AutoFilterWachtwoord = true;
    ResetEkaAlertInstellingen();
    EXPECT_EQ(GetWelkeEKAs(), 0);
    Module().AutoFilterWachtwoord = false;

    // Without the client-administration program nothing is on.
    ZokWinAanwezigBron() = [] { return false; };
    ResetEkaAlertInstellingen();
    EXPECT_FALSE(GetEkaAlertRechten());
    EXPECT_FALSE(GetTermijnbewaking());

    // A secured database without an EKA document group for the user's office: told, and off.
    ZokWinAanwezigBron() = [] { return true; };
    Sql("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Hoofdkantoor', '123456')");
    const std::int32_t kantoor = LaatsteID("HlvKantoren");
    const std::int32_t jan = Gebruiker("jan");
    Sql("UPDATE HlvGebruikers SET KantoorID = ? WHERE ID = ?", {kantoor, jan});
    Module().HuidigeGebruiker.ID = jan;
    Module().ConStrInfo().dbAuthentication = 3;
    ResetEkaAlertInstellingen();
    EXPECT_FALSE(GetEkaAlertRechten());
    Module().ConStrInfo().dbAuthentication = 0;
    ASSERT_FALSE(scherm_->Meldingen().empty());
    EXPECT_EQ(scherm_->Meldingen().back().tekst,
              "Geen documentgroep EKA's opgegeven voor kantoor Hoofdkantoor\r\nOpen in het QOB-programma dit "
              "kantoor en geef een documentgroep EKA's op");
    ResetEkaAlertInstellingen();
    EXPECT_EQ(GetEkaAlertBECONnr(), "123456");
}

TEST_P(EkaAlertTest, NewAndExpiringEkasCountWithinTheTermAndOnlyOnce)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Aap BV");
    const std::int32_t a = Eka(klant, 35);                 // new and expiring
    Eka(klant, 42);                                        // outside the term: never
    const std::int32_t c = Eka(klant, 41);                 // new and expiring
    const std::int32_t d = Eka(klant, 35, true);           // read: expiring only
    Eka(klant, 1, false, 20);                              // settled
    const std::int32_t f = Eka(klant, 20);                 // new, not yet expiring
    auto verbinding = Module().OpenEigenVerbinding();
    TEkaAlertStaat staat;
    auto invoer = Invoer();
    invoer.Instellingen.DagenTermijn = 10;
    ControleerEkas(*verbinding, invoer, staat);
    EXPECT_TRUE(staat.NieuweEKAsGevonden);
    EXPECT_TRUE(staat.TermijnEKAsGevonden);
    EXPECT_EQ(Ids(staat.GemeldeNieuweEKAs), (std::vector<std::int32_t>{a, c, f}));
    EXPECT_EQ(Ids(staat.GemeldeTermijnEKAs), (std::vector<std::int32_t>{a, c, d}));
    EXPECT_EQ(staat.GemeldeNieuweEKAs[a], "A  Klant") << "number, a blank and the trimmed name";

    // Reported once: no button again for the same EKAs; a new one lights it at the next check.
    WisEkaVondsten(staat);
    ControleerEkas(*verbinding, invoer, staat);
    EXPECT_FALSE(staat.NieuweEKAsGevonden);
    EXPECT_FALSE(staat.TermijnEKAsGevonden);
    const std::int32_t g = Eka(klant, 0);
    ControleerEkas(*verbinding, invoer, staat);
    EXPECT_TRUE(staat.NieuweEKAsGevonden);
    EXPECT_FALSE(staat.TermijnEKAsGevonden);
    EXPECT_EQ(staat.GemeldeNieuweEKAs.count(g), 1u);

    // An alert that is off clears its flag without a query.
    invoer.Instellingen.NieuweEKAs = false;
    ControleerEkas(*verbinding, invoer, staat);
    EXPECT_FALSE(staat.NieuweEKAsGevonden);
}

TEST_P(EkaAlertTest, WhichEkasByPersonalListOrOfficeNumber)
{
    KantoorDatabase();
    const std::int32_t jan = Gebruiker("jan");
    const std::int32_t eigen = Klant("Eigen BV");
    const std::int32_t weg = Klant("Weg BV");
    const std::int32_t ander = Klant("Ander BV");
    Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, 'a', 1)", {eigen, jan});
    Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, 'n', 1)", {weg, jan});
    const std::int32_t e1 = Eka(eigen, 3, false, 1, "111111");
    Eka(weg, 3, false, 1, "123456");
    const std::int32_t e3 = Eka(ander, 3, false, 1, "123456");
    auto verbinding = Module().OpenEigenVerbinding();

    TEkaAlertStaat persoonlijk;
    auto invoer = Invoer(0);
    invoer.GebruikerID = jan;
    ControleerEkas(*verbinding, invoer, persoonlijk);
    EXPECT_EQ(Ids(persoonlijk.GemeldeNieuweEKAs), std::vector<std::int32_t>{e1});

    TEkaAlertStaat kantoor;
    ControleerEkas(*verbinding, Invoer(1), kantoor);
    EXPECT_EQ(Ids(kantoor.GemeldeNieuweEKAs).size(), 2u);
    EXPECT_EQ(kantoor.GemeldeNieuweEKAs.count(e3), 1u);
    EXPECT_EQ(kantoor.GemeldeNieuweEKAs.count(e1), 0u);
}

TEST_P(EkaAlertTest, AStartedCheckReachesTheFrameOnlyThroughItsMirrorAndErrorsOnce)
{
    KantoorDatabase();
    Lokaal("NieuweEKAs", "1");
    Lokaal("Termijnbewaking", "1");
    Lokaal("WelkeEKAs", "2");
    const std::int32_t klant = Klant("Aap BV");
    Eka(klant, 35);
    TEkaAlertStaat& staat = EkaAlert();
    WisEkaVondsten(staat);
    staat.GemeldeNieuweEKAs.clear();
    staat.GemeldeTermijnEKAs.clear();
    TEkaAlertSpiegel spiegel;

    ASSERT_TRUE(StartEKAwarning(Vandaag()));
    // A second start is refused while the first check still runs; on a fast machine the first may be done already.
    const bool eersteLoopt = staat.Loopt();
    const bool tweede = StartEKAwarning(Vandaag());
    if (eersteLoopt) {
        EXPECT_FALSE(tweede && staat.Loopt()) << "one check at a time";
    }
    ASSERT_TRUE(staat.WachtOpEinde(std::chrono::seconds(10)));
    EXPECT_FALSE(spiegel.NieuweKopieen) << "nothing reaches the frame before its tick";
    spiegel.Synchroniseer(staat);
    EXPECT_TRUE(spiegel.NieuweKopieen);
    EXPECT_TRUE(spiegel.VerlopendeKopieen);
    EXPECT_TRUE(spiegel.ToonTermijn()) << "the term button wins";
    EXPECT_FALSE(spiegel.ToonNieuw());
    EXPECT_EQ(NeemEKAwarningFout(staat), "");

    // The frame opens the list and clears its flags: the alert's flags follow at the next tick.
    spiegel.NieuweKopieen = false;
    spiegel.VerlopendeKopieen = false;
    spiegel.Synchroniseer(staat);
    EXPECT_FALSE(staat.NieuweEKAsGevonden);
    EXPECT_FALSE(staat.TermijnEKAsGevonden);
    ASSERT_TRUE(StartEKAwarning(Vandaag()));
    ASSERT_TRUE(staat.WachtOpEinde(std::chrono::seconds(10)));
    spiegel.Synchroniseer(staat);
    EXPECT_FALSE(spiegel.ToonNieuw() || spiegel.ToonTermijn()) << "the same EKAs do not light a button again";

    // A connection that cannot open: its error is taken once.
    EkaAlertVerbindingBron() = []() -> std::unique_ptr<ado::Connection> {
        throw std::runtime_error("database niet bereikbaar");
    };
    EXPECT_FALSE(StartEKAwarning(Vandaag()));
    EXPECT_FALSE(staat.Loopt());
    EXPECT_EQ(NeemEKAwarningFout(staat), "database niet bereikbaar");
    EXPECT_EQ(NeemEKAwarningFout(staat), "");
}

TEST_P(EkaAlertTest, TheCheckSeesOnlyCommittedRowsWhileTheGuiConnectionWrites)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Aap BV");
    const std::int32_t a = Eka(klant, 3);
    Module().BeginTransaction();
    Sql("UPDATE HlvEKA SET Gelezen = 1 WHERE ID = ?", {a});
    Eka(klant, 2);  // not yet committed either
    TEkaAlertStaat staat;
    ASSERT_TRUE(staat.Start(Invoer(), [] { return GetHlvDataModule()->OpenEigenVerbinding(); }));
    const bool klaar = staat.WachtOpEinde(std::chrono::seconds(20));
    Module().RollbackTransaction();
    ASSERT_TRUE(klaar) << "the check is not held up by the open transaction";
    std::string fout;
    EXPECT_FALSE(staat.GetFout(fout)) << fout;
    EXPECT_EQ(Ids(staat.GemeldeNieuweEKAs), std::vector<std::int32_t>{a}) << "the committed state only";
}

} // namespace
} // namespace halvorin::testing

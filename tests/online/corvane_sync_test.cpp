#include "corvane_fixture.h"

#include "foundation/house_base.h"
#include "online/http_call.h"

#include <QSslSocket>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>
#include <thread>

namespace halvorin::testing {
namespace {

std::string Lees(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(CorvaneTest, PasswordGrantSendsTheExactBodyAndPostsCarryTheBearer)
{
    dienst_.gebruiker = "jos%C3%A9";
    dienst_.wachtwoord = "p%40ss%20w%26rd";
    ASSERT_TRUE(Klant().RequestAccessToken("jos\xE9", "p@ss w&rd")) << Klant().LastStatus;
    const auto token = server_->Verzoeken().at(0);
    EXPECT_EQ("POST", token.methode);
    EXPECT_EQ("/token", token.pad);
    EXPECT_EQ("username=jos%C3%A9&password=p%40ss%20w%26rd&grant_type=password&client_id=halvorin-test"
              "&client_secret=qwertzuiopa",
              token.body);
    EXPECT_EQ("application/x-www-form-urlencoded", token.kop.at("content-type"));
    EXPECT_EQ("deflate", token.kop.at("accept-encoding"));
    EXPECT_EQ("a1", Klant().AccessToken);   // read from a deflated reply
    EXPECT_EQ("r1", Klant().StoredRefreshToken);
    EXPECT_EQ(std::vector<bool>({true, false}), cursor_);   // the hourglass while the login waits

    server_->WisVerzoeken();
    ASSERT_TRUE(Klant().PostPersoon("<PersoonModel><Id>1</Id></PersoonModel>"));
    EXPECT_EQ((std::vector<std::string>{"GET /internet", "GET /", "POST /klanten/persoon"}), Paden());
    const auto post = server_->Verzoeken().back();
    EXPECT_EQ("bearer a1", post.kop.at("authorization"));
    EXPECT_EQ("application/xml; charset=utf-8", post.kop.at("content-type"));
    EXPECT_EQ("<PersoonModel><Id>1</Id></PersoonModel>", post.body);
    EXPECT_TRUE(Klant().LastCallOk);
    EXPECT_EQ("200 OK", Klant().LastStatus);
}

TEST_F(CorvaneTest, RejectedPostRefreshesThenLogsInAgainThenPostsExactlyOnceMore)
{
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    server_->WisVerzoeken();
    dienst_.postStatussen = {401};
    dienst_.verversenGeldig = false;
    EXPECT_TRUE(Klant().PostOnderneming("<OndernemingModel />"));
    const auto v = server_->Verzoeken();
    EXPECT_EQ((std::vector<std::string>{"GET /internet", "GET /", "POST /klanten/onderneming", "POST /token",
                                        "POST /token", "POST /klanten/onderneming"}),
              Paden());
    EXPECT_EQ(0u, v[3].body.find("grant_type=refresh_token&refresh_token=r1&client_id=halvorin-test"));
    EXPECT_EQ(0u, v[4].body.find("username=jan&password=geheim&grant_type=password"));
    EXPECT_EQ("bearer a2", v[5].kop.at("authorization"));

    // A second refusal after the new login counts: no third post.
    server_->WisVerzoeken();
    dienst_.postStatussen = {403, 403};
    dienst_.verversenGeldig = true;
    EXPECT_FALSE(Klant().PostOnderneming("<OndernemingModel />"));
    EXPECT_EQ((std::vector<std::string>{"GET /internet", "GET /", "POST /klanten/onderneming", "POST /token",
                                        "POST /klanten/onderneming"}),
              Paden());
    EXPECT_EQ("Ongeldige gebruikersnaam en/of wachtwoord", Klant().LastStatus);
}

TEST_F(CorvaneTest, StatusComesFromTheNumericCodeAndAnUnexpectedOneIsRaised)
{
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    struct Geval { int status; const char* reden; bool ok; const char* laatste; };
    const Geval gevallen[] = {
        {500, "Internal Server Error", false, "500 Internal Server Error"},
        {500, "", false, "500 Internal Server Error"},
        {200, "", true, "200 OK"},
        {200, "Prima", true, "200 Prima"},
        {401, "", false, "Ongeldige gebruikersnaam en/of wachtwoord"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.status) + " " + g.reden);
        server_->ZetBehandelaar([&](const HttpVerzoek&) { return HttpAntwoord{g.status, g.reden, "", {}}; });
        if (g.status == 500) {
            try {
                Klant().PostWithToken("/klanten/persoon", "<x/>");
                ADD_FAILURE() << "no error raised";
            } catch (const EHlvFouten& e) {
                // Said in Dutch, with the status and what to do.
                const std::string wat = e.what();
                EXPECT_NE(std::string::npos, wat.find("De server van Corvane meldt een fout (" +
                                                      std::string(g.laatste) + ")")) << wat;
                EXPECT_NE(std::string::npos, wat.find("Probeer het later opnieuw")) << wat;
            }
        } else {
            EXPECT_EQ(g.ok, Klant().PostWithToken("/klanten/persoon", "<x/>"));
        }
        EXPECT_EQ(g.laatste, Klant().LastStatus);
    }
}

TEST_F(CorvaneTest, TokenRepliesAreReadAsJson)
{
    struct Geval { const char* antwoord; bool ok; const char* status; };
    const Geval gevallen[] = {
        {"{\"refresh_token\": \"r9\", \"access_token\" : \"a9\"}", true, nullptr},
        {"{\"token_type\":\"bearer\",\"refresh_token\":\"r9\"}", false, "acces_Token niet gevonden in JSON"},
        {"{\"access_token\":\"a9\"}", false, "refresh_token niet gevonden in JSON"},
        {"geen json", false, "acces_Token niet gevonden in JSON"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.antwoord);
        dienst_.tokenAntwoord = g.antwoord;
        EXPECT_EQ(g.ok, Klant().RequestAccessToken("jan", "geheim"));
        if (g.ok)
            EXPECT_EQ("a9", Klant().AccessToken);
        else
            EXPECT_EQ(g.status, Klant().LastStatus);
    }
}

TEST_F(CorvaneTest, UploadSendsOneNamedPartAndReadsTheSessionId)
{
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    server_->WisVerzoeken();
    std::string sessie = "oud";
    const std::string inhoud("PK\x03\x04\0\xFF binary", 13);
    ASSERT_TRUE(Klant().UploadMigratiebestand("2022_A&B Holding.smf", inhoud, 255, sessie));
    EXPECT_EQ("x", sessie);
    const auto v = server_->Verzoeken().back();
    EXPECT_EQ("/uploadSmf", v.pad);
    EXPECT_EQ("1.0", v.kop.at("mime-version"));
    EXPECT_EQ(0u, v.kop.at("content-type").find("multipart/form-data; boundary="));
    EXPECT_NE(std::string::npos, v.body.find("name=\"2022ABHoldingsmf\""));
    EXPECT_NE(std::string::npos, v.body.find(inhoud));

    struct Geval { const char* naam; const char* deel; };
    const Geval namen[] = {{"2022_A&B Holding.smf", "2022ABHoldingsmf"},
                           {"_&_.", "MultipartPostSmf"},
                           {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123"},
                           {"Caf\xE9 \xC7" "a va.smf", "CafeCavasmf"}};   // an accented letter as its plain one
    for (const auto& n : namen)
        EXPECT_EQ(n.deel, TCorvaneSyncClient::DeelNaam(n.naam));
}

TEST_F(CorvaneTest, StatusPollMapsTheServerStateAndEncodesTheSessionId)
{
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    int code = 0;
    ASSERT_TRUE(Klant().QueryMigratieStatus("a b&c", code));
    EXPECT_EQ(60, code);
    const auto v = server_->Verzoeken().back();
    EXPECT_EQ("/GetSmfStatus?SmfSessionId=a%20b%26c", v.pad);
    EXPECT_EQ("identity", v.kop.at("accept-encoding"));
    EXPECT_EQ("bearer a1", v.kop.at("authorization"));
    EXPECT_EQ("Migratie succesvol", Klant().MigratieResultaatTekst(60));

    dienst_.smfStatus = "Queued";
    code = 0;
    EXPECT_FALSE(Klant().QueryMigratieStatus("s1", code));
    EXPECT_EQ(0, code);
    ASSERT_FALSE(scherm_->Meldingen().empty());
    EXPECT_EQ("Onbekende migratiestatus: Queued", scherm_->Meldingen().back().tekst);

    EXPECT_FALSE(Klant().QueryMigratieStatus("", code));
}

// A server that fails once: the failure is said once, in Dutch with what to do, and stops the rest of the user's
// action without another box or request; the next action asks the server again and gets through. A failed
// internet check names no address of the service; an error of the service at the login is one box, with
// Afbreken and Opnieuw, and nothing in English.
TEST_F(CorvaneTest, AFailureStopsTheRestOfItsActionAndTheNextActionReachesTheServer)
{
    struct Geval {
        const char* naam;
        std::function<void(Dienst&)> faalEenKeer;
        bool metToken;          // a token is held before the action
        const char* melding;    // in the one box of the failure
        TMsgDlgButtons knoppen;
        bool noemtAdres;        // the status text names the service's address
    };
    const Geval gevallen[] = {
        {"the internet check fails", [](Dienst& d) { d.internetStatussen = {503}; }, true,
         "Kan geen verbinding maken met het internet.", mbOKAlleen, false},
        {"the API server is not active", [](Dienst& d) { d.apiStatus = 503; }, true,
         "De API server is (nog) niet actief.", mbOKAlleen, true},
        {"the login gets a server error and the user aborts", [](Dienst& d) { d.tokenStatussen = {500}; }, false,
         "De server van Corvane meldt een fout (500 Internal Server Error)", Knop(mbAbort) | Knop(mbRetry), true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        klant_.reset();
        dienst_ = Dienst{};
        login_ = GescriptLogin{};
        if (g.metToken)
            ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
        else
            login_.invoer = {{"jan", "geheim", 1, false}, {"jan", "geheim", 1, false}};
        g.faalEenKeer(dienst_);
        scherm_->Wis();
        scherm_->ZetAntwoord(mrAbort);
        Klant().BeginActie();
        EXPECT_FALSE(Klant().PostPersoon("<x/>"));
        ASSERT_EQ(1u, scherm_->Meldingen().size()) << ::testing::PrintToString(scherm_->Meldingen());
        const std::string melding = scherm_->Meldingen()[0].tekst;
        EXPECT_NE(std::string::npos, melding.find(g.melding)) << melding;
        EXPECT_EQ(g.knoppen, scherm_->Meldingen()[0].knoppen);
        EXPECT_EQ(std::string::npos, melding.find("RequestAccessToken")) << melding;
        EXPECT_EQ(g.noemtAdres, Klant().StatusText().find("URL = ") != std::string::npos) << Klant().StatusText();
        if (g.metToken) {
            // The answer of the earlier request is no part of a failed connection check.
            EXPECT_EQ(std::string::npos, Klant().StatusText().find("Response = ")) << Klant().StatusText();
        }

        // The rest of the same action: no request, no box.
        dienst_.apiStatus = 200;
        server_->WisVerzoeken();
        std::string sessie;
        int code = 0;
        EXPECT_FALSE(Klant().PostPersoon("<x/>"));
        EXPECT_FALSE(Klant().UploadMigratiebestand("a.smf", "x", 255, sessie));
        EXPECT_FALSE(Klant().QueryMigratieStatus("s", code));
        EXPECT_TRUE(server_->Verzoeken().empty());
        EXPECT_EQ(1u, scherm_->Meldingen().size());

        // The next action reaches the server, which works again.
        Klant().BeginActie();
        EXPECT_TRUE(Klant().PostPersoon("<x/>")) << Klant().StatusText();
        EXPECT_EQ(1u, scherm_->Meldingen().size()) << ::testing::PrintToString(scherm_->Meldingen());
    }
}

TEST_F(CorvaneTest, AbortedLoginDialogStopsCallsUntilALoginSucceeds)
{
    login_.invoer.push_back({"jan", "fout", 1, false});
    scherm_->ZetAntwoord(mrAbort);
    EXPECT_FALSE(Klant().PostPersoon("<x/>"));
    EXPECT_TRUE(Klant().GaveUp);
    ASSERT_FALSE(scherm_->Meldingen().empty());
    EXPECT_EQ("Ongeldige gebruikersnaam en/of wachtwoord", scherm_->Meldingen().back().tekst);
    EXPECT_EQ(Knop(mbAbort) | Knop(mbRetry), scherm_->Meldingen().back().knoppen);

    server_->WisVerzoeken();
    EXPECT_FALSE(Klant().PostPersoon("<x/>"));
    EXPECT_TRUE(server_->Verzoeken().empty());

    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    EXPECT_FALSE(Klant().GaveUp);
    EXPECT_TRUE(Klant().PostPersoon("<x/>"));

    // Cancel is told apart from a failure.
    TCorvaneSyncClient tweede(Omgeving(), kantoren_, {});
    EXPECT_FALSE(tweede.LoginDialog());
    EXPECT_EQ("Login geannuleerd door gebruiker", tweede.StatusText());
}

TEST_F(CorvaneTest, LoginDialogRebindsTheOfficeAccountOnlyForAnAdministratorWhoAgrees)
{
    // Office 1 belongs to "jan"; "piet" logs in for it.
    dienst_.gebruiker = "piet";
    login_.invoer = {{"piet", "geheim", 1, true}, {"piet", "geheim", 1, true}};
    scherm_->ZetAntwoord(mrNo);
    scherm_->ZetAntwoord(mrYes);
    ASSERT_TRUE(Klant().LoginDialog());
    const auto vragen = scherm_->Meldingen();
    ASSERT_EQ(2u, vragen.size());
    EXPECT_EQ("Wilt u het Corvane account voor kantoor\r\n123456  Kantoor Noord\r\nwijzigen van jan naar piet ?",
              vragen[0].tekst);
    EXPECT_EQ(std::vector<std::string>({"", "jan"}), login_.getoondeNamen);   // No shows the stored account
    EXPECT_EQ("piet", kantoren_.CorvaneTenant(1));
    std::string account, wachtwoord;
    ASSERT_TRUE(LeesVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel, true, account, wachtwoord));
    EXPECT_EQ("1|piet", account);
    EXPECT_EQ("geheim", wachtwoord);

    // Another user is not asked: the login holds for the run, the office keeps its account.
    kantoren_.ZetCorvaneTenant(1, "jan");
    kantoren_.beheerder = false;
    scherm_->Wis();
    login_.invoer = {{"piet", "geheim", 1, false}};
    TCorvaneSyncClient ander(Omgeving(), kantoren_,
                             {[this](TCorvaneKantoren&) { return std::make_unique<GescriptLoginVenster>(login_); }, {}});
    ASSERT_TRUE(ander.LoginDialog());
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ("jan", kantoren_.CorvaneTenant(1));
    EXPECT_EQ("piet", ander.UserName);
    // The remember box off removes the remembered account.
    EXPECT_FALSE(LeesVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel, true, account, wachtwoord));
}

TEST_F(CorvaneTest, RememberedAccountLogsInSilentlyAndANewBaseUrlForgetsIt)
{
    SchrijfVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel, "2|jan", "geheim", true);
    ASSERT_TRUE(Klant().RememberLogin);
    EXPECT_EQ(2, Klant().GetOfficeID());
    EXPECT_EQ("a1", Klant().AccessToken);
    EXPECT_EQ(0, login_.keren);

    Klant().SetBaseURL(Klant().BaseURL);   // the same address: nothing happens
    EXPECT_EQ("a1", Klant().AccessToken);
    Klant().SetBaseURL("https://elders.example");
    EXPECT_TRUE(Klant().AccessToken.empty());
    EXPECT_EQ("?", Klant().LastStatus);
    std::string account, wachtwoord;
    EXPECT_FALSE(LeesVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel, true, account, wachtwoord));
}

// The server address changed in the settings file while the program runs: the next action sends to the new
// address (logging in there: the old server's token never goes to another), without a restart.
TEST_F(CorvaneTest, AnAddressChangedInTheSettingsFileIsUsedByTheNextAction)
{
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    Klant().BeginActie();
    ASSERT_TRUE(Klant().PostPersoon("<x/>"));
    Dienst nieuweDienst;
    TestWebServer nieuw(false);
    nieuw.ZetBehandelaar([&](const HttpVerzoek& v) { return nieuweDienst(v); });
    instellingen_["CorvaneURL"] = nieuw.BaseUrl();
    server_->WisVerzoeken();
    login_.invoer = {{"jan", "geheim", 1, false}};
    Klant().BeginActie();
    EXPECT_TRUE(Klant().PostPersoon("<x/>")) << Klant().StatusText();
    EXPECT_EQ(nieuw.BaseUrl(), Klant().BaseURL);
    std::vector<std::string> paden;
    for (const auto& v : nieuw.Verzoeken())
        paden.push_back(v.methode + " " + v.pad);
    EXPECT_EQ((std::vector<std::string>{"GET /", "POST /token", "POST /klanten/persoon"}), paden);
    for (const auto& v : server_->Verzoeken())
        EXPECT_EQ("/internet", v.pad) << "the old address gets nothing but the internet check";
    EXPECT_EQ(1, nieuweDienst.tokens);
}

// "Opnieuw" after a failed login shows the form again with the user name as typed.
TEST_F(CorvaneTest, RetryAfterAFailedLoginKeepsTheTypedUserName)
{
    login_.invoer = {{"piet", "fout", 2, false}, {"piet", "geheim", 2, false}};
    dienst_.gebruiker = "piet";
    scherm_->ZetAntwoord(mrRetry);
    ASSERT_TRUE(Klant().LoginDialog());
    EXPECT_EQ((std::vector<std::string>{"", "piet"}), login_.getoondeNamen);
    EXPECT_EQ("Ongeldige gebruikersnaam en/of wachtwoord", login_.getoondeStatus[1]);
}

TEST_F(CorvaneTest, BaseUrlSettingFallsBackToTheDefault)
{
    EXPECT_EQ(server_->BaseUrl(), TCorvaneSyncClient::GetCorvaneURL(Omgeving()));
    EXPECT_EQ(server_->BaseUrl(), instellingen_["CorvaneURL"]);
    instellingen_["OudeDefaultURL"] = "https://oud.example";
    instellingen_["CorvaneURL"] = "HTTPS://OUD.example";
    EXPECT_EQ(server_->BaseUrl(), TCorvaneSyncClient::GetCorvaneURL(Omgeving()));
    instellingen_["CorvaneURL"] = "https://eigen.example";
    EXPECT_EQ("https://eigen.example", TCorvaneSyncClient::GetCorvaneURL(Omgeving()));
}

TEST_F(CorvaneTest, OnlyHttpsOrLoopbackCarriesTheLogin)
{
    struct Geval { const char* url; bool ok; };
    const Geval gevallen[] = {
        {"https://api.example", true}, {"http://127.0.0.1:8080", true}, {"http://localhost/x", true},
        {"http://[::1]:9", true}, {"http://api.example", false}, {"http://127.0.0.1.example", false},
        {"http://localhost@evil.example", false}, {"ftp://127.0.0.1", false}, {"https://", false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.ok, TCorvaneSyncClient::UrlToegestaan(g.url)) << g.url;

    instellingen_["CorvaneURL"] = "http://10.1.2.3";
    EXPECT_FALSE(Klant().RequestAccessToken("jan", "geheim"));
    EXPECT_NE(std::string::npos, Klant().LastStatus.find("https://"));
    EXPECT_TRUE(server_->Verzoeken().empty());
}

TEST_F(CorvaneTest, WithoutDeploymentSettingsTheWebFunctionsRefuse)
{
    // Each missing setting is said as a service not set up for this program, before anything is asked or sent.
    EXPECT_EQ("", Klant().NietIngesteld());
    for (const char* sleutel : {"ClientID", "ClientSecret", "DefaultURL", "InternetURL"}) {
        SCOPED_TRACE(sleutel);
        const std::string bewaard = instellingen_[sleutel];
        instellingen_.erase(sleutel);
        EXPECT_EQ(kGeenCorvaneKoppeling, Klant().NietIngesteld());
        instellingen_[sleutel] = bewaard;
    }
    instellingen_.erase("ClientSecret");
    EXPECT_FALSE(Klant().RequestAccessToken("jan", "geheim"));
    EXPECT_EQ(kGeenCorvaneKoppeling, Klant().LastStatus);
    EXPECT_TRUE(server_->Verzoeken().empty());
    instellingen_.erase("InternetURL");
    EXPECT_FALSE(Klant().CheckInternet());
    EXPECT_EQ(kGeenCorvaneKoppeling, Klant().LastStatus);
    // Export mode sends nothing and needs none of them.
    Klant().ExportModus = true;
    EXPECT_EQ("", Klant().NietIngesteld());
}

TEST_F(CorvaneTest, ExportModeWritesFilesAndSendsNothing)
{
    const auto map = home_.Root() / "export";
    std::filesystem::create_directories(map);
    instellingen_["CorvaneUpload"] = "n";
    instellingen_["CorvaneURL"] = map.string();
    ASSERT_TRUE(Klant().ExportMode());
    EXPECT_TRUE(Klant().PostPersoon("<PersoonModel />"));
    EXPECT_TRUE(Klant().PostOnderneming("<OndernemingModel />"));
    std::string sessie = "oud";
    EXPECT_TRUE(Klant().UploadMigratiebestand("/tmp/elders/2022_Bakker.smf", std::string("\0\1\2", 3), 255, sessie));
    EXPECT_EQ("", sessie);
    EXPECT_EQ("<PersoonModel />\r\n", Lees(map / "klantenpersoon.xml"));
    EXPECT_EQ("<OndernemingModel />\r\n", Lees(map / "klantenonderneming.xml"));
    EXPECT_EQ(std::string("\0\1\2", 3), Lees(map / "2022_Bakker.smf"));
    EXPECT_TRUE(server_->Verzoeken().empty());
    EXPECT_FALSE(Klant().CheckApiServer());
}

// The password, the client secret and both tokens never reach the log file or any message.
TEST_F(CorvaneTest, SecretsStayOutOfTheLogAndTheMessages)
{
    dienst_.wachtwoord = "Zeer%21Geheim";
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "Zeer!Geheim"));
    dienst_.postStatussen = {401, 500};
    EXPECT_THROW(Klant().PostPersoon("<x/>"), EHlvFouten);
    dienst_.postStatussen = {401, 401};
    dienst_.verversenGeldig = false;
    dienst_.wachtwoord = "anders";
    scherm_->ZetAntwoord(mrAbort);
    EXPECT_FALSE(Klant().PostPersoon("<x/>"));
    ASSERT_TRUE(Klant().RefreshToken() || true);

    const auto log = home_.Root() / "data" / "log" / "LogCorvane.txt";
    ASSERT_TRUE(std::filesystem::exists(log));
    struct stat st {};
    ASSERT_EQ(0, ::stat(log.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    std::string alles = Lees(log);
    EXPECT_NE(std::string::npos, alles.find(">>>> PostWithToken Start\r\nRequestMethod = POST\r\nUrl = http://127.0.0.1:"));
    EXPECT_NE(std::string::npos, alles.find("status = 500 Internal Server Error, duur_ms = "));
    EXPECT_NE(std::string::npos, alles.find("postStr = username=jan&password=********"));
    for (const auto& m : scherm_->Vastgelegd())
        alles += m.tekst;
    alles += Klant().StatusText();
    for (const std::string geheim : {"Zeer!Geheim", "Zeer%21Geheim", kSecret.c_str(), "\"a1\"", "\"r1\"",
                                     "bearer a", "refresh_token=r"})
        EXPECT_EQ(std::string::npos, alles.find(geheim)) << geheim;
}

// A loopback server of one connection that answers every request with a line that is no HTTP; the port of a
// closed socket refuses. Each failure is said in Dutch with what to do; the library's own words go to the log.
TEST_F(CorvaneTest, AFailedConnectionIsSaidInDutchAndTheLibrarysTextIsLogged)
{
    const auto luisteraar = [](int& poort) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(0, ::bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres));
        socklen_t lengte = sizeof adres;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&adres), &lengte);
        poort = ntohs(adres.sin_port);
        return s;
    };
    int onzin = 0;
    const int onzinSocket = luisteraar(onzin);
    ASSERT_EQ(0, ::listen(onzinSocket, 4));
    std::thread antwoorder([onzinSocket] {
        const int verbinding = ::accept(onzinSocket, nullptr, nullptr);
        if (verbinding < 0)
            return;
        char buffer[512];
        (void)::recv(verbinding, buffer, sizeof buffer, 0);
        const char onzinAntwoord[] = "hallo daar\r\n";
        (void)::send(verbinding, onzinAntwoord, sizeof onzinAntwoord - 1, MSG_NOSIGNAL);
        ::close(verbinding);
    });
    int dicht = 0;
    ::close(luisteraar(dicht));

    const struct {
        int poort;
        const char* melding;
        const char* bibliotheek;
    } gevallen[] = {
        {onzin, "Het antwoord van de server kan niet worden gelezen", "HTTP/0.9"},
        {dicht, "Er kan geen verbinding worden gemaakt met de server", "onnect"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.poort);
        instellingen_["InternetURL"] = "http://127.0.0.1:" + std::to_string(geval.poort) + "/internet";
        Klant().Log.clear();
        EXPECT_FALSE(Klant().CheckInternet());
        EXPECT_NE(std::string::npos, Klant().LastStatus.find(geval.melding)) << Klant().LastStatus;
        EXPECT_NE(std::string::npos, Klant().LastStatus.find("Controleer")) << Klant().LastStatus;
        EXPECT_EQ(std::string::npos, Klant().LastStatus.find(geval.bibliotheek)) << Klant().LastStatus;
        std::string log;
        for (const auto& regel : Klant().Log)
            log += regel + "\n";
        EXPECT_NE(std::string::npos, log.find("verbindingsfout = ")) << log;
        EXPECT_NE(std::string::npos, log.find(geval.bibliotheek)) << log;
    }
    antwoorder.join();
    ::close(onzinSocket);
}

// Annuleren on the waiting note of a connection check ends the login as the user chose: no message box follows,
// and the action counts as cancelled. A check that fails on its own still says why.
TEST_F(CorvaneTest, AnnulerenOnAConnectionWaitShowsNoMessage)
{
    // A server that takes the connection and never answers.
    const int stil = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::bind(stil, reinterpret_cast<sockaddr*>(&adres), sizeof adres));
    socklen_t lengte = sizeof adres;
    ::getsockname(stil, reinterpret_cast<sockaddr*>(&adres), &lengte);
    ASSERT_EQ(0, ::listen(stil, 8));
    const std::string stilUrl = "http://127.0.0.1:" + std::to_string(ntohs(adres.sin_port));
    const std::string goedeInternet = instellingen_["InternetURL"];

    // The waiter plays the note: the user clicks Annuleren as soon as the wait begins.
    int wachten = 0;
    const THttpWachter vorige = InstalleerHttpWachter([&](const std::function<bool()>& klaar,
                                                          const std::function<void()>& annuleer) {
        ++wachten;
        annuleer();
        while (!klaar())
            std::this_thread::yield();
    });
    const struct {
        const char* naam;
        std::string internet, api;
    } gevallen[] = {
        {"the internet check", stilUrl + "/internet", server_->BaseUrl()},
        {"the service's own check", goedeInternet, stilUrl},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        instellingen_["InternetURL"] = geval.internet;
        instellingen_["CorvaneURL"] = geval.api;
        const std::size_t meldingen = scherm_->Meldingen().size();
        const int keren = login_.keren;
        Klant().Login();
        EXPECT_EQ(meldingen, scherm_->Meldingen().size())
            << (scherm_->Meldingen().empty() ? std::string() : scherm_->Meldingen().back().tekst);
        EXPECT_TRUE(Klant().LoginCancelled());
        EXPECT_EQ(keren, login_.keren) << "no login form after a cancelled check";
    }
    InstalleerHttpWachter(vorige);
    EXPECT_GE(wachten, 2);

    // Without Annuleren, a check that gets no connection is said, and the action is not a cancelled one.
    int dicht = 0;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(0, ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a));
        socklen_t l = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
        dicht = ntohs(a.sin_port);
        ::close(s);
    }
    instellingen_["InternetURL"] = "http://127.0.0.1:" + std::to_string(dicht) + "/internet";
    const std::size_t meldingen = scherm_->Meldingen().size();
    Klant().Login();
    ASSERT_EQ(meldingen + 1, scherm_->Meldingen().size());
    EXPECT_EQ(0u, scherm_->Meldingen().back().tekst.rfind("Fout bij verbinden met internet: ", 0))
        << scherm_->Meldingen().back().tekst;
    EXPECT_FALSE(Klant().LoginCancelled());
    ::close(stil);
}

// The account button logs in at the address the settings hold now, also when it changed after the last action.
TEST_F(CorvaneTest, ALoginOfItsOwnGoesToTheAddressTheSettingsHoldNow)
{
    ASSERT_TRUE(Klant().RequestAccessToken("jan", "geheim"));
    Dienst nieuweDienst;
    TestWebServer nieuw(false);
    nieuw.ZetBehandelaar([&](const HttpVerzoek& v) { return nieuweDienst(v); });
    instellingen_["CorvaneURL"] = nieuw.BaseUrl();
    server_->WisVerzoeken();
    login_.invoer = {{"jan", "geheim", 1, false}};
    Klant().Login();
    EXPECT_EQ(1, nieuweDienst.tokens);
    for (const auto& v : server_->Verzoeken())
        EXPECT_EQ("/internet", v.pad) << "the old address gets nothing but the internet check";
}

TEST(CorvaneTls, VerifiesTheServerWithTheGivenCaAndRefusesWithoutIt)
{
    // The CA file variable is changed only while no server thread runs: the server thread reads the
    // environment (the TLS library's configuration, Qt's texts after a failed handshake), and a setenv
    // beside a getenv on another thread may free the environment under it and crash the process.
    TemporaryHome home;
    ASSERT_TRUE(QSslSocket::supportsSsl()) << "Qt has no TLS backend (libqopensslbackend)";
    const auto vraag = [](bool verwachtAntwoord) {
        TestWebServer server(true);
        server.ZetBehandelaar([](const HttpVerzoek&) { return HttpAntwoord{200, "OK", "{}", {}}; });
        THttpVerzoek v;
        v.Url = server.BaseUrl() + "/";
        ASSERT_EQ(0u, v.Url.find("https://127.0.0.1:"));
        if (!verwachtAntwoord) {
            EXPECT_THROW(VoerHttpUit(v), EHttpVerbinding);
            EXPECT_TRUE(server.Verzoeken().empty());
            return;
        }
        const THttpAntwoord a = VoerHttpUit(v);
        EXPECT_EQ(200, a.Status);
        EXPECT_EQ("200 OK", a.StatusTekst);
        EXPECT_EQ(1u, server.Verzoeken().size());
    };

    unsetenv("HALVORIN_CA_FILE");
    vraag(false);
    setenv("HALVORIN_CA_FILE", TEST_DATA_DIR "/test-server.crt", 1);
    vraag(true);
    unsetenv("HALVORIN_CA_FILE");
}

} // namespace
} // namespace halvorin::testing

#include "online/corvane_sync.h"

#include "database/migration_rows.h"
#include "database/text_scrambler.h"
#include "foundation/accents.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/login_scrambler.h"
#include "foundation/settings_folders.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"
#include "foundation/text_file_saving.h"
#include "foundation/user_interaction.h"
#include "online/http_call.h"
#include "returnmodel/code_tables.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace halvorin {

namespace {

constexpr const char* kSectie = "CorvaneSync";
constexpr const char* kVerborgen = "********";
constexpr const char* kOngeldigeLogin = "Ongeldige gebruikersnaam en/of wachtwoord";
constexpr const char* kFormulier = "application/x-www-form-urlencoded";

bool ZelfdeTekst(const std::string& a, const std::string& b) { return LoCaseStr(a) == LoCaseStr(b); }

// An answer of the service with a status the program does not expect ("500 Internal Server Error"): what went
// wrong and what to do.
std::string ServerFoutMelding(const std::string& status)
{
    return "De server van Corvane meldt een fout (" + status +
           ") en heeft het verzoek niet uitgevoerd. Probeer het later opnieuw; komt deze melding terug, neem dan "
           "contact op met de helpdesk van Corvane.";
}

// A string value of the JSON object in the body; false when the body is no object or the value is missing.
bool JsonTekst(const std::string& body, const char* naam, std::string& waarde)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    if (!doc.isObject())
        return false;
    const QJsonValue v = doc.object().value(QString::fromLatin1(naam));
    if (!v.isString())
        return false;
    waarde = Utf8ToCp1252(v.toString().toStdString());
    return true;
}

long long Millis(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// The file name without folder and extension (either separator).
std::string KaleNaam(const std::string& naam)
{
    std::string s = naam;
    const auto sep = s.find_last_of("/\\");
    if (sep != std::string::npos)
        s = s.substr(sep + 1);
    const auto punt = s.rfind('.');
    if (punt != std::string::npos && punt > 0)
        s = s.substr(0, punt);
    return s;
}

std::string MetScheiding(const std::string& map)
{
    if (map.empty() || map.back() == '/')
        return map;
    return map + "/";
}

// The opening lines of a request in the log now, its closing line when the request ends, also by an error.
class LogBlok {
public:
    LogBlok(std::vector<std::string>& log, const std::string& naam, const char* methode, const char* slot)
        : log_(log), slot_(">>>> " + naam + " " + slot)
    {
        log_.push_back("");
        log_.push_back(">>>> " + naam + " Start");
        log_.push_back(std::string("RequestMethod = ") + methode);
    }
    ~LogBlok() { log_.push_back(slot_); }
    LogBlok(const LogBlok&) = delete;
    LogBlok& operator=(const LogBlok&) = delete;

private:
    std::vector<std::string>& log_;
    std::string slot_;
};

} // namespace

TCorvaneSyncClient::TCorvaneSyncClient(TCorvaneOmgeving omgeving, TCorvaneKantoren& kantoren,
                                       TCorvaneSchermen schermen)
    : omgeving_(std::move(omgeving)), kantoren_(kantoren), schermen_(std::move(schermen))
{
    Reset();
    BaseURL = GetCorvaneURL(omgeving_);
    const std::string upload = Lees("CorvaneUpload", "j");
    ExportModus = upload != "j";
    RememberLogin = upload == "j";
}

TCorvaneSyncClient::~TCorvaneSyncClient() = default;

std::string TCorvaneSyncClient::Lees(const std::string& sleutel, const std::string& standaard) const
{
    return omgeving_.LeesIniString ? omgeving_.LeesIniString(kSectie, sleutel, standaard) : standaard;
}

std::string TCorvaneSyncClient::GetCorvaneURL(const TCorvaneOmgeving& omgeving)
{
    if (!omgeving.LeesIniString)
        return {};
    std::string url = omgeving.LeesIniString(kSectie, "CorvaneURL", "");
    const std::string standaard = omgeving.LeesIniString(kSectie, "DefaultURL", "");
    const std::string oud = omgeving.LeesIniString(kSectie, "OudeDefaultURL", "");
    if (url.empty() || (!oud.empty() && ZelfdeTekst(url, oud))) {
        url = standaard;
        if (!url.empty() && omgeving.SchrijfIniString)
            omgeving.SchrijfIniString(kSectie, "CorvaneURL", url);
    }
    return url;
}

std::string TCorvaneSyncClient::DefaultURL() const { return Lees("DefaultURL"); }

void TCorvaneSyncClient::Reset()
{
    AccessToken.clear();
    StoredRefreshToken.clear();
    UserName.clear();
    Password.clear();
    LastResponse.clear();
    OfficeID = 0;
    LastStatus = "?";
    Cancelled = false;
    GaveUp = false;
    LastCallOk = false;
    RememberLogin = false;
}

void TCorvaneSyncClient::SetBaseURL(const std::string& url)
{
    if (ZelfdeTekst(url, BaseURL))
        return;
    Reset();
    const std::string oud = Lees("OudeDefaultURL");
    BaseURL = !oud.empty() && ZelfdeTekst(url, oud) ? DefaultURL() : url;
    SchrijfVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel, "", "", false);
}

bool TCorvaneSyncClient::UrlToegestaan(const std::string& url)
{
    const std::string laag = LoCaseStr(url);
    if (laag.rfind("https://", 0) == 0)
        return laag.size() > 8;
    return laag.rfind("http://", 0) == 0 && IsLoopbackUrl(url);
}

bool TCorvaneSyncClient::Configuratie(std::string& clientID, std::string& secret)
{
    clientID = Lees("ClientID");
    const std::string verborgen = Lees("ClientSecret");
    secret = verborgen.empty() ? std::string() : OntsleutelTekst(verborgen);
    if (clientID.empty() || secret.empty() || DefaultURL().empty()) {
        LastStatus = kGeenCorvaneKoppeling;
        return false;
    }
    return true;
}

// Every request but the connection checks: not in export mode, and only to an address that may carry the
// login.
bool TCorvaneSyncClient::MagVersturen()
{
    if (ExportModus)
        return false;
    if (!UrlToegestaan(BaseURL)) {
        LastStatus = "De server URL " + BaseURL +
                     " wordt niet gebruikt: het adres moet beginnen met https:// (http:// alleen voor deze computer).";
        return false;
    }
    return true;
}

// The start of a request with the token: the last outcome cleared; false without a token or usable address.
bool TCorvaneSyncClient::BeginMetToken()
{
    LastStatus.clear();
    LastCallOk = false;
    return !AccessToken.empty() && MagVersturen();
}

bool TCorvaneSyncClient::ControleerStatus(const THttpAntwoord& antwoord)
{
    LastResponse = antwoord.Kopregels;
    LastStatus = antwoord.StatusTekst;
    if (antwoord.Status == 200) {
        LastCallOk = true;
        return true;
    }
    if (antwoord.Status == 401 || antwoord.Status == 403) {
        LastStatus = kOngeldigeLogin;
        return false;
    }
    throw EHlvFouten(ServerFoutMelding(LastStatus));
}

bool TCorvaneSyncClient::LeesTokens(const std::string& body)
{
    std::string toegang, verversing;
    if (!JsonTekst(body, "access_token", toegang) || toegang.empty()) {
        LastStatus = "acces_Token niet gevonden in JSON";
        return false;
    }
    if (!JsonTekst(body, "refresh_token", verversing) || verversing.empty()) {
        LastStatus = "refresh_token niet gevonden in JSON";
        return false;
    }
    AccessToken = toegang;
    StoredRefreshToken = verversing;
    return true;
}

THttpVerzoek TCorvaneSyncClient::TokenVerzoek(const std::string& body) const
{
    THttpVerzoek v;
    v.Methode = "POST";
    v.Url = BaseURL + "/token";
    v.AcceptEncoding = "deflate";
    v.ContentType = kFormulier;
    v.Body = body;
    return v;
}

bool TCorvaneSyncClient::RequestAccessToken(const std::string& user, const std::string& password)
{
    const std::string gebruiker = Trim(user);
    const std::string wachtwoord = Trim(password);
    if (gebruiker.empty() || wachtwoord.empty())
        return false;
    AccessToken.clear();
    std::string clientID, secret;
    if (!Configuratie(clientID, secret) || !MagVersturen())
        return false;

    const THttpVerzoek v = TokenVerzoek("username=" + UrlEncode(gebruiker) + "&password=" + UrlEncode(wachtwoord) +
                                        "&grant_type=password&client_id=" + UrlEncode(clientID) +
                                        "&client_secret=" + UrlEncode(secret));
    Log.push_back("");
    Log.push_back(">>>> RequestAccessToken Start");
    Log.push_back("");
    Log.push_back("RequestMethod = POST");
    Log.push_back("Url = " + v.Url);
    Log.push_back(std::string("content_type = ") + kFormulier);
    Log.push_back("postStr = username=" + UrlEncode(gebruiker) + "&password=" + kVerborgen +
                  "&grant_type=password&client_id=" + UrlEncode(clientID) + "&client_secret=" + kVerborgen);
    const auto start = std::chrono::steady_clock::now();
    struct Zandloper {
        const std::function<void(bool)>& zet;
        explicit Zandloper(const std::function<void(bool)>& z) : zet(z) { if (zet) zet(true); }
        ~Zandloper() { if (zet) zet(false); }
    } zandloper(omgeving_.WachtCursor);
    try {
        THttpAntwoord a;
        try {
            a = VoerHttpUit(v);
        } catch (const EHttpVerbinding& e) {
            LogVerbindingsFout(e);
            LastStatus = Geannuleerd(e) ? std::string() : std::string("Fout bij verbinden met Corvane: \r\n") + e.what();
            Log.push_back("status = " + LastStatus);
            Log.push_back(">>>> RequestAccessToken Finish");
            return false;
        }
        Log.push_back("");
        Log.push_back("status = " + a.StatusTekst + ", duur_ms = " + std::to_string(Millis(start)));
        Log.push_back("response_headers = " + a.Kopregels);
        Log.push_back(std::string("result_ms = ") + kVerborgen);
        bool ok = ControleerStatus(a) && LeesTokens(a.Body);
        if (ok) {
            UserName = gebruiker;
            Password = wachtwoord;
            GaveUp = false;
        }
        Log.push_back(">>>> RequestAccessToken Finish");
        return ok;
    } catch (const std::exception& e) {
        // The login's caller shows LastStatus (the login form, with Afbreken and Opnieuw): one message.
        Log.push_back(">>>> RequestAccessToken Exception");
        LastStatus = e.what();
        FoutMelding(std::string("Fout in RequestAccessToken: ") + e.what(), true);
        return false;
    }
}

bool TCorvaneSyncClient::RefreshToken()
{
    if (AccessToken.empty())
        return false;
    std::string clientID, secret;
    if (!Configuratie(clientID, secret) || !MagVersturen())
        return false;
    const THttpVerzoek v = TokenVerzoek("grant_type=refresh_token&refresh_token=" + UrlEncode(StoredRefreshToken) +
                                        "&client_id=" + UrlEncode(clientID) + "&client_secret=" + UrlEncode(secret));
    LogBlok blok(Log, "RefreshToken", "POST", "Finally");
    Log.push_back("Url = " + v.Url);
    Log.push_back(std::string("Data = grant_type=refresh_token&refresh_token=") + kVerborgen +
                  "&client_id=" + UrlEncode(clientID) + "&client_secret=" + kVerborgen);
    const auto start = std::chrono::steady_clock::now();
    THttpAntwoord a;
    if (!Stuur(v, a, "Het vernieuwen van de aanmelding bij Corvane is niet gelukt.\r\n"))
        return false;
    Log.push_back("");
    Log.push_back("status = " + a.StatusTekst + ", duur_ms = " + std::to_string(Millis(start)));
    Log.push_back("response_headers = " + a.Kopregels);
    return ControleerStatus(a) && LeesTokens(a.Body);
}

bool TCorvaneSyncClient::PostWithToken(const std::string& path, const std::string& xml)
{
    if (!BeginMetToken())
        return false;
    THttpVerzoek v;
    v.Methode = "POST";
    v.Url = BaseURL + path;
    v.Kopregels = {"Authorization: bearer " + AccessToken};
    v.AcceptEncoding = "deflate";
    v.ContentType = "application/xml; charset=utf-8";
    v.Body = xml;
    LogBlok blok(Log, "PostWithToken", "POST", "Finish");
    Log.push_back("Url = " + v.Url);
    Log.push_back("postStr = (" + std::to_string(xml.size()) + " bytes)");
    const auto start = std::chrono::steady_clock::now();
    THttpAntwoord a;
    if (!Stuur(v, a, "Het versturen naar Corvane is niet gelukt.\r\n"))
        return false;
    Log.push_back("status = " + a.StatusTekst + ", duur_ms = " + std::to_string(Millis(start)));
    Log.push_back("result_ms = (" + std::to_string(a.Body.size()) + " bytes)");
    Log.push_back("response_headers = " + a.Kopregels);
    return ControleerStatus(a);
}

std::string TCorvaneSyncClient::DeelNaam(const std::string& naam)
{
    std::string s;
    // The part's name holds plain letters and digits only: an accented letter gives its plain letter.
    for (char c : ZonderAccenten(naam))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            s += c;
    s = s.substr(0, 30);
    return s.empty() ? std::string("MultipartPostSmf") : s;
}

bool TCorvaneSyncClient::MultipartPostSmf(const std::string& naam, const std::string& inhoud, int maxLengte,
                                          std::string& sessieID)
{
    sessieID.clear();
    if (!BeginMetToken())
        return false;
    THttpVerzoek v;
    v.Methode = "POST";
    v.Url = BaseURL + "/uploadSmf";
    v.Kopregels = {"Authorization: bearer " + AccessToken, "MIME-Version: 1.0"};
    v.AcceptEncoding = "deflate";
    v.Multipart = true;
    v.DeelNaam = DeelNaam(naam);
    v.DeelInhoud = inhoud;
    THttpAntwoord a;
    if (!Stuur(v, a, "Het uploaden van het dossier naar Corvane is niet gelukt.\r\n"))
        return false;
    if (!ControleerStatus(a))
        return false;
    std::string id;
    if (JsonTekst(a.Body, "SessionId", id))
        sessieID = id.substr(0, static_cast<std::size_t>(maxLengte > 0 ? maxLengte : 0));
    return true;
}

bool TCorvaneSyncClient::_RequestSmfStatus(const std::string& sessieID, std::string& toestand)
{
    if (!BeginMetToken())
        return false;
    THttpVerzoek v;
    v.Url = BaseURL + "/GetSmfStatus?SmfSessionId=" + UrlEncode(sessieID);
    v.Kopregels = {"Authorization: bearer " + AccessToken};
    v.AcceptEncoding = "identity";
    LogBlok blok(Log, "_RequestSmfStatus", "GET", "Finish");
    Log.push_back("ExecuteURL = " + v.Url);
    Log.push_back(std::string("AccessTokenStr = ") + kVerborgen);
    const auto start = std::chrono::steady_clock::now();
    THttpAntwoord a;
    if (!Stuur(v, a, "Het opvragen van de verwerking van het dossier bij Corvane is niet gelukt.\r\n"))
        return false;
    Log.push_back("status = " + a.StatusTekst + ", duur_ms = " + std::to_string(Millis(start)));
    Log.push_back("Respond = " + a.Body);
    toestand.clear();
    JsonTekst(a.Body, "Status", toestand);
    return ControleerStatus(a);
}

bool TCorvaneSyncClient::Geannuleerd(const EHttpVerbinding& e)
{
    if (!e.DoorGebruiker())
        return false;
    // Annuleren on the waiting note: the user chose to stop, which ends the action as a cancelled login does.
    Cancelled = true;
    Log.push_back("status = afgebroken door de gebruiker");
    return true;
}

void TCorvaneSyncClient::LogVerbindingsFout(const EHttpVerbinding& e)
{
    // The user reads the Dutch message; the network library's own words are for whoever reads the log.
    if (!e.Detail().empty())
        Log.push_back("verbindingsfout = " + e.Detail());
}

bool TCorvaneSyncClient::Stuur(const THttpVerzoek& v, THttpAntwoord& a, const char* foutKop)
{
    try {
        a = VoerHttpUit(v);
        return true;
    } catch (const EHttpVerbinding& e) {
        LogVerbindingsFout(e);
        LastStatus = Geannuleerd(e) ? std::string() : std::string(foutKop) + e.what();
        return false;
    }
}

// A plain GET as connection check: false with the message when no answer comes or the server answers 503.
bool TCorvaneSyncClient::Verbindingscontrole(const std::string& url, const char* foutKop, const char* nietActief)
{
    THttpVerzoek v;
    v.Url = url;
    try {
        if (VoerHttpUit(v).Status == 503) {
            LastStatus = nietActief;
            return false;
        }
    } catch (const EHttpVerbinding& e) {
        LogVerbindingsFout(e);
        LastStatus = Geannuleerd(e) ? std::string() : std::string(foutKop) + "\r\n" + e.what();
        return false;
    }
    return true;
}

bool TCorvaneSyncClient::CheckInternet()
{
    if (ExportModus)
        return false;
    const std::string url = Lees("InternetURL");
    if (url.empty()) {
        LastStatus = kGeenCorvaneKoppeling;
        return false;
    }
    return Verbindingscontrole(url, "Fout bij verbinden met internet: ", "Kan geen verbinding maken met het internet.");
}

bool TCorvaneSyncClient::CheckApiServer()
{
    if (ExportModus || !MagVersturen())
        return false;
    return Verbindingscontrole(BaseURL, "De server van Corvane is niet bereikbaar.", "De API server is (nog) niet actief.");
}

void TCorvaneSyncClient::BeginActie()
{
    GaveUp = false;
    internetMislukt_ = false;
    // Each action works with the server address and mode as the settings hold them now: an address changed in
    // the settings file takes effect without a restart (and, as a change in the dialog, ends the login held for
    // the old one).
    const bool export_ = Lees("CorvaneUpload", "j") != "j";
    const std::string url = GetCorvaneURL(omgeving_);
    if (!url.empty())
        SetBaseURL(url);
    ExportModus = export_;
}

std::string TCorvaneSyncClient::NietIngesteld() const
{
    if (ExportModus)
        return {};
    if (Lees("ClientID").empty() || Lees("ClientSecret").empty() || DefaultURL().empty() ||
        Lees("InternetURL").empty())
        return kGeenCorvaneKoppeling;
    return {};
}

bool TCorvaneSyncClient::Verbindingscontroles()
{
    Cancelled = false;
    const bool internet = CheckInternet();
    internetMislukt_ = !internet;
    if (internet && CheckApiServer())
        return true;
    // The answer of an earlier request says nothing about this failure.
    LastResponse.clear();
    if (!Cancelled)
        MessageDialog(LastStatus, mtWarning, mbOKAlleen, 0);
    return false;
}

bool TCorvaneSyncClient::EnsureConnected()
{
    if (GaveUp)
        return false;
    if (!Verbindingscontroles()) {
        GaveUp = true;
        return false;
    }
    if (!AccessToken.empty())
        return true;
    return LoginSilentOrDialog();
}

bool TCorvaneSyncClient::LoginSilentOrDialog()
{
    LastStatus.clear();
    Cancelled = false;
    LastCallOk = false;
    return LoadRememberedAccount() || LoginDialog();
}

bool TCorvaneSyncClient::LoadRememberedAccount()
{
    if (!RememberLogin)
        return false;
    bool ok = false;
    std::string account, wachtwoord;
    if (LeesVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel, true, account, wachtwoord)) {
        const auto streep = account.find('|');
        const std::string id = streep == std::string::npos ? std::string() : account.substr(0, streep);
        const std::string naam = streep == std::string::npos ? account : account.substr(streep + 1);
        if (!id.empty() && AlleenCijfers(id) == id && id.size() < 19)
            OfficeID = std::stoll(id);
        ok = RequestAccessToken(naam, wachtwoord);
    } else {
        RememberLogin = false;
    }
    if (OfficeID == 0)
        OfficeID = kantoren_.HuidigKantoorID();
    return ok;
}

bool TCorvaneSyncClient::Relogin()
{
    if (RefreshToken())
        return true;
    if (RequestAccessToken(UserName, Password))
        return true;
    return EnsureConnected();
}

bool TCorvaneSyncClient::MetHerhaling(const std::function<bool()>& verzoek)
{
    if (!EnsureConnected())
        return false;
    if (verzoek())
        return true;
    return Relogin() && verzoek();
}

bool TCorvaneSyncClient::PostModel(const std::string& path, const std::string& xml)
{
    bool ok = false;
    try {
        if (ExportModus) {
            std::string naam;
            for (char c : path) {
                const auto b = static_cast<unsigned char>(c);
                if (b == ' ' || b == '!' || (b >= '#' && b <= ')') || (b >= '+' && b <= '-') ||
                    (b >= '0' && b <= '9') || b == ';' || b == '=' || (b >= '@' && b <= '[') ||
                    (b >= ']' && b <= '{') || b == '}' || b == '~')
                    naam += c;
            }
            ok = SaveStringToFile(xml, MetScheiding(BaseURL) + naam + ".xml");
        } else {
            ok = MetHerhaling([&] { return PostWithToken(path, xml); });
        }
    } catch (...) {
        WriteLog();
        throw;
    }
    if (!ok)
        WriteLog();
    return ok;
}

bool TCorvaneSyncClient::UploadMigratiebestand(const std::string& bestandsNaam, const std::string& inhoud,
                                               int maxLengte, std::string& sessieID)
{
    if (ExportModus) {
        sessieID.clear();
        const std::string doel = MetScheiding(BaseURL) + KaleNaam(bestandsNaam) + ".smf";
        std::string fout;
        if (!SchrijfBestandAtomisch(TekstNaarPad(doel), inhoud, &fout)) {
            LastStatus = doel + ": " + fout;
            return false;
        }
        return true;
    }
    return MetHerhaling([&] { return MultipartPostSmf(bestandsNaam, inhoud, maxLengte, sessieID); });
}

bool TCorvaneSyncClient::QueryMigratieStatus(const std::string& sessieID, int& code)
{
    if (sessieID.empty() || !EnsureConnected())
        return false;
    std::string toestand;
    if (!MetHerhaling([&] { return _RequestSmfStatus(sessieID, toestand); }))
        return false;
    return MigratieStatusUitServer(toestand, code);
}

std::string TCorvaneSyncClient::MigratieResultaatTekst(int code)
{
    if (!LastCallOk)
        return StatusText();
    return MigratieStatusTekst(code) + (code == 70 ? ErrorDetails() : std::string());
}

std::string TCorvaneSyncClient::ErrorDetails() const
{
    std::string s = "\r\n" + LastStatus;
    // A failed internet check is no fault of the service's address.
    if (LastStatus != kOngeldigeLogin && !internetMislukt_) {
        s += "\r\nURL = " + BaseURL;
        if (!LastResponse.empty())
            s += "\r\nResponse = " + LastResponse;
    }
    return s;
}

std::string TCorvaneSyncClient::StatusText() const
{
    if (Cancelled)
        return "Login geannuleerd door gebruiker";
    if (GaveUp)
        return "Fout bij opzetten verbinding: " + ErrorDetails();
    if (LastCallOk)
        return "Ok" + ErrorDetails();
    if (!AccessToken.empty())
        return "Fout tijdens verzenden: " + ErrorDetails();
    return "Fout bij inloggen: " + ErrorDetails();
}

std::int64_t TCorvaneSyncClient::GetOfficeID()
{
    if (OfficeID == 0)
        LoadRememberedAccount();
    return OfficeID;
}

std::string TCorvaneSyncClient::GetUserName()
{
    if (UserName.empty())
        LoadRememberedAccount();
    return UserName;
}

bool TCorvaneSyncClient::AccountBelongsToOffice(std::int64_t officeID)
{
    if (UserName.empty())
        return false;
    return ZelfdeTekst(kantoren_.CorvaneTenant(officeID), UserName);
}

void TCorvaneSyncClient::SelectOffice(std::int64_t officeID)
{
    if (officeID == GetOfficeID())
        return;
    OfficeID = officeID;
    if (!AccountBelongsToOffice(officeID))
        Login();
}

void TCorvaneSyncClient::Login()
{
    // A login of its own (the account button) is an action: it goes to the address the settings hold now.
    BeginActie();
    LastStatus.clear();
    Cancelled = false;
    LastCallOk = false;
    if (!Verbindingscontroles())
        return;
    if (LoginDialog())
        MessageDialog("Inloggen bij Corvane gelukt", mtInformation, mbOKAlleen, 0);
}

std::string TCorvaneSyncClient::LogMap()
{
    if (!LogFolder.empty() && IsGeldigeMap(LogFolder, false))
        return LogFolder;
    const std::string data = omgeving_.ProgrammaDataMap ? omgeving_.ProgrammaDataMap() : GetGebruikersMap();
    const std::string map = MetScheiding(data) + "log/";
    std::error_code ec;
    if (std::filesystem::create_directories(TekstNaarPad(map), ec))
        std::filesystem::permissions(TekstNaarPad(map), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    LogFolder = IsGeldigeMap(map, false) ? map : GetInstellingenMap();
    return LogFolder;
}

void TCorvaneSyncClient::WriteLog()
{
    Log.push_back(ErrorDetails());
    std::string tekst;
    for (const auto& regel : Log)
        tekst += regel + "\r\n";
    const auto bestand = TekstNaarPad(MetScheiding(LogMap()) + "LogCorvane.txt");
    // Only the owner may read the log: it names accounts and addresses of the office.
    if (SchrijfBestandAtomisch(bestand, tekst)) {
        std::error_code ec;
        std::filesystem::permissions(bestand, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
    }
}

bool TCorvaneSyncClient::LoginDialog()
{
    std::unique_ptr<TCorvaneLoginVenster> form =
        schermen_.MaakLoginVenster ? schermen_.MaakLoginVenster(kantoren_) : nullptr;
    if (!form) {
        Cancelled = true;
        return false;
    }
    form->ZetOnthouden(RememberLogin);
    std::string tenant;
    // The form offers the office's account; after a failed login ("Opnieuw") it keeps what the user typed.
    bool vulAccount = true;
    for (;;) {
        form->ZetStatus(LastStatus == "?" ? std::string() : LastStatus);
        if (vulAccount) {
            form->SetKantoorID(OfficeID);
            form->SetGebruikersnaam(kantoren_.CorvaneTenant(OfficeID));
        }
        vulAccount = true;
        if (!form->Toon()) {
            Cancelled = true;
            return false;
        }
        RememberLogin = form->Onthouden();
        if (RequestAccessToken(form->GetGebruikersnaam(), form->GetWachtwoord())) {
            OfficeID = form->GetKantoorID();
            tenant = kantoren_.CorvaneTenant(OfficeID);
            // Only a database administrator may bind another account to the office; for anyone else the
            // login holds for this run and the office keeps its account.
            if (tenant.empty() || ZelfdeTekst(tenant, UserName) || !kantoren_.IsDbBeheerder())
                break;
            const std::string vraag = "Wilt u het Corvane account voor kantoor\r\n" + kantoren_.Omschrijving(OfficeID) +
                                      "\r\nwijzigen van " + tenant + " naar " + UserName + " ?";
            if (MessageDialog(vraag, mtConfirmation, mbJaNee, 0) == mrYes)
                break;
        } else {
            if (Cancelled)
                return false;
            const int antwoord = MessageDialog(LastStatus, mtWarning, Knop(mbAbort) | Knop(mbRetry), 0);
            if (antwoord != mrRetry) {
                GaveUp = true;
                return false;
            }
            vulAccount = false;
        }
    }
    if (!ZelfdeTekst(tenant, UserName) && kantoren_.IsDbBeheerder())
        kantoren_.ZetCorvaneTenant(OfficeID, UserName);
    SchrijfVersleuteldeInlog(kCorvaneAccountSleutel, kCorvaneSleutelSleutel,
                             std::to_string(OfficeID) + "|" + UserName, Password, RememberLogin);
    return true;
}

void TCorvaneSyncClient::ServerSettingsDialog()
{
    std::unique_ptr<TCorvaneServerVenster> form = schermen_.MaakServerVenster ? schermen_.MaakServerVenster() : nullptr;
    if (!form)
        return;
    form->ZetURL(BaseURL);
    form->ZetDefaultURL(DefaultURL());
    form->ZetExport(ExportModus);
    std::string url;
    const bool ok = form->Toon([&] {
        url = Trim(form->URL());
        std::string melding;
        if (form->Export()) {
            if (!OKdir(url, melding, false, false)) {
                MessageDialog(melding, mtWarning, mbOKAlleen, 0);
                return false;
            }
        } else if (!UrlToegestaan(url)) {
            MessageDialog("De server URL moet beginnen met https:// (http:// alleen voor deze computer).", mtWarning,
                          mbOKAlleen, 0);
            return false;
        }
        return true;
    });
    if (!ok)
        return;
    SetBaseURL(url);
    ExportModus = form->Export();
    if (omgeving_.SchrijfIniString) {
        omgeving_.SchrijfIniString(kSectie, "CorvaneURL", BaseURL);
        omgeving_.SchrijfIniString(kSectie, "CorvaneUpload", ExportModus ? "n" : "j");
    }
}

} // namespace halvorin

#pragma once

// The client of the web service of the software family: logs in with the office's web account (password
// and refresh grants, bearer tokens), sends client models, uploads migration files and polls their state,
// and keeps a request log. In export mode nothing is sent: models and migration files are written into a
// folder instead. Each request runs on a thread of the HTTP layer while the caller waits behind the
// installed waiter (on the screen a note the user can cancel); its time-outs and caps keep a dead or hostile
// server from hanging the program or filling its memory.
//
// Deployment values live in section CorvaneSync of the settings, never in the source: ClientID, ClientSecret
// (scrambled by the text scrambler), DefaultURL, OudeDefaultURL (a former default that is replaced by the
// current one) and InternetURL (the address of the internet check). Without them the web functions refuse
// with a message. A failed connection check or an aborted login stops the calls of the user's action it
// happened in; the next action (BeginActie) tries the server again. Tokens live in memory only; the
// remembered account goes scrambled into the user's own local settings file.

#include "forms/main_window_links.h"
#include "online/corvane_services.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

struct THttpVerzoek;
struct THttpAntwoord;
class EHttpVerbinding;

// The remembered account's keys in section Algemeen of the local settings file.
inline constexpr const char* kCorvaneAccountSleutel = "String45";
inline constexpr const char* kCorvaneSleutelSleutel = "String70";

class TCorvaneSyncClient final : public TCorvaneSync {
public:
    TCorvaneSyncClient(TCorvaneOmgeving omgeving, TCorvaneKantoren& kantoren, TCorvaneSchermen schermen);
    ~TCorvaneSyncClient() override;

    // The base URL setting: an empty value or the former default becomes the current default, which is
    // written back.
    static std::string GetCorvaneURL(const TCorvaneOmgeving& omgeving);

    // The operations callers use.
    std::int64_t GetOfficeID() override;
    void SelectOffice(std::int64_t officeID) override;
    std::string GetUserName() override;
    bool LoginCancelled() const override { return Cancelled; }
    void Login() override;
    bool PostPersoon(const std::string& xml) override { return PostModel("/klanten/persoon", xml); }
    bool PostOnderneming(const std::string& xml) override { return PostModel("/klanten/onderneming", xml); }
    bool UploadMigratiebestand(const std::string& bestandsNaam, const std::string& inhoud, int maxLengte,
                               std::string& sessieID) override;
    bool QueryMigratieStatus(const std::string& sessieID, int& code) override;
    std::string MigratieResultaatTekst(int code) override;
    std::string ErrorDetails() const override;
    std::string StatusText() const override;
    bool LoginDialog() override;
    void ServerSettingsDialog() override;
    bool ExportMode() const override { return ExportModus; }
    void BeginActie() override;
    std::string NietIngesteld() const override;
    std::string ExportFolder() const override { return ExportModus ? BaseURL : std::string(); }

    void SetBaseURL(const std::string& url);
    std::string DefaultURL() const;
    bool AccountBelongsToOffice(std::int64_t officeID);

    // The requests and the connection rule, public for the callers of later parts and for tests.
    bool RequestAccessToken(const std::string& user, const std::string& password);
    bool RefreshToken();
    bool PostWithToken(const std::string& path, const std::string& xml);
    bool MultipartPostSmf(const std::string& naam, const std::string& inhoud, int maxLengte, std::string& sessieID);
    bool _RequestSmfStatus(const std::string& sessieID, std::string& toestand);
    bool CheckInternet();
    bool CheckApiServer();
    bool EnsureConnected();
    bool LoginSilentOrDialog();
    bool LoadRememberedAccount();
    bool Relogin();
    bool PostModel(const std::string& path, const std::string& xml);
    void WriteLog();

    // The part name of an upload: only letters and digits, at most 30, "MultipartPostSmf" when none remain.
    static std::string DeelNaam(const std::string& naam);
    // Whether a base URL may carry the login: https, or http to this machine only.
    static bool UrlToegestaan(const std::string& url);

    std::string BaseURL;
    std::string AccessToken;
    std::string StoredRefreshToken;
    std::string UserName;
    std::string Password;
    std::string LastStatus = "?";
    std::string LastResponse;
    bool Cancelled = false;
    bool GaveUp = false;
    bool RememberLogin = false;
    std::int64_t OfficeID = 0;
    bool LastCallOk = false;
    bool ExportModus = false;
    std::string LogFolder;
    std::vector<std::string> Log;

private:
    void Reset();
    bool Configuratie(std::string& clientID, std::string& secret);
    bool MagVersturen();
    bool BeginMetToken();
    bool ControleerStatus(const THttpAntwoord& antwoord);
    bool LeesTokens(const std::string& body);
    THttpVerzoek TokenVerzoek(const std::string& body) const;
    // The network library's own text of a failed request, into the log.
    // True, with the action marked cancelled, when the user ended the wait himself.
    bool Geannuleerd(const EHttpVerbinding& e);
    void LogVerbindingsFout(const EHttpVerbinding& e);
    // Runs the request; false with LastStatus = foutKop + the reason when no answer came.
    bool Stuur(const THttpVerzoek& v, THttpAntwoord& a, const char* foutKop);
    bool Verbindingscontrole(const std::string& url, const char* foutKop, const char* nietActief);
    bool MetHerhaling(const std::function<bool()>& verzoek);
    std::string LogMap();
    std::string Lees(const std::string& sleutel, const std::string& standaard = {}) const;
    // The connection checks before a request or a login; false (with the message shown) when one failed.
    bool Verbindingscontroles();

    // The last connection check that failed was the internet check: the failure names no address of the service.
    bool internetMislukt_ = false;

    TCorvaneOmgeving omgeving_;
    TCorvaneKantoren& kantoren_;
    TCorvaneSchermen schermen_;
};

} // namespace halvorin

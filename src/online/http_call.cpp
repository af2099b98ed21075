#include "online/http_call.h"
#include "foundation/service_slots.h"

#include "foundation/str_types.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace halvorin {

namespace {

// The one place that reads the CA file variable.
std::string CaBestand()
{
    const char* v = std::getenv("HALVORIN_CA_FILE");
    return v ? std::string(v) : std::string();
}

void InitCurl()
{
    static std::once_flag vlag;
    std::call_once(vlag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HLV_INGANG(THttpWachter, HttpWachter);

// What a failed transfer means for the user, in Dutch, with what to do about it.
std::string VerbindingsFoutMelding(CURLcode rc)
{
    switch (rc) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_COULDNT_RESOLVE_HOST:
        // A server that answers in a form no web server uses (HTTP/0.9) ends as an unsupported protocol too;
        // with a malformed or unknown address it points at the address in the settings.
        return rc == CURLE_COULDNT_RESOLVE_HOST
                   ? "De server is niet gevonden. Controleer het adres van de server in de instellingen en de "
                     "internetverbinding van deze computer."
                   : "Het antwoord van de server kan niet worden gelezen, of het adres van de server is niet "
                     "juist. Controleer het adres van de server in de instellingen.";
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "Er kan geen verbinding worden gemaakt met de server. Controleer de internetverbinding en het adres "
               "van de server in de instellingen, of probeer het later opnieuw.";
    case CURLE_OPERATION_TIMEDOUT:
        return "De server antwoordt niet op tijd. Probeer het later opnieuw; blijft het antwoord uit, controleer "
               "dan de internetverbinding en het adres van de server in de instellingen.";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return "De beveiligde verbinding met de server kon niet worden opgezet: het certificaat van de server "
               "wordt niet vertrouwd. Controleer het adres van de server in de instellingen, of vraag de beheerder "
               "om hulp.";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_BAD_CONTENT_ENCODING:
        return "Het antwoord van de server kan niet worden gelezen. Controleer het adres van de server in de "
               "instellingen, of probeer het later opnieuw.";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return "De verbinding met de server is onderbroken. Probeer het later opnieuw.";
    default:
        return "De verbinding met de server is mislukt. Probeer het later opnieuw; komt deze melding terug, geef "
               "dan het logboek door aan de beheerder.";
    }
}

// What the transfer's thread and the waiting caller share. The multi handle lives as long as this does, so
// that a cancel may wake it at any moment, before, during or after the transfer.
struct TOverdracht {
    TOverdracht() : multi(curl_multi_init()) {}
    ~TOverdracht()
    {
        if (multi)
            curl_multi_cleanup(multi);
    }
    TOverdracht(const TOverdracht&) = delete;
    TOverdracht& operator=(const TOverdracht&) = delete;

    // Asks the transfer to end and wakes its wait on the sockets (curl_multi_wakeup may be called from any
    // thread); the transfer's thread sees the flag as soon as it wakes.
    void Annuleer()
    {
        geannuleerd = true;
        if (multi)
            curl_multi_wakeup(multi);
    }

    CURLM* const multi;
    std::atomic<bool> klaar{false};
    std::atomic<bool> geannuleerd{false};
    std::atomic<bool> doorGebruiker{false};  // the user chose Annuleren on the waiting note
    bool teGroot = false;        // the answer's body outgrew its cap (set on the transfer's thread)
    bool kopTeGroot = false;     // its header lines did
    std::mutex mutex;
    std::condition_variable gereed;
    THttpAntwoord antwoord;
    std::string fout;            // empty: an answer came
    std::string detail;          // the network library's own text of the failure, for the log
};

// libcurl's callbacks: they take what fits the cap and end the transfer otherwise, by returning a short
// count; nothing may be thrown through libcurl.
std::size_t SchrijfBody(char* data, std::size_t grootte, std::size_t aantal, void* doel)
{
    auto* o = static_cast<TOverdracht*>(doel);
    const std::size_t n = grootte * aantal;
    if (o->antwoord.Body.size() + n > kHttpMaxBody) {
        o->teGroot = true;
        return 0;
    }
    try {
        o->antwoord.Body.append(data, n);
    } catch (...) {
        o->teGroot = true;
        return 0;
    }
    return n;
}

// Collects the header lines; a new status line (after an interim 100 response) starts them afresh.
std::size_t SchrijfKop(char* data, std::size_t grootte, std::size_t aantal, void* doel)
{
    auto* o = static_cast<TOverdracht*>(doel);
    std::string& kop = o->antwoord.Kopregels;
    const std::size_t n = grootte * aantal;
    if (kop.size() + n > kHttpMaxKop) {
        o->kopTeGroot = true;
        return 0;
    }
    try {
        std::string regel(data, n);
        if (regel.rfind("HTTP/", 0) == 0)
            kop.clear();
        while (!regel.empty() && (regel.back() == '\r' || regel.back() == '\n'))
            regel.pop_back();
        if (!regel.empty())
            kop += regel + "\r\n";
    } catch (...) {
        o->kopTeGroot = true;
        return 0;
    }
    return n;
}

// Called by libcurl about once a second and on every block of data: a non-zero answer ends the transfer
// there. A cancel of an idle transfer ends it through the wake-up of its wait (VoerOverdracht).
int Voortgang(void* doel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TOverdracht*>(doel)->geannuleerd.load() ? 1 : 0;
}

// The reason phrase of the status line: everything behind "HTTP/x code ".
std::string RedenUitStatusregel(const std::string& kop)
{
    const auto eind = kop.find("\r\n");
    const std::string regel = kop.substr(0, eind);
    const auto spatie1 = regel.find(' ');
    if (spatie1 == std::string::npos)
        return {};
    const auto spatie2 = regel.find(' ', spatie1 + 1);
    if (spatie2 == std::string::npos)
        return {};
    return Trim(regel.substr(spatie2 + 1));
}

struct CurlOpruimer {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LijstOpruimer {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeOpruimer {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// Runs the transfer of the easy handle on the shared multi handle, waking at least once a second and at
// once when a cancel wakes the wait; a cancel removes the handle, which ends the transfer and closes its
// connection. libcurl's own time-outs hold as with a plain perform. The transfer's result; throws
// EHttpVerbinding when the multi handle fails.
CURLcode VoerOverdracht(CURL* c, TOverdracht& o)
{
    if (!o.multi)
        throw EHttpVerbinding("libcurl kon niet worden gestart");
    CURLMcode mc = curl_multi_add_handle(o.multi, c);
    if (mc != CURLM_OK)
        throw EHttpVerbinding(std::string("libcurl: ") + curl_multi_strerror(mc));
    struct Afmelder {
        CURLM* multi;
        CURL* c;
        ~Afmelder() { curl_multi_remove_handle(multi, c); }
    } afmelder{o.multi, c};
    int lopend = 1;
    while (!o.geannuleerd.load()) {
        mc = curl_multi_perform(o.multi, &lopend);
        if (mc != CURLM_OK)
            throw EHttpVerbinding(std::string("libcurl: ") + curl_multi_strerror(mc));
        if (lopend == 0)
            break;
        mc = curl_multi_poll(o.multi, nullptr, 0, 1000, nullptr);
        if (mc != CURLM_OK)
            throw EHttpVerbinding(std::string("libcurl: ") + curl_multi_strerror(mc));
    }
    CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
    int over = 0;
    while (CURLMsg* bericht = curl_multi_info_read(o.multi, &over))
        if (bericht->msg == CURLMSG_DONE && bericht->easy_handle == c)
            rc = bericht->data.result;
    return rc;
}

} // namespace

std::string StandaardReden(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
    }
}

bool IsLoopbackUrl(const std::string& url)
{
    const std::string laag = LoCaseStr(url);
    const auto schema = laag.find("://");
    if (schema == std::string::npos)
        return false;
    std::string rest = laag.substr(schema + 3);
    const auto at = rest.find('@');
    const auto slash = rest.find_first_of("/?#");
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
        return false;   // a user part could hide the real host
    rest = rest.substr(0, slash);
    std::string host;
    if (!rest.empty() && rest[0] == '[') {
        const auto sluit = rest.find(']');
        if (sluit == std::string::npos)
            return false;
        host = rest.substr(1, sluit - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

THttpWachter InstalleerHttpWachter(THttpWachter wachter)
{
    THttpWachter vorige = std::move(HttpWachter());
    HttpWachter() = std::move(wachter);
    return vorige;
}

namespace {

// The whole transfer, on the transfer's thread. Leaves the answer or the reason in the shared state.
void VoerUit(const THttpVerzoek& verzoek, TOverdracht& o)
{
    std::unique_ptr<CURL, CurlOpruimer> curl(curl_easy_init());
    if (!curl) {
        o.fout = "libcurl kon niet worden gestart";
        return;
    }
    CURL* c = curl.get();
    char foutBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, verzoek.Url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string ca = CaBestand();
    if (!ca.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kHttpVerbindTijd);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kHttpTotaleTijd);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, kHttpMinSnelheid);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kHttpTrageTijd);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpMaxBody));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, foutBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, SchrijfBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &o);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, SchrijfKop);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &o);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Voortgang);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &o);
    if (!verzoek.AcceptEncoding.empty())
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, verzoek.AcceptEncoding.c_str());

    std::unique_ptr<curl_slist, LijstOpruimer> kop;
    auto voegToe = [&kop](const std::string& regel) {
        curl_slist* nieuw = curl_slist_append(kop.get(), regel.c_str());
        if (!nieuw)
            throw EHttpVerbinding("libcurl: geen geheugen");
        kop.release();
        kop.reset(nieuw);
    };
    for (const auto& regel : verzoek.Kopregels)
        voegToe(regel);
    // libcurl adds "Expect: 100-continue" to larger bodies; the service answers without it.
    voegToe("Expect:");

    std::unique_ptr<curl_mime, MimeOpruimer> mime;
    if (verzoek.Multipart) {
        mime.reset(curl_mime_init(c));
        curl_mimepart* deel = curl_mime_addpart(mime.get());
        curl_mime_name(deel, verzoek.DeelNaam.c_str());
        curl_mime_filename(deel, verzoek.DeelNaam.c_str());
        curl_mime_type(deel, "application/octet-stream");
        curl_mime_data(deel, verzoek.DeelInhoud.data(), verzoek.DeelInhoud.size());
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    } else if (verzoek.Methode == "POST") {
        if (!verzoek.ContentType.empty())
            voegToe("Content-Type: " + verzoek.ContentType);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(verzoek.Body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, verzoek.Body.data());
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, kop.get());

    const CURLcode rc = VoerOverdracht(c, o);
    if (o.geannuleerd.load()) {
        o.fout = "De verbinding is afgebroken op verzoek van de gebruiker.";
        return;
    }
    if (o.kopTeGroot) {
        o.fout = "De kopregels van het antwoord van de server zijn groter dan " + std::to_string(kHttpMaxKop / 1024) +
                 " KB; de verbinding is verbroken.";
        return;
    }
    if (o.teGroot || rc == CURLE_FILESIZE_EXCEEDED) {
        o.fout = "Het antwoord van de server is groter dan " + std::to_string(kHttpMaxBody / (1024 * 1024)) +
                 " MB; de verbinding is verbroken.";
        return;
    }
    if (rc != CURLE_OK) {
        o.detail = foutBuffer[0] ? std::string(foutBuffer) : std::string(curl_easy_strerror(rc));
        o.fout = VerbindingsFoutMelding(rc);
        return;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    THttpAntwoord& antwoord = o.antwoord;
    antwoord.Status = static_cast<int>(status);
    std::string reden = RedenUitStatusregel(antwoord.Kopregels);
    if (reden.empty())
        reden = StandaardReden(antwoord.Status);
    antwoord.StatusTekst = std::to_string(antwoord.Status) + (reden.empty() ? "" : " " + reden);
}

} // namespace

THttpAntwoord VoerHttpUit(const THttpVerzoek& verzoek)
{
    InitCurl();
    auto o = std::make_shared<TOverdracht>();
    std::thread draad([o, verzoek] {
        try {
            VoerUit(verzoek, *o);
        } catch (const std::exception& e) {
            o->fout = e.what();
        } catch (...) {
            o->fout = "Onbekende fout bij de verbinding";
        }
        {
            std::lock_guard<std::mutex> slot(o->mutex);
            o->klaar = true;
        }
        o->gereed.notify_all();
    });
    const THttpWachter wachter = HttpWachter();
    try {
        if (wachter)
            wachter([o] { return o->klaar.load(); },
                    [o] {
                        o->doorGebruiker = true;
                        o->Annuleer();
                    });
    } catch (...) {
        o->Annuleer();
    }
    {
        std::unique_lock<std::mutex> slot(o->mutex);
        o->gereed.wait(slot, [&] { return o->klaar.load(); });
    }
    draad.join();
    if (!o->fout.empty())
        throw EHttpVerbinding(o->fout, o->detail, o->doorGebruiker.load() && o->geannuleerd.load());
    return std::move(o->antwoord);
}

} // namespace halvorin

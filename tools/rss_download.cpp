// Downloads the news feed at the https address given as its only argument and writes its bytes unchanged
// to standard output. On failure it writes one line to standard error and ends with a non-zero code.
// The server's certificate is always verified; HALVORIN_CA_FILE names another CA file to verify it with.

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kVerbindTijd = 10;                        // seconds
constexpr long kTotaleTijd = 60;                         // seconds
constexpr std::size_t kMaxGrootte = 8u * 1024u * 1024u;  // a feed is far smaller

std::size_t Schrijf(char* data, std::size_t grootte, std::size_t aantal, void* doel)
{
    auto* buffer = static_cast<std::string*>(doel);
    const std::size_t n = grootte * aantal;
    if (buffer->size() + n > kMaxGrootte)
        return 0;  // stops the transfer
    buffer->append(data, n);
    return n;
}

int Fout(const std::string& tekst)
{
    std::fprintf(stderr, "QtuRssReader: %s\n", tekst.c_str());
    return 1;
}

// Why a download failed, in words a user understands.
std::string Reden(CURLcode rc)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "de server is niet gevonden (is er een netwerkverbinding?)";
    case CURLE_COULDNT_CONNECT:
        return "er is geen verbinding met de server te maken";
    case CURLE_OPERATION_TIMEDOUT:
        return "de server antwoordde niet binnen de tijd";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return "de beveiligde verbinding met de server is mislukt (certificaat niet te controleren)";
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR:
        return "het nieuwsbestand is te groot";
    case CURLE_UNSUPPORTED_PROTOCOL:  // also an answer that is no HTTP at all (HTTP/0.9)
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_BAD_CONTENT_ENCODING:
        return "het antwoord van de server kan niet worden gelezen (het is geen antwoord van een webserver)";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return "de verbinding met de server werd onderbroken";
    case CURLE_URL_MALFORMAT:
        return "het adres van de nieuwsdienst is niet juist";
    default:
        return "de verbinding met de server is mislukt (foutcode " + std::to_string(static_cast<int>(rc)) + ")";
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fout("gebruik: QtuRssReader <https-adres>");
    const std::string url = argv[1];
    if (url.rfind("https://", 0) != 0)
        return Fout("alleen https-adressen worden opgehaald");
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Fout("curl kon niet starten");
    CURL* c = curl_easy_init();
    if (!c)
        return Fout("curl kon niet starten");
    std::string body;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const char* ca = std::getenv("HALVORIN_CA_FILE"); ca && *ca)
        curl_easy_setopt(c, CURLOPT_CAINFO, ca);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kVerbindTijd);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kTotaleTijd);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxGrootte));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Schrijf);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(c);
    curl_global_cleanup();
    if (rc != CURLE_OK)
        return Fout(Reden(rc));
    if (status < 200 || status > 299)
        return Fout("de server antwoordde met status " + std::to_string(status));
    if (std::fwrite(body.data(), 1, body.size(), stdout) != body.size() || std::fflush(stdout) != 0)
        return Fout("schrijven naar de standaarduitvoer mislukt");
    return 0;
}

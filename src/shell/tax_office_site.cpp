/*
 * Finds one link on a web page and passes it to an installed opener. Open calls HaalLink, which
 * fetches the home page with HaalPagina and gives the body and the final address to LinkUitPagina.
 * That final address matters, since after a redirect a relative link must be resolved against the
 * page that really came. Failure travels back as an empty string, and no state is kept between
 * calls.
 */
#include "shell/tax_office_site.h"

#include "foundation/user_interaction.h"

#include <QUrl>

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

namespace halvorin {

namespace {

constexpr std::size_t kMaxBody = 2 * 1024 * 1024;
constexpr int kMaxOmleidingen = 5;
const char* const kMarker = "Informatie voor softwaregebruikers";

// Curl takes a return value other than the number of bytes offered as a failure and ends with
// CURLE_WRITE_ERROR. The body is filled to exactly kMaxBody first, because HaalPagina knows a
// cut-off page by that size.
std::size_t Schrijf(char* data, std::size_t grootte, std::size_t aantal, void* doel)
{
    auto* body = static_cast<std::string*>(doel);
    const std::size_t n = grootte * aantal;
    if (body->size() + n > kMaxBody) {
        body->append(data, kMaxBody - body->size());
        return 0; // stops the transfer: the page is cut off
    }
    body->append(data, n);
    return n;
}

bool ZelfdeHost(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

} // namespace

std::string BelDienstThuisPagina()
{
    if (const char* url = std::getenv("HALVORIN_BELDIENST_URL"); url && *url)
        return url;
    return "https://www.belastingdienst.nl/";
}

bool HaalPagina(const std::string& url, std::string& body, std::string& eindUrl)
{
    body.clear();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return false;
    QUrl huidig(QString::fromStdString(url));
    const QUrl start = huidig;
    // Step 0 is the first request, so five redirects are followed with six requests; a sixth
    // redirect ends the loop and gives false.
    for (int stap = 0; stap <= kMaxOmleidingen; ++stap) {
        body.clear();
        const std::string adres = huidig.toString(QUrl::FullyEncoded).toStdString();
        curl_easy_setopt(curl.get(), CURLOPT_URL, adres.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Schrijf);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
        const CURLcode code = curl_easy_perform(curl.get());
        if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && body.size() == kMaxBody))
            return false;
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        // Curl reports the redirect target only because it does not follow redirects itself, which
        // lets each hop be checked first. The text belongs to the curl handle and is copied into a
        // QUrl before the next request.
        if (status >= 300 && status < 400) {
            char* locatie = nullptr;
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &locatie);
            if (!locatie)
                return false;
            const QUrl volgende = huidig.resolved(QUrl(QString::fromUtf8(locatie)));
            // A redirect to another host is not followed.
            if (!ZelfdeHost(volgende, start))
                return false;
            huidig = volgende;
            continue;
        }
        if (status < 200 || status >= 300)
            return false;
        eindUrl = huidig.toString(QUrl::FullyEncoded).toStdString();
        return true;
    }
    return false;
}

std::string LinkUitPagina(const std::string& pagina, const std::string& paginaUrl, const std::string& thuisPagina)
{
    std::size_t begin = 0;
    std::string regel;
    while (begin <= pagina.size()) {
        std::size_t einde = pagina.find('\n', begin);
        if (einde == std::string::npos)
            einde = pagina.size();
        if (pagina.substr(begin, einde - begin).find(kMarker) != std::string::npos) {
            regel = pagina.substr(begin, einde - begin);
            break;
        }
        begin = einde + 1;
    }
    if (regel.empty())
        return {};
    const std::size_t href = regel.find("href=\"");
    const std::size_t slot = regel.find(std::string("\">") + kMarker);
    // The 6 is the length of href=". In <a href="/x">Informatie voor softwaregebruikers the href
    // is at 3 and the slot at 11, so the link starts at 9 and is 2 long: "/x".
    if (href == std::string::npos || slot == std::string::npos || slot < href + 6)
        return {};
    const std::string link = regel.substr(href + 6, slot - href - 6);
    const QUrl doel = QUrl(QString::fromStdString(paginaUrl)).resolved(QUrl(QString::fromStdString(link)));
    if (!doel.isValid() || !ZelfdeHost(doel, QUrl(QString::fromStdString(thuisPagina))))
        return {};
    return doel.toString(QUrl::FullyEncoded).toStdString();
}

std::string TBelDinstSite::HaalLink()
{
    const std::string thuis = BelDienstThuisPagina();
    std::string body, eindUrl;
    if (!HaalPagina(thuis, body, eindUrl)) {
        MessageDialog("Geen internet verbinding voor Informatie voor softwaregebruikers", mtInformation, Knop(mbOK),
                      0);
        return {};
    }
    if (body.empty())
        return {};
    return LinkUitPagina(body, eindUrl, thuis);
}

bool TBelDinstSite::Open()
{
    // The page is fetched before the opener is looked at, so the message about a failed connection
    // appears even when no opener is installed.
    const std::string link = HaalLink();
    if (link.empty() || !Opener)
        return false;
    return Opener(link);
}

} // namespace halvorin

#pragma once

// The link to the tax authority's information page for software users: the home page is fetched, the
// page's line with "Informatie voor softwaregebruikers" gives the link, and the link is opened. The link is
// resolved against the page's address and opened only when its scheme and host are those of the home page.

#include <functional>
#include <string>

namespace halvorin {

// The home page: a program constant; tests name their own server in HALVORIN_BELDIENST_URL.
std::string BelDienstThuisPagina();

// Fetches a page over HTTP(S): certificate checks on, redirects followed only on the same host, 10 s in all,
// the body cut off at 2 MB. False when no page came (not a 2xx answer, no connection).
bool HaalPagina(const std::string& url, std::string& body, std::string& eindUrl);

class TBelDinstSite {
public:
    // The link, or empty: "Geen internet verbinding voor Informatie voor softwaregebruikers" when the page
    // could not be fetched.
    std::string HaalLink();
    // Opens the link through the opener; false when there is none.
    bool Open();

    // Opens a web address (the desktop's opener); installed by the screens, tests record.
    std::function<bool(const std::string& url)> Opener;
};

// The link of a page (the part after the first href=" up to the quote before
// ">Informatie voor softwaregebruikers") resolved against the page's address; empty when a marker is
// missing or the link leaves the home page's scheme and host.
std::string LinkUitPagina(const std::string& pagina, const std::string& paginaUrl, const std::string& thuisPagina);

} // namespace halvorin

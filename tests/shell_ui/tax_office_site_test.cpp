// The link to the information page for software users, fetched from a small server on 127.0.0.1.

#include "../online/test_web_server.h"

#include "foundation/user_interaction.h"
#include "shell/tax_office_site.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace halvorin {
namespace {

// Checks which link a home page yields and when it is opened. The first test serves each page from
// a local server, passes its address in an environment variable and catches the URL in the site's
// Opener. A recorder for messages stays installed during both halves of that test. The second test
// hands page text straight to LinkUitPagina, with no server.
struct Geval {
    const char* naam;
    std::string pagina;       // what the home page serves ("" = no server)
    std::string verwacht;     // the opened link after the server's base URL ("-" = nothing opened)
};

TEST(BelDinstSite, FindsResolvesAndOpensOnlyLinksOfTheHomePage)
{
    RecordingUserInteraction ui;
    UserInteraction* vorige = InstallUserInteraction(&ui);
    const std::string regel = "Informatie voor softwaregebruikers";
    const Geval gevallen[] = {
        {"relatief", "<p>kop</p>\n<li><a href=\"/software/info\">" + regel + "</a></li>\n", "/software/info"},
        {"absoluut zelfde host", "<a href=\"@/abs/pagina\">" + regel + "</a>\n", "/abs/pagina"},
        {"andere host", "<a href=\"https://elders.example/x\">" + regel + "</a>\n", "-"},
        {"zonder href", "<a class=\"x\">" + regel + "</a>\n", "-"},
    };
    for (const Geval& g : gevallen) {
        testing::TestWebServer server;
        const std::string basis = server.BaseUrl();
        std::string pagina = g.pagina;
        // The base address is known only once the server exists, so the table writes it as '@':
        // "@/abs/pagina" becomes the base followed by "/abs/pagina". Only the first '@' is
        // replaced.
        if (const auto at = pagina.find('@'); at != std::string::npos)
            pagina.replace(at, 1, basis);
        server.ZetBehandelaar([pagina](const testing::HttpVerzoek&) {
            testing::HttpAntwoord a;
            a.body = pagina;
            return a;
        });
        // Each case has its own server, so the value left by the previous case must be
        // overwritten, hence the 1.
        setenv("HALVORIN_BELDIENST_URL", (basis + "/").c_str(), 1);
        std::string geopend = "-";
        TBelDinstSite site;
        site.Opener = [&](const std::string& url) {
            // Cutting off the base makes the result independent of the server's address; a URL on
            // another host stays whole and so shows up in a failure.
            geopend = url.substr(0, basis.size()) == basis ? url.substr(basis.size()) : url;
            return true;
        };
        EXPECT_EQ(site.Open(), std::string(g.verwacht) != "-") << g.naam;
        EXPECT_EQ(geopend, g.verwacht) << g.naam;
    }
    // A refused link makes Open return false without a message.
    EXPECT_TRUE(ui.Meldingen().empty());

    // No server on the address: the message, nothing opened.
    std::string adres;
    {
        // The inner block ends the server's life, while its address lives on in adres.
        testing::TestWebServer server;
        adres = server.BaseUrl() + "/";
    }
    setenv("HALVORIN_BELDIENST_URL", adres.c_str(), 1);
    TBelDinstSite site;
    bool geopend = false;
    site.Opener = [&](const std::string&) { return geopend = true; };
    EXPECT_FALSE(site.Open());
    EXPECT_FALSE(geopend);
    // Stops here on an empty list, because the next check reads element 0.
    ASSERT_EQ(ui.Meldingen().size(), 1u);
    EXPECT_EQ(ui.Meldingen()[0].tekst, "Geen internet verbinding voor Informatie voor softwaregebruikers");
    unsetenv("HALVORIN_BELDIENST_URL");
    // The recorder is a local, so the previous handler must be back before it goes out of scope.
    InstallUserInteraction(vorige);
}

TEST(BelDinstSite, LinkRulesOfThePage)
{
    const std::string thuis = "https://www.voorbeeld.nl/";
    const std::string m = "Informatie voor softwaregebruikers";
    // A leading slash replaces the whole path, so "/start/" disappears; "sub" below is added after
    // it.
    EXPECT_EQ(LinkUitPagina("x\n<a href=\"/a/b\">" + m + "</a>", "https://www.voorbeeld.nl/start/", thuis),
              "https://www.voorbeeld.nl/a/b");
    EXPECT_EQ(LinkUitPagina("<a href=\"sub\">" + m, "https://www.voorbeeld.nl/start/", thuis),
              "https://www.voorbeeld.nl/start/sub");
    EXPECT_EQ(LinkUitPagina("<a href=\"http://www.voorbeeld.nl/a\">" + m, thuis, thuis), "") << "another scheme";
    // A single space between the tag and the marker is enough to refuse the link.
    EXPECT_EQ(LinkUitPagina("<a href=\"/a\"> " + m, thuis, thuis), "") << "no quote before the marker";
    EXPECT_EQ(LinkUitPagina("geen regel", thuis, thuis), "");
}

} // namespace
} // namespace halvorin

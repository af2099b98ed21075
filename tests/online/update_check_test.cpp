/*
 * Checks the addresses of the update pages, the choice of website and the filling in of
 * placeholders, all as plain text without a connection.
 */
#include "foundation/version_texts.h"
#include "online/update_check.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

TEST(UpdateCheck, AddressesOfTheSite)
{
    const std::string site = "https://www.example.invalid";
    // The product code "A7" goes before the number 7, which is used only when the code is empty.
    // Module 0 leaves ModuleID out.
    EXPECT_EQ(site + "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=A7&Versie=22.3.1",
              UpdateCheckAdres(site, 7, "A7", VersieNormaliseren("22.3.1.5"), 0));
    EXPECT_EQ(site + "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=7&Versie=22.3&ModuleID=4",
              UpdateCheckAdres(site, 7, "", "22.3", 4));
    EXPECT_EQ(site + "/Default.asp?pagetype=service&doc=/service/EmailAlert.asp&ProdID=7", EmailAlertAdres(site, 7));
    EXPECT_EQ(site, KiesWebsite("   ", site));
    EXPECT_EQ(site, KiesWebsite("", site));
    EXPECT_EQ("https://ander.invalid", KiesWebsite("https://ander.invalid", site));
}

TEST(UpdateCheck, Placeholders)
{
    EXPECT_EQ("nieuws over Kelvra VPB tot 31-12-2022.", VulUpdatePlaatshouders("nieuws over ~01 tot 31-12-~02.", "Kelvra VPB"));
    // An unknown placeholder disappears with its two digits, and so does one cut off at the end.
    EXPECT_EQ("a b", VulUpdatePlaatshouders("a~03 b", "x"));
    EXPECT_EQ("leeg  eind", VulUpdatePlaatshouders("leeg ~01 eind", ""));
    EXPECT_EQ("staart", VulUpdatePlaatshouders("staart~0", "x"));  // cut short at the end
}

} // namespace
} // namespace halvorin::testing

#pragma once

// The addresses of the product site's update check and e-mail alert service, and the placeholders of the
// texts that explain them. Nothing is sent by the program: each address opens in the user's browser.

#include <string>
#include <string_view>

namespace halvorin {

// "~01" becomes the product name, "~02" the year "2022", any other "~" with the two characters after it
// nothing.
std::string VulUpdatePlaatshouders(std::string_view tekst, std::string_view productNaam);

// The site's update page: product key (the text key when there is one, else the number), version, and the
// module only when its id is above 0. Values are inserted as they stand.
std::string UpdateCheckAdres(const std::string& website, int prodID, const std::string& prodIDStr,
                             const std::string& versie, int moduleID);
// The site's sign-up page of the e-mail alert service.
std::string EmailAlertAdres(const std::string& website, int prodID);

// The two explaining texts as RTF, before their placeholders are filled: the e-mail alert service (naming
// the product site's host) and the update check.
std::string EmailAlertRtf(const std::string& siteHost);
std::string UpdateRtf();

// The site address to use: a blank value keeps the product site (standaard).
std::string KiesWebsite(std::string_view waarde, const std::string& standaard);

} // namespace halvorin

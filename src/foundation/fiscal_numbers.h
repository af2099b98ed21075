#pragma once

// Fiscal numbers (nine digits, shown as "9999 99 999"), assessment numbers (a fiscal number, a tax letter
// and further digits, shown with dots) and the eleven-test check digit.

#include <string>

namespace halvorin {

// "1234567" gives "0012 34 567"; an empty text gives eleven spaces.
std::string FiscaalNummerOpmaak(const std::string& tekst);
// Only the digits, padded on the left with "0" to at least nine; empty when there are none.
std::string FiscaalNummerNegenCijfers(const std::string& tekst);
// FiscaalNummerNegenCijfers of the leading run of spaces, dots and digits.
std::string FiscaalNummerUitTekst(const std::string& tekst);
// "123456789H0112" gives "1234.56.789.H.01.12"; every screen, list and printout shows a number through it. A
// blank text gives an empty one.
std::string AanslagnummerOpmaak(const std::string& tekst);
// An assessment number as it is stored: upper case, letters and digits, with one dot where the number's groups
// were separated (between two groups only), so that the number keeps the groups its assessment shows. The dots
// of the fiscal number and after the tax letter are dropped, and so are groups that AanslagnummerOpmaak gives
// without them: a number typed as a screen shows it is stored as typed without dots, and shows the same.
std::string AanslagnummerOpgeslagen(const std::string& tekst);
// Nine digits, "-", the number with at least two digits, "-", the suffix.
std::string FiscaalNummerKenmerk(const std::string& fiscaalNummer, int nummer, const std::string& suffix);
// The first eight digits followed by their eleven-test check digit; empty when there is none.
std::string MetElfproefCijfer(const std::string& tekst);

} // namespace halvorin

#pragma once

// Escaping texts for web addresses, mail links and XML, and reading hexadecimal digits back.

#include <string>
#include <string_view>

namespace halvorin {

// Query values for the online service: the text is converted to UTF-8 and every byte other than the
// unreserved characters (A-Z a-z 0-9 - . _ ~) is written as "%" and two upper-case hex digits.
std::string UrlEncodeChar(char c);
std::string UrlEncode(std::string_view text);
// Only line feed, carriage return and the characters space to "~" are kept; of those, every character in
// set (a text listing them) is written as "%" and two upper-case hex digits.
std::string PercentEncode(std::string_view text, std::string_view set);
// PercentEncode of every printable character that is not a letter or digit, and of CR and LF.
std::string UrlEncodeLeestekens(std::string_view text);
// The five characters " & ' < > as XML entities; everything else unchanged.
std::string XmlEscapeTekst(std::string_view text);
// The value of a hexadecimal digit of either case, or -1.
int HexCijfer(char c);

} // namespace halvorin

#pragma once

#include <string>

namespace halvorin {

// The base name of a send file: fiscal number + "V-21-" + the sequence number padded to two digits, or
// "V-L21-" for a long book year (return period 41).
std::string MaakVerzendBestandsnaam(const std::string& fiNummer, int volgnummer, int aangiftePeriode = 40);

} // namespace halvorin

/*
 * Builds a send file's base name, padding the sequence number as text: 7 becomes 07, while 123
 * stays whole.
 */
#include "shell/send_file_names.h"

namespace halvorin {

std::string MaakVerzendBestandsnaam(const std::string& fiNummer, int volgnummer, int aangiftePeriode)
{
    std::string nn = std::to_string(volgnummer);
    if (nn.size() < 2)
        nn.insert(0, 2 - nn.size(), '0');
    return fiNummer + "V" + "-" + (aangiftePeriode == 41 ? "L" : "") + "21" + "-" + nn;
}

} // namespace halvorin

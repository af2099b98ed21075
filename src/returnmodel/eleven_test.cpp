#include "returnmodel/eleven_test.h"

#include <cstdint>
#include <string>

namespace halvorin {

bool ElfProef(std::string_view tekst, int modus)
{
    std::string cijfers;
    for (char c : tekst.substr(0, 40)) {
        if (c >= '0' && c <= '9') cijfers += c;
    }
    if (cijfers.empty()) return false;
    if (cijfers.size() == 8) cijfers = "0" + cijfers;
    if (cijfers.size() == 7) cijfers = "00" + cijfers;
    if (cijfers.size() != 9) return false;
    const std::int64_t waarde = std::stoll(cijfers);
    if (waarde < 1000000) return false;
    if (modus == 1 && (waarde < 10000000 || waarde > 799999999)) return false;
    if (modus == 4 && !(waarde >= 800000000 || (waarde >= 1000000 && waarde <= 9999999))) return false;
    int som = 0;
    for (int i = 0; i < 8; ++i) som += (9 - i) * (cijfers[i] - '0');
    return som % 11 == cijfers[8] - '0';
}

} // namespace halvorin

// links: online
// The link-file reader of the reference works on any bytes: it answers true or false, keeps its topics
// consistent with their almanac, and no exception escapes.

#include "online/almanac.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    TQrkInfo info;
    std::string fout;
    const bool gelezen = LeesQrk(std::string_view(reinterpret_cast<const char*>(data), size), info, fout);
    if (!gelezen && !info.OnderwerpLijst.empty())
        std::abort();
    for (const auto& onderwerp : info.OnderwerpLijst)
        if (onderwerp->Info != &info)
            std::abort();
    return 0;
}

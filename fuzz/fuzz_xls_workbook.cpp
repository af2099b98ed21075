// links: platform_xls foundation
// The .xls reader on any bytes: its first pass over the compound document and the records, and the reading
// of the cells from what passes it. Nothing may crash, a refusal always gives a reason, and what the file
// claims never costs more memory than the reader's budget allows (run with -rss_limit_mb and
// -malloc_limit_mb).

#include "platform/xls/xls_workbook.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    static const std::string naam = [] {
        char sjabloon[] = "/tmp/fuzz_xls_XXXXXX";
        const std::string map = mkdtemp(sjabloon);
        setenv("TMPDIR", map.c_str(), 1);
        return map + "/werkmap.xls";
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string stroom, reden;
    if (!xls::LeesWerkmapStroom(bytes, stroom, reden) && reden.empty())
        std::abort();
    std::ofstream(naam, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    xls::TXlsWerkmap werkmap;
    std::string fout;
    const bool gelezen = xls::LeesWerkmap(naam, werkmap, fout);
    if (gelezen != fout.empty() || (!gelezen && !werkmap.Bladen.empty()))
        std::abort();
    if (gelezen && werkmap.Bladen.empty())
        std::abort();
    return 0;
}

// links: platform_rtf
// The RTF reader on any bytes: a document that reads must write and read back to the same model; a
// refusal must carry a reason and leave no model.

#include "platform/rtf/rtf_model_writer.h"
#include "platform/rtf/rtf_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin::rtf;
    const std::string_view inhoud(reinterpret_cast<const char*>(data), size);
    RtfDocument doc;
    std::string fout;
    if (!LeesRtf(inhoud, doc, fout)) {
        if (fout.empty() || !doc.tekst.empty()) std::abort();
        return 0;
    }
    // The first write normalises (a font table read after text that uses it, for one); from then on the
    // model must stay the same.
    RtfDocument terug, nogmaals;
    if (!LeesRtf(SchrijfRtf(doc), terug, fout) || !LeesRtf(SchrijfRtf(terug), nogmaals, fout) ||
        !(terug == nogmaals))
        std::abort();
    return 0;
}

// links: returnmodel profit foundation
//
// Feeds arbitrary bytes to the return document reader of the program: signature, version and header, then the
// whole body (every value group, the detail lists, the raw record tables, the profit statement's
// section and the notes text) read by the main window's section reader. A damaged document must be refused
// with the reader's error, the system's message or a false result: never a crash, a read past the end or a
// hang.
//
// The version of a fuzzed document decides which groups it holds, so the input's first bytes after the
// signature pick it; the year check would refuse every version outside 2022, so a stream of the document's own
// year reads it (as a stream of last year's edition would).

#include "profit/winst_data.h"
#include "returnmodel/main_window_sections.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace halvorin {
namespace {

class TFuzzStream final : public TXQ_IOStream {
public:
    TFuzzStream(std::int32_t versie, TSectieLezer lezer) : TXQ_IOStream("V22", "A", std::move(lezer), {})
    {
        SetProgramVersion(versie);
    }
};

// The version as the document holds it: tag 2, 3 or 4 right after the signature (06 05 "VaZad").
std::int32_t DocumentVersie(const std::uint8_t* data, std::size_t size)
{
    if (size < 8) return kProgrammaVersie;
    const std::uint8_t tag = data[7];
    if (tag == 4 && size >= 12) {
        std::int32_t versie;
        std::memcpy(&versie, data + 8, 4);
        return versie;
    }
    return kProgrammaVersie;
}

} // namespace
} // namespace halvorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    static THlvWinstData* winst = new THlvWinstData();
    static std::vector<std::string> notities;
    MaakAangifte();
    std::int32_t versie = DocumentVersie(data, size);
    // Versions up to this edition read in the year of the document; later ones meet the program's version.
    if (versie < 1 || versie > kProgrammaVersie) versie = kProgrammaVersie;
    TFuzzStream document(versie, MaakSectieLezer(*winst, notities, Aangifte()));
    document.Write(data, size);
    try {
        document.ReadDocument();
    } catch (const EHlvFouten&) {
        // The reader's error for a damaged document, or the system's message for a refused version.
    }
    return 0;
}

// links: filing
// The EDIFACT reader on any bytes: segments are read until the end or a reader error, with the header and
// trailer handlers; nothing may crash and no other exception may escape.

#include "filing/edifact_reader.h"
#include "silent_interaction.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    static const std::string naam = [] {
        char sjabloon[] = "/tmp/fuzz_edifact_XXXXXX";
        const std::string map = mkdtemp(sjabloon);
        setenv("HOME", (map + "/home").c_str(), 1);
        InstalleerStilleInteractie();
        return map + "/bestand.edi";
    }();
    std::ofstream(naam, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        TEDIfile edi(naam);
        int segmenten = 0;
        while (!edi.Eof()) {
            edi.LeesSegment();
            const bool eindeZonderSegment = edi.Eof() && edi.Segment().TagIndex == 0;
            if (!eindeZonderSegment && ++segmenten > edi.SegmentMaximum())
                std::abort();
            const std::string tag = TEDIfile::TagTekst(edi.Segment().TagIndex);
            if (tag == "UNB")
                edi.VerwerkUNB();
            else if (tag == "UNH")
                edi.VerwerkUNH();
            else if (tag == "UNT")
                edi.VerwerkUNT();
            else if (tag == "UNZ")
                edi.VerwerkUNZ();
            (void)edi.ViewerRegel();
        }
    } catch (const EEDIfout&) {
    }
    return 0;
}

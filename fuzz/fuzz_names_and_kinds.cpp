// links: foundation
// Feeds arbitrary bytes to the document kind test and to the name, address, fiscal-number and scrambler
// routines. None may crash or read outside its text; a check digit that is given is the eleven test's;
// scrambling with a valid key always unscrambles to the text; the kind of a stream is one of the codes.

#include "foundation/document_kinds.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/login_scrambler.h"
#include "foundation/memory_stream.h"
#include "foundation/names_addresses.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace halvorin;

namespace {

void Controleer(bool voorwaarde)
{
    if (!voorwaarde)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string tekst(reinterpret_cast<const char*>(data), size);

    const int soort = GetDocType(tekst);
    Controleer(soort >= dtXML && soort <= dtBinair);
    TMemoryStream stream;
    stream.Write(tekst.data(), tekst.size());
    const int streamSoort = GetStreamDocType(stream);
    Controleer(streamSoort >= dtXML && streamSoort <= dtBinair);
    Controleer(stream.Position() == stream.Size());

    std::string v, t, a;
    SplitsNaam(tekst, v, t, a, 10);
    Controleer(v.size() <= 10 && t.size() <= 10);
    std::string s, h, toev, vier;
    SplitsAdresregel(tekst, s, 24, h, 5, toev, 4, vier, 1);
    Controleer(s.size() <= 24 && h.size() <= 5 && toev.size() <= 4 && vier.empty());
    std::string melding;
    ControleerAdresVelden(tekst, tekst, "", tekst, tekst, "NLD", melding);
    PostcodeOpmaak(tekst);

    AanslagnummerOpmaak(tekst);
    FiscaalNummerUitTekst(tekst);
    Controleer(FiscaalNummerOpmaak(tekst).size() <= 15);
    const std::string elf = MetElfproefCijfer(tekst);
    if (!elf.empty()) {
        Controleer(elf.size() == 9);
        int som = 0;
        for (int i = 0; i < 8; ++i)
            som += (elf[i] - '0') * (9 - i);
        Controleer(som % 11 == elf[8] - '0');
    }

    const std::string key = VerhaspelAlfabet.substr(7, 32);
    Ontwar(tekst, key);
    Controleer(Ontwar(Verhaspel(tekst, key), key) == tekst);
    return 0;
}

// links: foundation
// The ini reader on any bytes: reading every section and key, and a write that must read back.

#include "foundation/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    const std::string_view inhoud(reinterpret_cast<const char*>(data), size);
    IniTekst ini(inhoud);
    for (const auto& sectie : ini.Secties()) {
        for (const auto& sleutel : ini.Sleutels(sectie)) {
            const auto waarde = ini.Waarde(sectie, sleutel);
            if (!waarde || waarde->size() > kMaxIniWaardeLengte)
                std::abort();
        }
    }
    double getal = 0;
    IniTekstNaarFloat(inhoud.substr(0, 64), getal);
    IniTekstNaarDatumTijd(inhoud.substr(0, 64), getal);
    ini.Zet("Algemeen", "Sleutel", inhoud.substr(0, 100));
    const IniTekst terug(ini.Tekst());
    if (!terug.Waarde("Algemeen", "Sleutel"))
        std::abort();
    return 0;
}

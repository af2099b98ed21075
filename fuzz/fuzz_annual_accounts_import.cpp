// links: screens
// The annual-accounts import of text and XML files on any bytes: the file is read as XML when it starts with
// "<" or a byte-order mark, else as text, into a few buckets. Nothing may crash or raise, and the list of
// errors stays capped.

#include "screens/annual_accounts_text_import.h"
#include "silent_interaction.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    static const std::string map = [] {
        char sjabloon[] = "/tmp/fuzz_jaarstuk_XXXXXX";
        const std::string m = mkdtemp(sjabloon);
        setenv("HOME", (m + "/home").c_str(), 1);
        InstalleerStilleInteractie();
        return m;
    }();
    const bool xml = size > 0 && (data[0] == '<' || data[0] == 0xEF || data[0] == 0xFE || data[0] == 0xFF);
    const std::string naam = map + (xml ? "/import.XML" : "/import.txt");
    std::ofstream(naam, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    TJaarstukImport import;
    for (const char* code : {"3a", "3b", "12", "xxx"})
        import.VoegRubriekToe(code, nullptr, std::string("Rubriek ") + code);
    import.SorteerOpCode();
    import.LeesBestand(naam);
    if (import.Fouten.size() > 1001)
        std::abort();
    (void)import.Weergave(true);
    import.Reset();
    return 0;
}

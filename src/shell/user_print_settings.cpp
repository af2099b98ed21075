/*
 * Passes reads and writes straight to an ini object held by reference, which must outlive the
 * store; nothing here saves that ini.
 */
#include "shell/user_print_settings.h"

#include "foundation/ini_file.h"

namespace halvorin {

bool TIniGebruikersInstellingen::HeeftSectie(const std::string& sectie)
{
    return ini_.SectionExists(sectie);
}

std::optional<std::string> TIniGebruikersInstellingen::Lees(const std::string& sectie, const std::string& sleutel)
{
    // Keeps a key stored with an empty value ("") apart from a missing one (nullopt).
    if (!ini_.ValueExists(sectie, sleutel))
        return std::nullopt;
    return ini_.ReadString(sectie, sleutel, "");
}

void TIniGebruikersInstellingen::Schrijf(const std::string& sectie,
                                         const std::vector<std::pair<std::string, std::string>>& waarden)
{
    for (const auto& [sleutel, waarde] : waarden)
        ini_.WriteString(sectie, sleutel, waarde);
}

} // namespace halvorin

/*
 * Offers the media table, minus the excluded letters, as texts to pick from and turns the picked
 * text back into its letter.
 */
#include "database/filing_medium_choice.h"

#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"

#include <vector>

namespace halvorin {

void KiesVerzendMedium(const std::string& letter, const std::string& uitgesloten, std::string& gekozen)
{
    // Set before the dialog, so a cancelled choice leaves the given letter.
    gekozen = letter.substr(0, 1);
    const auto& media = VerzendMediumTabel();
    std::vector<std::string> teksten;
    int positie = 0;
    for (std::size_t i = 1; i < media.size() && i <= 11; ++i) {
        if (uitgesloten.find(media[i].Letter) != std::string::npos)
            continue;
        // The position counts offered texts, not table entries: with entry 1 excluded, entry 2 is
        // position 0.
        if (!letter.empty() && media[i].Letter == letter[0])
            positie = static_cast<int>(teksten.size());
        teksten.push_back(media[i].Tekst);
    }
    std::string tekst;
    if (MaakKeuze(std::nullopt, "Wijze van verzenden", teksten, false, positie, tekst) < 0)
        return;
    for (std::size_t i = 1; i < media.size(); ++i)
        if (GelijkZonderHoofdletters(media[i].Tekst, tekst)) {
            gekozen = std::string(1, media[i].Letter);
            return;
        }
}

} // namespace halvorin

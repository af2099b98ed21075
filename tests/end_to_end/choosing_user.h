#pragma once

// The test's user who answers the question of a return another program holds with a choice of his own.

#include "road_player.h"

#include <optional>
#include <string>
#include <vector>

namespace halvorin::testing {

// Answers the question of a held return with the choice set (1 "Bestand als Alleen-lezen openen", 2 "Bestand
// vrijgeven en openen") and records its text; every other message as TGebruiker answers it.
class TKiezendeGebruiker final : public TGebruiker {
public:
    int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                  const std::vector<std::string>& keuzes, bool verplicht, int standaard, std::string& gekozen) override
    {
        if (kop == "Wat wilt u doen" && keuzes.size() == 3 && keuzes[1] == "Bestand als Alleen-lezen openen") {
            vragen.push_back(melding.value_or(""));
            gekozen = keuzes[static_cast<std::size_t>(keuze)];
            return keuze;
        }
        return TGebruiker::MaakKeuze(melding, kop, keuzes, verplicht, standaard, gekozen);
    }

    int keuze = 1;
    std::vector<std::string> vragen;
};

} // namespace halvorin::testing

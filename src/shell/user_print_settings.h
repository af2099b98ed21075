#pragma once

// The print settings' per-user store of the database edition: section "Printer" of the user's settings, the
// memory ini whose text the database main window keeps in the user's program row.

#include "reports/print_settings.h"

namespace halvorin {

class TIniFile;

class TIniGebruikersInstellingen : public GebruikersInstellingen {
public:
    explicit TIniGebruikersInstellingen(TIniFile& ini) : ini_(ini) {}

    bool HeeftSectie(const std::string& sectie) override;
    std::optional<std::string> Lees(const std::string& sectie, const std::string& sleutel) override;
    // Sets the keys; the other keys of the section stay, as in printer.prs.
    void Schrijf(const std::string& sectie, const std::vector<std::pair<std::string, std::string>>& waarden) override;

private:
    TIniFile& ini_;
};

} // namespace halvorin

#pragma once

// What the printouts take from the rest of the program through slots: the profit component of the main
// form. Kept apart from the printout classes so that the start-up code includes no report headers.

#include <functional>

namespace halvorin {

class THlvWinstData;

// The profit component that printouts read; none installed gives no profit rows.
using TAfdrukWinstDataBron = std::function<THlvWinstData*()>;
void ZetAfdrukWinstData(TAfdrukWinstDataBron bron);
THlvWinstData* AfdrukWinstData();
// Installed at start-up: the printouts read the program's one profit component (the main form's).
void InstalleerAfdrukken();

} // namespace halvorin

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// The client of the open return and its year table, for the letters' reads of the office database.
struct TBriefKlant {
    std::int32_t KlantID = 0;   // 0: no client (no database reads)
    std::string JaarTabel;      // HlvUitSchatVelden, or the extra year's table
};
using TBriefKlantBron = std::function<TBriefKlant()>;
void ZetBriefKlantBron(TBriefKlantBron bron);
// Today for the letters, "ddmmyyyy"; none installed is the system's date.
using TVandaagBron = std::function<std::string()>;
void ZetBriefVandaagBron(TVandaagBron bron);

// The notes of the return's pages, one call per note with its title and lines; the main form installs it.
using TNotitieBezoeker = std::function<void(const std::string& titel, const std::vector<std::string>& regels)>;
using TNotitiesBron = std::function<void(const TNotitieBezoeker& bezoeker)>;
void ZetAfdrukNotities(TNotitiesBron bron);

// Registers the letters (parts 17 to 20), the enclosure (4), the notes (27) and the simple lists (31 to 34)
// in the print dialog's table (called at start-up).
void InstalleerBrievenEnLijsten();

} // namespace halvorin

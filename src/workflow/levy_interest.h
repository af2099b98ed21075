#pragma once

// The levy-interest calculator: the interest on an assessment amount over a date range, split over the
// periods of a table of statutory rates, each counted in days of a 360-day year. The table is built into the
// program; the user may correct the last period and add periods in the spare slots, which the data file
// "Hefr2022" keeps. The day numbers serve the tax-interest calculator as well.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace halvorin {

inline constexpr int kHeffingsrentePerioden = 65;
inline constexpr int kHeffingsrenteIngebouwd = 61;  // periods 0-60; 61-64 are spare
inline constexpr std::size_t kHefr2022Grootte = 5980;

struct THeffingsrentePeriode {
    long double Rente = 0;  // percent
    std::string Aanvang;    // "ddmmyyyy"; empty = not in use
    std::string Einde;
    long double Dagen = 0;   // computed
    long double Bedrag = 0;  // computed
};

struct THeffingsrente {
    std::array<THeffingsrentePeriode, kHeffingsrentePerioden> Tabel;
    long double HefBedrag = 0;
    std::string HefVanDatum;
    std::string HefTotDatum;
    long double HefTotaal = 0;
};

// The calculator's values, shared by its dialog and printout.
THeffingsrente& Heffingsrente();

// Clears every value and fills the built-in periods.
void BouwHeffingsrenteTabel();
// The file's bytes of the table, and back. Reading takes from the file only what the user can change there (the
// end of period 60 and periods 61-64); the built-in periods 0-59 always come from the program. A file of
// another size is ignored.
std::string HeffingsrenteBestandInhoud();
bool LeesHeffingsrenteInhoud(std::string_view inhoud);
// The file "Hefr2022" in the texts folder; a file that cannot be opened or written is skipped silently.
bool LeesHeffingsrenteBestand(const std::filesystem::path& map);
bool SchrijfHeffingsrenteBestand(const std::filesystem::path& map);
void BerekenHeffingsrente();

// The part of the computation range that lies after the last period with a rate, where no interest can be
// computed: both dates "ddmmyyyy", empty when the table covers the whole range (or no range is given).
struct THeffingsrenteZonderTarief {
    std::string Van;
    std::string Tot;
};
THeffingsrenteZonderTarief HeffingsrenteZonderTarief();

// Day numbers on the 360-day year of a first day, a last day, and a last day that counts the end of February as
// day 30 when the interest runs on past it.
long RenteDagVan(std::string_view datum);
long RenteDagTot(std::string_view datum);
long RenteDagTotFebruari(std::string_view datum, std::string_view latereDatum);

} // namespace halvorin

#pragma once

// What the investments page and its row dialog show without drawing it: the numbered lines of the three list
// boxes and the row each line stands for, and the hints beside the fields of one investment row (minimum,
// book year, notification number, disinvestment year).

#include <string>
#include <vector>

namespace halvorin {

class TInvBaseRec;
struct TAangifteWaarden;

// The lines of a list box and, per line, the index of the row it opens. Rows without a description and
// without an investment amount or deduction are not listed and take no number; the last line has no
// description and opens the first empty row after the listed ones (an index at the list's end means that
// a new row is to be appended).
struct TInvesteringsRegels {
    std::vector<std::string> Teksten;
    std::vector<int> Rijen;
};
// rijen: the list's rows in order.
TInvesteringsRegels InvesteringsRegels(const std::vector<const TInvBaseRec*>& rijen);
// "  1. Omschr": the number right-aligned in three places with ". ", then the description.
std::string InvesteringsRegelTekst(int nummer, const std::string& omschrijving);

// The hints of a row of this year's investments.
struct TInvesteringHints {
    std::string Minimum;                // "Onder 450 geen aftrek", or empty when not shown
    bool InvestBuitenBoekjaar = false;  // "Valt niet in boekjaar" beside the date of investment
    bool IngebruikBuitenBoekjaar = false;
    bool GeenEnergieNa2002 = false;     // "Geen energie/milieu investeringsaftrek na 25 september 2002 "
    bool GeenFilmVoor2002 = false;      // "Geen filminvesteringsaftrek voor 15 juli 2002 "
    bool TeLaagVoorMiaEia = false;
    std::string Meldingsnummer;         // "Meldingsnummer invullen", "Foutief meldingsnummer" or empty
    bool BetaaldNodig = true;           // the paid amount applies only while no date of taking into use is given
};
TInvesteringHints InvesteringHints(const TInvBaseRec& rij, const TAangifteWaarden& a);

// Whether a date text lies outside the book year S[7]..S[8]; false for an empty or invalid date.
bool BuitenBoekjaar(const std::string& datum, const TAangifteWaarden& a);

// The co-operation of a row (1 to 9): its name, and its share as "12,50%" (empty below -100); both empty for
// any other number.
std::string OndernemingsNaam(const TAangifteWaarden& a, int nummer);
std::string OndernemingsAandeelTekst(const TAangifteWaarden& a, int nummer);

// The hints of a disinvestment row.
struct TDesinvesteringHints {
    bool JaarFormaat = false;        // "Jaar formaat (200x)"
    bool VolgnummerInvullen = false; // "Volgnummer invullen"
};
TDesinvesteringHints DesinvesteringHints(const TInvBaseRec& rij, bool leeg);

inline constexpr const char* kValtNietInBoekjaar = "Valt niet in boekjaar";
inline constexpr const char* kGeenEnergieNa2002 = "Geen energie/milieu investeringsaftrek na 25 september 2002 ";
inline constexpr const char* kGeenFilmVoor2002 = "Geen filminvesteringsaftrek voor 15 juli 2002 ";
inline constexpr const char* kTeLaagVoorMiaEia =
    "Investeringsbedrag i.h.a. te laag voor Milieu-/Energie-investeringsaftrek (F1-help)";
inline constexpr const char* kMeldingsnummerInvullen = "Meldingsnummer invullen";
inline constexpr const char* kFoutiefMeldingsnummer = "Foutief meldingsnummer";
inline constexpr const char* kJaarFormaat = "Jaar formaat (200x)";
inline constexpr const char* kVolgnummerInvullen = "Volgnummer invullen";
// The first year of investment for which a disinvestment is entered.
inline constexpr int kEersteDesinvesteringsjaar = 2017;

} // namespace halvorin

#pragma once

// The value kinds: every entry field, grid column and calculated label keeps its value as a short text whose
// meaning is fixed by a TvalType. These routines turn such texts into display texts, measure display widths,
// clean up and check typed input, and convert between the text form and the typed record TTypeRec that the
// screen bindings exchange with the return's variables. Numbers are shown with "," as decimal separator and
// "." between thousands. All texts are Windows-1252 byte strings.
//
// Canonical stored texts (what bindings and grids keep between edits):
//   val1KarStr, valJN    one lower-case character ("j"/"n")
//   valTekst, ...MetAcc  the trimmed text
//   valPeriode           ddmm-ddmm
//   valDatum / valDatumEE / valJaarStr   ddmmyy / ddmmyyyy / yyyy
//   number kinds         digits with an optional leading "-", for the extended kinds "," and the decimals

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

enum TvalType : std::uint8_t {
    val1KarStr = 0,   // one-character code
    valJN = 1,        // yes/no stored as "j"/"n"
    valTekst = 2,     // plain text, accents removed on display
    valPeriode = 3,   // period of two day-month dates
    valDatum = 4,     // date with two-digit year
    valDatumEE = 5,   // date with four-digit year
    valJaarStr = 6,   // year as text
    valJaarInt = 7,   // year as integer
    valPosInt = 8,    // integer, not negative
    valInt = 9,       // integer
    valPercReal_ = 10, // obsolete
    valPosReal_ = 11,  // obsolete
    valReal_ = 12,     // obsolete
    valPercExt = 13,  // percentage held as extended
    valPerc_ = 14,     // obsolete
    valPosExt = 15,   // amount held as extended, not negative
    valExt = 16,      // amount held as extended
    valPosInt64 = 17, // 64-bit integer, not negative
    valInt64 = 18,    // 64-bit integer
    valTekstMetAcc = 19, // text that keeps accented letters
};
constexpr int kAantalValTypes = 20;

enum TValutaDisp : std::uint8_t {
    vdGeen = 0,     // no currency sign
    vdNormaal = 1,  // the program-wide sign ValutaTeken
    vdSpeciaal = 2, // a sign given by the caller
};

// The program-wide currency sign: "e" until the main window sets the euro sign (byte 0x80) or a space.
extern std::string ValutaTeken;

// The default allowed characters of each kind (the obsolete kinds allow only the space).
extern const std::array<std::string, kAantalValTypes> ToegestaneTekens;
// The default display width of each kind.
extern const std::array<int, kAantalValTypes> StandaardBreedtes;

// The typed value record. Which field holds the value follows Soort: Tekst (at most 255 characters) for
// kinds 0-6 and 19, Geheel for 7-9, Bedrag for 13, 15, 16, Geheel64 for 17, 18; the obsolete kinds carry none.
struct TTypeRec {
    TvalType Soort = val1KarStr;
    std::string Tekst;
    std::int32_t Geheel = 0;
    long double Bedrag = 0;
    std::int64_t Geheel64 = 0;
};

// Kind groups.
bool IsGeheelSoort(TvalType soort);    // 7, 8, 9, 17, 18
bool IsDatumSoort(TvalType soort);     // 4, 5
bool IsExtendedSoort(TvalType soort);  // 13, 15, 16
bool IsGetalSoort(TvalType soort);     // 6 to 18

// Display width in characters: kinds 0, 1, 3, 5, 6, 7 always take their default; the others keep a
// non-zero width and take the default for 0.
int StandaardBreedte(int breedte, TvalType soort);
// The width that a display text of the kind needs, with thousands separators, decimals and currency sign.
int BreedteMetScheiding(TvalType soort, bool toonValuta, const std::string& valutaTeken, int breedte,
                        int decimalen);

// The display text of a stored text.
std::string FormatteerWaarde(const std::string& waarde, bool leegAlsNul, int decimalen, TvalType soort,
                             int breedte, bool toonValuta, const std::string& valutaTeken);
// The number part of FormatteerWaarde: every group of the whole part separated (GroupWholePart), decimals
// padded (never rounded: extra decimals are kept, and with no decimals the decimal part is cut off),
// right-aligned in width + 1 with the currency sign in front when it fits; a longer text is never cut.
std::string FormatteerGetal(const std::string& waarde, int decimalen, TvalType soort, int breedte,
                            bool toonValuta, const std::string& valutaTeken);
// "Ja", "Nee" or empty.
std::string JaNeeWeergave(const std::string& waarde);
// "dd/mm-dd/mm", the empty mask for an empty value, or the text as it is when it is not a valid period.
std::string PeriodeWeergave(const std::string& waarde);
// "dd/mm/yy" or "dd/mm/yyyy", the empty mask for an empty value, or the text as it is when it is not a date.
std::string DatumWeergave(const std::string& waarde, bool langJaar, TvalType soort);

// Reads a typed date (words are runs of digits) and makes it "dd/mm/yy" (valDatum) or "dd/mm/yyyy"; false
// and the text unchanged when it is not a valid date.
bool NormaliseerDatum(std::string& tekst, TvalType soort);
// Reads a typed period and makes it "dd/mm-dd/mm"; false and the text unchanged when it is not a valid
// period; omgekeerd is set when the start lies after the end.
bool NormaliseerPeriode(std::string& tekst, bool& omgekeerd);
// A 4-character year kept; a 2-character year with its century (EeuwVoorJaar); otherwise padded on the left
// with "0" to 4 characters and cut to the first 4.
std::string JaarVierCijfers(const std::string& tekst);
// "20" for a two-digit year starting with 0, 1 or 2; "19" otherwise.
std::string EeuwVoorJaar(char eersteCijfer);

// The 1-based position of the last character of the text that is not allowed (the kind's default set when
// the given set is empty); 0 when every character is allowed.
int LaatsteOngeldigTeken(const std::string& tekst, const std::string& toegestaan, TvalType soort);

// Whether the text is a number in the one reader's canonical form (value_reader.h): empty, or an optional "-",
// digits, and with decimalen > 0 a "," with one to decimalen digits.
bool IsCanoniekGetal(const std::string& tekst, int decimalen);

// Checks an entered value (the reader's canonical value, LeesWaarde; a date or period as typed): 0 valid; 2 invalid date (valDatum), 9 invalid date (valDatumEE), 3 invalid period,
// 6 reversed period, 5 not a number or a decimal in a whole number, 7 outside the 32-bit range, 4 negative
// where that is not allowed.
std::uint8_t ControleerInvoer(const std::string& tekst, TvalType soort);

// A text cleaned by a field's character set and cut to the field's width; it reads no number (a user's text
// becomes a number only in LeesWaarde). With weggelaten: the characters that the set left out of the text,
// each once in the order of their first place (what the width cuts off is not among them).
std::string NormaliseerInvoer(const std::string& tekst, const std::string& toegestaan, TvalType soort,
                              int breedte, int decimalen, std::string* weggelaten = nullptr);

// Text to record: a number as the reader's canonical value (LeesWaarde, IsCanoniekGetal) and nothing else, a
// lone "-" as empty. A number that is not canonical or does not convert gives 0 and is reported through FoutMelding as
// "Conversiefout in StringToType: " with the cleaned text.
void StringToType(const std::string& tekst, TvalType soort, int decimalen, TTypeRec& record);
// Record to text: numbers equal to 0 give an empty text.
std::string MaakTypeToStr(const TTypeRec& record, int decimalen);

// The stored forms of a period ("ddmm-ddmm") and of a date or year (digits only).
std::string PeriodeNaarOpslag(const std::string& tekst);
std::string DatumNaarOpslag(const std::string& tekst, TvalType soort);

// The value (the reader's canonical value, LeesWaarde) times the factor with the given decimals; empty stays
// empty; a text that is not such a value is returned unchanged.
std::string ValutaOmrekenen(const std::string& tekst, int decimalen, long double factor);
// Guilders per euro, and its extended-precision reciprocal.
constexpr long double kGuldensPerEuro = 2.20371L;
constexpr long double kEurosPerGulden = 0.45378021609013890212L;
std::string EuroNaarGulden(const std::string& tekst, int decimalen);
std::string GuldenNaarEuro(const std::string& tekst, int decimalen);

} // namespace halvorin

#pragma once

// Dates as the return data keeps them: digit texts "ddmmyyyy" (or "ddmmyy"), an empty text meaning no date.
// Besides them two numeric forms: the day number (days since 1 January 1600, which is 0) and the date value
// (a double: whole days since 30 December 1899, the fraction the time of day; 0 means no date).
//
// Two-digit years are resolved by a rule of each routine's own; they differ on purpose:
//   IsGeldigeDatumTekst      checks the date in 20yy
//   DatumTekstNaarDagnummer  00-19 -> 20yy, 20-99 -> 19yy
//   TekstNaarDatumTijd       20yy, or 19yy when 20yy lies beyond BelastingJaar + 4
//   DatumVoluit              00-79 -> 20yy, 80-99 -> 19yy

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

// Index 0 empty, 1..12 the months, 13 "januari" again.
extern const std::array<std::string, 14> MaandNamen;
// Index 0 is 0; February has 28 here.
extern const std::array<int, 13> MaandDagen;

// --- Date values: encoding and decoding (days since 30-12-1899) ---

// Throws ConversionError for a date outside 1-1-0001 .. 31-12-9999 or one that does not exist.
double CodeerDatum(int jaar, int maand, int dag);
// Throws ConversionError unless 0 <= hours < 24, minutes and seconds < 60, milliseconds < 1000.
double CodeerTijd(int uur, int minuut, int seconde, int milliseconde);
// The date part (the whole days, counted towards zero) of a date value.
void DecodeerDatum(double datum, int& jaar, int& maand, int& dag);
void DecodeerTijd(double datum, int& uur, int& minuut, int& seconde, int& milliseconde);
// 1 = Sunday .. 7 = Saturday.
int DagVanDeWeek(double datum);
// The current local date and time as a date value.
double Nu();
// The local date and time (this machine's time zone, summer time included) of a UTC date value; whole seconds.
double UtcNaarLokaal(double utc);

// --- Checks and conversions ---

bool IsSchrikkeljaar(int jaar);
bool IsGeldigeDatumTekst(std::string_view tekst);
// 0 when the text is not a valid date of 6 or 8 digits.
int32_t DatumTekstNaarDagnummer(std::string_view tekst);
std::string DagnummerNaarDatumTekst(int32_t dagnummer);
// Throws std::runtime_error "ongeldige datum" / "ongeldige tijd" for a bad number of digits, and
// ConversionError for a date or time that does not exist.
double TekstNaarDatumTijd(std::string_view datum, std::string_view tijd);
std::string DatumNaarTekst(double datum);
// Year clamped to 1..9999, month to 1..12, day to 1..the month's length.
std::string DagMaandJaarTekst(int dag, int maand, int jaar);
std::string TweeCijfers(int n);
std::string VierCijfers(int n);

// --- Shifting (bad texts throw as TekstNaarDatumTijd does) ---

std::string DatumPlusDagen(int n, std::string_view tekst);
std::string DatumMinDagen(int n, std::string_view tekst);
std::string VolgendeDag(std::string_view tekst);
std::string VorigeDag(std::string_view tekst);
std::string DatumPlusWeken(int n, std::string_view tekst);
// Same day and month a year later (29 February becomes 28 February); with weekdagVerschuiving a Saturday or
// Sunday moves back to the Friday before. Never throws.
double JaarLater(bool weekdagVerschuiving, double datum);
std::string DatumTekstJaarLater(std::string_view tekst, bool weekdagVerschuiving);

// --- Writing out ---

// "5 januari 2021"; at most 25 characters.
std::string DatumVoluit(std::string_view tekst);
int MaandNummer(std::string_view tekst);
std::string MaandNaam(std::string_view tekst);
std::string DatumTekstMetScheiding(std::string_view tekst, std::string_view scheiding);
std::string DatumTekstMetTeken(std::string_view tekst, char teken);
std::string DatumSorteerTekst(std::string_view tekst);
bool DatumTekstEerder(std::string_view a, std::string_view b);
// The date value written by a pattern (d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss,
// z, zzz, 'quoted' or "quoted" text; m right after an hour means minutes; case does not matter);
// empty for values below 0.1.
std::string DatumTijdOpmaak(std::string_view opmaak, double datum);
std::string DatumTijdXml(double datum);
std::string VandaagKortTekst();
std::string VandaagTekst();
std::string TijdNuTekst();

} // namespace halvorin

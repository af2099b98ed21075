#pragma once

// The tax-year knowledge of this edition (tax year 2021, program year 2022): bracket bounds and tariffs,
// investment-deduction tables, tonnage rates, the country, treaty, low-tax and currency tables, and the small
// date, age and percentage routines that the calculation and the detail lists share.
// All amounts are euros; percentages are numbers (25 means 25 %).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

// Bracket bounds, set by InitSchijfgrenzen at start-up and at every recalculation.
extern std::int32_t Schijfgrens1; // 2021
extern std::int32_t Schijfgrens2; // 2022
extern std::int32_t Schijfgrens3; // 2023

// Investment-deduction parameters, set by InitFiscDat.
extern std::int32_t KiaMinimum;          // per asset, small-scale deduction
extern std::int32_t EiaMiaMinimum;       // per asset, energy and environment deductions
extern std::int32_t KiaOndergrens;       // lower bound of the small-scale deduction
extern std::int32_t KiaBovengrens2021;
extern std::int32_t KiaBovengrens2020;

// Tonnage rates in euro cents per 1,000 net tons per day, set by InitFiscDat.
extern std::array<std::int32_t, 4> TonnageTarieven;

struct TLandRec {
    std::string naam;   // Dutch short name
    std::string code3;  // ISO 3166-1 alpha-3
    std::string valuta; // ISO 4217, empty for territories without one
    std::string code2;  // ISO 3166-1 alpha-2
};
constexpr int AantalLanden = 250; // row 0 is "(geen)"
const std::array<TLandRec, AantalLanden>& LandenTabel();

struct TVerdragRec {
    std::string code;
    double dividend;
    double rente;
    double royalty;
};
constexpr int AantalVerdragen = 95; // the last row is "(geen)"
const std::array<TVerdragRec, AantalVerdragen>& VerdragTabel();

extern const char* const LaagbelastLanden;

struct TValutaRec {
    std::string naam;
    std::string code;
    std::int32_t eenheid; // the number of currency units that an entered exchange rate refers to
};
constexpr int AantalValuta = 32;
// Row 31 is writable: a code that is not in rows 1 to 30 is kept there with its unit factor.
std::array<TValutaRec, AantalValuta>& ValutaTabel();

// Tariffs: the tax on a taxable amount, an integer value.
long double Tarief2021(double x);
long double Tarief2022(double x);
long double Tarief2023(double x);
long double GewogenTariefBedrag(std::int32_t eersteDag, std::int32_t laatsteDag, std::int32_t knipDag,
                                bool naarBoven, double verlaagdTarief, long double bedrag);

// Percentages and small amounts.
long double ProcentVan7(long double x);
long double ProcentVan25(long double x);
long double MaxProcentVan15(long double a, long double b);
long double VerliesBrutering(double tarief, long double x);
constexpr std::int32_t InnovatieForfaitMaximum = 25000;
long double VerrekenBedrag(long double a, long double b);
void SplitsVerrekening(long double a, long double b, long double c, long double& eerste, long double& tweede);

// Investment deduction.
bool BovenInvesteringsdrempel(int soort, long double bedrag, bool vlag);
std::int32_t KiaMinimumPerActivum();
std::int32_t EiaMiaMinimumPerActivum();
long double KiaBedrag2021(long double totaal);
long double KiaBedrag2020(long double totaal);
double KiaPercentage2021(long double totaal);
double KiaPercentage2020(long double totaal);
double EiaPercentage(long double totaal);
double MiaPercentage(std::string_view categorie, long double totaal);
bool MeldingsnummerOngeldig(std::string_view nummer, char letter);

// Tonnage tax.
std::int32_t DagenInPeriode2021(std::string_view periode);
long double TonnageDagbedrag(long double tonnage, long double topTarief);
long double TonnageWinst(std::string_view indicator, long double tonnage, std::string_view periode,
                         long double& dagbedrag, std::int32_t& dagen);

// Countries and treaties.
std::string NormaliseerLandNLD(std::string_view code);
bool IsGeldigeLandCode(std::string& code, bool nldToegestaan, bool leegToegestaan, bool landenTabel);
bool IsLaagbelastLand(std::string_view code);
double VerdragsTarief(std::string_view code, char soort);
std::string LandCodeBijExacteNaam(std::string_view naam);
std::string LandCodeBijNaam(std::string_view naam);
std::string LandNaamBijCode(std::string_view code);

// Dates and ages.
void DatumNaarDagMaandJaar(std::string_view tekst, int& jaar, int& maand, int& dag);
int LeeftijdOpJaar(std::string_view geboorteDatum, int jaar);
std::string LeeftijdTekst(std::string_view geboorteDatum);

// Start-up.
void InitFiscDat();
void InitSchijfgrenzen();

} // namespace halvorin

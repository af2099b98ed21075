#pragma once

// The tax-interest calculator: the statutory rules of tax interest on income tax (IB) and corporate income tax
// (VPB) assessments for the tax years 2012 to 2021. From the kind of assessment, whether it follows the request
// or return, the dates and the sign of the amount it decides whether interest is due, in which direction and
// over which period, and computes it per rate period on the 360-day day count of the levy-interest calculator.
// The inputs are one record, kept between runs in the 185-byte file "BelastingRente2022".

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

inline constexpr std::size_t kBelastingrenteGrootte = 185;
inline constexpr int kBelastingrentePerioden = 10;

struct TBelastingrenteGegevens {
    std::string Belastingsoort;    // "i" IB, "v" VPB
    std::string TypeAanslag;       // "1" .. "5"
    std::string AanslagConform;    // "j" or "n"
    std::string GebrokenBoekjaar;  // "j" or "n" (VPB)
    std::int32_t Belastingjaar = 0;
    std::string DagtekeningAanslag;  // "ddmmyyyy"
    std::string DatumIndiening;
    std::string EindDatum;
    std::string EindePeriode;  // computed
    std::array<long double, 4> WettelijkeRente{};  // IB from 01-01-2021 and 01-07-2021, VPB from 01-03-2022 and 01-09-2022
    std::int64_t AanslagBedrag = 0;  // whole euros; negative = to be received
    // The record's bytes as last read, so that the reserved bytes are written back as they were.
    std::array<std::uint8_t, kBelastingrenteGrootte> Ruw{};
};

struct TBelastingrentePeriode {
    std::string VanDatum, TotDatum, EindeTijdvak, EindeMaandTijdvak, ZesMaandenNaTijdvak, EersteVanVijfdeMaand,
        EersteVanVierdeMaand, ZesWekenNaAanslag, MaandNaAanslag, Indiening56, Indiening84, Indiening91, Indiening98,
        Indiening133;
};

struct TBelastingrenteTariefPeriode {
    std::string Aanvang, Einde;
    long double WettelijkeRente = 0, MinimumRente = 0, Rente = 0;
    int Dagen = 0;
    long double Bedrag = 0;
    std::string VanDeel, TotDeel;
};

struct TBelastingrenteTabel {
    std::array<TBelastingrenteTariefPeriode, kBelastingrentePerioden> IB, VPB;
    int AantalIB = 0, AantalVPB = 0;
};

struct TBelastingrente {
    TBelastingrenteGegevens Gegevens;
    TBelastingrentePeriode Periode;
    TBelastingrenteTabel Tabel;
    std::string Conclusie, ExtraTekst, DatumIndieningTekst, ConformTekst;
    int RenteStatus = 0;
    long double RenteBedrag = 0;
    std::int64_t RenteAfgerond = 0;
    // The part of the interest period after the last rate period of the table ("ddmmyyyy" dates and its days
    // on the 360-day count): no rate is known there, so those days are not in RenteBedrag. Empty (0 days) when
    // the table covers the whole period.
    std::string NietBerekendVan, NietBerekendTot, TabelEinde;
    int NietBerekendeDagen = 0;
};

// The calculator's values, shared by its dialog and printout.
TBelastingrente& Belastingrente();

// Reads the file from the settings folder into the record and clears the computed values.
void InitBelastingrente(const std::filesystem::path& map);
std::string BelastingrenteInhoud(const TBelastingrenteGegevens& g);
bool LeesBelastingrenteInhoud(std::string_view inhoud, TBelastingrenteGegevens& g);
bool LeesBelastingrenteBestand(const std::filesystem::path& map);
bool SchrijfBelastingrenteBestand(const std::filesystem::path& map);

void BouwBelastingrenteTabel(const std::array<long double, 4>& wettelijkeRente);
void BerekenBelastingrente();
int RegelsBelastingrente();
long double BerekenBelastingrenteBedrag(const std::string& soort, const std::string& van, const std::string& tot,
                                        long double bedrag);
// Which days of the period are not counted and why, in two lines, for the screen and the printout; empty when
// all of them are.
std::vector<std::string> BelastingrenteNietBerekendTekst(const TBelastingrente& b);

// Date operations on "ddmmyyyy" texts.
int DagenInMaand(int maand, int jaar);
std::string MaakDatumTekst(int jaar, int maand, int dag);
std::string LaatsteDagVanMaand(std::string_view datum);
std::string DagNaMaanden(std::string_view datum, int n);
std::string DagVoor(std::string_view datum);
std::string VroegsteDatum(std::string_view a, std::string_view b);

} // namespace halvorin

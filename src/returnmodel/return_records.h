#pragma once

// The three raw record tables of a return. They are stored byte for byte in the return document, so their
// layout is part of the file format: texts are length-prefixed (one length byte, then the capacity in bytes;
// bytes beyond the length are kept as they are), amounts are 10-byte extended floats, no padding.

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

inline constexpr int kAantalBestuurders = 39;
inline constexpr int kAantalABRecords = 20;
inline constexpr int kAantalOndRecords = 20;

inline constexpr std::size_t kBestuurderGrootte = 597;
inline constexpr std::size_t kABGrootte = 338;
inline constexpr std::size_t kOndGrootte = 298;

using TBestuurderRecord = std::array<std::uint8_t, kBestuurderGrootte>;
using TABRecord = std::array<std::uint8_t, kABGrootte>;
using TOndRecord = std::array<std::uint8_t, kOndGrootte>;

// Offsets of the director record's fields (texts: capacity + 1 bytes; amounts: 10 bytes).
namespace bestuurder {
inline constexpr std::size_t Nummer = 0;  // row number 1..39, set when the table is initialised
inline constexpr std::size_t AchterNaam = 3, Adres = 44, woonplaats = 85, postcode = 126, MerkAuto = 167,
                             ModelAuto = 208;  // capacity 40
inline constexpr std::size_t woonland = 249, Voorletter = 260, Tussenvoegsel = 271, huisnummer = 282,
                             Toevoeging = 293, Sofi = 304, gebdat = 315, Bouwjaar = 326,
                             Datumuitbetaling = 337;  // capacity 10
inline constexpr std::size_t SalarisMetTantieme = 352, UItbetaaldTantieme = 362, VastgestelTantieme = 372,
                             Catalogusprijs = 382, Autokostenvergoeding = 392, Onkostenvergoeding = 402,
                             SchuldBestuurder = 412, RentepercentageSchuld = 422, RenteSchuld = 432,
                             VorderingBestuurder = 442, RentepercentageVordering = 452, RenteVordering = 462;
inline constexpr std::size_t InGebruik = 472, Geldig = 473;
inline constexpr std::size_t Melding1 = 474, Melding2 = 515, Melding3 = 556;  // capacity 40
} // namespace bestuurder

// Offsets of the shareholder-company record's fields.
namespace abrecord {
inline constexpr std::size_t AdresAB = 0, PlaatsAB = 41, MeldingAB = 82;          // capacity 40
inline constexpr std::size_t NaamVennootschap = 123, SoortAB = 194;               // capacity 70
inline constexpr std::size_t HuisnummerAB = 265, ToevoegingAB = 276, PostcodeAB = 287;  // capacity 10
inline constexpr std::size_t NominaleWaardeAB = 298, AantalAB = 308, WinstAB = 318, OverigAB = 328;
} // namespace abrecord

// Offsets of the enterprise record's fields.
namespace ondrecord {
inline constexpr std::size_t Adresond = 0, PlaatsOnd = 41, Melding = 82;          // capacity 40
inline constexpr std::size_t NaamOnd = 123, ActiviteitenOND = 194;                // capacity 70
inline constexpr std::size_t Huisnummerond = 265, Toevoegingond = 276, PostcodeOnd = 287;  // capacity 10
} // namespace ondrecord

// The length-prefixed text of the given capacity at an offset of a record. A length byte above the capacity
// (a damaged record) reads as the capacity.
template <std::size_t N>
std::string LeesRecordTekst(const std::array<std::uint8_t, N>& record, std::size_t offset, std::size_t capaciteit)
{
    std::size_t lengte = record.at(offset);
    if (lengte > capaciteit) lengte = capaciteit;
    return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), lengte);
}

// Stores a text, cut to the capacity; the bytes after it keep what they held.
template <std::size_t N>
void ZetRecordTekst(std::array<std::uint8_t, N>& record, std::size_t offset, std::size_t capaciteit,
                    const std::string& tekst)
{
    const std::size_t lengte = tekst.size() < capaciteit ? tekst.size() : capaciteit;
    record.at(offset + capaciteit);  // range check of the whole field
    record[offset] = static_cast<std::uint8_t>(lengte);
    for (std::size_t i = 0; i < lengte; ++i) record[offset + 1 + i] = static_cast<std::uint8_t>(tekst[i]);
}

} // namespace halvorin

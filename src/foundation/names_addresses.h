#pragma once

// Dutch person and address data entered as free text: a full name split into initials, name prefix and
// surname; postcodes and house numbers checked with fixed Dutch messages; a street line split into street,
// house number and addition.

#include <cstdint>
#include <string>

namespace halvorin {

// One row of the database's address table. The address routines here read the seven texts and may rewrite
// the postcode.
struct HlvAdresRec {
    std::uint8_t Status = 0;
    std::int32_t ID = 0;
    std::string StraatPostbus;   // street, or the word for a PO box
    std::string Huisnr;          // house or PO-box number
    std::string Huisnr2;         // addition
    std::string Postcode;
    std::string Plaats;
    std::string Land;
    std::string Locatie;
    double DatumInvoer = 0;      // date values: days since 30 December 1899
    double DatumMutatie = 0;
};

// Names.
bool IsTussenvoegsel(const std::string& woord);
bool IsVoorletter(const std::string& woord);
void SplitsNaam(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                std::string& achternaam, int maxLengte);
// SplitsNaam with each part cut to the capacity of the short text it is stored in.
void SplitsNaamKort(const std::string& naam, std::string& voorletters, int voorlettersCapaciteit,
                    std::string& tussenvoegsel, int tussenvoegselCapaciteit, std::string& achternaam,
                    int achternaamCapaciteit, int maxLengte);
std::string VoegNaamSamen(const std::string& voorletters, const std::string& tussenvoegsel,
                          const std::string& achternaam);

// Addresses.
bool IsGeldigePostcode(const std::string& tekst);
std::string PostcodeOpmaak(const std::string& tekst);
bool IsNederland(const std::string& land);
// Whether a house number is digits only (blanks around it aside), as its field asks ("In het veld huisnummer mogen
// alleen cijfers worden ingevuld"). A house number is a text of digits, never read as a figure: "1.2", "-5" and
// "+5" are refused, "007" is taken as typed.
bool HuisnummerAlleenCijfers(const std::string& huisnr);
// The field of an address that a check refused first, for the cursor.
enum class TAdresVeld { Straat, Huisnummer, Postcode };
// The findings are returned as message text, each followed by line feed and carriage return; nothing is
// shown. `geweigerd`, when given, gets the field of the first finding.
bool ControleerAdres(const std::string& straat, const std::string& huisnr, const std::string& toevoeging,
                     const std::string& postcode, const std::string& plaats, const std::string& land,
                     std::string& melding, TAdresVeld* geweigerd = nullptr);
bool ControleerAdresVelden(const std::string& straat, const std::string& huisnr, const std::string& toevoeging,
                           const std::string& postcode, const std::string& plaats, const std::string& landCode,
                           std::string& melding, TAdresVeld* geweigerd = nullptr);
// Splits "Dorpsstraat 12 a" into street, house number and addition; the fourth part stays empty. Each output
// is cut to its capacity.
void SplitsAdresregel(const std::string& regel, std::string& straat, int straatCapaciteit, std::string& huisnr,
                      int huisnrCapaciteit, std::string& toevoeging, int toevoegingCapaciteit,
                      std::string& vierde, int vierdeCapaciteit);
std::string VoegAdresSamen(const std::string& straat, const std::string& huisnr, const std::string& toevoeging);
bool NAWIsGevuld(const HlvAdresRec& adres);
bool ControleerNAWAdres(HlvAdresRec& adres, std::string& melding, TAdresVeld* geweigerd = nullptr);

} // namespace halvorin

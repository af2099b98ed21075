#include "returnmodel/fiscal_tables.h"

#include "foundation/accents.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvorin {

std::int32_t Schijfgrens1 = 245000;
std::int32_t Schijfgrens2 = 395000;
std::int32_t Schijfgrens3 = 395000;

std::int32_t KiaMinimum = 450;
std::int32_t EiaMiaMinimum = 2500;
std::int32_t KiaOndergrens = 2400;
std::int32_t KiaBovengrens2021 = 328721;
std::int32_t KiaBovengrens2020 = 323544;

std::array<std::int32_t, 4> TonnageTarieven = {908, 681, 454, 227};

const char* const LaagbelastLanden =
    "ASM~VIR~AIA~BHS~BHR~BRB~BMU~VGB~FJI~GUM~GGY~IMN~JEY~CYM~PLW~PAN~WSM~SYC~TTO~TKM~TCA~VUT~ARE";

namespace {

constexpr std::array<std::int32_t, 4> kTonnageTarieven = {908, 681, 454, 227};

std::string Hoofdletters(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string Kleine(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Days since 30-12-1899 of a valid date, or 0.
std::int32_t Dagnummer(int jaar, int maand, int dag)
{
    static constexpr int kDagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (maand < 1 || maand > 12 || dag < 1)
        return 0;
    const bool schrikkel = (jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0;
    const int max = kDagen[maand - 1] + (maand == 2 && schrikkel ? 1 : 0);
    if (dag > max)
        return 0;
    // Days from civil, counted from 1-3-0000, shifted so that 30-12-1899 is day 0.
    const int y = jaar - (maand <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (maand + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + dag - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int32_t civil = era * 146097 + doe; // days since 1-3-0000
    constexpr std::int32_t kCivil18991230 = 693899;
    return civil - kCivil18991230;
}

bool LeesGetal(std::string_view s, int& waarde)
{
    if (s.empty())
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    waarde = v;
    return true;
}

long double Tarief(double x, double grens, double laagTarief, double hoogTarief, double opslag)
{
    if (x < 0)
        x = 0;
    return std::trunc(std::min(grens, x) * laagTarief + std::max(x - grens, 0.0) * hoogTarief + opslag);
}

} // namespace

const std::array<TLandRec, AantalLanden>& LandenTabel()
{
    static const std::array<TLandRec, AantalLanden> tabel = {{
    {"(geen)", "", "", ""},
    {"Afghanistan", "AFG", "AFN", "AF"},
    {"\xC5landeilanden", "ALA", "", "AX"},
    {"Albani\xEB", "ALB", "ALL", "AL"},
    {"Algerije", "DZA", "DZD", "DZ"},
    {"Amerikaanse Maagdeneilanden", "VIR", "", "VI"},
    {"Amerikaans-Samoa", "ASM", "USD", "AS"},
    {"Andorra", "AND", "EUR", "AD"},
    {"Angola", "AGO", "AOA", "AO"},
    {"Anguilla", "AIA", "XCD", "AI"},
    {"Antarctica", "ATA", "", "AQ"},
    {"Antigua en Barbuda", "ATG", "XCD", "AG"},
    {"Argentini\xEB", "ARG", "ARS", "AR"},
    {"Armeni\xEB", "ARM", "AMD", "AM"},
    {"Aruba", "ABW", "AWG", "AW"},
    {"Australi\xEB", "AUS", "AUD", "AU"},
    {"Azerbeidzjan", "AZE", "AZN", "AZ"},
    {"Bahama's", "BHS", "BSD", "BS"},
    {"Bahrein", "BHR", "BHD", "BH"},
    {"Bangladesh", "BGD", "BDT", "BD"},
    {"Barbados", "BRB", "BBD", "BB"},
    {"Belgi\xEB", "BEL", "EUR", "BE"},
    {"Belize", "BLZ", "BZD", "BZ"},
    {"Benin", "BEN", "XOF", "BJ"},
    {"Bermuda", "BMU", "BMD", "BM"},
    {"Bhutan", "BTN", "BTN", "BT"},
    {"Bolivia", "BOL", "BOB", "BO"},
    {"Bonaire, Saba, St Eustatius", "BES", "USD", "BQ"},
    {"Bosni\xEB en Herzegovina", "BIH", "BAM", "BA"},
    {"Botswana", "BWA", "BWP", "BW"},
    {"Bouveteiland", "BVT", "NOK", "BV"},
    {"Brazili\xEB", "BRA", "BRL", "BR"},
    {"Britse Maagdeneilanden", "VGB", "USD", "VG"},
    {"Brits Indische Oceaanterritorium", "IOT", "USD", "IO"},
    {"Brunei", "BRN", "", "BN"},
    {"Bulgarije", "BGR", "BGN", "BG"},
    {"Burkina Faso", "BFA", "XOF", "BF"},
    {"Burundi", "BDI", "BIF", "BI"},
    {"Cambodja", "KHM", "KHR", "KH"},
    {"Canada", "CAN", "CAD", "CA"},
    {"Centraal-Afrikaanse Republiek", "CAF", "XAF", "CF"},
    {"Chili", "CHL", "CLP", "CL"},
    {"China", "CHN", "CNY", "CN"},
    {"Christmaseiland", "CXR", "", "CX"},
    {"Cocoseilanden", "CCK", "AUD", "CC"},
    {"Colombia", "COL", "COP", "CO"},
    {"Comoren", "COM", "KMF", "KM"},
    {"Congo-Brazzaville", "COG", "XAF", "CG"},
    {"Congo-Kinshasa", "COD", "CDF", "CD"},
    {"Cookeilanden", "COK", "NZD", "CK"},
    {"Costa Rica", "CRI", "CRC", "CR"},
    {"Cuba", "CUB", "CUP", "CU"},
    {"Cura\xE7" "ao", "CUW", "ANG", "CW"},
    {"Cyprus", "CYP", "EUR", "CY"},
    {"Denemarken", "DNK", "DKK", "DK"},
    {"Djibouti", "DJI", "DJF", "DJ"},
    {"Dominica", "DMA", "XCD", "DM"},
    {"Dominicaanse Republiek", "DOM", "DOP", "DO"},
    {"Duitsland", "DEU", "EUR", "DE"},
    {"Ecuador", "ECU", "USD", "EC"},
    {"Egypte", "EGY", "EGP", "EG"},
    {"El Salvador", "SLV", "USD", "SV"},
    {"Equatoriaal-Guinea", "GNQ", "XAF", "GQ"},
    {"Eritrea", "ERI", "ERN", "ER"},
    {"Estland", "EST", "EUR", "EE"},
    {"Ethiopi\xEB", "ETH", "ETB", "ET"},
    {"Faer\xF6" "er", "FRO", "DKK", "FO"},
    {"Falklandeilanden", "FLK", "FKP", "FK"},
    {"Fiji", "FJI", "FJD", "FJ"},
    {"Filipijnen", "PHL", "PHP", "PH"},
    {"Finland", "FIN", "EUR", "FI"},
    {"Frankrijk", "FRA", "EUR", "FR"},
    {"Franse Zuidelijke Gebieden", "ATF", "", "TF"},
    {"Frans-Guyana", "GUF", "EUR", "GF"},
    {"Frans-Polynesi\xEB", "PYF", "XPF", "PF"},
    {"Gabon", "GAB", "XAF", "GA"},
    {"Gambia", "GMB", "GMD", "GM"},
    {"Georgi\xEB", "GEO", "GEL", "GE"},
    {"Ghana", "GHA", "GHS", "GH"},
    {"Gibraltar", "GIB", "GIP", "GI"},
    {"Grenada", "GRD", "XCD", "GD"},
    {"Griekenland", "GRC", "EUR", "GR"},
    {"Groenland", "GRL", "DKK", "GL"},
    {"Guadeloupe", "GLP", "EUR", "GP"},
    {"Guam", "GUM", "USD", "GU"},
    {"Guatemala", "GTM", "GTQ", "GT"},
    {"Guernsey", "GGY", "GBP", "GG"},
    {"Guinee", "GIN", "GNF", "GN"},
    {"Guinee-Bissau", "GNB", "XOF", "GW"},
    {"Guyana", "GUY", "GYD", "GY"},
    {"Ha\xEFti", "HTI", "HTG", "HT"},
    {"Heard en McDonaldeilanden", "HMD", "AUD", "HM"},
    {"Honduras", "HND", "HNL", "HN"},
    {"Hongarije", "HUN", "HUF", "HU"},
    {"Hongkong", "HKG", "HKD", "HK"},
    {"Ierland", "IRL", "EUR", "IE"},
    {"IJsland", "ISL", "ISK", "IS"},
    {"India", "IND", "INR", "IN"},
    {"Indonesi\xEB", "IDN", "IDR", "ID"},
    {"Irak", "IRQ", "IQD", "IQ"},
    {"Iran", "IRN", "IRR", "IR"},
    {"Isra\xEBl", "ISR", "ILS", "IL"},
    {"Itali\xEB", "ITA", "EUR", "IT"},
    {"Ivoorkust", "CIV", "XOF", "CI"},
    {"Jamaica", "JAM", "JMD", "JM"},
    {"Japan", "JPN", "JPY", "JP"},
    {"Jemen", "YEM", "YER", "YE"},
    {"Jersey", "JEY", "GBP", "JE"},
    {"Jordani\xEB", "JOR", "JOD", "JO"},
    {"Kaaimaneilanden", "CYM", "KYD", "KY"},
    {"Kaapverdi\xEB", "CPV", "CVE", "CV"},
    {"Kameroen", "CMR", "XAF", "CM"},
    {"Kazachstan", "KAZ", "KZT", "KZ"},
    {"Kenia", "KEN", "KES", "KE"},
    {"Kirgizi\xEB", "KGZ", "KGS", "KG"},
    {"Kiribati", "KIR", "AUD", "KI"},
    {"Kleine afgelegen eilanden van de VS", "UMI", "", "UM"},
    {"Koeweit", "KWT", "KWD", "KW"},
    {"Kroati\xEB", "HRV", "HRK", "HR"},
    {"Laos", "LAO", "LAK", "LA"},
    {"Lesotho", "LSO", "LSL", "LS"},
    {"Letland", "LVA", "EUR", "LV"},
    {"Libanon", "LBN", "LBP", "LB"},
    {"Liberia", "LBR", "LRD", "LR"},
    {"Libi\xEB", "LBY", "LYD", "LY"},
    {"Liechtenstein", "LIE", "CHF", "LI"},
    {"Litouwen", "LTU", "EUR", "LT"},
    {"Luxemburg", "LUX", "EUR", "LU"},
    {"Macau", "MAC", "MOP", "MO"},
    {"Macedoni\xEB", "MKD", "MKD", "MK"},
    {"Madagaskar", "MDG", "MGA", "MG"},
    {"Malawi", "MWI", "MWK", "MW"},
    {"Maldiven", "MDV", "MVR", "MV"},
    {"Maleisi\xEB", "MYS", "MYR", "MY"},
    {"Mali", "MLI", "XOF", "ML"},
    {"Malta", "MLT", "EUR", "MT"},
    {"Man", "IMN", "", "IM"},
    {"Marokko", "MAR", "MAD", "MA"},
    {"Marshalleilanden", "MHL", "USD", "MH"},
    {"Martinique", "MTQ", "EUR", "MQ"},
    {"Mauritani\xEB", "MRT", "MRU", "MR"},
    {"Mauritius", "MUS", "MUR", "MU"},
    {"Mayotte", "MYT", "EUR", "YT"},
    {"Mexico", "MEX", "MXN", "MX"},
    {"Micronesia", "FSM", "", "FM"},
    {"Moldavi\xEB", "MDA", "MDL", "MD"},
    {"Monaco", "MCO", "EUR", "MC"},
    {"Mongoli\xEB", "MNG", "MNT", "MN"},
    {"Montenegro", "MNE", "EUR", "ME"},
    {"Montserrat", "MSR", "XCD", "MS"},
    {"Mozambique", "MOZ", "MZN", "MZ"},
    {"Myanmar", "MMR", "MMK", "MM"},
    {"Namibi\xEB", "NAM", "NAD", "NA"},
    {"Nauru", "NRU", "AUD", "NR"},
    {"Nederland", "NLD", "EUR", "NL"},
    {"Nepal", "NPL", "NPR", "NP"},
    {"Nicaragua", "NIC", "NIO", "NI"},
    {"Nieuw-Caledoni\xEB", "NCL", "XPF", "NC"},
    {"Nieuw-Zeeland", "NZL", "NZD", "NZ"},
    {"Niger", "NER", "", "NE"},
    {"Nigeria", "NGA", "NGN", "NG"},
    {"Niue", "NIU", "NZD", "NU"},
    {"Noordelijke Marianen", "MNP", "", "MP"},
    {"Noord-Korea", "PRK", "KPW", "KP"},
    {"Noorwegen", "NOR", "NOK", "NO"},
    {"Norfolk", "NFK", "AUD", "NF"},
    {"Oeganda", "UGA", "UGX", "UG"},
    {"Oekra\xEFne", "UKR", "UAH", "UA"},
    {"Oezbekistan", "UZB", "UZS", "UZ"},
    {"Oman", "OMN", "OMR", "OM"},
    {"Oostenrijk", "AUT", "EUR", "AT"},
    {"Oost-Timor", "TLS", "USD", "TL"},
    {"Pakistan", "PAK", "PKR", "PK"},
    {"Palau", "PLW", "USD", "PW"},
    {"Palestina", "PSE", "", "PS"},
    {"Panama", "PAN", "PAB", "PA"},
    {"Papoea-Nieuw-Guinea", "PNG", "PGK", "PG"},
    {"Paraguay", "PRY", "PYG", "PY"},
    {"Peru", "PER", "PEN", "PE"},
    {"Pitcairneilanden", "PCN", "NZD", "PN"},
    {"Polen", "POL", "PLN", "PL"},
    {"Portugal", "PRT", "EUR", "PT"},
    {"Puerto Rico", "PRI", "USD", "PR"},
    {"Qatar", "QAT", "QAR", "QA"},
    {"R\xE9union", "REU", "EUR", "RE"},
    {"Roemeni\xEB", "ROU", "RON", "RO"},
    {"Rusland", "RUS", "RUB", "RU"},
    {"Rwanda", "RWA", "RWF", "RW"},
    {"Saint-Barth\xE9lemy", "BLM", "", "BL"},
    {"Saint Kitts en Nevis", "KNA", "XCD", "KN"},
    {"Saint Lucia", "LCA", "XCD", "LC"},
    {"Saint-Pierre en Miquelon", "SPM", "EUR", "PM"},
    {"Saint Vincent en de Grenadines", "VCT", "XCD", "VC"},
    {"Salomonseilanden", "SLB", "SBD", "SB"},
    {"Samoa", "WSM", "WST", "WS"},
    {"San Marino", "SMR", "EUR", "SM"},
    {"Saoedi-Arabi\xEB", "SAU", "SAR", "SA"},
    {"Sao Tom\xE9 en Principe", "STP", "STN", "ST"},
    {"Senegal", "SEN", "XOF", "SN"},
    {"Servi\xEB", "SRB", "RSD", "RS"},
    {"Seychellen", "SYC", "SCR", "SC"},
    {"Sierra Leone", "SLE", "SLL", "SL"},
    {"Singapore", "SGP", "SGD", "SG"},
    {"Sint-Helena", "SHN", "SHP", "SH"},
    {"Sint-Maarten (Frans)", "MAF", "EUR", "MF"},
    {"Sint Maarten (Ned)", "SXM", "EUR", "SX"},
    {"Sloveni\xEB", "SVN", "EUR", "SI"},
    {"Slowakije", "SVK", "EUR", "SK"},
    {"Soedan", "SDN", "SDG", "SD"},
    {"Somali\xEB", "SOM", "SOS", "SO"},
    {"Spanje", "ESP", "EUR", "ES"},
    {"Spitsbergen en Jan Mayen", "SJM", "NOK", "SJ"},
    {"Sri Lanka", "LKA", "LKR", "LK"},
    {"Suriname", "SUR", "SRD", "SR"},
    {"Swaziland", "SWZ", "SZL", "SZ"},
    {"Syri\xEB", "SYR", "SYP", "SY"},
    {"Tadzjikistan", "TJK", "TJS", "TJ"},
    {"Taiwan", "TWN", "TWD", "TW"},
    {"Tanzania", "TZA", "TZS", "TZ"},
    {"Thailand", "THA", "THB", "TH"},
    {"Togo", "TGO", "XOF", "TG"},
    {"Tokelau", "TKL", "NZD", "TK"},
    {"Tonga", "TON", "TOP", "TO"},
    {"Trinidad en Tobago", "TTO", "TTD", "TT"},
    {"Tsjaad", "TCD", "XAF", "TD"},
    {"Tsjechi\xEB", "CZE", "CZK", "CZ"},
    {"Tunesi\xEB", "TUN", "TND", "TN"},
    {"Turkije", "TUR", "TRY", "TR"},
    {"Turkmenistan", "TKM", "TMT", "TM"},
    {"Turks- en Caicoseilanden", "TCA", "USD", "TC"},
    {"Tuvalu", "TUV", "AUD", "TV"},
    {"Uruguay", "URY", "UYU", "UY"},
    {"Vanuatu", "VUT", "VUV", "VU"},
    {"Vaticaanstad", "VAT", "", "VA"},
    {"Venezuela", "VEN", "VES", "VE"},
    {"Verenigde Arabische Emiraten", "ARE", "AED", "AE"},
    {"Verenigde Staten", "USA", "USD", "US"},
    {"Verenigd Koninkrijk", "GBR", "GBP", "GB"},
    {"Vietnam", "VNM", "VND", "VN"},
    {"Wallis en Futuna", "WLF", "XPF", "WF"},
    {"Westelijke Sahara", "ESH", "", "EH"},
    {"Wit-Rusland", "BLR", "", "BY"},
    {"Zambia", "ZMB", "ZMW", "ZM"},
    {"Zimbabwe", "ZWE", "ZWL", "ZW"},
    {"Zuid-Afrika", "ZAF", "ZAR", "ZA"},
    {"Zuid-Georgia en Zuidelijke Sandwicheil.", "SGS", "", "GS"},
    {"Zuid-Korea", "KOR", "KRW", "KR"},
    {"Zuid-Soedan", "SSD", "SSP", "SS"},
    {"Zweden", "SWE", "SEK", "SE"},
    {"Zwitserland", "CHE", "CHF", "CH"},
    }};
    return tabel;
}

const std::array<TVerdragRec, AantalVerdragen>& VerdragTabel()
{
    static const std::array<TVerdragRec, AantalVerdragen> tabel = {{
        {"ALB", 15, 10, 10}, {"ARG", 15, 12, 15}, {"ARM", 15, 5, 5},   {"ABW", 15, 10, 0},
        {"AUS", 15, 10, 10}, {"AZE", 10, 10, 10}, {"BHR", 10, 0, 0},   {"BGD", 15, 10, 10},
        {"BRB", 15, 5, 5},   {"BLR", 15, 5, 10},  {"BEL", 15, 10, 0},  {"BMU", 15, 10, 0},
        {"BES", 15, 10, 0},  {"BIH", 15, 0, 10},  {"BRA", 15, 15, 25}, {"BGR", 15, 0, 0},
        {"CAN", 15, 10, 10}, {"CHN", 10, 10, 10}, {"CUW", 15, 10, 0},  {"CYP", 15, 10, 0},
        {"DNK", 15, 0, 0},   {"DEU", 15, 0, 0},   {"EGY", 15, 12, 12}, {"EST", 15, 10, 10},
        {"PHL", 15, 15, 15}, {"FIN", 15, 0, 0},   {"FRA", 15, 10, 0},  {"GEO", 15, 0, 0},
        {"GHA", 10, 8, 8},   {"GRC", 15, 10, 7},  {"HUN", 15, 0, 0},   {"HKG", 10, 0, 3},
        {"IRL", 15, 0, 0},   {"ISL", 15, 0, 0},   {"IND", 15, 15, 20}, {"IDN", 10, 10, 10},
        {"ISR", 15, 15, 10}, {"ITA", 15, 10, 5},  {"JPN", 10, 10, 10}, {"JOR", 15, 5, 10},
        {"KAZ", 15, 10, 10}, {"KWT", 10, 0, 5},   {"HRV", 15, 0, 0},   {"LVA", 15, 10, 10},
        {"LTU", 15, 10, 10}, {"LUX", 15, 0, 0},   {"MKD", 15, 0, 0},   {"MYS", 15, 10, 8},
        {"MLT", 15, 10, 10}, {"MAR", 25, 25, 10}, {"MEX", 15, 15, 10}, {"MDA", 15, 5, 2},
        {"MNE", 15, 0, 0},   {"NZL", 15, 10, 10}, {"NGA", 15, 12.5, 12.5}, {"NOR", 15, 0, 0},
        {"UKR", 15, 10, 10}, {"UZB", 15, 10, 10}, {"OMN", 10, 0, 8},   {"AUT", 15, 0, 10},
        {"PAK", 20, 20, 15}, {"PAN", 15, 5, 5},   {"POL", 15, 5, 5},   {"PRT", 10, 10, 10},
        {"QAT", 10, 0, 5},   {"ROU", 15, 0, 0},   {"RUS", 15, 0, 0},   {"SAU", 10, 5, 7},
        {"SRB", 15, 0, 10},  {"SGP", 15, 10, 0},  {"SXM", 15, 10, 0},  {"SVN", 15, 5, 5},
        {"SVK", 10, 0, 5},   {"ESP", 15, 10, 6},  {"LKA", 15, 10, 10}, {"SUR", 20, 10, 10},
        {"TJK", 15, 0, 0},   {"TWN", 10, 10, 10}, {"THA", 25, 25, 15}, {"CZE", 10, 0, 5},
        {"TUN", 20, 7.5, 7.5}, {"TUR", 20, 15, 10}, {"UGA", 15, 10, 10}, {"VEN", 10, 5, 10},
        {"GBR", 15, 0, 0},   {"ARE", 10, 0, 0},   {"USA", 15, 0, 0},   {"VNM", 15, 7, 15},
        {"ZMB", 15, 10, 10}, {"ZWE", 20, 10, 10}, {"ZAF", 15, 10, 0},  {"KOR", 15, 15, 15},
        {"SWE", 15, 0, 0},   {"CHE", 15, 5, 0},   {"", 25, 25, 25},
    }};
    return tabel;
}

std::array<TValutaRec, AantalValuta>& ValutaTabel()
{
    static std::array<TValutaRec, AantalValuta> tabel = {{
        {"(geen)", "", 0},
        {"Amerikaanse Dollar", "USD", 1},
        {"Australische Dollar", "AUD", 1},
        {"Braziliaanse Teaal", "BRL", 1},
        {"Britse Pond Sterling", "GBP", 1},
        {"Canadese Dollar", "CAD", 1},
        {"Chinese Yuan Renminbi", "CNY", 10},
        {"Deense Kroon", "DKK", 10},
        {"Filipijnse Peso", "PHP", 100},
        {"Hongaarse Florint", "HUF", 100},
        {"Hongkong Dollar", "HKD", 10},
        {"Indiase Roepie", "INR", 100},
        {"Indonesische Roepia", "IDR", 10000},
        {"Israelische nw Shekel", "ILS", 1},
        {"Japanse Yen", "JPY", 100},
        {"Maleisische Ringgit", "MYR", 1},
        {"Mexicaanse Peso", "MXN", 10},
        {"Nieuw-Zeelandse Dollar", "NZD", 1},
        {"Koreaanse Won", "KRW", 1000},
        {"Noorse Kroon", "NOK", 10},
        {"Poolse Zloty", "PLN", 1},
        {"Nieuwe Roemeense Leu", "RON", 1},
        {"Russische Roebel", "RUB", 10},
        {"Singaporese Dollar", "SGD", 1},
        {"Taiwanese Dollar", "TWD", 100},
        {"Thaise Baht", "THB", 100},
        {"Tjechische Kroon", "CZK", 10},
        {"Turkse Lira", "TRY", 1},
        {"Zuid-Afrikaanse Rand", "ZAR", 10},
        {"Zweedse Kroon", "SEK", 10},
        {"Zwitserse Franc", "CHF", 1},
        {"Andere (specificeer)", "XXX", 1},
    }};
    return tabel;
}

// ---- Tariffs ---------------------------------------------------------------------------------------------

long double Tarief2021(double x)
{
    return Tarief(x, Schijfgrens1, 0.15, 0.25, 0.01);
}

long double Tarief2022(double x)
{
    return Tarief(x, Schijfgrens2, 0.15, 0.258, 0.0001);
}

// The law raised the low rate to 19 % and lowered its bound to 200,000 from 2023 on.
long double Tarief2023(double x)
{
    return Tarief(x, Schijfgrens3, 0.19, 0.258, 0.0001);
}

long double GewogenTariefBedrag(std::int32_t eerste, std::int32_t laatste, std::int32_t knip, bool naarBoven,
                                double verlaagd, long double bedrag)
{
    double f = 0.25;
    if (knip > 0 && knip < laatste) {
        const double g = std::max(laatste - eerste + 1, 0);
        const double h = std::min<double>(std::max(knip - eerste + 1, 0), g);
        const std::int32_t knipVanaf = std::max(knip, eerste - 1);
        const double l = std::min<double>(std::max(laatste - knipVanaf, 0), g);
        f = g <= 0 ? 0.25 : h / g * 0.25 + l / g * 0.258;
    }
    if (f <= 0.01)
        return 0;
    return std::trunc((naarBoven ? 0.9L : 0.001L) + (f - verlaagd) * bedrag / f);
}

// ---- Percentages and small amounts -----------------------------------------------------------------------

long double ProcentVan7(long double x)
{
    return std::trunc(std::max(x, 0.0L) * 0.07L + 0.5L);
}

long double ProcentVan25(long double x)
{
    return std::trunc(std::max(x, 0.0L) * 0.25L + 0.5L);
}

long double MaxProcentVan15(long double a, long double b)
{
    const double eerste = static_cast<double>(std::max(a, 0.0L));
    const double tweede = std::trunc(static_cast<double>(std::max(b, 0.0L)) * 0.15 + 0.5);
    return std::min(eerste, tweede);
}

long double VerliesBrutering(double tarief, long double x)
{
    if (x == 0)
        return 0;
    return std::trunc(x * tarief / 0.25L - 0.001L);
}

long double VerrekenBedrag(long double a, long double b)
{
    if (a > 0 && b > 0)
        return -std::min(a, b);
    return 0;
}

void SplitsVerrekening(long double a, long double b, long double c, long double& eerste, long double& tweede)
{
    eerste = 0;
    tweede = 0;
    if (a > 0) {
        const long double d = VerrekenBedrag(a, b);
        tweede = d;
        eerste = a + d;
    } else if (a < 0) {
        const long double d = VerrekenBedrag(-a, c);
        eerste = d;
        tweede = -a + d;
    }
}

// ---- Investment deduction --------------------------------------------------------------------------------

bool BovenInvesteringsdrempel(int soort, long double bedrag, bool vlag)
{
    switch (soort) {
    case 0:
        return bedrag >= KiaMinimumPerActivum();
    case 1:
        return vlag || bedrag >= EiaMiaMinimumPerActivum();
    default:
        return false;
    }
}

std::int32_t KiaMinimumPerActivum()
{
    return 450;
}

std::int32_t EiaMiaMinimumPerActivum()
{
    return 2500;
}

namespace {

long double KiaBedrag(long double totaal, long double grens1, long double grens2, long double vast,
                      long double boven)
{
    if (totaal <= 2400)
        return 0;
    if (totaal <= grens1)
        return std::trunc(totaal * 0.28L + 0.9999L);
    if (totaal <= grens2)
        return vast;
    if (totaal > boven)
        return 0;
    // 7.56 % as 756 / 10000: the constant 0.0756 is not exact in binary and its truncation would give one
    // euro too much for an excess that is a multiple of 2500.
    return vast - std::trunc((totaal - grens2) * 756 / 10000);
}

} // namespace

long double KiaBedrag2021(long double totaal)
{
    return KiaBedrag(totaal, 59170, 109574, 16568, 328721);
}

long double KiaBedrag2020(long double totaal)
{
    return KiaBedrag(totaal, 58238, 107848, 16307, 323544);
}

double KiaPercentage2021(long double totaal)
{
    if (totaal <= 2400)
        return 0;
    if (totaal <= 59170)
        return 28;
    return static_cast<double>(KiaBedrag2021(totaal) / totaal * 100);
}

double KiaPercentage2020(long double totaal)
{
    if (totaal <= 2400)
        return 0;
    if (totaal <= 58238)
        return 28;
    return static_cast<double>(KiaBedrag2020(totaal) / totaal * 100);
}

double EiaPercentage(long double totaal)
{
    return totaal != 0 ? 45.5 : 0;
}

double MiaPercentage(std::string_view categorie, long double totaal)
{
    if (totaal == 0)
        return 0;
    if (categorie == "1")
        return 36;
    if (categorie == "2")
        return 27;
    return 13.5;
}

bool MeldingsnummerOngeldig(std::string_view nummer, char letter)
{
    if (nummer.size() != 10 || nummer[0] != letter)
        return true;
    return !std::all_of(nummer.begin() + 1, nummer.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- Tonnage tax -----------------------------------------------------------------------------------------

std::int32_t DagenInPeriode2021(std::string_view periode)
{
    if (periode.size() != 9)
        return 0;
    int d1 = 0, m1 = 0, d2 = 0, m2 = 0;
    if (!LeesGetal(periode.substr(0, 2), d1) || !LeesGetal(periode.substr(2, 2), m1) ||
        !LeesGetal(periode.substr(5, 2), d2) || !LeesGetal(periode.substr(7, 2), m2))
        return 0;
    const std::int32_t eerste = Dagnummer(2021, m1, d1);
    const std::int32_t laatste = Dagnummer(2021, m2, d2);
    // A day that is no date of 2021 makes the period empty.
    if (eerste == 0 || laatste == 0)
        return 0;
    return std::min(std::max(laatste - eerste + 1, 0), 365);
}

long double TonnageDagbedrag(long double tonnage, long double topTarief)
{
    const long double p = tonnage / 1000;
    const auto& t = TonnageTarieven;
    return std::trunc(t[0] * std::min(p, 1.0L) + t[1] * std::min(std::max(p - 1, 0.0L), 9.0L) +
                      t[2] * std::min(std::max(p - 10, 0.0L), 15.0L) +
                      t[3] * std::min(std::max(p - 25, 0.0L), 25.0L) + topTarief * std::max(p - 50, 0.0L) +
                      0.0001L);
}

long double TonnageWinst(std::string_view indicator, long double tonnage, std::string_view periode,
                         long double& dagbedrag, std::int32_t& dagen)
{
    dagen = DagenInPeriode2021(periode);
    const long double top = indicator == "x" ? 50 : 227;
    dagbedrag = TonnageDagbedrag(tonnage, top);
    if (dagen == 0) {
        dagbedrag = 0;
        return 0;
    }
    dagbedrag = std::trunc(dagbedrag);
    return std::trunc(dagen * dagbedrag / 100);
}

// ---- Countries and treaties ------------------------------------------------------------------------------

std::string NormaliseerLandNLD(std::string_view code)
{
    std::string c = Hoofdletters(code);
    if (c == "NL" || c == "NED")
        return "NLD";
    return c;
}

bool IsGeldigeLandCode(std::string& code, bool nldToegestaan, bool leegToegestaan, bool landenTabel)
{
    if (code.size() > 40)
        code.resize(40);
    code = Hoofdletters(code);
    if (code.empty())
        return leegToegestaan;
    if (code == "NLD")
        return nldToegestaan;
    if (landenTabel) {
        const auto& landen = LandenTabel();
        return std::any_of(landen.begin() + 1, landen.end(), [&](const TLandRec& r) { return r.code3 == code; });
    }
    const auto& verdragen = VerdragTabel();
    return std::any_of(verdragen.begin(), verdragen.end() - 1,
                       [&](const TVerdragRec& r) { return r.code == code; });
}

// A low-tax country is named by its three-letter code; the code is compared upper-cased with the entries of
// the list, so that a text that happens to span two entries ("M~V") never counts.
bool IsLaagbelastLand(std::string_view code)
{
    if (code.size() != 3)
        return false;
    const std::string gezocht = Hoofdletters(code);
    std::string_view lijst = LaagbelastLanden;
    while (!lijst.empty()) {
        const auto tilde = lijst.find('~');
        if (lijst.substr(0, tilde) == gezocht)
            return true;
        if (tilde == std::string_view::npos)
            break;
        lijst.remove_prefix(tilde + 1);
    }
    return false;
}

double VerdragsTarief(std::string_view code, char soort)
{
    const std::string gezocht = Hoofdletters(code.substr(0, 3));
    double tarief = 0;
    for (const auto& r : VerdragTabel()) {
        if (r.code == gezocht)
            tarief = soort == 'd' ? r.dividend : soort == 'i' ? r.rente : r.royalty;
    }
    return tarief;
}

std::string LandCodeBijExacteNaam(std::string_view naam)
{
    const std::string gezocht = Kleine(TrimView(naam));
    const auto& landen = LandenTabel();
    for (int i = 1; i < AantalLanden; ++i) {
        if (Kleine(landen[i].naam) == gezocht)
            return landen[i].code3;
    }
    return {};
}

// The closest name by the fuzzy difference score; ties keep the earlier row. A name that is close to none
// gives an empty code: the callers take the code as it comes, and a made-up country would be worse.
std::string LandCodeBijNaam(std::string_view naam)
{
    const std::string gezocht = Kleine(TrimView(naam));
    if (gezocht.empty())
        return {};
    const auto& landen = LandenTabel();
    std::int32_t beste = std::numeric_limits<std::int32_t>::max();
    std::string code;
    for (int i = 1; i < AantalLanden; ++i) {
        const std::int32_t score = VerschilScore(gezocht, Kleine(landen[i].naam));
        if (score < beste) {
            beste = score;
            code = landen[i].code3;
        }
    }
    return code;
}

std::string LandNaamBijCode(std::string_view code)
{
    const std::string gezocht = Hoofdletters(code);
    for (const auto& r : LandenTabel()) {
        if (!r.code3.empty() && r.code3 == gezocht)
            return r.naam;
    }
    return {};
}

// ---- Dates and ages --------------------------------------------------------------------------------------

void DatumNaarDagMaandJaar(std::string_view tekst, int& jaar, int& maand, int& dag)
{
    jaar = maand = dag = 0;
    if (tekst.size() != 8)
        return;
    if (!LeesGetal(tekst.substr(4, 4), jaar) || !LeesGetal(tekst.substr(2, 2), maand))
        return;
    LeesGetal(tekst.substr(0, 2), dag);
}

int LeeftijdOpJaar(std::string_view geboorteDatum, int jaar)
{
    int geboortejaar = 0;
    if (geboorteDatum.size() != 8 || !LeesGetal(geboorteDatum.substr(4, 4), geboortejaar))
        return -3;
    if (geboortejaar > jaar || geboortejaar < jaar - 120)
        return -2;
    return jaar - geboortejaar - 1;
}

std::string LeeftijdTekst(std::string_view geboorteDatum)
{
    const int leeftijd = LeeftijdOpJaar(geboorteDatum, 2021);
    switch (leeftijd) {
    case -3:
        return {};
    case -2:
        return "Foutieve datum";
    case -1:
        return "Geboren in 2021";
    default:
        return "Leeftijd op 01-01-2021 is " + std::to_string(leeftijd) + " jaar";
    }
}

// ---- Start-up --------------------------------------------------------------------------------------------

void InitFiscDat()
{
    KiaMinimum = 450;
    EiaMiaMinimum = 2500;
    KiaOndergrens = 2400;
    KiaBovengrens2021 = 328721;
    KiaBovengrens2020 = 323544;
    TonnageTarieven = kTonnageTarieven;
}

void InitSchijfgrenzen()
{
    Schijfgrens1 = 245000;
    Schijfgrens2 = 395000;
    Schijfgrens3 = 200000;
}

} // namespace halvorin

#pragma once

// Clients with their companies and visiting addresses in an office database at the current schema, for the
// list tests (both engines) and the list benchmark. Client i (1..n) has ID i, client number "K" + five digits,
// client type "pdovb"[i % 5], a company name that does not follow the ID order, a fiscal number of nine digits
// and an address in one of seven places.

#include "platform/ado/ado_connection.h"

#include <cstdio>
#include <string>

namespace halvorin::testing {

inline std::string KlantPlaats(int i)
{
    static const char* const plaatsen[] = {"Amsterdam", "Zwolle", "'s-Hertogenbosch", "Leeuwarden",
                                           "Den Haag", "Echt", "Goes"};
    return plaatsen[i % 7];
}

inline std::string KlantBedrijfsnaam(int i, int aantal)
{
    char naam[40];
    std::snprintf(naam, sizeof naam, "Bedrijf %05d", static_cast<int>((static_cast<long long>(i) * 7919) % aantal));
    return naam;
}

// Clients eerste .. eerste + aantal - 1.
inline void VulKlanten(ado::Connection& c, int aantal, int eerste = 1)
{
    c.BeginTrans();
    for (int i = eerste; i < eerste + aantal; ++i) {
        char nummer[16];
        std::snprintf(nummer, sizeof nummer, "K%05d", i);
        char fiscaal[16];
        std::snprintf(fiscaal, sizeof fiscaal, "%09d", 100000000 + i);
        c.Execute("INSERT INTO HlvAdressen (ID, StraatPostbus, Huisnr, Postcode, Plaats) VALUES (?, ?, ?, ?, ?)",
                  {i, "Dorpsstraat", std::to_string(i), "1234 AB", KlantPlaats(i)});
        c.Execute("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (?, ?, ?, 1)",
                  {i, std::string(nummer), std::string(1, "pdovb"[i % 5])});
        c.Execute("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer, BezoekAdresID) VALUES (?, ?, ?, ?)",
                  {i, KlantBedrijfsnaam(i, aantal), std::string(fiscaal), i});
    }
    c.CommitTrans();
}

// The client list's query: every client with its company and place; the type letter also feeds the icon
// column.
inline const char* KlantenLijstSql()
{
    return " SELECT HlvKlanten.ID as ID, HlvKlanten.Klantnummer as Klantnummer, HlvKlanten.TypeKlant as TypeKlant,"
           " 'KlantIcoKolom' as TypeKlantKleur, HlvBedrijven.Bedrijfsnaam as Bedrijfsnaam,"
           " HlvBedrijven.FiNummer as FiNummer, HlvAdressen.Plaats as Plaats\r\n FROM "
           " ( (HlvKlanten INNER JOIN HlvBedrijven ON HlvBedrijven.KlantID = HlvKlanten.ID) \r\n"
           " LEFT OUTER JOIN HlvAdressen ON HlvAdressen.ID = HlvBedrijven.BezoekAdresID) \r\n";
}

} // namespace halvorin::testing

#pragma once

// What the benches on an office's company clients share: every table made with its code tables filled, one
// user, and many company clients with their companies.

#include "database/code_table_fills.h"
#include "database/table_creators.h"
#include "sqlite_office_bench.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin::bench {

// Makes every table, fills the code tables and adds the user "an" with the given statement; returns the
// user's ID.
inline std::int32_t TabellenMetGebruiker(ado::Connection& v, const std::string& gebruikerToevoegen)
{
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        maker.maak(1);
    VulAlleCodeTabellen();
    v.Execute(gebruikerToevoegen, {});
    return static_cast<std::int32_t>(v.Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
}

// Adds the clients numbered 1 to aantal, each with a company named "Bedrijf <n> BV", the names running down
// from aantal so that name order is the reverse of number order.
inline void VoegBedrijfsklantenToe(ado::Connection& v, int aantal)
{
    VoegRijenToe(v, "INSERT INTO HlvKlanten (Klantnummer, Flag)", 2, aantal, 500,
                 [](int i, std::vector<ado::Value>& w) {
                     w.emplace_back(std::to_string(i + 1));
                     w.emplace_back(1);
                 });
    VoegRijenToe(v, "INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam)", 2, aantal, 500,
                 [aantal](int i, std::vector<ado::Value>& w) {
                     w.emplace_back(i + 1);
                     w.emplace_back("Bedrijf " + std::to_string(aantal - i) + " BV");
                 });
}

// Makes the tables with the user "an" (flag 1) and the clients numbered 1 to klanten, and gives the user a role
// (accountant of 2021) on rollen of them, spread evenly over the clients; returns the user's ID.
inline std::int32_t GebruikerMetRollen(ado::Connection& v, int klanten, int rollen)
{
    const std::int32_t gebruiker =
        TabellenMetGebruiker(v, "INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('an', 1)");
    v.BeginTrans();
    VoegBedrijfsklantenToe(v, klanten);
    VoegRijenToe(v, "INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AccordantID, DatumInvoer, DatumMutatie)", 5,
                 rollen, 400, [gebruiker, klanten, rollen](int i, std::vector<ado::Value>& w) {
                     w.emplace_back(i * (klanten / rollen) + 1);
                     w.emplace_back(2021);
                     w.emplace_back(gebruiker);
                     w.push_back(ado::Value::DatumTijd(44000.5));
                     w.push_back(ado::Value::DatumTijd(44000.5));
                 });
    v.CommitTrans();
    return gebruiker;
}

} // namespace halvorin::bench

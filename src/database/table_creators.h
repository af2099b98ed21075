#pragma once

// The creators of the tables this program owns. Each makes its table when it is absent (columns, keys,
// indexes, further steps), grants er_user its rights on a secured database when the grant flag is 1, and
// answers true when the table exists afterwards. A table that exists already is left alone. A failure is
// shown as "Fout bij aanmaken tabel <table>: \r\n" + the reason, and the creator answers false.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// Return info, workflow and code tables.
bool CreateHlvAangifte(std::uint8_t grant);
bool CreateHlvStatusRegel(std::uint8_t grant);
bool CreateHlvTaken(std::uint8_t grant);
bool CreateHlvOpvraag(std::uint8_t grant);
bool CreateHlvNotitie(std::uint8_t grant);
bool CreateHlvBezwaar(std::uint8_t grant);
bool CreateHlvTaakCode(std::uint8_t grant);
bool CreateHlvStatusCode(std::uint8_t grant);
bool CreateHlvPeriode(std::uint8_t grant);
bool CreateHlvBezwaarBeroepCode(std::uint8_t grant);
bool CreateHlvBelastingMiddel(std::uint8_t grant);
bool CreateHlvAanslagCode(std::uint8_t grant);
bool CreateHlvFunctieCode(std::uint8_t grant);
// One function-code row with Flag 1; a failure is shown and answered false.
bool InsertFunctieCode(std::int64_t code, const std::string& tekst);

// Filing module, certificates, document links and migrations.
bool CreateHlvCertificaten(std::uint8_t grant);
bool CreateHlvZVM(std::uint8_t grant);
bool CreateHlvZvmDispMode(std::uint8_t grant);
bool CreateHlvVerzendInfo(std::uint8_t grant);
bool CreateHlvOntvangstInfo(std::uint8_t grant);
bool CreateHlvConversie(std::uint8_t grant);
bool CreateHlvSubDocumenten(std::uint8_t grant);
bool CreateHlvMigratie(std::uint8_t grant);

// Per-client-year, office-year, VAT-year and SBA tables.
bool CreateUitSchatTabel(std::uint8_t grant, const std::string& tabel);
bool CreateHlvUitExtraJaar(std::uint8_t grant);
bool CreateHlvKantorenJaren(std::uint8_t grant);
bool CreateHlvBtwJaar(std::uint8_t grant);
bool CreateHlvSBAstatus(std::uint8_t grant);

// Client links, sub-companies, notes, queries and the error log.
bool CreateHlvSubBedrijven(std::uint8_t grant);
bool CreateHlvKlantenGebruikers(std::uint8_t grant);
bool CreateHlvAantekening(std::uint8_t grant);
bool CreateHlvAdvQuery(std::uint8_t grant);
bool CreateHlvFoutMeldingen(std::uint8_t grant);

struct TTabelMaker {
    const char* tabel;
    bool (*maak)(std::uint8_t grant);
};
// The 30 creators in the order the upgrade steps call them (so that every key finds its table).
const std::vector<TTabelMaker>& TabelMakersInVolgorde();

} // namespace halvorin

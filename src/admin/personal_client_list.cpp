#include "admin/personal_client_list.h"

#include "database/client_lists.h"
#include "database/clients.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/transactions.h"
#include "foundation/accents.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace halvorin {

namespace {

// "Achternaam, Voorvoegsels Tussenvoegsels" with every missing part as an empty text, so that a missing part
// never empties the whole name (the plain "+" of the texts would give NULL).
const char* kPersoonNaam = "(COALESCE(HlvPersonen.Achternaam, '') || ', ' || COALESCE(HlvPersonen.Voorvoegsels, '')"
                           " || ' ' || COALESCE(HlvPersonen.Tussenvoegsels, ''))";
// The same name as typed: each part from its accent twin where that is filled.
const char* kPersoonNaamA =
    "(COALESCE(NULLIF(HlvPersonen.Achternaam_A, ''), HlvPersonen.Achternaam, '') || ', ' || "
    "COALESCE(NULLIF(HlvPersonen.Voorvoegsels_A, ''), HlvPersonen.Voorvoegsels, '') || ' ' || "
    "COALESCE(NULLIF(HlvPersonen.Tussenvoegsels_A, ''), HlvPersonen.Tussenvoegsels, ''))";

// The name of a row as typed (the plain name wins where the twins do not match it).
std::string Naam(const THlvAdoQuery& q)
{
    return TekstMetAccenten(q.AsString("Naam"), q.AsString("NaamA"));
}

void Sorteer(std::vector<TKlantenlijstRegel>& lijst)
{
    // Each key made once: tens of thousands of names are compared many times each.
    std::vector<std::pair<std::string, std::size_t>> sleutels;
    sleutels.reserve(lijst.size());
    for (std::size_t i = 0; i < lijst.size(); ++i)
        sleutels.emplace_back(KlantenlijstSleutel(lijst[i].Naam), i);
    std::stable_sort(sleutels.begin(), sleutels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TKlantenlijstRegel> gesorteerd;
    gesorteerd.reserve(lijst.size());
    for (const auto& s : sleutels)
        gesorteerd.push_back(std::move(lijst[s.second]));
    lijst = std::move(gesorteerd);
}

// The clients of whom the user is assistant or reviewer in the current year or the year before.
std::set<std::int32_t> RolKlanten(std::int32_t gebruikerID)
{
    std::set<std::int32_t> rol;
    const std::int32_t jaar = GetHuidigJaar();
    if (jaar <= 0)
        return rol;
    const std::string sql =
        " SELECT DISTINCT KlantID\r\n FROM HlvUitSchatVelden" +
        SqlWhere(SqlAnd({SqlOr({SqlEqInt("Jaar", jaar), SqlEqInt("Jaar", jaar - 1)}),
                         SqlOr({SqlEqInt("AccordantID", gebruikerID), SqlEqInt("AssistentID", gebruikerID),
                                SqlEqInt("Assistent2ID", gebruikerID)})}));
    for (THlvAdoQuery q(sql, 4); !q.Eof(); q.Next())
        rol.insert(static_cast<std::int32_t>(q.AsInteger("KlantID")));
    return rol;
}

// Runs the statement (its text up to the condition on the clients, its other parameters `vast`, then `eind` with
// its parameters `naVast`) once for every client given, and returns the number of rows it changed: the clients go
// as one list in one parameter, so that a move of any size is one statement per kind of change (a statement per
// few hundred clients made a move of 50,000 clients on the server wait on a hundred round trips).
std::int64_t VoorAlleKlanten(const std::string& begin, const char* kolom, std::vector<ado::Value> vast,
                             const std::vector<std::int32_t>& ids, const std::string& eind = std::string(),
                             const std::vector<ado::Value>& naVast = {})
{
    const SqlDialect dialect = HuidigDialect();
    vast.emplace_back(IdLijstWaarde(dialect, ids));
    vast.insert(vast.end(), naVast.begin(), naVast.end());
    const std::int64_t rijen = ExecSqlParams(begin + InIdLijst(dialect, kolom) + eind, vast);
    if (rijen < 0)
        GooiLaatsteFout();
    return rijen;
}

} // namespace

std::string KlantenlijstSleutel(const std::string& naam)
{
    return LoCaseStr(RemoveAccents(naam));
}

char VerplaatsLetter(bool rolKlant, bool naarLijst)
{
    if (naarLijst)
        return rolKlant ? 'a' : 'j';
    return rolKlant ? 'n' : 'x';
}

void VulKlantenlijsten(std::int32_t gebruikerID, const TKlantenlijstKeuze& keuze,
                       std::vector<TKlantenlijstRegel>& links, std::vector<TKlantenlijstRegel>& rechts,
                       const std::vector<std::int32_t>* alleen)
{
    links.clear();
    rechts.clear();
    if (alleen != nullptr && alleen->empty())
        return;
    // The clients looked up go as one list in one parameter, given once for each part of a statement that names
    // them: a text of tens of thousands of numbers took the server longer to read and plan than to run.
    const SqlDialect dialect = HuidigDialect();
    const ado::Value lijst(alleen != nullptr ? IdLijstWaarde(dialect, *alleen) : std::string());
    const auto parameters = [&](std::size_t delen) {
        return alleen != nullptr ? std::vector<ado::Value>(delen, lijst) : std::vector<ado::Value>{};
    };
    const std::string alleenDeze = alleen != nullptr ? "(" + InIdLijst(dialect, "HlvKlanten.ID") + ")" : "";
    std::set<std::int32_t> getoond;
    const auto koppeling = [&](const std::string& tabel) {
        const std::string klantConditie =
            SqlAnd({SqlEqStr("HlvKlanten.ID", tabel + ".KlantID", false),
                    keuze.KantoorLinks != 0 ? SqlEqInt("HlvKlanten.KantoorID", keuze.KantoorLinks) : std::string(),
                    alleenDeze});
        return SqlJoin(SqlJoin("HlvKlantenGebruikers", 0, tabel,
                               SqlAnd({SqlEqStr("HlvKlantenGebruikers.KlantID", tabel + ".KlantID", false),
                                       SqlEqInt("HlvKlantenGebruikers.GebruikerID", gebruikerID),
                                       SqlEqInt("HlvKlantenGebruikers.Flag", 1)})),
                       0, "HlvKlanten", klantConditie);
    };
    const std::string sql =
        " SELECT HlvKlanten.KantoorID, HlvKlantenGebruikers.KlantID, HlvKlantenGebruikers.Relatie, " +
        std::string(kPersoonNaam) + " as Naam, " + kPersoonNaamA + " as NaamA\r\n FROM " + koppeling("HlvPersonen") +
        " UNION  SELECT HlvKlanten.KantoorID, HlvKlantenGebruikers.KlantID, HlvKlantenGebruikers.Relatie, "
        "HlvBedrijven.Bedrijfsnaam as Naam, HlvBedrijven.Bedrijfsnaam_A as NaamA\r\n FROM " +
        koppeling("HlvBedrijven");
    for (THlvAdoQuery q(sql, 4, parameters(2)); !q.Eof(); q.Next()) {
        const TKlantenlijstRegel regel{static_cast<std::int32_t>(q.AsInteger("KlantID")), Naam(q)};
        const std::string relatie = q.AsString("Relatie");
        if (relatie == "n") {
            rechts.push_back(regel);
        } else if (keuze.Weergave == 0 || (keuze.Weergave == 1 && relatie == "j") ||
                   (keuze.Weergave == 2 && relatie == "a")) {
            links.push_back(regel);
        }
        // Any other link is in neither list, so its client may show among the other clients below.
    }
    for (const auto& r : links)
        getoond.insert(r.KlantID);
    for (const auto& r : rechts)
        getoond.insert(r.KlantID);
    if (keuze.Weergave != 2 && (keuze.Personen || keuze.Bedrijven)) {
        const auto conditie = [&](const std::string& tabel) {
            return SqlAnd({SqlEqStr("HlvKlanten.ID", tabel + ".KlantID", false),
                           keuze.Voormalig ? std::string() : "(HlvKlanten.DatumKlantTot IS NULL)",
                           keuze.KantoorRechts != 0 ? SqlEqInt("HlvKlanten.KantoorID", keuze.KantoorRechts)
                                                    : std::string(),
                           SqlEqInt("HlvKlanten.Flag", 1), alleenDeze});
        };
        std::vector<std::string> delen;
        if (keuze.Personen)
            delen.push_back(" SELECT ID, " + std::string(kPersoonNaam) + " as Naam, " + kPersoonNaamA +
                            " as NaamA\r\n FROM " +
                            SqlJoin("HlvKlanten", 0, "HlvPersonen", conditie("HlvPersonen")));
        if (keuze.Bedrijven)
            delen.push_back(" SELECT ID, HlvBedrijven.Bedrijfsnaam as Naam, HlvBedrijven.Bedrijfsnaam_A as NaamA"
                            "\r\n FROM " +
                            SqlJoin("HlvKlanten", 0, "HlvBedrijven", conditie("HlvBedrijven")));
        std::string overig = delen[0];
        if (delen.size() > 1)
            overig += " UNION " + delen[1];
        for (THlvAdoQuery q(overig, 4, parameters(delen.size())); !q.Eof(); q.Next()) {
            const auto id = static_cast<std::int32_t>(q.AsInteger("ID"));
            if (getoond.insert(id).second)
                rechts.push_back({id, Naam(q)});
        }
    }
    Sorteer(links);
    Sorteer(rechts);
}

std::vector<char> VerplaatsKlanten(std::int32_t gebruikerID, const std::vector<std::int32_t>& klanten,
                                   bool naarLijst)
{
    std::vector<char> letters;
    if (klanten.empty())
        return letters;
    if (gebruikerID == 0)
        throw std::runtime_error("KoppelKlantenGebruikers: GebruikerID = 0");
    for (const std::int32_t klant : klanten)
        if (klant == 0)
            throw std::runtime_error("KoppelKlantenGebruikers: KlantID = 0");
    letters.reserve(klanten.size());
    THlvTransactie transactie;
    // Another user's list: a client whose returns only colleagues' programs hold is refused, as the server does.
    EisKlantenSchrijfRecht(klanten, gebruikerID);
    // The user's roles are read once for the whole move; the links are then written per letter, all clients of a
    // letter in a few statements: the links there are changed and those missing added, without reading them first.
    const std::set<std::int32_t> rol = RolKlanten(gebruikerID);
    std::map<char, std::vector<std::int32_t>> perLetter;
    for (const std::int32_t klant : klanten) {
        const char letter = VerplaatsLetter(rol.count(klant) != 0, naarLijst);
        letters.push_back(letter);
        perLetter[letter].push_back(klant);
    }
    const ado::Value gebruiker(std::int64_t{gebruikerID});
    for (const auto& [letter, ids] : perLetter) {
        if (letter == 'x') {
            VoorAlleKlanten("DELETE FROM HlvKlantenGebruikers WHERE GebruikerID = ? AND ", "KlantID", {gebruiker},
                            ids);
            continue;
        }
        const ado::Value relatie(std::string(1, letter));
        const std::int64_t gewijzigd =
            VoorAlleKlanten(" UPDATE HlvKlantenGebruikers SET Relatie = ?, Flag = 1 WHERE GebruikerID = ? AND ",
                            "KlantID", {relatie, gebruiker}, ids);
        // Every client had its link: nothing to add. A client without one gets one; where none of them had one,
        // the insert need not look for links. A client that a colleague deleted meanwhile is passed over.
        if (gewijzigd >= static_cast<std::int64_t>(ids.size()))
            continue;
        const bool zoekLinks = gewijzigd > 0;
        VoorAlleKlanten("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) SELECT ID, ?, ?, 1 "
                        "FROM HlvKlanten WHERE ",
                        "ID", {gebruiker, relatie}, ids,
                        zoekLinks ? " AND NOT EXISTS (SELECT 1 FROM HlvKlantenGebruikers WHERE "
                                    "HlvKlantenGebruikers.KlantID = HlvKlanten.ID AND "
                                    "HlvKlantenGebruikers.GebruikerID = ?)"
                                  : "",
                        zoekLinks ? std::vector<ado::Value>{gebruiker} : std::vector<ado::Value>{});
    }
    return letters;
}

std::string KlantenlijstTekst(const std::vector<std::int32_t>& klanten)
{
    std::string tekst;
    for (const std::int32_t klant : klanten) {
        const std::string nummer = ZoekFiNummer(klant, 0);
        if (!nummer.empty())
            tekst += nummer + "\r\n";
    }
    return tekst;
}

int LeesKlantenlijst(std::int32_t gebruikerID, const std::string& tekst)
{
    int aantal = 0;
    THlvTransactie transactie;
    std::size_t begin = 0;
    while (begin < tekst.size()) {
        std::size_t eind = tekst.find('\n', begin);
        if (eind == std::string::npos)
            eind = tekst.size();
        std::string regel = tekst.substr(begin, eind - begin);
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        begin = eind + 1;
        if (regel.empty())
            continue;
        std::int32_t klant = ZoekActievePersoonOpSoFiNummer(regel);
        if (klant == 0)
            klant = ZoekActiefBedrijfOpFiNummer(regel);
        if (klant == 0)
            continue;
        KoppelKlantenGebruikers(klant, gebruikerID, 'j');
        ++aantal;
    }
    return aantal;
}

} // namespace halvorin

/*
 * Moves a company's sub-number entries between the database and one shared working set, g.
 * LaadSubBedrijven fills the list from the company's KlantID; an index into that list then picks
 * the entry to read or remove. The current record and its address are prepared by a read or a
 * fresh start and written by BewaarSubBedrijf. That function runs neither of the two error checks,
 * so for a new entry they have to come first, and it leaves the list as it was until the next
 * load.
 */
#include "admin/sub_companies.h"

#include "admin/address_records.h"
#include "admin/company_handover.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/vat_year.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/names_addresses.h"

#include <stdexcept>

namespace halvorin {

namespace {

constexpr std::int32_t kBtwJaar = 2022;

bool AdresGevuld(const HlvAdressenRec& a)
{
    return NAWIsGevuld(NaarNAWAdres(a));
}

} // namespace

// Tax kind 2 gives the letter L; every other value, 0 included, gives B.
std::string SubBelastingnummer(const std::string& fiNummer, std::int32_t belastingMiddel, std::int32_t subNummer)
{
    return FiscaalNummerOpmaak(fiNummer) + " " + (belastingMiddel == kMiddelLoonheffing ? "L" : "B") + " " +
           TweeCijfers(subNummer);
}

std::string SubnummerTabTekst(std::int32_t belastingMiddel, std::int32_t subNummer)
{
    const char* voor = belastingMiddel == kMiddelLoonheffing      ? "LH"
                       : belastingMiddel == kMiddelOmzetbelasting ? "Btw"
                       : belastingMiddel == kMiddelIcp            ? "Icp"
                                                                  : "";
    return std::string(voor) + " " + TweeCijfers(subNummer);
}

void LaadSubBedrijven(TSubBedrijvenGegevens& g)
{
    g.Lijst.clear();
    THlvAdoQuery q(1);
    q.OpenSQL(" SELECT *\r\n FROM HlvSubBedrijven" +
              SqlWhere(SqlAnd({SqlEqInt("KlantID", g.Bedrijf.KlantID), "Flag <> 0"})) + " ORDER BY SubNummer");
    for (; !q.Eof(); q.Next()) {
        HlvSubBedrijvenRec rec;
        LeesSubBedrijf(q, rec);
        g.Lijst.push_back(rec);
    }
}

// The address is emptied along with the record; otherwise BewaarSubBedrijf could store the
// previous entry's address under the new one.
void BeginNieuwSubBedrijf(TSubBedrijvenGegevens& g)
{
    g.Adres = HlvAdressenRec{};
    g.Huidig = HlvSubBedrijvenRec{};
    g.Huidig.KlantID = g.Bedrijf.KlantID;
    g.Huidig.BelastingMiddel = kMiddelOmzetbelasting;
    g.Huidig.Bedrijfsnaam = g.Bedrijf.Bedrijfsnaam;
    g.Huidig.Telefoon = g.Bedrijf.Telefoon;
}

void LeesSubBedrijfVanLijst(TSubBedrijvenGegevens& g, std::size_t index)
{
    // at() throws for an index outside the list, before anything in g has changed.
    const HlvSubBedrijvenRec entry = g.Lijst.at(index);
    g.Adres = HlvAdressenRec{};
    g.Huidig = HlvSubBedrijvenRec{};
    // The tax kind is part of the key, because one sub-number can occur under several tax kinds.
    if (!GetSubBedrijf(entry.KlantID, entry.SubNummer, false, g.Huidig, entry.BelastingMiddel))
        throw std::runtime_error("Subbedrijf met KlantID=" + std::to_string(entry.KlantID) +
                                 ", Subnummer=" + std::to_string(entry.SubNummer) +
                                 ", Belastingmiddel=" + std::to_string(entry.BelastingMiddel) + " niet gevonden");
    GetAdres(g.Huidig.AdresID, g.Adres);
}

// With sub-numbers 1, 2, 2, 3 in the list, 2 gives index 1, or index 2 when laatste is set. A
// result of 0 means either the first entry or no match, so it can serve as a default selection but
// not as proof that the number exists.
std::size_t IndexVanSubnummer(const TSubBedrijvenGegevens& g, std::int32_t subNummer, bool laatste)
{
    std::size_t gevonden = 0;
    for (std::size_t i = 0; i < g.Lijst.size(); ++i)
        if (g.Lijst[i].SubNummer == subNummer) {
            gevonden = i;
            if (!laatste)
                break;
        }
    return gevonden;
}

bool AdresVanHoofdbedrijf(const TSubBedrijvenGegevens& g)
{
    const std::int32_t id = g.Huidig.AdresID;
    // Zero is ruled out first: a company with an address ID of 0 would otherwise match a
    // sub-company that has no address.
    return id != 0 && (id == g.Bedrijf.BezoekAdresID || id == g.Bedrijf.PostAdresID);
}

void BewaarSubBedrijf(TSubBedrijvenGegevens& g)
{
    {
        THlvTransactie transactie;
        if (!AdresVanHoofdbedrijf(g)) {
            // An address row that already exists is stored even when its fields were emptied, so
            // that clearing it reaches the database. A new address without content gets no row,
            // and the sub-company then refers to ID 0.
            if (BestaatAdres(g.Adres.ID) || AdresGevuld(g.Adres)) {
                BergAdres(g.Adres);
                g.Huidig.AdresID = g.Adres.ID;
            } else {
                g.Huidig.AdresID = 0;
            }
        }
        BergSubBedrijf(g.Huidig);
    }
    // Reached only when the storing above did not throw, so a failure leaves the passed-on
    // sub-number unchanged.
    SubnummerDoorgifte().Huidig = g.Huidig.SubNummer;
    // The tax kind plays no part in this test: entries with the same sub-number share one VAT-year
    // row.
    if (!BestaatBtwJaar(g.Huidig.KlantID, kBtwJaar, g.Huidig.SubNummer)) {
        THlvTransactie transactie;
        THlvBtwJaarRec btw;
        btw.KlantID = g.Huidig.KlantID;
        btw.Jaar = kBtwJaar;
        btw.SubNummer = g.Huidig.SubNummer;
        BergBtwJaar(btw);
    }
}

std::string FoutenNieuwSubBedrijf(const HlvSubBedrijvenRec& rec)
{
    std::string fouten;
    // Both errors can be reported together; the line break after the first puts the second on its
    // own line.
    if (rec.SubNummer == 0)
        fouten += "Subnummer niet of niet correct ingevuld\r\n";
    if (rec.BelastingMiddel == 0)
        fouten += "Belastingmiddel niet aangegeven";
    return fouten;
}

std::string BestaatAlFout(const TSubBedrijvenGegevens& g)
{
    if (!BestaatSubBedrijf(g.Huidig.KlantID, g.Huidig.SubNummer, false, g.Huidig.BelastingMiddel))
        return {};
    return "Een bedrijf met belastingnummer " +
           SubBelastingnummer(g.Bedrijf.FiNummer, g.Huidig.BelastingMiddel, g.Huidig.SubNummer) +
           " is al aanwezig." + "\r\n" + "Wijzig het subnummer en/of het belastingmiddel, of kies annuleren. ";
}

void VerwijderSubBedrijf(TSubBedrijvenGegevens& g, std::size_t index)
{
    // A copy, not a reference, since the erase below would invalidate a reference while the key is
    // still needed. Later entries move down one index: after removing index 1, the old index 2 is
    // 1.
    const HlvSubBedrijvenRec entry = g.Lijst.at(index);
    g.Lijst.erase(g.Lijst.begin() + static_cast<std::ptrdiff_t>(index));
    THlvAdoQuery q(1);
    if (SelectSubBedrijf(q, entry.KlantID, false, entry.BelastingMiddel, entry.SubNummer)) {
        q.Edit();
        // The row itself stays; LaadSubBedrijven skips it because it selects on a Flag other than
        // 0.
        q.SetField("Flag", 0);
        q.Post();
    }
}

// Afterwards AdresVanHoofdbedrijf holds, so BewaarSubBedrijf keeps this ID and does not write
// g.Adres. When the result is false, g is unchanged.
bool GebruikAdresHoofdbedrijf(TSubBedrijvenGegevens& g)
{
    std::int32_t id = 0;
    if (BestaatAdres(g.Bedrijf.BezoekAdresID))
        id = g.Bedrijf.BezoekAdresID;
    else if (BestaatAdres(g.Bedrijf.PostAdresID))
        id = g.Bedrijf.PostAdresID;
    if (id == 0)
        return false;
    g.Adres = HlvAdressenRec{};
    GetAdres(id, g.Adres);
    g.Huidig.AdresID = id;
    return true;
}

} // namespace halvorin

/*
 * Settles, field by field, whose value survives when two users edited one record, and locks a row
 * for the write that follows. The choice works on texts alone and only marks fields; the caller
 * copies the marked values. The question is asked here, so the choice has to be made outside a
 * transaction, while the row lock needs an open one.
 */
#include "admin/record_merge.h"

#include "database/last_error.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "foundation/date_routines.h"
#include "foundation/user_interaction.h"

#include <stdexcept>

namespace halvorin {

namespace {

std::string Toon(const TVeldWaarden& veld, const std::string& waarde)
{
    // A field's own formatter gets empty values too, so "(leeg)" is not applied to it.
    if (veld.toon)
        return (*veld.toon)(waarde);
    // ID 0 means no office or person, but a plain number 0 is shown as "0".
    const bool id = veld.soort == TVeldSoort::Kantoor || veld.soort == TVeldSoort::Persoon;
    if (waarde.empty() || (id && waarde == "0"))
        return "(leeg)";
    switch (veld.soort) {
    case TVeldSoort::JaNee:
        return waarde == "1" ? "ja" : "nee";
    case TVeldSoort::Datum:
        return waarde.size() == 8 ? DatumTekstMetTeken(waarde, '-') : waarde;
    case TVeldSoort::Kantoor: {
        const std::string naam = GetKantoorNaamVanID(std::stoll(waarde));
        return naam.empty() ? waarde : naam;
    }
    case TVeldSoort::Persoon: {
        const std::string naam = GetPersoonsNaam(std::stoll(waarde));
        return naam.empty() ? waarde : naam;
    }
    default:
        return waarde;
    }
}

} // namespace

std::optional<std::vector<bool>> KiesOpgeslagenWaarden(const std::vector<TVeldWaarden>& velden,
                                                       const std::string& naam)
{
    // False keeps the user's value. Loaded A, stored B: own A gives true, own B stays false
    // without a question, own C is asked about.
    std::vector<bool> opgeslagen(velden.size(), false);
    std::vector<std::size_t> beide;
    for (std::size_t i = 0; i < velden.size(); ++i) {
        const TVeldWaarden& veld = velden[i];
        if (veld.opgeslagen == veld.geladen)
            continue;   // nobody else changed it: this user's value, changed or not
        if (!veld.eigenGewijzigd)
            opgeslagen[i] = true;   // untouched here: the colleague's change
        else if (veld.opgeslagen != veld.eigen && veld.soort != TVeldSoort::Stil)
            beide.push_back(i);
    }
    if (!beide.empty()) {
        std::string vraag = "De gegevens van " + naam + " zijn door een andere gebruiker gewijzigd nadat u dit "
                            "venster opende.\r\nU heeft dezelfde gegevens gewijzigd:\r\n";
        for (const std::size_t i : beide)
            vraag += "\r\n" + *velden[i].naam + "\r\n    opgeslagen: " + Toon(velden[i], velden[i].opgeslagen) +
                     "\r\n    uw invoer: " + Toon(velden[i], velden[i].eigen) + "\r\n";
        vraag += "\r\nWilt u uw invoer opslaan?\r\n(Nee: de opgeslagen gegevens blijven staan; de andere "
                 "wijzigingen worden in beide gevallen bewaard.)";
        const int keuze = MessageDialog(vraag, mtConfirmation, mbJaNeeAnnuleren, 0);
        // Closing the question without an answer counts as Annuleren.
        if (keuze != mrYes && keuze != mrNo)
            return std::nullopt;
        // Nee turns only the conflicting fields; the colleague's other changes were marked in the
        // loop above.
        if (keuze == mrNo)
            for (const std::size_t i : beide)
                opgeslagen[i] = true;
    }
    return opgeslagen;
}

void HoudRijVast(const std::string& tabel, std::int64_t id)
{
    const std::int64_t rijen =
        ExecSqlParams("UPDATE " + tabel + " SET LockGebruikerID = LockGebruikerID WHERE ID = ?", {ado::Value(id)});
    // A negative count is a failed statement, zero a row that no longer exists; both leave by an
    // exception, so the caller's write is not reached.
    if (rijen < 0)
        GooiLaatsteFout();
    if (rijen == 0)
        throw std::runtime_error("Rij met ID = " + std::to_string(id) + " niet gevonden in " + tabel +
                                 ": een andere gebruiker heeft haar verwijderd");
}

} // namespace halvorin

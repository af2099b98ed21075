#include "database/new_client_outcome.h"

#include "database/client_saving.h"
#include "database/data_module.h"
#include "database/lookups.h"
#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/user_interaction.h"

#include <string>
#include <vector>

namespace halvorin {

namespace {

// A client waiting for the outcome of its return's first save: the connection that sent that COMMIT and the
// number it gave it.
struct TWachtendeKlant {
    const ado::Connection* verbinding = nullptr;
    std::int64_t transactie = 0;
    std::int32_t klant = 0;
    std::string stand; // the client as the wizard left it (NieuweKlantStand)
};

std::vector<TWachtendeKlant>& Wachtend()
{
    static std::vector<TWachtendeKlant> wachtend;
    return wachtend;
}

// The sentence that tells the user the client stays, without the return.
std::string KlantBlijftTekst(std::int32_t klantID)
{
    std::string naam;
    try {
        naam = GetBedrijfsnaam(klantID);
    } catch (const std::exception&) {
    }
    return "De klant " + (naam.empty() ? std::to_string(klantID) : naam) +
           " die u voor de nieuwe aangifte invoerde, blijft bewaard zonder de aangifte: intussen is de klant ook "
           "elders gebruikt of gewijzigd.";
}

enum class TTerugname { Verwijderd, Blijft, Mislukt };

// Takes the wizard's client back when nothing but the wizard's own rows refer to it. A failure is logged; shown
// too when `melden` (not from a look at the connection, which tries again at its next turn).
TTerugname NeemKlantUit(std::int32_t klantID, const std::string& stand, bool melden)
{
    try {
        return VerwijderOngebruikteNieuweKlant(klantID, stand) ? TTerugname::Verwijderd : TTerugname::Blijft;
    } catch (const std::exception& e) {
        const std::string tekst = "TXqHoofdForm._NewDocumentDB()\r\nFout bij verwijderen nieuwe klant " +
                                  std::to_string(klantID) + ":\r\n" + e.what();
        if (melden)
            ErrorMessage(tekst, mtError, mbOKAlleen, 0, true);
        else
            FoutMelding(tekst, true);
        return TTerugname::Mislukt;
    }
}

// Tells the user, in a later turn of the screen (a look at the connection runs inside other work), that the
// client stays.
void MeldKlantBlijftStraks(std::int32_t klantID)
{
    Straks(nullptr, [tekst = KlantBlijftTekst(klantID)] { MessageDialog(tekst, mtInformation, mbOKAlleen, 0); });
}

} // namespace

std::string NieuweKlantNaMisluktEersteOpslag(std::int32_t klantID, std::int32_t nieuweKlantID,
                                             const std::string& stand)
{
    if (nieuweKlantID == 0 || nieuweKlantID != klantID)
        return {};
    THlvDataModule* module = GetHlvDataModule();
    const ado::Connection* c = module ? module->Verbinding() : nullptr;
    if (c && c->LastCommitOutcome() == ado::Connection::CommitOutcome::Unknown) {
        // Without a number to ask after, the COMMIT may still land unseen: the client stays.
        if (c->UnknownCommitTransaction() != 0)
            Wachtend().push_back({c, c->UnknownCommitTransaction(), nieuweKlantID, stand});
        return {};
    }
    return NeemKlantUit(nieuweKlantID, stand, true) == TTerugname::Blijft ? KlantBlijftTekst(nieuweKlantID) : std::string();
}

void BeslisWachtendeNieuweKlanten()
{
    auto& wachtend = Wachtend();
    if (wachtend.empty())
        return;
    THlvDataModule* module = GetHlvDataModule();
    if (!module || module->InTransactie())
        return;
    ado::Connection* c = module->Verbinding();
    if (!c || c->Busy())
        return;
    for (auto it = wachtend.begin(); it != wachtend.end();) {
        if (it->verbinding != c) {
            ++it;
            continue;
        }
        ado::Connection::CommitOutcome uitkomst = ado::Connection::CommitOutcome::Unknown;
        try {
            uitkomst = c->CommitOutcomeOf(it->transactie, false);
        } catch (const std::exception& e) {
            module->LogSql(e.what());
        }
        if (uitkomst == ado::Connection::CommitOutcome::Unknown) {
            ++it;
            continue;
        }
        const std::int32_t klant = it->klant;
        const std::string stand = it->stand;
        if (uitkomst != ado::Connection::CommitOutcome::NotStored) {
            it = wachtend.erase(it);
            continue;
        }
        // A client that a colleague holds at this moment is looked at again at the next turn.
        const TTerugname terugname = NeemKlantUit(klant, stand, false);
        if (terugname == TTerugname::Mislukt) {
            ++it;
            continue;
        }
        it = wachtend.erase(it);
        if (terugname == TTerugname::Blijft)
            MeldKlantBlijftStraks(klant);
    }
}

void BeslisNieuweKlantenVoorSluiten()
{
    THlvDataModule* module = GetHlvDataModule();
    if (!module || Wachtend().empty())
        return;
    BeslisWachtendeNieuweKlanten();
    std::erase_if(Wachtend(), [c = module->Verbinding()](const TWachtendeKlant& w) { return w.verbinding == c; });
}

std::size_t WachtendeNieuweKlanten()
{
    return Wachtend().size();
}

} // namespace halvorin

#include "database/new_client_outcome.h"

#include "database/client_saving.h"
#include "database/data_module.h"
#include "foundation/error_routine.h"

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
};

std::vector<TWachtendeKlant>& Wachtend()
{
    static std::vector<TWachtendeKlant> wachtend;
    return wachtend;
}

void NeemKlantUit(std::int32_t klantID)
{
    try {
        VerwijderOngebruikteNieuweKlant(klantID);
    } catch (const std::exception& e) {
        ErrorMessage("TXqHoofdForm._NewDocumentDB()\r\nFout bij verwijderen nieuwe klant " + std::to_string(klantID) +
                         ":\r\n" + e.what(),
                     mtError, mbOKAlleen, 0, true);
    }
}

} // namespace

void NieuweKlantNaMisluktEersteOpslag(std::int32_t klantID, std::int32_t nieuweKlantID)
{
    if (nieuweKlantID == 0 || nieuweKlantID != klantID)
        return;
    THlvDataModule* module = GetHlvDataModule();
    const ado::Connection* c = module ? module->Verbinding() : nullptr;
    if (c && c->LastCommitOutcome() == ado::Connection::CommitOutcome::Unknown) {
        // Without a number to ask after, the COMMIT may still land unseen: the client stays.
        if (c->UnknownCommitTransaction() != 0)
            Wachtend().push_back({c, c->UnknownCommitTransaction(), nieuweKlantID});
        return;
    }
    NeemKlantUit(nieuweKlantID);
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
        it = wachtend.erase(it);
        if (uitkomst == ado::Connection::CommitOutcome::NotStored)
            NeemKlantUit(klant);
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

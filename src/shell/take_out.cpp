/*
 * Decides whether a returned file may replace a document, and hands back the row it read with the
 * verdict. The answer starts as Geweigerd and changes only after one chain of checks has passed,
 * so an early return is a refusal.
 */
#include "shell/take_out.h"

#include "database/data_module.h"
#include "database/database_info.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "database/users.h"

namespace halvorin {

bool IsUitgenomen(const HlvDocumentenRec& document)
{
    return document.AlleenLezen && document.LockGebruikerID != 0;
}

TTerugplaatsControle ControleerTerugplaatsen(THlvDataModule& module, const std::string& dbGUID,
                                             std::int64_t documentID, const std::string& soortDocument)
{
    TTerugplaatsControle uit;
    LeesDatabaseInfo(module);
    const std::int64_t gebruiker = module.HuidigeGebruiker.ID;
    // The order matters: GetDocument fills uit.Document before its kind is compared, and the right
    // is asked only for a row that was found. A refusal can therefore still carry a filled
    // Document, so callers must go by Stand.
    if (dbGUID.empty() || dbGUID != module.DatabaseInfo.DbGUID || documentID == 0 || gebruiker == 0 ||
        !GetDocument(documentID, uit.Document, true) || uit.Document.SoortDocument != soortDocument ||
        !RechtOpDocument(module, gebruiker, documentID))
        return uit;
    if (!IsUitgenomen(uit.Document))
        uit.Stand = TTerugplaatsStand::NietUitgenomen;
    else if (uit.Document.LockGebruikerID == gebruiker)
        uit.Stand = TTerugplaatsStand::DoorGebruiker;
    else if (IsDbBeheerder(module)) {
        uit.Stand = TTerugplaatsStand::DoorAnder;
        uit.Houder = GetGebruikerNaam(uit.Document.LockGebruikerID);
    }
    return uit;
}

} // namespace halvorin

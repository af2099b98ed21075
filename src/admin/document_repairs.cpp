#include "admin/document_repairs.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace halvorin {

std::string VrijgevenConditie(const std::string& soortDocument)
{
    return SqlAnd({SqlEqStr("HlvDocumenten.SoortDocument", soortDocument, true),
                   "(HlvDocumenten.LockGebruikerID > 0)"});
}

bool MagVrijgeven(THlvDataModule& module, std::int64_t houderID)
{
    return !IsBeveiligdeDatabase(module) || IsDbBeheerder(module) ||
           ZelfdeLogin(houderID, static_cast<std::int64_t>(module.HuidigeGebruiker.ID));
}

std::string VrijgevenDocument(THlvDataModule& module, std::int32_t documentID, const std::string& bestandsnaam)
{
    ado::Connection& c = module.OpenVerbinding();
    const auto rij = c.Query("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = ?", {ado::Value(documentID)});
    if (rij.rows.empty())
        throw std::runtime_error("Document met DocId = " + std::to_string(documentID) + " niet gevonden");
    const std::int64_t houder = rij.rows[0][0].IsNull() ? 0 : rij.rows[0][0].AsInteger();
    if (houder != 0 && !MagVrijgeven(module, houder))
        throw std::runtime_error(GeenRechtOpVrijgeven(GetGebruikerNaam(houder)));
    if (houder == 0 || IsDbBeheerder(module) || !IsBeveiligdeDatabase(module)) {
        CheckInDocument(documentID);
    } else {
        // Only the lock that was checked: one taken over meanwhile by someone else stays.
        c.Execute("UPDATE HlvDocumenten SET LockGebruikerID = NULL, AlleenLezen = " + SqlBoolean(false) +
                      " WHERE ID = ? AND LockGebruikerID = ?",
                  {ado::Value(documentID), ado::Value(houder)});
    }
    return "  " + KolomTekst(bestandsnaam, 43) + "Vrijgegeven";
}

std::string VrijgevenKop()
{
    return "  " + KolomTekst("Naam", 43) + "Resultaat";
}

std::string GeenRechtOpVrijgeven(const std::string& houder)
{
    return "U mag deze aangifte niet vrijgeven: " + houder +
           " heeft haar in gebruik, en alleen de beheerder van de database geeft aangiften van anderen vrij";
}

std::string VrijgevenRegel(const std::string& bestandsnaam, const std::string& houder)
{
    return PadRightSpaces(bestandsnaam, 40) + " (" + houder + ")";
}

std::vector<TBeschadigdDocument> ZoekBeschadigdeAangiften(THlvDataModule& module, const std::string& soortDocument)
{
    // Only the documents of the login's own groups, as in the return chooser.
    std::string opslag;
    OpslagtabelFilter(module, opslag);
    const auto res = module.OpenVerbinding().Query(
        "SELECT ID, Bestandsnaam FROM HlvDocumenten WHERE HlvDocumenten.Flag = 1 AND HlvDocumenten.SoortDocument = ?"
        " AND HlvDocumenten.ID NOT IN (SELECT DocumentID FROM HlvKlantenDocumenten WHERE DocumentID IS NOT NULL)" +
            (opslag.empty() ? std::string() : " AND " + opslag) + " ORDER BY ID",
        {ado::Value(soortDocument)});
    std::vector<TBeschadigdDocument> uit;
    for (const auto& r : res.rows)
        uit.push_back({static_cast<std::int32_t>(r[0].AsInteger()), r[1].AsText()});
    // The returns found unreadable at an open, while still live, of the type, in the user's groups and not
    // saved again since.
    for (const auto& [id, mutatie] : module.OnleesbareDocumenten) {
        if (std::any_of(uit.begin(), uit.end(), [id = id](const TBeschadigdDocument& d) { return d.ID == id; }))
            continue;
        const auto rij = module.OpenVerbinding().Query(
            "SELECT ID, Bestandsnaam, DatumMutatie FROM HlvDocumenten WHERE HlvDocumenten.ID = ?"
            " AND HlvDocumenten.Flag = 1 AND HlvDocumenten.SoortDocument = ?" +
                (opslag.empty() ? std::string() : " AND " + opslag),
            {ado::Value(id), ado::Value(soortDocument)});
        if (rij.rows.size() != 1)
            continue;
        const ado::Value& datum = rij.rows[0][2];
        if (std::fabs((datum.IsNull() ? 0.0 : datum.AsDateTime()) - mutatie) > 1e-6)
            continue;
        uit.push_back({id, rij.rows[0][1].AsText()});
    }
    std::sort(uit.begin(), uit.end(),
              [](const TBeschadigdDocument& a, const TBeschadigdDocument& b) { return a.ID < b.ID; });
    return uit;
}

bool VerwijderBeschadigdeAangifte(THlvDataModule& module, const TBeschadigdDocument& document)
{
    ado::Connection& c = module.OpenVerbinding();
    const auto res = c.Query("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = ?", {ado::Value(document.ID)});
    if (res.rows.size() != 1 || res.rows[0][0].AsText() != document.Bestandsnaam) {
        MessageDialog("Fout in data sorteren.", mtError, mbOKAlleen, 0);
        return false;
    }
    c.Execute("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = ?", {ado::Value(document.ID)});
    return true;
}

} // namespace halvorin

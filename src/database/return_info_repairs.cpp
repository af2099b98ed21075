/*
 * Merges duplicate return rows into one, and looks up a return's document and the migration login.
 * OntDubbelAangifteInfo finds the groups that contain a row without a sub-number, picks the row to
 * keep and hands each other row to RepareerDubbeleAangifteInfo, which moves the dependent rows and
 * then deletes the duplicate. The repair reports its own errors and does not pass them on, so the
 * caller learns the outcome by querying for remaining duplicates. The document lookup and the
 * login reader stand apart from this and report through their result and output arguments.
 */
#include "database/return_info_repairs.h"

#include "database/addresses_notes.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/text_scrambler.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/note_record.h"
#include "foundation/user_interaction.h"

#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

std::string Nr(std::int64_t n) { return std::to_string(n); }

// Two rows are duplicates only when all five parts match; the defaulted comparison covers any part
// added later.
struct TSleutel {
    std::int64_t klant, jaar, periode, middel, sub;
    bool operator==(const TSleutel&) const = default;
};

// The key of a return-info row, a missing sub-number read as 0; false when there is no row.
bool LeesSleutel(std::int32_t id, TSleutel& s)
{
    THlvAdoQuery q(" SELECT KlantID,Jaar,Periode,BelastingMiddel,SubNummer\r\n FROM HlvAangifte" +
                       SqlWhere(SqlSleutel("ID", id)),
                   4);
    if (q.Eof())
        return false;
    s = {q.AsInteger("KlantID"), q.AsInteger("Jaar"), q.AsInteger("Periode"), q.AsInteger("BelastingMiddel"),
         q.AsInteger("SubNummer")};
    return true;
}

// Turns a negative result into an exception, so a failing statement ends the repair at once. A
// statement that touches no rows passes.
void Voer(const std::string& sql)
{
    if (ExecSqlParams(sql, {}) < 0)
        GooiLaatsteFout();
}

// Ends the progress reporting however the scope is left.
struct TVoortgang {
    TVoortgang(const std::string& tekst, int maximum) { InitVoortgang(tekst, maximum, false); }
    ~TVoortgang() { EindeVoortgang(); }
};

} // namespace

void RepareerDubbeleAangifteInfo(std::int32_t dubbelID, std::int32_t behoudenID)
{
    CloseAllQuerys();
    if (dubbelID == 0)
        return;
    try {
        TSleutel dubbel{}, behouden{};
        // The keys are read again here, so a wrong pair of IDs cannot merge two different returns.
        // Equal IDs must be refused, because the deletes below would otherwise remove the row that
        // is to be kept.
        if (dubbelID == behoudenID || !LeesSleutel(dubbelID, dubbel) || !LeesSleutel(behoudenID, behouden) ||
            !(dubbel == behouden))
            throw std::runtime_error("aangifte " + Nr(dubbelID) + " is geen dubbele van aangifte " + Nr(behoudenID));
        const std::string vanDubbel = SqlWhere(SqlSleutel("AangifteID", dubbelID));
        THlvTransactie transactie;

        std::vector<std::int32_t> taken;
        // The codes are collected first, so this dataset is gone before the loop below writes to
        // the same table.
        for (THlvDataSet q(2, " SELECT TaakCode\r\n FROM HlvTaken" + vanDubbel); !q.Eof(); q.Next())
            taken.push_back(GetIntVeld(q, "TaakCode"));
        for (std::int32_t code : taken) {
            THlvTaakRec taak;
            // Where both returns have the task, the kept return's row wins and the duplicate's is
            // dropped by the delete below.
            if (!BestaatTaak(behoudenID, code) && GetTaak(dubbelID, code, taak)) {
                taak.Nieuw = true;
                taak.AangifteID = behoudenID;
                BergTaak(taak);
            }
        }
        Voer(" DELETE \r\n FROM HlvTaken" + vanDubbel);

        std::vector<THlvNotitieRec> notities;
        for (THlvDataSet q(2, " SELECT *\r\n FROM HlvNotitie" + vanDubbel); !q.Eof(); q.Next()) {
            THlvNotitieRec n;
            LeesNotitie(q, n);
            // A note counts as present when sub-form, page and attribute all match; the kept
            // return's text then stays.
            if (!BestaatNotitie(behoudenID, n.SubForm, n.Pagina, n.Kenmerk))
                notities.push_back(n);
        }
        for (THlvNotitieRec& n : notities) {
            n.Nieuw = true;
            n.AangifteID = behoudenID;
            BergNotitie(n);
        }
        Voer(" DELETE \r\n FROM HlvNotitie" + vanDubbel);

        // Requests and status lines are moved without a check for overlap, so the kept return ends
        // up with both histories under their existing IDs.
        Voer(" UPDATE HlvOpvraag SET AangifteID = " + Nr(behoudenID) + vanDubbel);
        Voer(" UPDATE HlvStatusRegel SET AangifteID = " + Nr(behoudenID) + vanDubbel);
        Voer(" DELETE \r\n FROM HlvAangifte" + SqlWhere(SqlSleutel("ID", dubbelID)));
        // SelectAangifteInfo compares the sub-number exactly, so a kept row still holding NULL
        // would not be found by a search for 0.
        Voer(" UPDATE HlvAangifte SET SubNummer = 0 " + SqlWhere(SqlSleutel("ID", behoudenID)));
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerDubbeleAangifteInfo", "Het herstellen van dubbele aangiftegegevens",
                         e.what());
    }
}

bool OntDubbelAangifteInfo()
{
    // The groups of rows that share client, year, period, tax kind and sub-number, a missing one counting as 0.
    const std::string groepen =
        " SELECT KlantID,Jaar,Periode,BelastingMiddel\r\n FROM HlvAangifte\r\n GROUP BY "
        "KlantID,Jaar,Periode,BelastingMiddel,COALESCE(SubNummer,0)\r\n HAVING COUNT(*) > 1";
    try {
        THlvDataSet rijen(3, " SELECT KlantID,Jaar,Periode,BelastingMiddel\r\n FROM HlvAangifte" +
                                 SqlWhere("SubNummer IS NULL "));
        TVoortgang voortgang("Ontdubbelen aangifteInfo", rijen.GetRecordCount());
        for (; !rijen.Eof(); rijen.Next()) {
            const std::string sleutel = SqlAnd(
                {"KlantID = " + Nr(rijen.AsInteger("KlantID")), "Jaar = " + Nr(rijen.AsInteger("Jaar")),
                 "Periode = " + Nr(rijen.AsInteger("Periode")),
                 "BelastingMiddel = " + Nr(rijen.AsInteger("BelastingMiddel")), "COALESCE(SubNummer,0) = 0"});
            // The row with a document stays, else the lowest ID.
            std::vector<std::int32_t> ids;
            // The repair copies no column of the deleted row, so this order decides which
            // DocumentID survives. With IDs 5 (no document), 9 and 12 (both with one), the list is
            // 9, 12, 5, and 12 and 5 are merged into 9.
            for (THlvDataSet groep(2, " SELECT ID\r\n FROM HlvAangifte" + SqlWhere(sleutel) +
                                          "\r\n ORDER BY CASE WHEN DocumentID IS NULL THEN 1 ELSE 0 END, ID");
                 !groep.Eof(); groep.Next())
                ids.push_back(GetIntVeld(groep, "ID"));
            for (std::size_t i = 1; i < ids.size(); ++i)
                RepareerDubbeleAangifteInfo(ids[i], ids[0]);
            ZetVoortgang(0);
        }
        // Also counts duplicates with a non-zero sub-number, which the loop does not visit, so
        // false can mean either those or a failed repair.
        return THlvDataSet(2, groepen).Eof();
    } catch (const std::exception& e) {
        MeldDatabaseFout("OntDubbelAangifteInfo", "Het herstellen van dubbele aangiftegegevens", e.what());
        return false;
    }
}

bool ZoekAangifteDocument(std::int32_t klantID, std::int32_t jaar, std::uint8_t periode, std::uint8_t belastingMiddel,
                          std::int32_t subNummer, std::int32_t& documentID, std::string& bestandsnaam)
{
    bestandsnaam.clear();
    documentID = 0;
    THlvAangifteInfoRec info;
    if (!GetAangifteInfoBijSleutel(klantID, jaar, periode, belastingMiddel, subNummer, info))
        return false;
    // Set before the checks that follow, so the caller can get an ID, and further on a file name,
    // together with a false result.
    documentID = info.DocumentID;
    HlvDocumentenRec document;
    if (documentID == 0 || !GetDocument(documentID, document, true))
        return false;
    bestandsnaam = document.Bestandsnaam;
    if (document.Flag != 1)
        return false;
    bool gevonden = true;
    // Only tax kind 1 also requires the document to be linked to the client.
    if (belastingMiddel == 1) {
        THlvAdoQuery q(4);
        gevonden = SelectKlantDocument(q, klantID, documentID, false);
    }
    if (gevonden) {
        THlvAdoQuery q(4);
        // The lookup writes here: at status code 2900 it clears the flag that the check above
        // requires to be 1, and answers false.
        if (SelectStatusregel(q, info.HuidigeStatusID, false) && GetIntVeld(q, "StatusCode") == 2900) {
            ZetDocumentFlag(documentID, 0);
            gevonden = false;
        }
    }
    return gevonden;
}

bool GetMigratieLogin(THlvDataModule& module, std::string& user, std::string& password)
{
    TDataModuleOmgeving& o = module.Omgeving();
    if (o.NetwerkIniNaam().empty())
        return false;
    user = o.LeesNetwerkIni("Migratie", "User");
    password = o.LeesNetwerkIni("Migratie", "Password");
    // Empty values skip the decoding. The final test looks at the decoded texts, so both must be
    // non-empty after it.
    if (!user.empty())
        user = OntsleutelTekst(user);
    if (!password.empty())
        password = OntsleutelTekst(password);
    return !user.empty() && !password.empty();
}

bool GetMigratieLogin(std::string& user, std::string& password)
{
    return GetMigratieLogin(HuidigeModule(), user, password);
}

} // namespace halvorin

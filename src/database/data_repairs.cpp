/*
 * Repairs client and sending rows with fixed UPDATE statements and gives a new GUID to rows that
 * lack one. The two repairs work set by set: each runs its SQL, counts the changed rows and turns
 * an exception into a message, so the caller simply goes on. The GUID filling goes row by row
 * through VulKolom, which both tables share together with one pair of counters, and there an
 * exception travels on to the caller.
 */
#include "database/data_repairs.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"

namespace halvorin {

// The test needs BetaaltVPB from HlvBedrijven while the UPDATE changes HlvKlanten, so a subselect
// over both tables supplies the client IDs. A converted client no longer has type "v", so a second
// run does not pick it up again.
void RepareerVenOfBedr(THlvDataModule& m)
{
    try {
        const std::int64_t aantal = ExecSqlAantal(
            " UPDATE HlvKlanten SET TypeKlant = 'b' WHERE ID IN (" + std::string(" SELECT ID\r\n FROM ") +
            SqlJoin("HlvKlanten", 0, "HlvBedrijven", SqlEqStr("HlvKlanten.ID", "HlvBedrijven.KlantID", false)) +
            SqlWhere(SqlAnd({SqlEqStr("HlvKlanten.TypeKlant", "v", true), SqlEqBool("HlvBedrijven.BetaaltVPB", false)})) +
            ")");
        if (aantal > 0)
            m.UpdateLog.push_back(std::to_string(aantal) +
                                  " bedrijven van het klanttype Vennootschap omgezet naar het klanttype Bedrijf ");
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerVenOfBedr", "Het herstellen van de klantgegevens in de database", e.what());
    }
}

void RepareerJaarinVerzendINfo(THlvDataModule& m)
{
    // A WelkProgramma code with the year its rows must carry. With {69, 2009}, a row of code 69
    // that says 2008 becomes 2009.
    static const struct {
        int code;
        int jaar;
    } kParen[] = {{69, 2009}, {68, 2008}, {67, 2008}, {73, 2009}, {79, 2010}, {78, 2009}, {77, 2009}};
    try {
        std::int64_t totaal = 0;
        for (const auto& paar : kParen) {
            const std::string jaar = std::to_string(paar.jaar);
            // Rows that already have the right year are left out, so the count holds real changes
            // only. In SQL a NULL year does not satisfy <> either, so such rows stay NULL here.
            const std::int64_t n =
                ExecSqlAantal(" UPDATE HlvVerzendInfo SET Jaar = " + jaar + " WHERE (WelkProgramma = " +
                              std::to_string(paar.code) + ") " + " AND (Jaar <> " + jaar + ")");
            if (n > 0)
                totaal += n;
        }
        // Code 23 gets a year only where none is filled in: 0 and NULL become 2009, but 2010
        // stays. NULL needs its own test because Jaar = 0 does not hold for it.
        const std::int64_t n = ExecSqlAantal(" UPDATE HlvVerzendInfo SET Jaar = 2009  WHERE (WelkProgramma = 23)"
                                             " AND ((Jaar = 0) OR (Jaar IS NULL)) ");
        if (n > 0)
            totaal += n;
        if (totaal > 0)
            m.UpdateLog.push_back(std::to_string(totaal) + " reparaties jaartallen verzendgegevens ZokWin2010 ");
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerJaarinVerzendINfo", "Het herstellen van de verzendgegevens in de database",
                         e.what());
    }
}

namespace {

// Fills one GUID column in one transaction. The query selects the table's key with the column, so that each
// row can be written back.
void VulKolom(const std::string& sql, const std::string& kolom, std::int64_t& aangemaakt, std::int64_t& bezocht)
{
    THlvAdoQuery query(sql, 0);
    InitVoortgang("Klanten voorzien van Globale Unieke IDentiteit", query.GetRecordCount(), false);
    try {
        // Lives inside the try block, so the transaction has ended, by the normal way out or by an
        // exception, before the query is closed below.
        THlvTransactie transactie;
        for (query.First(); !query.Eof(); query.Next()) {
            // A GUID that is present is never replaced, so a repeated run fills only the gaps.
            if (query.FieldByName(kolom).AsText().empty()) {
                query.Edit();
                query.SetField(kolom, NieuweStrGUID());
                query.Post();
                ++aangemaakt;
            }
            ++bezocht;
            ZetVoortgang(0);
        }
    } catch (...) {
        // The progress display has to end on this path too; the same exception then goes on to the
        // caller.
        query.Close();
        EindeVoortgang();
        throw;
    }
    query.Close();
    EindeVoortgang();
}

} // namespace

bool VulKlantGUIDs(THlvDataModule&, std::int64_t& aangemaakt, std::int64_t& bezocht)
{
    // Reset once and then raised by both passes: 10 clients with 2 gaps and 5 sub-companies with 5
    // gaps give 7 made and 15 seen.
    aangemaakt = 0;
    bezocht = 0;
    VulKolom("SELECT ID, KlantGUID FROM HlvKlanten", "KlantGUID", aangemaakt, bezocht);
    VulKolom("SELECT KlantID, SubNummer, BelastingMiddel, SubKlantGUID FROM HlvSubBedrijven", "SubKlantGUID",
             aangemaakt, bezocht);
    return true;
}

} // namespace halvorin

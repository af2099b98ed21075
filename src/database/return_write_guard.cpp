/*
 * Decides, before a write, whether this session may change a return or a client's row that several
 * returns share. LeesAangifteRij takes the lock columns from HlvDocumenten and Weigering turns
 * them, with the session marks of the connection, into a refusal text, where an empty text means
 * the write may go on. AangifteGeweigerd hands that text back, while the Eis functions log it and
 * throw. Nothing is written here, so a caller asks first and writes afterwards, in one transaction
 * if the answer has to hold until the write.
 */
#include "database/return_write_guard.h"

#include "database/data_module.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "platform/ado/ado_connection.h"

#include <string>
#include <vector>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";

// One reading of a document's row. While gevonden is false the other fields are mere defaults, so
// callers test it first; a houder of 0 means no lock.
struct TAangifteRij {
    bool gevonden = false;
    std::int64_t houder = 0;
    bool alleenLezen = false;
    bool verwijderd = false;
    std::string naam;
};

// The return's lock and flag; within the caller's transaction the row stays as read until it ends.
TAangifteRij LeesAangifteRij(std::int64_t documentID)
{
    TAangifteRij rij;
    const ado::QueryResult r = HuidigeModule().OpenVerbinding().Query(
        "SELECT LockGebruikerID, AlleenLezen, Flag, Bestandsnaam FROM HlvDocumenten WHERE ID = ?" +
            VoorWijzigen(HuidigDialect()),
        {ado::Value(documentID)});
    if (r.rows.empty())
        return rij;
    const auto& v = r.rows[0];
    rij.gevonden = true;
    rij.houder = v[0].IsNull() ? 0 : v[0].AsInteger();
    rij.alleenLezen = !v[1].IsNull() && v[1].AsBoolean();
    // Only a stored 0 counts as deleted; a NULL flag leaves the return live.
    rij.verwijderd = !v[2].IsNull() && v[2].AsInteger() == 0;
    rij.naam = v[3].IsNull() ? std::to_string(documentID) : v[3].AsText();
    return rij;
}

// Gives the refusal text, or an empty string when the write may proceed. A non-empty kop replaces
// the standard first sentence, which lets the client checks speak of the client's data. The tests
// on the row already read come first, so a free return costs no further queries.
std::string Weigering(std::int64_t documentID, const TAangifteRij& rij, const std::string& kop)
{
    const std::int64_t gebruikerID = HuidigeModule().HuidigeGebruiker.ID;
    const std::string regel = (kop.empty() ? "De aangifte " + rij.naam + " is niet gewijzigd." : kop) + kCrLf;
    // Free, a take-out (bound to no program: the delete of a taken-out return is the office's choice), a lock
    // left behind, or this session's own lock.
    if (rij.houder == 0 || rij.alleenLezen)
        return {};
    // This session holds the document's highest mark: the lock is this program's, whichever user it names.
    const ado::Connection::MarkHolder merk =
        HuidigeModule().OpenVerbinding().HighestSessionMark(static_cast<std::int32_t>(documentID));
    if (merk.held && merk.own)
        return {};
    // The houder of the row is not reused: this call answers afresh who has the document in use.
    // It can report use while houder is still 0, and the text then speaks of another user without
    // a name.
    std::int64_t houder = 0;
    if (!DocumentInGebruikElders(documentID, gebruikerID, houder))
        return {};
    // The same login in a second window is refused as well, since two sessions could overwrite
    // each other; only the advice differs.
    if (houder != 0 && ZelfdeLogin(houder, gebruikerID))
        return regel + "U heeft de aangifte ook in een ander programmavenster of op een andere werkplek geopend." +
               kCrLf + "Probeer het opnieuw nadat u de aangifte daar heeft gesloten.";
    const std::string wie = houder != 0 ? GetGebruikerNaam(houder) : std::string("Een andere gebruiker");
    return regel + wie + " heeft de aangifte geopend en bewerkt haar nu." + kCrLf + "Probeer het opnieuw nadat " +
           (houder != 0 ? wie : std::string("die gebruiker")) + " de aangifte heeft gesloten.";
}

} // namespace

// For callers that want to show the reason rather than catch an exception. Number 0 and a document
// without a row give an empty text, and a deleted return is not reported here.
std::string AangifteGeweigerd(std::int64_t documentID, const std::string& kop)
{
    if (documentID == 0)
        return {};
    const TAangifteRij rij = LeesAangifteRij(documentID);
    return rij.gevonden ? Weigering(documentID, rij, kop) : std::string();
}

std::string VerwijderdMelding(std::int64_t documentID)
{
    ado::Connection& c = HuidigeModule().OpenVerbinding();
    const ado::QueryResult rij =
        c.Query("SELECT Bestandsnaam, DatumMutatie FROM HlvDocumenten WHERE ID = ?", {ado::Value(documentID)});
    const bool gevonden = !rij.rows.empty();
    const std::string bestand =
        !gevonden || rij.rows[0][0].IsNull() ? std::to_string(documentID) : rij.rows[0][0].AsText();
    // A delete stamps the return's change time and the deleting user's use of it with one time: a use at exactly
    // that time names who deleted it. A return deleted otherwise (an earlier version of the program) names nobody.
    std::string door;
    if (gevonden && !rij.rows[0][1].IsNull()) {
        // The time goes back as the value that was read, not as formatted text, because the match
        // is on equality and the text drops the seconds.
        const ado::QueryResult gebruik =
            c.Query("SELECT GebruikerID FROM HlvDocumentenGebruikers WHERE DocumentID = ? AND DatumMutatie = ?",
                    {ado::Value(documentID), rij.rows[0][1]});
        const double wanneer = rij.rows[0][1].AsDateTime();
        if (!gebruik.rows.empty() && !gebruik.rows[0][0].IsNull())
            door = " door " + GetGebruikerNaam(gebruik.rows[0][0].AsInteger()) + " (" +
                   DatumTijdOpmaak("dd-mm-yyyy hh:nn", wanneer) + ")";
    }
    return "De aangifte " + bestand + " is verwijderd" + door + ".";
}

void EisAangifteSchrijfRecht(std::int64_t documentID, bool ookVerwijderd)
{
    if (documentID == 0)
        return;
    const TAangifteRij rij = LeesAangifteRij(documentID);
    if (!rij.gevonden)
        return;
    // Deletion is tested before the lock, so a return that is both deleted and held by a colleague
    // is reported as deleted. With ookVerwijderd the lock still counts.
    if (rij.verwijderd && !ookVerwijderd)
        throw TAangifteVerwijderd(VerwijderdMelding(documentID) + kCrLf + "Er is niets gewijzigd.");
    const std::string weigering = Weigering(documentID, rij, {});
    if (!weigering.empty()) {
        LogSql("Schrijven van document " + std::to_string(documentID) + " geweigerd: " + weigering);
        throw TAangifteGeweigerd(weigering);
    }
}

namespace {

// The rule of the client's rows over the returns that share them (see the header).
void EisGedeeldeRijSchrijfRecht(const std::string& voorwaarde, const std::vector<ado::Value>& waarden)
{
    ado::Connection& c = HuidigeModule().OpenVerbinding();
    // The condition is pasted into the statement as text, so it must be program text with a
    // question mark for each entry of waarden, in the same order. Sorting makes the refusal name
    // the lowest refused document.
    const ado::QueryResult r = c.Query("SELECT DISTINCT DocumentID FROM HlvAangifte WHERE " + voorwaarde +
                                           " AND DocumentID IS NOT NULL AND DocumentID <> 0 ORDER BY DocumentID",
                                       waarden);
    std::string eerste;
    for (const auto& rij : r.rows) {
        const std::int64_t documentID = rij[0].AsInteger();
        const TAangifteRij aangifte = LeesAangifteRij(documentID);
        if (!aangifte.gevonden || aangifte.houder == 0)
            continue;
        const ado::Connection::MarkHolder merk = c.HighestSessionMark(static_cast<std::int32_t>(documentID));
        // One return held by this session is enough, even after a colleague's was met, which is
        // why a refusal is kept until the loop ends. With 11 held by a colleague and 14 by this
        // session, 11 fills eerste and 14 still lets the write through.
        if (merk.held && merk.own)
            return;
        // Weigering can answer empty for a locked return, such as a take-out; eerste then stays
        // empty and the next document gets its turn.
        if (eerste.empty())
            eerste = Weigering(documentID, aangifte,
                               "De gegevens van de klant bij de aangifte " + aangifte.naam + " zijn niet gewijzigd.");
    }
    if (!eerste.empty()) {
        LogSql("Schrijven van een rij van de klant geweigerd: " + eerste);
        throw TAangifteGeweigerd(eerste);
    }
}

} // namespace

void EisKlantSchrijfRecht(std::int32_t klantID, std::int32_t gebruikerID)
{
    // A gebruikerID of 0 names no particular user's link, so the returns are always checked then.
    if (klantID == 0 || (gebruikerID != 0 && ZelfdeLogin(gebruikerID, HuidigeModule().HuidigeGebruiker.ID)))
        return;
    EisGedeeldeRijSchrijfRecht("KlantID = ?", {ado::Value(std::int64_t{klantID})});
}

void EisKlantenSchrijfRecht(const std::vector<std::int32_t>& klanten, std::int32_t gebruikerID)
{
    if (klanten.empty() || (gebruikerID != 0 && ZelfdeLogin(gebruikerID, HuidigeModule().HuidigeGebruiker.ID)))
        return;
    // Only a client with a return that somebody holds can be refused: those are found in one statement, however
    // many clients move, and asked one by one.
    const SqlDialect dialect = HuidigDialect();
    const ado::QueryResult r = HuidigeModule().OpenVerbinding().Query(
        "SELECT DISTINCT a.KlantID FROM HlvAangifte a JOIN HlvDocumenten d ON d.ID = a.DocumentID"
        " WHERE d.LockGebruikerID IS NOT NULL AND d.LockGebruikerID <> 0 AND " + InIdLijst(dialect, "a.KlantID") +
            " ORDER BY a.KlantID",
        {ado::Value(IdLijstWaarde(dialect, klanten))});
    // The first refused client throws and ends the loop, so the whole list has to pass before any
    // of its rows is written.
    for (const auto& rij : r.rows)
        EisKlantSchrijfRecht(static_cast<std::int32_t>(rij[0].AsInteger()), gebruikerID);
}

void EisBtwJaarSchrijfRecht(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer)
{
    if (klantID == 0 || jaar == 0)
        return;
    // A sub-number of 0 is treated as 1. Passing 0 or 1 fills both marks with 1 and finds rows
    // with 1, 0 or NULL; passing 2 makes the second half false and finds only 2.
    EisGedeeldeRijSchrijfRecht("KlantID = ? AND Jaar = ? AND BelastingMiddel IN (3, 5) AND"
                               " (SubNummer = ? OR (? = 1 AND (SubNummer IS NULL OR SubNummer = 0)))",
                               {ado::Value(std::int64_t{klantID}), ado::Value(std::int64_t{jaar}),
                                ado::Value(std::int64_t{subNummer == 0 ? 1 : subNummer}),
                                ado::Value(std::int64_t{subNummer == 0 ? 1 : subNummer})});
}

void EisAangifteInfoSchrijfRecht(std::int64_t aangifteID)
{
    if (aangifteID == 0)
        return;
    const ado::QueryResult r = HuidigeModule().OpenVerbinding().Query(
        "SELECT DocumentID FROM HlvAangifte WHERE ID = ?", {ado::Value(aangifteID)});
    // A row without a document has no lock to respect, so it passes, as does an unknown ID.
    if (!r.rows.empty() && !r.rows[0][0].IsNull())
        EisAangifteSchrijfRecht(r.rows[0][0].AsInteger());
}

} // namespace halvorin

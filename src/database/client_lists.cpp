/*
 * Keeps the links between users and clients in HlvKlantenGebruikers and works out which user
 * answers for a return. A link row carries a relation letter and a Flag; a client counts as the
 * user's with Flag 1 and a letter other than "n". KoppelKlantenGebruikers and
 * OntkoppelKlantGebruiker change one link, while MaakPersoonlijkeKlantenlijst rebuilds a user's
 * links in bulk from the year rows that name the user. State lives in the module between calls:
 * the rebuild takes its years from the remembered GetHuidigJaar, and
 * PersoonlijkeKlantenlijstActueel relies on the mark a finished rebuild leaves.
 */
#include "database/client_lists.h"

#include "database/client_year_record.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/key_condition.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/transactions.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/vat_year.h"
#include "database/workflow_row_fields.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"

#include <stdexcept>
#include <vector>

namespace halvorin {

using namespace werkstroomvelden;

namespace {

// The range is half open: with ids 7, 8, 9, van 0 and tot 2 the text is "7,8". An empty range
// gives an empty text.
std::string Lijst(const std::vector<std::int32_t>& ids, std::size_t van, std::size_t tot)
{
    std::string t;
    for (std::size_t i = van; i < tot; ++i)
        t += (i > van ? "," : "") + std::to_string(ids[i]);
    return t;
}

// Statements over many clients go in pieces, so that no statement grows without bound.
constexpr std::size_t kPerStatement = 500;

// Inserts live links with letter "a". The clients must have no link row with this user yet, not
// even one with Flag 0, as nothing here looks for one.
void VoegLinksToe(std::int32_t gebruiker, const std::vector<std::int32_t>& klanten)
{
    // The check runs for the whole list before the first INSERT, not piece by piece.
    for (const std::int32_t klant : klanten)
        EisKlantSchrijfRecht(klant, gebruiker);
    // 1200 clients become statements of 500, 500 and 200 rows; an empty list runs none.
    for (std::size_t van = 0; van < klanten.size(); van += kPerStatement) {
        std::string waarden;
        for (std::size_t i = van; i < klanten.size() && i < van + kPerStatement; ++i)
            waarden += std::string(i > van ? "," : "") + "(" + std::to_string(klanten[i]) + "," +
                       std::to_string(gebruiker) + ",'a',1)";
        VoerUitOfFout("INSERT INTO HlvKlantenGebruikers (KlantID,GebruikerID,Relatie,Flag)  VALUES " + waarden);
    }
}

// Gives existing link rows of one user the same flag and letter. Both texts go into the statement
// as they are, so callers pass fixed literals.
void ZetLinks(std::int32_t gebruiker, const std::vector<std::int32_t>& klanten, const char* flag, const char* letter)
{
    for (const std::int32_t klant : klanten)
        EisKlantSchrijfRecht(klant, gebruiker);
    for (std::size_t van = 0; van < klanten.size(); van += kPerStatement)
        VoerUitOfFout(" UPDATE HlvKlantenGebruikers SET Flag=" + std::string(flag) + ",Relatie='" + letter + "'" +
                          SqlWhere(SqlAnd({SqlEqInt("GebruikerID", gebruiker),
                                           SqlIn("KlantID", Lijst(klanten, van, std::min(klanten.size(), van + kPerStatement)))})));
}

// The order of the arguments is the order of preference; 0 comes back when all three are 0.
std::int32_t EersteNietNul(std::int32_t a, std::int32_t b, std::int32_t c)
{
    return a != 0 ? a : b != 0 ? b : c;
}

} // namespace

// On true, q stands on the link row for the caller to read. With an ID of 0 it returns before
// touching q, which then still holds whatever it held.
bool SelectKlantGebruiker(THlvAdoQuery& q, std::int32_t klantID, bool ookVerwijderd, std::int32_t gebruikerID)
{
    if (klantID == 0 || gebruikerID == 0)
        return false;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvKlantenGebruikers" +
              SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("GebruikerID", gebruikerID),
                               ookVerwijderd ? std::string() : SqlEqInt("Flag", 1)})));
    return !q.Eof();
}

bool IsKlantVanGebruiker(std::int32_t klantID, std::int32_t gebruikerID)
{
    THlvAdoQuery q(4);
    return SelectKlantGebruiker(q, klantID, false, gebruikerID) && q.AsString("Relatie") != "n";
}

// The same test as IsKlantVanGebruiker in the form of a join (Flag 1, letter not "n"); a change to
// one belongs in the other too.
std::string SqlJoinKlantenVanGebruiker(std::int32_t gebruikerID)
{
    return SqlJoin("HlvKlanten", 0, "HlvKlantenGebruikers",
                   SqlAnd({SqlEqStr("HlvKlantenGebruikers.KlantID", "HlvKlanten.ID", false),
                           SqlEqInt("HlvKlantenGebruikers.GebruikerID", gebruikerID),
                           SqlNeStr("HlvKlantenGebruikers.Relatie", "n", true),
                           SqlEqInt("HlvKlantenGebruikers.Flag", 1)}));
}

// Letter "x" deletes the row here, whereas the rebuild of the client list keeps a lapsed link as a
// row with Flag 0 and letter "x". Any other letter creates the link or overwrites the existing
// one.
void KoppelKlantenGebruikers(std::int32_t klantID, std::int32_t gebruikerID, char letter, std::int64_t documentID)
{
    if (klantID == 0)
        throw std::runtime_error("KoppelKlantenGebruikers: KlantID = 0");
    if (gebruikerID == 0)
        throw std::runtime_error("KoppelKlantenGebruikers: GebruikerID = 0");
    THlvTransactie transactie;
    EisAangifteSchrijfRecht(documentID);
    EisKlantSchrijfRecht(klantID, gebruikerID);
    if (letter == 'x') {
        // A link the server refuses to delete raises, as a refused write of another letter does: a move of
        // several clients is one transaction, and a link that stays must not pass for removed.
        VoerUitOfFout("DELETE FROM HlvKlantenGebruikers" +
                      SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("GebruikerID", gebruikerID)})));
        return;
    }
    THlvAdoQuery q(0);
    // Rows with Flag 0 are looked up as well, so that a lapsed link is revived instead of getting
    // a second row beside it.
    const bool nieuw = !SelectKlantGebruiker(q, klantID, true, gebruikerID);
    OpenVoorBerg(nieuw, q, "HlvKlantenGebruikers");
    try {
        if (nieuw) {
            q.SetField("KlantID", ado::Value(std::int64_t{klantID}));
            q.SetField("GebruikerID", ado::Value(std::int64_t{gebruikerID}));
        }
        q.SetField("Relatie", ado::Value(std::string(1, letter)));
        q.SetField("Flag", ado::Value(1));
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
}

// Unlike KoppelKlantenGebruikers with letter "x", an ID of 0 gives false here instead of raising,
// and the outcome of the delete is returned to the caller.
bool OntkoppelKlantGebruiker(std::int32_t klantID, std::int32_t gebruikerID, std::int64_t documentID)
{
    if (klantID == 0 || gebruikerID == 0)
        return false;
    THlvTransactie transactie;
    EisAangifteSchrijfRecht(documentID);
    EisKlantSchrijfRecht(klantID, gebruikerID);
    return Module().ExecSqlCmd("DELETE FROM HlvKlantenGebruikers" +
                                   SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("GebruikerID", gebruikerID)})),
                               true);
}

// The value -1 means not yet determined; any other value is returned without a query. The year is
// one less than the highest found: a maximum of 2024 gives 2023. MAX over no rows still yields one
// row, holding NULL, hence the test on IsNull beside Eof.
std::int32_t GetHuidigJaar()
{
    THlvDataModule& s = Module();
    if (s.HuidigJaar == -1) {
        s.HuidigJaar = 0;
        try {
            THlvAdoQuery q(" SELECT  MAX(Jaar) as Result \r\n FROM HlvSoortDocumenten" + SqlWhere("Code LIKE 'ZokWin%'"), 4);
            if (!q.Eof() && !q.FieldByName("Result").IsNull())
                s.HuidigJaar = static_cast<std::int32_t>(q.AsInteger("Result")) - 1;
            else
                // A database this program made holds no document types of the client administration: the
                // current year is then the program's tax year.
                s.HuidigJaar = BelastingJaar;
        } catch (const std::exception& e) {
            // The 0 is remembered too, so a failure is reported once and later calls do not query
            // again while it stands. MaakPersoonlijkeKlantenlijst then changes nothing, as it
            // needs a year above 0.
            s.HuidigJaar = 0;
            MeldDatabaseFout("GetHuidigJaar", "Het ophalen van het huidige jaar van de klant", e.what());
        }
    }
    return s.HuidigJaar;
}

// Looks at HlvUitSchatVelden for exactly this year; roles held in HlvBtwJaar do not count here. An
// error is reported and answered as false.
bool IsAssistentOfAccordant(std::int32_t klantID, std::int32_t jaar, std::int32_t gebruikerID)
{
    try {
        THlvAdoQuery q(" SELECT KlantID\r\n FROM HlvUitSchatVelden" +
                           SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("Jaar", jaar),
                                            SqlOr({SqlEqInt("HlvUitSchatVelden.AccordantID", gebruikerID),
                                                   SqlEqInt("HlvUitSchatVelden.AssistentID", gebruikerID),
                                                   SqlEqInt("HlvUitSchatVelden.Assistent2ID", gebruikerID)})})),
                       4);
        return !q.Eof();
    } catch (const std::exception& e) {
        MeldDatabaseFout("IsAssistentOfAccordant", "Het nagaan van uw rol bij de klant", e.what());
        return false;
    }
}

void MaakPersoonlijkeKlantenlijst(std::int32_t gebruikerID)
{
    THlvDataModule* m = &Module();
    // A call that arrives while a rebuild is running returns at once instead of starting a second
    // one.
    if (m->KlantenlijstBezig)
        return;
    m->KlantenlijstBezig = true;
    // The 5 matches the five ZetVoortgang calls passed in a complete run.
    InitVoortgang("Aanmaken persoonlijke persoonlijke klantenlijst", 5, false);
    try {
        const std::int32_t jaar = GetHuidigJaar();
        if (jaar > 0) {
            const std::string w =
                SqlWhere(SqlAnd({SqlOr({SqlEqInt("AccordantID", gebruikerID), SqlEqInt("AssistentID", gebruikerID),
                                        SqlEqInt("Assistent2ID", gebruikerID)}),
                                 SqlOr({SqlEqInt("Jaar", jaar), SqlEqInt("Jaar", jaar - 1)})}));
            // The clients the user should have: those with a role in the current year or the year
            // before, in either table. UNION drops duplicates, and the ascending order is what the
            // merge below depends on.
            std::vector<std::int32_t> gedekt;
            {
                THlvAdoQuery q(" SELECT  DISTINCT KlantID\r\n FROM HlvUitSchatVelden" + w + " UNION  SELECT  DISTINCT "
                               "KlantID\r\n FROM HlvBtwJaar" + w + SqlOrderBy("KlantID") + " ASC",
                               4);
                for (; !q.Eof(); q.Next())
                    gedekt.push_back(static_cast<std::int32_t>(q.AsInteger("KlantID")));
            }
            ZetVoortgang(0);
            struct Link {
                std::int32_t klant;
                char letter;
            };
            // All link rows of the user, those with Flag 0 included, in the same order as gedekt.
            // Flag 0 is read as "x" whatever the stored letter, and an empty letter becomes a
            // space so that r[0] is not read from an empty text.
            std::vector<Link> links;
            {
                THlvAdoQuery q(" SELECT KlantID,Relatie,Flag\r\n FROM HlvKlantenGebruikers" +
                                   SqlWhere(SqlSleutel("GebruikerID", gebruikerID)) + SqlOrderBy("KlantID") + " ASC",
                               4);
                for (; !q.Eof(); q.Next()) {
                    const std::string r = q.AsString("Relatie");
                    links.push_back({static_cast<std::int32_t>(q.AsInteger("KlantID")),
                                     q.AsInteger("Flag") == 0 ? 'x' : (r.empty() ? ' ' : r[0])});
                }
            }
            ZetVoortgang(0);
            std::vector<std::int32_t> nieuw;
            std::vector<std::int32_t> heractiveer;
            std::vector<std::int32_t> vervallen;
            std::size_t g = 0;
            std::size_t l = 0;
            // Walks both sorted lists side by side, expecting one link row per client. With gedekt
            // 3, 5, 8 and links 3a, 5x, 6a, 9j: 3 stays, 5 is revived, 6 lapses, 8 is new and 9
            // stays.
            while (g < gedekt.size() || l < links.size()) {
                if (g < gedekt.size() && l < links.size() && gedekt[g] == links[l].klant) {
                    // Covered links with "j" or "x" become "a"; an "n" is left alone, so an
                    // excluded client stays excluded while covered.
                    if (links[l].letter == 'j' || links[l].letter == 'x')
                        heractiveer.push_back(gedekt[g]);
                    ++g;
                    ++l;
                } else if (l == links.size() || (g < gedekt.size() && gedekt[g] < links[l].klant)) {
                    nieuw.push_back(gedekt[g++]);
                } else {
                    // Without a role, "a" and "n" lapse, but a link with "j" or another letter
                    // stays as it is.
                    if (links[l].letter == 'n' || links[l].letter == 'a')
                        vervallen.push_back(links[l].klant);
                    ++l;
                }
            }
            // Every change of the rebuild together, or none of them.
            m->BeginTransaction();
            try {
                VoegLinksToe(gebruikerID, nieuw);
                ZetVoortgang(0);
                ZetLinks(gebruikerID, heractiveer, "1", "a");
                ZetVoortgang(0);
                ZetLinks(gebruikerID, vervallen, "0", "x");
                // Cleared in the same transaction as the links, so a failed rebuild leaves
                // BijwerkenNodig as it was.
                VoerUitOfFout(" UPDATE HlvGebruikers SET BijwerkenNodig = " + SqlBoolean(false) +
                                  SqlWhere(SqlSleutel("ID", gebruikerID)));
            } catch (...) {
                m->RollbackTransaction();
                throw;
            }
            m->EndTransaction();
            ZetVoortgang(0);
            // Set after the commit; after a failure, or without a current year, it keeps its old
            // value.
            m->KlantenlijstGemaakt = true;
        }
    } catch (const std::exception& e) {
        MeldDatabaseFout("BijwerkenKlantenlijst", "Het bijwerken van de klantenlijst", e.what());
    }
    m->KlantenlijstBezig = false;
    EindeVoortgang();
}

// False until a rebuild has succeeded, whatever the database says. After that BijwerkenNodig
// decides, and a user without a row counts as up to date.
bool PersoonlijkeKlantenlijstActueel()
{
    if (!Module().KlantenlijstGemaakt)
        return false;
    THlvAdoQuery q(" SELECT BijwerkenNodig\r\n FROM HlvGebruikers" +
                       SqlWhere(SqlSleutel("ID", Module().HuidigeGebruiker.ID)),
                   4);
    return q.Eof() || !q.FieldByName("BijwerkenNodig").AsBoolean();
}

// True means that the task exists and is in the workflow, not that somebody has it: the user may
// be 0. For a task outside the workflow the result is false, yet gebruikerID is filled.
bool GetTaakGebruiker(std::int32_t aangifteID, std::int32_t taakCode, std::int32_t& gebruikerID)
{
    gebruikerID = 0;
    THlvTaakRec taak;
    if (!GetTaak(aangifteID, taakCode, taak))
        return false;
    gebruikerID = taak.ToegewezenAanID;
    return taak.InWorkFlow;
}

std::int32_t BepaalVerantwoordelijkeGebruiker(std::int32_t aangifteID, std::int32_t taakCode)
{
    std::int32_t gebruiker = 0;
    // The requested task decides even when it is assigned to nobody, so 0 can be returned here.
    if (GetTaakGebruiker(aangifteID, taakCode, gebruiker))
        return gebruiker;
    THlvAangifteInfoRec info;
    if (GetAangifteInfo(aangifteID, info)) {
        const std::int32_t middel = info.BelastingMiddel;
        if ((middel == 1 || middel == 4 || middel == 6) && (info.Periode == 40 || info.Periode == 41)) {
            UitschatveldenRec rec;
            // Only kind 4 with period 41 reads kUitExtraJaar; kinds 1 and 6 with period 41 read
            // kUitSchatVelden, as period 40 does.
            const char* tabel = middel == 4 && info.Periode == 41 ? kUitExtraJaar : kUitSchatVelden;
            if (GetUitSchatVeldenUitTabel(info.KlantID, info.Jaar, rec, tabel))
                gebruiker = EersteNietNul(rec.AccordantID, rec.AssistentID, rec.Assistent2ID);
        } else if (middel == 3 || middel == 5) {
            THlvBtwJaarRec btw;
            if (GetBtwJaar(info.KlantID, info.Jaar, info.SubNummer, btw))
                gebruiker = EersteNietNul(btw.AccordantID, btw.AssistentID, btw.Assistent2ID);
        }
        if (gebruiker != 0)
            return gebruiker;
    }
    // Tried in this order; unlike the requested task, these count only with a user assigned. The
    // current user is the last resort.
    for (std::int32_t taak : {400, 900, 300})
        if (GetTaakGebruiker(aangifteID, taak, gebruiker) && gebruiker != 0)
            return gebruiker;
    return static_cast<std::int32_t>(Module().HuidigeGebruiker.ID);
}

} // namespace halvorin

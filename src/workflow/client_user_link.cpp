/*
 * Links a client to a user's list, with a question in between when the link row carries the
 * relation "n". IsKlantVanGebruiker ends the work early for an existing link; otherwise the names
 * are looked up, the row is read, and KoppelKlantenGebruikers writes. The answer false covers an
 * existing link, a refusal and a failure alike, so a caller cannot tell them apart.
 */
#include "workflow/client_user_link.h"

#include "database/client_lists.h"
#include "database/document_groups.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/users.h"
#include "database/workflow_row_fields.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"

#include <string>

namespace halvorin {

bool KoppelKlantMetGebruiker(std::int32_t klantID, std::int32_t gebruikerID, char relatie, std::int64_t documentID)
{
    try {
        if (IsKlantVanGebruiker(klantID, gebruikerID))
            return false;
        const std::string gebruiker = GetGebruikerNaam(gebruikerID);
        const std::string klant = GetKlantNaam(klantID);
        const std::string vraag = IsLijstOperator(werkstroomvelden::Module())
                                      ? "Gebruiker " + gebruiker + " heeft " + "\r\n" +
                                            "geen rechten op de de gegevens van klant " + klant + "\r\n" +
                                            "Wilt u deze Gebruiker die rechten geven?   "
                                      : "Wilt u klant " + klant + " toevoegen aan de " + "\r\n" +
                                            "persoonlijke klantenlijst van " + gebruiker + "? ";
        // The query object lives in this block only, so it is gone before the dialog waits for the
        // user and before the link is written.
        bool weggehaald = false;
        {
            THlvAdoQuery q(4);
            weggehaald = SelectKlantGebruiker(q, klantID, true, gebruikerID) && q.AsString("Relatie") == "n";
        }
        if (weggehaald && MessageDialog(vraag, mtConfirmation, mbJaNee, 0) != mrYes)
            return false;
        KoppelKlantenGebruikers(klantID, gebruikerID, relatie, documentID);
        return true;
    } catch (const TAangifteGeweigerd& e) {
        // A refused return is shown as a plain warning with its own text, not through the error
        // routine.
        MessageDialog(e.what(), mtWarning, mbOKAlleen, 0);
        return false;
    } catch (const std::exception& e) {
        FoutMelding(std::string("fout in KoppelKlantMetGebruiker:") + e.what());
        return false;
    }
}

} // namespace halvorin

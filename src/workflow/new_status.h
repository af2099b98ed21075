#pragma once

// Moving a return through its workflow by hand ("Status wijzigen"): which statuses may follow the current
// task, what each status does besides adding its status line (lock or unlock the return, set or clear the
// date sent and the filing medium on the client's year row), and the setting itself. TNieuweStatus holds what
// the dialog shows and does; the dialog only draws it.
//
// A status is set in one transaction: the year row and the status line change together or not at all, and
// the return is locked or unlocked only after the commit. Questions are asked before the transaction starts,
// so no transaction waits for the user.

#include "workflow/status_object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// The statuses offered at a task index (0 Voorbereiden ... 8 Gereed) when the task is completed or broken off;
// empty for another index.
const std::vector<std::int32_t>& AangebodenStatussen(int taakIndex, bool afronden);

// The text of a task code in the program's task table (from which the database's task codes are filled).
std::string TaakTekstVanCode(std::int32_t taakCode);

// The status groups.
bool IsOntgrendelStatus(std::int32_t code);       // the return is unlocked after the status
bool BiedtVergrendelen(std::int32_t code);        // "Aangifte vergrendelen" is offered
bool IsZonderBevestiging(std::int32_t code);      // set without a question
bool IsNormaalAutomatisch(std::int32_t code);     // normally set by the program itself
bool ZetDatumVerzonden(std::int32_t code);        // sets the medium and the date sent
bool WistDatumVerzonden(std::int32_t code);       // clears the date sent (3900 only after a question)

// The medium letter that a status setting the date sent leaves on the year row, from the current one.
std::string MediumNaStatus(std::int32_t code, const std::string& huidig);

// The chosen date lies more than 21 days before today or more than 3 days after it (a warning only); false
// for a text that is no date.
bool DatumBuitenMarge(const std::string& datum, const std::string& vandaag);

// The question before setting a status; empty when the status is set without one. Raises for 999.
std::string BevestigingsVraag(std::int32_t code, const std::string& omschrijving, bool alleenLezen,
                              bool vergrendelen);

inline constexpr const char* kMeldingOpnieuwAanmaken =
    "U heeft gekozen voor 'Aangifte opnieuw aanmaken/converteren'. U moet \r\nhet opnieuw aanmaken of het "
    "opnieuw converteren van de aangifte zelf \r\nuitvoeren (via menu Bestand > Nieuw of Bestand > "
    "Converteren).";

// The dialog's state and its steps.
class TNieuweStatus {
public:
    // Fills the status object (unsorted) and the offered statuses; the date becomes today, the user the main
    // form's user (or the data module's when there is no main form).
    void Initialiseer(std::int32_t aangifteID, bool afronden, const std::string& vandaag);

    const TStatusObject& StatusObject() const { return status_; }
    const std::vector<std::int32_t>& Codes() const { return codes_; }
    // The descriptions of the offered statuses, in the order of Codes().
    std::vector<std::string> Teksten() const;

    // -1 while nothing is chosen.
    int Gekozen = -1;
    std::string Datum;
    std::string Opmerking;
    std::int32_t GebruikerID = 0;
    bool Vergrendelen = false;  // "Aangifte vergrendelen" ticked

    std::int32_t GekozenCode() const;
    // Description of the chosen status and of the task it leads to (tasks outside the workflow skipped).
    std::string NieuweStatusTekst() const;
    std::string VolgendeTaakTekst() const;
    // "Aangifte vergrendelen" shows: the chosen status offers it and the open return is not read-only.
    bool VergrendelenGetoond() const;
    bool DatumNok() const { return DatumBuitenMarge(Datum, vandaag_); }

    // Sets the chosen status with its questions; true when it was set (the dialog closes with OK). A failure
    // is shown as "Fout bij zetten status:" with its reason and changes nothing.
    bool ZetStatus();

private:
    void Schrijf(std::int32_t code, bool datumLeegmaken);

    TStatusObject status_;
    std::vector<std::int32_t> codes_;
    std::string vandaag_;
};

} // namespace halvorin

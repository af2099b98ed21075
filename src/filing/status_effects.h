#pragma once

// What a changed status of a sending other than a return does to the office's records: estimates and
// provisional-assessment requests to the client-year record, allowance sendings to its allowance letters,
// deferral lists and notifications to the office-year record, orders of assessment copies to the EKA status
// record, and SBA/VIA messages to the authorisation state (HlvSBAstatus). UpdateVerzendStatus calls these
// inside the sending's transaction, chosen by program code.
//
// A sending without client or year never updates rows of other clients or years: it keeps BijwerkenNodig and
// the error list gets a line naming its message ID. Values reach SQL only as bound parameters; a column name
// comes only from the fixed names below.

#include "database/assessments.h"
#include "filing/sendings_database.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// The client-year columns of one kind of request: message ID, status and sent date.
void UpdateUitschatveldenRec(TVerzendInfo& verzending, const std::string& msgIdKolom,
                             const std::string& statusKolom, const std::string& verzondenKolom);

void VerwerkSchatting(TVerzendInfo& verzending);
void VerwerkVaVtNu(TVerzendInfo& verzending);
void VerwerkVaVtVol(TVerzendInfo& verzending);
void ZetToeslagSituatie(TVerzendInfo& verzending);
void VerwerkUitstel(TVerzendInfo& verzending);
void VerwerkAanwPs(TVerzendInfo& verzending);
void VerwerkEKAstatus(TVerzendInfo& verzending);
void VerwerkSBAstatus(TVerzendInfo& verzending);

// The allowance column of a sub-number (empty for none) and the letter of a status for it; false when the
// status changes nothing.
std::string ToeslagKolom(std::int32_t subNummer);
bool ToeslagLetter(std::int32_t subNummer, std::int32_t verzendStatus, std::string& letter);

// Writes the one-letter value into the allowance column (one of ZorgToeslagSitu, HuurToeslagSitu,
// KindOpvangSitu, KindBudgetSitu) of the client-year row. Raises for another column, client 0 or year 0.
void ZetUitschatVeld(std::int32_t klantID, std::int32_t jaar, const std::string& kolom,
                     const std::string& waarde);

// The office of a BECON number (six digits) or of a citizen or adviser number (seven to nine digits), after
// leading zeros are stripped and the text is cut at its first non-digit; 0 for none.
std::int32_t KantoorBijNummer(const std::string& nummer);
// The highest run number (and its date) of deferral lists or notifications in the office-year row.
void BijwerkenKantoorJaar(const std::string& nummerKolom, const std::string& datumKolom,
                          TVerzendInfo& verzending);

// The number of an SBA reply code ("MMS210" 130210): a base number by its letters (0 for letters without one)
// plus its digits as a number.
std::int32_t SbaBerichtCode(const std::string& code);
// The SBA service of a year and tax kind ("SBA_VpB_2021"); raises for a tax kind without one.
std::string GetSBAdienst(std::int32_t jaar, std::int32_t belastingMiddel);
// The first nine characters as nine digits.
std::string SbaBelastingNummer(const std::string& fiNummer);
// The authorisation record of the client, year and tax kind, loaded or made and stored.
void OpenSBAstatus(std::int32_t klantID, std::int32_t jaar, std::int32_t belastingMiddel,
                   THlvSBAstatusRec& rec, std::int32_t subNummer);

// Whether the user may replace another client's authorisation record (default: the database administrator
// check); returns the one before. For tests.
using TBeheerderVraag = std::function<bool()>;
TBeheerderVraag InstalleerSbaBeheerderVraag(TBeheerderVraag vraag);

} // namespace halvorin

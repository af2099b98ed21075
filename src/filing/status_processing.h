#pragma once

// Status processing of sendings: what the tax authority answered to a sending (delivered, accepted, refused)
// is carried from the filing module's records into the office administration. Returns get their workflow
// status line, accepted returns their sent date in the client-year record and the tasks that wait for the
// assessments; other kinds of sendings update their own records (status_effects.h).
//
// Every sending is processed in a transaction of its own: a failure rolls that sending back, leaves its
// BijwerkenNodig set so that the next run tries again, and adds a line to the error list (StatusFoutLijst),
// which is shown once at the end of a run. A client-year row that another user holds is no error: the sending
// keeps BijwerkenNodig and is retried by the next run. GUI thread only.

#include "filing/sendings_database.h"

#include <cstdint>
#include <string>

namespace halvorin {

class TStatuslijst;

// The processing list and every sending row that needs an update, then the errors; true when anything was
// processed.
bool BijwerkenStatussen();
// The corporate income tax sendings of one fiscal number (file edition: the sent and accepted lists), then
// the errors.
void BijwerkenStatussenFiNummer(const std::string& fiNummer);

// The processing list of the file edition: processed records leave it; the list and its lock file are deleted
// when it is empty. A list that the module holds locked is left alone.
bool VerwerkProcessingLijst();
// Walks the locked list from the last record to the first; true when any record was processed.
bool VerwerkStatuslijst(TStatuslijst& lijst);
// Reads the list without lock and processes its records (only those of the fiscal number when one is given,
// up to the first one processed); the file is not written.
bool VerwerkStatuslijstBestand(const std::string& bestandsNaam, const std::string& fiNummer);
// One record: converted, joined with the database row of its message ID and processed. verwijder tells
// whether the record may leave the list.
bool VerwerkStatusRec(const TStatusRec& rec, bool& verwijder);
bool StatusRecToVerzendInfo(const TStatusRec& rec, TVerzendInfo& verzending);

// Every sending row with BijwerkenNodig of the instance (0: all instances); the number done without a
// remaining problem.
int UpdateVerzendStatussen(std::int32_t zvmID);
// One sending, processed and stored in its own transaction.
void UpdateVerzendStatus(TVerzendInfo& verzending);

void ZetWorkflowStatusVerzending(TVerzendInfo& verzending);
void ZetWorkflowStatusVA(TVerzendInfo& verzending);
bool ZetWorkflowStatusCode(TVerzendInfo& verzending, std::int32_t workflowStatus, double datum);
void MaakTaakWachtopVoorlAansl(std::int32_t aangifteID, TVerzendInfo& verzending);
void ZetTaak(std::int32_t aangifteID, std::int32_t taakCode, const std::string& planningsDatum,
             std::int32_t gebruikerID);
void BijwerkenBTW(TVerzendInfo& verzending);
void BijwerkenDatumVerzonden(TVerzendInfo& verzending);

// The planning date of task 700 after an accepted whole-year return sent on the base date: 1 July when sent
// in January to March of the year after the tax year, else three months later (day kept within the month).
double PlanningVoorlopigeAanslag(double basisDatum, std::int32_t jaar);

// Fills the frame's entry for the status update and the status page's entry for one fiscal number.
void InstalleerStatusVerwerking();

} // namespace halvorin

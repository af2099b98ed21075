#pragma once

// Sendings in the office database (the database edition of the filing module): one HlvVerzendInfo row per
// message, its send file and sending report as blobs of the instance's document group, each filed as a
// document of the client. Also the run numbers, each user's display mode of the module (which list of
// sendings applies), the list of sendings shown when the module itself does not run, the error list of the
// status processing, and the workflow steps that the status lists and .sts files take for a sending.
//
// A row the filing module has taken on (any status but 10 and 100) is never overwritten by a new save.
// A PIN code is never written to the database nor to a log. GUI thread only.

#include "database/sending_info.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

namespace ado {
class Value;
}
class TMemoryStream;
struct TStatusRec;

using TVerzendInfo = THlvVerzendInfoRec;

// Every field zero or empty, not yet stored.
TVerzendInfo NieuweVerzendInfo();

// The sending status codes, their texts and the workflow status a return gets for them (0: none).
std::string VerzendStatusNaam(int code);
int WorkflowCodeBijVerzendStatus(int code);
// The workflow status of a client's approval answer in a .sts file; 0 for none.
int WorkflowCodeBijKlantAkkoord(int code);
// The module's display mode after storing a sending of the status, and the status and title of the list that
// a display mode shows.
int DisplayModeBijVerzendStatus(int verzendStatus);
int VerzendStatusBijDisplayMode(int displayMode);
std::string TitelBijDisplayMode(int displayMode);

// Stores the sending with its send file (the lines) and report (may be null or empty) in one transaction.
// Raises std::runtime_error with the refusal or failure; nothing is then stored.
void SaveVerzending(TVerzendInfo& verzending, const std::vector<std::string>& regels, TMemoryStream* verslag);

// Marks the earlier unsent runs of the same return as removed (Flag 0). Errors are logged and shown.
void VerwijderVorigeVerzendingen(const TVerzendInfo& verzending);

// The highest run number of the sendings of the fiscal number and program code; 0 when none.
int GetRunNummer(const std::string& fiNummer, int welkProgramma);
// The same for a condition written by the SQL text builder, with its bound values; errors are shown and give 0.
int GetRunNummerQ(const std::string& conditie, const std::vector<ado::Value>& parameters);

// The user's display mode of the module and its instance: stored up to three times, 300 ms apart, a last
// failure logged; nothing for instance 0. Reading gives true only for a stored row with an instance.
void SetZvmDisplayMode(int displayMode, int zvmID);
bool GetZvmDisplayMode(int& displayMode, int& zvmID);

// The lines of the list of sendings the user's display mode selects (file edition: the waiting list) and
// its title; ShowStatusLijst shows them in the results window, below the two lines that say that the files
// are sent by the filing module, a program of its own.
std::vector<std::string> StatusLijstRegels(std::string& titel);
inline constexpr const char* kZendmoduleApartRegel1 =
    "Hieronder staan de verzendbestanden die met dit programma zijn gemaakt, door u of door een collega.";
inline constexpr const char* kZendmoduleApartRegel2 =
    "Het versturen naar de Belastingdienst doet de Zendmodule: een apart programma, niet dit programma.";
void ShowStatusLijst();

// The error list that the status processing fills; ShowStatusErrorList shows and empties it, true when there
// were errors.
std::vector<std::string>& StatusFoutLijst();
bool ShowStatusErrorList();

// The client of a status record's return, with the tax kind and sub-number; all 0 when unknown.
struct TKlantBijStatusRec {
    std::int32_t KlantID = 0;
    std::int32_t BelastingMiddel = 0;
    std::int32_t SubNummer = 0;
};
TKlantBijStatusRec KlantBijStatusRec(const TStatusRec& rec);
// Adds the workflow status to the return of the record; false when the record has no return.
bool ZetWorkflowStatusStatusRec(const TStatusRec& rec, int workflowStatus);

// The document of the return open in the main window (0 when none); the screen layer installs it.
std::function<std::int32_t()>& OpenAangifteDocument();

// Installs the workflow steps of the status lists, the list of sendings of the stand-in module's window, and
// the frame's entry that shows the module or the list.
void InstalleerVerzendingen();

} // namespace halvorin

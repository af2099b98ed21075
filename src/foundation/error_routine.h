#pragma once

// The program's single road for failures worth recording: ErrorMessage appends the message to the program's
// text log, records it in the database's error table while the database is connected, and shows it to the
// user unless the caller asked for the log only. FoutMelding is its short form: an error box with OK.

#include "foundation/user_interaction.h"

#include <functional>
#include <string>

namespace halvorin {

// The database's error table as the error routine sees it. The data module installs itself here while it
// exists (InstalleerFoutmeldingenTabel); nothing is installed before it is created.
class FoutmeldingenTabel {
public:
    virtual ~FoutmeldingenTabel() = default;
    // True when the module is set up and its connection reports connected; a failure while asking reads as
    // false.
    virtual bool IsVerbonden() = 0;
    // Appends one record to the error table; datumTijd is a date-time value (days since 30 December 1899,
    // the time as the fraction). Reports its own failures and answers false then.
    virtual bool InsertFoutmelding(const std::string& programmaNaam, const std::string& versieTekst,
                                   double datumTijd, const std::string& melding) = 0;
};

// Installs the error table (the caller keeps ownership); nullptr removes it. Returns the one installed before.
FoutmeldingenTabel* InstalleerFoutmeldingenTabel(FoutmeldingenTabel* tabel);

// The program file's name without folder and extension.
std::string GetProgrammaNaam();

// The settings folder (GetInstellingenMap) + the program name + ".log".
std::string GetLogBestandsNaam();

// The program version text written in the log head and the error table. The main window supplies its own
// (the version of the settings, else the program file's) through ZetProgrammaVersieBron; without a source it
// is the application's version as Qt knows it.
std::string ProgrammaVersieTekst();
void ZetProgrammaVersieBron(std::function<std::string()> bron);

// The head line of a log entry: "dd-mm-yyyy hh:nn:ss", the program name and the version text, separated by
// single spaces.
std::string MaakLogKop();

// Logs the message (head line, the message's lines, one empty line), records it in the error table when the
// database is connected, and, unless alleenLoggen is set, shows it with MessageDialog and returns the modal
// result; otherwise returns 1. When the log cannot be written the message is shown in the box
// "voZad32 - ErrorMessage()" together with the reason instead, and the result is 1.
int ErrorMessage(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext,
                 bool alleenLoggen);

// ErrorMessage with the error type, the OK button alone and help context 0.
int FoutMelding(const std::string& melding, bool alleenLoggen = false);

// Stands where a programmer check of the folder dialog reports; does nothing.
void DebugMeldingMap(const std::string& melding);

} // namespace halvorin

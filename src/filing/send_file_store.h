#pragma once

// Placing a send file in the filing module's store: in the database edition a sending row with its
// documents, in the file edition the send file, the report and a record in the waiting list (or a .sts file
// for a sending that waits for the client's approval). CheckZVM tells beforehand whether the store can take a
// sending. Also the parser of period descriptions. GUI thread only.

#include "filing/sendings_database.h"

#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TMemoryStream;

// Whether the store can take a sending; false with the reason in melding.
bool CheckZVM(std::string& melding);

// Places the sending (taken as a copy) with its send file lines and report (may be null or empty). Never
// raises: a failure gives false with its message; a note may also come with true.
bool PlaatsVerzendbestand(TVerzendInfo verzending, const std::vector<std::string>& regels, TMemoryStream* verslag,
                          std::string& melding);

// True when every character is "-", "_", a digit or a letter A-Z / a-z (an empty ID counts as true).
bool BerichtIDOk(const std::string& id);

// The period code of a period description ("2021" 40, "januari - maart 2021" 21, "maart" 3 ...).
int PeriodeCodeUitTekst(const std::string& tekst);

// The clock of the placing's dates and times (default: now); returns the one before. For tests.
using TVerzendKlok = std::function<double()>;
TVerzendKlok InstalleerVerzendKlok(TVerzendKlok klok);

// Now by that clock; the status processing takes its dates and "today" from it too.
double VerzendNu();

} // namespace halvorin

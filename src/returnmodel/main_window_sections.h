#pragma once

// What the main window gives the return document and takes from it: the routines that write and read the
// attached sections (the profit statement's section, then the notes text), the id of the open return's
// database document, and the notes of a return for the XML mirror.

#include "returnmodel/return_document.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;
struct TAangifteWaarden;

// One row of the notes table of a return.
struct TNotitieRij {
    std::int32_t AangifteID = 0;
    std::string SubForm;       // the screen the note belongs to
    std::int32_t Pagina = 0;   // its page
    std::string Tekst;         // lines separated by CR LF
    std::int32_t Severity = 0; // warning type, 0 for a plain note
    std::string DatumDeadline;
};

// Gives the notes of the return document with that id. The database layer installs it; without one a
// return has no notes.
using TNotitieBron = std::function<std::vector<TNotitieRij>(std::int32_t aangifteID)>;
TNotitieBron& NotitieBron();

// The database id of the open return document; 0 when none.
std::int32_t& HuidigAangifteID();

// The main window's section writer: the profit statement's section, then (not in the XML mirror) the notes
// text as a count and that many texts. False when the profit section fails.
TSectieSchrijver MaakSectieSchrijver(THlvWinstData& winst, std::vector<std::string>& notities);
// The matching reader. After reading it sets answer 87 of the return to 'j' or 'n' where it differs from the
// profit statement's fiscal-unity state.
TSectieLezer MaakSectieLezer(THlvWinstData& winst, std::vector<std::string>& notities,
                             TAangifteWaarden& aangifte);

} // namespace halvorin

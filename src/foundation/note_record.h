#pragma once

// One row of the note table (HlvNotitie): the note a user attaches to a page of a return, keyed by return
// document, page form, page name and page number. Shared by the database layer that stores it and the
// framework's note dialog that edits it.

#include <cstdint>
#include <string>

namespace halvorin {

struct THlvNotitieRec {
    bool Nieuw = true;
    std::int32_t AangifteID = 0;
    std::string SubForm;  // stored cut to 50
    std::string Pagina;   // stored cut to 50
    std::int32_t Kenmerk = 0;
    std::string Titel;
    std::string DatumDeadline; // "ddmmyyyy", empty for none
    std::string Tekst;    // any length, stored whole
    std::int32_t Severity = 0;
    double DatumMutatie = 0;
    double DatumInvoer = 0;
};

} // namespace halvorin

#pragma once

// Undoing a fiscal unity: the return goes back to a single company. The profit specification keeps only the
// parent's package, the carry-back list and the subsidiaries' loss list start empty, the fiscal-unity answers
// become "n" and rows 27 to 32 of the explanation texts (both languages) are emptied.

namespace halvorin {

class THlvWinstData;
struct TAangifteData;

// The confirmation asked before anything changes.
extern const char* const kOngedaanFEVraag;

void MaakFiscaleEenheidOngedaan(THlvWinstData& winst, TAangifteData& aangifte);

} // namespace halvorin

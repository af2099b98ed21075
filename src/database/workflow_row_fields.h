#pragma once

// The field writers and readers of the workflow record operations are the shared field operations; the
// helpers below are the few more those operations use.

#include "database/field_operations.h"

#include <cstdint>
#include <string>

namespace halvorin::werkstroomvelden {
using halvorin::GetDatumTijd;
using halvorin::GetDatumVeld;
using halvorin::GetIntVeld;
using halvorin::GetTekst255;
using halvorin::OpenVoorBerg;
using halvorin::WijzigVeldBool;
using halvorin::WijzigVeldInt;
using halvorin::WijzigVeldTekst;
using halvorin::ZetDatumTijdVeld;
using halvorin::ZetDatumVeld;
using halvorin::ZetIntVeld;
} // namespace halvorin::werkstroomvelden

namespace halvorin {
class THlvDataModule;
}

namespace halvorin::werkstroomvelden {
// The data module; raises when there is none.
THlvDataModule& Module();
// "kolom = n", also for 0 (SqlEqInt leaves a 0 out).
std::string GelijkAan(const std::string& kolom, std::int64_t n);
// Runs the statement; the number of rows changed. Raises with the engine's message when it fails.
std::int64_t VoerUitOfFout(const std::string& sql);
} // namespace halvorin::werkstroomvelden

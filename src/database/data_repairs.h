#pragma once

// Fixed data repairs that the schema upgrade runs, and the filling of the clients' global identities. The
// repairs add a line to the module's UpdateLog only when they changed rows.

#include <cstdint>

namespace halvorin {

class THlvDataModule;

// Companies of client type "v" that pay no corporate income tax become type "b". A failure is shown.
void RepareerVenOfBedr(THlvDataModule& module);
// The year of old sending rows of sibling programs. A failure is shown.
void RepareerJaarinVerzendINfo(THlvDataModule& module);
// Gives every client and sub-company without a GUID a new one; counts the GUIDs made and the rows seen.
// Errors reach the caller.
bool VulKlantGUIDs(THlvDataModule& module, std::int64_t& aangemaakt, std::int64_t& bezocht);

} // namespace halvorin

#pragma once

// What the task-assignment dialog shows and stores: tasks 0 to 4 of one return against one user who has a
// role on the client. A task that follows a role in the planning settings is assigned through that role and
// cannot be ticked; only tasks set to "Niemand" or "Zelf toewijzen" can.

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

class TStatusObject;

inline constexpr int kToewijsbareTaken = 5;

// One task line of the dialog.
struct TToewijzingRegel {
    std::string Toegewezen;  // the current assignee as shown
    bool Aangevinkt = false; // assigned to the dialog's user
    bool Kiesbaar = false;   // the box can be ticked
};

std::array<TToewijzingRegel, kToewijsbareTaken> ToewijzingRegels(const TStatusObject& status,
                                                                 std::int32_t gebruikerID);
// The ticks into the object: a ticked task that can be chosen enters the workflow with the user as assignee;
// an unticked one loses the user as assignee (another user's assignment stays). Nothing is stored.
void PasToewijzingToe(TStatusObject& status, std::int32_t gebruikerID,
                      const std::array<bool, kToewijsbareTaken>& aangevinkt);

// "Inkomstenbelasting" ... "Intracommunautaire prestaties" for tax kinds 1 to 5, else empty.
std::string AangiftesoortTekst(std::int32_t belastingMiddel);
// The caption of the role the dialog was opened for (1 assistant, 2 reviewer, 3 second assistant).
std::string GekozenAlsTekst(std::int32_t rol);

} // namespace halvorin

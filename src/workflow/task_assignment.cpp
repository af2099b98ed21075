/*
 * Moves task assignments between a status object and the rows of a dialog, with the planning
 * settings deciding per task what may change. One pass builds the rows from the object. The other
 * takes the ticks back into it and skips the tasks that cannot be chosen, by the same test that
 * set their flag in the first pass. Two small lookups supply caption texts.
 */
#include "workflow/task_assignment.h"

#include "database/users.h"
#include "workflow/planning_settings.h"
#include "workflow/status_object.h"

namespace halvorin {

namespace {

bool IsKiesbaar(std::int32_t instelling)
{
    return instelling == aaNiemand || instelling == aaZelfToewijzen;
}

} // namespace

// The assignee text has three sources: the name of an assigned user, with a suffix if the task
// follows a role; the role marked as not chosen; or a plain text for no assignment. A user id of 0
// means nobody.
std::array<TToewijzingRegel, kToewijsbareTaken> ToewijzingRegels(const TStatusObject& status,
                                                                 std::int32_t gebruikerID)
{
    std::array<TToewijzingRegel, kToewijsbareTaken> regels{};
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < kToewijsbareTaken; ++i) {
        TToewijzingRegel& r = regels[static_cast<std::size_t>(i)];
        const std::int32_t instelling = p.AssAcc[static_cast<std::size_t>(i)];
        const std::int32_t wie = status.GetToegewezenAan(i);
        if (wie != 0) {
            r.Toegewezen = GetGebruikerNaam(wie);
            if (instelling == aa1eAssistent)
                r.Toegewezen += " (Assistent) ";
            else if (instelling == aa2eAssistent)
                r.Toegewezen += " (Tweede assistent) ";
            else if (instelling == aaAccordant)
                r.Toegewezen += " (Accordant) ";
            r.Aangevinkt = wie == gebruikerID;
        } else if (instelling == aa1eAssistent) {
            r.Toegewezen = "Assistent (niet gekozen)";
        } else if (instelling == aa2eAssistent) {
            r.Toegewezen = "Tweede assistent (niet gekozen)";
        } else if (instelling == aaAccordant) {
            r.Toegewezen = "Accordant (niet gekozen)";
        } else {
            r.Toegewezen = "(niet toegewezen)";
        }
        // Set for assigned and unassigned tasks alike: the setting alone decides this, not who
        // holds the task now.
        r.Kiesbaar = IsKiesbaar(instelling);
    }
    return regels;
}

void PasToewijzingToe(TStatusObject& status, std::int32_t gebruikerID,
                      const std::array<bool, kToewijsbareTaken>& aangevinkt)
{
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (int i = 0; i < kToewijsbareTaken; ++i) {
        // A tick on a task that follows a role is ignored here, whatever the caller passes.
        if (!IsKiesbaar(p.AssAcc[static_cast<std::size_t>(i)]))
            continue;
        // Ticking replaces any earlier assignee, also another user. Unticking clears only this
        // user's own assignment and leaves the workflow flag as it was.
        if (aangevinkt[static_cast<std::size_t>(i)]) {
            status.SetInWorkFlow(i, true);
            status.SetToegewezenAan(i, gebruikerID);
        } else if (status.GetToegewezenAan(i) == gebruikerID) {
            status.SetToegewezenAan(i, 0);
        }
    }
}

std::string AangiftesoortTekst(std::int32_t belastingMiddel)
{
    switch (belastingMiddel) {
    case 1:
        return "Inkomstenbelasting";
    case 2:
        return "Loonbelasting";
    case 3:
        return "Omzetbelasting";
    case 4:
        return "Vennootschapsbelasting";
    case 5:
        return "Intracommunautaire prestaties";
    default:
        return {};
    }
}

std::string GekozenAlsTekst(std::int32_t rol)
{
    switch (RolNaarAssAcc(rol)) {
    case aa1eAssistent:
        return "Gekozen als assistent: ";
    case aaAccordant:
        return "Gekozen als accordant: ";
    case aa2eAssistent:
        return "Gekozen als assistent 2: ";
    default:
        return {};
    }
}

} // namespace halvorin

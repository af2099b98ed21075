/*
 * Builds the routines that write and read the attached sections, the profit section first and the
 * notes after it, and holds the id of the open return.
 */
#include "returnmodel/main_window_sections.h"
#include "foundation/service_slots.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

namespace halvorin {

HLV_INGANG(TNotitieBron, NotitieBron);

std::int32_t& HuidigAangifteID()
{
    static std::int32_t id = 0;
    return id;
}

TSectieSchrijver MaakSectieSchrijver(THlvWinstData& winst, std::vector<std::string>& notities)
{
    // The routine holds references to both objects, so they must live as long as it can be called.
    return [&winst, &notities](TLijstSchrijver& schrijver) {
        if (!winst.SaveToWriter(schrijver)) return false;
        // The notes text is kept in the binary document only; the XML mirror takes the notes from the database.
        if (schrijver.XmlModus) return true;
        schrijver.WriteInteger(static_cast<std::int32_t>(notities.size()));
        for (const std::string& regel : notities) schrijver.WriteString(regel);
        return true;
    };
}

TSectieLezer MaakSectieLezer(THlvWinstData& winst, std::vector<std::string>& notities,
                             TAangifteWaarden& aangifte)
{
    return [&winst, &notities, &aangifte](TLijstLezer& lezer) {
        if (!winst.LoadFromReader(lezer)) return false;
        // The notes are cleared only after the profit section has loaded; if that fails, the old
        // notes and answer 87 stay as they were.
        notities.clear();
        const std::int32_t aantal = LeesAantal(lezer);
        for (std::int32_t i = 0; i < aantal; ++i) notities.push_back(lezer.ReadString());
        const std::string jn = winst.IsFiscaleEenheid() ? "j" : "n";
        if (aangifte.JaNee[87] != jn) aangifte.JaNee[87] = jn;
        return true;
    };
}

} // namespace halvorin

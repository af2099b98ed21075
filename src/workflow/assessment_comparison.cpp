/*
 * Supplies the choices, objection rules and titles for comparing a received assessment with a
 * computed one. A choice is known by its position in one constant table, which
 * VergelijkStatusKeuze finds from a letter. Nothing here changes state, so the functions can be
 * called in any order.
 */
#include "workflow/assessment_comparison.h"

#include "foundation/str_types.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_codes.h"

#include <cctype>

namespace halvorin {

namespace {

std::string KleinZonderRand(std::string tekst)
{
    for (char& c : tekst)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Trim(tekst);
}

} // namespace

const std::array<TVergelijkStatus, 6>& VergelijkStatussen()
{
    // Built at the first call and kept, so the returned reference stays valid. The order matters:
    // VergelijkStatusKeuze answers with the index, for example 2 for "w", so moving an entry
    // changes its answers.
    static const std::array<TVergelijkStatus, 6> statussen{{{"Nog te beoordelen", 'n', 1},
                                                             {"Komt overeen", 'k', 3},
                                                             {"Wijkt af", 'w', 5},
                                                             {"Opnieuw indienen", 'o', 6},
                                                             {"Afgehandeld", 'a', 20},
                                                             {"Gearchiveerd", 'g', 999}}};
    return statussen;
}

int VergelijkStatusKeuze(const std::string& letter)
{
    if (letter.empty())
        return -1;
    // Only the first character counts, so "Wijkt af" finds the same choice as "w". The letters in
    // the table must be lower case to be found.
    const auto l = std::tolower(static_cast<unsigned char>(letter.front()));
    const auto& s = VergelijkStatussen();
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].Letter == l)
            return static_cast<int>(i);
    return -1;
}

bool VergelijkingToontBezwaar(std::int32_t status)
{
    return status == 7 || status == 9 || status == 10 || status == 15 || status == 17;
}

std::int32_t BezwaarKnopStatus(std::int32_t status)
{
    return VergelijkingToontBezwaar(status) ? status : 10;
}

std::string VergelijkingTitel(const THlvEKARec& eka)
{
    // The codes are compared in upper case only; "vi" would take the name of the tax kind instead.
    const std::string belasting = eka.BelastingCode == "VI" || eka.BelastingCode == "VZ"
                                      ? BelastingCodeNaam(eka.BelastingCode)
                                      : BelastingMiddelNaam(eka.BelastingSoort);
    return eka.Trefnaam + " - " + AanslagCodeOmschrijving(eka.Aanslagsoort) + " " + KleinZonderRand(belasting) + " " +
           std::to_string(eka.Belastingjaar);
}

std::string VergelijkingTitel(const THlvAanslagRec& aanslag, bool alleenBerekend)
{
    return std::string(alleenBerekend ? "Berekende aanslag " : "Aanslag ") +
           AangifteSoortAfkorting(aanslag.BelastingSoort) + " " + std::to_string(aanslag.Jaar);
}

} // namespace halvorin

/*
 * Turns the state of the profit data, or a line's letter or number, into the texts and positions
 * that the overview shows. A letter first becomes a number, and that number then selects a page
 * title, so the two ranges 1 to 11 and 41 to 51 must stay the same in both functions.
 */
#include "screens/annual_accounts_overview.h"

#include "foundation/str_types.h"
#include "profit/winst_data.h"

namespace halvorin {

std::vector<std::string> OverzichtKeuzes(const THlvWinstData& data)
{
    if (data.SlaveCount() == 0)
        return {""};
    std::vector<std::string> keuzes{"Fiscale eenheid"};
    // Member i lands at position i + 1, because the unity itself takes position 0.
    for (int i = 0; i < data.SlaveCount(); ++i) {
        const std::string naam = Trim(data.GetSlave(i)->Bedrijfsnaam);
        keuzes.push_back(std::string(i == 0 ? "M:" : "D:") + (naam.empty() ? "<leeg>" : naam));
    }
    return keuzes;
}

// With three items, forward from 2 gives 0 and back from 0 gives 2; an empty chooser gives -1.
int VolgendeOverzichtKeuze(int positie, bool volgende, int aantal)
{
    if (aantal <= 0)
        return -1;
    positie += volgende ? 1 : -1;
    if (positie >= aantal)
        return 0;
    if (positie < 0)
        return aantal - 1;
    return positie;
}

// Either case is accepted: "k" gives 11, "L" gives 41 and "v" gives 51. Another character gives 0,
// for which OverzichtPaginaNaam has no title.
int OverzichtNummerVanLetter(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter >= 'A' && letter <= 'K')
        return letter - 'A' + 1;
    if (letter >= 'L' && letter <= 'V')
        return letter - 'L' + 41;
    return 0;
}

std::string OverzichtPaginaNaam(int nummer)
{
    static const char* balans[11] = {
        "1. Immateri\xEBle vaste activa", "2. Materi\xEBle vaste activa", "3. Financi\xEBle vaste activa",
        "4. Voorraden", "5. Vorderingen", "6. Effecten", "7. Liquide middelen", "8. Fiscaal ondernemingsvermogen",
        "9. Voorzieningen", "10. Langlopende schulden", "11. Kortlopende schulden"};
    // Numbers 50 and 51, the letters u and v, share the last page.
    static const char* winst[11] = {
        "12. Opbrengsten", "13. Kosten van grond- en hulpstoffen, e.d.", "14. Personeelskosten",
        "15. Afschrijvingen", "16. Overige waardeveranderingen (im)materi\xEBle vaste activa",
        "17. Bijzondere waardevermindering van vlottende activa", "18. Overige bedrijfskosten",
        "19. Financi\xEBle baten en lasten", "20. Resultaat uit deelnemingen", "21. Buitengewone resultaten",
        "21. Buitengewone resultaten"};
    if (nummer >= 1 && nummer <= 11)
        return balans[nummer - 1];
    if (nummer >= 41 && nummer <= 51)
        return winst[nummer - 41];
    return {};
}

std::string WinstReserveKop(const THlvWinstData& data)
{
    if (const TLWinstSlave* lid = data.GetActiveSlave())
        return lid->Bedrijfsnaam;
    return data.IsFiscaleEenheid() ? "Fiscale eenheid" : "";
}

} // namespace halvorin

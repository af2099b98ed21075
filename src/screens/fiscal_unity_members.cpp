/*
 * Builds the display texts for the members of a fiscal unity. DochterRegels walks the member
 * packages and has DochterRegel lay out each line in fixed columns; package 0 is the parent, so a
 * line's number equals its package index.
 */
#include "screens/fiscal_unity_members.h"

#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "returnmodel/eleven_test.h"

namespace halvorin {

namespace {

std::string Links(std::string tekst, std::size_t breedte)
{
    // Pads and cuts in one step: a name of 40 characters loses its last 5, so the fiscal number
    // stays in its column.
    tekst.resize(breedte, ' ');
    return tekst;
}

} // namespace

std::string DochterRegel(int nummer, const std::string& naam, const std::string& fiscNr)
{
    const std::string getrimd = Trim(naam);
    std::string regel = Links(std::to_string(nummer) + ".", 4) + Links(getrimd.empty() ? "???" : getrimd, 35);
    regel += " " + fiscNr;
    if (!RSINOk(fiscNr))
        regel += " ?";
    return regel;
}

std::vector<std::string> DochterRegels(const THlvWinstData& data)
{
    std::vector<std::string> regels;
    for (int i = 1; i < data.SlaveCount(); ++i) {
        const TLWinstSlave& lid = *data.GetSlave(i);
        regels.push_back(DochterRegel(i, lid.Bedrijfsnaam, lid.FiscNum));
    }
    return regels;
}

std::string LidSoort(int pakketIndex)
{
    return pakketIndex == 0 ? "Moedermaatschappij" : "Dochtermaatschappij nummer " + std::to_string(pakketIndex);
}

bool FiscNrOnjuist(const std::string& fiscNr) { return !Trim(fiscNr).empty() && !RSINOk(fiscNr); }

} // namespace halvorin

#include "filing/send_file_currency.h"

#include "platform/registry/registry.h"

namespace halvorin {

namespace {

const std::string kSleutel = "\\Software\\Halvorin\\Verzendbestanden";

// The waiting list keeps the first 22 characters of a message ID: a mark goes by those.
std::string Naam(const std::string& berichtID)
{
    return berichtID.substr(0, 22);
}

int& MakenBezig()
{
    static int teller = 0;
    return teller;
}

} // namespace

TVerzendbestandMaken::TVerzendbestandMaken() { ++MakenBezig(); }
TVerzendbestandMaken::~TVerzendbestandMaken() { --MakenBezig(); }
bool VerzendbestandWordtGemaakt() { return MakenBezig() > 0; }

std::string AangifteSleutel(bool inDatabase, std::int64_t documentID, const std::string& bestand)
{
    return inDatabase ? "Document " + std::to_string(documentID) : "Bestand " + bestand;
}

void LegVerzendbestandVast(const std::string& berichtID, const std::string& aangifte)
{
    if (berichtID.empty() || aangifte.empty())
        return;
    TRegistry r;
    if (r.OpenKey(kSleutel, false)) {
        for (const std::string& id : r.GetKeyNames()) {
            TRegistry ander;
            if (id != Naam(berichtID) && ander.OpenKey(kSleutel + "\\" + id, false) &&
                ander.ReadString("Aangifte") == aangifte && ander.ReadInteger("Verouderd") == 0)
                ander.WriteInteger("Verouderd", 1);
        }
    }
    TRegistry nieuw;
    if (nieuw.OpenKey(kSleutel + "\\" + Naam(berichtID), true)) {
        nieuw.WriteString("Aangifte", aangifte);
        nieuw.WriteInteger("Verouderd", 0);
    }
}

std::vector<std::string> MarkeerVerzendbestandenVerouderd(const std::string& aangifte)
{
    std::vector<std::string> ids;
    TRegistry r;
    if (aangifte.empty() || !r.OpenKeyReadOnly(kSleutel))
        return ids;
    for (const std::string& id : r.GetKeyNames()) {
        TRegistry bestand;
        if (bestand.OpenKey(kSleutel + "\\" + id, false) && bestand.ReadString("Aangifte") == aangifte &&
            bestand.ReadInteger("Verouderd") == 0 && bestand.WriteInteger("Verouderd", 1))
            ids.push_back(id);
    }
    return ids;
}

bool IsVerzendbestandVerouderd(const std::string& berichtID)
{
    TRegistry r;
    return !berichtID.empty() && r.OpenKeyReadOnly(kSleutel + "\\" + Naam(berichtID)) &&
           r.ReadInteger("Verouderd") == 1;
}

std::string VerzendbestandVerouderdMelding()
{
    return "Het verzendbestand van deze aangifte is gemaakt voordat deze wijzigingen werden opgeslagen: het bevat "
           "nog de eerdere cijfers.\r\nMaak het verzendbestand opnieuw (Verzendbestand maken) voordat het wordt "
           "verzonden.";
}

} // namespace halvorin

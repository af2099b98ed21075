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

// Registry keys are found without regard to case: so are the names in the set of out-of-date files.
std::string ZonderHoofdletters(std::string naam)
{
    for (char& c : naam) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return naam;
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
    MarkeerVerzendbestandenVerouderd(aangifte);
    TRegistry nieuw;
    if (nieuw.OpenKey(kSleutel + "\\" + Naam(berichtID), true)) {
        nieuw.WriteString("Aangifte", aangifte);
        nieuw.WriteInteger("Verouderd", 0);
    }
}

std::vector<std::string> MarkeerVerzendbestandenVerouderd(const std::string& aangifte)
{
    std::vector<std::string> ids;
    if (aangifte.empty())
        return ids;
    // One read finds the current files of the return; only those are opened again, to be marked.
    for (const TRegistryValues& bestand : TRegistry().ReadSubKeys(kSleutel)) {
        TRegistry r;
        if (bestand.ReadString("Aangifte") == aangifte && bestand.ReadInteger("Verouderd") == 0 &&
            r.OpenKey(kSleutel + "\\" + bestand.name, false) && r.WriteInteger("Verouderd", 1))
            ids.push_back(bestand.name);
    }
    return ids;
}

std::set<std::string> VerouderdeVerzendbestanden()
{
    std::set<std::string> namen;
    for (const TRegistryValues& bestand : TRegistry().ReadSubKeys(kSleutel)) {
        if (bestand.ReadInteger("Verouderd") == 1)
            namen.insert(ZonderHoofdletters(bestand.name));
    }
    return namen;
}

bool IsVerzendbestandVerouderd(const std::set<std::string>& verouderd, const std::string& berichtID)
{
    return !berichtID.empty() && verouderd.count(ZonderHoofdletters(Naam(berichtID))) > 0;
}

bool IsVerzendbestandVerouderd(const std::string& berichtID)
{
    return !berichtID.empty() && IsVerzendbestandVerouderd(VerouderdeVerzendbestanden(), berichtID);
}

std::string VerzendbestandVerouderdMelding()
{
    return "Het verzendbestand van deze aangifte is gemaakt voordat deze wijzigingen werden opgeslagen: het bevat "
           "nog de eerdere cijfers.\r\nMaak het verzendbestand opnieuw (Verzendbestand maken) voordat het wordt "
           "verzonden.";
}

} // namespace halvorin

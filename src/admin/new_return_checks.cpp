#include "admin/new_return_checks.h"

#include "admin/return_choice.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/lookups.h"
#include "database/return_info_repairs.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "platform/ado/ado_connection.h"
#include "returnmodel/code_tables.h"

#include <bitset>
#include <exception>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

} // namespace

bool IsAangifteNaamTeken(char teken)
{
    const auto c = static_cast<unsigned char>(teken);
    // The letters of the code page (accented letters) belong to names as typed: "Caf\xE9 de Zon" keeps its
    // letter in the return name and in its file name. Other signs above the ASCII range stay out.
    if (c >= 0xC0)
        return c != 0xD7 && c != 0xF7;
    if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F)
        return true;
    if (c < 32 || c > 126)
        return false;
    switch (c) {
    case '"':
    case '*':
    case '.':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
        return false;
    default:
        return true;
    }
}

std::string BestaatAangifteMelding(std::int32_t klantID, std::int32_t periode)
{
    std::int32_t documentID = 0;
    std::string bestandsnaam;
    if (!ZoekAangifteDocument(klantID, kAangifteJaar, static_cast<std::uint8_t>(periode), kBelastingMiddelVpB, 0,
                              documentID, bestandsnaam))
        return {};
    return "Er is al VpB-aangifte voor bedrijf " + GetBedrijfsnaam(klantID) + kCrLf + PeriodeNaam(periode) + " " +
           std::to_string(kAangifteJaar) + " aanwezig." + kCrLf + "Bestandsnaam: " + bestandsnaam + "." + kCrLf +
           "Zie ook \"Extra aangifte\" in de Help.";
}

std::string AangifteDocumentBestandsnaam(const std::string& naam)
{
    return Trim(KleineLettersTekst(naam + "." + kAangifteExtensie));
}

std::string ControleerAangifteNaam(const std::string& naam, bool& fout)
{
    fout = false;
    try {
        if (Trim(naam).empty())
            return "U moet een aangiftenaam opgeven";
        std::bitset<256> flags;
        flags.set(1);
        flags.set(3);
        if (ZoekDocumentIDOpBestandsnaam(AangifteDocumentBestandsnaam(naam), kSoortDocumentAangifte, flags) != 0)
            return "Aangiftenaam bestaat al.\n\rKies een andere naam.";
        return {};
    } catch (const std::exception& e) {
        fout = true;
        return std::string("Fout bij evalutie gegevens:") + kCrLf + e.what();
    }
}

TDocumentgroepKeuze LeesDocumentgroepKeuze(THlvDataModule& module)
{
    TDocumentgroepKeuze keuze;
    keuze.Beveiligd = IsBeveiligdeDatabase(module);
    if (!keuze.Beveiligd) {
        // Without document groups nothing here asks the server: one short statement finds out whether it can be
        // reached, so that an outage is said before the wizard on every login kind, not after it was filled in.
        try {
            module.OpenVerbinding().Query("SELECT 1");
        } catch (const std::exception& e) {
            keuze.ServerFout = e.what();
            keuze.GeenVerbinding = IsVerbindingWeg(keuze.ServerFout);
        }
        return keuze;
    }
    if (!GetUserAccounts(module, module.HuidigeGebruiker.Gebruikersnaam, keuze.Groepen, false, true)) {
        keuze.Groepen.clear();
        keuze.Fout = "Fout bij halen opslagtabellen:\n\r" + module.LaatsteFout;
        keuze.ServerFout = module.LaatsteFout;
        keuze.GeenVerbinding = IsVerbindingWeg(module.LaatsteFout);
        return keuze;
    }
    const std::string huidig = DocumentgroepVanOpslagtabel(GetHuidigeOpslagtabel(module));
    for (std::size_t i = 0; i < keuze.Groepen.size(); ++i)
        if (GelijkZonderHoofdletters(keuze.Groepen[i], huidig))
            keuze.Index = static_cast<int>(i);
    return keuze;
}

} // namespace halvorin

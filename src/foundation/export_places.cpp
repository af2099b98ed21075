/*
 * Picks a start folder for file dialogs, finds an unused file name and reports where an export
 * went; the file system checks take an error code, so a path that cannot be examined counts as
 * absent.
 */
#include "foundation/export_places.h"

#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <filesystem>
#include <system_error>

namespace halvorin {

namespace {

bool IsMap(const std::string& map)
{
    std::error_code fout;
    return !map.empty() && std::filesystem::is_directory(TekstNaarPad(map), fout);
}

} // namespace

std::string BeginMapOfDocumenten(const std::string& gewenst)
{
    if (IsMap(gewenst))
        return MapMetSlash(gewenst);
    const std::string documenten = GetMijnDocumentenMap();
    if (documenten.empty())
        return {};
    std::error_code fout;
    // A failure is ignored: the path is returned even when the folder could not be made.
    std::filesystem::create_directories(TekstNaarPad(documenten), fout);
    return MapMetSlash(documenten);
}

std::string VrijBestand(const std::string& map, const std::string& naam, const std::string& extensie)
{
    const std::string basis = MapMetSlash(map) + naam;
    std::error_code fout;
    std::string pad = basis + extensie;
    // With "a.txt" and "a (2).txt" present this gives "a (3).txt"; nothing is created, so the name
    // is not reserved.
    for (int n = 2; std::filesystem::exists(TekstNaarPad(pad), fout) && n < 10000; ++n)
        pad = basis + " (" + std::to_string(n) + ")" + extensie;
    return pad;
}

void MeldOpgeslagen(const std::string& wat, const std::string& bestand)
{
    MessageDialog(wat + " is opgeslagen in:\r\n" + bestand, mtInformation, mbOKAlleen, 0);
}

} // namespace halvorin

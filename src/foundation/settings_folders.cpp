#include "foundation/settings_folders.h"

#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

namespace halvorin {

namespace {

constexpr int kOnbepaald = -1;
int gCSIDL = kOnbepaald;

std::string MetSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

// Defined with the search for the central settings file (layered_settings.cpp), which settles the value.
void ZoekNetwerkIniVoorCSIDL();

int GetCSIDL()
{
    if (gCSIDL == kOnbepaald) {
        ZoekNetwerkIniVoorCSIDL();
        if (gCSIDL == kOnbepaald)
            gCSIDL = CSIDL_LOCAL_APPDATA;
    }
    return gCSIDL;
}

void ZetCSIDL(int csidl)
{
    gCSIDL = (csidl == CSIDL_PERSONAL || csidl == CSIDL_APPDATA || csidl == CSIDL_LOCAL_APPDATA)
                 ? csidl
                 : CSIDL_LOCAL_APPDATA;
}

void VergeetCSIDL()
{
    gCSIDL = kOnbepaald;
}

std::string GetGebruikersMap()
{
    // With no drives there is no fallback drive: an unavailable special folder leaves the root folder.
    const std::string special = PadNaarTekst(SpecialFolder(GetCSIDL()));
    return MetSlash(special) + "Halvorin/";
}

std::string GetInstellingenMap()
{
    return GetGebruikersMap() + "Instellingen/";
}

std::string GetHelpMap()
{
    return GetGebruikersMap() + "Help/";
}

std::string GetLokaleIniNaam()
{
    return GetInstellingenMap() + "HalvorinLokaal.ini";
}

std::string GetAdminIniNaam()
{
    const std::filesystem::path common = SpecialFolder(CSIDL_COMMON_APPDATA);
    if (common.empty())
        return {};
    return MetSlash(PadNaarTekst(common)) + "Halvorin/Halvorin.ini";
}

std::string GetProgrammaIniNaam()
{
    std::filesystem::path program = ProgramFile();
    program.replace_extension(".ini");
    return PadNaarTekst(program);
}

} // namespace halvorin

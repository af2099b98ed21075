/*
 * Overrides the ini-file access methods so that reads and writes go to the one IniTekst held in
 * memory; ReadString gives the caller's default when the key has no value, and both list reads
 * replace what the caller's vector held.
 */
#include "shell/memory_ini.h"

namespace halvorin {

std::string TGeheugenIni::ReadString(const std::string& section, const std::string& ident, const std::string& def)
{
    return tekst_.Waarde(section, ident).value_or(def);
}

void TGeheugenIni::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    tekst_.Zet(section, ident, value);
}

void TGeheugenIni::ReadSection(const std::string& section, std::vector<std::string>& strings)
{
    strings = tekst_.Sleutels(section);
}

void TGeheugenIni::ReadSections(std::vector<std::string>& strings)
{
    strings = tekst_.Secties();
}

void TGeheugenIni::EraseSection(const std::string& section)
{
    tekst_.WisSectie(section);
}

void TGeheugenIni::DeleteKey(const std::string& section, const std::string& ident)
{
    tekst_.WisSleutel(section, ident);
}

} // namespace halvorin

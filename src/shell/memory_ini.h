#pragma once

// An ini file that lives in memory only: the per-user settings of the database edition, whose text is loaded
// from and stored in the user's program row of the office database. Nothing is ever written to disk.

#include "foundation/ini_file.h"

#include <string>
#include <vector>

namespace halvorin {

class TGeheugenIni : public TIniFile {
public:
    explicit TGeheugenIni(const std::string& naam) : TIniFile(naam) {}

    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void ReadSection(const std::string& section, std::vector<std::string>& strings) override;
    void ReadSections(std::vector<std::string>& strings) override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;

    // The whole text (lines ended by CR LF), and replacing it.
    std::string Tekst() const { return tekst_.Tekst(); }
    void ZetTekst(const std::string& tekst) { tekst_ = IniTekst(tekst); }
    void Wis() { tekst_ = IniTekst(); }

private:
    IniTekst tekst_;
};

} // namespace halvorin

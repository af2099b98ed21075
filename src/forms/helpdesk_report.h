#pragma once

// The pieces of the helpdesk mail and of the error-log view that need no window: the report's lines about
// the installation and the filing module, the error-log digest, the mail address with its length limit, and
// the category filter that the main window hands to the news reader.

#include <string>
#include <vector>

namespace halvorin {

// What the report says about the installation. Empty texts of the optional lines leave those lines out.
struct THelpdeskGegevens {
    std::string Naam;              // pc_Naam
    std::string Versie;            // pc_Versienummer
    std::string SysteemVersie;     // the system's version text
    std::string ProgrammaBestand;  // the program file's full path
    std::string LokaleIni;         // the local settings file
    std::string NetwerkIni;        // the central settings file; empty when none is open
    std::string Opslaggebied;      // the folder of this year's returns
};

// The report's opening lines, in their order.
std::vector<std::string> HelpdeskRapportRegels(const THelpdeskGegevens& gegevens);

// The filing module's lines: its program folder (the setting "Bapi_DIR_PROG", a folder with a trailing
// slash, empty when not set or not valid) and its storage folder ("Bapi_DIR", likewise). Nothing without a
// program folder. A failure on the way adds one line with its message.
void VoegZvmRegelsToe(std::vector<std::string>& regels, const std::string& programmaMap,
                      const std::string& gegevensMap);

// Appends "FOUTMELDINGEN" and the log file's entries (separated by blank lines) newest first, each in the
// order of the file and followed by one empty line. Nothing when the file does not exist.
void VoegErrorLogRegelsToe(std::vector<std::string>& regels, const std::string& logBestand);

// The mailto address: the helpdesk address, the subject, four line breaks and every line percent-encoded
// and followed by a line break. An address longer than 2000 characters is cut just before the last line
// break that begins at or before position 2001, so that no line is cut in half.
std::string HelpdeskMailAdres(const std::string& adres, const std::string& onderwerp,
                              const std::vector<std::string>& regels);
inline constexpr std::size_t kMaxMailAdresLengte = 2000;

// The news categories of this program: the product name without the family's words, the application, and
// the filing module's categories.
std::string RSSFilterTekst(const std::string& naam, const std::string& toepassing);

} // namespace halvorin

#pragma once

// The layered settings files. THalvorinINI presents three ini files as one:
//   local          HalvorinLokaal.ini in the per-user settings folder; the only layer it writes
//   administrator  Halvorin/Halvorin.ini in the all-users application data, when it exists
//   Windows folder Halvorin.ini in the Windows folder, when it holds a section
// Reads fall through the layers in that order (a present but empty value counts as absent), section and
// key lists are merged, writes go to the local file; a value equal to the administrator's is not kept
// locally but deleted there, so that the administrator's value shows through.
//
// Beside it: the search for the office's central settings file (key HalvorinNetwerk.ini of section
// Algemeen), which also settles the special folder of the per-user root (settings_folders.h); the write
// test of a settings file; and the lookup of the database administration program.

#include "foundation/ini_file.h"

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

// The platform's ini file plus the program's identity texts, which the main window fills at start-up.
class THlvIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;

    std::string pc_Extensie;      // extension of the program's documents, without the dot
    std::string pc_Omschrijving;  // description of that file type for file dialogs
    std::string pc_Sectie;        // the program's own section in the settings files
    std::string pc_Naam;          // product name shown in captions and messages
    std::string pc_VorigeSectie;  // last year's section
    std::string pc_Versienummer;  // the program's version text, at most 20 characters
    int pc_Getal = 0;             // a numeric constant the main window sets; not read here
};

class THalvorinINI : public THlvIniFile {
public:
    // The argument is ignored: the own file is always GetLokaleIniNaam. Creates the settings folder.
    explicit THalvorinINI(const std::string& genegeerd = {});
    ~THalvorinINI() override;

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& def) override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void ReadSection(const std::string& section, std::vector<std::string>& strings) override;
    void ReadSections(std::vector<std::string>& strings) override;

    // The folder of the first layer whose value names a valid, reachable, existing folder, with a trailing
    // "/"; empty when none does.
    std::string ReadDirectory(const std::string& section, const std::string& ident);
    // An empty folder, or the administrator's folder, deletes the local key; else the folder is written.
    void WriteDirectory(const std::string& section, const std::string& ident, const std::string& folder);

    std::string GetNetwerkIniNaam();
    void SetNetwerkIniNaam(const std::string& naam);

    // For the settings-files dialog: the Windows-folder layer's file (its full path when the file exists
    // there, else the bare name) and whether the layer is present, and the administrator layer's file.
    // With metMelding, a missing layer is described instead.
    void GetLaagInfo(bool metMelding, std::string& windowsBestand, bool& windowsAanwezig,
                     std::string& adminBestand) const;

    // Whether the local file passes the write test. The test writes and removes a value in the file (two
    // synced saves), so it is made at the first ask only, once for this object, not for every object that
    // only reads.
    bool KanSchrijven() const;
    TIniFile* AdminLaag() const { return admin_.get(); }
    TIniFile* WindowsLaag() const { return windows_.get(); }

private:
    std::unique_ptr<TIniFile> windows_;
    std::unique_ptr<TIniFile> admin_;
    mutable int kanSchrijven_ = -1;   // -1: not tested yet
};

// The central settings file: searched once (see layered_settings.cpp), then kept until set anew. Empty
// when no valid one was found.
std::string GetHalvorinNetwerkIniNaam();
void SetHalvorinNetwerkIniNaam(const std::string& naam);
// Forgets the central settings file and the special folder of the per-user root, so that the next use
// searches again (a fresh start of the settings, as in tests).
void VergeetNetwerkIniNaam();

// Writes one value straight into the administrator file, when that layer exists and passes the write
// test; true when written. Uses the given settings object, else a temporary one.
bool ZetInIniAdmin(const std::string& section, const std::string& ident, const std::string& value,
                   THalvorinINI* ini = nullptr);

// Whether a value can be written to the file; leaves the file as it was (a file made by the test is
// removed again). False for a read-only file, which is not touched.
bool CanWriteToIniFile(const std::string& bestandsNaam);

// Reads keys Programma_naam and Versie of the section from the administrator file, the local file and
// Halvorin.ini of the Windows folder; true at the first whose Programma_naam names an existing file.
bool ZoekProgrammaViaIni(const std::string& section, std::string& programma, std::string& versie);
// The lookup for section QobWin, the database administration program.
bool ZoekQobProgramma(std::string& programma, std::string& versie);
// That program's path without its extension + ".ini"; empty when it is not found.
std::string GetQobIniNaam();

} // namespace halvorin

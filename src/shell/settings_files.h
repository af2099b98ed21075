#pragma once

// The file work of the settings-files dialog: copying settings between files, making a new central settings
// file from the current settings, pointing settings files to a central file, and applying the dialog's
// choices of central file and local-file position. Every file is written through the settings files' own
// atomic writes; failures are logged with the texts users know and answered with false.

#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TConStrInfo;
class THalvorinINI;
class TIniFile;

// Two names of one settings file: compared without regard to case, a trailing "/" ignored.
bool ZelfdeIniBestand(const std::string& a, const std::string& b);

// Copies every key with a non-empty value of every section of bron into doel; the number of keys copied.
// voortgang, when given, hears each section's name.
int KopieerInstellingen(TIniFile& bron, TIniFile& doel,
                        const std::function<void(const std::string& sectie)>& voortgang = {});
// The same between two files, with the progress "Bijwerken inibestand.." and the message "Het
// instellingenbestand ... is bijgewerkt. (n instellingen)"; an error is logged.
bool KopieerInstellingenBestand(const std::string& bron, const std::string& doel);

// A new central file: the non-empty keys of sections Algemeen and Bapi of the local settings (not the key
// naming the central file), UNCpaden true, and the connection data without a password.
bool MaakNieuweNetwerkIni(THalvorinINI& lokaal, const std::string& bestand, TConStrInfo& verbinding);

// Points a settings file (made when missing) to the central file; a different old name is kept under
// "Old.HalvorinNetwerk.ini". A changed file adds "Bijgewerkt: " + file to the log.
void ZetNetwerkIniIn(const std::string& bestand, const std::string& centraal, std::vector<std::string>* log);

// The settings files "connect all programs" points: the user's own, that is the local file and the legacy
// file of his Windows folder when that is there. The files that every user of the machine reads (the
// all-users file and the one beside the program) are never written: AanwijzingVoorBeheerder says what the
// administrator puts there.
std::vector<std::string> TeVerbindenIniBestanden(THalvorinINI& lokaal);
// The message that tells which line the administrator puts in which file to connect every user of the
// machine to the central file.
std::string AanwijzingVoorBeheerder(const std::string& centraal);
// Points the user's own files to the central file, shows what was changed and what the administrator does
// for the other users.
void VerbindAlleProgrammas(const std::string& centraal, THalvorinINI& lokaal);

// The dialog's choices of central file and local-file position.
struct TIniKeuze {
    std::string HuidigCentraal;   // the central file the local settings name (empty when it does not exist)
    std::string GekozenCentraal;  // the chosen one
    bool GekozenBestaat = false;
    bool GekozenSchrijfbaar = false;
    bool NieuwMaken = false;      // the chosen file is to be made
    int Csidl = 28;               // the chosen special folder of the local file

    // Makes the new file when asked, checks the chosen one, stores it as the central file and the position of
    // the local file; herstart tells whether the program must end. nieuwCentraal hears the new central file
    // when it changes. False (with the message shown or logged) when nothing could be applied.
    bool Toepassen(THalvorinINI& lokaal, TConStrInfo& verbinding, bool& herstart,
                   const std::function<void(const std::string& centraal)>& nieuwCentraal = {});
};

} // namespace halvorin

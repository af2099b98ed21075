#pragma once

// The office-wide planning settings of the return workflow and the settings files they live in.
//
// The settings are read from the central network settings file when it holds a non-empty value, else from
// the local settings. A write goes to the central file and the local settings when the central file is in use
// and writable; nothing is written when the central file is in use, not writable and already holds the key;
// otherwise the local settings take the value. The files come from the main window, which installs them at
// start-up through TInstellingenBestanden; without any installed every read gives its default and a write
// does nothing.
//
// The planning settings are one set per process, read again at every fill of a status object; the settings
// dialog edits them in place and reads them again when it is cancelled.

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

class TIniFile;

// The main window's settings files.
class TInstellingenBestanden {
public:
    virtual ~TInstellingenBestanden() = default;
    // The central network settings file; nullptr when none is in use.
    virtual TIniFile* NetwerkIni() = 0;
    // The local (layered) settings; nullptr when there are none.
    virtual TIniFile* LokaleIni() = 0;
    // Whether the user may write the central file.
    virtual bool NetwerkIniSchrijfbaar() = 0;
};
// The caller keeps ownership; nullptr removes it. Returns the one installed before.
TInstellingenBestanden* InstalleerInstellingenBestanden(TInstellingenBestanden* bestanden);
// The installed files; nullptr when none are.
TInstellingenBestanden* InstellingenBestanden();

std::string LeesIniString(const std::string& sectie, const std::string& sleutel,
                          const std::string& standaard);
// A text that is no number gives the default.
int LeesIniInteger(const std::string& sectie, const std::string& sleutel, int standaard);
void SchrijfIniString(const std::string& sectie, const std::string& sleutel, const std::string& waarde);
// The settings may be changed here: no central file is in use, or the user may write it.
bool PlanningInstellingenWijzigbaar();

// Who gets a task (tasks 0 to 4).
enum TAssAcc : std::int32_t {
    aaNiemand = 0,
    aa1eAssistent = 1,
    aa2eAssistent = 2,
    aaAccordant = 3,
    aaZelfToewijzen = 4,
};

struct TPlanningInstellingen {
    std::array<std::int32_t, 5> AssAcc{aaZelfToewijzen, aaZelfToewijzen, aaZelfToewijzen, aaZelfToewijzen,
                                       aaZelfToewijzen};
    // Task 400 and task 500 in the workflow: 'v' as the return's own flag, 'a' always, 'n' never.
    char Controleren = 'v';
    char WachtOpAkkoord = 'v';
};

// The process-wide settings.
TPlanningInstellingen& PlanningInstellingen();

inline constexpr const char* kSectieStatusAangifte = "StatusAangifte";
inline constexpr const char* kSectieVerzendInstellingen = "VerzendInstellingen";
// The key of task index 0 to 4 in section StatusAangifte.
const std::array<const char*, 5>& AssAccSleutels();

void LeesPlanningInstellingen();
void BewaarPlanningInstellingen();

// The role a user was chosen in on the status page (1 assistant, 2 reviewer, 3 second assistant) as the
// planning setting that follows that role (1 first assistant, 2 second assistant, 3 reviewer); 0 for
// anything else.
std::int32_t RolNaarAssAcc(std::int32_t rol);

} // namespace halvorin

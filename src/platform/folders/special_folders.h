#pragma once

// Where the program's folders lie on this machine. The program asks for folders by the Windows folder
// ids it has always stored in its settings (key CSIDL); each id maps to an XDG folder here:
//
//   id  meaning                         folder                               moved by
//    5  documents                       XDG documents folder ($HOME/Documents) XDG_DOCUMENTS_DIR
//   16  desktop                         XDG desktop folder ($HOME/Desktop)     XDG_DESKTOP_DIR
//   26  roaming application data        $XDG_CONFIG_HOME ($HOME/.config)       XDG_CONFIG_HOME
//   28  local application data          $XDG_DATA_HOME ($HOME/.local/share)    XDG_DATA_HOME
//   35  application data of all users   first of $XDG_CONFIG_DIRS (/etc/xdg)  XDG_CONFIG_DIRS
//   36  the Windows folder              as 35                                 HALVORIN_WINDOWS_DIR
//
// The documents and desktop folders also follow the user's user-dirs.dirs file, as XDG asks. The
// program folder is the folder of the running program file unless HALVORIN_PROGRAM_DIR moves it; the
// temporary folder is $TMPDIR or /tmp. Every lookup reads the environment anew, so a test can point
// HOME and these variables at a temporary folder. Relative values are ignored, as XDG prescribes.

#include <filesystem>

namespace halvorin {

inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_WINDOWS = 36;

// The folder of a folder id, without a trailing separator; empty for an id that has no folder here.
std::filesystem::path SpecialFolder(int csidl);

// The user's home folder: $HOME, else the account's home folder; empty when neither is known.
std::filesystem::path HomeFolder();

// The folder that stands for the Windows folder (id 36).
std::filesystem::path WindowsFolder();

// The running program file, placed in the program folder: with HALVORIN_PROGRAM_DIR set, that folder
// followed by the program file's own name.
std::filesystem::path ProgramFile();
std::filesystem::path ProgramFolder();

// $TMPDIR when it names an absolute folder, else /tmp.
std::filesystem::path TempFolder();

} // namespace halvorin

#pragma once

// The settings of windows that are not the main window: the local settings object, and a window's position
// and size kept in a section of a settings file.

#include <memory>
#include <string>

class QWidget;

namespace halvorin {

class THalvorinINI;
class TIniFile;

// The local settings: the main window's settings object while the main window exists, else a new one on the
// local settings file. Dropping the pointer releases a new one (GeefLokaleIniVrij); the main window's stays.
std::shared_ptr<THalvorinINI> HaalLokaleIni();

// Writes the window's state, and when it is not maximised its size and position, under the section
// ("WindowsState", "Breedte", "Hoogte", "PosX", "PosY"). A failure shows an error box.
void SchrijfVensterPositie(QWidget& venster, TIniFile& ini, const std::string& sectie);
// Restores what SchrijfVensterPositie wrote, kept on the screen; only for a window in its normal state.
void LeesVensterPositie(QWidget& venster, TIniFile& ini, const std::string& sectie);

} // namespace halvorin

#pragma once

// The open dialog for one kind of file.

#include <string>

class QFileDialog;
class QWidget;

namespace halvorin {

// The filter text: description + " (" + name + ") |" + name with a fixed name, else description + " (*." +
// extension + ") |*." + extension (a leading "." of the extension dropped).
std::string KiesBestandFilter(const std::string& vasteNaam, const std::string& omschrijving,
                              const std::string& extensie);

// Lets the user choose an existing file in an existing folder. With a fixed name only a file of that name
// (without regard to case) is accepted; another shows "U kunt hier alleen het bestand " + name +
// " selecteren." and nothing is chosen. True with the chosen path. The help context is kept for the
// caller's help; the dialog has no help button.
bool KiesBestand(const std::string& vasteNaam, const std::string& omschrijving, const std::string& extensie,
                 const std::string& beginMap, int helpContext, std::string& gekozen, QWidget* ouder = nullptr);

// The file list of the (non-native) file dialog shows the files' dates as "dd-mm-yyyy hh:mm" and their kinds in
// Dutch ("Map", "PDF-bestand"), whatever language the machine is set to: the file system model would write the
// dates in the system's locale, with an English month on a machine set to English or to the C locale, and the
// kind of a folder as "Folder".
void ToonDatumsNederlands(QFileDialog& dialoog);

// The program's own (Dutch) file dialog, never the desktop's: Qt's dialog with the Dutch file list above.
void MaakKiezerNederlands(QFileDialog& dialoog);

} // namespace halvorin

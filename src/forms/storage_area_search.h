#pragma once

// "Zoeken opslaggebied": searches a drive (a mounted file system) for folders that hold files of a program
// kind (by extension) or one fixed file, lists them, lets the user pick one and prints the list. The found
// folders stay for the whole run, so the next search dialog shows them again.
//
// The caller (the filing module's storage-area dialog) uses ZoekOpslaggebied; the class is public for it and
// for tests.

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;

namespace halvorin {

class THlvDriveCombo;

// Runs the search dialog. Program kinds are (caption, extension without the dot); with a fixed file they
// are not offered and that file (with its description) is searched. True with the chosen folder (with a
// trailing "/") when the user chose one.
bool ZoekOpslaggebied(const std::vector<std::pair<std::string, std::string>>& programmas,
                      const std::string& zoekBestand, const std::string& omschrijving, std::string& map,
                      QWidget* ouder = nullptr);

class TfrmZoekDirs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZoekDirs(QWidget* ouder = nullptr);

    THlvDriveCombo* zkDrive = nullptr;
    QGroupBox* rgPrograms = nullptr;
    QListWidget* DirListBox = nullptr;
    QLabel* LGevonden = nullptr;
    QPushButton* bbZoek = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbPrint = nullptr;
    QPushButton* bbCancel = nullptr;
    // The printer of the print button; nullptr: the default printer.
    QPrinter* Printer = nullptr;
    // How often (in ms) the search shows the folder it is at and takes the window's events, the Stop button
    // among them: the walk's own 20 ms by default; 0 at every folder.
    int TussendoorMs = 20;

    void VoegProgrammaToe(const std::string& omschrijving, const std::string& extensie);
    void SetZoekBestand(const std::string& bestand, const std::string& omschrijving);
    // The selected folder; empty when none is selected.
    std::string GekozenMap() const;
    bool Bezig() const { return bezig_; }

    void StartZoeken();
    void StopZoeken() { stop_ = true; }
    void Afdrukken();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    void ZetStandaardKnop(QPushButton* knop);
    void Kies();
    void Activeer();
    std::vector<std::string> Gevonden() const;

    QButtonGroup* programmaKnoppen_ = nullptr;
    std::vector<std::string> extensies_;
    std::vector<std::string> omschrijvingen_;
    std::string zoekBestand_;
    std::string zoekOmschrijving_;
    std::string omschrijving_;
    std::string station_;
    bool stop_ = false;
    bool bezig_ = false;
};

} // namespace halvorin

#pragma once

// The EDIFACT viewer ("EDIfact viewer"): a message as one numbered line per segment, with its data elements
// after "|" and their components after "\". It saves the message as it was given, prints the shown lines and
// searches them. Shown modally for one message by the document viewer, or on a file the user opens in it.

#include <QDialog>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace halvorin {

class TfrmShowEDI : public QDialog {
public:
    explicit TfrmShowEDI(QWidget* ouder = nullptr);
    ~TfrmShowEDI() override;

    // Shows a message given as text lines: the open button goes, the save button comes, and the lines are
    // read through the EDIFACT reader from a private temporary file that is removed afterwards.
    void ShowLines(const std::vector<std::string>& regels);
    // Reads and shows an EDIFACT file; a damaged file shows the reader's message and leaves the text empty.
    void LoadEdiFile(const std::string& bestand);
    // Searches the shown lines from the position on (case-insensitive) and selects the hit; without one it
    // beeps and leaves the selection.
    bool FindInMemo(std::size_t positie, const std::string& tekst);
    // "Zoeken": FindInMemo from the end of the current selection with the search box's text.
    bool Zoek();
    bool Opslaan();
    bool OpenBestand();
    bool Afdrukken();

    void SetSaveFileName(const std::string& naam) { opslagNaam_ = naam; }

    // What the dialogs and the printer do; tests answer them. A chooser answers false when cancelled.
    std::function<bool(std::string& bestand)> KiesOpenBestand;
    std::function<bool(const std::string& voorstel, std::string& bestand)> KiesOpslaanBestand;
    std::function<bool(const std::vector<std::string>& regels)> Drukker;

    const std::vector<std::string>& MessageLines() const { return messageLines_; }
    std::vector<std::string> GetoondeRegels() const;
    bool Loaded() const { return loaded_; }
    QPlainTextEdit* Memo() const { return memo_; }
    QLineEdit* ZoekVeld() const { return zoekTekst_; }
    QPushButton* OpenKnop() const { return open_; }
    QPushButton* OpslaanKnop() const { return opslaan_; }

private:
    std::vector<std::string> messageLines_;
    bool loaded_ = false;
    std::string opslagNaam_;
    QPlainTextEdit* memo_ = nullptr;
    QLineEdit* zoekTekst_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* opslaan_ = nullptr;
};

} // namespace halvorin

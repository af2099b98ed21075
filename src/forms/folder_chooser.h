#pragma once

// The folder chooser ("Selecteer opslaggebied"): a folder tree, a text field that a typed folder moves the
// tree to (every 400 ms), the last ten chosen folders (user's settings, section "Directories", keys
// "PrevDir0" to "PrevDir9", most recent first) and an optional default. OK on a folder that does not exist
// offers to create it. VraagDir is the one call the rest of the program uses.

#include <QDialog>

#include <string>
#include <vector>

class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;

namespace halvorin {

// Asks for a folder under the caption. In: the current folder; out: the chosen one (without a trailing "/").
// The default (may be empty) gets the button "Standaardwaarde" when it is a valid folder. True when the user
// chose a folder with OK; on a cancel or a failure the variable keeps its value.
bool VraagDir(const std::string& kop, std::string& map, const std::string& standaard);

// Puts the folder at the top of the list; an entry of the same folder (letters compared without case) moves
// there instead of being repeated.
void ZetBovenaan(std::vector<std::string>& lijst, const std::string& map);

class TDirDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDirDlg(const std::string& kop, QWidget* ouder = nullptr);
    ~TDirDlg() override;

    QLineEdit* ESelectedDir = nullptr;
    QListWidget* lbHist = nullptr;
    QTreeView* cxShellTreeView1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* btnStandaardwaarde = nullptr;
    QTimer* Timer = nullptr;

    // Shows a folder: an empty text clears the choice, a text that is no valid folder changes nothing.
    void SetDirectory(const std::string& tekst);
    void UpdateHistory(const std::string& map);
    void HaalPrevDirs();
    void SavePrevDirs();
    // The default folder; a valid one shows the button.
    void ZetStandaard(const std::string& map);

    std::string GekozenMap() const { return gekozen_; }
    const std::vector<std::string>& Historie() const { return historie_; }
    // The folder the tree shows (empty when none).
    std::string BoomMap() const;

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    void VulHistorieLijst();
    bool MagSluiten();
    void BewaarPositie();

    QFileSystemModel* model_ = nullptr;
    std::string gekozen_;
    std::string standaard_;
    std::vector<std::string> historie_;
    bool bezig_ = false;
    int ronde_ = 0;  // counts the calls of SetDirectory
    bool positieGelezen_ = false;
};

} // namespace halvorin

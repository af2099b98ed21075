#pragma once

// TNieuweDlg, "Maken nieuwe aangifte": the file edition's new return. The user types the name of the new
// return file and chooses its folder; OK checks the name, refuses the file that is open and asks before an
// existing file would be overwritten.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvorin {

class TNieuweDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNieuweDlg(QWidget* eigenaar = nullptr);

    QLineEdit* eNaamAangifte = nullptr;
    QLabel* lLocatie = nullptr;
    QPushButton* EditLocatie1 = nullptr;
    QPushButton* HlvBitBtn1 = nullptr;   // OK
    QPushButton* HlvBitBtn2 = nullptr;   // Annuleren

    // The full name (folder and name, without extension) of the return that is open.
    std::string HuidigBestand;
    const std::string& Map() const { return map_; }
    void ZetMap(const std::string& map);
    void EditLocatie1Click();

    // The beep of a removed character, and the folder question (tests put their own in).
    static std::function<void()> Piep;
    static std::function<bool(const std::string& kop, std::string& map)> VraagMap;

protected:
    void done(int resultaat) override;
    void keyReleaseEvent(QKeyEvent* toets) override;

private:
    void eNaamAangifteChange();

    std::string map_;
};

// Runs the dialog with the remembered folder (the home folder when it does not exist) and the proposed name;
// true after OK with the chosen folder and name. The open return is HuidigBestand of the main window.
bool ToonNieuwBestandDialoog(QWidget* eigenaar, std::string& map, std::string& naam);

} // namespace halvorin

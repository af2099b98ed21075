#pragma once

// The three small dialogs of the file-management list: "Zoeken van aangiften" (the search criteria, joined by
// AND or OR), "Instellingen bestandsbeheer" (the list settings) and the confirmation of a batch run, which
// lists the chosen documents and can ask for a folder.

#include "admin/file_management.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace halvorin {

// "Zoeken van aangiften": edits the criteria it is given; OK (modal result 1) writes them back, Cancel (2)
// leaves them as they were.
class TdlgSelectAangifte : public QDialog {
    Q_OBJECT
public:
    TdlgSelectAangifte(TZoekvoorwaarden& zoek, QWidget* eigenaar = nullptr);

    QLineEdit* kgBedrijfsnaam = nullptr;
    QLineEdit* kgKlantnummer = nullptr;
    QLineEdit* kgFiNummer = nullptr;
    QLineEdit* kgBestandsnaam = nullptr;
    QLineEdit* kgVan = nullptr;
    QLineEdit* kgTot = nullptr;
    QComboBox* cbStatus = nullptr;
    QComboBox* cbMedium = nullptr;
    QRadioButton* rbAnd = nullptr;
    QRadioButton* rbOr = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbWissen = nullptr;

    // Shows the record in the controls; the medium list leaves out the obsolete media.
    void Initialiseer();
    void bbWissenClick();
    // Copies the controls into the record and closes with 1; a date that is no date is refused with a message.
    void bbOkClick();

private:
    TZoekvoorwaarden& zoek_;
    std::vector<std::string> mediumLetters_;   // per entry of cbMedium; "" for the first
};

// "Instellingen bestandsbeheer": the check boxes over the settings record. Cancel puts back the copy taken when
// the dialog started.
class TdlgInstellingenBB : public QDialog {
    Q_OBJECT
public:
    TdlgInstellingenBB(TBBInstellingen& instellingen, QWidget* eigenaar = nullptr);

    QCheckBox* cbAssOfAcc = nullptr;
    QCheckBox* cbGeenConv = nullptr;
    QCheckBox* cbPartners = nullptr;
    QRadioButton* rbVoorletters = nullptr;
    QRadioButton* rbAchternaam = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

    void done(int resultaat) override;

private:
    TBBInstellingen& instellingen_;
    TBBInstellingen kopie_;
};

// The confirmation of a batch: a header, the chosen documents in a read-only memo, the question and "&Ja" /
// "&Nee". With a folder demanded, "&Ja" closes only once an existing folder is chosen.
class TfrmBevestigKeuze : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBevestigKeuze(QWidget* eigenaar = nullptr);

    QLabel* Lkop = nullptr;
    QLabel* LVraag = nullptr;
    QLabel* LDirectory = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* bbJa = nullptr;
    QPushButton* bbNee = nullptr;
    QPushButton* bbKiesDirectory = nullptr;
    QPushButton* bbHelp = nullptr;

    bool MapVerplicht = false;
    int HelpContext = 0;
    // Asks for a folder under a caption, starting in the given one; false when none was chosen. By default the
    // program's folder chooser; tests install their own.
    std::function<bool(const std::string& kop, const std::string& begin, std::string& gekozen)> KiesMap;

    void ZetMap(const std::string& map);
    const std::string& Map() const { return map_; }
    void bbKiesDirectoryClick();
    void bbJaClick();

protected:
    void keyPressEvent(QKeyEvent* toets) override;

private:
    std::string map_;
};

} // namespace halvorin

#pragma once

// The login dialog of the database ("Login voor database"): user name and password, OK only with both
// filled, Annuleren, and the check box to remember them (hidden when the dialog asks for a login).
// InstalleerSchermLogin makes it the login screen of the database layer; the program's installation calls it
// at start-up, after the QApplication exists.

#include "database/data_module.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvorin {

class TfrmdbLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmdbLogin(QWidget* eigenaar = nullptr);

    QLineEdit* edGebruikersnaam = nullptr;
    QLineEdit* edWachtWoord = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QCheckBox* cbxOnthoud = nullptr;

    // Closes with OK only when both the user name and the password are filled; otherwise does nothing.
    void bbOkClick();

private:
    void WerkOkBij();
};

// Shows TfrmdbLogin with the caption over the application's active window.
class TSchermLogin final : public TLoginScherm {
public:
    bool Toon(const std::string& kop, std::string& gebruiker, std::string& wachtwoord) override;
};

void InstalleerSchermLogin();

} // namespace halvorin

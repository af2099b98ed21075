#pragma once

// The users' dialogs: "Kies gebruiker" (TdlgKiesGebruiker) picks a user of the office database for a workflow
// role or as a manager; "Gegevens gebruiker" (TdlgGebruikerGegevens) edits the logged-in user's own record and
// stores it however it is closed; TfrmWachtwoord asks for the current and the new database password.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace halvorin {

class THlvDbLijst;

// Runs "Kies gebruiker" modally; true after OK or "Niemand kiezen" (id then holds the choice, 0 for nobody).
bool KiesGebruiker(QWidget* eigenaar, std::int32_t& id);
// Runs "Gegevens gebruiker" for the user; mrOk after "&Sluiten", mrCancel after the window's close button
// (the data are stored either way). Raises when the user does not exist.
int ToonGebruikerGegevens(QWidget* eigenaar, std::int32_t gebruikerID);

class TdlgKiesGebruiker : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKiesGebruiker(QWidget* eigenaar = nullptr);

    THlvDbLijst* DBGrid = nullptr;
    QCheckBox* cbxOudMedewerkers = nullptr;
    QCheckBox* cbxAlleKantoren = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbNiemand = nullptr;

    // Keeps the variable that receives the choice and fills the list.
    void Initialiseer(std::int32_t* id);
    void bbOkClick();
    void bbNiemandClick();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    std::int32_t* id_ = nullptr;
};

class TfrmWachtwoord : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWachtwoord(QWidget* eigenaar = nullptr);

    QLineEdit* eOud = nullptr;
    QLineEdit* eNieuw = nullptr;
    QLineEdit* eNieuwNogmaals = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

    // OK: trims the texts and checks them; a warning keeps the dialog open.
    void bbOkClick();
    std::string GetOudWachtwoord() const;
    std::string GetNieuwWachtwoord() const;
};

class TdlgGebruikerGegevens : public QDialog {
    Q_OBJECT
public:
    explicit TdlgGebruikerGegevens(QWidget* eigenaar = nullptr);
    ~TdlgGebruikerGegevens() override;

    QLabel* clgebruikersnaam = nullptr;
    QLineEdit* kgNaam = nullptr;
    QLineEdit* kgGebrVoorVoegsels = nullptr;
    QLineEdit* kgGebrTussenvoegsels = nullptr;
    QLineEdit* kgGebrAchternaam = nullptr;
    QLineEdit* kgTelefoon = nullptr;
    QLineEdit* kgEmail = nullptr;
    QComboBox* cbxKantoor = nullptr;
    QComboBox* cbxFunctie = nullptr;
    QLabel* clFunctie = nullptr;
    QLabel* clManager1 = nullptr;
    QPushButton* btnManager1 = nullptr;
    QComboBox* cbOpslagtabel = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* ebWachtwoord = nullptr;
    QPushButton* bbKlantenlijst = nullptr;
    QPushButton* bbHelp = nullptr;

    // Reads the user's record and fills the form; raises "Gebruiker met ID= n niet gevonden".
    void Initialiseer(std::int32_t gebruikerID);
    void KiesManager();
    void OpslaanGebruiker();
    void bbKlantenlijstClick();
    void ebWachtwoordClick();

protected:
    void done(int resultaat) override;

private:
    struct Gegevens;
    void ToonManager();
    void NaarFormulier();
    void VanFormulier();

    std::unique_ptr<Gegevens> g_;
    QWidget* groepRij_ = nullptr;
    bool opgeslagen_ = false;
};

} // namespace halvorin

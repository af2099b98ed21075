#pragma once

// TdlgKlantenGEbruiker, "Aanpassen persoonlijke klantenlijst": a user's personal client list on the left and
// the other clients of an office on the right, in three views; clients move between them with the buttons,
// Delete and drag and drop, and the list is saved to and read from the file Klantenlijst.txt.

#include "admin/personal_client_list.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace halvorin {

class TKlantenlijstModel;

// Runs the dialog for the user; false (after the warning) when the current user may not change it.
bool ToonPersoonlijkeKlantenlijst(QWidget* eigenaar, std::int32_t gebruikerID);

class TdlgKlantenGEbruiker : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKlantenGEbruiker(QWidget* eigenaar = nullptr);
    ~TdlgKlantenGEbruiker() override;

    QLabel* LPersoonlijkeKlantenlijst = nullptr;
    QLabel* LOverigeKlanten = nullptr;
    QListView* lbMijnKlanten = nullptr;
    QListView* lbOverigeKlanten = nullptr;
    QPushButton* sbGeenKlant = nullptr;
    QPushButton* sbIsKlant = nullptr;
    QLabel* lblAantalLinks = nullptr;
    QLabel* lblAantalRechts = nullptr;
    QRadioButton* rgView[3] = {};
    QComboBox* cbxKantoorKlantLijst = nullptr;
    QComboBox* cbxKantoorOveri = nullptr;
    QLabel* lKantoorOveri = nullptr;
    QLabel* lToon = nullptr;
    QCheckBox* cbxPersonen = nullptr;
    QCheckBox* cbxBedrijven = nullptr;
    QCheckBox* cbxVoormalig = nullptr;
    QPushButton* bbSave = nullptr;
    QPushButton* bbOPen = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbHelp = nullptr;
    QWidget* pGauge = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The file dialog of saving (true) and reading; tests install their own answer.
    std::function<bool(bool opslaan, const std::string& startMap, std::string& bestand)> BestandKeuze;

    // False after the warning when the current user is restricted to his own list.
    bool Initialiseer(std::int32_t gebruikerID);
    void VerversLijsten();
    // Moves the selected clients of the left (out of the list) or the right list (into it).
    void VerplaatsGeselecteerde(bool naarLijst);
    void KiesWeergave(int weergave);
    void bbSaveClick();
    void bbOPenClick();
    void bbOkClick();
    int Weergave() const { return keuze_.Weergave; }
    // The rows of the two lists, also those the views have not fetched yet.
    const std::vector<TKlantenlijstRegel>& Links() const;
    const std::vector<TKlantenlijstRegel>& Rechts() const;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void done(int resultaat) override;

private:
    void UpdateTekst();
    void ToonAantallen();
    // VerversLijsten after a failure: lists that cannot be read are shown empty, with the reason.
    void LeesLijstenOpnieuw();

    std::int32_t gebruikerID_ = 0;
    std::string naam_;
    TKlantenlijstKeuze keuze_;
    TKlantenlijstModel* modelLinks_ = nullptr;
    TKlantenlijstModel* modelRechts_ = nullptr;
    std::vector<std::int32_t> kantoorIds_;
};

} // namespace halvorin

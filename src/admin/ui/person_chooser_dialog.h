#pragma once

// TdlgKiesPersoon, "Kies persoon": the user picks one live person client from a list filtered by the caller's
// record (surname, client number, BSN digits, former clients), edited in the small dialog TdlgSelectPersoon
// "Filteren". After OK the record holds the chosen client's KlantID. "Nieuw..." makes a person in
// "Persoonlijke gegevens" and chooses it, so that a caller with an empty list is never left without a way on.
//
// Other dialogs reach the chooser through KiesPersoon (a plain function, so that a dialog of another part
// can hold it in a slot of its own).

#include "admin/person_choice.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace halvorin {

class THlvDbLijst;

// Runs "Kies persoon" modally on the record; true after OK (the record then holds the chosen KlantID).
bool KiesPersoon(QWidget* eigenaar, TKiesPersoonRec& rec);

class TdlgSelectPersoon : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSelectPersoon(QWidget* eigenaar = nullptr);

    QLineEdit* kgNaam = nullptr;
    QLineEdit* kgKlantnummer = nullptr;
    QLineEdit* kgSofi = nullptr;
    QRadioButton* ergVoormaligNee = nullptr;
    QRadioButton* ergVoormaligJa = nullptr;
    QPushButton* bbterug = nullptr;

    // Shows the record's filters; "&Sluiten" writes them back.
    void Initialiseer(TKiesPersoonRec* rec);

private:
    void Terug();
    TKiesPersoonRec* rec_ = nullptr;
};

class TdlgKiesPersoon : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKiesPersoon(QWidget* eigenaar = nullptr);
    ~TdlgKiesPersoon() override;

    THlvDbLijst* DBgridKlanten = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusTekst = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbSelectie = nullptr;
    QPushButton* bbKolommen = nullptr;
    QPushButton* bbGeenFilter = nullptr;
    QPushButton* bbNieuw = nullptr;

    // Keeps the record (written directly); brings the personal client list up to date when it is in force.
    void Initialiseer(TKiesPersoonRec* rec);
    void bbOkClick();
    void bbSelectieClick();
    void bbGeenFilterClick();
    // A new person client made in "Persoonlijke gegevens"; once stored it is the chosen client (result OK).
    void bbNieuwClick();

    // The filter dialog opened by "&Filteren.."; a test may answer it through the modal-dialog hook.
    TdlgSelectPersoon* Filter() const { return filter_; }

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void done(int resultaat) override;

private:
    void NaQuery();

    TKiesPersoonRec* rec_ = nullptr;
    TdlgSelectPersoon* filter_ = nullptr;
};

} // namespace halvorin

#pragma once

// TdlgKiesBedrijfs, "Kies onderneming": the user picks one live company client, from a list optionally
// filtered by the caller's record (name, client number, fiscal-number digits). After OK the record holds
// the chosen company's KlantID, FiNummer and Bedrijfsnaam.

#include "admin/return_choice.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QStatusBar;

namespace halvorin {

class THlvDbLijst;

class TdlgKiesBedrijfs : public QDialog {
    Q_OBJECT
public:
    explicit TdlgKiesBedrijfs(QWidget* eigenaar = nullptr);

    THlvDbLijst* DBgridKlanten = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusTekst = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;

    // Takes the caller's record (written directly) and fills the list.
    void Initialiseer(TKiesBedrijfRec* rec);
    const std::string& Sortering() const { return sortering_; }
    void TitelKlik(int kolom);
    void bbOkClick();
    // The list's double click or Enter: accepts when the pointer stands below the titles.
    void DubbelKlik();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void BouwQuery();

    TKiesBedrijfRec* rec_ = nullptr;
    std::string sortering_ = "Bedrijfsnaam DESC";
    int laatsteMuisY_ = -1;
    bool geinitialiseerd_ = false;
};

} // namespace halvorin

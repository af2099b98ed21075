#pragma once

// TdlgDocumentEigenschappen, "Document eigenschappen": the name, description and (in a secured database)
// document group of one return document, with its dates, flag line, doubled-name hint and user history. OK
// checks the name, moves the document and its sub-documents to another group after a question, and stores
// name and description; the modal result is then 1.

#include "database/lookups.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace halvorin {

class TdlgDocumentEigenschappen : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDocumentEigenschappen(QWidget* eigenaar = nullptr);

    QLineEdit* kgNaamDoc = nullptr;
    QLineEdit* kgOmsch = nullptr;
    QLabel* LOpslagtabel = nullptr;
    QComboBox* cbxOpslagtabel = nullptr;
    QLabel* LDataangemaakt = nullptr;
    QLabel* LDatGewijzigd = nullptr;
    QLabel* L2keer = nullptr;
    QLabel* LFlag = nullptr;
    QPlainTextEdit* emGebruikers = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;

    // Raises "document met DocNr = <id> niet gevonden" for a document that does not exist.
    void Initialiseer(std::int32_t documentID);
    void UpdateTekst();
    void bbOkClick();
    const HlvDocumentenRec& Document() const { return rec_; }

private:
    HlvDocumentenRec rec_;
    bool beveiligd_ = false;
};

// Runs the dialog for the document: 1 after OK, else 2.
int ToonDocumentEigenschappen(QWidget* eigenaar, std::int32_t documentID);

} // namespace halvorin

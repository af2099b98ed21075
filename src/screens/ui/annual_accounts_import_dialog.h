#pragma once

// "Importeren jaarstukken vanuit extern bestand": reads a "WA2021" text file or an XML file into buckets per
// profit row, shows the totals per row and, on OK, hands the buckets to the caller's import routine with the
// choice "Eindsaldo en beginsaldo" (overwrite) or "Alleen het eindsaldo".

#include "forms/dialog_forms.h"
#include "screens/annual_accounts_text_import.h"

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace halvorin {

// Asks the file to import, starting in the folder given; empty when cancelled. Tests install their own.
using TImportBestandVraag = std::function<std::string(const std::string& beginMap)>;
void ZetImportBestandVraag(TImportBestandVraag vraag);

class TCVSImpDlg : public THlvDlgForm {
    Q_OBJECT
public:
    using TOpsommer = std::function<void(TJaarstukImport&)>;
    using TImportRoutine = std::function<void(bool overschrijven, const TJaarstukImport&)>;

    explicit TCVSImpDlg(QWidget* eigenaar = nullptr);
    ~TCVSImpDlg() override;

    // Fills the buckets through the enumerator and shows the dialog modally; true when closed with OK (the
    // import routine has then run). False at once without both operations.
    bool Uitvoeren(TOpsommer opsommer, TImportRoutine import);

    // Reads the file (after "Bladeren..." or the first choice): the list shows what it gave.
    void LeesBestand(const std::string& bestand);
    void Bladeren();
    void VulLijst();
    void Afdrukken();
    void ToonFouten();
    void OkClick();
    // Help and F1: the layout of the text or XML file that the import reads.
    void ToonHelp() override;

    const TJaarstukImport& Import() const { return import_; }

    QRadioButton *rbEindEnBegin = nullptr, *rbAlleenEind = nullptr;
    QPushButton *BBok = nullptr, *bbCancel = nullptr, *bbHelp = nullptr, *bbAfdrukken = nullptr,
                *bbWaarschuwing = nullptr, *bbOpenen = nullptr;
    QTreeWidget* lvWinst = nullptr;
    QCheckBox* cbHideEmpty = nullptr;
    QLabel* lbBestand = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    // The choice of a file; false when cancelled.
    bool KiesBestand();

    TJaarstukImport import_;
    TImportRoutine routine_;
    bool eersteKeuze_ = true;
};

// The button "Importeren externe jaarstukken": the dialog over the active package of the main window's profit
// data, when that package may take an import; true when figures were imported (the page is then refreshed).
bool ImporteerExterneJaarstukken();

// Installs the button's action on the general page of the annual accounts.
void InstalleerJaarstukImport();

} // namespace halvorin

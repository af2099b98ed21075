#pragma once

// "Importeren jaarstukken vanuit excel bestand": reads an Excel 97-2003 workbook into the workbook model,
// shows one tab page per sheet, runs the cross-checks and lets the user choose "Overschrijven" or
// "Toevoegen". The same dialog asks the file name when a workbook is written.
//
// The two entries at the bottom are what the main window's actions "Jaarstukken importeren vanuit Excel" and
// "Jaarstukken exporteren naar Excel" call.

#include "forms/dialog_forms.h"

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace halvorin {

class TExcelWorksheet;
class THlvWinstData;

// Asks the workbook to read (opslaan false) or the file to write (opslaan true); empty when cancelled.
// By default the file dialog; tests install their own.
using TWerkmapBestandVraag = std::function<std::string(bool opslaan)>;
void ZetWerkmapBestandVraag(TWerkmapBestandVraag vraag);

class TExccelImpDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TExccelImpDlg(QWidget* eigenaar = nullptr);
    ~TExccelImpDlg() override;

    // Shows the dialog modally over the workbook (its code list filled); true when closed with OK, and then
    // toevoegen is the choice "Toevoegen".
    bool Uitvoeren(TExcelWorksheet& werkmap, bool& toevoegen);
    // Asks a file name and writes the workbook; false when cancelled or when the write failed (shown).
    bool SchrijfWerkmap(TExcelWorksheet& werkmap);

    void Bladeren();
    void LeesWerkmap(const std::string& bestand);
    // Shows the sheet on its tab page, sorted on the column.
    void ToonBlad(int index, int kolom);
    void Controleer();
    void Afdrukken();
    void ToonWaarschuwingen();
    void OkClick();

    // The list of the page, made and filled (sorted on the first column) when it is asked for the first time.
    QTreeWidget* Lijst(int index);

    QTabWidget* pcWerkbladen = nullptr;
    QRadioButton *rbOverschrijven = nullptr, *rbToevoegen = nullptr;
    QPushButton *BBok = nullptr, *bbCancel = nullptr, *bbHelp = nullptr, *bbAfdrukken = nullptr,
                *bbWaarschuwing = nullptr, *bbOpenen = nullptr;
    QLabel* lbBestand = nullptr;
    QProgressBar* pbVoortgang = nullptr;   // shown while a large workbook is read

private:
    TExcelWorksheet* werkmap_ = nullptr;
};

// The workbook import into the profit data: true when figures were imported; the caller then recalculates,
// refreshes the pages, sets the return's fiscal-unity answer from the profit data and marks it changed.
bool ImporteerJaarstukkenUitExcel(THlvWinstData& winst, QWidget* eigenaar = nullptr);
// The workbook export of the profit data; asks first when every sheet would be empty. True when written.
bool ExporteerJaarstukkenNaarExcel(THlvWinstData& winst, QWidget* eigenaar = nullptr);

} // namespace halvorin

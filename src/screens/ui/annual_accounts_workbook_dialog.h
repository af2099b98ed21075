#pragma once

// "Importeren jaarstukken vanuit excel bestand": reads an Excel 97-2003 workbook into the workbook model,
// shows one tab page per sheet (a workbook of very many sheets: one page and a chooser of the sheet), runs the cross-checks and lets the user choose "Overschrijven" or
// "Toevoegen". The same dialog asks the file name when a workbook is written.
//
// The two entries at the bottom are what the main window's actions "Jaarstukken importeren vanuit Excel" and
// "Jaarstukken exporteren naar Excel" call.

#include "forms/dialog_forms.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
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
    // The pages of the sheets just read (or the chooser of very many), the first one's list and the check: the
    // reading's last step.
    void ToonWerkmap();
    // Shows the sheet on its tab page, sorted on the column.
    void ToonBlad(int index, int kolom);
    void Controleer();
    void Afdrukken();
    void ToonWaarschuwingen();
    // After a read: the read errors that keep OK off, in a message.
    void ZegFouten();
    void OkClick();
    // Help and F1: the layout of the workbook that the import reads.
    void ToonHelp() override;

    // The members that the import would add (see TExcelImport::NieuweLeden): asked at OK before any is added.
    std::function<std::vector<std::string>()> NieuweLeden;

    // The list of the sheet's page, made and filled (sorted on the first column) when it is asked for the first
    // time. With the chooser, the one page's list, showing that sheet.
    QTreeWidget* Lijst(int index);
    // The number of sheets shown: tab pages, or the chooser's sheets.
    int AantalBladen() const;
    // Above this number of sheets, one page with a chooser: a tab bar lays out all its tabs at every tab
    // added, so that thousands of tabs take minutes.
    static constexpr int kMeesteTabbladen = 200;

    QTabWidget* pcWerkbladen = nullptr;
    QRadioButton *rbOverschrijven = nullptr, *rbToevoegen = nullptr;
    QPushButton *BBok = nullptr, *bbCancel = nullptr, *bbHelp = nullptr, *bbAfdrukken = nullptr,
                *bbWaarschuwing = nullptr, *bbOpenen = nullptr;
    QLabel* lbBestand = nullptr;
    QProgressBar* pbVoortgang = nullptr;   // shown while a large workbook is read
    QPushButton* bbStop = nullptr;         // beside the bar while the list of warnings is built
    QComboBox* cbWerkblad = nullptr;       // the sheet chooser, shown for a workbook of very many sheets

private:
    TExcelWorksheet* werkmap_ = nullptr;
    bool kiezer_ = false;   // the sheets shown through the chooser on one page
    int getoond_ = -1;      // with the chooser: the sheet the page shows
};

// The workbook import into the profit data: true when figures were imported; the caller then recalculates,
// refreshes the pages, sets the return's fiscal-unity answer from the profit data and marks it changed.
bool ImporteerJaarstukkenUitExcel(THlvWinstData& winst, QWidget* eigenaar = nullptr);
// The workbook export of the profit data; asks first when every sheet would be empty. True when written.
bool ExporteerJaarstukkenNaarExcel(THlvWinstData& winst, QWidget* eigenaar = nullptr);

} // namespace halvorin

#pragma once

// The text report of the profit specification ("Winstaangiftespecificatie"): one package as plain text in
// a memo, filtered and laid out as the user chooses, printable; and the progress window that the profit
// section shows while it loads or saves many members.

#include "forms/dialog_forms.h"
#include "profit/profit_screen_hooks.h"
#include "profit/profit_text_report.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace halvorin {

class THlvWinstData;
class TLWinstMaster;

class TKolWinstRep : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TKolWinstRep(QWidget* eigenaar = nullptr);

    // Recalculates the active package, takes its totals, fills the package choice and selects its first entry.
    void Init(THlvWinstData* component);
    bool Geinitialiseerd() const { return geinitialiseerd_; }

    // Builds the text of the chosen package, selection and layout into the memo.
    void Opbouwen();
    std::vector<std::string> Regels() const;
    // Saves the text as print.txt in the private folder, says how it prints best, prints it, removes it.
    void sbPrinterClick();
    void SetHelpContext() override;

    // How the report's text file is printed: the foundation's plain printing unless set (tests print to PDF).
    static std::function<bool(const std::vector<std::string>&)> Printer;

    QComboBox* cbActivePack = nullptr;
    QComboBox* cbRubriek = nullptr;
    QComboBox* cbModel = nullptr;
    QPlainTextEdit* eMemo1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* bClose = nullptr;
    QPushButton* HlvBitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cbActivePackChange();
    void cbRubriekClick();

    THlvWinstData* component_ = nullptr;
    bool geinitialiseerd_ = false;
    bool bezig_ = false;
};

// The progress window "In bewerking...".
class TWinstProgress : public QWidget, public TWinstVoortgangVenster {
public:
    explicit TWinstProgress(QWidget* eigenaar = nullptr);
    // Position := percentage * maximum / 100, rounded, plus 1.
    void SetVoortgang(int percentage) override;
    QProgressBar* ProgressBar1 = nullptr;
};

} // namespace halvorin

#pragma once

// The dialog "Afdrukinstellingen": edits the print settings of the line engine and where they are kept
// (printer.prs in a storage folder, or the user's settings in the database).

#include "forms/dialog_forms.h"

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace halvorin {

// What the dialog asks of the main window; each left empty does nothing.
struct PrintInstellingenDiensten {
    std::function<bool()> ValutaOpScherm;                 // the main window shows currency signs on screens
    std::function<void(bool)> ZetValutaOpScherm;
    std::function<void()> GegevensGewijzigd;              // marks the program's data as changed
    // The main window's folder dialog (key, caption); false when cancelled.
    std::function<bool(std::string&, const std::string&, const std::string&)> KiesOpslaggebied;
    std::function<bool()> VoorAlleGebruikers;             // the central settings fix the storage place
    std::function<bool()> DatabaseHoofdForm;              // the main window is the database kind
};
PrintInstellingenDiensten& PrintDiensten();
// Every service by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(PrintInstellingenDiensten& d, F&& f)
{
    f("ValutaOpScherm", d.ValutaOpScherm);
    f("ZetValutaOpScherm", d.ZetValutaOpScherm);
    f("GegevensGewijzigd", d.GegevensGewijzigd);
    f("KiesOpslaggebied", d.KiesOpslaggebied);
    f("VoorAlleGebruikers", d.VoorAlleGebruikers);
    f("DatabaseHoofdForm", d.DatabaseHoofdForm);
}

class TfrmPrIns : public THlvDlgForm {
public:
    explicit TfrmPrIns(QWidget* eigenaar = nullptr);

    // First show: the storage choice, the settings, the font list; false when the font check was cancelled.
    bool Start();
    void Vernieuw();
    void OpslaanInDbGeklikt(bool aan);
    void ValutaGekozen(int keuze);
    void OphalenUitAnderBestand();
    void OpslaggebiedWijzigen();
    void Sluiten();

    QCheckBox* cbOpslaanInDb = nullptr;
    QCheckBox* cbWysiwyg = nullptr;
    QComboBox* cmBxLettertype = nullptr;
    QGroupBox* opslag = nullptr;
    QLabel* opslagLabel = nullptr;
    QPushButton* bbWijzigAanmaakdir = nullptr;
    QButtonGroup* ergValuta = nullptr;
    QPushButton* bbHelp = nullptr;

protected:
    virtual bool KiesBestand(std::string& bestand);
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void Bouw();
    bool init_ = true;
    bool gestart_ = false;
    std::vector<std::function<void()>> toon_;     // control <- record
    std::vector<std::pair<int, QWidget*>> groepen_;
    struct Voorbeeld {
        QLabel* label;
        std::function<void(QLabel*)> zet;
    };
    std::vector<Voorbeeld> voorbeelden_;
};

// Shows the dialog modally (the main window's Afdrukinstellingen).
void ToonAfdrukinstellingen(QWidget* eigenaar);

// At start-up: the line engine's devices, the print-settings dialog behind the main window's
// Afdrukinstellingen, the line engine as the framework's report engine (also behind the main window's
// WinPrinterLees link), the start-up log of WinPrinterLees.
void InstalleerLijnRapporten();
// Only the currency sign on screens of the main window (part of the above).
void InstalleerValutaOpScherm();

} // namespace halvorin

#pragma once

// The print dialog "Markeer af te drukken onderdelen": the user ticks the parts of the return to print and
// builds them in the editor window, prints them directly, or prints each into its own PDF file in a new
// folder per client and run (the PDF batch). The runs themselves are TAfdrukRun (printouts/print_parts.h);
// this dialog holds the boxes, the options, the settings and the PDF batch's callbacks.

#include "forms/dialog_forms.h"
#include "printouts/print_parts.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QTimer;

namespace halvorin {

class PdfSchrijver;
class TKolomGrid;
class TRTFEdit;

// What the dialog asks of the main window; each left empty does nothing (or answers empty/0).
struct TAfdrukDialoogDiensten {
    std::function<void()> LaadKlantGegevens;
    std::function<void()> Herbereken;
    std::function<int()> ControleNiveau;           // the checks of the return: 0 none, 3 blocking
    std::function<std::string()> TekstenMap;        // Dir_Teksten
    std::function<std::string()> BrievenMap;        // Dir_Brieven
    std::function<bool(const std::string&)> OpenMap;  // the desktop opener on a folder; false when it failed
    std::function<void()> Waarschuwingen;
    std::function<void()> Help;
    std::function<void()> PrinterInstellingen;
    std::function<void()> VerzendverslagVoorkeur;
    std::function<void()> GegevensGewijzigd;
};
TAfdrukDialoogDiensten& AfdrukDialoogDiensten();
// Every service by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TAfdrukDialoogDiensten& d, F&& f)
{
    f("LaadKlantGegevens", d.LaadKlantGegevens);
    f("Herbereken", d.Herbereken);
    f("ControleNiveau", d.ControleNiveau);
    f("TekstenMap", d.TekstenMap);
    f("BrievenMap", d.BrievenMap);
    f("OpenMap", d.OpenMap);
    f("Waarschuwingen", d.Waarschuwingen);
    f("Help", d.Help);
    f("PrinterInstellingen", d.PrinterInstellingen);
    f("VerzendverslagVoorkeur", d.VerzendverslagVoorkeur);
    f("GegevensGewijzigd", d.GegevensGewijzigd);
}

class TkxDruk : public THlvDlgForm {
public:
    explicit TkxDruk(QWidget* eigenaar = nullptr, PdfSchrijver* pdf = nullptr);
    ~TkxDruk() override;

    void DrukOnderdeel(int onderdeel, bool clear, bool open, bool toFile);
    bool PrintChecked(bool open);
    void CheckAll(bool waarde);
    void CheckLetters();
    void ReadSettings();
    void WriteSettings();
    void PasOptiesToe();

    // The PDF batch.
    void PdfKnop();
    void MakePdfFileName(const std::string& naam, bool& afdrukken);
    void FinishPdf();
    void EndPdfRun();
    bool PdfLoopt() const;

    TRTFEdit& Editor();
    TAfdrukRun& Run() { return *run_; }

    QCheckBox* Vakje(int onderdeel) const;
    QLabel* Gevuld(int onderdeel) const;
    QCheckBox* cbEngels = nullptr;
    QCheckBox* cbExtern = nullptr;
    QPushButton* btVerwijderen = nullptr;
    QPushButton* btPrinter = nullptr;
    QPushButton* btEditor = nullptr;
    QPushButton* btAfdrukinstellingen = nullptr;
    QPushButton* btPrinterInstellingen = nullptr;
    QPushButton* btAlles = nullptr;
    QPushButton* btHelp = nullptr;
    QPushButton* btPdf = nullptr;
    QPushButton* btSluiten = nullptr;
    QPushButton* btBrieven = nullptr;
    // The signatory: initials, infix and surname; function; telephone.
    TKolomGrid* kgNaam_ond = nullptr;
    TKolomGrid* kgFunctie_ond = nullptr;
    TKolomGrid* kgTelefoon_ond = nullptr;
    // The letters "..." button's open dialog; a test may answer it (the chosen file, empty when cancelled).
    std::function<std::string(const std::string& map, const std::string& voorstel)> KiesBrief;
    void btBrievenClick();
    QLabel* lbWaarschuwing = nullptr;
    QLabel* lbPdf1 = nullptr;
    QLabel* lbPdf2 = nullptr;
    QTimer* tmPdf = nullptr;
    std::string PdfFolder;
    bool PdfStartFailed = false;

    bool CloseQuery() override;

protected:
    void InitVarList() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    class Omgeving;
    void Bouw();
    void MakeEditorWindow();
    std::map<int, QCheckBox*> vakjes_;
    std::map<int, QLabel*> gevuld_;
    std::vector<std::string> ondertekenaar_;  // the signatory's values when the variables were bound
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<TAfdrukRun> run_;
    TRTFEdit* editor_ = nullptr;
    PdfSchrijver* pdf_ = nullptr;
};

// Installs the dialog's single-part printing for the screens (parts 5, 8, 23, 28, 29 ...).
void InstalleerAfdrukDialoog();

} // namespace halvorin

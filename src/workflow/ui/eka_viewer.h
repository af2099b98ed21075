#pragma once

// "Aanslaggegevens": the RTF document of one EKA or SBA, read-only, with paging through the EKAs of the list
// it was opened from, printing with or without the explanation, saving as PDF, the XBRL message it came from,
// and the comparison window beside it, whose chosen status and read mark go back into the EKA row when the
// user moves on or closes.

#include "database/assessments.h"
#include "forms/dialog_forms.h"
#include "workflow/ui/workflow_modal_results.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

class QMenu;
class QProgressBar;
class QTextEdit;
class QTimer;

namespace halvorin {

class THlvBitBtn;
class THlvCheckBox;
class THlvDbLijst;
class TIDstringlist;
class TIniFile;
class TNewLabel;


// What the viewer asks of the comparison window that stands beside it.
class TEkaVergelijking {
public:
    virtual ~TEkaVergelijking() = default;
    virtual QWidget* Venster() = 0;
    // Shows the EKA's assessment beside the computed one.
    virtual void ToonEKA(const THlvEKARec& eka) = 0;
    // Stores a pending change of the assessment shown.
    virtual void SlaOpBijSluiten() = 0;
    // The status chosen, 0 when none; and whether the EKA is to be marked unread.
    virtual std::int32_t GekozenStatus() = 0;
    virtual bool Ongelezen() = 0;
    // Whether it holds an assessment for the EKA, or asks to be shown anyway.
    virtual bool MoetZichtbaarZijn(std::int32_t ekaID) = 0;
    // Moves the focus to its close button, so that a pending edit is taken over.
    virtual void FocusOpSluiten() = 0;
};
// Makes the comparison window for a viewer (owner = the viewer); installed by the comparison window, empty
// means the viewer works without one.
using TEkaVergelijkingMaker = std::function<TEkaVergelijking*(QWidget* eigenaar)>;
TEkaVergelijkingMaker& EkaVergelijkingMaker();

// The objection and appeal dialog on an assessment: answers the assessment it names to be shown next (its
// mrNaarAanslag), 0 for none. Installed by the objection dialog; empty means no objection dialog.
using TOpenBezwaarEnBeroep = std::function<std::int32_t(QWidget* eigenaar, std::int32_t aanslagID)>;
TOpenBezwaarEnBeroep& OpenBezwaarEnBeroepSlot();

// The per-user settings of the EKA screens (window positions, the explanation choice); nullptr without any.
TIniFile* EkaGebruikersInstellingen();

// The EKA IDs the viewer pages through (outlives the viewer) and the list it was opened from.
TIDstringlist& EkaNavigatieLijst();
QPointer<THlvDbLijst>& HuidigeEkaLijst();

// Whether the user may open the EKA's document (always in an unsecured database); warns when not.
bool OpenEKA(std::int32_t id);
// Goes to the row of the EKA, runs the list's query again and selects that row alone.
void SelecteerEkaInLijst(std::int32_t id, THlvDbLijst& lijst);
// The modal viewing loop over the list, starting at the EKA (0: the list's current row).
void ToonEkaUitLijst(THlvDbLijst& lijst, QWidget* eigenaar, std::int32_t id);

class TdlgShowEKA : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgShowEKA(QWidget* eigenaar = nullptr);
    ~TdlgShowEKA() override;

    // The one open viewer; nullptr when none is open.
    static TdlgShowEKA* Open();

    void ToonEka(std::int32_t id);
    void GaNaarEka(bool volgende);
    void BewaarEkaStatus();
    bool LaadEka();
    void Afdrukken();
    // Writes the document without its explanation to the file, or prints it when opslaan is false.
    void VerwerkZonderToelichting(bool opslaan, const std::string& bestand);
    void PdfOpslaan();
    void ToonXbrl();
    // Asks the comparison window to close the viewer for the objection dialog.
    void NaarBezwaar();

    std::int32_t EkaID = 0;
    THlvEKARec Eka;
    bool Geladen = false;
    bool EigenVergelijking = false;
    std::string ToelichtingNietPrinten = "n";
    int VoortgangTeller = 0;
    TEkaVergelijking* Vergelijking = nullptr;

    // The document shown (RTF bytes) and its view.
    std::string Rtf;
    QTextEdit* Tekst = nullptr;
    QMenu* CopyPast = nullptr;

    THlvBitBtn* sbNext = nullptr;
    THlvBitBtn* sbPrior = nullptr;
    THlvBitBtn* sbAanslag = nullptr;
    THlvBitBtn* sbXbrl = nullptr;
    THlvBitBtn* sbRedo = nullptr;
    THlvBitBtn* bbterug = nullptr;
    THlvBitBtn* bbHelp = nullptr;
    THlvBitBtn* bbPrinterSetUP = nullptr;
    THlvCheckBox* cbGeenToelichting = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    THlvBitBtn* btnPdf = nullptr;
    THlvBitBtn* bbAfdrukken = nullptr;
    QTimer* Timer1 = nullptr;

    // The save dialog of the PDF (the proposed name in, the chosen one out); tests install their answer.
    std::function<bool(std::string& bestand)> KiesPdfBestand;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    void ZetVoortgang(bool aan);

    bool bewaardGewijzigd_ = false;
    bool getoond_ = false;
};

// At start-up: the viewer's comparison window and the main frame's alert dialogs.
void InstalleerEkaSchermen();

} // namespace halvorin

#pragma once

// "Aanslag vergelijken": a received assessment, or an EKA, beside the computed assessment of the same client,
// year and kind, with the verdict as a status, the summary of a running objection, and the way on to the
// objection dialog. One window at a time: the status page opens it modally on an assessment row; the EKA
// viewer keeps one beside itself and feeds it the EKA it shows. Closing stores the entered assessment.

#include "forms/dialog_forms.h"
#include "workflow/ui/assessment_screen_parts.h"
#include "workflow/ui/eka_viewer.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

class QEventLoop;
class QGroupBox;
class QStackedWidget;

namespace halvorin {

class TFrameAanslagen1;
class THlvBitBtn;
class THlvCheckBox;
class THlvMemo;
class THlvRadioGroup;
class TNewLabel;
struct THlvAanslagRec;

class TfrmAanslagVerg : public THlvWindowForm, public TEkaVergelijking {
    Q_OBJECT
public:
    explicit TfrmAanslagVerg(QWidget* eigenaar = nullptr);
    ~TfrmAanslagVerg() override;

    // The open window; nullptr when none is open.
    static TfrmAanslagVerg* Open();

    void ToonAanslag(std::int32_t aanslagID);
    void ToonEKA(const THlvEKARec& eka) override;
    void ZetStatus(std::int32_t code);
    void ToonBezwaarStatus();
    std::int32_t GekozenStatus() override;
    void SlaOpBijSluiten() override;
    void bbBezwaarClick();
    void bbAfdrukkenClick();

    // TEkaVergelijking
    QWidget* Venster() override { return this; }
    bool Ongelezen() override;
    bool MoetZichtbaarZijn(std::int32_t ekaID) override;
    void FocusOpSluiten() override;

    // Framework slots.
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;

    // Shows the window modally; its modal result (mrOk when closed, mrNaarBezwaar for the objection dialog).
    int ShowModal();
    bool Modaal() const { return lus_ != nullptr; }
    int ModalResult() const { return modalResult_; }
    bool AlleenBerekend() const;

    // The assessment printout, run on the record; by default the program's own printout.
    std::function<void(const THlvAanslagRec&)> DrukAanslag;

    std::string StatusLetter;
    std::int32_t AanslagID = 0; // the ID shown

    TFrameAanslagen1* FrameAanslagen11 = nullptr;
    TNewLabel* Lperiode = nullptr;
    TNewLabel* LAanslagperiode = nullptr;
    TNewLabel* LtxtBestelNummer = nullptr;
    TNewLabel* LBestelNummer = nullptr;
    TNewLabel* LtxtBeconnummer = nullptr;
    TNewLabel* LBeconNummer = nullptr;
    TNewLabel* LTxtBelastingnummer = nullptr;
    TNewLabel* LFiNummer = nullptr;
    THlvCheckBox* cbxOnGelezen = nullptr;
    TNewLabel* LToelichting = nullptr;
    THlvMemo* emToelichting = nullptr;
    THlvBitBtn* sbPrior = nullptr;
    THlvBitBtn* sbNext = nullptr;
    THlvBitBtn* bbterug = nullptr;
    THlvBitBtn* bbHelp = nullptr;
    THlvBitBtn* bbAfdrukken = nullptr;
    QGroupBox* gbStatusEKA = nullptr;
    THlvBitBtn* bbBezwaar = nullptr;
    THlvBitBtn* HlvSpeedButton1 = nullptr;
    QStackedWidget* pcStatus = nullptr;
    QWidget* tsStatus = nullptr;
    QWidget* tsBezwaar = nullptr;
    THlvRadioGroup* rgStatus = nullptr;
    // Nog te beoordelen, Komt overeen, Wijkt af, Opnieuw indienen, Afgehandeld, Gearchiveerd.
    THlvBitBtn* sbStatus[6] = {};
    TNewLabel* LIndienenVoor = nullptr;
    TNewLabel* LProFormaOp = nullptr;
    TNewLabel* LInBezwaar = nullptr;
    TNewLabel* LIngediendOp = nullptr;
    TNewLabel* LNaamGebr = nullptr;
    // The image index the objection button shows (in the EKA-status image list).
    int BezwaarBeeld = 0;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void ToonEkaLabels(bool zichtbaar);
    void PlaatsFrame();
    void Sluit(int resultaat);

    QWidget* frameHouder_ = nullptr;
    TStatusGroep statusGroep_;
    QEventLoop* lus_ = nullptr;
    int modalResult_ = 0;
    bool laden_ = false;
};

// Shows the comparison window on the assessment: an open one is reused (and shown) and 1 is answered; else a
// new one runs modally over the owner and its modal result is answered.
int ToonAanslagVerg(std::int32_t aanslagID, QWidget* eigenaar);

// At start-up: the viewer makes its comparison window from here.
void InstalleerAanslagVergelijking();

} // namespace halvorin

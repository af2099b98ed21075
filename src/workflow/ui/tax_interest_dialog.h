#pragma once

// "Belastingrente berekening": the screen of the tax-interest calculator. Every edit reruns the rules and
// shows the decision, the period, the key dates and the interest in whole euros; the case is printed on the
// printer or shown in the preview, both by the one line-renderer report. The record is read when the dialog
// starts and stored when it closes, so that the last case comes back at the next opening.

#include "forms/dialog_forms.h"
#include "workflow/ui/page_preview.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace halvorin {

class TCalcLabel;
class THlvBitBtn;
class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;

// The preview of the tax-interest printout: its page render runs the report on screen output.
class TfrmBelRenteSchermAf : public TfrmSchermAf {
    Q_OBJECT
public:
    explicit TfrmBelRenteSchermAf(QWidget* eigenaar = nullptr) : TfrmSchermAf(eigenaar) { PdfNaam = "Belastingrente"; }
    void ToonPagina() override;
};

class TdlgBelastingRente : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgBelastingRente(QWidget* eigenaar = nullptr);

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    bool CloseQuery() override;

    void btnAfdrukkenClick();
    void btnAfdrukVrbldClick();

    THlvRadioGroup* ErgBelastingsoort = nullptr;
    TKolomGrid* kgBeljaar = nullptr;
    QLabel* NLgebrokenBoekjaar = nullptr;
    THlvRadioGroup* ErgGebrokenBoekjaar = nullptr;
    QLabel* NlEinddatum = nullptr;
    TKolomGrid* KgEindDatum = nullptr;
    THlvRadioGroup* ERgTypeAanslag = nullptr;
    TKolomGrid* kgDagTekening = nullptr;
    TKolomGrid* kgBelastingBedrag = nullptr;
    TNewLabel* NlDatumIndieningString = nullptr;
    TKolomGrid* kgDatumIndiening = nullptr;
    TNewLabel* NlAanslagConformaangifte = nullptr;
    THlvRadioGroup* rgAanslagConform = nullptr;
    TKolomGrid* KgWettelijk = nullptr;
    TKolomGrid* KgRenteAlles = nullptr;
    TCalcLabel* Cl6maandenNa = nullptr;
    TCalcLabel* ClZesWekenNaAanslag = nullptr;
    TCalcLabel* clBrVanDatum = nullptr;
    TCalcLabel* clBrTotDatum = nullptr;
    TNewLabel* NLconclusiestring = nullptr;
    // The interest per rate period, as the printout has it: one row of labels per period (from, to, days,
    // rate, interest), and the days after the table's last period that are not counted.
    QWidget* pnlPerioden = nullptr;
    std::vector<std::vector<QLabel*>> PeriodeRegels;
    TNewLabel* LNietBerekend = nullptr;
    QLabel* lblHefOpslagDirectory = nullptr;
    THlvBitBtn* btnAfdrukken = nullptr;
    THlvBitBtn* btnAfdrukVrbld = nullptr;
    THlvBitBtn* bbSluiten = nullptr;
    THlvBitBtn* bbHelp = nullptr;

private:
    // The rows of pnlPerioden, each its five texts.
    std::vector<std::vector<std::string>> PeriodeTeksten() const;
    void ToonPerioden();
};

// The main form's "BelastingRente": the dialog created, run modally over the main window and released.
void OpenBelastingrenteDialoog();

} // namespace halvorin

#pragma once

// The assessment frame: one assessment as received (left, editable) beside the computed assessment of the
// same kind and year (right, read only), with their totals. A shutter covers the computed side when no
// computed assessment exists (with a note on how to make one for the kinds that have one), another covers
// the received side when only the computed assessment is shown. The description cell offers a list of the
// usual descriptions (F9, double click, or a click on its caption).
//
// The assessment view dialog and the comparison window embed the frame: they call KoppelVariabelen from their
// InitVarList, BerekenTotalen from their CalcPagina and ZetTeksten from their UpdateTekst. What the frame
// holds and decides is TAanslagFrameGegevens (workflow/assessment_frame_data.h).

#include "workflow/assessment_frame_data.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QListWidget;
class QListWidgetItem;

namespace halvorin {

class TCalcLabel;
class TKolomGrid;
class TNewLabel;

class TFrameAanslagen1 : public QWidget {
    Q_OBJECT
public:
    explicit TFrameAanslagen1(QWidget* ouder = nullptr);
    ~TFrameAanslagen1() override;

    TAanslagFrameGegevens& Gegevens() { return g_; }
    const TAanslagFrameGegevens& Gegevens() const { return g_; }
    const THlvAanslagRec& AanslagRec() const { return g_.AanslagRec; }
    const THlvAanslagRec& CalcRec() const { return g_.CalcRec; }
    std::int32_t SoortBelasting() const { return g_.SoortBelasting(); }
    bool IsIB() const { return g_.IsIB(); }
    bool CalcGevonden() const { return g_.CalcGevonden; }
    bool AlleenBerekend() const { return g_.AlleenBerekend; }

    // Loading and storing (see TAanslagFrameGegevens); the screen follows.
    bool LaadAanslag(std::int32_t aanslagID);
    bool LaadEKA(std::int32_t ekaID);
    void Vul_AanslagRec_CALC();
    bool AanslagIngevuld() const { return g_.AanslagIngevuld(); }
    bool SlaEKAOpInHlvAanslagen(std::int32_t status);
    void SetSoortBelasting(std::int32_t soort);
    void SetJaar(std::int32_t jaar);
    void SetAanslagDatum(double datum);
    double GetAanslagDatum() const { return g_.GetAanslagDatum(); }
    void SetAlleenBerekend(bool waarde);

    // Framework slots of the form that holds the frame.
    void KoppelVariabelen();
    void BerekenTotalen();
    void ZetTeksten();

    // The description list: opened (F9, double click, caption click) and an entry taken.
    void OpenOmschrijvingen();
    void NeemOmschrijving(QListWidgetItem* item);
    bool OmschrijvingenOpen() const;

    // The width of the computed side, for a form that shows only that side.
    int BerekendeKantLinks() const;

    TKolomGrid* kgAanslagNummer = nullptr;
    TKolomGrid* kgJaarAanslag = nullptr;
    TKolomGrid* kgEKAdatum = nullptr;
    TKolomGrid* kgIbEkaOms = nullptr;
    TKolomGrid* kgBedrag = nullptr;
    TKolomGrid* kgBelasting = nullptr;
    TKolomGrid* kgBedrag2 = nullptr;
    TKolomGrid* kgBelasting2 = nullptr;
    TKolomGrid* kgBedrag3 = nullptr;
    TKolomGrid* kgBelasting3 = nullptr;
    TKolomGrid* kgIbEkaHK = nullptr;
    TKolomGrid* kgBetaald = nullptr;
    TKolomGrid* kgHeffingsrente = nullptr;
    TKolomGrid* kgBoetes = nullptr;
    TCalcLabel* cl_IBEka_SubTotIB = nullptr;
    TCalcLabel* clAansl_IbEkaBiTot = nullptr;
    TCalcLabel* clAansl_IbEkaIbTot = nullptr;
    TCalcLabel* clAansl_BASDatum = nullptr;
    TCalcLabel* clBelInk_BAS_Box1 = nullptr;
    TCalcLabel* cl_IBBas_Box1 = nullptr;
    TCalcLabel* clBelInk_BAS_Box2 = nullptr;
    TCalcLabel* clBelInk_BAS_Box3 = nullptr;
    TCalcLabel* cl_IBBas_Box2 = nullptr;
    TCalcLabel* cl_IBBas_Box3 = nullptr;
    TCalcLabel* clAansl_BASHK = nullptr;
    TCalcLabel* clAansl_BASBetaald = nullptr;
    TCalcLabel* cl_IBBas_SubTotIB = nullptr;
    TCalcLabel* clAansl_BASBiTot = nullptr;
    TCalcLabel* clAansl_BASIbTot = nullptr;
    TNewLabel* lblNieuweAanslag = nullptr;
    TNewLabel* lblAanslagMiddel = nullptr;
    TNewLabel* lblBerekend = nullptr;
    TNewLabel* lblOmsF9 = nullptr;
    TNewLabel* lblDatumAans = nullptr;
    QWidget* pRolLuik = nullptr;
    TNewLabel* lblNotFound = nullptr;
    TNewLabel* eeNotFound = nullptr;
    QWidget* pRolluikAanslag = nullptr;
    QListWidget* lbxAanslagSoorten = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void mousePressEvent(QMouseEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    void PlaatsLuiken();
    void VerbergOmschrijvingen();

    TAanslagFrameGegevens g_;
    QGridLayout* rooster_ = nullptr;
    std::vector<QWidget*> ibAlleen_; // the controls of tag 100: shown for income tax only
    bool omsLink_ = false;
};

} // namespace halvorin

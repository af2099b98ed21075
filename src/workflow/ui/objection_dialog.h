#pragma once

// "Bezwaar en beroep": follows the dispute about an assessment through its four stages, one page each
// (bezwaar, beroep, hoger beroep, cassatie). The rules and the save are TBezwaarStadia's; the dialog shows the
// stage set, links assessments, employees and documents, and saves whenever it closes.

#include "forms/dialog_forms.h"
#include "workflow/objection_rules.h"
#include "workflow/ui/workflow_modal_results.h"

#include <array>
#include <cstdint>

class QGroupBox;
class QTabWidget;

namespace halvorin {

class THlvBitBtn;
class THlvMemo;
class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;

// What the caller passes and gets back.
struct TBezwaarBlok {
    std::int32_t AangifteID = 0;
    std::int32_t AanslagID = 0;
};

// The controls of one stage's page.
struct TStadiumPagina {
    QWidget* Pagina = nullptr;
    TNewLabel* LDagtekening = nullptr;
    TKolomGrid* kgDagtekening = nullptr;
    TNewLabel* LtxtAanslagNr = nullptr;
    TNewLabel* LAanslagNr = nullptr;
    THlvBitBtn* btnAanslagNr = nullptr;
    TNewLabel* LGaanIn = nullptr;
    THlvRadioGroup* ErgGaanIn = nullptr;
    TNewLabel* LDeadline = nullptr;
    TKolomGrid* kgDeadline = nullptr;
    TNewLabel* LtxtMedewrk = nullptr;
    TNewLabel* LMedewrk = nullptr;
    THlvBitBtn* sbMedewrk = nullptr;
    TNewLabel* Lproforma = nullptr;
    TNewLabel* Lin = nullptr;
    TKolomGrid* kgIn = nullptr;
    TNewLabel* LUitsprVoor = nullptr;
    TKolomGrid* kgUitsprVoor = nullptr;
    QGroupBox* gbUitspraak = nullptr;
    TNewLabel* LnrUitspraak = nullptr;
    TNewLabel* LUitspraakNr = nullptr;
    THlvBitBtn* btnKiesUitspraak = nullptr;
    TNewLabel* LdatUitspraak = nullptr;
    TKolomGrid* kgDatUitspraak = nullptr;
    THlvRadioGroup* erxUitspraak = nullptr;
    TNewLabel* LNotitie = nullptr;
    THlvMemo* mmNotitie = nullptr;
    // Per document (pro forma, filed document, decision): "Toon", "Voeg toe"/"Zet terug", "Verwijder".
    std::array<THlvBitBtn*, 3> btnToon{};
    std::array<THlvBitBtn*, 3> btnVoegToe{};
    std::array<THlvBitBtn*, 3> btnVerwijder{};
};

class TdlgInBezwaar : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgInBezwaar(QWidget* eigenaar = nullptr);

    // The parameter is a TBezwaarBlok, which the dialog also writes back.
    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    void SetAangifteID(std::int32_t id);
    void SetAanslagID(std::int32_t id);

    void btnAanslagNrClick(int i);
    void btnKiesUitspraakClick(int i);
    void sbMedewrkClick(int i);
    // Runs the assessment chooser from this dialog; true after OK with the chosen ID (0: none).
    bool KiesUitLijst(std::int32_t& aanslagID);
    void btnToonClick(int i, int document);
    void btnVoegToeClick(int i, int document);
    void btnVerwijderClick(int i, int document);
    void LAanslagNrClick(int i, bool uitspraak);
    void bbOKClick();

    // The index 0 to 3 of the page shown.
    int HuidigeIndex() const;

    TBezwaarStadia Stadia;
    std::int32_t HuidigStadium = 60;
    std::int32_t GetoondAanslagID = 0;
    bool Laden = false;

    TNewLabel* LClient = nullptr;
    TNewLabel* LAangifte = nullptr;
    QTabWidget* PageControl = nullptr;
    std::array<TStadiumPagina, 4> Paginas;
    THlvBitBtn* bbOK = nullptr;
    THlvBitBtn* bbHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void BouwPagina(int i);
    void ToonStadium();
    void PaginaGewisseld(int index);
    void NotitiesNaarStadia();
    void ToonDocumentKnoppen(int i);
    void Ververs();

    TBezwaarBlok* blok_ = nullptr;
    TBezwaarBlok leeg_;
    bool bewaardGewijzigd_ = false;
    bool gestart_ = false;
};

// Runs the dialog modally over the main window on the assessment (or, without one, the return); the ID of the
// assessment the user asked to see when the dialog closed with mrNaarAanslag, else 0.
std::int32_t OpenBezwaarEnBeroep(std::int32_t aanslagID, std::int32_t aangifteID);

} // namespace halvorin

#pragma once

// "Jaarstukken": the page form of the annual accounts. Its 174 logical pages (the page table built from the
// profit rows) are shown on a notebook of 39 pages: the general and fiscal-unity pages, the balance sheet and
// the profit and loss account with their section pages and profit grids, the detail-list pages and one
// page per kind of row detail.

#include "screens/annual_accounts_pages.h"
#include "screens/ui/return_page_form.h"

#include <vector>

class QLabel;
class QListWidget;
class QToolButton;

namespace halvorin {

class THlvNb;
class TJaarstukAlgemeen;
class TJaarstukDetail;
class TJaarstukExtra;
class TJaarstukTotalen;
class TNewLabel;
class TWinstGrid;

class TSubFrmJaarstuk : public TXqSubForm {
    Q_OBJECT
public:
    explicit TSubFrmJaarstuk(QWidget* ouder = nullptr);
    ~TSubFrmJaarstuk() override;

    void VulPaginas() override;
    // The grids register their rows with the profit component at set-up, so that every row exists for the
    // checks and printouts of a return whose annual accounts were never shown.
    void InitInHoofdForm(QWidget* plaatsHouder) override;
    void BouwTocRecs() override;
    void ToonPagina() override;
    void HerschikPagina() override;
    void InitVarList() override;
    void UpdateTekst() override;
    void CalcPagina() override;
    // The return was closed (or is about to be read): no page keeps anything of it.
    void ResetGegevens() override;
    void SetAlmanakContext() override;
    bool PaginaGeldig(int index) override;
    std::string WaaromGeenToegang(int index) override;
    bool MagVerlaten() override;
    void BuildArray() override;
    void GaNaarPagina(int index) override;
    // Leaving a control also writes the row page's changed items back into their row.
    void VerlaatActiefControl() override;

    // The package chooser of a fiscal unity: -1 the consolidated (or only) package, 0 the parent, 1 and up
    // the subsidiaries.
    void VolgendJaarstuk(bool volgende);
    void KiesJaarstuk(int positie);
    // Goes to the page of that name with the package at that chooser position (0 the fiscal unity).
    void ToonJaarstuk(int positie, const std::string& paginaNaam);
    // After a return was opened: the package is chosen anew (the consolidated view).
    void NaOpenen();
    // The chooser's drop list: the button opens and closes it; a click or Enter chooses, Escape and
    // leaving it close it.
    void sbDropClick();
    void lbDropDblClick();
    int PakketIndex() const { return pakketIndex_; }
    const std::vector<std::string>& Keuzes() const { return keuzes_; }

    // A row caption was clicked: the row's page (of the consolidated package's table).
    void WinstShowClick(int rijNr);
    // A section line was clicked: the page of that number.
    void FunctionBaseClick(int pagina);

    const std::vector<TJaarstukPagina>& PaginaTabel() const { return tabel_; }
    int NotebookIndex() const { return notebookPagina_; }
    bool DetailPagina() const { return detailPagina_; }
    // The profit grids of a notebook page (empty for pages without grids).
    const std::vector<TWinstGrid*>& Grids(int notebookPagina) const;

    THlvNb* Nb = nullptr;
    QLabel* pnDrop = nullptr;
    QToolButton* sbDrop = nullptr;
    QListWidget* lbDrop = nullptr;
    TNewLabel* lbJaarstukDrop = nullptr;
    // Pages 0 to 4: the general page and the change pages of a subsidiary.
    TJaarstukAlgemeen* Algemeen = nullptr;
    // The section extras and the specification pages.
    TJaarstukExtra* Extra = nullptr;
    // The row captions, the section lines and the totals of the overview and section pages.
    TJaarstukTotalen* Totalen = nullptr;
    // The row pages.
    TJaarstukDetail* Detail = nullptr;
    TNewLabel* LAControl = nullptr;
    TNewLabel* LAControlAP = nullptr;
    TNewLabel* clContrDj = nullptr;
    TNewLabel* clContrVj = nullptr;

protected:
    std::string KiesHelpContext() override;
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    // The table's page of a row number; null for 0 or a row without a page.
    const TJaarstukPagina* PaginaVanRij(int rijNr) const;
    void VulJaarstukKeuze();
    void GaNaarTabelPagina(int pagina);
    void ToonControleRegel(bool berekenen);
    void PlaatsPaginaControls();

    std::vector<TJaarstukPagina> tabel_;
    std::vector<std::vector<TWinstGrid*>> grids_;
    std::vector<std::string> keuzes_;
    int pakketIndex_ = -1;
    int notebookPagina_ = -1;
    bool detailPagina_ = false;
    bool gridsGeladen_ = false;
    void LaadGrids();
    // The package shown when the page was last bound: a change made elsewhere brings back the consolidated view.
    const void* laatstePakket_ = nullptr;
};

// The maker of the "Jaarstukken" page form for the main form's slot 4.
THlvSubForm* MaakJaarstukForm(QWidget* ouder);

} // namespace halvorin

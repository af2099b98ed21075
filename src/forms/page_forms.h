#pragma once

// The page forms of the main window. THlvChildForm is a borderless child window placed over a placeholder
// control of the main window; THlvSubForm adds the pages (on a notebook), the table-of-contents entries, the
// rules for leaving a page and moving between pages and page forms, the page keys, the page notes and the
// read-only switch. Update requests of a page go to the main window, which passes them on to its current
// page form's UpdateNaarStatus.

#include "forms/basis_form.h"
#include "forms/toc_records.h"
#include "foundation/house_base.h"

#include <QSize>

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class THlvNb;
class TPaginaSchuif;

// A page form was started on a page that does not exist or is not valid.
class EOngeldigePagina : public EHlvFouten {
public:
    using EHlvFouten::EHlvFouten;
};
// Loading a page's data from a file that is being opened failed.
class EOpenFout : public EHlvFouten {
public:
    using EHlvFouten::EHlvFouten;
};

class THlvChildForm : public THlvBasisForm {
    Q_OBJECT
public:
    // A child of the given parent, by default the current form; hidden and borderless until started.
    explicit THlvChildForm(QWidget* ouder = nullptr);

    // Places the form over the control (a control of the current form) with the given height and width.
    void PlaatsOpControl(QWidget* control, int hoogte, int breedte);
    QWidget* PlaatsHouder() const { return plaatsHouder_; }

private:
    QPointer<QWidget> plaatsHouder_;
};

class THlvSubForm : public THlvChildForm {
    Q_OBJECT
public:
    explicit THlvSubForm(QWidget* ouder = nullptr);
    ~THlvSubForm() override;

    int PaginaNr = -1;
    int ContextNrVeld = 0;
    int TocSubItem = 0;

    const std::vector<std::string>& PaginaNamen() const { return paginaNamen_; }
    const std::vector<std::string>& PaginaTeksten() const { return paginaTeksten_; }
    THlvNb* Notebook() const { return notebook_; }
    // The room of the pages: a page larger than the form scrolls (made when the form is placed).
    TPaginaSchuif* PaginaSchuif() const { return schuif_; }
    // The size the form was built for, before it was placed on the main window.
    QSize OntwerpMaat() const { return ontwerpMaat_; }
    TTocList& Toc() { return toc_; }
    int SubFormIndex() const { return subFormIndex_; }

    // Overrides of the form base.
    void InitVarList() override;
    QWidget* GetIndicatorOuder() override;
    void UpdateOmgeving() override;
    void UpdatePaginaStatus() override;
    void UpdateNaarStatus() override;
    void EscapeToets() override;
    // Focuses the form: the control of it that had the focus last gets it back; when there is none, the first
    // bound control gets it.
    void ZetFocus();

    // The page operations.
    virtual void VulPaginas();
    virtual void ZetAlleenLezen(bool waarde);
    virtual bool IsAlleenLezen() const { return alleenLezen_; }
    virtual void GaNaarPagina(int index);
    virtual bool MagVerlaten() { return true; }
    virtual bool PaginaGeldig(int index) { return index >= 0 && index < AantalPaginas(); }
    // Why a page that PaginaGeldig refuses cannot be shown now, for the user who asks for it; empty when the
    // page form has nothing to add to "Geen toegang tot deze pagina".
    virtual std::string WaaromGeenToegang(int /*index*/) { return {}; }
    virtual void ToonPagina();
    virtual int GetContextNr() { return ContextNrVeld; }
    virtual void SetContextNr(int nr) { ContextNrVeld = nr; }
    virtual void PaginaWaarschuwingen() {}
    virtual void DoApplicationActivate();
    virtual void VerlaatPaginaControl() { VerlaatActiefControl(); }
    virtual void NaPaginaStatus() {}
    virtual void VoegTabToe(std::vector<std::string>& tabs);
    virtual std::string TabNaam() const;
    virtual void InitInHoofdForm(QWidget* plaatsHouder);
    virtual void VoorTonen() {}
    // Places again what the form placed when its page was shown, after a change of font or colour scheme
    // gave the controls other sizes.
    virtual void HerschikPagina() {}
    virtual void OpenGegevens() {}
    virtual void BewaarGegevens() {}
    virtual void DrukPagina();
    virtual void StartSubForm(int pagina);
    virtual void Verlaatsubform();
    virtual void VolgendePagina();
    virtual void VorigePagina();
    virtual void BouwTocRecs();
    virtual void KiesTocFocus();
    virtual void BepaalTocItem() {}
    virtual void ToetsF2() {}
    virtual void ToetsF3() {}
    virtual void ToetsF4() {}
    virtual void ToetsF6() {}
    virtual void ToetsF7() {}
    virtual void ToetsF8();
    virtual void ToetsF9() {}
    virtual void ToetsF11() {}
    virtual void VorigTocItem();
    virtual void VolgendTocItem();
    virtual void VorigeSubForm();
    virtual void VolgendeSubForm();
    virtual void BovenaanBereikt() {}

    bool VerlaatPagOk();
    // A valid page for a request: -1 the first valid page, 2147483647 the last, -2 the current one when
    // valid; any other number that page when valid; otherwise the first valid page; -1 when none is valid.
    int GeldigePagina(int pagina);
    // GaNaarPagina when the page is valid; false otherwise.
    bool NaarGeldigePagina(int index);
    int AantalPaginas() const { return static_cast<int>(paginaNamen_.size()); }
    void ZetPaginaNotitie(const std::vector<std::string>& regels);
    const std::vector<std::string>* PaginaNotitie(int index) const;
    const std::vector<std::string>* PaginaNotitie(const std::string& naam) const;
    // The main window's notes storage: attaches notes to a page by its index (false when there is no such
    // page; empty notes remove them), and releases the notes of every page. Neither marks the document changed.
    bool ZetNotitiesVanPagina(int index, std::vector<std::string> regels);
    void VrijNotities();
    // Clears the read-only flag without touching the controls (the main window's reset re-initialises them).
    void WisAlleenLezenVlag() { alleenLezen_ = false; }

protected:
    bool event(QEvent* gebeurtenis) override;
    bool ToetsVooraf(QKeyEvent* toets) override;

    // For page forms whose logical pages are not their notebook's pages (from VulPaginas).
    void ZetPaginaNamen(std::vector<std::string> namen) { paginaNamen_ = std::move(namen); }

private:
    void ToonNotitieMarkering();

    std::vector<std::string> paginaNamen_;
    std::vector<std::unique_ptr<std::vector<std::string>>> notities_;
    std::vector<std::string> paginaTeksten_;
    THlvNb* notebook_ = nullptr;
    TPaginaSchuif* schuif_ = nullptr;
    QSize ontwerpMaat_;
    TTocList toc_;
    int subFormIndex_ = -1;
    bool alleenLezen_ = false;
};

} // namespace halvorin

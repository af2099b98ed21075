#pragma once

// A return page form whose pages, help and almanac topics and table-of-contents entries come from two
// tables, and whose pages are laid out with TPaginaOpbouw: each page keeps its bindings, its explanation
// buttons, the controls that its table-of-contents entries focus and the controls from which the focus lies
// in a later entry. "Aangifte" and "Opgaaf" are built on it.

#include "screens/ui/return_page_form.h"
#include "screens/ui/return_screen_parts.h"

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

class THlvNb;
class TNewLabel;

struct TTabelPagina {
    const char* Naam;      // the notebook page's name
    const char* Help;      // help topic
    const char* Almanak;   // almanac topic; empty for none
};
struct TTabelToc {
    int Pagina;
    int SubItem;
    const char* Naam;
};
// The programmer notes of a page index outside the form.
struct TTabelMeldingen {
    const char* InitVarList;
    const char* Help;
};

class TTabelPaginaForm : public TXqSubForm {
    Q_OBJECT
public:
    TTabelPaginaForm(QWidget* ouder, std::span<const TTabelPagina> paginas, std::span<const TTabelToc> toc,
                     TTabelMeldingen meldingen);
    ~TTabelPaginaForm() override;

    void InitVarList() override;
    void SetAlmanakContext() override;
    void CalcForm() override;
    void BouwTocRecs() override;
    void KiesTocFocus() override;
    void BepaalTocItem() override;

    THlvNb* Nb = nullptr;
    int PaginaAantal() const { return static_cast<int>(paginas_.size()); }
    // The label of a page with exactly that caption, or nullptr.
    TNewLabel* FindLabel(const std::string& tekst, int pagina) const;

protected:
    std::string KiesHelpContext() override;
    // Runs before the bindings of the current page (a list page rebuilds its list here).
    virtual void VoorKoppelen() {}

    TPaginaOpbouw Opbouw(int pagina);
    void Bewaar(int pagina, TPaginaOpbouw& opbouw);
    // An explanation button of a page with its heading label, amount index (0: none) and own-text number.
    void SpecKnop(int pagina, THlvSpecBitBtn* knop, QWidget* label, int bedragIndex, int tekstNummer);
    // The control that the table-of-contents entry (page, sub-item) focuses; a sub-item without its own
    // control takes the page's sub-item 0.
    void TocFocus(int pagina, int subItem, QWidget* control) { tocFocus_[{pagina, subItem}] = control; }
    // From this control on, the focus lies in the sub-item.
    void SubItemGrens(int pagina, int subItem, QWidget* control) { subItemGrens_[{pagina, subItem}] = control; }
    TKoppelingen& Koppelingen(int pagina) { return koppelingen_[static_cast<std::size_t>(pagina)]; }
    bool GeldigePagina() const { return PaginaNr >= 0 && PaginaNr < PaginaAantal(); }

private:
    struct TSpecKnopInfo {
        THlvSpecBitBtn* Knop = nullptr;
        QWidget* Label = nullptr;
        int BedragIndex = 0;
        int TekstNummer = 0;
    };
    std::span<const TTabelPagina> paginas_;
    std::span<const TTabelToc> toc_;
    TTabelMeldingen meldingen_;
    std::vector<TKoppelingen> koppelingen_;
    std::vector<std::map<const QWidget*, int>> volgorde_;
    std::vector<std::vector<TSpecKnopInfo>> specKnoppen_;
    std::map<std::pair<int, int>, QWidget*> tocFocus_;
    std::map<std::pair<int, int>, QWidget*> subItemGrens_;
};

} // namespace halvorin

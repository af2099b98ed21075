/*
 * Drives a multi-page form from two tables and from per-page lists that a derived class fills
 * while laying out its pages. Opbouw, Bewaar, SpecKnop, TocFocus and SubItemGrens fill those
 * lists; InitVarList then runs the bindings and registers the explanation buttons of the current
 * page alone. PaginaNr is the index into the lists, so it is checked with GeldigePagina before it
 * is cast to an unsigned index. Both tables are held as spans, not copies, so they must outlive
 * the form.
 */
#include "screens/ui/table_page_form.h"

#include "forms/hlv_form.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "foundation/user_interaction.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QApplication>

namespace halvorin {

TTabelPaginaForm::TTabelPaginaForm(QWidget* ouder, std::span<const TTabelPagina> paginas,
                                   std::span<const TTabelToc> toc, TTabelMeldingen meldingen)
    : TXqSubForm(ouder), paginas_(paginas), toc_(toc), meldingen_(meldingen), koppelingen_(paginas.size()),
      volgorde_(paginas.size()), specKnoppen_(paginas.size())
{
    Nb = new THlvNb(this);
    Nb->setGeometry(0, 0, 780, 560);
    for (const TTabelPagina& pagina : paginas_)
        Nb->VoegPaginaToe(pagina.Naam);
    resize(780, 560);
}

TTabelPaginaForm::~TTabelPaginaForm() = default;

TPaginaOpbouw TTabelPaginaForm::Opbouw(int pagina)
{
    return TPaginaOpbouw(Nb->Pagina(pagina), koppelingen_[static_cast<std::size_t>(pagina)]);
}

void TTabelPaginaForm::Bewaar(int pagina, TPaginaOpbouw& opbouw)
{
    // Stores the order as it stands now, so this call belongs after the last control of the page
    // is added; BepaalTocItem measures focus positions against it.
    volgorde_[static_cast<std::size_t>(pagina)] = opbouw.Volgorde();
}

void TTabelPaginaForm::SpecKnop(int pagina, THlvSpecBitBtn* knop, QWidget* label, int bedragIndex, int tekstNummer)
{
    specKnoppen_[static_cast<std::size_t>(pagina)].push_back({knop, label, bedragIndex, tekstNummer});
}

TNewLabel* TTabelPaginaForm::FindLabel(const std::string& tekst, int pagina) const
{
    for (TNewLabel* label : Nb->Pagina(pagina)->findChildren<TNewLabel*>())
        if (label->Caption() == tekst)
            return label;
    return nullptr;
}

void TTabelPaginaForm::InitVarList()
{
    TXqSubForm::InitVarList();
    if (!GeldigePagina()) {
        DebugMelding(meldingen_.InitVarList);
        return;
    }
    if (!AangifteAangemaakt())
        return;
    VoorKoppelen();
    const auto p = static_cast<std::size_t>(PaginaNr);
    for (const auto& koppel : koppelingen_[p])
        koppel();
    for (const TSpecKnopInfo& info : specKnoppen_[p])
        RegistreerSpecKnop(info.Knop, info.Label, info.BedragIndex, info.TekstNummer);
}

void TTabelPaginaForm::CalcForm() { Herbereken(); }

std::string TTabelPaginaForm::KiesHelpContext()
{
    if (!GeldigePagina()) {
        DebugMelding(meldingen_.Help);
        return {};
    }
    return paginas_[static_cast<std::size_t>(PaginaNr)].Help;
}

void TTabelPaginaForm::SetAlmanakContext()
{
    // On a bad index the previous AlmanakContextString stays in place, whereas KiesHelpContext
    // returns an empty string.
    if (!GeldigePagina()) {
        DebugMelding("AlmanakContextString is not set yet");
        return;
    }
    AlmanakContextString = paginas_[static_cast<std::size_t>(PaginaNr)].Almanak;
}

void TTabelPaginaForm::BouwTocRecs()
{
    Toc().Clear();
    TTocRec kop;
    kop.Naam = TabNaam();
    kop.Niveau = 1;
    Toc().VoegToe(kop);
    for (const TTabelToc& info : toc_) {
        TTocRec rec;
        rec.Naam = info.Naam;
        rec.Niveau = 2;
        rec.Pagina = info.Pagina;
        rec.SubItem = info.SubItem;
        Toc().VoegToe(rec);
    }
}

void TTabelPaginaForm::KiesTocFocus()
{
    TXqSubForm::KiesTocFocus();
    auto it = tocFocus_.find({PaginaNr, TocSubItem});
    if (it == tocFocus_.end())
        it = tocFocus_.find({PaginaNr, 0});
    // With neither entry registered, the choice made by the base class call above stands.
    if (it != tocFocus_.end())
        ZetFocusDoel(it->second);
}

void TTabelPaginaForm::BepaalTocItem()
{
    TocSubItem = 0;
    if (!GeldigePagina())
        return;
    const auto& volgorde = volgorde_[static_cast<std::size_t>(PaginaNr)];
    const int hier = FocusPositie(volgorde, QApplication::focusWidget());
    // The highest sub-item whose boundary lies at or before the focus wins: with sub-items 1 and 3
    // starting at positions 10 and 20, a focus at 15 gives 1 and at 25 gives 3. A negative
    // position, of the focus or of a boundary, never raises the sub-item.
    for (const auto& [sleutel, control] : subItemGrens_) {
        if (sleutel.first != PaginaNr)
            continue;
        const int grens = FocusPositie(volgorde, control);
        if (hier >= 0 && grens >= 0 && hier >= grens && sleutel.second > TocSubItem)
            TocSubItem = sleutel.second;
    }
}

} // namespace halvorin

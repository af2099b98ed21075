/*
 * Keeps one program-wide table of page form makers beside a parallel table of fixed names, both
 * indexed by slot minus one; lookups return copies, so a later change of a slot does not reach
 * them.
 */
#include "shell/ui/main_form_pages.h"

#include "forms/notebook.h"
#include "forms/page_forms.h"

#include <array>

namespace halvorin {

namespace {

std::array<TSubFormMaker, kAantalPaginaForms>& Makers()
{
    // Built on the first call, so registration does not depend on static initialisation order
    // across source files.
    static std::array<TSubFormMaker, kAantalPaginaForms> makers;
    return makers;
}

// Position decides the slot. A missing entry still compiles but leaves a null pointer, which
// PaginaFormNaam cannot turn into a string.
constexpr std::array<const char*, kAantalPaginaForms> kNamen = {
    "Algemeen",     "Vaste_gegevens", "Fiscale_eenheid", "Jaarstukken",         "Opgaaf",
    "Aangifte",     "Investeringen",  "Deelnemingen",    "Andere_specificaties",
};

class TLegePaginaForm final : public THlvSubForm {
public:
    explicit TLegePaginaForm(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->VoegPaginaToe("Pagina");
    }
};

} // namespace

void ZetPaginaFormMaker(int slot, TSubFormMaker maak)
{
    if (slot < 1 || slot > kAantalPaginaForms)
        return;
    // Slot 9 lands at index 8; unchecked, slot 0 would become -1 and wrap to a huge index.
    Makers()[static_cast<std::size_t>(slot - 1)] = std::move(maak);
}

TSubFormMaker PaginaFormMaker(int slot)
{
    if (slot < 1 || slot > kAantalPaginaForms)
        return {};
    return Makers()[static_cast<std::size_t>(slot - 1)];
}

std::string PaginaFormNaam(int slot)
{
    if (slot < 1 || slot > kAantalPaginaForms)
        return {};
    return kNamen[static_cast<std::size_t>(slot - 1)];
}

THlvSubForm* MaakLegePaginaForm(QWidget* ouder)
{
    return new TLegePaginaForm(ouder);
}

} // namespace halvorin

#pragma once

// What the fixed-data page form asks of the return program's main form: reading and writing the whole
// return through the document stream, the client's company data, navigation by caption and by code, the
// actions of the overview, the caption and the currency label. The main form installs one
// (ZetVasteGegevensDiensten); every call has a default that does nothing.

#include <string>

namespace halvorin {

enum TOverzichtActie : int;

class TVasteGegevensDiensten {
public:
    virtual ~TVasteGegevensDiensten() = default;
    // Decodes the main form's document stream into the return; encodes the return into it.
    virtual bool HaalIn() { return false; }
    virtual void Bewaar() {}
    // Loads the client's company data from the office database into the return.
    virtual bool LaadKlantGegevens() { return false; }
    // Opens the client's company data in the client dialog; true when they were changed.
    virtual bool WijzigingNAW() { return false; }
    // Activates the page with this table-of-contents caption.
    virtual bool GaNaarPagina(const std::string& /*caption*/) { return false; }
    // The main form's navigation by code.
    virtual void GaNaarCode(int /*code*/) {}
    // The actions behind the overview's reconciliation labels.
    virtual void OverzichtActie(TOverzichtActie /*actie*/) {}
    // Refreshes the main form's caption and its currency label.
    virtual void VulCaption() {}
    virtual void VernieuwValuta() {}
};
void ZetVasteGegevensDiensten(TVasteGegevensDiensten* diensten);
TVasteGegevensDiensten& VasteGegevensDiensten();

} // namespace halvorin

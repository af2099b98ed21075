#pragma once

// The base of every page form of the return. It adds to the framework's page form what every return screen
// needs: the explanation buttons with their own texts and marks, the note hint in the info bar, the
// currency picture and label on the current page, the help keyword "Contents" when a page names none, and
// the rule that no page is valid while no return is open. List pages answer WM_KLAAR, which a row dialog
// sends to step to the neighbouring row.

#include "forms/page_forms.h"

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace halvorin {

class THlvSpecBitBtn;

// What the return's page forms ask of the return program's main window. The main window installs one
// (ZetAangifteHoofdDiensten); without one no return counts as open and the calls do nothing.
class TAangifteHoofdDiensten {
public:
    virtual ~TAangifteHoofdDiensten() = default;
    // Whether a return is open.
    virtual bool AangifteOpen() = 0;
    // Whether the main window shows its note marker, and the text of a panel of its info bar.
    virtual bool NotitieMarkeringZichtbaar() { return false; }
    virtual void ZetInfoPaneel(int /*paneel*/, const std::string& /*tekst*/) {}
    // Moves the currency picture and label onto the page and refreshes them.
    virtual void PlaatsValuta(QWidget* /*pagina*/) {}
};
void ZetAangifteHoofdDiensten(TAangifteHoofdDiensten* diensten);
TAangifteHoofdDiensten* AangifteHoofdDiensten();

// A request to edit an own text: the heading lines (the label's text), the text number, the line limit and
// whether the dialog steps through the page's texts with PgUp and PgDn.
struct TEigenTekstVerzoek {
    std::vector<std::string> Kop;
    int TekstNummer = 0;
    int MaxRegels = 20;
    bool PaginaModus = true;
    QWidget* Label = nullptr;    // the heading label
    QWidget* Knop = nullptr;     // the button that asks; the dialog's step messages name it
};
// Starts the own-text dialog for a request through the main window; false when it could not be set up. The
// own-text dialog installs it; without one a click on a explanation button does nothing.
using TEigenTekstStarter = std::function<bool(const TEigenTekstVerzoek&)>;
void ZetEigenTekstStarter(TEigenTekstStarter starter);

class TXqSubForm : public THlvSubForm {
    Q_OBJECT
public:
    explicit TXqSubForm(QWidget* ouder = nullptr);
    ~TXqSubForm() override;

    // The page's help keyword, set at every full initialisation.
    const std::string& HelpTrefwoord() const { return helpTrefwoord_; }
    const std::vector<THlvSpecBitBtn*>& SpecKnoppen() const { return specKnoppen_; }

    void VolledigeInit() override;
    void UpdateTekst() override;
    void SetHelpContext() override;
    void EscapeToets() override;
    bool PaginaGeldig(int index) override;
    void NaUpdate() override;
    void InitInHoofdForm(QWidget* plaatsHouder) override;

    // The life of the return's data; the fixed-data form and the annual accounts do something here. The framework's
    // initialisation of a page form's data (at registration and at every reset) is ResetGegevens, its reading
    // of an opened return HaalGegevensIn.
    virtual void ResetGegevens() {}
    virtual void HaalGegevensIn() {}
    void InitGegevens() override { ResetGegevens(); }
    void OpenGegevens() override { HaalGegevensIn(); }
    // Raises the status of the form's table-of-contents records of pages that hold data.
    virtual void BuildArray() {}

    // Registers a explanation button of the current page (from InitVarList): its heading label, the
    // amount index in BiljetArray (0: none) and its own-text number.
    void RegistreerSpecKnop(THlvSpecBitBtn* knop, QWidget* label, int bedragIndex, int tekstNummer);
    void SpecKnopClick(THlvSpecBitBtn* knop);
    // Opens the own text of the visible registered button after (stap 1) or before (-1) the given one, with
    // wrap-around; for the own-text dialog's PgUp and PgDn.
    void OpenBuurTekst(const QWidget* knop, int stap);

protected:
    // The page's own help topic; empty lets the base choose "Contents".
    virtual std::string KiesHelpContext() { return {}; }
    // The list box of the current page and the dialog of one of its rows, for WM_KLAAR.
    virtual QListWidget* KlaarLijst() { return nullptr; }
    virtual void OpenRijDialoog(int /*rij*/) {}
    // Raises the status of the table-of-contents record of the form's own list at index to "filled".
    void MarkeerIngevuld(int tocIndex);
    bool event(QEvent* gebeurtenis) override;

private:
    void Klaar(int rij);
    void VernieuwSpecKnop(THlvSpecBitBtn* knop);

    std::vector<THlvSpecBitBtn*> specKnoppen_;
    std::string helpTrefwoord_;
};

} // namespace halvorin

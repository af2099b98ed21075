#pragma once

// The private window messages of the form framework. Each travels as a TVensterBericht of type
// QEvent::User + its number (foundation/ui/window_messages.h); "posted" is QCoreApplication::postEvent,
// "sent" is QCoreApplication::sendEvent.

#include "foundation/ui/window_messages.h"

namespace halvorin {

constexpr int WM_NAARCEL = WM_USER + 402;          // to a column grid: go to a cell
constexpr int WM_HERVORMCEL = WM_USER + 403;
constexpr int WM_REKENRESULTAAT = WM_USER + 408;
constexpr int WM_ZETFOCUS = WM_USER + 412;         // the focus step of a form
constexpr int WM_DIALOOGKETEN = WM_USER + 416;     // to the main window: a dialog of its chain closed
constexpr int WM_CONTROLBETREDEN = WM_USER + 418;  // to HuidigForm: a house control was entered
constexpr int WM_EERSTETOON = WM_USER + 424;       // broadcast at a form's first show
constexpr int WM_SLUITVRAAG = WM_USER + 425;       // broadcast when a shown form may close
constexpr int WM_AUTOOPSLAAN = WM_USER + 431;      // to the main window: the auto-save tick
constexpr int WM_NAUPDATE = WM_USER + 434;         // after a finished update cycle

// A message delivered to each child control of a form in turn; a control that answers sets a nonzero
// result, which stops the delivery.
class TUitzendBericht : public TVensterBericht {
public:
    explicit TUitzendBericht(int bericht) : TVensterBericht(bericht, 0, 0) {}
    qintptr Resultaat = 0;
};

// WM_NAARCEL: wParam the grid's component index; the data column, data row and the cell's item number (when
// a refused value sends it) travel as full integers, so any cell of any grid can be reached.
class TNaarCelBericht : public TVensterBericht {
public:
    TNaarCelBericht(int componentIndex, int kolom, int rij, int itemNummer = 0)
        : TVensterBericht(WM_NAARCEL, componentIndex, 0), Kolom(kolom), Rij(rij), ItemNummer(itemNummer)
    {
    }
    int Kolom;
    int Rij;
    int ItemNummer;
};

} // namespace halvorin

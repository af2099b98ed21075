#pragma once

// The row dialogs of the page forms show one row of a list, step through the list with "<" and ">" (PgUp and
// PgDn) and, when the user clicks away from them, recalculate the return so that the page form behind shows
// the new figures.

#include "forms/dialog_forms.h"

#include <QEvent>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace halvorin {

class TRegelDlg : public THlvDlgForm {
public:
    using THlvDlgForm::THlvDlgForm;

    // The dialog lost the focus: recalculate and let the page behind refresh. Runs after the base's handling
    // of every deactivation while the dialog is visible.
    virtual void Gedeactiveerd();

    // The page form behind the dialog, refreshed after a deactivation.
    QPointer<THlvBasisForm> Achter;

protected:
    bool event(QEvent* gebeurtenis) override;
    // PgUp and PgDn without modifiers, on key events of the given kind, step back (false) or on (true).
    // True when the key was one of them.
    static bool StapToets(QKeyEvent* toets, QEvent::Type soort, const std::function<void(bool vooruit)>& stap);
};

} // namespace halvorin

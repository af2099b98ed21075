#pragma once

// The check that runs when the user leaves an entry field (focus out, Enter).
//
// A value the check refuses stays in the field, and the label beside it says why; the focus goes where the
// user sent it. A leave handler must never take the focus back: the click that moved the focus has already
// been handled, so the keys that follow, meant for the clicked control, would land in the refused field.
// The refusal that stops the dialog belongs to its OK (which names the fault and keeps the dialog open).

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace halvorin {

// Runs controle with the field's text each time the field is left. True accepts the value and hides the
// label; false keeps the label shown. The label keeps its room while hidden, so that the form does not move
// under the mouse when it shows or hides.
void ZetVerlaatControle(QLineEdit* veld, QLabel* reden, std::function<bool(const std::string&)> controle);

// Keeps a label's room in its layout while it is hidden.
void HoudRuimteVrij(QLabel* label);

} // namespace halvorin

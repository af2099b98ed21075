#pragma once

// Walks over a form's controls: year codes in fixed texts, the overwrite mode of the grids, the read-only
// lock of the entry controls, showing, hiding, enabling and disabling groups of controls; and the start and
// end of the framework's program-wide state.

#include <bitset>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace halvorin {

// Replaces the year codes "###" + c: "#" the tax year, "+" the following year, "-" the previous year, "2" the
// year after the following one; any other c the form's JaarCode(c) when the form is a THlvBasisForm, else
// the code stays. The scan goes on at the next position, so a replacement that holds "###" is scanned again.
std::string VervangJaarCodes(const std::string& tekst, QWidget* form);
// VervangJaarCodes over the fixed texts of the container's controls (labels, grid headings, radio items),
// into pages, notebooks and panels; the form is the nearest form around the container.
void VervangJaarCodesInControls(QWidget* container);

// The overwrite mode of every column grid (and card box) in the container.
void ZetOverwriteMode(QWidget* container, bool waarde);
// The read-only lock of every column grid, card box, radio group, check box and combo box in the container.
void ZetAlleenLezenControls(QWidget* container, bool waarde);

void ZetControlsVisible(bool waarde, const std::vector<QWidget*>& controls);
// Visible of every control among the owner's components (recursively, deepest first) whose Tag lies in
// 0..255 and is in the set.
void ZetVisibleOpTag(bool waarde, const std::bitset<256>& tags, QObject* eigenaar);
// A column grid gets Actief, any other control and an action Enabled; any other object raises EHlvFouten
// "<class> is niet gedefinieerd in ZetControlsEnabled" (the objects before it keep their new state).
void ZetControlsEnabled(bool waarde, const std::vector<QObject*>& objecten);
// Whether the control can take the focus (a column grid by its own test); on true it is handed back.
bool KanFocusKrijgen(QWidget* control, QWidget*& uit);

// The Tag of a component (0 when none was given).
int Tag(const QObject* component);
void ZetTag(QObject* component, int tag);

// HuidigeVarList := StandaardVarList.
void HerstelVarList();

// Start and end of the framework's program-wide state; the start runs once at program start (a second call
// changes nothing), the end releases it.
void StartFormsEenheid();
void EindeFormsEenheid();

} // namespace halvorin

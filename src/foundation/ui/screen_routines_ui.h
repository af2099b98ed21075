#pragma once

// Screen and widget routines shared by the forms: the form that receives update requests, the counted
// window-update lock, screen measures, control search and text measuring.

#include "foundation/screen_routines.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QEvent;
class QMetaObject;
class QObject;
class QPainter;

namespace halvorin {

// The form that receives update requests.
extern QPointer<QWidget> HuidigForm;
// The program's main window once it exists (set by the main window): owner of the small dialogs, source of
// the font of the choice dialog.
extern QPointer<QWidget> ApplicatieHoofdForm;

// Sets SchermKlasse from the primary screen; the screen layer calls it at start-up.
void InitSchermKlasse();

// When HerberekenAan is set, sends the update request WM_UPDATEVERZOEK to HuidigForm (wParam 0, the item
// number in the high 16 bits of lParam).
void VraagHerberekening(int itemNummer);

// The counted window-update lock: one window at a time. A second lock of the locked window counts up, a lock
// of another window is ignored; an unlock of another window is ignored, the last unlock repaints.
void LockVensterUpdate(QWidget* form);
void UnlockVensterUpdate(QWidget* form);
// The nesting count of the lock (0 = not locked).
int VensterUpdateTeller();

// Width "x" height of the primary screen, for example 1920x1080.
std::string SchermResolutieTekst();
bool HeeftMeerDan256Kleuren();
int GeschaaldeFontGrootte();
int SchaalNaarPPI(int waarde);
// The logical pixels per inch of the screen the widget is on (of the primary screen before it is shown).
int PixelsPerInchVan(const QWidget* widget);
int SchermSchaal();

// Name + the lowest number from 1 upward for which the owner has no child of that name.
std::string UniekeComponentNaam(const std::string& naam, const QObject* eigenaar);

// Depth first over the parent's widgets in their order: the first of the class (or a descendant) wins; a
// container is searched before its next sibling.
QWidget* ZoekControlVanKlasse(const QWidget* ouder, const QMetaObject& klasse);

// The sums of the control's and its parents' positions up to, not including, the first window.
void PositieOpForm(const QWidget* control, int& links, int& boven);

// The widest line in pixels in the font (an italic font measures each line with one extra space).
int MaxTekstPixels(const std::vector<std::string>& regels, const QFont& font);
// Height difference = line height x (lines of b - lines of a); width difference = MaxTekstPixels(b) -
// MaxTekstPixels(a).
void TekstVerschil(int& hoogteVerschil, int& breedteVerschil, const std::vector<std::string>& a,
                   const std::vector<std::string>& b, const QFont& font, int regelHoogte);

// A two-point line.
void TekenLijn(QPainter& canvas, QPoint van, QPoint naar);

// Whether the event is a mouse button's release over the widget that gets it: the end of a click on it. A release
// after the pointer left the widget while the button was held (or one the program hands a widget to end a press)
// lies outside it and clicks nothing.
bool IsKlikLoslaten(const QObject* widget, const QEvent* gebeurtenis);

// A system text as a QString and back.
QString NaarQString(const std::string& tekst);
std::string VanQString(const QString& tekst);

} // namespace halvorin

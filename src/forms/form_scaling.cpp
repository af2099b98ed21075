#include "forms/form_scaling.h"

#include "forms/background_panel.h"
#include "forms/hlv_form.h"
#include "forms/hlv_grid.h"
#include "forms/house_small_controls.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/page_scroller.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/window_placement.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QGroupBox>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace halvorin {

namespace {

// What the last scaling of a control started from and gave: its geometry (a control at a fixed place) or its
// minimum and maximum size (a control in a layout), and the character size it started from.
struct TSchaalSleutels {
    const char* Grootte;
    const char* Van;
    const char* Naar;
};
// Place and size are kept apart: a page that moves a control itself leaves its size to the scaling.
constexpr TSchaalSleutels kPlek{"halvorinPlekGrootte", "halvorinPlekVan", "halvorinPlekNaar"};
constexpr TSchaalSleutels kMaat{"halvorinMaatGrootte", "halvorinMaatVan", "halvorinMaatNaar"};
constexpr TSchaalSleutels kGrenzen{"halvorinGrenzenGrootte", "halvorinGrenzenVan", "halvorinGrenzenNaar"};

int Schaal(int waarde, int m, int d)
{
    return MulDiv(waarde, m, d);
}

// Left and top scale; so do the right and bottom edges, so that controls that touch stay touching.
QRect Geschaald(const QRect& r, int m, int d)
{
    const int x = Schaal(r.x(), m, d);
    const int y = Schaal(r.y(), m, d);
    return {x, y, Schaal(r.x() + r.width(), m, d) - x, Schaal(r.y() + r.height(), m, d) - y};
}

// An explicit size scales; no limit (0, or the largest size) stays none.
int GeschaaldeGrens(int waarde, int m, int d)
{
    if (waarde <= 0 || waarde >= QWIDGETSIZE_MAX)
        return waarde;
    return std::min(Schaal(waarde, m, d), QWIDGETSIZE_MAX);
}

// Back to the value the last scaling started from when the control is asked to go back to that character size
// and still holds what that scaling gave; otherwise the current value scaled.
template <typename T, typename F>
T NieuweWaarde(QWidget* w, const TSchaalSleutels& sleutels, const T& nu, int m, int d, F schaal)
{
    const QVariant van = w->property(sleutels.Van);
    if (w->property(sleutels.Grootte).toInt() == m && van.isValid() && w->property(sleutels.Naar).value<T>() == nu)
        return van.value<T>();
    const T nieuw = schaal(nu);
    w->setProperty(sleutels.Grootte, d);
    w->setProperty(sleutels.Van, QVariant::fromValue(nu));
    w->setProperty(sleutels.Naar, QVariant::fromValue(nieuw));
    return nieuw;
}

bool InIndeling(const QLayout* indeling, const QWidget* w)
{
    if (!indeling)
        return false;
    for (int i = 0; i < indeling->count(); ++i) {
        QLayoutItem* item = indeling->itemAt(i);
        if (item->widget() == w || InIndeling(item->layout(), w))
            return true;
    }
    return false;
}

// The controls that some other code places: a page form (its main window), the page scroller's viewport,
// content and bars, the frame that a grid lays beside itself, what follows the page's edges, and a window's
// menu bar (its layout places it).
bool EldersGeplaatst(const QWidget* w)
{
    if (dynamic_cast<const THlvSubForm*>(w) || dynamic_cast<const TGridBorder*>(w) || w->property(kVolgtPagina).toBool())
        return true;
    if (QLayout* indeling = w->parentWidget()->layout(); indeling && indeling->menuBar() == w)
        return true;
    const QString naam = w->objectName();
    return naam == QLatin1String("PaginaZicht") || naam == QLatin1String("PaginaInhoud")
           || naam == QLatin1String("PaginaSchuifHorizontaal") || naam == QLatin1String("PaginaSchuifVerticaal");
}

// The widgets whose children stand where the form placed them (or where their layout places them); other
// controls keep their insides to themselves.
bool IsHouder(QWidget* w)
{
    if (w->layout() || dynamic_cast<THlvForm*>(w) || dynamic_cast<TPage*>(w) || dynamic_cast<THlvPanel*>(w)
        || dynamic_cast<THlvVlak*>(w) || qobject_cast<QStackedWidget*>(w) || qobject_cast<QSplitter*>(w)
        || qobject_cast<QGroupBox*>(w))
        return true;
    const char* klasse = w->metaObject()->className();
    return qstrcmp(klasse, "QWidget") == 0 || qstrcmp(klasse, "QFrame") == 0;
}

void SchaalControl(QWidget* w, int m, int d)
{
    QWidget* ouder = w->parentWidget();
    const bool geplaatst = InIndeling(ouder->layout(), w) || qobject_cast<QSplitter*>(ouder);
    if (geplaatst) {
        // The layout places the control; a fixed or least size of its own grows with the characters.
        const QRect grenzen(QPoint(w->minimumWidth(), w->minimumHeight()),
                            QPoint(w->maximumWidth(), w->maximumHeight()));
        const QRect nieuw = NieuweWaarde(w, kGrenzen, grenzen, m, d, [m, d](const QRect& g) {
            return QRect(QPoint(GeschaaldeGrens(g.left(), m, d), GeschaaldeGrens(g.top(), m, d)),
                         QPoint(GeschaaldeGrens(g.right(), m, d), GeschaaldeGrens(g.bottom(), m, d)));
        });
        if (nieuw != grenzen) {
            w->setMinimumSize(nieuw.left(), nieuw.top());
            w->setMaximumSize(nieuw.right(), nieuw.bottom());
        }
    } else if (!EldersGeplaatst(w)) {
        const QRect geschaald = Geschaald(w->geometry(), m, d);
        const QPoint plek = NieuweWaarde(w, kPlek, w->pos(), m, d, [&](const QPoint&) { return geschaald.topLeft(); });
        const QSize maat = NieuweWaarde(w, kMaat, w->size(), m, d, [&](const QSize&) { return geschaald.size(); });
        if (QRect(plek, maat) != w->geometry())
            w->setGeometry(QRect(plek, maat));
    }
    if (!IsHouder(w))
        return;
    for (QObject* kind : w->children())
        if (auto* k = qobject_cast<QWidget*>(kind); k && !k->isWindow())
            SchaalControl(k, m, d);
}

} // namespace

void SchaalControls(QWidget* form, int m, int d)
{
    if (!form || m == d || m <= 0 || d <= 0)
        return;
    for (QObject* kind : form->children())
        if (auto* w = qobject_cast<QWidget*>(kind); w && !w->isWindow())
            SchaalControl(w, m, d);
    // A grid takes rows as high as the new characters ask (and sizes itself for them) wherever it stands. A
    // grid's change may rebuild others (a page that lays itself out again): only those still there. The grid
    // class has no meta-object of its own, so a cast by Qt's type information would take any scroll area.
    std::vector<QPointer<THlvCustomGrid>> grids;
    for (QAbstractScrollArea* vlak : form->findChildren<QAbstractScrollArea*>())
        if (auto* grid = dynamic_cast<THlvCustomGrid*>(vlak))
            grids.emplace_back(grid);
    for (const QPointer<THlvCustomGrid>& grid : grids)
        if (grid && grid->window() == form->window())
            grid->ChangeScale(m, d);
}

int OpGrootte(int pixels)
{
    const int grootte = HoofdForm ? HoofdForm->FontGrootte() : 9;
    return grootte > 9 ? MulDiv(pixels, grootte, 9) : pixels;
}

namespace {

// What a dialog was drawn with at 9 points, kept on it at its first scaling, and the sizes of its last: the
// size asked for and the size it grew by (no more than its screen has room for).
constexpr const char* kDialoogGevraagd = "hlvDialoogGevraagd";
constexpr const char* kDialoogGrootte = "hlvDialoogGrootte";
constexpr const char* kDialoogOntwerp = "hlvDialoogOntwerp";
constexpr const char* kDialoogMinimum = "hlvDialoogMinimum";
constexpr const char* kDialoogMaximum = "hlvDialoogMaximum";
// The point size of a font at 9 points: the dialog's, and that of a control with a font of its own.
constexpr const char* kFontOntwerp = "hlvFontOntwerp";

// The font's point size at 9 points, kept at the first scaling; a control that took a font of its own since
// (the theme gives most controls one) has it at the size the dialog stood at.
qreal OntwerpPunten(QWidget* w, int van)
{
    const QVariant bewaard = w->property(kFontOntwerp);
    if (bewaard.isValid())
        return bewaard.toReal();
    const qreal punten = w->font().pointSizeF() * 9.0 / van;
    w->setProperty(kFontOntwerp, punten);
    return punten;
}

void ZetPunten(QWidget* w, qreal punten)
{
    QFont f = w->font();
    f.setPointSizeF(punten);
    w->setFont(f);
}

} // namespace

void SchaalDialoog(QWidget* dialoog, int grootte)
{
    if (grootte <= 0)
        return;
    const QVariant vorige = dialoog->property(kDialoogGrootte);
    const int van = vorige.isValid() ? vorige.toInt() : 9;
    if (!vorige.isValid()) {
        dialoog->setProperty(kDialoogOntwerp, dialoog->size());
        dialoog->setProperty(kDialoogMinimum, dialoog->minimumSize());
        dialoog->setProperty(kDialoogMaximum, dialoog->maximumSize());
    }
    dialoog->setProperty(kDialoogGevraagd, grootte);
    const QSize ontwerp = dialoog->property(kDialoogOntwerp).toSize();
    // A dialog grows no larger than its screen's room with its frame (title bar and borders, as far as known):
    // one drawn too large for the user's character size grows as far as it still fits, else its bottom edge with
    // its buttons would lie past the screen's, or be cut off when the dialog is fitted onto the screen.
    if (const QScreen* scherm = dialoog->screen(); scherm && grootte > 9) {
        const QMargins rand = VensterRand(*dialoog);
        const QSize ruimte = scherm->availableGeometry().size().shrunkBy(rand);
        while (grootte > 9
               && (Schaal(ontwerp.width(), grootte, 9) > ruimte.width()
                   || Schaal(ontwerp.height(), grootte, 9) > ruimte.height()))
            --grootte;
    }
    dialoog->setProperty(kDialoogGrootte, grootte);
    if (grootte == van)
        return;
    // A control that took a font of its own (a bold caption, a calculator's large display) grows with the rest:
    // each from its size at 9 points, so that going back to a size gives the same font as before. Those sizes
    // are all known before any font changes: a control that took only part of a font (its weight) would grow
    // twice, and a grid gives its editor its own new font.
    std::vector<std::pair<QPointer<QWidget>, qreal>> eigen;
    for (QWidget* w : dialoog->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->testAttribute(Qt::WA_SetFont) || w->window() != dialoog
            || w->font().pointSizeF() <= 0)
            continue;
        eigen.emplace_back(w, OntwerpPunten(w, van));
    }
    const qreal punten = OntwerpPunten(dialoog, van);
    // A dialog that grew before first takes back its drawn places and sizes, the reverse of its growing, so that
    // a control that places itself by its font (a tab set on the bottom edge of its strip) stands as drawn when
    // its font changes.
    if (van > 9)
        SchaalControls(dialoog, 9, van);
    for (const auto& [w, p] : eigen)
        if (w)
            ZetPunten(w, p * grootte / 9.0);
    ZetPunten(dialoog, punten * grootte / 9.0);
    // The whole dialog grows with its characters: the places and sizes of its controls too, as the main
    // window's own do, so that a caption keeps the room it was drawn with and the controls fill the larger
    // dialog. Below 9 points they keep their drawn size, as the main window's controls do.
    if (grootte > 9)
        SchaalControls(dialoog, grootte, 9);
    // A dialog drawn at a fixed size (or with a least or largest size of its own) keeps those limits in
    // proportion: held at its drawn size, it would cut off the controls that grew inside it.
    const int m = std::max(grootte, 9);
    const QSize minimum = dialoog->property(kDialoogMinimum).toSize();
    const QSize maximum = dialoog->property(kDialoogMaximum).toSize();
    dialoog->setMinimumSize(GeschaaldeGrens(minimum.width(), m, 9), GeschaaldeGrens(minimum.height(), m, 9));
    dialoog->setMaximumSize(GeschaaldeGrens(maximum.width(), m, 9), GeschaaldeGrens(maximum.height(), m, 9));
    // Rounded as its controls' places and sizes are, so that a control that reaches its edge stays whole.
    QSize maat(Schaal(ontwerp.width(), grootte, 9), Schaal(ontwerp.height(), grootte, 9));
    // Controls placed at fixed positions keep them: where the smaller dialog would cut them off at its edge, it
    // keeps its designed size in that direction.
    const QRect inhoud = dialoog->childrenRect();
    if (inhoud.right() >= maat.width())
        maat.setWidth(std::max(maat.width(), ontwerp.width()));
    if (inhoud.bottom() >= maat.height())
        maat.setHeight(std::max(maat.height(), ontwerp.height()));
    dialoog->resize(maat);
    // A window already on the screen that grew past the screen's edge is moved back inside it.
    if (dialoog->isWindow() && dialoog->isVisible())
        PlaatsOpScherm(*dialoog, false);
}

bool VolgGrootte(QWidget* dialoog, int grootte)
{
    const QVariant gevraagd = dialoog->property(kDialoogGevraagd);
    if (!gevraagd.isValid() || gevraagd.toInt() == grootte)
        return false;
    SchaalDialoog(dialoog, grootte);
    return true;
}

} // namespace halvorin

/*
 * Helper routines that forms share for text conversion, update requests, repaint locking, screen
 * measures, control search and text measuring. System text is held in code page 1252 and passes
 * through NaarQString before Qt compares or measures it. The measures read the primary screen and
 * hand its size or resolution to the calculating functions of the foundation layer, with a
 * fallback when there is no screen. State between calls lives in the two global form pointers and
 * in one lock slot, which the lock, unlock and count functions share.
 */
#include "foundation/ui/screen_routines_ui.h"

#include "foundation/text_encoding.h"
#include "foundation/ui/window_messages.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace halvorin {

// A QPointer becomes null when its form is destroyed, so VraagHerberekening then drops the request
// instead of sending to a dead window.
QPointer<QWidget> HuidigForm;
QPointer<QWidget> ApplicatieHoofdForm;

namespace {

// Only one window is locked at a time.
struct VensterSlot {
    // Becomes null by itself when the locked window is destroyed, while teller keeps its old
    // count; a count therefore only means something together with a non-null venster.
    QPointer<QWidget> venster;
    int teller = 0;
};

VensterSlot& Slot()
{
    static VensterSlot slot;
    return slot;
}

QScreen* HoofdScherm()
{
    return QGuiApplication::primaryScreen();
}

int PixelsPerInch()
{
    QScreen* scherm = HoofdScherm();
    return scherm ? qRound(scherm->logicalDotsPerInch()) : 96;
}

} // namespace

QString NaarQString(const std::string& tekst)
{
    // fromStdString reads UTF-8, so a 1252 byte such as 0xE9 (é) has to be converted first.
    return QString::fromStdString(Cp1252ToUtf8(tekst));
}

std::string VanQString(const QString& tekst)
{
    return Utf8ToCp1252(tekst.toStdString());
}

void InitSchermKlasse()
{
    if (QScreen* scherm = HoofdScherm()) {
        const QSize grootte = scherm->size();
        SchermKlasse = BepaalSchermKlasse(grootte.width(), grootte.height());
    }
}

void VraagHerberekening(int itemNummer)
{
    if (!HerberekenAan || !HuidigForm)
        return;
    // Shifting as unsigned 32 bits keeps the result free of sign extension: item 3 gives
    // 0x00030000, and only the low 16 bits of the number survive.
    const qintptr lParam = static_cast<qintptr>(static_cast<quint32>(itemNummer) << 16);
    TVensterBericht bericht(WM_UPDATEVERZOEK, 0, lParam);
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QCoreApplication::sendEvent(HuidigForm.data(), &bericht);
}

void LockVensterUpdate(QWidget* form)
{
    if (!form)
        return;
    VensterSlot& slot = Slot();
    // When the locked window has been destroyed this test fails despite the old count, and the new
    // window takes over the slot with count 1.
    if (slot.teller > 0 && slot.venster) {
        if (slot.venster == form)
            ++slot.teller;
        return;
    }
    form->setUpdatesEnabled(false);
    slot.venster = form;
    slot.teller = 1;
}

void UnlockVensterUpdate(QWidget* form)
{
    VensterSlot& slot = Slot();
    if (slot.teller == 0 || !form || slot.venster != form)
        return;
    // After two locks the first unlock only lowers the count to 1; the second enables painting
    // again and frees the slot.
    if (slot.teller == 1) {
        form->setUpdatesEnabled(true);
        slot.teller = 0;
        slot.venster = nullptr;
    } else {
        --slot.teller;
    }
}

int VensterUpdateTeller()
{
    VensterSlot& slot = Slot();
    if (!slot.venster)
        slot.teller = 0; // the locked window was destroyed
    return slot.teller;
}

std::string SchermResolutieTekst()
{
    QScreen* scherm = HoofdScherm();
    if (!scherm)
        return "0x0";
    return std::to_string(scherm->size().width()) + "x" + std::to_string(scherm->size().height());
}

bool HeeftMeerDan256Kleuren()
{
    QScreen* scherm = HoofdScherm();
    // A depth of 8 bits gives exactly 256 colours.
    return scherm && scherm->depth() > 8;
}

int GeschaaldeFontGrootte()
{
    return GeschaaldeFontGrootteVoor(PixelsPerInch());
}

int SchaalNaarPPI(int waarde)
{
    return SchaalNaarPPIVoor(waarde, PixelsPerInch());
}

int PixelsPerInchVan(const QWidget* widget)
{
    QScreen* scherm = widget ? widget->screen() : nullptr;
    return scherm ? qRound(scherm->logicalDotsPerInch()) : PixelsPerInch();
}

int SchermSchaal()
{
    QScreen* scherm = HoofdScherm();
    if (!scherm)
        return 0;
    return SchermSchaalVoor(scherm->size().width(), scherm->size().height());
}

// The number is always appended, and gaps are filled: with children Knop1 and knop3, "Knop" gives
// Knop2. Case is ignored and only direct children count; without an owner the answer is number 1.
std::string UniekeComponentNaam(const std::string& naam, const QObject* eigenaar)
{
    for (int nummer = 1;; ++nummer) {
        const std::string kandidaat = naam + std::to_string(nummer);
        if (!eigenaar)
            return kandidaat;
        const QString qnaam = NaarQString(kandidaat);
        bool bestaat = false;
        for (const QObject* kind : eigenaar->children()) {
            if (kind->objectName().compare(qnaam, Qt::CaseInsensitive) == 0) {
                bestaat = true;
                break;
            }
        }
        if (!bestaat)
            return kandidaat;
    }
}

QWidget* ZoekControlVanKlasse(const QWidget* ouder, const QMetaObject& klasse)
{
    if (!ouder)
        return nullptr;
    for (QObject* kind : ouder->children()) {
        auto* widget = qobject_cast<QWidget*>(kind);
        if (!widget)
            continue;
        // The widget itself is tested before its descendants; the parent passed in by the caller
        // is never a candidate.
        if (widget->metaObject()->inherits(&klasse))
            return widget;
        if (QWidget* gevonden = ZoekControlVanKlasse(widget, klasse))
            return gevonden;
    }
    return nullptr;
}

void PositieOpForm(const QWidget* control, int& links, int& boven)
{
    links = 0;
    boven = 0;
    // Each position is relative to the parent, so a control at x 10 in a panel at x 30 gives 40. A
    // window's own position is relative to the screen and must stay out of the sum.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        links += w->x();
        boven += w->y();
    }
}

int MaxTekstPixels(const std::vector<std::string>& regels, const QFont& font)
{
    const QFontMetrics maat(font);
    int breedste = 0;
    for (const std::string& regel : regels) {
        const QString tekst = NaarQString(font.italic() ? regel + " " : regel);
        breedste = std::max(breedste, maat.horizontalAdvance(tekst));
    }
    return breedste;
}

void TekstVerschil(int& hoogteVerschil, int& breedteVerschil, const std::vector<std::string>& a,
                   const std::vector<std::string>& b, const QFont& font, int regelHoogte)
{
    // Going from 2 to 5 lines of height 16 gives 48; a shorter b gives a negative difference.
    hoogteVerschil = regelHoogte * (static_cast<int>(b.size()) - static_cast<int>(a.size()));
    breedteVerschil = MaxTekstPixels(b, font) - MaxTekstPixels(a, font);
}

void TekenLijn(QPainter& canvas, QPoint van, QPoint naar)
{
    const QPoint punten[2] = {van, naar};
    canvas.drawPolyline(punten, 2);
}

bool IsKlikLoslaten(const QObject* widget, const QEvent* gebeurtenis)
{
    // The type checks must come first, because they make the two static casts below valid.
    if (!widget || !widget->isWidgetType() || !gebeurtenis || gebeurtenis->type() != QEvent::MouseButtonRelease)
        return false;
    const QPoint punt = static_cast<const QMouseEvent*>(gebeurtenis)->position().toPoint();
    return static_cast<const QWidget*>(widget)->rect().contains(punt);
}

} // namespace halvorin

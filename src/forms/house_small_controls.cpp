#include "forms/house_small_controls.h"

#include "forms/colour_gradient.h"
#include "forms/scheme_colours.h"
#include "forms/text_input_guard.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace halvorin {

// ---------------------------------------------------------------------------------------------------------
// THlvListBox

void THlvListBox::focusInEvent(QFocusEvent* e)
{
    MeldControlBetreden(this);
    if (currentRow() < 0 && count() > 0)
        setCurrentRow(0);
    QListWidget::focusInEvent(e);
}

bool THlvListBox::NaarOuder(QKeyEvent* e)
{
    const bool blader = e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    const bool teken = e->text() == QStringLiteral("!") || e->text() == QStringLiteral("\"");
    if (!blader && !teken)
        return false;
    if (QWidget* ouder = parentWidget()) {
        QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                        static_cast<ushort>(e->count()));
        QCoreApplication::sendEvent(ouder, &kopie);
    }
    return true;
}

void THlvListBox::keyPressEvent(QKeyEvent* e)
{
    if (NaarOuder(e))
        return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (OnDblClick)
            OnDblClick();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void THlvListBox::keyReleaseEvent(QKeyEvent* e)
{
    if (NaarOuder(e))
        return;
    QListWidget::keyReleaseEvent(e);
}

void THlvListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (OnDblClick)
        OnDblClick();
}

// ---------------------------------------------------------------------------------------------------------
// THlvMemo

namespace {

std::string NaarSysteemRegels(const QString& tekst)
{
    QString t = tekst;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return VanQString(t);
}

QString NaarQtRegels(const std::string& tekst)
{
    QString t = NaarQString(tekst);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace

THlvMemo::THlvMemo(QWidget* ouder) : QPlainTextEdit(ouder)
{
    // Tab leaves the memo, as in every entry field of the forms.
    setTabChangesFocus(true);
    // The system text holds a line break as CR LF: the memo's length counts both.
    TelRegeleindeDubbel(this);
}

std::string THlvMemo::Tekst() const
{
    return NaarSysteemRegels(toPlainText());
}

void THlvMemo::ZetWaarde(const TTypeRec& waarde, int /*kolom*/, int /*rij*/)
{
    setPlainText(NaarQtRegels(waarde.Tekst));
    laatsteTekst_ = Tekst();
}

bool THlvMemo::HaalWaarde(TTypeRec& waarde, int /*kolom*/, int /*rij*/)
{
    waarde.Soort = valTekst;
    waarde.Tekst = Tekst().substr(0, 255);
    return true;
}

void THlvMemo::focusInEvent(QFocusEvent* e)
{
    TabRichting = 0;
    MeldControlBetreden(this);
    QPlainTextEdit::focusInEvent(e);
}

void THlvMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    // Only a move of the focus inside the window is an exit: not the memo's own context menu, which takes the
    // focus for a moment, nor the window losing its activation.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        Verlaten();
}

void THlvMemo::Verlaten()
{
    const std::string tekst = Tekst();
    if (tekst == laatsteTekst_)
        return;
    ControlVerlaten(ItemNr(), this);
    laatsteTekst_ = tekst;
}

// ---------------------------------------------------------------------------------------------------------
// THlvSpinEdit

THlvSpinEdit::THlvSpinEdit(QWidget* ouder) : QSpinBox(ouder)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& tekst) {
        if (tekst.isEmpty())
            setValue(minimum());
        if (minimum() == maximum())
            setValue(minimum());
    });
}

void THlvSpinEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        TabRichting = 1;
        VolgendeDialoogControl(this, false);
        return;
    case Qt::Key_Up:
        TabRichting = 2;
        VolgendeDialoogControl(this, true);
        return;
    case Qt::Key_Left:
        stepBy(-1);
        break;
    case Qt::Key_Right:
        stepBy(1);
        break;
    default:
        break;
    }
    QSpinBox::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------------------
// THlvStatusBar

THlvStatusBar::THlvStatusBar(QWidget* ouder) : QStatusBar(ouder)
{
    SetColor(clBtnFace);
}

void THlvStatusBar::SetColor(TColor kleur)
{
    kleur_ = kleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, NaarQColor(kleur));
    setPalette(p);
    setAutoFillBackground(true);
}

// ---------------------------------------------------------------------------------------------------------
// THlvPanel

THlvPanel::THlvPanel(QWidget* ouder)
    : QFrame(ouder), colorHigh_(RGBKleur(192, 192, 192)), colorLow_(RGBKleur(128, 128, 128)), kleur_(clBtnFace)
{
}

void THlvPanel::SetGradient(bool waarde)
{
    if (waarde == gradient_)
        return;
    gradient_ = waarde;
    update();
}

void THlvPanel::SetColorHigh(TColor kleur)
{
    if (kleur == colorHigh_)
        return;
    colorHigh_ = kleur;
    kleur_ = MengKleuren(colorHigh_, colorLow_);
    update();
}

void THlvPanel::SetColorLow(TColor kleur)
{
    if (kleur == colorLow_)
        return;
    colorLow_ = kleur;
    kleur_ = MengKleuren(colorHigh_, colorLow_);
    update();
}

namespace {

// A bevel of the given width inside the rectangle, which shrinks by it.
void TekenRand(QPainter& canvas, QRect& kader, TPanelBevel soort, int breedte, const QPalette& p)
{
    if (soort == bvNone)
        return;
    const QColor licht = p.color(QPalette::Light);
    const QColor donker = p.color(QPalette::Dark);
    const QColor boven = soort == bvLowered ? donker : licht;
    const QColor onder = soort == bvLowered ? licht : donker;
    for (int i = 0; i < breedte; ++i) {
        canvas.setPen(boven);
        canvas.drawLine(kader.topLeft(), kader.topRight());
        canvas.drawLine(kader.topLeft(), kader.bottomLeft());
        canvas.setPen(onder);
        canvas.drawLine(kader.bottomLeft(), kader.bottomRight());
        canvas.drawLine(kader.topRight(), kader.bottomRight());
        kader.adjust(1, 1, -1, -1);
    }
}

} // namespace

void THlvPanel::paintEvent(QPaintEvent* /*e*/)
{
    QPainter canvas(this);
    QRect kader = rect();
    const QColor kleur = NaarQColor(kleur_);
    if (!gradient_)
        canvas.fillRect(kader, kleur);
    TekenRand(canvas, kader, BevelOuter, BevelWidth, palette());
    if (BorderWidth > 0) {
        canvas.fillRect(kader, kleur);
        kader.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    }
    TekenRand(canvas, kader, BevelInner, BevelWidth, palette());
    if (gradient_) {
        canvas.save();
        canvas.setClipRect(kader);
        TekenKleurverloop(canvas, kader, colorHigh_, colorLow_);
        canvas.restore();
    }
    if (!caption_.empty()) {
        QString tekst = NaarQString(caption_);
        tekst.replace(QLatin1Char('\t'), QStringLiteral("        "));
        canvas.setPen(palette().color(QPalette::WindowText));
        canvas.drawText(kader, static_cast<int>(uitlijning_ | Qt::TextSingleLine), tekst);
    }
}

// ---------------------------------------------------------------------------------------------------------
// THlvNieuwsLijst

THlvNieuwsLijst::THlvNieuwsLijst(QWidget* ouder) : QTreeWidget(ouder)
{
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(true);
}

int THlvNieuwsLijst::WielStap(int delta)
{
    return static_cast<quint16>(delta) <= 255 ? -1 : 1;
}

void THlvNieuwsLijst::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    // A sideways scroll is no wheel notch.
    if (delta == 0 || count() == 0) {
        e->ignore();
        return;
    }
    const int rij = std::clamp(currentRow() + WielStap(delta), 0, count() - 1);
    setCurrentRow(rij);
    e->accept();
}

} // namespace halvorin

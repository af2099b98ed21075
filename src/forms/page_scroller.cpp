#include "forms/page_scroller.h"
#include "foundation/later_calls.h"

#include <QApplication>
#include <QChildEvent>
#include <QLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

// The room left beside and below the last control of a page.
constexpr int kMarge = 6;
// The top right corner of a page is kept for the page's note and warning buttons and the currency sign: a
// control that reaches into the top band needs that strip beside it.
constexpr int kKnoppenBand = 24;
constexpr int kKnoppenStrook = 72;

} // namespace

TPaginaSchuif::TPaginaSchuif(QWidget* form, QStackedWidget* notebook)
    : QObject(form), form_(form), notebook_(notebook)
{
    // The form's controls, and which of them were hidden on purpose.
    std::vector<std::pair<QWidget*, bool>> controls;
    for (QObject* kind : form->children())
        if (auto* w = qobject_cast<QWidget*>(kind); w && !w->isWindow())
            controls.emplace_back(w, w->isHidden());
    zicht_ = new QWidget(form);
    zicht_->setObjectName(QStringLiteral("PaginaZicht"));
    inhoud_ = new QWidget(zicht_);
    inhoud_->setObjectName(QStringLiteral("PaginaInhoud"));
    // The layout moves first, with the controls it places (a control taken away from under it would leave it).
    if (QLayout* laag = form->layout())
        inhoud_->setLayout(laag);
    for (const auto& [w, verborgen] : controls) {
        if (w->parentWidget() != inhoud_) {
            const QRect plek = w->geometry();
            w->setParent(inhoud_);
            w->setGeometry(plek);
        }
        if (!verborgen)
            w->show();
    }

    horizontaal_ = new QScrollBar(Qt::Horizontal, form);
    horizontaal_->setObjectName(QStringLiteral("PaginaSchuifHorizontaal"));
    verticaal_ = new QScrollBar(Qt::Vertical, form);
    verticaal_->setObjectName(QStringLiteral("PaginaSchuifVerticaal"));
    for (QScrollBar* balk : {horizontaal_, verticaal_}) {
        balk->setFocusPolicy(Qt::NoFocus);
        balk->setSingleStep(20);
        balk->hide();
        connect(balk, &QScrollBar::valueChanged, this, [this] { Verschuif(); });
    }
    form->installEventFilter(this);
    if (notebook)
        connect(notebook, &QStackedWidget::currentChanged, this, [this] { PlanAanpassing(); });
    // A control reached by the keyboard comes into view; a click does not move the page under the mouse.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
        if (nu && QApplication::mouseButtons() == Qt::NoButton && inhoud_->isAncestorOf(nu))
            MaakZichtbaar(nu);
    });
    PasAan();
}

QRect TPaginaSchuif::PaginaRuimte() const
{
    QWidget* pagina = notebook_ ? notebook_->currentWidget() : nullptr;
    if (!pagina || !inhoud_->isAncestorOf(pagina))
        return {};
    const QPoint basis = pagina->mapTo(inhoud_, QPoint(0, 0));
    // A page with a layout places its controls in whatever room it gets: it needs the layout's minimum.
    if (pagina->layout())
        return QRect(basis, pagina->minimumSizeHint().expandedTo(QSize(0, 0)));
    QRect ruimte;
    for (QObject* kind : pagina->children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (!w || w->isWindow() || !w->isVisibleTo(pagina) || w->property(kVolgtPagina).toBool())
            continue;
        ruimte |= w->geometry();
        if (w->y() < kKnoppenBand)
            ruimte |= QRect(w->geometry().topRight(), QSize(kKnoppenStrook, 1));
    }
    return ruimte.translated(basis);
}

QSize TPaginaSchuif::Benodigd() const
{
    QLayout* laag = inhoud_->layout();
    QRect ruimte;
    for (QObject* kind : inhoud_->children()) {
        auto* w = qobject_cast<QWidget*>(kind);
        if (!w || w->isWindow() || !w->isVisibleTo(inhoud_) || w->property(kVolgtPagina).toBool())
            continue;
        if (laag && laag->indexOf(w) >= 0)
            continue;
        ruimte |= w == notebook_ ? PaginaRuimte() : w->geometry();
    }
    QSize maat(0, 0);
    if (ruimte.isValid())
        maat = QSize(ruimte.right() + 1 + kMarge, ruimte.bottom() + 1 + kMarge);
    if (laag)
        maat = maat.expandedTo(inhoud_->minimumSizeHint());
    return maat;
}

void TPaginaSchuif::PasAan()
{
    if (bezig_)
        return;
    bezig_ = true;
    const QSize nodig = Benodigd();
    const QSize ruimte = form_->size();
    const int balkBreedte = verticaal_->sizeHint().width();
    const int balkHoogte = horizontaal_->sizeHint().height();
    bool opzij = nodig.width() > ruimte.width();
    bool omlaag = nodig.height() > ruimte.height();
    // One scroll bar takes room that may call for the other.
    for (int ronde = 0; ronde < 2; ++ronde) {
        opzij = opzij || (omlaag && nodig.width() > ruimte.width() - balkBreedte);
        omlaag = omlaag || (opzij && nodig.height() > ruimte.height() - balkHoogte);
    }
    const QSize zicht(std::max(ruimte.width() - (omlaag ? balkBreedte : 0), 0),
                      std::max(ruimte.height() - (opzij ? balkHoogte : 0), 0));
    const QSize maat = zicht.expandedTo(nodig);
    zicht_->setGeometry(QRect(QPoint(0, 0), zicht));
    horizontaal_->setGeometry(0, zicht.height(), zicht.width(), balkHoogte);
    verticaal_->setGeometry(zicht.width(), 0, balkBreedte, zicht.height());
    horizontaal_->setRange(0, maat.width() - zicht.width());
    horizontaal_->setPageStep(std::max(zicht.width(), 1));
    verticaal_->setRange(0, maat.height() - zicht.height());
    verticaal_->setPageStep(std::max(zicht.height(), 1));
    horizontaal_->setVisible(opzij);
    verticaal_->setVisible(omlaag);
    horizontaal_->raise();
    verticaal_->raise();
    inhoud_->resize(maat);
    // The notebook fills the content, so that what stands at the page's edge stands at the edge in view.
    if (notebook_ && notebook_->parentWidget() == inhoud_ && !inhoud_->layout())
        notebook_->resize(maat.width() - notebook_->x(), maat.height() - notebook_->y());
    Verschuif();
    VolgPagina();
    bezig_ = false;
}

void TPaginaSchuif::NaarBegin()
{
    horizontaal_->setValue(0);
    verticaal_->setValue(0);
}

void TPaginaSchuif::MaakZichtbaar(const QWidget* control)
{
    if (!control || !inhoud_->isAncestorOf(control))
        return;
    const QRect plek(control->mapTo(inhoud_, QPoint(0, 0)), control->size());
    const auto schuif = [](QScrollBar* balk, int begin, int lengte, int zicht) {
        int waarde = balk->value();
        if (begin + lengte > waarde + zicht)
            waarde = begin + lengte - zicht + kMarge;
        if (begin < waarde)
            waarde = begin - kMarge;
        balk->setValue(waarde);
    };
    schuif(horizontaal_, plek.x(), plek.width(), zicht_->width());
    schuif(verticaal_, plek.y(), plek.height(), zicht_->height());
}

void TPaginaSchuif::Verschuif()
{
    inhoud_->move(-horizontaal_->value(), -verticaal_->value());
}

void TPaginaSchuif::VolgPagina()
{
    QWidget* pagina = notebook_ ? notebook_->currentWidget() : nullptr;
    if (pagina == gevolgd_)
        return;
    gevolgd_ = pagina;
    if (!pagina)
        return;
    // A page laid out by a layout keeps the top band free for the page's buttons as well.
    if (QLayout* laag = pagina->layout(); laag && laag->contentsMargins().top() < kKnoppenBand) {
        QMargins marges = laag->contentsMargins();
        marges.setTop(kKnoppenBand);
        laag->setContentsMargins(marges);
    }
    pagina->installEventFilter(this);
    for (QObject* kind : pagina->children())
        if (kind->isWidgetType())
            kind->installEventFilter(this);
}

void TPaginaSchuif::PlanAanpassing()
{
    if (gepland_)
        return;
    gepland_ = true;
    Straks(this, [this] {
        gepland_ = false;
        PasAan();
    });
}

bool TPaginaSchuif::Wiel(QEvent* gebeurtenis)
{
    auto* wiel = static_cast<QWheelEvent*>(gebeurtenis);
    const QPoint delta = wiel->angleDelta();
    const bool opzij = (delta.x() != 0 && delta.y() == 0) || (wiel->modifiers() & Qt::ShiftModifier);
    QScrollBar* balk = opzij ? horizontaal_ : verticaal_;
    if (!balk->isVisible())
        return false;
    const int stap = opzij && delta.x() != 0 ? delta.x() : delta.y();
    balk->setValue(balk->value() - stap * QApplication::wheelScrollLines() * balk->singleStep() / 120);
    wiel->accept();
    return true;
}

bool TPaginaSchuif::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const QEvent::Type type = gebeurtenis->type();
    if (object == form_) {
        if (type == QEvent::Resize)
            PasAan();
        else if (type == QEvent::Show)
            PlanAanpassing();
        else if (type == QEvent::Wheel)
            return Wiel(gebeurtenis);
        return false;
    }
    // The shown page: a control that comes, goes, moves or changes its size changes what the page needs.
    if (!gevolgd_ || (object != gevolgd_ && object->parent() != gevolgd_) || object->property(kVolgtPagina).toBool())
        return false;
    switch (type) {
    case QEvent::ChildAdded:
        if (object == gevolgd_) {
            if (QObject* kind = static_cast<QChildEvent*>(gebeurtenis)->child(); kind && kind->isWidgetType())
                kind->installEventFilter(this);
            PlanAanpassing();
        }
        break;
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
        if (object == gevolgd_)
            PlanAanpassing();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (object != gevolgd_)
            PlanAanpassing();
        break;
    default:
        break;
    }
    return false;
}

} // namespace halvorin

#include "forms/lines_arrows.h"

#include "forms/scheme_colours.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace halvorin {

THlvLijn::THlvLijn(QWidget* ouder) : QWidget(ouder)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(65, LijnHoogte());
}

THlvLijn::~THlvLijn() = default;

void THlvLijn::SetColor(TColor kleur)
{
    if (kleur == kleur_)
        return;
    kleur_ = kleur;
    update();
}

void THlvLijn::SetStyle(TStreepStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    update();
}

void THlvLijn::SetVet(bool waarde)
{
    if (waarde == vet_)
        return;
    vet_ = waarde;
    resize(width(), LijnHoogte());
    update();
}

TKolomGridBand* THlvLijn::KolomGrid() const
{
    // The grid's widget going away unties the line.
    return kolomGridWidget_ ? kolomGrid_ : nullptr;
}

void THlvLijn::SetKolomGrid(TKolomGridBand* grid)
{
    kolomGrid_ = grid;
    kolomGridWidget_ = grid ? grid->GridWidget() : nullptr;
    if (!grid)
        kolomNr_ = -1;
}

void THlvLijn::SetKolomNr(int nr)
{
    kolomNr_ = nr;
}

void THlvLijn::SetAdjust(bool /*waarde*/)
{
    TKolomGridBand* grid = KolomGrid();
    if (!grid)
        return;
    try {
        kolomNr_ = std::clamp(kolomNr_, 0, std::max(grid->KolomCount() - 1, 0));
        QWidget* w = grid->GridWidget();
        const int onder = w->y() + w->height();
        if (y() > onder - 5 && y() < onder + 20)
            move(x(), onder);
        grid->SetSizeGridGoed();
    } catch (...) {
        OntkoppelGrid();
    }
}

void THlvLijn::OntkoppelGrid()
{
    kolomGrid_ = nullptr;
    kolomGridWidget_ = nullptr;
    kolomNr_ = -1;
}

void THlvLijn::PlaatsOnderKolom(const TKolomPlaatsing& plaats)
{
    setGeometry(plaats.Links + plaats.TextMarge, y(), plaats.Breedte - 2 * plaats.TextMarge, height());
}

void THlvLijn::PasThemaToe(const TThema& /*thema*/)
{
    SetColor(KleurTekst);
}

void THlvLijn::paintEvent(QPaintEvent* /*e*/)
{
    QPainter p(this);
    p.setPen(QPen(NaarQColor(kleur_), 1));
    const int n = LijnHoogte();
    const auto Lijn = [&p](int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); };
    // The rule, ending at the right edge (the platform's line leaves out its last point).
    Lijn(n + 5, 3, width() - 1, 3);
    if (vet_)
        Lijn(n + 5, 4, width() - 1, 4);
    switch (style_) {
    case ssPlus:
        Lijn(0, 3, n - 1, 3);
        Lijn(3, 0, 3, n - 1);
        if (vet_) {
            Lijn(0, 4, n - 1, 4);
            Lijn(4, 0, 4, n - 1);
        }
        break;
    case ssMin:
        Lijn(0, 3, n - 1, 3);
        if (vet_)
            Lijn(0, 4, n - 1, 4);
        break;
    case ssMaal:
        Lijn(0, 0, n - 1, n - 1);
        Lijn(0, n - 1, n - 1, 0);
        break;
    case ssDeel:
        Lijn(3, 1, 3, 1);
        Lijn(3, n - 2, 3, n - 2);
        Lijn(0, 3, n - 1, 3);
        if (vet_)
            Lijn(0, 4, n - 1, 4);
        break;
    case ssGeen:
        break;
    }
}

// ---- arrow ----

THlvArrow::THlvArrow(QWidget* ouder) : QWidget(ouder)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(50, 25);
}

void THlvArrow::SetEind(int waarde)
{
    move(waarde - width(), y());
}

void THlvArrow::SetLineColor(TColor kleur)
{
    lineColor_ = kleur;
    update();
}

void THlvArrow::SetLineSize(int waarde)
{
    lineSize_ = waarde > 1 ? waarde : 2;
    SetBestFit(false);
}

void THlvArrow::SetHeadSize(int waarde)
{
    if (waarde <= 0)
        return;
    headSize_ = std::max(waarde, 2 * lineSize_);
    SetBestFit(false);
}

void THlvArrow::SetArrowStyle(TArrowStyle stijl)
{
    arrowStyle_ = stijl;
    SetBestFit(false);
}

void THlvArrow::SetBestFit(bool /*waarde*/)
{
    const int kop = 2 * headSize_;
    int b = std::max(width(), kop);
    int h = std::max(height(), kop);
    if (arrowStyle_ == arLeft || arrowStyle_ == arRight)
        h = kop;
    if (arrowStyle_ == arUp || arrowStyle_ == arDown)
        b = kop;
    resize(b, h);
    update();
}

QRect THlvArrow::KopVierkant() const
{
    const int h = headSize_, W = width(), H = height();
    switch (arrowStyle_) {
    case arLeft: case arUp: case arUpLeft: case arLeftUp: return {0, 0, 2 * h, 2 * h};
    case arRight: case arUpRight: case arRightUp: return {W - 2 * h, 0, 2 * h, 2 * h};
    case arDownLeft: case arDown: case arLeftDown: return {0, H - 2 * h, 2 * h, 2 * h};
    default: return {W - 2 * h, H - 2 * h, 2 * h, 2 * h};
    }
}

std::vector<QPoint> THlvArrow::Schacht() const
{
    const int h = headSize_, W = width(), H = height();
    switch (arrowStyle_) {
    case arDownRight: return {{h, 0}, {h, H - h}, {W - 2 * h, H - h}};
    case arDownLeft: return {{W - h, 0}, {W - h, H - h}, {2 * h, H - h}};
    case arLeft: return {{W, h}, {2 * h, h}};
    case arRight: return {{0, h}, {W - 2 * h, h}};
    case arUp: return {{h, H}, {h, 2 * h}};
    case arDown: return {{h, 0}, {h, H - 2 * h}};
    case arUpRight: return {{h, H}, {h, h}, {W - 2 * h, h}};
    case arUpLeft: return {{W - h, H}, {W - h, h}, {2 * h, h}};
    case arLeftDown: return {{W, h}, {h, h}, {h, H - 2 * h}};
    case arRightDown: return {{0, h}, {W - h, h}, {W - h, H - 2 * h}};
    case arLeftUp: return {{W, H - h}, {h, H - h}, {h, 2 * h}};
    case arRightUp: return {{0, H - h}, {W - h, H - h}, {W - h, 2 * h}};
    }
    return {};
}

void THlvArrow::PasThemaToe(const TThema& /*thema*/)
{
    SetLineColor(KleurTekst);
}

void THlvArrow::paintEvent(QPaintEvent* /*e*/)
{
    QPainter p(this);
    const QColor kleur = NaarQColor(lineColor_);
    if (width() > 0 && height() > 0) {
        QPen pen(kleur, lineSize_);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        const std::vector<QPoint> punten = Schacht();
        p.drawPolyline(punten.data(), static_cast<int>(punten.size()));
    }
    // The head: a filled triangle in the head square shrunk by one pixel on each side.
    const QRect v = KopVierkant();
    const int l = v.left() + 1, t = v.top() + 1, r = v.left() + v.width() - 1, b = v.top() + v.height() - 1;
    const int mx = l + (r - l) / 2, my = t + (b - t) / 2;
    QPolygon kop;
    switch (arrowStyle_) {
    case arDownRight: case arRight: case arUpRight: kop << QPoint(l, t) << QPoint(r, my) << QPoint(l, b); break;
    case arDownLeft: case arLeft: case arUpLeft: kop << QPoint(r, t) << QPoint(l, my) << QPoint(r, b); break;
    case arUp: case arLeftUp: case arRightUp: kop << QPoint(l, b) << QPoint(mx, t) << QPoint(r, b); break;
    default: kop << QPoint(r, t) << QPoint(mx, b) << QPoint(l, t); break;
    }
    p.setPen(QPen(kleur, 1));
    p.setBrush(kleur);
    p.drawPolygon(kop);
}

} // namespace halvorin

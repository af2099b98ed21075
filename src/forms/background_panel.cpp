#include "forms/background_panel.h"

#include "forms/scheme_colours.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace halvorin {

THlvVlak::THlvVlak(QWidget* ouder) : QWidget(ouder)
{
    resize(185, 41);
    lower();
}

void THlvVlak::SetColor(TColor kleur)
{
    if (kleur == kleur_)
        return;
    kleur_ = kleur;
    update();
}

void THlvVlak::PasThemaToe(const TThema& /*thema*/)
{
    if (AutoColor)
        SetColor(KleurAlleenLezen);
}

void THlvVlak::paintEvent(QPaintEvent* /*e*/)
{
    QPainter(this).fillRect(rect(), NaarQColor(kleur_));
}

void THlvVlak::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    lower();
}

void THlvVlak::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    lower();
}

// ---- fill indicator ----

THlvGevuld::THlvGevuld(QWidget* ouder) : QWidget(ouder)
{
    setFixedSize(16, 16);
}

void THlvGevuld::SetGevuld(bool waarde)
{
    gevuld_ = waarde;
    update();
}

void THlvGevuld::SetMode(TGevuldMode mode)
{
    mode_ = mode;
    update();
}

QPixmap THlvGevuld::Beeld(TGevuldMode mode, bool gevuld)
{
    QPixmap beeld(16, 16);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    switch (mode) {
    case gmPaper: {
        // A sheet with a folded corner; filled in, it carries lines of text.
        const QPoint blad[] = {{2, 0}, {10, 0}, {13, 3}, {13, 15}, {2, 15}};
        p.setPen(QColor(64, 64, 64));
        p.setBrush(Qt::white);
        p.drawPolygon(blad, 5);
        p.drawLine(10, 0, 10, 3);
        p.drawLine(10, 3, 13, 3);
        if (gevuld) {
            p.setPen(QColor(0, 0, 160));
            for (int y = 5; y <= 12; y += 2)
                p.drawLine(4, y, y == 5 ? 8 : 11, y);
        }
        break;
    }
    case gmLED: {
        // A lamp: green and lit, or dark grey.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(48, 48, 48));
        p.setBrush(gevuld ? QColor(0, 200, 0) : QColor(96, 96, 96));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(gevuld ? QColor(200, 255, 200) : QColor(150, 150, 150));
        p.drawEllipse(QRectF(5, 5, 3, 3));
        break;
    }
    case gmBall: {
        // A ball: green when filled in, red when not.
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient verloop(QPointF(6, 6), 9);
        const QColor kleur = gevuld ? QColor(0, 170, 0) : QColor(210, 0, 0);
        verloop.setColorAt(0, kleur.lighter(170));
        verloop.setColorAt(1, kleur);
        p.setPen(Qt::NoPen);
        p.setBrush(verloop);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        break;
    }
    }
    return beeld;
}

void THlvGevuld::paintEvent(QPaintEvent* /*e*/)
{
    QPainter(this).drawPixmap(0, 0, Beeld(mode_, gevuld_));
}

void THlvGevuld::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (size() != QSize(16, 16))
        resize(16, 16);
}

void THlvGevuld::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        OnClick();
}

std::string GevuldMarkering(bool gevuld, bool vrij)
{
    return vrij || gevuld ? std::string() : std::string(" ?");
}

} // namespace halvorin

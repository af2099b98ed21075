#include "forms/scheme_style.h"

#include "forms/text_contrast.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>

namespace halvorin {

namespace {

// A control's boundary reads against what it stands on at this contrast.
constexpr double kRandContrast = 3.0;

// How much larger than the 9 points the forms are drawn for a widget's characters are (never smaller than 1).
qreal LetterSchaal(const QWidget* widget)
{
    const qreal punten = widget ? widget->font().pointSizeF() : -1;
    return punten > 9 ? punten / 9 : 1;
}

class TSchemaStijl final : public QProxyStyle {
public:
    // A check box's square and a radio button's circle grow with the characters of their caption: the platform's
    // style keeps them at the size that suits 9 points, tiny beside a caption at the largest character size.
    int pixelMetric(PixelMetric metric, const QStyleOption* optie, const QWidget* widget) const override
    {
        const int maat = QProxyStyle::pixelMetric(metric, optie, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return qRound(maat * LetterSchaal(widget));
        default: return maat;
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* optie, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, optie, painter, widget);
        if (element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox)
            return;
        const QColor venster = optie->palette.color(QPalette::Window);
        const QColor binnen = optie->palette.color(QPalette::Base);
        // The platform's edge is a shade of the window; where the inside already stands out, so does the edge.
        if (KleurContrast(binnen, venster) >= kRandContrast)
            return;
        // A dimmed shade of the text that reads well on the window: the smoothed edge of a thin circle loses some
        // of its colour to the pixels beside it, and still stands out. A text in a colour of its own (an accent)
        // may give no such shade; then that of white or black, whichever stands out more from the window.
        const bool licht = KleurContrast(Qt::white, venster) >= KleurContrast(Qt::black, venster);
        QColor rand;
        const QColor zwartWit(licht ? Qt::white : Qt::black);
        for (const QColor& tekst : {optie->palette.color(QPalette::WindowText), zwartWit}) {
            rand = GedempteTekstKleur(venster.darker(140), tekst, {venster, binnen});
            if (KleurContrast(rand, venster) >= kRandContrast)
                break;
        }
        if (KleurContrast(rand, venster) < kRandContrast)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(rand, 1.5));
        painter->setBrush(Qt::NoBrush);
        const QRect r = optie->rect;
        if (element == PE_IndicatorRadioButton) {
            // The circle as the platform's style lays it.
            const QPointF midden = QPointF(r.center()) + QPointF(1, 1);
            const qreal straal = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
            painter->drawEllipse(midden, straal, straal);
        } else {
            // The square as the platform's style lays it: on the half pixel.
            painter->translate(0.5, 0.5);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

} // namespace

void InstalleerSchemaStijl()
{
    if (!qApp || dynamic_cast<TSchemaStijl*>(QApplication::style()))
        return;
    QApplication::setStyle(new TSchemaStijl);
}

} // namespace halvorin

#include "foundation/ui/value_cell_drawing.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QFontMetrics>
#include <QPainter>

namespace halvorin {

WaardeInCelIndeling BepaalWaardeInCel(const std::string& tekst, const QRect& kader, const QFontMetrics& maat,
                                      int dx, int dy, TvalType soort, TValutaDisp valutaDisp,
                                      const std::string& valutaTeken)
{
    WaardeInCelIndeling indeling;
    // The cell's right edge as the platform counts it: the first pixel outside the cell.
    const int rechts = kader.left() + kader.width();
    if (soort < valJaarInt || soort > valInt64 || tekst.empty()) {
        indeling.tekst = NaarQString(tekst);
        indeling.tekstPositie = QPoint(kader.left() + dx, kader.top() + dy);
        return indeling;
    }

    std::string teken;
    if (valutaDisp == vdNormaal)
        teken = ValutaTeken;
    else if (valutaDisp == vdSpeciaal)
        teken = valutaTeken;
    std::string getal = tekst;
    if (!teken.empty() && getal.compare(0, teken.size(), teken) == 0)
        getal.erase(0, teken.size());
    const QString getoond = NaarQString(getal).trimmed();
    const int x = rechts - maat.horizontalAdvance(getoond) - dx;
    indeling.tekst = getoond;
    indeling.tekstPositie = QPoint(x, kader.top() + dy);

    if (!teken.empty()) {
        const QString t = NaarQString(teken);
        const int tekenEinde = kader.left() + dx + maat.horizontalAdvance(t);
        if (tekenEinde <= x) {
            indeling.metTeken = true;
            indeling.teken = t;
            indeling.tekenPositie = QPoint(kader.left() + dx, kader.top() + dy);
            indeling.tekenKader = QRect(QPoint(kader.left(), kader.top()), QPoint(tekenEinde - 1, kader.bottom()));
        }
    }
    return indeling;
}

void TekenWaardeInCel(const std::string& tekst, const QRect& kader, QPainter& canvas, int dx, int dy,
                      TvalType soort, TValutaDisp valutaDisp, const std::string& valutaTeken)
{
    const QFontMetrics maat = canvas.fontMetrics();
    const WaardeInCelIndeling indeling =
        BepaalWaardeInCel(tekst, kader, maat, dx, dy, soort, valutaDisp, valutaTeken);
    canvas.drawText(indeling.tekstPositie + QPoint(0, maat.ascent()), indeling.tekst);
    if (indeling.metTeken) {
        canvas.save();
        canvas.setClipRect(indeling.tekenKader);
        canvas.drawText(indeling.tekenPositie + QPoint(0, maat.ascent()), indeling.teken);
        canvas.restore();
    }
}

} // namespace halvorin

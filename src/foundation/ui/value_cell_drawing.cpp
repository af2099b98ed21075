#include "foundation/ui/value_cell_drawing.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>

#include <memory>
#include <vector>

namespace halvorin {

namespace {

// The layout of a cell text, with the width of a text given by breedte.
template <typename Breedte>
WaardeInCelIndeling Indeling(const std::string& tekst, const QRect& kader, int dx, int dy, TvalType soort,
                             TValutaDisp valutaDisp, const std::string& valutaTeken, Breedte breedte)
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
    const int x = rechts - breedte(getoond) - dx;
    indeling.tekst = getoond;
    indeling.tekstPositie = QPoint(x, kader.top() + dy);

    if (!teken.empty()) {
        const QString t = NaarQString(teken);
        const int tekenEinde = kader.left() + dx + breedte(t);
        if (tekenEinde <= x) {
            indeling.metTeken = true;
            indeling.teken = t;
            indeling.tekenPositie = QPoint(kader.left() + dx, kader.top() + dy);
            indeling.tekenKader = QRect(QPoint(kader.left(), kader.top()), QPoint(tekenEinde - 1, kader.bottom()));
        }
    }
    return indeling;
}

// Grids paint the same cell texts again and again: each text's width and shaped glyphs are kept for the
// painter's font and resolution, so a repaint neither measures nor shapes a text it drew before. The
// cache of a font and resolution starts afresh when it has grown large.
class TekstCache {
public:
    static TekstCache& Voor(const QPainter& canvas)
    {
        // A grid paints in a few fonts (bold headings, a read-only column): one cache each, the last used first.
        thread_local std::vector<std::unique_ptr<TekstCache>> caches;
        const QPaintDevice* apparaat = canvas.device();
        const int dpiX = apparaat ? apparaat->logicalDpiX() : 0, dpiY = apparaat ? apparaat->logicalDpiY() : 0;
        const QFont& font = canvas.font();
        for (std::size_t i = 0; i < caches.size(); ++i) {
            TekstCache& c = *caches[i];
            if (c.dpiX_ == dpiX && c.dpiY_ == dpiY && font == c.font_ && font.resolveMask() == c.font_.resolveMask()) {
                if (i > 0)
                    std::swap(caches[0], caches[i]);
                return *caches[0];
            }
        }
        if (caches.size() >= kFonts)
            caches.pop_back();
        auto nieuw = std::make_unique<TekstCache>();
        nieuw->font_ = font;
        nieuw->dpiX_ = dpiX;
        nieuw->dpiY_ = dpiY;
        caches.insert(caches.begin(), std::move(nieuw));
        return *caches[0];
    }

    int Breedte(const QString& tekst, const QFontMetrics& maat)
    {
        if (auto it = breedtes_.constFind(tekst); it != breedtes_.cend())
            return *it;
        if (breedtes_.size() > kMaximum)
            breedtes_.clear();
        const int b = maat.horizontalAdvance(tekst);
        breedtes_.insert(tekst, b);
        return b;
    }

    const QStaticText& Tekst(const QString& tekst)
    {
        auto it = teksten_.find(tekst);
        if (it == teksten_.end()) {
            if (teksten_.size() > kMaximum)
                teksten_.clear();
            QStaticText st(tekst);
            st.setTextFormat(Qt::PlainText);
            st.setPerformanceHint(QStaticText::AggressiveCaching);
            it = teksten_.insert(tekst, st);
        }
        return *it;
    }

private:
    static constexpr std::size_t kFonts = 4;
    static constexpr qsizetype kMaximum = 20000;
    QFont font_;
    int dpiX_ = -1, dpiY_ = -1;
    QHash<QString, int> breedtes_;
    QHash<QString, QStaticText> teksten_;
};

} // namespace

WaardeInCelIndeling BepaalWaardeInCel(const std::string& tekst, const QRect& kader, const QFontMetrics& maat,
                                      int dx, int dy, TvalType soort, TValutaDisp valutaDisp,
                                      const std::string& valutaTeken)
{
    return Indeling(tekst, kader, dx, dy, soort, valutaDisp, valutaTeken,
                    [&maat](const QString& t) { return maat.horizontalAdvance(t); });
}

void TekenWaardeInCel(const std::string& tekst, const QRect& kader, QPainter& canvas, int dx, int dy,
                      TvalType soort, TValutaDisp valutaDisp, const std::string& valutaTeken)
{
    const QFontMetrics maat = canvas.fontMetrics();
    TekstCache& cache = TekstCache::Voor(canvas);
    const WaardeInCelIndeling indeling =
        Indeling(tekst, kader, dx, dy, soort, valutaDisp, valutaTeken,
                 [&](const QString& t) { return cache.Breedte(t, maat); });
    // A kept static text is drawn with its top at the given point, as drawText puts its baseline an ascent lower.
    if (!indeling.tekst.isEmpty())
        canvas.drawStaticText(indeling.tekstPositie, cache.Tekst(indeling.tekst));
    if (indeling.metTeken) {
        canvas.save();
        canvas.setClipRect(indeling.tekenKader);
        canvas.drawText(indeling.tekenPositie + QPoint(0, maat.ascent()), indeling.teken);
        canvas.restore();
    }
}

} // namespace halvorin

#include "forms/multi_line_label.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QPainter>

#include <algorithm>

namespace halvorin {

THlvEtiket::THlvEtiket(QWidget* ouder) : THlvCustomLabel(ouder)
{
    SetAutoSize(true);
}

void THlvEtiket::SetLines(const std::vector<std::string>& regels)
{
    lines_ = regels;
    Vernieuw();
}

void THlvEtiket::SetLineSpacing(int waarde)
{
    lineSpacing_ = waarde;
    Vernieuw();
}

int THlvEtiket::RegelAfstand() const
{
    const long double f = static_cast<long double>(font().pointSize()) / 9.0L;
    const long double afstand = f > 1 ? lineSpacing_ * f * 2 : lineSpacing_ * f * 1.4L;
    return static_cast<int>(RoundHalfEven(afstand));
}

int THlvEtiket::RegelHoogte() const
{
    const QFontMetrics maat(font());
    return maat.height() + std::max(0, maat.leading());
}

QSize THlvEtiket::TekstMaat() const
{
    const int n = static_cast<int>(lines_.size());
    const int hoogte = n * RegelHoogte() + (n - 1) * RegelAfstand();
    return {MaxTekstPixels(lines_, font()), std::max(0, hoogte)};
}

void THlvEtiket::AdjustBounds()
{
    // A label being laid out on a form without any text shows its name, so that it can be found.
    if (OntwerpModus() && !std::any_of(lines_.begin(), lines_.end(), [](const std::string& r) {
            return !Trim(r).empty();
        }))
        lines_ = {VanQString(objectName())};
    const QSize maat = TekstMaat();
    int x = this->x();
    if (Alignment() == taRightJustify)
        x += width() - maat.width();
    else if (Alignment() == taCenter)
        x += (width() - maat.width()) / 2;
    setGeometry(x, y(), maat.width(), maat.height());
}

void THlvEtiket::Vernieuw()
{
    setText(QString());
    AdjustBounds();
    update();
}

void THlvEtiket::PasOpmaakToe(TLabelOpmaak opmaak, int grootte, const std::string& naam)
{
    THlvCustomLabel::PasOpmaakToe(opmaak, grootte, naam);
    Vernieuw();
}

void THlvEtiket::VervangTeksten(const std::function<std::string(const std::string&)>& vervang)
{
    for (std::string& regel : lines_)
        regel = vervang(regel);
    Vernieuw();
}

void THlvEtiket::paintEvent(QPaintEvent* /*e*/)
{
    QPainter canvas(this);
    if (!Transparent())
        canvas.fillRect(rect(), palette().color(QPalette::Window));
    canvas.setFont(font());
    canvas.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int hoogte = RegelHoogte();
    const int afstand = RegelAfstand();
    Qt::Alignment uitlijning = Qt::AlignLeft;
    if (Alignment() == taRightJustify)
        uitlijning = Qt::AlignRight;
    else if (Alignment() == taCenter)
        uitlijning = Qt::AlignHCenter;
    int boven = 0;
    for (const std::string& regel : lines_) {
        const QRect kader(0, boven, width(), hoogte);
        canvas.drawText(kader, static_cast<int>(uitlijning | Qt::AlignTop | Qt::TextSingleLine),
                        NaarQString(regel));
        boven = kader.top() + kader.height() + afstand;
    }
}

} // namespace halvorin

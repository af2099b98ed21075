#include "forms/picture_buttons.h"

#include "forms/house_fonts.h"
#include "forms/scheme_colours.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace halvorin {

namespace {

// The platform's system colours the rounded button starts with.
constexpr TColor clWindowSys = 0xFF000005u;
constexpr TColor clHighlightTextSys = 0xFF00000Eu;
constexpr TColor clGrayTextSys = 0xFF000011u;
constexpr TColor clBtnTextSys = 0xFF000012u;

} // namespace

TCustomGraphBtn::TCustomGraphBtn(QWidget* ouder) : QWidget(ouder)
{
    resize(25, 25);
    setMouseTracking(true);
}

void TCustomGraphBtn::ZetOrientatie(int waarde)
{
    orientatie_ = waarde;
    orientatieVast_ = true;
}

void TCustomGraphBtn::ZetPlaatje(const QPixmap& plaatje)
{
    strip_ = plaatje;
    if (!orientatieVast_)
        orientatie_ = strip_.width() > strip_.height() ? 1 : 0;
    if (orientatie_ == 0)
        resize(strip_.width(), strip_.height() / 5);
    else
        resize(strip_.width() / 5, strip_.height());
    update();
}

void TCustomGraphBtn::SetGroupIndex(int waarde)
{
    if (waarde == groupIndex_)
        return;
    groupIndex_ = waarde;
    MeldGroep();
}

void TCustomGraphBtn::SetAllowAllUp(bool waarde)
{
    if (waarde == allowAllUp_)
        return;
    allowAllUp_ = waarde;
    MeldGroep();
}

void TCustomGraphBtn::SetDown(bool waarde)
{
    if (groupIndex_ == 0)
        waarde = false;
    if (waarde == down_ || (down_ && !allowAllUp_))
        return;
    if (!isEnabled())
        setEnabled(true);
    down_ = waarde;
    staat_ = waarde ? stOmlaag : stNormaal;
    if (waarde)
        MeldGroep();
    update();
}

void TCustomGraphBtn::MeldGroep()
{
    if (groupIndex_ == 0 || !parentWidget())
        return;
    for (QObject* kind : parentWidget()->children())
        if (auto* knop = dynamic_cast<TCustomGraphBtn*>(kind); knop && knop != this)
            knop->GroepGemeld(*this);
}

void TCustomGraphBtn::GroepGemeld(const TCustomGraphBtn& afzender)
{
    if (afzender.groupIndex_ != groupIndex_)
        return;
    if (afzender.down_ && down_) {
        down_ = false;
        staat_ = stNormaal;
        update();
    }
    allowAllUp_ = afzender.allowAllUp_;
}

void TCustomGraphBtn::ZetStaat(TStaat staat)
{
    if (staat == staat_)
        return;
    staat_ = staat;
    update();
}

void TCustomGraphBtn::Click()
{
    if (OnClick)
        OnClick();
}

void TCustomGraphBtn::paintEvent(QPaintEvent* /*e*/)
{
    if (!isEnabled()) {
        staat_ = stUitgeschakeld;
        tracking_ = false;
    } else if (staat_ == stUitgeschakeld) {
        staat_ = stNormaal;
    }
    if (strip_.isNull())
        return;
    QPainter p(this);
    const int k = staat_;
    QRect bron;
    if (orientatie_ == 1) {
        const int b = strip_.width() / 5;
        bron = QRect(k * b, 0, b, strip_.height());
    } else {
        const int h = strip_.height() / 5;
        bron = QRect(0, k * h, strip_.width(), h);
    }
    QPoint doel(0, 0);
    if (bron.width() != width())
        doel = QPoint((width() - bron.width()) / 2, (height() - bron.height()) / 2);
    p.drawPixmap(doel, strip_, bron);
}

void TCustomGraphBtn::enterEvent(QEnterEvent* e)
{
    if (MagOplichten() && highlight_ && isVisible())
        ZetStaat(stMuis);
    QWidget::enterEvent(e);
}

void TCustomGraphBtn::leaveEvent(QEvent* e)
{
    if (MagOplichten() && isVisible())
        ZetStaat(stNormaal);
    QWidget::leaveEvent(e);
}

void TCustomGraphBtn::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    if (!down_)
        ZetStaat(stIngedrukt);
    tracking_ = true;
}

void TCustomGraphBtn::mouseMoveEvent(QMouseEvent* /*e*/)
{
    if (tracking_)
        return;
    ZetStaat(down_ ? stOmlaag : highlight_ ? stMuis : stNormaal);
}

void TCustomGraphBtn::mouseReleaseEvent(QMouseEvent* e)
{
    if (!tracking_)
        return;
    tracking_ = false;
    // A latched button stays as it is; the press only ends.
    if (staat_ == stOmlaag)
        return;
    const QPoint punt = e->position().toPoint();
    const bool binnen = punt.x() >= 0 && punt.x() < width() && punt.y() >= 0 && punt.y() <= height();
    staat_ = binnen && highlight_ ? stMuis : stNormaal;
    if (groupIndex_ == 0) {
        update();
    } else if (binnen) {
        SetDown(!down_);
    } else {
        if (down_)
            staat_ = stOmlaag;
        update();
    }
    if (binnen)
        Click();
}

// ---- the rounded text button ----

TCustomSpecBtn::TCustomSpecBtn(QWidget* ouder)
    : TCustomGraphBtn(ouder), buttonColor_(clBtnFace), buttonDownColor_(clWindowSys),
      moveOverTextColor_(clHighlightTextSys), textColor_(clBtnTextSys), grayTextColor_(clGrayTextSys),
      kleur_(clBtnFace)
{
    Herbouw();
}

void TCustomSpecBtn::Herbouw()
{
    if (bouwt_)
        return;
    bouwt_ = true;
    gebouwd_ = size();
    ZetPlaatje(BouwPlaatje(Plaatje()));
    bouwt_ = false;
}

#define HALVORIN_SPEC_SETTER(Naam, veld, Type)                                                                  \
    void TCustomSpecBtn::Naam(Type waarde)                                                                     \
    {                                                                                                          \
        if (waarde == veld)                                                                                    \
            return;                                                                                            \
        veld = waarde;                                                                                         \
        Herbouw();                                                                                             \
    }
HALVORIN_SPEC_SETTER(SetCaption, caption_, const std::string&)
HALVORIN_SPEC_SETTER(SetButtoncolor, buttonColor_, TColor)
HALVORIN_SPEC_SETTER(SetButtonDownColor, buttonDownColor_, TColor)
HALVORIN_SPEC_SETTER(SetMoveOverTextColor, moveOverTextColor_, TColor)
HALVORIN_SPEC_SETTER(SetTextColor, textColor_, TColor)
HALVORIN_SPEC_SETTER(SetGrayTextColor, grayTextColor_, TColor)
HALVORIN_SPEC_SETTER(SetBorderSize, borderSize_, int)
HALVORIN_SPEC_SETTER(SetRoundNess, roundNess_, int)
HALVORIN_SPEC_SETTER(SetTightness, tightness_, int)
HALVORIN_SPEC_SETTER(SetColor, kleur_, TColor)
#undef HALVORIN_SPEC_SETTER

QPixmap TCustomSpecBtn::BouwPlaatje(QPixmap /*plaatje*/)
{
    ZetOrientatie(0);
    const int W = std::max(width(), 1), H = std::max(height(), 1);
    QPixmap strip(W, 5 * H);
    strip.fill(NaarQColor(kleur_));
    QPainter p(&strip);
    p.setFont(font());
    const QFontMetrics maat(font());
    const QString tekst = NaarQString(caption_);
    const int x = (W - maat.horizontalAdvance(tekst)) / 2;
    const int y = (H - maat.height()) / 2;
    const int d = y - tightness_;
    const struct {
        TColor vul, tekst;
    } frames[5] = {{buttonColor_, textColor_},
                   {buttonColor_, grayTextColor_},
                   {buttonDownColor_, moveOverTextColor_},
                   {buttonDownColor_, textColor_},
                   {buttonColor_, moveOverTextColor_}};
    p.setRenderHint(QPainter::Antialiasing, roundNess_ > 0);
    for (int k = 0; k < 5; ++k) {
        const int top = k * H;
        const QColor vul = NaarQColor(frames[k].vul);
        const QColor inkt = NaarQColor(frames[k].tekst);
        p.setBrush(vul);
        if (borderSize_ <= 0) {
            p.setPen(Qt::NoPen);
        } else {
            QPen pen(inkt, borderSize_);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
        }
        // The rectangle from (d, top + d) to (W - d, top + H - d), its right and bottom edge excluded; the pen
        // lies inside it.
        const double half = borderSize_ > 0 ? borderSize_ / 2.0 : 0.0;
        const QRectF vak(d + half, top + d + half, W - 2 * d - 2 * half, H - 2 * d - 2 * half);
        if (roundNess_ > 0)
            p.drawRoundedRect(vak, roundNess_ / 2.0, roundNess_ / 2.0);
        else
            p.drawRect(vak);
        p.setPen(inkt);
        p.drawText(QPoint(x, top + y + maat.ascent()), tekst);
    }
    p.end();
    return strip;
}

void TCustomSpecBtn::resizeEvent(QResizeEvent* e)
{
    TCustomGraphBtn::resizeEvent(e);
    if (size() != gebouwd_)
        Herbouw();
}

void TCustomSpecBtn::changeEvent(QEvent* e)
{
    TCustomGraphBtn::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange)
        Herbouw();
}

void TSpecBtn::PasThemaToe(const TThema& t)
{
    if (!CanChangeColors)
        return;
    SetButtoncolor(clBtnFace);
    SetButtonDownColor(KleurAchtergrond);
    SetMoveOverTextColor(KleurMouseOver);
    SetTextColor(KleurTekst);
    SetGrayTextColor(KleurGrijsTekst);
    if (!ParentFont)
        setFont(ThemaFont(font(), t.FontNaam, font().pointSize()));
    update();
}

} // namespace halvorin

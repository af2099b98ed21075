#include "forms/meaning_colours.h"

#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QPalette>
#include <QRadioButton>
#include <QWidget>

namespace halvorin {

namespace {

QColor Tint(TTekstBetekenis betekenis)
{
    switch (betekenis) {
    case TTekstBetekenis::Waarschuwing: return QColor(0xC0, 0x00, 0x00);
    case TTekstBetekenis::Accent: return QColor(0x00, 0x00, 0x80);
    case TTekstBetekenis::Goed: return QColor(0x00, 0x80, 0x00);
    case TTekstBetekenis::Gewoon: break;
    }
    return NaarQColor(KleurTekst);
}

// The colour a widget's text stands on: a push or tool button's own face, else the window colour behind it.
QColor Achtergrond(const QWidget* w)
{
    const bool knop = qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w)
                      && !qobject_cast<const QRadioButton*>(w);
    return w->palette().color(QPalette::Active, knop ? QPalette::Button : QPalette::Window);
}

// Keeps a widget's text in its meaning's colour: applied at once and again at every palette change of the widget
// (its parent themed, its own background set, a theme pass that gave it the scheme's text colour back).
class TBetekenisWachter final : public QObject {
public:
    explicit TBetekenisWachter(QWidget* widget)
        : QObject(widget), widget_(widget),
          eigen_(widget->palette().color(QPalette::Active, widget->foregroundRole()))
    {
        setObjectName(kNaam);
        widget->installEventFilter(this);
    }

    static TBetekenisWachter* Van(QWidget* widget)
    {
        return widget->findChild<TBetekenisWachter*>(kNaam, Qt::FindDirectChildrenOnly);
    }

    void Zet(TTekstBetekenis betekenis)
    {
        betekenis_ = betekenis;
        PasToe();
    }

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (object == widget_ && gebeurtenis->type() == QEvent::PaletteChange && !bezig_)
            PasToe();
        return false;
    }

private:
    static constexpr const char* kNaam = "hlvTekstBetekenis";

    void PasToe()
    {
        const QColor achter = Achtergrond(widget_);
        const QColor kleur = betekenis_ == TTekstBetekenis::Gewoon ? LeesbareTekstKleur(eigen_, {achter})
                                                                   : BetekenisKleur(betekenis_, achter);
        const QPalette::ColorRole rol = widget_->foregroundRole();
        QPalette p = widget_->palette();
        if (p.color(QPalette::Active, rol) == kleur && p.color(QPalette::Inactive, rol) == kleur)
            return;
        // Only the active and inactive text: a switched-off text keeps the scheme's dimmed colour.
        p.setColor(QPalette::Active, rol, kleur);
        p.setColor(QPalette::Inactive, rol, kleur);
        bezig_ = true;
        widget_->setPalette(p);
        bezig_ = false;
    }

    QWidget* widget_;
    QColor eigen_;
    TTekstBetekenis betekenis_ = TTekstBetekenis::Gewoon;
    bool bezig_ = false;
};

} // namespace

QColor BetekenisKleur(TTekstBetekenis betekenis, const QColor& achtergrond)
{
    return LeesbareTint(Tint(betekenis), achtergrond);
}

void ZetTekstBetekenis(QWidget* widget, TTekstBetekenis betekenis)
{
    if (!widget)
        return;
    TBetekenisWachter* wachter = TBetekenisWachter::Van(widget);
    if (!wachter) {
        if (betekenis == TTekstBetekenis::Gewoon)
            return;
        wachter = new TBetekenisWachter(widget);
    }
    wachter->Zet(betekenis);
}

} // namespace halvorin

/*
 * Gives four kinds of button their house behaviour: choosing a picture, painting explanation
 * marks, steering the focus and keeping a caption empty. For a bitmap button the kind or the
 * caption leads to a glyph kind, that to an index in the image module, and the paint turns the
 * index into an icon. The explanation button has a paint of its own, which reads the filled flags
 * and the amount behind Bedrag and places its marks through the frame methods. The push button
 * writes a direction to TabRichting and then has the focus moved. Loaded belongs after caption and
 * kind are set; if it has not run by the first show event, that event calls it.
 */
#include "forms/house_buttons.h"

#include "forms/form_scaling.h"
#include "forms/house_fonts.h"
#include "forms/house_images.h"
#include "forms/meaning_colours.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QAction>
#include <QActionEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <array>
#include <cmath>
#include <utility>

namespace halvorin {

namespace {

// Image index per glyph kind, in the order of THlvGlyphSoort.
constexpr std::array<int, 31> kGlyphBeelden = {
    -1, // gsNotSet
    34, 7, 34, 29, 19, 45, 7, 10, 0, 34,   // gsOK .. gsAll
    4, 63, 31, 14, 15, 22, 54, 12, 16,      // gsAfdrukken .. gsStoppen
    53, 36, 10, 11, 27, 37, 38, 51, 58, 61, // gsVergrendelen .. gsVorigePag
    -1, // gsAnders
};

bool Bevat(const std::string& tekst, const char* deel)
{
    return tekst.find(deel) != std::string::npos;
}

} // namespace

int GlyphBeeldIndex(THlvGlyphSoort soort)
{
    // The value of the kind is the position in the table, so a kind added to THlvGlyphSoort needs
    // its entry at the same place, or the later kinds get a wrong picture. For example gsCancel
    // has value 2 and gives 7; a value past the table gives -1.
    const auto i = static_cast<std::size_t>(soort);
    return i < kGlyphBeelden.size() ? kGlyphBeelden[i] : -1;
}

THlvGlyphSoort GlyphVoorKnopSoort(TBitBtnKind kind)
{
    switch (kind) {
    case bkOK: return gsOK;
    case bkCancel: return gsCancel;
    case bkHelp: return gsHelp;
    case bkYes: return gsYes;
    case bkNo: return gsNo;
    case bkClose: return gsClose;
    case bkAbort: return gsAbort;
    case bkRetry: return gsRetry;
    case bkIgnore: return gsIgnore;
    case bkAll: return gsAll;
    // bkCustom ends here as well; both callers test for it first, because such a button goes by
    // its own glyph kind.
    default: return gsAnders;
    }
}

THlvGlyphSoort GlyphVoorTekst(const std::string& t)
{
    // These words must match the whole text, since as a part they would also hit other captions:
    // "ja" occurs in "jaar".
    if (t == "ok")
        return gsOK;
    if (t == "ja")
        return gsYes;
    if (t == "nee")
        return gsNo;
    if (t == "help")
        return gsHelp;
    if (t == "openen")
        return gsOpenen;
    // From here on a part of the text decides; "ontkoppel" is tested before "koppel".
    static const std::pair<const char*, THlvGlyphSoort> delen[] = {
        {"annul", gsCancel}, {"sluiten", gsClose}, {"opnieuw", gsRetry}, {"afbreken", gsAbort},
        {"negeren", gsIgnore}, {"allemaal", gsAll}, {"afdruk", gsAfdrukken}, {"wijzig", gsWijzigen},
        {"filter", gsFilteren}, {"instel", gsInstellingen}, {"verwijder", gsVerwijderen},
        {"conver", gsConverteren}, {"stop", gsStoppen}, {"vergrend", gsVergrendelen},
        {"ontgrend", gsOntGrendelen}, {"bereken", gsBerekenen}, {"bestandsbeh", gsBestandsbeheer},
        {"ontkoppel", gsOntkoppelen}, {"koppel", gsKoppelen}, {"nieuw", gsNieuw},
    };
    // The first hit wins, so the order of the list counts: "opnieuw" has to stay before "nieuw",
    // which it contains. "allesafdrukken" passes the earlier entries, hits on "afdruk" and gives
    // gsAfdrukken.
    for (const auto& [deel, soort] : delen)
        if (Bevat(t, deel))
            return soort;
    return gsNotSet;
}

// ---------------------------------------------------------------------------------------------------------
// THlvBitBtn

THlvBitBtn::THlvBitBtn(QWidget* ouder) : QPushButton(ouder)
{
    setIconSize(QSize(16, 16));
}

std::string THlvBitBtn::Caption() const
{
    return VanQString(text());
}

void THlvBitBtn::SetCaption(const std::string& tekst)
{
    setText(NaarQString(tekst));
}

// Records the kind and asks for a repaint; the icon and GlyphBeeld follow only in that paint.
void THlvBitBtn::SetGlyphSoort(THlvGlyphSoort soort)
{
    glyphSoort_ = soort;
    update();
}

void THlvBitBtn::Loaded()
{
    // Set before the choice, so that showEvent does not repeat a set-up that the form already ran.
    geladen_ = true;
    KiesGlyph();
}

void THlvBitBtn::KiesGlyph()
{
    std::string vergeleken = BehoudTekens(LoCaseStr(TrimSpaties(Caption())), "abcdefghijklmnopqrstuvwxyz");
    if (vergeleken == "cancel" || vergeleken == "terug") {
        SetCaption(vergeleken == "cancel" ? "Annuleren" : "Sluiten");
        // The text is taken again from the new caption, so the search below sees the Dutch word:
        // "annuleren" hits "annul" and gives gsCancel, "sluiten" gives gsClose.
        vergeleken = LoCaseStr(TrimSpaties(Caption()));
    }
    // A glyph kind that is already set stands, but the caption has been translated by then.
    if (glyphSoort_ != gsNotSet)
        return;
    if (kind_ != bkCustom)
        SetGlyphSoort(GlyphVoorKnopSoort(kind_));
    else
        SetGlyphSoort(GlyphVoorTekst(vergeleken));
}

void THlvBitBtn::VervangTeksten(const std::function<std::string(const std::string&)>& vervang)
{
    SetCaption(vervang(Caption()));
}

void THlvBitBtn::showEvent(QShowEvent* e)
{
    // A form that did not say it was set up gets the glyph of the caption when the button first shows.
    if (!geladen_)
        Loaded();
    QPushButton::showEvent(e);
}

// Brings the glyph kind in line with the button kind and then loads the picture, one step per
// paint. After SetKind(bkHelp) the first paint sets gsHelp and answers false, and the paint that
// this requests sets the icon.
bool THlvBitBtn::ZetGlyphVoorTekenen()
{
    const THlvGlyphSoort verwacht = kind_ != bkCustom ? GlyphVoorKnopSoort(kind_) : glyphSoort_;
    if (verwacht != glyphSoort_) {
        SetGlyphSoort(verwacht);
        return false;
    }
    if (glyphSoort_ == gsNotSet || glyphSoort_ == gsAnders)
        return true;
    const TdmHlvImages* module = dmHlvImages();
    const int index = GlyphBeeldIndex(glyphSoort_);
    // Without an image module glyphBeeld_ stays as it is, so a later paint tries again. The test
    // for an unchanged index also ends the repainting: setIcon requests a new paint, and setting
    // the same icon in each one would go on without end.
    if (!module || index < 0 || index >= module->imlButtonGlyphs.Count() || index == glyphBeeld_)
        return true;
    setIcon(QIcon(module->imlButtonGlyphs.Beeld(index)));
    glyphBeeld_ = index;
    return true;
}

void THlvBitBtn::paintEvent(QPaintEvent* e)
{
    ZetGlyphVoorTekenen();
    QPushButton::paintEvent(e);
}

// ---------------------------------------------------------------------------------------------------------
// THlvSpecBitBtn

THlvSpecBitBtn::THlvSpecBitBtn(QWidget* ouder) : THlvBitBtn(ouder)
{
    SetCaption("  Spec.");
}

bool THlvSpecBitBtn::HeeftTekst(const std::vector<std::string>& regels)
{
    for (const std::string& regel : regels)
        if (!Trim(regel).empty())
            return true;
    return false;
}

void THlvSpecBitBtn::VernieuwMarkeringen(const std::vector<std::string>& nederlands,
                                         const std::vector<std::string>& engels)
{
    nlIngevuld_ = HeeftTekst(nederlands);
    enIngevuld_ = HeeftTekst(engels);
    update();
}

bool THlvSpecBitBtn::HeeftBedrag() const
{
    // The amount is read through the pointer at every paint, so it must stay alive for as long as
    // Bedrag points to it. The sign does not count: -0.02 is an amount, 0.005 is not.
    return Bedrag && std::fabs(*Bedrag) > 0.01L;
}

namespace {

// The box's caption and its marks were drawn for 9 points: above that they grow with the character size, as
// the button itself does.
QFont MarkeringFont()
{
    QFont f = HuisFont("Arial", OpGrootte(7));
    f.setBold(true);
    return f;
}

} // namespace

// The point from which caption and marks are placed; it moves one pixel along both axes while the
// button is down, which makes the contents seem pressed.
QPoint THlvSpecBitBtn::Oorsprong() const
{
    const QPoint o(OpGrootte(6), OpGrootte(4));
    return isDown() ? o + QPoint(1, 1) : o;
}

// The marks are placed from the right edge, so they keep their distance to it at any width.
// Unscaled at width 90, "NL" starts at 46, the box at 60 and "EN" at 74. The size is measured in
// the font that the paint uses, so the frame fits the text.
QRect THlvSpecBitBtn::NLKader() const
{
    const QFontMetrics maat(MarkeringFont());
    return {width() - OpGrootte(44), Oorsprong().y(), maat.horizontalAdvance(QStringLiteral("NL")), maat.height()};
}

QRect THlvSpecBitBtn::VinkKader() const
{
    const int zijde = OpGrootte(10);
    return {width() - OpGrootte(30), Oorsprong().y(), zijde, zijde};
}

QRect THlvSpecBitBtn::ENKader() const
{
    const QFontMetrics maat(MarkeringFont());
    return {width() - OpGrootte(16), Oorsprong().y(), maat.horizontalAdvance(QStringLiteral("EN")), maat.height()};
}

void THlvSpecBitBtn::paintEvent(QPaintEvent* /*e*/)
{
    QPainter canvas(this);
    QRect kader = rect();
    // The box stands in the scheme's entry colour, and every mark on it reads there: the marks of a language not
    // filled in dimmed, yet readable; the others in their meaning's colour.
    QPalette p = palette();
    p.setColor(QPalette::Button, NaarQColor(KleurInvoer));
    const QColor knopKleur = p.color(QPalette::Button);
    const QColor tekstKleur = LeesbareTekstKleur(NaarQColor(KleurTekst), {knopKleur});
    const QColor schaduw = p.color(QPalette::Dark);
    if (isDown()) {
        canvas.fillRect(kader, knopKleur);
        canvas.setPen(schaduw);
        canvas.drawRect(kader.adjusted(0, 0, -1, -1));
        kader.adjust(1, 1, -1, -1);
    } else {
        QStyleOptionButton optie;
        optie.initFrom(this);
        // Must come after initFrom, which fills in the widget's own palette and would undo the
        // entry colour.
        optie.palette = p;
        optie.rect = kader;
        optie.features = QStyleOptionButton::None;
        style()->drawControl(QStyle::CE_PushButtonBevel, &optie, &canvas, this);
    }
    const QPoint o = Oorsprong();
    const bool bedrag = HeeftBedrag();

    QFont font = HuisFont("Arial", OpGrootte(8));
    canvas.setFont(font);
    const QString opschrift = QStringLiteral("  Spec.");
    QFontMetrics maat(font);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(o, QSize(maat.horizontalAdvance(opschrift), maat.height())).adjusted(-3, -1, 3, 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, this);
    }
    const QPoint tekstPlek(o.x(), o.y() - 2);
    canvas.setPen(isEnabled() ? tekstKleur : GedempteTekstKleur(NaarQColor(KleurGrijsTekst), tekstKleur, {knopKleur}));
    // drawText takes the baseline, so the ascent is added to the top of the text. The two leading
    // spaces leave room for the "!" that is drawn from the same point.
    canvas.drawText(tekstPlek + QPoint(0, maat.ascent()), opschrift);
    const auto leesbaar = [&](const QColor& eigen, TTekstBetekenis betekenis) {
        // Plain red or blue is kept while its contrast with the button colour is at least 4.5;
        // below that the colour of the meaning, fitted to this background, replaces it.
        return KleurContrast(eigen, knopKleur) >= 4.5 ? eigen : BetekenisKleur(betekenis, knopKleur);
    };
    const QColor rood = leesbaar(Qt::red, TTekstBetekenis::Waarschuwing);
    const QColor blauw = leesbaar(Qt::blue, TTekstBetekenis::Accent);
    const QColor gedimd = GedempteTekstKleur(schaduw, tekstKleur, {knopKleur});
    if (mustFill_) {
        QFont vet = font;
        vet.setBold(true);
        canvas.setFont(vet);
        // Red needs both a missing Dutch text and an amount; the English text plays no part.
        canvas.setPen(!nlIngevuld_ && bedrag ? rood : tekstKleur);
        canvas.drawText(tekstPlek + QPoint(0, QFontMetrics(vet).ascent()), QStringLiteral("!"));
    }

    const QFont klein = MarkeringFont();
    canvas.setFont(klein);
    const QFontMetrics kleinMaat(klein);
    const auto schrijf = [&](const QRect& vlak, const QString& tekst, const QColor& kleur) {
        // The area is filled first, so the mark stands on the very colour against which its
        // contrast was reckoned.
        canvas.fillRect(vlak, knopKleur);
        canvas.setPen(kleur);
        canvas.drawText(QPoint(vlak.x(), vlak.y() + kleinMaat.ascent()), tekst);
    };
    // A filled text goes before the duty to fill: blue when there is Dutch text, red when it is
    // missing while required and there is an amount, otherwise dimmed.
    QColor nlKleur = gedimd;
    if (nlIngevuld_)
        nlKleur = blauw;
    else if (mustFill_ && bedrag)
        nlKleur = rood;
    schrijf(NLKader(), QStringLiteral("NL"), nlKleur);

    const QRect doos = VinkKader();
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::white);
    // A one-pixel outline falls one pixel beyond the rectangle's width and height, hence the -1 to
    // stay inside the frame.
    canvas.drawRect(doos.adjusted(0, 0, -1, -1));
    if (nlIngevuld_) {
        // Unscaled, a margin of 3 on each side leaves 4 of the 10 pixels for the cross.
        const int rand = OpGrootte(3);
        const QRect binnen = doos.adjusted(rand, rand, -rand, -rand);
        canvas.setPen(QPen(Qt::black, OpGrootte(2)));
        canvas.drawLine(binnen.topLeft(), binnen.bottomRight());
        canvas.drawLine(binnen.topRight(), binnen.bottomLeft());
    }
    schrijf(ENKader(), QStringLiteral("EN"), enIngevuld_ ? blauw : gedimd);
}

// ---------------------------------------------------------------------------------------------------------
// THlvButton

bool THlvButton::event(QEvent* e)
{
    // The button takes Tab itself, as it takes the arrow keys.
    if (e->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) {
            // Called directly because QWidget's event handling would use Tab for its own focus
            // step before keyPressEvent saw the key.
            keyPressEvent(toets);
            return true;
        }
    }
    return QPushButton::event(e);
}

void THlvButton::focusInEvent(QFocusEvent* e)
{
    // keyPressEvent moves the focus whenever TabRichting is 1 or 2, so a direction left by the
    // previous control has to be cleared on entry.
    TabRichting = 0;
    MeldControlBetreden(this);
    QPushButton::focusInEvent(e);
}

void THlvButton::keyPressEvent(QKeyEvent* e)
{
    const int toets = e->key();
    const bool stap = toets == Qt::Key_Tab || toets == Qt::Key_Backtab || toets == Qt::Key_Left
                      || toets == Qt::Key_Right || toets == Qt::Key_Up || toets == Qt::Key_Down;
    // Qt's own button would move the focus on the arrows as well: these keys are the house button's alone.
    if (!stap)
        QPushButton::keyPressEvent(e);
    if (e->modifiers() & Qt::AltModifier)
        return;
    // 1 is forward and 2 is back. Shift+Tab may arrive as Backtab or as Tab with Shift, and both
    // give 2; with Ctrl held, Tab sets no direction.
    if ((toets == Qt::Key_Tab || toets == Qt::Key_Backtab) && !(e->modifiers() & Qt::ControlModifier))
        TabRichting = (toets == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier)) ? 2 : 1;
    else if (toets == Qt::Key_Left || toets == Qt::Key_Up)
        TabRichting = 2;
    else if (toets == Qt::Key_Right || toets == Qt::Key_Down)
        TabRichting = 1;
    if (TabRichting == 1 || TabRichting == 2) {
        VolgendeDialoogControl(this, TabRichting == 2);
        e->accept();
    }
}

// ---------------------------------------------------------------------------------------------------------
// THlvSpeedButton

void THlvSpeedButton::SetAction(QAction* actie)
{
    // Must be noted before setDefaultAction, which copies the action's text to the button;
    // afterwards an empty caption could no longer be told from a filled one.
    tekstGekoppeld_ = !text().isEmpty();
    setDefaultAction(actie);
    if (!tekstGekoppeld_)
        setText(QString());
}

void THlvSpeedButton::actionEvent(QActionEvent* e)
{
    QToolButton::actionEvent(e);
    // A change in the action makes QToolButton take over its text again, so the caption is cleared
    // after the base class has handled the event.
    if (!tekstGekoppeld_ && !text().isEmpty())
        setText(QString());
}

void THlvSpeedButton::enterEvent(QEnterEvent* e)
{
    QToolButton::enterEvent(e);
    // Calling an empty std::function throws, so a handler that is not set is skipped.
    if (OnMouseEnter)
        OnMouseEnter();
}

void THlvSpeedButton::leaveEvent(QEvent* e)
{
    QToolButton::leaveEvent(e);
    update();
    if (OnMouseLeave)
        OnMouseLeave();
}

} // namespace halvorin

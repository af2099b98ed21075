#include "forms/house_labels.h"

#include "forms/text_contrast.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/value_cell_drawing.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace halvorin {

namespace {

Qt::Alignment NaarQtUitlijning(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

bool IsGetalOpmaak(TLabelOpmaak o)
{
    return o == loGetal || o == loGetalVet || o == loGetalSize || o == loGetalSizeVet || o == loLijn;
}

int OpmaakFontGrootte(TLabelOpmaak o, int s, int g)
{
    switch (o) {
    case loGroteKop: return s <= 10 ? s + 2 : (s <= 16 ? s + 3 : s + 4);
    case loKleineKop: return s <= 10 ? s : (s <= 16 ? s + 1 : s + 2);
    case loKlein: return s <= g ? s : (s < 10 ? s - 1 : s - 2);
    case loKolomKop: return s <= g ? s : s - 1;
    default: return s;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// THlvCustomLabel

THlvCustomLabel::THlvCustomLabel(QWidget* ouder) : QLabel(ouder)
{
    setTextFormat(Qt::PlainText);
    setAlignment(NaarQtUitlijning(alignment_));
    setAutoFillBackground(false);
    ToonKleuren();
}

void THlvCustomLabel::SetEind(int waarde)
{
    if (waarde != Eind())
        move(waarde - width(), y());
}

void THlvCustomLabel::SetAlignment(TAlignment waarde)
{
    alignment_ = waarde;
    setAlignment(NaarQtUitlijning(waarde));
}

void THlvCustomLabel::SetAutoSize(bool waarde)
{
    autoSize_ = waarde;
    AdjustBounds();
}

void THlvCustomLabel::SetCaption(const std::string& tekst)
{
    if (tekst == caption_)
        return;
    caption_ = tekst;
    setText(NaarQString(tekst));
    AdjustBounds();
}

void THlvCustomLabel::SetFont(const QFont& font)
{
    setFont(font);
    AdjustBounds();
}

QSize THlvCustomLabel::TekstMaat() const
{
    const QFontMetrics maat(font());
    return {maat.horizontalAdvance(text()), maat.height()};
}

void THlvCustomLabel::AdjustBounds()
{
    if (!autoSize_)
        return;
    const QSize maat = TekstMaat();
    int x = this->x();
    if (alignment_ == taRightJustify)
        x += width() - maat.width();
    setGeometry(x, y(), maat.width(), maat.height());
}

void THlvCustomLabel::SetCanChangeColors(bool waarde)
{
    canChangeColors_ = waarde;
    if (!waarde && labelOpmaak_ != loCustom)
        labelOpmaak_ = loGeen;
}

void THlvCustomLabel::SetLabelOpmaak(TLabelOpmaak waarde)
{
    if (waarde == labelOpmaak_ && !ontwerpModus_)
        return;
    if (ontwerpModus_ && waarde != loCustom) {
        SetParentColor(waarde != loAlarm);
        if (waarde == loHtml) {
            hotTrack_ = true;
            setCursor(Qt::PointingHandCursor);
        } else {
            hotTrack_ = false;
            unsetCursor();
        }
        const bool rechts = waarde == loGetal || waarde == loGetalVet || waarde == loLijn || waarde == loKolomKop;
        SetAlignment(rechts ? taRightJustify : taLeftJustify);
        if (waarde == loLijn)
            SetCaption("___________ ");
        const bool vast = (waarde >= loGetal && waarde <= loGetalSizeVet) || waarde == loLijn;
        PasOpmaakToe(waarde, 9, vast ? "Courier New" : "Arial");
    } else {
        PasOpmaakToe(waarde, basisFontGrootte_, FontNaam(font()));
    }
    labelOpmaak_ = (canChangeColors_ || waarde == loCustom) ? waarde : loGeen;
}

int THlvCustomLabel::Anker() const
{
    switch (alignment_) {
    case taRightJustify: return Eind();
    case taCenter: return x() + width() / 2;
    default: return x();
    }
}

void THlvCustomLabel::HerstelAnker(int anker)
{
    switch (alignment_) {
    case taRightJustify: SetEind(anker); break;
    case taCenter: move(anker - width() / 2, y()); break;
    default: move(anker, y()); break;
    }
}

void THlvCustomLabel::PasOpmaakToe(TLabelOpmaak opmaak, int grootte, const std::string& naam)
{
    if (!canChangeColors_ && !ontwerpModus_)
        return;
    const int anker = Anker();
    if (opmaak != loCustom) {
        basisFontGrootte_ = grootte;
        SetTransparent(opmaak != loAlarm);
        std::string fontNaam = naam;
        if (IsGetalOpmaak(opmaak))
            fontNaam = grootte == 8 ? "MS Sans Serif" : "Courier New";
        QFont f = HuisFont(fontNaam, OpmaakFontGrootte(opmaak, grootte, GeschaaldeFontGrootte()));

        TColor kleur = KleurTekst;
        TFontStijlen stijl = 0;
        switch (opmaak) {
        case loGetalVet:
        case loGetalSizeVet:
        case loSubKop:
        case loKolomKop: stijl = fsBold; break;
        case loInfo: stijl = fsItalic; break;
        case loGroteKop:
        case loKleineKop: kleur = KleurKop; stijl = fsBold; break;
        case loHtml: kleur = KleurLink; break;
        case loTotaal: stijl = FontStijl(font()); break;
        case loAttentie: kleur = KleurSignaal; stijl = fsBold; break;
        case loAlarm: kleur = clWhite; stijl = fsBold; break;
        case loKlein:
            if (IsDonkereKleur(KleurTekst))
                kleur = clBlack;
            else if (IsLichteKleur(KleurTekst))
                kleur = clWhite;
            break;
        default: break;
        }
        if (opmaak == loAlarm)
            SetKleur(clRed);
        ZetFontStijl(f, stijl);
        fontKleur_ = kleur;
        SetFont(f);
        ToonKleuren();
        mouseOverColor_ = KleurMouseOver;
    }
    if (OnChangeLabelOpmaak)
        OnChangeLabelOpmaak();
    HerstelAnker(anker);
}

void THlvCustomLabel::SetFontKleur(TColor kleur)
{
    fontKleur_ = kleur;
    ToonKleuren();
}

void THlvCustomLabel::SetKleur(TColor kleur)
{
    kleur_ = kleur;
    parentColor_ = false;
    ToonKleuren();
}

void THlvCustomLabel::SetTransparent(bool waarde)
{
    transparent_ = waarde;
    ToonKleuren();
}

void THlvCustomLabel::SetParentColor(bool waarde)
{
    parentColor_ = waarde;
    ToonKleuren();
}

void THlvCustomLabel::ToonKleuren()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, NaarQColor(fontKleur_));
    if (parentColor_) {
        const QWidget* ouder = parentWidget();
        p.setColor(QPalette::Window, ouder ? ouder->palette().color(QPalette::Window)
                                           : QPalette().color(QPalette::Window));
    } else {
        p.setColor(QPalette::Window, NaarQColor(kleur_));
    }
    setPalette(p);
    setAutoFillBackground(!transparent_);
    HoudTekstLeesbaar();
}

void THlvCustomLabel::HoudTekstLeesbaar()
{
    // A label on a background of its own (the alarm's white on red) keeps the colours it was given.
    const QWidget* ouder = parentWidget();
    if (!transparent_ || !ouder)
        return;
    const QColor achter = ouder->palette().color(ouder->backgroundRole());
    const QColor tekst = LeesbareTint(NaarQColor(fontKleur_), achter);
    if (palette().color(QPalette::WindowText) == tekst)
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, tekst);
    setPalette(p);
}

void THlvCustomLabel::paintEvent(QPaintEvent* e)
{
    HoudTekstLeesbaar();
    QLabel::paintEvent(e);
}

void THlvCustomLabel::SetHyperlink(const std::string& tekst)
{
    if (ontwerpModus_) {
        if (!tekst.empty() && (labelOpmaak_ == loGeen || labelOpmaak_ == loNormaal))
            SetLabelOpmaak(loHtml);
        else if (tekst.empty() && labelOpmaak_ == loHtml)
            SetLabelOpmaak(loNormaal);
    }
    hyperlink_ = tekst;
}

void THlvCustomLabel::Click()
{
    if (!hyperlink_.empty() && OnHyperlinkClick) {
        OnHyperlinkClick(hyperlink_);
        return;
    }
    if (OnClick)
        OnClick();
}

void THlvCustomLabel::VervangTeksten(const std::function<std::string(const std::string&)>& vervang)
{
    SetCaption(vervang(caption_));
}

void THlvCustomLabel::ZetKleurEnStijl(TColor kleur, TFontStijlen stijl)
{
    QFont f = font();
    ZetFontStijl(f, stijl);
    SetFont(f);
    SetFontKleur(kleur);
}

void THlvCustomLabel::enterEvent(QEnterEvent* e)
{
    if (labelOpmaak_ == loHtml)
        hotTrack_ = true;
    if (hotTrack_ || OnClick) {
        bewaardeFontKleur_ = fontKleur_;
        bewaardeFontStijl_ = FontStijl(font());
        ZetKleurEnStijl(mouseOverColor_, mouseOverStyle_);
    }
    QLabel::enterEvent(e);
    if (OnMouseEnter)
        OnMouseEnter();
}

void THlvCustomLabel::leaveEvent(QEvent* e)
{
    if (hotTrack_ || OnClick)
        ZetKleurEnStijl(bewaardeFontKleur_, bewaardeFontStijl_);
    QLabel::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave();
}

void THlvCustomLabel::mousePressEvent(QMouseEvent* e)
{
    ingedrukt_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void THlvCustomLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool klik = ingedrukt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    ingedrukt_ = false;
    QLabel::mouseReleaseEvent(e);
    if (klik)
        Click();
}

// ---------------------------------------------------------------------------------------------------------
// TCalcLabel

namespace {

bool PastBij(TvalType record, TvalType label)
{
    switch (record) {
    case val1KarStr: return label == val1KarStr || label == valJN;
    case valTekst:
    case valTekstMetAcc:
        return label == valTekst || label == valPeriode || label == valDatum || label == valDatumEE
               || label == valJaarStr || label == valTekstMetAcc;
    case valInt: return label == valJaarInt || label == valPosInt || label == valInt;
    case valExt: return label == valPercExt || label == valPosExt || label == valExt;
    case valInt64: return label == valPosInt64 || label == valInt64;
    default: return label == record;
    }
}

bool IsZelfSchalend(TvalType soort)
{
    return soort <= valJaarStr || soort == valTekstMetAcc;
}

} // namespace

TCalcLabel::TCalcLabel(QWidget* ouder) : THlvCustomLabel(ouder)
{
    SetAlignment(taRightJustify);
    SetAutoSize(IsZelfSchalend(hetType_));
    // The preset only: its font and colours follow when the colour scheme is applied.
    ZetLabelOpmaakVeld(loGetal);
    ZetVoorbeeld();
}

TCalcLabel::~TCalcLabel() = default;

bool TCalcLabel::IsGetalWeergave() const
{
    return hetType_ >= valJaarInt && hetType_ <= valInt64;
}

void TCalcLabel::ZetWaarde(const TTypeRec& waarde)
{
    if (!PastBij(waarde.Soort, hetType_))
        throw EvalFout(kTypeFoutMelding);
    std::string tekst = MaakTypeToStr(waarde, decimalen_);
    if (tekst.size() > 255)
        tekst.resize(255);
    const bool toonValuta = valutaDisp_ != vdGeen;
    const std::string valuta = ValutaStr();
    const int breedte = BreedteMetScheiding(hetType_, toonValuta, valuta, MaxLength(), decimalen_);
    SetCaption(FormatteerWaarde(tekst, true, decimalen_, hetType_, breedte, toonValuta, valuta));
}

void TCalcLabel::SetHetType(TvalType waarde)
{
    if (waarde == hetType_)
        return;
    hetType_ = waarde;
    SetAutoSize(IsZelfSchalend(waarde));
    if (OntwerpModus()) {
        const bool vet = font().bold();
        if (waarde == val1KarStr || waarde == valJN || waarde == valTekst || waarde == valTekstMetAcc)
            SetLabelOpmaak(vet ? loSubKop : loNormaal);
        else if (waarde >= valPeriode && waarde <= valJaarInt)
            SetLabelOpmaak(vet ? loGetalSizeVet : loGetalSize);
        else if (waarde != valPercReal_ && waarde != valPosReal_ && waarde != valReal_ && waarde != valPerc_)
            SetLabelOpmaak(vet ? loGetalVet : loGetal);
    }
    SetMaxLength(StandaardBreedte(0, waarde));
    if (OntwerpModus())
        ZetVoorbeeld();
}

int TCalcLabel::MaxLength() const
{
    return StandaardBreedte(maxLength_, hetType_);
}

void TCalcLabel::SetMaxLength(int waarde)
{
    maxLength_ = waarde == StandaardBreedte(0, hetType_) ? 0 : waarde;
    if (OntwerpModus())
        ZetVoorbeeld();
}

void TCalcLabel::SetDecimalen(int waarde)
{
    decimalen_ = std::clamp(waarde, 0, 255);
    if (OntwerpModus())
        ZetVoorbeeld();
}

void TCalcLabel::SetValutaDisp(TValutaDisp waarde)
{
    valutaDisp_ = waarde;
    if (OntwerpModus())
        ZetVoorbeeld();
    update();
}

std::string TCalcLabel::ValutaStr() const
{
    switch (valutaDisp_) {
    case vdNormaal: return ValutaTeken;
    case vdSpeciaal: return eigenValuta_;
    default: return {};
    }
}

void TCalcLabel::SetValutaStr(const std::string& waarde)
{
    eigenValuta_ = TrimSpaties(waarde).substr(0, 3);
    if (OntwerpModus())
        ZetVoorbeeld();
    update();
}

std::string TCalcLabel::VoorbeeldTekst() const
{
    const int lengte = MaxLength();
    switch (hetType_) {
    case val1KarStr: return "A";
    case valJN: return "J/N";
    case valTekst:
    case valTekstMetAcc: return std::string(static_cast<std::size_t>(std::max(lengte, 0)), 'A');
    case valPeriode: return "DD/MM-DD/MM";
    case valDatum: return "DD/MM/JJ";
    case valDatumEE: return "DD/MM/EEJJ";
    case valJaarStr:
    case valJaarInt: return "EEJJ";
    case valPercReal_:
    case valPosReal_:
    case valReal_:
    case valPerc_: return {};
    default: break;
    }
    std::string negens(static_cast<std::size_t>(std::max(lengte, 0)), '9');
    if (decimalen_ > 0)
        negens += "," + std::string(static_cast<std::size_t>(decimalen_), '9');
    const bool toonValuta = valutaDisp_ != vdGeen;
    const std::string valuta = ValutaStr();
    const int breedte = BreedteMetScheiding(hetType_, toonValuta, valuta, lengte, decimalen_);
    return FormatteerWaarde(negens, true, 0, hetType_, breedte, toonValuta, valuta);
}

void TCalcLabel::ZetVoorbeeld()
{
    SetCaption(VoorbeeldTekst());
    if (!AutoSize())
        resize(QFontMetrics(font()).horizontalAdvance(text()) + 4, height());
}

TKolomGridBand* TCalcLabel::KolomGrid() const
{
    return kolomGridWidget_ ? kolomGrid_ : nullptr;
}

void TCalcLabel::SetKolomGrid(TKolomGridBand* grid)
{
    kolomGrid_ = grid;
    kolomGridWidget_ = grid ? grid->GridWidget() : nullptr;
    if (!grid)
        kolomNr_ = -1;
    else if (OntwerpModus())
        SetAdjust(true);
}

void TCalcLabel::SetKolomNr(int nr)
{
    kolomNr_ = nr;
    if (OntwerpModus() && nr >= 0)
        SetAdjust(true);
}

void TCalcLabel::SetAdjust(bool /*waarde*/)
{
    TKolomGridBand* grid = KolomGrid();
    if (!grid || kolomNr_ < 0)
        return;
    try {
        kolomNr_ = std::min(kolomNr_, grid->KolomCount() - 1);
        grid->SetSizeGridGoed();
    } catch (...) {
        OntkoppelGrid();
    }
}

void TCalcLabel::OntkoppelGrid()
{
    kolomGrid_ = nullptr;
    kolomGridWidget_ = nullptr;
    kolomNr_ = -1;
}

void TCalcLabel::PlaatsOnderKolom(const TKolomPlaatsing& plaats)
{
    SetHetType(plaats.Soort);
    SetMaxLength(plaats.VeldLengte);
    if (plaats.Soort < valJaarInt || plaats.Soort > valInt64) {
        setGeometry(plaats.Links, y(), plaats.Breedte, height());
        return;
    }
    SetValutaDisp(plaats.ValutaDisp);
    SetValutaStr(plaats.ValutaStr);
    SetDecimalen(plaats.Decs);
    SetFont(plaats.Font);
    if (!AutoSize())
        resize(plaats.Breedte, height());
    SetEind(plaats.Links + plaats.Breedte);
}

void TCalcLabel::paintEvent(QPaintEvent* e)
{
    if (!IsGetalWeergave()) {
        THlvCustomLabel::paintEvent(e);
        return;
    }
    HoudTekstLeesbaar();
    QPainter canvas(this);
    if (!Transparent())
        canvas.fillRect(rect(), palette().color(QPalette::Window));
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    TekenWaardeInCel(Caption(), rect(), canvas, 2, 0, hetType_, valutaDisp_, ValutaStr());
}

} // namespace halvorin

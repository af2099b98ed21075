#pragma once

// The house labels. THlvCustomLabel adds to Qt's label a right edge that stays put (Eind), the named presets
// (LabelOpmaak) that take font, size, colour and style from the colour scheme, hover highlighting and a
// hyperlink. TNewLabel is the plain label of every form; TCalcLabel shows a calculated value of the return
// in the format of its value kind and can sit under a column of a column grid. The multi-line label is in
// multi_line_label.h.

#include "forms/column_tie.h"
#include "forms/house_controls.h"
#include "forms/house_fonts.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"
#include "foundation/house_base.h"
#include "foundation/screen_routines.h"
#include "foundation/value_kinds.h"

#include <QLabel>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// A value record of a kind that a calculated label cannot show.
class EvalFout : public EHlvFouten {
public:
    explicit EvalFout(const std::string& melding) : EHlvFouten(melding) {}
};
inline constexpr const char* kTypeFoutMelding = "Type fout bij het brengen van berekende waarden naar scherm.";

enum TLabelOpmaak : std::uint8_t {
    loGeen, loNormaal, loGetal, loGetalVet, loGetalSize, loGetalSizeVet, loInfo, loGroteKop, loKleineKop,
    loSubKop, loHtml, loTotaal, loAttentie, loAlarm, loKlein, loLijn, loKolomKop, loCustom,
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

class THlvCustomLabel : public QLabel, public THuisControl, public TThemaControl {
public:
    explicit THlvCustomLabel(QWidget* ouder = nullptr);

    // The scheme: the label's own preset at the scheme's size and face; a hyperlink jumps through the main
    // window's search of the table of contents.
    void PasThemaToe(const TThema& thema) override;

    QWidget* Widget() override { return this; }

    // The x of the right edge; always Left + Width. Setting it moves the label.
    int Eind() const { return x() + width(); }
    void SetEind(int waarde);

    // Alignment of the text; a right-justified label keeps its right edge when it sizes itself.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment waarde);
    // The label takes the size of its text.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool waarde);
    // Caption as a system text; a self-sizing label sizes itself to it.
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& tekst);

    bool CanChangeColors() const { return canChangeColors_; }
    virtual void SetCanChangeColors(bool waarde);
    TLabelOpmaak LabelOpmaak() const { return labelOpmaak_; }
    void SetLabelOpmaak(TLabelOpmaak waarde);
    // Applies a preset with a font size and font name (nothing at run time when CanChangeColors is off).
    virtual void PasOpmaakToe(TLabelOpmaak opmaak, int grootte, const std::string& naam);
    int BasisFontGrootte() const { return basisFontGrootte_; }

    // A form built in code sets its labels up as the form designer does: presets then also set alignment,
    // hot tracking and the parent colour, and a hyperlink switches between loNormaal and loHtml.
    void ZetOntwerpModus(bool waarde) { ontwerpModus_ = waarde; }
    bool OntwerpModus() const { return ontwerpModus_; }

    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool waarde) { hotTrack_ = waarde; }
    TColor MouseOverColor() const { return mouseOverColor_; }
    void SetMouseOverColor(TColor kleur) { mouseOverColor_ = kleur; }
    TFontStijlen MouseOverStyle() const { return mouseOverStyle_; }
    void SetMouseOverStyle(TFontStijlen stijl) { mouseOverStyle_ = stijl; }

    // The font colour and the background; a transparent label shows its parent's background.
    TColor FontKleur() const { return fontKleur_; }
    void SetFontKleur(TColor kleur);
    TColor Kleur() const { return kleur_; }
    void SetKleur(TColor kleur);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool waarde);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool waarde);
    // The label's font; a self-sizing label sizes itself to it.
    void SetFont(const QFont& font);

    const std::string& Hyperlink() const { return hyperlink_; }
    void SetHyperlink(const std::string& tekst);

    std::function<void()> OnClick;
    std::function<void(const std::string&)> OnHyperlinkClick;
    std::function<void()> OnChangeLabelOpmaak;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

    // The ordinary click, or the hyperlink jump when a hyperlink and its handler are set.
    void Click();

    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override;

protected:
    // Sizes a self-sizing label to its text, keeping the right edge of a right-justified one.
    virtual void AdjustBounds();
    // The text size that the label takes when it sizes itself.
    virtual QSize TekstMaat() const;
    void ZetLabelOpmaakVeld(TLabelOpmaak waarde) { labelOpmaak_ = waarde; }

    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // The text's colour of a transparent label made readable (4.5 to 1) on its parent's background at this
    // moment: a heading's, a link's or a warning's colour of a scheme can read poorly on a page or panel of
    // another colour, and the parent's colour may change after the label was themed.
    void HoudTekstLeesbaar();
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void ToonKleuren();
    void ZetKleurEnStijl(TColor kleur, TFontStijlen stijl);
    int Anker() const;
    void HerstelAnker(int anker);

    bool canChangeColors_ = true;
    bool hotTrack_ = false;
    TColor mouseOverColor_ = RGBKleur(0, 0, 255);
    TFontStijlen mouseOverStyle_ = fsUnderline;
    TColor bewaardeFontKleur_ = RGBKleur(0, 0, 0);
    TFontStijlen bewaardeFontStijl_ = 0;
    bool muisErboven_ = false;
    int basisFontGrootte_ = 9;
    TLabelOpmaak labelOpmaak_ = loNormaal;
    std::string hyperlink_;
    bool ontwerpModus_ = false;

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    std::string caption_;
    TColor fontKleur_ = RGBKleur(0, 0, 0);
    TColor kleur_ = clBtnFace;
    bool transparent_ = true;
    bool parentColor_ = true;
    bool ingedrukt_ = false;

};

// The plain label of the forms.
class TNewLabel : public THlvCustomLabel {
public:
    explicit TNewLabel(QWidget* ouder = nullptr) : THlvCustomLabel(ouder) {}
    TNewLabel(const std::string& caption, QWidget* ouder) : THlvCustomLabel(ouder) { SetCaption(caption); }
    THuisRol Rol() const override { return THuisRol::NewLabel; }
};

// A calculated value of the return, fed by the binding list. Number kinds are painted right-aligned with the
// currency text at the left; other kinds as an ordinary label.
class TCalcLabel : public THlvCustomLabel, public TKolomGebonden {
public:
    explicit TCalcLabel(QWidget* ouder = nullptr);
    ~TCalcLabel() override;

    THuisRol Rol() const override { return THuisRol::CalcLabel; }
    TvalType HetType(int /*kolom*/) const override { return hetType_; }
    void ZetWaarde(const TTypeRec& waarde, int /*kolom*/, int /*rij*/) override { ZetWaarde(waarde); }

    // Shows a value; a record of a kind the label cannot show raises EvalFout and leaves the caption.
    void ZetWaarde(const TTypeRec& waarde);

    TvalType HetType() const { return hetType_; }
    void SetHetType(TvalType waarde);
    int MaxLength() const;
    void SetMaxLength(int waarde);
    // The stored length: 0 when it is the kind's default width.
    int OpgeslagenMaxLength() const { return maxLength_; }
    int Decimalen() const { return decimalen_; }
    void SetDecimalen(int waarde);
    TValutaDisp ValutaDisp() const { return valutaDisp_; }
    void SetValutaDisp(TValutaDisp waarde);
    // The currency text: empty for vdGeen, ValutaTeken for vdNormaal, the label's own for vdSpeciaal.
    std::string ValutaStr() const;
    // Keeps the first three characters after trimming blanks.
    void SetValutaStr(const std::string& waarde);

    // The column tie.
    TKolomGridBand* KolomGrid() const override;
    int KolomNr() const override { return kolomNr_; }
    void SetKolomGrid(TKolomGridBand* grid);
    void SetKolomNr(int nr);
    // Write-only: with a grid and a column, clamps the column and lets the grid size itself, which places
    // the label; an error on the way drops the link. Reads false.
    void SetAdjust(bool waarde);
    bool Adjust() const { return false; }
    void OntkoppelGrid() override;
    void PlaatsOnderKolom(const TKolomPlaatsing& plaats) override;

    // The sample caption of the kind, length, decimals and currency.
    std::string VoorbeeldTekst() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void ZetVoorbeeld();
    bool IsGetalWeergave() const;

    TvalType hetType_ = valInt;
    int maxLength_ = 0;
    int decimalen_ = 0;
    TValutaDisp valutaDisp_ = vdGeen;
    std::string eigenValuta_;
    QPointer<QWidget> kolomGridWidget_;
    TKolomGridBand* kolomGrid_ = nullptr;
    int kolomNr_ = -1;
};

} // namespace halvorin

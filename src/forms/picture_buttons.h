#pragma once

// The five-state picture button and the rounded text button. TCustomGraphBtn shows one of five frames of a
// picture strip by its state (normal, disabled, pressed, down, under the mouse) and can work in a group of
// toggles like a speed button. TCustomSpecBtn draws that strip itself: a rounded rectangle with a centred
// caption in five colour pairs; TSpecBtn is the flat rounded command button whose colours follow the scheme.

#include "forms/theme_applier.h"
#include "foundation/screen_routines.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class TCustomGraphBtn : public QWidget {
public:
    // The frames of the strip, by state.
    enum TStaat : std::uint8_t { stNormaal, stUitgeschakeld, stIngedrukt, stOmlaag, stMuis };

    explicit TCustomGraphBtn(QWidget* ouder = nullptr);

    // 0: frames stacked vertically; 1: side by side. Setting it fixes it.
    int Orientatie() const { return orientatie_; }
    void ZetOrientatie(int waarde);
    // Copies the strip; without a fixed orientation a picture wider than high has its frames side by side.
    // The button takes the size of one frame.
    void ZetPlaatje(const QPixmap& plaatje);
    const QPixmap& Plaatje() const { return strip_; }

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int waarde);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool waarde);
    bool Highlight() const { return highlight_; }
    void SetHighlight(bool waarde) { highlight_ = waarde; }
    bool Down() const { return down_; }
    // Counts only in a group; a down button of a group without AllowAllUp stays down.
    void SetDown(bool waarde);
    TStaat Staat() const { return staat_; }

    std::function<void()> OnClick;

protected:
    virtual void Click();
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool MagOplichten() const { return !down_ && isEnabled(); }
    void ZetStaat(TStaat staat);
    // The button-pressed notice to the other controls of the parent, and its receipt.
    void MeldGroep();
    void GroepGemeld(const TCustomGraphBtn& afzender);

    int orientatie_ = 0;
    bool orientatieVast_ = false;
    int groupIndex_ = 0;
    QPixmap strip_;
    bool allowAllUp_ = false;
    bool highlight_ = true;
    bool tracking_ = false;
    bool down_ = false;
    TStaat staat_ = stNormaal;
};

class TCustomSpecBtn : public TCustomGraphBtn {
public:
    explicit TCustomSpecBtn(QWidget* ouder = nullptr);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& tekst);
    bool CanChangeColors = true;
    // The control takes its parent's font: the scheme leaves its face alone.
    bool ParentFont = true;
    TColor Buttoncolor() const { return buttonColor_; }
    void SetButtoncolor(TColor kleur);
    TColor ButtonDownColor() const { return buttonDownColor_; }
    void SetButtonDownColor(TColor kleur);
    TColor MoveOverTextColor() const { return moveOverTextColor_; }
    void SetMoveOverTextColor(TColor kleur);
    TColor TextColor() const { return textColor_; }
    void SetTextColor(TColor kleur);
    TColor GrayTextColor() const { return grayTextColor_; }
    void SetGrayTextColor(TColor kleur);
    int BorderSize() const { return borderSize_; }
    void SetBorderSize(int waarde);
    int RoundNess() const { return roundNess_; }
    void SetRoundNess(int waarde);
    int Tightness() const { return tightness_; }
    void SetTightness(int waarde);
    // The control's own colour, around the rounded rectangle.
    TColor Color() const { return kleur_; }
    void SetColor(TColor kleur);

    // Draws the five frames, stacked, into the bitmap at the control's size and returns it.
    virtual QPixmap BouwPlaatje(QPixmap plaatje);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void Herbouw();

private:
    std::string caption_;
    TColor buttonColor_;
    TColor buttonDownColor_;
    TColor moveOverTextColor_;
    TColor textColor_;
    TColor grayTextColor_;
    TColor kleur_;
    int borderSize_ = 1;
    int roundNess_ = 0;
    int tightness_ = 1;
    QSize gebouwd_;
    bool bouwt_ = false;
};

class TSpecBtn : public TCustomSpecBtn, public TThemaControl {
public:
    using TCustomSpecBtn::TCustomSpecBtn;
    // The scheme: the button colours of the scheme (only with CanChangeColors) and, unless it takes its
    // parent's font, the scheme's face.
    void PasThemaToe(const TThema& thema) override;
};

} // namespace halvorin

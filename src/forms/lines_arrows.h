#pragma once

// The total line and the arrow of the entry screens. THlvLijn is the thin line under a column of figures with
// an arithmetic sign at its left end; tied to a column of a column grid, the grid places it under that
// column. THlvArrow is an arrow of a given thickness and head size in one of twelve directions, straight or
// with one bend.

#include "forms/column_tie.h"
#include "forms/theme_applier.h"
#include "foundation/screen_routines.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace halvorin {

enum TStreepStyle : std::uint8_t { ssGeen, ssPlus, ssMin, ssMaal, ssDeel };

class THlvLijn : public QWidget, public TKolomGebonden, public TThemaControl {
public:
    explicit THlvLijn(QWidget* ouder = nullptr);
    ~THlvLijn() override;

    TColor Color() const { return kleur_; }
    void SetColor(TColor kleur);
    TStreepStyle Style() const { return style_; }
    void SetStyle(TStreepStyle style);
    bool Vet() const { return vet_; }
    // Changes the height at once: 8 with Vet, else 7.
    void SetVet(bool waarde);
    int LijnHoogte() const { return vet_ ? 8 : 7; }

    // The column tie. Setting no grid makes the column -1.
    TKolomGridBand* KolomGrid() const override;
    int KolomNr() const override { return kolomNr_; }
    void SetKolomGrid(TKolomGridBand* grid);
    void SetKolomNr(int nr);
    // Write-only: with a grid, clamps the column, snaps a line lying from 5 pixels above to 20 pixels below
    // the grid's bottom edge onto that edge, and lets the grid size itself, which places the line. An error
    // drops the tie. Reads false.
    void SetAdjust(bool waarde);
    bool Adjust() const { return false; }
    void OntkoppelGrid() override;
    // Under the column: its left plus the text margin, the column width less twice the margin; the line's own
    // top and height stay.
    void PlaatsOnderKolom(const TKolomPlaatsing& plaats) override;

    // The scheme: the text colour.
    void PasThemaToe(const TThema& thema) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TColor kleur_ = RGBKleur(0, 0, 0);
    TStreepStyle style_ = ssPlus;
    bool vet_ = false;
    QPointer<QWidget> kolomGridWidget_;
    TKolomGridBand* kolomGrid_ = nullptr;
    int kolomNr_ = -1;
};

enum TArrowStyle : std::uint8_t {
    arDownRight, arDownLeft, arLeft, arRight, arUp, arDown, arUpRight, arUpLeft, arLeftDown, arRightDown, arLeftUp,
    arRightUp,
};

class THlvArrow : public QWidget, public TThemaControl {
public:
    // A new arrow: 50 x 25, line size 2, head size 4, black.
    explicit THlvArrow(QWidget* ouder = nullptr);

    int Eind() const { return x() + width(); }
    void SetEind(int waarde);
    TColor LineColor() const { return lineColor_; }
    void SetLineColor(TColor kleur);
    int LineSize() const { return lineSize_; }
    // At least 2; then the best fit.
    void SetLineSize(int waarde);
    int HeadSize() const { return headSize_; }
    // Ignored at 0 or below; else at least twice the line size; then the best fit.
    void SetHeadSize(int waarde);
    TArrowStyle ArrowStyle() const { return arrowStyle_; }
    void SetArrowStyle(TArrowStyle stijl);
    bool BestFit() const { return false; }
    // Any value: width and height at least twice the head size; a horizontal arrow exactly that high, a
    // vertical one exactly that wide.
    void SetBestFit(bool waarde);

    // The head's square (2h x 2h) and the shaft's points for the present size.
    QRect KopVierkant() const;
    std::vector<QPoint> Schacht() const;

    // The scheme: the line colour is the text colour.
    void PasThemaToe(const TThema& thema) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TColor lineColor_ = RGBKleur(0, 0, 0);
    int lineSize_ = 2;
    int headSize_ = 4;
    TArrowStyle arrowStyle_ = arRight;
};

} // namespace halvorin

// How the house grid paints itself: grid lines coloured per column, partly on the frame above and left of
// the grid; fixed cells in their own colour and font; read-only columns and an inactive grid in the
// read-only colour; no highlighted selection; the area beyond the last cells in the form's colour. The current
// cell of the grid that has the keyboard shows it: the dotted focus rectangle, or in a grid that always shows its
// editor the editor's focus frame.
//
// Lines and cells are drawn for the shown columns and rows only (fixed ones first, then from the top-left
// cell): the picture is the same as drawing every line from the grid's origin, and a page costs the same
// whatever the number of rows.

#include "forms/hlv_grid.h"
#include "forms/cell_focus_mark.h"
#include "forms/text_contrast.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

namespace halvorin {

namespace {

// The platform's grey text colour.
const QColor GrijzeTekst(0x6D, 0x6D, 0x6D);

void Lijn(QPainter& canvas, int x1, int y1, int x2, int y2)
{
    canvas.drawLine(x1, y1, x2, y2);
}

} // namespace

QColor THlvCustomGrid::LijnKleur() const
{
    if (borderVisible_)
        return borderColor_;
    if (borderStyle_ == TGridBorderStyle::bsSingle)
        return palette().color(QPalette::Text);
    return FormKleur();
}

QColor THlvCustomGrid::CelAchtergrond(int /*kolom*/, int /*rij*/, const QColor& celKleur) const
{
    return celKleur;
}

QColor THlvCustomGrid::CelTekstKleur(const QColor& achtergrond) const
{
    // A scheme's text colour may nearly match a cell colour of the same scheme (light text on the mid grey of a
    // read-only cell in a dark scheme): the text then takes black or white, whichever reads better.
    const QColor tekst = LeesbareTekstKleur(palette().color(QPalette::Text), {achtergrond});
    return model_.Actief() ? tekst : GedempteTekstKleur(GrijzeTekst, tekst, {achtergrond});
}

QColor THlvCustomGrid::FormKleur() const
{
    const QWidget* form = window();
    return form ? form->palette().color(QPalette::Window) : palette().color(QPalette::Window);
}

void THlvCustomGrid::paintEvent(QPaintEvent* e)
{
    QPainter canvas(viewport());
    canvas.setClipRect(e->rect());
    const Zichtbaar z = BerekenZichtbaar();
    const QColor lijnKleur = LijnKleur();
    const int lk = model_.EffectieveLijnBreedteKolom();
    const int lr = model_.EffectieveLijnBreedteRij();
    const int w = model_.GridLineWidth();
    const int fixedCols = model_.FixedCols();
    const int fixedRows = model_.FixedRows();
    const std::size_t aantalFixedRijen = static_cast<std::size_t>(std::min(fixedRows, model_.RowCount()));

    // Per shown column: its line colour.
    std::vector<QColor> kolomKleuren(z.kolommen.size());
    for (std::size_t i = 0; i < z.kolommen.size(); ++i) {
        const int c = z.kolommen[i];
        kolomKleuren[i] = c < fixedCols ? fixedColor_ : (KolomAlleenLezen(c) ? readOnlyColor_ : lijnKleur);
    }

    // Grid lines: each cell's right and bottom gap in its column's colour, the fixed rows' in FixedColor.
    if (w > 0) {
        QPen pen(fixedColor_);
        pen.setWidth(1);
        canvas.setPen(pen);
        for (std::size_t i = 0; i < z.kolommen.size(); ++i) {
            const int c = z.kolommen[i];
            const int x = z.kolomX[i];
            const int r = x + model_.ColWidth(c);
            const QColor& kolomKleur = kolomKleuren[i];
            for (int d = 0; d < w; ++d) {
                for (std::size_t j = 0; j < aantalFixedRijen; ++j) {
                    canvas.setPen(j + 1 == aantalFixedRijen ? kolomKleur : fixedColor_);
                    const int y = z.rijY[j] + model_.RowHeight(z.rijen[j]) + d;
                    Lijn(canvas, x, y, r + w - 1, y);
                }
                canvas.setPen(fixedColor_);
                if (z.fixedHoogte > 0)
                    Lijn(canvas, r + d, 0, r + d, z.fixedHoogte - 1);
                canvas.setPen(kolomKleur);
                for (std::size_t j = aantalFixedRijen; j < z.rijen.size(); ++j) {
                    const int y = z.rijY[j] + model_.RowHeight(z.rijen[j]) + d;
                    Lijn(canvas, x, y, r + w - 1, y);
                }
                QColor rechts = kolomKleur;
                if (c < model_.ColCount() - 1) {
                    const int volgende = c + 1;
                    if (volgende >= fixedCols && !KolomAlleenLezen(volgende))
                        rechts = lijnKleur;
                }
                canvas.setPen(rechts);
                if (z.eindY > z.fixedHoogte)
                    Lijn(canvas, r + d, std::max(z.fixedHoogte - w, 0), r + d, z.eindY - 1);
            }
        }
    }

    // Cells.
    const bool actief = model_.Actief();
    const bool focus = IsActiefControl();
    const QColor vensterTekst = palette().color(QPalette::Text);
    const TGridRect selectie = model_.Selection();
    const QFont& gewoneFont = font();
    int fontSoort = -1;   // the font the canvas holds: 0 the grid's, 1 the fixed one
    for (std::size_t j = 0; j < z.rijen.size(); ++j) {
        const int rij = z.rijen[j];
        const int h = model_.RowHeight(rij);
        for (std::size_t i = 0; i < z.kolommen.size(); ++i) {
            const int kolom = z.kolommen[i];
            const QRect rect(z.kolomX[i], z.rijY[j], model_.ColWidth(kolom), h);
            if (rect.width() <= 0 || !rect.intersects(e->rect()))
                continue;
            const bool fixed = kolom < fixedCols || rij < fixedRows;
            TGridDrawState staat = fixed ? gdFixed : 0;
            const bool huidig = kolom == model_.Col() && rij == model_.Row();
            if (!fixed && focus && huidig)
                staat |= gdFocused;
            if (!fixed && kolom >= selectie.Left && kolom <= selectie.Right && rij >= selectie.Top
                && rij <= selectie.Bottom)
                staat |= gdSelected;
            if ((staat & gdFocused) && model_.HeeftOptie(goEditing) && editorMode_ && editor_
                && editor_->isVisible())
                continue;
            QColor celKleur = color_;
            if (fixed)
                celKleur = fixedColor_;
            else if (!actief || KolomAlleenLezen(kolom))
                celKleur = readOnlyColor_;
            const QColor achtergrond = CelAchtergrond(kolom, rij, celKleur);
            if (defaultDrawing_) {
                if (fontSoort != (fixed ? 1 : 0)) {
                    fontSoort = fixed ? 1 : 0;
                    canvas.setFont(fixed ? fixedFont_ : gewoneFont);
                }
                canvas.fillRect(rect, celKleur);
                canvas.setPen(CelTekstKleur(achtergrond));
            }
            DrawCell(canvas, kolom, rij, rect, staat);
            if ((staat & gdFocused) && !model_.HeeftOptie(goAlwaysShowEditor) && !model_.HeeftOptie(goRowSelect)
                && defaultDrawing_) {
                QPen stippel(canvas.pen().color());
                stippel.setStyle(Qt::DotLine);
                canvas.save();
                canvas.setPen(stippel);
                canvas.setBrush(Qt::NoBrush);
                canvas.drawRect(rect.adjusted(0, 0, -1, -1));
                canvas.restore();
            } else if ((staat & gdFocused) && model_.HeeftOptie(goAlwaysShowEditor)
                       && !model_.HeeftOptie(goRowSelect) && defaultDrawing_) {
                // A grid that always shows its editor, with the focus on a cell the editor does not lie over
                // (the grid holds the focus itself): the cell shows the same mark the editor draws.
                TekenCelFocus(canvas, rect, CelFocusKleur(palette(), achtergrond));
            }
        }
    }

    // The focus rectangle around the selected row.
    if (model_.HeeftOptie(goRowSelect) && defaultDrawing_ && focus) {
        const QRect eerste = CellRect(std::max(selectie.Left, model_.LeftCol()), selectie.Top);
        const QRect laatste = CellRect(std::min(selectie.Right, z.kolommen.empty() ? 0 : z.kolommen.back()),
                                       selectie.Bottom);
        if (!eerste.isEmpty() && !laatste.isEmpty()) {
            QPen stippel(vensterTekst);
            stippel.setStyle(Qt::DotLine);
            canvas.setPen(stippel);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(eerste.united(laatste).adjusted(0, 0, -1, -1));
        }
    }

    // Beyond the last cells: the form's colour.
    const QColor formKleur = FormKleur();
    const int eindX = z.eindX - lk + w;
    const int eindY = z.eindY - lr + w;
    if (eindX < viewport()->width())
        canvas.fillRect(QRect(eindX, 0, viewport()->width() - eindX, viewport()->height()), formKleur);
    if (eindY < viewport()->height())
        canvas.fillRect(QRect(0, eindY, std::min(eindX, viewport()->width()), viewport()->height() - eindY),
                        formKleur);
}

void THlvCustomGrid::TekenRand(QPainter& canvas) const
{
    // On the frame a point lies w further right and down than on the grid.
    const int w = model_.GridLineWidth();
    if (w <= 0 || !rand_)
        return;
    const Zichtbaar z = BerekenZichtbaar();
    const QColor lijnKleur = LijnKleur();
    const int fixedCols = model_.FixedCols();
    const bool fixedRijen = model_.FixedRows() > 0;
    auto* zelf = const_cast<THlvCustomGrid*>(this);
    for (int d = 0; d < w; ++d) {
        for (std::size_t i = 0; i < z.kolommen.size(); ++i) {
            const int c = z.kolommen[i];
            const int x = z.kolomX[i];
            const int r = x + model_.ColWidth(c);
            QColor kleur = c < fixedCols ? fixedColor_ : (zelf->KolomAlleenLezen(c) ? readOnlyColor_ : lijnKleur);
            if (fixedRijen)
                kleur = fixedColor_;
            canvas.setPen(kleur);
            const int tot = i + 1 == z.kolommen.size() ? rand_->width() - 1 : r + w;
            Lijn(canvas, x, d, tot, d);
        }
        const int fixedOnder = z.fixedHoogte + w;
        if (fixedRijen) {
            canvas.setPen(fixedColor_);
            Lijn(canvas, d, 0, d, fixedOnder - 1);
        }
        QColor links = lijnKleur;
        if (fixedCols > 0)
            links = fixedColor_;
        else if (zelf->KolomAlleenLezen(0))
            links = readOnlyColor_;
        canvas.setPen(links);
        Lijn(canvas, d, fixedRijen ? fixedOnder : 0, d, z.eindY + w - 1);
    }
}

} // namespace halvorin

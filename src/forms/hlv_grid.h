#pragma once

// The house draw grid: the widget around THlvGridModel. The model decides counts, cursor, keys and fitting;
// the widget adds painting (with its frame control above and left of it), focus, mouse, scroll bars and the
// cell editor, and offers the virtual hooks that the column grid fills.
//
// A bare draw grid answers its hooks plainly: every mouse press and every cell is accepted (WeigerMuisCel
// false, VerlaatCel and BevestigCel 0), no column is read-only or numeric, the clipboard hooks leave the
// work to the editor (false), and PasKolommenAan, SetSizeGridGoed, BewaarOngedaan and MeerdereCellenToets
// do nothing; DrawCell fires OnDrawCell.

#include "forms/edit_commands.h"
#include "forms/grid_model.h"
#include "forms/house_controls.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QLineEdit;
class QMenu;

namespace halvorin {

// The component index of the grid in which the last mouse press began. Every grid's exit adds one, so a
// press that took the focus from another grid does not run the cell check again on release.
extern int MuisGridIndex;

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1, gdFocused = 2, gdFixed = 4;

enum class TGridBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class THlvCustomGrid;

// The frame beside the grid: lies under the grid, so only its strip above and left of the grid shows; the
// grid draws the outer top and left lines on it.
class TGridBorder : public QWidget {
public:
    explicit TGridBorder(THlvCustomGrid* grid);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<THlvCustomGrid> grid_;
};

class THlvCustomGrid : public QAbstractScrollArea, public THuisControl, public TBewerkDoel {
public:
    explicit THlvCustomGrid(QWidget* ouder = nullptr);
    ~THlvCustomGrid() override;

    THlvGridModel& Model() { return model_; }
    const THlvGridModel& Model() const { return model_; }

    // ---- switches with effects on the window ----
    bool Actief() const { return model_.Actief(); }
    // Off: the editor goes and a focused grid hands the focus to the next control.
    void ZetActief(bool waarde) override;
    bool AllesAlleenLezen() const { return model_.AllesAlleenLezen(); }
    void ZetAllesAlleenLezen(bool waarde);
    void ZetOverwriteMode(bool waarde) override { model_.ZetOverwriteMode(waarde); }
    // The platform's can-focus test, and Actief, and not AllesAlleenLezen.
    bool KanFocusKrijgen() const;

    // ---- colours, fonts, frame ----
    QColor FixedColor() const { return fixedColor_; }
    void ZetFixedColor(const QColor& kleur);
    QColor ReadOnlyColor() const { return readOnlyColor_; }
    void ZetReadOnlyColor(const QColor& kleur);
    QColor BorderColor() const { return borderColor_; }
    void ZetBorderColor(const QColor& kleur);
    bool BorderVisible() const { return borderVisible_; }
    void ZetBorderVisible(bool waarde);
    QColor Color() const { return color_; }
    void ZetColor(const QColor& kleur);
    const QFont& FixedFont() const { return fixedFont_; }
    void ZetFixedFont(const QFont& font);
    TGridBorderStyle BorderStyle() const { return borderStyle_; }
    void ZetBorderStyle(TGridBorderStyle stijl);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void ZetScrollBars(TScrollStyle stijl);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void ZetDefaultDrawing(bool waarde) { defaultDrawing_ = waarde; viewport()->update(); }
    TGridBorder* Rand() const { return rand_.data(); }

    // The right edge: setting it moves the grid so that its right edge lies there.
    int Eind() const { return eind_; }
    void ZetEind(int x);

    // ---- cells and geometry ----
    // The box of a cell in viewport coordinates (empty when not shown).
    QRect CellRect(int kolom, int rij) const;
    // The cell under a viewport point, or -1, -1.
    TGridCoord MouseCoord(int x, int y) const;
    // Sends WM_NAARCEL with the data cell to the grid itself: the cursor moves at once.
    void StuurNaarCel(int dataKolom, int dataRij);
    // The cursor the grid shows over a viewport point.
    Qt::CursorShape CursorVoor(QPoint punt) const;
    // Fits the columns and rows once to a screen other than 96 pixels per inch.
    void PasAanScherm(int pixelsPerInch);
    // The form was scaled by m / d: row height and font follow, then SetSizeGridGoed.
    void ChangeScale(int m, int d);

    // ---- editor ----
    QLineEdit* Editor() const;
    bool EditorMode() const { return editorMode_; }
    void ShowEditor();
    void HideEditor();
    void ShowEditorChar(const QString& tekst);
    // The editor's text written back and the editor hidden.
    void HideEdit();
    void UpdateEdit();
    // Gives the editor the current cell's length limit (GetEditLimit) again, never below what it holds. Run each
    // time the editor shows or takes the focus: a screen may set a column's limit after the grid made its
    // editor, and the editor of a one-cell grid never loads another cell.
    void ZetEditLimiet();

    // ---- hooks the column grid fills ----
    virtual QLineEdit* CreateEditor();
    virtual bool WeigerMuisCel(int x, int y);
    virtual bool CanEditShow() const;
    virtual void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat);
    // The colour a cell's text stands on: the cell's own colour (entry, read-only or fixed), or the colour that a
    // grid which fills its cells itself gives the cell. The painting takes the text colour from this one answer
    // (CelTekstKleur), so that no kind of cell can show its text in a colour chosen for another background.
    virtual QColor CelAchtergrond(int kolom, int rij, const QColor& celKleur) const;
    virtual bool SelectCell(int kolom, int rij);
    virtual void DeleteColumn(int kolom) { model_.DeleteColumn(kolom); }
    virtual void DeleteRow(int rij) { model_.DeleteRow(rij); }
    virtual bool VerlaatGrid(int richting) { return model_.VerlaatGridBasis(richting); }
    virtual void MeerdereCellenToets() {}
    virtual bool WisSelectie() { return false; }
    // The edit commands of the main window reach the grid before its cell editor; false leaves them to the
    // editor. The column grid answers "can undo" from the undo list that all grids share.
    bool KopieerSelectie() override { return false; }
    bool KnipSelectie() override { return false; }
    bool PlakKlembord() override { return false; }
    bool MaakOngedaan() override { return false; }
    bool KanOngedaanMaken() const override { return false; }
    virtual int InvoegenRegel() { return 0; }
    virtual int VerlaatCel(int /*kolom*/, int /*rij*/) { return 0; }
    virtual int BevestigCel() { return 0; }
    virtual void PasKolommenAan() {}
    virtual void SetSizeGridGoed() {}
    virtual void BewaarOngedaan() {}
    virtual bool IsGetalKolom(std::uint8_t& /*kolomSoort*/) { return false; }
    virtual bool KolomAlleenLezen(int /*kolom*/) { return false; }
    virtual QString GetEditText(int kolom, int rij);
    virtual void SetEditText(int kolom, int rij, const QString& tekst);
    virtual int GetEditLimit() { return 0; }
    // Whether the editor may change the cell's text (not when the editor was made read-only by a limit of
    // -1), and whether it takes a typed character; the column grid answers per column.
    virtual bool CanEditModify();
    virtual bool CanEditAcceptKey(char /*teken*/) { return true; }
    // The grid's filter of characters typed in the editor (may change the character or make it 0).
    virtual void KeyPress(char& /*teken*/) {}
    // Whether an undo is possible (the editor asks the grid).
    virtual bool KanOngedaanMaken() { return false; }
    // The grid was entered (the column grid's enter handling).
    virtual void DoEnter() {}
    virtual void TopLeftChanged();

    std::function<void()> OnClick;
    // A key pressed in the grid or its editor; setting it to 0 stops its handling.
    std::function<void(int& toets, Qt::KeyboardModifiers shift)> OnKeyDown;
    // The grid's context menu (Shift+F10 in the editor).
    QPointer<QMenu> PopupMenu;
    std::function<void()> OnDblClick;

    // ---- house control ----
    THuisRol Rol() const override { return THuisRol::Overig; }
    QWidget* Widget() override { return this; }
    bool HeeftEigenFocusTest() const override { return true; }
    bool KanFocus() const override { return KanFocusKrijgen(); }
    void HuidigeCel(int& kolom, int& rij) const override;

    // Draws the outer top and left lines onto the frame.
    void TekenRand(QPainter& canvas) const;

protected:
    // True while the cell is being left by a key (Tab, Shift+Tab, Enter, an arrow): a refused value that the
    // user was warned about does not warn again on every further key.
    bool VerlatenMetToets() const { return verlatenMetToets_; }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    // With goTabs the grid takes Tab and Shift+Tab itself; without, they move the focus as in any form.
    bool focusNextPrevChild(bool volgende) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int, int) override {}

private:
    class Haken;
    friend class Haken;
    friend class THlvInplaceEdit;
    friend class TGridBorder;

    // Hides the editor; the grid takes the focus first when the editor had it.
    void VerbergEditorWidget();
    // A shown editor takes its cell's place again after the cell moved or changed size.
    void EditorNaarCel();

    enum class Toestand { Normaal, Selecteren, RijMaat, KolomMaat };

    void MuisDruk(QPoint punt, Qt::KeyboardModifiers shift, bool dubbel);
    void MuisLos();
    void DoExit();
    void GeefFocusDoor(int richting);
    void WerkScrollBarsBij();
    void Verschuif(TGridCoord oudeTopLeft);
    void ScrollBarGebruikt();
    void PlaatsRand();
    void WerkRandZichtbaarheidBij();
    void VerlaatEditor();
    QColor LijnKleur() const;
    QColor FormKleur() const;
    // The colour of a cell's text on its background: the window's text colour, made readable there; dimmed, yet
    // readable, in an inactive grid.
    QColor CelTekstKleur(const QColor& achtergrond) const;
    bool IsActiefControl() const;
    // The start of each shown column (fixed first, then from LeftCol) and of each shown row.
    struct Zichtbaar {
        std::vector<int> kolommen, kolomX;
        std::vector<int> rijen, rijY;
        int fixedBreedte = 0, fixedHoogte = 0;
        int eindX = 0, eindY = 0;   // past the last shown column and row, their lines included
    };
    Zichtbaar BerekenZichtbaar() const;
    int SizingIndex(QPoint punt, Toestand& soort) const;

    THlvGridModel model_;
    std::unique_ptr<Haken> haken_;
    QPointer<TGridBorder> rand_;
    QPointer<QLineEdit> editor_;
    bool editorMode_ = false;
    TGridCoord editorCel_{-1, -1};
    bool editorHadFocus_ = false;
    bool verlatenMetToets_ = false;
    bool bijwerken_ = false;   // scroll bars being set from the model
    QColor fixedColor_;
    QColor readOnlyColor_;
    QColor borderColor_;
    QColor color_;
    QFont fixedFont_;
    bool borderVisible_ = true;
    bool defaultDrawing_ = true;
    TGridBorderStyle borderStyle_ = TGridBorderStyle::bsNone;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    int eind_ = 0;
    Toestand toestand_ = Toestand::Normaal;
    int maatIndex_ = -1;
    int maatStart_ = 0;
    int maatBeginWaarde_ = 0;
};

// Adds the draw-grid events, fired as a platform draw grid fires them.
class THlvCustomDrawGrid : public THlvCustomGrid {
public:
    using THlvCustomGrid::THlvCustomGrid;

    std::function<void(int kolom, int rij, const QRect& rect, TGridDrawState staat, QPainter& canvas)> OnDrawCell;
    std::function<void(int kolom, int rij, bool& kanSelecteren)> OnSelectCell;
    std::function<void(int kolom, int rij, QString& waarde)> OnGetEditText;
    std::function<void(int kolom, int rij, const QString& waarde)> OnSetEditText;
    std::function<void()> OnTopLeftChanged;

    void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat) override;
    bool SelectCell(int kolom, int rij) override;
    QString GetEditText(int kolom, int rij) override;
    void SetEditText(int kolom, int rij, const QString& tekst) override;
    void TopLeftChanged() override;
};

class THlvDrawGrid : public THlvCustomDrawGrid {
public:
    using THlvCustomDrawGrid::THlvCustomDrawGrid;

    // ScrollBars from the shown counts: a direction scrolls when its shown count is below its total.
    void PasScrollBarsAan();
};

} // namespace halvorin

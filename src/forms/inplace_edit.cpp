#include "forms/inplace_edit.h"

#include "forms/calculator.h"
#include "forms/cell_focus_mark.h"
#include "forms/column_grid.h"
#include "forms/hlv_grid.h"
#include "forms/text_input_guard.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/value_reader.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace halvorin {

namespace {

// The decimals of a figure the calculator starts from: more than any column holds, so that nothing is rounded
// before the calculation.
constexpr int kRekenDecimalen = 18;

} // namespace

bool KarsAanRechterEinde(const TKarsPositie& p)
{
    return p.kars == p.lengte && (p.selStart == 0 || p.selEind == p.selStart) && p.selEind == p.lengte;
}

bool KarsAanLinkerEinde(const TKarsPositie& p)
{
    return p.kars == 0 && p.selStart == 0 && (p.selEind == 0 || p.selEind == p.lengte);
}

bool OpentRekenmachine(QChar teken, const QString& tekst, int selStart, bool tekstGeselecteerd)
{
    if (!QStringLiteral("*/+-Xx:\\").contains(teken))
        return false;
    if (teken == QLatin1Char('-') && selStart == 0
        && (!tekst.trimmed().contains(QLatin1Char('-')) || tekstGeselecteerd))
        return false;
    return true;
}

int KarsInEditVorm(const QString& getoond, int kars, const QString& editVorm)
{
    int j = 0;
    int uit = -1;
    for (int i = 0; i < getoond.size(); ++i) {
        if (i == kars)
            uit = j;
        if (j < editVorm.size() && getoond.at(i) == editVorm.at(j))
            ++j;
        else if (getoond.at(i).isLetterOrNumber())
            return -1;
    }
    if (j < editVorm.size())
        return -1;
    return kars >= getoond.size() ? j : uit;
}

QWidget* ControlVanFocus(QWidget* widget)
{
    if (auto* edit = dynamic_cast<THlvInplaceEdit*>(widget); edit && edit->Grid())
        return edit->Grid();
    return widget;
}

THlvInplaceEdit::THlvInplaceEdit(THlvCustomGrid* grid) : QLineEdit(grid ? grid->viewport() : nullptr), grid_(grid)
{
    setFrame(false);
    setObjectName(QStringLiteral("InplaceEdit"));
    setProperty(kEigenPlak, true);
    InstalleerTekenWacht();
}

TKarsPositie THlvInplaceEdit::KarsPositie() const
{
    TKarsPositie p;
    p.kars = cursorPosition();
    p.lengte = static_cast<int>(text().size());
    if (hasSelectedText()) {
        p.selStart = selectionStart();
        p.selEind = selectionEnd();
    } else {
        p.selStart = p.selEind = p.kars;
    }
    return p;
}

void THlvInplaceEdit::NaarGrid(QKeyEvent* e)
{
    grid_->keyPressEvent(e);
}

bool THlvInplaceEdit::KeyDown(QKeyEvent* e)
{
    grid_->Model().OnthoudVorigeCel();
    const Qt::KeyboardModifiers shift = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const bool altijd = grid_->Model().HeeftOptie(goAlwaysShowEditor);
    const TKarsPositie p = KarsPositie();
    const bool geheelGeselecteerd = p.lengte > 0 && p.selEind - p.selStart == p.lengte;
    bool naarGrid = false;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (ctrl) {
            naarGrid = true;
            break;
        }
        // The grid's key handling runs first (Delete keeps the undo state), the editor then does the work.
        grid_->keyPressEvent(e);
        e->accept();
        if (!grid_->CanEditModify())
            return true;
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter: naarGrid = !shift.testFlag(Qt::AltModifier); break;
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: naarGrid = true; break;
    case Qt::Key_End: naarGrid = altijd && (ctrl || KarsAanRechterEinde(p)); break;
    case Qt::Key_Home: naarGrid = altijd && (ctrl || KarsAanLinkerEinde(p)); break;
    case Qt::Key_Left: naarGrid = altijd && (ctrl || KarsAanLinkerEinde(p)) && !geheelGeselecteerd; break;
    case Qt::Key_Right: naarGrid = altijd && (ctrl || KarsAanRechterEinde(p)) && !geheelGeselecteerd; break;
    case Qt::Key_Insert:
        if (shift == Qt::NoModifier)
            naarGrid = true;
        else if (shift == Qt::ShiftModifier && !grid_->CanEditModify())
            return true;
        break;
    case Qt::Key_F10:
        if (shift == Qt::ShiftModifier && grid_->PopupMenu) {
            const QPoint oorsprong = mapToGlobal(QPoint(0, 0));
            grid_->PopupMenu->popup(QPoint(oorsprong.x() + (static_cast<int>(text().size()) + 1) * 7,
                                           oorsprong.y() + height() * 2 / 3));
        }
        break;
    default: break;
    }
    if (naarGrid) {
        NaarGrid(e);
        e->accept();
    }
    return naarGrid;
}

bool THlvInplaceEdit::KeyPress(QKeyEvent* e)
{
    const QString tekst = e->text();
    if (tekst.isEmpty())
        return true;
    const QChar teken = tekst.at(0);
    std::uint8_t soort = 0;
    if (grid_->IsGetalKolom(soort)) {
        const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
        if (OpentRekenmachine(teken, text(), selStart, hasSelectedText())) {
            OpenRekenmachine(static_cast<char>(teken.unicode()), text());
            return false;
        }
    }
    // The key's character as the system holds it: a character the code page lacks comes as its plain form.
    const std::string systeem = VanQString(tekst);
    if (systeem.size() > 1) {
        // A plain form of more than one character (a ligature): each of them goes as a typed key.
        for (char deel : systeem) {
            grid_->KeyPress(deel);
            if (deel != 0 && grid_->CanEditAcceptKey(deel) && grid_->CanEditModify())
                insert(NaarQString(std::string(1, deel)));
        }
        return false;
    }
    char c = systeem.empty() ? 0 : systeem[0];
    const char getypt = c;
    const bool eigenTeken =
        systeem.size() == 1 && Cp1252ToCodePoint(static_cast<unsigned char>(c)) == tekst.toUcs4().value(0);
    grid_->KeyPress(c);
    const auto u = static_cast<unsigned char>(c);
    if (c == 0)
        return false;
    if (u >= 32 && !grid_->CanEditAcceptKey(c)) {
        QApplication::beep();
        return false;
    }
    if ((c == 8 || c == 22 || c == 24 || u >= 32) && !grid_->CanEditModify())
        return false;
    if (c == 9 || c == 27 || c == 13)
        return false;
    if (c != getypt || !eigenTeken) {
        // The grid's key filter changed the character, or the code page holds another form of it: that one
        // is typed.
        insert(NaarQString(std::string(1, c)));
        return false;
    }
    return true;
}

bool THlvInplaceEdit::event(QEvent* e)
{
    if (e->type() == QEvent::FocusOut)
        klikBijBinnenkomst_ = drukBijBinnenkomst_ = false;
    // The grid's command keys are the grid's, also where the line edit has a use for them (Ctrl+A, Ctrl+K,
    // Ctrl+Delete ...): the override is declined, so the grid's shortcut fires.
    if (e->type() == QEvent::ShortcutOverride && grid_) {
        const QKeySequence reeks(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QAction* actie : grid_->actions()) {
            if (actie->isEnabled() && actie->shortcut() == reeks) {
                e->ignore();
                return true;
            }
        }
    }
    // Esc cancels an edit in progress: no window shortcut takes it away from the editor then.
    if (e->type() == QEvent::ShortcutOverride && grid_ && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape
        && Gewijzigd()) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::InputMethod && grid_
        && WeigerOnbewaarbaar(this, static_cast<QInputMethodEvent*>(e)->commitString())) {
        e->accept();
        return true;
    }
    // With goTabs the grid takes Tab and Shift+Tab; without, they move the focus in the form.
    if (e->type() == QEvent::KeyPress && grid_ && grid_->Model().HeeftOptie(goTabs)) {
        auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) {
            keyPressEvent(toets);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void THlvInplaceEdit::LaadCel(const QString& tekst, bool overschrijven)
{
    celTekst_ = tekst;
    setText(tekst);
    // The user's preference "select the field's content on entry" (the grid's overwrite mode) decides what the
    // first key typed on a cell does, and the editor draws exactly that: on, the value shows selected and the
    // first key replaces it; off, the caret stands at the end of the value and the first key adds to it. The
    // selection is drawn only in the editor that has the keys: the editor of a grid the user is not in would
    // show a selection the keys do not reach (it selects its value when it gets the focus).
    vers_ = overschrijven;
    klikOpVers_ = false;
    if (overschrijven && window()->focusWidget() == this)
        selectAll();
    else
        end(false);
}

void THlvInplaceEdit::NieuweCelTekst(const QString& tekst, bool overschrijven)
{
    if (vers_) {
        if (tekst != text() || tekst != celTekst_)
            LaadCel(tekst, overschrijven);
        return;
    }
    celTekst_ = tekst;
    if (text() == tekst)
        return;
    // When the new text is the shown one without its separators or padding (the edit form that a grouped amount
    // takes once the user clicked into it), the caret stays at the character it stood at, the one clicked.
    const int kars = KarsInEditVorm(text(), cursorPosition(), tekst);
    setText(tekst);
    if (kars >= 0)
        setCursorPosition(kars);
}

void THlvInplaceEdit::KomTerugInCel()
{
    if (!grid_ || Gewijzigd())
        return;
    vers_ = grid_->Model().OverwriteMode();
    klikOpVers_ = false;
    terugInCel_ = true;
    if (vers_ && !text().isEmpty())
        selectAll();
    else
        end(false);
}

void THlvInplaceEdit::BewerkWaarde()
{
    vers_ = false;
    klikOpVers_ = false;
    deselect();
    end(false);
}

void THlvInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    if (!grid_) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A character the cell cannot hold is refused before anything else happens to the cell: on a fresh cell
    // it would otherwise first take the value away.
    if (WeigerOnbewaarbaar(this, e->text())) {
        e->accept();
        return;
    }
    const int toets = e->key();
    const bool ctrlAlt = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    klikOpVers_ = false;
    klikBijBinnenkomst_ = false;
    terugInCel_ = false;
    if (toets == Qt::Key_F2 && !ctrlAlt) {
        BewerkWaarde();
        e->accept();
        return;
    }
    if (vers_) {
        // The first character typed on a cell (or Backspace, Delete) replaces its value.
        const QString tekst = e->text();
        const bool teken = !tekst.isEmpty() && tekst.at(0).isPrint() && !ctrlAlt;
        if (teken || ((toets == Qt::Key_Backspace || toets == Qt::Key_Delete) && !ctrlAlt)) {
            vers_ = false;
            selectAll();
        }
    }
    // End and Home move the caret and end the fresh state: what is typed next goes in at the caret. A selection
    // collapses to that end first (the key stays in the editor); only the next press may go on to the grid.
    if ((toets == Qt::Key_End || toets == Qt::Key_Home) && !ctrlAlt) {
        vers_ = false;
        if (hasSelectedText() && !(e->modifiers() & Qt::ShiftModifier)) {
            if (toets == Qt::Key_End)
                end(false);
            else
                home(false);
            e->accept();
            return;
        }
    }
    if (KeyDown(e))
        return;
    // The caret moved by the user: the value is being edited.
    if (toets == Qt::Key_Left || toets == Qt::Key_Right || toets == Qt::Key_Home || toets == Qt::Key_End)
        vers_ = false;
    if (grid_->OnKeyDown) {
        int toets = e->key();
        grid_->OnKeyDown(toets, e->modifiers());
        if (toets == 0) {
            e->accept();
            return;
        }
    }
    if (e->matches(QKeySequence::Cut))
        Knip();
    else if (e->matches(QKeySequence::Copy))
        Kopieer();
    else if (e->matches(QKeySequence::Paste))
        Plak();
    else if (e->matches(QKeySequence::Undo))
        Ongedaan();
    else if (KeyPress(e))
        QLineEdit::keyPressEvent(e);
    e->accept();
}

void THlvInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    if (grid_)
        grid_->keyReleaseEvent(e);
}

void THlvInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    // The click that brings the keys into the cell enters it as Tab does: the cell shows as its entry left it (a
    // fresh value selected), and the first key acts on it as drawn. Moving the mouse while this button is down
    // selects nothing either.
    const bool terug = std::exchange(terugInCel_, false);
    const bool binnenkomst = std::exchange(klikBijBinnenkomst_, false) || terug;
    if (e->button() == Qt::LeftButton && binnenkomst && vers_) {
        drukBijBinnenkomst_ = true;
        e->accept();
        return;
    }
    // A click in the editor that has the keys already puts the caret where the user clicked, also on a fresh
    // cell: the value is edited from there, and what is typed next goes in at the caret. The second press of a
    // double click leaves the double click to its own handling below.
    if (e->button() == Qt::LeftButton) {
        if (vers_) {
            vers_ = false;
            klikOpVers_ = true;
            klikOpVersTijd_ = e->timestamp();
        } else if (klikOpVers_
                   && e->timestamp() - klikOpVersTijd_ > static_cast<quint64>(QApplication::doubleClickInterval())) {
            klikOpVers_ = false;
        }
    }
    QLineEdit::mousePressEvent(e);
}

void THlvInplaceEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (drukBijBinnenkomst_) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

bool THlvInplaceEdit::PlakVanBuiten(const QString& tekst, const QPoint& plek)
{
    auto* grid = dynamic_cast<TKolomGrid*>(grid_.data());
    if (!grid)
        return false;
    if (grid->CanEditModify()) {
        // The text goes where it was dropped or clicked, as a paste at the caret there: a value the user has not
        // typed in takes the pasted value in its place (the grid's paste decides).
        deselect();
        setCursorPosition(cursorPositionAt(plek));
        vers_ = false;
        grid->PlakVanBuiten(tekst);
    }
    return true;
}

void THlvInplaceEdit::dropEvent(QDropEvent* e)
{
    if (e->source() != this && e->mimeData()->hasText()
        && PlakVanBuiten(e->mimeData()->text(), e->position().toPoint())) {
        e->acceptProposedAction();
        // The drop is done: the caret that showed where the text would land goes, as when the drag leaves (the
        // line edit's own drop, which hides it, did not run).
        QDragLeaveEvent weg;
        QLineEdit::dragLeaveEvent(&weg);
        return;
    }
    QLineEdit::dropEvent(e);
}

void THlvInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()
        && PlakVanBuiten(QApplication::clipboard()->text(QClipboard::Selection), e->position().toPoint())) {
        e->accept();
        return;
    }
    if (drukBijBinnenkomst_ && e->button() == Qt::LeftButton) {
        drukBijBinnenkomst_ = false;
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void THlvInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    drukBijBinnenkomst_ = false;
    // A double click on a fresh cell edits its value with the caret at the end; in a value being edited it
    // selects a word, as in any line edit.
    if ((vers_ || klikOpVers_) && e->button() == Qt::LeftButton)
        BewerkWaarde();
    else
        QLineEdit::mouseDoubleClickEvent(e);
    if (grid_ && grid_->OnDblClick)
        grid_->OnDblClick();
}

void THlvInplaceEdit::wheelEvent(QWheelEvent* e)
{
    if (grid_)
        grid_->wheelEvent(e);
    else
        QLineEdit::wheelEvent(e);
}

void THlvInplaceEdit::focusInEvent(QFocusEvent* e)
{
    // An inactive or wholly read-only grid keeps its editor out of the focus: the grid takes it (and hands
    // it on as an inactive grid does).
    if (grid_ && (grid_->AllesAlleenLezen() || !grid_->Actief())) {
        if (grid_->isVisible())
            grid_->setFocus(e->reason());
        else
            clearFocus();
        return;
    }
    QLineEdit::focusInEvent(e);
    // Every road into the cell comes here: Tab, the grid handing its focus on, a click on the editor. This is the
    // one place where the user's preference "select the field's content on entry" (the grid's overwrite mode)
    // decides how the cell is entered, read as it stands now: a value the user has not changed is entered afresh
    // (selected for the first key to replace it, or with the caret at its end); the click that gave this focus
    // leaves a selected value so (mousePressEvent) and otherwise puts the caret where it was clicked. The window
    // coming back to the front, or a popup closing, is no entry: the cell stays as the user left it.
    const bool binnenkomst = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (binnenkomst)
        terugInCel_ = false;
    if (grid_ && binnenkomst && !Gewijzigd()) {
        vers_ = grid_->Model().OverwriteMode();
        klikOpVers_ = false;
    }
    // A fresh value (it lost its drawn selection with the focus) shows selected again, as the next key replaces it.
    if (vers_ && !text().isEmpty())
        selectAll();
    else if (grid_ && binnenkomst && !Gewijzigd() && e->reason() != Qt::MouseFocusReason)
        end(false);
    klikBijBinnenkomst_ = e->reason() == Qt::MouseFocusReason;
    if (grid_)
        grid_->ZetEditLimiet();
    // A click straight into the editor enters the grid as well: its enter handling runs, as when the grid
    // itself takes the focus.
    const bool vanGrid = focusVanGrid_;
    focusVanGrid_ = false;
    if (grid_ && !vanGrid) {
        TabRichting = 0;
        grid_->Model().OnthoudVorigeCel();
        grid_->DoEnter();
    }
}

void THlvInplaceEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    // The line edit keeps 2 pixels of its own inside each side, as far as the grid's cell margin: the text
    // then stands where the cell draws it, and a value that fits its column fits the editor without being
    // scrolled (which cut off its first character).
    setTextMargins(0, 2, 0, 0);
    end(hasSelectedText());
}

void THlvInplaceEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    // The editor lies over the whole cell: the cell's focus mark is drawn here, on the editor's own colour. It
    // also shows when the grid holds the focus itself, as the keys then still work on this cell.
    if (!grid_ || !grid_->IsActiefControl())
        return;
    QPainter canvas(this);
    TekenCelFocus(canvas, rect(), CelFocusKleur(palette(), palette().color(QPalette::Base)));
}

void THlvInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The grid's own menu when it has one; else the standard menu, with its clipboard and undo entries going
    // through the grid first.
    if (grid_ && grid_->PopupMenu) {
        grid_->PopupMenu->popup(e->globalPos());
        e->accept();
        return;
    }
    QMenu* menu = createStandardContextMenu();
    const std::pair<const char*, void (THlvInplaceEdit::*)()> acties[] = {
        {"edit-cut", &THlvInplaceEdit::Knip},     {"edit-copy", &THlvInplaceEdit::Kopieer},
        {"edit-paste", &THlvInplaceEdit::Plak},   {"edit-delete", &THlvInplaceEdit::Wis},
        {"edit-undo", &THlvInplaceEdit::Ongedaan},
    };
    for (QAction* actie : menu->actions()) {
        for (const auto& [naam, functie] : acties) {
            if (actie->objectName() == QLatin1String(naam)) {
                actie->disconnect();
                connect(actie, &QAction::triggered, this, functie);
            }
        }
    }
    menu->exec(e->globalPos());
    delete menu;
}

void THlvInplaceEdit::Knip()
{
    if (grid_ && !grid_->CanEditModify())
        return;
    if (!grid_ || !grid_->KnipSelectie())
        cut();
}

void THlvInplaceEdit::Kopieer()
{
    if (!grid_ || !grid_->KopieerSelectie())
        copy();
}

void THlvInplaceEdit::Plak()
{
    if (grid_ && !grid_->CanEditModify())
        return;
    if (!grid_ || !grid_->PlakKlembord())
        paste();
}

void THlvInplaceEdit::Wis()
{
    if (grid_ && !grid_->CanEditModify())
        return;
    if ((!grid_ || !grid_->WisSelectie()) && hasSelectedText())
        del();
}

void THlvInplaceEdit::Ongedaan()
{
    if (!grid_ || !grid_->MaakOngedaan())
        undo();
}

bool THlvInplaceEdit::KanOngedaanMaken() const
{
    return grid_ ? grid_->KanOngedaanMaken() : isUndoAvailable();
}

void THlvInplaceEdit::OpenRekenmachine(char teken, const QString& tekst)
{
    TRekenMachine rekenmachine(window());
    rekenmachine.HelpContext = 102;
    rekenmachine.ZetDoel(grid_);
    // The editor's text is read by the one reader, as a figure with every decimal it holds (the result is read
    // in the column's own decimals when it comes back); a text that is no figure starts from nothing, named.
    std::uint8_t soort = valExt;
    if (grid_)
        grid_->IsGetalKolom(soort);
    TWaardeVeld veld;
    veld.Soort = soort == valPercExt ? valPercExt : valExt;
    veld.Decimalen = kRekenDecimalen;
    const std::string invoer = VanQString(tekst);
    const TWaardeLezing lezing = LeesWaarde(invoer, veld);
    if (!lezing.Gelezen())
        NoemNotitie(this, NaarQString(NietGelezenZin({Trim(invoer), veld.Soort, lezing.Uitkomst, 0})));
    rekenmachine.StartMetWaarde(teken, lezing.Gelezen() ? lezing.Waarde : std::string());
    if (rekenmachine.exec() == QDialog::Accepted)
        clear();
}

} // namespace halvorin

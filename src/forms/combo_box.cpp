/*
 * Translates typed value records to and from the index or text of a Qt combo box, and steers its
 * keys, list and focus. SetWaarde turns a record into an index; GetWaarde reads index or text
 * back. Keys reach keyPressEvent directly or, with the list open, through eventFilter; in a
 * choose-only list letters go on through TypeAhead, ZoekTypend and KiesIndex. A user's change ends
 * in Wijziging, which calls OnChange. Opening the list puts laatsteIndex_ back, so a choice must
 * be made after opening.
 */
#include "forms/combo_box.h"

#include "forms/house_fonts.h"
#include "forms/variable_binding.h"
#include "foundation/accents.h"
#include "foundation/later_calls.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <chrono>
#include <utility>

namespace halvorin {

std::string THlvComboBox::TypeBuffer;
std::int64_t THlvComboBox::laatsteTypeTijd_ = 0;
std::function<std::int64_t()> THlvComboBox::Klok = [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
};
std::function<void()> THlvComboBox::Piep = [] { QApplication::beep(); };

namespace {

constexpr std::size_t kTypeBufferMax = 10;
constexpr std::int64_t kTypeAheadMs = 3000;
constexpr std::size_t kMaxTekst = 255;

bool IsTekstKind(TvalType soort)
{
    return soort == valTekst || soort == valTekstMetAcc;
}
bool IsKarakterKind(TvalType soort)
{
    return soort == val1KarStr || soort == valJN;
}
bool IsGetalKind(TvalType soort)
{
    return soort == valPosInt || soort == valInt;
}
bool IsToegestaan(TvalType soort)
{
    return IsKarakterKind(soort) || IsTekstKind(soort) || IsGetalKind(soort);
}

std::string Kleine(std::string tekst)
{
    for (char& c : tekst)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return tekst;
}

std::string Kap(std::string tekst)
{
    if (tekst.size() > kMaxTekst)
        tekst.resize(kMaxTekst);
    return tekst;
}

} // namespace

THlvComboBox::THlvComboBox(QWidget* ouder) : QComboBox(ouder)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setFont(HuisFont("Courier New", 10));
    setMaxVisibleItems(8);
    resize(width(), 20);
    TypeBuffer.clear();

    menu_ = new QMenu(this);
    ongedaan_ = menu_->addAction(QStringLiteral("Ongedaan maken"));
    ongedaan_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    menu_->addSeparator();
    kopieer_ = menu_->addAction(QStringLiteral("Kopieer"));
    kopieer_->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    plak_ = menu_->addAction(QStringLiteral("Plak"));
    plak_->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    knip_ = menu_->addAction(QStringLiteral("Knip"));
    knip_->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(ongedaan_, &QAction::triggered, this, [this] { Ongedaan(); });
    connect(kopieer_, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(NaarQString(GeselecteerdeTekst()));
    });
    connect(plak_, &QAction::triggered, this, [this] {
        if (lineEdit())
            lineEdit()->insert(QApplication::clipboard()->text());
    });
    connect(knip_, &QAction::triggered, this, [this] {
        if (lineEdit())
            lineEdit()->cut();
    });

    // A choice made with the mouse in the list is a change of the user's.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { Wijziging(); });
    // Keys typed while the list is open reach the list first: route them to our own handling.
    view()->installEventFilter(this);
}

THlvComboBox::~THlvComboBox() = default;

// A kind outside the three groups changes nothing. Otherwise the other properties follow the kind:
// yes/no and number kinds become choose-only, valPosInt requires a selection, and case sensitivity
// is dropped outside the text kinds. A later, freer kind does not turn these switches back.
void THlvComboBox::SetHetType(TvalType soort)
{
    if (!IsToegestaan(soort))
        return;
    hetType_ = soort;
    if (soort == valJN || IsGetalKind(soort))
        SetAlleenLezen(true);
    if (soort == valPosInt)
        mustBeSelected_ = true;
    if (!IsTekstKind(soort))
        caseSensitive_ = false;
}

void THlvComboBox::SetMustBeSelected(bool waarde)
{
    if (!waarde && hetType_ == valPosInt)
        return;
    mustBeSelected_ = waarde;
}

void THlvComboBox::SetAlleenLezen(bool waarde)
{
    if (!waarde && (hetType_ == valJN || IsGetalKind(hetType_)))
        return;
    alleenLezen_ = waarde;
    const int index = currentIndex();
    setEditable(!waarde);
    // Qt deletes the edit when the combo stops being editable and makes a new one afterwards, so
    // these settings must be applied after the switch.
    if (QLineEdit* regel = lineEdit()) {
        regel->setMaxLength(static_cast<int>(kMaxTekst));
        // The combo's own popup menu stands for the edit's.
        regel->setContextMenuPolicy(Qt::NoContextMenu);
        // textEdited comes from the user's edits only, so a text that SetWaarde writes with
        // setEditText does not count as a change.
        connect(regel, &QLineEdit::textEdited, this, [this] { Wijziging(); });
    }
    setCurrentIndex(index);
}

void THlvComboBox::SetCaseSensitive(bool waarde)
{
    if (waarde && !IsTekstKind(hetType_))
        return;
    caseSensitive_ = waarde;
}

void THlvComboBox::SetNegeerAlleenLezen(bool waarde)
{
    // The lock is lifted before the flag is set: with the flag on, AlleenLezenSlot returns at once
    // and a lock already in force would stay.
    if (waarde)
        AlleenLezenSlot(false);
    negeerAlleenLezen_ = waarde;
}

// Character kinds compare only the first character, so "J" matches "Ja"; other kinds compare the
// whole text. An empty value matches only an empty item. Without caseSensitive_ both sides are put
// in small letters first.
bool THlvComboBox::ItemGelijk(const std::string& waarde, const std::string& item) const
{
    std::string a = waarde;
    std::string b = item;
    if (IsKarakterKind(hetType_)) {
        a = a.substr(0, 1);
        b = b.substr(0, 1);
    }
    if (caseSensitive_)
        return a == b;
    return Kleine(a) == Kleine(b);
}

// A one-character combo also takes text and number records; other combos take only their own
// group. Anything else raises EvalError before the selection changes. Both remembered indexes
// restart from the index found here.
void THlvComboBox::SetWaarde(const TTypeRec& waarde)
{
    // The binding list hands integer variables over as valInt and text variables as valTekst; those records
    // are of the combo's own kind group and are accepted by a valPosInt or valTekstMetAcc combo.
    const bool zelfdeGroep = waarde.Soort == hetType_
                             || (IsGetalKind(waarde.Soort) && IsGetalKind(hetType_))
                             || (IsTekstKind(waarde.Soort) && IsTekstKind(hetType_));
    if (!IsToegestaan(waarde.Soort) || (!IsKarakterKind(hetType_) && !zelfdeGroep))
        throw EvalError("Verkeerd validatietype in SetWaarde bij " + VanQString(objectName()));

    int index = -1;
    if (IsGetalKind(waarde.Soort)) {
        // Item numbers count from 0, and -1 means no choice. With 3 items, 0 to 2 are taken; 5
        // leaves the index at -1, which becomes 0 below if a selection is required.
        if (waarde.Geheel >= -1 && waarde.Geheel < count())
            index = waarde.Geheel;
    } else {
        // Searched from the end, so of two matching items the last one is chosen.
        for (int i = count() - 1; i >= 0; --i) {
            if (ItemGelijk(waarde.Tekst, VanQString(itemText(i)))) {
                index = i;
                break;
            }
        }
    }
    if (mustBeSelected_ && index == -1 && count() > 0)
        index = 0;

    setCurrentIndex(index);
    // Must follow setCurrentIndex, which overwrites the edit with the item's text; the other way
    // round, a free text that is no item would be lost.
    if (!alleenLezen_ && IsTekstKind(hetType_))
        setEditText(NaarQString(Kap(waarde.Tekst)));
    vorigeIndex_ = index;
    laatsteIndex_ = index;
}

// Character kinds come back as one small letter ("Ja" gives "j"), text kinds as at most 255 bytes,
// number kinds as the index, -1 when nothing is chosen. An item's text is returned untrimmed, the
// text of an editable combo trimmed.
TTypeRec THlvComboBox::GetWaarde() const
{
    TTypeRec rec;
    rec.Soort = hetType_;
    const int index = currentIndex();
    if (alleenLezen_) {
        const std::string item = index >= 0 ? VanQString(itemText(index)) : std::string();
        if (IsKarakterKind(hetType_))
            rec.Tekst = Kleine(item.substr(0, 1));
        else if (IsTekstKind(hetType_))
            rec.Tekst = Kap(item);
        else
            rec.Geheel = index;
    } else {
        const std::string tekst = Trim(VanQString(currentText()));
        if (IsKarakterKind(hetType_))
            rec.Tekst = Kleine(tekst.substr(0, 1));
        else if (IsTekstKind(hetType_))
            rec.Tekst = Kap(tekst);
        else
            rec.Geheel = index;
    }
    return rec;
}

bool THlvComboBox::HaalWaarde(TTypeRec& waarde, int, int)
{
    waarde = GetWaarde();
    return true;
}

void THlvComboBox::AlleenLezenSlot(bool slot)
{
    if (negeerAlleenLezen_)
        return;
    slot_ = slot;
    PasEnabledToe();
}

void THlvComboBox::ZetEnabled(bool waarde)
{
    // While the lock is on the request is dropped, not kept for later: unlocking returns to the
    // state asked for before the lock.
    if (slot_)
        return;
    gewenstEnabled_ = waarde;
    PasEnabledToe();
}

void THlvComboBox::PasEnabledToe()
{
    setEnabled(!slot_ && gewenstEnabled_);
}

void THlvComboBox::Wijziging()
{
    gewijzigd_ = true;
    if (OnChange)
        OnChange();
}

// The list opens first because showPopup puts laatsteIndex_ back and would overwrite an earlier
// choice. The list's own row is set too, since Enter takes that row. setCurrentIndex does not emit
// activated, so Wijziging is called here.
void THlvComboBox::KiesIndex(int index)
{
    if (!view()->isVisible())
        showPopup();
    setCurrentIndex(index);
    view()->setCurrentIndex(model()->index(index, modelColumn(), rootModelIndex()));
    Wijziging();
}

void THlvComboBox::BewaarGeschiedenis()
{
    if (!geschiedenisOpslaan_)
        return;
    const std::string tekst = Trim(VanQString(currentText()));
    // An empty entry is no history: it would only add a blank line to the list.
    if (tekst.empty())
        return;
    for (int i = 0; i < count(); ++i) {
        if (Trim(VanQString(itemText(i))) == tekst)
            return;
    }
    insertItem(0, NaarQString(tekst));
    setCurrentIndex(0);
}

// With Anna, Carla and Emma as items, "c" finds Carla. "b" begins no item, so the first one not
// before it, again Carla, is chosen with a beep; "z" lies past them all and gives Emma. The second
// pass follows list order, so it finds the nearest item only in a sorted list.
void THlvComboBox::ZoekTypend(const std::string& tekst)
{
    MuisWegVanLijst();
    if (tekst.empty() || tekst == "\x1b" || count() == 0)
        return;
    // Compared in the search form (ZoekVorm), as every search, filter and sort compares: "e" finds "\xC9mile".
    const std::string zoek = ZoekVorm(tekst);
    for (int i = 0; i < count(); ++i) {
        if (ZoekVorm(VanQString(itemText(i))).starts_with(zoek)) {
            KiesIndex(i);
            return;
        }
    }
    int index = count() - 1;
    for (int i = 0; i < count(); ++i) {
        if (ZoekVorm(VanQString(itemText(i))) >= zoek) {
            index = i;
            break;
        }
    }
    KiesIndex(index);
    if (Piep)
        Piep();
}

void THlvComboBox::TypeAhead(char teken)
{
    const std::int64_t nu = Klok ? Klok() : 0;
    // A letter extends the search while the buffer holds 1 to 9 characters and the pause is under
    // 3000 ms: "d" and "e" 2999 ms apart search "de", 3000 ms apart just "e". Without a clock the
    // time is 0 and no pause ends a search.
    if (TypeBuffer.size() < kTypeBufferMax && nu - laatsteTypeTijd_ < kTypeAheadMs && !TypeBuffer.empty())
        TypeBuffer += teken;
    else
        TypeBuffer = std::string(1, teken);
    laatsteTypeTijd_ = nu;
    ZoekTypend(TypeBuffer);
}

// The area is the combo plus maxVisibleItems rows below it. A combo of 200 by 20 at (100, 100)
// with 8 rows of 16 gives 200 by 20 + 128 = 148; a pointer inside it goes to (290, 110), which is
// on the combo itself. An empty list counts the font's height as its row.
std::optional<QPoint> THlvComboBox::MuisWegPunt(const QPoint& muisOpScherm) const
{
    const int itemHoogte = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height();
    const QPoint linksBoven = mapToGlobal(QPoint(0, 0));
    const QRect gebied(linksBoven, QSize(width(), height() + std::max(itemHoogte, 1) * maxVisibleItems()));
    if (!gebied.contains(muisOpScherm))
        return std::nullopt;
    return QPoint(linksBoven.x() + width() - 10, linksBoven.y() + height() / 2);
}

void THlvComboBox::MuisWegVanLijst()
{
    // Moving the pointer is refused by some platforms (Wayland, offscreen); the list then simply opens
    // under the pointer.
    if (const auto doel = MuisWegPunt(QCursor::pos()))
        QCursor::setPos(*doel);
}

void THlvComboBox::showPopup()
{
    MuisWegVanLijst();
    QComboBox::showPopup();
    // -2 means that no index has been recorded yet, so nothing is put back. setCurrentIndex(-1)
    // empties the edit, hence the typed text is written again after it.
    if (laatsteIndex_ >= -1) {
        setCurrentIndex(laatsteIndex_);
        if (laatsteIndex_ == -1 && lineEdit())
            setEditText(NaarQString(laatsteTekst_));
    }
}

void THlvComboBox::hidePopup()
{
    // Asked before Qt closes the list. A call with the list already closed stops after that, so it
    // neither records an index nor calls ControlVerlaten.
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (!wasOpen)
        return;
    laatsteTekst_ = VanQString(currentText());
    laatsteIndex_ = currentIndex();
    ControlVerlaten(ItemNr(), this);
}

void THlvComboBox::Verlaat(bool vooruit)
{
    TabRichting = vooruit ? 1 : 2;
    focusNextPrevChild(vooruit);
}

void THlvComboBox::TabOfEnter(bool terug)
{
    const int index = currentIndex();
    if (view()->isVisible()) {
        hidePopup();
        setCurrentIndex(index);
    }
    // OnChange is called on each Tab or Enter, even when the choice is the same, and before the
    // focus moves.
    Wijziging();
    Verlaat(!terug);
}

bool THlvComboBox::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        // Tab is caught here because Qt uses it to move the focus before keyPressEvent would see
        // it.
        if (toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab) {
            TabOfEnter(toets->key() == Qt::Key_Backtab || (toets->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QComboBox::event(gebeurtenis);
}

bool THlvComboBox::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == view() && gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        const bool teken = !toets->text().isEmpty() && toets->text().at(0) >= QLatin1Char(' ')
                           && !(toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const int key = toets->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The row the arrows reached in the open list is the choice that Enter keeps.
            if (view()->currentIndex().isValid())
                setCurrentIndex(view()->currentIndex().row());
            keyPressEvent(toets);
            return true;
        }
        // In a choose-only list, letters and Backspace belong to the type-ahead; Tab and the page
        // keys are ours in either mode. Tab goes to event, since keyPressEvent has no case for it.
        // Arrows are left to Qt.
        if ((alleenLezen_ && (teken || key == Qt::Key_Backspace)) || key == Qt::Key_Tab
            || key == Qt::Key_Backtab || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                event(gebeurtenis);
            else
                keyPressEvent(toets);
            return true;
        }
    }
    return QComboBox::eventFilter(object, gebeurtenis);
}

void THlvComboBox::keyPressEvent(QKeyEvent* toets)
{
    const Qt::KeyboardModifiers mods =
        toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool open = view()->isVisible();
    switch (toets->key()) {
    case Qt::Key_Escape:
        if (open) {
            hidePopup();
            return;
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (open)
            hidePopup();
        QWidget* form = window();
        // A combo that is itself the window would receive its own copy and send it again without
        // end.
        if (form && form != this) {
            QKeyEvent kopie(QEvent::KeyPress, toets->key(), toets->modifiers());
            QCoreApplication::sendEvent(form, &kopie);
        }
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A choose-only list has no caret to move: without Shift the key is refused.
        if (alleenLezen_ && !(mods & Qt::ShiftModifier)) {
            if (Piep)
                Piep();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (mods == Qt::NoModifier && !open) {
            Verlaat(toets->key() == Qt::Key_Down);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TabOfEnter(mods & Qt::ShiftModifier);
        return;
    case Qt::Key_Backspace:
        if (alleenLezen_) {
            TypeAhead('\b');
            return;
        }
        break;
    case Qt::Key_Delete:
        if (alleenLezen_)
            return;
        break;
    default:
        if (alleenLezen_ && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && !toets->text().isEmpty()
            && toets->text().at(0) >= QLatin1Char(' ')) {
            const std::string teken = VanQString(toets->text().left(1));
            TypeAhead(teken.empty() ? '?' : teken[0]);
            return;
        }
        break;
    }
    QComboBox::keyPressEvent(toets);
}

void THlvComboBox::keyReleaseEvent(QKeyEvent* toets)
{
    const Qt::KeyboardModifiers mods =
        toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = toets->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::ShiftModifier) {
        if (view()->isVisible())
            hidePopup();
        else
            showPopup();
    } else if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && alleenLezen_ && !mustBeSelected_) {
        setCurrentIndex(-1);
        TypeBuffer.clear();
        Wijziging();
    }
    QComboBox::keyReleaseEvent(toets);
}

void THlvComboBox::focusInEvent(QFocusEvent* gebeurtenis)
{
    QComboBox::focusInEvent(gebeurtenis);
    // Focus that comes back from a popup is no new entry: the index for undo and the remembered
    // text must stay those of the real entry.
    if (gebeurtenis->reason() == Qt::PopupFocusReason)
        return;
    binnen_ = true;
    indexBijBinnenkomst_ = currentIndex();
    laatsteIndex_ = currentIndex();
    laatsteTekst_ = VanQString(currentText());
    // The caret goes to the start without a selection once Qt's own focus handling (which selects the whole
    // text) has run.
    Straks(this, [this] {
        if (QLineEdit* regel = lineEdit()) {
            regel->deselect();
            regel->setCursorPosition(0);
        }
    });
    MeldControlBetreden(this);
    TypeBuffer.clear();
}

void THlvComboBox::focusOutEvent(QFocusEvent* gebeurtenis)
{
    QComboBox::focusOutEvent(gebeurtenis);
    // Opening a popup is not leaving, and binnen_ lets a leaving count only after an entry.
    if (gebeurtenis->reason() == Qt::PopupFocusReason || !binnen_)
        return;
    // History goes first, because it may insert the text and select it at index 0; ControlVerlaten
    // then runs with the final index.
    if (!alleenLezen_ && IsTekstKind(hetType_))
        BewaarGeschiedenis();
    ControlVerlaten(ItemNr(), this);
    binnen_ = false;
}

std::string THlvComboBox::GeselecteerdeTekst() const
{
    if (QLineEdit* regel = lineEdit())
        return VanQString(regel->selectedText());
    // A choose-only list shows its text selected as a whole.
    return VanQString(currentText());
}

void THlvComboBox::PasMenuAan()
{
    const bool geselecteerd = !GeselecteerdeTekst().empty();
    kopieer_->setEnabled(geselecteerd);
    plak_->setVisible(!alleenLezen_);
    knip_->setVisible(!alleenLezen_);
    plak_->setEnabled(!alleenLezen_ && !QApplication::clipboard()->text().isEmpty());
    knip_->setEnabled(!alleenLezen_ && geselecteerd);
    if (alleenLezen_)
        ongedaan_->setEnabled(currentIndex() != indexBijBinnenkomst_
                              && !(mustBeSelected_ && indexBijBinnenkomst_ == -1));
    else
        ongedaan_->setEnabled(gewijzigd_);
}

void THlvComboBox::Ongedaan()
{
    if (alleenLezen_) {
        setCurrentIndex(indexBijBinnenkomst_);
    } else {
        if (QLineEdit* regel = lineEdit())
            regel->deselect();
        // The current and previous index change places, so a second undo reverses the first: 5
        // with previous 2 gives 2 with previous 5, then 5 again.
        const int vorige = vorigeIndex_;
        vorigeIndex_ = currentIndex();
        setCurrentIndex(vorige);
    }
    Wijziging();
}

void THlvComboBox::contextMenuEvent(QContextMenuEvent* gebeurtenis)
{
    PasMenuAan();
    menu_->exec(gebeurtenis->globalPos());
}

} // namespace halvorin

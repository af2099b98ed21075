#include "forms/character_set_field.h"

#include "forms/column_definition.h"
#include "forms/text_input_guard.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/value_kinds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

// Refuses a text with a character outside the set: a typed key changes nothing then. A text the field was
// given with such characters (stored before the field had its set) stays editable: a change is refused only
// when it brings in a character outside the set.
class TTekenSetValidator final : public QValidator {
public:
    TTekenSetValidator(QLineEdit* veld, std::string toegestaan)
        : QValidator(veld), toegestaan_(std::move(toegestaan)), vorige_(veld->text())
    {
        connect(veld, &QLineEdit::textChanged, this, [this](const QString& tekst) { vorige_ = tekst; });
    }

    State validate(QString& invoer, int& /*pos*/) const override
    {
        const std::string tekst = VanQString(invoer);
        if (LaatsteOngeldigTeken(tekst, toegestaan_, valTekst) == 0)
            return Acceptable;
        return Buiten(tekst) <= Buiten(VanQString(vorige_)) ? Acceptable : Invalid;
    }

private:
    // How many characters of the text are outside the set.
    std::size_t Buiten(const std::string& tekst) const
    {
        return static_cast<std::size_t>(std::count_if(tekst.begin(), tekst.end(), [this](char c) {
            return toegestaan_.find(c) == std::string::npos;
        }));
    }

    std::string toegestaan_;
    // The field's text before the change that is validated.
    QString vorige_;
};

// Takes the field's pastes (the paste keys and the context menu's entry) and pastes what the set allows.
class TTekenSetPlakker final : public QObject {
public:
    TTekenSetPlakker(QLineEdit* veld, std::string toegestaan)
        : QObject(veld), veld_(veld), toegestaan_(std::move(toegestaan))
    {
    }

    // The clipboard text cleaned as a grid column cleans a paste (NormaliseerInvoer), in place of the selection.
    // What is left out (the characters the system's texts cannot hold, those outside the set) is named in one
    // note, as a grid column names it.
    // The length is judged on what the field keeps of the text, so a number copied with spaces or dots fits;
    // what is still longer than the room is cut to it, and the note says how many characters the field holds.
    void Plak() { Plak(QApplication::clipboard()->text()); }
    void Plak(const QString& tekst)
    {
        if (veld_->isReadOnly())
            return;
        std::vector<char32_t> onbewaarbaar;
        const QString bewaarbaar = NeemBewaarbaarOver(tekst, onbewaarbaar);
        const auto lengte = [](const QString& t) { return static_cast<int>(t.size()); };
        const int ruimte = std::max(veld_->maxLength() - lengte(veld_->text()) + lengte(veld_->selectedText()), 0);
        std::string buiten;
        std::string gehouden = NormaliseerInvoer(VanQString(bewaarbaar), toegestaan_, valTekst,
                                                 lengte(bewaarbaar), 0, &buiten);
        const bool afgekapt = static_cast<int>(gehouden.size()) > ruimte;
        if (afgekapt)
            gehouden.resize(static_cast<std::size_t>(ruimte));
        veld_->insert(NaarQString(gehouden));
        // The line breaks and tabs of a copied text are no characters the user typed.
        std::erase_if(buiten, [](char c) { return static_cast<unsigned char>(c) < 32; });
        NoemWeggelaten(veld_, onbewaarbaar, buiten, afgekapt ? veld_->maxLength() : 0);
    }

    // A typed character outside the set: refused with a beep and the note that names it.
    bool Geweigerd(const QKeyEvent& toets) const
    {
        if (veld_->isReadOnly() || toets.text().size() != 1 || (toets.modifiers() & ~(Qt::ShiftModifier |
                                                                                      Qt::KeypadModifier)))
            return false;
        // A character the system's texts cannot hold is the text guard's to name.
        if (OnbewaarbaarTeken(toets.text()) != 0)
            return false;
        const QChar teken = toets.text().front();
        if (teken.unicode() < 32 || teken.unicode() == 127)
            return false;
        const std::string tekst = VanQString(QString(teken));
        if (tekst.size() != 1 || toegestaan_.find(tekst.front()) != std::string::npos)
            return false;
        QApplication::beep();
        NoemGeweigerdTeken(veld_, teken.unicode());
        return true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (object != veld_)
            return false;
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
            Plak();
            return true;
        }
        if (e->type() == QEvent::KeyPress && Geweigerd(*static_cast<QKeyEvent*>(e)))
            return true;
        if (e->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(e);
            if (drop->source() == veld_ || !drop->mimeData()->hasText() || veld_->isReadOnly())
                return false;
            veld_->setCursorPosition(veld_->cursorPositionAt(drop->position().toPoint()));
            veld_->deselect();
            Plak(drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
            && QApplication::clipboard()->supportsSelection() && !veld_->isReadOnly()) {
            veld_->deselect();
            veld_->setCursorPosition(veld_->cursorPositionAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
            Plak(QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        if (e->type() == QEvent::ContextMenu) {
            // The field's own menu, its paste entry going through the set.
            QMenu* menu = veld_->createStandardContextMenu();
            for (QAction* actie : menu->actions()) {
                // Known by its name, or by its caption where the platform names no action.
                if (actie->objectName() == QLatin1String("edit-paste")
                    || actie->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                    actie->disconnect();
                    connect(actie, &QAction::triggered, this, [this] { Plak(); });
                }
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
        return false;
    }

private:
    QLineEdit* veld_;
    std::string toegestaan_;
};

} // namespace

void BeperkTotTekens(QLineEdit* veld, const std::string& toegestaan)
{
    // Every paste, drop and middle-click paste goes through the set here; the text guard leaves them to it.
    veld->setProperty(kEigenPlak, true);
    veld->setValidator(new TTekenSetValidator(veld, toegestaan));
    veld->installEventFilter(new TTekenSetPlakker(veld, toegestaan));
}

void TelefoonVeld(QLineEdit* veld)
{
    BeperkTotTekens(veld, kTelefoonTekens);
}

void TelefoonKolom(TColObject& kolom)
{
    kolom.SetSpecStr(kTelefoonTekens);
}

} // namespace halvorin

#include "forms/date_field.h"

#include "forms/column_definition.h"
#include "forms/column_grid.h"
#include "forms/note_keeper.h"
#include "forms/pasted_pieces.h"
#include "forms/pasted_values.h"
#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/value_kinds.h"

#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace halvorin {

TToetsBesluit ToetsInEditor(char teken, const TColObject& kolom, QLineEdit* editor, const std::string& celTekst,
                            QWidget* bij)
{
    std::string tekst = editor ? VanQString(editor->text()) : celTekst;
    const bool selectie = editor && editor->hasSelectedText();
    if (selectie)
        tekst = VanQString(editor->text().remove(editor->selectionStart(), editor->selectedText().size()));
    const int kars = editor && !selectie ? editor->cursorPosition() : -1;
    const TToetsBesluit besluit = FilterToets(teken, kolom, tekst, selectie, kars);
    if (besluit.VolJaar)
        return besluit;
    if (besluit.Piep) {
        if (besluit.NietInSoort)
            NoemGeweigerdTeken(bij, Cp1252ToCodePoint(static_cast<unsigned char>(teken)));
        // A full field says why it takes no more, as it does for a character it does not take.
        else if (besluit.Vol)
            NoemVolVeld(bij, besluit.VolLengte);
        return besluit;
    }
    if (!editor)
        return besluit;
    // The typed character goes over the one at this place: it is selected, and the editor types over it.
    if (besluit.Overschrijf >= 0)
        editor->setSelection(besluit.Overschrijf, 1);
    if (besluit.WisSelectie)
        editor->del();
    if (besluit.Leegmaken)
        editor->clear();
    return besluit;
}

namespace {

constexpr int kDatumLengte = 10;

// The date rules of one field: a date column as a grid holds it, with the grid's bounds, and the separator the
// field shows its date with at rest.
class TDatumVeldRegels : public QObject {
public:
    TDatumVeldRegels(QLineEdit* veld, char scheiding) : QObject(veld), veld_(veld), scheiding_(scheiding)
    {
        kolom_.SetValidatie(valDatumEE);
    }

    const TColObject& Kolom() const { return kolom_; }
    char Scheiding() const { return scheiding_; }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (object != veld_ || veld_->isReadOnly())
            return false;
        if (e->type() == QEvent::FocusOut) {
            const auto reden = static_cast<QFocusEvent*>(e)->reason();
            if (reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason)
                ToonDatumVeld(veld_);
            return false;
        }
        // Every road of a text into the field reads it as a date: the keys, the menu's "Plakken", a drop and a
        // middle-click paste of the selection.
        if (e->type() == QEvent::ContextMenu) {
            Menu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(e);
            if (drop->source() == veld_ || !drop->mimeData()->hasText())
                return false;
            veld_->deselect();
            veld_->setCursorPosition(veld_->cursorPositionAt(drop->position().toPoint()));
            Plak(drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
            if (QApplication::clipboard()->supportsSelection()) {
                veld_->deselect();
                veld_->setCursorPosition(veld_->cursorPositionAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
                Plak(QApplication::clipboard()->text(QClipboard::Selection));
            }
            return true;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->matches(QKeySequence::Paste)) {
            Plak(QApplication::clipboard()->text());
            return true;
        }
        const QString tekst = toets->text();
        if (tekst.isEmpty() || !tekst.at(0).isPrint() || (toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        if (WeigerOnbewaarbaar(veld_, tekst)) {
            TKolomGrid::Piep();
            return true;
        }
        for (const char c : VanQString(tekst)) {
            const TToetsBesluit besluit = ToetsInEditor(c, kolom_, veld_, {}, veld_);
            if (besluit.Piep) {
                TKolomGrid::Piep();
                break;
            }
            if (besluit.Teken != 0)
                veld_->insert(NaarQString(std::string(1, besluit.Teken)));
        }
        return true;
    }

private:
    // The field's standard menu, its "Plakken" reading the clipboard as the keys do.
    void Menu(const QPoint& plek)
    {
        std::unique_ptr<QMenu> menu(veld_->createStandardContextMenu());
        for (QAction* actie : menu->actions()) {
            // Known by its name, or by its caption where the platform names no action.
            if (actie->objectName() == QLatin1String("edit-paste")
                || actie->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                actie->disconnect();
                connect(actie, &QAction::triggered, this, [this] { Plak(QApplication::clipboard()->text()); });
            }
        }
        menu->exec(plek);
    }

    // A paste takes one date in place of the selection (or at the caret), as a grid's date cell does: the first
    // piece of the text (the rest is named). A text that is no date, or a date that does not fit beside what the
    // field holds, leaves the field as it was and is named.
    void Plak(const QString& bron)
    {
        std::vector<std::string> overige;
        std::size_t aantal = 0;
        std::vector<char32_t> weg;
        const std::string stuk = VanQString(NeemBewaarbaarOver(EersteStuk(bron, overige, aantal), weg));
        const TWaardeVeld veld = WaardeVeld(kolom_);
        const TWaardeLezing gelezen = LeesWaarde(stuk, veld);
        const auto weiger = [&](TLeesUitkomst uitkomst) {
            TKolomGrid::Piep();
            NoemNotitie(veld_, WeggelatenNotitie(weg, {}, 0, NaarQString(NietOvergenomenNotitie(
                                                                  {{Trim(stuk), valDatumEE, uitkomst, veld.Lengte}},
                                                                  overige, {}, aantal))));
            HoudNotitieVast(veld_);
        };
        if (!gelezen.Gelezen()) {
            weiger(gelezen.Uitkomst);
            return;
        }
        const QString waarde = NaarQString(Trim(gelezen.Waarde));
        const int start = veld_->hasSelectedText() ? veld_->selectionStart() : veld_->cursorPosition();
        const int lengte = static_cast<int>(veld_->selectedText().size());
        QString nieuw = veld_->text();
        nieuw.replace(start, lengte, waarde);
        if (nieuw.size() > kDatumLengte) {
            weiger(TLeesUitkomst::TeLang);
            return;
        }
        // Typed in as the user's own edit (the field's owner hears of it as of a key), the caret after it.
        if (lengte > 0)
            veld_->setSelection(start, lengte);
        else
            veld_->setCursorPosition(start);
        veld_->insert(waarde);
        if (NoemWeggelaten(veld_, weg, {}, 0, NaarQString(NietOvergenomenNotitie({}, overige, {}, aantal))))
            HoudNotitieVast(veld_);
    }

    QLineEdit* veld_;
    char scheiding_;
    TColObject kolom_;
};

const TDatumVeldRegels* Regels(const QLineEdit* veld)
{
    for (const QObject* kind : veld->children())
        if (const auto* regels = dynamic_cast<const TDatumVeldRegels*>(kind))
            return regels;
    return nullptr;
}

} // namespace

void MaakDatumVeld(QLineEdit* veld, char scheiding)
{
    if (Regels(veld))
        return;
    veld->setMaxLength(kDatumLengte);
    veld->setProperty(kEigenPlak, true);
    veld->installEventFilter(new TDatumVeldRegels(veld, scheiding));
}

namespace {

const TColObject& VeldKolom(const QLineEdit* veld, TColObject& standaard)
{
    standaard.SetValidatie(valDatumEE);
    const TDatumVeldRegels* regels = Regels(veld);
    return regels ? regels->Kolom() : standaard;
}

} // namespace

std::string DatumVeldWaarde(const QLineEdit* veld)
{
    TColObject standaard;
    const TColObject& kolom = VeldKolom(veld, standaard);
    const TWaardeLezing lezing = LeesWaarde(StripString(VanQString(veld->text()), kolom), WaardeVeld(kolom));
    if (!lezing.Gelezen())
        return {};
    // A date as stored; a text of digits and separators that is no date as its digits, for the check to refuse.
    std::string tekst = lezing.Waarde;
    (void)NormaliseerDatum(tekst, valDatumEE);
    std::string cijfers;
    for (const char c : tekst)
        if (c >= '0' && c <= '9')
            cijfers += c;
    return cijfers;
}

void ToonDatumVeld(QLineEdit* veld)
{
    std::string tekst = Trim(VanQString(veld->text()));
    if (tekst.empty() || !NormaliseerDatum(tekst, valDatumEE))
        return;
    const TDatumVeldRegels* regels = Regels(veld);
    if (regels)
        std::replace(tekst.begin(), tekst.end(), '/', regels->Scheiding());
    if (NaarQString(tekst) != veld->text())
        veld->setText(NaarQString(tekst));
}

int ControleerDatumVeld(const QLineEdit* veld, std::string& melding)
{
    // Read as a grid's date cell is when it is left: what the reader does not take is refused in its words.
    TColObject standaard;
    const TColObject& kolom = VeldKolom(veld, standaard);
    // The empty mask ("/  /") is an empty field.
    const std::string tekst = StripString(VanQString(veld->text()), kolom);
    const TWaardeVeld waardeVeld = WaardeVeld(kolom);
    const TWaardeLezing lezing = LeesWaarde(tekst, waardeVeld);
    if (!lezing.Gelezen()) {
        const int code = kolom.Validatie() == valDatum ? 2 : 9;
        melding = OngeldigeInvoerMeldingen[static_cast<std::size_t>(code)] + "\r\n"
                  + NietGelezenZin({tekst, kolom.Validatie(), lezing.Uitkomst, waardeVeld.Lengte});
        return code;
    }
    return ValideerCel(StripString(lezing.Waarde, kolom), kolom, melding);
}

} // namespace halvorin

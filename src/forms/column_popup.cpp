/*
 * A table pairs menu captions and keys with member functions of the grid, and the row's index ties
 * together the menu entry, the grid's shortcut action and the Item enum. The constructor builds
 * the entries without a target; until Koppel supplies a grid, opening the menu changes nothing and
 * no key works. After that, events of the grid recompute which keys it may keep beside its
 * window's, and each opening recomputes the entries from the current column and editor.
 */
#include "forms/column_popup.h"

#include "forms/column_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>

namespace halvorin {

namespace {

using TCommando = void (TKolomGrid::*)();

struct TItemDef {
    const char* caption;     // nullptr: a separator
    const char* shortcut;    // empty: none
    // With nullptr Koppel skips the row whole, so neither an entry nor a key is bound.
    TCommando commando;
};

// In menu order. The second separator carries Ctrl+G, which converts like Ctrl+F.
const std::array<TItemDef, TKolomPopUp::AantalItems> kItems = {{
    {"&Ongedaan maken", "Ctrl+Z", &TKolomGrid::CmdOngedaanMaken},
    {"&Kopieer", "Ctrl+C", &TKolomGrid::CmdKopieer},
    {"&Plak", "Ctrl+V", &TKolomGrid::CmdPlak},
    {"K&nip", "Ctrl+X", &TKolomGrid::CmdKnip},
    {nullptr, "", nullptr},
    {"&Invoegen blanco regel", "Ctrl+Ins", &TKolomGrid::CmdInvoegenRegel},
    {"&Leegmaken regel", "Ctrl+Del", &TKolomGrid::CmdLeegmakenRegel},
    {nullptr, "Ctrl+G", &TKolomGrid::CmdEuroNaarGulden},
    {"&Euro naar gulden", "Ctrl+F", &TKolomGrid::CmdEuroNaarGulden},
    {"&Gulden naar euro", "Ctrl+E", &TKolomGrid::CmdGuldenNaarEuro},
    {"&Rekenmachine", "F5", &TKolomGrid::CmdRekenmachine},
    {"&Datum vandaag", "Ctrl+D", &TKolomGrid::CmdDatumVandaag},
    {"Land&code", "Ctrl+L", &TKolomGrid::CmdLandcode},
    {"Omzetten naar IBAN", "Ctrl+I", &TKolomGrid::CmdNaarIBAN},
    {"&Kalender", "Ctrl+K", &TKolomGrid::CmdKalender},
    {nullptr, "", nullptr},
    {"Kopieer/wis &meerdere cellen...", "Ctrl+A", &TKolomGrid::CmdMeerdereCellen},
    {"&Doorkopieren", "", &TKolomGrid::CmdDoorkopieren},
}};

// A range test that rests on the order of TvalType: a kind declared between these two bounds
// counts as a number here.
bool IsHeelOfBedragSoort(TvalType soort)
{
    return soort >= valPosInt && soort <= valInt64;
}

} // namespace

TKolomPopUp::TKolomPopUp(QWidget* ouder) : QMenu(ouder)
{
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        QAction* actie = nullptr;
        if (!kItems[i].caption) {
            actie = addSeparator();
        } else {
            // The key is shown in the menu's shortcut column; the working shortcut is the grid's action.
            QString tekst = QString::fromLatin1(kItems[i].caption);
            if (*kItems[i].shortcut)
                tekst += QLatin1Char('\t') + QKeySequence(QString::fromLatin1(kItems[i].shortcut))
                                                 .toString(QKeySequence::NativeText);
            actie = addAction(tekst);
        }
        // BijOpenen finds entries by Item value, so the rows of kItems and the enum must keep the
        // same order: row 14 is miKalender.
        items_[i] = actie;
    }
    connect(this, &QMenu::aboutToShow, this, [this] { BijOpenen(); });
}

void TKolomPopUp::Koppel(TKolomGrid* grid)
{
    // Binding the same grid twice would give it two actions for one key, which Qt treats as
    // ambiguous and triggers neither.
    if (!grid || grid == grid_)
        return;
    grid_ = grid;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        const TCommando commando = kItems[i].commando;
        if (!commando)
            continue;
        if (kItems[i].caption) {
            // Drops the connection to an earlier grid; otherwise one click would run the command
            // on both.
            items_[i]->disconnect();
            connect(items_[i], &QAction::triggered, grid, [grid, commando] { (grid->*commando)(); });
        }
        if (*kItems[i].shortcut) {
            // The grid owns the action, so it is deleted with the grid and the pointer kept in
            // sneltoetsen_ is valid only as long as grid_ is.
            auto* sneltoets = new QAction(grid);
            sneltoets->setObjectName(QStringLiteral("sneltoets%1").arg(i));
            sneltoets->setShortcut(QKeySequence(QString::fromLatin1(kItems[i].shortcut)));
            // Works while the grid or a child such as its editor has the focus. This context also
            // keeps StemAfOpVenster from counting the grid's own keys as the window's.
            sneltoets->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(sneltoets, &QAction::triggered, grid, [grid, commando] { (grid->*commando)(); });
            grid->addAction(sneltoets);
            sneltoetsen_[i] = sneltoets;
        }
    }
    grid->installEventFilter(this);
}

bool TKolomPopUp::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The grid's window is known for certain once it shows, moves to another parent or takes the focus.
    const QEvent::Type type = gebeurtenis->type();
    if (object == grid_ && (type == QEvent::Show || type == QEvent::ParentChange || type == QEvent::FocusIn))
        StemAfOpVenster();
    return QMenu::eventFilter(object, gebeurtenis);
}

void TKolomPopUp::StemAfOpVenster()
{
    TKolomGrid* grid = grid_;
    // This return must come before the loop over sneltoetsen_: grid_ turns null when the grid is
    // destroyed, and its actions are gone then too.
    if (!grid)
        return;
    QWidget* venster = grid->window();
    // The window's own bindings: actions for the whole window that act in it (added to one of its widgets).
    QList<QKeySequence> vensterToetsen;
    for (QAction* actie : venster->findChildren<QAction*>()) {
        const Qt::ShortcutContext context = actie->shortcutContext();
        if (context != Qt::WindowShortcut && context != Qt::ApplicationShortcut)
            continue;
        bool inVenster = false;
        // An action found below the window may serve a widget of another window, such as a child
        // dialog; that one takes no key from the grid.
        for (QObject* gebruiker : actie->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(gebruiker);
            inVenster = inVenster || (widget && widget->window() == venster);
        }
        if (inVenster)
            vensterToetsen += actie->shortcuts();
    }
    // Sets both states, so a grid moved to another window gets back the keys that are free there.
    // Rows without a shortcut have a null action.
    for (QAction* sneltoets : sneltoetsen_)
        if (sneltoets)
            sneltoets->setEnabled(!vensterToetsen.contains(sneltoets->shortcut()));
}

void TKolomPopUp::BijOpenen()
{
    TKolomGrid* grid = grid_;
    if (!grid)
        return;
    const int kolom = grid->Model().Col();
    if (kolom < 0 || kolom >= grid->KolomCount())
        return;
    const TColObject& def = grid->Kolom(kolom);
    if (def.Readonly()) {
        for (QAction* actie : items_)
            actie->setVisible(false);
        return;
    }
    // Undoes what the previous opening hid or disabled. Entries without a rule below, such as
    // miRekenmachine, stay as set here.
    for (QAction* actie : items_) {
        actie->setVisible(true);
        actie->setEnabled(true);
    }
    const TvalType soort = def.Validatie();
    const bool bewerk = grid->CanEditModify();
    QLineEdit* editor = grid->Editor();
    const bool selectie = editor && editor->hasSelectedText();
    const bool tekst = soort == valTekst || soort == valTekstMetAcc;
    const auto& model = grid->Model();
    items_[miOngedaan]->setEnabled(grid->KanOngedaanMaken());
    items_[miKopieer]->setEnabled(selectie);
    items_[miPlak]->setEnabled(bewerk && !QApplication::clipboard()->text().isEmpty());
    items_[miKnip]->setEnabled(bewerk && selectie);
    items_[miInvoegenRegel]->setEnabled(grid->RijCount() > 1);
    items_[miLeegmakenRegel]->setEnabled(model.KolomCount() > model.FixedCols() && model.RowCount() > model.FixedRows());
    items_[miEuroNaarGulden]->setVisible(bewerk && IsHeelOfBedragSoort(soort));
    items_[miGuldenNaarEuro]->setVisible(bewerk && IsHeelOfBedragSoort(soort));
    items_[miKalender]->setVisible(bewerk && (tekst || soort == valDatumEE));
    items_[miDatumVandaag]->setVisible(bewerk && (tekst || soort == valDatum || soort == valDatumEE));
    items_[miLandcode]->setVisible(bewerk && tekst && def.MaxKars() == 3);
    items_[miNaarIBAN]->setVisible(false);
    const bool meerdere = grid->RijCount() > 1 || grid->KolomCount() > 1;
    items_[miScheiding3]->setVisible(meerdere);
    items_[miMeerdereCellen]->setVisible(meerdere);
    // Needs a row below the current one: with RowCount 5 the entry shows at Row 3 and is hidden at
    // Row 4.
    items_[miDoorkopieren]->setVisible(bewerk && grid->RijCount() > 1 && model.Row() < model.RowCount() - 1);
}

} // namespace halvorin

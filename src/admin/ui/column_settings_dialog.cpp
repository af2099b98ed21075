/*
 * Mirrors the columns of a grid in a check list, where row i stands for grid column i and a width
 * of 0 means unchecked. Check marks, moves and typed widths are passed to the grid as they happen,
 * after which Geselecteerd reads the width back into the edit. Two flags keep this in order:
 * vullen_ silences the check-mark handler while code changes the items, and gewijzigd_ marks a
 * typed width that has not been handled yet. BreedteVerlaten handles that width when the edit
 * loses the focus and again before the dialog closes.
 */
#include "admin/ui/column_settings_dialog.h"

#include "admin/ui/db_grid.h"
#include "forms/basis_form.h"
#include "forms/house_buttons.h"
#include "foundation/text_encoding.h"
#include "foundation/value_reader.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace halvorin {

std::function<void()> TfrmZetKolommen::Piep = [] { QApplication::beep(); };

namespace {

// Places and sizes of the controls, in pixels.
constexpr QRect kNotitie{8, 8, 330, 48};
constexpr QRect kLijst{8, 60, 250, 220};
constexpr QRect kOmhoog{266, 60, 80, 25};
constexpr QRect kOmlaag{266, 90, 80, 25};
constexpr QRect kBreedLabel{8, 292, 300, 20};
// Supplies the edit's top, width and height; its left edge is measured from the label's text in
// the constructor, so that it follows the font.
constexpr QRect kBreedEdit{160, 289, 36, 22};
constexpr QRect kSluiten{8, 324, 90, 27};
constexpr QRect kBeginwaarden{106, 324, 110, 27};
constexpr QRect kHelp{256, 324, 90, 27};
constexpr QSize kVenster{354, 360};
constexpr int kHelpContext = 2090;

} // namespace

TfrmZetKolommen::TfrmZetKolommen(THlvDbGrid& grid, QWidget* eigenaar) : QDialog(eigenaar), grid_(grid)
{
    setObjectName(QStringLiteral("frmZetKolommen"));
    setWindowTitle(QStringLiteral("Kolominstellingen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kVenster);

    auto* notitie = new QLabel(QStringLiteral("Vink de kolommen aan die u wilt zien.\n"
                                              "Klik op de knoppen omhoog en omlaag \n"
                                              "om de volgorde van de kolommen te wijzigen. "),
                               this);
    notitie->setGeometry(kNotitie);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setGeometry(kLijst);
    sbUp = new QPushButton(QStringLiteral("Omhoog"), this);
    sbUp->setObjectName(QStringLiteral("sbUp"));
    sbUp->setGeometry(kOmhoog);
    // The move buttons take no focus, so the list keeps it while a column is moved several places.
    sbUp->setFocusPolicy(Qt::NoFocus);
    sbDown = new QPushButton(QStringLiteral("Omlaag"), this);
    sbDown->setObjectName(QStringLiteral("sbDown"));
    sbDown->setGeometry(kOmlaag);
    sbDown->setFocusPolicy(Qt::NoFocus);
    Lbreed = new QLabel(QStringLiteral("De geselecteerde kolom wordt          pixels breed"), this);
    Lbreed->setObjectName(QStringLiteral("Lbreed"));
    Lbreed->setGeometry(kBreedLabel);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Three characters limit a typed width to 999.
    Edit1->setMaxLength(3);
    // The edit stands in the label's gap: where the blanks after "wordt " begin.
    const int gat = Lbreed->fontMetrics().horizontalAdvance(QStringLiteral("De geselecteerde kolom wordt "));
    Edit1->setGeometry(kBreedLabel.left() + gat, kBreedEdit.top(), kBreedEdit.width(), kBreedEdit.height());
    Edit1->installEventFilter(this);
    bbOk = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setGeometry(kSluiten);
    bbStandaardwaarden = new QPushButton(QStringLiteral("Beginwaarden"), this);
    bbStandaardwaarden->setObjectName(QStringLiteral("bbStandaardwaarden"));
    bbStandaardwaarden->setGeometry(kBeginwaarden);
    bbHelp = new THlvBitBtn(this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    bbHelp->SetKind(bkHelp);
    bbHelp->SetCaption("&Help");
    bbHelp->SetGlyphSoort(gsHelp);
    bbHelp->SetHelpContext(kHelpContext);
    bbHelp->setGeometry(kHelp);
    CheckListBox1->installEventFilter(this);

    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { Geselecteerd(); });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { Aangevinkt(item); });
    // textEdited fires for the user's typing and not for setText, so showing a width from the grid
    // does not count as a change.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { gewijzigd_ = true; });
    connect(sbUp, &QPushButton::clicked, this, [this] {
        const int i = CheckListBox1->currentRow();
        // Excludes the first row as well as -1, the value when no row is current.
        if (i >= 1)
            WisselKolommen(i, i - 1);
    });
    connect(sbDown, &QPushButton::clicked, this, [this] {
        const int i = CheckListBox1->currentRow();
        // The test on 0 is needed too: without a current row i is -1, which would pass the test
        // against the last row.
        if (i >= 0 && i < CheckListBox1->count() - 1)
            WisselKolommen(i, i + 1);
    });
    connect(bbOk, &QPushButton::clicked, this, [this] {
        // Handles a width that is still pending. If leaving the edit already did so, gewijzigd_ is
        // false and this does nothing.
        BreedteVerlaten();
        accept();
    });
    connect(bbStandaardwaarden, &QPushButton::clicked, this, [this] { Beginwaarden(); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { Help(); });
    // Centres the dialog on its owner, using the fixed size set above. An owner of 800 by 600 at
    // (100, 100) has its centre at (499, 399); less the dialog's own centre (176, 179), that
    // places the dialog at (323, 220).
    if (eigenaar)
        move(eigenaar->geometry().center() - rect().center());
}

void TfrmZetKolommen::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    // Filled at each show rather than in the constructor, so the list follows what the grid looks
    // like at that moment.
    VulLijst();
    bbStandaardwaarden->setVisible(grid_.HeeftBeginIndeling());
}

void TfrmZetKolommen::VulLijst()
{
    // Setting flags and check marks on an item that is already in the list emits itemChanged.
    // Without this guard Aangevinkt would run for each column and widen visible ones that are
    // narrower than their minimum.
    vullen_ = true;
    CheckListBox1->clear();
    for (int i = 0; i < grid_.KolomAantal(); ++i) {
        auto* item = new QListWidgetItem(NaarQString(grid_.KolomOmschrijving(i)), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(grid_.KolomBreedte(i) > 0 ? Qt::Checked : Qt::Unchecked);
    }
    vullen_ = false;
    if (CheckListBox1->count() > 0) {
        CheckListBox1->setCurrentRow(0);
        CheckListBox1->setFocus();
    }
    // An empty list selects no row, so this call makes sure the edit is cleared and disabled in
    // that case too.
    Geselecteerd();
}

// Without a current row, item(-1) is null and the column counts as hidden. The text shown
// afterwards comes from the grid, hence gewijzigd_ is reset and unhandled typing is dropped.
void TfrmZetKolommen::Geselecteerd()
{
    const int i = CheckListBox1->currentRow();
    const QListWidgetItem* item = CheckListBox1->item(i);
    const bool aan = item && item->checkState() == Qt::Checked;
    Lbreed->setEnabled(aan);
    Edit1->setEnabled(aan);
    Edit1->setText(aan ? QString::number(grid_.KolomBreedte(i)) : QString());
    gewijzigd_ = false;
}

void TfrmZetKolommen::Aangevinkt(QListWidgetItem* item)
{
    if (vullen_)
        return;
    // The clicked check mark need not belong to the selected row, so the column is found through
    // the item.
    const int i = CheckListBox1->row(item);
    if (item->checkState() == Qt::Checked) {
        const int minimaal = grid_.MinimaleKolomBreedte(i);
        if (grid_.KolomBreedte(i) < minimaal)
            grid_.ZetKolomBreedte(i, minimaal);
    } else {
        // Hiding overwrites the width with 0, so the old width is not remembered: checking the
        // column again gives it its minimum width.
        grid_.ZetKolomBreedte(i, 0);
    }
    Geselecteerd();
}

void TfrmZetKolommen::BreedteVerlaten()
{
    if (!gewijzigd_)
        return;
    // Cleared before any message box opens. The box takes the focus from the edit, which calls
    // this method again through the event filter; that second call then returns at once.
    gewijzigd_ = false;
    // The width as the one reader reads a whole number the user typed.
    const TWaardeLezing lezing = LeesWaarde(VanQString(Edit1->text()), {valPosInt, 0, 3, {}});
    // An empty field counts as wrong, and std::stoi runs only on a value that was read.
    const bool goed = lezing.Gelezen() && !lezing.Waarde.empty();
    int breedte = goed ? std::stoi(lezing.Waarde) : 0;
    if (!goed || breedte >= 1000) {
        MessageDialog("Onjuiste waarde ingevuld", mtWarning, mbOKAlleen, 0);
        Edit1->clear();
        return;
    }
    // A number that is too small is raised and still stored, whereas a wrong value leaves the
    // grid's width as it was.
    if (breedte < kMinimaleKolomBreedte) {
        breedte = kMinimaleKolomBreedte;
        Edit1->setText(QString::number(breedte));
        MessageDialog("Een kolom moet minimaal " + std::to_string(kMinimaleKolomBreedte) + " pixels breed zijn",
                      mtWarning, mbOKAlleen, 0);
    }
    // The current row is still the one the width was typed for: a click on another row moves the
    // focus before it changes the selection.
    grid_.ZetKolomBreedte(CheckListBox1->currentRow(), breedte);
}

// Both rows must exist, as their items are used without a test; the buttons pass neighbouring rows
// only.
void TfrmZetKolommen::WisselKolommen(int index, int ander)
{
    grid_.VerplaatsKolom(index, ander);
    // The grid has already been changed here, so the items lag behind it. Without the guard,
    // moving a visible column of 80 pixels past a hidden one would go wrong: setText on the item
    // still unchecked would make Aangevinkt set the moved column to 0, and the check mark after it
    // would give only the minimum width.
    vullen_ = true;
    QListWidgetItem* a = CheckListBox1->item(index);
    QListWidgetItem* b = CheckListBox1->item(ander);
    const QString tekst = a->text();
    const Qt::CheckState staat = a->checkState();
    a->setText(b->text());
    a->setCheckState(b->checkState());
    b->setText(tekst);
    b->setCheckState(staat);
    vullen_ = false;
    // The selection follows the moved column, so a second click moves it on: from row 3, two
    // clicks on sbUp bring it to row 1.
    CheckListBox1->setCurrentRow(ander);
    Geselecteerd();
}

void TfrmZetKolommen::Beginwaarden()
{
    if (MessageDialog("Weet u zeker dat u uw wijzigingen in \r\nde kolomopmaak ongedaan wilt maken?  ",
                      mtConfirmation, mbJaNee, 0) == mrNo)
        return;
    grid_.HerstelBeginIndeling();
    // Order and widths can both have changed, so the whole list is rebuilt and the first row
    // selected again.
    VulLijst();
}

void TfrmZetKolommen::Help()
{
    THelpAanvraag aanvraag;
    aanvraag.soort = THelpAanvraag::Soort::Context;
    aanvraag.context = kHelpContext;
    aanvraag.eigenaar = this;
    VraagHelp(aanvraag);
}

bool TfrmZetKolommen::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == Edit1 && gebeurtenis->type() == QEvent::FocusOut) {
        BreedteVerlaten();
    } else if (object == Edit1 && gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) {
            // Moving the focus triggers the FocusOut branch above, which stores the width. The key
            // is swallowed, since QDialog would otherwise let Enter press one of its buttons.
            CheckListBox1->setFocus();
            return true;
        }
        const QString tekst = toets->text();
        // Arrow keys have no text, and Backspace or Ctrl+V give a control character, so these
        // pass. A letter, sign or blank is refused.
        const bool teken = !tekst.isEmpty() && tekst.at(0).isPrint();
        if (teken && !tekst.at(0).isDigit()) {
            Piep();
            return true;
        }
    } else if (object == CheckListBox1 && gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) {
            // The edit is enabled only for a visible column; for a hidden one Enter is swallowed
            // without effect.
            if (Edit1->isEnabled())
                Edit1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(object, gebeurtenis);
}

void TfrmZetKolommen::keyPressEvent(QKeyEvent* toets)
{
    if (toets->key() == Qt::Key_F1) {
        Help();
        return;
    }
    // QDialog would reject on Escape. The changes are already in the grid, so Escape does the same
    // as the close button, including the pending width.
    if (toets->key() == Qt::Key_Escape) {
        BreedteVerlaten();
        accept();
        return;
    }
    QDialog::keyPressEvent(toets);
}

} // namespace halvorin

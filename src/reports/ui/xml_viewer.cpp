/*
 * Shows XML lines as a four-column tree in a dialog, with search, history, copying and saving. The
 * row index ties everything together: LaadXML has boom_ parse the lines, then makes one tree item
 * per row and stores the index in the item, so items_[i] belongs to row i. A change of current
 * item, by mouse, key or LocateNode, ends in SelectieGewijzigd, which fills the status panels,
 * records the history and refreshes the buttons. Code that opens or closes many items sets bezig_
 * first, so that RijUitgeklapt doesn't react to them. The XBRL mode must be set before loading,
 * because the labels are fixed while parsing.
 */
#include "reports/ui/xml_viewer.h"

#include "filing/xbrl_element_table.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Item data role that holds the row's index in boom_. It is set on column 0, so a reader must go
// to that column first.
constexpr int kRijRol = Qt::UserRole + 1;

// The labels of the program's element tables. Of the three tables the viewer searches, the return's is the
// one the program holds; the taxonomy's further elements and the message header's have no contents here, so
// their elements show their names.
std::string ElementLabel(std::string_view naam)
{
    // Index 0 means the name is not in the table. The empty result then lets TranslateElementName
    // go on to its fixed words and finally to the name itself.
    const int index = VpbElementIndex(naam);
    if (index == 0)
        return {};
    const char* label = VpbElement(index).Label;
    return label != nullptr ? Utf8ToCp1252(label) : std::string();
}

// Paints the cells of every row below the selected row (its descendants) light cyan.
class SchaduwDelegate : public QStyledItemDelegate {
public:
    // The tree becomes the delegate's parent and so deletes it. The row model is held by reference
    // and must stay alive as long as the tree can paint.
    SchaduwDelegate(QTreeWidget* tree, const TXmlBoom& boom) : QStyledItemDelegate(tree), tree_(tree), boom_(boom) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        // Without a current item there is nothing to shade. With row 0 selected, its child 1 and
        // grandchild 2 are filled; row 0 itself is not, since a row is no ancestor of itself.
        const QTreeWidgetItem* huidig = tree_->currentItem();
        if (huidig != nullptr) {
            const int geselecteerd = huidig->data(0, kRijRol).toInt();
            const int rij = index.siblingAtColumn(0).data(kRijRol).toInt();
            if (boom_.IsVoorouder(geselecteerd, rij))
                painter->fillRect(optie.rect, QColor(223, 255, 255));
        }
        // The standard painting comes after the fill, otherwise the colour would cover the text.
        QStyledItemDelegate::paint(painter, optie, index);
    }

private:
    QTreeWidget* tree_;
    const TXmlBoom& boom_;
};

QToolButton* Knop(QWidget* ouder, const QString& tekst, const QString& hint)
{
    auto* knop = new QToolButton(ouder);
    knop->setText(tekst);
    knop->setToolTip(hint);
    knop->setAutoRaise(true);
    return knop;
}

} // namespace

TXMLViewer::TXMLViewer(QWidget* ouder) : QDialog(ouder)
{
    Labels = ElementLabel;
    resize(820, 560);

    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    sluiten->setToolTip(QStringLiteral("Sluiten (Esc)"));
    // A push button in a QDialog is auto-default, so Enter in the search box would press one of
    // them besides starting the search. That is why the push buttons here switch it off.
    sluiten->setAutoDefault(false);
    auto* opslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    opslaan->setAutoDefault(false);
    uitklappen_ = Knop(this, QStringLiteral("+"), QStringLiteral("Geheel uitklappen"));
    auto* menuKnop = Knop(this, QStringLiteral("Menu"), QStringLiteral("Menu (Rechter muisknop)"));
    terug_ = Knop(this, QStringLiteral("<"), QStringLiteral("Vorige (Alt-pijl links)"));
    volgende_ = Knop(this, QStringLiteral(">"), QStringLiteral("Volgende (Alt-pijl recht)"));
    moeder_ = Knop(this, QStringLiteral("^"), QStringLiteral("Moeder selecteren (Alt-pijl omhoog)"));
    kind_ = Knop(this, QStringLiteral("v"), QStringLiteral("Terug naar laatst geselecteerde kind (Alt-pijl omlaag)"));
    zoekTekst_ = new QLineEdit(this);
    zoekTekst_->setMinimumWidth(160);
    // Routes the box's key events through eventFilter first, which picks out Escape.
    zoekTekst_->installEventFilter(this);
    auto* zoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    zoeken->setToolTip(QStringLiteral("Zoeken (F3)"));
    zoeken->setAutoDefault(false);
    omhoog_ = new QCheckBox(QStringLiteral("Omhoog"), this);
    heelWoord_ = new QCheckBox(QStringLiteral("Heel woord"), this);
    gelijk_ = new QCheckBox(QStringLiteral("Gelijk lettertypen"), this);

    auto* balk = new QHBoxLayout;
    // The casts give the list one element type; the pointers are of two different button classes.
    for (QWidget* w : {static_cast<QWidget*>(sluiten), static_cast<QWidget*>(opslaan),
                       static_cast<QWidget*>(uitklappen_), static_cast<QWidget*>(menuKnop),
                       static_cast<QWidget*>(terug_), static_cast<QWidget*>(volgende_),
                       static_cast<QWidget*>(moeder_), static_cast<QWidget*>(kind_)})
        balk->addWidget(w);
    balk->addSpacing(12);
    balk->addWidget(zoekTekst_, 1);
    balk->addWidget(zoeken);
    balk->addWidget(omhoog_);
    balk->addWidget(heelWoord_);
    balk->addWidget(gelijk_);

    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(4);
    tree_->setHeaderLabels({QStringLiteral("Element"), QStringLiteral("Waarde"), QStringLiteral("Context id"),
                            QStringLiteral("Unit")});
    const int breedte[4] = {380, 200, 120, 80};
    for (int k = 0; k < 4; ++k)
        tree_->setColumnWidth(k, breedte[k]);
    tree_->header()->setMinimumSectionSize(30);
    // Lets the view take one row's height for the whole tree instead of measuring row by row,
    // which matters with long instances.
    tree_->setUniformRowHeights(true);
    tree_->setItemDelegate(new SchaduwDelegate(tree_, boom_));
    // Makes the tree emit customContextMenuRequested, to which the menu is connected below.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    paneel_[0] = new QLabel(status);
    paneel_[1] = new QLabel(status);
    paneel_[0]->setMinimumWidth(200);
    status->addWidget(paneel_[0]);
    status->addWidget(paneel_[1], 1);

    auto* lagen = new QVBoxLayout(this);
    lagen->setContentsMargins(4, 4, 4, 0);
    lagen->addLayout(balk);
    lagen->addWidget(tree_, 1);
    lagen->addWidget(status);

    menu_ = new QMenu(this);
    openHouden_ = menu_->addAction(QStringLiteral("Ongeselecteerd element blijft uitgeklapt"));
    openHouden_->setCheckable(true);
    geheelUit_ = menu_->addAction(QStringLiteral("Geheel uitklappen"));
    auto* geheelIn = menu_->addAction(QStringLiteral("Geheel inklappen"));
    onderdelenUit_ = menu_->addAction(QStringLiteral("Onderdelen uitklappen"));
    auto* onderdelenIn = menu_->addAction(QStringLiteral("Onderdelen inklappen"));
    moederActie_ = menu_->addAction(QStringLiteral("Moeder selecteren"));
    kindActie_ = menu_->addAction(QStringLiteral("Terug naar laats geselecteerde kind"));
    auto* kopieXPath = menu_->addAction(QStringLiteral("Kopie xPath"));
    auto* kopieWaarde = menu_->addAction(QStringLiteral("Kopie waarde"));
    auto* kopieNaam = menu_->addAction(QStringLiteral("Kopie naam"));

    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(opslaan, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(uitklappen_, &QToolButton::clicked, this, [this] { SetExpandAll(!expandedAll_); });
    // The actions are refreshed just before the menu opens, so that it shows what is possible for
    // the row that is current now.
    connect(menuKnop, &QToolButton::clicked, this, [this, menuKnop] {
        UpdateButtons();
        menu_->popup(menuKnop->mapToGlobal(QPoint(0, 0)));
    });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        UpdateButtons();
        // The position arrives in viewport coordinates, so it is mapped from the viewport and not
        // from the tree, which also has a header.
        menu_->popup(tree_->viewport()->mapToGlobal(p));
    });
    connect(terug_, &QToolButton::clicked, this, [this] { Terug(); });
    connect(volgende_, &QToolButton::clicked, this, [this] { Volgende(); });
    connect(moeder_, &QToolButton::clicked, this, [this] { Moeder(); });
    connect(kind_, &QToolButton::clicked, this, [this] { VorigKind(); });
    connect(zoeken, &QPushButton::clicked, this, [this] { Zoek(); });
    connect(zoekTekst_, &QLineEdit::returnPressed, this, [this] { Zoek(); });
    // Connected to triggered and not to toggled: setChecked within SetKeepOpen doesn't emit
    // triggered, so the method doesn't call itself again.
    connect(openHouden_, &QAction::triggered, this, [this](bool aan) { SetKeepOpen(aan); });
    connect(geheelUit_, &QAction::triggered, this, [this] { tree_->expandAll(); });
    connect(geheelIn, &QAction::triggered, this, [this] { tree_->collapseAll(); });
    connect(onderdelenUit_, &QAction::triggered, this, [this] { OnderdelenUitklappen(); });
    connect(onderdelenIn, &QAction::triggered, this, [this] { OnderdelenInklappen(); });
    connect(moederActie_, &QAction::triggered, this, [this] { Moeder(); });
    connect(kindActie_, &QAction::triggered, this, [this] { VorigKind(); });
    connect(kopieXPath, &QAction::triggered, this, [this] { KopieXPath(); });
    connect(kopieWaarde, &QAction::triggered, this, [this] { KopieWaarde(); });
    connect(kopieNaam, &QAction::triggered, this, [this] { KopieNaam(); });
    // The one entry point for a changed selection, whether it comes from the user or from
    // LocateNode.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { SelectieGewijzigd(); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { RijUitgeklapt(item); });

    // The keys work wherever the focus is in the viewer.
    const std::pair<QKeySequence, std::function<void()>> toetsen[] = {
        {QKeySequence(Qt::Key_F3), [this] { Zoek(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Left), [this] { Terug(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Right), [this] { Volgende(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Up), [this] { Moeder(); }},
        {QKeySequence(Qt::ALT | Qt::Key_Down), [this] { VorigKind(); }},
    };
    for (const auto& [toets, doe] : toetsen) {
        auto* sneltoets = new QShortcut(toets, this);
        sneltoets->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sneltoets, &QShortcut::activated, this, doe);
    }

    KiesOpslaanBestand = [this](const std::string& voorstel, std::string& bestand) {
        // The mode is read when the dialog opens, not when the viewer is built, so a later
        // SetXbrlMode still decides which filter is preselected. Cancelling gives an empty name
        // and so false.
        QString filter = xbrl_ ? QStringLiteral("XBRL (*.xbrl)") : QStringLiteral("XML (*.xml)");
        const QString naam = QFileDialog::getSaveFileName(
            this, QStringLiteral("Opslaan XML als"), NaarQString(voorstel),
            QStringLiteral("XBRL (*.xbrl);;XML (*.xml);;alles (*)"), &filter, QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        return !naam.isEmpty();
    };
    ToonModaal = [](QDialog& dlg) { return dlg.exec(); };
    SetXbrlMode(false);
    // Has to come after the buttons and the menu actions exist, since it sets the state of both.
    UpdateButtons();
}

TXMLViewer::~TXMLViewer() = default;

// Affects the title and the next load. Rows that are already in the tree keep their names, as Lees
// applies the labels.
void TXMLViewer::SetXbrlMode(bool aan)
{
    xbrl_ = aan;
    setWindowTitle(aan ? QStringLiteral("Inhoud XBRL instance") : QStringLiteral("Inhoud XML"));
}

void TXMLViewer::SetSaveFileName(const std::string& naam)
{
    opslagNaam_ = naam;
}

// Replaces the whole content. When parsing fails the tree is left empty, while source_ already
// holds the new lines.
bool TXMLViewer::LaadXML(const std::vector<std::string>& regels)
{
    source_ = regels;
    paneel_[0]->clear();
    paneel_[1]->clear();
    // The tree owns the items and deletes them here, so the pointers in items_ are dropped
    // directly after. The clearing can report a change to no current item, which SelectieGewijzigd
    // ignores.
    tree_->clear();
    items_.clear();
    // New items start collapsed. If the flag stayed true, SetExpandAll(true) in showEvent would
    // return without opening them.
    expandedAll_ = false;
    std::string fout;
    if (!boom_.Lees(regels, xbrl_, Labels, fout)) {
        FoutMelding("Fout in ShowXML:\r\n" + fout);
        return false;
    }
    bezig_ = true;
    tree_->setUpdatesEnabled(false);
    items_.reserve(boom_.Rijen().size());
    for (std::size_t i = 0; i < boom_.Rijen().size(); ++i) {
        const TXmlRij& rij = boom_.Rijen()[i];
        // Lees puts a parent before its children, so items_[rij.Ouder] has been made by the time a
        // child needs it. A negative parent marks a top-level row.
        auto* item = rij.Ouder < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(items_[rij.Ouder]);
        for (int k = 0; k < 4; ++k)
            item->setText(k, NaarQString(rij.Kolom[k]));
        item->setData(0, kRijRol, static_cast<int>(i));
        items_.push_back(item);
    }
    tree_->setUpdatesEnabled(true);
    bezig_ = false;
    return true;
}

// Returns true once the dialog has closed, however it was closed; the dialog's result is not
// passed on. An exception from loading or showing is reported and becomes false.
bool TXMLViewer::ShowXML(const std::vector<std::string>& regels)
{
    try {
        if (!LaadXML(regels))
            return false;
        ToonModaal(*this);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in ShowXML:\r\n") + e.what());
        return false;
    }
}

// Starts from a fixed state at each show event: branches stay open, the tree is expanded and the
// first top row is selected. Keep-open goes first, so that opening a row in LocateNode doesn't
// close its siblings.
void TXMLViewer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    SetKeepOpen(true);
    SetExpandAll(true);
    // Guards front(): with at least one item, row 0 is a top row and TopRijen is not empty.
    if (!items_.empty())
        LocateNode(boom_.TopRijen().front());
}

// Gives null for an index outside the loaded rows, including the -1 that stands for no row.
QTreeWidgetItem* TXMLViewer::Item(int rij) const
{
    return rij >= 0 && rij < static_cast<int>(items_.size()) ? items_[rij] : nullptr;
}

int TXMLViewer::FocusRij() const
{
    const QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->data(0, kRijRol).toInt() : -1;
}

// Makes a row visible and current. An unknown row is ignored, so callers can pass the -1 of Stap
// or of a top row's parent without a check.
void TXMLViewer::LocateNode(int rij)
{
    QTreeWidgetItem* item = Item(rij);
    if (item == nullptr)
        return;
    std::vector<QTreeWidgetItem*> keten;
    for (QTreeWidgetItem* i = item; i != nullptr; i = i->parent())
        keten.push_back(i);
    // Opens the chain from the top down to the row itself. Opening a closed item fires
    // RijUitgeklapt, which makes that item current for a moment, so the target must be made
    // current after this loop.
    for (auto it = keten.rbegin(); it != keten.rend(); ++it)
        (*it)->setExpanded(true);
    tree_->scrollToItem(item);
    tree_->setCurrentItem(item);
    item->setSelected(true);
}

// Switching it off collapses the tree and reopens just the path to the current row, which is the
// state that the rule of one open branch per level expects. The row is read before the collapse,
// so that it can be restored.
void TXMLViewer::SetKeepOpen(bool aan)
{
    openHouden_->setChecked(aan);
    if (!aan && tree_->currentItem() != nullptr) {
        const int rij = FocusRij();
        InklappenAlles();
        LocateNode(rij);
    }
    UpdateButtons();
}

bool TXMLViewer::GetKeepOpen() const
{
    return openHouden_->isChecked();
}

void TXMLViewer::InklappenAlles()
{
    bezig_ = true;
    tree_->collapseAll();
    bezig_ = false;
}

// The flag remembers the last state set here, not what the user has since opened or closed by
// hand. Calling with the same value does nothing.
void TXMLViewer::SetExpandAll(bool aan)
{
    if (aan == expandedAll_)
        return;
    bezig_ = true;
    if (aan)
        tree_->expandAll();
    else
        tree_->collapseAll();
    bezig_ = false;
    expandedAll_ = aan;
    uitklappen_->setToolTip(aan ? QStringLiteral("Geheel inklappen") : QStringLiteral("Geheel uitklappen"));
}

// Opens or closes the item and, recursively, its whole subtree. The callers set bezig_ beforehand,
// because each opened item would otherwise run RijUitgeklapt and become current.
void TXMLViewer::Klap(QTreeWidgetItem* item, bool open)
{
    item->setExpanded(open);
    for (int i = 0; i < item->childCount(); ++i)
        Klap(item->child(i), open);
}

// Handles a single row being opened: it becomes current and so enters the history. With keep-open
// off its siblings are closed: if top rows A, B and C exist and B is open, opening C closes A and
// B.
void TXMLViewer::RijUitgeklapt(QTreeWidgetItem* item)
{
    if (bezig_)
        return;
    tree_->scrollToItem(item);
    tree_->setCurrentItem(item);
    if (GetKeepOpen())
        return;
    // Only one branch per level stays open.
    bezig_ = true;
    // A top-level item has no parent item, so its siblings come from the tree itself.
    QTreeWidgetItem* ouder = item->parent();
    const int aantal = ouder ? ouder->childCount() : tree_->topLevelItemCount();
    for (int i = 0; i < aantal; ++i) {
        QTreeWidgetItem* broer = ouder ? ouder->child(i) : tree_->topLevelItem(i);
        // Closes the sibling's descendants too, so a branch that is reopened later shows just its
        // first level.
        if (broer != item)
            Klap(broer, false);
    }
    bezig_ = false;
}

void TXMLViewer::SelectieGewijzigd()
{
    const int rij = FocusRij();
    if (rij < 0)
        return;
    // The row's place in the whole tree in display order, counted from 0.
    int plaats = 0;
    // The iterator also visits rows inside closed branches. With row 0 having children 1 and 2,
    // the next top row gets place 3, open or not.
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr && *it != items_[rij]; ++it)
        ++plaats;
    paneel_[0]->setText(QStringLiteral("%1/%2 Niveau:%3").arg(plaats).arg(boom_.AantalRijen()).arg(
        boom_.Rijen()[rij].Niveau));
    const QString pad = NaarQString(boom_.NodePath(rij));
    paneel_[1]->setText(pad);
    paneel_[1]->setToolTip(pad);
    // Must come before UpdateButtons, since the back, forward and child buttons depend on the
    // history that is written here.
    boom_.Geselecteerd(rij);
    UpdateButtons();
    // The shading of the descendants depends on the current row, so the whole viewport is
    // repainted and not just the two rows whose selection changed.
    tree_->viewport()->update();
}

// The enabled state is more than display: Terug, Volgende and VorigKind test it before they act.
// It must therefore be refreshed after a change of selection, history or keep-open.
void TXMLViewer::UpdateButtons()
{
    const int focus = FocusRij();
    terug_->setEnabled(boom_.KanTerug());
    volgende_->setEnabled(boom_.KanVolgende());
    moeder_->setEnabled(focus >= 0 && boom_.Rijen()[focus].Ouder >= 0);
    kind_->setEnabled(boom_.KanVorigKind(focus));
    moederActie_->setEnabled(moeder_->isEnabled());
    kindActie_->setEnabled(kind_->isEnabled());
    // Opening many branches at once conflicts with one open branch per level, so both expand
    // actions need keep-open.
    geheelUit_->setEnabled(GetKeepOpen());
    onderdelenUit_->setEnabled(GetKeepOpen());
}

// The shortcut can call this while the button is disabled, hence the test. With history 0, 4, 7
// and position 2, it selects row 4 and leaves 7 in place for Volgende.
void TXMLViewer::Terug()
{
    if (!terug_->isEnabled())
        return;
    // Keeps Geselecteerd from recording the step itself, which would cut off the entries ahead and
    // make going forward impossible.
    boom_.Navigating = true;
    LocateNode(boom_.Stap(-1));
    boom_.Navigating = false;
    // Covers the case in which the row was already current and no selection signal came to refresh
    // the buttons.
    UpdateButtons();
}

// The mirror of Terug: the position moves one entry forward and the history stays as it is.
void TXMLViewer::Volgende()
{
    if (!volgende_->isEnabled())
        return;
    boom_.Navigating = true;
    LocateNode(boom_.Stap(+1));
    boom_.Navigating = false;
    UpdateButtons();
}

// An ordinary selection that is recorded in the history. That leaves the child as the entry just
// before the parent, which is what VorigKind relies on.
void TXMLViewer::Moeder()
{
    const int focus = FocusRij();
    if (focus >= 0)
        LocateNode(boom_.Rijen()[focus].Ouder);
}

// The button is enabled when the previous history entry is a child of the current row. Going back
// instead of selecting anew keeps the parent ahead, within reach of Volgende.
void TXMLViewer::VorigKind()
{
    if (!kind_->isEnabled())
        return;
    // The child that was selected before is the history entry before the current one: back.
    if (terug_->isEnabled())
        Terug();
}

// Searches from the current row, which is itself not tested, so repeating the search moves on to
// the next hit. It beeps when a real search text finds nothing, but not for an empty box or an
// empty tree.
bool TXMLViewer::Zoek()
{
    const int start = FocusRij() >= 0 ? FocusRij() : (items_.empty() ? -1 : boom_.TopRijen().front());
    const int rij = boom_.SearchNode(start, VanQString(zoekTekst_->text()), gelijk_->isChecked(),
                                     heelWoord_->isChecked(), !omhoog_->isChecked());
    if (rij < 0) {
        if (!zoekTekst_->text().trimmed().isEmpty() && !items_.empty())
            QApplication::beep();
        return false;
    }
    LocateNode(rij);
    return true;
}

// Copies the name as shown, which in XBRL mode can be a label instead of the tag.
void TXMLViewer::KopieNaam()
{
    if (const int rij = FocusRij(); rij >= 0)
        QApplication::clipboard()->setText(NaarQString(boom_.Rijen()[rij].Kolom[0]));
}

void TXMLViewer::KopieXPath()
{
    if (const int rij = FocusRij(); rij >= 0)
        QApplication::clipboard()->setText(NaarQString(boom_.NodePath(rij)));
}

void TXMLViewer::KopieWaarde()
{
    if (const int rij = FocusRij(); rij >= 0)
        QApplication::clipboard()->setText(NaarQString(boom_.KopieWaarde(rij)));
}

// Opens the current row's whole subtree with the signal handling muted, then brings the row back
// into view.
void TXMLViewer::OnderdelenUitklappen()
{
    if (QTreeWidgetItem* item = tree_->currentItem()) {
        bezig_ = true;
        Klap(item, true);
        bezig_ = false;
        LocateNode(FocusRij());
    }
}

void TXMLViewer::OnderdelenInklappen()
{
    if (QTreeWidgetItem* item = tree_->currentItem()) {
        bezig_ = true;
        Klap(item, false);
        bezig_ = false;
    }
}

// Writes the lines as they were loaded, not the tree. Cancelling gives false without a message; a
// failed write gives false with one.
bool TXMLViewer::Opslaan()
{
    std::string bestand;
    if (!KiesOpslaanBestand || !KiesOpslaanBestand(opslagNaam_, bestand) || bestand.empty())
        return false;
    std::string inhoud;
    // Each line gets a line end, the last one too: two lines become two lines that both end in CR
    // LF.
    for (const std::string& regel : source_)
        inhoud += regel + "\r\n";
    std::string fout;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), inhoud, &fout)) {
        FoutMelding("Fout bij het opslaan van " + bestand + ":\r\n" + fout);
        return false;
    }
    return true;
}

// Panel 0 holds the place and level, panel 1 the path. The index is not checked and must be 0 or
// 1.
QString TXMLViewer::StatusTekst(int paneel) const
{
    return paneel_[paneel]->text();
}

void TXMLViewer::keyPressEvent(QKeyEvent* e)
{
    // Kept away from QDialog, which would close the viewer on the press already.
    if (e->key() == Qt::Key_Escape) {
        e->accept();  // closed on release
        return;
    }
    QDialog::keyPressEvent(e);
}

void TXMLViewer::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// The search box takes Escape for itself (a line edit ends its editing with it): the viewer gives it the same
// meaning there as everywhere else in it.
bool TXMLViewer::eventFilter(QObject* object, QEvent* e)
{
    if (object == zoekTekst_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* toets = static_cast<QKeyEvent*>(e);
        // Just the bare key is taken over; Escape with a modifier goes on to the line edit.
        if (toets->key() == Qt::Key_Escape && toets->modifiers() == Qt::NoModifier) {
            if (e->type() == QEvent::KeyPress)
                keyPressEvent(toets);
            else
                keyReleaseEvent(toets);
            // True ends the handling here, so the line edit doesn't see the key as well.
            return true;
        }
    }
    return QDialog::eventFilter(object, e);
}

// Moves the focus to the tree when the wheel event reaches the dialog, so that the keys that
// follow work on the rows.
void TXMLViewer::wheelEvent(QWheelEvent* e)
{
    if (!tree_->hasFocus())
        tree_->setFocus();
    QDialog::wheelEvent(e);
}

} // namespace halvorin

/*
 * Keeps bookmarks and folders in one tree, TreeView1, and edits, moves, saves and reloads them
 * from there. TreeView2 is a throwaway copy of the folders in which each node holds the address of
 * its original, so a choice or new caption made there is carried over to TreeView1. Changes made
 * by code set bezig_, which keeps the itemChanged handlers from taking them for the user's typing.
 * The constructor reads the files into the tree and hiding the dialog writes them back, so a
 * button that closes it has no separate save step.
 */
#include "shell/ui/bookmark_dialog.h"

#include "foundation/settings_folders.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "forms/main_window.h"
#include "shell/bookmark_files.h"
#include "shell/ui/main_form.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace halvorin {

namespace {

// Data kept on the nodes in column 0: whether it is a folder, the target as raw bytes, and, on the
// copies in TreeView2, the address of the original in TreeView1.
constexpr int kRolMap = Qt::UserRole;
constexpr int kRolDoel = Qt::UserRole + 1;
constexpr int kRolTegenhanger = Qt::UserRole + 2;
constexpr int kMaxNaam = 64;

// Folders before bookmarks; within one kind by caption without regard to case.
class TBladwijzerKnoop final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Called by Qt when a tree is sorted. Folders come first only in ascending order, which both
    // sorts here use: folder "Zorg" precedes bookmark "Aftrek", and "aftrek" and "Aftrek" rank as
    // equal.
    bool operator<(const QTreeWidgetItem& ander) const override
    {
        const bool map = data(0, kRolMap).toBool();
        const bool andereMap = ander.data(0, kRolMap).toBool();
        if (map != andereMap)
            return map;
        return KleineLettersTekst(VanQString(text(0))) < KleineLettersTekst(VanQString(ander.text(0)));
    }
};

// The admin tree: drops are placed by the dialog's own rule.
class TBladwijzerBoom final : public QTreeWidget {
public:
    TBladwijzerBoom(QWidget* ouder, std::function<void(QTreeWidgetItem*, QTreeWidgetItem*, bool)> verplaats)
        : QTreeWidget(ouder), verplaats_(std::move(verplaats))
    {
    }

protected:
    // Replaces the tree's own handling of a drop and leaves the move to the callback. The base
    // class is deliberately not called, or the node would be moved twice.
    void dropEvent(QDropEvent* gebeurtenis) override
    {
        QTreeWidgetItem* knoop = currentItem();
        // Gives nullptr for a drop on empty space, which Verplaats takes as a drop on "Root".
        QTreeWidgetItem* doel = itemAt(gebeurtenis->position().toPoint());
        const bool inspringing = dropIndicatorPosition() == QAbstractItemView::AboveItem;
        // After a drag that ends as a move, Qt removes the dragged node from its tree. Reporting
        // IgnoreAction prevents that, since the callback has already put the node in its new
        // place.
        gebeurtenis->setDropAction(Qt::IgnoreAction);
        gebeurtenis->accept();
        if (knoop)
            verplaats_(knoop, doel, inspringing);
    }

private:
    std::function<void(QTreeWidgetItem*, QTreeWidgetItem*, bool)> verplaats_;
};

// Visits a node before its children and goes on to the children afterwards, so the function passed
// in must not delete the node it is given.
void VoorElke(QTreeWidgetItem* knoop, const std::function<void(QTreeWidgetItem*)>& doe)
{
    if (!knoop)
        return;
    doe(knoop);
    for (int i = 0; i < knoop->childCount(); ++i)
        VoorElke(knoop->child(i), doe);
}

// Climbs from the node to the top. The node itself counts too, so the answer is true when both
// arguments are the same node.
bool IsAfstammeling(const QTreeWidgetItem* knoop, const QTreeWidgetItem* van)
{
    for (const QTreeWidgetItem* o = knoop; o; o = o->parent())
        if (o == van)
            return true;
    return false;
}

} // namespace

TfBookmarkDlg::TfBookmarkDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("fBookmarkDlg"));
    setWindowTitle(QStringLiteral("Organiseren bladwijzer"));
    // Must be set before LeesBladwijzers runs at the end of the constructor, because the files are
    // read from this folder.
    Map = GetInstellingenMap();
    auto* hoofd = new QVBoxLayout(this);
    PageControl1 = new QStackedWidget(this);
    hoofd->addWidget(PageControl1, 1);

    // Page "Admin".
    auto* admin = new QWidget(PageControl1);
    admin->setObjectName(QStringLiteral("Admin"));
    auto* adminLaag = new QVBoxLayout(admin);
    TreeView1 = new TBladwijzerBoom(admin, [this](QTreeWidgetItem* k, QTreeWidgetItem* d, bool i) { Verplaats(k, d, i); });
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setDragDropMode(QAbstractItemView::InternalMove);
    TreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    adminLaag->addWidget(TreeView1, 1);
    Edit1 = new QLineEdit(admin);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kMaxNaam);
    adminLaag->addWidget(Edit1);
    PageControl1->addWidget(admin);

    // Page "Adding".
    auto* adding = new QWidget(PageControl1);
    adding->setObjectName(QStringLiteral("Adding"));
    auto* addLaag = new QVBoxLayout(adding);
    addLaag->addWidget(new QLabel(QStringLiteral("Te tonen tekst op de bladwijzer :"), adding));
    auto* regel = new QHBoxLayout;
    BookmarkEdit = new QLineEdit(adding);
    BookmarkEdit->setObjectName(QStringLiteral("BookmarkEdit"));
    BookmarkEdit->setMaxLength(kMaxNaam);
    regel->addWidget(BookmarkEdit, 1);
    AddButton = new QPushButton(QStringLiteral("Toevoegen"), adding);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    regel->addWidget(AddButton);
    addLaag->addLayout(regel);
    auto* groep = new QGroupBox(QStringLiteral("Selecteer bladwijzer locatie :"), adding);
    auto* groepLaag = new QVBoxLayout(groep);
    TreeView2 = new QTreeWidget(groep);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    groepLaag->addWidget(TreeView2);
    addLaag->addWidget(groep, 1);
    PageControl1->addWidget(adding);

    auto* knoppen = new QHBoxLayout;
    const auto knop = [&](const char* naam, const char* tekst) {
        auto* b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QLatin1String(naam));
        knoppen->addWidget(b);
        return b;
    };
    bGoto1 = knop("bGoto1", "Ga naar");
    bDelete = knop("bDelete", "Verwijder");
    bNewFolder = knop("bNewFolder", "Nieuwe map");
    knoppen->addStretch(1);
    bSluiten = knop("bSluiten", "Sluiten");
    hoofd->addLayout(knoppen);
    // At least 300 pixels high; the layout keeps it as wide as the buttons and Edit1's margins equal.
    setMinimumHeight(300);

    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] { Selectie1(); });
    connect(TreeView2, &QTreeWidget::itemSelectionChanged, this, [this] { Selectie2(); });
    // Handles a caption edited in the tree itself. Hernoem writes the final caption back with
    // bezig_ set, so this handler does not start itself again.
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* k) {
        if (!bezig_)
            Hernoem(k, VanQString(k->text(0)));
    });
    // Renaming a folder copy renames its counterpart; the copy then shows the caption the counterpart took.
    connect(TreeView2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* k) {
        if (bezig_)
            return;
        if (QTreeWidgetItem* t = Tegenhanger(k)) {
            Hernoem(t, VanQString(k->text(0)));
            // Setting the text fires itemChanged for this same copy; without the flag the handler
            // would call itself.
            bezig_ = true;
            k->setText(0, t->text(0));
            bezig_ = false;
            Sorteer();
        }
    });
    // The signal textEdited comes from typing and not from setText, so Selectie1 can fill the
    // field without renaming a node.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    connect(AddButton, &QPushButton::clicked, this, [this] {
        // VoegBladwijzerToe looks at the current node of TreeView1, so the folder chosen in the
        // copy is first made current there. Without a choice the first copy, that of "Root", is
        // used. The hide that follows also saves the new bookmark.
        if (QTreeWidgetItem* t = Tegenhanger(TreeView2->currentItem() ? TreeView2->currentItem()
                                                                     : TreeView2->topLevelItem(0)))
            TreeView1->setCurrentItem(t);
        VoegBladwijzerToe(false);
        hide();
    });
    connect(bGoto1, &QPushButton::clicked, this, [this] { GaNaar(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { Verwijder(); });
    connect(bNewFolder, &QPushButton::clicked, this, [this] { NieuweMap(); });
    connect(bSluiten, &QPushButton::clicked, this, [this] { hide(); });

    LeesBladwijzers();
    ZetModus(false);
}

TfBookmarkDlg::~TfBookmarkDlg() = default;

bool TfBookmarkDlg::IsMap(const QTreeWidgetItem* knoop)
{
    return knoop && knoop->data(0, kRolMap).toBool();
}

std::string TfBookmarkDlg::Doel(const QTreeWidgetItem* knoop)
{
    if (!knoop)
        return {};
    // The target is stored as bytes and read back by length, so it passes through no text
    // conversion and comes out exactly as it went in.
    const QByteArray b = knoop->data(0, kRolDoel).toByteArray();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QTreeWidgetItem* TfBookmarkDlg::NieuweKnoop(QTreeWidgetItem* ouder, const std::string& naam, bool isMap,
                                            const std::string& doel)
{
    // The node is in the tree from its construction on, so each setting below fires itemChanged.
    // The flag ends as false whatever it was before; a caller that needs it set must set it again
    // after this call.
    bezig_ = true;
    auto* k = ouder ? new TBladwijzerKnoop(ouder) : new TBladwijzerKnoop(TreeView1);
    k->setText(0, NaarQString(naam));
    k->setData(0, kRolMap, isMap);
    k->setData(0, kRolDoel, QByteArray(doel.data(), static_cast<int>(doel.size())));
    k->setIcon(0, style()->standardIcon(isMap ? QStyle::SP_DirIcon : QStyle::SP_FileLinkIcon));
    Qt::ItemFlags vlaggen = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (ouder)
        vlaggen |= Qt::ItemIsEditable;  // "Root" keeps its caption
    if (isMap)
        vlaggen |= Qt::ItemIsDropEnabled;
    k->setFlags(vlaggen);
    bezig_ = false;
    return k;
}

// The folder copy is rebuilt on each switch to add mode, because changes made in organise mode do
// not reach it. Selectie1 then brings the buttons and Edit1 in line with the current node.
void TfBookmarkDlg::ZetModus(bool toevoegen)
{
    toevoegen_ = toevoegen;
    PageControl1->setCurrentIndex(toevoegen ? 1 : 0);
    setWindowTitle(toevoegen ? QStringLiteral("Toevoegen bladwijzer") : QStringLiteral("Organiseren bladwijzer"));
    bGoto1->setVisible(!toevoegen);
    bDelete->setVisible(!toevoegen);
    if (toevoegen)
        VulMappenboom();
    Selectie1();
}

// Compares with nodes of the same kind in the whole tree, not just in one folder; a folder and a
// bookmark may share a caption. The namespace is spelled out in the last line because the member
// hides the free function of that name.
std::string TfBookmarkDlg::UniekeNaam(const std::string& naam, bool isMap, QTreeWidgetItem* behalve) const
{
    std::vector<std::string> bestaand;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        VoorElke(TreeView1->topLevelItem(i), [&](QTreeWidgetItem* k) {
            if (k != behalve && IsMap(k) == isMap)
                bestaand.push_back(VanQString(k->text(0)));
        });
    return halvorin::UniekeNaam(naam, bestaand);
}

QTreeWidgetItem* TfBookmarkDlg::HaalRoot()
{
    if (TreeView1->topLevelItemCount() == 0)
        NieuweKnoop(nullptr, "Root", true, {});
    return TreeView1->topLevelItem(0);
}

QTreeWidgetItem* TfBookmarkDlg::VoegBladwijzerToe(bool zonderOuder)
{
    QTreeWidgetItem* root = HaalRoot();
    QTreeWidgetItem* gekozen = zonderOuder ? root : TreeView1->currentItem();
    if (!gekozen)
        gekozen = root;
    // A folder takes the new node itself, a bookmark passes it to the folder it is in: with a
    // bookmark in "Zorg" selected, the new one also lands in "Zorg". A bookmark without a parent
    // falls back on "Root".
    QTreeWidgetItem* ouder = IsMap(gekozen) ? gekozen : gekozen->parent();
    if (!ouder)
        ouder = root;
    const std::string naam = UniekeNaam(VanQString(BookmarkEdit->text()).substr(0, kMaxNaam), false);
    QTreeWidgetItem* k = NieuweKnoop(ouder, naam, false, Doelpagina);
    ouder->setExpanded(true);
    Sorteer();
    TreeView1->setCurrentItem(k);
    return k;
}

QTreeWidgetItem* TfBookmarkDlg::NieuweMap()
{
    QTreeWidgetItem* root = HaalRoot();
    // In add mode the user chooses in TreeView2, so that choice is carried over to TreeView1
    // first; without one the folder goes under "Root".
    if (toevoegen_) {
        QTreeWidgetItem* t = Tegenhanger(TreeView2->currentItem());
        TreeView1->setCurrentItem(t ? t : root);
    }
    QTreeWidgetItem* gekozen = TreeView1->currentItem() ? TreeView1->currentItem() : root;
    QTreeWidgetItem* ouder = IsMap(gekozen) ? gekozen : gekozen->parent();
    if (!ouder)
        ouder = root;
    QTreeWidgetItem* k = NieuweKnoop(ouder, UniekeNaam("Nieuwe map", true), true, {});
    ouder->setExpanded(true);
    Sorteer();
    TreeView1->setCurrentItem(k);
    if (toevoegen_) {
        // The rebuild deletes the old copies and the selection with them. The copy of the new
        // folder is therefore looked up by its original and selected, so that a following
        // "Toevoegen" lands in it.
        VulMappenboom();
        for (int i = 0; i < TreeView2->topLevelItemCount(); ++i)
            VoorElke(TreeView2->topLevelItem(i), [&](QTreeWidgetItem* kopie) {
                if (Tegenhanger(kopie) == k)
                    TreeView2->setCurrentItem(kopie);
            });
    }
    return k;
}

QTreeWidgetItem* TfBookmarkDlg::Tegenhanger(QTreeWidgetItem* kopie) const
{
    if (!kopie)
        return nullptr;
    // The stored address is compared with the nodes of TreeView1 and not followed, as the original
    // may have been deleted since the copy was made. When nothing matches, the result is nullptr
    // and callers must allow for that.
    auto* t = reinterpret_cast<QTreeWidgetItem*>(kopie->data(0, kRolTegenhanger).value<quintptr>());
    // Only a node that still exists in the admin tree counts.
    QTreeWidgetItem* gevonden = nullptr;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        VoorElke(TreeView1->topLevelItem(i), [&](QTreeWidgetItem* k) {
            if (k == t)
                gevonden = k;
        });
    return gevonden;
}

void TfBookmarkDlg::VulMappenboom()
{
    // Filling TreeView2 fires its itemChanged signal, which would otherwise be treated as renaming
    // the originals.
    bezig_ = true;
    TreeView2->clear();
    const std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)> kopieer = [&](QTreeWidgetItem* bron,
                                                                                 QTreeWidgetItem* ouder) {
        // Stops at a bookmark, so the copy holds folders only.
        if (!IsMap(bron))
            return;
        auto* kopie = ouder ? new TBladwijzerKnoop(ouder) : new TBladwijzerKnoop(TreeView2);
        kopie->setText(0, bron->text(0));
        kopie->setIcon(0, bron->icon(0));
        kopie->setData(0, kRolMap, true);
        kopie->setData(0, kRolTegenhanger, QVariant::fromValue(reinterpret_cast<quintptr>(bron)));
        // The copy takes the flags of its original, but a node at the top can't be edited, which
        // protects the caption of "Root".
        kopie->setFlags(ouder ? bron->flags() : bron->flags() & ~Qt::ItemIsEditable);
        for (int i = 0; i < bron->childCount(); ++i)
            kopieer(bron->child(i), kopie);
    };
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        kopieer(TreeView1->topLevelItem(i), nullptr);
    TreeView2->sortItems(0, Qt::AscendingOrder);
    TreeView1->expandAll();
    TreeView2->expandAll();
    bezig_ = false;
}

// Sorts the admin tree alone; the copy gets its order when VulMappenboom rebuilds it.
void TfBookmarkDlg::Sorteer()
{
    TreeView1->sortItems(0, Qt::AscendingOrder);
}

void TfBookmarkDlg::Selectie1()
{
    QTreeWidgetItem* k = TreeView1->currentItem();
    bGoto1->setEnabled(k && !IsMap(k));
    bDelete->setEnabled(k != nullptr);
    // A node without a parent counts as "Root": its caption is not offered for editing and Edit1
    // stays empty.
    const bool root = k && !k->parent();
    Edit1->setEnabled(k && !root);
    Edit1->setText(k && !root ? k->text(0) : QString());
}

// Makes the original of the chosen copy current in TreeView1, since the methods that add nodes
// look there for the folder.
void TfBookmarkDlg::Selectie2()
{
    if (QTreeWidgetItem* t = Tegenhanger(TreeView2->currentItem()))
        TreeView1->setCurrentItem(t);
}

// A caption of nothing but spaces becomes a unique "Geen naam", with the node's own caption left
// out of the comparison. Any other caption is accepted even if another node already has it. Nodes
// without a parent are left alone.
void TfBookmarkDlg::Hernoem(QTreeWidgetItem* knoop, const std::string& naam)
{
    if (!knoop || !knoop->parent())
        return;
    std::string nieuw = naam.substr(0, kMaxNaam);
    if (Trim(nieuw).empty())
        nieuw = UniekeNaam("Geen naam", IsMap(knoop), knoop);
    bezig_ = true;
    knoop->setText(0, NaarQString(nieuw));
    bezig_ = false;
    // Edit1 is rewritten only when it differs, because setText also moves the text cursor to the
    // end.
    if (knoop == TreeView1->currentItem() && Edit1->text() != knoop->text(0))
        Edit1->setText(knoop->text(0));
}

// Runs at each keystroke. An emptied field gives the node a "Geen naam" caption while Edit1 itself
// stays empty, so the user can type on. Unlike in Hernoem, a caption of spaces is kept. The tree
// is not sorted here, so the node stays put during typing.
void TfBookmarkDlg::Edit1Change()
{
    QTreeWidgetItem* k = TreeView1->currentItem();
    if (!k || !k->parent())
        return;
    std::string tekst = VanQString(Edit1->text()).substr(0, kMaxNaam);
    if (tekst.empty())
        tekst = UniekeNaam("Geen naam", IsMap(k), k);
    bezig_ = true;
    k->setText(0, NaarQString(tekst));
    bezig_ = false;
}

void TfBookmarkDlg::Verwijder()
{
    QTreeWidgetItem* k = TreeView1->currentItem();
    if (!k || !k->parent())
        return;
    // Deleting a node takes it out of the tree together with everything below it, so a folder goes
    // with all its bookmarks.
    delete k;
    Selectie1();
}

// Chooses the new parent from the target: empty space or "Root" gives "Root", a drop on the indent
// gives the target's parent, a folder gives that folder, and a bookmark gives the folder it is in.
void TfBookmarkDlg::Verplaats(QTreeWidgetItem* knoop, QTreeWidgetItem* doel, bool opInspringing)
{
    // "Root" stays where it is; a node never moves into itself or its own descendants.
    if (!knoop || knoop == doel || !knoop->parent() || (doel && IsAfstammeling(doel, knoop)))
        return;
    QTreeWidgetItem* root = HaalRoot();
    QTreeWidgetItem* ouder = root;
    int positie = -1;
    if (doel && doel != root) {
        if (opInspringing) {
            ouder = doel->parent();
            positie = ouder->indexOfChild(doel);
        } else if (IsMap(doel)) {
            ouder = doel;
        } else {
            ouder = doel->parent();
        }
    }
    QTreeWidgetItem* vorige = knoop->parent();
    // Must precede the insertion, as Qt refuses a child that still has a parent. Removing does not
    // delete the node; until it is inserted again no tree owns it.
    vorige->removeChild(knoop);
    // The position was taken before the removal and may be off by one within the same parent. With
    // A, B and C, dropping A above C gives 2; B and C remain, so A lands behind C. The sort below
    // settles the final order anyway.
    if (positie >= 0 && positie <= ouder->childCount())
        ouder->insertChild(positie, knoop);
    else
        ouder->addChild(knoop);
    ouder->setExpanded(true);
    Sorteer();
    TreeView1->setCurrentItem(knoop);
}

void TfBookmarkDlg::GaNaar()
{
    QTreeWidgetItem* k = TreeView1->currentItem();
    // Hiding comes first, so the bookmarks are saved before the main form changes page. The node
    // was fetched beforehand and stays in the tree.
    hide();
    if (k && !IsMap(k) && GaNaarPagina)
        GaNaarPagina(Doel(k));
}

// Lists each parent before its children with its depth: "Root" is 0, a folder in it 1, a bookmark
// in that folder 2. LeesBladwijzers needs this order to rebuild the tree.
std::vector<TBladwijzerRegel> TfBookmarkDlg::Regels() const
{
    std::vector<TBladwijzerRegel> regels;
    const std::function<void(QTreeWidgetItem*, int)> loop = [&](QTreeWidgetItem* k, int niveau) {
        regels.push_back({niveau, VanQString(k->text(0)), IsMap(k), Doel(k)});
        for (int i = 0; i < k->childCount(); ++i)
            loop(k->child(i), niveau + 1);
    };
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        loop(TreeView1->topLevelItem(i), 0);
    return regels;
}

bool TfBookmarkDlg::BewaarBladwijzers()
{
    return SchrijfBladwijzers(Map, Regels());
}

void TfBookmarkDlg::LeesBladwijzers()
{
    const auto regels = halvorin::LeesBladwijzers(Map);
    // Without a result the tree stays as it was; on first use that means empty, and HaalRoot makes
    // "Root" when it is needed.
    if (!regels)
        return;
    TreeView1->clear();
    std::vector<QTreeWidgetItem*> ouders;
    for (const TBladwijzerRegel& r : *regels) {
        // Holds the path to the current line, cut back to its ancestors. For levels 0, 1, 2, 1 the
        // last line leaves one entry, the node of level 0, which becomes its parent. This expects
        // a line to be at most one level deeper than the line before it.
        ouders.resize(static_cast<std::size_t>(r.Niveau));
        QTreeWidgetItem* k = NieuweKnoop(ouders.empty() ? nullptr : ouders.back(), r.Naam, r.Map, r.Doel);
        ouders.push_back(k);
    }
    Sorteer();
}

void TfBookmarkDlg::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    TreeView1->expandAll();
    TreeView2->expandAll();
}

void TfBookmarkDlg::hideEvent(QHideEvent* gebeurtenis)
{
    THlvDlgForm::hideEvent(gebeurtenis);
    // A spontaneous hide comes from the window system, for example on minimising, and saves
    // nothing. A failed save gives a warning, but the dialog still closes and the tree keeps its
    // nodes in memory.
    if (!gebeurtenis->spontaneous() && !BewaarBladwijzers())
        MessageDialog("De bladwijzers konden niet worden opgeslagen in " + Map + ".", mtWarning, mbOKAlleen, 0);
}

THlvDlgForm* MaakBladwijzerDialoog(QWidget* eigenaar)
{
    auto* dialoog = new TfBookmarkDlg(eigenaar);
    dialoog->hide();
    // With an owner of another type GaNaarPagina stays empty and GaNaar merely hides the dialog.
    // The lambda holds a plain pointer, so the main form must exist for as long as the dialog can
    // call it.
    if (auto* hoofd = dynamic_cast<TXqHoofdForm*>(eigenaar))
        dialoog->GaNaarPagina = [hoofd](const std::string& doel) { hoofd->GaNaarPagina(doel); };
    return dialoog;
}

namespace {

void StartBladwijzers(TXqHoofdForm& hoofd, bool toevoegen)
{
    auto* dialoog = dynamic_cast<TfBookmarkDlg*>(hoofd.BookmarkDlg());
    if (!dialoog)
        return;
    // There may be no record for the current page; the target, and in add mode the proposed
    // caption, is then empty.
    const TTocRec* rec = hoofd.GetTocRec(hoofd.TocIndex());
    dialoog->Doelpagina = rec ? rec->Naam : std::string();
    // Target and mode are set before the dialog is started, so it appears with the right page and
    // buttons. In add mode the page's caption is proposed as the bookmark's name.
    dialoog->ZetModus(toevoegen);
    if (toevoegen)
        dialoog->BookmarkEdit->setText(NaarQString(dialoog->Doelpagina));
    THlvDlgForm* d = dialoog;
    // The dialog already exists and is passed in d, so the function given along with it makes
    // nothing and returns nullptr.
    hoofd.StartDialoog(d, [](QWidget*) -> THlvDlgForm* { return nullptr; }, true);
}

} // namespace

void Editbookmark1Click(TXqHoofdForm& hoofd)
{
    StartBladwijzers(hoofd, false);
}

void Addbookmark1Click(TXqHoofdForm& hoofd)
{
    StartBladwijzers(hoofd, true);
}

} // namespace halvorin

#include "shell/ui/page_tree.h"

#include "forms/house_images.h"
#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "forms/page_forms.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "foundation/later_calls.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "shell/page_tree_state.h"
#include "shell/ui/database_main_window.h"
#include "shell/ui/main_frame.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace halvorin {

namespace {

// Sets a flag for a scope.
struct Vlag {
    bool& vlag;
    bool oud;
    explicit Vlag(bool& v) : vlag(v), oud(v) { vlag = true; }
    ~Vlag() { vlag = oud; }
};

std::vector<QTreeWidgetItem*> Kinderen(QTreeWidgetItem* knoop)
{
    std::vector<QTreeWidgetItem*> uit;
    for (int i = 0; i < knoop->childCount(); ++i)
        uit.push_back(knoop->child(i));
    return uit;
}

template <class F>
void VoorElkeKnoop(QTreeWidget* boom, const F& doe)
{
    std::vector<QTreeWidgetItem*> open;
    for (int i = boom->topLevelItemCount() - 1; i >= 0; --i)
        open.push_back(boom->topLevelItem(i));
    while (!open.empty()) {
        QTreeWidgetItem* k = open.back();
        open.pop_back();
        doe(k);
        for (int i = k->childCount() - 1; i >= 0; --i)
            open.push_back(k->child(i));
    }
}

constexpr int kRolStatus = Qt::UserRole + 1;

} // namespace

TfrmHlvTreeView::TfrmHlvTreeView(THlvHoofdForm& hoofd, QWidget* ouder) : THlvChildForm(ouder), hoofd_(hoofd)
{
    setObjectName(QStringLiteral("frmHlvTreeView"));
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    cxTreeList1 = new QTreeWidget(this);
    cxTreeList1->setObjectName(QStringLiteral("cxTreeList1"));
    cxTreeList1->setColumnCount(4);
    cxTreeList1->setHeaderHidden(true);
    cxTreeList1->setRootIsDecorated(false);
    cxTreeList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxTreeList1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cxTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTreeList1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxTreeList1->setMouseTracking(true);
    cxTreeList1->setIconSize(QSize(16, 16));
    cxTreeList1->header()->setStretchLastSection(false);
    cxTreeList1->setColumnWidth(kolStatus1, kStatusBreedte);
    cxTreeList1->setColumnWidth(kolStatus2, kStatusBreedte);
    cxTreeList1->setColumnHidden(kolStatus2, !TweedeStatus);
    cxTreeList1->setColumnHidden(kolIndex, true);
    // Cream background, silver cells with black text, blue text under the mouse, the system's selection.
    cxTreeList1->setStyleSheet(QStringLiteral(
        "QTreeWidget { background: #FFFBF0; border: none; }"
        "QTreeWidget::item { background: #C0C0C0; color: black; border-bottom: 1px solid white; }"
        "QTreeWidget::item:hover { color: blue; }"
        "QTreeWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    laag->addWidget(cxTreeList1);
    kolommenGemaakt_ = true;

    connect(cxTreeList1, &QTreeWidget::itemSelectionChanged, this, [this] { SelectieGewijzigd(); });
    connect(cxTreeList1, &QTreeWidget::itemExpanded, this, [this] {
        TekenStatussen();
        ZetBreedtes();
    });
    connect(cxTreeList1, &QTreeWidget::itemCollapsed, this, [this] {
        TekenStatussen();
        ZetBreedtes();
    });
    cxTreeList1->installEventFilter(this);
    cxTreeList1->viewport()->installEventFilter(this);
}

TfrmHlvTreeView::~TfrmHlvTreeView() = default;

void TfrmHlvTreeView::Vul(int subFormIndex)
{
    Vlag bezig(bijwerken_);
    cxTreeList1->setUpdatesEnabled(false);
    if (gevuldVoor_ >= 0) {
        std::set<int>& open = uitgeklapt_[gevuldVoor_];
        open.clear();
        VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
            if (k->isExpanded())
                open.insert(TocIndexVan(k));
        });
    }
    gevuldVoor_ = subFormIndex;
    cxTreeList1->clear();
    // Without an open return the tree offers none of the return's pages: only the pages the page form accepts
    // then (its start page), and nothing under a page it refuses.
    const auto& subForms = hoofd_.SubForms();
    THlvSubForm* sub = subFormIndex >= 0 && subFormIndex < static_cast<int>(subForms.size())
                           ? subForms[static_cast<std::size_t>(subFormIndex)]
                           : nullptr;
    const bool zonderAangifte = !hoofd_.DocumentOpen();
    int weggelatenNiveau = 7;
    // The last node of every level, the parent of the next level's records.
    QTreeWidgetItem* ouders[7] = {};
    for (int i = 0; i < hoofd_.TocAantal(); ++i) {
        const TTocRec* rec = hoofd_.GetTocRec(i);
        if (!rec || rec->SubFormIndex != subFormIndex || rec->Niveau <= 1 || rec->Niveau > 6)
            continue;
        if (rec->Niveau > weggelatenNiveau)
            continue;
        weggelatenNiveau = 7;
        if (zonderAangifte && sub && rec->Pagina >= 0 && !sub->PaginaGeldig(rec->Pagina)) {
            weggelatenNiveau = rec->Niveau;
            continue;
        }
        QTreeWidgetItem* ouder = rec->Niveau > 2 ? ouders[rec->Niveau - 1] : nullptr;
        auto* knoop = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(cxTreeList1);
        std::string naam = rec->Naam;
        for (char& c : naam)
            if (c == '_')
                c = ' ';
        knoop->setText(kolCaption, NaarQString(naam));
        knoop->setToolTip(kolCaption, NaarQString(naam));
        knoop->setData(kolStatus1, kRolStatus, rec->Niveau0);
        knoop->setData(kolStatus2, kRolStatus, rec->Niveau1);
        knoop->setData(kolIndex, Qt::DisplayRole, i);
        ouders[rec->Niveau] = knoop;
        for (int n = rec->Niveau + 1; n < 7; ++n)
            ouders[n] = nullptr;
    }
    bool topMetKinderen = false;
    for (int i = 0; i < cxTreeList1->topLevelItemCount(); ++i)
        topMetKinderen = topMetKinderen || cxTreeList1->topLevelItem(i)->childCount() > 0;
    cxTreeList1->setRootIsDecorated(topMetKinderen);
    if (const auto open = uitgeklapt_.find(subFormIndex); open != uitgeklapt_.end())
        VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
            if (k->childCount() > 0 && open->second.count(TocIndexVan(k)) > 0)
                k->setExpanded(true);
        });
    TekenStatussen();
    // The current page's item stays selected over a rebuild.
    if (QTreeWidgetItem* huidig = ZoekKnoop(hoofd_.TocIndex())) {
        for (QTreeWidgetItem* k = huidig->parent(); k; k = k->parent())
            k->setExpanded(true);
        cxTreeList1->setCurrentItem(huidig);
    }
    cxTreeList1->setUpdatesEnabled(true);
    ZetBreedtes();
    hoofd_.ZetBoomBreedteNodig(BenodigdeBreedte());
}

int TfrmHlvTreeView::BenodigdeBreedte() const
{
    const QFontMetrics maat(cxTreeList1->font());
    int breedste = 0;
    for (int i = 0; i < hoofd_.TocAantal(); ++i) {
        const TTocRec* rec = hoofd_.GetTocRec(i);
        if (!rec || rec->Niveau <= 1 || rec->Niveau > 6)
            continue;
        std::string naam = rec->Naam;
        for (char& c : naam)
            if (c == '_')
                c = ' ';
        // Each level indents once more; the first level leaves room for the branch mark.
        const int inspringing = cxTreeList1->indentation() * (rec->Niveau - 1);
        breedste = std::max(breedste, maat.horizontalAdvance(NaarQString(naam)) + inspringing);
    }
    // The cell's own margins, the status columns and a vertical scroll bar.
    return breedste + 12 + kStatusBreedte * (TweedeStatus ? 2 : 1) +
           cxTreeList1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int TfrmHlvTreeView::TocIndexVan(QTreeWidgetItem* knoop) const
{
    return knoop ? knoop->data(kolIndex, Qt::DisplayRole).toInt() : -1;
}

int TfrmHlvTreeView::StatusVanKnoop(QTreeWidgetItem* knoop, int kolom) const
{
    return halvorin::StatusVanKnoop(
        knoop, [kolom](QTreeWidgetItem* k) { return k->data(kolom, kRolStatus).toInt(); }, Kinderen,
        [](QTreeWidgetItem* k) { return !k->isExpanded(); });
}

void TfrmHlvTreeView::TekenStatussen()
{
    const TdmHlvImages* beelden = dmHlvImages();
    VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
        for (int kolom : {static_cast<int>(kolStatus1), static_cast<int>(kolStatus2)}) {
            const int status = kolom == kolStatus2 && !TweedeStatus ? 0 : StatusVanKnoop(k, kolom);
            k->setIcon(kolom, status > 0 && beelden ? QIcon(beelden->imlWaarschuwingen.Beeld(status)) : QIcon());
            k->setData(kolom, Qt::UserRole, status);
        }
    });
}

void TfrmHlvTreeView::VernieuwStatus()
{
    VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
        if (const TTocRec* rec = hoofd_.GetTocRec(TocIndexVan(k))) {
            k->setData(kolStatus1, kRolStatus, rec->Niveau0);
            if (TweedeStatus)
                k->setData(kolStatus2, kRolStatus, rec->Niveau1);
        }
    });
    TekenStatussen();
    cxTreeList1->viewport()->update();
}

QTreeWidgetItem* TfrmHlvTreeView::ZoekKnoop(int tocNr) const
{
    QTreeWidgetItem* gevonden = nullptr;
    VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
        if (!gevonden && TocIndexVan(k) == tocNr)
            gevonden = k;
    });
    return gevonden;
}

void TfrmHlvTreeView::SetSelected(int tocNr)
{
    if (bijwerken_ || !kolommenGemaakt_)
        return;
    Vlag bezig(bijwerken_);
    cxTreeList1->setUpdatesEnabled(false);
    cxTreeList1->clearSelection();
    QTreeWidgetItem* knoop = ZoekKnoop(tocNr);
    if (knoop) {
        for (QTreeWidgetItem* k = knoop; k; k = k->parent())
            k->setExpanded(true);
        cxTreeList1->setCurrentItem(knoop);
        knoop->setSelected(true);
        cxTreeList1->scrollToItem(knoop);
    }
    cxTreeList1->setUpdatesEnabled(true);
    if (!knoop) {
        int aantal = 0;
        std::string lijst;
        VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
            ++aantal;
            lijst += "\r\n" + VanQString(k->text(kolCaption)) + "  " + std::to_string(TocIndexVan(k));
        });
        MessageDialog("SetSelected:  Tocnr " + std::to_string(tocNr) + " niet gevonden in " + std::to_string(aantal) +
                          " nodes" + lijst,
                      mtInformation, mbOKAlleen, 0);
    }
}

void TfrmHlvTreeView::SelectieGewijzigd()
{
    // Only the user switches pages through the tree, and only while he works in it: a selection that moves
    // while the tree does not have the focus (keys meant for a page that reached the tree's type-ahead) leaves
    // the page alone.
    if (bijwerken_)
        return;
    if (!cxTreeList1->hasFocus()) {
        if (ZoekKnoop(hoofd_.TocIndex()))
            SetSelected(hoofd_.TocIndex());
        return;
    }
    const QList<QTreeWidgetItem*> gekozen = cxTreeList1->selectedItems();
    if (gekozen.isEmpty())
        return;
    QTreeWidgetItem* knoop = gekozen.front();
    const int index = TocIndexVan(knoop);
    if (index < 0 || index == hoofd_.TocIndex())
        return;
    // An item of a page that cannot be shown now (state 10) does not switch pages. Reached with the arrow keys, the
    // tree passes it without a word: the cursor stays on it in the tree, so that the next key goes on past it (its
    // state mark already says the page is closed). Clicked, the user hears why, and the tree shows the page he is
    // on again.
    const TTocRec* rec = hoofd_.GetTocRec(index);
    THlvSubForm* sub = rec && rec->SubFormIndex >= 0 && rec->SubFormIndex < static_cast<int>(hoofd_.SubForms().size())
                           ? hoofd_.SubForms()[static_cast<std::size_t>(rec->SubFormIndex)]
                           : nullptr;
    const bool geweigerd = sub && rec->Pagina >= 0 && !sub->PaginaGeldig(rec->Pagina);
    if (knoop->data(kolStatus1, kRolStatus).toInt() == kBoomStatusNietTonen || geweigerd) {
        if (!muisKeuze_)
            return;
        const std::string reden = geweigerd ? sub->WaaromGeenToegang(rec->Pagina) : std::string();
        Straks(this, [this, reden] {
            if (ZoekKnoop(hoofd_.TocIndex()))
                SetSelected(hoofd_.TocIndex());
            else
                cxTreeList1->clearSelection();
            MessageDialog(std::string("Geen toegang tot deze pagina") + (reden.empty() ? "" : "\r\n" + reden),
                          mtInformation, mbOKAlleen, 0);
        });
        return;
    }
    try {
        Vlag bezig(bijwerken_);
        struct Terug {
            THlvHoofdForm& h;
            ~Terug() { h.ZetBoomSelectie(false); }
        } terug{hoofd_};
        hoofd_.ZetBoomSelectie(true);
        hoofd_.GaNaarTocIndex(index);
    } catch (const std::exception& e) {
        MessageDialog(std::string("Fout bij activeren pagina:\r\n") + e.what(), mtError, mbOKAlleen, 0);
    }
    // After the switch, once the work it queued has run: the focus back to the tree.
    Straks(this, [this] { cxTreeList1->setFocus(); });
}

void TfrmHlvTreeView::GeefFocus()
{
    cxTreeList1->setFocus();
}

void TfrmHlvTreeView::ZetKleuren()
{
    const QColor achtergrond = hoofd_.AchtergrondKleur();
    const QColor kleur = hoofd_.Kleur();
    if (!achtergrond.isValid() || !kleur.isValid())
        return;
    const QString tekst = kleur.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black");
    // The chosen page in the scheme's selection colours, its text made readable there: the platform's highlight
    // that the tree otherwise takes reads poorly under white text.
    const QColor selectie = NaarQColor(KleurSelectie);
    const QColor selectieTekst = LeesbareTekstKleur(NaarQColor(KleurSelectieTekst), {selectie});
    cxTreeList1->setStyleSheet(
        QStringLiteral("QTreeWidget { background: %1; border: none; }"
                       "QTreeWidget::item { background: %2; color: %3; border-bottom: 1px solid %1; }"
                       "QTreeWidget::item:hover { color: %3; text-decoration: underline; }"
                       "QTreeWidget::item:selected { background: %4; color: %5; }")
            .arg(achtergrond.name(), kleur.name(), tekst, selectie.name(), selectieTekst.name()));
}

int TfrmHlvTreeView::CaptionBreedte() const
{
    int breedte = cxTreeList1->width();
    int zichtbaar = 0;
    VoorElkeKnoop(cxTreeList1, [&](QTreeWidgetItem* k) {
        bool open = true;
        for (QTreeWidgetItem* o = k->parent(); o; o = o->parent())
            open = open && o->isExpanded();
        zichtbaar += open ? 1 : 0;
    });
    const QTreeWidgetItem* eerste = cxTreeList1->topLevelItemCount() > 0 ? cxTreeList1->topLevelItem(0) : nullptr;
    const int rij = eerste ? std::max(cxTreeList1->visualItemRect(eerste).height(), 16) : 18;
    if (zichtbaar * rij > cxTreeList1->height())
        breedte -= cxTreeList1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    breedte -= kStatusBreedte * (TweedeStatus ? 2 : 1);
    return std::max(breedte, 0);
}

void TfrmHlvTreeView::ZetBreedtes()
{
    cxTreeList1->setColumnWidth(kolCaption, CaptionBreedte());
}

bool TfrmHlvTreeView::Toets(int toets)
{
    QTreeWidgetItem* knoop = cxTreeList1->currentItem();
    switch (toets) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (THlvSubForm* sub = hoofd_.HuidigeSubForm())
            sub->initzelfstandig();
        SetSelected(hoofd_.TocIndex());
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Left:
        if (knoop && knoop->isExpanded() && knoop->childCount() > 0) {
            knoop->setExpanded(false);
        } else if (knoop) {
            for (QTreeWidgetItem* o = knoop->parent(); o; o = o->parent())
                if (o->isExpanded()) {
                    o->setExpanded(false);
                    break;
                }
        }
        return true;
    case Qt::Key_Right:
        if (knoop)
            knoop->setExpanded(true);
        return true;
    default: return false;
    }
}

bool TfrmHlvTreeView::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The tree's own keys are not the window's shortcuts (PgUp and PgDn turn the page elsewhere).
    if (object == cxTreeList1 && gebeurtenis->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent*>(gebeurtenis)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right: gebeurtenis->accept(); return true;
        default: break;
        }
    }
    // A new character size changes the captions' widths: the columns and the room the tree asks follow it.
    if (object == cxTreeList1 && gebeurtenis->type() == QEvent::FontChange) {
        ZetBreedtes();
        hoofd_.ZetBoomBreedteNodig(BenodigdeBreedte());
    }
    if (cxTreeList1 && object == cxTreeList1->viewport() && gebeurtenis->type() == QEvent::MouseButtonPress)
        muisKeuze_ = true;
    if (cxTreeList1 && object == cxTreeList1 && gebeurtenis->type() == QEvent::KeyPress) {
        muisKeuze_ = false;
        if (Toets(static_cast<QKeyEvent*>(gebeurtenis)->key()))
            return true;
    }
    // Leaving the tree with its cursor on a page that was passed by, the tree marks the page on show again.
    // (Only when the user moves on inside the window: a window that closes or loses the activation keeps its tree.)
    if (cxTreeList1 && object == cxTreeList1 && gebeurtenis->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(gebeurtenis)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(gebeurtenis)->reason() != Qt::PopupFocusReason) {
        QTreeWidgetItem* huidig = cxTreeList1->currentItem();
        if (huidig && TocIndexVan(huidig) != hoofd_.TocIndex() && ZoekKnoop(hoofd_.TocIndex()))
            SetSelected(hoofd_.TocIndex());
    }
    return THlvChildForm::eventFilter(object, gebeurtenis);
}

void TfrmHlvTreeView::showEvent(QShowEvent* gebeurtenis)
{
    THlvChildForm::showEvent(gebeurtenis);
    ZetBreedtes();
}

void TfrmHlvTreeView::resizeEvent(QResizeEvent* gebeurtenis)
{
    THlvChildForm::resizeEvent(gebeurtenis);
    ZetBreedtes();
}

void THlvDbHoofdForm::MeldToc(TTocList& /*lijst*/, int subFormIndex)
{
    boomVoor_ = subFormIndex;
    boomMetAangifte_ = DocumentOpen();
    if (OnBoomVullen)
        OnBoomVullen(subFormIndex);
}

void THlvDbHoofdForm::BoomVolgtAangifte()
{
    if (boomVoor_ < 0 || boomMetAangifte_ == DocumentOpen())
        return;
    boomMetAangifte_ = DocumentOpen();
    if (OnBoomVullen)
        OnBoomVullen(boomVoor_);
}

void InstalleerPaginaBoom()
{
    HoofdVensterKoppelingen().MaakBoomVenster = [](THlvHoofdForm& hoofd) -> THlvForm* {
        auto* boom = new TfrmHlvTreeView(hoofd, &hoofd);
        QPointer<TfrmHlvTreeView> p(boom);
        hoofd.OnTocWijziging = [p, vorige = hoofd.OnTocWijziging](int index) {
            if (vorige)
                vorige(index);
            if (p)
                p->SetSelected(index);
        };
        hoofd.OnWaarschuwingenGewijzigd = [p, vorige = hoofd.OnWaarschuwingenGewijzigd](int a, int b) {
            if (vorige)
                vorige(a, b);
            if (p)
                p->VernieuwStatus();
        };
        hoofd.OnKleurSchemaExtra = [p, vorige = hoofd.OnKleurSchemaExtra] {
            if (vorige)
                vorige();
            if (p)
                p->ZetKleuren();
        };
        if (auto* db = dynamic_cast<THlvDbHoofdForm*>(&hoofd)) {
            db->OnBoomVullen = [p](int subFormIndex) {
                if (p)
                    p->Vul(subFormIndex);
            };
            if (THlvHoofdFrame* frame = db->HlvHoofdFrame1())
                frame->BoomFocus = [p] {
                    if (p)
                        p->GeefFocus();
                };
        }
        return boom;
    };
}

} // namespace halvorin

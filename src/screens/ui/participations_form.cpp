/*
 * Fills a tree view from the participation list of the return and turns clicks, keys and buttons
 * into changes of that list. Each line of the view carries the index of its list row, so an action
 * first asks GeselecteerdeRij for that index and then works on the list, not on the view.
 * HuidigeRegel of the list is the shared state: it is set before OpenHuidige, because the dialog
 * opens on it, and VulLijst selects the line that shows it. Changes end in a refill or in HerInit.
 */
#include "screens/ui/participations_form.h"

#include "forms/background_panel.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/participations.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/participation_order.h"
#include "screens/ui/participation_dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

constexpr std::array<TTabelPagina, 1> kPagina{{{"Deelnemingen", "Dochtermaatschappijen", "Dochtermaatschappijen 1"}}};
constexpr std::array<TTabelToc, 1> kToc{{{0, 0, "Spec. deelnemingen"}}};

// Null as long as no return exists, so callers test the result or first obtain a valid row from
// GeselecteerdeRij, which implies a list. The return keeps ownership.
TDeelneming* Lijst() { return AangifteAangemaakt() ? Aangifte().Lijsten.Deelneming.get() : nullptr; }

} // namespace

TsubFrmDochters::TsubFrmDochters(QWidget* ouder)
    : TTabelPaginaForm(ouder, kPagina, kToc, {"TsubFrmDochters.InitVarList PaginaNr not defined ",
                                              "HelpContextString is not set yet"})
{
    setObjectName(QStringLiteral("subFrmDochters"));
    TPaginaOpbouw o = Opbouw(0);
    QWidget* blad = o.Pagina();
    o.Tekst("Deelnemingen", true);
    lvDeelneming = MaakLijstView(blad, {"Nr.", "Naam", "Fiscaal nummer", "Nominale waarde"});
    lvDeelneming->setGeometry(8, o.Y + 4, 560, 300);
    lvDeelneming->setColumnWidth(0, 50);
    lvDeelneming->setColumnWidth(1, 250);
    lvDeelneming->setColumnWidth(2, 120);
    lvDeelneming->setColumnWidth(3, 120);
    lvDeelneming->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    lvDeelneming->header()->setSectionsClickable(true);
    lvDeelneming->installEventFilter(this);
    connect(lvDeelneming->header(), &QHeaderView::sectionClicked, this, [this](int kolom) { KolomKlik(kolom); });
    connect(lvDeelneming, &QTreeWidget::itemClicked, this, [this] { ListViewClick(); });
    connect(lvDeelneming, &QTreeWidget::itemDoubleClicked, this, [this] { Bewerken(); });
    TocFocus(0, 0, lvDeelneming);

    const struct {
        const char* tekst;
        void (TsubFrmDochters::*actie)();
    } knoppen[] = {
        {"Bewerken", &TsubFrmDochters::Bewerken},   {"Toevoegen", &TsubFrmDochters::Toevoegen},
        {"Invoegen", &TsubFrmDochters::Invoegen},   {"Verwijderen", &TsubFrmDochters::Verwijderen},
        {"\xE2\x96\xB2", &TsubFrmDochters::Omhoog}, {"\xE2\x96\xBC", &TsubFrmDochters::Omlaag},
    };
    int y = o.Y + 4;
    for (const auto& k : knoppen) {
        auto* knop = new QToolButton(blad);
        knop->setText(QString::fromUtf8(k.tekst));
        knop->setGeometry(578, y, 90, 25);
        knop->setFocusPolicy(Qt::NoFocus);
        // The lambda holds its own copy of the member pointer, since k refers to an array that is
        // gone once the constructor ends.
        const auto actie = k.actie;
        connect(knop, &QToolButton::clicked, this, [this, actie] { (this->*actie)(); });
        y += 29;
    }
    // The view ends 304 below the old o.Y (4 + 300), so 312 leaves 8 pixels before the text under
    // it.
    o.Y += 312;
    o.Tekst("Er worden maximaal 98 deelnemingen verzonden + 1 verzamelrecord ");
    o.Tekst("Regels met ? zijn nog niet compleet ingevuld en worden niet verzonden");
    lbLink = o.Link("Ga naar Aangifte/Deelnemingsvrijstelling", "11 Deelnemingsvrijstelling", o.LabelX, o.Y + 4);
    Bewaar(0, o);
}

TsubFrmDochters::~TsubFrmDochters() = default;

void TsubFrmDochters::VoorKoppelen()
{
    if (PaginaNr == 0)
        VulLijst();
}

// Lines already in the view are reused and only missing ones are created. With opruimen false the
// rows of the list stay exactly as they are.
void TsubFrmDochters::VulLijst(bool opruimen)
{
    TDeelneming* lijst = Lijst();
    if (!lijst)
        return;
    if (opruimen)
        lijst->VerwijderLegeRegels();
    KoppelControl(lvDeelneming);
    const int aantal = lijst->Count();
    ListViewInkorten(lvDeelneming, aantal);
    // Numbering follows the list order and comes before the sort, so a participation keeps its
    // number whatever column the view is sorted by.
    for (int i = 0; i < aantal; ++i)
        lijst->GetRegel(i).Volgnummer = i;
    const std::vector<int> volgorde = DeelnemingVolgorde(*lijst, sorteerKolom_, aflopend_);
    QTreeWidgetItem* gekozen = nullptr;
    for (int regel = 0; regel < aantal; ++regel) {
        QTreeWidgetItem* item = lvDeelneming->topLevelItem(regel);
        if (!item) {
            item = new QTreeWidgetItem();
            lvDeelneming->addTopLevelItem(item);
        }
        const int rij = volgorde[static_cast<std::size_t>(regel)];
        const TDeelnemingData& r = lijst->GetRegel(rij);
        // Line and row differ as soon as the view is sorted: if volgorde starts with 3, the top
        // line stores 3 and shows number 4. GeselecteerdeRij reads this value back.
        item->setData(0, Qt::UserRole, rij);
        item->setText(0, NaarQString(std::to_string(r.Volgnummer + 1) + GevuldMarkering(r.IsGeldig(), r.IsLeeg())));
        item->setText(1, NaarQString(r.Naam));
        item->setText(2, NaarQString(r.Finum));
        item->setText(3, NaarQString(Trim(BedragTekst(r.Nominal))));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        if (rij == lijst->HuidigeRegel)
            gekozen = item;
    }
    // With an empty list, or a HuidigeRegel outside it, no line matches and the selection is not
    // set here.
    if (!gekozen)
        return;
    lvDeelneming->setCurrentItem(gekozen);
    if (lvDeelneming->isVisible() && lvDeelneming->isEnabled())
        lvDeelneming->setFocus();
    lvDeelneming->scrollToItem(gekozen, QAbstractItemView::PositionAtCenter);
}

// The stored index is checked against the present Count, because the list can have become shorter
// since the view was filled. Without a list the answer is -1 too.
int TsubFrmDochters::GeselecteerdeRij() const
{
    const QList<QTreeWidgetItem*> gekozen = lvDeelneming->selectedItems();
    if (gekozen.isEmpty())
        return -1;
    const int rij = gekozen.front()->data(0, Qt::UserRole).toInt();
    TDeelneming* lijst = Lijst();
    return lijst && rij >= 0 && rij < lijst->Count() ? rij : -1;
}

void TsubFrmDochters::KolomKlik(int kolom)
{
    // Only a second click on the same heading turns the direction; another heading takes over the
    // direction in force.
    if (kolom == sorteerKolom_)
        aflopend_ = !aflopend_;
    else
        sorteerKolom_ = kolom;
    VulLijst();
}

void TsubFrmDochters::ListViewClick()
{
    const int rij = GeselecteerdeRij();
    if (rij >= 0)
        Lijst()->HuidigeRegel = rij;
}

void TsubFrmDochters::OpenHuidige() { OpenDeelnemingDialoog(this); }

void TsubFrmDochters::Bewerken()
{
    const int rij = GeselecteerdeRij();
    if (rij < 0)
        return;
    // Set again here because itemClicked does not fire when the selection is moved with the arrow
    // keys, and the dialog would then open on an older row.
    Lijst()->HuidigeRegel = rij;
    OpenHuidige();
}

void TsubFrmDochters::Toevoegen()
{
    if (!Lijst())
        return;
    HerInit(false);
    TDeelneming* lijst = Lijst();
    // The last row is the empty one that tidying leaves at the end, so adding means making it
    // current: with five rows that is row 4.
    lijst->HuidigeRegel = lijst->Count() - 1;
    VulLijst();
    OpenHuidige();
}

// Without a selected line there is no place to insert at: nothing happens and no row moves.
void TsubFrmDochters::Invoegen()
{
    const int rij = GeselecteerdeRij();
    if (rij < 0)
        return;
    HerInit(false);
    TDeelneming* lijst = Lijst();
    // The row was read before HerInit, after which the list can be shorter. Row 4 with three rows
    // left becomes 2, the last valid index.
    const int plek = std::min(rij, lijst->Count() - 1);
    // The new row is not created here: the last row of the list is moved to the chosen place.
    lijst->Move(lijst->Count() - 1, plek);
    lijst->HuidigeRegel = plek;
    // The view shows the inserted row; tidying now would take the empty row out again.
    VulLijst(false);
    OpenHuidige();
}

void TsubFrmDochters::Verwijderen()
{
    const int rij = GeselecteerdeRij();
    if (rij < 0)
        return;
    // The question takes its number, name and fiscal number from the line itself, so the user
    // confirms what the view shows.
    const QTreeWidgetItem* item = lvDeelneming->selectedItems().front();
    const std::string vraag = "Verwijderen " + VanQString(item->text(0)) + " " + VanQString(item->text(1)) + " " +
                              VanQString(item->text(2)) + ". Doorgaan?";
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    TDeelneming* lijst = Lijst();
    // The last row is never deleted, as it is the place for new input. After a deletion the row
    // before it becomes current: deleting row 3 gives 2, deleting row 0 stays at 0.
    if (rij < lijst->Count() - 1) {
        lijst->Delete(rij);
        lijst->HuidigeRegel = std::max(rij - 1, 0);
    }
    Herbereken();
    HerInit(false);
}

void TsubFrmDochters::Omhoog()
{
    const int rij = GeselecteerdeRij();
    TDeelneming* lijst = Lijst();
    // Testing rij < 1 first also covers a missing list, since rij is then -1 and lijst is not
    // touched. The last row may not move up, which keeps it at the end.
    if (rij < 1 || rij >= lijst->Count() - 1)
        return;
    // The exchange is in the list order. In a view sorted by name the line can therefore stay
    // where it is while its number changes.
    lijst->Exchange(rij, rij - 1);
    lijst->HuidigeRegel = rij - 1;
    HerInit(false);
}

// Without a selected line nothing moves.
void TsubFrmDochters::Omlaag()
{
    const int rij = GeselecteerdeRij();
    TDeelneming* lijst = Lijst();
    // The row below must not be the last one. With four rows, row 1 can change places with row 2,
    // but row 2 stays put because row 3 closes the list.
    if (rij < 0 || rij + 1 >= lijst->Count() - 1)
        return;
    lijst->Exchange(rij, rij + 1);
    lijst->HuidigeRegel = rij + 1;
    HerInit(false);
}

bool TsubFrmDochters::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // Enter works on release of the key and only for the list view; returning true stops further
    // handling. Other events go to the base class.
    if (object == lvDeelneming && gebeurtenis->type() == QEvent::KeyRelease) {
        const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            Bewerken();
            return true;
        }
    }
    return TTabelPaginaForm::eventFilter(object, gebeurtenis);
}

void TsubFrmDochters::CalcPagina()
{
    TTabelPaginaForm::CalcPagina();
    if (AangifteAangemaakt())
        BerekenDeelnemingen(Aangifte());
}

void TsubFrmDochters::CalcForm() { TTabelPaginaForm::CalcForm(); }

void TsubFrmDochters::BuildArray()
{
    // The page counts as filled in only when there is a list and it is not empty.
    TDeelneming* lijst = Lijst();
    if (lijst && !lijst->IsLeeg())
        MarkeerIngevuld(1);
}

THlvSubForm* MaakDeelnemingenForm(QWidget* ouder) { return new TsubFrmDochters(ouder); }

} // namespace halvorin

#include "admin/ui/return_list_dialog.h"

#include "admin/ui/document_list_view.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_links.h"
#include "forms/house_small_controls.h"
#include "forms/wait_cursor.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace halvorin {

namespace {

std::function<void(bool)>& BatchSlot()
{
    static std::function<void(bool)> slot;
    return slot;
}

void ZetBatch(bool aan)
{
    if (BatchSlot())
        BatchSlot()(aan);
}

} // namespace

void ZetAangifteBatchSlot(std::function<void(bool aan)> slot)
{
    BatchSlot() = std::move(slot);
}

TdbBeheerDlg::TdbBeheerDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dbBeheerDlg");
    setWindowTitle("Kies aangifte");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(920, 460);

    ListView1 = MaakDocumentLijst(this,
                                  {"", "Groep", "Klantnummer", "Bestandsnaam", "Bedrijfsnaam", "Fiscaalnummer", "Soort",
                                   "Gebruiker", "Gewijzigd"},
                                  {26, 140, 85, 110, 190, 95, 45, 75, 120});
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TdbBeheerDlg::KolomKlik);
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemGewijzigd(item); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { sbOpenClick(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction("Alles vinken", this, [this] { AllesVinken(true); });
        menu.addAction("Alle vinken verwijderen", this, [this] { AllesVinken(false); });
        menu.exec(ListView1->viewport()->mapToGlobal(p));
    });

    auto* paneel = new QWidget(this);
    auto* knoppen = new QHBoxLayout(paneel);
    knoppen->setContentsMargins(6, 4, 6, 4);
    sbVerwijderen = new QPushButton("Verwijderen", paneel);
    ProgressBar1 = new QProgressBar(paneel);
    ProgressBar1->hide();
    sbOpen = new QPushButton("Openen", paneel);
    sbPrint = new QPushButton("Afdrukken", paneel);
    ebClose = new QPushButton("Sluiten", paneel);
    knoppen->addWidget(sbVerwijderen);
    knoppen->addWidget(ProgressBar1, 1);
    knoppen->addStretch();
    knoppen->addWidget(sbOpen);
    knoppen->addWidget(sbPrint);
    knoppen->addWidget(ebClose);
    sbOpen->setDefault(true);
    connect(sbVerwijderen, &QPushButton::clicked, this, &TdbBeheerDlg::sbVerwijderenClick);
    connect(sbOpen, &QPushButton::clicked, this, &TdbBeheerDlg::sbOpenClick);
    connect(sbPrint, &QPushButton::clicked, this, &TdbBeheerDlg::sbPrintClick);
    connect(ebClose, &QPushButton::clicked, this, &QDialog::reject);

    HlvStatusbar = new THlvStatusBar(this);
    HlvStatusbar->setSizeGripEnabled(false);
    panel0 = new QLabel(HlvStatusbar);
    panel1 = new QLabel(HlvStatusbar);
    panel0->setMinimumWidth(140);
    HlvStatusbar->addWidget(panel0);
    HlvStatusbar->addWidget(panel1, 1);

    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);
    laag->addWidget(ListView1, 1);
    laag->addWidget(paneel);
    laag->addWidget(HlvStatusbar);
}

TdbBeheerDlg::~TdbBeheerDlg()
{
    wordtGesloten_ = true;
}

void TdbBeheerDlg::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    if (!gelezen_) {
        gelezen_ = true;
        LeesDocumenten();
    }
}

void TdbBeheerDlg::closeEvent(QCloseEvent* gebeurtenis)
{
    if (Bezig)
        gebeurtenis->ignore();
    else
        QDialog::closeEvent(gebeurtenis);
}

void TdbBeheerDlg::reject()
{
    if (!Bezig)
        QDialog::reject();
}

void TdbBeheerDlg::LeesDocumenten()
{
    THlvDataModule* module = GetHlvDataModule();
    if (const TConvDBInfo* r = RijVan(ListView1->currentItem()))
        herstelID_ = r->DocumentID;
    ListView1->clear();
    rijen_.clear();
    if (module)
        rijen_ = LeesAangiften(*module);
    VulLijst(0);
}

void TdbBeheerDlg::VulLijst(int kolom)
{
    if (kolom < 0)
        kolom = SorteerKolom;
    const TConvDBInfo* huidig = RijVan(ListView1->currentItem());
    const int onthouden = huidig ? huidig->DocumentID : herstelID_;
    herstelID_ = 0;
    const bool wasBezig = Bezig;
    Bezig = true;
    ListView1->setUpdatesEnabled(false);
    // The items of the rows already shown are taken out and put back in the new order; only rows without an
    // item (a fresh read) get one made.
    std::vector<QTreeWidgetItem*> perRij(rijen_.size(), nullptr);
    for (QTreeWidgetItem* item : ListView1->invisibleRootItem()->takeChildren()) {
        const TConvDBInfo* r = RijVan(item);
        if (r && r >= rijen_.data() && r < rijen_.data() + rijen_.size())
            perRij[static_cast<std::size_t>(r - rijen_.data())] = item;
        else
            delete item;
    }
    QTreeWidgetItem* terug = nullptr;
    QList<QTreeWidgetItem*> items;
    for (int i : SorteerConvDBInfo(rijen_, kolom, Oplopend)) {
        TConvDBInfo& r = rijen_[static_cast<std::size_t>(i)];
        QTreeWidgetItem* item = perRij[static_cast<std::size_t>(i)];
        if (!item) {
            item = new QTreeWidgetItem();
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            KoppelRij(item, r);
            item->setText(1, NaarQString(DocumentgroepVanOpslagtabel(r.Blobtabel)));
            item->setText(2, NaarQString(r.Klantnummer));
            item->setText(3, NaarQString(r.Bestandsnaam));
            item->setText(4, NaarQString(r.Bedrijfsnaam));
            item->setText(5, NaarQString(r.FiNummer));
            item->setText(6, r.Periode == 41 ? "Extra" : "");
            item->setText(7, NaarQString(r.Gebruikersnaam));
            item->setText(8, NaarQString(AangifteDatumTekst(r.DatumMutatie)));
        }
        item->setCheckState(0, r.Gekozen ? Qt::Checked : Qt::Unchecked);
        if (onthouden != 0 && r.DocumentID == onthouden)
            terug = item;
        items.push_back(item);
    }
    ListView1->addTopLevelItems(items);
    ListView1->setUpdatesEnabled(true);
    if (!terug && ListView1->topLevelItemCount() > 0)
        terug = ListView1->topLevelItem(0);
    if (terug) {
        ListView1->setCurrentItem(terug);
        ListView1->scrollToItem(terug, QAbstractItemView::PositionAtCenter);
    }
    Bezig = wasBezig;
    SorteerKolom = kolom;
    ToonAantallen();
}

int TdbBeheerDlg::ToonAantallen()
{
    int gekozen = 0;
    for (const TConvDBInfo& r : rijen_)
        gekozen += r.Gekozen ? 1 : 0;
    panel0->setText(QString::number(ListView1->topLevelItemCount()) + " documenten");
    panel1->setText(QString::number(gekozen) + " geselecteerd");
    sbVerwijderen->setEnabled(gekozen > 0);
    return gekozen;
}

void TdbBeheerDlg::ItemGewijzigd(QTreeWidgetItem* item)
{
    if (Bezig || wordtGesloten_)
        return;
    if (TConvDBInfo* r = RijVan(item)) {
        r->Gekozen = item->checkState(0) == Qt::Checked;
        ToonAantallen();
    }
}

void TdbBeheerDlg::KolomKlik(int kolom)
{
    if (kolom == SorteerKolom)
        Oplopend = !Oplopend;
    else
        Oplopend = false;
    VulLijst(kolom);
}

void TdbBeheerDlg::AllesVinken(bool aan)
{
    Bezig = true;
    for (TConvDBInfo& r : rijen_)
        r.Gekozen = aan;
    Bezig = false;
    VulLijst(-1);
}

void TdbBeheerDlg::sbOpenClick()
{
    QApplication::processEvents();
    const TConvDBInfo* r = RijVan(ListView1->currentItem());
    if (!r || ListView1->selectedItems().isEmpty()) {
        MessageDialog("Geen aangifte geselecteerd.", mtInformation, mbOKAlleen, 0);
        return;
    }
    GekozenDocumentID = r->DocumentID;
    accept();
}

void TdbBeheerDlg::ZetBedieningAan(bool aan)
{
    ListView1->setEnabled(aan);
    sbVerwijderen->setEnabled(aan);
    ebClose->setEnabled(aan);
    sbPrint->setEnabled(aan);
}

void TdbBeheerDlg::sbVerwijderenClick()
{
    const int aantal = ToonAantallen();
    if (aantal <= 0)
        return;
    const std::string vraag = aantal == 1 ? std::string("De geselecteerde aangifte verwijderen?")
                                          : "De geselecteerde " + std::to_string(aantal) + " aangiften verwijderen?";
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    std::vector<std::int32_t> documenten;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (const TConvDBInfo* r = RijVan(ListView1->topLevelItem(i)); r && r->Gekozen)
            documenten.push_back(r->DocumentID);
    ProgressBar1->setRange(0, ListView1->topLevelItemCount());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ZetBatch(true);
    Bezig = true;
    ZetBedieningAan(false);
    // Whatever happens, the controls and the main form's flags come back and the list is read again.
    struct Herstel {
        TdbBeheerDlg& d;
        ~Herstel()
        {
            d.ProgressBar1->hide();
            ZetBatch(false);
            d.ZetBedieningAan(true);
            try {
                d.Bezig = true;
                d.LeesDocumenten();
            } catch (...) {
            }
            d.Bezig = false;
            d.ToonAantallen();
        }
    } herstel{*this};
    TWachtCursor wacht;
    int gedaan = 0;
    for (std::int32_t id : documenten) {
        ProgressBar1->setValue(++gedaan);
        // The flag routine reports its own failure; the run stops at that document.
        if (!ZetDocumentFlag(id, 0))
            break;
    }
}

void TdbBeheerDlg::sbPrintClick()
{
    const std::vector<const TConvDBInfo*> items = RijenInLijst(ListView1);
    PrintJobMethod([&] { DrukAangifteLijst(items); });
}

} // namespace halvorin

#include "admin/ui/return_list_dialog.h"
#include "foundation/service_slots.h"

#include "admin/ui/document_list_view.h"
#include "admin/db_list_search.h"
#include "admin/list_export.h"
#include "admin/list_print.h"
#include "admin/ui/db_list_export.h"
#include "admin/ui/db_list_print.h"
#include "forms/hlv_form.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/export_places.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_links.h"
#include "forms/house_small_controls.h"
#include "forms/theme_applier.h"
#include "forms/wait_cursor.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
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

HLV_INGANG(std::function<void(bool)>, AangifteLijstBatchSlot);

void ZetBatch(bool aan)
{
    if (AangifteLijstBatchSlot())
        AangifteLijstBatchSlot()(aan);
}

} // namespace

void ZetAangifteBatchSlot(std::function<void(bool aan)> slot)
{
    AangifteLijstBatchSlot() = std::move(slot);
}

TdbBeheerDlg::TdbBeheerDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dbBeheerDlg");
    setWindowTitle("Kies aangifte");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(980, 460);

    ListView1 = MaakDocumentLijst(this,
                                  {"", "Groep", "Klantnummer", "Bestandsnaam", "Bedrijfsnaam", "Fiscaalnummer", "Soort",
                                   "Gebruiker", "Gewijzigd"},
                                  {26, 140, 85, 170, 190, 95, 45, 75, 120});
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

    // The keys of a database list: search, print and export.
    for (const auto& [toets, functie] : {std::pair<QKeySequence, void (TdbBeheerDlg::*)()>{
                                             QKeySequence(Qt::CTRL | Qt::Key_F), &TdbBeheerDlg::Zoeken},
                                         {QKeySequence(Qt::CTRL | Qt::Key_P), &TdbBeheerDlg::sbPrintClick},
                                         {QKeySequence(Qt::CTRL | Qt::Key_E), &TdbBeheerDlg::ExcelExport}}) {
        auto* actie = new QAction(this);
        actie->setShortcut(toets);
        actie->setShortcutContext(Qt::WindowShortcut);
        connect(actie, &QAction::triggered, this, [this, functie = functie] { VangUitzondering([&] { (this->*functie)(); }); });
        addAction(actie);
    }
    ListView1->header()->setSortIndicatorShown(true);
    PrinterAanwezig = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    ToonZoeken = [](QDialog& dlg) { dlg.exec(); };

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
        // The window can show the returns only once they are read, which in a large office takes a moment:
        // meanwhile the busy note and the wait cursor say that the program is at work.
        TWachtCursor wacht;
        ToonBezigMet("Aangiften worden gelezen...");
        struct Verberg {
            ~Verberg() { VerbergBezigMet(); }
        } verberg;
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
    TWachtCursor wacht;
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
    // A value or heading wider than its column widens it (a long file name, a larger character size), so that
    // nothing is cut.
    VerbreedKolommen(ListView1);
    ListView1->setUpdatesEnabled(true);
    if (!terug && ListView1->topLevelItemCount() > 0)
        terug = ListView1->topLevelItem(0);
    if (terug) {
        ListView1->setCurrentItem(terug);
        ListView1->scrollToItem(terug, QAbstractItemView::PositionAtCenter);
    }
    Bezig = wasBezig;
    SorteerKolom = kolom;
    ListView1->header()->setSortIndicator(kolom, Oplopend ? Qt::AscendingOrder : Qt::DescendingOrder);
    ToonAantallen();
}

int TdbBeheerDlg::ToonAantallen()
{
    int gekozen = 0;
    for (const TConvDBInfo& r : rijen_)
        gekozen += r.Gekozen ? 1 : 0;
    const int aantal = ListView1->topLevelItemCount();
    panel0->setText(QString::number(aantal) + (aantal == 1 ? " document" : " documenten"));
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

namespace {

// The page head of the list's printout: the dialog's caption, the date and the page number, over a rule.
void AangifteLijstPaginaKop()
{
    InitKopRegels();
    const int breedte = ZichtbareLengte(AangifteLijstKop());
    for (const std::string& regel :
         LijstPaginaKop("Kies aangifte", breedte, false, {}, {}, DatumVoluit(VandaagTekst())))
        SchrijfKopRegel(regel);
}

// The preview whose content is the list's printout.
class TAangifteLijstSchermAf final : public TfrmSchermPrtStrList {
public:
    TAangifteLijstSchermAf(std::vector<const TConvDBInfo*> items, QWidget* eigenaar)
        : TfrmSchermPrtStrList(eigenaar), items_(std::move(items))
    {
    }
    void VulAfdruk() override
    {
        auto& e = RegelEngine();
        e.Verzamelen = e.NieuweVerzameling = true;
        e.OutputSoort = 0;
        e.UitvoerBestand = "Kies aangifte.pdf";
        Weergave = 2;
        AangifteLijstPaginaKop();
        PrintJobMethod([this] { DrukAangifteLijst(items_); });
    }

private:
    std::vector<const TConvDBInfo*> items_;
};

// The text columns of the list that can be searched: Groep up to Gebruiker.
constexpr int kEersteZoekKolom = 1;
constexpr int kLaatsteZoekKolom = 7;

} // namespace

void TdbBeheerDlg::sbPrintClick()
{
    const std::vector<const TConvDBInfo*> items = RijenInLijst(ListView1);
    if (PrinterAanwezig && PrinterAanwezig()) {
        AangifteLijstPaginaKop();
        PrintJobMethod([&] { DrukAangifteLijst(items); });
        return;
    }
    ToonLijstVoorbeeld([&items](QWidget* eigenaar) -> THlvDlgForm* { return new TAangifteLijstSchermAf(items, eigenaar); });
}

void TdbBeheerDlg::Zoeken()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Zoeken"));
    auto* laag = new QGridLayout(&dlg);
    auto* groep = new QGroupBox(QStringLiteral("Zoeken naar"), &dlg);
    auto* kolommen = new QGridLayout(groep);
    auto* velden = new QButtonGroup(&dlg);
    for (int k = kEersteZoekKolom; k <= kLaatsteZoekKolom; ++k) {
        auto* keuze = new QRadioButton(ListView1->headerItem()->text(k), groep);
        velden->addButton(keuze, k);
        kolommen->addWidget(keuze, (k - kEersteZoekKolom) / 2, (k - kEersteZoekKolom) % 2);
    }
    const int begin = SorteerKolom >= kEersteZoekKolom && SorteerKolom <= kLaatsteZoekKolom ? SorteerKolom : 4;
    velden->button(begin)->setChecked(true);
    laag->addWidget(groep, 0, 0, 1, 2);
    auto* label = new QLabel(ListView1->headerItem()->text(begin), &dlg);
    auto* edit = new QLineEdit(&dlg);
    label->setBuddy(edit);
    laag->addWidget(label, 1, 0);
    laag->addWidget(edit, 1, 1);
    auto* zoek = new QPushButton(QStringLiteral("Zoeken"), &dlg);
    auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), &dlg);
    zoek->setDefault(true);
    laag->addWidget(zoek, 2, 0);
    laag->addWidget(sluiten, 2, 1);
    bool nieuw = true;
    connect(velden, &QButtonGroup::idClicked, &dlg, [&, this](int k) {
        label->setText(ListView1->headerItem()->text(k));
        edit->clear();
        nieuw = true;
    });
    connect(edit, &QLineEdit::textEdited, &dlg, [&nieuw] { nieuw = true; });
    connect(sluiten, &QPushButton::clicked, &dlg, &QDialog::reject);
    // The caret waits in the search text when the window comes up, so that typing goes there at once.
    edit->setFocus();
    connect(zoek, &QPushButton::clicked, &dlg, [&, this] {
        const std::string tekst = ZoekTekstVoorbereid(VanQString(edit->text()));
        if (tekst.empty())
            return;
        const int kolom = velden->checkedId();
        const int huidig = ListView1->indexOfTopLevelItem(ListView1->currentItem());
        // A new search starts at the current row; a continued one from the row after the one found.
        const int rij = ZoekRij(ListView1->topLevelItemCount(), std::max(0, huidig), !nieuw, kZoekOmlaag, [&](int r) {
            return CheckGevonden(ado::Value(VanQString(ListView1->topLevelItem(r)->text(kolom))), svTekst, tekst);
        });
        if (rij < 0) {
            MessageDialog(VanQString(label->text()) + " \"" + VanQString(edit->text().trimmed()) + "\" niet gevonden.",
                          mtInformation, mbOKAlleen, 0);
            return;
        }
        nieuw = false;
        ListView1->setCurrentItem(ListView1->topLevelItem(rij));
        ListView1->scrollToItem(ListView1->topLevelItem(rij));
    });
    ToonZoeken(dlg);
}

void TdbBeheerDlg::ExcelExport()
{
    if (MessageDialog("Wilt u deze lijst (Kies aangifte) naar Excel exporteren?", mtConfirmation, mbJaNee, 0) == mrNo)
        return;
    std::vector<TExportKolom> koppen;
    for (int k = 1; k < ListView1->columnCount(); ++k)
        koppen.push_back({VanQString(ListView1->headerItem()->text(k)), false});
    std::vector<std::vector<ado::Value>> rijen;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        std::vector<ado::Value> rij;
        for (int k = 1; k < ListView1->columnCount(); ++k)
            rij.emplace_back(VanQString(ListView1->topLevelItem(i)->text(k)));
        rijen.push_back(std::move(rij));
    }
    // The workbook is the user's to keep, as every list export: into his documents folder, beside (never over)
    // an earlier one, and he is told where it went.
    std::string fout = "Geen map voor documenten gevonden";
    const std::string map = BeginMapOfDocumenten();
    const std::string bestand = map.empty() ? std::string() : VrijBestand(map, "Kies aangifte", ".xlsx");
    if (bestand.empty() || !SchrijfWerkboek(bestand, WerkbladNaam("Kies aangifte"), koppen, rijen, fout)) {
        FoutMelding("Fout bij exporteren naar Excel:\r\n" + fout);
        return;
    }
    LijstExportOpener()(bestand);
    MeldOpgeslagen("De lijst", bestand);
}

} // namespace halvorin

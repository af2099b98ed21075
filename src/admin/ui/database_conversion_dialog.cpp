/*
 * Shows last year's returns as a tickable list and converts the ticked ones in a batch, asking for
 * a conversion factor per document if wanted. The rows live in rijen_; the tree items are only
 * linked to them, so sorting and refilling rebuild the items while the ticks survive in the rows.
 * Reading fills rijen_, VulLijst turns it into items and ToonAantallen derives the status text and
 * the convert button from it. The flag Bezig is shared by all of this: while it is set, item
 * changes made by code are ignored and the dialog refuses to close.
 */
#include "admin/ui/database_conversion_dialog.h"

#include "admin/return_file_conversion.h"
#include "admin/ui/document_list_view.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "forms/basis_form.h"
#include "forms/wait_cursor.h"
#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "returnmodel/previous_year.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

namespace {

// Both dialogs call this from their Help button, so they open the same help topic; the calling
// dialog is passed along as owner.
void VraagConversieHelp(QWidget* eigenaar)
{
    THelpAanvraag aanvraag;
    aanvraag.tekst = "Converteren";
    aanvraag.eigenaar = eigenaar;
    VraagHelp(aanvraag);
}

} // namespace

// ---- The factor dialog.

TdbKoersDlg::TdbKoersDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dbKoersDlg");
    setWindowTitle("Omrekening in functionele valuta ");
    // This replaces the whole set of window flags, so only a title bar with system menu and close
    // button is left, without minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* uitleg = new QLabel("Als u (voor het eerst) aangifte gaat doen in functionele valuta, vul dan de \n"
                              "omrekenkoers in. Vul dan ook de functionele valutakoers in bij Vaste \n"
                              "gegevens\\Functionele valuta. Als u niets invult en op \"Begin conversie\" \n"
                              "drukt, wordt geen omrekening uitgevoerd.",
                              this);
    auto* noot = new QLabel("(tussen 20 en 0,02, maximaal 6 decimalen, er is een  beschikking van de \n"
                            "Belastingdienst vereist). ",
                            this);
    auto* koersKop = new QLabel("Omrekenkoers", this);
    kgVgKoers = new QLineEdit(this);
    kgVgKoers->setObjectName("kgVgKoers");
    kgVgKoers->setMaxLength(10);
    kgVgKoers->setFixedWidth(110);
    kgVgKoers->setAlignment(Qt::AlignRight);
    koersKop->setBuddy(kgVgKoers);

    auto* gegevens = new QGroupBox("Gegevens", this);
    lbAangifte = new QLabel(gegevens);
    lbAangifte->setObjectName("lbAangifte");
    auto* gegevensLaag = new QVBoxLayout(gegevens);
    gegevensLaag->addWidget(lbAangifte);

    bStart = new QPushButton("Begin conversie", this);
    bStart->setObjectName("bStart");
    // Enter in the factor field starts the conversion. The other two buttons have autoDefault
    // switched off so that they don't take over that role when they get the focus.
    bStart->setDefault(true);
    btnAnnuleren = new QPushButton("Annuleren", this);
    btnAnnuleren->setObjectName("btnAnnuleren");
    btnAnnuleren->setAutoDefault(false);
    btnHelp = new QPushButton("Help", this);
    btnHelp->setObjectName("btnHelp");
    btnHelp->setAutoDefault(false);
    connect(bStart, &QPushButton::clicked, this, &TdbKoersDlg::bStartClick);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { VraagConversieHelp(this); });

    auto* midden = new QGridLayout;
    midden->addWidget(koersKop, 0, 0);
    midden->addWidget(kgVgKoers, 0, 1);
    midden->setColumnStretch(2, 1);
    auto* onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(bStart);
    onder->addWidget(btnAnnuleren);
    onder->addWidget(btnHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(uitleg);
    laag->addWidget(noot);
    laag->addLayout(midden);
    laag->addWidget(gegevens);
    laag->addLayout(onder);
    InitVarList();
}

// Resets only the answer, not the factor. It runs before each document, so the factor typed for
// the previous document is still in the field and in Koers when the next one is asked; WisKoers
// empties both at the start of a run.
void TdbKoersDlg::InitVarList()
{
    Doorgaan = false;
}

void TdbKoersDlg::WisKoers()
{
    Koers = 0;
    kgVgKoers->clear();
}

// The text is parsed into a local first, so refused input leaves Koers and Doorgaan as they were
// and the dialog stays open with the focus sent back to the field. Only a factor that
// LeesOmrekenfactor accepts is stored, and only then is Doorgaan set, which is what the caller
// reads after exec().
void TdbKoersDlg::bStartClick()
{
    long double koers = 0;
    std::string melding;
    if (!LeesOmrekenfactor(VanQString(kgVgKoers->text()), koers, melding)) {
        MessageDialog(melding, mtError, mbOKAlleen, 0);
        NaarGeweigerdVeld(kgVgKoers);
        return;
    }
    Koers = koers;
    Doorgaan = true;
    accept();
}

// ---- The batch dialog.

TConvDbDlg::TConvDbDlg(TDbConversieHoofdForm& hoofd, QWidget* eigenaar)
    : QDialog(eigenaar), hoofd_(hoofd), conversie_(std::make_unique<TXQConv>(&hoofd.AangifteStroom()))
{
    // Building the dialog doesn't read the database: the list stays empty until showEvent has
    // started the timer. ToonAantallen at the end therefore only sets the starting text and keeps
    // the convert button off.
    setObjectName("ConvDbDlg");
    setWindowTitle("Conversie uit vorig jaar");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(960, 480);

    ListView1 = MaakDocumentLijst(this,
                                  {"x", "Groep", "Klantnummer", "Bestandsnaam", "Bedrijfsnaam", "Fiscaalnummer", "User",
                                   "Gewijzig", "Soort"},
                                  {110, 110, 85, 110, 180, 95, 70, 115, 50});
    // The first column holds the tick box and "Geconverteerd": wide enough for both in the list's font.
    const int vinkKolom = ListView1->fontMetrics().horizontalAdvance(QStringLiteral("Geconverteerd")) +
                          ListView1->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 24;
    ListView1->setColumnWidth(0, std::max(ListView1->columnWidth(0), vinkKolom));
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TConvDbDlg::ListView1ColumnClick);
    // itemChanged also fires when code alters an item, so every place that sets ticks on items
    // already in the list must have Bezig set, or ListView1Change takes it for a click by the
    // user.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ListView1Change(item); });
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction("Alles vinken", this, [this] { Alleschecken(true); });
        menu.addAction("Alle vinken verwijderen", this, [this] { Alleschecken(false); });
        menu.addAction("Informatie", this, &TConvDbDlg::Informatie1Click);
        menu.exec(ListView1->viewport()->mapToGlobal(p));
    });

    auto* paneel = new QWidget(this);
    auto* knoppen = new QHBoxLayout(paneel);
    knoppen->setContentsMargins(6, 4, 6, 4);
    sbConvert = new QPushButton("Converteren", paneel);
    sbConvert->setObjectName("sbConvert");
    sbConvert->setEnabled(false);
    ProgressBar1 = new QProgressBar(paneel);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->hide();
    cbMetKoers = new QCheckBox("Met omrekenkoers", paneel);
    cbMetKoers->setObjectName("cbMetKoers");
    cbLangBoekjaar = new QCheckBox("Na lang boekjaar", paneel);
    cbLangBoekjaar->setObjectName("cbLangBoekjaar");
    ebClose = new QPushButton("&Sluiten", paneel);
    ebClose->setObjectName("ebClose");
    sbPrint = new QPushButton("Afdrukken", paneel);
    sbPrint->setObjectName("sbPrint");
    ebHelp = new QPushButton("Help", paneel);
    ebHelp->setObjectName("ebHelp");
    // Without this QDialog would make one of these buttons the default, and Enter in the list
    // could start a conversion or close the dialog.
    for (QPushButton* knop : {sbConvert, ebClose, sbPrint, ebHelp})
        knop->setAutoDefault(false);
    knoppen->addWidget(sbConvert);
    knoppen->addWidget(ProgressBar1, 1);
    knoppen->addStretch();
    knoppen->addWidget(cbMetKoers);
    knoppen->addWidget(cbLangBoekjaar);
    knoppen->addWidget(ebClose);
    knoppen->addWidget(sbPrint);
    knoppen->addWidget(ebHelp);
    connect(sbConvert, &QPushButton::clicked, this, &TConvDbDlg::sbConvertClick);
    connect(sbPrint, &QPushButton::clicked, this, &TConvDbDlg::sbPrintClick);
    connect(ebClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ebHelp, &QPushButton::clicked, this, [this] { VraagConversieHelp(this); });
    // Whether a row counts as converted depends on this box, so the first column is built again.
    // The -1 keeps the sort column.
    connect(cbLangBoekjaar, &QCheckBox::toggled, this, [this] { VulLijst(-1); });

    HlvStatusbar = new QStatusBar(this);
    HlvStatusbar->setSizeGripEnabled(false);
    panel0 = new QLabel(HlvStatusbar);
    panel0->setObjectName("panel0");
    panel0->setMinimumWidth(140);
    HlvStatusbar->addWidget(panel0, 1);

    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);
    laag->addWidget(ListView1, 1);
    laag->addWidget(paneel);
    laag->addWidget(HlvStatusbar);
    ToonAantallen();
}

// From here on ListView1Change returns at once, so a late signal from the tree no longer touches
// the rows.
TConvDbDlg::~TConvDbDlg()
{
    WordtGesloten = true;
}

// showEvent comes again each time the dialog is hidden and shown; gestart_ makes sure the first
// read is scheduled once. The delay lets the window appear before the reading starts.
void TConvDbDlg::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    if (!gestart_) {
        gestart_ = true;
        Straks(
            this, [this] { Timer1Timer(); }, 50);
    }
}

// A run or a read holds pointers into the rows and items, so the window must not go away under it.
// Both ways out need the check: the close box arrives here, while Escape and the Sluiten button go
// straight to reject().
void TConvDbDlg::closeEvent(QCloseEvent* gebeurtenis)
{
    if (Bezig)
        gebeurtenis->ignore();
    else
        QDialog::closeEvent(gebeurtenis);
}

void TConvDbDlg::reject()
{
    if (!Bezig)
        QDialog::reject();
}

bool TConvDbDlg::LangBoekjaar() const
{
    return cbLangBoekjaar->isChecked();
}

// Runs from the event loop, where nobody could catch an exception from the read; it is shown as a
// message instead.
void TConvDbDlg::Timer1Timer()
{
    TWachtCursor wacht;
    try {
        LeesDocumenten();
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
    }
}

// Reads the rows afresh and shows them sorted by column 0. Ticks are not carried over, because the
// old rows are thrown away. An exception passes to the caller, with the list left empty and Bezig
// put back.
void TConvDbDlg::LeesDocumenten()
{
    const bool wasBezig = Bezig;
    Bezig = true;
    // The items go before the rows, since each item is linked to a row in rijen_ and would
    // otherwise point at a row that no longer exists.
    ListView1->clear();
    rijen_.clear();
    gelezen_ = true;
    struct Terug {
        TConvDbDlg& d;
        bool bezig;
        // Puts back the earlier value rather than false: after a run this method is called with
        // Bezig already set, and it must stay set until the cleanup there has finished.
        ~Terug() { d.Bezig = bezig; }
    } terug{*this, wasBezig};
    rijen_ = LeesConversieDocumenten(hoofd_.DataModule(), [] { LaatSchermBij(); });
    VulLijst(0);
}

// Rebuilds all items from rijen_ in the wanted order and then returns to the document that was
// current. It is the one place that makes items, so a change in the rows becomes visible by
// calling it.
void TConvDbDlg::VulLijst(int kolom)
{
    if (kolom < 0)
        kolom = SorteerKolom;
    // The identifier has to be copied before clear(), which deletes the current item. 0 stands for
    // no current row, so a row with DocumentID 0 is not found back.
    const TConvDBInfo* huidig = RijVan(ListView1->currentItem());
    const int onthouden = huidig ? huidig->DocumentID : 0;
    const bool wasBezig = Bezig;
    Bezig = true;
    const bool lang = LangBoekjaar();
    ListView1->setUpdatesEnabled(false);
    ListView1->clear();
    QTreeWidgetItem* terug = nullptr;
    QList<QTreeWidgetItem*> items;
    // The sort returns indexes and leaves rijen_ itself in place. With indexes 2, 0, 1 the first
    // item is linked to rijen_[2], and pointers to rows stay valid across a sort.
    for (int i : SorteerConversieRijen(rijen_, kolom, Oplopend, lang)) {
        TConvDBInfo& r = rijen_[static_cast<std::size_t>(i)];
        auto* item = new QTreeWidgetItem();
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        KoppelRij(item, r);
        item->setText(0, IsGeconverteerd(r, lang) ? "Geconverteerd" : " ");
        item->setText(1, NaarQString(DocumentgroepVanOpslagtabel(r.Blobtabel)));
        item->setText(2, NaarQString(r.Klantnummer));
        item->setText(3, NaarQString(r.Bestandsnaam));
        item->setText(4, NaarQString(r.Bedrijfsnaam));
        item->setText(5, NaarQString(r.FiNummer));
        item->setText(6, NaarQString(r.Gebruikersnaam));
        item->setText(7, NaarQString(AangifteDatumTekst(r.DatumMutatie)));
        item->setText(8, r.Periode != 40 ? "Extra" : " ");
        item->setCheckState(0, r.Gekozen ? Qt::Checked : Qt::Unchecked);
        if (onthouden != 0 && r.DocumentID == onthouden)
            terug = item;
        items.push_back(item);
    }
    ListView1->addTopLevelItems(items);
    ListView1->setUpdatesEnabled(true);
    if (terug) {
        ListView1->setCurrentItem(terug);
        ListView1->scrollToItem(terug);
    }
    Bezig = wasBezig;
    SorteerKolom = kolom;
    ToonAantallen();
}

// Counts the ticks in the rows, not in the items, so the result is also right while the list is
// being rebuilt. The convert button follows the count, so each change of Gekozen should be
// followed by this call.
int TConvDbDlg::ToonAantallen()
{
    int gekozen = 0;
    for (const TConvDBInfo& r : rijen_)
        gekozen += r.Gekozen ? 1 : 0;
    panel0->setText(QString::number(gekozen) + " geselecteerd");
    // An empty list says why it is empty.
    if (gelezen_ && rijen_.empty())
        panel0->setText(QStringLiteral("Er staan geen aangiften van vorig jaar in de database: er is niets om te "
                                       "converteren."));
    sbConvert->setEnabled(gekozen > 0);
    return gekozen;
}

void TConvDbDlg::ToonInformatie(const TConvDBInfo& rij)
{
    MessageDialog(ConversieInformatie(rij, LangBoekjaar()), mtInformation, mbOKAlleen, 0);
}

// Carries a tick by the user over to the row. A row that is already converted can't be chosen: its
// information is shown and the tick is taken off again.
void TConvDbDlg::ListView1Change(QTreeWidgetItem* item)
{
    if (Bezig || WordtGesloten)
        return;
    TConvDBInfo* r = RijVan(item);
    if (!r)
        return;
    const bool aangevinkt = item->checkState(0) == Qt::Checked;
    if (aangevinkt && IsGeconverteerd(*r, LangBoekjaar())) {
        ToonInformatie(*r);
        // Taking off the tick fires itemChanged again; Bezig stops that second call from running
        // through this method.
        Bezig = true;
        item->setCheckState(0, Qt::Unchecked);
        Bezig = false;
        r->Gekozen = false;
    } else {
        r->Gekozen = aangevinkt;
    }
    ToonAantallen();
}

void TConvDbDlg::ListView1ColumnClick(int kolom)
{
    // Each click reverses the direction, also when another column is clicked. Oplopend starts as
    // true, so the first click on a title sorts that column descending and the second click, on
    // whatever title, ascending.
    Oplopend = !Oplopend;
    VulLijst(kolom);
}

// Works on the rows and lets VulLijst show the result, which avoids one signal per item. Converted
// rows are left out, the same rule ListView1Change applies to a single tick.
void TConvDbDlg::Alleschecken(bool aan)
{
    Bezig = true;
    const bool lang = LangBoekjaar();
    for (TConvDBInfo& r : rijen_)
        r.Gekozen = aan && !IsGeconverteerd(r, lang);
    Bezig = false;
    VulLijst(-1);
}

void TConvDbDlg::Informatie1Click()
{
    if (const TConvDBInfo* r = RijVan(ListView1->currentItem()))
        ToonInformatie(*r);
}

void TConvDbDlg::ZetBedieningAan(bool aan)
{
    ListView1->setEnabled(aan);
    sbConvert->setEnabled(aan);
    ebClose->setEnabled(aan);
    sbPrint->setEnabled(aan);
}

// Collects the ticked rows, asks for confirmation and runs the batch. The row pointers and the
// items are gathered in list order, side by side, so that gekozen[i] and items[i] belong to the
// same document; both stay valid only until the list is refilled after the run.
void TConvDbDlg::sbConvertClick()
{
    std::vector<TConvDBInfo*> gekozen;
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (TConvDBInfo* r = RijVan(item); r && r->Gekozen) {
            gekozen.push_back(r);
            items.push_back(item);
        }
    }
    if (gekozen.empty())
        return;
    if (MessageDialog(ConversieVraag(static_cast<int>(gekozen.size())), mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;

    ProgressBar1->setRange(0, static_cast<int>(gekozen.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ZetBedieningAan(false);
    // Made on first use and kept as a child of this dialog for later runs. The factor is cleared
    // once per run, so within a run it carries over from one document to the next.
    if (!koersDlg_)
        koersDlg_ = new TdbKoersDlg(this);
    koersDlg_->WisKoers();
    Bezig = true;
    TConversieRunUitkomst uitkomst;
    std::string fout;
    {
        // Whatever happens in the run, the list, the controls and the cursor come back and the list is read
        // again; the main form's flags are cleared by the run itself.
        struct Herstel {
            TConvDbDlg& d;
            // VulLijst comes first so that the items match the rows even if the read after it
            // fails. That read may throw, and an exception must not leave a destructor, so it is
            // swallowed. ToonAantallen comes last because ZetBedieningAan(true) switches the
            // convert button on without looking at the number of ticks.
            ~Herstel()
            {
                d.VulLijst(-1);
                d.ProgressBar1->hide();
                d.ZetBedieningAan(true);
                try {
                    d.LeesDocumenten();
                } catch (...) {
                }
                d.Bezig = false;
                d.ToonAantallen();
            }
        } herstel{*this};
        // Declared after herstel and so destroyed before it: the wait cursor is gone by the time
        // the list is read again.
        TWachtCursor wacht;
        TConversieRunStappen stappen;
        // Without the tick VraagKoers stays unset and the factor dialog doesn't appear.
        if (cbMetKoers->isChecked())
            stappen.VraagKoers = [this](const TConvDBInfo& rij, long double& koers) {
                // Doorgaan must be false before exec(), since closing or cancelling the dialog
                // doesn't touch it; otherwise the yes of the previous document would count again.
                koersDlg_->InitVarList();
                koersDlg_->lbAangifte->setText(NaarQString(rij.Bedrijfsnaam + " (" + rij.FiNummer + ")"));
                koersDlg_->exec();
                koers = koersDlg_->Koers;
                return koersDlg_->Doorgaan;
            };
        std::size_t gedaan = 0;
        // Relies on being called once per document in the order of gekozen, because the counter
        // picks the item. At the second call gedaan becomes 2, the bar shows 2 and items[1] loses
        // its tick. Bezig is set, so ListView1Change stays out of it.
        stappen.NaDocument = [&](TConvDBInfo& rij) {
            ProgressBar1->setValue(static_cast<int>(++gedaan));
            rij.Gekozen = false;
            if (gedaan <= items.size())
                items[gedaan - 1]->setCheckState(0, Qt::Unchecked);
        };
        try {
            uitkomst = ConverteerAangiften(hoofd_, gekozen, LangBoekjaar(), stappen);
        } catch (const std::exception& e) {
            // Only the text is kept here. The message follows after the block, when the list and
            // the buttons have been restored, so the user doesn't see it over a half-finished
            // dialog.
            fout = e.what();
        }
    }
    if (!fout.empty())
        ErrorMessage(fout, mtError, mbOKAlleen, 0, false);
}

void TConvDbDlg::sbPrintClick()
{
    const std::vector<const TConvDBInfo*> items = RijenInLijst(ListView1);
    PrintJobMethod([&] { DrukConversieLijst(items); });
}

int ToonConversieUitVorigJaar(QWidget* eigenaar, TDbConversieHoofdForm& hoofd)
{
    // The dialog lives on the stack and is destroyed after exec(), so each call starts with a new
    // list; hoofd must outlive the call.
    TConvDbDlg dialoog(hoofd, eigenaar);
    return dialoog.exec();
}

} // namespace halvorin

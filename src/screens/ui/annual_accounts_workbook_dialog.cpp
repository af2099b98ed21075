#include "screens/ui/annual_accounts_workbook_dialog.h"
#include "foundation/service_slots.h"

#include "foundation/export_places.h"
#include "foundation/processes.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/file_chooser.h"
#include "forms/meaning_colours.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_excel_transfer.h"
#include "screens/annual_accounts_import_help.h"
#include "screens/annual_accounts_workbook.h"
#include "screens/ui/return_screen_parts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QListView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <malloc.h>

namespace halvorin {

namespace {

// The read error of a sheet without the header row that names the column "code".
constexpr const char* kGeenKolomCode = "Kan kolom code niet vinden in ";
// The read errors named in the message after reading; the rest are counted (all are under "Waarschuwingen...").
constexpr std::size_t kGenoemdeFouten = 10;
constexpr const char* kFilter = "Excel bestaand (*.xls);;Alles (*.*)";
constexpr int kStandaardBreedtes[kAantalBladKolommen] = {50, 50, 150, 150, 100, 100, 100, 100, 70};
// "Afdrukken": the width of each column in the text; the label column (2) is left out.
constexpr int kAfdrukBreedtes[kAantalBladKolommen] = {4, 5, 0, 32, 16, 16, 16, 16, 5};

HLV_INGANG(TWerkmapBestandVraag, WerkmapBestandVraag);

std::string VraagBestand(QWidget* ouder, bool opslaan)
{
    if (WerkmapBestandVraag())
        return WerkmapBestandVraag()(opslaan);
    // The export runs without showing its own dialog: the file dialog then belongs to the window the user
    // sees, so that it opens over it and not in a corner of the screen.
    while (ouder && !ouder->isVisible() && ouder->parentWidget())
        ouder = ouder->parentWidget();
    QFileDialog dialoog(ouder, QString(), NaarQString(BeginMapOfDocumenten()), QString::fromLatin1(kFilter));
    MaakKiezerNederlands(dialoog);
    dialoog.setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialoog.setFileMode(opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialoog.setDefaultSuffix(QStringLiteral("xls"));
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return {};
    return VanQString(dialoog.selectedFiles().front());
}

std::string AfdrukCel(const std::string& tekst, int breedte)
{
    return PadLeftSpaces(tekst.substr(0, static_cast<std::size_t>(breedte)), breedte);
}

} // namespace

void ZetWerkmapBestandVraag(TWerkmapBestandVraag vraag) { WerkmapBestandVraag() = std::move(vraag); }

TExccelImpDlg::TExccelImpDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("ExccelImpDlg"));
    setWindowTitle(QStringLiteral("Importeren jaarstukken vanuit excel bestand"));

    lbBestand = new QLabel(this);
    lbBestand->setGeometry(8, 10, 700, 20);
    QFont vet = lbBestand->font();
    vet.setBold(true);
    lbBestand->setFont(vet);
    ZetTekstBetekenis(lbBestand, TTekstBetekenis::Waarschuwing);
    bbOpenen = new QPushButton(QStringLiteral("Bladeren..."), this);
    bbOpenen->setGeometry(828, 6, 96, 26);

    pcWerkbladen = new QTabWidget(this);
    // Wide enough for the nine columns at their first widths.
    pcWerkbladen->setGeometry(8, 38, 916, 380);
    cbWerkblad = new QComboBox(this);
    cbWerkblad->setGeometry(8, 38, 916, 24);
    // Its size and its popup do not measure every sheet's title.
    cbWerkblad->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbWerkblad->setMinimumContentsLength(20);
    if (auto* lijst = qobject_cast<QListView*>(cbWerkblad->view()))
        lijst->setUniformItemSizes(true);
    cbWerkblad->hide();
    connect(cbWerkblad, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Lijst(index);
    });
    pbVoortgang = new QProgressBar(this);
    pbVoortgang->setGeometry(260, 474, 364, 20);
    pbVoortgang->setTextVisible(false);
    pbVoortgang->hide();
    connect(pcWerkbladen, &QTabWidget::currentChanged, this, [this](int index) { Lijst(index); });

    auto* groep = new QGroupBox(QStringLiteral(" Jaarstukken  "), this);
    groep->setGeometry(8, 426, 240, 72);
    rbOverschrijven = new QRadioButton(QStringLiteral("Overschrijven"), groep);
    rbOverschrijven->setGeometry(10, 20, 220, 20);
    rbToevoegen = new QRadioButton(QStringLiteral("Toevoegen"), groep);
    rbToevoegen->setGeometry(10, 44, 220, 20);

    bbWaarschuwing = new QPushButton(QStringLiteral("Waarschuwingen..."), this);
    bbWaarschuwing->setGeometry(260, 434, 130, 28);
    bbAfdrukken = new QPushButton(QStringLiteral("Afdrukken"), this);
    bbAfdrukken->setGeometry(400, 434, 96, 28);
    bbStop = new QPushButton(QStringLiteral("Stop"), this);
    bbStop->setObjectName(QStringLiteral("bbStop"));
    bbStop->setGeometry(506, 434, 90, 28);
    bbStop->hide();
    BBok = new QPushButton(QStringLiteral("OK"), this);
    BBok->setGeometry(634, 470, 90, 28);
    BBok->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setGeometry(734, 470, 90, 28);
    bbHelp = new QPushButton(QStringLiteral("Help"), this);
    bbHelp->setGeometry(834, 470, 90, 28);
    BBok->setEnabled(false);
    bbWaarschuwing->setEnabled(false);
    resize(932, 508);

    connect(bbOpenen, &QPushButton::clicked, this, [this] { Bladeren(); });
    connect(rbOverschrijven, &QRadioButton::clicked, this, [this] { Controleer(); });
    connect(rbToevoegen, &QRadioButton::clicked, this, [this] { Controleer(); });
    connect(bbWaarschuwing, &QPushButton::clicked, this, [this] { ToonWaarschuwingen(); });
    connect(bbAfdrukken, &QPushButton::clicked, this, [this] { Afdrukken(); });
    connect(BBok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { ToonHelp(); });
}

TExccelImpDlg::~TExccelImpDlg() = default;

bool TExccelImpDlg::Uitvoeren(TExcelWorksheet& werkmap, bool& toevoegen)
{
    werkmap_ = &werkmap;
    werkmap.Codes.Sorteer();
    if (ShowModal() != mrOk)
        return false;
    toevoegen = rbToevoegen->isChecked();
    return true;
}

void TExccelImpDlg::Bladeren()
{
    const std::string bestand = VraagBestand(this, false);
    if (!bestand.empty())
        LeesWerkmap(bestand);
}

int TExccelImpDlg::AantalBladen() const
{
    return kiezer_ ? cbWerkblad->count() : pcWerkbladen->count();
}

QTreeWidget* TExccelImpDlg::Lijst(int index)
{
    if (index < 0 || index >= AantalBladen())
        return nullptr;
    QWidget* pagina = pcWerkbladen->widget(kiezer_ ? 0 : index);
    if (!pagina)
        return nullptr;
    auto* lijst = pagina->findChild<QTreeWidget*>();
    if (!lijst) {
        // A page's list is made and filled when the page is first shown (or printed): a workbook of many
        // sheets opens without a list for every one of them.
        lijst = MaakLijstView(pagina, {});
        lijst->setFont(QFont(QStringLiteral("Courier New"), 10));
        lijst->header()->setSectionsClickable(true);
        pagina->layout()->addWidget(lijst);
        connect(lijst->header(), &QHeaderView::sectionClicked, this,
                [this, index](int kolom) { ToonBlad(kiezer_ ? getoond_ : index, kolom); });
        if (!kiezer_)
            ToonBlad(index, 0);
    }
    if (kiezer_ && getoond_ != index) {
        // The one page shows the chosen sheet, under its title.
        getoond_ = index;
        {
            const QSignalBlocker stil(cbWerkblad);
            cbWerkblad->setCurrentIndex(index);
        }
        pcWerkbladen->setTabText(0, cbWerkblad->itemText(index));
        ToonBlad(index, 0);
    }
    return lijst;
}

void TExccelImpDlg::LeesWerkmap(const std::string& bestand)
{
    if (!werkmap_)
        return;
    lbBestand->setText(NaarQString(bestand));
    {
        // From the last page on, and without making the lists of the pages that become current meanwhile.
        const QSignalBlocker stil(pcWerkbladen);
        while (pcWerkbladen->count() > 0) {
            QWidget* pagina = pcWerkbladen->widget(pcWerkbladen->count() - 1);
            pcWerkbladen->removeTab(pcWerkbladen->count() - 1);
            delete pagina;
        }
        const QSignalBlocker stilKiezer(cbWerkblad);
        cbWerkblad->clear();
        cbWerkblad->hide();
        pcWerkbladen->setGeometry(8, 38, 916, 380);
        kiezer_ = false;
        getoond_ = -1;
    }
    BBok->setEnabled(false);
    bbWaarschuwing->setEnabled(false);
    std::string fout;
    // The progress of a large workbook shows in the dialog's own bar: a modal dialog hides the program's
    // progress window. The pages of the sheets and the check are the reading's last steps, on the same bar.
    KoppelVoortgangBalk(pbVoortgang, nullptr, nullptr);
    const bool gelezen = werkmap_->LeesWerkmap(bestand, fout, [this] { ToonWerkmap(); });
    OntkoppelVoortgangBalk();
    pbVoortgang->hide();
    if (!gelezen) {
        MessageDialog(fout, mtError, Knop(mbOK), 0);
        return;
    }
    ZegFouten();
}

void TExccelImpDlg::ZegFouten()
{
    // A read error keeps OK off: the errors are said as soon as the file is read, not only under
    // "Waarschuwingen...". A sheet without its header row cannot be read at all: the columns the row names follow.
    const std::vector<std::string>& fouten = werkmap_->Fouten;
    if (fouten.empty())
        return;
    std::string tekst;
    bool zonderKop = false, ander = false;
    for (std::size_t i = 0; i < fouten.size(); ++i) {
        const bool kop = fouten[i].rfind(kGeenKolomCode, 0) == 0;
        zonderKop = zonderKop || kop;
        ander = ander || !kop;
        if (i < kGenoemdeFouten)
            tekst += fouten[i] + "\r\n";
    }
    if (fouten.size() > kGenoemdeFouten)
        tekst += "en nog " + std::to_string(fouten.size() - kGenoemdeFouten) + " (zie Waarschuwingen...)\r\n";
    if (ander)
        tekst += "Met deze fouten kan de werkmap niet worden ge\xEFmporteerd.\r\n";
    MessageDialog(tekst + "\r\n" + (zonderKop ? WerkmapKolommenTekst() + "\r\n" : std::string())
                      + "Zie Help (F1) voor de opbouw van het bestand.",
                  mtWarning, Knop(mbOK), 0);
}

void TExccelImpDlg::ToonWerkmap()
{
    // Empty pages: each gets its list when it is first shown. Very many sheets are chosen in the chooser
    // above one page, whose titles are added all at once.
    kiezer_ = werkmap_->Tabs.size() > static_cast<std::size_t>(kMeesteTabbladen);
    auto nieuwePagina = [] {
        auto* pagina = new QWidget;
        auto* vulling = new QVBoxLayout(pagina);
        vulling->setContentsMargins(0, 0, 0, 0);
        return pagina;
    };
    {
        const QSignalBlocker stil(pcWerkbladen);
        const QSignalBlocker stilKiezer(cbWerkblad);
        if (kiezer_) {
            QStringList titels;
            titels.reserve(static_cast<qsizetype>(werkmap_->Tabs.size()));
            for (const auto& tab : werkmap_->Tabs)
                titels << NaarQString(tab->Titel());
            cbWerkblad->addItems(titels);
            cbWerkblad->show();
            pcWerkbladen->setGeometry(8, 66, 916, 352);
            pcWerkbladen->addTab(nieuwePagina(), titels.front());
        } else {
            for (const auto& tab : werkmap_->Tabs)
                pcWerkbladen->addTab(nieuwePagina(), NaarQString(tab->Titel()));
        }
    }
    Lijst(kiezer_ ? 0 : pcWerkbladen->currentIndex());
    Controleer();
}

void TExccelImpDlg::ToonBlad(int index, int kolom)
{
    QTreeWidget* lijst = Lijst(index);
    if (!lijst || !werkmap_ || index >= static_cast<int>(werkmap_->Tabs.size()))
        return;
    const std::vector<std::vector<std::string>> regels = werkmap_->Tabs[static_cast<std::size_t>(index)]->Toon(kolom);
    lijst->clear();
    if (regels.empty()) {
        lijst->setColumnCount(0);
        lijst->setHeaderLabels({});
        return;
    }
    const bool breedtesHouden = lijst->columnCount() == kAantalBladKolommen;
    std::vector<int> breedtes;
    for (int k = 0; k < kAantalBladKolommen; ++k)
        breedtes.push_back(breedtesHouden ? lijst->columnWidth(k) : kStandaardBreedtes[k]);
    QStringList koppen;
    for (const char* kop : kBladKolomKoppen)
        koppen << QString::fromLatin1(kop);
    lijst->setHeaderLabels(koppen);
    for (int k = 0; k < kAantalBladKolommen; ++k) {
        lijst->setColumnWidth(k, breedtes[static_cast<std::size_t>(k)]);
        if (k >= 4 && k <= 7)
            lijst->headerItem()->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const auto& regel : regels) {
        auto* item = new QTreeWidgetItem(lijst);
        for (int k = 0; k < kAantalBladKolommen; ++k) {
            item->setText(k, NaarQString(regel[static_cast<std::size_t>(k)]));
            if (k >= 4 && k <= 7)
                item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    if (breedtesHouden)
        return;
    // Every amount shows whole, eleven digits with their separators among them: an amount column widens to its
    // widest text, and the description and label columns give up that room as far as they can, so that the
    // columns still fit the page.
    const QAbstractItemView* weergave = lijst;
    int extra = 0;
    for (int k = 4; k <= 7; ++k) {
        const int nodig = weergave->sizeHintForColumn(k);
        if (nodig > lijst->columnWidth(k)) {
            extra += nodig - lijst->columnWidth(k);
            lijst->setColumnWidth(k, nodig);
        }
    }
    constexpr int kSmalsteTekst = 60;
    for (int k : {3, 2}) {
        const int breedte = lijst->columnWidth(k);
        const int minder = std::clamp(breedte - kSmalsteTekst, 0, extra);
        lijst->setColumnWidth(k, breedte - minder);
        extra -= minder;
    }
}

void TExccelImpDlg::Controleer()
{
    if (!werkmap_)
        return;
    BBok->setEnabled(werkmap_->Controleer());
    bbWaarschuwing->setEnabled(!werkmap_->Waarschuwingen.empty());
}

void TExccelImpDlg::Afdrukken()
{
    std::vector<std::string> tekst;
    auto regel = [](const std::function<std::string(int)>& cel) {
        std::string uit;
        for (int k = 0; k < kAantalBladKolommen; ++k) {
            if (kAfdrukBreedtes[k] == 0)
                continue;
            uit += AfdrukCel(cel(k), kAfdrukBreedtes[k]);
            if (k == 3)
                uit += ' ';
        }
        return uit;
    };
    const int getoond = getoond_;
    for (int p = 0; p < AantalBladen(); ++p) {
        QTreeWidget* lijst = Lijst(p);
        tekst.push_back(VanQString(pcWerkbladen->tabText(kiezer_ ? 0 : p)));
        // A sheet without lines has no columns: only its caption is printed.
        if (lijst && lijst->columnCount() == kAantalBladKolommen) {
            tekst.push_back(regel([&](int k) { return VanQString(lijst->headerItem()->text(k)); }));
            for (int i = 0; i < lijst->topLevelItemCount(); ++i)
                tekst.push_back(regel([&](int k) { return VanQString(lijst->topLevelItem(i)->text(k)); }));
        }
        tekst.emplace_back();
    }
    // The chooser's page shows again the sheet it showed.
    if (kiezer_)
        Lijst(getoond);
    ToonResultatenLijst(tekst, "Afdrukken");
}

void TExccelImpDlg::ToonWaarschuwingen()
{
    if (!werkmap_)
        return;
    // A long list shows its building on the dialog's own bar, with Stop beside it: a modal dialog hides the
    // program's progress window.
    KoppelVoortgangBalk(pbVoortgang, nullptr, bbStop);
    struct Ontkoppel {
        ~Ontkoppel() { OntkoppelVoortgangBalk(); }
    } ontkoppel;
    ToonResultatenLijst(werkmap_->Waarschuwingen, "Waarschuwingen aangetroffen in importbestand");
}

void TExccelImpDlg::OkClick()
{
    if (!rbOverschrijven->isChecked() && !rbToevoegen->isChecked()) {
        MessageDialog("U moet aangeven wat u wilt doen: \r\nHuidige jaarstukken overschrijven of \r\n"
                      "De nieuwe waarden toevoegen. ",
                      mtWarning, Knop(mbOK), 0);
        NaarGeweigerdVeld(rbOverschrijven);
        return;
    }
    if (bbWaarschuwing->isEnabled() &&
        MessageDialog("Er zijn waarschuwingen gevonden. Doorgaan?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    if (NieuweLeden) {
        const std::vector<std::string> leden = NieuweLeden();
        if (!leden.empty()) {
            std::string vraag = "Het importeren voegt deze dochtermaatschappij(en) toe aan de fiscale eenheid van de "
                                "aangifte:\r\n";
            for (const std::string& lid : leden)
                vraag += "- " + lid + "\r\n";
            vraag += "Doorgaan?";
            if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
                return;
        }
    }
    ZetModalResult(mrOk);
}

void TExccelImpDlg::ToonHelp()
{
    MessageDialog(WerkmapOpbouwTekst(), mtInformation, mbOKAlleen, 0);
}

bool TExccelImpDlg::SchrijfWerkmap(TExcelWorksheet& werkmap)
{
    const std::string bestand = VraagBestand(this, true);
    if (bestand.empty())
        return false;
    std::string fout;
    if (!werkmap.SchrijfWerkmap(bestand, fout)) {
        MessageDialog(fout, mtError, Knop(mbOK), 0);
        return false;
    }
    OpenMetShell(PadNaarTekst(TekstNaarPad(bestand).parent_path()));
    MeldOpgeslagen("Het jaarstuk", bestand);
    return true;
}

bool ImporteerJaarstukkenUitExcel(THlvWinstData& winst, QWidget* eigenaar)
{
    const bool gedaan = [&] {
        TExcelWorksheet werkmap;
        TExccelImpDlg dialoog(eigenaar);
        TExcelImport transfer(winst);
        transfer.VulCodes(werkmap);
        bool toevoegen = true;
        dialoog.NieuweLeden = [&] { return transfer.NieuweLeden(werkmap); };
        if (!dialoog.Uitvoeren(werkmap, toevoegen))
            return false;
        transfer.Importeer(werkmap, toevoegen);
        return true;
    }();
    // The workbook and the dialog's lists are freed: the memory they held goes back to the system, so that a
    // large workbook does not keep the program large until it ends.
    malloc_trim(0);
    return gedaan;
}

bool ExporteerJaarstukkenNaarExcel(THlvWinstData& winst, QWidget* eigenaar)
{
    TExcelWorksheet werkmap;
    TExccelImpDlg dialoog(eigenaar);
    TExcelImport(winst).Exporteer(werkmap);
    if (werkmap.AlleenLegeRegels() &&
        MessageDialog("De jaarstuk(en) is leeg. Door gaan?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return false;
    return dialoog.SchrijfWerkmap(werkmap);
}

} // namespace halvorin

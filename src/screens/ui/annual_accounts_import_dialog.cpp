/*
 * Shows a dialog that reads annual accounts from an external file, lists the amounts and hands
 * them over to the active package. Uitvoeren receives two functions: one fills the list of items
 * beforehand, the other takes over the amounts when OK is accepted. The file choice starts by
 * itself at the first showing, and LeesBestand then fills import_, from which VulLijst builds the
 * visible list. ImporteerExterneJaarstukken connects all this to the profit data, and
 * InstalleerJaarstukImport makes it available to the button on the general page.
 */
#include "screens/ui/annual_accounts_import_dialog.h"
#include "foundation/later_calls.h"
#include "foundation/service_slots.h"

#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/file_chooser.h"
#include "profit/winst_data.h"
#include "screens/package_files.h"
#include "screens/annual_accounts_import_help.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "screens/ui/return_screen_parts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>

namespace halvorin {

namespace {

constexpr const char* kFoutenKop = "Fouten aangetroffen in importbestand";
constexpr const char* kMapSleutel = "XMLImportDir";

HLV_INGANG(TImportBestandVraag, ImportBestandVraag);

// The main window's own settings file, when there is a main window with one.
THalvorinINI* Instellingen()
{
    auto* hoofd = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
    // Null means that no settings are at hand; KiesBestand then starts without a remembered folder
    // and does not store one either.
    return hoofd && hoofd->HeeftInibestand() ? &hoofd->Inibestand() : nullptr;
}

// The geometry of the dialog, in pixels.
struct TPlaats {
    int x, y, b, h;
};
// The file label and the browse button are placed relative to their group box, the other places
// relative to the dialog of 640 by 520.
const TPlaats kGroepBestand{8, 8, 624, 52}, kBestand{12, 22, 500, 20}, kBladeren{520, 18, 96, 26},
    kLijst{8, 68, 624, 300}, kVerberg{8, 374, 300, 22}, kOvernemen{8, 402, 330, 110}, kOk{350, 484, 90, 28},
    kAnnuleren{446, 484, 90, 28}, kHelp{542, 484, 90, 28}, kAfdrukken{350, 448, 90, 28},
    kFouten{446, 448, 90, 28};

// The least width of an amount column.
constexpr int kBedragBreedte = 110;

// Returns the widget it was given, so that creating, placing and storing it fit in one expression.
template <class W>
W* Op(W* widget, const TPlaats& p)
{
    widget->setGeometry(p.x, p.y, p.b, p.h);
    return widget;
}

} // namespace

void ZetImportBestandVraag(TImportBestandVraag vraag) { ImportBestandVraag() = std::move(vraag); }

TCVSImpDlg::TCVSImpDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("CVSImpDlg"));
    setWindowTitle(QStringLiteral("Importeren jaarstukken vanuit extern bestand"));

    auto* groep = Op(new QGroupBox(QStringLiteral("Importeren uit"), this), kGroepBestand);
    lbBestand = Op(new QLabel(groep), kBestand);
    QFont vet = lbBestand->font();
    vet.setBold(true);
    lbBestand->setFont(vet);
    bbOpenen = Op(new QPushButton(QStringLiteral("Bladeren..."), groep), kBladeren);

    lvWinst = Op(MaakLijstView(this, {"Code", "Rubriek jaarstukken", "Eindsaldo", "Beginsaldo"}), kLijst);
    lvWinst->setColumnWidth(0, 60);
    lvWinst->setColumnWidth(1, 330);
    lvWinst->setColumnWidth(2, kBedragBreedte);
    lvWinst->setColumnWidth(3, kBedragBreedte);
    for (int k : {2, 3})
        lvWinst->headerItem()->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    lvWinst->header()->setSectionsClickable(true);

    cbHideEmpty = Op(new QCheckBox(QStringLiteral("Verberg lege rubrieken"), this), kVerberg);
    cbHideEmpty->setChecked(true);
    cbHideEmpty->setToolTip(QStringLiteral("Verwijder het vinkje om alle rubrieken te zien"));

    auto* overnemen = Op(new QGroupBox(QStringLiteral("Overnemen"), this), kOvernemen);
    // Neither radio button is ticked at the start. The user has to choose deliberately, because
    // one choice removes existing amounts; OkClick insists on it.
    rbEindEnBegin = new QRadioButton(QStringLiteral("Eindsaldo en beginsaldo"), overnemen);
    rbEindEnBegin->setGeometry(10, 20, 300, 20);
    rbAlleenEind = new QRadioButton(QStringLiteral("Alleen het eindsaldo"), overnemen);
    rbAlleenEind->setGeometry(10, 42, 300, 20);
    auto* noot = new QLabel(NaarQString("Bij de keuze voor\n\"Eindsaldo en beginsaldo\" worden de aanwezige\n"
                                        "bedragen verwijderd."),
                            overnemen);
    noot->setGeometry(10, 64, 312, 44);

    BBok = Op(new QPushButton(QStringLiteral("OK"), this), kOk);
    BBok->setDefault(true);
    // OK stays disabled until LeesBestand has read a file that yields at least one item.
    BBok->setEnabled(false);
    bbCancel = Op(new QPushButton(QStringLiteral("Annuleren"), this), kAnnuleren);
    bbHelp = Op(new QPushButton(QStringLiteral("Help"), this), kHelp);
    bbAfdrukken = Op(new QPushButton(QStringLiteral("Afdrukken"), this), kAfdrukken);
    bbWaarschuwing = Op(new QPushButton(QStringLiteral("Fouten..."), this), kFouten);
    bbWaarschuwing->hide();
    resize(640, 520);

    connect(bbOpenen, &QPushButton::clicked, this, [this] { Bladeren(); });
    // Connected after the box was ticked above, so that building the dialog does not yet trigger
    // VulLijst.
    connect(cbHideEmpty, &QCheckBox::toggled, this, [this] { VulLijst(); });
    connect(lvWinst->header(), &QHeaderView::sectionClicked, this, [this](int kolom) {
        // The clicked column number is cast directly, so the values of TImportKolom must follow
        // the order of the columns.
        import_.SorteerOp(static_cast<TImportKolom>(kolom));
        VulLijst();
    });
    connect(BBok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { ToonHelp(); });
    connect(bbAfdrukken, &QPushButton::clicked, this, [this] { Afdrukken(); });
    connect(bbWaarschuwing, &QPushButton::clicked, this, [this] { ToonFouten(); });
}

TCVSImpDlg::~TCVSImpDlg() = default;

// Returns true when the dialog was closed with OK, after the import routine has run. With either
// function missing it returns false without showing anything.
bool TCVSImpDlg::Uitvoeren(TOpsommer opsommer, TImportRoutine import)
{
    if (!opsommer || !import)
        return false;
    // Kept for OkClick, which runs it while the dialog is still open.
    routine_ = std::move(import);
    opsommer(import_);
    import_.SorteerOpCode();
    import_.SorteerOp(TImportKolom::Code);
    VulLijst();
    return ShowModal() == mrOk;
}

void TCVSImpDlg::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    if (!eersteKeuze_)
        return;
    // Cleared before the choice starts, so that a later show event does not ask for a file again.
    eersteKeuze_ = false;
    lbBestand->clear();
    // The file choice opens at once; cancelling that first choice cancels the dialog.
    Straks(this, [this] {
        if (!KiesBestand())
            ZetModalResult(mrCancel);
    });
}

// The result says whether a file was chosen, not whether it could be read. An unreadable first
// file therefore leaves the dialog open with OK disabled, and the user can browse for another.
bool TCVSImpDlg::KiesBestand()
{
    THalvorinINI* ini = Instellingen();
    const std::string beginMap = ini ? ini->ReadDirectory(ini->pc_Sectie, kMapSleutel) : std::string();
    std::string bestand;
    if (ImportBestandVraag()) {
        bestand = ImportBestandVraag()(beginMap);
    } else {
        QFileDialog dialoog(this, QString(), NaarQString(beginMap),
                            QStringLiteral("Jaarstukken (*.txt *.csv *.xml);;Alle bestanden (*)"));
        MaakKiezerNederlands(dialoog);
        dialoog.setFileMode(QFileDialog::ExistingFile);
        if (dialoog.exec() == QDialog::Accepted && !dialoog.selectedFiles().isEmpty())
            bestand = VanQString(dialoog.selectedFiles().front());
    }
    if (bestand.empty())
        return false;
    // The folder is stored before reading, so it is remembered for a file that fails as well. For
    // "/data/jaar/a.csv" it stores "/data/jaar/".
    if (ini)
        ini->WriteDirectory(ini->pc_Sectie, kMapSleutel, PadNaarTekst(TekstNaarPad(bestand).parent_path()) + "/");
    LeesBestand(bestand);
    return true;
}

void TCVSImpDlg::Bladeren()
{
    // The result is ignored on purpose of the flow here: cancelling a later choice keeps the
    // dialog and the file already read, whereas cancelling the first one closes it.
    KiesBestand();
}

void TCVSImpDlg::LeesBestand(const std::string& bestand)
{
    bbWaarschuwing->hide();
    lbBestand->setText(NaarQString(bestand));
    lvWinst->clear();
    // Clears what an earlier file left behind, so that its amounts and errors do not mix with
    // those of the new one.
    import_.Reset();
    if (!import_.LeesBestand(bestand)) {
        std::string melding = "Bestand \"" + bestand + "\" is niet goed leesbaar.";
        if (!import_.Fouten.empty()) {
            melding += " Foutmelding:";
            for (const std::string& fout : import_.Fouten)
                melding += "\r\n" + fout;
        }
        MessageDialog(melding, mtError, Knop(mbOK), 0);
        // After a failure neither a file name nor a usable OK remains, so nothing from this file
        // can be taken over.
        lbBestand->clear();
        BBok->setEnabled(false);
        return;
    }
    // Errors in a readable file do not stop the import. They are shown once straight away, and the
    // button lets the user open the same list again.
    if (!import_.Fouten.empty()) {
        bbWaarschuwing->show();
        ToonFouten();
    }
    VulLijst();
    BBok->setEnabled(!import_.Rubrieken().empty());
}

// Rebuilds the whole list from import_, which holds the sort order; the check box decides whether
// empty items are left out. Used after reading, sorting and toggling alike.
void TCVSImpDlg::VulLijst()
{
    lvWinst->clear();
    for (const TWinstMap* rubriek : import_.Weergave(cbHideEmpty->isChecked())) {
        auto* regel = new QTreeWidgetItem(lvWinst);
        const std::vector<std::string> teksten = TJaarstukImport::RegelTeksten(*rubriek);
        for (int k = 0; k < 4; ++k)
            regel->setText(k, NaarQString(teksten[static_cast<std::size_t>(k)]));
        regel->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        regel->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Every amount shows whole, eleven digits with their separators among them: the two amount columns widen to
    // their widest text, and the description column gives up that room so that nothing goes past the list's edge.
    int vrij = lvWinst->viewport()->width() - lvWinst->columnWidth(0);
    // QTreeView makes sizeHintForColumn protected, while QAbstractItemView has it public; the call
    // therefore goes through a pointer to the base class.
    const QAbstractItemView* weergave = lvWinst;
    for (int k : {2, 3}) {
        const int breedte = std::max(kBedragBreedte, weergave->sizeHintForColumn(k));
        lvWinst->setColumnWidth(k, breedte);
        vrij -= breedte;
    }
    // With 544 pixels left after the code column and amount columns of 150 and 110, the
    // description gets 284. It never goes below 110, even when the amounts leave less than that.
    lvWinst->setColumnWidth(1, std::max(vrij, kBedragBreedte));
}

// Takes the rows from the list on screen, so the sort order and hidden empty items carry over. The
// result is a saved file whose name is reported; an empty name means failure, explained in fout.
void TCVSImpDlg::Afdrukken()
{
    std::vector<std::vector<std::string>> regels;
    for (int i = 0; i < lvWinst->topLevelItemCount(); ++i) {
        std::vector<std::string> regel;
        for (int k = 0; k < 4; ++k)
            regel.push_back(VanQString(lvWinst->topLevelItem(i)->text(k)));
        regels.push_back(std::move(regel));
    }
    std::string fout;
    const std::string bestand = BewaarCodeLijst(regels, fout);
    if (bestand.empty())
        MessageDialog(fout, mtError, Knop(mbOK), 0);
    else
        MessageDialog("Bestandsnaam is " + bestand, mtInformation, Knop(mbOK), 0);
}

void TCVSImpDlg::ToonHelp()
{
    MessageDialog(ExternBestandOpbouwTekst(), mtInformation, mbOKAlleen, 0);
}

void TCVSImpDlg::ToonFouten()
{
    ToonResultatenLijst(import_.Fouten, kFoutenKop);
}

// Refuses to go on until one of the two choices is made; the dialog then stays open with its data
// intact.
void TCVSImpDlg::OkClick()
{
    if (!rbEindEnBegin->isChecked() && !rbAlleenEind->isChecked()) {
        MessageDialog("U moet aangeven wat u wilt overnemen: \r\nalleen het eindsaldo of \r\n"
                      "zowel het eind- als het beginsaldo. ",
                      mtWarning, Knop(mbOK), 0);
        NaarGeweigerdVeld(rbEindEnBegin);
        return;
    }
    const bool overschrijven = rbEindEnBegin->isChecked();
    if (!overschrijven)
        import_.AlleenEindsaldo();
    routine_(overschrijven, import_);
    ZetModalResult(mrOk);
}

bool ImporteerExterneJaarstukken()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    // Tested before the dialog is made, so the user does not choose a file for an import that is
    // not allowed.
    if (!winst || !MagPakketImporteren(*winst))
        return false;
    TCVSImpDlg dialoog(HoofdForm ? HoofdForm->Venster() : nullptr);
    const bool geimporteerd = dialoog.Uitvoeren(
        [winst](TJaarstukImport& import) { VulRubrieken(*winst->GetActivePackage(), import); },
        [](bool overschrijven, const TJaarstukImport& import) { ImporteerRubrieken(import, overschrijven); });
    if (!geimporteerd)
        return false;
    // Runs after a completed import only. The true returned below makes the general page refresh
    // itself.
    NaJaarstukImport(*winst);
    Gewijzigd = true;
    return true;
}

void InstalleerJaarstukImport()
{
    ZetExterneJaarstukImport(ImporteerExterneJaarstukken);
}

} // namespace halvorin

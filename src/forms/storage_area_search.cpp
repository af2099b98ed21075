/*
 * Lets the user search a drive for folders holding a given kind of file and pick one of them.
 * ZoekOpslaggebied fills the dialog, runs it modally and hands back the choice. StartZoeken walks
 * the drive inside its own call; the walk's callback shows progress, takes events and passes stop_
 * on, while bezig_ marks that a search is running. The result goes to the list box and to
 * GevondenOpslaggebieden, from which showEvent fills the next dialog.
 */
#include "forms/storage_area_search.h"

#include "forms/drive_combo.h"
#include "forms/folder_search.h"
#include "foundation/error_routine.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/plain_printing.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <chrono>

namespace halvorin {

namespace {

constexpr int kPrintPunten = 10;

} // namespace

TfrmZoekDirs::TfrmZoekDirs(QWidget* ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("frmZoekDirs"));
    setWindowTitle(QStringLiteral("Zoeken opslaggebied"));
    auto* rooster = new QGridLayout(this);

    zkDrive = new THlvDriveCombo(this);
    zkDrive->setObjectName(QStringLiteral("zkDrive"));
    rooster->addWidget(zkDrive, 0, 0);

    rgPrograms = new QGroupBox(QStringLiteral("Zoeken naar bestanden van:"), this);
    rgPrograms->setObjectName(QStringLiteral("rgPrograms"));
    // VoegProgrammaToe casts this layout back to QGridLayout, so it has to stay a grid.
    new QGridLayout(rgPrograms);
    programmaKnoppen_ = new QButtonGroup(this);
    rooster->addWidget(rgPrograms, 1, 0);

    DirListBox = new QListWidget(this);
    DirListBox->setObjectName(QStringLiteral("DirListBox"));
    DirListBox->setSortingEnabled(true);
    rooster->addWidget(DirListBox, 2, 0);
    rooster->setRowStretch(2, 1);

    LGevonden = new QLabel(this);
    LGevonden->setObjectName(QStringLiteral("LGevonden"));
    LGevonden->setWordWrap(true);
    rooster->addWidget(LGevonden, 3, 0, 1, 2);

    auto* knoppen = new QVBoxLayout;
    bbZoek = new QPushButton(QStringLiteral("&Start zoeken"), this);
    bbStop = new QPushButton(QStringLiteral("&Stop  zoeken"), this);
    bbStop->setVisible(false);
    bbOk = new QPushButton(QStringLiteral("&Kies opslaggebied"), this);
    bbPrint = new QPushButton(QStringLiteral("&Print opslaggebieden"), this);
    bbCancel = new QPushButton(QStringLiteral("&Annuleren"), this);
    for (QPushButton* knop : {bbZoek, bbStop, bbOk, bbPrint, bbCancel}) {
        // Push buttons in a QDialog are auto-default, and a focused one would then take over
        // Enter; switched off, ZetStandaardKnop alone decides which button Enter presses.
        knop->setAutoDefault(false);
        knoppen->addWidget(knop);
    }
    knoppen->addStretch(1);
    rooster->addLayout(knoppen, 0, 1, 3, 1);
    ZetStandaardKnop(bbZoek);
    resize(453, 381);

    connect(bbZoek, &QPushButton::clicked, this, [this] { StartZoeken(); });
    connect(bbStop, &QPushButton::clicked, this, [this] { stop_ = true; });
    connect(bbOk, &QPushButton::clicked, this, [this] { Kies(); });
    connect(bbPrint, &QPushButton::clicked, this, [this] { Afdrukken(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] {
        stop_ = true;
        reject();
    });
    connect(DirListBox, &QListWidget::itemDoubleClicked, this, [this] { Kies(); });
    // The test on bezig_ keeps the choose button disabled when the selection changes during a
    // search.
    connect(DirListBox, &QListWidget::itemSelectionChanged, this,
            [this] { bbOk->setEnabled(!bezig_ && !DirListBox->selectedItems().isEmpty()); });
}

// The button's id is its index in both extensies_ and omschrijvingen_, which is how StartZoeken
// finds them again, so the three must grow together. Buttons fill two columns: the fifth kind has
// n = 4 and lands in row 2, column 0.
void TfrmZoekDirs::VoegProgrammaToe(const std::string& omschrijving, const std::string& extensie)
{
    auto* knop = new QRadioButton(NaarQString(omschrijving), rgPrograms);
    const int n = static_cast<int>(extensies_.size());
    static_cast<QGridLayout*>(rgPrograms->layout())->addWidget(knop, n / 2, n % 2);
    programmaKnoppen_->addButton(knop, n);
    extensies_.push_back(extensie);
    omschrijvingen_.push_back(omschrijving);
}

// A non-empty file name takes precedence over the program kinds: Activeer then hides the choice
// and StartZoeken uses the name itself as the mask.
void TfrmZoekDirs::SetZoekBestand(const std::string& bestand, const std::string& omschrijving)
{
    zoekBestand_ = bestand;
    zoekOmschrijving_ = omschrijving;
}

std::string TfrmZoekDirs::GekozenMap() const
{
    const auto gekozen = DirListBox->selectedItems();
    return gekozen.isEmpty() ? std::string() : VanQString(gekozen.front()->text());
}

std::vector<std::string> TfrmZoekDirs::Gevonden() const
{
    std::vector<std::string> lijst;
    for (int i = 0; i < DirListBox->count(); ++i)
        lijst.push_back(VanQString(DirListBox->item(i)->text()));
    return lijst;
}

void TfrmZoekDirs::ZetStandaardKnop(QPushButton* knop)
{
    // Only one button is the default at a time.
    for (QPushButton* k : {bbZoek, bbStop, bbOk, bbPrint, bbCancel})
        k->setDefault(k == knop);
}

// The radio buttons appear only when there is a real choice: no fixed file and more than one kind.
// With a single kind nothing gets checked, and StartZoeken falls back on index 0.
void TfrmZoekDirs::Activeer()
{
    const bool keuze = zoekBestand_.empty() && extensies_.size() > 1;
    rgPrograms->setVisible(keuze);
    if (keuze) {
        // Two buttons to a row, rounded up: five kinds give (5 + 1) / 2 = 3 rows, so 3 * 24 + 16 +
        // 8 = 96 pixels.
        rgPrograms->setFixedHeight((static_cast<int>(extensies_.size()) + 1) / 2 * 24 + 16 + 8);
        programmaKnoppen_->button(0)->setChecked(true);
    }
    LGevonden->clear();
    DirListBox->setFocus();
    bbOk->setEnabled(false);
}

void TfrmZoekDirs::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    // A spontaneous show comes from the window system, for instance after minimising; returning
    // here keeps the list, the selection and the checked kind as they were.
    if (gebeurtenis->spontaneous())
        return;
    Activeer();
    DirListBox->clear();
    for (const std::string& map : GevondenOpslaggebieden())
        DirListBox->addItem(NaarQString(map));
}

// Runs the whole search before returning. Because events are taken during the walk, a second start
// can arrive meanwhile; the test on bezig_ turns it away.
void TfrmZoekDirs::StartZoeken()
{
    if (bezig_)
        return;
    bezig_ = true;
    // Choosing, cancelling and stopping all leave stop_ true, so without this reset the next walk
    // would be told to stop at its first callback.
    stop_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LGevonden->setText(QStringLiteral("Bezig met zoeken.."));
    DirListBox->clear();
    for (QPushButton* k : {bbOk, bbCancel, bbPrint})
        k->setEnabled(false);
    bbZoek->setVisible(false);
    bbStop->setVisible(true);
    ZetStandaardKnop(bbStop);

    std::string masker;
    if (!zoekBestand_.empty()) {
        masker = zoekBestand_;
        omschrijving_ = zoekOmschrijving_;
    } else {
        // checkedId() gives -1 when no button is checked; that becomes index 0, the first kind.
        const int keuze = std::max(programmaKnoppen_->checkedId(), 0);
        masker = "*." + (extensies_.empty() ? std::string() : extensies_[static_cast<std::size_t>(keuze)]);
        omschrijving_ = omschrijvingen_.empty() ? std::string() : omschrijvingen_[static_cast<std::size_t>(keuze)];
    }
    // The station and description are kept in members because Afdrukken puts them in its heading
    // later, when the drive box may already show something else.
    station_ = zkDrive->Station();

    std::vector<std::string> gevonden;
    try {
        TMapZoeker zoeker;
        zoeker.IntervalMs = std::chrono::milliseconds(TussendoorMs);
        // The order matters: LaatSchermBij comes before stop_ is copied, so a click on Stop
        // handled in this call reaches the walker at once. The references stay valid because the
        // walker calls this only while the function is still running.
        zoeker.Tussendoor = [this, &zoeker](const std::string& map) {
            LGevonden->setText(NaarQString(map));
            LaatSchermBij({bbStop});
            zoeker.Stop = stop_;
        };
        gevonden = zoeker.Zoek(station_, masker);
    } catch (const std::exception& e) {
        // Caught here so that the lines below still run and restore the buttons and the cursor;
        // the found list is then empty and is treated as a search without result.
        ErrorMessage(std::string("TfrmZoekDirs.Zoeken: ") + e.what(), mtError, mbOKAlleen, 0, false);
    }
    // Replaces the result of the previous search, also when nothing was found.
    GevondenOpslaggebieden() = gevonden;
    for (const std::string& map : gevonden)
        DirListBox->addItem(NaarQString(map));
    LGevonden->setText(NaarQString(gevonden.empty()
                                       ? "Geen opslaggebieden " + omschrijving_ + " in " + station_ + ": gevonden."
                                       : "Gevonden opslaggebieden " + omschrijving_ + " in " + station_ + ":"));

    for (QPushButton* k : {bbCancel, bbPrint})
        k->setEnabled(true);
    bbStop->setVisible(false);
    bbZoek->setVisible(true);
    QApplication::restoreOverrideCursor();
    // Cleared before the selection is made below, since the selection handler reads it.
    bezig_ = false;
    if (!gevonden.empty()) {
        // The list sorts itself, so row 0 is the first folder in sort order, not necessarily the
        // first one found. With the choose button as default, Enter accepts it.
        DirListBox->setCurrentRow(0);
        DirListBox->setFocus();
        bbOk->setEnabled(true);
        ZetStandaardKnop(bbOk);
    } else {
        bbOk->setEnabled(false);
        ZetStandaardKnop(bbZoek);
    }
}

// Serves both the button and a double click; without a selection the dialog stays open.
void TfrmZoekDirs::Kies()
{
    stop_ = true;
    if (!GekozenMap().empty())
        accept();
}

// Prints the list box in its shown order under a heading for the last search. Errors are reported
// here because an exception must not escape from a slot into Qt's event loop.
void TfrmZoekDirs::Afdrukken()
{
    try {
        std::vector<std::string> regels{"     Gevonden opslaggebieden van " + omschrijving_ + " op station " + station_ + ":",
                                        ""};
        for (const std::string& map : Gevonden())
            regels.push_back("     " + map);
        if (Printer) {
            PrintStrings(regels, *Printer, kPrintPunten);
        } else {
            QPrinter standaard;
            PrintStrings(regels, standaard, kPrintPunten);
        }
    } catch (const std::exception& e) {
        ErrorMessage(std::string("TfrmZoekDirs.bbPrintClick() Printerfout: ") + e.what(), mtError, mbOKAlleen, 0,
                     false);
    }
}

// The kinds and the fixed file must be set before exec(), since showing the dialog decides from
// them whether the radio buttons appear. On entry a non-empty map picks the drive; it is
// overwritten only when a folder was accepted, so after a cancel the caller keeps its old value.
bool ZoekOpslaggebied(const std::vector<std::pair<std::string, std::string>>& programmas,
                      const std::string& zoekBestand, const std::string& omschrijving, std::string& map,
                      QWidget* ouder)
{
    TfrmZoekDirs dialoog(ouder);
    for (const auto& [naam, extensie] : programmas)
        dialoog.VoegProgrammaToe(naam, extensie);
    if (!zoekBestand.empty())
        dialoog.SetZoekBestand(zoekBestand, omschrijving);
    if (!map.empty())
        dialoog.zkDrive->KiesStationVan(map);
    if (dialoog.exec() != QDialog::Accepted || dialoog.GekozenMap().empty())
        return false;
    map = dialoog.GekozenMap();
    return true;
}

} // namespace halvorin

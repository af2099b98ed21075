/*
 * Lets the user pick a folder by typing, from a tree or from a history, and keeps the three in
 * step. A choice in the tree only fills the text field; the timer passes that text to
 * SetDirectory, which checks it, moves the tree where needed and stores the folder in gekozen_.
 * History clicks and the default button call SetDirectory directly. OK runs through done and
 * MagSluiten, which may create the folder and saves the history before the dialog closes. VraagDir
 * sets the default first, because its choice of a starting folder depends on it.
 */
#include "forms/folder_chooser.h"

#include "forms/main_window_services.h"
#include "forms/hlv_form.h"
#include "forms/window_positions.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <filesystem>

namespace halvorin {

namespace {

const std::string kSectie = "Directories";
const std::string kPositie = "DirDlg";
constexpr int kHistorie = 10;
constexpr int kTimerMs = 400;

std::string Getrimd(const std::string& tekst)
{
    const auto begin = tekst.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return tekst.substr(begin, tekst.find_last_not_of(" \t") - begin + 1);
}

// The folder's form in the settings and the history: its UNC form without a trailing "/".
std::string OpgeslagenVorm(const std::string& map)
{
    return ZonderBackslash(OmzettenNaarUNCPad(map));
}

bool IsVerborgen(const std::string& map)
{
    return IsVerborgenMap(map);
}

} // namespace

// With {"/a", "/b", "/C"} and "/c" the old entry goes and the list becomes {"/c", "/a", "/b"}, in
// the new spelling. The folder must not be a reference to an element of the list itself, since the
// erase shifts the elements. The length is not limited here; SavePrevDirs writes no more than the
// first ten.
void ZetBovenaan(std::vector<std::string>& lijst, const std::string& map)
{
    if (map.empty())
        return;
    lijst.erase(std::remove_if(lijst.begin(), lijst.end(),
                               [&](const std::string& m) { return GelijkZonderHoofdletters(m, map); }),
                lijst.end());
    lijst.insert(lijst.begin(), map);
}

TDirDlg::TDirDlg(const std::string& kop, QWidget* ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("DirDlg"));
    setWindowTitle(NaarQString(kop.empty() ? std::string("Selecteer opslaggebied") : kop));
    auto* rooster = new QGridLayout(this);

    rooster->addWidget(new QLabel(QStringLiteral("Opslaggebied"), this), 0, 0, 1, 2);
    ESelectedDir = new QLineEdit(this);
    ESelectedDir->setObjectName(QStringLiteral("ESelectedDir"));
    rooster->addWidget(ESelectedDir, 1, 0, 1, 2);

    model_ = new QFileSystemModel(this);
    // Hidden folders are left out at first; SetDirectory adds them to the filter when such a
    // folder is chosen.
    model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QStringLiteral("/"));
    cxShellTreeView1 = new QTreeView(this);
    cxShellTreeView1->setObjectName(QStringLiteral("cxShellTreeView1"));
    cxShellTreeView1->setModel(model_);
    for (int kolom = 1; kolom < model_->columnCount(); ++kolom)
        cxShellTreeView1->hideColumn(kolom);
    cxShellTreeView1->header()->hide();
    cxShellTreeView1->setRootIndex(model_->index(QStringLiteral("/")));
    rooster->addWidget(cxShellTreeView1, 2, 0, 1, 2);

    rooster->addWidget(new QLabel(QStringLiteral("Vorige opslaggebieden"), this), 3, 0, 1, 2);
    lbHist = new QListWidget(this);
    lbHist->setObjectName(QStringLiteral("lbHist"));
    lbHist->setMaximumHeight(110);
    rooster->addWidget(lbHist, 4, 0, 1, 2);

    auto* knoppen = new QHBoxLayout;
    btnStandaardwaarde = new QPushButton(QStringLiteral("Standaardwaarde"), this);
    btnStandaardwaarde->setVisible(false);
    knoppen->addWidget(btnStandaardwaarde);
    knoppen->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addWidget(OKBtn);
    knoppen->addWidget(CancelBtn);
    rooster->addLayout(knoppen, 5, 0, 1, 2);
    resize(420, 460);

    Timer = new QTimer(this);
    // The timer is only prepared here: showEvent starts it and BewaarPositie stops it.
    Timer->setInterval(kTimerMs);
    // The typed text is followed only between choices: while a choice is being made the text is not yet its own.
    connect(Timer, &QTimer::timeout, this, [this] {
        if (!bezig_)
            SetDirectory(VanQString(ESelectedDir->text()));
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStandaardwaarde, &QPushButton::clicked, this, [this] { SetDirectory(standaard_); });
    // The handler writes just the text; the next tick of the timer makes it the choice. bezig_
    // keeps a move of the tree by SetDirectory from replacing what the user typed.
    connect(cxShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!bezig_)
            ESelectedDir->setText(NaarQString(DisplayPath(BoomMap())));
    });
    // The tree loads its folders in the background: the chosen folder is brought into view once they came.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (cxShellTreeView1->currentIndex().isValid())
            cxShellTreeView1->scrollTo(cxShellTreeView1->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    connect(lbHist, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SetDirectory(VanQString(item->text())); });
    HaalPrevDirs();
}

TDirDlg::~TDirDlg() = default;

std::string TDirDlg::BoomMap() const
{
    const QModelIndex index = cxShellTreeView1->currentIndex();
    return index.isValid() ? PadNaarTekst(std::filesystem::path(model_->filePath(index).toStdString())) : std::string();
}

void TDirDlg::ZetStandaard(const std::string& map)
{
    // An invalid default is kept as an empty text, so the button's state also tells VraagDir
    // whether there is a usable default.
    standaard_ = IsGeldigeMap(map, false) ? map : std::string();
    btnStandaardwaarde->setVisible(!standaard_.empty());
}

void TDirDlg::SetDirectory(const std::string& invoer)
{
    // The tree's loading lets the screen catch up below, and of the user's input only the typing in the folder
    // field comes through: a call it makes meanwhile is the newer choice, so this one then stops without writing
    // its folder over it.
    const int ronde = ++ronde_;
    // Puts bezig_ back on each way out, early returns and exceptions included. It restores the
    // value found on entry rather than false: a nested call finds true and leaves true, so the
    // outer call stays guarded.
    struct Klaar {
        bool& vlag;
        bool vorig;
        ~Klaar() { vlag = vorig; }
    } klaar{bezig_, bezig_};
    bezig_ = true;
    try {
        const std::string tekst = Getrimd(invoer);
        if (tekst.empty()) {
            gekozen_.clear();
            ESelectedDir->clear();
            cxShellTreeView1->setCurrentIndex({});
            return;
        }
        // A half-typed path stops here, and the last valid folder remains the choice until the
        // text is valid again.
        if (!IsGeldigeMap(tekst, false))
            return;
        const std::string unc = OpgeslagenVorm(tekst);
        // The timer offers the same text at each tick. This test ends those calls before they
        // touch the history or the tree.
        if (GelijkZonderHoofdletters(unc, gekozen_))
            return;
        // The folder being left enters the history, not the new one; MagSluiten adds the final
        // choice on OK.
        if (!gekozen_.empty()) {
            UpdateHistory(gekozen_);
        }
        // After a click in the tree it already stands on this folder, so it is neither moved nor
        // scrolled.
        if (!GelijkZonderHoofdletters(ZonderBackslash(BoomMap()), unc)) {
            // The model gives no index for a folder its filter leaves out. The wider filter then
            // stays for the rest of the dialog's life.
            if (IsVerborgen(tekst))
                model_->setFilter(model_->filter() | QDir::Hidden);
            const QString pad = QString::fromStdString(TekstNaarPad(unc).string());
            QModelIndex index = model_->index(pad);
            // A filter change reaches the model's nodes only after its events ran.
            for (int poging = 0; !index.isValid() && poging < 10; ++poging) {
                LaatSchermBij({ESelectedDir});
                if (ronde != ronde_)
                    return;
                index = model_->index(pad);
            }
            // If all ten tries failed, the index is still invalid: the tree then has no current
            // folder, but the choice itself goes on below.
            cxShellTreeView1->setCurrentIndex(index);
            cxShellTreeView1->scrollTo(index);
            LaatSchermBij({ESelectedDir});
            if (ronde != ronde_)
                return;
        }
        // Set only after the last check of ronde_, so a call overtaken by a newer one leaves the
        // newer folder in place.
        gekozen_ = unc;
        // The comparison ignores outer blanks, and equal text is not written again: a rewrite
        // would move the cursor while the user types.
        if (Getrimd(VanQString(ESelectedDir->text())) != tekst)
            ESelectedDir->setText(NaarQString(tekst));
    } catch (const std::exception& e) {
        ErrorMessage(std::string("SetDirectory: ") + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

void TDirDlg::UpdateHistory(const std::string& map)
{
    ZetBovenaan(historie_, OpgeslagenVorm(map));
    VulHistorieLijst();
}

// The list shows the display form while historie_ keeps the stored form; a clicked text is
// converted again by SetDirectory. Clearing deletes the items, which is why the click handler
// passes on a copy of the text and not the item.
void TDirDlg::VulHistorieLijst()
{
    lbHist->clear();
    for (const std::string& m : historie_)
        lbHist->addItem(NaarQString(DisplayPath(m)));
}

void TDirDlg::HaalPrevDirs()
{
    historie_.clear();
    auto ini = HaalLokaleIni();
    // The keys are read in order, most recent first. An empty key or a folder that is not valid
    // now is skipped, and the later ones move up.
    for (int i = 0; i < kHistorie; ++i) {
        const std::string map = ini->ReadString(kSectie, "PrevDir" + std::to_string(i), "");
        if (!map.empty() && IsGeldigeMap(map, false))
            historie_.push_back(OpgeslagenVorm(map));
    }
    VulHistorieLijst();
}

void TDirDlg::SavePrevDirs()
{
    try {
        auto ini = HaalLokaleIni();
        // The list in memory can grow past ten during a session; the entries after the tenth are
        // not written.
        for (std::size_t i = 0; i < historie_.size() && i < static_cast<std::size_t>(kHistorie); ++i)
            ini->WriteString(kSectie, "PrevDir" + std::to_string(i), historie_[i]);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("SavePrevDirs: ") + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

void TDirDlg::showEvent(QShowEvent* gebeurtenis)
{
    // Only the first show reads the saved position and starts the timer, so no text is followed by
    // the timer before the dialog is shown.
    if (!positieGelezen_) {
        positieGelezen_ = true;
        LeesVensterPositie(*this, *HaalLokaleIni(), kPositie);
        Timer->start();
    }
    QDialog::showEvent(gebeurtenis);
}

void TDirDlg::BewaarPositie()
{
    // Stopping the timer first keeps a late tick from starting another SetDirectory while the
    // dialog closes.
    Timer->stop();
    SchrijfVensterPositie(*this, *HaalLokaleIni(), kPositie);
}

bool TDirDlg::MagSluiten()
{
    // Reads the field and not gekozen_, because text typed just before OK may not have met a tick
    // of the timer yet.
    const std::string tekst = Getrimd(VanQString(ESelectedDir->text()));
    std::error_code ec;
    if (tekst.empty()) {
        MessageDialog("Geen geldig opslaggebied gekozen", mtInformation, mbOKAlleen, 0);
        return false;
    }
    // This form of is_directory reports an error as false instead of throwing, so a path that
    // cannot be examined also leads to the question.
    if (!std::filesystem::is_directory(TekstNaarPad(tekst), ec)) {
        if (MessageDialog("Map " + tekst + " bestaat niet. Map aanmaken?", mtConfirmation, mbOKAnnuleren, 0) != mrOk)
            return false;
        try {
            // A failure to create comes back in ec. The check after it has no error code and can
            // throw, which the catch below turns into a message and a refusal.
            std::filesystem::create_directories(TekstNaarPad(tekst), ec);
            if (ec || !std::filesystem::is_directory(TekstNaarPad(tekst))) {
                MessageDialog("Kan map " + tekst + " niet maken.", mtError, mbOKAlleen, 0);
                return false;
            }
        } catch (const std::exception& e) {
            ErrorMessage(std::string("Fout bij maken opslaggebied:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
            return false;
        }
    }
    SetDirectory(tekst);
    if (gekozen_.empty())
        return false;
    // SetDirectory records only the folder it leaves, so the chosen one is added here; it heads
    // the list and is saved as "PrevDir0".
    UpdateHistory(gekozen_);
    SavePrevDirs();
    return true;
}

// Both accept and reject arrive here. Returning without the base class's done keeps the dialog
// open after a refused OK. The position is saved on a cancel too, the history only on OK.
void TDirDlg::done(int resultaat)
{
    if (resultaat == QDialog::Accepted && !MagSluiten())
        return;
    BewaarPositie();
    QDialog::done(resultaat);
}

bool VraagDir(const std::string& kop, std::string& map, const std::string& standaard)
{
    try {
        QWidget* eigenaar = HoofdForm ? HoofdForm->Venster() : nullptr;
        TDirDlg dialoog(kop, eigenaar);
        dialoog.ZetStandaard(standaard);
        std::string tonen = map;
        if (!IsGeldigeMap(tonen, false)) {
            // The process folder may have been removed under the program: then the home folder is shown.
            std::error_code fout;
            const std::filesystem::path werkmap = std::filesystem::current_path(fout);
            // The order is the default, the process's folder, then the home folder. isHidden is
            // asked because the dialog is not on screen yet: isVisible would be false even for a
            // button that is to appear.
            tonen = !dialoog.btnStandaardwaarde->isHidden() ? standaard
                    : fout                                 ? VanQString(QDir::homePath())
                                                           : PadNaarTekst(werkmap);
        }
        dialoog.SetDirectory(tonen);
        if (dialoog.exec() != QDialog::Accepted)
            return false;
        map = dialoog.GekozenMap();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij opvragen opslaggebied\n\r" + map + "\n\r" + e.what(), mtError, mbOKAlleen, 0, false);
        return false;
    }
}

} // namespace halvorin

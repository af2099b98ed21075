/*
 * Lets the user choose the folders the Zendmodule works with and stores the choices. FormShow
 * loads the settings into one folder string per area and into the boxes; after that every new
 * folder goes through a ZetDir method, which checks it, updates the label and carries dependent
 * areas along. The settings are written in bbOkClick, which then reads them back. getoond_ keeps
 * the box handlers idle until loading is complete, and sluitenToegestaan_ tells closeEvent that
 * the result is already decided. InstalleerZendmodule connects the dialog, the folder pickers and
 * the wait function to the filing code.
 */
#include "filing/ui/storage_areas_dialog.h"
#include "foundation/service_slots.h"

#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sending_info.h"
#include "database/sql_builder.h"
#include "filing/filing_module_frame.h"
#include "filing/filing_store_links.h"
#include "filing/storage_areas.h"
#include "filing/ui/combo_choice_dialog.h"
#include "forms/hlv_form.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/storage_area_search.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

const std::string kCrLf = "\r\n";
// The sub-folders are pasted directly behind the data area, which is kept with a closing "/". They
// end in "/" themselves, so that the results have the same form as the other stored folders.
const std::string kStandaardVerzend = "Verzenden/EDIfact/";
const std::string kEka = "EKA/";
const std::string kVerzendverslagen = "Verzendverslagen/";
const char* const kAlleGebruikers = "Instellen voor alle gebruikers (opslaan in HalvorinNetwerk.ini)";
const char* const kPrive = "Dit opslaggebied is niet toegankelijk voor andere gebruikers";
const char* const kZoekHint = "Het opslaggebied waarin de aangiften staan laten opzoeken door het programma";

// An empty folder stays empty, so that "not given" does not turn into the root. "/data/zvm"
// becomes "/data/zvm/", and a folder that already ends in "/" is left alone.
std::string MetSlashAchter(const std::string& map)
{
    if (map.empty() || map.back() == '/')
        return map;
    return map + '/';
}

void Waarschuw(const std::string& melding)
{
    MessageDialog(melding, mtWarning, mbOKAlleen, 0);
}

void MeldFout(const std::string& melding)
{
    ErrorMessage(melding, mtError, mbOKAlleen, 0, false);
}

} // namespace

// Holds the folder picker and the folder search as replaceable functions. Callers test them before
// use, since either can be unset until InstalleerZendmodule has run.
HLV_INGANG(OpslaggebiedKiezers, OpslaggebiedKiezer);

// Tells whether a folder is the top of a file system, by comparing its device number with that of
// its parent. With /mnt on device 10 and /mnt/usb on device 20, /mnt/usb counts as a root and
// /mnt/usb/zvm does not. A folder that cannot be examined gives false and is thus not refused as a
// root.
bool IsRootVanSchijf(const std::string& map)
{
    // The closing "/" has to go first: the parent path of "/mnt/usb/" is "/mnt/usb", and the
    // folder would then be compared with itself. "/" gets its own test because it is its own
    // parent and the devices would be equal.
    const std::string pad = UNCPadZonderSlash(map);
    if (pad == "/")
        return true;
    if (pad.empty())
        return false;
    struct stat eigen {};
    struct stat ouder {};
    const fs::path p = TekstNaarPad(pad);
    if (::stat(p.c_str(), &eigen) != 0 || ::stat(p.parent_path().c_str(), &ouder) != 0)
        return false;
    return eigen.st_dev != ouder.st_dev;
}

TfrmBapiOpslaggebieden::TfrmBapiOpslaggebieden(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Opslaggebieden Zendmodule"));
    Bouw();
}

void TfrmBapiOpslaggebieden::Bouw()
{
    auto label = [this](const std::string& tekst, TLabelOpmaak opmaak) {
        auto* l = new TNewLabel(this);
        l->SetLabelOpmaak(opmaak);
        l->SetCaption(tekst);
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return l;
    };
    auto knop = [this](const char* tekst) {
        auto* k = new QPushButton(QString::fromLatin1(tekst), this);
        // Push buttons in a Qt dialog are auto-default, so without this Enter could press a folder
        // button instead of OK.
        k->setAutoDefault(false);
        return k;
    };
    auto vink = [this](const std::string& tekst) { return new QCheckBox(NaarQString(tekst), this); };

    cbxOpstarten = vink("Zendmodule kan worden gestart vanuit het huidige programma ");
    // Each area: heading, folder label, change button, all-users box and private-area note.
    auto gebied = [&](const char* kopTekst, THlvCustomLabel*& kop, THlvCustomLabel*& map, QPushButton*& wijzig,
                      QCheckBox*& alle, THlvCustomLabel*& prive) {
        // The pointers come in by reference, so each call fills the dialog's own members. All of
        // these calls must come before the layout and the connections below, which use those
        // members.
        kop = label(kopTekst, loKleineKop);
        map = label("", loInfo);
        wijzig = knop("wijzigen...");
        alle = vink(kAlleGebruikers);
        prive = label(kPrive, loAttentie);
    };
    gebied("Opslaggebied gegevens Zendmodule", LKopZVM, LZVM, sbZVM, cbxZVM, LprivateDirZVM);
    sbZoekDirZVM = knop("Zoeken");
    cbxZVMlocal = vink("Uitsluitend voor huidige gebruiker (negeer  HalvorinNetwerk.ini)");
    cbxUitDir = vink("Apart opslaggebied voor te verzenden bestanden gebruiken");
    gebied("Opslaggebied te verzenden bestanden", LKopVerzBest, LDirVerzBest, sbVerzBest, cbxVerzBest,
           LprivateDirVerzBest);
    gebied("Opslaggebied ontvangstbevestigingen Webservice", LkopOntvBest, LDirOntvBest, sbOntvBest, cbxOntvBest,
           LprivateDirOntvBest);
    gebied("Opslaggebied programmabestanden ZVM", LKopProgs, LDirProgs, sbProgs, cbxProgs, LPRivateDirprogs);
    sbZoekDirProg = knop("Zoeken");
    cbxWebDir = vink("Apart opslaggebied voor verzenden via Webservice gebruiken");
    gebied("Opslaggebied verzendbestanden Webservice", LkopWebBest, LDirWebBest, sbWebbest, cbxWebBest,
           LprivateDirWebBest);
    gebied("Opslaggebied verzendverslagen Webservice", LkopVerzVers, LDirVerzVers, sbVerzVers, cbxVerzVers,
           LprivateDirVerzVers);

    LToelichting = label("", loInfo);
    LGeenRechten = label("Geen rechten op HalvorinNetwerk.ini", loAlarm);
    bbOk = new THlvBitBtn(this);
    bbOk->SetKind(bkOK);
    bbOk->SetCaption("OK");
    bbCancel = new THlvBitBtn(this);
    bbCancel->SetKind(bkCancel);
    bbCancel->SetCaption("Annuleren");
    bbHelp = new THlvBitBtn(this);
    bbHelp->SetKind(bkHelp);
    bbHelp->SetCaption("Help");
    for (THlvBitBtn* k : {bbOk, bbCancel, bbHelp})
        k->Loaded();
    for (QPushButton* k : {sbZoekDirZVM, sbZoekDirProg})
        k->setToolTip(NaarQString(kZoekHint));

    // One block per area: heading, folder with its buttons, the all-users box and the private-area note.
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(cbxOpstarten);
    // keuze, zoek and extra may be null for an area without that control. The other widgets are
    // required.
    auto blok = [&](QCheckBox* keuze, THlvCustomLabel* kop, THlvCustomLabel* map, QPushButton* wijzig,
                    QPushButton* zoek, QCheckBox* alle, QCheckBox* extra, THlvCustomLabel* prive) {
        hoofd->addSpacing(6);
        if (keuze)
            hoofd->addWidget(keuze);
        hoofd->addWidget(kop);
        auto* rij = new QHBoxLayout;
        rij->addSpacing(16);
        map->setMinimumWidth(420);
        rij->addWidget(map, 1);
        rij->addWidget(wijzig);
        if (zoek)
            rij->addWidget(zoek);
        hoofd->addLayout(rij);
        auto* onder = new QHBoxLayout;
        onder->addSpacing(16);
        auto* vinkjes = new QVBoxLayout;
        vinkjes->addWidget(alle);
        if (extra)
            vinkjes->addWidget(extra);
        vinkjes->addWidget(prive);
        onder->addLayout(vinkjes, 1);
        hoofd->addLayout(onder);
    };
    blok(nullptr, LKopZVM, LZVM, sbZVM, sbZoekDirZVM, cbxZVM, cbxZVMlocal, LprivateDirZVM);
    blok(cbxUitDir, LKopVerzBest, LDirVerzBest, sbVerzBest, nullptr, cbxVerzBest, nullptr, LprivateDirVerzBest);
    blok(nullptr, LkopOntvBest, LDirOntvBest, sbOntvBest, nullptr, cbxOntvBest, nullptr, LprivateDirOntvBest);
    blok(nullptr, LKopProgs, LDirProgs, sbProgs, sbZoekDirProg, cbxProgs, nullptr, LPRivateDirprogs);
    blok(cbxWebDir, LkopWebBest, LDirWebBest, sbWebbest, nullptr, cbxWebBest, nullptr, LprivateDirWebBest);
    blok(nullptr, LkopVerzVers, LDirVerzVers, sbVerzVers, nullptr, cbxVerzVers, nullptr, LprivateDirVerzVers);
    hoofd->addStretch(1);
    hoofd->addWidget(LToelichting);
    hoofd->addWidget(LGeenRechten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbHelp);
    knoppen->addStretch(1);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    hoofd->addLayout(knoppen);

    // Qt's tab order follows creation, and the search buttons are made after their area's other
    // controls. These calls put each search button directly after its change button and before the
    // all-users box.
    setTabOrder(sbZVM, sbZoekDirZVM);
    setTabOrder(sbZoekDirZVM, cbxZVM);
    setTabOrder(cbxZVM, cbxZVMlocal);
    setTabOrder(sbProgs, sbZoekDirProg);
    setTabOrder(sbZoekDirProg, cbxProgs);

    // Connects to clicked and not to toggled, because clicked stays silent when code calls
    // setChecked. FormShow and SetOpstarten can therefore set boxes without starting a handler.
    auto verbind = [this](QAbstractButton* b, void (TfrmBapiOpslaggebieden::*handler)()) {
        QObject::connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    verbind(bbOk, &TfrmBapiOpslaggebieden::bbOkClick);
    verbind(bbCancel, &TfrmBapiOpslaggebieden::bbCancelClick);
    verbind(bbHelp, &TfrmBapiOpslaggebieden::bbHelpClick);
    verbind(sbZVM, &TfrmBapiOpslaggebieden::sbZVMClick);
    verbind(sbProgs, &TfrmBapiOpslaggebieden::sbProgsClick);
    verbind(sbVerzBest, &TfrmBapiOpslaggebieden::sbVerzBestClick);
    verbind(sbVerzVers, &TfrmBapiOpslaggebieden::sbVerzVersClick);
    verbind(sbWebbest, &TfrmBapiOpslaggebieden::sbWebbestClick);
    verbind(sbOntvBest, &TfrmBapiOpslaggebieden::sbOntvBestClick);
    verbind(sbZoekDirProg, &TfrmBapiOpslaggebieden::sbZoekDirProgClick);
    verbind(sbZoekDirZVM, &TfrmBapiOpslaggebieden::sbZoekDirZVMClick);
    // These boxes share a handler because each of them influences which rows are enabled. Only the
    // state of cbxUitDir also changes a folder there.
    for (QCheckBox* c : {cbxUitDir, cbxOpstarten, cbxZVMlocal})
        verbind(c, &TfrmBapiOpslaggebieden::cbxUitDirClick);
    verbind(cbxWebDir, &TfrmBapiOpslaggebieden::cbxWebDirClick);
    for (QCheckBox* c : {cbxZVM, cbxOntvBest, cbxProgs, cbxVerzBest, cbxVerzVers, cbxWebBest})
        verbind(c, &TfrmBapiOpslaggebieden::cbxAlleGebruikersClick);
}

void TfrmBapiOpslaggebieden::SetOpstarten(bool aan)
{
    cbxOpstarten->setChecked(aan);
}

bool TfrmBapiOpslaggebieden::GetOpstarten() const
{
    return cbxOpstarten->isChecked();
}

void TfrmBapiOpslaggebieden::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    // Qt sends a show event each time the window appears again. Loading a second time would
    // replace the user's unsaved choices with the stored ones.
    if (!gestart_) {
        gestart_ = true;
        FormShow();
    }
}

void TfrmBapiOpslaggebieden::FormShow()
{
    try {
        // With dirZVM_ empty, the first ZetDirZVM below skips its comparison with an old data
        // area.
        dirZVM_.clear();
        dirProgs_.clear();
        dirVerzBest_.clear();
        dirWebBest_.clear();
        dirOntvBest_.clear();
        std::string reden;
        // A failure is reported but does not stop the loading; the dialog goes on with what the
        // getters return.
        if (!HaalZVMdirsUitINI(reden))
            MeldFout("Fout bij ophalen opslaggebieden ZVM\r\n" + reden);
        netwerkIniBestaat_ = NetwerkIniAanwezig();
        netwerkIniSchrijfbaar_ = false;
        if (netwerkIniBestaat_) {
            const std::string naam = GetNetwerkIniDir() + "HalvorinNetwerk.ini";
            std::error_code ec;
            // Only a regular file counts as the central settings file, and the write test runs
            // only when there is one. So netwerkIniSchrijfbaar_ is never true while
            // netwerkIniBestaat_ is false. The error_code form makes a failed lookup give false
            // instead of an exception.
            netwerkIniBestaat_ = fs::is_regular_file(TekstNaarPad(naam), ec);
            netwerkIniSchrijfbaar_ = netwerkIniBestaat_ && CanWriteToIniFile(naam);
        }
        // The boxes are set before the folders, because the ZetDir methods read them: cbxUitDir
        // and cbxWebDir decide whether an area follows another, and the all-users boxes decide
        // whether a private-area note appears.
        cbxUitDir->setChecked(ApartUitDir());
        cbxWebDir->setChecked(ApartWebDir());
        cbxZVMlocal->setChecked(LocalSettingsBapiDir());
        if (netwerkIniBestaat_) {
            cbxZVM->setChecked(WaardeUitNetwerkIni(bsBapiDir));
            cbxProgs->setChecked(WaardeUitNetwerkIni(bsBapiDirProg));
            cbxVerzBest->setChecked(WaardeUitNetwerkIni(bsUitDir));
            cbxWebBest->setChecked(WaardeUitNetwerkIni(bsWebDir));
            cbxOntvBest->setChecked(WaardeUitNetwerkIni(bsInDir));
        }
        // The data area goes first, since it fills empty areas with its own sub-folders. For
        // "/d/zvm/" the receipts area first becomes "/d/zvm/EKA/", and ZetDirOntvBest below then
        // puts the stored folder in its place. In the reverse order a default could replace a
        // stored value.
        ZetDirZVM(GetBapiDir());
        if (GebruikZvmDatabase() && !ZvmInstantieBijOpslaggebied(GetBapiDir()))
            Waarschuw("Het opslaggebied gegevens Zendmodule zoals dit in \r\nhet instellingenbestand is opgeslagen is "
                      "niet teruggevonden bij de \r\ndoor ZVM database gebruikte opslaggebieden.\r\n\r\nKlik hier bij "
                      "Opslaggebied gegevens Zendmodule \r\nop Wijzigen en kies een ander opslaggebied; \r\nOf open "
                      "ZVM database, ga in het menu Instatantie naar \r\nHuidige instantie aanpassen en wijzig daar "
                      "het opslaggebied. ");
        ZetDirProgs(GetBapiDirProg());
        // This must precede ZetDirWebBest: while cbxWebDir is unchecked it also copies its folder
        // to the web area, which would overwrite the value loaded for that area.
        ZetDirVerzBest(GetVerzendDir());
        ZetDirWebBest(GetWebDir());
        ZetDirOntvBest(GetInDir());
        ZetDirVerzVers(GetVerzendverslagDir());
        // Has to be set before ZetSchermStatus, which returns at once while it is false. After an
        // exception above it stays false, and the check box handlers that test it do nothing.
        getoond_ = true;
        ZetSchermStatus();
        adjustSize();
    } catch (const std::exception& e) {
        MeldFout("Fout bij tonen scherm Opslaggebieden ZVM:\r\n" + std::string(e.what()));
    }
}

// The folder in its UNC form without the trailing "/": empty clears the label; a folder that passes the
// folder check (given, valid, reachable; it need not exist) is kept with its "/" and shown in the
// information style; otherwise the check's text is shown in the attention style, and an exception's text
// in the alarm style.
void TfrmBapiOpslaggebieden::ToonOpslaggebied(const std::string& map, std::string& bewaard, THlvCustomLabel* label)
{
    // pad is a copy made before bewaard changes. That matters because map and bewaard can be the
    // same string, as when sbProgsClick passes dirProgs_ back to ZetDirProgs.
    const std::string pad = UNCPadZonderSlash(map);
    try {
        if (pad.empty()) {
            bewaard.clear();
            label->SetCaption("");
            return;
        }
        std::string melding;
        if (OKdir(pad, melding, false, false)) {
            // Only an accepted folder is stored; the other paths leave bewaard empty. An empty
            // string thus means "no usable folder" to the other methods, and bbOkClick bases its
            // refusals on it.
            bewaard = MetSlashAchter(OmzettenNaarUNCPad(pad));
            label->SetLabelOpmaak(loInfo);
            label->SetCaption(DisplayPath(bewaard) + " ");
        } else {
            bewaard.clear();
            label->SetLabelOpmaak(loAttentie);
            label->SetCaption(melding);
        }
    } catch (const std::exception& e) {
        bewaard.clear();
        label->SetLabelOpmaak(loAlarm);
        label->SetCaption(e.what());
    }
}

void TfrmBapiOpslaggebieden::ZetPrive(QCheckBox* alleGebruikers, const std::string& map, THlvCustomLabel* label)
{
    // The note matters only when the area is meant for all users. Callers store the folder first,
    // so that the test looks at the new one.
    label->setVisible(alleGebruikers->isChecked() && IsPriveOpslaggebied(map));
}

void TfrmBapiOpslaggebieden::ZetPriveZVM()
{
    // The data area has its own version because a choice for the current user alone takes it out
    // of sharing, even if cbxZVM is still checked.
    LprivateDirZVM->setVisible(cbxZVM->isChecked() && !cbxZVMlocal->isChecked() && IsPriveOpslaggebied(dirZVM_));
}

void TfrmBapiOpslaggebieden::ZetDirZVM(const std::string& map)
{
    // Areas that were the old data area's own sub-folders follow the data area.
    if (!dirZVM_.empty()) {
        // These comparisons need the old dirZVM_ and must run before ToonOpslaggebied replaces it.
        // When the data area moves from "/a/" to "/b/", a receipts area "/a/EKA/" is cleared here
        // and becomes "/b/EKA/" below, while "/c/in/" stays as it is.
        if (IsZelfdeMap(dirVerzBest_, dirZVM_ + kStandaardVerzend))
            dirVerzBest_.clear();
        if (IsZelfdeMap(dirOntvBest_, dirZVM_ + kEka))
            dirOntvBest_.clear();
        if (IsZelfdeMap(dirVerzVers_, dirZVM_ + kVerzendverslagen))
            dirVerzVers_.clear();
    }
    ToonOpslaggebied(map, dirZVM_, LZVM);
    // If the new folder was refused, dirZVM_ is empty and no sub-folders are derived from it,
    // since "EKA/" on its own would be a relative path.
    if (!dirZVM_.empty()) {
        // Without a separate area the files to send always follow the data area, even if a folder
        // was already filled in. With one, only an empty folder is filled.
        if (!cbxUitDir->isChecked() || dirVerzBest_.empty())
            ZetDirVerzBest(dirZVM_ + kStandaardVerzend);
        if (dirOntvBest_.empty())
            ZetDirOntvBest(dirZVM_ + kEka);
        if (dirVerzVers_.empty())
            ZetDirVerzVers(dirZVM_ + kVerzendverslagen);
    }
    ZetPriveZVM();
}

void TfrmBapiOpslaggebieden::ZetDirProgs(const std::string& map)
{
    ToonOpslaggebied(map, dirProgs_, LDirProgs);
    ZetPrive(cbxProgs, dirProgs_, LPRivateDirprogs);
}

void TfrmBapiOpslaggebieden::ZetDirVerzBest(const std::string& map)
{
    ToonOpslaggebied(map, dirVerzBest_, LDirVerzBest);
    ZetPrive(cbxVerzBest, dirVerzBest_, LprivateDirVerzBest);
    // As long as the web area is not separate it mirrors this one. It receives the checked value,
    // so a folder refused here empties both. A change of data area can reach the web area through
    // this step too.
    if (!cbxWebDir->isChecked())
        ZetDirWebBest(dirVerzBest_);
}

void TfrmBapiOpslaggebieden::ZetDirWebBest(const std::string& map)
{
    ToonOpslaggebied(map, dirWebBest_, LDirWebBest);
    ZetPrive(cbxWebBest, dirWebBest_, LprivateDirWebBest);
}

void TfrmBapiOpslaggebieden::ZetDirOntvBest(const std::string& map)
{
    ToonOpslaggebied(map, dirOntvBest_, LDirOntvBest);
    ZetPrive(cbxOntvBest, dirOntvBest_, LprivateDirOntvBest);
}

void TfrmBapiOpslaggebieden::ZetDirVerzVers(const std::string& map)
{
    ToonOpslaggebied(map, dirVerzVers_, LDirVerzVers);
    ZetPrive(cbxVerzVers, dirVerzVers_, LprivateDirVerzVers);
}

void TfrmBapiOpslaggebieden::cbxUitDirClick()
{
    if (!getoond_)
        return;
    // Unchecking drops the separate folder and returns to the default below the data area:
    // "/d/zvm/" gives "/d/zvm/Verzenden/EDIfact/". Checking the box again starts from that folder
    // and does not bring back the earlier choice.
    if (!cbxUitDir->isChecked() && !dirZVM_.empty())
        ZetDirVerzBest(dirZVM_ + kStandaardVerzend);
    ZetSchermStatus();
}

void TfrmBapiOpslaggebieden::cbxWebDirClick()
{
    if (!getoond_)
        return;
    if (!cbxWebDir->isChecked())
        ZetDirWebBest(GetVerzendDir());
    ZetSchermStatus();
}

void TfrmBapiOpslaggebieden::cbxAlleGebruikersClick()
{
    if (!getoond_)
        return;
    // The handler is not told which box was clicked, so it works out the notes of all six areas
    // again.
    ZetPriveZVM();
    ZetPrive(cbxProgs, dirProgs_, LPRivateDirprogs);
    ZetPrive(cbxVerzBest, dirVerzBest_, LprivateDirVerzBest);
    ZetPrive(cbxWebBest, dirWebBest_, LprivateDirWebBest);
    ZetPrive(cbxOntvBest, dirOntvBest_, LprivateDirOntvBest);
    ZetPrive(cbxVerzVers, dirVerzVers_, LprivateDirVerzVers);
}

// Works out visibility and access from the boxes, the edition and the state of the central file.
// The general rules come first and the limits of a read-only central file last, because those only
// disable; in the reverse order the general rules would enable controls again.
void TfrmBapiOpslaggebieden::ZetSchermStatus()
{
    if (!getoond_)
        return;
    // Without a central file there is nothing to share or to ignore, so these choices disappear.
    // bbOkClick relies on this when it tests whether cbxZVMlocal is visible.
    for (QCheckBox* c : {cbxZVM, cbxZVMlocal, cbxOntvBest, cbxVerzBest, cbxWebBest, cbxProgs, cbxVerzVers})
        c->setVisible(netwerkIniBestaat_);

    auto rij = [](std::initializer_list<QWidget*> widgets, bool aan) {
        for (QWidget* w : widgets)
            w->setEnabled(aan);
    };
    cbxUitDir->setEnabled(true);
    rij({LKopVerzBest, LDirVerzBest, sbVerzBest, cbxVerzBest}, cbxUitDir->isChecked());
    cbxWebDir->setEnabled(true);
    rij({LkopWebBest, LDirWebBest, sbWebbest, cbxWebBest}, cbxWebDir->isChecked());
    rij({LKopProgs, LDirProgs, sbProgs, cbxProgs, sbZoekDirProg}, true);
    cbxOpstarten->setVisible(true);

    // The data area is locked in just one case: the module is not started from this program and
    // the files to send have their own area. Either the start option or the lack of a separate
    // area is enough to open it.
    const bool dataAan = cbxOpstarten->isChecked() || !cbxUitDir->isChecked();
    rij({LKopZVM, LZVM, sbZVM, sbZoekDirZVM, cbxZVM}, dataAan);
    // Must come after the row above, which may have just enabled cbxZVM. A folder for the current
    // user alone cannot also be set for everyone.
    if (cbxZVMlocal->isChecked())
        cbxZVM->setEnabled(false);
    sbZVM->setVisible(true);
    // The search looks for a Solo instance, so the button is hidden in the database edition.
    sbZoekDirZVM->setVisible(!DatabaseEditie());

    LToelichting->SetCaption("");
    LGeenRechten->setVisible(false);
    if (netwerkIniBestaat_ && !netwerkIniSchrijfbaar_) {
        LGeenRechten->setVisible(true);
        for (QCheckBox* c : {cbxZVM, cbxOntvBest, cbxVerzBest, cbxWebBest, cbxProgs, cbxVerzVers})
            c->setEnabled(false);
        const std::pair<TBapiSleutel, QPushButton*> knoppen[] = {{bsBapiDir, sbZVM},         {bsBapiDirProg, sbProgs},
                                                                {bsInDir, sbOntvBest},      {bsUitDir, sbVerzBest},
                                                                {bsDirVerzendverslag, sbVerzVers}, {bsWebDir, sbWebbest}};
        // Only areas whose value comes from the central file lose their change button. An area set
        // elsewhere can still be changed, because saving it does not need that file.
        for (const auto& [sleutel, knop] : knoppen) {
            if (WaardeUitNetwerkIni(sleutel))
                knop->setEnabled(false);
        }
        // A separate area that comes from the central file cannot be switched off either, since
        // bbOkClick would skip writing that change.
        if (WaardeUitNetwerkIni(bsUitDir) && ApartUitDir())
            cbxUitDir->setEnabled(false);
        if (WaardeUitNetwerkIni(bsWebDir) && ApartWebDir())
            cbxWebDir->setEnabled(false);
    }
}

bool TfrmBapiOpslaggebieden::ChangeDir(const std::string& kop, const std::string& huidig, std::string& resultaat,
                                       const std::string& standaard)
{
    // Starts at the current folder, so the caller holds a usable value on every failing path.
    // False covers a missing picker, a cancelled choice, an invalid folder and an exception.
    resultaat = huidig;
    try {
        std::string gekozen;
        if (!OpslaggebiedKiezer().VraagDir || !OpslaggebiedKiezer().VraagDir(kop, huidig, standaard, gekozen))
            return false;
        if (!IsGeldigeMap(gekozen, false)) {
            Waarschuw("Ongeldig opslaggebied:\r\n" + gekozen);
            return false;
        }
        // Brings the choice into the stored form: the closing "/" is first removed and then put
        // back, so it appears exactly once.
        resultaat = MetSlashAchter(UNCPadZonderSlash(gekozen));
        // From here on Cancel and the window's own close ask for confirmation.
        gewijzigd_ = true;
        return true;
    } catch (const std::exception& e) {
        MeldFout("Fout in ChangeDir:\r\n" + std::string(e.what()));
        return false;
    }
}

// The edition named by ZVM.INI in the program folder takes precedence: "db" gives true and "Solo"
// gives false, in exactly that spelling. With no folder, no file or another value,
// GebruikZvmDatabase decides. The file is read anew on each call, so the answer changes along with
// dirProgs_.
bool TfrmBapiOpslaggebieden::DatabaseEditie() const
{
    if (!dirProgs_.empty()) {
        std::error_code ec;
        const std::string ini = dirProgs_ + "ZVM.INI";
        if (fs::is_regular_file(TekstNaarPad(ini), ec)) {
            const std::string modus = TIniFile(ini).ReadString("ZVM", "ZvmMode", "");
            if (modus == "db" || modus == "Solo")
                return modus == "db";
        }
    }
    return GebruikZvmDatabase();
}

void TfrmBapiOpslaggebieden::sbZVMClick()
{
    // In the database edition the data area belongs to an instance, so the user picks an instance
    // and not a free folder.
    if (DatabaseEditie()) {
        KiesZvmInstantie();
        return;
    }
    std::string resultaat;
    if (ChangeDir("Opslaggebied Zendmodule", dirZVM_, resultaat, GetBapiDir()))
        ZetDirZVM(resultaat);
}

void TfrmBapiOpslaggebieden::sbProgsClick()
{
    std::string resultaat;
    if (!ChangeDir("Opslaggebied programmabestanden ZVM", dirProgs_, resultaat, GetBapiDirProg()))
        return;
    // The program of the edition that the folder's own ZVM.INI names, else of the edition read at start.
    const std::string vorige = dirProgs_;
    // DatabaseEditie looks at dirProgs_, so the new folder is put there briefly to learn its
    // edition. If "/p/ZVM.INI" says "db", the file to find is "/p/ZvmDb.exe". The old value
    // returns before the check, so that a refusal still has the previous folder to show.
    dirProgs_ = resultaat;
    const std::string programma = resultaat + (DatabaseEditie() ? "ZvmDb.exe" : "ZvmSolo.exe");
    dirProgs_ = vorige;
    std::error_code ec;
    // A folder without the program file is still accepted when it belongs to the built-in module.
    if (!fs::is_regular_file(TekstNaarPad(programma), ec) && !IsIngebouwdeZendmodule(resultaat)) {
        MessageDialog("Bestand niet gevonden:\r\n" + programma, mtError, mbOKAlleen, 0);
        ZetDirProgs(dirProgs_);
        return;
    }
    ZetDirProgs(resultaat);
    // The new folder may name another edition, and the visibility of the data area's search button
    // depends on that.
    ZetSchermStatus();
}

// Common path for the areas that refuse the root of a disk. bewaard refers to the dialog's own
// folder string and zet is that area's ZetDir method, so labels, notes and dependent areas are
// updated as in any other change. The data and program areas have their own handlers and do not
// pass through here.
void TfrmBapiOpslaggebieden::KiesGewoonGebied(const std::string& kop, std::string& bewaard,
                                              const std::string& standaard,
                                              const std::function<void(const std::string&)>& zet)
{
    std::string resultaat;
    if (!ChangeDir(kop, bewaard, resultaat, standaard))
        return;
    if (IsRootVanSchijf(resultaat)) {
        Waarschuw("U kunt niet de root kiezen als opslaggebied");
        // Sets the unchanged folder again, which restores the label and the note for the area.
        zet(bewaard);
        return;
    }
    zet(resultaat);
}

void TfrmBapiOpslaggebieden::sbVerzBestClick()
{
    KiesGewoonGebied("Opslaggebied met ZVM te verzenden bestanden", dirVerzBest_, GetVerzendDir(),
                     [this](const std::string& m) { ZetDirVerzBest(m); });
}

void TfrmBapiOpslaggebieden::sbVerzVersClick()
{
    KiesGewoonGebied("Opslaggebied verzendverslagen tbv ZVM", dirVerzVers_, GetVerzendDir(),
                     [this](const std::string& m) { ZetDirVerzVers(m); });
}

// The button is enabled only while cbxWebDir is checked. In that state ZetDirVerzBest leaves the
// web area alone, so a later change there does not overwrite this choice.
void TfrmBapiOpslaggebieden::sbWebbestClick()
{
    KiesGewoonGebied("Opslaggebied verzenden bestanden via Webservice", dirWebBest_, GetWebDir(),
                     [this](const std::string& m) { ZetDirWebBest(m); });
}

void TfrmBapiOpslaggebieden::sbOntvBestClick()
{
    KiesGewoonGebied("Opslaggebied met ZVM ontvangen bestanden", dirOntvBest_, GetInDir(),
                     [this](const std::string& m) { ZetDirOntvBest(m); });
}

void TfrmBapiOpslaggebieden::sbZoekDirProgClick()
{
    std::string gevonden;
    // A missing search function, a cancelled search and an empty result all leave the current
    // folder and gewijzigd_ untouched.
    if (OpslaggebiedKiezer().ZoekOpslaggebied &&
        OpslaggebiedKiezer().ZoekOpslaggebied("Zoeken programmabestanden Zendmodule", ZvmProgrammaNaam(),
                                              "Zendmodule", gevonden) &&
        !gevonden.empty()) {
        gewijzigd_ = true;
        ZetDirProgs(gevonden);
    }
}

void TfrmBapiOpslaggebieden::sbZoekDirZVMClick()
{
    std::string gevonden;
    if (OpslaggebiedKiezer().ZoekOpslaggebied &&
        OpslaggebiedKiezer().ZoekOpslaggebied("Zoeken instantie Zendmodule (Solo)", "Params.bpi", "Zendmodule",
                                              gevonden) &&
        !gevonden.empty()) {
        gewijzigd_ = true;
        // The data area lies one level above the folder that was found: "/d/zvm/sys/" gives
        // "/d/zvm". The closing "/" is removed first, because parent_path would otherwise strip
        // only that and stay in the same folder.
        ZetDirZVM(TekstNaarPad(UNCPadZonderSlash(gevonden)).parent_path().string());
    }
}

void TfrmBapiOpslaggebieden::KiesZvmInstantie()
{
    try {
        TdlgComboKeuze keuze(this);
        keuze.setWindowTitle(QStringLiteral("Wijzigen instantie ZVM (database versie)"));
        keuze.SetTitel("Opslaggebied instantie:");
        keuze.SetToelichting("Om het opslaggebied van een instantie te wijzigen,\r\nopen Zendmodule,\r\nga naar "
                             "Instantie -> aanpassen huidige instantie...,\r\nen wijzig het Opslaggebied gegevens. ");
        // The empty entry with ID 0 stands for no choice. OK on that entry changes nothing, as the
        // test after ShowModal shows.
        keuze.IDlijst().AddID("", 0);
        THlvAdoQuery q(" SELECT ID,Opslaggebied\r\n FROM HlvZVM" + SqlWhere(SqlEqInt("Flag", 1)) + " ORDER BY ID", 4);
        for (; !q.Eof(); q.Next())
            keuze.IDlijst().AddID(DisplayPath(GetTekst255(q, "Opslaggebied")), GetIntVeld(q, "ID"));
        keuze.SetGekozenID(GetZvmIDBijOpslaggebied(dirZVM_));
        if (keuze.ShowModal() == mrOk && keuze.GetGekozenID() != 0) {
            // The folder is taken from the record and not from the list, whose text is a path made
            // for display. gewijzigd_ is set afterwards, so an exception from the record check
            // leaves the dialog unmarked.
            const THlvZVMRec rec = ControleerZvmRecord(keuze.GetGekozenID());
            gewijzigd_ = true;
            ZetDirZVM(rec.Opslaggebied);
        }
    } catch (const std::exception& e) {
        MeldFout("Fout in KiesZvmInstantie: \r\n" + std::string(e.what()));
    }
}

void TfrmBapiOpslaggebieden::bbOkClick()
{
    try {
        // The first rule that applies gives the message, and nothing has been written at that
        // point. The program folder is needed only if the module may be started from here, the
        // receipts folder only outside the database edition, and the two sending folders only when
        // their own box is checked.
        std::string weigering;
        if (dirProgs_.empty() && cbxOpstarten->isChecked())
            weigering = "Opslaggebied programmabestanden ZVM niet opgegeven";
        else if (dirZVM_.empty())
            weigering = "Opslaggebied gegevens Zendmodule niet opgegeven";
        else if (!DatabaseEditie() && dirOntvBest_.empty())
            weigering = "Opslaggebied ontvangen bestanden niet opgegeven";
        else if ((dirVerzBest_.empty() && cbxUitDir->isChecked()) || (dirWebBest_.empty() && cbxWebDir->isChecked()))
            weigering = "Opslaggebied te verzenden bestanden niet opgegeven";
        if (!weigering.empty()) {
            Waarschuw(weigering);
            return;
        }

        // An area that came from the central file is left alone when that file cannot be written.
        auto mag = [this](TBapiSleutel s) { return !WaardeUitNetwerkIni(s) || netwerkIniSchrijfbaar_; };
        if (mag(bsBapiDir)) {
            // A hidden box does not count: without a central file cbxZVMlocal may still be
            // checked, but the folder then takes the ordinary route below.
            if (cbxZVMlocal->isVisible() && cbxZVMlocal->isChecked())
                ZetBapiDirLokaal(dirZVM_);
            else
                ZetBapiDirVoorIedereen(dirZVM_, cbxZVM->isChecked());
        }
        if (mag(bsBapiDirProg))
            ZetBapiDirProg(dirProgs_, cbxProgs->isChecked());
        // When the area is not separate an empty folder is stored, not the derived one on the
        // screen.
        if (mag(bsUitDir))
            ZetUitDir(cbxUitDir->isChecked() ? dirVerzBest_ : std::string(), cbxVerzBest->isChecked());
        if (mag(bsWebDir))
            ZetWebDir(cbxWebDir->isChecked() ? dirWebBest_ : std::string(), cbxWebBest->isChecked());
        if (mag(bsInDir))
            ZetInDir(dirOntvBest_, cbxOntvBest->isChecked());
        if (mag(bsDirVerzendverslag))
            ZetDirVerzendverslag(dirVerzVers_, cbxVerzVers->isChecked());

        // Looks at the setting itself and not at dirZVM_, because the write above may have been
        // skipped for a read-only central file.
        if (GetBapiDir().empty())
            throw std::runtime_error("Opslaggebied ZVM niet aangegeven.");
        // Creates the sending folder and the status folder with any missing parents. An existing
        // folder is fine, and a failure is ignored here because of the error_code.
        for (const std::string& map : {GetVerzendDir(), GetBapiDir() + "Status/"}) {
            std::error_code ec;
            fs::create_directories(TekstNaarPad(map), ec);
        }
        // Both the function and the settings it returns can be absent. The start option is then
        // not saved, but the areas are.
        if (ZvmHoofdvenster().Instellingen) {
            if (THalvorinINI* ini = ZvmHoofdvenster().Instellingen())
                ini->WriteBool(ini->pc_Sectie, "StartZVM", cbxOpstarten->isChecked());
        }
        std::string reden;
        // Reads the new values back for the rest of the program. If this fails the dialog stays
        // open with a message, while the settings written above remain written.
        if (!HaalZVMdirsUitINI(reden))
            throw std::runtime_error(reden);
        // Must be set before close(), which leads to closeEvent. That method would otherwise treat
        // the close as a Cancel and replace mrOk with mrCancel.
        sluitenToegestaan_ = true;
        ZetModalResult(mrOk);
        close();
    } catch (const std::exception& e) {
        MeldFout(e.what());
    }
}

void TfrmBapiOpslaggebieden::bbCancelClick()
{
    if (gewijzigd_ && MessageDialog("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?",
                                    mtConfirmation, mbJaNee, 0) == mrNo)
        return;
    // The question has been answered by now, and the flag keeps closeEvent from asking it a second
    // time.
    sluitenToegestaan_ = true;
    ZetModalResult(mrCancel);
    close();
}

void TfrmBapiOpslaggebieden::closeEvent(QCloseEvent* gebeurtenis)
{
    // The window's own close is a Cancel.
    if (!sluitenToegestaan_) {
        if (gewijzigd_ && MessageDialog("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?",
                                        mtConfirmation, mbJaNee, 0) == mrNo) {
            // Ignoring the event keeps the window open with the choices intact.
            gebeurtenis->ignore();
            return;
        }
        sluitenToegestaan_ = true;
        ZetModalResult(mrCancel);
    }
    THlvDlgForm::closeEvent(gebeurtenis);
}

void TfrmBapiOpslaggebieden::bbHelpClick()
{
    // The help text is switched only for this call, and the dialog's earlier help context is put
    // back afterwards.
    const std::string vorige = HelpContextString;
    HelpContextString = "OpslaggebiedenZVM";
    ToonHelp();
    HelpContextString = vorige;
}

// opstarten goes in as the initial state of the start box and comes back changed only after OK. On
// Cancel the caller's value stays as it was.
bool ToonOpslaggebiedenZendmodule(QWidget* eigenaar, bool& opstarten)
{
    TfrmBapiOpslaggebieden dialoog(eigenaar);
    dialoog.SetOpstarten(opstarten);
    const bool ok = dialoog.ShowModal() == mrOk;
    if (ok)
        opstarten = dialoog.GetOpstarten();
    return ok;
}

void InstalleerZendmodule()
{
    InstalleerZendmoduleKern();
    // The waits of the filing code (the module's start, the status lists' locks) let the main window go on with
    // its own start and repaint; the user's input waits in the window system's queue until the wait is over, and
    // the work of other windows waits as under any action.
    InstalleerWachtFunctie([](int milliseconden, bool verwerkBerichten) {
        if (verwerkBerichten)
            LaatSchermBij({HoofdForm ? static_cast<const QObject*>(HoofdForm->Venster()) : nullptr},
                          QEventLoop::ExcludeUserInputEvents);
        // The sleep takes an unsigned number, so a negative wait would turn into a very long one.
        // Zero or less means no sleep, only the handling of messages if that was asked for.
        if (milliseconden > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconden));
    });
    // HoofdForm is looked up at each call and not at installation, so this may be installed before
    // the main form exists. Until then the result is null, which bbOkClick allows for.
    ZvmHoofdvenster().Instellingen = []() -> THalvorinINI* { return HoofdForm ? HoofdForm->LokaleIni() : nullptr; };
    ZvmHoofdvenster().LogOpstart = [](const std::string& regel) {
        // Without a main form, or with a window of another type, the line is dropped.
        if (auto* hoofd = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr)
            hoofd->LogOpstartStap(regel);
    };
    // A picker that was set earlier is kept; the same holds for the search below.
    if (!OpslaggebiedKiezer().VraagDir) {
        // The proposed default folder is not used by this picker, which opens at the current
        // folder. Cancelling gives an empty path and returns false without touching gekozen.
        OpslaggebiedKiezer().VraagDir = [](const std::string& kop, const std::string& huidig, const std::string&,
                                           std::string& gekozen) {
            const QString map = QFileDialog::getExistingDirectory(QApplication::activeWindow(), NaarQString(kop),
                                                                  NaarQString(huidig));
            if (map.isEmpty())
                return false;
            gekozen = VanQString(map);
            return true;
        };
    }
    if (!OpslaggebiedKiezer().ZoekOpslaggebied) {
        // "Zoeken opslaggebied" for the one marker file, over the window that asked.
        OpslaggebiedKiezer().ZoekOpslaggebied = [](const std::string&, const std::string& markeerBestand,
                                                   const std::string& product, std::string& gevonden) {
            return ZoekOpslaggebied({}, markeerBestand, product, gevonden, QApplication::activeWindow());
        };
    }
    // The owner is also looked up when the dialog opens. Without a main form the dialog is shown
    // with no owner.
    Zendmodule().OpslaggebiedenDialoog = [](bool& opstarten) {
        return ToonOpslaggebiedenZendmodule(HoofdForm ? HoofdForm->Venster() : nullptr, opstarten);
    };
}

} // namespace halvorin

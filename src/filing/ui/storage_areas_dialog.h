#pragma once

// TfrmBapiOpslaggebieden, "Opslaggebieden Zendmodule": the user sets the filing module's six storage areas,
// for each whether it holds for all users (kept in the central settings file) or only here, and whether
// this program may start the module. The main frame opens it modally; OK stores the areas and reads them
// back.
//
// The folder dialog and the storage-area search of the main window are reached through
// OpslaggebiedKiezers, which the main-window code fills; tests fill it with scripted choices.
//
// InstalleerZendmodule is the one call the program makes at start-up: it fills the main frame's entries
// for the filing module (filing/filing_module_frame.h), this dialog among them, and gives the storage
// areas the main window's settings and start-up log.

#include "forms/dialog_forms.h"

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QPushButton;

namespace halvorin {

class THlvBitBtn;
class THlvCustomLabel;

struct OpslaggebiedKiezers {
    // The folder dialog: caption, current folder, default folder; true with the chosen folder.
    std::function<bool(const std::string& kop, const std::string& huidig, const std::string& standaard,
                       std::string& gekozen)>
        VraagDir;
    // The search "Zoeken opslaggebied" for a folder holding the marker file: caption, marker file, product
    // text; true with the folder found.
    std::function<bool(const std::string& kop, const std::string& markeerBestand, const std::string& product,
                       std::string& gevonden)>
        ZoekOpslaggebied;
};
OpslaggebiedKiezers& OpslaggebiedKiezer();

// Every entry by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(OpslaggebiedKiezers& k, F&& f)
{
    f("VraagDir", k.VraagDir);
    f("ZoekOpslaggebied", k.ZoekOpslaggebied);
}


class TfrmBapiOpslaggebieden : public THlvDlgForm {
public:
    explicit TfrmBapiOpslaggebieden(QWidget* eigenaar = nullptr);

    void SetOpstarten(bool aan);
    bool GetOpstarten() const;

    void FormShow();
    void bbOkClick();
    void bbCancelClick();
    void bbHelpClick();
    void sbZVMClick();
    void sbProgsClick();
    void sbVerzBestClick();
    void sbVerzVersClick();
    void sbWebbestClick();
    void sbOntvBestClick();
    void sbZoekDirProgClick();
    void sbZoekDirZVMClick();
    void cbxUitDirClick();
    void cbxWebDirClick();
    void cbxAlleGebruikersClick();

    void ZetSchermStatus();
    void ZetDirZVM(const std::string& map);
    void ZetDirProgs(const std::string& map);
    void ZetDirVerzBest(const std::string& map);
    void ZetDirWebBest(const std::string& map);
    void ZetDirOntvBest(const std::string& map);
    void ZetDirVerzVers(const std::string& map);
    void KiesZvmInstantie();

    // The kept folders (each with a trailing "/", or empty).
    const std::string& DirZVM() const { return dirZVM_; }
    const std::string& DirProgs() const { return dirProgs_; }
    const std::string& DirVerzBest() const { return dirVerzBest_; }
    const std::string& DirWebBest() const { return dirWebBest_; }
    const std::string& DirOntvBest() const { return dirOntvBest_; }
    const std::string& DirVerzVers() const { return dirVerzVers_; }
    bool Gewijzigd() const { return gewijzigd_; }

    THlvCustomLabel *LKopZVM, *LZVM, *LprivateDirZVM;
    THlvCustomLabel *LKopVerzBest, *LDirVerzBest, *LprivateDirVerzBest;
    THlvCustomLabel *LkopOntvBest, *LDirOntvBest, *LprivateDirOntvBest;
    THlvCustomLabel *LKopProgs, *LDirProgs, *LPRivateDirprogs;
    THlvCustomLabel *LkopWebBest, *LDirWebBest, *LprivateDirWebBest;
    THlvCustomLabel *LkopVerzVers, *LDirVerzVers, *LprivateDirVerzVers;
    QPushButton *sbZVM, *sbVerzBest, *sbOntvBest, *sbProgs, *sbWebbest, *sbVerzVers;
    QCheckBox *cbxZVM, *cbxVerzBest, *cbxOntvBest, *cbxProgs, *cbxWebBest, *cbxVerzVers;
    QCheckBox *cbxUitDir, *cbxWebDir, *cbxOpstarten, *cbxZVMlocal;
    QPushButton *sbZoekDirProg, *sbZoekDirZVM;
    THlvCustomLabel *LToelichting, *LGeenRechten;
    THlvBitBtn *bbOk, *bbCancel, *bbHelp;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void Bouw();
    // The edition of the module in the chosen program folder (its ZVM.INI), else the edition read at start:
    // a first set-up of a file-edition module must be possible from this dialog.
    bool DatabaseEditie() const;
    // Shows a folder in its label and keeps it in the given field (see the .cpp).
    void ToonOpslaggebied(const std::string& map, std::string& bewaard, THlvCustomLabel* label);
    void ZetPrive(QCheckBox* alleGebruikers, const std::string& map, THlvCustomLabel* label);
    void ZetPriveZVM();
    // The folder dialog; true when a valid existing folder was chosen into resultaat.
    bool ChangeDir(const std::string& kop, const std::string& huidig, std::string& resultaat,
                   const std::string& standaard);
    // A change button of a plain area: the choice, refused for the root of a drive.
    void KiesGewoonGebied(const std::string& kop, std::string& bewaard, const std::string& standaard,
                          const std::function<void(const std::string&)>& zet);

    std::string dirZVM_, dirProgs_, dirVerzBest_, dirWebBest_, dirOntvBest_, dirVerzVers_;
    bool getoond_ = false;
    bool gewijzigd_ = false;
    bool netwerkIniBestaat_ = false;
    bool netwerkIniSchrijfbaar_ = false;
    bool gestart_ = false;
    bool sluitenToegestaan_ = false;
};

// Runs the dialog modally with the start choice; true after OK, with the choice as the user left it.
bool ToonOpslaggebiedenZendmodule(QWidget* eigenaar, bool& opstarten);

// Whether the folder is the root of its file system ("/" or a mount point).
bool IsRootVanSchijf(const std::string& map);

// The program's one call at start-up (see above).
void InstalleerZendmodule();

} // namespace halvorin

#pragma once

// THlvHoofdFrame: the frame that fills the return program's main window. It carries the visible skeleton
// (header, page-tree panel, page panel, button bar, info bar), the action list with every common menu and
// tool-bar command and the main form's own commands (their captions and shortcuts; the main form binds
// their handlers), the recent-file actions, the assessment-alert timer and the start of the filing module.
// Almost every action forwards to an operation of the main window or to a dialog that another part installs
// (main_frame_links.h).
//
// PlaatsHoofdFrame places a frame in a main window with one call: the menu bar and the tool bar over the
// actions, the frame below them, and the frame's hooks in the main window.

#include "forms/theme_applier.h"
#include "shell/alert_timer_ticks.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;

namespace halvorin {

class THlvColorMap;
class THlvHeader;
class THlvHoofdForm;
class THlvPanel;
class TInfoBar;

class THlvHoofdFrame : public QWidget, public TThemaControl {
    Q_OBJECT
public:
    // With a main window as owner the frame installs its hooks there.
    explicit THlvHoofdFrame(QWidget* ouder = nullptr);
    ~THlvHoofdFrame() override;
    // The scheme and size for the header and the page tree; the page forms take them from the main window.
    void PasThemaToe(const TThema& thema) override;

    // ---- The action list. Every action carries its name as object name ("axNieuw", "kqAlgemeen").
    QAction* Actie(const std::string& naam) const;
    const std::vector<QAction*>& Acties() const { return acties_; }
    // Replaces the handler of an action (the main form binds its own actions and replaces some of the
    // frame's). An action without a handler is never enabled: it is disabled at once and stays so until it
    // gets one (then it is enabled again). An action that only carries a menu, or that its design leaves
    // doing nothing, gets ZetLegeHandler: it keeps its enabled state and does nothing on purpose.
    void ZetHandler(const std::string& naam, std::function<void()> handler);
    void ZetLegeHandler(const std::string& naam);
    std::function<void()> Handler(const std::string& naam) const;
    bool HeeftHandler(const std::string& naam) const;
    // Runs the handler of an action. An action without one is reported (OngebondenActies) and, in a build
    // for the developers, stops the program at an assertion: it must never have been enabled.
    void Voer(const std::string& naam);
    // The enabled states that the main form computes (ZetActies), by action or button name.
    void ZetActieStaten(const std::map<std::string, bool>& staten);
    // Further state rules of actions the main form binds, run at the end of every UpdateActies.
    std::vector<std::function<void()>> NaUpdateActies;
    // Builds the menu bar and the tool bar of the main form over the actions.
    void VulMenuBalk(QMenuBar* balk);
    void VulToolBar(QToolBar* balk);

    // ---- The panels.
    QWidget* pBovenaan = nullptr;
    THlvHeader* HlvHeader1 = nullptr;
    QWidget* pRandjeOnderToolBar = nullptr;
    QWidget* pBasisPanel = nullptr;
    QSplitter* cxSplitter1 = nullptr;
    QWidget* pTreeList = nullptr;
    QWidget* pFormulier = nullptr;
    QWidget* pWitRandjeBoven = nullptr;
    QWidget* pWitRandjeBeneden = nullptr;
    QWidget* pWitRandjeLinks = nullptr;
    QToolButton* sbWarningLocaal = nullptr;
    QToolButton* sbNotitie = nullptr;
    THlvPanel* pKnoppenbalk = nullptr;
    QToolButton* sbVorige = nullptr;
    QToolButton* sbVolgende = nullptr;
    QLabel* LInfoTekst = nullptr;
    QToolButton* sbNieuweEKAs = nullptr;
    QToolButton* sbEKAtermijn = nullptr;
    TInfoBar* InfoBar = nullptr;
    THlvColorMap& HlvColorMap1() const { return *colorMap_; }
    QTimer* EkaTimer = nullptr;

    // ---- Operations the main window calls through its hooks.
    void ZetKleuren();
    void VulReopenLijst(const std::vector<std::string>& lijst);
    void ZetResizeStatus(bool bezig);
    void UpdateActies();
    void NaOpstarten();
    void ZetAlleenLezen(bool alleenLezen);
    void ZetPaginaWaarschuwing(int imageIndex, const std::string& hint);
    void StartZvm();
    void InitZvm();

    // ---- The filing module.
    bool ZvmActief() const { return zvmActief_; }
    bool ActiveerZvm();
    void SluitZvm();

    // ---- The alert timer: one tick (the timer's handler).
    void EkaTimerTimer();
    const TEkaTikker& Tikker() const { return tikker_; }

    // Completes the caption of the office-details dialog (set by the main form).
    std::function<std::string(const std::string&)> KantoorCaption;
    // The tree-focus callback of the main window (axAktiveerTree).
    std::function<void()> BoomFocus;
    // Makes the info text of the button bar (set by the main form); read in every page update cycle.
    std::function<std::string()> InfoTekst;

protected:
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void focusInEvent(QFocusEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    // Places the page's note and warning buttons at the top right of the page they stand on.
    void PlaatsPaginaKnoppen();

private:
    void MaakPanelen();
    void MaakActies();
    void ZetStandaardHandlers();
    void KoppelHoofdvenster();
    void Geladen();
    void ZetSiteActies();
    void BewaakHandler(QAction* actie);
    THlvHoofdForm* Hoofd() const { return hoofd_; }

    // Handlers of the frame's own.
    void WaarschuwingenExecute();
    void KantoorgegevensExecute();
    void ReopenExecute(QAction* actie);
    void AlmanakExecute();
    void LeesMijExecute();
    void EKAalertExecute();
    void EkaAlertInstExecute();
    void OpslagZVMExecute();
    void StartZVMExecute();
    void LokaleHelpMapExecute();
    void WebsiteExecute();

    THlvHoofdForm* hoofd_ = nullptr;
    std::vector<QAction*> acties_;
    std::map<std::string, QAction*> actieOpNaam_;
    std::map<std::string, std::function<void()>> handlers_;
    // Actions disabled because they had no handler (enabled again when they get one).
    std::set<std::string> uitZonderHandler_;
    std::unique_ptr<THlvColorMap> colorMap_;
    TEkaTikker tikker_;
    bool zvmActief_ = false;
    bool resizeBezig_ = false;
    bool weg_ = false;
    std::string waarschuwingHint_;
};

// Places a new frame in the main window: the menu bar and the tool bar over the frame's actions, the frame
// below them, the main window's panels and hooks taken from it. Call it from the main window's MaakIndeling.
THlvHoofdFrame* PlaatsHoofdFrame(THlvHoofdForm& hoofd);
// Installs the placing in the main form's frame slot (HoofdFramePlaatser): the frame is placed while the main
// form is created and takes what the main form asks of it (FrameInstellingen).
void InstalleerHoofdFrame();

// The names of actions that were run without a handler, in order (a fault: such an action is never enabled).
std::vector<std::string>& OngebondenActies();

// Whether this is a build for the developers (a debug build): only there the main form has the actions that
// send without the checks and fill test values.
bool OntwikkelBouw();

// Version texts compared part by part as numbers ("12.10" is newer than "12.7").
bool VersieOuderDan(const std::string& versie, const std::string& grens);

} // namespace halvorin

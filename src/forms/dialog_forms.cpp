#include "forms/dialog_forms.h"

#include "forms/form_control_utilities.h"
#include "forms/form_messages.h"
#include "forms/form_scaling.h"
#include "forms/hlv_grid.h"
#include "forms/house_controls.h"
#include "forms/inplace_edit.h"
#include "forms/main_window_services.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QRect>
#include <QScopedValueRollback>
#include <QSize>

#include <algorithm>

namespace halvorin {

// Set on a shown dialog once the window manager's frame around it was known when it was placed.
constexpr const char* kRandGezien = "hlvRandGezien";

namespace {

struct WachtCursor {
    WachtCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WachtCursor() { QApplication::restoreOverrideCursor(); }
};

QWidget* HoofdVensterOfNul()
{
    return HoofdForm ? static_cast<QWidget*>(HoofdForm->Venster()) : nullptr;
}

bool HoortBij(const QWidget* venster, const QWidget* dialoog)
{
    for (; venster; venster = venster->parentWidget())
        if (venster == dialoog)
            return true;
    return false;
}

// Whether the dialog loses the activation to a window of its own: one with the dialog in its parent chain (a
// dialog, message box, file or printer chooser opened from it), or a modal window opened over it while it runs
// modally. Such a window is on the modal stack before the platform moves the activation; under X11 the dialog
// often loses the activation first to no window at all, so the active window alone does not tell.
bool NaarEigenVenster(const QWidget* dialoog)
{
    if (QWidget* actief = QApplication::activeWindow(); actief && actief != dialoog && HoortBij(actief, dialoog))
        return true;
    QWidget* modaal = QApplication::activeModalWidget();
    if (!modaal || modaal == dialoog)
        return false;
    return HoortBij(modaal, dialoog) || (dialoog->isModal() && dialoog->isVisible());
}

} // namespace

THlvDlgForm::THlvDlgForm(QWidget* eigenaar) : THlvBasisForm(eigenaar, false, Qt::Dialog)
{
}

THlvDlgForm::~THlvDlgForm() = default;

void THlvDlgForm::NaOntwerp()
{
    if (HoofdForm) {
        SchaalDialoog(this, HoofdForm->FontGrootte());
        HoofdForm->ZetKleurEnFont(this);
    }
    VervangJaarCodesInControls(this);
}

bool THlvDlgForm::VerlaatVeldOk()
{
    THuisControl* huis = AlsHuisControl(ControlVanFocus(ActiefControl()));
    if (huis && huis->Rol() == THuisRol::KolomGrid) {
        huis->VerlaatControl();
        return VeldVerlatenOk;
    }
    return true;
}

void THlvDlgForm::MarkeerGestart(THlvForm* ouder, void* parameter, bool modaal)
{
    correctGestart_ = true;
    eersteActivering_ = true;
    modaal_ = modaal;
    ouder_ = ouder;
    ZetParameter(parameter);
}

bool THlvDlgForm::StartKanBeginnen()
{
    if (!VerlaatVeldOk())
        return false;
    if (kind_) {
        DebugMelding("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
        return false;
    }
    return true;
}

bool THlvDlgForm::ActiveerMet(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak,
                              void* parameter, bool modaal)
{
    return StartKanBeginnen() && MaakEnToon(dialoog, maak, HoofdVensterOfNul(), this, parameter, modaal);
}

bool THlvDlgForm::MaakEnToon(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak,
                             QWidget* eigenaar, THlvForm* ouder, void* parameter, bool modaal)
{
    if (!dialoog) {
        WachtCursor cursor;
        dialoog = maak(eigenaar);
        if (!dialoog)
            return false;
        dialoog->VoltooiAanmaken();
    }
    dialoog->MarkeerGestart(ouder, parameter, modaal);
    if (modaal) {
        dialoog->ShowModal();
    } else {
        dialoog->show();
        dialoog->raise();
        dialoog->activateWindow();
    }
    return true;
}

int THlvDlgForm::ModaalMet(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak,
                           void* parameter)
{
    if (!StartKanBeginnen())
        return mrNone;
    {
        WachtCursor cursor;
        dialoog = maak(this);
        dialoog->VoltooiAanmaken();
    }
    std::unique_ptr<THlvDlgForm> eigen(dialoog);
    struct Wis {
        THlvDlgForm*& d;
        ~Wis() { d = nullptr; }
    } wis{dialoog};
    dialoog->MarkeerGestart(this, parameter, true);
    const int resultaat = dialoog->ShowModal();
    LaatSchermBij();
    return resultaat;
}

int THlvDlgForm::ShowModal()
{
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop lus;
    lus_ = &lus;
    if (isVisible())
        lus.exec();
    lus_ = nullptr;
    // The dialog is hidden while it is still modal: only then does the platform free the windows it blocked (a
    // dialog whose modality ended while it was shown left them taking no mouse click).
    if (isVisible())
        hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void THlvDlgForm::ZetModalResult(int resultaat)
{
    modalResult_ = resultaat;
    if (resultaat != mrNone && lus_)
        close();
}

void THlvDlgForm::hideEvent(QHideEvent* gebeurtenis)
{
    THlvBasisForm::hideEvent(gebeurtenis);
    if (lus_ && !gebeurtenis->spontaneous())
        lus_->quit();
}

void THlvDlgForm::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvBasisForm::closeEvent(gebeurtenis);
    if (!gebeurtenis->isAccepted())
        modalResult_ = mrNone;
    else if (lus_ && modalResult_ == mrNone)
        modalResult_ = mrCancel;
}

bool THlvDlgForm::CloseQuery()
{
    const bool mag = THlvBasisForm::CloseQuery() && VerlaatVeldOk();
    if (mag && HoofdForm && ouder_ && ouder_.data() == HoofdForm->Venster())
        QCoreApplication::postEvent(HoofdForm->Venster(), new TVensterBericht(WM_DIALOOGKETEN, 0, 0));
    return mag;
}

void THlvDlgForm::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous() && HoofdForm)
        VangUitzondering([this] { HoofdForm->VoorModaleDialoog(modaal_); });
    THlvBasisForm::showEvent(gebeurtenis);
    // Placed once its size is final: at its first show in the middle of the screen that holds its owner, unless
    // it was put somewhere on purpose; at every show wholly inside that screen.
    if (!gebeurtenis->spontaneous() && isWindow()) {
        const char* geplaatst = "hlvGeplaatst";
        PlaatsOpScherm(*this, !property(geplaatst).toBool() && !testAttribute(Qt::WA_Moved));
        setProperty(geplaatst, true);
        setProperty(kRandGezien, VensterRandBekend(*this));
    }
}

void THlvDlgForm::UpdateVerzoek()
{
    if (isActiveWindow() || verlaatBijDeactivering_)
        UpdateNaarStatus();
    else if (kind_)
        kind_->UpdateVerzoek();
}

void THlvDlgForm::EscapeToets()
{
    if (VerlaatVeldOk())
        close();
}

void THlvDlgForm::Activering()
{
    Activeer(true);
}

void THlvDlgForm::Activeer(bool vanPlatform)
{
    if (!correctGestart_)
        DebugMelding("Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog");
    if (kind_ && !kind_->GeefVrij())
        return;
    kind_ = nullptr;

    // Register the chain from this dialog down to the main window.
    THlvDlgForm* onder = this;
    for (THlvForm* ouder = ouder_.data(); ouder;) {
        if (auto* dialoog = qobject_cast<THlvDlgForm*>(ouder)) {
            dialoog->kind_ = onder;
            onder = dialoog;
            ouder = dialoog->ouder_.data();
            continue;
        }
        if (HoofdForm && ouder == HoofdForm->Venster())
            HoofdForm->ZetActieveDialoog(onder);
        else
            DebugMelding("Onbekend dialoogType");
        break;
    }

    // The activation re-registers the bindings and runs the cycle, which shows the variables. Only the dialog's
    // first activation after it was shown puts the cursor in the first control: a dialog the user comes back to
    // (the main window restored, another window or a dialog started from it closed) keeps the cursor in the
    // control he left it in, so that the next key lands where he looks. Not at all when a field of this dialog
    // has just been refused: the dialog comes back active after the refusal's message, with its bindings as they
    // were, and the field keeps both the cursor and the text the user is to correct.
    // A field that a check of the dialog itself refused (at OK) is kept the same way.
    const auto naActivering = [this] {
        QWidget* focus = focusWidget();
        const auto houdt = [this, focus](QWidget* geweigerd) {
            return geweigerd && isAncestorOf(geweigerd) && focus
                   && (focus == geweigerd || geweigerd->isAncestorOf(focus));
        };
        const bool eerste = eersteActivering_;
        eersteActivering_ = false;
        if (houdt(GeweigerdControl()) || houdt(GeweigerdVeld()))
            return;
        const bool terug = !eerste && focus && focus != DummyKnop() && isAncestorOf(focus) && ControlKanFocus(focus);
        if (!terug) {
            initzelfstandig();
            return;
        }
        // The control the user left is the form's focus target from now on, and no focus step still waiting from
        // an earlier round takes the cursor away from it.
        ZetFocusDoel(ControlVanFocus(focus));
        HerInit(false);
        ZetFocusPending(false);
    };
    try {
        if (vanPlatform)
            THlvBasisForm::Activering();
        if (HoofdForm && OuderKleur) {
            if (const QColor kleur = HoofdForm->Kleur(); kleur.isValid()) {
                QPalette palet = palette();
                palet.setColor(QPalette::Window, kleur);
                setPalette(palet);
                // A plain text of the dialog (a progress line, a caption) reads on that colour as the house
                // controls' texts do.
                ZetPaletKleur(this, QPalette::WindowText, KleurTekst);
            }
        }
    } catch (...) {
        naActivering();
        throw;
    }
    naActivering();
}

bool THlvDlgForm::GeefVrij()
{
    if (!VerlaatVeldOk())
        return false;
    if (kind_ && !kind_->GeefVrij())
        return false;
    if (VerbergBijVrijgeven)
        hide();
    kind_ = nullptr;
    return true;
}

bool THlvDlgForm::event(QEvent* gebeurtenis)
{
    // On a desktop the window manager frames a window after it was shown and placed: once its frame is known,
    // the window is kept inside the screen's area with it (its bottom row and its title bar on the screen).
    // Only the first time, so that a window the user moves later stays where he put it.
    if ((gebeurtenis->type() == QEvent::Move || gebeurtenis->type() == QEvent::Resize) && isWindow() &&
        isVisible() && !property(kRandGezien).toBool() && VensterRandBekend(*this)) {
        setProperty(kRandGezien, true);
        PlaatsOpScherm(*this, false);
    }
    // The window system hid the dialog (its window or the main window minimised): it stays open as the user left
    // it, with what he typed, and shows again when the window is restored. The dialog's own closing steps, which
    // its hide handling runs, wait for the real close.
    if (gebeurtenis->type() == QEvent::Hide && gebeurtenis->spontaneous()) {
        THlvBasisForm::hideEvent(static_cast<QHideEvent*>(gebeurtenis));
        return true;
    }
    if (gebeurtenis->type() == QEvent::WindowDeactivate) {
        // The value in the field goes into the dialog's variables and through its update cycle, also when the
        // platform reports this deactivation after it made another window active (and before the application's own
        // deactivation): a later activation reads the variables back, and a value that missed the cycle is gone.
        bool mag = true;
        {
            const QScopedValueRollback verlatend(verlaatBijDeactivering_, true);
            VangUitzondering([&] { mag = VerlaatVeldOk(); });
        }
        if (!mag)
            return true;   // the deactivation is ignored
        const bool resultaat = THlvBasisForm::event(gebeurtenis);
        // A modal dialog hands the activation back to the dialog or main window below it, unless a window of its
        // own takes it: that window returns it when it closes, and the dialog stays as the user left it.
        if (modaal_ && !kind_ && !NaarEigenVenster(this)) {
            VangUitzondering([this] {
                if (auto* dialoog = qobject_cast<THlvDlgForm*>(ouder_.data()))
                    dialoog->Activeer(false);
                else if (HoofdForm && ouder_ && ouder_.data() == HoofdForm->Venster())
                    HoofdForm->Herfocus();
            });
        }
        return resultaat;
    }
    return THlvBasisForm::event(gebeurtenis);
}

bool THlvDlgForm::ToetsVooraf(QKeyEvent* toets)
{
    if (toets->type() != QEvent::KeyPress)
        return false;
    const Qt::KeyboardModifiers mods =
        toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (toets->key()) {
    case Qt::Key_Escape:
        if (mods == Qt::NoModifier) {
            EscapeToets();
            return !isVisible();   // a closed dialog takes the key with it
        }
        break;
    case Qt::Key_F5:
        if (mods == Qt::ShiftModifier) {
            DebugToets();
        } else if (mods == Qt::NoModifier && HoofdForm) {
            VerlaatActiefControl();
            HoofdForm->Rekenmachine();
        }
        break;
    case Qt::Key_F12:
        if (mods == Qt::AltModifier && HoofdForm)
            HoofdForm->AfdrukScherm(this);
        break;
    case Qt::Key_F1:
        if (mods == Qt::NoModifier)
            ToonHelp();
        break;
    default:
        break;
    }
    return false;
}

void THlvDlgForm::keyPressEvent(QKeyEvent* toets)
{
    // Enter that the focused control left alone presses the focused button, else the dialog's default button, as
    // in any dialog.
    const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = toets->modifiers() & ~Qt::KeypadModifier;
    if (enter && mods == Qt::NoModifier) {
        const auto drukbaar = [this](QPushButton* knop) {
            return knop && knop->window() == this && knop->isVisible() && knop->isEnabled();
        };
        auto* knop = qobject_cast<QPushButton*>(focusWidget());
        if (!drukbaar(knop)) {
            knop = nullptr;
            for (QPushButton* kandidaat : findChildren<QPushButton*>())
                if (kandidaat->isDefault() && drukbaar(kandidaat)) {
                    knop = kandidaat;
                    break;
                }
        }
        if (knop) {
            knop->click();
            toets->accept();
            return;
        }
    }
    THlvBasisForm::keyPressEvent(toets);
}

// ---- free window ----

THlvWindowForm::THlvWindowForm(QWidget* ouder)
    : THlvBasisForm(ouder, true), eigenLijst_(std::make_unique<TVarList>())
{
}

THlvWindowForm::~THlvWindowForm()
{
    if (HuidigeVarList == eigenLijst_.get())
        HerstelVarList();
}

void THlvWindowForm::InitVarList()
{
    HuidigeVarList = eigenLijst_.get();
    THlvBasisForm::InitVarList();
}

void THlvWindowForm::Activering()
{
    HuidigeVarList = eigenLijst_.get();
    THlvBasisForm::Activering();
}

bool THlvWindowForm::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::WindowDeactivate) {
        const bool resultaat = THlvBasisForm::event(gebeurtenis);
        if (HuidigeVarList == eigenLijst_.get())
            HerstelVarList();
        return resultaat;
    }
    return THlvBasisForm::event(gebeurtenis);
}

} // namespace halvorin

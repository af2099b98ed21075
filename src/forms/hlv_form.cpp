/*
 * Gives windows their shared life cycle: a standalone form registers itself as HuidigForm, the
 * first show initialises it and tells its child controls, and closing asks first and then tells
 * them too. The Qt event handlers run this work through VangUitzondering, so that an exception
 * ends in a message instead of the event loop. How that message is shown can be replaced for a
 * while through one shared display function.
 */
#include "forms/hlv_form.h"
#include "foundation/service_slots.h"

#include "forms/form_messages.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QShowEvent>

#include <utility>

namespace halvorin {

std::string HelpContextString;
std::string AlmanakContextString;
QPointer<QWidget> HuidigeRekenmachine;

THlvForm::THlvForm(QWidget* ouder, bool zelfstandig, Qt::WindowFlags vlaggen)
    : QWidget(ouder, vlaggen), zelfstandig_(zelfstandig)
{
    if (zelfstandig_)
        HuidigForm = this;
}

THlvForm::~THlvForm()
{
    if (zelfstandig_)
        HuidigForm = nullptr;
}

void THlvForm::Initialiseer(void* /*parameter*/)
{
}

bool THlvForm::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == VensterBerichtType(WM_UPDATEVERZOEK)) {
        VangUitzondering([this] { BehandelUpdateVerzoek(); });
        return true;
    }
    if (gebeurtenis->type() == QEvent::WindowActivate)
        VangUitzondering([this] { Activering(); });
    return QWidget::event(gebeurtenis);
}

void THlvForm::BehandelUpdateVerzoek()
{
    // A request that arrives while another is handled waits in the queue: requests never nest.
    if (updateBezig_) {
        QCoreApplication::postEvent(this, new TVensterBericht(WM_UPDATEVERZOEK, 0, 0));
        return;
    }
    updateBezig_ = true;
    // The destructor clears the flag also when UpdateVerzoek throws; a flag left set would make
    // each later request post itself again without end.
    struct Herstel {
        bool& vlag;
        ~Herstel() { vlag = false; }
    } herstel{updateBezig_};
    UpdateVerzoek();
}

void THlvForm::Activering()
{
    if (zelfstandig_)
        HuidigForm = this;
}

void THlvForm::showEvent(QShowEvent* gebeurtenis)
{
    QWidget::showEvent(gebeurtenis);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not count as the first show.
    if (!getoond_ && !gebeurtenis->spontaneous())
        VangUitzondering([this] { EersteToon(); });
}

void THlvForm::EersteToon()
{
    if (getoond_)
        return;
    Initialiseer(parameter_);
    VerspreidBericht(WM_EERSTETOON);
    // Set last: when Initialiseer throws, the form does not count as shown, so the next show tries
    // again and CloseQuery sends no broadcast.
    getoond_ = true;
}

namespace {

qintptr Verspreid(QWidget* ouder, TUitzendBericht& bericht)
{
    for (QObject* kind : ouder->children()) {
        auto* control = qobject_cast<QWidget*>(kind);
        if (!control || control->isWindow())
            continue;
        QCoreApplication::sendEvent(control, &bericht);
        if (bericht.Resultaat != 0)
            return bericht.Resultaat;
        // A label or nested form gets the message itself, but its children are not visited.
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<THlvForm*>(control)) {
            if (Verspreid(control, bericht) != 0)
                return bericht.Resultaat;
        }
    }
    return 0;
}

} // namespace

qintptr THlvForm::VerspreidBericht(int bericht)
{
    TUitzendBericht b(bericht);
    return Verspreid(this, b);
}

bool THlvForm::CloseQuery()
{
    if (!PlatformCloseQuery())
        return false;
    if (getoond_)
        VerspreidBericht(WM_SLUITVRAAG);
    return true;
}

void THlvForm::closeEvent(QCloseEvent* gebeurtenis)
{
    // Starts as false, so a close query that throws keeps the window open.
    bool mag = false;
    VangUitzondering([&] { mag = CloseQuery(); });
    if (mag)
        gebeurtenis->accept();
    else
        gebeurtenis->ignore();
}

namespace {
HLV_INGANG(std::function<void(const std::exception&)>, UitzonderingWeergave);
}

void ToonUitzondering(const std::exception& fout)
{
    if (UitzonderingWeergave())
        UitzonderingWeergave()(fout);
    else
        MessageDialog(fout.what(), mtError, mbOKAlleen, 0);
}

// The exchange installs the new display and keeps the old one for the destructor. Nested
// replacements must therefore end in reverse order, or an older display returns too early.
TVervangUitzonderingWeergave::TVervangUitzonderingWeergave(std::function<void(const std::exception&)> weergave)
    : oud_(std::exchange(UitzonderingWeergave(), std::move(weergave)))
{
}

TVervangUitzonderingWeergave::~TVervangUitzonderingWeergave()
{
    UitzonderingWeergave() = std::move(oud_);
}

void TVervangUitzonderingWeergave::ToonOud(const std::exception& fout) const
{
    if (oud_)
        oud_(fout);
    else
        MessageDialog(fout.what(), mtError, mbOKAlleen, 0);
}

void ToonOnbekendeUitzondering()
{
    MessageDialog("Onbekende fout", mtError, mbOKAlleen, 0);
}

void VangUitzondering(const std::function<void()>& actie)
{
    try {
        actie();
    } catch (const std::exception& fout) {
        ToonUitzondering(fout);
    } catch (...) {
        ToonOnbekendeUitzondering();
    }
}

} // namespace halvorin

#include "forms/basis_form.h"
#include "foundation/service_slots.h"

#include "forms/column_grid.h"
#include "forms/form_messages.h"
#include "forms/house_controls.h"
#include "forms/hlv_grid.h"
#include "forms/inplace_edit.h"
#include "forms/text_input_guard.h"
#include "forms/variable_binding.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QUrl>

namespace halvorin {

std::string HelpBestand;

namespace {

const QEvent::Type kAanmakenKlaar = static_cast<QEvent::Type>(QEvent::registerEventType());

HLV_INGANG(std::function<void(const THelpAanvraag&)>, HelpToner);

HLV_INGANG(TRekenmachineMaker, RekenmachineMaker);

// A held Esc. The window system repeats a held key to whatever window has the focus by then: once the press closed
// a dialog, a menu or a message above a form, its repeats reach that form, and would close it too. Kept: the window
// that the last press (not a repeat) went to, and the time of the last release.
struct TEscapeToets {
    QPointer<QWidget> venster;
    quint64 losgelaten = 0;
};

TEscapeToets& LaatsteEscape()
{
    static TEscapeToets toets;
    return toets;
}

void StandaardHelp(const THelpAanvraag& aanvraag)
{
    // The program ships no help: without a help file every request says so.
    if (HelpBestand.empty()) {
        MessageDialog("Geen help beschikbaar", mtInformation, mbOKAlleen, 0);
        return;
    }
    // A topic page "helpfile::/topic.htm#anchor": the help file is a folder of pages here.
    if (aanvraag.soort != THelpAanvraag::Soort::Onderwerp)
        return;
    const std::string& adres = aanvraag.tekst;
    const auto scheiding = adres.find("::/");
    if (scheiding == std::string::npos)
        return;
    const QString map = QString::fromStdString(TekstNaarPad(adres.substr(0, scheiding)).string());
    std::string pagina = adres.substr(scheiding + 3);
    std::string anker;
    if (const auto hekje = pagina.find('#'); hekje != std::string::npos) {
        anker = pagina.substr(hekje + 1);
        pagina.erase(hekje);
    }
    const QString bestand = QDir(map).filePath(NaarQString(pagina));
    if (!QFileInfo(bestand).isFile())
        return;
    QUrl url = QUrl::fromLocalFile(bestand);
    if (!anker.empty())
        url.setFragment(NaarQString(anker));
    QDesktopServices::openUrl(url);
}

} // namespace

void VraagHelp(const THelpAanvraag& aanvraag)
{
    if (HelpToner())
        HelpToner()(aanvraag);
    else
        StandaardHelp(aanvraag);
}

void ZetHelpToner(std::function<void(const THelpAanvraag&)> toner)
{
    HelpToner() = std::move(toner);
}

void ZetRekenmachineMaker(TRekenmachineMaker maker)
{
    RekenmachineMaker() = std::move(maker);
}

// ---- dummy button ----

TDummyButton::TDummyButton(THlvBasisForm* form) : QPushButton(form)
{
    setObjectName(QStringLiteral("Dummyknop"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setEnabled(true);
    setVisible(true);
}

void TDummyButton::focusInEvent(QFocusEvent* gebeurtenis)
{
    if (HuidigeVarList && HuidigeVarList->Gebruikt() > 1) {
        QWidget* doel = TabRichting == 2 ? HuidigeVarList->LaatsteControl() : HuidigeVarList->EersteControl();
        if (doel && doel->window()->isVisible() && doel->window()->isEnabled() && ControlKanFocus(doel)) {
            doel->setFocus(gebeurtenis->reason());
            return;
        }
    }
    QPushButton::focusInEvent(gebeurtenis);
}

// On a page that takes no entry the keys stay on this button: a character typed there goes nowhere, and the user
// hears so, as in a cell that cannot be changed. Keys with Ctrl or Alt stay shortcuts.
void TDummyButton::keyPressEvent(QKeyEvent* gebeurtenis)
{
    const QString tekst = gebeurtenis->text();
    if (!tekst.isEmpty() && tekst.at(0).isPrint() && !tekst.at(0).isSpace() &&
        !(gebeurtenis->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        TKolomGrid::Piep();
        gebeurtenis->accept();
        return;
    }
    QPushButton::keyPressEvent(gebeurtenis);
}

// ---- construction ----

THlvBasisForm::THlvBasisForm(QWidget* ouder, bool zelfstandig, Qt::WindowFlags vlaggen)
    : THlvForm(ouder, zelfstandig, vlaggen)
{
    qApp->installEventFilter(this);   // key preview
    InstalleerTekenWacht();
    dummy_ = new TDummyButton(this);
    QCoreApplication::postEvent(this, new QEvent(kAanmakenKlaar));
}

THlvBasisForm::~THlvBasisForm()
{
    qApp->removeEventFilter(this);
}

void THlvBasisForm::VoltooiAanmaken()
{
    if (aangemaakt_)
        return;
    aangemaakt_ = true;
    NaOntwerp();
    BijAanmaken();
    if (Zelfstandig())
        initzelfstandig();
}

void THlvBasisForm::showEvent(QShowEvent* gebeurtenis)
{
    VangUitzondering([this] { VoltooiAanmaken(); });
    THlvForm::showEvent(gebeurtenis);
}

bool THlvBasisForm::event(QEvent* gebeurtenis)
{
    const QEvent::Type type = gebeurtenis->type();
    if (type == kAanmakenKlaar) {
        VangUitzondering([this] { VoltooiAanmaken(); });
        return true;
    }
    if (type == VensterBerichtType(WM_ZETFOCUS)) {
        VangUitzondering([this] { FocusStap(); });
        return true;
    }
    if (type == VensterBerichtType(WM_NAUPDATE)) {
        VangUitzondering([this] { NaUpdate(); });
        return true;
    }
    return THlvForm::event(gebeurtenis);
}

bool THlvBasisForm::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const QEvent::Type type = gebeurtenis->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride || type == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(gebeurtenis)->key() == Qt::Key_Escape) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        auto* widget = qobject_cast<QWidget*>(object);
        TEscapeToets& esc = LaatsteEscape();
        // Qt marks most repeats. A repeat that the window system sends as a release and a press of the same moment
        // is one too, also when Qt took the press for a new one (it looks for the press only while the release is
        // handled, and the press may come a little later).
        const bool herhaling =
            toets->isAutoRepeat() || (toets->timestamp() != 0 && toets->timestamp() == esc.losgelaten);
        if (type == QEvent::KeyRelease) {
            esc.losgelaten = toets->timestamp();
        } else if (!herhaling) {
            if (widget)
                esc.venster = widget->window();
        } else if (widget && (widget == this || isAncestorOf(widget)) && esc.venster != widget->window()) {
            // The repeat of an Esc pressed in another window: taken here, so that no control, shortcut or the
            // form itself acts on it.
            gebeurtenis->accept();
            return true;
        }
    }
    // The user (or the program) moved the cursor to another control of this form: a refused field no longer
    // claims it. A message box or another window taking the focus meanwhile does not count.
    if (type == QEvent::FocusIn && geweigerdVeld_) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && isAncestorOf(widget) && widget != geweigerdVeld_ && !geweigerdVeld_->isAncestorOf(widget))
            geweigerdVeld_ = nullptr;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && (widget == this || isAncestorOf(widget))) {
            // A key that a control leaves unused travels on to its parent, and a grid that holds the focus
            // itself hands a typed character on to its cell editor: this filter sees the same key again there.
            // The form looks at each key once, at the control that received it first; seen twice, the key would
            // count as a second one pressed while the first is still down, and be dropped.
            auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
            const bool doorgegeven = gebeurtenis == toetsBericht_ && toets->timestamp() == toetsTijd_
                                     && toetsOntvanger_ && widget != toetsOntvanger_
                                     && (widget == toetsOntvanger_->parentWidget()
                                         || ControlVanFocus(widget) == toetsOntvanger_);
            toetsBericht_ = gebeurtenis;
            toetsTijd_ = toets->timestamp();
            toetsOntvanger_ = widget;
            if (doorgegeven)
                return THlvForm::eventFilter(object, gebeurtenis);
            // Esc in a cell being edited cancels that edit: the cell's editor takes it, not the form.
            auto* editor = dynamic_cast<THlvInplaceEdit*>(widget);
            if (editor && toets->key() == Qt::Key_Escape && editor->Gewijzigd())
                return THlvForm::eventFilter(object, gebeurtenis);
            bool verbruikt = false;
            VangUitzondering([&] { verbruikt = ToetsVooraf(static_cast<QKeyEvent*>(gebeurtenis)); });
            if (verbruikt)
                return true;
        }
    }
    return THlvForm::eventFilter(object, gebeurtenis);
}

bool THlvBasisForm::ToetsVooraf(QKeyEvent* /*toets*/)
{
    return false;
}

QWidget* THlvBasisForm::ActiefControl() const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        return focus;
    QWidget* laatste = focusWidget();
    if (laatste && laatste != this && isAncestorOf(laatste))
        return laatste;
    return nullptr;
}

// ---- hooks with their base behaviour ----

void THlvBasisForm::BijAanmaken() {}
QWidget* THlvBasisForm::GetIndicatorOuder() { return this; }
void THlvBasisForm::CalcPagina() {}
void THlvBasisForm::UpdateOmgeving() {}
void THlvBasisForm::UpdatePaginaStatus() {}
void THlvBasisForm::UpdateTekst() {}
void THlvBasisForm::NaUpdateControls() {}
void THlvBasisForm::SetHelpContext() { HelpContextString.clear(); }
void THlvBasisForm::SetAlmanakContext() { AlmanakContextString.clear(); }
void THlvBasisForm::NaUpdate() {}
void THlvBasisForm::InitGegevens() {}
void THlvBasisForm::CalcForm() {}
void THlvBasisForm::EscapeToets() {}

std::string THlvBasisForm::JaarCode(char c)
{
    return std::string("###") + c;
}

void THlvBasisForm::DebugToets()
{
    DebugMelding("U heeft Shift+F5 ingedrukt !!!");
}

void THlvBasisForm::InitVarList()
{
    HuidigForm = this;
    if (HuidigeVarList)
        HuidigeVarList->Reset();
}

void THlvBasisForm::VerlaatActiefControl()
{
    // A figure being typed in a grid's cell is left as the grid: it goes into its cell and variable, also
    // when a key of the window (F6, Ctrl+S) ends the typing without leaving the cell.
    THuisControl* huis = AlsHuisControl(ControlVanFocus(QApplication::focusWidget()));
    if (huis && (huis->Rol() == THuisRol::KolomGrid || huis->Rol() == THuisRol::Memo))
        huis->VerlaatControl();
}

// ---- the protocol ----

void THlvBasisForm::UpdateVerzoek()
{
    if (Zelfstandig())
        UpdateNaarStatus();
}

void THlvBasisForm::UpdateNaarStatus()
{
    switch (UpdateStatus) {
    case 0:
    case 2:
        UpdateStatus = 6;
        UpdateCyclus();
        break;
    case 1:
        CalcPagina();
        break;
    case 7:
        break;
    default:
        UpdateStatus = 0;
        break;
    }
}

void THlvBasisForm::VolledigeInit()
{
    try {
        InitVarList();
        if (HuidigeVarList)
            HuidigeVarList->ZetTabVolgorde();
        CalcForm();
    } catch (...) {
        UpdateCyclus();
        throw;
    }
    UpdateCyclus();
}

void THlvBasisForm::initzelfstandig()
{
    UpdateStatus = 4;
    VolledigeInit();
}

void THlvBasisForm::HerInit(bool herfocus)
{
    UpdateStatus = herfocus ? 4 : 6;
    VolledigeInit();
}

void THlvBasisForm::UpdateCyclus()
{
    if (sluitend_) {
        UpdateStatus = 0;
        return;
    }
    struct NaarNul {
        std::uint8_t& status;
        ~NaarNul() { status = 0; }
    };
    {
        NaarNul naarNul{UpdateStatus};
        AlmanakContextString.clear();
        BepaalTeFocussenControl();
        CalcPagina();
        SetHelpContext();
        SetAlmanakContext();
        UpdateOmgeving();
        UpdatePaginaStatus();
        UpdateControls();
        NaUpdateControls();
        UpdateTekst();
        if (UpdateStatus != 6) {
            focusPending_ = true;
            QCoreApplication::postEvent(this, new TVensterBericht(WM_ZETFOCUS, 0, 0));
        }
    }
    QCoreApplication::postEvent(this, new TVensterBericht(WM_NAUPDATE, 0, 0));
}

void THlvBasisForm::BepaalTeFocussenControl()
{
    switch (UpdateStatus) {
    case 3:
    case 6:
        break;
    case 5:
        focusDoel_ = ActiefControl();
        break;
    default:
        focusDoel_ = nullptr;
        if (UpdateStatus < 3 || UpdateStatus > 7)
            DebugMelding("Foute wisselstatus in BepaalTeFocussenControl: " + std::to_string(UpdateStatus));
        break;
    }
}

void THlvBasisForm::UpdateControls()
{
    AllesNaarScherm();
    if (UpdateStatus < 3 || UpdateStatus > 6)
        DebugMelding("Verkeerde UpdateStatus in UpdateControls:" + std::to_string(UpdateStatus));
}

namespace {

// The cursor into the field: the focus, for a column grid the cell and its editor, the caret at the text's end.
void CursorInVeld(QWidget* control, int kolom, int rij)
{
    control->setFocus(Qt::OtherFocusReason);
    if (THuisControl* huis = AlsHuisControl(control); huis && huis->Rol() == THuisRol::KolomGrid) {
        TNaarCelBericht naarCel(ComponentIndex(control), kolom, rij);
        QCoreApplication::sendEvent(control, &naarCel);
        auto* grid = dynamic_cast<THlvCustomGrid*>(control);
        auto* editor = grid ? dynamic_cast<THlvInplaceEdit*>(grid->Editor()) : nullptr;
        if (editor && editor->isVisible()) {
            editor->setFocus(Qt::OtherFocusReason);
            editor->BewerkWaarde();
        }
    } else if (auto* regel = qobject_cast<QLineEdit*>(control)) {
        regel->deselect();
        regel->end(false);
    }
}

} // namespace

void THlvBasisForm::NaarGeweigerdVeld(QWidget* control, int kolom, int rij)
{
    if (!control || !isAncestorOf(control) || !ControlKanFocus(control))
        return;
    geweigerdVeld_ = control;
    CursorInVeld(control, kolom, rij);
}

void NaarGeweigerdVeld(QWidget* control, int kolom, int rij)
{
    if (!control)
        return;
    // The form is looked for in the field's own window only: a dialog's owner may be a form, which has no say over
    // the dialog's fields.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* form = dynamic_cast<THlvBasisForm*>(w)) {
            form->NaarGeweigerdVeld(control, kolom, rij);
            return;
        }
        if (w->isWindow())
            break;
    }
    if (ControlKanFocus(control))
        CursorInVeld(control, kolom, rij);
}

void THlvBasisForm::FocusStap()
{
    if (sluitend_ || !HuidigeVarList || !focusPending_)
        return;
    // A field that a check of the form refused keeps the cursor; the focus step that an update cycle posted
    // meanwhile does not move it to the first control.
    if (QWidget* geweigerd = geweigerdVeld_.data(); geweigerd && ControlKanFocus(geweigerd)) {
        QWidget* focus = focusWidget();
        if (!focus || (focus != geweigerd && !geweigerd->isAncestorOf(focus)))
            geweigerd->setFocus(Qt::OtherFocusReason);
        focusPending_ = false;
        return;
    }
    QWidget* doel = focusDoel_.data();
    if (!doel || doel == dummy_ || !ControlKanFocus(doel)) {
        doel = HuidigeVarList->EersteControl();
        if (!doel)
            doel = dummy_;
    }
    focusDoel_ = doel;
    dummy_->setEnabled(doel == dummy_);
    if (THuisControl* huis = AlsHuisControl(doel); huis && huis->Rol() == THuisRol::KolomGrid) {
        TNaarCelBericht naarCel(ComponentIndex(doel), 0, 0);
        QCoreApplication::sendEvent(doel, &naarCel);
    }
    if (qobject_cast<QRadioButton*>(doel) && doel->parentWidget()) {
        THuisControl* groep = AlsHuisControl(doel->parentWidget());
        if (groep && groep->Rol() == THuisRol::RadioGroup)
            doel = doel->parentWidget();
    }
    QWidget* venster = doel->window();
    if (venster->isVisible() && venster->isEnabled() && ControlKanFocus(doel))
        doel->setFocus(Qt::OtherFocusReason);
    focusPending_ = false;
}

bool THlvBasisForm::VerlaatControlOk()
{
    UpdateStatus = 1;
    VerlaatActiefControl();
    UpdateStatus = VeldVerlatenOk ? 2 : 0;
    return VeldVerlatenOk;
}

// ---- help and calculator ----

void THlvBasisForm::ToonHelp()
{
    THelpAanvraag aanvraag;
    aanvraag.eigenaar = this;
    const std::string& context = HelpContextString;
    if (const auto hekje = context.find('#'); hekje != std::string::npos) {
        aanvraag.soort = THelpAanvraag::Soort::Onderwerp;
        aanvraag.tekst = HelpBestand + "::/" + context.substr(0, hekje) + ".htm#" + context.substr(hekje + 1);
        VraagHelp(aanvraag);
        return;
    }
    if (!context.empty()) {
        aanvraag.soort = THelpAanvraag::Soort::Trefwoord;
        aanvraag.tekst = context;
        VraagHelp(aanvraag);
        return;
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        THuisControl* huis = AlsHuisControl(w);
        if (!huis || huis->HelpKnopContext() < 0)
            continue;
        if (huis->HelpKnopContext() != 0) {
            aanvraag.soort = THelpAanvraag::Soort::Context;
            aanvraag.context = huis->HelpKnopContext();
            VraagHelp(aanvraag);
        }
        return;
    }
}

void ToonRekenmachine(QWidget* eigenaar, QWidget* actiefControl)
{
    if (!RekenmachineMaker())
        return;
    // The active control may be a house control's own child (a grid's cell editor).
    QWidget* grid = nullptr;
    for (QWidget* w = actiefControl; w; w = w->parentWidget()) {
        if (THuisControl* huis = AlsHuisControl(w)) {
            if (huis->Rol() == THuisRol::KolomGrid)
                grid = huis->Widget();
            break;
        }
    }
    std::unique_ptr<QDialog> rekenmachine = RekenmachineMaker()(eigenaar, grid, 102);
    if (!rekenmachine)
        return;
    HuidigeRekenmachine = rekenmachine.get();
    struct Wis {
        ~Wis() { HuidigeRekenmachine = nullptr; }
    } wis;
    rekenmachine->exec();
}

void THlvBasisForm::ToonRekenmachine()
{
    halvorin::ToonRekenmachine(this, ActiefControl());
}

} // namespace halvorin

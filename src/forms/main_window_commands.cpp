// The main window's dialogs and dialog chain, its private and platform messages, the keys and clicks it
// passes to the current page form, and the small commands: edit commands, help, calculator and printing.

#include "forms/dialog_forms.h"
#include "forms/edit_commands.h"
#include "forms/info_bar.h"
#include "forms/main_window.h"
#include "forms/small_dialogs.h"
#include "forms/page_forms.h"
#include "forms/wait_cursor.h"
#include "forms/page_print.h"
#include "forms/text_input_guard.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/screen_print.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextEdit>

#include <algorithm>

namespace halvorin {

namespace {

const std::string kEscSluit = "Esc - sluit venster";

enum class Bewerking { Knippen, Kopieren, Plakken, OngedaanMaken, KanOngedaanMaken };

// The text editors (rich and plain) have the same commands.
template <class Editor>
bool BewerkTekst(Editor& tekst, Bewerking bewerking)
{
    switch (bewerking) {
    case Bewerking::Knippen: tekst.cut(); return true;
    case Bewerking::Kopieren: tekst.copy(); return true;
    case Bewerking::Plakken:
        if (!WeigerTeLangePlak(&tekst))
            tekst.paste();
        return true;
    case Bewerking::OngedaanMaken: tekst.undo(); return true;
    case Bewerking::KanOngedaanMaken: return !tekst.isReadOnly() && tekst.document()->isUndoAvailable();
    }
    return false;
}

// The first control from the widget upwards that carries out the edit commands itself.
TBewerkDoel* BewerkDoelVan(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* doel = dynamic_cast<TBewerkDoel*>(w))
            return doel;
    return nullptr;
}

bool Doe(TBewerkDoel& doel, Bewerking bewerking)
{
    switch (bewerking) {
    case Bewerking::Knippen: return doel.KnipSelectie();
    case Bewerking::Kopieren: return doel.KopieerSelectie();
    case Bewerking::Plakken: return doel.PlakKlembord();
    case Bewerking::OngedaanMaken: return doel.MaakOngedaan();
    case Bewerking::KanOngedaanMaken: return doel.KanOngedaanMaken();
    }
    return false;
}

// The edit command on the focused widget: a control with commands of its own first, then the platform's
// editors (line edit, also inside a combo box, and the text editors), also when such a control leaves the
// command to its editor.
bool Bewerk(Bewerking bewerking)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (TBewerkDoel* doel = BewerkDoelVan(focus); doel && Doe(*doel, bewerking))
        return true;
    QLineEdit* regel = qobject_cast<QLineEdit*>(focus);
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && !regel)
        regel = combo->lineEdit();
    if (regel) {
        const bool wijzigbaar = !regel->isReadOnly();
        switch (bewerking) {
        case Bewerking::Knippen: if (wijzigbaar) regel->cut(); else regel->copy(); return true;
        case Bewerking::Kopieren: regel->copy(); return true;
        case Bewerking::Plakken: if (wijzigbaar) regel->paste(); return wijzigbaar;
        case Bewerking::OngedaanMaken: regel->undo(); return true;
        case Bewerking::KanOngedaanMaken: return wijzigbaar && regel->isUndoAvailable();
        }
    }
    if (auto* tekst = qobject_cast<QTextEdit*>(focus))
        return BewerkTekst(*tekst, bewerking);
    if (auto* tekst = qobject_cast<QPlainTextEdit*>(focus))
        return BewerkTekst(*tekst, bewerking);
    return false;
}

} // namespace

// ---- Dialogs.

int THlvHoofdForm::DoeModaleDialoog(QWidget* eigenaar, THlvDlgForm*& dialoog, const TDialoogMaker& maak,
                                    void* parameter)
{
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatPagOk())
        return 0;
    std::unique_ptr<THlvDlgForm> eigen;
    struct Wis {
        THlvDlgForm*& d;
        ~Wis() { d = nullptr; }
    } wis{dialoog};
    TWachtCursor cursor;
    dialoog = maak(eigenaar ? eigenaar : this);
    eigen.reset(dialoog);
    if (!dialoog)
        return 0;
    dialoog->VoltooiAanmaken();
    dialoog->MarkeerGestart(this, parameter, true);
    cursor.Uit();
    const int resultaat = dialoog->ShowModal();
    LaatSchermBij();
    // The released dialog leaves no chain behind.
    if (actieveDialoog_.data() == dialoog)
        ZetActieveDialoog(nullptr);
    return resultaat;
}

int THlvHoofdForm::DoeModaleDialoogZonderParameter(QWidget* eigenaar, THlvDlgForm*& dialoog,
                                                   const TDialoogMaker& maak)
{
    return DoeModaleDialoog(eigenaar, dialoog, maak, nullptr);
}

bool THlvHoofdForm::StartDialoog(THlvDlgForm*& dialoog, const TDialoogMaker& maak, bool modaal)
{
    return StartDialoogMetParameter(dialoog, maak, nullptr, modaal);
}

bool THlvHoofdForm::StartDialoogMetParameter(THlvDlgForm*& dialoog, const TDialoogMaker& maak, void* parameter,
                                             bool modaal)
{
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatPagOk())
        return false;
    return THlvDlgForm::MaakEnToon(dialoog, maak, this, this, parameter, modaal);
}

THlvDlgForm* THlvHoofdForm::ActieveDialoog()
{
    return actieveDialoog_.data();
}

void THlvHoofdForm::ZetActieveDialoog(THlvDlgForm* dialoog)
{
    if (!actieveDialoog_ && dialoog) {
        paginaTerug_ = -1;
        actieveDialoog_ = dialoog;
        ZetSpecialeTekst(kEscSluit);
    } else if (actieveDialoog_ && !dialoog) {
        SluitDialoogketen();
    } else {
        actieveDialoog_ = dialoog;
    }
}

void THlvHoofdForm::SluitDialoogketen()
{
    if (!huidigeSubForm_)
        return;
    if (THlvDlgForm* keten = actieveDialoog_.data(); keten && !keten->GeefVrij()) {
        // A dialog of the chain holds a refused value: the chain comes forward instead.
        keten->raise();
        keten->activateWindow();
        return;
    }
    actieveDialoog_ = nullptr;
    ZetSpecialeTekst({});
    huidigeSubForm_->VoorTonen();
    if (paginaTerug_ == -1 || paginaTerug_ == huidigeSubForm_->PaginaNr) {
        huidigeSubForm_->UpdateNaarStatus();
    } else {
        const int pagina = paginaTerug_;
        paginaTerug_ = -1;
        if (huidigeSubForm_->VerlaatPagOk())
            huidigeSubForm_->NaarGeldigePagina(pagina);
    }
}

void THlvHoofdForm::Herfocus()
{
    if (actieveDialoog_) {
        SluitDialoogketen();
    } else if (huidigeSubForm_ && HoofdForm == this) {
        huidigeSubForm_->show();
        huidigeSubForm_->ZetFocus();
    }
}

void THlvHoofdForm::VoorModaleDialoog(bool /*modaal*/)
{
}

void THlvHoofdForm::UpdateVerzoek()
{
    if (THlvDlgForm* dialoog = ActieveDialoog())
        dialoog->UpdateVerzoek();
    else if (huidigeSubForm_)
        huidigeSubForm_->UpdateNaarStatus();
    UpdateActies();
}

void THlvHoofdForm::UpdateSubForm(bool herfocus)
{
    if (huidigeSubForm_)
        huidigeSubForm_->HerInit(herfocus);
}

void THlvHoofdForm::ZetSpecialeTekst(const std::string& tekst)
{
    if (!infoBar_)
        return;
    if (auto& k = HoofdVensterKoppelingen(); k.ZetSpecialeTekst)
        k.ZetSpecialeTekst(infoBar_, tekst);
    else if (auto* bar = dynamic_cast<TInfoBar*>(infoBar_))
        bar->SetSpeciaal(tekst);
}

// ---- Messages.

void THlvHoofdForm::Activering()
{
    THlvForm::Activering();
    Herfocus();
    // The edit commands follow the control that has the keyboard back (they were set while a dialog had it).
    UpdateActies();
    if (IsMigrationSlave() && migrationSlave_ && !migrationSlave_->Klaar())
        QCoreApplication::postEvent(this, new TVensterBericht(WM_MIGRATIEKLAAR, 0, 0));
}

bool THlvHoofdForm::BehandelBericht(QEvent* gebeurtenis)
{
    const QEvent::Type type = gebeurtenis->type();
    if (type < QEvent::User)
        return false;
    auto* bericht = static_cast<TVensterBericht*>(gebeurtenis);
    if (type == VensterBerichtType(WM_AUTOOPSLAAN)) {
        VangUitzondering([this] { AutomatischOpslaan(); });
    } else if (type == VensterBerichtType(WM_DIALOOGKETEN)) {
        if (!sluitend_ && actieveDialoog_)
            VangUitzondering([this] { Activering(); });
    } else if (type == VensterBerichtType(WM_CONTROLBETREDEN)) {
        if (bericht->WParam() != laatsteControl_) {
            laatsteControl_ = bericht->WParam();
            if (huidigeSubForm_)
                VangUitzondering([this] { huidigeSubForm_->BepaalTocItem(); });
        }
    } else if (type == VensterBerichtType(WM_MIGRATIEKLAAR)) {
        if (IsMigrationSlave() && migrationSlave_ && !migrationSlave_->Klaar()) {
            LaatSchermBij();
            migrationSlave_->ZetKlaar();
        }
    } else if (type == VensterBerichtType(WM_BOUWSUBFORM)) {
        const qintptr index = bericht->WParam();
        const qintptr carried = bericht->LParam();
        VangUitzondering([&] { BouwSubFormStap(index, carried); });
    } else {
        return false;
    }
    return true;
}

void THlvHoofdForm::showEvent(QShowEvent* gebeurtenis)
{
    THlvForm::showEvent(gebeurtenis);
    // The tree was placed by the window's width while the splitter was hidden; shown, the splitter's own width
    // (inside the frame's edges) decides, where the tree gives way to the pages.
    if (!gebeurtenis->spontaneous())
        PlaatsBoom();
    if (huidigeSubForm_) {
        TVensterBericht bericht(WM_ZETFOCUS, 0, 0);
        QCoreApplication::sendEvent(huidigeSubForm_, &bericht);
    }
}

void THlvHoofdForm::KopieerDataOntvangen(const std::string& bericht)
{
    if (migrationSlave_)
        migrationSlave_->BerichtOntvangen(bericht);
}

bool THlvHoofdForm::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const QEvent::Type type = gebeurtenis->type();
    if ((type == QEvent::Resize || type == QEvent::Move) && object == paginaPaneel_ && huidigeSubForm_) {
        PasSubFormAan(huidigeSubForm_);
    } else if (type == QEvent::KeyPress) {
        if (auto* w = qobject_cast<QWidget*>(object); w && w->window() == this)
            toetsGedrukt_ = true;
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        auto* w = qobject_cast<QWidget*>(object);
        if (muis->button() == Qt::LeftButton && w && huidigeSubForm_ && OpPagina(w)) {
            if (actieveDialoog_) {
                // The page waits while the chain is open: the click brings the chain back instead.
                QCoreApplication::postEvent(this, new TVensterBericht(WM_DIALOOGKETEN, 0, 0));
                return true;
            }
            if (type == QEvent::MouseButtonPress)
                VangUitzondering([this] { huidigeSubForm_->VerlaatActiefControl(); });
        }
    }
    return THlvForm::eventFilter(object, gebeurtenis);
}

// A control of a page: on a page form or on the panel that hosts them.
bool THlvHoofdForm::OpPagina(QWidget* w) const
{
    if (paginaPaneel_ && paginaPaneel_->isAncestorOf(w))
        return true;
    return std::any_of(subForms_.begin(), subForms_.end(),
                       [w](THlvSubForm* sub) { return sub == w || sub->isAncestorOf(w); });
}

// Keys that reach the main window itself (no control of the current page form had them) are handed to the
// page form once; keys of its own controls it saw already at the control. A key that the page form leaves
// unused travels back up to the main window: that return is not handed on again.
bool THlvHoofdForm::ToetsNaarSubForm(QKeyEvent* toets)
{
    if (toetsDoorgeven_ || !huidigeSubForm_)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == huidigeSubForm_ || huidigeSubForm_->isAncestorOf(focus)))
        return false;
    toetsDoorgeven_ = true;
    struct Terug {
        bool& vlag;
        ~Terug() { vlag = false; }
    } terug{toetsDoorgeven_};
    toets->ignore();
    QCoreApplication::sendEvent(huidigeSubForm_, toets);
    return toets->isAccepted();
}

void THlvHoofdForm::keyPressEvent(QKeyEvent* toets)
{
    toetsGedrukt_ = true;
    if (toetsDoorgeven_) {
        toets->ignore();
        return;
    }
    if (!ToetsNaarSubForm(toets))
        THlvForm::keyPressEvent(toets);
}

void THlvHoofdForm::keyReleaseEvent(QKeyEvent* toets)
{
    if (toetsDoorgeven_) {
        toets->ignore();
        return;
    }
    if (!ToetsNaarSubForm(toets))
        THlvForm::keyReleaseEvent(toets);
}

// ---- Commands.

void THlvHoofdForm::Knippen()
{
    Bewerk(Bewerking::Knippen);
}

void THlvHoofdForm::Kopieren()
{
    Bewerk(Bewerking::Kopieren);
}

void THlvHoofdForm::Plakken()
{
    Bewerk(Bewerking::Plakken);
}

bool THlvHoofdForm::KanOngedaanMaken()
{
    return Bewerk(Bewerking::KanOngedaanMaken);
}

void THlvHoofdForm::OngedaanMaken()
{
    Bewerk(Bewerking::OngedaanMaken);
}

void THlvHoofdForm::Help()
{
    if (HelpBestand.empty()) {
        MessageDialog("Geen help beschikbaar", mtInformation, mbOKAlleen, 0);
        return;
    }
    if (THlvDlgForm* keten = ActieveDialoog())
        keten->ToonHelp();
    else if (huidigeSubForm_)
        huidigeSubForm_->ToonHelp();
}

void THlvHoofdForm::Rekenmachine()
{
    if (huidigeSubForm_)
        huidigeSubForm_->ToonRekenmachine();
}

void THlvHoofdForm::PaginaAfdrukken()
{
    if (huidigeSubForm_)
        huidigeSubForm_->DrukPagina();
}

void THlvHoofdForm::Schermafdruk()
{
    TWachtCursor cursor;
    AfdrukScherm(this);
}

void THlvHoofdForm::ToonDebugVenster()
{
    ::halvorin::ToonDebugVenster(this);
}

void THlvHoofdForm::AfdrukScherm(QWidget* venster)
{
    // The screen prints on the printer of the page prints.
    const std::unique_ptr<QPrinter> printer = MaakPaginaPrinter();
    ::halvorin::AfdrukScherm(venster, *printer);
}

bool THlvHoofdForm::HeeftTekens(const std::string& tekst)
{
    for (const char c : tekst)
        if (static_cast<unsigned char>(c) > 32)
            return true;
    return false;
}

} // namespace halvorin

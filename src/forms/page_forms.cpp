#include "forms/page_forms.h"

#include "forms/form_control_utilities.h"
#include "forms/form_messages.h"
#include "forms/house_controls.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "forms/page_print.h"
#include "forms/page_scroller.h"
#include "forms/variable_binding.h"
#include "foundation/error_routine.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <climits>

namespace halvorin {

namespace {

std::string MetSpaties(std::string naam)
{
    std::replace(naam.begin(), naam.end(), '_', ' ');
    return naam;
}

// One flag for all page forms: a key is down. Only one page form is active at a time, and the release of a
// key that moved to another page form reaches that one. A release refused while work ran (the key started that
// work, or was let go during it) never comes: the key counts as up once a release was refused since its press.
bool toetsNeer = false;
int geweigerdBijToetsNeer = 0;

bool IsKolomGrid(QWidget* w)
{
    THuisControl* huis = AlsHuisControl(w);
    return huis && huis->Rol() == THuisRol::KolomGrid;
}

} // namespace

// ---- child form ----

THlvChildForm::THlvChildForm(QWidget* ouder) : THlvBasisForm(ouder ? ouder : HuidigForm.data(), false)
{
    move(0, 0);
    hide();
}

void THlvChildForm::PlaatsOpControl(QWidget* control, int hoogte, int breedte)
{
    plaatsHouder_ = control;
    int links = 0;
    int boven = 0;
    for (QWidget* w = control; w && w != HuidigForm.data(); w = w->parentWidget()) {
        links += w->x();
        boven += w->y();
    }
    setGeometry(links, boven, breedte, hoogte);
}

// ---- sub-form ----

THlvSubForm::THlvSubForm(QWidget* ouder) : THlvChildForm(ouder)
{
}

THlvSubForm::~THlvSubForm() = default;

void THlvSubForm::InitVarList()
{
    HuidigForm = HoofdForm ? HoofdForm->Venster() : nullptr;
    if (HuidigeVarList)
        HuidigeVarList->Reset();
}

QWidget* THlvSubForm::GetIndicatorOuder()
{
    if (notebook_ && notebook_->currentWidget())
        return notebook_->currentWidget();
    return this;
}

void THlvSubForm::UpdateOmgeving()
{
    if (HoofdForm)
        HoofdForm->VernieuwWaarschuwingen(this);
}

void THlvSubForm::ToonNotitieMarkering()
{
    if (HoofdForm)
        HoofdForm->ToonNotitieMarkering(GetIndicatorOuder(), PaginaNotitie(PaginaNr) != nullptr);
}

void THlvSubForm::UpdatePaginaStatus()
{
    ToonNotitieMarkering();
    if (HoofdForm) {
        HoofdForm->ToonIndicator();
        HoofdForm->MeldPaginaGewijzigd();
        HoofdForm->ZetSchema(alleenLezen_ ? 'R' : HoofdForm->GebruikersSchema());
    }
    NaPaginaStatus();
}

void THlvSubForm::UpdateNaarStatus()
{
    if (UpdateStatus == 2 && PaginaGeldig(PaginaNr)) {
        UpdateStatus = 5;
        VolledigeInit();
        return;
    }
    THlvBasisForm::UpdateNaarStatus();
}

void THlvSubForm::ZetFocus()
{
    // The page's focus is the focus of the control the user works in on it: the grid a dialog was opened from
    // gets the keys back when the dialog has gone, and a refused cell keeps them when a message box closed over
    // the main window. Only a page without such a control takes the focus itself, and its focus step chooses the
    // control.
    if (QPointer<QWidget> actief = ActiefControl(); actief && actief != this && ControlKanFocus(actief.data()))
        actief->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
    if (!ActiefControl()) {
        ZetFocusDoel(nullptr);
        ZetFocusPending(true);
        TVensterBericht bericht(WM_ZETFOCUS, 0, 0);
        QCoreApplication::sendEvent(this, &bericht);
    }
}

void THlvSubForm::VulPaginas()
{
    paginaNamen_.clear();
    if (notebook_)
        paginaNamen_ = notebook_->PaginaNamen();
    else
        paginaNamen_.push_back(MetSpaties(VanQString(objectName())));
    notities_.resize(paginaNamen_.size());
}

void THlvSubForm::ZetAlleenLezen(bool waarde)
{
    if (waarde == alleenLezen_)
        return;
    alleenLezen_ = waarde;
    ZetAlleenLezenControls(this, waarde);
    if (HoofdForm && HoofdForm->HuidigeSubForm() == this)
        HoofdForm->ZetSchema(waarde ? 'R' : HoofdForm->GebruikersSchema());
}

void THlvSubForm::GaNaarPagina(int index)
{
    if (UpdateStatus != 2 && UpdateStatus != 7 && UpdateStatus != 8)
        return;
    const bool naVerlaten = UpdateStatus == 2;
    UpdateStatus = UpdateStatus == 8 ? 6 : 4;
    // Another page starts at its top left.
    if (schuif_ && index != PaginaNr)
        schuif_->NaarBegin();
    PaginaNr = index;
    try {
        if (HoofdForm)
            HoofdForm->VolgToc();
        ToonPagina();
    } catch (...) {
        VolledigeInit();
        throw;
    }
    VolledigeInit();
    if (naVerlaten)
        BepaalTocItem();
}

bool THlvSubForm::NaarGeldigePagina(int index)
{
    if (!PaginaGeldig(index))
        return false;
    GaNaarPagina(index);
    return true;
}

void THlvSubForm::ToonPagina()
{
    if (notebook_ && PaginaNr >= 0 && PaginaNr < AantalPaginas())
        notebook_->ToonPagina(paginaNamen_[static_cast<std::size_t>(PaginaNr)]);
}

int THlvSubForm::GeldigePagina(int pagina)
{
    try {
        const int n = AantalPaginas();
        const auto eersteGeldige = [&] {
            for (int i = 0; i < n; ++i)
                if (PaginaGeldig(i))
                    return i;
            return -1;
        };
        if (pagina == -1)
            return eersteGeldige();
        if (pagina == INT_MAX) {
            for (int i = n - 1; i >= 0; --i)
                if (PaginaGeldig(i))
                    return i;
            return -1;
        }
        if (pagina == -2)
            return PaginaGeldig(PaginaNr) ? PaginaNr : eersteGeldige();
        return PaginaGeldig(pagina) ? pagina : eersteGeldige();
    } catch (const std::exception& fout) {
        ErrorMessage(std::string("Fout in GeldigePagina: ") + "\r\n" + fout.what(), mtError, mbOKAlleen, 0, false);
        return -1;
    }
}

void THlvSubForm::VoegTabToe(std::vector<std::string>& tabs)
{
    std::string tab = TabNaam();
    if (!isEnabled())
        tab.insert(tab.begin(), '#');
    tabs.push_back(tab);
}

std::string THlvSubForm::TabNaam() const
{
    return MetSpaties(VanQString(objectName()));
}

void THlvSubForm::InitInHoofdForm(QWidget* plaatsHouder)
{
    if (plaatsHouder && plaatsHouder->window() == window())
        QWidget::setTabOrder(plaatsHouder, this);
    notebook_ = qobject_cast<THlvNb*>(ZoekControlVanKlasse(this, THlvNb::staticMetaObject));
    if (!schuif_) {
        ontwerpMaat_ = size();
        schuif_ = new TPaginaSchuif(this, notebook_);
    }
    alleenLezen_ = false;
    if (plaatsHouder && HoofdForm)
        PlaatsOpControl(plaatsHouder, HoofdForm->PaginaHoogte(), HoofdForm->PaginaBreedte());
    VulPaginas();
    paginaTeksten_.assign(paginaNamen_.size(), std::string());
    notities_.clear();
    notities_.resize(paginaNamen_.size());
    InitGegevens();
    VervangJaarCodesInControls(this);
    BouwTocRecs();
    subFormIndex_ = HoofdForm ? HoofdForm->SubFormNaamIndex(TabNaam()) : -1;
    if (HoofdForm) {
        for (int i = 0; i < toc_.Count(); ++i)
            HoofdForm->VoegTocRecToe(toc_.GetTocRec(i), subFormIndex_);
        if (!HoofdForm->HuidigBestand().empty()) {
            try {
                OpenGegevens();
            } catch (const EOpenFout&) {
                InitGegevens();
                HoofdForm->WisHuidigBestand();
            }
        }
    }
}

void THlvSubForm::DrukPagina()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Herstel {
        ~Herstel() { QApplication::restoreOverrideCursor(); }
    } herstel;
    const std::unique_ptr<QPrinter> printer = MaakPaginaPrinter();
    DrukFormAf(this, *printer);
}

void THlvSubForm::StartSubForm(int pagina)
{
    if (schuif_)
        schuif_->NaarBegin();
    show();
    DummyKnop()->setEnabled(true);
    if (HoofdForm && HoofdForm->BoomSelectie()) {
        UpdateStatus = 8;
    } else if (HoofdForm) {
        HoofdForm->MeldToc(toc_, subFormIndex_);
        HoofdForm->ZetActieveTab(TabNaam());
    }
    VoorTonen();
    if (HoofdForm) {
        if (const QColor kleur = HoofdForm->AchtergrondKleur(); kleur.isValid()) {
            QPalette palet = palette();
            palet.setColor(QPalette::Window, kleur);
            setPalette(palet);
            setAutoFillBackground(true);
        }
    }
    if (!NaarGeldigePagina(pagina))
        throw EOngeldigePagina("Kon SubForm niet starten.. geen geldige pagina (PagNr = " + std::to_string(pagina)
                               + ") gevonden");
}

void THlvSubForm::Verlaatsubform()
{
    CalcForm();
    hide();
}

void THlvSubForm::VolgendePagina()
{
    if (!VerlaatPagOk())
        return;
    for (int i = PaginaNr + 1; i < AantalPaginas(); ++i)
        if (NaarGeldigePagina(i))
            return;
    if (HoofdForm && HoofdForm->HeeftVolgendeSubForm())
        HoofdForm->VolgendeSubForm();
    else
        ResetUpdateStatus();
}

void THlvSubForm::VorigePagina()
{
    if (!VerlaatPagOk())
        return;
    for (int i = PaginaNr - 1; i >= 0; --i)
        if (NaarGeldigePagina(i))
            return;
    if (HoofdForm && HoofdForm->HeeftVorigeSubForm())
        HoofdForm->VorigeSubForm();
    else
        ResetUpdateStatus();
}

void THlvSubForm::BouwTocRecs()
{
    toc_.Clear();
    TTocRec kop;
    kop.Naam = TabNaam();
    kop.Niveau = 1;
    kop.Pagina = -1;
    toc_.VoegToe(kop);
    for (int i = 0; i < AantalPaginas(); ++i) {
        const std::string& naam = paginaNamen_[static_cast<std::size_t>(i)];
        if (TrimSpaties(naam).empty())
            continue;
        TTocRec rec;
        rec.Naam = MetSpaties(naam);
        rec.Niveau = 2;
        rec.Pagina = i;
        rec.Tekst1 = paginaTeksten_.size() > static_cast<std::size_t>(i) ? paginaTeksten_[static_cast<std::size_t>(i)]
                                                                         : std::string();
        toc_.VoegToe(rec);
    }
}

void THlvSubForm::KiesTocFocus()
{
    if (TocSubItem != 0)
        TabRichting = 1;
}

void THlvSubForm::ToetsF8()
{
    if (HoofdForm && HoofdForm->NotitiesInGebruik())
        HoofdForm->NotitieBewerken();
}

void THlvSubForm::VorigTocItem()
{
    if (!HoofdForm)
        return;
    const int huidig = HoofdForm->TocIndex();
    const TTocRec* hier = HoofdForm->GetTocRec(huidig);
    if (!hier)
        return;
    for (int i = huidig - 1; i >= 0; --i) {
        TTocRec* rec = HoofdForm->GetTocRec(i);
        if (rec && rec->Pagina != -1 && rec->Niveau <= hier->Niveau) {
            HoofdForm->GaNaarTocRec(rec);
            return;
        }
    }
}

void THlvSubForm::VolgendTocItem()
{
    if (!HoofdForm)
        return;
    const int huidig = HoofdForm->TocIndex();
    const TTocRec* hier = HoofdForm->GetTocRec(huidig);
    if (!hier)
        return;
    for (int i = huidig + 1; i < HoofdForm->TocAantal(); ++i) {
        TTocRec* rec = HoofdForm->GetTocRec(i);
        if (rec && rec->Pagina != -1 && rec->Niveau <= hier->Niveau) {
            HoofdForm->GaNaarTocRec(rec);
            return;
        }
    }
}

void THlvSubForm::VorigeSubForm()
{
    if (VerlaatPagOk() && HoofdForm && HoofdForm->HeeftVorigeSubForm())
        HoofdForm->VorigeSubForm();
}

void THlvSubForm::VolgendeSubForm()
{
    if (VerlaatPagOk() && HoofdForm && HoofdForm->HeeftVolgendeSubForm())
        HoofdForm->VolgendeSubForm();
}

void THlvSubForm::EscapeToets()
{
    if (!VerlaatPagOk() || !HoofdForm)
        return;
    const int huidig = HoofdForm->TocIndex();
    const TTocRec* hier = HoofdForm->GetTocRec(huidig);
    if (!hier)
        return;
    for (int i = huidig - 1; i >= 0; --i) {
        TTocRec* rec = HoofdForm->GetTocRec(i);
        if (!rec || (rec->Niveau >= hier->Niveau && rec->Pagina != -1))
            continue;
        if (rec->Pagina != -1) {
            HoofdForm->GaNaarTocRec(rec);
        } else if (i + 1 == huidig) {
            BovenaanBereikt();
        } else if (TTocRec* eerste = HoofdForm->GetTocRec(i + 1)) {
            HoofdForm->GaNaarTocRec(eerste);
        }
        return;
    }
}

bool THlvSubForm::VerlaatPagOk()
{
    ZetFocusPending(false);
    switch (UpdateStatus) {
    case 0: {
        if (VerlaatControlOk() && MagVerlaten()) {
            UpdateStatus = 2;
            if (QWidget* actief = ActiefControl(); IsKolomGrid(actief)) {
                TNaarCelBericht naarCel(ComponentIndex(actief), 0, 0);
                QCoreApplication::sendEvent(actief, &naarCel);
            }
            return true;
        }
        UpdateStatus = 3;
        UpdateCyclus();
        if (HoofdForm)
            HoofdForm->VolgToc();
        return false;
    }
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
        return true;
    default:   // 1, 3, 6 and anything above 8
        UpdateStatus = 0;
        return true;
    }
}

void THlvSubForm::ZetPaginaNotitie(const std::vector<std::string>& regels)
{
    if (PaginaNr < 0 || PaginaNr >= AantalPaginas())
        return;
    auto& notitie = notities_[static_cast<std::size_t>(PaginaNr)];
    if (regels.empty()) {
        notitie.reset();
    } else if (notitie) {
        if (*notitie != regels) {
            *notitie = regels;
            Gewijzigd = true;
        }
    } else {
        notitie = std::make_unique<std::vector<std::string>>(regels);
        Gewijzigd = true;
    }
    ToonNotitieMarkering();
}

bool THlvSubForm::ZetNotitiesVanPagina(int index, std::vector<std::string> regels)
{
    if (index < 0 || static_cast<std::size_t>(index) >= notities_.size())
        return false;
    auto& notitie = notities_[static_cast<std::size_t>(index)];
    if (regels.empty())
        notitie.reset();
    else
        notitie = std::make_unique<std::vector<std::string>>(std::move(regels));
    if (index == PaginaNr)
        ToonNotitieMarkering();
    return true;
}

void THlvSubForm::VrijNotities()
{
    for (auto& notitie : notities_)
        notitie.reset();
}

const std::vector<std::string>* THlvSubForm::PaginaNotitie(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= notities_.size())
        return nullptr;
    return notities_[static_cast<std::size_t>(index)].get();
}

const std::vector<std::string>* THlvSubForm::PaginaNotitie(const std::string& naam) const
{
    const auto it = std::find(paginaNamen_.begin(), paginaNamen_.end(), naam);
    if (it == paginaNamen_.end())
        return nullptr;
    return PaginaNotitie(static_cast<int>(it - paginaNamen_.begin()));
}

namespace {

// The control the user works in on the main window. While the window system moves the activation back to the main
// window (a message box that closed, another program left), the application has no focus widget for a moment: the
// main window's own focus widget is then the one. A cell editor stands for its grid, which puts it back on its cell.
QWidget* ActieveControl(QWidget* hoofd)
{
    QWidget* control = QApplication::focusWidget();
    if (!control && hoofd)
        control = hoofd->focusWidget();
    for (QWidget* w = control; w && w != hoofd; w = w->parentWidget())
        if (THuisControl* huis = AlsHuisControl(w); huis && huis->Rol() == THuisRol::KolomGrid)
            return w;
    return control;
}

} // namespace

void THlvSubForm::DoApplicationActivate()
{
    const auto stap = [](const char* tekst, const std::function<void()>& actie) {
        try {
            actie();
        } catch (const std::exception& fout) {
            FoutMelding(std::string(tekst) + "\r\n" + fout.what());
        }
    };
    try {
        QWidget* hoofd = HoofdForm ? HoofdForm->Venster() : nullptr;
        stap("Fout in DoApplicationActivate - show form: ", [&] {
            if ((hoofd && !hoofd->isVisible()) || !isVisible()) {
                if (hoofd)
                    hoofd->show();
                show();
                LaatSchermBij();
            }
        });
        if (HoofdForm && HoofdForm->IsMigrationSlave())
            return;
        stap("Fout in DoApplicationActivate - restore: ", [&] {
            if (hoofd && hoofd->isMinimized()) {
                hoofd->showNormal();
                LaatSchermBij();
            }
        });
        QPointer<QWidget> onthouden;
        int kolom = 0;
        int rij = 0;
        stap("Fout in DoApplicationActivate - initzelfstandig: ", [&] {
            // A modal dialog over the main window is the current form: the page under it is left as it is, and
            // the dialog keeps the focus and what the user typed in it.
            const QWidget* modaal = QApplication::activeModalWidget();
            if (hoofd && HuidigForm.data() == hoofd && !HoofdForm->ActieveDialoog() && (!modaal || modaal == hoofd)) {
                onthouden = ActieveControl(hoofd);
                if (THuisControl* huis = AlsHuisControl(onthouden.data());
                    huis && huis->Rol() == THuisRol::KolomGrid)
                    huis->HuidigeCel(kolom, rij);
                initzelfstandig();
            }
        });
        stap("Fout in DoApplicationActivate - Setfocus: ", [&] {
            LaatSchermBij();
            if (onthouden && ControlKanFocus(onthouden.data())) {
                if (IsKolomGrid(onthouden.data())) {
                    TNaarCelBericht naarCel(ComponentIndex(onthouden.data()), kolom, rij);
                    QCoreApplication::sendEvent(onthouden.data(), &naarCel);
                }
                onthouden->setFocus(Qt::OtherFocusReason);
            }
        });
    } catch (const std::exception& fout) {
        FoutMelding(std::string("Fout in DoApplicationActivate: ") + "\r\n" + fout.what());
    }
}

bool THlvSubForm::event(QEvent* gebeurtenis)
{
    // A key that is down when the main window loses the activation (its press opened a warning) is released in
    // the other window, and its release never comes here: the key counts as up, so that the next key on the page
    // is not ignored as one pressed while it is held.
    if (gebeurtenis->type() == QEvent::WindowDeactivate)
        toetsNeer = false;
    return THlvChildForm::event(gebeurtenis);
}

bool THlvSubForm::ToetsVooraf(QKeyEvent* toets)
{
    const int sleutel = toets->key();
    const bool isModifier = sleutel == Qt::Key_Shift || sleutel == Qt::Key_Control || sleutel == Qt::Key_Alt
                            || sleutel == Qt::Key_Meta;
    if (toets->type() == QEvent::KeyRelease) {
        if (!toets->isAutoRepeat())
            toetsNeer = false;
        return false;
    }
    if (toetsNeer && GeweigerdeToetsLoslatingen() != geweigerdBijToetsNeer)
        toetsNeer = false;
    // A key press while an earlier key is still down (or repeated by holding it) is ignored entirely.
    if (toets->isAutoRepeat() || toetsNeer)
        return true;
    if (!isModifier) {
        toetsNeer = true;
        geweigerdBijToetsNeer = GeweigerdeToetsLoslatingen();
    }

    const Qt::KeyboardModifiers mods =
        toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool geen = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool shiftCtrl = mods == (Qt::ShiftModifier | Qt::ControlModifier);
    const bool alt = mods == Qt::AltModifier;

    if (sleutel >= Qt::Key_F1 && sleutel <= Qt::Key_F12)
        VerlaatActiefControl();

    switch (sleutel) {
    case Qt::Key_Escape:
        if (geen)
            EscapeToets();
        break;
    case Qt::Key_PageUp:
        if (geen)
            VorigePagina();
        else if (ctrl)
            VorigTocItem();
        else if (alt)
            VorigeSubForm();
        break;
    case Qt::Key_PageDown:
        if (geen)
            VolgendePagina();
        else if (ctrl)
            VolgendTocItem();
        else if (alt)
            VolgendeSubForm();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (ctrl && sleutel == Qt::Key_Tab) {
            VolgendTocItem();
            return true;
        }
        if (shiftCtrl) {
            VorigTocItem();
            return true;
        }
        break;
    case Qt::Key_Left:
        if (alt && HoofdForm)
            HoofdForm->TocTerug();
        break;
    case Qt::Key_Right:
        if (alt && HoofdForm)
            HoofdForm->TocVooruit();
        break;
    case Qt::Key_F1:
        return true;   // help comes through the main window
    case Qt::Key_F2:
        if (geen)
            ToetsF2();
        break;
    case Qt::Key_F3:
        if (geen)
            ToetsF3();
        break;
    case Qt::Key_F4:
        if (geen)
            ToetsF4();
        break;
    case Qt::Key_F5:
        if (geen)
            ToonRekenmachine();
        else if (shift)
            DebugToets();
        else if (shiftCtrl && HoofdForm)
            HoofdForm->ToonDebugVenster();
        break;
    case Qt::Key_F6:
        if (geen)
            ToetsF6();
        break;
    case Qt::Key_F7:
        if (geen)
            ToetsF7();
        break;
    case Qt::Key_F8:
        if (geen)
            ToetsF8();
        break;
    case Qt::Key_F9:
        if (geen)
            ToetsF9();
        break;
    case Qt::Key_F11:
        if (geen)
            ToetsF11();
        break;
    case Qt::Key_F12:
        if (!HoofdForm)
            break;
        if (geen)
            HoofdForm->OpslaanAls();
        else if (shift)
            HoofdForm->Opslaan();
        else if (ctrl)
            HoofdForm->OpenenDialoog();
        else if (shiftCtrl)
            HoofdForm->PaginaAfdrukken();
        else if (alt)
            HoofdForm->AfdrukScherm(HoofdForm->Venster());
        break;
    default:
        break;
    }
    return false;
}

} // namespace halvorin

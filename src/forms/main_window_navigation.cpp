// The main window's page forms: the registry of page-form classes, their creation, the switch between them,
// the table of contents with its paths, and the back and forward history of visited entries.

#include "forms/dialog_forms.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "forms/wait_cursor.h"
#include "forms/page_header.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace halvorin {

namespace {

// Keeps three lists in step: the register of page-form makers, the page forms made from it, and
// the table-of-contents records that point into the register by index. Navigation by name, by
// path, by neighbour or through the history comes down to ActiveerSubForm, which asks the current
// form for leave, switches and starts the new one. VolgToc then derives the current record from
// the active form, its page and its sub-item, and updates the header and the back history.
// Registration therefore has to come before creation, and creation before a switch.
constexpr std::size_t kTerugHistorie = 25;
constexpr std::size_t kVooruitHistorie = 20;

// Names are compared in this form, so "Deel_1" and "Deel 1" mean the same page form.
std::string MetSpaties(std::string naam)
{
    std::replace(naam.begin(), naam.end(), '_', ' ');
    return naam;
}

std::string Getrimd(const std::string& tekst)
{
    const auto begin = tekst.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    // Both ends are inclusive, hence the + 1: for " ab " begin is 1 and the last position 2, which
    // gives 2 characters.
    return tekst.substr(begin, tekst.find_last_not_of(' ') - begin + 1);
}

// The wait cursor for the duration of a scope, also when an exception passes.

} // namespace

// ---- Registry and creation.

void THlvHoofdForm::RegistreerSubForm(const std::string& naam, TSubFormMaker maak)
{
    auto params = std::make_unique<TsfParamRec>();
    // The panel is taken as it is now. Where it is still null, CreateSubForm asks GetPaginaHouder
    // at creation.
    params->Houder = paginaPaneel_;
    params->Klasse = std::move(maak);
    subFormRegister_.emplace_back(MetSpaties(naam), std::move(params));
}

const std::string& THlvHoofdForm::RegisterNaam(int index) const
{
    // A bad index throws here, a negative one as well because the cast makes it huge;
    // RegisterParams answers the same index with null.
    return subFormRegister_.at(static_cast<std::size_t>(index)).first;
}

const TsfParamRec* THlvHoofdForm::RegisterParams(int index) const
{
    if (index < 0 || index >= AantalGeregistreerd())
        return nullptr;
    return subFormRegister_[static_cast<std::size_t>(index)].second.get();
}

// Makes a new form on every call, so a caller that may come twice checks ZoekSubForm first, as
// BouwSubFormStap does. The result is the position in subForms_, which follows the order of
// creation and is not the register index.
int THlvHoofdForm::CreateSubForm(const std::string& naam)
{
    LogOpstartStap("THlvHoofdForm.CreateSubForm: " + naam);
    TWachtCursor cursor;
    const int index = SubFormNaamIndex(naam);
    if (index < 0)
        throw std::runtime_error("Subform is niet geregistreerd: " + naam);
    const TsfParamRec& params = *subFormRegister_[static_cast<std::size_t>(index)].second;
    HuidigForm = this;
    THlvSubForm* form = params.Klasse(this);
    // These two lists are parallel: ZoekSubForm finds the name in one and returns the same
    // position of the other. They must grow together.
    subForms_.push_back(form);
    subFormNamen_.push_back(MetSpaties(naam));
    std::string componentNaam = MetSpaties(naam);
    std::replace(componentNaam.begin(), componentNaam.end(), ' ', '_');
    // The object name is the way back to the register: "Deel 1" is stored as "Deel_1", and
    // RegisterIndexVan turns it into "Deel 1" again. Renaming the form object breaks that lookup.
    form->setObjectName(NaarQString(componentNaam));
    form->VoltooiAanmaken();
    // Measured before InitInHoofdForm, so that the comparison below shows whether placing this
    // form changed the width.
    const int ontwerpBreedte = PaginaOntwerpBreedte();
    form->InitInHoofdForm(params.Houder ? params.Houder : GetPaginaHouder());
    // The user's overstrike preference holds for a page form made after it was applied as well.
    if (Voorkeuren.Overstrikemode)
        ZetOverwriteMode(form, true);
    // A page form built wider than the pages so far: the tree may have to make room for it.
    if (PaginaOntwerpBreedte() != ontwerpBreedte)
        PlaatsBoom();
    VoorzieVanNotities(naam);
    return static_cast<int>(subForms_.size()) - 1;
}

void THlvHoofdForm::CreateTabSet()
{
    LogOpstartStap("THlvHoofdForm.CreateTabSet");
    std::vector<std::string> tabs;
    for (THlvSubForm* sub : subForms_)
        sub->VoegTabToe(tabs);
    if (!header_)
        return;
    // An installed slot goes before the house header; a header of another class without a slot
    // simply gets no tabs.
    if (auto& k = HoofdVensterKoppelingen(); k.ZetTabs)
        k.ZetTabs(header_, tabs);
    else if (auto* kop = dynamic_cast<THlvHeader*>(header_))
        kop->SetTabs(tabs);
}

THlvSubForm* THlvHoofdForm::ZoekSubForm(const std::string& naam)
{
    const std::string gezocht = MetSpaties(naam);
    for (std::size_t i = 0; i < subForms_.size(); ++i)
        if (subFormNamen_[i] == gezocht)
            return subForms_[i];
    return nullptr;
}

// Searches what is registered, made or not, whereas ZoekSubForm finds only forms already made.
// With a name registered twice the first entry wins.
int THlvHoofdForm::SubFormNaamIndex(const std::string& naam)
{
    const std::string gezocht = MetSpaties(naam);
    for (std::size_t i = 0; i < subFormRegister_.size(); ++i)
        if (subFormRegister_[i].first == gezocht)
            return static_cast<int>(i);
    return -1;
}

int THlvHoofdForm::RegisterIndexVan(THlvSubForm* form) const
{
    if (!form)
        return -1;
    const std::string naam = MetSpaties(VanQString(form->objectName()));
    for (std::size_t i = 0; i < subFormRegister_.size(); ++i)
        if (subFormRegister_[i].first == naam)
            return static_cast<int>(i);
    return -1;
}

// Staged creation: one page form per message, then the message that all are made.
void THlvHoofdForm::BouwSubFormStap(qintptr index, qintptr carried)
{
    // Each step posts the next index, so other events get their turn between two forms. With 3
    // registered forms the indexes 0, 1 and 2 each see to one form and index 3 posts the closing
    // message; carried travels along unchanged.
    if (index < 0 || index >= AantalGeregistreerd()) {
        QCoreApplication::postEvent(this, new TVensterBericht(WM_SUBFORMSGEBOUWD, 0, carried));
        return;
    }
    const std::string& naam = RegisterNaam(static_cast<int>(index));
    if (!ZoekSubForm(naam))
        CreateSubForm(naam);
    QCoreApplication::postEvent(this, new TVensterBericht(WM_BOUWSUBFORM, index + 1, carried));
}

int THlvHoofdForm::PaginaBreedte()
{
    QWidget* houder = GetPaginaHouder();
    // The main window itself is only the last resort of GetPaginaHouder and no page panel, so its
    // width does not count and the answer is 0.
    return houder && houder != this ? houder->width() : 0;
}

int THlvHoofdForm::PaginaHoogte()
{
    QWidget* houder = GetPaginaHouder();
    return houder && houder != this ? houder->height() : 0;
}

QWidget* THlvHoofdForm::GetPaginaHouder()
{
    // From the most specific to the most general: the panel of the current form, that of the first
    // registration, that of the first form made, the window's own page panel, and finally the
    // window. The result is therefore never null.
    if (huidigeSubForm_ && huidigeSubForm_->PlaatsHouder())
        return huidigeSubForm_->PlaatsHouder();
    if (!subFormRegister_.empty() && subFormRegister_.front().second->Houder)
        return subFormRegister_.front().second->Houder;
    if (!subForms_.empty() && subForms_.front()->PlaatsHouder())
        return subForms_.front()->PlaatsHouder();
    return paginaPaneel_ ? paginaPaneel_ : this;
}

// ---- Switching.

// The page form covers the panel that hosts it, also after the panel moved or changed its size.
void THlvHoofdForm::PasSubFormAan(THlvSubForm* form)
{
    QWidget* houder = form->PlaatsHouder();
    // The form is a child of the main window laid over the panel, not a child of the panel. A form
    // or panel that lives in another window keeps its own geometry, since the coordinates below
    // would not apply to it.
    if (!houder || houder->window() != window() || form->parentWidget() != this)
        return;
    form->setGeometry(QRect(houder->mapTo(this, QPoint(0, 0)), houder->size()));
}

// With a page name, pagina is not a page number but the context number handed to the form; without
// one it is the page asked for. False means that the requested page was not opened, true that the
// switch went through, even if StartSubForm reported an error.
bool THlvHoofdForm::ActiveerSubForm(const std::string& naam, const std::string& paginaNaam, int pagina)
{
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatPagOk())
        return false;
    THlvSubForm* nieuw = nullptr;
    int geldig = -1;
    int context = 0;
    try {
        nieuw = ZoekSubForm(naam);
        if (!nieuw)
            throw std::runtime_error("Subform is niet aanwezig: " + naam);
        if (!paginaNaam.empty()) {
            context = pagina;
            const auto& namen = nieuw->PaginaNamen();
            const auto it = std::find(namen.begin(), namen.end(), paginaNaam);
            // An unknown page name becomes -1 and still goes through GeldigePagina, which decides
            // whether there is a page to show.
            pagina = it == namen.end() ? -1 : static_cast<int>(it - namen.begin());
        } else {
            context = nieuw->GetContextNr();
        }
        geldig = nieuw->GeldigePagina(pagina);
        // This test stands before anything is changed, so a form without a valid page leaves the
        // current one active.
        if (geldig < 0)
            return false;
        // Only a real change of form runs the leaving steps. Each has its own handler, so an error
        // in the old form or in the calculation is reported but does not keep the user from the
        // new form.
        if (huidigeSubForm_ && huidigeSubForm_ != nieuw) {
            try {
                huidigeSubForm_->Verlaatsubform();
            } catch (const std::exception& e) {
                FoutMelding(std::string("Verlaatsubform: ") + e.what());
            }
            try {
                Calchoofdform();
            } catch (const std::exception& e) {
                FoutMelding(std::string("Calchoofdform: ") + e.what());
            }
        }
        // The header's member name belongs to the page form that set it.
        if (huidigeSubForm_ != nieuw)
            ZetKopNaam({});
        huidigeSubForm_ = nieuw;
        PasSubFormAan(nieuw);
    } catch (const std::exception& e) {
        // OK brings the user to the first page form. The result stays false even then, because the
        // form asked for did not open.
        if (ErrorMessage(std::string("Fout bij aktiveren subform:\r\r") + e.what(), mtError,
                         Knop(mbOK) | Knop(mbAbort), 0, false) == mrOk)
            StartEersteSubForm();
        return false;
    }
    try {
        // From here on huidigeSubForm_ is already the new form, so a refusal no longer brings the
        // old one back.
        if (!nieuw->VerlaatPagOk())
            return false;
        nieuw->SetContextNr(context);
        try {
            nieuw->StartSubForm(geldig);
        } catch (const std::exception& e) {
            FoutMelding(std::string("StartSubForm: ") + e.what());
        }
        // A modal dialog that is still active gets mrOk as its result, now that the page behind it
        // has changed.
        if (THlvDlgForm* keten = ActieveDialoog(); keten && keten->Modaal()) {
            keten->ZetModalResult(mrOk);
            try {
                LaatSchermBij();
            } catch (const std::exception& e) {
                FoutMelding(std::string("Application.ProcessMessages: ") + e.what());
            }
        }
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("VerlaatPagOk: ") + e.what());
        return false;
    }
}

bool THlvHoofdForm::GaNaarSubForm(const std::string& naam)
{
    return ActiveerSubForm(naam, {}, -1);
}

void THlvHoofdForm::StartEersteSubForm()
{
    if (!subFormRegister_.empty())
        ActiveerSubForm(subFormRegister_.front().first, {}, -1);
}

void THlvHoofdForm::StartHetProgramma()
{
    LogOpstartStap("THlvHoofdForm.StartHetProgramma");
    StartEersteSubForm();
}

void THlvHoofdForm::RegistreerSubForms()
{
}

void THlvHoofdForm::VolgendeSubForm()
{
    const int aantal = AantalGeregistreerd();
    if (aantal == 0)
        return;
    // Wraps around: with 4 forms, index 3 gives (3 + 1) % 4 = 0. Without a current form the index
    // is -1 and the first form follows.
    const int i = (RegisterIndexVan(huidigeSubForm_) + 1) % aantal;
    ActiveerSubForm(RegisterNaam(i), {}, -1);
}

void THlvHoofdForm::VorigeSubForm()
{
    const int aantal = AantalGeregistreerd();
    if (aantal == 0)
        return;
    int i = RegisterIndexVan(huidigeSubForm_) - 1;
    // Both the first form (0 - 1) and no current form (-1 - 1) end up below zero and go to the
    // last one.
    if (i < 0)
        i = aantal - 1;
    // Going back asks for the highest possible page number, where the other steps pass -1.
    ActiveerSubForm(RegisterNaam(i), {}, INT_MAX);
}

bool THlvHoofdForm::HeeftVolgendeSubForm()
{
    // Does not wrap, unlike VolgendeSubForm: at index 2 of 3 forms, 3 < 3 is false. Without a
    // current form it is true as soon as one form is registered.
    return RegisterIndexVan(huidigeSubForm_) + 1 < AantalGeregistreerd();
}

bool THlvHoofdForm::HeeftVorigeSubForm()
{
    return RegisterIndexVan(huidigeSubForm_) > 0;
}

bool THlvHoofdForm::VorigePaginaMogelijk()
{
    // A preceding form is enough, without a look at its pages; only within the first form do the
    // pages themselves decide.
    if (HeeftVorigeSubForm())
        return true;
    if (!huidigeSubForm_)
        return false;
    for (int i = huidigeSubForm_->PaginaNr - 1; i >= 0; --i)
        if (huidigeSubForm_->PaginaGeldig(i))
            return true;
    return false;
}

bool THlvHoofdForm::VolgendePaginaMogelijk()
{
    if (HeeftVolgendeSubForm())
        return true;
    if (!huidigeSubForm_)
        return false;
    for (int i = huidigeSubForm_->PaginaNr + 1; i < huidigeSubForm_->AantalPaginas(); ++i)
        if (huidigeSubForm_->PaginaGeldig(i))
            return true;
    return false;
}

// ---- Table of contents.

void THlvHoofdForm::VoegTocRecToe(TTocRec* rec, int subFormIndex)
{
    rec->SubFormIndex = subFormIndex;
    if (rec->Niveau >= 1 && rec->Niveau <= 5) {
        // Remembers the latest name on each level, so records must be added in the order of the
        // tree. After "A" on level 1 and "B" on level 2 the path is "\A\B"; a following "C" on
        // level 2 gives "\A\C".
        padComponenten_[rec->Niveau - 1] = "\\" + rec->Naam;
        std::string pad;
        for (int n = 0; n < rec->Niveau; ++n)
            pad += padComponenten_[n];
        // A record without a page gets no path and cannot be found by one, but its name still
        // counts in the paths of the records below it.
        rec->Pad = rec->Pagina < 0 ? std::string() : pad;
    }
    // The list and both histories hold the same pointer, so a record must live as long as any of
    // them refers to it. A record with a level outside 1 to 5 is listed too, with its Pad
    // untouched.
    toc_.push_back(rec);
}

TTocRec* THlvHoofdForm::GetTocRec(int index)
{
    return index >= 0 && index < TocAantal() ? toc_[static_cast<std::size_t>(index)] : nullptr;
}

void THlvHoofdForm::VolgToc()
{
    if (toc_.empty() || !huidigeSubForm_)
        return;
    const int subForm = RegisterIndexVan(huidigeSubForm_);
    const int pagina = huidigeSubForm_->PaginaNr;
    const int subItem = huidigeSubForm_->TocSubItem;
    const auto hoort = [&](const TTocRec* rec) {
        return rec->SubFormIndex == subForm && rec->Pagina == pagina && rec->SubItem == subItem;
    };
    // When the current record still fits, nothing happens. This also keeps the chosen record when
    // several share the same form, page and sub-item, where the search below would jump to the
    // first.
    if (const TTocRec* huidig = GetTocRec(tocIndex_); huidig && hoort(huidig))
        return;
    const auto it = std::find_if(toc_.begin(), toc_.end(), hoort);
    if (it == toc_.end())
        return;
    tocIndex_ = static_cast<int>(it - toc_.begin());
    if (OnTocWijziging)
        OnTocWijziging(tocIndex_);
    // The tab first: the header puts the active tab in front of the breadcrumb.
    ZetActieveTab(huidigeSubForm_->TabNaam());
    if (header_) {
        const std::string pad = GetTocPad();
        if (auto& k = HoofdVensterKoppelingen(); k.ZetKruimelpad)
            k.ZetKruimelpad(header_, pad);
        else if (auto* kop = dynamic_cast<THlvHeader*>(header_))
            kop->SetKruimelpad(pad);
    }
    // The front is the entry now shown. After TocTerug the target already stands there, so going
    // back does not add it a second time.
    if (terugHistorie_.empty() || terugHistorie_.front() != *it) {
        terugHistorie_.push_front(*it);
        if (terugHistorie_.size() > kTerugHistorie)
            terugHistorie_.resize(kTerugHistorie);
    }
}

void THlvHoofdForm::ZetActieveTab(const std::string& tab)
{
    if (!header_)
        return;
    if (auto& k = HoofdVensterKoppelingen(); k.ZetActieveTab)
        k.ZetActieveTab(header_, tab);
    else if (auto* kop = dynamic_cast<THlvHeader*>(header_); kop && kop->ActiveTab() != tab)
        kop->SetActiveTab(tab);
}

bool THlvHoofdForm::GaNaarTocRec(TTocRec* rec)
{
    if (!rec || rec->SubFormIndex < 0 || rec->SubFormIndex >= AantalGeregistreerd())
        return false;
    // The sub-item can only be set after the switch, because huidigeSubForm_ is the target form
    // from then on.
    if (!ActiveerSubForm(RegisterNaam(rec->SubFormIndex), {}, rec->Pagina))
        return false;
    if (rec->SubItem < 1) {
        huidigeSubForm_->TocSubItem = 0;
    } else {
        huidigeSubForm_->TocSubItem = rec->SubItem;
        huidigeSubForm_->KiesTocFocus();
    }
    return true;
}

void THlvHoofdForm::GaNaarTocIndex(int index)
{
    if (index != tocIndex_)
        GaNaarTocRec(GetTocRec(index));
}

bool THlvHoofdForm::GaNaarTocPad(const std::string& pad)
{
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatPagOk())
        return false;
    if (pad.empty())
        return true;
    if (pad == "\\") {
        StartEersteSubForm();
        return true;
    }
    // Any path that contains the text matches, and the first in list order wins. Opening the
    // record is not enough for true: tocIndex_, which VolgToc moves, must have arrived at it as
    // well.
    for (std::size_t i = 0; i < toc_.size(); ++i)
        if (toc_[i]->Pad.find(pad) != std::string::npos)
            return GaNaarTocRec(toc_[i]) && tocIndex_ == static_cast<int>(i);
    return false;
}

bool THlvHoofdForm::ZoekTocRec(const std::string& tekst)
{
    const std::string gezocht = Getrimd(tekst);
    if (gezocht.empty())
        return false;
    // All paths are tried before any key, so a path match late in the list goes before a key match
    // at the start.
    auto it = std::find_if(toc_.begin(), toc_.end(),
                           [&](const TTocRec* rec) { return rec->Pad.find(gezocht) != std::string::npos; });
    if (it == toc_.end())
        it = std::find_if(toc_.begin(), toc_.end(),
                          [&](const TTocRec* rec) { return rec->Sleutel.find(gezocht) != std::string::npos; });
    return it != toc_.end() && GaNaarTocRec(*it);
}

std::string THlvHoofdForm::GetTocPad()
{
    const TTocRec* rec = GetTocRec(tocIndex_);
    return rec ? rec->Pad : std::string();
}

int THlvHoofdForm::ZoekTocIndex(const std::string& subFormNaam, const std::string& paginaNaam)
{
    std::string naam = subFormNaam;
    THlvSubForm* form = ZoekSubForm(naam);
    // During a conversion a name may still carry the other year text; it is then tried again with
    // the edition's. The test for an empty text matters, since an empty search text is found at
    // every position.
    if (!form && IsConversie() && !BelastingJaarTekst.empty() && naam.find(BelastingJaarTekst) != std::string::npos) {
        // The search goes on behind the inserted text. If "19" were replaced by "2019", searching
        // from the same position would find the new "19" again and never end.
        for (auto p = naam.find(BelastingJaarTekst); p != std::string::npos;
             p = naam.find(BelastingJaarTekst, p + EditieJaarTekst.size()))
            naam.replace(p, BelastingJaarTekst.size(), EditieJaarTekst);
        form = ZoekSubForm(naam);
    }
    if (!form)
        return -1;
    const auto& namen = form->PaginaNamen();
    const auto it = std::find(namen.begin(), namen.end(), paginaNaam);
    if (it == namen.end())
        return -1;
    const int pagina = static_cast<int>(it - namen.begin());
    const int subForm = RegisterIndexVan(form);
    // Runs from the end, so of several records for one page the last is returned, whereas VolgToc
    // takes the first that also has the right sub-item.
    for (int i = TocAantal() - 1; i >= 0; --i)
        if (toc_[static_cast<std::size_t>(i)]->SubFormIndex == subForm && toc_[static_cast<std::size_t>(i)]->Pagina == pagina)
            return i;
    return -1;
}

// ---- History.

void THlvHoofdForm::TocTerug()
{
    // The front is the current entry, so going back takes at least two. From C, B, A the C moves
    // to the forward history and B is opened.
    if (terugHistorie_.size() < 2)
        return;
    vooruitHistorie_.push_front(terugHistorie_.front());
    terugHistorie_.pop_front();
    // New entries come in at the front, so the cut drops the oldest.
    if (vooruitHistorie_.size() > kVooruitHistorie)
        vooruitHistorie_.resize(kVooruitHistorie);
    GaNaarTocRec(terugHistorie_.front());
}

void THlvHoofdForm::TocVooruit()
{
    if (vooruitHistorie_.empty())
        return;
    TTocRec* rec = vooruitHistorie_.front();
    vooruitHistorie_.pop_front();
    // The record is not put back into the back history here; VolgToc does that once the page is
    // shown.
    GaNaarTocRec(rec);
}

} // namespace halvorin

/*
 * Lets the user edit one row at a time from fourteen lists, in one modeless dialog. The
 * constructor wraps the lists in closures and lays out the pages, storing bindings that look up
 * the row when they run. InitVarList runs the bindings of the page in view, after adding a row to
 * an empty list. Stepping moves the index kept by the list itself and then sets the dialog up
 * again. CalcPagina recomputes the figures and UpdateTekst adjusts warnings and captions to the
 * row. The page index must be valid by then, as these methods raise otherwise.
 */
#include "screens/ui/list_row_dialog.h"
#include "screens/ui/row_dialog_instance.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/herinv_list.h"
#include "profit/winst_data.h"
#include "returnmodel/innovation_box.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace halvorin {

namespace {

struct TPaginaInfo {
    const char* Naam;
    const char* Kop;
    const char* Help;
};
// Indexed by page number, so the order must stay that of TSpecPagina. A missing entry would still
// compile and leave null pointers at the end.
constexpr std::array<TPaginaInfo, TSpOthersDlg::kPaginas> kPaginaInfo{{
    {"ModelC", "Zeescheepvaart volgens tonnageregeling", "Zeescheepvaart"},
    {"OctrooiBox", "Innovatiebox", "Innovatiebox"},
    {"BuitVrij", "Vrijstelling wegens buitenlandse winst (overgangsregeling)", "Aftrek_elders_belast"},
    {"BuitVerdrag", "Verrekening wegens buitenlandse bronbelasting", "Aftrek_elders_belast"},
    {"BuitBesluit", "Royalty's in innovatiebox", "Aftrek_elders_belast"},
    {"BuitPassive", "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming", "Laagbelaste_buitenlandse"},
    {"BuitControlled", "Voordelen uit hoofde van gecontroleerd lichaam", "Gecontroleerde_lichamen"},
    {"ObjVrij", "Objectvrijstelling voor buitenlandse ondernemingswinsten", "Objectvrijstelling"},
    {"WillAf", "Willekeurige afschrijvingen op bedrijfsmiddelen Nederland tijdens boekjaar",
     "Willekeurige_afschrijvingen"},
    {"DividTax", "Aan dividendbelasting onderworpen winstuitdelingen", "Niet_aftrekbare_bedragen"},
    {"HIR", "Specificatie (huidige stand) herinvesteringsreserve", "Herinvesteringsreserve"},
    {"Boetes", "Specificatie Van aftrek uitgesloten boetes", "Niet_aftrekbare_kosten"},
    {"NietAfKosten", "Overige kosten die niet of gedeeltelijk aftrekbaar zijn ", "Niet_aftrekbare_kosten"},
    {"APV", "Afgezonderd particulier vermogen (APV)", "APV"},
}};

// The QPointer turns null by itself when the dialog is destroyed, so a closed and deleted instance
// is never handed out.
QPointer<TSpOthersDlg>& Instantie()
{
    static QPointer<TSpOthersDlg> instantie;
    return instantie;
}

THerInvList* HerInvLijst()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    return winst ? &winst->GetWHerInv() : nullptr;
}

} // namespace

// The closures call the getter anew on each use, so no list pointer outlives a change of return.
// Aantal and Index cope with a missing return or list (0 and nullptr); Leeg, Nieuw and Regel do
// not, so callers test Index or Aantal first.
template <class Lijst>
TSpOthersDlg::TLijstToegang TSpOthersDlg::Toegang(std::function<Lijst*()> lijst)
{
    TLijstToegang t;
    t.Aantal = [lijst] {
        Lijst* l = AangifteAangemaakt() ? lijst() : nullptr;
        return l ? l->Count() : 0;
    };
    t.Leeg = [lijst](int i) {
        // Two list interfaces are served, chosen at compile time: GetRegel gives a row by
        // reference, GetAfsc gives a pointer.
        if constexpr (requires(Lijst& l) { l.GetRegel(0); })
            return lijst()->GetRegel(i).IsLeeg();
        else
            return lijst()->GetAfsc(i)->IsEmpty();
    };
    t.Nieuw = [lijst] {
        if constexpr (requires(Lijst& l) { l.NieuweRegel(); })
            lijst()->NieuweRegel();
        else
            lijst()->NieuweRij();
    };
    // Points at the list's own index, so writing through it changes the current row for whoever
    // else reads that list.
    t.Index = [lijst]() -> int* {
        Lijst* l = AangifteAangemaakt() ? lijst() : nullptr;
        return l ? &HuidigeRegelVan(*l) : nullptr;
    };
    t.Regel = [lijst](int i) -> TObject* {
        if constexpr (requires(Lijst& l) { l.GetRegel(0); })
            return &lijst()->GetRegel(i);
        else
            return lijst()->GetAfsc(i);
    };
    return t;
}

TSpOthersDlg::TSpOthersDlg(QWidget* eigenaar) : TRegelDlg(eigenaar)
{
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    nbSpecPagina = new THlvNb(this);
    nbSpecPagina->setGeometry(0, 0, 640, 440);
    // Adding the pages in table order makes the notebook index equal to the TSpecPagina value.
    for (const TPaginaInfo& info : kPaginaInfo)
        nbSpecPagina->VoegPaginaToe(info.Naam);

    // Captures nothing and is copied into the getters, which run after the constructor has ended;
    // the return need not exist yet here.
    auto a = [] { return &Aangifte().Lijsten; };
    lijsten_[spModelC] = Toegang<TModelC>([a] { return a()->ModelC.get(); });
    lijsten_[spOctrooiBox] = Toegang<TInnovatiebox>([a] { return a()->Innovatiebox.get(); });
    lijsten_[spBuitVrij] = Toegang<TBuitOvergang>([a] { return a()->BuitOvergang.get(); });
    // This list and the next are members of BuitenBelast, so that object must exist whenever the
    // return does.
    lijsten_[spBuitVerdrag] = Toegang<TBuitExInnov>([a] { return &a()->BuitenBelast->BuitExInnov; });
    lijsten_[spBuitBesluit] = Toegang<TBuitInnov>([a] { return &a()->BuitenBelast->BuitInnov; });
    lijsten_[spBuitPassive] = Toegang<TBuitLaag>([a] { return a()->BuitLaag.get(); });
    lijsten_[spBuitControlled] = Toegang<TBuitControlled>([a] { return a()->BuitControlled.get(); });
    lijsten_[spObjVrij] = Toegang<TObjVrij>([a] { return a()->ObjVrij.get(); });
    lijsten_[spWillAf] = Toegang<TWillekList>([a] { return a()->WillekList.get(); });
    lijsten_[spDividTax] = Toegang<TDivTaxList>([a] { return a()->DivTaxList.get(); });
    // Unlike the others, this list belongs to the profit data of the main form and can be absent
    // while a return exists.
    lijsten_[spHIR] = Toegang<THerInvList>([] { return HerInvLijst(); });
    lijsten_[spBoetes] = Toegang<TBoeteLijst>([a] { return a()->BoeteLijst.get(); });
    lijsten_[spNietAfKosten] = Toegang<TNietAfLijst>([a] { return a()->NietAfLijst.get(); });
    lijsten_[spAPV] = Toegang<TApv>([a] { return a()->Apv.get(); });

    // Must precede the width measurement below, which looks at the finished controls.
    BouwPaginas();

    btVorige = new QPushButton(QStringLiteral("<"), this);
    btVorige->setToolTip(QStringLiteral("Vorige (PgUp)"));
    btVolgende = new QPushButton(QStringLiteral(">"), this);
    btVolgende->setToolTip(QStringLiteral("Volgende (PgDn)"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    // The dialog is as wide as its widest page asks: a description of 64 characters shows whole beside its
    // caption, within the dialog's edge.
    int breedte = 640;
    // A control ending at x = 700 makes the dialog 708 wide; nothing makes it narrower than 640.
    for (int pagina = 0; pagina < kPaginas; ++pagina)
        for (QWidget* w : nbSpecPagina->Pagina(pagina)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            breedte = std::max(breedte, w->x() + w->width() + 8);
    nbSpecPagina->setGeometry(0, 0, breedte, 440);
    btVorige->setGeometry(8, 448, 32, 25);
    btVolgende->setGeometry(44, 448, 32, 25);
    help->setGeometry(breedte - 170, 448, 75, 25);
    sluiten->setGeometry(breedte - 87, 448, 75, 25);
    // Without focus of their own the buttons leave it in the cell being edited, which is why Stap
    // has to leave that cell itself.
    for (QPushButton* knop : {btVorige, btVolgende, help, sluiten})
        knop->setFocusPolicy(Qt::NoFocus);
    connect(btVorige, &QPushButton::clicked, this, [this] { VorigeRegel(); });
    connect(btVolgende, &QPushButton::clicked, this, [this] { VolgendeRegel(); });
    connect(help, &QPushButton::clicked, this, [this] { ToonHelp(); });
    connect(sluiten, &QPushButton::clicked, this, [this] { close(); });
    setFixedSize(breedte, 480);
}

TSpOthersDlg::~TSpOthersDlg() = default;

// Starts a page with its heading and row number and returns the builder placed below them. Call it
// once per page, since it also sets the lbNummer entry that InitVarList fills.
TPaginaOpbouw TSpOthersDlg::Opbouw(int pagina)
{
    TPaginaOpbouw o(nbSpecPagina->Pagina(pagina), koppelingen_[pagina], 440);
    o.Tekst(kPaginaInfo[static_cast<std::size_t>(pagina)].Kop, true);
    auto* volgnummer = new TNewLabel("Volgnummer:", o.Pagina());
    volgnummer->move(o.LabelX, o.Y + 3);
    lbNummer[static_cast<std::size_t>(pagina)] = new TNewLabel("1", o.Pagina());
    lbNummer[static_cast<std::size_t>(pagina)]->move(o.LabelX + 90, o.Y + 3);
    o.Y += o.RijHoogte + 6;
    return o;
}

void TSpOthersDlg::ControleerPagina(const char* tekst) const
{
    if (pagina_ < 0 || pagina_ >= kPaginas)
        throw ESpecPagina(tekst);
}

void TSpOthersDlg::ZetPageIndex(int pagina)
{
    pagina_ = pagina;
    if (pagina >= 0 && pagina < kPaginas)
        nbSpecPagina->setCurrentIndex(pagina);
}

// Gives 0 for an invalid page instead of raising.
int TSpOthersDlg::AantalRegels() const
{
    if (pagina_ < 0 || pagina_ >= kPaginas)
        return 0;
    return lijsten_[static_cast<std::size_t>(pagina_)].Aantal();
}

// Needs a valid page. The result is 0 for an empty list as well as for the first row; AantalRegels
// tells them apart. The stored index is left as it is: 7 in a list of 3 rows is reported as 2.
int TSpOthersDlg::GetoondeRegel() const
{
    const TLijstToegang& t = lijsten_[static_cast<std::size_t>(pagina_)];
    const int* index = t.Index();
    const int aantal = t.Aantal();
    if (!index || aantal == 0)
        return 0;
    return std::clamp(*index, 0, aantal - 1);
}

// Null without a list or rows. The page decides the row's real type, and callers cast to it
// without a check, so page and type must agree.
TObject* TSpOthersDlg::HuidigeRegel(int pagina) const
{
    const TLijstToegang& t = lijsten_[static_cast<std::size_t>(pagina)];
    const int aantal = t.Aantal();
    const int* index = t.Index();
    if (!index || aantal == 0)
        return nullptr;
    return t.Regel(std::clamp(*index, 0, aantal - 1));
}

void TSpOthersDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    ControleerPagina("foutieve nbSpecPagina.PageIndex");
    const auto p = static_cast<std::size_t>(pagina_);
    TLijstToegang& t = lijsten_[p];
    // Without a list the bindings are not run, because their getters would have no row to point
    // into.
    if (!t.Index())
        return;
    // A list without rows gets its empty row, so that there is always a row to edit.
    if (t.Aantal() == 0)
        t.Nieuw();
    // From zero-based to the number shown, kept within the list: index -1 gives 1, and index 4
    // with 3 rows gives 3.
    const int nummer = std::max(*t.Index(), 0) + 1;
    lbNummer[p]->SetCaption(std::to_string(std::min(nummer, t.Aantal())));
    // Ties the controls to the fields of the row that is current now, so this has to run again
    // after each change of row.
    for (const auto& koppel : koppelingen_[p])
        koppel();
}

void TSpOthersDlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    ControleerPagina("foutieve HlvNb1.PageIndex");
    if (!AangifteAangemaakt())
        return;
    // The innovation box and the reinvestment reserve have a calculation of their own; the other
    // pages recalculate through Herbereken.
    switch (pagina_) {
    case spOctrooiBox:
        BerekenInnovatiebox(Aangifte());
        break;
    case spHIR:
        if (THerInvList* lijst = HerInvLijst())
            lijst->CalcTotalen();
        break;
    default:
        Herbereken();
        break;
    }
}

void TSpOthersDlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    ControleerPagina("foutieve nbSpecPagina.PageIndex");
    TObject* regel = HuidigeRegel(pagina_);
    if (!regel)
        return;
    const bool functioneel = Aangifte().JaNee[70] == "j";
    // Only pages listed here have something that depends on the row; lbLandFout is null for pages
    // built without such a label.
    switch (pagina_) {
    case spBuitVrij:
        lbLandFout[spBuitVrij]->setVisible(FouteLandcode(static_cast<TBuitOvergangData*>(regel)->LandCode));
        break;
    case spBuitVerdrag:
    case spBuitBesluit: {
        auto* rij = static_cast<TBuitVerrekeningData*>(regel);
        lbLandFout[static_cast<std::size_t>(pagina_)]->setVisible(FouteLandcode(rij->LandCode));
        (pagina_ == spBuitVerdrag ? lbPercVerdrag3 : lbPercVerdrag4)->setEnabled(rij->GebruikLandenCheck == "j");
        break;
    }
    case spBuitPassive:
        lbLandFout[spBuitPassive]->setVisible(FouteLandcode(static_cast<TBuitLaagData*>(regel)->LandCode));
        lbInEuro5->setVisible(functioneel);
        break;
    case spBuitControlled:
        lbInEuro6->setVisible(functioneel);
        break;
    case spObjVrij:
        lbLandFout[spObjVrij]->setVisible(FouteLandcode(static_cast<TObjVrijData*>(regel)->LandCode));
        break;
    case spAPV: {
        auto* rij = static_cast<TApvData*>(regel);
        lbApvActiviteiten->setEnabled(rij->IsOnderneming == "j");
        lbApvWinstbelasting->setEnabled(rij->IsOnderneming == "j");
        lbApvMelding->SetCaption(rij->Melding);
        break;
    }
    default:
        break;
    }
}

void TSpOthersDlg::SetHelpContext()
{
    ControleerPagina("foutieve nbSpecPagina.PageIndex");
    HelpContextString = kPaginaInfo[static_cast<std::size_t>(pagina_)].Help;
}

void TSpOthersDlg::Stap(bool vooruit)
{
    ControleerPagina("foutieve nbSpecPagina.PageIndex");
    // Comes before the index moves, while the control is still bound to the row being left.
    VerlaatActiefControl();
    TLijstToegang& t = lijsten_[static_cast<std::size_t>(pagina_)];
    int* index = t.Index();
    if (!index)
        return;
    const int aantal = t.Aantal();
    if (vooruit) {
        *index = std::clamp(*index, 0, std::max(aantal - 1, 0));
        // No step forward from an empty row, or repeated PgDn would pile up empty rows.
        if (aantal > 0 && t.Leeg(*index))
            return;
        // From the last of 3 rows the index goes from 2 to 3, one row is appended and the loop
        // ends at 4 rows. It relies on Nieuw raising the count.
        ++*index;
        while (*index > t.Aantal() - 1)
            t.Nieuw();
    } else {
        // A stale index counts as the last row, so 5 with 3 rows becomes 2 and the step ends at 1.
        if (aantal > 0 && *index > aantal - 1)
            *index = aantal - 1;
        if (*index < 1)
            return;
        --*index;
    }
    initzelfstandig();
}

void TSpOthersDlg::VorigeRegel() { Stap(false); }
void TSpOthersDlg::VolgendeRegel() { Stap(true); }

bool TSpOthersDlg::ToetsVooraf(QKeyEvent* toets)
{
    // The step keys are tried before the base class, which does not see a key that was used here.
    if (StapToets(toets, QEvent::KeyPress, [this](bool vooruit) { Stap(vooruit); }))
        return true;
    return THlvDlgForm::ToetsVooraf(toets);
}

TSpOthersDlg* OpenSpecificatieDialoog(int pagina, THlvBasisForm* achter)
{
    // The callback sets the page on the new instance, which would otherwise stay on page 0. It
    // captures by reference, so it is valid only during this call.
    return OpenEnigeDialoog(Instantie(), [&](TSpOthersDlg& nieuw) {
        nieuw.ZetPageIndex(pagina);
        nieuw.Achter = achter;
    });
}

TSpOthersDlg* SpecificatieDialoog() { return Instantie().data(); }

} // namespace halvorin

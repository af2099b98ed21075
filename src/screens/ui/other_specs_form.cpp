/*
 * Runs the specifications form after it is built: it picks the calculation that belongs to a page,
 * marks filled pages in the table of contents and handles the rows of the list pages. The list
 * handlers ask HuidigeLijst for the callbacks of the page in PaginaNr, so one set of handlers
 * serves lists of different types. A list is kept with one empty row at its end, which adding and
 * inserting make use of. The handlers change the return's own list and its current index first,
 * and then have the view filled again from them. A row dialog is opened after that index has been
 * set.
 */
#include "screens/ui/other_specs_form.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/innovation_box.h"
#include "returnmodel/interest_limitation.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/tax_computation.h"
#include "returnmodel/value_names.h"
#include "screens/ui/list_row_dialog.h"
#include "screens/ui/shareholder_dialogs.h"

#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

// The position in this table is the page number, as in kTocInfo, in the array of BuildArray and in
// the switch of RekenPagina. A page put in between has to be added at the same place in all of
// them. Too many entries do not compile, but too few leave empty entries at the end without an
// error.
constexpr std::array<TTabelPagina, TSubFormOthers::kPaginas> kPaginaInfo{{
    {"Aandeelhouders", "Aandeelhouders", "Aandeelhouders"},
    {"Verzoek", "Aftrek_elders_belast", "Aftrek_elders_belast 1"},
    {"BuitenVrij", "Aftrek_elders_belast", "Aftrek_elders_belast 2"},
    {"BuitExInnov", "Aftrek_elders_belast", "Aftrek_elders_belast 4"},
    {"BuitInnov", "Aftrek_elders_belast", "Aftrek_elders_belast 4"},
    {"BuitenLaag", "Laagbelaste_buitenlandse", "Aftrek_elders_belast 6"},
    {"Overrule buitenbelast", "Aftrek_elders_belast", "Aftrek_elders_belast 6"},
    {"Overrule teksten", "Aftrek_elders_belast", "Aftrek_elders_belast 6"},
    {"BuitControlled", "Gecontroleerde_lichamen", "Aftrek_elders_belast 6"},
    {"ObjVrij", "Objectvrijstelling", "Aftrek_elders_belast 6"},
    {"Houdster", "Houdster", "ModelB 1"},
    {"Zeescheepvaart", "Zeescheepvaart", "Zeescheepvaart"},
    {"InnovatieBox", "Octrooibox", "InnovatieBox"},
    {"WillAf", "Willekeurige_afschrijvingen", "Willekeurige_afschrijvingen"},
    {"Boete", "Niet_Aftrekbare_Kosten", "Niet_Aftrekbare_Kosten"},
    {"NietAfKosten", "Niet_Aftrekbare_Kosten", "Niet_Aftrekbare_Kosten"},
    {"APV", "APV", "APV"},
    {"GeneriekeRenteAftrek", "Generieke_renteaftrekbeperking", "Generieke_renteaftrekbeperking"},
    {"GeneriekeRenteAftrek2", "Generieke_renteaftrekbeperking", "Generieke_renteaftrekbeperking"},
    {"GenriekeRenteAftrek3", "Generieke_renteaftrekbeperking", "Generieke_renteaftrekbeperking"},
    {"GeneriekeRenteAftrek4", "Generieke_renteaftrekbeperking", "Generieke_renteaftrekbeperking"},
}};

// Caption and level of a page in the table of contents. The form's heading has level 1, so level 2
// stands directly below it, and level 3 below the last page of level 2.
struct TTocInfo {
    const char* Naam;
    int Niveau;
};
// Pages 2 to 9 have level 3 and so fall under page 1. Links on pages 1 and 6 name several of these
// captions as their target, so a changed caption needs the same change in BouwLinks.
constexpr std::array<TTocInfo, TSubFormOthers::kPaginas> kTocInfo{{
    {"Aandeelhouders", 2},
    {"Voorkoming dubbele belasting", 2},
    {"Overgangsregeling vrijstelling wegens buitenlandse winst", 3},
    {"Inkomsten exclusief royalty's in innovatiebox", 3},
    {"Royalty's in innovatiebox", 3},
    {"Verrekening wegens buitenlandse laagbelaste beleggingsonderneming", 3},
    {"Overzicht en overrulen", 3},
    {"Toelichting op berekening buitenlandse winst/verlies", 3},
    {"Voordelen uit hoofde van gecontroleerde lichamen", 3},
    {"Objectvrijstelling voor buitenlandse ondernemingswinsten", 3},
    {"Houdster-, licentie- en/of financieringsactiviteiten", 2},
    {"Spec. winst uit zeescheepvaart", 2},
    {"Spec. Innovatiebox", 2},
    {"Spec. willekeurige afschrijvingen", 2},
    {"Spec. Van aftrek uitgesloten boetes", 2},
    {"Spec. Overige kosten die niet of gedeeltelijk aftrekbaar zijn", 2},
    {"Spec. Afgezonderd particulier vermogen", 2},
    {"Generieke renteaftrekbeperking (1/4)", 2},
    {"Generieke renteaftrekbeperking (2/4)", 2},
    {"Generieke renteaftrekbeperking (3/4)", 2},
    {"Generieke renteaftrekbeperking (4/4)", 2},
}};

// The base form's own table of contents is replaced by BouwTocRecs below; it gets none.
constexpr std::span<const TTabelToc> kGeenToc{};

// An unanswered question counts as no: an empty string, "n" and a capital "J" all give false.
bool Ja(const std::string& antwoord) { return antwoord == "j"; }

// Whether the Dutch own text with this number holds no line with text.
bool EigenTekstLeeg(int nummer)
{
    // A line with nothing but blanks counts as empty because it is trimmed first. Lines are
    // numbered from 1 up to and including kMemoRegels.
    const TAangifteData& a = Aangifte();
    for (int regel = 1; regel <= kMemoRegels; ++regel)
        if (!Trim(a.Memo(0, nummer, regel)).empty())
            return false;
    return true;
}

} // namespace

// The result is a function that yields a pointer to the value, which is why callers write
// *BedragVan("...")() to read it. A key that belongs to neither VpArray nor GwwArray is taken as
// an index in BiljetArray.
TBedragRef BedragVan(const char* sleutel)
{
    const TWaardePlek plek = WaardePlek(sleutel);
    switch (plek.Array) {
    case TWaardeArray::VpArray: return V(plek.Index);
    case TWaardeArray::GwwArray: return G(plek.Index);
    default: return B(plek.Index);
    }
}

// Just the index of the key is used, not its array, so the key must be that of a JaNee answer. The
// key of an amount would give the answer that happens to have the same index.
TTekstRef JaNeeVan(const char* sleutel) { return JN(WaardePlek(sleutel).Index); }

// The order of the builders matters. BouwPagina12 places its fields below the list that
// BouwLijstPaginas made, and BouwLinks looks up labels by their text, so it comes after the pages
// that hold them.
TSubFormOthers::TSubFormOthers(QWidget* ouder)
    : TTabelPaginaForm(ouder, kPaginaInfo, kGeenToc,
                       {"TSubFormOthers.InitVarList PaginaNr not defined ",
                        "TSubFormOthers.SetHelpContext PaginaNr not defined "})
{
    BouwLijstPaginas();
    BouwPagina1();
    BouwPagina6();
    BouwPagina7();
    BouwPagina10();
    BouwPagina12();
    BouwPagina17();
    BouwPagina18();
    BouwPagina19();
    BouwPagina20();
    BouwLinks();
}

TSubFormOthers::~TSubFormOthers() = default;

// Record 0 is the form's heading and page i becomes record i + 1, so page 12 is record 13.
// BuildArray counts on this shift. The table is cleared first, so that a second call does not
// double the records.
void TSubFormOthers::BouwTocRecs()
{
    Toc().Clear();
    TTocRec kop;
    kop.Naam = TabNaam();
    kop.Niveau = 1;
    Toc().VoegToe(kop);
    for (int i = 0; i < kPaginas; ++i) {
        TTocRec rec;
        rec.Naam = kTocInfo[static_cast<std::size_t>(i)].Naam;
        rec.Niveau = kTocInfo[static_cast<std::size_t>(i)].Niveau;
        rec.Pagina = i;
        rec.SubItem = 0;
        Toc().VoegToe(rec);
    }
}

void TSubFormOthers::SetAlmanakContext()
{
    if (!GeldigePagina()) {
        DebugMelding("TSubFormOthers.SetAlmanakContext PaginaNr not defined " + std::to_string(PaginaNr));
        return;
    }
    TTabelPaginaForm::SetAlmanakContext();
}

// The calculation step of a page; false for an index outside the form.
static bool RekenPagina(int pagina)
{
    TAangifteData& a = Aangifte();
    TAangifteLijsten& l = a.Lijsten;
    switch (pagina) {
    case 0: l.AandeelList->Bereken(); break;
    // Pages 1 to 8 share one calculation of the tax due, so an entry on one of them also refreshes
    // the amounts shown on the others.
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: BerekenVerschuldigdeBelasting(a); break;
    case 9: l.ObjVrij->BerekenTotaal(); break;
    case 10: l.ModelB->BerekenTotalen(); break;
    case 11: BerekenTonnagewinst(a); break;
    case 12: BerekenInnovatiebox(a); break;
    case 13: l.WillekList->CalcTotalen(); break;
    case 14: l.BoeteLijst->BerekenTotaal(); break;
    case 15: l.NietAfLijst->BerekenTotaal(); break;
    case 16: ControleerApv(a); break;
    case 17: case 18: case 19: case 20: BerekenRenteaftrekbeperking(a); break;
    // A page added without a case here ends up as the debug message of the two callers.
    default: return false;
    }
    return true;
}

void TSubFormOthers::CalcPagina()
{
    // The base step also runs without a return; the page's own calculation reads the return's
    // lists and therefore waits until there is one.
    TTabelPaginaForm::CalcPagina();
    if (!AangifteAangemaakt())
        return;
    if (!RekenPagina(PaginaNr))
        DebugMelding("TSubFormOthers.CalcPagina PaginaNr not defined " + std::to_string(PaginaNr));
}

// Here the page's calculation comes before the base step, the reverse of CalcPagina. Page 0 is
// left out: its test stands before RekenPagina because that call does the calculating, and the
// shareholders are calculated in CalcPagina.
void TSubFormOthers::CalcForm()
{
    if (AangifteAangemaakt() && PaginaNr != 0 && !RekenPagina(PaginaNr))
        DebugMelding("TSubFormOthers.CalcSubForm PaginaNr not defined " + std::to_string(PaginaNr));
    TTabelPaginaForm::CalcForm();
}

void TSubFormOthers::BuildArray()
{
    if (!AangifteAangemaakt())
        return;
    const TAangifteData& a = Aangifte();
    const TAangifteLijsten& l = a.Lijsten;
    // The entries stand in page order. The field pages, except page 10, have a fixed false and so
    // get no mark from here. Page 12 goes by answer 132 and not by the rows of its list.
    const bool gevuld[kPaginas] = {
        !l.AandeelList->IsLeeg(),
        false,
        !l.BuitOvergang->IsLeeg(),
        !l.BuitenBelast->BuitExInnov.IsLeeg(),
        !l.BuitenBelast->BuitInnov.IsLeeg(),
        !l.BuitLaag->IsLeeg(),
        false,
        false,
        !l.BuitControlled->IsLeeg(),
        !l.ObjVrij->IsLeeg(),
        l.ModelB->IsVanToepassing(a.JaNee[15]),
        !l.ModelC->IsLeeg(),
        Ja(a.JaNee[132]),
        l.WillekList->HasFilledRows(),
        !l.BoeteLijst->IsLeeg(),
        !l.NietAfLijst->IsLeeg(),
        !l.Apv->IsLeeg(),
        false, false, false, false,
    };
    for (int i = 0; i < kPaginas; ++i)
        if (gevuld[i])
            MarkeerIngevuld(i + 1);   // record 0 is the form's own heading
}

void TSubFormOthers::UpdateTekst()
{
    if (AangifteAangemaakt() && GeldigePagina()) {
        const TAangifteData& a = Aangifte();
        const auto ja = [&a](int i) { return Ja(a.JaNee[i]); };
        switch (PaginaNr) {
        case 6:
            lbInvoer->SetCaption("Invoer altijd in euro's");
            lbInvoer->setVisible(ja(70));
            break;
        case 7: {
            // The third hint (own text 176) has no condition of its own: it stays hidden.
            for (TNewLabel* hint : lbEigenToelichting)
                hint->hide();
            // Any answer other than "b", an empty one too, lets the hints through. A hint then
            // appears when its amount is not zero while the own text is still blank: 500 in
            // b_EldersEvEnr with an empty text 174 shows the first one.
            if (*JaNeeVan("PrintVerzendEldersBelast")() != "b") {
                lbEigenToelichting[0]->setVisible(*BedragVan("b_EldersEvEnr")() != 0 && EigenTekstLeeg(174));
                lbEigenToelichting[1]->setVisible(*BedragVan("b_EldersVerBron")() != 0 && EigenTekstLeeg(175));
            }
            break;
        }
        default:
            PaginaRegels();
            break;
        }
    }
    TTabelPaginaForm::UpdateTekst();
}

// ---- list pages ----

TSubFormOthers::TLijstPagina* TSubFormOthers::HuidigeLijst()
{
    // The page number is checked before it is used as an index. Without a return the callbacks
    // would have no list to work on.
    if (!GeldigePagina() || !AangifteAangemaakt())
        return nullptr;
    TLijstPagina& l = lijsten_[static_cast<std::size_t>(PaginaNr)];
    // A field page keeps the default entry, whose View is null, and that is how it is told apart
    // from a list page.
    return l.View ? &l : nullptr;
}

QTreeWidget* TSubFormOthers::LijstView(int pagina) const
{
    return pagina >= 0 && pagina < kPaginas ? lijsten_[static_cast<std::size_t>(pagina)].View : nullptr;
}

void TSubFormOthers::VoorKoppelen()
{
    if (TLijstPagina* l = HuidigeLijst()) {
        // Normalising comes before filling because it removes and appends rows; the other way
        // round the view would show rows the list no longer has.
        l->Normaliseer();
        VulLijst(*l);
    }
    if (PaginaNr == 1) {
        // The St. Gobain question only applies to a foreign taxpayer.
        const bool cbiljet = Ja(Aangifte().JaNee[149]);
        for (QWidget* w : {static_cast<QWidget*>(lbGobainKop), static_cast<QWidget*>(lbGobain),
                           static_cast<QWidget*>(rgGobain)})
            w->setEnabled(cbiljet);
    }
    if (PaginaNr == 6)
        lbFunctioneel6->setVisible(Ja(Aangifte().JaNee[70]));
}

// Existing items of the view are reused: the text of row i is overwritten, and a new item is
// appended only where the view has none yet. The row number goes in column 0 and the list's own
// texts start at column 1.
void TSubFormOthers::VulLijst(TLijstPagina& l)
{
    const int aantal = l.Aantal();
    ListViewInkorten(l.View, aantal);
    for (int i = 0; i < aantal; ++i) {
        QTreeWidgetItem* item = l.View->topLevelItem(i);
        if (!item) {
            item = new QTreeWidgetItem();
            l.View->addTopLevelItem(item);
        }
        std::string nummer = std::to_string(i + 1);
        if (l.Markering(i))
            nummer += " ?";
        item->setText(0, NaarQString(nummer));
        const std::vector<std::string> kolommen = l.Kolommen(i);
        for (std::size_t k = 0; k < kolommen.size(); ++k)
            item->setText(static_cast<int>(k + 1), NaarQString(kolommen[k]));
    }
    int& index = l.Index();
    // The index is a reference into the list, so the correction is kept there. Index 7 with 4 rows
    // becomes 3. With no rows the upper bound would be -1, below the lower one, which std::clamp
    // does not allow; std::max makes it 0.
    index = std::clamp(index, 0, std::max(aantal - 1, 0));
    if (aantal == 0)
        return;
    QTreeWidgetItem* gekozen = l.View->topLevelItem(index);
    l.View->setCurrentItem(gekozen);
    if (l.View->isVisible() && l.View->isEnabled())
        l.View->setFocus();
    l.View->scrollToItem(gekozen, QAbstractItemView::PositionAtCenter);
}

// Gives the row selected in the view, not the index stored in the list, and -1 for an invalid
// page, a page without a list or no selection.
int TSubFormOthers::Geselecteerd() const
{
    if (!GeldigePagina())
        return -1;
    const QTreeWidget* view = lijsten_[static_cast<std::size_t>(PaginaNr)].View;
    if (!view)
        return -1;
    const QList<QTreeWidgetItem*> gekozen = view->selectedItems();
    return gekozen.isEmpty() ? -1 : view->indexOfTopLevelItem(gekozen.front());
}

// Copies the selection to the list's current index. The row dialogs are opened without a row
// number, so the handlers set this index before OpenRij.
void TSubFormOthers::ListViewClick()
{
    TLijstPagina* l = HuidigeLijst();
    const int gekozen = Geselecteerd();
    if (l && gekozen >= 0)
        l->Index() = gekozen;
}

void TSubFormOthers::OpenRij()
{
    TLijstPagina* l = HuidigeLijst();
    if (!l)
        return;
    if (l->DialoogPagina < 0)
        OpenAandeelhouderDialoog(this);
    else
        OpenSpecificatieDialoog(l->DialoogPagina, this);
}

void TSubFormOthers::ListViewDblClick()
{
    if (!HuidigeLijst() || Geselecteerd() < 0)
        return;
    ListViewClick();
    OpenRij();
}

void TSubFormOthers::Bewerken() { ListViewDblClick(); }

// No row is made here: the empty row that normalising leaves at the end is the new one. With three
// filled rows it has index 3, and the dialog opens on it.
void TSubFormOthers::Toevoegen()
{
    if (!HuidigeLijst())
        return;
    HerInit(false);
    TLijstPagina* l = HuidigeLijst();
    l->Index() = l->Aantal() - 1;
    VulLijst(*l);
    OpenRij();
}

void TSubFormOthers::Invoegen()
{
    // The selection is read before HerInit, since that rebuilds the page. The empty last row is
    // then moved to the selected place: A, B, empty with B selected becomes A, empty, B.
    const int gekozen = Geselecteerd();
    if (!HuidigeLijst() || gekozen < 0)
        return;
    HerInit(false);
    TLijstPagina* l = HuidigeLijst();
    l->Verplaats(l->Aantal() - 1, gekozen);
    l->Index() = gekozen;
    VulLijst(*l);
    OpenRij();
}

// The question names the row by its caption and its first two columns. The empty last row is never deleted,
// but an OK on it still recalculates the return and rebuilds the page.
void TSubFormOthers::Verwijderen()
{
    TLijstPagina* l = HuidigeLijst();
    const int gekozen = Geselecteerd();
    if (!l || gekozen < 0)
        return;
    const QTreeWidgetItem* item = l->View->topLevelItem(gekozen);
    const std::string vraag = "Verwijderen " + VanQString(item->text(0)) + " " + VanQString(item->text(1)) + " " +
                              VanQString(item->text(2)) + ". Doorgaan?";
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    if (gekozen < l->Aantal() - 1) {
        l->Verwijder(gekozen);
        // The row above the deleted one becomes current; after deleting row 0 the index stays 0.
        l->Index() = std::max(gekozen - 1, 0);
    }
    // The return is recalculated before the page is rebuilt, so that the page shows the new
    // totals.
    Herbereken();
    HerInit(false);
}

void TSubFormOthers::Omhoog()
{
    TLijstPagina* l = HuidigeLijst();
    const int gekozen = Geselecteerd();
    // The last item is the empty row and keeps its place. Of four items, rows 1 and 2 can go up.
    if (!l || gekozen < 1 || gekozen >= l->View->topLevelItemCount() - 1)
        return;
    l->Wissel(gekozen, gekozen - 1);
    l->Index() = gekozen - 1;
    HerInit(false);
}

void TSubFormOthers::Omlaag()
{
    TLijstPagina* l = HuidigeLijst();
    const int gekozen = Geselecteerd();
    // The row above the empty one cannot go down either, as it would change places with it. Of
    // four items, rows 0 and 1 can go down. The index moves along, so that the moved row stays the
    // current one.
    if (!l || gekozen < 0 || gekozen >= l->View->topLevelItemCount() - 2)
        return;
    l->Wissel(gekozen, gekozen + 1);
    l->Index() = gekozen + 1;
    HerInit(false);
}

// The new form belongs to ouder by Qt's parent rule; with a null parent the caller has to delete
// it.
THlvSubForm* MaakAndereSpecificatiesForm(QWidget* ouder) { return new TSubFormOthers(ouder); }

} // namespace halvorin

#include "screens/ui/annual_accounts_form.h"

#include "forms/undo_list.h"

#include "forms/form_control_utilities.h"
#include "forms/form_scaling.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "foundation/str_types.h"
#include "foundation/ui/deferred_work.h"
#include "returnmodel/specification_list.h"
#include "foundation/user_interaction.h"
#include "profit/grid_keys.h"
#include "profit/ui/winst_grid.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_extras.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "screens/ui/annual_accounts_grids.h"
#include "screens/ui/annual_accounts_layout.h"
#include "screens/ui/return_screen_parts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace halvorin {

namespace {

bool IsSectieOfOverzicht(int pagina)
{
    return pagina == jaarstuk::Balans || pagina == jaarstuk::WinstEnVerlies || SectieVanPagina(pagina) > 0;
}

// The pages of a subsidiary that joined, left or was dissolved: they show that member's figures.
bool IsLidPagina(int pagina)
{
    using namespace jaarstuk;
    return pagina == VoegingDochter || pagina == OntvoegingDochter || pagina == OntvoegingVervolg
           || pagina == Ontbinding;
}

// The first subsidiary whose figures a member page shows; -1 when no member has that page.
int LidVoorPagina(const THlvWinstData& data, int pagina)
{
    for (int i = 1; i < data.SlaveCount(); ++i)
        if (JaarstukPaginaGeldig(data, i, pagina))
            return i;
    return -1;
}

std::string ControleTekst(long double waarde)
{
    const std::string tekst = TrimSpatiesLinks(BedragTekst(waarde));
    return tekst.empty() ? "0" : tekst;
}

} // namespace

TSubFrmJaarstuk::TSubFrmJaarstuk(QWidget* ouder) : TXqSubForm(ouder)
{
    setObjectName(QStringLiteral("Jaarstukken"));
    Nb = new THlvNb(this);
    Nb->setGeometry(0, 0, 780, 560);
    grids_.resize(jaarstuk::AantalNotebookPaginas);
    for (int i = 0; i < jaarstuk::AantalNotebookPaginas; ++i) {
        TPage* pagina = Nb->VoegPaginaToe(NotebookPaginaNaam(i));
        grids_[static_cast<std::size_t>(i)] = MaakJaarstukGrids(NotebookPaginaNaam(i), pagina, 440, 40);
        // A line's button opens the row's page of this form, as its caption does.
        for (TWinstGrid* grid : grids_[static_cast<std::size_t>(i)]) {
            grid->OnKnopKlik = [this](TWinstGrid& g, int regel) {
                if (const TLRowData* rij = g.GetRowData(regel))
                    WinstShowClick(ParseIntDefault(rij->VarIdx, 0));
            };
            grid->OnRegelPagina = [this](TWinstGrid& g, int regel) {
                const TLRowData* rij = g.GetRowData(regel);
                const TJaarstukPagina* pagina = rij ? PaginaVanRij(ParseIntDefault(rij->VarIdx, 0)) : nullptr;
                return pagina ? pagina->Tekst : std::string();
            };
        }
    }
    tabel_ = BouwPaginaTabel();
    Algemeen = new TJaarstukAlgemeen(this, Nb);
    Extra = new TJaarstukExtra(this, Nb);
    Totalen = new TJaarstukTotalen(this, Nb);
    Detail = new TJaarstukDetail(this, Nb);
    Detail->OpnieuwKoppelen = [this] {
        // The page binds its lines anew because bindings are numbered by position; its grids stay the same, so
        // what the undo list holds of them (a paste that added lines, a block that was emptied) still holds.
        const TUndoList bewaard = GedeeldeUndoList();
        InitVarList();
        GedeeldeUndoList() = bewaard;
    };

    // The chooser of a fiscal unity and the control line; they move onto the page that is shown.
    lbJaarstukDrop = new TNewLabel("Jaarstuk", Nb->Pagina(0));
    pnDrop = new QLabel(Nb->Pagina(0));
    pnDrop->setFrameShape(QFrame::Panel);
    pnDrop->setToolTip(QStringLiteral("F6 en Alt+F6"));
    sbDrop = new QToolButton(pnDrop);
    sbDrop->setArrowType(Qt::DownArrow);
    sbDrop->setToolTip(QStringLiteral("F6 en Alt+F6"));
    connect(sbDrop, &QToolButton::clicked, this, [this] { sbDropClick(); });
    lbDrop = new QListWidget(Nb->Pagina(0));
    lbDrop->setObjectName(QStringLiteral("lbDrop"));
    lbDrop->hide();
    lbDrop->installEventFilter(this);
    connect(lbDrop, &QListWidget::itemClicked, this, [this] { lbDropDblClick(); });
    connect(lbDrop, &QListWidget::itemActivated, this, [this] { lbDropDblClick(); });
    LAControl = new TNewLabel("Controle:", Nb->Pagina(0));
    LAControlAP = new TNewLabel("Activa - Passiva ", Nb->Pagina(0));
    ZetTag(LAControlAP, 4);
    // The two figures are house labels, so that the colour scheme reaches them as it reaches "Controle:".
    clContrDj = new TNewLabel(Nb->Pagina(0));
    clContrVj = new TNewLabel(Nb->Pagina(0));
    for (TNewLabel* l : {clContrDj, clContrVj}) {
        l->SetAutoSize(false);
        l->SetAlignment(taRightJustify);
    }
    clContrDj->setObjectName(QStringLiteral("clContrDj"));
    clContrVj->setObjectName(QStringLiteral("clContrVj"));
    resize(780, 560);
    VulJaarstukKeuze();
}

TSubFrmJaarstuk::~TSubFrmJaarstuk() = default;

const std::vector<TWinstGrid*>& TSubFrmJaarstuk::Grids(int notebookPagina) const
{
    static const std::vector<TWinstGrid*> geen;
    if (notebookPagina < 0 || notebookPagina >= static_cast<int>(grids_.size()))
        return geen;
    return grids_[static_cast<std::size_t>(notebookPagina)];
}

void TSubFrmJaarstuk::VulPaginas()
{
    std::vector<std::string> namen;
    namen.reserve(tabel_.size());
    for (const TJaarstukPagina& p : tabel_)
        namen.push_back(p.Tekst);
    ZetPaginaNamen(std::move(namen));
}

void TSubFrmJaarstuk::BouwTocRecs()
{
    Toc().Clear();
    TTocRec kop;
    kop.Naam = TabNaam();
    kop.Niveau = 1;
    Toc().VoegToe(kop);
    for (const TJaarstukPagina& p : tabel_) {
        TTocRec rec;
        rec.Naam = p.Tekst;
        rec.Niveau = p.Niveau;
        rec.Pagina = p.Pagina;
        Toc().VoegToe(rec);
    }
}

void TSubFrmJaarstuk::ToonPagina()
{
    const int nb = NotebookPagina(tabel_, PaginaNr, 0);
    if (nb >= 0)
        Nb->setCurrentIndex(nb);
}

void TSubFrmJaarstuk::HerschikPagina()
{
    if (detailPagina_ && Detail)
        Detail->Herschik();
}

void TSubFrmJaarstuk::VulJaarstukKeuze()
{
    THlvWinstData* data = WinstDataVanHoofdForm();
    keuzes_ = data ? JaarstukKeuzes(*data) : std::vector<std::string>();
    if (keuzes_.empty() || pakketIndex_ + 1 >= static_cast<int>(keuzes_.size()))
        pakketIndex_ = -1;
    const int positie = pakketIndex_ + 1;
    pnDrop->setText(positie >= 0 && positie < static_cast<int>(keuzes_.size())
                        ? QString::fromLatin1(" ") + QString::fromLatin1(keuzes_[static_cast<std::size_t>(positie)])
                        : QString());
}

void TSubFrmJaarstuk::KiesJaarstuk(int positie)
{
    lbDrop->hide();
    VulJaarstukKeuze();
    if (keuzes_.empty()) {
        pakketIndex_ = -1;
        return;
    }
    if (positie < 0)
        positie = 0;
    if (positie >= static_cast<int>(keuzes_.size()) || positie == pakketIndex_ + 1)
        return;
    // A figure being typed belongs to the member shown: the active control is left, and the figure goes into
    // that member's item, before another member is activated. A refused value keeps this member on the screen.
    // (Without a member shown yet, just after opening, there is nothing to leave.)
    if (pakketIndex_ >= -1 && !VerlaatControlOk())
        return;
    pakketIndex_ = positie - 1;
    Detail->Herlaad();
    if (THlvWinstData* data = WinstDataVanHoofdForm()) {
        if (pakketIndex_ < 0)
            data->ActivateMaster();
        else
            data->ActivateSlave(pakketIndex_);
    }
    VulJaarstukKeuze();
    VerlaatActiefControl();
    HerInit(false);
    // The agriculture declaration pages belong to the consolidated package only.
    if (pakketIndex_ >= 0 && PaginaNr >= jaarstuk::VerklaringAgrarisch && PaginaNr <= jaarstuk::VervreemdingGrond)
        GaNaarTocTekst("Agrarische onderneming");
}

void TSubFrmJaarstuk::ToonJaarstuk(int positie, const std::string& paginaNaam)
{
    VulJaarstukKeuze();
    GaNaarTocTekst(paginaNaam);
    if (positie >= 0 && positie < static_cast<int>(keuzes_.size())) {
        KiesJaarstuk(positie);
        GaNaarTocTekst(paginaNaam);
    }
}

void TSubFrmJaarstuk::ResetGegevens()
{
    TXqSubForm::ResetGegevens();
    if (Detail)
        Detail->Vergeet();
    detailPagina_ = false;
    pakketIndex_ = -1;
    laatstePakket_ = nullptr;
}

void TSubFrmJaarstuk::NaOpenen()
{
    pakketIndex_ = -2;
    laatstePakket_ = nullptr;
    Detail->Herlaad();
    KiesJaarstuk(0);
}

namespace {

// The chooser as wide as its longest entry (at least its drawn width), its arrow at the right edge.
void ZetKeuzeBreedte(QLabel& keuze, QToolButton& pijl, const std::vector<std::string>& keuzes)
{
    const auto g = [](int pixels) { return OpGrootte(pixels); };
    int breedte = g(300);
    for (const std::string& tekst : keuzes)
        breedte = std::max(breedte, keuze.fontMetrics().horizontalAdvance(QString::fromLatin1(" ") +
                                                                           QString::fromLatin1(tekst.c_str())) +
                                        g(22) + g(8));
    keuze.resize(breedte, keuze.height());
    pijl.setGeometry(keuze.width() - g(22), 1, g(20), g(20));
}

} // namespace

void TSubFrmJaarstuk::sbDropClick()
{
    if (lbDrop->isVisible()) {
        lbDrop->hide();
        return;
    }
    VulJaarstukKeuze();
    ZetKeuzeBreedte(*pnDrop, *sbDrop, keuzes_);
    lbDrop->clear();
    for (const std::string& keuze : keuzes_)
        lbDrop->addItem(QString::fromLatin1(keuze.c_str()));
    lbDrop->setParent(pnDrop->parentWidget());
    lbDrop->setGeometry(pnDrop->x(), pnDrop->y() + pnDrop->height(), pnDrop->width(), 200);
    lbDrop->setCurrentRow(pakketIndex_ + 1);
    lbDrop->scrollToItem(lbDrop->currentItem(), QAbstractItemView::PositionAtTop);
    lbDrop->show();
    lbDrop->raise();
    lbDrop->setFocus();
    LaatSchermBij();
}

void TSubFrmJaarstuk::lbDropDblClick()
{
    if (!lbDrop->isVisible())
        return;
    KiesJaarstuk(lbDrop->currentRow());
}

bool TSubFrmJaarstuk::eventFilter(QObject* object, QEvent* e)
{
    if (object == lbDrop) {
        if (e->type() == QEvent::FocusOut) {
            lbDrop->hide();
        } else if (e->type() == QEvent::KeyPress) {
            const int toets = static_cast<QKeyEvent*>(e)->key();
            if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
                lbDropDblClick();
                return true;
            }
            if (toets == Qt::Key_Escape) {
                lbDrop->hide();
                return true;
            }
        }
    }
    return TXqSubForm::eventFilter(object, e);
}

void TSubFrmJaarstuk::VolgendJaarstuk(bool volgende)
{
    VulJaarstukKeuze();
    if (keuzes_.empty())
        return;
    KiesJaarstuk(VolgendeJaarstukPositie(pakketIndex_, volgende, static_cast<int>(keuzes_.size())));
}

void TSubFrmJaarstuk::LaadGrids()
{
    if (gridsGeladen_ || !WinstDataVanHoofdForm())
        return;
    // Every grid registers its rows once, so that all rows exist whatever page is shown first.
    for (auto& grids : grids_)
        for (TWinstGrid* g : grids)
            g->Laden();
    gridsGeladen_ = true;
}

void TSubFrmJaarstuk::InitInHoofdForm(QWidget* plaatsHouder)
{
    TXqSubForm::InitInHoofdForm(plaatsHouder);
    LaadGrids();
}

void TSubFrmJaarstuk::InitVarList()
{
    TXqSubForm::InitVarList();
    VulJaarstukKeuze();
    detailPagina_ = false;
    notebookPagina_ = -1;
    if (PaginaNr < 0)
        return;
    LaadGrids();
    notebookPagina_ = NotebookPagina(tabel_, PaginaNr, 0);
    detailPagina_ = PaginaNr < static_cast<int>(tabel_.size()) && tabel_[static_cast<std::size_t>(PaginaNr)].RijNr != 0;
    if (detailPagina_) {
        const TJaarstukPagina& p = tabel_[static_cast<std::size_t>(PaginaNr)];
        notebookPagina_ = Detail->InitDetail(p.RijNr, pakketIndex_, p.Tekst);
    } else {
        Detail->Verlaat();
    }
    if (notebookPagina_ < 0) {
        DebugMelding("TSubFrmJaarstuk.InitVarList fout");
        return;
    }
    const TLWinstSlave* lid = nullptr;
    if (THlvWinstData* data = WinstDataVanHoofdForm()) {
        laatstePakket_ = data->GetActivePackage();
        if (pakketIndex_ >= 0)
            lid = dynamic_cast<const TLWinstSlave*>(data->GetActivePackage());
    }
    // A member's pages carry its company name in the main window's header.
    if (HoofdForm)
        HoofdForm->ZetKopNaam(lid ? lid->Bedrijfsnaam : std::string());
    if (IsSectieOfOverzicht(PaginaNr)) {
        for (TWinstGrid* g : Grids(notebookPagina_)) {
            g->BindToPackage(pakketIndex_);
            g->KoppelRijen();
        }
        Totalen->Koppel(notebookPagina_, pakketIndex_);
    }
    if (PaginaNr <= jaarstuk::Ontbinding)
        Algemeen->Koppel(PaginaNr, pakketIndex_);
    Extra->Koppel(PaginaNr, pakketIndex_);
    // The page's calculation, which follows in the same update, computes the totals; until then the line
    // shows them as they stand.
    ToonControleRegel(false);
    PlaatsPaginaControls();
    Nb->setCurrentIndex(notebookPagina_);
}

void TSubFrmJaarstuk::UpdateTekst()
{
    TXqSubForm::UpdateTekst();
    if (PaginaNr >= 0 && PaginaNr <= jaarstuk::Ontbinding)
        Algemeen->UpdateTekst(PaginaNr);
    Extra->UpdateTekst(PaginaNr);
}

void TSubFrmJaarstuk::ToonControleRegel(bool berekenen)
{
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (!data)
        return;
    const TControleRegel regel = ControleActivaPassiva(*data, berekenen);
    clContrDj->SetCaption(ControleTekst(regel.DitJaar));
    clContrVj->SetCaption(ControleTekst(regel.VorigJaar));
    LAControlAP->SetLabelOpmaak(regel.Attentie() ? loAttentie : loHtml);
}

void TSubFrmJaarstuk::PlaatsPaginaControls()
{
    QWidget* pagina = Nb->Pagina(notebookPagina_);
    // Drawn for 9 points; the page grows with the character size.
    const auto g = [](int pixels) { return OpGrootte(pixels); };
    const int onder = g(520);
    lbJaarstukDrop->setParent(pagina);
    pnDrop->setParent(pagina);
    lbJaarstukDrop->setGeometry(g(10), g(10), g(60), g(20));
    pnDrop->setGeometry(g(75), g(8), g(300), g(22));
    ZetKeuzeBreedte(*pnDrop, *sbDrop, keuzes_);
    lbDrop->hide();
    const bool keuze = !keuzes_.empty() && (PaginaNr < 1 || PaginaNr > 4);
    lbJaarstukDrop->setVisible(keuze);
    pnDrop->setVisible(keuze);

    for (QWidget* w : std::initializer_list<QWidget*>{LAControl, LAControlAP, clContrDj, clContrVj})
        w->setParent(pagina);
    LAControl->setGeometry(g(10), onder, g(70), g(20));
    LAControlAP->setGeometry(g(85), onder, g(120), g(20));
    // The labels that size themselves to their text do so here too, not only when their style changes, so the
    // line is the same however the page was reached.
    for (TNewLabel* l : {LAControl, LAControlAP})
        l->SetAutoSize(l->AutoSize());
    clContrDj->setGeometry(g(detailPagina_ ? 352 : 463), onder, g(100), g(20));
    clContrVj->setGeometry(g(578), onder, g(100), g(20));
    const bool controle =
        !(PaginaNr >= 0 && PaginaNr <= 4) && !(PaginaNr >= jaarstuk::Herinvestering && PaginaNr <= jaarstuk::VervreemdingGrond);
    for (QWidget* w : std::initializer_list<QWidget*>{LAControl, LAControlAP, clContrDj, clContrVj})
        w->setVisible(controle);
    for (QWidget* w : std::initializer_list<QWidget*>{lbJaarstukDrop, pnDrop, LAControl, LAControlAP, clContrDj, clContrVj})
        w->raise();
}

void TSubFrmJaarstuk::CalcPagina()
{
    if (detailPagina_)
        Detail->BerekenDetailTotalen();
    if (PaginaNr >= 0 && PaginaNr <= jaarstuk::Ontbinding)
        Algemeen->Calc(PaginaNr);
    // The reserve calculation of the page, the forced recalculation and what the page shows after it share one
    // consolidation round: the rows' figures are computed once for all three. The row page wrote its items back
    // above, before the round.
    TConsolidatieRonde consolidatie;
    Extra->Calc(PaginaNr);
    THlvWinstData* data = WinstDataVanHoofdForm();
    const std::uint64_t ronde = data ? data->AlleSaldosRonde() : 0;
    HerberekenGeforceerd();
    // The control line after the recalculation. When the main window's part of it totalled every package
    // just now, the line reads those totals instead of totalling the active package once more.
    ToonControleRegel(!data || data->AlleSaldosRonde() == ronde);
    Extra->NaCalc(PaginaNr);
}

std::string TSubFrmJaarstuk::KiesHelpContext()
{
    return JaarstukHelpTopic(PaginaNr);
}

void TSubFrmJaarstuk::SetAlmanakContext()
{
    const std::string topic = JaarstukAlmanakTopic(PaginaNr);
    if (!topic.empty())
        AlmanakContextString = topic;
}

bool TSubFrmJaarstuk::PaginaGeldig(int index)
{
    if (!TXqSubForm::PaginaGeldig(index))
        return false;
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (!data || JaarstukPaginaGeldig(*data, pakketIndex_, index))
        return true;
    // A member's page chosen in the table of contents or from a warning while another package is shown opens
    // for the first member it belongs to (see GaNaarPagina).
    return pakketIndex_ >= -1 && IsLidPagina(index) && LidVoorPagina(*data, index) >= 0;
}

std::string TSubFrmJaarstuk::WaaromGeenToegang(int index)
{
    using namespace jaarstuk;
    std::string wat;
    switch (index) {
    case VoegingDochter: wat = "gevoegd"; break;
    case OntvoegingDochter:
    case OntvoegingVervolg: wat = "ontvoegd"; break;
    case Ontbinding: wat = "ontbonden"; break;
    case VerklaringAgrarisch:
    case AfwijkingLandbouw:
    case VervreemdingGrond:
        return "Deze pagina is er alleen voor een agrarische onderneming (pagina \"Agrarische onderneming\").";
    default: return {};
    }
    const std::string reden = "Deze pagina is er alleen voor een dochtermaatschappij van een fiscale eenheid die in "
                              "het boekjaar is " + wat + ";";
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (!data || !data->IsFiscaleEenheid())
        return reden + " deze aangifte heeft geen fiscale eenheid.";
    return reden + " geen dochter van deze fiscale eenheid is dat.";
}

bool TSubFrmJaarstuk::MagVerlaten()
{
    if (PaginaNr == jaarstuk::GegevensJaarstuk) {
        THlvWinstData* data = WinstDataVanHoofdForm();
        if (data && !JaarstukPagina0Verlaten(*data))
            return false;
    }
    return TXqSubForm::MagVerlaten();
}

void TSubFrmJaarstuk::BuildArray()
{
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (!data)
        return;
    // The table's entries follow the page form's heading in the table of contents.
    for (int pagina : JaarstukGevuldePaginas(*data, tabel_))
        MarkeerIngevuld(pagina + 1);
}

void TSubFrmJaarstuk::VerlaatActiefControl()
{
    TXqSubForm::VerlaatActiefControl();
    Detail->SchrijfDetailTerug();
}

void TSubFrmJaarstuk::GaNaarPagina(int index)
{
    // The active package changed elsewhere (another page chose a member): back to the consolidated view.
    THlvWinstData* data = WinstDataVanHoofdForm();
    if (data && pakketIndex_ >= -1 && laatstePakket_ && data->GetActivePackage() != laatstePakket_) {
        pakketIndex_ = -1;
        data->ActivateMaster();
        index = jaarstuk::GegevensJaarstuk;
    }
    lbDrop->hide();
    if (pakketIndex_ < -1)
        KiesJaarstuk(0);
    if (data && IsLidPagina(index) && !JaarstukPaginaGeldig(*data, pakketIndex_, index)) {
        if (const int lid = LidVoorPagina(*data, index); lid >= 0) {
            pakketIndex_ = lid;
            data->ActivateSlave(lid);
            laatstePakket_ = data->GetActivePackage();
            VulJaarstukKeuze();
        }
    }
    // A row page takes its items afresh whenever it is entered.
    Detail->Herlaad();
    TXqSubForm::GaNaarPagina(index);
}

const TJaarstukPagina* TSubFrmJaarstuk::PaginaVanRij(int rijNr) const
{
    if (rijNr == 0)
        return nullptr;
    for (const TJaarstukPagina& p : tabel_)
        if (p.RijNr == rijNr)
            return &p;
    return nullptr;
}

void TSubFrmJaarstuk::WinstShowClick(int rijNr)
{
    // Row pages take their rows from the consolidated package: the table's entries are the same for all.
    if (const TJaarstukPagina* pagina = PaginaVanRij(rijNr))
        GaNaarTabelPagina(pagina->Pagina);
}

void TSubFrmJaarstuk::GaNaarTabelPagina(int pagina)
{
    if (!HoofdForm)
        return;
    TTocRec rec;
    rec.Naam = tabel_[static_cast<std::size_t>(pagina)].Tekst;
    rec.SubFormIndex = SubFormIndex();
    rec.Pagina = pagina;
    HoofdForm->GaNaarTocRec(&rec);
}

void TSubFrmJaarstuk::FunctionBaseClick(int pagina)
{
    if (pagina < 0 || pagina >= static_cast<int>(tabel_.size())) {
        DebugMelding("TSubFrmJaarstuk.FunctionBaseClick: pagina " + std::to_string(pagina));
        return;
    }
    GaNaarTabelPagina(pagina);
}

THlvSubForm* MaakJaarstukForm(QWidget* ouder) { return new TSubFrmJaarstuk(ouder); }

} // namespace halvorin

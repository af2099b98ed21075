// The captions and totals of the annual-accounts overview and section pages.

#include "screens/ui/annual_accounts_layout.h"

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "profit/saldo_tree.h"
#include "profit/ui/winst_grid.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_pages.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_extras.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/return_screen_parts.h"

#include <QFontMetrics>

#include <algorithm>

namespace halvorin {

namespace {

constexpr int kNbBalans = 10, kNbWinst = 22;
constexpr int kPaginaBreedte = 775;
constexpr int kGridX = 440;           // the profit grids' left edge when the page has room
constexpr int kWaardeBreedte = 110;
// The overview pages' value columns, in line with the control line.
constexpr int kOverzichtX1 = 463, kOverzichtX2 = 578;

int NbVanSectie(int sectie) { return sectie <= 11 ? 10 + sectie : 11 + sectie; }

// The total keys of a section page (section 21 shows income, expenses and their balance).
std::vector<int> SectieSleutels(int sectie)
{
    if (sectie <= 7) return {1000 + sectie};
    if (sectie <= 11) return {1013 + sectie};
    if (sectie <= 20) return {1029 + sectie};
    return {1050, 1051, 1052};
}

// The right edge of a grid's value column on its page.
int KolomRechts(TWinstGrid& grid, int kolom)
{
    const QRect cel = grid.CellRect(kolom, 0);
    return grid.x() + (cel.isEmpty() ? kWaardeBreedte * (kolom + 1) : cel.right());
}

int GridBreedte(TWinstGrid& grid) { return KolomRechts(grid, 1) - grid.x() + 2; }

// A total under the figures of a grid's value column, at every character size: from the column's figure area to
// just inside its right edge, so that its figures end where the column's do.
void OnderKolom(TCalcLabel* totaal, TWinstGrid& grid, int kolom)
{
    const QRect cel = grid.CelRechthoek(kolom, 0);
    const int rechts = KolomRechts(grid, kolom) - 3;
    const int links = cel.isEmpty() ? rechts - kWaardeBreedte : grid.x() + cel.left();
    totaal->setGeometry(links, totaal->y(), rechts - links, totaal->height());
}

TNewLabel* Bijschrift(const std::string& tekst, QWidget* pagina, int x, int y, int breedte)
{
    auto* label = new TNewLabel(tekst, pagina);
    label->SetAutoSize(false);
    label->setGeometry(x, y, breedte, 16);
    // The whole text is also the hint, for a caption that would not fit where the label is first placed.
    const QString volledig = QString::fromLatin1(tekst.c_str());
    const QFontMetrics maat(label->font());
    if (maat.horizontalAdvance(volledig) > breedte)
        label->setToolTip(volledig);
    return label;
}

TCalcLabel* Bedrag(QWidget* pagina, int x, int y)
{
    auto* calc = new TCalcLabel(pagina);
    calc->SetHetType(valExt);
    calc->SetAutoSize(false);
    calc->setGeometry(x, y, kWaardeBreedte, 16);
    return calc;
}

} // namespace

TJaarstukTotalen::TJaarstukTotalen(TSubFrmJaarstuk* form, THlvNb* nb) : QObject(form), form_(form), nb_(nb)
{
    regels_.resize(jaarstuk::AantalNotebookPaginas);
    for (int sectie = 1; sectie <= 21; ++sectie)
        LegSectiePaginaUit(sectie);
    BouwOverzicht(kNbBalans, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1063, 1021, 1022, 1023, 1024, 1064});
    BouwOverzicht(kNbWinst, {1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1066, 1049, 1052, 1065});
}

const std::vector<TJaarstukTotalen::TTotaalRegel>& TJaarstukTotalen::Regels(int notebookPagina) const
{
    static const std::vector<TTotaalRegel> geen;
    if (notebookPagina < 0 || notebookPagina >= static_cast<int>(regels_.size()))
        return geen;
    return regels_[static_cast<std::size_t>(notebookPagina)];
}

TJaarstukTotalen::TTotaalRegel& TJaarstukTotalen::NieuweRegel(int notebookPagina, int sleutel, const char* tekst,
                                                              int x1, int x2, int y)
{
    QWidget* pagina = nb_->Pagina(notebookPagina);
    TTotaalRegel regel{sleutel, Bijschrift(tekst, pagina, 10, y, std::max(120, x1 - 20)), Bedrag(pagina, x1, y),
                       Bedrag(pagina, x2, y)};
    regel.Label->SetLabelOpmaak(loTotaal);
    auto& regels = regels_[static_cast<std::size_t>(notebookPagina)];
    regels.push_back(regel);
    return regels.back();
}

void TJaarstukTotalen::LegSectiePaginaUit(int sectie)
{
    const int notebookPagina = NbVanSectie(sectie);
    const std::vector<TWinstGrid*>& grids = form_->Grids(notebookPagina);
    if (grids.empty())
        return;
    QWidget* pagina = nb_->Pagina(notebookPagina);
    int onder = 40;
    for (TWinstGrid* grid : grids) {
        const TJaarstukGrid* def = nullptr;
        for (const TJaarstukGrid& d : JaarstukGrids())
            if (grid->objectName() == QLatin1String(d.Naam))
                def = &d;
        if (!def)
            continue;
        const THlvGridModel& model = grid->Model();
        for (std::size_t i = 0; i < def->Rijen.size(); ++i) {
            const TJaarstukRij* rij = ZoekJaarstukRij(def->Rijen[i]);
            if (!rij)
                continue;
            const int y = grid->y() + static_cast<int>(i) * (model.DefaultRowHeight() + model.GridLineWidth()) + 1;
            TNewLabel* label = Bijschrift(rij->Omschrijving, pagina, 10, y, kGridX - 18);
            ZetTag(label, rij->Nr);
            label->setCursor(Qt::PointingHandCursor);
            label->OnClick = [this, label] { form_->WinstShowClick(Tag(label)); };
            RijLabels.push_back(label);
        }
        onder = std::max(onder, grid->y() + grid->height());
    }
    // The section total under the grids, in the grids' value columns (placed when the page is shown).
    int y = onder + 4;
    for (int sleutel : SectieSleutels(sectie)) {
        NieuweRegel(notebookPagina, sleutel, "Totaal", 0, 0, y);
        y += 18;
    }
}

// The grids' columns are known once the grids are loaded: the grids move right of their captions, left
// enough to keep the page's extra columns inside the page, and the captions and totals follow.
void TJaarstukTotalen::PlaatsSectiePagina(int notebookPagina)
{
    const std::vector<TWinstGrid*>& grids = form_->Grids(notebookPagina);
    if (grids.empty() || grids.front()->Model().ColCount() == 0)
        return;
    QWidget* pagina = nb_->Pagina(notebookPagina);
    int gridBreedte = 0, extraBreedte = 0;
    for (TWinstGrid* g : grids)
        gridBreedte = std::max(gridBreedte, GridBreedte(*g));
    for (const TJaarstukExtra::TExtraCel& cel : form_->Extra->ExtraCellen) {
        if (cel.Grid->parentWidget() != pagina)
            continue;
        const THlvGridModel& model = cel.Grid->Model();
        const int kolom = model.ColCount() > 0 ? model.ColWidth(0) + model.GridLineWidth() : 0;
        extraBreedte = std::max(extraBreedte, 8 + cel.Verschuiving * kolom + cel.Grid->width());
    }
    // The equity section writes notes beside some of its reserve rows.
    if (notebookPagina == NbVanSectie(8))
        extraBreedte = std::max(extraBreedte, 200);
    // The row captions show whole: the grids stand right of the widest one, even where the page then needs
    // more than its usual width (the page scrolls).
    int captionBreedte = 0;
    for (TNewLabel* label : RijLabels)
        if (label->parentWidget() == pagina)
            captionBreedte = std::max(captionBreedte, QFontMetrics(label->font()).horizontalAdvance(label->text()) +
                                                          label->width() - label->contentsRect().width() + 2);
    const int gridX = std::max(std::min(kGridX, kPaginaBreedte - gridBreedte - extraBreedte), captionBreedte + 28);
    // Grids without detail buttons are narrower: all value columns end at the same place.
    TWinstGrid* breedste = grids.front();
    for (TWinstGrid* grid : grids) {
        grid->move(gridX + gridBreedte - GridBreedte(*grid), grid->y());
        if (GridBreedte(*grid) == gridBreedte)
            breedste = grid;
    }
    for (TNewLabel* label : RijLabels)
        if (label->parentWidget() == pagina)
            label->resize(gridX - 18, label->height());
    for (TNewLabel* noot : form_->Extra->FeNoten)
        if (noot->parentWidget() == pagina && noot->x() > 10)
            noot->move(gridX + gridBreedte + 8, noot->y());
    TWinstGrid& eerste = *breedste;
    for (const TTotaalRegel& regel : Regels(notebookPagina)) {
        OnderKolom(regel.DitJaar, eerste, 0);
        OnderKolom(regel.VorigJaar, eerste, 1);
        regel.Label->resize(std::max(120, regel.DitJaar->x() - 20), regel.Label->height());
    }
}

void TJaarstukTotalen::BouwOverzicht(int notebookPagina, const std::vector<int>& sleutels)
{
    const std::vector<int>& secties = JaarstukSecties();
    const std::vector<TJaarstukPagina>& tabel = form_->PaginaTabel();
    // The headings over the two value columns, right-aligned with their amounts.
    QWidget* pagina = nb_->Pagina(notebookPagina);
    for (const auto& [tekst, x] : {std::pair{"Dit jaar", kOverzichtX1}, std::pair{"Vorig jaar", kOverzichtX2}}) {
        auto* kop = new TNewLabel(tekst, pagina);
        kop->SetLabelOpmaak(loKolomKop);
        kop->SetAutoSize(false);
        kop->SetAlignment(taRightJustify);
        kop->setGeometry(x, 20, kWaardeBreedte, 16);
        kop->setObjectName(QStringLiteral("lbOverzichtKop"));
    }
    int y = 40;
    for (int sleutel : sleutels) {
        // The section lines link to their section page; the others are the totals of the statement.
        int sectie = 0;
        if (sleutel >= 1001 && sleutel <= 1007) sectie = sleutel - 1000;
        else if (sleutel >= 1021 && sleutel <= 1024) sectie = sleutel - 1013;
        else if (sleutel >= 1041 && sleutel <= 1049) sectie = sleutel - 1029;
        else if (sleutel == 1052) sectie = 21;
        TTotaalRegel& regel = NieuweRegel(notebookPagina, sleutel, "", kOverzichtX1, kOverzichtX2, y);
        if (sectie > 0) {
            const int paginaNr = secties[static_cast<std::size_t>(sectie - 1)];
            const std::string& tekst = tabel[static_cast<std::size_t>(paginaNr)].Tekst;
            regel.Label->SetCaption(tekst);
            regel.Label->SetLabelOpmaak(loNormaal);
            ZetTag(regel.Label, paginaNr);
            regel.Label->SetHyperlink(tekst);
            regel.Label->setCursor(Qt::PointingHandCursor);
            regel.Label->OnHyperlinkClick = [](const std::string& doel) { GaNaarTocTekst(doel); };
            regel.Label->OnClick = [this, label = regel.Label] { form_->FunctionBaseClick(Tag(label)); };
            SectieLabels.push_back(regel.Label);
        } else {
            y += 6;
            regel.Label->move(10, y);
            regel.DitJaar->move(kOverzichtX1, y);
            regel.VorigJaar->move(kOverzichtX2, y);
        }
        y += sectie > 0 ? 20 : 28;
    }
}

void TJaarstukTotalen::Koppel(int notebookPagina, int pakketIndex)
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    if (!winst)
        return;
    if (notebookPagina != kNbBalans && notebookPagina != kNbWinst)
        PlaatsSectiePagina(notebookPagina);
    for (const TTotaalRegel& regel : Regels(notebookPagina)) {
        TSaldoData* saldo = winst->GiveSaldo(pakketIndex, regel.Sleutel);
        regel.DitJaar->setVisible(saldo != nullptr);
        regel.VorigJaar->setVisible(saldo != nullptr);
        if (!saldo)
            continue;
        // The statement's own totals carry their caption.
        if (Tag(regel.Label) == 0 && regel.Label->Caption() != saldo->Omschrijving &&
            (notebookPagina == kNbBalans || notebookPagina == kNbWinst || notebookPagina == 32))
            regel.Label->SetCaption(saldo->Omschrijving);
        KoppelCalcLabelExtended(regel.DitJaar, &saldo->Fiscaal);
        KoppelCalcLabelExtended(regel.VorigJaar, &saldo->FiscaalVJ);
    }
}

} // namespace halvorin

/*
 * Lays out pages of labels, entry cells, grids and choices, and keeps the replaceable slots
 * through which pages reach the main window. While a page is built, TPaginaOpbouw places its
 * controls at the running position Y and stores a closure for each value in the caller's binding
 * list. Running that list later calls the refs, which look up the address in the current return,
 * and couples control and value. The controls must therefore still exist whenever the list runs.
 */
#include "screens/ui/return_screen_parts.h"
#include "foundation/service_slots.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/fiscal_tables.h"
#include "screens/field_kinds.h"
#include "returnmodel/return_data.h"

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

HLV_INGANG(TTocNavigatie, TocNavigatie);
HLV_INGANG(TWinstDataBron, SchermWinstDataBron);
HLV_INGANG(TJaarstukTonen, JaarstukToner);

THlvHoofdForm* HoofdVenster() { return dynamic_cast<THlvHoofdForm*>(HoofdForm); }

} // namespace

void ZetTocNavigatie(TTocNavigatie navigatie) { TocNavigatie() = std::move(navigatie); }

// An installed function has the last word: when it answers false, the main window is not searched
// as well. Without one the answer is also false when there is no main window.
bool GaNaarTocTekst(const std::string& tekst)
{
    if (TocNavigatie())
        return TocNavigatie()(tekst);
    THlvHoofdForm* hoofd = HoofdVenster();
    return hoofd && hoofd->ZoekTocRec(tekst);
}

void ZetTocLink(TNewLabel* label, const std::string& doel)
{
    QFont f = label->font();
    f.setUnderline(true);
    label->SetFont(f);
    label->SetFontKleur(RGBKleur(0, 0, 255));
    label->setCursor(Qt::PointingHandCursor);
    label->SetHyperlink(doel);
    label->OnHyperlinkClick = [](const std::string& tekst) { GaNaarTocTekst(tekst); };
}

void ZetWinstDataBron(TWinstDataBron bron) { SchermWinstDataBron() = std::move(bron); }
THlvWinstData* WinstDataVanHoofdForm() { return SchermWinstDataBron() ? SchermWinstDataBron()() : nullptr; }

void ZetJaarstukTonen(TJaarstukTonen tonen) { JaarstukToner() = std::move(tonen); }

void ToonJaarstuk(const std::string& pad)
{
    if (JaarstukToner()) {
        JaarstukToner()(pad);
        return;
    }
    if (THlvHoofdForm* hoofd = HoofdVenster())
        hoofd->GaNaarTocPad(pad);
}

int& LijstIndex(const void* lijst)
{
    // A list seen for the first time gets index 0. Callers write through the reference they get;
    // std::map leaves its elements in place when others are added, so earlier references stay
    // valid.
    static std::map<const void*, int> indexen;
    return indexen[lijst];
}

void ListViewInkorten(QTreeWidget* lijst, int n)
{
    if (!lijst || n < 0 || n >= lijst->topLevelItemCount())
        return;
    lijst->setUpdatesEnabled(false);
    // takeTopLevelItem hands the item over to the caller, hence the delete. With 5 items and n =
    // 2, the items 4, 3 and 2 go and 0 and 1 stay.
    while (lijst->topLevelItemCount() > n)
        delete lijst->takeTopLevelItem(lijst->topLevelItemCount() - 1);
    lijst->setUpdatesEnabled(true);
}

QTreeWidget* MaakLijstView(QWidget* ouder, const std::vector<std::string>& koppen)
{
    auto* lijst = new QTreeWidget(ouder);
    QStringList kopTeksten;
    for (const std::string& kop : koppen)
        kopTeksten << NaarQString(kop);
    lijst->setHeaderLabels(kopTeksten);
    lijst->setRootIsDecorated(false);
    lijst->setItemsExpandable(false);
    lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lijst->setAllColumnsShowFocus(true);
    lijst->header()->setStretchLastSection(false);
    return lijst;
}

TBedragRef B(int index)
{
    return [index] { return &Aangifte().BiljetArray[index]; };
}
TBedragRef V(int index)
{
    return [index] { return &Aangifte().VpArray[index]; };
}
TBedragRef G(int index)
{
    return [index] { return &Aangifte().GwwArray[index]; };
}
TTekstRef JN(int index)
{
    return [index] { return &Aangifte().JaNee[index]; };
}
TTekstRef S100(int index)
{
    return [index] { return &Aangifte().ExtraTeksten[index]; };
}

// ---- page layout ----

TPaginaOpbouw::TPaginaOpbouw(QWidget* pagina, TKoppelingen& koppelingen, int waardeX)
    : WaardeX(waardeX), pagina_(pagina), koppelingen_(koppelingen)
{
}

void TPaginaOpbouw::Volgende(const QWidget* control)
{
    // The number is the size before the insertion: 0 for the first control, 1 for the second.
    // emplace leaves an existing entry alone, so a control registered twice keeps its first
    // number.
    const int nummer = static_cast<int>(volgorde_.size());
    volgorde_.emplace(control, nummer);
}

TNewLabel* TPaginaOpbouw::Tekst(const std::string& tekst, bool vet, int x)
{
    auto* label = new TNewLabel(tekst, pagina_);
    if (vet) {
        QFont f = label->font();
        f.setBold(true);
        label->SetFont(f);
    }
    // A negative x stands for the left margin LabelX. Labels sit 3 pixels below the top of the
    // row, a distance SpecKnop takes off again.
    label->move(x < 0 ? LabelX : x, Y + 3);
    LaatsteLabel = label;
    Y += RijHoogte;
    return label;
}

// LaatsteLabel stays the first line of the text, so several of these lines in a row align under it
// and SpecKnop still lands beside the first.
TNewLabel* TPaginaOpbouw::Vervolg(const std::string& tekst)
{
    auto* label = new TNewLabel(tekst, pagina_);
    label->move(LaatsteLabel ? LaatsteLabel->x() : LabelX, Y + 3);
    Y += RijHoogte;
    return label;
}

TNewLabel* TPaginaOpbouw::Link(const std::string& tekst, const std::string& doel, int x, int y)
{
    auto* label = new TNewLabel(tekst, pagina_);
    label->move(x, y + 3);
    ZetTocLink(label, doel);
    return label;
}

// Leaves Y alone, because the caller still puts the value on the same row. An empty text clears
// LaatsteLabel, so that TekstCel and SpecKnop do not align with the label of an earlier row.
TNewLabel* TPaginaOpbouw::RijLabel(const std::string& label)
{
    TNewLabel* l = nullptr;
    if (!label.empty()) {
        l = new TNewLabel(label, pagina_);
        l->move(LabelX, Y + 3);
    }
    LaatsteLabel = l;
    return l;
}

TCalcLabel* TPaginaOpbouw::CalcOp(TBedragRef ref, int x, int y)
{
    auto* calc = new TCalcLabel(pagina_);
    calc->SetHetType(valExt);
    calc->SetAutoSize(false);
    calc->setGeometry(x, y + 2, WaardeBreedte, RijHoogte - 4);
    koppelingen_.push_back([calc, ref] { KoppelCalcLabelExtended(calc, ref()); });
    return calc;
}

TCalcLabel* TPaginaOpbouw::Calc(const std::string& label, TBedragRef ref, const std::string& doel)
{
    if (!doel.empty()) {
        LaatsteLabel = Link(label, doel, LabelX, Y);
    } else {
        RijLabel(label);
    }
    TCalcLabel* calc = CalcOp(std::move(ref), WaardeX, Y);
    Y += RijHoogte;
    return calc;
}

// Leaves the placing to its callers, which read width() straight afterwards, so the column is set
// up and NaLaden run before the cell is handed back.
TKolomGrid* TPaginaOpbouw::EenCel(TvalType soort, int maxKars, int decimalen, std::string_view veld)
{
    auto* grid = new TKolomGrid(pagina_);
    grid->Model().ZetAfmetingen(1, 1, 1, 1);
    grid->Kolom(0).SetValidatie(soort);
    grid->Kolom(0).SetMaxKars(static_cast<std::int16_t>(maxKars));
    grid->Kolom(0).SetDecs(static_cast<std::uint8_t>(decimalen));
    if (!veld.empty())
        grid->setProperty("velden", QStringList{QString::fromLatin1(veld.data(), static_cast<int>(veld.size()))});
    grid->NaLaden();
    Volgende(grid);
    return grid;
}

// x and breedte describe the column, not the cell: with x = 520, breedte = 110 and a cell 80 wide,
// the cell runs from 550 to 630. A wider cell than breedte sticks out to the left. Y is not moved.
TKolomGrid* TPaginaOpbouw::CelOp(TBedragRef ref, TvalType soort, int maxKars, int x, int y, int breedte)
{
    TKolomGrid* grid = EenCel(soort, maxKars);
    // The grid keeps the width of its column; its right edge lines up with the value column.
    grid->move(x + breedte - grid->width(), y);
    koppelingen_.push_back([grid, ref] { KoppelKolomGridExtended(0, 0, grid, ref()); });
    return grid;
}

TKolomGrid* TPaginaOpbouw::Bedrag(const std::string& label, TBedragRef ref, TvalType soort, int maxKars)
{
    RijLabel(label);
    TKolomGrid* grid = CelOp(std::move(ref), soort, maxKars, WaardeX, Y, WaardeBreedte);
    Y += RijHoogte;
    return grid;
}

TKolomGrid* TPaginaOpbouw::CelOp(TBedragRef ref, std::string_view veld, int x, int y, int breedte)
{
    const TVeldAard& v = VeldSoort(veld);
    TKolomGrid* grid = EenCel(v.Soort, v.Lengte, v.Decimalen, veld);
    grid->move(x + breedte - grid->width(), y);
    koppelingen_.push_back([grid, ref] { KoppelKolomGridExtended(0, 0, grid, ref()); });
    return grid;
}

TKolomGrid* TPaginaOpbouw::Bedrag(const std::string& label, TBedragRef ref, std::string_view veld)
{
    RijLabel(label);
    TKolomGrid* grid = CelOp(std::move(ref), veld, WaardeX, Y, WaardeBreedte);
    Y += RijHoogte;
    return grid;
}

TKolomGrid* TPaginaOpbouw::IntCel(const std::string& label, TIntRef ref, std::string_view veld)
{
    RijLabel(label);
    const TVeldAard& v = VeldSoort(veld);
    TKolomGrid* grid = EenCel(v.Soort, v.Lengte, v.Decimalen, veld);
    grid->move(WaardeX + WaardeBreedte - grid->width(), Y);
    koppelingen_.push_back([grid, ref] { KoppelKolomGridInteger(0, 0, grid, ref()); });
    Y += RijHoogte;
    return grid;
}

TPaginaOpbouw::TKolom TPaginaOpbouw::KolomVan(std::string_view veld, std::string kop)
{
    const TVeldAard& v = VeldSoort(veld);
    return {v.Soort, v.Lengte, std::move(kop), false, v.Decimalen, std::string(veld)};
}

TKolomGrid* TPaginaOpbouw::TekstCel(const std::string& label, TTekstRef ref, int maxKars, int breedte,
                                     TvalType soort)
{
    RijLabel(label);
    TKolomGrid* grid = EenCel(soort, maxKars);
    // Right-aligned with the value column, but never over its own label.
    const int labelEind = LaatsteLabel ? LaatsteLabel->x() + LaatsteLabel->width() + 8 : LabelX;
    // A breedte below WaardeBreedte counts as WaardeBreedte. With WaardeX 330, breedte 110 and a
    // cell 100 wide, the left edge is 330 + 110 - 100 = 340. With the default sizes a cell over
    // 220 wide starts at 8 + 190 = 198 instead, or further right when the label ends beyond that.
    int x = std::max(labelEind, WaardeX + std::max(WaardeBreedte, breedte) - grid->width());
    // A long text starts in a column of its own behind the labels instead.
    if (grid->width() > 2 * WaardeBreedte)
        x = std::max(labelEind, LabelX + 190);
    grid->move(x, Y);
    koppelingen_.push_back([grid, ref] { KoppelKolomGrid(0, 0, grid, ref()); });
    Y += RijHoogte;
    return grid;
}

TKolomGrid* TPaginaOpbouw::IntCel(const std::string& label, TIntRef ref, TvalType soort, int maxKars)
{
    RijLabel(label);
    TKolomGrid* grid = EenCel(soort, maxKars);
    grid->move(WaardeX + WaardeBreedte - grid->width(), Y);
    koppelingen_.push_back([grid, ref] { KoppelKolomGridInteger(0, 0, grid, ref()); });
    Y += RijHoogte;
    return grid;
}

TKolomGrid* TPaginaOpbouw::LegeGrid(int x, const std::vector<TKolom>& kolommen, int rijen, int zichtbaar,
                                     TKolomGrid* grid)
{
    const int aantalKol = static_cast<int>(kolommen.size());
    if (!grid)
        grid = new TKolomGrid(pagina_);
    grid->Model().ZetAfmetingen(aantalKol, rijen, aantalKol, zichtbaar > 0 ? zichtbaar : rijen);
    grid->Model().ZetFixedRows(1);
    // Gets one entry per column, empty where a column has no field name, so that the position in
    // the list equals the column number.
    QStringList velden;
    for (int k = 0; k < aantalKol; ++k) {
        const TKolom& def = kolommen[static_cast<std::size_t>(k)];
        TColObject& kol = grid->Kolom(k);
        kol.SetValidatie(def.Soort);
        kol.SetMaxKars(static_cast<std::int16_t>(def.MaxKars));
        kol.SetDecs(static_cast<std::uint8_t>(def.Decimalen >= 0 ? def.Decimalen : def.Soort == valPercExt ? 2 : 0));
        kol.KopRegel = def.Kop;
        kol.SetReadonly(def.AlleenLezen);
        velden << QString::fromStdString(def.Veld);
    }
    grid->setProperty("velden", velden);
    grid->NaLaden();
    grid->move(x, Y);
    Volgende(grid);
    // The real height of the grid counts here instead of RijHoogte, which is why the visible rows
    // are set and NaLaden is run first.
    Y += grid->height() + 4;
    return grid;
}

TKolomGrid* TPaginaOpbouw::Grid(int x, const std::vector<TKolom>& kolommen,
                                 const std::vector<std::vector<TBedragRef>>& refs)
{
    TKolomGrid* grid = LegeGrid(x, kolommen, static_cast<int>(refs.size()));
    // The refs are copied into the closure, since the caller's table may be gone when it runs. A
    // row of refs shorter than the columns leaves its remaining cells unbound.
    koppelingen_.push_back([grid, refs] {
        for (std::size_t r = 0; r < refs.size(); ++r)
            for (std::size_t k = 0; k < refs[r].size(); ++k)
                KoppelKolomGridExtended(static_cast<int>(k), static_cast<int>(r), grid, refs[r][k]());
    });
    return grid;
}

THlvRadioGroup* TPaginaOpbouw::KeuzeOp(TTekstRef ref, const std::vector<std::string>& items, int x, int y)
{
    auto* groep = new THlvRadioGroup(pagina_);
    groep->SetItems(items);
    groep->SetArrangement(baHorizontal);
    // Two items give a group 2 * 60 + 10 = 130 wide, three give 3 * 80 + 10 = 250. A caption fits
    // its share when its text width plus 32 is at most perItem.
    const int perItem = items.size() > 2 ? 80 : 60;
    groep->setGeometry(x, y, perItem * static_cast<int>(items.size()) + 10, RijHoogte);
    // Items share the group's width evenly; where a caption would not fit its share, every item takes the
    // width of its own caption instead.
    for (const std::string& item : items)
        if (groep->fontMetrics().horizontalAdvance(NaarQString(item)) + 32 > perItem)
            groep->SetOldHorzSizingMethod(false);
    groep->ArrangeButtons(false);
    Volgende(groep);
    koppelingen_.push_back([groep, ref] { KoppelRadioGroup(groep, ref()); });
    return groep;
}

THlvRadioGroup* TPaginaOpbouw::Keuze(const std::string& label, TTekstRef ref, const std::vector<std::string>& items)
{
    RijLabel(label);
    THlvRadioGroup* groep = KeuzeOp(std::move(ref), items, WaardeX, Y);
    Y += RijHoogte;
    return groep;
}

THlvSpecBitBtn* TPaginaOpbouw::SpecKnop(int x)
{
    auto* knop = new THlvSpecBitBtn(pagina_);
    const int links = x >= 0 ? x : WaardeX + WaardeBreedte + 8;
    // The row is already finished when this runs, so Y stands one row further. For a row that
    // began at 30 with RijHoogte 22, the label stands at 33 and Y at 52, and both branches give
    // 30.
    const int boven = LaatsteLabel ? LaatsteLabel->y() - 3 : Y - RijHoogte;
    knop->setGeometry(links, boven, 110, RijHoogte + 3);
    Volgende(knop);
    return knop;
}

int FocusPositie(const std::map<const QWidget*, int>& volgorde, const QWidget* focus)
{
    // Climbs through the parents, because the focus may be on an inner editor of a grid or a
    // button of a radio group, while only the outer controls are registered.
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        const auto it = volgorde.find(w);
        if (it != volgorde.end())
            return it->second;
    }
    return -1;
}

bool FouteLandcode(const std::string& code)
{
    std::string kopie = code;
    return !IsGeldigeLandCode(kopie, true, true, true);
}

} // namespace halvorin

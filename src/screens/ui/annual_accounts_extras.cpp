// The section pages' share of the annual accounts: extra columns, the corporate-tax correction lines, the
// equity section, the notes, and the page calculation and text update of the section and list pages.

#include "screens/ui/annual_accounts_extras.h"

#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "profit/ui/winst_grid.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "screens/annual_accounts_pages.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/profit_reserve_dialog.h"

#include <QPushButton>

#include <algorithm>

namespace halvorin {

namespace {

using R = TLRowData;

// One column group of extra input cells beside the profit grids of a section. A section may have
// several entries: section 2 has a second one, whose column stands to the right of the first.
// BouwSecties turns each row number into its own small grid, and KoppelSectie later ties those
// grids to the rows.
struct TSectieExtra {
    int Sectie;
    const char* Naam;
    std::vector<int> Rijen;
    // Members of the row rather than values, so one table serves whichever package is active.
    // Position k here is column k of the cell, both when the grid is built and when it is bound.
    std::vector<long double TLRowData::*> Velden;
    std::vector<const char*> Kop;   // the caption lines over the column(s)
    const char* Noot;               // the fiscal-unity note; empty for none
};

const std::vector<TSectieExtra>& SectieExtras()
{
    // Built once, on the first call. Rows 444 and 445 stand in both entries of section 2, which is
    // how they get three cells where the other rows of that section get two.
    static const std::vector<TSectieExtra> extras = {
        {1, "kgA1Imm", {4, 1, 2, 3, 5, 440, 6}, {&R::KostenIn}, {"kosten aanschaf/", "voortbrenging"},
         "Kosten voortbrenging hoeven alleen op het niveau van de fiscale eenheid te worden ingevuld "},
        {2, "kgA2Mat", {442, 444, 445, 446, 8, 9, 10, 11, 12, 420, 421, 422, 13}, {&R::KostenIn, &R::RestwaardeIn},
         {"kosten aanschaf    restwaarde"},
         "Kosten aanschaf, restwaarde en bodemwaarde hoeven alleen op het niveau van de fiscale eenheid te worden "
         "ingevuld "},
        {2, "kgA2MatBodem", {444, 445}, {&R::BodemwaardeIn}, {"bodemwaarde"}, ""},
        {3, "kgA3Fin", {16, 18, 19, 20}, {&R::KostenIn}, {"opgeofferd bedrag/", "nominale waarde"},
         "Opgeofferd bedrag/nominale waarde hoeft alleen op het niveau van de fiscale eenheid te worden ingevuld "},
        {5, "kgA4Vord", {26, 27, 28}, {&R::KostenIn}, {"nominale waarde", "einde boekjaar"},
         "Nominale waarde hoeft alleen op het niveau van de fiscale eenheid te worden ingevuld "},
    };
    return extras;
}

// Notebook page 22 belongs to the profit overview (kNbWinst), so the numbering jumps over it:
// section 11 is page 21, section 12 is page 23.
constexpr int NbVanSectie(int sectie) { return sectie <= 11 ? 10 + sectie : 11 + sectie; }
constexpr int kNbBalans = 10, kNbWinst = 22;

// Only the exact text "j" counts as yes; an empty answer or a capital "J" is a no.
bool IsJ(const std::string& tekst) { return tekst == "j"; }

// Asked for anew on each use instead of being kept, and it can be null, so callers test the result
// before touching rows or packages.
THlvWinstData* Winst() { return WinstDataVanHoofdForm(); }

// The place of a row's line on its page: the right edge of its grid and the line's top.
bool RijPlaats(TSubFrmJaarstuk& form, int nb, int nummer, int& x, int& y)
{
    // The definition tells which grid holds the row and at which line. When it is missing, or the
    // page has no grid of that name, the result is false and x and y stay as the caller set them.
    const TJaarstukGrid* def = GridVanRij(nummer);
    if (!def)
        return false;
    for (TWinstGrid* grid : form.Grids(nb)) {
        if (grid->objectName() != QLatin1String(def->Naam))
            continue;
        const THlvGridModel& model = grid->Model();
        const int lijn = model.GridLineWidth();
        // The line is the row's index in the definition, which supposes that the grid shows its
        // rows in that same order.
        for (std::size_t i = 0; i < def->Rijen.size(); ++i) {
            if (def->Rijen[i] != nummer)
                continue;
            // The right edge is summed from the columns and their grid lines, not read from the
            // widget's width, so the cells stand against the last column with a gap of 8.
            int breedte = 0;
            for (int k = 0; k < model.ColCount(); ++k)
                breedte += model.ColWidth(k) + lijn;
            x = grid->x() + breedte + 8;
            // Supposes equal row heights and no heading line. With a row height of 20 and a line
            // of 1, index 2 lies 42 below the top of the grid.
            y = grid->y() + static_cast<int>(i) * (model.DefaultRowHeight() + lijn);
            return true;
        }
    }
    return false;
}

// The bottom of the lowest grid of a page.
int OnderGrids(TSubFrmJaarstuk& form, int nb)
{
    // Starting value for a page without grids, which then yields 40 + 24 = 64.
    int onder = 40;
    for (TWinstGrid* grid : form.Grids(nb))
        onder = std::max(onder, grid->y() + grid->height());
    // The section total stands right under the grids.
    return onder + 24;
}

} // namespace

// The profit grids of the form must exist before this runs: the section builders ask the form for
// them to find row positions and the bottom of the page. The widgets are made once here; Koppel,
// Calc, NaCalc and UpdateTekst only bind, fill, show or hide them afterwards.
TJaarstukExtra::TJaarstukExtra(TSubFrmJaarstuk* form, THlvNb* nb) : QObject(form), form_(form)
{
    BouwSecties(nb);
    BouwCorrecties(nb);
    BouwSectie8(nb->Pagina(NbVanSectie(8)));
    BouwHir(nb->Pagina(33));
    BouwBtw(nb->Pagina(34));
    BouwAgrarisch(nb);

    NlConsolid1 = new TNewLabel("", nb->Pagina(kNbBalans));
    NlConsolid2 = new TNewLabel("", nb->Pagina(kNbWinst));
    for (TNewLabel* l : {NlConsolid1, NlConsolid2}) {
        l->SetLabelOpmaak(loInfo);
        l->move(380, 14);
    }
    static const char* noten[3] = {
        "Boekwaarde begin boekjaar = op voegingsmoment (wordt niet doorgeteld in FE). ",
        "Boekwaarde einde boekjaar = op ontvoegingsmoment (wordt niet doorgeteld in FE). ",
        "Bij voeging/ontvoeging: winst dit boekjaar = alleen winst over de periode in de fiscale eenheid. "};
    for (int soort = 0; soort < 3; ++soort) {
        for (int nbPagina : {kNbBalans, kNbWinst}) {
            // Kinds 0 and 1 speak of book values and go on the balance page, kind 2 speaks of
            // profit and goes on the profit page. So each kind gets one label, at 440, 458 and
            // 476.
            if ((soort < 2) != (nbPagina == kNbBalans))
                continue;
            auto* noot = new TNewLabel(noten[soort], nb->Pagina(nbPagina));
            noot->SetLabelOpmaak(loInfo);
            noot->move(10, 440 + 18 * soort);
            // The index is the kind, and Calc uses the same order in its toon array; change one
            // and the other must follow.
            VoegNoten[static_cast<std::size_t>(soort)].push_back(noot);
        }
    }
}

void TJaarstukExtra::BouwSecties(THlvNb* nb)
{
    for (const TSectieExtra& extra : SectieExtras()) {
        const int nbPagina = NbVanSectie(extra.Sectie);
        QWidget* pagina = nb->Pagina(nbPagina);
        // Stays -1 until a row of this entry is found on the page. That first row carries the
        // captions, and its x also places the second note line.
        int kolomX = -1;
        for (std::size_t i = 0; i < extra.Rijen.size(); ++i) {
            int x = 0, y = 0;
            if (!RijPlaats(*form_, nbPagina, extra.Rijen[i], x, y)) {
                DebugMelding("TSubFrmJaarstuk: rij " + std::to_string(extra.Rijen[i]) + " zonder grid");
                continue;
            }
            // The floor values stand in a third column after cost and residual value.
            const int verschuiving = std::string(extra.Naam) == "kgA2MatBodem" ? 2 : 0;
            // One grid column for each bound field, in the order of Velden.
            std::vector<TKolomOpzet> kolommen(extra.Velden.size(), TKolomOpzet{valPosExt, "", 0, false, 11});
            // The suffix is the position in Rijen, not the row number: row 4 of section 1 becomes
            // kgA1Imm0. A skipped row leaves a gap in the numbering.
            const std::string naam = std::string(extra.Naam) + std::to_string(i);
            TKolomGrid* grid = MaakKolomGrid(pagina, naam.c_str(), kolommen, 1, 1, false);
            ExtraCellen.push_back({grid, extra.Sectie, extra.Rijen[i], extra.Velden, verschuiving, {}});
            if (kolomX < 0) {
                kolomX = x;
                for (const char* regel : extra.Kop) {
                    auto* kop = new TNewLabel(regel, pagina);
                    kop->SetLabelOpmaak(loKolomKop);
                    ExtraCellen.back().Koppen.push_back(kop);
                }
            }
            // The captions may still stand too low after this call, since only the cells made so
            // far are compared. KoppelSectie places them again once all cells exist.
            PlaatsExtra(ExtraCellen.back());
        }
        // No row was found on the page, so there is no column for a note to explain.
        if (kolomX < 0)
            continue;
        if (*extra.Noot) {
            auto* noot = new TNewLabel(extra.Noot, pagina);
            noot->SetLabelOpmaak(loInfo);
            noot->move(10, OnderGrids(*form_, nbPagina) + 8);
            // Calc shows the labels in FeNoten only for a fiscal unity.
            FeNoten.push_back(noot);
            if (extra.Sectie <= 3) {
                auto* eenmalig = new TNewLabel("(eenmalig bij fiscale eenheid) ", pagina);
                eenmalig->SetLabelOpmaak(loKlein);
                eenmalig->move(kolomX, noot->y() + 18);
                FeNoten.push_back(eenmalig);
            }
        }
    }
}

void TJaarstukExtra::BouwCorrecties(THlvNb* nb)
{
    // The amounts including the correction link to the equity section, where the correction is entered.
    struct TRegel {
        const char* Label;
        int VpIndex;
        const char* LinkNaam = nullptr;
    };
    const std::array<std::vector<TRegel>, 3> regels{{
        {{"Correctie op Vpb dit jaar berekend", 309}, {"Correctie op Vpb dit jaar ingevuld", 308},
         {"inclusief correctie ", 411, "lbCorrVordVPB"}},
        {{"Correctie op Vpb dit jaar berekend", 309}, {"Correctie op Vpb dit jaar ingevuld", 308}},
        {{"Correctie op Vpb dit jaar berekend", 309}, {"Correctie op Vpb dit jaar ingevuld", 308},
         {"inclusief correctie VPB", 412, "lbCorrSchVPBKort"}},
    }};
    // The position in this list is the index into regels, correctie_ and Correcties alike.
    // KoppelSectie holds the same list in the same order to find the bindings back.
    const std::array<int, 3> secties{5, 10, 11};
    for (std::size_t s = 0; s < 3; ++s) {
        const int nbPagina = NbVanSectie(secties[s]);
        // The builder is handed correctie_[s], the list of bindings that KoppelSectie runs when
        // the page of this section is bound.
        TPaginaOpbouw o(nb->Pagina(nbPagina), correctie_[s], 300);
        // Section 5 starts lower because its fiscal-unity note already stands 8 below the grids;
        // sections 10 and 11 have no such note.
        o.Y = OnderGrids(*form_, nbPagina) + (secties[s] == 5 ? 50 : 12);
        for (const TRegel& regel : regels[s]) {
            TCalcLabel* waarde =
                o.Calc(regel.Label, V(regel.VpIndex), regel.LinkNaam ? "8. Fiscaal ondernemingsvermogen" : "");
            if (regel.LinkNaam)
                o.LaatsteLabel->setObjectName(QLatin1String(regel.LinkNaam));
            // Caption and amount are both kept, so that NaCalc can hide the whole line while a
            // member package is shown.
            Correcties[s].push_back(o.LaatsteLabel);
            Correcties[s].push_back(waarde);
        }
        // The VAT rows of sections 5 and 11 link to their specification.
        if (secties[s] != 10) {
            TNewLabel* link = o.Link("Nadere specificatie", "Spec. schuld omzetbelasting", 420, o.Y);
            link->setObjectName(secties[s] == 5 ? QStringLiteral("lbLinkVoordBTW") : QStringLiteral("lbSchBTWLinkKort"));
            Correcties[s].push_back(link);
        }
    }
}

void TJaarstukExtra::BouwSectie8(QWidget* pagina)
{
    const int nbPagina = NbVanSectie(8);
    TPaginaOpbouw o(pagina, sectie8_, 340);
    o.Y = OnderGrids(*form_, nbPagina) + 10;
    // Each caption links to the page of the statement or the return where the figure comes from or is
    // entered as well.
    auto link = [&o](const char* naam, const std::string& doel) {
        o.LaatsteLabel->setObjectName(QLatin1String(naam));
        ZetTocLink(o.LaatsteLabel, doel);
    };
    kgOntWinst = o.Bedrag("Onttrekking van Vpb over dit jaar", V(307), valExt, 11);
    link("lbVPB", "13 Vennootschapsbelasting en buitenlandse belasting");
    kgCorrWinst = o.Bedrag("Toe te passen correctie op Vpb over dit jaar", V(308), valExt, 11);
    link("lbCorrectie", "13 Vennootschapsbelasting en buitenlandse belasting");
    clP1CorrBer = o.Calc("Berekende Vpb dit jaar bij aangifte (n\xE1) vraag 16", B(153));
    link("LP1CorrBerek", "16 Belastingverminderingen");
    clP1CorrIngev = o.Calc("Berekende correctie op Vpb over dit jaar", V(309));
    link("LP1CorrIngev", "15 Belastingbedrag v\xF3\xF3r aftrek");
    ebBerekening = new QPushButton(QStringLiteral("Winstreserves berekend..."), pagina);
    ebBerekening->setGeometry(o.LabelX, o.Y + 4, 190, 24);
    connect(ebBerekening, &QPushButton::clicked, this, [] { ToonWinstReserves(); });

    // Only notes the label with its row number and gives it no position. KoppelSectie moves it
    // beside the row each time section 8 is bound.
    auto naastRij = [&](int nummer, const char* tekst) -> TNewLabel* {
        auto* label = new TNewLabel(tekst, pagina);
        naastRijen_.emplace_back(label, nummer);
        return label;
    };
    egherwaard = naastRij(116, "ingevuld");
    egWettelijk = naastRij(117, "ingevuld");
    for (TNewLabel* l : {egherwaard, egWettelijk})
        l->SetLabelOpmaak(loKlein);
    lbCompartiment = naastRij(97, "Belaste compartimenteringsreserve");
    lbHerinvestLink = naastRij(96, "HIR: Nadere specificatie !");
    QFont f = lbHerinvestLink->font();
    f.setUnderline(true);
    lbHerinvestLink->SetFont(f);
    lbHerinvestLink->setCursor(Qt::PointingHandCursor);
    lbHerinvestLink->SetHyperlink("Spec. herinvesteringsreserve");
    lbHerinvestLink->OnHyperlinkClick = [](const std::string& doel) { GaNaarTocTekst(doel); };
}

// The cells stand beside their rows' lines, wherever the profit grids ended up.
void TJaarstukExtra::PlaatsExtra(TExtraCel& cel)
{
    const int nbPagina = NbVanSectie(cel.Sectie);
    int x = 0, y = 0;
    if (!RijPlaats(*form_, nbPagina, cel.RijNr, x, y))
        return;
    if (cel.Verschuiving > 0)
        x += cel.Verschuiving * (cel.Grid->Model().ColWidth(0) + cel.Grid->Model().GridLineWidth());
    cel.Grid->move(x, y);
    // Only the first placed cell of an entry owns captions; the others are done here.
    if (cel.Koppen.empty())
        return;
    // The caption lines stand over the section's top cell, whichever row is shown first, beside each other.
    int boven = y;
    // Compares the whole section and not just this entry, so in section 2 the floor-value caption
    // lines up with the captions of the columns to its left.
    for (const TExtraCel& ander : ExtraCellen) {
        int ax = 0, ay = 0;
        if (ander.Sectie == cel.Sectie && RijPlaats(*form_, nbPagina, ander.RijNr, ax, ay))
            boven = std::min(boven, ay);
    }
    // Lines are 16 high with 2 to spare: with the top cell at 100, two lines stand at 66 and 82, a
    // single one at 82.
    int kopY = boven - 16 * static_cast<int>(cel.Koppen.size()) - 2;
    for (QWidget* kop : cel.Koppen) {
        kop->move(x, kopY);
        kopY += 16;
    }
}

// Places and binds what belongs to the section of the page. Koppel must have set leden_ first,
// because it decides whether the correction lines are bound.
void TJaarstukExtra::KoppelSectie(int pagina)
{
    THlvWinstData* winst = Winst();
    const int sectie = SectieVanPagina(pagina);
    if (!winst || sectie == 0)
        return;
    for (TExtraCel& cel : ExtraCellen) {
        if (cel.Sectie != sectie)
            continue;
        // Placed again at each binding, since the profit grids may have moved or changed width
        // since the cells were built.
        PlaatsExtra(cel);
        TLRowData* rij = winst->GetRowDataByNr(cel.RijNr);
        if (!rij)
            continue;
        // The binding gets the address of the field in the row itself, looked up in the data as it
        // is now; another active package therefore needs a new binding.
        for (std::size_t k = 0; k < cel.Velden.size(); ++k)
            KoppelKolomGridExtended(static_cast<int>(k), 0, cel.Grid, &(rij->*cel.Velden[k]));
    }
    if (sectie == 8) {
        for (const auto& [label, nummer] : naastRijen_) {
            int x = 0, y = 0;
            if (RijPlaats(*form_, NbVanSectie(8), nummer, x, y))
                label->move(x, y + 2);
        }
        for (const auto& koppel : sectie8_)
            koppel();
    }
    const std::array<int, 3> secties{5, 10, 11};
    // The correction lines are left unbound while a member package is active; NaCalc hides them in
    // that case.
    for (std::size_t s = 0; s < 3; ++s)
        if (secties[s] == sectie && !leden_)
            for (const auto& koppel : correctie_[s])
                koppel();
}

void TJaarstukExtra::Koppel(int pagina, int pakketIndex)
{
    pakketIndex_ = pakketIndex;
    THlvWinstData* winst = Winst();
    // Set before the early return, so the flag is right even when there is no return to bind.
    leden_ = winst && winst->GetActiveSlave() != nullptr;
    if (!AangifteAangemaakt())
        return;
    KoppelSectie(pagina);
    if (pagina >= jaarstuk::Herinvestering && pagina <= jaarstuk::VervreemdingGrond) {
        // Index into spec_, counted from the reinvestment page. The range test above keeps it from
        // running below zero, and the page constants have to stay consecutive.
        const auto index = static_cast<std::size_t>(pagina - jaarstuk::Herinvestering);
        if (pagina == jaarstuk::Herinvestering)
            ToonHir();
        if (pagina == jaarstuk::VervreemdingGrond && winst) {
            // perceelNr_ counts from 1. Missing parcels are added before the bindings below run:
            // with parcel 3 chosen and one in the list, two rows are added.
            TAVGList& percelen = winst->GetActivePackage()->Landbouw.AVGList;
            while (percelen.Count() < perceelNr_)
                percelen.NieuweRij();
        }
        for (const auto& koppel : spec_[index])
            koppel();
        if (pagina == jaarstuk::VerklaringAgrarisch)
            form_->RegistreerSpecKnop(ebSpecOndergrond, elSpecOndergrond, 0, 182);
    }
}

void TJaarstukExtra::Calc(int pagina)
{
    THlvWinstData* winst = Winst();
    if (!winst || !AangifteAangemaakt())
        return;
    TLWinstPackage& pakket = *winst->GetActivePackage();
    pakket.HerInvList.CalcTotalen();
    pakket.WillekList.CalcTotalen();
    const TLRowData* vordering = winst->BtwVorderingIdx.empty() ? nullptr : winst->GetRowDataByID(winst->BtwVorderingIdx);
    const TLRowData* schuld = winst->BtwSchuldIdx.empty() ? nullptr : winst->GetRowDataByID(winst->BtwSchuldIdx);
    // The VAT specification is compared with the fiscal amounts of the claim and debt rows; a row
    // that is not set or not found counts as 0.
    pakket.BtwSpec.Bereken(vordering ? vordering->GetFiscaal() : 0, schuld ? schuld->GetFiscaal() : 0);
    pakket.Landbouw.Bereken();

    const bool eenheid = winst->IsFiscaleEenheid();
    for (TNewLabel* noot : FeNoten)
        noot->setVisible(eenheid);
    const bool vlag = IsJ(Aangifte().JaNee[13]);
    const std::string consolidatie =
        !vlag ? ""
              : (winst->ManualFiscaleEenheid == "j" ? "Tellingen vanuit dochters/moeder uitgeschakeld (bij Fiscale Eenheid)"
                                                    : "Automatische consolidatie");
    for (TNewLabel* l : {NlConsolid1, NlConsolid2}) {
        l->SetCaption(consolidatie);
        l->setVisible(vlag);
    }
    const bool gevoegd = IsJ(pakket.WasGevoegd), ontvoegd = IsJ(pakket.WasOntvoegd);
    // In the order of VoegNoten: joined, left, and either of the two for the note on the profit of
    // the period.
    const bool toon[3] = {gevoegd, ontvoegd, gevoegd || ontvoegd};
    for (std::size_t soort = 0; soort < 3; ++soort)
        for (TNewLabel* noot : VoegNoten[soort])
            noot->setVisible(toon[soort]);
    NLsoortOnderneming->SetCaption(pakket.Landbouw.ArdTekst);
    pakket.CalcWinstReserve();
    (void)pagina;
}

// Sets visibility and colours from calculated figures, so it belongs after Calc. It refreshes
// leden_ itself, without relying on the last binding.
void TJaarstukExtra::NaCalc(int pagina)
{
    THlvWinstData* winst = Winst();
    if (!winst)
        return;
    leden_ = winst->GetActiveSlave() != nullptr;
    for (const auto& regels : Correcties)
        for (QWidget* w : regels)
            w->setVisible(!leden_);
    lbHerinvestLink->setVisible(!leden_);
    const TLRowData* reserve = winst->GetRowDataByNr(96);
    // An amount on row 96 without any filled specification line turns the link red: 5000 with an
    // empty list is red, with one filled line it is dark blue again. An amount of 0 never gives
    // red.
    const bool zonderSpecificatie =
        reserve && reserve->GetFiscaal() != 0 && !winst->GetActivePackage()->HerInvList.HasFilledRows() && !leden_;
    lbHerinvestLink->SetFontKleur(zonderSpecificatie ? RGBKleur(255, 0, 0) : RGBKleur(0, 0, 128));
    const TLRowData* herw = winst->GetRowDataByNr(116);
    const TLRowData* wett = winst->GetRowDataByNr(117);
    egherwaard->setVisible(herw && !herw->IsEmpty());
    egWettelijk->setVisible(wett && !wett->IsEmpty());
    if (pagina == jaarstuk::Agrarisch) {
        const TLandbouw& landbouw = winst->GetActivePackage()->Landbouw;
        // The reminder appears once the kind of business is known but the name is not; a name of
        // only spaces counts as not filled in.
        lbNaamInvullen->setVisible(landbouw.HasAardOnderneming() && Trim(landbouw.NaamOnderneming).empty() &&
                                   !leden_);
    }
    if (pagina == jaarstuk::VerklaringAgrarisch) {
        const TLandbouw& landbouw = winst->GetActivePackage()->Landbouw;
        lbAgriAfwijkJN->SetCaption(landbouw.jnALT ? "Ja" : "Nee");
        lbAgriVervreemdJN->SetCaption(landbouw.jnAVG ? "Ja" : "Nee");
    }
    if (pagina == jaarstuk::VervreemdingGrond) {
        TAVGList& percelen = winst->GetActivePackage()->Landbouw.AVGList;
        // Brings the Verzend marks up to date before one of them is read below.
        percelen.BijwerkenVerzend();
        // The number counts from 1 and the list from 0. Beyond the end of the list there is no
        // parcel, and the caption reads "Nee"; no rows are added here, unlike in Koppel.
        const TKadasRec* perceel = perceelNr_ <= percelen.Count() ? percelen.GetPerceel(perceelNr_ - 1) : nullptr;
        NlDoetmee->SetCaption(perceel && perceel->Verzend == "j" ? "Ja" : "Nee");
        clPerceelNr->SetCaption(std::to_string(perceelNr_));
    }
}

void TJaarstukExtra::UpdateTekst(int pagina)
{
    THlvWinstData* winst = Winst();
    // A narrower test than leden_: index 0 does not count here, while leden_ asks only whether
    // there is an active slave. Without profit data both are false.
    const bool dochter = winst && winst->ActiveSlaveIndex() >= 1;
    leden_ = winst && winst->GetActiveSlave() != nullptr;
    if (pagina == jaarstuk::Sectie8)
        lbCompartiment->setEnabled(!dochter);
    if (pagina == jaarstuk::SchuldOmzetbelasting) {
        ErgSpecOBGezien->setVisible(!dochter);
        lbSpecOBGezien->setVisible(!dochter);
        lbBtwLid->setVisible(leden_);
    }
    if (pagina == jaarstuk::Herinvestering)
        lbHerInvLid->setVisible(leden_);
}

} // namespace halvorin

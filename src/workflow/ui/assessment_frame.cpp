/*
 * Builds and runs a panel with two sides on one grid: the received assessment on the left, mostly
 * in cells, and the computed one on the right in labels. The constructor makes and places the
 * widgets, and KoppelVariabelen ties them to the fields of g_, which holds the records and does
 * the loading, saving and totalling. The methods that load or save hand the work to g_ and then
 * refresh captions or shutters. ZetTeksten derives captions, visibility and read-only state from
 * g_, and ends in PlaatsLuiken, which covers a side that has nothing to show. The list of
 * descriptions floats over the grid and is driven by eventFilter.
 */
#include "workflow/ui/assessment_frame.h"

#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/house_fonts.h"
#include "forms/house_labels.h"
#include "forms/hlv_form.h"
#include "forms/main_window.h"
#include "forms/variable_binding.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Columns of the frame's grid: caption, three boxes and the total of each side.
constexpr int kLabel = 0;
constexpr int kBox1 = 1, kBox2 = 2, kBox3 = 3, kTotaal = 4;
// This column holds no widget; its minimum width, set in the constructor, separates the two sides.
constexpr int kRuimte = 5;
// The computed side repeats the order of the received side six columns further on, so kBox1 = 1
// answers to kCBox1 = 7 and kTotaal = 4 to kCTotaal = 10.
constexpr int kCalcLabel = 6;
constexpr int kCBox1 = 7, kCBox2 = 8, kCBox3 = 9, kCTotaal = 10;

// Rows.
enum Rij { rKop, rNummer, rJaar, rDatum, rOms, rBoxen, rBedrag, rBelasting, rHK, rBetaald, rRente, rOverig,
           // rAantal must stay last: it equals the number of rows, 14, and so names the first free
           // row, which the constructor uses to take up spare height.
           rLijn, rTeBetalen, rAantal };

// Makes a grid of a single cell, which is why KoppelVariabelen binds these grids at position 0, 0.
TKolomGrid* Cel(QWidget* ouder, const char* naam, TvalType soort, int breedte)
{
    return MaakKolomGrid(ouder, naam, {{soort, "", 0, false, breedte}}, 1, 1, false);
}

// Makes a result label, left-aligned for a date and right-aligned for the other kinds so that
// amounts line up in their column. The minimum width is measured in the label's own font on a long
// sample amount, so it grows with the character size.
TCalcLabel* Berekend(QWidget* ouder, const char* naam, TvalType soort = valExt)
{
    auto* l = new TCalcLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    l->SetHetType(soort);
    l->SetAlignment(soort == valDatumEE ? taLeftJustify : taRightJustify);
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("99.999.999.999")));
    return l;
}

TNewLabel* Tekst(QWidget* ouder, const char* naam, const std::string& tekst)
{
    auto* l = new TNewLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    return l;
}

// The note under the closed computed side.
const char* const kNietGevondenNotitie =
    "De berekende aanslag is niet in de database gevonden. Open de betreffende aangifte in de database-uitvoering "
    "van het inkomstenbelastingprogramma of van dit programma en kies in het menu Extra voor \"afmelden uitstel\".";

} // namespace

TFrameAanslagen1::TFrameAanslagen1(QWidget* ouder) : QWidget(ouder)
{
    setObjectName(QStringLiteral("FrameAanslagen11"));
    g_.Nu = [] { return HoofdFormNu(); };
    // Lets g_ ask for fresh captions when its data changes. ZetTeksten only reads g_, so calling
    // it from here cannot set off a loop. The callback captures this, so it must not be called
    // once the frame is gone.
    g_.TekstenGewijzigd = [this] { ZetTeksten(); };

    rooster_ = new QGridLayout(this);
    rooster_->setHorizontalSpacing(6);
    rooster_->setVerticalSpacing(3);
    // The gap between the received and the computed side: with the spacing on either side 18 pixels (30 made the
    // window wider than a 1024-pixel screen at the largest character size).
    rooster_->setColumnMinimumWidth(kRuimte, 6);

    // The received side.
    lblNieuweAanslag = Tekst(this, "lblNieuweAanslag", "Nieuwe aanslag");
    lblNieuweAanslag->SetLabelOpmaak(loAttentie);
    lblAanslagMiddel = Tekst(this, "lblAanslagMiddel", "Aanslag");
    lblAanslagMiddel->SetLabelOpmaak(loSubKop);
    auto* kopLinks = new QHBoxLayout;
    kopLinks->setSpacing(8);
    kopLinks->addWidget(lblAanslagMiddel);
    kopLinks->addWidget(lblNieuweAanslag);
    kopLinks->addStretch(1);
    rooster_->addLayout(kopLinks, rKop, kLabel, 1, kTotaal + 1);

    // Room for the number as every screen shows it, at its longest grouping ("1234.56.789.W.01.12.345678").
    kgAanslagNummer = Cel(this, "kgAanslagNummer", valTekst, 30);
    rooster_->addWidget(Tekst(this, "lblAanslagNummer", "Aanslagnummer"), rNummer, kLabel);
    rooster_->addWidget(kgAanslagNummer, rNummer, kBox1, 1, 2, Qt::AlignLeft);
    kgJaarAanslag = Cel(this, "kgJaarAanslag", valJaarInt, 5);
    rooster_->addWidget(Tekst(this, "lblPeriode", "Periode"), rJaar, kLabel);
    rooster_->addWidget(kgJaarAanslag, rJaar, kBox1, Qt::AlignLeft);
    kgEKAdatum = Cel(this, "kgEKAdatum", valDatumEE, 0);
    lblDatumAans = Tekst(this, "lblDatumAans", "Datum");
    rooster_->addWidget(lblDatumAans, rDatum, kLabel);
    rooster_->addWidget(kgEKAdatum, rDatum, kBox1, 1, 2, Qt::AlignLeft);
    kgIbEkaOms = Cel(this, "kgIbEkaOms", valTekst, 27);
    kgIbEkaOms->setToolTip(QStringLiteral("Lijst = dubbelklik in dit veld "));
    lblOmsF9 = Tekst(this, "lblOmsF9", "Oms(F9)");
    rooster_->addWidget(lblOmsF9, rOms, kLabel);
    rooster_->addWidget(kgIbEkaOms, rOms, kBox1, 1, 4, Qt::AlignLeft);

    // Makes a caption over a box column. With ib set, the caption also joins ibAlleen_, the list
    // ZetTeksten shows or hides as a whole depending on IsIB.
    const auto boxKop = [this](const char* naam, const char* tekst, int kolom, bool ib) {
        auto* l = Tekst(this, naam, tekst);
        l->SetAlignment(taRightJustify);
        rooster_->addWidget(l, rBoxen, kolom, Qt::AlignRight);
        if (ib)
            ibAlleen_.push_back(l);
        return l;
    };
    boxKop("lblBox1", "Box 1", kBox1, true);
    boxKop("lblBox2", "Box 2", kBox2, true);
    boxKop("lblBox3", "Box 3", kBox3, true);
    boxKop("lblCBox1", "Box 1", kCBox1, true);
    boxKop("lblCBox2", "Box 2", kCBox2, true);
    boxKop("lblCBox3", "Box 3", kCBox3, true);

    // The kind given to a cell must agree with the binding in KoppelVariabelen: the box 1 cells
    // are valExt and bound as Extended, those of boxes 2 and 3 are valInt and bound as Integer.
    // Change the two together.
    kgBedrag = Cel(this, "kgBedrag", valExt, 10);
    kgBelasting = Cel(this, "kgBelasting", valExt, 10);
    kgBedrag2 = Cel(this, "kgBedrag2", valInt, 10);
    kgBelasting2 = Cel(this, "kgBelasting2", valInt, 10);
    kgBedrag3 = Cel(this, "kgBedrag3", valInt, 10);
    kgBelasting3 = Cel(this, "kgBelasting3", valInt, 10);
    // The two box 1 cells are left out of ibAlleen_ on purpose of layout: for other kinds of tax
    // they remain as the plain amount and tax, while their caption "Box 1" disappears.
    ibAlleen_.insert(ibAlleen_.end(), {kgBedrag2, kgBelasting2, kgBedrag3, kgBelasting3});
    rooster_->addWidget(Tekst(this, "lblBedrag", "Bedrag"), rBedrag, kLabel);
    rooster_->addWidget(kgBedrag, rBedrag, kBox1);
    rooster_->addWidget(kgBedrag2, rBedrag, kBox2);
    rooster_->addWidget(kgBedrag3, rBedrag, kBox3);
    rooster_->addWidget(Tekst(this, "lblBelasting", "Belasting"), rBelasting, kLabel);
    rooster_->addWidget(kgBelasting, rBelasting, kBox1);
    rooster_->addWidget(kgBelasting2, rBelasting, kBox2);
    rooster_->addWidget(kgBelasting3, rBelasting, kBox3);
    clAansl_IbEkaBiTot = Berekend(this, "clAansl_IbEkaBiTot");
    cl_IBEka_SubTotIB = Berekend(this, "cl_IBEka_SubTotIB");
    rooster_->addWidget(clAansl_IbEkaBiTot, rBedrag, kTotaal);
    rooster_->addWidget(cl_IBEka_SubTotIB, rBelasting, kTotaal);
    ibAlleen_.insert(ibAlleen_.end(), {clAansl_IbEkaBiTot, cl_IBEka_SubTotIB});

    auto* hk = Tekst(this, "lblHK", "Heffingskortingen");
    kgIbEkaHK = Cel(this, "kgIbEkaHK", valInt, 10);
    rooster_->addWidget(hk, rHK, kLabel);
    rooster_->addWidget(kgIbEkaHK, rHK, kTotaal);
    ibAlleen_.insert(ibAlleen_.end(), {hk, kgIbEkaHK});
    // Betaald, Heffingsrente and Overig stay out of ibAlleen_, as does the total to pay, so the
    // received side keeps these rows for every kind of tax.
    kgBetaald = Cel(this, "kgBetaald", valInt, 10);
    rooster_->addWidget(Tekst(this, "lblBetaald", "Betaald"), rBetaald, kLabel);
    rooster_->addWidget(kgBetaald, rBetaald, kTotaal);
    kgHeffingsrente = Cel(this, "kgHeffingsrente", valInt, 10);
    rooster_->addWidget(Tekst(this, "lblHeffingsrente", "Heffingsrente"), rRente, kLabel);
    rooster_->addWidget(kgHeffingsrente, rRente, kTotaal);
    kgBoetes = Cel(this, "kgBoetes", valInt, 10);
    rooster_->addWidget(Tekst(this, "lblOverig", "Overig"), rOverig, kLabel);
    rooster_->addWidget(kgBoetes, rOverig, kTotaal);
    auto* lijn = new QFrame(this);
    lijn->setFrameShape(QFrame::HLine);
    rooster_->addWidget(lijn, rLijn, kTotaal);
    clAansl_IbEkaIbTot = Berekend(this, "clAansl_IbEkaIbTot");
    clAansl_IbEkaIbTot->SetLabelOpmaak(loTotaal);
    rooster_->addWidget(Tekst(this, "lblTeBetalen", "Te betalen"), rTeBetalen, kLabel);
    rooster_->addWidget(clAansl_IbEkaIbTot, rTeBetalen, kTotaal);

    // The computed side.
    lblBerekend = Tekst(this, "lblBerekend", "Berekende");
    lblBerekend->SetLabelOpmaak(loSubKop);
    // Spans the five columns kCalcLabel up to and including kCTotaal, as the heading on the left
    // spans kLabel up to and including kTotaal.
    rooster_->addWidget(lblBerekend, rKop, kCalcLabel, 1, 5);
    clAansl_BASDatum = Berekend(this, "clAansl_BASDatum", valDatumEE);
    rooster_->addWidget(Tekst(this, "lblDatumBerekening", "Datum berekening"), rDatum, kCalcLabel);
    rooster_->addWidget(clAansl_BASDatum, rDatum, kCBox1, 1, 2);
    clBelInk_BAS_Box1 = Berekend(this, "clBelInk_BAS_Box1");
    cl_IBBas_Box1 = Berekend(this, "cl_IBBas_Box1");
    clBelInk_BAS_Box2 = Berekend(this, "clBelInk_BAS_Box2", valInt);
    clBelInk_BAS_Box3 = Berekend(this, "clBelInk_BAS_Box3", valInt);
    cl_IBBas_Box2 = Berekend(this, "cl_IBBas_Box2", valInt);
    cl_IBBas_Box3 = Berekend(this, "cl_IBBas_Box3", valInt);
    clAansl_BASBiTot = Berekend(this, "clAansl_BASBiTot");
    cl_IBBas_SubTotIB = Berekend(this, "cl_IBBas_SubTotIB");
    rooster_->addWidget(Tekst(this, "lblCBedrag", "Bedrag"), rBedrag, kCalcLabel);
    rooster_->addWidget(clBelInk_BAS_Box1, rBedrag, kCBox1);
    rooster_->addWidget(clBelInk_BAS_Box2, rBedrag, kCBox2);
    rooster_->addWidget(clBelInk_BAS_Box3, rBedrag, kCBox3);
    rooster_->addWidget(clAansl_BASBiTot, rBedrag, kCTotaal);
    rooster_->addWidget(Tekst(this, "lblCBelasting", "Belasting"), rBelasting, kCalcLabel);
    rooster_->addWidget(cl_IBBas_Box1, rBelasting, kCBox1);
    rooster_->addWidget(cl_IBBas_Box2, rBelasting, kCBox2);
    rooster_->addWidget(cl_IBBas_Box3, rBelasting, kCBox3);
    rooster_->addWidget(cl_IBBas_SubTotIB, rBelasting, kCTotaal);
    // Without the widgets in this list and the next one, the computed side keeps its heading, the
    // date, and one amount and one tax figure for kinds other than IB.
    ibAlleen_.insert(ibAlleen_.end(), {clBelInk_BAS_Box2, clBelInk_BAS_Box3, cl_IBBas_Box2, cl_IBBas_Box3,
                                       clAansl_BASBiTot, cl_IBBas_SubTotIB});
    auto* chk = Tekst(this, "lblCHK", "Heffingskortingen");
    clAansl_BASHK = Berekend(this, "clAansl_BASHK", valInt);
    auto* cbet = Tekst(this, "lblCBetaald", "Betaald");
    clAansl_BASBetaald = Berekend(this, "clAansl_BASBetaald", valInt);
    auto* cte = Tekst(this, "lblCTeBetalen", "Berekend te betalen");
    clAansl_BASIbTot = Berekend(this, "clAansl_BASIbTot");
    clAansl_BASIbTot->SetLabelOpmaak(loTotaal);
    auto* clijn = new QFrame(this);
    clijn->setFrameShape(QFrame::HLine);
    rooster_->addWidget(chk, rHK, kCalcLabel);
    rooster_->addWidget(clAansl_BASHK, rHK, kCTotaal);
    rooster_->addWidget(cbet, rBetaald, kCalcLabel);
    rooster_->addWidget(clAansl_BASBetaald, rBetaald, kCTotaal);
    rooster_->addWidget(clijn, rLijn, kCTotaal);
    rooster_->addWidget(cte, rTeBetalen, kCalcLabel);
    rooster_->addWidget(clAansl_BASIbTot, rTeBetalen, kCTotaal);
    ibAlleen_.insert(ibAlleen_.end(), {chk, clAansl_BASHK, cbet, clAansl_BASBetaald, clijn, cte, clAansl_BASIbTot});
    // The empty row below and the empty column to the right absorb spare room, so the cells stay
    // together at the top left when the frame grows.
    rooster_->setRowStretch(rAantal, 1);
    rooster_->setColumnStretch(kCTotaal + 1, 1);

    // The shutters, over the grid.
    pRolLuik = new QFrame(this);
    pRolLuik->setObjectName(QStringLiteral("pRolLuik"));
    pRolLuik->setAutoFillBackground(true);
    auto* luikLaag = new QVBoxLayout(pRolLuik);
    lblNotFound = Tekst(pRolLuik, "lblNotFound", "Berekende");
    lblNotFound->SetLabelOpmaak(loSubKop);
    eeNotFound = Tekst(pRolLuik, "eeNotFound", kNietGevondenNotitie);
    eeNotFound->setWordWrap(true);
    luikLaag->addWidget(lblNotFound);
    luikLaag->addWidget(eeNotFound);
    luikLaag->addStretch(1);
    pRolLuik->hide();
    pRolluikAanslag = new QFrame(this);
    pRolluikAanslag->setObjectName(QStringLiteral("pRolluikAanslag"));
    pRolluikAanslag->setAutoFillBackground(true);
    pRolluikAanslag->hide();

    lbxAanslagSoorten = new QListWidget(this);
    lbxAanslagSoorten->setObjectName(QStringLiteral("lbxAanslagSoorten"));
    lbxAanslagSoorten->hide();
    lbxAanslagSoorten->installEventFilter(this);
    // A double-click and the Enter key, handled in eventFilter, both end in NeemOmschrijving. The
    // call runs inside VangUitzondering because Qt does not support exceptions that leave a
    // handler.
    connect(lbxAanslagSoorten, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { VangUitzondering([&] { NeemOmschrijving(item); }); });

    // A scroll area receives its mouse events through its viewport, while key presses go to the
    // widget that has the focus. The filter is therefore installed on both, and eventFilter tells
    // them apart.
    kgIbEkaOms->installEventFilter(this);
    if (auto* gebied = qobject_cast<QAbstractScrollArea*>(static_cast<QWidget*>(kgIbEkaOms)))
        gebied->viewport()->installEventFilter(this);
    lblOmsF9->installEventFilter(this);
}

TFrameAanslagen1::~TFrameAanslagen1() = default;

// The shutters are placed whether or not the record was read, because they depend on the state g_
// is left in and not on the answer.
bool TFrameAanslagen1::LaadAanslag(std::int32_t aanslagID)
{
    const bool gelezen = g_.LaadAanslag(aanslagID);
    PlaatsLuiken();
    return gelezen;
}

// Only an EKA that was found lifts the computed-only view; otherwise the received side stays
// covered if it was. The captions are refreshed in both cases.
bool TFrameAanslagen1::LaadEKA(std::int32_t ekaID)
{
    const bool gevonden = g_.LaadEKA(ekaID);
    if (gevonden)
        SetAlleenBerekend(false);
    ZetTeksten();
    return gevonden;
}

// Whether the computed side is covered depends on CalcGevonden, so the shutters are placed again
// after g_ has looked for the computed record.
void TFrameAanslagen1::Vul_AanslagRec_CALC()
{
    g_.Vul_AanslagRec_CALC();
    PlaatsLuiken();
}

// The captions are set again after a save because they test the record's ID: "Nieuwe aanslag"
// stays visible as long as that ID is 0.
bool TFrameAanslagen1::SlaEKAOpInHlvAanslagen(std::int32_t status)
{
    const bool opgeslagen = g_.SlaEKAOpInHlvAanslagen(status);
    ZetTeksten();
    return opgeslagen;
}

// This setter and the two below pass the value on and refresh nothing themselves; the captions
// follow when g_ calls TekstenGewijzigd.
void TFrameAanslagen1::SetSoortBelasting(std::int32_t soort)
{
    g_.SetSoortBelasting(soort);
}

void TFrameAanslagen1::SetJaar(std::int32_t jaar)
{
    g_.SetJaar(jaar);
}

void TFrameAanslagen1::SetAanslagDatum(double datum)
{
    g_.SetAanslagDatum(datum);
}

void TFrameAanslagen1::SetAlleenBerekend(bool waarde)
{
    g_.AlleenBerekend = waarde;
    PlaatsLuiken();
}

// Gives the x position just past the gap column, by taking the 6 pixels of horizontal spacing off
// the left edge of the computed side. With that edge at 412 the answer is 406. The figure comes
// from the last layout pass, and the 6 must follow setHorizontalSpacing in the constructor.
int TFrameAanslagen1::BerekendeKantLinks() const
{
    return rooster_->cellRect(rKop, kCalcLabel).left() - 6;
}

// The bindings keep addresses of fields inside g_, so g_ has to fill its records in place and must
// outlive the bindings.
void TFrameAanslagen1::KoppelVariabelen()
{
    THlvAanslagRec& a = g_.AanslagRec;
    THlvAanslagRec& c = g_.CalcRec;
    // The assessment number and the date are bound to texts in g_ and not to fields of the record,
    // as the year is bound to g_.Jaar.
    KoppelKolomGrid(0, 0, kgAanslagNummer, &g_.AanslagnummerTekst);
    KoppelKolomGridInteger(0, 0, kgJaarAanslag, &g_.Jaar);
    KoppelKolomGrid(0, 0, kgEKAdatum, &g_.AanslagDatumTekst);
    KoppelKolomGrid(0, 0, kgIbEkaOms, &a.Omschrijving);
    KoppelKolomGridExtended(0, 0, kgBedrag, &a.BelastbaarBedragExt);
    KoppelKolomGridExtended(0, 0, kgBelasting, &a.BelastingExt);
    KoppelKolomGridInteger(0, 0, kgBedrag2, &a.Belastbaar2);
    KoppelKolomGridInteger(0, 0, kgBelasting2, &a.Belasting2);
    KoppelKolomGridInteger(0, 0, kgBedrag3, &a.Belastbaar3);
    KoppelKolomGridInteger(0, 0, kgBelasting3, &a.Belasting3);
    KoppelKolomGridInteger(0, 0, kgIbEkaHK, &a.HeffingsKortingen);
    KoppelKolomGridInteger(0, 0, kgBetaald, &a.Betaald);
    KoppelKolomGridInteger(0, 0, kgHeffingsrente, &a.HeffingsRente);
    KoppelKolomGridInteger(0, 0, kgBoetes, &a.Boetes);
    // The totals of both sides are results held in g_, under Ontvangen and Berekend, and are not
    // part of either record.
    KoppelCalcLabelExtended(cl_IBEka_SubTotIB, &g_.Ontvangen.SubTotaal);
    KoppelCalcLabelExtended(clAansl_IbEkaBiTot, &g_.Ontvangen.BelastbaarTotaal);
    KoppelCalcLabelExtended(clAansl_IbEkaIbTot, &g_.Ontvangen.TeBetalen);
    KoppelCalcLabel(clAansl_BASDatum, &g_.CalcDatumTekst);
    KoppelCalcLabelExtended(clBelInk_BAS_Box1, &c.BelastbaarBedragExt);
    KoppelCalcLabelExtended(cl_IBBas_Box1, &c.BelastingExt);
    KoppelCalcLabelInteger(clBelInk_BAS_Box2, &c.Belastbaar2);
    KoppelCalcLabelInteger(clBelInk_BAS_Box3, &c.Belastbaar3);
    KoppelCalcLabelInteger(cl_IBBas_Box2, &c.Belasting2);
    KoppelCalcLabelInteger(cl_IBBas_Box3, &c.Belasting3);
    KoppelCalcLabelInteger(clAansl_BASHK, &c.HeffingsKortingen);
    KoppelCalcLabelInteger(clAansl_BASBetaald, &c.Betaald);
    KoppelCalcLabelExtended(cl_IBBas_SubTotIB, &g_.Berekend.SubTotaal);
    KoppelCalcLabelExtended(clAansl_BASBiTot, &g_.Berekend.BelastbaarTotaal);
    KoppelCalcLabelExtended(clAansl_BASIbTot, &g_.Berekend.TeBetalen);
}

// Besides having g_ work out the totals, this decides whether the description caption acts as a
// link. It does nothing while no kind of tax is set.
void TFrameAanslagen1::BerekenTotalen()
{
    if (g_.SoortBelasting() == 0)
        return;
    update();
    // OpenOmschrijvingen also tests omsLink_, so the list does not open for a kind until this
    // method has run for it.
    omsLink_ = OmschrijvingLijstBijSoort(g_.SoortBelasting());
    lblOmsF9->SetCaption(omsLink_ ? "Oms(F9)" : "Oms");
    lblOmsF9->SetLabelOpmaak(omsLink_ ? loHtml : loNormaal);
    lblOmsF9->SetFontKleur(omsLink_ ? RGBKleur(0, 0, 255) : RGBKleur(0, 0, 0));
    lblOmsF9->SetHotTrack(omsLink_);
    lblOmsF9->SetMouseOverStyle(omsLink_ ? fsUnderline : 0u);
    lblOmsF9->setCursor(omsLink_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Set after the styling calls, so that the caption ends up in the font of the date label above
    // it, whether it is a link or not.
    lblOmsF9->setFont(lblDatumAans->font());
    g_.BerekenTotalen();
}

// Brings captions, visibility and read-only state into line with g_. With no kind of tax set it
// returns at once, and the shutters are then not placed from here either.
void TFrameAanslagen1::ZetTeksten()
{
    const std::int32_t soort = g_.SoortBelasting();
    if (soort == 0)
        return;
    lblNieuweAanslag->setVisible(g_.AanslagRec.ID == 0);
    kgAanslagNummer->ZetAlleenLezen(g_.EkaGevonden);
    kgEKAdatum->ZetAlleenLezen(g_.EkaGevonden);
    // The year is locked as soon as it is known, even without an EKA: 2008 cannot be changed,
    // while 0 leaves the cell open for entry.
    kgJaarAanslag->ZetAlleenLezen(g_.EkaGevonden || g_.Jaar != 0);
    for (QWidget* w : ibAlleen_)
        w->setVisible(g_.IsIB());
    const std::string afkorting = AangifteSoortAfkorting(soort);
    lblAanslagMiddel->SetCaption("Aanslag " + afkorting);
    // For the abbreviation IB and the year 2008 this gives "Berekende IB 2008 (aangifte)". The
    // same text goes on the shutter, which covers lblBerekend, so the heading remains readable
    // when the computed side is closed.
    const std::string berekend = "Berekende " + afkorting + " " + std::to_string(g_.Jaar) + " (aangifte)";
    lblBerekend->SetCaption(berekend);
    lblNotFound->SetCaption(berekend);
    PlaatsLuiken();
}

// Shows, sizes and stacks the two shutters from CalcGevonden and AlleenBerekend. It may be called
// at any time and as often as needed, since it works everything out afresh.
void TFrameAanslagen1::PlaatsLuiken()
{
    // Both shutters take the frame's colour.
    for (QWidget* luik : {pRolLuik, pRolluikAanslag})
        luik->setPalette(palette());
    // Showing or hiding widgets leaves the layout pending; without this the cell rectangles read
    // below could still be the old ones.
    rooster_->activate();
    const QRect rechts = rooster_->cellRect(rKop, kCalcLabel).united(rooster_->cellRect(rTeBetalen, kCTotaal));
    const QRect links = rooster_->cellRect(rKop, kLabel).united(rooster_->cellRect(rTeBetalen, kTotaal));
    // With no kind of tax chosen there is nothing to miss yet, so the computed side then stays
    // open even though no computed record was found.
    const bool dicht = !g_.CalcGevonden && g_.SoortBelasting() != 0;
    pRolLuik->setVisible(dicht);
    if (dicht) {
        pRolLuik->setGeometry(rechts.left(), 0, width() - rechts.left() - 1, height());
        // For a kind that has no note both texts are hidden and the shutter is a blank panel.
        const bool notitie = CalcNotitieBijSoort(g_.SoortBelasting());
        lblNotFound->setVisible(notitie);
        eeNotFound->setVisible(notitie);
        pRolLuik->raise();
    }
    pRolluikAanslag->setVisible(g_.AlleenBerekend);
    if (g_.AlleenBerekend) {
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: with right() at
        // 399 the shutter is 400 wide and covers 0 to 399.
        pRolluikAanslag->setGeometry(0, 0, links.right() + 1, height());
        pRolluikAanslag->raise();
    }
    // Raising a shutter puts it above its siblings, so an open list has to be raised again after
    // them.
    if (lbxAanslagSoorten->isVisible())
        lbxAanslagSoorten->raise();
}

// Answers false as well when the list was opened but the frame itself is hidden, because isVisible
// takes the parents into account.
bool TFrameAanslagen1::OmschrijvingenOpen() const
{
    return lbxAanslagSoorten->isVisible();
}

// Fills the list for the current kind and year and opens it over the description cell, on the row
// of the present description. A kind below 100, including 0, throws, so callers wrap the call in
// VangUitzondering. A kind without a list, or one for which the link is off, returns silently.
void TFrameAanslagen1::OpenOmschrijvingen()
{
    const std::int32_t soort = g_.SoortBelasting();
    if (soort < 100)
        throw std::runtime_error("kgIbEkaOmsDblClick: SoortBelasting <= bs_NIET");
    if (!OmschrijvingLijstBijSoort(soort) || !omsLink_)
        return;
    std::vector<std::string> lijst;
    VulAanslagnummers(soort, g_.Jaar, lijst);
    lbxAanslagSoorten->clear();
    const std::string huidig = TrimSpaties(g_.AanslagRec.Omschrijving);
    int gekozen = -1;
    for (std::size_t i = 0; i < lijst.size(); ++i) {
        lbxAanslagSoorten->addItem(NaarQString(lijst[i]));
        // The first match wins. Upper and lower case count as equal, and trailing spaces in the
        // list entry are ignored.
        if (gekozen < 0 && GelijkZonderHoofdletters(TrimSpatiesRechts(lijst[i]), huidig))
            gekozen = static_cast<int>(i);
    }
    // Without a match the first row is chosen, so that Enter has something to take. In an empty
    // list no item becomes current, and NeemOmschrijving then returns on its null test.
    lbxAanslagSoorten->setCurrentRow(gekozen < 0 ? 0 : gekozen);
    const QFontMetrics maat(lbxAanslagSoorten->font());
    const QPoint plek = kgIbEkaOms->mapTo(this, QPoint(0, 0));
    // The list starts at the corner of the cell and runs to the bottom of the frame, but is at
    // least 60 high. In a frame of 400 a cell at 90 gives 310; at 360 only 40 would remain, so it
    // becomes 60.
    lbxAanslagSoorten->setGeometry(plek.x(), plek.y(),
                                   maat.horizontalAdvance(QStringLiteral("W.27 1e Navorderingsaanslag")) + 120,
                                   std::max(60, height() - plek.y()));
    lbxAanslagSoorten->show();
    lbxAanslagSoorten->raise();
    // The list needs the focus for Enter and Escape to reach it, and for the loss of focus to
    // close it.
    lbxAanslagSoorten->setFocus();
}

// Takes the chosen text into the received record. The item can still be read after the list is
// hidden, because the entries are cleared only at the next opening.
void TFrameAanslagen1::NeemOmschrijving(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    VerbergOmschrijvingen();
    g_.AanslagRec.Omschrijving = VanQString(item->text());
    // The cell is bound to the field just written, so the screen is refreshed from the record
    // instead of the cell being set directly.
    AllesNaarScherm();
    Gewijzigd = true;
    kgIbEkaOms->setFocus();
}

// Hides the list but leaves its entries and does not move the focus; callers that want the focus
// back in the cell set it themselves. Calling it while the list is closed does no harm.
void TFrameAanslagen1::VerbergOmschrijvingen()
{
    lbxAanslagSoorten->hide();
}

bool TFrameAanslagen1::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The second half recognises the cell's viewport, whose parent is the grid, and only for a
    // double-click. F9 counts when it arrives at the grid itself.
    const bool omsCel = object == kgIbEkaOms ||
                        (object->parent() == kgIbEkaOms && gebeurtenis->type() == QEvent::MouseButtonDblClick);
    if (omsCel) {
        if (gebeurtenis->type() == QEvent::MouseButtonDblClick ||
            (gebeurtenis->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(gebeurtenis)->key() == Qt::Key_F9)) {
            VangUitzondering([this] { OpenOmschrijvingen(); });
            return true;
        }
    } else if (object == lblOmsF9 && IsKlikLoslaten(object, gebeurtenis)) {
        VangUitzondering([this] { OpenOmschrijvingen(); });
        return true;
    } else if (object == lbxAanslagSoorten) {
        if (gebeurtenis->type() == QEvent::KeyPress) {
            const int toets = static_cast<QKeyEvent*>(gebeurtenis)->key();
            if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
                VangUitzondering([this] { NeemOmschrijving(lbxAanslagSoorten->currentItem()); });
                // Answering true consumes the key, so Enter, and likewise Escape below, does not
                // travel on to the list or the surrounding window.
                return true;
            }
            if (toets == Qt::Key_Escape) {
                VerbergOmschrijvingen();
                kgIbEkaOms->setFocus();
                return true;
            }
        } else if (gebeurtenis->type() == QEvent::FocusOut) {
            // The event is not consumed here: the list closes and still gets its own handling of
            // the lost focus.
            VerbergOmschrijvingen();
        }
    }
    return QWidget::eventFilter(object, gebeurtenis);
}

void TFrameAanslagen1::mousePressEvent(QMouseEvent* gebeurtenis)
{
    // A click on the frame closes the list. A drag on the frame starts nothing and shows nothing.
    VerbergOmschrijvingen();
    update();
    QWidget::mousePressEvent(gebeurtenis);
}

void TFrameAanslagen1::resizeEvent(QResizeEvent* gebeurtenis)
{
    QWidget::resizeEvent(gebeurtenis);
    // The base class goes first. The layout does not move the shutters, so without this call they
    // would keep the old size and leave part of a covered side in view.
    PlaatsLuiken();
}

void TFrameAanslagen1::showEvent(QShowEvent* gebeurtenis)
{
    QWidget::showEvent(gebeurtenis);
    // Positions worked out while the frame was hidden may no longer fit, so the shutters are
    // placed again on showing.
    PlaatsLuiken();
}

} // namespace halvorin

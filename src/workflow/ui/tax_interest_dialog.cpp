#include "workflow/ui/tax_interest_dialog.h"

#include "workflow/ui/dialog_buttons.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/date_display.h"
#include "foundation/float_routines.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "reports/line_report.h"
#include "workflow/tax_interest.h"
#include "workflow/tax_interest_report.h"
#include "workflow/ui/interest_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <filesystem>
#include <initializer_list>

namespace halvorin {

namespace {

std::filesystem::path InstellingenPad()
{
    return std::filesystem::path(Cp1252ToUtf8(GetInstellingenMap()));
}

THlvRadioGroup* MaakGroep(QWidget* ouder, const char* naam, const std::vector<std::string>& items,
                          TArrangement schikking)
{
    auto* groep = new THlvRadioGroup(ouder);
    groep->setObjectName(QLatin1String(naam));
    groep->SetOldHorzSizingMethod(false);
    groep->SetArrangement(schikking);
    groep->SetItems(items);
    groep->ArrangeButtons(true);
    groep->setMinimumSize(groep->size());
    return groep;
}

TCalcLabel* MaakDatumLabel(QWidget* ouder, const char* naam)
{
    auto* label = new TCalcLabel(ouder);
    label->setObjectName(QLatin1String(naam));
    label->SetHetType(valDatumEE);
    label->SetAlignment(taLeftJustify);
    label->setMinimumWidth(90);
    return label;
}

TKolomGrid* EenCel(QWidget* ouder, const char* naam, TvalType soort, bool alleenLezen = false,
                   TValutaDisp valuta = vdGeen)
{
    const int breedte = soort == valInt64 ? 14 : soort == valJaarInt ? 5 : 0;
    return MaakKolomGrid(ouder, naam, {{soort, "", 0, alleenLezen, breedte, valuta}}, 1, 1, false);
}

void DrukJob()
{
    PrintJob([] { DrukBelastingrente(); });
}

} // namespace

void TfrmBelRenteSchermAf::ToonPagina()
{
    RegelEngine().Verzamelen = false;
    DrukJob();
    TfrmSchermAf::ToonPagina();
}

TdlgBelastingRente::TdlgBelastingRente(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgBelastingRente"));
    setWindowTitle(QStringLiteral("Belastingrente berekening"));
    auto* hoofd = new QVBoxLayout(this);
    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(12);
    hoofd->addLayout(rooster);
    int rij = 0;
    const auto regel = [&](QWidget* label, QWidget* control) {
        if (label != nullptr)
            rooster->addWidget(label, rij, 0);
        rooster->addWidget(control, rij, 1, Qt::AlignLeft);
        ++rij;
    };

    ErgBelastingsoort = MaakGroep(this, "ErgBelastingsoort", {"IB", "Vpb"}, baHorizontal);
    regel(new TNewLabel("Belastingsoort", this), ErgBelastingsoort);
    kgBeljaar = EenCel(this, "kgBeljaar", valJaarInt);
    regel(new TNewLabel("Belastingjaar", this), kgBeljaar);
    auto* gebroken = new TNewLabel("Gebroken boekjaar?", this);
    gebroken->setObjectName(QStringLiteral("NLgebrokenBoekjaar"));
    NLgebrokenBoekjaar = gebroken;
    ErgGebrokenBoekjaar = MaakGroep(this, "ErgGebrokenBoekjaar", {"Ja", "Nee"}, baHorizontal);
    regel(NLgebrokenBoekjaar, ErgGebrokenBoekjaar);
    auto* eind = new TNewLabel("Tot (ddmmjj)", this);
    eind->setObjectName(QStringLiteral("NlEinddatum"));
    NlEinddatum = eind;
    KgEindDatum = EenCel(this, "KgEindDatum", valDatumEE);
    regel(NlEinddatum, KgEindDatum);
    ERgTypeAanslag = MaakGroep(this, "ERgTypeAanslag",
                               {"1 Voorlopige aanslag na VA-biljet", "2 Voorlopige aanslag na Aangifte",
                                "3 Definitieve aanslag ", "4 Navorderingsaanslag na verzoek",
                                "5 Navorderingsaanslag zonder verzoek"},
                               baVertical);
    auto* typeLabel = new TNewLabel("Type aanslag ", this);
    rooster->addWidget(typeLabel, rij, 0, Qt::AlignTop);
    rooster->addWidget(ERgTypeAanslag, rij++, 1, Qt::AlignLeft);
    kgDagTekening = EenCel(this, "kgDagTekening", valDatumEE);
    regel(new TNewLabel("Dagtekening aanslag", this), kgDagTekening);
    kgBelastingBedrag = EenCel(this, "kgBelastingBedrag", valInt64);
    regel(new TNewLabel("Bedrag van de te betalen/ontvangen (-/-) aanslag ", this), kgBelastingBedrag);
    NlDatumIndieningString = new TNewLabel("Datum indiening", this);
    NlDatumIndieningString->setObjectName(QStringLiteral("NlDatumIndieningString"));
    kgDatumIndiening = EenCel(this, "kgDatumIndiening", valDatumEE);
    regel(NlDatumIndieningString, kgDatumIndiening);
    NlAanslagConformaangifte = new TNewLabel("Aanslag conform?", this);
    NlAanslagConformaangifte->setObjectName(QStringLiteral("NlAanslagConformaangifte"));
    rgAanslagConform = MaakGroep(this, "rgAanslagConform", {"Ja", "Nee"}, baHorizontal);
    regel(NlAanslagConformaangifte, rgAanslagConform);
    // The rows that come and go with the choices keep their space while hidden, so that a click never moves
    // the fields below it and the next click lands where the user aimed.
    for (QWidget* w : std::initializer_list<QWidget*>{NLgebrokenBoekjaar, ErgGebrokenBoekjaar, NlEinddatum, KgEindDatum,
                                                     NlDatumIndieningString, kgDatumIndiening,
                                                     NlAanslagConformaangifte, rgAanslagConform}) {
        QSizePolicy beleid = w->sizePolicy();
        beleid.setRetainSizeWhenHidden(true);
        w->setSizePolicy(beleid);
    }

    // The statutory rates: the row labels give the dates from which the computation applies each rate.
    KgWettelijk = MaakKolomGrid(this, "KgWettelijk",
                                {{valPercExt, "IB", 2, false, 7}, {valPercExt, "VPB", 2, false, 7}}, 2, 2, true);
    const int hoogte = KgWettelijk->height() / 3;
    auto* rijLabels = new QWidget(this);
    auto* rLaag = new QVBoxLayout(rijLabels);
    rLaag->setContentsMargins(0, 0, 0, 0);
    rLaag->setSpacing(0);
    for (const char* tekst : {"Wettelijke rente ", "Vanaf 01/01/2021 (IB), 01/03/2022 (VPB) ",
                              "Vanaf 01/07/2021 (IB), 01/09/2022 (VPB) "}) {
        auto* l = new TNewLabel(tekst, rijLabels);
        l->setFixedHeight(hoogte);
        rLaag->addWidget(l);
    }
    rooster->addWidget(rijLabels, rij, 0, Qt::AlignTop);
    rooster->addWidget(KgWettelijk, rij++, 1, Qt::AlignLeft | Qt::AlignTop);
    auto* noot = new TNewLabel("Belastingrente VPB gaat steeds in 2 maanden na\r\ningaan van een nieuw percentage "
                               "wettelijke rente. ",
                               this);
    noot->SetLabelOpmaak(loInfo);
    rooster->addWidget(noot, rij++, 1);

    auto* uitkomst = new QGridLayout;
    uitkomst->setHorizontalSpacing(12);
    Cl6maandenNa = MaakDatumLabel(this, "Cl6maandenNa");
    ClZesWekenNaAanslag = MaakDatumLabel(this, "ClZesWekenNaAanslag");
    clBrVanDatum = MaakDatumLabel(this, "clBrVanDatum");
    clBrTotDatum = MaakDatumLabel(this, "clBrTotDatum");
    uitkomst->addWidget(new TNewLabel("Zes maanden na belastingtijdvak", this), 0, 0);
    uitkomst->addWidget(Cl6maandenNa, 0, 1);
    uitkomst->addWidget(new TNewLabel("Zes weken na datum aanslag ", this), 1, 0);
    uitkomst->addWidget(ClZesWekenNaAanslag, 1, 1);
    uitkomst->addWidget(new TNewLabel("Periode belastingrente  van", this), 2, 0);
    auto* periode = new QHBoxLayout;
    periode->addWidget(clBrVanDatum);
    periode->addSpacing(8);
    periode->addWidget(new TNewLabel("tot", this));
    periode->addSpacing(8);
    periode->addWidget(clBrTotDatum);
    periode->addStretch(1);
    uitkomst->addLayout(periode, 2, 1);
    KgRenteAlles = EenCel(this, "KgRenteAlles", valInt64, true, vdNormaal);
    uitkomst->addWidget(new TNewLabel("Bedrag belastingrente", this), 3, 0);
    uitkomst->addWidget(KgRenteAlles, 3, 1, Qt::AlignLeft);
    uitkomst->setColumnStretch(2, 1);
    hoofd->addLayout(uitkomst);
    NLconclusiestring = new TNewLabel("", this);
    NLconclusiestring->setObjectName(QStringLiteral("NLconclusiestring"));
    NLconclusiestring->SetLabelOpmaak(loAttentie);
    NLconclusiestring->setWordWrap(true);
    hoofd->addWidget(NLconclusiestring);
    pnlPerioden = new QWidget(this);
    pnlPerioden->setObjectName(QStringLiteral("pnlPerioden"));
    auto* perioden = new QGridLayout(pnlPerioden);
    perioden->setContentsMargins(0, 0, 0, 0);
    perioden->setHorizontalSpacing(16);
    perioden->setVerticalSpacing(2);
    hoofd->addWidget(pnlPerioden, 0, Qt::AlignLeft);
    LNietBerekend = new TNewLabel("", this);
    LNietBerekend->setObjectName(QStringLiteral("LNietBerekend"));
    LNietBerekend->SetLabelOpmaak(loAttentie);
    LNietBerekend->setWordWrap(true);
    LNietBerekend->hide();
    hoofd->addWidget(LNietBerekend);
    lblHefOpslagDirectory = new QLabel(this);
    lblHefOpslagDirectory->setObjectName(QStringLiteral("lblHefOpslagDirectory"));
    hoofd->addWidget(lblHefOpslagDirectory);

    auto* knoppen = new QHBoxLayout;
    const auto knop = [&](const char* naam, const char* tekst) { return VoegKnopToe(this, knoppen, naam, tekst); };
    btnAfdrukken = knop("btnAfdrukken", "&Afdrukken");
    btnAfdrukVrbld = knop("btnAfdrukVrbld", "Afdruk&voorbeeld");
    knoppen->addStretch(1);
    bbSluiten = knop("bbSluiten", "&Sluiten");
    bbHelp = knop("bbHelp", "&Help");
    hoofd->addLayout(knoppen);

    connect(btnAfdrukken, &QPushButton::clicked, this, [this] { VangUitzondering([this] { btnAfdrukkenClick(); }); });
    connect(btnAfdrukVrbld, &QPushButton::clicked, this,
            [this] { VangUitzondering([this] { btnAfdrukVrbldClick(); }); });
    connect(bbSluiten, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "Heffingsrente";
        ToonHelp();
    });
}

void TdlgBelastingRente::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    HelpContextString = "Heffingsrente";
    const std::filesystem::path pad = InstellingenPad() / "BelastingRente2022";
    lblHefOpslagDirectory->setText(QStringLiteral("Opgeslagen in bestand: ") + QString::fromStdString(pad.string()));
    InitBelastingrente(InstellingenPad());
}

void TdlgBelastingRente::InitVarList()
{
    THlvDlgForm::InitVarList();
    TBelastingrente& b = Belastingrente();
    TBelastingrenteGegevens& g = b.Gegevens;
    KoppelRadioGroup(ErgBelastingsoort, &g.Belastingsoort);
    KoppelKolomGridInteger(0, 0, kgBeljaar, &g.Belastingjaar);
    KoppelRadioGroup(ErgGebrokenBoekjaar, &g.GebrokenBoekjaar);
    KoppelKolomGrid(0, 0, KgEindDatum, &g.EindDatum);
    KoppelRadioGroup(ERgTypeAanslag, &g.TypeAanslag);
    KoppelKolomGrid(0, 0, kgDagTekening, &g.DagtekeningAanslag);
    KoppelKolomGridInt64(0, 0, kgBelastingBedrag, &g.AanslagBedrag);
    KoppelKolomGrid(0, 0, kgDatumIndiening, &g.DatumIndiening);
    KoppelRadioGroup(rgAanslagConform, &g.AanslagConform);
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 2; ++r)
            KoppelKolomGridExtended(k, r, KgWettelijk, &g.WettelijkeRente[static_cast<std::size_t>(2 * k + r)]);
    KoppelKolomGridInt64(0, 0, KgRenteAlles, &b.RenteAfgerond);
    KoppelCalcLabel(Cl6maandenNa, &b.Periode.ZesMaandenNaTijdvak);
    KoppelCalcLabel(ClZesWekenNaAanslag, &b.Periode.ZesWekenNaAanslag);
    KoppelCalcLabel(clBrVanDatum, &b.Periode.VanDatum);
    KoppelCalcLabel(clBrTotDatum, &b.Periode.TotDatum);
    KoppelControl(btnAfdrukken);
    KoppelControl(btnAfdrukVrbld);
    KoppelControl(bbSluiten);
}

void TdlgBelastingRente::CalcPagina()
{
    BerekenBelastingrente();
}

void TdlgBelastingRente::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    const TBelastingrente& b = Belastingrente();
    const TBelastingrenteGegevens& g = b.Gegevens;
    const bool vpb = g.Belastingsoort == "v";
    NLgebrokenBoekjaar->setVisible(vpb);
    ErgGebrokenBoekjaar->setVisible(vpb);
    NlEinddatum->setVisible(vpb && g.GebrokenBoekjaar == "j");
    KgEindDatum->setVisible(vpb && g.GebrokenBoekjaar == "j");
    NlDatumIndieningString->SetCaption(b.DatumIndieningTekst);
    NlAanslagConformaangifte->SetCaption(b.ConformTekst);
    NLconclusiestring->SetCaption(b.Conclusie);
    const std::string& soort = g.TypeAanslag;
    const bool indiening = soort == "1" || soort == "2" || soort == "3" || soort == "4";
    const bool conform = soort == "1" || soort == "2" || soort == "3";
    NlDatumIndieningString->setVisible(indiening);
    kgDatumIndiening->setVisible(indiening);
    NlAanslagConformaangifte->setVisible(conform);
    rgAanslagConform->setVisible(conform);
    ToonPerioden();
}

std::vector<std::vector<std::string>> TdlgBelastingRente::PeriodeTeksten() const
{
    std::vector<std::vector<std::string>> rijen;
    const TBelastingrente& b = Belastingrente();
    if (b.RenteStatus != 1)
        return rijen;
    const auto& tabel = b.Gegevens.Belastingsoort == "v" ? b.Tabel.VPB : b.Tabel.IB;
    for (const TBelastingrenteTariefPeriode& p : tabel)
        if (p.Bedrag != 0)
            rijen.push_back({DatumOpScherm(p.VanDeel), DatumOpScherm(p.TotDeel), std::to_string(p.Dagen),
                             FloatToStrFixedSep(p.Rente, 2, ',') + "%",
                             FloatToStrFixedSep(p.Bedrag, 2, ',')});
    if (b.NietBerekendeDagen > 0)
        rijen.push_back({DatumOpScherm(b.NietBerekendVan), DatumOpScherm(b.NietBerekendTot),
                         std::to_string(b.NietBerekendeDagen), "onbekend", "niet berekend"});
    return rijen;
}

void TdlgBelastingRente::ToonPerioden()
{
    auto* rooster = static_cast<QGridLayout*>(pnlPerioden->layout());
    const std::vector<std::vector<std::string>> rijen = PeriodeTeksten();
    // The heading row and one row per period; labels are made as rows are needed and kept for the next edit.
    const std::size_t nodig = rijen.empty() ? 0 : rijen.size() + 1;
    while (PeriodeRegels.size() < nodig) {
        const int r = static_cast<int>(PeriodeRegels.size());
        std::vector<QLabel*> regel;
        for (int k = 0; k < 5; ++k) {
            auto* l = new QLabel(pnlPerioden);
            l->setObjectName(QStringLiteral("LPeriode%1_%2").arg(r).arg(k));
            l->setAlignment(k >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // The first row holds the headings.
            if (r == 0) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
            rooster->addWidget(l, r, k);
            regel.push_back(l);
        }
        PeriodeRegels.push_back(std::move(regel));
    }
    static const char* const koppen[] = {"Van", "Tot en met", "Dagen", "Perc.", "Rente"};
    for (std::size_t r = 0; r < PeriodeRegels.size(); ++r)
        for (std::size_t k = 0; k < 5; ++k) {
            QLabel* l = PeriodeRegels[r][k];
            l->setVisible(r < nodig);
            if (r >= nodig)
                continue;
            l->setText(r == 0 ? QString::fromLatin1(koppen[k]) : NaarQString(rijen[r - 1][k]));
        }
    pnlPerioden->setVisible(nodig > 0);
    const std::vector<std::string> niet = BelastingrenteNietBerekendTekst(Belastingrente());
    LNietBerekend->SetCaption(niet.empty() ? std::string() : niet[0] + " " + niet[1]);
    LNietBerekend->setVisible(!niet.empty());
}

bool TdlgBelastingRente::CloseQuery()
{
    if (!THlvDlgForm::CloseQuery())
        return false;
    // Moving the focus takes over an edit that is still in its cell.
    btnAfdrukVrbld->setFocus();
    VerlaatControlOk();
    SchrijfBelastingrenteBestand(InstellingenPad());
    return true;
}

void TdlgBelastingRente::btnAfdrukkenClick()
{
    RegelEngine().OutputSoort = 2;
    RegelEngine().Verzamelen = false;
    DrukJob();
}

void TdlgBelastingRente::btnAfdrukVrbldClick()
{
    TfrmBelRenteSchermAf* voorbeeld = nullptr;
    DoeModaleDialoog(voorbeeld);
}

void OpenBelastingrenteDialoog()
{
    ToonRekenDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new TdlgBelastingRente(eigenaar); });
}

} // namespace halvorin

#include "workflow/ui/levy_interest_dialog.h"

#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/variable_binding.h"
#include "foundation/date_display.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "workflow/levy_interest.h"
#include "workflow/levy_interest_report.h"
#include "workflow/ui/interest_controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace halvorin {

namespace {

std::filesystem::path TekstenPad()
{
    return std::filesystem::path(Cp1252ToUtf8(TekstenMap()));
}

// The five columns of a period row; `bewerkbaar` lists the columns the user may change.
std::vector<TKolomOpzet> PeriodeKolommen(bool titels, std::initializer_list<int> bewerkbaar)
{
    std::vector<TKolomOpzet> k = {{valPercExt, "RENTE", 2, true, 7},
                                  {valDatumEE, "AANVANG", 0, true, 0},
                                  {valDatumEE, "AANSLAG", 0, true, 0},
                                  {valExt, "DAGEN", 0, true, 6},
                                  {valExt, "BEDRAG", 2, true, 14}};
    for (int i : bewerkbaar)
        k[static_cast<std::size_t>(i)].AlleenLezen = false;
    if (!titels)
        for (TKolomOpzet& kolom : k)
            kolom.Kop = "";
    return k;
}

void BindPeriode(TKolomGrid* grid, int rij, THeffingsrentePeriode& p)
{
    KoppelKolomGridExtended(0, rij, grid, &p.Rente);
    KoppelKolomGrid(1, rij, grid, &p.Aanvang);
    KoppelKolomGrid(2, rij, grid, &p.Einde);
    KoppelKolomGridExtended(3, rij, grid, &p.Dagen);
    KoppelKolomGridExtended(4, rij, grid, &p.Bedrag);
}

} // namespace

THeffDlg::THeffDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar), editor_(MaakRenteEditor())
{
    setObjectName(QStringLiteral("HeffDlg"));
    setWindowTitle(QStringLiteral("Heffings-/Invorderingsrente"));
    auto* hoofd = new QHBoxLayout(this);

    auto* links = new QVBoxLayout;
    HefGrid = MaakKolomGrid(this, "HefGrid", PeriodeKolommen(true, {}), kHeffingsrenteIngebouwd - 1, 15, true);
    links->addWidget(HefGrid);
    kgPartVarGrid = MaakKolomGrid(this, "kgPartVarGrid", PeriodeKolommen(false, {2}), 1, 1, false);
    links->addWidget(kgPartVarGrid);
    kgVarGrid = MaakKolomGrid(this, "kgVarGrid", PeriodeKolommen(false, {0, 1, 2}),
                              kHeffingsrentePerioden - kHeffingsrenteIngebouwd, 4, false);
    links->addWidget(kgVarGrid);
    links->addStretch(1);
    hoofd->addLayout(links);

    auto* rechts = new QVBoxLayout;
    const auto eenCel = [&](const char* titel, const char* naam, TvalType soort, int decimalen) {
        auto* groep = new QGroupBox(QString::fromUtf8(titel), this);
        auto* laag = new QHBoxLayout(groep);
        TKolomGrid* grid = MaakKolomGrid(groep, naam, {{soort, "", decimalen, false, soort == valExt ? 14 : 0}}, 1, 1,
                                         false);
        laag->addWidget(grid);
        laag->addStretch(1);
        rechts->addWidget(groep);
        return grid;
    };
    kgAanslag = eenCel("Bedrag waarover rente wordt berekend: ", "kgAanslag", valExt, 2);
    kgVanDat = eenCel("Datum aanvang berekening: ", "kgVanDat", valDatumEE, 0);
    kgTotDat = eenCel("Datum van aanslag/einde berekening: ", "kgTotDat", valDatumEE, 0);
    auto* totaalRij = new QHBoxLayout;
    totaalRij->addWidget(new TNewLabel("Totaal", this));
    kgTotaal = MaakKolomGrid(this, "kgTotaal", {{valExt, "", 2, true, 14}}, 1, 1, false);
    totaalRij->addWidget(kgTotaal);
    totaalRij->addStretch(1);
    rechts->addLayout(totaalRij);
    LGeenTarief = new TNewLabel("", this);
    LGeenTarief->setObjectName(QStringLiteral("LGeenTarief"));
    LGeenTarief->SetLabelOpmaak(loAttentie);
    LGeenTarief->SetAutoSize(false);
    LGeenTarief->setWordWrap(true);
    LGeenTarief->setMaximumWidth(320);
    // Room for the whole note: it names two dates and what to do.
    LGeenTarief->setMinimumHeight(LGeenTarief->fontMetrics().lineSpacing() * 6);
    LGeenTarief->hide();
    rechts->addWidget(LGeenTarief);
    rechts->addSpacing(12);
    auto* systeem = new TNewLabel("Vanaf 2013 geldt het systeem\r\nvan Belastingrente ", this);
    systeem->SetLabelOpmaak(loAttentie);
    rechts->addWidget(systeem);
    auto* alleenVpb = new TNewLabel("Deze berekening alleen voor Vpb", this);
    alleenVpb->SetLabelOpmaak(loAttentie);
    rechts->addWidget(alleenVpb);
    rechts->addStretch(1);
    const auto knop = [&](const char* naam, const char* tekst, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(naam));
        b->setText(QString::fromUtf8(tekst));
        b->setToolTip(QString::fromUtf8(hint));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        rechts->addWidget(b);
        return b;
    };
    sbEditor = knop("sbEditor", "&print (via de editor)", "Heffings-/Invorderingsrente  aanmaken en in de editor laten zien");
    sbHelp = knop("sbHelp", "&help", "");
    hoofd->addLayout(rechts);

    connect(sbEditor, &QToolButton::clicked, this, [this] { VangUitzondering([this] { sbEditorClick(); }); });
    connect(sbHelp, &QToolButton::clicked, this, [this] {
        SetHelpContext();
        ToonHelp();
    });
}

THeffDlg::~THeffDlg() = default;

void THeffDlg::SetHelpContext()
{
    HelpContextString = "Heffingsrente";
}

void THeffDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    // The table is rebuilt at every binding and takes the user's periods back from the file.
    BouwHeffingsrenteTabel();
    LeesHeffingsrenteBestand(TekstenPad());
    THeffingsrente& h = Heffingsrente();
    KoppelKolomGridExtended(0, 0, kgAanslag, &h.HefBedrag);
    KoppelKolomGrid(0, 0, kgVanDat, &h.HefVanDatum);
    KoppelKolomGrid(0, 0, kgTotDat, &h.HefTotDatum);
    for (int r = 0; r < kHeffingsrenteIngebouwd - 1; ++r)
        BindPeriode(HefGrid, r, h.Tabel[static_cast<std::size_t>(r)]);
    BindPeriode(kgPartVarGrid, 0, h.Tabel[kHeffingsrenteIngebouwd - 1]);
    for (int r = 0; r < kHeffingsrentePerioden - kHeffingsrenteIngebouwd; ++r)
        BindPeriode(kgVarGrid, r, h.Tabel[static_cast<std::size_t>(kHeffingsrenteIngebouwd + r)]);
    KoppelKolomGridExtended(0, 0, kgTotaal, &h.HefTotaal);
}

void THeffDlg::CalcPagina()
{
    BerekenHeffingsrente();
    SchrijfHeffingsrenteBestand(TekstenPad());
    // A range past the last period would silently count as 0,00: the part without a rate is named.
    const THeffingsrenteZonderTarief gat = HeffingsrenteZonderTarief();
    if (gat.Van.empty()) {
        LGeenTarief->hide();
        return;
    }
    LGeenTarief->SetCaption("Voor " + DatumOpScherm(gat.Van) + " t/m " + DatumOpScherm(gat.Tot) +
                            " is geen rentepercentage bekend; over die dagen wordt geen rente berekend. "
                            "Voeg het percentage als periode toe in een lege regel onder de tabel.");
    LGeenTarief->show();
}

void THeffDlg::sbEditorClick()
{
    VerlaatVeldOk();
    if (!DrukHeffingsrenteInEditor(editor_.get()))
        MessageDialog("De editor is niet beschikbaar.", mtInformation, mbOKAlleen, 0);
}

void THeffDlg::showEvent(QShowEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous())
        bewaardGewijzigd_ = Gewijzigd;
    THlvDlgForm::showEvent(gebeurtenis);
}

void THeffDlg::hideEvent(QHideEvent* gebeurtenis)
{
    THlvDlgForm::hideEvent(gebeurtenis);
    // The calculator changes no return: the return's own flag comes back as it was.
    if (!gebeurtenis->spontaneous())
        Gewijzigd = bewaardGewijzigd_;
}

void OpenHeffingsrenteDialoog()
{
    ToonRekenDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new THeffDlg(eigenaar); });
}

} // namespace halvorin

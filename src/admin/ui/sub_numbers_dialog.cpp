#include "admin/ui/sub_numbers_dialog.h"

#include "admin/company_handover.h"
#include "forms/character_set_field.h"
#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/error_routine.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace halvorin {

namespace {

QPushButton* Knop(QWidget* ouder, const char* naam, const char* tekst)
{
    auto* knop = new QPushButton(QString::fromUtf8(tekst), ouder);
    knop->setObjectName(QLatin1String(naam));
    return knop;
}

TKolomGrid* Grid(QWidget* ouder, const char* naam, std::vector<TKolomOpzet> kolommen, std::vector<int> lengtes,
                 int rijen = 1)
{
    TKolomGrid* grid = MaakKolomGrid(ouder, naam, kolommen, rijen, rijen, false);
    for (std::size_t k = 0; k < lengtes.size(); ++k)
        grid->Kolom(static_cast<int>(k)).SetMaxIntikLengte(static_cast<std::int16_t>(lengtes[k]));
    return grid;
}

} // namespace

TdlgNAWsubnummers::TdlgNAWsubnummers(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgNAWsubnummers"));
    setWindowTitle(QStringLiteral("Subnummers"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* hoofd = new QVBoxLayout(this);
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    hoofd->addWidget(TabControl1);
    auto* kop = new TNewLabel("Afwijkende bedrijfsgegevens  van een bedrijfsonderdeel met een eigen subnummer", this);
    kop->SetLabelOpmaak(loAttentie);
    hoofd->addWidget(kop);

    auto* velden = new QGridLayout;
    hoofd->addLayout(velden);
    int rij = 0;
    LBelastingPlichtig = new TNewLabel("Belastingplichtig voor", this);
    velden->addWidget(LBelastingPlichtig, rij, 0);
    auto* soort = new QHBoxLayout;
    ergBtwOfLb = new THlvRadioGroup(this);
    ergBtwOfLb->setObjectName(QStringLiteral("ergBtwOfLb"));
    ergBtwOfLb->SetOldHorzSizingMethod(false);
    ergBtwOfLb->SetArrangement(baHorizontal);
    ergBtwOfLb->SetItems({"Loonheffing", "Omzetbelasting"});
    ergBtwOfLb->ArrangeButtons(true);
    ergBtwOfLb->setMinimumSize(ergBtwOfLb->size());
    soort->addWidget(ergBtwOfLb);
    LBelastingnummer = new TNewLabel("", this);
    LBelastingnummer->setObjectName(QStringLiteral("LBelastingnummer"));
    soort->addWidget(LBelastingnummer);
    soort->addStretch(1);
    velden->addLayout(soort, rij++, 1, 1, 2);
    LSubnummer = new TNewLabel("Subnummer", this);
    velden->addWidget(LSubnummer, rij, 0);
    auto* sub = new QHBoxLayout;
    kgSubNummer = Grid(this, "kgSubNummer", {{valPosInt, "", 0, false, 2}}, {});
    sub->addWidget(kgSubNummer);
    LGEenSubNr = new TNewLabel(" << ", this);
    LGEenSubNr->setObjectName(QStringLiteral("LGEenSubNr"));
    LGEenSubNr->SetLabelOpmaak(loAttentie);
    sub->addWidget(LGEenSubNr);
    sub->addStretch(1);
    velden->addLayout(sub, rij++, 1, 1, 2);
    const auto regel = [&](const char* tekst, QWidget* veld) {
        velden->addWidget(new TNewLabel(tekst, this), rij, 0);
        velden->addWidget(veld, rij++, 1, 1, 2);
    };
    kgbedrijfsnaam = Grid(this, "kgbedrijfsnaam", {{valTekstMetAcc, "", 0, false, 40}}, {50});
    regel("Bedrijfsnaam ", kgbedrijfsnaam);
    kgTel1 = Grid(this, "kgTel1", {{valTekst, "", 0, false, 15}}, {15});
    TelefoonKolom(kgTel1->Kolom(0));
    regel("Telefoonnummer bedrijf", kgTel1);
    kgAdres = Grid(this, "kgAdres", {{valTekst, "", 0, false, 24}, {valTekst, "", 0, false, 5},
                                     {valTekst, "", 0, false, 6}},
                   {35, 5, 10});
    regel("Straat / huisnummer / toev.", kgAdres);
    kgPCWoonpl = Grid(this, "kgPCWoonpl", {{valTekst, "", 0, false, 7}, {valTekst, "", 0, false, 24}}, {7, 29});
    regel("Postcode / woonplaats", kgPCWoonpl);
    kgLandLocBezoek = Grid(this, "kgLandLocBezoek", {{valTekst, "", 0, false, 30}}, {50}, 2);
    regel("Land\nLocatie", kgLandLocBezoek);
    auto* adresKnoppen = new QHBoxLayout;
    btnAdresvastkoppelen = Knop(this, "btnAdresvastkoppelen", "Adres hoofdbedrijf gebruiken");
    btnNieuwBezoekAdres = Knop(this, "btnNieuwBezoekAdres", "Adres loskoppelen");
    lblAdresHelp = new TNewLabel("Zie F1-Help", this);
    adresKnoppen->addWidget(btnAdresvastkoppelen);
    adresKnoppen->addWidget(btnNieuwBezoekAdres);
    adresKnoppen->addWidget(lblAdresHelp);
    adresKnoppen->addStretch(1);
    hoofd->addLayout(adresKnoppen);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbToevoegen = Knop(this, "bbToevoegen", "&Toevoegen");
    bbCancel = Knop(this, "bbCancel", "Annuleren");
    bbNieuw = Knop(this, "bbNieuw", "Nieuw");
    bbPrullenbak = Knop(this, "bbPrullenbak", "Verwijderen");
    bbClose = Knop(this, "bbClose", "&Sluiten");
    for (QPushButton* k : {bbToevoegen, bbCancel, bbNieuw, bbPrullenbak, bbClose})
        knoppen->addWidget(k);
    hoofd->addLayout(knoppen);

    const auto vang = [this](auto actie) { return [this, actie] { VangUitzondering(actie); }; };
    connect(bbToevoegen, &QPushButton::clicked, this, vang([this] { bbToevoegenClick(); }));
    connect(bbCancel, &QPushButton::clicked, this, vang([this] { bbCancelClick(); }));
    connect(bbNieuw, &QPushButton::clicked, this, vang([this] { bbNieuwClick(); }));
    connect(bbPrullenbak, &QPushButton::clicked, this, vang([this] { bbPrullenbakClick(); }));
    connect(bbClose, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(btnAdresvastkoppelen, &QPushButton::clicked, this, [this] { btnAdresvastkoppelenClick(); });
    connect(btnNieuwBezoekAdres, &QPushButton::clicked, this, [this] { btnNieuwBezoekAdresClick(); });
    connect(TabControl1, &QTabBar::currentChanged, this,
            [this](int index) { VangUitzondering([this, index] { TabGewisseld(index); }); });
}

TdlgNAWsubnummers::~TdlgNAWsubnummers() = default;

void TdlgNAWsubnummers::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    SubnummerDoorgifte().NieuwAangemaakt = 0;
    if (auto* p = static_cast<TNAWSubnummersParameter*>(parameter)) {
        g_.Bedrijf = *p->Bedrijf;
        g_.Klant = *p->Klant;
        g_.PostAdres = *p->PostAdres;
    }
    LaadSubBedrijven(g_);
    std::int32_t& huidig = SubnummerDoorgifte().Huidig;
    if (g_.Lijst.empty() || huidig <= 0) {
        SetIsNieuw(true);
        huidig = 0;
    } else {
        SetIsNieuw(false);
        const std::size_t index = IndexVanSubnummer(g_, huidig, true);
        ToonSubBedrijf(static_cast<int>(index));
        huidig = g_.Lijst[index].SubNummer;
    }
}

void TdlgNAWsubnummers::InitVarList()
{
    THlvDlgForm::InitVarList();
    KoppelKolomGrid(0, 0, kgbedrijfsnaam, &g_.Huidig.Bedrijfsnaam);
    KoppelKolomGrid(0, 0, kgTel1, &g_.Huidig.Telefoon);
    KoppelKolomGrid(0, 0, kgAdres, &g_.Adres.StraatPostbus);
    KoppelKolomGrid(1, 0, kgAdres, &g_.Adres.Huisnr);
    KoppelKolomGrid(2, 0, kgAdres, &g_.Adres.Huisnr2);
    KoppelKolomGrid(0, 0, kgPCWoonpl, &g_.Adres.Postcode);
    KoppelKolomGrid(1, 0, kgPCWoonpl, &g_.Adres.Plaats);
    KoppelKolomGrid(0, 0, kgLandLocBezoek, &g_.Adres.Land);
    KoppelKolomGrid(0, 1, kgLandLocBezoek, &g_.Adres.Locatie);
    if (g_.IsNieuw) {
        // The radio items stand for the codes 2 and 3.
        middelIndex_ = g_.Huidig.BelastingMiddel == kMiddelLoonheffing ? 0 : 1;
        KoppelRadioGroupInteger(ergBtwOfLb, &middelIndex_);
        KoppelKolomGridInteger(0, 0, kgSubNummer, &g_.Huidig.SubNummer);
    }
}

void TdlgNAWsubnummers::ZetAdresAlleenLezen(bool alleenLezen)
{
    for (int k = 0; k < 3; ++k)
        kgAdres->SetKolomReadonly(k, alleenLezen);
    for (int k = 0; k < 2; ++k)
        kgPCWoonpl->SetKolomReadonly(k, alleenLezen);
    kgLandLocBezoek->SetKolomReadonly(0, alleenLezen);
}

void TdlgNAWsubnummers::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    if (g_.IsNieuw)
        g_.Huidig.BelastingMiddel = middelIndex_ == 0 ? kMiddelLoonheffing : kMiddelOmzetbelasting;
    LGEenSubNr->setVisible(g_.IsNieuw && g_.Huidig.SubNummer == 0);
    const bool gedeeld = AdresVanHoofdbedrijf(g_);
    btnNieuwBezoekAdres->setVisible(gedeeld);
    lblAdresHelp->setVisible(gedeeld);
    btnAdresvastkoppelen->setVisible(!gedeeld);
    ZetAdresAlleenLezen(gedeeld);
}

void TdlgNAWsubnummers::SetIsNieuw(bool nieuw)
{
    try {
        g_.IsNieuw = nieuw;
        wisselBezig_ = true;
        while (TabControl1->count() > 0)
            TabControl1->removeTab(0);
        if (nieuw) {
            setWindowTitle(QStringLiteral("Nieuw bedrijfsonderdeel"));
            BeginNieuwSubBedrijf(g_);
            LBelastingPlichtig->SetCaption("Belastingplichtig voor");
            Gewijzigd = false;
        } else {
            setWindowTitle(QStringLiteral("Bedrijfsonderdelen met eigen subnummer"));
            LBelastingPlichtig->SetCaption("Belastingnummer");
            for (const HlvSubBedrijvenRec& rec : g_.Lijst)
                TabControl1->addTab(
                    QString::fromStdString(Cp1252ToUtf8(SubnummerTabTekst(rec.BelastingMiddel, rec.SubNummer))));
        }
        wisselBezig_ = false;
        huidigeTab_ = -1;
        LBelastingnummer->setVisible(!nieuw);
        bbNieuw->setVisible(!nieuw);
        bbClose->setVisible(!nieuw);
        bbPrullenbak->setVisible(!nieuw);
        ergBtwOfLb->setVisible(nieuw);
        LSubnummer->setVisible(nieuw);
        kgSubNummer->setVisible(nieuw);
        bbToevoegen->setVisible(nieuw);
        bbCancel->setVisible(nieuw);
    } catch (const std::exception& e) {
        wisselBezig_ = false;
        FoutMelding(std::string("fout in SetIsNieuw: \r\n") + e.what());
    }
}

void TdlgNAWsubnummers::ToonSubBedrijf(int index)
{
    try {
        wisselBezig_ = true;
        TabControl1->setCurrentIndex(index);
        wisselBezig_ = false;
        huidigeTab_ = index;
        LeesSubBedrijfVanLijst(g_, static_cast<std::size_t>(index));
        Gewijzigd = false;
        LBelastingnummer->SetCaption(
            SubBelastingnummer(g_.Bedrijf.FiNummer, g_.Huidig.BelastingMiddel, g_.Huidig.SubNummer));
    } catch (const std::exception& e) {
        wisselBezig_ = false;
        FoutMelding(std::string("Fout bij ophalen Bedrijfsonderdeel:\r\n") + e.what());
        SetIsNieuw(g_.Lijst.empty());
    }
}

void TdlgNAWsubnummers::TabGewisseld(int index)
{
    if (wisselBezig_ || index < 0 || index == huidigeTab_)
        return;
    if (!VerlaatControlOk()) {
        wisselBezig_ = true;
        TabControl1->setCurrentIndex(huidigeTab_);
        wisselBezig_ = false;
        return;
    }
    if (huidigeTab_ >= 0)
        BewaarSubBedrijf(g_);
    ToonSubBedrijf(index);
    HerInit(false);
}

void TdlgNAWsubnummers::bbToevoegenClick()
{
    if (!VerlaatControlOk())
        return;
    UpdateCyclus();
    LaatSchermBij();
    if (!g_.IsNieuw)
        return;
    // A refusal puts the cursor in the field it names, so that what the user types next corrects it.
    const std::string fouten = FoutenNieuwSubBedrijf(g_.Huidig);
    if (!fouten.empty()) {
        MessageDialog(fouten, mtError, Knop(mbOK), 0);
        if (g_.Huidig.SubNummer == 0)
            NaarGeweigerdVeld(kgSubNummer);
        else
            NaarGeweigerdVeld(ergBtwOfLb);
        return;
    }
    if (g_.Huidig.SubNummer == 1 &&
        MessageDialog("Elk bedrijf heeft standaard al subnummer B01/L01.\n\r\n\rMaak ALLEEN een tweede subnummer "
                      "B01/L01 aan,\n\rals het bedrijf voor subnummer 01 een ander adres heeft dan het hoofdbedrijf.",
                      mtWarning, mbJaNee, 0) == mrNo) {
        NaarGeweigerdVeld(kgSubNummer);
        return;
    }
    if (g_.Huidig.Bedrijfsnaam.empty() &&
        MessageDialog("Bedrijfsnaam niet ingevuld\r\n\r\nWilt u doorgaan?", mtWarning, mbJaNee, 0) != mrYes) {
        NaarGeweigerdVeld(kgbedrijfsnaam);
        return;
    }
    const std::string bestaat = BestaatAlFout(g_);
    if (!bestaat.empty()) {
        MessageDialog(bestaat, mtError, Knop(mbOK), 0);
        NaarGeweigerdVeld(kgSubNummer);
        return;
    }
    BewaarSubBedrijf(g_);
    SubnummerDoorgifte().NieuwAangemaakt = g_.Huidig.SubNummer;
    g_.Lijst.push_back(g_.Huidig);
    SetIsNieuw(false);
    ToonSubBedrijf(static_cast<int>(g_.Lijst.size()) - 1);
    HerInit(false);
}

void TdlgNAWsubnummers::bbNieuwClick()
{
    if (!VerlaatControlOk())
        return;
    LaatSchermBij();
    BewaarSubBedrijf(g_);
    SetIsNieuw(true);
    HerInit(false);
}

void TdlgNAWsubnummers::bbCancelClick()
{
    if (g_.Lijst.empty()) {
        ZetModalResult(mrCancel);
        return;
    }
    SetIsNieuw(false);
    ToonSubBedrijf(static_cast<int>(IndexVanSubnummer(g_, SubnummerDoorgifte().Huidig, false)));
    HerInit(false);
}

void TdlgNAWsubnummers::bbPrullenbakClick()
{
    const int index = TabControl1->currentIndex();
    if (index < 0)
        return;
    if (MessageDialog("Weet u zeker dat u het bedrijfsonderdeel met belastingnummer " +
                          SubBelastingnummer(g_.Bedrijf.FiNummer, g_.Huidig.BelastingMiddel, g_.Huidig.SubNummer) +
                          " in de prullenbak wilt plaatsen?",
                      mtConfirmation, mbJaNee, 0) != mrYes)
        return;
    VerwijderSubBedrijf(g_, static_cast<std::size_t>(index));
    if (g_.Lijst.empty()) {
        SetIsNieuw(true);
    } else {
        SetIsNieuw(false);
        ToonSubBedrijf(0);
    }
    HerInit(false);
}

void TdlgNAWsubnummers::btnAdresvastkoppelenClick()
{
    if (MessageDialog("Wilt u het adres van de hoofdonderneming \r\n" + g_.Bedrijf.Bedrijfsnaam + "\r\n" +
                          "gaan gebruiken?",
                      mtConfirmation, mbJaNee, 0) == mrYes &&
        GebruikAdresHoofdbedrijf(g_))
        Gewijzigd = true;
    HerInit(false);
}

void TdlgNAWsubnummers::btnNieuwBezoekAdresClick()
{
    if (MessageDialog("Klik op OK om: \r\n- Het adres van de huidige klant niet langer te delen met \xE9\xE9n of "
                      "meer andere klanten;\r\n- Voor de huidige klant een nieuw, leeg adres(record) aan te maken. "
                      "Vul het adres daarna opnieuw in.",
                      mtInformation, mbOKAnnuleren, 0) == mrOk) {
        g_.Adres = HlvAdressenRec{};
        g_.Huidig.AdresID = 0;
        Gewijzigd = true;
    }
    HerInit(false);
}

bool TdlgNAWsubnummers::CloseQuery()
{
    return THlvDlgForm::CloseQuery() && VerlaatControlOk();
}

void TdlgNAWsubnummers::hideEvent(QHideEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous() && !gesloten_) {
        gesloten_ = true;
        if (!g_.IsNieuw && huidigeTab_ >= 0)
            VangUitzondering([this] { BewaarSubBedrijf(g_); });
    }
    THlvDlgForm::hideEvent(gebeurtenis);
}

void ToonSubnummers(QWidget* eigenaar, HlvBedrijvenRec& bedrijf, HlvKlantenRec& klant, HlvAdressenRec& postAdres)
{
    TNAWSubnummersParameter parameter{&bedrijf, &klant, &postAdres};
    TdlgNAWsubnummers dialoog(eigenaar);
    dialoog.VoltooiAanmaken();
    dialoog.MarkeerGestart(nullptr, &parameter, true);
    dialoog.ShowModal();
}

} // namespace halvorin

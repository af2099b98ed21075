#include "workflow/ui/status_page_form.h"
#include "foundation/service_slots.h"
#include "foundation/ui/deferred_work.h"
#include "workflow/ui/status_page_parts.h"

#include "admin/ui/db_list.h"
#include "database/assessments.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/users.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/upgrade_repairs.h"
#include "forms/house_labels.h"
#include "forms/variable_binding.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "foundation/date_routines.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"
#include "workflow/status_services.h"
#include "workflow/ui/actions_dialog.h"
#include "workflow/ui/new_status_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

namespace {

HLV_INGANG(TStatusPaginaHoofd*, StatusPaginaHoofdIngang, nullptr);

struct TPaginaInfo {
    const char* Naam;
    const char* Toc;
    const char* Help;
    const char* Zoek;
};

const std::array<TPaginaInfo, 7> kPaginas{{
    {"Status", "Status aangifte", "Aangiften_Klantscherm_Status",
     "actuele~huidigetaak~afronden~afbreken~opvragen~gegevens~voorbereiden~invoeren~controleren~accorderingklant~"
     "verzenden~gereed~aangiftestatus~uitgevoerddoor~afgerondop~toegewezenaan-afterondenvoor"},
    {"GegevensAangifte", "Gegevens aangifte", "Aangiften_Klantscherm_Gegevens",
     "documentgroep~eigenschappen~beconnummer~kantoor~aangiftenaam~datum~aanmaak~wijziging~ontgrendelen~"
     "vergrendelen~alleen-lezen~read-only"},
    {"AssistentAccordant", "Assistent en accordant", "Aangiften_Klantscherm_Assistent_en_Accordant",
     "assistent~assistent2~accordant~gebruiker~medewerker~wijzigen"},
    {"Planning", "Planning aangifte", "Aangiften_Klantscherm_Planning",
     "planningaangifte~plandatum~taak~voorbereiden~invoeren~controleren~accorderingklant~verzenden~gereed~"
     "toegewezenaan-toewijzen~afterondenvoor~werklast~planmaand~uitsteltot~aangiftemedium~verzonden~gebruiker~"
     "medewerker"},
    {"Historie", "Statushistorie", "Aangiften_Klantscherm_Historie",
     "verloopstatusaangifte~gegevensopvragen~historie~geschiedenis~prullenbak~ontvangen"},
    {"EKAs", "Ontvangen SBA's", "Aangiften_Klantscherm_EKAs", "SBA~EKA~VIA~Aanslagen~Ontvangen"},
    {"Documenten", "Documenten", "Aangiften_Klantscherm_Documenten", "Verzendverslagen~aangiften"},
}};

// A date field as "dd-mm-yyyy" (with the time when a pattern says so); the date columns hold date-times, a
// planning date may come as a "ddmmyyyy" text.
std::string DatumVeldTekst(const ado::Value* v, const char* opmaak = "dd-mm-yyyy")
{
    if (!v || v->IsNull())
        return {};
    if (v->kind() == ado::Value::Kind::DateTime || v->kind() == ado::Value::Kind::Float)
        return DatumTijdOpmaak(opmaak, v->AsDateTime());
    const std::string t = v->AsText();
    double d = 0;
    if (ado::IsoNaarDatumTijd(t, d))
        return DatumTijdOpmaak(opmaak, d);
    return t.size() == 8 ? t.substr(0, 2) + "-" + t.substr(2, 2) + "-" + t.substr(4, 4) : t;
}

std::vector<TKolomDefinitie> OpvraagKolommen(bool historie)
{
    return {{"ID", 40, TUitlijning::Links, "ID", false},
            {"OpvragenBij", 90, TUitlijning::Links, "Door wie", true},
            {"OpvraagOmschr", 200, TUitlijning::Links, "Omschrijving", true},
            {"GegKlantGevr", 80, TUitlijning::Links, "Begonnen op", true},
            {"DatumDeadline", 80, TUitlijning::Links, "Moet klaar op", true},
            {"GegKlantOntv", 80, TUitlijning::Links, "Gereed op", historie},
            {"TaakCode", 40, TUitlijning::Links, "TaakCode", false},
            {"Omschrijving", 90, TUitlijning::Links, "Taak", true},
            {"Samenvatting", 150, TUitlijning::Links, "Opmerking", historie}};
}

} // namespace

namespace statuspagina {

QPushButton* Knop(QWidget* ouder, const char* naam, const std::string& tekst, const std::string& hint)
{
    auto* k = new QPushButton(NaarQString(tekst), ouder);
    k->setObjectName(QString::fromLatin1(naam));
    if (!hint.empty())
        k->setToolTip(NaarQString(hint));
    return k;
}

TNewLabel* Label(QWidget* ouder, const char* naam, const std::string& tekst)
{
    auto* l = new TNewLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    return l;
}

std::string Veld(const THlvDbLijst* lijst, const std::string& naam)
{
    const ado::Value* v = lijst->Veld(lijst->HuidigeRij(), naam);
    return v && !v->IsNull() ? v->AsText() : std::string();
}

} // namespace statuspagina

using statuspagina::Knop;
using statuspagina::Label;
using statuspagina::Veld;

TStatusPaginaHoofd* InstalleerStatusPaginaHoofd(TStatusPaginaHoofd* hoofd)
{
    TStatusPaginaHoofd* vorige = StatusPaginaHoofdIngang();
    StatusPaginaHoofdIngang() = hoofd;
    return vorige;
}

TStatusPaginaHoofd* StatusPaginaHoofd() { return StatusPaginaHoofdIngang(); }

HLV_INGANG(TStatusPaginaKoppelingen, StatusPaginaKoppelingen);

// ---- TdlgStatusView

TdlgStatusView::TdlgStatusView(const TRegel& regel, QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgStatusView"));
    setWindowTitle(QStringLiteral("Status"));
    auto* laag = new QGridLayout(this);
    const std::array<std::pair<const char*, const std::string*>, 7> rijen{{
        {"Status gezet op", &regel.Datum},
        {"Status", &regel.Status},
        {"Taak", &regel.Taak},
        {"Uitgevoerd door", &regel.UitgevoerdDoor},
        {"Toegewezen aan", &regel.ToegewezenAan},
        {"Af te ronden voor", &regel.PlanningsDatum},
        {"Systeemtijd invoer", &regel.DatumInvoer},
    }};
    for (std::size_t i = 0; i < rijen.size(); ++i) {
        laag->addWidget(new TNewLabel(rijen[i].first, this), static_cast<int>(i), 0);
        Waarden[i] = new TNewLabel(*rijen[i].second, this);
        laag->addWidget(Waarden[i], static_cast<int>(i), 1);
    }
    auto* memo = new QPlainTextEdit(NaarQString(regel.Opmerking), this);
    memo->setObjectName(QStringLiteral("mmOpmerking"));
    memo->setReadOnly(true);
    laag->addWidget(memo, 7, 0, 1, 2);
    auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluiten->setObjectName(QStringLiteral("bbSluiten"));
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
    laag->addWidget(sluiten, 8, 1, Qt::AlignRight);
    resize(420, 320);
}

// ---- TsubFrmStatus: building

TsubFrmStatus::TsubFrmStatus(QWidget* ouder) : TParentSubForm(ouder)
{
    setObjectName(QStringLiteral("Algemeen"));
    auto* nb = new THlvNb(this);
    nb->setObjectName(QStringLiteral("nbStatus"));
    BouwStatus(nb->VoegPaginaToe(kPaginas[0].Naam));
    BouwGegevens(nb->VoegPaginaToe(kPaginas[1].Naam));
    BouwAssistenten(nb->VoegPaginaToe(kPaginas[2].Naam));
    BouwPlanning(nb->VoegPaginaToe(kPaginas[3].Naam));
    BouwHistorie(nb->VoegPaginaToe(kPaginas[4].Naam));
    BouwEkas(nb->VoegPaginaToe(kPaginas[5].Naam));
    BouwDocumenten(nb->VoegPaginaToe(kPaginas[6].Naam));
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(4, 4, 4, 4);
    laag->addWidget(nb, 1);
}

TsubFrmStatus::~TsubFrmStatus() = default;

void TsubFrmStatus::BouwStatus(QWidget* p)
{
    auto* laag = new QVBoxLayout(p);
    auto* kop = new QGridLayout;
    kop->addWidget(new TNewLabel("Huidige taak", p), 0, 0);
    LHuidigeTaak = Label(p, "LHuidigeTaak");
    LHuidigeTaak->SetLabelOpmaak(loKleineKop);
    kop->addWidget(LHuidigeTaak, 0, 1);
    LToegewezenAanKop = Label(p, "LToegewezenAanKop", "Toegewezen aan");
    kop->addWidget(LToegewezenAanKop, 1, 0);
    LToegewezenAan = Label(p, "LToegewezenAan");
    kop->addWidget(LToegewezenAan, 1, 1);
    LPlanningsDatumKop = Label(p, "LPlanningsDatumKop", "Af te ronden voor");
    kop->addWidget(LPlanningsDatumKop, 2, 0);
    LPlanningsDatum = Label(p, "LPlanningsDatum");
    kop->addWidget(LPlanningsDatum, 2, 1);
    kop->setColumnStretch(2, 1);
    laag->addLayout(kop);

    // The task lines: four labels per line under the column heads; a line two text heights below the one
    // above it.
    sbxStatus = new QScrollArea(p);
    sbxStatus->setObjectName(QStringLiteral("sbxStatus"));
    auto* regels = new QWidget;
    auto* rooster = new QGridLayout(regels);
    const int hoogte = QFontMetrics(font()).height();
    rooster->setVerticalSpacing(hoogte / 2);
    const char* koppen[] = {"Taak", "Status", "Afgerond op", "Uitgevoerd door"};
    for (int k = 0; k < 4; ++k) {
        auto* kopLabel = new TNewLabel(koppen[k], regels);
        kopLabel->SetLabelOpmaak(loKleineKop);
        rooster->addWidget(kopLabel, 0, k);
    }
    for (int r = 0; r < 9; ++r)
        for (int k = 0; k < 4; ++k) {
            auto* l = new TNewLabel(regels);
            l->SetLabelOpmaak(loNormaal);
            TaakLabels[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = l;
            rooster->addWidget(l, r + 1, k);
        }
    rooster->setColumnStretch(1, 1);
    rooster->setRowStretch(10, 1);
    sbxStatus->setWidget(regels);
    sbxStatus->setWidgetResizable(true);
    laag->addWidget(sbxStatus, 1);

    eeInfoStatusOPnieuw = Label(p, "eeInfoStatusOPnieuw",
                                "U kunt de aangifte weer nieuw aanmaken of \r\nopnieuw converteren. Klik op "
                                "\"taak afbreken\" \r\nom terug naar invoeren te gaan.");
    laag->addWidget(eeInfoStatusOPnieuw);

    auto* knoppen = new QHBoxLayout;
    bbVolgendeTaak = Knop(p, "bbVolgendeTaak", "Taak afronden....");
    bbVoorgaandeTaak = Knop(p, "bbVoorgaandeTaak", "Taak afbreken...");
    bbBezwaar = Knop(p, "bbBezwaar", "Bezwaar en beroep");
    bbAanslagen = Knop(p, "bbAanslagen", "Aanslagen...");
    for (QPushButton* k : {bbVolgendeTaak, bbVoorgaandeTaak, bbBezwaar, bbAanslagen}) {
        knoppen->addWidget(k);
        connect(k, &QPushButton::clicked, this, [this, k] { VangUitzondering([&] { TaakKnopClick(k); }); });
    }
    knoppen->addStretch(1);
    laag->addLayout(knoppen);

    pActies = new QWidget(p);
    pActies->setObjectName(QStringLiteral("pActies"));
    auto* acties = new QGridLayout(pActies);
    acties->setContentsMargins(0, 0, 0, 0);
    LActies = Label(pActies, "LActies", "Acties en benodigdheden");
    LActies->SetLabelOpmaak(loKleineKop);
    acties->addWidget(LActies, 0, 0);
    eeOpvragen = Label(pActies, "eeOpvragen",
                       "Acties en benodigdheden zoals:\r\n- Opvragen van gegevens bij de klant\r\n- Fiscale vraag "
                       "uitgezet bij fiscalist\r\n- Volmacht klant nog te ontvangen");
    acties->addWidget(eeOpvragen, 1, 0, 1, 3);
    dblOpvragen = new THlvDbLijst(pActies);
    dblOpvragen->setObjectName(QStringLiteral("dblOpvragen"));
    dblOpvragen->Caption = "Op te vragen gegevens";
    dblOpvragen->setMinimumHeight(88);
    acties->addWidget(dblOpvragen, 2, 0, 1, 3);
    LEerderOpgevraagd = Label(pActies, "LEerderOpgevraagd", "Eerdere acties...");
    acties->addWidget(LEerderOpgevraagd, 3, 0);
    bbToevoegen = Knop(pActies, "bbToevoegen", "Toevoegen...");
    bbWijzigen = Knop(pActies, "bbWijzigen", "Wijzigen...");
    acties->addWidget(bbToevoegen, 3, 1);
    acties->addWidget(bbWijzigen, 3, 2);
    acties->setColumnStretch(0, 1);
    // Spare height goes to the list's row, also while the list is hidden: the hint then stays under its head.
    acties->setRowStretch(2, 1);
    laag->addWidget(pActies, 1);
    connect(bbToevoegen, &QPushButton::clicked, this,
            [this] { VangUitzondering([&] { ActieToevoegenOfWijzigen(true, dblOpvragen); }); });
    connect(bbWijzigen, &QPushButton::clicked, this,
            [this] { VangUitzondering([&] { ActieToevoegenOfWijzigen(false, dblOpvragen); }); });
    dblOpvragen->OnDblClick = [this] { ActieToevoegenOfWijzigen(false, dblOpvragen); };
    dblOpvragen->OnAfterSQL = [this](THlvDbLijst*) { NaOpvragen(); };
}

void TsubFrmStatus::BouwHistorie(QWidget* p)
{
    auto* laag = new QVBoxLayout(p);
    auto* kop1 = new QHBoxLayout;
    auto* titel1 = new TNewLabel("Verloop status aangifte", p);
    titel1->SetLabelOpmaak(loKleineKop);
    kop1->addWidget(titel1);
    kop1->addStretch(1);
    cbxPrullenBakHistory = new QCheckBox(QStringLiteral("Inclusief Prullenbak"), p);
    cbxPrullenBakHistory->setObjectName(QStringLiteral("cbxPrullenBakHistory"));
    kop1->addWidget(cbxPrullenBakHistory);
    laag->addLayout(kop1);
    dblStatusHistory = new THlvDbLijst(p);
    dblStatusHistory->setObjectName(QStringLiteral("dblStatusHistory"));
    dblStatusHistory->Caption = "Verloop status aangifte";
    laag->addWidget(dblStatusHistory, 3);
    auto* kop2 = new QHBoxLayout;
    auto* titel2 = new TNewLabel("Gegevens opvragen", p);
    titel2->SetLabelOpmaak(loKleineKop);
    kop2->addWidget(titel2);
    kop2->addStretch(1);
    cbxPrullenBakOpvragen = new QCheckBox(QStringLiteral("Inclusief Prullenbak"), p);
    cbxPrullenBakOpvragen->setObjectName(QStringLiteral("cbxPrullenBakOpvragen"));
    kop2->addWidget(cbxPrullenBakOpvragen);
    laag->addLayout(kop2);
    dblOpvraagHistory = new THlvDbLijst(p);
    dblOpvraagHistory->setObjectName(QStringLiteral("dblOpvraagHistory"));
    dblOpvraagHistory->Caption = "Gegevens opvragen";
    laag->addWidget(dblOpvraagHistory, 2);

    // The box shows its new state before the list is read again.
    connect(cbxPrullenBakHistory, &QCheckBox::toggled, this, [this] {
        cbxPrullenBakHistory->repaint();
        VerversLijst(dblStatusHistory);
    });
    connect(cbxPrullenBakOpvragen, &QCheckBox::toggled, this, [this](bool aan) {
        prullenbakOpvragen_ = aan;
        cbxPrullenBakOpvragen->repaint();
        VerversLijst(dblOpvraagHistory);
    });
    dblStatusHistory->OnDblClick = [this] { StatusHistorieDblClick(); };
    dblOpvraagHistory->OnDblClick = [this] { ActieToevoegenOfWijzigen(false, dblOpvraagHistory); };
    dblOpvraagHistory->OnAfterSQL = [this](THlvDbLijst* lijst) {
        LEerderOpgevraagd->setVisible(lijst->RijAantal() > 0);
    };
}

void TsubFrmStatus::DefinieerLijsten()
{
    dblOpvragen->DefinieerKolommen(OpvraagKolommen(false));
    dblOpvraagHistory->DefinieerKolommen(OpvraagKolommen(true));
    dblStatusHistory->DefinieerKolommen({{"ID", 40, TUitlijning::Links, "ID", false},
                                         {"AangifteID", 40, TUitlijning::Links, "AangifteID", false},
                                         {"Datum", 80, TUitlijning::Links, "Status gezet op", true},
                                         {"StatusCode", 40, TUitlijning::Links, "Code", false},
                                         {"HistStatus", 200, TUitlijning::Links, "Status", true},
                                         {"Opmerking", 150, TUitlijning::Links, "Opmerking", true},
                                         {"GebruikerID", 40, TUitlijning::Links, "GebruikerID", false},
                                         {"HistGebr1", 100, TUitlijning::Links, "Uitgevoerd door", true},
                                         {"ToegewezenAanID", 40, TUitlijning::Links, "Toeg.Aan ID", false},
                                         {"HistGebr2", 100, TUitlijning::Links, "Toegewezen aan", true},
                                         {"TaakCode", 40, TUitlijning::Links, "TaakCode", false},
                                         {"HistTaak", 90, TUitlijning::Links, "Taak", true},
                                         {"PlanningsDatum", 80, TUitlijning::Links, "Af te ronden voor", true},
                                         {"DatumInvoer", 120, TUitlijning::Links, "Tijdstip", true}});
    dblOpvragen->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = OpvraagSql(HuidigeAangifte(), false, false);
    };
    dblOpvraagHistory->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = OpvraagSql(HuidigeAangifte(), true, prullenbakOpvragen_);
    };
    dblStatusHistory->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = StatusHistorieSql(HuidigeAangifte(), cbxPrullenBakHistory->isChecked());
    };
    dblStatusHistory->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) { veld = StatusHistorieSorteerVeld(veld); };
}

// ---- The framework's operations

void TsubFrmStatus::Initialiseer()
{
    if (GetHlvDataModule())
        RepareerTaakIsVoorlopigeAanslag(*GetHlvDataModule());
    for (THlvDbLijst* lijst : {dblOpvragen, dblOpvraagHistory, dblStatusHistory, dbGridAanslagen, dblDocumenten}) {
        lijst->GeenQueryBijStart = true;
        ZetKleurEnFontDbGrid(lijst);
    }
    const auto vast = [](THlvDbLijst* lijst, const char* kolom) {
        lijst->StandaardOrderBy = kolom;
        lijst->VasteSortering = true;
        lijst->StandaardSortOrder = 1;
    };
    vast(dbGridAanslagen, "Dagtekening");
    vast(dblDocumenten, "Bestandsnaam");
    vast(dblStatusHistory, "Datum");
    DefinieerLijsten();
    cbxAlleenDitJaar->setText(QStringLiteral("Toon alleen 2021 en 2022"));
    {
        const QSignalBlocker stil(cbxAlleenHuidig);
        cbxAlleenHuidig->setChecked(StatusPaginaHoofdIngang() && StatusPaginaHoofdIngang()->LeesAlleenHuidig());
    }
    cbxAlleenHuidig->show();
    btnViaOphalen->hide();
    geinitialiseerd_ = true;
}

std::int32_t TsubFrmStatus::HuidigeAangifte() const
{
    if (!StatusPaginaHoofdIngang())
        return 0;
    if (const std::int32_t id = StatusPaginaHoofdIngang()->AangifteID())
        return id;
    return klantID_ ? ZoekAangifteID(klantID_, 4, 40, 0, BelastingJaar) : 0;
}

void TsubFrmStatus::VerversLijst(THlvDbLijst* lijst)
{
    if (!lijst->Geinitialiseerd())
        lijst->Initialiseer();
    lijst->UitvoerenQuery();
}

void TsubFrmStatus::InitVarList()
{
    TParentSubForm::InitVarList();
    if (!geinitialiseerd_)
        Initialiseer();
    BewaarPlanning();
    const std::int32_t aangifte = HuidigeAangifte();
    if (aangifte != 0) {
        if (PaginaNr == pgStatus || PaginaNr == pgPlanning || aangifte != status_.GetAangifteID() || verversen_) {
            status_.Sorteer = true;
            status_.VulstatusObject(aangifte, 0);
            verversen_ = false;
            if (PaginaNr == pgPlanning)
                VulPlanning();
            statusGeladen_ = true;
        }
        bbToevoegen->show();
        bbToevoegen->setEnabled(!SchrijfActiesUit());
        LActies->show();
    } else {
        statusGeladen_ = false;
        for (QWidget* w : {static_cast<QWidget*>(dblOpvragen), static_cast<QWidget*>(bbToevoegen),
                           static_cast<QWidget*>(bbWijzigen), static_cast<QWidget*>(eeOpvragen),
                           static_cast<QWidget*>(LActies), static_cast<QWidget*>(LEerderOpgevraagd)})
            w->hide();
        if (PaginaNr != pgGegevensAangifte && PaginaNr != pgAssistentAccordant)
            return;
    }
    switch (PaginaNr) {
    case pgStatus:
        VerversLijst(dblOpvragen);
        // "Eerdere acties..." counts the history without the trash; afterwards the box rules again.
        prullenbakOpvragen_ = false;
        VerversLijst(dblOpvraagHistory);
        prullenbakOpvragen_ = cbxPrullenBakOpvragen->isChecked();
        break;
    case pgHistorie:
        VerversLijst(dblOpvraagHistory);
        VerversLijst(dblStatusHistory);
        break;
    case pgEKAs: {
        // The messages are read in by the client-administration program: without it the page says so instead
        // of showing an empty list.
        const bool klantprogramma = StatusPaginaHoofdIngang() && StatusPaginaHoofdIngang()->ZokWinAanwezig();
        LGeenKlantprogramma->setVisible(!klantprogramma);
        for (QWidget* w : {static_cast<QWidget*>(dbGridAanslagen), static_cast<QWidget*>(cbxAlleenDitJaar)})
            w->setVisible(klantprogramma);
        if (klantprogramma)
            VerversLijst(dbGridAanslagen);
        break;
    }
    case pgDocumenten:
        VerversLijst(dblDocumenten);
        DocumentRijGewijzigd();
        break;
    case pgPlanning:
        KoppelPlanning();
        break;
    default:
        break;
    }
}

void TsubFrmStatus::UpdateTekst()
{
    TParentSubForm::UpdateTekst();
    switch (PaginaNr) {
    case pgStatus:
        ToonStatus();
        break;
    case pgGegevensAangifte:
        ToonGegevens();
        break;
    case pgPlanning:
        ToonPlanning();
        break;
    default:
        break;
    }
}

std::string TsubFrmStatus::KiesHelpContext()
{
    return PaginaNr >= 0 && PaginaNr < static_cast<int>(kPaginas.size())
               ? kPaginas[static_cast<std::size_t>(PaginaNr)].Help
               : std::string();
}

bool TsubFrmStatus::PaginaGeldig(int index)
{
    if (index == pgDocumenten) {
        THlvDataModule* m = GetHlvDataModule();
        if (m && m->AutoFilterDatabase && IsBeveiligdeDatabase(*m) && !IsDbBeheerder(*m) &&
            !IsKlantVanGebruiker(StatusPaginaHoofdIngang() ? StatusPaginaHoofdIngang()->KlantID() : klantID_,
                                 static_cast<std::int32_t>(m->HuidigeGebruiker.ID)))
            return false;
    }
    return TParentSubForm::PaginaGeldig(index);
}

void TsubFrmStatus::ZetAlleenLezen(bool waarde)
{
    // The page follows a read-only request only where this program may not write the return's workflow (a
    // locked return's workflow may be written).
    TParentSubForm::ZetAlleenLezen(waarde && SchrijfActiesUit());
}

bool TsubFrmStatus::IsAlleenLezen() const
{
    return BekendeWerkstroomStand(HuidigeAangifte()) != TSchrijfStand::Houdt && PaginaNr == pgGegevensAangifte;
}

void TsubFrmStatus::DoApplicationActivate()
{
    verversen_ = true;
    TParentSubForm::DoApplicationActivate();
}

void TsubFrmStatus::VerlaatActiefControl()
{
    TParentSubForm::VerlaatActiefControl();
    BewaarPlanning();
    // Leaving a control (a click elsewhere on the page, a key of the window) stores the copy while the page
    // stays: its fields are still bound to the copy, which is loaded again at once from the database, so that
    // the page shows what is stored now (a colleague's newer change too), what the user types next is
    // measured against it, and the page's texts follow it.
    if (PaginaNr == pgPlanning && !planning_.Geladen && status_.Gevuld && status_.GetAangifteID() != 0 &&
        status_.GetAangifteID() == HuidigeAangifte()) {
        ZorgVoorPlanning();
        // The fields show the copy as read again: what is stored, also where this user's entry was not.
        AllesNaarScherm();
        ToonPlanning();
    }
}

void TsubFrmStatus::StartSubForm(int pagina)
{
    if (!geinitialiseerd_)
        Initialiseer();
    klantID_ = StatusPaginaHoofdIngang() ? StatusPaginaHoofdIngang()->KlantID() : 0;
    LaadMedewerkers();
    if (StatusPaginaHoofdIngang())
        StatusPaginaHoofdIngang()->VerwerkStatusbestanden();
    TParentSubForm::StartSubForm(pagina);
}

void TsubFrmStatus::Verlaatsubform()
{
    BewaarPlanning();
    TParentSubForm::Verlaatsubform();
}

void TsubFrmStatus::BouwTocRecs()
{
    Toc().Clear();
    TTocRec kop;
    kop.Naam = "Algemeen";
    kop.Niveau = 1;
    kop.Pagina = -1;
    Toc().VoegToe(kop);
    for (std::size_t i = 0; i < kPaginas.size(); ++i) {
        TTocRec rec;
        rec.Naam = kPaginas[i].Toc;
        rec.Sleutel = kPaginas[i].Zoek;
        rec.Niveau = 2;
        rec.Pagina = static_cast<int>(i);
        Toc().VoegToe(rec);
    }
}

// ---- Page "Status"

void TsubFrmStatus::ToonStatus()
{
    if (!statusGeladen_) {
        for (QWidget* w : {bbVolgendeTaak, bbVoorgaandeTaak, bbBezwaar, bbAanslagen})
            w->hide();
        eeInfoStatusOPnieuw->hide();
        return;
    }
    const std::vector<TTaakRegel> regels = StatusTaakRegels(status_);
    for (std::size_t r = 0; r < TaakLabels.size(); ++r) {
        auto& l = TaakLabels[r];
        // Unused lines take no room, so the scroll box only scrolls when the shown lines need it.
        for (TNewLabel* label : l)
            label->setVisible(r < regels.size());
        if (r < regels.size()) {
            const TTaakRegel& t = regels[r];
            l[0]->SetCaption(t.TaakTekst);
            l[1]->SetCaption(t.StatusTekst);
            l[1]->SetLabelOpmaak(t.HuidigeStatus ? loKleineKop : loNormaal);
            l[1]->setToolTip(NaarQString(t.Opmerking));
            l[2]->SetCaption(t.Datum);
            l[3]->SetCaption(t.Gebruiker);
        } else {
            for (TNewLabel* label : l) {
                label->SetCaption("");
                label->setToolTip({});
            }
            l[1]->SetLabelOpmaak(loNormaal);
        }
    }
    const int taak = status_.GetHuidigeTaakIndex();
    LHuidigeTaak->SetCaption(status_.GetTaakOmschrijving(taak));
    LPlanningsDatum->SetCaption(PlanningsDatumTekst(status_.GetPlanningsDatum(taak)));
    const std::int32_t wie = status_.GetToegewezenAan(taak);
    LToegewezenAan->SetCaption(wie ? GetGebruikerNaam(wie) : "(niet toegewezen)");
    const bool gereed = taak == 8;
    for (QWidget* w : {LPlanningsDatum, LPlanningsDatumKop, LToegewezenAan, LToegewezenAanKop})
        w->setVisible(!gereed);
    const std::int32_t code = status_.HuidigeStatusregelGeladen() ? status_.HuidigeStatusregel().StatusCode : 0;
    eeInfoStatusOPnieuw->setVisible(code == 2900);
    const TTaakKnoppen k = BepaalTaakKnoppen(taak, code);
    bbVolgendeTaak->setVisible(k.Afronden);
    bbVoorgaandeTaak->setVisible(k.Afbreken);
    // A task changes the return's workflow: not on a return this program may not write.
    const bool uit = SchrijfActiesUit();
    bbVolgendeTaak->setEnabled(!uit);
    bbVoorgaandeTaak->setEnabled(!uit);
    bbToevoegen->setEnabled(!uit);
    bbBezwaar->setVisible(k.Bezwaar);
    bbAanslagen->setVisible(k.Aanslagen);
}

void TsubFrmStatus::NaOpvragen()
{
    const bool rijen = dblOpvragen->RijAantal() > 0;
    dblOpvragen->setVisible(rijen);
    if (HuidigeAangifte() != 0) {
        eeOpvragen->setVisible(!rijen);
        bbWijzigen->setVisible(rijen);
    } else {
        bbWijzigen->hide();
        eeOpvragen->hide();
        LActies->setVisible(rijen);
        dblOpvragen->setFixedHeight(88);
    }
}

void TsubFrmStatus::TaakKnopClick(QPushButton* knop)
{
    if (!VerlaatControlOk())
        return;
    UpdateNaarStatus();
    struct OpnieuwInit {
        TsubFrmStatus* form;
        ~OpnieuwInit()
        {
            try {
                form->initzelfstandig();
            } catch (...) {
            }
        }
    } opnieuw{this};
    LaatSchermBij();
    BewaarPlanning();
    const std::int32_t aangifte = HuidigeAangifte();
    if (aangifte == 0)
        return;
    const bool afronden = knop != bbVoorgaandeTaak;
    if (afronden) {
        TStatusPaginaKoppelingen& k = StatusPaginaKoppelingen();
        const int taak = status_.GetHuidigeTaakIndex();
        std::int32_t aanslag = 0;
        bool toonAanslag = false;
        if (taak == 7) {
            aanslag = k.OpenBezwaarEnBeroep ? k.OpenBezwaarEnBeroep(this, aangifte, 0) : 0;
            if (aanslag == 0)
                return;
            toonAanslag = true;
        } else if (knop == bbAanslagen) {
            THlvAdoQuery q(" SELECT ID\r\n FROM HlvAanslagen" +
                               SqlWhere(SqlAnd({"(AanslagCode <> 'CALC')", SqlEqInt("AangifteID", aangifte),
                                                SqlEqInt("Flag", 1)})) +
                               "\r\n ORDER BY Datum DESC",
                           4);
            if (!q.Eof())
                aanslag = static_cast<std::int32_t>(q.AsInteger("ID"));
            toonAanslag = aanslag != 0;
        }
        if (toonAanslag) {
            // Each window may hand over to the objection, which may name the next assessment to show.
            while (aanslag != 0) {
                int antwoord = mrCancel;
                if (const std::int32_t eka = GetEkaIDVanAanslag(aanslag)) {
                    if (k.ToonEka)
                        antwoord = k.ToonEka(this, eka);
                } else if (k.ToonAanslagVerg) {
                    antwoord = k.ToonAanslagVerg(this, aanslag);
                }
                if (antwoord != mrNaarBezwaar)
                    break;
                aanslag = k.OpenBezwaarEnBeroep ? k.OpenBezwaarEnBeroep(this, aangifte, aanslag) : 0;
            }
            return;
        }
        const std::vector<std::string> open = OpenActies(aangifte, status_.GetHuidigeTaakCode());
        if (!open.empty()) {
            // The list says first why it comes: the task stays open until these actions are done.
            ToonResultaten(open, "Uit te voeren acties, te ontvangen gegevens",
                           std::string("De taak kan niet worden afgerond: eerst moeten deze acties worden "
                                       "uitgevoerd of deze gegevens worden ontvangen."),
                           std::string());
            return;
        }
    }
    if (SchrijvenGeweigerd(kRollenGeweigerd))
        return;
    ToonNieuweStatus(aangifte, afronden);
}

void TsubFrmStatus::ActieToevoegenOfWijzigen(bool nieuw, THlvDbLijst* lijst)
{
    if (!statusGeladen_ || !VerlaatControlOk() || (nieuw && SchrijvenGeweigerd(kActiesGeweigerd)))
        return;
    THlvOpvraagRec rec;
    if (nieuw) {
        rec.Nieuw = true;
        rec.AangifteID = status_.GetAangifteID();
        rec.TaakCode = status_.GetHuidigeTaakCode();
        rec.OpvragenBij = "Klant";
    } else if (!GetOpvraag(lijst->GetHuidigID(), rec)) {
        return;
    }
    // An action is shown on a return this program may not write, and not stored.
    if (ToonOpvragen(rec) && !SchrijvenGeweigerd(kActiesGeweigerd))
        BergOpvraag(rec);
    VerversLijst(PaginaNr == pgHistorie ? dblOpvraagHistory : dblOpvragen);
}

// ---- Page "Historie"

void TsubFrmStatus::StatusHistorieDblClick()
{
    if (dblStatusHistory->HuidigeRij() < 0)
        return;
    dblStatusHistory->BewaarPositie();
    const int rij = dblStatusHistory->HuidigeRij();
    TdlgStatusView::TRegel regel;
    regel.DatumInvoer = DatumVeldTekst(dblStatusHistory->Veld(rij, "DatumInvoer"), "dd-mm-yyyy hh:nn:ss");
    regel.PlanningsDatum = DatumVeldTekst(dblStatusHistory->Veld(rij, "PlanningsDatum"));
    regel.Taak = Veld(dblStatusHistory, "HistTaak");
    regel.ToegewezenAan = Veld(dblStatusHistory, "HistGebr2");
    regel.UitgevoerdDoor = Veld(dblStatusHistory, "HistGebr1");
    regel.Datum = DatumVeldTekst(dblStatusHistory->Veld(rij, "Datum"));
    regel.Status = Veld(dblStatusHistory, "HistStatus");
    regel.Opmerking = Veld(dblStatusHistory, "Opmerking");
    {
        TdlgStatusView venster(regel, this);
        venster.exec();
    }
    dblStatusHistory->UitvoerenQuery();
    dblStatusHistory->HerstelPositie();
}

bool TsubFrmStatus::AutoFilterZonderLijstOp()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m || !m->AutoFilterDatabase || m->LijstOperator)
        return false;
    MessageDialog("U heeft LijstOp rechten nodig om assistent/accordant te wijzigen.\r\nRaadpleeg evt. uw beheerder.",
                  mtWarning, mbOKAlleen, 0);
    return true;
}

void TsubFrmStatus::VerversPagina()
{
    UpdateNaarStatus();
    initzelfstandig();
}

std::string TsubFrmStatus::EigenDocumentType() const { return "Kelvra2022"; }

THlvSubForm* MaakStatusForm(QWidget* ouder) { return new TsubFrmStatus(ouder); }

bool TsubFrmStatus::SchrijfActiesUit() const { return WerkstroomAfgewezen(HuidigeAangifte()); }

bool TsubFrmStatus::SchrijvenGeweigerd(const char* gevolg) const
{
    return !WerkstroomSchrijfMag(HuidigeAangifte(), gevolg);
}

} // namespace halvorin

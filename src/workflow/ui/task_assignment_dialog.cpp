#include "workflow/ui/task_assignment_dialog.h"
#include "foundation/later_calls.h"
#include "workflow/ui/dialog_buttons.h"

#include "database/lookups.h"
#include "database/users.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "foundation/user_interaction.h"
#include "workflow/task_assignment.h"
#include "workflow/ui/planning_settings_dialog.h"
#include "workflow/status_services.h"
#include "workflow/ui/status_page_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

namespace {

struct TTaakControls {
    const char* vinkje;
    const char* tekst;
    const char* taakLabel;
    const char* toegewezenLabel;
};
const TTaakControls kTaken[] = {
    {"cbxVoorbereiden", "Voorbereiden", "LtxtVoorbereiden", "LVoorbereiden"},
    {"cbxInvoeren", "Invoeren", "LtxtInvoeren", "LInvoeren"},
    {"cbxControleren", "Controleren", "LtxtControleren", "LControleren"},
    {"cbxAkkoordKlant", "Accordering klant", "LtxtAkkoordKlant", "LAkkoord"},
    {"cbxVerzenden", "Verzenden", "LtxtVerzenden", "LVerzenden"},
};

} // namespace

TdlgToewijzenTaken::TdlgToewijzenTaken(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgToewijzenTaken"));
    setWindowTitle(QStringLiteral("Toewijzen taken"));

    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QGridLayout;
    kop->addWidget(new TNewLabel("Naam aangever", this), 0, 0);
    LNaam = Label(this, "LNaam");
    LNaam->SetLabelOpmaak(loSubKop);
    kop->addWidget(LNaam, 0, 1);
    LAangiftesoort = Label(this, "LAangiftesoort");
    kop->addWidget(LAangiftesoort, 1, 1);
    LGekozenAls = Label(this, "LGekozenAls");
    kop->addWidget(LGekozenAls, 2, 0);
    LGebruiker = Label(this, "LGebruiker");
    LGebruiker->SetLabelOpmaak(loSubKop);
    kop->addWidget(LGebruiker, 2, 1);
    kop->setColumnStretch(1, 1);
    hoofd->addLayout(kop);
    hoofd->addSpacing(8);
    hoofd->addWidget(new TNewLabel("Vink de taken aan die u wilt ", this));
    hoofd->addWidget(new TNewLabel("toewijzen aan deze gebruiker", this));

    auto* taken = new QGridLayout;
    auto* kopTaak = new TNewLabel("Taak", this);
    kopTaak->SetLabelOpmaak(loKolomKop);
    auto* kopWie = new TNewLabel("Nu toegewezen aan:", this);
    kopWie->SetLabelOpmaak(loKolomKop);
    taken->addWidget(kopTaak, 0, 1);
    taken->addWidget(kopWie, 0, 2);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* vinkje = new THlvCheckBox(this);
        vinkje->setObjectName(QLatin1String(kTaken[i].vinkje));
        vinkje->setAccessibleName(QLatin1String(kTaken[i].tekst));
        cbx[k] = vinkje;
        Ltxt[k] = Label(this, kTaken[i].taakLabel, kTaken[i].tekst);
        LToegewezen[k] = Label(this, kTaken[i].toegewezenLabel);
        Ltxt[k]->setBuddy(vinkje);
        taken->addWidget(vinkje, i + 1, 0);
        taken->addWidget(Ltxt[k], i + 1, 1);
        taken->addWidget(LToegewezen[k], i + 1, 2);
        connect(vinkje, &QCheckBox::toggled, this, [this, k](bool aan) {
            if (!tonen_)
                vinkjes_[k] = aan ? 1 : 0;
        });
    }
    taken->setColumnMinimumWidth(1, 130);
    taken->setColumnMinimumWidth(2, 260);
    taken->setColumnStretch(2, 1);
    hoofd->addLayout(taken);
    hoofd->addStretch(1);

    auto* knoppen = new QHBoxLayout;
    const auto knop = [&](const char* naam, const char* tekst) {
        auto* b = new THlvBitBtn(this);
        b->setObjectName(QLatin1String(naam));
        b->SetCaption(tekst);
        b->Loaded();
        return b;
    };
    bbInstellingenPlanning = knop("bbInstellingenPlanning", "Instellingen planning...");
    bbOk = knop("bbOk", "OK");
    bbAnnuleren = knop("bbAnnuleren", "Annuleren");
    bbOk->setDefault(true);
    knoppen->addWidget(bbInstellingenPlanning);
    knoppen->addStretch(1);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    hoofd->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOkClick(); }); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbInstellingenPlanning, &QPushButton::clicked, this,
            [this] { VangUitzondering([this] { bbInstellingenPlanningClick(); }); });
}

void TdlgToewijzenTaken::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    vinkjes_ = {};
    if (parameter)
        parameter_ = *static_cast<const TToewijzenTakenParameter*>(parameter);
    try {
        status_.VulstatusObject(parameter_.AangifteID, parameter_.Partner);
    } catch (const std::exception& e) {
        ToonUitzondering(e);
        Straks(this, [this] { ZetModalResult(mrCancel); });
        return;
    }
    const THlvAangifteInfoRec& info = status_.AangifteInfo();
    LNaam->SetCaption(GetKlantNaam(info.KlantID));
    LAangiftesoort->SetCaption(AangiftesoortTekst(info.BelastingMiddel) + " " + std::to_string(info.Jaar));
    LGekozenAls->SetCaption(GekozenAlsTekst(parameter_.Rol));
    LGebruiker->SetCaption(GetGebruikerNaam(parameter_.GebruikerID));
    ToonTaken();
}

void TdlgToewijzenTaken::ToonTaken()
{
    tonen_ = true;
    const auto regels = ToewijzingRegels(status_, parameter_.GebruikerID);
    // The tasks of a return whose workflow this program may not write here only show.
    const bool uit = WerkstroomAfgewezen(parameter_.AangifteID);
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const TToewijzingRegel& r = regels[i];
        vinkjes_[i] = r.Aangevinkt ? 1 : 0;
        LToegewezen[i]->SetCaption(r.Toegewezen);
        Ltxt[i]->SetLabelOpmaak(r.Aangevinkt ? loSubKop : loNormaal);
        cbx[i]->setChecked(r.Aangevinkt);
        cbx[i]->SetEnabled(r.Kiesbaar && !uit);
    }
    tonen_ = false;
}

void TdlgToewijzenTaken::bbOkClick()
{
    // Asked again: another program may have taken the return over while the dialog was open.
    if (!WerkstroomSchrijfMag(parameter_.AangifteID, kRollenGeweigerd)) {
        ZetModalResult(mrCancel);
        return;
    }
    std::array<bool, kToewijsbareTaken> aangevinkt{};
    for (std::size_t i = 0; i < aangevinkt.size(); ++i)
        aangevinkt[i] = vinkjes_[i] != 0;
    PasToewijzingToe(status_, parameter_.GebruikerID, aangevinkt);
    status_.BergTaken();
    ZetModalResult(mrOk);
}

void TdlgToewijzenTaken::bbInstellingenPlanningClick()
{
    if (!VerlaatVeldOk())
        return;
    DoeModaleDialoog(instellingen_);
    // The settings may have changed who follows which role.
    status_.VulstatusObject(parameter_.AangifteID, parameter_.Partner);
    ToonTaken();
    update();
}

} // namespace halvorin

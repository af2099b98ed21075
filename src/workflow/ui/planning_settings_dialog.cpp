#include "workflow/ui/planning_settings_dialog.h"

#include "workflow/ui/dialog_buttons.h"

#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/value_kinds.h"
#include "workflow/planning_settings.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

namespace {

const char* const kTaakNamen[] = {"Voorbereiden", "Invoeren", "Controleren", "Accordering klant",
                                  "Verzenden"};

THlvRadioGroup* MaakGroep(QWidget* ouder, const char* naam, const std::vector<std::string>& items)
{
    auto* groep = new THlvRadioGroup(ouder);
    groep->setObjectName(QLatin1String(naam));
    groep->SetOldHorzSizingMethod(false);
    groep->SetArrangement(baHorizontal);
    groep->SetItems(items);
    groep->ArrangeButtons(true);
    groep->setMinimumSize(groep->size());
    return groep;
}

// The letters of the items of a "Taak opnemen in planning" group, in item order.
constexpr char kOpnameLetters[] = {'v', 'a', 'n'};

// The item index of a letter; -1 for another letter.
int LetterIndex(char letter)
{
    for (int i = 0; i < 3; ++i)
        if (kOpnameLetters[i] == letter)
            return i;
    return -1;
}

} // namespace

TdlgInstellingenPlanning::TdlgInstellingenPlanning(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgInstellingenPlanning"));
    setWindowTitle(QStringLiteral("Instellingen planning aangifte"));

    auto* hoofd = new QVBoxLayout(this);
    auto* toewijzen = new QGroupBox(QStringLiteral("Taak toewijzen aan"), this);
    auto* rooster = new QGridLayout(toewijzen);
    const char* const groepNamen[] = {"ergAssAccVoorbereiden", "ergAssAccInvoeren", "ergAssAccControleren",
                                      "ergAssAccAkkoordKlant", "ergAssAccVerzenden"};
    for (int i = 0; i < 5; ++i) {
        rooster->addWidget(new TNewLabel(kTaakNamen[i], toewijzen), i, 0);
        auto* groep = MaakGroep(toewijzen, groepNamen[i],
                                {"Niemand", "1e Assistent", "2e Assistent", "Accordant", "Zelf toewijzen"});
        ergAssAcc[static_cast<std::size_t>(i)] = groep;
        rooster->addWidget(groep, i, 1);
        groep->OnDataModify = [this, groep, i] {
            if (laden_ || groep->ItemIndex() < 0)
                return;
            PlanningInstellingen().AssAcc[static_cast<std::size_t>(i)] = groep->ItemIndex();
            Gewijzigd = true;
        };
    }
    rooster->setColumnStretch(2, 1);
    hoofd->addWidget(toewijzen);

    auto* opnemen = new QGroupBox(QStringLiteral("Taak opnemen in planning"), this);
    auto* rooster2 = new QGridLayout(opnemen);
    const auto letterGroep = [&](int rij, const char* naam, const char* taak,
                                 char TPlanningInstellingen::*veld) {
        rooster2->addWidget(new TNewLabel(taak, opnemen), rij, 0);
        auto* groep = MaakGroep(opnemen, naam, {"Volgens planning aangifte", "Altijd", "Nooit"});
        rooster2->addWidget(groep, rij, 1);
        groep->OnDataModify = [this, groep, veld] {
            if (laden_ || groep->ItemIndex() < 0)
                return;
            PlanningInstellingen().*veld = kOpnameLetters[groep->ItemIndex()];
            Gewijzigd = true;
        };
        return groep;
    };
    ergControleren = letterGroep(0, "ergControleren", "Controleren", &TPlanningInstellingen::Controleren);
    ergAkkoordKlant =
        letterGroep(1, "ergAkkoordKlant", "Accordering klant", &TPlanningInstellingen::WachtOpAkkoord);
    rooster2->setColumnStretch(2, 1);
    // The task names of both boxes line up.
    rooster->setColumnMinimumWidth(0, 120);
    rooster2->setColumnMinimumWidth(0, 120);
    hoofd->addWidget(opnemen);

    hoofd->addWidget(new TNewLabel("Deze instellingen gelden voor alle aangiften IB en VpB ", this));
    LGeenRechten = new TNewLabel("Geen rechten op HalvorinNetwerk.ini", this);
    LGeenRechten->setObjectName(QStringLiteral("LGeenRechten"));
    LGeenRechten->SetLabelOpmaak(loAttentie);
    LGeenRechten->setVisible(false);
    hoofd->addWidget(LGeenRechten);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    const auto knop = [&](const char* naam, const char* tekst) { return VoegKnopToe(this, knoppen, naam, tekst); };
    bbOk = knop("bbOk", "&OK");
    bbAnnuleren = knop("bbAnnuleren", "Annuleren");
    bbHelp = knop("bbHelp", "&Help");
    bbOk->setDefault(true);
    hoofd->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOkClick(); }); });
    connect(bbAnnuleren, &QPushButton::clicked, this,
            [this] { VangUitzondering([this] { bbAnnulerenClick(); }); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "InstellingenPlanning";
        ToonHelp();
    });
}

void TdlgInstellingenPlanning::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    const bool wijzigbaar = PlanningInstellingenWijzigbaar();
    LGeenRechten->setVisible(!wijzigbaar);
    for (THlvRadioGroup* groep : ergAssAcc)
        groep->setEnabled(wijzigbaar);
    ergControleren->setEnabled(wijzigbaar);
    ergAkkoordKlant->setEnabled(wijzigbaar);
    bbOk->setEnabled(wijzigbaar);
    bewaardGewijzigd_ = Gewijzigd;
    Gewijzigd = false;
    gestart_ = true;
    LeesPlanningInstellingen();
    ToonInstellingen();
}

void TdlgInstellingenPlanning::ToonInstellingen()
{
    laden_ = true;
    // As bound values, so that a group disabled for a user who may not change the settings still shows them:
    // a plain choice of an item ignores the disabled buttons of such a group.
    const auto toon = [](THlvRadioGroup* groep, int index) {
        TTypeRec waarde;
        waarde.Soort = valInt;
        waarde.Geheel = index;
        groep->ZetWaarde(waarde);
    };
    const TPlanningInstellingen& p = PlanningInstellingen();
    for (std::size_t i = 0; i < ergAssAcc.size(); ++i)
        toon(ergAssAcc[i], p.AssAcc[i]);
    toon(ergControleren, LetterIndex(p.Controleren));
    toon(ergAkkoordKlant, LetterIndex(p.WachtOpAkkoord));
    laden_ = false;
}

void TdlgInstellingenPlanning::bbOkClick()
{
    BewaarPlanningInstellingen();
    ZetModalResult(mrOk);
}

void TdlgInstellingenPlanning::bbAnnulerenClick()
{
    ZetModalResult(mrCancel);
}

bool TdlgInstellingenPlanning::CloseQuery()
{
    if (ModalResult() != mrOk) {
        if (Gewijzigd &&
            MessageDialog("De gewijzigde gegevens worden NIET bewaard.\r\nWeet u zeker dat u wlit "
                          "annuleren?",
                          mtWarning, mbJaNee, 0) != mrYes)
            return false;
        // The groups wrote into the process-wide settings: they go back to what the files hold.
        LeesPlanningInstellingen();
        ToonInstellingen();
    }
    return THlvDlgForm::CloseQuery();
}

void TdlgInstellingenPlanning::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDlgForm::closeEvent(gebeurtenis);
    if (gebeurtenis->isAccepted() && gestart_) {
        Gewijzigd = bewaardGewijzigd_;
        gestart_ = false;
    }
}

} // namespace halvorin

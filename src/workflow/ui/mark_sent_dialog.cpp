#include "workflow/ui/mark_sent_dialog.h"

#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/interest_controls.h"

#include "database/ui/code_combos.h"
#include "forms/basis_form.h"
#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/combo_box.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/variable_binding.h"
#include "foundation/date_routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

TdlgAfmeldenUitstel::TdlgAfmeldenUitstel(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgAfmeldenUitstel"));
    setWindowTitle(QStringLiteral("Aangifte markeren als verzonden"));

    auto* hoofd = new QVBoxLayout(this);
    auto* rooster = new QGridLayout;
    rooster->addWidget(new TNewLabel("Aangiftemedium", this), 0, 0);
    cmbMedium = new THlvComboBox(this);
    cmbMedium->setObjectName(QStringLiteral("cmbMedium"));
    cmbMedium->setMinimumContentsLength(40);
    rooster->addWidget(cmbMedium, 0, 1);
    rooster->addWidget(new TNewLabel("Aangifte verzonden op", this), 1, 0);
    kgVerzonden = MaakKolomGrid(this, "kgVerzonden", {{valDatumEE, "", 0, false, 0}}, 1, 1, false);
    rooster->addWidget(kgVerzonden, 1, 1, Qt::AlignLeft);
    LAleerderVerzonden = new TNewLabel("Aangifte is al verzonden", this);
    LAleerderVerzonden->setObjectName(QStringLiteral("LAleerderVerzonden"));
    LAleerderVerzonden->SetLabelOpmaak(loAttentie);
    rooster->addWidget(LAleerderVerzonden, 2, 1);
    rooster->setColumnStretch(1, 1);
    hoofd->addLayout(rooster);
    hoofd->addStretch(1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbOk = VoegKnopToe(this, knoppen, "bbOk", "OK");
    bbOk->setToolTip(QStringLiteral("Sla de wijzigingen op en sluit het scherm"));
    bbCancel = VoegKnopToe(this, knoppen, "bbCancel", "Annuleren");
    bbCancel->setToolTip(QStringLiteral("Sluit het scherm zonder de wijzigingen op te slaan"));
    bbHelp = VoegKnopToe(this, knoppen, "bbHelp", "&Help");
    bbOk->setDefault(true);
    hoofd->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOkClick(); }); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Context;
        aanvraag.context = 36;
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
    });
}

void TdlgAfmeldenUitstel::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    const std::int32_t klant = parameter ? *static_cast<const std::int32_t*>(parameter) : 0;
    const std::string vandaag = DatumNaarTekst(HoofdFormNu());
    afmelden_.Initialiseer(klant, vandaag);
    // A return is never sent after today: such a date is refused as any date the field cannot hold.
    kgVerzonden->Kolom(0).SetMaxValueStr(vandaag);
    LAleerderVerzonden->setVisible(afmelden_.AlVerzonden());
    int positie = -1;
    VulVerzendMediumCombo(*cmbMedium, afmelden_.Medium, positie);
}

void TdlgAfmeldenUitstel::InitVarList()
{
    THlvDlgForm::InitVarList();
    KoppelKolomGrid(0, 0, kgVerzonden, &afmelden_.Datum);
}

void TdlgAfmeldenUitstel::bbOkClick()
{
    if (!VerlaatVeldOk())
        return;
    afmelden_.Medium = VerzendMediumUitCombo(*cmbMedium);
    if (afmelden_.Bewaar())
        ZetModalResult(mrOk);
}

void ToonAfmeldenUitstel(QWidget* /*eigenaar*/, std::int32_t klantID)
{
    ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgAfmeldenUitstel(e); }, &klantID);
}

} // namespace halvorin

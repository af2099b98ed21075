#include "forms/text_input_guard.h"
#include "workflow/ui/new_status_dialog.h"

#include "foundation/later_calls.h"
#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/interest_controls.h"

#include "database/users.h"
#include "forms/column_grid_builder.h"
#include "forms/date_picker.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/date_routines.h"
#include "foundation/screen_routines.h"

#include <QFontMetrics>

#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

TfrmNieuweStatus::TfrmNieuweStatus(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmNieuweStatus"));
    setWindowTitle(QStringLiteral("Status wijzigen"));

    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QGridLayout;
    kop->addWidget(new TNewLabel("Datum", this), 0, 0);
    auto* datumRij = new QHBoxLayout;
    clDatum = MaakKolomGrid(this, "clDatum", {{valDatumEE, "", 0, false, 0}}, 1, 1, false);
    datumRij->addWidget(clDatum);
    btnWijzigDatum = new THlvBitBtn(this);
    btnWijzigDatum->setObjectName(QStringLiteral("btnWijzigDatum"));
    btnWijzigDatum->SetCaption("wijzigen...");
    btnWijzigDatum->Loaded();
    btnWijzigDatum->setMinimumWidth(btnWijzigDatum->sizeHint().width() + 12);
    datumRij->addWidget(btnWijzigDatum);
    LDatNok = Label(this, "LDatNok", "??");
    LDatNok->SetLabelOpmaak(loSubKop);
    LDatNok->SetFontKleur(RGBKleur(255, 0, 0));
    datumRij->addWidget(LDatNok);
    datumRij->addStretch(1);
    kop->addLayout(datumRij, 0, 1);
    kop->addWidget(new TNewLabel("Medewerker", this), 1, 0);
    LMedewerker = Label(this, "LMedewerker");
    LMedewerker->SetLabelOpmaak(loSubKop);
    kop->addWidget(LMedewerker, 1, 1);
    kop->setColumnStretch(1, 1);
    hoofd->addLayout(kop);

    gbNieuweStatus = new QGroupBox(QStringLiteral("Kies nieuwe status"), this);
    auto* groepLaag = new QVBoxLayout(gbNieuweStatus);
    rgNieuweStatus = new THlvRadioGroup(gbNieuweStatus);
    rgNieuweStatus->setObjectName(QStringLiteral("rgNieuweStatus"));
    rgNieuweStatus->SetOldHorzSizingMethod(false);
    rgNieuweStatus->SetArrangement(baVertical);
    groepLaag->addWidget(rgNieuweStatus);
    hoofd->addWidget(gbNieuweStatus);
    rgNieuweStatus->OnClick = [this] { VangUitzondering([this] { rgNieuweStatusClick(); }); };

    auto* keuze = new QGridLayout;
    LremNieuweStatus = Label(this, "LremNieuweStatus", "Nieuwe status");
    LNieuweStatus = Label(this, "LNieuweStatus");
    LNieuweStatus->SetLabelOpmaak(loSubKop);
    LremVolgendeTaak = Label(this, "LremVolgendeTaak", "Volgende taak");
    LVolgendeTaak = Label(this, "LVolgendeTaak");
    LVolgendeTaak->SetLabelOpmaak(loSubKop);
    keuze->addWidget(LremNieuweStatus, 0, 0);
    keuze->addWidget(LNieuweStatus, 0, 1);
    keuze->addWidget(LremVolgendeTaak, 1, 0);
    keuze->addWidget(LVolgendeTaak, 1, 1);
    keuze->setColumnStretch(1, 1);
    hoofd->addLayout(keuze);

    hoofd->addWidget(new TNewLabel("Opmerking", this));
    mOpmerking = new THlvMemo(this);
    mOpmerking->setObjectName(QStringLiteral("mOpmerking"));
    mOpmerking->setFixedHeight(QFontMetrics(font()).height() * 3 + 12);
    ZetMaxTekens(mOpmerking, 255);   // the column's length
    hoofd->addWidget(mOpmerking);
    cbxAlleenLezen = new THlvCheckBox(this);
    cbxAlleenLezen->setObjectName(QStringLiteral("cbxAlleenLezen"));
    cbxAlleenLezen->setText(QStringLiteral("Aangifte vergrendelen"));
    hoofd->addWidget(cbxAlleenLezen);
    LOOkVoorEcht = Label(this, "LOOkVoorEcht", "De nieuwe status wordt ook voor de partner gezet  ");
    LOOkVoorEcht->setVisible(false);
    hoofd->addWidget(LOOkVoorEcht);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbZetStatus = VoegKnopToe(this, knoppen, "bbZetStatus", "Zet status");
    bbAnnuleren = VoegKnopToe(this, knoppen, "bbAnnuleren", "Annuleren");
    bbHelp = VoegKnopToe(this, knoppen, "bbHelp", "&Help");
    bbZetStatus->setDefault(true);
    hoofd->addLayout(knoppen);

    connect(btnWijzigDatum, &QPushButton::clicked, this, [this] { VangUitzondering([this] { btnWijzigDatumClick(); }); });
    connect(bbZetStatus, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbZetStatusClick(); }); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "Status_wijzigen";
        ToonHelp();
    });
}

void TfrmNieuweStatus::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    TNieuweStatusParameter p;
    if (parameter)
        p = *static_cast<const TNieuweStatusParameter*>(parameter);
    try {
        status_.Initialiseer(p.AangifteID, p.Afronden, DatumNaarTekst(HoofdFormNu()));
    } catch (const std::exception& e) {
        ToonUitzondering(e);
        Straks(this, [this] { ZetModalResult(mrCancel); });
        return;
    }
    LMedewerker->SetCaption(GetGebruikerNaam(status_.GebruikerID));
    mOpmerking->clear();
    const int hoogteVoor = rgNieuweStatus->height();
    rgNieuweStatus->SetItems(status_.Teksten());
    rgNieuweStatus->SetItemIndex(-1);
    rgNieuweStatus->ArrangeButtons(true);
    // Two text-height units per item and 31 pixels; the window grows or shrinks by the same difference.
    const int eenheid = (QFontMetrics(font()).height() + 5) / 2;
    const int hoogte = static_cast<int>(status_.Codes().size()) * 2 * eenheid + 31;
    rgNieuweStatus->setMinimumWidth(rgNieuweStatus->width() + 8);
    rgNieuweStatus->setFixedHeight(hoogte);
    // The items share the height evenly.
    if (!status_.Codes().empty()) {
        const int knop = rgNieuweStatus->Knop(0)->height();
        rgNieuweStatus->SetGapVert(std::max(1, (hoogte - 31) / static_cast<int>(status_.Codes().size()) - knop));
    }
    rgNieuweStatus->ArrangeButtons(false);
    resize(width(), height() + hoogte - hoogteVoor);
    bbZetStatus->setEnabled(false);
    LOOkVoorEcht->setVisible(false);
    cbxAlleenLezen->setVisible(false);
    cbxAlleenLezen->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(LremNieuweStatus), static_cast<QWidget*>(LNieuweStatus),
                       static_cast<QWidget*>(LremVolgendeTaak), static_cast<QWidget*>(LVolgendeTaak),
                       static_cast<QWidget*>(LDatNok)})
        w->setVisible(false);
}

void TfrmNieuweStatus::InitVarList()
{
    THlvDlgForm::InitVarList();
    KoppelKolomGrid(0, 0, clDatum, &status_.Datum);
}

void TfrmNieuweStatus::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    LDatNok->setVisible(status_.DatumNok());
}

void TfrmNieuweStatus::btnWijzigDatumClick()
{
    std::string datum = status_.Datum;
    if (!KiesDatum(datum, 8, this))
        return;
    status_.Datum = datum;
    AllesNaarScherm();
    UpdateTekst();
}

void TfrmNieuweStatus::rgNieuweStatusClick()
{
    status_.Gekozen = rgNieuweStatus->ItemIndex();
    LNieuweStatus->SetCaption(status_.NieuweStatusTekst());
    LVolgendeTaak->SetCaption(status_.VolgendeTaakTekst());
    for (QWidget* w : {static_cast<QWidget*>(LremNieuweStatus), static_cast<QWidget*>(LNieuweStatus),
                       static_cast<QWidget*>(LremVolgendeTaak), static_cast<QWidget*>(LVolgendeTaak)})
        w->setVisible(status_.Gekozen >= 0);
    cbxAlleenLezen->setVisible(status_.VergrendelenGetoond());
    bbZetStatus->setEnabled(true);
}

void TfrmNieuweStatus::bbZetStatusClick()
{
    if (!VerlaatVeldOk())
        return;
    status_.Gekozen = rgNieuweStatus->ItemIndex();
    status_.Opmerking = mOpmerking->Tekst().substr(0, 255);
    status_.Vergrendelen = !cbxAlleenLezen->isHidden() && cbxAlleenLezen->isChecked();
    if (status_.ZetStatus())
        ZetModalResult(mrOk);
}

bool ToonNieuweStatus(std::int32_t aangifteID, bool afronden)
{
    TNieuweStatusParameter p{aangifteID, afronden};
    return ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TfrmNieuweStatus(e); }, &p) == mrOk;
}

} // namespace halvorin

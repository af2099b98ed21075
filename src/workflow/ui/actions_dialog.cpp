#include "forms/text_input_guard.h"
#include "workflow/ui/actions_dialog.h"
#include "foundation/service_slots.h"

#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/interest_controls.h"

#include "database/data_module.h"
#include "database/ui/code_combos.h"
#include "database/users.h"
#include "forms/column_grid_builder.h"
#include "forms/combo_box.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/variable_binding.h"
#include "foundation/date_routines.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"
#include "workflow/new_status.h"
#include "workflow/status_services.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

namespace {

TKolomGrid* DatumCel(QWidget* ouder, const char* naam)
{
    return MaakKolomGrid(ouder, naam, {{valDatumEE, "", 0, false, 0}}, 1, 1, false);
}

TNewLabel* Nok(QWidget* ouder, const char* naam)
{
    auto* l = Label(ouder, naam, "??");
    l->SetLabelOpmaak(loSubKop);
    l->SetFontKleur(RGBKleur(255, 0, 0));
    l->setVisible(false);
    return l;
}

void ZetMemo(THlvMemo* memo, const std::string& tekst)
{
    TTypeRec waarde;
    waarde.Soort = valTekst;
    waarde.Tekst = tekst;
    memo->ZetWaarde(waarde);
}

// The task codes 100 ... 999 in table order; the entry index of the task combo is a position in it.
std::int32_t TaakCodeOpPositie(int positie)
{
    const auto& tabel = TaakCodeTabel();
    if (positie < 0 || static_cast<std::size_t>(positie) >= tabel.size())
        return 100;
    return tabel[static_cast<std::size_t>(positie)].Code;
}

} // namespace

HLV_INGANG(TKiesMedewerker, KiesMedewerkerIngang);

TdlgOpvragen::TdlgOpvragen(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgOpvragen"));
    setWindowTitle(QStringLiteral("Acties en benodigdheden"));
    opvragen_.Initialiseer(leeg_, "", 0);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(new TNewLabel("Omschrijving actie of benodigdheid", this));
    mOmschrijvingGegevens = new THlvMemo(this);
    mOmschrijvingGegevens->setObjectName(QStringLiteral("mOmschrijvingGegevens"));
    mOmschrijvingGegevens->setFixedHeight(QFontMetrics(font()).height() * 3 + 12);
    ZetMaxTekens(mOmschrijvingGegevens, 255);   // the column's length
    hoofd->addWidget(mOmschrijvingGegevens);

    auto* rooster = new QGridLayout;
    int rij = 0;
    rooster->addWidget(new TNewLabel("Opvragen bij ", this), rij, 0);
    cmbOpvragenBij = new THlvComboBox(this);
    cmbOpvragenBij->setObjectName(QStringLiteral("cmbOpvragenBij"));
    cmbOpvragenBij->setEditable(true);
    rooster->addWidget(cmbOpvragenBij, rij++, 1, 1, 2);
    rooster->addWidget(new TNewLabel("Nodig voor het", this), rij, 0);
    cmbTaak = new THlvComboBox(this);
    cmbTaak->setObjectName(QStringLiteral("cmbTaak"));
    rooster->addWidget(cmbTaak, rij++, 1, 1, 2);
    rooster->addWidget(new TNewLabel("In gang gezet op", this), rij, 0);
    kgOpgevraagd = DatumCel(this, "kgOpgevraagd");
    rooster->addWidget(kgOpgevraagd, rij, 1);
    LDatOpgNOK = Nok(this, "LDatOpgNOK");
    rooster->addWidget(LDatOpgNOK, rij++, 2);
    rooster->addWidget(new TNewLabel("Moet klaar zijn op", this), rij, 0);
    kgDeadline = DatumCel(this, "kgDeadline");
    rooster->addWidget(kgDeadline, rij++, 1);
    LVerantwoordelijke = Label(this, "LVerantwoordelijke", "Verantwoordelijke ");
    rooster->addWidget(LVerantwoordelijke, rij, 0);
    LGebruiker = Label(this, "LGebruiker");
    LGebruiker->SetLabelOpmaak(loSubKop);
    rooster->addWidget(LGebruiker, rij, 1);
    btnMedewerker = new THlvBitBtn(this);
    btnMedewerker->setObjectName(QStringLiteral("btnMedewerker"));
    btnMedewerker->SetCaption("Kies medewerker");
    btnMedewerker->Loaded();
    rooster->addWidget(btnMedewerker, rij++, 2);
    rooster->setColumnStretch(3, 1);
    hoofd->addLayout(rooster);

    // The lower part: completing the action, the remarks and the trash.
    pOnder = new QWidget(this);
    pOnder->setObjectName(QStringLiteral("pOnder"));
    auto* onder = new QVBoxLayout(pOnder);
    onder->setContentsMargins(0, 0, 0, 0);
    eeVulIn = Label(pOnder, "eeVulIn", "Om de actie af te sluiten, vul de onderstaande datum in.");
    onder->addWidget(eeVulIn);
    eeIngevuld = new QWidget(pOnder);
    eeIngevuld->setObjectName(QStringLiteral("eeIngevuld"));
    auto* ingevuld = new QVBoxLayout(eeIngevuld);
    ingevuld->setContentsMargins(0, 0, 0, 0);
    ingevuld->addWidget(new TNewLabel("De actie is voltooid. Klik op Ok om af te sluiten.", eeIngevuld));
    ingevuld->addWidget(new TNewLabel("De gegevens blijven aanwezig in het scherm Statushistorie", eeIngevuld));
    onder->addWidget(eeIngevuld);
    auto* voltooid = new QHBoxLayout;
    voltooid->addWidget(new TNewLabel("Aktie voltooid / benodigdheid ontvangen op", pOnder));
    kgOntvangen = DatumCel(pOnder, "kgOntvangen");
    voltooid->addWidget(kgOntvangen);
    btnGereed = new THlvBitBtn(pOnder);
    btnGereed->setObjectName(QStringLiteral("btnGereed"));
    btnGereed->SetCaption("vandaag");
    btnGereed->Loaded();
    voltooid->addWidget(btnGereed);
    LDatOntNOK = Nok(pOnder, "LDatOntNOK");
    voltooid->addWidget(LDatOntNOK);
    voltooid->addStretch(1);
    onder->addLayout(voltooid);
    onder->addWidget(new TNewLabel("Opmerkingen", pOnder));
    mOntvangenGegevens = new THlvMemo(pOnder);
    mOntvangenGegevens->setObjectName(QStringLiteral("mOntvangenGegevens"));
    mOntvangenGegevens->setFixedHeight(QFontMetrics(font()).height() * 3 + 12);
    ZetMaxTekens(mOntvangenGegevens, 255);
    onder->addWidget(mOntvangenGegevens);
    Lprullenbak = Label(pOnder, "Lprullenbak", "Dit record zit in de prullenbak.  Klik op Ok voor terugplaatsen.");
    Lprullenbak->SetLabelOpmaak(loAttentie);
    onder->addWidget(Lprullenbak);
    hoofd->addWidget(pOnder);
    hoofd->addStretch(1);

    auto* knoppen = new QHBoxLayout;
    bbVerwijderen = VoegKnopToe(this, knoppen, "bbVerwijderen", "Verwijderen");
    knoppen->addStretch(1);
    bbOk = VoegKnopToe(this, knoppen, "bbOk", "Ok");
    bbAnnuleren = VoegKnopToe(this, knoppen, "bbAnnuleren", "Annuleren");
    bbHelp = VoegKnopToe(this, knoppen, "bbHelp", "&Help");
    bbOk->setDefault(true);
    hoofd->addLayout(knoppen);

    const auto gewijzigd = [this] { Wijziging(); };
    connect(mOmschrijvingGegevens, &QPlainTextEdit::textChanged, this, gewijzigd);
    connect(mOntvangenGegevens, &QPlainTextEdit::textChanged, this, gewijzigd);
    connect(cmbOpvragenBij, &QComboBox::editTextChanged, this, gewijzigd);
    connect(cmbTaak, &QComboBox::currentIndexChanged, this, gewijzigd);
    connect(btnGereed, &QPushButton::clicked, this, [this] { VangUitzondering([this] { btnGereedClick(); }); });
    connect(btnMedewerker, &QPushButton::clicked, this,
            [this] { VangUitzondering([this] { btnMedewerkerClick(); }); });
    connect(bbOk, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOkClick(); }); });
    connect(bbVerwijderen, &QPushButton::clicked, this,
            [this] { VangUitzondering([this] { bbVerwijderenClick(); }); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbAnnulerenClick(); }); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "Gegevens_opvragen";
        ToonHelp();
    });
}

void TdlgOpvragen::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    laden_ = true;
    bewaardGewijzigd_ = Gewijzigd;
    Gewijzigd = false;
    gestart_ = true;
    sluitenZonderVraag_ = false;
    THlvOpvraagRec& rec = parameter ? *static_cast<THlvOpvraagRec*>(parameter) : leeg_;
    TWerkstroomHoofdForm* hoofdForm = WerkstroomHoofdForm();
    std::int32_t ik = hoofdForm ? hoofdForm->GebruikerID() : 0;
    if (ik == 0 && GetHlvDataModule())
        ik = static_cast<std::int32_t>(GetHlvDataModule()->HuidigeGebruiker.ID);
    const bool nieuw = rec.Nieuw;
    opvragen_.Initialiseer(rec, DatumNaarTekst(HoofdFormNu()), ik);
    if (!opvragen_.Kop().empty())
        setWindowTitle(NaarQString(opvragen_.Kop()));
    const bool metAangifte = opvragen_.MetAangifte();
    LVerantwoordelijke->setVisible(metAangifte);
    LGebruiker->setVisible(metAangifte);
    btnMedewerker->setVisible(metAangifte);
    bbVerwijderen->setVisible(!nieuw);
    pOnder->setVisible(!nieuw);

    int positie = -1;
    VulTaakCombo(*cmbTaak, rec.TaakCode, positie, false);
    // "Bezwaar en beroep" and "Gereed" are no tasks an action waits for.
    const int gereed = cmbTaak->findText(NaarQString(TaakTekstVanCode(999)));
    if (gereed >= 0)
        cmbTaak->removeItem(gereed);
    if (cmbTaak->count() > 0)
        cmbTaak->removeItem(cmbTaak->count() - 1);
    if (positie >= cmbTaak->count())
        positie = -1;
    cmbTaak->setCurrentIndex(positie);
    cmbOpvragenBij->clear();
    for (const char* bij : kOpvragenBij)
        cmbOpvragenBij->addItem(QString::fromLatin1(bij));
    cmbOpvragenBij->setCurrentText(NaarQString(rec.OpvragenBij));
    ZetMemo(mOmschrijvingGegevens, rec.OpvraagOmschr);
    ZetMemo(mOntvangenGegevens, rec.Samenvatting);
    ToonGebruiker();
    adjustSize();
    laden_ = false;
}

void TdlgOpvragen::InitVarList()
{
    THlvDlgForm::InitVarList();
    THlvOpvraagRec& rec = opvragen_.Rec();
    KoppelKolomGrid(0, 0, kgOpgevraagd, &rec.GegKlantGevr);
    KoppelKolomGrid(0, 0, kgDeadline, &rec.DatumDeadline);
    KoppelKolomGrid(0, 0, kgOntvangen, &rec.GegKlantOntv);
}

void TdlgOpvragen::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    eeVulIn->setVisible(opvragen_.VulInGetoond());
    eeIngevuld->setVisible(opvragen_.IngevuldGetoond());
    Lprullenbak->setVisible(opvragen_.InPrullenbak());
    LDatOpgNOK->setVisible(opvragen_.StartDatumNok());
    LDatOntNOK->setVisible(opvragen_.VoltooidDatumNok());
    btnGereed->setVisible(opvragen_.VandaagGetoond());
}

void TdlgOpvragen::ToonGebruiker()
{
    LGebruiker->SetCaption(GetGebruikerNaam(opvragen_.Rec().GebruikerID));
}

void TdlgOpvragen::Wijziging()
{
    if (!laden_)
        Gewijzigd = true;
}

void TdlgOpvragen::btnGereedClick()
{
    opvragen_.Rec().GegKlantOntv = DatumNaarTekst(HoofdFormNu());
    Gewijzigd = true;
    AllesNaarScherm();
    UpdateTekst();
}

void TdlgOpvragen::btnMedewerkerClick()
{
    const TKiesMedewerker& kies = KiesMedewerkerIngang();
    std::int32_t gebruiker = opvragen_.Rec().GebruikerID;
    if (!kies || !kies(this, gebruiker))
        return;
    opvragen_.Rec().GebruikerID = gebruiker;
    Gewijzigd = true;
    ToonGebruiker();
}

void TdlgOpvragen::bbOkClick()
{
    if (!VerlaatVeldOk())
        return;
    THlvOpvraagRec& rec = opvragen_.Rec();
    rec.OpvraagOmschr = mOmschrijvingGegevens->Tekst().substr(0, 255);
    rec.Samenvatting = mOntvangenGegevens->Tekst().substr(0, 255);
    rec.OpvragenBij = VanQString(cmbOpvragenBij->currentText()).substr(0, 255);
    opvragen_.Ok(TaakCodeUitCombo(*cmbTaak));
    ZetModalResult(mrOk);
}

void TdlgOpvragen::bbVerwijderenClick()
{
    switch (opvragen_.Verwijderen(TaakCodeOpPositie(cmbTaak->currentIndex()))) {
    case TVerwijderUitkomst::Gebleven:
        return;
    case TVerwijderUitkomst::NaarPrullenbak:
        opvragen_.Rec().OpvraagOmschr = mOmschrijvingGegevens->Tekst().substr(0, 255);
        opvragen_.Rec().Samenvatting = mOntvangenGegevens->Tekst().substr(0, 255);
        sluitenZonderVraag_ = true;
        ZetModalResult(mrOk);
        return;
    case TVerwijderUitkomst::Definitief:
        sluitenZonderVraag_ = true;
        ZetModalResult(mrCancel);
        return;
    }
}

void TdlgOpvragen::bbAnnulerenClick()
{
    ZetModalResult(mrCancel);
}

bool TdlgOpvragen::CloseQuery()
{
    if (ModalResult() != mrOk && !sluitenZonderVraag_ && Gewijzigd &&
        MessageDialog("Scherm sluiten zonder de gewijzigde gegevens op te slaan?", mtConfirmation, mbJaNee, 0) !=
            mrYes)
        return false;
    return THlvDlgForm::CloseQuery();
}

void TdlgOpvragen::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDlgForm::closeEvent(gebeurtenis);
    if (gebeurtenis->isAccepted() && gestart_) {
        Gewijzigd = bewaardGewijzigd_;
        gestart_ = false;
    }
}

bool ToonOpvragen(THlvOpvraagRec& rec)
{
    return ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgOpvragen(e); }, &rec) == mrOk;
}

} // namespace halvorin

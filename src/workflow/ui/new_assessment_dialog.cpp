#include "workflow/ui/new_assessment_dialog.h"

#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/combo_box.h"
#include "forms/hlv_form.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"
#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/interest_controls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// The assessment-kind combo tells the dialog when its list opens.
class TOpenendeCombo : public THlvComboBox {
public:
    using THlvComboBox::THlvComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        THlvComboBox::showPopup();
    }
};

template <class C>
C* Combo(QWidget* ouder, const char* naam, int tekens)
{
    auto* c = new C(ouder);
    c->setObjectName(QLatin1String(naam));
    c->SetHetType(valInt);
    c->setMinimumContentsLength(tekens);
    return c;
}

} // namespace

TdlgNieuweAanslag::TdlgNieuweAanslag(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgNieuweAanslag"));
    setWindowTitle(QStringLiteral("Nieuwe aanslag toevoegen (niet uit SBA/EKA)"));
    auto* hoofd = new QVBoxLayout(this);
    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(10);
    hoofd->addLayout(rooster);
    int rij = 0;
    const auto regel = [&](QWidget* label, QWidget* control, int breedte = 1) {
        rooster->addWidget(label, rij, 0);
        rooster->addWidget(control, rij, 1, 1, breedte, Qt::AlignLeft);
        ++rij;
    };

    LnaamKlant = Label(this, "LnaamKlant");
    LnaamKlant->SetLabelOpmaak(loSubKop);
    regel(new TNewLabel("Naam klant", this), LnaamKlant, 2);
    kgJaarAanslag = MaakKolomGrid(this, "kgJaarAanslag", {{valJaarInt, "", 0, false, 5}}, 1, 1, false);
    regel(new TNewLabel("Jaar", this), kgJaarAanslag);

    cmbMiddel = Combo<THlvComboBox>(this, "cmbMiddel", 28);
    for (const TCodeOmsRec& r : AangifteSoortTabel())
        cmbMiddel->addItem(NaarQString(r.Oms));
    regel(new TNewLabel("Middel", this), cmbMiddel, 2);
    auto* soort = Combo<TOpenendeCombo>(this, "cmbSoortAanslag", 40);
    soort->OnDropDown = [this] { VangUitzondering([this] { cmbSoortAanslagDropDown(); }); };
    cmbSoortAanslag = soort;
    // A pick with the mouse in the open list is the kind at once: the next update cycle moves the values back to
    // the screen and would otherwise put the old kind back over it.
    connect(soort, qOverload<int>(&QComboBox::activated), this, [this](int index) { n_.SoortIndex = index; });
    for (const TAanslagSoortRec& r : AanslagSoortKeuzes())
        cmbSoortAanslag->addItem(NaarQString(r.Omschrijving));
    regel(new TNewLabel("Soort aanslag", this), cmbSoortAanslag, 2);
    cmbPeriode = Combo<THlvComboBox>(this, "cmbPeriode", 24);
    for (const TCodeOmsRec& r : PeriodeTabel())
        cmbPeriode->addItem(NaarQString(r.Oms));
    Lperiode = Label(this, "Lperiode", "Periode");
    regel(Lperiode, cmbPeriode, 2);
    LSubnummer = Label(this, "LSubnummer", "Subnummer");
    kgSubNummer = MaakKolomGrid(this, "kgSubNummer", {{valPosInt, "", 0, false, 2}}, 1, 1, false);
    regel(LSubnummer, kgSubNummer);
    kgDatum = MaakKolomGrid(this, "kgDatum", {{valDatumEE, "", 0, false, 0}}, 1, 1, false);
    regel(new TNewLabel("Datum", this), kgDatum);

    rooster->addWidget(new TNewLabel("Aanslagnummer", this), rij, 0);
    clAanslagnummer = new TCalcLabel(this);
    clAanslagnummer->setObjectName(QStringLiteral("clAanslagnummer"));
    clAanslagnummer->SetHetType(valTekst);
    // Wide enough for the composed part of a turnover-tax number (17 characters).
    clAanslagnummer->SetMaxLength(20);
    clAanslagnummer->SetAlignment(taRightJustify);
    clAanslagnummer->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("123456789F00.0.000")));
    rooster->addWidget(clAanslagnummer, rij, 1, Qt::AlignRight);
    kgAanslagNrVolgNr = MaakKolomGrid(this, "kgAanslagNrVolgNr", {{valTekst, "", 0, false, 6}}, 1, 1, false);
    rooster->addWidget(kgAanslagNrVolgNr, rij, 2, Qt::AlignLeft);
    ++rij;
    rooster->addWidget(new TNewLabel("(Volgnr)", this), rij++, 2, Qt::AlignLeft);
    rooster->setColumnStretch(3, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbOk = VoegKnopToe(this, knoppen, "bbOk", "Verder...");
    bbCancel = VoegKnopToe(this, knoppen, "bbCancel", "Annuleren");
    bbOk->setDefault(true);
    hoofd->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOkClick(); }); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbCancelClick(); }); });
}

TdlgNieuweAanslag::~TdlgNieuweAanslag() = default;

void TdlgNieuweAanslag::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    bewaardGewijzigd_ = Gewijzigd;
    Gewijzigd = false;
    doel_ = static_cast<THlvAanslagRec*>(parameter);
    n_.Initialiseer(doel_ ? *doel_ : THlvAanslagRec{});
    LnaamKlant->SetCaption(n_.KlantNaam);
}

void TdlgNieuweAanslag::InitVarList()
{
    THlvDlgForm::InitVarList();
    KoppelKolomGridInteger(0, 0, kgJaarAanslag, &n_.Rec.Jaar);
    KoppelComboBoxInteger(cmbMiddel, &n_.MiddelIndex);
    KoppelComboBoxInteger(cmbSoortAanslag, &n_.SoortIndex);
    KoppelComboBoxInteger(cmbPeriode, &n_.PeriodeIndex);
    KoppelCalcLabel(clAanslagnummer, &n_.AanslagNummerTekst);
    KoppelKolomGrid(0, 0, kgAanslagNrVolgNr, &n_.VolgNummerTekst);
    KoppelKolomGridInteger(0, 0, kgSubNummer, &n_.SubNummer);
    KoppelKolomGrid(0, 0, kgDatum, &n_.DatumTekst);
}

void TdlgNieuweAanslag::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    n_.CalcPagina();
}

void TdlgNieuweAanslag::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    const bool periode = n_.PeriodeGevraagd();
    for (QWidget* w : {static_cast<QWidget*>(Lperiode), static_cast<QWidget*>(cmbPeriode),
                       static_cast<QWidget*>(LSubnummer), static_cast<QWidget*>(kgSubNummer)})
        w->setVisible(periode);
}

void TdlgNieuweAanslag::cmbSoortAanslagDropDown()
{
    if (!eersteDropDown_)
        return;
    eersteDropDown_ = false;
    // The list opens on the first entry only while no kind is chosen: a kind the user already picked (by
    // typing its first letters, which drops the list down after choosing) or that the record brought stays. Every
    // entry of the list is a kind (it has no empty one).
    if (cmbSoortAanslag->currentIndex() >= 0)
        return;
    // Only the kind's own combo is set: moving all values to the screen while the list opens would refill the
    // combo under the open list, and the pick in it would be lost.
    n_.SoortIndex = 0;
    cmbSoortAanslag->setCurrentIndex(0);
}

void TdlgNieuweAanslag::bbOkClick()
{
    if (!VerlaatVeldOk())
        return;
    UpdateVerzoek();
    n_.CalcPagina();
    if (!n_.Verder())
        return;
    if (doel_)
        *doel_ = n_.Rec;
    ZetModalResult(mrOk);
}

void TdlgNieuweAanslag::bbCancelClick()
{
    if (!Gewijzigd || MessageDialog("Wilt u dit scherm sluiten zonder de gewijzigde gegevens op te slaan?",
                                    mtConfirmation, mbJaNee, 0) == mrYes)
        ZetModalResult(mrCancel);
}

void TdlgNieuweAanslag::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDlgForm::closeEvent(gebeurtenis);
    if (gebeurtenis->isAccepted())
        Gewijzigd = bewaardGewijzigd_;
}

int VoerNieuweAanslagIn(THlvAanslagRec& rec)
{
    return ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgNieuweAanslag(e); }, &rec);
}

} // namespace halvorin

/*
 * Edits one director of the return through a working copy, velden_. InitVarList reads the record
 * into the copy and binds the cells to it; CalcPagina writes the copy back, has the record checked
 * and reads it again, after which UpdateTekst shows the messages. Setup has to come before the
 * dialog is shown, since its index decides which record is used. A step to a neighbour is not made
 * here: the dialog hides itself and sends the wanted index to the page form, which can set it up
 * and show it again.
 */
#include "screens/ui/fixed_data_director_dialog.h"

#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/variable_binding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/window_messages.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/return_data.h"
#include "screens/ui/fixed_data_controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvorin {

TSpb2Dlg::TSpb2Dlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("Spb2Dlg"));
    setWindowTitle(QStringLiteral("Opgaaf van bestuurders"));
    auto* buiten = new QVBoxLayout(this);
    auto* kop = new QHBoxLayout;
    kop->addWidget(new TNewLabel("Volgnummer:", this));
    lblVolgnummer = new TNewLabel("", this);
    kop->addWidget(lblVolgnummer);
    kop->addStretch(1);
    btnVorige = new QPushButton(QStringLiteral("<"), this);
    btnVorige->setToolTip(QStringLiteral("Vorige (PgUp)"));
    btnVorige->setFixedWidth(32);
    btnVolgende = new QPushButton(QStringLiteral(">"), this);
    btnVolgende->setToolTip(QStringLiteral("Volgende (PgDn)"));
    btnVolgende->setFixedWidth(32);
    connect(btnVorige, &QPushButton::clicked, this, [this] { Stap(-1); });
    connect(btnVolgende, &QPushButton::clicked, this, [this] { Stap(1); });
    kop->addWidget(btnVorige);
    kop->addWidget(btnVolgende);
    buiten->addLayout(kop);

    auto* laag = new QGridLayout;
    laag->setHorizontalSpacing(10);
    buiten->addLayout(laag);
    // Each row goes below the last one in the grid layout, so the order of the calls is the order
    // on the screen.
    const auto rij = [this, laag](const char* label, std::initializer_list<QWidget*> controls) {
        VoegRijToe(laag, new TNewLabel(label, this), controls);
    };
    const auto bedrag = [this](const char* naam, const char* veld) { return TabelVeldGrid(this, naam, veld); };
    kgNaam = VeldGrid(this, "kgNaam", {{valTekst, "", 0, false, 32}});
    rij("Achternaam", {kgNaam});
    kgVoorletters = VeldGrid(this, "kgVoorletters", {{valTekst, "", 0, false, 10}, {valTekst, "", 0, false, 10}});
    rij("Voorletter(s) / tussenvoegsel ", {kgVoorletters});
    kgLand = VeldGrid(this, "kgLand", {{valTekst, "", 0, false, 3}});
    rij("Woonland (Ctrl + L) ", {kgLand});
    kgAdres = VeldGrid(this, "kgAdres", {{valTekst, "", 0, false, 24}, {valTekst, "", 0, false, 5}, {valTekst, "", 0, false, 4}});
    lblAdresMelding = new TNewLabel("", this);
    lblAdresMelding->SetLabelOpmaak(loAttentie);
    rij("Adres / huisnr /  toev", {kgAdres, lblAdresMelding});
    kgPostcode = VeldGrid(this, "kgPostcode", {{valTekst, "", 0, false, 9}, {valTekst, "", 0, false, 24}});
    rij("Postcode en woonplaats ", {kgPostcode});
    kgGeboorte = VeldGrid(this, "kgGeboorte", {{valDatumEE, "", 0, false, 0}});
    kgSofi = VeldGrid(this, "kgSofi", {{valTekst, "", 0, false, 15}});
    lblBsnFout = new TNewLabel("Onjuist BSN", this);
    lblBsnFout->SetLabelOpmaak(loAttentie);
    lblBsnMelding = new TNewLabel("", this);
    lblBsnMelding->SetLabelOpmaak(loAttentie);
    rij("Geboortedatum", {kgGeboorte, new TNewLabel("of BSN", this), kgSofi, lblBsnFout, lblBsnMelding});

    auto* salarisKop = new TNewLabel("Salaris e.d. (alle bedragen altijd in Euro's)", this);
    salarisKop->SetLabelOpmaak(loSubKop);
    // The heading spans both columns, so its long text does not widen the label column by itself.
    laag->addWidget(salarisKop, laag->rowCount(), 0, 1, 2);
    kgSalaris = bedrag("kgSalaris", "BestuurderEVC.SalarisMetTantieme");
    // The hex escape for the accented letter ends at the m, which is no hex digit; a following
    // letter from a to f would be read as part of it.
    rij("Salaris (incl. tanti\xE8me) in dit boekjaar (genoten)", {kgSalaris});
    // The date has no field in the table, so its name is an empty string. It must stay in the
    // list, because the names are matched to the columns by position.
    kgUitbetaald =
        MetVelden(VeldGrid(this, "kgUitbetaald",
                           {TabelKolom("BestuurderEVC.UItbetaaldTantieme"), {valDatumEE, "", 0, false, 0}}),
                  {QStringLiteral("BestuurderEVC.UItbetaaldTantieme"), QString()});
    rij("In boekjaar uitbetaald tanti\xE8me en datum uitbetaling", {kgUitbetaald});
    kgVastgesteld = bedrag("kgVastgesteld", "BestuurderEVC.VastgestelTantieme");
    rij("Over dit boekjaar vastgesteld tanti\xE8me", {kgVastgesteld});
    kgCatalogus = bedrag("kgCatalogus", "BestuurderEVC.Catalogusprijs");
    lblAutoMelding = new TNewLabel("", this);
    lblAutoMelding->SetLabelOpmaak(loAttentie);
    rij("Catalogusprijs ter beschikking gestelde auto ", {kgCatalogus, lblAutoMelding});
    kgBouwjaar = VeldGrid(this, "kgBouwjaar", {{valTekst, "", 0, false, 4}});
    rij("Bouwjaar", {kgBouwjaar});
    kgMerk = VeldGrid(this, "kgMerk", {{valTekst, "", 0, false, 24}, {valTekst, "", 0, false, 24}});
    rij("Merk en model", {kgMerk});
    kgAutokosten = bedrag("kgAutokosten", "BestuurderEVC.Autokostenvergoeding");
    rij("Autokostenvergoeding", {kgAutokosten});
    kgOnkosten = bedrag("kgOnkosten", "BestuurderEVC.Onkostenvergoeding");
    rij("Onkostenvergoeding/andere vergoedingen  ", {kgOnkosten});
    // Two rows, the debt and the receivable, of the same kinds; a column names its first row's field.
    kgSchuld = MetVelden(MaakKolomGrid(this, "kgSchuld",
                                       {TabelKolom("BestuurderEVC.SchuldBestuurder", "Bedrag"),
                                        TabelKolom("BestuurderEVC.RentepercentageSchuld", "Percentage"),
                                        TabelKolom("BestuurderEVC.RenteSchuld", "Rente")},
                                       2, 2, true),
                         {QStringLiteral("BestuurderEVC.SchuldBestuurder"),
                          QStringLiteral("BestuurderEVC.RentepercentageSchuld"),
                          QStringLiteral("BestuurderEVC.RenteSchuld")});
    auto* schuldLabels = new QVBoxLayout;
    schuldLabels->setSpacing(0);
    // The grid's height is divided over three lines: the headings and the two rows. One line of
    // empty space above the labels sets each label beside its row; a grid 66 pixels high gives 22
    // for each line.
    const int rijHoogte = kgSchuld->height() / 3;
    schuldLabels->addSpacing(rijHoogte);
    for (const char* t : {"Schuld aan lichaam eind boekjaar", "Vordering op lichaam eind boekjaar"}) {
        auto* label = new TNewLabel(t, this);
        label->setFixedHeight(rijHoogte);
        schuldLabels->addWidget(label);
    }
    const int r = laag->rowCount();
    laag->addLayout(schuldLabels, r, 0);
    auto* rechts = new QHBoxLayout;
    rechts->addWidget(kgSchuld);
    rechts->addStretch(1);
    laag->addLayout(rechts, r, 1);
    buiten->addStretch(1);
}

TSpb2Dlg::~TSpb2Dlg() = default;

// The index counts from 0 and may differ at each call, since the same dialog is used again for
// another line. The new record is read in InitVarList, not here. The page form is held in a
// QPointer, which becomes null when that form is destroyed.
void TSpb2Dlg::Setup(int index, QWidget* paginaForm)
{
    index_ = index;
    paginaForm_ = paginaForm;
    opgezet_ = true;
}

void TSpb2Dlg::SetHelpContext() { HelpContextString = "C_biljet"; }

void TSpb2Dlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!AangifteAangemaakt() || Nummer() < 1 || Nummer() > kAantalBestuurders)
        return;
    // The copy is filled before the cells are bound to it. Its members keep their addresses as
    // long as the dialog lives, so a binding stays valid when another director is read into the
    // same copy.
    velden_.Lees(Aangifte().Bestuurders[Nummer()]);
    TBestuurderVelden& v = velden_;
    // The last argument is the capacity of the text in the return, which is separate from the cell
    // length set in the constructor: this cell has length 32 and its field takes 40.
    KoppelTekst(0, 0, kgNaam, &v.AchterNaam, 40);
    KoppelTekst(0, 0, kgVoorletters, &v.Voorletter, 10);
    KoppelTekst(1, 0, kgVoorletters, &v.Tussenvoegsel, 10);
    KoppelTekst(0, 0, kgLand, &v.woonland, 10);
    KoppelTekst(0, 0, kgAdres, &v.Adres, 40);
    KoppelTekst(1, 0, kgAdres, &v.huisnummer, 10);
    KoppelTekst(2, 0, kgAdres, &v.Toevoeging, 10);
    KoppelTekst(0, 0, kgPostcode, &v.postcode, 40);
    KoppelTekst(1, 0, kgPostcode, &v.woonplaats, 40);
    KoppelTekst(0, 0, kgGeboorte, &v.gebdat, 10);
    KoppelTekst(0, 0, kgSofi, &v.Sofi, 10);
    KoppelKolomGridExtended(0, 0, kgSalaris, &v.SalarisMetTantieme);
    KoppelKolomGridExtended(0, 0, kgUitbetaald, &v.UItbetaaldTantieme);
    KoppelTekst(1, 0, kgUitbetaald, &v.Datumuitbetaling, 10);
    KoppelKolomGridExtended(0, 0, kgVastgesteld, &v.VastgestelTantieme);
    KoppelKolomGridExtended(0, 0, kgCatalogus, &v.Catalogusprijs);
    KoppelTekst(0, 0, kgBouwjaar, &v.Bouwjaar, 10);
    KoppelTekst(0, 0, kgMerk, &v.MerkAuto, 40);
    KoppelTekst(1, 0, kgMerk, &v.ModelAuto, 40);
    KoppelKolomGridExtended(0, 0, kgAutokosten, &v.Autokostenvergoeding);
    KoppelKolomGridExtended(0, 0, kgOnkosten, &v.Onkostenvergoeding);
    // Row 0 of this grid is the debt and row 1 the receivable, in the order of the labels beside
    // it.
    KoppelKolomGridExtended(0, 0, kgSchuld, &v.SchuldBestuurder);
    KoppelKolomGridExtended(1, 0, kgSchuld, &v.RentepercentageSchuld);
    KoppelKolomGridExtended(2, 0, kgSchuld, &v.RenteSchuld);
    KoppelKolomGridExtended(0, 1, kgSchuld, &v.VorderingBestuurder);
    KoppelKolomGridExtended(1, 1, kgSchuld, &v.RentepercentageVordering);
    KoppelKolomGridExtended(2, 1, kgSchuld, &v.RenteVordering);
    KoppelControl(btnVorige);
    KoppelControl(btnVolgende);
}

void TSpb2Dlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    if (!AangifteAangemaakt() || Nummer() < 1 || Nummer() > kAantalBestuurders)
        return;
    // This is a reference to the record itself, so the write below changes the return and the
    // check works on the new values. Reading the record back afterwards brings into the copy
    // whatever the check changed there; without it the cells and messages would show the state
    // from before the check.
    TBestuurderRecord& record = Aangifte().Bestuurders[Nummer()];
    velden_.Schrijf(record);
    ControleerBestuurder(Aangifte(), Nummer());
    velden_.Lees(record);
}

void TSpb2Dlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    lblVolgnummer->SetCaption(std::to_string(Nummer()));
    // An empty number is not reported as wrong, because the date of birth can be given instead.
    lblBsnFout->setVisible(!velden_.Sofi.empty() && !SoFiNummerOk(velden_.Sofi));
    lblAdresMelding->SetCaption(velden_.Melding1);
    lblBsnMelding->SetCaption(velden_.Melding2);
    lblAutoMelding->SetCaption(velden_.Melding3);
}

void TSpb2Dlg::Stap(int stap)
{
    // Moving the focus off the cell commits its value.
    if (!VerlaatVeldOk())
        return;
    // The focus goes to the dummy button before the dialog is hidden, while a cell being edited
    // can still hand over its value.
    if (DummyKnop())
        DummyKnop()->setFocus();
    // Hiding has to come before the event. sendEvent returns after the page form has handled it,
    // and that form may show this same dialog again meanwhile; hiding afterwards would remove it
    // from the screen.
    hide();
    LaatSchermBij();
    if (paginaForm_) {
        // The wanted line is the present index plus the step: from index 3 a step of 1 asks for 4,
        // and from index 0 a step of -1 asks for -1. Which lines exist is for the page form to
        // decide. If that form is gone, the dialog just stays hidden.
        TVensterBericht klaar(WM_KLAAR, index_ + stap, 0);
        QCoreApplication::sendEvent(paginaForm_.data(), &klaar);
    }
}

bool TSpb2Dlg::ToetsVooraf(QKeyEvent* toets)
{
    // The keys count without modifiers, so Shift+PgUp goes on to the base class. Returning true
    // ends the handling of the key here.
    if (toets->type() == QEvent::KeyPress && toets->modifiers() == Qt::NoModifier) {
        if (toets->key() == Qt::Key_PageUp) {
            Stap(-1);
            return true;
        }
        if (toets->key() == Qt::Key_PageDown) {
            Stap(1);
            return true;
        }
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

void TSpb2Dlg::showEvent(QShowEvent* gebeurtenis)
{
    // A missing Setup is reported but does not stop the dialog from showing. The index is then
    // still -1 and InitVarList binds nothing.
    if (!opgezet_)
        DebugMelding(objectName().toStdString() + ": Call setup first before activating this dialog");
    THlvDlgForm::showEvent(gebeurtenis);
}

void TSpb2Dlg::changeEvent(QEvent* gebeurtenis)
{
    THlvDlgForm::changeEvent(gebeurtenis);
    // Losing the focus brings the page behind the dialog up to date.
    if (gebeurtenis->type() == QEvent::ActivationChange && !isActiveWindow() && HoofdForm) {
        // Qt sends ActivationChange on gaining as well as on losing the activation, hence the test
        // on isActiveWindow. The event can live on the stack because sendEvent handles it before
        // returning and takes no ownership.
        TVensterBericht verzoek(WM_UPDATEVERZOEK, 0, 0);
        QCoreApplication::sendEvent(HoofdForm->Venster(), &verzoek);
    }
}

} // namespace halvorin

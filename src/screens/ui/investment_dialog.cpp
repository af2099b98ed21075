/*
 * Edits one row of one of three investment lists in a dialog with a page per list, and gives other
 * code access to those rows by list number and index. The constructor builds the pages and
 * collects, per list, the steps that bind its cells; Setup chooses list, line and row, and
 * InitVarList then runs that list's steps. Cells reach their field through HuidigeRij, which
 * appends rows where needed. Stepping to a neighbour or losing the focus first commits the active
 * cell. One instance is remembered, and opening another line replaces it.
 */
#include "screens/ui/investment_dialog.h"
#include "foundation/service_slots.h"

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "foundation/date_routines.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_messages.h"
#include "foundation/value_kinds.h"
#include "foundation/user_interaction.h"
#include "returnmodel/investment_deductions.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/investment_texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace halvorin {

namespace {

// The QPointer clears itself when Qt destroys the dialog, so a closed and deleted instance reads
// as null instead of dangling.
QPointer<TSp1Dlg>& Instantie()
{
    static QPointer<TSp1Dlg> instantie;
    return instantie;
}

// Holds the callback that ZetInvesteringsDialoogMelder installs; it may be empty, so the callers
// below test it before calling.
HLV_INGANG(TInvesteringsDialoogMelder, InvesteringsDialoogMelder);

// Gives nullptr both without a return and for a number outside 0 to 2, which lets the functions
// below treat the two cases alike. The list stays owned by the return.
THlvObjectList* InvLijst(int lijst)
{
    if (!AangifteAangemaakt())
        return nullptr;
    TAangifteLijsten& l = Aangifte().Lijsten;
    switch (lijst) {
    case 0: return l.InvList.get();
    case 1: return l.DesList.get();
    case 2: return l.IVJList.get();
    default: return nullptr;
    }
}

// Creates the hint hidden; UpdateTekst decides when it shows. It sits 3 pixels below the given y,
// like the other labels placed by hand beside a cell.
TNewLabel* Hint(QWidget* ouder, const std::string& tekst, int x, int y, bool info = false)
{
    auto* label = new TNewLabel(tekst, ouder);
    if (info)
        label->SetLabelOpmaak(loInfo);
    else
        label->SetFontKleur(RGBKleur(255, 0, 0));
    label->move(x, y + 3);
    label->hide();
    return label;
}

// The right edge of a control plus a gap, for a hint beside it.
int Naast(const QWidget* w) { return w->x() + w->width() + 8; }

} // namespace

// Zero stands for an empty list, a missing return and an unknown list number alike.
int InvesteringsAantal(int lijst)
{
    THlvObjectList* l = InvLijst(lijst);
    return l ? l->Count() : 0;
}

// An index below zero or past the end gives nullptr, so callers can probe. The cast relies on the
// three lists holding rows derived from TInvBaseRec; the row remains the list's.
TInvBaseRec* InvesteringsRij(int lijst, int index)
{
    THlvObjectList* l = InvLijst(lijst);
    if (!l || index < 0 || index >= l->Count())
        return nullptr;
    return static_cast<TInvBaseRec*>(l->GetItem(index));
}

// With 2 rows and index 4 the loop appends three, making 5; a negative index appends nothing.
void ZorgVoorInvesteringsRij(int lijst, int index)
{
    // Also keeps the loop finite: an unknown number would count 0 rows forever while the default
    // branch kept appending to list 2.
    if (!InvLijst(lijst))
        return;
    TAangifteLijsten& l = Aangifte().Lijsten;
    while (InvesteringsAantal(lijst) <= index) {
        switch (lijst) {
        case 0: l.InvList->NieuweRegel(); break;
        case 1: l.DesList->NieuweRegel(); break;
        default: l.IVJList->NieuweRegel(); break;
        }
    }
}

// Position i in the result is row i of the list, which lets the page form translate lines back to
// rows. The pointers are borrowed from the list.
std::vector<const TInvBaseRec*> InvesteringsRijen(int lijst)
{
    std::vector<const TInvBaseRec*> rijen;
    for (int i = 0; i < InvesteringsAantal(lijst); ++i)
        rijen.push_back(InvesteringsRij(lijst, i));
    return rijen;
}

void ZetInvesteringsDialoogMelder(TInvesteringsDialoogMelder melder) { InvesteringsDialoogMelder() = std::move(melder); }

// Returns a getter that looks up the current row at each call instead of keeping its address, so
// it follows lijst_ and rij_ as Setup sets them. It may be called only when a return exists and
// lijst_ is 0 to 2, because otherwise HuidigeRij gives nullptr.
template <class T>
std::function<T*()> TSp1Dlg::Veld(T TInvBaseRec::*veld)
{
    return [this, veld] { return &(HuidigeRij()->*veld); };
}

// Builds the three pages without touching the return: bindings are merely collected here and run
// later by InitVarList.
TSp1Dlg::TSp1Dlg(QWidget* eigenaar) : TRegelDlg(eigenaar)
{
    setObjectName(QStringLiteral("Sp1Dlg"));
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    Nb = new THlvNb(this);
    Nb->setGeometry(0, 0, 780, 470);
    for (const char* naam : {"Investeringen", "Desinvesteringen", "Voorgande jaren"})
        Nb->VoegPaginaToe(naam);
    BouwInvesteringen();
    BouwDesinvesteringen();
    BouwVorigeJaren();

    btVorige = new QPushButton(QStringLiteral("<"), this);
    btVorige->setToolTip(QStringLiteral("Vorige (PgUp)"));
    btVolgende = new QPushButton(QStringLiteral(">"), this);
    btVolgende->setToolTip(QStringLiteral("Volgende (PgDn)"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    btVorige->setGeometry(8, 478, 32, 25);
    btVolgende->setGeometry(44, 478, 32, 25);
    help->setGeometry(610, 478, 75, 25);
    sluiten->setGeometry(693, 478, 75, 25);
    // Without focus on the buttons, a click leaves the edited cell active, so Vastleggen can still
    // find it from there.
    for (QPushButton* knop : {btVorige, btVolgende, help, sluiten})
        knop->setFocusPolicy(Qt::NoFocus);
    connect(btVorige, &QPushButton::clicked, this, [this] { Stap(-1); });
    connect(btVolgende, &QPushButton::clicked, this, [this] { Stap(1); });
    connect(help, &QPushButton::clicked, this, [this] { ToonHelp(); });
    connect(sluiten, &QPushButton::clicked, this, [this] { close(); });
    setFixedSize(780, 512);
}

// A hide during the base class destructor no longer reaches this class's hideEvent, so a dialog
// destroyed while visible reports itself here. One that was hidden earlier stays silent; otherwise
// the late deletion of a replaced dialog would sign off the new one that is already showing.
TSp1Dlg::~TSp1Dlg()
{
    if (isVisible() && InvesteringsDialoogMelder())
        InvesteringsDialoogMelder()(false, {});
}

// Lays out the page for list 0 from top to bottom, with o.Y as the running row position. Hints are
// placed beside the cell they concern, or on a row of their own, for UpdateTekst to show.
void TSp1Dlg::BouwInvesteringen()
{
    TPaginaOpbouw o(Nb->Pagina(0), koppelingen_[0], 330);
    QWidget* blad = o.Pagina();
    o.Tekst("Investeringen in ####", true);
    o.Tekst("Alleen investeringen in huidig boekjaar! ");
    auto* volgnummer = new TNewLabel("Volgnummer", blad);
    volgnummer->move(600, 11);
    lbVolgnummer[0] = new TNewLabel("1", blad);
    lbVolgnummer[0]->move(690, 11);
    o.TekstCel("Omschrijving bedrijfsmiddel", Veld(&TInvBaseRec::Omschr), 21, 200);
    TKolomGrid* datum = o.TekstCel("Datum van investeren", Veld(&TInvBaseRec::DatumInvest), 10, 110, valDatumEE);
    lbInvestBuiten = Hint(blad, kValtNietInBoekjaar, Naast(datum), datum->y());
    // These two hints share one position, on a single row that the next step of o.Y reserves.
    lbGeenEnergie = Hint(blad, kGeenEnergieNa2002, o.WaardeX, o.Y, true);
    lbGeenFilm = Hint(blad, kGeenFilmVoor2002, o.WaardeX, o.Y, true);
    o.Y += o.RijHoogte;
    TKolomGrid* bedrag =
        o.Bedrag("Totaal investeringsbedrag", Veld(&TInvBaseRec::InvestBedrag), "TInvRec.InvestBedrag");
    kgInvestBedrag = bedrag;
    lbMinimum = Hint(blad, "", Naast(bedrag), bedrag->y());
    // The text is too long to sit beside the amount as the other hint does, so it gets the row
    // below, indented by 20.
    lbTeLaag = Hint(blad, kTeLaagVoorMiaEia, o.LabelX + 20, o.Y);
    o.Y += o.RijHoogte;
    TKolomGrid* ingebruik =
        o.TekstCel("Datum ingebruikneming (in boekjaar)", Veld(&TInvBaseRec::DatumIngebruik), 10, 110, valDatumEE);
    lbIngebruikBuiten = Hint(blad, kValtNietInBoekjaar, Naast(ingebruik), ingebruik->y());
    // The labels about the amount paid are gathered so that UpdateTekst can grey them together;
    // the cell itself is not among them and stays enabled.
    betaaldTeksten.push_back(o.Tekst("Als het bedrijfsmiddel dit boekjaar nog niet in"));
    betaaldTeksten.push_back(o.Tekst("gebruik is genomen: "));
    TKolomGrid* betaald =
        o.Bedrag("Het (door de bv/nv) betaalde bedrag", Veld(&TInvBaseRec::Betaald), "TInvRec.Betaald");
    betaaldTeksten.push_back(o.LaatsteLabel);
    lbNietNodig = Hint(blad, "Niet nodig", Naast(betaald), betaald->y(), true);
    o.Keuze("Kleinschaligheidsinvesteringsaftrek?", Veld(&TInvBaseRec::InvAftrekkeus), {"Ja", "Nee"});
    // The first four options store the characters 1 to 4 in order, so "Energie" stores 4.
    THlvRadioGroup* categorie = o.Keuze("Milieu- of energie-investering?", Veld(&TInvBaseRec::Milieucategorie),
                                        {"Cat I", "II", "III", "Energie", "Geen"});
    // "Geen" stores an empty category.
    categorie->SetReturnedChars("1234");
    o.Bedrag("Eventueel maximum waarvoor MIA/EIA geldt", Veld(&TInvBaseRec::MiaEaMaximaleInvestering),
             "TInvRec.MiaEaMaximaleInvestering");
    TKolomGrid* melding = o.TekstCel("Meldingsnummer Milieu-/Energie-invest. aftrek",
                                     Veld(&TInvBaseRec::MiaMeldingsNummer), 10, 110, valTekst);
    auto* formaat = new TNewLabel("M of E met 9 cijfers", blad);
    formaat->move(Naast(melding), melding->y() + 3);
    // The extra 130 pixels leave room for the format text that stands directly beside the cell.
    lbMelding = Hint(blad, "", Naast(melding) + 130, melding->y());
    o.Keuze("Investering in Caribisch deel koninkrijk?", Veld(&TInvBaseRec::Antillen), {"Ja", "Nee"});
    o.Tekst("Bij samenwerkingsverbanden:");
    TKolomGrid* nummer =
        o.IntCel("Nummer samenwerkingsverband", Veld(&TInvBaseRec::WelkBedrijf), "TInvRec.WelkBedrijf");
    lbOndernemingNaam = new TNewLabel("", blad);
    lbOndernemingNaam->move(Naast(nummer), nummer->y() + 3);
    auto* aandeel = new TNewLabel("Eigen aandeel in samenwerkingsverband", blad);
    aandeel->move(o.LabelX, o.Y + 3);
    lbOndernemingAandeel = new TNewLabel("", blad);
    lbOndernemingAandeel->move(o.WaardeX, o.Y + 3);
}

// Reuses the common row fields in another role: DatumInvest holds a four-character year here and
// VoorAftrek the transfer price. Code that reads these fields must therefore know which list the
// row came from.
void TSp1Dlg::BouwDesinvesteringen()
{
    TPaginaOpbouw o(Nb->Pagina(1), koppelingen_[1], 330);
    QWidget* blad = o.Pagina();
    o.Tekst("Desinvesteringsbijtelling in ####", true);
    auto* volgnummer = new TNewLabel("Volgnummer:", blad);
    volgnummer->move(600, 11);
    lbVolgnummer[1] = new TNewLabel("1", blad);
    lbVolgnummer[1]->move(690, 11);
    o.Y += 4;
    o.TekstCel("Omschrijving bedrijfsmiddel", Veld(&TInvBaseRec::Omschr), 21, 200);
    TKolomGrid* jaar = o.TekstCel("Jaar van investeren", Veld(&TInvBaseRec::DatumInvest), 4, 110, valTekst);
    lbJaarFormaat = Hint(blad, kJaarFormaat, Naast(jaar), jaar->y());
    TKolomGrid* nummer = o.IntCel("Volgnummer", Veld(&TInvBaseRec::Volgnummer), "TDesRec.Volgnummer");
    lbVolgnummerInvullen = Hint(blad, kVolgnummerInvullen, Naast(nummer), nummer->y());
    o.Bedrag("Investeringsbedrag", Veld(&TInvBaseRec::InvestBedrag), "TDesRec.InvestBedrag");
    o.Bedrag("Toegepaste investeringsaftrek", Veld(&TInvBaseRec::InvestAftrek), "TDesRec.InvestAftrek");
    // A percentage cell: it shows its own "%" and takes nothing above 100.
    o.Bedrag("Percentage investeringsaftrek", Veld(&TInvBaseRec::TotPerc), "TDesRec.TotPerc");
    o.Bedrag("Overdrachtsprijs", Veld(&TInvBaseRec::VoorAftrek), "TDesRec.VoorAftrek");
    o.Y += 8;
    // Kept before Tekst moves o.Y on, so that the dates and "tot" land on the same row as
    // "Boekjaar loopt van".
    const int y = o.Y;
    o.Tekst("Boekjaar loopt van");
    auto* begin = new TNewLabel("", blad);
    begin->move(o.LabelX + 140, y + 3);
    auto* tot = new TNewLabel("tot", blad);
    tot->move(o.LabelX + 230, y + 3);
    auto* eind = new TNewLabel("", blad);
    eind->move(o.LabelX + 260, y + 3);
    // The captions are filled as a binding step, since the return may not exist yet when the page
    // is built; each InitVarList for this list reads the dates afresh.
    koppelingen_[1].push_back([begin, eind] {
        const TAangifteData& a = Aangifte();
        begin->SetCaption(DatumWeergave(a.Strings[7], true, valDatumEE));
        eind->SetCaption(DatumWeergave(a.Strings[8], true, valDatumEE));
    });
    TNewLabel* vanaf = o.Tekst("");
    // Shows the first year from the return, or the constant kEersteDesinvesteringsjaar while that
    // text is empty.
    koppelingen_[1].push_back([vanaf] {
        const std::string& jaar = Aangifte().InvestVanafJaar;
        vanaf->SetCaption("Alleen voor investeringen vanaf " +
                          (jaar.empty() ? std::to_string(kEersteDesinvesteringsjaar) : jaar));
    });
}

// Here VoorAftrek is an earlier deduction, not the transfer price it holds on the disinvestment
// page. The two fields added with Calc are results that follow from the calculation.
void TSp1Dlg::BouwVorigeJaren()
{
    TPaginaOpbouw o(Nb->Pagina(2), koppelingen_[2], 330);
    QWidget* blad = o.Pagina();
    o.Tekst("Investeringen uit voorgaande jaren", true);
    auto* volgnummer = new TNewLabel("Volgnummer:", blad);
    volgnummer->move(600, 11);
    lbVolgnummer[2] = new TNewLabel("1", blad);
    lbVolgnummer[2]->move(690, 11);
    o.Y += 4;
    o.TekstCel("Omschrijving bedrijfsmiddel", Veld(&TInvBaseRec::Omschr), 21, 200);
    TKolomGrid* datum = o.TekstCel("Datum van investeren", Veld(&TInvBaseRec::DatumInvest), 10, 110, valDatumEE);
    auto* eigen = new TNewLabel("(voor eigen gebruik)", blad);
    eigen->move(Naast(datum), datum->y() + 3);
    o.TekstCel("Datum ingebruikneming ", Veld(&TInvBaseRec::DatumIngebruik), 10, 110, valDatumEE);
    o.Bedrag("Bedrag in dit boekjaar betaald", Veld(&TInvBaseRec::Betaald), "TIVJRec.Betaald");
    // Remembered because UpdateTekst greys this label once the date of taking into use is filled.
    lbBetaaldVJ = o.LaatsteLabel;
    o.Keuze("Investering in Caribisch deel koninkrijk?", Veld(&TInvBaseRec::Antillen), {"Nee", "Ja"});
    TKolomGrid* nummer =
        o.IntCel("Nummer onderneming", Veld(&TInvBaseRec::WelkBedrijf), "TIVJRec.WelkBedrijf");
    lbOndernemingVJ = new TNewLabel("", blad);
    lbOndernemingVJ->move(Naast(nummer), nummer->y() + 3);
    o.Bedrag("Bedrag van de (energie-)investeringsaftrek", Veld(&TInvBaseRec::TotAftrek),
             "TIVJRec.TotAftrek");
    o.Bedrag("Aftrek in ###-", Veld(&TInvBaseRec::VoorAftrek), "TIVJRec.VoorAftrek");
    o.Calc("Aftrek ####", Veld(&TInvBaseRec::DitTotaalAftrek));
    o.Calc("Aftrek ###+", Veld(&TInvBaseRec::VolgAftrek));
    o.Y += 8;
    o.Tekst("Vul alleen investeringen in waarvoor in VORIGE jaren verplichtingen zijn aangegaan of ");
    o.Tekst("voortbrengingskosten zijn gemaakt.");
    o.Tekst("Vul de datum ingebruikneming in als het bedrijfsmiddel in gebruik is genomen; anders het in dit "
            "boekjaar betaalde bedrag.");
}

// Must run before the dialog is activated, since InitVarList refuses to bind without it. Line and
// row are kept apart because the list box need not show rows at their own index: regel_ serves the
// number and stepping, rij_ the data.
void TSp1Dlg::Setup(int lijst, int regel, int rij, QWidget* paginaForm)
{
    lijst_ = lijst;
    regel_ = regel;
    rij_ = rij;
    paginaForm_ = paginaForm;
    opgezet_ = true;
    if (lijst >= 0 && lijst < 3)
        Nb->setCurrentIndex(lijst);
}

// Appends missing rows first, so opening an empty line yields a real row to edit. Gives nullptr
// when there is no return or lijst_ is not 0 to 2.
TInvBaseRec* TSp1Dlg::HuidigeRij() const
{
    ZorgVoorInvesteringsRij(lijst_, rij_);
    return InvesteringsRij(lijst_, rij_);
}

// Checks setup, list number and return in that order before binding, because the getters from Veld
// dereference the current row.
void TSp1Dlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!opgezet_) {
        DebugMelding(objectName().toStdString() + ": Call setup first before activating this dialog");
        return;
    }
    if (lijst_ < 0 || lijst_ > 2) {
        DebugMelding(objectName().toStdString() + ": InitVarList. Group is not defined");
        return;
    }
    if (!AangifteAangemaakt())
        return;
    VervangJaarCodesInControls(this);
    TInvBaseRec* rij = HuidigeRij();
    const int nummer = regel_ + 1;
    if (lijst_ == 0)
        rij->Nummer = static_cast<std::uint16_t>(nummer);
    lbVolgnummer[static_cast<std::size_t>(lijst_)]->SetCaption(std::to_string(nummer));
    // Runs the steps of the chosen page alone: the getters follow lijst_, so binding another page
    // would tie its cells to a row of this list.
    for (const auto& koppel : koppelingen_[static_cast<std::size_t>(lijst_)])
        koppel();
}

// Recalculates all three lists whichever page is open, unlike the page form, which calculates just
// the list of its own page.
void TSp1Dlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    BerekenInvesteringsaftrek(a);
    BerekenDesinvesteringsbijtelling(a);
    BerekenInvesteringenVJ(a);
}

// Derives the hints again from the row's present values, so they appear and disappear as the user
// edits. The guard repeats the conditions of InitVarList because HuidigeRij gives nullptr outside
// them.
void TSp1Dlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    if (!opgezet_ || lijst_ < 0 || lijst_ > 2 || !AangifteAangemaakt())
        return;
    const TAangifteData& a = Aangifte();
    TInvBaseRec* rij = HuidigeRij();
    switch (lijst_) {
    case 0: {
        const TInvesteringHints h = InvesteringHints(*rij, a);
        // An empty text means there is nothing to report, so it also hides the label.
        lbMinimum->SetCaption(h.Minimum);
        lbMinimum->setVisible(!h.Minimum.empty());
        lbInvestBuiten->setVisible(h.InvestBuitenBoekjaar);
        lbIngebruikBuiten->setVisible(h.IngebruikBuitenBoekjaar);
        lbGeenEnergie->setVisible(h.GeenEnergieNa2002);
        lbGeenFilm->setVisible(h.GeenFilmVoor2002);
        lbTeLaag->setVisible(h.TeLaagVoorMiaEia);
        lbMelding->SetCaption(h.Meldingsnummer);
        lbMelding->setVisible(!h.Meldingsnummer.empty());
        // When no amount is needed, the labels go grey and "Niet nodig" appears; the two are
        // always each other's opposite.
        for (QWidget* w : betaaldTeksten)
            w->setEnabled(h.BetaaldNodig);
        lbNietNodig->setVisible(!h.BetaaldNodig);
        lbOndernemingNaam->SetCaption(OndernemingsNaam(a, rij->WelkBedrijf));
        lbOndernemingAandeel->SetCaption(OndernemingsAandeelTekst(a, rij->WelkBedrijf));
        break;
    }
    case 1: {
        // Whether the row is empty is passed along, so the hints can treat a new line differently
        // from a half-filled one.
        const TDesinvesteringHints h = DesinvesteringHints(*rij, rij->IsLeeg());
        lbJaarFormaat->setVisible(h.JaarFormaat);
        lbVolgnummerInvullen->setVisible(h.VolgnummerInvullen);
        break;
    }
    default:
        // The amount paid applies only while the asset is not in use, so a filled date greys its
        // label.
        lbBetaaldVJ->setEnabled(rij->DatumIngebruik.empty());
        lbOndernemingVJ->SetCaption(OndernemingsNaam(a, rij->WelkBedrijf));
        break;
    }
}

void TSp1Dlg::SetHelpContext() { HelpContextString = "Investeringsaftrek"; }

// Climbs from the active control through its parents and stops at the first grid or at this
// dialog. With no active control, or none inside a grid, nothing is committed.
void TSp1Dlg::Vastleggen()
{
    // Leaving the cell being edited commits it; the focus may lie in the grid's editor, so the grid is looked
    // up from there. The focus stays where it is.
    for (QWidget* w = ActiefControl(); w && w != this; w = w->parentWidget()) {
        if (auto* grid = dynamic_cast<TKolomGrid*>(w)) {
            grid->VerlaatControl();
            break;
        }
    }
}

void TSp1Dlg::Stap(int stap)
{
    Vastleggen();
    hide();
    LaatSchermBij();
    // The page form opens a new dialog on the neighbouring line; this one is released later.
    if (paginaForm_) {
        // sendEvent returns after the message is handled, so it can live on the stack. The
        // QPointer skips the step if the page form is already gone.
        TVensterBericht klaar(WM_KLAAR, regel_ + stap, 0);
        QCoreApplication::sendEvent(paginaForm_.data(), &klaar);
    }
}

// The order matters: the committed cell must be in the row before the recalculation, and the page
// behind must refresh after it to show the new totals.
void TSp1Dlg::Gedeactiveerd()
{
    if (!AangifteAangemaakt())
        return;
    Vastleggen();
    Herbereken();
    if (auto* form = qobject_cast<THlvBasisForm*>(paginaForm_.data()))
        form->HerInit(false);
}

// Returns true for a key that is dealt with here, which keeps it from the base class. Ctrl+S must
// come without other modifiers, and counts as handled even when there is no main form.
bool TSp1Dlg::ToetsVooraf(QKeyEvent* toets)
{
    if (StapToets(toets, QEvent::KeyPress, [this](bool vooruit) { Stap(vooruit ? 1 : -1); }))
        return true;
    if (toets->type() == QEvent::KeyPress) {
        // Saving from the dialog first takes over the cell being edited, then saves the return.
        if (toets->modifiers() == Qt::ControlModifier && toets->key() == Qt::Key_S) {
            Vastleggen();
            if (HoofdForm)
                HoofdForm->Opslaan();
            return true;
        }
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

// The receiver may keep the commit step longer than the dialog lives; the guarded pointer then
// turns it into a no-op.
void TSp1Dlg::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    if (InvesteringsDialoogMelder())
        InvesteringsDialoogMelder()(true, [self = QPointer<TSp1Dlg>(this)] {
            if (self)
                self->Vastleggen();
        });
}

// The empty step replaces the one given by showEvent, so a save no longer commits through a hidden
// dialog.
void TSp1Dlg::hideEvent(QHideEvent* gebeurtenis)
{
    THlvDlgForm::hideEvent(gebeurtenis);
    if (InvesteringsDialoogMelder())
        InvesteringsDialoogMelder()(false, {});
}

// Replaces the open dialog by one on another line. Returns nullptr when the new dialog could not
// be shown, leaving no instance remembered.
TSp1Dlg* OpenInvesteringsDialoog(int lijst, int regel, int rij, QWidget* paginaForm)
{
    QPointer<TSp1Dlg>& instantie = Instantie();
    if (instantie) {
        // The dialog may be the one asking (it steps to a neighbour): it goes once its call has returned.
        instantie->hide();
        // Deletion waits for the event loop, so the pointer would still be set meanwhile; it is
        // therefore cleared by hand.
        instantie->deleteLater();
        instantie = nullptr;
    }
    QWidget* eigenaar = HoofdForm ? HoofdForm->Venster() : nullptr;
    THlvDlgForm* dialoog = nullptr;
    // Setup belongs inside the factory so that the dialog already knows its list and row when
    // MaakEnToon activates it.
    const auto maak = [lijst, regel, rij, paginaForm](QWidget* owner) -> THlvDlgForm* {
        auto* nieuw = new TSp1Dlg(owner);
        nieuw->Setup(lijst, regel, rij, paginaForm);
        return nieuw;
    };
    auto* ouder = HoofdForm ? HoofdForm->Venster() : nullptr;
    if (!THlvDlgForm::MaakEnToon(dialoog, maak, eigenaar, ouder, nullptr, false))
        return nullptr;
    instantie = static_cast<TSp1Dlg*>(dialoog);
    return instantie.data();
}

// The caller gets a borrowed pointer and should ask again instead of keeping it, as a step
// replaces the instance.
TSp1Dlg* InvesteringsDialoog() { return Instantie().data(); }

} // namespace halvorin

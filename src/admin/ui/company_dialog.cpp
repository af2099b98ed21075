/*
 * Shows one company client in a modal dialog, lets the user change it and hands the result over to
 * be saved. The records live in g_: Initialiseer loads them, InitVarList ties each input field to
 * a member of g_, and UpdateTekst derives labels, locks and enabled states from those members.
 * Code that changes g_ behind the fields calls HerInit afterwards to bring the screen into line.
 * Saving runs the other way: the current field is left, the screen is read into g_, and the free
 * function BewaarBedrijf accepts or refuses the whole. The global Gewijzigd records whether
 * anything changed, and the closing work hangs on the hiding of the window.
 */
#include "admin/ui/company_dialog.h"
#include "foundation/later_calls.h"
#include "foundation/service_slots.h"

#include "admin/company_handover.h"
#include "admin/company_sync.h"
#include "admin/ui/db_list.h"
#include "admin/ui/sub_numbers_dialog.h"
#include "database/client_saving.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/users.h"
#include "forms/column_grid.h"
#include "forms/character_set_field.h"
#include "forms/column_grid_builder.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/string_list.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "foundation/value_kinds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace halvorin {

namespace {

// Window heights without and with the contact panel. The constructor starts at the first, and
// btnLaatContactZienClick switches between the two, so a change to the panel's height belongs in
// the second number.
constexpr int kHoogteZonderContact = 613;
constexpr int kHoogteMetContact = 697;
// The accented letters are single CP1252 bytes. A hex escape swallows every hex digit after it, so
// a letter a to f or a digit directly behind one would need a split string literal.
constexpr const char* kAdresOntkoppelen =
    "Klik op OK om: \r\n- Het adres van de huidige klant niet langer te delen met \xE9\xE9n of meer andere "
    "klanten;\r\n- Voor de huidige klant een nieuw, leeg adres(record) aan te maken. Vul het adres daarna opnieuw "
    "in.";

// Read as a slot: when it holds a function, bbNieuwSubClick calls that instead of ToonSubnummers.
HLV_INGANG(TSubnummersStarter, SubnummersStarter);

// Takes its text as UTF-8, unlike the CP1252 strings that go through Q. The calls Knop(mbOK)
// further down pass one argument and do not reach this function.
QPushButton* Knop(QWidget* ouder, const char* naam, const char* tekst)
{
    auto* knop = new QPushButton(QString::fromUtf8(tekst), ouder);
    knop->setObjectName(QLatin1String(naam));
    return knop;
}

TNewLabel* Label(QWidget* ouder, const char* naam, const std::string& tekst)
{
    auto* label = new TNewLabel(tekst, ouder);
    label->setObjectName(QLatin1String(naam));
    return label;
}

// The input limits go by position: lengtes[0] belongs to column 0, and a column without an entry
// keeps what MaakKolomGrid gave it. The list must not be longer than kolommen, because each entry
// addresses a column. The limit stands apart from the column description: kgbedrijfsnaam has 40 in
// its description and accepts 50 characters.
TKolomGrid* Grid(QWidget* ouder, const char* naam, std::vector<TKolomOpzet> kolommen, int rijen = 1,
                 std::vector<int> lengtes = {})
{
    TKolomGrid* grid = MaakKolomGrid(ouder, naam, kolommen, rijen, rijen, false);
    for (std::size_t k = 0; k < lengtes.size(); ++k)
        grid->Kolom(static_cast<int>(k)).SetMaxIntikLengte(static_cast<std::int16_t>(lengtes[k]));
    return grid;
}

// Program text is CP1252 and Qt wants Unicode, so list texts pass through here on their way to a
// widget. Code that reads them back from a combo box applies Utf8ToCp1252.
QString Q(const std::string& tekst)
{
    return QString::fromStdString(Cp1252ToUtf8(tekst));
}

} // namespace

// Holds the calls KiesPersoon and WijzigPersoon, which open the person dialogs. Both are tested
// before use, so with an empty slot the contact buttons only redraw the panel.
HLV_INGANG(TBedrijfPersoonKoppelingen, BedrijfPersoonKoppelingen);

// Returns the starter that was in place, so that a caller who replaces it temporarily can put the
// old one back by calling this again.
TSubnummersStarter ZetSubnummersStarter(TSubnummersStarter starter)
{
    TSubnummersStarter vorige = std::move(SubnummersStarter());
    SubnummersStarter() = std::move(starter);
    return vorige;
}

// Builds the widgets and connects them, but fills in no client data; that waits for Initialiseer
// and InitVarList. Every widget gets a parent, here or through its layout, so Qt deletes them
// together with the dialog.
TdlgNAWBedrijven::TdlgNAWBedrijven(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgNAWBedrijven"));
    setWindowTitle(QStringLiteral("Bedrijfsgegevens"));
    auto* hoofd = new QVBoxLayout(this);
    auto* velden = new QWidget(this);
    velden->setObjectName(QStringLiteral("Velden"));
    auto* kolommen = new QHBoxLayout(velden);
    kolommen->setContentsMargins(0, 0, 0, 0);
    sbVelden = new QScrollArea(this);
    sbVelden->setObjectName(QStringLiteral("sbVelden"));
    sbVelden->setFrameShape(QFrame::NoFrame);
    sbVelden->setWidgetResizable(true);
    // The fields take the keys, the scrolling room itself none.
    sbVelden->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes over velden as its child here. PasVeldenAanScherm gets it back through
    // sbVelden->widget().
    sbVelden->setWidget(velden);
    hoofd->addWidget(sbVelden, 1);

    // Left: the client and the company.
    auto* links = new QGridLayout;
    kolommen->addLayout(links, 3);
    int rij = 0;
    // Puts label, field and optional extra widget in columns 0, 1 and 2 of the next row. It
    // captures rij by reference, so rows added by hand in between must advance rij too; the status
    // label takes row 0 and the client number therefore lands in row 1.
    const auto regel = [&](const std::string& tekst, QWidget* veld, QWidget* extra = nullptr) {
        links->addWidget(new TNewLabel(tekst, this), rij, 0);
        links->addWidget(veld, rij, 1);
        if (extra)
            links->addWidget(extra, rij, 2);
        ++rij;
    };
    LHuidigofVoormalig = Label(this, "LHuidigofVoormalig", "Huidige klant ");
    links->addWidget(LHuidigofVoormalig, rij++, 1);
    kgKlantnummer = Grid(this, "kgKlantnummer", {{valTekst, "", 0, false, 20}}, 1, {20});
    regel("Klantnummer", kgKlantnummer);
    cmbKantoren = new QComboBox(this);
    cmbKantoren->setObjectName(QStringLiteral("cmbKantoren"));
    regel("Kantoor", cmbKantoren);
    kgKlantSinds = Grid(this, "kgKlantSinds", {{valDatumEE, "", 0, false, 0}});
    regel("Dienstverlening gestart", kgKlantSinds);
    kgVolmacht = Grid(this, "kgVolmacht", {{valDatumEE, "", 0, false, 0}});
    regel("Volmacht ontvangen", kgVolmacht);
    kgKlanttot = Grid(this, "kgKlanttot", {{valDatumEE, "", 0, false, 0}});
    regel("Dienstverlening be\xEBindigd op", kgKlanttot);
    kgbedrijfsnaam = Grid(this, "kgbedrijfsnaam", {{valTekstMetAcc, "", 0, false, 40}}, 1, {50});
    lblNaamWrsch = Label(this, "lblNaamWrsch", "Vul naam in!");
    lblNaamWrsch->SetLabelOpmaak(loAttentie);
    regel("Bedrijfsnaam ", kgbedrijfsnaam, lblNaamWrsch);
    auto* soorten = new QWidget(this);
    auto* soortLaag = new QHBoxLayout(soorten);
    soortLaag->setContentsMargins(0, 0, 0, 0);
    cbxBelSoortVpB = new THlvCheckBox(QStringLiteral("VpB"), soorten);
    cbxBelSoortVpB->setObjectName(QStringLiteral("cbxBelSoortVpB"));
    cbxBelSoortBTW = new THlvCheckBox(QStringLiteral("BTW"), soorten);
    cbxBelSoortBTW->setObjectName(QStringLiteral("cbxBelSoortBTW"));
    cbxBelSoortLB = new THlvCheckBox(QStringLiteral("LB"), soorten);
    cbxBelSoortLB->setObjectName(QStringLiteral("cbxBelSoortLB"));
    soortLaag->addWidget(cbxBelSoortVpB);
    soortLaag->addWidget(cbxBelSoortBTW);
    soortLaag->addWidget(cbxBelSoortLB);
    soortLaag->addStretch(1);
    regel("Belastingplichtig voor", soorten);
    auto* fiscaal = new QWidget(this);
    auto* fiscaalLaag = new QHBoxLayout(fiscaal);
    fiscaalLaag->setContentsMargins(0, 0, 0, 0);
    kgFiscaalNr = Grid(fiscaal, "kgFiscaalNr", {{valTekst, "", 0, false, 9}}, 1, {9});
    // Digits only: a space or dot typed between the groups of a fiscal number is refused at the key and dropped
    // from a paste, so that the nine places hold the nine digits.
    kgFiscaalNr->Kolom(0).SetSpecStr(kCijferTekens);
    fiscaalLaag->addWidget(kgFiscaalNr);
    lblSubNrB01 = Label(fiscaal, "lblSubNrB01", "");
    fiscaalLaag->addWidget(lblSubNrB01);
    ebWijzigSofi = Knop(fiscaal, "ebWijzigSofi", "wijzig");
    fiscaalLaag->addWidget(ebWijzigSofi);
    fiscaalLaag->addStretch(1);
    nlfiOnjuist = Label(this, "nlfiOnjuist", "Onjuist fiscaal nummer");
    nlfiOnjuist->SetLabelOpmaak(loAttentie);
    regel("Fiscaal- of OB/LB-nummer", fiscaal, nlfiOnjuist);
    // The warnings beside the fields keep their room when they go, so that the address block to the right
    // stays where it is while the user types.
    for (QWidget* w : std::initializer_list<QWidget*>{nlfiOnjuist, lblNaamWrsch}) {
        QSizePolicy beleid = w->sizePolicy();
        beleid.setRetainSizeWhenHidden(true);
        w->setSizePolicy(beleid);
    }
    kgKvKnr = Grid(this, "kgKvKnr", {{valTekst, "", 0, false, 10}}, 1, {10});
    // Digits only, as the fiscal number: a letter is refused at the key and dropped from a paste.
    kgKvKnr->Kolom(0).SetSpecStr(kCijferTekens);
    regel("Nr. Kamer van Koophandel", kgKvKnr);
    // One grid with two rows: row 0 is the telephone number and row 1 the fax, which is why the
    // label has two lines. InitVarList binds them by the same row numbers, and the e-mail and
    // website grid works alike.
    kgTel1 = Grid(this, "kgTel1", {{valTekst, "", 0, false, 15}}, 2, {15});
    TelefoonKolom(kgTel1->Kolom(0));
    regel("Telefoonnummer bedrijf\nFaxnummer", kgTel1);
    kgEmail = Grid(this, "kgEmail", {{valTekst, "", 0, false, 35}}, 2, {35});
    regel("E-mailadres\nWebsite", kgEmail);
    kgTeamDossier = Grid(this, "kgTeamDossier", {{valTekst, "", 0, false, 12}}, 1, {12});
    regel("Team/dossiernummer", kgTeamDossier);
    cmbEenheid = new QComboBox(this);
    cmbEenheid->setObjectName(QStringLiteral("cmbEenheid"));
    cmbEenheid->setMinimumContentsLength(28);
    btnLijstInspecties = Knop(this, "btnLijstInspecties", "Lijst");
    btnLijstInspecties->setToolTip(QStringLiteral("Toon de volledige lijst belastingkantoren"));
    regel("Belastingkantoor", cmbEenheid, btnLijstInspecties);
    cbxSortNum = new THlvCheckBox(QStringLiteral("Sorteer op nummer belastingkantoor"), this);
    cbxSortNum->setObjectName(QStringLiteral("cbxSortNum"));
    links->addWidget(cbxSortNum, rij++, 1, 1, 2);
    // By now rij is one past the last row in use, so this empty row takes the spare height and the
    // fields stay together at the top.
    links->setRowStretch(rij, 1);

    // Right: the addresses and the sub-numbers.
    auto* rechts = new QVBoxLayout;
    kolommen->addLayout(rechts, 4);
    // Builds one address block and hands its widgets back through the reference parameters, so
    // that visiting and postal address get the same layout and limits. The four names must come in
    // the order street, postcode, country, location. Only the postal group's return value is kept,
    // because UpdateTekst enables and disables that block.
    const auto adresGroep = [&](const char* titel, TKolomGrid*& adres, TKolomGrid*& pc, TKolomGrid*& land,
                                TKolomGrid*& locatie, const char* namen[4], QPushButton*& ontkoppel,
                                const char* knopNaam, const char* knopTekst, TNewLabel*& help,
                                const char* helpNaam) {
        auto* groep = new QGroupBox(QString::fromUtf8(titel), this);
        auto* laag = new QGridLayout(groep);
        // Three columns: street, house number and addition, accepting 35, 5 and 10 characters.
        // InitVarList and the cursor table in BewaarBedrijf address them as columns 0, 1 and 2.
        adres = Grid(groep, namen[0], {{valTekst, "", 0, false, 24}, {valTekst, "", 0, false, 5},
                                       {valTekst, "", 0, false, 6}}, 1, {35, 5, 10});
        pc = Grid(groep, namen[1], {{valTekst, "", 0, false, 7}, {valTekst, "", 0, false, 24}}, 1, {7, 29});
        land = Grid(groep, namen[2], {{valTekst, "", 0, false, 3}}, 1, {3});
        locatie = Grid(groep, namen[3], {{valTekst, "", 0, false, 30}}, 1, {50});
        laag->addWidget(new TNewLabel("Straat / huisnummer / toev.", groep), 0, 0);
        laag->addWidget(adres, 0, 1, 1, 2);
        laag->addWidget(new TNewLabel("Postcode / woonplaats", groep), 1, 0);
        laag->addWidget(pc, 1, 1, 1, 2);
        laag->addWidget(new TNewLabel("Land", groep), 2, 0);
        laag->addWidget(land, 2, 1);
        laag->addWidget(new TNewLabel("NLD of druk Ctrl+L", groep), 2, 2);
        laag->addWidget(new TNewLabel("Locatie", groep), 3, 0);
        laag->addWidget(locatie, 3, 1, 1, 2);
        ontkoppel = Knop(groep, knopNaam, knopTekst);
        help = Label(groep, helpNaam, "Zie F1-Help");
        laag->addWidget(ontkoppel, 4, 1);
        laag->addWidget(help, 4, 2);
        rechts->addWidget(groep);
        return groep;
    };
    const char* bezoekNamen[4] = {"kgAdres", "kgPCWoonpl", "kgLand", "kgLandLocBezoek"};
    adresGroep("Bezoekadres", kgAdres, kgPCWoonpl, kgLand, kgLandLocBezoek, bezoekNamen, btnNieuwBezoekAdres,
               "btnNieuwBezoekAdres", "Bezoekadres loskoppelen", lblBezoekHelp, "lblBezoekHelp");
    auto* postKeuze = new QHBoxLayout;
    postKeuze->addWidget(new TNewLabel("Apart postadres", this));
    ergHeeftPostAdres = new THlvRadioGroup(this);
    ergHeeftPostAdres->setObjectName(QStringLiteral("ergHeeftPostAdres"));
    ergHeeftPostAdres->SetOldHorzSizingMethod(false);
    ergHeeftPostAdres->SetArrangement(baHorizontal);
    ergHeeftPostAdres->SetItems({"Nee", "Ja"});
    ergHeeftPostAdres->ArrangeButtons(true);
    // Must follow ArrangeButtons: the size the group has after arranging becomes its minimum, so
    // the layout cannot squeeze the two choices.
    ergHeeftPostAdres->setMinimumSize(ergHeeftPostAdres->size());
    postKeuze->addWidget(ergHeeftPostAdres);
    postKeuze->addStretch(1);
    rechts->addLayout(postKeuze);
    const char* postNamen[4] = {"kgAdres2", "kgPCWoonpl2", "kgLandPost", "kgLAndLocPost"};
    gbPostadres = adresGroep("Postadres", kgAdres2, kgPCWoonpl2, kgLandPost, kgLAndLocPost, postNamen,
                             btnNieuwPostAdres, "btnNieuwPostAdres", "Postadres loskoppelen", lblPostHelp,
                             "lblPostHelp");
    gbSubnummers = new QGroupBox(QStringLiteral("Aanwezige extra subnummers"), this);
    gbSubnummers->setObjectName(QStringLiteral("gbSubnummers"));
    auto* subLaag = new QVBoxLayout(gbSubnummers);
    mmSubnummers = new QListWidget(gbSubnummers);
    mmSubnummers->setObjectName(QStringLiteral("mmSubnummers"));
    mmSubnummers->setMaximumHeight(70);
    subLaag->addWidget(mmSubnummers);
    rechts->addWidget(gbSubnummers);
    auto* subKnoppen = new QHBoxLayout;
    bbShowSub = Knop(this, "bbShowSub", "Subnummers... ");
    bbNieuwSub = Knop(this, "bbNieuwSub", "Nieuw...");
    subKnoppen->addWidget(new TNewLabel("Subnummers", this));
    subKnoppen->addWidget(bbShowSub);
    subKnoppen->addWidget(bbNieuwSub);
    subKnoppen->addStretch(1);
    rechts->addLayout(subKnoppen);
    rechts->addStretch(1);

    // The buttons.
    LGeenRechten = Label(this, "LGeenRechten", " Geen rechten om NAW-gegevens te wijzigen ");
    LGeenRechten->SetLabelOpmaak(loAttentie);
    hoofd->addWidget(LGeenRechten);
    auto* knoppen = new QHBoxLayout;
    btnLaatContactZien = Knop(this, "btnLaatContactZien", "ContactPersoon");
    bbSyncCorvane = Knop(this, "bbSyncCorvane", "NAW naar Corvane");
    bbSyncCorvane->setToolTip(QStringLiteral("NAW van deze klant opslaan in Corvane (synchroniseren)"));
    bbOk = Knop(this, "bbOk", "&OK");
    // The dialog's default button: Enter that no field takes presses it.
    bbOk->setDefault(true);
    bbCancel = Knop(this, "bbCancel", "Annuleren");
    bbHelp = Knop(this, "bbHelp", "&Help");
    knoppen->addWidget(btnLaatContactZien);
    knoppen->addWidget(bbSyncCorvane);
    knoppen->addStretch(1);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    hoofd->addLayout(knoppen);

    // The contact-person panel below the buttons, shown by the contact button.
    pnlContact = new QGroupBox(QStringLiteral("Contactpersoon"), this);
    pnlContact->setObjectName(QStringLiteral("pnlContact"));
    auto* contact = new QGridLayout(pnlContact);
    LNaam = Label(pnlContact, "LNaam", "");
    LAfdeling = Label(pnlContact, "LAfdeling", "");
    Lfunctie = Label(pnlContact, "Lfunctie", "");
    LtelefoonWerk = Label(pnlContact, "LtelefoonWerk", "");
    sbNieuwContact = Knop(pnlContact, "sbNieuwContact", "Nieuw contactpersoon");
    sbWijzigNAWcontact = Knop(pnlContact, "sbWijzigNAWcontact", " Wijzig gegevens");
    contact->addWidget(LNaam, 0, 0);
    contact->addWidget(LAfdeling, 0, 1);
    contact->addWidget(Lfunctie, 1, 0);
    contact->addWidget(LtelefoonWerk, 1, 1);
    contact->addWidget(sbNieuwContact, 0, 2);
    contact->addWidget(sbWijzigNAWcontact, 1, 2);
    hoofd->addWidget(pnlContact);
    pnlContact->hide();

    // The exit handlers leave their bool argument as they find it; they only judge the text or
    // adjust labels and messages.
    kgFiscaalNr->OnExitField = [this](TKolomGrid&, const std::string& tekst, bool&) { FiscaalNrVerlaten(tekst); };
    kgbedrijfsnaam->OnExitField = [this](TKolomGrid&, const std::string& tekst, bool&) {
        if (!tekst.empty())
            lblNaamWrsch->hide();
    };
    kgKlanttot->OnExitField = [this](TKolomGrid&, const std::string& tekst, bool&) { KlanttotVerlaten(tekst); };
    // Wraps a handler so that an exception ends in VangUitzondering instead of travelling through
    // Qt's event loop, which does not support that. The action is captured by value because the
    // connection outlives this constructor.
    const auto vang = [this](auto actie) { return [this, actie] { VangUitzondering(actie); }; };
    connect(bbOk, &QPushButton::clicked, this, vang([this] { bbOkClick(); }));
    connect(bbCancel, &QPushButton::clicked, this, vang([this] { bbCancelClick(); }));
    // The help context has to be set before ToonHelp is called.
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        SetHelpContext();
        ToonHelp();
    });
    // Three widgets share one handler, which looks at the sender: the new button passes no
    // remembered sub-number, the other two pass the row chosen in the list.
    connect(bbNieuwSub, &QPushButton::clicked, this, vang([this] { bbNieuwSubClick(bbNieuwSub); }));
    connect(bbShowSub, &QPushButton::clicked, this, vang([this] { bbNieuwSubClick(bbShowSub); }));
    connect(mmSubnummers, &QListWidget::itemClicked, this, vang([this] { bbNieuwSubClick(mmSubnummers); }));
    connect(sbNieuwContact, &QPushButton::clicked, this, vang([this] { sbNieuwContactClick(); }));
    connect(sbWijzigNAWcontact, &QPushButton::clicked, this, vang([this] { sbWijzigNAWcontactClick(); }));
    connect(btnLaatContactZien, &QPushButton::clicked, this, [this] { btnLaatContactZienClick(); });
    connect(ebWijzigSofi, &QPushButton::clicked, this, [this] { ebWijzigSofiClick(); });
    connect(btnNieuwBezoekAdres, &QPushButton::clicked, this, [this] { btnNieuwAdresClick(true); });
    connect(btnNieuwPostAdres, &QPushButton::clicked, this, [this] { btnNieuwAdresClick(false); });
    connect(cbxSortNum, &QCheckBox::clicked, this, [this] { cbxSortNumClick(); });
    connect(btnLijstInspecties, &QPushButton::clicked, this, [this] { btnLijstInspectiesClick(); });
    connect(bbSyncCorvane, &QPushButton::clicked, this, vang([this] { bbSyncCorvaneClick(); }));
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Filling
    // or re-sorting the lists in code therefore does not count as a change.
    connect(cmbEenheid, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbEenheidGekozen(); });
    connect(cmbKantoren, QOverload<int>::of(&QComboBox::activated), this, [] { Gewijzigd = true; });
    resize(width(), kHoogteZonderContact);
}

TdlgNAWBedrijven::~TdlgNAWBedrijven() = default;

// Loads the records and fills what is not bound to a field: buttons, lists and the contact panel.
// When loading fails it returns at once and the lists stay empty. The parameter is kept as a
// pointer and used again on saving, so the caller's structure must outlive the dialog.
void TdlgNAWBedrijven::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    parameter_ = static_cast<TNAWBedrijfParameter*>(parameter);
    btnNieuwBezoekAdres->hide();
    lblBezoekHelp->hide();
    btnNieuwPostAdres->hide();
    lblPostHelp->hide();
    lblNaamWrsch->hide();
    ebWijzigSofi->hide();
    const TNAWBedrijfParameter p = parameter_ ? *parameter_ : TNAWBedrijfParameter{};
    // The caller's data-changed flag is kept aside and comes back at close.
    bewaardGewijzigd_ = Gewijzigd;
    // Starting from false makes the flag tell only about changes made in this dialog, which is
    // what the question on cancelling relies on.
    Gewijzigd = false;
    if (!LaadBedrijfGegevens(g_, p))
        return;
    try {
        // An existing client with a valid, filled-in number gets that field locked; the change
        // button is the way to unlock it. A new client, or one with an empty or invalid number,
        // does not get this lock.
        if (p.KlantID != 0 && FiscaalNummerGeldig(g_.Bedrijf) && !g_.Bedrijf.FiNummer.empty()) {
            fiNummerBewerkbaar_ = false;
            ebWijzigSofi->show();
        }
        ToonOntkoppelKnoppen();
        // Brings any stored value other than 1 back to 0, so 2 or -1 counts as no separate postal
        // address. The radio group offers two choices, and UpdateTekst tests for exactly 1.
        g_.Bedrijf.PostAdresAanwezig = g_.Bedrijf.PostAdresAanwezig == 1 ? 1 : 0;
        LaadKantorenLijst(false);
        const TIDstringlist& kantoren = GetKantorenLijst();
        cmbKantoren->clear();
        // Items are added in the order of the office list, so a combo row equals a list index.
        // GekozenKantoorID depends on that.
        for (int i = 0; i < kantoren.Count(); ++i) {
            cmbKantoren->addItem(Q(kantoren.Strings(i)));
            if (kantoren.GetID(i) == g_.Klant.KantoorID)
                cmbKantoren->setCurrentIndex(i);
        }
        // Qt selects the first item added to an empty combo box by itself. Without this reset a
        // client whose office is not in the list would show the first office, and saving would
        // assign it.
        if (kantoren.IndexOfID(g_.Klant.KantoorID) < 0)
            cmbKantoren->setCurrentIndex(-1);
        ToonContactPersoon();
        VulSubnummerLijst();
        const bool geenRechten = AlleenNAWRaadplegen();
        // The enabled state of this button doubles as the record of the user's rights:
        // ToonFiscaalNrOordeel reads it to decide whether sub-numbers may be added.
        bbOk->setEnabled(!geenRechten);
        LGeenRechten->setVisible(geenRechten);
        // The stored sort order must be read before VulInspecties, which builds the list by it.
        // Without an ini file the member keeps its value.
        if (TIniFile* ini = LijstGebruikersIni())
            inspectieOpCode_ = ini->ReadInteger(GetProgrammaNaam(), "InspectieSort", 0) == 1;
        cbxSortNum->setChecked(inspectieOpCode_);
        VulInspecties();
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij initialiseren:\r\n") + e.what(), mtError, Knop(mbOK), 0, false);
        // showEvent looks at this flag and closes the dialog with mrCancel.
        g_.InitFout = true;
    }
}

// The bindings hold addresses of members of g_. Records may be overwritten by assignment, as
// btnNieuwAdresClick does, because the members stay where they are, but g_ itself must not be
// moved or replaced by another object while the dialog lives.
void TdlgNAWBedrijven::InitVarList()
{
    THlvDlgForm::InitVarList();
    HlvKlantenRec& k = g_.Klant;
    HlvBedrijvenRec& b = g_.Bedrijf;
    KoppelKolomGrid(0, 0, kgKlantnummer, &k.Klantnummer);
    KoppelKolomGrid(0, 0, kgKlantSinds, &k.DatumKlantSinds);
    KoppelKolomGrid(0, 0, kgVolmacht, &k.VolMachtOntvangen);
    KoppelKolomGrid(0, 0, kgKlanttot, &k.DatumKlantTot);
    KoppelKolomGrid(0, 0, kgbedrijfsnaam, &b.Bedrijfsnaam);
    KoppelCheckBoxInteger(cbxBelSoortVpB, &b.BetaaltVPB);
    KoppelCheckBoxInteger(cbxBelSoortBTW, &b.BetaaltBTW);
    KoppelCheckBoxInteger(cbxBelSoortLB, &b.BetaaltLB);
    KoppelKolomGrid(0, 0, kgFiscaalNr, &b.FiNummer);
    KoppelKolomGrid(0, 0, kgKvKnr, &b.KvKNummer);
    KoppelKolomGrid(0, 0, kgTel1, &b.Telefoon);
    // The first number is the column and the second the row: 0, 1 is the second line of kgTel1,
    // while 1, 0 in the address block is the house number beside the street.
    KoppelKolomGrid(0, 1, kgTel1, &b.Fax);
    KoppelKolomGrid(0, 0, kgEmail, &b.Email);
    KoppelKolomGrid(0, 1, kgEmail, &b.Website);
    // Bound in reading order: the team and file number stands under the e-mail address, before the addresses.
    KoppelKolomGrid(0, 0, kgTeamDossier, &k.TeamDossierNr);
    // The same seven bindings serve both addresses; the radio group is bound between the two calls
    // to keep the reading order.
    const auto adres = [](HlvAdressenRec& a, TKolomGrid* straat, TKolomGrid* pc, TKolomGrid* land,
                          TKolomGrid* locatie) {
        KoppelKolomGrid(0, 0, straat, &a.StraatPostbus);
        KoppelKolomGrid(1, 0, straat, &a.Huisnr);
        KoppelKolomGrid(2, 0, straat, &a.Huisnr2);
        KoppelKolomGrid(0, 0, pc, &a.Postcode);
        KoppelKolomGrid(1, 0, pc, &a.Plaats);
        KoppelKolomGrid(0, 0, land, &a.Land);
        KoppelKolomGrid(0, 0, locatie, &a.Locatie);
    };
    adres(g_.BezoekAdres, kgAdres, kgPCWoonpl, kgLand, kgLandLocBezoek);
    KoppelRadioGroupInteger(ergHeeftPostAdres, &b.PostAdresAanwezig);
    adres(g_.PostAdres, kgAdres2, kgPCWoonpl2, kgLandPost, kgLAndLocPost);
}

// Derives everything on screen that follows from other values. It also writes to the record, since
// the padded fiscal number goes back into g_.
void TdlgNAWBedrijven::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    HlvBedrijvenRec& b = g_.Bedrijf;
    // Restores leading zeros up to nine digits: "1234567" has seven, gets two zeros and becomes
    // "001234567". An empty number stays empty, so a missing number does not turn into nine zeros.
    if (!b.FiNummer.empty() && b.FiNummer.size() < 9)
        b.FiNummer = std::string(9 - b.FiNummer.size(), '0') + b.FiNummer;
    kgFiscaalNr->SetKolomReadonly(0, !fiNummerBewerkbaar_);
    // With both taxes ticked the caption becomes "B01 L01"; with neither it is empty.
    std::string sub;
    if (b.BetaaltBTW == 1)
        sub = "B01";
    if (b.BetaaltLB == 1)
        sub += " L01";
    lblSubNrB01->SetCaption(sub);
    ToonFiscaalNrOordeel(FiscaalNummerGeldig(b));
    gbPostadres->setEnabled(b.PostAdresAanwezig == 1);
    // Any end date makes the client a former one, also a date in the future. The warning in
    // KlanttotVerlaten tells the user the same.
    LHuidigofVoormalig->SetCaption(g_.Klant.DatumKlantTot.empty() ? "Huidige klant " : "Voormalige klant ");
}

// Shows the verdict on a fiscal number. The caller passes it in, because it may concern the number
// just typed rather than the one in g_. The tax kinds do come from g_.
void TdlgNAWBedrijven::ToonFiscaalNrOordeel(bool juist)
{
    const HlvBedrijvenRec& b = g_.Bedrijf;
    bbNieuwSub->setEnabled(juist && bbOk->isEnabled() && (b.BetaaltBTW == 1 || b.BetaaltLB == 1));
    // Reads the button set on the line before, so the order matters. It also needs a filled list:
    // for a valid number with BTW ticked and no sub-numbers yet, the new button is on and this one
    // off.
    bbShowSub->setEnabled(juist && bbNieuwSub->isEnabled() && mmSubnummers->count() > 0);
    nlfiOnjuist->setVisible(!juist);
    lblSubNrB01->setVisible(juist);
}

void TdlgNAWBedrijven::SetHelpContext()
{
    HelpContextString = "Bedrijfsgegevens";
}

// Gives the scroll area the size its fields ask for, cut to the screen the dialog is on. Example:
// fields of 900 by 800 on a 1024 by 768 screen, with 20 beside, 100 below and a bar of 16. The
// width fits in 1004, the height is cut to 668, and the width grows to 916 to hold the vertical
// bar.
void TdlgNAWBedrijven::PasVeldenAanScherm()
{
    QWidget* velden = sbVelden->widget();
    const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect ruimte = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
    // What the dialog takes beside the fields: its margins, the buttons and the contact panel.
    const QMargins rand = layout()->contentsMargins();
    const QMargins kader = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int naast = rand.left() + rand.right() + kader.left() + kader.right();
    // The layout's wish minus that of the scroll area leaves the height of everything else in the
    // dialog; the window frame comes on top.
    const int onder = layout()->sizeHint().height() - sbVelden->sizeHint().height() + kader.top() + kader.bottom();
    const QSize nodig = velden->sizeHint();
    const int balk = sbVelden->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int breedte = nodig.width();
    int hoogte = nodig.height();
    // A cut width brings a horizontal bar, which costs height. This goes before the height test so
    // that the extra height is weighed there too.
    if (breedte > ruimte.width() - naast) {
        breedte = ruimte.width() - naast;
        hoogte += balk;
    }
    // The vertical bar's width is added only as far as the screen allows, and the height never
    // drops below zero.
    if (hoogte > ruimte.height() - onder) {
        hoogte = std::max(ruimte.height() - onder, 0);
        breedte = std::min(breedte + balk, ruimte.width() - naast);
    }
    sbVelden->setMinimumSize(std::max(breedte, 0), hoogte);
    // Applies the new minimum size at once, so that the resize below works with the new limits and
    // not the old ones.
    layout()->activate();
    resize(std::min(width(), ruimte.width() - kader.left() - kader.right()), height());
}

// Fits the size before the base class handles the event. This happens at every show event.
void TdlgNAWBedrijven::showEvent(QShowEvent* gebeurtenis)
{
    PasVeldenAanScherm();
    THlvDlgForm::showEvent(gebeurtenis);
    // Closing is put off with Straks so that the show event can finish first.
    if (g_.InitFout)
        Straks(this, [this] { ZetModalResult(mrCancel); });
}

// The detach buttons make sense only for an address that other clients share, so both they and
// their help labels follow the shared flags.
void TdlgNAWBedrijven::ToonOntkoppelKnoppen()
{
    btnNieuwBezoekAdres->setVisible(g_.BezoekAdresGedeeld);
    lblBezoekHelp->setVisible(g_.BezoekAdresGedeeld);
    btnNieuwPostAdres->setVisible(g_.PostAdresGedeeld);
    lblPostHelp->setVisible(g_.PostAdresGedeeld);
}

// Keeps two lists in step: row i of mmSubnummers shows the company whose ID is subnummers_[i].
// Both are emptied first, so a company without a fiscal number or client ID ends with empty lists
// and a hidden group.
void TdlgNAWBedrijven::VulSubnummerLijst()
{
    mmSubnummers->clear();
    subnummers_.clear();
    gbSubnummers->hide();
    if (g_.Bedrijf.FiNummer.empty() || g_.Bedrijf.KlantID == 0)
        return;
    TIDstringlist lijst;
    VulSubBedrijvenLijst(g_.Bedrijf.KlantID, lijst, 0);
    for (int i = 0; i < lijst.Count(); ++i) {
        mmSubnummers->addItem(Q(lijst.Strings(i)));
        subnummers_.push_back(static_cast<std::int32_t>(lijst.GetID(i)));
    }
    gbSubnummers->setVisible(lijst.Count() > 0);
}

// An ID of 0 and a person who cannot be fetched are treated alike: the labels are emptied, the
// edit button goes, and the other button offers a new contact person.
void TdlgNAWBedrijven::ToonContactPersoon()
{
    HlvPersonenRec persoon;
    if (g_.Bedrijf.ContactPersoonID != 0 && GetPersoon(g_.Bedrijf.ContactPersoonID, persoon)) {
        LNaam->SetCaption(PersoonsNaam(persoon));
        LAfdeling->SetCaption(persoon.Afdeling);
        Lfunctie->SetCaption(persoon.Functie);
        LtelefoonWerk->SetCaption(persoon.TelefoonWerk);
        sbWijzigNAWcontact->show();
        sbNieuwContact->setText(QStringLiteral("Andere contactpersoon"));
    } else {
        LNaam->SetCaption("");
        LAfdeling->SetCaption("");
        Lfunctie->SetCaption("");
        LtelefoonWerk->SetCaption("");
        sbWijzigNAWcontact->hide();
        sbNieuwContact->setText(QStringLiteral("Nieuw contactpersoon"));
    }
}

// Rebuilds the list of tax offices in the chosen order around the code in g_.Klant.
void TdlgNAWBedrijven::VulInspecties()
{
    TStringList lijst;
    const std::int32_t index = VulInspectieLijst(lijst, g_.Klant.Inspectiecode, "", inspectieOpCode_);
    cmbEenheid->clear();
    for (int i = 0; i < lijst.Count(); ++i)
        cmbEenheid->addItem(Q(lijst.Strings(i)));
    // Comes after the items, because adding the first one already makes Qt select row 0.
    cmbEenheid->setCurrentIndex(index);
    cmbEenheid->setToolTip(inspectieOpCode_ ? QStringLiteral("Zoek op (spatiebalk+) cijfer")
                                            : QStringLiteral("Zoek op eerste letter"));
}

// Takes the code from the text of the chosen item: only digits among its first four characters
// count. "0123 X" gives 0, 1, 12, 123 in turn and ends at 123; " 12 X" gives 12, and a text
// without digits there gives 0.
void TdlgNAWBedrijven::cmbEenheidGekozen()
{
    const std::string item = Utf8ToCp1252(cmbEenheid->currentText().toStdString());
    std::int32_t code = 0;
    for (char c : item.substr(0, 4))
        if (c >= '0' && c <= '9')
            code = code * 10 + (c - '0');
    g_.Klant.Inspectiecode = code;
    Gewijzigd = true;
}

// The user's earlier choice survives the new order, because cmbEenheidGekozen has stored its code
// in the client record and VulInspecties looks that up again.
void TdlgNAWBedrijven::cbxSortNumClick()
{
    inspectieOpCode_ = cbxSortNum->isChecked();
    VulInspecties();
}

// Reads the lines back from the combo box, so the window shows the same offices in the same order.
void TdlgNAWBedrijven::btnLijstInspectiesClick()
{
    std::vector<std::string> regels;
    for (int i = 0; i < cmbEenheid->count(); ++i)
        regels.push_back(Utf8ToCp1252(cmbEenheid->itemText(i).toStdString()));
    ToonResultatenLijst(regels, "Belastingkantoren");
}

namespace {

// The question about a fiscal number already present is up (one modal question at a time).
bool gFiNummerVraagOpen = false;

} // namespace

// Checks the number when its field is left. ControleerIngevoerdFiscaalNummer gives 0 when no other
// company has it, and otherwise that company's ID, after which the user may switch to that
// company.
void TdlgNAWBedrijven::FiscaalNrVerlaten(const std::string& tekst)
{
    // The question's box takes the focus from the field, which leaves it once more: one leave, one question.
    if (!fiNummerBewerkbaar_ || gFiNummerVraagOpen)
        return;
    bool gewijzigd = false;
    const std::int32_t ander = ControleerIngevoerdFiscaalNummer(g_, tekst, gewijzigd);
    // Only ever raises the flag; an unchanged number must not wipe out changes made elsewhere in
    // the dialog.
    if (gewijzigd)
        Gewijzigd = true;
    if (ander == 0) {
        // The number as it now stands, judged by the same rule as after any change in the dialog: one that passes
        // the check of another tax kind than those ticked stays "Onjuist fiscaal nummer".
        HlvBedrijvenRec getoond = g_.Bedrijf;
        // The typed number goes into a copy, so judging it leaves the record itself alone.
        getoond.FiNummer = FiscaalNummerNegenCijfers(tekst);
        ToonFiscaalNrOordeel(FiscaalNummerGeldig(getoond));
        return;
    }
    const std::string nummer = FiscaalNummerNegenCijfers(tekst);
    gFiNummerVraagOpen = true;
    const int antwoord =
        MessageDialog("Het fiscale nummer " + nummer + " is al aanwezig in de database." + "\r\n" +
                          GetBedrijfsnaam(ander) + "\r\n" + "Wilt u de gegevens van dit bedrijf openen?",
                      mtConfirmation, mbJaNee, 0);
    gFiNummerVraagOpen = false;
    if (antwoord != mrYes)
        return;
    // The other company replaces this one once it is locked for this dialog (opened after the cell's exit).
    Straks(this, [this, ander] {
        // If the other company cannot be opened, the screen is left as it is. Otherwise the parts
        // that are not bound to fields are refilled one by one, and HerInit follows at the end for
        // the rest.
        if (!OpenAnderBedrijf(g_, ander))
            return;
        ToonOntkoppelKnoppen();
        const int index = GetKantorenLijst().IndexOfID(g_.Klant.KantoorID);
        // An office missing from the list gives a negative index, which leaves the combo box
        // without a choice.
        cmbKantoren->setCurrentIndex(index);
        VulSubnummerLijst();
        ToonContactPersoon();
        HerInit(false);
    });
}

// Warns about an end date in the future. Empty, unreadable or incomplete dates are passed over and
// leave the check open for the next time the field is left.
void TdlgNAWBedrijven::KlanttotVerlaten(const std::string& tekst)
{
    if (einddatumGecontroleerd_)
        return;
    std::string datum = tekst;
    if (!NormaliseerDatum(datum, valDatumEE))
        return;
    // "dd/mm/yyyy" to the stored form "ddmmyyyy".
    std::erase(datum, '/');
    // "31/12/2030" without its slashes is "31122030", exactly eight characters; anything else is
    // not a full date.
    if (datum.size() != 8)
        return;
    // Raised before the message, because a message box takes the focus and may cause the field to
    // be left again. From here on the check does not run again in this dialog.
    einddatumGecontroleerd_ = true;
    // Compared through DatumSorteerTekst, because the stored form starts with the day: as plain
    // text "31012020" would come after "01122030".
    if (DatumSorteerTekst(datum) > DatumSorteerTekst(VandaagTekst()))
        MessageDialog("Let op: bij het invullen van \"dienstverlening be\xEBindigd op\" wordt \r\nde klant altijd "
                      "verplaatst naar de lijst met  \"voormalige \r\nklanten\", ook als de ingevulde datum in de "
                      "toekomst ligt. ",
                      mtWarning, Knop(mbOK), 0);
}

// Gives 0 when no office is chosen or the row falls outside the list.
std::int32_t TdlgNAWBedrijven::GekozenKantoorID() const
{
    const int index = cmbKantoren->currentIndex();
    const TIDstringlist& kantoren = GetKantorenLijst();
    return index >= 0 && index < kantoren.Count() ? static_cast<std::int32_t>(kantoren.GetID(index)) : 0;
}

// Brings the screen into g_ and tries to save it; false means the dialog must stay open. The
// current field has to be left first, as its text may not have reached the record yet, and a field
// that refuses to be left stops the save.
bool TdlgNAWBedrijven::BewaarBedrijf(bool vanOk)
{
    if (!VerlaatControlOk())
        return false;
    UpdateCyclus();
    LaatSchermBij();
    // The qualification is needed: inside the class the plain name finds this method, not the free
    // function.
    if (halvorin::BewaarBedrijf(g_, vanOk, Gewijzigd, GekozenKantoorID(), parameter_))
        return true;
    // The cursor goes to the field the refusal named, so that what the user types next corrects it.
    struct Plaats {
        TBedrijfVeld veld;
        QWidget* control;
        int kolom;
    };
    // Ties each reason for refusal to a widget and column; column 1 of the address grids is the
    // house number. Both tax-kind refusals lead to the VpB box. A reason without a row here leaves
    // the cursor where it is, so a new refusal needs an entry.
    const Plaats plaatsen[] = {
        {TBedrijfVeld::Bedrijfsnaam, kgbedrijfsnaam, 0},   {TBedrijfVeld::Belastingsoort, cbxBelSoortVpB, 0},
        {TBedrijfVeld::FiscaalNummer, kgFiscaalNr, 0},     {TBedrijfVeld::BelastingplichtVpB, cbxBelSoortVpB, 0},
        {TBedrijfVeld::BezoekStraat, kgAdres, 0},          {TBedrijfVeld::BezoekHuisnr, kgAdres, 1},
        {TBedrijfVeld::BezoekPostcode, kgPCWoonpl, 0},     {TBedrijfVeld::PostStraat, kgAdres2, 0},
        {TBedrijfVeld::PostHuisnr, kgAdres2, 1},           {TBedrijfVeld::PostPostcode, kgPCWoonpl2, 0},
    };
    for (const Plaats& p : plaatsen)
        if (p.veld == g_.Geweigerd)
            NaarGeweigerdVeld(p.control, p.kolom, 0);
    return false;
}

// Takes the tax office from the combo box once more before saving, if one is selected. A refused
// save leaves the dialog open with the cursor placed by BewaarBedrijf.
void TdlgNAWBedrijven::bbOkClick()
{
    if (cmbEenheid->currentIndex() >= 0)
        cmbEenheidGekozen();
    if (BewaarBedrijf(true))
        ZetModalResult(mrOk);
}

// The field is left first, so that a change still being typed can count before Gewijzigd is
// tested.
void TdlgNAWBedrijven::bbCancelClick()
{
    if (!VerlaatVeldOk())
        return;
    if (Gewijzigd && MessageDialog("U hebt gegevens gewijzigd. Wilt u dit venster sluiten\r\nzonder de gewijzigde "
                                   "gegevens op te slaan?",
                                   mtConfirmation, mbJaNee, 0) == mrNo)
        return;
    ZetModalResult(mrCancel);
}

// Takes the same route as the cancel button, so Escape also asks about unsaved changes.
void TdlgNAWBedrijven::EscapeToets()
{
    bbCancelClick();
}

// Saves the company without closing the dialog, opens the sub-numbers, and then restores the list
// and its selection.
void TdlgNAWBedrijven::bbNieuwSubClick(QObject* afzender)
{
    if (!BewaarBedrijf(false))
        return;
    std::int32_t onthouden = 0;
    if (mmSubnummers->count() > 0 && afzender != bbNieuwSub) {
        // With no row selected currentRow gives -1, which as an unsigned index would make at()
        // throw; the first row is used instead.
        if (mmSubnummers->currentRow() < 0)
            mmSubnummers->setCurrentRow(0);
        onthouden = subnummers_.at(static_cast<std::size_t>(mmSubnummers->currentRow()));
    }
    // SubnummerDoorgifte carries data both ways: Huidig goes in with the sub-number to start at,
    // or 0 for none, and NieuwAangemaakt is read after the call.
    SubnummerDoorgifte().Huidig = onthouden;
    if (SubnummersStarter())
        SubnummersStarter()(this, g_.Bedrijf, g_.Klant, g_.PostAdres);
    else
        ToonSubnummers(this, g_.Bedrijf, g_.Klant, g_.PostAdres);
    // Rows may have shifted after the call, so the selection is looked up again by ID and not by
    // row number. An ID that has gone leaves nothing selected here.
    VulSubnummerLijst();
    for (std::size_t i = 0; i < subnummers_.size(); ++i)
        if (subnummers_[i] == onthouden)
            mmSubnummers->setCurrentRow(static_cast<int>(i));
    const std::int32_t nieuw = SubnummerDoorgifte().NieuwAangemaakt;
    if (nieuw != 0)
        MessageDialog("Een nieuw subnummer-bedrijf (" + g_.Bedrijf.FiNummer + " B " + TweeCijfers(nieuw) +
                          ") is nu aangemaakt." + "\n\r" + "U moet nu voor dit bedrijf nog een aangiftebestand " +
                          "2022" + " aanmaken!" + "\n\r\n\r" +
                          "Kies daarvoor in Zirvan in het menu \"Bestand\" voor \"Nieuw aangiftebestand (Ctrl+N)\"" +
                          "\n\r" + "en vervolgens voor \"Een bestaande onderneming in de database\"." + "\n\r" +
                          "Selecteer daarna het juiste subnummer-bedrijf!",
                      mtInformation, Knop(mbOK), 0);
    UpdateVerzoek();
}

// The chosen ID is taken over only when KiesPersoon returns true, so a cancelled choice keeps the
// present contact person and does not mark a change.
void TdlgNAWBedrijven::sbNieuwContactClick()
{
    std::int32_t gekozen = 0;
    if (BedrijfPersoonKoppelingen().KiesPersoon && BedrijfPersoonKoppelingen().KiesPersoon(this, gekozen)) {
        g_.Bedrijf.ContactPersoonID = gekozen;
        Gewijzigd = true;
    }
    ToonContactPersoon();
}

// The company keeps the same contact ID, so Gewijzigd is left alone here; the panel is redrawn
// with the person's details fetched anew.
void TdlgNAWBedrijven::sbWijzigNAWcontactClick()
{
    if (BedrijfPersoonKoppelingen().WijzigPersoon)
        BedrijfPersoonKoppelingen().WijzigPersoon(this, g_.Bedrijf.ContactPersoonID);
    ToonContactPersoon();
}

void TdlgNAWBedrijven::btnLaatContactZienClick()
{
    contactZichtbaar_ = !contactZichtbaar_;
    pnlContact->setVisible(contactZichtbaar_);
    resize(width(), contactZichtbaar_ ? kHoogteMetContact : kHoogteZonderContact);
}

// Setting the flag does not yet open the field: UpdateTekst turns it into the column's read-only
// state. The same flag makes FiscaalNrVerlaten start checking the number.
void TdlgNAWBedrijven::ebWijzigSofiClick()
{
    if (MessageDialog("Het wijzigen van fiscale nummers kan soms problemen geven. \r\nWijzig geen fiscale nummers van "
                      "bedrijven waarvan de aangifte is \r\nuitgenomen. Let op bij het converteren van aangiften.",
                      mtWarning, mbOKAnnuleren, 0) != mrOk)
        return;
    fiNummerBewerkbaar_ = true;
    ebWijzigSofi->hide();
    HerInit(false);
}

// Overwrites one of the two address records with an empty one, after confirmation. Both the fields
// and the binding stay in place, because the record is assigned and not replaced, and HerInit then
// shows the empty values. The detach button goes, since there is nothing left to detach.
void TdlgNAWBedrijven::btnNieuwAdresClick(bool bezoek)
{
    if (MessageDialog(kAdresOntkoppelen, mtInformation, mbOKAnnuleren, 0) != mrOk)
        return;
    (bezoek ? g_.BezoekAdres : g_.PostAdres) = HlvAdressenRec{};
    (bezoek ? btnNieuwBezoekAdres : btnNieuwPostAdres)->hide();
    (bezoek ? lblBezoekHelp : lblPostHelp)->hide();
    Gewijzigd = true;
    HerInit(false);
}

// Reads the screen into g_ in the same order as BewaarBedrijf, then leaves it to NAWNaarCorvane
// whether and when to call the save it is given.
void TdlgNAWBedrijven::bbSyncCorvaneClick()
{
    if (!VerlaatControlOk())
        return;
    UpdateCyclus();
    LaatSchermBij();
    NAWNaarCorvane(g_, Gewijzigd, [this] {
        if (cmbEenheid->currentIndex() >= 0)
            cmbEenheidGekozen();
        return halvorin::BewaarBedrijf(g_, true, Gewijzigd, GekozenKantoorID(), parameter_);
    });
    // The records may have been changed along the way, so the fields are shown afresh whatever the
    // outcome.
    HerInit(false);
}

// Runs its closing work once, however often the window is hidden. It does not look at the modal
// result, so the sort order of the tax offices is kept after a cancel as well.
void TdlgNAWBedrijven::FormClose()
{
    if (gesloten_)
        return;
    gesloten_ = true;
    SluitBedrijfGegevens(g_);
    CloseAllQuerys();
    if (TIniFile* ini = LijstGebruikersIni())
        ini->WriteInteger(GetProgrammaNaam(), "InspectieSort", inspectieOpCode_ ? 1 : 0);
    Gewijzigd = bewaardGewijzigd_ || (bewaardGewijzigd_ && g_.WijzigingenOpgeslagen);
}

// Adds nothing to the base class; the closing work is started from hideEvent.
void TdlgNAWBedrijven::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDlgForm::closeEvent(gebeurtenis);
}

void TdlgNAWBedrijven::hideEvent(QHideEvent* gebeurtenis)
{
    // A spontaneous hide comes from the window system, for instance on minimising, and the dialog
    // must then stay open with its records.
    if (!gebeurtenis->spontaneous())
        VangUitzondering([this] { FormClose(); });
    THlvDlgForm::hideEvent(gebeurtenis);
}

// Runs the dialog and gives back its modal result, such as mrOk or mrCancel. The parameter travels
// as an untyped pointer and Initialiseer casts it back, so it must really be a
// TNAWBedrijfParameter.
int ToonBedrijfsgegevens(QWidget* eigenaar, TNAWBedrijfParameter& parameter)
{
    TdlgNAWBedrijven dialoog(eigenaar);
    dialoog.VoltooiAanmaken();
    dialoog.MarkeerGestart(nullptr, &parameter, true);
    return dialoog.ShowModal();
}

} // namespace halvorin

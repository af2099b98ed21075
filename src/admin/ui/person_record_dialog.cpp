#include "admin/ui/person_record_dialog.h"

#include "admin/address_records.h"
#include "admin/client_sync.h"
#include "admin/return_choice.h"
#include "admin/ui/context_help.h"
#include "admin/ui/db_list.h"
#include "database/addresses_notes.h"
#include "database/client_lists.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "filing/filing_handoff.h"
#include "forms/basis_form.h"
#include "forms/character_set_field.h"
#include "forms/date_field.h"
#include "forms/meaning_colours.h"
#include "forms/wait_cursor.h"
#include "foundation/accents.h"
#include "foundation/date_display.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/later_calls.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace halvorin {

namespace {

constexpr int kHelpContext = 2070;
constexpr std::int32_t kJaar = 2021;

QLineEdit* Veld(QWidget* ouder, const char* naam, int lengte, bool cijfers = false)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setMaxLength(lengte);
    if (cijfers)
        BeperkTotTekens(e, kCijferTekens);
    return e;
}

// A date field: it shows and takes the date as a grid's date cell does ("dd/mm/yyyy", a digit typed over the one at
// the caret); the record keeps it as "ddmmyyyy".
class TDatumVeld : public QLineEdit {
public:
    TDatumVeld(QWidget* ouder, const char* naam) : QLineEdit(ouder)
    {
        setObjectName(naam);
        MaakDatumVeld(this);
    }

    // The date as stored.
    std::string Opslag() const { return DatumVeldWaarde(this); }

    // Shows the stored date in its display form, unless the user is typing in the field.
    void ToonWeergave()
    {
        if (!hasFocus())
            ToonDatumVeld(this);
    }
};

QLabel* Melding(QWidget* ouder, const char* tekst, TTekstBetekenis betekenis)
{
    auto* l = new QLabel(QString::fromUtf8(tekst), ouder);
    ZetTekstBetekenis(l, betekenis);
    l->setVisible(false);
    return l;
}

std::string Tekst(const QLineEdit* e)
{
    if (const auto* datum = dynamic_cast<const TDatumVeld*>(e))
        return datum->Opslag();
    return VanQString(e->text().trimmed());
}

// The address check of the name-and-address routines; the normalised postcode goes back into the record.
bool AdresFouten(HlvAdressenRec& a, std::string& melding, TAdresVeld* veld = nullptr)
{
    HlvAdresRec r = NaarNAWAdres(a);
    const bool ok = ControleerNAWAdres(r, melding, veld);
    a.Postcode = r.Postcode;
    return !ok;
}

TIniFile* GebruikersInstellingen()
{
    return LijstGebruikersIni();
}

// Whether the current user holds the client's lock: after Ignore on another user's lock the client is open
// without it, and that lock is never released here.
bool HoudtSlot(std::int64_t klantID)
{
    THlvDataModule* module = GetHlvDataModule();
    if (!module)
        return false;
    THlvAdoQuery q(" SELECT LockGebruikerID\r\n FROM HlvKlanten" + SqlWhere(SqlSleutel("ID", klantID)), 4);
    return !q.Eof() && q.AsInteger("LockGebruikerID") == module->HuidigeGebruiker.ID;
}

} // namespace

bool ToonPersoonGegevens(QWidget* eigenaar, TNAWgegevensRec& rec)
{
    TdlgNAWgegevens dlg(eigenaar);
    if (!dlg.Initialiseer(&rec))
        return false;
    return dlg.exec() == QDialog::Accepted;
}

TdlgNAWgegevens::TdlgNAWgegevens(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgNAWgegevens");
    setWindowTitle("Persoonlijke gegevens");

    kgKlantnummer = Veld(this, "kgKlantnummer", 20);
    cmbKantoren = new QComboBox(this);
    cmbKantoren->setObjectName("cmbKantoren");
    rbParticulier = new QRadioButton("Particulier", this);
    rbDga = new QRadioButton("Dga of partner ondernemer", this);
    rbOndernemer = new QRadioButton("Ondernemer (met winst)", this);
    auto* typeGroep = new QButtonGroup(this);
    for (QRadioButton* r : {rbParticulier, rbDga, rbOndernemer})
        typeGroep->addButton(r);
    kgKlantSinds = new TDatumVeld(this, "kgKlantSinds");
    kgKlanttot = new TDatumVeld(this, "kgKlanttot");
    kgVolmacht = new TDatumVeld(this, "kgVolmacht");
    chkbxVerborgenKlant = new QCheckBox("Verborgen persoon", this);
    chkbxVerborgenKlant->setToolTip("Klant verbergen in toevoegschermen Uitstel, VA en Toeslagen");
    kgVoorletters = Veld(this, "kgVoorletters", 15);
    kgTussenvoegsels = Veld(this, "kgTussenvoegsels", 15);
    kgVoorNaam = Veld(this, "kgVoorNaam", 15);
    kgAchternaam = Veld(this, "kgAchternaam", 35);
    kgTitel = Veld(this, "kgTitel", 15);
    kgAchtervoegsels = Veld(this, "kgAchtervoegsels", 15);
    kgSoFi = Veld(this, "kgSoFi", 9, true);
    kgGebDatum = new TDatumVeld(this, "kgGebDatum");
    kgDatumOverlijden = new TDatumVeld(this, "kgDAtumOverlijden");
    rbMan = new QRadioButton("Man", this);
    rbVrouw = new QRadioButton("Vrouw", this);
    auto* geslachtGroep = new QButtonGroup(this);
    geslachtGroep->addButton(rbMan);
    geslachtGroep->addButton(rbVrouw);
    kgStraat = Veld(this, "kgStraat", 35);
    kgHuisNr = Veld(this, "kgHuisNr", 5, true);
    kgHuisNrExt = Veld(this, "kgHuisNrExt", 10);
    kgPostCode = Veld(this, "kgPostCode", 10);
    kgPlaats = Veld(this, "kgPlaats", 29);
    kgLand = Veld(this, "kgLand", 50);
    kgLocatie = Veld(this, "kgLocatie", 50);
    kgTelThuis = Veld(this, "kgTelThuis", 15);
    kgTelWerk = Veld(this, "kgTelWerk", 15);
    kgTelMobiel = Veld(this, "kgTelMobiel", 15);
    kgFax = Veld(this, "kgFax", 15);
    for (QLineEdit* nummer : {kgTelThuis, kgTelWerk, kgTelMobiel, kgFax})
        TelefoonVeld(nummer);
    kgEmail = Veld(this, "kgEmail", 50);
    kgFunctie = Veld(this, "kgFunctie", 50);
    kgAfdeling = Veld(this, "kgAfdeling", 50);
    kgTeamDossier = Veld(this, "kgTeamDossier", 12);
    cmbEenheid = new QComboBox(this);
    cmbEenheid->setObjectName("cmbEenheid");
    cbxSortNum = new QCheckBox("Sorteer op nummer", this);

    nlSofiOnjuist = Melding(this, "Onjuist Sofi-nummer", TTekstBetekenis::Waarschuwing);
    LSofiBestaat = Melding(this, "BSN/Sofinummer is reeds aanwezig", TTekstBetekenis::Waarschuwing);
    nlLeeftijd = new QLabel(this);
    LDVOK = Melding(this, "Datum OK?", TTekstBetekenis::Waarschuwing);
    LHuidigofVoormalig = new QLabel(this);
    LGeenRechten =
        Melding(this, "U heeft geen rechten om klantgegevens te wijzigen", TTekstBetekenis::Waarschuwing);
    lblNieuwAdres = Melding(this, "Zie F1-Help", TTekstBetekenis::Gewoon);

    ebWijzigSofi = new QPushButton("wijzig", this);
    ebWijzigSofi->setVisible(false);
    btnNieuwAdres = new QPushButton("Adres loskoppelen", this);
    btnNieuwAdres->setVisible(false);
    btnLijstInspecties = new QPushButton("Lijst", this);
    bbOk = new QPushButton("&OK", this);
    bbOk->setDefault(true);
    bbCancel = new QPushButton("Annuleren", this);
    bbHelp = new QPushButton("Help", this);
    bbSyncCorvane = new QPushButton("NAW naar Corvane", this);
    bbSyncCorvane->setVisible(false);

    auto* g = new QGridLayout;
    int r = 0;
    const auto rij = [&](const char* label, std::initializer_list<QWidget*> widgets) {
        g->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets)
            h->addWidget(w);
        h->addStretch();
        g->addLayout(h, r, 1);
        ++r;
    };
    rij("Klantnummer", {kgKlantnummer, LHuidigofVoormalig});
    rij("Kantoor", {cmbKantoren});
    rij("Type klant", {rbParticulier, rbDga, rbOndernemer});
    rij("Dienstverlening gestart", {kgKlantSinds, LDVOK, chkbxVerborgenKlant});
    rij("Dienstverlening be\xC3\xABindigd op", {kgKlanttot});
    rij("Volmacht ontvangen", {kgVolmacht});
    rij("Voorletters | tussenvoegsels", {kgVoorletters, kgTussenvoegsels});
    rij("Voornaam", {kgVoorNaam});
    rij("Achternaam ", {kgAchternaam});
    rij("Titel | achtervoegsels", {kgTitel, kgAchtervoegsels});
    rij("BSN/Sofinummer", {kgSoFi, ebWijzigSofi, nlSofiOnjuist, LSofiBestaat});
    rij("Geboortedatum", {kgGebDatum, nlLeeftijd});
    rij("Overleden op", {kgDatumOverlijden});
    rij("Geslacht", {rbMan, rbVrouw});
    rij("Straat | huisnummer | toev.", {kgStraat, kgHuisNr, kgHuisNrExt});
    rij("Postcode | woonplaats", {kgPostCode, kgPlaats});
    rij("Land", {kgLand, btnNieuwAdres, lblNieuwAdres});
    rij("Locatie", {kgLocatie});
    rij("Telefoonnummer thuis", {kgTelThuis});
    rij("Telefoonnummer werk", {kgTelWerk});
    rij("Telefoon mobiel", {kgTelMobiel});
    rij("Faxnummer", {kgFax});
    rij("E-mailadres", {kgEmail});
    rij("Functie", {kgFunctie});
    rij("Afdeling", {kgAfdeling});
    rij("Team/dossiernummer", {kgTeamDossier});
    rij("Belastingkantoor", {cmbEenheid, cbxSortNum, btnLijstInspecties});
    kgKlantSinds->setFixedWidth(90);
    kgKlanttot->setFixedWidth(90);
    kgVolmacht->setFixedWidth(90);
    kgGebDatum->setFixedWidth(90);
    kgDatumOverlijden->setFixedWidth(90);
    kgHuisNr->setFixedWidth(60);
    kgHuisNrExt->setFixedWidth(60);
    kgPostCode->setFixedWidth(80);
    kgAchternaam->setMinimumWidth(260);
    kgStraat->setMinimumWidth(220);
    kgEmail->setMinimumWidth(260);
    cmbEenheid->setMinimumWidth(260);
    cmbKantoren->setMinimumWidth(260);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbSyncCorvane);
    knoppen->addWidget(LGeenRechten);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(g);
    laag->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, &TdlgNAWgegevens::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &TdlgNAWgegevens::bbCancelClick);
    connect(bbHelp, &QPushButton::clicked, this, [this] { VraagHelpContext(this, kHelpContext); });
    connect(ebWijzigSofi, &QPushButton::clicked, this, &TdlgNAWgegevens::ebWijzigSofiClick);
    connect(btnNieuwAdres, &QPushButton::clicked, this, &TdlgNAWgegevens::btnNieuwAdresClick);
    connect(cbxSortNum, &QCheckBox::clicked, this, &TdlgNAWgegevens::cbxSortNumClick);
    connect(btnLijstInspecties, &QPushButton::clicked, this, [this] {
        std::vector<std::string> regels;
        for (int i = 0; i < cmbEenheid->count(); ++i)
            regels.push_back(VanQString(cmbEenheid->itemText(i)));
        ToonResultaten(regels, "Belastingkantoren", std::nullopt, std::nullopt);
    });
    connect(bbSyncCorvane, &QPushButton::clicked, this, &TdlgNAWgegevens::bbSyncCorvaneClick);
    connect(kgSoFi, &QLineEdit::editingFinished, this, &TdlgNAWgegevens::kgSoFiExitField);
    connect(kgKlanttot, &QLineEdit::editingFinished, this, &TdlgNAWgegevens::kgKlanttotExitField);
    connect(cmbEenheid, &QComboBox::activated, this, [this] { KiesInspectie(); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] {
            gewijzigd_ = true;
            VanScherm();
            UpdateTekst();
        });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(rbParticulier), static_cast<QAbstractButton*>(rbDga),
                               static_cast<QAbstractButton*>(rbOndernemer), static_cast<QAbstractButton*>(rbMan),
                               static_cast<QAbstractButton*>(rbVrouw),
                               static_cast<QAbstractButton*>(chkbxVerborgenKlant)})
        connect(b, &QAbstractButton::clicked, this, [this] { gewijzigd_ = true; });
    connect(cmbKantoren, &QComboBox::activated, this, [this] { gewijzigd_ = true; });
}

TdlgNAWgegevens::~TdlgNAWgegevens()
{
    Sluit();
}

// ---- Loading --------------------------------------------------------------------------------------------------

bool TdlgNAWgegevens::Initialiseer(TNAWgegevensRec* rec)
{
    rec_ = rec;
    mislukt_ = false;
    gewijzigd_ = false;
    klant_ = {};
    persoon_ = {};
    adres_ = {};
    geladen_ = {};
    getoond_ = {};
    btnNieuwAdres->setVisible(false);
    lblNieuwAdres->setVisible(false);
    bbSyncCorvane->setVisible(false);
    try {
        const std::int32_t id = rec ? rec->KlantID : 0;
        if (id != 0 && BestaatKlant(id, false)) {
            if (!LockKlant(id)) {
                mislukt_ = true;
                return false;
            }
            vergrendeld_ = HoudtSlot(id);
            OpenPersoon(id, klant_, persoon_, adres_);
            geladen_ = {klant_, persoon_, adres_, {}};
            ZetSofiBewerkbaar(!SoFiNummerOk(persoon_.SoFiNummer));
            if (persoon_.AdresID != 0) {
                std::string fouten;
                if (AdresFouten(adres_, fouten)) {
                    bbCancel->setVisible(false);
                    gewijzigd_ = true;
                    MessageDialog(fouten, mtWarning, mbOKAlleen, 0);
                }
                if (TelAdresVerwijzingen(persoon_.AdresID) > 1) {
                    btnNieuwAdres->setVisible(true);
                    lblNieuwAdres->setVisible(true);
                }
            }
            if (klant_.DatumKlantSinds.empty() && persoon_.DatumInvoer > 0.1)
                klant_.DatumKlantSinds = DatumNaarTekst(persoon_.DatumInvoer);
        } else {
            if (id != 0 && MessageDialog("Kon klant met ID = " + std::to_string(id) + " niet vinden in de database" +
                                             "\n\r" + "Wilt u een nieuwe klant aanmaken? ",
                                         mtWarning, mbJaNee, 0) != mrYes) {
                mislukt_ = true;
                return false;
            }
            nieuw_ = true;
            klant_.NieuweKlant = true;
            persoon_.NieuwPersoon = true;
            adres_.Nieuw = true;
            klant_.KantoorID = HuidigKantoor.ID;
            klant_.TypeKlant = rec ? rec->TypeKlant : std::string("p");
            klant_.DatumKlantSinds = VandaagTekst();
            ZetSofiBewerkbaar(true);
        }
        bbSyncCorvane->setVisible(true);
        if (klant_.KlantGUID.empty())
            klant_.KlantGUID = NieuweStrGUID();
        VulKantoren();
        if (klant_.TypeKlant.empty()) {
            klant_.TypeKlant = "p";
            gewijzigd_ = true;
        }
        geladenBsn_ = FiscaalNummerNegenCijfers(persoon_.SoFiNummer);
        geaccepteerdBsn_ = geladenBsn_;
        if (TIniFile* ini = GebruikersInstellingen())
            cbxSortNum->setChecked(ini->ReadInteger(kSoortDocumentAangifte, "InspectieSort", 0) == 1);
        VulInspecties();
        LeesJaarRij(persoon_.KlantID);
        THlvDataModule* module = GetHlvDataModule();
        const bool geenRechten = module && !GeenRechtenMelding(*module).empty();
        bbOk->setEnabled(!geenRechten);
        LGeenRechten->setVisible(geenRechten);
        NaarScherm();
        OnthoudGetoond();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij initialiseren:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
        mislukt_ = true;
        return false;
    }
}

void TdlgNAWgegevens::LeesJaarRij(std::int32_t klantID)
{
    jaar_ = {};
    jaarBestaat_ = klantID != 0 && GetUitSchatVelden(klantID, kJaar, jaar_);
    geladen_.Jaar = jaar_;
    chkbxVerborgenKlant->setEnabled(jaar_.LockGebruikerID == 0);
}

void TdlgNAWgegevens::VulKantoren()
{
    TIDstringlist lijst;
    GetKantoren(lijst, false, "");
    cmbKantoren->clear();
    kantoorIDs_.clear();
    for (int i = 0; i < lijst.Count(); ++i) {
        cmbKantoren->addItem(NaarQString(lijst.Strings(i)));
        kantoorIDs_.push_back(lijst.GetID(i));
    }
}

void TdlgNAWgegevens::VulInspecties()
{
    TStringList lijst;
    const std::int32_t index = VulInspectieLijst(lijst, klant_.Inspectiecode, "", cbxSortNum->isChecked());
    cmbEenheid->clear();
    inspectieCodes_.clear();
    for (int i = 0; i < lijst.Count(); ++i) {
        const std::string regel = lijst.Strings(i);
        cmbEenheid->addItem(NaarQString(regel));
        inspectieCodes_.push_back(static_cast<std::int32_t>(GeheelGetal64(AlleenCijfers(regel.substr(0, 4)))));
    }
    cmbEenheid->setCurrentIndex(index);
    cmbEenheid->setToolTip(cbxSortNum->isChecked() ? "Zoek op (spatiebalk+) cijfer" : "Zoek op eerste letter");
}

void TdlgNAWgegevens::KiesInspectie()
{
    const int i = cmbEenheid->currentIndex();
    klant_.Inspectiecode = i >= 0 && i < static_cast<int>(inspectieCodes_.size()) ? inspectieCodes_[i] : 0;
    gewijzigd_ = true;
}

void TdlgNAWgegevens::cbxSortNumClick()
{
    VulInspecties();
}

void TdlgNAWgegevens::ZetSofiBewerkbaar(bool bewerkbaar)
{
    kgSoFi->setReadOnly(!bewerkbaar);
    ebWijzigSofi->setVisible(!bewerkbaar);
}

// ---- Screen and records ---------------------------------------------------------------------------------------

void TdlgNAWgegevens::NaarScherm()
{
    laden_ = true;
    const std::pair<QLineEdit*, const std::string*> velden[] = {
        {kgKlantnummer, &klant_.Klantnummer},       {kgKlantSinds, &klant_.DatumKlantSinds},
        {kgKlanttot, &klant_.DatumKlantTot},         {kgVolmacht, &klant_.VolMachtOntvangen},
        {kgVoorletters, &persoon_.Voorvoegsels},     {kgTussenvoegsels, &persoon_.Tussenvoegsels},
        {kgVoorNaam, &persoon_.Voornaam},            {kgAchternaam, &persoon_.Achternaam},
        {kgTitel, &persoon_.Titel},                  {kgAchtervoegsels, &persoon_.Achtervoegsels},
        {kgSoFi, &persoon_.SoFiNummer},              {kgGebDatum, &persoon_.GeboorteDatum},
        {kgDatumOverlijden, &persoon_.DatumOverlijden}, {kgStraat, &adres_.StraatPostbus},
        {kgHuisNr, &adres_.Huisnr},                  {kgHuisNrExt, &adres_.Huisnr2},
        {kgPostCode, &adres_.Postcode},              {kgPlaats, &adres_.Plaats},
        {kgLand, &adres_.Land},                      {kgLocatie, &adres_.Locatie},
        {kgTelThuis, &persoon_.Telefoon},            {kgTelWerk, &persoon_.TelefoonWerk},
        {kgTelMobiel, &persoon_.TelefoonMobiel},     {kgFax, &persoon_.Fax},
        {kgEmail, &persoon_.Email},                  {kgFunctie, &persoon_.Functie},
        {kgAfdeling, &persoon_.Afdeling},            {kgTeamDossier, &klant_.TeamDossierNr}};
    for (const auto& [e, waarde] : velden) {
        e->setText(NaarQString(*waarde));
        if (auto* datum = dynamic_cast<TDatumVeld*>(e))
            datum->ToonWeergave();
    }
    rbParticulier->setChecked(klant_.TypeKlant == "p");
    rbDga->setChecked(klant_.TypeKlant == "d");
    rbOndernemer->setChecked(klant_.TypeKlant == "o");
    const std::string geslacht = LoCaseStr(Trim(persoon_.Geslacht));
    rbMan->setChecked(geslacht == "m");
    rbVrouw->setChecked(geslacht == "v");
    chkbxVerborgenKlant->setChecked(jaar_.VerborgenPersoon == "j");
    const auto k = std::find(kantoorIDs_.begin(), kantoorIDs_.end(), klant_.KantoorID);
    cmbKantoren->setCurrentIndex(k == kantoorIDs_.end() ? -1 : static_cast<int>(k - kantoorIDs_.begin()));
    laden_ = false;
    UpdateTekst();
}

void TdlgNAWgegevens::VanScherm()
{
    if (laden_)
        return;
    klant_.Klantnummer = Tekst(kgKlantnummer);
    klant_.DatumKlantSinds = Tekst(kgKlantSinds);
    klant_.DatumKlantTot = Tekst(kgKlanttot);
    klant_.VolMachtOntvangen = Tekst(kgVolmacht);
    klant_.TeamDossierNr = Tekst(kgTeamDossier);
    if (rbParticulier->isChecked())
        klant_.TypeKlant = "p";
    else if (rbDga->isChecked())
        klant_.TypeKlant = "d";
    else if (rbOndernemer->isChecked())
        klant_.TypeKlant = "o";
    const int kantoor = cmbKantoren->currentIndex();
    klant_.KantoorID = kantoor >= 0 && kantoor < static_cast<int>(kantoorIDs_.size()) ? kantoorIDs_[kantoor] : 0;
    persoon_.Voorvoegsels = Tekst(kgVoorletters);
    persoon_.Tussenvoegsels = Tekst(kgTussenvoegsels);
    persoon_.Voornaam = Tekst(kgVoorNaam);
    persoon_.Achternaam = Tekst(kgAchternaam);
    persoon_.Titel = Tekst(kgTitel);
    persoon_.Achtervoegsels = Tekst(kgAchtervoegsels);
    persoon_.SoFiNummer = Tekst(kgSoFi);
    persoon_.GeboorteDatum = Tekst(kgGebDatum);
    persoon_.DatumOverlijden = Tekst(kgDatumOverlijden);
    persoon_.Geslacht = rbMan->isChecked() ? "m" : rbVrouw->isChecked() ? "v" : persoon_.Geslacht;
    persoon_.Telefoon = Tekst(kgTelThuis);
    persoon_.TelefoonWerk = Tekst(kgTelWerk);
    persoon_.TelefoonMobiel = Tekst(kgTelMobiel);
    persoon_.Fax = Tekst(kgFax);
    persoon_.Email = Tekst(kgEmail);
    persoon_.Functie = Tekst(kgFunctie);
    persoon_.Afdeling = Tekst(kgAfdeling);
    adres_.StraatPostbus = Tekst(kgStraat);
    adres_.Huisnr = Tekst(kgHuisNr);
    adres_.Huisnr2 = Tekst(kgHuisNrExt);
    adres_.Postcode = Tekst(kgPostCode);
    adres_.Plaats = Tekst(kgPlaats);
    adres_.Land = Tekst(kgLand);
    adres_.Locatie = Tekst(kgLocatie);
    jaar_.VerborgenPersoon = chkbxVerborgenKlant->isChecked() ? "j" : "n";
}

void TdlgNAWgegevens::UpdateTekst()
{
    const std::string bsn = Tekst(kgSoFi);
    nlSofiOnjuist->setVisible(!bsn.empty() && !SoFiNummerOk(bsn));
    if (nlSofiOnjuist->isVisibleTo(this) || bsn.empty())
        LSofiBestaat->setVisible(false);
    // An age only for a date that exists: a day the month lacks (31/02) gives none, instead of the age of the
    // year it names or the one shown before.
    std::string datumMelding;
    const bool datumOk = ControleerDatumVeld(kgGebDatum, datumMelding) == 0;
    nlLeeftijd->setText(datumOk ? NaarQString(LeeftijdTekst(Tekst(kgGebDatum))) : QString());
    LHuidigofVoormalig->setText(Tekst(kgKlanttot).empty() ? "Huidige klant " : "Voormalige klant ");
    LDVOK->setVisible(DienstverleningDatumVerdacht(Tekst(kgKlantSinds), Tekst(kgKlanttot), VandaagTekst()));
}

// ---- Field exits ------------------------------------------------------------------------------------------------

void TdlgNAWgegevens::kgSoFiExitField()
{
    // Enter ends the entry, and the message below then takes the keyboard from the field, which ends it once
    // more: that second end is not checked again, or the user would get the same question twice.
    if (bsnControle_)
        return;
    const QScopedValueRollback<bool> bezig(bsnControle_, true);
    const std::string ingevuld = Tekst(kgSoFi);
    if (kgSoFi->isReadOnly() || ingevuld.empty() || !SoFiNummerOk(ingevuld))
        return;
    const std::string bsn = FiscaalNummerNegenCijfers(ingevuld);
    if (bsn != geaccepteerdBsn_) {
        kgSoFi->setText(NaarQString(bsn));
        geaccepteerdBsn_ = bsn;
        gewijzigd_ = true;
        LSofiBestaat->setVisible(false);
    }
    VanScherm();
    UpdateTekst();
    if (!nieuw_ && bsn == geladenBsn_)
        return;
    const std::int32_t ander = ZoekActievePersoonOpSoFiNummer(bsn);
    if (ander != 0 && ander != klant_.ID) {
        if (MessageDialog("Het BSN " + bsn + " is al aanwezig in de database.\r\n" + GetKlantNaam(ander) +
                              "\r\nWilt u de gegevens van deze persoon openen?",
                          mtConfirmation, mbJaNee, 0) == mrYes)
            OpenAnderePersoon(ander);
        else
            LSofiBestaat->setVisible(true);
        return;
    }
    const std::string oud = geladenBsn_;
    persoon_.SoFiNummer = bsn;
    const std::string& regeling = jaar_.UitstelRegeling;
    if (jaarBestaat_ && !oud.empty() &&
        (regeling == "p" || regeling == "a" || regeling == "e" || regeling == "b") &&
        !jaar_.UitstelVerzonden.empty())
        MessageDialog(UitstelBsnWaarschuwing(oud, bsn), mtWarning, mbOKAlleen, 0);
    geladenBsn_ = bsn;
}

bool TdlgNAWgegevens::OpenAnderePersoon(std::int32_t id)
{
    // The other person is locked first; when that is refused the dialog stays on its own person. Only then is
    // the lock on the first person released.
    try {
        if (!LockKlant(id))
            return false;
        if (vergrendeld_ && klant_.ID != 0)
            UnLockKlant(klant_.ID);
        vergrendeld_ = HoudtSlot(id);
        OpenPersoon(id, klant_, persoon_, adres_);
        geladen_ = {klant_, persoon_, adres_, {}};
        if (klant_.KlantGUID.empty())
            klant_.KlantGUID = NieuweStrGUID();
        nieuw_ = false;
        gewijzigd_ = false;
        LeesJaarRij(id);
        if (!jaarBestaat_) {
            jaar_.KlantID = id;
            jaar_.Jaar = kJaar;
        }
        geladenBsn_ = FiscaalNummerNegenCijfers(persoon_.SoFiNummer);
        geaccepteerdBsn_ = geladenBsn_;
        ZetSofiBewerkbaar(!SoFiNummerOk(persoon_.SoFiNummer));
        VulInspecties();
        NaarScherm();
        OnthoudGetoond();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij openen persoon:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
        return false;
    }
}

void TdlgNAWgegevens::kgKlanttotExitField()
{
    if (klantTotGecontroleerd_)
        return;
    const std::string datum = Tekst(kgKlanttot);
    if (datum.size() != 8 || DatumTekstNaarDagnummer(datum) == 0)
        return;
    klantTotGecontroleerd_ = true;
    if (DatumTekstEerder(VandaagTekst(), datum))
        MessageDialog("Let op: bij het invullen van \"dienstverlening be\xEB" "indigd op\" wordt \r\nde klant altijd "
                      "verplaatst naar de lijst met  \"voormalige \r\nklanten\", ook als de ingevulde datum in de "
                      "toekomst ligt. ",
                      mtWarning, mbOKAlleen, 0);
}

void TdlgNAWgegevens::ebWijzigSofiClick()
{
    if (MessageDialog("Het wijzigen van BSN/Sofinummers kan soms problemen geven. \r\nWijzig geen BSN/Sofinummer van "
                      "personen waarvan de aangifte is \r\nuitgenomen. Let op bij het converteren van aangiften.",
                      mtWarning, mbOKAnnuleren, 0) != mrOk)
        return;
    ZetSofiBewerkbaar(true);
    kgSoFi->setFocus();
}

void TdlgNAWgegevens::btnNieuwAdresClick()
{
    if (MessageDialog("Klik op OK om: \r\n- Het adres van de huidige klant niet langer te delen met \xE9\xE9n of meer "
                      "andere klanten;\r\n- Voor de huidige klant een nieuw, leeg adres(record) aan te maken. Vul het "
                      "adres daarna opnieuw in.",
                      mtInformation, mbOKAnnuleren, 0) != mrOk)
        return;
    VanScherm();
    adres_ = HlvAdressenRec{};
    persoon_.AdresID = 0;
    gewijzigd_ = true;
    btnNieuwAdres->setVisible(false);
    lblNieuwAdres->setVisible(false);
    NaarScherm();
}

// ---- Checking and storing ----------------------------------------------------------------------------------------

TPersoonStand TdlgNAWgegevens::Stand() const
{
    TPersoonStand stand{klant_, persoon_, adres_, jaar_};
    stand.Persoon.SoFiNummer = FiscaalNummerNegenCijfers(stand.Persoon.SoFiNummer);
    return stand;
}

// The loaded rows as the screen gives them back, read as a store reads them: what differs from this at a
// store is what the user changed.
void TdlgNAWgegevens::OnthoudGetoond()
{
    const bool gewijzigd = gewijzigd_;
    VanScherm();
    KiesInspectie();
    gewijzigd_ = gewijzigd;
    getoond_ = Stand();
}

void TdlgNAWgegevens::ZetStand(const TPersoonStand& stand)
{
    klant_ = stand.Klant;
    persoon_ = stand.Persoon;
    adres_ = stand.Adres;
    jaar_.VerborgenPersoon = stand.Jaar.VerborgenPersoon;
}

bool TdlgNAWgegevens::ControleerPersoon()
{
    VanScherm();
    if (gewijzigd_) {
        if (THlvDataModule* module = GetHlvDataModule()) {
            const std::string melding = GeenRechtenMelding(*module);
            if (!melding.empty()) {
                MessageDialog(melding, mtWarning, mbOKAlleen, 0);
                return false;
            }
        }
    }
    // A date the field cannot hold (no date, a year outside 1890 .. 2090) is refused as a grid's date cell
    // refuses it, the cursor back in the field with what was typed.
    for (QLineEdit* veld : {kgKlantSinds, kgKlanttot, kgVolmacht, kgGebDatum, kgDatumOverlijden}) {
        std::string melding;
        if (ControleerDatumVeld(veld, melding) != 0) {
            MessageDialog(melding, mtWarning, mbOKAlleen, 0);
            NaarGeweigerdVeld(veld);
            return false;
        }
    }
    return ControleerVelden(true);
}

// The checks of the person as the dialog's rows hold him (the user's input, or that input with a colleague's
// changes merged in); `naarScherm` puts the normalised BSN back in its field.
bool TdlgNAWgegevens::ControleerVelden(bool naarScherm)
{
    // After a refusal's message the cursor goes to the refused field.
    if (persoon_.Achternaam.empty()) {
        MessageDialog("De achternaam is nog niet ingevuld", mtWarning, mbOKAlleen, 0);
        NaarGeweigerdVeld(kgAchternaam);
        return false;
    }
    persoon_.SoFiNummer = FiscaalNummerNegenCijfers(persoon_.SoFiNummer);
    if (naarScherm)
        kgSoFi->setText(NaarQString(persoon_.SoFiNummer));
    const std::string& bsn = persoon_.SoFiNummer;
    if (!bsn.empty() && !SoFiNummerOk(bsn)) {
        MessageDialog("Sofinummer " + bsn + " is onjuist ", mtWarning, mbOKAlleen, 0);
        NaarGeweigerdVeld(kgSoFi);
        return false;
    }
    if (!bsn.empty() && bsn != geladenBsn_) {
        std::string naam;
        int aantal = 0;
        const std::int32_t ander = ZoekPersoonOpSoFiNummer(bsn, naam, false, aantal);
        if (ander != 0 && ander != klant_.ID) {
            MessageDialog("Sofinummer " + bsn + " behoort al aan " + naam, mtWarning, mbOKAlleen, 0);
            NaarGeweigerdVeld(kgSoFi);
            return false;
        }
    }
    if (!klant_.DatumKlantSinds.empty() && DatumTekstEerder(VandaagTekst(), klant_.DatumKlantSinds) &&
        MessageDialog("Dienstverlening na vandaag gestart?", mtConfirmation, mbJaNee, 0) != mrYes) {
        NaarGeweigerdVeld(kgKlantSinds);
        return false;
    }
    std::string fouten;
    TAdresVeld veld = TAdresVeld::Straat;
    if (AdresFouten(adres_, fouten, &veld)) {
        if (MessageDialog(fouten, mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) == mrIgnore)
            return true;
        NaarGeweigerdVeld(veld == TAdresVeld::Postcode     ? kgPostCode
                          : veld == TAdresVeld::Huisnummer ? kgHuisNr
                                                           : kgStraat);
        return false;
    }
    return true;
}

// Writes the dialog's rows: the client, person and address, and the year row, in the caller's transaction.
void TdlgNAWgegevens::SchrijfPersoon()
{
    SavePersoon(klant_, persoon_, adres_);
    if (!BestaatKlant(klant_.ID, false))
        return;
    // The year row as it is stored now, a colleague's row or change included, gets only this dialog's box;
    // the rest of the row is other screens' work.
    UitschatveldenRec rij;
    if (GetUitSchatVelden(klant_.ID, kJaar, rij)) {
        rij.VerborgenPersoon = jaar_.VerborgenPersoon;
        if (rij.LockGebruikerID == 0)
            BergUitSchatVelden(rij);
        jaar_ = rij;
        jaarBestaat_ = true;
        return;
    }
    const std::string verborgen = jaar_.VerborgenPersoon;
    jaar_ = UitschatveldenRec{};
    jaar_.KlantID = klant_.ID;
    jaar_.Jaar = kJaar;
    jaar_.BeginBoekJaar = "01012021";
    jaar_.EindeBoekJaar = "31122021";
    jaar_.VerborgenPersoon = verborgen;
    THlvDataModule* module = GetHlvDataModule();
    if (module && module->AutoFilterWachtwoord) {
        jaar_.AssistentID = static_cast<std::int32_t>(module->HuidigeGebruiker.ID);
        KoppelKlantenGebruikers(klant_.ID, jaar_.AssistentID, 'a');
    }
    BergNieuwUitSchatVeldenRec(jaar_);
    jaarBestaat_ = true;
}

bool TdlgNAWgegevens::BewaarPersoon()
{
    try {
        VanScherm();
        KiesInspectie();
        klant_.NieuweKlant = nieuw_;
        persoon_.NieuwPersoon = nieuw_;
        if (nieuw_) {
            klant_.ID = 0;
            persoon_.KlantID = 0;
        }
        if (nieuw_ || klant_.ID == 0 || geladen_.Klant.ID != klant_.ID) {
            THlvTransactie transactie;
            SchrijfPersoon();
        } else {
            // A colleague may have stored this person while the dialog was open (past the question that
            // named him): his changes come in, a field both changed is asked about, and when his changes
            // came in the checks run again on the person as he will be stored.
            const TPersoonStand eigen = Stand();
            const std::int32_t id = klant_.ID;
            TVeldsgewijsBewaren<TPersoonStand> stappen;
            stappen.velden = &PersoonVelden();
            stappen.naam = GetKlantNaam(id);
            stappen.lees = [id](TPersoonStand& s) {
                OpenPersoon(id, s.Klant, s.Persoon, s.Adres);
                s.Jaar = UitschatveldenRec{};
                GetUitSchatVelden(id, kJaar, s.Jaar);
            };
            stappen.zelfdeStempels = [](const TPersoonStand& a, const TPersoonStand& b) {
                return a.Persoon.DatumMutatie == b.Persoon.DatumMutatie && a.Adres.DatumMutatie == b.Adres.DatumMutatie;
            };
            stappen.controleer = [this, &eigen](TPersoonStand& s, const TPersoonStand&) {
                if (ZelfdeVelden(PersoonVelden(), s, eigen))
                    return true;   // the user's own input, checked before the store
                ZetStand(s);
                const bool goed = ControleerVelden(false);
                s = Stand();
                return goed;
            };
            stappen.houdVast = [id] { HoudRijVast("HlvKlanten", id); };
            stappen.schrijf = [this](TPersoonStand& s) {
                ZetStand(s);
                SchrijfPersoon();
            };
            TPersoonStand samen = eigen;
            if (!BewaarVeldsgewijs(stappen, geladen_, &getoond_, samen)) {
                ZetStand(eigen);
                return false;
            }
        }
        nieuw_ = false;
        // Storing the client cleared its lock.
        vergrendeld_ = false;
        if (rec_)
            rec_->KlantID = klant_.ID;
        geladenBsn_ = persoon_.SoFiNummer;
        // What is stored now is the new starting point: a later store of this dialog (after sending) again
        // writes only what the user changed since.
        NaarScherm();
        getoond_ = Stand();
        OpenPersoon(klant_.ID, geladen_.Klant, geladen_.Persoon, geladen_.Adres);
        geladen_.Jaar = UitschatveldenRec{};
        GetUitSchatVelden(klant_.ID, kJaar, geladen_.Jaar);
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij opslaan persoonsgegevens:\n\r") + e.what(), mtError, mbOKAlleen, 0, false);
        return false;
    }
}

void TdlgNAWgegevens::bbOkClick()
{
    if (!ControleerPersoon() || !BewaarPersoon())
        return;
    if (gewijzigd_)
        opgeslagen_ = true;
    accept();
}

void TdlgNAWgegevens::bbCancelClick()
{
    if (gewijzigd_ &&
        MessageDialog("U hebt gegevens gewijzigd. Wilt u dit venster sluiten\r\nzonder de gewijzigde gegevens op te "
                      "slaan?",
                      mtConfirmation, mbJaNee, 0) == mrNo)
        return;
    reject();
}

void TdlgNAWgegevens::keyPressEvent(QKeyEvent* toets)
{
    if (toets->key() == Qt::Key_Escape) {
        bbCancelClick();
        return;
    }
    QDialog::keyPressEvent(toets);
}

// ---- Sending ------------------------------------------------------------------------------------------------------

void TdlgNAWgegevens::bbSyncCorvaneClick()
{
    // A user who may not store client data sends nothing: what is sent must be what the database holds.
    if (THlvDataModule* module = GetHlvDataModule()) {
        const std::string melding = GeenRechtenMelding(*module);
        if (!melding.empty()) {
            MessageDialog(melding, mtWarning, mbOKAlleen, 0);
            return;
        }
    }
    if (!ControleerPersoon())
        return;
    const std::string probleem = LandSyncProbleem(adres_.Land);
    adres_.Land = RemoveAccents(adres_.Land);
    kgLand->setText(NaarQString(adres_.Land));
    if (!probleem.empty()) {
        MessageDialog("De gegevens zijn (nog) niet geschikt voor synchronisatie naar Corvane:\n\r\n\r" + probleem,
                      mtCustom, mbOKAlleen, 0);
        return;
    }
    std::string vraag = "NAW van deze klant opslaan in Corvane (synchroniseren).";
    if (gewijzigd_)
        vraag += "\r\nZojuist gemaakte wijzigingen worden\r\nook opgeslagen in de Hlve4Zok database.";
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return;
    if (!BewaarPersoon())
        return;
    if (gewijzigd_)
        opgeslagen_ = true;
    gewijzigd_ = false;
    if (klant_.KlantGUID.empty()) {
        MessageDialog("Geannuleerd: klant GUID is nog leeg.", mtCustom, mbOKAlleen, 0);
        return;
    }
    TKlantSynchronisatie* dienst = KlantSynchronisatie();
    if (!dienst) {
        FoutMelding("Fout bij synchronisatie: de koppeling met Corvane is niet beschikbaar.");
        return;
    }
    try {
        TWachtCursor wacht;
        dienst->SelectOffice(klant_.KantoorID);
        const bool gelukt = dienst->PostPersoon(klant_.ID);
        if (dienst->LoginCancelled())
            return;
        if (gelukt)
            MessageDialog("Synchronistatie voltooid.", mtCustom, mbOKAlleen, 0);
        else
            FoutMelding("Fout bij synchronisatie: " + dienst->ErrorDetails());
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij synchronisatie: ") + e.what());
    }
}

// ---- Closing ------------------------------------------------------------------------------------------------------

void TdlgNAWgegevens::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    if (mislukt_)
        Straks(this, [this] { reject(); });
}

void TdlgNAWgegevens::done(int resultaat)
{
    Sluit();
    QDialog::done(resultaat);
}

void TdlgNAWgegevens::Sluit()
{
    if (gesloten_)
        return;
    gesloten_ = true;
    // Only a lock this dialog holds is released.
    if (vergrendeld_ && klant_.ID != 0) {
        try {
            if (!UnLockKlant(klant_.ID))
                throw std::runtime_error("Klant met id = " + std::to_string(klant_.ID) + " niet gevonden in database");
        } catch (const std::exception& e) {
            ErrorMessage(std::string("Kon record persoonsgegevens niet vrijgeven:\r\n") + e.what(), mtError,
                         mbOKAlleen, 0, false);
        }
        vergrendeld_ = false;
    }
    if (TIniFile* ini = GebruikersInstellingen())
        ini->WriteInteger(kSoortDocumentAangifte, "InspectieSort", cbxSortNum->isChecked() ? 1 : 0);
    CloseAllQuerys();
}

} // namespace halvorin

#include "admin/ui/office_dialogs.h"

#include "admin/address_records.h"
#include "admin/office_admin.h"
#include "admin/ui/context_help.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/schema_operations.h"
#include "database/sending_info.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "forms/basis_form.h"
#include "forms/character_set_field.h"
#include "forms/field_leave_check.h"
#include "forms/main_window_services.h"
#include "forms/meaning_colours.h"
#include "forms/text_input_guard.h"
#include "foundation/error_routine.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/tax_offices.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kStandaardNaam = "Uw (standaard) kantoornaam";

std::string AdresTekst(const HlvAdressenRec& a)
{
    return a.StraatPostbus + " " + a.Huisnr + " " + a.Huisnr2;
}

std::string InspectieTekst(std::int32_t code)
{
    if (code == 0)
        return {};
    TInspectieRec rec;
    GetInspectie(code, rec);
    return InspectieItem(code, rec.Plaats + " " + rec.SoortInsp);
}

THlvDataModule* ModuleOfNull()
{
    return GetHlvDataModule();
}

bool Beveiligd()
{
    THlvDataModule* m = ModuleOfNull();
    return m && IsBeveiligdeDatabase(*m);
}

// The offices as the choosers show them (BECON number, two blanks, name), with their ids.
void LeesKantoren(QComboBox* box, std::vector<std::int32_t>& ids, std::int32_t behalve = 0)
{
    LaadKantorenLijst(false);
    TIDstringlist lijst;
    GetKantoren(lijst, false, "");
    box->clear();
    ids.clear();
    for (int i = 0; i < lijst.Count(); ++i) {
        if (lijst.GetID(i) == behalve && behalve != 0)
            continue;
        box->addItem(NaarQString(lijst.Strings(i)));
        ids.push_back(lijst.GetID(i));
    }
}

int IndexVan(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

} // namespace

void ToonKantoorgegevens(QWidget* eigenaar, const std::string& kop)
{
    TdlgShowKantoor dlg(eigenaar);
    dlg.Initialiseer(kop);
    dlg.exec();
}

void OnderhoudKantoren(QWidget* eigenaar)
{
    TdlgWijzigKantoor dlg(eigenaar);
    dlg.Initialiseer(ksWijzig | ksKiezer | ksNieuw | ksVerwijder);
    dlg.exec();
}

// ---- TdlgShowKantoor --------------------------------------------------------------------------------------------

struct TdlgShowKantoor::Labels {
    std::map<std::string, QLabel*> waarden;
    std::map<std::string, QLabel*> titels;
};

TdlgShowKantoor::TdlgShowKantoor(QWidget* eigenaar) : QDialog(eigenaar), l_(std::make_unique<Labels>())
{
    setObjectName("dlgShowKantoor");
    setWindowTitle("Kantoorgegevens");
    LKop = new QLabel("Kantoorgegevens", this);
    QFont vet = LKop->font();
    vet.setBold(true);
    vet.setPointSize(vet.pointSize() + 2);
    LKop->setFont(vet);
    auto* velden = new QFormLayout;
    for (const char* caption : {"Naam", "Bezoekadres", "Postcode/plaats", "Postadres", "Postcode/plaats post",
                                "Beconnummer", "BSN of Fi nummer", "Telefoon", "Fax", "E-mail", "Koepelorganisatie",
                                "Belastingkantoor particulieren", "Belastingkantoor ondernemers",
                                "Motivering bijzonder uitstel", "Documentgroep", "Instantie ZVM", "Opslagmap ZVM"}) {
        auto* titel = new QLabel(caption, this);
        auto* waarde = new QLabel(this);
        waarde->setTextInteractionFlags(Qt::TextSelectableByMouse);
        velden->addRow(titel, waarde);
        l_->titels[caption] = titel;
        l_->waarden[caption] = waarde;
    }
    LStartQob = new QLabel(this);
    LNoot = new QLabel(QString::fromUtf8("Kantoorgegevens wijzigen en nieuwe kantoren invoeren doet u in het menu "
                                         "Instellingen met \"Kantoren beheren...\" en de knop \"Wijzig gegevens\"."),
                       this);
    LNoot->setWordWrap(true);
    bbSluiten = new QPushButton("&Sluiten", this);
    bbSluiten->setDefault(true);
    auto* bbHelp = new QPushButton("&Help", this);
    connect(bbSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbHelp, &QPushButton::clicked, this, [this] { VraagHelpContext(this, 0); });
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbSluiten);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(LKop);
    laag->addLayout(velden);
    laag->addWidget(LNoot);
    laag->addWidget(LStartQob);
    laag->addLayout(knoppen);
}

TdlgShowKantoor::~TdlgShowKantoor() = default;

std::string TdlgShowKantoor::Waarde(const std::string& caption) const
{
    const auto it = l_->waarden.find(caption);
    return it == l_->waarden.end() ? std::string() : VanQString(it->second->text());
}

void TdlgShowKantoor::Initialiseer(const std::string& kop)
{
    if (!kop.empty())
        LKop->setText(NaarQString(kop));
    const bool beveiligd = Beveiligd();
    l_->titels["Documentgroep"]->setVisible(beveiligd);
    l_->waarden["Documentgroep"]->setVisible(beveiligd);

    HlvKantorenRec k;
    if (!GetKantoor(HuidigKantoor.ID, k)) {
        ErrorMessage("Fout bij ophalen kantoorgegevens:\r\nKantoor met ID = " + std::to_string(HuidigKantoor.ID) +
                         " niet gevonden",
                     mtError, mbOKAlleen, 0, true);
    }
    const auto zet = [this](const char* caption, const std::string& tekst) {
        l_->waarden[caption]->setText(NaarQString(tekst));
    };
    zet("Naam", k.Kantoornaam);
    zet("Bezoekadres", AdresTekst(k.BezoekAdres));
    zet("Postcode/plaats", k.BezoekAdres.Postcode + "  " + k.BezoekAdres.Plaats);
    zet("Postadres", AdresTekst(k.PostAdres));
    zet("Postcode/plaats post", k.PostAdres.Postcode + "  " + k.PostAdres.Plaats);
    zet("Beconnummer", k.BECONnr);
    zet("BSN of Fi nummer", k.BSNofFiConsulent);
    zet("Telefoon", k.Telefoon);
    zet("Fax", k.Fax);
    zet("E-mail", k.Email);
    zet("Koepelorganisatie", k.KoepelOrganisatie);
    zet("Belastingkantoor particulieren", InspectieTekst(k.KiParticulierenNr));
    zet("Belastingkantoor ondernemers", InspectieTekst(k.KiOndernemersNr));
    zet("Motivering bijzonder uitstel", k.MtvBijzUitstel);
    zet("Documentgroep", k.EKAblobTabel);
    THlvZVMRec zvm;
    if (k.ZvmID != 0 && TableExists("HlvZVM") && GetZVM(k.ZvmID, zvm)) {
        zet("Instantie ZVM", zvm.Omschrijving);
        zet("Opslagmap ZVM", DisplayPath(zvm.Opslaggebied));
    }

    // "Kantoren beheren..." is offered to the database's administrators only: anyone else is told whom to ask.
    THlvDataModule* module = GetHlvDataModule();
    const bool beheerder = !module || IsDbBeheerder(*module);
    LStartQob->setText(QStringLiteral("Dit menu-item ziet alleen de beheerder van de database; vraag hem uw "
                                      "kantoorgegevens in te vullen."));
    LStartQob->setVisible(!beheerder && LNoot->isVisibleTo(this));
}

// ---- TdlgWijzigKantoor ------------------------------------------------------------------------------------------

TdlgWijzigKantoor::TdlgWijzigKantoor(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgWijzigKantoor");
    setWindowTitle("Kantoorgegevens");
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName("ComboBox");
    ComboBox->setToolTip("Selecteer kantoor");
    ComboBox->setPlaceholderText("Selecteer kantoor");
    eeEigennaam = new QLabel("Klik op \"Wijzig gegevens\" en \nvul uw kantoorgegevens in.", this);
    Weergave = new TdlgShowKantoor(this);
    Weergave->setWindowFlags(Qt::Widget);
    bbWijzig = new QPushButton("&Wijzig gegevens", this);
    bbNieuw = new QPushButton("&Nieuw kantoor", this);
    bbVerwijder = new QPushButton("&Verwijder kantoor", this);
    bbSluiten = new QPushButton("&Sluiten", this);
    // The embedded view's own close button closes this dialog; its notes about changing office data elsewhere
    // do not apply where they are changed.
    Weergave->bbSluiten->setVisible(false);
    Weergave->LNoot->setVisible(false);
    Weergave->LStartQob->setVisible(false);
    connect(ComboBox, &QComboBox::activated, this, &TdlgWijzigKantoor::KiesKantoor);
    connect(bbWijzig, &QPushButton::clicked, this, &TdlgWijzigKantoor::bbWijzigClick);
    connect(bbNieuw, &QPushButton::clicked, this, &TdlgWijzigKantoor::bbNieuwClick);
    connect(bbVerwijder, &QPushButton::clicked, this, &TdlgWijzigKantoor::bbVerwijderClick);
    connect(bbSluiten, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbWijzig);
    knoppen->addWidget(bbNieuw);
    knoppen->addWidget(bbVerwijder);
    knoppen->addStretch();
    knoppen->addWidget(bbSluiten);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(ComboBox);
    laag->addWidget(eeEigennaam);
    laag->addWidget(Weergave);
    laag->addLayout(knoppen);
}

TdlgWijzigKantoor::~TdlgWijzigKantoor() = default;

void TdlgWijzigKantoor::Initialiseer(unsigned schakelaars)
{
    schakelaars_ = schakelaars;
    kantoorID_ = HuidigKantoor.ID;
    bbWijzig->setVisible(schakelaars & ksWijzig);
    ComboBox->setVisible(schakelaars & ksKiezer);
    VulKantorenLijst();
    ToonKantoor();
}

void TdlgWijzigKantoor::VulKantorenLijst()
{
    LeesKantoren(ComboBox, ids_);
    ComboBox->setCurrentIndex(IndexVan(ids_, kantoorID_));
    bbVerwijder->setVisible((schakelaars_ & ksVerwijder) && ids_.size() >= 2);
}

void TdlgWijzigKantoor::ToonKantoor()
{
    const std::int32_t vorige = HuidigKantoor.ID;
    HuidigKantoor.ID = kantoorID_;
    Weergave->Initialiseer("");
    HuidigKantoor.ID = vorige;
    HlvKantorenRec k;
    GetKantoor(kantoorID_, k);
    const bool eigenNaam = (schakelaars_ & ksWijzig) && k.Kantoornaam == kStandaardNaam && k.BECONnr.empty();
    eeEigennaam->setVisible(eigenNaam);
    bbNieuw->setVisible((schakelaars_ & ksNieuw) && !eigenNaam);
}

void TdlgWijzigKantoor::KiesKantoor(int index)
{
    if (index < 0 || index >= static_cast<int>(ids_.size()))
        return;
    kantoorID_ = ids_[static_cast<std::size_t>(index)];
    VulKantorenLijst();
    ToonKantoor();
}

void TdlgWijzigKantoor::bbWijzigClick()
{
    std::int32_t id = kantoorID_;
    TdlgKantoorDB dlg(this);
    if (dlg.Initialiseer(&id))
        dlg.exec();
    VulKantorenLijst();
    ToonKantoor();
}

void TdlgWijzigKantoor::bbNieuwClick()
{
    std::int32_t id = 0;
    TdlgKantoorDB dlg(this);
    if (dlg.Initialiseer(&id) && dlg.exec() == QDialog::Accepted)
        kantoorID_ = id;
    VulKantorenLijst();
    ToonKantoor();
}

void TdlgWijzigKantoor::bbVerwijderClick()
{
    THlvDataModule* m = ModuleOfNull();
    if (!m || !IsDbBeheerder(*m)) {
        MessageDialog("U kunt alleen een kantoor verwijderen \r\nals u als administrator bent ingelogt.", mtWarning,
                      mbOKAlleen, 0);
        return;
    }
    TdlgVerwijderKantoor wizard(this);
    wizard.Initialiseer(kantoorID_);
    wizard.exec();
    THlvGebruikerRec gebruiker;
    if (GetGebruiker(m->HuidigeGebruiker.ID, gebruiker))
        kantoorID_ = gebruiker.KantoorID;
    VulKantorenLijst();
    ToonKantoor();
}

void TdlgWijzigKantoor::done(int resultaat)
{
    if ((schakelaars_ & ksKiezer) && kantoorID_ != 0) {
        HlvKantorenRec k;
        if (GetKantoor(kantoorID_, k))
            SetKantoorGegevens(k);
    }
    QDialog::done(resultaat);
}

// ---- TdlgKantoorDB ----------------------------------------------------------------------------------------------

struct TdlgKantoorDB::Gegevens {
    HlvKantorenRec rec;
    std::vector<std::int32_t> zvmIds;
    bool vreemdSlot = false;  // edited on Ignore while another user held the lock
    // The row as it was stored when the dialog loaded it, and as the dialog showed it then: OK writes only
    // what the user changed since, so that a colleague's change made meanwhile stays.
    HlvKantorenRec geladen;
    HlvKantorenRec getoond;
};

TdlgKantoorDB::TdlgKantoorDB(QWidget* eigenaar) : QDialog(eigenaar), g_(std::make_unique<Gegevens>())
{
    setObjectName("dlgKantoorDB");
    setWindowTitle("Kantoorgegevens");
    const auto veld = [this](const char* naam, int lengte = 50) {
        auto* v = new QLineEdit(this);
        v->setObjectName(naam);
        v->setMaxLength(lengte);
        connect(v, &QLineEdit::textEdited, this, [this] {
            gewijzigd_ = true;
            WerkLabelsBij();
        });
        return v;
    };
    kgKantoorNaam = veld("kgKantoorNaam");
    kgBeconNr = veld("kgBeconNr", 6);
    ebWijzigBecon = new QPushButton("wijzig", this);
    ebWijzigBecon->setVisible(false);
    kgTelefoon = veld("kgTelefoon", 25);
    kgFax = veld("kgFax", 25);
    for (QLineEdit* nummer : {kgTelefoon, kgFax})
        TelefoonVeld(nummer);
    kgEmail = veld("kgEmail", 100);
    kgKoepelOrganisatie = veld("kgKoepelOrganisatie");
    for (int a = 0; a < 2; ++a) {
        kgStraat[a] = veld("kgStraat");
        kgHuisNr[a] = veld("kgHuisNr", 10);
        kgHuisNrExt[a] = veld("kgHuisNrExt", 10);
        kgPostCode[a] = veld("kgPostCode", 10);
        kgPlaats[a] = veld("kgPlaats");
        kgLocatie[a] = veld("kgLocatie");
        kgLand[a] = veld("kgLand");
    }
    cmbKantPart = new QComboBox(this);
    cmbKantOnd = new QComboBox(this);
    for (int i = 0; i < 3; ++i) {
        lPartAdres[i] = new QLabel(this);
        lOndAdres[i] = new QLabel(this);
    }
    kgMtvBijzUitstel = new QPlainTextEdit(this);
    kgMtvBijzUitstel->setMaximumHeight(60);
    // The column holds 255 characters: a longer text is refused as it is typed or pasted.
    ZetMaxTekens(kgMtvBijzUitstel, 255);
    connect(kgMtvBijzUitstel, &QPlainTextEdit::textChanged, this, [this] { gewijzigd_ = true; });
    cbxOpslagtabel = new QComboBox(this);
    cbxZVMinstantie = new QComboBox(this);
    LBeconNtOk = new QLabel("Onjuist beconnummer", this);
    LVulNaamIn = new QLabel(" << ", this);
    LVulEigenNaamIn = new QLabel("Vervang onderstaande tekst door uw eigen kantoornaam.", this);
    for (QLabel* l : {LBeconNtOk, LVulNaamIn, LVulEigenNaamIn}) {
        ZetTekstBetekenis(l, TTekstBetekenis::Waarschuwing);
        l->setVisible(false);
        HoudRuimteVrij(l);
    }
    bbOk = new QPushButton("&Ok", this);
    bbOk->setDefault(true);
    bbAnnuleren = new QPushButton("Annuleren", this);
    bbHelp = new QPushButton("&Help", this);
    connect(bbOk, &QPushButton::clicked, this, &TdlgKantoorDB::bbOkClick);
    connect(bbAnnuleren, &QPushButton::clicked, this, &TdlgKantoorDB::reject);
    connect(bbHelp, &QPushButton::clicked, this, [this] { VraagHelpContext(this, 2030); });
    connect(ebWijzigBecon, &QPushButton::clicked, this, &TdlgKantoorDB::ebWijzigBeconClick);
    ZetVerlaatControle(kgBeconNr, LBeconNtOk, [this](const std::string&) { return VerlaatBecon(); });
    connect(kgKantoorNaam, &QLineEdit::editingFinished, this, &TdlgKantoorDB::VerlaatNaam);
    connect(cmbKantPart, &QComboBox::activated, this, [this] {
        ToonInspectie(cmbKantPart, lPartAdres);
        gewijzigd_ = true;
    });
    connect(cmbKantOnd, &QComboBox::activated, this, [this] {
        ToonInspectie(cmbKantOnd, lOndAdres);
        gewijzigd_ = true;
    });

    auto* algemeen = new QGridLayout;
    algemeen->addWidget(LVulEigenNaamIn, 0, 1, 1, 3);
    algemeen->addWidget(new QLabel("Naam kantoor ", this), 1, 0);
    algemeen->addWidget(kgKantoorNaam, 1, 1, 1, 2);
    algemeen->addWidget(LVulNaamIn, 1, 3);
    algemeen->addWidget(new QLabel("Beconnummer", this), 2, 0);
    algemeen->addWidget(kgBeconNr, 2, 1);
    algemeen->addWidget(ebWijzigBecon, 2, 2);
    algemeen->addWidget(LBeconNtOk, 2, 3);
    algemeen->addWidget(new QLabel("Telefoonnummer", this), 3, 0);
    algemeen->addWidget(kgTelefoon, 3, 1, 1, 2);
    algemeen->addWidget(new QLabel("Faxnummer", this), 4, 0);
    algemeen->addWidget(kgFax, 4, 1, 1, 2);
    algemeen->addWidget(new QLabel("E-mailadres", this), 5, 0);
    algemeen->addWidget(kgEmail, 5, 1, 1, 2);
    algemeen->addWidget(new QLabel("Koepelorganisatie", this), 6, 0);
    algemeen->addWidget(kgKoepelOrganisatie, 6, 1, 1, 2);

    auto* adressen = new QHBoxLayout;
    for (int a = 0; a < 2; ++a) {
        auto* groep = new QGroupBox(a == 0 ? "Bezoekadres" : "Postadres", this);
        auto* f = new QFormLayout(groep);
        auto* nummer = new QHBoxLayout;
        nummer->addWidget(kgHuisNr[a]);
        nummer->addWidget(kgHuisNrExt[a]);
        f->addRow("Straat", kgStraat[a]);
        f->addRow("Huisnummer", nummer);
        f->addRow("Postcode", kgPostCode[a]);
        f->addRow("Plaats", kgPlaats[a]);
        f->addRow("Locatie", kgLocatie[a]);
        f->addRow("Land", kgLand[a]);
        adressen->addWidget(groep);
    }
    auto* kantoren = new QGroupBox("Belastingkantoor", this);
    auto* k = new QGridLayout(kantoren);
    k->addWidget(new QLabel("Particulieren", this), 0, 0);
    k->addWidget(cmbKantPart, 1, 0);
    k->addWidget(new QLabel("Ondernemers", this), 0, 1);
    k->addWidget(cmbKantOnd, 1, 1);
    for (int i = 0; i < 3; ++i) {
        k->addWidget(lPartAdres[i], 2 + i, 0);
        k->addWidget(lOndAdres[i], 2 + i, 1);
    }
    auto* onder = new QFormLayout;
    onder->addRow("Motivering bijzonder uitstel", kgMtvBijzUitstel);
    lOpslag_ = new QLabel(QString::fromLatin1("Documentgroep voor EKA's"), this);
    lZvm_ = new QLabel("Instantie ZVM", this);
    onder->addRow(lOpslag_, cbxOpslagtabel);
    onder->addRow(lZvm_, cbxZVMinstantie);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(algemeen);
    laag->addLayout(adressen);
    laag->addWidget(kantoren);
    laag->addLayout(onder);
    laag->addLayout(knoppen);
}

TdlgKantoorDB::~TdlgKantoorDB() = default;

bool TdlgKantoorDB::Initialiseer(std::int32_t* kantoorID)
{
    id_ = kantoorID;
    HlvKantorenRec& rec = g_->rec;
    if (kantoorID && *kantoorID != 0) {
        std::int64_t houder = 0;
        try {
            houder = LockKantoor(*kantoorID);
        } catch (const std::exception& e) {
            ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
            return false;
        }
        bewerkt_ = true;
        if (houder != 0) {
            const int keuze = MessageDialog("De kantoorgegevens worden momenteel bewerkt door " + GetGebruikerNaam(houder),
                                            mtWarning, Knop(mbOK) | Knop(mbIgnore), 0);
            if (keuze != ModalResultVanKnop(mbIgnore)) {
                bewerkt_ = false;  // the other user's lock stays his
                return false;
            }
            g_->vreemdSlot = true;
        }
        GetKantoor(*kantoorID, rec);
        g_->geladen = rec;
        const bool vast = !rec.BECONnr.empty() && CheckBECONnr(rec.BECONnr);
        kgBeconNr->setReadOnly(vast);
        ebWijzigBecon->setVisible(vast);
        setWindowTitle("Wijzigen kantoorgegevens");
    } else {
        rec = HlvKantorenRec{};
        rec.Nieuw = true;
        setWindowTitle("Nieuw kantoor toevoegen");
    }

    const bool zvm = TableExists("HlvZVM");
    cbxZVMinstantie->setVisible(zvm);
    lZvm_->setVisible(zvm);
    cbxZVMinstantie->clear();
    g_->zvmIds.clear();
    if (zvm) {
        cbxZVMinstantie->addItem(QString());
        g_->zvmIds.push_back(0);
        THlvAdoQuery q(" SELECT *\r\n FROM HlvZVM" + SqlWhere("(Flag = 1)"), 4);
        for (; !q.Eof(); q.Next()) {
            cbxZVMinstantie->addItem(NaarQString(q.AsString("Omschrijving")));
            g_->zvmIds.push_back(static_cast<std::int32_t>(q.AsInteger("ID")));
        }
        cbxZVMinstantie->setCurrentIndex(std::max(IndexVan(g_->zvmIds, rec.ZvmID), 0));
    }

    THlvDataModule* m = ModuleOfNull();
    const bool beveiligd = Beveiligd();
    cbxOpslagtabel->setVisible(beveiligd);
    lOpslag_->setVisible(beveiligd);
    cbxOpslagtabel->clear();
    if (beveiligd && m) {
        try {
            for (const std::string& groep : GetDocumentgroepen(*m))
                cbxOpslagtabel->addItem(NaarQString(groep));
            cbxOpslagtabel->setCurrentText(NaarQString(
                rec.Nieuw ? DocumentgroepVanOpslagtabel(GetHuidigeOpslagtabel(*m)) : rec.EKAblobTabel));
        } catch (const std::exception& e) {
            cbxOpslagtabel->setEnabled(false);
            MessageDialog(std::string("Fout bij halen opslagtabellen:\n\r") + e.what(), mtError, mbOKAlleen, 0);
        }
    }
    VulInspecties();
    NaarFormulier();
    if (g_->geladen.ID != 0)
        OnthoudGetoond();
    gewijzigd_ = false;
    WerkLabelsBij();
    return true;
}

void TdlgKantoorDB::VulInspecties()
{
    const HlvKantorenRec& rec = g_->rec;
    const auto vul = [](QComboBox* box, std::int32_t code, const char* voorwaarde) {
        TStringList lijst;
        const std::int32_t index = VulInspectieLijst(lijst, code, voorwaarde, false);
        box->clear();
        for (int i = 0; i < lijst.Count(); ++i)
            box->addItem(NaarQString(lijst.Strings(i)));
        box->setCurrentIndex(index);
    };
    vul(cmbKantPart, rec.KiParticulierenNr, "SoortInsp = 'P' OR SoortInsp = 'PO'");
    vul(cmbKantOnd, rec.KiOndernemersNr, "SoortInsp = 'O' OR SoortInsp = 'PO'");
    ToonInspectie(cmbKantPart, lPartAdres);
    ToonInspectie(cmbKantOnd, lOndAdres);
}

void TdlgKantoorDB::ToonInspectie(QComboBox* lijst, QLabel* const* regels)
{
    const std::int32_t code = InspectieCodeUitItem(VanQString(lijst->currentText()));
    TInspectieRec inspectie;
    if (code != 0)
        GetInspectie(code, inspectie);
    const auto tekst = InspectieAdresRegels(inspectie);
    for (int i = 0; i < 3; ++i)
        regels[i]->setText(code != 0 ? NaarQString(tekst[static_cast<std::size_t>(i)]) : QString());
    HlvKantorenRec& rec = g_->rec;
    const std::string naam = code != 0 ? inspectie.Plaats + " " + inspectie.SoortInsp : std::string();
    if (lijst == cmbKantPart) {
        rec.KiParticulierenNr = code;
        rec.KiParticulierenNaam = naam;
    } else {
        rec.KiOndernemersNr = code;
        rec.KiOndernemersNaam = naam;
    }
}

void TdlgKantoorDB::NaarFormulier()
{
    const HlvKantorenRec& r = g_->rec;
    kgKantoorNaam->setText(NaarQString(r.Kantoornaam));
    kgBeconNr->setText(NaarQString(r.BECONnr));
    kgTelefoon->setText(NaarQString(r.Telefoon));
    kgFax->setText(NaarQString(r.Fax));
    kgEmail->setText(NaarQString(r.Email));
    kgKoepelOrganisatie->setText(NaarQString(r.KoepelOrganisatie));
    const HlvAdressenRec* adres[2] = {&r.BezoekAdres, &r.PostAdres};
    for (int a = 0; a < 2; ++a) {
        kgStraat[a]->setText(NaarQString(adres[a]->StraatPostbus));
        kgHuisNr[a]->setText(NaarQString(adres[a]->Huisnr));
        kgHuisNrExt[a]->setText(NaarQString(adres[a]->Huisnr2));
        kgPostCode[a]->setText(NaarQString(adres[a]->Postcode));
        kgPlaats[a]->setText(NaarQString(adres[a]->Plaats));
        kgLocatie[a]->setText(NaarQString(adres[a]->Locatie));
        kgLand[a]->setText(NaarQString(adres[a]->Land));
    }
    kgMtvBijzUitstel->setPlainText(NaarQString(r.MtvBijzUitstel));
}

void TdlgKantoorDB::VanFormulier()
{
    HlvKantorenRec& r = g_->rec;
    r.Kantoornaam = VanQString(kgKantoorNaam->text());
    r.BECONnr = VanQString(kgBeconNr->text());
    r.Telefoon = VanQString(kgTelefoon->text());
    r.Fax = VanQString(kgFax->text());
    r.Email = VanQString(kgEmail->text());
    r.KoepelOrganisatie = VanQString(kgKoepelOrganisatie->text());
    HlvAdressenRec* adres[2] = {&r.BezoekAdres, &r.PostAdres};
    for (int a = 0; a < 2; ++a) {
        adres[a]->StraatPostbus = VanQString(kgStraat[a]->text());
        adres[a]->Huisnr = VanQString(kgHuisNr[a]->text());
        adres[a]->Huisnr2 = VanQString(kgHuisNrExt[a]->text());
        adres[a]->Postcode = VanQString(kgPostCode[a]->text());
        adres[a]->Plaats = VanQString(kgPlaats[a]->text());
        adres[a]->Locatie = VanQString(kgLocatie[a]->text());
        adres[a]->Land = VanQString(kgLand[a]->text());
    }
    r.MtvBijzUitstel = VanQString(kgMtvBijzUitstel->toPlainText());
}

// The document group and the ZVM body as the lists show them.
void TdlgKantoorDB::LeesLijsten(HlvKantorenRec& rec) const
{
    if (cbxOpslagtabel->isVisibleTo(this) && cbxOpslagtabel->isEnabled())
        rec.EKAblobTabel = VanQString(cbxOpslagtabel->currentText());
    if (cbxZVMinstantie->isVisibleTo(this) && cbxZVMinstantie->currentIndex() >= 0)
        rec.ZvmID = g_->zvmIds[static_cast<std::size_t>(cbxZVMinstantie->currentIndex())];
}

// The loaded row as the form gives it back, read as OK reads it: what differs from this at OK is what the
// user changed.
void TdlgKantoorDB::OnthoudGetoond()
{
    VanFormulier();
    HlvKantorenRec getoond = g_->rec;
    LeesLijsten(getoond);
    Normaliseer(getoond);
    g_->getoond = getoond;
}

// The row in the form the checks of OK give it, without their messages.
void TdlgKantoorDB::Normaliseer(HlvKantorenRec& rec) const
{
    ControleerKantoor(rec);
    for (HlvAdressenRec* adres : {&rec.BezoekAdres, &rec.PostAdres}) {
        HlvAdresRec controle = NaarNAWAdres(*adres);
        std::string reden;
        ControleerNAWAdres(controle, reden);
        adres->Postcode = controle.Postcode;
    }
}

void TdlgKantoorDB::WerkLabelsBij()
{
    std::string becon;
    for (char c : VanQString(kgBeconNr->text()))
        if (c >= '0' && c <= '9')
            becon += c;
    const std::string naam = VanQString(kgKantoorNaam->text());
    LBeconNtOk->setVisible(!becon.empty() && !CheckBECONnr(becon));
    LVulNaamIn->setVisible(gewijzigd_ && Trim(naam).empty());
    LVulEigenNaamIn->setVisible(naam == kStandaardNaam);
}

bool TdlgKantoorDB::VerlaatBecon()
{
    const std::string waarde = Trim(VanQString(kgBeconNr->text()));
    if (waarde.empty())
        return true;
    // A refused number stays in the field, marked; OK refuses it with its reason.
    if (!CheckBECONnr(waarde))
        return false;
    if (waarde != g_->rec.BECONnr && BestaatBecon(waarde, g_->rec.ID))
        MessageDialog("Dit beconnummer is ook \r\nbij een ander kantoor ingevuld.", mtInformation, mbOKAlleen, 0);
    return true;
}

void TdlgKantoorDB::VerlaatNaam()
{
    const std::string naam = Trim(VanQString(kgKantoorNaam->text()));
    if (!naam.empty() && naam != g_->rec.Kantoornaam && BestaatKantoornaam(naam, g_->rec.ID))
        MessageDialog("Deze kantoornaam is ook \r\nbij een ander kantoor ingevuld.", mtInformation, mbOKAlleen, 0);
}

void TdlgKantoorDB::ebWijzigBeconClick()
{
    if (MessageDialog("Elektronische kopie\xEBn van aanslagen (EKA's) en bestellingen \r\nvan EKA's zijn via het "
                      "beconnummer aan een kantoor gekoppeld. \r\n\r\nWeet u zeker dat u het beconnummer wilt wijzigen? ",
                      mtConfirmation, mbJaNee, 0) != mrYes)
        return;
    kgBeconNr->setReadOnly(false);
    ebWijzigBecon->setVisible(false);
}

// The checks of OK on the row about to be stored, with their messages; the BECON number, the name and the
// postcodes are normalised in it.
bool TdlgKantoorDB::ControleerMetMeldingen(HlvKantorenRec& rec)
{
    // After a refusal's message the cursor goes to the refused field.
    TKantoorVeld veld = TKantoorVeld::Kantoornaam;
    const std::string fout = ControleerKantoor(rec, &veld);
    if (!fout.empty()) {
        MessageDialog(fout, mtWarning, mbOKAlleen, 0);
        NaarGeweigerdVeld(veld == TKantoorVeld::Beconnummer ? kgBeconNr : kgKantoorNaam);
        return false;
    }
    const std::pair<HlvAdressenRec*, const char*> adressen[] = {{&rec.BezoekAdres, "Bezoekadres:\r\n"},
                                                                {&rec.PostAdres, "Postadres:\r\n"}};
    for (std::size_t i = 0; i < std::size(adressen); ++i) {
        const auto& [adres, kop] = adressen[i];
        HlvAdresRec controle = NaarNAWAdres(*adres);
        std::string reden;
        TAdresVeld adresVeld = TAdresVeld::Straat;
        if (!ControleerNAWAdres(controle, reden, &adresVeld) &&
            MessageDialog(kop + reden, mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) != ModalResultVanKnop(mbIgnore)) {
            NaarGeweigerdVeld(adresVeld == TAdresVeld::Postcode     ? kgPostCode[i]
                              : adresVeld == TAdresVeld::Huisnummer ? kgHuisNr[i]
                                                                    : kgStraat[i]);
            return false;
        }
        adres->Postcode = controle.Postcode;
    }
    return true;
}

void TdlgKantoorDB::bbOkClick()
{
    VanFormulier();
    HlvKantorenRec& rec = g_->rec;
    LeesLijsten(rec);
    try {
        if (g_->geladen.ID != 0 && g_->geladen.ID == rec.ID) {
            // A colleague may have stored this office while the dialog was open (past the question that named
            // him): his changes stay, a field both changed is asked about, and the checks see the office as
            // it will be stored. The input is compared in the form the checks give it, as the loaded row was.
            HlvKantorenRec eigen = rec;
            Normaliseer(eigen);
            if (!BewaarKantoorVeldsgewijs(
                    g_->geladen, g_->getoond, eigen, [this](HlvKantorenRec& k) { return ControleerMetMeldingen(k); },
                    g_->vreemdSlot))
                return;
            rec = eigen;
        } else {
            if (!ControleerMetMeldingen(rec))
                return;
            BergKantoor(rec);
        }
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
        return;
    }
    opgeslagen_ = true;
    if (id_)
        *id_ = rec.ID;
    accept();
}

void TdlgKantoorDB::reject()
{
    if (gewijzigd_ && MessageDialog("U hebt gegevens gewijzigd. Wilt u dit venster sluiten\r\nzonder de gewijzigde "
                                    "gegevens op te slaan?",
                                    mtConfirmation, mbJaNee, 0) == mrNo)
        return;
    QDialog::reject();
}

void TdlgKantoorDB::done(int resultaat)
{
    // An office that was opened for editing and not stored gives its lock back; a lock of another user on
    // which Ignore was chosen stays his.
    if (bewerkt_ && !opgeslagen_ && !g_->vreemdSlot && id_ && *id_ != 0) {
        bewerkt_ = false;
        try {
            UnLockKantoor(*id_);
        } catch (const std::exception& e) {
            ErrorMessage(std::string("Vrijgeven kantoorrecord mislukt:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
        }
    }
    QDialog::done(resultaat);
}

// ---- TdlgVerwijderKantoor ---------------------------------------------------------------------------------------

TdlgVerwijderKantoor::TdlgVerwijderKantoor(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgVerwijderKantoor");
    setWindowTitle("Wizard kantoor verwijderen");
    Paginas = new QStackedWidget(this);
    const auto pagina = [this](const char* kop, std::initializer_list<const char*> teksten, QWidget* veld) {
        auto* p = new QWidget(Paginas);
        auto* l = new QVBoxLayout(p);
        auto* titel = new QLabel(QString::fromLatin1(kop), p);
        QFont vet = titel->font();
        vet.setBold(true);
        titel->setFont(vet);
        l->addWidget(titel);
        if (veld)
            l->addWidget(veld);
        for (const char* t : teksten)
            l->addWidget(new QLabel(QString::fromLatin1(t), p));
        l->addStretch();
        Paginas->addWidget(p);
        return l;
    };
    ComboBoxDel = new QComboBox(this);
    ComboBoxAlt = new QComboBox(this);
    pagina("Selecteer het te verwijderen kantoor",
           {"U verwijdert het kantoor uit de lijst van kantoren. De klanten en gebruikers \n"
            "van dit kantoor worden verplaatst naar een ander kantoor. ",
            "Ook de EKA's en bestellingen blijven bewaard, maar zijn na het verwijderen \n"
            "alleen toegankelijk via een kantoor met hetzelfde beconnummer. "},
           ComboBoxDel);
    pagina("Klanten en gebruikers verplaatsen naar:",
           {"De klanten en gebruikers van het te verwijderen kantoor \nworden ondergebracht bij een ander kantoor.",
            "Wilt u de klanten van dit kantoor verwijderen, verwijder ze dan eerst vanuit de klantenlijst."},
           ComboBoxAlt);
    LTeVerwijderen = new QLabel(this);
    LAlternatief = new QLabel(this);
    auto* laatste = pagina("Te verwijderen kantoor:", {}, LTeVerwijderen);
    laatste->insertWidget(2, new QLabel("Klik op \"verwijderen\" om dit kantoor te verwijderen. De klanten \n"
                                        "en gebruikers van dit kantoor worden verplaatst naar:",
                                        this));
    laatste->insertWidget(3, LAlternatief);
    laatste->insertWidget(4, new QLabel("De EKA's en bestellingen van het te verwijderen kantoor kunnen \n"
                                        "worden  geraadpleegd via een kantoor met hetzelfde beconnummer. ",
                                        this));
    bbVorige = new QPushButton("Vorige", this);
    bbVolgende = new QPushButton("Volgende", this);
    bbVerwijderen = new QPushButton("Verwijderen", this);
    bbAnnuleren = new QPushButton("Annuleren", this);
    connect(bbVorige, &QPushButton::clicked, this, &TdlgVerwijderKantoor::Vorige);
    connect(bbVolgende, &QPushButton::clicked, this, &TdlgVerwijderKantoor::Volgende);
    connect(bbVerwijderen, &QPushButton::clicked, this, &TdlgVerwijderKantoor::bbVerwijderenClick);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    for (QPushButton* k : {bbVorige, bbVolgende, bbVerwijderen, bbAnnuleren})
        knoppen->addWidget(k);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(Paginas, 1);
    laag->addLayout(knoppen);
}

void TdlgVerwijderKantoor::Initialiseer(std::int32_t kantoorID)
{
    LeesKantoren(ComboBoxDel, ids_);
    ComboBoxDel->setCurrentIndex(std::max(IndexVan(ids_, kantoorID), 0));
    ToonPagina(0);
}

void TdlgVerwijderKantoor::ToonPagina(int pagina)
{
    Paginas->setCurrentIndex(pagina);
    bbVorige->setVisible(pagina > 0);
    bbVolgende->setVisible(pagina < 2);
    bbVerwijderen->setVisible(pagina == 2);
}

void TdlgVerwijderKantoor::Volgende()
{
    const int pagina = Paginas->currentIndex();
    if (pagina == 0) {
        const std::int32_t weg = ComboBoxDel->currentIndex() >= 0 ? ids_[static_cast<std::size_t>(ComboBoxDel->currentIndex())] : 0;
        if (IndexVan(ids_, weg) < 0) {
            MessageDialog("DelKantoorID niet gevonden in lijst met kantoren", mtError, mbOKAlleen, 0);
            return;
        }
        LeesKantoren(ComboBoxAlt, altIds_, weg);
        ComboBoxAlt->setCurrentIndex(std::max(IndexVan(altIds_, altKeuze_), 0));
    } else if (pagina == 1) {
        if (ComboBoxAlt->currentIndex() < 0)
            return;
        altKeuze_ = altIds_[static_cast<std::size_t>(ComboBoxAlt->currentIndex())];
        const auto regel = [](std::int32_t id) {
            HlvKantorenRec k;
            GetKantoor(id, k);
            return NaarQString(k.Kantoornaam + "\t  beconnr: " + k.BECONnr);
        };
        LTeVerwijderen->setText(regel(ids_[static_cast<std::size_t>(ComboBoxDel->currentIndex())]));
        LAlternatief->setText(regel(altKeuze_));
    }
    ToonPagina(std::min(pagina + 1, 2));
}

void TdlgVerwijderKantoor::Vorige()
{
    if (Paginas->currentIndex() == 2 && ComboBoxAlt->currentIndex() >= 0)
        altKeuze_ = altIds_[static_cast<std::size_t>(ComboBoxAlt->currentIndex())];
    ToonPagina(std::max(Paginas->currentIndex() - 1, 0));
}

void TdlgVerwijderKantoor::bbVerwijderenClick()
{
    const std::int32_t weg = ids_[static_cast<std::size_t>(ComboBoxDel->currentIndex())];
    try {
        VerwijderKantoor(weg, altKeuze_);
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
        return;
    }
    accept();
}

} // namespace halvorin

/*
 * Three modal dialogs around the users of the database: choosing a user from a list, entering a
 * password change, and viewing and editing one user's data. The free functions at the top build a
 * dialog on the stack, initialise it and run it; the choice comes back through the caller's ID,
 * while the data dialog writes to the database itself. That dialog works on one record in memory:
 * Initialiseer reads it, NaarFormulier and VanFormulier carry it to and from the fields, and done
 * stores it on closing. It also starts the other two dialogs, the list to pick a manager and the
 * password form for the current login. Initialiseer must run before a dialog is shown, because it
 * fills the lists and decides which controls are visible.
 */
#include "admin/ui/user_dialogs.h"

#include "admin/ui/context_help.h"
#include "admin/ui/db_list.h"
#include "admin/ui/personal_client_list_dialog.h"
#include "admin/user_admin.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/offices.h"
#include "database/users.h"
#include "foundation/error_routine.h"
#include "foundation/house_lists.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "forms/basis_form.h"
#include "forms/character_set_field.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace halvorin {

namespace {

// A text that the user cannot change, shown in a frame as high as an entry field beside it: an empty one keeps its
// place in the form and its row the height of the others.
class TAlleenLezenVeld final : public QLabel {
public:
    explicit TAlleenLezenVeld(QWidget* ouder) : QLabel(ouder)
    {
        setFrameShape(QFrame::StyledPanel);
        setIndent(3);
    }
    // Both hints go through the same correction: a layout that squeezes the row to its minimum
    // would otherwise make the label lower than the entry fields.
    QSize sizeHint() const override { return MetVeldHoogte(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return MetVeldHoogte(QLabel::minimumSizeHint()); }

private:
    // The height the platform gives an entry field of this font.
    QSize MetVeldHoogte(QSize maat) const
    {
        // The style works out the height from the option, so it needs this label's font and state
        // and the platform's frame width; without lineWidth the frame would be missing from the
        // result.
        QStyleOptionFrame optie;
        optie.initFrom(this);
        optie.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &optie, this);
        // The text area is at least 14 high with 2 added: a font of height 12 gives 16, one of
        // height 18 gives 20. The style then adds its own frame around that.
        const int binnen = std::max(fontMetrics().height(), 14) + 2;
        const int veld = style()->sizeFromContents(QStyle::CT_LineEdit, &optie, QSize(maat.width(), binnen), this).height();
        // The label's own height wins when it is the larger one, so text is not cut off to match
        // an entry field. The width stays as QLabel computed it.
        maat.setHeight(std::max(maat.height(), veld));
        return maat;
    }
};

// The number of characters a field of the user dialog takes, kept beside the field.
constexpr const char* kVeldLengte = "veldLengte";

// A stored text goes into its field whole: a text longer than the field takes (written by another program on
// the same database) is shown as it is and stored again as it is when the dialog closes; what the user types
// stays within the field's own length.
void ToonHeel(QLineEdit* veld, const std::string& tekst)
{
    const QString waarde = NaarQString(tekst);
    // The limit must be raised before setText, which cuts text at maxLength. For a field of 50, a
    // stored text of 60 characters sets the limit to 60, and a later text of 30 brings it back to
    // 50, because the property and not the current limit is the starting point.
    veld->setMaxLength(std::max(veld->property(kVeldLengte).toInt(), static_cast<int>(waarde.size())));
    veld->setText(waarde);
}

// Asks for help on a topic by its name, with the calling dialog as owner of the request.
void Help(QWidget* eigenaar, const char* onderwerp)
{
    THelpAanvraag aanvraag;
    aanvraag.soort = THelpAanvraag::Soort::Onderwerp;
    aanvraag.tekst = onderwerp;
    aanvraag.eigenaar = eigenaar;
    VraagHelp(aanvraag);
}

} // namespace

// The ID is both input and output: on entry it says which user to select, 0 for none. True with ID
// 0 means that the user explicitly chose nobody; on false the ID is unchanged.
bool KiesGebruiker(QWidget* eigenaar, std::int32_t& id)
{
    TdlgKiesGebruiker dlg(eigenaar);
    dlg.Initialiseer(&id);
    return dlg.exec() == QDialog::Accepted;
}

// Initialiseer throws when the user does not exist, so the exception reaches the caller before
// anything is shown. The result only tells how the dialog was closed: on mrCancel the data has
// been stored as well, see done.
int ToonGebruikerGegevens(QWidget* eigenaar, std::int32_t gebruikerID)
{
    TdlgGebruikerGegevens dlg(eigenaar);
    dlg.Initialiseer(gebruikerID);
    return dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

// ---- TdlgKiesGebruiker ------------------------------------------------------------------------------------------

TdlgKiesGebruiker::TdlgKiesGebruiker(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgKiesGebruiker");
    setWindowTitle("Kies gebruiker");
    resize(760, 380);

    DBGrid = new THlvDbLijst(this);
    DBGrid->setObjectName("DBGrid");
    DBGrid->VeldID = "ID";
    DBGrid->Caption = "Overzicht gebruikers";
    DBGrid->VeldKlantNaam = "Gebruikersnaam";
    DBGrid->IniSection = "KiesGebruiker";
    DBGrid->DefinieerKolommen({{"Gebruikersnaam", 143, TUitlijning::Links, "Gebruiker", true},
                               {"Naam", 64, TUitlijning::Links, "Naam", true},
                               {"TelefoonNr", 64, TUitlijning::Links, "Telefoon", true},
                               {"Kantoornaam", 64, TUitlijning::Links, "Kantoor", true},
                               {"Omschrijving", 64, TUitlijning::Links, "Functie", true},
                               {"Manager", 64, TUitlijning::Links, "Manager", true},
                               {"Email", 150, TUitlijning::Links, "Email", true}});
    // The check boxes are created further down; the lambda reaches them through this when a query
    // runs, so each query follows their state at that moment.
    DBGrid->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = GebruikersLijstSql(cbxOudMedewerkers->isChecked(), cbxAlleKantoren->isChecked(), HuidigKantoor.ID);
    };
    // The list passes the name of the column to sort on, and it is replaced here by the field name
    // to use in the query.
    DBGrid->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) { veld = GebruikerSorteerVeld(veld); };
    // A double click takes the same path as OK, including the check that there is a row to choose.
    DBGrid->OnDblClick = [this] { bbOkClick(); };
    // The names, offices and functions of the users read show whole where the dialog has the room for them.
    DBGrid->OnAfterSQL = [this](THlvDbLijst*) {
        // The first query runs from Initialiseer, before the dialog is shown and its width is
        // known; showEvent does the widening for those rows.
        if (isVisible())
            DBGrid->GeefVrijeRuimteAanAfgekapteKolommen();
    };

    cbxOudMedewerkers = new QCheckBox("Inclusief oud-medewerkers", this);
    cbxAlleKantoren = new QCheckBox("Alle kantoren", this);
    // The signal clicked comes from the user only and not from setChecked in code, so setting a
    // box from code does not run the query.
    connect(cbxOudMedewerkers, &QCheckBox::clicked, this, [this] { DBGrid->UitvoerenQuery(); });
    connect(cbxAlleKantoren, &QCheckBox::clicked, this, [this] { DBGrid->UitvoerenQuery(); });

    bbOk = new QPushButton("OK", this);
    bbOk->setDefault(true);
    bbCancel = new QPushButton("Annuleren", this);
    bbHelp = new QPushButton("&Help", this);
    bbNiemand = new QPushButton("Niemand kiezen", this);
    connect(bbOk, &QPushButton::clicked, this, &TdlgKiesGebruiker::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbNiemand, &QPushButton::clicked, this, &TdlgKiesGebruiker::bbNiemandClick);
    connect(bbHelp, &QPushButton::clicked, this, [this] { Help(this, "Kies_gebruiker"); });

    auto* vakjes = new QHBoxLayout;
    vakjes->addWidget(cbxOudMedewerkers);
    vakjes->addWidget(cbxAlleKantoren);
    vakjes->addStretch();
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbNiemand);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(DBGrid, 1);
    laag->addLayout(vakjes);
    laag->addLayout(knoppen);
}

// Keeps the pointer and writes the choice through it on closing, so the variable must outlive the
// dialog. A null pointer is allowed: the list then opens without a preselected user and the choice
// is not passed on.
void TdlgKiesGebruiker::Initialiseer(std::int32_t* id)
{
    id_ = id;
    // A box is shown only when it can make a difference: former employees must exist, and there
    // must be more than one office.
    cbxOudMedewerkers->setVisible(BestaanOudMedewerkers());
    cbxAlleKantoren->setVisible(AantalKantoren() > 1);
    // The list is set up once; a repeated call on the same dialog only reads the rows again.
    if (!DBGrid->Geinitialiseerd())
        DBGrid->Initialiseer();
    else
        DBGrid->UitvoerenQuery();
    // Selecting has to wait until the query has filled the list. ID 0 stands for no user and is
    // not looked up.
    if (id_ && *id_ != 0)
        DBGrid->GaNaarID(*id_);
}

// Makes up for the widening that OnAfterSQL skips as long as the dialog is not visible.
void TdlgKiesGebruiker::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    // The view's width is known once the dialog is laid out for its showing.
    layout()->activate();
    DBGrid->GeefVrijeRuimteAanAfgekapteKolommen();
}

void TdlgKiesGebruiker::bbOkClick()
{
    // An empty list gives -1. When there are rows but none is current, the first one counts: with
    // 3 rows and a current row of -1, row 0 is taken.
    const int rij = DBGrid->RijAantal() > 0 ? std::max(DBGrid->HuidigeRij(), 0) : -1;
    const ado::Value* id = rij >= 0 ? DBGrid->Veld(rij, "ID") : nullptr;
    // Reached for an empty list and also for a row without an ID value. The dialog stays open and
    // the caller's ID is not touched.
    if (!id) {
        MessageDialog("Geen gebruiker geselecteerd!", mtWarning, mbOKAlleen, 0);
        return;
    }
    if (id_)
        *id_ = static_cast<std::int32_t>(id->AsInteger());
    accept();
}

// Closes with Accepted just like OK, so that the caller can tell "nobody", ID 0, from a cancelled
// dialog.
void TdlgKiesGebruiker::bbNiemandClick()
{
    if (id_)
        *id_ = 0;
    accept();
}

// ---- TfrmWachtwoord ---------------------------------------------------------------------------------------------

TfrmWachtwoord::TfrmWachtwoord(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("frmWachtwoord");
    setWindowTitle("Corvane desktop database wachtwoord wijzigen");
    const auto maakVeld = [this](const char* naam) {
        auto* veld = new QLineEdit(this);
        veld->setObjectName(naam);
        veld->setEchoMode(QLineEdit::Password);
        // Letters and digits only. The pattern also accepts an empty text, which matters for
        // Enter: QLineEdit sends returnPressed only when the validator finds the content
        // acceptable.
        veld->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), veld));
        return veld;
    };
    eOud = maakVeld("eOud");
    eNieuw = maakVeld("eNieuw");
    eNieuwNogmaals = maakVeld("eNieuwNogmaals");
    bbOk = new QPushButton("OK", this);
    bbCancel = new QPushButton("Annuleren", this);
    // Enter moves to the next field; only the button itself confirms.
    for (QPushButton* knop : {bbOk, bbCancel}) {
        knop->setAutoDefault(false);
        knop->setDefault(false);
    }
    connect(eOud, &QLineEdit::returnPressed, this, [this] { eNieuw->setFocus(); });
    connect(eNieuw, &QLineEdit::returnPressed, this, [this] { eNieuwNogmaals->setFocus(); });
    connect(eNieuwNogmaals, &QLineEdit::returnPressed, this, [this] { bbOk->setFocus(); });
    connect(bbOk, &QPushButton::clicked, this, &TfrmWachtwoord::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* velden = new QFormLayout;
    velden->addRow("Huidig wachtwoord", eOud);
    velden->addRow("Nieuw wachtwoord", eNieuw);
    velden->addRow("Nieuw wachtwoord (nogmaals)", eNieuwNogmaals);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(velden);
    laag->addLayout(knoppen);
}

// The check works on copies of the three texts, and what it leaves in them goes back into the
// fields whether it refuses or not. On acceptance this matters too, since GetOudWachtwoord and
// GetNieuwWachtwoord read the fields after the dialog has closed.
void TfrmWachtwoord::bbOkClick()
{
    std::string oud = VanQString(eOud->text());
    std::string nieuw = VanQString(eNieuw->text());
    std::string nogmaals = VanQString(eNieuwNogmaals->text());
    const std::string fout = ControleerWachtwoordWijziging(oud, nieuw, nogmaals);
    eOud->setText(NaarQString(oud));
    eNieuw->setText(NaarQString(nieuw));
    eNieuwNogmaals->setText(NaarQString(nogmaals));
    if (!fout.empty()) {
        MessageDialog(fout, mtWarning, mbOKAlleen, 0);
        // The cursor into the field the check refused: the old password, a new one left empty, or the repeat.
        NaarGeweigerdVeld(oud.empty() ? eOud : nieuw.empty() ? eNieuw : eNieuwNogmaals);
        return;
    }
    accept();
}

// Reads the field itself, so it can be called after exec as long as the dialog object exists.
std::string TfrmWachtwoord::GetOudWachtwoord() const
{
    return Trim(VanQString(eOud->text()));
}

std::string TfrmWachtwoord::GetNieuwWachtwoord() const
{
    return Trim(VanQString(eNieuw->text()));
}

// ---- TdlgGebruikerGegevens --------------------------------------------------------------------------------------

struct TdlgGebruikerGegevens::Gegevens {
    // The working copy of the user: the dialog edits it, and only OpslaanGebruiker writes it to
    // the database.
    THlvGebruikerRec rec;
    // Both lists run parallel to their combo boxes: item i of the box belongs to entry i here,
    // which is how VanFormulier gets from a choice to an ID. Sorting or filtering a box separately
    // would break that.
    TIDstringlist kantoren;
    TIDstringlist functies;
    // Both flags stay false when there is no data module, which gives the form without the
    // administrator's controls and without the document group.
    bool beheerder = false;
    bool beveiligd = false;
};

TdlgGebruikerGegevens::TdlgGebruikerGegevens(QWidget* eigenaar) : QDialog(eigenaar), g_(std::make_unique<Gegevens>())
{
    setObjectName("dlgGebruikerGegevens");
    setWindowTitle("Gegevens gebruiker");

    clgebruikersnaam = new QLabel(this);
    const auto veld = [this](const char* naam, int lengte) {
        auto* v = new QLineEdit(this);
        v->setObjectName(naam);
        v->setMaxLength(lengte);
        // The field's own length is kept apart from maxLength, because ToonHeel can raise the
        // latter for a long stored text.
        v->setProperty(kVeldLengte, lengte);
        return v;
    };
    kgNaam = veld("kgNaam", 50);
    kgGebrVoorVoegsels = veld("kgGebrVoorVoegsels", 20);
    kgGebrTussenvoegsels = veld("kgGebrTussenvoegsels", 20);
    kgGebrAchternaam = veld("kgGebrAchternaam", 50);
    kgTelefoon = veld("kgTelefoon", 20);
    TelefoonVeld(kgTelefoon);
    kgEmail = veld("kgEmail", 100);
    cbxKantoor = new QComboBox(this);
    cbxKantoor->setObjectName("cbxKantoor");
    cbxFunctie = new QComboBox(this);
    cbxFunctie->setObjectName("cbxFunctie");
    // The function has two controls in one row, the combo box for an administrator and this label
    // for others; Initialiseer shows one of them.
    clFunctie = new TAlleenLezenVeld(this);
    clFunctie->setObjectName("clFunctie");
    clManager1 = new TAlleenLezenVeld(this);
    clManager1->setObjectName("clManager1");
    clManager1->setMinimumWidth(180);
    btnManager1 = new QPushButton("manager", this);
    cbOpslagtabel = new QComboBox(this);
    cbOpslagtabel->setObjectName("cbOpslagtabel");

    bbOk = new QPushButton("&Sluiten", this);
    bbOk->setDefault(true);
    ebWachtwoord = new QPushButton(" Wachtwoord ", this);
    ebWachtwoord->setToolTip("Halvorin database wachtwoord wijzigen");
    bbKlantenlijst = new QPushButton("Klantenlijst", this);
    bbHelp = new QPushButton("&Help", this);
    // There is no cancel button: this one only closes, and the storing happens in done, as it does
    // for Escape or the window's close button.
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnManager1, &QPushButton::clicked, this, &TdlgGebruikerGegevens::KiesManager);
    connect(bbKlantenlijst, &QPushButton::clicked, this, &TdlgGebruikerGegevens::bbKlantenlijstClick);
    connect(ebWachtwoord, &QPushButton::clicked, this, &TdlgGebruikerGegevens::ebWachtwoordClick);
    connect(bbHelp, &QPushButton::clicked, this, [this] { Help(this, "Gegevens_gebruiker"); });

    auto* naamRij = new QHBoxLayout;
    naamRij->addWidget(kgGebrVoorVoegsels);
    naamRij->addWidget(new QLabel("|", this));
    naamRij->addWidget(kgGebrTussenvoegsels);
    auto* functieRij = new QHBoxLayout;
    functieRij->addWidget(cbxFunctie, 1);
    functieRij->addWidget(clFunctie, 1);
    auto* managerRij = new QHBoxLayout;
    managerRij->addWidget(clManager1, 1);
    managerRij->addWidget(btnManager1);
    // The label and the combo box sit in a widget of their own, so that hiding it removes the
    // whole row at once.
    groepRij_ = new QWidget(this);
    auto* groepLaag = new QHBoxLayout(groepRij_);
    groepLaag->setContentsMargins(0, 0, 0, 0);
    groepLaag->addWidget(new QLabel("Documentgroep", groepRij_));
    groepLaag->addWidget(cbOpslagtabel, 1);

    auto* velden = new QFormLayout;
    velden->addRow("Gebruikersnaam", clgebruikersnaam);
    velden->addRow("Assistent/Accordant naam", kgNaam);
    velden->addRow(new QLabel("Verzendernaam c.q. contactpersoon (vanaf 2013)", this));
    velden->addRow("Voorletters | tussenvoegsels", naamRij);
    velden->addRow("Achternaam", kgGebrAchternaam);
    velden->addRow("Telefoonnummer", kgTelefoon);
    velden->addRow("E-mail adres", kgEmail);
    velden->addRow("Kantoor", cbxKantoor);
    velden->addRow("Functie", functieRij);
    velden->addRow("Rapporteert aan", managerRij);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(ebWachtwoord);
    knoppen->addWidget(bbKlantenlijst);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(velden);
    laag->addWidget(groepRij_);
    laag->addLayout(knoppen);
}

TdlgGebruikerGegevens::~TdlgGebruikerGegevens() = default;

void TdlgGebruikerGegevens::Initialiseer(std::int32_t gebruikerID)
{
    Gegevens& g = *g_;
    // Comes first because the selections below depend on the record; an unknown user ends the
    // initialisation here.
    if (!GetGebruiker(gebruikerID, g.rec))
        throw std::runtime_error("Gebruiker met ID= " + std::to_string(gebruikerID) + " niet gevonden");
    THlvDataModule* module = GetHlvDataModule();
    g.beveiligd = module && IsBeveiligdeDatabase(*module);
    g.beheerder = module && IsDbBeheerder(*module);

    GetKantoren(g.kantoren, false, "");
    // The boxes are cleared before filling, so a second call does not double their items and break
    // the match with the ID lists.
    cbxKantoor->clear();
    for (int i = 0; i < g.kantoren.Count(); ++i)
        cbxKantoor->addItem(NaarQString(g.kantoren.Strings(i)));
    cbxKantoor->setCurrentIndex(g.kantoren.IndexOfID(g.rec.KantoorID));
    VulFunctieCodeLijst(g.functies);
    cbxFunctie->clear();
    for (int i = 0; i < g.functies.Count(); ++i)
        cbxFunctie->addItem(NaarQString(g.functies.Strings(i)));
    // A function code that is not in the list gives a negative index, and the first item is
    // selected instead.
    cbxFunctie->setCurrentIndex(std::max(g.functies.IndexOfID(g.rec.FunctieCode), 0));

    // The password of a server login with its own password; never on a database file.
    ebWachtwoord->setVisible(g.beveiligd && module && module->ConStrInfo().dbAuthentication == 4);
    // Without a data module the button stays visible; it is hidden only when the module reports
    // the use of personal client lists.
    bbKlantenlijst->setVisible(!(module && GebruikPersoonlijkeKlantenlijst(*module)));
    cbxFunctie->setVisible(g.beheerder);
    clFunctie->setVisible(!g.beheerder);
    btnManager1->setVisible(g.beheerder);

    groepRij_->setVisible(g.beveiligd);
    cbOpslagtabel->clear();
    // GetDocumentgroepen and GetHuidigeOpslagtabel need the module, so the box is filled only for
    // a secured database. Otherwise it stays empty with index -1, and OpslaanGebruiker then leaves
    // the storage table alone.
    if (g.beveiligd && module) {
        for (const std::string& groep : GetDocumentgroepen(*module))
            cbOpslagtabel->addItem(NaarQString(groep));
        cbOpslagtabel->setCurrentText(
            NaarQString(DocumentgroepVanOpslagtabel(GetHuidigeOpslagtabel(*module))));
    }
    // Follows the filling of the lists, since NaarFormulier looks up the function's name in one of
    // them. adjustSize comes last, when it is settled which rows are visible.
    NaarFormulier();
    ToonManager();
    adjustSize();
}

// Shows the record's texts. The combo boxes are not set here but in Initialiseer, and the manager
// is shown by ToonManager.
void TdlgGebruikerGegevens::NaarFormulier()
{
    const THlvGebruikerRec& r = g_->rec;
    clgebruikersnaam->setText(NaarQString(r.Gebruikersnaam));
    ToonHeel(kgNaam, r.Naam);
    ToonHeel(kgGebrVoorVoegsels, r.GebrVoorvoegsels);
    ToonHeel(kgGebrTussenvoegsels, r.GebrTussenvoegsels);
    ToonHeel(kgGebrAchternaam, r.GebrAchternaam);
    ToonHeel(kgTelefoon, r.TelefoonNr);
    ToonHeel(kgEmail, r.Email);
    // The function as the administrator's list names it ("(geen functie)" for none), else as its table does.
    const int functie = g_->functies.IndexOfID(r.FunctieCode);
    clFunctie->setText(NaarQString(functie >= 0 ? g_->functies.Strings(functie)
                                                : GetCodeOmschrijving(r.FunctieCode, "HlvFunctieCode")));
}

// The reverse of NaarFormulier, plus the two combo boxes. The manager is absent because
// KiesManager puts it in the record directly, and the user name because it cannot be edited here.
void TdlgGebruikerGegevens::VanFormulier()
{
    THlvGebruikerRec& r = g_->rec;
    r.Naam = VanQString(kgNaam->text());
    r.GebrVoorvoegsels = VanQString(kgGebrVoorVoegsels->text());
    r.GebrTussenvoegsels = VanQString(kgGebrTussenvoegsels->text());
    r.GebrAchternaam = VanQString(kgGebrAchternaam->text());
    r.TelefoonNr = VanQString(kgTelefoon->text());
    r.Email = VanQString(kgEmail->text());
    // Without a selection the index is -1 and the record keeps the office it had; the function
    // below follows the same rule.
    if (cbxKantoor->currentIndex() >= 0)
        r.KantoorID = g_->kantoren.GetID(cbxKantoor->currentIndex());
    if (cbxFunctie->currentIndex() >= 0)
        r.FunctieCode = g_->functies.GetID(cbxFunctie->currentIndex());
}

void TdlgGebruikerGegevens::ToonManager()
{
    const std::int32_t manager = g_->rec.Manager1ID;
    // ID 0 means that there is no manager: the field is emptied without looking up a name.
    clManager1->setText(manager != 0 ? NaarQString(GetGebruikerNaam(manager)) : QString());
}

void TdlgGebruikerGegevens::KiesManager()
{
    // The dialog works on a copy, so that cancelling or a refused choice leaves the record as it
    // was.
    std::int32_t keuze = g_->rec.Manager1ID;
    if (!KiesGebruiker(this, keuze))
        return;
    // For the user with ID 7, choosing 7 is refused, 12 is taken as the manager, and 0 from
    // "Niemand kiezen" removes the manager. The test on 0 keeps that last choice from being taken
    // for the user himself.
    if (keuze != 0 && keuze == g_->rec.ID)
        MessageDialog("Een gebruiker kan niet aan zichzelf rapporteren.\r\nKies een andere mananger.", mtWarning,
                      mbOKAlleen, 0);
    else
        g_->rec.Manager1ID = keuze;
    ToonManager();
}

// Writes the chosen document group and then the record. An exception is reported here and not
// passed on, so that done can still close the dialog; one raised while setting the group also
// skips the steps after it.
void TdlgGebruikerGegevens::OpslaanGebruiker()
{
    try {
        THlvDataModule* module = GetHlvDataModule();
        if (g_->beveiligd && module && cbOpslagtabel->currentIndex() >= 0)
            SetHuidigeOpslagtabel(*module, VanQString(cbOpslagtabel->currentText()));
        // Must precede BergGebruiker, because until then the typed texts exist only in the fields.
        VanFormulier();
        BergGebruiker(g_->rec);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij opslaan gebruikersgegevens:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

// The client list gets just the user's ID, so what is on the screen is stored first. Afterwards
// the form is filled again from the record in memory, not read anew from the database. Closing the
// dialog stores once more, since opgeslagen_ is not set here.
void TdlgGebruikerGegevens::bbKlantenlijstClick()
{
    OpslaanGebruiker();
    ToonPersoonlijkeKlantenlijst(this, g_->rec.ID);
    NaarFormulier();
    ToonManager();
}

void TdlgGebruikerGegevens::ebWachtwoordClick()
{
    THlvDataModule* module = GetHlvDataModule();
    if (!module)
        return;
    TfrmWachtwoord dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The login is that of the module's current user and not the name in the record on the screen.
    // It is copied before DisConnect, so that connecting again does not depend on what the module
    // still holds.
    const std::string login = module->HuidigeGebruiker.Gebruikersnaam;
    const std::string nieuw = dlg.GetNieuwWachtwoord();
    // A refused change shows the server's reason and keeps the old password and the connection.
    if (!module->WijzigWachtwoord(dlg.GetOudWachtwoord(), nieuw, login))
        return;
    // The change itself runs over the existing connection; only after it succeeds is that
    // connection replaced by one with the new password. If connecting fails, the error is shown
    // and the confirmation below is skipped.
    try {
        module->DisConnect();
        module->Verbind(login, nieuw);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij vervangen wachtwoord: \n\r") + e.what(), mtError, mbOKAlleen, 0, false);
        return;
    }
    MessageDialog("Uw nieuwe Halvorin database wachtwoord is aangepast.", mtInformation, mbOKAlleen, 0);
}

// In QDialog both accept and reject end in done, which makes this the one place that covers every
// button and key that closes the dialog.
void TdlgGebruikerGegevens::done(int resultaat)
{
    // Closing the dialog in any way stores the data.
    if (!opgeslagen_) {
        // Set before the storing, so that a second call of done, for instance while an error
        // message is open, does not store again. It is not reset here, so a dialog object stores
        // on closing just once.
        opgeslagen_ = true;
        OpslaanGebruiker();
    }
    // Comes after the storing: this call hides the dialog and lets exec return, after which
    // ToonGebruikerGegevens destroys it.
    QDialog::done(resultaat);
}

} // namespace halvorin

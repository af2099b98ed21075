/*
 * Lets the user pick one person from a database list, narrow that list with a filter, or create a
 * new person and take that one. Both dialogs work on the same caller-owned TKiesPersoonRec: the
 * filter dialog writes the criteria into it, the grid callback builds its SQL from it, and the
 * chosen KlantID goes back through it. After a query NaQuery selects a row, copies its ID and
 * updates the filter text and the "Geen filter" button. Initialiseer must run before the dialog is
 * shown, because the callbacks do nothing useful while the record pointer is null.
 */
#include "admin/ui/person_chooser_dialog.h"

#include "admin/ui/context_help.h"
#include "admin/ui/db_list.h"
#include "admin/ui/person_record_dialog.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/queries.h"
#include "forms/character_set_field.h"
#include "forms/window_positions.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QButtonGroup>

#include <algorithm>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Shared by the column settings of the grid and the stored window position, so both live in one
// ini section.
constexpr const char* kSectie = "KiesPersoon";

} // namespace

// The record may be changed even when this returns false: NaQuery fills in KlantID while the list
// loads, and filter criteria are kept. Callers should use KlantID only after true.
bool KiesPersoon(QWidget* eigenaar, TKiesPersoonRec& rec)
{
    TdlgKiesPersoon dlg(eigenaar);
    dlg.Initialiseer(&rec);
    return dlg.exec() == QDialog::Accepted;
}

// ---- TdlgSelectPersoon ----------------------------------------------------------------------------------------

TdlgSelectPersoon::TdlgSelectPersoon(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgSelectPersoon");
    setWindowTitle("Filteren");
    kgNaam = new QLineEdit(this);
    kgNaam->setObjectName("kgNaam");
    kgKlantnummer = new QLineEdit(this);
    kgKlantnummer->setObjectName("kgKlantnummer");
    kgKlantnummer->setMaxLength(10);
    kgSofi = new QLineEdit(this);
    kgSofi->setObjectName("kgSofi");
    kgSofi->setMaxLength(9);
    // Together with the maximum length this limits typing to nine digits; Initialiseer cuts an
    // incoming number to the same form.
    BeperkTotTekens(kgSofi, kCijferTekens);

    auto* groep = new QGroupBox("Voormalige klanten tonen", this);
    ergVoormaligNee = new QRadioButton("Nee", groep);
    ergVoormaligJa = new QRadioButton("Ja", groep);
    auto* knoppenGroep = new QButtonGroup(groep);
    knoppenGroep->addButton(ergVoormaligNee);
    knoppenGroep->addButton(ergVoormaligJa);
    auto* groepLaag = new QHBoxLayout(groep);
    groepLaag->addWidget(ergVoormaligNee);
    groepLaag->addWidget(ergVoormaligJa);
    groepLaag->addStretch();

    auto* velden = new QFormLayout;
    velden->addRow("Achternaam ", kgNaam);
    velden->addRow("Klantnummer", kgKlantnummer);
    velden->addRow("BSN/Sofinr ", kgSofi);

    // The accented letters are written as UTF-8 bytes, hence fromUtf8. The escape may be followed
    // directly by "n" because that is not a hexadecimal digit; a letter from a to f there would be
    // read as part of the escape.
    auto* info = new QLabel(
        QString::fromUtf8("Vul  (een deel van) de naam in. Getoond worden alle personen waarvan de\n"
                          "eerste letters van de naam overeen komen (bij \xC3\xA9\xC3\xA9n of twee ingevulde letters)\n"
                          "of de naam de opgegeven lettercombinatie bevat (bij 3 of meer ingevulde letters).  \n"
                          "Idem voor Klantnummer en SofiNummer."),
        this);

    bbterug = new QPushButton("&Sluiten", this);
    // Enter therefore closes the dialog through Terug and stores the fields, while Esc goes to
    // reject and leaves the record as it was.
    bbterug->setDefault(true);
    connect(bbterug, &QPushButton::clicked, this, &TdlgSelectPersoon::Terug);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbterug);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(velden);
    laag->addWidget(groep);
    laag->addWidget(info);
    laag->addLayout(knoppen);
}

void TdlgSelectPersoon::Initialiseer(TKiesPersoonRec* rec)
{
    // The pointer is kept, not a copy, so the record has to outlive the dialog. With null the
    // fields stay empty and Terug stores nothing.
    rec_ = rec;
    if (!rec_)
        return;
    kgNaam->setText(NaarQString(rec_->Achternaam));
    kgKlantnummer->setText(NaarQString(rec_->Klantnummer));
    // A number shorter than nine digits passes through substr unchanged. For the radio buttons
    // below, only exactly "j" selects "Ja"; an empty value shows "Nee" and comes back from Terug
    // as "n".
    kgSofi->setText(NaarQString(AlleenCijfers(rec_->SoFiNummer).substr(0, 9)));
    (rec_->Voormalig == "j" ? ergVoormaligJa : ergVoormaligNee)->setChecked(true);
}

void TdlgSelectPersoon::Terug()
{
    if (rec_) {
        rec_->Achternaam = VanQString(kgNaam->text());
        rec_->Klantnummer = VanQString(kgKlantnummer->text());
        rec_->SoFiNummer = VanQString(kgSofi->text());
        rec_->Voormalig = ergVoormaligJa->isChecked() ? "j" : "n";
    }
    accept();
}

// ---- TdlgKiesPersoon ------------------------------------------------------------------------------------------

TdlgKiesPersoon::TdlgKiesPersoon(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgKiesPersoon");
    setWindowTitle("Kies persoon");
    // CustomizeWindowHint drops the default title bar buttons, so the dialog is left by its own
    // buttons or by Esc.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    resize(820, 440);

    DBgridKlanten = new THlvDbLijst(this);
    DBgridKlanten->setObjectName("DBgridKlanten");
    DBgridKlanten->VeldID = "ID";
    DBgridKlanten->VeldTypeKlant = "TypeKlant";
    DBgridKlanten->VeldSofiNum = "Sofi";
    DBgridKlanten->ZokKleuren = true;
    DBgridKlanten->IniSection = kSectie;
    DBgridKlanten->DefinieerKolommen({{"Sofi", 100, TUitlijning::Links, "Sofi", true},
                                      {"Klantnummer", 90, TUitlijning::Links, "Klantnummer", true},
                                      {"Naam", 160, TUitlijning::Links, "Naam", true},
                                      {"Adres", 150, TUitlijning::Links, "Adres", true},
                                      {"Plaats", 110, TUitlijning::Links, "Plaats", true},
                                      {"Postcode", 70, TUitlijning::Links, "Postcode", true},
                                      {"GeboorteDatum", 90, TUitlijning::Links, "Geboortedatum", true}});
    // Reads the record anew at each query, so changed criteria take effect with the next
    // UitvoerenQuery and need no other step. Without a data module or record the SQL is left as
    // the grid passed it.
    DBgridKlanten->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>& parameters) {
        if (THlvDataModule* module = GetHlvDataModule(); module && rec_)
            sql = BouwPersoonSelectie(*module, *rec_, parameters);
    };
    DBgridKlanten->OnAfterSQL = [this](THlvDbLijst*) { NaQuery(); };
    // Translates the field name of a column into the name the query sorts on.
    DBgridKlanten->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) { veld = PersoonSorteerVeld(veld); };

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusTekst = new QLabel(StatusBar);
    StatusBar->addWidget(StatusTekst, 1);

    bbOk = new QPushButton("OK", this);
    bbOk->setDefault(true);
    bbOk->setToolTip("Kies de geselecteerde persoon");
    bbCancel = new QPushButton("Annuleren", this);
    bbHelp = new QPushButton("&Help", this);
    bbSelectie = new QPushButton("&Filteren..", this);
    bbSelectie->setToolTip("Selectiecriteria opgeven om de lijst te filteren");
    bbKolommen = new QPushButton("Kolommen...", this);
    bbKolommen->setToolTip("Kolomindeling aanpassen");
    bbGeenFilter = new QPushButton("Geen filter", this);
    bbGeenFilter->setToolTip("Filter uitschakelen");
    // Hidden until NaQuery finds an active filter.
    bbGeenFilter->setVisible(false);
    bbNieuw = new QPushButton("Nieuw...", this);
    bbNieuw->setObjectName("bbNieuw");
    // Keeps Enter on OK: a dialog button is otherwise auto-default and would take over as default
    // while it has the focus.
    bbNieuw->setAutoDefault(false);
    bbNieuw->setToolTip("Nieuwe persoon aanmaken en kiezen");
    connect(bbOk, &QPushButton::clicked, this, &TdlgKiesPersoon::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Onderwerp;
        aanvraag.tekst = "nieuwe_aangifte_starten";
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
    });
    connect(bbSelectie, &QPushButton::clicked, this, &TdlgKiesPersoon::bbSelectieClick);
    connect(bbKolommen, &QPushButton::clicked, this, [this] { DBgridKlanten->ZetKolommen(); });
    connect(bbGeenFilter, &QPushButton::clicked, this, &TdlgKiesPersoon::bbGeenFilterClick);
    connect(bbNieuw, &QPushButton::clicked, this, &TdlgKiesPersoon::bbNieuwClick);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbSelectie);
    knoppen->addWidget(bbGeenFilter);
    knoppen->addWidget(bbKolommen);
    knoppen->addStretch();
    knoppen->addWidget(bbNieuw);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    knoppen->setContentsMargins(6, 4, 6, 4);
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->addWidget(DBgridKlanten, 1);
    laag->addLayout(knoppen);
    laag->addWidget(StatusBar);
}

TdlgKiesPersoon::~TdlgKiesPersoon() = default;

void TdlgKiesPersoon::Initialiseer(TKiesPersoonRec* rec)
{
    // Has to come before the grid runs, since both of its query callbacks read this pointer.
    rec_ = rec;
    THlvDataModule* module = GetHlvDataModule();
    // When personal client lists are in use, an outdated one is rebuilt for the current user
    // before the query, so that the grid does not show old contents.
    if (module && GebruikPersoonlijkeKlantenlijst(*module) && !PersoonlijkeKlantenlijstActueel())
        MaakPersoonlijkeKlantenlijst(static_cast<std::int32_t>(module->HuidigeGebruiker.ID));
    // The grid is set up only once; a later call with another record just runs the query again.
    if (!DBgridKlanten->Geinitialiseerd())
        DBgridKlanten->Initialiseer();
    else
        DBgridKlanten->UitvoerenQuery();
}

void TdlgKiesPersoon::NaQuery()
{
    if (!rec_)
        return;
    // The list stands on its first row when it has no current row yet (also after the filter ran it anew): the
    // person the list shows first is the one OK takes, as it shows.
    if (DBgridKlanten->HuidigeRij() < 0 && DBgridKlanten->RijAantal() > 0)
        DBgridKlanten->ZetHuidigeRij(0);
    // Without a current row the index is -1 and becomes 0. If Veld then gives null, as its check
    // allows for, KlantID keeps its previous value.
    const int rij = std::max(DBgridKlanten->HuidigeRij(), 0);
    if (const ado::Value* id = DBgridKlanten->Veld(rij, "KlantID"))
        rec_->KlantID = static_cast<std::int32_t>(id->AsInteger());
    StatusTekst->setText(NaarQString(PersoonFilterTekst(*rec_)));
    bbGeenFilter->setVisible(PersoonFilterActief(*rec_));
}

void TdlgKiesPersoon::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    if (TIniFile* ini = LijstGebruikersIni())
        LeesVensterPositie(*this, *ini, kSectie);
    DBgridKlanten->setFocus();
}

void TdlgKiesPersoon::done(int resultaat)
{
    // Both accept and reject end in done, so the position is stored after OK and after cancelling,
    // while the window is still open.
    if (TIniFile* ini = LijstGebruikersIni())
        SchrijfVensterPositie(*this, *ini, kSectie);
    QDialog::done(resultaat);
}

void TdlgKiesPersoon::bbOkClick()
{
    // Read again here because NaQuery only runs after a query, and the user may have moved to
    // another row since then.
    const ado::Value* id = DBgridKlanten->Veld(DBgridKlanten->HuidigeRij(), "KlantID");
    if (DBgridKlanten->RijAantal() <= 0 || !id) {
        MessageDialog("Geen persoon geselecteerd!", mtWarning, mbOKAlleen, 0);
        return;
    }
    if (rec_)
        rec_->KlantID = static_cast<std::int32_t>(id->AsInteger());
    accept();
}

void TdlgKiesPersoon::bbNieuwClick()
{
    TNAWgegevensRec persoon;
    persoon.TypeKlant = "p";
    // A KlantID of 0 counts as no person, even if the dialog was confirmed; the chooser then stays
    // open with the focus back on the list.
    if (!ToonPersoonGegevens(this, persoon) || persoon.KlantID == 0) {
        DBgridKlanten->setFocus();
        return;
    }
    // The new person is chosen directly, without refreshing the list or looking up its row.
    if (rec_)
        rec_->KlantID = persoon.KlantID;
    accept();
}

void TdlgKiesPersoon::bbSelectieClick()
{
    TdlgSelectPersoon dlg(this);
    // Points to a dialog on the stack, so it is valid only during exec and must be reset before
    // this method returns.
    filter_ = &dlg;
    dlg.Initialiseer(rec_);
    dlg.exec();
    filter_ = nullptr;
    // Runs however the filter dialog was closed; after Esc the criteria are unchanged and the same
    // selection is fetched again.
    DBgridKlanten->UitvoerenQuery();
}

void TdlgKiesPersoon::bbGeenFilterClick()
{
    // Voormalig is not reset: with Achternaam "Jansen" and Voormalig "j", the name becomes empty
    // but former clients remain selected. The query that follows leads to NaQuery, which decides
    // whether this button stays visible.
    if (rec_) {
        rec_->Klantnummer.clear();
        rec_->Achternaam.clear();
        rec_->SoFiNummer.clear();
    }
    DBgridKlanten->UitvoerenQuery();
}

} // namespace halvorin

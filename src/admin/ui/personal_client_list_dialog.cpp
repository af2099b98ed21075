/*
 * Lets a user's personal client list be edited by moving clients between a left list, the user's
 * own, and a right list of other clients. The choice of view, offices and check boxes is gathered
 * in keuze_, and a full refresh rebuilds the personal list in the database before reading both
 * sides from it. A move, by button, Delete key or drag and drop, is stored first; after that only
 * the moved clients are looked up again and put in the list where they now belong. Initialiseer
 * must have succeeded before the dialog is shown, because it supplies the user and office IDs that
 * the other steps use.
 */
#include "admin/ui/personal_client_list_dialog.h"

#include "admin/ui/context_help.h"
#include "admin/ui/db_list.h"
#include "admin/ui/personal_client_list_model.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/offices.h"
#include "database/users.h"
#include "forms/main_window_services.h"
#include "forms/window_positions.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace halvorin {

namespace {

// Section of the ini file for the window position; Initialiseer reads it and done writes it, so
// both must use the same name.
constexpr const char* kSectie = "Aanpassen_persoonlijke_klantenlijst";

// Fills bestand only when a file was chosen; on cancel it returns false and leaves bestand as it
// was.
bool StandaardBestandKeuze(QWidget* eigenaar, bool opslaan, const std::string& startMap, std::string& bestand)
{
    // An empty startMap makes QDir use the current directory, so the dialog still gets a usable
    // proposal.
    const QString begin = QDir(NaarQString(startMap)).filePath("Klantenlijst.txt");
    const QString filter = QStringLiteral("Tekstbestanden (*.txt);;Alle bestanden (*)");
    QFileDialog dlg(eigenaar, QString(), begin, filter);
    dlg.setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet, opening may not. The default suffix below
    // completes a bare name: typing "lijst" gives "lijst.txt".
    dlg.setFileMode(opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDefaultSuffix("txt");
    dlg.selectFile(begin);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    bestand = VanQString(dlg.selectedFiles().first());
    return true;
}

// The text keeps its Windows-1252 bytes; the file name is a path of this system.
std::filesystem::path Pad(const std::string& bestand)
{
    return std::filesystem::path(NaarQString(bestand).toStdString());
}

} // namespace

// True means the dialog was shown, not that anything was changed. False comes from a refusal that
// Initialiseer has already reported; an unknown user leaves here as an exception.
bool ToonPersoonlijkeKlantenlijst(QWidget* eigenaar, std::int32_t gebruikerID)
{
    TdlgKlantenGEbruiker dlg(eigenaar);
    if (!dlg.Initialiseer(gebruikerID))
        return false;
    dlg.exec();
    return true;
}

// Builds and connects the widgets but reads no data: the lists and office boxes stay empty until
// Initialiseer runs.
TdlgKlantenGEbruiker::TdlgKlantenGEbruiker(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgKlantenGEbruiker");
    setWindowTitle("Aanpassen persoonlijke klantenlijst");
    resize(820, 560);
    // The file choice goes through a replaceable callable, which both file buttons test before
    // calling. Whatever takes its place must return false on cancel and fill bestand when it
    // returns true.
    BestandKeuze = [this](bool opslaan, const std::string& map, std::string& bestand) {
        return StandaardBestandKeuze(this, opslaan, map, bestand);
    };

    LPersoonlijkeKlantenlijst = new QLabel(this);
    LOverigeKlanten = new QLabel("Overige klanten ", this);
    // Gives both lists the same behaviour, so that a drag can start and end on either side.
    const auto lijst = [this](const char* naam, TKlantenlijstModel* model) {
        auto* l = new QListView(this);
        l->setObjectName(naam);
        l->setModel(model);
        // Every row is one line of text: the view need not measure each one.
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setDragEnabled(true);
        l->setAcceptDrops(true);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        l->setDefaultDropAction(Qt::MoveAction);
        // The filter sits on the view and on its viewport because key presses arrive at the view
        // and drops at the viewport; eventFilter needs both.
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        return l;
    };
    modelLinks_ = new TKlantenlijstModel(this);
    modelRechts_ = new TKlantenlijstModel(this);
    lbMijnKlanten = lijst("lbMijnKlanten", modelLinks_);
    lbOverigeKlanten = lijst("lbOverigeKlanten", modelRechts_);
    sbGeenKlant = new QPushButton(">>", this);
    sbGeenKlant->setToolTip("De geselecteerde klanten worden uit de persoonlijke klantenlijst verwijderd.");
    sbIsKlant = new QPushButton("<<", this);
    sbIsKlant->setToolTip("De geselecteerde klanten in Overige klanten worden in de klantenlijst geplaatst");
    lblAantalLinks = new QLabel(this);
    lblAantalRechts = new QLabel(this);

    auto* weergave = new QGroupBox("Weergave", this);
    auto* weergaveLaag = new QVBoxLayout(weergave);
    auto* groep = new QButtonGroup(this);
    const char* items[] = {"Persoonlijke klantenlijst", "Aan de klantenlijst toegevoegde klanten",
                           "Klanten waarvoor gebruiker Assistent of Accordant is"};
    // The button id is the view number that KiesWeergave stores in keuze_.Weergave and uses as
    // index in rgView: 0 is the whole list, 1 the added clients, 2 the clients for whom the user
    // is Assistent or Accordant. Reordering the texts would break the tests on 1 and 2 elsewhere.
    for (int i = 0; i < 3; ++i) {
        rgView[i] = new QRadioButton(items[i], weergave);
        groep->addButton(rgView[i], i);
        weergaveLaag->addWidget(rgView[i]);
    }
    rgView[0]->setChecked(true);
    // idClicked follows a click, not setChecked, so KiesWeergave can check the button itself
    // without being called again.
    connect(groep, &QButtonGroup::idClicked, this, &TdlgKlantenGEbruiker::KiesWeergave);

    cbxKantoorKlantLijst = new QComboBox(this);
    cbxKantoorOveri = new QComboBox(this);
    cbxKantoorOveri->setToolTip("Kies het kantoor waarvan u de klanten wilt zien");
    lKantoorOveri = new QLabel("Kantoor", this);
    lToon = new QLabel("Toon", this);
    cbxPersonen = new QCheckBox("Personen", this);
    cbxPersonen->setChecked(true);
    cbxBedrijven = new QCheckBox("Bedrijven", this);
    cbxBedrijven->setChecked(true);
    cbxVoormalig = new QCheckBox("Voormalige klanten", this);
    bbSave = new QPushButton("Opslaan...", this);
    bbSave->setToolTip("Klantenlijst opslaan in bestand");
    bbOPen = new QPushButton("Openen...", this);
    bbOPen->setToolTip("Klanten uit een opgeslagen klantenlijst toevoegen aan persoonlijke klantenlijst");
    bbOk = new QPushButton("&Sluiten", this);
    bbOk->setDefault(true);
    bbHelp = new QPushButton("&Help", this);

    pGauge = new QWidget(this);
    auto* gaugeLaag = new QHBoxLayout(pGauge);
    gaugeLaag->setContentsMargins(0, 0, 0, 0);
    gaugeLaag->addWidget(new QLabel("Even geduld..", pGauge));
    ProgressBar1 = new QProgressBar(pGauge);
    gaugeLaag->addWidget(ProgressBar1, 1);
    pGauge->setVisible(false);

    connect(sbIsKlant, &QPushButton::clicked, this, [this] { VerplaatsGeselecteerde(true); });
    connect(sbGeenKlant, &QPushButton::clicked, this, [this] { VerplaatsGeselecteerde(false); });
    // Ties a box to one office field of keuze_. The field is captured by reference, which holds
    // because keuze_ lives as long as the dialog. The activated signal comes only from a choice by
    // the user, so filling the boxes in Initialiseer starts no refresh.
    const auto kantoorKeuze = [this](QComboBox* box, std::int32_t& kantoor) {
        connect(box, &QComboBox::activated, this, [this, &kantoor](int index) {
            // The item index is also the index in kantoorIds_: choosing the third item takes
            // kantoorIds_[2]. An index outside the vector leaves the office as it was, but the
            // lists are still refreshed.
            if (index >= 0 && index < static_cast<int>(kantoorIds_.size()))
                kantoor = kantoorIds_[static_cast<std::size_t>(index)];
            VerversLijsten();
        });
    };
    kantoorKeuze(cbxKantoorKlantLijst, keuze_.KantoorLinks);
    kantoorKeuze(cbxKantoorOveri, keuze_.KantoorRechts);
    // The handlers pass no state along: VerversLijsten reads all three boxes itself each time.
    for (QCheckBox* vak : {cbxPersonen, cbxBedrijven, cbxVoormalig})
        connect(vak, &QCheckBox::clicked, this, &TdlgKlantenGEbruiker::VerversLijsten);
    connect(bbSave, &QPushButton::clicked, this, &TdlgKlantenGEbruiker::bbSaveClick);
    connect(bbOPen, &QPushButton::clicked, this, &TdlgKlantenGEbruiker::bbOPenClick);
    connect(bbOk, &QPushButton::clicked, this, &TdlgKlantenGEbruiker::bbOkClick);
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        THelpAanvraag aanvraag;
        aanvraag.soort = THelpAanvraag::Soort::Onderwerp;
        aanvraag.tekst = "Persoonlijke_klantenlijst";
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
    });

    auto* midden = new QVBoxLayout;
    midden->addStretch();
    midden->addWidget(sbIsKlant);
    midden->addWidget(sbGeenKlant);
    midden->addStretch();
    auto* rooster = new QGridLayout;
    rooster->addWidget(LPersoonlijkeKlantenlijst, 0, 0);
    rooster->addWidget(LOverigeKlanten, 0, 2);
    auto* kantoorLinks = new QHBoxLayout;
    kantoorLinks->addWidget(new QLabel("Kantoor", this));
    kantoorLinks->addWidget(cbxKantoorKlantLijst, 1);
    auto* kantoorRechts = new QHBoxLayout;
    kantoorRechts->addWidget(lKantoorOveri);
    kantoorRechts->addWidget(cbxKantoorOveri, 1);
    rooster->addLayout(kantoorLinks, 1, 0);
    rooster->addLayout(kantoorRechts, 1, 2);
    rooster->addWidget(lbMijnKlanten, 2, 0);
    rooster->addLayout(midden, 2, 1);
    rooster->addWidget(lbOverigeKlanten, 2, 2);
    rooster->addWidget(lblAantalLinks, 3, 0);
    rooster->addWidget(lblAantalRechts, 3, 2);
    rooster->setColumnStretch(0, 1);
    rooster->setColumnStretch(2, 1);
    auto* toon = new QHBoxLayout;
    toon->addWidget(lToon);
    toon->addWidget(cbxPersonen);
    toon->addWidget(cbxBedrijven);
    toon->addWidget(cbxVoormalig);
    toon->addStretch();
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbSave);
    knoppen->addWidget(bbOPen);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbHelp);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(rooster, 1);
    laag->addLayout(toon);
    laag->addWidget(weergave);
    laag->addWidget(pGauge);
    laag->addLayout(knoppen);
}

TdlgKlantenGEbruiker::~TdlgKlantenGEbruiker() = default;

// Returns false, after a message, when the rights are lacking, and throws when the user does not
// exist. The user ID and name are set before the texts and lists are filled, since both depend on
// them.
bool TdlgKlantenGEbruiker::Initialiseer(std::int32_t gebruikerID)
{
    THlvDataModule* m = GetHlvDataModule();
    // Refused is only the combination of AutoFilterDatabase on and LijstOperator off; without a
    // data module this test is skipped.
    if (m && m->AutoFilterDatabase && !m->LijstOperator) {
        MessageDialog("U heeft geen rechten om de persoonlijke klantenlijst aan te passen", mtWarning, mbOKAlleen, 0);
        return false;
    }
    // Without an ini file the size set in the constructor stays.
    if (TIniFile* ini = LijstGebruikersIni())
        LeesVensterPositie(*this, *ini, kSectie);
    THlvGebruikerRec gebruiker;
    if (!GetGebruiker(gebruikerID, gebruiker))
        throw std::runtime_error("Gebruiker met ID = " + std::to_string(gebruikerID) + " niet gevonden");
    gebruikerID_ = gebruikerID;
    naam_ = gebruiker.Naam;

    LaadKantorenLijst(false);
    TIDstringlist kantoren;
    GetKantoren(kantoren, false, "");
    kantoorIds_.clear();
    // Both boxes get the same offices in the same order, so the single kantoorIds_ vector serves
    // them both. Boxes and vector are cleared first, so a repeated call adds no duplicates.
    for (QComboBox* box : {cbxKantoorKlantLijst, cbxKantoorOveri}) {
        box->clear();
        for (int i = 0; i < kantoren.Count(); ++i)
            box->addItem(NaarQString(kantoren.Strings(i)));
    }
    for (int i = 0; i < kantoren.Count(); ++i)
        kantoorIds_.push_back(kantoren.GetID(i));
    // A user without an office (KantoorID 0) gets index -1, which leaves both boxes without a
    // selection, while keuze_ carries the 0 on to the list query.
    const int index = kantoren.IndexOfID(gebruiker.KantoorID);
    cbxKantoorKlantLijst->setCurrentIndex(gebruiker.KantoorID != 0 ? index : -1);
    cbxKantoorOveri->setCurrentIndex(gebruiker.KantoorID != 0 ? index : -1);
    keuze_.KantoorLinks = gebruiker.KantoorID;
    keuze_.KantoorRechts = gebruiker.KantoorID;
    UpdateTekst();
    VerversLijsten();
    return true;
}

// Sets only texts and visibility, from naam_ and keuze_.Weergave; both must be up to date before
// the call, and the lists themselves are refreshed separately.
void TdlgKlantenGEbruiker::UpdateTekst()
{
    const QString naam = NaarQString(naam_);
    const int v = keuze_.Weergave;
    LOverigeKlanten->setText(v == 2 ? QStringLiteral("Verwijderd uit persoonlijke klantenlijst")
                                    : QStringLiteral("Overige klanten"));
    LPersoonlijkeKlantenlijst->setText(v == 0   ? "Persoonlijke klantenlijst van " + naam
                                       : v == 1 ? "Toegevoegd aan de klantenlijst van " + naam
                                                : "Klanten waarvoor " + naam + " Assistent of Accordant is");
    // In view 2 the right side shows removed clients instead of the other clients, so its office
    // choice, the type filters and the file buttons are hidden. The office box on the left stays
    // in every view.
    const bool zichtbaar = v != 2;
    for (QWidget* w : std::initializer_list<QWidget*>{bbSave, bbOPen, lKantoorOveri, cbxKantoorOveri, lToon,
                                                      cbxPersonen, cbxBedrijven, cbxVoormalig})
        w->setVisible(zichtbaar);
}

// Counts the rows held by the models, not those the views have fetched so far, so a long list
// shows its full number at once. Call it after each change to a model.
void TdlgKlantenGEbruiker::ToonAantallen()
{
    lblAantalLinks->setText(QStringLiteral("Aantal %1").arg(modelLinks_->Regels().size()));
    lblAantalRechts->setText(QStringLiteral("Aantal %1").arg(modelRechts_->Regels().size()));
}

const std::vector<TKlantenlijstRegel>& TdlgKlantenGEbruiker::Links() const
{
    return modelLinks_->Regels();
}

const std::vector<TKlantenlijstRegel>& TdlgKlantenGEbruiker::Rechts() const
{
    return modelRechts_->Regels();
}

// Full refresh of both lists. An exception is passed on to the caller after the cursor and
// progress bar are put back; LeesLijstenOpnieuw is the variant that reports it instead.
void TdlgKlantenGEbruiker::VerversLijsten()
{
    pGauge->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A range of 0 to 0 makes the bar show a busy indicator, as the amount of work is not known
    // beforehand.
    ProgressBar1->setRange(0, 0);
    try {
        // The personal list is rebuilt first, so that the query below reads its current content.
        MaakPersoonlijkeKlantenlijst(gebruikerID_);
        keuze_.Personen = cbxPersonen->isChecked();
        keuze_.Bedrijven = cbxBedrijven->isChecked();
        keuze_.Voormalig = cbxVoormalig->isChecked();
        // The rows are collected in local vectors and reach the models only after the query has
        // succeeded; a failure up to there leaves both lists as they were.
        std::vector<TKlantenlijstRegel> links, rechts;
        VulKlantenlijsten(gebruikerID_, keuze_, links, rechts);
        modelLinks_->Zet(std::move(links));
        modelRechts_->Zet(std::move(rechts));
        ToonAantallen();
    } catch (...) {
        // Override cursors form a stack, so every set needs exactly one restore, on this path too;
        // otherwise the wait cursor would remain.
        QApplication::restoreOverrideCursor();
        pGauge->setVisible(false);
        throw;
    }
    QApplication::restoreOverrideCursor();
    pGauge->setVisible(false);
    raise();
}

// Moves the selection of the list on the other side: with naarLijst true the selected clients on
// the right go to the personal list, with false those on the left leave it. Buttons, Delete key
// and drops all come here. An empty selection does nothing.
void TdlgKlantenGEbruiker::VerplaatsGeselecteerde(bool naarLijst)
{
    QListView* box = naarLijst ? lbOverigeKlanten : lbMijnKlanten;
    std::vector<std::int32_t> klanten;
    // The client IDs are copied out now, because the model indexes do not survive the changes to
    // the rows further on.
    for (const QModelIndex& index : box->selectionModel()->selectedRows())
        klanten.push_back(index.data(Qt::UserRole).toInt());
    if (klanten.empty())
        return;
    // A move of tens of thousands of clients takes a moment: the wait cursor shows while the move and the look
    // at where the clients now belong run, and goes before any message.
    struct WachtCursor {
        WachtCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WachtCursor() { QApplication::restoreOverrideCursor(); }
    };
    // Filled only by a successful move. If the move fails it stays empty, so the notice about
    // hidden changes at the end does not appear.
    std::vector<char> letters;
    bool verplaatst = false;
    try {
        const WachtCursor cursor;
        letters = VerplaatsKlanten(gebruikerID_, klanten, naarLijst);
        verplaatst = true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij aanpassen klantenlijst:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
    }
    if (verplaatst) {
        // Only the moved clients change place: where each now belongs is looked up for them alone. The move is
        // stored: should that look fail, both lists are read again, so that neither shows a client where it
        // no longer is.
        try {
            const WachtCursor cursor;
            std::vector<TKlantenlijstRegel> links, rechts;
            VulKlantenlijsten(gebruikerID_, keuze_, links, rechts, &klanten);
            // The selection is cleared before the rows go, so that it does not shift to
            // neighbouring clients.
            box->selectionModel()->clearSelection();
            // The moved clients are taken out of both models before the new rows go in, so none
            // can appear twice. A client that the lookup returns for neither side, for example
            // because the current filters exclude it, disappears from view.
            modelLinks_->Verwijder(klanten);
            modelRechts_->Verwijder(klanten);
            modelLinks_->VoegIn(std::move(links));
            modelRechts_->VoegIn(std::move(rechts));
            ToonAantallen();
        } catch (const std::exception& e) {
            ErrorMessage(std::string("Fout bij ophalen klantenlijst:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
            // Reuses the flag to force the full refresh below. The move itself is stored and
            // letters keeps its content, so the notice about hidden changes can still follow.
            verplaatst = false;
        }
    }
    if (!verplaatst)
        LeesLijstenOpnieuw();
    // Finds out whether the current view leaves out part of the move: letter 'a' counts in view 1
    // and 'j' in view 2. So an 'a' among the letters gives the notice in view 1 but not in view 0,
    // which shows everything. However many letters match, the notice comes once.
    bool verborgen = false;
    for (char letter : letters)
        if ((letter == 'a' && keuze_.Weergave == 1) || (letter == 'j' && keuze_.Weergave == 2))
            verborgen = true;
    if (verborgen)
        MessageDialog("Niet (al) uw aanpassingen worden in deze weergave getoond. \r\nKies de weergave \"Persoonlijke "
                      "klantenlijst\" voor een compleet overzicht.",
                      mtInformation, mbOKAlleen, 0);
}

// Refresh for use after a failed move or lookup: a second failure is reported here and does not
// reach the caller.
void TdlgKlantenGEbruiker::LeesLijstenOpnieuw()
{
    try {
        VerversLijsten();
    } catch (const std::exception& e) {
        // Lists that cannot be read again are shown empty rather than as they were before the change.
        modelLinks_->Zet({});
        modelRechts_->Zet({});
        ToonAantallen();
        ErrorMessage(std::string("Fout bij ophalen klantenlijst:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

// The value must be 0, 1 or 2, as it indexes rgView. It is stored first because the texts and the
// list query both read it from keuze_. Checking the button keeps the screen right when the call
// does not come from a click.
void TdlgKlantenGEbruiker::KiesWeergave(int weergave)
{
    keuze_.Weergave = weergave;
    rgView[weergave]->setChecked(true);
    UpdateTekst();
    VerversLijsten();
}

// Saves the client IDs of the left list as it is loaded now. In view 1 that is the added clients
// only, not the whole personal list.
void TdlgKlantenGEbruiker::bbSaveClick()
{
    // The file dialog starts in the folder of the network ini file; without a main window or ini
    // the folder stays empty.
    std::string map;
    if (HoofdForm)
        if (THalvorinINI* ini = HoofdForm->LokaleIni())
            map = VanQString(QFileInfo(NaarQString(ini->GetNetwerkIniNaam())).absolutePath());
    std::string bestand;
    if (!BestandKeuze || !BestandKeuze(true, map, bestand))
        return;
    try {
        std::vector<std::int32_t> klanten;
        for (const TKlantenlijstRegel& r : Links())
            klanten.push_back(r.KlantID);
        std::string fout;
        // The atomic write reports failure through its result and fout; throwing turns that into
        // the same message as any other error in this block.
        if (!SchrijfBestandAtomisch(Pad(bestand), KlantenlijstTekst(klanten), &fout))
            throw std::runtime_error(fout);
        MessageDialog("Klantenlijst opgeslagen als: \r\n" + bestand, mtInformation, mbOKAlleen, 0);
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij opslaan klantenlijst:\r\n") + e.what());
    }
}

// Adds the clients from a saved file to the personal list of this user.
void TdlgKlantenGEbruiker::bbOPenClick()
{
    std::string map;
    if (HoofdForm)
        if (THalvorinINI* ini = HoofdForm->LokaleIni())
            map = VanQString(QFileInfo(NaarQString(ini->GetNetwerkIniNaam())).absolutePath());
    std::string bestand;
    if (BestandKeuze && BestandKeuze(false, map, bestand)) {
        try {
            // Binary mode hands the bytes to LeesKlantenlijst unchanged, without conversion of
            // line ends.
            std::ifstream in(Pad(bestand), std::ios::binary);
            if (!in)
                throw std::runtime_error("Kan bestand " + bestand + " niet openen");
            std::ostringstream tekst;
            tekst << in.rdbuf();
            LeesKlantenlijst(gebruikerID_, tekst.str());
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout bij invoegen klantenlijst:\r\n") + e.what());
        }
    }
    // Runs after success, failure and cancel alike, so the lists show what is stored, whatever the
    // import managed to do.
    VerversLijsten();
}

// Rebuilds the personal list once more before closing. If that throws, accept is not reached and
// the dialog stays open.
void TdlgKlantenGEbruiker::bbOkClick()
{
    MaakPersoonlijkeKlantenlijst(gebruikerID_);
    accept();
}

// Handles select all, Delete and drops for both lists. Returning true ends the event here, so the
// view's own handling does not run as well; everything else goes on to QDialog.
bool TdlgKlantenGEbruiker::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    const bool links = object == lbMijnKlanten || object == lbMijnKlanten->viewport();
    const bool rechts = object == lbOverigeKlanten || object == lbOverigeKlanten->viewport();
    if (!links && !rechts)
        return QDialog::eventFilter(object, gebeurtenis);
    if (gebeurtenis->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if (toets->matches(QKeySequence::SelectAll)) {
            // All means every client of the list, also those the view has not been handed yet: they are
            // handed to it first, so that a move takes them along.
            TKlantenlijstModel* model = links ? modelLinks_ : modelRechts_;
            while (model->canFetchMore({}))
                model->fetchMore({});
            (links ? lbMijnKlanten : lbOverigeKlanten)->selectAll();
            return true;
        }
        // Delete takes clients out of the personal list. On the right there is nothing to take
        // them out of, so the key only beeps, but it is consumed there too.
        if (toets->key() == Qt::Key_Delete) {
            if (links)
                VerplaatsGeselecteerde(false);
            else
                QApplication::beep();
            return true;
        }
    }
    if (gebeurtenis->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(gebeurtenis);
        // The source is null when the drag comes from another application; neither branch then
        // matches and the drop has no effect.
        QObject* bron = drop->source();
        // A drop from the other list moves that list's selection; a drop within one list does nothing.
        if (links && bron == lbOverigeKlanten)
            VerplaatsGeselecteerde(true);
        else if (rechts && bron == lbMijnKlanten)
            VerplaatsGeselecteerde(false);
        // The source view removes its dragged rows itself when the drag ends as a move. Reporting
        // IgnoreAction prevents that, since VerplaatsGeselecteerde has already updated both
        // models, and after a drop within one list the rows must stay.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return QDialog::eventFilter(object, gebeurtenis);
}

// Accepting, rejecting and closing the window all come through here, so the position is saved
// however the dialog ends. It is written before QDialog::done hides the window.
void TdlgKlantenGEbruiker::done(int resultaat)
{
    if (TIniFile* ini = LijstGebruikersIni())
        SchrijfVensterPositie(*this, *ini, kSectie);
    QDialog::done(resultaat);
}

} // namespace halvorin

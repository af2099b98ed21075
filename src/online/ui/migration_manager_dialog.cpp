/*
 * Shows the migrations per state in a tabbed list and lets the user upload, check or reset them.
 * The web client, the package builder and the access check come from the slots in
 * MigratieManagerDiensten. SetButtons is the centre of the dialog's state: it sets bezig_, clears
 * the stop flag when work begins and chooses the visible buttons by tab and export mode. Migrating
 * and checking go busy, report progress through Stap, become free again and end in Refresh, which
 * runs the list's query for the current tab and office. An exception must also pass through
 * SetButtons(false), or the dialog stays busy.
 */
#include "online/ui/migration_manager_dialog.h"
#include "foundation/service_slots.h"

#include "admin/ui/db_list.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "foundation/error_routine.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "forms/main_window_links.h"
#include "forms/meaning_colours.h"
#include "forms/wait_cursor.h"
#include "online/migration_manager.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// The order is the tab number used elsewhere: SetButtons and Refresh test it, the list's SQL is
// made from it, and an upload ends on 2 or 3. Moving a title means changing those numbers too.
const char* const kTabs[] = {"Niet gereed", "Te migreren", "Geupload", "Gemigreerd", "Fout"};

// The list with the three calculated columns drawn from the row's fields.
class TMigratieLijst : public THlvDbLijst {
public:
    using THlvDbLijst::THlvDbLijst;

    // Gives the text of a calculated column for one row. Any name other than Document or
    // VerzondenOp yields the migration status, so the caller has to filter the names, as TekenCel
    // does.
    std::string Berekend(int rij, const std::string& naam) const
    {
        // A missing field and a null both become an empty text, while the next helper keeps null
        // as a value for the text functions to judge.
        const auto tekst = [&](const char* veld) {
            const ado::Value* v = Veld(rij, veld);
            return v && !v->IsNull() ? v->AsText() : std::string();
        };
        const auto waarde = [&](const char* veld) {
            const ado::Value* v = Veld(rij, veld);
            return v ? *v : ado::Value::Null();
        };
        if (naam == "Document")
            return DocumentTekst(tekst("Bestandsnaam"));
        if (naam == "VerzondenOp")
            return VerzondenOpTekst(tekst("Kenmerk"), waarde("AangifteLBverzonden"), waarde("AangifteVerzonden"));
        const ado::Value* flag = Veld(rij, "Flag");
        return StatusMigratieTekst(waarde("MigratieStatus"), flag && !flag->IsNull() ? flag->AsInteger() : 0);
    }

    void TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom) override
    {
        // The base class draws first, so that the calculated text lands on top of the cell and its
        // selection colour instead of being painted over.
        THlvDbLijst::TekenCel(painter, optie, rij, kolom);
        if (kolom < 0 || kolom >= KolomAantal())
            return;
        const std::string& naam = Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam;
        if (naam != "Document" && naam != "VerzondenOp" && naam != "StatusMigratie")
            return;
        const bool geselecteerd = IsRijGeselecteerd(rij);
        painter.save();
        // Without the clip a long text would run into the neighbouring column; save and restore
        // keep the clip, font and pen away from the next cell.
        painter.setClipRect(optie.rect);
        painter.setFont(font());
        painter.setPen(optie.palette.color(geselecteerd ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(optie.rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(Cp1252NaarUtf8(Berekend(rij, naam))));
        painter.restore();
    }

private:
    // Turns each byte from 0x80 up into the two UTF-8 bytes of the code point with the same
    // number. For 0xEB the first is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x2B = 0xAB, which is
    // "ë"; bytes below 0x80 pass unchanged.
    static std::string Cp1252NaarUtf8(const std::string& s)
    {
        std::string uit;
        for (const char c : s) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                uit += c;
            } else {
                uit += static_cast<char>(0xC0 | (b >> 6));
                uit += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        return uit;
    }
};

// Takes one byte as one character (Latin-1), so the text given here must not be UTF-8: a two-byte
// letter would show as two characters.
QString Q(const std::string& tekst)
{
    return QString::fromLatin1(tekst.c_str());
}

} // namespace

HLV_INGANG(TMigratieManagerDiensten, MigratieManagerDiensten);

// The list class is local to this file, so outside code gets at the calculated texts through here.
// Any other kind of list gives an empty text.
std::string MigratieCelTekst(THlvDbLijst& lijst, int rij, const std::string& veld)
{
    if (auto* m = dynamic_cast<TMigratieLijst*>(&lijst))
        return m->Berekend(rij, veld);
    return {};
}

TdlgMigratie::TdlgMigratie(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName("dlgMigratie");
    setWindowTitle("Migratie manager");
    resize(900, 520);

    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setShape(QTabBar::RoundedNorth);
    TabControl1->setDrawBase(false);
    TabControl1->setExpanding(false);
    for (const char* t : kTabs)
        TabControl1->addTab(Q(t));

    auto* lijst = new TMigratieLijst(this);
    dblMigratie = lijst;
    dblMigratie->setObjectName("dblMigratie");
    dblMigratie->VeldID = "IDmigratie";
    dblMigratie->VeldTypeKlant = "TypeKlant";
    dblMigratie->ZetMultiSelect(true);
    dblMigratie->StandaardOrderBy = "DatumAanmaak";
    dblMigratie->VasteSortering = true;
    dblMigratie->StandaardSortOrder = 1;
    dblMigratie->DefinieerKolommen({{"Document", 150, TUitlijning::Links, "Document", true},
                                    {"VerzondenOp", 100, TUitlijning::Links, "Verzonden op", true},
                                    {"Omschrijving", 250, TUitlijning::Links, "Omschrijving", true},
                                    {"DatumMigratie", 100, TUitlijning::Links, "Gemigreerd op", true},
                                    {"StatusMigratie", 200, TUitlijning::Links, "Status migratie", true},
                                    {"DatumGemaakt", 100, TUitlijning::Links, "Gemaakt op", false},
                                    {"ServerResponse", 100, TUitlijning::Links, "SessionID", false}});
    // Called for the list's query, so tab and office are those of that moment. A change of
    // kantoorID_ shows only after a Refresh.
    dblMigratie->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>& parameters) {
        sql = MigratieLijstSQL(Tab(), MigratieManagerDiensten().SoortDocument, kantoorID_, parameters);
    };
    dblMigratie->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) { veld = MigratieVeldNaam(veld); };
    dblMigratie->OnDelPress = [this] { dblMigratieDelPress(); };

    // Bold through a font that sets only the weight: the size still follows the dialog's.
    QFont vet;
    vet.setBold(true);
    // These labels start hidden; Refresh and SetButtons decide later when they are shown.
    const auto aandacht = [this, vet](const char* naam, const char* tekst) {
        auto* l = new QLabel(Q(tekst), this);
        l->setObjectName(naam);
        ZetTekstBetekenis(l, TTekstBetekenis::Waarschuwing);
        l->setFont(vet);
        l->setVisible(false);
        return l;
    };
    LKlikOpStatus = aandacht("LKlikOpStatus", "Klik op Status om te controleren of de migratie is gelukt");
    LOpslaggebied = aandacht("LOpslaggebied", "Opslaggebied: ");
    LMelding = new QLabel(this);
    LMelding->setObjectName("LMelding");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    const auto knop = [this](const char* naam, const char* tekst, const char* hint) {
        auto* b = new QPushButton(Q(tekst), this);
        b->setObjectName(naam);
        if (*hint)
            b->setToolTip(Q(hint));
        return b;
    };
    bbStop = knop("bbStop", "Stop", "");
    bbMigreer = knop("bbMigreer", "&Migreren", "De geselecteerde aangiftedocumenten migreren naar Corvane");
    bbStatus = knop("bbStatus", "Status", "De status van de geuploade aangiften controleren bij Corvane");
    bbVerwijder = knop("bbVerwijder", "Verwijder", "De geselecteerde migraties markeren als niet-gemigreerd");
    bbSluiten = knop("bbSluiten", "&Sluiten", "");
    bbHelp = knop("bbHelp", "Help", "Help bij dit scherm");

    gbKantoor = new QGroupBox(Q("Te migreren kantoor"), this);
    gbKantoor->setObjectName("gbKantoor");
    LKantoorNaam = new QLabel(gbKantoor);
    LKantoorNaam->setObjectName("LKantoorNaam");
    bbKantoor = new QPushButton(Q("wijzigen"), gbKantoor);
    bbKantoor->setObjectName("bbKantoor");
    bbKantoor->setToolTip(Q("Kies het te migreren kantoor"));
    auto* kl = new QHBoxLayout(gbKantoor);
    kl->addWidget(LKantoorNaam, 1);
    kl->addWidget(bbKantoor);
    gbCorvaneAccount = new QGroupBox(Q("Corvane account"), this);
    gbCorvaneAccount->setObjectName("gbCorvaneAccount");
    LUserName = new QLabel(Q("Gerbruikersnaam"), gbCorvaneAccount);
    LUserName->setObjectName("LUserName");
    bbAccount = new QPushButton(Q("wijzigen"), gbCorvaneAccount);
    bbAccount->setObjectName("bbAccount");
    bbAccount->setToolTip(Q("Wijzig het te gebruiken Corvane account"));
    auto* al = new QHBoxLayout(gbCorvaneAccount);
    al->addWidget(LUserName, 1);
    al->addWidget(bbAccount);

    auto* boven = new QHBoxLayout;
    boven->addWidget(gbKantoor, 1);
    boven->addWidget(gbCorvaneAccount, 1);
    auto* bezig = new QHBoxLayout;
    bezig->addWidget(LMelding);
    bezig->addWidget(ProgressBar1, 1);
    bezig->addWidget(bbStop);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbMigreer);
    knoppen->addWidget(bbStatus);
    knoppen->addWidget(bbVerwijder);
    knoppen->addStretch(1);
    knoppen->addWidget(bbHelp);
    knoppen->addWidget(bbSluiten);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(boven);
    laag->addWidget(TabControl1);
    laag->addWidget(dblMigratie, 1);
    laag->addWidget(LKlikOpStatus);
    laag->addWidget(LOpslaggebied);
    laag->addLayout(bezig);
    laag->addLayout(knoppen);

    // Connected only after the tabs were added: the first addTab already makes a tab current and
    // emits this signal, which would run Refresh on widgets that do not exist yet.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { VangUitzondering([this] { Refresh(); }); });
    connect(bbMigreer, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbMigreerClick(); }); });
    connect(bbStatus, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbStatusClick(); }); });
    connect(bbVerwijder, &QPushButton::clicked, this, [this] { VangUitzondering([this] { dblMigratieDelPress(); }); });
    // Only raises a flag. The running work has its address and has to look at it between steps, so
    // the step in progress is not broken off.
    connect(bbStop, &QPushButton::clicked, this, [this] { stop_ = true; });
    connect(bbAccount, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbAccountClick(); }); });
    // The office has no chooser of its own: it belongs to the account, so this button goes through
    // the same login and LeesAccount reads the office from the client.
    connect(bbKantoor, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbAccountClick(); }); });
    connect(bbSluiten, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        SetHelpContext();
        ToonHelp();
    });
    // Must stay last, because it touches nearly every widget made above and asks the list for its
    // row count.
    SetButtons(false);
}

TdlgMigratie::~TdlgMigratie() = default;

// The parameter points to an int with the tab to open on, or is nullptr to keep the current tab.
// Signals are blocked because Activering runs the query later; otherwise the list would be filled
// before the office is known.
void TdlgMigratie::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    const QSignalBlocker stil(TabControl1);
    if (parameter)
        TabControl1->setCurrentIndex(*static_cast<int*>(parameter));
}

void TdlgMigratie::InitVarList()
{
    // The list takes part in the tab order and the focus only.
}

void TdlgMigratie::SetHelpContext()
{
    HelpContextString = "MigratieManager";
}

// Asked anew at each use and possibly nullptr, both when the slot is empty and when there is no
// main window; callers test it every time.
TCorvaneSync* TdlgMigratie::Sync() const
{
    return MigratieManagerDiensten().Sync ? MigratieManagerDiensten().Sync() : nullptr;
}

bool TdlgMigratie::ExportModus() const
{
    TCorvaneSync* sync = Sync();
    return sync && sync->ExportMode();
}

int TdlgMigratie::Tab() const
{
    return TabControl1->currentIndex();
}

// Changes the tab without starting the query, so the caller must follow with Refresh. With the
// signal on, the query would run twice.
void TdlgMigratie::ZetTab(int tab)
{
    const QSignalBlocker stil(TabControl1);
    TabControl1->setCurrentIndex(tab);
}

// Takes user and office from the web client. Without a client the office becomes 0, which
// Activering sees as not yet read, so it tries again at the next activation.
void TdlgMigratie::LeesAccount()
{
    TCorvaneSync* sync = Sync();
    const std::string naam = sync ? sync->GetUserName() : std::string();
    LUserName->setText(Q(naam.empty() ? "Gerbruikersnaam" : naam));
    bbAccount->setText(Q(naam.empty() ? "login" : "wijzigen"));
    kantoorID_ = sync ? sync->GetOfficeID() : 0;
    kantoorTekst_ = GetKantoorOmschrijving(kantoorID_);
    LKantoorNaam->setText(Q(kantoorTekst_));
    setWindowTitle(Q("Migratie Manager VpB aangiften 2021 - " + kantoorTekst_));
}

void TdlgMigratie::Activering()
{
    THlvDlgForm::Activering();
    // Activation can come again while work runs, since LaatSchermBij lets events through; a second
    // pass would start another query and make the dialog free too early.
    if (bezig_)
        return;
    // Marks the dialog busy during the account check. The progress bar and Stop are hidden again
    // right after, because this wait has no steps to count.
    SetButtons(true);
    bbStop->setVisible(false);
    ProgressBar1->setVisible(false);
    LMelding->clear();
    if (kantoorID_ == 0) {
        LMelding->setText(Q("Controleren Corvane accountgegevens.."));
        ZetTekstBetekenis(LMelding, TTekstBetekenis::Waarschuwing);
        LMelding->setVisible(true);
        // Lets the message be painted before LeesAccount, which may keep the dialog waiting.
        LaatSchermBij();
        LeesAccount();
        LMelding->setStyleSheet({});
        LMelding->clear();
    }
    // Also ends the busy state set above, through SetButtons(false).
    Refresh();
}

bool TdlgMigratie::ToetsVooraf(QKeyEvent* toets)
{
    // Shift+F5 opens the server settings. The key is swallowed during work too, but does nothing
    // then. The buttons are set again afterwards because they depend on the export mode, which is
    // asked of the client anew.
    if (toets->key() == Qt::Key_F5 && (toets->modifiers() & Qt::ShiftModifier)) {
        if (!bezig_)
            if (TCorvaneSync* sync = Sync()) {
                sync->ServerSettingsDialog();
                SetButtons(false);
            }
        return true;
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

void TdlgMigratie::Refresh()
{
    TWachtCursor wacht;
    // Cleared before the query, because selected row numbers belong to the old result and could
    // point at other documents in the new one.
    dblMigratie->clearSelection();
    if (!dblMigratie->Geinitialiseerd())
        dblMigratie->Initialiseer();
    else
        dblMigratie->UitvoerenQuery();
    // Has to follow the query: the buttons are enabled by the number of rows now in the list.
    SetButtons(false);
    // SetButtons can only hide this hint; showing it is decided here, for uploads that still wait
    // for a status check.
    LKlikOpStatus->setVisible(Tab() == 2 && !ExportModus() && dblMigratie->RijAantal() > 0);
}

void TdlgMigratie::SetButtons(bool bezig)
{
    bezig_ = bezig;
    const bool vrij = !bezig;
    for (QWidget* w : std::initializer_list<QWidget*>{bbMigreer, bbAccount, bbKantoor, bbHelp, bbSluiten,
                                                      gbCorvaneAccount, LUserName, LKantoorNaam})
        w->setVisible(vrij);
    LMelding->setVisible(bezig);
    ProgressBar1->setVisible(bezig);
    bbStop->setVisible(bezig);
    // With a single office there is nothing to choose, so the group stays away.
    gbKantoor->setVisible(vrij && AantalKantoren() > 1);
    // All three are hidden first, so that each tab only has to name the one it shows and a busy
    // dialog shows none.
    bbMigreer->setVisible(false);
    bbStatus->setVisible(false);
    bbVerwijder->setVisible(false);
    const bool rijen = dblMigratie->RijAantal() > 0;
    if (vrij) {
        switch (Tab()) {
        case 0:
        case 1:
            bbMigreer->setVisible(true);
            bbMigreer->setEnabled(rijen);
            break;
        case 2:
            bbStatus->setVisible(true);
            bbStatus->setEnabled(rijen);
            break;
        // Status stays enabled on an empty list here, since bbStatusClick does not work from the
        // list's rows.
        case 3:
            bbStatus->setVisible(true);
            bbStatus->setEnabled(true);
            break;
        default:
            bbVerwijder->setVisible(true);
            bbVerwijder->setEnabled(rijen);
            break;
        }
    } else {
        // Cleared on going busy, so that a Stop from an earlier run does not end the next one at
        // once.
        stop_ = false;
    }
    // Comes after the choice by tab, because export mode overrules it: nothing was uploaded, so
    // there is no status to ask and no account to show, only the folder of the export files.
    if (ExportModus()) {
        bbStatus->setVisible(false);
        LKlikOpStatus->setVisible(false);
        gbCorvaneAccount->setVisible(false);
        TCorvaneSync* sync = Sync();
        LOpslaggebied->setText(Q("Opslaggebied: " + (sync ? sync->ExportFolder() : std::string())));
        LOpslaggebied->setVisible(true);
    } else {
        LOpslaggebied->setVisible(false);
    }
}

void TdlgMigratie::bbAccountClick()
{
    if (TCorvaneSync* sync = Sync())
        sync->Login();
    // Runs whatever the login gave, and before Refresh, because the query uses the office that is
    // read here.
    LeesAccount();
    Refresh();
}

void TdlgMigratie::BeginVoortgang(const std::string& tekst, int maximum)
{
    LMelding->setText(Q(tekst));
    // With a maximum of 0 Qt shows a moving bar without a percentage instead of a filled one.
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(0);
    LaatSchermBij({bbStop});
}

void TdlgMigratie::Stap()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    // Gives the screen time to repaint and lets a click on Stop through; without it the flag could
    // not be raised from here during the work.
    LaatSchermBij({bbStop});
}

void TdlgMigratie::bbMigreerClick()
{
    // What is not set up is said before the question, not for every document after it.
    if (TCorvaneSync* sync = Sync()) {
        if (const std::string nietIngesteld = sync->NietIngesteld(); !nietIngesteld.empty()) {
            MessageDialog(nietIngesteld, mtInformation, mbOKAlleen, 0);
            return;
        }
    }
    if (Tab() == 0) {
        // Only Ignore goes on with returns that were not sent yet; OK takes the advice and leaves,
        // as does closing the message.
        if (MessageDialog("Deze aangiften zijn nog niet verzonden naar de Belastingdienst. \r\nMigreer aangiften pas naar "
                          "Corvane als deze gereed zijn.",
                          mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) == mrIgnore)
            MigreerSelectie();
    } else if (MessageDialog("Wilt u de geselecteerde documenten migreren naar Corvane? ", mtConfirmation, mbJaNee,
                             0) == mrYes) {
        MigreerSelectie();
    }
}

void TdlgMigratie::MigreerSelectie()
{
    std::vector<int> rijen = dblMigratie->GeselecteerdeRijen();
    // Without a selection the current row counts as the selection. A current row below 0 means
    // there is none, and the run then ends before going busy.
    if (rijen.empty() && dblMigratie->HuidigeRij() >= 0)
        rijen.push_back(dblMigratie->HuidigeRij());
    // Exactly the maximum is still accepted; one more refuses the whole selection, so nothing is
    // migrated in part.
    if (static_cast<int>(rijen.size()) > kMaxMigratieSelectie) {
        MessageDialog(kTeveelAangiften, mtInformation, mbOKAlleen, 0);
        return;
    }
    TCorvaneSync* sync = Sync();
    if (!sync || rijen.empty())
        return;
    // Names and numbers are copied out of the list beforehand, so the run does not depend on its
    // rows while events are handled.
    std::vector<TMigratieDocument> documenten;
    for (int rij : rijen) {
        const ado::Value* naam = dblMigratie->Veld(rij, "Bestandsnaam");
        const ado::Value* id = dblMigratie->Veld(rij, "IDdocumenten");
        documenten.push_back({naam && !naam->IsNull() ? naam->AsText() : std::string(), id ? id->AsInteger() : 0});
    }
    // Before the run gets the stop flag's address, because going busy clears the flag.
    SetButtons(true);
    BeginVoortgang("Migreren naar Corvane " + std::to_string(documenten.size()), static_cast<int>(documenten.size()));
    TMigratieRun run;
    run.MaakStroom = MigratieManagerDiensten().MaakStroom;
    run.RechtOpDocument = MigratieManagerDiensten().RechtOpDocument;
    std::string map = sync->ExportFolder();
    // The map must end in a slash: "/data/uit" becomes "/data/uit/". An empty folder stays empty,
    // as a lone slash would mean the root.
    if (!map.empty() && map.back() != '/')
        map += '/';
    run.ExportMap = map;
    run.Stop = &stop_;
    run.Stap = [this] { Stap(); };
    std::vector<std::string> regels;
    try {
        regels = MigreerDocumenten(documenten, *sync, run);
    } catch (...) {
        SetButtons(false);
        throw;
    }
    SetButtons(false);
    ToonResultatenLijst(regels, "Migratie naar Corvane");
    // Shows the tab where the documents are now expected: 3 after an export, which has no upload
    // to follow, and 2 after an upload, which still needs its status check.
    ZetTab(sync->ExportMode() ? 3 : 2);
    Refresh();
}

void TdlgMigratie::bbStatusClick()
{
    TCorvaneSync* sync = Sync();
    if (!sync)
        return;
    int gelukt = 0;
    try {
        // The dialog goes busy only in the first callback, when the number of uploads is known and
        // the progress bar can be given its maximum.
        gelukt = CheckUploads(
            *sync, MigratieManagerDiensten().SoortDocument, &stop_,
            [this](int aantal) {
                SetButtons(true);
                BeginVoortgang("Controleren migratiestatus..", aantal);
            },
            [this] { Stap(); });
    } catch (...) {
        SetButtons(false);
        throw;
    }
    SetButtons(false);
    // Moves to the migrated tab only if at least one upload proved to be done; otherwise the user
    // stays on the same tab.
    if (gelukt > 0)
        ZetTab(3);
    Refresh();
}

// Serves both the Delete key in the list and the Verwijder button. The key is not tied to a tab,
// whereas the button shows only on the last one.
void TdlgMigratie::dblMigratieDelPress()
{
    if (MessageDialog("Hiermee wordt de migratiestatus\r\nvan de geselecteerde documenten \r\nteruggezet naar "
                      "niet-gemigreerd.",
                      mtWarning, Knop(mbOK) | Knop(mbCancel), 0) != mrOk)
        return;
    std::vector<int> rijen = dblMigratie->GeselecteerdeRijen();
    if (rijen.empty() && dblMigratie->HuidigeRij() >= 0)
        rijen.push_back(dblMigratie->HuidigeRij());
    std::vector<std::string> regels;
    try {
        for (int rij : rijen) {
            const ado::Value* id = dblMigratie->Veld(rij, "IDdocumenten");
            const ado::Value* naam = dblMigratie->Veld(rij, "Bestandsnaam");
            // A row without a document number has nothing to reset and gets no line in the result.
            if (!id)
                continue;
            ResetMigratie(id->AsInteger());
            regels.push_back((naam && !naam->IsNull() ? naam->AsText() : std::string()) +
                             "- Migratiestatus teruggezet");
        }
    } catch (const std::exception& e) {
        // The error ends the loop but not the method: rows reset before it stay reset, are still
        // listed in the result, and the list is read again to show them.
        FoutMelding(std::string("Fout bij verwijderen migratie: ") + e.what());
    }
    ToonResultatenLijst(regels, "Migratiestatussen wissen");
    Refresh();
}

} // namespace halvorin

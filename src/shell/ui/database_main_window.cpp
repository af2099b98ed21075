#include "shell/ui/database_main_window.h"
#include "foundation/service_slots.h"

#include "database/connection_messages.h"
#include "database/connection_watch.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/error_log.h"
#include "database/offices.h"
#include "database/schema_upgrade.h"
#include "database/new_client_outcome.h"
#include "database/unknown_saves.h"
#include "database/users.h"
#include "forms/dialog_forms.h"
#include "forms/page_forms.h"
#include "foundation/connection_data.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/memory_stream.h"
#include "foundation/processes.h"
#include "foundation/settings_folders.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "shell/database_error_log.h"
#include "shell/database_start.h"
#include "shell/document_access.h"
#include "shell/memory_ini.h"
#include "shell/ui/main_frame.h"
#include "shell/user_print_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <thread>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";
const std::string kGeenGegevens = "De gegevens voor de verbinding met de database zijn  ";
// The user's settings key that marks his answer to "Gegevens gebruiker".
const std::string kGegevensBevestigd = "GebruikerGegevensBevestigd";

bool BeginMet(const std::string& tekst, const std::string& begin)
{
    return tekst.compare(0, begin.size(), begin) == 0;
}

std::string Naam(const QObject* object)
{
    return object ? Utf8ToCp1252(object->objectName().toStdString()) : std::string();
}

} // namespace

HLV_INGANG(TGebruikerGegevensDialoog, GebruikerGegevensDialoog);

// What the connection data need of the main window, answered by the database main form.
class TDbConStrHoofdvenster final : public TConStrHoofdvenster {
public:
    explicit TDbConStrHoofdvenster(THlvDbHoofdForm& form) : form_(form) {}
    TIniFile* NetwerkIni() override { return form_.NetwerkIni(); }
    bool NetwerkIniSchrijfbaar() override { return form_.NetwerkIniSchrijfbaar(); }
    THalvorinINI& Inibestand() override { return form_.Inibestand(); }
    void SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde) override
    {
        form_.SchrijfString(sectie, sleutel, waarde);
    }
    void VerwijderSleutel(const std::string& sectie, const std::string& sleutel) override
    {
        if (TIniFile* netwerk = form_.NetwerkIni()) {
            if (form_.NetwerkIniSchrijfbaar())
                netwerk->DeleteKey(sectie, sleutel);
            else if (netwerk->ValueExists(sectie, sleutel))
                return;
        }
        form_.Inibestand().DeleteKey(sectie, sleutel);
    }

private:
    THlvDbHoofdForm& form_;
};

// ---- Construction.

THlvDbHoofdForm::THlvDbHoofdForm(QWidget* ouder) : THlvHoofdForm(ouder)
{
    documentStream_ = std::make_unique<TMemoryStream>();
    gebruikerBevestigen_ = false;
    gebruikersIni_ = std::make_unique<TGeheugenIni>("HalvorinGebruiker.ini");
    dataModule_ = std::make_unique<THlvDataModule>();
    InstalleerOmgeving();
    // A look at the database connection every few seconds: a lost connection is made again by itself, with the
    // marks of the returns open here, before a colleague could take them.
    auto* verbindingControle = new QTimer(this);
    verbindingControle->setObjectName(QStringLiteral("tmVerbindingControle"));
    verbindingControle->setInterval(kVerbindingControleMs);
    connect(verbindingControle, &QTimer::timeout, this, [this] {
        static const QElapsedTimer klok = [] {
            QElapsedTimer k;
            k.start();
            return k;
        }();
        ControleerVerbinding(klok.elapsed());
        NaarStatusNaHerverbinden();
    });
    verbindingControle->start();
}

// A page form's update is work of its own that no user asked for: when it fails because the connection is gone,
// it waits for the connection to come back (the look makes it again) rather than show the lost connection, which
// the user's next action says itself.
void THlvDbHoofdForm::NaarStatusMislukt(const std::exception& fout)
{
    const ado::Connection* verbinding = dataModule_ ? dataModule_->Verbinding() : nullptr;
    if (!databaseDocument_ || (verbinding && verbinding->IsOpen())) {
        THlvHoofdForm::NaarStatusMislukt(fout);
        return;
    }
    FoutMelding(std::string("UpdateNaarStatus: ") + fout.what(), true);
    naarStatusOpnieuw_ = true;
}

void THlvDbHoofdForm::NaarStatusNaHerverbinden()
{
    const ado::Connection* verbinding = dataModule_ ? dataModule_->Verbinding() : nullptr;
    if (!naarStatusOpnieuw_ || !verbinding || !verbinding->IsOpen() || dataModule_->InTransactie() ||
        verbinding->Busy() || QApplication::activeModalWidget())
        return;
    naarStatusOpnieuw_ = false;
    try {
        if (THlvSubForm* sub = HuidigeSubForm())
            sub->UpdateNaarStatus();
    } catch (const std::exception& e) {
        NaarStatusMislukt(e);
    }
}

bool THlvDbHoofdForm::IsConversie()
{
    return dataModule_ ? dataModule_->ConversieModus : THlvHoofdForm::IsConversie();
}

void THlvDbHoofdForm::ZetConversie(bool waarde)
{
    THlvHoofdForm::ZetConversie(waarde);
    if (dataModule_)
        dataModule_->ConversieModus = waarde;
}

void THlvDbHoofdForm::MaakIndeling()
{
    // The main form may have placed its frame already while it was created.
    hoofdFrame_ = findChild<THlvHoofdFrame*>();
    if (!hoofdFrame_)
        hoofdFrame_ = PlaatsHoofdFrame(*this);
}

THlvDbHoofdForm::~THlvDbHoofdForm()
{
    // The module outlives this window for a moment: its error log no longer reads the window.
    if (dataModule_)
        dataModule_->Omgeving().HoofdvensterBestaat = [] { return false; };
    if (printInstellingen_ && HuidigeGebruikersInstellingen() == printInstellingen_.get())
        ZetGebruikersInstellingen(nullptr);
    ZetConStrHoofdvenster(nullptr);
    documentStream_.reset();
    gebruikersIni_.reset();
    dataModule_.reset();
}

void THlvDbHoofdForm::InstalleerOmgeving()
{
    TDataModuleOmgeving& o = dataModule_->Omgeving();
    o.NetwerkIniNaam = [this] { return NetwerkIni() ? NetwerkIni()->FileName() : std::string(); };
    o.LeesNetwerkIni = [this](const std::string& sectie, const std::string& sleutel) {
        return NetwerkIni() ? NetwerkIni()->ReadString(sectie, sleutel, "") : std::string();
    };
    o.LeesInstelling = [this](const std::string& sectie, const std::string& sleutel) {
        return HeeftInibestand() ? LeesString(sectie, sleutel, "") : std::string();
    };
    o.StopRSSProductService = [this] { StopRSSProductService(); };

    conStrHoofdvenster_ = std::make_unique<TDbConStrHoofdvenster>(*this);
    ZetConStrHoofdvenster(conStrHoofdvenster_.get());

    // What the module's error log records of this window.
    o.HoofdvensterBestaat = [] { return true; };
    o.SubFormNaam = [this] { return Naam(HuidigeSubForm()); };
    o.ActieveDialoogNaam = [this] { return Naam(ActieveDialoog()); };
    o.OpenDocumentID = [this] { return static_cast<std::int64_t>(documentID_); };
    o.OpenBestandsnaam = [] { return ::halvorin::HuidigBestand; };
}

// ---- Small overrides.

int THlvDbHoofdForm::GebruikerID()
{
    return databaseDocument_ ? static_cast<int>(dataModule_->HuidigeGebruiker.ID) : THlvHoofdForm::GebruikerID();
}

std::string THlvDbHoofdForm::ZokWinAanwezigJN()
{
    if (!databaseDocument_)
        return THlvHoofdForm::ZokWinAanwezigJN();
    return SoortDocumentAanwezig("ZokWin2022") ? "j" : "n";
}

TIniFile* THlvDbHoofdForm::GebruikersIni()
{
    return databaseDocument_ ? gebruikersIni_.get() : THlvHoofdForm::GebruikersIni();
}

void THlvDbHoofdForm::OpenNetwerkIni(const std::string& bestand)
{
    THlvHoofdForm::OpenNetwerkIni(bestand);
    BeperkNetwerkIniRechten();
}

void THlvDbHoofdForm::BeperkNetwerkIniRechten()
{
    // Only a manager of the database may change the central file that every workstation reads. The file is
    // opened before the login, so the test is made again once the user is connected.
    if (NetwerkIni() && dataModule_->IsVerbonden() && !IsDbBeheerder(*dataModule_))
        ZetNetwerkIniSchrijfbaar(false);
}

void THlvDbHoofdForm::SchrijfCSIDL(const std::string& bestand)
{
    THlvHoofdForm::SchrijfCSIDL(bestand);
    if (databaseDocument_ && !dataModule_->ConStrInfo().DataSource.empty())
        dataModule_->ConStrInfo().WriteConStr(wcBestand, bestand);
}

bool THlvDbHoofdForm::HelpdeskInfo(std::vector<std::string>& regels)
{
    const bool uitkomst = THlvHoofdForm::HelpdeskInfo(regels);
    if (databaseDocument_ && dataModule_->IsVerbonden()) {
        const std::vector<std::string> db = DatabaseInformatieRegels(*dataModule_);
        regels.insert(regels.end(), db.begin(), db.end());
    }
    return uitkomst;
}

void THlvDbHoofdForm::VoorModaleDialoog(bool controleer)
{
    THlvHoofdForm::VoorModaleDialoog(controleer);
    if (controleer && databaseDocument_ && dataModule_->InTransactie())
        FoutMelding("Een modale dialoog wordt gestart terwijl een database transaktie niet is afgesloten");
}

// ---- Start-up.

void THlvDbHoofdForm::VerwerkIniBestand()
{
    THlvHoofdForm::VerwerkIniBestand();
    LogOpstartStap("THlvDbHoofdForm.VerwerkIniBestand");
    databaseDocument_ = DatabaseMode();
    if (!DatabaseMode())
        return;

    bool verbonden = false;
    try {
        ReadConnectionString();
        OpenConnection();
        verbonden = true;
    } catch (const ELoginCancelled& e) {
        MessageDialog(e.what(), mtInformation, mbOKAlleen, 0);
    } catch (const EAlGemeld& e) {
        // The user was told why already; the log keeps where it happened.
        startMislukt_ = true;
        ErrorMessage("THlvDbHoofdForm.VerwerkIniBestand()" + kCrLf + "Fout bij maken verbinding met database: " +
                         kCrLf + e.what() + dataModule_->GetAdoFoutTekst(),
                     mtError, mbOKAlleen, 0, true);
    } catch (const std::exception& e) {
        // The log keeps the routine and the engine's errors; the user reads what happened and what to do.
        startMislukt_ = true;
        ErrorMessage("THlvDbHoofdForm.VerwerkIniBestand()" + kCrLf + "Fout bij maken verbinding met database: " +
                         kCrLf + e.what() + dataModule_->GetAdoFoutTekst(),
                     mtError, mbOKAlleen, 0, true);
        MessageDialog(std::string(e.what()) + kCrLf + kCrLf + "Het programma wordt afgesloten.", mtError, mbOKAlleen,
                      0);
    }
    if (!verbonden) {
        xq_Afsluiten();
        BeeindigApplicatie();
        return;
    }
    UpdateSoortDocumenten();
    InitGebruiker();
    if (!ApplicatieBeeindigd() && dataModule_->HuidigeGebruiker.ID != 0)
        UpdateInspectietabel();
}

void THlvDbHoofdForm::ReadConnectionString()
{
    LogOpstartStap("THlvDbHoofdForm.ReadConnectionString");
    try {
        dataModule_->ConStrInfo().LaadConStr();
    } catch (const std::exception& e) {
        // No connection data anywhere and no central file named: the first start on this machine.
        if (NetwerkIni() == nullptr && GetHalvorinNetwerkIniNaam().empty() && BeginMet(e.what(), kGeenGegevens) &&
            EersteStart())
            return;
        throw;
    }
}

bool THlvDbHoofdForm::EersteStart()
{
    LogOpstartStap("THlvDbHoofdForm.EersteStart");
    const std::string bestand = VoorgesteldCentraalBestand();
    // A central file that an administrator has already put at this place is the office's: it is taken as it
    // is, never written over. One that names no database holds the office's preferences alone: the embedded
    // database is named in it beside them (or, when the user may not write it, in his own settings), and
    // nothing else of it changes.
    std::error_code ec;
    const bool aanwezig = std::filesystem::exists(TekstNaarPad(bestand), ec);
    if (aanwezig) {
        TIniFile centraal(bestand);
        if (HeeftVerbindingsgegevens(centraal)) {
            OpenNetwerkIni(bestand);
            dataModule_->ConStrInfo().LaadConStr();
            return true;
        }
    } else if (VraagCentraalInstellingenbestand(bestand) != mrOk) {
        return false;
    }
    std::string fout;
    if (!aanwezig && !MaakEigenMappen(PadNaarTekst(TekstNaarPad(bestand).parent_path()), fout))
        throw std::runtime_error("Kon centraal instellingenbestand niet aanmaken:" + kCrLf + fout);
    const std::string database = StandaardDatabaseBestand();
    TConStrInfo& c = dataModule_->ConStrInfo();
    c = TConStrInfo{};
    c.ProviderType = ptJet;
    // The search for the central file takes a file only when it names a provider and a data source.
    c.Provider = "SQLite";
    c.dbAuthentication = 2;
    c.DataSource = database;
    if (!aanwezig)
        SchrijfCSIDL(bestand);
    else if (!c.WriteConStr(CanWriteToIniFile(bestand) ? wcBestand : wcLokaleIni, bestand))
        throw std::runtime_error("Kon de database niet vastleggen in het instellingenbestand:" + kCrLf + bestand);
    OpenNetwerkIni(bestand);
    if (!MaakStandaardDatabaseBestand(database, fout))
        throw std::runtime_error(fout);
    c.LaadConStr();
    return true;
}

void THlvDbHoofdForm::DoeLogIn()
{
    LogOpstartStap("THlvDbHoofdForm.DoeLogIn");
    if (!dataModule_->Inloggen())
        throw std::runtime_error("Verbinding leggen met database is mislukt");
}

void THlvDbHoofdForm::OpenConnection()
{
    DoeLogIn();
    LogOpstartStap("THlvDbHoofdForm.OpenConnection");
    // A database that is refused or not brought up to date said why itself.
    if (!BijwerkenNaVerbinden(*dataModule_))
        throw EAlGemeld("Database update mislukt");
    // What became of a save the last run left not known is told now.
    MeldOnbekendeOpslagenVanVorigeKeer(*dataModule_);
    // A new return's client that the last run could not take back is decided now.
    BeslisNieuweKlantenVanVorigeKeer(*dataModule_);
    BeperkNetwerkIniRechten();
    try {
        THalvorinINI& ini = Inibestand();
        const std::string guid = dataModule_->DatabaseInfo.DbGUID;
        if (ini.ReadString(ini.pc_Sectie, "DatabaseID", "BestaatNiet") != guid) {
            LeegRecenteBestanden();
            ini.WriteString(ini.pc_Sectie, "DatabaseID", guid);
        }
    } catch (const std::exception& e) {
        ErrorMessage("fout bij wijzigen bestandsmenu:" + kCrLf + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

void THlvDbHoofdForm::LeegRecenteBestanden()
{
    // The list names documents of the other database; so do the keys of the document last open.
    RecenteBestanden.clear();
    WijzigBestandsMenu();
    THalvorinINI& ini = Inibestand();
    ini.WriteString(ini.pc_Sectie, "Huidige_Bestand", "");
    ini.WriteInteger(ini.pc_Sectie, "Huidig_DocumentID", 0);
    databaseGewisseld_ = true;
}

void THlvDbHoofdForm::InitGebruiker()
{
    if (ApplicatieBeeindigd() || !databaseDocument_)
        return;
    LogOpstartStap("THlvDbHoofdForm.InitGebruiker");
    gebruikersIni_->Wis();
    // The print settings may live in the user's settings (the user's choice in "Afdrukinstellingen").
    if (!printInstellingen_)
        printInstellingen_ = std::make_unique<TIniGebruikersInstellingen>(*gebruikersIni_);
    ZetGebruikersInstellingen(printInstellingen_.get());
    THlvDataModule& m = *dataModule_;
    const bool beveiligd = IsBeveiligdeDatabase(m);

    if (beveiligd) {
        std::string eerste;
        try {
            eerste = GetDocumentgroepen(m).front();
        } catch (const std::exception& e) {
            MessageDialog(m.LaatsteFout.empty() ? std::string(e.what()) : m.LaatsteFout, mtError, mbOKAlleen, 0);
            BeeindigApplicatie();
            return;
        }
        SetHuidigeOpslagtabel(m, eerste);
    } else {
        m.HuidigeOpslagtabel = kStandaardOpslagtabel;
    }

    const std::int32_t id = GetGebruikerIDOpNaam(m.HuidigeGebruiker.Gebruikersnaam);
    if (id != 0) {
        m.HuidigeGebruiker.ID = id;
        const TProgrammaInstellingen rij = LeesProgrammaInstellingen(id, Toepassing);
        // Last year's settings: this is the user's first start of this year's program.
        eersteStart_ = rij.Gevonden && rij.Programma != Toepassing;
        if (rij.Gevonden) {
            if (!rij.OpslagTabel.empty()) {
                const std::string gevraagd = OpslagtabelVanDocumentgroep(rij.OpslagTabel);
                try {
                    SetHuidigeOpslagtabel(m, gevraagd);
                } catch (const std::exception&) {
                    // Reported below: the current group stays.
                }
                if (!GelijkZonderHoofdletters(GetHuidigeOpslagtabel(m), gevraagd))
                    MessageDialog("Documentgroep " + DocumentgroepVanOpslagtabel(rij.OpslagTabel) +
                                      " niet gevonden of niet toegankelijk.",
                                  mtWarning, mbOKAlleen, 0);
            }
            gebruikersIni_->ZetTekst(rij.Tekst);
            if (databaseGewisseld_) {
                const std::string sectie = Inibestand().pc_Sectie;
                for (int n = 0; n <= 9; ++n)
                    gebruikersIni_->DeleteKey(sectie, "Bestandsnaam" + std::to_string(n));
            }
            NaGebruikersInstellingen();
        }
        // On the office server the user's own data are asked at his first start of this year's program, and
        // while his row lacks them (the telephone number the send files carry) until he once answers with OK,
        // with or without a number (GegevensBevestigd): also at a first start whose row was made before. Asked
        // once per login: a connection restored later does not ask again.
        THlvGebruikerRec gebruiker;
        const bool zonderTelefoon =
            !GegevensBevestigd() && GetGebruiker(id, gebruiker) && Trim(gebruiker.TelefoonNr).empty();
        gebruikerBevestigen_ = beveiligd && !gebruikerGevraagd_ && (eersteStart_ || zonderTelefoon);
    } else if (!OnbekendeGebruikerOK()) {
        BeeindigApplicatie();
        return;
    }
    BepaalAutoFilter(m);
    NaGebruikerBekend();
}

bool THlvDbHoofdForm::OnbekendeGebruikerOK()
{
    THlvDataModule& m = *dataModule_;
    try {
        THlvGebruikerRec rec;
        rec.Nieuw = true;
        rec.Gebruikersnaam = m.HuidigeGebruiker.Gebruikersnaam;
        rec.Naam = m.HuidigeGebruiker.Gebruikersnaam;
        THalvorinINI& ini = Inibestand();
        std::int32_t kantoor = ini.ReadInteger(ini.pc_Sectie, "KantoorID", 1);
        if (!BestaatKantoor(kantoor))
            kantoor = GetStandaardKantoorID();
        rec.KantoorID = kantoor;
        // Another program of the same login that started at the same moment may have made the row meanwhile:
        // both take that one row, so that their locks and their work are one user's.
        MaakGebruikerVoorLogin(rec);
        m.HuidigeGebruiker.ID = rec.ID;
        gebruikerBevestigen_ = true;
        eersteStart_ = true;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage("THlvDbHoofdForm.OnbekendeGebruikerOK()" + kCrLf + "Kon nieuwe gebruiker niet aanmaken: " +
                         kCrLf + e.what() + kCrLf + "Het programma wordt afgesloten.",
                     mtError, mbOKAlleen, 0, false);
        return false;
    }
}

void THlvDbHoofdForm::UpdateSoortDocumenten()
{
    LogOpstartStap("THlvDbHoofdForm.UpdateSoortDocumenten");
    BergProgrammaSoortDocument(Toepassing, Inibestand().pc_Omschrijving, GetExtensie());
}

void THlvDbHoofdForm::UpdateInspectietabel()
{
    LogOpstartStap("THlvDbHoofdForm.UpdateInspectietabel");
    try {
        int settingsVersie = 0;
        try {
            settingsVersie = std::stoi(LeesString("Algemeen", "VersieNummerBelEenhedenLijst", "0"));
        } catch (const std::exception&) {
            settingsVersie = 0;
        }
        WerkInspectietabelBij(*dataModule_, settingsVersie);
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij aanpassen inspectietabel:" + kCrLf + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

void THlvDbHoofdForm::StartHetProgramma()
{
    THlvHoofdForm::StartHetProgramma();
    if (!databaseDocument_ || ApplicatieBeeindigd())
        return;
    HaalKantoorGegevens();
    if (gebruikerBevestigen_) {
        gebruikerBevestigen_ = false;
        gebruikerGevraagd_ = true;
        if (GebruikerGegevens() == 0) {
            MarkeerGegevensBevestigd();
        } else if (eersteStart_ && IsBeveiligdeDatabase(*dataModule_)) {
            // A login's first start on the office server goes on only with his data confirmed; a user who was
            // asked for a missing telephone number may go on without it.
            MessageDialog("U hebt uw gegevens niet bevestigd. Het programma wordt afgesloten.\r\nStart het "
                          "programma opnieuw om ze in te vullen.",
                          mtInformation, mbOKAlleen, 0);
            BeeindigApplicatie();
        }
    }
}

// Whether the user answered "Gegevens gebruiker" with OK at an earlier start: a mark in his settings row of the
// program in the database, so that it holds on every workstation.
bool THlvDbHoofdForm::GegevensBevestigd()
{
    return gebruikersIni_->ReadString(Inibestand().pc_Sectie, kGegevensBevestigd, "") == "1";
}

// Marks the answer and stores the settings row at once (an unclean stop later keeps it).
void THlvDbHoofdForm::MarkeerGegevensBevestigd()
{
    THlvDataModule& m = *dataModule_;
    gebruikersIni_->WriteString(Inibestand().pc_Sectie, kGegevensBevestigd, "1");
    try {
        BewaarProgrammaInstellingen(m, static_cast<int>(m.HuidigeGebruiker.ID), Toepassing,
                                    GetHuidigeOpslagtabel(m), gebruikersIni_->Tekst());
    } catch (const std::exception& e) {
        // It is stored with the settings when the program ends.
        ErrorMessage("THlvDbHoofdForm.MarkeerGegevensBevestigd()" + kCrLf + e.what(), mtError, mbOKAlleen, 0, true);
    }
}

void THlvDbHoofdForm::HaalKantoorGegevens()
{
    LogOpstartStap("THlvDbHoofdForm.HaalKantoorGegevens");
    HuidigKantoor = THuidigKantoor{};
    THlvDataModule& m = *dataModule_;
    THlvGebruikerRec gebruiker;
    GetGebruiker(m.HuidigeGebruiker.ID, gebruiker);
    HlvKantorenRec kantoor;
    if (!GetKantoor(gebruiker.KantoorID, kantoor)) {
        const std::int32_t id = GetStandaardKantoorID();
        if (!GetKantoor(id, kantoor))
            throw std::runtime_error("Geen kantoorgegevens gevonden");
        THalvorinINI& ini = Inibestand();
        ini.WriteInteger(ini.pc_Sectie, "KantoorID", kantoor.ID);
        WijzigKantoorHuidigeGebruiker(kantoor.ID);
    }
    SetKantoorGegevens(kantoor);
}

int THlvDbHoofdForm::GebruikerGegevens()
{
    int resultaat = -1;
    try {
        if (THlvSubForm* sub = HuidigeSubForm(); sub && !sub->VerlaatPagOk())
            return resultaat;
        const TGebruikerGegevensDialoog& dialoog = GebruikerGegevensDialoog();
        const int antwoord = dialoog ? dialoog(this) : mrOk;
        if (antwoord == mrOk) {
            THlvGebruikerRec rec;
            resultaat = GetGebruiker(dataModule_->HuidigeGebruiker.ID, rec) ? 0 : -1;
        }
        if (THlvSubForm* sub = HuidigeSubForm())
            sub->UpdateNaarStatus();
    } catch (const std::exception& e) {
        ErrorMessage("THlvDbHoofdForm.xq_GebruikerGegevens()" + kCrLf + "Fout bij bewerken gebruikergegevens:" + kCrLf +
                         e.what(),
                     mtError, mbOKAlleen, 0, false);
    }
    return resultaat;
}

void THlvDbHoofdForm::xq_GebruikerGegevens()
{
    if (databaseDocument_)
        GebruikerGegevens();
}

// ---- Close-down and services.

void THlvDbHoofdForm::xq_Afsluiten()
{
    THlvHoofdForm::xq_Afsluiten();
    THlvDataModule& m = *dataModule_;
    if (!databaseDocument_ || m.HuidigeGebruiker.ID == 0)
        return;
    try {
        BewaarProgrammaInstellingen(m, static_cast<int>(m.HuidigeGebruiker.ID), Toepassing,
                                    GetHuidigeOpslagtabel(m), gebruikersIni_->Tekst());
    } catch (const std::exception& e) {
        // A database that accepts no changes refused the work the user did already, and told him so; the
        // settings row it refuses at the end is only logged. Otherwise the user reads what failed and why, the
        // log keeps the routine.
        if (IsAlleenLezenFout(e))
            ErrorMessage("THlvDbHoofdForm.xq_Afsluiten()" + kCrLf + "Fout bij afsluiten:" + kCrLf + e.what(), mtError,
                         mbOKAlleen, 0, true);
        else
            MeldDatabaseFout("THlvDbHoofdForm.xq_Afsluiten()", "Het bewaren van uw programma-instellingen",
                             e.what());
    }
}

void THlvDbHoofdForm::ShowErrorLog()
{
    if (databaseDocument_ &&
        MessageDialog("Wilt u de foutmeldingen naar Excel exporteren?", mtConfirmation, mbJaNee, 0) == mrYes) {
        try {
            const std::string bestand = FoutmeldingenExportNaam();
            const std::filesystem::path pad = TekstNaarPad(bestand);
            std::error_code ec;
            std::filesystem::remove(pad, ec);
            if (ec)
                throw std::runtime_error("Kon " + bestand + " niet verwijderen: " + ec.message());
            ExporteerFoutmeldingen(bestand);
            // The export writes the file whole; it is opened once it is there.
            bool klaar = false;
            for (int poging = 0; poging <= 10 && !klaar; ++poging) {
                klaar = std::filesystem::exists(pad, ec);
                if (!klaar)
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            if (!klaar)
                throw std::runtime_error("Bestand " + bestand + " niet aangemaakt");
            OpenOfDrukBestand(true, bestand);
            return;
        } catch (const std::exception& e) {
            FoutMelding("THlvDbHoofdForm.ShowErrorLog()" + kCrLf + e.what());
        }
    }
    THlvHoofdForm::ShowErrorLog();
}

void THlvDbHoofdForm::HerstelVerbinding()
{
    THlvDataModule& m = *dataModule_;
    try {
        if (!m.IsVerbonden())
            m.DisConnect();
        if (m.Inloggen()) {
            InitGebruiker();
            MeldPaginaGewijzigd();
            MessageDialog("De verbinding met de database is hersteld.", mtInformation, mbOKAlleen, 0);
        } else {
            MessageDialog("De verbinding met de database kon niet worden hersteld.", mtWarning, mbOKAlleen, 0);
        }
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij herstellen verbinding met database:" + kCrLf + e.what(), mtError, mbOKAlleen, 0,
                     false);
    }
}

} // namespace halvorin

#include "database/data_module.h"
#include "database/current_module.h"
#include "foundation/service_slots.h"

#include "database/connection_messages.h"
#include "database/document_groups.h"
#include "database/error_log.h"
#include "database/new_client_outcome.h"
#include "database/return_info_repairs.h"
#include "database/sql_builder.h"
#include "database/text_scrambler.h"
#include "database/unknown_saves.h"
#include "foundation/error_routine.h"
#include "foundation/log_file.h"
#include "foundation/login_scrambler.h"
#include "foundation/open_transactions.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <filesystem>

namespace halvorin {

namespace {

THlvDataModule* gModule = nullptr;
HLV_INGANG(TLoginScherm*, LoginSchermIngang, nullptr);

} // namespace

TLoginScherm* InstalleerLoginScherm(TLoginScherm* scherm)
{
    TLoginScherm* vorige = LoginSchermIngang();
    LoginSchermIngang() = scherm;
    return vorige;
}

THlvDataModule* GetHlvDataModule()
{
    return gModule;
}

THlvDataModule* MaakModuleHuidig(THlvDataModule* module)
{
    THlvDataModule* vorige = gModule;
    gModule = module;
    return vorige;
}

std::string THlvDataModule::AdoVersie()
{
    return "2.8";
}

THlvDataModule::THlvDataModule()
{
    omgeving_.WindowsGebruiker = [] { return GetWindowsGebruiker(); };
    omgeving_.WindowsAccount = [] { return GetGebruikersNaamMetDomein(); };
    // The remembered logins of the settings scramble their key with the database layer's text scrambler.
    ZetTekstVersleuteling({[](const std::string& t) { return VersleutelTekst(t); },
                           [](const std::string& t) { return OntsleutelTekst(t); }});
    gModule = this;
    foutTabel_ = MaakModuleFoutmeldingenTabel(*this);
    InstalleerFoutmeldingenTabel(foutTabel_.get());
}

THlvDataModule::~THlvDataModule()
{
    // Transactions still open at the end are half-finished work: they are rolled back, never committed.
    if (TransActionlevel > 0) {
        FoutMelding("Er zijn nog openstaande transacties: TransActionlevel = " + std::to_string(TransActionlevel),
                    true);
        RollbackGevraagd = true;
        try {
            while (TransActionlevel > 0)
                EndTransaction();
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout bij terugdraaien openstaande transacties: \r\n") + e.what(), true);
            TransActionlevel = 0;
        }
    }
    // What waited for the end of the transactions (an error-table row, a message) is written and said while the
    // connection is still there.
    VoerUitNaTransactiesEnMeld();
    DisConnect();
    // Another table installed meanwhile (the upgrade puts its own back) stays.
    FoutmeldingenTabel* vorige = InstalleerFoutmeldingenTabel(nullptr);
    if (vorige != foutTabel_.get())
        InstalleerFoutmeldingenTabel(vorige);
    moduleLog_.reset();
    if (gModule == this)
        gModule = nullptr;
}

ado::ConnectParams THlvDataModule::MaakParameters(const std::string& gebruiker, const std::string& wachtwoord) const
{
    ado::ConnectParams p;
    if (conStrInfo_.ProviderType == 0) {
        p.engine = ado::Engine::Sqlite;
        p.databaseFile = conStrInfo_.DataSource;
    } else {
        p.engine = ado::Engine::Postgres;
        conStrInfo_.ServerEnPoort(p.host, p.port);
        p.database = conStrInfo_.InitialCatalog;
        p.user = gebruiker;
        p.password = wachtwoord;
    }
    return p;
}

void THlvDataModule::Verbind(const std::string& gebruiker, const std::string& wachtwoord)
{
    const std::string iniNaam = omgeving_.NetwerkIniNaam();
    const std::string iniNotitie =
        iniNaam.empty() ? "GEEN HalvorinNetwerk.Ini in gebruik." : "HalvorinNetwerk.Ini is: " + iniNaam;
    DisConnect();
    verbindingsFouten_.clear();
    verbinding_.reset();
    ZetSqlTypen(conStrInfo_.ProviderType);
    std::string loginNotitie;
    if (!gebruiker.empty())
        loginNotitie = "Login is           : UserID=" + gebruiker;
    laatsteParameters_ = MaakParameters(gebruiker, wachtwoord);
    if (conStrInfo_.ProviderType == 0 || conStrInfo_.ProviderType == 1) {
        try {
            verbinding_ = ado::OpenConnection(laatsteParameters_);
        } catch (const ado::AdoError& e) {
            verbindingsFouten_.push_back({e.Source(), e.what()});
        }
    } else {
        verbindingsFouten_.push_back({"Halvorin", "Providertype " + std::to_string(conStrInfo_.ProviderType) +
                                                      " wordt niet ondersteund"});
    }
    if (!verbinding_ || !verbinding_->IsOpen()) {
        // What happened and what to do first, the server's text as its detail, the connection data last.
        verbindingsStaart_ =
            "\r\n\r\n" + conStrInfo_.GetWeergaveConStr() + "\r\n" + iniNotitie + "\r\n" + loginNotitie;
        throw std::runtime_error("Verbinding met database kon niet tot stand worden gebracht\r\n" +
                                 VerbindingsReden(false) + verbindingsStaart_);
    }
    Verbonden = true;
    FoutTabelGezien = false;
    const int kind = conStrInfo_.dbAuthentication;
    if (kind == 1 || kind == 3 || kind == 4) {
        SetSQLversie(*this);
        ZetRolKolom(*this);
    }
}

bool THlvDataModule::Inloggen()
{
    std::string gebruiker, wachtwoord;
    HuidigeGebruiker = {};
    DocumentgroepCache.clear();
    switch (conStrInfo_.dbAuthentication) {
    case 0: HuidigeGebruiker.Gebruikersnaam = "Algemeen"; break;
    case 1:
        HuidigeGebruiker.Gebruikersnaam = omgeving_.WindowsGebruiker();
        gebruiker = omgeving_.LeesInstelling("Algemeen", "UserID");
        wachtwoord = omgeving_.LeesInstelling("Algemeen", "PassWord");
        break;
    case 2: HuidigeGebruiker.Gebruikersnaam = omgeving_.WindowsGebruiker(); break;
    case 3: HuidigeGebruiker.Gebruikersnaam = omgeving_.WindowsAccount(); break;
    case 4: {
        std::string migratieGebruiker, migratieWachtwoord;
        if (GetMigratieLogin(*this, migratieGebruiker, migratieWachtwoord)) {
            gebruiker = migratieGebruiker;
            wachtwoord = migratieWachtwoord;
        } else if (!LeesOnthoudenInlog(gebruiker, wachtwoord)) {
            if (!Wachtwoordscherm("Inloggen SQL-server", gebruiker, wachtwoord))
                throw ELoginCancelled("Login geannuleerd door gebruiker");
        }
        HuidigeGebruiker.Gebruikersnaam = gebruiker;
        break;
    }
    default: break;
    }
    const std::string versie = AdoVersie();
    if (!VersieMinimaal(versie, 2, 5))
        throw std::runtime_error("ADO-versie (" + versie + ") is te laag.\n\rVereist is minimaal ADO versie 2.5\n\r"
                                 "Installeer versie 2.5 door het programma \n\rClientADOinst.exe vanaf de CD-rom "
                                 "uit te voeren.");
    return MaakVerbinding(gebruiker, wachtwoord, 1);
}

std::string THlvDataModule::VerbindingsReden(bool opnieuwKnop) const
{
    std::string serverTekst;
    for (const ado::ErrorEntry& e : verbindingsFouten_)
        serverTekst += (serverTekst.empty() ? "" : " ") + e.description;
    const bool bestand = conStrInfo_.ProviderType == 0;
    const std::string server = bestand ? laatsteParameters_.databaseFile
                                       : laatsteParameters_.host + (laatsteParameters_.port.empty()
                                                                        ? std::string()
                                                                        : ":" + laatsteParameters_.port);
    return VerbindingsMelding(serverTekst, server, bestand ? "" : laatsteParameters_.database,
                              {opnieuwKnop, !bestand && conStrInfo_.dbAuthentication == 3,
                               laatsteParameters_.user.empty() ? HuidigeGebruiker.Gebruikersnaam : laatsteParameters_.user});
}

bool THlvDataModule::MaakVerbinding(std::string gebruiker, std::string wachtwoord, int diepte)
{
    const bool herhaalbaar = conStrInfo_.dbAuthentication == 4 && diepte <= 2;
    std::string bewaard;
    try {
        Verbind(gebruiker, wachtwoord);
    } catch (const std::exception& e) {
        if (!herhaalbaar)
            throw;
        bewaard = e.what();
    }
    if (IsVerbonden()) {
        BewaarOnthoudenInlog(gebruiker, wachtwoord);
        return true;
    }
    if (herhaalbaar) {
        // One line before the reason: the box says what failed, the reason what to do, with its own button.
        const int antwoord =
            ErrorMessage("Kon geen verbinding maken met de database:\r\n" +
                             (verbindingsFouten_.empty() ? bewaard : VerbindingsReden(true) + verbindingsStaart_),
                         mtWarning, Knop(mbAbort) | Knop(mbRetry), 0, false);
        if (antwoord == mrRetry) {
            gebruiker.clear();
            wachtwoord.clear();
            if (Wachtwoordscherm("Inloggen SQL-server", gebruiker, wachtwoord)) {
                HuidigeGebruiker.Gebruikersnaam = gebruiker;
                return MaakVerbinding(gebruiker, wachtwoord, diepte + 1);
            }
        }
        // The user saw why and chose to stop: no second message.
        throw EAlGemeld(bewaard);
    }
    throw std::runtime_error(bewaard);
}

std::string THlvDataModule::DatabaseIdentiteit() const
{
    const ado::ConnectParams& p = laatsteParameters_;
    if (p.engine == ado::Engine::Sqlite)
        return p.databaseFile;
    return p.host + ":" + p.port + "/" + p.database;
}

void THlvDataModule::DisConnect()
{
    // A client waiting for the outcome of its return's first save gets its last look while the connection that
    // knows that save is still there.
    if (gModule == this)
        BeslisNieuweKlantenVoorSluiten();
    // A save whose outcome is still not known is looked up at the next start.
    try {
        BewaarOnbekendeOpslagen(*this);
    } catch (const std::exception& e) {
        LogSql(e.what());
    }
    try {
        if (IsVerbonden())
            verbinding_->Close();
    } catch (const std::exception& e) {
        MeldDatabaseFout("DisConnect", "Het verbreken van de verbinding met de database", e.what());
    }
}

bool THlvDataModule::IsVerbonden()
{
    if (!Verbonden)
        return false;
    try {
        return verbinding_ && verbinding_->IsOpen();
    } catch (...) {
        return false;
    }
}

std::string THlvDataModule::GetAdoFoutTekst()
{
    std::string tekst;
    try {
        for (const ado::ErrorEntry& e : verbindingsFouten_)
            tekst += "\r\n" + e.source + ", " + e.description;
        if (verbinding_)
            for (const ado::ErrorEntry& e : verbinding_->Errors())
                tekst += "\r\n" + e.source + ", " + e.description;
    } catch (...) {
    }
    return tekst;
}

bool THlvDataModule::WijzigWachtwoord(const std::string& oud, const std::string& nieuw, const std::string& login)
{
    try {
        if (!verbinding_)
            throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
        verbinding_->ChangePassword(login, oud, nieuw);
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("WijzigWachtwoord", "Het vervangen van het wachtwoord", e.what());
        return false;
    }
}

ado::Connection& THlvDataModule::OpenVerbinding()
{
    if (!verbinding_)
        throw std::runtime_error("Er is geen verbinding met de database");
    return *verbinding_;
}

std::unique_ptr<ado::Connection> THlvDataModule::OpenEigenVerbinding() const
{
    return ado::OpenConnection(laatsteParameters_);
}

bool THlvDataModule::SchrijfWeerAlsHetKan()
{
    ado::Connection* c = verbinding_.get();
    if (!c || !c->IsOpen() || c->engine() != ado::Engine::Postgres || c->InTrans())
        return true;
    if (!c->SessionReadOnly())
        return true;
    std::unique_ptr<ado::Connection> nieuw = OpenEigenVerbinding();
    const bool nogSteeds = nieuw->SessionReadOnly();
    nieuw->Close();
    if (nogSteeds)
        return false;
    LogSql("De database neemt weer wijzigingen aan: deze sessie schrijft weer");
    c->MakeSessionWritable();
    return true;
}

void THlvDataModule::ZetModuleLog(bool aan)
{
    if (!aan) {
        moduleLogAan_ = false;
        return;
    }
    if (moduleLog_) {
        moduleLogAan_ = true;
        return;
    }
    try {
        const std::string map = GetInstellingenMap();
        std::error_code ec;
        std::filesystem::create_directories(TekstNaarPad(map), ec);
        if (std::filesystem::is_directory(TekstNaarPad(map))) {
            // The log holds statements with client data: readable by the user alone.
            moduleLog_ = std::make_unique<TLogFile>(map + GetProgrammaNaam() + "_dataModule.log", true, true);
            if (!moduleLog_->FoutTekst().empty())
                throw std::runtime_error(moduleLog_->FoutTekst());
        }
        moduleLogAan_ = moduleLog_ && std::filesystem::exists(TekstNaarPad(moduleLog_->BestandsNaam()));
    } catch (const std::exception& e) {
        moduleLogAan_ = false;
        FoutMelding(std::string("Fout bij openen logbestand:\r\n") + e.what());
    }
}

void THlvDataModule::LogSql(const std::string& tekst)
{
    if (moduleLogAan_ && moduleLog_)
        moduleLog_->Schrijf(tekst);
}

void LogSql(const std::string& tekst)
{
    if (THlvDataModule* m = GetHlvDataModule())
        m->LogSql(tekst);
}

bool Wachtwoordscherm(const std::string& kop, std::string& gebruiker, std::string& wachtwoord)
{
    gebruiker.clear();
    wachtwoord.clear();
    try {
        if (!LoginSchermIngang())
            return false;
        std::string g, w;
        if (!LoginSchermIngang()->Toon(kop, g, w) || g.empty() || w.empty())
            return false;
        gebruiker = g;
        wachtwoord = w;
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("wachtwoordscherm", "Het wijzigen van het wachtwoord", e.what());
        return false;
    }
}

bool VersieMinimaal(const std::string& versie, int major, int minor)
{
    std::string schoon;
    for (char c : versie)
        if (c == ',' || c == '.' || (c >= '0' && c <= '9'))
            schoon += c;
    std::string woord[2];
    std::size_t i = 0;
    for (int n = 0; n < 2; ++n) {
        while (i < schoon.size() && schoon[i] != ',' && schoon[i] != '.')
            woord[n] += schoon[i++];
        if (i < schoon.size())
            ++i;
    }
    try {
        std::size_t pos = 0;
        const int werkelijkMajor = std::stoi(woord[0], &pos);
        const int werkelijkMinor = std::stoi(woord[1], &pos);
        return werkelijkMajor > major || (werkelijkMajor == major && werkelijkMinor >= minor);
    } catch (...) {
        ErrorMessage("Foutief versienummer: \"" + versie + "\"", mtError, mbOKAlleen, 0, false);
        return false;
    }
}

} // namespace halvorin

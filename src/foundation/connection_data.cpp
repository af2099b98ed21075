#include "foundation/connection_data.h"
#include "foundation/service_slots.h"

#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/house_base.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace halvorin {

namespace {

const std::string Sectie = "Algemeen";
const std::string CrLf = "\r\n";
const std::string Ontbreken = "Verbindingsgegevens ontbreken";

// The address named at the end of the message that no connection was found.
const std::string DownloadAdres = "https://www.halvorin.example/download";

HLV_INGANG(TConStrHoofdvenster*, ConStrHoofdvenster, nullptr);

std::string Stuk(const std::string& naam, const std::string& waarde)
{
    return naam + "=\"" + waarde + "\";";
}

bool BestandBestaat(const std::string& bestandsNaam)
{
    std::error_code ec;
    const auto pad = TekstNaarPad(bestandsNaam);
    return std::filesystem::exists(pad, ec) && !std::filesystem::is_directory(pad, ec);
}

// Adds a failed read to the explanation, unless the file simply held no connection data.
void VoegToeAanLijst(std::string& lijst, const std::string& fout, const std::string& bestandsNaam)
{
    if (fout == Ontbreken)
        return;
    lijst += fout + CrLf + bestandsNaam + CrLf + CrLf;
}

std::string DownloadAdvies()
{
    return "Start het QOB-programma en kies in het menu Extra " + CrLf
           + "voor Database toegang om de verbinding te herstellen." + CrLf
           + "Het QOB-programma is te downloaden vanaf " + DownloadAdres;
}

// The legacy local file, remembered once searched.
std::optional<std::string>& OudeLokaleIni()
{
    static std::optional<std::string> naam;
    return naam;
}

} // namespace

TConStrHoofdvenster* ZetConStrHoofdvenster(TConStrHoofdvenster* hoofdvenster)
{
    TConStrHoofdvenster* vorige = ConStrHoofdvenster();
    ConStrHoofdvenster() = hoofdvenster;
    return vorige;
}

bool TConStrInfo::LeesConStr(TIniFile* ini, std::string& fout)
{
    Geladen = false;
    fout.clear();
    if (ini == nullptr) {
        fout = "Ini niet assigned";
        return false;
    }

    const std::string type = ini->ReadString(Sectie, "ProviderType", "");
    if (type.empty()) {
        // Connection data without its provider type is named as such; no connection data at all as missing.
        if (HeeftVerbindingsgegevens(*ini))
            fout = "Providertype niet opgegeven";
        else
            fout = Ontbreken;
        return false;
    }
    if (type[0] == 'J') {
        ProviderType = ptJet;
    } else if (type[0] == 'S') {
        ProviderType = ptSqlServer;
    } else {
        fout = "Providertype niet goed (" + type + ")";
        return false;
    }

    dbAuthentication = ini->ReadInteger(Sectie, "dbAuthentication", 0);
    if (dbAuthentication < 0 || dbAuthentication > 4) {
        fout = "Onbekend authenticatietype";
        return false;
    }
    if (ProviderType == ptJet && dbAuthentication != 2) {
        fout = "Authenticatietype voor Acces onjuist";
        return false;
    }
    const bool serverSoort = dbAuthentication == 1 || dbAuthentication == 3 || dbAuthentication == 4;
    if (ProviderType == ptSqlServer && !serverSoort) {
        fout = "Authenticatietype voor MSDE/SQL server onjuist";
        return false;
    }

    PersistSecurityInfo = ini->ReadBool(Sectie, "PersistSecurityInfo", false);
    Provider = ini->ReadString(Sectie, "Provider", "");
    DataSource = ini->ReadString(Sectie, "DataSource", "");
    if (DataSource.empty()) {
        fout = "Datasource ontbreekt";
        return false;
    }
    if (ProviderType == ptJet && !BestandBestaat(DataSource)) {
        fout = "Acces database niet gevonden: " + CrLf + DataSource;
        return false;
    }

    InitialCatalog = ini->ReadString(Sectie, "InitialCatalog", "");
    IntegratedSecurity = ini->ReadString(Sectie, "IntegratedSecurity", "");
    UserID = ini->ReadString(Sectie, "UserID", "");
    PassWord = ini->ReadString(Sectie, "PassWord", "");
    Geladen = true;
    return true;
}

std::string TConStrInfo::BouwConStr(bool wachtwoordZichtbaar) const
{
    std::string s;
    const auto gebruiker = [&] {
        if (!UserID.empty())
            s += Stuk("User ID", UserID);
        if (!PassWord.empty())
            s += Stuk("Password", wachtwoordZichtbaar ? PassWord : std::string("********"));
    };
    const std::string bron = Stuk("Provider", Provider) + Stuk("Data Source", DataSource);
    switch (dbAuthentication) {
    case 1:
    case 4:
        s = bron + Stuk("Initial Catalog", InitialCatalog);
        gebruiker();
        break;
    case 2:
        s = bron;
        break;
    case 3:
        s = bron + Stuk("Initial Catalog", InitialCatalog) + Stuk("Integrated Security", "SSPI");
        break;
    default:
        return {};
    }
    if (ProviderType == ptSqlServer)
        s += Stuk("Persist Security Info", PersistSecurityInfo ? "True" : "False");
    return s;
}

std::string TConStrInfo::GetConStr() const
{
    return BouwConStr(true);
}

std::string TConStrInfo::GetWeergaveConStr() const
{
    return BouwConStr(false);
}

void TConStrInfo::ServerEnPoort(std::string& host, std::string& poort) const
{
    host = DataSource;
    poort.clear();
    if (!host.empty() && host[0] == '[') {
        const std::size_t sluit = host.find(']');
        if (sluit != std::string::npos) {
            if (sluit + 1 < host.size() && host[sluit + 1] == ':')
                poort = host.substr(sluit + 2);
            host = host.substr(1, sluit - 1);
        }
        return;
    }
    const std::size_t dubbelepunt = host.find(':');
    if (dubbelepunt != std::string::npos && host.find(':', dubbelepunt + 1) == std::string::npos) {
        poort = host.substr(dubbelepunt + 1);
        host.resize(dubbelepunt);
    }
}

void TConStrInfo::SchrijfSleutels(int doel, TIniFile* ini)
{
    const auto schrijf = [&](const std::string& sleutel, const std::string& waarde) {
        if (doel == wcNetwerkIni) {
            if (waarde.empty())
                ConStrHoofdvenster()->VerwijderSleutel(Sectie, sleutel);
            else
                ConStrHoofdvenster()->SchrijfString(Sectie, sleutel, waarde);
        } else if (waarde.empty()) {
            ini->DeleteKey(Sectie, sleutel);
        } else {
            ini->WriteString(Sectie, sleutel, waarde);
        }
    };
    schrijf("ProviderType", ProviderType == ptJet ? "JET" : "SQLSERVER");
    schrijf("dbAuthentication", std::to_string(dbAuthentication));
    schrijf("PersistSecurityInfo", PersistSecurityInfo ? "1" : "0");
    schrijf("Provider", Provider);
    schrijf("DataSource", DataSource);
    schrijf("InitialCatalog", InitialCatalog);
    schrijf("IntegratedSecurity", IntegratedSecurity);
    schrijf("UserID", UserID);
    // A password is never stored in a settings file; one left there by an older version is removed.
    schrijf("PassWord", "");
}

bool TConStrInfo::WriteConStr(int doel, const std::string& bestandsNaam)
{
    try {
        std::unique_ptr<TIniFile> eigen;
        TIniFile* ini = nullptr;
        switch (doel) {
        case wcNetwerkIni:
            if (ConStrHoofdvenster() == nullptr)
                throw EHlvFouten("WriteConStr: HlvHoofdform ontbreekt");
            if (ConStrHoofdvenster()->NetwerkIni() != nullptr && !ConStrHoofdvenster()->NetwerkIniSchrijfbaar()) {
                MessageDialog("Geen rechten om HalvorinNetwerk.ini te wijzigen", mtError, mbOKAlleen, 0);
                return false;
            }
            break;
        case wcBestand:
            if (bestandsNaam.empty())
                throw EHlvFouten("WriteConstr: NetwerkIniFile niet opgegeven");
            eigen = std::make_unique<TIniFile>(bestandsNaam);
            ini = eigen.get();
            break;
        case wcLokaleIni:
            if (ConStrHoofdvenster() != nullptr) {
                ini = &ConStrHoofdvenster()->Inibestand();
            } else {
                eigen = std::make_unique<THalvorinINI>();
                ini = eigen.get();
            }
            break;
        case wcOudeLokaleIni: {
            const std::string oud = ZoekOudeLokaleIni();
            if (oud.empty())
                return false;
            eigen = std::make_unique<TIniFile>(oud);
            ini = eigen.get();
            break;
        }
        default:
            return false;
        }
        SchrijfSleutels(doel, ini);
        return true;
    } catch (const std::exception& e) {
        FoutMelding("Fout bij wegschrijven databasetoegang in instellingenbestand:" + CrLf + e.what());
        return false;
    }
}

void TConStrInfo::LaadConStr()
{
    TConStrHoofdvenster* hoofd = ConStrHoofdvenster();
    if (hoofd == nullptr)
        throw EHlvFouten("Hlvhoofdform bestaat niet");

    std::string lijst;
    std::string fout;

    // Copies the data found into the central file when it is open and the user may change it.
    const auto kopieerNaarNetwerk = [&] {
        TIniFile* netwerk = hoofd->NetwerkIni();
        if (netwerk != nullptr && hoofd->NetwerkIniSchrijfbaar())
            WriteConStr(wcBestand, netwerk->FileName());
    };
    const auto schrijfOudeLokaleIni = [&] {
        const std::string oud = ZoekOudeLokaleIni();
        if (!oud.empty() && CanWriteToIniFile(oud))
            WriteConStr(wcOudeLokaleIni, "");
    };

    // A central file of preferences alone names no database: nothing in it is wrong, so the search goes on
    // without asking.
    if (TIniFile* netwerk = hoofd->NetwerkIni(); netwerk != nullptr && HeeftVerbindingsgegevens(*netwerk)) {
        if (LeesConStr(netwerk, fout))
            return;
        const std::string vraag =
            "De databaseverbindingsgegevens in HalvorinNetwerk.ini zijn onjuist:" + CrLf + fout + CrLf
            + "HalvorinNetwerk.ini: " + netwerk->FileName() + CrLf + CrLf
            + "Wilt u de overige instellingenbestanden doorzoeken naar een databaseverbinding?";
        if (MessageDialog(vraag, mtWarning, mbJaNee, 0) != mrYes)
            throw EHlvFouten(fout);
        VoegToeAanLijst(lijst, fout, netwerk->FileName());
    }

    THalvorinINI& lokaal = hoofd->Inibestand();
    if (LeesConStr(&lokaal, fout)) {
        kopieerNaarNetwerk();
        TIniFile* admin = lokaal.AdminLaag();
        const bool adminHeeftVerbinding = admin != nullptr
                                          && !admin->ReadString(Sectie, "ProviderType", "").empty()
                                          && !admin->ReadString(Sectie, "DataSource", "").empty();
        if (!adminHeeftVerbinding)
            schrijfOudeLokaleIni();
        return;
    }
    VoegToeAanLijst(lijst, fout, lokaal.FileName());

    if (TIniFile* admin = lokaal.AdminLaag(); admin != nullptr) {
        if (LeesConStr(admin, fout)) {
            for (const char* sleutel : {"ProviderType", "dbAuthentication", "PersistSecurityInfo", "Provider",
                                        "DataSource", "InitialCatalog", "IntegratedSecurity", "UserID",
                                        "PassWord"})
                lokaal.DeleteKey(Sectie, sleutel);
            kopieerNaarNetwerk();
            return;
        }
        VoegToeAanLijst(lijst, fout, admin->FileName());
    }

    // The Windows-folder layer, or else the legacy local file; what they fail on is not explained.
    TIniFile* bron = lokaal.WindowsLaag();
    std::unique_ptr<TIniFile> oud;
    if (bron == nullptr) {
        const std::string oudeNaam = ZoekOudeLokaleIni();
        if (!oudeNaam.empty()) {
            oud = std::make_unique<TIniFile>(oudeNaam);
            bron = oud.get();
        }
    }
    if (bron != nullptr && LeesConStr(bron, fout)) {
        WriteConStr(wcNetwerkIni, "");
        kopieerNaarNetwerk();
        schrijfOudeLokaleIni();
        return;
    }

    if (lijst.empty()) {
        throw EHlvFouten("De gegevens voor de verbinding met de database zijn  " + CrLf
                         + "niet gevonden in de aanwezige instellingenbestanden." + CrLf
                         + "Installeer de database of gebruik de Solo versie van dit programma. " + CrLf
                         + "Als u de centrale klantendatabase al had ge\xEFnstalleerd:" + CrLf
                         + DownloadAdvies());
    }
    throw EHlvFouten("Geen goede verbinding met de database gevonden:" + CrLf + lijst + CrLf
                     + DownloadAdvies());
}

bool HeeftVerbindingsgegevens(TIniFile& ini)
{
    return !ini.ReadString(Sectie, "ProviderType", "").empty() || ini.ValueExists(Sectie, "DataSource") ||
           ini.ValueExists(Sectie, "Provider");
}

bool CheckConstrInfo(const std::string& bestandsNaam, std::string& omschrijving)
{
    try {
        if (!BestandBestaat(bestandsNaam)) {
            omschrijving = "Instellingenbestand niet gevonden";
            return false;
        }
        TIniFile ini(bestandsNaam);
        TConStrInfo info;
        std::string fout;
        if (!info.LeesConStr(&ini, fout)) {
            omschrijving = fout;
            return false;
        }
        omschrijving = info.ProviderType == ptJet ? "MS Acces" : "SQL server/MSDE";
        switch (info.dbAuthentication) {
        case 1: omschrijving += CrLf + "Geen aparte beveiliging database"; break;
        case 3: omschrijving += CrLf + "Beveiliging database ge\xEFntegreerd met Windows NT"; break;
        case 4: omschrijving += CrLf + "Beveiliging database met Username en Password"; break;
        default: break;
        }
        omschrijving += CrLf + info.DataSource;
        return true;
    } catch (const std::exception& e) {
        omschrijving = std::string("Fout in CheckConstrInfo: ") + e.what();
        return false;
    }
}

std::string ZoekOudeLokaleIni()
{
    if (!OudeLokaleIni().has_value()) {
        std::string gevonden;
        try {
            std::vector<std::string> stations;
            LogischeStations(stations);
            for (std::string root : stations) {
                if (StationType(root) != DRIVE_FIXED)
                    continue;
                if (root.empty() || root.back() != kPadScheiding)
                    root += kPadScheiding;
                const std::string kandidaat = root + "Halvorin/Instellingen/Halvorinlokaal.ini";
                if (BestandBestaat(kandidaat)) {
                    gevonden = kandidaat;
                    break;
                }
            }
        } catch (const std::exception&) {
            // Drives that cannot be listed hold no legacy file.
        }
        OudeLokaleIni() = gevonden;
    }
    return *OudeLokaleIni();
}

} // namespace halvorin

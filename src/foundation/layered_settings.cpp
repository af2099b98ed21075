#include "foundation/layered_settings.h"

#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/folders/special_folders.h"

#include <algorithm>
#include <unistd.h>
#include <system_error>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

const std::string kCrLf = "\r\n";
const std::string kAlgemeen = "Algemeen";
const std::string kNetwerkSleutel = "HalvorinNetwerk.ini";
const std::string kWindowsIni = "Halvorin.ini";

// "*" until the search has run; afterwards empty (none found) or the file's path.
std::string gNetwerkNaam = "*";

bool BestandBestaat(const std::string& naam)
{
    std::error_code ec;
    return !naam.empty() && fs::is_regular_file(TekstNaarPad(naam), ec);
}

bool MapBestaat(const std::string& map)
{
    std::error_code ec;
    return fs::is_directory(TekstNaarPad(map), ec);
}

std::string KleineLetters(const std::string& tekst)
{
    std::string uit = tekst;
    for (char& c : uit) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 32);
    }
    return uit;
}

// The lists one after another, sorted without regard to case, equal names once in their first spelling.
std::vector<std::string> Samengevoegd(const std::vector<std::vector<std::string>>& lijsten)
{
    std::vector<std::string> uit;
    for (const auto& lijst : lijsten) {
        for (const auto& naam : lijst) {
            const bool bekend = std::any_of(uit.begin(), uit.end(),
                                            [&](const std::string& n) { return GelijkZonderHoofdletters(n, naam); });
            if (!bekend)
                uit.push_back(naam);
        }
    }
    std::stable_sort(uit.begin(), uit.end(),
                     [](const std::string& a, const std::string& b) { return KleineLetters(a) < KleineLetters(b); });
    return uit;
}

// Reads key CSIDL of the central file: 28 unless that file is known and exists; only 5, 26 and 28 count.
void LeesCSIDL()
{
    int csidl = CSIDL_LOCAL_APPDATA;
    if (!gNetwerkNaam.empty() && gNetwerkNaam != "*" && BestandBestaat(gNetwerkNaam))
        csidl = TIniFile(gNetwerkNaam).ReadInteger(kAlgemeen, "CSIDL", CSIDL_LOCAL_APPDATA);
    ZetCSIDL(csidl);
}

// Writes the central file's name into the user's own local file when its folder exists and the value
// differs; failures are ignored. No other file gets the name: the program's folder and the all-users file are
// shared by every user of the machine, so one user's choice written there would reach the others.
void KopieerNetwerkNaamNaar(const std::string& bestand)
{
    try {
        if (bestand.empty() || bestand.find(kPadScheiding) == std::string::npos ||
            !MapBestaat(StripFileName(bestand)))
            return;
        TIniFile ini(bestand);
        if (!GelijkZonderHoofdletters(ini.ReadString(kAlgemeen, kNetwerkSleutel, ""), gNetwerkNaam))
            ini.WriteString(kAlgemeen, kNetwerkSleutel, gNetwerkNaam);
    } catch (...) {
    }
}

// A candidate passes when it names, in key HalvorinNetwerk.ini, a file whose section Algemeen holds both
// DataSource and Provider. The name it gives becomes the current one even when the check fails.
bool LeesNetwerkIniNaam(const std::string& kandidaat)
{
    try {
        if (kandidaat.empty())
            return false;
        TIniFile ini(kandidaat);
        if (!BestandBestaat(ini.FileName()))
            return false;
        std::string naam;
        try {
            naam = ini.ReadString(kAlgemeen, kNetwerkSleutel, "");
        } catch (const std::exception& e) {
            FoutMelding(std::string("ReadIniNetwerk: ") + e.what());
            return false;
        }
        if (naam.empty())
            return false;
        gNetwerkNaam = OmzettenNaarUNCPad(naam);
        if (!BestandBestaat(gNetwerkNaam))
            return false;
        TIniFile netwerk(gNetwerkNaam);
        return netwerk.ValueExists(kAlgemeen, "DataSource") && netwerk.ValueExists(kAlgemeen, "Provider");
    } catch (const std::exception& e) {
        FoutMelding("Fout in ReadIniNetwerk:" + kCrLf + e.what());
        return false;
    }
}

// The search for the central settings file. The user's own local file comes first, so that a user's own
// choice holds for that user; then the ini beside the program file, the administrator file, Halvorin.ini of
// the Windows folder and the administration program's ini, where an administrator has named the office's
// file for every user of the machine. The search only reads: a name found in a shared file is read anew at
// every start, so that the administrator's later change reaches every user who has made no choice of his
// own. A search in which no candidate passes leaves no name: an invalid file named on the way is not taken.
void ZoekNetwerkIni()
{
    gNetwerkNaam.clear();
    ZetCSIDL(CSIDL_LOCAL_APPDATA);
    for (const std::string& kandidaat :
         {GetLokaleIniNaam(), GetProgrammaIniNaam(), GetAdminIniNaam(), kWindowsIni, GetQobIniNaam()}) {
        if (LeesNetwerkIniNaam(kandidaat)) {
            LeesCSIDL();
            return;
        }
    }
    gNetwerkNaam.clear();
}

} // namespace

// Called by settings_folders.cpp when the special folder of the per-user root is still undetermined.
void ZoekNetwerkIniVoorCSIDL()
{
    ZoekNetwerkIni();
}

std::string GetHalvorinNetwerkIniNaam()
{
    if (gNetwerkNaam == "*")
        ZoekNetwerkIni();
    return gNetwerkNaam;
}

void SetHalvorinNetwerkIniNaam(const std::string& naam)
{
    try {
        const std::string unc = OmzettenNaarUNCPad(naam);
        if (GelijkZonderHoofdletters(unc, gNetwerkNaam) || !IsGeldigeMap(StripFileName(unc), true))
            return;
        gNetwerkNaam = unc;
        LeesCSIDL();
        KopieerNetwerkNaamNaar(GetLokaleIniNaam());
    } catch (const std::exception& e) {
        FoutMelding("Fout in SetHalvorinNetwerkIniNaam: " + kCrLf + e.what());
    }
}

void VergeetNetwerkIniNaam()
{
    gNetwerkNaam.assign(1, '*');
    VergeetCSIDL();
}

bool CanWriteToIniFile(const std::string& bestandsNaam)
{
    try {
        TIniFile ini(bestandsNaam);
        const std::string& naam = ini.FileName();
        if (BestandBestaat(naam) && BestandIsAlleenLezen(naam))
            return false;
        // An existing file is left byte for byte as it is (an office's central file is the administrator's):
        // it can be written when the file and its folder, where a save puts the new file, grant writing.
        if (BestandBestaat(naam)) {
            const fs::path pad = TekstNaarPad(naam);
            const fs::path map = pad.has_parent_path() ? pad.parent_path() : fs::path(".");
            return ::access(pad.c_str(), W_OK) == 0 && ::access(map.c_str(), W_OK | X_OK) == 0;
        }
        const bool bestondAl = BestandBestaat(naam);
        ini.WriteString("CanWriteToINiFileTestSection", "TestIdent", "TestValue");
        ini.EraseSection("CanWriteToINiFileTestSection");
        if (!bestondAl && BestandBestaat(naam))
            ForceDeleteZonderMelding(naam);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- THalvorinINI ----

THalvorinINI::THalvorinINI(const std::string&) : THlvIniFile(GetLokaleIniNaam())
{
    std::error_code ec;
    fs::create_directories(TekstNaarPad(GetInstellingenMap()), ec);
    const std::string adminNaam = GetAdminIniNaam();
    if (!adminNaam.empty() && BestandBestaat(adminNaam))
        admin_ = std::make_unique<TIniFile>(adminNaam);
    windows_ = std::make_unique<TIniFile>(kWindowsIni);
    std::vector<std::string> secties;
    windows_->ReadSections(secties);
    if (secties.empty())
        windows_.reset();
}

THalvorinINI::~THalvorinINI()
{
    windows_.reset();
    admin_.reset();
}

bool THalvorinINI::KanSchrijven() const
{
    if (kanSchrijven_ < 0)
        kanSchrijven_ = CanWriteToIniFile(FileName()) ? 1 : 0;
    return kanSchrijven_ == 1;
}

std::string THalvorinINI::ReadString(const std::string& section, const std::string& ident, const std::string& def)
{
    try {
        std::string waarde = TIniFile::ReadString(section, ident, "");
        if (waarde.empty() && admin_)
            waarde = admin_->ReadString(section, ident, "");
        if (waarde.empty() && windows_)
            waarde = windows_->ReadString(section, ident, "");
        return waarde.empty() ? def : waarde;
    } catch (const std::exception& e) {
        MessageDialog("ReadString(" + section + ", " + ident + ", " + def + "): " + kCrLf + e.what(), mtError,
                      mbOKAlleen, 0);
        return def;
    }
}

void THalvorinINI::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    try {
        if (admin_ && GelijkZonderHoofdletters(admin_->ReadString(section, ident, ""), value)) {
            TIniFile::DeleteKey(section, ident);
            return;
        }
        TIniFile::WriteString(section, ident, value);
    } catch (const std::exception& e) {
        FoutMelding("voZad32 - WriteString()" + kCrLf + "Kon \"" + value + "\" niet schrijven naar instellingenbestand:" +
                    kCrLf + FileName() + kCrLf + e.what());
    }
}

void THalvorinINI::ReadSection(const std::string& section, std::vector<std::string>& strings)
{
    try {
        std::vector<std::vector<std::string>> lijsten(1);
        TIniFile::ReadSection(section, lijsten[0]);
        for (TIniFile* laag : {admin_.get(), windows_.get()}) {
            if (laag) {
                lijsten.emplace_back();
                laag->ReadSection(section, lijsten.back());
            }
        }
        strings = Samengevoegd(lijsten);
    } catch (const std::exception& e) {
        MessageDialog("ReadSection(" + section + "): " + kCrLf + e.what(), mtError, mbOKAlleen, 0);
    }
}

void THalvorinINI::ReadSections(std::vector<std::string>& strings)
{
    try {
        std::vector<std::vector<std::string>> lijsten(1);
        TIniFile::ReadSections(lijsten[0]);
        for (TIniFile* laag : {admin_.get(), windows_.get()}) {
            if (laag) {
                lijsten.emplace_back();
                laag->ReadSections(lijsten.back());
            }
        }
        strings = Samengevoegd(lijsten);
    } catch (const std::exception& e) {
        MessageDialog("ReadSections: " + kCrLf + e.what(), mtError, mbOKAlleen, 0);
    }
}

std::string THalvorinINI::ReadDirectory(const std::string& section, const std::string& ident)
{
    try {
        std::vector<TIniFile*> lagen{this};
        lagen.push_back(admin_.get());
        lagen.push_back(windows_.get());
        for (TIniFile* laag : lagen) {
            if (!laag)
                continue;
            const std::string map = laag == this ? TIniFile::ReadString(section, ident, "")
                                                 : laag->ReadString(section, ident, "");
            const std::string geldig = GeldigeMapMetSlash(map);
            if (!geldig.empty())
                return geldig;
        }
        return {};
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in ReadDirectory: ") + e.what());
        return {};
    }
}

void THalvorinINI::WriteDirectory(const std::string& section, const std::string& ident, const std::string& folder)
{
    try {
        if (folder.empty() || (admin_ && IsZelfdeMap(folder, admin_->ReadString(section, ident, "")))) {
            TIniFile::DeleteKey(section, ident);
            return;
        }
        TIniFile::WriteString(section, ident, OmzettenNaarUNCPad(folder));
    } catch (const std::exception& e) {
        FoutMelding("voZad32 - WriteDirectory()" + kCrLf + "Kon opslaggebied niet schrijven naar instellingenbestand:" +
                    kCrLf + FileName() + kCrLf + folder + kCrLf + e.what());
    }
}

std::string THalvorinINI::GetNetwerkIniNaam()
{
    return GetHalvorinNetwerkIniNaam();
}

void THalvorinINI::SetNetwerkIniNaam(const std::string& naam)
{
    SetHalvorinNetwerkIniNaam(naam);
}

void THalvorinINI::GetLaagInfo(bool metMelding, std::string& windowsBestand, bool& windowsAanwezig,
                               std::string& adminBestand) const
{
    windowsAanwezig = windows_ != nullptr;
    const TIniFile windowsIni(kWindowsIni);
    windowsBestand = BestandBestaat(windowsIni.FileName()) ? windowsIni.FileName() : kWindowsIni;
    if (metMelding && !windowsAanwezig)
        windowsBestand = "Geen gegevens bekend over Halvorin.Ini zonder pad (dus in de Windows-map)";
    adminBestand = admin_ ? admin_->FileName() : GetAdminIniNaam();
    if (metMelding && !admin_)
        adminBestand = GetAdminIniNaam() + " bestaat niet";
}

bool ZetInIniAdmin(const std::string& section, const std::string& ident, const std::string& value, THalvorinINI* ini)
{
    try {
        std::unique_ptr<THalvorinINI> tijdelijk;
        if (!ini) {
            tijdelijk = std::make_unique<THalvorinINI>();
            ini = tijdelijk.get();
        }
        TIniFile* admin = ini->AdminLaag();
        if (!admin || !CanWriteToIniFile(admin->FileName()))
            return false;
        admin->WriteString(section, ident, value);
        return true;
    } catch (const std::exception& e) {
        FoutMelding("Fout in ZetInIniAdmin: " + kCrLf + e.what());
        return false;
    }
}

bool ZoekProgrammaViaIni(const std::string& section, std::string& programma, std::string& versie)
{
    for (const std::string& bestand : {GetAdminIniNaam(), GetLokaleIniNaam(), kWindowsIni}) {
        try {
            if (bestand.empty())
                continue;
            TIniFile ini(bestand);
            const std::string naam = ini.ReadString(section, "Programma_naam", "");
            if (BestandBestaat(naam)) {
                programma = naam;
                versie = ini.ReadString(section, "Versie", "");
                return true;
            }
        } catch (...) {
        }
    }
    return false;
}

bool ZoekQobProgramma(std::string& programma, std::string& versie)
{
    return ZoekProgrammaViaIni("QobWin", programma, versie);
}

std::string GetQobIniNaam()
{
    std::string programma;
    std::string versie;
    if (!ZoekQobProgramma(programma, versie))
        return {};
    return ZonderExtensie(programma) + ".ini";
}

} // namespace halvorin

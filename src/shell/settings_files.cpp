/*
 * Copies keys between settings files and makes files refer to one central file through a single
 * key in section Algemeen. Two paths use this: VerbindAlleProgrammas collects the user's files,
 * sets the key in each and reports from a shared log, while TIniKeuze::Toepassen checks the chosen
 * central file, stores it and moves the local file when its folder changes. Exceptions are caught
 * in the function that does the file work and turned into a message, a log line or false.
 * Toepassen depends on its order: checks first, then storing, then moving.
 */
#include "shell/settings_files.h"

#include "foundation/connection_data.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace halvorin {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAlgemeen = "Algemeen";
// A key inside section Algemeen, although it reads like a file name; its value is the name of the
// central file.
constexpr const char* kNetwerkSleutel = "HalvorinNetwerk.ini";

std::string ZonderSlash(std::string naam)
{
    // The size test keeps a lone "/" from being stripped to an empty name.
    while (naam.size() > 1 && naam.back() == '/')
        naam.pop_back();
    return naam;
}

bool BestaatBestand(const std::string& naam)
{
    // With an error code a failing lookup answers false instead of throwing.
    std::error_code ec;
    return !naam.empty() && fs::is_regular_file(TekstNaarPad(naam), ec);
}

} // namespace

bool ZelfdeIniBestand(const std::string& a, const std::string& b)
{
    return GelijkZonderHoofdletters(ZonderSlash(a), ZonderSlash(b));
}

int KopieerInstellingen(TIniFile& bron, TIniFile& doel, const std::function<void(const std::string&)>& voortgang)
{
    int aantal = 0;
    std::vector<std::string> secties;
    bron.ReadSections(secties);
    for (const std::string& sectie : secties) {
        if (voortgang)
            voortgang(sectie);
        std::vector<std::string> sleutels;
        bron.ReadSection(sectie, sleutels);
        for (const std::string& sleutel : sleutels) {
            const std::string waarde = bron.ReadString(sectie, sleutel, "");
            // The default "" makes a missing and an empty value look alike. Both are skipped, so
            // an empty source value does not overwrite what doel holds, and the count covers only
            // keys written.
            if (waarde.empty())
                continue;
            doel.WriteString(sectie, sleutel, waarde);
            ++aantal;
        }
    }
    return aantal;
}

bool KopieerInstellingenBestand(const std::string& bron, const std::string& doel)
{
    try {
        TIniFile van(bron);
        TIniFile naar(doel);
        std::vector<std::string> secties;
        // Read here only to give the progress display its total; KopieerInstellingen reads the
        // sections again for itself.
        van.ReadSections(secties);
        InitVoortgang("Bijwerken inibestand..", static_cast<int>(secties.size()), false);
        int stap = 0;
        const int aantal = KopieerInstellingen(van, naar, [&](const std::string&) { ZetVoortgang(++stap); });
        EindeVoortgang();
        MessageDialog("Het instellingenbestand " + doel + " is bijgewerkt. (" + std::to_string(aantal) +
                          " instellingen)",
                      mtInformation, mbOKAlleen, 0);
        return true;
    } catch (const std::exception& e) {
        // Needed on this path too, or the progress display would stay open after an error halfway
        // through the copy.
        EindeVoortgang();
        ErrorMessage("Fout bij bijwerken  " + doel + ":\r\n" + e.what(), mtError, mbOKAlleen, 0, true);
        return false;
    }
}

bool MaakNieuweNetwerkIni(THalvorinINI& lokaal, const std::string& bestand, TConStrInfo& verbinding)
{
    try {
        TIniFile nieuw(bestand);
        for (const char* sectie : {"Algemeen", "Bapi"}) {
            std::vector<std::string> sleutels;
            lokaal.ReadSection(sectie, sleutels);
            for (const std::string& sleutel : sleutels) {
                // Copying this key would make the new central file name a central file itself.
                if (GelijkZonderHoofdletters(sleutel, kNetwerkSleutel))
                    continue;
                const std::string waarde = lokaal.ReadString(sectie, sleutel, "");
                if (!waarde.empty())
                    nieuw.WriteString(sectie, sleutel, waarde);
            }
        }
        // Written after the copy, so that it replaces a UNCpaden value taken over from the local
        // settings.
        nieuw.WriteBool(kAlgemeen, "UNCpaden", true);
        // The connection data go in without a password: the file is shared by the whole office.
        if (!verbinding.WriteConStr(wcBestand, bestand))
            throw std::runtime_error("de verbindingsgegevens zijn niet geschreven");
        return true;
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij aanmaken " + bestand + "\r\n" + e.what(), mtError, mbOKAlleen, 0, true);
        return false;
    }
}

void ZetNetwerkIniIn(const std::string& bestand, const std::string& centraal, std::vector<std::string>* log)
{
    try {
        TIniFile ini(bestand);
        const std::string oud = ini.ReadString(kAlgemeen, kNetwerkSleutel, "");
        // A file that already names this central file is left unwritten and adds no log line, so
        // VerbindAlleProgrammas can tell from an empty log that nothing was changed.
        if (!oud.empty() && ZelfdeIniBestand(oud, centraal))
            return;
        // The old name is saved before the key is overwritten; a file that had none gets no "Old."
        // key.
        if (!oud.empty())
            ini.WriteString(kAlgemeen, std::string("Old.") + kNetwerkSleutel, oud);
        ini.WriteString(kAlgemeen, kNetwerkSleutel, centraal);
        if (log)
            log->push_back("Bijgewerkt: " + bestand);
    } catch (const std::exception& e) {
        // With a log the error becomes a line in it and the caller goes on to the next file;
        // without one it is reported at once.
        const std::string regel = std::string(e.what()) + ": " + bestand;
        if (log)
            log->push_back(regel);
        else
            ErrorMessage(regel, mtError, mbOKAlleen, 0, true);
    }
}

std::vector<std::string> TeVerbindenIniBestanden(THalvorinINI& lokaal)
{
    // The set drops a name that turns up twice, so no file is handled or logged twice.
    std::set<std::string> bestanden;
    bestanden.insert(GetLokaleIniNaam());
    std::string windows;
    std::string admin;
    bool windowsAanwezig = false;
    // The name received in admin is deliberately not inserted, because that file serves all users.
    lokaal.GetLaagInfo(false, windows, windowsAanwezig, admin);
    if (windowsAanwezig)
        bestanden.insert(windows);
    // An empty name would otherwise be opened as a settings file.
    bestanden.erase(std::string());
    return {bestanden.begin(), bestanden.end()};
}

std::string AanwijzingVoorBeheerder(const std::string& centraal)
{
    std::string waar = GetAdminIniNaam();
    const std::string programma = GetProgrammaIniNaam();
    // With both names the text reads "A (of van P)"; with only one of them, that name stands
    // alone.
    if (!programma.empty())
        waar = waar.empty() ? programma : waar + " (of van " + programma + ")";
    return "Alleen uw eigen instellingenbestanden zijn bijgewerkt.\r\nOm alle gebruikers van deze computer met dit "
           "centrale instellingenbestand te verbinden, zet de beheerder in sectie [Algemeen] van " +
           waar + " de regel:\r\n" + kNetwerkSleutel + "=" + centraal;
}

void VerbindAlleProgrammas(const std::string& centraal, THalvorinINI& lokaal)
{
    std::vector<std::string> log;
    try {
        ToonBezigMet("Bijwerken inibestanden..");
        for (const std::string& bestand : TeVerbindenIniBestanden(lokaal))
            ZetNetwerkIniIn(bestand, centraal, &log);
        // The busy display is taken down before any dialog opens, and again in the catch for an
        // error in the loop.
        VerbergBezigMet();
        if (log.empty())
            MessageDialog("Geen instellingenbestanden bijgewerkt", mtInformation, mbOKAlleen, 0);
        else
            ToonResultaten(log, "Bijgewerkte instellingenbestanden", std::nullopt, std::nullopt);
        MessageDialog(AanwijzingVoorBeheerder(centraal), mtInformation, mbOKAlleen, 0);
    } catch (const std::exception& e) {
        VerbergBezigMet();
        MessageDialog("Fout bij bijwerken inibestanden:\r\n" + std::string(e.what()) + "\r\n" +
                          std::to_string(log.size()) + " inibestanden zijn aangepast:",
                      mtError, mbOKAlleen, 0);
    }
}

bool TIniKeuze::Toepassen(THalvorinINI& lokaal, TConStrInfo& verbinding, bool& herstart,
                          const std::function<void(const std::string&)>& nieuwCentraal)
{
    herstart = false;
    try {
        if (GekozenCentraal.empty()) {
            MessageDialog("U heeft nog geen centraal inibestand gekozen", mtWarning, mbOKAlleen, 0);
            return false;
        }
        if (NieuwMaken) {
            if (!MaakNieuweNetwerkIni(lokaal, GekozenCentraal, verbinding))
                return false;
            // Cleared once the file exists, so applying the same choices again does not make it
            // anew.
            NieuwMaken = false;
            GekozenBestaat = true;
            GekozenSchrijfbaar = true;
            // A first central file does not by itself ask for a restart; replacing one that was in
            // use does.
            herstart = !HuidigCentraal.empty();
        } else {
            herstart = !ZelfdeIniBestand(GekozenCentraal, HuidigCentraal);
        }
        if (!BestaatBestand(GekozenCentraal)) {
            MessageDialog("Het opgegeven centrale instellingenbestand is niet gevonden: \r\n" + GekozenCentraal,
                          mtWarning, mbOKAlleen, 0);
            return false;
        }
        if (!CanWriteToIniFile(GekozenCentraal)) {
            MessageDialog("U heeft geen schrijfrechten op: \r\n" + GekozenCentraal, mtWarning, mbOKAlleen, 0);
            return false;
        }
        // Reached only after the file was found and proved writable, so a refused choice is not
        // stored in the local settings.
        lokaal.SetNetwerkIniNaam(GekozenCentraal);
        if (herstart) {
            HuidigCentraal = GekozenCentraal;
            SetHalvorinNetwerkIniNaam(GekozenCentraal);
            if (nieuwCentraal)
                nieuwCentraal(GekozenCentraal);
        }
        // A changed central file is reason enough, even with the same folder, because the new file
        // must hold the CSIDL value as well.
        if (Csidl != GetCSIDL() || herstart) {
            TIniFile centraal(GekozenCentraal);
            centraal.WriteInteger(kAlgemeen, "CSIDL", Csidl);
            // Must be asked before ZetCSIDL, since the name of the local file can differ
            // afterwards and the old one is needed for the copy.
            const std::string oudeLokaal = GetLokaleIniNaam();
            ZetCSIDL(Csidl);
            herstart = true;
            const std::string nieuweLokaal = GetLokaleIniNaam();
            if (!ZelfdeIniBestand(oudeLokaal, nieuweLokaal)) {
                // A failed move is reported here and does not undo the choice: the central file
                // and the folder are already stored, and the result stays true.
                try {
                    std::error_code ec;
                    fs::create_directories(TekstNaarPad(StripFileName(nieuweLokaal)), ec);
                    TIniFile oud(oudeLokaal);
                    TIniFile nieuw(nieuweLokaal);
                    KopieerInstellingen(oud, nieuw);
                    // Comes last, because an exception during the copy skips it and leaves the old
                    // file in place.
                    fs::remove(TekstNaarPad(oudeLokaal), ec);
                } catch (const std::exception& e) {
                    ErrorMessage(std::string("Fout bij overnemen gegevens naar nieuw lokaal instellingenbestand:\r\n") +
                                     e.what(),
                                 mtError, mbOKAlleen, 0, true);
                }
            }
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij wijzigen opslaggebieden: \r\n") + e.what(), mtError, mbOKAlleen, 0, true);
        return false;
    }
}

} // namespace halvorin

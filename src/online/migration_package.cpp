#include "online/migration_package.h"

#include "foundation/atomic_file_write.h"

#include "database/documents.h"
#include "database/sql_statements.h"
#include "database/text_scrambler.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/file_utilities.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"
#include "foundation/user_interaction.h"
#include "online/client_export.h"
#include "online/migration_status.h"

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace halvorin {

namespace {

namespace fs = std::filesystem;

constexpr const char* kKlantenXmlNaam = "ZokWin2022.xml";
constexpr const char* kKlantenZipNaam = "ZokWin2022.zip";
constexpr const char* kMetaNaam = "meta.txt";
constexpr const char* kVersieNaam = "Version.txt";

std::string BestandsNaam(const std::string& pad)
{
    return PadNaarTekst(TekstNaarPad(pad).filename());
}

std::string MapVan(const std::string& pad)
{
    std::string map = PadNaarTekst(TekstNaarPad(pad).parent_path());
    if (map.empty() || map.back() != '/')
        map += '/';
    return map;
}

// Only the owner may read what the run writes.
void MaakPrive(const std::string& pad)
{
    std::error_code fout;
    fs::permissions(TekstNaarPad(pad), fs::perms::owner_read | fs::perms::owner_write, fout);
}

// A folder of this user alone, removed with everything in it when the run ends.
class TPriveMap {
public:
    bool Maak(std::string& fout)
    {
        std::string sjabloon = GetTempMap();
        if (sjabloon.empty())
            sjabloon = "/tmp";
        sjabloon += "/halvorin-migratie-XXXXXX";
        if (!mkdtemp(sjabloon.data())) {
            fout = "Kan geen tijdelijke map maken in " + GetTempMap();
            return false;
        }
        pad_ = sjabloon + "/";
        return true;
    }
    const std::string& Pad() const { return pad_; }
    ~TPriveMap()
    {
        if (pad_.empty())
            return;
        std::error_code fout;
        fs::remove_all(TekstNaarPad(pad_), fout);
    }

private:
    std::string pad_;
};

// The text as ISO-8859-1 XML content: the five special characters and the Windows-1252 characters that the
// ISO set lacks become references.
std::string IsoXml(const std::string& tekst)
{
    std::string uit;
    for (const char c : XmlEscapeTekst(tekst)) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            uit += "&#" + std::to_string(static_cast<std::uint32_t>(Cp1252ToCodePoint(b))) + ";";
        else
            uit += c;
    }
    return uit;
}

std::string NuTekst()
{
    const std::time_t nu = std::time(nullptr);
    std::tm lokaal{};
    localtime_r(&nu, &lokaal);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d-%m-%Y %H:%M:%S", &lokaal);
    return buffer;
}

void BewaarLog(const std::vector<std::string>& log, const std::string& bestand)
{
    std::ofstream uit(TekstNaarPad(bestand), std::ios::binary | std::ios::trunc);
    for (const std::string& regel : log)
        uit << regel << "\r\n";
}

std::string DocumentNaam(std::int64_t id)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%010lld", static_cast<long long>(id));
    return buffer;
}

bool KlantenXML(const TMigratieOmgeving& omgeving, const std::string& ids, const std::string& bestand)
{
    if (omgeving.MaakKlantenXML)
        return omgeving.MaakKlantenXML(ids, bestand);
    std::vector<std::int64_t> documenten;
    std::istringstream in(ids);
    std::string deel;
    while (std::getline(in, deel, ',')) {
        const std::string t = Trim(deel);
        if (!t.empty())
            documenten.push_back(std::stoll(t));
    }
    return MaakKlantenXML(documenten, bestand, omgeving.Versie, omgeving.Programma);
}

// Moves the finished result from the private folder to its place: renamed when both are on one file system,
// otherwise copied beside the target and renamed there.
void ZetOpPlaats(const std::string& bron, const std::string& doel)
{
    std::error_code fout;
    fs::rename(TekstNaarPad(bron), TekstNaarPad(doel), fout);
    if (!fout)
        return;
    const std::string tijdelijk = doel + ".deel";
    fs::copy_file(TekstNaarPad(bron), TekstNaarPad(tijdelijk), fs::copy_options::overwrite_existing, fout);
    if (!fout)
        fs::rename(TekstNaarPad(tijdelijk), TekstNaarPad(doel), fout);
    if (fout) {
        std::error_code negeer;
        fs::remove(TekstNaarPad(tijdelijk), negeer);
        throw std::runtime_error("Kan bestand " + doel + " niet schrijven: " + fout.message());
    }
}

} // namespace

std::vector<std::string> MigratieRegels(const std::string& tekst)
{
    std::vector<std::string> regels;
    std::string regel;
    std::istringstream in(tekst);
    while (std::getline(in, regel)) {
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        regels.push_back(regel);
    }
    return regels;
}

std::string MigratieSoortNaam(int soort)
{
    static const char* const soorten[] = {"", "ib", "vpb", "jaarrekening", "zok", "lb", "ob"};
    return soort >= 0 && soort < 7 ? soorten[soort] : "";
}

std::string MigratieLogNaam(const std::string& zipBestand)
{
    fs::path pad = TekstNaarPad(zipBestand);
    pad.replace_extension(".log");
    return PadNaarTekst(pad);
}

bool MaakMetaBestand(const std::string& bestand, int soort, const std::string& programma, std::string& fout,
                     const std::string& versienummer)
{
    try {
        const std::string tekst = std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n") +
                                  "<metabestand>\r\n" +
                                  "<programma>" + IsoXml(programma) + "</programma>\r\n" +
                                  "<versienummer>" + IsoXml(versienummer) + "</versienummer>\r\n" +
                                  "<migrationtype>" + MigratieSoortNaam(soort) + "</migrationtype>\r\n" +
                                  "<aanmaakdatum>" + NuTekst() + "</aanmaakdatum>\r\n" + "</metabestand>\r\n";
        // Written as the documents are: whole or not at all, and a failure says the system's reason.
        std::string reden;
        if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), tekst, &reden))
            throw std::runtime_error(reden.empty() ? std::string("schrijven mislukt") : reden);
        MaakPrive(bestand);
        return true;
    } catch (const std::exception& e) {
        fout = "Fout bij aanmaken " + bestand + ": " + e.what();
        return false;
    }
}

bool AppendFiles(const std::string& zipNaam, const std::string& map, std::string& fout, const std::string& wachtwoord,
                 const std::vector<std::string>& bestanden)
{
    fout.clear();
    if (bestanden.empty()) {
        fout = "Geen bestanden aanwezig om in te pakken";
        return false;
    }
    if (!EnsureDir(map, fout))
        return false;
    if (zipNaam.empty()) {
        fout = "Naam ZipFile niet opgegeven";
        return false;
    }
    zip_t* zip = nullptr;
    bool voortgang = false;
    try {
        int code = 0;
        const std::string doel = map + zipNaam;
        zip = zip_open(doel.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!zip) {
            zip_error_t fz;
            zip_error_init_with_code(&fz, code);
            const std::string tekst = zip_error_strerror(&fz);
            zip_error_fini(&fz);
            throw std::runtime_error("NewZip: " + tekst);
        }
        bool gestopt = false;
        InitVoortgang("Inpakken bestanden", static_cast<int>(bestanden.size()), false);
        voortgang = true;
        ZetStopActie([&gestopt] { gestopt = true; });
        int positie = 0;
        for (const std::string& bestand : bestanden) {
            zip_source_t* bron = zip_source_file(zip, bestand.c_str(), 0, -1);
            const std::string naam = BestandsNaam(bestand);
            zip_int64_t index = -1;
            if (bron) {
                index = zip_file_add(zip, naam.c_str(), bron, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
                if (index < 0)
                    zip_source_free(bron);
            }
            if (index < 0 || (!wachtwoord.empty() &&
                              zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                                      wachtwoord.c_str()) < 0))
                throw std::runtime_error("AppendOneFileOrDir: \r\n" + bestand + "\r\n" + zip_strerror(zip));
            ZetVoortgang(++positie);
            if (gestopt) {
                fout = "Gestopt door gebruiker";
                ZetStopActie({});
                EindeVoortgang();
                zip_discard(zip);
                return false;
            }
        }
        ZetStopActie({});
        EindeVoortgang();
        voortgang = false;
        if (zip_close(zip) < 0) {
            const std::string tekst = zip_strerror(zip);
            zip_discard(zip);
            zip = nullptr;
            throw std::runtime_error("WriteZipAndClose: " + tekst);
        }
        zip = nullptr;
        MaakPrive(doel);
        return true;
    } catch (const std::exception& e) {
        if (zip)
            zip_discard(zip);
        if (voortgang) {
            ZetStopActie({});
            EindeVoortgang();
        }
        fout = std::string("TCompressie.AppendFiles()") + e.what();
        return false;
    }
}

bool ZipBestanden(const std::vector<std::string>& bestanden, const std::string& wachtwoord, std::string& fout,
                  const std::string& zipNaam, const std::string& map)
{
    fout.clear();
    const bool gelukt = AppendFiles(zipNaam, map, fout, wachtwoord, bestanden);
    for (const std::string& bestand : bestanden)
        ForceDeleteZonderMelding(bestand);
    return gelukt;
}

bool MaakKlantenZip(const TMigratieOmgeving& omgeving, const std::string& ids, const std::string& wachtwoord,
                    std::string& fout, const std::string& zipNaam, const std::string& map)
{
    fout.clear();
    const std::string xml = map + kKlantenXmlNaam;
    const std::string meta = map + kMetaNaam;
    ForceDeleteZonderMelding(xml);
    bool gelukt = false;
    try {
        if (KlantenXML(omgeving, ids, xml)) {
            MaakPrive(xml);
            ForceDeleteZonderMelding(meta);
            if (MaakMetaBestand(meta, kMigratieSoortZok, omgeving.Programma, fout, omgeving.Versie))
                gelukt = ZipBestanden({xml, meta}, wachtwoord, fout, zipNaam, map);
        }
    } catch (const std::exception& e) {
        fout = e.what();
        gelukt = false;
    }
    ForceDeleteZonderMelding(xml);
    ForceDeleteZonderMelding(meta);
    return gelukt;
}

bool MaakMigratiePakket(const TMigratieOmgeving& omgeving, const std::string& ids, const std::string& zipNaam,
                        std::string& fout, const std::string& pakketNaam, const std::string& map,
                        const std::string& wachtwoord)
{
    try {
        const std::string aangiften = map + zipNaam;
        if (!fs::exists(TekstNaarPad(aangiften)))
            throw std::runtime_error("Bestand " + aangiften + " niet gemaakt");
        const std::string klanten = map + kKlantenZipNaam;
        std::string reden;
        if (!ForceDelete(klanten, reden))
            throw std::runtime_error("Kan niet " + klanten + " verwijderen" + (reden.empty() ? "" : ": " + reden));
        if (!MaakKlantenZip(omgeving, ids, wachtwoord, fout, kKlantenZipNaam, map))
            throw std::runtime_error(std::string("X Fout bij aanmaken ") + kKlantenZipNaam + " : " + fout);
        const std::string versie = map + kVersieNaam;
        if (!ForceDelete(versie, reden))
            throw std::runtime_error("Kan niet " + versie + " verwijderen" + (reden.empty() ? "" : ": " + reden));
        if (!MaakMetaBestand(versie, kMigratieSoortVpb, omgeving.Programma, fout, omgeving.Versie))
            throw std::runtime_error("X " + fout);
        if (!ZipBestanden({aangiften, klanten, versie}, wachtwoord, fout, pakketNaam, map))
            throw std::runtime_error("X Fout bij comprimeren " + pakketNaam + " : " + fout);
        return true;
    } catch (const std::exception& e) {
        fout = e.what();
        return false;
    }
}

bool KlaarzettenMigratieRecords(const TMigratieBestanden& bestanden, std::string& fout)
{
    try {
        THlvTransactie transactie;
        for (const auto& [pad, id] : bestanden) {
            if (id == 0)
                continue;
            SetMigratieStatus(id, 10, {});
            UpdateTabelIntOpID("HlvDocumenten", "Flag", 3, id);
        }
    } catch (const std::exception& e) {
        fout = "Fout bij klaarzetten migratieRecords: \r\n" + std::string(e.what());
        return false;
    }
    return true;
}

bool MaakMigratieZip(const TMigratieOmgeving& omgeving, TZipInfo& info)
{
    std::vector<std::string> log;
    const std::string logNaam = MigratieLogNaam(info.ZipBestand);
    bool gelukt = false;
    try {
        const std::string doelMap = MapVan(info.ZipBestand);
        std::string reden;
        if (!OKdir(doelMap, reden, true, false))
            throw std::runtime_error("Opslaggebied ZIPdir:\r\n" + reden);
        if (!ForceDelete(logNaam, reden))
            throw std::runtime_error("Kon Logfile niet verwijderen:\n\r" + reden);
        TPriveMap prive;
        if (!prive.Maak(reden))
            throw std::runtime_error(reden);
        const std::string& map = prive.Pad();

        TMigratieBestanden bestanden;
        const std::vector<std::string> regels = MigratieRegels(info.DocumentIDs);
        for (std::size_t i = 0; i < regels.size(); ++i) {
            if (info.Voortgang)
                info.Voortgang->store(static_cast<std::uint16_t>(std::min<std::size_t>(i, 65535)));
            if (info.Annuleren && info.Annuleren->load()) {
                log.push_back("X Proces is geannuleerd.");
                ForceDeleteZonderMelding(info.ZipBestand);
                BewaarLog(log, logNaam);
                return false;
            }
            const std::string regel = Trim(regels[i]);
            if (regel.empty())
                continue;
            std::size_t gelezen = 0;
            long long id = 0;
            try {
                id = std::stoll(regel, &gelezen);
            } catch (const std::exception&) {
                gelezen = 0;
            }
            if (gelezen != regel.size() || id <= 0)
                throw std::runtime_error("'" + regel + "' is geen geldig documentnummer");
            const std::string naam = DocumentNaam(id);
            // A return that another user has open is left to him: exporting it would take his lock away.
            HlvDocumentenRec document;
            if (GetDocument(id, document, true) && document.LockGebruikerID != 0 &&
                document.LockGebruikerID != omgeving.GebruikerID) {
                log.push_back("X " + naam + ": het document is in gebruik door " +
                              GetGebruikerNaam(document.LockGebruikerID));
                continue;
            }
            const std::string bestand = map + naam + ".SaaS.xml";
            if (!ForceDeleteZonderMelding(bestand)) {
                log.push_back("X Kan bestand " + bestand + " niet overschrijven.");
                continue;
            }
            std::string fout;
            if (omgeving.MaakSaasXML && omgeving.MaakSaasXML(regel, map, fout, naam)) {
                MaakPrive(bestand);
                bestanden.emplace_back(bestand, id);
            } else {
                log.push_back("X " + naam + ": " + fout);
            }
        }
        if (bestanden.empty()) {
            log.push_back("X Geen migratiebestanden aangemaakt");
            BewaarLog(log, logNaam);
            return false;
        }

        std::string fout;
        const std::string meta = map + kMetaNaam;
        if (!MaakMetaBestand(meta, kMigratieSoortVpb, info.Programma, fout, info.Versie))
            throw std::runtime_error(fout);
        bestanden.emplace_back(meta, 0);

        const std::string resultaatNaam = BestandsNaam(info.ZipBestand);
        const std::string zipNaam = omgeving.Slave ? resultaatNaam : omgeving.SectieNaam + ".Zip";
        std::vector<std::string> paden;
        std::string ids;
        for (const auto& [pad, id] : bestanden) {
            paden.push_back(pad);
            if (id != 0)
                ids += (ids.empty() ? "" : ",") + std::to_string(id);
        }
        if (!ZipBestanden(paden, info.Wachtwoord, fout, zipNaam, map))
            throw std::runtime_error("Fout bij comprimeren: " + fout);
        if (!omgeving.Slave &&
            !MaakMigratiePakket(omgeving, ids, zipNaam, fout, resultaatNaam, map, info.Wachtwoord)) {
            log.push_back(fout);
            BewaarLog(log, logNaam);
            return false;
        }
        ZetOpPlaats(map + resultaatNaam, info.ZipBestand);
        // The tool takes the file as migrated only when the database says so too.
        if (omgeving.Slave && !KlaarzettenMigratieRecords(bestanden, fout)) {
            ForceDeleteZonderMelding(info.ZipBestand);
            throw std::runtime_error(fout);
        }
        log.push_back("O zipbestand " + info.ZipBestand + " is aangemaakt.");
        gelukt = true;
    } catch (const std::exception& e) {
        log.push_back("X " + std::string(e.what()));
    }
    BewaarLog(log, logNaam);
    return gelukt;
}

bool MaakMigratieBestand(const TMigratieOmgeving& omgeving, const std::string& zipPad, const std::string& documentIDs,
                         std::string& fout, std::atomic<std::uint16_t>& voortgang, std::atomic<bool>& annuleren)
{
    try {
        const std::string verborgen = omgeving.ZipWachtwoordInstelling ? omgeving.ZipWachtwoordInstelling() : "";
        const std::string wachtwoord = verborgen.empty() ? std::string() : OntsleutelTekst(verborgen);
        if (wachtwoord.empty()) {
            fout = kGeenZipWachtwoord;
            return false;
        }
        TZipInfo info;
        info.DocumentIDs = documentIDs;
        info.Programma = omgeving.Programma;
        info.Versie = omgeving.Versie;
        info.Wachtwoord = wachtwoord;
        info.ZipBestand = zipPad;
        info.Annuleren = &annuleren;
        info.Voortgang = &voortgang;
        const bool gelukt = MaakMigratieZip(omgeving, info);
        const std::string logNaam = MigratieLogNaam(zipPad);
        std::string reden;
        if (!WaitForFile(logNaam, reden, 10)) {
            fout = "Onbekende fout bij aanmaken migratiebestand\r\n" + reden;
            return false;
        }
        if (!gelukt) {
            std::ifstream in(TekstNaarPad(logNaam), std::ios::binary);
            std::stringstream tekst;
            tekst << in.rdbuf();
            std::string s = tekst.str();
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
                s.pop_back();
            fout = s;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        fout = "THlvHoofdForm.MaakMigratieBestand: \r\n" + std::string(e.what());
        return false;
    }
}

} // namespace halvorin

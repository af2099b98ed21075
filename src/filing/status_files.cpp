/*
 * Carries sending records to and from .sts ini files and turns what is reported in those files
 * into workflow statuses. SchrijfStsBestand puts a record out. On the way back a folder run
 * collects the office's own message IDs once, then reads each file, checks its ID, passes the
 * status to the sendings link, logs it and marks the section as handled. That mark is what keeps a
 * later run from setting the same status again. Values are read through TIniFile, while changes go
 * through IniTekst and an atomic write.
 */
#include "filing/status_files.h"

#include "filing/filing_store_links.h"
#include "filing/status_list.h"
#include "filing/status_record.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/log_file.h"
#include "foundation/path_texts.h"
#include "foundation/text_encoding.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

// ZvmStatus holds the record itself; AkkoordKlant and Verzending each carry a StatusGezet key of
// their own, so the two events are handled independently.
constexpr const char* kZvmStatus = "ZvmStatus";
constexpr const char* kAkkoordKlant = "AkkoordKlant";
constexpr const char* kVerzending = "Verzending";

// Integers in a .sts file: the digits before the first "," or "."; an empty value gives 0.
std::int32_t StsGetal(TIniFile& ini, const char* sleutel)
{
    std::string tekst = ini.ReadString(kZvmStatus, sleutel, "");
    // "12,50" and "12.50" both become "12"; ",5" becomes empty and so gives 0.
    const std::size_t einde = tekst.find_first_of(",.");
    if (einde != std::string::npos)
        tekst.resize(einde);
    if (tekst.empty())
        return 0;
    std::size_t gelezen = 0;
    long long waarde = 0;
    try {
        waarde = std::stoll(tekst, &gelezen);
    } catch (const std::exception&) {
        gelezen = 0;
    }
    // stoll stops at the first character that is no digit: "12a" gives gelezen 2 against a size of
    // 3 and is refused. The catch sets gelezen to 0, which never equals the size of a non-empty
    // text, so unreadable values and values outside 32 bits end here too.
    if (gelezen != tekst.size() || waarde < INT32_MIN || waarde > INT32_MAX)
        throw std::runtime_error("'" + tekst + "' is geen geldig getal (" + sleutel + ")");
    return static_cast<std::int32_t>(waarde);
}

std::string StsTekst(TIniFile& ini, const char* sleutel, std::size_t capaciteit)
{
    return ini.ReadString(kZvmStatus, sleutel, "").substr(0, capaciteit);
}

// A file that cannot be opened yields an empty text instead of an error, which lets
// SchrijfStsBestand start a new file in the same way as it changes an existing one.
IniTekst LeesIni(const std::string& bestandsNaam)
{
    std::ifstream in(TekstNaarPad(bestandsNaam), std::ios::binary);
    return IniTekst(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

void SchrijfIni(const std::string& bestandsNaam, const IniTekst& ini)
{
    std::string fout;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestandsNaam), ini.Tekst(), &fout, mfDirect, brVanMap))
        throw std::runtime_error(fout);
}

// Reads the file afresh and changes one key, so the other lines stay. Call it after the status is
// set: if setting raises, the section remains open for a later run.
void ZetGezet(const std::string& bestandsNaam, const char* sectie)
{
    IniTekst ini = LeesIni(bestandsNaam);
    ini.Zet(sectie, "StatusGezet", "1");
    SchrijfIni(bestandsNaam, ini);
}

// A status set from a file is an ordinary event, not an error: it goes to the program's log only.
void LogStatus(const std::string& bestandsNaam, const std::string& berichtID, int status)
{
    TLogFile log(GetLogBestandsNaam(), false);
    log.Schrijf(MaakLogKop() + "\nStatus " + std::to_string(status) + " gezet voor bericht " + berichtID +
                " uit " + bestandsNaam + "\n");
}

} // namespace

std::string StsBestandNaam(const std::string& basis)
{
    return HuidigeOpslaggebieden().GetVerzendDir() + basis + ".sts";
}

void SchrijfStsBestand(const TStatusRec& rec, const std::string& berichtIDPartner)
{
    // The ID becomes part of a path, so a separator or dot in it must be refused before the name
    // is built.
    if (!IsVeiligeBasisnaam(rec.BerichtID))
        throw std::runtime_error("Ongeldig bericht-ID voor statusbestand: " + rec.BerichtID);
    const std::string naam = StsBestandNaam(rec.BerichtID);
    IniTekst ini = LeesIni(naam);
    // The pointers refer to fields of rec, which outlives the table. PinCode has no entry, because
    // a PIN must not reach the file.
    const std::pair<const char*, const std::string*> teksten[] = {
        {"BerichtID", &rec.BerichtID},       {"Naam", &rec.Naam},
        {"Achternaam", &rec.Achternaam},     {"FiNummer", &rec.FiNummer},
        {"Bestandsnaam", &rec.Bestandsnaam}, {"AanmaakDatum", &rec.AanmaakDatum},
        {"AanmaakTijd", &rec.AanmaakTijd},   {"BelastingNummer", &rec.BelastingNummer},
        {"GebruikPin", &rec.GebruikPin},     {"VerzendMedium", &rec.VerzendMedium},
    };
    for (const auto& [sleutel, waarde] : teksten)
        ini.Zet(kZvmStatus, sleutel, *waarde);
    const std::pair<const char*, std::int32_t> getallen[] = {
        {"Jaar", rec.Jaar},           {"Periode", rec.Periode},   {"ProgramID", rec.ProgramID},
        {"Runnummer", rec.Runnummer}, {"KlantAkkoordVia", rec.KlantAkkoordVia},
    };
    for (const auto& [sleutel, waarde] : getallen)
        ini.Zet(kZvmStatus, sleutel, std::to_string(waarde));
    ini.Zet(kZvmStatus, "BerichtIDPartner", berichtIDPartner);
    SchrijfIni(naam, ini);
}

bool LeesStsBestand(const std::string& bestandsNaam, TStatusRec& rec)
{
    // Clearing first means that a false result never leaves values of an earlier record behind.
    rec = TStatusRec{};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(TekstNaarPad(bestandsNaam), ec))
        return false;
    TIniFile ini(bestandsNaam);
    rec.BerichtID = StsTekst(ini, "BerichtID", 22);
    if (rec.BerichtID.empty())
        return false;
    rec.Naam = StsTekst(ini, "Naam", 40);
    rec.Achternaam = StsTekst(ini, "Achternaam", 40);
    rec.FiNummer = StsTekst(ini, "FiNummer", 9);
    rec.Bestandsnaam = StsTekst(ini, "Bestandsnaam", 40);
    // Today's date is provisional: VerwerkStsBestand replaces it with the date from the section it
    // handles, while the time stays that of reading.
    rec.StatusDatum = VandaagTekst();
    rec.StatusTijd = TijdNuTekst();
    rec.AanmaakDatum = StsTekst(ini, "AanmaakDatum", 8);
    rec.AanmaakTijd = StsTekst(ini, "AanmaakTijd", 4);
    rec.Jaar = StsGetal(ini, "Jaar");
    rec.Periode = StsGetal(ini, "Periode");
    rec.BelastingNummer = StsTekst(ini, "BelastingNummer", 22);
    rec.StatusIndex = 1;
    rec.ProgramID = StsGetal(ini, "ProgramID");
    rec.Runnummer = StsGetal(ini, "Runnummer");
    rec.FoutCode = 0;
    rec.Toelichting.clear();
    rec.GebruikPin = StsTekst(ini, "GebruikPin", 1);
    rec.VerzendMedium = StsTekst(ini, "VerzendMedium", 1);
    rec.KlantAkkoordVia = StsGetal(ini, "KlantAkkoordVia");
    if (rec.GebruikPin == "j") {
        std::string pin = StsTekst(ini, "PinCode", 22);
        // The PIN stands between two enclosing characters, which are dropped: six characters leave
        // the middle four, and fewer than two leave nothing.
        if (!pin.empty())
            pin = pin.size() >= 2 ? pin.substr(1, pin.size() - 2) : std::string();
        rec.PinCode = pin;
    }
    return true;
}

std::set<std::string> EigenBerichtIDs()
{
    std::set<std::string> ids;
    const OpslaggebiedMappen& mappen = HuidigeOpslaggebieden();
    for (const std::string& naam : {mappen.WaitingLijstNaam(), mappen.ProcessingLijstNaam(),
                                    mappen.SendedLijstNaam(), mappen.AcceptedLijstNaam()}) {
        if (naam.empty() || StripFileName(naam).empty())
            continue;
        TStatuslijst lijst;
        lijst.SetFileNaam(naam);
        // Mode 2 takes no lock, so a list in use elsewhere does not hold this up. The IDs of a
        // list that cannot be read are simply absent, and only the sendings link can then
        // recognise them.
        if (!lijst.ReadLijst(2, true))
            continue;
        for (int i = 0; i < lijst.Count(); ++i) {
            if (!lijst.GetRec(i).BerichtID.empty())
                ids.insert(lijst.GetRec(i).BerichtID);
        }
    }
    return ids;
}

// Reads all four status lists on each call; for a series of files, build the set once and pass it.
bool VerwerkStsBestand(const std::string& bestandsNaam, std::string& fout)
{
    return VerwerkStsBestand(bestandsNaam, fout, EigenBerichtIDs());
}

// Sets at most one status per call, the client's answer before the placing. False means nothing
// was set, whether nothing was due or an error was added to fout.
bool VerwerkStsBestand(const std::string& bestandsNaam, std::string& fout, const std::set<std::string>& eigenIDs)
{
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(TekstNaarPad(bestandsNaam), ec))
            return false;
        TIniFile ini(bestandsNaam);
        TStatusRec rec;
        bool gelezen = false;
        // Only files of the office's own sendings count; anything else is logged and left alone.
        auto LeesEigen = [&]() {
            // Both sections may need the record, so it is read once and kept for the second.
            if (!gelezen) {
                if (!LeesStsBestand(bestandsNaam, rec))
                    return false;
                gelezen = true;
            }
            if (eigenIDs.count(rec.BerichtID) != 0 ||
                HuidigeVerzendingKoppeling().IsVerzendingVanKantoor(rec.BerichtID))
                return true;
            ErrorMessage("Statusbestand van een onbekende verzending overgeslagen: " + bestandsNaam, mtWarning,
                         mbOKAlleen, 0, true);
            return false;
        };
        VerzendingKoppeling& koppeling = HuidigeVerzendingKoppeling();
        // The default is true: a file without this section or key has nothing due, as when
        // SchrijfStsBestand has just made it.
        if (!ini.ReadBool(kAkkoordKlant, "StatusGezet", true)) {
            if (!LeesEigen())
                return false;
            rec.Toelichting = ini.ReadString(kAkkoordKlant, "RedenNietAkkoord", "");
            rec.StatusDatum = ini.ReadString(kAkkoordKlant, "Datum", "").substr(0, 8);
            const int status = koppeling.WorkflowCodeBijKlantAkkoord(ini.ReadInteger(kAkkoordKlant, "KlantAkkoord", 0));
            // Code 0 means that no status belongs to this answer. The section stays open and the
            // placing below still gets its turn.
            if (status != 0) {
                koppeling.ZetWorkflowStatusStatusRec(rec, status);
                LogStatus(bestandsNaam, rec.BerichtID, status);
                ZetGezet(bestandsNaam, kAkkoordKlant);
                return true;
            }
        }
        if (!ini.ReadBool(kVerzending, "StatusGezet", true)) {
            if (!LeesEigen())
                return false;
            // The client's section may have filled in a reason that does not belong to the
            // placing.
            rec.Toelichting.clear();
            rec.StatusDatum = ini.ReadString(kVerzending, "InZVMgeplaatst", "").substr(0, 8);
            // Without a date the sending has not been placed yet, so the section stays open.
            if (!rec.StatusDatum.empty()) {
                koppeling.ZetWorkflowStatusStatusRec(rec, 6000);
                LogStatus(bestandsNaam, rec.BerichtID, 6000);
                ZetGezet(bestandsNaam, kVerzending);
                return true;
            }
        }
        return false;
    } catch (const std::exception& e) {
        // Caught per file, so that one bad file does not stop the rest of the folder.
        fout += "\n\r" + StripPath(bestandsNaam) + ": " + e.what();
        return false;
    }
}

void VerwerkStsBestanden(const std::string& map)
{
    const std::string folder = MetBackslashes(map);
    const std::string marker = folder + "UpdateNodig";
    std::error_code ec;
    if (map.empty() || !std::filesystem::exists(TekstNaarPad(marker), ec))
        return;
    std::string fout;
    try {
        std::vector<std::string> bestanden;
        GetFileList(ZonderBackslash(folder), bestanden, "*.sts", true);
        const std::set<std::string> eigenIDs = EigenBerichtIDs();
        for (const std::string& bestand : bestanden)
            VerwerkStsBestand(bestand, fout, eigenIDs);
        // Reached even when single files failed, since their errors are only collected. If listing
        // the files or reading the IDs raises, the marker stays and the next call tries again.
        ForceDeleteZonderMelding(marker);
    } catch (const std::exception& e) {
        fout += std::string("\n\r") + e.what();
    }
    // One message for the whole run, instead of one per file.
    if (!fout.empty())
        FoutMelding("Fout(en) bij bijwerken statussen:" + fout);
}

void VerwerkAkkoordStatussen()
{
    VerwerkStsBestanden(HuidigeOpslaggebieden().GetVerzendDir());
}

} // namespace halvorin

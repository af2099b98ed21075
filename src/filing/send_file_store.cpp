/*
 * Places a finished send file in the store and turns period descriptions into period codes.
 * PlaatsVerzendbestand refuses an empty file, a store that CheckZVM rejects and a bad message ID,
 * completes its own copy of the record, and hands it to the database route or the file route. The
 * database route throws on failure while the file route returns a message; the caller gets false
 * with a text either way. The file route keeps the order files, flush, status list, and removes
 * the files again when a step the placing depends on fails. Dates and times come from one
 * replaceable clock.
 */
#include "filing/send_file_store.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "filing/program_codes.h"
#include "filing/status_files.h"
#include "filing/status_list.h"
#include "filing/status_record.h"
#include "filing/storage_areas.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/document_kinds.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/memory_stream.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace halvorin {

namespace {

HLV_INGANG(TVerzendKlok, VerzendKlok);

double NuVoorVerzending()
{
    // An empty slot means the real time from Nu(). The first pair of brackets fetches the
    // installed function, the second calls it.
    return VerzendKlok() ? VerzendKlok()() : Nu();
}

// Pads 0 to 9 with one zero: 3 gives "03" and 12 stays "12". Negative and longer numbers pass
// unpadded.
std::string TweeCijfersSub(int n)
{
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

// Kinds 2, 3 and 5 add a letter and a two-digit sub-number: 123456789 with kind 3 and sub-number 1
// gives "123456789B01". Kind 4 adds only its letter, and a kind that is not listed gives an empty
// number.
std::string BelastingNummerVan(const TVerzendInfo& v)
{
    switch (v.BelastingMiddel) {
    case 0:
    case 1:
    case 10:
    case 11:
        return v.FiNummer;
    case 2:
        return v.FiNummer + "L" + TweeCijfersSub(v.SubNummer);
    case 3:
    case 5:
        return v.FiNummer + "B" + TweeCijfersSub(v.SubNummer);
    case 4:
        return v.FiNummer + "V";
    default:
        return {};
    }
}

// The program test comes first, so program 100 gives "d" for 2012 too. For other programs the year
// decides, and IsLoonProgramma counts only for 2014 itself.
std::string VerzendMediumVan(const TVerzendInfo& v)
{
    const int p = v.WelkProgramma;
    if (p == 100 || p == 102 || p == 110 || p == 112 || v.Jaar > 2014)
        return "d";
    if (v.Jaar < 2014)
        return "e";
    return IsLoonProgramma(p) ? "e" : "d";
}

// Does not return false: a failure leaves as an exception, which PlaatsVerzendbestand turns into
// its message. The rights check stands first, so a refusal comes before an earlier sending is
// removed or the new one saved.
bool PlaatsInDatabase(TVerzendInfo& v, std::int32_t instantie, const std::vector<std::string>& regels,
                      TMemoryStream* verslag)
{
    const THlvZVMRec zvm = ControleerZvmRecord(instantie);
    THlvDataModule& m = HuidigeModule();
    if (IsBeveiligdeDatabase(m) && !RechtOpOpslagtabel(m, zvm.BlobTabDocs, "")) {
        // Only the message drops the five-character prefix; Blobtabel gets the full table name.
        std::string groep = zvm.BlobTabDocs;
        if (groep.rfind("HlvB_", 0) == 0)
            groep.erase(0, 5);
        throw std::runtime_error("Geen recht op documentgroep " + groep);
    }
    v.Nieuw = true;
    v.ZvmID = instantie;
    v.Blobtabel = zvm.BlobTabDocs;
    v.GebruikerID = static_cast<std::int32_t>(m.HuidigeGebruiker.ID);
    // Zero or empty counts as not filled in, here and below: a client, creation date or medium
    // that came with the record is kept.
    if (v.KlantID == 0)
        v.KlantID = ZoekKlantIDOpFiNummer(v.FiNummer, v.BelastingMiddel, false);
    if (v.DatumGemaakt == 0)
        v.DatumGemaakt = NuVoorVerzending();
    if (v.VerzendStatus == 0)
        v.VerzendStatus = 100;
    if (v.VerzendMedium.empty())
        v.VerzendMedium = VerzendMediumVan(v);
    // The PIN code of the filing channel is not kept in the office database.
    v.PinCode.clear();
    VerwijderVorigeVerzendingen(v);
    SaveVerzending(v, regels, verslag);
    return true;
}

// Texts are cut to the record's lengths; substr from position 0 accepts empty and short texts, so
// no length test is needed. PlaatsInBestanden names the files after the cut BerichtID, which keeps
// the names on disk equal to the ID in the list.
TStatusRec StatusRecVan(const TVerzendInfo& v)
{
    TStatusRec rec;
    rec.BerichtID = v.BerichtGUID.substr(0, 22);
    rec.Naam = v.Naam.substr(0, 40);
    rec.Achternaam = v.Achternaam.substr(0, 40);
    rec.FiNummer = v.FiNummer.substr(0, 9);
    rec.BelastingMiddel = v.BelastingMiddel;
    rec.Periode = v.Periode;
    rec.SubNummer = v.SubNummer;
    rec.KlantAkkoordVia = v.KlantAkkoordVia;
    rec.Jaar = v.Jaar;
    rec.Runnummer = v.Runnummer;
    rec.ProgramID = v.WelkProgramma;
    rec.VerzendMedium = v.VerzendMedium.substr(0, 1);
    rec.BelastingNummer = BelastingNummerVan(v).substr(0, 22);
    // The clock is read once, so date and time belong to the same moment even around midnight. 5
    // March 2024 at 14:07 gives "05032024" and "1407".
    const double nu = NuVoorVerzending();
    rec.StatusDatum = rec.AanmaakDatum = DatumTijdOpmaak("ddmmyyyy", nu);
    rec.StatusTijd = rec.AanmaakTijd = DatumTijdOpmaak("hhnn", nu);
    rec.StatusIndex = 1;
    rec.Bestandsnaam = v.Bestandsnaam.substr(0, 40);
    rec.GebruikPin = v.JNPinCode.substr(0, 1);
    rec.PinCode = v.PinCode.substr(0, 22);
    return rec;
}

// The files a failed placing made: the send file and the report, found by their base name (a run number is
// never used twice, so no other file has it).
void VerwijderGemaakt(const std::vector<std::string>& mappen, const std::string& basis)
{
    namespace fs = std::filesystem;
    for (const std::string& map : mappen) {
        std::error_code ec;
        // A folder that cannot be opened sets ec and is passed over. The increment sets ec anew,
        // so a file that cannot be removed does not end the walk.
        for (fs::directory_iterator it(TekstNaarPad(map), ec), einde; !ec && it != einde; it.increment(ec)) {
            const std::string naam = it->path().filename().string();
            // The dot must follow the base name directly: cleaning up "AB1" takes "AB1.xbrl" but
            // leaves "AB10.xbrl".
            if (naam.size() > basis.size() && naam.compare(0, basis.size(), basis) == 0 && naam[basis.size()] == '.' &&
                it->is_regular_file(ec))
                fs::remove(it->path(), ec);
        }
    }
}

bool PlaatsInBestanden(const TVerzendInfo& v, const std::vector<std::string>& regels, TMemoryStream* verslag,
                       std::string& melding)
{
    const TStatusRec rec = StatusRecVan(v);
    // The send file and the report are saved first and their folders flushed after both renames, once each
    // (one flush may then carry both names to disk); the status list that names them comes only after that.
    // The folders may be the office's, shared by its group: what is made there is the group's to use as well.
    // A placing that fails takes its files away again, so no send file stays that no list names.
    const std::string verzendDir = GetVerzendDir();
    const std::string verslagDir = GetVerzendverslagDir();
    // Returns false itself, so a failing step can clean up, set the message and leave in one
    // statement.
    const auto nietOpgeslagen = [&] {
        VerwijderGemaakt({verzendDir, verslagDir}, rec.BerichtID);
        melding = "Kon verzendbestand " + v.BerichtGUID + " niet opslaan in: " + verzendDir;
        return false;
    };
    if (!SaveStringsAlsDocument(regels, verzendDir, rec.BerichtID, mfDoorAanroeper, brVanMap))
        return nietOpgeslagen();
    // The report is optional: a null or empty one is skipped, and a failed save does not fail the
    // placing. The flag only decides whether the report folder needs a flush.
    const bool verslagOpgeslagen = verslag && verslag->Size() > 0 &&
                                   SaveDocumentnaarBestand(verslag, verslagDir, rec.BerichtID, mfDoorAanroeper,
                                                           brVanMap);
    // Flushes a folder; a failure is reported as a failed save of a document there.
    const auto flush = [](const std::string& map) {
        const int code = SyncMap(TekstNaarPad(map));
        if (code != 0)
            FoutMelding("Fout bij opslaan document:\r\n" + SysteemFoutTekst(code) + "\r\n" + map);
        return code == 0;
    };
    if (!flush(verzendDir))
        return nietOpgeslagen();
    // A folder shared with the send file has just been flushed. The result is not used, because a
    // lost report does not undo the placing.
    if (verslagOpgeslagen && !IsZelfdeMap(verslagDir, verzendDir))
        flush(verslagDir);
    // With GebruikZvmDatabase() true, PlaatsVerzendbestand comes here only when it found no usable
    // database record. A sending with status 10 then gets its own status file and bypasses the
    // list; in the file edition it goes into the list like status 100.
    if (v.VerzendStatus == 10 && GebruikZvmDatabase()) {
        SchrijfStsBestand(rec, v.PartnerGUID);
        return true;
    }
    std::string weigering;
    // The list comes last, so on a refusal both files can still be taken away. The list's own
    // reason goes before the general text.
    if (!StatusRecInStatusLijstZetten(rec, &weigering)) {
        VerwijderGemaakt({verzendDir, verslagDir}, rec.BerichtID);
        melding = weigering.empty() ? "Kon Statusrec niet in Statuslijst zetten" : weigering;
        return false;
    }
    return true;
}

void VoegToe(std::string& melding, const std::string& regel)
{
    if (!melding.empty())
        melding += "\r\n";
    melding += regel;
}

} // namespace

double VerzendNu()
{
    return NuVoorVerzending();
}

// The previous clock is handed back so that the caller can restore it. Installing an empty
// function brings back the real time.
TVerzendKlok InstalleerVerzendKlok(TVerzendKlok klok)
{
    TVerzendKlok vorige = std::move(VerzendKlok());
    VerzendKlok() = std::move(klok);
    return vorige;
}

// Does more than test: it may load the default office and link that office to another instance.
// Exceptions end here as false with a text.
bool CheckZVM(std::string& melding)
{
    try {
        if (HaalZVMdirsUitINI(melding)) {
            if (!GebruikZvmDatabase())
                return true;
            if (HuidigKantoor.ID == 0)
                LaadKantoor(GetStandaardKantoorID());
            if (BestaatZVM(HuidigKantoor.ZvmID, false))
                return true;
            const std::int32_t id = GetZVMid();
            if (id != 0) {
                // The inner try keeps the office's name in the message. HuidigKantoor.ZvmID
                // changes only after the update has run without an exception, so memory does not
                // run ahead of the database.
                try {
                    if (ExecSqlParams(" UPDATE HlvKantoren SET ZvmID = ?" + SqlWhere("ID = ?"),
                                      {ado::Value(id), ado::Value(HuidigKantoor.ID)}) < 0)
                        GooiLaatsteFout();
                    HuidigKantoor.ZvmID = id;
                    return true;
                } catch (const std::exception& e) {
                    melding = "Fout bij aanpassen ZVM-instantie kantoor " + HuidigKantoor.Kantoornaam + "\r\n" +
                              e.what();
                    return false;
                }
            }
            melding = "Er is geen enkele ZVM instantie aanwezig. \r\nStart ZVM database en volg de Wizard. \r\n"
                      "Of ga in ZVM database naar het menu Instanties en kies hier \r\nvoor \"Nieuwe instantie\" dan "
                      "wel \"Converteren uit Solo\" ";
            return false;
        }
        // Without the folders from the INI, a filled-in send folder is still enough, provided
        // EnsureDir accepts it.
        const std::string verzendDir = Trim(GetVerzendDir());
        if (!verzendDir.empty()) {
            std::string fout;
            return EnsureDir(verzendDir, fout);
        }
        if (melding.empty())
            melding = "Opslaggebied te verzenden bestanden niet opgegeven";
        return false;
    } catch (const std::exception& e) {
        melding = std::string("Fout in CheckZVM:\r\n") + e.what();
        return false;
    }
}

bool PlaatsVerzendbestand(TVerzendInfo v, const std::vector<std::string>& regels, TMemoryStream* verslag,
                          std::string& melding)
{
    melding.clear();
    try {
        // all_of is true for an empty vector, so no lines at all is refused just like lines of
        // only blanks.
        if (std::all_of(regels.begin(), regels.end(), [](const std::string& r) { return TrimView(r).empty(); }))
            throw std::runtime_error("Verzendbestand niet gevuld");
        std::string check;
        if (!CheckZVM(check)) {
            melding = check.empty() ? "Check ZVM faalt" : check;
            return false;
        }
        // An unknown status is corrected, not refused: 50 becomes 100, and the note stays in
        // melding when the placing succeeds.
        if (v.VerzendStatus != 10 && v.VerzendStatus != 100) {
            VoegToe(melding, "foutieve verzendStatus " + std::to_string(v.VerzendStatus));
            v.VerzendStatus = 100;
        }
        // The message ID becomes a file name in the store: a bad one is refused, not placed.
        if (v.BerichtGUID.empty() || !BerichtIDOk(v.BerichtGUID)) {
            melding = "Bericht identificatie niet Ok (" + v.BerichtGUID + ")";
            return false;
        }
        // Zero means not chosen yet. The tests are separate ifs, so a later match would replace an
        // earlier one, and a program that matches none keeps 0.
        if (v.BelastingMiddel == 0) {
            const int p = v.WelkProgramma;
            if (IsLoonProgramma(p))
                v.BelastingMiddel = 2;
            if (IsOBSUPProgramma(p))
                v.BelastingMiddel = 9;
            if (IsICPProgramma(p))
                v.BelastingMiddel = 5;
            if (IsOBProgramma(p))
                v.BelastingMiddel = 3;
        }
        std::int32_t instantie = 0;
        // A database edition without a usable instance falls through to the file store.
        if (GebruikZvmDatabase() && ZvmRecordBruikbaar(HuidigKantoor.ZvmID, instantie, false))
            return PlaatsInDatabase(v, instantie, regels, verslag);
        return PlaatsInBestanden(v, regels, verslag, melding);
    } catch (const std::exception& e) {
        melding = std::string("Fout bij plaatsen in ZVM:\r\n") + e.what();
        return false;
    }
}

// Plain character ranges keep the answer independent of the locale. Dots and slashes fail, so an
// ID cannot add an extension or a folder to the file name. Empty passes, which is why
// PlaatsVerzendbestand tests for that separately.
bool BerichtIDOk(const std::string& id)
{
    for (const char c : id) {
        const bool ok = c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z');
        if (!ok)
            return false;
    }
    return true;
}

// Tries bare years first, then looks for the month the text starts with and for a second month at
// a fixed distance from it. The order of these distance tests matters, since the first match
// decides.
int PeriodeCodeUitTekst(const std::string& tekst)
{
    static const char* const maanden[12] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                            "juli",    "augustus", "september", "oktober", "november", "december"};
    const std::string t = Trim(tekst);
    int cijfers = 0;
    for (const char c : t)
        cijfers += (c >= '0' && c <= '9') ? 1 : 0;
    if (t.size() == 4 && cijfers == 4)
        return 40;
    // Eight digits and one separator, as in "2021/2022", is a book year over two calendar years.
    if (t.size() == 9 && cijfers == 8)
        return 41;
    // Only letters remain, in lower case: "Januari - maart 2021" becomes "januarimaart".
    std::string s;
    for (const char c : t) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Wraps past December: month 15 gives index 14 % 12 = 2, "maart".
    const auto Naam = [&](int maand) { return std::string(maanden[(maand - 1) % 12]); };
    const auto Bevat = [&](int maand) { return s.find(Naam(maand)) != std::string::npos; };
    for (int m = 1; m <= 12; ++m) {
        if (s.rfind(Naam(m), 0) != 0)
            continue;
        if (s == Naam(m))
            return m;
        // A quarter is recognised by its third month: "april - juni" gives 4 + 20 = 24.
        if (Bevat(m + 2))
            return m + 20;
        if (!Bevat(m + 1)) {
            // A sixth month makes a half year: January to June gives 51 and July to December 52.
            // Other starting months keep their own number.
            if (Bevat(m + 5))
                return m == 1 ? 51 : (m == 7 ? 52 : m);
            // The twelfth month makes a full year: "april 2021 - maart 2022" gives 41, January to
            // December 40.
            if (Bevat(m + 11))
                return m == 1 ? 40 : 41;
            return m;
        }
        // Two adjacent months have a code only when they open a calendar quarter: "april - mei"
        // gives 72, while "maart - april" falls back to 3.
        switch (m) {
        case 1: return 71;
        case 4: return 72;
        case 7: return 73;
        case 10: return 74;
        default: return m;
        }
    }
    // Text that does not start with a month name, empty text included, counts as a calendar year.
    return 40;
}

} // namespace halvorin

/*
 * Turns the outcome of sendings into changes in the office database: workflow lines, tasks, sent
 * dates and VAT periods. Sendings come in as records of a status list or as database rows marked
 * BijwerkenNodig. Both end in UpdateVerzendStatus, which picks the effect by program and stores
 * the row. BijwerkenNodig carries the outcome: an effect that could not finish sets it, which
 * keeps a record in the processing list and lets UpdateVerzendStatussen pick a stored row again.
 * Errors of single sendings are collected in a shared list that the entry points show at their
 * end.
 */
#include "filing/status_processing.h"

#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sending_status_update.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/vat_year.h"
#include "filing/filing_module_frame.h"
#include "filing/filing_store_links.h"
#include "filing/program_codes.h"
#include "filing/send_file_store.h"
#include "filing/status_effects.h"
#include "filing/status_list.h"
#include "filing/storage_areas.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

namespace fs = std::filesystem;

// Collects the line instead of showing it, so one failing sending does not halt a run over many;
// BijwerkenStatussen and BijwerkenStatussenFiNummer show the collected lines when they are done.
void FoutRegel(const std::string& regel)
{
    StatusFoutLijst().push_back(regel);
}

std::string VandaagDatumTekst()
{
    return DatumNaarTekst(VerzendNu());
}

// The hook may be unset, and calling an empty one would fail, hence the test first.
void LogOpstart(const std::string& tekst)
{
    if (ZvmHoofdvenster().LogOpstart)
        ZvmHoofdvenster().LogOpstart(tekst);
}

// The program's tax year: the year before the edition's program year.
constexpr int kBelastingJaar = 2021;

std::int32_t HuidigeGebruikerID()
{
    return static_cast<std::int32_t>(HuidigeModule().HuidigeGebruiker.ID);
}

bool IsAangifteOfBtwProgramma(int p)
{
    return IsIBProgramma(p) || IsVpBProgramma(p) || IsOBProgramma(p) || IsICPProgramma(p) ||
           IsOBSUPProgramma(p);
}

// The default filing medium of a sending of the year: "d" from 2015, "e" before 2012, and in between "e" for
// payroll tax and "d" for everything else.
std::string StandaardMedium(int jaar, int programma)
{
    if (jaar >= 2015)
        return "d";
    if (jaar < 2012)
        return "e";
    return IsLoonProgramma(programma) ? "e" : "d";
}

// The day number a date is shifted to by whole months, the day kept within the month's length.
double MaandenLater(double datum, int maanden)
{
    int j = 0, m = 0, d = 0;
    DecodeerDatum(datum, j, m, d);
    // Months are counted from year 0 with January as 0, so quotient and remainder give year and
    // month without a special case for December. 30 November 2021 plus 3 gives 2021 * 12 + 10 + 3
    // = 24265, so year 2022, remainder 1, February; the day is cut to 28. The time of day is not
    // carried over.
    const int totaal = j * 12 + (m - 1) + maanden;
    const int nj = totaal / 12;
    const int nm = totaal % 12 + 1;
    static const int lengte[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int max = nm == 2 && IsSchrikkeljaar(nj) ? 29 : lengte[nm - 1];
    return CodeerDatum(nj, nm, std::min(d, max));
}

// The client of a sending found by fiscal number: persons for tax kinds 1, 6 and 7, companies for 3, 4 and 5.
std::int32_t KlantVanVerzending(const TVerzendInfo& v)
{
    // Kind 2 and unknown kinds give 0, the value the callers treat as "no client".
    switch (v.BelastingMiddel) {
    case 1:
    case 6:
    case 7:
        return ZoekPersoonIDOpSoFiNummer(v.FiNummer);
    case 3:
    case 4:
    case 5:
        return ZoekBedrijfIDOpFiNummer(v.FiNummer);
    default:
        return 0;
    }
}

// Adds the workflow status line of a sending and the line that follows from it: after the client's approval
// (5200) "ready to send" (6000) for the electronic media, after a disapproval (5300) "enter again" (3900).
// A follow-up is added only once per status, user and date.
void VoegStatusregelToe(std::int32_t aangifte, std::int32_t status, const std::string& dag,
                        std::int32_t gebruiker, const TVerzendInfo& v)
{
    // The line itself is added without looking for an equal one; that test is left to the caller.
    // Only the follow-up is tested here. Status 5200 with medium "d" gives two lines, 5200 and
    // 6000; with a medium other than "e", "d" or "n" it gives just the first.
    AddStatusregel(aangifte, status, dag, gebruiker, v.Toelichting);
    std::int32_t vervolg = 0;
    std::string tekst;
    if (status == 5200 && (v.VerzendMedium == "e" || v.VerzendMedium == "d" || v.VerzendMedium == "n")) {
        vervolg = 6000;
        tekst = "Gereed voor verzending na akkoord klant";
    } else if (status == 5300) {
        vervolg = 3900;
        tekst = "Aangifte opnieuw invoeren na afkeuring ";
    }
    if (vervolg != 0 && ZoekStatusregelID(aangifte, vervolg, dag, gebruiker) == 0)
        AddStatusregel(aangifte, vervolg, dag, gebruiker, tekst);
}

} // namespace

// ---- Lists of the file edition ----

bool VerwerkStatuslijst(TStatuslijst& lijst)
{
    const int aantal = lijst.Count();
    if (aantal == 0)
        return false;
    bool verwerkt = false;
    InitVoortgang("Bijwerken " + PadNaarTekst(TekstNaarPad(lijst.FileNaam()).filename()) + " (" +
                      std::to_string(aantal) + ")",
                  aantal, false);
    // Runs from the last record to the first, because Verwijder shifts the records behind the
    // removed one; going backward, those have already been handled. The result tells whether a
    // record was processed, not whether one was removed.
    for (int i = aantal - 1; i >= 0; --i) {
        bool verwijder = true;
        if (VerwerkStatusRec(lijst.GetRec(i), verwijder))
            verwerkt = true;
        if (verwijder)
            lijst.Verwijder(i);
        ZetVoortgang(0);
    }
    EindeVoortgang();
    return verwerkt;
}

// Works through the processing list under its lock: a mode-1 read takes the lock, the records are
// handled, and SchrijfLijst writes back what is left and releases the lock. The result is false
// when the list is missing, held elsewhere or ended in an error.
bool VerwerkProcessingLijst()
{
    bool verwerkt = false;
    try {
        const std::string naam = HuidigeOpslaggebieden().ProcessingLijstNaam();
        if (naam.empty() || !fs::exists(TekstNaarPad(naam)))
            return false;
        TStatuslijst lijst;
        lijst.SetFileNaam(naam);
        // A list the module holds is left for a later run.
        if (!lijst.ReadLijst(1, true))
            return false;
        std::string fout;
        // An error is held back here so that SchrijfLijst below still runs. Without that the lock
        // flag would stay set, and records already handled and removed in memory would still be in
        // the file and be handled again next time.
        try {
            verwerkt = VerwerkStatuslijst(lijst);
        } catch (const std::exception& e) {
            fout = e.what();
        }
        const bool leeg = lijst.Count() == 0;
        lijst.SchrijfLijst();
        if (leeg) {
            std::error_code ec;
            fs::remove(TekstNaarPad(lijst.LockBestandsNaam()), ec);
            fs::remove(TekstNaarPad(naam), ec);
        }
        // Raised again only after the list is written and released, so that the outer handler
        // shows it under the same heading as the other errors.
        if (!fout.empty())
            throw std::runtime_error(fout);
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij verwerken statuslijst:\n\r") + e.what());
    }
    return verwerkt;
}

// Reads a list without lock (mode 2) and never writes it back, so the records stay in the file
// whatever their outcome. An empty fiscal number handles the whole list; with a number, other
// records are skipped and the loop ends at the first one that was processed.
bool VerwerkStatuslijstBestand(const std::string& bestandsNaam, const std::string& fiNummer)
{
    bool verwerkt = false;
    try {
        TStatuslijst lijst;
        lijst.SetFileNaam(bestandsNaam);
        if (!lijst.ReadLijst(2, true) || lijst.Count() == 0)
            return false;
        InitVoortgang("Bijwerken " + PadNaarTekst(TekstNaarPad(bestandsNaam).filename()) + " (" +
                          std::to_string(lijst.Count()) + ")",
                      lijst.Count(), false);
        for (int i = 0; i < lijst.Count(); ++i) {
            ZetVoortgang(0);
            const TStatusRec& rec = lijst.GetRec(i);
            if (!fiNummer.empty() && !GelijkZonderHoofdletters(rec.FiNummer, fiNummer))
                continue;
            // Needed for the call only; the answer is not used, since this list is not changed.
            bool verwijder = true;
            if (VerwerkStatusRec(rec, verwijder)) {
                verwerkt = true;
                if (!fiNummer.empty())
                    break;
            }
        }
        EindeVoortgang();
    } catch (const std::exception& e) {
        // Also reached when the error came before the progress display was started, for instance
        // from SetFileNaam with an empty name.
        EindeVoortgang();
        FoutMelding(std::string("Fout bij verwerken statuslijst:\n\r") + e.what());
    }
    return verwerkt;
}

// Gives two separate answers: the result says whether the sending went through
// UpdateVerzendStatus, and `verwijder` whether the list may drop the record. They can differ: a
// sending that must be tried again gives true but stays in the list.
bool VerwerkStatusRec(const TStatusRec& rec, bool& verwijder)
{
    verwijder = true;
    if (!NieuweBenaming(rec.ProgramID) || !GetHlvDataModule())
        return false;
    // Years the database does not hold yet stay in the list until it does.
    if (rec.Jaar > kBelastingJaar) {
        verwijder = false;
        return false;
    }
    const std::int32_t eersteJaar = GetEersteJaar();
    if (rec.Jaar < eersteJaar) {
        // A record from before the first year is dropped only when the database starts before the
        // program's tax year. With first year 2019 a record of 2018 goes; with first year 2021 a
        // record of 2020 stays.
        verwijder = kBelastingJaar > eersteJaar;
        return false;
    }
    TVerzendInfo v = NieuweVerzendInfo();
    if (!StatusRecToVerzendInfo(rec, v))
        return false;
    // The database row is leading for a sending that it already knows.
    THlvVerzendInfoRec bestaand;
    if (GetVerzendInfoBijGUID(v.BerichtGUID, bestaand))
        v = bestaand;
    UpdateVerzendStatus(v);
    // UpdateVerzendStatus catches the errors of a sending itself, so this flag is the sign that
    // the record has to stay for another run.
    if (v.BijwerkenNodig)
        verwijder = false;
    return true;
}

// Fills a sending from a list record. Program numbers of the new naming bring tax kind, period,
// dates and message id along; for older ones these are derived from the program number, the send
// file's base name and the status date. An error is shown here and gives false, and `v` may then
// be partly filled.
bool StatusRecToVerzendInfo(const TStatusRec& rec, TVerzendInfo& v)
{
    try {
        const int p = rec.ProgramID;
        const bool nieuw = NieuweBenaming(p);
        v.Naam = rec.Naam;
        v.Achternaam = rec.Achternaam;
        v.FiNummer = rec.FiNummer;
        v.Bestandsnaam = rec.Bestandsnaam;
        v.MailFile = rec.MailFile;
        if (nieuw) {
            // With an older program number the kind follows from the program: corporate tax, for
            // example, becomes kind 4 with sub-number 0. A program that fits none of the tests
            // leaves both fields as the caller passed them.
            v.BelastingMiddel = rec.BelastingMiddel;
            v.SubNummer = rec.SubNummer;
        } else if (IsIBProgramma(p)) {
            v.BelastingMiddel = 1;
            v.SubNummer = 0;
        } else if (IsVpBProgramma(p)) {
            v.BelastingMiddel = 4;
            v.SubNummer = 0;
        } else if (IsLoonProgramma(p)) {
            v.BelastingMiddel = 2;
            v.SubNummer = 1;
        } else if (IsOBProgramma(p)) {
            v.BelastingMiddel = 3;
            v.SubNummer = 1;
        } else if (IsICPProgramma(p)) {
            v.BelastingMiddel = 5;
            v.SubNummer = 1;
        }
        bool isBedrijf = false;
        std::string naam;
        // The client found is kept: without it an accepted return that is new to the database would never get
        // its workflow status and sent dates (later runs do not look at a sending that needs no update).
        if (const std::int32_t klant = ZoekKlantOpFiNummer(v.FiNummer, v.BelastingMiddel, false, isBedrijf, naam);
            klant != 0) {
            // A client already in `v` is not replaced, and the name found is used only when the
            // record has a blank one.
            if (v.KlantID == 0)
                v.KlantID = klant;
            if (Trim(v.Naam).empty())
                v.Naam = naam;
        }

        // The record's own status counts only for a new program number, when it is not 0 and
        // StatusIndex is at most 1. In other cases the index decides: with StatusIndex 3 and
        // VerzendStatus 170 the table's entry for 3 is used.
        int status = rec.VerzendStatus;
        if (rec.StatusIndex > 1 || !nieuw || rec.VerzendStatus == 0)
            status = StatusIndexTabel(rec.StatusIndex);
        // Applies to both sources of the status. A value outside 1 to 220 ends the conversion
        // through the handler below, so it is shown and not stored.
        if (status < 1 || status > 220)
            throw std::runtime_error("Foutieve verzendstatus: " + VerzendStatusNaam(status));
        v.VerzendStatus = status;
        v.Runnummer = rec.Runnummer == 0 ? 1 : rec.Runnummer;
        v.FoutCode = rec.FoutCode;
        v.Toelichting = rec.Toelichting;
        v.WelkProgramma = p;
        v.BankUploadedOp = rec.BankUploadedOp;

        if (nieuw) {
            v.Jaar = rec.Jaar;
            v.Periode = rec.Periode;
            // Period 0 would make ZetWorkflowStatusVerzending stop before it looks for the return;
            // 40 is a period that MaakTaakWachtopVoorlAansl treats as a whole year.
            if (v.Periode == 0 && (IsOBofICPProgramma(p) || IsIBofVpBProgramma(p)))
                v.Periode = 40;
            // The sub-number is taken from the tax number only when that has exactly 12
            // characters; otherwise it stays 0.
            if (v.SubNummer == 0 && (IsOBofICPProgramma(p) || IsLoonProgramma(p)) &&
                rec.BelastingNummer.size() == 12)
                v.SubNummer = HaalSubnummerUitFiscNr(rec.BelastingNummer);
            v.DatumGemaakt = TekstNaarDatumTijd(rec.AanmaakDatum, rec.AanmaakTijd);
            v.DatumAkkoord = TekstNaarDatumTijd(rec.AkkoordDatum, rec.AkkoordTijd);
            v.DatumVerzonden = TekstNaarDatumTijd(rec.VerzendDatum, rec.VerzendTijd);
            v.DatumBevestigd = TekstNaarDatumTijd(rec.BevestigdDatum, rec.BevestigdTijd);
            v.BerichtGUID = rec.BerichtID;
            // The PIN code of the filing channel stays in the module's records; the office database never
            // gets it.
            v.JNPinCode = rec.GebruikPin;
            v.MHIresponse = rec.MHIresponse;
            v.KlantAkkoordVia = rec.KlantAkkoordVia;
        } else {
            v.Jaar = ProgrammaJaar(p);
            v.Periode = 40;
            // VerwerkStatusRec looks for an existing row by this id, and a record of the older
            // naming gets the base name of its send file in that role.
            v.BerichtGUID = VerzendBestandsBasis(rec);
        }
        // The default medium follows the sending's year, so it is chosen once that year is known.
        v.VerzendMedium = StandaardMedium(v.Jaar, p);
        // Later choices win over earlier ones: the default of the year, then "n" for a PIN code,
        // then the medium in the record. For 2021 with GebruikPin "j" an empty medium ends as "n",
        // but a medium "d" stays "d".
        if (nieuw) {
            if (rec.GebruikPin == "j")
                v.VerzendMedium = "n";
            if (!rec.VerzendMedium.empty())
                v.VerzendMedium = rec.VerzendMedium;
        }

        // The status date stands in for dates that are 0, as far as the status shows that the step
        // was reached. With status 155 it can fill the dates made, approved and sent; with 170 or
        // 180 also the date confirmed.
        const double statusDatum = TekstNaarDatumTijd(rec.StatusDatum, rec.StatusTijd);
        if (v.DatumGemaakt == 0)
            v.DatumGemaakt = statusDatum;
        if (v.DatumAkkoord == 0 && status >= 100)
            v.DatumAkkoord = statusDatum;
        if (v.DatumVerzonden == 0 && status >= 150)
            v.DatumVerzonden = statusDatum;
        if (v.DatumBevestigd == 0 && (status == 170 || status == 180))
            v.DatumBevestigd = statusDatum;
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in StatusRecToVerzendInfo:\r\n") + e.what());
        return false;
    }
}

// ---- Database rows ----

int UpdateVerzendStatussen(std::int32_t zvmID)
{
    LogOpstart("UpdateVerzendStatussen");
    int aantal = 0;
    try {
        // The ids are gathered first and the query goes out of scope before the updates start, so
        // the updates, which change the very field selected on, do not disturb the reading.
        std::vector<std::int64_t> ids;
        {
            THlvAdoQuery q(" SELECT ID\r\n FROM HlvVerzendInfo" +
                               SqlWhere(SqlAnd({SqlEqInt("Flag", 1), SqlEqInt("ZvmID", zvmID),
                                                SqlEqBool("BijwerkenNodig", true)})) +
                               SqlOrderBy("DatumVerzonden"),
                           4);
            for (; !q.Eof(); q.Next())
                ids.push_back(q.AsInteger("ID"));
        }
        bool nietAlles = false;
        InitVoortgang("Bijwerken verzendstatussen (" + std::to_string(ids.size()) + ")",
                      static_cast<int>(ids.size()), false);
        for (const std::int64_t id : ids) {
            TVerzendInfo v;
            // Each row is read again just before its update; one that can no longer be read is
            // passed over and not counted.
            if (GetVerzendInfo(id, v)) {
                UpdateVerzendStatus(v);
                if (v.BijwerkenNodig)
                    nietAlles = true;
                else
                    ++aantal;
            }
            ZetVoortgang(0);
        }
        EindeVoortgang();
        // The advice on locked records is given only when rows were left over and double locks are
        // really found; other causes have already put their own line in the list.
        if (nietAlles && HeeftDubbeleLocks(0)) {
            for (const char* regel : {"", "Niet alle verzendingen konden worden bijgewerkt, ",
                                      "omdat enkele databaserecords als in-gebruik zijn gemarkeerd. ",
                                      "Ga in het ZOK programma naar Instellingen, Toon geblokkeerde records ",
                                      "waar u deze records kunt zien en eventueel vrijgeven."})
                FoutRegel(regel);
        }
    } catch (const std::exception& e) {
        EindeVoortgang();
        FoutRegel(std::string("Fout in UpdateVerzendStatussen: \r\n") + e.what());
    }
    return aantal;
}

// Runs the effect that belongs to the program and then stores the sending. It does not raise the
// error of a failed effect but reports it through `v.BijwerkenNodig`, which callers must test
// afterwards.
void UpdateVerzendStatus(TVerzendInfo& v)
{
    // Cleared before the effects run, since they only ever set it. Were it left set,
    // ZetWorkflowStatusVerzending would take the old mark for a new failure at status 170 and add
    // no line.
    v.BijwerkenNodig = false;
    // A stored sending with status 170 or 180 needs a sent date, because BijwerkenDatumVerzonden
    // skips a sending without one. The confirmed date comes first, then the date it was made.
    if (v.ID != 0 && (v.VerzendStatus == 170 || v.VerzendStatus == 180) && v.DatumVerzonden == 0)
        v.DatumVerzonden = v.DatumBevestigd != 0 ? v.DatumBevestigd : v.DatumGemaakt;
    const int p = v.WelkProgramma;
    // Taken after the corrections above and before the client look-up, so a failure keeps the
    // corrected sent date but undoes whatever the effects changed in `v`.
    TVerzendInfo voor = v;
    try {
        // Meant for stored rows without a client; a sending from a list had its look-up in
        // StatusRecToVerzendInfo.
        if (v.KlantID == 0 && v.ID != 0 && !v.FiNummer.empty() && !IsUitstelProgramma(p) &&
            !IsEKABestelProgramma(p) && !IsLoonProgramma(p))
            v.KlantID = KlantVanVerzending(v);
        THlvTransactie transactie;
        // The first test that fits decides, so the order counts if a program number fits more than
        // one. A number that fits none has no effect and is just stored, without the mark.
        if (IsUitstelProgramma(p))
            VerwerkUitstel(v);
        else if (IsSchattingProgramma(p))
            VerwerkSchatting(v);
        else if (IsAanwPsProgramma(p))
            VerwerkAanwPs(v);
        else if (IsVANwProgramma(p))
            VerwerkVaVtNu(v);
        else if (IsVAProgramma(p))
            VerwerkVaVtVol(v);
        else if (IsEKABestelProgramma(p))
            VerwerkEKAstatus(v);
        else if (IsToeslagenProgramma(p))
            ZetToeslagSituatie(v);
        else if (IsSBAProgramma(p))
            VerwerkSBAstatus(v);
        else if (IsAangifteOfBtwProgramma(p))
            ZetWorkflowStatusVerzending(v);
        // Also reached when an effect set BijwerkenNodig without raising an error, such as for a
        // locked client year. The mark is then stored with the row, where UpdateVerzendStatussen
        // finds it.
        BergVerzendInfo(v);
    } catch (const std::exception& e) {
        // Nothing of the sending was stored: its row keeps BijwerkenNodig and the next run tries again.
        v = voor;
        v.BijwerkenNodig = true;
        FoutRegel("UpdateVerzendStatus (" + v.BerichtGUID + "): " + e.what());
    }
}

// Brings the sendings of one fiscal number up to date. Without the database it goes through the
// sent and the accepted list; with it, through the rows of tax kind 4 of the program's tax year,
// whether or not they are marked BijwerkenNodig.
void BijwerkenStatussenFiNummer(const std::string& fiNummer)
{
    if (!GebruikZvmDatabase()) {
        CloseAllQuerys();
        VerwerkStatuslijstBestand(HuidigeOpslaggebieden().SendedLijstNaam(), fiNummer);
        VerwerkStatuslijstBestand(HuidigeOpslaggebieden().AcceptedLijstNaam(), fiNummer);
        ShowStatusErrorList();
        return;
    }
    StatusFoutLijst().clear();
    try {
        std::vector<std::int64_t> ids;
        {
            std::vector<ado::Value> p;
            THlvAdoQuery q(
                " SELECT ID\r\n FROM HlvVerzendInfo" +
                    SqlWhere(SqlAnd({SqlEqStrParam("FiNummer", fiNummer, p), SqlEqInt("Jaar", kBelastingJaar),
                                     SqlEqInt("BelastingMiddel", 4), SqlEqInt("Flag", 1)})) +
                    SqlOrderBy("Runnummer"),
                4, p);
            for (; !q.Eof(); q.Next())
                ids.push_back(q.AsInteger("ID"));
        }
        // In order of run number, so the highest run is applied last.
        for (const std::int64_t id : ids) {
            TVerzendInfo v;
            if (GetVerzendInfo(id, v))
                UpdateVerzendStatus(v);
        }
    } catch (const std::exception& e) {
        FoutRegel(std::string("Fout in BijwerkenStatussenFiNummer: ") + e.what());
    }
    ShowStatusErrorList();
}

bool BijwerkenStatussen()
{
    ToonBezigMet("Bijwerken verzendstatussen");
    CloseAllQuerys();
    // Both steps are carried out before the result is formed, so a processed list does not keep
    // the marked rows from their turn. Without a data module the rows are skipped.
    const bool lijst = VerwerkProcessingLijst();
    const int rijen = GetHlvDataModule() ? UpdateVerzendStatussen(0) : 0;
    ShowStatusErrorList();
    VerbergBezigMet();
    return lijst || rijen > 0;
}

// ---- Workflow of returns ----

void ZetWorkflowStatusVerzending(TVerzendInfo& v)
{
    const int p = v.WelkProgramma;
    std::int32_t status = 0;
    double datum = 0;
    const auto AkkoordOfVandaag = [&] { return v.DatumAkkoord != 0 ? v.DatumAkkoord : VerzendNu(); };
    switch (v.VerzendStatus) {
    case 20:
        status = 5100;
        datum = AkkoordOfVandaag();
        break;
    case 30:
        status = 5150;
        datum = AkkoordOfVandaag();
        break;
    case 40:
        status = 5200;
        // Here a missing approval date is also put in `v`, so that UpdateVerzendStatus stores it;
        // the cases with AkkoordOfVandaag use today for the line only.
        if (v.DatumAkkoord == 0)
            v.DatumAkkoord = VerzendNu();
        datum = v.DatumAkkoord;
        break;
    case 50:
        status = 5300;
        datum = AkkoordOfVandaag();
        break;
    case 60:
        status = 5400;
        datum = AkkoordOfVandaag();
        break;
    case 155:
    case 160:
        status = 6100;
        datum = v.DatumVerzonden;
        break;
    case 170:
        status = 6200;
        if (IsIBofVpBProgramma(p))
            BijwerkenDatumVerzonden(v);
        else if (IsOBofICPProgramma(p))
            BijwerkenBTW(v);
        // The client's record could not be updated. Stopping before the line is added matters: the
        // next run then does both, and the line does not claim what the record lacks.
        if (v.BijwerkenNodig)
            return;
        datum = v.DatumBevestigd;
        break;
    case 180:
        status = 6300;
        datum = v.DatumBevestigd;
        break;
    case 190:
    case 200:
        status = 6350;
        datum = v.DatumGemaakt;
        break;
    case 220:
        status = 6150;
        datum = v.DatumBevestigd;
        break;
    default:
        return;
    }
    if (v.Periode == 0 || v.KlantID == 0)
        return;
    const std::int32_t aangifte =
        ZoekAangifteID(v.KlantID, v.BelastingMiddel, v.Periode, v.SubNummer, v.Jaar);
    if (aangifte == 0)
        return;
    const std::string dag = datum != 0 ? DatumNaarTekst(datum) : VandaagDatumTekst();
    // An equal line of that date ends the work here, so a repeated run adds no second line and no
    // second follow-up, and does not set the tasks again.
    if (ZoekStatusregelID(aangifte, status, dag, 0) != 0)
        return;
    // Put in `v` itself, so the user is stored with the sending as well.
    if (v.GebruikerID == 0)
        v.GebruikerID = HuidigeGebruikerID();
    VoegStatusregelToe(aangifte, status, dag, v.GebruikerID, v);
    if (status == 6200 && (v.BelastingMiddel == 1 || v.BelastingMiddel == 4))
        MaakTaakWachtopVoorlAansl(aangifte, v);
}

// Picks the date that fits the status, such as the sent date for 160, and leaves the rest to
// ZetWorkflowStatusCode, which uses today when that date is 0.
void ZetWorkflowStatusVA(TVerzendInfo& v)
{
    double datum = 0;
    switch (v.VerzendStatus) {
    case 10:
        datum = v.DatumGemaakt;
        break;
    case 40:
        datum = v.DatumAkkoord;
        break;
    case 150:
    case 155:
    case 160:
        datum = v.DatumVerzonden;
        break;
    case 170:
    case 180:
        datum = v.DatumBevestigd;
        break;
    default:
        return;
    }
    ZetWorkflowStatusCode(v, WorkflowCodeBijVerzendStatus(v.VerzendStatus), datum);
}

// Adds a given workflow status to the return of the sending; true only when a line was added. A
// client or user found here is used for the line but not put in `v`. No equal line is looked for,
// so each successful call adds one.
bool ZetWorkflowStatusCode(TVerzendInfo& v, std::int32_t workflowStatus, double datum)
{
    std::int32_t klant = v.KlantID;
    if (klant == 0)
        klant = ZoekKlantIDOpFiNummer(v.FiNummer, v.BelastingMiddel, false);
    if (klant == 0 || workflowStatus == 0)
        return false;
    const std::int32_t aangifte = ZoekAangifteID(klant, v.BelastingMiddel, v.Periode, v.SubNummer, v.Jaar);
    if (aangifte == 0)
        return false;
    const std::int32_t gebruiker = v.GebruikerID != 0 ? v.GebruikerID : HuidigeGebruikerID();
    const std::string dag = datum != 0 ? DatumNaarTekst(datum) : VandaagDatumTekst();
    VoegStatusregelToe(aangifte, workflowStatus, dag, gebruiker, v);
    return true;
}

// A basis in January to March of the year after the tax year gives 1 July of that year; any other
// gives the same day three months later. For 2021, 15 February 2022 becomes 1 July 2022 and 10 May
// 2022 becomes 10 August 2022.
double PlanningVoorlopigeAanslag(double basis, std::int32_t jaar)
{
    int j = 0, m = 0, d = 0;
    DecodeerDatum(basis, j, m, d);
    if (j == jaar + 1 && m <= 3)
        return CodeerDatum(j, 7, 1);
    return MaandenLater(basis, 3);
}

void MaakTaakWachtopVoorlAansl(std::int32_t aangifteID, TVerzendInfo& v)
{
    // Errors are caught and reported here and do not set BijwerkenNodig, so a task that fails does
    // not undo the workflow line or hold back the sending.
    try {
        if (!IsEkaOntvanger(MaakBelastingNummer(v.FiNummer, v.BelastingMiddel, v.SubNummer, true)))
            return;
        const double basis = v.DatumVerzonden != 0 ? v.DatumVerzonden : VerzendNu();
        double plan700 = 0;
        std::int32_t gebruiker = 0;
        const bool heelJaar = v.Periode == 40 || v.Periode == 41;
        if (heelJaar) {
            plan700 = PlanningVoorlopigeAanslag(basis, v.Jaar);
            gebruiker = BepaalVerantwoordelijkeGebruiker(aangifteID, 700);
        } else if (v.Periode == 99) {
            // The basis is a day number, so 42 adds six weeks: 1 March becomes 12 April. The user
            // of an existing task 700 is kept; this must be read before ZetTaak overwrites it.
            // Without one, the user responsible for task 300 gets it.
            plan700 = basis + 42;
            if (!GetTaakGebruiker(aangifteID, 700, gebruiker) || gebruiker == 0)
                gebruiker = BepaalVerantwoordelijkeGebruiker(aangifteID, 300);
        } else {
            return;
        }
        ZetTaak(aangifteID, 700, DatumNaarTekst(plan700), gebruiker);
        AddStatusregel(aangifteID, 7000, VandaagDatumTekst(), gebruiker, "");
        if (heelJaar)
            ZetTaak(aangifteID, 800, DatumNaarTekst(MaandenLater(basis, 36)), gebruiker);
    } catch (const std::exception& e) {
        FoutRegel("MaakTaakWachtopVoorlAansl (" + v.BerichtGUID + "): " + e.what());
    }
}

// Changes the task when the return already has one with this code, else makes it, so repeated
// calls do not pile up tasks. Fields not set here keep their value in an existing task.
void ZetTaak(std::int32_t aangifteID, std::int32_t taakCode, const std::string& planningsDatum,
             std::int32_t gebruikerID)
{
    THlvTaakRec taak;
    if (!GetTaak(aangifteID, taakCode, taak)) {
        // Starts from an empty record, so nothing the failed look-up may have left behind is
        // stored.
        taak = THlvTaakRec{};
        taak.AangifteID = aangifteID;
        taak.TaakCode = taakCode;
    }
    taak.InWorkFlow = true;
    taak.PlanningsDatum = planningsDatum;
    taak.ToegewezenAanID = gebruikerID;
    BergTaak(taak);
}

// Keeps the last filed period and its date in the client's VAT year, for accepted sendings of kind
// 3 (VAT) or 5 (ICP). A missing VAT year is no error: there is nothing to update and the sending
// counts as done.
void BijwerkenBTW(TVerzendInfo& v)
{
    if (v.KlantID == 0 || v.VerzendStatus != 170)
        return;
    if (v.BelastingMiddel != 3 && v.BelastingMiddel != 5)
        return;
    const bool btw = v.BelastingMiddel == 3;
    try {
        // Raised to reach the handler below, which marks the sending for another run and adds the
        // message to the error list.
        if (v.Jaar == 0)
            throw std::runtime_error("Jaar in verzendinfo (" + v.BerichtGUID + ") niet ingevuld.");
        const std::int32_t sub = v.SubNummer == 0 ? 1 : v.SubNummer;
        THlvBtwJaarRec rec;
        if (!GetBtwJaar(v.KlantID, v.Jaar, sub, rec))
            return;
        // References into `rec`, so one piece of code serves both pairs of fields and BergBtwJaar
        // stores what is assigned through them.
        std::int32_t& periode = btw ? rec.LaatsteBTWperiode : rec.LaatsteICPperiode;
        double& datum = btw ? rec.LaatsteBTWdatum : rec.LaatsteICPdatum;
        // A later period already stored stays.
        if (datum != 0 && LaatsteMaandVanPeriode(periode) > LaatsteMaandVanPeriode(v.Periode))
            return;
        periode = v.Periode;
        datum = v.DatumVerzonden;
        BergBtwJaar(rec);
    } catch (const std::exception& e) {
        v.BijwerkenNodig = true;
        FoutRegel("BijwerkenBTW (" + v.BerichtGUID + "):" + e.what());
    }
}

// Notes an accepted income or corporate tax return in the client's year: the first sent date, the
// last sent date and the medium. Sendings without client, year or sent date are passed over
// without a mark; dates are day numbers, and below 0.1 counts as empty.
void BijwerkenDatumVerzonden(TVerzendInfo& v)
{
    if (!IsIBofVpBProgramma(v.WelkProgramma) || v.KlantID == 0 || v.Jaar == 0 || v.DatumVerzonden < 0.1 ||
        v.VerzendStatus != 170)
        return;
    const std::string tabel = v.BelastingMiddel == 4 && v.Periode == 41 ? kUitExtraJaar : kUitSchatVelden;
    // Declared outside the try block so that the handler can still cancel a change that was begun.
    THlvAdoQuery q(0);
    try {
        if (!SelectUitSchatVelden(q, v.KlantID, tabel, v.Jaar))
            return;
        // Another user has the client's year open: the next run tries again.
        if (GetIntVeld(q, "LockGebruikerID") != 0) {
            v.BijwerkenNodig = true;
            return;
        }
        OpenVoorBerg(false, q, tabel);
        // The first date only moves back and the last only forward, so the order in which sendings
        // are handled does not matter. With both at 1 March, a sending of 10 April leaves the
        // first and sets the last to 10 April.
        const double eerste = GetDatumTijd(q, "Aang1eXVerzon");
        if (eerste < 0.1 || eerste > v.DatumVerzonden)
            WijzigVeldDatumTijd(q, "Aang1eXVerzon", v.DatumVerzonden);
        const double laatste = GetDatumTijd(q, "AangifteVerzonden");
        if (laatste < 0.1 || laatste < v.DatumVerzonden)
            WijzigVeldDatumTijd(q, "AangifteVerzonden", v.DatumVerzonden);
        if (!GelijkZonderHoofdletters(q.AsString("AangifteMedium"), v.VerzendMedium))
            WijzigVeldTekst(q, "AangifteMedium", v.VerzendMedium);
        double mutatie = 0;
        PostAlsGewijzigd(q, mutatie);
    } catch (const std::exception& e) {
        // Cancel can fail too; that error is dropped so that the mark and the report of the first
        // error still follow.
        try {
            q.Cancel();
        } catch (const std::exception&) {
        }
        v.BijwerkenNodig = true;
        FoutRegel("BijwerkenDatumVerzonden (" + v.BerichtGUID + "):" + e.what());
    }
}

// Hangs the two entry points in the hooks through which other parts of the program start them. It
// has to run before those hooks are used; the first wrapper drops the result of
// BijwerkenStatussen.
void InstalleerStatusVerwerking()
{
    Zendmodule().BijwerkenStatussen = [] { BijwerkenStatussen(); };
    VerzendStatussenBijwerkenVoorFiNummer() = [](const std::string& fiNummer) {
        BijwerkenStatussenFiNummer(fiNummer);
    };
}

} // namespace halvorin

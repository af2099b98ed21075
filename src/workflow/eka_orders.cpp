/*
 * Runs print, mark, status and delete orders over the selected rows of an EKA list, and carries a
 * changed status into the matching return. An order on several rows first gets the user's consent,
 * then hands a per-ID step to Verwerk, which reports failures row by row and reruns the query
 * afterwards. A status change takes the longest path: ZetEkaStatus updates the EKA row,
 * StatusCodeBijEka translates the status for the return's current task, and
 * BijwerkenEkaStatusInAangifte adds the workflow lines, with both updates inside ZetEkaStatus's
 * transaction. Printing depends on two callable slots that are tested before use.
 */
#include "workflow/eka_orders.h"
#include "foundation/service_slots.h"

#include "database/after_transaction.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_codes.h"
#include "workflow/eka_alert.h"

#include <cctype>
#include <stdexcept>

namespace halvorin {

namespace {

THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen verbinding met de database");
    return *m;
}

// Builds the exception without raising it, so callers write "throw NietGevonden(id)".
std::runtime_error NietGevonden(std::int32_t id)
{
    return std::runtime_error("Kopieaanslag " + std::to_string(id) + " niet gevonden");
}

// Saves the list position before asking, so this happens even when the answer is no. One selected
// row goes ahead without a question; an empty selection does get the question, with 0 as its
// count.
bool Bevestig(TEkaLijst& lijst, const std::string& vraag)
{
    lijst.BewaarPositie();
    if (lijst.GeselecteerdeIDs().size() == 1)
        return true;
    return MessageDialog(vraag, mtConfirmation, mbJaNee, 0) == mrYes;
}

std::string Aantal(TEkaLijst& lijst)
{
    return std::to_string(lijst.GeselecteerdeIDs().size());
}

// "UOB" (decision on objection), compared without regard to case.
bool IsUitspraakOpBezwaar(const std::string& code)
{
    return code.size() == 3 && std::toupper(static_cast<unsigned char>(code[0])) == 'U' &&
           std::toupper(static_cast<unsigned char>(code[1])) == 'O' &&
           std::toupper(static_cast<unsigned char>(code[2])) == 'B';
}

bool IsLevend(std::int32_t id)
{
    THlvAdoQuery q(4);
    return SelectEKA(q, id, false);
}

} // namespace

HLV_INGANG(TEkaAfdrukVraag, EkaAfdrukVraag);

HLV_INGANG(TRtfAfdrukken, EkaRtfAfdrukken);

// ---- The driver and the orders ----

void Verwerk(TEkaLijst& lijst, const TEkaStap& stap, int argument)
{
    // The controls are hidden before the selection is read and come back just before the query is
    // rerun.
    lijst.ToonControls(false);
    try {
        // The IDs are copied once, so the loop doesn't depend on what a step does to the
        // selection.
        const std::vector<std::int32_t> ids = lijst.GeselecteerdeIDs();
        for (std::int32_t id : ids) {
            try {
                stap(id, argument);
            } catch (const std::exception& e) {
                // Caught inside the loop, so one failing row doesn't end the order. Abort leaves
                // the loop, and the rows already handled keep their change.
                if (MessageDialog(std::string("Fout bij verwerken opdracht:\r\n") + e.what(), mtError,
                                  Knop(mbOK) | Knop(mbAbort), 0) == mrAbort)
                    break;
            }
        }
    } catch (const std::exception& e) {
        // Reached when reading the selection itself fails; the controls and the query after it
        // still get their turn.
        FoutMelding(std::string("Fout in EkaTools.Verwerk:+ \r\n") + e.what());
    }
    lijst.ToonControls(true);
    lijst.UitvoerenQuery();
}

bool MarkeerGeselecteerdeEkas(TEkaLijst& lijst, bool gelezen)
{
    if (!Bevestig(lijst, "Wilt u van deze " + Aantal(lijst) + " kopieen van aanslagen markeren als " +
                             (gelezen ? "gelezen" : "ongelezen") + "?"))
        return false;
    Verwerk(lijst, MarkeerEkaGelezen, gelezen ? 1 : 0);
    return true;
}

bool WijzigStatusGeselecteerdeEkas(TEkaLijst& lijst, std::int32_t status)
{
    if (!Bevestig(lijst, "Wilt u van deze " + Aantal(lijst) + " kopieen van aanslagen de status wijzigen in '" +
                             EkaStatusTekst(status) + "' ?"))
        return false;
    Verwerk(lijst, ZetEkaStatus, status);
    return true;
}

bool VerwijderGeselecteerdeEkas(TEkaLijst& lijst)
{
    if (!Bevestig(lijst, "Weet u zeker dat u deze " + Aantal(lijst) + " kopieen van aanslagen verwijderen? "))
        return false;
    // VerwijderEka takes just an ID, so the lambda drops the unused argument to fit TEkaStap.
    Verwerk(lijst, [](std::int32_t id, int) { VerwijderEka(id); }, 0);
    return true;
}

bool DrukGeselecteerdeEkasAf(TEkaLijst& lijst)
{
    // No Bevestig here: the print-options question serves as the confirmation, also for a single
    // row.
    lijst.BewaarPositie();
    std::vector<std::string> regels;
    for (std::int32_t id : lijst.GeselecteerdeIDs()) {
        try {
            THlvEKARec eka;
            if (!GetEKA(id, eka, nullptr))
                throw NietGevonden(id);
            std::string nummer = AanslagnummerOpmaak(eka.Aanslagnummer);
            // Pads shorter numbers to 25 characters, so that the names line up behind them.
            if (nummer.size() < 25)
                nummer.append(25 - nummer.size(), ' ');
            regels.push_back(nummer + lijst.Naam(id));
        } catch (const std::exception& e) {
            if (MessageDialog(std::string("Fout:\r\n") + e.what(), mtError, Knop(mbOK) | Knop(mbAbort), 0) ==
                mrAbort)
                break;
        }
    }
    bool zonderToelichting = false;
    const TEkaAfdrukVraag& vraag = EkaAfdrukVraag();
    // An empty slot counts as a refusal: nothing is printed and no row is marked read.
    if (!vraag || !vraag(regels, zonderToelichting))
        return false;
    Verwerk(lijst, DrukEkaAf, zonderToelichting ? 1 : 0);
    return true;
}

// ---- The steps ----

void VerwijderToelichting(std::string& rtf)
{
    // Walks through the text line by line; begin is the start of the current line, which is where
    // the cut falls if a marker is found.
    std::size_t begin = 0;
    while (begin < rtf.size()) {
        std::size_t einde = rtf.find('\n', begin);
        const std::size_t regelEinde = einde == std::string::npos ? rtf.size() : einde;
        const std::string_view regel(rtf.data() + begin, regelEinde - begin);
        if (regel.find("Toelichting\\par") != std::string_view::npos ||
            regel.find("Uiterste betaling\\par") != std::string_view::npos) {
            // The lines before it stay, each with its own line end; the groups they leave open are closed,
            // so that the rest is still a document that prints and converts.
            rtf.resize(begin);
            // Counts the groups still open at the cut. For example "{\rtf1", a line end and "{\b
            // Aanslag" leave a depth of 2, so "}}" is appended.
            int diepte = 0;
            for (std::size_t i = 0; i < rtf.size(); ++i) {
                // A backslash skips the character after it, so the literal braces \{ and \} and an
                // escaped backslash don't disturb the count.
                if (rtf[i] == '\\')
                    ++i;
                else if (rtf[i] == '{')
                    ++diepte;
                else if (rtf[i] == '}' && diepte > 0)
                    --diepte;
            }
            rtf.append(static_cast<std::size_t>(diepte), '}');
            return;
        }
        if (einde == std::string::npos)
            return;
        begin = einde + 1;
    }
}

void VerwijderToelichting(TMemoryStream& stream)
{
    std::string rtf(stream.Memory().begin(), stream.Memory().end());
    // An equal length afterwards is taken as "no marker line found", and the stream then keeps its
    // content and position.
    const std::size_t voor = rtf.size();
    VerwijderToelichting(rtf);
    if (rtf.size() == voor)
        return;
    stream.Clear();
    stream.Write(rtf.data(), rtf.size());
    stream.SetPosition(0);
}

void DrukEkaAf(std::int32_t id, int zonderToelichting)
{
    THlvEKARec eka;
    TMemoryStream stream;
    // The order matters: the record and its RTF text are fetched after the row has proved to be
    // live.
    if (!IsLevend(id) || !GetEKA(id, eka, &stream))
        throw NietGevonden(id);
    // An SBA keeps its explanation, whatever the user chose.
    if (!eka.IsSBA && zonderToelichting == 1)
        VerwijderToelichting(stream);
    const TRtfAfdrukken& afdrukken = EkaRtfAfdrukken();
    if (!afdrukken)
        throw std::runtime_error("Afdrukken is niet beschikbaar");
    afdrukken(std::string(stream.Memory().begin(), stream.Memory().end()), eka.Aanslagnummer);
    // Comes last, so a print call that throws leaves the read mark as it was.
    MarkeerEkaGelezen(id, 1);
}

void MarkeerEkaGelezen(std::int32_t id, int gelezen)
{
    // Just the value 1 means read; another number marks the row unread. Unlike ZetEkaVeld, this
    // does no IsLevend check first.
    Module().ExecSqlCmd(" UPDATE HlvEKA SET Gelezen = " + SqlBoolean(gelezen == 1) + "\r\n WHERE (ID = " +
                            std::to_string(id) + ")",
                        true);
}

void ZetEkaVeld(std::int32_t id, const std::string& kolom, std::int32_t waarde)
{
    if (!IsLevend(id))
        throw NietGevonden(id);
    // The column name becomes part of the statement text, so it must be a fixed name from the
    // code, never input. The value and the ID go in as parameters.
    ExecSqlParams(" UPDATE HlvEKA SET " + kolom + " = ?\r\n WHERE ID = ?", {waarde, id});
}

void VerwijderEka(std::int32_t id)
{
    // The row stays in the table with Flag 0, and an ID that isn't live raises the error of
    // ZetEkaVeld.
    ZetEkaVeld(id, "Flag", 0);
}

bool EkaStatusBeheerdDoorBezwaar(std::int32_t status, std::int32_t aangifteID)
{
    // True means that ZetEkaStatus must leave the status alone. The listed statuses are blocked
    // when the return's current task is 900; other statuses are blocked without a lookup, so 7
    // gives true even with aangifteID 0.
    switch (status) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 20:
    case 999: {
        THlvAangifteInfoRec info;
        // No linked return, or one that can't be read, gives false, so the status may be changed.
        return aangifteID != 0 && GetAangifteInfo(aangifteID, info) && info.HuidigeTaakCode == 900;
    }
    default:
        return true;
    }
}

std::int32_t StatusCodeBijEka(std::int32_t status, const std::string& aanslagCode, std::int32_t taakCode)
{
    // The number 999 has two roles here: as an incoming status it counts as finished, as a result
    // it means that no workflow status applies.
    const bool beoordelen = status == 1 || status == 3 || status == 5;
    const bool klaar = status == 20 || status == 999;
    // The task limit keeps a return that has moved on from being set back. A provisional
    // assessment with status 3 gives 7100 at task 700, but at task 800 this branch is passed over.
    if (IsVoorlopigeAanslag(aanslagCode) && taakCode <= 700) {
        if (beoordelen)
            return 7100;
        if (status == 6)
            return 7600;
        if (klaar)
            return 7200;
    } else if (IsDefinitieveAanslag(aanslagCode) && taakCode <= 800) {
        if (beoordelen)
            return 8100;
        if (status == 6)
            return 8600;
        if (klaar)
            return 8200;
    } else if (IsUitspraakOpBezwaar(aanslagCode) && (taakCode == 800 || taakCode == 900)) {
        if (beoordelen)
            return 9200;
    }
    return 999;
}

void BijwerkenEkaStatusInAangifte(THlvAanslagRec& aanslag, std::int32_t status)
{
    // aanslag is a reference, so the return ID found here also lands in the caller's record.
    if (aanslag.AangifteID == 0)
        aanslag.AangifteID = BepaalAangifteID(aanslag);
    if (aanslag.AangifteID == 0)
        return;
    THlvAangifteInfoRec info;
    if (!GetAangifteInfo(aanslag.AangifteID, info))
        return;
    const std::int32_t d = StatusCodeBijEka(status, aanslag.AanslagCode, info.HuidigeTaakCode);
    if (d == 999)
        return;
    THlvStatusRegelRec huidig;
    // The return already stands at this status: a second line would be a duplicate, and the
    // planning and follow-up lines are skipped as well.
    if (info.HuidigeStatusID != 0 && GetStatusregel(info.HuidigeStatusID, huidig) && huidig.StatusCode == d)
        return;
    // The workflow lines carry the date of the assessment, not today's.
    const std::string datum = DatumNaarTekst(aanslag.Datum);
    THlvDataModule& m = Module();
    const auto gebruiker = static_cast<std::int32_t>(m.HuidigeGebruiker.ID);
    m.BeginTransaction();
    try {
        AddStatusregel(info.ID, d, datum, gebruiker, aanslag.Toelichting);
        switch (d) {
        case 7100:
        case 8100:
        case 9200: {
            // The planned task follows from the status: 7100 plans 700, 8100 plans 800 and 9200
            // plans 900.
            const std::int32_t taak = d == 7100 ? 700 : d == 8100 ? 800 : 900;
            // Plans the work the warning days before the 42-day term ends: with GetDagenTermijn()
            // at 10, that is 32 days after the assessment date. The task code for the responsible
            // user is read again, because the status line was added after info was loaded.
            BijwerkenPlanning(info.ID, taak, aanslag.Datum + 42 - GetDagenTermijn(),
                              BepaalVerantwoordelijkeGebruiker(info.ID, GetHuidigeTaakCodeVanAangifte(info.ID)));
            break;
        }
        case 7600:
        case 8600:
            AddStatusregel(info.ID, 3900, datum, gebruiker, "");
            break;
        case 7200:
            // A finished provisional assessment gets a follow-up line by period: 8000 for 40 and
            // 41, 9999 for 99. Other periods keep just the 7200 line.
            if (info.Periode == 40 || info.Periode == 41)
                AddStatusregel(info.ID, 8000, datum, gebruiker, "");
            else if (info.Periode == 99)
                AddStatusregel(info.ID, 9999, datum, gebruiker, "");
            break;
        case 8200:
            AddStatusregel(info.ID, 9999, datum, gebruiker, "");
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // The exception stops here, so ZetEkaStatus carries on with its next statement. The
        // message text is built now because e is gone by the time the callback runs.
        m.RollbackTransaction();
        // Shown once a caller's transaction has ended too.
        NaTransactie(m, [melding = std::string("Fout in  BijwerkenEkaStatusInAangifte: ") + e.what()] {
            FoutMelding(melding);
        });
        return;
    }
    m.EndTransaction();
}

void ZetEkaStatus(std::int32_t id, std::int32_t status)
{
    // A row that isn't live is skipped silently, where ZetEkaVeld would raise an error.
    if (!IsLevend(id))
        return;
    THlvAanslagRec aanslag;
    const bool metAanslag = GetAanslagBijEka(id, aanslag);
    // The objection check applies when an assessment is linked; without one, the EKA row takes the
    // status as given.
    if (metAanslag && EkaStatusBeheerdDoorBezwaar(status, aanslag.AangifteID))
        return;
    THlvDataModule& m = Module();
    m.BeginTransaction();
    try {
        // Status 1 leaves the read mark alone; another status also marks the row read.
        if (status == 1)
            ExecSqlParams(" UPDATE HlvEKA SET Status = ?\r\n WHERE ID = ?", {status, id});
        else
            ExecSqlParams(" UPDATE HlvEKA SET Status = ?, Gelezen = " + SqlBoolean(true) + "\r\n WHERE ID = ?",
                          {status, id});
        if (metAanslag) {
            BijwerkenEkaStatusInAangifte(aanslag, status);
            ExecSqlParams(" UPDATE HlvAanslagen SET WijktAf = ?\r\n WHERE ID = ?", {status, aanslag.ID});
        }
    } catch (...) {
        // Undoes the updates and passes the error on, so that Verwerk can show it for this row.
        m.RollbackTransaction();
        throw;
    }
    m.EndTransaction();
}

// ---- The return row of an assessment ----

std::int32_t MaakAangifteInfoBijAanslag(const THlvAanslagRec& aanslag, std::int32_t periode,
                                        std::int32_t subNummer)
{
    // The new return starts at task 100. BergAangifteInfo must run before the return statement,
    // since the ID is taken from the record after saving.
    THlvAangifteInfoRec info;
    info.KlantID = aanslag.KlantID;
    info.Jaar = aanslag.Jaar;
    info.BelastingMiddel = AangifteSoortNaarBelastingMiddel(aanslag.BelastingSoort);
    info.Periode = periode;
    info.SubNummer = subNummer;
    info.HuidigeTaakCode = 100;
    BergAangifteInfo(info);
    return info.ID;
}

bool ZorgVoorAangifteBijAanslag(THlvAanslagRec& aanslag)
{
    if (aanslag.AangifteID != 0)
        return true;
    std::int32_t periode = 0;
    std::int32_t sub = 0;
    // periode and sub are filled in by the call. With no return found, a period other than 0 is
    // enough to create one; with period 0 the answer is false and nothing is stored.
    std::int32_t id = BepaalAangifteID(aanslag, periode, sub, "");
    if (id == 0 && periode != 0)
        id = MaakAangifteInfoBijAanslag(aanslag, periode, sub);
    if (id == 0)
        return false;
    aanslag.AangifteID = id;
    // Saves the link as well, so a later call stops at the first test.
    BergAanslag(aanslag);
    return true;
}

} // namespace halvorin

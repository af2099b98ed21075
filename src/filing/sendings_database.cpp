/*
 * Stores a sending with its documents in the database and translates its status codes into
 * workflow steps, display modes and titles. SaveVerzending takes the client, the blobs, the
 * document records and the row in HlvVerzendInfo through one transaction, then sets the user's
 * display mode to fit the new status. StatusLijstRegels reads that same mode back to choose which
 * sendings to list, or reads the waiting list file when the module's database is not used.
 * InstalleerVerzendingen must run before the status lists and the module's window can reach this
 * code, since they come in through the hooks it sets.
 */
#include "filing/sendings_database.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "filing/filing_module_bridge.h"
#include "filing/filing_module_frame.h"
#include "filing/send_file_currency.h"
#include "filing/filing_store_links.h"
#include "filing/program_codes.h"
#include "filing/status_list.h"
#include "filing/storage_areas.h"
#include "foundation/date_routines.h"
#include "foundation/document_kinds.h"
#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "platform/zvm/zvm_module.h"
#include "returnmodel/code_tables.h"

#include <array>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

namespace halvorin {

namespace {

// The workflow number is 0 for a status without a workflow step, which is also what
// WorkflowCodeBijVerzendStatus gives for a code that is not in the table.
struct TStatusCode {
    const char* naam;
    int workflow;
};

// Built at the first call and shared after that. Several statuses may share a workflow step, as
// 100 to 140 all give 6000, so a status cannot be derived back from its step.
const std::map<int, TStatusCode>& StatusCodes()
{
    static const std::map<int, TStatusCode> codes = {
        {0, {"(blanco)", 0}},
        {10, {"Ter akkoord te sturen", 5000}},
        {20, {"Ter akkoord gestuurd", 5100}},
        {30, {"Wacht op partner", 5150}},
        {40, {"Klant akkoord", 5200}},
        {50, {"Niet akkoord", 5300}},
        {55, {"Vervallen", 5000}},
        {60, {"Fout bij akkoord", 5400}},
        {100, {"Te verzenden", 6000}},
        {110, {"MIME Header", 6000}},
        {120, {"Ondertekend", 6000}},
        {130, {"Gecomprimeerd", 6000}},
        {140, {"Klaargezet", 6000}},
        {150, {"Verzonden", 6100}},
        {155, {"Via webservice", 6100}},
        {160, {"Bezorgd", 6100}},
        {170, {"Geaccepteerd", 6200}},
        {180, {"Geweigerd", 6300}},
        {190, {"Geen antwoord", 6350}},
        {200, {"Niet verzonden", 6350}},
        {210, {"Binnengekomen", 0}},
        {220, {"Fout ontvangstbevestiging", 6350}},
    };
    return codes;
}

// The two statuses in which SaveVerzending may still overwrite a row. VerwijderVorigeVerzendingen
// has the same pair written out in its SQL, so a change here must be made there too.
bool IsOnverzonden(int status)
{
    return status == 10 || status == 100;
}

// Writes the lines, each ended by CR LF, into the stream.
void RegelsInStream(const std::vector<std::string>& regels, TMemoryStream& stream)
{
    for (const std::string& regel : regels) {
        // Writes by length, so an empty line leaves just its CR LF.
        stream.Write(regel.data(), regel.size());
        stream.Write("\r\n", 2);
    }
    // Rewinds the stream, so that the next reader starts at the first byte and not at the end.
    stream.SetPosition(0);
}

// How a stored sending document is filed: by the kind of its content.
struct TVerzendDocumentSoort {
    const char* omschrijving;
    const char* soort;
    const char* toepassing;
    const char* soortOmschrijving;
    const char* soortExtentie;
    const char* extentie;
    // False for plain text, whose kind is then not recorded through BergNieuweSoortDocument; the
    // document itself is still filed.
    bool registreren;
};

// Judges by the bytes of the content, not by a file name. Content of another kind raises an
// exception, which in SaveVerzending comes before the row of the sending is written.
TVerzendDocumentSoort SoortVanInhoud(TMemoryStream& stream)
{
    const int soort = GetStreamDocType(stream);
    // Detection reads from the stream, so the position is put back for whoever uses it next.
    stream.SetPosition(0);
    switch (soort) {
    case dtXML:
        return {"Verzendbestand (XML)", "XML-bestand", "", "eXtended Markup Language", "XML", "xml", true};
    case dtXBRL:
        return {"Verzendbestand (XBRL)", "XBRL-bestand", "", "eXtensible Business Reporting Language", "XBRL",
                "xbrl", true};
    case dtEDIFACT:
        return {"Verzendbestand (EDI)", "EDI-bestand", "", "Electronic Data Interchange", "EDI", "EDI", true};
    case dtTekst:
        return {"tekst", "ASCII-tekst", "", "", "", "TXT", false};
    case dtRTF:
        return {"Verzendverslag (RTF)", "RTF-tekst", "Word", "Tekst met opmaak", "RTF", "RTF", true};
    case dtPDF:
        return {"Verzendverslag (PDF)", "PDF_tekst", "Adobe", "Tekstdocument", "PDF", "Pdf", true};
    case dtOLE:
    // Both container formats are filed as a DOC document, without a look at what they hold.
    case dtZip:
        return {"Verzendverslag (doc)", "Word-document", "Word", "Tekstdocument", "DOC", "doc", true};
    default:
        throw std::runtime_error("foutief type document in SaveVerzending");
    }
}

// Stores the content as a blob of the sending's document group under the ID (a new blob for 0) and files it
// as a document of the client; an empty stream frees the blob and sets the ID to 0.
void SaveVerzendDocument(const TVerzendInfo& v, TMemoryStream* stream, std::int32_t& documentID)
{
    THlvDataModule& m = HuidigeModule();
    if (stream && stream->Size() > 0) {
        stream->SetPosition(0);
        // The ID is a reference: a new blob fills it in, and the code below and the caller's row
        // both rely on that value.
        if (documentID == 0)
            BergNieuweBlob(v.Blobtabel, documentID, v.Jaar, v.KlantID, 0, *stream);
        else
            BergOfNieuweBlob(v.Blobtabel, documentID, *stream);
    } else {
        if (documentID != 0)
            WisBlob(v.Blobtabel, documentID, false);
        documentID = 0;
    }
    // An ID other than 0 here also means that the stream exists, because the branch above sets 0
    // for a missing or empty one; the code below may therefore dereference it. Without a kind of
    // tax or a client the blob stays stored, but gets no document record.
    if (documentID == 0 || v.BelastingMiddel == 0 || v.KlantID == 0)
        return;
    const TVerzendDocumentSoort soort = SoortVanInhoud(*stream);
    HlvDocumentenRec doc;
    // A blob that is sent again keeps its document record, so that repeated sending updates one
    // document instead of adding another.
    const std::int32_t bestaand = ZoekDocumentIDOpBlob(documentID, v.Blobtabel);
    if (bestaand == 0 || !GetDocument(bestaand, doc, true)) {
        // Starts from an empty record, as a failed read may have left part of its fields filled.
        doc = HlvDocumentenRec{};
        doc.BlobID = documentID;
        doc.Blobtabel = v.Blobtabel;
    }
    if (soort.registreren)
        BergNieuweSoortDocument(soort.soort, soort.toepassing, soort.soortOmschrijving, "", soort.soortExtentie);
    doc.SoortDocument = soort.soort;
    // The parts are joined with blanks, so an XBRL file for 2023 starts with "Verzendbestand
    // (XBRL)", then the name of the tax, "2023" and the client's name.
    doc.Omschrijving = std::string(soort.omschrijving) + " " + BelastingMiddelNaam(v.BelastingMiddel) + " " +
                       std::to_string(v.Jaar) + " " + v.Naam;
    doc.Bestandsnaam = v.BerichtGUID + "." + soort.extentie;
    BergDocumentInfo(doc);
    // Without a document ID there is nothing to link, and the blob keeps its own client and year.
    if (doc.ID == 0)
        return;
    CreateKlantenDocumentenRec(v.KlantID, doc.ID, "");
    RegistreerDocumentGebruik(doc.ID, m.HuidigeGebruiker.ID);
    const int p = v.WelkProgramma;
    // The slot may be empty, for instance when no screen has filled it; 0 then means that there is
    // no open return to hang this document under.
    const std::int32_t hoofd = OpenAangifteDocument() ? OpenAangifteDocument()() : 0;
    if (hoofd != 0 && (IsIBProgramma(p) || IsVpBProgramma(p) || IsOBProgramma(p) || IsICPProgramma(p) ||
                       IsOBSUPProgramma(p)))
        KoppelSubDocument(hoofd, doc.ID);
    // The blob now belongs to the document, no longer to a client and year of its own.
    if (ExecSqlParams(" UPDATE " + OpslagtabelVoorSql(m, v.Blobtabel) +
                          " SET DocumentID = ?, KlantID = NULL, Jaar = NULL" + SqlWhere("ID = ?"),
                      {ado::Value(doc.ID), ado::Value(documentID)}) < 0)
        GooiLaatsteFout();
}

// The workflow steps of the status lists and .sts files, taken through this module's database.
class DatabaseVerzendingKoppeling final : public VerzendingKoppeling {
public:
    void ZetWorkflowStatusStatusRec(const TStatusRec& rec, int status) override
    {
        halvorin::ZetWorkflowStatusStatusRec(rec, status);
    }
    int WorkflowCodeBijKlantAkkoord(int antwoord) override { return halvorin::WorkflowCodeBijKlantAkkoord(antwoord); }
    bool IsVerzendingVanKantoor(const std::string& berichtID) override
    {
        // Without a data module or a message ID no query is tried.
        if (!GetHlvDataModule() || berichtID.empty())
            return false;
        THlvVerzendInfoRec rec;
        // The row must exist and still have its flag, which VerwijderVorigeVerzendingen clears for
        // replaced sendings. An office without a module ID of its own accepts the sendings of each
        // module.
        return GetVerzendInfoBijGUID(berichtID, rec) && rec.Flag != 0 &&
               (HuidigKantoor.ZvmID == 0 || rec.ZvmID == HuidigKantoor.ZvmID);
    }
};

// The columns of the list of sendings: heading and width. The heading line and every row are written from this
// one table, so that each heading stands above its values.
struct TLijstKolom {
    const char* Kop;
    // Includes the separating blank: a width of 11 shows 10 characters. It must be at least 1, as
    // Kolom subtracts 1 from an unsigned number.
    std::size_t Breedte;
};
// The date column keeps 10 characters, so "31-12-2023 14:05:00" shows as "31-12-2023". The run
// number keeps 3. A full row is 60 characters long, after which the result text follows.
constexpr TLijstKolom kLijstKolommen[] = {{"Soort", 11}, {"Naam", 25}, {"Fisc.Nr", 10}, {"Run", 4}, {"Datum", 11}};
constexpr std::size_t kAantalLijstKolommen = std::size(kLijstKolommen);

// Pads with blanks and cuts to the width minus one; the blank after it separates the next column.
std::string Kolom(const std::string& tekst, const TLijstKolom& kolom)
{
    std::string k = tekst.substr(0, kolom.Breedte - 1);
    k.resize(kolom.Breedte - 1, ' ');
    return k;
}

// The texts must come in the order of kLijstKolommen; the array type checks only that there are
// not too many.
std::string LijstRegelUit(const std::array<std::string, kAantalLijstKolommen>& teksten)
{
    std::string regel;
    for (std::size_t i = 0; i < kAantalLijstKolommen; ++i)
        regel += (i ? " " : "") + Kolom(teksten[i], kLijstKolommen[i]);
    return regel;
}

std::string LijstKop()
{
    std::array<std::string, kAantalLijstKolommen> koppen;
    for (std::size_t i = 0; i < kAantalLijstKolommen; ++i)
        koppen[i] = kLijstKolommen[i].Kop;
    return LijstRegelUit(koppen);
}

std::string LijstRegel(int programma, const std::string& naam, const std::string& fiNummer, int runnummer,
                       const std::string& datum)
{
    return LijstRegelUit({ProgrammaNaam(programma), naam, fiNummer, std::to_string(runnummer), datum});
}

} // namespace

TVerzendInfo NieuweVerzendInfo()
{
    TVerzendInfo v;
    v.Nieuw = true;
    return v;
}

// An unknown code gives an empty text, whereas code 0 gives "(blanco)".
std::string VerzendStatusNaam(int code)
{
    const auto it = StatusCodes().find(code);
    return it == StatusCodes().end() ? std::string() : it->second.naam;
}

int WorkflowCodeBijVerzendStatus(int code)
{
    const auto it = StatusCodes().find(code);
    return it == StatusCodes().end() ? 0 : it->second.workflow;
}

// The client's answer has its own numbering, not that of the sending status. Answers 2 to 6 give
// the same steps as the statuses 20, 30, 40, 50 and 60 in StatusCodes, so the two must be kept in
// step.
int WorkflowCodeBijKlantAkkoord(int code)
{
    switch (code) {
    case 2: return 5100;
    case 3: return 5150;
    case 4: return 5200;
    case 5: return 5300;
    case 6: return 5400;
    default: return 0;
    }
}

// Groups the statuses by the list they belong to: 55 falls in mode 10, 120 in mode 20 and 155 in
// mode 30. What fits no range, such as 0 or 180, ends in mode 40.
int DisplayModeBijVerzendStatus(int s)
{
    if (s == 10)
        return 5;
    if (s >= 20 && s <= 60)
        return 10;
    if (s >= 100 && s <= 140)
        return 20;
    if (s >= 150 && s <= 160)
        return 30;
    return 40;
}

// Gives one status for a whole mode, so it is not a full inverse of DisplayModeBijVerzendStatus:
// status 120 gives mode 20, and mode 20 gives 100. Mode 0, used when no mode is known, also gives
// 100.
int VerzendStatusBijDisplayMode(int displayMode)
{
    switch (displayMode) {
    case 5: return 10;
    case 10: return 20;
    case 30: return 160;
    case 40: return 170;
    default: return 100;
    }
}

// Mode 0 and mode 20 share the last title, in line with VerzendStatusBijDisplayMode, which gives
// status 100 for both.
std::string TitelBijDisplayMode(int displayMode)
{
    switch (displayMode) {
    case 5: return "Ter akkoord te sturen aangiften";
    case 10: return "Aangiften wachtend op het akkoord van de klant";
    case 30: return "Verzonden aangiften";
    case 40: return "Geaccepteerde aangiften";
    default: return "Voor verzending gereedstaande aangiften";
    }
}

// The checks come first, so that an incomplete sending raises an exception before anything is
// stored. On success v holds the IDs of the stored row and blobs. A null or empty report removes
// an earlier report of the same message.
void SaveVerzending(TVerzendInfo& v, const std::vector<std::string>& regels, TMemoryStream* verslag)
{
    if (regels.empty())
        throw std::runtime_error("function SaveVerzending: Verzendbestand is niet aangemaakt");
    if (v.BerichtGUID.empty())
        throw std::runtime_error("function SaveVerzending: BerichtGUID heeft geen waarde");
    if (v.Runnummer == 0)
        throw std::runtime_error("function SaveVerzending: runnummer niet ingevuld");
    if (v.Blobtabel.empty())
        throw std::runtime_error("VerzendInfo.BlobTabel heeft geen waarde");
    THlvDataModule& m = HuidigeModule();
    if (IsBeveiligdeDatabase(m) && !RechtOpOpslagtabel(m, v.Blobtabel, ""))
        throw std::runtime_error("Geen recht op documentgroep " + v.Blobtabel);
    // This fills v itself, before the transaction, so a client found here stays in v even when
    // storing fails.
    if (v.KlantID == 0 && v.BelastingMiddel != 0)
        v.KlantID = ZoekKlantIDOpFiNummer(v.FiNummer, v.BelastingMiddel, false);
    int oudeModus = 0;
    int oudeZvm = 0;
    // GetZvmDisplayMode may fill in a mode and still return false when the module ID is 0, hence
    // the reset of both values.
    if (!GetZvmDisplayMode(oudeModus, oudeZvm)) {
        oudeModus = 0;
        oudeZvm = 0;
    }
    // All further changes go into a copy, so that after an exception v does not hold IDs of a
    // store that was not completed.
    TVerzendInfo nieuw = v;
    {
        THlvTransactie transactie;
        THlvVerzendInfoRec bestaand;
        // The message GUID decides whether this is a new sending or a repeat; an ID that the
        // caller left in v is not used for that.
        if (GetVerzendInfoBijGUID(nieuw.BerichtGUID, bestaand)) {
            // A row the module has taken on stays as it is, whichever workstation sends again.
            if (!IsOnverzonden(bestaand.VerzendStatus))
                throw std::runtime_error("function SaveVerzending: BerichtGUID " + nieuw.BerichtGUID +
                                         " is al aan de Zendmodule overgedragen");
            nieuw.ID = bestaand.ID;
            // Blob IDs count within one table. When the sending moves to another table, its four
            // old blobs are freed there and the IDs set to 0, so that new blobs are made in the
            // new table.
            if (bestaand.Blobtabel != nieuw.Blobtabel) {
                for (std::int32_t id : {bestaand.VerzendDocumentID, bestaand.VerzendVerslagID,
                                        bestaand.OntvangstberichtID, bestaand.MHIberichtID}) {
                    if (id != 0)
                        WisBlob(bestaand.Blobtabel, id, false);
                }
                nieuw.VerzendDocumentID = nieuw.VerzendVerslagID = nieuw.OntvangstberichtID = nieuw.MHIberichtID = 0;
            } else {
                // In the same table the stored IDs are taken over, so that the blobs are
                // overwritten instead of left behind beside new ones.
                nieuw.VerzendDocumentID = bestaand.VerzendDocumentID;
                nieuw.VerzendVerslagID = bestaand.VerzendVerslagID;
                nieuw.OntvangstberichtID = bestaand.OntvangstberichtID;
                nieuw.MHIberichtID = bestaand.MHIberichtID;
            }
        } else {
            nieuw.ID = 0;
        }
        TMemoryStream bestand;
        RegelsInStream(regels, bestand);
        SaveVerzendDocument(nieuw, &bestand, nieuw.VerzendDocumentID);
        SaveVerzendDocument(nieuw, verslag, nieuw.VerzendVerslagID);
        // Comes after both documents, because storing them sets the blob IDs that this row has to
        // carry.
        BergVerzendInfo(nieuw);
        const int modus = DisplayModeBijVerzendStatus(nieuw.VerzendStatus);
        // Spares a write when the user's mode and module already fit this sending.
        if (modus != oudeModus || nieuw.ZvmID != oudeZvm)
            SetZvmDisplayMode(modus, nieuw.ZvmID);
    }
    v = nieuw;
}

// Takes earlier unsent runs of the same return out of the lists by setting their flag to 0; the
// rows and blobs remain. Saving run 3, for example, clears runs 1 and 2 when their status is 10 or
// 100, and leaves a run with status 150 alone.
void VerwijderVorigeVerzendingen(const TVerzendInfo& v)
{
    const int p = v.WelkProgramma;
    // Without these fields the condition could not single out one return, and a first run has no
    // predecessors.
    if (v.BelastingMiddel == 0 || v.Jaar == 0 || p == 0 || p == 113 || v.FiNummer.empty() || v.Runnummer <= 1)
        return;
    if (v.KlantID == 0 && IsICPProgramma(p))
        return;
    // Each kind of tax needs other fields to tell its returns apart. When one is 0 nothing is
    // updated, as the condition would otherwise look for rows that hold 0 there.
    switch (v.BelastingMiddel) {
    case 2:
    case 3:
    case 5:
    case 9:
        if (v.SubNummer == 0 || v.Periode == 0)
            return;
        break;
    case 4:
        if (v.Periode == 0)
            return;
        break;
    case 7:
        if (v.SubNummer == 0)
            return;
        break;
    default:
        break;
    }
    // Only the fiscal number is text and goes in as a parameter; the other values are integers and
    // are written into the SQL.
    const std::string conditie = SqlAnd({SqlEqInt("ZvmID", v.ZvmID), SqlEqInt("KlantID", v.KlantID), "FiNummer = ?",
                                         SqlEqInt("WelkProgramma", p), SqlEqInt("SubNummer", v.SubNummer),
                                         SqlEqInt("BelastingMiddel", v.BelastingMiddel),
                                         SqlEqInt("Periode", v.Periode), SqlEqInt("Jaar", v.Jaar),
                                         SqlCompareInt("Runnummer", "<", v.Runnummer), SqlIn("VerzendStatus", "10, 100")});
    try {
        if (ExecSqlParams(" UPDATE HlvVerzendInfo SET Flag = 0" + SqlWhere(conditie), {ado::Value(v.FiNummer)}) < 0)
            GooiLaatsteFout();
    } catch (const std::exception& e) {
        // The failure is shown to the user but not passed on, so the caller carries on with the
        // new sending.
        FoutMelding(std::string("Fout bij verwijderen vorige niet verzonden verzendingen:\r\n") + e.what());
    }
}

// The parameters must follow the order of the question marks in the condition. A failed query is
// reported and gives 0, which a caller cannot tell from having no earlier runs.
int GetRunNummerQ(const std::string& conditie, const std::vector<ado::Value>& parameters)
{
    try {
        THlvAdoQuery q(" SELECT  MAX(Runnummer) as MaxRunnummer\r\n FROM HlvVerzendInfo" + SqlWhere(conditie), 4,
                       parameters);
        return q.Eof() ? 0 : GetIntVeld(q, "MaxRunnummer");
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in GetRunNummerQ: ") + e.what());
        return 0;
    }
}

// Looks at the fiscal number and program alone, so the highest run number is taken over all years
// and periods together.
int GetRunNummer(const std::string& fiNummer, int welkProgramma)
{
    return GetRunNummerQ(SqlAnd({"FiNummer = ?", SqlEqInt("WelkProgramma", welkProgramma)}),
                         {ado::Value(fiNummer)});
}

void SetZvmDisplayMode(int displayMode, int zvmID)
{
    if (zvmID == 0)
        return;
    THlvDataModule& m = HuidigeModule();
    // Tries three times with a wait of 300 between them and none after the last; only then is the
    // failure reported. No exception is raised here, so SaveVerzending can still finish.
    for (int poging = 1; poging <= 3; ++poging) {
        if (BergZvmDispMode(m.HuidigeGebruiker.ID, displayMode, zvmID))
            return;
        if (poging < 3)
            Wacht(300, false);
    }
    FoutMelding("Fout in SetZvmDisplayMode:\r\n" + m.LaatsteFout, true);
}

// False means that no module is set or the read failed. In the first case both parameters have
// been overwritten all the same, so callers reset them after false.
bool GetZvmDisplayMode(int& displayMode, int& zvmID)
{
    try {
        THlvDataModule& m = HuidigeModule();
        std::int32_t modus = 0;
        std::int32_t zvm = 0;
        double datum = 0;
        if (!GetZvmDispMode(m.HuidigeGebruiker.ID, modus, zvm, datum))
            return false;
        displayMode = modus;
        zvmID = zvm;
        return zvm != 0;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in GetZvmDisplayMode: ") + e.what());
        return false;
    }
}

namespace {

// " Ok" of a send file without errors, unless its return was saved with changes after it was made.
std::string OkTekst(const std::set<std::string>& verouderd, const std::string& berichtID)
{
    return IsVerzendbestandVerouderd(verouderd, berichtID) ? std::string(kVerzendbestandVerouderd) : std::string(" Ok");
}

} // namespace

// The first two lines are the heading and a dashed line, and they are returned even when there are
// no sendings. The title is set through the parameter. Database errors pass on to the caller.
std::vector<std::string> StatusLijstRegels(std::string& titel)
{
    std::vector<std::string> regels = {LijstKop(), std::string(65, '-')};
    // Read once before the loops, so that each row needs no more than a lookup in the set.
    const std::set<std::string> verouderd = VerouderdeVerzendbestanden();
    if (GebruikZvmDatabase()) {
        int modus = 0;
        int zvm = 0;
        if (!GetZvmDisplayMode(modus, zvm)) {
            modus = 0;
            zvm = 0;
        }
        titel = TitelBijDisplayMode(modus);
        // Shows one status of the mode, for one module, and leaves out rows whose flag was cleared
        // by a later run.
        THlvAdoQuery q(" SELECT *\r\n FROM HlvVerzendInfo" +
                           SqlWhere(SqlAnd({SqlEqInt("VerzendStatus", VerzendStatusBijDisplayMode(modus)),
                                            SqlEqInt("Flag", 1), SqlEqInt("ZvmID", zvm)})) +
                           SqlOrderBy("ID"),
                       4);
        for (; !q.Eof(); q.Next()) {
            const int fout = GetIntVeld(q, "FoutCode");
            // The time is formatted too, but the width of the date column cuts it off. An error
            // shows its explanation in place of the Ok text.
            regels.push_back(LijstRegel(GetIntVeld(q, "WelkProgramma"), GetTekst255(q, "Naam"),
                                        GetTekst255(q, "FiNummer"), GetIntVeld(q, "Runnummer"),
                                        DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", GetDatumTijd(q, "DatumGemaakt"))) +
                             (fout != 0 ? " " + GetTekst255(q, "Toelichting") : OkTekst(verouderd, GetTekst255(q, "BerichtGUID"))));
        }
        return regels;
    }
    // The file holds the sendings that wait, which is the title that mode 0 gives.
    titel = TitelBijDisplayMode(0);
    TStatuslijst lijst;
    lijst.SetFileNaam(HuidigeOpslaggebieden().WaitingLijstNaam());
    if (!lijst.ReadLijst(2, true))
        return regels;
    for (int i = 0; i < lijst.Count(); ++i) {
        const TStatusRec& rec = lijst.GetRec(i);
        regels.push_back(LijstRegel(rec.ProgramID, rec.Naam, rec.FiNummer, rec.Runnummer,
                                    DatumTekstMetTeken(rec.StatusDatum, '-')) +
                         (rec.FoutCode != 0 ? rec.Toelichting : OkTekst(verouderd, rec.BerichtID)));
    }
    return regels;
}

void ShowStatusLijst()
{
    // Called from a menu and the module's window: a failing read is reported, never passed on.
    try {
        std::string titel;
        std::vector<std::string> regels = StatusLijstRegels(titel);
        // The list is all that this program shows of the sending: the filing module that sends the files is
        // a program of its own, and the window says so above the list.
        regels.insert(regels.begin(), {kZendmoduleApartRegel1, kZendmoduleApartRegel2, ""});
        ToonResultatenLijst(regels, titel);
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in ShowStatusLijst: ") + e.what());
    }
}

// One list for the whole program: messages gather here until ShowStatusErrorList shows and empties
// it.
std::vector<std::string>& StatusFoutLijst()
{
    static std::vector<std::string> lijst;
    return lijst;
}

// Returns whether there was anything to show.
bool ShowStatusErrorList()
{
    if (ZvmHoofdvenster().LogOpstart)
        ZvmHoofdvenster().LogOpstart("ShowStatusErrorList");
    std::vector<std::string>& lijst = StatusFoutLijst();
    if (lijst.empty())
        return false;
    // The messages are taken out before the window opens, so that those added while it is open are
    // kept for the next call. The clear is needed because a moved-from vector has no specified
    // content.
    const std::vector<std::string> regels = std::move(lijst);
    lijst.clear();
    ToonResultatenLijst(regels, "FOUTMELDINGEN");
    return true;
}

// Finds the client by the fiscal number, with the program deciding whether to look among persons,
// companies or both. A program that fits no branch leaves the result as it was constructed.
TKlantBijStatusRec KlantBijStatusRec(const TStatusRec& rec)
{
    const int p = rec.ProgramID;
    TKlantBijStatusRec k;
    // For taxes that a company as well as a person may file: the company is looked up first, and
    // the person only when that gives 0. The sub number comes out of the tax number.
    const auto BedrijfOfPersoon = [&](int middel) {
        k.KlantID = ZoekBedrijfIDOpFiNummer(rec.FiNummer);
        if (k.KlantID == 0)
            k.KlantID = ZoekPersoonIDOpSoFiNummer(rec.FiNummer);
        k.BelastingMiddel = middel;
        k.SubNummer = HaalSubnummerUitFiscNr(rec.BelastingNummer);
    };
    if (IsIBProgramma(p)) {
        k.KlantID = ZoekPersoonIDOpSoFiNummer(rec.FiNummer);
        k.BelastingMiddel = 1;
    } else if (IsVpBProgramma(p)) {
        k.KlantID = ZoekBedrijfIDOpFiNummer(rec.FiNummer);
        k.BelastingMiddel = 4;
    } else if (IsOBProgramma(p)) {
        BedrijfOfPersoon(3);
    } else if (IsICPProgramma(p)) {
        BedrijfOfPersoon(5);
    } else if (IsLoonProgramma(p)) {
        BedrijfOfPersoon(2);
    } else if (IsVAProgramma(p) || IsVANwProgramma(p)) {
        // These programs serve more than one tax, so the kind comes from the record; with a kind
        // other than 1 or 4 no client is looked up.
        k.BelastingMiddel = rec.BelastingMiddel;
        if (k.BelastingMiddel == 1)
            k.KlantID = ZoekPersoonIDOpSoFiNummer(rec.FiNummer);
        else if (k.BelastingMiddel == 4)
            k.KlantID = ZoekBedrijfIDOpFiNummer(rec.FiNummer);
    }
    return k;
}

// Returns false, without adding a line, for programs outside the two branches and when no return
// is found for the client, year and period.
bool ZetWorkflowStatusStatusRec(const TStatusRec& rec, int workflowStatus)
{
    const int p = rec.ProgramID;
    int periode = rec.Periode;
    // A record without a period is looked up under period 40; one that has a period keeps it.
    if (IsIBofVpBProgramma(p)) {
        if (periode == 0)
            periode = 40;
    } else if (IsVAProgramma(p) || IsVANwProgramma(p)) {
        periode = 99;
    } else {
        return false;
    }
    const TKlantBijStatusRec k = KlantBijStatusRec(rec);
    const std::int32_t aangifte = GetAangifteID(k.KlantID, rec.Jaar, periode, k.BelastingMiddel, k.SubNummer);
    if (aangifte == 0)
        return false;
    AddStatusregel(aangifte, workflowStatus, rec.StatusDatum, HuidigeModule().HuidigeGebruiker.ID, rec.Toelichting);
    return true;
}

// While this slot is empty, SaveVerzendDocument links the document to the client only and not to
// an open return.
HLV_INGANG(std::function<std::int32_t()>, OpenAangifteDocument);

void InstalleerVerzendingen()
{
    // Static, because its address is handed over and must stay valid after this function returns.
    static DatabaseVerzendingKoppeling koppeling;
    InstalleerVerzendingKoppeling(&koppeling);
    zvm::InstalleerZvmLijst([] { ShowStatusLijst(); });
    // Without a loaded window module the status list takes its place, so the menu still shows the
    // sendings.
    Zendmodule().StartZvmVenster = [] {
        if (ZvmFormDLL().Instantie() != 0)
            ZvmFormDLL().Show();
        else
            ShowStatusLijst();
    };
}

} // namespace halvorin

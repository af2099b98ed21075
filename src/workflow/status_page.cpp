/*
 * Supplies the status page with its lists, texts, button choices and SQL, and stores what the user
 * changes in planning and roles. The list queries come without an order clause; separate functions
 * turn a grid column into a sort expression. For planning, VulPlanning copies the status object
 * into an editable copy, PlanningGewijzigd compares the two, and BewaarPlanning puts the copy back
 * and stores it, after which the copy no longer counts as loaded. Entries that lost to a
 * colleague's come back as message texts. Assigning a role first stores that copy and refills the
 * status object, then writes the year row and the tasks that follow the role.
 */
#include "workflow/status_page.h"

#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "database/year_row_fields.h"
#include "foundation/date_routines.h"
#include "returnmodel/code_tables.h"
#include "workflow/planning_settings.h"
#include "workflow/status_object.h"
#include "workflow/status_services.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <map>
#include <stdexcept>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";

std::string Getal(std::int64_t n) { return std::to_string(n); }

bool HeeftStatusregel(const TTaakWeergave& w)
{
    // Either sign is enough: a status line whose text is empty still counts through its day
    // number, which stays at the maximum only while the task has no status line.
    return !w.StatusTekst.empty() || w.SorteerDag != std::numeric_limits<std::int32_t>::max();
}

// "ddmmyyyy" as yyyymmdd for comparing; -1 for an empty or malformed date.
long DatumSleutel(const std::string& d)
{
    // Only the form is tested, eight digits and nothing else. The -1 lies below every real key, so
    // callers can test for "no date" with a comparison against 0.
    if (d.size() != 8 || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    // Year first makes the number order the same as the date order: "31122021" becomes 2021 *
    // 10000 + 12 * 100 + 31 = 20211231, which is less than 20220101 for "01012022".
    return std::stol(d.substr(4, 4)) * 10000 + std::stol(d.substr(2, 2)) * 100 + std::stol(d.substr(0, 2));
}

std::string GebruikerNaamKolom(const std::string& tabel, const std::string& alias)
{
    // The login name stands in when the full name is empty or NULL; both are tested because in SQL
    // a NULL is not equal to ''.
    return ConcatFields("(" + tabel + ".Naam = '') OR (" + tabel + ".Naam IS NULL )", tabel + ".Gebruikersnaam",
                        tabel + ".Naam", alias);
}

} // namespace

// ---- page "Status"

std::vector<TTaakRegel> StatusTaakRegels(const TStatusObject& status)
{
    std::vector<TTaakRegel> regels;
    // Runs through the display positions from the last to the first, so the list shows the reverse
    // of the object's display order. The position is not the task: GetTaakVolgorde translates it
    // into the task index that the other calls need.
    for (int i = kAantalTaken - 1; i >= 0; --i) {
        const int taak = status.GetTaakVolgorde(i);
        // Index 8, the task with code 999, is left out even when it is in the workflow.
        if (taak == 8 || !status.GetInWorkFlow(taak))
            continue;
        const TTaakWeergave& w = status.Weergave(taak);
        if (!HeeftStatusregel(w))
            continue;
        TTaakRegel r;
        r.Taak = taak;
        r.TaakTekst = status.GetTaakOmschrijving(taak);
        r.StatusTekst = w.StatusTekst;
        r.HuidigeStatus = status.IsHuidigeStatusTaak(taak);
        // The date shows only when the status led away from the task: the task was completed by it.
        if (StatusCodeVolgendeTaak(w.StatusCode) != TTAken2TaakCode(taak))
            r.Datum = w.Datum;
        r.Gebruiker = w.Gebruiker;
        r.Opmerking = w.Opmerking;
        regels.push_back(std::move(r));
    }
    return regels;
}

// Chooses the buttons by task index. Tasks 0 to 4 land in the default branch and can be completed;
// breaking off is offered there from task 1 on, and for task 0 only when the current status is
// 2900. So index 0 with status 2900 gives both buttons, and index 0 with another status only
// Afronden.
TTaakKnoppen BepaalTaakKnoppen(int taakIndex, std::int32_t huidigeStatus)
{
    TTaakKnoppen k;
    switch (taakIndex) {
    case 5:
    case 6:
    case 8:
        k.Aanslagen = true;
        k.Afbreken = true;
        break;
    case 7:
        k.Bezwaar = true;
        k.Afbreken = true;
        break;
    default:
        k.Afbreken = taakIndex > 0 || huidigeStatus == 2900;
        k.Afronden = taakIndex < 8;
        break;
    }
    return k;
}

std::string PlanningsDatumTekst(const std::string& datum)
{
    // The same form test as for comparing, so the substr calls below work on exactly eight digits:
    // "31122021" becomes "31-12-2021".
    if (DatumSleutel(datum) < 0)
        return "(niet ingevuld)";
    return datum.substr(0, 2) + "-" + datum.substr(2, 2) + "-" + datum.substr(4, 4);
}

std::string OpvraagSql(std::int32_t aangifteID, bool historie, bool metPrullenbak)
{
    // Join kind 1 keeps a request whose task code is not in HlvTaakCode; its description is then
    // NULL.
    std::string sql = " SELECT " +
                      SqlFieldList2("HlvOpvraag",
                                    {"ID", "OpvraagOmschr", "OpvragenBij", "GegKlantGevr", "GegKlantOntv",
                                     "DatumDeadline", "TaakCode", "Samenvatting"},
                                    "HlvTaakCode", {"Omschrijving"}) +
                      kCrLf + " FROM " +
                      SqlJoin("HlvOpvraag", 1, "HlvTaakCode", "(HlvOpvraag.TaakCode = HlvTaakCode.Code)");
    // The two flags give three selections: without historie only status 20 and 30, with historie
    // everything except status 10, and with both flags no condition on the status at all.
    // metPrullenbak has no effect while historie is false.
    std::vector<std::string> w{SqlEqInt("HlvOpvraag.AangifteID", aangifteID)};
    if (!historie)
        w.push_back(SqlOr({SqlEqInt("HlvOpvraag.OpvraagStatus", 20), SqlEqInt("HlvOpvraag.OpvraagStatus", 30)}));
    else if (!metPrullenbak)
        w.push_back(SqlNeInt("HlvOpvraag.OpvraagStatus", 10));
    return sql + SqlWhere(SqlAnd(w));
}

std::vector<std::string> OpenActies(std::int32_t aangifteID, std::int32_t taakCode)
{
    std::vector<std::string> regels;
    // The order clause can simply be appended because OpvraagSql ends with its WHERE part; a
    // change that puts something behind that part breaks this call.
    THlvAdoQuery q(OpvraagSql(aangifteID, false, false) + SqlOrderBy("HlvOpvraag.ID"), 4);
    for (; !q.Eof(); q.Next()) {
        // Keeps the requests of the given task and of the tasks with a lower code. A request
        // without a task code belongs to no task and is skipped; the NULL test comes first so that
        // the comparison never sees such a row.
        if (q.FieldByName("TaakCode").IsNull() || q.AsInteger("TaakCode") > taakCode)
            continue;
        std::string wie = q.AsString("OpvragenBij");
        // Pads the first column to 18 characters so that the descriptions line up in a fixed-width
        // list: a text of 4 characters gets 14 spaces. A longer text is not cut off, and its
        // description then follows directly behind it.
        if (wie.size() < 18)
            wie.append(18 - wie.size(), ' ');
        regels.push_back(wie + q.AsString("OpvraagOmschr"));
    }
    return regels;
}

std::string StatusHistorieSql(std::int32_t aangifteID, bool metPrullenbak)
{
    // Joins of kind 0 need a match on both sides, so a status line appears only when its status
    // code, its task code and the task row of this return all exist.
    std::string van = SqlJoin("HlvStatusRegel", 0, "HlvStatusCode", "(HlvStatusRegel.StatusCode = HlvStatusCode.Code)");
    van = SqlJoin(van, 0, "HlvTaakCode", "(HlvStatusRegel.TaakCode = HlvTaakCode.Code)");
    // The task row is matched on return and task code together. On the return alone, each status
    // line would be repeated for every task row of that return.
    van = SqlJoin(van, 0, "HlvTaken",
                  "((HlvStatusRegel.AangifteID = HlvTaken.AangifteID) AND (HlvStatusRegel.TaakCode = HlvTaken.TaakCode))");
    // The users table is joined twice under its own alias, once for the user who set the status
    // line and once for the user the task is assigned to. Kind 1 keeps the line when either user
    // is not found, as with an unassigned task.
    van = SqlJoin(van, 1, "HlvGebruikers HlvGebruikers1", "(HlvStatusRegel.GebruikerID = HlvGebruikers1.ID)");
    van = SqlJoin(van, 1, "HlvGebruikers HlvGebruikers2", "(HlvTaken.ToegewezenAanID = HlvGebruikers2.ID)");
    std::vector<std::string> w{SqlEqInt("HlvStatusRegel.AangifteID", aangifteID)};
    // Without the recycle bin only lines with Flag 1 remain; with it the flag is not looked at,
    // and the Flag column in the result lets the caller tell the lines apart.
    if (!metPrullenbak)
        w.push_back(SqlEqInt("HlvStatusRegel.Flag", 1));
    return " SELECT " + GebruikerNaamKolom("HlvGebruikers1", "HistGebr1") + "," +
           GebruikerNaamKolom("HlvGebruikers2", "HistGebr2") + ", HlvStatusCode.Omschrijving as HistStatus" +
           ", HlvTaakCode.Omschrijving as HistTaak," +
           SqlFieldList2("HlvStatusRegel",
                         {"ID", "AangifteID", "Datum", "StatusCode", "GebruikerID", "Opmerking", "TaakCode",
                          "DatumInvoer", "Flag"},
                         "HlvTaken", {"ToegewezenAanID", "PlanningsDatum"}) +
           kCrLf + " FROM " + van + SqlWhere(SqlAnd(w));
}

std::string StatusHistorieSorteerVeld(const std::string& veld)
{
    // Most entries add the moment of entry and then the status code, so that lines with an equal
    // first key keep a fixed order. The user columns sort on the login name, also where the grid
    // shows the full name. The aliases here must stay equal to those in StatusHistorieSql.
    static const std::map<std::string, std::string> kaart{
        {"HistStatus", "HlvStatusRegel.StatusCode,HlvStatusRegel.DatumInvoer"},
        {"HistTaak", "HlvStatusRegel.TaakCode,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
        {"TaakCode", "HlvStatusRegel.TaakCode,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
        {"HistGebr1", "HlvGebruikers1.Gebruikersnaam,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
        {"HistGebr2", "HlvGebruikers2.Gebruikersnaam,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
        {"ID", "HlvStatusRegel.ID"},
        {"AangifteID", "HlvStatusRegel.AangifteID,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
        {"Datum", "HlvStatusRegel.Datum,HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
        {"DatumInvoer", "HlvStatusRegel.DatumInvoer,HlvStatusRegel.StatusCode"},
    };
    const auto i = kaart.find(veld);
    // A column without an entry is passed on unchanged, so the caller must hand over something
    // that is valid in an ORDER BY.
    return i == kaart.end() ? veld : i->second;
}

// ---- page "EKAs"

std::string EkaLijstSql(std::int32_t klantID, bool alleenDitJaar)
{
    // Every part of the person's name through COALESCE: one empty part must not empty the whole name.
    const std::string naam =
        ConcatFields("HlvPersonen.Achternaam IS NULL", "HlvBedrijven.Bedrijfsnaam",
                     "HlvPersonen.Achternaam || ', ' || COALESCE(HlvPersonen.Voorvoegsels, '') || ' ' || "
                     "COALESCE(HlvPersonen.Achtervoegsels, '')",
                     "Naam");
    std::string van = SqlJoin("HlvKlanten", 0, "HlvEKA", "(HlvKlanten.ID = HlvEKA.KlantID)");
    // A client has a row in one of these two tables, as the name expression above assumes; kind 1
    // on both keeps the client whichever one is absent.
    van = SqlJoin(van, 1, "HlvPersonen", "(HlvKlanten.ID = HlvPersonen.KlantID)");
    van = SqlJoin(van, 1, "HlvBedrijven", "(HlvKlanten.ID = HlvBedrijven.KlantID)");
    std::vector<std::string> w{SqlEqInt("HlvKlanten.ID", klantID), SqlEqInt("HlvEKA.BelastingSoort", 4)};
    if (alleenDitJaar)
        w.push_back(SqlOr({SqlEqInt("HlvEKA.Belastingjaar", 2021), SqlEqInt("HlvEKA.Belastingjaar", 2022)}));
    return " SELECT " +
           SqlFieldList("HlvEKA", {"ID", "BelastingSoort", "Aanslagsoort", "BelastingCode", "Aanslagnummer",
                                   "Dagtekening", "Aanslagperiode", "Gelezen", "Status", "UitersteBetDtm"}) +
           "," + naam + kCrLf + " FROM " + van + SqlWhere(SqlAnd(w));
}

std::string EkaSorteerVeld(const std::string& veld)
{
    // Translates the grid's column names into the columns that EkaLijstSql selects; a name that is
    // not in the map is already a column name and passes through.
    static const std::map<std::string, std::string> kaart{
        {"Aanslag", "Aanslagnummer"},       {"Type", "Aanslagsoort"}, {"Uiterste_Betaaldatum", "UitersteBetDtm"},
        {"Soort", "BelastingCode"},         {"StatusPic", "Status"},
    };
    const auto i = kaart.find(veld);
    return i == kaart.end() ? veld : i->second;
}

std::string EkaUitersteBetaaldatum(const std::string& uitersteBetDtm, const std::string& belastingCode)
{
    // For this code no payment date is shown, whatever the row holds.
    if (belastingCode == "VIA")
        return {};
    // Keeps only the characters from space to tilde, so that control characters such as a line
    // end, and bytes outside ASCII, do not reach the grid. Spaces stay.
    std::string uit;
    for (char c : uitersteBetDtm)
        if (c >= ' ' && c <= '~')
            uit += c;
    return uit;
}

// ---- page "Documenten"

namespace {

// A condition on the lower-case file name: it ends in one of the extensions.
std::string EindigtOp(std::initializer_list<const char*> extensies)
{
    // For "ppt" and "pps" the result is (LOWER(...) LIKE '%.ppt' OR LOWER(...) LIKE '%.pps'). The
    // outer brackets keep the alternatives together when the caller puts an AND in front. The
    // extensions must be given in lower case, and at least one is needed, since "()" is no
    // condition.
    std::string uit;
    for (const char* ext : extensies)
        uit += std::string(uit.empty() ? "" : " OR ") + "LOWER(HlvDocumenten.Bestandsnaam) LIKE '%." + ext + "'";
    return "(" + uit + ")";
}

} // namespace

std::string DocumentTypeSql()
{
    // The kinds' table holds the stored codes with terse or English descriptions, and one code serves several
    // kinds of file (Office files were all stored as Word documents, unknown content as a BLOB): the list names
    // each document in Dutch by what it is, from its code and its file name. Codes of other programs keep the
    // table's description.
    const std::string excel = EindigtOp({"xls", "xlsx", "xlsm", "xlsb"});
    const std::string powerpoint = EindigtOp({"ppt", "pptx", "pps", "ppsx"});
    const std::string afbeelding = EindigtOp({"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff"});
    // The first WHEN that holds decides, so the tests on code plus file name must stand before the
    // test on the same code alone. A 'Word-document' named "cijfers.XLSX" becomes 'Excel-werkmap';
    // with a name that is NULL or has another extension it falls through to 'Word-document'.
    return "(CASE"
           " WHEN HlvDocumenten.SoortDocument = 'Excel-document' THEN 'Excel-werkmap'"
           " WHEN HlvDocumenten.SoortDocument = 'PowerPoint-document' THEN 'PowerPoint-presentatie'"
           " WHEN HlvDocumenten.SoortDocument = 'Word-document' AND " + excel + " THEN 'Excel-werkmap'"
           " WHEN HlvDocumenten.SoortDocument = 'Word-document' AND " + powerpoint + " THEN 'PowerPoint-presentatie'"
           " WHEN HlvDocumenten.SoortDocument = 'Word-document' THEN 'Word-document'"
           " WHEN HlvDocumenten.SoortDocument = 'PDF_tekst' THEN 'PDF-document'"
           " WHEN HlvDocumenten.SoortDocument = 'ASCII-tekst' THEN 'Tekstbestand'"
           " WHEN HlvDocumenten.SoortDocument = 'RTF-tekst' THEN 'RTF-document'"
           " WHEN HlvDocumenten.SoortDocument = 'HTML-bestand' THEN 'Webpagina (HTML)'"
           " WHEN HlvDocumenten.SoortDocument = 'BLOB' AND " + afbeelding + " THEN 'Afbeelding'"
           " WHEN HlvDocumenten.SoortDocument = 'BLOB' THEN 'Bestand van onbekende soort'"
           " ELSE COALESCE(HlvSoortDocumenten.Omschrijving, HlvDocumenten.SoortDocument) END)";
}

std::vector<std::string> DocumentTypeNamen()
{
    // These are the fixed texts that DocumentTypeSql can yield and must stay equal to them letter
    // for letter. Descriptions that its ELSE branch takes from the kinds' table are not in this
    // list.
    return {"Excel-werkmap", "PowerPoint-presentatie", "Word-document", "PDF-document", "Tekstbestand",
            "RTF-document", "Webpagina (HTML)", "Afbeelding", "Bestand van onbekende soort"};
}

std::string DocumentenSql(std::int32_t klantID, std::int64_t hoofdDocumentID, const std::string& opslagFilter)
{
    std::string sql =
        " SELECT HlvDocumenten.ID,HlvDocumenten.Flag,HlvDocumenten.SoortDocument,HlvDocumenten.Bestandsnaam,"
        "HlvDocumenten.DatumMutatie,HlvDocumenten.Omschrijving as DocumentOmschrijving ,HlvSoortDocumenten."
        "Toepassing," + DocumentTypeSql() + " as DocumentType \r\n FROM ";
    std::string van = "HlvDocumenten";
    // With a main document, this join narrows the list to its sub-documents. With 0 or less it is
    // left out and all of the client's documents qualify.
    if (hoofdDocumentID > 0)
        van = SqlJoin(van, 0, "HlvSubDocumenten",
                      "((HlvDocumenten.ID = HlvSubDocumenten.SubDocumentID) AND (" +
                          SqlEqInt("HlvSubDocumenten.HoofdDocumentID", hoofdDocumentID) + "))");
    // Every stored document shows, also one of a kind that the kinds' table lacks (its type is then its code).
    van = SqlJoin(van, 1, "HlvSoortDocumenten", "(HlvDocumenten.SoortDocument = HlvSoortDocumenten.Code)");
    // This join does the selecting: kind 0 drops every document that is not linked to this client
    // or whose Flag is not 1 or 3.
    van = SqlJoin(van, 0, "HlvKlantenDocumenten",
                  "((" + SqlEqInt("HlvKlantenDocumenten.KlantID", klantID) +
                      ") AND (HlvKlantenDocumenten.DocumentID = HlvDocumenten.ID) AND (HlvDocumenten.Flag IN (1, 3)))");
    std::vector<std::string> w;
    // The filter goes into the WHERE as it stands, so it must be a complete SQL condition; an
    // empty one is skipped, because an empty part would leave a dangling AND.
    if (!opslagFilter.empty())
        w.push_back(opslagFilter);
    for (const char* soort : {"DELETED", "XML-bestand", "EDI-bestand"})
        w.push_back(SqlNeStr("SoortDocument", soort, true));
    // Codes that end in -JS or -VJ are matched by their ending, whatever stands before it; the
    // kinds in the loop above are matched as whole codes.
    w.push_back("(SoortDocument NOT LIKE '%-JS')");
    w.push_back("(SoortDocument NOT LIKE '%-VJ')");
    return sql + van + SqlWhere(SqlAnd(w));
}

std::string DocumentSorteerVeld(const std::string& veld)
{
    if (veld == "Gewijzigd")
        return "DatumMutatie";
    // Repeats the whole CASE expression, so that the order follows the name the user sees and not
    // the stored code: an Excel file stored as 'Word-document' sorts among the Excel files.
    if (veld == "DocumentType")
        return DocumentTypeSql();
    if (veld == "DocumentOmschrijving")
        return "HlvDocumenten.Omschrijving";
    return veld;
}

bool IsVerwijderbaarDocumentType(const std::string& soortDocument)
{
    static const char* const kTypes[] = {"Word-document", "ASCII-tekst",  "Editorbestand",  "RTF-tekst",
                                         "PDF_tekst",     "XML-bestand",  "EDI-bestand",    "XBRL-bestand",
                                         "HTML-bestand",  "Excel-document", "PowerPoint-document"};
    // The code must match in full, capitals included. The set is wider than what DocumentenSql
    // lists, which leaves out 'XML-bestand' and 'EDI-bestand'.
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return soortDocument == t; });
}

bool IsVerwijderbaarDocument(const std::string& soortDocument)
{
    // Adds the files of unknown content to the kinds above. IsVerwijderbaarDocumentType itself
    // answers false for 'BLOB', so the two functions are not interchangeable.
    return IsVerwijderbaarDocumentType(soortDocument) || soortDocument == "BLOB";
}

TDocumentOpener BepaalDocumentOpener(std::int64_t documentID, const std::string& toepassing,
                                     const std::function<std::string(const std::string&, const std::string&)>&
                                         leesInstelling)
{
    TDocumentOpener opener;
    // An opener with an empty Programma means that no program is set. That happens without an
    // application name, without a way to read settings, or when the setting itself is empty.
    if (toepassing.empty() || !leesInstelling)
        return opener;
    opener.Programma = leesInstelling(toepassing, "Programma_naam");
    // The arguments are filled only together with a program; document 42 gives "/d42".
    if (!opener.Programma.empty())
        opener.Argumenten = {"/d" + Getal(documentID)};
    return opener;
}

// ---- page "Planning"

void WerklastNaarUren(std::int32_t werklast, int& uren, int& minuten)
{
    // A negative workload counts as 0, which keeps both results at 0 or more; 135 minutes gives 2
    // hours and 15 minutes.
    werklast = std::max(werklast, 0);
    uren = werklast / 60;
    minuten = werklast % 60;
}

// The reverse of WerklastNaarUren: 2 and 15 give 135. It does not limit its input; BergPlanning
// does that before the call.
std::int32_t UrenNaarWerklast(int uren, int minuten) { return uren * 60 + minuten; }

std::string ToegewezenTekst(std::int32_t gebruikerID, const UitschatveldenRec& jaar)
{
    // The 0 must be handled before the roles are compared, because an unfilled role is 0 as well
    // and would otherwise match as assistant.
    if (gebruikerID == 0)
        return "(niet toegewezen)";
    std::string naam = GetGebruikerNaam(gebruikerID);
    // The first match wins: someone who is both assistant and reviewer is shown as assistant.
    if (gebruikerID == jaar.AssistentID)
        naam += " (assistent)";
    else if (gebruikerID == jaar.Assistent2ID)
        naam += " (2de assistent)";
    else if (gebruikerID == jaar.AccordantID)
        naam += " (accordant)";
    return naam;
}

// Takes a fresh copy of the object's planning and replaces whatever the copy held, so entries that
// are not stored yet must go through BewaarPlanning first. The status object has to be filled
// before this call.
void VulPlanning(TPlanningKopie& kopie, const TStatusObject& status)
{
    for (int i = 0; i < kPlanningTaken; ++i) {
        TPlanningRegel& r = kopie.Regels[static_cast<std::size_t>(i)];
        r.PlanningsDatum = status.GetPlanningsDatum(i);
        r.ToegewezenAan = status.GetToegewezenAan(i);
        r.ToegewezenTekst = ToegewezenTekst(r.ToegewezenAan, status.Jaarrecord());
        WerklastNaarUren(status.GetWerklast(i), r.Uren, r.Minuten);
        r.InWorkFlow = status.GetInWorkFlow(i) ? 1 : 0;
    }
    kopie.UitstelTot = status.Jaarrecord().UitstelTot;
    kopie.AangifteVerzonden = status.Jaarrecord().AangifteVerzonden;
    kopie.Medium = status.Jaarrecord().AangifteMedium;
    // Set last, when every field is in place; BewaarPlanning does nothing with a copy that lacks
    // this mark.
    kopie.Geladen = true;
}

bool PlanningGewijzigd(const TPlanningKopie& kopie, const TStatusObject& status)
{
    // The medium belongs to the year row and not to a task, so it is compared apart from the rows.
    if (kopie.Medium != status.Jaarrecord().AangifteMedium)
        return true;
    for (int i = 0; i < kPlanningTaken; ++i) {
        const TPlanningRegel& r = kopie.Regels[static_cast<std::size_t>(i)];
        int uren = 0;
        int minuten = 0;
        // Converts the object's workload in the same way as VulPlanning did, so that an untouched
        // row compares equal in hours and minutes.
        WerklastNaarUren(status.GetWerklast(i), uren, minuten);
        // Only the value 1 counts as in the workflow, the same reading that BergPlanning uses when
        // it stores.
        if (r.PlanningsDatum != status.GetPlanningsDatum(i) || r.ToegewezenAan != status.GetToegewezenAan(i) ||
            r.Uren != uren || r.Minuten != minuten || (r.InWorkFlow == 1) != status.GetInWorkFlow(i))
            return true;
    }
    return false;
}

namespace {

// Puts the copy into the object and stores what changed, with the year row's fields.
void BergPlanning(const TPlanningKopie& kopie, TStatusObject& status, const std::string& jaarTabel);

} // namespace

// Geladen tells the caller how it ended: false when the entry was stored or there was nothing to
// store, still true when storing raised an exception and the user's entry is waiting for the next
// attempt.
void BewaarPlanning(TPlanningKopie& kopie, TStatusObject& status, const std::string& jaarTabel)
{
    if (!kopie.Geladen || status.GetAangifteID() == 0)
        return;
    // A copy the user left as it was loaded has nothing to store: leaving the page (also on the way to another
    // action, while the server may be down) asks nothing of the database. Nor is anything of it stored while this
    // program may not write the return's workflow; while the database cannot be asked, the store below fails on
    // the connection and the copy stays loaded with what the user typed.
    if (!PlanningGewijzigd(kopie, status) || WerkstroomAfgewezen(status.GetAangifteID())) {
        kopie.Geladen = false;
        return;
    }
    // A store that fails (the server gone, a refusal) leaves the object as it was read, so that the copy still
    // differs from it: the user's entry stays on the page and the next store tries it again, rather than the
    // object holding it as if stored and a reload putting back what the database holds.
    struct TTaakVelden {
        std::string datum;
        std::int32_t toegewezen = 0, werklast = 0;
        bool inWorkFlow = false;
    };
    // Holds the task fields as they are before BergPlanning overwrites them. The medium and the
    // planning month need no such copy: BergPlanning changes them in the object only after its
    // transaction has succeeded.
    std::array<TTaakVelden, kPlanningTaken> voor;
    for (int i = 0; i < kPlanningTaken; ++i)
        voor[static_cast<std::size_t>(i)] = {status.GetPlanningsDatum(i), status.GetToegewezenAan(i),
                                             status.GetWerklast(i), status.GetInWorkFlow(i)};
    // Uses the setters only, which change the object and not the database, so it also works while
    // the connection is gone.
    const auto herstel = [&] {
        for (int i = 0; i < kPlanningTaken; ++i) {
            const TTaakVelden& v = voor[static_cast<std::size_t>(i)];
            status.SetPlanningsDatum(i, v.datum);
            status.SetToegewezenAan(i, v.toegewezen);
            status.SetWerklast(i, v.werklast);
            status.SetInWorkFlow(i, v.inWorkFlow);
        }
    };
    try {
        BergPlanning(kopie, status, jaarTabel);
    } catch (...) {
        herstel();
        // Passes on the original exception after the restore; the line that clears Geladen is then
        // not reached.
        throw;
    }
    kopie.Geladen = false;
}

namespace {

void BergPlanning(const TPlanningKopie& kopie, TStatusObject& status, const std::string& jaarTabel)
{
    // Every row is put into the object, changed or not; BergTaken itself finds out which fields
    // differ and writes only those.
    for (int i = 0; i < kPlanningTaken; ++i) {
        const TPlanningRegel& r = kopie.Regels[static_cast<std::size_t>(i)];
        status.SetPlanningsDatum(i, r.PlanningsDatum);
        status.SetToegewezenAan(i, r.ToegewezenAan);
        // The grids take at most three digits of hours and minutes up to 59.
        status.SetWerklast(i, UrenNaarWerklast(std::clamp(r.Uren, 0, 999), std::clamp(r.Minuten, 0, 59)));
        status.SetInWorkFlow(i, r.InWorkFlow == 1);
    }
    // The planning month follows the sending date as stored (a colleague's, when his came first); the medium is
    // written only when this user changed it. Both in the tasks' transaction, against the year row as read.
    const std::int32_t jaar = status.AangifteInfo().Jaar;
    // A working copy: BijwerkenPlanmaandEnMedium puts the stored values into it, and the object
    // receives them only after the transaction, so a rollback leaves the object's year record as
    // it was.
    UitschatveldenRec rec = status.Jaarrecord();
    const bool medium = kopie.Medium != rec.AangifteMedium;
    // The year row joins in when the medium changed, when any task changed, or when the month no
    // longer agrees with the sending date in row 4. Any task change counts, because only inside
    // the transaction does it show which sending date is kept. Without a loaded year record there
    // is nothing to compare with and only the tasks are stored.
    const bool jaarVelden =
        status.JaarrecordGeladen() &&
        (medium || status.HeeftWijzigingen() ||
         DatumToPlanMaand(kopie.Regels[4].PlanningsDatum, jaar + 1) != rec.PlanMaand);
    if (jaarVelden) {
        // This function runs after the tasks are written, so GetPlanningsDatum(4) gives the date
        // that holds by then, which can differ from the one in the copy.
        status.BergTaken([&] {
            const std::int32_t planMaand = DatumToPlanMaand(status.GetPlanningsDatum(4), jaar + 1);
            // "NietOvernemen" in place of a medium tells the writer to leave that column alone, so
            // an unchanged medium cannot overwrite a colleague's newer one.
            if (medium || planMaand != rec.PlanMaand)
                status.NoteerJaarNietBewaard(BijwerkenPlanmaandEnMedium(status.AangifteInfo().KlantID, jaar,
                                                                        medium ? kopie.Medium : "NietOvernemen",
                                                                        planMaand, jaarTabel, rec));
        });
        // By now rec holds what is stored, possibly a colleague's values. When the function above
        // wrote nothing, it still holds the values read and the object does not change.
        status.ZetPlanMaandEnMedium(rec.PlanMaand, rec.AangifteMedium);
    } else {
        status.BergTaken();
    }
}

} // namespace

namespace {

std::string TaakVeldTekst(const THlvTaakRec& rec, TTaakVeld veld)
{
    switch (veld) {
    case TTaakVeld::InWorkFlow:
        return rec.InWorkFlow ? "Ja" : "Nee";
    case TTaakVeld::ToegewezenAan:
        return rec.ToegewezenAanID == 0 ? std::string("(niet toegewezen)") : GetGebruikerNaam(rec.ToegewezenAanID);
    case TTaakVeld::PlanningsDatum:
        return PlanningsDatumTekst(rec.PlanningsDatum);
    case TTaakVeld::Werklast: {
        int uren = 0;
        int minuten = 0;
        WerklastNaarUren(rec.Werklast, uren, minuten);
        // Minutes below 10 get a leading zero: 125 minutes reads "2:05", not "2:5".
        return Getal(uren) + ":" + (minuten < 10 ? "0" : "") + Getal(minuten);
    }
    }
    return {};
}

const char* TaakVeldNaam(TTaakVeld veld)
{
    switch (veld) {
    case TTaakVeld::InWorkFlow:
        return "opnemen in planning";
    case TTaakVeld::ToegewezenAan:
        return "toegewezen aan";
    case TTaakVeld::PlanningsDatum:
        return "af te ronden voor";
    case TTaakVeld::Werklast:
        return "werklast (uren:min)";
    }
    return "";
}

// A field of the year row as the user reads it: its name and its value.
const char* JaarVeldNaam(const std::string& kolom)
{
    if (kolom == "PlanMaand")
        return "planningsmaand";
    if (kolom == "AangifteMedium")
        return "wijze van verzenden";
    if (kolom == "AssistentID")
        return "assistent";
    if (kolom == "Assistent2ID")
        return "tweede assistent";
    if (kolom == "AccordantID")
        return "accordant";
    // Another column gives an empty name, so a new year row field that can be reported needs its
    // own line here and, if its value is a code, in JaarVeldTekst.
    return "";
}

std::string JaarVeldTekst(const std::string& kolom, const std::string& waarde)
{
    if (kolom == "AangifteMedium")
        return VerzendMediumTekst(waarde);
    // User IDs arrive as text. Empty and "0" both mean that nobody has the role, and they must be
    // caught first because stoll raises an exception on an empty text.
    if (kolom == "AssistentID" || kolom == "Assistent2ID" || kolom == "AccordantID")
        return waarde.empty() || waarde == "0" ? std::string("(geen)") : GetGebruikerNaam(std::stoll(waarde));
    return waarde;
}

// The lines of the year row's fields that were not stored, each as a task field's lines.
std::string JaarVeldRegels(const std::vector<TJaarVeld>& velden)
{
    std::string regels;
    // A field is reported only when it was not stored and the stored value differs from the entry.
    // If a colleague had already entered the same value, the user has lost nothing and no line
    // appears.
    for (const TJaarVeld& v : velden)
        if (!v.Bewaard && v.Opgeslagen != v.Nieuw)
            regels += "\r\n" + std::string("Jaargegevens van de klant, ") + JaarVeldNaam(v.Kolom) +
                      "\r\n    opgeslagen: " + JaarVeldTekst(v.Kolom, v.Opgeslagen) +
                      "\r\n    uw invoer: " + JaarVeldTekst(v.Kolom, v.Nieuw) + "\r\n";
    return regels;
}

} // namespace

std::string JaarNietBewaardMelding(const std::vector<TJaarVeld>& velden)
{
    // Without lines there is no message at all; the caller can take an empty result as "nothing to
    // report".
    const std::string regels = JaarVeldRegels(velden);
    if (regels.empty())
        return {};
    return "De gegevens van deze klant zijn door een andere gebruiker gewijzigd nadat u ze las.\r\nDeze wijziging van "
           "u is niet opgeslagen:\r\n" + regels + "\r\nDe pagina toont nu wat is opgeslagen.";
}

std::string NietBewaardMelding(const std::vector<TNietBewaardeWijziging>& nietBewaard, const TStatusObject& status)
{
    if (nietBewaard.empty() && status.JaarNietBewaard().empty())
        return {};
    std::string melding = "De planning van deze aangifte is door een andere gebruiker gewijzigd nadat u haar "
                          "opende.\r\nDeze wijzigingen van u zijn niet opgeslagen:\r\n";
    // Each entry gives three lines: task and field, the value stored now, and the value this user
    // entered. Both values pass through the same formatting, so they can be compared at a glance.
    for (const TNietBewaardeWijziging& w : nietBewaard)
        melding += "\r\n" + status.GetTaakOmschrijving(w.Taak) + ", " + TaakVeldNaam(w.Veld) +
                   "\r\n    opgeslagen: " + TaakVeldTekst(w.Opgeslagen, w.Veld) +
                   "\r\n    uw invoer: " + TaakVeldTekst(w.Eigen, w.Veld) + "\r\n";
    melding += JaarVeldRegels(status.JaarNietBewaard());
    melding += "\r\nDe planning toont nu wat is opgeslagen; de andere wijzigingen zijn bewaard.";
    return melding;
}

std::vector<TJaarVeld> BijwerkenPlanmaandEnMedium(std::int32_t klantID, std::int32_t jaar, const std::string& medium,
                                                  std::int32_t planMaand, const std::string& tabel,
                                                  UitschatveldenRec& gelezen)
{
    // The planning month always goes first and the medium, when it takes part, second; the indexes
    // 0 and 1 below depend on that order. Each field carries the value as read and the new value,
    // so that a change made in between can be noticed.
    std::vector<TJaarVeld> velden{JaarGetal("PlanMaand", gelezen.PlanMaand, planMaand)};
    if (medium != "NietOvernemen")
        velden.push_back(JaarTekst("AangifteMedium", gelezen.AangifteMedium, medium));
    // The function passed here gets the ID of the user who holds the row and raises. When called
    // inside BergTaken, that exception also rolls back the tasks written just before.
    const bool gevonden = BergJaarVelden(klantID, jaar, tabel, velden, [](std::int32_t gebruiker) {
        throw ERecordIsLocked("Het jaarrecord wordt gebruik door " + GetGebruikerNaam(gebruiker) + kCrLf +
                              "Is dat niet het geval, ga dan in ZokWin naar" + kCrLf +
                              "menu Instellingen -> Database records deblokkeren");
    });
    // Without a year row nothing was written: the result is empty and gelezen keeps its values.
    if (!gevonden)
        return {};
    // Takes over what the row holds now, which is a colleague's value when the field was not
    // stored, so that the next comparison starts from the current row.
    gelezen.PlanMaand = static_cast<std::int32_t>(std::stol(velden[0].Opgeslagen));
    if (velden.size() > 1)
        gelezen.AangifteMedium = velden[1].Opgeslagen;
    return velden;
}

bool TaakWaarschuwing(const TPlanningKopie& kopie, int taak, int huidigeTaakIndex, const std::string& vandaag)
{
    // Task 0 has no earlier task and never gives a warning; the upper limit keeps the index within
    // the rows of the copy.
    if (taak < 1 || taak >= kPlanningTaken)
        return false;
    const TPlanningRegel& r = kopie.Regels[static_cast<std::size_t>(taak)];
    const long datum = DatumSleutel(r.PlanningsDatum);
    if (datum < 0 || r.InWorkFlow != 1)
        return false;
    // A date before that of an earlier task is out of order, also for a task that is already
    // behind the current one. With task 1 on "15032022" and task 2 on "10032022", 20220315 >
    // 20220310 and task 2 warns. An earlier task without a date has key -1 and so never triggers
    // this.
    for (int j = taak - 1; j >= 0; --j) {
        const TPlanningRegel& eerder = kopie.Regels[static_cast<std::size_t>(j)];
        if (eerder.InWorkFlow == 1 && DatumSleutel(eerder.PlanningsDatum) > datum)
            return true;
    }
    // Tasks before the current one are behind us, so a date in the past is normal there; only the
    // order test above applies to them.
    if (taak < huidigeTaakIndex)
        return false;
    // A task planned for today does not warn yet. vandaag must have the form "ddmmyyyy"; with
    // anything else its key is -1 and the answer is false.
    return datum < DatumSleutel(vandaag);
}

bool VerzendingNaInleverdatum(const TPlanningKopie& kopie, const UitschatveldenRec& jaar)
{
    const long uitstel = DatumSleutel(kopie.UitstelTot);
    const long verzenden = DatumSleutel(kopie.Regels[4].PlanningsDatum);
    // Both dates must be filled in, and sending on the last day itself is still in time. The dates
    // come from the copy, so an entry that is not stored yet counts; whether a deferral applies
    // comes from the year record.
    return jaar.UitstelRegeling != "n" && uitstel >= 0 && verzenden >= 0 && uitstel < verzenden;
}

// ---- page "AssistentAccordant"

void ZetMedewerkerInJaar(TStatusObject& status, TPlanningKopie& planning, std::int32_t klantID,
                         std::int32_t gebruikerID, int rol, const std::string& tabel, std::int32_t jaar,
                         UitschatveldenRec& jaarKopie)
{
    // Role 1 is the assistant, 2 the reviewer and 3 the second assistant. Another number is
    // refused before anything is stored.
    const char* kolom = rol == 1 ? "AssistentID" : rol == 2 ? "AccordantID" : rol == 3 ? "Assistent2ID" : nullptr;
    if (!kolom)
        throw std::invalid_argument("ZetMedewerker: rol " + Getal(rol));
    // A role carries the return's tasks with it: on a return this program may not write nothing of it is written.
    if (WerkstroomAfgewezen(status.GetAangifteID()))
        return;
    // The page's entries go to the database before the object is refilled, because refilling
    // replaces what the object holds. If this store fails, the exception ends the call and the
    // role stays as it was.
    BewaarPlanning(planning, status, tabel);
    const std::int32_t aangifte = status.GetAangifteID();
    // Reads the rows afresh, so that the assignments set further on are compared with the current
    // rows and the current in-workflow flags.
    if (aangifte != 0)
        status.VulstatusObject(aangifte, 0);

    THlvAdoQuery q(0);
    if (!SelectUitSchatVelden(q, klantID, tabel, jaar)) {
        // A client without a row for this year gets one first, and is then selected again so that
        // q stands on the new row. Only when that also fails does the call give up.
        if (!CreateUitschatveldenRec(klantID, jaar, tabel) || !SelectUitSchatVelden(q, klantID, tabel, jaar))
            throw EIDnotFound("Uitschatveldenrec met KlantId = " + Getal(klantID) + " en jaar = " + Getal(jaar) +
                              " niet gevonden");
    }
    // Any user in the lock field stops the change here, before the row is edited. The planning
    // stored above stays stored.
    if (!q.FieldByName("LockGebruikerID").IsNull())
        throw ERecordIsLocked("Veld kan niet bijgewerkt worden, \r\nwant het record is in gebruik bij:\r\n" +
                              GetGebruikerNaam(q.AsInteger("LockGebruikerID")));
    // Reads a NULL as 0, the value that stands for "nobody" in the roles.
    const auto intVeld = [&](const char* veld) {
        return q.FieldByName(veld).IsNull() ? 0 : static_cast<std::int32_t>(q.AsInteger(veld));
    };
    // Takes over all three roles from the row, so that the caller's copy also shows a role that a
    // colleague changed meanwhile, not just the one set here.
    jaarKopie.AssistentID = intVeld("AssistentID");
    jaarKopie.AccordantID = intVeld("AccordantID");
    jaarKopie.Assistent2ID = intVeld("Assistent2ID");

    THlvTransactie transactie;
    q.Edit();
    std::int32_t oud = 0;
    try {
        // The previous holder must be read before the field is overwritten; the clean-up at the
        // end needs it.
        oud = intVeld(kolom);
        ZetIntVeld(q, kolom, gebruikerID);
        (rol == 1 ? jaarKopie.AssistentID : rol == 2 ? jaarKopie.AccordantID : jaarKopie.Assistent2ID) = gebruikerID;
        // The planning settings number the roles in their own way; RolNaarAssAcc translates the
        // role so that it can be compared with the setting per task.
        const std::int32_t instelling = RolNaarAssAcc(rol);
        // Hands the user the tasks that are in the workflow and that the settings give to this
        // role; the others keep their assignee. This changes the object only, and BergTaken below
        // stores it after the year row is posted.
        for (int i = 0; i < kPlanningTaken; ++i)
            if (status.Gevuld && status.GetInWorkFlow(i) &&
                PlanningInstellingen().AssAcc[static_cast<std::size_t>(i)] == instelling)
                status.SetToegewezenAan(i, gebruikerID);
        ZetDatumTijdVeld(q, "DatumMutatie", Nu());
        q.Post();
    } catch (...) {
        // Ends the edit on the query before the exception is passed on, so that no half-filled row
        // stays open.
        q.Cancel();
        throw;
    }
    q.Close();
    if (status.Gevuld)
        status.BergTaken();
    // Only a real change of person touches the links: the previous holder is unlinked from the
    // client first, and then that user's personal client list is rebuilt without it. Setting the
    // same user again skips this.
    if (oud != 0 && oud != gebruikerID) {
        if (!OntkoppelKlantGebruiker(klantID, oud))
            throw std::runtime_error("Ontkoppelen van gebruiker " + Getal(oud) + " mislukt");
        MaakPersoonlijkeKlantenlijst(oud);
    }
    // Runs also when the user did not change, which brings that user's list up to date. With 0 the
    // role is emptied and there is no list to build.
    if (gebruikerID != 0)
        MaakPersoonlijkeKlantenlijst(gebruikerID);
}

std::vector<std::pair<std::int32_t, std::string>> OverigeMedewerkers(std::int32_t klantID,
                                                                     const UitschatveldenRec& jaar)
{
    std::vector<std::string> w{SqlEqInt("KlantID", klantID), SqlEqInt("Flag", 1)};
    // Leaves out the three users who already have a role for this client. An unfilled role adds no
    // condition.
    for (std::int32_t rol : {jaar.AssistentID, jaar.Assistent2ID, jaar.AccordantID})
        if (rol != 0)
            w.push_back(SqlNeInt("GebruikerID", rol));
    std::vector<std::pair<std::int32_t, std::string>> uit;
    THlvAdoQuery q(" SELECT GebruikerID\r\n FROM HlvKlantenGebruikers" + SqlWhere(SqlAnd(w)), 4);
    for (; !q.Eof(); q.Next()) {
        const auto id = static_cast<std::int32_t>(q.AsInteger("GebruikerID"));
        THlvGebruikerRec g;
        // A link to a user who can no longer be found is skipped and does not stop the list.
        if (!GetGebruiker(id, g))
            continue;
        std::string naam = g.Naam;
        const auto begin = naam.find_first_not_of(' ');
        // A name that is empty or holds only spaces would give a blank entry in the list; the
        // login name is shown instead.
        uit.emplace_back(id, begin == std::string::npos ? g.Gebruikersnaam : g.Naam);
    }
    return uit;
}

} // namespace halvorin

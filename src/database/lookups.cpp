/*
 * Answers questions that need one row or one value: which client, return, office or document
 * belongs to a key or number, and what it is called. The fiscal number searches meet in
 * ZoekOpNummer, a client's name in GetKlantNaam and single office columns in GetKantoorVeld;
 * ZoekKlantOpFiNummer decides whether companies, persons or both are tried. Not found comes back
 * as 0, an empty text or false, so callers test that before they use the other outputs. The
 * remaining functions open a stored document, count rows, drop a table and arrange the columns of
 * a list.
 */
#include "database/lookups.h"

#include "database/clients.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/accents.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/house_lists.h"
#include "foundation/names_addresses.h"
#include "foundation/path_texts.h"
#include "foundation/processes.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace halvorin {

namespace {

bool IsPersoonsMiddel(std::int32_t m)
{
    return m == 1 || m == 2 || m == 6 || m == 7 || m == 8;
}

// The walk of ZoekBedrijfOpFiNummer and ZoekPersoonOpSoFiNummer over one joined table. The Flag named is the
// client's (HlvKlanten.Flag): unqualified it would be ambiguous.
template <typename Naam>
std::int32_t ZoekOpNummer(const std::string& velden, const std::string& tabel, const std::string& kolom,
                          const std::string& nummer, bool alleRijen, int& aantal, Naam naamVan)
{
    aantal = 0;
    if (nummer.empty())
        return 0;
    std::vector<std::string> condities = {tabel + "." + kolom + " = ?"};
    // A client with Flag 0 takes part only when all rows are asked for; a NULL Flag fails this
    // condition too.
    if (!alleRijen)
        condities.push_back("HlvKlanten.Flag<>0");
    THlvAdoQuery q(" SELECT " + velden + "\r\n FROM " +
                       SqlJoin("HlvKlanten", 0, tabel, SqlEqStr("HlvKlanten.ID", tabel + ".KlantID", false)) +
                       SqlWhere(SqlAnd(condities)) + "\r\n ORDER BY HlvKlanten.Flag ASC",
                   4, {ado::Value(nummer)});
    std::int32_t klant = 0;
    // The rows come in ascending Flag and each one overwrites the last, so the client with the
    // highest Flag wins: Flags 0, 1 and 2 give the client with 2 and aantal 3. The name is taken
    // from that same row. An aantal above 1 tells the caller that the number is not unique;
    // between equal Flags the order is not fixed.
    for (; !q.Eof(); q.Next()) {
        klant = GetIntVeld(q, "KlantID");
        naamVan(q);
        ++aantal;
    }
    return klant;
}

} // namespace

std::int32_t ZoekAangifteID(std::int64_t klantID, std::int32_t belastingMiddel, std::int32_t periode,
                            std::int32_t subNummer, std::int32_t jaar)
{
    if (klantID == 0)
        return 0;
    // Year 0 stands for the program's current tax year, so a return of another year is found only
    // when its year is passed.
    if (jaar == 0)
        jaar = BelastingJaar;
    // All five keys exactly, sub-number 0 included: the return key is unique, so there is one row at most.
    THlvAdoQuery q(" SELECT ID\r\n FROM HlvAangifte" +
                       SqlWhere(SqlAnd({"KlantID = " + std::to_string(klantID), "Jaar = " + std::to_string(jaar),
                                        "Periode = " + std::to_string(periode),
                                        "BelastingMiddel = " + std::to_string(belastingMiddel),
                                        "SubNummer = " + std::to_string(subNummer)})),
                   4);
    return q.Eof() ? 0 : GetIntVeld(q, "ID");
}

std::string ZoekFiNummer(std::int64_t klantID, std::int32_t belastingMiddel)
{
    if (klantID == 0)
        return {};
    const std::string waar = SqlWhere(SqlSleutel("KlantID", klantID));
    const std::string bedrijf = " SELECT FiNummer as FI \r\n FROM HlvBedrijven" + waar;
    const std::string persoon = " SELECT SoFiNummer as FI \r\n FROM HlvPersonen" + waar;
    // Kind 4 reads only the company and the person kinds only the person. For the others the
    // client may be either, so both tables are asked; UNION folds equal numbers into one row, and
    // only the first row is used.
    const std::string sql = IsPersoonsMiddel(belastingMiddel) ? persoon
                            : belastingMiddel == 4        ? bedrijf
                                                          : bedrijf + " UNION " + persoon;
    try {
        THlvAdoQuery q(sql, 4);
        // Raised into the catch below, so that a missing client is reported the same way as a
        // failed query; the caller gets an empty text in both cases.
        if (q.Eof())
            throw std::runtime_error("Klant met KlantID = " + std::to_string(klantID) + " niet gevonden");
        return FiscaalNummerNegenCijfers(q.AsString("FI"));
    } catch (const std::exception& e) {
        MeldDatabaseFout("ZoekFiNummer", "Het zoeken op fiscaal nummer", e.what());
        return {};
    }
}

// The number is compared exactly as given, so it must already have the form in which the column
// stores it; ZoekKlantOpFiNummer normalises it first.
std::int32_t ZoekBedrijfOpFiNummer(const std::string& nummer, std::string& naam, bool alleRijen, int& aantal)
{
    naam.clear();
    return ZoekOpNummer("HlvBedrijven.KlantID, HlvBedrijven.Bedrijfsnaam, HlvBedrijven.Bedrijfsnaam_A",
                        "HlvBedrijven", "FiNummer", nummer, alleRijen, aantal,
                        [&](const THlvAdoQuery& q) { naam = GetTekstVeldMetAccenten(q, "Bedrijfsnaam"); });
}

std::int32_t ZoekPersoonOpSoFiNummer(const std::string& nummer, std::string& naam, bool alleRijen, int& aantal)
{
    naam.clear();
    return ZoekOpNummer(SqlFieldList("HlvPersonen", {"KlantID", "Voorvoegsels", "Tussenvoegsels", "Achternaam"}),
                        "HlvPersonen", "SoFiNummer", nummer, alleRijen, aantal, [&](const THlvAdoQuery& q) {
                            naam = VoegNaamSamen(q.AsString("Voorvoegsels"), q.AsString("Tussenvoegsels"),
                                                 q.AsString("Achternaam"));
                        });
}

// Searches all rows, clients with Flag 0 included, and drops the name and the count: a caller that
// must know whether the number is unique uses ZoekBedrijfOpFiNummer.
std::int32_t ZoekBedrijfIDOpFiNummer(const std::string& nummer)
{
    std::string naam;
    int aantal = 0;
    return ZoekBedrijfOpFiNummer(nummer, naam, true, aantal);
}

std::int32_t ZoekPersoonIDOpSoFiNummer(const std::string& nummer)
{
    std::string naam;
    int aantal = 0;
    return ZoekPersoonOpSoFiNummer(nummer, naam, true, aantal);
}

std::int32_t ZoekKlantOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel, bool alleRijen,
                                 bool& isBedrijf, std::string& naam)
{
    isBedrijf = false;
    const std::string negen = FiscaalNummerUitTekst(nummer);
    // A text that yields no fiscal number ends here without a query, and naam keeps what the
    // caller had in it.
    if (negen.empty())
        return 0;
    int aantal = 0;
    const bool persoon = belastingMiddel == 1 || belastingMiddel == 6 || belastingMiddel == 7 || belastingMiddel == 8;
    if (!persoon) {
        const std::int32_t klant = ZoekBedrijfOpFiNummer(negen, naam, alleRijen, aantal);
        // A company found ends the search, and for kind 4 so does a company not found. For kind 3,
        // a number that only a person has gives 0 here and goes on to the person search, which
        // clears naam again; isBedrijf then stays false.
        if (klant != 0 || belastingMiddel == 4) {
            isBedrijf = klant != 0;
            return klant;
        }
    }
    return ZoekPersoonOpSoFiNummer(negen, naam, alleRijen, aantal);
}

std::int32_t ZoekKlantIDOpFiNummer(const std::string& nummer, std::int32_t belastingMiddel, bool alleRijen)
{
    bool isBedrijf = false;
    std::string naam;
    return ZoekKlantOpFiNummer(nummer, belastingMiddel, alleRijen, isBedrijf, naam);
}

std::string GetBedrijfsnaam(std::int64_t klantID)
{
    THlvAdoQuery q(4);
    if (!SelectBedrijf(q, klantID))
        return {};
    return GetTekstVeldMetAccenten(q, "Bedrijfsnaam");
}

std::string TrimMetSpatie(const std::string& tekst)
{
    // The space comes only after a part that has text, so parts can be joined without double
    // spaces where one is empty.
    const std::string t = Trim(tekst);
    return t.empty() ? t : t + " ";
}

std::string PersoonsNaam(const HlvPersonenRec& rec)
{
    // An empty title, "J.", "de", "Boer" and no suffix join to "J. de Boer " and the outer Trim
    // takes the last space off.
    return Trim(TrimMetSpatie(rec.Titel) + TrimMetSpatie(rec.Voorvoegsels) + TrimMetSpatie(rec.Tussenvoegsels) +
                TrimMetSpatie(rec.Achternaam) + TrimMetSpatie(rec.Achtervoegsels));
}

void GetPersoonNaam(std::int64_t klantID, std::string& achternaam, std::string& volledigeNaam)
{
    // Both outputs are cleared first, so an unknown client gives empty names and not those of an
    // earlier call.
    achternaam.clear();
    volledigeNaam.clear();
    THlvAdoQuery q(4);
    if (!SelectPersoon(q, klantID))
        return;
    HlvPersonenRec rec;
    LeesPersoon(q, rec);
    achternaam = rec.Achternaam;
    volledigeNaam = PersoonsNaam(rec);
}

std::string GetPersoonsNaam(std::int64_t klantID)
{
    std::string achternaam, naam;
    GetPersoonNaam(klantID, achternaam, naam);
    return naam;
}

std::string GetKlantNaam(std::int64_t klantID)
{
    // The person is tried when there is no company row, and also when the company's name is empty.
    const std::string naam = GetBedrijfsnaam(klantID);
    return naam.empty() ? GetPersoonsNaam(klantID) : naam;
}

std::int32_t ZoekKantoor(const std::string& kolom, const std::string& waarde, std::string& naam)
{
    // Nothing to search for: naam is left as it was, whereas a search without rows empties it.
    if (waarde.empty())
        return 0;
    // The column name becomes part of the SQL text, so it goes through the catalogue check, which
    // raises for an unknown column; the value itself goes in as a parameter.
    const std::string k = GecontroleerdeKolom("HlvKantoren", kolom);
    THlvAdoQuery q(" SELECT ID, " + k + ", Kantoornaam, Kantoornaam_A\r\n FROM HlvKantoren" + SqlWhere(k + " = ?") +
                       "\r\n ORDER BY ZvmID DESC",
                   4, {ado::Value(waarde)});
    // naam is input as well as output. A given name picks among offices that share the value; with
    // an empty one the first office that has a name is taken. The rows come in descending ZvmID,
    // and when none meets the test, the last row read is the answer.
    const std::string gegeven = naam;
    std::int32_t id = 0;
    std::string gevonden;
    for (; !q.Eof(); q.Next()) {
        id = GetIntVeld(q, "ID");
        gevonden = GetTekstVeldMetAccenten(q, "Kantoornaam");
        if (gegeven.empty() ? !gevonden.empty() : GelijkGenormaliseerd(gevonden, gegeven))
            break;
    }
    naam = gevonden;
    return id;
}

std::int32_t ZoekKantoorOpBECONnr(const std::string& waarde, std::string& naam)
{
    return ZoekKantoor("BECONnr", waarde, naam);
}

std::int32_t ZoekKantoorOpBSNofFiConsulent(const std::string& waarde, std::string& naam)
{
    return ZoekKantoor("BSNofFiConsulent", waarde, naam);
}

std::string GetKantoorOmschrijving(std::int64_t kantoorID)
{
    // The description comes from the office list in memory, not from a query, so an office that is
    // not in that list gives an empty text.
    if (kantoorID == 0)
        return {};
    TIDstringlist& lijst = GetKantorenLijst();
    const int i = lijst.IndexOfID(static_cast<std::int32_t>(kantoorID));
    return i < 0 ? std::string() : lijst.Strings(i);
}

std::string GetKantoorVeld(const std::string& kolom, std::int64_t kantoorID)
{
    // A missing office and an empty column both give an empty text; callers that must tell them
    // apart need GetTekstVeldBijID itself.
    std::string waarde;
    return GetTekstVeldBijID("HlvKantoren", kolom, kantoorID, waarde) ? waarde : std::string();
}

std::string GetBECONnrVanKantoor(std::int64_t kantoorID)
{
    return GetKantoorVeld("BECONnr", kantoorID);
}

std::string GetKantoorEKAblobTabel(std::int64_t kantoorID)
{
    return GetKantoorVeld("EKAblobTabel", kantoorID);
}

std::string GetKantoorCorvaneTenant(std::int64_t kantoorID)
{
    return GetKantoorVeld("CorvaneTenant", kantoorID);
}

std::string GetKantoorNaamVanID(std::int64_t kantoorID)
{
    HlvKantorenRec rec;
    return GetKantoor(kantoorID, rec) ? rec.Kantoornaam : std::string();
}

bool LeesDocumentInfo(std::int64_t id, HlvDocumentenRec& rec)
{
    // SqlSleutel keeps the condition for ID 0, so that finds no row; rec is then left untouched.
    THlvAdoQuery q(" SELECT *\r\n FROM HlvDocumenten" + SqlWhere(SqlSleutel("ID", id)), 4);
    if (q.Eof())
        return false;
    rec.Blobtabel = GetTekst255(q, "Blobtabel");
    rec.Flag = GetIntVeld(q, "Flag");
    rec.Bestandsnaam = GetTekst255(q, "Bestandsnaam");
    rec.Omschrijving = GetTekst255(q, "Omschrijving");
    rec.AlleenLezen = q.FieldByName("AlleenLezen").AsBoolean();
    rec.SoortDocument = GetTekst255(q, "SoortDocument");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    return true;
}

bool GetKlantenVanDocument(std::int64_t documentID, std::vector<std::int32_t>& klanten, bool alleRijen)
{
    THlvAdoQuery q(" SELECT KlantID\r\n FROM HlvKlantenDocumenten" +
                       SqlWhere(SqlAnd({SqlEqInt("DocumentID", documentID), SqlFlagFilter(alleRijen)})),
                   3);
    // Without rows klanten keeps its old contents, so the result must be tested before the list is
    // used.
    if (q.Eof())
        return false;
    klanten.clear();
    for (; !q.Eof(); q.Next())
        klanten.push_back(GetIntVeld(q, "KlantID"));
    return true;
}

bool SelectSoortDocument(THlvAdoQuery& q, const std::string& code)
{
    if (code.empty())
        return false;
    // The query is the caller's: it is closed before it is reused and stays open on the found row
    // for the caller to read. An empty code returns earlier and leaves it as it was.
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvSoortDocumenten" + SqlWhere("Code = ?"), {ado::Value(code)});
    return !q.Eof();
}

namespace {

// Workbooks and presentations were stored with the Word kind: they keep their own extension, so that the
// desktop opens them with their own program.
bool IsOfficeExtensie(const std::string& bestand)
{
    // Cut to the dot and three characters so that newer forms match too: "docx" becomes ".DOCX"
    // and then ".DOC".
    const std::string ext = ("." + UpCaseStr(FileExtNoDot(bestand))).substr(0, 4);
    return ext == ".DOC" || ext == ".XLS" || ext == ".PPT" || ext == ".PPS";
}

} // namespace

bool OpenDocumentBestand(const std::string& bestand, const std::string& soort)
{
    // A kind that is not named below keeps the file's own name and extension.
    std::string naam = bestand;
    if (soort == "PDF_tekst")
        naam = ForceerExtensie(bestand, ".pdf");
    else if (soort == "RTF-tekst")
        naam = ForceerExtensie(bestand, ".rtf");
    else if (soort == "Word-document" && !IsOfficeExtensie(bestand))
        naam = ForceerExtensie(bestand, ".doc");
    else if (soort == "ASCII-tekst")
        naam = ForceerExtensie(bestand, ".txt");
    if (UpCaseStr(naam) != UpCaseStr(bestand)) {
        // Only the extension changes: the file stays in its own folder.
        if (std::filesystem::path(naam).parent_path() != std::filesystem::path(bestand).parent_path())
            return false;
        ForceRename(bestand, naam);
    }
    return OpenOfDrukBestand(true, naam);
}

std::int64_t TelRecords(const std::string& tabel, const std::string& conditie)
{
    // Built with the name as given first, so that the report in the catch has a statement to show
    // even when GecontroleerdeTabel refuses the table. The condition is inserted as SQL text; -1
    // means failure, as 0 is a valid count.
    std::string sql = " SELECT  COUNT(*) as AANTAL\r\n FROM " + tabel + SqlWhere(conditie);
    try {
        sql = " SELECT  COUNT(*) as AANTAL\r\n FROM " + GecontroleerdeTabel(tabel) + SqlWhere(conditie);
        THlvAdoQuery q(sql, 2);
        return q.AsInteger("AANTAL");
    } catch (const std::exception& e) {
        MeldDatabaseFout("TelRecords (" + sql + ")", "Het tellen van de rijen in de database", e.what());
        return -1;
    }
}

bool DropTabel(const std::string& tabel)
{
    try {
        // An unknown table raises in the name check, so it gives false just like a refused DROP,
        // and nothing is reported here.
        return GetHlvDataModule()->ExecSqlCmd(" DROP TABLE " + GecontroleerdeTabel(tabel), false);
    } catch (const std::exception&) {
        return false;
    }
}

void KoppelVeldenAanKolommen(THlvRijenSet& q, const std::vector<TLijstKolom>& kolommen)
{
    // Every field of the result starts hidden under its own name; only those that a visible list
    // column names are shown, in the order of the list.
    q.Weergave.clear();
    if (q.Rijen())
        for (const ado::ResultColumn& c : q.Rijen()->Fields())
            q.Weergave.push_back({c.name, c.name, false});
    std::size_t positie = 0;
    for (const TLijstKolom& k : kolommen) {
        if (k.Breedte <= 0 || !k.Zichtbaar || k.WeergaveNaam == "TypeKlantKleur")
            continue;
        for (std::size_t i = 0; i < q.Weergave.size(); ++i) {
            if (UpCaseStr(q.Weergave[i].Veld) != UpCaseStr(k.Veldnaam))
                continue;
            // A copy, because the erase below would leave a reference pointing at another field.
            THlvRijenSet::TVeldWeergave veld = q.Weergave[i];
            veld.Label = ZonderUnderscores(k.Titel);
            veld.Zichtbaar = true;
            q.Weergave.erase(q.Weergave.begin() + static_cast<std::ptrdiff_t>(i));
            // The position is capped because a column without a field counts too: with one field
            // and the second column naming it, positie is 1 while the list is empty after the
            // erase, so it goes in at 0.
            q.Weergave.insert(q.Weergave.begin() + static_cast<std::ptrdiff_t>(std::min(positie, q.Weergave.size())),
                              veld);
            break;
        }
        ++positie;
    }
}

} // namespace halvorin

#include "online/migration_manager.h"

#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "forms/main_window_links.h"
#include "online/migration_package.h"
#include "online/migration_status.h"
#include "returnmodel/code_tables.h"

#include <QDateTime>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvorin {

namespace {

constexpr const char* kIsNull = " IS NULL ";

} // namespace

int MigratieTab(int code)
{
    switch (code) {
    case 10:
    case 20:
    case 60:
        return 3;
    case 30:
    case 40:
    case 50:
        return 2;
    case 70:
        return 4;
    default:
        return 1;
    }
}

std::string MigratieLijstSQL(int tab, const std::string& soortDocument, std::int64_t kantoorID,
                             std::vector<ado::Value>& parameters)
{
    std::string sql =
        " SELECT  DISTINCT HlvMigratie.ID as IDmigratie, HlvDocumenten.ID as IDdocumenten, HlvKlantenDocumenten.Kenmerk, "
        "HlvUitExtraJaar.AangifteVerzonden as AangifteLBverzonden, HlvUitSchatVelden.AangifteVerzonden as "
        "AangifteVerzonden, HlvMigratie.DatumGemaakt, HlvMigratie.MigratieStatus, HlvMigratie.DatumMigratie, "
        "HlvMigratie.ServerResponse, HlvKlanten.KantoorID, HlvDocumenten.SoortDocument, HlvDocumenten.Omschrijving, "
        "HlvDocumenten.Bestandsnaam, HlvDocumenten.Flag, '' AS Document, '' AS VerzondenOp, '' AS StatusMigratie"
        "\r\n FROM HlvDocumenten INNER JOIN HlvKlantenDocumenten ON (HlvDocumenten.ID = HlvKlantenDocumenten.DocumentID)"
        " INNER JOIN HlvKlanten ON (HlvKlantenDocumenten.KlantID = HlvKlanten.ID)"
        " LEFT OUTER JOIN HlvUitSchatVelden ON (HlvKlantenDocumenten.KlantID = HlvUitSchatVelden.KlantID) AND "
        "(HlvUitSchatVelden.Jaar = 2021)"
        " LEFT OUTER JOIN HlvUitExtraJaar ON (HlvKlantenDocumenten.KlantID = HlvUitExtraJaar.KlantID) AND "
        "(HlvUitExtraJaar.Jaar = 2021)"
        " LEFT OUTER JOIN HlvMigratie ON (HlvMigratie.AangifteDocID = HlvDocumenten.ID)";
    std::string conditie;
    const std::string geenStatus = std::string("MigratieStatus") + kIsNull;
    switch (tab) {
    case 0:
        conditie = "(HlvDocumenten.Flag = 1) AND (HlvUitExtraJaar.AangifteVerzonden IS NULL ) AND "
                   "(HlvUitSchatVelden.AangifteVerzonden IS NULL ) AND (" + geenStatus + ")";
        break;
    case 1:
        conditie = "(HlvDocumenten.Flag = 1) AND ((HlvUitSchatVelden.AangifteVerzonden IS NOT NULL ) OR "
                   "(HlvUitExtraJaar.AangifteVerzonden IS NOT NULL )) AND (" + geenStatus + ")";
        break;
    case 2:
        conditie = "(MigratieStatus = 30) OR (MigratieStatus = 50)";
        break;
    case 3:
        conditie = "(MigratieStatus = 60) OR (MigratieStatus = 20) OR (MigratieStatus = 10) OR "
                   "((HlvDocumenten.Flag = 3) AND (" + geenStatus + "))";
        break;
    default:
        conditie = "(MigratieStatus = 40) OR (MigratieStatus = 70)";
        break;
    }
    sql += "\r\n WHERE (" + conditie + ") AND (SoortDocument = ?)";
    parameters.push_back(ado::Value(soortDocument));
    if (kantoorID != 0) {
        sql += " AND (KantoorID = ?)";
        parameters.push_back(ado::Value(kantoorID));
    }
    // Only the returns of the login's own groups, as in the return chooser.
    std::string opslag;
    OpslagtabelFilter(HuidigeModule(), opslag);
    if (!opslag.empty())
        sql += " AND " + opslag;
    return sql;
}

std::string MigratieVeldNaam(const std::string& veld)
{
    if (veld == "Document")
        return "Bestandsnaam";
    if (veld == "VerzondenOp")
        return "HlvUitSchatVelden.AangifteVerzonden";
    if (veld == "StatusMigratie")
        return "MigratieStatus";
    return veld;
}

std::string StatusMigratieTekst(const ado::Value& migratieStatus, std::int64_t flag)
{
    if (!migratieStatus.IsNull())
        return MigratieStatusTekst(static_cast<std::int32_t>(migratieStatus.AsInteger()));
    switch (flag) {
    case 0:
        return "verwijderd";
    case 1:
        return {};
    case 2:
        return "geconverteerd";
    case 3:
        return "Gemigreerd via bulkmigratie";
    default:
        return "HOERA, dit kan niet!";
    }
}

namespace {

bool MagInUploadNaam(unsigned char b)
{
    if (b == ' ' || b == '!' || (b >= '#' && b <= ')') || (b >= '+' && b <= '.') || (b >= '0' && b <= '9') ||
        b == ';' || b == '=' || (b >= '@' && b <= '[') || (b >= ']' && b <= '{') || b == '}' || b == '~')
        return true;
    // The letters of the code page: the accented capitals and small letters (not the multiplication and
    // division signs between them) and the few below them.
    if (b >= 0xC0)
        return b != 0xD7 && b != 0xF7;
    return b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F;
}

} // namespace

std::string VeiligeUploadNaam(const std::string& naam, std::string& weggelaten)
{
    std::string uit;
    for (const char c : naam) {
        if (MagInUploadNaam(static_cast<unsigned char>(c))) {
            if (c != ' ' || (!uit.empty() && uit.back() != ' '))
                uit += c;
        } else if (weggelaten.find(c) == std::string::npos) {
            weggelaten += c;
        }
    }
    while (!uit.empty() && uit.back() == ' ')
        uit.pop_back();
    return uit;
}

std::string WeggelatenUitNaamTekst(const std::string& weggelaten)
{
    if (weggelaten.empty())
        return {};
    std::string genoemd;
    for (const char c : weggelaten) {
        if (!genoemd.empty())
            genoemd += ", ";
        const auto b = static_cast<unsigned char>(c);
        // A control character has no face of its own: it is named by its code.
        genoemd += b < 0x20 || b == 0x7F ? "teken " + std::to_string(b) : "\"" + std::string(1, c) + "\"";
    }
    return weggelaten.size() == 1
               ? "Het teken " + genoemd + " kan niet in de naam van het bestand staan en is weggelaten."
               : "De tekens " + genoemd + " kunnen niet in de naam van het bestand staan en zijn weggelaten.";
}

std::string DocumentTekst(const std::string& bestandsnaam)
{
    const std::size_t punt = bestandsnaam.find_last_of('.');
    const std::size_t scheiding = bestandsnaam.find_last_of("/\\");
    if (punt == std::string::npos || (scheiding != std::string::npos && punt < scheiding))
        return bestandsnaam;
    return bestandsnaam.substr(0, punt);
}

std::string VerzondenOpTekst(const std::string& kenmerk, const ado::Value& lbVerzonden, const ado::Value& verzonden)
{
    const ado::Value& datum = LoCaseStr(kenmerk) == "x" ? lbVerzonden : verzonden;
    if (datum.IsNull())
        return {};
    return DatumTekstMetTeken(DatumNaarTekst(datum.AsDateTime()), '-');
}

std::vector<std::string> MigreerDocumenten(const std::vector<TMigratieDocument>& documenten, TCorvaneSync& sync,
                                           const TMigratieRun& run)
{
    std::vector<std::string> regels;
    sync.BeginActie();
    for (const TMigratieDocument& d : documenten) {
        if (run.Stop && run.Stop->load())
            break;
        const std::string& bestand = d.Bestandsnaam;
        bool einde = false;
        std::string stroom;
        std::string fout;
        if (run.RechtOpDocument && !run.RechtOpDocument(d.DocumentID)) {
            regels.push_back("FOUT - " + bestand + ": Geen rechten op dit document");
        } else if (!run.MaakStroom || !run.MaakStroom(d.DocumentID, stroom, fout)) {
            regels.push_back("FOUT - " + bestand + ": " + fout);
        } else {
            // An unexpected answer of the service is this document's failure; the run goes on.
            try {
                std::string sessie;
                if (!sync.UploadMigratiebestand(bestand, stroom, 255, sessie)) {
                    regels.push_back("FOUT - " + bestand + ": " + sync.MigratieResultaatTekst(70));
                    einde = sync.LoginCancelled();
                } else if (sync.ExportMode()) {
                    SetMigratieStatus(d.DocumentID, 20, {});
                    regels.push_back("Klaargezet - " + run.ExportMap + DocumentTekst(bestand) + ".smf");
                } else if (!sessie.empty()) {
                    SetMigratieStatus(d.DocumentID, 30, sessie);
                    regels.push_back("OK - " + bestand + ": Geuploaded naar Corvane");
                } else {
                    regels.push_back("FOUT - " + bestand + ": " + kGeenSessieMelding);
                }
            } catch (const std::exception& e) {
                regels.push_back("FOUT - " + bestand + ": " + e.what());
            }
        }
        if (run.Stap)
            run.Stap();
        if (einde)
            break;
    }
    return regels;
}

int CheckUploads(TCorvaneSync& sync, const std::string& soortDocument, const std::atomic<bool>* stop,
                 const std::function<void(int aantal)>& begin, const std::function<void()>& stap)
{
    THlvAdoQuery q(" SELECT HlvMigratie.ID, HlvMigratie.ServerResponse, HlvMigratie.DatumGemaakt, "
                   "HlvMigratie.AangifteDocID\r\n FROM HlvMigratie INNER JOIN HlvDocumenten ON "
                   "(HlvMigratie.AangifteDocID = HlvDocumenten.ID)\r\n WHERE (HlvDocumenten.SoortDocument = ?) AND "
                   "(MigratieStatus IN (30, 50, 40))",
                   2, {ado::Value(soortDocument)});
    struct TRij {
        std::int64_t id;
        std::string sessie;
        double gemaakt;
        std::int64_t document;
    };
    std::vector<TRij> rijen;
    for (; !q.Eof(); q.Next())
        rijen.push_back({q.AsInteger("ID"), q.AsString("ServerResponse"),
                         q.FieldByName("DatumGemaakt").IsNull() ? 0.0 : q.FieldByName("DatumGemaakt").AsDateTime(),
                         q.FieldByName("AangifteDocID").IsNull() ? 0 : q.AsInteger("AangifteDocID")});
    q.Close();
    if (rijen.empty())
        return 0;
    if (begin)
        begin(static_cast<int>(rijen.size()));
    sync.BeginActie();
    int gelukt = 0;
    for (const TRij& rij : rijen) {
        if ((stop && stop->load()) || sync.LoginCancelled())
            break;
        int code = 40;
        bool antwoord = false;
        if (!sync.ExportMode()) {
            try {
                antwoord = sync.QueryMigratieStatus(rij.sessie, code);
            } catch (const std::exception& e) {
                FoutMelding(std::string("Fout bij ophalen migratiestatus:\r\n") + e.what());
            }
        }
        if (antwoord) {
            THlvTransactie transactie;
            UpdateTabelIntOpID("HlvMigratie", "MigratieStatus", code, rij.id);
            if (code == 60) {
                // The row's creation moment stands for the migration moment.
                UpdateTabelDatumTijdOpID("HlvMigratie", "DatumMigratie", rij.gemaakt < 0.1 ? Nu() : rij.gemaakt,
                                         rij.id);
                if (rij.document != 0)
                    UpdateTabelIntOpID("HlvDocumenten", "Flag", 3, rij.document);
                ++gelukt;
            }
        }
        if (stap)
            stap();
    }
    return gelukt;
}

void ResetMigratie(std::int64_t documentID)
{
    THlvTransactie transactie;
    UpdateTabelIntOpID("HlvDocumenten", "Flag", 1, documentID);
    ExecSqlParams("DELETE FROM HlvMigratie WHERE AangifteDocID = ?", {ado::Value(documentID)});
}

bool MaakMigratieStroom(const TMigratieOmgeving& omgeving, std::int64_t documentID, std::string& stroom,
                        std::string& fout)
{
    std::string map = GetTempMap();
    std::string reden;
    if (map.empty() || !EnsureDir(map, reden)) {
        fout = "Fout bij aanmaken opslaggebied migratiebestanden:\r\n" + reden;
        return false;
    }
    const std::string bestand = map + "/" + omgeving.SectieNaam + "_" +
                                QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz").toStdString() + ".smf";
    bool gelukt = false;
    try {
        std::atomic<std::uint16_t> voortgang{0};
        std::atomic<bool> annuleren{false};
        std::string reden2;
        if (!MaakMigratieBestand(omgeving, bestand, std::to_string(documentID), reden2, voortgang, annuleren))
            throw std::runtime_error(reden2);
        if (!WaitForFile(bestand, reden2, 5))
            throw std::runtime_error(reden2);
        std::ifstream in(TekstNaarPad(bestand), std::ios::binary);
        std::stringstream inhoud;
        inhoud << in.rdbuf();
        stroom = inhoud.str();
        gelukt = true;
    } catch (const std::exception& e) {
        fout = "Fout bij aanmaken migratiebestand:\n\r" + bestand + "\n\r" + e.what();
    }
    ForceDeleteZonderMelding(bestand);
    ForceDeleteZonderMelding(MigratieLogNaam(bestand));
    return gelukt;
}

} // namespace halvorin

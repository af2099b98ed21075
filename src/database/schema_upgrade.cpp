#include "database/schema_upgrade.h"

#include "foundation/service_slots.h"

#include "database/assessments.h"
#include "database/backup_compaction.h"
#include "database/code_table_fills.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/data_repairs.h"
#include "database/database_info.h"
#include "database/database_rights.h"
#include "database/documents.h"
#include "database/program_objects.h"
#include "database/return_lock_triggers.h"
#include "database/return_info_repairs.h"
#include "database/save_mark_places.h"
#include "database/schema_operations.h"
#include "database/sending_info.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/sqlite_table_rebuild.h"
#include "database/starting_schema.h"
#include "database/table_creators.h"
#include "database/table_definition.h"
#include "database/upgrade_migrations.h"
#include "database/upgrade_repairs.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/log_file.h"
#include "foundation/service_slots.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"
#include "platform/ado/lock_waits.h"
#include "platform/ado/server_roles.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

HLV_INGANG(TUpgradeVoortgang, UpgradeVoortgang);

TUpgradeHaken& UpgradeHaken()
{
    // The code tables are filled from the program's own constant tables after step 62.
    static TUpgradeHaken haken = [] {
        TUpgradeHaken h;
        auto vul = [](void (*f)()) {
            return [f](THlvDataModule&) {
                f();
                return true;
            };
        };
        h.VulBelastingMiddelTabel = vul(&VulBelastingMiddelTabel);
        h.VulBezwaarBeroepCodes = vul(&VulBezwaarBeroepCodes);
        h.VulPeriodeTabel = vul(&VulPeriodeTabel);
        h.VulTaakCodeTabel = vul(&VulTaakCodeTabel);
        h.VulStatusCodes = vul(&VulStatusCodes);
        h.VulAanslagCodes = vul(&VulAanslagCodes);
        h.BergNieuweSoortDocument = [](THlvDataModule&, const std::string& code, const std::string& toepassing,
                                       const std::string& omschrijving, const std::string& extentie) {
            halvorin::BergNieuweSoortDocument(code, toepassing, omschrijving, "0", extentie);
        };
        h.UpdTblHlvStatusCode = &halvorin::UpdTblHlvStatusCode;
        h.UpdTblHlvStatusRegel = &halvorin::UpdTblHlvStatusRegel;
        h.UpdTblHlvAangifte = &halvorin::UpdTblHlvAangifte;
        h.UpdTblHlvGebruikers = &halvorin::UpdTblHlvGebruikers;
        h.RepareerHlvAangifteUniqueContraint = &halvorin::RepareerHlvAangifteUniqueContraint;
        h.repareerAanslagen = [](THlvDataModule&) {
            halvorin::repareerAanslagen();
            return true;
        };
        h.OntDubbelAangifteInfo = [](THlvDataModule&) { return halvorin::OntDubbelAangifteInfo(); };
        h.RepareerDatumTijd = [](THlvDataModule& m) {
            halvorin::RepareerDatumTijd(m);
            return true;
        };
        h.RepareerEKAenAanslagenklantID = [](THlvDataModule& m) {
            halvorin::RepareerEKAenAanslagenklantID(m);
            return true;
        };
        h.RepareerDatumInAanslagen = [](THlvDataModule& m) {
            halvorin::RepareerDatumInAanslagen(m);
            return true;
        };
        h.UpdateVpBKlantendDocumentenKenmerk = [](THlvDataModule& m) {
            halvorin::UpdateVpBKlantendDocumentenKenmerk(m);
            return true;
        };
        h.VulKlantIDVerzendInfo = [](THlvDataModule&) {
            VulKlantIDVerzendInfo();
            return true;
        };
        return h;
    }();
    return haken;
}

namespace {

using K = TKolomSoort;

bool OpSqlite(THlvDataModule& m) { return m.ConStrInfo().ProviderType == 0; }

// The column definition a step adds: the type word followed by " NULL" (or " NOT NULL").
std::string Def(K soort, int lengte = 0, bool nietNull = false)
{
    TTabelKolomDefinitie k{"", soort, lengte, nietNull, {}};
    return " " + TypeWoord(k) + (nietNull ? " NOT NULL" : " NULL");
}

struct Veld {
    const char* kolom;
    std::string definitie;
};

// Adds the missing columns in order; false at the first one that is not added.
bool Velden(const std::string& tabel, std::initializer_list<Veld> velden)
{
    std::vector<std::pair<std::string, std::string>> lijst;
    lijst.reserve(velden.size());
    for (const Veld& v : velden)
        lijst.emplace_back(v.kolom, v.definitie);
    return AddFields(tabel, lijst);
}

// Runs a part of a step; an exception answers false: the log keeps the step's message and the engine's text,
// the user reads what failed and what to do.
bool MetMelding(const std::string& melding, TMsgDlgType soort, const std::function<bool()>& deel)
{
    try {
        return deel();
    } catch (const std::exception& e) {
        FoutMelding(melding + e.what(), true);
        MessageDialog(DatabaseFoutTekst(kBijwerkenNaarVersie, e.what()), soort, mbOKAlleen, 0);
        return false;
    }
}

// A part whose outcome does not count. On the server a failed statement would spoil the step's transaction,
// so the part runs under a savepoint that is rolled back when it fails.
void NietTellend(THlvDataModule& m, const std::function<bool()>& deel)
{
    ado::Connection& c = m.OpenVerbinding();
    const bool punt = !OpSqlite(m) && c.InTrans();
    if (punt)
        c.Execute("SAVEPOINT niet_tellend");
    bool gelukt = false;
    try {
        gelukt = deel();
    } catch (const std::exception& e) {
        m.LogSql(std::string("Niet gelukt: ") + e.what());
    }
    if (punt) {
        try {
            if (!gelukt)
                c.Execute("ROLLBACK TO SAVEPOINT niet_tellend");
            c.Execute("RELEASE SAVEPOINT niet_tellend");
        } catch (const std::exception&) {
        }
    }
}

bool Hook(const TUpgradeHaken::Actie& actie, THlvDataModule& m) { return actie ? actie(m) : true; }

void BergSoort(THlvDataModule& m, const char* code, const char* toepassing, const char* omschrijving,
               const char* extentie)
{
    if (UpgradeHaken().BergNieuweSoortDocument)
        UpgradeHaken().BergNieuweSoortDocument(m, code, toepassing, omschrijving, extentie);
}

// Grants on a secured database; the statement's own error box is shown by GrantTabel.
bool Grant(THlvDataModule& m, const std::string& tabel, const std::string& rechten)
{
    return !IsBeveiligdeDatabase(m) || GrantTabel(tabel, rechten);
}

// The primary-key columns of a table as the catalogue gives them.
std::vector<std::string> PrimaryKeyKolommen(THlvDataModule& m, const std::string& tabel)
{
    std::vector<std::string> uit;
    for (const ado::CatalogIndex& i : m.OpenVerbinding().Indexes(tabel))
        if (i.primaryKey)
            uit = i.columns;
    if (uit.empty())
        for (const ado::CatalogColumn& k : m.OpenVerbinding().Columns(tabel))
            if (k.primaryKey)
                uit.push_back(k.name);
    return uit;
}

bool GelijkeNamen(std::vector<std::string> a, std::vector<std::string> b)
{
    auto klein = [](std::vector<std::string>& v) {
        for (std::string& s : v)
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    };
    klein(a);
    klein(b);
    return a == b;
}

const ado::CatalogColumn* Kolom(const std::vector<ado::CatalogColumn>& kolommen, const std::string& naam)
{
    for (const ado::CatalogColumn& k : kolommen)
        if (GelijkeNamen({k.name}, {naam}))
            return &k;
    return nullptr;
}

// Step 18: HlvEkaStatus keyed on (Bestelnummer, BECONnr). A table already keyed so is left alone. Any failing
// part fails the step, so that the number never passes a table without its key.
bool NieuweSleutelEkaStatus(THlvDataModule& m)
{
    const std::string tabel = "HlvEkaStatus";
    const auto kolommen = m.OpenVerbinding().Columns(tabel);
    const ado::CatalogColumn* becon = Kolom(kolommen, "BECONnr");
    const bool goedeSleutel = GelijkeNamen(PrimaryKeyKolommen(m, tabel), {"Bestelnummer", "BECONnr"});
    if (!(goedeSleutel && becon && !becon->nullable)) {
        if (!IsDbBeheerder(m))
            return false;
        RemovePrimaryKeys(tabel);
        m.ExecSqlRows("DELETE FROM HlvEkaStatus WHERE BECONnr IS NULL OR BECONnr = ''");
        if (OpSqlite(m)) {
            ado::Connection& c = m.OpenVerbinding();
            std::vector<std::string> items =
                MetKolomDefinitie(LeesSqliteTabelDefinitie(c, tabel), "BECONnr", Def(K::Tekst, 10, true));
            items.push_back(PrimaryKeyConstraint(tabel, std::vector<std::string>{"Bestelnummer", "BECONnr"}));
            m.LogSql("Herbouw van tabel HlvEkaStatus met de sleutel Bestelnummer, BECONnr");
            HerbouwSqliteTabel(c, tabel, items);
        } else {
            m.ExecSqlRows("ALTER TABLE HlvEkaStatus ALTER COLUMN BECONnr SET NOT NULL");
            m.ExecSqlRows("ALTER TABLE HlvEkaStatus ADD " +
                          PrimaryKeyConstraint(tabel, std::vector<std::string>{"Bestelnummer", "BECONnr"}));
        }
        m.UpdateLog.push_back("Primary Key aangepast van tabel HlvEkaStatus");
    }
    if (!CreateIndex({"Bestelnummer"}, tabel, true))
        throw std::runtime_error("Index op Bestelnummer niet aangemaakt");
    return true;
}

// Step 46: HlvAangifte.DocumentID a nullable integer; left alone when it is one already.
bool DocumentIDNullable(THlvDataModule& m)
{
    const auto kolommen = m.OpenVerbinding().Columns("HlvAangifte");
    const ado::CatalogColumn* k = Kolom(kolommen, "DocumentID");
    if (k && k->nullable && k->typeName.find("INT") != std::string::npos)
        return true;
    if (!IsDbBeheerder(m))
        return false;
    if (OpSqlite(m)) {
        ado::Connection& c = m.OpenVerbinding();
        HerbouwSqliteTabel(c, "HlvAangifte",
                           MetKolomDefinitie(LeesSqliteTabelDefinitie(c, "HlvAangifte"), "DocumentID", Def(K::Integer)));
    } else {
        m.ExecSqlRows("ALTER TABLE HlvAangifte ALTER COLUMN DocumentID TYPE INTEGER USING DocumentID::integer");
        m.ExecSqlRows("ALTER TABLE HlvAangifte ALTER COLUMN DocumentID DROP NOT NULL");
    }
    m.UpdateLog.push_back("Veld DocumentID aangepast in tabel HlvAangifte");
    return true;
}

bool Stap(THlvDataModule& m, std::int32_t stap)
{
    const std::string fa = "Fout bij aanpassen tabel ";
    switch (stap) {
    case 1:
        return MetMelding(fa + "HlvUitSchatVelden: \r\n", mtError,
                          [] { return Velden("HlvUitSchatVelden", {{"Flag", Def(K::Integer)}}); });
    case 2:
        return MetMelding(fa + "HlvKantoren: \r\n", mtError,
                          [] { return Velden("HlvKantoren", {{"InleverSchema", Def(K::Blob)}}); });
    case 3:
        if (!MetMelding(fa + "HlvEKAstatus: \r\n", mtError, [] {
                return Velden("HlvEkaStatus", {{"Flag", Def(K::Integer)},
                                               {"BECONnr", Def(K::Tekst, 10)},
                                               {"ProcesStatus", Def(K::Integer)},
                                               {"Proces", Def(K::Integer)},
                                               {"DatumBESANN", Def(K::DatumTijd)}});
            }))
            return false;
        return MetMelding(fa + "HlvDatabaseInfo: \r\n", mtError,
                          [] { return Velden("HlvDatabaseInfo", {{"Instellingen", Def(K::Blob)}}); });
    case 4:
        BergSoort(m, "EKA", "ZokWin", "Elektronische Kopi\xEBn van Aanslagen", "RTF");
        return MetMelding(fa + "HlvKantoren: \r\n", mtError,
                          [] { return Velden("HlvKantoren", {{"EKAblobTabel", Def(K::Tekst, 50)}}); });
    case 5:
        return MetMelding(fa + "HlvEKAstatus: \r\n", mtError,
                          [] { return Velden("HlvEkaStatus", {{"Toestemming", Def(K::Tekst, 1)}}); });
    case 6: return CreateHlvAdvQuery(1);
    case 7:
        return MetMelding(fa + "HlvEKA: \r\n", mtError, [] {
            return Velden("HlvEKA", {{"Flag", Def(K::Integer)}, {"DatumInvoer", Def(K::DatumTijd)}});
        });
    case 8:
        return MetMelding(fa + "HlvEKA: \r\n", mtError, [] {
            return Velden("HlvEKA", {{"Status", Def(K::Integer)},
                                     {"Trefnaam", Def(K::Tekst, 50)},
                                     {"UitersteBetDtm", Def(K::Tekst, 255)}}) &&
                   Velden("HlvEkaStatus", {{"OrigineelBestNr", Def(K::Integer)}});
        });
    case 9:
    case 10:
        return MetMelding(fa + "HlvAanslagen: \r\n", mtError, [] {
            return Velden("HlvAanslagen",
                          {{"Aanslagnummer", Def(K::Tekst, 20)}, {"Belastbaar2", Def(K::Integer)},
                           {"Belasting2", Def(K::Integer)}, {"Belastbaar3", Def(K::Integer)},
                           {"Belasting3", Def(K::Integer)}, {"HeffingsKortingen", Def(K::Integer)},
                           {"HeffingsRente", Def(K::Integer)}, {"Boetes", Def(K::Integer)},
                           {"Betaald", Def(K::Integer)}, {"Flag", Def(K::Integer)}});
        });
    case 11:
    case 12:
        if (!MetMelding(fa + "HlvBedrijven: \r\n", mtError, [] {
                return Velden("HlvBedrijven", {{"BetaaltVPB", Def(K::Logisch)},
                                               {"BetaaltBTW", Def(K::Logisch)},
                                               {"BetaaltLB", Def(K::Logisch)}});
            }))
            return false;
        return MetMelding(fa + "HlvKlanten: \r\n", mtError,
                          [] { return Velden("HlvKlanten", {{"DatumKlantTot", Def(K::DatumTijd)}}); });
    case 14:
    case 15:
        if (!MetMelding("Fout bij Update 15, aanpassen tabel HlvUitSchatVelden: \r\n", mtError,
                        [] { return Velden("HlvUitSchatVelden", {{"RecordInBatchJN", Def(K::Tekst, 1)}}); }))
            return false;
        return MetMelding("Fout bij Update 15, aanpassen tabel HlvEkaStatus: \r\n", mtError,
                          [] { return Velden("HlvEkaStatus", {{"RecordInBatchJN", Def(K::Tekst, 1)}}); });
    case 16: return CreateHlvKantorenJaren(1);
    case 17:
        return MetMelding(fa + "HlvUitSchatVelden: \r\n", mtError, [] {
            const std::string d = Def(K::DatumTijd);
            return Velden("HlvUitSchatVelden", {{"AangiBijKlant", d}, {"TerugkopUit", d}, {"GegsOntvKlant", d},
                                                {"TerugKopSchat", d}, {"BezwaarIn", d}, {"BeroepIn", d},
                                                {"InCassatie", d}});
        });
    case 18:
        return MetMelding("Fout bij aanpassen Primary Key HlvEkaStatus: \r\n", mtError,
                          [&m] { return NieuweSleutelEkaStatus(m); });
    case 19:
        return MetMelding(fa + "HlvAdvQuery: \r\n", mtError,
                          [] { return Velden("HlvAdvQuery", {{"GridKolommen", Def(K::Blob)}}); });
    case 20:
        return MetMelding("Fout in UpdateStatusInfo:\r\n", mtWarning, [] {
            return CreateHlvTaakCode(1) && CreateHlvStatusCode(1) && CreateHlvPeriode(1) && CreateHlvAangifte(1) &&
                   CreateHlvStatusRegel(1);
        });
    case 23:
        return MetMelding("Fout in UpdateHlvTaken:\r\n", mtWarning, [&m] {
            const TUpgradeHaken& h = UpgradeHaken();
            return CreateHlvTaakCode(1) && Hook(h.VulTaakCodeTabel, m) && CreateHlvTaken(1) && CreateHlvOpvraag(1) &&
                   Hook(h.UpdTblHlvStatusCode, m) && Hook(h.UpdTblHlvStatusRegel, m) &&
                   Hook(h.UpdTblHlvAangifte, m) && Hook(h.UpdTblHlvGebruikers, m);
        });
    case 24: return MetMelding("Fout in UpdateHlvConversie:\r\n", mtWarning, [] { return CreateHlvConversie(1); });
    case 25:
        return MetMelding("Fout in UpdateHlvConversieGrantSelect:\r\n", mtWarning, [&m] {
            NietTellend(m, [&m] { return Grant(m, "HlvConversie", "SELECT, INSERT, DELETE, UPDATE"); });
            return true;
        });
    case 26:
        return MetMelding("Fout in UpdateHlvAanslagenEnGebruikers:\r\n", mtWarning, [&m] {
            if (!Velden("HlvAanslagen", {{"WijktAf", Def(K::Integer)}}))
                return false;
            NietTellend(m, [] {
                SetColumnDefaultInt("HlvGebruikers", "Flag", 1);
                return true;
            });
            return true;
        });
    case 27:
        return MetMelding("Fout in UpdateUitschatVelden:\r\n", mtWarning,
                          [] { return Velden("HlvUitSchatVelden", {{"OpmerkingUS", Def(K::Tekst, 150)}}); });
    case 29:
        return MetMelding(fa + "HlvAanslagen: \r\n", mtError,
                          [] { return Velden("HlvAanslagen", {{"Toelichting", Def(K::Tekst, 255)}}); });
    case 30:
        return MetMelding("Fout in UpdateHlvAanslagCode:\r\n", mtWarning,
                          [&m] { return CreateHlvAanslagCode(1) && Hook(UpgradeHaken().VulAanslagCodes, m); });
    case 31:
        return MetMelding("Fout in UpdateUSOpmerking_2:\r\n", mtWarning,
                          [] { return Velden("HlvUitSchatVelden", {{"OpmerkingUSJaarAfh", Def(K::Tekst, 150)}}); });
    case 32:
        return MetMelding("Fout in UpdateKantorenJaren_2:\r\n", mtWarning, [] {
            const std::string i = Def(K::Integer), d = Def(K::DatumTijd);
            return Velden("HlvKantorenJaren",
                          {{"UitstelXMLVolgNr", i}, {"UitstelXMLDatum", d}, {"AanPostenXMLVolgNr", i},
                           {"AanPostenXMLDatum", d}, {"IbSO_XMLVolgNr", i}, {"IbSO_XMLDatum", d},
                           {"VpbSchat_XMLVolgNr", i}, {"VpbSchat_XMLDatum", d}});
        });
    case 33:
        return MetMelding("Fout in UpdateUSVelden_Ass_2:\r\n", mtWarning, [&m] {
            if (!Velden("HlvUitSchatVelden", {{"Assistent2ID", Def(K::Integer)}}))
                return false;
            NietTellend(m, [] { return AddForeignKey("HlvUitSchatVelden", "Assistent2ID", "HlvGebruikers"); });
            return true;
        });
    case 34:
        return MetMelding("Fout in UpdateZVMdb:\r\n", mtWarning, [&m] {
            for (const char* oud : {"HlvVerzendDocument", "HlvVerzending"})
                if (TableExists(oud) && !m.ExecSqlCmd(std::string(" DROP TABLE ") + oud, true))
                    return false;
            BergSoort(m, "XML-bestand", "", "eXtended Markup Language", "XML");
            if (!(CreateHlvCertificaten(1) && CreateHlvZVM(1) && CreateHlvVerzendInfo(1) &&
                  CreateHlvOntvangstInfo(1) && CreateHlvZvmDispMode(1) &&
                  Velden("HlvKantoren", {{"ZvmID", Def(K::Integer)}})))
                return false;
            NietTellend(m, [] { return AddForeignKey("HlvKantoren", "ZvmID", "HlvZVM"); });
            return true;
        });
    case 35:
        return MetMelding("Fout in UpdateUS_VaVt:\r\n", mtWarning, [] {
            const std::string i = Def(K::Integer);
            return Velden("HlvUitSchatVelden",
                          {{"SchattingMsgId", Def(K::Tekst, 50)}, {"VaVtMsgIdVol", Def(K::Tekst, 50)},
                           {"VaVtStatusVol", i}, {"VaVtVerzondenOpVol", Def(K::DatumTijd)},
                           {"VaVtAangOfEchtVol", i}, {"VaVtPartnerIDVol", i}}) &&
                   Velden("HlvKantorenJaren", {{"EKAbest_VolgNr", i}}) &&
                   Velden("HlvKantoren", {{"BSNofFiConsulent", Def(K::Tekst, 9)}}) && CreateHlvSubBedrijven(1);
        });
    case 36:
        return Velden("HlvVerzendInfo", {{"BijwerkenNodig", Def(K::Logisch)}}) &&
               Velden("HlvZvmDispMode", {{"DatumMutatie", Def(K::DatumTijd)}});
    case 37: return CreateHlvKlantenGebruikers(1);
    case 39:
        return Grant(m, "HlvSubBedrijven", "SELECT, INSERT, UPDATE") &&
               Grant(m, "HlvKlantenGebruikers", "SELECT, INSERT, DELETE, UPDATE");
    case 40:
        return MetMelding("Fout in UpdateTbv2010:\r\n", mtWarning, [] {
            const std::string i = Def(K::Integer), t50 = Def(K::Tekst, 50);
            return Velden("HlvUitSchatVelden",
                          {{"VaVtMsgIdNu", t50}, {"VaVtStatusNu", i}, {"VaVtVerzondenOpNu", Def(K::DatumTijd)},
                           {"VaVtAangOfEchtNu", i}, {"VaVtPartnerIDNu", i}, {"VaVtGevuldNu", i},
                           {"VaVtGevuldVol", i}, {"VaVtFoutNu", t50}, {"VaVtFoutVol", t50}}) &&
                   Velden("HlvVerzendInfo", {{"ServerResponse", Def(K::Tekst, 255)}});
        });
    case 41:
        return MetMelding("Fout in UpdateHlvSubDocumenten:\r\n", mtWarning, [] { return CreateHlvSubDocumenten(1); });
    case 42:
        return MetMelding("GrantDeleteOnKoppeltabellen: ", mtError, [&m] {
            for (const char* t : {"HlvZvmDispMode", "HlvSubDocumenten", "HlvKlantenGebruikers", "HlvKlantenDocumenten",
                                  "HlvDocumentenGebruikers", "HlvConversie", "HlvProgrammaGebruikers"})
                NietTellend(m, [&m, t] { return Grant(m, t, "SELECT, INSERT, DELETE, UPDATE"); });
            return true;
        });
    case 43:
        return MetMelding("Fout in UpdateUS_AanwijsPosten:\r\n", mtWarning,
                          [] { return Velden("HlvUitSchatVelden", {{"AanwijsPost", Def(K::Tekst, 1)}}); });
    case 44:
        return MetMelding("Fout in UpdateHlvEKAStatus: \r\n", mtError,
                          [] { return Velden("HlvEkaStatus", {{"BerichtGUID", Def(K::Tekst, 50)}}); });
    case 45:
        return MetMelding("Fout in UpdateHlvKlantenDocumenten: \r\n", mtError,
                          [] { return Velden("HlvKlantenDocumenten", {{"Kenmerk", Def(K::Tekst, 3)}}); });
    case 46: {
        BergSoort(m, "RTF-tekst", "Word", "Tekst met opmaak", "RTF");
        BergSoort(m, "PDF_tekst", "Adobe", "Tekstdocument", "PDF");
        BergSoort(m, "XML-bestand", "", "eXtended Markup Language", "XML");
        BergSoort(m, "XBRL-bestand", "", "eXtensible Business Reporting Language", "XBRL");
        BergSoort(m, "EDI-bestand", "", "Electronic Data Interchange", "EDI");
        BergSoort(m, "DELETED", "", "(document is verwijderd)", "");
        const auto k = m.OpenVerbinding().Columns("HlvAangifte");
        const ado::CatalogColumn* doc = Kolom(k, "DocumentID");
        if (!(doc && doc->nullable && doc->typeName.find("INT") != std::string::npos))
            DropForeignKeyOfColumn("HlvAangifte", "DocumentID");
        const std::string i = Def(K::Integer);
        return DocumentIDNullable(m) && AddForeignKey("HlvAangifte", "DocumentID", "HlvDocumenten") &&
               Velden("HlvOpvraag", {{"DatumDeadline", Def(K::DatumTijd)}, {"GebruikerID", i}}) &&
               AddForeignKey("HlvOpvraag", "GebruikerID", "HlvGebruikers") &&
               Velden("HlvUitSchatVelden", {{"BiljetType", i}, {"InUitstelZichtbaar", Def(K::Tekst, 1)}}) &&
               Velden("HlvVerzendInfo", {{"KlantID", i}, {"GebruikerID", i}}) &&
               AddForeignKey("HlvVerzendInfo", "KlantID", "HlvKlanten") &&
               AddForeignKey("HlvVerzendInfo", "GebruikerID", "HlvGebruikers") && CreateHlvFunctieCode(1) &&
               Velden("HlvGebruikers", {{"Email", Def(K::Tekst, 255)}, {"Manager1ID", i}, {"Manager2ID", i},
                                        {"FunctieCode", i}}) &&
               AddForeignKey("HlvGebruikers", {"FunctieCode"}, "HlvFunctieCode", {"Code"}) &&
               Hook(UpgradeHaken().VulKlantIDVerzendInfo, m);
    }
    case 47:
        return MetMelding("Fout in UpdateHlvKlanten: \r\n", mtError, [] {
            return Velden("HlvKlanten", {{"DatumKlantSinds", Def(K::DatumTijd)},
                                         {"VolMachtOntvangen", Def(K::DatumTijd)}}) &&
                   Velden("HlvGebruikers", {{"BijwerkenNodig", Def(K::Logisch)}}) && CreateHlvNotitie(1) &&
                   CreateHlvAantekening(1);
        });
    case 48:
        return MetMelding("Fout in Update48: \r\n", mtError, [&m] {
            if (!(Velden("HlvInspecties", {{"PostPlaats", Def(K::Tekst, 25)}}) && CreateHlvBtwJaar(1)))
                return false;
            for (const char* k : {"VerzendStatus", "ZvmID", "Gearchiveerd", "Flag"})
                NietTellend(m, [k] { return CreateIndex({k}, "HlvVerzendInfo", true); });
            return true;
        });
    case 49:
        return MetMelding("Fout in UpdateUS_BcnRegBijzInci: \r\n", mtError, [] {
            return Velden("HlvUitSchatVelden",
                          {{"InBeconRegeling", Def(K::Tekst, 1)}, {"BijzInciUitstel", Def(K::Tekst, 1)}});
        });
    case 50:
        return MetMelding("Fout in UpdateBezwaarEnBeroep: \r\n", mtError, [&m] {
            return Velden("HlvCertificaten", {{"FingerPrintSHA1", Def(K::Tekst, 255)}, {"KeyLength", Def(K::Integer)}}) &&
                   Velden("HlvAanslagen", {{"BelastbaarBedragExt", Def(K::Valuta)},
                                           {"BelastingExt", Def(K::Valuta)},
                                           {"AangifteID", Def(K::Integer)}}) &&
                   AddForeignKey("HlvAanslagen", "AangifteID", "HlvAangifte") && CreateHlvBezwaarBeroepCode(1) &&
                   CreateHlvBezwaar(1) && CreateHlvFoutMeldingen(1) && CreateHlvBelastingMiddel(1) &&
                   Hook(UpgradeHaken().RepareerHlvAangifteUniqueContraint, m);
        });
    case 51:
        return MetMelding("Fout in Update51: \r\n", mtError, [&m] {
            const std::string t4 = Def(K::Tekst, 4);
            if (!(Velden("HlvUitSchatVelden", {{"InToeslagZichtbaar", Def(K::Tekst, 1)}, {"ZorgToeslagSitu", t4},
                                               {"HuurToeslagSitu", t4}, {"KindOpvangSitu", t4},
                                               {"KindBudgetSitu", t4}, {"VerborgenPersoon", Def(K::Tekst, 1)}}) &&
                  Velden("HlvInspecties", {{"BezoekPlaats", Def(K::Tekst, 25)}})))
                return false;
            for (const char* k : {"ProFormaBezwaarID", "UitspraakID", "BezwaarschriftID"})
                if (!FieldExists("HlvBezwaar", k) &&
                    !(AddField("HlvBezwaar", k, Def(K::Integer)) && AddForeignKey("HlvBezwaar", k, "HlvDocumenten")))
                    return false;
            SetColumnDefaultInt("HlvAangifte", "SubNummer", 0);
            BergSoort(m, "HTML-bestand", "", "Webpagina", "HTML");
            BergSoort(m, "Excel-document", "Excel", "Spreadsheet", "XLS");
            BergSoort(m, "PowerPoint-document", "Powerpoint", "Presentatie", "PPT");
            return true;
        });
    case 52:
        return MetMelding("Fout in Update52: \r\n", mtError,
                          [] { return Velden("HlvKantoren", {{"BSNvoorToeslagen", Def(K::Tekst, 9)}}); });
    case 53:
        return MetMelding("Fout in Update53: \r\n", mtError, [] {
            const std::string t255 = Def(K::Tekst, 255), i = Def(K::Integer);
            return Velden("HlvKlanten", {{"SpecialFilter", Def(K::Tekst, 1)}}) &&
                   Velden("HlvUitSchatVelden",
                          {{"UitGevraagdDoor", i}, {"VaVerzondenDoor", i}, {"OpParkeerLijst", Def(K::Tekst, 1)}}) &&
                   Velden("HlvGebruikers", {{"GebrVoorvoegsels", Def(K::Tekst, 80)},
                                            {"GebrTussenvoegsels", Def(K::Tekst, 20)},
                                            {"GebrAchternaam", Def(K::Tekst, 80)}}) &&
                   Velden("HlvZVM", {{"OTPcertID", i}}) && AddForeignKey("HlvZVM", "OTPcertID", "HlvCertificaten") &&
                   Velden("HlvCertificaten", {{"IssuedTo", t255}, {"IssuedBy", t255}, {"SerialNumber", t255},
                                              {"IdentNummer", t255}}) &&
                   Velden("HlvKantoren", {{"HandelsRegisterNummer", Def(K::Tekst, 25)}});
        });
    case 54:
        return MetMelding("Fout in UpdateUsMaakVPBExtraJaar: \r\n", mtError, [] {
            return CreateHlvUitExtraJaar(1) && Velden("HlvUitSchatVelden", {{"XtraJaar", Def(K::Tekst, 1)}});
        });
    case 55:
        return MetMelding("Fout in UpdateMaakSBAtabellen: \r\n", mtError, [] {
            const std::string i = Def(K::Integer);
            return Velden("HlvVerzendInfo", {{"BankUploadedOp", Def(K::DatumTijd)}}) &&
                   Velden("HlvEKA", {{"BerichtSoort", i}, {"IsSBA", Def(K::Logisch)}, {"VolgNummer", i},
                                     {"Periode", i}}) &&
                   CreateHlvSBAstatus(1) &&
                   Velden("HlvSBAstatus", {{"Flag", Def(K::Integer, 0, true)},
                                           {"MachtigingOpvragenOp", Def(K::DatumTijd)},
                                           {"Foutmelding", Def(K::Tekst, 255)},
                                           {"SBAsNIETophalen", Def(K::Logisch, 0, true)},
                                           {"DatumMutatie", Def(K::DatumTijd, 0, true)},
                                           {"MuMaStatus", Def(K::Integer, 0, true)}});
        });
    case 56:
        return MetMelding("Fout in Update56: \r\n", mtError, [] {
            return Velden("HlvKantoren", {{"KoepelOrganisatie", Def(K::Tekst, 255)}}) &&
                   Velden("HlvPersonen", {{"DatumOverlijden", Def(K::DatumTijd)}});
        });
    case 57:
        return MetMelding("Fout in Update57: \r\n", mtError, [] {
            const std::initializer_list<Veld> drie = {
                {"Aang1eXVerzon", Def(K::DatumTijd)}, {"BlokRegJN", Def(K::Tekst, 1)}, {"C_VoorVA", Def(K::Tekst, 1)}};
            return Velden("HlvSBAstatus", {{"Toestemming", Def(K::Tekst, 1)}}) && Velden("HlvUitSchatVelden", drie) &&
                   Velden("HlvUitExtraJaar", drie);
        });
    case 58:
        return MetMelding("Fout in Update58: \r\n", mtError, [&m] {
            const std::string t40 = Def(K::Tekst, 40);
            if (!(Velden("HlvKlanten", {{"KlantGUID", t40}}) && Velden("HlvSubBedrijven", {{"SubKlantGUID", t40}}) &&
                  Velden("HlvBedrijven", {{"BTWHoofdBdrGUID", t40}}) && Velden("HlvKantoren", {{"CorvaneTenant", t40}})))
                return false;
            std::int64_t aangemaakt = 0, bezocht = 0;
            if (!VulKlantGUIDs(m, aangemaakt, bezocht))
                return false;
            if (!(CreateHlvMigratie(1) && Velden("HlvOntvangstInfo", {{"MigratieStatus", Def(K::Integer)}})))
                return false;
            BergSoort(m, "Migratie-document", "CORVANE", "Migratie", "smf");
            NietTellend(m, [&m] { return Hook(UpgradeHaken().UpdateVpBKlantendDocumentenKenmerk, m); });
            return true;
        });
    case 59:
        NietTellend(m, [&m] { return Grant(m, "HlvSBAstatus", "SELECT, INSERT, DELETE, UPDATE"); });
        if (!(Velden("HlvAanslagen", {{"Tariefaanpassing", Def(K::Integer)}, {"AftrekEldersBlst", Def(K::Integer)}}) &&
              Velden("HlvPersonen", {{"Voornaam", Def(K::Tekst, 80)}}) &&
              Velden("HlvEKA", {{"OntvangstInfoID", Def(K::Integer)}})))
            return false;
        NietTellend(m, [] { return AddForeignKey("HlvEKA", "OntvangstInfoID", "HlvOntvangstInfo"); });
        return true;
    case 60:
        return Velden("HlvPersonen", {{"Voorvoegsels_A", Def(K::Tekst, 80)},
                                      {"Tussenvoegsels_A", Def(K::Tekst, 20)},
                                      {"Achternaam_A", Def(K::Tekst, 80)}}) &&
               Velden("HlvBedrijven", {{"Bedrijfsnaam_A", Def(K::Tekst, 255)}}) &&
               Velden("HlvSubBedrijven", {{"Bedrijfsnaam_A", Def(K::Tekst, 255)}}) &&
               Velden("HlvKantoren", {{"Kantoornaam_A", Def(K::Tekst, 255)}});
    case 61: {
        const bool jaren = MetMelding("Fout in UpdateKantorenJaren_3:\r\n", mtError, [] {
            const std::string b = Def(K::Blob), d = Def(K::DatumTijd);
            return Velden("HlvKantorenJaren",
                          {{"InleverschemaSBU", b}, {"InleverWaaarschuwingSBU", b}, {"TerugkoppelingUitstel", b},
                           {"Waarschuwingen", b}, {"DatumInleverschema", d}, {"DatumInleverWaarschuwing", d},
                           {"DatumServiceBerichtUitstel", d}, {"WhatsNew", Def(K::Integer)}});
        });
        if (!jaren)
            return false;
        const std::initializer_list<Veld> vier = {{"DatumOntvangst", Def(K::DatumTijd)},
                                                  {"Waarschuwingen", Def(K::Integer)},
                                                  {"StatusOmsch", Def(K::Tekst, 255)},
                                                  {"AanwijsStatus", Def(K::Integer)}};
        return Velden("HlvUitSchatVelden", vier) && Velden("HlvUitExtraJaar", vier);
    }
    case 62:
        return Velden("HlvUitSchatVelden", {{"Motivering", Def(K::Tekst, 255)}}) &&
               Velden("HlvUitExtraJaar", {{"Motivering", Def(K::Tekst, 255)}});
    default: return true;
    }
}

// Steps that may build an SQLite table again (a key, a default, a NOT NULL column or a column type, also the
// default that the creator of HlvAangifte gives SubNummer); SQLite
// runs them without the outer transaction, since the rebuild is a transaction of its own.
bool KanHerbouwen(std::int32_t stap)
{
    for (std::int32_t s : {18, 20, 23, 26, 33, 34, 46, 50, 51, 53, 55, 59})
        if (s == stap)
            return true;
    return false;
}

// One step in its own transaction: a failed step leaves nothing behind.
bool StapInTransactie(THlvDataModule& m, std::int32_t stap)
{
    const bool eigen = !(OpSqlite(m) && KanHerbouwen(stap));
    if (!eigen)
        return VoerUpdateStapUit(m, stap);
    m.BeginTransaction();
    bool gelukt = false;
    try {
        gelukt = VoerUpdateStapUit(m, stap);
    } catch (...) {
        m.RollbackTransaction();
        throw;
    }
    if (gelukt)
        m.EndTransaction();
    else
        m.RollbackTransaction();
    return gelukt;
}

std::string Regels(std::initializer_list<const char*> regels)
{
    std::string uit;
    bool eerste = true;
    for (const char* r : regels) {
        if (!eerste)
            uit += "\r\n";
        uit += r;
        eerste = false;
    }
    return uit;
}

std::string GeenRechtenMelding()
{
    return Regels({"Het programma moet een aanpassing van de database uitvoeren, ",
                   "maar uw database login heeft hier geen rechten voor. ",
                   "",
                   "Oplossing:",
                   "- Als u handmatig inlogt in de Halvorin programma's (SQL beveiliging):",
                   "  Log in als SA, of als iemand met SA rechten in de SQL Server.",
                   "",
                   "- Als u automatisch inlogt in de Halvorin programma's (NT beveiliging): ",
                   "  Zorg dat uw Windows login in de SQL Server SA rechten heeft.",
                   "",
                   "Dat wil zeggen: bij uw login moet in de SQL Server Management Studio bij",
                   "\"Security/Logins/Eigenschappen/Server Roles\" een vinkje staan bij \"sysadmin\".",
                   "",
                   "(In SQL 2000: Enterprise Manager een vinkje bij \"System Administrator\")"});
}

std::string SluitProgrammasMelding()
{
    return Regels({"Het programma moet een aanpassing aan de database uitvoeren.",
                   "Sluit alle Halvorin programma's af die gebruik maken van deze database.",
                   "Vraag andere gebruikers ook om alle Halvorin programma's te sluiten (indien van toepassing).",
                   "Klik op Ok als deze programma's zijn afgesloten...."});
}

double Nu()
{
    const QDateTime nu = QDateTime::currentDateTime();
    const QDateTime basis(QDate(1899, 12, 30), QTime(0, 0), nu.timeZone());
    return static_cast<double>(basis.msecsTo(nu)) / 86400000.0;
}

// Restores the module's state when the driver ends, whichever way.
class TUpgradeToestand {
public:
    explicit TUpgradeToestand(THlvDataModule& m) : m_(m), logAan_(m.ModuleLogAan()) {}
    void Start()
    {
        m_.UpgradeBezig = true;
        // While the flag is set errors go to the text log only, not into the database's error table.
        tabel_ = InstalleerFoutmeldingenTabel(nullptr);
        ToonBezigMet("Bijwerken van de database...");
        bezig_ = true;
    }
    ~TUpgradeToestand() { Einde(); }
    void Einde()
    {
        if (bezig_) {
            VerbergBezigMet();
            InstalleerFoutmeldingenTabel(tabel_);
            bezig_ = false;
        }
        m_.UpgradeBezig = false;
        m_.ZetModuleLog(logAan_);
    }

private:
    THlvDataModule& m_;
    bool logAan_;
    bool bezig_ = false;
    FoutmeldingenTabel* tabel_ = nullptr;
};

// On the file, the commits of the upgrade's steps are not flushed to disk one by one (synchronous NORMAL in
// write-ahead-log mode): a power loss can cost the last steps but never leaves a damaged file, and every step
// leaves what is already done alone, so the next connect runs them again. The version row is written with full
// flushing again, which brings every step before it to disk: update 62 is only ever recorded for a schema that
// is on disk.
void ZetSynchroon(THlvDataModule& m, bool volledig)
{
    if (!OpSqlite(m) || !m.Verbinding() || m.InTransactie())
        return;
    try {
        m.Verbinding()->Execute(volledig ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL", {});
    } catch (const std::exception& e) {
        m.LogSql(e.what());
    }
}

class TSnelleStappen {
public:
    explicit TSnelleStappen(THlvDataModule& m) : m_(m) { ZetSynchroon(m_, false); }
    ~TSnelleStappen() { ZetSynchroon(m_, true); }
    TSnelleStappen(const TSnelleStappen&) = delete;
    TSnelleStappen& operator=(const TSnelleStappen&) = delete;

private:
    THlvDataModule& m_;
};

bool Herstellingen(THlvDataModule& m)
{
    const TUpgradeHaken& h = UpgradeHaken();
    if (!(Hook(h.VulBelastingMiddelTabel, m) && Hook(h.VulBezwaarBeroepCodes, m) && Hook(h.VulPeriodeTabel, m) &&
          Hook(h.VulTaakCodeTabel, m) && Hook(h.VulStatusCodes, m) && Hook(h.VulAanslagCodes, m)))
        return false;
    Hook(h.repareerAanslagen, m);
    Hook(h.RepareerDatumTijd, m);
    RepareerVenOfBedr(m);
    Hook(h.RepareerEKAenAanslagenklantID, m);
    RepareerJaarinVerzendINfo(m);
    Hook(h.RepareerDatumInAanslagen, m);
    return true;
}

// Indexes that the lists of returns and clients need (their joins on these columns would otherwise scan or
// make an automatic index on every run) and that the upgrade steps do not make. They are made at every
// connect when missing, after the upgrade, on both engines: a database keeps its update number, so the other
// programs that share it see nothing new. A login that may not make them (a secured database) goes on
// without; the administrator's next connect makes them.
struct TLijstIndex {
    const char* tabel;
    const char* kolom;
};
constexpr TLijstIndex kLijstIndexen[] = {
    {"HlvAangifte", "DocumentID"},
};

void MaakLijstIndexen(THlvDataModule& m)
{
    if (m.InTransactie() || (IsBeveiligdeDatabase(m) && !IsDbBeheerder(m)))
        return;
    for (const TLijstIndex& ix : kLijstIndexen) {
        try {
            ado::Connection& c = m.OpenVerbinding();
            bool aanwezig = false;
            for (const ado::CatalogIndex& bestaand : c.Indexes(ix.tabel))
                if (!bestaand.columns.empty() && GelijkZonderHoofdletters(bestaand.columns.front(), ix.kolom))
                    aanwezig = true;
            if (aanwezig)
                continue;
            const std::string naam = EngineIndexNaam(ix.tabel, std::string("IX_") + ix.kolom);
            c.Execute("CREATE INDEX " + naam + " ON " + ix.tabel + " (" + ix.kolom + ")", {});
            m.LogSql("Index aangemaakt voor " + std::string(ix.kolom) + " in tabel " + ix.tabel);
        } catch (const std::exception& e) {
            m.LogSql(e.what());
        }
    }
}

// Columns this program adds beyond the numbered steps, made at every connect when missing, as the list
// indexes above: the database keeps its update number, so the other programs that share it see nothing new,
// and a login that may not add them goes on without. HlvDocumenten.LockGezien is the time (UTC, the
// database's clock) at which the program holding a return's lock was last seen running; a program refreshes
// it while it has the return open, so that a lock whose session mark is gone tells a program that lost its
// connection for a moment (a server restart) from one that no longer runs. HlvDocumenten.LockSinds is the
// time (UTC, the database's clock) at which the lock's holder took it: since when he has the return open, for
// a colleague who asks to free it. HlvDocumenten.OpslagMerk is the mark of the last save of the return, which
// programs wrote before the table of marks below came; a database without that table still takes it (see
// documents.h, MarkeerOpslag). HlvDocumenten.Verzendbestand names the last send file made of the return in the
// document, the fingerprint of the figures that file carries and whether the return as stored since carries other
// figures (see send_file_currency.h): a state that every user and workstation reads alike.
struct TLateKolom {
    const char* tabel;
    const char* kolom;
    K soort;
};
constexpr TLateKolom kLateKolommen[] = {
    {"HlvDocumenten", "LockGezien", K::DatumTijd},
    {"HlvDocumenten", "LockSinds", K::DatumTijd},
    {"HlvDocumenten", "OpslagMerk", K::TekstMax},
    {"HlvDocumenten", "Verzendbestand", K::TekstMax},
};

void MaakLateKolommen(THlvDataModule& m)
{
    if (m.InTransactie() || (IsBeveiligdeDatabase(m) && !IsDbBeheerder(m)))
        return;
    for (const TLateKolom& k : kLateKolommen) {
        try {
            ado::Connection& c = m.OpenVerbinding();
            if (c.HasColumns(k.tabel, {k.kolom}).front())
                continue;
            c.Execute(std::string("ALTER TABLE ") + k.tabel + " ADD " + k.kolom + Def(k.soort), {});
            m.LogSql(std::string("Veld ") + k.kolom + " toegevoegd aan tabel " + k.tabel);
        } catch (const std::exception& e) {
            m.LogSql(e.what());
        }
    }
}

// Kinds of document that this program stores and that no numbered step registers (a text file, a Word
// document, a file of a kind it does not recognise), made at every connect when missing, as the late columns
// above: every list that names a document's kind finds a row for it. A login that may not add them goes on
// without; the lists show the documents all the same.
struct TLateSoort {
    const char* code;
    const char* toepassing;
    const char* omschrijving;
    const char* extentie;
};
constexpr TLateSoort kLateSoorten[] = {
    {"ASCII-tekst", "", "Tekstbestand", "TXT"},
    {"Word-document", "Word", "Tekstdocument", "DOC"},
    {"BLOB", "", "Binary Large OBject", "bin"},
};

void MaakLateSoorten(THlvDataModule& m)
{
    if (m.InTransactie() || (IsBeveiligdeDatabase(m) && !IsDbBeheerder(m)))
        return;
    for (const TLateSoort& s : kLateSoorten) {
        try {
            BergSoort(m, s.code, s.toepassing, s.omschrijving, s.extentie);
        } catch (const std::exception& e) {
            m.LogSql(e.what());
        }
    }
}

// Grants `rechten` on the table to er_user when the role lacks one of `nodig`; a refusal goes to the log, and
// the next connect of an administrator tries again.
void GeefRechtenAlsNodig(THlvDataModule& m, const std::string& tabel, const std::string& rechten,
                         std::initializer_list<const char*> nodig)
{
    try {
        ado::Connection& c = m.OpenVerbinding();
        const std::string naam = c.FindTable(tabel);
        if (naam.empty())
            return;
        bool compleet = true;
        for (const char* recht : nodig)
            compleet = compleet && c.HasTablePrivilege("er_user", naam, recht);
        if (compleet)
            return;
        for (const std::string& sql : GrantOpdrachten(naam, rechten, "er_user"))
            c.Execute(sql, {});
        m.LogSql("Rechten " + rechten + " op tabel " + naam + " gegeven aan er_user");
    } catch (const std::exception& e) {
        m.LogSql(e.what());
    }
}

// The columns of the tables of save marks that tell, on the server, who wrote a row and when: the server process
// of the session (Proces), the name the program gave that session (Sessie: "Halvorin-" and a hash of a secret of
// its connection, see the PostgreSQL driver), and the time (UTC, the server's clock) the row was written
// (Geschreven). The server fills them in itself, by their defaults, so that a save writes its row as before,
// also a save of a login on a table that does not have them yet. A row that was there before the columns came
// gets no session and the time they were added: it counts as written then.
std::vector<TTabelKolomDefinitie> MerkKolommen()
{
    const auto metStandaard = [](TTabelKolomDefinitie k, std::string standaard) {
        k.standaard = std::move(standaard);
        return k;
    };
    return {
        metStandaard(Kol(kOpslagMerkRij.processColumn, K::Integer), ProcesVanSessie(HuidigDialect())),
        metStandaard(Txt(kOpslagMerkRij.sessionColumn, 64), NaamVanSessie(HuidigDialect())),
        metStandaard(Kol(kOpslagMerkRij.writtenColumn, K::DatumTijd), NuUtc(HuidigDialect())),
    };
}

// Adds the missing columns to the table of marks of earlier versions. Only the time's default reaches the rows
// already there; the others' defaults are set after the column is added, so that those rows get nothing.
void MaakMerkKolommen(THlvDataModule& m, ado::Connection& c)
{
    const std::vector<TTabelKolomDefinitie> kolommen = MerkKolommen();
    std::vector<std::string> namen;
    for (const TTabelKolomDefinitie& k : kolommen)
        namen.push_back(k.naam);
    std::vector<bool> heeft;
    try {
        heeft = c.HasColumns(kOudeOpslagMerkenTabel, namen);
    } catch (const std::exception& e) {
        m.LogSql(e.what());
        return;
    }
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        const TTabelKolomDefinitie& k = kolommen[i];
        try {
            if (heeft[i])
                continue;
            std::string sql = std::string("ALTER TABLE ") + kOudeOpslagMerkenTabel + " ADD " + k.naam +
                              Def(k.soort, k.lengte);
            if (k.naam == kOpslagMerkRij.writtenColumn)
                sql += " DEFAULT " + k.standaard;
            else
                sql += ", ALTER COLUMN " + k.naam + " SET DEFAULT " + k.standaard;
            c.Execute(sql, {});
            m.LogSql("Veld " + k.naam + " toegevoegd aan tabel " + kOudeOpslagMerkenTabel);
        } catch (const std::exception& e) {
            m.LogSql(e.what());
        }
    }
}

// HlvOpslagMerkRijen: a row of its own per save of a return, written in the save's transaction and deleted once
// its program knows the outcome (see documents.h, MarkeerOpslag); what became of a save whose COMMIT got no
// answer is read from whether its row exists, whatever later saves of the return did. On the server its rows
// also tell who wrote them and when (MerkKolommen), so that the rows that killed programs leave behind can be
// cleaned away (RuimOudeOpslagMerkenOp). Staff may read and add rows and nothing more: a login that may delete
// rows of a table may also lock it whole, and would hold every colleague's save. Their programs delete the rows
// of their own sessions, and old rows, through the table's functions (MakeMarkRowsOwn). The table is made with
// its functions and rights in one transaction: a program that finds the table finds its functions too, and
// until then (a secured database on which no administrator connected since) marks the saves in the return's row.
void MaakOpslagMerkenTabel(THlvDataModule& m)
{
    ado::Connection* c = m.Verbinding();
    const bool server = c && c->engine() == ado::Engine::Postgres;
    if (server) {
        // Objects of the program's names that another login owns are not taken into use: the table of marks is
        // then neither made nor set up (saves mark in the return's row), and the administrator is told which.
        bool merkObject = false;
        try {
            const std::vector<TVreemdObject> vreemd = VreemdeProgrammaObjecten(*c);
            if (!vreemd.empty()) {
                const std::string melding = VreemdeObjectenMelding(vreemd);
                m.LogSql(melding);
                MessageDialog(melding, mtWarning, mbOKAlleen, 0);
            }
            for (const TVreemdObject& o : vreemd)
                merkObject = merkObject || o.merkObject;
        } catch (const std::exception& e) {
            m.LogSql(e.what());
            return;
        }
        if (merkObject)
            return;
    }
    TTabelDefinitie def{
        kOpslagMerkenTabel,
        {Txt("Merk", 40, true), Kol("DocumentID", K::Integer), Kol("DatumInvoer", K::DatumTijd)},
        {Pk({"Merk"})},
        {},
        "SELECT, INSERT"};
    if (server)
        for (TTabelKolomDefinitie& k : MerkKolommen())
            def.kolommen.push_back(std::move(k));
    try {
        if (!TableExists(kOpslagMerkenTabel)) {
            m.BeginTransaction();
            try {
                CreateTable(def.naam, DefinitieItems(def));
                if (server) {
                    c->MakeMarkRowsOwn(kOpslagMerkRij);
                    if (IsBeveiligdeDatabase(m))
                        for (const std::string& sql : GrantOpdrachten(c->FindTable(def.naam), def.rechten, "er_user"))
                            c->Execute(sql, {});
                }
            } catch (...) {
                m.RollbackTransaction();
                throw;
            }
            m.EndTransaction();
            m.LogSql(std::string("Tabel ") + kOpslagMerkenTabel + " aangemaakt");
            return;
        }
        // Made before: functions that went missing are made again, and rights to delete that somebody gave
        // are taken back.
        if (server)
            c->MakeMarkRowsOwn(kOpslagMerkRij);
    } catch (const std::exception& e) {
        m.LogSql(e.what());
        return;
    }
    if (IsBeveiligdeDatabase(m))
        GeefRechtenAlsNodig(m, def.naam, def.rechten, {"SELECT", "INSERT"});
}

// HlvOpslagMerken, the table of marks of earlier versions of the program, is kept as they need it while they
// run: with the columns that say who wrote a row, rows deletable only by their own sessions (the table's rules),
// and staff's rights to read, add and delete rows (their saves delete the rows of their earlier saves, and fail
// without the right). It is never made again.
void HoudOudeOpslagMerkenBij(THlvDataModule& m)
{
    ado::Connection* c = m.Verbinding();
    try {
        if (!c || c->FindTable(kOudeOpslagMerkenTabel).empty())
            return;
    } catch (const std::exception& e) {
        m.LogSql(e.what());
        return;
    }
    if (c->engine() == ado::Engine::Postgres) {
        MaakMerkKolommen(m, *c);
        try {
            c->MakeMarkRowsOwn(kOudeOpslagMerkRij);
        } catch (const std::exception& e) {
            m.LogSql(e.what());
        }
    }
    if (IsBeveiligdeDatabase(m))
        GeefRechtenAlsNodig(m, kOudeOpslagMerkenTabel, "SELECT, INSERT, DELETE", {"SELECT", "INSERT", "DELETE"});
}

// Tables this program adds beyond the numbered steps, made at every connect when missing, as the late columns
// above. A colleague's lock on one of them is waited for a moment only: the connect goes on, and a later
// connect finishes the work.
void MaakLateTabellen(THlvDataModule& m)
{
    if (m.InTransactie() || (IsBeveiligdeDatabase(m) && !IsDbBeheerder(m)))
        return;
    const ado::TKorteSlotWacht kort;
    if (const std::string open = SluitSchemaVoorAnderen(m); !open.empty())
        MessageDialog(open, mtWarning, mbOKAlleen, 0);
    MaakOpslagMerkenTabel(m);
    HoudOudeOpslagMerkenBij(m);
    MaakAangifteSlotBewaking(m);
}

// Cleans away the rows of the tables of save marks that no program needs any more. A program deletes the rows of
// its own saves once it knows their outcome, but one that is killed leaves the row of its last save (and those
// of saves whose COMMIT got no answer) behind for ever. Such a row is needed only while somebody may still ask
// what became of its save: the program that wrote it, while it runs, or that program's next start, which reads
// the save from the file of unknown saves on its own workstation. Neither can be seen from here, so a row goes
// only when both hold:
// - it is older than kMerkRijBewaarDagen by the server's clock. A look at a save whose session started less
//   than that period ago reads a missing row as "not stored"; for a session that started longer ago it says
//   that the outcome cannot be found out, never "not stored" for a save that was stored;
// - no session on the server has the process and the name of the session that wrote it: a program that still
//   runs on that session keeps its rows however long it runs. The name is made from a random secret of that
//   connection, so it is that session's alone. Its start is not compared: the server shows it only to the
//   session's own login, and another login's connect must never take a live session for one that ended.
// Run at every connect on the server, by every login (through the table's function, or where earlier versions
// gave staff the right to delete, as each save deletes its own), as one statement outside any transaction, that
// waits a moment only for a lock another session holds on the table or a row (a connect never waits behind a
// colleague). It changes nothing the user sees: a failure (a login without the right, a table without the
// columns, a lock) is only logged.
void RuimOudeOpslagMerkenOp(THlvDataModule& m)
{
    ado::Connection* c = m.Verbinding();
    if (!c || m.InTransactie() || c->engine() != ado::Engine::Postgres)
        return;
    for (const ado::CommitMarkPlace* plaats : {&kOpslagMerkRij, &kOudeOpslagMerkRij}) {
        try {
            // A function of the cleanup's name that another login made would run in this session, with its
            // rights: the table's cleanup runs only while the table and its functions are an administrator's.
            if (*plaats->cleanFunction && !MerkTabelInGebruik(*c))
                continue;
            // A table that does not exist has none of the columns either.
            const std::vector<bool> heeft =
                c->HasColumns(plaats->table, {plaats->processColumn, plaats->sessionColumn, plaats->writtenColumn});
            if (std::find(heeft.begin(), heeft.end(), false) != heeft.end())
                continue;
            const std::int64_t weg = c->CleanOldMarkRows(*plaats);
            if (weg > 0)
                m.LogSql(std::to_string(weg) + " oude merken van het opslaan verwijderd uit tabel " + plaats->table);
        } catch (const std::exception& e) {
            m.LogSql(e.what());
        }
    }
}

} // namespace

bool VoerUpdateStapUit(THlvDataModule& module, std::int32_t stap)
{
    if (stap < 1 || stap > kLaatsteUpdate)
        return true;
    return Stap(module, stap);
}

void ControleerOfErVeldenOntbreken(THlvDataModule& module)
{
    try {
        THlvDatabaseInfoRec& info = module.DatabaseInfo;
        if (info.UpdateNummer > 45 &&
            (!FieldExists("HlvVerzendInfo", "KlantID") || !FieldExists("HlvCertificaten", "IdentNummer"))) {
            info.UpdateNummer = 45;
            SchrijfDatabaseInfo(module);
        }
    } catch (const std::exception& e) {
        MeldDatabaseFout("ControleerOfErVeldenOntbreken", "Het controleren van de indeling van de database",
                         e.what());
    }
}

bool BijwerkenDatabase(THlvDataModule& module, bool nieuweDatabase)
{
    THlvDatabaseInfoRec& info = module.DatabaseInfo;
    if (info.UpdateNummer == kLaatsteUpdate && info.Informatie < std::string(kSchemaRevisie))
        info.UpdateNummer = 59;
    if (info.UpdateNummer >= kLaatsteUpdate)
        return true;

    TUpgradeToestand toestand(module);
    try {
        module.ZetModuleLog(true);
        module.UpdateLog.clear();
        module.LogSql(MaakLogKop());
        info.UpdateOk = false;
        module.Omgeving().StopRSSProductService();

        if (IsBeveiligdeDatabase(module) && !IsDbBeheerder(module)) {
            MessageDialog(GeenRechtenMelding(), mtWarning, mbOKAlleen, 0);
            return false;
        }
        if (!nieuweDatabase) {
            if (MessageDialog(SluitProgrammasMelding(), mtWarning, Knop(mbOK) | Knop(mbAbort), 0) != mrOk)
                return false;
            if (OpSqlite(module) && !CompacteerVoorUpdate(module))
                return false;
        }
        toestand.Start();
        TSnelleStappen snel(module);
        // The steps, then the code tables and repairs as one last part.
        const std::int32_t eerste = info.UpdateNummer + 1;
        const int delen = kLaatsteUpdate - eerste + 2;
        const auto meld = [delen](int deel) {
            if (UpgradeVoortgang())
                UpgradeVoortgang()(deel, delen);
        };
        for (std::int32_t stap = eerste; stap <= kLaatsteUpdate; ++stap) {
            meld(stap - eerste + 1);
            if (!StapInTransactie(module, stap))
                return false;
        }
        meld(delen);
        if (!Herstellingen(module))
            return false;
        ZetSynchroon(module, true);
        info.UpdateNummer = kLaatsteUpdate;
        info.MajorVersion = 1;
        info.MinorVersion = 1;
        info.UpdateOk = true;
        info.DatumMutatie = Nu();
        info.Informatie = kSchemaRevisie;
        SchrijfDatabaseInfo(module);
        toestand.Einde();
        if (!nieuweDatabase && !module.UpdateLog.empty())
            ToonResultaten(module.UpdateLog, "Aanpassingen van de database", std::nullopt, std::nullopt);
        return true;
    } catch (const std::exception& e) {
        toestand.Einde();
        ErrorMessage(std::string("Fout bij updaten database:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
        // The statements of the run, for whoever looks into the failure.
        ToonLogBestand(GetInstellingenMap() + GetProgrammaNaam() + "_dataModule.log");
        return false;
    }
}

namespace {

// Empty when the login reaches the tables; else what is missing and what the administrator does.
std::string GeenToegangMelding(THlvDataModule& module)
{
    // The owner of the database reaches every table; every other login through its membership of er_user.
    const std::optional<ado::SessionAccess> toegang = ado::AccessOfSession(module.OpenVerbinding(), "er_user");
    if (!toegang || toegang->databaseOwner || toegang->memberOfRole)
        return {};
    const std::string& login = toegang->login;
    return "De login " + login + " heeft geen toegang tot de tabellen van deze database: "
           "de login is geen lid van de rol er_user op de databaseserver.\r\n\r\n"
           "Oplossing: de beheerder geeft de login toegang, verbonden met de database als haar eigenaar:\r\n\r\n"
           "  GRANT er_user TO " + login + ";\r\n\r\n"
           "en zet de login in een documentgroep (GRANT <documentgroep> TO " + login + ";).\r\n"
           "Meld daarna opnieuw aan.";
}

} // namespace

bool BijwerkenNaVerbinden(THlvDataModule& module)
{
    ado::Connection& c = module.OpenVerbinding();
    const std::vector<std::string> tabellen = c.Tables();
    bool nieuw = false;
    if (tabellen.empty()) {
        if (!IsDbBeheerder(module)) {
            MessageDialog(GeenRechtenMelding(), mtWarning, mbOKAlleen, 0);
            return false;
        }
        TSnelleStappen snel(module);
        MaakStartSchema();
        nieuw = true;
    } else if (!TableExists("HlvDatabaseInfo")) {
        std::string melding;
        try {
            melding = VreemdeTabellenMelding(c);
        } catch (const std::exception& e) {
            module.LogSql(e.what());
        }
        MessageDialog(melding.empty() ? "De database bevat tabellen, maar geen tabel HlvDatabaseInfo: het is"
                                        " geen "
                                        "Halvorin database.\r\nDe database is niet aangepast."
                                      : melding,
                      mtError, mbOKAlleen, 0);
        return false;
    } else if (const std::string melding = GeenToegangMelding(module); !melding.empty()) {
        // Said before the first read, which the server would refuse with a bare message of its own.
        MessageDialog(melding, mtError, mbOKAlleen, 0);
        return false;
    }
    LeesDatabaseInfo(module);
    ControleerOfErVeldenOntbreken(module);
    if (!BijwerkenDatabase(module, nieuw))
        return false;
    MaakLijstIndexen(module);
    MaakLateKolommen(module);
    MaakLateSoorten(module);
    MaakLateTabellen(module);
    RuimOudeOpslagMerkenOp(module);
    return true;
}

void VerbindEnBijwerken(THlvDataModule& module)
{
    module.Inloggen();
    if (!BijwerkenNaVerbinden(module))
        throw std::runtime_error("Database update mislukt");
}

} // namespace halvorin

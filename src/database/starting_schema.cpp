/*
 * Builds the tables, indexes and rights that a new database starts with, and puts the first row in
 * HlvDatabaseInfo. The tables are plain data: StartTabellen lists them and MaakTabelDirect turns
 * one entry at a time into a table, its indexes and, on PostgreSQL, its grants. MaakStartSchema
 * drives this within the scope of one transaction object, making the roles first because the
 * grants name them. The functions that run SQL share the data module's connection and log.
 */
#include "database/starting_schema.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/schema_operations.h"
#include "database/table_definition.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"

#include <stdexcept>

namespace halvorin {

namespace {

using K = TKolomSoort;

// Passed as the last field of a table definition. Entries that leave the field out take whatever
// default TTabelDefinitie gives it.
const char* const kAlleRechten = "SELECT, INSERT, DELETE, UPDATE";

// Takes the column by value and hands it back changed, so a default can be given inside a column
// list: Met(Kol("Flag", K::Integer), "1") is the Flag column with default 1.
TTabelKolomDefinitie Met(TTabelKolomDefinitie k, std::string standaard)
{
    k.standaard = std::move(standaard);
    return k;
}

// The one shape shared by the standard storage table and HlvB_er_zokop. DocumentID and KlantID are
// plain integers without a foreign key, so the database neither checks them nor removes a blob
// along with its document or client.
TTabelDefinitie OpslagTabel(const std::string& naam)
{
    return {naam,
            {Kol("ID", K::AutoNummer, true), Kol("Blob", K::Blob), Kol("DocumentID", K::Integer),
             Kol("KlantID", K::Integer), Kol("Jaar", K::Integer)},
            {Pk({"ID"})},
            {{"DocumentID"}},
            kAlleRechten};
}

// In the order their keys need them.
std::vector<TTabelDefinitie> StartTabellen()
{
    // An entry reads: name, columns, constraints, indexes (one inner list of columns per index)
    // and, optionally, rights. In the columns written out below, the flag true marks the members
    // of the primary key.
    std::vector<TTabelDefinitie> t;
    // MaakStartSchema inserts this table's first row and fills only DbGUID, UpdateNummer,
    // UpdateOk, DatumAanmaak and DatumMutatie. A further required column without a default needs a
    // value in that INSERT too.
    t.push_back({"HlvDatabaseInfo",
                 {Txt("DbGUID", 40, true), Kol("UpdateNummer", K::Integer), Kol("UpdateOk", K::Logisch),
                  Kol("MajorVersion", K::Integer), Kol("MinorVersion", K::Integer), Txt("Informatie", 255),
                  Kol("IsBackUp", K::Logisch), Kol("DatumBackUp", K::DatumTijd), Kol("DatumAanmaak", K::DatumTijd),
                  Kol("DatumMutatie", K::DatumTijd), Kol("Instellingen", K::Blob)},
                 {Pk({"DbGUID"})},
                 {}});
    // Refers to no other table, while HlvKantoren, HlvPersonen and HlvBedrijven have keys to it,
    // so it must stay ahead of those three.
    t.push_back({"HlvAdressen",
                 {Kol("ID", K::AutoNummer, true), Txt("StraatPostbus", 255), Txt("Huisnr", 255), Txt("Huisnr2", 255),
                  Txt("Postcode", 255), Txt("Plaats", 255), Txt("Land", 255), Txt("Locatie", 255),
                  Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"ID"})},
                 {{"Postcode"}}});
    // BeCode is supplied by whoever inserts the row, not numbered by the database. The
    // Inspectiecode columns of HlvKlanten and HlvEKA declare no key to this table, so a code that
    // is missing here is accepted there.
    t.push_back({"HlvInspecties",
                 {Kol("BeCode", K::Integer, true), Txt("Plaats", 25), Txt("SoortInsp", 7), Txt("Regio", 25),
                  Txt("Straat", 25), Txt("PcStraat", 7), Txt("Postbus", 25), Txt("PcPostbus", 7),
                  Txt("AntwoordNr", 25), Txt("PcAntwNr", 7), Txt("TelefoonNr", 25), Txt("FaxNr", 25),
                  Txt("PostPlaats", 25), Txt("BezoekPlaats", 25)},
                 {Pk({"BeCode"})},
                 {}});
    // LockGebruikerID has no foreign key. HlvGebruikers already refers to this table, so a key
    // back to it would make a circle that no order of creation satisfies.
    t.push_back({"HlvKantoren",
                 {Kol("ID", K::AutoNummer, true), Txt("BECONnr", 10), Txt("Kantoornaam", 255),
                  Txt("Kantoornaam_A", 255), Kol("BezoekAdresID", K::Integer), Kol("PostAdresID", K::Integer),
                  Txt("Telefoon", 255), Txt("Fax", 255), Txt("Email", 255), Kol("InleverSchema", K::Blob),
                  Txt("EKAblobTabel", 50), Txt("BSNofFiConsulent", 9), Txt("BSNvoorToeslagen", 9),
                  Txt("HandelsRegisterNummer", 25), Txt("KoepelOrganisatie", 255), Txt("CorvaneTenant", 40),
                  Txt("MtvBijzUitstel", 255), Kol("KiParticulierenNr", K::Integer), Kol("KiOndernemersNr", K::Integer),
                  Kol("ZvmID", K::Integer), Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd),
                  Kol("LockGebruikerID", K::Integer)},
                 {Pk({"ID"}), Fk("BezoekAdresID", "HlvAdressen"), Fk("PostAdresID", "HlvAdressen")},
                 {{"BECONnr"}}});
    // Flag gets 1 only when an insert leaves the column out; an explicit NULL stays NULL.
    // Manager1ID and Manager2ID have no key, so the database does not check that they exist.
    t.push_back({"HlvGebruikers",
                 {Kol("ID", K::AutoNummer, true), Txt("Gebruikersnaam", 255), Kol("KantoorID", K::Integer),
                  Txt("Naam", 255), Txt("TelefoonNr", 255), Txt("Email", 255), Kol("Manager1ID", K::Integer),
                  Kol("Manager2ID", K::Integer), Kol("FunctieCode", K::Integer), Kol("BijwerkenNodig", K::Logisch),
                  Txt("GebrVoorvoegsels", 80), Txt("GebrTussenvoegsels", 20), Txt("GebrAchternaam", 80),
                  Met(Kol("Flag", K::Integer), "1"), Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"ID"}), Fk("KantoorID", "HlvKantoren")},
                 {{"Gebruikersnaam"}}});
    // The key over both columns allows one row per user and program. Deleting the user deletes
    // these rows with it.
    t.push_back({"HlvProgrammaGebruikers",
                 {Kol("GebruikerID", K::Integer, true), Txt("Programma", 255, true), Txt("OpslagTabel", 50),
                  Kol("Instellingen", K::Blob)},
                 {Pk({"GebruikerID", "Programma"}), Fk("GebruikerID", "HlvGebruikers", "ID", kCascadeDelete)},
                 {},
                 kAlleRechten});
    // Two inner lists make two separate indexes here, whereas {"KlantID", "Jaar"} at HlvAanslagen
    // makes one index over two columns.
    t.push_back({"HlvKlanten",
                 {Kol("ID", K::AutoNummer, true), Kol("KantoorID", K::Integer), Txt("Klantnummer", 50),
                  Kol("Inspectiecode", K::Integer), Txt("TypeKlant", 1), Txt("TeamDossierNr", 50),
                  Kol("DatumKlantTot", K::DatumTijd), Kol("DatumKlantSinds", K::DatumTijd),
                  Kol("VolMachtOntvangen", K::DatumTijd), Txt("KlantGUID", 40), Txt("SpecialFilter", 1),
                  Kol("LockGebruikerID", K::Integer), Kol("DatumInvoer", K::DatumTijd),
                  Kol("DatumMutatie", K::DatumTijd), Kol("Flag", K::Integer)},
                 {Pk({"ID"}), Fk("KantoorID", "HlvKantoren")},
                 {{"Klantnummer"}, {"KlantGUID"}}});
    // KlantID is both the primary key and the reference to HlvKlanten: a client has at most one
    // row here, and it goes when the client is deleted. HlvBedrijven is tied to the client in the
    // same way, and no constraint stops one client from having a row in both.
    t.push_back({"HlvPersonen",
                 {Kol("KlantID", K::Integer, true), Kol("AdresID", K::Integer), Kol("PartnerID", K::Integer),
                  Txt("Titel", 255), Txt("Voornaam", 80), Txt("Voorvoegsels", 255), Txt("Voorvoegsels_A", 255),
                  Txt("Tussenvoegsels", 255), Txt("Tussenvoegsels_A", 255), Txt("Achternaam", 255),
                  Txt("Achternaam_A", 255), Txt("Achtervoegsels", 255), Txt("Functie", 255), Txt("Afdeling", 255),
                  Txt("Telefoon", 255), Txt("TelefoonWerk", 255), Txt("TelefoonMobiel", 255), Txt("Fax", 255),
                  Txt("Email", 255), Kol("GeboorteDatum", K::DatumTijd), Kol("DatumOverlijden", K::DatumTijd),
                  Txt("SoFiNummer", 20), Txt("Geslacht", 1), Kol("DatumInvoer", K::DatumTijd),
                  Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"KlantID"}), Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete), Fk("AdresID", "HlvAdressen")},
                 {{"SoFiNummer"}, {"Achternaam"}}});
    t.push_back({"HlvBedrijven",
                 {Kol("KlantID", K::Integer, true), Txt("Bedrijfsnaam", 255), Txt("Bedrijfsnaam_A", 255),
                  Kol("BezoekAdresID", K::Integer), Kol("PostAdresID", K::Integer), Txt("Telefoon", 255),
                  Txt("Fax", 255), Txt("Website", 255), Txt("Email", 255), Kol("Vennootschap", K::Logisch),
                  Kol("BetaaltVPB", K::Logisch), Kol("BetaaltBTW", K::Logisch), Kol("BetaaltLB", K::Logisch),
                  Txt("FiNummer", 20), Txt("KvKNummer", 20), Kol("ContactPersoonID", K::Integer),
                  Txt("BTWHoofdBdrGUID", 40), Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"KlantID"}), Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete),
                  Fk("BezoekAdresID", "HlvAdressen"), Fk("PostAdresID", "HlvAdressen")},
                 {{"FiNummer"}, {"Bedrijfsnaam"}}});
    t.push_back({"HlvSoortDocumenten",
                 {Txt("Code", 50, true), Txt("Toepassing", 50), Txt("Omschrijving", 255), Txt("Jaar", 10),
                  Txt("Extentie", 10)},
                 {Pk({"Code"})},
                 {}});
    // Blobtabel and BlobID are indexed as a pair and have no foreign key: such a key would bind
    // BlobID to one fixed table for all rows. SoortDocument is likewise not checked against
    // HlvSoortDocumenten.
    t.push_back({"HlvDocumenten",
                 {Kol("ID", K::AutoNummer, true), Kol("Flag", K::Integer), Kol("BlobID", K::Integer),
                  Txt("Blobtabel", 50), Txt("Bestandsnaam", 255), Txt("Omschrijving", 255),
                  Kol("AlleenLezen", K::Logisch), Txt("SoortDocument", 50), Kol("LockGebruikerID", K::Integer),
                  Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"ID"})},
                 {{"Bestandsnaam"}, {"Blobtabel", "BlobID"}}});
    // Deleting a client or a document removes the link row, not the row at the other side. The
    // primary key begins with KlantID, so a search on DocumentID alone needs the separate index;
    // HlvDocumentenGebruikers has one for the same reason.
    t.push_back({"HlvKlantenDocumenten",
                 {Kol("KlantID", K::Integer, true), Kol("DocumentID", K::Integer, true), Txt("Kenmerk", 3),
                  Kol("Flag", K::Integer)},
                 {Pk({"KlantID", "DocumentID"}), Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete),
                  Fk("DocumentID", "HlvDocumenten", "ID", kCascadeDelete)},
                 {{"DocumentID"}},
                 kAlleRechten});
    t.push_back({"HlvDocumentenGebruikers",
                 {Kol("GebruikerID", K::Integer, true), Kol("DocumentID", K::Integer, true),
                  Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"GebruikerID", "DocumentID"}), Fk("GebruikerID", "HlvGebruikers", "ID", kCascadeDelete),
                  Fk("DocumentID", "HlvDocumenten", "ID", kCascadeDelete)},
                 {{"DocumentID"}},
                 kAlleRechten});
    t.push_back(UitSchatDefinitie("HlvUitSchatVelden"));
    // Adds to the definition just pushed, so this line must directly follow that push_back; with
    // another table in between, the index would land on that one.
    t.back().indexen.push_back({"Blobtabel", "BlobID"});
    // Must come after HlvKlanten and HlvDocumenten, to which it refers, and before HlvAanslagen,
    // whose EkaID refers to it.
    t.push_back({"HlvEKA",
                 {Kol("ID", K::AutoNummer, true), Kol("KlantID", K::Integer), Kol("Bestelnummer", K::Integer),
                  Kol("BelastingSoort", K::Integer), Txt("Aanslagsoort", 10), Txt("BelastingCode", 10),
                  Txt("Aanslagnummer", 20), Kol("Belastingjaar", K::Integer), Kol("Dagtekening", K::DatumTijd),
                  Txt("Aanslagperiode", 10), Kol("Inspectiecode", K::Integer), Txt("FiNummer", 20),
                  Txt("BECONnr", 10), Txt("TeamDossierNr", 50), Kol("Gelezen", K::Logisch),
                  Kol("DatumInvoer", K::DatumTijd), Kol("Status", K::Integer), Txt("Trefnaam", 50),
                  Txt("UitersteBetDtm", 255), Kol("IsSBA", K::Logisch), Kol("BerichtSoort", K::Integer),
                  Kol("VolgNummer", K::Integer), Kol("Periode", K::Integer), Kol("OntvangstInfoID", K::Integer),
                  Kol("DocumentID", K::Integer), Kol("Flag", K::Integer)},
                 {Pk({"ID"}), Fk("KlantID", "HlvKlanten"), Fk("DocumentID", "HlvDocumenten")},
                 {{"FiNummer"}, {"Bestelnummer"}}});
    // The same Bestelnummer may occur more than once, as long as BECONnr differs.
    t.push_back({"HlvEkaStatus",
                 {Kol("Bestelnummer", K::Integer, true), Txt("BECONnr", 10, true), Kol("KlantID", K::Integer),
                  Kol("BelastingSoort", K::Integer), Txt("FiNummer", 20), Kol("OntvangtEKA", K::Logisch),
                  Kol("Flag", K::Integer), Kol("ProcesStatus", K::Integer), Kol("Proces", K::Integer),
                  Kol("DatumBESANN", K::DatumTijd), Txt("Toestemming", 1), Kol("OrigineelBestNr", K::Integer),
                  Txt("RecordInBatchJN", 1), Txt("BerichtGUID", 50)},
                 {Pk({"Bestelnummer", "BECONnr"}), Fk("KlantID", "HlvKlanten")},
                 {{"Bestelnummer"}, {"FiNummer"}}});
    t.push_back({"HlvAanslagen",
                 {Kol("ID", K::AutoNummer, true), Kol("KlantID", K::Integer), Kol("Jaar", K::Integer),
                  Kol("BelastingSoort", K::Integer), Txt("AanslagCode", 20), Txt("Omschrijving", 255),
                  Kol("BelastbaarBedrag", K::Integer), Kol("Belasting", K::Integer), Kol("Datum", K::DatumTijd),
                  Kol("EkaID", K::Integer), Txt("Aanslagnummer", 20), Kol("Belastbaar2", K::Integer),
                  Kol("Belasting2", K::Integer), Kol("Belastbaar3", K::Integer), Kol("Belasting3", K::Integer),
                  Kol("HeffingsKortingen", K::Integer), Kol("HeffingsRente", K::Integer),
                  Kol("Tariefaanpassing", K::Integer), Kol("AftrekEldersBlst", K::Integer), Kol("Boetes", K::Integer),
                  Kol("Betaald", K::Integer), Kol("Flag", K::Integer), Kol("WijktAf", K::Integer),
                  Txt("Toelichting", 255), Kol("AangifteID", K::Integer), Kol("BelastbaarBedragExt", K::Valuta),
                  Kol("BelastingExt", K::Valuta), Kol("DatumInvoer", K::DatumTijd), Kol("DatumMutatie", K::DatumTijd)},
                 {Pk({"ID"}), Fk("KlantID", "HlvKlanten"), Fk("EkaID", "HlvEKA")},
                 {{"KlantID", "Jaar"}}});
    // Has no foreign keys, so its place in the list is free. The second storage table,
    // HlvB_er_zokop, is not listed because MaakStartSchema makes it on PostgreSQL only.
    t.push_back(OpslagTabel(kStandaardOpslagtabel));
    return t;
}

// Logs before executing, so a statement that fails is already in the log when its exception
// arrives. It passes no parameters: SQL with question marks has to go to Execute directly.
void Voer(THlvDataModule& m, const std::string& sql)
{
    m.LogSql(sql);
    m.Verbinding()->Execute(sql, {});
}


// The table comes first, since the indexes and grants need it to exist. With opServer true the
// role er_user must exist already, because PostgreSQL refuses a grant to an unknown role.
void MaakTabelDirect(THlvDataModule& m, const TTabelDefinitie& def, bool opServer)
{
    CreateTable(def.naam, DefinitieItems(def));
    for (const auto& index : def.indexen) {
        // For the index {"Blobtabel", "BlobID"} the loop gives naam "IX_BlobtabelBlobID" and
        // kolommen "Blobtabel,BlobID".
        std::string naam = "IX_", kolommen;
        for (const std::string& k : index) {
            naam += k;
            kolommen += (kolommen.empty() ? "" : ",") + k;
        }
        // The table name goes along because naam alone is not unique: HlvKlantenDocumenten and
        // HlvDocumentenGebruikers both give IX_DocumentID, while SQLite and PostgreSQL do not let
        // two tables in one schema share an index name. The index is not UNIQUE, so duplicate
        // values are allowed.
        Voer(m, "CREATE INDEX " + EngineIndexNaam(def.naam, naam) + " ON " + def.naam + " (" + kolommen + ")");
        m.UpdateLog.push_back("Index aangemaakt voor " + kolommen + " in tabel " + def.naam);
    }
    // SQLite has no roles or GRANT, so this step is for the server only.
    if (opServer)
        for (const std::string& sql : GrantOpdrachten(m.Verbinding()->FindTable(def.naam), def.rechten, "er_user"))
            Voer(m, sql);
}

} // namespace

// For PostgreSQL only, as it reads pg_roles. The name goes unquoted into CREATE ROLE, which folds
// it to lower case, while the search compares it exactly; rol must therefore be a plain lower-case
// identifier.
void MaakRolAlsNodig(const std::string& rol)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m || !m->Verbinding())
        throw std::runtime_error("Er is geen verbinding met de database");
    ado::Connection& v = *m->Verbinding();
    const std::string zoek = "SELECT 1 FROM pg_roles WHERE rolname = ?";
    // An existing role is accepted as it is, whatever its attributes. Because this return precedes
    // the check on rights, a login that may not make roles still gets through once the roles
    // exist.
    if (!v.Query(zoek, {rol}).rows.empty())
        return;
    // Without the right to make roles the owner's first login cannot go on: said in words, with the remedy.
    const ado::QueryResult recht = v.Query("SELECT rolname, rolcreaterole OR rolsuper FROM pg_roles"
                                           " WHERE rolname = current_user", {});
    if (!recht.rows.empty() && !recht.rows[0][1].AsBoolean()) {
        const std::string login = recht.rows[0][0].AsText();
        throw std::runtime_error(
            "De login " + login + " mag geen rollen aanmaken op de databaseserver.\r\n"
            "Bij de eerste aanmelding van de eigenaar van de database maakt het programma de rollen er_user, "
            "er_zokop, er_qobop, er_lijstop en er_nawop aan; deze rollen gelden voor de hele server.\r\n\r\n"
            "Oplossing: de beheerder van de server geeft de eigenaar dat recht:\r\n\r\n"
            "  ALTER ROLE " + login + " CREATEROLE;\r\n\r\n"
            "Meld daarna opnieuw aan als " + login + ".");
    }
    try {
        Voer(*m, "CREATE ROLE " + rol + " NOLOGIN");
    } catch (const std::exception&) {
        // Another connection may have made it while this one waited for it.
        if (v.Query(zoek, {rol}).rows.empty())
            throw;
    }
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The error text in MaakRolAlsNodig spells out the same five names and has to change
// along with this list.
const std::vector<std::string>& ProgrammaRollen()
{
    static const std::vector<std::string> rollen{"er_user", "er_zokop", "er_qobop", "er_lijstop", "er_nawop"};
    return rollen;
}

void MaakStartSchema()
{
    THlvDataModule* module = GetHlvDataModule();
    // Stands outside the try block: without a module there is no log to write the error to.
    if (!module || !module->Verbinding())
        throw std::runtime_error("Er is geen verbinding met de database");
    THlvDataModule& m = *module;
    const bool opServer = m.Verbinding()->engine() == ado::Engine::Postgres;
    try {
        // Declared inside the try block, so it spans all the statements up to the first row and is
        // destroyed before the handler below logs the error.
        THlvTransactie transactie;
        // Must precede the tables, since MaakTabelDirect grants rights to er_user straight after
        // making one.
        if (opServer)
            for (const std::string& rol : ProgrammaRollen())
                MaakRolAlsNodig(rol);
        for (const TTabelDefinitie& def : StartTabellen())
            MaakTabelDirect(m, def, opServer);
        if (opServer) {
            // This table gets two sets of grants: er_user through MaakTabelDirect and er_zokop
            // through the loop below. The other three roles are only created here and receive no
            // rights in this function.
            MaakTabelDirect(m, OpslagTabel("HlvB_er_zokop"), true);
            for (const std::string& sql : GrantOpdrachten(m.Verbinding()->FindTable("HlvB_er_zokop"), kAlleRechten,
                                                          "er_zokop"))
                Voer(m, sql);
        }
        const std::string versieRij = "INSERT INTO HlvDatabaseInfo (DbGUID, UpdateNummer, UpdateOk, DatumAanmaak, "
                                      "DatumMutatie) VALUES (?, 0, 0, ?, ?)";
        // Logged and executed apart from Voer because of the parameters; the log shows the
        // question marks, not the values. Nu() is called twice, so the two dates need not be
        // exactly equal.
        m.LogSql(versieRij);
        m.Verbinding()->Execute(versieRij,
                                {NieuweStrGUID(), ado::Value::DatumTijd(Nu()), ado::Value::DatumTijd(Nu())});
    } catch (const std::exception& e) {
        m.LogSql(e.what());
        // Callers see a std::runtime_error with the same text, whatever the original type was;
        // catching a more specific type such as ado::AdoError around this function has no effect.
        throw std::runtime_error(e.what());
    }
}

} // namespace halvorin

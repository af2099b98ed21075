#include "database/return_lock_triggers.h"

#include "database/data_module.h"
#include "foundation/ini_file.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/lock_waits.h"

#include <exception>
#include <string>
#include <vector>

namespace halvorin {

namespace {

constexpr const char* kFunctie = "hlv_aangifte_slot";
constexpr const char* kTrigger = "hlv_aangifte_slot";
// Changed with every change of the function's body, so that a database with an older one gets the new one.
constexpr const char* kVersie = "hlv-aangifte-slot 1";
// The rows of the client's own that several of its returns share.
constexpr const char* kKlantFunctie = "hlv_klant_slot";
constexpr const char* kKlantTrigger = "hlv_klant_slot";
constexpr const char* kKlantVersie = "hlv-klant-slot 3";
// A client's and a user's delete takes their links along, a change of their number is refused while linked.
constexpr const char* kKoppelFunctie = "hlv_klant_koppeling";
constexpr const char* kKoppelTrigger = "hlv_klant_koppeling";
constexpr const char* kKoppelVersie = "hlv-klant-koppeling 1";

// The program's tables the functions name, qualified with their schema.
struct TTabelNamen {
    std::string documenten, aangiften, gebruikers, klanten, koppelingen;
};

// How a table's row names its return: the document row itself, a row of HlvAangifte (its DocumentID), or a row
// of a HlvAangifte row (its AangifteID).
struct TBewaakteTabel {
    const char* naam;
    const char* soort; // "document", "aangifte", "aangifterij"; "klant", "btwjaar"; "klantid", "gebruikerid"
};

const std::vector<TBewaakteTabel>& BewaakteTabellen()
{
    static const std::vector<TBewaakteTabel> tabellen{{"HlvDocumenten", "document"},
                                                       {"HlvAangifte", "aangifte"},
                                                       {"HlvTaken", "aangifterij"},
                                                       {"HlvStatusRegel", "aangifterij"},
                                                       {"HlvOpvraag", "aangifterij"}};
    return tabellen;
}

// The client's rows: its links to users (every return of the client), its VAT year row (the VAT returns of
// that year and sub-number).
const std::vector<TBewaakteTabel>& KlantTabellen()
{
    static const std::vector<TBewaakteTabel> tabellen{{"HlvKlantenGebruikers", "klant"}, {"HlvBtwJaar", "btwjaar"}};
    return tabellen;
}

// The rows a link names, with the link's column that holds their number.
const std::vector<TBewaakteTabel>& GekoppeldeTabellen()
{
    static const std::vector<TBewaakteTabel> tabellen{{"HlvKlanten", "klantid"}, {"HlvGebruikers", "gebruikerid"}};
    return tabellen;
}

// The session that holds the lock of document `doc` (the session with its highest mark), into `login`; NOT FOUND
// when no session holds a mark (a lock left behind: free).
std::string HouderLogin(const char* doc)
{
    return std::string("    SELECT s.usename::text INTO login FROM pg_locks l LEFT JOIN pg_stat_activity s ON s.pid = l.pid\n"
                       "     WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 AND l.classid::bigint = ") +
           doc +
           "\n"
           "       AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())\n"
           "     ORDER BY l.objid::bigint DESC LIMIT 1;\n";
}

// The trigger function. It runs with the rights of the session that writes (which reads the lock row, the
// catalogue's session marks and the users anyway), with a fixed search path and qualified names only.
std::string FunctieTekst(const std::string& naam, const TTabelNamen& t)
{
    const std::string &documenten = t.documenten, &aangiften = t.aangiften, &gebruikers = t.gebruikers;
    return "CREATE OR REPLACE FUNCTION " + naam +
           "() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $hlv$\n"
           "-- " + kVersie + "\n"
           "DECLARE\n"
           "  rijen jsonb[] := ARRAY[]::jsonb[];\n"
           "  r jsonb;\n"
           "  doc bigint;\n"
           "  houder bigint;\n"
           "  bestand text;\n"
           "  login text;\n"
           "  wie text;\n"
           "  slot text[] := ARRAY['lockgebruikerid', 'lockgezien', 'locksinds', 'alleenlezen', 'opslagmerk'];\n"
           "BEGIN\n"
           "  IF TG_ARGV[0] = 'document' THEN\n"
           "    -- A new document has no lock yet; a change of the lock's columns alone takes, frees or marks it.\n"
           "    IF TG_OP = 'INSERT' THEN RETURN NEW; END IF;\n"
           "    IF TG_OP = 'UPDATE' AND\n"
           "       (SELECT jsonb_object_agg(e.key, e.value) FROM jsonb_each(to_jsonb(NEW)) e\n"
           "         WHERE lower(e.key) <> ALL (slot)) IS NOT DISTINCT FROM\n"
           "       (SELECT jsonb_object_agg(e.key, e.value) FROM jsonb_each(to_jsonb(OLD)) e\n"
           "         WHERE lower(e.key) <> ALL (slot)) THEN\n"
           "      RETURN NEW;\n"
           "    END IF;\n"
           "  END IF;\n"
           "  IF TG_OP <> 'INSERT' THEN rijen := rijen || to_jsonb(OLD); END IF;\n"
           "  IF TG_OP <> 'DELETE' THEN rijen := rijen || to_jsonb(NEW); END IF;\n"
           "  FOREACH r IN ARRAY rijen LOOP\n"
           "    doc := NULL;\n"
           "    IF TG_ARGV[0] = 'document' THEN\n"
           "      SELECT (e.value)::bigint INTO doc FROM jsonb_each_text(r) e WHERE lower(e.key) = 'id';\n"
           "    ELSIF TG_ARGV[0] = 'aangifte' THEN\n"
           "      SELECT (e.value)::bigint INTO doc FROM jsonb_each_text(r) e WHERE lower(e.key) = 'documentid';\n"
           "    ELSE\n"
           "      SELECT a.documentid INTO doc FROM " + aangiften + " a\n"
           "       WHERE a.id = (SELECT (e.value)::bigint FROM jsonb_each_text(r) e WHERE lower(e.key) = 'aangifteid');\n"
           "    END IF;\n"
           "    CONTINUE WHEN doc IS NULL;\n"
           "    SELECT d.lockgebruikerid, d.bestandsnaam INTO houder, bestand FROM " + documenten + " d\n"
           "     WHERE d.id = doc;\n"
           "    CONTINUE WHEN COALESCE(houder, 0) = 0;\n"
           "    -- The lock is held by the session with the document's highest mark; none: free (left behind).\n" +
           HouderLogin("doc") +
           "    CONTINUE WHEN NOT FOUND OR login = session_user::text;\n"
           "    SELECT COALESCE(NULLIF(g.gebruikersnaam, ''), houder::text) INTO wie FROM " + gebruikers + " g\n"
           "     WHERE g.id = houder;\n"
           "    RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = format(\n"
           "      'De aangifte %s is niet gewijzigd: %s heeft de aangifte geopend en bewerkt haar nu.',\n"
           "      COALESCE(bestand, doc::text), COALESCE(wie, houder::text));\n"
           "  END LOOP;\n"
           "  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;\n"
           "  RETURN NEW;\n"
           "END $hlv$";
}

// The trigger function of the client's rows. Such a row may be written while a session of this login holds one
// of the returns that share it, or while no other login's session holds any; a user's own link to a client stays
// his (his personal client list). The links' clients and users must exist: the server keeps that here, once per
// statement, rather than with a foreign key that looks each one up by itself (a move of 50,000 clients into a
// personal list spent most of its time there). As a foreign key does, it holds those rows until the transaction
// ends, so that a colleague's delete of one of them waits, and then takes the new links along.
std::string KlantFunctieTekst(const std::string& naam, const TTabelNamen& t)
{
    const std::string &documenten = t.documenten, &aangiften = t.aangiften, &gebruikers = t.gebruikers;
    // The clients of the links in `bron` that are not this login's own, in one pass (the rows of a statement have
    // no statistics: a join with them would look each one up by itself).
    const auto klantenVan = [](const std::string& bron) {
        return "ARRAY(SELECT DISTINCT t.klantid FROM " + bron + " t WHERE t.gebruikerid <> ALL (eigen_ids))";
    };
    return "CREATE OR REPLACE FUNCTION " + naam +
           "() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $hlv$\n"
           "-- " + kKlantVersie + "\n"
           "DECLARE\n"
           "  klanten bigint[];\n"
           "  v_klant bigint;\n"
           "  v_jaar bigint;\n"
           "  v_sub bigint;\n"
           "  v_doc bigint;\n"
           "  houder bigint;\n"
           "  bestand text;\n"
           "  login text;\n"
           "  wie text;\n"
           "  weigering text;\n"
           "  eigen boolean;\n"
           "  eigen_ids bigint[];\n"
           "  nieuw_k bigint[];\n"
           "  nieuw_g bigint[];\n"
           "  ontbreekt bigint;\n"
           "BEGIN\n"
           "  IF TG_ARGV[0] = 'klant' AND TG_OP <> 'DELETE' THEN\n"
           "    -- The clients and users the statement links anew; a link whose client or user stays needs no look.\n"
           "    IF TG_OP = 'INSERT' THEN\n"
           "      nieuw_k := ARRAY(SELECT DISTINCT n.klantid FROM hlv_nieuw n);\n"
           "      nieuw_g := ARRAY(SELECT DISTINCT n.gebruikerid FROM hlv_nieuw n);\n"
           "    ELSE\n"
           "      -- As sets: the statement's rows have no statistics, and a join of them would look up each one.\n"
           "      nieuw_k := ARRAY(SELECT n.klantid FROM hlv_nieuw n EXCEPT SELECT o.klantid FROM hlv_oud o);\n"
           "      nieuw_g := ARRAY(SELECT n.gebruikerid FROM hlv_nieuw n EXCEPT SELECT o.gebruikerid FROM hlv_oud o);\n"
           "    END IF;\n"
           "    IF cardinality(nieuw_k) > 0 AND (SELECT count(*) FROM (SELECT 1 FROM " + t.klanten + " k\n"
           "        WHERE k.id = ANY (nieuw_k) FOR KEY SHARE OF k) h) <> cardinality(nieuw_k) THEN\n"
           "      ontbreekt := (SELECT min(x) FROM unnest(nieuw_k) x WHERE NOT EXISTS\n"
           "        (SELECT 1 FROM " + t.klanten + " k WHERE k.id = x));\n"
           "      RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = format(\n"
           "        'De klant met nummer %s bestaat niet (meer): hij is niet aan een gebruiker gekoppeld.', ontbreekt);\n"
           "    END IF;\n"
           "    IF cardinality(nieuw_g) > 0 AND (SELECT count(*) FROM (SELECT 1 FROM " + gebruikers + " g\n"
           "        WHERE g.id = ANY (nieuw_g) FOR KEY SHARE OF g) h) <> cardinality(nieuw_g) THEN\n"
           "      ontbreekt := (SELECT min(x) FROM unnest(nieuw_g) x WHERE NOT EXISTS\n"
           "        (SELECT 1 FROM " + gebruikers + " g WHERE g.id = x));\n"
           "      RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = format(\n"
           "        'De gebruiker met nummer %s bestaat niet (meer): er is geen klant aan hem gekoppeld.', ontbreekt);\n"
           "    END IF;\n"
           "  END IF;\n"
           "  IF TG_ARGV[0] = 'klant' THEN\n"
           "    -- Called once per statement with its rows (moving thousands of clients into a personal list is one\n"
           "    -- statement): the clients of the links that are not this login's own.\n"
           "    eigen_ids := ARRAY(SELECT g.id FROM " + gebruikers + " g\n"
           "      WHERE lower(btrim(g.gebruikersnaam)) = lower(session_user::text));\n"
           "    IF TG_OP = 'INSERT' AND NOT (nieuw_g && eigen_ids) THEN\n"
           "      klanten := nieuw_k;\n"
           "    ELSIF TG_OP = 'INSERT' THEN\n"
           "      klanten := " + klantenVan("hlv_nieuw") + ";\n"
           "    ELSIF TG_OP = 'DELETE' THEN\n"
           "      klanten := " + klantenVan("hlv_oud") + ";\n"
           "    ELSE\n"
           "      klanten := " + klantenVan("(SELECT klantid, gebruikerid FROM hlv_nieuw UNION ALL SELECT klantid, gebruikerid"
                                        " FROM hlv_oud)") + ";\n"
           "    END IF;\n"
           "    -- Of many clients only those with a return that has a lock are looked at one by one below.\n"
           "    IF cardinality(klanten) > 100 THEN\n"
           "      klanten := ARRAY(SELECT DISTINCT a.klantid FROM " + documenten + " d\n"
           "        JOIN " + aangiften + " a ON a.documentid = d.id JOIN unnest(klanten) k(id) ON k.id = a.klantid\n"
           "        WHERE COALESCE(d.lockgebruikerid, 0) <> 0);\n"
           "    END IF;\n"
           "  ELSE\n"
           "    IF TG_OP <> 'INSERT' THEN\n"
           "      v_klant := (SELECT (e.value)::bigint FROM jsonb_each_text(to_jsonb(OLD)) e WHERE lower(e.key) = 'klantid');\n"
           "    ELSE\n"
           "      v_klant := (SELECT (e.value)::bigint FROM jsonb_each_text(to_jsonb(NEW)) e WHERE lower(e.key) = 'klantid');\n"
           "    END IF;\n"
           "    klanten := ARRAY[v_klant];\n"
           "    IF TG_OP = 'UPDATE' THEN\n"
           "      klanten := klanten || (SELECT (e.value)::bigint FROM jsonb_each_text(to_jsonb(NEW)) e\n"
           "                              WHERE lower(e.key) = 'klantid');\n"
           "    END IF;\n"
           "  END IF;\n"
           "  FOREACH v_klant IN ARRAY klanten LOOP\n"
           "    CONTINUE WHEN v_klant IS NULL;\n"
           "    IF TG_ARGV[0] <> 'klant' THEN\n"
           "      v_jaar := (SELECT (e.value)::bigint FROM jsonb_each_text(to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD\n"
           "                  ELSE NEW END)) e WHERE lower(e.key) = 'jaar');\n"
           "      v_sub := COALESCE(NULLIF((SELECT (e.value)::bigint FROM jsonb_each_text(to_jsonb(CASE WHEN\n"
           "                  TG_OP = 'DELETE' THEN OLD ELSE NEW END)) e WHERE lower(e.key) = 'subnummer'), 0), 1);\n"
           "    END IF;\n"
           "    weigering := NULL;\n"
           "    eigen := false;\n"
           "    FOR v_doc IN SELECT DISTINCT a.documentid FROM " + aangiften + " a\n"
           "      WHERE a.klantid = v_klant AND COALESCE(a.documentid, 0) <> 0\n"
           "        AND (TG_ARGV[0] = 'klant' OR (a.jaar = v_jaar AND a.belastingmiddel IN (3, 5)\n"
           "             AND COALESCE(NULLIF(a.subnummer, 0), 1) = v_sub))\n"
           "      ORDER BY 1 LOOP\n"
           "      SELECT d.lockgebruikerid, d.bestandsnaam INTO houder, bestand FROM " + documenten + " d\n"
           "       WHERE d.id = v_doc;\n"
           "      CONTINUE WHEN COALESCE(houder, 0) = 0;\n" +
           HouderLogin("v_doc") +
           "      CONTINUE WHEN NOT FOUND;\n"
           "      IF login = session_user::text THEN eigen := true; EXIT; END IF;\n"
           "      IF weigering IS NULL THEN\n"
           "        wie := (SELECT NULLIF(g.gebruikersnaam, '') FROM " + gebruikers + " g WHERE g.id = houder);\n"
           "        weigering := format('De gegevens van de klant bij de aangifte %s zijn niet gewijzigd: '\n"
           "          '%s heeft de aangifte geopend en bewerkt haar nu.', COALESCE(bestand, v_doc::text),\n"
           "          COALESCE(wie, houder::text));\n"
           "      END IF;\n"
           "    END LOOP;\n"
           "    IF NOT eigen AND weigering IS NOT NULL THEN\n"
           "      RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = weigering;\n"
           "    END IF;\n"
           "  END LOOP;\n"
           "  IF TG_ARGV[0] = 'klant' THEN RETURN NULL; END IF;\n"
           "  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;\n"
           "  RETURN NEW;\n"
           "END $hlv$";
}

// The trigger function of a client's and a user's row: its delete deletes its links (their personal client
// lists), a change of its number is refused while a link names it.
std::string KoppelFunctieTekst(const std::string& naam, const TTabelNamen& t)
{
    return "CREATE OR REPLACE FUNCTION " + naam +
           "() RETURNS trigger LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $hlv$\n"
           "-- " + kKoppelVersie + "\n"
           "BEGIN\n"
           "  IF TG_OP = 'DELETE' THEN\n"
           "    IF TG_ARGV[0] = 'klantid' THEN\n"
           "      DELETE FROM " + t.koppelingen + " l WHERE l.klantid = OLD.id;\n"
           "    ELSE\n"
           "      DELETE FROM " + t.koppelingen + " l WHERE l.gebruikerid = OLD.id;\n"
           "    END IF;\n"
           "    RETURN NULL;\n"
           "  END IF;\n"
           "  IF (TG_ARGV[0] = 'klantid' AND EXISTS (SELECT 1 FROM " + t.koppelingen + " l WHERE l.klantid = OLD.id))\n"
           "     OR (TG_ARGV[0] = 'gebruikerid' AND EXISTS (SELECT 1 FROM " + t.koppelingen + " l\n"
           "                                                  WHERE l.gebruikerid = OLD.id)) THEN\n"
           "    RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = format(\n"
           "      'Nummer %s is niet gewijzigd: er zijn klanten en gebruikers mee aan elkaar gekoppeld.', OLD.id);\n"
           "  END IF;\n"
           "  RETURN NULL;\n"
           "END $hlv$";
}

// One trigger function with the tables it guards.
struct TBewaking {
    const char* functie;
    const char* trigger;
    const char* versie;
    const std::vector<TBewaakteTabel>& tabellen;
    std::string (*tekst)(const std::string&, const TTabelNamen&);
    bool houdtKoppelingen; // keeps the links' clients and users in place of their foreign keys
};

// The foreign keys of the links to their client and user, which the trigger functions keep now.
void LaatSleutelsVanKoppelingenVallen(THlvDataModule& m, ado::Connection& c, const std::string& koppelingen)
{
    std::vector<std::string> sleutels;
    for (const ado::CatalogForeignKey& fk : c.ForeignKeys("HlvKlantenGebruikers"))
        if (GelijkZonderHoofdletters(fk.referencedTable, "HlvKlanten") ||
            GelijkZonderHoofdletters(fk.referencedTable, "HlvGebruikers"))
            sleutels.push_back(fk.name);
    if (sleutels.empty())
        return;
    c.BeginTrans();
    try {
        for (const std::string& naam : sleutels)
            c.Execute("ALTER TABLE " + koppelingen + " DROP CONSTRAINT " + ado::QuoteIdentifier(naam));
        c.CommitTrans();
    } catch (...) {
        c.RollbackTrans();
        throw;
    }
    m.LogSql("De koppelingen van klanten met gebruikers worden voortaan per opdracht op de server bewaakt");
}

} // namespace

void MaakAangifteSlotBewaking(THlvDataModule& m)
{
    ado::Connection* c = m.Verbinding();
    if (!c || c->engine() != ado::Engine::Postgres || m.InTransactie())
        return;
    const ado::TKorteSlotWacht kort;
    try {
        // Every name comes from the program's constants or the server's catalogue.
        std::string schema;
        const auto gekwalificeerd = [&](const char* tabel) {
            const std::string gevonden = c->FindTable(tabel);
            if (gevonden.empty())
                return std::string();
            const ado::QueryResult r = c->Query(
                "SELECT n.nspname FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace"
                " WHERE k.oid = to_regclass(?)",
                {ado::Value(ado::QuoteIdentifier(gevonden))});
            if (r.rows.empty())
                return std::string();
            if (schema.empty())
                schema = ado::QuoteIdentifier(r.rows[0][0].AsText());
            return ado::QuoteIdentifier(r.rows[0][0].AsText()) + "." + ado::QuoteIdentifier(gevonden);
        };
        TTabelNamen namen;
        namen.documenten = gekwalificeerd("HlvDocumenten");
        namen.aangiften = gekwalificeerd("HlvAangifte");
        namen.gebruikers = gekwalificeerd("HlvGebruikers");
        namen.klanten = gekwalificeerd("HlvKlanten");
        namen.koppelingen = gekwalificeerd("HlvKlantenGebruikers");
        const std::string& documenten = namen.documenten;
        if (documenten.empty() || namen.aangiften.empty() || namen.gebruikers.empty() || namen.klanten.empty() ||
            namen.koppelingen.empty())
            return;
        const TBewaking bewakingen[] = {
            {kFunctie, kTrigger, kVersie, BewaakteTabellen(), FunctieTekst, false},
            {kKlantFunctie, kKlantTrigger, kKlantVersie, KlantTabellen(), KlantFunctieTekst, true},
            {kKoppelFunctie, kKoppelTrigger, kKoppelVersie, GekoppeldeTabellen(), KoppelFunctieTekst, true}};
        // Whether every function that keeps the links' clients and users is in use: then their foreign keys go.
        bool koppelingenBewaakt = true;
        for (const TBewaking& b : bewakingen) {
            const std::string functie = schema + "." + b.functie;
            // A function of the name that another login than the table's owner made is never taken into use: it
            // would run that login's code in every colleague's session.
            const ado::QueryResult bestaand = c->Query(
                "SELECT pg_get_userbyid(p.proowner), p.proowner = k.relowner, strpos(p.prosrc, ?) > 0"
                " FROM pg_proc p, pg_class k WHERE p.oid = to_regprocedure(?) AND k.oid = to_regclass(?)",
                {ado::Value(std::string(b.versie)), ado::Value(functie + "()"), ado::Value(documenten)});
            if (!bestaand.rows.empty() && !bestaand.rows[0][1].AsBoolean()) {
                m.LogSql("De functie " + functie + "() is van login " + bestaand.rows[0][0].AsText() +
                         ", niet van de eigenaar van tabel " + documenten +
                         ": het programma neemt haar niet in gebruik");
                koppelingenBewaakt = koppelingenBewaakt && !b.houdtKoppelingen;
                continue;
            }
            std::vector<std::string> zonder;
            for (const TBewaakteTabel& t : b.tabellen) {
                const std::string naam = gekwalificeerd(t.naam);
                if (naam.empty())
                    continue;
                // A client's links are checked once per statement over all its rows (a personal list of
                // thousands of clients is moved in one statement); a table with its rows in a statement
                // trigger takes one event per trigger.
                const bool perOpdracht = std::string(t.soort) == "klant";
                const bool gekoppeld = std::string(t.soort) == "klantid" || std::string(t.soort) == "gebruikerid";
                const std::string trigger = std::string(b.trigger) + (perOpdracht ? "_i" : gekoppeld ? "_d" : "");
                const ado::QueryResult r =
                    c->Query("SELECT COUNT(*) FROM pg_trigger WHERE tgname = ? AND tgrelid = to_regclass(?)",
                             {ado::Value(trigger), ado::Value(naam)});
                if (!r.rows.empty() && r.rows[0][0].AsInteger() != 0)
                    continue;
                const std::string aanroep = " EXECUTE FUNCTION " + functie + "('" + t.soort + "')";
                if (gekoppeld) {
                    zonder.push_back(std::string("CREATE TRIGGER ") + b.trigger + "_d AFTER DELETE ON " + naam +
                                     " FOR EACH ROW" + aanroep);
                    zonder.push_back(std::string("CREATE TRIGGER ") + b.trigger + "_u AFTER UPDATE OF id ON " + naam +
                                     " FOR EACH ROW WHEN (OLD.id IS DISTINCT FROM NEW.id)" + aanroep);
                    continue;
                }
                if (!perOpdracht) {
                    zonder.push_back(std::string("CREATE TRIGGER ") + b.trigger + " BEFORE INSERT OR UPDATE OR DELETE ON " +
                                     naam + " FOR EACH ROW" + aanroep);
                    continue;
                }
                zonder.push_back(std::string("DROP TRIGGER IF EXISTS ") + b.trigger + " ON " + naam);
                zonder.push_back(std::string("CREATE TRIGGER ") + b.trigger + "_i AFTER INSERT ON " + naam +
                                 " REFERENCING NEW TABLE AS hlv_nieuw FOR EACH STATEMENT" + aanroep);
                zonder.push_back(std::string("CREATE TRIGGER ") + b.trigger + "_u AFTER UPDATE ON " + naam +
                                 " REFERENCING OLD TABLE AS hlv_oud NEW TABLE AS hlv_nieuw FOR EACH STATEMENT" + aanroep);
                zonder.push_back(std::string("CREATE TRIGGER ") + b.trigger + "_d AFTER DELETE ON " + naam +
                                 " REFERENCING OLD TABLE AS hlv_oud FOR EACH STATEMENT" + aanroep);
            }
            const bool actueel = !bestaand.rows.empty() && bestaand.rows[0][2].AsBoolean();
            if (actueel && zonder.empty())
                continue;
            c->BeginTrans();
            try {
                if (!actueel)
                    c->Execute(b.tekst(functie, namen));
                for (const std::string& sql : zonder)
                    c->Execute(sql);
                c->CommitTrans();
            } catch (...) {
                c->RollbackTrans();
                throw;
            }
            m.LogSql(std::string("Bewaking van de locks van de aangiften op de server bijgewerkt (") + b.functie + ")");
        }
        if (koppelingenBewaakt)
            LaatSleutelsVanKoppelingenVallen(m, *c, namen.koppelingen);
    } catch (const std::exception& e) {
        m.LogSql(std::string("Bewaking van de locks van de aangiften niet gemaakt: ") + e.what());
    }
}

} // namespace halvorin

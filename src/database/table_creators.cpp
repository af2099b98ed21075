/*
 * Builds the tables of the program's database, one creator function per table. A creator describes
 * its table as a TTabelDefinitie (name, columns, constraints, indexes, rights) and hands it to
 * MaakTabel, which creates it, adds the indexes, grants rights and turns an exception into a
 * logged message and the answer false. Tables depend on each other through foreign keys, so a
 * referenced table has to exist before the one that refers to it; TabelMakersInVolgorde holds an
 * order that respects this. Tables such as HlvKlanten, HlvGebruikers and HlvDocumenten are
 * referred to but have no creator here, so they must be present beforehand.
 */
#include "database/table_creators.h"

#include "database/after_transaction.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/schema_operations.h"
#include "database/sql_builder.h"
#include "database/sql_statements.h"
#include "database/table_definition.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"

#include <functional>
#include <stdexcept>

namespace halvorin {

namespace {

using K = TKolomSoort;

// The rights list that includes DELETE. It is the fifth member of a definition; a definition that
// gives no fifth member keeps the default of TTabelDefinitie.
const char* const kAlleRechten = "SELECT, INSERT, DELETE, UPDATE";

// Turns a missing data module into an exception, so callers can use the reference without a test.
// Both callers call it inside a try block, where the exception becomes a message.
THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    return *m;
}

// The creator pattern. `naIndexen` runs after the indexes and before the grant, `naGrant` after the grant.
bool MaakTabel(const TTabelDefinitie& def, std::uint8_t grant, const std::function<void()>& naIndexen = {},
               const std::function<void()>& naGrant = {})
{
    // Only the name is tested. The columns, keys and indexes of an existing table are not compared
    // with `def`, so a changed definition reaches newly made tables only; an existing table needs
    // its own upgrade step.
    if (TableExists(def.naam))
        return true;
    try {
        // DefinitieItems delivers columns and constraints together, so the keys are part of the
        // CREATE itself and every table they refer to must exist by now. The indexes follow
        // separately because they need the finished table.
        CreateTable(def.naam, DefinitieItems(def));
        for (const auto& index : def.indexen)
            CreateIndex(index, def.naam, true);
        // An empty std::function tests as false, so a creator without further steps simply leaves
        // the argument out.
        if (naIndexen)
            naIndexen();
        // Only the value 1 grants; any other value leaves the rights alone. Module() is evaluated
        // first, so a missing data module ends in the catch below whatever `grant` is.
        if (IsBeveiligdeDatabase(Module()) && grant == 1)
            GrantTabel(def.naam, def.rechten);
        // Runs inside the same try, so an exception from this step is reported as a failure of the
        // table as well.
        if (naGrant)
            naGrant();
        return true;
    } catch (const std::exception& e) {
        // Logged now, shown once the transaction the table was made in has ended.
        const std::string melding = "Fout bij aanmaken tabel " + def.naam + ": " + "\r\n" + e.what();
        ErrorMessage(melding, mtError, mbOKAlleen, 0, true);
        // The text is captured by value because the lambda can run after this function has
        // returned and its local is gone.
        NaTransactie([melding] { MessageDialog(melding, mtError, mbOKAlleen, 0); });
        return false;
    }
}

// Shape shared by the code tables with an integer key: Code plus an optional description. It
// returns a fresh definition by value, so a caller can add columns or set rights before passing it
// to MaakTabel. HlvTaakCode does not use it because its description is required.
TTabelDefinitie CodeTabel(std::string naam, int omschrijvingLengte)
{
    return {naam, {Kol("Code", K::Integer, true), Txt("Omschrijving", omschrijvingLengte)}, {Pk({"Code"})}, {}};
}

} // namespace

// ---- Return info, workflow and code tables ----

bool CreateHlvAangifte(std::uint8_t grant)
{
    // The unique key allows one return per client, year, period, BelastingMiddel and SubNummer, so
    // a second one for the same period needs another SubNummer. HuidigeStatusID is required and
    // indexed but has no foreign key: HlvStatusRegel is created later and itself refers to this
    // table.
    const TTabelDefinitie def{
        "HlvAangifte",
        {Kol("ID", K::AutoNummer, true), Kol("KlantID", K::Integer, true), Kol("Jaar", K::Integer, true),
         Kol("Periode", K::Integer, true), Kol("BelastingMiddel", K::Integer, true),
         Kol("SubNummer", K::Integer, true), Kol("HuidigeStatusID", K::Integer, true),
         Kol("HuidigeTaakCode", K::Integer, true), Kol("DocumentID", K::Integer)},
        {Fk("KlantID", "HlvKlanten"), Fk("DocumentID", "HlvDocumenten"), Fk("Periode", "HlvPeriode", "Code"),
         Fk("HuidigeTaakCode", "HlvTaakCode", "Code"), Pk({"ID"}),
         Uq({"KlantID", "Jaar", "Periode", "BelastingMiddel", "SubNummer"})},
        {{"HuidigeStatusID"}, {"KlantID", "Jaar", "Periode"}}};
    // The default is set in a separate step, because Kol leaves the default of a column empty.
    // With it, an insert that omits SubNummer gets 0 and still satisfies NOT NULL.
    return MaakTabel(def, grant, [] { SetColumnDefaultInt("HlvAangifte", "SubNummer", 0); });
}

// Needs HlvStatusCode, HlvTaakCode and HlvAangifte. The key to HlvAangifte is given no cascade,
// unlike the one in HlvTaken, so the lines of a return have to be removed before the return
// itself.
bool CreateHlvStatusRegel(std::uint8_t grant)
{
    return MaakTabel({"HlvStatusRegel",
                      {Kol("ID", K::AutoNummer, true), Kol("AangifteID", K::Integer, true),
                       Kol("Datum", K::DatumTijd, true), Kol("StatusCode", K::Integer, true),
                       Kol("GebruikerID", K::Integer, true), Txt("Opmerking", 255), Kol("TaakCode", K::Integer, true),
                       Kol("DatumInvoer", K::DatumTijd, true), Kol("Flag", K::Integer, true)},
                      {Fk("StatusCode", "HlvStatusCode", "Code"), Fk("AangifteID", "HlvAangifte"),
                       Fk("TaakCode", "HlvTaakCode", "Code"), Pk({"ID"})},
                      {}},
                     grant);
}

// The primary key gives each return at most one row per TaakCode: return 12 can have tasks 1 and
// 2, but not task 1 twice. Rows disappear with their return. StatusID and ToegewezenAanID may be
// null, so a task can exist before it has a status line or a user.
bool CreateHlvTaken(std::uint8_t grant)
{
    return MaakTabel({"HlvTaken",
                      {Kol("AangifteID", K::Integer, true), Kol("TaakCode", K::Integer, true),
                       Kol("StatusID", K::Integer), Kol("InWorkFlow", K::Logisch, true),
                       Kol("ToegewezenAanID", K::Integer), Kol("PlanningsDatum", K::DatumTijd),
                       Kol("Werklast", K::Integer)},
                      {Fk("TaakCode", "HlvTaakCode", "Code"), Fk("AangifteID", "HlvAangifte", "ID", kCascadeDelete),
                       Fk("StatusID", "HlvStatusRegel"), Fk("ToegewezenAanID", "HlvGebruikers"),
                       Pk({"AangifteID", "TaakCode"})},
                      {}},
                     grant);
}

// Has its own ID, so one return can hold several requests for the same TaakCode. The rows go with
// their return through the cascade; the key to HlvGebruikers is given none, so a user named in a
// request cannot simply be deleted.
bool CreateHlvOpvraag(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvOpvraag",
         {Kol("ID", K::AutoNummer, true), Kol("AangifteID", K::Integer, true), Kol("OpvraagStatus", K::Integer, true),
          Txt("OpvragenBij", 25), Kol("GegKlantGevr", K::DatumTijd), Kol("GegKlantOntv", K::DatumTijd),
          Kol("DatumDeadline", K::DatumTijd), Kol("GebruikerID", K::Integer), Txt("OpvraagOmschr", 255),
          Txt("Samenvatting", 255), Kol("TaakCode", K::Integer, true), Kol("DatumMutatie", K::DatumTijd, true)},
         {Fk("AangifteID", "HlvAangifte", "ID", kCascadeDelete), Fk("GebruikerID", "HlvGebruikers"),
          Fk("TaakCode", "HlvTaakCode", "Code"), Pk({"ID"})},
         {}},
        grant);
}

// A note is identified by its place: return, SubForm, Pagina and Kenmerk together. Two notes on
// the same page therefore need different Kenmerk values, and saving again at the same place has to
// be an update. The four key columns are all required.
bool CreateHlvNotitie(std::uint8_t grant)
{
    return MaakTabel({"HlvNotitie",
                      {Kol("AangifteID", K::Integer, true), Txt("SubForm", 50, true), Txt("Pagina", 50, true),
                       Kol("Kenmerk", K::Integer, true), Txt("Titel", 50), Kol("DatumDeadline", K::DatumTijd),
                       Kol("Tekst", K::TekstMax), Kol("DatumInvoer", K::DatumTijd, true),
                       Kol("DatumMutatie", K::DatumTijd, true), Kol("Severity", K::Integer, true)},
                      {Fk("AangifteID", "HlvAangifte"), Pk({"AangifteID", "SubForm", "Pagina", "Kenmerk"})},
                      {{"AangifteID"}},
                      kAlleRechten},
                     grant);
}

// One row per return and BezwBerpCode, removed together with the return. Three separate columns
// refer to HlvDocumenten, each nullable, so they can be filled as the documents arrive.
// HlvBezwaarBeroepCode and HlvAanslagen must exist first. AanslagUitsprID has no foreign key, so
// the database does not check its value.
bool CreateHlvBezwaar(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvBezwaar",
         {Kol("AangifteID", K::Integer, true), Kol("BezwBerpCode", K::Integer, true), Txt("BezwaarStatus", 1),
          Kol("GebruikerID", K::Integer), Kol("AanslagID", K::Integer), Kol("AanslagUitsprID", K::Integer),
          Kol("Dagtekening", K::DatumTijd), Kol("DatumProForma", K::DatumTijd), Kol("IndienenVoor", K::DatumTijd),
          Kol("DatumIngediend", K::DatumTijd), Kol("UitspraakVoor", K::DatumTijd),
          Kol("DatumUitspraak", K::DatumTijd), Kol("ProFormaBezwaarID", K::Integer),
          Kol("BezwaarschriftID", K::Integer), Kol("UitspraakID", K::Integer), Kol("ResultaatCode", K::Integer),
          Kol("Notitie", K::TekstMax)},
         {Fk("UitspraakID", "HlvDocumenten"), Fk("ProFormaBezwaarID", "HlvDocumenten"),
          Fk("BezwaarschriftID", "HlvDocumenten"), Fk("AangifteID", "HlvAangifte", "ID", kCascadeDelete),
          Fk("BezwBerpCode", "HlvBezwaarBeroepCode", "Code"), Fk("GebruikerID", "HlvGebruikers"),
          Fk("AanslagID", "HlvAanslagen"), Pk({"AangifteID", "BezwBerpCode"})},
         {}},
        grant);
}

bool CreateHlvTaakCode(std::uint8_t grant)
{
    if (TableExists("HlvTaakCode")) {
        // This creator grants also when the table was there already.
        try {
            // The rights are written out here because no definition is built on this path. The
            // list has no DELETE.
            if (IsBeveiligdeDatabase(Module()) && grant == 1)
                GrantTabel("HlvTaakCode", "SELECT, INSERT, UPDATE");
        } catch (const std::exception& e) {
            // A failed grant is reported but does not change the answer, because the table itself
            // is there.
            FoutMelding(e.what(), true);
        }
        return true;
    }
    return MaakTabel({"HlvTaakCode",
                      {Kol("Code", K::Integer, true), Txt("Omschrijving", 50, true)},
                      {Pk({"Code"})},
                      {}},
                     grant);
}

// Each status code belongs to exactly one task code, because TaakCode is a required single column
// with a foreign key. HlvTaakCode therefore has to be created, and filled for the codes used,
// before rows can be added.
bool CreateHlvStatusCode(std::uint8_t grant)
{
    return MaakTabel({"HlvStatusCode",
                      {Kol("Code", K::Integer, true), Txt("Omschrijving", 255), Kol("TaakCode", K::Integer, true)},
                      {Fk("TaakCode", "HlvTaakCode", "Code"), Pk({"Code"})},
                      {}},
                     grant);
}

// The Code values are what the period columns of HlvAangifte and HlvBtwJaar refer to, so this
// table has to come before both.
bool CreateHlvPeriode(std::uint8_t grant)
{
    return MaakTabel(CodeTabel("HlvPeriode", 255), grant);
}

// Has to exist before HlvBezwaar, whose BezwBerpCode refers to Code here.
bool CreateHlvBezwaarBeroepCode(std::uint8_t grant)
{
    return MaakTabel(CodeTabel("HlvBezwaarBeroepCode", 255), grant);
}

bool CreateHlvBelastingMiddel(std::uint8_t grant)
{
    // No foreign key in these definitions points to this table; the BelastingMiddel columns
    // elsewhere are plain integers. That is why it can come after HlvAangifte in the creation
    // order.
    TTabelDefinitie def = CodeTabel("HlvBelastingMiddel", 50);
    // Appending after CodeTabel has added the primary key is fine: columns and constraints sit in
    // separate lists, and DefinitieItems writes all columns first.
    def.kolommen.push_back(Txt("Afkorting", 5));
    return MaakTabel(def, grant);
}

// The key is text of at most 20 characters, so CodeTabel with its integer Code does not fit. The
// grant is limited to SELECT, which leaves filling the table to an account with more rights.
bool CreateHlvAanslagCode(std::uint8_t grant)
{
    return MaakTabel({"HlvAanslagCode", {Txt("Code", 20, true), Txt("Omschrijving", 255)}, {Pk({"Code"})}, {}, "SELECT"},
                     grant);
}

bool CreateHlvFunctieCode(std::uint8_t grant)
{
    TTabelDefinitie def = CodeTabel("HlvFunctieCode", 255);
    // Required and without a default, so every insert has to supply Flag; InsertFunctieCode does
    // so.
    def.kolommen.push_back(Kol("Flag", K::Integer, true));
    def.rechten = kAlleRechten;
    // The empty third argument skips the step before the grant. The rows are added only when the
    // table is newly made, so a later call neither duplicates them nor restores rows that were
    // removed.
    return MaakTabel(def, grant, {}, [] {
        // Each insert reports its own failure, and its answer is not passed on: the creator's
        // result is about the table. The codes lie 100 apart, which leaves room for values in
        // between.
        InsertFunctieCode(700, "Vennoot");
        InsertFunctieCode(600, "Directeur");
        InsertFunctieCode(500, "Fiscalist");
        InsertFunctieCode(400, "Adviseur");
        InsertFunctieCode(300, "Aangiftemaker");
        InsertFunctieCode(200, "Kantoormedewerker");
    });
}

// Writes one row, for example 700, Vennoot, 1. The limit of 255 equals the width of Omschrijving
// in CreateHlvFunctieCode, so the two have to change together. Code is the primary key, so a code
// that is already present makes the insert fail.
bool InsertFunctieCode(std::int64_t code, const std::string& tekst)
{
    return SqlInsert("HlvFunctieCode", {"Code", "Omschrijving", "Flag"},
                     {SqlInt64(true, code), SqlTekst(tekst, 255), SqlInt64(true, 1)});
}

// ---- Filing module, certificates, document links, migrations ----

bool CreateHlvCertificaten(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvCertificaten",
         {Kol("ID", K::AutoNummer, true), Txt("Blobtabel", 50, true), Kol("BlobID", K::Integer, true),
          Kol("WachtwoordID", K::Integer, true), Kol("KeyUsage", K::Integer, true), Txt("FingerPrintMD5", 255),
          Txt("FingerPrintSHA1", 255), Kol("KeyLength", K::Integer), Txt("DName", 255), Kol("ValidFrom", K::DatumTijd),
          Kol("ValidTo", K::DatumTijd), Kol("DatumInvoer", K::DatumTijd, true), Txt("IssuedTo", 255),
          Txt("IssuedBy", 255), Txt("SerialNumber", 255), Txt("IdentNummer", 255), Kol("Flag", K::Integer, true)},
         {Pk({"ID"})},
         {}},
        grant);
}

bool CreateHlvZVM(std::uint8_t grant)
{
    // Constraints and indexes start empty; the constraints are added below. ParamsID is required
    // yet has no foreign key, and neither has LockGebruikerID.
    TTabelDefinitie def{"HlvZVM",
                        {Kol("ID", K::AutoNummer, true), Txt("Omschrijving", 255), Txt("Opslaggebied", 255, true),
                         Txt("BlobTabDocs", 50, true), Txt("BlobTabCerts", 50, true), Kol("ParamsID", K::Integer, true),
                         Kol("SignID", K::Integer), Kol("DecryptID", K::Integer), Kol("DecryptID_OLD", K::Integer),
                         Kol("SignID_NEW", K::Integer), Kol("DecryptID_NEW", K::Integer),
                         Kol("SignID_KEY", K::Integer), Kol("DecryptID_KEY", K::Integer),
                         Kol("OTPcertID", K::Integer), Kol("LockGebruikerID", K::Integer),
                         Kol("Flag", K::Integer, true)},
                        {},
                        {}};
    // Gives each of the eight certificate columns its own foreign key to HlvCertificaten. The
    // columns are nullable, so a row can be stored before its certificates exist, but a
    // certificate still in use in one of these roles cannot be deleted. A new certificate column
    // has to be added to this list too.
    for (const char* k : {"SignID", "DecryptID", "DecryptID_OLD", "SignID_NEW", "DecryptID_NEW", "SignID_KEY",
                          "DecryptID_KEY", "OTPcertID"})
        def.beperkingen.push_back(Fk(k, "HlvCertificaten"));
    def.beperkingen.push_back(Pk({"ID"}));
    return MaakTabel(def, grant);
}

// The primary key is the user alone, so a user has one row in total and not one per ZvmID;
// choosing another ZvmID means updating that row. Deleting either the user or the HlvZVM row
// removes it.
bool CreateHlvZvmDispMode(std::uint8_t grant)
{
    return MaakTabel({"HlvZvmDispMode",
                      {Kol("GebruikerID", K::Integer, true), Kol("ZvmID", K::Integer), Kol("DisplayMode", K::Integer),
                       Kol("DatumMutatie", K::DatumTijd)},
                      {Fk("ZvmID", "HlvZVM", "ID", kCascadeDelete),
                       Fk("GebruikerID", "HlvGebruikers", "ID", kCascadeDelete), Pk({"GebruikerID"})},
                      {},
                      kAlleRechten},
                     grant);
}

// BerichtGUID is required and unique, so a row can be found by it without knowing the ID. KlantID
// and GebruikerID may be null but must exist when filled. The document columns, such as
// VerzendDocumentID and OntvangstberichtID, have no foreign key, so deleting a document does not
// touch or block these rows.
bool CreateHlvVerzendInfo(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvVerzendInfo",
         {Kol("ID", K::AutoNummer, true), Txt("BerichtGUID", 50, true), Kol("ZvmID", K::Integer, true),
          Txt("FiNummer", 20, true), Kol("Jaar", K::Integer, true), Kol("BelastingMiddel", K::Integer, true),
          Kol("Periode", K::Integer, true), Kol("SubNummer", K::Integer, true), Kol("Runnummer", K::Integer, true),
          Kol("KlantID", K::Integer), Kol("GebruikerID", K::Integer), Txt("VerzendMedium", 1, true),
          Txt("Blobtabel", 50, true), Kol("KlantAkkoordVia", K::Integer), Txt("PartnerGUID", 50),
          Kol("VerzendDocumentID", K::Integer), Kol("VerzendVerslagID", K::Integer),
          Kol("OntvangstberichtID", K::Integer), Kol("MHIberichtID", K::Integer), Txt("Achternaam", 50),
          Txt("Naam", 50), Txt("Bestandsnaam", 50), Kol("WelkProgramma", K::Integer),
          Kol("DatumGemaakt", K::DatumTijd), Kol("DatumAkkoord", K::DatumTijd), Kol("DatumVerzonden", K::DatumTijd),
          Kol("DatumBevestigd", K::DatumTijd), Txt("MailFile", 128), Kol("VerzendStatus", K::Integer),
          Kol("BankUploadedOp", K::DatumTijd), Kol("FoutCode", K::Integer), Txt("Toelichting", 255),
          Kol("PinCode", K::Blob), Txt("JNPinCode", 1), Txt("MHIresponse", 255), Txt("ServerResponse", 255),
          Kol("Gearchiveerd", K::Logisch, true), Kol("Flag", K::Integer, true), Kol("BijwerkenNodig", K::Logisch)},
         {Pk({"ID"}), Uq({"BerichtGUID"}), Fk("KlantID", "HlvKlanten"), Fk("GebruikerID", "HlvGebruikers"),
          Fk("ZvmID", "HlvZVM")},
         {{"BerichtGUID"}, {"VerzendStatus"}, {"ZvmID"}, {"Gearchiveerd"}, {"Flag"}}},
        grant);
}

// ZvmID is the only checked reference, so HlvZVM must exist first and its rows cannot be deleted
// while rows here point to them. OntvangenBestandID is nullable and unchecked.
bool CreateHlvOntvangstInfo(std::uint8_t grant)
{
    return MaakTabel({"HlvOntvangstInfo",
                      {Kol("ID", K::AutoNummer, true), Kol("ZvmID", K::Integer, true), Txt("Blobtabel", 50, true),
                       Kol("OntvangenBestandID", K::Integer), Kol("SoortBericht", K::Integer, true),
                       Txt("Omschrijving", 255), Kol("Datum", K::DatumTijd), Txt("MailFile", 128),
                       Kol("OntvangstStatus", K::Integer), Kol("MigratieStatus", K::Integer),
                       Kol("FoutCode", K::Integer), Txt("Toelichting", 255), Kol("Gearchiveerd", K::Logisch, true),
                       Kol("Resultaten", K::Blob), Kol("Flag", K::Integer, true)},
                      {Pk({"ID"}), Fk("ZvmID", "HlvZVM")},
                      {}},
                     grant);
}

// DocumentID_VJ alone is the key, so such a document has at most one counterpart, while several
// can share one DocumentID_DJ: rows (10, 20) and (11, 20) fit together, (10, 20) and (10, 21) do
// not. Only deleting the DocumentID_VJ document removes the row; the other key is given no
// cascade.
bool CreateHlvConversie(std::uint8_t grant)
{
    return MaakTabel({"HlvConversie",
                      {Kol("DocumentID_VJ", K::Integer, true), Kol("DocumentID_DJ", K::Integer, true),
                       Kol("DatumMutatie", K::DatumTijd, true)},
                      {Fk("DocumentID_DJ", "HlvDocumenten"), Fk("DocumentID_VJ", "HlvDocumenten", "ID", kCascadeDelete),
                       Pk({"DocumentID_VJ"})},
                      {}},
                     grant);
}

// A pure link table: a pair occurs once, but a document can be a sub-document of several main
// documents. Deleting the main document removes the links, not the sub-documents; a sub-document
// cannot be deleted while a link names it.
bool CreateHlvSubDocumenten(std::uint8_t grant)
{
    return MaakTabel({"HlvSubDocumenten",
                      {Kol("HoofdDocumentID", K::Integer, true), Kol("SubDocumentID", K::Integer, true)},
                      {Fk("HoofdDocumentID", "HlvDocumenten", "ID", kCascadeDelete), Fk("SubDocumentID", "HlvDocumenten"),
                       Pk({"HoofdDocumentID", "SubDocumentID"})},
                      {},
                      kAlleRechten},
                     grant);
}

// AangifteDocID may be null, so a row can exist without a document. ServerResponse holds 40
// characters here against 255 in HlvVerzendInfo, so text taken from there may not fit.
bool CreateHlvMigratie(std::uint8_t grant)
{
    return MaakTabel({"HlvMigratie",
                      {Kol("ID", K::AutoNummer, true), Kol("DatumGemaakt", K::DatumTijd, true),
                       Kol("MigratieStatus", K::Integer, true), Kol("AangifteDocID", K::Integer),
                       Kol("DatumMigratie", K::DatumTijd), Txt("ServerResponse", 40)},
                      {Fk("AangifteDocID", "HlvDocumenten"), Pk({"ID"})},
                      {}},
                     grant);
}

// ---- Per-client-year, office-year, VAT-year and SBA tables ----

bool CreateUitSchatTabel(std::uint8_t grant, const std::string& tabel)
{
    return MaakTabel(UitSchatDefinitie(tabel), grant);
}

// Fixes the table name so that the function has the signature TTabelMaker expects.
bool CreateHlvUitExtraJaar(std::uint8_t grant)
{
    return CreateUitSchatTabel(grant, "HlvUitExtraJaar");
}

// Rows have their own ID, with office and year as an indexed pair beside it. Apart from ID,
// KantoorID and Jaar every column is nullable, so a row can be made for a new year and filled step
// by step.
bool CreateHlvKantorenJaren(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvKantorenJaren",
         {Kol("ID", K::AutoNummer, true), Kol("KantoorID", K::Integer, true), Kol("Jaar", K::Integer, true),
          Kol("InleverSchemaDitJaar", K::Blob), Kol("Flag", K::Integer), Kol("UitstelXMLVolgNr", K::Integer),
          Kol("UitstelXMLDatum", K::DatumTijd), Kol("AanPostenXMLVolgNr", K::Integer),
          Kol("AanPostenXMLDatum", K::DatumTijd), Kol("IbSO_XMLVolgNr", K::Integer), Kol("IbSO_XMLDatum", K::DatumTijd),
          Kol("VpbSchat_XMLVolgNr", K::Integer), Kol("VpbSchat_XMLDatum", K::DatumTijd),
          Kol("EKAbest_VolgNr", K::Integer), Kol("InleverschemaSBU", K::Blob), Kol("InleverWaaarschuwingSBU", K::Blob),
          Kol("TerugkoppelingUitstel", K::Blob), Kol("Waarschuwingen", K::Blob), Kol("DatumInleverschema", K::DatumTijd),
          Kol("DatumInleverWaarschuwing", K::DatumTijd), Kol("DatumServiceBerichtUitstel", K::DatumTijd),
          Kol("WhatsNew", K::Integer)},
         {Fk("KantoorID", "HlvKantoren"), Pk({"ID"})},
         {{"KantoorID", "Jaar"}},
         kAlleRechten},
        grant);
}

// One row per client, year and SubNummer, removed with the client. All four period columns refer
// to HlvPeriode, so a period code has to be present there before it can be stored. SubNummer gets
// no default here, unlike in HlvAangifte, so an insert must supply it.
bool CreateHlvBtwJaar(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvBtwJaar",
         {Kol("KlantID", K::Integer, true), Kol("Jaar", K::Integer, true), Kol("SubNummer", K::Integer, true),
          Kol("LaatsteBTWperiode", K::Integer), Kol("LaatsteBTWdatum", K::DatumTijd),
          Kol("LaatsteICPperiode", K::Integer), Kol("LaatsteICPdatum", K::DatumTijd),
          Kol("HuidigeBTWperiode", K::Integer), Kol("HuidigeICPperiode", K::Integer), Kol("AssistentID", K::Integer),
          Kol("Assistent2ID", K::Integer), Kol("AccordantID", K::Integer), Kol("DocumentID", K::Integer),
          Kol("DatumInvoer", K::DatumTijd, true), Kol("DatumMutatie", K::DatumTijd, true)},
         {Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete), Fk("LaatsteBTWperiode", "HlvPeriode", "Code"),
          Fk("LaatsteICPperiode", "HlvPeriode", "Code"), Fk("HuidigeBTWperiode", "HlvPeriode", "Code"),
          Fk("HuidigeICPperiode", "HlvPeriode", "Code"), Fk("AssistentID", "HlvGebruikers"),
          Fk("Assistent2ID", "HlvGebruikers"), Fk("AccordantID", "HlvGebruikers"), Fk("DocumentID", "HlvDocumenten"),
          Pk({"KlantID", "Jaar", "SubNummer"})},
         {{"KlantID", "Jaar", "SubNummer"}}},
        grant);
}

// Two rules apply at once: one row per client, year, BelastingMiddel and SubNummer, and one row
// per BelastingNummer and SBA_dienst over the whole table. A row for 2020 thus blocks one for 2021
// with the same number and service, so moving to a new year means changing the existing row. Both
// columns of the second rule are required, so null cannot get round it.
bool CreateHlvSBAstatus(std::uint8_t grant)
{
    return MaakTabel(
        {"HlvSBAstatus",
         {Kol("KlantID", K::Integer, true), Kol("Jaar", K::Integer, true), Kol("BelastingMiddel", K::Integer, true),
          Kol("SubNummer", K::Integer, true), Txt("BelastingNummer", 25, true), Txt("SBA_dienst", 25, true),
          Txt("HandelsRegisterNummer", 25, true), Kol("MuMaActie", K::Integer, true),
          Kol("MuMaStatus", K::Integer, true), Kol("MuMaDatum", K::DatumTijd), Txt("BerichtGUID", 50),
          Kol("MachtigingsToestand", K::Integer), Kol("MachtigingsDatum", K::DatumTijd),
          Kol("MachtigingsActor", K::Integer), Txt("MachtigingsReden", 255), Kol("MachtigingOpvragenOp", K::DatumTijd),
          Txt("Foutmelding", 255), Kol("SBAsNIETophalen", K::Logisch, true), Txt("Toestemming", 1),
          Kol("DatumMutatie", K::DatumTijd, true), Kol("Flag", K::Integer, true)},
         {Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete), Uq({"BelastingNummer", "SBA_dienst"}),
          Pk({"KlantID", "Jaar", "BelastingMiddel", "SubNummer"})},
         {{"KlantID", "Jaar", "BelastingMiddel", "SubNummer"}, {"BelastingNummer", "SBA_dienst"}}},
        grant);
}

// ---- Client links, sub-companies, notes, queries, error log ----

bool CreateHlvSubBedrijven(std::uint8_t grant)
{
    return MaakTabel({"HlvSubBedrijven",
                      {Kol("KlantID", K::Integer, true), Kol("SubNummer", K::Integer, true),
                       Kol("BelastingMiddel", K::Integer, true), Txt("Bedrijfsnaam", 255), Kol("AdresID", K::Integer),
                       Txt("Telefoon", 20), Kol("Flag", K::Integer, true), Txt("Bedrijfsnaam_A", 255)},
                      {Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete), Fk("AdresID", "HlvAdressen", "ID", kCascadeUpdate),
                       Pk({"KlantID", "SubNummer", "BelastingMiddel"})},
                      {}},
                     grant);
}

// Relatie is not part of the primary key, so a user has one relation to a client; a different
// Relatie replaces the old one by an update. The link goes when either the client or the user is
// deleted.
bool CreateHlvKlantenGebruikers(std::uint8_t grant)
{
    return MaakTabel({"HlvKlantenGebruikers",
                      {Kol("KlantID", K::Integer, true), Kol("GebruikerID", K::Integer, true), Txt("Relatie", 1, true),
                       Kol("Flag", K::Integer, true)},
                      {Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete),
                       Fk("GebruikerID", "HlvGebruikers", "ID", kCascadeDelete), Pk({"KlantID", "GebruikerID"})},
                      {},
                      kAlleRechten},
                     grant);
}

// Unlike HlvNotitie it has its own ID, so a client can have any number of notes, even with the
// same title. The key to HlvKlanten is given no cascade, so notes have to be removed before their
// client.
bool CreateHlvAantekening(std::uint8_t grant)
{
    return MaakTabel({"HlvAantekening",
                      {Kol("ID", K::AutoNummer, true), Kol("KlantID", K::Integer, true), Txt("Titel", 50),
                       Kol("DatumDeadline", K::DatumTijd), Kol("Tekst", K::TekstMax), Kol("DatumInvoer", K::DatumTijd, true),
                       Kol("DatumMutatie", K::DatumTijd, true), Kol("Severity", K::Integer, true)},
                      {Fk("KlantID", "HlvKlanten"), Pk({"ID"})},
                      {{"KlantID"}},
                      kAlleRechten},
                     grant);
}

// Has no foreign keys and so can be made at any point in the order. GebruikerID is not checked by
// the database and can name a user who is gone.
bool CreateHlvAdvQuery(std::uint8_t grant)
{
    return MaakTabel({"HlvAdvQuery",
                      {Kol("ID", K::AutoNummer, true), Kol("RecStatus", K::Integer), Kol("Soort", K::Integer),
                       Kol("GebruikerID", K::Integer), Txt("Tekst", 255), Kol("Constructie", K::Blob),
                       Kol("SQLTekst", K::Blob), Kol("Notitie", K::Blob), Kol("DBUpdateNummer", K::Integer),
                       Kol("GridKolommen", K::Blob)},
                      {Pk({"ID"})},
                      {},
                      kAlleRechten},
                     grant);
}

// Left without foreign keys, so an error can be stored even when its DocumentID or GebruikerID
// does not exist, and it stays when those rows are deleted. Several text columns are narrow, such
// as ComputerName with 15 characters, so the writer has to keep its text within them.
bool CreateHlvFoutMeldingen(std::uint8_t grant)
{
    return MaakTabel({"HlvFoutMeldingen",
                      {Kol("ID", K::AutoNummer, true), Kol("Datum", K::DatumTijd, true), Kol("Foutmelding", K::TekstMax),
                       Txt("WelkProgramma", 15), Txt("VersieNr", 15), Txt("SubForm", 25), Txt("ActiveDialog", 25),
                       Kol("DocumentID", K::Integer), Txt("Bestandsnaam", 150), Txt("ComputerName", 15),
                       Kol("GebruikerID", K::Integer)},
                      {Pk({"ID"})},
                      {}},
                     grant);
}

const std::vector<TTabelMaker>& TabelMakersInVolgorde()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. Place a new creator after every table its foreign keys name:
    // HlvTaken, for example, needs HlvTaakCode, HlvAangifte and HlvStatusRegel before it.
    static const std::vector<TTabelMaker> makers{
        {"HlvAdvQuery", CreateHlvAdvQuery},                   // step 6
        {"HlvKantorenJaren", CreateHlvKantorenJaren},         // 16
        {"HlvTaakCode", CreateHlvTaakCode},                   // 20
        {"HlvStatusCode", CreateHlvStatusCode},
        {"HlvPeriode", CreateHlvPeriode},
        {"HlvAangifte", CreateHlvAangifte},
        {"HlvStatusRegel", CreateHlvStatusRegel},
        {"HlvTaken", CreateHlvTaken},                         // 23
        {"HlvOpvraag", CreateHlvOpvraag},
        {"HlvConversie", CreateHlvConversie},                 // 24
        {"HlvAanslagCode", CreateHlvAanslagCode},             // 30
        {"HlvCertificaten", CreateHlvCertificaten},           // 34
        {"HlvZVM", CreateHlvZVM},
        {"HlvVerzendInfo", CreateHlvVerzendInfo},
        {"HlvOntvangstInfo", CreateHlvOntvangstInfo},
        {"HlvZvmDispMode", CreateHlvZvmDispMode},
        {"HlvSubBedrijven", CreateHlvSubBedrijven},           // 35
        {"HlvKlantenGebruikers", CreateHlvKlantenGebruikers}, // 37
        {"HlvSubDocumenten", CreateHlvSubDocumenten},         // 41
        {"HlvFunctieCode", CreateHlvFunctieCode},             // 46
        {"HlvNotitie", CreateHlvNotitie},                     // 47
        {"HlvAantekening", CreateHlvAantekening},
        {"HlvBtwJaar", CreateHlvBtwJaar},                     // 48
        {"HlvBezwaarBeroepCode", CreateHlvBezwaarBeroepCode}, // 50
        {"HlvBezwaar", CreateHlvBezwaar},
        {"HlvFoutMeldingen", CreateHlvFoutMeldingen},
        {"HlvBelastingMiddel", CreateHlvBelastingMiddel},
        {"HlvUitExtraJaar", CreateHlvUitExtraJaar},           // 54
        {"HlvSBAstatus", CreateHlvSBAstatus},                 // 55
        {"HlvMigratie", CreateHlvMigratie},                   // 58
    };
    return makers;
}

} // namespace halvorin

/*
 * Reads and writes settings as one ini text in a single column of HlvDatabaseInfo. Reading a key
 * fetches and parses the whole text again, as nothing is cached. Writing a key runs in a fixed
 * order inside one transaction: hold the row, read the text, change it, write it all back.
 */
#include "database/database_settings.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"

#include <stdexcept>

namespace halvorin {

namespace {

// The text is written as a blob, whose content is taken as bytes; a value of another kind is read
// as text.
std::string TekstVan(const ado::Value& waarde)
{
    return waarde.kind() == ado::Value::Kind::Blob ? waarde.AsBytes() : waarde.AsText();
}

const char* const kLeesInstellingen = "SELECT DbGUID, Instellingen FROM HlvDatabaseInfo";

} // namespace

// A table without a row also reads as empty settings, whereas writing to it raises an error.
IniTekst LeesDbInstellingen(THlvDataModule& m)
{
    m.LogSql(kLeesInstellingen);
    const ado::QueryResult r = m.OpenVerbinding().Query(kLeesInstellingen, {});
    if (r.rows.empty() || r.rows[0][1].IsNull())
        return IniTekst();
    return IniTekst(TekstVan(r.rows[0][1]));
}

namespace {

// Inside a transaction: the row is taken first (an update of nothing), so that a second writer waits until
// this one has committed and then reads what it wrote.
void SchrijfInstellingen(THlvDataModule& m, const IniTekst& instellingen)
{
    // Read for the key of the row only; the settings text that comes along is not used.
    const ado::QueryResult r = m.OpenVerbinding().Query(kLeesInstellingen, {});
    if (r.rows.empty())
        throw std::runtime_error("Tabel HlvDatabaseInfo bevat geen rij");
    const std::string sql = "UPDATE HlvDatabaseInfo SET Instellingen = ? WHERE DbGUID = ?";
    m.LogSql(sql);
    m.OpenVerbinding().Execute(sql, {ado::Value::Blob(instellingen.Tekst()), r.rows[0][0]});
}

// Sets the column to its own value: no data changes, but the database holds the row for this
// writer. That lasts only as long as the surrounding transaction, so call it inside one.
void HoudRij(THlvDataModule& m)
{
    const std::string sql = "UPDATE HlvDatabaseInfo SET UpdateNummer = UpdateNummer";
    m.LogSql(sql);
    m.OpenVerbinding().Execute(sql, {});
}

} // namespace

// Replaces the whole text without merging. To change one key, use IniWriteString, which rereads
// the text while it holds the row.
void BewaarDbInstellingen(THlvDataModule& m, const IniTekst& instellingen)
{
    THlvTransactie transactie;
    HoudRij(m);
    SchrijfInstellingen(m, instellingen);
}

const std::string& IniReadString(THlvDataModule& m, const std::string& sectie, const std::string& sleutel,
                                 std::string& waarde, const std::string& standaard)
{
    // The result is a reference to the caller's own waarde, so it is valid as long as that
    // variable.
    waarde = LeesDbInstellingen(m).Waarde(sectie, sleutel).value_or(standaard);
    return waarde;
}

int IniReadInteger(THlvDataModule& m, const std::string& sectie, const std::string& sleutel, int standaard)
{
    try {
        std::string waarde;
        IniReadString(m, sectie, sleutel, waarde, std::to_string(standaard));
        std::size_t gelezen = 0;
        const int getal = std::stoi(waarde, &gelezen);
        // The whole text must be a number: for "12abc" stoi reads 2 of the 5 characters, so the
        // default is returned. A text without digits or a number too large for int throws and ends
        // in the same default.
        return gelezen == waarde.size() ? getal : standaard;
    } catch (...) {
        return standaard;
    }
}

void IniWriteString(THlvDataModule& m, const std::string& sectie, const std::string& sleutel,
                    const std::string& waarde)
{
    try {
        // Declared inside the try block, so the transaction has ended before the message below
        // appears and the row is not held while the user reads it.
        THlvTransactie transactie;
        HoudRij(m);
        // Must come after HoudRij: a text read earlier could miss a key that another user was just
        // writing, and writing it back would erase that key.
        IniTekst instellingen = LeesDbInstellingen(m);
        instellingen.Zet(sectie, sleutel, waarde);
        SchrijfInstellingen(m, instellingen);
    } catch (const std::exception& e) {
        MeldDatabaseFout("IniWriteString", "Het bewaren van een instelling in de database", e.what());
    }
}

void IniWriteInteger(THlvDataModule& m, const std::string& sectie, const std::string& sleutel, int waarde)
{
    IniWriteString(m, sectie, sleutel, std::to_string(waarde));
}

} // namespace halvorin

/*
 * Writes single fields of a client's year row by comparing three values per field: the one read
 * earlier, the new one and the one stored now. JaarGetal and JaarTekst prepare the fields;
 * BergJaarVelden and BergBtwJaarVelden choose the table and key and pass them to BergRijVelden.
 * That holds the row, reads it, decides per field and posts at most once, all in one transaction.
 * The outcome goes back to the caller in the fields themselves.
 */
#include "database/year_row_fields.h"

#include "database/client_year_record.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/return_write_guard.h"
#include "database/sql_builder.h"
#include "database/sql_dialect.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"

#include <stdexcept>

namespace halvorin {

namespace {

// The stored value in the same text form as Gelezen and Nieuw, since the three are compared as
// texts. A NULL number gives "0", just as JaarGetal makes of 0, so an empty column does not look
// like a colleague's change.
std::string Opgeslagen(const THlvRijenSet& q, const TJaarVeld& v)
{
    const ado::Value& w = q.FieldByName(v.Kolom);
    if (w.IsNull())
        return v.Getal ? "0" : std::string();
    return v.Getal ? std::to_string(w.AsInteger()) : w.AsText();
}

} // namespace

TJaarVeld JaarGetal(const std::string& kolom, std::int64_t gelezen, std::int64_t nieuw)
{
    TJaarVeld v;
    v.Kolom = kolom;
    v.Getal = true;
    v.Gelezen = std::to_string(gelezen);
    v.Nieuw = std::to_string(nieuw);
    return v;
}

TJaarVeld JaarTekst(const std::string& kolom, const std::string& gelezen, const std::string& nieuw)
{
    TJaarVeld v;
    v.Kolom = kolom;
    v.Getal = false;
    v.Gelezen = gelezen;
    v.Nieuw = nieuw;
    return v;
}

namespace {

// BergJaarVelden on the row of table `t` that `sleutel` (a WHERE clause) selects.
bool BergRijVelden(const std::string& t, const std::string& sleutel, std::vector<TJaarVeld>& velden,
                   const std::function<void(std::int32_t gebruiker)>& slotMelding,
                   const std::function<void()>& eisSchrijfRecht = {})
{
    bool gevonden = false;
    {
        THlvTransactie transactie;
        if (eisSchrijfRecht)
            eisSchrijfRecht();
        {
            // The row is held first, so that the values compared below are the values overwritten.
            THlvAdoQuery vast(" SELECT KlantID\r\n FROM " + t + sleutel + VoorWijzigen(HuidigDialect()), 2);
            gevonden = !vast.Eof();
        }
        // Opened after the row is held, so what it reads cannot be changed by another before the
        // Post.
        THlvAdoQuery q(0);
        if (gevonden)
            q.OpenSQL(" SELECT *\r\n FROM " + t + sleutel);
        gevonden = gevonden && !q.Eof();
        // Comes before any comparison. The write is stopped by the exception slotMelding raises;
        // if it returns normally, the write goes on.
        if (gevonden && slotMelding && !q.FieldByName("LockGebruikerID").IsNull())
            slotMelding(static_cast<std::int32_t>(q.AsInteger("LockGebruikerID")));
        bool schrijven = false;
        // With 3 read and 5 new: stored 3 gives Bewaard and a write, stored 5 gives Bewaard
        // without a write, and stored 4 stays 4 with Bewaard false. Without a row Opgeslagen
        // repeats the value read and Bewaard is false.
        for (TJaarVeld& v : velden) {
            v.Opgeslagen = gevonden ? Opgeslagen(q, v) : v.Gelezen;
            v.Bewaard = gevonden && (v.Opgeslagen == v.Gelezen || v.Opgeslagen == v.Nieuw);
            schrijven = schrijven || (v.Bewaard && v.Opgeslagen != v.Nieuw);
        }
        if (schrijven) {
            // One Edit and one Post serve all fields. When no field needs writing, the row and its
            // DatumMutatie stay untouched.
            q.Edit();
            try {
                for (TJaarVeld& v : velden) {
                    if (!v.Bewaard || v.Opgeslagen == v.Nieuw)
                        continue;
                    if (v.Getal)
                        q.SetField(v.Kolom, ado::Value(static_cast<std::int64_t>(std::stoll(v.Nieuw))));
                    else
                        q.SetField(v.Kolom, ado::Value(v.Nieuw));
                    v.Opgeslagen = v.Nieuw;
                }
                ZetDatumTijdVeld(q, "DatumMutatie", Nu());
                q.Post();
            } catch (...) {
                q.Cancel();
                throw;
            }
        }
    }
    return gevonden;
}

THlvDataModule& JaarModule()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen verbinding met de database");
    return *m;
}

} // namespace

bool BergJaarVelden(std::int32_t klantID, std::int32_t jaar, const std::string& tabel, std::vector<TJaarVeld>& velden,
                    const std::function<void(std::int32_t gebruiker)>& slotMelding)
{
    // Called for its exception only, and first, so that a missing connection is reported even for
    // client 0.
    JaarModule();
    if (klantID == 0 || jaar == 0)
        return false;
    // The program's own table name: the name given only chooses between the two.
    const std::string t = GelijkZonderHoofdletters(tabel, kUitExtraJaar) ? kUitExtraJaar : kUitSchatVelden;
    // SqlEqInt leaves out a condition on 0. The return for client or year 0 above therefore keeps
    // this WHERE from selecting rows of other clients or years.
    return BergRijVelden(t, SqlWhere(SqlAnd({SqlEqInt(t + ".KlantID", klantID), SqlEqInt(t + ".Jaar", jaar)})),
                         velden, slotMelding);
}

bool BergBtwJaarVelden(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer, std::vector<TJaarVeld>& velden)
{
    JaarModule();
    if (klantID == 0 || jaar == 0)
        return false;
    const std::string t = "HlvBtwJaar";
    // Sub-number 0 becomes 1 here because SqlEqInt would drop the condition and select every
    // sub-number of the year.
    return BergRijVelden(t,
                         SqlWhere(SqlAnd({SqlEqInt(t + ".KlantID", klantID), SqlEqInt(t + ".Jaar", jaar),
                                          SqlEqInt(t + ".SubNummer", subNummer == 0 ? 1 : subNummer)})),
                         velden, {}, [&] { EisBtwJaarSchrijfRecht(klantID, jaar, subNummer); });
}

} // namespace halvorin

/*
 * Finds, reads and writes one HlvBtwJaar row, whose key is client, year and sub-number.
 * SelectBtwJaar puts a query on the row and the other row operations build on it: GetBtwJaar
 * copies the row into a record through LeesBtwJaar, and BergBtwJaar uses the result to choose
 * between a new row and an edit. A write sets the fields one by one, after which RecordGewijzigd
 * of the data module decides between Post and Cancel. GetEersteJaar uses another table and keeps
 * its answer in the data module.
 */
#include "database/vat_year.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/return_write_guard.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/workflow_row_fields.h"
#include "foundation/date_routines.h"
#include "foundation/edition_years.h"

#include <stdexcept>

namespace halvorin {

using namespace werkstroomvelden;

bool SelectBtwJaar(THlvAdoQuery& q, std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer)
{
    if (klantID == 0)
        throw std::runtime_error("KLantID = 0");
    if (jaar == 0)
        throw std::runtime_error("Jaar = 0");
    // Done before the comparison below, so that a request for sub-number 0 also recognises an open
    // row with sub-number 1.
    if (subNummer == 0)
        subNummer = 1;
    // The HuidigeICPperiode test keeps a query on another table that happens to have the same key
    // values from passing as this row. A row that is kept is not read again, so its values are
    // those of the moment the query was opened.
    if (q.Active() && !q.Eof() && q.HasField("HuidigeICPperiode") && q.AsInteger("KlantID") == klantID &&
        q.AsInteger("Jaar") == jaar && q.AsInteger("SubNummer") == subNummer)
        return true;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvBtwJaar" + SqlWhere(SqlAnd({GelijkAan("KlantID", klantID), GelijkAan("Jaar", jaar),
                                                                GelijkAan("SubNummer", subNummer)})));
    return !q.Eof();
}

bool BestaatBtwJaar(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer)
{
    // Only client 0 is answered quietly; year 0 still raises in SelectBtwJaar.
    if (klantID == 0)
        return false;
    THlvAdoQuery q(4);
    return SelectBtwJaar(q, klantID, jaar, subNummer);
}

bool GetBtwJaar(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer, THlvBtwJaarRec& rec)
{
    THlvAdoQuery q(4);
    // Without a row `rec` stays as the caller left it, its Nieuw included.
    if (!SelectBtwJaar(q, klantID, jaar, subNummer))
        return false;
    LeesBtwJaar(q, rec);
    return true;
}

void LeesBtwJaar(const THlvRijenSet& q, THlvBtwJaarRec& rec)
{
    rec.Nieuw = false;
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Jaar = GetIntVeld(q, "Jaar");
    rec.SubNummer = GetIntVeld(q, "SubNummer");
    rec.LaatsteBTWperiode = GetIntVeld(q, "LaatsteBTWperiode");
    rec.LaatsteBTWdatum = GetDatumTijd(q, "LaatsteBTWdatum");
    rec.LaatsteICPperiode = GetIntVeld(q, "LaatsteICPperiode");
    rec.LaatsteICPdatum = GetDatumTijd(q, "LaatsteICPdatum");
    rec.HuidigeBTWperiode = GetIntVeld(q, "HuidigeBTWperiode");
    rec.HuidigeICPperiode = GetIntVeld(q, "HuidigeICPperiode");
    rec.AssistentID = GetIntVeld(q, "AssistentID");
    rec.Assistent2ID = GetIntVeld(q, "Assistent2ID");
    rec.AccordantID = GetIntVeld(q, "AccordantID");
    rec.DocumentID = GetIntVeld(q, "DocumentID");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

void BergBtwJaar(THlvBtwJaarRec& rec)
{
    // Pointers, because the check has to correct the record itself: the caller then sees the
    // periods that are stored.
    for (std::int32_t* periode :
         {&rec.LaatsteBTWperiode, &rec.LaatsteICPperiode, &rec.HuidigeBTWperiode, &rec.HuidigeICPperiode})
        ControleerPeriode(*periode);
    if (rec.SubNummer == 0)
        rec.SubNummer = 1;
    THlvTransactie transactie;
    // Asked inside the transaction and before the row is selected, so a refusal leaves with no
    // field set.
    EisBtwJaarSchrijfRecht(rec.KlantID, rec.Jaar, rec.SubNummer);
    THlvAdoQuery q(0);
    // The table decides, not the caller: a record that comes in with Nieuw true while its row
    // exists becomes an edit instead of a second row with the same key.
    rec.Nieuw = !SelectBtwJaar(q, rec.KlantID, rec.Jaar, rec.SubNummer);
    // Last stop before fields are overwritten: a query standing on another key would put these
    // values in another client's or year's row.
    if (!rec.Nieuw && (q.AsInteger("KlantID") != rec.KlantID || q.AsInteger("Jaar") != rec.Jaar ||
                       q.AsInteger("SubNummer") != rec.SubNummer))
        throw std::runtime_error("BergBtwJaar: onjuist record geselecteerd");
    OpenVoorBerg(rec.Nieuw, q, "HlvBtwJaar");
    try {
        // The key and the entry date are set for a new row only; an edit leaves them as stored.
        if (rec.Nieuw) {
            q.SetField("KlantID", ado::Value(std::int64_t{rec.KlantID}));
            q.SetField("Jaar", ado::Value(std::int64_t{rec.Jaar}));
            q.SetField("SubNummer", ado::Value(std::int64_t{rec.SubNummer}));
            rec.DatumInvoer = Nu();
            q.SetField("DatumInvoer", ado::Value::DatumTijd(rec.DatumInvoer));
        }
        ZetIntVeld(q, "LaatsteBTWperiode", rec.LaatsteBTWperiode);
        ZetDatumTijdVeld(q, "LaatsteBTWdatum", rec.LaatsteBTWdatum);
        ZetIntVeld(q, "LaatsteICPperiode", rec.LaatsteICPperiode);
        ZetDatumTijdVeld(q, "LaatsteICPdatum", rec.LaatsteICPdatum);
        ZetIntVeld(q, "HuidigeBTWperiode", rec.HuidigeBTWperiode);
        ZetIntVeld(q, "HuidigeICPperiode", rec.HuidigeICPperiode);
        ZetIntVeld(q, "AssistentID", rec.AssistentID);
        ZetIntVeld(q, "Assistent2ID", rec.Assistent2ID);
        ZetIntVeld(q, "AccordantID", rec.AccordantID);
        ZetIntVeld(q, "DocumentID", rec.DocumentID);
        // The date of change moves only with a real write; after a Cancel both the row and
        // rec.DatumMutatie keep the old one.
        if (Module().RecordGewijzigd) {
            rec.DatumMutatie = Nu();
            q.SetField("DatumMutatie", ado::Value::DatumTijd(rec.DatumMutatie));
            q.Post();
        } else {
            q.Cancel();
        }
    } catch (...) {
        q.Cancel();
        throw;
    }
    q.Close();
    rec.Nieuw = false;
}

std::int32_t GetEersteJaar()
{
    THlvDataModule& m = Module();
    // 0 means not known yet. Any other value is returned from then on without a query, while a
    // result of 0 makes the next call ask again.
    if (m.EersteJaar == 0) {
        m.EersteJaar = EditieJaar;
        THlvAdoQuery q(" SELECT MIN(Jaar) as EersteJaar\r\n FROM HlvUitSchatVelden", 4);
        if (!q.Eof())
            m.EersteJaar = static_cast<std::int32_t>(q.AsInteger("EersteJaar"));
    }
    return m.EersteJaar;
}

} // namespace halvorin

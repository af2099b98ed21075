/*
 * Looks up, reads and stores rows of HlvBezwaar, keyed by the return and the stage code. The two
 * Select functions place a query on a row, LeesBezwaar copies the current row into a record, and
 * the two Get functions join these steps on a query of their own. BergBezwaar uses the same lookup
 * to choose between insert and update.
 */
#include "database/objection_stages.h"

#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sql_builder.h"

#include <stdexcept>

namespace halvorin {

namespace {

// The order must match that of DatumVan: index i names the column here and the member there, so
// index 3 pairs "DatumIngediend" with rec.DatumIngediend. A new date also needs the loop bound of
// 6 raised in LeesBezwaar and BergBezwaar.
const char* const kDatums[] = {"Dagtekening", "DatumProForma", "IndienenVoor", "DatumIngediend", "UitspraakVoor",
                               "DatumUitspraak"};

std::string* DatumVan(THlvBezwaarRec& rec, int i)
{
    std::string* const velden[] = {&rec.Dagtekening,    &rec.DatumProForma, &rec.IndienenVoor,
                                   &rec.DatumIngediend, &rec.UitspraakVoor, &rec.DatumUitspraak};
    return velden[i];
}

} // namespace

bool SelectBezwaar(THlvAdoQuery& q, std::int32_t aangifteID, std::uint8_t bezwBerpCode)
{
    // A key of 0 would drop its condition and find any stage.
    if (aangifteID == 0 || bezwBerpCode == 0)
        return false;
    // An open query that already stands on this row is not run again, so the caller sees the
    // values as first read. HasField comes first because q may still hold the result of another
    // table.
    if (q.Active() && !q.Eof() && q.HasField("AangifteID") && GetIntVeld(q, "AangifteID") == aangifteID &&
        GetIntVeld(q, "BezwBerpCode") == bezwBerpCode)
        return true;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvBezwaar" +
              SqlWhere(SqlAnd({SqlEqInt("AangifteID", aangifteID), SqlEqInt("BezwBerpCode", bezwBerpCode)})));
    return !q.Eof();
}

bool SelectLopendBezwaar(THlvAdoQuery& q, std::int32_t aangifteID)
{
    // Unlike SelectBezwaar this one runs the query at every call, so a status changed in the
    // meantime is seen.
    if (aangifteID == 0)
        return false;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvBezwaar" +
              SqlWhere(SqlAnd({SqlEqInt("AangifteID", aangifteID), SqlEqStr("BezwaarStatus", "j", true)})) +
              "\r\n ORDER BY BezwBerpCode DESC");
    return !q.Eof();
}

void LeesBezwaar(const THlvRijenSet& q, THlvBezwaarRec& rec)
{
    // Start from an empty record, so that nothing of an earlier row stays behind in a record used
    // twice.
    rec = THlvBezwaarRec{};
    rec.AangifteID = GetIntVeld(q, "AangifteID");
    rec.BezwBerpCode = GetIntVeld(q, "BezwBerpCode");
    rec.BezwaarStatus = GetTekst255(q, "BezwaarStatus");
    rec.GebruikerID = GetIntVeld(q, "GebruikerID");
    rec.AanslagID = GetIntVeld(q, "AanslagID");
    rec.AanslagUitsprID = GetIntVeld(q, "AanslagUitsprID");
    for (int i = 0; i < 6; ++i)
        *DatumVan(rec, i) = GetDatumVeld(q, kDatums[i]);
    // NULL becomes -1 and BergBezwaar turns a negative code back into NULL, which keeps a stored 0
    // distinct from no result.
    rec.ResultaatCode = q.FieldByName("ResultaatCode").IsNull() ? -1 : GetIntVeld(q, "ResultaatCode");
    rec.ProFormaBezwaarID = GetIntVeld(q, "ProFormaBezwaarID");
    rec.BezwaarschriftID = GetIntVeld(q, "BezwaarschriftID");
    rec.UitspraakID = GetIntVeld(q, "UitspraakID");
    rec.Notitie = q.AsString("Notitie");
}

// When the stage is not found, rec stays as the caller passed it.
bool GetBezwaar(std::int32_t aangifteID, std::uint8_t bezwBerpCode, THlvBezwaarRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectBezwaar(q, aangifteID, bezwBerpCode))
        return false;
    LeesBezwaar(q, rec);
    return true;
}

bool GetLopendBezwaar(std::int32_t aangifteID, THlvBezwaarRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectLopendBezwaar(q, aangifteID))
        return false;
    LeesBezwaar(q, rec);
    return true;
}

void BergBezwaar(const THlvBezwaarRec& rec)
{
    if (rec.AangifteID == 0)
        throw std::runtime_error("BergBezwaar: aangifteID = 0");
    const auto code = static_cast<std::uint8_t>(rec.BezwBerpCode);
    THlvAdoQuery q(0);
    const bool nieuw = !SelectBezwaar(q, rec.AangifteID, code);
    OpenVoorBerg(nieuw, q, "HlvBezwaar");
    // DatumVan hands out pointers to members that can be written, so it needs a record that is not
    // const.
    THlvBezwaarRec r = rec;
    SchrijfEnPost(q, [&] {
        // The key is written for a new row only; an update leaves the return and stage of the row
        // alone.
        if (nieuw) {
            q.SetField("AangifteID", ado::Value(r.AangifteID));
            q.SetField("BezwBerpCode", ado::Value(static_cast<std::int32_t>(code)));
        }
        WijzigVeldTekst(q, "BezwaarStatus", r.BezwaarStatus);
        ZetIntVeld(q, "GebruikerID", r.GebruikerID);
        ZetIntVeld(q, "AanslagID", r.AanslagID);
        ZetIntVeld(q, "AanslagUitsprID", r.AanslagUitsprID);
        for (int i = 0; i < 6; ++i)
            ZetDatumVeld(q, kDatums[i], *DatumVan(r, i));
        ZetIntVeld(q, "ProFormaBezwaarID", r.ProFormaBezwaarID);
        ZetIntVeld(q, "BezwaarschriftID", r.BezwaarschriftID);
        ZetIntVeld(q, "UitspraakID", r.UitspraakID);
        q.SetField("ResultaatCode", r.ResultaatCode < 0 ? ado::Value() : ado::Value(r.ResultaatCode));
        WijzigVeldTekst(q, "Notitie", r.Notitie);
    });
}

} // namespace halvorin

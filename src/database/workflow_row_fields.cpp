#include "database/workflow_row_fields.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "foundation/date_routines.h"

#include <cmath>
#include <stdexcept>

namespace halvorin::werkstroomvelden {

namespace {

void Gewijzigd()
{
    if (THlvDataModule* m = GetHlvDataModule())
        m->RecordGewijzigd = true;
}

void MaakLeeg(THlvRijenSet& q, const std::string& veld)
{
    if (!q.FieldByName(veld).IsNull()) {
        q.SetField(veld, ado::Value::Null());
        Gewijzigd();
    }
}

bool AlleenCijfersGeldig(const std::string& t)
{
    if (t.size() != 8)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return IsGeldigeDatumTekst(t);
}

} // namespace

void WijzigVeldInt(THlvRijenSet& q, const std::string& veld, std::int64_t waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || v.AsInteger() != waarde) {
        q.SetField(veld, ado::Value(waarde));
        Gewijzigd();
    }
}

void WijzigVeldTekst(THlvRijenSet& q, const std::string& veld, const std::string& waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || v.AsText() != waarde) {
        q.SetField(veld, ado::Value(waarde));
        Gewijzigd();
    }
}

void WijzigVeldBool(THlvRijenSet& q, const std::string& veld, bool waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || v.AsBoolean() != waarde) {
        q.SetField(veld, ado::Value::Boolean(waarde));
        Gewijzigd();
    }
}

void ZetIntVeld(THlvRijenSet& q, const std::string& veld, std::int64_t waarde)
{
    if (waarde != 0)
        WijzigVeldInt(q, veld, waarde);
    else
        MaakLeeg(q, veld);
}

void ZetDatumVeld(THlvRijenSet& q, const std::string& veld, const std::string& datumTekst)
{
    if (!AlleenCijfersGeldig(datumTekst)) {
        MaakLeeg(q, veld);
        return;
    }
    const double d = TekstNaarDatumTijd(datumTekst, "");
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || std::fabs(v.AsDateTime() - d) > 1e-8) {
        q.SetField(veld, ado::Value::DatumTijd(d));
        Gewijzigd();
    }
}

void ZetDatumTijdVeld(THlvRijenSet& q, const std::string& veld, double datumTijd)
{
    if (std::fabs(datumTijd) < 1e-8) {
        MaakLeeg(q, veld);
        return;
    }
    const ado::Value& v = q.FieldByName(veld);
    // Stored to the second: a value within half a second is the same.
    if (v.IsNull() || std::fabs(v.AsDateTime() - datumTijd) > 0.5 / 86400.0) {
        q.SetField(veld, ado::Value::DatumTijd(datumTijd));
        Gewijzigd();
    }
}

std::int32_t GetIntVeld(const THlvRijenSet& q, const std::string& veld)
{
    return static_cast<std::int32_t>(q.FieldByName(veld).AsInteger());
}

std::string GetDatumVeld(const THlvRijenSet& q, const std::string& veld)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull())
        return {};
    const std::string t = DatumNaarTekst(std::floor(v.AsDateTime() + 1e-9));
    return t == "30121899" ? std::string() : t;
}

double GetDatumTijd(const THlvRijenSet& q, const std::string& veld)
{
    const ado::Value& v = q.FieldByName(veld);
    return v.IsNull() ? 0.0 : v.AsDateTime();
}

std::string GetTekst255(const THlvRijenSet& q, const std::string& veld)
{
    return q.AsString(veld).substr(0, 255);
}

void OpenVoorBerg(bool nieuw, THlvAdoQuery& q, const std::string& tabel)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    if (nieuw) {
        q.Close();
        q.OpenSQL(" SELECT *\r\n FROM " + tabel + "\r\n WHERE 1 = 0");
        q.Append();
        m->RecordGewijzigd = true;
    } else {
        if (!q.Active())
            q.Open();
        q.Edit();
        m->RecordGewijzigd = false;
    }
}

} // namespace halvorin::werkstroomvelden

namespace halvorin::werkstroomvelden {

THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    return *m;
}

std::string GelijkAan(const std::string& kolom, std::int64_t n)
{
    return kolom + " = " + std::to_string(n);
}

std::int64_t VoerUitOfFout(const std::string& sql)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    const std::int64_t rijen = m->ExecSqlRows(sql, {});
    if (rijen < 0)
        throw std::runtime_error(m->LaatsteFout);
    return rijen;
}

} // namespace halvorin::werkstroomvelden

#include "database/code_table_fills.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "database/workflow_row_fields.h"
#include "returnmodel/code_tables.h"

#include <stdexcept>

namespace halvorin {

using namespace werkstroomvelden;

namespace {

// The row of a code table with the integer code; the table names are the program's own.
bool OpenCode(THlvAdoQuery& q, const std::string& tabel, std::int32_t code)
{
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM " + tabel + SqlWhere(tabel + ".Code = " + std::to_string(code)));
    return !q.Eof();
}

// Runs the body in one nested transaction; an error rolls back and passes on.
template <typename F>
void InTransactie(F&& body)
{
    THlvDataModule& m = Module();
    m.BeginTransaction();
    try {
        body();
    } catch (...) {
        m.RollbackTransaction();
        throw;
    }
    m.EndTransaction();
}

// Appends or edits the row of the code, lets `vul` set its fields and posts; an error cancels and passes on.
template <typename F>
void BergCodeRij(const std::string& tabel, std::int32_t code, F&& vul)
{
    THlvAdoQuery q(0);
    const bool gevonden = OpenCode(q, tabel, code);
    OpenVoorBerg(!gevonden, q, tabel);
    try {
        if (!gevonden)
            q.SetField("Code", ado::Value(std::int64_t{code}));
        vul(q);
        q.Post();
    } catch (...) {
        q.Cancel();
        throw;
    }
}

} // namespace

void BergBelastingMiddel(std::int32_t code, const std::string& omschrijving, const std::string& afkorting)
{
    BergCodeRij("HlvBelastingMiddel", code, [&](THlvAdoQuery& q) {
        q.SetField("Omschrijving", ado::Value(omschrijving));
        q.SetField("Afkorting", ado::Value(afkorting));
    });
}

void VulBelastingMiddelTabel()
{
    const auto& tabel = BelastingMiddelTabel();
    for (std::size_t i = 0; i < tabel.size(); ++i)
        BergBelastingMiddel(static_cast<std::int32_t>(i), tabel[i].Omschrijving, tabel[i].Afkorting);
}

void BergCode(const std::string& tabel, const TCodeOmsRec& rec)
{
    BergCodeRij(tabel, rec.Code, [&](THlvAdoQuery& q) { q.SetField("Omschrijving", ado::Value(rec.Oms)); });
}

void BergCodes(const std::string& tabel, const std::vector<TCodeOmsRec>& records, std::size_t hoogsteIndex)
{
    InTransactie([&] {
        for (std::size_t i = 0; i <= hoogsteIndex && i < records.size(); ++i)
            BergCode(tabel, records[i]);
    });
}

void VulPeriodeTabel()
{
    BergCodes("HlvPeriode", PeriodeTabel(), 54);
}

void VulTaakCodeTabel()
{
    BergCodes("HlvTaakCode", TaakCodeTabel(), 9);
}

void VulBezwaarBeroepCodes()
{
    BergCodes("HlvBezwaarBeroepCode", BezwaarBeroepTabel(), 3);
}

void VulStatusCodes()
{
    InTransactie([] {
        for (const TStatusCodeOmsRec& rec : StatusCodeTabel())
            BergCodeRij("HlvStatusCode", rec.Code, [&](THlvAdoQuery& q) {
                q.SetField("Omschrijving", ado::Value(rec.Oms));
                q.SetField("TaakCode", ado::Value(std::int64_t{rec.TaakCode}));
            });
    });
}

void VulAanslagCodes()
{
    InTransactie([] {
        for (const TAanslagSoortRec& rec : AanslagSoortTabel()) {
            if (rec.Code.empty())
                continue;
            THlvAdoQuery q(0);
            const bool nieuw = !SelectAanslagCode(q, rec.Code);
            OpenVoorBerg(nieuw, q, "HlvAanslagCode");
            try {
                if (nieuw)
                    q.SetField("Code", ado::Value(rec.Code));
                if (nieuw || q.AsString("Omschrijving") != rec.Omschrijving) {
                    q.SetField("Omschrijving", ado::Value(rec.Omschrijving));
                    q.Post();
                } else {
                    q.Cancel();
                }
            } catch (...) {
                q.Cancel();
                throw;
            }
        }
    });
}

void VulAlleCodeTabellen()
{
    VulBelastingMiddelTabel();
    VulPeriodeTabel();
    VulTaakCodeTabel();
    VulBezwaarBeroepCodes();
    VulStatusCodes();
    VulAanslagCodes();
}

bool SelectPeriode(THlvAdoQuery& q, std::int32_t code)
{
    return OpenCode(q, "HlvPeriode", code);
}

std::string GetPeriodeOmschrijving(std::int32_t code)
{
    return code == 0 ? std::string() : GetCodeOmschrijving(code, "HlvPeriode");
}

bool SelectStatusCode(THlvAdoQuery& q, std::int32_t code)
{
    if (code == 0)
        return false;
    if (q.Active() && !q.Eof() && q.HasField("TaakCode") && q.AsInteger("Code") == code)
        return true;
    return OpenCode(q, "HlvStatusCode", code);
}

std::string GetStatusOmschrijving(std::int32_t code)
{
    THlvAdoQuery q(4);
    return SelectStatusCode(q, code) ? q.AsString("Omschrijving") : std::string();
}

std::int32_t GetTaakCodeVanStatus(std::int32_t code)
{
    THlvAdoQuery q(4);
    return SelectStatusCode(q, code) ? static_cast<std::int32_t>(q.AsInteger("TaakCode")) : 100;
}

bool SelectAanslagCode(THlvAdoQuery& q, const std::string& code)
{
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvAanslagCode" + SqlWhere(SqlEqStr("Code", code, true)));
    return !q.Eof();
}

} // namespace halvorin

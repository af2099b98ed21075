#include "database/code_table_fills.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "database/workflow_row_fields.h"
#include "returnmodel/code_tables.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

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

// The stored rows of the code tables a fill writes, each table read once in one statement (on an office
// server every statement is a round trip, and a fill writes hundreds of codes), keyed by code. Kept while a
// fill's transaction runs, and kept up to date with what the fill writes.
struct TGelezenCodes {
    bool gelezen = false;
    std::map<std::string, std::vector<ado::Value>> rijen;
};
std::map<std::string, TGelezenCodes>* gGelezenCodes = nullptr;

// A text code is found as the engines compare the code columns: without regard to the case of its letters.
std::string CodeSleutel(const ado::Value& code)
{
    if (code.kind() != ado::Value::Kind::Text)
        return "i" + std::to_string(code.AsInteger());
    std::string sleutel = "t" + code.AsText();
    for (char& c : sleutel)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return sleutel;
}

// Runs the body in one nested transaction; an error rolls back and passes on.
template <typename F>
void InTransactie(F&& body)
{
    THlvDataModule& m = Module();
    std::map<std::string, TGelezenCodes> gelezen;
    struct Einde {
        std::map<std::string, TGelezenCodes>* vorige;
        ~Einde() { gGelezenCodes = vorige; }
    } einde{gGelezenCodes};
    gGelezenCodes = &gelezen;
    m.BeginTransaction();
    try {
        body();
    } catch (...) {
        m.RollbackTransaction();
        throw;
    }
    m.EndTransaction();
}

struct TCodeVeld {
    const char* kolom;
    ado::Value waarde;
};

// When a fill writes the fields of a code that is already there.
enum class TBijBestaande {
    Schrijven,           // always (writing what is already stored is left out: it would change nothing)
    AlsEersteTekstAnders // only when the first field's stored text differs from the new one
};

// Appends the row of the code with its fields, or writes the fields of the row that has the code. Bound
// statements of one text per table, which the connection keeps prepared over the rows of a fill.
void BergCodeRij(const std::string& tabel, const ado::Value& code, const std::vector<TCodeVeld>& velden,
                 TBijBestaande bijBestaande = TBijBestaande::Schrijven)
{
    THlvDataModule& m = Module();
    ado::Connection& v = m.OpenVerbinding();
    std::string kolommen;
    for (const TCodeVeld& veld : velden)
        kolommen += std::string(", ") + veld.kolom;
    std::vector<ado::Value> opgeslagen;
    TGelezenCodes* gelezen = gGelezenCodes ? &(*gGelezenCodes)[tabel + kolommen] : nullptr;
    if (gelezen) {
        if (!gelezen->gelezen) {
            for (std::vector<ado::Value>& rij : v.Query("SELECT Code" + kolommen + " FROM " + tabel, {}).rows)
                gelezen->rijen.emplace(CodeSleutel(rij[0]), std::move(rij));
            gelezen->gelezen = true;
        }
        if (const auto gevonden = gelezen->rijen.find(CodeSleutel(code)); gevonden != gelezen->rijen.end())
            opgeslagen = gevonden->second;
    } else {
        ado::QueryResult r = v.Query("SELECT Code" + kolommen + " FROM " + tabel + " WHERE Code = ?", {code});
        if (!r.rows.empty())
            opgeslagen = std::move(r.rows[0]);
    }
    const bool nieuw = opgeslagen.empty();
    m.RecordGewijzigd = nieuw;
    std::vector<ado::Value> waarden;
    if (nieuw) {
        std::string vraagtekens = "?";
        waarden.push_back(code);
        for (const TCodeVeld& veld : velden) {
            vraagtekens += ", ?";
            waarden.push_back(veld.waarde);
        }
        v.Execute("INSERT INTO " + tabel + " (Code" + kolommen + ") VALUES (" + vraagtekens + ")", waarden);
        if (gelezen)
            gelezen->rijen[CodeSleutel(code)] = waarden;
        return;
    }
    bool gelijk = true;
    if (bijBestaande == TBijBestaande::AlsEersteTekstAnders)
        gelijk = opgeslagen[1].AsText() == velden[0].waarde.AsText();
    else
        for (std::size_t i = 0; i < velden.size() && gelijk; ++i)
            gelijk = opgeslagen[i + 1] == velden[i].waarde;
    if (gelijk)
        return;
    std::string zet;
    for (const TCodeVeld& veld : velden) {
        zet += (zet.empty() ? "" : ", ") + std::string(veld.kolom) + " = ?";
        waarden.push_back(veld.waarde);
    }
    // The row as it was read, by its stored key.
    waarden.push_back(opgeslagen[0]);
    if (v.Execute("UPDATE " + tabel + " SET " + zet + " WHERE Code = ?", waarden) != 1)
        throw ado::AdoError("Halvorin", "De rij is niet meer aanwezig of niet eenduidig in tabel " + tabel);
    if (gelezen) {
        std::vector<ado::Value> rij{opgeslagen[0]};
        for (const TCodeVeld& veld : velden)
            rij.push_back(veld.waarde);
        gelezen->rijen[CodeSleutel(code)] = std::move(rij);
    }
}

} // namespace

void BergBelastingMiddel(std::int32_t code, const std::string& omschrijving, const std::string& afkorting)
{
    BergCodeRij("HlvBelastingMiddel", ado::Value(std::int64_t{code}),
                {{"Omschrijving", ado::Value(omschrijving)}, {"Afkorting", ado::Value(afkorting)}});
}

void VulBelastingMiddelTabel()
{
    const auto& tabel = BelastingMiddelTabel();
    InTransactie([&] {
        for (std::size_t i = 0; i < tabel.size(); ++i)
            BergBelastingMiddel(static_cast<std::int32_t>(i), tabel[i].Omschrijving, tabel[i].Afkorting);
    });
}

void BergCode(const std::string& tabel, const TCodeOmsRec& rec)
{
    BergCodeRij(tabel, ado::Value(std::int64_t{rec.Code}), {{"Omschrijving", ado::Value(rec.Oms)}});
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
            BergCodeRij("HlvStatusCode", ado::Value(std::int64_t{rec.Code}),
                        {{"Omschrijving", ado::Value(rec.Oms)}, {"TaakCode", ado::Value(std::int64_t{rec.TaakCode})}});
    });
}

void VulAanslagCodes()
{
    InTransactie([] {
        for (const TAanslagSoortRec& rec : AanslagSoortTabel())
            if (!rec.Code.empty())
                BergCodeRij("HlvAanslagCode", ado::Value(rec.Code), {{"Omschrijving", ado::Value(rec.Omschrijving)}},
                            TBijBestaande::AlsEersteTekstAnders);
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

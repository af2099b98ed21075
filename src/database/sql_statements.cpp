#include "database/sql_statements.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/key_condition.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace halvorin {

namespace {

std::string Trim(std::string s)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The tables of a join text ("A INNER JOIN B") other than the target table.
std::vector<std::string> AndereTabellen(const std::string& joinTekst, const std::string& tabel)
{
    std::vector<std::string> delen;
    std::string rest = joinTekst;
    for (;;) {
        std::size_t best = std::string::npos, lengte = 0;
        const std::string boven = Upper(rest);
        for (const char* woord : SqlJoinWoorden) {
            const std::size_t p = boven.find(Trim(woord));
            if (p != std::string::npos && p < best) {
                best = p;
                lengte = Trim(woord).size();
            }
        }
        delen.push_back(Trim(rest.substr(0, best)));
        if (best == std::string::npos)
            break;
        rest = rest.substr(best + lengte);
    }
    std::vector<std::string> anderen;
    for (const std::string& d : delen)
        if (!d.empty() && Upper(d) != Upper(Trim(tabel)))
            anderen.push_back(d);
    return anderen;
}

} // namespace

std::int64_t VerwijderRecords(const std::string& tabel, const std::string& kolom, std::int64_t waarde)
{
    if (waarde == 0)
        return 0;
    const std::int64_t n = ExecSqlAantal(" DELETE \r\n FROM " + tabel + SqlWhere(SqlSleutel(kolom, waarde)));
    if (n < 0) {
        THlvDataModule* m = GetHlvDataModule();
        throw std::runtime_error(m ? m->LaatsteFout : std::string());
    }
    return n;
}

bool SqlInsert(const std::string& tabel, const std::vector<std::string>& kolommen,
               const std::vector<std::string>& waarden)
{
    if (kolommen.size() != waarden.size())
        throw std::invalid_argument("foutieve aanroep INSERT commando");
    std::string k, w;
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        if (waarden[i].empty())
            continue;
        k += "," + kolommen[i];
        w += "," + waarden[i];
    }
    std::string sql;
    if (!k.empty())
        sql = " INSERT INTO " + tabel + " (" + k.substr(1) + ") VALUES (" + w.substr(1) + ")";
    else
        sql = " INSERT INTO " + tabel;
    return ExecSql(sql, true);
}

bool SqlUpdateJoin(const std::string& tabel, const std::string& joinTekst, const std::string& joinConditie,
                   const std::string& set, const std::string& where, bool gebruikJoin)
{
    std::string sql;
    if (gebruikJoin) {
        // Both engines update one table FROM the others: the target is not repeated in the FROM list, which
        // would join it to itself and change every row.
        if (HuidigProviderType() == 0 || HuidigProviderType() == 1) {
            std::string van;
            for (const std::string& t : AndereTabellen(joinTekst, tabel))
                van += (van.empty() ? "" : ", ") + t;
            sql = " UPDATE " + tabel + " SET " + set + " FROM " + van +
                  SqlWhere(SqlAnd({"(" + joinConditie + ")", where}));
        }
    } else {
        sql = " UPDATE " + tabel + " SET " + set + SqlWhere(where);
    }
    return ExecSql(sql, true);
}

bool SqlUpdate(const std::string& tabel, const std::string& set, const std::string& where)
{
    return SqlUpdateJoin(tabel, "", "", set, where, false);
}

std::int64_t UpdateTabel(const std::string& tabel, const std::string& kolom, const std::string& waarde,
                         const std::string& conditie)
{
    if (conditie.empty())
        throw std::invalid_argument("_UpdateTabel: conditie niet gevuld");
    return ExecSqlAantal(" UPDATE " + tabel + " SET " + kolom + "=" + waarde + SqlWhere(conditie));
}

std::int64_t UpdateTabelStr(const std::string& tabel, const std::string& kolom, const std::string& tekst,
                            const std::string& conditie)
{
    return UpdateTabel(tabel, kolom, "'" + SqlQuotes(tekst) + "'", conditie);
}

std::int64_t UpdateTabelInt(const std::string& tabel, const std::string& kolom, std::int64_t waarde,
                            const std::string& conditie)
{
    return UpdateTabel(tabel, kolom, std::to_string(waarde), conditie);
}

std::int64_t UpdateTabelBool(const std::string& tabel, const std::string& kolom, bool waarde,
                             const std::string& conditie)
{
    return UpdateTabel(tabel, kolom, SqlBoolean(waarde), conditie);
}

std::int64_t UpdateTabelDatumTijd(const std::string& tabel, const std::string& kolom, double waarde,
                                  const std::string& conditie)
{
    return UpdateTabel(tabel, kolom, waarde == 0 ? " NULL " : SqlDatumTijdWaarde(waarde), conditie);
}

std::int64_t UpdateTabelNull(const std::string& tabel, const std::string& kolom, const std::string& conditie)
{
    return UpdateTabel(tabel, kolom, " NULL ", conditie);
}

std::int64_t UpdateTabelStrOpID(const std::string& tabel, const std::string& kolom, const std::string& tekst,
                                std::int64_t id)
{
    return id == 0 ? 0 : UpdateTabelStr(tabel, kolom, tekst, SqlEqInt("ID", id));
}

std::int64_t UpdateTabelIntOpID(const std::string& tabel, const std::string& kolom, std::int64_t waarde,
                                std::int64_t id)
{
    return id == 0 ? 0 : UpdateTabelInt(tabel, kolom, waarde, SqlEqInt("ID", id));
}

std::int64_t UpdateTabelBoolOpID(const std::string& tabel, const std::string& kolom, bool waarde, std::int64_t id)
{
    return id == 0 ? 0 : UpdateTabelBool(tabel, kolom, waarde, SqlEqInt("ID", id));
}

std::int64_t UpdateTabelDatumTijdOpID(const std::string& tabel, const std::string& kolom, double waarde,
                                      std::int64_t id)
{
    return id == 0 ? 0 : UpdateTabelDatumTijd(tabel, kolom, waarde, SqlEqInt("ID", id));
}

} // namespace halvorin

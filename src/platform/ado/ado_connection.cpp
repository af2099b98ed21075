#include "platform/ado/ado_connection.h"

#include "platform/ado/postgres_driver.h"
#include "platform/ado/sqlite_driver.h"

#include "foundation/freed_memory.h"

#include <algorithm>
#include <cctype>

namespace halvorin::ado {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

int QueryResult::ColumnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (EqualNoCase(columns[i].name, name))
            return static_cast<int>(i);
    return -1;
}

void Connection::Fail(const std::string& source, const std::string& description)
{
    // The list holds the errors of the last failed call, as the error collection of a connection does.
    errors_.clear();
    errors_.push_back({source, description});
    throw AdoError(source, description);
}

std::vector<bool> Connection::HasColumns(const std::string& table, const std::vector<std::string>& columns)
{
    const std::vector<CatalogColumn> present = Columns(table);
    std::vector<bool> out;
    out.reserve(columns.size());
    for (const std::string& name : columns)
        out.push_back(std::any_of(present.begin(), present.end(),
                                  [&](const CatalogColumn& c) { return EqualNoCase(c.name, name); }));
    return out;
}

void Connection::QueryRows(std::string_view sql, const std::vector<Value>& params,
                           const std::function<void(const std::vector<ResultColumn>&)>& columns,
                           const std::function<void(const std::vector<Value>&)>& perRow)
{
    const QueryResult result = Query(sql, params);
    if (columns)
        columns(result.columns);
    for (const std::vector<Value>& row : result.rows)
        perRow(row);
}

std::string Connection::FindTable(const std::string& name)
{
    for (const std::string& t : Tables())
        if (EqualNoCase(t, name))
            return t;
    return {};
}

std::unique_ptr<Connection> OpenConnection(const ConnectParams& params)
{
    HoudVrijGeheugenBij();
    if (params.engine == Engine::Sqlite)
        return OpenSqliteConnection(params);
    return OpenPostgresConnection(params);
}

std::string SqlAlsVerstuurd(Engine engine, std::string_view sql)
{
    if (engine != Engine::Postgres)
        return std::string(sql);
    int aantal = 0;
    return NumberParameters(sql, aantal);
}

std::string QuoteIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace halvorin::ado

/*
 * Keeps a query's rows in memory, edits them in place and writes the changes back as single-row
 * SQL statements. The state decides what is allowed: Edit and Append open a row, SetField changes
 * it and marks the column, and Post turns the marked columns into an UPDATE or INSERT. Moving to
 * another row posts first, while Open and Close drop pending changes. The result columns' base
 * table and base column tell where a field is written, and the copy saved by Edit supplies both
 * the key values for the WHERE and the row that Cancel restores.
 */
#include "platform/ado/recordset.h"

#include <algorithm>
#include <cctype>

namespace halvorin::ado {

namespace {

const std::string kSource = "Recordset";

// Used to match table and column names.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because tolower is undefined for a negative char.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void Recordset::Open(std::string_view sql, std::vector<Value> params)
{
    // Closing first means that a query that throws leaves the set Inactive and empty, not standing
    // on the old rows.
    Close();
    result_ = connection_->Query(sql, params);
    position_ = 0;
    state_ = State::Browse;
}

void Recordset::Close()
{
    result_ = {};
    position_ = 0;
    saved_.clear();
    changed_.clear();
    state_ = State::Inactive;
}

// If the Post throws, the position is not changed and the row stays open for editing.
void Recordset::Move(std::size_t to)
{
    if (state_ == State::Edit || state_ == State::Insert)
        Post();
    // A position equal to the row count is the Eof position: with 3 rows, a move to 7 ends at 3.
    position_ = std::min(to, result_.rows.size());
}

std::size_t Recordset::IndexOf(std::string_view name) const
{
    const int i = result_.ColumnIndex(name);
    if (i < 0)
        throw AdoError(kSource, "Veld '" + std::string(name) + "' niet gevonden");
    return static_cast<std::size_t>(i);
}

// The reference points into the row itself, so it does not outlive that row: copy the value before
// an Append, Delete, Open or Close.
const Value& Recordset::Field(std::string_view name) const
{
    const std::size_t i = IndexOf(name);
    if (Eof())
        throw AdoError(kSource, "Geen huidige rij (BOF of EOF)");
    return result_.rows[position_][i];
}

void Recordset::SetField(std::string_view name, Value value)
{
    const std::size_t i = IndexOf(name);
    if (state_ != State::Edit && state_ != State::Insert)
        throw AdoError(kSource, "De rij is niet in bewerking");
    // The row is changed directly, so Field and Result show the new value before it is posted. The
    // position is valid here because only Edit and Append lead to these states.
    result_.rows[position_][i] = std::move(value);
    changed_[i] = true;
}

void Recordset::Append()
{
    if (!Active())
        throw AdoError(kSource, "De rijenset is niet geopend");
    // An open row is written first; if that throws, no new row is added.
    if (state_ != State::Browse)
        Post();
    result_.rows.emplace_back(result_.columns.size());
    position_ = result_.rows.size() - 1;
    // Starting with no column marked lets the INSERT name only fields that were set, so the server
    // fills in its defaults for the others.
    changed_.assign(result_.columns.size(), false);
    state_ = State::Insert;
}

void Recordset::Edit()
{
    // A second Edit must not reach the copy below: it would replace the original values, and with
    // them the key by which the row is found.
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (Eof())
        throw AdoError(kSource, "Geen huidige rij (BOF of EOF)");
    saved_ = result_.rows[position_];
    changed_.assign(result_.columns.size(), false);
    state_ = State::Edit;
}

void Recordset::Cancel()
{
    // An appended row is the last one, so removing it leaves the set at Eof: with 3 rows the new
    // one has index 3, and after the erase 3 is the row count.
    if (state_ == State::Insert) {
        result_.rows.erase(result_.rows.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ = std::min(position_, result_.rows.size());
    } else if (state_ == State::Edit) {
        result_.rows[position_] = saved_;
    }
    if (Active())
        state_ = State::Browse;
}

// Finds the one table that the marked columns belong to. A marked column without a base table,
// such as an expression, throws, and so do marked columns of two tables. The result is empty only
// when nothing is marked and no column has a base table.
std::string Recordset::TableOfChanges() const
{
    std::string table;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i])
            continue;
        const ResultColumn& c = result_.columns[i];
        if (c.baseTable.empty())
            throw AdoError(kSource, "Veld '" + c.name + "' kan niet worden bijgewerkt");
        if (!table.empty() && !EqualNoCase(table, c.baseTable))
            throw AdoError(kSource, "Velden van meer dan een tabel gewijzigd");
        table = c.baseTable;
    }
    if (table.empty()) {
        // Nothing changed: an appended row goes to the table of the query's first plain column.
        for (const ResultColumn& c : result_.columns)
            if (!c.baseTable.empty())
                return c.baseTable;
    }
    return table;
}

std::vector<std::pair<std::string, std::size_t>> Recordset::KeyOf(const std::string& table) const
{
    std::vector<std::string> names;
    for (const CatalogColumn& c : connection_->Columns(table))
        if (c.primaryKey)
            names.push_back(c.name);
    // From here the fallback is treated like a declared key: the column must be in the result as
    // well.
    if (names.empty())
        names.push_back("ID");
    std::vector<std::pair<std::string, std::size_t>> key;
    for (const std::string& n : names) {
        bool found = false;
        for (std::size_t i = 0; i < result_.columns.size() && !found; ++i) {
            const ResultColumn& c = result_.columns[i];
            // Table and column must both match, since a join may select an ID from each of its
            // tables. Every part of a composite key has to be found, or the WHERE could match more
            // than one row.
            if (EqualNoCase(c.baseTable, table) && EqualNoCase(c.baseColumn, n)) {
                key.emplace_back(c.baseColumn, i);
                found = true;
            }
        }
        if (!found)
            throw AdoError(kSource, "De sleutel " + n + " van tabel " + table + " staat niet in de rijenset");
    }
    return key;
}

// The state returns to Browse only after the write succeeded. When it throws, the row stays in
// Edit or Insert with its changes, so the caller can correct it and post again, or cancel.
void Recordset::Post()
{
    if (state_ == State::Insert)
        PostInsert();
    else if (state_ == State::Edit)
        PostEdit();
    else
        return;
    state_ = State::Browse;
}

void Recordset::PostInsert()
{
    const std::string table = TableOfChanges();
    if (table.empty())
        throw AdoError(kSource, "Onbekende tabel voor de nieuwe rij");
    std::string columns, marks;
    std::vector<Value> params;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i])
            continue;
        if (!columns.empty()) {
            columns += ", ";
            marks += ", ";
        }
        columns += QuoteIdentifier(result_.columns[i].baseColumn);
        marks += "?";
        params.push_back(result_.rows[position_][i]);
    }
    // With two fields set this ends in (a, b) VALUES (?, ?), the names quoted; with none set it
    // becomes DEFAULT VALUES, because an empty column list is not valid SQL.
    const std::string sql = "INSERT INTO " + QuoteIdentifier(table) +
                            (columns.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + marks + ")") +
                            " RETURNING *";
    const QueryResult back = connection_->Query(sql, params);
    if (back.rows.size() == 1) {
        for (std::size_t i = 0; i < result_.columns.size(); ++i) {
            const ResultColumn& c = result_.columns[i];
            // In a join only the columns of the inserted table are refreshed; those of other
            // tables keep what they had.
            if (!EqualNoCase(c.baseTable, table))
                continue;
            const int j = back.ColumnIndex(c.baseColumn);
            if (j >= 0)
                result_.rows[position_][i] = back.rows[0][static_cast<std::size_t>(j)];
        }
    }
}

void Recordset::PostEdit()
{
    if (std::none_of(changed_.begin(), changed_.end(), [](bool b) { return b; }))
        return;
    // A count of 0 means that no row has the saved key any more, a higher count that the key does
    // not single out one row.
    if (RunUpdate({}, {}) != 1)
        throw AdoError(kSource, "De rij is niet meer aanwezig of niet eenduidig in tabel " + TableOfChanges());
}

std::int64_t Recordset::PostIf(const std::string& condition, const std::vector<Value>& params)
{
    if (state_ != State::Edit)
        throw AdoError(kSource, "De rij is niet in bewerking");
    const std::int64_t n = RunUpdate(condition, params);
    // On any count but 1 the row in memory goes back to its saved values. If the statement throws,
    // the edit stays open.
    if (n == 1)
        state_ = State::Browse;
    else
        Cancel();
    return n;
}

// The parameters must be added in the order of the question marks in the statement: the new
// values, then the key, then the extra condition.
std::int64_t Recordset::RunUpdate(const std::string& extraCondition, const std::vector<Value>& extraParams)
{
    const std::string table = TableOfChanges();
    const auto key = KeyOf(table);
    std::string sets, where;
    std::vector<Value> params;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i])
            continue;
        sets += (sets.empty() ? "" : ", ") + QuoteIdentifier(result_.columns[i].baseColumn) + " = ?";
        params.push_back(result_.rows[position_][i]);
    }
    if (sets.empty())
        return 0;
    for (const auto& [name, index] : key) {
        where += (where.empty() ? "" : " AND ") + QuoteIdentifier(name) + " = ?";
        // The key comes from the saved row, so the key itself can be edited: changing ID 5 to 6
        // sets 6 where ID is 5.
        params.push_back(saved_[index]);
    }
    if (!extraCondition.empty()) {
        where += " AND (" + extraCondition + ")";
        params.insert(params.end(), extraParams.begin(), extraParams.end());
    }
    return connection_->Execute("UPDATE " + QuoteIdentifier(table) + " SET " + sets + " WHERE " + where, params);
}

void Recordset::Delete()
{
    // An appended row that was not posted exists only in memory, so no statement is sent.
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    if (Eof())
        throw AdoError(kSource, "Geen huidige rij (BOF of EOF)");
    // Puts the original values back first, so that the key copied below is the one the table
    // holds.
    if (state_ == State::Edit)
        Cancel();
    std::string table;
    // In a join the first column with a base table decides: only that table's row is deleted.
    for (const ResultColumn& c : result_.columns)
        if (!c.baseTable.empty()) {
            table = c.baseTable;
            break;
        }
    if (table.empty())
        throw AdoError(kSource, "Onbekende tabel voor het verwijderen");
    saved_ = result_.rows[position_];
    const auto key = KeyOf(table);
    std::string where;
    std::vector<Value> params;
    for (const auto& [name, index] : key) {
        where += (where.empty() ? "" : " AND ") + QuoteIdentifier(name) + " = ?";
        params.push_back(saved_[index]);
    }
    connection_->Execute("DELETE FROM " + QuoteIdentifier(table) + " WHERE " + where, params);
    // Runs only when the statement did not throw. The position stays, so the next row becomes the
    // current one, or the set is at Eof after its last row was deleted.
    result_.rows.erase(result_.rows.begin() + static_cast<std::ptrdiff_t>(position_));
}

} // namespace halvorin::ado

#pragma once

// An editable row set: the rows of one query with fields by name, a current row, and changes written back to
// the table the changed fields come from (append, edit, post, cancel, delete). A row is found again by the
// table's primary key (or its "ID" column when it has none), which the query must select.
// An appended row is read back after the insert, so its autonumber and defaults are in the row set.

#include "platform/ado/ado_connection.h"

#include <cstddef>
#include <string>
#include <vector>

namespace halvorin::ado {

class Recordset {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Recordset(Connection& connection) : connection_(&connection) {}

    // Runs the query and stands on its first row. Throws AdoError.
    void Open(std::string_view sql, std::vector<Value> params = {});
    void Close();

    State state() const { return state_; }
    bool Active() const { return state_ != State::Inactive; }
    bool Eof() const { return !Active() || position_ >= result_.rows.size(); }
    bool Bof() const { return !Active() || result_.rows.empty() || position_ == 0; }
    std::size_t RecordCount() const { return result_.rows.size(); }
    std::size_t RecNo() const { return position_; }

    void First() { Move(0); }
    void Last() { Move(result_.rows.empty() ? 0 : result_.rows.size() - 1); }
    void Next() { Move(position_ + 1); }
    void Prior() { Move(position_ == 0 ? 0 : position_ - 1); }
    // Stands on the row at the index (0-based); an index past the end stands after the last row.
    void MoveTo(std::size_t index) { Move(index); }

    const std::vector<ResultColumn>& Fields() const { return result_.columns; }
    // All rows as read, for a view that shows them without moving the current row.
    const QueryResult& Result() const { return result_; }
    bool HasField(std::string_view name) const { return result_.ColumnIndex(name) >= 0; }
    // The field of the current row; throws AdoError for an unknown name or when there is no current row.
    const Value& Field(std::string_view name) const;
    // Sets a field of the row being edited or appended.
    void SetField(std::string_view name, Value value);

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts the edit only when the row also meets the extra condition (SQL text with "?" parameters): one
    // conditional UPDATE, so that two connections racing for the same row cannot both succeed. Returns the
    // number of rows changed; with 0 the edit is cancelled.
    std::int64_t PostIf(const std::string& condition, const std::vector<Value>& params);

private:
    void Move(std::size_t to);
    std::size_t IndexOf(std::string_view name) const;
    std::string TableOfChanges() const;
    // Key column names of a table, and their positions in the result.
    std::vector<std::pair<std::string, std::size_t>> KeyOf(const std::string& table) const;
    void PostInsert();
    void PostEdit();
    std::int64_t RunUpdate(const std::string& extraCondition, const std::vector<Value>& extraParams);

    Connection* connection_;
    QueryResult result_;
    std::size_t position_ = 0;
    State state_ = State::Inactive;
    std::vector<Value> saved_;   // the row as it was before Edit
    std::vector<bool> changed_;  // fields set since Edit or Append
};

} // namespace halvorin::ado

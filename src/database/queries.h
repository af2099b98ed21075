#pragma once

// The row sets of the database layer. THlvAdoQuery holds the rows of a query, read and edited; THlvDataSet holds
// the read-only rows of a statement it runs. Both run on the data module's connection and write their
// statements to the module log.
//
// Cursor modes, given to every constructor:
//   0  editable (optimistic lock)      3  read-only, counted
//   1  editable                        4  read-only, forward only
//   2  read-only
// Modes 2, 3 and 4 refuse changes. A forward-only set does not know its size: its record count is 0 at the end
// and 100 otherwise, a sign that rows exist and nothing more; callers count rows by reading them (or with
// COUNT(*)) and never size anything from it.

#include "platform/ado/recordset.h"

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class THlvRijenSet {
public:
    virtual ~THlvRijenSet() = default;

    std::string Name = "HlvQuery";

    int Modus() const { return modus_; }
    bool AlleenLezen() const { return modus_ == 2 || modus_ == 3 || modus_ == 4; }
    bool VoorwaartsAlleen() const { return modus_ == 4; }

    bool Active() const { return rijen_ && rijen_->Active(); }
    void Close();
    bool Eof() const { return !rijen_ || rijen_->Eof(); }
    bool Bof() const { return !rijen_ || rijen_->Bof(); }
    void First();
    void Next();
    virtual int GetRecordCount() const;

    bool HasField(const std::string& naam) const { return rijen_ && rijen_->HasField(naam); }
    const ado::Value& FieldByName(const std::string& naam) const;
    void SetField(const std::string& naam, ado::Value waarde);
    std::string AsString(const std::string& naam) const { return FieldByName(naam).AsText(); }
    std::int64_t AsInteger(const std::string& naam) const { return FieldByName(naam).AsInteger(); }

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts the edit only when the row still meets the extra condition; the number of rows changed (0 or 1).
    std::int64_t PostAls(const std::string& conditie, const std::vector<ado::Value>& parameters);

    const std::string& SQL() const { return sql_; }
    const std::vector<ado::Value>& Parameters() const { return parameters_; }
    ado::Recordset* Rijen() { return rijen_.get(); }

    // Sets the cursor mode (ZetCursorModus).
    void Koppel(int modus);

    // How an export of the rows shows the fields, in their export order: label and whether shown. Empty until
    // KoppelVeldenAanKolommen sets it (every field then shown under its own name, in query order).
    struct TVeldWeergave {
        std::string Veld;
        std::string Label;
        bool Zichtbaar = true;
    };
    std::vector<TVeldWeergave> Weergave;

protected:
    void Open(const std::string& sql, const std::vector<ado::Value>& parameters);
    void VereisSchrijfbaar() const;

    std::unique_ptr<ado::Recordset> rijen_;
    std::string sql_;
    std::vector<ado::Value> parameters_;
    int modus_ = 0;
};

class THlvAdoQuery : public THlvRijenSet {
public:
    explicit THlvAdoQuery(int modus);
    THlvAdoQuery(const std::string& sql, int modus, const std::vector<ado::Value>& parameters = {});
    static std::unique_ptr<THlvAdoQuery> CreateSQL(const std::string& sql, int modus,
                                                   const std::vector<ado::Value>& parameters = {});

    // Closes, replaces the SQL text (and its parameters) and opens.
    void OpenSQL(const std::string& sql, const std::vector<ado::Value>& parameters = {});
    // Opens with the SQL text already given.
    void Open();
};

class THlvDataSet : public THlvRijenSet {
public:
    THlvDataSet(int modus, const std::string& sql = {}, const std::vector<ado::Value>& parameters = {});
    static std::unique_ptr<THlvDataSet> CreateSQL(const std::string& sql, int modus,
                                                  const std::vector<ado::Value>& parameters = {});
    static std::unique_ptr<THlvDataSet> CreateModus(int modus);

    // Runs the statement and holds its rows; an error of the engine passes to the caller.
    void VoerUit(const std::string& sql, const std::vector<ado::Value>& parameters = {});
    // The rows a statement returns are always counted exactly.
    int GetRecordCount() const override;
};

// Sets the cursor mode of a row set.
void ZetCursorModus(THlvRijenSet& set, int modus);
// Binds a row set to the module's connection; a failure is shown at once and not passed on.
void ConnectQuery(THlvRijenSet& set, int modus);

// Statements without a result set, on the module.
bool ExecSql(const std::string& sql, bool toonFout);
std::int64_t ExecSqlParams(const std::string& sql, const std::vector<ado::Value>& parameters);
std::int64_t ExecSqlAantal(const std::string& sql);

} // namespace halvorin

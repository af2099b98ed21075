/*
 * Runs SQL on the data module's connection in two ways: row sets that open a Recordset and pass
 * edits on to it, and statements without rows that answer with a success flag or a row count. A
 * row set gets its mode first and looks up the connection at each Open, so errors of opening and
 * editing reach the caller as exceptions. A failed statement leaves its text in the module's
 * LaatsteFout and the server's code in one static record here; GooiLaatsteFout and ServerCodeVan
 * join the two again by comparing texts.
 */
#include "database/queries.h"

#include "database/after_transaction.h"
#include "database/data_module.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/statement_reach.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/server_error.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace halvorin {

namespace {

const std::string kStreep = "-------------------------------";

// Throws instead of returning null, so callers can use the reference at once. It is asked for
// again at each Open, so a row set follows a connection the module has replaced in the meantime.
ado::Connection& ModuleVerbinding()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m || !m->Verbinding())
        throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
    return *m->Verbinding();
}

// The last failed statement's text with the server's code (empty for an error that did not come from the
// server): the module keeps the text alone, and GooiLaatsteFout gives the code back with it.
struct TLaatsteServerFout {
    std::string tekst, code;
};

// One record for the whole program, holding the latest failure only: a later failing statement
// overwrites it, so the code must be asked for before another statement runs.
TLaatsteServerFout& LaatsteServerFout()
{
    static TLaatsteServerFout fout;
    return fout;
}

void OnthoudServerCode(const std::exception& e)
{
    // Both members are replaced also when the error carries no server code; otherwise the code of
    // an earlier failure would stand beside the new text.
    const auto* server = dynamic_cast<const ado::AdoServerFout*>(&e);
    LaatsteServerFout() = {e.what(), server ? server->SqlState() : std::string()};
}

// The text up to its first line end.
std::string EersteRegel(const std::string& tekst)
{
    // Without a line end find_first_of gives npos and substr returns the whole text.
    return tekst.substr(0, tekst.find_first_of("\r\n"));
}

// Refuses a change that would reach every row of its table, or whose rows its text does not show; the
// whole table on purpose goes through ExecSqlHeleTabel. The text read is the one the engine gets: on
// PostgreSQL with its "?" parameters numbered, as the driver sends it (a "$?" becomes the start of a dollar
// quote there). The driver's change of character set leaves every sign the check reads as it is.
void WeigerOnbegrensd(const std::string& sql, ado::Engine engine)
{
    const TOpdrachtBereik bereik = BereikVanOpdracht(ado::SqlAlsVerstuurd(engine, sql), engine);
    if (bereik == TOpdrachtBereik::Begrensd)
        return;
    const std::string reden = bereik == TOpdrachtBereik::ZonderVoorwaarde
                                  ? "een wijziging zonder voorwaarde zou elke rij van de tabel raken."
                                  : "uit de tekst van de opdracht blijkt niet welke rijen ze wijzigt.";
    // Many statements begin with a space, which is skipped for the message. A text of only blanks
    // gives npos; substr would throw on that position, so 0 is used.
    const std::size_t begin = sql.find_first_not_of(" \r\n");
    throw ado::AdoError("Halvorin", "Opdracht geweigerd: " + reden + "\r\n" +
                                        EersteRegel(sql.substr(begin == std::string::npos ? 0 : begin)));
}

} // namespace

void ZetCursorModus(THlvRijenSet& set, int modus)
{
    // The mode decides whether changes are allowed and whether the size is known; where the rows live is the
    // layer's own business.
    set.Koppel(modus);
}

void ConnectQuery(THlvRijenSet& set, int modus)
{
    // Only closes the set and stores the mode. The connection is first needed in Open, so a
    // missing one surfaces there as an exception and not in this dialog.
    try {
        set.Close();
        ZetCursorModus(set, modus);
    } catch (const std::exception& e) {
        MessageDialog(set.Name + " - Fout bij verbinden met database: \r\n" + e.what(), mtError, mbOKAlleen, 0);
    }
}

void THlvRijenSet::Koppel(int modus)
{
    // The mode is not passed to the Recordset; it steers only the checks of this class, so a
    // change takes effect at once on a set that is already open.
    modus_ = modus;
}

void THlvRijenSet::Close()
{
    // The Recordset object is kept after closing, so a filled rijen_ means opened before, and
    // Active() tells whether it still is.
    if (rijen_)
        rijen_->Close();
}

void THlvRijenSet::Open(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    Close();
    // Stored before the connection is asked for, so a failed open can be repeated with
    // THlvAdoQuery::Open. That method passes these same members in; assigning a string or vector
    // to itself leaves it unchanged.
    sql_ = sql;
    parameters_ = parameters;
    rijen_ = std::make_unique<ado::Recordset>(ModuleVerbinding());
    rijen_->Open(sql_, parameters_);
}

void THlvRijenSet::First()
{
    if (rijen_)
        rijen_->First();
}

void THlvRijenSet::Next()
{
    if (rijen_)
        rijen_->Next();
}

int THlvRijenSet::GetRecordCount() const
{
    // Eof() is also true for a set never opened, so that one answers 0 and not 100.
    if (VoorwaartsAlleen())
        return Eof() ? 0 : 100;
    return rijen_ ? static_cast<int>(rijen_->RecordCount()) : 0;
}

const ado::Value& THlvRijenSet::FieldByName(const std::string& naam) const
{
    if (!rijen_)
        throw ado::AdoError("Halvorin", Name + ": gegevensverzameling is gesloten");
    return rijen_->Field(naam);
}

void THlvRijenSet::VereisSchrijfbaar() const
{
    // Mode comes first: a closed read-only set reports that it is read-only, not that it is
    // closed.
    if (AlleenLezen())
        throw ado::AdoError("Halvorin", Name + ": gegevensverzameling is alleen-lezen");
    if (!rijen_)
        throw ado::AdoError("Halvorin", Name + ": gegevensverzameling is gesloten");
}

void THlvRijenSet::SetField(const std::string& naam, ado::Value waarde)
{
    VereisSchrijfbaar();
    rijen_->SetField(naam, std::move(waarde));
}

void THlvRijenSet::Append()
{
    VereisSchrijfbaar();
    rijen_->Append();
}

void THlvRijenSet::Edit()
{
    VereisSchrijfbaar();
    rijen_->Edit();
}

void THlvRijenSet::Post()
{
    if (rijen_)
        rijen_->Post();
}

void THlvRijenSet::Cancel()
{
    // Without a Recordset this does nothing. Cancel is called from catch blocks, where an error
    // about a closed set would replace the one being passed on.
    if (rijen_)
        rijen_->Cancel();
}

void THlvRijenSet::Delete()
{
    VereisSchrijfbaar();
    rijen_->Delete();
}

std::int64_t THlvRijenSet::PostAls(const std::string& conditie, const std::vector<ado::Value>& parameters)
{
    VereisSchrijfbaar();
    return rijen_->PostIf(conditie, parameters);
}

THlvAdoQuery::THlvAdoQuery(int modus)
{
    ConnectQuery(*this, modus);
}

THlvAdoQuery::THlvAdoQuery(const std::string& sql, int modus, const std::vector<ado::Value>& parameters)
{
    ConnectQuery(*this, modus);
    sql_ = sql;
    parameters_ = parameters;
    // An empty text leaves the set closed, to be opened later with OpenSQL. A failing open throws
    // out of the constructor, unlike the step above, which shows its error.
    if (!sql.empty())
        OpenSQL(sql, parameters);
}

std::unique_ptr<THlvAdoQuery> THlvAdoQuery::CreateSQL(const std::string& sql, int modus,
                                                      const std::vector<ado::Value>& parameters)
{
    return std::make_unique<THlvAdoQuery>(sql, modus, parameters);
}

void THlvAdoQuery::OpenSQL(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    THlvRijenSet::Open(sql, parameters);
}

void THlvAdoQuery::Open()
{
    THlvRijenSet::Open(sql_, parameters_);
}

THlvDataSet::THlvDataSet(int modus, const std::string& sql, const std::vector<ado::Value>& parameters)
{
    ZetCursorModus(*this, modus);
    if (!sql.empty())
        VoerUit(sql, parameters);
}

std::unique_ptr<THlvDataSet> THlvDataSet::CreateSQL(const std::string& sql, int modus,
                                                    const std::vector<ado::Value>& parameters)
{
    return std::make_unique<THlvDataSet>(modus, sql, parameters);
}

std::unique_ptr<THlvDataSet> THlvDataSet::CreateModus(int modus)
{
    return std::make_unique<THlvDataSet>(modus);
}

void THlvDataSet::VoerUit(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    // Logged before running, so the log also holds a statement that fails. The parameter values
    // are not logged.
    LogSql(MaakLogKop());
    LogSql(sql);
    THlvRijenSet::Open(sql, parameters);
}

int THlvDataSet::GetRecordCount() const
{
    // Overrides the estimate for forward-only sets: with 7 rows in mode 4 this asks the Recordset,
    // where the base class would answer 100.
    return rijen_ ? static_cast<int>(rijen_->RecordCount()) : 0;
}

bool THlvDataModule::ExecSqlCmd(const std::string& sql, bool toonFout)
{
    bool gelukt = false;
    LogSql(MaakLogKop());
    LogSql(sql);
    try {
        if (!verbinding_)
            throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
        // Inside the try, so a refusal is logged and remembered like an error of the engine, and
        // the statement is not executed.
        WeigerOnbegrensd(sql, verbinding_->engine());
        verbinding_->Execute(sql, {});
        gelukt = true;
    } catch (const std::exception& e) {
        // Logged now; shown once a transaction that is open has ended.
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, true);
        // The text is copied into the function because it may run after the exception object is
        // gone.
        if (toonFout)
            NaTransactie(*this, [melding = std::string(e.what())] { MessageDialog(melding, mtError, mbOKAlleen, 0); });
        // Text and code are set together; GooiLaatsteFout gives the code back only while the two
        // texts are equal.
        LaatsteFout = e.what();
        OnthoudServerCode(e);
        LogSql(e.what());
    }
    LogSql(kStreep);
    return gelukt;
}

std::int64_t THlvDataModule::ExecSqlRows(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    // Stays -1 on failure, while 0 means the statement ran and changed no row. Callers must tell
    // these apart. Unlike ExecSqlCmd, nothing is shown here.
    std::int64_t rijen = -1;
    LogSql(MaakLogKop());
    LogSql(sql);
    try {
        if (!verbinding_)
            throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
        WeigerOnbegrensd(sql, verbinding_->engine());
        rijen = verbinding_->Execute(sql, parameters);
    } catch (const std::exception& e) {
        LaatsteFout = e.what();
        OnthoudServerCode(e);
        // The values stay out of the log, as they stay out of the statement: the engine names them in the
        // lines after the first (the server's detail of a failed key, for instance).
        LogSql(parameters.empty() ? std::string(e.what()) : EersteRegel(e.what()));
    }
    LogSql(std::to_string(rijen) + kStreep);
    return rijen;
}

bool ExecSql(const std::string& sql, bool toonFout)
{
    THlvDataModule* m = GetHlvDataModule();
    // Without a module the answer is false and no error text is stored, as there is no place for
    // it.
    return m && m->ExecSqlCmd(sql, toonFout);
}

std::int64_t ExecSqlParams(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    THlvDataModule* m = GetHlvDataModule();
    return m ? m->ExecSqlRows(sql, parameters) : -1;
}

void GooiLaatsteFout()
{
    THlvDataModule* m = GetHlvDataModule();
    const std::string fout = m ? m->LaatsteFout : std::string("Er is geen verbinding met de database");
    const TLaatsteServerFout& server = LaatsteServerFout();
    // LaatsteFout is a member that other code can set as well, so the code is attached only when
    // it belongs to this very text. Otherwise a plain runtime_error goes out.
    if (m && !server.code.empty() && server.tekst == fout)
        throw ado::AdoServerFout("Halvorin", fout, server.code);
    throw std::runtime_error(fout);
}

std::string ServerCodeVan(const std::string& tekst)
{
    const TLaatsteServerFout& server = LaatsteServerFout();
    // The record starts with an empty text, so an empty question is refused before the comparison.
    return !tekst.empty() && server.tekst == tekst ? server.code : std::string();
}

std::string ServerCodeVan(const std::exception& fout)
{
    // The exception's own code goes first. The comparison by text serves errors that were thrown
    // again as another type with the same message.
    if (const auto* server = dynamic_cast<const ado::AdoServerFout*>(&fout))
        return server->SqlState();
    return ServerCodeVan(std::string(fout.what()));
}

std::int64_t ExecSqlAantal(const std::string& sql)
{
    return ExecSqlParams(sql, {});
}

std::int64_t ExecSqlHeleTabel(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        return -1;
    std::int64_t rijen = -1;
    m->LogSql(sql);
    try {
        // WeigerOnbegrensd is left out here on purpose, so the caller answers for a statement that
        // reaches every row. Failures are remembered as in ExecSqlRows and give -1.
        rijen = m->OpenVerbinding().Execute(sql, parameters);
    } catch (const std::exception& e) {
        m->LaatsteFout = e.what();
        OnthoudServerCode(e);
        m->LogSql(parameters.empty() ? std::string(e.what()) : EersteRegel(e.what()));
    }
    m->LogSql(std::to_string(rijen) + kStreep);
    return rijen;
}

// For "ID" and 42 this gives "(ID = 42)". The column name goes into the text as it is, so it must
// come from the code and not from input.
std::string SqlSleutel(std::string_view f, std::int64_t n)
{
    return "(" + std::string(f) + " = " + std::to_string(n) + ")";
}

} // namespace halvorin

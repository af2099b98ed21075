#include "database/transactions.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/open_transactions.h"

#include <exception>
#include <stdexcept>

namespace halvorin {

namespace {

THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    return *m;
}

} // namespace

void THlvDataModule::BeginTransaction()
{
    if (TransActionlevel == 0) {
        // A connection that broke is made again by the connection itself, with its session marks (the locks
        // of the returns open here), its given-up sessions and what the look knows of it: it is never replaced
        // by a new one, which would lose them. A new connection is made only where there is none, or where the
        // program closed it.
        if (!verbinding_ || verbinding_->Closed())
            verbinding_ = ado::OpenConnection(laatsteParameters_);
        verbinding_->BeginTrans();
    }
    ++TransActionlevel;
}

void THlvDataModule::EndTransaction()
{
    // An end without a begin would drive the level below zero and end someone else's transaction later.
    if (TransActionlevel <= 0)
        return;
    --TransActionlevel;
    if (TransActionlevel > 0)
        return;
    const bool terug = RollbackGevraagd;
    RollbackGevraagd = false;
    // What was to be told inside the transaction waits for its end in the program's list (NaTransacties), and
    // is told from there once the action is back where it may speak: not from here, which may lie in a
    // destructor or in the unwinding of a failed COMMIT.
    if (!verbinding_)
        return;
    // The transaction counts as open until its end has been answered: a message raised while the COMMIT (or
    // ROLLBACK) is on its way, or while its outcome is looked up, waits like one raised before it.
    TTransactieVlag eindeOnderweg;
    eindeOnderweg = true;
    if (terug)
        verbinding_->RollbackTrans();
    else
        verbinding_->CommitTrans();
}

void THlvDataModule::RollbackTransaction()
{
    // Without an open level there is nothing to undo; a request left standing would silently roll back the
    // next, unrelated transaction (as after a caller's rollback that follows a failed outermost commit).
    if (TransActionlevel <= 0)
        return;
    RollbackGevraagd = true;
    EndTransaction();
}

THlvTransactie::THlvTransactie() : uitzonderingen_(std::uncaught_exceptions())
{
    Module().BeginTransaction();
}

THlvTransactie::~THlvTransactie() noexcept(false)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        return;
    if (std::uncaught_exceptions() > uitzonderingen_) {
        try {
            m->RollbackTransaction();
        } catch (...) {
        }
    } else {
        m->EndTransaction();
    }
}

bool LockRecord(THlvRijenSet& query, std::int64_t gebruiker, std::int64_t& houder)
{
    if (gebruiker == 0)
        throw std::runtime_error("LockRecord: GEbrID = 0");
    if (!query.Active() && dynamic_cast<THlvAdoQuery*>(&query))
        static_cast<THlvAdoQuery&>(query).Open();
    if (query.Eof())
        throw std::runtime_error("LockRecord: " + query.Name + ".EOF\r\n" + query.SQL());
    houder = query.FieldByName("LockGebruikerID").AsInteger();
    if (houder != 0)
        return false;
    THlvDataModule& m = Module();
    m.BeginTransaction();
    try {
        query.Edit();
        query.SetField("LockGebruikerID", ado::Value(gebruiker));
        // Only a row that is still free is taken: a lock held by anyone, this user in another session
        // included, stays with its holder.
        const std::int64_t n = query.PostAls("LockGebruikerID IS NULL", {});
        if (n != 1) {
            // Someone took it since it was read: tell who.
            const std::string sql = query.SQL();
            const std::vector<ado::Value> parameters = query.Parameters();
            query.Close();
            THlvAdoQuery opnieuw(sql, 4, parameters);
            houder = opnieuw.Eof() ? 0 : opnieuw.FieldByName("LockGebruikerID").AsInteger();
            m.EndTransaction();
            return false;
        }
        query.Close();
        m.EndTransaction();
    } catch (...) {
        query.Cancel();
        m.RollbackTransaction();
        throw;
    }
    return true;
}

void UnLockRecord(THlvRijenSet& query)
{
    if (!query.Active() && dynamic_cast<THlvAdoQuery*>(&query))
        static_cast<THlvAdoQuery&>(query).Open();
    if (query.Eof())
        throw std::runtime_error("UnLockRecord: " + query.Name + ".EOF\r\n" + query.SQL());
    THlvDataModule& m = Module();
    m.BeginTransaction();
    try {
        query.Edit();
        query.SetField("LockGebruikerID", ado::Value::Null());
        query.Post();
        query.Close();
        m.EndTransaction();
    } catch (...) {
        query.Cancel();
        m.RollbackTransaction();
        throw;
    }
}

bool HeeftDubbeleLocks(int jaar)
{
    const std::string sql = " SELECT LockGebruikerID\r\n FROM HlvUitSchatVelden" +
                            SqlWhere(SqlAnd({SqlEqInt("Jaar", jaar), "LockGebruikerID IS NOT NULL "})) +
                            " GROUP BY LockGebruikerID,Jaar HAVING COUNT(LockGebruikerID) > 1 ";
    THlvAdoQuery q(sql, 4);
    return !q.Eof();
}

} // namespace halvorin

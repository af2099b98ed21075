#pragma once

// An office database with two users, Piet (this program's user) and Klaas (a colleague), and one client, on both
// engines, for the tests of who may write a return: another program that has a return open is a connection of
// its own that holds the lock row and its session mark, as a running program does.

#include "database/office_database_fixture.h"

#include "common/stored_documents.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvorin::testing {

class TweeProgrammasTest : public KantoorDatabaseTest {
protected:
    void TearDown() override
    {
        ander_.reset();
        KantoorDatabaseTest::TearDown();
    }
    void Begin()
    {
        KantoorDatabase();
        piet_ = BergProefGebruiker("piet", "Piet Pieters");
        klaas_ = BergProefGebruiker("klaas", "Klaas Klaassen");
        Module().HuidigeGebruiker.ID = piet_;
        Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('A', 1)");
        klant_ = static_cast<std::int32_t>(Getal("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'A'"));
    }
    // Another program holds the return: the lock row names its user, and its connection holds the mark given
    // (above every other one: it took the lock last).
    void HoudVast(int id, std::int32_t gebruiker, std::int32_t merk)
    {
        ander_ = Module().OpenEigenVerbinding();
        ander_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(gebruiker) + " WHERE ID = " +
                            std::to_string(id),
                        {});
        ASSERT_TRUE(ander_->TakeSessionMark(id, merk));
    }
    // The first column of the first row; -1 or "NULL" for NULL.
    std::int64_t Getal(const std::string& sql)
    {
        const ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? -1 : v.AsInteger();
    }
    std::string Tekst(const std::string& sql)
    {
        const ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }

    std::int32_t piet_ = 0, klaas_ = 0, klant_ = 0;
    std::unique_ptr<ado::Connection> ander_;
};

} // namespace halvorin::testing

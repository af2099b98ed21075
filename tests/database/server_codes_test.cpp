// A statement the server refuses keeps the server's code on its way up, whichever routine of the database layer
// ran it and raised it again: callers tell a refusal by its code (a lost right, a broken key), never by the
// server's words, which change with its language (here the refusal comes in Dutch words).

#include "database/office_database_fixture.h"

#include "database/last_error.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/workflow_row_fields.h"
#include "foundation/open_transactions.h"
#include "platform/ado/server_error.h"

#include <functional>
#include <string>

namespace halvorin::testing {
namespace {

using ServerCodeTest = KantoorDatabaseTest;

std::int32_t Kantoor(const std::string& becon, const std::string& naam)
{
    HlvKantorenRec k;
    k.BECONnr = becon;
    k.Kantoornaam = naam;
    BergKantoor(k);
    return k.ID;
}

TEST_P(ServerCodeTest, ARefusedStatementReachesTheCallerWithTheServersCodeOnEveryRoad)
{
    if (!OpPostgres())
        GTEST_SKIP() << "only the office server gives codes";
    KantoorDatabase();
    const std::int32_t a = Kantoor("123456", "A");
    const std::int32_t b = Kantoor("100006", "B");
    Sql("INSERT INTO HlvKlanten (Flag, KantoorID) VALUES (1, ?)", {a});
    const std::string klant = std::to_string(
        Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
    // Every change of a client is refused with the code of a missing right.
    Sql("CREATE FUNCTION hlv_weiger() RETURNS trigger LANGUAGE plpgsql AS "
        "'BEGIN RAISE EXCEPTION ''geen toegang tot de klanten'' USING ERRCODE = ''42501''; END'");
    Sql("CREATE TRIGGER hlv_weiger BEFORE UPDATE OR DELETE ON HlvKlanten FOR EACH ROW EXECUTE FUNCTION hlv_weiger()");

    const struct {
        const char* naam;
        std::function<void()> doe;
    } wegen[] = {
        {"offices: removing an office", [&] { VerwijderKantoor(a, b); }},
        {"workflow rows: a statement", [&] { werkstroomvelden::VoerUitOfFout("UPDATE HlvKlanten SET Flag = 2 WHERE ID = " + klant); }},
        {"the module's statement raised again",
         [&] {
             if (ExecSqlParams("UPDATE HlvKlanten SET Flag = 3 WHERE ID = ?", {ado::Value(static_cast<std::int64_t>(std::stoll(klant)))}) < 0)
                 GooiLaatsteFout();
         }},
    };
    for (const auto& weg : wegen) {
        SCOPED_TRACE(weg.naam);
        try {
            weg.doe();
            ADD_FAILURE() << "not refused";
        } catch (const ado::AdoServerFout& e) {
            EXPECT_EQ("42501", e.SqlState());
            EXPECT_NE(std::string::npos, std::string(e.what()).find("geen toegang tot de klanten")) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "raised again without the server's code: " << e.what();
        }
        VoerUitNaTransacties();
    }
    EXPECT_EQ(1, Aantal("HlvKlanten", "Flag = 1 AND KantoorID = " + std::to_string(a)));
}

HALVORIN_BEIDE_ENGINES(ServerCodeTest);

} // namespace
} // namespace halvorin::testing

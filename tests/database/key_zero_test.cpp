// A key of 0 names no row: every writer that takes a key changes nothing for 0, a look-up by 0 finds nothing,
// and the data module refuses an UPDATE or DELETE whose condition came out empty, unless the caller names the
// whole table on purpose. On both engines.

#include "database/office_database_fixture.h"

#include "database/client_lists.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/key_condition.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_statements.h"
#include "database/users.h"
#include "foundation/memory_stream.h"

#include <functional>

namespace halvorin::testing {
namespace {

class SleutelNul : public KantoorDatabaseTest {
protected:
    // Every row of the tables the writers reach, as text.
    std::string Stand()
    {
        std::string uit;
        for (const char* tabel : {"HlvKantoren", "HlvKlanten", "HlvGebruikers", "HlvDocumenten",
                                  "HlvKlantenGebruikers", "HlvMigratie", "Standaardopslagtabel"}) {
            const ado::QueryResult r = Module().Verbinding()->Query(std::string("SELECT * FROM ") + tabel + " ORDER BY 1, 2", {});
            uit += std::string(tabel) + ":";
            for (const auto& rij : r.rows) {
                for (const auto& waarde : rij)
                    uit += waarde.IsNull() ? "<null>|" : waarde.AsText() + "|";
                uit += "\n";
            }
        }
        return uit;
    }
    std::int64_t Laatste(const std::string& tabel)
    {
        return Module().Verbinding()->Query("SELECT MAX(ID) FROM " + tabel, {}).rows[0][0].AsInteger();
    }
};

TEST_P(SleutelNul, WritersWithAKeyOfZeroChangeNoRow)
{
    THlvDataModule& m = KantoorDatabase();
    // Two offices, a user and a client in each, documents with their stored contents, a personal list.
    std::int32_t kantoor[2] = {};
    for (int i = 0; i < 2; ++i) {
        HlvKantorenRec k;
        k.BECONnr = i == 0 ? "123456" : "100006";
        k.Kantoornaam = i == 0 ? "Noord" : "Zuid";
        BergKantoor(k);
        kantoor[i] = k.ID;
        THlvGebruikerRec g;
        g.Gebruikersnaam = i == 0 ? "piet" : "klaas";
        g.KantoorID = k.ID;
        BergGebruiker(g);
        Sql("INSERT INTO HlvKlanten (Flag, KantoorID) VALUES (1, ?)", {k.ID});
        Sql("INSERT INTO Standaardopslagtabel (Blob, DocumentID, KlantID, Jaar) VALUES (?, 0, 0, 2021)",
            {ado::Value::Blob(std::string("inhoud"))});
        Sql("INSERT INTO HlvDocumenten (Flag, Blobtabel, BlobID) VALUES (1, 'Standaardopslagtabel', ?)",
            {Laatste("Standaardopslagtabel")});
        Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Flag, Relatie) VALUES (?, ?, 1, 'E')",
            {Laatste("HlvKlanten"), g.ID});
    }
    m.HuidigeGebruiker.ID = Laatste("HlvGebruikers");
    const std::string voor = Stand();
    scherm_->Wis();

    TMemoryStream stroom;
    stroom.Write("nieuw", 5);
    std::int64_t houder = 0;
    const struct {
        const char* naam;
        std::function<void()> schrijf;
    } schrijvers[] = {
        {"VerwijderKantoor(0, b)", [&] { VerwijderKantoor(0, kantoor[1]); }},
        {"VerwijderKantoor(a, 0)", [&] { VerwijderKantoor(kantoor[0], 0); }},
        {"UnLockDocument", [] { UnLockDocument(0); }},
        {"CheckInDocument", [] { CheckInDocument(0); }},
        {"CheckOutDocument", [&] { CheckOutDocument(0, m.HuidigeGebruiker.ID); }},
        {"LockDocument", [&] { LockDocument(0, m.HuidigeGebruiker.ID, houder); }},
        {"BergBlob", [&] { BergBlob("Standaardopslagtabel", 0, stroom); }},
        {"WisBlob", [] { WisBlob("Standaardopslagtabel", 0, true); }},
        {"ZetMigratieStatusTerug", [] { ZetMigratieStatusTerug(0, 0); }},
        {"OntkoppelKlantGebruiker", [&] { OntkoppelKlantGebruiker(0, static_cast<std::int32_t>(m.HuidigeGebruiker.ID)); }},
        {"UpdateTabelIntOpID", [] { UpdateTabelIntOpID("HlvKlanten", "Flag", 0, 0); }},
        {"VerwijderRecords", [] { VerwijderRecords("HlvKlanten", "ID", 0); }},
        {"UpdateTabelInt", [] { UpdateTabelInt("HlvKlanten", "Flag", 0, SqlEqInt("ID", 0)); }},
    };
    for (const auto& s : schrijvers) {
        SCOPED_TRACE(s.naam);
        try {
            s.schrijf();
        } catch (const std::exception&) {
            // Refused with a message is as good as nothing done; what counts is that no row changed.
        }
        EXPECT_FALSE(m.InTransactie());
        EXPECT_EQ(voor, Stand());
    }

    // Look-ups by 0 find nothing: a user without a function has no function's name.
    Sql("INSERT INTO HlvFunctieCode (Code, Omschrijving, Flag) VALUES (1, 'Vennoot', 1)");
    EXPECT_EQ("", GetCodeOmschrijving(0, "HlvFunctieCode"));
    EXPECT_EQ("Vennoot", GetCodeOmschrijving(1, "HlvFunctieCode"));
}

TEST_P(SleutelNul, AStatementWithoutConditionIsRefusedUnlessMeantForTheWholeTable)
{
    THlvDataModule& m = KantoorDatabase();
    for (int i = 0; i < 3; ++i)
        Sql("INSERT INTO HlvKlanten (Flag, KantoorID) VALUES (1, NULL)");
    struct Geval {
        std::string sql;
        bool geweigerd;
    };
    const Geval gevallen[] = {
        {" UPDATE HlvKlanten SET Flag = 0" + SqlWhere(SqlEqInt("ID", 0)), true},
        {" DELETE \r\n FROM HlvKlanten" + SqlWhere(SqlEqInt("KantoorID", 0)), true},
        {"update HlvKlanten set Flag = (SELECT MIN(ID) FROM HlvKantoren WHERE ID > 0)", true},
        {"UPDATE HlvKlanten SET TypeKlant = 'where'", true},
        {"UPDATE HlvKlanten SET Flag = 1 WHERE ID < 0", false},
        {"DELETE FROM HlvKlanten\r\n where ID IN (SELECT ID FROM HlvKlanten WHERE ID < 0)", false},
        // A WHERE in a comment is no condition; one after a comment is.
        {"UPDATE HlvKlanten SET Flag = 0 -- WHERE ID = 1", true},
        {"UPDATE HlvKlanten SET Flag = 0 /* WHERE ID = 1 */", true},
        {"UPDATE HlvKlanten SET Flag = 1 /* every row? no: */ -- none\r\n WHERE ID < 0", false},
        {"UPDATE HlvKlanten SET TypeKlant = '--' WHERE ID < 0", false},
        {"UPDATE HlvKlanten SET TypeKlant = '/*' WHERE ID < 0", false},
        // The statement after WITH is the one that changes rows.
        {"WITH w AS (SELECT ID FROM HlvKlanten WHERE ID > 0) UPDATE HlvKlanten SET Flag = 0", true},
        {"with w as (select ID from HlvKlanten where ID > 0) delete from HlvKlanten", true},
        {"WITH w AS (SELECT ID FROM HlvKlanten) UPDATE HlvKlanten SET Flag = 1 WHERE ID IN (SELECT ID FROM w WHERE ID < 0)",
         false},
        // A second statement after a harmless one.
        {"UPDATE HlvKlanten SET Flag = 1 WHERE ID < 0; DELETE FROM HlvKlanten", true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.sql);
        scherm_->Wis();
        EXPECT_EQ(g.geweigerd ? -1 : 0, m.ExecSqlRows(g.sql));
        EXPECT_EQ(3, Aantal("HlvKlanten", "Flag = 1"));
        EXPECT_EQ(!g.geweigerd, m.ExecSqlCmd(g.sql, false));
        EXPECT_EQ(3, Aantal("HlvKlanten", "Flag = 1"));
        if (g.geweigerd) {
            EXPECT_NE(std::string::npos, m.LaatsteFout.find("Opdracht geweigerd")) << m.LaatsteFout;
        }
    }
    // Shown when asked, like any failed statement.
    scherm_->Wis();
    EXPECT_FALSE(m.ExecSqlCmd("DELETE FROM HlvKlanten", true));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_NE(std::string::npos, scherm_->Meldingen()[0].tekst.find("Opdracht geweigerd: een wijziging zonder "
                                                                  "voorwaarde zou elke rij van de tabel raken."));
    // The whole table on purpose.
    EXPECT_EQ(3, ExecSqlHeleTabel("UPDATE HlvKlanten SET Flag = 0"));
    EXPECT_EQ(0, Aantal("HlvKlanten", "Flag = 1"));
}

HALVORIN_BEIDE_ENGINES(SleutelNul);

} // namespace
} // namespace halvorin::testing

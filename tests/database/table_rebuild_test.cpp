// The SQLite table rebuild and the reading of a table's definition that it works from. The server needs no
// rebuild (it has ALTER forms for every change); the routines that use either are tested on both engines in
// schema_operations_test.cpp.

#include "database/sqlite_table_rebuild.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin::testing {
namespace {

TEST(TabelDefinitie, ItemsSplitAtTopLevelCommasOnly)
{
    // The commas inside NUMERIC(19,4), 'a, b', "Rare, naam" and the bracketed column list (A, B)
    // must not split. Brackets, string literals and quoted names are each covered by one item
    // here.
    const std::vector<std::string> items = SplitsDefinitieItems(
        " ID INTEGER PRIMARY KEY AUTOINCREMENT , Bedrag NUMERIC(19,4) DEFAULT 0,Naam TEXT DEFAULT 'a, b',"
        "\"Rare, naam\" TEXT,  CONSTRAINT PK_T PRIMARY KEY (A, B), CONSTRAINT FK_TC FOREIGN KEY  (C) REFERENCES "
        "U(ID) ON DELETE CASCADE ");
    // Spaces around an item are trimmed, but the text inside stays as written: FOREIGN KEY  (C)
    // keeps its two spaces.
    const std::vector<std::string> verwacht{"ID INTEGER PRIMARY KEY AUTOINCREMENT", "Bedrag NUMERIC(19,4) DEFAULT 0",
                                            "Naam TEXT DEFAULT 'a, b'", "\"Rare, naam\" TEXT",
                                            "CONSTRAINT PK_T PRIMARY KEY (A, B)",
                                            "CONSTRAINT FK_TC FOREIGN KEY  (C) REFERENCES U(ID) ON DELETE CASCADE"};
    EXPECT_EQ(verwacht, items);
}

TEST(TabelDefinitie, WhatAnItemIs)
{
    struct Geval {
        std::string item;
        bool beperking, foreignKey, primaryKey;
        std::string naam;
        std::vector<std::string> kolommen;
    };
    // "Primary" in quotes is a column although it reads like a keyword, and its name comes back
    // without the quotes. Keywords match in lower case too, a constraint without a name gives an
    // empty name, and the columns of a foreign key are its own, not those after REFERENCES.
    const Geval gevallen[] = {
        {"KlantID INTEGER  NOT NULL", false, false, false, "KlantID", {}},
        {"\"Primary\" TEXT", false, false, false, "Primary", {}},
        {"CONSTRAINT PK_HlvBtwJaar PRIMARY KEY (KlantID, Jaar, SubNummer)", true, false, true, "PK_HlvBtwJaar",
         {"KlantID", "Jaar", "SubNummer"}},
        {"CONSTRAINT FK_HlvTakenStatusID FOREIGN KEY  (StatusID) REFERENCES HlvStatusRegel(ID)", true, true, false,
         "FK_HlvTakenStatusID", {"StatusID"}},
        {"constraint UQ_X unique(A, B)", true, false, false, "UQ_X", {"A", "B"}},
        {"FOREIGN KEY (A) REFERENCES B(ID)", true, true, false, "", {"A"}},
        {"PRIMARY KEY (A)", true, false, true, "", {"A"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.item);
        EXPECT_EQ(g.beperking, IsBeperkingItem(g.item));
        EXPECT_EQ(g.foreignKey, IsForeignKeyItem(g.item));
        EXPECT_EQ(g.primaryKey, IsPrimaryKeyItem(g.item));
        EXPECT_EQ(g.naam, ItemNaam(g.item));
        // Column lists are compared for constraints only, so the empty list in the two column
        // cases is a filler and not an expectation.
        if (g.beperking) {
            EXPECT_EQ(g.kolommen, ItemKolommen(g.item));
        }
    }
}

TEST(TabelDefinitie, DefaultReplaced)
{
    // The old DEFAULT is cut out with its whole value, including a minus sign or a bracketed
    // expression, and the new one goes at the end. The spaces on both sides of the cut remain,
    // hence the double space before NOT NULL. The word inside 'DEFAULT 9' or at the start of
    // DefaultWaarde is not a DEFAULT clause.
    const std::pair<std::string, std::string> gevallen[] = {
        {"SubNummer INTEGER  NOT NULL", "SubNummer INTEGER  NOT NULL DEFAULT 0"},
        {"SubNummer INTEGER DEFAULT 5 NOT NULL", "SubNummer INTEGER  NOT NULL DEFAULT 0"},
        {"SubNummer INTEGER DEFAULT -5", "SubNummer INTEGER DEFAULT 0"},
        {"SubNummer INTEGER DEFAULT (1 + 2) NULL", "SubNummer INTEGER  NULL DEFAULT 0"},
        {"Naam TEXT DEFAULT 'DEFAULT 9' NULL", "Naam TEXT  NULL DEFAULT 0"},
        {"DefaultWaarde INTEGER NULL", "DefaultWaarde INTEGER NULL DEFAULT 0"},
    };
    for (const auto& [item, verwacht] : gevallen)
        EXPECT_EQ(verwacht, ZetDefaultInItem(item, "0")) << item;
}

// Gives each test a new database file with a parent and a child table, in which a careless rebuild
// would lose something visible: the index, the autonumber position, or the child row through the
// cascade.
class Herbouw : public ::testing::Test {
protected:
    void SetUp() override
    {
        ado::ConnectParams p;
        p.databaseFile = map_.filePath("herbouw.db").toStdString();
        p.createIfMissing = true;
        v_ = ado::OpenConnection(p);
        v_->Execute("CREATE TABLE Ouder (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Code TEXT NULL)", {});
        v_->Execute("CREATE TABLE Kind (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, OuderID INTEGER NULL,"
                    " CONSTRAINT FK_KindOuderID FOREIGN KEY (OuderID) REFERENCES Ouder(ID) ON DELETE CASCADE)",
                    {});
        v_->Execute("CREATE INDEX IX_Ouder_Code ON Ouder (Code)", {});
        for (const char* code : {"1", "2", "3"})
            v_->Execute("INSERT INTO Ouder (Code) VALUES (?)", {code});
        // The highest ID is now 2 while the AUTOINCREMENT counter stays at 3, so a rebuild that
        // copies the rows but not the counter would hand out 3 again.
        v_->Execute("DELETE FROM Ouder WHERE ID = 3", {});
        // With foreign keys on, SQLite deletes the rows of a table before dropping it. Dropping
        // Ouder would then cascade to this row.
        v_->Execute("INSERT INTO Kind (OuderID) VALUES (1)", {});
    }

    std::int64_t Aantal(const std::string& sql) { return v_->Query(sql, {}).rows[0][0].AsInteger(); }

    // Declared before the connection, so destroyed after it: the database file is closed by the
    // time its directory is removed.
    QTemporaryDir map_;
    std::unique_ptr<ado::Connection> v_;
};

TEST_F(Herbouw, ColumnTypeChangesAndEverythingElseStays)
{
    // The table is named "ouder" here and "Ouder" when its definition is read, so the rebuild has
    // to find it regardless of case.
    HerbouwSqliteTabel(*v_, "ouder", MetKolomDefinitie(LeesSqliteTabelDefinitie(*v_, "Ouder"), "Code", " INTEGER  NULL"));
    EXPECT_EQ("INTEGER", v_->Columns("Ouder")[1].typeName);
    // A code still stored as text would fall outside the typeof filter and make the sum less than
    // 1 + 2 = 3.
    EXPECT_EQ(3, Aantal("SELECT SUM(Code) FROM Ouder WHERE typeof(Code) = 'integer'")) << "1 and 2 converted";
    EXPECT_EQ(1, Aantal("SELECT COUNT(*) FROM Kind")) << "no cascade fired";
    // The index comes from its own CREATE INDEX and disappears when its table is dropped, so the
    // rebuild has to make it again.
    bool index = false;
    for (const auto& ix : v_->Indexes("Ouder"))
        index = index || ix.name == "IX_Ouder_Code";
    EXPECT_TRUE(index);
    v_->Execute("INSERT INTO Ouder (Code) VALUES (4)", {});
    EXPECT_EQ(4, Aantal("SELECT MAX(ID) FROM Ouder")) << "the autonumber does not hand out 3 again";
    v_->Execute("DELETE FROM Ouder WHERE ID = 1", {});
    EXPECT_EQ(0, Aantal("SELECT COUNT(*) FROM Kind")) << "references to the rebuilt table still work";
    // Foreign key enforcement is a setting of the connection, not of the file, so a rebuild that
    // turns it off has to turn it on again itself.
    EXPECT_EQ(1, Aantal("PRAGMA foreign_keys"));
}

TEST_F(Herbouw, AFailureLeavesEverythingAsItWas)
{
    // This row gets ID 4 and makes three rows with 1 and 2, the count expected after both
    // failures.
    v_->Execute("INSERT INTO Ouder (Code) VALUES (NULL)", {});
    // Covers every table and index, so a helper table left behind by a failed rebuild would show
    // up as a difference too.
    const auto voor = v_->Query("SELECT sql FROM sqlite_schema ORDER BY name", {}).rows;
    // Halfway: the copy fails on the NULL.
    EXPECT_THROW(HerbouwSqliteTabel(*v_, "Ouder",
                                    MetKolomDefinitie(LeesSqliteTabelDefinitie(*v_, "Ouder"), "Code", " TEXT NOT NULL")),
                 ado::AdoError);
    // At the end: the new key finds no parent.
    std::vector<std::string> items = LeesSqliteTabelDefinitie(*v_, "Kind").items;
    // A NULL reference is valid under a foreign key, so the 77 added below is the only row that
    // breaks it.
    v_->Execute("INSERT INTO Kind (OuderID) VALUES (NULL)", {});
    // Enforcement has to be off to get the broken row in; turning it on again does not check rows
    // already stored.
    v_->Execute("PRAGMA foreign_keys = OFF", {});
    v_->Execute("INSERT INTO Kind (OuderID) VALUES (77)", {});
    v_->Execute("PRAGMA foreign_keys = ON", {});
    try {
        HerbouwSqliteTabel(*v_, "Kind", items);
        ADD_FAILURE() << "a broken reference was committed";
    } catch (const ado::AdoError& e) {
        EXPECT_EQ(0u, std::string(e.what()).find("Referentie niet gevonden")) << e.what();
    }
    // Without the broken row, the last rebuild in this test can no longer fail on a reference,
    // which leaves the open transaction as its cause.
    v_->Execute("DELETE FROM Kind WHERE OuderID = 77", {});
    EXPECT_EQ(voor, v_->Query("SELECT sql FROM sqlite_schema ORDER BY name", {}).rows);
    EXPECT_EQ(3, Aantal("SELECT COUNT(*) FROM Ouder"));
    EXPECT_EQ(1, Aantal("PRAGMA foreign_keys"));
    EXPECT_FALSE(v_->InTrans());

    v_->BeginTrans();
    EXPECT_THROW(HerbouwSqliteTabel(*v_, "Ouder", LeesSqliteTabelDefinitie(*v_, "Ouder").items), ado::AdoError);
    v_->RollbackTrans();
}

// The tables that refer to the rebuilt table are checked, and only those: a broken reference elsewhere, also in
// a table whose name or key names the rebuilt table's name as part of another name, does not stop it.
TEST_F(Herbouw, TheTablesThatReferToTheRebuiltTableAreCheckedAndNoOthers)
{
    v_->Execute("CREATE TABLE OuderArchief (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL)", {});
    v_->Execute("CREATE TABLE OuderKopie (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, ArchiefID INTEGER NULL,"
                " CONSTRAINT FK_OuderKopieArchiefID FOREIGN KEY (ArchiefID) REFERENCES OuderArchief(ID))",
                {});
    v_->Execute("PRAGMA foreign_keys = OFF", {});
    v_->Execute("INSERT INTO OuderKopie (ArchiefID) VALUES (5)", {});
    v_->Execute("PRAGMA foreign_keys = ON", {});
    // Must succeed although OuderKopie holds a reference to a missing row 5: that key points at
    // OuderArchief.
    HerbouwSqliteTabel(*v_, "Ouder", LeesSqliteTabelDefinitie(*v_, "Ouder").items);

    v_->Execute("PRAGMA foreign_keys = OFF", {});
    v_->Execute("INSERT INTO Kind (OuderID) VALUES (77)", {});
    v_->Execute("PRAGMA foreign_keys = ON", {});
    try {
        HerbouwSqliteTabel(*v_, "Ouder", LeesSqliteTabelDefinitie(*v_, "Ouder").items);
        ADD_FAILURE() << "a broken reference to the rebuilt table was committed";
    } catch (const ado::AdoError& e) {
        // The message has to name the table that holds the broken reference, not the one being
        // rebuilt.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("tabel Kind")) << e.what();
    }
    EXPECT_FALSE(v_->InTrans());
}

// An empty table is made again under its own name instead of being copied and renamed: the stored definition,
// the indexes, the autonumber and the keys come out as for a table with rows.
TEST_F(Herbouw, AnEmptyTableComesOutAsATableWithRows)
{
    // Both tables get the same columns, index and two rows, so their autonumber counters both
    // stand at 2 before the deletes.
    for (const char* naam : {"Leeg", "Vol"}) {
        const std::string n = naam;
        v_->Execute("CREATE TABLE " + n + " (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, OuderID INTEGER NULL)", {});
        v_->Execute("CREATE INDEX IX_" + n + "_OuderID ON " + n + " (OuderID)", {});
        v_->Execute("INSERT INTO " + n + " (OuderID) VALUES (1)", {});
        v_->Execute("INSERT INTO " + n + " (OuderID) VALUES (2)", {});
    }
    v_->Execute("DELETE FROM Leeg", {});
    v_->Execute("DELETE FROM Vol WHERE ID = 2", {});
    const auto sleutel = [](const std::string& n) {
        return "CONSTRAINT FK_" + n + "OuderID FOREIGN KEY (OuderID) REFERENCES Ouder(ID)";
    };
    // Replaces the table's name by T wherever it occurs, so FK_LeegOuderID and FK_VolOuderID both
    // become FK_TOuderID and the definitions can be compared. The loop ends because T does not
    // contain either name.
    const auto definitie = [&](const std::string& n) {
        std::string sql = v_->Query("SELECT sql FROM sqlite_schema WHERE name = ?", {n}).rows[0][0].AsText();
        for (std::size_t i; (i = sql.find(n)) != std::string::npos;) sql.replace(i, n.size(), "T");
        return sql;
    };

    // A key the empty table cannot take fails and leaves it as it was.
    const std::string voor = definitie("Leeg");
    std::vector<std::string> fout = LeesSqliteTabelDefinitie(*v_, "Leeg").items;
    // Leeg has no column Bestaat, and SQLite refuses a CREATE TABLE whose foreign key uses an
    // unknown column.
    fout.push_back("CONSTRAINT FK_Fout FOREIGN KEY (Bestaat) REFERENCES Ouder(ID)");
    EXPECT_THROW(HerbouwSqliteTabel(*v_, "Leeg", fout), ado::AdoError);
    EXPECT_EQ(voor, definitie("Leeg"));
    EXPECT_FALSE(v_->InTrans());

    for (const char* naam : {"Leeg", "Vol"}) {
        std::vector<std::string> items = LeesSqliteTabelDefinitie(*v_, naam).items;
        items.push_back(sleutel(naam));
        HerbouwSqliteTabel(*v_, naam, items);
    }
    EXPECT_EQ(definitie("Vol"), definitie("Leeg"));
    // Equal definitions alone would also pass if both rebuilds had dropped the key.
    EXPECT_NE(std::string::npos, definitie("Leeg").find("FOREIGN KEY"));
    std::vector<std::string> indexen[2];
    // The index name of Leeg is mapped to that of Vol so the lists can be equal; the check after
    // the comparison rules out two lists that both lack it.
    for (int i = 0; i < 2; ++i)
        for (const auto& ix : v_->Indexes(i == 0 ? "Leeg" : "Vol"))
            indexen[i].push_back(ix.name == "IX_Leeg_OuderID" ? "IX_Vol_OuderID" : ix.name);
    EXPECT_EQ(indexen[1], indexen[0]);
    EXPECT_NE(indexen[0].end(), std::find(indexen[0].begin(), indexen[0].end(), "IX_Vol_OuderID"));
    v_->Execute("INSERT INTO Leeg (OuderID) VALUES (1)", {});
    // Leeg had handed out 1 and 2 before it was emptied, so the next ID is 3 only if the counter
    // survived the rebuild.
    EXPECT_EQ(3, Aantal("SELECT MAX(ID) FROM Leeg")) << "the autonumber does not hand out 1 or 2 again";
    EXPECT_THROW(v_->Execute("INSERT INTO Leeg (OuderID) VALUES (77)", {}), ado::AdoError) << "the new key holds";
    EXPECT_EQ(1, Aantal("PRAGMA foreign_keys"));
}

} // namespace
} // namespace halvorin::testing

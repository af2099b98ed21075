// The per-client-year record: store and read, the note, making it exist for a year, the conversion from last
// year and the release of the year's lock, on both engines.

#include "database/office_database_fixture.h"

#include "foundation/ini_file.h"

#include "database/client_year_record.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/transactions.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

// The helpers insert rows with plain SQL and hand back their keys, so a test gets clients and
// users without relying on the store functions it checks.
class JaarRecordTest : public KantoorDatabaseTest {
protected:
    // A filled extra adds DatumKlantTot to both the column list and the value list. With an empty
    // one the column is left out of the statement altogether, so the client has no end date set
    // here.
    std::int32_t Klant(const std::string& type, const std::string& extra = "")
    {
        Sql("INSERT INTO HlvKlanten (Flag, TypeKlant" + std::string(extra.empty() ? "" : ", DatumKlantTot") +
            ") VALUES (1, '" + type + "'" + (extra.empty() ? "" : ", '" + extra + "'") + ")");
        // The highest ID is the row just inserted, as long as IDs rise and no other connection
        // inserts in between.
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
    }
    // Pass flag 0 for a removed user, which the conversion must tell apart from a live one.
    std::int32_t Gebruiker(const std::string& naam, int flag = 1)
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('" + naam + "', " + std::to_string(flag) + ")");
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    }
};

TEST_P(JaarRecordTest, StoreReadAndNote)
{
    KantoorDatabase();
    UitschatveldenRec rec;
    rec.KlantID = Klant("v");
    rec.Jaar = 2021;
    rec.UitstelMedium = "d";
    rec.EindeBoekJaar = "31122021";
    rec.PlanMaand = 5;
    // The hex escape has to end the literal here: a following letter such as "e" would be read as
    // another hex digit.
    rec.OpmerkingUS = std::string("Caf\xE9");
    // The blank middle line checks that a note keeps its empty lines through the round trip.
    const std::vector<std::string> notitie{"eerste regel", "", "derde"};
    // The store also writes back into the record: it fills in the table name and clears Nieuw,
    // which the next checks rely on.
    BergUitSchatVeldenVolledig(rec, nullptr, &notitie);
    EXPECT_EQ(rec.Tabelnaam, kUitSchatVelden) << "an empty table name stores into the per-client-year table";
    EXPECT_FALSE(rec.Nieuw);
    EXPECT_TRUE(BestaatUitSchatVelden(rec.KlantID, 2021, ""));
    // The year and the extra year live in separate tables, so the same client and year must not
    // turn up in the other one.
    EXPECT_FALSE(BestaatUitSchatVelden(rec.KlantID, 2021, kUitExtraJaar));

    UitschatveldenRec gelezen;
    std::vector<std::string> regels;
    ASSERT_TRUE(GetUitSchatVeldenVolledig(rec.KlantID, 2021, &regels, nullptr, gelezen, kUitSchatVelden));
    EXPECT_EQ(regels, notitie);
    EXPECT_EQ(gelezen.UitstelMedium, "d");
    EXPECT_EQ(gelezen.EindeBoekJaar, "31122021");
    EXPECT_EQ(gelezen.BeginBoekJaar, "");
    EXPECT_EQ(gelezen.PlanMaand, 5);
    EXPECT_EQ(gelezen.OpmerkingUS, "Caf\xE9");
    EXPECT_FALSE(gelezen.Verwijderd);
    // An assistant that was never filled in has to reach the column as NULL.
    EXPECT_EQ(Aantal(kUitSchatVelden, "AssistentID IS NULL AND PlanMaand = 5 AND Flag = 1"), 1);

    // Unchanged: nothing written; a changed note alone is written.
    const std::string oud = "DatumMutatie = '2020-01-01 00:00:00'";
    // The old change date serves as a marker. A store that writes the row replaces it, so a count
    // of 1 means nothing was written and 0 means the row was updated.
    Sql("UPDATE HlvUitSchatVelden SET " + oud);
    BergUitSchatVeldenVolledig(gelezen, nullptr, &regels);
    EXPECT_EQ(Aantal(kUitSchatVelden, oud), 1);
    // Only the note differs now; the record itself is still as it was read, so the note has to be
    // compared separately.
    regels.push_back("vierde");
    BergUitSchatVeldenVolledig(gelezen, nullptr, &regels);
    EXPECT_EQ(Aantal(kUitSchatVelden, oud), 0);
    std::vector<std::string> terug;
    ASSERT_TRUE(GetUitSchatVeldenVolledig(rec.KlantID, 2021, &terug, nullptr, gelezen, ""));
    EXPECT_EQ(terug, regels);

    // Bad keys are refused and nothing stays open.
    UitschatveldenRec fout;
    // The first attempt has a year but no client; the second has a client but a year that is
    // refused.
    fout.Jaar = 2021;
    EXPECT_THROW(BergUitSchatVelden(fout), std::runtime_error);
    fout.KlantID = rec.KlantID;
    fout.Jaar = 1989;
    EXPECT_THROW(BergUitSchatVelden(fout), std::runtime_error);
    // The exceptions must leave no transaction level or rollback request behind, or the next store
    // on this module would inherit it.
    EXPECT_EQ(Module().TransActionlevel, 0);
    EXPECT_FALSE(Module().RollbackGevraagd);
}

TEST_P(JaarRecordTest, CreateMakesTheYearAndItsReturnInfo)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t v = Klant("v");
    ASSERT_TRUE(CreateUitschatveldenRec(v, 2021, ""));
    // The return info follows both table and client type: 40 goes with the ordinary year and 41
    // with the extra year, while the fourth argument is 4 for type "v" and 1 for type "p".
    EXPECT_NE(GetAangifteID(v, 2021, 40, 4, 0), 0);
    ASSERT_TRUE(CreateUitschatveldenRec(v, 2021, kUitExtraJaar));
    EXPECT_NE(GetAangifteID(v, 2021, 41, 4, 0), 0);
    ASSERT_TRUE(CreateUitschatveldenRec(v, 2021, "")) << "a second call finds the record";
    // One return info for each of the two tables; the repeated call must not add a third.
    EXPECT_EQ(Aantal("HlvAangifte"), 2);

    const std::int32_t p = Klant("p");
    ASSERT_TRUE(CreateUitschatveldenRec(p, 2009, ""));
    // The year 2009 is stored with Flag 0 for this client, yet the call reports success and the
    // return info is made.
    EXPECT_EQ(Aantal(kUitSchatVelden, "KlantID = " + std::to_string(p) + " AND Flag = 0"), 1);
    EXPECT_NE(GetAangifteID(p, 2009, 40, 1, 0), 0);

    // A client that left gets the year but no return info.
    const std::int32_t weg = Klant("p", "2020-06-30 00:00:00");
    ASSERT_TRUE(CreateUitschatveldenRec(weg, 2021, ""));
    EXPECT_TRUE(BestaatUitSchatVelden(weg, 2021, ""));
    EXPECT_EQ(Aantal("HlvAangifte", "KlantID = " + std::to_string(weg)), 0);

    // Type "b", a removed client and a missing one: nothing.
    const std::int32_t b = Klant("b");
    const std::int32_t verwijderd = Klant("p");
    Sql("UPDATE HlvKlanten SET Flag = 0 WHERE ID = " + std::to_string(verwijderd));
    // The count is taken before the three refusals, so that a false result is also shown to leave
    // no row behind.
    const std::int64_t rijen = Aantal(kUitSchatVelden);
    EXPECT_FALSE(CreateUitschatveldenRec(b, 2021, ""));
    EXPECT_FALSE(CreateUitschatveldenRec(verwijderd, 2021, ""));
    EXPECT_FALSE(CreateUitschatveldenRec(99999, 2021, ""));
    EXPECT_EQ(Aantal(kUitSchatVelden), rijen);

    // A failure leaves the client and year with the reason.
    EXPECT_FALSE(CreateUitschatveldenRec(v, 1989, ""));
    // Unlike BergUitSchatVelden, which throws on this year, the create returns false and keeps the
    // reason, with client and year put in front of it.
    EXPECT_EQ(m.LaatsteFout, "(KlantID=" + std::to_string(v) + ", jaar=1989) Ongeldig Jaar");
    EXPECT_EQ(m.TransActionlevel, 0);
}

TEST_P(JaarRecordTest, ConversionFromLastYear)
{
    KantoorDatabase();
    const std::int32_t levend = Gebruiker("an");
    const std::int32_t weg = Gebruiker("bob", 0);
    const std::int32_t klant = Klant("p");
    // Each case stores a previous year and converts it into jaar; planMaand and nieuwMedium are
    // the values expected in the new record.
    struct Geval {
        std::string verzonden;
        int jaar;
        std::string medium;
        int planMaand;
        std::string nieuwMedium;
    };
    // Sent in March 2021 for 2021 gives plan month 3; sent in March 2012 for 2011 gives 12 + 3 =
    // 15. Without a sent date the old month 7 is kept, and a date in 2030 for 2015 gives 0. Medium
    // "e" stays "e" for 2011 but becomes "d" for 2012 and 2021.
    const Geval gevallen[] = {
        {"15032021", 2021, "e", 3, "d"},
        {"15032012", 2011, "e", 15, "e"},
        {"", 2012, "e", 7, "d"},
        {"01012030", 2015, "a", 0, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.jaar);
        UitschatveldenRec vorig;
        vorig.KlantID = klant;
        // The previous years are 2020, 2010, 2011 and 2014, so the cases can share one client
        // without storing the same year twice.
        vorig.Jaar = g.jaar - 1;
        vorig.AangifteVerzonden = g.verzonden;
        vorig.PlanMaand = 7;
        vorig.AangifteMedium = g.medium;
        vorig.AssistentID = levend;
        vorig.AccordantID = weg;
        vorig.OpmerkingUS = "blijft";
        vorig.OpmerkingUSJaarAfh = "gaat";
        vorig.ZorgToeslagSitu = "ZT";
        BergUitSchatVelden(vorig);

        UitschatveldenRec rec;
        rec.KlantID = klant;
        rec.Jaar = g.jaar;
        ASSERT_TRUE(ConverteerUitschatveldenrec(rec, "p"));
        EXPECT_EQ(rec.PlanMaand, g.planMaand);
        EXPECT_EQ(rec.AangifteMedium, g.nieuwMedium);
        EXPECT_EQ(rec.AssistentID, levend);
        EXPECT_EQ(rec.AccordantID, 0) << "a removed user is not copied";
        EXPECT_EQ(rec.OpmerkingUS, "blijft");
        EXPECT_EQ(rec.OpmerkingUSJaarAfh, "");
        EXPECT_EQ(rec.UitstelRegeling, "e");
        // The book year starts on 1 January of the new year, for example "01012021"; the previous
        // record had no start filled in.
        EXPECT_EQ(rec.BeginBoekJaar, "0101" + std::to_string(g.jaar));
        EXPECT_EQ(rec.ZorgToeslagSitu, "ZT");
    }
    UitschatveldenRec rec;
    rec.KlantID = klant;
    rec.Jaar = 2021;
    rec.Motivering = "x";
    // The previous year 2020 exists from the first case, so the type "x" is what makes this fail,
    // and the record must come back untouched.
    EXPECT_FALSE(ConverteerUitschatveldenrec(rec, "x"));
    EXPECT_EQ(rec.Motivering, "x");
    // With these three fields filled in as well, the conversion declines even for type "p" and a
    // year that has a predecessor.
    rec.InUitstelZichtbaar = "a";
    rec.SchattingsRegeling = "j";
    rec.InToeslagZichtbaar = "j";
    EXPECT_FALSE(ConverteerUitschatveldenrec(rec, "p"));
}

TEST_P(JaarRecordTest, StoringReleasesOnlyTheCurrentUsersLock)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t ik = Gebruiker("ik");
    const std::int32_t ander = Gebruiker("ander");
    // A store compares the lock with this user to decide whether it may be released.
    m.HuidigeGebruiker.ID = ik;
    const std::int32_t klant = Klant("v");
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, ""));
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, kUitExtraJaar));

    // Another user locks the year on his own connection; my store leaves his lock alone.
    auto tweede = Direct();
    tweede->Execute("UPDATE HlvUitSchatVelden SET LockGebruikerID = " + std::to_string(ander) +
                        " WHERE KlantID = " + std::to_string(klant),
                    {});
    UitschatveldenRec rec;
    ASSERT_TRUE(GetUitSchatVelden(klant, 2021, rec));
    // A real change is needed, because an unchanged record is not written at all.
    rec.Motivering = "gewijzigd";
    BergUitSchatVelden(rec);
    EXPECT_EQ(Aantal(kUitSchatVelden, "LockGebruikerID = " + std::to_string(ander)), 1);

    // My own locks go, on the year and on the extra year.
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = " + std::to_string(ik));
    Sql("UPDATE HlvUitExtraJaar SET LockGebruikerID = " + std::to_string(ik));
    ASSERT_TRUE(GetUitSchatVeldenUitTabel(klant, 2021, rec, kUitExtraJaar));
    rec.Motivering = "extra";
    // The record came from the extra year, yet storing it has to free the lock in both tables.
    BergUitSchatVelden(rec);
    EXPECT_EQ(Aantal(kUitSchatVelden, "LockGebruikerID IS NULL"), 1);
    EXPECT_EQ(Aantal(kUitExtraJaar, "LockGebruikerID IS NULL"), 1);
}

TEST_P(JaarRecordTest, BlobGoesToTheInstalledStorage)
{
    KantoorDatabase();
    // An in-memory storage that hands out IDs from 1 and notes each link as
    // table/blob/client/year, so the test can see which calls the store made.
    struct Opslag : TUitschatBlobOpslag {
        std::map<std::int32_t, std::string> blobs;
        std::vector<std::string> gekoppeld;
        std::string AlgemeneOpslagtabel() override { return "Standaardopslagtabel"; }
        // at() throws on an unknown ID, so a load with the wrong key fails instead of giving an
        // empty blob.
        void LaadBlob(const std::string&, std::int32_t id, std::string& s) override { s = blobs.at(id); }
        void BergBlob(const std::string&, std::int32_t id, const std::string& s) override { blobs[id] = s; }
        std::int32_t BergNieuweBlob(const std::string&, const std::string& s) override
        {
            // Size plus one stays unique because blobs are never erased here.
            const auto id = static_cast<std::int32_t>(blobs.size() + 1);
            blobs[id] = s;
            return id;
        }
        void KoppelKlantJaar(const std::string& t, std::int32_t id, std::int32_t k, std::int32_t j) override
        {
            gekoppeld.push_back(t + "/" + std::to_string(id) + "/" + std::to_string(k) + "/" + std::to_string(j));
        }
    } opslag;
    UitschatveldenRec rec;
    rec.KlantID = Klant("v");
    rec.Jaar = 2021;
    InstalleerUitschatBlobOpslag(&opslag);
    BergUitSchatVeldenMetBlob(rec, "abc");
    EXPECT_EQ(rec.BlobID, 1);
    EXPECT_THAT(opslag.gekoppeld, ::testing::ElementsAre("Standaardopslagtabel/1/" + std::to_string(rec.KlantID) + "/2021"));
    // The record now carries BlobID 1, so the second store must overwrite that blob instead of
    // asking for a new one.
    BergUitSchatVeldenMetBlob(rec, "def");
    EXPECT_EQ(opslag.blobs.size(), 1u);
    std::string blob;
    THlvAdoQuery q(4);
    ASSERT_TRUE(SelectUitSchatVelden(q, rec.KlantID, "", 2021));
    LeesUitSchatVeldenMetBlob(q, rec, blob);
    EXPECT_EQ(blob, "def");
    // Null puts the general storage back in use, which the next test depends on.
    InstalleerUitschatBlobOpslag(nullptr);
}

// Without another storage installed the blob is a blob row of the general storage table, linked to the
// client and year; a second store replaces its content, and a row without content reads as none.
TEST_P(JaarRecordTest, BlobInTheGeneralStorageTable)
{
    KantoorDatabase();
    Module().HuidigeOpslagtabel = "Standaardopslagtabel";
    UitschatveldenRec rec;
    rec.KlantID = Klant("v");
    rec.Jaar = 2021;
    // The length is given because the content holds a zero byte; without it the string would stop
    // after "abc".
    const std::string inhoud("abc\0\xff", 5);
    BergUitSchatVeldenMetBlob(rec, inhoud);
    ASSERT_NE(0, rec.BlobID);
    // The general table goes by another name on PostgreSQL, and the case of the name may differ
    // from what the record holds.
    const std::string algemeen = OpPostgres() ? "HlvB_er_zokop" : "Standaardopslagtabel";
    EXPECT_TRUE(GelijkZonderHoofdletters(algemeen, rec.Blobtabel)) << rec.Blobtabel;
    EXPECT_EQ(1, Aantal(algemeen, "ID = " + std::to_string(rec.BlobID) + " AND KlantID = " +
                                      std::to_string(rec.KlantID) + " AND Jaar = 2021"));
    BergUitSchatVeldenMetBlob(rec, "def");
    EXPECT_EQ(1, Aantal(algemeen));
    std::string blob;
    THlvAdoQuery q(4);
    ASSERT_TRUE(SelectUitSchatVelden(q, rec.KlantID, "", 2021));
    LeesUitSchatVeldenMetBlob(q, rec, blob);
    EXPECT_EQ("def", blob);
    // The row stays but loses its content. The variable still holds "def" from the previous read,
    // so the reader has to empty it.
    Sql("UPDATE " + algemeen + " SET Blob = NULL");
    LeesUitSchatVeldenMetBlob(q, rec, blob);
    EXPECT_EQ("", blob);
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

HALVORIN_BEIDE_ENGINES(JaarRecordTest);

} // namespace
} // namespace halvorin::testing

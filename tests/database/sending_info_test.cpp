// Sending info, receipt info, filing-module instances and display modes, on both engines.

#include "database/office_database_fixture.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/sending_info.h"
#include "foundation/date_routines.h"

namespace halvorin::testing {
namespace {

// Raw SQL helpers around the routines under test: the tests plant rows and read columns directly,
// so a stored value is checked without relying on the routines' own reading. Each test calls
// KantoorDatabase() before any of them.
class Verzendingen : public KantoorDatabaseTest {
protected:
    // The query must yield at least one row, because rows[0][0] is taken without a check.
    std::int32_t Id(const std::string& sql)
    {
        return static_cast<std::int32_t>(Module().Verbinding()->Query(sql, {}).rows[0][0].AsInteger());
    }
    // NULL comes back as the text "NULL", which lets a test tell an unset column from an empty
    // one.
    std::string Kolom(const std::string& sql)
    {
        ado::Value v = Module().Verbinding()->Query(sql, {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }
    // The flag is a parameter so that a test can also plant a row with Flag 0. The new ID is read
    // back as the highest one, so it must be asked for directly after the insert.
    std::int32_t MaakZvm(const std::string& map, int flag)
    {
        Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES (?, 'd', 'c', 1, ?)",
            {map, flag});
        return Id("SELECT MAX(ID) FROM HlvZVM");
    }
};

TEST_P(Verzendingen, StoreByGuidWithOfficeFallbackFlagsAndEmptyValues)
{
    KantoorDatabase();
    // This has to be the first instance: rec.ZvmID is never set below, and the store is expected
    // to fall back to instance 1.
    const std::int32_t zvm = MaakZvm("//server/zvm", 1);
    ASSERT_EQ(1, zvm) << "the fallback instance 1 exists";
    THlvVerzendInfoRec rec;
    rec.BerichtGUID = "{A1}";
    rec.FiNummer = "123456782";
    rec.Jaar = 2021;
    rec.BelastingMiddel = 4;
    rec.Flag = 0;
    rec.PinCode = "12345";
    BergVerzendInfo(rec);
    // BergVerzendInfo writes back into the record: Nieuw is cleared and ID is filled. That is why
    // the second store of the same rec changes this row instead of adding one.
    EXPECT_FALSE(rec.Nieuw);
    EXPECT_EQ(1, rec.ZvmID);
    const std::string id = std::to_string(rec.ID);
    EXPECT_EQ("1", Kolom("SELECT Flag FROM HlvVerzendInfo WHERE ID = " + id)) << "0 only with DELETED";
    // The PIN set in the record is not written; the column stays NULL.
    EXPECT_EQ("NULL", Kolom("SELECT PinCode FROM HlvVerzendInfo WHERE ID = " + id));
    // Dates that were never set in the record must arrive as NULL, not as a date with value zero.
    for (const char* veld : {"DatumGemaakt", "DatumAkkoord", "DatumVerzonden", "DatumBevestigd"})
        EXPECT_EQ("NULL", Kolom(std::string("SELECT ") + veld + " FROM HlvVerzendInfo WHERE ID = " + id)) << veld;

    // The word in FiNummer is what lets Flag 0 reach the row, and lower case counts too. With an
    // ordinary number the first store turned 0 into 1.
    rec.FiNummer = "deleted";
    rec.DatumVerzonden = CodeerDatum(2022, 5, 1);
    BergVerzendInfo(rec);
    EXPECT_EQ(1, Aantal("HlvVerzendInfo"));
    THlvVerzendInfoRec gelezen;
    ASSERT_TRUE(GetVerzendInfoBijGUID("{A1}", gelezen));
    EXPECT_EQ(0, gelezen.Flag);
    EXPECT_DOUBLE_EQ(CodeerDatum(2022, 5, 1), gelezen.DatumVerzonden);
    EXPECT_EQ("", gelezen.PinCode);

    // An older row that still holds a PIN is read.
    Sql("UPDATE HlvVerzendInfo SET PinCode = ? WHERE ID = " + id, {ado::Value::Blob("98765")});
    ASSERT_TRUE(GetVerzendInfo(rec.ID, gelezen));
    EXPECT_EQ("98765", gelezen.PinCode);

    // A new record with a GUID already in use is refused. It has no ID yet, so the message names
    // ID=0 first and then the row that holds the GUID.
    THlvVerzendInfoRec tweede;
    tweede.BerichtGUID = "{A1}";
    try {
        BergVerzendInfo(tweede);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ("BergVerzendInfo: Unieke identificatie {A1} aanwezig voor ID=0 en ID=" + id, e.what());
    }
    // An empty GUID is refused as well; the count of 1 afterwards shows that neither refusal left
    // a row behind.
    tweede.BerichtGUID.clear();
    EXPECT_THROW(BergVerzendInfo(tweede), std::runtime_error);
    EXPECT_EQ(1, Aantal("HlvVerzendInfo"));

    // A report is found by its ID and blob table together: 12 in "Standaardopslagtabel" gives the
    // row, while 12 with an empty table name gives 0.
    rec.Blobtabel = "Standaardopslagtabel";
    rec.VerzendVerslagID = 12;
    BergVerzendInfo(rec);
    THlvAdoQuery q(4);
    EXPECT_EQ(rec.ID, ZoekVerzendInfoIDOpVerslag(q, 12, "Standaardopslagtabel"));
    EXPECT_EQ(0, ZoekVerzendInfoIDOpVerslag(q, 12, ""));
}

TEST_P(Verzendingen, MissingClientIdsFilledPerTaxKind)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('P', 1)");
    Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('B', 1)");
    const std::int32_t persoon = Id("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'P'");
    const std::int32_t bedrijf = Id("SELECT ID FROM HlvKlanten WHERE Klantnummer = 'B'");
    Sql("INSERT INTO HlvPersonen (KlantID, SoFiNummer) VALUES (?, '111222333')", {persoon});
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer) VALUES (?, '444555666')", {bedrijf});
    MaakZvm("//s/z", 1);
    // The field klant is the client expected after filling. Kind 1 finds its number among the
    // persons, kinds 3, 4 and 5 among the companies; kind 2 with the person's number finds nobody
    // and stays 0.
    struct Geval {
        const char* guid;
        const char* nummer;
        int middel;
        std::int32_t klant;
    } gevallen[] = {{"{1}", "111222333", 1, persoon}, {"{2}", "111222333", 2, 0},   {"{3}", "444555666", 3, bedrijf},
                    {"{4}", "444555666", 4, bedrijf}, {"{5}", "444555666", 5, bedrijf}};
    for (const Geval& g : gevallen) {
        THlvVerzendInfoRec rec;
        rec.BerichtGUID = g.guid;
        rec.FiNummer = g.nummer;
        rec.BelastingMiddel = g.middel;
        BergVerzendInfo(rec);
    }
    // The result counts the rows filled: four of the five. The second run gives 0, since those
    // four have their client and {2} still matches none.
    EXPECT_EQ(4, VulKlantIDVerzendInfo());
    for (const Geval& g : gevallen) {
        THlvVerzendInfoRec rec;
        ASSERT_TRUE(GetVerzendInfoBijGUID(g.guid, rec));
        EXPECT_EQ(g.klant, rec.KlantID) << g.guid;
    }
    EXPECT_EQ(0, VulKlantIDVerzendInfo());

    // The sending's return: by its client, or by the fiscal number when the client is not known.
    Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID,"
        " HuidigeTaakCode) VALUES (?, 2021, 40, 4, 0, 0, 100)",
        {bedrijf});
    const std::int32_t aangifte = Id("SELECT MAX(ID) FROM HlvAangifte");
    THlvVerzendInfoRec verzending;
    verzending.FiNummer = "444555666";
    verzending.BelastingMiddel = 4;
    verzending.Periode = 40;
    verzending.Jaar = 2021;
    EXPECT_EQ(aangifte, ZoekAangifteIDVanVerzendInfo(verzending)) << "by the fiscal number";
    verzending.FiNummer = "";
    verzending.KlantID = bedrijf;
    EXPECT_EQ(aangifte, ZoekAangifteIDVanVerzendInfo(verzending)) << "by the client";
    verzending.SubNummer = 1;
    EXPECT_EQ(0, ZoekAangifteIDVanVerzendInfo(verzending)) << "another sub-number";
    // Starting from an empty record drops the KlantID set above, which would otherwise lead to the
    // return without the number.
    verzending = THlvVerzendInfoRec{};
    verzending.FiNummer = "999999999";
    verzending.BelastingMiddel = 4;
    verzending.Periode = 40;
    EXPECT_EQ(0, ZoekAangifteIDVanVerzendInfo(verzending)) << "unknown number";
}

TEST_P(Verzendingen, ReceiptInfoRead)
{
    KantoorDatabase();
    const std::int32_t zvm = MaakZvm("//s/z", 1);
    // FoutCode and Toelichting are left out of the insert, so they are NULL in the row and must
    // read as 0 and empty text.
    Sql("INSERT INTO HlvOntvangstInfo (ZvmID, Blobtabel, OntvangenBestandID, SoortBericht, Omschrijving, Datum,"
        " MailFile, OntvangstStatus, MigratieStatus, Gearchiveerd, Resultaten, Flag)"
        " VALUES (?, 'Standaardopslagtabel', 12, 125, 'Ontvangstbevestiging', ?, 'm.xml', 2, 3, ?, ?, 1)",
        {zvm, ado::Value::DatumTijd(CodeerDatum(2022, 3, 15)), ado::Value::Boolean(true),
         ado::Value::Blob("regel 1\r\nregel 2")});
    const std::int32_t id = Id("SELECT MAX(ID) FROM HlvOntvangstInfo");
    THlvOntvangstInfoRec rec;
    std::string resultaten;
    ASSERT_TRUE(GetOntvangstInfo(id, rec, &resultaten));
    EXPECT_FALSE(rec.Nieuw);
    EXPECT_EQ(id, rec.ID);
    EXPECT_EQ(zvm, rec.ZvmID);
    EXPECT_EQ("Standaardopslagtabel", rec.Blobtabel);
    EXPECT_EQ(12, rec.OntvangenBestandID);
    EXPECT_EQ(125, rec.SoortBericht);
    EXPECT_EQ("Ontvangstbevestiging", rec.Omschrijving);
    EXPECT_DOUBLE_EQ(CodeerDatum(2022, 3, 15), rec.Datum);
    EXPECT_EQ("m.xml", rec.MailFile);
    EXPECT_EQ(2, rec.OntvangstStatus);
    EXPECT_EQ(3, rec.MigratieStatus);
    EXPECT_EQ(0, rec.FoutCode) << "NULL reads as 0";
    EXPECT_EQ("", rec.Toelichting);
    EXPECT_TRUE(rec.Gearchiveerd);
    EXPECT_EQ(1, rec.Flag);
    EXPECT_EQ("regel 1\r\nregel 2", resultaten);
    // The results text is optional: a null pointer skips it and the record is still read.
    EXPECT_TRUE(GetOntvangstInfo(id, rec, nullptr));
    EXPECT_FALSE(GetOntvangstInfo(id + 1, rec, &resultaten));
}

TEST_P(Verzendingen, InstancesByFolderAndDisplayMode)
{
    KantoorDatabase();
    // The row with Flag 0 comes first and shares the folder, so a lookup that ignored the flag
    // could return the wrong instance.
    const std::int32_t weg = MaakZvm("//server/zvm", 0);
    const std::int32_t zvm = MaakZvm("//server/zvm", 1);
    EXPECT_EQ(zvm, GetZvmIDBijOpslaggebied("//server/zvm"));
    // A trailing slash makes no difference, though the folder is stored without one.
    EXPECT_EQ(zvm, GetZvmIDBijOpslaggebied("//server/zvm/"));
    EXPECT_EQ(0, GetZvmIDBijOpslaggebied(""));
    // The second argument decides whether a row with Flag 0 counts as existing.
    EXPECT_FALSE(BestaatZVM(weg, false));
    EXPECT_TRUE(BestaatZVM(weg, true));
    THlvZVMRec rec;
    ASSERT_TRUE(GetZVM(zvm, rec));
    EXPECT_EQ("//server/zvm", rec.Opslaggebied);
    EXPECT_EQ(1, rec.ParamsID);
    EXPECT_EQ(0, rec.SignID);

    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('anna', 1)");
    const std::int32_t anna = Id("SELECT ID FROM HlvGebruikers WHERE Gebruikersnaam = 'anna'");
    // A display mode without an instance (ID 0) is refused with false.
    EXPECT_FALSE(BergZvmDispMode(anna, 2, 0));
    ASSERT_TRUE(BergZvmDispMode(anna, 2, zvm));
    std::int32_t modus = 0, id = 0;
    double datum = 0;
    ASSERT_TRUE(GetZvmDispMode(anna, modus, id, datum));
    EXPECT_EQ(2, modus);
    const double eerste = datum;
    // Within the hour the same values post nothing; an hour later the row is posted with a new date.
    const double oud = Nu() - 0.5 / 24;
    Sql("UPDATE HlvZvmDispMode SET DatumMutatie = ?", {ado::Value::DatumTijd(oud)});
    // True does not mean that a row was written: here the call succeeds and leaves the date alone.
    ASSERT_TRUE(BergZvmDispMode(anna, 2, zvm));
    ASSERT_TRUE(GetZvmDispMode(anna, modus, id, datum));
    // The tolerance is in days, about 1.7 seconds. A new posting would have moved the date by half
    // an hour, about 0.02 days, and fail here.
    EXPECT_NEAR(oud, datum, 2e-5) << "not posted again";
    Sql("UPDATE HlvZvmDispMode SET DatumMutatie = ?", {ado::Value::DatumTijd(Nu() - 2.0 / 24)});
    ASSERT_TRUE(BergZvmDispMode(anna, 2, zvm));
    ASSERT_TRUE(GetZvmDispMode(anna, modus, id, datum));
    // The row was set back two hours, about 0.083 days, so only a fresh posting brings the date up
    // to the first one again.
    EXPECT_GT(datum, eerste - 1e-6);
}

HALVORIN_BEIDE_ENGINES(Verzendingen);

} // namespace
} // namespace halvorin::testing

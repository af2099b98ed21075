// Which filing-module instance (a row of HlvZVM) the user works with, on both engines.

#include "database/office_database_fixture.h"

#include "database/offices.h"
#include "database/sending_info.h"
#include "filing/storage_areas.h"
#include "foundation/layered_settings.h"

#include <filesystem>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class FilingInstances : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        VergeetOpslaggebieden();
        VergeetNetwerkIniNaam();
        HuidigKantoor = THuidigKantoor{};
    }
    void TearDown() override
    {
        VergeetOpslaggebieden();
        HuidigKantoor = THuidigKantoor{};
        DocumentgroepenTest::TearDown();
    }

    // An instance row with its storage folder (made unless told otherwise); its ID.
    std::int32_t MaakInstantie(const std::string& naam, const std::string& blobtabel = "Standaardopslagtabel",
                               bool maakMap = true, int flag = 1)
    {
        const fs::path map = fs::path(map_.path().toStdString()) / naam;
        if (maakMap)
            fs::create_directories(map);
        Sql("INSERT INTO HlvZVM (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
            "VALUES (?, ?, ?, 'c', 1, ?)",
            {ado::Value(naam), ado::Value(map.string()), ado::Value(blobtabel), ado::Value(flag)});
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvZVM", {}).rows[0][0].AsInteger());
    }
    std::string Map(const std::string& naam) const { return map_.path().toStdString() + "/" + naam + "/"; }

    std::int32_t MaakGebruiker(const std::string& naam)
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES (?, 1)", {ado::Value(naam)});
        return static_cast<std::int32_t>(Aantal("HlvGebruikers"));
    }
    std::int32_t MaakKantoor(std::int32_t zvmID)
    {
        HlvKantorenRec k;
        k.BECONnr = "123456";
        k.Kantoornaam = "Kantoor";
        k.ZvmID = zvmID;
        BergKantoor(k);
        return k.ID;
    }
};

TEST_P(FilingInstances, ChoiceOrderOfGetZVMid)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t eerste = MaakInstantie("eerste");
    const std::int32_t kantoorZvm = MaakInstantie("kantoor");
    const std::int32_t opslag = MaakInstantie("opslag");
    const std::int32_t weergave = MaakInstantie("weergave");
    const std::int32_t zonderMap = MaakInstantie("zonder-map", "Standaardopslagtabel", false);
    m.HuidigeGebruiker.ID = MaakGebruiker("kees");
    HuidigKantoor.ID = MaakKantoor(kantoorZvm);
    ZetBapiDir(Map("opslag"), false);

    // 1. The stored display mode's instance, when its folder can be written.
    ASSERT_TRUE(BergZvmDispMode(m.HuidigeGebruiker.ID, 2, weergave));
    EXPECT_EQ(weergave, GetZVMid());
    // 2. Its folder is gone: the instance of the data storage area.
    ASSERT_TRUE(BergZvmDispMode(m.HuidigeGebruiker.ID, 2, zonderMap));
    EXPECT_EQ(opslag, GetZVMid());
    // 3. No instance has that folder: the office's instance.
    ZetBapiDir(Map("elders"), false);
    EXPECT_EQ(kantoorZvm, GetZVMid());
    // 4. The office names none: the first usable of 1..n.
    Sql("UPDATE HlvKantoren SET ZvmID = NULL");
    EXPECT_EQ(eerste, GetZVMid());
    Sql("DELETE FROM HlvZvmDispMode");
    Sql("DELETE FROM HlvZVM");
    EXPECT_EQ(0, GetZVMid());
    EXPECT_TRUE(scherm_->Meldingen().empty());

    // The other instance operations.
    const std::int32_t nieuw = MaakInstantie("nieuw");
    EXPECT_EQ(Map("nieuw").substr(0, Map("nieuw").size() - 1), ControleerZvmRecord(nieuw).Opslaggebied);
    try {
        ControleerZvmRecord(9999);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Zvm record met ID = 9999 niet gevonden", e.what());
    }
    EXPECT_TRUE(ZvmInstantieBijOpslaggebied(Map("nieuw")));
    EXPECT_FALSE(ZvmInstantieBijOpslaggebied(Map("elders")));
    std::int32_t id = 0;
    EXPECT_TRUE(ZvmRecordBruikbaar(nieuw, id, true));
    EXPECT_EQ(nieuw, id);
    fs::remove_all(Map("nieuw"));
    EXPECT_FALSE(ZvmRecordBruikbaar(nieuw, id, true));
    EXPECT_TRUE(ZvmRecordBruikbaar(nieuw, id, false));
    EXPECT_FALSE(ZvmRecordBruikbaar(9999, id, false));
}

// In a secured database an instance of a document group the user has no right on is skipped; a database
// file is never secured, so there every group's instance serves.
TEST_P(FilingInstances, InstanceOfAGroupWithoutRightsIsSkipped)
{
    THlvDataModule& m = KantoorDatabase();
    if (!OpPostgres()) {
        const std::int32_t groep = MaakInstantie("groep", "HlvB_vreemd");
        m.HuidigeGebruiker.ID = MaakGebruiker("kees");
        ASSERT_TRUE(BergZvmDispMode(m.HuidigeGebruiker.ID, 1, groep));
        EXPECT_EQ(groep, GetZVMid());
        return;
    }
    const std::string eigen = MaakGroep("eigen");
    const std::string vreemd = MaakGroep("vreemd");
    const std::int32_t vreemdZvm = MaakInstantie("vreemd", "HlvB_" + vreemd);
    const std::int32_t eigenZvm = MaakInstantie("eigen", "HlvB_" + eigen);
    const std::string login = Uniek("medewerker");
    MaakServerLogin(login, {eigen});
    const std::int32_t gebruiker = MaakGebruiker(login);
    ASSERT_TRUE(BergZvmDispMode(gebruiker, 1, vreemdZvm));
    AlsLogin(login).HuidigeGebruiker.ID = gebruiker;
    ZetBapiDir(Map("vreemd"), false);
    EXPECT_EQ(eigenZvm, GetZVMid());
    std::int32_t id = 0;
    EXPECT_FALSE(ZvmRecordBruikbaar(vreemdZvm, id, false));
}

HALVORIN_BEIDE_ENGINES(FilingInstances);

} // namespace
} // namespace halvorin::testing

// Which return a sending-info row belongs to, and the right to see it: unsecured on the database file, and
// on the server with a login that is only a member of er_user. The document-group questions are answered by
// a scripted rights object until the document-group rights install theirs.

#include "database/office_database_fixture.h"

#include "database/client_lists.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sending_info_rights.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

struct GescripteRechten : TVerzendRechten {
    bool groep = true, lijstOp = false, zokOp = false, document = true, autoFilter = false;
    std::vector<std::int32_t> documenten;
    bool RechtOpOpslagtabel(const std::string&, const std::string&) override { return groep; }
    bool IsLijstOp() override { return lijstOp; }
    bool IsZokOp() override { return zokOp; }
    bool RechtOpDocument(std::int32_t, std::int32_t id) override
    {
        documenten.push_back(id);
        return document;
    }
    bool AutoFilterDatabase() override { return autoFilter; }
};

class VerzendRechtenTest : public KantoorDatabaseTest {
protected:
    void TearDown() override
    {
        InstalleerVerzendRechten(nullptr);
        KantoorDatabaseTest::TearDown();
    }
};

TEST_P(VerzendRechtenTest, ReturnOfASendingRow)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    THlvAangifteInfoRec rec;
    rec.KlantID = 1;
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.BelastingMiddel = 3;
    rec.SubNummer = 2;
    BergAangifteInfo(rec);
    TVerzendInfoSleutel info{1, "", 2021, 40, 3, 2, ""};
    EXPECT_EQ(GetAangifteIDVanVerzendInfo(info), rec.ID);
    THlvAdoQuery q(4);
    EXPECT_TRUE(SelectAangifteInfoVanVerzendInfo(q, info));
    for (auto fout : {TVerzendInfoSleutel{1, "", 1980, 40, 3, 2, ""}, TVerzendInfoSleutel{1, "", 2021, 40, 3, 0, ""},
                      TVerzendInfoSleutel{1, "", 2021, 0, 3, 2, ""}})
        EXPECT_FALSE(SelectAangifteInfoVanVerzendInfo(q, fout)) << "limits answer false, no exception";
    EXPECT_THROW(GetAangifteIDVanVerzendInfo(TVerzendInfoSleutel{1, "", 2021, 100, 3, 2, ""}), std::out_of_range);
    EXPECT_EQ(GetAangifteIDVanVerzendInfo(TVerzendInfoSleutel{0, "123", 2021, 100, 3, 2, ""}), 0);

    // By fiscal number through the installed client lookup: live clients first, then all.
    std::vector<bool> gevraagd;
    auto oud = InstalleerKlantOpFiNummer([&](const std::string& nr, std::int32_t, bool alle) {
        gevraagd.push_back(alle);
        return nr == "123456782" && alle ? 1 : 0;
    });
    EXPECT_TRUE(SelectAangifteInfoVanVerzendInfo(q, TVerzendInfoSleutel{0, "123456782", 2021, 40, 3, 2, ""}));
    EXPECT_THAT(gevraagd, ::testing::ElementsAre(false, true));
    InstalleerKlantOpFiNummer(oud);

    if (!OpPostgres()) {
        // The database file is never secured.
        EXPECT_TRUE(RechtOpVerzendInfo(5, info));
    }
}

TEST_P(VerzendRechtenTest, RightsOfALoginWithoutAdministration)
{
    if (!OpPostgres())
        GTEST_SKIP() << "only the server is secured";
    KantoorDatabase();
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('an', 1)");
    Sql("INSERT INTO HlvSoortDocumenten (Code) VALUES ('Aangifte')");
    Sql("INSERT INTO HlvDocumenten (SoortDocument) VALUES ('Aangifte')");
    THlvAangifteInfoRec rec;
    rec.KlantID = 1;
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.BelastingMiddel = 4;
    rec.DocumentID = static_cast<std::int32_t>(Aantal("HlvDocumenten"));
    BergAangifteInfo(rec);

    const std::string login = "hv_verzend_" + std::to_string(getpid());
    const ado::ConnectParams p = ErUserLogin(login);
    {
        THlvDataModule gebruiker;
        gebruiker.ConStrInfo() = Velden();
        gebruiker.ConStrInfo().dbAuthentication = 4;
        gebruiker.Verbind(p.user, p.password);
        gebruiker.HuidigeGebruiker.Gebruikersnaam = login;
        const TVerzendInfoSleutel info{1, "", 2021, 40, 4, 0, "HlvB_groep"};

        // Without the rights there is no answer but no: shown, and false.
        EXPECT_FALSE(RechtOpVerzendInfo(1, info));
        ASSERT_EQ(scherm_->Meldingen().size(), 1u);
        EXPECT_THAT(scherm_->Meldingen()[0].tekst, ::testing::StartsWith("Fout bij bepalen rechten op documenten:"));

        auto r = std::make_shared<GescripteRechten>();
        InstalleerVerzendRechten(r);
        r->groep = false;
        EXPECT_FALSE(RechtOpVerzendInfo(1, info)) << "no rights on the group";
        r->groep = true;
        r->lijstOp = true;
        EXPECT_TRUE(RechtOpVerzendInfo(1, info)) << "a list operator";
        r->lijstOp = false;

        TVerzendInfoSleutel voorlopig = info;
        voorlopig.Periode = 99;
        EXPECT_FALSE(RechtOpVerzendInfo(1, voorlopig));
        Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (1, 1, 'j', 1)");
        EXPECT_TRUE(RechtOpVerzendInfo(1, voorlopig)) << "period 99 by the link";

        r->document = false;
        EXPECT_FALSE(RechtOpVerzendInfo(1, info));
        EXPECT_THAT(r->documenten, ::testing::ElementsAre(rec.DocumentID));
        r->document = true;
        EXPECT_TRUE(RechtOpVerzendInfo(1, info)) << "the right on the return's document";
    }
    VerwijderRol(login);
}

HALVORIN_BEIDE_ENGINES(VerzendRechtenTest);

} // namespace
} // namespace halvorin::testing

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

class VerzendRechtenTest : public DocumentgroepenTest {
protected:
    // A login in er_user and the roles, with its user row; its user ID.
    std::int32_t MaakLogin(const std::string& login, const std::vector<std::string>& rollen)
    {
        MaakServerLogin(login, rollen);
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('" + login + "', 1)");
        return static_cast<std::int32_t>(Aantal("HlvGebruikers"));
    }
    std::int32_t MaakDocument(const std::string& blobtabel)
    {
        Sql("INSERT INTO HlvDocumenten (Flag, Blobtabel) VALUES (1, '" + blobtabel + "')");
        return static_cast<std::int32_t>(Aantal("HlvDocumenten"));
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

TEST_P(VerzendRechtenTest, RightsOfLoginsWithoutAdministration)
{
    if (!OpPostgres())
        GTEST_SKIP() << "only the server is secured";
    KantoorDatabase();
    const std::string a = MaakGroep("ga"), b = MaakGroep("gb");
    const std::string een = Uniek("een"), lijst = Uniek("lijst"), geen = Uniek("geen");
    const std::int32_t idEen = MaakLogin(een, {a});
    const std::int32_t idLijst = MaakLogin(lijst, {"er_lijstop", a});
    const std::int32_t idGeen = MaakLogin(geen, {});
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    const std::int32_t docA = MaakDocument("HlvB_" + a), docB = MaakDocument("HlvB_" + b);
    THlvAangifteInfoRec vpb;
    vpb.KlantID = 1;
    vpb.Jaar = 2021;
    vpb.Periode = 40;
    vpb.BelastingMiddel = 4;
    vpb.DocumentID = docB;
    BergAangifteInfo(vpb);
    THlvAangifteInfoRec ib = vpb;
    ib.BelastingMiddel = 1;
    ib.DocumentID = docA;
    BergAangifteInfo(ib);
    const TVerzendInfoSleutel inB{1, "", 2021, 40, 4, 0, "HlvB_" + a};
    const TVerzendInfoSleutel inA{1, "", 2021, 40, 1, 0, "HlvB_" + a};
    TVerzendInfoSleutel voorlopig = inA;
    voorlopig.Periode = 99;

    AlsLogin(geen);
    EXPECT_FALSE(RechtOpVerzendInfo(idGeen, inA)) << "no rights on the group";
    scherm_->Wis();

    AlsLogin(lijst);
    EXPECT_TRUE(RechtOpVerzendInfo(idLijst, inB)) << "a list operator";
    EXPECT_FALSE(RechtOpVerzendInfo(idLijst, TVerzendInfoSleutel{1, "", 2021, 40, 4, 0, "HlvB_" + b}))
        << "but not outside his groups";

    AlsLogin(een);
    EXPECT_FALSE(RechtOpVerzendInfo(idEen, voorlopig));
    EXPECT_FALSE(RechtOpVerzendInfo(idEen, inB)) << "the return's document is in another group";
    EXPECT_TRUE(RechtOpVerzendInfo(idEen, inA)) << "by the right on the return's document";
    KoppelKlantenGebruikers(1, idEen, 'j');
    EXPECT_TRUE(RechtOpVerzendInfo(idEen, voorlopig)) << "period 99 by the link";
    EXPECT_TRUE(scherm_->Meldingen().empty());

    // A failure is shown and refuses: the return info cannot be read.
    Direct()->Execute("REVOKE SELECT ON HlvAangifte FROM er_user", {});
    EXPECT_FALSE(RechtOpVerzendInfo(idEen, inA));
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_THAT(scherm_->Meldingen().back().tekst,
                ::testing::StartsWith("Het nagaan van uw rechten op de documenten is niet gelukt.\r\n"));
}

HALVORIN_BEIDE_ENGINES(VerzendRechtenTest);

} // namespace
} // namespace halvorin::testing

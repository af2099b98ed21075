// The VPB instance of a single company and of a fiscal unity: parties, contexts and their identifiers and
// dates, the functional currency and the builder's messages.

#include "vpb_instance_fixture.h"

#include <algorithm>

namespace halvorin {
namespace {

// Checks the text that TXbrl_Vpb produces from an open return and its profit component. Make comes
// first, because it replaces both; a test then fills rows, member data and answers, and Build
// writes the instance, checks its structure and parses it for the readers Facts, ContextIds and
// Context. Later changes show only after another Build. The last two tests call the assembly
// directly, since they look at its message list and its exception.
class VpbAssembly : public testing::VpbInstanceTest {};

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(VpbAssembly, SingleCompanyHasOnlyTheDeclarantsContexts)
{
    Make(0);
    testing::ZetItem(*winst, -1, 121, 5000, 0, 4000);  // turnover: a fact of the period
    testing::ZetItem(*winst, -1, 9, 800, 0, 700);
    // Both rows already hold last-year values, so the absence of DeclVJI from the first instance
    // hangs on this answer alone; the second build changes nothing else.
    Aangifte().JaNee[142] = "n";
    Build();
    EXPECT_EQ(ContextIds(), (std::vector<std::string>{"DeclDJ", "DeclDJI"}));
    Aangifte().JaNee[142] = "j";
    Build();
    EXPECT_EQ(ContextIds(), (std::vector<std::string>{"DeclDJ", "DeclDJI", "DeclVJI"}));
    EXPECT_EQ(instance.find("HoldingCompany"), std::string::npos);
    EXPECT_EQ(instance.find("SubsidiaryCompany"), std::string::npos);
    EXPECT_EQ(Context("DeclDJ").select_node(".//*[local-name()='identifier']").node().text().get(),
              std::string("001234567"));
    EXPECT_EQ(Context("DeclDJ").select_node(".//*[local-name()='startDate']").node().text().get(),
              std::string("2021-01-01"));
}

TEST_F(VpbAssembly, FiscalUnityOfAParentAndTwoSubsidiaries)
{
    Make(3);
    winst->GetSlave(0)->Bedrijfsnaam = "Moeder BV";
    winst->GetSlave(1)->Bedrijfsnaam = "Dochter A BV";
    // Dots and spaces must drop out of the identifier, giving 123456789, while the seven digits of
    // the next subsidiary are padded to nine, 001234567.
    winst->GetSlave(1)->FiscNum = " 12.34.56 789 ";
    winst->GetSlave(1)->Activiteit = "Handel";
    winst->GetSlave(2)->Bedrijfsnaam = "Dochter B BV";
    winst->GetSlave(2)->FiscNum = "1234567";
    winst->GetSlave(2)->WasGevoegd = "j";
    // Dates of joining and leaving are stored as day, month, year without separators: 01042021 is
    // expected back as 2021-04-01.
    winst->GetSlave(2)->StartBoekjaarGeVoegdedochter = "01042021";
    // Row 9 gets 100, 200 and 300 for the three members and 50 as last year's value, so each has a
    // balance at both ends of its period.
    for (int p = 0; p < 3; ++p) testing::ZetItem(*winst, p, 9, 100 * (p + 1), 0, 50);
    winst->ActivateMaster();
    Aangifte().JaNee[142] = "j";
    Build();

    std::vector<std::string> names;
    for (const testing::Fact& f : Facts("bd-i:BusinessName")) names.push_back(f.Context + "=" + f.Value);
    EXPECT_EQ(names, (std::vector<std::string>{"MoedermijDJ=Moeder BV", "Dochter01DJ=Dochter A BV",
                                               "Dochter02DJ=Dochter B BV"}));
    EXPECT_EQ(Facts("bd-i:BusinessActivitiesDescription").at(0).Context, "Dochter01DJ");
    const auto exists = Facts("bd-i:SubsidiaryTaxEntityExists");
    ASSERT_EQ(exists.size(), 2u);
    EXPECT_EQ(exists[0].Value, "true");
    const std::vector<std::string> ids = ContextIds();
    for (const char* id : {"DeclDJI", "MoedermijDJI", "Dochter01DJI", "Dochter02DJ", "Dochter02VJI"})
        EXPECT_TRUE(Has(ids, id)) << id;
    auto identifier = [&](const std::string& id) {
        return std::string(Context(id).select_node(".//*[local-name()='identifier']").node().text().get());
    };
    // The parent's own FiscNum is left unset; the expected number is the one the fixture's Build
    // puts in the message information.
    EXPECT_EQ(identifier("MoedermijDJI"), "001234567");
    EXPECT_EQ(identifier("Dochter01DJI"), "123456789");
    EXPECT_EQ(identifier("Dochter02DJI"), "001234567") << "stored without leading zeros";
    EXPECT_NE(instance.find("HoldingCompany"), std::string::npos);
    EXPECT_NE(instance.find("SubsidiaryCompany"), std::string::npos);

    // Joined on 1 April: its period and its start instant begin that day.
    auto text = [&](const std::string& id, const char* element) {
        return std::string(
            Context(id).select_node((std::string(".//*[local-name()='") + element + "']").c_str()).node().text().get());
    };
    EXPECT_EQ(text("Dochter02DJ", "startDate"), "2021-04-01");
    EXPECT_EQ(text("Dochter02DJ", "endDate"), "2021-12-31");
    EXPECT_EQ(text("Dochter02VJI", "instant"), "2021-04-01");
    EXPECT_EQ(text("Dochter01VJI", "instant"), "2021-01-01");
    // Members count from 0, so index 2 is the third. Code that needs the master after a build has
    // to activate it again.
    EXPECT_EQ(winst->ActivePackageIndex(), 2) << "the last subsidiary's package stays active";
}

TEST_F(VpbAssembly, SubsidiaryThatLeftEndsItsPeriodOnTheDayItLeft)
{
    Make(2);
    winst->GetSlave(1)->WasOntvoegd = "j";
    winst->GetSlave(1)->EindeBoekjaarOntvoegdedochter = "30062021";
    // Row 121 supplies a fact of the period and row 9 a balance, so both the DJ and the DJI
    // context are written.
    testing::ZetItem(*winst, 1, 121, 100);
    testing::ZetItem(*winst, 1, 9, 100);
    winst->ActivateMaster();
    Build();
    auto text = [&](const std::string& id, const char* element) {
        return std::string(
            Context(id).select_node((std::string(".//*[local-name()='") + element + "']").c_str()).node().text().get());
    };
    EXPECT_EQ(text("Dochter01DJ", "startDate"), "2021-01-01");
    EXPECT_EQ(text("Dochter01DJ", "endDate"), "2021-06-30");
    // The closing balance follows the member's own end date, not the 31 December on which the book
    // year ends.
    EXPECT_EQ(text("Dochter01DJI", "instant"), "2021-06-30");
}

TEST_F(VpbAssembly, FunctionalCurrencyGivesItsUnit)
{
    Make(0);
    testing::ZetItem(*winst, -1, 9, 800);
    Aangifte().JaNee[70] = "j";
    Aangifte().Strings[16] = "USD";
    Build();
    EXPECT_EQ(Facts("bd-i:MachinesAndInstallationsFiscal").at(0).Unit, "USD");
    EXPECT_NE(instance.find("iso4217:USD"), std::string::npos);
}

TEST_F(VpbAssembly, BuilderMessagesReachTheCallersList)
{
    Make(2);
    // An overlong text costs a message, not the build: the call below still returns true.
    winst->GetSlave(1)->Activiteit = std::string(80, 'a');  // longer than its item type allows
    winst->ActivateMaster();
    // The entry made beforehand shows whether the list is extended or replaced. The fixture's
    // Build would clear its list first.
    std::vector<TXbrlMessage> list{{"eerder", 0}};
    TXbrl_Vpb vpb(*winst);
    EXPECT_TRUE(vpb.Build(TXbrlBerichtInfo{}, &list));
    ASSERT_EQ(list.size(), 2u) << "appended to what the list held";
    EXPECT_EQ(list[0].Text, "eerder");
    EXPECT_NE(list[1].Text.find("bd-i:BusinessActivitiesDescription"), std::string::npos) << list[1].Text;
}

TEST_F(VpbAssembly, MissingProfitRowPassesTheExceptionAndLeavesTheTextAsItWas)
{
    NieuweAangifteZonderRij4();
    TXbrl_Vpb vpb(*winst);
    // A marker text makes a partial or emptied result visible after the exception.
    vpb.InstanceText = "eerder";
    EXPECT_THROW(vpb.Build(TXbrlBerichtInfo{}, nullptr), EHlvFouten);
    EXPECT_EQ(vpb.InstanceText, "eerder");
}

} // namespace
} // namespace halvorin

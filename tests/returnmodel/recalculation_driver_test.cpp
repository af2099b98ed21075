#include "returnmodel/recalculation_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {
namespace {

// A return with a main window that records its messages, and a clock the test moves by hand.
class Recalculation : public ::testing::Test {
protected:
    void SetUp() override
    {
        MaakAangifte();
        ZetHerberekenKlok([this] { return nu; });
        InitHerberekening();
        HoofdvensterHandle() = [this](int bericht) {
            berichten.push_back(bericht);
            // What the main window sees: the book-year code is still unset at 2025, set at 2026.
            codes.push_back(Aangifte().JaNee[71]);
        };
    }
    void TearDown() override
    {
        HoofdvensterHandle() = nullptr;
        ZetHerberekenKlok(nullptr);
        VrijAangifte();
    }

    // Far beyond a 32-bit millisecond count, so that nothing can depend on a wrap.
    std::int64_t nu = (std::int64_t{1} << 33) + 17;
    std::vector<int> berichten;
    std::vector<std::string> codes;
};

TEST_F(Recalculation, TwoCallsWithin500msRunOnceAndTheSecondStaysPendingUntilTheIntervalHasPassed)
{
    Herbereken();
    nu += 100;
    Herbereken();
    EXPECT_EQ(berichten, (std::vector<int>{2025, 2026}));
    EXPECT_TRUE(HerberekeningWacht());
    EXPECT_EQ(HerberekenWachttijd(), 400);

    nu += 399;
    EXPECT_FALSE(HerberekenUitgesteld());
    EXPECT_EQ(berichten.size(), 2u);

    nu += 1;
    EXPECT_TRUE(HerberekenUitgesteld());
    EXPECT_EQ(berichten, (std::vector<int>{2025, 2026, 2025, 2026}));
    EXPECT_FALSE(HerberekeningWacht());
    // Nothing is pending any more: the timer does nothing.
    nu += 1000;
    EXPECT_FALSE(HerberekenUitgesteld());
    EXPECT_EQ(berichten.size(), 4u);
}

TEST_F(Recalculation, MessagesArriveOnceEachInOrderAroundTheFirstSteps)
{
    Aangifte().JaNee[71].clear();
    Herbereken();
    EXPECT_EQ(berichten, (std::vector<int>{2025, 2026}));
    EXPECT_EQ(codes, (std::vector<std::string>{"", "f"}));

    nu += 500;
    Herbereken();
    EXPECT_EQ(berichten, (std::vector<int>{2025, 2026, 2025, 2026}));
}

TEST_F(Recalculation, AForcedCallRunsAtOnceAndClearsThePendingRun)
{
    Herbereken();
    nu += 10;
    Herbereken();
    EXPECT_TRUE(HerberekeningWacht());
    HerberekenGeforceerd();
    EXPECT_EQ(berichten.size(), 4u);
    EXPECT_FALSE(HerberekeningWacht());
    // The force counts for one run only.
    nu += 10;
    Herbereken();
    EXPECT_EQ(berichten.size(), 4u);
}

TEST_F(Recalculation, WithoutAMainWindowTheRunGoesAheadAndTheMessagesHaveNoReceiver)
{
    HoofdvensterHandle() = nullptr;
    Herbereken();
    EXPECT_FALSE(HerberekeningWacht());
    EXPECT_EQ(Aangifte().JaNee[71], "f");
    EXPECT_TRUE(berichten.empty());
}

TEST_F(Recalculation, ANewReturnRecalculatedOnce)
{
    TAangifteData& a = Aangifte();
    a.Strings[28] = "deu";
    HerberekenGeforceerd();
    EXPECT_EQ(a.BiljetArray[74], 0);
    EXPECT_EQ(a.JaNee[71], "f");
    EXPECT_EQ(a.BoekjaarMelding, "");
    EXPECT_EQ(a.Strings[28], "DEU");
    EXPECT_EQ(a.Strings[18], "in euro's");
    EXPECT_EQ(a.BiljetArray[151], 1);
    EXPECT_EQ(a.ValutaIndex, 0);

    // An unknown code is upper-cased all the same.
    a.Strings[28] = "xq";
    HerberekenGeforceerd();
    EXPECT_EQ(a.Strings[28], "XQ");
}

} // namespace
} // namespace halvorin

// The registry of service slots: a slot is known by name before anything touched it, empty until filled; a
// group names each of its entries.

#include "foundation/service_slots.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace halvorin {

struct TProefGroep {
    std::function<void()> Eerste;
    int* Tweede = nullptr;
};

template <class F>
void VoorElkeIngang(TProefGroep& g, F&& f)
{
    f("Eerste", g.Eerste);
    f("Tweede", g.Tweede);
}

namespace {

HLV_INGANG(std::function<int()>, ProefRegisterIngang);
HLV_INGANG(TProefGroep, ProefRegisterGroep);
HLV_INGANG(std::function<int()>, ProefRegisterMetBegin, [] { return 7; });

std::map<std::string, bool> Stand()
{
    std::map<std::string, bool> stand;
    VoorElkeGemeldeIngang([&stand](const std::string& naam, bool gevuld) {
        if (naam.rfind("ProefRegister", 0) == 0)
            stand[naam] = gevuld;
    });
    return stand;
}

TEST(ServiceSlots, SlotsAreKnownBeforeUseAndReportWhetherTheyAreFilled)
{
    const std::map<std::string, bool> leeg = {{"ProefRegisterGroep.Eerste", false},
                                              {"ProefRegisterGroep.Tweede", false},
                                              {"ProefRegisterIngang", false},
                                              {"ProefRegisterMetBegin", true}};
    EXPECT_EQ(leeg, Stand());

    int getal = 0;
    ProefRegisterIngang() = [] { return 1; };
    ProefRegisterGroep().Tweede = &getal;
    ProefRegisterMetBegin() = nullptr;
    const std::map<std::string, bool> gevuld = {{"ProefRegisterGroep.Eerste", false},
                                                {"ProefRegisterGroep.Tweede", true},
                                                {"ProefRegisterIngang", true},
                                                {"ProefRegisterMetBegin", false}};
    EXPECT_EQ(gevuld, Stand());
    // The accessor hands out the one registered slot.
    EXPECT_EQ(1, ProefRegisterIngang()());
    ProefRegisterIngang() = nullptr;
    ProefRegisterGroep().Tweede = nullptr;
    ProefRegisterMetBegin() = [] { return 7; };
}

// A saved state puts every slot back to its value, filled or empty, single or grouped, as often as it is called.
TEST(ServiceSlots, ASavedStatePutsEverySlotBackToItsValue)
{
    const std::map<std::string, bool> voor = Stand();
    const std::function<void()> terug = BewaarIngangen();
    int getal = 0;
    for (int keer = 0; keer < 2; ++keer) {
        ProefRegisterIngang() = [] { return 2; };
        ProefRegisterGroep().Eerste = [] {};
        ProefRegisterGroep().Tweede = &getal;
        ProefRegisterMetBegin() = [] { return 8; };
        terug();
        EXPECT_EQ(voor, Stand());
        EXPECT_EQ(7, ProefRegisterMetBegin()());
        EXPECT_EQ(nullptr, ProefRegisterGroep().Tweede);
    }
}

} // namespace
} // namespace halvorin

#include "profit_fixture.h"

#include "foundation/bound_writes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

// Every getter of a row, in one list.
std::vector<long double> AlleCijfers(const TLRowData& row)
{
    return {row.GetCommerc(),   row.GetMutatie(),       row.GetFiscaal(), row.GetFiscaalExcl(),
            row.GetCommVJ(),    row.GetMutaVJ(),        row.GetFiscaalVJ(), row.GetFiscaalVJExcl(),
            row.GetToevoeg(),   row.GetOnttrek(),       row.GetStandB()};
}

// The same to the last bit, the sign of a zero included.
bool Zelfde(const std::vector<long double>& a, const std::vector<long double>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] || std::signbit(a[i]) != std::signbit(b[i])) return false;
    return true;
}

using TAlles = std::vector<std::vector<long double>>;

TAlles AllePakketten(THlvWinstData& d)
{
    TAlles alles;
    for (int p = -1; p < d.SlaveCount(); ++p) {
        const TLWinstPackage& package = *d.GivePackage(p);
        for (int r = 0; r < package.Count(); ++r) alles.push_back(AlleCijfers(*package.GetRowData(r)));
    }
    return alles;
}

struct BreedFixture : ProfitFixture {
    explicit BreedFixture(bool verwisseld) { testing_profit::VulBredeEenheid(*data, verwisseld); }
};

// The figures a round keeps must be the ones computed without a round, for every row of every package, in every
// situation the getters tell apart, whichever is read first and inside and outside the consolidation view.
TEST(ConsolidationRound, KeptFiguresEqualTheComputedOnes)
{
    const struct {
        const char* flag;
        bool manual;
        bool verwisseld;
    } cases[] = {{"", false, false},         {"", false, true},          {"WasOntvoegd", false, false},
                 {"WasGevoegd", false, true}, {"WasVoegOntvoeg", false, false}, {"", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.manual ? " manual" : "") + (c.verwisseld ? " exchanged" : ""));
        BreedFixture f(c.verwisseld);
        THlvWinstData& d = *f.data;
        testing_profit::ZetVoegVlag(*d.GetSlave(2), c.flag);
        d.ManualFiscaleEenheid = c.manual ? "j" : " ";
        ASSERT_FALSE(TConsolidatieRonde::Open());
        const TAlles buiten = AllePakketten(d);
        d.SetConsolidatieWeergave(false);
        const TAlles buitenInView = AllePakketten(d);
        d.SetConsolidatieWeergave(true);
        {
            TConsolidatieRonde ronde;
            // Master first (its members are kept from inside the consolidation), then again from the cache, then
            // the same inside the consolidation view, then a member row read first in a fresh round below.
            EXPECT_TRUE(Zelfde(AllePakketten(d).front(), buiten.front()));
            const TAlles binnen = AllePakketten(d);
            for (std::size_t i = 0; i < binnen.size(); ++i) EXPECT_TRUE(Zelfde(binnen[i], buiten[i])) << i;
            d.SetConsolidatieWeergave(false);
            const TAlles inView = AllePakketten(d);
            for (std::size_t i = 0; i < inView.size(); ++i) EXPECT_TRUE(Zelfde(inView[i], buitenInView[i])) << i;
            d.SetConsolidatieWeergave(true);
        }
        {
            TConsolidatieRonde ronde;
            const TLRowData& lid = *d.GetSlave(1)->GetRowData(0);
            const int index = d.Master().Count() + d.GetSlave(0)->Count();
            EXPECT_TRUE(Zelfde(AlleCijfers(lid), buiten[static_cast<std::size_t>(index)]));
            const TAlles binnen = AllePakketten(d);
            for (std::size_t i = 0; i < binnen.size(); ++i) EXPECT_TRUE(Zelfde(binnen[i], buiten[i])) << i;
        }
        EXPECT_FALSE(InConsolidatie);
    }
}

// A fiscal unity of the parent and two subsidiaries with whole amounts in row 1 (parent 10, subsidiaries 20
// and 30, the master itself 5) and a total 1001 of row 1.
struct KleineEenheid : ProfitFixture {
    KleineEenheid()
    {
        data->OnCalcTotaals = [this] { data->AddSaldo(1001, "Activa", {1}, FromRow, ""); };
        data->Loaded();
        data->SetFiscaleEenheid(true);
        data->AddSlave();
        data->AddSlave();
        data->ActivateMaster();
        AddItem(Row("1"), 5);
        AddItem(Row("1", 0), 10);
        AddItem(Row("1", 1), 20);
        AddItem(Row("1", 2), 30);
    }
    long double Geconsolideerd() { return Row("1").GetFiscaal(); }
    long double Totaal() { return data->GiveSaldo(-1, 1001)->Fiscaal; }
};

// Inside a round every change the core makes to items, members or their order is seen at once.
TEST(ConsolidationRound, ChangesMadeInTheRoundAreFollowed)
{
    KleineEenheid f;
    THlvWinstData& d = *f.data;
    TConsolidatieRonde ronde;
    EXPECT_EQ(f.Geconsolideerd(), 65);
    AddItem(f.Row("1", 1), 100); // a member's new item
    EXPECT_EQ(f.Geconsolideerd(), 165);
    TWinstItem& item = *f.Row("1", 2).GetItem(0);
    item.Commerc = 31; // an item changed in place, marked as the core does
    f.Row("1", 2).ItemsGewijzigd();
    EXPECT_EQ(f.Geconsolideerd(), 166);
    item.Exclude = "j";
    f.Row("1", 2).ItemsGewijzigd();
    EXPECT_EQ(f.Geconsolideerd(), 135);
    EXPECT_EQ(f.Row("1", 2).GetFiscaalExcl(), 0);
    const int nieuw = d.AddSlave();
    AddItem(f.Row("1", nieuw), 1000);
    d.ActivateMaster();
    EXPECT_EQ(f.Geconsolideerd(), 1135);
    ASSERT_TRUE(d.DeleteSlave(1)); // 120 of the first subsidiary
    EXPECT_EQ(f.Geconsolideerd(), 1015);
    d.GetSlave(2)->WasOntvoegd = "j"; // the new member leaves this year's balance
    WinstStructuurGewijzigd();
    EXPECT_EQ(f.Geconsolideerd(), 15);
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 15);
    d.SetFiscaleEenheid(false);
    EXPECT_EQ(f.Geconsolideerd(), 0); // the master's rows are reset with the unity
}

// Between rounds nothing is kept: what the screens write straight into an item after a recalculation, and a
// member added or removed, reach the consolidated figures and totals of the next one.
TEST(ConsolidationRound, TheNextRecalculationFollowsEveryChange)
{
    KleineEenheid f;
    THlvWinstData& d = *f.data;
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 65);
    f.Row("1", 1).GetItem(0)->Commerc = 25; // as a binding writes it, unmarked
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 70);
    d.UpdateRowCache();
    EXPECT_EQ(f.Row("1").Value0, 70);
    const int nieuw = d.AddSlave();
    AddItem(f.Row("1", nieuw), 400);
    d.ActivateMaster();
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 470);
    ASSERT_TRUE(d.DeleteSlave(0));
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 460);
    d.GetSlave(0)->WasOntvoegd = "j";
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 435);
    EXPECT_EQ(d.GiveSaldo(0, 1001)->Fiscaal, 25); // the member's own total keeps its row
    d.ManualFiscaleEenheid = "j";
    d.CalcAllSaldos();
    EXPECT_EQ(f.Totaal(), 5); // counted by hand: the master's own items only
}

// The reserve calculation changes items, the reserve block and the settlement amounts in its own round; the
// figures read after it inside the same round are those of a fresh computation.
TEST(ConsolidationRound, ReserveCalculationInARoundGivesTheFreshFigures)
{
    const auto bereken = [](bool inRonde) {
        BreedFixture f(true);
        THlvWinstData& d = *f.data;
        TAlles alles;
        if (inRonde) {
            TConsolidatieRonde ronde;
            AllePakketten(d); // everything kept before the calculation changes it
            d.CalcWinstReserve(12.5L);
            alles = AllePakketten(d);
        } else {
            d.CalcWinstReserve(12.5L);
            alles = AllePakketten(d);
        }
        alles.push_back({d.Verrekening1, d.Verrekening2, d.Master().Reserve.WinstResMutatie,
                         d.Master().Reserve.FiscVermogen, d.GetSlave(0)->Reserve.FiscWinstRes});
        return alles;
    };
    const TAlles zonder = bereken(false);
    const TAlles met = bereken(true);
    ASSERT_EQ(met.size(), zonder.size());
    for (std::size_t i = 0; i < met.size(); ++i) EXPECT_TRUE(Zelfde(met[i], zonder[i])) << i;
}

// Every total of every package, column by column.
TAlles AlleTotalen(THlvWinstData& d)
{
    TAlles alles;
    for (int p = -1; p < d.SlaveCount(); ++p)
        for (const auto& t : d.GivePackage(p)->Totals)
            alles.push_back({t->Commerc, t->Mutatie, t->CommVJ, t->MutaVJ, t->Fiscaal, t->FiscaalVJ,
                             t->KostenIn, t->RestwaardeIn, t->Toevoeg, t->Onttrek, t->HasData ? 1.0L : 0.0L});
    return alles;
}

// What the annual-accounts page does with a typed figure: it edits its working copy of the row's items,
// copies the copy back into the row (which marks the row) and says that it marked what it changed.
template <typename F> void TypIn(TLRowData& row, F wijzig)
{
    TWinstItemList kopie;
    kopie.CopyItems(row);
    wijzig(kopie);
    row.CopyItems(kopie);
    row.UpdateCache();
    WinstGemarkeerdGewijzigd();
}

struct BredeEenheidMetTotalen : ProfitFixture {
    BredeEenheidMetTotalen()
    {
        data->OnCalcTotaals = [this] {
            data->AddSaldo(1001, "Activa", {1, 2, -25, 31}, FromRow, "");
            data->AddSaldo(1002, "Passiva", {36, 56, 59, 39, 90, 96, 116}, FromRow, "");
            data->AddSaldo(1003, "Resultaat", {200, -201}, FromRow, "");
            data->AddSaldo(1100, "Saldo", {1001, -1002, 1003}, FromTotal, "");
        };
        data->Loaded();
        testing_profit::VulBredeEenheid(*data, true);
    }
};

// After a figure typed on the page, the recalculation keeps every other row's figures and every other
// member's totals from the last one (no new epoch), and gives to the last bit what a computation from scratch
// gives.
TEST(ConsolidationRound, ATypedFigureRecomputesOnlyWhatItMarked)
{
    const struct {
        const char* naam;
        int pakket;
        const char* rij;
        void (*wijzig)(TWinstItemList&);
    } cases[] = {
        {"amount in a subsidiary", 1, "2", [](TWinstItemList& l) { l.GetItem(0)->Commerc += 0.37L; }},
        {"exclusion in a subsidiary", 1, "1", [](TWinstItemList& l) { l.GetItem(0)->Exclude = "j"; }},
        {"reserve in the parent", 0, "90", [](TWinstItemList& l) { l.GetItem(2)->Toevoeg = 1e15L / 3; }},
        {"items cleared in the master", -1, "201", [](TWinstItemList& l) { l.ClearItems(); }},
        {"settlement row of a subsidiary", 2, "31", [](TWinstItemList& l) { l.GetItem(1)->Mutatie = -0.1L; }},
    };
    // The check computes everything anew in a new epoch; this test compares with a fresh computation itself.
    const bool controle = WinstControle();
    ZetWinstControle(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naam);
        BredeEenheidMetTotalen f;
        THlvWinstData& d = *f.data;
        d.CalcAllSaldos();
        const std::uint64_t tijdperk = WinstTijdperk();
        TypIn(f.Row(c.rij, c.pakket), c.wijzig);
        d.CalcAllSaldos();
        EXPECT_EQ(WinstTijdperk(), tijdperk);
        const TAlles totalen = AlleTotalen(d);
        const TAlles cijfers = AllePakketten(d);
        WinstGewijzigd();
        d.CalcAllSaldos();
        EXPECT_NE(WinstTijdperk(), tijdperk);
        const TAlles vers = AlleTotalen(d);
        ASSERT_EQ(vers.size(), totalen.size());
        for (std::size_t i = 0; i < vers.size(); ++i)
            EXPECT_TRUE(Zelfde(totalen[i], vers[i])) << i;
        const TAlles versCijfers = AllePakketten(d);
        for (std::size_t i = 0; i < versCijfers.size(); ++i)
            EXPECT_TRUE(Zelfde(cijfers[i], versCijfers[i])) << i;
    }
    ZetWinstControle(controle);
}

// The trust in the marks ends with the recalculation that follows them, with a write of a screen binding into
// live data and with any change marked without precision: an unmarked write is then followed in full.
TEST(ConsolidationRound, TrustInTheMarksEndsWhereAWriteMayBeUnmarked)
{
    const struct {
        const char* naam;
        void (*tussen)(THlvWinstData&);
    } cases[] = {
        {"the recalculation ran", [](THlvWinstData& d) { d.CalcAllSaldos(); }},
        {"a binding wrote live data", [](THlvWinstData&) { GebondenWaardeGeschreven(); }},
        {"the active package changed", [](THlvWinstData& d) { d.ActivateSlave(1); }},
        {"a shown value was typed",
         [](THlvWinstData& d) { d.Master().GetRowDataByID("2")->SetValuesFromText("7", "0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naam);
        KleineEenheid f;
        THlvWinstData& d = *f.data;
        d.CalcAllSaldos();
        TypIn(f.Row("1", 0), [](TWinstItemList& l) { l.GetItem(0)->Commerc = 11; });
        c.tussen(d);
        f.Row("1", 1).GetItem(0)->Commerc = 25; // unmarked, as a binding into live data writes it
        d.CalcAllSaldos();
        EXPECT_EQ(f.Totaal(), 71);
    }
}

// A binding that writes into the return's own values changes no profit data: the recalculation after it keeps
// the epoch. A write beside it into live data (also just past the return's area, or at an unknown place)
// still withdraws the trust, so that an unmarked write is followed in full.
TEST(ConsolidationRound, AWriteIntoTheReturnsOwnValuesKeepsTheTrust)
{
    struct {
        long double waarden[4] = {};
    } aangifte;
    long double elders = 0;
    ZetAangifteWaardenGebied(&aangifte, sizeof aangifte);
    {
        // The check computes everything anew in a new epoch: off while the epoch is watched.
        const bool controle = WinstControle();
        ZetWinstControle(false);
        KleineEenheid f;
        THlvWinstData& d = *f.data;
        d.CalcAllSaldos();
        const std::uint64_t tijdperk = WinstTijdperk();
        GebondenWaardeGeschreven(&aangifte.waarden[3]);
        d.CalcAllSaldos();
        EXPECT_EQ(WinstTijdperk(), tijdperk);
        // Without a new write the trust ended with that recalculation.
        d.CalcAllSaldos();
        EXPECT_NE(WinstTijdperk(), tijdperk);
        ZetWinstControle(controle);
    }
    const struct {
        const char* naam;
        const void* doel;
    } cases[] = {
        {"elsewhere", &elders},
        {"just past the return's values", reinterpret_cast<const char*>(&aangifte) + sizeof aangifte},
        {"an unknown place", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naam);
        KleineEenheid f;
        THlvWinstData& d = *f.data;
        d.CalcAllSaldos();
        GebondenWaardeGeschreven(&aangifte.waarden[0]);
        TypIn(f.Row("1", 0), [](TWinstItemList& l) { l.GetItem(0)->Commerc = 11; });
        GebondenWaardeGeschreven(c.doel);
        f.Row("1", 1).GetItem(0)->Commerc = 25; // unmarked, as a binding into live data writes it
        d.CalcAllSaldos();
        EXPECT_EQ(f.Totaal(), 71);
    }
    ZetAangifteWaardenGebied(nullptr, 0);
}

// With the check on, a recalculation that trusts the marks while a write went unmarked stops the program.
TEST(ConsolidationRoundDeathTest, TheCheckStopsAtAnUnmarkedWrite)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KleineEenheid f;
    THlvWinstData& d = *f.data;
    d.CalcAllSaldos();
    TypIn(f.Row("1", 0), [](TWinstItemList& l) { l.GetItem(0)->Commerc = 11; });
    f.Row("1", 1).GetItem(0)->Commerc = 25; // written behind the marks' back
    const bool aan = WinstControle();
    ZetWinstControle(true);
    EXPECT_DEATH(d.CalcAllSaldos(), "niet gemarkeerd");
    ZetWinstControle(aan);
}

} // namespace
} // namespace halvorin

// The parts of the profit screens that need no screen: row keys and whole numbers of the grid, the text
// report's lines, and the hooks through which the profit section reaches the screens.

#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "profit/grid_keys.h"
#include "profit/profit_screen_hooks.h"
#include "profit/profit_text_report.h"
#include "profit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace halvorin {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

TEST(ProfitGridKeys, ParseIntDefaultReadsOnlyPlainWholeNumbers)
{
    // Surrounding spaces and a leading minus are accepted. Anything else that is not purely digits
    // gives the default, and so does a number too large for an int, such as 99999999999.
    const struct {
        const char* tekst;
        int verwacht;
    } gevallen[] = {{"12a", 99}, {"", 99}, {"   ", 99}, {"-7", -7}, {" 42 ", 42}, {"1-2", 99}, {"--", 99},
                    {"1234,56", 99}, {"99999999999", 99}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(ParseIntDefault(g.tekst, 99), g.verwacht);
    }
}

TEST(ProfitGridKeys, AnEmptyKeyIsRemovedAndAFreshKeyAppended)
{
    // Three cases in one list: a key with trailing spaces is trimmed, an empty key is dropped so
    // that later keys move up, and the resulting shortage is filled to the requested count.
    std::vector<std::string> sleutels = {"1  ", "", "2"};
    NormaliseerSleutels(sleutels, 3);
    ASSERT_EQ(sleutels.size(), 3u);
    EXPECT_EQ(sleutels[0], "1");
    EXPECT_EQ(sleutels[1], "2");
    // A fresh key is 32 uppercase hexadecimal digits, so it cannot be mistaken for a short row
    // number.
    EXPECT_EQ(sleutels[2].size(), 32u);
    EXPECT_EQ(sleutels[2].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    std::vector<std::string> nog = {};
    NormaliseerSleutels(nog, 2);
    // Two keys made in the same call must differ, or two grid rows would share one identity.
    EXPECT_NE(nog[0], nog[1]);

    std::vector<std::string> teksten = {"a"};
    // Texts are only padded at the end; unlike keys, the new entries stay empty.
    VulRijTeksten(teksten, 3);
    EXPECT_EQ(teksten, (std::vector<std::string>{"a", "", ""}));
}

TEST(ProfitTextReport, AmountsAreTruncatedAndRightAlignedInFifteen)
{
    // Cents are cut off towards zero, not rounded: -1234.9 shows as -1.234 and 1234567.99 as
    // 1.234.567.
    EXPECT_EQ(RapportBedragTekst(-1234.9L), "         -1.234");
    EXPECT_EQ(RapportBedragTekst(1234567.99L), "      1.234.567");
    EXPECT_EQ(RapportBedragTekst(0), std::string(14, ' ') + "0");
    // The text is trimmed before padding, and the flag chooses left alignment (true) or right
    // alignment (false). A text wider than the column is kept whole, so it pushes the following
    // columns to the right.
    EXPECT_EQ(RapportKolomTekst("  abc ", 5, true), "abc  ");
    EXPECT_EQ(RapportKolomTekst("abc", 5, false), "  abc");
    EXPECT_EQ(RapportKolomTekst("abcdefg", 5, true), "abcdefg");
}

// Removes trailing spaces from the report lines, so the expected lines below need not spell out
// the padding of the last column. Leading spaces stay, because they carry the alignment under
// test.
std::vector<std::string> Getrimd(const std::vector<std::string>& regels)
{
    std::vector<std::string> uit;
    for (const std::string& r : regels) {
        std::string t = r;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        uit.push_back(t);
    }
    return uit;
}

// Looks for a line that starts with the given text; rfind with position 0 can match at the start
// of the line only.
bool Bevat(const std::vector<std::string>& regels, const std::string& begin)
{
    return std::any_of(regels.begin(), regels.end(), [&](const std::string& r) { return r.rfind(begin, 0) == 0; });
}

TEST(ProfitTextReport, SelectionsDecideWhichRowsItemsRulesAndTotalsShow)
{
    ProfitFixture f;
    // Row 1 has one item without and one with an adjustment, which is what the selections tell
    // apart. The item in the profit-reserve row has an adjustment too, yet must not be listed as
    // an item.
    TLRowData& activa = f.Row("1");
    AddItem(activa, 100).Omsch = "zonder correctie";
    AddItem(activa, 50, -20).Omsch = "met correctie";
    AddItem(f.Row("39"), 70, 5).Omsch = "reservepost";
    const TLWinstPackage& pakket = *f.data->GetActivePackage();
    auto& totalen = f.data->GetSaldoList();

    // "regels met fiscaal +/-": the item with an adjustment alone, no rule and no "Totaal".
    const auto fiscaal = Getrimd(BouwWinstRapport(pakket, totalen, TRapportSelectie::FiscaleMutaties,
                                                  TRapportModel::CommMutatieFiscaal));
    EXPECT_TRUE(Bevat(fiscaal, "met correctie"));
    EXPECT_FALSE(Bevat(fiscaal, "zonder correctie"));
    EXPECT_FALSE(Bevat(fiscaal, "Totaal"));
    EXPECT_FALSE(std::any_of(fiscaal.begin(), fiscaal.end(),
                             [](const std::string& r) { return r.find("______________") != std::string::npos; }));

    // "alles ": every row; the asset row with its head, items, rule and total; the profit-reserve row with
    // its total but no item lines and no rule.
    const auto alles =
        Getrimd(BouwWinstRapport(pakket, totalen, TRapportSelectie::Alles, TRapportModel::CommMutatieFiscaal));
    // From the label onwards the block has a fixed order: column heads, two items, rule, total and
    // an empty line. The offsets from this iterator follow that order, so an extra line in the
    // report shifts all later checks.
    const auto it = std::find(alles.begin(), alles.end(), "1. Rij 1");
    ASSERT_NE(it, alles.end());
    EXPECT_EQ(*(it + 1), RapportKolomTekst("Omschrijving", 32, true) + "    Commercieel        Mutatie        Fiscaal");
    // The description takes 32 positions and each amount 15, the same widths as the heads above
    // it.
    EXPECT_EQ(*(it + 2), RapportKolomTekst("zonder correctie", 32, true) + "            100              0            100");
    EXPECT_EQ(*(it + 4), std::string(32, ' ') + " ______________ ______________ ______________");
    // The total adds both items: 100 + 50 = 150, with the adjustment of -20 giving 130.
    EXPECT_EQ(*(it + 5), RapportKolomTekst("Totaal", 32, true) + "            150            -20            130");
    EXPECT_EQ(*(it + 6), "");
    const auto reserve = std::find(alles.begin(), alles.end(), "39. Rij 39");
    ASSERT_NE(reserve, alles.end());
    EXPECT_FALSE(Bevat(alles, "reservepost"));
    // Label, heads and then directly the total, as this row has neither item lines nor a rule.
    EXPECT_EQ(reserve[2].rfind("Totaal", 0), 0u);
    // An empty row shows its label only, without a closing empty line.
    const auto leeg = std::find(alles.begin(), alles.end(), "2. Rij 2");
    ASSERT_NE(leeg, alles.end());
    EXPECT_EQ(leeg[1], "25. Rij 25");

    // "alleen wijzigingen fiscaal +/-" in the model "Mutaties": two head lines.
    const auto mutaties = Getrimd(
        BouwWinstRapport(pakket, totalen, TRapportSelectie::AlleenWijzigingen, TRapportModel::Mutaties));
    const auto m = std::find(mutaties.begin(), mutaties.end(), "1. Rij 1");
    ASSERT_NE(m, mutaties.end());
    // The second head line is blank under the description (32) and the first two amount columns (2
    // x 15 = 30); the last two columns hold last year's figures.
    EXPECT_EQ(m[2], std::string(32, ' ') + std::string(30, ' ') + "     vorig jaar     vorig jaar");
}

TEST(ProfitTextReport, TotalsOnlyListsTheTotalsWithData)
{
    ProfitFixture f;
    auto& totalen = f.data->GetSaldoList();
    // The totals list is rebuilt by hand, so that the test alone decides which totals carry data.
    totalen.clear();
    // The list holds pointers, so this reference stays valid when the second total is appended and
    // the vector moves its elements.
    auto& a = *totalen.emplace_back(std::make_unique<TSaldoData>());
    a.Omschrijving = "Totaal activa";
    a.HasData = true;
    a.Commerc = 1000;
    a.Fiscaal = 900;
    auto& b = *totalen.emplace_back(std::make_unique<TSaldoData>());
    // HasData is left at its default here, and the total must then be missing from the report.
    b.Omschrijving = "Leeg totaal";
    const auto regels = Getrimd(BouwWinstRapport(*f.data->GetActivePackage(), totalen,
                                                 TRapportSelectie::AlleenTotalen, TRapportModel::CommMutatieFiscaal));
    // Two head lines, the label, the amounts and an empty line, for one total out of two.
    ASSERT_EQ(regels.size(), 5u);
    EXPECT_EQ(regels[1], std::string(32, ' ') + std::string(45, ' ') + "     vorig jaar");
    EXPECT_EQ(regels[2], "Totaal activa");
    EXPECT_EQ(regels[3], std::string(32, ' ') + "          1.000              0            900              0");
    // Amounts come straight from the stored fields: the second column stays 0 although 1000 and
    // 900 differ, because no adjustment was filled in.
    EXPECT_EQ(regels[4], "");
}

TEST(ProfitTextReport, HeadLinesOnlyForAFiscalUnity)
{
    ProfitFixture f;
    // A single company gets no head lines at all, not even an empty one.
    EXPECT_TRUE(WinstRapportKop(*f.data, *f.data->GetActivePackage()).empty());
    f.data->SetFiscaleEenheid(true);
    f.data->AddSlave();
    f.data->GetSlave(0)->Bedrijfsnaam = "Moeder B.V.";
    f.data->GetSlave(0)->FiscNum = "111222333";
    // The master stands for the unity as a whole and gets a fixed title, where a member shows its
    // name and number.
    EXPECT_EQ(WinstRapportKop(*f.data, f.data->Master()), (std::vector<std::string>{"Fiscale eenheid", ""}));
    EXPECT_EQ(WinstRapportKop(*f.data, *f.data->GetSlave(0)),
              (std::vector<std::string>{"Moeder B.V.", "111222333", ""}));
}

// ---- hooks ----

struct Opname {
    // Counts what happens to the progress window. It lives outside the window, because the counts
    // are read after the window has been destroyed.
    int geopend = 0;
    int gesloten = 0;
    std::vector<int> posities;
};

// Stands in for the progress window: construction counts as opening and destruction as closing, so
// a window that is never released shows up as a difference between the two counts.
class OpnameVenster : public TWinstVoortgangVenster {
public:
    explicit OpnameVenster(Opname& o) : o_(o) { ++o_.geopend; }
    ~OpnameVenster() override { ++o_.gesloten; }
    void SetVoortgang(int p) override { o_.posities.push_back(p); }

private:
    // Refers to the fixture's record, which must outlive the window.
    Opname& o_;
};

// Installs a recording progress window for the duration of one test and offers a save and a load
// of a unity of a chosen size.
struct HaakFixture : ::testing::Test {
    void SetUp() override
    {
        // The setter returns the maker it replaces. The new one captures this fixture, so it may
        // not stay installed after the test; TearDown puts the old one back.
        vorige = ZetWinstVoortgangMaker([this] { return std::make_unique<OpnameVenster>(opname); });
    }
    void TearDown() override { ZetWinstVoortgangMaker(vorige); }

    // Saves a unity of the given number of members and returns its bytes. This opens a window
    // itself when the unity is large enough, so callers reset the record before they measure a
    // load.
    static std::vector<std::uint8_t> Bewaar(int leden)
    {
        ProfitFixture f;
        f.data->SetFiscaleEenheid(true);
        // Counting starts at 1 because switching the unity on already creates the first member.
        for (int i = 1; i < leden; ++i) f.data->AddSlave();
        f.data->ActivateMaster();
        TMemoryStream stream;
        THlvWriter writer(stream);
        writer.SchrijfVersie = 2022001;
        EXPECT_TRUE(f.data->SaveToWriter(writer));
        return stream.Memory();
    }
    // Loads into a fresh component. A broken stream may end in a false result or in an exception,
    // and both come back as false.
    static bool Laad(const std::vector<std::uint8_t>& bytes)
    {
        ProfitFixture f;
        TMemoryStream stream;
        stream.Write(bytes.data(), bytes.size());
        stream.SetPosition(0);
        THlvReader reader(stream);
        reader.LeesVersie = 2022001;
        try {
            return f.data->LoadFromReader(reader);
        } catch (const std::exception&) {
            return false;
        }
    }

    Opname opname;
    TWinstVoortgangMaker vorige;
};

TEST_F(HaakFixture, ProgressShowsForMoreThanTenMembersAndClosesOnEveryExit)
{
    const auto twaalf = Bewaar(12);
    EXPECT_EQ(opname.geopend, 1);   // the save of twelve members
    EXPECT_EQ(opname.gesloten, 1);
    opname = {};
    ASSERT_TRUE(Laad(twaalf));
    EXPECT_EQ(opname.geopend, 1);
    EXPECT_EQ(opname.gesloten, 1);
    // Each position is the member's index times 100 divided by 12, cut to a whole number: member 1
    // gives 8 and member 11 gives 91.
    EXPECT_EQ(opname.posities, (std::vector<int>{0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91}));

    opname = {};
    const auto tien = Bewaar(10);
    ASSERT_TRUE(Laad(tien));
    // Ten members are the largest unity without a window, for the save as well as the load.
    EXPECT_EQ(opname.geopend, 0);

    // A load that breaks off in the members closes the window too.
    opname = {};
    auto afgebroken = twaalf;
    // Half the bytes still hold enough for the member count and the first members, so the window
    // is open when the data runs out.
    afgebroken.resize(afgebroken.size() / 2);
    EXPECT_FALSE(Laad(afgebroken));
    EXPECT_EQ(opname.geopend, 1);
    EXPECT_EQ(opname.gesloten, 1);
}

TEST(ProfitHooks, ClearDataCallsBetweenRowsAndShowRapportNeedsTheScreens)
{
    ProfitFixture f;
    int tussen = 0;
    auto vorige = ZetTussenRijenHaak([&] { ++tussen; });
    const int rijen = f.data->Master().Count();
    f.data->ClearData();
    // The hook runs once for each row of the master, including rows without items.
    EXPECT_EQ(tussen, rijen);
    ZetTussenRijenHaak(vorige);

    // Nothing is installed that can show the report, so the call reports false instead of failing.
    EXPECT_FALSE(f.data->ShowRapport());
    THlvWinstData* getoond = nullptr;
    auto vorigeToner = ZetWinstRapportToner([&](THlvWinstData& d) { getoond = &d; });
    EXPECT_TRUE(f.data->ShowRapport());
    // The shower receives the component itself, not a copy.
    EXPECT_EQ(getoond, f.data.get());
    ZetWinstRapportToner(vorigeToner);
}

} // namespace
} // namespace halvorin

// The duplicate-tuple check: repeated tuples with the same content under the same parent, compared without
// regard to ASCII case, found in an instance and in the instance of the open return; and the checker's entry.

#include "filing/xbrl_duplicate_tuples.h"
#include "vpb_instance_fixture.h"
#include "xbrl_test_parties.h"

namespace halvorin {
namespace {

using testing::AddFact;
using testing::CloseTuple;
using testing::El;
using testing::OpenTuple;

// Both members are written as fact values of one tuple row, the interest as text too, so a finding
// can repeat them literally.
struct Participation {
    const char* name;
    const char* interest;
};

// An instance of the declarant whose facts the fill writes; it must pass the structural check.
std::string DeclarantInstance(std::function<void(TTaxData&)> fill)
{
    TXBuilder builder;
    TXParams params = testing::VpbParams();
    std::vector<std::string> lines;
    builder.Start(lines, params);
    // The fills in this file return nothing, so the wrapper reports success for them. A holder
    // that returned false would stop the instance.
    builder.AddHolder(std::make_unique<testing::TestHolder>('G', "Decl",
                                                            [fill](TTaxData& d) {
                                                                fill(d);
                                                                return true;
                                                            }),
                      "", -1);
    EXPECT_TRUE(builder.FinishInstance());
    const std::string instance = JoinInstanceLines(lines);
    // Checked here so that a badly built instance shows up as such and not as a puzzling
    // difference in the findings.
    EXPECT_EQ(testing::CheckXbrlStructure(instance), std::vector<std::string>{});
    return instance;
}

// Writes one tuple per row, all directly under the root. They therefore share a parent, and equal
// rows count as duplicates.
std::string WithParticipations(std::vector<Participation> rows)
{
    return DeclarantInstance([rows](TTaxData& d) {
        const int t = El("bd-t:InterestsWithParticipatingInterestSpecification");
        for (const Participation& p : rows) {
            OpenTuple(d, t);
            AddFact(d, El("bd-i:DividendHiddenFinalParentCompanyName", t), p.name);
            AddFact(d, El("bd-i:InterestPaidToParticipatingInterest", t), p.interest);
            CloseTuple(d);
        }
    });
}

// Shareholders that benefit, each with one Dutch address per entry of its list.
std::string WithShareholders(std::vector<std::pair<const char*, std::vector<const char*>>> shareholders)
{
    return DeclarantInstance([shareholders](TTaxData& d) {
        const int t = El("bd-t:ShareholderBenefitingLegalPersonsSpecification");
        const int a = El("bd-t:AddressPresentation", t);
        for (const auto& [name, streets] : shareholders) {
            OpenTuple(d, t);
            AddFact(d, El("bd-i:ShareholderBenefitingLegalPersonsCompanyName", t), name);
            // The addresses are opened while the shareholder is still open and so become its
            // children. The town is fixed, which leaves the street and the parent as the only
            // differences between two addresses.
            for (const char* street : streets) {
                OpenTuple(d, a);
                AddFact(d, El("nl-cd:StreetNameNL", a), street);
                AddFact(d, El("nl-cd:PlaceOfResidenceNL", a), "Utrecht");
                CloseTuple(d);
            }
            CloseTuple(d);
        }
    });
}

// The text between brackets joins the values without a separator: "Deelneming BV" and "500" give
// "Deelneming BV500". Where only the case differs, the later occurrence supplies the spelling. The
// rows A, B, A, B, A repeat two contents but give one finding, for A1, because each tuple kind is
// reported once.
TEST(DuplicateTuples, FindingsByTable)
{
    struct Case {
        const char* what;
        // Built while the table is being filled, so a failure in building an instance is reported
        // before the loop and without the name of its case.
        std::string instance;
        std::vector<std::string> findings;
    };
    const std::string participations = "bd-t:InterestsWithParticipatingInterestSpecification";
    const std::string benefit = "bd-t:ShareholderBenefitingLegalPersonsSpecification";
    const Case cases[] = {
        {"two equal participations", WithParticipations({{"Deelneming BV", "500"}, {"Deelneming BV", "500"}}),
         {"Meerdere regels met dezelfde inhoud (Deelneming BV500) in " + participations}},
        {"one finding per tuple kind",
         WithParticipations({{"A", "1"}, {"B", "2"}, {"A", "1"}, {"B", "2"}, {"A", "1"}}),
         {"Meerdere regels met dezelfde inhoud (A1) in " + participations}},
        {"only the case differs", WithParticipations({{"Deelneming BV", "500"}, {"DEELNEMING bv", "500"}}),
         {"Meerdere regels met dezelfde inhoud (DEELNEMING bv500) in " + participations}},
        {"different values", WithParticipations({{"Deelneming BV", "500"}, {"Deelneming BV", "501"}}), {}},
        {"equal addresses under different shareholders",
         WithShareholders({{"Houder A", {"Dorpsstraat"}}, {"Houder B", {"Dorpsstraat"}}}), {}},
        {"equal addresses under one shareholder", WithShareholders({{"Houder A", {"Dorpsstraat", "Dorpsstraat"}}}),
         {"Meerdere regels met dezelfde inhoud (UtrechtDorpsstraat) in bd-t:AddressPresentation"}},
        {"equal shareholders with their addresses",
         WithShareholders({{"Houder A", {"Dorpsstraat"}}, {"Houder A", {"Dorpsstraat"}}}),
         // Members are in the order of their local names; equal parents make their address tuples equal too.
         {"Meerdere regels met dezelfde inhoud (UtrechtDorpsstraatHouder A) in " + benefit,
          "Meerdere regels met dezelfde inhoud (UtrechtDorpsstraat) in bd-t:AddressPresentation"}},
        {"a clean instance", WithParticipations({{"Deelneming BV", "500"}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> findings;
        // True means that the instance could be read, not that it has no duplicates; cases with
        // and without findings both expect it.
        EXPECT_TRUE(FindDuplicateTuples(c.instance, findings));
        EXPECT_EQ(findings, c.findings);
    }
    std::vector<std::string> findings;
    // Text that is not well-formed gives false and adds no findings, so a caller has to look at
    // the result before taking an empty list as good news.
    EXPECT_FALSE(FindDuplicateTuples("<xbrli:xbrl><niet gesloten", findings));
    EXPECT_TRUE(findings.empty());
}

class DuplicateTuplesOfTheReturn : public testing::VpbInstanceTest {
protected:
    // Two equal items on the other-provisions row of the company.
    void TwoEqualRows()
    {
        // Prepares the return that winst points to and therefore comes before the items.
        Make(0);
        testing::ZetItem(*winst, -1, 46, 250, 0, 0, "Reorganisatie");
        // Differs from the first item only in the capital letter, which the comparison ignores.
        testing::ZetItem(*winst, -1, 46, 250, 0, 0, "reorganisatie");
    }
};

TEST_F(DuplicateTuplesOfTheReturn, CheckBuildsTheInstanceAndReportsEachKindOnce)
{
    TwoEqualRows();
    TXbrlDblVpb check(*winst);
    // An old entry, to show that Check replaces the contents of Result and does not append to
    // them.
    check.Result = {"oud"};
    EXPECT_TRUE(check.Check());
    EXPECT_EQ(check.Result, std::vector<std::string>{
                                "Meerdere regels met dezelfde inhoud (250250reorganisatie) in bd-t:ProvisionsOtherSpecification"})
        << "allocation and amount, then the later occurrence's description";
    // One differing amount is enough to end the duplicate: 250 against 251. Check is called again
    // on the same object, so it must read the return anew and empty the earlier finding.
    winst->GiveRowData(-1, 46)->GetItem(1)->Commerc = 251;
    EXPECT_TRUE(check.Check());
    EXPECT_TRUE(check.Result.empty());
}

// The checker reaches the duplicate check through an entry that can be empty. First it is called
// without one and must add nothing, then with the installed entry, which finds the open return by
// itself as no return is passed.
TEST_F(DuplicateTuplesOfTheReturn, CheckersFullModeGetsOneErrorWithPageCodeOne)
{
    TwoEqualRows();
    struct Warning {
        int severity, pageCode;
        std::string text;
    };
    std::vector<Warning> warnings;
    auto addError = [&](int severity, int pageCode, const std::string& text) {
        warnings.push_back({severity, pageCode, text});
    };
    // The entry is shared by the whole process, so an earlier test may have left it set. It is
    // cleared here and again at the end.
    DubbeleTuplesEntry() = nullptr;
    VoegDubbeleTuplesToe(addError);
    EXPECT_TRUE(warnings.empty()) << "no entry installed";

    InstallDubbeleTuplesEntry();
    VoegDubbeleTuplesToe(addError);
    // Fatal, because the lines below read the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].severity, 9);
    EXPECT_EQ(warnings[0].pageCode, 1);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(warnings[0].text.rfind("Meerdere regels met dezelfde inhoud (", 0), 0u);
    DubbeleTuplesEntry() = nullptr;
}

} // namespace
} // namespace halvorin

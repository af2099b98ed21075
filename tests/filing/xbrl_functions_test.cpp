// The small functions of the instance writer: dates, padding, the party letters and the context ids.

#include "filing/xbrl_instance.h"
#include "xbrl_test_parties.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

// Turns ddmmyyyy around into yyyy-mm-dd after trimming blanks: " 01042021 " becomes 2021-04-01. A
// date already in that form and an empty text come back unchanged. Other lengths are refused, with
// the input quoted in the message.
TEST(MakeXBRLDate, ConvertsAndRefuses)
{
    EXPECT_EQ(MakeXBRLDate("31122021"), "2021-12-31");
    EXPECT_EQ(MakeXBRLDate(" 01042021 "), "2021-04-01");
    EXPECT_EQ(MakeXBRLDate("1700-01-01"), "1700-01-01");
    EXPECT_EQ(MakeXBRLDate(""), "");
    try {
        MakeXBRLDate("311220210");
        FAIL() << "nine characters accepted";
    } catch (const EHlvFouten& e) {
        EXPECT_STREQ(e.what(), "MakeXBRLDate: Fout HlvDatum format niet ddmmyyyy maar 311220210");
    }
}

// Blanks are added in pairs as long as the text is too short, so an odd length overshoots: 1, 3,
// 5, 7, 9 for "7", but 2, 4, 6, 8 for "12". Longer text is not cut.
TEST(PadToWidth, PrefixesTwoBlanksAtATime)
{
    EXPECT_EQ(PadToWidth("7", 8), "        7");  // nine characters
    EXPECT_EQ(PadToWidth("12", 8), "      12");
    EXPECT_EQ(PadToWidth("ProvisionsOtherAmount", 8), "ProvisionsOtherAmount");
    EXPECT_EQ(IndentXmlLine("<a>", 2), "    <a>");
}

// Case matters for some letters and not for others: G and g both mean the declarant, but R is the
// declarant and r the partner. Subsidiaries have a party kind but no number in the parameters, so
// GiveFinum refuses them while GiveParty answers 5.
TEST(TXParams, LettersGiveFiscalNumberAndPartyKind)
{
    TXParams p;
    p.DeclarantFinum = "111111111";
    p.PartnerFinum = "222222222";
    struct Case {
        char letter;
        const char* finum;  // nullptr: refused
        int party;          // 0: refused
    };
    const Case cases[] = {
        {'A', "111111111", 1}, {'G', "111111111", 1}, {'g', "111111111", 1}, {'E', "111111111", 3},
        {'e', "111111111", 3}, {'I', "111111111", 4}, {'i', "111111111", 4}, {'R', "111111111", 1},
        {'r', "222222222", 2}, {'C', "222222222", 2}, {'4', "222222222", 2}, {'O', "111111111", 1},
        {'K', nullptr, 5},     {'L', nullptr, 5},     {'k', nullptr, 5},     {'Z', nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        if (c.finum) {
            EXPECT_EQ(p.GiveFinum(c.letter), c.finum);
        } else {
            try {
                p.GiveFinum(c.letter);
                ADD_FAILURE() << "no refusal";
            } catch (const EHlvFouten& e) {
                // The two refusals have different messages. Kind 5 tells the subsidiaries from the
                // unknown letter, which in this table is Z alone.
                const std::string expected = c.party == 5 ? "TXParams.GiveFinum: Niet voor Dochters"
                                                          : std::string("TXParams.GiveFinum: Soort onbekend = Z");
                EXPECT_EQ(e.what(), expected);
            }
        }
        if (c.party) {
            EXPECT_EQ(p.GiveParty(c.letter), c.party);
        } else {
            EXPECT_THROW(p.GiveParty(c.letter), EHlvFouten);
        }
    }
}

// Serials -1 and 0 both leave the number out; from 1 on it stands between name and suffix, in two
// digits. The id is made anew at each call, so one context serves all cases.
TEST(TXContext, IdsCarryTheSerialNumber)
{
    TBedr_Custom party;
    TXContext context;
    context.Owner = &party;
    struct Case {
        const char* name;
        int serial;
        const char* suffix;
        const char* id;
    };
    const Case cases[] = {
        {"Decl", -1, "DJI", "DeclDJI"},
        {"Moedermij", 0, "DJ", "MoedermijDJ"},
        {"Dochter", 7, "DJ", "Dochter07DJ"},
        {"Dochter", 12, "VJI", "Dochter12VJI"},
    };
    for (const Case& c : cases) {
        party.Serial = c.serial;
        context.PartyName = c.name;
        context.Suffix = c.suffix;
        EXPECT_EQ(context.GetNameStr(), c.id);
    }
    context.PartyName.clear();
    EXPECT_THROW(context.GetNameStr(), EHlvFouten);
    // The party kinds in use here run from 1 to 5, so 6 has no name and is refused.
    context.PartyKind = 6;
    EXPECT_THROW(context.GetPartyStr(), EHlvFouten);
}

// For an ordinary letter such as G the index is 2, plus 1 for an instant and plus 2 for a begin
// value: an instant at the beginning gives 5. Special letters have a fixed context of their own,
// such as 20 for w.
TEST(TTaxData, CubeLetterChoosesTheContextThatCountsTheFact)
{
    TBedr_Custom party;
    const int instant = testing::El("bd-i:AssetsTotalAmountFiscal");
    const int duration = testing::El("bd-i:AccommodationCostsFiscal");
    struct Case {
        char cube;
        int element;
        bool begin;
        int context;
    };
    const Case cases[] = {
        {'G', duration, false, 2}, {'G', instant, false, 3}, {'G', duration, true, 4}, {'G', instant, true, 5},
        {'g', instant, false, 1},  {'X', instant, false, 6}, {'1', duration, false, 7}, {'w', duration, false, 20},
        {'r', duration, false, 12},
        // Letters outside the table count where they write: Z and "f" as any other party letter.
        {'Z', instant, false, 3},  {'f', duration, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cube);
        party.CubeLetter = c.cube;
        // Starts each case at the top level, independent of the node that the previous case added.
        party.ActiveNode = nullptr;
        TXTree* node = party.AddNode(c.element, "1", c.begin, true);
        EXPECT_EQ(node->Context, &party.Context(c.context));
        EXPECT_EQ(party.Context(c.context).Count, 1);
        // Contexts 3 and 4 each occur twice in the table, so without this reset their second case
        // would count 2.
        party.Context(c.context).Count = 0;
    }
}

} // namespace
} // namespace halvorin

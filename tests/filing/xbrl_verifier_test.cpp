// The fact verifier: messages by item type; the value itself is never changed or refused.

#include "xbrl_test_parties.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

// Compares the name with its case and throws when it is missing, so a renamed type stops the test
// instead of running it on a wrong record.
const TDataTypeRec& TypeNamed(std::string_view name)
{
    for (const TDataTypeRec& type : VpbDataTypes())
        if (name == type.TypeName)
            return type;
    throw std::runtime_error("no type");
}

// A party with its own message list. The party keeps a pointer to the member vector, so a copy of
// this object would still report into the original's list.
struct Verified {
    std::vector<TXbrlMessage> messages;
    TBedr_Custom party;
    Verified() { party.Messages = &messages; }
    // Expects Verify to return true even for values that give a message. Messages add up over
    // calls, so a test that wants those of one value needs a new object.
    std::vector<TXbrlMessage>& Run(const TDataTypeRec& type, std::string_view value, std::string_view label)
    {
        TVerifier verifier(type, &party);
        EXPECT_TRUE(verifier.Verify(value, label));
        return messages;
    }
};

TEST(TVerifier, NegativeAmountOfNonNegativeTypeIsReported)
{
    Verified v;
    const auto& messages = v.Run(TypeNamed("nonNegativeMonetaryNoDecimals13VItemType"), "-5", "Totaal activa fiscaal");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Totaal activa fiscaal: Bedrag [-5] mag niet negatief zijn.");
    EXPECT_EQ(messages[0].Severity, 0);
}

TEST(TVerifier, TooLongTextIsReportedWithItsCut)
{
    Verified v;
    // 80 characters against a maximum of 70: the message must quote the whole text and then its
    // first 70 characters.
    const std::string text(80, 'x');
    const auto& messages = v.Run(TypeNamed("anstring70VItemType"), text, "Omschrijving");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Bij Omschrijving: Tekst " + text + " moet worden afgekort tot bijv. " + std::string(70, 'x'));
    EXPECT_EQ(messages[0].Severity, 1);
}

TEST(TVerifier, MessagesByType)
{
    // Made by hand with just a name and a kind; all else is zero. The 4 in the expected length
    // message therefore cannot come from a length in the record.
    TDataTypeRec gYear{};
    gYear.TypeName = "gYearItemType";
    gYear.DataKind = dkText;
    TDataTypeRec nonNegInt6F = TypeNamed("nonNegativeInteger6FItemType");
    TDataTypeRec zip = TypeNamed("nlzipItemType");
    TDataTypeRec notification = TypeNamed("notificationNumberItemType");
    TDataTypeRec fixed8 = TypeNamed("anstring8FItemType");
    TDataTypeRec plainMoney = TypeNamed("monetaryNoDecimals13VItemType");
    struct Case {
        const TDataTypeRec* type;
        const char* value;
        std::vector<std::string> messages;
    };
    // Each value gives at most one message. "-2021" has five characters, yet just the minus sign
    // is reported; "1234 AB" counts seven with its space; empty values pass.
    const Case cases[] = {
        {&gYear, "202", {"Bij L: Tekst lengte van [202] is niet 4"}},
        {&gYear, "20a1", {"L: Bedrag [20a1] mag alleen cijfer bevatten."}},
        {&gYear, "-2021", {"L: Bedrag [-2021] mag niet negatief zijn."}},
        {&nonNegInt6F, "12345", {"Bij L: Tekst lengte van [12345] is niet 6"}},
        {&zip, "1234 AB", {"L: De tekst lengte van [1234 AB] is niet 6"}},
        {&zip, "1234AB", {}},
        // The type names are matched with their case: the VPB's ten-character notification numbers pass.
        {&notification, "E123456789", {}},
        {&fixed8, "1234567", {"Bij L: Tekst lengte van 1234567 is niet 8"}},
        {&plainMoney, "-5", {}},
        {&zip, "", {}},
        {&gYear, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Verified v;
        std::vector<std::string> texts;
        for (const TXbrlMessage& m : v.Run(*c.type, c.value, "L"))
            texts.push_back(m.Text);
        // Compares the complete list, so an extra message fails the case just as a missing one
        // does.
        EXPECT_EQ(texts, c.messages);
    }
}

TEST(TTaxData, VerifyUsesTheElementTypeAndNamesAnUnlabelledElement)
{
    std::vector<TXbrlMessage> messages;
    TBedr_Custom party;
    party.Messages = &messages;
    const int element = testing::El("bd-i:BusinessActivitiesDescription");
    // 71 characters is one over the limit of 70 for this element. No label is passed, so the
    // message has to open with the element's name.
    EXPECT_TRUE(party.Verify(element, std::string(71, 'a')));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text.rfind("Bij bd-i:BusinessActivitiesDescription: Tekst ", 0), 0u);
    // A text already stored at the same or a lower severity is not stored again.
    party.AddMessage(1, messages[0].Text);
    EXPECT_EQ(messages.size(), 1u);
    // The first call stores "x" at severity 0. The repeat and the later call at severity 1 add
    // nothing, so the count goes from 1 to 2.
    party.AddMessage(0, "x");
    party.AddMessage(0, "x");
    party.AddMessage(1, "x");
    EXPECT_EQ(messages.size(), 2u);
    // A tuple element is accepted and adds no message.
    EXPECT_TRUE(party.Verify(testing::El("bd-t:ProvisionsOtherSpecification"), "x"));
    EXPECT_EQ(messages.size(), 2u);
}

} // namespace
} // namespace halvorin

// Whether a send file still carries its return's figures: for a return in the office database in the return's
// document row (both engines), for a return kept in a file in the user's own settings.

#include "common/temporary_home.h"
#include "database/office_database_fixture.h"
#include "filing/send_file_currency.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <string>

namespace halvorin::testing {
namespace {

// One save of the return and what follows: the fingerprint of its figures, whether the user is told, and whether
// the waiting list then names the send file as out of date.
struct TOpslag {
    const char* wat;
    const char* vingerafdruk;
    bool gemeld;
    bool verouderd;
};

constexpr TOpslag kOpslagen[] = {
    {"the planning changed: the same figures", "f1", false, false},
    {"a figure changed", "f2", true, true},
    {"another figure changed: told once", "f3", false, true},
    {"the figures put back", "f1", false, false},
    {"changed again: told again", "f4", true, true},
};

// Walks the saves of the table for the return whose current send file is `berichtID`.
void LoopOpslagen(const TVerzendAangifte& aangifte, const std::string& berichtID)
{
    for (const TOpslag& o : kOpslagen) {
        SCOPED_TRACE(o.wat);
        EXPECT_EQ(VergelijkMetVerzendbestand(aangifte, [&] { return std::string(o.vingerafdruk); }), o.gemeld);
        EXPECT_EQ(IsVerzendbestandVerouderd(berichtID), o.verouderd);
    }
}

class VerzendbestandStand : public KantoorDatabaseTest {
protected:
    std::int64_t Document(const std::string& naam)
    {
        Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, ?, 'Kelvra2022')", {naam});
        return Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvDocumenten", {}).rows[0][0].AsInteger();
    }
};

TEST_P(VerzendbestandStand, ADatabaseReturnsSendFileFollowsItsStoredFiguresForEveryone)
{
    KantoorDatabase();
    const std::int64_t anker = Document("anker");
    const std::int64_t ander = Document("ander");
    LegVerzendbestandVast("812345678V2101", {anker, {}}, "f1");
    LegVerzendbestandVast("899999999V2101", {ander, {}}, "g1");
    EXPECT_FALSE(IsVerzendbestandVerouderd("812345678V2101"));
    LoopOpslagen({anker, {}}, "812345678V2101");
    EXPECT_FALSE(IsVerzendbestandVerouderd("899999999V2101")) << "another return's send file";
    EXPECT_EQ(Aantal("HlvDocumenten", "Verzendbestand = '812345678V2101 f1 0'"), 0);
    EXPECT_EQ(Aantal("HlvDocumenten", "Verzendbestand = '812345678V2101 f4 0'"), 0);
    EXPECT_EQ(Aantal("HlvDocumenten", "Verzendbestand = '812345678V2101 f1 1'"), 1)
        << "the state is in the document row, where every program reads it";

    // A new send file of the return is current; the state in a program's own settings counts for nothing.
    LegVerzendbestandVast("812345678V2102", {anker, {}}, "f4");
    EXPECT_FALSE(IsVerzendbestandVerouderd("812345678V2102"));
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\Halvorin\\Verzendbestanden\\899999999V2101", true));
    r.WriteString("Aangifte", "Document " + std::to_string(ander));
    r.WriteInteger("Verouderd", 1);
    EXPECT_FALSE(IsVerzendbestandVerouderd("899999999V2101")) << "a mark of an earlier version, by document number";

    // A return without a send file: its figures are not even asked for.
    int gevraagd = 0;
    EXPECT_FALSE(VergelijkMetVerzendbestand({Document("nieuw"), {}}, [&] {
        ++gevraagd;
        return std::string("h1");
    }));
    EXPECT_EQ(gevraagd, 0);
}

TEST_P(VerzendbestandStand, ADatabaseWithoutTheColumnKeepsNothingAndSaysNothing)
{
    KantoorDatabase();
    const std::int64_t anker = Document("anker");
    Sql("ALTER TABLE HlvDocumenten DROP COLUMN Verzendbestand");
    LegVerzendbestandVast("812345678V2101", {anker, {}}, "f1");
    EXPECT_FALSE(VergelijkMetVerzendbestand({anker, {}}, [] { return std::string("f2"); }));
    EXPECT_FALSE(IsVerzendbestandVerouderd("812345678V2101"));
    EXPECT_TRUE(Teksten().empty());
}

HALVORIN_BEIDE_ENGINES(VerzendbestandStand);

TEST(VerzendbestandActueel, AFileReturnsSendFileFollowsItsFiguresInTheUsersSettings)
{
    TemporaryHome home;
    const TVerzendAangifte anker{0, "/data/anker"};
    LegVerzendbestandVast("A1", anker, "f1");
    LegVerzendbestandVast("B1", {0, "/data/ander"}, "g1");
    LoopOpslagen(anker, "A1");
    EXPECT_FALSE(IsVerzendbestandVerouderd("B1")) << "another return's file";

    // A new send file supersedes the old one for good, whatever the figures do after.
    LegVerzendbestandVast("A2", anker, "f4");
    EXPECT_TRUE(IsVerzendbestandVerouderd("A1"));
    EXPECT_FALSE(IsVerzendbestandVerouderd("A2"));
    EXPECT_FALSE(VergelijkMetVerzendbestand(anker, [] { return std::string("f4"); }));
    EXPECT_TRUE(IsVerzendbestandVerouderd("A1"));

    EXPECT_FALSE(IsVerzendbestandVerouderd(""));
    EXPECT_FALSE(IsVerzendbestandVerouderd("onbekend"));
    EXPECT_FALSE(VergelijkMetVerzendbestand({0, "/tmp/elders"}, [] { return std::string("x"); }));
    EXPECT_FALSE(VerzendbestandWordtGemaakt());
    {
        TVerzendbestandMaken maken;
        EXPECT_TRUE(VerzendbestandWordtGemaakt());
    }
    EXPECT_FALSE(VerzendbestandWordtGemaakt());
    EXPECT_EQ(VerzendVingerafdruk(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace
} // namespace halvorin::testing

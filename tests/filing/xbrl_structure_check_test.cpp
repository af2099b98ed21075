// The structural check itself: a sound instance passes, and each hand-made fault is found.

#include "xbrl_structure_check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

// The passing baseline from which every faulty case is made by one replacement. Its single context
// and single unit are both used, so a change here must keep the search texts below intact.
const std::string kSound = R"(<?xml version="1.0" encoding="utf-8"?>
<xbrli:xbrl xml:lang="nl" xmlns:xbrli="http://www.xbrl.org/2003/instance" xmlns:xbrldi="http://xbrl.org/2006/xbrldi" xmlns:bd-i="b" xmlns:bd-t="t" xmlns:link="l" xmlns:xlink="x" xmlns:iso4217="i">
<link:schemaRef xlink:type="simple" xlink:href="e.xsd"/>
<xbrli:context id="DeclDJ">
  <xbrli:entity><xbrli:identifier scheme="s">1</xbrli:identifier></xbrli:entity>
  <xbrli:period><xbrli:startDate>2021-01-01</xbrli:startDate><xbrli:endDate>2021-12-31</xbrli:endDate></xbrli:period>
  <xbrli:scenario>
    <xbrldi:explicitMember dimension="bd-dim-dim:PartyDimension">bd-dim-mem:Declarant</xbrldi:explicitMember>
  </xbrli:scenario>
</xbrli:context>
<xbrli:unit id="EUR">
<xbrli:measure>iso4217:EUR</xbrli:measure>
</xbrli:unit>
<bd-i:BusinessActivitiesDescription contextRef="DeclDJ">Bakken</bd-i:BusinessActivitiesDescription>
<bd-t:ProvisionsOtherSpecification>
  <bd-i:ProvisionsOtherAmount contextRef="DeclDJ" unitRef="EUR" decimals="INF">3</bd-i:ProvisionsOtherAmount>
  <bd-i:ProvisionsOtherDescription contextRef="DeclDJ">Milieu</bd-i:ProvisionsOtherDescription>
</bd-t:ProvisionsOtherSpecification>
</xbrli:xbrl>)";

// Has to equal its line in kSound byte for byte, with the two leading spaces and the line end. It
// is joined with kDescription to find the two adjacent lines and swap them.
const std::string kAmount =
    "  <bd-i:ProvisionsOtherAmount contextRef=\"DeclDJ\" unitRef=\"EUR\" decimals=\"INF\">3</bd-i:ProvisionsOtherAmount>\n";
const std::string kDescription =
    "  <bd-i:ProvisionsOtherDescription contextRef=\"DeclDJ\">Milieu</bd-i:ProvisionsOtherDescription>\n";

// Changes the first occurrence in a copy, so kSound stays as it is. If the piece is not found the
// expectation names it, and replace then throws because the position lies past the end.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(XbrlStructureCheck, FindsEachHandMadeFault)
{
    // The baseline must be without problems first, or a case could pass on a problem that its own
    // edit did not cause.
    EXPECT_EQ(testing::CheckXbrlStructure(kSound), std::vector<std::string>());
    const std::string unitEnd = "</xbrli:unit>\n";
    struct Case {
        const char* fault;
        std::string instance;
        // Empty when any problem will do, as for the parse error, whose wording comes from
        // pugixml.
        std::string problem;
    };
    // Each search text must hit the intended place first. contextRef="DeclDJ" occurs in three
    // facts, so the text after it, such as >Bakken, picks the one to change.
    const Case cases[] = {
        {"dangling contextRef", Replace(kSound, "contextRef=\"DeclDJ\">Bakken", "contextRef=\"DeclVJ\">Bakken"),
         "contextRef does not resolve: DeclVJ"},
        {"unused unit", Replace(kSound, unitEnd, unitEnd + "<xbrli:unit id=\"pure\"><xbrli:measure>xbrli:pure</xbrli:measure></xbrli:unit>\n"),
         "unit not used: pure"},
        {"decimals on a text", Replace(kSound, "contextRef=\"DeclDJ\">Milieu", "contextRef=\"DeclDJ\" decimals=\"INF\">Milieu"),
         "decimals on a non-numeric fact: bd-i:ProvisionsOtherDescription"},
        {"members out of order", Replace(kSound, kAmount + kDescription, kDescription + kAmount),
         "member out of order in bd-t:ProvisionsOtherSpecification: bd-i:ProvisionsOtherAmount"},
        {"text of 80 for 70", Replace(kSound, ">Bakken<", ">" + std::string(80, 'b') + "<"),
         "text longer than 70: bd-i:BusinessActivitiesDescription"},
        {"member outside the allowed set", Replace(kSound, "bd-dim-mem:Declarant", "bd-dim-mem:Neighbour"),
         "member not allowed: bd-dim-dim:PartyDimension bd-dim-mem:Neighbour"},
        {"not well formed", Replace(kSound, "</xbrli:xbrl>", ""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::vector<std::string> problems = testing::CheckXbrlStructure(c.instance);
        // Has to stop the case here, because the failure message below reads problems[0].
        ASSERT_FALSE(problems.empty());
        if (!c.problem.empty()) {
            // Looks for the expected text among the problems instead of comparing the whole list,
            // so an edit may cause further problems.
            EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end()) << problems[0];
        }
    }
}

} // namespace
} // namespace halvorin

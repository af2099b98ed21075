/*
 * Parses an instance into a pugixml tree and gathers its structural problems as texts, going on
 * after each one; just a text that does not parse or has no root ends the check early.
 * CheckXbrlStructure passes contexts, then units, then the remaining root elements through one
 * Checker. That order matters: ids enter the two use maps with a count of 0, facts then raise the
 * counts, and an id still at 0 at the end is reported as unused. The rules on units, decimals and
 * text lengths depend on the row that FindRow picks from the VPB element table.
 */
#include "xbrl_structure_check.h"

#include "filing/xbrl_element_table.h"
#include "foundation/str_types.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace halvorin::testing {

namespace {

// The map is built at the first call and the same object is returned afterwards, so iterators from
// separate calls can be compared. Dimensions and members match as whole strings, prefix and case
// included.
const std::map<std::string, std::set<std::string>>& AllowedMembers()
{
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"bd-dim-dim:PartyDimension",
         {"bd-dim-mem:Declarant", "bd-dim-mem:Partner", "bd-dim-mem:Company", "bd-dim-mem:HoldingCompany",
          "bd-dim-mem:SubsidiaryCompany"}},
        {"bd-dim-dim:ResidenceDimension", {"bd-dim-mem:Netherlands", "bd-dim-mem:Abroad"}},
        {"bd-dim-dim:EarningsSetupDimension", {"bd-dim-mem:National", "bd-dim-mem:World"}},
        {"bd-dim-dim:TaxpayerDimension", {"bd-dim-mem:Foreign", "bd-dim-mem:Domestic"}},
        {"bd-dim-dim:TimeDimension",
         {"bd-dim-mem:Begin", "bd-dim-mem:End", "bd-dim-mem:Previous", "bd-dim-mem:Current"}},
    };
    return allowed;
}

// The result is a view into the caller's text and lives no longer than that text.
// "bd-i:ProvisionsOtherAmount" gives "ProvisionsOtherAmount"; a name without a colon comes back
// whole.
std::string_view LocalName(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Works in two passes: the tuple's name is turned into its row index, then the rows with the
// fact's name are searched for that parent. The result is null only when no row has the name at
// all.
const TXbrlRecord* FindRow(std::string_view name, std::string_view tuple)
{
    // Parent 0 means outside a tuple. It also remains 0 when the tuple's name is not in the table,
    // so a top-level row is then preferred.
    int parent = 0;
    if (!tuple.empty()) {
        for (const TXbrlRecord& row : VpbElementRows())
            if (row.DataKind == dkTuple && tuple == row.Name) {
                parent = row.Index;
                break;
            }
    }
    const TXbrlRecord* any = nullptr;
    for (const TXbrlRecord& row : VpbElementRows()) {
        if (name != row.Name)
            continue;
        if (row.Parent == parent)
            return &row;
        // Keeps the first row of that name as the fallback, so a fact found under another parent
        // than the table lists still gets its kind and type checked.
        if (!any)
            any = &row;
    }
    return any;
}

struct Checker {
    std::vector<std::string> problems;
    // Context id to the number of facts that refer to it. The presence of a key means the context
    // was declared, so lookups use count() first; indexing with an unknown id would add it.
    std::map<std::string, int> contextUse;
    std::map<std::string, int> unitUse;

    // Handles a tuple by calling itself for each member with the tuple's name, and a plain fact by
    // its attributes and table row. An empty tuple argument means the element stands directly
    // under the root.
    void Fact(const pugi::xml_node& node, std::string_view tuple)
    {
        const std::string name = node.name();
        // Looking at the first child is enough for indented tuples, because pugixml's default
        // parsing drops text nodes of white space alone. An element without children goes on as a
        // plain fact.
        if (node.first_child() && node.first_child().type() == pugi::node_element) {
            // A tuple: its members in alphabetical order of their local names.
            std::string previous;
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() != pugi::node_element)
                    continue;
                const std::string key = LoCaseStr(LocalName(child.name()));
                // The comparison is strict, so a repeated member passes. After members A, C, B
                // just B is reported, since each member is compared with its direct predecessor.
                if (!previous.empty() && key < previous)
                    problems.push_back("member out of order in " + name + ": " + child.name());
                previous = key;
                Fact(child, name);
            }
            // A tuple has no references or value of its own, so the fact rules below would report
            // it wrongly.
            return;
        }
        const pugi::xml_attribute contextRef = node.attribute("contextRef");
        const pugi::xml_attribute unitRef = node.attribute("unitRef");
        const pugi::xml_attribute decimals = node.attribute("decimals");
        if (!contextRef)
            problems.push_back("fact without contextRef: " + name);
        else if (contextUse.count(contextRef.value()) == 0)
            problems.push_back("contextRef does not resolve: " + std::string(contextRef.value()));
        else
            ++contextUse[contextRef.value()];
        if (unitRef) {
            if (unitUse.count(unitRef.value()) == 0)
                problems.push_back("unitRef does not resolve: " + std::string(unitRef.value()));
            else
                ++unitUse[unitRef.value()];
        }
        const TXbrlRecord* row = FindRow(name, tuple);
        // Without a row the kind is unknown and the remaining rules cannot be applied. The
        // references were counted above, so the context and unit of such a fact do not show up as
        // unused as well.
        if (!row) {
            problems.push_back("element not in the table: " + name);
            return;
        }
        const bool numeric = row->DataKind == dkMonetary || row->DataKind == dkInteger
            || row->DataKind == dkPercentage || row->DataKind == dkDecimal;
        if (decimals && !numeric)
            problems.push_back("decimals on a non-numeric fact: " + name);
        if (numeric && (!unitRef || !decimals))
            problems.push_back("numeric fact without unit or decimals: " + name);
        if (!numeric && unitRef)
            problems.push_back("unit on a non-numeric fact: " + name);
        // Data type 0 means there is no type record to look up. In the record a length of 0 means
        // no limit, and an empty text passes the fixed length.
        if (row->DataKind == dkText && row->DataType != 0) {
            const TDataTypeRec& type = VpbDataType(row->DataType);
            const std::size_t length = std::strlen(node.child_value());
            if (type.MaxLength > 0 && length > type.MaxLength)
                problems.push_back("text longer than " + std::to_string(type.MaxLength) + ": " + name);
            if (type.FixedLength > 0 && length != 0 && length != type.FixedLength)
                problems.push_back("text not " + std::to_string(type.FixedLength) + " long: " + name);
        }
    }

    // Declares the context's id with a count of 0 and checks its dimension members. A repeated id
    // shares one entry; setting it to 0 again loses nothing, as no fact has been counted yet.
    void Context(const pugi::xml_node& context)
    {
        const std::string id = context.attribute("id").value();
        if (id.empty() || contextUse.count(id))
            problems.push_back("context id missing or repeated: " + id);
        contextUse[id] = 0;
        // A context without a scenario gives a null node, whose children are an empty range, so it
        // passes without a member check.
        for (const pugi::xml_node& member : context.child("xbrli:scenario").children()) {
            const std::string dimension = member.attribute("dimension").value();
            // A typed member carries a free value instead of a member name, so its dimension is
            // all there is to compare.
            if (std::string_view(member.name()) == "xbrldi:typedMember") {
                if (dimension != "bd-dim-dim:CompanySerialNumberDimension")
                    problems.push_back("typed dimension not allowed: " + dimension);
                continue;
            }
            const auto it = AllowedMembers().find(dimension);
            if (it == AllowedMembers().end() || it->second.count(member.child_value()) == 0)
                problems.push_back("member not allowed: " + dimension + " " + member.child_value());
        }
    }
};

} // namespace

std::vector<std::string> CheckXbrlStructure(const std::string& instance)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(instance.data(), instance.size());
    if (!parsed)
        return {std::string("does not parse: ") + parsed.description()};
    // Names are compared as written, prefix included; the namespace bound to a prefix plays no
    // part.
    const pugi::xml_node root = document.child("xbrli:xbrl");
    if (!root)
        return {"no xbrli:xbrl root"};
    Checker checker;
    for (const pugi::xml_node& node : root.children("xbrli:context"))
        checker.Context(node);
    for (const pugi::xml_node& node : root.children("xbrli:unit")) {
        const std::string id = node.attribute("id").value();
        if (id.empty() || checker.unitUse.count(id))
            checker.problems.push_back("unit id missing or repeated: " + id);
        checker.unitUse[id] = 0;
    }
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string_view name = node.name();
        if (name == "xbrli:context" || name == "xbrli:unit" || name == "link:schemaRef")
            continue;
        checker.Fact(node, "");
    }
    for (const auto& [id, uses] : checker.contextUse)
        if (uses == 0)
            checker.problems.push_back("context not used: " + id);
    for (const auto& [id, uses] : checker.unitUse)
        if (uses == 0)
            checker.problems.push_back("unit not used: " + id);
    return checker.problems;
}

} // namespace halvorin::testing

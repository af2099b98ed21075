/*
 * Finds repeated tuples with equal content in the instance of a VPB return and passes each on as
 * an error. TXbrlDblVpb builds the instance from the profit data and gives its text to
 * FindDuplicateTuples, which gathers the occurrences per tuple kind and compares their folded
 * texts. DubbeleTuplesEntry is the slot between the check and the return checker:
 * InstallDubbeleTuplesEntry has to fill it before VoegDubbeleTuplesToe does anything.
 */
#include "filing/xbrl_duplicate_tuples.h"
#include "foundation/service_slots.h"

#include "filing/vpb_instance.h"
#include "filing/xbrl_element_table.h"
#include "foundation/text_encoding.h"
#include "profit/winst_data.h"

#include <pugixml.hpp>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace halvorin {

namespace {

void AppendText(const pugi::xml_node& node, std::string& text)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, text);
    }
}

// The text of an element: the texts of all its descendants joined, lower-cased (ASCII) for comparison.
std::string FoldedText(const pugi::xml_node& node, std::string* original = nullptr)
{
    std::string text;
    AppendText(node, text);
    if (original)
        *original = text;
    // Bytes outside A to Z stay as they are, so the multi-byte sequences of UTF-8 remain whole.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The occurrences are light handles into the parsed document and hold only as long as that
// document lives.
struct TTupleKind {
    const TXbrlRecord* Row;
    std::vector<pugi::xml_node> Occurrences;
};

} // namespace

bool FindDuplicateTuples(const std::string& instance, std::vector<std::string>& findings)
{
    pugi::xml_document document;
    // The default parse mode drops text nodes of pure white space, so indentation and line breaks
    // between members do not reach the compared texts.
    if (!document.load_buffer(instance.data(), instance.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    pugi::xml_node root = document.document_element();

    // The repeatable tuples in table order, and their occurrences in document order, found in one walk.
    std::vector<TTupleKind> kinds;
    std::unordered_map<std::string_view, std::size_t> byName;
    // The emplace comes last in the condition, so only repeatable tuples with members are entered.
    // A name that returns under another parent fails to insert and shares the first row's kind.
    for (const TXbrlRecord& row : VpbElementRows())
        if (row.MaxOccurrences > 1 && row.MemberCount > 0 && byName.emplace(row.Name, kinds.size()).second)
            kinds.push_back({&row, {}});
    struct Walker : pugi::xml_tree_walker {
        std::vector<TTupleKind>* kinds;
        std::unordered_map<std::string_view, std::size_t>* byName;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element) {
                auto it = byName->find(node.name());
                if (it != byName->end())
                    (*kinds)[it->second].Occurrences.push_back(node);
            }
            // Returning false would end the whole walk, not just this branch.
            return true;
        }
    } walker;
    walker.kinds = &kinds;
    walker.byName = &byName;
    root.traverse(walker);

    // Parents are told apart by their own text; each parent's text is made once. The root is the parent of
    // every top-level tuple: it needs no text of its own (id 0).
    std::unordered_map<pugi::xml_node_struct*, std::size_t> parentIds;
    std::unordered_map<std::string, std::size_t> parentTexts;
    auto parentId = [&](const pugi::xml_node& parent) -> std::size_t {
        if (parent == root)
            return 0;
        auto found = parentIds.find(parent.internal_object());
        if (found != parentIds.end())
            return found->second;
        // Ids start at 1, as 0 belongs to the root. Parents with equal text get the same id: texts
        // a, b, a give 1, 2, 1.
        const std::size_t id = parentTexts.emplace(FoldedText(parent), parentTexts.size() + 1).first->second;
        parentIds.emplace(parent.internal_object(), id);
        return id;
    };

    for (const TTupleKind& kind : kinds) {
        if (kind.Occurrences.size() < 2)
            continue;
        std::unordered_set<std::string> seen;
        for (const pugi::xml_node& occurrence : kind.Occurrences) {
            std::string original;
            std::string key = FoldedText(occurrence, &original);
            // The separator keeps text and parent id apart; without it, text "ab1" under parent 2
            // and text "ab" under parent 12 would both give "ab12".
            key += '\x01';
            key += std::to_string(parentId(occurrence.parent()));
            if (!seen.insert(std::move(key)).second) {
                // A finding must say which tuple it is about; the name stands in for a missing label.
                const char* label = kind.Row->Label[0] ? kind.Row->Label : kind.Row->Name;
                findings.push_back("Meerdere regels met dezelfde inhoud (" + Utf8ToCp1252(original) + ") in "
                                   + label);
                break;
            }
        }
    }
    return true;
}

bool TXbrlDblVpb::Check()
{
    Result.clear();
    TXbrlBerichtInfo info;
    info.WinstData = &winstData_;
    TXbrl_Vpb vpb(winstData_);
    if (!vpb.Build(info, nullptr))
        return false;
    std::vector<std::string> findings;
    if (!FindDuplicateTuples(vpb.InstanceText, findings))
        return false;
    // The result is filled only after a full run, so a failed check leaves it empty.
    Result = std::move(findings);
    return true;
}

HLV_INGANG(TDubbeleTuplesEntry, DubbeleTuplesEntry);

void InstallDubbeleTuplesEntry()
{
    // WinstData is read at each call, not at installation, so the check works on the profit
    // component present at that moment.
    DubbeleTuplesEntry() = [](std::vector<std::string>& findings) {
        if (!WinstData)
            return false;
        TXbrlDblVpb check(*WinstData);
        const bool ok = check.Check();
        findings = check.Result;
        return ok;
    };
}

void VoegDubbeleTuplesToe(const std::function<void(int, int, const std::string&)>& addError)
{
    if (!DubbeleTuplesEntry())
        return;
    std::vector<std::string> findings;
    DubbeleTuplesEntry()(findings);
    for (const std::string& finding : findings)
        addError(kDubbeleTuplesNiveau, kDubbeleTuplesPaginaCode, finding);
}

} // namespace halvorin

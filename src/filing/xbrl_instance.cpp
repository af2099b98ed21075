/*
 * Builds an XBRL instance as a list of text blocks from holders that each fill a tree of facts for
 * one party. Start sets the schema name and units and must come first; AddHolder then brings in
 * the parties, and FinishInstance prepares the contexts, fills and prunes the trees and writes it
 * all out. Adding a fact raises the count of its context, and writing a fact raises the count of
 * its unit; these counts decide which contexts and units are written. Contexts of equal content
 * are linked, and facts refer to the end of the chain.
 */
#include "filing/xbrl_instance.h"

#include "filing/xbrl_addresses.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <unordered_map>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// One row of the context table that every party has.
struct ContextRow {
    // Ends the context id, after party name and serial: party P0 without a serial and suffix DJ
    // give P0DJ.
    const char* suffix;
    // Takes the dates from StartDate2 and EndDate2 instead of the first period.
    bool secondPeriod;
    // 1 writes a single date, 0 a start and an end date.
    std::uint8_t instant;
    // For an instant, 1 picks the start date and 0 the end date; a duration writes both dates
    // either way.
    std::uint8_t begin;
    // 0 writes no member, 1 the Netherlands, 2 abroad.
    std::uint8_t residence;
    // 0 writes no member, 1 national, 2 world.
    std::uint8_t earnings;
    // 0 writes no member, 1 foreign, 2 domestic.
    std::uint8_t taxpayer;
    const char* letters;  // the cube letters that take this context by name
};

// The position of a row is its context number minus one. ContextNumberFor names 1 to 6 outright
// and DefineContexts treats positions 0 to 5 specially, so a row put in between would shift their
// meaning.
constexpr ContextRow kContextRows[TTaxData::kContextCount] = {
    {"", false, 0, 0, 0, 0, 0, ""},  // main context: the letters of "acegikmo"
    {"DJ", false, 0, 0, 0, 0, 0, ""},
    {"DJI", false, 1, 0, 0, 0, 0, ""},
    {"VJ", true, 0, 1, 0, 0, 0, ""},
    {"VJI", true, 1, 1, 0, 0, 0, ""},
    {"", false, 0, 0, 0, 0, 0, "XY"},
    {"NL", false, 0, 0, 0, 1, 0, "1"},
    {"World", false, 0, 0, 0, 2, 0, "2"},
    {"NL", false, 0, 0, 0, 1, 0, "3"},
    {"World", false, 0, 0, 0, 2, 0, "4"},
    {"DomAbr", false, 0, 0, 2, 0, 2, "R"},
    {"DomAbr", false, 0, 0, 2, 0, 2, "r"},
    {"Domestic", false, 0, 0, 0, 0, 2, "T"},
    {"Foreign", false, 0, 0, 0, 0, 1, "t"},
    {"DomNL", false, 0, 0, 1, 0, 2, "U"},
    {"ForNL", false, 0, 0, 1, 0, 1, "u"},
    {"DomNL", false, 0, 0, 1, 0, 2, "V"},
    {"ForNL", false, 0, 0, 1, 0, 1, "v"},
    {"DeclDomestic", false, 0, 0, 0, 0, 2, "W"},
    {"DeclForeign", false, 0, 0, 0, 0, 1, "w"},
};

// Ordinal comparison without regard to ASCII case: the order never depends on the machine's locale.
bool KeyLess(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned bytes put everything above ASCII after the letters, whether or not plain char
        // is signed.
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y;
    }
    // When one key is the start of the other, the shorter one comes first.
    return a.size() < b.size();
}

// The attributes are joined straight to the name, so they must bring their own leading space.
std::string Element(std::string_view name, std::string_view attributes, std::string_view content)
{
    std::string s;
    s.reserve(2 * name.size() + attributes.size() + content.size() + 6);
    s.append("<").append(name).append(attributes).append(">").append(content);
    s.append("</").append(name).append(">");
    return s;
}

} // namespace

std::string IndentXmlLine(std::string_view text, int level)
{
    // Two spaces per level. A negative level counts as 0, because the cast to an unsigned size
    // would otherwise ask for a huge string.
    std::string s(static_cast<std::size_t>(std::max(level, 0)) * 2, ' ');
    s.append(text);
    return s;
}

std::string PadToWidth(std::string_view text, int width)
{
    std::string s(text);
    while (static_cast<int>(s.size()) < width)
        s.insert(0, "  ");
    return s;
}

std::string MakeXBRLDate(std::string_view ddmmyyyy)
{
    const std::string t = Trim(ddmmyyyy);
    // These two values pass unchanged: the second is already in output form and, at ten
    // characters, would fail the length check below.
    if (t.empty() || t == "1700-01-01")
        return t;
    if (t.size() != 8)
        throw EHlvFouten("MakeXBRLDate: Fout HlvDatum format niet ddmmyyyy maar " + t);
    // 31122021 is cut into 2021, 12 and 31 and becomes 2021-12-31.
    return t.substr(4, 4) + "-" + t.substr(2, 2) + "-" + t.substr(0, 2);
}

// ---------------------------------------------------------------------------------------------------------

std::string TXParams::GiveFinum(char letter) const
{
    if (Contains("ABMNOPQRSamXY12RUuWw", letter) || Contains("EFe", letter) || Contains("GHIJgi", letter))
        return DeclarantFinum;
    if (Contains("CDc34rTtVv", letter))
        return PartnerFinum;
    // A party with one of these letters needs an explicit identifier, since DefineContexts then
    // does not call this method.
    if (Contains("KLk", letter))
        throw EHlvFouten("TXParams.GiveFinum: Niet voor Dochters");
    throw EHlvFouten(std::string("TXParams.GiveFinum: Soort onbekend = ") + letter);
}

std::uint8_t TXParams::GiveParty(char letter) const
{
    if (Contains("ABGHMNOQPRSagmXY12RUuWw", letter))
        return pkDeclarant;
    if (Contains("CDc34rTtVv", letter))
        return pkPartner;
    if (Contains("EFe", letter))
        return pkCompany;
    if (Contains("IJi", letter))
        return pkHoldingCompany;
    if (Contains("KLk", letter))
        return pkSubsidiaryCompany;
    throw EHlvFouten(std::string("TXParams.GiveParty: Soort onbekend = ") + letter);
}

std::string TXUnit::Text() const
{
    // The unit is one entry of the output list that spans three lines, with the same line break
    // that JoinInstanceLines puts between entries.
    return "<xbrli:unit id=\"" + Id + "\">" + kCrLf + Element("xbrli:measure", "", Measure) + kCrLf + "</xbrli:unit>";
}

// ---------------------------------------------------------------------------------------------------------

std::string TXContext::GetNameStr() const
{
    // PrepareContexts gives nameless parties the names P0, P1 and so on, so their ids can be asked
    // for only after it has run.
    if (PartyName.empty())
        throw EHlvFouten("TXContext.GetNameStr");
    std::string id = PartyName;
    const int serial = Owner ? Owner->Serial : 0;
    // With party P1 and suffix DJ, serial 3 gives P103DJ and serial 12 gives P112DJ. A serial of
    // 0, or no owner, adds nothing.
    if (serial > 0) {
        if (serial < 10)
            id += '0';
        id += std::to_string(serial);
    }
    return id + Suffix;
}

std::string TXContext::GetPartyStr() const
{
    switch (PartyKind) {
    case pkDeclarant: return "bd-dim-mem:Declarant";
    case pkPartner: return "bd-dim-mem:Partner";
    case pkCompany: return "bd-dim-mem:Company";
    case pkHoldingCompany: return "bd-dim-mem:HoldingCompany";
    case pkSubsidiaryCompany: return "bd-dim-mem:SubsidiaryCompany";
    default: throw EHlvFouten("TXContext.GetPartyStr: onbekend party");
    }
}

// Begin has two readings: start against end for an instant, previous against current for a
// duration. WriteXML asks only for instants.
std::string TXContext::GetTimeMember() const
{
    if (Instant)
        return Begin ? "bd-dim-mem:Begin" : "bd-dim-mem:End";
    return Begin ? "bd-dim-mem:Previous" : "bd-dim-mem:Current";
}

// Party name and suffix are left out, so contexts with different ids can be equal. The compared
// fields are the ones PrepareContexts puts into its key; a field added to one must be added to the
// other.
bool TXContext::SameAs(const TXContext& other) const
{
    const int mine = Owner ? Owner->Serial : 0;
    const int theirs = other.Owner ? other.Owner->Serial : 0;
    // The main flag is compared too: otherwise the DJ context of every party would fold into its plain main
    // context and no fact could refer to a context with the DJ suffix.
    return Main == other.Main && Instant == other.Instant && Identifier == other.Identifier && StartDate == other.StartDate
        && EndDate == other.EndDate && PartyKind == other.PartyKind && Begin == other.Begin && mine == theirs
        && Residence == other.Residence && Earnings == other.Earnings && Taxpayer == other.Taxpayer;
}

// The walk ends because PrepareContexts links a context only to one that stands earlier in its
// list.
TXContext* TXContext::Last()
{
    TXContext* c = this;
    while (c->SameAsLink)
        c = c->SameAsLink;
    return c;
}

std::string TXContext::WriteXML(bool withoutScenario, bool trimmedLines) const
{
    // A context without a count gives an empty text, which AddLine does not store.
    if (Count == 0)
        return {};
    std::string text;
    // The break goes before every line but the first, so the block ends without one and the list
    // can be joined evenly.
    auto line = [&](int level, const std::string& s) {
        if (!text.empty())
            text += kCrLf;
        text += trimmedLines ? s : IndentXmlLine(s, level);
    };
    auto member = [&](const char* dimension, const std::string& value) {
        line(2, Element("xbrldi:explicitMember", std::string(" dimension=\"") + dimension + "\"", value));
    };
    const char cube = Owner ? Owner->CubeLetter : ' ';
    // Cube letters O, P and S use the omzetbelastingnummer scheme. A context without an owner has
    // a blank letter and so gets the other scheme.
    const std::string scheme = std::string(xbrl_addresses::kAuthorityDomain)
        + (Contains("OPS", cube) ? "/omzetbelastingnummer" : "/identificatie");

    line(0, "<xbrli:context id=\"" + GetNameStr() + "\">");
    line(1, "<xbrli:entity>");
    line(2, Element("xbrli:identifier", " scheme=\"" + scheme + "\"", Identifier));
    line(1, "</xbrli:entity>");
    line(1, "<xbrli:period>");
    // For a period from 2021-01-01 to 2021-12-31, an instant is dated 2021-01-01 with Begin set
    // and 2021-12-31 without it.
    if (Instant) {
        line(2, Element("xbrli:instant", "", Begin ? StartDate : EndDate));
    } else {
        line(2, Element("xbrli:startDate", "", StartDate));
        line(2, Element("xbrli:endDate", "", EndDate));
    }
    line(1, "</xbrli:period>");
    // Without a scenario, party, residence, earnings and taxpayer do not show in the text, though
    // they still keep contexts apart in SameAs.
    if (!withoutScenario) {
        line(1, "<xbrli:scenario>");
        member("bd-dim-dim:PartyDimension", GetPartyStr());
        switch (Residence) {
        case 0: break;
        case 1: member("bd-dim-dim:ResidenceDimension", "bd-dim-mem:Netherlands"); break;
        case 2: member("bd-dim-dim:ResidenceDimension", "bd-dim-mem:Abroad"); break;
        default: throw EHlvFouten("TXContext.WriteXML onbekend Residence");
        }
        switch (Earnings) {
        case 0: break;
        case 1: member("bd-dim-dim:EarningsSetupDimension", "bd-dim-mem:National"); break;
        case 2: member("bd-dim-dim:EarningsSetupDimension", "bd-dim-mem:World"); break;
        default: throw EHlvFouten("TXContext.WriteXML onbekend WorldInkomen");
        }
        // The codes run the other way round from Residence: here 1 is foreign and 2 is domestic.
        switch (Taxpayer) {
        case 0: break;
        case 1: member("bd-dim-dim:TaxpayerDimension", "bd-dim-mem:Foreign"); break;
        case 2: member("bd-dim-dim:TaxpayerDimension", "bd-dim-mem:Domestic"); break;
        default: throw EHlvFouten("TXContext.WriteXML onbekend Abroad");
        }
        if (Instant)
            member("bd-dim-dim:TimeDimension", GetTimeMember());
        // The letter can be E or F only when there is an owner, so Owner may be followed here. The
        // serial number tells several companies of one kind apart.
        if (cube == 'E' || cube == 'F') {
            line(2, "<xbrldi:typedMember dimension=\"bd-dim-dim:CompanySerialNumberDimension\">");
            line(2, Element("bd-dim-dom:CompanySerialNumberDomain", "", std::to_string(Owner->Serial)));
            line(2, "</xbrldi:typedMember>");
        }
        line(1, "</xbrli:scenario>");
    }
    line(0, "</xbrli:context>");
    return text;
}

TXContext* TContextList::Add(std::unique_ptr<TXContext> context)
{
    items_.push_back(std::move(context));
    // The pointer stays good while the list grows, because the vector moves the owning pointers
    // and not the contexts.
    return items_.back().get();
}

// The id of each context is built anew for the comparison, so a context without a party name makes
// the search throw.
TXContext* TContextList::Find(std::string_view id) const
{
    for (const auto& c : items_)
        if (c->GetNameStr() == id)
            return c.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------

TXTree* TXTree::AddChild(std::unique_ptr<TXTree> child)
{
    // Parent is a back pointer without ownership; the child lives in Children. Its address
    // survives growth and sorting of that vector, which ActiveNode relies on.
    child->Parent = this;
    Children.push_back(std::move(child));
    return Children.back().get();
}

// A node sets the keys of its children, not its own, so the root is left without one. SortByKey
// needs these keys and must run afterwards with the same mode.
void TXTree::PrepareKey(int keyMode)
{
    for (auto& child : Children) {
        std::string key;
        const bool rootChild = Parent == nullptr;
        // Element 0 stands for no element, so the name stays empty instead of being looked up.
        std::string_view name = child->Owner && child->Element != 0 ? child->Owner->ElementName(child->Element)
                                                                     : std::string_view();
        const std::size_t colon = name.find(':');
        const bool hasLocal = colon != std::string_view::npos;
        switch (keyMode) {
        // Mode 0 takes the node number directly under the root and the local name below it:
        // bd-i:GoodwillFiscal becomes GoodwillFiscal. A deeper node without a colon in its name
        // throws.
        case 0:
            if (rootChild)
                key = std::to_string(child->NodeId);
            else if (hasLocal)
                key = std::string(name.substr(colon + 1));
            else
                throw EHlvFouten("TXTree.PrepareKey: Onbekend situatie.");
            break;
        // Mode 1 uses the local name at every level and falls back on the whole name when it has
        // no colon.
        case 1:
            key = hasLocal ? std::string(name.substr(colon + 1)) : std::string(name);
            break;
        default:
            key = std::to_string(child->NodeId);
            break;
        }
        child->Key = PadToWidth(key, 8);
        child->PrepareKey(keyMode);
    }
}

void TXTree::SortByKey(int keyMode)
{
    for (auto& child : Children)
        child->SortByKey(keyMode);
    // In mode 0 the nodes directly under the root keep the order in which they were added; only
    // the levels below are sorted.
    if (Children.empty() || (Parent == nullptr && keyMode == 0))
        return;
    // The sort has to be stable: repeated tuples have the same name and so the same key, and keep
    // the order in which they were filled.
    std::stable_sort(Children.begin(), Children.end(),
                     [](const std::unique_ptr<TXTree>& a, const std::unique_ptr<TXTree>& b) {
                         return KeyLess(a->Key, b->Key);
                     });
}

// True when the node has a value of its own or keeps at least one child. A tuple without a value
// therefore goes once all its members are empty.
bool TXTree::PruneEmpty()
{
    // Children are visited from last to first; the empty ones are removed in one pass afterwards, so a
    // party with thousands of empty facts costs no more than one with none.
    std::vector<bool> keep(Children.size());
    bool holds = false;
    for (std::size_t i = Children.size(); i-- > 0;) {
        // The call must be made for each child, because it also prunes the child's subtree; as the
        // right-hand side of the || below it would be skipped once holds is true.
        keep[i] = Children[i]->PruneEmpty();
        holds = holds || keep[i];
    }
    std::size_t kept = 0;
    // Kept children close up in their old order: with keep 1, 0, 1 the third moves to the second
    // slot and the vector shrinks to two. Before the first gap a pointer is moved onto itself,
    // which unique_ptr allows.
    for (std::size_t i = 0; i < Children.size(); ++i)
        if (keep[i])
            Children[kept++] = std::move(Children[i]);
    Children.resize(kept);
    return holds || !Value.empty();
}

// ---------------------------------------------------------------------------------------------------------

TTaxData::TTaxData()
{
    // The root and all contexts point back at this object, so it must stay at one address.
    Root.Owner = this;
    for (auto& c : contexts_)
        c.Owner = this;
}

TTaxData::~TTaxData() = default;

void TTaxData::AddMessage(int severity, const std::string& text)
{
    // No list is attached until BindHolder has run, and messages before that are dropped.
    if (!Messages)
        return;
    // A text is stored again only with a lower number than before: after severity 3, the same text
    // at 5 is dropped and at 1 is added.
    for (const TXbrlMessage& m : *Messages)
        if (m.Text == text && m.Severity <= severity)
            return;
    Messages->push_back({text, severity});
}

// The cube letter goes before the element: letter T stands in row position 12, so every fact of
// that party gets context 13, Domestic, whatever its element or begin flag.
int TTaxData::ContextNumberFor(int element, bool begin) const
{
    for (int i = 0; i < kContextCount; ++i)
        if (i != 5 && Contains(kContextRows[i].letters, CubeLetter))
            return i + 1;
    if (CubeLetter == 'X' || CubeLetter == 'Y')
        return 6;
    if (Contains("acegikmo", CubeLetter))
        return 1;
    // For the remaining letters the element decides: an instant gets 3, or 5 with begin, and a
    // duration 2, or 4 with begin. Both begin contexts take their dates from the second period.
    // Element 0 counts as a duration.
    const bool instant = element != 0 && IsInstant(element);
    if (instant)
        return begin ? 5 : 3;
    return begin ? 4 : 2;
}

TXTree* TTaxData::AddNode(int element, const std::string& value, bool begin, bool isFact)
{
    if (!ActiveNode)
        ActiveNode = &Root;
    auto node = std::make_unique<TXTree>();
    node->Owner = this;
    node->Element = static_cast<std::uint16_t>(element);
    node->Value = value;
    node->Begin = begin ? 1 : 0;
    TXBuilderCust* builder = Owner ? Owner->Builder : nullptr;
    node->NodeId = builder ? builder->NextNodeId() : 0;
    // The node takes the override that is set on the builder at this moment, and MakeAttribute
    // later reads it from the node.
    if (builder)
        node->UnitOverride = builder->UnitOverride;
    node->Context = &Context(ContextNumberFor(element, begin));
    // Tuples are not counted, because they are written without a contextRef and must not cause a
    // context to be written.
    if (isFact)
        ++node->Context->Count;
    return ActiveNode->AddChild(std::move(node));
}

bool TTaxData::Push(int element, const std::string& value)
{
    // Pull has the same test, so a skipped Push is matched by a skipped Pull and the active node
    // stays right.
    if (element == 0 && Owner && Owner->PartyLevel)
        return true;
    if (!ActiveNode)
        ActiveNode = &Root;
    // The new node becomes the parent of everything added until the matching Pull.
    ActiveNode = AddNode(element, value, false, false);
    return true;
}

bool TTaxData::Pull(int element)
{
    if (element == 0 && Owner && Owner->PartyLevel)
        return true;
    if (!ActiveNode) {
        AddMessage(1, "Pull met lege ActiveTreeNode.");
        return false;
    }
    // Pull must name the node that is open. On a mismatch a message is stored and the active node
    // stays where it was.
    if (ActiveNode->Element == element) {
        ActiveNode = ActiveNode->Parent;
        return true;
    }
    AddMessage(1, "Pull van Name=" + std::string(ActiveNode->Element ? ElementName(ActiveNode->Element) : "")
                      + " door Name=" + std::string(element ? ElementName(element) : ""));
    return false;
}

bool TTaxData::AddFact(int element, const std::string& value, bool begin, bool, bool)
{
    // Trimmed once, so the check and the node see the same text. An empty value still makes a
    // node, which PruneEmpty takes out later.
    const std::string trimmed = Trim(value);
    if (!ActiveNode)
        ActiveNode = &Root;
    if (!Owner || !Owner->NoVerify)
        Verify(element, trimmed);
    AddNode(element, trimmed, begin, true);
    return true;
}

// ---------------------------------------------------------------------------------------------------------

THolder::THolder(std::unique_ptr<TTaxData> data) : data_(std::move(data))
{
    // Through this link the data reaches the builder, for node numbers and unit overrides, and the
    // holder's PartyLevel and NoVerify flags.
    data_->Owner = this;
}

THolder::~THolder() = default;

TXBuilderCust::TXBuilderCust() = default;
TXBuilderCust::~TXBuilderCust() = default;

void TXBuilderCust::ClearBuilder()
{
    holders_.clear();
    units_.clear();
    currencyUnits_.clear();
    namedContexts_.Clear();
    // These are plain pointers into the holders and the named contexts, so they have to go
    // together with their owners.
    allContexts_.clear();
}

bool TXBuilderCust::Start(std::vector<std::string>& output, const TXParams& params)
{
    // Only the addresses are kept, so the output list and the parameters must outlive
    // FinishInstance.
    output_ = &output;
    params_ = &params;
    busy_ = 1;
    if (Trim(params.DitJaar).size() != 4)
        throw EHlvFouten("TXBuilderCust.Start: Foutieve DitJaar " + params.DitJaar);
    if (Trim(params.VolgJaar).size() != 4)
        throw EHlvFouten("TXBuilderCust.Start: Foutieve VolgJaar " + params.VolgJaar);
    const std::string dit = Trim(params.DitJaar);
    const std::string volg = Trim(params.VolgJaar);
    // Kinds 4 to 8 carry VolgJaar in the name, 18 carries no year and the others DitJaar: kind 1
    // with DitJaar 2021 gives bd-rpt-vpb-aangifte-2021.xsd. Kind 12 has no case and throws as
    // unknown.
    switch (params.ReportKind) {
    case 1: schemaName_ = "bd-rpt-vpb-aangifte-" + dit + ".xsd"; break;
    case 2: schemaName_ = "bd-rpt-ihz-aangifte-" + dit + ".xsd"; break;
    case 3: throw EHlvFouten("TXBuilderCust.Start. Report Loon is nog niet gedefinieerd");
    case 4: schemaName_ = "bd-rpt-ob-aangifte-" + volg + ".xsd"; break;
    case 5: schemaName_ = "bd-rpt-ob-suppletie-" + volg + ".xsd"; break;
    case 6: schemaName_ = "bd-rpt-icp-opgaaf-" + volg + ".xsd"; break;
    case 7: schemaName_ = "bd-rpt-ihz-verzoekwijzigingva-" + volg + ".xsd"; break;
    case 8: schemaName_ = "bd-rpt-vpb-verzoekwijzigingva-" + volg + ".xsd"; break;
    case 9: schemaName_ = "rpt-bd-ih-sba-" + dit + ".xsd"; break;
    case 10: schemaName_ = "rpt-bd-vpb-sba-" + dit + ".xsd"; break;
    case 11: schemaName_ = "rpt-bd-zvw-sba-" + dit + ".xsd"; break;
    case 13: schemaName_ = "rpt-kvk-fiscaal-publicatiestukken-" + dit + ".xsd"; break;
    case 14: schemaName_ = "rpt-kvk-kleine-rechtspersoon-publicatiestukken-" + dit + ".xsd"; break;
    case 15: schemaName_ = "rpt-bd-ihz-vpb-uitstel-" + dit + ".xsd"; break;
    case 16: schemaName_ = "rpt-bd-ihz-vpb-aanwijsposten-" + dit + ".xsd"; break;
    case 17: schemaName_ = "bd-rpt-tsl-" + dit + ".xsd"; break;
    case 18: schemaName_ = "bd-rpt-uzgb.xsd"; break;
    case 19: schemaName_ = "bd-rpt-schenk-aangifte-" + dit + ".xsd"; break;
    case 20: schemaName_ = "bd-rpt-erf-aangifte-" + dit + ".xsd"; break;
    default: throw EHlvFouten("TXBuilderCust.Start(): Aangiftesoort onbekend");
    }
    // Holders are removed here, so they must be added after Start. The checks above come first, so
    // a refused Start leaves the earlier content in place.
    ClearBuilder();
    // The order is fixed: MakeAttribute and UnitForOverride find EUR at position 0, pure at 1 and
    // the functional currency, if there is one, at 2.
    AddUnit("EUR", "iso4217:EUR");
    AddUnit("pure", "xbrli:pure");
    if (!params.FunctionalCurrency.empty())
        AddUnit(params.FunctionalCurrency, "iso4217:" + params.FunctionalCurrency);
    return true;
}

void TXBuilderCust::AddHolder(std::unique_ptr<THolder> holder, const std::string& explicitIdentifier, int serial)
{
    holder->Builder = this;
    // The plain pointer is taken before the move, after which the parameter is empty.
    THolder* h = holder.get();
    holders_.push_back(std::move(holder));
    BindHolder(h->TaxData(), explicitIdentifier, serial);
}

bool TXBuilderCust::BindHolder(TTaxData& data, const std::string& explicitIdentifier, int serial)
{
    // All parties write into the builder's own lists, so the builder must outlive their data.
    data.Messages = &messages_;
    data.EmptyValues = &emptyValues_;
    data.Serial = serial;
    data.ExplicitIdentifier = explicitIdentifier;
    return true;
}

TTaxData& TXBuilderCust::HolderTaxData(int index)
{
    // An index out of range throws; a negative one becomes a huge unsigned number and throws too.
    return holders_.at(static_cast<std::size_t>(index))->TaxData();
}

bool TXBuilderCust::ElementInFunctionalCurrency(int) const { return false; }

void TXBuilderCust::AddLine(std::string_view text)
{
    // Only the two ends are trimmed, so a block of several lines keeps its inner indentation.
    std::string t = Trim(text);
    if (!t.empty() && output_)
        output_->push_back(std::move(t));
}

void TXBuilderCust::AddLine(std::string&& text)
{
    // Trimmed in place: the block of facts is megabytes long and is not copied again.
    const std::string_view kept = TrimView(text);
    if (kept.size() != text.size()) {
        // The offset is worked out before the text changes, because the view looks into it. The
        // tail goes first so that the offset still fits: "  ab " is cut to "  ab" and then to
        // "ab".
        const std::size_t begin = static_cast<std::size_t>(kept.data() - text.data());
        text.erase(begin + kept.size());
        text.erase(0, begin);
    }
    if (!text.empty() && output_)
        output_->push_back(std::move(text));
}

void TXBuilderCust::AddUnit(const std::string& id, const std::string& measure)
{
    units_.push_back(std::make_unique<TXUnit>(id, measure));
}

void TXBuilderCust::StoreMessage(int severity, const std::string& text)
{
    // Repeated texts are kept here, unlike in TTaxData::AddMessage.
    messages_.push_back({text, severity});
}

bool TXBuilderCust::FinishInstance()
{
    // Named contexts must be in place by now, as this step collects them into the list that
    // WriteXML goes through.
    PrepareContexts();
    if (!FillHolders())
        return false;
    if (!WriteXML())
        return false;
    busy_ = 0;
    return true;
}

void TXBuilderCust::DefineContexts(TTaxData& party, const TXParams& params)
{
    // An unknown cube letter throws here, before any context of the party is changed.
    const std::uint8_t kind = params.GiveParty(party.CubeLetter);
    for (int i = 0; i < TTaxData::kContextCount; ++i) {
        const ContextRow& row = kContextRows[i];
        TXContext& c = party.Context(i + 1);
        c.PartyName = party.PartyName;
        c.Suffix = row.suffix;
        c.PartyKind = kind;
        c.Main = i == 0 ? 1 : 0;
        c.Instant = row.instant;
        c.Begin = row.begin;
        c.Residence = row.residence;
        c.Earnings = row.earnings;
        c.Taxpayer = row.taxpayer;
        c.SameAsLink = nullptr;
        c.Written = 0;
        // Dates fixed beforehand are kept, except in the sixth context, which takes the period of
        // the parameters regardless.
        if (!c.DatesFixed || i == 5) {
            c.StartDate = row.secondPeriod ? params.StartDate2 : params.StartDate;
            c.EndDate = row.secondPeriod ? params.EndDate2 : params.EndDate;
        }
        // An explicit identifier goes to contexts 1 to 5; the others get an empty one.
        if (!party.ExplicitIdentifier.empty())
            c.Identifier = i < 5 ? party.ExplicitIdentifier : std::string();
        else
            c.Identifier = params.GiveFinum(party.CubeLetter);
    }
}

void TXBuilderCust::PrepareContexts()
{
    allContexts_.clear();
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        TTaxData& party = holders_[i]->TaxData();
        if (party.PartyName.empty())
            party.PartyName = "P" + std::to_string(i);
        DefineContexts(party, *params_);
        for (int n = 1; n <= TTaxData::kContextCount; ++n)
            allContexts_.push_back(&party.Context(n));
    }
    // Named contexts come last, so one that equals a party's context links to it and facts refer
    // to the party's id.
    for (int i = 0; i < namedContexts_.Count(); ++i)
        allContexts_.push_back(namedContexts_.Item(i));

    // Each context links to the latest earlier context of equal content, so a chain ends at the first of
    // its kind. A key of the compared fields finds that context without comparing every pair.
    std::unordered_map<std::string, TXContext*> latest;
    latest.reserve(allContexts_.size());
    for (TXContext* c : allContexts_) {
        c->SameAsLink = nullptr;
        std::string key;
        key.reserve(64);
        const int serial = c->Owner ? c->Owner->Serial : 0;
        // The separator keeps fields of varying length apart: "ab" with "c" and "a" with "bc"
        // would otherwise give the same key. The small codes after them take one character each
        // and need none.
        key.append(c->Identifier).append("\x1F").append(c->StartDate).append("\x1F").append(c->EndDate);
        key.append("\x1F").append(std::to_string(serial)).append("\x1F");
        key += static_cast<char>('0' + c->Main);
        key += static_cast<char>('0' + c->Instant);
        key += static_cast<char>('0' + c->PartyKind);
        key += static_cast<char>('0' + c->Begin);
        key += static_cast<char>('0' + c->Residence);
        key += static_cast<char>('0' + c->Earnings);
        key += static_cast<char>('0' + c->Taxpayer);
        // With equal contexts A, B and C in this order, B links to A and C to B, so Last gives A
        // for all three.
        auto [it, inserted] = latest.try_emplace(std::move(key), c);
        if (!inserted) {
            c->SameAsLink = it->second;
            it->second = c;
        }
    }
}

bool TXBuilderCust::FillHolders()
{
    for (auto& holder : holders_) {
        if (!holder->Fill())
            return false;
        // Pruned before anything is written, so that tuples without content do not appear as empty
        // elements.
        holder->TaxData().Root.PruneEmpty();
    }
    return true;
}

bool TXBuilderCust::WriteXML()
{
    const int kind = params_->ReportKind;
    AddLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    bool rooted = false;
    switch (kind) {
    case 1: case 2: case 4: case 5: case 6: rooted = WriteRootAangifte(); break;
    case 7: rooted = WriteRootVerzoekIh(); break;
    case 8: rooted = WriteRootVerzoekVpb(); break;
    case 13: case 14: rooted = WriteRootKvk(); break;
    case 9: case 10: case 11: rooted = WriteRootSba(); break;
    case 15: rooted = WriteRootUitstel(); break;
    case 16: rooted = WriteRootAanwijsposten(); break;
    case 17: rooted = WriteRootTsl(); break;
    case 18: rooted = WriteRootUzgb(); break;
    case 19: rooted = WriteRootSchenk(); break;
    case 20: rooted = WriteRootErf(); break;
    default: throw EHlvFouten("TXBuilderCust.WriteXML(): Onbekend fAangifteSoort");
    }
    if (!rooted)
        return false;

    // Kinds outside this list get contexts without dimension members.
    const bool withScenario = kind == 1 || kind == 2 || (kind >= 9 && kind <= 11) || kind == 13 || kind == 14;
    const bool trimmed = kind == 8;
    for (TXContext* c0 : allContexts_) {
        std::int32_t passed = 0;
        TXContext* c = c0;
        // Adds up the counts of the contexts passed on the way to the end of the chain, leaving
        // out the end itself.
        while (c->SameAsLink) {
            passed += c->Count;
            c = c->SameAsLink;
        }
        // Facts refer to the end of the chain, so it must be written even when only a linked
        // context was counted. With A at 0 and B, linked to A, at 3, A is skipped on its own turn
        // and gets 3 and is written on B's turn.
        if (c->Count == 0 && passed > 0)
            c->Count = passed;
        // Several contexts can lead to the same end; the flag keeps it from being written twice.
        if (!c->Written && c->Count != 0) {
            c->Written = 1;
            AddLine(c->WriteXML(!withScenario, trimmed));
        }
    }

    // Reserved once: growing a block of megabytes step by step costs more than writing it.
    std::string facts;
    // The 160 bytes per node are only an estimate for the reservation; a longer text simply grows.
    facts.reserve(static_cast<std::size_t>(nodeCounter_) * 160);
    // The facts are put into a separate text before the units are written, because MakeAttribute
    // counts the units while it writes the facts and only counted units appear. In the output the
    // units still come first.
    for (auto& holder : holders_) {
        TTaxData& party = holder->TaxData();
        party.Root.PrepareKey(params_->KeyMode);
        party.Root.SortByKey(params_->KeyMode);
        if (!WriteFacts(party, facts))
            return false;
    }
    for (const auto& unit : units_)
        if (unit->Count > 0)
            AddLine(unit->Text());
    for (const auto& unit : currencyUnits_)
        if (unit->Count > 0)
            AddLine(unit->Text());
    AddLine(std::move(facts));
    AddLine("</xbrli:xbrl>");
    return true;
}

bool TXBuilderCust::WriteFacts(TTaxData& party, std::string& lines)
{
    // The root is only a container and gives no element. The text is shared by all parties, so
    // their facts follow one another in holder order.
    for (auto& child : party.Root.Children)
        WriteNode(*child, 0, lines);
    return true;
}

void TXBuilderCust::WriteNode(TXTree& node, int level, std::string& lines)
{
    const std::string_view name = node.Owner->ElementName(node.Element);
    if (!lines.empty())
        lines += kCrLf;
    // A node without children is written as a fact with attributes and value. A node with children
    // gets a bare tag: its value is not written but names the context of its members.
    if (node.Children.empty()) {
        lines += IndentXmlLine(Element(name, MakeAttribute(node), node.Value), level);
        return;
    }
    lines += IndentXmlLine("<" + std::string(name) + ">", level);
    for (auto& child : node.Children)
        WriteNode(*child, level + 1, lines);
    lines += kCrLf;
    lines += IndentXmlLine("</" + std::string(name) + ">", level);
}

TXUnit* TXBuilderCust::UnitForOverride(const std::string& code)
{
    // The code is brought to a three-letter id, so " usd" finds or makes the unit USD.
    std::string id = UpCaseStr(Trim(code)).substr(0, 3);
    // The standing units are returned uncounted and MakeAttribute counts them; the currency units
    // below are counted here. Each use must raise a count exactly once.
    if (!units_.empty() && id == units_[0]->Id)
        return units_[0].get();
    if (units_.size() > 2 && id == units_[2]->Id)
        return units_[2].get();
    for (auto& unit : currencyUnits_)
        if (unit->Id == id) {
            ++unit->Count;
            return unit.get();
        }
    currencyUnits_.push_back(std::make_unique<TXUnit>(id, "iso4217:" + id));
    currencyUnits_.back()->Count = 1;
    return currencyUnits_.back().get();
}

std::string TXBuilderCust::MakeAttribute(const TXTree& node)
{
    TTaxData& party = *node.Owner;
    TXContext* context = node.Context ? node.Context->Last() : nullptr;
    // Data type 0 marks a tuple, which has neither context nor unit.
    if (party.DataTypeIndex(node.Element) == 0)
        return {};
    // A value on the parent tuple is the id of a named context and replaces the context chosen
    // when the fact was added.
    if (node.Parent && !node.Parent->Value.empty()) {
        TXContext* named = namedContexts_.Find(node.Parent->Value);
        // A tuple that names a context no one made would give a reference to nothing.
        if (!named)
            throw EHlvFouten("TTaxData.MakeAttribute: Onbekende context " + node.Parent->Value);
        context = named->Last();
    }
    std::string attributes = " contextRef=\"" + context->GetNameStr() + "\"";
    TXUnit* unit = nullptr;
    const int kind = party.DataKind(node.Element);
    switch (kind) {
    case dkMonetary:
        // The functional currency goes before a unit override, and EUR is used when neither
        // applies.
        if (!params_->FunctionalCurrency.empty() && units_.size() > 2
            && ElementInFunctionalCurrency(node.Element)) {
            unit = units_[2].get();
            ++unit->Count;
        } else if (!node.UnitOverride.empty()) {
            unit = UnitForOverride(node.UnitOverride);
            // Only the standing units are counted here, as UnitForOverride has already counted any
            // other currency.
            if (unit == units_[0].get() || (units_.size() > 2 && unit == units_[2].get()))
                ++unit->Count;
        } else {
            unit = units_[0].get();
            ++unit->Count;
        }
        break;
    case dkInteger:
    case dkPercentage:
    case dkDecimal:
        // Numbers that are not amounts of money take the unit pure.
        unit = units_[1].get();
        ++unit->Count;
        break;
    case dkText:
    case dkBoolean:
    case dkDate:
        break;
    default:
        throw EHlvFouten("TTaxData.MakeAttribute: Onbekend DataKind");
    }
    if (unit) {
        attributes += " unitRef=\"" + unit->Id + "\"";
        // INF states that the value is exact as written; numeric facts need this next to their
        // unit, while text, boolean and date facts have neither.
        attributes += " decimals=\"INF\"";
    }
    return attributes;
}

std::string JoinInstanceLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    // Two bytes per line cover the breaks, one more than is used: three lines get two breaks and
    // none at the end.
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += kCrLf;
        text += lines[i];
    }
    return text;
}

} // namespace halvorin

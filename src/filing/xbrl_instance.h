#pragma once

// The XBRL instance model and writer: report parameters, units, contexts, the element tree of each filing
// party and the builder that writes them all as text lines. No XML document is built: the instance is the
// output lines joined by CR LF. Programming faults raise EHlvFouten with a text that begins with the class
// and operation; value problems go to the builder's message list.

#include "filing/xbrl_element_table.h"
#include "foundation/house_base.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class TTaxData;
class THolder;
class TXBuilderCust;

// Two blanks per level before the text.
std::string IndentXmlLine(std::string_view text, int level);
// Two blanks put in front while the text is shorter than the width.
std::string PadToWidth(std::string_view text, int width);
// "ddmmyyyy" to "yyyy-mm-dd"; "" and "1700-01-01" pass unchanged; any other length than 8 raises.
std::string MakeXBRLDate(std::string_view ddmmyyyy);

// Party kinds of the party dimension.
enum TXPartyKind : std::uint8_t { pkDeclarant = 1, pkPartner, pkCompany, pkHoldingCompany, pkSubsidiaryCompany };

class TXParams : public TObject {
public:
    std::uint8_t ReportKind = 1;       // 1..20, 1 the VPB return
    std::string DeclarantFinum;
    std::string PartnerFinum;
    std::string FunctionalCurrency;    // ISO 4217 code, empty for euros only
    std::string StartDate, EndDate;    // yyyy-mm-dd
    std::string StartDate2, EndDate2;  // the second period (contexts VJ and VJI)
    std::string DitJaar, VolgJaar;     // four characters each
    std::uint8_t KeyMode = 0;          // 0, 1 or 2, see TXTree::PrepareKey
    std::uint8_t ReportUnfilled = 0;

    // The fiscal number a party with this cube letter carries.
    std::string GiveFinum(char letter) const;
    // TXPartyKind of the cube letter.
    std::uint8_t GiveParty(char letter) const;
};

class TXUnit : public TObject {
public:
    TXUnit(std::string id, std::string measure) : Id(std::move(id)), Measure(std::move(measure)) {}
    std::string Id;
    std::string Measure;
    int Count = 0;
    // Three lines: opening tag with the id, the measure, the closing tag.
    std::string Text() const;
};

class TXContext : public TObject {
public:
    std::string PartyName;
    std::string Suffix;
    TTaxData* Owner = nullptr;
    std::uint8_t Main = 0;
    std::uint8_t Instant = 0;
    std::uint8_t Begin = 0;
    TXContext* SameAsLink = nullptr;
    std::string Identifier;
    std::string StartDate, EndDate;
    std::uint8_t PartyKind = 0;
    std::uint8_t Written = 0;
    std::int32_t Count = 0;
    std::uint8_t DatesFixed = 0;
    std::uint8_t Residence = 0;  // 0 none, 1 Netherlands, 2 Abroad
    std::uint8_t Earnings = 0;   // 0 none, 1 National, 2 World
    std::uint8_t Taxpayer = 0;   // 0 none, 1 Foreign, 2 Domestic

    std::string GetNameStr() const;
    std::string GetPartyStr() const;
    std::string GetTimeMember() const;
    // Equal content: everything but the suffix and the party name.
    bool SameAs(const TXContext& other) const;
    // The end of the same-as chain (this context when it has no link).
    TXContext* Last();
    // The context element as text, lines joined by CR LF; empty when no fact uses the context. Trimmed lines
    // have no indentation.
    std::string WriteXML(bool withoutScenario, bool trimmedLines = false) const;
};

// Contexts made by name, owned by the list.
class TContextList : public TObject {
public:
    TXContext* Add(std::unique_ptr<TXContext> context);
    // The first context whose id equals the text, or none.
    TXContext* Find(std::string_view id) const;
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    TXContext* Item(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }

private:
    std::vector<std::unique_ptr<TXContext>> items_;
};

class TIcpContextList : public TContextList {};

// One element occurrence in a party's tree; the root has element 0 and no parent.
class TXTree : public TObject {
public:
    TXTree* Parent = nullptr;
    TTaxData* Owner = nullptr;
    std::uint16_t Element = 0;
    std::string Value;
    std::int32_t NodeId = 0;
    std::uint8_t Begin = 0;
    TXContext* Context = nullptr;
    std::string Key;
    std::string UnitOverride;
    std::vector<std::unique_ptr<TXTree>> Children;

    TXTree* AddChild(std::unique_ptr<TXTree> child);
    void Clear() { Children.clear(); }
    // Sets the key of every node below this one (this node is the party's root).
    void PrepareKey(int keyMode);
    // Sorts the children of every node by key, depth first; the root itself stays unsorted in mode 0.
    void SortByKey(int keyMode);
    // Removes every node below this one whose subtree holds no value; true when this subtree holds one.
    bool PruneEmpty();
};

struct TXbrlMessage {
    std::string Text;
    int Severity = 0;  // 0 information, 1 error
};

// The element table and element tree of one party with its twenty contexts. The element-table accessors are
// the table's own (TBedr_Custom for the VPB).
class TTaxData : public TObject {
public:
    static constexpr int kContextCount = 20;

    TTaxData();
    ~TTaxData() override;
    TTaxData(const TTaxData&) = delete;
    TTaxData& operator=(const TTaxData&) = delete;

    virtual int RowIndex(int element) const = 0;
    virtual std::string_view ElementName(int element) const = 0;
    virtual std::string_view ElementLabel(int element) const = 0;
    virtual int DataKind(int element) const = 0;
    virtual int DataTypeIndex(int element) const = 0;
    virtual void DataTypeRecord(int typeIndex, TDataTypeRec& record) const = 0;
    virtual bool IsInstant(int element) const = 0;
    virtual bool AlwaysWritten(int element) const = 0;
    virtual int ParentTuple(int element) const = 0;
    virtual std::string_view CubeLetters(int element) const = 0;
    virtual int MaxOccurrences(int element) const = 0;
    virtual int Position(int element) const = 0;

    // Checks the value against the element's item type (messages only); always true.
    bool Verify(int element, std::string_view value);
    // Stores the message unless the list holds the same text with a severity not above this one.
    void AddMessage(int severity, const std::string& text);

    // A new node for the element under the active node (the root when there is none), with the context its
    // cube letter and the element choose and the builder's unit override. A fact raises its context's use.
    TXTree* AddNode(int element, const std::string& value, bool begin, bool isFact);
    // Opens a tuple: a node for the element (the party's own level, element 0, does nothing while the holder's
    // party-level flag is set) that becomes the active node. Always true.
    bool Push(int element, const std::string& value = std::string());
    // Closes the tuple of the element: its parent becomes the active node. False with an error message when
    // there is no active node or the active node is another element.
    bool Pull(int element);
    // A fact under the active node: the value trimmed and verified (unless the holder's no-verify flag is
    // set), the begin flag choosing the start-of-period context. Always true.
    bool AddFact(int element, const std::string& value, bool begin, bool force, bool alwaysWritten);
    // The context a node of the element takes (1-based row of the context table, then the context itself).
    int ContextNumberFor(int element, bool begin) const;
    TXContext& Context(int number) { return contexts_.at(static_cast<std::size_t>(number - 1)); }
    const TXContext& Context(int number) const { return contexts_.at(static_cast<std::size_t>(number - 1)); }

    TXTree Root;
    std::vector<std::string>* EmptyValues = nullptr;
    std::vector<TXbrlMessage>* Messages = nullptr;
    TXTree* ActiveNode = nullptr;
    std::string ExplicitIdentifier;
    std::int32_t Serial = 0;
    THolder* Owner = nullptr;
    char CubeLetter = ' ';
    std::string PartyName;
    std::uint8_t TableKind = 0;

private:
    std::array<TXContext, kContextCount> contexts_;
};

// A filing party: its party data (owned) and the fill that writes its facts.
class THolder : public TObject {
public:
    explicit THolder(std::unique_ptr<TTaxData> data);
    ~THolder() override;
    virtual bool Fill() = 0;

    TTaxData& TaxData() { return *data_; }
    TXBuilderCust* Builder = nullptr;
    std::uint8_t NoVerify = 0;
    std::uint8_t PartyLevel = 1;

private:
    std::unique_ptr<TTaxData> data_;
};

class TXBuilderCust : public TObject {
public:
    TXBuilderCust();
    ~TXBuilderCust() override;
    TXBuilderCust(const TXBuilderCust&) = delete;
    TXBuilderCust& operator=(const TXBuilderCust&) = delete;

    // Keeps the output and the parameters (neither owned), checks the years, chooses the schema name by the
    // report kind and clears the builder; the units EUR, pure and the functional currency are made.
    bool Start(std::vector<std::string>& output, const TXParams& params);
    void AddHolder(std::unique_ptr<THolder> holder, const std::string& explicitIdentifier, int serial);
    virtual bool BindHolder(TTaxData& data, const std::string& explicitIdentifier, int serial);
    // Contexts, fills and writing; false when a fill or the root writer fails.
    bool FinishInstance();
    bool WriteXML();
    std::string MakeAttribute(const TXTree& node);
    void AddLine(std::string_view text);
    void AddLine(std::string&& text);
    void AddLine(const char* text) { AddLine(std::string_view(text)); }
    void AddLine(const std::string& text) { AddLine(std::string_view(text)); }
    void AddUnit(const std::string& id, const std::string& measure);
    void StoreMessage(int severity, const std::string& text);
    int HolderCount() const { return static_cast<int>(holders_.size()); }
    TTaxData& HolderTaxData(int index);

    // Whether an amount of the element is in the functional currency; false here.
    virtual bool ElementInFunctionalCurrency(int element) const;

    const std::vector<TXbrlMessage>& Messages() const { return messages_; }
    const std::vector<std::string>& EmptyValues() const { return emptyValues_; }
    const std::string& SchemaName() const { return schemaName_; }
    bool Busy() const { return busy_ != 0; }
    const TXParams* Params() const { return params_; }
    TIcpContextList& NamedContexts() { return namedContexts_; }
    const std::vector<TXContext*>& AllContexts() const { return allContexts_; }
    int NextNodeId() { return ++nodeCounter_; }
    std::string UnitOverride;

protected:
    // Root element and schema reference per group of report kinds.
    virtual bool WriteRootAangifte() = 0;       // kinds 1, 2, 4 to 6
    virtual bool WriteRootVerzoekIh() = 0;      // kind 7
    virtual bool WriteRootVerzoekVpb() = 0;     // kind 8
    virtual bool WriteRootKvk() = 0;            // kinds 13, 14
    virtual bool WriteRootSba() = 0;            // kinds 9 to 11
    virtual bool WriteRootUitstel() = 0;        // kind 15
    virtual bool WriteRootAanwijsposten() = 0;  // kind 16
    virtual bool WriteRootTsl() = 0;            // kind 17
    virtual bool WriteRootUzgb() = 0;           // kind 18
    virtual bool WriteRootSchenk() = 0;         // kind 19
    virtual bool WriteRootErf() = 0;            // kind 20

    void PrepareContexts();
    void DefineContexts(TTaxData& party, const TXParams& params);
    bool FillHolders();
    bool WriteFacts(TTaxData& party, std::string& lines);

private:
    TXUnit* UnitForOverride(const std::string& code);
    void WriteNode(TXTree& node, int level, std::string& lines);
    void ClearBuilder();

    std::vector<std::unique_ptr<TXUnit>> units_;
    std::vector<std::unique_ptr<THolder>> holders_;
    std::vector<std::string> emptyValues_;
    std::vector<TXbrlMessage> messages_;
    std::vector<std::string>* output_ = nullptr;
    TIcpContextList namedContexts_;
    std::vector<TXContext*> allContexts_;
    std::uint8_t busy_ = 0;
    std::string schemaName_;
    const TXParams* params_ = nullptr;
    std::vector<std::unique_ptr<TXUnit>> currencyUnits_;
    std::int32_t nodeCounter_ = 0;
};

// The instance text: the output lines joined by CR LF.
std::string JoinInstanceLines(const std::vector<std::string>& lines);

} // namespace halvorin

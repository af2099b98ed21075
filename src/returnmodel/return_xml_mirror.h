#pragma once

// The XML mirror of a return: a tree of named elements that the body routine of the return document fills in
// element mode, and the file written from it. The tree keeps insertion order; every value in it is already
// escaped, so the file holds only ASCII.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class TCorvaneNode {
public:
    explicit TCorvaneNode(std::string naam = {}, std::string waarde = {}, TCorvaneNode* ouder = nullptr);
    virtual ~TCorvaneNode();
    TCorvaneNode(const TCorvaneNode&) = delete;
    TCorvaneNode& operator=(const TCorvaneNode&) = delete;

    TCorvaneNode* Parent = nullptr;  // not owned; none for the root
    std::string Value;               // empty for a group
    std::string Name;
    std::uint8_t GroupFlag = 0;      // set for a node opened as a group

    int Count() const { return static_cast<int>(kinderen_.size()); }
    TCorvaneNode& Child(int index) const { return *kinderen_.at(static_cast<std::size_t>(index)); }
    TCorvaneNode& AddChild(std::string naam, std::string waarde);
    // Frees every child.
    void ClearChildren() { kinderen_.clear(); }

    // Appends the node as lines, indented two spaces per depth level. A value node gives one line
    // "<name>value</name>"; a node with children, or a group, gives its opening tag, its children at
    // depth + 1, and its closing tag on lines of their own.
    virtual bool WriteXml(std::vector<std::string>& regels, int diepte) const;
    // Removes every empty child, from the last to the first, and prunes the others in turn.
    void Prune();
    // No value, and either a group without children or only empty children.
    bool IsEmpty() const;

private:
    std::vector<std::unique_ptr<TCorvaneNode>> kinderen_;
};

// What the caller gives for the head of the file.
struct TXMLMetadata {
    std::string ProgrammaNaam;
    std::string Versienummer;
    std::int32_t Soort = 0;
    std::string Status;
    std::string Datum;
    std::string DocumentDatumTijd;
    std::string DatumVerzonden;
    std::string AangeverGUID;
    std::string BetaaldBTW;
    std::string BetaaldVPB;
    std::string BetaaldLB;
};

class TTreeRoot : public TCorvaneNode {
public:
    explicit TTreeRoot(std::string naam);

    // Adds a value to the current group; an empty name becomes "Element" and the next element number,
    // counted over the whole tree.
    void AddElement(const std::string& naam, const std::string& waarde);
    // Opens a group in the current group and makes it current; an empty name becomes "Tuple" and the next
    // group number.
    void OpenTuple(const std::string& naam);
    // Closes the current group, which must carry the given name ("TTreeRoot.CloseTuple. ElementName is
    // anders: " and the name otherwise). At the root nothing happens.
    void CloseTuple(const std::string& naam);
    // Frees the whole tree and restarts both counters.
    void Clear();
    TCorvaneNode* Current() const { return huidig_; }

    // The lines of the file: the XML declaration, the head lines and the tree (pruned first unless empty
    // groups are kept). The current date and time of the head are given as a day number.
    std::vector<std::string> XmlRegels(const TXMLMetadata& metadata, bool legeGroepenHouden, double nu);
    // Writes those lines, each ending in CR LF, through a temporary file renamed over the target; false when
    // the file could not be written (the old file then stays as it was).
    bool SaveXml(const std::string& bestandsNaam, const TXMLMetadata& metadata, bool legeGroepenHouden);

private:
    TCorvaneNode* huidig_;
    std::uint16_t elementTeller_ = 0;
    std::uint16_t groepTeller_ = 0;
};

// The element name of a value name: trimmed; the signs " !@#$%^&*()+~-={}|[]\:";<>?,./" dropped, and the
// next kept character made upper case; e, o and u with accents folded to the plain letter; other characters
// above 126 become "X"; the first kept character upper case.
std::string XmlElementName(const std::string& naam);

// The element text of a Windows-1252 value: trimmed; "&", "<" and ">" as entities; every character above 127
// as a reference to its Unicode code point ("&#233;" for e acute, "&#x20AC;" for the euro sign, "&#8220;"
// for a left double quote); tab, line feed and carriage return as references; other control characters
// below 32, which XML cannot hold, left out.
std::string XmlEscapeValue(const std::string& waarde);

// The file name of the online service's copy of a return file: the return file's name with ".SaaS.xml".
std::string SaasXmlBestandsNaam(const std::string& aangifteBestand);

} // namespace halvorin

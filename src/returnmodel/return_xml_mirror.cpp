/*
 * Builds an XML copy of a return in memory and writes it to disk. Callers fill the tree through
 * one cursor, the current group: opening a tuple moves it down, closing moves it back to the
 * parent, and added elements land where it stands. Saving prunes empty nodes if asked, turns the
 * tree into lines, puts the head lines inside the root element and hands the joined text to an
 * atomic file write. The tree stores and writes names and values as given, so they must have gone
 * through the two conversion functions at the end before they are added.
 */
#include "returnmodel/return_xml_mirror.h"

#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/house_base.h"
#include "foundation/text_encoding.h"

#include <string_view>

namespace halvorin {

namespace {

// Trims blanks and control characters at both ends.
std::string_view Bijgesneden(std::string_view tekst)
{
    while (!tekst.empty() && static_cast<unsigned char>(tekst.front()) <= ' ') tekst.remove_prefix(1);
    while (!tekst.empty() && static_cast<unsigned char>(tekst.back()) <= ' ') tekst.remove_suffix(1);
    return tekst;
}

// A dropped sign also makes the next kept character a capital: "Naam & adres" becomes "NaamAdres".
constexpr std::string_view kWeggelatenTekens = " !@#$%^&*()+~-={}|[]\\:\";<>?,./";

// e, o and u with accents, in Windows-1252, folded to the plain letter.
unsigned char ZonderAccent(unsigned char c)
{
    switch (c) {
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'e';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E';
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: return 'o';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: return 'O';
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: return 'u';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return 'U';
    default: return c;
    }
}

} // namespace

TCorvaneNode::TCorvaneNode(std::string naam, std::string waarde, TCorvaneNode* ouder)
    : Parent(ouder), Value(std::move(waarde)), Name(std::move(naam))
{
}

TCorvaneNode::~TCorvaneNode() = default;

TCorvaneNode& TCorvaneNode::AddChild(std::string naam, std::string waarde)
{
    // Children live on the heap, so the returned reference and the cursor of the root stay valid
    // when the vector grows.
    kinderen_.push_back(std::make_unique<TCorvaneNode>(std::move(naam), std::move(waarde), this));
    return *kinderen_.back();
}

bool TCorvaneNode::WriteXml(std::vector<std::string>& regels, int diepte) const
{
    const std::string inspringing(static_cast<std::size_t>(diepte) * 2, ' ');
    // A group without children still gets separate opening and closing lines. If a node has
    // children, its own Value is not written.
    if (kinderen_.empty() && !GroupFlag) {
        regels.push_back(inspringing + "<" + Name + ">" + Value + "</" + Name + ">");
        return true;
    }
    regels.push_back(inspringing + "<" + Name + ">");
    for (const auto& kind : kinderen_) kind->WriteXml(regels, diepte + 1);
    regels.push_back(inspringing + "</" + Name + ">");
    return true;
}

bool TCorvaneNode::IsEmpty() const
{
    // GroupFlag plays no part here, so an opened group that holds no value at any depth counts as
    // empty too.
    if (!Value.empty()) return false;
    for (const auto& kind : kinderen_) {
        if (!kind->IsEmpty()) return false;
    }
    return true;
}

void TCorvaneNode::Prune()
{
    // Going backwards keeps the remaining indexes right after an erase. The node on which this is
    // called stays, even when it is empty itself.
    for (std::size_t i = kinderen_.size(); i-- > 0;) {
        if (kinderen_[i]->IsEmpty()) {
            kinderen_.erase(kinderen_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            kinderen_[i]->Prune();
        }
    }
}

TTreeRoot::TTreeRoot(std::string naam) : TCorvaneNode(std::move(naam)), huidig_(this)
{
    // The flag makes an empty root write its opening tag on a line of its own, which `XmlRegels`
    // needs as the place to insert the head.
    GroupFlag = 1;
}

void TTreeRoot::AddElement(const std::string& naam, const std::string& waarde)
{
    std::string element = naam;
    if (element.empty()) element = "Element" + std::to_string(++elementTeller_);
    huidig_->AddChild(std::move(element), waarde);
}

void TTreeRoot::OpenTuple(const std::string& naam)
{
    if (huidig_ == nullptr) return;
    std::string groep = naam;
    // The generated name is also the one to close with: the first unnamed group must be closed as
    // "Tuple1".
    if (groep.empty()) groep = "Tuple" + std::to_string(++groepTeller_);
    TCorvaneNode& kind = huidig_->AddChild(std::move(groep), {});
    kind.GroupFlag = 1;
    huidig_ = &kind;
}

void TTreeRoot::CloseTuple(const std::string& naam)
{
    if (huidig_ == this || huidig_ == nullptr) return;
    // The cursor has not moved yet when this throws, so the same group remains current.
    if (huidig_->Name != naam) throw EHlvFouten("TTreeRoot.CloseTuple. ElementName is anders: " + naam);
    huidig_ = huidig_->Parent;
}

void TTreeRoot::Clear()
{
    ClearChildren();
    // The cursor may point at a group that was just freed, so it must return to the root before
    // anything is added.
    huidig_ = this;
    elementTeller_ = 0;
    groepTeller_ = 0;
}

std::vector<std::string> TTreeRoot::XmlRegels(const TXMLMetadata& m, bool legeGroepenHouden, double nu)
{
    // Pruning changes the tree itself and can free an empty group that is still open, so close all
    // tuples first.
    if (!legeGroepenHouden) Prune();
    std::vector<std::string> regels{"<?xml version=\"1.0\" encoding=\"utf-8\"?>"};
    WriteXml(regels, 0);
    // Every head value is escaped like the return's values, so that no value can break the file.
    const auto kop = [](const char* naam, const std::string& waarde) {
        return std::string("  <") + naam + ">" + XmlEscapeValue(waarde) + "</" + naam + ">";
    };
    // A missing send date stays empty instead of becoming a bare time.
    const std::string verzonden = m.DatumVerzonden.empty() ? std::string() : m.DatumVerzonden + " 00:00:00";
    // Each line goes directly after the root's opening line, so they end up in the reverse order.
    const std::vector<std::string> kopRegels{
        kop("BetaaldLB", m.BetaaldLB),
        kop("BetaaldBTW", m.BetaaldBTW),
        kop("BetaaldVPB", m.BetaaldVPB),
        kop("aanmaakdatum", DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", nu)),
        kop("aangiftestatus", m.Status),
        kop("versienummer", m.Versienummer),
        kop("programma", m.ProgrammaNaam),
        "  <Volgnummer></Volgnummer>",
        kop("AangifteVerzondenAangever", verzonden),
        kop("AangeverGUID", m.AangeverGUID),
    };
    // Position 2 lies behind the XML declaration and the root's opening tag. AangeverGUID
    // therefore comes first in the file and BetaaldLB last, just before the tree's own content.
    for (const std::string& regel : kopRegels) regels.insert(regels.begin() + 2, regel);
    return regels;
}

bool TTreeRoot::SaveXml(const std::string& bestandsNaam, const TXMLMetadata& metadata, bool legeGroepenHouden)
{
    std::string inhoud;
    for (const std::string& regel : XmlRegels(metadata, legeGroepenHouden, Nu())) {
        inhoud += regel;
        inhoud += "\r\n";
    }
    return SchrijfBestandAtomisch(TekstNaarPad(bestandsNaam), inhoud);
}

std::string XmlElementName(const std::string& naam)
{
    std::string uit;
    bool hoofdletter = true;
    for (const char teken : Bijgesneden(naam)) {
        if (kWeggelatenTekens.find(teken) != std::string_view::npos) {
            hoofdletter = true;
            continue;
        }
        // Folding comes first, so an accented first letter can still become a capital; what is
        // left above 126 turns into "X".
        unsigned char c = ZonderAccent(static_cast<unsigned char>(teken));
        if (c > 126) c = 'X';
        if (hoofdletter && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        // Any kept character uses up the pending capital, a digit as well: "2e deel" gives
        // "2eDeel".
        hoofdletter = false;
        uit += static_cast<char>(c);
    }
    return uit;
}

std::string XmlEscapeValue(const std::string& waarde)
{
    std::string uit;
    // Trimming removes tabs and line ends at both ends, so only those inside the text become
    // references: a tab between a and b gives "a&#9;b".
    for (const char teken : Bijgesneden(waarde)) {
        const auto c = static_cast<unsigned char>(teken);
        switch (c) {
        case '&': uit += "&amp;"; break;
        case '<': uit += "&lt;"; break;
        case '>': uit += "&gt;"; break;
        case '\t': case '\n': case '\r': uit += "&#" + std::to_string(c) + ";"; break;
        case 0x80: uit += "&#x20AC;"; break;
        default:
            if (c < 0x20) break;  // not allowed in XML, not even as a reference
            if (c >= 0x7F) {
                uit += "&#" + std::to_string(static_cast<std::uint32_t>(Cp1252ToCodePoint(c))) + ";";
            } else {
                uit += teken;
            }
        }
    }
    return uit;
}

std::string SaasXmlBestandsNaam(const std::string& aangifteBestand)
{
    return aangifteBestand + ".SaaS.xml";
}

} // namespace halvorin

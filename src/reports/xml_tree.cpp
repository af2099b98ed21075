/*
 * Turns XML text into a flat list of rows and answers questions about it: paths, subtrees, search
 * and selection history. Lees fills rijen_ in document order, and a row's index is its identity
 * from then on: parent, children and history entries are indices into that list. Since a parent
 * precedes its children, a walk along Ouder ends at -1. Loading again clears both rows and
 * history, because old indices would point to other rows.
 */
#include "reports/xml_tree.h"

#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"

#include <pugixml.hpp>

#include <array>
#include <utility>

namespace halvorin {

namespace {

// Gives the reason in words for the error message; a status without its own case gets the general
// text.
std::string ParserReden(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory: return "onvoldoende geheugen";
    case pugi::status_unrecognized_tag: return "onbekende tag";
    case pugi::status_bad_pi: return "ongeldige verwerkingsinstructie";
    case pugi::status_bad_comment: return "ongeldig commentaar";
    case pugi::status_bad_cdata: return "ongeldige CDATA-sectie";
    case pugi::status_bad_doctype: return "ongeldige documenttypedefinitie";
    case pugi::status_bad_pcdata: return "ongeldige tekst";
    case pugi::status_bad_start_element: return "ongeldige begintag";
    case pugi::status_bad_attribute: return "ongeldig attribuut";
    case pugi::status_bad_end_element: return "ongeldige eindtag";
    case pugi::status_end_element_mismatch: return "eindtag past niet bij de begintag";
    case pugi::status_no_document_element: return "geen documentelement";
    default: return "onleesbare XML";
    }
}

std::string Tekst(const char* utf8)
{
    return Utf8ToCp1252(utf8);
}

} // namespace

// Looks in three places in turn: the given lookup, the fixed words, the name itself. An empty
// lookup function is skipped and an empty label counts as not found, so the result is empty just
// for an empty name.
std::string TranslateElementName(std::string_view naam, const TElementLabelZoeker& labels)
{
    if (labels) {
        std::string label = labels(naam);
        if (!label.empty())
            return label;
    }
    static const std::array<std::pair<std::string_view, std::string_view>, 12> vast = {{
        {"link:schemaRef", "XBRL instance"},
        {"xbrli:context", "definitie"},
        {"xbrli:entity", "entiteit"},
        {"xbrli:identifier", "fiscaalnummer"},
        {"xbrli:period", "periode"},
        {"xbrli:startDate", "begindatum"},
        {"xbrli:endDate", "einddatum"},
        {"xbrli:instant", "opnamedatum"},
        {"xbrli:scenario", "dimensie"},
        {"xbrldi:explicitMember", "aslijn"},
        {"xbrli:unit", "definitie"},
        {"xbrli:measure", "maatstaf"},
    }};
    for (const auto& [element, woord] : vast)
        if (element == naam)
            return std::string(woord);
    return std::string(naam);
}

// On failure it returns false with the reason in fout, and the row list stays empty. Empty input
// fails as well, because there is no document element.
bool TXmlBoom::Lees(const std::vector<std::string>& regels, bool xbrl, const TElementLabelZoeker& labels,
                    std::string& fout)
{
    rijen_.clear();
    History.clear();
    HistoryPos = -1;
    std::string tekst;
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (i > 0)
            tekst += "\r\n";
        tekst += regels[i];
    }
    pugi::xml_document document;
    // By default pugixml skips a DOCTYPE silently. The extra flag keeps it as a node, so that the
    // loop below can find it and refuse the text.
    const pugi::xml_parse_result resultaat =
        document.load_buffer(tekst.data(), tekst.size(), pugi::parse_default | pugi::parse_doctype);
    std::string reden;
    // The parser counts from 0 and the message from 1, so an error at offset 0 reads as position
    // 1.
    if (!resultaat)
        reden = ParserReden(resultaat.status) + " (positie " + std::to_string(resultaat.offset + 1) + ")";
    else
        for (const pugi::xml_node kind : document.children())
            if (kind.type() == pugi::node_doctype)
                reden = "een documenttypedefinitie (DOCTYPE) is niet toegestaan";
    if (!reden.empty()) {
        fout = "XML data is niet geldig.\n\rReden: " + reden;
        return false;
    }

    // Rows in document order; the document element itself gives none.
    struct Stap {
        pugi::xml_node knoop;
        int ouder;
    };
    std::vector<Stap> stapel;
    const pugi::xml_node wortel = document.document_element();
    // Pushed from last to first, so that the stack gives them back from first to last. For
    // children a and b, a is popped first and its own children then land above b, which gives
    // document order.
    for (pugi::xml_node k = wortel.last_child(); k; k = k.previous_sibling())
        stapel.push_back({k, -1});
    while (!stapel.empty()) {
        const Stap s = stapel.back();
        stapel.pop_back();
        // Text, comments and other nodes that are not elements give no row.
        if (s.knoop.type() != pugi::node_element)
            continue;
        TXmlRij rij;
        rij.Ouder = s.ouder;
        rij.Niveau = s.ouder < 0 ? 1 : rijen_[static_cast<std::size_t>(s.ouder)].Niveau + 1;
        rij.ElementNaam = Tekst(s.knoop.name());
        const pugi::xml_node eerste = s.knoop.first_child();
        // The value is the text that comes first in the element. Text after a child element is not
        // taken, and neither is a CDATA section, which is another node type. The parser drops text
        // of blanks alone, so indentation before a child gives no value.
        if (eerste && eerste.type() == pugi::node_pcdata)
            rij.Kolom[1] = Tekst(eerste.value());
        std::string naam = rij.ElementNaam;
        if (xbrl) {
            naam = TranslateElementName(rij.ElementNaam, labels);
            const pugi::xml_attribute id = s.knoop.attribute("id");
            // Contexts and units share the word "definitie", so the id tells them apart. With that
            // word, a context with id c1 shows as: definitie van context id "c1".
            if (rij.ElementNaam == "xbrli:context" && id)
                naam += " van context id \"" + Tekst(id.value()) + "\"";
            else if (rij.ElementNaam == "xbrli:unit" && id)
                naam += " van unit " + Tekst(id.value());
            if (const pugi::xml_attribute c = s.knoop.attribute("contextRef"))
                rij.Kolom[2] = Tekst(c.value());
            if (const pugi::xml_attribute u = s.knoop.attribute("unitRef"))
                rij.Kolom[3] = Tekst(u.value());
        }
        rij.Kolom[0] = std::move(naam);
        // The index the row is about to get, taken before it is added; the parent's child list and
        // the children on the stack both need it.
        const int index = static_cast<int>(rijen_.size());
        if (s.ouder >= 0)
            rijen_[static_cast<std::size_t>(s.ouder)].Kinderen.push_back(index);
        rijen_.push_back(std::move(rij));
        for (pugi::xml_node k = s.knoop.last_child(); k; k = k.previous_sibling())
            stapel.push_back({k, index});
    }
    return true;
}

// There can be several, because the document element has no row and its children are the top. The
// first entry is row 0 if there are rows.
std::vector<int> TXmlBoom::TopRijen() const
{
    std::vector<int> top;
    for (std::size_t i = 0; i < rijen_.size(); ++i)
        if (rijen_[i].Ouder < 0)
            top.push_back(static_cast<int>(i));
    return top;
}

// Climbs to the top row and then joins the names downwards. It uses the shown names, so in XBRL
// mode the path consists of labels, as in "/periode/begindatum". A negative row gives an empty
// path.
std::string TXmlBoom::NodePath(int rij) const
{
    std::vector<int> keten;
    for (int r = rij; r >= 0; r = rijen_[static_cast<std::size_t>(r)].Ouder)
        keten.push_back(r);
    std::string pad;
    for (auto it = keten.rbegin(); it != keten.rend(); ++it)
        pad += "/" + rijen_[static_cast<std::size_t>(*it)].Kolom[0];
    return pad;
}

std::vector<std::string> TXmlBoom::SubtreeAsXml(int rij) const
{
    std::vector<std::string> regels{"<?xml version=\"1.0\" encoding=\"utf-8\"?>"};
    // The element's own name is the tag: a shown label may hold blanks and is no XML name.
    const auto schrijf = [&](const auto& zelf, int r, const std::string& inspringing) -> void {
        // A lambda can't call itself by name while its type is deduced, so it receives itself as
        // the first argument. The indentation grows by two blanks per level.
        const TXmlRij& x = rijen_[static_cast<std::size_t>(r)];
        if (x.Kinderen.empty()) {
            regels.push_back(inspringing + "<" + x.ElementNaam + ">" + XmlEscapeTekst(x.Kolom[1]) + "</" +
                             x.ElementNaam + ">");
            return;
        }
        regels.push_back(inspringing + "<" + x.ElementNaam + ">");
        for (const int k : x.Kinderen)
            zelf(zelf, k, inspringing + "  ");
        regels.push_back(inspringing + "</" + x.ElementNaam + ">");
    };
    schrijf(schrijf, rij, "");
    return regels;
}

// A row without children gives its bare value; otherwise the result is the subtree as XML, joined
// by CR LF without one at the end.
std::string TXmlBoom::KopieWaarde(int rij) const
{
    const TXmlRij& x = rijen_[static_cast<std::size_t>(rij)];
    if (x.Kinderen.empty())
        return x.Kolom[1];
    std::string tekst;
    for (const std::string& regel : SubtreeAsXml(rij)) {
        if (!tekst.empty())
            tekst += "\r\n";
        tekst += regel;
    }
    return tekst;
}

// Name and value in one line, so that one search covers both columns.
std::string TXmlBoom::ZoekRegel(int rij) const
{
    const TXmlRij& x = rijen_[static_cast<std::size_t>(rij)];
    return x.Kolom[0] + " ~ " + x.Kolom[1];
}

// Lowers the case of the line but not of the search text, so the caller must pass that in lower
// case already when case doesn't count.
bool TXmlBoom::MatchesSearch(std::string_view regel, std::string_view tekst, bool hoofdletterGevoelig,
                             bool heelWoord)
{
    const std::string r = hoofdletterGevoelig ? std::string(regel) : KleineLettersTekst(regel);
    // A word is what stands between blanks; the added ones let the first and last word match too.
    // In "periode ~ 2020" the text "periode" is found and "peri" is not.
    if (heelWoord)
        return (" " + r + " ").find(" " + std::string(tekst) + " ") != std::string::npos;
    return r.find(tekst) != std::string::npos;
}

// Tests the rows after or before start, not start itself, and doesn't wrap around. With five rows
// and start 2 it tries 3 and 4 forwards, or 1 and 0 backwards. Blank text gives -1.
int TXmlBoom::SearchNode(int start, std::string_view tekst, bool hoofdletterGevoelig, bool heelWoord,
                         bool vooruit) const
{
    std::string gezocht = Trim(tekst);
    if (gezocht.empty() || rijen_.empty())
        return -1;
    if (!hoofdletterGevoelig)
        gezocht = KleineLettersTekst(gezocht);
    const int n = start >= 0 && start < AantalRijen() ? start : 0;
    if (vooruit) {
        for (int i = n + 1; i < AantalRijen(); ++i)
            if (MatchesSearch(ZoekRegel(i), gezocht, hoofdletterGevoelig, heelWoord))
                return i;
    } else {
        for (int i = n - 1; i >= 0; --i)
            if (MatchesSearch(ZoekRegel(i), gezocht, hoofdletterGevoelig, heelWoord))
                return i;
    }
    return -1;
}

// Climbs from the row's parent, so a row is not its own ancestor. The tree's delegate asks this
// for the cells it paints; the cost is the row's depth at most.
bool TXmlBoom::IsVoorouder(int voorouder, int rij) const
{
    if (voorouder < 0 || rij < 0)
        return false;
    for (int r = rijen_[static_cast<std::size_t>(rij)].Ouder; r >= 0; r = rijen_[static_cast<std::size_t>(r)].Ouder)
        if (r == voorouder)
            return true;
    return false;
}

void TXmlBoom::Geselecteerd(int rij)
{
    if (Navigating)
        return;
    // A new selection after going back drops the entries ahead. With history 0, 4, 7 and position
    // 1, selecting 9 gives 0, 4, 9 and position 2.
    if (!History.empty() && HistoryPos >= 0)
        History.resize(static_cast<std::size_t>(HistoryPos) + 1);
    History.push_back(rij);
    HistoryPos = static_cast<int>(History.size()) - 1;
}

// Moves the position and returns the row there. Past either end it returns -1, with the position
// held at -1 or at the last entry.
int TXmlBoom::Stap(int richting)
{
    HistoryPos += richting;
    if (HistoryPos < 0) {
        HistoryPos = -1;
        return -1;
    }
    if (HistoryPos >= static_cast<int>(History.size())) {
        HistoryPos = static_cast<int>(History.size()) - 1;
        return -1;
    }
    return History[static_cast<std::size_t>(HistoryPos)];
}

// True when the entry before the current one is a child of the focused row. If row 3 has parent 1
// and the history is 3, 1 with position 1, focus 1 gives true.
bool TXmlBoom::KanVorigKind(int focus) const
{
    if (focus < 0 || HistoryPos < 1 || HistoryPos > static_cast<int>(History.size()))
        return false;
    const int vorige = History[static_cast<std::size_t>(HistoryPos) - 1];
    return rijen_[static_cast<std::size_t>(vorige)].Ouder == focus;
}

} // namespace halvorin

#pragma once

// The contents of the XML and XBRL viewer without a screen: the rows of the tree read from an XML text,
// their search, paths and subtree copies, and the history of the rows the user selected. The viewer window
// shows these rows and forwards the user's actions.
//
// The text is parsed without a document type: a text with a DOCTYPE is refused, so no entity or outside file
// is ever read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// One row: an element of the text. Texts are system texts (Windows-1252); Kolom holds the shown element
// name (translated in XBRL mode), its value, its context and its unit.
struct TXmlRij {
    int Ouder = -1;
    int Niveau = 1;  // 1 for a top row
    std::vector<int> Kinderen;
    std::string ElementNaam;  // the element's own name
    std::string Kolom[4];
};

// The Dutch label of an element name in the program's element tables, or empty when it has none.
using TElementLabelZoeker = std::function<std::string(std::string_view naam)>;

// The shown name of an element in XBRL mode: the label of the tables, else the fixed word of the XBRL
// instance's own elements, else the name itself.
std::string TranslateElementName(std::string_view naam, const TElementLabelZoeker& labels);

class TXmlBoom {
public:
    // Reads the lines, joined as one text, into rows (the document element's children are the top rows).
    // False with the reason "XML data is niet geldig." + LF CR + "Reden: " + the parser's reason.
    bool Lees(const std::vector<std::string>& regels, bool xbrl, const TElementLabelZoeker& labels,
              std::string& fout);

    // Rows in document order; a row's index is its place in the search order.
    const std::vector<TXmlRij>& Rijen() const { return rijen_; }
    std::vector<int> TopRijen() const;
    int AantalRijen() const { return static_cast<int>(rijen_.size()); }

    // "/" + the shown names from the top row down, joined by "/".
    std::string NodePath(int rij) const;
    // The row and its descendants as XML lines: a declaration, then the element names as tags with the
    // values escaped, two blanks of indent per level below the row.
    std::vector<std::string> SubtreeAsXml(int rij) const;
    // "Kopie waarde": the value of a row without children, else its subtree joined by CR LF.
    std::string KopieWaarde(int rij) const;

    // The search of the viewer from the start row (-1: the first row) forward or backward, without wrap;
    // -1 when nothing matches.
    int SearchNode(int start, std::string_view tekst, bool hoofdletterGevoelig, bool heelWoord,
                   bool vooruit) const;
    // Whether an entry (name + " ~ " + value) matches the prepared search text.
    static bool MatchesSearch(std::string_view regel, std::string_view tekst, bool hoofdletterGevoelig,
                              bool heelWoord);
    std::string ZoekRegel(int rij) const;

    bool IsVoorouder(int voorouder, int rij) const;

    // History of the rows the user selected.
    void Geselecteerd(int rij);
    // Back (-1) or next (+1): the row to show, or -1 when there is none.
    int Stap(int richting);
    bool KanTerug() const { return HistoryPos > 0 && !History.empty(); }
    bool KanVolgende() const { return !History.empty() && HistoryPos < static_cast<int>(History.size()) - 1; }
    // Whether the history entry before the current position is a child of the row.
    bool KanVorigKind(int focus) const;

    std::vector<int> History;
    int HistoryPos = -1;
    bool Navigating = false;

private:
    std::vector<TXmlRij> rijen_;
};

} // namespace halvorin

#pragma once

// A reader of EDIFACT interchanges in the syntax with control-character separators (segment terminator 0x1C,
// data element separator 0x1D, component separator 0x1F, release character 0x00), for display: segment after
// segment, each with its tag checked against a fixed table and its characters filtered. A file can hold at
// most (size / 4) segments, so that a file that never ends a segment cannot fill memory. Every format error
// is an EEDIfout with a Dutch message, also a segment with more elements or components than the syntax allows; a file that cannot be opened raises std::runtime_error.

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class EEDIfout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most data elements a segment holds, and components an element: the syntax allows 99 of each; beyond
// that a file is no interchange, and every separator would otherwise cost an element's worth of memory.
inline constexpr std::size_t kMaxEdiElementen = 99;
inline constexpr std::size_t kMaxEdiComponenten = 99;
// The largest file that the viewer shows; an interchange of a return is a few kilobytes.
inline constexpr std::uintmax_t kMaxEdiBestand = 16u * 1024 * 1024;

// Indexes of the tag table that the reader itself looks at.
inline constexpr int kEdiTagLeeg = 0;   // three blanks
inline constexpr int kEdiTagUNA = 1;

class TEDIsegment {
public:
    // With nieuwElement a new data element whose first component is the text; otherwise a further component
    // of the last element. Raises "EDI-fout: geen ELEMENT aangetroffen" when there is no element yet.
    void VoegToe(bool nieuwElement, const std::string& tekst);
    // Element i, component j, both from 1; empty outside what the segment holds.
    std::string GetWaarde(int element, int component) const;
    // The tag, then per element "|" and its components joined by "\".
    std::string AlsTekst() const;
    void Wis();

    std::uint8_t TagIndex = 0;
    std::vector<std::vector<std::string>> Elementen;
};

class TEDIfile {
public:
    // Raises "Bestand bevat geen gegevens: \n\r" + the file name for an empty file.
    explicit TEDIfile(const std::string& bestandsNaam);
    virtual ~TEDIfile() = default;
    TEDIfile(const TEDIfile&) = delete;
    TEDIfile& operator=(const TEDIfile&) = delete;

    // Reads the next segment into Segment(). At the end of the file, after the last segment, it gives an
    // empty segment (tag index 0, no elements) and sets Eof().
    void LeesSegment();
    char LeesTeken();
    int LeesTag();
    // The index in the tag table, or -1.
    static int TagIndex(std::string_view tag);
    static std::string TagTekst(int index);

    bool Eof() const { return eof_; }
    const TEDIsegment& Segment() const { return segment_; }
    // The segment count of the current message (-1 at the start, 1 after VerwerkUNH).
    int SegmentTeller() const { return segmentTeller_; }
    int SegmentMaximum() const { return segmentMaximum_; }
    // The viewer's line of the current segment: the count right-aligned in 4, two blanks, the segment text.
    std::string ViewerRegel() const;

    // Header and trailer handlers for a caller that reads messages; the reader calls none of them.
    virtual void VerwerkUNB();
    // Reports a wrong segment count or message reference (logged and shown); reading goes on.
    virtual void VerwerkUNT();
    // Raises EEDIfout for a wrong message count or control reference.
    virtual void VerwerkUNZ();
    virtual void VerwerkUNH();

    std::string InterchangeDatum;
    std::string InterchangeTijd;
    std::string ControleReferentie;
    std::string BerichtReferentie;
    std::string BerichtType;
    // The message count that VerwerkUNZ compares with; kept by the caller.
    int AantalBerichten = 0;

private:
    std::ifstream bestand_;
    TEDIsegment segment_;
    int inBuffer_ = 0;
    int segmentMaximum_ = 0;
    int gelezen_ = 0;
    unsigned char buffer_[256] = {};
    int positie_ = 255;
    bool eof_ = false;
    int segmentTeller_ = -1;
    bool escaped_ = false;
};

} // namespace halvorin

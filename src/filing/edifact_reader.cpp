/*
 * Turns a stream of bytes with control-character separators into segments of elements and
 * components, and checks trailers against their headers. LeesSegment gets a tag from LeesTag and
 * then collects texts, both through LeesTeken, which refills the buffer, drops bytes outside the
 * accepted set and marks released characters. The flags eof_ and escaped_ tell the callers how to
 * take the character just returned. A caller passes a header or trailer to its Verwerk method
 * before the next read, because those methods look at the current segment.
 */
#include "filing/edifact_reader.h"

#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"

#include <array>
#include <filesystem>

namespace halvorin {

namespace {

constexpr unsigned char kSegmentEinde = 0x1C;
constexpr unsigned char kElementScheiding = 0x1D;
constexpr unsigned char kComponentScheiding = 0x1F;
constexpr unsigned char kReleaseTeken = 0x00;

// A segment stores its tag as a position in this table, so entries 0 and 1 must stay in step with
// kEdiTagLeeg and kEdiTagUNA.
constexpr std::array<std::string_view, 35> kTags = {
    "   ", "UNA", "UNB", "UNH", "BGM", "DTM", "GIS", "UCI", "TXT", "FTX", "CUX", "LOC", "PNA", "ADR", "CTA", "COM",
    "FII", "DSI", "COD", "PCD", "QTY", "MOA", "LIN", "RFF", "CNT", "UNT", "UNZ", "UNS", "DOC", "NAD", "TAX",
    "UCM", "UCX", "UCR", "UCD",
};

// Line breaks are not in the set, so segments may stand on separate lines. The characters # and $
// (0x23, 0x24), @ (0x40) and bytes above z are dropped too.
bool Geaccepteerd(unsigned char c)
{
    return (c >= 0x20 && c <= 0x22) || (c >= 0x25 && c <= 0x3F) || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z') || c == kSegmentEinde || c == kElementScheiding || c == kComponentScheiding;
}

bool IsScheiding(unsigned char c)
{
    return c == kSegmentEinde || c == kElementScheiding || c == kComponentScheiding;
}

// Element 1 of a trailer as a number; a text that is no number never equals a count.
bool GelijkAantal(const std::string& tekst, int aantal)
{
    int32_t waarde = 0;
    return StrToIntCheck(tekst, waarde) && waarde == aantal;
}

} // namespace

void TEDIsegment::VoegToe(bool nieuwElement, const std::string& tekst)
{
    if (nieuwElement) {
        if (Elementen.size() >= kMaxEdiElementen)
            throw EEDIfout("Maximum aantal elementen in segment overschreden");
        Elementen.push_back({tekst});
        return;
    }
    if (Elementen.empty())
        throw EEDIfout("EDI-fout: geen ELEMENT aangetroffen");
    if (Elementen.back().size() >= kMaxEdiComponenten)
        throw EEDIfout("Maximum aantal componenten in element overschreden");
    Elementen.back().push_back(tekst);
}

// An absent value and an empty one look the same, so the handlers can read fixed positions without
// first testing the length of the segment.
std::string TEDIsegment::GetWaarde(int element, int component) const
{
    if (element < 1 || element > static_cast<int>(Elementen.size()))
        return {};
    const auto& componenten = Elementen[static_cast<std::size_t>(element - 1)];
    if (component < 1 || component > static_cast<int>(componenten.size()))
        return {};
    return componenten[static_cast<std::size_t>(component - 1)];
}

std::string TEDIsegment::AlsTekst() const
{
    std::string tekst = TEDIfile::TagTekst(TagIndex);
    // Elements {A, B} and {C} under UNB give "UNB|A\B|C".
    for (const auto& componenten : Elementen) {
        tekst += '|';
        for (std::size_t j = 0; j < componenten.size(); ++j) {
            if (j > 0)
                tekst += '\\';
            tekst += componenten[j];
        }
    }
    return tekst;
}

void TEDIsegment::Wis()
{
    TagIndex = 0;
    Elementen.clear();
}

TEDIfile::TEDIfile(const std::string& bestandsNaam)
{
    const std::filesystem::path pad = TekstNaarPad(bestandsNaam);
    bestand_.open(pad, std::ios::binary);
    if (!bestand_)
        throw std::runtime_error("Kan bestand niet openen: " + bestandsNaam);
    std::error_code ec;
    const auto grootte = std::filesystem::file_size(pad, ec);
    if (ec)
        throw std::runtime_error("Kan bestand niet openen: " + bestandsNaam);
    if (grootte == 0)
        throw EEDIfout("Bestand bevat geen gegevens: \n\r" + bestandsNaam);
    // Three letters and one separator take 4 bytes, so a file of 1000 bytes gets a limit of 250.
    // Below 4 bytes the limit is 0 and the first segment already exceeds it. The clamp keeps the
    // value within int.
    segmentMaximum_ = static_cast<int>(std::min<std::uintmax_t>(grootte / 4, INT32_MAX));
}

int TEDIfile::TagIndex(std::string_view tag)
{
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        if (kTags[i] == tag)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TEDIfile::TagTekst(int index)
{
    return index >= 0 && index < static_cast<int>(kTags.size()) ? std::string(kTags[index]) : std::string();
}

// At the end of the data this returns a blank with eof_ set, so callers must test eof_ before they
// use the character. Position 255 stands for a used-up block; it is also the start value, which
// makes the first call read.
char TEDIfile::LeesTeken()
{
    escaped_ = false;
    for (;;) {
        unsigned char c = ' ';
        if (positie_ == 255) {
            // Reached when the data ended exactly on a block border and the caller reads on; after
            // a short block, further calls keep returning blanks.
            if (eof_)
                throw EEDIfout("Onverwacht einde EDI-file");
            bestand_.read(reinterpret_cast<char*>(buffer_), sizeof buffer_);
            inBuffer_ = static_cast<int>(bestand_.gcount());
            if (inBuffer_ == 0) {
                eof_ = true;
            } else {
                positie_ = 0;
                c = buffer_[0];
            }
        } else if (positie_ == inBuffer_ - 1) {
            // The last byte of a short block was taken: the file has ended.
            eof_ = true;
        } else {
            ++positie_;
            c = buffer_[positie_];
        }
        // The release byte is swallowed and escaped_ stays set until the next call, so that
        // LeesSegment can take a released 0x1D or 0x1F as text.
        if (c == kReleaseTeken && !escaped_ && !eof_) {
            escaped_ = true;
            continue;
        }
        if (!Geaccepteerd(c))
            continue;
        return static_cast<char>(c);
    }
}

int TEDIfile::LeesTag()
{
    std::string tag;
    for (int i = 0; i < 3; ++i) {
        tag += static_cast<char>(UpCaseStr(std::string(1, LeesTeken()))[0]);
        // The end of the file where a tag would start: no tag at all.
        if (eof_ && i == 0)
            return kEdiTagLeeg;
    }
    const int index = TagIndex(tag);
    if (index < 0)
        throw EEDIfout("Onbekende TAG: " + tag);
    // After UNA the next read goes on right behind the three letters. For other tags the separator
    // is consumed here, so the first text that follows is element 1. A tag at the very end of the
    // file may lack it.
    if (index != kEdiTagUNA) {
        const unsigned char c = static_cast<unsigned char>(LeesTeken());
        if (!eof_ && c != kElementScheiding)
            throw EEDIfout("Tag niet gevolgd door dataseparator");
    }
    return index;
}

void TEDIfile::LeesSegment()
{
    ++segmentTeller_;
    ++gelezen_;
    // Only the call that discovers the end may finish normally; a further call raises.
    const bool alOpEinde = eof_;
    segment_.Wis();
    int tag = kEdiTagLeeg;
    try {
        tag = LeesTag();
    } catch (const EEDIfout&) {
        // Past the limit, the maximum error replaces the tag error. The -1 is never stored,
        // because the check below raises first.
        if (gelezen_ <= segmentMaximum_)
            throw;
        tag = -1;
    }
    // The file ending where the next tag would start is the normal end after the last segment: an empty
    // segment that does not count, not an error.
    if (tag == kEdiTagLeeg && eof_ && !alOpEinde) {
        --segmentTeller_;
        --gelezen_;
        return;
    }
    if (gelezen_ > segmentMaximum_)
        throw EEDIfout("Maximum mogelijk aantal segmenten overschreden");
    segment_.TagIndex = static_cast<std::uint8_t>(tag);
    if (tag == kEdiTagUNA)
        return;
    if (tag == kEdiTagLeeg)
        throw EEDIfout("TAG niet aangetroffen");
    // The separator that closed the previous text decides where the next one goes: A 0x1F B 0x1D C
    // 0x1C gives {A, B} and {C}. Two separators in a row store an empty text, which keeps later
    // positions right.
    bool nieuwElement = true;
    std::string tekst;
    for (;;) {
        const unsigned char c = static_cast<unsigned char>(LeesTeken());
        if (!eof_ && (!IsScheiding(c) || escaped_)) {
            tekst += static_cast<char>(c);
        } else {
            segment_.VoegToe(nieuwElement, tekst);
            tekst.clear();
            nieuwElement = c == kElementScheiding;
        }
        if (eof_ || c == kSegmentEinde)
            break;
    }
}

std::string TEDIfile::ViewerRegel() const
{
    return PadLeftSpaces(std::to_string(segmentTeller_), 4) + "  " + segment_.AlsTekst();
}

// Must run before VerwerkUNZ, which compares its reference with the one kept here.
void TEDIfile::VerwerkUNB()
{
    InterchangeDatum = segment_.GetWaarde(4, 1);
    InterchangeTijd = segment_.GetWaarde(4, 2);
    ControleReferentie = segment_.GetWaarde(5, 1);
}

void TEDIfile::VerwerkUNH()
{
    BerichtReferentie = segment_.GetWaarde(1, 1);
    // The UNH itself counts as 1, so with UNH, BGM and UNT the counter stands at 3 when VerwerkUNT
    // compares it.
    segmentTeller_ = 1;
    BerichtType = segment_.GetWaarde(2, 1);
}

void TEDIfile::VerwerkUNT()
{
    const std::string aantal = segment_.GetWaarde(1, 1);
    if (!GelijkAantal(aantal, segmentTeller_))
        FoutMelding("Foutief aantal segmenten (" + aantal + ") in UNT-segment\r\nDit bericht is mogelijk niet integer");
    const std::string referentie = segment_.GetWaarde(2, 1);
    if (referentie != BerichtReferentie)
        FoutMelding("Berichtreferentie in UNT-segment (" + referentie + ") wijkt af \r\n" +
                    "van berichtreferentie in UNH-segment (" + BerichtReferentie + ")\r\n" +
                    "Dit bericht is mogelijk niet integer");
}

void TEDIfile::VerwerkUNZ()
{
    const std::string aantal = segment_.GetWaarde(1, 1);
    if (!GelijkAantal(aantal, AantalBerichten))
        throw EEDIfout("Foutief aantal berichten (" + aantal + ") in UNZ-segment");
    const std::string referentie = segment_.GetWaarde(2, 1);
    if (referentie != ControleReferentie)
        throw EEDIfout("Controlreferentie in UNZ-segment (" + referentie + ") wijkt af \r\n" +
                       "van controlreferentie in UNB-segment (" + ControleReferentie + ")");
}

} // namespace halvorin

#pragma once

// The typed writer of return data. In binary mode every value goes into the stream as a one-byte tag and
// its bytes (value_tags.h). In element mode, used for the XML mirror of a return, the ...XML operations hand
// each value with an element name to a callback instead, and write nothing into the stream.

#include "foundation/memory_stream.h"
#include "foundation/value_tags.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// What the element callback is asked to do.
enum TXmlWriteMode : std::int32_t {
    xwStartGroep = 3,  // open a group: value empty, name = the group's name
    xwEindGroep = 4,   // close the group of that name; value empty
    xwWaarde = 5,      // a value element: value text and element name
};

// The element callback: value text (Windows-1252), element name, kind.
using TXmlCallback = std::function<void(const std::string& waarde, const std::string& naam, TXmlWriteMode)>;

class THlvWriter {
public:
    // The writer writes straight into the stream at its position; the buffer size of the callers is
    // accepted for their sake, and FlushBuffer has nothing left to do.
    explicit THlvWriter(TStream& stream, std::int32_t bufferGrootte = 4096);
    THlvWriter(const THlvWriter&) = delete;
    THlvWriter& operator=(const THlvWriter&) = delete;

    void FlushBuffer() {}
    std::int64_t Position() const { return stream_.Position(); }

    // Binary values. A stream that does not take all bytes raises EStreamError "Stream write error".
    // -128..127 as tag 2, -32768..32767 as tag 3, others as tag 4.
    void WriteInteger(std::int32_t waarde);
    // A value that fits in 32 bits as WriteInteger, others as tag 19.
    void WriteInt64(std::int64_t waarde);
    // Tag 5 and the 10 bytes of the extended value.
    void WriteFloat(long double waarde);
    // Tag 9 for true, 8 for false.
    void WriteBoolean(bool waarde);
    // A text holding any byte of 128 or more: tag 20, the UTF-8 length and the UTF-8 bytes; otherwise
    // tag 6 with a one-byte length up to 255 bytes, else tag 12 with a four-byte length.
    void WriteString(const std::string& tekst);
    // A text of one character.
    void WriteChar(char teken);
    void WriteListBegin();
    void WriteListEnd();
    // Raw bytes, without a tag.
    void Write(const void* data, std::size_t aantal);

    // Element-mode operations: in binary mode each writes its value as above and ignores the name. In element
    // mode each writes nothing and calls OnXml, but only when XmlModus is on, BlockTeller is 0 or less and
    // OnXml is set.
    void StartGroepXML(const std::string& naam);
    void EindGroepXML(const std::string& naam);
    // Sends "true" or "false" (false is sent too).
    void WriteBooleanXML(bool waarde, const std::string& naam);
    // Sends the decimal text, only when the value is not 0 and onderdrukken is false.
    void WriteIntegerXML(std::int32_t waarde, const std::string& naam, bool onderdrukken = false);
    // Sends only values that are not 0: a whole number as its decimal integer text, any other value as
    // FloatXmlTekst gives it.
    void WriteFloatXML(const std::string& naam, long double waarde);
    // Binary: a text of the value's first character (empty stays empty). Element: the trimmed value; nothing
    // when it is empty; "j" is sent as "true", "n" as "false", any other text as it is.
    void WriteJaNeeXML(const std::string& waarde, const std::string& naam);
    // Sends the text as it is, unless it is empty or the single character code 0.
    void WriteStringXML(const std::string& tekst, const std::string& naam);
    // Element mode only: on adds 1 to BlockTeller, off subtracts 1; going below 0 raises
    // "THlvWriter.BlockXML is meer daan een keer opgeroepen." (the count stays below 0).
    void BlockXML(bool aan);

    // The nesting count of BlockXML; element output is suppressed while it is above 0.
    std::int32_t BlockTeller = 0;
    // False: binary mode; true: element mode.
    bool XmlModus = false;
    TXmlCallback OnXml;
    // The format version being written (for example 2010001); writers of return data compare it with
    // thresholds to decide which blocks to write.
    std::int32_t SchrijfVersie = 0;

private:
    void SchrijfTag(TValueType tag);
    void SchrijfLengte(std::size_t lengte);
    // True when element-mode operations send their values now.
    bool ElementUitvoer() const;
    void Stuur(const std::string& waarde, const std::string& naam, TXmlWriteMode soort);

    TStream& stream_;
};

// The element text of an amount that is not a whole number: rounded (half away from zero) to twelve
// significant digits and to eight decimals, shown with exactly eight decimals, a decimal comma and "."
// between groups of three digits: 1234.5 gives "1.234,50000000". A value with more than twelve digits
// before the decimal point keeps all of them (rounded to a whole number, shown with ",00000000").
std::string FloatXmlTekst(long double waarde);

} // namespace halvorin

#pragma once

// The typed reader of return data: reads the tagged values that THlvWriter writes (value_tags.h), and the
// tags that earlier editions wrote (wide texts, doubles). Files come from outside: every tag and every
// length is checked against what the stream still holds before it is used. A value of another kind than
// asked raises EReadError "Invalid property value" and leaves the position where it was; data that end
// too early raise EReadError "Stream read error".

#include "foundation/memory_stream.h"
#include "foundation/value_tags.h"

#include <cstdint>
#include <string>

namespace halvorin {

class THlvReader {
public:
    // The reader reads straight from the stream at its position; the buffer size of the callers is
    // accepted for their sake.
    explicit THlvReader(TStream& stream, std::int32_t bufferGrootte = 4096);
    THlvReader(const THlvReader&) = delete;
    THlvReader& operator=(const THlvReader&) = delete;

    // The position in the stream; a caller may remember it and return to it.
    std::int64_t Position() const { return stream_.Position(); }
    void SetPosition(std::int64_t positie) { stream_.SetPosition(positie); }

    // Tags 2, 3 and 4, sign-extended.
    std::int32_t ReadInteger();
    // Tag 19, else as ReadInteger.
    std::int64_t ReadInt64();
    // Tag 5 (extended), tag 21 (double), else as ReadInt64: an integer where an amount is expected reads.
    long double ReadFloat();
    // Tag 9 is true, tag 8 false; any other tag is the read error, and nothing is consumed.
    bool ReadBoolean();
    // Tags 6 and 12 give the bytes as they are; tags 20 (UTF-8) and 18 (UTF-16) are converted to
    // Windows-1252 (kept_characters.h: the plain form, or "?"; the text is reported to TVervangenTeksten).
    std::string ReadString();
    // A text of at most one character; code 0 for an empty text.
    char ReadChar();
    // The next tag must be 1 (ReadListBegin) or 0 (ReadListEnd); any other value is skipped whole and
    // gives the read error.
    void ReadListBegin();
    void ReadListEnd();
    // True when the next tag is 0 (end of list); the tag is not consumed.
    bool EndOfList();

    // The next tag without consuming it.
    TValueType NextValue();
    // The next tag, consumed.
    TValueType ReadValue();
    // Skips the next value with its data; a list up to and including its end tag. An unknown tag is the
    // read error "Invalid property value".
    void SkipValue();
    // Skips raw bytes.
    void SkipBytes(std::int64_t aantal);
    // Reads raw bytes, without a tag.
    void Read(void* data, std::size_t aantal);

    // The format version of the data being read, set by whoever opened the data after reading the version
    // from its head; readers of return data compare it with thresholds.
    std::int32_t LeesVersie = 0;

private:
    [[noreturn]] static void WaardeFout();
    [[noreturn]] static void LeesFout();
    std::int32_t LeesLengte();
    std::uint64_t LeesGetal(int bytes);
    // Skips the data of a value whose tag has been read; lists are not handled here.
    void SlaDataOver(std::uint8_t tag);
    // Reads a value of the given integer tag, which has been consumed.
    std::int64_t LeesGeheel(std::uint8_t tag);

    TStream& stream_;
};

} // namespace halvorin

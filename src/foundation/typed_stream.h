#pragma once

// A memory stream of typed items: each item is a type code and a size (both signed 32-bit, little-endian)
// followed by that many bytes of data. Reading keeps one item header read ahead. The return document's
// reader and writer derive from it, and documents are stored in this layout, so it must not change.
//
//   offset 0: type code   offset 4: size n   offset 8: n data bytes (absent when n is 0)
//
// Type code 1 is a text: its characters followed by one zero byte (n = length + 1).

#include "foundation/memory_stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvIOStream : public TMemoryStream {
public:
    static constexpr std::int32_t TekstSoort = 1;

    // Writes the whole document into the stream; implemented by the return document.
    virtual bool Opslaan() = 0;
    // Reads the whole document from the stream; implemented by the return document.
    virtual bool Laden() = 0;

    // Sets ItemSoort and ItemGrootte and writes the header and, when the size is not 0, the data. A failure
    // of the stream is reported through the error routine and gives false.
    bool WriteItem(const void* data, std::int32_t grootte, std::int32_t soort);
    // The text's characters and a zero byte as an item of type 1.
    bool WriteString(const std::string& tekst);

    // Clears ItemSoort and ItemGrootte; false once EindeBereikt is set. Otherwise reads the next header;
    // a header that does not arrive whole sets EindeBereikt, leaves both fields 0 and gives false.
    bool ReadHeader();
    // When ItemGrootte > 0, reads the item's data into data (only the bytes that are there: a short item
    // sets EindeBereikt); true when all of them arrived. Then, in every case, reads the next header. An
    // item of size 0 gives false.
    bool ReadData(std::vector<std::uint8_t>& data);
    // The current item, which must be a text, up to its first zero byte; the result is that of ReadData.
    // An item of another type raises EStreamError "Datatype in ReadString is geen string".
    bool ReadString(std::string& tekst);

    // Size of the current item's data (the one whose header was read last, or the one being written).
    std::int32_t ItemGrootte = 0;
    // Type code of the current item.
    std::int32_t ItemSoort = 0;
    // Set when a read came up short; no further headers are read then.
    bool EindeBereikt = false;
};

} // namespace halvorin

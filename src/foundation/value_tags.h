#pragma once

// The one-byte tags in front of the typed values of return data (little-endian data after each tag). These
// are stored in return files and package files: the numbers never change.

#include <cstdint>

namespace halvorin {

enum TValueType : std::uint8_t {
    vaNull = 0,         // end of a list; no data
    vaList = 1,         // start of a list; no data
    vaInt8 = 2,         // 1 byte, signed
    vaInt16 = 3,        // 2 bytes, signed
    vaInt32 = 4,        // 4 bytes, signed
    vaExtended = 5,     // 10 bytes, the extended-precision amount
    vaString = 6,       // 1 byte length, then the bytes (Windows-1252)
    vaFalse = 8,        // no data
    vaTrue = 9,         // no data
    vaLString = 12,     // 4 bytes length, then the bytes (Windows-1252)
    vaWString = 18,     // 4 bytes count of UTF-16 code units, then the units (read only)
    vaInt64 = 19,       // 8 bytes, signed
    vaUTF8String = 20,  // 4 bytes byte length, then UTF-8 bytes
    vaDouble = 21,      // 8 bytes, IEEE double (read only)
};

} // namespace halvorin

#pragma once

// The element table of an XBRL instance: per element its qualified name, data type, tuple, place and the
// parties (cube letters) that may carry it; and the table of item types that the rows name. The VPB table is
// fixed data (vpb_element_table.cpp).

#include <cstdint>
#include <span>
#include <string_view>

namespace halvorin {

// Data kinds of elements and item types.
enum TXbrlDataKind : std::uint16_t {
    dkTuple = 0,
    dkText = 1,
    dkMonetary = 2,
    dkInteger = 3,
    dkBoolean = 4,
    dkPercentage = 5,
    dkDate = 6,
    dkDecimal = 7,
};

// One element row. Source, article and the authority's code of an element are empty in every row and kept
// out of the record.
struct TXbrlRecord {
    std::uint16_t Index;          // the row's own number, from 1
    std::uint16_t Parent;         // the tuple the element is a member of; 0 at the top level
    std::uint16_t DataType;       // index into the item-type table; 0 for a tuple
    std::uint16_t Position;       // a member's place in its tuple; a running number at the top level
    const char* Name;             // qualified name, "bd-i:GoodwillFiscal"
    const char* Label;            // Dutch label, or empty
    const char* CubeLetters;      // the parties that may carry the element
    std::uint16_t DataKind;       // TXbrlDataKind
    std::uint16_t MandatoryMember;
    std::uint16_t MaxOccurrences; // 0 top-level item, 1 member, 2 stock item for both ends, 99 repeatable tuple
    std::uint16_t Level;          // 1 top level, 2 member, 3 member of a nested tuple
    std::uint16_t MemberCount;    // for a tuple, its number of members
    std::int16_t Instant;         // 1 for an instant (balance) item
    std::uint16_t Repeatable;
    std::int16_t AlwaysWritten;   // 1 when a writer writes the element even when empty or zero
};

// One item type.
struct TDataTypeRec {
    std::uint16_t Index = 0;
    std::uint16_t UseCount = 0;
    const char* TypeName = "";
    const char* BaseType = "";
    const char* Source = "";
    const char* Pattern = "";
    std::uint16_t MinLength = 0;
    std::uint16_t MaxLength = 0;
    std::uint16_t FixedLength = 0;
    std::uint16_t MaxValue = 0;
    std::uint16_t TotalDigits = 0;
    std::uint16_t FractionDigits = 0;
    std::uint8_t DataKind = 0;
};

// The rows of the VPB table in index order (row i at position i - 1) and its item types likewise.
std::span<const TXbrlRecord> VpbElementRows();
std::span<const TDataTypeRec> VpbDataTypes();

// Row of an index 1..count; any other index raises RangeError.
const TXbrlRecord& VpbElement(int index);
const TDataTypeRec& VpbDataType(int index);
// Index of the first row with the name under the parent tuple (0: top level), 0 when there is none.
int VpbElementIndex(std::string_view name, int parent = 0);

} // namespace halvorin

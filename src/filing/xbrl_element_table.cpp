/*
 * Gives bounds-checked access by 1-based index to the VPB element and item-type tables, and looks
 * up an element by name and parent.
 */
#include "filing/xbrl_element_table.h"

#include "foundation/run_time_errors.h"

#include <string>

namespace halvorin {

const TXbrlRecord& VpbElement(int index)
{
    const auto rows = VpbElementRows();
    if (index < 1 || index > static_cast<int>(rows.size()))
        throw RangeError("Range check error: element " + std::to_string(index));
    return rows[static_cast<std::size_t>(index - 1)];
}

const TDataTypeRec& VpbDataType(int index)
{
    const auto types = VpbDataTypes();
    if (index < 1 || index > static_cast<int>(types.size()))
        throw RangeError("Range check error: data type " + std::to_string(index));
    return types[static_cast<std::size_t>(index - 1)];
}

// The parent is part of the match, so one name can stand under several tuples. Row numbers start
// at 1, which leaves 0 free for not found.
int VpbElementIndex(std::string_view name, int parent)
{
    for (const TXbrlRecord& row : VpbElementRows())
        if (row.Parent == parent && name == row.Name)
            return row.Index;
    return 0;
}

} // namespace halvorin

#pragma once

#include <stdexcept>
#include <string>

namespace halvorin::profit_lists {

// A checked read of a list outside its range names the list, the index and the count.
[[noreturn]] inline void IndexFout(const char* className, int index, int count)
{
    throw std::out_of_range(std::string("THlvList Get: Fout op ") + className + ". Index=" +
                            std::to_string(index) + ". Count=" + std::to_string(count));
}

template <class List>
auto* CheckedGet(const List& rows, int index, const char* className)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        IndexFout(className, index, static_cast<int>(rows.size()));
    return rows[static_cast<std::size_t>(index)].get();
}

// A whole amount as decimal text, for the keys of the duplicate searches.
inline std::string HeelBedragTekst(long double whole)
{
    return std::to_string(static_cast<long long>(whole));
}

} // namespace halvorin::profit_lists

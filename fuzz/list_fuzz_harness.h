#pragma once

// The harness the list fuzz targets share: one return, reset for every input, whose lists read the input at a
// file version taken from its first byte and then compute over what they read.

#include "returnmodel/return_data.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace halvorin::fuzzhulp {

// `lees` reads the lists of the return from the reader and says whether they were accepted; `bereken` runs
// the computations over them. A reader's exception counts as a refusal: then nothing is computed.
template <std::size_t N, typename Lees, typename Bereken>
int LeesEnBereken(const std::uint8_t* data, std::size_t size, const std::int32_t (&versies)[N], Lees lees,
                  Bereken bereken)
{
    if (size < 1) return 0;
    static TAangifteData* aangifte = [] {
        auto* a = new TAangifteData();
        InitAangifte(*a);
        return a;
    }();
    InitAangifte(*aangifte);
    TMemoryStream stream;
    stream.Write(data + 1, size - 1);
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    lezer.LeesVersie = versies[data[0] % N];
    try {
        if (!lees(*aangifte, lezer)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    bereken(*aangifte);
    return 0;
}

} // namespace halvorin::fuzzhulp

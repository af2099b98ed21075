#pragma once

#include <string>
#include <vector>

namespace halvorin {

// One entry of a conversion table for last year's profit rows. The profit data reads only the three keys.
struct TConvRec {
    std::string Soort;        // not read by the profit data
    std::string OldVarIdx;    // key of the row last year; empty for an entry that adds a row
    std::string NewVarIdx;    // key this year; empty drops the row (or merges it with a move target)
    std::string MoveToVarIdx; // with an empty NewVarIdx: the row that receives the dropped row's items
    std::string Omschrijving; // not read by the profit data
};

using TConvInfo = std::vector<TConvRec>;

// One item waiting to be placed in another row during a year conversion.
struct TConvData {
    std::string VarIdx;
    std::string Omsch;
    long double Commerc = 0;
    long double Mutatie = 0;
    std::string Exclude;
};

} // namespace halvorin

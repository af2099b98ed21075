#pragma once

// The order in which the participations page lists the rows of the participation list: by row number, name,
// fiscal number or nominal value, ascending or descending. Numbers (the row number and the nominal value as
// the list shows it) are padded on the left so that they compare by size; names and fiscal numbers compare as
// they are, without regard to case, so that "alpha" comes before "Zeta".

#include <string>
#include <vector>

namespace halvorin {

class TDeelneming;
class TDeelnemingData;

// The sort key of a row at position index for the column (0 number, 1 name, 2 fiscal number, 3 nominal value).
std::string DeelnemingSleutel(const TDeelnemingData& rij, int index, int kolom);
// The row indices in the order of the list view; rows with equal keys keep their list order.
std::vector<int> DeelnemingVolgorde(const TDeelneming& lijst, int kolom, bool aflopend);

} // namespace halvorin

#pragma once

#include <array>

namespace halvorin {

class THlvWinstData;

// Splits a settlement amount over the first (receivable) and second (payable) settlement row: a charge is
// set off against an existing receivable first and the rest becomes payable; a refund first reduces an
// existing payable and the rest becomes receivable.
void VerdeelVerrekening(long double& tweede, long double& eerste, long double bedrag, long double fiscaal1,
                        long double fiscaal2);

// Stores Value0 and Value1 of every consolidated row with a number from 1 to 500 in that entry of the two
// amount tables (entry n at index n - 1). The return conversion hands it to BeginConversion.
void KopieerWinstRijen(THlvWinstData& data, std::array<long double, 500>& value0, std::array<long double, 500>& value1);

} // namespace halvorin

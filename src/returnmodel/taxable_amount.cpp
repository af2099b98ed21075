#include "returnmodel/taxable_amount.h"

namespace halvorin {

void BerekenBelastbaarBedrag(TAangifteData&) {}

} // namespace halvorin

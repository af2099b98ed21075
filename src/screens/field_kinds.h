#pragma once

// What an entry field of the row dialogs and pages takes, by the field's name: its value kind (which also says
// its sign: a positive amount, an amount that may be negative, a percentage of 0 to 100, a positive whole
// number), its decimals and the most characters it holds. The screens build their entry cells from this one
// table, so that no field rounds away decimals it is meant to keep; a field is named as "Record.Field"
// ("THerInvAfsc.AfscPerc"), and a field that two lists share is named after its list ("TBuitInnov.PercRoyalty").

#include "foundation/value_kinds.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

struct TVeldAard {
    std::string_view Veld;
    TvalType Soort = valExt;
    int Decimalen = 0;
    int Lengte = 11;   // the most characters typed in the field
};

// A field name that the table does not hold: a screen asked for a kind nobody gave.
class EOnbekendVeld : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Every field of the table, in the order the screens show them.
const std::vector<TVeldAard>& VeldSoorten();
// The kind of one field; raises EOnbekendVeld for a name the table does not hold.
const TVeldAard& VeldSoort(std::string_view veld);

} // namespace halvorin

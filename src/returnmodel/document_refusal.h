#pragma once

// The refusal of a return document that this program will not read.

#include "foundation/house_base.h"

namespace halvorin {

// A return document of another year, of a later version of the program, or of a version known to be unreadable;
// the message says which, in words for the user.
class EAangifteGeweigerd : public EHlvFouten {
public:
    using EHlvFouten::EHlvFouten;
};

} // namespace halvorin

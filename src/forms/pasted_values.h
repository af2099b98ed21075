#pragma once

// The grid's side of the one reader of a user's text (foundation/value_reader.h): the field of a grid column.

#include "foundation/value_reader.h"

namespace halvorin {

class TColObject;

// The field of a grid column.
TWaardeVeld WaardeVeld(const TColObject& kolom);

} // namespace halvorin

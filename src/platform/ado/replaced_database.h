#pragma once

// The error of a database file that was replaced (put back from a back-up, say) while the connection had it
// open: the connection writes nothing any more, and the program must be started again. A caller that must not
// bother the user twice about it tells it by its kind.

#include "platform/ado/ado_value.h"

namespace halvorin::ado {

class AdoDatabaseVervangen : public AdoError {
public:
    using AdoError::AdoError;
};

} // namespace halvorin::ado

#pragma once

#include <string>

namespace halvorin {

// The one place where the profit data hand a message to the error routine.
void MeldProfitFout(const std::string& melding, bool alleenLoggen);

} // namespace halvorin

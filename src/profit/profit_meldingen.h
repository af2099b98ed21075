#pragma once

#include <string>

namespace halvorin {

// The one place where the profit specification hands a message to the error routine.
void MeldProfitFout(const std::string& melding, bool alleenLoggen);

} // namespace halvorin

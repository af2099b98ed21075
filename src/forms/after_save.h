#pragma once

// What the program does once the open return was saved with changes. Filled at start-up by the send flow: when
// the saved figures are not those of the return's current send file, that file is out of date, and the user is
// told once.

#include <functional>

namespace halvorin {

std::function<void()>& NaOpslaanMetWijzigingen();

} // namespace halvorin

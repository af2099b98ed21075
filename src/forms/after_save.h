#pragma once

// What the program does once the open return was saved with changes. Filled at start-up by the send flow: the
// send files made of the return before that save hold its earlier figures, are marked out of date, and the user
// is told once.

#include <functional>

namespace halvorin {

std::function<void()>& NaOpslaanMetWijzigingen();

} // namespace halvorin

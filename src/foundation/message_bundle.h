#pragma once

// One message for one thing the user does.

#include "foundation/user_interaction.h"

#include <string>
#include <vector>

namespace halvorin {

// While it lives, the messages that ask nothing (OK only) are gathered and shown as one when it ends: one thing
// the user does that meets one cause several times (the server gone while the window loses the focus and each
// piece of work on it fails) is told once. Messages that share all but their first line show those first lines
// and the rest once. A question is asked at once. Bundles nest: the outermost one shows.
class TMeldingenBundel {
public:
    TMeldingenBundel();
    ~TMeldingenBundel();
    TMeldingenBundel(const TMeldingenBundel&) = delete;
    TMeldingenBundel& operator=(const TMeldingenBundel&) = delete;
    // Gathers the message when a bundle lives; false when none does.
    static bool Neem(const std::string& melding, TMsgDlgType soort);

private:
    TMeldingenBundel* vorige_;
    std::vector<std::string> meldingen_;
    TMsgDlgType soort_ = mtInformation;
};

} // namespace halvorin

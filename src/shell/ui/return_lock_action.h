#pragma once

// Locking and unlocking the open return ("Vergrendelen aangifte" / "Ontgrendelen aangifte").

#include <string>

namespace halvorin {

class THlvHoofdForm;

// The action's state: enabled with an open return; caption and image by its read-only state.
struct TVergrendelActieStand {
    bool Enabled = false;
    std::string Caption;
    int ImageIndex = 5;
};
TVergrendelActieStand kqVergrendelAangifteUpdate(bool aangifteOpen, bool alleenLezen);

// Unlocks a read-only return (not one that is taken out) or saves and locks a writable one, then lets the
// current page initialise itself again. Does nothing without a page or while its active control may not be
// left.
void kqVergrendelAangifteExecute(THlvHoofdForm& hoofd);

} // namespace halvorin

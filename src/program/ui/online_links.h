#pragma once

// The product site's services on the main frame's Help menu: the update check, the e-mail alert service, the
// product site and the online professional product. Their addresses are deployment values read from the
// settings at each use (central settings file first); without one the item says which setting is missing.

namespace halvorin {

// Fills the frame's online entries with one update component of the program.
void InstalleerOnlineDiensten();

} // namespace halvorin

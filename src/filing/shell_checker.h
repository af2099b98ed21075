#pragma once

// Installs the return checker as the one the main form makes for its profit component.

namespace halvorin {

void InstalleerAangifteControleur();

} // namespace halvorin

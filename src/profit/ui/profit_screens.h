#pragma once

namespace halvorin {

// Installs what the profit section shows: the progress window for a load or save of many members, the
// text report of ShowRapport, and the repaints between the rows of ClearData.
void InstalleerWinstSchermen();

} // namespace halvorin

#pragma once

// What the printouts take from the rest of the program through slots: the profit component of the main
// form. Kept apart from the printout classes so that the start-up code includes no report headers.

#include <functional>

namespace halvorin {

class THlvWinstData;

// The profit component that printouts read; none installed gives no profit rows.
using TAfdrukWinstDataBron = std::function<THlvWinstData*()>;
void ZetAfdrukWinstData(TAfdrukWinstDataBron bron);
THlvWinstData* AfdrukWinstData();
// Installed at start-up: the printouts read the program's one profit component (the main form's).
void InstalleerAfdrukken();

} // namespace halvorin

#pragma once

// The recalculation of the open return: every calculation step once, in one fixed order. Screens call
// `Herbereken` after every change; an unforced call starts a run at most once per 500 ms (measured on a
// monotonic clock from the start of the last run). A call that is held back leaves one run pending, so
// that the last change is never left uncalculated: the main window calls `HerberekenUitgesteld` from a
// timer, which starts that run as soon as the interval has passed. Saving, printing and building the XBRL
// call `HerberekenGeforceerd`, which runs at once.
//
// In the middle of a run the main window is called twice through `HoofdvensterHandle` (return_data.h):
// with message 2025 before the first steps (it copies the profit statement's results into the return)
// and with message 2026 after them (it maps the profit rows onto the tax fields). Without a main window the
// run goes ahead and the two messages have no receiver.

#include "returnmodel/return_data.h"

#include <cstdint>
#include <functional>

namespace halvorin {

inline constexpr int kBerichtWinstNaarAangifte = 2025;
inline constexpr int kBerichtWinstRegelsNaarVelden = 2026;
inline constexpr std::int64_t kHerberekenInterval = 500;  // ms between the starts of unforced runs

// The clock of the throttle: milliseconds on a monotonic clock. Tests install their own; an empty clock
// restores the system's steady clock.
using THerberekenKlok = std::function<std::int64_t()>;
void ZetHerberekenKlok(THerberekenKlok klok);

// The calculation's start-up: sets the bracket bounds, clears `ConsolidatieMelding` of the open return when
// there is one, and forgets the last run and any pending run.
void InitHerberekening();

void Herbereken();
void HerberekenGeforceerd();

// Whether a held-back call waits for its run, and how many ms remain before it may start (0: now).
bool HerberekeningWacht();
std::int64_t HerberekenWachttijd();
// Starts the pending run when the interval has passed; true when a run started.
bool HerberekenUitgesteld();

// The steps of one run over a return, in their fixed order, with the two messages; no throttle.
void HerberekenStappen(TAangifteData& a);

} // namespace halvorin

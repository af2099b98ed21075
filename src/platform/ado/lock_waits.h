#pragma once

// How the drivers wait for a lock that another session holds, beside what the connection offers.

#include "platform/ado/ado_connection.h"

namespace halvorin::ado {

// The installed waiter (see InstalleerDatabaseWachter); empty for the plain wait.
TDatabaseWachter& DatabaseWachter();

// While set for the calling thread, a statement waits for a lock that another session holds a moment only, then
// fails: for a look from a timer, which tries again at its next turn rather than hold the window. Returns the
// setting before.
bool ZetKortWachten(bool kort);
bool KortWachten();

// While set for the calling thread, a statement does not wait for a lock that another session holds at all: it
// fails at once with the engine's error for a lock not available (for work that can be tried again later and
// must never keep the user waiting on a colleague). Stronger than KortWachten. Returns the setting before.
bool ZetNietWachten(bool niet);
bool NietWachten();

// KortWachten for a scope, and as it was after it.
class TKorteSlotWacht {
public:
    TKorteSlotWacht() : vorige_(ZetKortWachten(true)) {}
    ~TKorteSlotWacht() { ZetKortWachten(vorige_); }
    TKorteSlotWacht(const TKorteSlotWacht&) = delete;
    TKorteSlotWacht& operator=(const TKorteSlotWacht&) = delete;

private:
    bool vorige_;
};

// NietWachten for a scope, and as it was after it.
class TGeenSlotWacht {
public:
    TGeenSlotWacht() : vorige_(ZetNietWachten(true)) {}
    ~TGeenSlotWacht() { ZetNietWachten(vorige_); }
    TGeenSlotWacht(const TGeenSlotWacht&) = delete;
    TGeenSlotWacht& operator=(const TGeenSlotWacht&) = delete;

private:
    bool vorige_;
};

} // namespace halvorin::ado

#pragma once

// The periodic look at the office database connection while the program runs. A server that restarts drops
// every session with its marks; a program that only notices at its next action would let a colleague take the
// returns it has open in the meantime. So the screen's timer calls ControleerVerbinding every few seconds: it
// notices a closed connection by itself, makes it again and takes the session's marks again, and marks the
// locks of the returns this program holds as seen (HlvDocumenten.LockGezien). A lock whose mark is gone is
// taken over without a question only when its holder was not seen for kLockVerlatenNaSeconden.

#include <cstdint>

namespace halvorin {

// How often the screen looks, how often the locks are marked as seen, and how long a holder must have gone
// unseen before his lock counts as left behind: several missed marks, and a reconnect, fit in it.
inline constexpr int kVerbindingControleMs = 5000;
inline constexpr int kLockGezienVerversenMs = 30000;
inline constexpr int kLockVerlatenNaSeconden = 120;
// While the server cannot be reached the look tries less and less often: after each failed attempt it waits
// twice as long as before, from the look's own pace up to this.
inline constexpr int kVerbindingTerugvalMaxMs = 60000;

// One look, with the time of a steady clock in milliseconds. Nothing while a statement or a transaction runs,
// or without a connection. It never waits for the server: a connection found closed is made again a step at
// each look. Never raises.
void ControleerVerbinding(std::int64_t nuMs);

// Whether this program's lock on the document may have been taken by someone else while its connection was
// gone: the look found it taken after making the connection again, or the connection was made again since the
// last look (by a statement) and the look has not checked the locks yet.
bool LockVerlorenZonderVerbinding(std::int64_t documentID);
// This program holds the document's lock again: what the look found about it before no longer counts.
void LockWeerGenomen(std::int64_t documentID);

} // namespace halvorin

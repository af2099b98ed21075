#pragma once

// The client that the new-return wizard stored as a new one, a moment before the return's first save, and that
// save failed. The client and the return's first row land together or not at all: the client is taken out again
// once that save is known not stored, and kept once it is known stored (the return is then the user's own). A
// save whose COMMIT got no answer and whose outcome is not known yet leaves its client waiting for that outcome:
// the look at the connection asks after it at each of its turns, and the connection asks once more before it
// closes (the program's end, a switch of database). Only then is nothing left to ask: a client whose outcome is
// still not known when its connection closes stays, as the return may still land.

#include <cstddef>
#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

// After the first save of a new return failed: `klantID` is the return's client, `nieuweKlantID` the client the
// wizard stored for it (0: none), `stand` that client as it stood before the save (NieuweKlantStand). The
// wizard's own client is taken out now when the save is known not stored, and waits for the outcome when that is
// not known yet. One that a colleague's session holds at this moment waits for the next look (the take-back never
// waits for a colleague's lock), which tells the user once what became of it. A client that anything but the wizard's own rows refers to stays, and so does one that cannot be
// taken out (the log keeps the database's reason): the answer is then the sentence that tells the user so and how
// to make the return for that client (else empty).
std::string NieuweKlantNaMisluktEersteOpslag(std::int32_t klantID, std::int32_t nieuweKlantID,
                                             const std::string& stand);

// One look, without a note, at the outcome each waiting client waits for: a client whose save is now known not
// stored is taken out (or, when others use it or it cannot be taken out, stays and the user is told so in a later
// turn of the screen), one known stored is kept, and either stops waiting; a client whose outcome could not be
// looked at now, or that a colleague's session holds at this moment, waits for the next look. Nothing while a
// transaction or a statement runs. Never raises.
void BeslisWachtendeNieuweKlanten();

// Before the data module's connection closes: one last look, and then the clients of that connection stop
// waiting (the numbers of its unanswered COMMITs end with it). One whose save is known not stored and that a
// colleague's session holds then is kept in a file of the user's own for the next start on the database, written
// under the file's lock (file_lock.h); when another program of the user holds that lock longer than a moment, the
// clients go into a side file of their own, which the next holder takes in, and the user is told where they wait.
void BeslisNieuweKlantenVoorSluiten();

// After the connect: the clients that an earlier run left so (see BeslisNieuweKlantenVoorSluiten, side files
// included) are decided now: taken back, or the user told once that the client stays; one a colleague's session
// still holds waits for this run's looks. A client's line leaves the file only once the client is decided, so a
// program that ends before that leaves it for the next start.
void BeslisNieuweKlantenVanVorigeKeer(THlvDataModule& module);

// How many clients wait for the outcome of their return's first save.
std::size_t WachtendeNieuweKlanten();

} // namespace halvorin

#pragma once

// The database transactions open in the program. A transaction is short and silent: nothing may wait on the
// user while one is open, because it keeps its locks (on the embedded database the whole file's write lock)
// from every colleague until it ends. Decide inside the transaction, end it, then speak.
//
// The database connections mark here whether they have a transaction open. The user interaction checks before
// it shows a message, a question, a choice or a results list; the test programs set a watcher that fails the
// running test when one is asked for while a transaction is open.

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// Whether a connection has a transaction open, used as a bool. While it is set, the transaction counts in
// OpenTransacties(); the count goes down again when it is cleared or the flag ends with its connection.
class TTransactieVlag {
public:
    TTransactieVlag() = default;
    ~TTransactieVlag();
    TTransactieVlag(const TTransactieVlag&) = delete;
    TTransactieVlag& operator=(const TTransactieVlag&) = delete;

    TTransactieVlag& operator=(bool open);
    operator bool() const { return open_; }

private:
    bool open_ = false;
};

// How many transactions the connections of the program have open now.
int OpenTransacties();

// Told what was asked for when a message, question or dialog is asked for while a transaction is open. None is
// set in the program, which then shows what was asked. Returns the one set before.
using TTransactieBewaker = void (*)(const std::string& wat);
TTransactieBewaker ZetTransactieBewaker(TTransactieBewaker bewaker);

// Called before anything that waits on the user: tells the watcher when a transaction is open.
void ControleerGeenTransactie(const std::string& wat);

// What is to be said while a transaction is open waits until none is: a message with only an OK button asks
// nothing, so it is kept and shown when the transactions have ended. Runs `werk` now when none is open.
void NaTransacties(std::function<void()> werk);
// Whether a message with these buttons (a button set of the message dialog) waits now: a transaction is open
// and the message asks nothing (OK is its only answer, beside Help).
bool MeldingWacht(std::uint16_t knoppen);
// Whether something waits for the transactions' end.
bool WachtOpTransacties();
// Runs what waits, in the order it came, when no transaction is open (else it waits on); called where the
// action that raised it may speak: the screen layer's event loop once the last transaction has ended, and the
// program's end. What waits and starts a transaction of its own adds to the end. Work that raises leaves the
// rest waiting and raises on, to the caller that runs the list.
void VoerUitNaTransacties();
// The same for a message, question or list about to be shown (and for NaTransacties itself when nothing is
// open): what waited comes first, and one that raises never raises out of that unrelated call. Its failure waits
// at the front of the list, for the next caller of VoerUitNaTransacties, which the screen layer is told of.
void VoerUitNaTransactiesVoorMelding();
// Runs what waits until the list is empty, telling each failure as an error message: for the event loop and
// the program's end, which have no caller of their own to tell.
void VoerUitNaTransactiesEnMeld();

// Told once when the last open transaction has ended while something waits: the screen layer comes back to
// VoerUitNaTransacties from its event loop (the end of a transaction may lie in a destructor or in the middle of
// a driver's statement, where nothing may be shown). None is set in programs without screens. Returns the one
// set before.
using TNaLaatsteTransactie = void (*)();
TNaLaatsteTransactie ZetNaLaatsteTransactie(TNaLaatsteTransactie melder);

} // namespace halvorin

#pragma once

// The database transactions open in the program. A transaction is short and silent: nothing may wait on the
// user while one is open, because it keeps its locks (on the embedded database the whole file's write lock)
// from every colleague until it ends. Decide inside the transaction, end it, then speak.
//
// The database connections mark here whether they have a transaction open. The user interaction checks before
// it shows a message, a question, a choice or a results list; the test programs set a watcher that fails the
// running test when one is asked for while a transaction is open.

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

} // namespace halvorin

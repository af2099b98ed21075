#pragma once

// Messages that arise while a transaction of the data module is open wait until it has ended: a message on
// screen inside a transaction would keep its locks (on the embedded database the whole file) from every
// colleague for as long as the user reads. They wait with everything else the program keeps for the end of its
// transactions (NaTransacties), and are shown from there, never from inside the end of a transaction.

#include <functional>

namespace halvorin {

class THlvDataModule;

// Runs `melding` now when no transaction is open (the module's or any connection's), else once they have ended.
void NaTransactie(const THlvDataModule& m, std::function<void()> melding);
// The same without a module at hand.
void NaTransactie(std::function<void()> melding);

} // namespace halvorin

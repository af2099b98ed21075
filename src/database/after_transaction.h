#pragma once

// Messages that arise while a transaction of the data module is open wait until it has ended: a message on
// screen inside a transaction would keep its locks (on the embedded database the whole file) from every
// colleague for as long as the user reads. The data module runs what waits when its outermost transaction has
// been committed or rolled back.

#include <functional>

namespace halvorin {

class THlvDataModule;

// Runs `melding` now when the module has no transaction open, else right after its outermost one has ended.
void NaTransactie(const THlvDataModule& m, std::function<void()> melding);
// The same for the program's data module (now when there is none).
void NaTransactie(std::function<void()> melding);
// Runs what waits, in order; the data module calls it when its outermost transaction has ended.
void VoerUitNaTransactie();

} // namespace halvorin

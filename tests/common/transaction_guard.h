#pragma once

// The test mains fail the running test when the program asks the user anything (a message, a question, a
// choice, a list, a modal window) while a database transaction is open: the transaction would keep its locks
// from every colleague for as long as the user takes to answer.

#include "foundation/open_transactions.h"

#include <gtest/gtest.h>

#include <string>

namespace halvorin::testing {

inline void FaalBijVraagInTransactie(const std::string& wat)
{
    ADD_FAILURE() << "Gevraagd terwijl een databasetransactie open is: " << wat;
}

inline void BewaakTransacties()
{
    ZetTransactieBewaker(&FaalBijVraagInTransactie);
}

// For a test that holds a transaction open on purpose around a call, to see how the call refuses to work under
// it: what the call asks meanwhile is the test's own doing and is not counted.
class TOpzettelijkInTransactie {
public:
    TOpzettelijkInTransactie() : vorige_(ZetTransactieBewaker(nullptr)) {}
    ~TOpzettelijkInTransactie() { ZetTransactieBewaker(vorige_); }
    TOpzettelijkInTransactie(const TOpzettelijkInTransactie&) = delete;
    TOpzettelijkInTransactie& operator=(const TOpzettelijkInTransactie&) = delete;

private:
    TTransactieBewaker vorige_;
};

} // namespace halvorin::testing

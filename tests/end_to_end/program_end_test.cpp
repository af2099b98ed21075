// The program ends before its event loop came back to what waited for a transaction's end: the entry routine's
// end, as the installation gives it, says the waiting message and writes the waiting error row, while the main
// window and its database connection are still there.

#include "program_start.h"

#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/open_transactions.h"

#include <string>

namespace halvorin::testing {
namespace {

using ProgrammaEinde = TProgrammaStart<>;

TEST_F(ProgrammaEinde, WhatWaitsForATransactionsEndIsSaidAndWrittenWhenTheProgramEndsFirst)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    gebruiker_.meldingen.clear();
    {
        THlvTransactie transactie;
        FoutMelding("Fout bij het bijwerken van de klantenlijst");
        MessageDialog("De klantenlijst is bijgewerkt.", mtInformation, mbOKAlleen, 0);
    }
    ASSERT_TRUE(WachtOpTransacties());
    // The entry routine's loop ends (the last window went) before it came back to them.
    BeeindigHeleProgramma();

    EXPECT_FALSE(WachtOpTransacties());
    EXPECT_TRUE(gebruiker_.Gemeld("Fout bij het bijwerken van de klantenlijst"))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("De klantenlijst is bijgewerkt."))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvFoutMeldingen"
                     " WHERE Foutmelding = 'Fout bij het bijwerken van de klantenlijst'"));
}

} // namespace
} // namespace halvorin::testing

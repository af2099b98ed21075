/*
 * Runs the tests without a QApplication, restoring slots after each and failing questions asked
 * during an open transaction.
 */
#include "common/slot_guard.h"
#include "common/transaction_guard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new halvorin::testing::TIngangenTerug);
    halvorin::testing::BewaakTransacties();
    return RUN_ALL_TESTS();
}

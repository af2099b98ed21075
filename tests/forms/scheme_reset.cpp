// Every test of the forms starts from the colours before any scheme: a main window that a test starts
// applies the user's scheme to the program-wide colours, and the controls of the next test read them.

#include "forms/scheme_colours.h"

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

class BeginKleuren : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ZetBeginKleuren(); }
};

const bool aangemeld = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BeginKleuren);
    return true;
}();

} // namespace
} // namespace halvorin::test

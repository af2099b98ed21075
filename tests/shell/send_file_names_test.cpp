/*
 * Checks that the number at the end is padded to two digits but never cut, and that passing 41
 * puts an L before 21.
 */
#include "shell/send_file_names.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

TEST(SendFileNames, NormalAndLongBookYearWithTwoOrMoreDigits)
{
    EXPECT_EQ(MaakVerzendBestandsnaam("123456789", 3), "123456789V-21-03");
    EXPECT_EQ(MaakVerzendBestandsnaam("123456789", 3, 41), "123456789V-L21-03");
    EXPECT_EQ(MaakVerzendBestandsnaam("123456789", 100), "123456789V-21-100");
    EXPECT_EQ(MaakVerzendBestandsnaam("123456789", 0), "123456789V-21-00");
}

} // namespace
} // namespace halvorin

/*
 * Checks the list of warnings and its MagDoorgaan flag, which says whether the user may go on. The
 * caller sets the flag, and adding a warning of level 9 clears it.
 */
#include "foundation/warning_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace halvorin;

TEST(WarningList, ErrorLevelStopsGoingOn)
{
    TWarningList list;
    EXPECT_EQ(0, list.Modus);
    EXPECT_FALSE(list.MagDoorgaan);

    // The order matters: level 8 leaves the flag true, level 9 clears it, and the later level 8
    // must not set it again.
    list.MagDoorgaan = true;
    list.VoegToe(8, "Let op", 3, "extra", 1, 1, "link");
    EXPECT_TRUE(list.MagDoorgaan);
    list.VoegToe(9, "Fout", -1, "", 0, 1, "");
    list.VoegToe(8, "Nog een", 4, "", 0, 1, "");
    EXPECT_FALSE(list.MagDoorgaan);

    ASSERT_EQ(3, list.Count());
    const TWarningListItem& first = list.GetWaarschuwing(0);
    EXPECT_EQ("Let op", first.Tekst);
    EXPECT_EQ(8, first.Niveau);
    EXPECT_EQ(3, first.TocIndex);
    EXPECT_EQ(1, first.Kolom);
    EXPECT_EQ("extra", first.ExtraTekst);
    EXPECT_EQ("link", first.LinkTekst);
    EXPECT_EQ(1, first.Vlag);
    EXPECT_EQ(-1, list.GetWaarschuwing(1).TocIndex);
    // Three items have indexes 0 to 2, so both sides of the range are tried.
    EXPECT_THROW(list.GetWaarschuwing(3), std::out_of_range);
    EXPECT_THROW(list.GetWaarschuwing(-1), std::out_of_range);
}

TEST(WarningList, VrijAllesEmptiesTheList)
{
    TWarningList list;
    list.VrijAlles();
    EXPECT_EQ(0, list.Count());
    list.VoegToe(6, "a", 0, "", 0, 1, "");
    list.VoegToe(7, "b", 1, "", 0, 1, "");
    list.VrijAlles();
    EXPECT_EQ(0, list.Count());
}

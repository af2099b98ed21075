/*
 * Pins down screen size classes, density scaling, colour arithmetic, status texts and saving text
 * to a file. Most checks are plain calls with fixed numbers. Two depend on state outside the call:
 * the system colour resolver, set and cleared within its test, and the user interaction, which a
 * scoped recorder stands in for so that the error box can be inspected.
 */
#include "foundation/screen_routines.h"
#include "foundation/text_file_saving.h"
#include "foundation/user_interaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace halvorin;

TEST(ScreenClass, BySize)
{
    struct Case { int w, h; int klasse; };
    // Width and height must both reach a threshold: 800x599 stays in class 0, and 1920x1080 is
    // held at 4 by its height, which is below 1200.
    const Case cases[] = {{640, 480, 0}, {800, 599, 0}, {800, 600, 1}, {1024, 600, 1}, {1024, 768, 2},
                          {1152, 864, 3}, {1280, 1024, 4}, {1600, 1199, 4}, {1600, 1200, 5}, {1920, 1080, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(c.klasse, BepaalSchermKlasse(c.w, c.h)) << c.w << "x" << c.h;
}

TEST(ScreenScaling, MultiplyDivideRoundsHalfAwayFromZero)
{
    EXPECT_EQ(8, GeschaaldeFontGrootteVoor(96));
    EXPECT_EQ(6, GeschaaldeFontGrootteVoor(120)); // 6.4
    EXPECT_EQ(5, GeschaaldeFontGrootteVoor(144)); // 5.33
    EXPECT_EQ(13, SchaalNaarPPIVoor(10, 120));    // 12.5 -> 13
    EXPECT_EQ(-13, MulDiv(-10, 120, 96));
    // A zero divisor yields -1 instead of a division fault.
    EXPECT_EQ(-1, MulDiv(1, 1, 0));
    EXPECT_EQ(14, SchermSchaalVoor(1920, 1080)); // min(20, 14)
}

TEST(Colours, DarkLightShiftAndMix)
{
    EXPECT_TRUE(IsDonkereKleur(RGBKleur(128, 128, 128)));
    EXPECT_FALSE(IsLichteKleur(RGBKleur(128, 128, 128)));
    EXPECT_TRUE(IsLichteKleur(RGBKleur(129, 129, 129)));
    EXPECT_FALSE(IsDonkereKleur(RGBKleur(129, 0, 0)));
    const TColor wit = RGBKleur(255, 255, 255);
    EXPECT_EQ(wit, VerschuifKleur(wit, 20));
    EXPECT_EQ(RGBKleur(0, 0, 0), VerschuifKleur(wit, -300));
    EXPECT_EQ(RGBKleur(10, 20, 30), VerschuifKleur(RGBKleur(0, 10, 20), 10));
    // Each channel is averaged and rounded down: (255 + 0) / 2 = 127, (0 + 1) / 2 = 0, (1 + 4) / 2
    // = 2.
    EXPECT_EQ(RGBKleur(127, 0, 2), MengKleuren(RGBKleur(255, 0, 1), RGBKleur(0, 1, 4)));
    int r, g, b;
    KleurNaarRGB(0x00332211u, r, g, b);
    EXPECT_EQ(0x11, r);
    EXPECT_EQ(0x22, g);
    EXPECT_EQ(0x33, b);

    // With 0xFF in the top byte, the low byte is an index for the resolver: 5 gives 250, 250, 250,
    // which is light.
    ZetSysteemKleurOplosser([](int index) { return index == 5 ? RGBKleur(250, 250, 250) : 0u; });
    EXPECT_TRUE(IsLichteKleur(0xFF000005u));
    // The resolver outlives the call that set it, so clear it before other tests run.
    ZetSysteemKleurOplosser(nullptr);
}

TEST(ScreenRoutines, StatusTextsAndSetText)
{
    EXPECT_STREQ("", StatusTeksten[0]);
    EXPECT_STREQ("In orde", StatusTeksten[3]);
    EXPECT_STREQ("Geen toegang tot deze pagina", StatusTeksten[10]);
    std::bitset<256> set;
    // Filled out of order on purpose: the text comes back in ascending byte value.
    set.set('c').set('a').set(0xE9);
    EXPECT_EQ("ac\xE9", SetNaarTekst(set));
}

TEST(SaveStringToFile, LinesEndInCrLfAndFailureShowsTheBox)
{
    QTemporaryDir dir;
    const std::string naam = dir.path().toStdString() + "/uit.txt";
    EXPECT_TRUE(SaveStringToFile("een\ntwee\r\ndrie\rvier", naam));
    std::ifstream in(naam, std::ios::binary);
    EXPECT_EQ("een\r\ntwee\r\ndrie\r\nvier\r\n",
              std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));

    ScopedRecordingInteraction ui;
    EXPECT_FALSE(SaveStringToFile("x", dir.path().toStdString() + "/geen/map/uit.txt"));
    ASSERT_EQ(1u, ui->Meldingen().size());
    EXPECT_EQ(0u, ui->Meldingen()[0].tekst.find("StrTypes.SaveStringToFile()\r\n"));
    EXPECT_EQ(mtError, ui->Meldingen()[0].dialoogSoort);
}

// The calculator's key processor driven by key sequences, without a window.

#include "forms/calculator_keys.h"

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

// One calculation to replay: the keys typed one after another, whether the mode that lets * and /
// go before + and - is on, and the exact text the display must end with, decimal comma included.
struct Reeks {
    const char* toetsen;
    bool wetenschappelijk;
    const char* display;
};

// Each row runs on a new TRekenKern, so a row cannot inherit an operand, an error or memory from
// the one before and rows can be added in any order.
TEST(RekenKern, ToetsreeksenGevenDeVerwachteDisplay)
{
    // With the flag off, operations run from left to right: 2+3*4 is (2+3)*4 = 20; with it on,
    // 2+(3*4) = 14. A percent key after + or - takes that share of the left operand: 200+10% is
    // 200+20 = 220, while 50/200% is 50/200*100 = 25. E divides by the rate and F multiplies by
    // it: 100/2,20371 = 45,3780216 and 100*2,20371 = 220,371. H rounds towards the higher number
    // and L towards the lower, so -2,5 gives -2 and -3. 65536*32768 is 2147483648, one above the
    // largest signed 32-bit integer.
    const Reeks reeksen[] = {
        {"7/2=", false, "3,5"},
        {"8/2=", false, "4"},
        {"2+3*4=", false, "20"},
        {"2+3*4=", true, "14"},
        {"10-6/2=", true, "7"},
        {"2+3*4*5=", true, "62"},
        {"2+3*4-1=", true, "13"},
        {"2*3+4=", true, "10"},
        {"200+10%", false, "220"},
        {"200-10%", false, "180"},
        {"200*10%", false, "20"},
        {"50/200%", false, "25"},
        {"1/0=", false, "Deling door nul"},
        {"1,5/0=", false, "Deling door nul"},
        {"100E", false, "45,3780216"},
        {"100F", false, "220,371"},
        {"100G", false, "220,371"},
        {"99999*99999=", false, "Getal te groot"},
        {"65536*32768=", false, "Getal te groot"},
        {"123456789*100=", false, "Getal te groot"},
        {"2,5H", false, "3"},
        {"2,5L", false, "2"},
        {"2,5MH", false, "-2"},
        {"2,5ML", false, "-3"},
        {"0,00001H", false, "1"},
        {"5H", false, "5"},              // whole numbers run in integer mode: unchanged
        {"12M", false, "-12"},
        {"12MM", false, "12"},
        {"123\b", false, "12"},
        {"1\b", false, "0"},
        {"7/2=\b", false, "3,"},        // after a result the trailing zeros go first
        {"1,2,", false, "1,2"},
        {",5", false, "0,5"},
        {"00012", false, "12"},
        {"5+3D", false, "5"},           // clear entry shows register 0
        {"5+3D2=", false, "7"},
        {"5+3C", false, "0"},
        {"2+3=4", false, "4"},          // a digit after a result starts over
        {"x", false, "0"},
        {"3:4=", false, "0,75"},
        {"3\\4=", false, "0,75"},
        {"3X4=", false, "12"},
        {"1/3=", false, "0,33333333"},
        {"123456789", false, "123456789"},
        {"1234567890", false, "123456789"},
        {"M123456789", false, "-123456789"},
        {"1/0=5", false, "5"},         // a new number after the error starts over,
    };
    for (const Reeks& r : reeksen) {
        // Adds the key sequence to a failure message; otherwise all rows would report the same
        // source line.
        SCOPED_TRACE(r.toetsen);
        TRekenKern kern;
        // The mode has to be set before the first key, because switching it wipes a calculation in
        // progress.
        kern.ZetWetenschappelijk(r.wetenschappelijk);
        kern.Toetsen(r.toetsen);
        EXPECT_EQ(kern.Display(), r.display);
    }
}

// One counter runs through both halves and is never reset, so the expected totals are cumulative:
// 1 after the tenth digit, 2 after the second comma. A beep from any other key here would also
// break the totals.
TEST(RekenKern, TeveelCijfersOfEenTweedeKommaPiepenEnVeranderenNiets)
{
    int piepen = 0;
    TRekenKern kern;
    // The callback captures the counter by reference, so the counter is declared before the
    // calculator and outlives it.
    kern.Piep = [&] { ++piepen; };
    kern.Toetsen("123456789");
    kern.Toets('1');
    EXPECT_EQ(kern.Display(), "123456789");
    EXPECT_EQ(piepen, 1);
    kern.Toets('C');
    kern.Toetsen("1,2");
    kern.Toets(',');
    EXPECT_EQ(kern.Display(), "1,2");
    EXPECT_EQ(piepen, 2);
}

// The steps share one calculator and build on each other: the memory left by one block is the
// starting point of the next, so they cannot be reordered.
TEST(RekenKern, Geheugen)
{
    TRekenKern kern;
    kern.Toetsen("12,5");
    kern.GeheugenBewaar();
    EXPECT_EQ(kern.Geheugen(), "12,5");
    kern.Toetsen("3");   // a new number is due after MS
    EXPECT_EQ(kern.Display(), "3");
    // Adds the displayed 3 to the stored 12,5, giving 15,5 in memory, and leaves the display as it
    // was.
    kern.GeheugenPlus();
    EXPECT_EQ(kern.Geheugen(), "15,5");
    EXPECT_EQ(kern.Display(), "3");
    kern.Toetsen("+");
    // Recall puts the stored value in place as the right-hand operand of the pending +, so the =
    // that follows computes 3 + 15,5 = 18,5.
    kern.GeheugenTerug();
    EXPECT_EQ(kern.Display(), "15,5");
    kern.Toets('=');
    EXPECT_EQ(kern.Display(), "18,5");

    // M flips the sign, so -4 is stored. The C typed afterwards clears the calculation but must
    // leave the memory alone, or the recall could not bring -4 back.
    kern.Toetsen("C4M");
    kern.GeheugenBewaar();
    kern.Toetsen("C");
    kern.GeheugenTerug();
    EXPECT_EQ(kern.Display(), "-4");

    kern.GeheugenWis();
    EXPECT_FALSE(kern.GeheugenBeschikbaar());
    kern.Toets('C');
    kern.GeheugenBewaar();   // "0" is not kept
    EXPECT_FALSE(kern.GeheugenBeschikbaar());
}

// The switch comes while 2+3* is still waiting for an operand, the moment at which leftovers would
// do harm.
TEST(RekenKern, MethodeWisselenWistAlles)
{
    TRekenKern kern;
    kern.Toetsen("2+3*");
    kern.ZetWetenschappelijk(true);
    EXPECT_EQ(kern.Display(), "0");
    EXPECT_EQ(kern.IngedruktBewerking(), 0);
    // Shows that no hidden operand survived: if 2+3* were still pending, this would end in 20 or
    // 14 instead of 4.
    kern.Toetsen("4=");
    EXPECT_EQ(kern.Display(), "4");
}

TEST(RekenKern, StartMetWaardeEnPlak)
{
    // Each row gives the operation and text to start with, the keys typed next, and the display
    // expected. For '*' with " 12 " and 3P, the spaces are ignored and P finishes 12*3 = 36
    // without a separate =. A lone "-" or an empty text counts as zero, so '-' followed by 5 gives
    // 0-5 = -5.
    const struct {
        char bewerking;
        const char* tekst;
        const char* daarna;
        const char* display;
    } gevallen[] = {
        {'*', " 12 ", "3P", "36"},
        {'x', "12", "3P", "36"},
        {':', "12", "3P", "4"},
        {'-', "-", "5P", "-5"},
        {'+', "", "5P", "5"},
        {'+', "1,5", "1P", "2,5"},
        // Only the reader's value comes in: a text it never gives starts from nothing.
        {'+', "1.500", "1P", "1"},
        {'+', "12abc", "1P", "1"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        TRekenKern kern;
        kern.StartMetWaarde(g.bewerking, g.tekst);
        kern.Toetsen(g.daarna);
        EXPECT_EQ(kern.Display(), g.display);
        // After a successful P, the text to paste equals what the display shows, and the outcome
        // is Ok.
        EXPECT_EQ(kern.PlakTekst(), g.display);
        EXPECT_EQ(kern.Resultaat(), TRekenKern::Einde::Ok);
    }
    TRekenKern kern;
    // Without an operation (0) the start value is not taken over, so the display stays at 0.
    kern.StartMetWaarde(0, "12");
    EXPECT_EQ(kern.Display(), "0");

    // An error is not pasted and the calculator stays open.
    kern.Toetsen("1/0P");
    // P on an error records no outcome at all, which is what separates "still open" from both Ok
    // and Annuleren.
    EXPECT_EQ(kern.Resultaat(), TRekenKern::Einde::Geen);
    EXPECT_EQ(kern.PlakTekst(), "");
    // 27 is the character code of Escape; it cancels even while the error is showing.
    kern.Toets(27);
    EXPECT_EQ(kern.Resultaat(), TRekenKern::Einde::Annuleren);
}

TEST(RekenKern, KoersTekst)
{
    // The text form of the rate behind the E and F keys, written with a decimal comma like the
    // display.
    EXPECT_EQ(KoersTekst(), "2,20371");
}

} // namespace
} // namespace halvorin::test

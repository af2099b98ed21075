// Value cells, number texts, symbols and the escaping of data texts.

#include "test_report.h"

#include "reports/rtf_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvorin::testing {
namespace {

struct CelGeval {
    const char* naam;
    std::function<void(TTestRapport&)> instelling;   // may be empty
    std::function<std::string(TTestRapport&)> cel;
    std::string nederlands;
    std::string engels;
};

TEST(Cells, TableOfCasesInDutchAndEnglish)
{
    auto geen = [](TTestRapport&) {};
    const CelGeval gevallen[] = {
        {"amount", geen, [](TTestRapport& r) { return r.AmountField(-1234567); },
         kCel + " \x80 \\tab -1.234.567}", kCel + " \x80 \\tab -1,234,567}"},
        {"zero blank", geen, [](TTestRapport& r) { return r.AmountField(0); }, kCel + "\\tab }", kCel + "\\tab }"},
        {"zero shown", [](TTestRapport& r) { r.ZeroAsBlank = false; },
         [](TTestRapport& r) { return r.AmountField(0); }, kCel + "\\tab 0}", kCel + "\\tab 0}"},
        {"largest with symbol", geen, [](TTestRapport& r) { return r.AmountField(999999999); },
         kCel + " \x80 \\tab 999.999.999}", kCel + " \x80 \\tab 999,999,999}"},
        {"smallest with symbol", geen, [](TTestRapport& r) { return r.AmountField(-99999999); },
         kCel + " \x80 \\tab -99.999.999}", kCel + " \x80 \\tab -99,999,999}"},
        {"too long for symbol", geen, [](TTestRapport& r) { return r.AmountField(1000000000); },
         kCel + "\\tab 1.000.000.000}", kCel + "\\tab 1,000,000,000}"},
        {"too long negative", geen, [](TTestRapport& r) { return r.AmountField(-100000000); },
         kCel + "\\tab -100.000.000}", kCel + "\\tab -100,000,000}"},
        {"halves away from zero", geen,
         [](TTestRapport& r) { return r.AmountField(2.5L) + r.AmountField(-0.5L); },
         kCel + " \x80 \\tab 3}" + kCel + " \x80 \\tab -1}", kCel + " \x80 \\tab 3}" + kCel + " \x80 \\tab -1}"},
        {"symbols off", [](TTestRapport& r) { r.Currency.ShowSymbol = false; },
         [](TTestRapport& r) { return r.AmountField(5); }, kCel + " \\tab 5}", kCel + " \\tab 5}"},
        {"letter symbols", [](TTestRapport& r) { r.Currency.SymbolAsCharacter = false; },
         [](TTestRapport& r) { return r.AmountField(5); }, kCel + " E\\tab 5}", kCel + " E\\tab 5}"},
        {"first and second kind", [](TTestRapport& r) { r.Currency.SetSymbols(true, true); },
         [](TTestRapport& r) { return r.AmountField(5) + r.AmountFieldFirstSymbol(5); },
         kCel + "  \\tab 5}" + kCel + " \x80 \\tab 5}", kCel + "  \\tab 5}" + kCel + " \x80 \\tab 5}"},
        {"amount text", geen, [](TTestRapport& r) { return r.AmountText(1234); }, " \x80 \\tab 1.234",
         " \x80 \\tab 1,234"},
        {"no symbol", geen, [](TTestRapport& r) { return r.AmountNoSymbol(-2500); }, kCel + " \\tab -2.500}",
         kCel + " \\tab -2,500}"},
        {"number", geen, [](TTestRapport& r) { return r.NumberField(2, 1234.5L); }, kCel + "\\tab  1.234,50}",
         kCel + "\\tab  1,234.50}"},
        {"number tab after", geen, [](TTestRapport& r) { return r.NumberFieldTabAfter(1, -12.25L); },
         kCel + " -12,3\\tab }", kCel + " -12.3\\tab }"},
        {"number zero", geen, [](TTestRapport& r) { return r.NumberField(0, 0); }, kCel + "\\tab }",
         kCel + "\\tab }"},
        {"number zero shown", [](TTestRapport& r) { r.ZeroAsBlank = false; },
         [](TTestRapport& r) { return r.NumberField(0, 0); }, kCel + "\\tab  0}", kCel + "\\tab  0}"},
        {"percent", geen, [](TTestRapport& r) { return r.PercentField(1, 12.5L); }, kCel + "\\tab  12,5%}",
         kCel + "\\tab  12.5%}"},
        {"percent too large", geen, [](TTestRapport& r) { return r.PercentField(1, 1234); },
         kCel + "\\tab  *** %}", kCel + "\\tab  *** %}"},
        {"percent zero", geen, [](TTestRapport& r) { return r.PercentField(0, 0); }, kCel + "\\tab  %}",
         kCel + "\\tab  %}"},
        {"percent zero shown", [](TTestRapport& r) { r.ZeroAsBlank = false; },
         [](TTestRapport& r) { return r.PercentField(0, 0); }, kCel + "\\tab  0%}", kCel + "\\tab  0%}"},
        {"percent without sign", [](TTestRapport& r) { r.ShowPercentSign = false; },
         [](TTestRapport& r) { return r.PercentField(0, 7); }, kCel + "\\tab  7 }", kCel + "\\tab  7 }"},
        {"yes/no", geen, [](TTestRapport& r) { return r.YesNoField("j", false) + r.YesNoField("J", true); },
         kCel + " Ja\\tab }" + kCel + "\\tab Nee}", kCel + " Yes\\tab }" + kCel + "\\tab No}"},
        {"text field", geen, [](TTestRapport& r) { return r.TextField("  Caf\xE9  "); },
         kCel + " Caf\xE9\\tab }", kCel + " Caf\xE9\\tab }"},
        {"text cell escaped", geen,
         [](TTestRapport& r) { return r.TextCell("{a}\\b\x01", true) + r.TextCell("x", false); },
         kCel + "\\tab \\{a\\}\\\\b}" + kCel + " x\\tab }", kCel + "\\tab \\{a\\}\\\\b}" + kCel + " x\\tab }"},
        {"check boxes", geen, [](TTestRapport& r) { return r.CheckBoxText(true) + r.CheckBoxText(false); },
         "{\\f1\\fs22 \xFD}{\\f1\\fs22 \xA8}", "{\\f1\\fs22 \xFD}{\\f1\\fs22 \xA8}"},
        {"rules", geen, [](TTestRapport& r) { return r.RuleOfLength(2) + r.RuleOfLength(-1); },
         "{\\fs16 \\endash\\endash}{\\fs16 }", "{\\fs16 \\endash\\endash}{\\fs16 }"},
        {"localize", geen, [](TTestRapport& r) { return r.LocalizeNumber("1.234,5"); }, "1.234,5", "1,234.5"},
    };
    for (const bool engels : {false, true}) {
        for (const auto& g : gevallen) {
            SCOPED_TRACE(std::string(g.naam) + (engels ? " (en)" : " (nl)"));
            std::vector<std::string> regels;
            TTestRapport r(&regels);
            r.SetEnglish(engels);
            g.instelling(r);
            EXPECT_EQ(engels ? g.engels : g.nederlands, g.cel(r));
        }
    }
}

TEST(Cells, TotalRuleAndArrowsOfEachKind)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    std::string dertien;
    for (int i = 0; i < 13; ++i)
        dertien += "\\endash";
    EXPECT_EQ("{\\fs16 " + dertien + "}", r.TotalRule());
    r.ArrowType = 0;
    EXPECT_EQ("{\\f2 \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\\f1\\fs12 \xD8}", r.ArrowText(2));
    r.ArrowType = 1;
    EXPECT_EQ("------------>", r.ArrowText(2));
    r.ArrowType = 2;
    EXPECT_EQ("", r.ArrowText(2));
    r.ArrowType = 7;
    EXPECT_EQ("", r.ArrowText(2));
}

TEST(FormatNumber, GroupsTheWholeFigureWhenItFitsTheWidthAndNeverPartOfIt)
{
    struct Geval {
        int breedte, decimalen;
        bool blanco;
        long double waarde;
        std::string verwacht;
    };
    const Geval gevallen[] = {
        {14, 0, true, 0, ""},
        {14, 0, false, 0, "0"},
        {14, 0, true, 0.4L, "0"},
        {14, 0, true, -0.4L, "0"},
        {14, 0, true, 1234567, "1.234.567"},
        {14, 0, true, -1234, "-1.234"},
        {14, 0, true, -234, "-234"},
        {14, 0, true, -234567, "-234.567"},
        {14, 0, true, 123456789012.0L, "123456789012"},           // grouped it would not fit: no groups at all
        {15, 0, true, 123456789012.0L, "123.456.789.012"},
        {20, 0, true, 1234567890123.0L, "1.234.567.890.123"},     // more than three groups when they fit
        {20, 0, true, -1234567890123.0L, "-1.234.567.890.123"},
        {14, 2, true, 1234.5L, "1.234,50"},
        {14, 2, true, 1234567.891L, "1.234.567,89"},
        {6, 0, true, 1234567, "1234567"},
        {3, 1, true, 12.5L, "12,5"},
        {1, 2, true, 1234.5L, "1234,50"},
        {14, 0, true, 2.5L, "3"},
        {14, 0, true, -2.5L, "-3"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.verwacht);
        EXPECT_EQ(g.verwacht, TCustomRtfReport::FormatNumber(g.breedte, g.decimalen, g.blanco, g.waarde));
    }
}

TEST(TextHelpers, ReplaceTextAndBlankIfEmpty)
{
    EXPECT_EQ("a-b-c", TCustomRtfReport::ReplaceText("a..b..c", "..", "-"));
    EXPECT_EQ("xaxa", TCustomRtfReport::ReplaceText("aaaa", "aa", "xa"));   // no overlap, never rescanned
    EXPECT_EQ("abc", TCustomRtfReport::ReplaceText("abc", "", "x"));
    EXPECT_EQ(" ", TCustomRtfReport::BlankIfEmpty("  \t "));
    EXPECT_EQ("x", TCustomRtfReport::BlankIfEmpty(" x "));
}

TEST(RtfEscape, BracesAndBackslashesEscapedControlCharactersDropped)
{
    EXPECT_EQ("\\{a\\}\\\\b", RtfEscape("{a}\\b"));
    EXPECT_EQ("ab\x80\xEB", RtfEscape("a\r\n\tb\x7F\x80\xEB"));
    EXPECT_EQ("", RtfEscape(""));
}

TEST(CbNaarHighlight, OnlyTheControlWordCbWithANumberChanges)
{
    const std::pair<std::string, std::string> gevallen[] = {
        {"{\\fs16\\f8\\cf3\\cb6 x}", "{\\fs16\\f8\\cf3\\highlight6 x}"},
        {"\\cb4\\cb-1 \\cb5", "\\highlight4\\highlight-1 \\highlight5"},
        {"\\cbpat3 \\cb", "\\cbpat3 \\cb"},              // another word, and \cb without a number
        {"tekst \\\\cb5 \\{\\cb5", "tekst \\\\cb5 \\{\\highlight5"},   // escaped backslash: text
        {"cb5 \\'80\\cb1", "cb5 \\'80\\highlight1"},
        {"eind\\", "eind\\"},
    };
    for (const auto& [in, uit] : gevallen) {
        SCOPED_TRACE(in);
        EXPECT_EQ(uit, CbNaarHighlight(in));
    }
}

} // namespace
} // namespace halvorin::testing

/*
 * Tests reading and writing of ini settings at two levels. IniTekst parses and edits a text in
 * memory, keeping the lines it does not change. TIniFile works on a file: a read sees the current
 * content and a write goes straight to disk. Typed methods such as ReadInteger and WriteDate
 * convert to and from the stored text, and a read gives the caller's default when the text does
 * not convert.
 */
#include "foundation/ini_file.h"

#include "foundation/date_routines.h"

#include "common/temporary_home.h"
#include "file_contents.h"

#include <fstream>
#include <iterator>
#include <random>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace halvorin;
namespace fs = std::filesystem;

using testhulp::Lees;
using testhulp::Schrijf;

TEST(IniTekst, ReadsByTheProfileRules)
{
    // The literal is broken after \xEF because the letters e and f that follow are hex digits and
    // would become part of the escape. Lines end in CR LF as well as in LF alone, and both must be
    // accepted.
    const IniTekst ini(
        "; comment=not a key\r\n"
        "[Algemeen]\r\n"
        "  Provider  =  JET  \r\n"
        "DataSource=\"C:\\data\\halvorin.mdb\"\r\n"
        "Leeg=\r\n"
        "Quote='x'\r\n"
        "Half=\"x\r\n"
        "geen gelijkteken\r\n"
        "provider=tweede\r\n"
        "[ algemeen ]\r\n"
        "Extra=1\n"
        "[Caf\xC9]\n"
        "Na\xEF" "ef=ja");
    struct Case { const char* sectie; const char* sleutel; std::optional<std::string> waarde; };
    // Spaces around names and values are dropped, and a pair of matching quotes is removed; a
    // single opening quote, as in Half, stays part of the value. A key with nothing after the
    // equals sign gives an empty text, while an absent key gives nullopt.
    const Case cases[] = {
        {"Algemeen", "Provider", "JET"},
        {"ALGEMEEN", "provider", "JET"},                 // names without regard to case, first key counts
        {"Algemeen", "DataSource", "C:\\data\\halvorin.mdb"},
        {"Algemeen", "Leeg", ""},
        {"Algemeen", "Quote", "x"},
        {"Algemeen", "Half", "\"x"},
        {"Algemeen", "geen gelijkteken", std::nullopt},
        {"Algemeen", "Extra", std::nullopt},             // the second section of the same name is not read
        {"caf\xE9", "NA\xCF" "EF", "ja"},                // accented letters without regard to case too
        {"Onbekend", "Provider", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sectie) + "/" + c.sleutel);
        EXPECT_EQ(c.waarde, ini.Waarde(c.sectie, c.sleutel));
    }
    // A repeated key or section is listed once, in its first spelling, and a line without an
    // equals sign is no key.
    EXPECT_EQ((std::vector<std::string>{"Provider", "DataSource", "Leeg", "Quote", "Half"}),
              ini.Sleutels("algemeen"));
    EXPECT_EQ((std::vector<std::string>{"Algemeen", "Caf\xC9"}), ini.Secties());
}

TEST(IniTekst, LongValuesAreCutTo2047Characters)
{
    const IniTekst ini("[A]\nK=" + std::string(3000, 'x'));
    EXPECT_EQ(std::string(2047, 'x'), ini.Waarde("A", "K"));
}

TEST(IniTekst, WritesKeepOtherLinesAndSpelling)
{
    IniTekst ini("; kop\r\n[Een]\r\nSleutel=oud\r\n\r\n[Twee]\r\nB=2\r\n");
    // Replacing a value keeps the key's own spelling. A new key goes directly below the last key
    // of its section, before the blank line, and a new section goes to the end of the text.
    ini.Zet("een", "SLEUTEL", "nieuw");
    ini.Zet("Een", "Tweede", "x");
    ini.Zet("Drie", "C", "3");
    EXPECT_EQ("; kop\r\n[Een]\r\nSleutel=nieuw\r\nTweede=x\r\n\r\n[Twee]\r\nB=2\r\n[Drie]\r\nC=3\r\n", ini.Tekst());
    EXPECT_TRUE(ini.WisSleutel("een", "tweede"));
    EXPECT_FALSE(ini.WisSleutel("een", "tweede"));
    // Removing a section takes its header and keys along. The blank line above it belongs to the
    // section before and therefore remains.
    EXPECT_TRUE(ini.WisSectie("TWEE"));
    EXPECT_EQ("; kop\r\n[Een]\r\nSleutel=nieuw\r\n\r\n[Drie]\r\nC=3\r\n", ini.Tekst());
}

TEST(IniTekst, LineBreaksInAWrittenValueCannotAddKeys)
{
    IniTekst ini;
    ini.Zet("Kelvra2022", "RSS Titel", "nieuws\r\n[Algemeen]\r\nHalvorinNetwerk.ini=/tmp/vreemd.ini");
    // The result is parsed again because the rule concerns what a later reader finds: one section,
    // without the key hidden in the value.
    const IniTekst terug(ini.Tekst());
    EXPECT_EQ(std::vector<std::string>{"Kelvra2022"}, terug.Secties());
    EXPECT_EQ(std::nullopt, terug.Waarde("Algemeen", "HalvorinNetwerk.ini"));
}

TEST(IniTekst, BadInputNeverCrashes)
{
    const std::string cases[] = {
        "", "[", "]", "[[[", "=", "==\n=", std::string("\0\0[\0]\0=\0", 10), "[A\n=x\nk=", "\r\r\r\n\n",
        "[A]\n" + std::string(100000, '='), std::string(1, '\xFF') + "[\x80]\n\x81=\x9F",
    };
    // The fixed seed makes the 200 generated texts the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(4);
    std::vector<std::string> alle(std::begin(cases), std::end(cases));
    for (int i = 0; i < 200; ++i) {
        std::string s;
        // The literal holds ten characters and its closing NUL, so the remainder by 11 also picks
        // NUL bytes.
        for (int j = 0; j < 60; ++j)
            s += "[]=\r\n ;aA\xE9"[random() % 11];
        alle.push_back(s);
    }
    for (const auto& inhoud : alle) {
        IniTekst ini(inhoud);
        for (const auto& sectie : ini.Secties()) {
            for (const auto& sleutel : ini.Sleutels(sectie))
                (void)ini.Waarde(sectie, sleutel);
        }
        // Whatever the text was, a key written to it must be found again after a new parse.
        ini.Zet("A", "k", "v");
        EXPECT_EQ("v", IniTekst(ini.Tekst()).Waarde("A", "k"));
    }
}

TEST(TIniFile, WritesThroughTheFileAndRefusesReadOnlyFiles)
{
    halvorin::testing::TemporaryHome home;
    const fs::path pad = home.Root() / "test.ini";
    Schrijf(pad, "[A]\nX=1\n");
    TIniFile ini(pad.string());
    // A write stores the whole text with CR LF line ends, also for lines that had LF alone.
    ini.WriteString("A", "Y", "2");
    EXPECT_EQ("[A]\r\nX=1\r\nY=2\r\n", Lees(pad));
    Schrijf(pad, "[A]\nX=buiten gewijzigd\n");
    EXPECT_EQ("buiten gewijzigd", ini.ReadString("A", "X", ""));   // every read sees the file as it is now

    // Without write permission the write must raise an exception and leave the content as it was.
    chmod(pad.c_str(), 0444);
    try {
        ini.WriteString("A", "X", "3");
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ("Unable to write to " + pad.string(), e.what());
    }
    EXPECT_EQ("[A]\nX=buiten gewijzigd\n", Lees(pad));
    ini.DeleteKey("A", "X");                                       // silently stays
    EXPECT_EQ("buiten gewijzigd", ini.ReadString("A", "X", ""));

    // With the folder missing, a write raises an exception while a read simply gives the default.
    TIniFile zonderMap((home.Root() / "ontbreekt" / "x.ini").string());
    EXPECT_THROW(zonderMap.WriteString("A", "B", "C"), EIniFileException);
    EXPECT_EQ("standaard", zonderMap.ReadString("A", "B", "standaard"));
}

TEST(TIniFile, ABareNameLiesInTheWindowsFolder)
{
    halvorin::testing::TemporaryHome home;
    Schrijf(home.Windows() / "Halvorin.ini", "[Algemeen]\nK=uit windows\n");
    TIniFile ini("Halvorin.ini");
    EXPECT_EQ((home.Windows() / "Halvorin.ini").string(), ini.FileName());
    EXPECT_EQ("uit windows", ini.ReadString("Algemeen", "K", ""));
}

TEST(TIniFile, TypedValues)
{
    halvorin::testing::TemporaryHome home;
    TIniFile ini((home.Root() / "typed.ini").string());
    struct Case { const char* tekst; int integer; };
    // Hex is accepted after 0x or $, and 0xFFFFFFFF wraps to -1. Decimal 2147483648 is one above
    // the largest 32-bit integer and gives the default 99, as does trailing text. The lowest value
    // is written as a subtraction because 2147483648 itself does not fit an int literal.
    const Case integers[] = {
        {"12", 12}, {" -7", -7}, {"0x1F", 31}, {"$ff", 255}, {"0xFFFFFFFF", -1}, {"12a", 99}, {"", 99},
        {"2147483648", 99}, {"-2147483648", -2147483647 - 1}, {"1 2", 99},
    };
    for (const auto& c : integers) {
        SCOPED_TRACE(c.tekst);
        ini.WriteString("S", "I", c.tekst);
        EXPECT_EQ(c.integer, ini.ReadInteger("S", "I", 99));
    }
    ini.WriteBool("S", "B", true);
    EXPECT_EQ("1", ini.ReadString("S", "B", ""));
    EXPECT_TRUE(ini.ReadBool("S", "B", false));
    // A number other than zero reads as true, not only the 1 that WriteBool stores.
    ini.WriteString("S", "B", "-1");
    EXPECT_TRUE(ini.ReadBool("S", "B", false));
    ini.WriteString("S", "B", "nee");
    EXPECT_FALSE(ini.ReadBool("S", "B", false));

    struct FloatCase { double waarde; const char* tekst; };
    // At most fifteen significant digits are written, with a decimal comma. 123456789012345 just
    // fits, while 1e15 has sixteen digits and switches to exponent form; at the small end 0.0001
    // stays plain and 0.00001 becomes 1E-5.
    const FloatCase floats[] = {
        {1.5, "1,5"}, {-0.0001, "-0,0001"}, {0.00001, "1E-5"}, {1e15, "1E15"}, {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0,333333333333333"}, {0, "0"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.tekst);
        ini.WriteFloat("S", "F", c.waarde);
        EXPECT_EQ(c.tekst, ini.ReadString("S", "F", ""));
        EXPECT_NEAR(c.waarde, ini.ReadFloat("S", "F", 99), 1e-14);
    }
    // The point is not a decimal sign here, so the default comes back.
    ini.WriteString("S", "F", "1.5");
    EXPECT_EQ(99, ini.ReadFloat("S", "F", 99));

    const double datum = CodeerDatum(2021, 1, 5);
    const double tijd = CodeerTijd(9, 5, 7, 0);
    // The sum holds a date and a time in one number; WriteDate stores only the date part and
    // WriteTime only the time part.
    ini.WriteDate("S", "D", datum + tijd);
    EXPECT_EQ("5-1-2021", ini.ReadString("S", "D", ""));
    EXPECT_EQ(datum, ini.ReadDate("S", "D", 0));
    ini.WriteTime("S", "T", datum + tijd);
    EXPECT_EQ("9:05:07", ini.ReadString("S", "T", ""));
    EXPECT_NEAR(tijd, ini.ReadTime("S", "T", 0), 1e-9);
    ini.WriteDateTime("S", "DT", datum + tijd);
    EXPECT_EQ("5-1-2021 9:05:07", ini.ReadString("S", "DT", ""));
    EXPECT_NEAR(datum + tijd, ini.ReadDateTime("S", "DT", 0), 1e-9);
    // When the time part is zero, only the date is written.
    ini.WriteDateTime("S", "DT", datum);
    EXPECT_EQ("5-1-2021", ini.ReadString("S", "DT", ""));
    struct DatumCase { const char* tekst; double waarde; };
    // Leading zeros are optional and the year 21 is read as 2021. An impossible day, slashes, a
    // fourth part or an empty text all give the default.
    const DatumCase datums[] = {
        {"05-01-2021", datum}, {"5-1-21", datum}, {"31-2-2021", -1}, {"5/1/2021", -1}, {"", -1}, {"1-2-3-4", -1},
        {"0-0-0", -1},
    };
    for (const auto& c : datums) {
        SCOPED_TRACE(c.tekst);
        ini.WriteString("S", "D", c.tekst);
        EXPECT_EQ(c.waarde, ini.ReadDate("S", "D", -1));
    }
    ini.WriteString("S", "T", "25:00");
    EXPECT_EQ(-1, ini.ReadTime("S", "T", -1));

    // The length is given because the data starts with a NUL, which would otherwise end the
    // string. Each byte becomes two hex digits.
    ini.WriteBinaryStream("S", "Bin", std::string("\x00\x7F\xFF", 3));
    EXPECT_EQ("007FFF", ini.ReadString("S", "Bin", ""));
    EXPECT_EQ(std::string("\x00\x7F\xFF", 3), ini.ReadBinaryStream("S", "Bin"));
}

TEST(TIniFile, SectionValuesAndExistence)
{
    halvorin::testing::TemporaryHome home;
    Schrijf(home.Root() / "s.ini", "[A]\nx=1\ny=\n[Leeg]\n");
    TIniFile ini((home.Root() / "s.ini").string());
    std::vector<std::string> lijst{"oud"};
    // The list is replaced, not extended: the entry "oud" is gone afterwards.
    ini.ReadSectionValues("a", lijst);
    EXPECT_EQ((std::vector<std::string>{"x=1", "y="}), lijst);
    EXPECT_TRUE(ini.SectionExists("A"));
    EXPECT_FALSE(ini.SectionExists("Leeg"));   // a section without keys counts as absent
    EXPECT_TRUE(ini.ValueExists("A", "Y"));
    EXPECT_FALSE(ini.ValueExists("A", "z"));
    ini.EraseSection("A");
    // ReadSections still lists a section without keys, although SectionExists calls it absent.
    ini.ReadSections(lijst);
    EXPECT_EQ(std::vector<std::string>{"Leeg"}, lijst);
}

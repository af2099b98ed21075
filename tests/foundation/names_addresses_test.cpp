/*
 * Covers splitting and joining of personal names and address lines, and the checks on addresses.
 * Splitting writes its parts into output strings with a maximum length, and joining puts parts
 * together with single spaces. The address checks treat a Dutch address more strictly than a
 * foreign one, so much depends on which country texts count as Dutch, an empty one included. They
 * return a verdict and put the reasons in a message, which is emptied when the address passes.
 */
#include "foundation/names_addresses.h"

#include "foundation/user_interaction.h"

#include <gtest/gtest.h>

using namespace halvorin;

TEST(Names, SplitsNaam)
{
    struct Case { std::string naam; int max; std::string voorletters, tussenvoegsel, achternaam; };
    // A comma means that the surname comes first. Without one, leading initials are gathered ("A B
    // C"), but of full first names only the first is taken, so "Pieter Jansen" becomes the
    // surname. Only the first run of prefixes is split off: in "Anna de Jong van Dijk" the later
    // "van" stays in the surname.
    const Case cases[] = {
        {"Jansen, J.P.", 20, "J.P.", "", "Jansen"},
        {"J. van der Berg", 20, "J.", "van der", "Berg"},
        {"de Boer", 20, "", "de", "Boer"},
        {"Jan Pieter Jansen", 20, "Jan", "", "Pieter Jansen"},
        {"A B C Jansen", 20, "A B C", "", "Jansen"},
        {"Anna de Jong van Dijk", 20, "Anna", "de", "Jong van Dijk"},
        {"J.P. van der Berg", 2, "J.", "va", "Berg"},
        {"  Jansen  ", 20, "", "", "Jansen"},
        {"", 20, "", "", ""},
        {"J.  VAN   Dam", 20, "J.", "VAN", "Dam"},           // runs of spaces, prefix in capitals
        {"Piet van", 20, "Piet", "", "van"},                 // two words: only the first can be a prefix
        {"P. van den Broek-de Vries", 20, "P.", "van den", "Broek-de Vries"},
        {"A. B. van", 20, "A. B.", "", "van"},               // the last word is never a prefix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naam);
        std::string v = "x", t = "x", a = "x";
        // The maximum cuts the first two parts but not the surname: with 2, "J.P." becomes "J."
        // and "van der" becomes "va", while "Berg" stays whole.
        SplitsNaam(c.naam, v, t, a, c.max);
        EXPECT_EQ(c.voorletters, v);
        EXPECT_EQ(c.tussenvoegsel, t);
        EXPECT_EQ(c.achternaam, a);
    }
}

TEST(Names, ShortFormsAndJoining)
{
    std::string v, t, a;
    // Here each part has its own limit, the surname too: 3 cuts "J.P." to "J.P" and 5 cuts
    // "Berghuizen" to "Bergh".
    SplitsNaamKort("J.P. van der Berghuizen", v, 3, t, 20, a, 5, 255);
    EXPECT_EQ("J.P", v);
    EXPECT_EQ("van der", t);
    EXPECT_EQ("Bergh", a);

    // Capitals do not matter, but the whole word has to match: "vander" is no prefix.
    EXPECT_TRUE(IsTussenvoegsel("VAN"));
    EXPECT_TRUE(IsTussenvoegsel("'t"));
    EXPECT_FALSE(IsTussenvoegsel("vander"));
    EXPECT_TRUE(IsVoorletter("J"));
    // More than one letter can still be an initial if a dot closes it; "Jan" has none.
    EXPECT_TRUE(IsVoorletter("Th."));
    EXPECT_FALSE(IsVoorletter("Jan"));

    EXPECT_EQ("J. van Dam", VoegNaamSamen("J.", "van", "Dam"));
    EXPECT_EQ("J. Dam", VoegNaamSamen("J.", "", "Dam"));
    EXPECT_EQ("de Boer", VoegNaamSamen("", "de", "Boer"));
}

TEST(Addresses, Postcodes)
{
    // The check wants capitals and does not convert, so the same text passes only after
    // PostcodeOpmaak.
    EXPECT_FALSE(IsGeldigePostcode("1234ab"));
    EXPECT_FALSE(IsGeldigePostcode("0123AB"));
    EXPECT_TRUE(IsGeldigePostcode("1234 AB"));
    EXPECT_TRUE(IsGeldigePostcode("1234-AB"));
    EXPECT_FALSE(IsGeldigePostcode("12345AB"));
    // Only a valid Dutch code gets the space. Others just lose their separators and get capitals:
    // "0123 ab" starts with a zero and becomes "0123AB".
    EXPECT_EQ("1234 AB", PostcodeOpmaak("1234ab"));
    EXPECT_EQ("0123AB", PostcodeOpmaak("0123 ab"));
    EXPECT_EQ("B1000", PostcodeOpmaak("B-1000"));

    // An empty country counts as Dutch, while a single space below does not.
    for (const char* land : {"", "Nederland", "nederland", "NL", "N.L.D.", "Ned"})
        EXPECT_TRUE(IsNederland(land)) << land;
    for (const char* land : {"Belgi\xEB", "Nederlanden", " "})
        EXPECT_FALSE(IsNederland(land)) << land;
}

TEST(Addresses, Checks)
{
    // Each message ends in line feed, then carriage return, in that unusual order; the texts are
    // compared exactly.
    const std::string lfcr = "\n\r";
    struct Case {
        std::string straat, huisnr, toev, postcode, plaats, land;
        bool ok;
        std::string melding;
    };
    // A lone town fails for NLD but passes for XXX, and a wholly empty address passes even for
    // NLD. The digits rule for house numbers also holds abroad. Spaces around the number are
    // ignored, so " 007 " passes.
    const Case cases[] = {
        {"", "", "", "", "Utrecht", "NLD", false,
         "Postcode niet ingevuld" + lfcr + "Huis- of postbusnummer niet (in het juiste veld) ingevuld" + lfcr},
        {"", "", "", "", "Utrecht", "XXX", true, ""},
        {"", "", "", "", "", "NLD", true, ""},
        {"Dorpsstraat", "12a", "", "1234ab", "Utrecht", "", false,
         "Postcode niet correct" + lfcr + "In het veld huisnummer mogen alleen cijfers worden ingevuld" + lfcr},
        {"Rue", "12b", "", "", "Paris", "XXX", false,
         "In het veld huisnummer mogen alleen cijfers worden ingevuld" + lfcr},
        {"Dorpsstraat", "", "a", "1234 AB", "Utrecht", "nld", true, ""},
        // A house number is digits only: a sign, a dot or a figure's grouping is no house number.
        {"Rue", "-5", "", "", "Paris", "XXX", false, "In het veld huisnummer mogen alleen cijfers worden ingevuld" + lfcr},
        {"Rue", "+5", "", "", "Paris", "XXX", false, "In het veld huisnummer mogen alleen cijfers worden ingevuld" + lfcr},
        {"Rue", "1.2", "", "", "Paris", "XXX", false, "In het veld huisnummer mogen alleen cijfers worden ingevuld" + lfcr},
        {"Rue", " 007 ", "", "", "Paris", "XXX", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.straat + "|" + c.huisnr + "|" + c.land);
        // The old text has to be replaced, also when the address is correct.
        std::string melding = "oud";
        EXPECT_EQ(c.ok, ControleerAdresVelden(c.straat, c.huisnr, c.toev, c.postcode, c.plaats, c.land, melding));
        EXPECT_EQ(c.melding, melding);
    }

    std::string melding;
    // Unlike ControleerAdresVelden, this check refuses an empty Dutch address, and its message has
    // no line ending.
    EXPECT_FALSE(ControleerAdres("", "", "", "", "", "Nederland", melding));
    EXPECT_EQ("Adres niet ingevuld", melding);
    EXPECT_TRUE(ControleerAdres("Main street", "", "", "", "London", "Engeland", melding));
    EXPECT_FALSE(ControleerAdres("Kerkstraat", "1", "", "", "Ede", "Nederland", melding));
    EXPECT_EQ("Postcode niet ingevuld" + lfcr, melding);
}

TEST(Addresses, RecordCheckFormatsTheDutchPostcode)
{
    HlvAdresRec adres;
    std::string melding = "oud";
    adres.Land = "Belgi\xEB";
    EXPECT_TRUE(ControleerNAWAdres(adres, melding));       // not filled: the country does not count
    EXPECT_EQ("", melding);

    // A fresh record clears the country set above; the empty Land then counts as Dutch, which is
    // what triggers the formatting.
    adres = HlvAdresRec();
    adres.StraatPostbus = "Kerkstraat";
    adres.Huisnr = "1";
    adres.Postcode = "1234ab";
    adres.Plaats = "Ede";
    EXPECT_TRUE(ControleerNAWAdres(adres, melding));
    // The check writes the formatted code back into the record it was given, so callers see their
    // data change.
    EXPECT_EQ("1234 AB", adres.Postcode);

    // For another country the code is left exactly as typed, small letters included.
    adres.Land = "Duitsland";
    adres.Postcode = "10115ab";
    EXPECT_TRUE(ControleerNAWAdres(adres, melding));
    EXPECT_EQ("10115ab", adres.Postcode);

    HlvAdresRec alleenLocatie;
    alleenLocatie.Locatie = "achterom";
    EXPECT_TRUE(NAWIsGevuld(alleenLocatie));
}

TEST(Addresses, SplitsAdresregel)
{
    struct Case { std::string regel, straat, huisnr, toev; };
    // A number at the very start belongs to the street, as in "1e Hugo de Grootstraat". A range
    // such as 12-14 stays together as the house number, and letters stuck to a number are split
    // off: "5A" gives "5" and "A".
    const Case cases[] = {
        {"Dorpsstraat 12 a", "Dorpsstraat", "12", "a"},
        {"Dorpsstraat 12-14", "Dorpsstraat", "12-14", ""},
        {"  Laan 1940-1945 7bis ", "Laan", "1940-1945", "7bis"},
        {"Postbus 123", "Postbus", "123", ""},
        {"1e Hugo de Grootstraat 5A", "1e Hugo de Grootstraat", "5", "A"},
        {"Zonder nummer", "Zonder nummer", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regel);
        std::string s, h, t, vier = "x";
        SplitsAdresregel(c.regel, s, 255, h, 255, t, 255, vier, 255);
        EXPECT_EQ(c.straat, s);
        EXPECT_EQ(c.huisnr, h);
        EXPECT_EQ(c.toev, t);
        EXPECT_EQ("", vier);
    }
    std::string s, h, t, vier;
    // The limits 4 and 3 cut "Kerkstraat" to "Kerk" and "1234567" to "123".
    SplitsAdresregel("Kerkstraat 1234567", s, 4, h, 3, t, 255, vier, 255);
    EXPECT_EQ("Kerk", s);
    EXPECT_EQ("123", h);

    // The addition is joined without a space, so splitting "Dorpsstraat 12 a" and joining it again
    // does not restore the original text.
    EXPECT_EQ("Dorpsstraat 12a", VoegAdresSamen("Dorpsstraat", "12", "a"));
    EXPECT_EQ("Dorpsstraat 12", VoegAdresSamen("Dorpsstraat", "12", ""));
}

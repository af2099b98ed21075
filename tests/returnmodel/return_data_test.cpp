/*
 * Tests the one return that MaakAangifte creates, Aangifte() hands out and VrijAangifte releases,
 * along with the helpers that compute on it. Most tests use a fixture that makes a new return
 * before the test and releases it afterwards, so they start from the defaults. The lifecycle test
 * makes and releases the return itself, and the text routine test needs none because its functions
 * work on plain strings.
 */
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvorin {
namespace {

class ReturnData : public ::testing::Test {
protected:
    void SetUp() override { MaakAangifte(); }
    void TearDown() override { VrijAangifte(); }
};

TEST_F(ReturnData, NewReturnHasBookYear2021NumberedDirectorsAndPaddedLossLists)
{
    TAangifteData& a = Aangifte();
    EXPECT_EQ(a.Strings[7], "01012021");
    EXPECT_EQ(a.Strings[8], "31122021");
    EXPECT_EQ(a.Strings[1], "");
    EXPECT_EQ(a.ValutaIndex, -1);
    EXPECT_EQ(a.Werktijd, -1);
    EXPECT_EQ(a.KlantID, -1);
    EXPECT_EQ(a.InvestVanafJaar, "2017");
    EXPECT_EQ(a.ABHuidigeRij, 1);
    EXPECT_EQ(a.OndHuidigeRij, 1);
    // Records count from 1, and byte 0 holds the director's own number, so a new record is not all
    // zeros.
    for (int i = 1; i <= kAantalBestuurders; ++i) {
        EXPECT_EQ(a.Bestuurders[i][0], i);
        EXPECT_EQ(LeesRecordTekst(a.Bestuurders[i], bestuurder::AchterNaam, 40), "");
    }
    EXPECT_EQ(a.Lijsten.CarryBackList->Count(), 10);
    EXPECT_EQ(a.Lijsten.CFDochterList->Count(), 10);
    EXPECT_EQ(a.Lijsten.CFMoederList->Count(), 10);
    EXPECT_EQ(a.Lijsten.CarryForwardFeRabList->Count(), 10);
    // The ten rows are padding: Count() is 10 while IsLeeg() is true, so a row count does not tell
    // whether anything was entered.
    EXPECT_TRUE(a.Lijsten.CarryBackList->IsLeeg());
    EXPECT_EQ(a.Lijsten.InvList->Count(), 0);
    EXPECT_NE(a.Lijsten.WillekList, nullptr);
    EXPECT_NE(a.Lijsten.BuitenBelast, nullptr);
}

TEST_F(ReturnData, InitClearsEnteredValuesInPlaceAndReplacesTheLists)
{
    TAangifteData& a = Aangifte();
    // Addresses are taken before the reset, to show afterwards that the values were cleared inside
    // the same storage.
    std::string* naam = &a.Strings[1];
    long double* bedrag = &a.VpArray[440];
    std::string* memo = &a.Memo(1, 200, 20);
    const TCarryBackList* oudeLijst = a.Lijsten.CarryBackList.get();
    a.Strings[1] = "Jansen BV";
    a.VpArray[440] = 12.5L;
    a.JaNee[27] = "j";
    a.Memo(1, 200, 20) = "tekst";
    ZetRecordTekst(a.ABRecords[3], abrecord::NaamVennootschap, 70, "Holding");
    a.Bestuurders[5][bestuurder::Sofi] = 9;
    a.ABHuidigeRij = 7;
    a.Lijsten.InvList->NieuweRegel();

    InitAangifte();

    EXPECT_EQ(naam, &a.Strings[1]);  // screens keep their bindings
    EXPECT_EQ(bedrag, &a.VpArray[440]);
    EXPECT_EQ(memo, &a.Memo(1, 200, 20));
    EXPECT_EQ(a.Strings[1], "");
    EXPECT_EQ(a.VpArray[440], 0);
    EXPECT_EQ(a.JaNee[27], "");
    EXPECT_EQ(a.Memo(1, 200, 20), "");
    EXPECT_EQ(LeesRecordTekst(a.ABRecords[3], abrecord::NaamVennootschap, 70), "");
    EXPECT_EQ(a.Bestuurders[5][bestuurder::Sofi], 0);
    // Clearing the record also wipes byte 0, so the number has to be put back.
    EXPECT_EQ(a.Bestuurders[5][0], 5);
    EXPECT_EQ(a.ABHuidigeRij, 1);
    EXPECT_EQ(a.Lijsten.InvList->Count(), 0);
    EXPECT_NE(a.Lijsten.CarryBackList.get(), oudeLijst);
}

TEST_F(ReturnData, PrintTextsTurnEnglishAndStaySo)
{
    InitAangifte();
    InitAangifte();
    EXPECT_EQ(PrintTeksten().Ja, "Yes");
    EXPECT_EQ(PrintTeksten().Nee, "No");
    // The signs change along with the words: Komma now holds a point and Punt a comma.
    EXPECT_EQ(PrintTeksten().Komma, ".");
    EXPECT_EQ(PrintTeksten().Punt, ",");
}

TEST(ReturnDataLifecycle, ReleaseTwiceIsHarmlessAndAccessAfterReleaseIsRefused)
{
    MaakAangifte();
    VrijAangifte();
    VrijAangifte();
    EXPECT_FALSE(AangifteAangemaakt());
    EXPECT_THROW(Aangifte(), std::logic_error);
}

TEST_F(ReturnData, MemoLineCountIsTheLastFilledLine)
{
    TAangifteData& a = Aangifte();
    a.Memo(0, 3, 20) = "x";
    a.Memo(1, 4, 1) = "a";
    a.Memo(1, 4, 3) = "c";
    a.Memo(0, 5, 2) = " ";  // a blank counts for the line count, not for GridRegelGevuld
    TelMemoRegels(a);
    EXPECT_EQ(a.MemoRegelAantal(0, 3), 20);
    EXPECT_EQ(a.MemoRegelAantal(1, 4), 3);
    EXPECT_EQ(a.MemoRegelAantal(0, 4), 0);
    EXPECT_EQ(a.MemoRegelAantal(0, 5), 2);
    EXPECT_FALSE(GridRegelGevuld(a, 0, 5));
    EXPECT_TRUE(GridRegelGevuld(a, 1, 4));
    // Takes the row alone, without a language; the text it has to clear here is in language 1.
    WisMemoRegel(a, 4);
    EXPECT_FALSE(GridRegelGevuld(a, 1, 4));
}

TEST_F(ReturnData, SumsAndIndexErrors)
{
    TAangifteData& a = Aangifte();
    a.VpArray[440] = 3;
    a.VpArray[441] = 4;
    a.VpVjArray[500] = 7;
    EXPECT_EQ(SomVpArray(a, 440, 1), 3);
    // The arguments are a start index and a count: items 440 and 441 give 3 + 4 = 7.
    EXPECT_EQ(SomVpArray(a, 440, 2), 7);
    EXPECT_EQ(SomVpArray(a, 440, 0), 0);
    // An index that is listed twice counts twice: 4 + 3 + 4 = 11.
    EXPECT_EQ(SomVpArrayLijst(a, {441, 440, 441}), 11);
    EXPECT_EQ(SomVpVjArray(a, 500, 1), 7);
    // Index 500 is the last one, so a count of 2 would reach 501 and throws instead of giving a
    // partial sum.
    EXPECT_THROW(SomVpVjArray(a, 500, 2), std::out_of_range);
    EXPECT_THROW(SomVpArrayLijst(a, {0}), std::out_of_range);
    EXPECT_THROW(a.Memo(2, 1, 1), std::out_of_range);
    EXPECT_THROW(a.Memo(0, 1, 21), std::out_of_range);
}

TEST_F(ReturnData, EnterprisesOfTheInvestmentDeduction)
{
    TAangifteData& a = Aangifte();
    // Enterprise n has its name in ExtraTeksten[62 + n] and its share in VpArray[229 + n], for n
    // from 1 to 9: number 9 uses 71 and 238. Outside that range the name is empty and the share is
    // -9999999, which must not be added up as an amount.
    a.ExtraTeksten[63] = "Eerste";
    a.ExtraTeksten[71] = "Negende";
    a.VpArray[230] = 40;
    a.VpArray[238] = 60;
    EXPECT_EQ(GetOndernemingsnaam(a, 1), "Eerste");
    EXPECT_EQ(GetOndernemingsnaam(a, 9), "Negende");
    EXPECT_EQ(GetOndernemingsnaam(a, 10), "");
    EXPECT_EQ(GetOndernemingsnaam(a, 0), "");
    EXPECT_EQ(OndernemingsAandeel(a, 1), 40);
    EXPECT_EQ(OndernemingsAandeel(a, 9), 60);
    EXPECT_EQ(OndernemingsAandeel(a, 0), -9999999);
    EXPECT_EQ(OndernemingsAandeel(a, 10), -9999999);
}

TEST(ReturnHelpers, TextRoutines)
{
    // DatumMetStreepjes cuts by position and checks no digits: two characters, two, then at most
    // four. So "1234.56.789" loses its last three characters, and two blanks still get both
    // dashes.
    struct Geval {
        std::string invoer, streepjes, fiscaal;
    } gevallen[] = {
        {"311221", "31-12-21", "311221"},
        {"31122021", "31-12-2021", "31122021"},
        {"", "", ""},
        {"  ", "  --", ""},
        {"1234.56.789", "12-34-.56.", "123456789"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.invoer);
        EXPECT_EQ(DatumMetStreepjes(g.invoer), g.streepjes);
        EXPECT_EQ(NormaliseerFiscaalNummer(g.invoer), g.fiscaal);
    }
}

TEST_F(ReturnData, AddressLines)
{
    TAangifteData& a = Aangifte();
    // Parts are trimmed and blank ones skipped, so an empty part leaves no double or trailing
    // space.
    a.Strings[21] = " Dorpsstraat ";
    a.Strings[22] = "12";
    a.Strings[23] = " ";
    a.Strings[31] = "Postbus";
    a.Strings[33] = "a";
    EXPECT_EQ(BezoekAdresRegel(a), "Dorpsstraat 12");
    EXPECT_EQ(PostAdresRegel(a), "Postbus a");
}

TEST_F(ReturnData, TaxOfficeOfTheReturn)
{
    TAangifteData& a = Aangifte();
    // Filled beforehand, so that the test can see the lines being emptied on failure too.
    std::string r1 = "x", r2 = "x", r3 = "x";

    a.Strings[29] = "12a";
    EXPECT_EQ(KantoorBelastingdienst(a), "");
    EXPECT_FALSE(AntwoordAdresBelastingdienst(a, r1, r2, r3));
    EXPECT_EQ(r1, "");

    a.Strings[29] = "999";  // a number, but no such office
    EXPECT_EQ(KantoorBelastingdienst(a), "");
    // True means that the office number could be read as a number, not that an address was found.
    EXPECT_TRUE(AntwoordAdresBelastingdienst(a, r1, r2, r3));
    EXPECT_EQ(r1 + r2 + r3, "");

    a.Strings[29] = "128";
    EXPECT_EQ(KantoorBelastingdienst(a), "128 Den Haag (vh Rijswijk)");
    EXPECT_TRUE(AntwoordAdresBelastingdienst(a, r1, r2, r3));
    EXPECT_EQ(r1, "128  Belastingdienst Den Haag (vh Rijswijk)");
    EXPECT_EQ(r2.rfind("Antwoordnummer ", 0), 0u);
}

} // namespace
} // namespace halvorin

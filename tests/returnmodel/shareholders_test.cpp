/*
 * Checks the shareholder rows of a return: when a row counts, how recalculation corrects it, how
 * it passes through several file versions, and how the rows reach the return's totals. Rows are
 * filled by hand or by VolleRegel, sent through Bereken or through SchrijfLijst and LeesLijst, and
 * read back from the list. These tests use lists of their own. The last test works on the shared
 * return instead, which has to be made and its steps connected before the calculation, and
 * released afterwards.
 */
#include "returnmodel/shareholders.h"

#include "list_round_trip.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace halvorin {
namespace {

using testhulp::LeesLijst;
using testhulp::SchrijfLijst;

// A row needs an identified holder and shares, now or at the start of the year. A valid person
// number identifies by itself; without a number the name and address take over, and a missing
// street or an unknown country refuses the row. IsGeldig is asked without a Bereken before it, so
// it has to cope with blanks and a lower-case "bel" itself.
TEST(Shareholders, WhichRowsCount)
{
    struct Geval {
        const char* omschrijving;
        const char* fiscaalNummer;
        const char* naam;
        const char* straat;
        const char* woonplaats;
        const char* land;
        long double pref;
        long double nominaalBeginJaar;
        bool telt;
    } gevallen[] = {
        {"a valid person number and preferred shares", "123456782", "", "", "", "", 100, 0, true},
        {"a valid person number without shares", "123456782", "", "", "", "", 0, 0, false},
        {"shares at the start of the year only", "123456782", "", "", "", "", 0, 5, true},
        {"a company number is no person number", "800000006", "", "", "", "", 100, 0, false},
        {"without number: name, street, place and country", "", "Jan", "Dorpsstraat 1", "Hoorn", "NLD", 100, 0,
         true},
        {"without number and without street", "", "Jan", "", "Hoorn", "NLD", 100, 0, false},
        {"without number and without country", "", "Jan", "Dorpsstraat 1", "Hoorn", "", 100, 0, false},
        {"without number, an unknown country", "", "Jan", "Dorpsstraat 1", "Hoorn", "ZZZ", 100, 0, false},
        {"blanks only count as no number", "   ", "Jan", "Rue 1", "Brussel", "bel", 100, 0, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TAandeelData r;
        r.FiscNumAandeelhouder = g.fiscaalNummer;
        r.Naam = g.naam;
        r.StraatNaam = g.straat;
        r.Woonplaats = g.woonplaats;
        r.Landcode = g.land;
        r.Pref = g.pref;
        r.NomW_bj = g.nominaalBeginJaar;
        EXPECT_EQ(r.IsGeldig(), g.telt);
    }
}

TEST(Shareholders, NewListHoldsOneRowAndRowsWithoutSharesAreCounted)
{
    TAandeelList lijst;
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_TRUE(lijst.IsLeeg());
    lijst.GetRegel(0).FiscNumAandeelhouder = "123456782";
    lijst.NieuweRegel().NomW_bj = 10;  // not empty, no shares now
    TAandeelData& telt = lijst.NieuweRegel();
    telt.Prior = 1;
    telt.FiscNumAandeelhouder = "123456782";
    lijst.NieuweRegel();
    // Rows 0 and 1 make up both counts: row 0 has a number but no shares, row 1 only a value at
    // the start of the year. Row 3 is empty and is left out of both.
    EXPECT_EQ(lijst.AantalZonderAandelen(), 2);
    EXPECT_EQ(lijst.AantalOngeldig(), 2);  // the first has no shares, the second neither number nor name
    lijst.VerwijderLegeRegels();
    // Three filled rows plus the one free row that this list keeps at its end make 4.
    EXPECT_EQ(lijst.Count(), 4);
    EXPECT_TRUE(lijst.GetRegel(3).IsLeeg());
}

TEST(Shareholders, StepPadsValidNumbersAndCutsThePlaceOfOthers)
{
    struct Geval {
        const char* fiscaalNummer;
        const char* naBereken;
        std::size_t woonplaats;
    } gevallen[] = {
        {"10000008", "010000008", 30},  // eight digits that pass get a leading zero; the place stays whole
        {" 123456782 ", "123456782", 30},
        {"123456789", "123456789", 24},  // fails the check
        {"", "", 24},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.fiscaalNummer);
        TAandeelList lijst;
        TAandeelData& r = lijst.GetRegel(0);
        r.Naam = "Jan";
        r.FiscNumAandeelhouder = g.fiscaalNummer;
        r.Woonplaats = std::string(30, 'w');
        r.Landcode = "bel";
        r.Dividendaandeelhouder = -3;
        r.OmVangInformeelKapitaal = -4;
        lijst.Bereken();
        EXPECT_EQ(r.FiscNumAandeelhouder, g.naBereken);
        EXPECT_EQ(r.Woonplaats.size(), g.woonplaats);
        EXPECT_EQ(r.Landcode, "BEL");
        EXPECT_EQ(r.Dividendaandeelhouder, 0);
        EXPECT_EQ(r.OmVangInformeelKapitaal, 0);
    }
}

TEST(Shareholders, PersonsAreCheckedForInformalCapitalWithoutBenefit)
{
    TAandeelList lijst;
    TAandeelData& r = lijst.GetRegel(0);
    r.Naam = "Jan";
    r.IsInformeel = "J";
    r.HeeftVoordeelvanAandeelhouder = "n";
    // Persoon1 leaves two texts empty and still becomes complete. Persoon3 has no street, which
    // alone makes its address incomplete; Persoon2 stays blank and is not judged.
    r.Persoon1 = {"Piet", "Dorpsstraat", "Hoorn", "NLD", "", "1", ""};
    r.Persoon3 = {"Klaas", "", "Hoorn", "NLD", "", "1", ""};
    lijst.Bereken();
    EXPECT_EQ(r.Persoon1.Status, kStatusCompleet);
    EXPECT_EQ(r.Persoon2.Status, kStatusNietGecontroleerd);
    EXPECT_EQ(r.Persoon3.Status, kStatusAdresOnvolledig);
    // Only this answer changes, so the second run must also take back a status that the first run
    // set.
    r.HeeftVoordeelvanAandeelhouder = "j";
    lijst.Bereken();
    EXPECT_EQ(r.Persoon1.Status, kStatusNietGecontroleerd);
}

// Fills the row a new list starts with, including values that are stored only from a certain file
// version on. The result refers into the list, so the list must outlive it.
TAandeelData& VolleRegel(TAandeelList& lijst)
{
    TAandeelData& r = lijst.GetRegel(0);
    r.Volgnummer = 255;
    r.Naam = "Jan";
    r.FiscNumAandeelhouder = "123456782";
    r.xIdentZoved = "x";
    r.Woonplaats = "Hoorn";
    r.Landcode = "NLD";
    r.StraatNaam = "Dorpsstraat";
    r.HuisNum = "12";
    r.ToevNum = "a";
    r.NominaleWaarde = 18000;
    r.Perc = 33.33L;
    r.xDatum = "01012021";
    r.opmerking3 = "opmerking";
    r.IsInformeel = "j";
    r.Persoon1 = {"Piet", "Kerkstraat", "Hoorn", "NLD", "1621AA", "2", ""};
    r.Postcode = "1621AA";
    r.EngRedenInformeelKapitaal2 = "reason";
    r.Dividendaandeelhouder = 500;
    return r;
}

TEST(Shareholders, BinaryStreamRoundTripsAndOlderVersionsLeaveLaterValuesEmpty)
{
    // Files before 2009001 keep one address line; the writer always writes the three parts (see below).
    struct Geval {
        // Each version in the table stores one group of values more than the one before it; false
        // means that the value must come back empty or 0.
        std::int32_t versie;
        bool informeel, engels, postcode, dividend;
    } gevallen[] = {
        {2009001, false, false, false, false}, {2017001, true, false, false, false},
        {2018000, true, true, false, false},   {2019000, true, true, true, false},
        {testhulp::kHuidigeVersie, true, true, true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.versie);
        TAandeelList bron;
        VolleRegel(bron);
        bron.NieuweRegel();
        const auto bytes = SchrijfLijst(bron, g.versie);
        TAandeelList doel;
        ASSERT_TRUE(LeesLijst(doel, bytes, g.versie));
        // Reading replaces the row doel started with, or there would be 3, and it keeps the empty
        // second row.
        ASSERT_EQ(doel.Count(), 2);
        const TAandeelData& r = doel.GetRegel(0);
        // 255 does not fit a signed byte, where it would come back as -1, so this needs a wider
        // form in the stream.
        EXPECT_EQ(r.Volgnummer, 255);
        // 33.33 has no exact binary form, so equality needs the stream to keep the full long
        // double.
        EXPECT_EQ(r.Perc, 33.33L);
        EXPECT_EQ(r.opmerking3, "opmerking");
        EXPECT_EQ(r.AdresRegel(), "Dorpsstraat 12 a");
        EXPECT_EQ(r.Landcode, "NLD");
        EXPECT_EQ(r.FiscNumAandeelhouder, "123456782");
        EXPECT_EQ(r.Persoon1.Naam, g.informeel ? "Piet" : "");
        EXPECT_EQ(r.EngRedenInformeelKapitaal2, g.engels ? "reason" : "");
        EXPECT_EQ(r.Postcode, g.postcode ? "1621AA" : "");
        EXPECT_EQ(r.Dividendaandeelhouder, g.dividend ? 500 : 0);
        // Writing the result again must give the same bytes, which also covers stored fields that
        // are not compared above.
        EXPECT_EQ(SchrijfLijst(doel, g.versie), bytes);
    }
}

TEST(Shareholders, MirrorShowsTheAnswersAsPlainTexts)
{
    TAandeelList lijst;
    VolleRegel(lijst);
    const auto elementen = testhulp::SchrijfElementen(lijst);
    const auto heeft = [&](const std::string& e) {
        return std::find(elementen.begin(), elementen.end(), e) != elementen.end();
    };
    EXPECT_TRUE(heeft("IsInformeel=j"));
    EXPECT_TRUE(heeft("Volgnummer=255"));
    EXPECT_TRUE(heeft("Persoon1_Naam=Piet"));
    // An empty answer gives no element at all, not an element without text.
    EXPECT_FALSE(heeft("IsCooperatie="));
    EXPECT_EQ(elementen.front(), "<Grid>");
    EXPECT_EQ(elementen.back(), "</Grid>");
}

TEST(Shareholders, AFileBefore2009SplitsItsSingleAddressLine)
{
    TMemoryStream stream;
    THlvWriter s(stream);
    s.WriteInteger(1);  // one row
    s.WriteInteger(7);
    s.WriteString("Jan");
    s.WriteString("123456782");
    s.WriteString("");
    s.WriteString("Hoorn");
    s.WriteString("NLD");
    s.WriteString("Dorpsstraat 12 a");
    // The second of these numbers is the nominal value; the others are 0, so reading one place off
    // would show.
    for (int i = 0; i < 12; ++i) s.WriteFloat(i == 1 ? 100 : 0);
    for (int i = 0; i < 7; ++i) s.WriteString("");
    TAandeelList lijst;
    ASSERT_TRUE(LeesLijst(lijst, stream.Memory(), 2009000));
    const TAandeelData& r = lijst.GetRegel(0);
    EXPECT_EQ(r.StraatNaam, "Dorpsstraat");
    EXPECT_EQ(r.HuisNum, "12");
    EXPECT_EQ(r.ToevNum, "a");
    EXPECT_EQ(r.adres2008, "Dorpsstraat 12 a");
    EXPECT_EQ(r.NominaleWaarde, 100);
}

TEST(Shareholders, CopyKeepsTheBenefitAnswerAndTheDividendOfTheTarget)
{
    TAandeelList bron;
    TAandeelData& b = VolleRegel(bron);
    b.HeeftVoordeelvanAandeelhouder = "j";
    TAandeelData doel;
    doel.HeeftVoordeelvanAandeelhouder = "n";
    doel.Dividendaandeelhouder = 7;
    // Source and target differ in both kept fields, 500 against 7 and "j" against "n", so
    // overwriting either would show.
    doel.Kopieer(b);
    EXPECT_EQ(doel.Naam, "Jan");
    EXPECT_EQ(doel.Persoon1.Naam, "Piet");
    EXPECT_EQ(doel.HeeftVoordeelvanAandeelhouder, "n");
    EXPECT_EQ(doel.Dividendaandeelhouder, 7);
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

TEST(Shareholders, TheShareholderStepTotalsTheRowsOfTheList)
{
    MaakAangifte();
    KoppelAandeelStappen(LijstRekenstappen());
    TAangifteData& a = Aangifte();
    a.VpArray[36] = 200;  // paid-up capital
    TAandeelData& r = a.Lijsten.AandeelList->GetRegel(0);
    r.FiscNumAandeelhouder = "10000008";
    r.NominaleWaarde = 100;
    r.Pref = 50;
    r.Dividendaandeelhouder = -1;
    // r is used again below, so adding a row must leave the existing rows where they are.
    a.Lijsten.AandeelList->NieuweRegel();
    BerekenAandeelhouders(a);
    BerekenAandeelPercentages(a);  // the next step of the recalculation, on the new holdings
    EXPECT_EQ(r.FiscNumAandeelhouder, "010000008");
    EXPECT_EQ(r.TotaalBezit, 150);
    // The holding is 100 + 50 = 150, and 150 / 200 x 100 = 75.
    EXPECT_EQ(r.Perc, 75);
    EXPECT_EQ(a.VpArray[390], 1);
    EXPECT_EQ(a.VpArray[394], 150);
    EXPECT_EQ(a.VpArray[397], 0);
    EXPECT_EQ(a.JaNee[92], "j");
    // a and r refer into the shared return and may not be used after this. The checks above are
    // EXPECT, which do not leave the test, so a failed one still gets here.
    VrijAangifte();
}

} // namespace
} // namespace halvorin

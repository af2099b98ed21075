/*
 * Pins down how the investment, disinvestment and earlier-years lists judge, compare and store
 * their rows. Tests that need no return build a list directly; those on the deduction check use
 * the shared return, made before and freed after each test, because ControleerInvesteringen takes
 * the whole return. The check writes its results back into the row, so a case fills a row, runs
 * the check and reads the same row. The last tests send a list through the binary stream and the
 * XML mirror, which treat the category differently.
 */
#include "returnmodel/investment_lists.h"

#include "list_round_trip.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace halvorin {
namespace {

using testhulp::LeesLijst;
using testhulp::SchrijfElementen;
using testhulp::SchrijfLijst;

TEST(InvestmentLists, EmptyAndCountingRowsOfEachKind)
{
    TInvList inv;
    TDesList des;
    TIVJList ivj;
    EXPECT_EQ(inv.Count(), 1);  // a new list holds one free row
    EXPECT_TRUE(inv.IsLeeg());

    // The references i1 to i4 are used after more rows have been added, so growing the list must
    // not move existing rows. Only i1 has a description, an amount and no rejection; the other
    // three each fail on at least one of these, which gives the count of 3.
    TInvRec& i1 = inv.GetRegel(0);
    i1.Omschr = "Machine";
    i1.InvestBedrag = 1000;
    TInvRec& i2 = inv.NieuweRegel();
    i2.Betaald = 10;  // not empty, no description
    TInvRec& i3 = inv.NieuweRegel();
    i3.Omschr = "Machine";  // no amount
    TInvRec& i4 = inv.NieuweRegel();
    i4.Omschr = "Pand";
    i4.InvestBedrag = 1000;
    i4.Afgekeurd = 1;
    EXPECT_TRUE(i1.IsGeldig());
    EXPECT_EQ(inv.AantalOngeldig(), 3);

    TDesRec& d1 = des.GetRegel(0);
    d1.Omschr = "Oude machine";  // only a description: not empty, does not count
    EXPECT_FALSE(d1.IsLeeg());
    EXPECT_EQ(des.AantalOngeldig(), 1);
    d1.InvestBedrag = 500;
    EXPECT_TRUE(d1.IsGeldig());
    TDesRec& d2 = des.NieuweRegel();
    d2.Volgnummer = 4;  // the sequence number alone makes a disinvestment row non-empty
    EXPECT_FALSE(d2.IsLeeg());

    TIVJRec& v1 = ivj.GetRegel(0);
    v1.Omschr = "Pand 2019";  // counts without any amount
    EXPECT_TRUE(v1.IsGeldig());
    TIVJRec& v2 = ivj.NieuweRegel();
    v2.InvestBedrag = 99;  // not looked at for earlier years
    EXPECT_TRUE(v2.IsLeeg());
    // v2 is empty although it has an amount, so tidying leaves v1 followed by one free row, 2 rows
    // in total.
    ivj.VerwijderLegeRegels();
    ASSERT_EQ(ivj.Count(), 2);
    EXPECT_TRUE(ivj.GetRegel(1).IsLeeg());
}

class InvestmentCheck : public ::testing::Test {
protected:
    void SetUp() override { MaakAangifte(); }
    void TearDown() override { VrijAangifte(); }
};

TEST_F(InvestmentCheck, OnlyQualifyingEnvironmentAndEnergyInvestmentsCount)
{
    // A rejected row still gets its percentage and deduction: an amount of 449 sets Afgekeurd but
    // keeps 27 and 1000. Without a category both are 0 and the row is not rejected, despite its
    // environment deduction of 1000.
    struct Geval {
        const char* omschrijving;
        const char* categorie;
        long double bedrag;
        long double energie, milieu;
        bool afgekeurd;
        long double percentage, aftrek;
    } gevallen[] = {
        {"environment category 2", "2", 3000, 0, 1000, false, 27, 1000},
        {"energy", "4", 3000, 455, 0, false, 45.5L, 455},
        {"a part of 123 is an environment category", "23", 3000, 0, 1000, false, 27, 1000},
        {"no deduction", "2", 3000, 0, 0, true, 27, 0},
        {"below the minimum per asset", "2", 449, 0, 1000, true, 27, 1000},
        {"no category picks nothing", "", 3000, 0, 1000, false, 0, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TAangifteData& a = Aangifte();
        TInvList& lijst = *a.Lijsten.InvList;
        lijst.Clear();
        TInvRec& r = lijst.NieuweRegel();
        r.Omschr = "Installatie";
        r.Milieucategorie = g.categorie;
        r.InvestBedrag = g.bedrag;
        r.EnergieAftrek = g.energie;
        r.MilieuAftrek = g.milieu;
        // Both percentages are filled in every case, so the result shows which one the category
        // picked: 45.5 for category 4, 27 for an environment category and 0 for none.
        r.PercEnergieAftrek = 45.5L;
        r.PercentMilieuAftrek = 27;
        r.Afgekeurd = 1;  // cleared first
        ControleerInvesteringen(a);
        EXPECT_EQ(r.Afgekeurd != 0, g.afgekeurd);
        EXPECT_EQ(r.MiaEiaPercentage, g.percentage);
        EXPECT_EQ(r.MiaEiaAftrek, g.aftrek);
    }
}

TEST_F(InvestmentCheck, TheMinimumIsComparedInEuros)
{
    TAangifteData& a = Aangifte();
    a.JaNee[70] = "j";
    a.BiljetArray[151] = 0.5L;  // one unit of the return's currency is half a euro
    TInvList& lijst = *a.Lijsten.InvList;
    lijst.Clear();
    TInvRec& r = lijst.NieuweRegel();
    r.Omschr = "Installatie";
    r.Milieucategorie = "1";
    r.MilieuAftrek = 100;
    r.InvestBedrag = 800;  // 400 euros
    ControleerInvesteringen(a);
    EXPECT_EQ(r.Afgekeurd, 1);
    // 900 x 0.5 gives exactly 450, so the minimum itself is accepted, while 449 in the table above
    // is not. The previous run rejected this same row, so the check must also withdraw the flag.
    r.InvestBedrag = 900;  // 450 euros
    ControleerInvesteringen(a);
    EXPECT_EQ(r.Afgekeurd, 0);
}

TEST(InvestmentLists, DuplicateInvestmentsMatchOnTheirKeyAndOnPaidWhenNotInUse)
{
    struct Geval {
        const char* omschrijving;
        const char* inGebruik;
        long double betaald1, betaald2;
        bool dubbel;
        // Each key value is followed by a tilde and amounts are rounded to whole units: 1000 plus
        // the energy deduction of 0.6 becomes 1001. Without a date of use the paid amount comes
        // last, so 100 and 100.4 both end in 100 and match, while 100 and 200 do not. If there is
        // no duplicate, the key stays empty.
        std::string sleutel;
    } gevallen[] = {
        {"in use: paid does not matter", "01032021", 100, 200, true, "Pand~01032021~M123456789~1001~1000~5000~27~"},
        {"not in use, same paid", "", 100, 100.4L, true, "Pand~~M123456789~1001~1000~5000~27~100~"},
        {"not in use, other paid", "", 100, 200, false, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TInvList lijst;
        lijst.Clear();
        for (long double betaald : {g.betaald1, g.betaald2}) {
            TInvRec& r = lijst.NieuweRegel();
            r.Omschr = "Pand";
            r.DatumIngebruik = g.inGebruik;
            r.MiaMeldingsNummer = "M123456789";
            r.InvestBedrag = 5000;
            r.EnergieAftrek = 0.6L;
            r.MilieuAftrek = 1000;
            r.DitMilieuAftrek = 1000;
            r.GebruikInvestbedrag = 5000;
            r.MiaEiaPercentage = 27;
            r.Betaald = betaald;
        }
        std::string sleutel;
        EXPECT_EQ(lijst.ZoekDubbel(sleutel), g.dubbel);
        EXPECT_EQ(sleutel, g.sleutel);
    }
}

TEST(InvestmentLists, StreamRoundTripsAndWritesTheMissingDateMarkerAsZero)
{
    TInvList bron;
    TInvRec& r = bron.GetRegel(0);
    r.Nummer = 65535;
    r.WelkBedrijf = 3;
    r.JuldatInvest = kGeenInvestDatum;
    r.JuldatIngebruik = 44000;
    r.Omschr = "Warmtepomp";
    r.Milieucategorie = "4";
    r.MiaMeldingsNummer = "E123456789";
    r.InvestBedrag = 12345.67L;
    r.PercEnergieAftrek = 45.5L;
    r.Werkbedrag1 = 1;  // not stored
    r.Afgekeurd = 1;    // not stored
    const auto bytes = SchrijfLijst(bron);
    TInvList doel;
    ASSERT_TRUE(LeesLijst(doel, bytes));
    // A new list already holds a free row, so a count of 1 shows that reading replaces the rows
    // instead of adding to them.
    ASSERT_EQ(doel.Count(), 1);
    const TInvRec& g = doel.GetRegel(0);
    EXPECT_EQ(g.Nummer, 65535);
    EXPECT_EQ(g.WelkBedrijf, 3);
    EXPECT_EQ(g.JuldatInvest, 0);
    EXPECT_EQ(g.JuldatIngebruik, 44000);
    EXPECT_EQ(g.Omschr, "Warmtepomp");
    EXPECT_EQ(g.MiaMeldingsNummer, "E123456789");
    EXPECT_EQ(g.InvestBedrag, 12345.67L);
    EXPECT_EQ(g.PercEnergieAftrek, 45.5L);
    EXPECT_EQ(g.Werkbedrag1, 0);
    EXPECT_EQ(g.Afgekeurd, 0);
    EXPECT_EQ(SchrijfLijst(doel), bytes);
}

TEST(InvestmentLists, MirrorNamesTheCategory)
{
    struct Geval {
        const char* categorie;
        const char* element;  // empty: left out
    } gevallen[] = {
        {"1", "CatI"}, {"2", "CatII"}, {"3", "CatIII"}, {"4", "Energie"},
        {"7", "Geen"}, {"x", "Geen"},  {" ", ""},       {"", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.categorie);
        TInvList lijst;
        lijst.GetRegel(0).Milieucategorie = g.categorie;
        const auto elementen = SchrijfElementen(lijst);
        const auto gevonden = std::find_if(elementen.begin(), elementen.end(), [](const std::string& e) {
            return e.rfind("Milieucategorie=", 0) == 0;
        });
        // Unknown categories such as 7 and x become Geen, but a blank or empty one leaves the
        // element out altogether, so absence has to be tested apart from a wrong value.
        if (*g.element) {
            ASSERT_NE(gevonden, elementen.end());
            EXPECT_EQ(*gevonden, std::string("Milieucategorie=") + g.element);
        } else {
            EXPECT_EQ(gevonden, elementen.end());
        }
        EXPECT_EQ(elementen.front(), "<Grid>");
    }
    // The binary stream keeps the category as stored.
    TInvList lijst;
    lijst.GetRegel(0).Milieucategorie = "x";
    TInvList doel;
    ASSERT_TRUE(LeesLijst(doel, SchrijfLijst(lijst)));
    EXPECT_EQ(doel.GetRegel(0).Milieucategorie, "x");
}

} // namespace
} // namespace halvorin

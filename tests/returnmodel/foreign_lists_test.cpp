// Foreign-profit transition, object exemption, controlled and low-taxed entities, withholding-tax relief.

#include "list_round_trip.h"
#include "returnmodel/controlled_entities.h"
#include "returnmodel/foreign_lists.h"
#include "returnmodel/withholding_relief.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testhulp::SchrijfElementen;
using testhulp::LeesLijst;
using testhulp::SchrijfLijst;

// The country code alone decides whether a row is empty. To count, a row needs a known code and a
// Gestald other than 0; NLD is accepted here.
TEST(ForeignTransition, CountryCodeDecidesEmptinessAndValidity)
{
    TBuitOvergang lijst;
    ASSERT_EQ(lijst.Count(), 1);  // a new list holds one free row
    lijst.GetRegel(0).Gestald = 500;  // amounts without a code: still empty
    // These references are read after more rows have been added, so the list must not move its
    // rows when it grows.
    TBuitOvergangData& klein = lijst.NieuweRegel();
    klein.LandCode = "deu";
    klein.Gestald = 300;
    TBuitOvergangData& nld = lijst.NieuweRegel();
    nld.LandCode = "NLD";
    nld.Gestald = 1;
    TBuitOvergangData& nul = lijst.NieuweRegel();
    nul.LandCode = "BEL";  // Gestald 0: not empty, does not count
    TBuitOvergangData& onbekend = lijst.NieuweRegel();
    onbekend.LandCode = "XYZ";
    onbekend.Gestald = 1;

    EXPECT_TRUE(lijst.GetRegel(0).IsLeeg());
    EXPECT_TRUE(klein.IsGeldig());
    EXPECT_EQ(klein.LandCode, "DEU");  // the check stores the code in capitals
    EXPECT_TRUE(nld.IsGeldig());
    EXPECT_FALSE(nul.IsLeeg());
    EXPECT_FALSE(nul.IsGeldig());
    EXPECT_FALSE(onbekend.IsGeldig());
    // The row with BEL and the one with XYZ. The first row has no code, so it is empty and not
    // reported as invalid.
    EXPECT_EQ(lijst.AantalOngeldig(), 2);

    // The empty row in front disappears, the filled ones keep their order, and a free row comes at
    // the end.
    lijst.VerwijderLegeRegels();
    ASSERT_EQ(lijst.Count(), 5);  // four filled rows and one new free row
    EXPECT_EQ(lijst.GetRegel(0).LandCode, "DEU");
    EXPECT_TRUE(lijst.GetRegel(4).IsLeeg());
}

TEST(ForeignTransition, RowsBeyondTheSendListAreReported)
{
    TBuitOvergang lijst;
    lijst.Clear();
    for (int i = 0; i < 100; ++i) {
        TBuitOvergangData& r = lijst.NieuweRegel();
        r.LandCode = "DEU";
        r.Gestald = i + 1;
    }
    // The rows are valid in themselves; the hundredth is reported because 99 fit in the send list.
    EXPECT_EQ(lijst.AantalOngeldig(), 1);
    lijst.GetRegel(0).Gestald = 0;  // an invalid row is reported instead
    EXPECT_EQ(lijst.AantalOngeldig(), 1);
    // Indexes start at 0, so this takes away the hundredth row. With the first row valid again as
    // well, nothing is left to report.
    lijst.Delete(99);
    lijst.GetRegel(0).Gestald = 5;
    EXPECT_EQ(lijst.AantalOngeldig(), 0);
}

TEST(ForeignTransition, CarryOverTakesOnlyAmountsStillParked)
{
    struct Geval {
        long double nStalling;
        bool toegevoegd;
    } gevallen[] = {{-100, false}, {0, false}, {2500, true}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(static_cast<double>(g.nStalling));
        TBuitOvergang lijst;
        lijst.Clear();
        TBuitOvergangData vorig;
        vorig.LandCode = "BEL";
        vorig.NStalling = g.nStalling;
        vorig.Gestald = 99;
        // Last year's NStalling becomes this year's Gestald, and the new row starts with nothing
        // parked. The old Gestald of 99 is not carried over.
        lijst.NeemOver(vorig);
        ASSERT_EQ(lijst.Count(), g.toegevoegd ? 1 : 0);
        if (g.toegevoegd) {
            EXPECT_EQ(lijst.GetRegel(0).LandCode, "BEL");
            EXPECT_EQ(lijst.GetRegel(0).Gestald, 2500);
            EXPECT_EQ(lijst.GetRegel(0).NStalling, 0);
        }
    }
    TBuitOvergang lijst;
    lijst.Clear();
    TBuitOvergangData leeg;  // no code: empty, whatever it parked
    leeg.NStalling = 100;
    lijst.NeemOver(leeg);
    EXPECT_EQ(lijst.Count(), 0);
}

TEST(ObjectExemption, RowComputationAndTotal)
{
    // For a profit the exemption is profit minus losses, not below 0, plus the StakingVerlies, of
    // which a negative entry becomes 0: 100000 - 30000 = 70000, and 20000 - 50000 gives 0 + 1000.
    // A negative profit passes through unchanged.
    struct Geval {
        const char* land;
        long double winst, verliezen, staking;
        long double vrijstelling, stakingNa;
        bool telt;
    } gevallen[] = {
        {"DEU", 100000, 30000, -5, 70000, 0, true},
        {"DEU", -20000, 5000, 0, -20000, 0, true},  // a loss year: the losses are not set off
        {"DEU", 20000, 50000, 1000, 1000, 1000, true},  // losses above the profit take all of it
        {"BEL", 0, 0, 0, 0, 0, true},  // valid code, all zero: counts and adds nothing
        {"", 5000, 0, 0, 5000, 0, false},
    };
    TObjVrij lijst;
    lijst.Clear();
    long double totaal = 0;
    for (const Geval& g : gevallen) {
        TObjVrijData& r = lijst.NieuweRegel();
        r.LandCode = g.land;
        r.WinstValuta = g.winst;
        r.Verliezen = g.verliezen;
        r.StakingVerlies = g.staking;
        // One earlier profit is filled in, so the cumulative profit must be 7 more than this
        // year's.
        r.Oudewinst5 = 7;
        if (g.telt) totaal += g.vrijstelling;
    }
    // Computes the rows as well as the total, so derived fields are up to date only after this
    // call.
    ASSERT_TRUE(lijst.BerekenTotaal());
    for (int i = 0; i < lijst.Count(); ++i) {
        SCOPED_TRACE(i);
        const TObjVrijData& r = lijst.GetRegel(i);
        EXPECT_EQ(r.Vrijstelling, gevallen[i].vrijstelling);
        EXPECT_EQ(r.StakingVerlies, gevallen[i].stakingNa);
        EXPECT_EQ(r.CumulatiefWinst, 7 + gevallen[i].winst);
        EXPECT_EQ(r.IsGeldig(), gevallen[i].telt);
        // Each row points back to the list that holds it.
        EXPECT_EQ(r.Lijst, &lijst);
    }
    // 70000 - 20000 + 1000 + 0 = 51000. The row without a country gets its exemption of 5000
    // computed, but stays out of the sum.
    EXPECT_EQ(lijst.TotaalVrijstelling, totaal);
}

TEST(ObjectExemption, DuplicateKeysAndRoundTrip)
{
    TObjVrij lijst;
    lijst.Clear();
    // Both profits round to 1000, so the keys are equal although the amounts differ.
    for (long double winst : {1000.4L, 999.6L}) {
        TObjVrijData& r = lijst.NieuweRegel();
        r.LandCode = "deu";
        r.WinstValuta = winst;
        r.Oudewinst1 = 11;
        r.Oudewinst4 = 44;
    }
    lijst.BerekenTotaal();
    std::string sleutel;
    ASSERT_TRUE(lijst.ZoekDubbel(sleutel));
    EXPECT_EQ(sleutel, "DEU~1000~1000~0~0~1000~");

    const auto bytes = SchrijfLijst(lijst);
    TObjVrij terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    ASSERT_EQ(terug.Count(), 2);  // no tidying after a read
    // Rounding is done for the key only; the stored amount keeps its fraction.
    EXPECT_EQ(terug.GetRegel(1).WinstValuta, 999.6L);
    EXPECT_EQ(terug.GetRegel(1).Oudewinst4, 44);
    EXPECT_EQ(SchrijfLijst(terug), bytes);
}

TEST(ControlledEntities, RowComputationTotalsAndTheLowTaxTest)
{
    // With a profit, the 30000 is set off at once: 70000 remains, and the credit is the lower of
    // 25 % of that and the foreign tax entered. With a loss there is nothing to set it off
    // against, so the 30000 is parked and no tax is credited.
    struct Geval {
        const char* land;
        long double winst;
        long double negCalc, negStalling, saldo, gecrediteerd;
        bool telt;
    } gevallen[] = {
        {"CYM", 100000, 30000, 0, 70000, 5000, true},  // 17500 capped at 5000
        {"CYM", -10000, 0, 30000, 0, 0, true},         // counts: the entered amounts add up to 25000
        {"cym", 100000, 30000, 0, 70000, 5000, true},  // the one low-tax test compares in capitals
        {"DEU", 100000, 30000, 0, 70000, 5000, false},  // not a low-tax state
        {"CY", 100000, 30000, 0, 70000, 5000, false},
    };
    TBuitControlled lijst;
    lijst.Clear();
    for (const Geval& g : gevallen) {
        TBuitControlledData& r = lijst.NieuweRegel();
        r.LandCode = g.land;
        r.ControlledWinstInput = g.winst;
        r.NegControlledWinstInput = 30000;
        r.BuitBronControlledInput = 5000;
    }
    // Rows that do not count are computed too, so the DEU and CY rows get the same amounts as the
    // first; they are only kept out of the totals.
    lijst.Bereken(0.25L);
    long double saldo = 0, neg = 0, pos = 0, beperkt = 0;
    for (int i = 0; i < lijst.Count(); ++i) {
        SCOPED_TRACE(i);
        const Geval& g = gevallen[i];
        const TBuitControlledData& r = lijst.GetRegel(i);
        EXPECT_EQ(r.NegControlledWinstCalc, g.negCalc);
        EXPECT_EQ(r.NegControlledWinstStalling, g.negStalling);
        EXPECT_EQ(r.SaldoVoordelenControlled, g.saldo);
        EXPECT_EQ(r.BuitBronControlledTeVerrekenen, 5000);
        EXPECT_EQ(r.BuitBronControlledTeVerrekenen23e2ab, g.gecrediteerd);
        EXPECT_EQ(r.IsGeldig(), g.telt);
        if (g.telt) {
            saldo += g.saldo;
            pos += std::max(g.winst, 0.0L);
            neg += std::max(-g.winst, 0.0L);
            beperkt += g.gecrediteerd;
        }
    }
    // 70000 + 0 + 70000: the loss row adds 0 and does not lower the total.
    EXPECT_EQ(lijst.TOTSaldoVoordelenControlled, saldo);
    EXPECT_EQ(lijst.TotControlledWinstPosVoordeel, pos);
    EXPECT_EQ(lijst.TotControlledWinstNegVoordeel, neg);
    EXPECT_EQ(neg, 10000);
    EXPECT_EQ(lijst.TotTeVerrekenenBeperkt, beperkt);
    // The entered tax of the three counting rows, 3 * 5000. The limited total above is 10000,
    // since the loss row credits nothing.
    EXPECT_EQ(lijst.TOTBuitBronControlledTeVerrekenen, 15000);
    EXPECT_EQ(lijst.AantalOngeldig(), 2);

    lijst.GetRegel(0).BuitBronControlledInput = -50;  // negative entries become 0 at the next computation
    lijst.Bereken(0.25L);
    EXPECT_EQ(lijst.GetRegel(0).BuitBronControlledInput, 0);
}

TEST(ControlledEntities, TotalsAreStoredBeforeTheRows)
{
    TBuitControlled lijst;
    lijst.VulTestgegevens();
    lijst.GetRegel(0).LandCode = "VGB";
    lijst.Bereken(0.2L);
    // Set after Bereken, just before writing, so the value read back is the one entered here.
    lijst.TOTBuitBronControlledVerrekenbaar = 3;  // kept as stored
    const auto bytes = SchrijfLijst(lijst);
    EXPECT_EQ(bytes[0], 5);  // the first total, an extended value, comes before the row count
    TBuitControlled terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    EXPECT_EQ(terug.Count(), 5);
    EXPECT_EQ(terug.TOTSaldoVoordelenControlled, lijst.TOTSaldoVoordelenControlled);
    EXPECT_EQ(terug.TOTBuitBronControlledVerrekenbaar, 3);
    // A document that has been read needs a new Bereken before this total can be used.
    EXPECT_EQ(terug.TotTeVerrekenenBeperkt, 0);  // not stored
    EXPECT_EQ(SchrijfLijst(terug), bytes);

    const auto elementen = SchrijfElementen(lijst);
    ASSERT_GE(elementen.size(), 2u);
    // A search from position 0 that must succeed at 0 tests the start of the text: the name is
    // fixed, the amount is left open.
    EXPECT_EQ(elementen[0].rfind("TotControlledWinstPosVoordeel=", 0), 0u);
    EXPECT_EQ(std::count(elementen.begin(), elementen.end(), "<Grid>"), 5);
}

TEST(LowTaxedEntities, TotalsOfCountingRows)
{
    TBuitLaag lijst;
    lijst.Clear();
    // The 1000 in TeVerrekenen has no part in this test: 100 - 100 = 0 decides, and the row is
    // reported although it has a country.
    TBuitLaagData& nul = lijst.NieuweRegel();  // amounts that add up to 0: does not count
    nul.LandCode = "deu";
    nul.WinstEuroOfFV = 100;
    nul.NegLaagbelWinst = -100;
    nul.TeVerrekenen = 1000;
    TBuitLaagData& a = lijst.NieuweRegel();
    a.LandCode = "BEL";
    a.WinstEuroOfFV = 400;
    a.OudeBronbelast = 30;
    a.GehevenBelasting = 20;
    a.TeVerrekenen = -70;
    lijst.Bereken();
    EXPECT_FALSE(nul.IsGeldig());
    EXPECT_EQ(nul.LandCode, "DEU");
    EXPECT_EQ(lijst.AantalOngeldig(), 1);
    EXPECT_EQ(lijst.TotWinstEuroFuntValLaagBelWinst, 400);
    EXPECT_EQ(lijst.TotVoortwLaagBelWinst, 30);
    EXPECT_EQ(lijst.TotBuitenlLaagBelWinstBelasting, 20);
    // The 1000 of the row that does not count is left out here as well, or it would outweigh the
    // -70.
    EXPECT_EQ(lijst.TotEldersBelast, 0);  // a negative sum is held at 0
}

TEST(LowTaxedEntities, OldDocumentsLackTheReliefFields)
{
    TBuitLaag lijst;
    lijst.Clear();
    TBuitLaagData& r = lijst.NieuweRegel();
    r.LandCode = "BEL";
    r.WinstEuroOfFV = 400;
    r.GebruikVerrekening = "j";
    r.Stalling = 9;
    lijst.EldersBelastPasWinst = 8;

    TBuitLaag oud;
    // Writing and reading use the same old version, so the relief fields are absent on both sides.
    ASSERT_TRUE(LeesLijst(oud, SchrijfLijst(lijst, 2008005), 2008005));
    ASSERT_EQ(oud.Count(), 1);
    EXPECT_EQ(oud.GetRegel(0).WinstEuroOfFV, 400);
    EXPECT_EQ(oud.GetRegel(0).GebruikVerrekening, "");
    EXPECT_EQ(oud.GetRegel(0).Stalling, 0);
    // The list's own value is still read correctly after rows with fewer fields.
    EXPECT_EQ(oud.EldersBelastPasWinst, 8);

    TBuitLaag nieuw;
    // With no version given, the relief fields are written and read.
    ASSERT_TRUE(LeesLijst(nieuw, SchrijfLijst(lijst)));
    EXPECT_EQ(nieuw.GetRegel(0).GebruikVerrekening, "j");
    EXPECT_EQ(nieuw.GetRegel(0).Stalling, 9);
}

TEST(WithholdingRelief, CreditableTaxPerRow)
{
    // The credit per kind is the lower of the foreign tax and the rate times the income, and not
    // below 0: 15 % of 10000 gives 1500 against a tax of 2000. Only a small "n" selects the fixed
    // rule, with 15 % on dividends and interest and royalty in full.
    struct Geval {
        const char* omschrijving;
        bool innovatie;
        const char* landenCheck;
        long double inkomenDividend, buitBelDividend, percDividend;
        long double inkomenInterest, buitBelInterest, percInterest;
        long double inkomenRoyalty, buitBelRoyalty, percRoyalty;
        long double dividend, interest, royalty;  // creditable per kind
        long double totaleWinst;
    } gevallen[] = {
        {"treaty rate below the tax", false, "j", 10000, 2000, 15, 0, 0, 0, 0, 0, 0, 1500, 0, 0, 10000},
        {"tax below the treaty rate", false, "j", 10000, 1000, 15, 0, 0, 0, 0, 0, 0, 1000, 0, 0, 10000},
        {"fixed 15 %", false, "n", 10000, 2000, 0, 0, 0, 0, 0, 0, 0, 1500, 0, 0, 10000},
        {"fixed 15 %, negative tax", false, "n", 10000, -50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000},
        {"fixed rule credits interest and royalty in full", false, "n", 0, 0, 0, 800, 300, 0, 900, 200, 0, 0, 300,
         200, 1700},
        {"capital N keeps the treaty rates", false, "N", 10000, 2000, 15, 800, 300, 10, 0, 0, 0, 1500, 80, 0,
         10800},
        {"no percentages yet credits nothing", false, "", 10000, 2000, 0, 800, 300, 0, 0, 0, 0, 0, 0, 0, 10800},
        {"innovation box ignores dividends", true, "j", 10000, 2000, 15, 0, 0, 0, 900, 200, 10, 0, 0, 90, 900},
        {"innovation box without treaty rates", true, "n", 10000, 2000, 15, 0, 0, 0, 900, 200, 10, 0, 0, 200, 900},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TBuitenBelast holder;
        // The casts give both branches one type, so the result is a reference to the list inside
        // the holder and not a copy.
        TBuitVerrekening& lijst = g.innovatie ? static_cast<TBuitVerrekening&>(holder.BuitInnov)
                                              : static_cast<TBuitVerrekening&>(holder.BuitExInnov);
        TBuitVerrekeningData& r = lijst.GetRegel(0);
        r.LandCode = "DEU";
        r.GebruikLandenCheck = g.landenCheck;
        r.InkomenDividend = g.inkomenDividend;
        r.BuitBelDividend = g.buitBelDividend;
        r.PercDividend = g.percDividend;
        r.InkomenInterest = g.inkomenInterest;
        r.BuitBelInterest = g.buitBelInterest;
        r.PercInterest = g.percInterest;
        r.InkomenRoyalty = g.inkomenRoyalty;
        r.BuitBelRoyalty = g.buitBelRoyalty;
        r.PercRoyalty = g.percRoyalty;
        // Costs lower the profit of the year but leave the credit alone, as the expected values
        // below show.
        r.Kosten = 100;
        r.OudeBelast = 7;
        holder.Bereken();
        // Whether a row follows the innovation rules depends on the list it is in; the test sets
        // nothing on the row for it.
        EXPECT_EQ(r.IsInnovatieRegel(), g.innovatie);
        EXPECT_EQ(r.VerrekenbaarBelOVerDividend, g.dividend);
        EXPECT_EQ(r.VerrekenbaarBelOVerInterest, g.interest);
        EXPECT_EQ(r.VerrekenbaarBelOVerRoyalty, g.royalty);
        EXPECT_EQ(r.Belasting, g.dividend + g.interest + g.royalty);
        // In the innovation box only the royalty is income: 900, although a dividend of 10000 is
        // filled in.
        EXPECT_EQ(r.TotaleWinst, g.totaleWinst);
        EXPECT_EQ(r.SomWinstBuitDitJaar, g.totaleWinst - 100);
        EXPECT_EQ(r.BuitBelNietVerrekenbaar, r.BuitBelIngetikt - r.Belasting);
        EXPECT_EQ(r.TotaleBelast, 7 + r.Belasting);
        // The other list of the holder is untouched and adds nothing, so the holder's totals equal
        // those of this one row.
        EXPECT_EQ(holder.TotaalBelasting, r.Belasting);
        EXPECT_EQ(holder.TotaalOudeBelast, 7);
    }
}

TEST(WithholdingRelief, RowWithoutIncomeCostsOrEarlierTaxIsReported)
{
    TBuitenBelast holder;
    TBuitVerrekeningData& r = holder.BuitExInnov.GetRegel(0);
    r.LandCode = "fra";
    r.InkomenDividend = 500;
    r.Kosten = 500;  // income minus costs 0, but costs themselves are not 0: counts
    holder.Bereken();
    EXPECT_TRUE(r.IsGeldig());
    EXPECT_EQ(r.LandCode, "FRA");
    r.Kosten = 0;
    r.InkomenDividend = 0;
    // Foreign tax keeps the row from being empty but does not make it count, so it is reported and
    // leaves the total at 0.
    r.BuitBelDividend = 10;
    holder.Bereken();
    EXPECT_FALSE(r.IsLeeg());
    EXPECT_FALSE(r.IsGeldig());
    EXPECT_EQ(holder.BuitExInnov.AantalOngeldig(), 1);
    EXPECT_EQ(holder.TotaalBelasting, 0);
}

TEST(WithholdingRelief, CarryOverOfParkedTax)
{
    TBuitenBelast vorig;
    TBuitVerrekeningData& met = vorig.BuitInnov.GetRegel(0);
    met.LandCode = "USA";
    met.GebruikLandenCheck = "n";
    met.InkomenRoyalty = 1000;
    // The parked amount decides on the carry-over: this row goes along, while the next one has
    // income but nothing parked and stays behind.
    met.Stalling2 = 750;
    TBuitVerrekeningData& zonder = vorig.BuitInnov.NieuweRegel();
    zonder.LandCode = "DEU";
    zonder.InkomenRoyalty = 1000;

    TBuitenBelast nieuw;
    // Removes the free row of a new list, so that the count below shows carried rows only.
    nieuw.BuitInnov.Clear();
    for (int i = 0; i < vorig.BuitInnov.Count(); ++i) nieuw.BuitInnov.NeemOver(vorig.BuitInnov.GetRegel(i));
    ASSERT_EQ(nieuw.BuitInnov.Count(), 1);
    nieuw.Bereken();
    const TBuitVerrekeningData& r = nieuw.BuitInnov.GetRegel(0);
    EXPECT_EQ(r.LandCode, "USA");
    // Country and rate choice go along; the income does not, because it belongs to the earlier
    // year.
    EXPECT_EQ(r.GebruikLandenCheck, "n");
    EXPECT_EQ(r.OudeBelast, 750);
    EXPECT_EQ(r.InkomenRoyalty, 0);
    // 750 of earlier tax plus a credit of 0, as the new year has no income yet.
    EXPECT_EQ(r.TotaleBelast, 750);
    EXPECT_EQ(nieuw.TotaalOudeBelast, 750);
}

TEST(WithholdingRelief, HolderStreamsBothListsAndOldDocumentsLackPercentages)
{
    TBuitenBelast holder;
    holder.BuitExInnov.VulTestgegevens();
    holder.BuitInnov.VulTestgegevens();
    holder.Bereken();
    const auto bytes = SchrijfLijst(holder);
    TBuitenBelast terug;
    ASSERT_TRUE(LeesLijst(terug, bytes));
    EXPECT_EQ(terug.BuitExInnov.Count(), 5);
    EXPECT_EQ(terug.BuitInnov.Count(), 5);
    // A row built by reading is tied to its list again and so follows the innovation rules.
    EXPECT_TRUE(terug.BuitInnov.GetRegel(0).IsInnovatieRegel());
    EXPECT_EQ(SchrijfLijst(terug), bytes);

    std::string sleutel;
    // Puts a copy of row 0 over row 1 to create a duplicate.
    terug.BuitInnov.GetRegel(1) = TBuitVerrekeningData(terug.BuitInnov.GetRegel(0));
    terug.Bereken();
    ASSERT_TRUE(terug.BuitInnov.ZoekDubbel(sleutel));
    // 5 % of 6250 is 312.5 and gives 313, where rounding halves to even would give 312.
    EXPECT_EQ(sleutel, "AUS~0~6250~2500~313~");  // country, earlier tax, royalty, costs, 5 % of 6250 rounded

    TBuitenBelast oud;
    ASSERT_TRUE(LeesLijst(oud, SchrijfLijst(holder, 2020000), 2020000));
    EXPECT_EQ(oud.BuitExInnov.GetRegel(0).PercDividend, 0);
    oud.Bereken();
    // The rates were not in the document and stay 0, so nothing can be credited until they are
    // filled in.
    EXPECT_EQ(oud.TotaalBelasting, 0);

    const auto elementen = SchrijfElementen(holder);
    ASSERT_FALSE(elementen.empty());
    // Each list gets its own enclosing element, with the one outside the innovation box first.
    EXPECT_EQ(elementen.front(), "<BuitExInnov>");
    EXPECT_EQ(elementen.back(), "</BuitInnov>");
    EXPECT_NE(std::find(elementen.begin(), elementen.end(), "GebruikLandenCheck=j"), elementen.end());
}

} // namespace
} // namespace halvorin

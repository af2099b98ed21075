/*
 * Tests the list of participations, from the judgement of a single row up to the step that works
 * on a whole return. Bereken tidies the rows, rejects some, derives the gross benefits and adds up
 * the totals. BouwVerzendlijst picks the rows to send and, when there are too many, sums the
 * smallest into a collective row. The send and rest lists point at rows, so operations that
 * release rows have to empty them. Further tests cover the binary stream per document version, the
 * XML mirror and the carry-over of rows still held.
 */
#include "returnmodel/participations.h"

#include "list_round_trip.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/list_calculation_hooks.h"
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

// Passes the eleven test for Dutch fiscal numbers: 9 x 8 - 6 = 66, a multiple of 11. The tests use
// 800000007 for a rejected row; it gives 65 and fails.
constexpr const char* kGeldigRsin = "800000006";

// Adds a row with the name and fiscal number it needs to count. Callers keep the reference while
// adding later rows, so rows must stay where they are as the list grows.
TDeelnemingData& Deelneming(TDeelneming& lijst, const std::string& naam, long double nominaal)
{
    TDeelnemingData& r = lijst.NieuweRegel();
    r.Naam = naam;
    r.Finum = kGeldigRsin;
    r.Nominal = nominaal;
    return r;
}

TEST(Participations, WhichRowsCountAfterTheParticipationStep)
{
    struct Geval {
        const char* omschrijving;
        const char* naam;
        const char* finum;
        const char* land;
        const char* plaats;
        const char* adres;
        bool telt;
        bool afgekeurd;
    } gevallen[] = {
        {"name and a valid fiscal number", "Dochter BV", kGeldigRsin, "", "", "", true, false},
        {"a fiscal number failing the check is rejected", "Dochter BV", "800000007", "", "", "", false, true},
        {"no fiscal number, a Dutch place", "Dochter BV", "", "", "Hoorn", "", true, false},
        {"no fiscal number, foreign country and place", "Filiale SA", "", "bel", "Brussel", "", true, false},
        {"a foreign country without place does not count, even with an address", "Filiale SA", "", "BEL", "",
         "Rue Haute 1", false, false},
        {"a foreign country without place or address is rejected", "Filiale SA", "", "BEL", "", "", false, true},
        {"an unknown country is rejected", "Filiale SA", "", "ZZZ", "Nergens", "", false, true},
        {"only a name: rejected", "Dochter BV", "", "", "", "", false, true},
        {"a name of blanks only never counts", "   ", kGeldigRsin, "", "", "", false, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TDeelneming lijst;
        TDeelnemingData& r = lijst.NieuweRegel();
        r.Naam = g.naam;
        r.Finum = g.finum;
        r.Land = g.land;
        r.Plaats = g.plaats;
        r.Adres = g.adres;
        lijst.Bereken();
        // Not counting and being rejected are different things: a foreign row with an address but
        // no place, and a row whose name is blank, do not count and are not rejected either.
        // AantalOngeldig includes them all the same, so it follows IsGeldig and not Afgekeurd.
        EXPECT_EQ(r.IsGeldig(), g.telt);
        EXPECT_EQ(r.Afgekeurd != 0, g.afgekeurd);
        EXPECT_EQ(lijst.AantalOngeldig(), g.telt ? 0 : 1);
    }
}

TEST(Participations, StepTidiesTheRowsAndTotalsOnlyCountingRows)
{
    TDeelneming lijst;
    TDeelnemingData& a = Deelneming(lijst, "  Alfa BV ", 100);
    a.Finum = " 800000006 ";
    // Two blanks and thirty characters: trimming before cutting leaves 24 characters, while
    // cutting first would leave 22.
    a.Adres = "  " + std::string(30, 'x');
    a.Waardering = 1000;
    a.VoordelenOnbelast = 300;
    a.Voordelen = 999;  // replaced by the exempt benefits
    a.Vordering = 50;
    a.Schuld = 20;
    a.RenteVorderingOntvangen = 5;
    a.RenteSchuldBetaald = 2;
    a.IsVerworven = "J";
    a.Worv_Kosten = 40;
    a.Vremd_Kosten = -10;
    a.IsLiquideerd = "j";
    a.Liq_Verlies = 70;
    a.OmVangVerkapt = -5;
    TDeelnemingData& b = Deelneming(lijst, "Beta BV", 200);
    b.Waardering = 2000;
    b.VoordelenOnbelast = 400;
    b.IsVervreemd = "j";
    b.Vremd_Kosten = 15;
    b.IsLaagbelaste = "j";
    b.Laag_Brutering = 60;
    TDeelnemingData& nietGeldig = Deelneming(lijst, "Gamma BV", 300);
    nietGeldig.Finum = "800000007";
    nietGeldig.Waardering = 99999;
    lijst.NieuweRegel();

    // Only rows a and b reach the totals: 1000 + 2000 = 3000 for Balans and 300 + 400 = 700 for
    // the benefits. The 99999 of the third row stays out because its fiscal number is rejected.
    lijst.Bereken();
    EXPECT_EQ(a.Naam, "Alfa BV");
    EXPECT_EQ(a.Finum, kGeldigRsin);
    EXPECT_EQ(a.Adres, std::string(24, 'x'));
    EXPECT_EQ(a.Voordelen, 300);
    // The exempt benefits plus the costs: 300 + 40 = 340 for the acquired row a, and 400 + 15 =
    // 415 for the disposed row b below. Without the matching answer the gross amount is 0; the
    // capital J of row a also counts as yes.
    EXPECT_EQ(a.Worv_bruto, 340);
    EXPECT_EQ(a.Vremd_bruto, 0);
    EXPECT_EQ(a.Vremd_Kosten, 0);
    EXPECT_EQ(a.OmVangVerkapt, 0);
    EXPECT_EQ(b.Worv_bruto, 0);
    EXPECT_EQ(b.Vremd_bruto, 415);

    EXPECT_EQ(lijst.Balans, 3000);
    EXPECT_EQ(lijst.Vordering, 50);
    EXPECT_EQ(lijst.Schuld, 20);
    EXPECT_EQ(lijst.NominOntvangenRente, 5);
    EXPECT_EQ(lijst.OpgeofBetaaldeRente, 2);
    EXPECT_EQ(lijst.TotaalVoordelen, 700);
    EXPECT_EQ(lijst.TotaalLiquidatieverlies, 70);
    EXPECT_EQ(lijst.TotaalBrutering, 60);
    EXPECT_EQ(lijst.TotaalVoordelenLaagbelast, 400);
    EXPECT_EQ(lijst.xVoordel, 0);

    // A second run starts from zero.
    lijst.Bereken();
    // Totals added on top of the previous run would give 6000 here.
    EXPECT_EQ(lijst.Balans, 3000);
}

TEST(Participations, PersonsAreCheckedOnlyForAHiddenDistributionNotLetGo)
{
    struct Geval {
        const char* omschrijving;
        const char* verkapt;
        const char* latenOntgaan;
        std::vector<std::int32_t> status;  // persons 1, 2, 3
    } gevallen[] = {
        {"checked", "j", "n", {kStatusCompleet, kStatusAdresOnvolledig, kStatusLandOngeldig}},
        {"a benefit that was let go", "j", "j", {0, 0, 0}},
        {"the answer must be exactly n", "j", "nee", {0, 0, 0}},
        {"no hidden distribution", "n", "n", {0, 0, 0}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TDeelneming lijst;
        TDeelnemingData& r = Deelneming(lijst, "Alfa BV", 1);
        r.IsVerkapt_dividend = g.verkapt;
        r.HeeftVoordeelLatenOntgaan = g.latenOntgaan;
        // The values go into the members by position, with the country fourth and the postal code
        // fifth. Person 1 is complete with a lower-case country and no postal code; person 2
        // misses the street and person 3 has an unknown country.
        r.Persoon1 = {"Jan", "Dorpsstraat", "Hoorn", "nld", "", "1", ""};
        r.Persoon2 = {"Piet", "", "Hoorn", "NLD", "", "1", ""};
        r.Persoon3 = {"Klaas", "Rue 1", "Brussel", "ZZZ", "", "1", ""};
        // Starting at 9 tells a status that Bereken set to 0 from one that it did not touch.
        r.Persoon1.Status = r.Persoon2.Status = r.Persoon3.Status = 9;
        lijst.Bereken();
        EXPECT_EQ((std::vector<std::int32_t>{r.Persoon1.Status, r.Persoon2.Status, r.Persoon3.Status}), g.status);
    }
    TPersoonGegevens zonderNaam;
    zonderNaam.Status = 2;
    // Called directly, the check leaves the status of a person without a name as it was.
    zonderNaam.Controleer();
    EXPECT_EQ(zonderNaam.Status, 2);
}

// Up to 98 counting rows go out one by one. From 99 on, the 98 largest are followed by the
// collective row, so the list holds 99 entries. With 150 rows, 52 remain and their nominal values
// 1 to 52 add up to 1378.
TEST(Participations, SendListHoldsAtMost99EntriesWithTheSmallestSummedIntoTheCollectiveRow)
{
    struct Geval {
        int tellend;
        int nietTellend;
        std::size_t verzend;
        std::size_t rest;
        bool verzamel;
        long double verzamelNominaal;
    } gevallen[] = {
        {98, 5, 98, 0, false, 0},
        {99, 0, 99, 1, true, 1},                 // the one smallest row goes into the collective row
        {150, 3, 99, 52, true, 52 * 53 / 2},     // rows 1 to 52 summed
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tellend);
        TDeelneming lijst;
        // Nominal values 1..n in a shuffled order, rows that do not count in between.
        std::vector<int> waarden(g.tellend);
        // 37 has no factor in common with 98, 99 or 150, so the formula gives each value from 1 to
        // n once. For i = 0 it gives 1, so the smallest row comes first and the list order cannot
        // pass for the sorted one.
        for (int i = 0; i < g.tellend; ++i) waarden[i] = (i * 37) % g.tellend + 1;
        for (int i = 0; i < g.tellend; ++i) {
            TDeelnemingData& r = Deelneming(lijst, "D" + std::to_string(waarden[i]), waarden[i]);
            r.IsVerworven = waarden[i] == 1 ? "j" : "";
            r.Worv_Nominal = waarden[i] == 1 ? 7 : 0;
            r.Waardering = 2;
            // A nominal value of 1e9 would put these rows at the top if they were taken for
            // counting rows.
            if (i < g.nietTellend) Deelneming(lijst, "Fout", 1e9L).Finum = "1";
        }
        lijst.NieuweRegel();
        lijst.BouwVerzendlijst();

        ASSERT_EQ(lijst.Verzendlijst.size(), g.verzend);
        EXPECT_EQ(lijst.Restlijst.size(), g.rest);
        EXPECT_EQ(lijst.HeeftVerzamelrecord(), g.verzamel);
        if (!g.verzamel) {
            for (std::size_t i = 0; i < g.verzend; ++i) EXPECT_EQ(lijst.Verzendlijst[i].Regel->Naam.substr(0, 1), "D");
            EXPECT_EQ(lijst.Verzendlijst[0].Regel, &lijst.GetRegel(0));  // list order
            EXPECT_EQ(lijst.Verzendlijst[0].Tekst, std::string(19, ' ') + "1");
            continue;
        }
        EXPECT_EQ(lijst.Verzendlijst[0].Regel->Nominal, g.tellend);  // the largest first
        // With 150 rows, entry 97 has nominal value 53 and the rest list starts at 52, so the two
        // lists join without a gap or an overlap.
        EXPECT_EQ(lijst.Verzendlijst[97].Regel->Nominal, g.tellend - 97);
        EXPECT_EQ(lijst.Verzendlijst[98].Tekst, kVerzamelrecord);
        const TDeelnemingData& v = lijst.Verzamelrecord;
        EXPECT_EQ(lijst.Verzendlijst[98].Regel, &v);
        EXPECT_EQ(v.Naam, kVerzamelrecord);
        EXPECT_EQ(v.Finum, kGeldigRsin);
        EXPECT_EQ(v.Nominal, g.verzamelNominaal);
        EXPECT_EQ(v.Waardering, 2 * static_cast<long double>(g.rest));
        // Only the row with nominal value 1 was acquired; one such row among those summed is
        // enough to give the collective row a j.
        EXPECT_EQ(v.IsVerworven, "j");
        EXPECT_EQ(v.Worv_Nominal, 7);
        EXPECT_EQ(lijst.Restlijst.front().Regel->Nominal, static_cast<long double>(g.rest));  // last first
        EXPECT_EQ(lijst.Restlijst.back().Tekst, "D1");
        // The collective row is a member of the list object and must not turn up among its
        // ordinary rows.
        for (int i = 0; i < lijst.Count(); ++i) EXPECT_NE(&lijst.GetRegel(i), &v);
    }
}

TEST(Participations, CollectiveRowReflectsOnlyTheRowsOfTheCurrentBuild)
{
    TDeelneming lijst;
    for (int i = 1; i <= 100; ++i) Deelneming(lijst, "D" + std::to_string(i), i);
    TDeelnemingData& kleinste = lijst.GetRegel(0);
    kleinste.IsVerworven = "j";
    kleinste.Worv_Opgeofferd = 12;
    lijst.BouwVerzendlijst();
    EXPECT_EQ(lijst.Verzamelrecord.IsVerworven, "j");
    EXPECT_EQ(lijst.Verzamelrecord.Worv_Opgeofferd, 12);

    // The rows left over are now 2 and 3 instead of 1 and 2. The acquisition of the moved row must
    // be gone from the collective row, so a build may not continue from the previous values.
    kleinste.Nominal = 1000000;  // now among the largest
    lijst.BouwVerzendlijst();
    EXPECT_EQ(lijst.Verzamelrecord.IsVerworven, "");
    EXPECT_EQ(lijst.Verzamelrecord.Worv_Opgeofferd, 0);
    EXPECT_EQ(lijst.Verzamelrecord.Nominal, 2 + 3);

    // Releasing rows drops both lists, whose entries would point at released rows.
    lijst.Delete(0);
    EXPECT_TRUE(lijst.Verzendlijst.empty());
    EXPECT_TRUE(lijst.Restlijst.empty());
    lijst.BouwVerzendlijst();
    lijst.Clear();
    EXPECT_TRUE(lijst.Verzendlijst.empty());
    for (int i = 1; i <= 100; ++i) Deelneming(lijst, "D" + std::to_string(i), i);
    lijst.BouwVerzendlijst();
    lijst.VerwijderLegeRegels();
    EXPECT_TRUE(lijst.Verzendlijst.empty());
    EXPECT_TRUE(lijst.Restlijst.empty());
    // The hundred filled rows plus the free row that tidying leaves at the end.
    EXPECT_EQ(lijst.Count(), 101);
    EXPECT_TRUE(lijst.GetRegel(100).IsLeeg());
    std::string sleutel;
    EXPECT_FALSE(lijst.ZoekDubbel(sleutel));
}

// Fills at least one value from each group of row values that depends on the document version, so
// the version test can see which of them come back. The name holds bytes above 127 that must
// return unchanged. 0.1 has no exact binary form, so narrowing it would alter it where long double
// is wider than double.
TDeelnemingData& VolleRegel(TDeelneming& lijst)
{
    TDeelnemingData& r = Deelneming(lijst, "Dochter \xE9\xE9n BV", 1234.5L);
    r.Volgnummer = 3;
    r.Guid = "{A}";
    r.Plaats = "Hoorn";
    r.Land = "NLD";
    r.RenteSchuldBetaald = 4;
    r.IsVerworven = "j";
    r.IsLaagbelaste = "n";
    r.DatumVoeging = "01012021";
    r.Vremd_Oprengst = 0.1L;
    r.IsVerkapt_dividend = "j";
    r.HeeftVoordeelLatenOntgaan = "n";
    r.Adres = "Kerkplein";
    r.OmVangVerkapt = 77;
    r.RedenVerkapteUitkering3 = "reden";
    r.Persoon2 = {"Jan", "Dorpsstraat", "Hoorn", "NLD", "1621AA", "1", "a"};
    r.Postcode = "1621AA";
    r.EngRedenVerkapteUitkering1 = "reason";
    r.Laag_WinstbelastingVorigJaar = 8;
    return r;
}

TEST(Participations, BinaryStreamRoundTripsAndOlderVersionsLeaveLaterValuesEmpty)
{
    struct Geval {
        std::int32_t versie;
        // Each flag says whether a value survives in that version. The versions bracket the
        // changes without fixing them exactly: the interest paid on debts, for example, arrives
        // after 2008002 and no later than 2008004.
        bool renteSchuld, totalen, personen, postcode, laagKosten;
    } gevallen[] = {
        {2008002, false, false, false, false, false}, {2008004, true, false, false, false, false},
        {2017000, true, true, false, false, false},   {2018000, true, true, true, false, false},
        {2020000, true, true, true, true, false},     {testhulp::kHuidigeVersie, true, true, true, true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.versie);
        TDeelneming bron;
        VolleRegel(bron);
        bron.NieuweRegel();
        bron.Balans = 55;
        const auto bytes = SchrijfLijst(bron, g.versie);
        TDeelneming doel;
        ASSERT_TRUE(LeesLijst(doel, bytes, g.versie));
        ASSERT_EQ(doel.Count(), 2);
        const TDeelnemingData& r = doel.GetRegel(0);
        EXPECT_EQ(r.Lijst, &doel);
        EXPECT_EQ(r.Naam, "Dochter \xE9\xE9n BV");
        EXPECT_EQ(r.Nominal, 1234.5L);
        EXPECT_EQ(r.Vremd_Oprengst, 0.1L);
        EXPECT_EQ(r.IsVerworven, "j");
        EXPECT_EQ(r.RenteSchuldBetaald, g.renteSchuld ? 4 : 0);
        EXPECT_EQ(doel.Balans, g.totalen ? 55 : 0);
        EXPECT_EQ(r.Persoon2.Naam, g.personen ? "Jan" : "");
        EXPECT_EQ(r.OmVangVerkapt, g.personen ? 77 : 0);
        EXPECT_EQ(r.Persoon2.Postcode, g.postcode ? "1621AA" : "");
        EXPECT_EQ(r.EngRedenVerkapteUitkering1, g.postcode ? "reason" : "");
        EXPECT_EQ(r.Laag_WinstbelastingVorigJaar, g.laagKosten ? 8 : 0);
        EXPECT_TRUE(doel.GetRegel(1).IsLeeg());
        EXPECT_EQ(SchrijfLijst(doel, g.versie), bytes);
    }
}

TEST(Participations, MirrorLeavesOutTheCountAndShowsANamelessRowAsAnEmptyGrid)
{
    TDeelneming lijst;
    TDeelnemingData& leeg = lijst.NieuweRegel();
    leeg.Waardering = 10;  // no name, fiscal number or nominal value
    VolleRegel(lijst);
    lijst.Balans = 55;
    const auto elementen = SchrijfElementen(lijst);
    ASSERT_GE(elementen.size(), 5u);
    EXPECT_EQ(elementen[0], "<Grid>");
    EXPECT_EQ(elementen[1], "</Grid>");
    EXPECT_EQ(elementen[2], "<Grid>");
    EXPECT_EQ(elementen[3], "Volgnummer=3");
    const auto heeft = [&](const std::string& e) {
        return std::find(elementen.begin(), elementen.end(), e) != elementen.end();
    };
    // Answers stored as j and n appear as true and false, and an empty name is left out instead of
    // shown without a value.
    EXPECT_TRUE(heeft("IsVerworven=true"));
    EXPECT_TRUE(heeft("IsLaagbelaste=false"));
    EXPECT_TRUE(heeft("Persoon2_Huisnummertoevoeging=a"));
    EXPECT_FALSE(heeft("Persoon1_Naam="));
    EXPECT_EQ(elementen.back(), "Balans=55");
}

TEST(Participations, CarryOverTakesRowsStillHeldAndForgetsThisYearsAcquisition)
{
    // A disposed row is carried over when 50 is left in Opgeoffer although its nominal value is 0.
    // A liquidated row is not, even with 100 in both.
    struct Geval {
        const char* omschrijving;
        const char* vervreemd;
        const char* geliquideerd;
        long double nominaal;
        long double opgeofferd;
        bool overnemen;
    } gevallen[] = {
        {"held", "", "", 100, 0, true},
        {"disposed of entirely", "j", "", 0, 0, false},
        {"partly disposed of", "j", "", 0, 50, true},
        {"liquidated", "", "j", 100, 100, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        TDeelneming lijst;
        TDeelnemingData& r = Deelneming(lijst, "Alfa", g.nominaal);
        r.Opgeoffer = g.opgeofferd;
        r.IsVervreemd = g.vervreemd;
        r.IsLiquideerd = g.geliquideerd;
        r.IsVerworven = "j";
        r.Worv_Nominal = 5;
        // IsOverTeNemen is more than a question: for a row that is carried over it also clears the
        // acquisition data, so it must be called before the two checks below.
        EXPECT_EQ(r.IsOverTeNemen(), g.overnemen);
        if (g.overnemen) {
            EXPECT_EQ(r.IsVerworven, "");
            EXPECT_EQ(r.Worv_Nominal, 0);
        }
    }
    TDeelneming lijst;
    EXPECT_FALSE(lijst.NieuweRegel().IsOverTeNemen());

    TDeelneming andere;
    TDeelnemingData& doel = andere.NieuweRegel();
    doel.Persoon2.Status = 3;
    // Kopieer takes the data but not what belongs to the target: the link to its own list and the
    // status of its person remain.
    doel.Kopieer(VolleRegel(lijst));
    EXPECT_EQ(doel.Lijst, &andere);
    EXPECT_EQ(doel.Persoon2.Naam, "Jan");
    EXPECT_EQ(doel.Persoon2.Status, 3);
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

TEST(Participations, TheParticipationStepComputesTheListAndHandsOnItsTotals)
{
    MaakAangifte();
    // Fills the table of calculation entries. DeelnemingTotalen is called through that table
    // further on, so this has to come first.
    KoppelDeelnemingStappen(LijstRekenstappen());
    TAangifteData& a = Aangifte();
    EXPECT_EQ(a.Lijsten.Deelneming->Count(), 0);
    TDeelnemingData& r = Deelneming(*a.Lijsten.Deelneming, "Alfa", 10);
    r.Waardering = 500;
    r.VoordelenOnbelast = 30;
    BerekenDeelnemingen(a);
    EXPECT_EQ(r.Voordelen, 30);
    EXPECT_EQ(a.JaNee[89], "j");
    const TDeelnemingTotalen t = LijstRekenstappen().DeelnemingTotalen(a);
    EXPECT_EQ(t.Balans, 500);
    EXPECT_EQ(t.TotaalVoordelen, 30);
    // Comes last because a and r refer to data of the return.
    VrijAangifte();
}

} // namespace
} // namespace halvorin

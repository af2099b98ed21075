// The checks of the statement, the tax computation and the losses: the rules of the answers and amounts, the
// amounts that must not be negative, the number of explanation lines and the loss set-off.

#include "checker_fixture.h"

#include "filing/vpb_declarant.h"
#include "returnmodel/loss_set_off.h"

namespace halvorin {
namespace {

using namespace checker_test;
using testing::ZetBedrag;
using testing::ZetJaNee;

// The test gives no answer before the first run and j before the second. Exactly one line is
// expected after each run, so a run must start from an empty list: if it added to the lines of the
// run before, the second count would be 2.
TEST_F(Checker, LastYearsBalanceNoteOnEveryRun)
{
    Run();
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(WaarschuwingsCode(lijst, 0), 26001);
    EXPECT_EQ(lijst.Strings(0), "Balansgegevens vorig jaar worden niet verzonden (bij beginvermogen geen wijzigingen t.o.v. "
                                "aangifte vorig jaar aangegeven ).");
    // Only the answer changes between the two runs, so the change of text comes from this field
    // alone.
    ZetJaNee("jn_VorigJaarsturen", "j");
    Run();
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Strings(0), "Balansgegevens vorig jaar worden ook verzonden (wijzigingen aangegeven bij beginvermogen "
                                "t.o.v. aangifte vorig jaar).");
}

// A row holds a name, a step that fills the return, and the lines expected from the checks as code
// and text; an empty list means that nothing may be reported. The 26001 line, which a run gives by
// itself, is left out of the expectations. Where a limit is tested, one row stands on it and
// another just past it: a deduction of 100 against a distribution of 100 passes, 101 against 100
// is reported.
TEST_F(Checker, StatementAndComputationRules)
{
    // Turns pairs of field name and amount into the step of a row. The inner lambda keeps its own
    // copy of the pairs, because the parameter is gone by the time the step is run; a capture by
    // reference would dangle.
    const auto bedragen = [](std::vector<std::pair<const char*, long double>> b) {
        return [b] {
            for (const auto& [naam, bedrag] : b)
                ZetBedrag(naam, bedrag);
        };
    };
    // These rows run without the second argument of Gevallen; the cases for a fiscal unity pass 3
    // there. The amount of 1234 is expected back as 1.234, with a dot for the thousands. The row
    // with three deductions of 2 expects three lines, so one finding does not stop the checks
    // after it.
    Gevallen({
        {"giften zonder uitdeling", bedragen({{"b_afgiftNIEUW", 10}}),
         {{85008, "Bij giftenaftrek moet ook Opgaaf 5 Niet-aftrekbare bedragen: Andere openlijke of vermomde uitdeling van de "
                  "winst zijn ingevuld"}}},
        {"giften met uitdeling", bedragen({{"b_afgiftNIEUW", 10}, {"_30", 5}}), {}},
        {"zeescheepvaart", bedragen({{"vp_scheepvrtBT", 100}}),
         {{86002, "Zeescheepvaartwinst volgens jaarstuk is niet benoemd in aangifte."}}},
        {"verschil saldo", bedragen({{"VerschilSFW", 1234}}), {{96001, "Verschil in saldo fiscale winst kap.verg./VW=1.234"}}},
        {"beleggingsreserve zonder ja", [this] { testing::ZetItem(*winst, -1, 91, 100); },
         {{95001, "Reserve beleginginstellingen is ingevuld maar toepassing beleggingsinstellingen is niet met ja beantwoord"}}},
        // A deduction equal to the distribution itself passes.
        {"cooperatie gelijk", bedragen({{"_AftrekCoop", 100}, {"_NietAfCoop", 100}}), {}},
        {"cooperatie groter", bedragen({{"_AftrekCoop", 101}, {"_NietAfCoop", 100}}),
         {{95008, "Bedrag aftrek winstuitdeling cooperaties mag niet groter zijn dan winstuitdeling cooperatie"}}},
        {"aftrekken groter", bedragen({{"_AfBelCom", 2}, {"_AfTantiem", 2}, {"_AfVerKap", 2}}),
         {{95009, "Bedrag aftrek beloning commissaris mag niet groter zijn dan beloning commissaris"},
          {95009, "Bedrag aftrek tantiemes bestuurder mag niet groter zijn dan tantiemes bestuurder"},
          {95009, "Bedrag aftrek vergoedingen voor kapitaalverstrekking mag niet groter zijn dan vergoedingen voor "
                  "kapitaalverstrekking"}}},
        {"houdsterverliezen", bedragen({{"b_inputHoudster", 10}}),
         {{86007, "Ingevulde houdsterverliezen hoger dan totaal te verrekenen verliezen"}}},
        {"verdeling gewijzigd", [] { ZetJaNee("jn_wijzverdeel", "j"); },
         {{25003, "Verdeling aandelenkapitaal gewijzigd = JA (algemene gegevens 1m), geen Spec. Aandeelhouders ingevuld"}}},
        {"aankoop aandelen zonder fiscale eenheid", bedragen({{"_AandeelKost", 5}}),
         {{95010, "Kosten aankoop resterende aandelen is alleen voor fiscale eenheid"}}},
        {"dividendbelasting bij beleggingsinstelling",
         [] {
             // The answer is a capital J here and a small j in the other rows; the warning is
             // expected all the same.
             ZetJaNee("jn_beleg", "J");
             ZetBedrag("b_Dividendbel", 3);
         },
         {{96009, "Als voorheffing dividend belasting is ingevuld, mag toepassing besluit belegginginstellingen NIET ingevuld "
                  "worden"}}},
        {"negatieve uitdelingen", bedragen({{"_30", -1}, {"_34", -1}}),
         {{95008, "Andere winstuitdelingen mag niet negatief zijn"},
          {95010, "Uitkeringen ingevolge statutair, reglementair of dergelijk voorschrift, voor zover niet behorend tot de "
                  "bedrijfskosten mag niet negatief zijn"}}},
        // "n" is an answer; only an empty one warns.
        {"houdstervraag leeg", [] { ZetJaNee("jn_Houdsterwinst", ""); },
         {{85004, "De vraag of er sprake is van een houdstermaatschappij (art 20.4 Vpb per 2018) is nog niet beantwoord. Er wordt "
                  "NEE verzonden."}}},
        {"tegenbewijs", [] { ZetJaNee("jn_Tegenbewijs", "j"); },
         {{95003, "Vul de vraag over 10a-schulden en verbonden lichamen in."}}},
        {"tegenbewijs verbonden",
         [] {
             // With only this answer given, the row above expects the question about related
             // bodies. Once that one is answered too, the line moves on to the compensating levy
             // under the same code 95003, so the questions are asked one at a time.
             ZetJaNee("jn_Tegenbewijs", "j");
             ZetJaNee("jn_Artikel10bijverbondenLichaam", "j");
         },
         {{95003, "Vul de vraag over 10a-schulden en compenserende heffing in."}}},
    });
    // The purchase of the remaining shares belongs to a fiscal unity.
    Gevallen({{"aankoop aandelen in fiscale eenheid", [] { ZetBedrag("_AandeelKost", 5); }, {}}}, 3);
}

// Gives each amount a negative value by itself and expects exactly one line, with the code and
// description from the table.
TEST_F(Checker, ComputationAmountsNotNegative)
{
    // `tekst` is only the beginning of the expected line; the loop adds the common ending with the
    // amount. The year 2021 in two of the texts has to agree with the return that the fixture sets
    // up.
    struct Bedrag {
        const char* naam;
        int code;
        std::string tekst;
    } bedragen[] = {
        {"b_totNAKL", 96002, "Totaal niet of gedeeltelijk aftrekbare kosten en lasten"},
        {"b_terugKap", 96001, "Terugbetaling van kapitaal in de loop van 2021"},
        {"b_StortKap", 96001, "Stortingen van kapitaal in de loop van 2021"},
        {"b_Fictieve", 96002, "Fictieve personeelskosten fondsverwervende instellingen"},
        {"b_Deelnem4", 96005, "Totaal liquidatieverlies"},
        {"b_Deelnem5", 96005, "Totaal niet vrijgesteld voordeel aandelenfusie, splitsing of fusie"},
        {"b_Deelnem8", 96005, "Toevoeging in de zin van artikel 13aa, 6 Vpb"},
        {"b_kwijtScheld", 96001, "Kwijtscheldingswinst"},
        {"b_winstfusie", 96001, "Fusie/afsplitsingswinst"},
    };
    // SetUp is called again in each round to begin with a fresh return. Without it the negative
    // amount of the round before would still stand, and the second round would find two lines
    // instead of one.
    for (const Bedrag& b : bedragen) {
        SCOPED_TRACE(b.naam);
        SetUp();
        // The half is there to test the rendering: -2500.5 has to appear as -2.500, in whole euros
        // with a dot for the thousands. Rounding the half away from zero would give -2.501 and
        // fail.
        ZetBedrag(b.naam, -2500.5L);
        Run();
        EXPECT_EQ(Regels(), (Verwacht{{b.code, b.tekst + " mag niet negatief zijn (-2.500)."}}));
    }
}

// Fills `regels` lines of each explanation and counts them as the program does.
void Toelichtingen(const std::vector<const char*>& namen, int regels)
{
    // Lines are numbered from 1, and none of them is left empty.
    for (const char* naam : namen)
        for (int r = 1; r <= regels; ++r)
            Aangifte().Memo(0, MemoIndex(naam), r) = "Toelichting regel " + std::to_string(r);
    // The count comes last, since a count taken earlier would miss the lines written after it.
    TelMemoRegels(Aangifte());
}

// The limit is 99, and each text in use adds one to its own number of lines. Ten texts of nine
// lines make 90 + 10 = 100 and are reported; nine texts of ten lines make 90 + 9 = 99 and pass;
// five texts of twenty lines make 100 + 5 = 105.
TEST_F(Checker, NumberOfExplanationLines)
{
    // There have to be ten names here: the first row depends on ten texts to reach 100, and the
    // second takes the first nine to stay at 99.
    const std::vector<const char*> algemeen = {"Beleg", "Verzekering", "Stelsel", "Pensioen", "Vordering",
                                               "Vervreemding", "WijzVerdeel", "Earn_outRegeling", "Tegenbewijs", "Houdsterwinst"};
    const std::vector<const char*> fe = {"Art15vpb_4", "Art15vpb_6", "Art15vpb_7", "Art15vpb_8", "Art15vpb_10"};
    Gevallen({
        // 90 lines over ten texts count 100.
        {"tien teksten van negen regels", [&] { Toelichtingen(algemeen, 9); },
         {{85003, "Er worden niet meer dan 99 regels toelichting verzonden (van 100) bij Algemeen "}}},
        {"negen teksten van tien regels", [&] { Toelichtingen({algemeen.begin(), algemeen.begin() + 9}, 10); }, {}},
        {"aangifte", [] { Toelichtingen({"Fiscalewinst", "NietAftrekbaar", "DeelNem1", "RenteVerhaal", "BerekeningBElastingBedrag"}, 20); },
         {{86000, "Er worden niet meer dan 99 regels toelichting verzonden (van 105) bij Aangifte"}}},
        {"fiscale eenheid zonder fiscale eenheid", [&] { Toelichtingen(fe, 20); }, {}},
    });
    // The same five texts as in the last row above, which expects nothing. Only the 3 differs, so
    // the limit for these texts counts in a fiscal unity alone.
    Gevallen({{"fiscale eenheid", [&] { Toelichtingen(fe, 20); },
               {{83001, "Er worden niet meer dan 99 regels toelichting verzonden (van 105) bij Fiscale Eenheid"}}}},
             3);
}

// Puts the figures straight into VpArray, without computing the set-off, so that each rule can be
// tried apart from the calculation.
TEST_F(Checker, LossRules)
{
    // Makes the step of a row from pairs of index and amount. The fiscal unity answer is written
    // in every case, as j unless the row passes false. In the carry back rows, 500 at index 185
    // against 400 at 181 is too much, while 600 at 181 covers it and leaves only the error flagged
    // at 194.
    const auto v = [](std::vector<std::pair<int, long double>> waarden, bool fe = true) {
        return [waarden, fe] {
            ZetJaNee("Jn_FiscaleEenheid", fe ? "j" : "n");
            for (const auto& [i, w] : waarden)
                Aangifte().VpArray[i] = w;
        };
    };
    const std::string p = "Boekjaar niet ";
    Gevallen({
        {"carry back meer dan verlies", v({{181, 400}, {185, 500}}),
         {{85005, "Meer Carry back ingevuld bij gevoegde dochters dan verlies dit jaar"}}},
        {"carry back met fout finummer", v({{181, 600}, {185, 500}, {194, 1}}),
         {{95005, "Geen of foute finummers ingevuld bij carry back dochters"}}},
        {"carry back zonder fiscale eenheid", v({{181, 400}, {185, 500}, {194, 1}}, false), {}},
        // (P): the book-year counts only count with pre-joining losses in a fiscal unity.
        {"voorvoegingsverlies met fouten", v({{186, 10}, {193, 1}, {197, 1}, {198, 1}, {195, 1}, {196, 1}}),
         {{95006, "Meer te verrekenen voorvoegingsverlies ingevuld dan verrekenbaar dit jaar"},
          {95006, "Geen of foute finummer(s) ingevuld bij carry back forward voorvoegingsverliezen"},
          {95006, p + "ingevuld bij dochters voorvoegingsverliezen"},
          {95006, p + "ingevuld bij Fiscale eenheid verliesverrekening"},
          {95006, p + "logisch bij dochters voorvoegingsverliezen"},
          {95006, p + "logisch bij Fiscale eenheid verliesverrekening"}}},
        {"fouten zonder voorvoegingsverlies", v({{193, 1}, {197, 1}, {198, 1}, {195, 1}, {196, 1}}), {}},
        {"verrekening bij belangenwijziging",
         [] {
             // Both profits are above zero, yet only the line about the profit before the split is
             // expected: with this answer on j, the line about the ordinary profit must not come
             // as well.
             ZetBedrag("_verrekendVorigjaar", 10);
             ZetJaNee("jn_Belangenwijziging", "j");
             ZetBedrag("b_BelWinstvoorwijziging", 5);
             ZetBedrag("b_belwinst", 5);
         },
         {{95005, "Verrekening verlies dit belastingjaar: indien belastbare winst voor splitsing groter dan nul is of niet is "
                  "ingevuld dan mag verrekening verlies niet ingevuld zijn."}}},
        {"verrekening met winst",
         [] {
             ZetBedrag("_verrekendVorigjaar", 10);
             ZetBedrag("b_belwinst", 5);
         },
         {{95005, "Verrekening verlies dit belastingjaar: indien belastbare winst groter dan nul is of niet is ingevuld dan mag "
                  "verrekening verlies niet ingevuld zijn."}}},
        {"negatief restant", v({{241, -1}}, false), {{95005, "Restant verlies dit belastingjaar mag niet negatief zijn."}}},
    });
}

// The figures come from the loss set-off itself: a subsidiary's loss without fiscal number or book year, set off
// against less profit than it claims.
TEST_F(Checker, LossRulesOnTheSetOffsFigures)
{
    // The answer and the subsidiary's row are filled in before the set-off is computed, and the
    // set-off before the checks run, because the checks are to find the computed figures.
    ZetJaNee("Jn_FiscaleEenheid", "j");
    Aangifte().BiljetArray[55] = 50;
    TCFDochterRec& r = Aangifte().Lijsten.CFDochterList->GetRegel(0);
    r.NaamDochter = "Dochter Noord BV";
    // The claim of 100 exceeds the 50 entered above, which leads to the first expected line. The
    // fiscal number and book year are left out on purpose and lead to the other two.
    r.Verrekening = 100;
    BerekenVerliesverrekening(Aangifte());
    Run();
    // The expected lines go through Gesorteerd, so the order in which they are written here does
    // not matter.
    EXPECT_EQ(Regels(), Gesorteerd({{95006, "Meer te verrekenen voorvoegingsverlies ingevuld dan verrekenbaar dit jaar"},
                                    {95006, "Geen of foute finummer(s) ingevuld bij carry back forward voorvoegingsverliezen"},
                                    {95006, "Boekjaar niet ingevuld bij dochters voorvoegingsverliezen"}}));
}

} // namespace
} // namespace halvorin

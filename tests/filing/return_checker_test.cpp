// The return checker: its machinery (result by severity, sort, notes, the duplicate checks of the two
// modes, the package restored after a raise), its local routines and amount families, and the rules of the
// company data, the office, the filing module, the functional currency, the C form and the fiscal unity.

#include "checker_fixture.h"

#include <stdexcept>

namespace halvorin {
namespace {

using namespace checker_test;
using testing::ZetJaNee;

// The result grades the worst severity and does not count findings: 9 gives 3, 8 gives 2, while 2
// and 7 leave it at 0. Two findings of severity 8 still give 2.
TEST_F(Checker, ResultFollowsTheSeveritiesFound)
{
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Regels(), Verwacht{});
    struct Geval {
        std::vector<int> ernsten;
        int resultaat;
    } gevallen[] = {{{2, 7}, 0}, {{8}, 2}, {{9}, 3}, {{2, 8, 9}, 3}, {{7, 8, 8}, 2}};
    for (const Geval& g : gevallen) {
        ExtraBevindingen().clear();
        for (int e : g.ernsten)
            ExtraBevindingen().push_back({e, 5001, "bevinding " + std::to_string(e)});
        EXPECT_EQ(Run(), g.resultaat) << g.ernsten.size();
        EXPECT_EQ(Regels().size(), g.ernsten.size());
    }
}

TEST_F(Checker, SortsByCodeThenTextWithoutCaseAndAppendsNotesUnsorted)
{
    // An injected finding holds severity, page code and text, and its listed code is severity x
    // 10000 + page code: {9, 3000} becomes 93000 and {8, 1} becomes 80001. The list runs from high
    // code to low, and equal codes such as the two 92001 go by text.
    ExtraBevindingen() = {{2, 6001, "b info"}, {9, 2001, "beta"}, {9, 2001, "Alpha"}, {9, 3000, "fout fe"},
                          {8, 1, "geen pagina"}};
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{93000, "fout fe"}, {92001, "Alpha"}, {92001, "beta"}, {80001, "geen pagina"},
                                {26001, "b info"}}));
    // Notes go behind the five sorted findings. The first gets 25003, which is 2 x 10000 + 5000 +
    // 3, while -1 leaves out the page part and gives 80000. That 80000 stays behind 25003 shows
    // that the list is not sorted again.
    omgeving.notities.VoegToe(2, "notitie z", 3, "", 0, 0, "");
    omgeving.notities.VoegToe(8, "notitie a", -1, "", 0, 0, "");
    EXPECT_EQ(checker->VoegNotitiesToe(lijst), 2);
    EXPECT_EQ(Regels()[5], (std::pair<int, std::string>{25003, "notitie z"}));
    EXPECT_EQ(Regels()[6], (std::pair<int, std::string>{80000, "notitie a"}));
}

TEST_F(Checker, DuplicateChecksOfTheTwoModes)
{
    int tupleRuns = 0;
    DubbeleTuplesEntry() = [&](std::vector<std::string>& bevindingen) {
        ++tupleRuns;
        bevindingen = {"Dubbele tuple X"};
        return true;
    };
    DubbeleRegels() = {"Dubbele regel in lijst"};
    // List mode: the lists' own checks.
    EXPECT_EQ(Run(false), 3);
    // Severity 9 on page 9000 gives 99000 and result 3. DubbeleRegels stays filled for all three
    // runs, so its absence from the second list shows that full mode did not report it there.
    EXPECT_EQ(Regels(), (Verwacht{{99000, "Dubbele regel in lijst"}}));
    EXPECT_EQ(tupleRuns, 0);
    // Full mode without an error: the instance's duplicate tuples, page code 1.
    EXPECT_EQ(Run(true), 3);
    EXPECT_EQ(Regels(), (Verwacht{{90001, "Dubbele tuple X"}}));
    EXPECT_EQ(tupleRuns, 1);
    // Full mode after an error: the lists' checks again, the instance is not built.
    ExtraBevindingen() = {{9, 2001, "fout"}};
    Run(true);
    EXPECT_EQ(Regels(), (Verwacht{{99000, "Dubbele regel in lijst"}, {92001, "fout"}}));
    EXPECT_EQ(tupleRuns, 1);
}

TEST_F(Checker, ARaisingCheckLeavesTheListSortedAndThePackageRestored)
{
    Maak(3);
    // Index 1 is active before the run and the action below switches to the parent, so the closing
    // checks fail unless the checker itself puts index 1 back.
    winst->ActivateSlave(1);
    ExtraBevindingen() = {{2, 1000, "a"}, {9, 1000, "b"}};
    ExtraActie() = [](TControleRun& run) {
        run.Winst().ActivateMaster();
        controle::WinstDataNietNegatief(run, false, 9999, 6001);
    };
    EXPECT_THROW(
        {
            try {
                Run();
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), "_WinstDataNietNegatief: Kan index niet vinden:9999");
                // The inner catch exists to read the message. It has to throw again, because
                // EXPECT_THROW fails when no exception leaves the block.
                throw;
            }
        },
        std::exception);
    // ASSERT ends the test on a short list before index 0 is read. With 91000 in front, the
    // severity 9 has moved ahead of the 2 injected before it, so the list was sorted despite the
    // exception.
    ASSERT_GE(lijst.Count(), 2);
    EXPECT_EQ(WaarschuwingsCode(lijst, 0), 91000);
    EXPECT_TRUE(winst->IsSlaveActive());
    EXPECT_EQ(winst->ActiveSlaveIndex(), 1);
}

TEST_F(Checker, LocalRoutines)
{
    EXPECT_TRUE(controle::AlleenCijfers(" 12 "));
    EXPECT_TRUE(controle::AlleenCijfers(""));
    EXPECT_FALSE(controle::AlleenCijfers("12a"));
    // Amounts are rounded to whole units with halves going to the even neighbour: -1234567.5
    // becomes -1.234.568, but 2.5 becomes 2.
    EXPECT_EQ(controle::BedragTekst(-1234567.5L), "-1.234.568");
    EXPECT_EQ(controle::BedragTekst(2.5L), "2");
    EXPECT_EQ(controle::BedragTekst(0), "0");
    // Answer and amount are judged together: j passes with 0.02 but not with 0.01, n passes with
    // 0.009, and a blank answer with -0.5 fails.
    EXPECT_TRUE(controle::JaMetBedrag("j", 0.02L));
    EXPECT_FALSE(controle::JaMetBedrag("j", 0.01L));
    EXPECT_TRUE(controle::JaMetBedrag("n", 0.009L));
    EXPECT_FALSE(controle::JaMetBedrag("", -0.5L));
    EXPECT_EQ(controle::MeldingsLetter("4"), "E");
    EXPECT_EQ(controle::MeldingsLetter("1"), "M");
    EXPECT_EQ(controle::FEVoorvoegsel(*winst, -1), "");
    Maak(2);
    EXPECT_EQ(controle::FEVoorvoegsel(*winst, -1), "Fiscale eenheid: ");
    EXPECT_EQ(controle::FEVoorvoegsel(*winst, 0), "Moedermaatschappij Moeder BV: ");
    EXPECT_EQ(controle::FEVoorvoegsel(*winst, 1), "Dochtermaatschappij Dochter Noord BV: ");

    // The navigation hint goes only onto the last warning of a fiscal unity.
    ExtraActie() = [](TControleRun& run) {
        run.AddError(9, 4001, "Iets mis");
        run.VoegNavigatieToe("Dochter Noord BV");
    };
    Run();
    // The closing \x85 is a single raw byte, not a UTF-8 sequence. Typing the ellipsis character
    // itself in a UTF-8 source would make this comparison fail.
    EXPECT_EQ(lijst.Strings(0), "Iets mis. \n\rKies in het jaarstuk EERST de jaarstuk (via de selectiebalk bovenaan) "
                                "[Dochter Noord BV] en blader dan naar de pagina \x85");
}

TEST_F(Checker, PersonAndAmountFamilies)
{
    ExtraActie() = [](TControleRun& run) {
        controle::ControleerNaamPlaatsLand(run, 9000, "Jan", "Gent", "XYZ", "Aandeelhouder 1");
        controle::ControleerNaamPlaatsLand(run, 9000, "Jan", " ", "NLD", "Aandeelhouder 2");
        controle::ControleerNaamPlaatsLand(run, 9000, "Jan", "Hoorn", "", "Aandeelhouder 3");
        controle::ControleerNaamPlaatsLand(run, 9000, "Piet", "Gent", "BEL", "Aandeelhouder 4");
    };
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{99000, "Onjuist land specificatie. Gebruik Ctrl+L voor landcode. Land: XYZ"},
                                {99000, "Onjuiste naam/plaats specificatie Aandeelhouder 2    Naam: Jan   plaats:???   land:NLD"},
                                {99000, "Onjuiste naam/plaats specificatie Aandeelhouder 3    Naam: Jan   plaats:Hoorn   land:???"}}));

    // Row 7 and amount 11 are in none of the checker's own tables.
    TLRowData& rij = *winst->GiveRowData(-1, 7);
    // This year gets -1500.4 and the previous year -20, while the costs are a separate field set
    // directly. One row thus yields three findings, the first rounded to -1.500.
    testing::ZetItem(*winst, -1, 7, -1500.4L, 0, -20);
    rij.KostenIn = -3;
    ExtraActie() = [](TControleRun& run) {
        controle::WinstDataNietNegatief(run, false, 7, 7001);
        controle::ReserveNietNegatief(run, 7, 7001);
    };
    Run();
    const std::string naam = rij.Omschrijving + "[Voorbeeld BV (800000006)]";
    EXPECT_EQ(Regels(), (Verwacht{{97001, naam + " fiscaal dit jaar mag niet negatief zijn (-1.500)."},
                                {97001, naam + " fiscaal vorig jaar mag niet negatief zijn (-20)."},
                                {97001, naam + " kosten/nominaal waarde mag niet negatief zijn (-3)."}}));
    Aangifte().BiljetArray[11] = -7;
    // Assigning ExtraActie replaces the earlier action. Row 7 is still negative here, yet only the
    // amount is reported, since no other check looks at that row.
    ExtraActie() = [](TControleRun& run) { controle::BiljetNietNegatief(run, 11, 6001, "Fiscale winst"); };
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{96001, "Fiscale winst mag niet negatief zijn (-7)."}}));
    ExtraActie() = [](TControleRun& run) { controle::SaldoDataNietNegatief(run, false, 987654, 6001, "x"); };
    EXPECT_THROW(Run(), std::exception);
}

// Puts a functional currency in the return. The factor is fixed at 1, so the cases differ by rate
// and code alone: 0.9 raises no rate warning, 50 asks whether the rate is right, and 5000 also
// reports that the functional currency is not used.
void Valuta(long double koers, const char* code)
{
    testing::ZetBedrag("b_koersfunctioneelinput", koers);
    testing::ZetBedrag("b_factorFunctioneelInput", 1);
    Aangifte().Strings[16] = code;
}

// Each case changes the clean return or its surroundings and names every warning that must come out.
TEST_F(Checker, CompanyOfficeModuleAndCurrencyRules)
{
    const std::string naam70(70, 'N');
    // Module versions are compared part by part as numbers: 12.10 meets the minimum 12.3 because
    // 10 exceeds 3, where a text or decimal comparison would reject it, and 12.2 does not.
    struct Geval {
        const char* wat;
        std::function<void(ProefOmgeving&)> zet;
        Verwacht verwacht;
    } gevallen[] = {
        {"rtf", [](ProefOmgeving& o) { o.pdf = false; }, {{22001, "Verzendverslag is gemaakt in RTF formaat."}}},
        {"geen naam", [](ProefOmgeving&) { Aangifte().Strings[1] = " "; }, {{92001, "Naam onderneming is niet ingevuld"}}},
        {"70 tekens", [&](ProefOmgeving&) { Aangifte().Strings[1] = naam70; }, {}},
        {"71 tekens", [&](ProefOmgeving&) { Aangifte().Strings[1] = naam70 + "X"; },
         {{82001, "Naam onderneming is langer dan 70 tekens. Bij verzending ingekort tot: \"" + naam70 + "\""}}},
        {"geen becon zonder kantoornaam", [](ProefOmgeving& o) { o.becon = "1"; }, {}},
        // The office page code 20001 goes into the code as every page code does: 8 x 10000 + 20001.
        {"becon leeg", [](ProefOmgeving& o) { o.kantoor = "Kantoor"; }, {{100001, "Beconnummer is niet ingevuld"}}},
        {"becon fout", [](ProefOmgeving& o) { o.kantoor = "Kantoor"; o.becon = "123457"; },
         {{110001, "Beconnummer is niet correct"}}},
        {"becon goed", [](ProefOmgeving& o) { o.kantoor = "Kantoor"; o.becon = "123456"; }, {}},
        {"land twee tekens", [](ProefOmgeving&) { Aangifte().Strings[28] = "NL"; },
         {{22001, "Land is niet met drie tekens ingevuld. \"NL\""}}},
        {"fiscaal nummer", [](ProefOmgeving&) { Aangifte().Strings[4] = "123"; },
         {{92001, "Fiscaal nummer niet correct: [123]"}}},
        {"huisnummer 12a", [](ProefOmgeving&) { Aangifte().Strings[22] = "12a"; },
         {{92001, "Huisnummer onderneming mag alleen met een getal ingevuld worden [12a]"},
          {22001, "In het veld huisnummer mogen alleen cijfers worden ingevuld\n\r"}}},
        {"consulent", [](ProefOmgeving& o) { o.huisnummer = "7b"; },
         {{92000, "Huisnummer consulent mag alleen met een getal ingevuld worden [7b]"}}},
        {"boekjaar b", [](ProefOmgeving&) { ZetJaNee("Indicator_boekjaar", "b"); },
         {{92001, "Fout boekjaar (begint niet in 2021)"}}},
        {"boekjaar c", [](ProefOmgeving&) { ZetJaNee("Indicator_boekjaar", "c"); }, {{92001, "Fout boekjaar (te lang)"}}},
        {"module niet gestart", [](ProefOmgeving& o) { o.gestart = false; },
         {{22000, "Verstuur aangemaakte verzendbestanden met Zendmodule (versie 12.3 of hoger) naar de Belastingdienst"}}},
        // The rate and factor decide whether the functional currency is used and whether the rate is plausible.
        {"valutacode", [](ProefOmgeving&) { Valuta(0.9L, " USDX "); }, {{92002, "Valutacode moet 3 letters zijn. [USDX]"}}},
        {"koers onwaarschijnlijk", [](ProefOmgeving&) { Valuta(50, "USD"); },
         {{82002, "Functionele valuta: Is gemiddelde koers boekjaar (EUR  50,00000000 = USD 1,00) juist ingevuld?"}}},
        {"koers onmogelijk", [](ProefOmgeving&) { Valuta(5000, "USD"); },
         {{82002, "Functionele valuta: Is gemiddelde koers boekjaar (EUR 5000,00000000 = USD 1,00) juist ingevuld ??\r\n"
                  "Er wordt nu NIET met functionele valuta gerekend !"}}},
        {"module 12.10", [](ProefOmgeving& o) { o.versie = "12.10"; }, {}},
        {"module 12.2", [](ProefOmgeving& o) { o.versie = "12.2"; },
         {{92000, "Kelvra2022 vereist minimaal versie 12.3 van Zendmodule"}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The loop runs inside one test, so SetUp is called by hand to give each case a clean
        // return and surroundings. Otherwise the RTF warning of the first case would turn up in
        // the later ones.
        SetUp();
        g.zet(omgeving);
        Run();
        Verwacht verwacht = g.verwacht;
        // Cases may list their warnings in free order, as they are put in the checker's descending
        // order here. The comparison ignores the text, so a case with two equal codes would need
        // the text order added.
        std::sort(verwacht.begin(), verwacht.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        EXPECT_EQ(Regels(), verwacht);
    }
}

TEST_F(Checker, CFormRulesOnlyForACForm)
{
    Aangifte().Lijsten.ObjVrij->Clear();
    auto& ond = Aangifte().OndRecords[2];
    ZetRecordTekst(ond, ondrecord::NaamOnd, 70, "Filiaal");
    // The C form is not chosen yet, so a company record with a name and no activities passes. The
    // same record gives 82003 in the second run.
    Run();
    EXPECT_EQ(Regels(), Verwacht{});
    ZetJaNee("jn_cbiljetkeus", "j");
    testing::ZetBedrag("b_CbiljetAantalBestuurders", 2);
    testing::ZetBedrag("b_cbiljetAantalbestuurdersFout", 1);
    // The gift of 10 sets off two findings: the C form allows no gift deduction (96007), and a
    // deduction also requires the amounts of Opgaaf 5 (85008).
    testing::ZetBedrag("b_afgiftNIEUW", 10);
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{96007, "C-biljet: Geen giftenaftrek mogelijk"},
                                {92005, "C-biljet:    1 bestuurder(s) niet juist ingevuld"},
                                {85008, "Bij giftenaftrek moet ook Opgaaf 5 Niet-aftrekbare bedragen: Andere openlijke of "
                                        "vermomde uitdeling van de winst zijn ingevuld"},
                                {82003, "C-biljet: Geen feitelijke activiteiten ingevuld bij Nederlandse onderneming nr 2"}}));
}

TEST_F(Checker, FiscalUnityRules)
{
    Maak(3);
    Run();
    EXPECT_EQ(Regels(), Verwacht{});

    winst->GetSlave(2)->FiscNum = "800000006";  // the parent's number
    winst->GetSlave(1)->Bedrijfsnaam = "";
    // A capital J counts as yes too. With this question answered yes, at least one daughter must
    // be marked as joined, and none is, which gives 93001.
    ZetJaNee("jn_Art15vpb_1", "J");
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{93001, "Bij Fiscale Eenheid is de vraag over voeging met ja beantwoord maar er is (nog) "
                                        "GEEN dochter waarbij GEVOEGD is gekozen (op eerste scherm jaarstuk dochter)"},
                                {93000, "Fiscaalnummer [Dochter Zuid BV[800000006] = Moeder BV[800000006]. ] is niet uniek. "
                                        "Heeft een dochtermij. hetzelfde fiscaalnummer als de moedermij?"},
                                {93000, "Fiscale eenheid: Moeder/dochter bedrijfsnaam niet ingevuld"}}));

    // Art. 18,1: the per-company checks are skipped and the fact is reported.
    Maak(1);
    winst->GetSlave(0)->FiscNum = "1";
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{93003, "Fiscale eenheid zonder dochtermaatschappij. Is art. 18,1 besluit fiscale eenheid van toepassing?"},
                                {93000, "Fiscale eenheid: Moeder/dochter fiscaal nummer niet correct: [Moeder BV]"}}));
    // EenLidFE declares the unity of one company intended. The number is still "1", yet its
    // finding disappears, and the question 93003 becomes 83003: the same page 3003 with severity 8
    // in place of 9.
    winst->EenLidFE = true;
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{83003, "Fiscale eenheid in de zin van art. 18,1 besluit fiscale eenheid is van toepassing"}}));

    // Without any member the base question decides: a blank answer asks for one, and j reports
    // that the parent and daughter files are missing. Both give 93000, so only the text tells them
    // apart.
    Maak(0);
    ZetJaNee("jn_Art15vpb_Base", "");
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{93000, "De vraag \"Doet u aangifte voor een fiscale eenheid in de zin van artikel 15 Vpb?\" s.v.p. beantwoorden"}}));
    ZetJaNee("jn_Art15vpb_Base", "j");
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{93000, "Fiscale eenheid aangifte gekozen, maar geen moeder/dochterbestanden aangemaakt"}}));
}

} // namespace
} // namespace halvorin

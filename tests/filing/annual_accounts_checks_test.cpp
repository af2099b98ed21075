// The checks of the annual accounts on a single company and on a fiscal unity of a parent and two
// subsidiaries: balance totals, joining and leaving, the amount families, provisions and the other checks.

#include "checker_fixture.h"

#include "filing/check_tables.h"
#include "profit/herinv_list.h"
#include "profit/landbouw.h"
#include "profit/vat_debt.h"

namespace halvorin {
namespace {

using namespace checker_test;
using testing::ZetBedrag;
using testing::ZetJaNee;

// Runs the checks of the annual accounts against small bookkeepings built in memory and compares
// the messages with the expected codes and texts. A case puts amounts on rows with Zet or Passief,
// has the totals computed with Bereken, and sets the answers it needs in the return. Gevallen
// takes these cases as a name, a lambda that prepares the data and the expected messages; an empty
// list means the checks must stay silent. Package -1 is the single company or, in a fiscal unity,
// the consolidated one, while 1 and 2 are the subsidiaries. Amounts are mostly chosen to cancel
// out, so that no balance message joins the expected ones.
class AnnualAccounts : public Checker {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because BoekjaarFE writes into the return that Aangifte()
        // gives back.
        Checker::SetUp();
        BoekjaarFE();
    }
    static void BoekjaarFE()
    {
        // Dates are text in the order day, month, year without separators, so this is 1 January
        // and the next one 31 December 2021. The joining and leaving dates further down are
        // measured against these two bounds.
        Aangifte().Strings[StringIndex("_be_boekjaar")] = "01012021";
        Aangifte().Strings[StringIndex("_ei_boekjaar")] = "31122021";
    }
    // An amount on a row of a package, with its cost filled so that the cost check stays silent.
    TWinstItem& Zet(int pakket, int rij, long double bedrag)
    {
        // Each call adds an item next to those already on the row, so repeated calls add up: 100
        // followed by -100 on row 4 leaves 0.
        TWinstItem& item = testing::ZetItem(*winst, pakket, rij, bedrag);
        winst->GiveRowData(pakket, rij)->KostenIn = 1;
        // The cost is filled on the consolidated row as well, because an amount on a subsidiary
        // also turns up in package -1. A case that wants another cost must set it after Zet, which
        // overwrites KostenIn with 1.
        winst->GiveRowData(-1, rij)->KostenIn = 1;
        return item;
    }
    // The same amount on the assets (row 4) and on a row of the liabilities: the balance stays even.
    TWinstItem& Passief(int pakket, int rij, long double bedrag)
    {
        Zet(pakket, 4, bedrag);
        // The caller gets the liability item, not the asset item. A field set through the result,
        // such as Comm_VJ or Exclude, therefore changes one side of the balance and leaves the
        // other as it was.
        return Zet(pakket, rij, bedrag);
    }
    int Pagina(const char* titel) { return JaarstukPaginaCode(titel); }
    // Must follow the last amount of a case, as the balance checks compare computed totals and not
    // the separate items.
    void Bereken() { winst->CalcAllSaldos(); }
};

TEST_F(AnnualAccounts, PagesByTitle)
{
    // The page code returns in the message codes with 80000 or 90000 added: Balans is 4005, so its
    // messages are 84005 and 94005. Changing a page code here thus means changing the expected
    // messages below too.
    EXPECT_EQ(JaarstukPaginaCode("Verhoudingen gevoegde dochter"), 4001);
    EXPECT_EQ(JaarstukPaginaCode("Verhoudingen ontvoegde dochter"), 4002);
    EXPECT_EQ(JaarstukPaginaCode("Balans"), 4005);
    EXPECT_EQ(JaarstukPaginaCode("8. Fiscaal ondernemingsvermogen"), 4058);
    EXPECT_EQ(JaarstukPaginaCode("Spec. herinvesteringsreserve"), 4168);
    EXPECT_EQ(JaarstukPaginaCode("Vervreemding van grond"), 4173);
    // An unknown title must raise an exception, so that a mistyped title cannot yield a code that
    // belongs to no page.
    EXPECT_THROW(JaarstukPaginaCode("Geen pagina"), std::exception);
}

TEST_F(AnnualAccounts, BalanceTotalsOfASingleCompany)
{
    Gevallen({
        {"einde jaar",
         [this] {
             // One amount without a counterpart gives two messages, since it counts in both the
             // commercial and the fiscal balance. The texts show it with a Dutch thousands point,
             // 1.000.
             Zet(-1, 4, 1000);
             Bereken();
         },
         {{94005, " (800000006) : Verschil in einde jaar commerci\xEBle balans activa (1.000) en passiva (0)"},
          {94005, " (800000006) : Verschil in einde jaar fiscale balans activa (1.000) en passiva (0)"}}},
        {"begin jaar, niet verzonden",
         [this] {
             // The amount of this year is 0 and the previous year gets 500, so the end of the year
             // is level at 0 and just the opening balance differs.
             Zet(-1, 4, 0).Comm_VJ = 500;
             Bereken();
         },
         {{84005, " (800000006) : Verschil in begin jaar commerci\xEBle balans activa (500) en passiva (0)"},
          {84005, " (800000006) : Verschil in begin jaar fiscale balans activa (500) en passiva (0)"}}},
        {"begin jaar, verzonden",
         [this] {
             Zet(-1, 4, 0).Comm_VJ = 500;
             Bereken();
             // With the same 500 as in the case before, this answer moves the messages from 84005
             // to 94005. It is no amount, so it may be set after Bereken.
             ZetJaNee("jn_VorigJaarsturen", "j");
         },
         {{94005, " (800000006) : Verschil in begin jaar commerci\xEBle balans activa (500) en passiva (0)"},
          {94005, " (800000006) : Verschil in begin jaar fiscale balans activa (500) en passiva (0)"}}},
        {"in evenwicht",
         [this] {
             Passief(-1, 36, 1000);
             Bereken();
         },
         {}},
    });
}

TEST_F(AnnualAccounts, FiscalUnityBalanceWarningOnlyWhenNoMemberExplainsIt)
{
    const std::string fe = "Fiscale eenheid:  (800000006) : Verschil in einde jaar ";
    Gevallen(
        {
            // A subsidiary out of balance: the consolidated balance is too, and no fiscal-unity warning.
            {"dochter uit evenwicht",
             [this] {
                 ZetJaNee("Jn_FiscaleEenheid", "j");
                 // The 100 has no liability against it, so Dochter Noord shows 100 against 0 and
                 // the consolidated balance repeats that difference. The member explains it, hence
                 // four messages and no 84005.
                 Zet(1, 4, 100);
                 Bereken();
             },
             {{94005, fe + "commerci\xEBle balans activa (100) en passiva (0)"},
              {94005, fe + "fiscale balans activa (100) en passiva (0)"},
              {94005, "Dochtermaatschappij Dochter Noord BV:  (800000018) : Verschil in einde jaar commerci\xEBle balans activa "
                      "(100) en passiva (0)"},
              {94005, "Dochtermaatschappij Dochter Noord BV:  (800000018) : Verschil in einde jaar fiscale balans activa (100) "
                      "en passiva (0)"}}},
            // An excluded item: every member is in balance, the consolidated balance is not.
            {"exclusie",
             [this] {
                 ZetJaNee("Jn_FiscaleEenheid", "j");
                 // Exclude lands on the liability of 100 and not on the matching asset. The
                 // subsidiary itself still has 100 on both sides, but the consolidation keeps the
                 // asset and drops the liability, giving 100 against 0.
                 Passief(1, 36, 100).Exclude = "j";
                 Bereken();
             },
             {{94005, fe + "commerci\xEBle balans activa (100) en passiva (0)"},
              {94005, fe + "fiscale balans activa (100) en passiva (0)"},
              {84005, "Verschil fiscale balans in Fiscale Eenheid, wellicht t.g.v. onevenwichtige exclusies bij dochters/moeder. "
                      "Zie Help bij Jaarstukken/Balans"}}},
        },
        3);
}

TEST_F(AnnualAccounts, JoiningLeavingAndDissolvedSubsidiaries)
{
    const std::string p = "Dochtermaatschappij Dochter Noord BV:  (800000018) : ";
    // Builds the preparation of one joining case for subsidiary 1. The date is captured by value
    // because the inner lambda runs after this call has returned; the pointer stays valid since
    // the callers pass string literals.
    const auto voeging = [this](const char* datum) {
        return [this, datum] {
            BoekjaarFE();
            winst->GetSlave(1)->WasGevoegd = "j";
            winst->GetSlave(1)->StartBoekjaarGeVoegdedochter = datum;
        };
    };
    // Does the same for leaving, on subsidiary 2. The sacrificed amount is a separate argument
    // because 0 is reported as not filled in; the cases about dates pass 5 to keep that message
    // away.
    const auto ontvoeging = [this](const char* datum, long double opgeofferd) {
        return [this, datum, opgeofferd] {
            BoekjaarFE();
            // The flag is a capital J here and a small j for joining, so the checks have to accept
            // both.
            winst->GetSlave(2)->WasOntvoegd = "J";
            winst->GetSlave(2)->EindeBoekjaarOntvoegdedochter = datum;
            winst->GetSlave(2)->OntvDoMaOpgBedrag = opgeofferd;
        };
    };
    const std::string z = "Dochtermaatschappij Dochter Zuid BV:  (800000031) : ";
    // The dates lie around the bounds of 2021: 31122020 is one day too early and 01012022 one day
    // too late, while 01012021 is inside but still draws the first-day message.
    Gevallen(
        {
            {"voeging zonder datum", voeging(""), {{94001, p + "Vul de voegingsdatum in bij het jaarstuk"}}},
            {"voeging voor begin", voeging("31122020"), {{94001, p + "Voegingsdatum mag niet voor begin boekjaar FE vallen."}}},
            {"voeging na einde", voeging("01012022"), {{94001, p + "Voegingsdatum mag niet na einde boekjaar FE vallen."}}},
            // Joined on the first day: only the first-day warning.
            {"voeging op de eerste dag", voeging("01012021"),
             {{84001, p + "Voeging op eerste dag boekjaar FE (is nog steeds na aanvang boekaar FE)"}}},
            {"voeging in het jaar", voeging("01062021"), {}},
            {"ontvoeging zonder datum en bedrag", ontvoeging("", 0),
             {{94002, z + "Vul de ontvoegingsdatum in bij het jaarstuk"},
              {94002, "Opgeofferd bedrag voor ontvoegde dochtermaatschappij Dochter Zuid BV is niet ingevuld."}}},
            {"ontvoeging voor begin", ontvoeging("01122020", 5),
             {{94002, z + "Ontvoegingsdatum mag niet voor begin boekjaar FE vallen."}}},
            {"ontvoeging na einde", ontvoeging("01012022", 5),
             {{94002, z + "Ontvoegingsdatum mag niet na einde boekjaar FE vallen."}}},
            {"ontvoeging in het jaar", ontvoeging("30062021", 5), {}},
            {"voegen en ontvoegen",
             [this] {
                 BoekjaarFE();
                 TLWinstSlave& s = *winst->GetSlave(1);
                 s.WasVoegOntvoeg = "j";
                 // 1 March is not the start of the fiscal unity's year and 1 June is not its end.
                 // Both dates are valid by themselves, so what remains is the rule that one of
                 // them must coincide with a bound.
                 s.StartBoekjaarGeVoegdedochter = "01032021";
                 s.EindeBoekjaarOntvoegdedochter = "01062021";
                 s.OntvDoMaOpgBedrag = 1;
             },
             {{94002, p + "Bij voegen en ontvoegen in boekjaar dient \xE9\xE9n van beide balansdatums gelijk te zijn aan die van de "
                          "Fiscale eenheid (zie F1-help)"}}},
            {"ontbonden zonder datum", [this] { winst->GetSlave(2)->WasOntbonden = "j"; },
             {{94004, "Vereffeningsdatum van ontbonden dochtermaatschappij Dochter Zuid BV is niet ingevuld."}}},
        },
        3);
}

// A single company tests only the cost and fiscal values of its one package; the companies of a fiscal unity
// have their commercial values tested too.
TEST_F(AnnualAccounts, RowsThatMustNotBeNegative)
{
    const std::string rij36 = "Rij 36[";
    Gevallen({
        {"eenmanszaak",
         [this] {
             Zet(-1, 36, -100);
             // Cancels the -100 on row 36, so the balance is level at 0. Row 49 is positive here,
             // which also keeps the total of the long-term debts from turning negative.
             Zet(-1, 49, 100);
             // Comes after Zet, which would put the cost back to 1.
             winst->GiveRowData(-1, 36)->KostenIn = -7;
             Bereken();
         },
         {{94058, "Rij 36[Voorbeeld BV (800000006)] fiscaal dit jaar mag niet negatief zijn (-100)."},
          {94058, "Rij 36[Voorbeeld BV (800000006)] kosten/nominaal waarde mag niet negatief zijn (-7)."}}},
        {"totaal langlopende schulden",
         [this] {
             // The signs are swapped compared with the case before: now row 49 holds -100, so both
             // the row and the total of the long-term debts are reported.
             Zet(-1, 49, -100);
             Zet(-1, 36, 100);
             Bereken();
         },
         {{94081, "Rij 49[Voorbeeld BV (800000006)] fiscaal dit jaar mag niet negatief zijn (-100)."},
          {94081, "Totaal langlopende schulden fiscaal mag niet negatief zijn (-100)."}}},
        {"reservemutaties",
         [this] {
             // The row has to be a reserves account for its movements to be tested. The opening
             // balance of 10 is positive and passes, the addition of -5 does not.
             winst->GiveRowData(-1, 90)->RekeningType = TRekeningType::rtReserves;
             TWinstItem& item = testing::ZetItem(*winst, -1, 90, 0);
             item.StandB = 10;
             item.Toevoeg = -5;
             Bereken();
         },
         {{86003, "Rij 90[Voorbeeld BV (800000006)] toevoeging mag niet negatief zijn (-5)."}}},
    });
    Gevallen(
        {
            {"dochter",
             [this] {
                 // The -100 is booked on the subsidiary alone but also reported for Voorbeeld BV,
                 // as the consolidated row takes it over. For that row just the fiscal value is
                 // named, for the subsidiary the commercial one as well.
                 Zet(1, 36, -100);
                 Zet(1, 49, 100);
                 Bereken();
             },
             {{94058, "Rij 36[Voorbeeld BV (800000006)] fiscaal dit jaar mag niet negatief zijn (-100)."},
              {94058, "Rij 36[Dochter Noord BV (800000018)] commercieel dit jaar mag niet negatief zijn (-100)."},
              {94058, "Rij 36[Dochter Noord BV (800000018)] fiscaal dit jaar mag niet negatief zijn (-100)."}}},
        },
        3);
}

TEST_F(AnnualAccounts, FarmersCostAndResidualValues)
{
    Gevallen({
        {"alleen agrariers",
         [this] {
             // A description with a zero amount is enough to make row 440 count as used; the
             // company is not marked as a farm, so the row is refused.
             Zet(-1, 440, 0).Omsch = "Melkquotum";
             Bereken();
         },
         {{94006, "Rij 440 is alleen voor agrari\xEBrs. Zie \"\\Jaarstukken\\Agrarische onderneming\""}}},
        {"agrarisch zonder naam en aard",
         [this] { winst->GivePackage(-1)->Landbouw.jnAGR = "j"; },
         {{94170, "Naam agrarische onderneming is niet ingevuld"}, {94170, "Aard onderneming is niet ingevuld"}}},
        {"kosten, restwaarde en bodemwaarde",
         [this] {
             // Goes past Zet on purpose: Zet would fill KostenIn and the cost messages expected
             // for rows 444 and 3 would stay away.
             testing::ZetItem(*winst, -1, 444, 100);
             testing::ZetItem(*winst, -1, 3, 100);
             Passief(-1, 36, 0);
             Zet(-1, 36, 200);
         },
         {{84014, "Rij 444: Kosten niet ingevuld (nulbedrag wordt verzonden)."},
          {84014, "Rij 444: Restwaarde niet ingevuld (nulbedrag wordt verzonden)."},
          {84014, "Rij 444: Bodemwaarde niet ingevuld (nulbedrag wordt verzonden)."},
          {84006, "Rij 3: Kosten niet ingevuld (nulbedrag wordt verzonden)."}}},
    });
}

TEST_F(AnnualAccounts, OtherChecks)
{
    Gevallen({
        {"informeel kapitaal commercieel",
         [this] {
             // The previous-year value goes to the liability item, so the next line gives row 4
             // the same 10 to keep the opening balance level.
             Passief(-1, 37, 0).Comm_VJ = 10;
             Zet(-1, 4, 0).Comm_VJ = 10;
             Bereken();
         },
         {{94058, "Informeel kapitaal specificaties onjuist. (Informeel kapitaal mag geen commerci\xEBle waarden hebben)"}}},
        // Three items without a description give one warning.
        {"garantievoorziening",
         [this] {
             for (int i = 0; i < 3; ++i)
                 Passief(-1, 41, 10);
             Bereken();
         },
         {{94073, ": Omschrijving specificatie garantievoorziening is verplicht"}}},
        {"btw niet gezien", [this] { winst->GivePackage(-1)->BtwSpec.Schuld = 100; },
         {{84169, "Specificatie BTW nog niet gezien."}}},
        {"btw gezien",
         [this] {
             winst->GivePackage(-1)->BtwSpec.Schuld = 100;
             ZetJaNee("jn_SpecObGezien", "j");
         },
         {}},
        {"deelnemingen zonder bijlage",
         [this] {
             Passief(-1, 36, 100);
             Zet(-1, 15, 0).Comm_VJ = 30;
             Zet(-1, 36, 0).Comm_VJ = 30;
             // Takes back the 100 that Passief put on row 4, so that row 15 can carry it instead.
             // The assets stay at 100 against 100 on row 36, and the opening balance is 30 against
             // 30.
             Zet(-1, 4, -100);
             Zet(-1, 15, 100);
             Bereken();
         },
         {{94028, "Fiscale balans deelnemingen is ingevuld maar geen bijlage DEELNEMINGEN gevonden"},
          {84028, "Fiscale balans deelnemingen begin jaar wordt verzonden maar geen bijlage DEELNEMINGEN gevonden"}}},
        {"herinvesteringsreserve",
         [this] {
             Passief(-1, 96, 1000);
             // The reference points into the list of the package, so filling r fills the
             // specification itself. Its remaining book profit of 600 differs from the reserve of
             // 1000 on row 96.
             THerInvAfsc& r = *winst->GivePackage(-1)->HerInvList.NieuweRij();
             r.Omsch = "Schuur";
             r.JaarVreemd = "2020";
             r.BoekWinst = 600;
             Bereken();
         },
         {{94058, "Stand herinvesteringreserve [1.000] moet gelijk zijn aan totaal restant boekwinst specificatie "
                  "herinvesteringen [600]"}}},
        {"verzekeraar",
         [this] {
             // Row 93 by itself is allowed; it is the answer jn_verzek that turns the amount of 50
             // into a message.
             Passief(-1, 93, 50);
             ZetJaNee("jn_verzek", "j");
             Bereken();
         },
         {{84058, "Een eventuele egalisatie-/calamiteitenreserve (i.v.m. besluit winstbepaling en reserves verzekeraars) vult u in "
                  "bij Overige reserves, en niet bij Kostenegalisatiereserve"}}},
    });
}

TEST_F(AnnualAccounts, OtherChecksInAFiscalUnity)
{
    // Already ends in a colon and a space, and the message adds its own colon after it. The
    // doubled punctuation in the expected text is therefore intended to match.
    const std::string d = "Dochtermaatschappij Dochter Noord BV: ";
    Gevallen(
        {
            {"garantievoorziening van een dochter",
             [this] {
                 for (int i = 0; i < 3; ++i)
                     Passief(1, 41, 10);
                 Bereken();
             },
             {{94073, d + ": Omschrijving specificatie garantievoorziening is verplicht. \n\rKies in het jaarstuk EERST de "
                          "jaarstuk (via de selectiebalk bovenaan) [" +
                          d + "] en blader dan naar de pagina \x85"}}},
            {"btw in fiscale eenheid", [this] { winst->GivePackage(-1)->BtwSpec.Vordering = 100; },
             {{84169, "Specificatie BTW nog niet gezien. Kies eerst Fiscale Eenheid voor het invullen van deze vraag."}}},
        },
        3);
}

} // namespace
} // namespace halvorin

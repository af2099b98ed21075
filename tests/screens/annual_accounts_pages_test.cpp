// The annual-accounts row table and page table: their shape, the notebook pages, the package chooser of a
// fiscal unity, page validity and the control line.

#include "foundation/user_interaction.h"
#include "profit/profit_fixture.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_pages.h"
#include "screens/annual_accounts_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace halvorin {
namespace {

// Checks the fixed tables of the annual accounts against one another, then the behaviour that
// depends on the data. Rows stand on grids and have pages; the built page table, indexed by page
// number, is what the notebook lookup and the filled marks work from. Eenheid sets up a fiscal
// unity for the chooser and page validity, and MetTotalen supplies the totals that the control
// line compares. Debug messages are collected by swapping in a follower and then putting the
// previous one back.
TEST(JaarstukRijen, TheRowTableHoldsEveryRowOnceOnOneGrid)
{
    const auto& rijen = JaarstukRijen();
    ASSERT_EQ(rijen.size(), 140u);
    EXPECT_EQ(JaarstukGrids().size(), 39u);
    std::set<int> nummers;
    std::set<std::string> codes;
    for (const TJaarstukRij& rij : rijen) {
        SCOPED_TRACE(rij.Nr);
        EXPECT_TRUE(nummers.insert(rij.Nr).second);
        // Several rows share the code xxx, so it is left out of the uniqueness check, and a lookup
        // by it finds nothing.
        if (std::string(rij.Code) != "xxx") {
            EXPECT_TRUE(codes.insert(rij.Code).second);
        }
        // Counted over all grids: 0 would mean a row that stands nowhere, 2 a row that stands
        // twice.
        int keer = 0;
        for (const TJaarstukGrid& g : JaarstukGrids())
            for (int r : g.Rijen) keer += r == rij.Nr ? 1 : 0;
        EXPECT_EQ(keer, 1);
    }
    ASSERT_NE(ZoekJaarstukRijOpCode("3a"), nullptr);
    EXPECT_EQ(ZoekJaarstukRijOpCode("3a")->Nr, 1);
    EXPECT_STREQ(ZoekJaarstukRijOpCode("3a")->Omschrijving, "1b1. Kosten van oprichting en van uitgifte van aandelen");
    EXPECT_EQ(ZoekJaarstukRijOpCode("xxx"), nullptr);
    for (int nr : {37, 90, 91, 92, 93, 96, 97, 98, 99}) EXPECT_STREQ(ZoekJaarstukRij(nr)->Code, "xxx") << nr;
    // The literal is split because the e after \xED would otherwise be read as part of the hex
    // escape.
    EXPECT_STREQ(ZoekJaarstukRij(446)->Omschrijving, "2a4. Bedrijfsgebouwen waarop n\xED" "et wordt afgeschreven");
    EXPECT_EQ(JaarstukRijTekst(*ZoekJaarstukRij(4)), "1a. Goodwill~Goodwill");
    EXPECT_FALSE(GridVanRij(39)->HasDetail);
    EXPECT_TRUE(GridVanRij(37)->AlleenFiscaal);
    EXPECT_EQ(GridVanRij(116)->Soort, TRekeningType::rtResComm);
}

TEST(JaarstukPaginas, The174EntriesInBuildOrderWithTheirNotebookPages)
{
    ScopedRecordingInteraction opname;
    std::vector<std::string> debug;
    auto vorige = ZetDebugMeldingVolger([&](const std::string& t) { debug.push_back(t); });
    const auto tabel = BouwPaginaTabel();
    // Put back right after the build, as the follower refers to a local list.
    ZetDebugMeldingVolger(vorige);
    EXPECT_TRUE(debug.empty());
    ASSERT_EQ(tabel.size(), 174u);
    const std::map<int, std::string> benoemd = {
        {0, "Gegevens jaarstuk"}, {2, "Verhoudingen ontvoegde dochter "}, {5, "Balans"},
        {6, "1. Immateri\xEBle vaste activa"}, {58, "8. Fiscaal ondernemingsvermogen"},
        {99, "Winst- en verliesrekening"}, {160, "21. Buitengewone resultaten"},
        {168, "Spec. herinvesteringsreserve"}, {169, "Spec. schuld omzetbelasting"},
        {170, "Agrarische onderneming"}, {173, "Vervreemding van grond"}};
    for (const auto& [nr, tekst] : benoemd) {
        EXPECT_EQ(tabel[nr].Tekst, tekst) << nr;
        // A named page carries its number plus 4000, so page 58 has 4058, and no row. A row page
        // is the reverse: a row number, and 0 here.
        EXPECT_EQ(tabel[nr].Code2, nr + 4000) << nr;
        EXPECT_EQ(tabel[nr].RijNr, 0) << nr;
    }
    EXPECT_EQ(tabel[6].Label, "LBalImmat");
    EXPECT_EQ(tabel[7].RijNr, 4);
    EXPECT_EQ(tabel[7].Niveau, 4);
    EXPECT_EQ(tabel[7].Tekst, "1a. Goodwill");
    EXPECT_EQ(tabel[172].Niveau, 3);
    int rijPaginas = 0, benoemdePaginas = 0;
    for (const TJaarstukPagina& p : tabel) {
        // The distance from the start of the table is the index, so this ties page number to
        // position; lookups such as tabel[58] rely on it.
        EXPECT_EQ(p.Pagina, &p - tabel.data());
        if (p.RijNr != 0) {
            ++rijPaginas;
            EXPECT_EQ(p.Niveau, 4);
            EXPECT_EQ(p.Code2, 0);
        } else {
            ++benoemdePaginas;
        }
        EXPECT_GE(NotebookPagina(tabel, p.Pagina, 0), 0) << p.Pagina;
    }
    EXPECT_EQ(rijPaginas, 140);
    EXPECT_EQ(benoemdePaginas, 34);
    EXPECT_EQ(JaarstukSecties().size(), 21u);
    for (int s = 0; s < 21; ++s) EXPECT_EQ(tabel[JaarstukSecties()[s]].Niveau, 3);

    const struct {
        int pagina, soort, notebook;
        const char* naam;
    } gevallen[] = {{7, 3, 3, "_Reserve single en doughters"}, {0, 0, 5, "Algemeen"}, {4, 0, 9, "Ontbinding"},
                    {5, 0, 10, "Balans"}, {6, 0, 11, "_Activa 1"}, {58, 0, 18, "_Passiva 1"},
                    {88, 0, 21, "_Passiva 4"}, {99, 0, 22, "Winstberekening"}, {100, 0, 23, "_Opbrengsten"},
                    {160, 0, 32, "_Winstberekening10"}, {168, 0, 33, "Herinvest"}, {173, 0, 38, "Agrarisch4"}};
    for (const auto& g : gevallen) {
        EXPECT_EQ(NotebookPagina(tabel, g.pagina, g.soort), g.notebook) << g.pagina;
        EXPECT_STREQ(NotebookPaginaNaam(g.notebook), g.naam);
    }
    // One past the last page, 173: the lookup answers -1 instead of reading outside the table.
    EXPECT_EQ(NotebookPagina(tabel, 174, 0), -1);
    EXPECT_EQ(JaarstukHelpTopic(58), "Winstreserves_en_belasting");
    EXPECT_EQ(JaarstukHelpTopic(81), "Fiscale_vermogensopstelling");
    EXPECT_EQ(JaarstukHelpTopic(120), "Fiscale_winstberekening");
    EXPECT_EQ(JaarstukAlmanakTopic(53), "Fiscale_vermogensopstelling 5");
    EXPECT_EQ(JaarstukAlmanakTopic(7), "");
}

struct Eenheid : ::testing::Test {
    THlvWinstData data;
    // Called by the test itself, so that data without a unity can be looked at first. Member 2
    // stays nameless, and the consolidation is activated last because adding a member activates
    // that member.
    void Maak()
    {
        data.SetFiscaleEenheid(true);
        data.AddSlave();
        data.AddSlave();
        data.GetSlave(0)->Bedrijfsnaam = "Moeder";
        data.GetSlave(0)->FiscNum = "111";
        data.GetSlave(1)->Bedrijfsnaam = "Dochter";
        data.ActivateMaster();
    }
};

TEST_F(Eenheid, ChooserAndStepsWithF6AndAltF6)
{
    EXPECT_TRUE(JaarstukKeuzes(data).empty());
    Maak();
    const auto keuzes = JaarstukKeuzes(data);
    EXPECT_EQ(keuzes, (std::vector<std::string>{"Fiscale eenheid", "M: Moeder [111]", "D: Dochter", "D: "}));
    // The step takes a member index, -1 for the unity, and gives a chooser entry, which is one
    // higher. So -1 is entry 0 and goes to 1; member 2 is entry 3, and 4 wraps to 0; back from
    // entry 0 wraps to 3.
    EXPECT_EQ(VolgendeJaarstukPositie(-1, true, 4), 1);   // F6 from the unity to the parent
    EXPECT_EQ(VolgendeJaarstukPositie(2, true, 4), 0);    // from the last subsidiary back
    EXPECT_EQ(VolgendeJaarstukPositie(-1, false, 4), 3);  // Alt+F6 from the unity to the last subsidiary

    // A parent without a name of its own is listed by the return's company name, never as a bare number.
    data.Bedrijfsnaam = "Holding De Gouden Korst B.V.";
    // A name of blanks counts as no name.
    data.GetSlave(0)->Bedrijfsnaam = " ";
    data.GetSlave(0)->FiscNum = "850123458";
    EXPECT_EQ(JaarstukKeuzes(data)[1], "M: Holding De Gouden Korst B.V. [850123458]");
    data.GetSlave(0)->Bedrijfsnaam = "Moeder";
    EXPECT_EQ(JaarstukKeuzes(data)[1], "M: Moeder [850123458]");
}

TEST_F(Eenheid, PageValidityAndLeavingPageZero)
{
    Maak();
    data.GetSlave(0)->WasGevoegd = "j";
    EXPECT_FALSE(JaarstukPaginaGeldig(data, 0, 1));   // the parent, even with its join box ticked
    data.GetSlave(1)->WasGevoegd = "j";
    // Page 1 asks for the join box and page 4 for the dissolution box, both on the subsidiary
    // itself; the join box does not open page 2.
    EXPECT_TRUE(JaarstukPaginaGeldig(data, 1, 1));
    EXPECT_FALSE(JaarstukPaginaGeldig(data, 1, 2));
    data.GetSlave(1)->WasOntbonden = "j";
    EXPECT_TRUE(JaarstukPaginaGeldig(data, 1, 4));
    ASSERT_TRUE(data.ActivateSlave(1));
    EXPECT_FALSE(JaarstukPagina0Verlaten(data));
    data.ActivateMaster();
    EXPECT_FALSE(JaarstukPaginaGeldig(data, -1, 171));
    // The answer counts per package: given on the consolidation it opens page 171 there, while
    // member 1 still lacks it.
    data.GivePackage(-1)->Landbouw.jnAGR = "j";
    EXPECT_TRUE(JaarstukPaginaGeldig(data, -1, 171));
    EXPECT_FALSE(JaarstukPaginaGeldig(data, 1, 171));
    EXPECT_TRUE(JaarstukPaginaGeldig(data, -1, 99));
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

struct MetTotalen : ::testing::Test {
    MetTotalen()
    {
        // The handler is stored in the data it points to, so a plain pointer is enough. It is set
        // before Loaded, as in the overview tests.
        f.data->OnCalcTotaals = [d = f.data.get()] {
            d->AddSaldo(1063, "Totaal activa", {1, 2}, FromRow, "");
            d->AddSaldo(1064, "Totaal passiva", {36}, FromRow, "");
        };
        f.data->Loaded();
    }
    testing_profit::ProfitFixture f;
};

TEST_F(MetTotalen, ControlLineTakesAttentionWhenLastYearDoesNotClose)
{
    testing_profit::AddItem(f.Row("1"), 100, 0, 50);
    testing_profit::AddItem(f.Row("36"), 100, 0, 50);
    EXPECT_FALSE(ControleActivaPassiva(*f.data).Attentie());
    // Last year becomes 50 against 40, a difference of 10, while this year stays at 0; one open
    // year is enough for attention. The test itself asks for no recalculation.
    f.Row("36").GetItem(0)->Comm_VJ = 40;
    const TControleRegel regel = ControleActivaPassiva(*f.data);
    EXPECT_EQ(regel.DitJaar, 0);
    EXPECT_EQ(regel.VorigJaar, 10);
    EXPECT_TRUE(regel.Attentie());
}

TEST_F(MetTotalen, FilledMarksForRowsAndListsAndTheHookForARowWithoutPage)
{
    const auto tabel = BouwPaginaTabel();
    testing_profit::AddItem(f.Row("1"), 100);
    f.data->GetActivePackage()->Landbouw.jnAGR = "j";
    std::vector<std::string> debug;
    auto vorige = ZetDebugMeldingVolger([&](const std::string& t) { debug.push_back(t); });
    // The filled row 1 gives page 8, and the jnAGR answer gives a page of its own without any
    // amount.
    const auto gevuld = JaarstukGevuldePaginas(*f.data, tabel);
    ZetDebugMeldingVolger(vorige);
    EXPECT_EQ(gevuld, (std::vector<int>{8, jaarstuk::Agrarisch}));
    // The fixture's rows 200 and 201 stand on no annual-accounts page.
    ASSERT_EQ(debug.size(), 2u);
    // A match at position 0 tests the start of the message; what follows VarIdx= is not compared.
    EXPECT_EQ(debug[0].rfind("Something wrong with \"TSubFrmJaarstuk.BuildArray\". VarIdx=", 0), 0u);
}

} // namespace
} // namespace halvorin

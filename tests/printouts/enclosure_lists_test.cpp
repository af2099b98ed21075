// The enclosure and the simple lists: goldens of the example company in both languages with their PDF
// pages, and the cases the goldens do not show on their own.

#include "printouts/enclosure.h"
#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/printout_services.h"
#include "printouts/simple_lists.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/willek_list.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/return_data.h"
#include "returnmodel/ships_and_private_assets.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
using testing::ZetBedrag;
using testing::ZetTekst;
namespace fs = std::filesystem;

std::string Samen(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

void VergelijkGolden(const std::vector<std::string>& regels, const std::string& naam)
{
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / naam));
    testing::SchrijfGoldenPdf(naam);
}

template <class Rapport>
std::vector<std::string> Druk(bool engels, const char* naam = "Lijst")
{
    std::vector<std::string> regels;
    Rapport r(&regels, false);
    r.SetEnglish(engels);
    EXPECT_TRUE(r.Execute(false, naam));
    return regels;
}

// The title block ends with the empty line of the tab section; the body comes after it.
std::string Romp(const std::vector<std::string>& regels)
{
    const std::string tekst = Samen(regels);
    const std::size_t p = tekst.find("\n}\n", tekst.find("Naam\\tab"));
    return p == std::string::npos ? tekst : tekst.substr(p + 3);
}

// Explanatory texts in both grids, the three reserve blocks and two separated private assets with a row
// without name between them.
void VulBijlage()
{
    TAangifteData& a = Aangifte();
    a.Memo(0, 25, 1) = "Wij verzoeken om een uitspraak over {de} herstructurering.";
    a.Memo(0, 25, 2) = "Zie_bijlage 3";
    a.Memo(1, 25, 1) = "We request a ruling on the restructuring.";
    a.Memo(0, 7, 1) = "Licenties aan de Ierse groepsmaatschappij.";
    a.Memo(1, 135, 1) = "Only in English.";
    a.Memo(0, 36, 1) = "Alleen in het Nederlands.";
    ZetTekst("jn_beleg", "j");
    ZetTekst("jn_verzek", "j");
    ZetTekst("jn_Vergoeding", "j");
    ZetBedrag("b_BuitBetald", 45000);
    ZetBedrag("IncSpecAPV", 1);
    TApv& apv = *a.Lijsten.Apv;
    const struct {
        const char *naam, *vorm, *vormEng, *land, *onderneming, *act, *actEng, *winstbel;
    } rijen[] = {{"Stichting Familie {Dijk}", "Stichting", "Foundation", "NL", "j", "Beleggen", "Investing", "n"},
                 {"", "Trust", "Trust", "GB", "j", "", "", "j"},
                 {"Trust Jersey", "Trust", "Trust", "", "n", "Niets", "Nothing", "j"}};
    for (const auto& r : rijen) {
        TApvData& d = apv.NieuweRegel();
        d.NaamApv = r.naam;
        d.RechtsvormApv = r.vorm;
        d.RechtsvormEngAPV = r.vormEng;
        d.Landcode = r.land;
        d.IsOnderneming = r.onderneming;
        d.activiteitenond = r.act;
        d.ActiviteitenEngOnd = r.actEng;
        d.MoestWinstbelastingBetalen = r.winstbel;
    }
}

TEST(Enclosure, GoldensInBothLanguages)
{
    for (bool engels : {false, true}) {
        SCOPED_TRACE(engels ? "en" : "nl");
        TAfdrukFixture f("voorbeeld-bv");
        VulBijlage();
        const std::vector<std::string> regels = Druk<TkxEngBijlage>(engels, "Bijlage");
        VergelijkGolden(regels, testing::GoldenNaam("bijlage", "voorbeeld-bv", engels));
        const std::string tekst = Samen(regels);
        // The grid of the report language; a row without text in it is left out.
        EXPECT_EQ(tekst.find(engels ? "Alleen in het Nederlands" : "Only in English"), std::string::npos);
        EXPECT_NE(tekst.find(engels ? "Only in English" : "Alleen in het Nederlands"), std::string::npos);
        EXPECT_EQ(tekst.find(" GB"), std::string::npos);
        EXPECT_NE(tekst.find("Stichting Familie \\{Dijk\\}"), std::string::npos);
        EXPECT_EQ(tekst.find("Nothing"), std::string::npos);
        EXPECT_EQ(tekst.find("Niets"), std::string::npos);
        // No "2021" on the title line: the enclosure's own title block.
        EXPECT_NE(tekst.find(engels ? "\\tab\\tab {\\b Enclosure}}" : "\\tab\\tab {\\b Bijlage}}"), std::string::npos);
    }
}

TEST(Enclosure, EmptyTextsAndAnswersGiveTheTitleBlockOnly)
{
    TAfdrukFixture f("voorbeeld-bv");
    for (const char* key : {"jn_beleg", "jn_verzek", "jn_Vergoeding"})
        ZetTekst(key, "n");
    ZetBedrag("IncSpecAPV", 0);
    EXPECT_EQ(Romp(Druk<TkxEngBijlage>(false)), "}\n");
    // The foreign-taxpayer caption.
    ZetTekst("jn_cbiljetkeus", "j");
    EXPECT_NE(Samen(Druk<TkxEngBijlage>(false)).find("Buitenlandse belastingplichtigen"), std::string::npos);
    EXPECT_NE(Samen(Druk<TkxEngBijlage>(true)).find("Foreign tax payers"), std::string::npos);
}

TEST(Enclosure, ForeignAffiliatesHeadingOnlyWithoutDutchRowSeven)
{
    TAfdrukFixture f("voorbeeld-bv");
    VulBijlage();
    const char* kop = "Toelichting buitenlandse gelieerde maatschappijen";
    std::string tekst = Samen(Druk<TkxEngBijlage>(false));
    EXPECT_EQ(tekst.find(kop), std::string::npos);
    // The amount follows the row-7 text.
    EXPECT_LT(tekst.find("Licenties aan de Ierse"), tekst.find("Betaald bedrag voor (im)materi\xEBle activa"));
    // In English the row-7 text is empty but the Dutch one decides: no heading either.
    EXPECT_EQ(Samen(Druk<TkxEngBijlage>(true)).find("Explanation foreign affiliated entities"), std::string::npos);
    Aangifte().Memo(0, 7, 1).clear();
    tekst = Samen(Druk<TkxEngBijlage>(false));
    EXPECT_LT(tekst.find(kop), tekst.find("Betaald bedrag"));
    // IncSpecAPV 2: no block, even with filled rows.
    ZetBedrag("IncSpecAPV", 2);
    EXPECT_EQ(Samen(Druk<TkxEngBijlage>(false)).find("Naam APV"), std::string::npos);
}

// The lists: a fines row with only a Dutch description, an English one, a cost row of zero, a dividend row
// with a date and no amounts and one dated 31122021.
void VulLijsten()
{
    TAangifteData& a = Aangifte();
    const struct {
        const char *nl, *en;
        long double bedrag;
    } boetes[] = {{"Verkeersboete", "Traffic fine", 250}, {"Naheffing {BTW}", "", 1200}, {"", "", 0}};
    for (const auto& b : boetes) {
        TKostenSpec& r = a.Lijsten.BoeteLijst->NieuweRegel();
        r.Omsch = b.nl;
        r.EngOmsch = b.en;
        r.Waarde = b.bedrag;
    }
    a.Lijsten.BoeteLijst->BerekenTotaal();
    const struct {
        const char *nl, *en;
        long double bedrag;
    } kosten[] = {{"Representatie", "Entertainment", 3400}, {"Nul", "Zero", 0}};
    for (const auto& k : kosten) {
        TKostenSpec& r = a.Lijsten.NietAfLijst->NieuweRegel();
        r.Omsch = k.nl;
        r.EngOmsch = k.en;
        r.Waarde = k.bedrag;
    }
    a.Lijsten.NietAfLijst->BerekenTotaal();
    TDivTaxRec& alleenDatum = a.Lijsten.DivTaxList->NieuweRegel();
    alleenDatum.DatumUitdel = "30092021";
    TDivTaxRec& eindeJaar = a.Lijsten.DivTaxList->NieuweRegel();
    eindeJaar.DatumUitdel = "31122021";
    eindeJaar.Uitgedeeld = 1000;
    TWillekAfsc& eng = *a.Lijsten.WillekList->NieuweRij();
    eng.Omsch = "Elektrische bestelauto";
    eng.EngOmsch = "Electric van";
    eng.Boekwaarde = 36000;
    eng.Afgeschreven = 0;
    a.Lijsten.WillekList->CalcTotalen();
}

void ZetNotities(int aantal)
{
    ZetAfdrukNotities([aantal](const TNotitieBezoeker& bezoeker) {
        const char* titels[] = {"Jaarstukken - Balans", "Opgaaf - Vraag 1b", "Aangifte {concept}"};
        for (int i = 0; i < aantal; ++i)
            bezoeker(titels[i], {"Regel een van notitie " + std::to_string(i + 1), "Regel twee \\ {x}"});
    });
}

TEST(SimpleLists, GoldensInBothLanguages)
{
    for (bool engels : {false, true}) {
        SCOPED_TRACE(engels ? "en" : "nl");
        TAfdrukFixture f("voorbeeld-bv");
        VulLijsten();
        ZetNotities(3);
        VergelijkGolden(Druk<TPrtWillAfsch>(engels),
                        testing::GoldenNaam("willekeurige-afschrijvingen", "voorbeeld-bv", engels));
        VergelijkGolden(Druk<TPrtBoetes>(engels), testing::GoldenNaam("boetes", "voorbeeld-bv", engels));
        VergelijkGolden(Druk<TPrtNietAfKosten>(engels),
                        testing::GoldenNaam("niet-aftrekbare-kosten", "voorbeeld-bv", engels));
        VergelijkGolden(Druk<TPrtDevTax>(engels), testing::GoldenNaam("winstuitdelingen", "voorbeeld-bv", engels));
        VergelijkGolden(Druk<TPrtNotities>(engels), testing::GoldenNaam("notities", "voorbeeld-bv", engels));
        ZetAfdrukNotities({});
    }
}

TEST(SimpleLists, TemplatesDescriptionsDatesAndTotals)
{
    TAfdrukFixture f("voorbeeld-bv");
    VulLijsten();
    // Stops at 106 twips a column.
    const std::string dividend = Samen(Druk<TPrtDevTax>(false));
    EXPECT_NE(dividend.find("\\tx100\\tqr\\tx2020\\tx2120\\tqr\\tx3920\\tx4020\\tqr\\tx5720\\tx5840\\tqr\\tx7420"),
              std::string::npos);
    const std::string willek = Samen(Druk<TPrtWillAfsch>(false));
    EXPECT_NE(willek.find("\\tx9540\\tqr\\tx10080"), std::string::npos);
    EXPECT_NE(Samen(Druk<TPrtBoetes>(false)).find("\\tx100\\tqr\\tx6040\\tx6140\\tqr\\tx7740"), std::string::npos);
    // Dates get their dashes; the date-only row prints; the total is the return's own.
    EXPECT_NE(dividend.find(" 31-12-2021\\tab"), std::string::npos);
    EXPECT_NE(dividend.find(" 30-09-2021\\tab"), std::string::npos);
    EXPECT_NE(dividend.find("17.500"), std::string::npos);
    EXPECT_EQ(dividend.find("19.250"), std::string::npos);
    // English descriptions, empty when only the Dutch one exists; zero amounts blank.
    const std::string boetes = Samen(Druk<TPrtBoetes>(true));
    EXPECT_NE(boetes.find("Traffic fine"), std::string::npos);
    EXPECT_EQ(boetes.find("Naheffing"), std::string::npos);
    EXPECT_NE(boetes.find("\\tab {\\fs16\\f8\\cf3\\cb6  \\tab }"), std::string::npos) << boetes;
    EXPECT_NE(Samen(Druk<TPrtNietAfKosten>(false)).find("Nul\\tab }\\tab {\\fs16\\f8\\cf3\\cb6 \\tab }\\par"), std::string::npos);
    // Each list is one keep-together block: every line of it holds \keepn or follows one that opened it.
    EXPECT_NE(willek.find("{\\pard\\keepn\\tx100"), std::string::npos);
}

TEST(SimpleLists, EmptyListsGiveTheTitleBlockOnly)
{
    TAfdrukFixture f("voorbeeld-bv");
    TAangifteData& a = Aangifte();
    for (int i = 0; i < 3; ++i)
        a.Lijsten.BoeteLijst->NieuweRegel();
    a.Lijsten.WillekList->Clear();
    a.Lijsten.DivTaxList->Clear();
    EXPECT_EQ(Romp(Druk<TPrtBoetes>(false)), "\\par\n}\n");
    EXPECT_EQ(Romp(Druk<TPrtNietAfKosten>(false)), "\\par\n}\n");
    EXPECT_EQ(Romp(Druk<TPrtWillAfsch>(false)), "\\par\n}\n");
    EXPECT_EQ(Romp(Druk<TPrtDevTax>(false)), "\\par\n}\n");
    ZetAfdrukNotities({});
    EXPECT_EQ(Romp(Druk<TPrtNotities>(false)), "\\par\n}\n");
    ZetNotities(0);
    EXPECT_EQ(Romp(Druk<TPrtNotities>(false)), "\\par\n}\n");
    ZetAfdrukNotities({});
}

TEST(SimpleLists, LongListStartsOnANewPageWhole)
{
    TAfdrukFixture f("voorbeeld-bv");
    TAangifteData& a = Aangifte();
    for (int i = 0; i < 70; ++i) {
        TKostenSpec& r = a.Lijsten.BoeteLijst->NieuweRegel();
        r.Omsch = "Boete " + std::to_string(i + 1);
        r.Waarde = 100 + i;
    }
    a.Lijsten.BoeteLijst->BerekenTotaal();
    const std::string tekst = Samen(Druk<TPrtBoetes>(false));
    const std::size_t page = tekst.find("\\page");
    ASSERT_NE(page, std::string::npos);
    EXPECT_LT(page, tekst.find("Boete 1\\tab"));
    EXPECT_GT(page, tekst.find("Specificatie van aftrek uitgesloten boetes"));
}

} // namespace

namespace testing {

// The enclosure's lines, for the test of the explanatory-text dialog (whose screen headers do not mix with
// the report writer's).
std::string BijlageTekst(bool engels)
{
    return Samen(Druk<TkxEngBijlage>(engels));
}

} // namespace testing
} // namespace halvorin

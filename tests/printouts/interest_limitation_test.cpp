/*
 * Checks which numbered blocks the interest limitation report prints, and that a block is not
 * split over two pages. The first test compares goldens and reads the PDF page by page; the other
 * two set values in the open return and print again to see blocks come and go. Values set earlier
 * in a test stay in force for its later prints, so the order of the steps matters.
 */
#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/interest_limitation_specification.h"
#include "printouts/specification_checks.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::Aantal;
using testing::Alles;
using testing::Stuk;
using testing::TAfdrukFixture;

std::string GenRab(bool engels, std::vector<std::string>* uit = nullptr)
{
    return testing::DrukAfTekst<TPrtGenRab>(engels, uit);
}

// Tells whether t occurs, not how often; the search is case-sensitive.
bool Heeft(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

TEST(InterestLimitation, GoldensKeepEachBlockOnOnePage)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::VulRenteaftrek();
    for (const bool engels : {false, true}) {
        const std::string golden = testing::GoldenNaam("generieke-renteaftrekbeperking", "voorbeeld-bv", engels);
        SCOPED_TRACE(golden);
        std::vector<std::string> regels;
        const std::string s = GenRab(engels, &regels);
        EXPECT_TRUE(testing::GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
        // The \par in the pattern demands that the line ends right after these words.
        EXPECT_TRUE(Heeft(s, engels ? "with resumation of depreciations\\par" : "terugnamen van afwaarderingen\\par"));
        EXPECT_TRUE(Heeft(s, engels ? "6 Minimal capital regime" : "6 Minimumkapitaalregeling"));
        EXPECT_FALSE(Heeft(s, engels ? "5 Interest previous" : "5 Samenstelling"));
        const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
        // Stops the test here when no page count was read, because the loop below would then run
        // zero times and check nothing.
        ASSERT_GE(paginas, 1);
        // Each block's heading and its last line are on the same page.
        const std::pair<QString, QString> blokken[] = {
            {engels ? "1 Establish" : "1 Bepalen saldo", engels ? "Balance of interest" : "Saldo aan rente"},
            {engels ? "2 Establish" : "2 Bepalen", engels ? "Corrected profit for" : "Gecorrigeerde winst voor"},
            {engels ? "6 Minimal" : "6 Minimum", engels ? "minimal capital regime" : "minimumkapitaalregeling "}};
        for (int p = 1; p <= paginas; ++p) {
            const QString tekst = testing::PdfPaginaTekst(pdf, p);
            for (const auto& [kop, slot] : blokken) {
                if (tekst.contains(kop)) {
                    // The search for the closing words starts at the heading and stays within this
                    // page's text, so a block that runs on to the next page gives -1 and fails.
                    // For block 6 the closing words start with a small letter, so the heading,
                    // with its capital, cannot pass for them.
                    EXPECT_TRUE(tekst.indexOf(slot, tekst.indexOf(kop)) > 0) << kop.toStdString() << " op pagina " << p;
                }
            }
        }
    }
}

TEST(InterestLimitation, BlocksByTheirConditions)
{
    TAfdrukFixture f("voorbeeld-bv");
    // Printed before any value is set: block 3 is there on the bare fixture, while 4 and 6 need
    // the amounts and answers that follow.
    std::string s = GenRab(false);
    EXPECT_TRUE(Heeft(s, "3 Berekening niet-aftrekbare rente"));
    EXPECT_FALSE(Heeft(s, "4 Berekening aftrek"));
    EXPECT_FALSE(Heeft(s, "6 Minimumkapitaalregeling"));
    // Interest of earlier years without a fiscal unity: block 4, not 5; a bank without loan interest: no 6.
    testing::ZetBedrag("vp_rab_gestaldeRente", 1000);
    testing::ZetBedrag("vp_rab_verrekenbareGestaldeRente", 1000);
    testing::ZetTekst("jn_bentubank", "j");
    s = GenRab(false);
    EXPECT_TRUE(Heeft(s, "4 Berekening aftrek"));
    EXPECT_FALSE(Heeft(s, "5 Samenstelling"));
    EXPECT_FALSE(Heeft(s, "6 Minimumkapitaalregeling"));
    // A change of interest: the two periods.
    testing::ZetTekst("jn_Rab_belangenwijziging", "j");
    EXPECT_TRUE(Heeft(GenRab(false), "periode voor belangenwijziging"));
}

TEST(InterestLimitation, FiscalUnityListsOnlyMembersWithSetOff)
{
    TAfdrukFixture f("fiscale-eenheid");
    // The total matches the members below with a positive set-off: 6000 + 3000 = 9000. The members
    // with 0 and -50 must not be listed.
    testing::ZetBedrag("vp_rab_gestaldeRente", 9000);
    testing::ZetBedrag("vp_rab_verrekenbareGestaldeRente", 9000);
    // A reference into the open return, so rows added or changed through it show in the next
    // print.
    TCarryForwardFeRabList& lijst = *Aangifte().Lijsten.CarryForwardFeRabList;
    const struct {
        const char* naam;
        long double rente;
    } leden[] = {{"Dochter Gevoegd B.V.", 6000}, {"Dochter Kort B.V.", 0}, {"Dochter {Min} B.V.", -50},
                 {"Dochter Ontvoegd B.V.", 3000}};
    for (const auto& l : leden) {
        TCarryForwardFeRabRec& r = lijst.NieuweRegel();
        r.NaamDochter = l.naam;
        // The four members share one number and one book year, so the checks tell them apart by
        // name.
        r.FinrDochter = "111111110";
        r.BeginBoekjaar = "01012020";
        r.EindeBoekjaar = "31122020";
        r.VerrekeningRente = l.rente;
    }
    std::string s = GenRab(false);
    EXPECT_TRUE(Heeft(s, "5 Samenstelling"));
    EXPECT_TRUE(Heeft(s, "Dochter Gevoegd B.V."));
    EXPECT_TRUE(Heeft(s, "Dochter Ontvoegd B.V."));
    EXPECT_FALSE(Heeft(s, "Dochter Kort B.V."));
    // The braces of this name would be escaped in the RTF, so the bare word is searched. It also
    // rules out the heading "6 Minimumkapitaalregeling".
    EXPECT_FALSE(Heeft(s, "Min"));
    // None positive: the heading and the head line only.
    for (int i = 0; i < lijst.Count(); ++i)
        lijst.GetRegel(i).VerrekeningRente = 0;
    s = GenRab(false);
    // The two amounts of 9000 still stand, so block 5 keeps its heading although no member is left
    // to list.
    EXPECT_TRUE(Heeft(s, "5 Samenstelling"));
    EXPECT_TRUE(Heeft(s, "Naam onderneming"));
    EXPECT_FALSE(Heeft(s, "Dochter Gevoegd B.V."));
}

} // namespace
} // namespace halvorin

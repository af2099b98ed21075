// The entered data, the fiscal-unity consolidation, the overview and the exclusion list: goldens of the
// fixtures with their PDF pages, and the cases that the goldens do not show on their own.

#include "printouts/entered_data.h"
#include "printouts/exclusion_list.h"
#include "printouts/fixtures.h"
#include "printouts/print_parts.h"
#include "reports/custom_rtf_report.h"
#include "printouts/golden_pdf.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "platform/rtf/rtf_reader.h"
#include "profit/profit_rows.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
namespace fs = std::filesystem;

// Ends each line with "\n", the last one too, so a test can search the whole printout at once and
// still cut out one printed line by looking for the next "\n" after a hit.
std::string Samen(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

// Resumes one character after each hit, so overlapping hits count as well: "aa" is found twice in
// "aaa".
std::size_t Aantal(const std::string& tekst, const std::string& deel)
{
    std::size_t n = 0;
    for (std::size_t p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1))
        ++n;
    return n;
}

// These are EXPECTs, so a failed lint or comparison doesn't keep the PDF from being written. That
// last call gets the golden's name and not the lines.
void VergelijkGolden(const std::vector<std::string>& regels, const std::string& naam)
{
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / naam));
    testing::SchrijfGoldenPdf(naam);
}

// Runs the complete report through Execute, which writes into regels through the pointer, so
// regels has to outlive the report. ASSERT can't be used in a function that returns a value; after
// a failure the caller gets the lines gathered so far.
std::vector<std::string> Ingevoerd(THlvWinstData& w, bool engels)
{
    std::vector<std::string> regels;
    TkxEngWinstAnsl r(&w, false, &regels);
    r.SetEnglish(engels);
    EXPECT_TRUE(r.Execute(false, "Ingevoerde gegevens"));
    return regels;
}

// Calls PrintOverview directly, without Execute, for whichever package is active in w; that state
// is part of the input.
std::vector<std::string> Overzicht(THlvWinstData& w, bool engels)
{
    std::vector<std::string> regels;
    TkxEngWinstAnsl r(&w, false, &regels);
    r.SetEnglish(engels);
    EXPECT_EQ(r.PrintOverview(w.ActiveSlaveIndex()), 1);
    return regels;
}

TEST(EnteredData, GoldensOfTheFixtures)
{
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid"}) {
        SCOPED_TRACE(fixture);
        TAfdrukFixture f(fixture);
        // Dutch in both report languages.
        const std::vector<std::string> nl = Ingevoerd(f.Winst(), false);
        // Prints the same data again with English set. The two runs must agree, which also shows
        // that a first print doesn't alter what a second one prints.
        EXPECT_EQ(nl, Ingevoerd(f.Winst(), true));
        VergelijkGolden(nl, testing::GoldenNaam("ingevoerde-gegevens", fixture, false));
        EXPECT_EQ(f.Winst().GetActiveSlave(), nullptr);
    }
    const struct {
        const char* fixture;
        bool engels;
    } overzichten[] = {{"fiscale-eenheid", false}, {"fiscale-eenheid", true}, {"voorbeeld-bv", false}};
    for (const auto& o : overzichten) {
        SCOPED_TRACE(std::string(o.fixture) + (o.engels ? " en" : " nl"));
        TAfdrukFixture f(o.fixture);
        VergelijkGolden(Overzicht(f.Winst(), o.engels), testing::GoldenNaam("overzicht", o.fixture, o.engels));
    }
    TAfdrukFixture f("fiscale-eenheid");
    // TPrtExcl gets no data object, unlike the reports above; f is there for what its construction
    // sets up and has to live until Execute is done.
    std::vector<std::string> regels;
    TPrtExcl lijst(&regels, false);
    ASSERT_TRUE(lijst.Execute(false, "Exclusielijst"));
    VergelijkGolden(regels, testing::GoldenNaam("exclusielijst", "fiscale-eenheid", false));
}

TEST(EnteredData, SingleCompanyHasNoMemberLines)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::string tekst = Samen(Ingevoerd(f.Winst(), false));
    for (const char* niet : {"Ingevuld op totaal niveau", "Naar fiscale eenheid", "Uit moeder/dochtermijen",
                             "Moedermaatschappij", "Exclusies"})
        EXPECT_EQ(tekst.find(niet), std::string::npos) << niet;
    // The texts above would be absent from an empty document too; this heading proves that
    // something was printed.
    EXPECT_NE(tekst.find("Gegevens vennootschap"), std::string::npos);
}

TEST(EnteredData, FiscalUnityCases)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    // A subsidiary without name and one with a fiscal number that fails the eleven-test.
    w.GetSlave(1)->Bedrijfsnaam.clear();
    // The eleven-test weighs the digits 9 down to 2 and the last one -1: 2 × 44 - 1 = 87, which 11
    // doesn't divide. With a final 0 it would be 88 and pass.
    w.GetSlave(2)->FiscNum = "222222221";
    // A subsidiary's row entered only as a total.
    TLRowData* totaalRij = w.GiveRowData(2, 34);
    ASSERT_NE(totaalRij, nullptr);
    totaalRij->ClearItems();
    totaalRij->Value0 = 1500;
    totaalRij->Value1 = 1200;
    // A parent's row with more items than fit in the lines left of the page.
    TLRowData* veel = w.GiveRowData(0, 165);
    ASSERT_NE(veel, nullptr);
    // The items run from "Post 0" to "Post 69". "Post 0" is not part of any other of these names,
    // so the search for it further on finds the first item.
    for (int i = 0; i < 70; ++i) {
        TWinstItem* item = veel->AddItem();
        item->Omsch = "Post " + std::to_string(i);
        item->Commerc = 10 + i;
    }
    w.CalcAllSaldos();
    const std::string tekst = Samen(Ingevoerd(w, false));
    EXPECT_NE(tekst.find("2222 22 221 ?"), std::string::npos);
    EXPECT_NE(tekst.find("Ingevuld op totaal niveau"), std::string::npos);
    EXPECT_NE(tekst.find("Naar fiscale eenheid"), std::string::npos);
    EXPECT_NE(tekst.find("Uit moeder/dochtermijnen"), std::string::npos);
    EXPECT_NE(tekst.find("(ontv.) Dochter Ontvoegd"), std::string::npos);
    EXPECT_NE(tekst.find("(gev-ont.) Dochter Kort"), std::string::npos);
    EXPECT_NE(tekst.find("Totaal exclusies op activa"), std::string::npos);
    EXPECT_NE(tekst.find("Totaal exclusies op kosten"), std::string::npos);
    // The member in brackets behind the row label (the first subsidiary has no name here).
    EXPECT_NE(tekst.find("(D1: )"), std::string::npos);
    // A capital "J" prints as such in the exclusion column of the member's entered rows.
    const std::size_t j = tekst.find("Uitgesloten kosten");
    ASSERT_NE(j, std::string::npos);
    // Takes the text from the label to the end of its line; "\tab J\par" means that the J is the
    // last cell there.
    EXPECT_NE(tekst.substr(j, tekst.find('\n', j) - j).find("\\tab J\\par"), std::string::npos);
    // The long row breaks the page and repeats the column heads.
    const std::size_t post = tekst.find("Post 0");
    ASSERT_NE(post, std::string::npos);
    // rfind looks backward from the first item, so it gives the nearest heads and the nearest page
    // break before it. Heads at a higher position than that break were printed after it, on the
    // new page.
    const std::size_t kop = tekst.rfind("Omschrijving", post);
    EXPECT_NE(tekst.rfind("\\page", post), std::string::npos);
    EXPECT_GT(kop, tekst.rfind("\\page", post));
    EXPECT_EQ(w.GetActiveSlave(), nullptr);
    EXPECT_TRUE(testing::RtfLintSchoon(Ingevoerd(w, false)));
}

// Calls the report's steps one by one instead of Execute, so the header has to be written first.
// This separates the consolidation's lines from those of the full document, where "Naar fiscale
// eenheid" does occur (see FiscalUnityCases).
TEST(EnteredData, ConsolidatedRowsShowTheMembers)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    std::vector<std::string> regels;
    TkxEngWinstAnsl r(&w, false, &regels);
    ASSERT_TRUE(r.WriteDocumentHeader());
    int teller = 0;
    r.PrintEnteredRows(teller);
    // Member reading is on only while the member lines print.
    const bool lezen = InConsolidatie;
    // The flag is compared with its value from before the call, not with false, so the test is
    // that PrintConsolidation restores whatever was set.
    r.PrintConsolidation();
    EXPECT_EQ(InConsolidatie, lezen);
    const std::string tekst = Samen(regels);
    EXPECT_NE(tekst.find("Uit moeder/dochtermijen"), std::string::npos);
    EXPECT_EQ(tekst.find("Naar fiscale eenheid"), std::string::npos);
    EXPECT_NE(tekst.find("Dochter Ontvoegd B.V."), std::string::npos);
}

TEST(EnteredData, ExclusionsWithoutExcludedItemsPrintFourEmptyGroups)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    // Starts at 0 so that the parent's rows lose their marks too; loops over just the subsidiaries
    // start at 1.
    for (int i = 0; i < w.SlaveCount(); ++i)
        for (int p = 0; p < w.GetSlave(i)->Count(); ++p) {
            TLRowData* rij = w.GetSlave(i)->GetRowData(p);
            for (int j = 0; j < rij->Count(); ++j)
                rij->GetItem(j)->Exclude = "n";
        }
    std::vector<std::string> regels;
    TkxEngWinstAnsl r(&w, false, &regels);
    r.SetEnglish(false);
    ASSERT_TRUE(r.WriteDocumentHeader());
    EXPECT_TRUE(r.PrintExclusions());
    const std::string tekst = Samen(regels);
    for (const char* groep : {"activa", "passiva", "opbrengsten", "kosten"})
        EXPECT_EQ(Aantal(tekst, std::string("Totaal exclusies op ") + groep), 1u) << groep;
    // Three breaks for four groups: they stand between the groups, and none follows the last.
    EXPECT_EQ(Aantal(tekst, "\\page"), 3u);

    std::vector<std::string> lijst;
    TPrtExcl excl(&lijst, false);
    ASSERT_TRUE(excl.Execute(false, "Exclusielijst"));
    EXPECT_EQ(Samen(lijst).find("Moedermaatschappij"), std::string::npos);
}

// The exclusion column of the six-amount sections ("excl." in the heads, a member's count, an item's mark)
// stands inside the page's text width, so it stays on its own line: in the document every tab stop lies
// between the margins, and in the PDF no line holds only "excl." or a lone count.
TEST(EnteredData, TheExclusionColumnStaysOnItsLineInsideThePage)
{
    // Each combination looks at the same lines twice: at the tab stops parsed from the RTF, then
    // at the text lines of the rendered PDF. The first catches a stop beyond the margin, the
    // second a cell that wrapped regardless.
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid"}) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(std::string(fixture) + (engels ? " en" : " nl"));
            TAfdrukFixture f(fixture);
            const std::vector<std::string> regels = Ingevoerd(f.Winst(), engels);

            rtf::RtfDocument doc;
            std::string fout;
            ASSERT_TRUE(rtf::LeesRtf(regels, doc, fout)) << fout;
            const int breedte = doc.pagina.breedte - doc.pagina.margeLinks - doc.pagina.margeRechts;
            int verste = 0;
            // A right indent narrows the paragraph, so it is added to the tab's position: a stop
            // at 9000 with an indent of 500 needs 9500 of the width.
            for (const rtf::RtfAlinea& alinea : doc.tekst)
                for (const rtf::RtfTab& tab : alinea.tabs)
                    verste = std::max(verste, tab.positie + alinea.inspringRechts);
            EXPECT_LE(verste, breedte);

            const fs::path pdf = testing::SchrijfRegelsPdf(
                testing::AlsBestand(regels), std::string("excl-kolom-") + fixture + (engels ? "-en" : "-nl"));
            // With -layout, text that shares a line on the page shares a line in the output, so a
            // wrapped exclusion cell would show up as a line of its own.
            const QStringList pdfRegels =
                testing::Uitvoer("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}).split('\n');
            int koppen = 0;
            bool telling = false;
            for (const QString& regel : pdfRegels) {
                const QString kaal = regel.trimmed();
                EXPECT_NE(kaal, QStringLiteral("excl.")) << regel.toStdString();
                bool getal = false;
                // toInt sets getal when the whole trimmed line is a plain integer; a grouped
                // amount such as "17.500" doesn't convert and isn't taken for a count.
                kaal.toInt(&getal);
                EXPECT_FALSE(getal) << "a lone count: " << regel.toStdString();
                if (kaal.startsWith(QStringLiteral("Omschrijving")) && kaal.contains(QStringLiteral("Comm."))) {
                    ++koppen;
                    EXPECT_TRUE(kaal.endsWith(QStringLiteral("excl."))) << regel.toStdString();
                }
                // The member that excludes an item of its inventory: its count ends its own line.
                if (kaal.startsWith(QStringLiteral("(gev.) Dochter Gevoegd B.V.")) &&
                    kaal.contains(QStringLiteral("17.500"))) {
                    telling = true;
                    EXPECT_TRUE(kaal.endsWith(QStringLiteral(" 1"))) << regel.toStdString();
                }
            }
            // The checks on heads and counts run for matching lines alone, so without a match they
            // would pass unnoticed. These two lines make sure that there was something to check.
            EXPECT_GT(koppen, 0);
            EXPECT_EQ(telling, std::string(fixture) == "fiscale-eenheid");
        }
    }
}

TEST(EnteredData, OverviewDifferenceLine)
{
    TAfdrukFixture f("voorbeeld-bv");
    THlvWinstData& w = f.Winst();
    TSaldoData* activa = w.GetSaldo(1063);
    TSaldoData* passiva = w.GetSaldo(1064);
    ASSERT_TRUE(activa && passiva);
    // The commercial side differs by 1000 and the fiscal side by 0, so "1.000" may stand in the
    // difference line once. No recalculation runs between these changes and the print.
    activa->Commerc = passiva->Commerc + 1000;
    activa->Fiscaal = passiva->Fiscaal;
    std::vector<std::string> regels;
    TkxEngWinstAnsl r(&w, false, &regels);
    ASSERT_TRUE(r.WriteDocumentHeader());
    r.PrintOverviewBody(-1);
    const std::string tekst = Samen(regels);
    const std::size_t verschil = tekst.find("Verschil activa-passiva");
    ASSERT_NE(verschil, std::string::npos);
    const std::string regel = tekst.substr(verschil, tekst.find('\n', verschil) - verschil);
    EXPECT_EQ(Aantal(regel, "1.000"), 1u) << regel;

    const std::string volledig = Samen(Overzicht(w, false));
    EXPECT_NE(volledig.find("Fiscale eenheid"), std::string::npos);
    EXPECT_NE(volledig.find("Ingevoerde gegevens"), std::string::npos);
}

TEST(EnteredData, ExclusionListMembers)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    TLRowData* rij = w.GiveRowData(0, 10);
    ASSERT_NE(rij, nullptr);
    // Two excluded items in one row of the parent test the grouping: the member's heading and the
    // row's label must each print once for both.
    for (const char* omsch : {"Eerste uitgesloten", "Tweede uitgesloten"}) {
        TWinstItem* item = rij->AddItem();
        item->Omsch = omsch;
        item->Commerc = 100;
        item->Exclude = "J";
    }
    w.GetSlave(1)->FiscNum.clear();
    std::vector<std::string> regels;
    TPrtExcl lijst(&regels, false);
    ASSERT_TRUE(lijst.Execute(false, "Exclusielijst"));
    const std::string tekst = Samen(regels);
    EXPECT_EQ(Aantal(tekst, "Moedermaatschappij"), 1u);
    const std::size_t moeder = tekst.find("Moedermaatschappij");
    // Cuts out the parent's part, up to the heading of the first subsidiary, because the same row
    // label may occur under a subsidiary as well.
    const std::string moederDeel = tekst.substr(moeder, tekst.find("Dochtermaatschappij 1") - moeder);
    EXPECT_EQ(Aantal(moederDeel, rij->Omschrijving), 1u);
    EXPECT_NE(tekst.find("Eerste uitgesloten"), std::string::npos);
    EXPECT_NE(tekst.find("Tweede uitgesloten"), std::string::npos);
    EXPECT_NE(tekst.find("Dochtermaatschappij 1:  Dochter Gevoegd B.V. ()"), std::string::npos);
}

// The print dialog's parts 28 and 29 print the active package only: the same lines as the direct calls.
TEST(EnteredData, PrintDialogPartsPrintTheActivePackage)
{
    InstalleerAangifteOnderdeel();
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    // The reports made through the dialog are given no member number here, so what they print has
    // to follow from the active package. The direct calls below name member 1 explicitly.
    ASSERT_TRUE(w.ActivateSlave(1));
    for (int deel : {28, 29}) {
        SCOPED_TRACE(deel);
        const TAfdrukOnderdeel& onderdeel = AfdrukOnderdelen()[static_cast<std::size_t>(deel)];
        ASSERT_TRUE(onderdeel.Maker);
        std::vector<std::string> regels;
        TOnderdeelOpdracht opdracht;
        opdracht.Nummer = deel;
        opdracht.Modus = onderdeel.Modus;
        std::unique_ptr<TCustomRtfReport> rapport = onderdeel.Maker(&regels, false, opdracht);
        ASSERT_TRUE(rapport->Execute(false, onderdeel.DocumentNaam));

        std::vector<std::string> direct;
        TkxEngWinstAnsl r(&w, false, &direct);
        // Part 29 is the overview and 28 the entered data. Comparing the two vectors covers each
        // line and the order of the lines.
        EXPECT_EQ(deel == 29 ? r.PrintOverview(1) : r.PrintEnteredData(1), 1);
        EXPECT_EQ(regels, direct);
        EXPECT_NE(Samen(regels).find("Dochtermaatschappij 1:"), std::string::npos);
    }
}

} // namespace
} // namespace halvorin
